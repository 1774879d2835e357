/*
 * Divides its area between at most two child panes separated by a draggable bar. Orientation 0
 * stacks the panes top and bottom, orientation 1 sets them side by side, and m_fSplitterPosition
 * is the bar's centre along that axis. AdjustContainers turns the position and bar size into pane
 * rectangles and m_kSplitterRect, and it runs again after every resize, pane change, drag, double
 * click and stream read. The mouse handlers keep m_bActive (pointer over the bar, or a press that
 * started on it) and m_bButtonHeld. A drag moves the bar only while m_bActive is set, and
 * DoPostDraw draws the bar highlighted while it is active.
 */
#include "Include/Core/Control/GUISplitContainer.h"

#include "core/GUIComponentManager.h"
#include "dynamics/GUILayoutHelper.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"


namespace
{
CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

// Turns two corners relative to the container into position and size; a missing pane is skipped,
// so layout works with zero, one or two panes.
void Place(CGUIObject* pkPane, float fX1, float fY1, float fX2, float fY2)
{
    if (!pkPane)
        return;
    pkPane->SetRelXPos(fX1);
    pkPane->SetRelYPos(fY1);
    pkPane->SetWidth(fX2 - fX1);
    pkPane->SetHeight(fY2 - fY1);
}

const float cfDefaultSplitterSize = 5.0f;
}  // namespace

CGUISplitContainer::CGUISplitContainer()
{
    Init();
}

// The bar starts at position 0 with size 5. This leaves the first pane a negative height until a
// resize, drag or read places the bar.
void CGUISplitContainer::Init()
{
    m_ubOrientation = 0;
    m_fSplitterPosition = 0.0f;
    m_fSplitterSize = cfDefaultSplitterSize;
    m_eSplitterImage = 0;
    m_eSplitterImageHighlighted = 0;
    m_uiSplitterEnlarge = 0;
    m_pkFirstPane = nullptr;
    m_pkSecondPane = nullptr;
    m_kSplitterRect = CGUIRect();
    m_bActive = false;
    m_bButtonHeld = false;
    AddColorProperty(INDEX_COLOR, false, 0xFF000000u, 0);
    AddColorProperty(INDEX_COLORHIGHLIGHTED, false, 0xFF000000u, 0);
    SetXMLTag("GUISplitContainer");
}

// Releases both handle images, which SetHandleImage requested.
CGUISplitContainer::~CGUISplitContainer()
{
    Resources().FreeImageResource(m_eSplitterImage);
    Resources().FreeImageResource(m_eSplitterImageHighlighted);
    RemoveAllColorProperties();
}

// Each image is swapped only when it differs, so setting the same image again does not release and
// re-request it.
void CGUISplitContainer::SetHandleImage(const ImageResource_t& eNormal, const ImageResource_t& eHighlighted)
{
    if (eNormal != m_eSplitterImage)
    {
        Resources().FreeImageResource(m_eSplitterImage);
        m_eSplitterImage = eNormal;
        Resources().RequestImageResource(m_eSplitterImage);
    }
    if (eHighlighted != m_eSplitterImageHighlighted)
    {
        Resources().FreeImageResource(m_eSplitterImageHighlighted);
        m_eSplitterImageHighlighted = eHighlighted;
        Resources().RequestImageResource(m_eSplitterImageHighlighted);
    }
}

// Example with orientation 0, height 100, bar size 5 and position 50: the first pane spans y 0 to
// 47.5, the second spans 52.5 to 100, and the bar rectangle spans 47.5 to 52.5. With any other
// orientation value, neither the panes nor the bar rectangle are touched.
void CGUISplitContainer::AdjustContainers()
{
    const float fHalf = m_fSplitterSize * 0.5f;
    const float fP = m_fSplitterPosition;
    const float fW = GetWidth();
    const float fH = GetHeight();
    if (m_ubOrientation == 0)
    {
        Place(m_pkFirstPane, 0.0f, 0.0f, fW, fP - fHalf);
        Place(m_pkSecondPane, 0.0f, fP + fHalf, fW, fH);
        m_kSplitterRect.Assign(0.0f, fP - fHalf, fW, fP + fHalf);
    }
    else if (m_ubOrientation == 1)
    {
        Place(m_pkFirstPane, 0.0f, 0.0f, fP - fHalf, fH);
        Place(m_pkSecondPane, fP + fHalf, 0.0f, fW, fH);
        m_kSplitterRect.Assign(fP - fHalf, 0.0f, fP + fHalf, fH);
    }
    InvalidateChildren();
}

// Widens the bar by m_uiSplitterEnlarge on every side and moves it into absolute coordinates.
// Example: a bar at x 47.5 to 52.5 with enlarge 3 in a container at absolute x 10 accepts x from
// 54.5 up to, but not including, 65.5.
bool CGUISplitContainer::Hit(const float& fX, const float& fY) const
{
    if (!m_kSplitterRect.IsValid())
        return false;
    const float fEnlarge = static_cast<float>(m_uiSplitterEnlarge);
    const float fLeft = m_kSplitterRect.GetX1() - fEnlarge + GetAbsXPos();
    const float fTop = m_kSplitterRect.GetY1() - fEnlarge + GetAbsYPos();
    const float fRight = m_kSplitterRect.GetX2() + fEnlarge + GetAbsXPos();
    const float fBottom = m_kSplitterRect.GetY2() + fEnlarge + GetAbsYPos();
    return fLeft <= fX && fX < fRight && fTop <= fY && fY < fBottom;
}

// Keeps the bar's centre at least half a bar from either end. When the container is shorter than
// the bar, the second test wins. Example: size 5 and length 4 give 1.5, which is below the lower
// limit of 2.5.
float CGUISplitContainer::Clamped(float fPosition) const
{
    const float fHalf = m_fSplitterSize * 0.5f;
    // Any orientation other than 1 is measured along the height.
    const float fLength = m_ubOrientation == 1 ? GetWidth() : GetHeight();
    if (fPosition < fHalf)
        fPosition = fHalf;
    if (fPosition > fLength - fHalf)
        fPosition = fLength - fHalf;
    return fPosition;
}

// A press decides for the whole drag whether the bar is grabbed. DoDrag acts only when the press
// landed on the bar.
bool CGUISplitContainer::DoButtonDown(const float& fX, const float& fY)
{
    m_bButtonHeld = true;
    m_bActive = Hit(fX, fY);
    InvalidateArea();
    return m_bActive;
}

// Reports whether the release ended a press or hover on the bar.
bool CGUISplitContainer::DoButtonUp(const float&, const float&)
{
    m_bButtonHeld = false;
    const bool bWasActive = m_bActive;
    if (m_bActive)
    {
        m_bActive = false;
        InvalidateArea();
    }
    return bWasActive;
}

bool CGUISplitContainer::DoMouseEnter(const float& fX, const float& fY)
{
    return DoMouseMove(fX, fY);
}

// While the button is held, hover tracking stops, so the highlight set by the press stays through
// the drag even if the pointer outruns the bar.
bool CGUISplitContainer::DoMouseMove(const float& fX, const float& fY)
{
    if (m_bButtonHeld)
        return false;
    m_bActive = Hit(fX, fY);
    InvalidateArea();
    return m_bActive;
}

// Leaving while the button is held keeps the bar active, so a drag can continue outside the
// control.
bool CGUISplitContainer::DoMouseLeave(const float&, const float&)
{
    if (m_bButtonHeld)
        return false;
    m_bActive = false;
    InvalidateArea();
    return false;
}

// Clears the highlight state but does not request a repaint.
bool CGUISplitContainer::DoDragEnd(const float&, const float&)
{
    m_bActive = false;
    return true;
}

// The pointer is converted to container coordinates before clamping. Example: container at
// absolute y 100, pointer at 160, gives position 60.
bool CGUISplitContainer::DoDrag(const float&, const float&, const float& fX, const float& fY)
{
    if (!m_bActive)
        return false;
    InvalidateArea();
    // Any other orientation has no axis to follow: the position stays.
    if (m_ubOrientation == 0)
        m_fSplitterPosition = Clamped(fY - GetAbsYPos());
    else if (m_ubOrientation == 1)
        m_fSplitterPosition = Clamped(fX - GetAbsXPos());
    AdjustContainers();
    InvalidateArea();
    return true;
}

// Example: height 100 and bar size 5 give position 47.5, so the bar spans 45 to 50.
bool CGUISplitContainer::DoDoubleClick(const float& fX, const float& fY)
{
    if (!Hit(fX, fY))
        return false;
    InvalidateArea();
    // Unclamped: a splitter longer than the container goes to a negative middle.
    if (m_ubOrientation == 0)
        m_fSplitterPosition = (GetHeight() - m_fSplitterSize) * 0.5f;
    else if (m_ubOrientation == 1)
        m_fSplitterPosition = (GetWidth() - m_fSplitterSize) * 0.5f;
    AdjustContainers();
    InvalidateArea();
    return true;
}

// Only a real change relays out the panes. The position is not clamped again, so shrinking can
// leave the bar beyond the new end.
void CGUISplitContainer::SetWidth(const float& fWidth)
{
    if (fWidth == GetWidth())
        return;
    CGUICompositeObject::SetWidth(fWidth);
    AdjustContainers();
}

void CGUISplitContainer::SetHeight(const float& fHeight)
{
    if (fHeight == GetHeight())
        return;
    CGUICompositeObject::SetHeight(fHeight);
    AdjustContainers();
}

// The first pane slot is filled before the second. After a removal, a new child refills whichever
// slot is empty.
bool CGUISplitContainer::AddObject(CGUIObject* pkObject)
{
    if (GetNumberOfChildren() >= 2)
        return false;
    const bool bAdded = CGUICompositeObject::AddObject(pkObject);
    if (bAdded)
    {
        if (GetNumberOfChildren() == 1)
            m_pkFirstPane = pkObject;
        else if (!m_pkFirstPane)
            m_pkFirstPane = pkObject;
        else if (!m_pkSecondPane)
            m_pkSecondPane = pkObject;
    }
    // Runs even when the add was refused.
    AdjustContainers();
    return bAdded;
}

// The remaining pane keeps its slot. Removing the first pane leaves the second where it was, with
// the first area empty.
void CGUISplitContainer::RemoveObject(CGUIObject* pkObject)
{
    CGUICompositeObject::RemoveObject(pkObject);
    if (pkObject == m_pkFirstPane)
        m_pkFirstPane = nullptr;
    else if (pkObject == m_pkSecondPane)
        m_pkSecondPane = nullptr;
    AdjustContainers();
}

// The bar is drawn over the children, at its absolute place. An image of 0 means no image, and the
// filled rectangle in the matching color is drawn instead.
bool CGUISplitContainer::DoPostDraw()
{
    CGUIRect kRect = m_kSplitterRect;
    kRect.Move(GetAbsXPos(), GetAbsYPos());
    const ImageResource_t eImage = m_bActive ? m_eSplitterImageHighlighted : m_eSplitterImage;
    const unsigned int uiColor = GetColorValue(m_bActive ? INDEX_COLORHIGHLIGHTED : INDEX_COLOR);
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    if (eImage != 0)
    {
        kGfx.BlitImgExt(eImage, kRect, true, 255);
    }
    else
    {
        kGfx.SetForegroundColor(uiColor);
        kGfx.FilledRect(kRect);
    }
    return true;
}

void CGUISplitContainer::ReadFromStream()
{
    // Fields are read in the order WriteToStream writes them.
    const unsigned int uiVersion = ReadStreamingHeader(SPLITCONTAINER_CLASS_VERSION, SPLITCONTAINER_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Cleared so that the children added during the base read fill the slots afresh.
    m_pkFirstPane = nullptr;
    m_pkSecondPane = nullptr;
    CGUICompositeObject::ReadFromStream();
    kReader.DeleteCommentTag("GUISplitContainer");
    m_ubOrientation = static_cast<unsigned char>(kReader.ReadInt("Orientation"));
    // A NaN or infinity would place the panes nowhere.
    m_fSplitterPosition = CGUILayoutHelper::ReadFiniteFloat("SplitterPosition", 0.0f);
    m_fSplitterSize = CGUILayoutHelper::ReadFiniteFloat("SplitterSize", cfDefaultSplitterSize);
    // Older records have no enlarge value, so the current one stays.
    if (uiVersion >= 2)
        m_uiSplitterEnlarge = kReader.ReadUInt("SplitterEnlarge");
    const ImageResource_t eImage = kReader.ReadImageID("SplitterImage");
    const ImageResource_t eImageHighlighted = kReader.ReadImageID("SplitterImageH");
    // Goes through SetHandleImage, so the old images are released and the new ones requested.
    SetHandleImage(eImage, eImageHighlighted);
    SetColorProperty(INDEX_COLOR, kReader.ReadColor("SplitterColor"));
    SetColorProperty(INDEX_COLORHIGHLIGHTED, kReader.ReadColor("SplitterColorH"));
    kReader.DeleteCommentTag("/GUISplitContainer");
    // The children were added while the record was read; the panes are children 0 and 1.
    m_pkFirstPane = GetChild(0);
    if (GetNumberOfChildren() >= 2)
        m_pkSecondPane = GetChild(1);
    // Clamped only now, since the container's size and orientation are known only after the whole
    // record has been read.
    m_fSplitterPosition = Clamped(m_fSplitterPosition);
    AdjustContainers();
}

// Always writes the current version's fields, including SplitterEnlarge. The field order must
// match ReadFromStream.
void CGUISplitContainer::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, SPLITCONTAINER_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    kWriter.WriteCommentTag("GUISplitContainer");
    kWriter.WriteInt(m_ubOrientation, "Orientation");
    kWriter.WriteFloat(m_fSplitterPosition, "SplitterPosition");
    kWriter.WriteFloat(m_fSplitterSize, "SplitterSize");
    kWriter.WriteUInt(m_uiSplitterEnlarge, "SplitterEnlarge");
    kWriter.WriteImageID(m_eSplitterImage, "SplitterImage");
    kWriter.WriteImageID(m_eSplitterImageHighlighted, "SplitterImageH");
    kWriter.WriteColor(GetColorProperty(INDEX_COLOR), "SplitterColor");
    kWriter.WriteColor(GetColorProperty(INDEX_COLORHIGHLIGHTED), "SplitterColorH");
    kWriter.WriteCommentTag("/GUISplitContainer");
    WriteStreamingFooter(bWriteClassID);
}
