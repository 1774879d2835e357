/*
 * Binds this container to a non-main layer of the graphics environment and sends its children's
 * drawing into that layer. DoDraw stores the active layer and rendering offset in members, makes
 * this layer active and shifts the offset so children draw at the layer's origin. DoPostDraw
 * restores both, so the two calls must run in that order for every draw. HandleDraw sets the
 * layer's visible window: with clipping on, it is narrowed to the parts of the container inside
 * every ancestor; otherwise it is the container's full size. Visibility of the layer follows
 * SetInvisible, and the binding follows SetLayerID.
 */
#include "Include/Core/Control/GUILayerContainer.h"

#include "comps/eC/code/eC_Saturate.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxEnv.h"
#include "wrappers/GfxWrap.h"

namespace
{
CGfxEnv& Env()
{
    return CGUIComponentManager::GetInstance().GetGfxEnv();
}

CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

// Widths and heights go through this before being handed to the environment as unsigned pixel
// counts.
unsigned int ToPixels(float fValue)
{
    return eC_SaturateToUInt(fValue);
}
}  // namespace

CGUILayerContainer::CGUILayerContainer()
    : m_bLayerBound(false),
      m_uiLayerID(0),
      m_bUserContent(false),
      m_bApplyClipping(false),
      m_fSavedOffsetX(0.0f),
      m_fSavedOffsetY(0.0f),
      m_uiPreviousLayerID(0)
{
    SetXMLTag("GUILayerContainer");
    // At construction the ID is 0, so binding happens only if layer 0 exists in the environment
    // and is not the main layer.
    CheckLayerID();
}

CGUILayerContainer::~CGUILayerContainer()
{
    // The layer is hidden and released so the environment no longer refers to an object being
    // destroyed.
    Env().SetLayerVisible(m_uiLayerID, false);
    Env().SetObjectForLayerID(m_uiLayerID, nullptr);
}

void CGUILayerContainer::CheckLayerID()
{
    CGfxEnv& kEnv = Env();
    if (kEnv.IsNull())
        return;
    LayerConfiguration_t kLayer;
    // There is no binding when the environment has no configuration for the ID, or when the ID is
    // the main layer.
    if (!kEnv.GetLayerConfigForID(m_uiLayerID, kLayer) || kLayer.bMainLayer)
        return;
    m_bLayerBound = true;
    kEnv.SetObjectForLayerID(m_uiLayerID, this);
}

void CGUILayerContainer::SetLayerID(unsigned int uiLayerID)
{
    if (uiLayerID == m_uiLayerID)
        return;
    // The old ID is released before switching, so only the new layer can refer to this object.
    Env().SetObjectForLayerID(m_uiLayerID, nullptr);
    m_uiLayerID = uiLayerID;
    CheckLayerID();
}

void CGUILayerContainer::SetInvisible(const bool& bInvisible)
{
    CGUIObject::SetInvisible(bInvisible);
    // The layer's own visibility mirrors the object's, because the layer's content shows
    // independently of normal drawing.
    Env().SetLayerVisible(m_uiLayerID, !bInvisible);
}

void CGUILayerContainer::HandleDraw(const CGUIRect& kAbsRect)
{
    if (IsInvisible())
        return;
    CGfxEnv& kEnv = Env();
    const CGUIRect kArea = GetAbsRect();
    if (m_bApplyClipping)
    {
        CGUICompositeObject::HandleDraw(kAbsRect);
        CGUIRect kVisible = kArea;
        // The visible part is the container's rectangle cut by each ancestor in turn. For example,
        // an area spanning x 100..300 inside a parent spanning 150..250 gives width 100 and a
        // horizontal layer position of 150 − 100 = 50.
        for (const CGUIObject* pkAncestor = GetParent(); pkAncestor; pkAncestor = pkAncestor->GetParent())
            kVisible.InterSect(pkAncestor->GetAbsRect());
        if (kVisible.IsValid())
        {
            kEnv.SetLayerVisibleSize(m_uiLayerID, ToPixels(kVisible.GetWidth()), ToPixels(kVisible.GetHeight()));
            kEnv.SetLayerVisiblePos(m_uiLayerID, eC_SaturateToInt(kVisible.GetX1() - kArea.GetX1()),
                                    eC_SaturateToInt(kVisible.GetY1() - kArea.GetY1()));
        }
        else
        {
            // If the container lies wholly outside an ancestor, the layer's visible size is set to
            // zero so nothing of it shows.
            kEnv.SetLayerVisibleSize(m_uiLayerID, 0, 0);
        }
    }
    else
    {
        // The layer's whole content is drawn anew.
        CGUICompositeObject::HandleDraw(kArea);
        // The main layer's size and position are left to the environment.
        if (!kEnv.IsMainLayer(m_uiLayerID))
        {
            kEnv.SetLayerVisibleSize(m_uiLayerID, ToPixels(GetWidth()), ToPixels(GetHeight()));
            kEnv.SetLayerVisiblePos(m_uiLayerID, 0, 0);
        }
    }
}

bool CGUILayerContainer::DoDraw()
{
    CGfxEnv& kEnv = Env();
    CGfxWrap& kGfx = Gfx();
    // Both values are kept in members because DoPostDraw needs them to undo this switch after the
    // children have drawn.
    m_uiPreviousLayerID = kEnv.GetActiveLayerID();
    kGfx.GetRenderingOffset(m_fSavedOffsetX, m_fSavedOffsetY);
    const CGUIRect kArea = GetAbsRect();
    // If the layer cannot be made active, the offset is left alone and the children draw in the
    // current target.
    if (kEnv.SetActiveLayerID(m_uiLayerID, true))
    {
        kEnv.SetLayerVisible(m_uiLayerID, true);
        kEnv.SetGlobalAlpha(kGfx.GetGlobalAlpha());
        // The children draw at the layer's origin.
        kGfx.SetRenderingOffset(-kArea.GetX1(), -kArea.GetY1());
    }
    // A marker rectangle stands in for user content whenever there is no environment or no layer
    // bound to this object.
    if (m_bUserContent && (kEnv.IsNull() || !m_bLayerBound))
    {
        kGfx.SetForegroundColor(0x88, 0x88, 0x88, 255);
        kGfx.FilledRect(kArea);
        kGfx.SetForegroundColor(0xFF, 0x00, 0x00, 255);
        kGfx.Line(kArea);
    }
    return true;
}

bool CGUILayerContainer::DoPostDraw()
{
    Env().SetActiveLayerID(m_uiPreviousLayerID, false);
    Gfx().SetRenderingOffset(m_fSavedOffsetX, m_fSavedOffsetY);
    return CGUICompositeObject::DoPostDraw();
}

void CGUILayerContainer::ReadFromStream()
{
    const unsigned int uiVersion =
        ReadStreamingHeader(LAYERCONTAINER_CLASS_VERSION, LAYERCONTAINER_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    CGUICompositeObject::ReadFromStream();
    // Version 3 added the comment tags and version 2 added the clipping flag; older records lack
    // them.
    if (uiVersion >= 3)
        kReader.DeleteCommentTag("GUILayerContainer");
    const unsigned int uiLayerID = static_cast<unsigned int>(kReader.ReadInt("LayerID"));
    m_bUserContent = kReader.ReadBool("UserContent");
    if (uiVersion >= 2)
        m_bApplyClipping = kReader.ReadBool("ApplyClipping");
    if (uiVersion >= 3)
        kReader.DeleteCommentTag("/GUILayerContainer");
    // Going through SetLayerID releases the previous layer and binds the new one. Reading the same
    // ID as the current one changes nothing.
    SetLayerID(uiLayerID);
    // Shown again by the next draw.
    Env().SetLayerVisible(m_uiLayerID, false);
}

void CGUILayerContainer::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, LAYERCONTAINER_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    kWriter.WriteCommentTag("GUILayerContainer");
    kWriter.WriteInt(static_cast<int>(m_uiLayerID), "LayerID");
    kWriter.WriteBool(m_bUserContent, "UserContent");
    kWriter.WriteBool(m_bApplyClipping, "ApplyClipping");
    kWriter.WriteCommentTag("/GUILayerContainer");
    WriteStreamingFooter(bWriteClassID);
}
