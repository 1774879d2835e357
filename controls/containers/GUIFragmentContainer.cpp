/*
 * Embeds a dialog loaded from a named file as the container's child. The load happens on the next
 * draw or right after streaming, not when the name is set. File-scoped state tracks the chain of
 * files being loaded, so that a file which contains itself, directly or through others, is
 * refused. A second check compares the loaded object's ID with the container's ancestors. Until a
 * fragment exists, DoDraw paints a placeholder, and with auto-size on, the container takes the
 * fragment's size and ignores outside resizing.
 */
#include "Include/Core/Control/GUIFragmentContainer.h"

#include "Include/Core/Control/GUI.h"
#include "comps/eC/code/GUITrace.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

namespace
{
// The files whose fragments are being loaded, outermost first: a fragment file
// reaches its containers' records while it is read, so a file that names itself,
// directly or through other files, would otherwise be loaded without end.
eC_String g_akLoading[CGUIFragmentContainer::MAX_FRAGMENT_DEPTH];
// Number of used entries in g_akLoading. It is incremented before a dialog is loaded and
// decremented after, so it equals the current nesting depth.
unsigned int g_uiLoadingDepth = 0;

bool IsBeingLoaded(const eC_String& kName)
{
    for (unsigned int uiIndex = 0; uiIndex < g_uiLoadingDepth; ++uiIndex)
        if (g_akLoading[uiIndex] == kName)
            return true;
    return false;
}

void ReportRecursion()
{
    CGUITrace::LogError("CGUIFragmentContainer::SetFragmentName: Recursion detected.\n");
}
}  // namespace

CGUIFragmentContainer::CGUIFragmentContainer() : m_bAutoSize(false), m_pkFragment(nullptr), m_bLoadPending(false)
{
    SetXMLTag("GUIFragmentContainer");
}

CGUIFragmentContainer::~CGUIFragmentContainer()
{
    DeleteFragment();
}

void CGUIFragmentContainer::DeleteFragment()
{
    // The member is cleared before the delete, so it never points at an object being destroyed.
    CGUIObject* pkFragment = m_pkFragment;
    m_pkFragment = nullptr;
    delete pkFragment;
}

void CGUIFragmentContainer::RemoveObject(CGUIObject* pkObject)
{
    CGUICompositeObject::RemoveObject(pkObject);
    if (pkObject && pkObject == m_pkFragment)
        m_pkFragment = nullptr;
}

void CGUIFragmentContainer::SetFragmentName(const eC_String& kName)
{
    // Loading is deferred: the flag and the invalidation make the next DoDraw load the file, even
    // when the name is unchanged.
    m_kFragmentFileName = kName;
    m_bLoadPending = true;
    InvalidateArea();
}

void CGUIFragmentContainer::LoadFragment()
{
    if (!m_bLoadPending || m_kFragmentFileName.IsEmpty())
        return;
    // The pending flag is cleared before any check, so a refused or failed load is not retried on
    // every draw. Only a new name or a stream read arms it again.
    m_bLoadPending = false;
    DeleteFragment();
    // Counted first, so that refusals of every kind spend the dialog's budget too:
    // each costs its lines.
    if (!CGUIComponentManager::GetInstance().GetFactoryManager().AdmitFragment(m_kFragmentFileName))
        return;
    if (IsBeingLoaded(m_kFragmentFileName))
    {
        ReportRecursion();
        return;
    }
    if (g_uiLoadingDepth >= MAX_FRAGMENT_DEPTH)
    {
        // A chain of distinct files ends here too, for the stack's sake.
        CGUITrace::LogError("CGUIFragmentContainer::LoadFragment: The fragment '" + m_kFragmentFileName +
                            "' would nest deeper than " + eC_String(MAX_FRAGMENT_DEPTH) +
                            " fragments; the depth limit is reached.\n");
        return;
    }
    // The name stays on the stack while LoadDialog runs, so containers inside the loaded file that
    // name it again are refused by IsBeingLoaded.
    g_akLoading[g_uiLoadingDepth++] = m_kFragmentFileName;
    bool bFlag = false;
    uint32_t uiValue = 0;
    CGUIObject* pkFragment = CGUI::GetInstance().LoadDialog(m_kFragmentFileName, bFlag, uiValue);
    g_akLoading[--g_uiLoadingDepth].Empty();
    if (!pkFragment)
        return;

    const ObjectHandle_t uiID = pkFragment->GetID();
    bool bRecursive = false;
    // A fragment whose ID matches an ancestor's is discarded as well; an ID of 0 skips this check.
    for (const CGUIObject* pkAncestor = GetParent(); uiID != 0 && pkAncestor && !bRecursive;
         pkAncestor = pkAncestor->GetParent())
        bRecursive = pkAncestor->GetID() == uiID;
    if (bRecursive)
    {
        delete pkFragment;
        ReportRecursion();
        return;
    }
    // Any other children are dropped before the fragment is attached.
    RemoveAllChildren();
    m_pkFragment = pkFragment;
    m_pkFragment->SetParent(this);
    InvalidateArea();
    if (m_bAutoSize)
    {
        // The base setters are used because this class's own SetWidth and SetHeight ignore calls
        // once auto-size has a fragment.
        CGUICompositeObject::SetWidth(m_pkFragment->GetWidth());
        CGUICompositeObject::SetHeight(m_pkFragment->GetHeight());
    }
}

void CGUIFragmentContainer::SetWidth(const float& fWidth)
{
    if (m_bAutoSize && m_pkFragment)
        return;
    CGUICompositeObject::SetWidth(fWidth);
}

void CGUIFragmentContainer::SetHeight(const float& fHeight)
{
    if (m_bAutoSize && m_pkFragment)
        return;
    CGUICompositeObject::SetHeight(fHeight);
}

bool CGUIFragmentContainer::DoDraw()
{
    // A named container with no fragment tries to load here. Otherwise the placeholder is a filled
    // area crossed by two corner-to-corner lines.
    if (!m_kFragmentFileName.IsEmpty() && !m_pkFragment)
        LoadFragment();
    if (m_pkFragment)
        return true;
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kArea = GetAbsRect();
    kGfx.SetForegroundColor(0x44, 0xFF, 0x11, 255);
    kGfx.FilledRect(kArea);
    kGfx.SetLineWidth(2.0f);
    kGfx.SetForegroundColor(0xFF, 0x66, 0xAA, 255);
    kGfx.Line(kArea);
    kGfx.Line(CGUIRect(kArea.GetX2(), kArea.GetY1(), kArea.GetX1(), kArea.GetY2()));
    return true;
}

void CGUIFragmentContainer::ReadFromStream()
{
    ReadStreamingHeader(FRAGMENTCONTAINER_CLASS_VERSION, FRAGMENTCONTAINER_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // The old fragment is deleted before the base reads the children. The load then runs at once
    // instead of waiting for a draw.
    DeleteFragment();
    CGUICompositeObject::ReadFromStream();
    kReader.DeleteCommentTag("GUIFragmentContainer");
    // Taken over from the reader: a copy of a long name might find no room, and the
    // name would be lost unsaid.
    eC_String kName = kReader.ReadString("FragmentFileName");
    m_kFragmentFileName.Swap(kName);
    m_bAutoSize = kReader.ReadBool("AutoSize");
    kReader.DeleteCommentTag("/GUIFragmentContainer");
    m_bLoadPending = true;
    InvalidateArea();
    LoadFragment();
}

void CGUIFragmentContainer::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, FRAGMENTCONTAINER_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    kWriter.WriteCommentTag("GUIFragmentContainer");
    kWriter.WriteString(m_kFragmentFileName, "FragmentFileName");
    kWriter.WriteBool(m_bAutoSize, "AutoSize");
    kWriter.WriteCommentTag("/GUIFragmentContainer");
    WriteStreamingFooter(bWriteClassID);
}
