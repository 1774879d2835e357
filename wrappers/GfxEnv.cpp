/*
 * Implements the display environment's base behaviour: stored settings, hardware hooks that do
 * nothing, and a table of layers kept in m_kLayers. The constructor records the settings and
 * appends the main layer with ID 0. Later calls find a layer by ID through FindLayer, which gives
 * the array index or NO_LAYER_ID. SetActiveLayerID and the visibility and position setters change
 * an entry and then call the virtual hooks SetTargetLayerOfGfxWrap and UpdateLayer, which a back
 * end overrides. The registry functions at the end install the environment, falling back to a null
 * environment when none exists yet.
 */
#include "wrappers/GfxEnv.h"

#include "Include/Core/Control/GUIObject.h"
#include "wrappers/GfxWrap.h"

#include "core/GUIComponentManager.h"
#include "core/GUIRect.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "wrappers/GfxEnvNull.h"
#include "comps/eC/code/eC_Saturate.h"
#include "comps/eC/code/eC_String.h"

// Bits per pixel are 8 times the format's top byte: a format value of 0x2000001 has top byte 2, so
// 16. Manual merging is assumed and copying is not until a back end says otherwise.
CGfxEnv::CGfxEnv(const SurfaceMode_t& eSurfaceMode,
                 const CGUICommonEnums::ImageType_t& eColorFormat, const unsigned int& uiWidth,
                 const unsigned int& uiHeight, const unsigned int& uiBufferCount,
                 void** ppFrameBuffers, const bool& bResizable)
    : m_eSurfaceMode(eSurfaceMode),
      m_eColorFormat(eColorFormat),
      m_uiWidth(uiWidth),
      m_uiHeight(uiHeight),
      m_ubBPP(static_cast<unsigned char>(8u * (static_cast<unsigned int>(eColorFormat) >> 24))),
      m_uiBufferCount(uiBufferCount),
      m_ppFrameBuffers(ppFrameBuffers),
      m_bResizable(bResizable),
      m_bNeedsManualMerge(true),
      m_bSupportsCopy(false),
      m_kLayers(),
      m_uiActiveLayerID(0),
      m_uiActiveLayerIndex(0),
      m_pkGfxWrap(nullptr),
      m_uiMainLayerID(NO_LAYER_ID),
      m_ubGlobalAlpha(255),
      m_bVSyncEnabled(true)
{
    // m_uiMainLayerID is still NO_LAYER_ID here, so ID 0 becomes the main layer ID, and also the
    // active layer ID, which starts at 0.
    AddMainLayer(0, false);
}

CGfxEnv::~CGfxEnv() {}

void CGfxEnv::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteGfxEnv();
}

void CGfxEnv::SetScreenSize(const unsigned int&, const unsigned int&) {}

void CGfxEnv::SetVSyncEnabled(const bool& bEnabled)
{
    m_bVSyncEnabled = bEnabled;
}

bool CGfxEnv::IsCreated() const
{
    return true;
}

CGfxEnv::SurfaceMode_t CGfxEnv::GetSurfaceMode() const
{
    return m_eSurfaceMode;
}

CGUICommonEnums::ImageType_t CGfxEnv::GetColorFormat() const
{
    return m_eColorFormat;
}

unsigned int CGfxEnv::GetWidth() const
{
    return m_uiWidth;
}

unsigned int CGfxEnv::GetHeight() const
{
    return m_uiHeight;
}

unsigned char CGfxEnv::GetBPP() const
{
    return m_ubBPP;
}

bool CGfxEnv::IsResizable() const
{
    return m_bResizable;
}

bool CGfxEnv::NeedsManualMerge() const
{
    return m_bNeedsManualMerge;
}

bool CGfxEnv::SupportsCopy() const
{
    return m_bSupportsCopy;
}

unsigned int CGfxEnv::GetBufferCount() const
{
    return m_uiBufferCount;
}

void** CGfxEnv::GetFrameBuffers() const
{
    return m_ppFrameBuffers;
}

bool CGfxEnv::IsVSyncEnabled() const
{
    return m_bVSyncEnabled;
}

bool CGfxEnv::RefreshScreen(const CGUIRect&)
{
    return false;
}

// The per-rectangle call is virtual, so a back end's override does the work. The result is true
// whatever each rectangle returned.
bool CGfxEnv::RefreshScreen(const eC_TListDoubleLinked<CGUIRect>& kRects)
{
    for (eC_TListDoubleLinked<CGUIRect>::Iterator kIter = kRects.GetBegin(); kIter.IsInsideList();
         ++kIter)
        RefreshScreen(*kIter);
    return true;
}

void CGfxEnv::SetCliprect(const CGUIRect&) {}

void CGfxEnv::SetWindowCaption(const eC_String&) {}

bool CGfxEnv::SwapBuffers()
{
    return false;
}

bool CGfxEnv::InitDisplay()
{
    return true;
}

void CGfxEnv::DeInitDisplay() {}

bool CGfxEnv::UpdateLayerBuffers(const unsigned int& uiLayerID, void* pDrawingBuffer,
                                 void* pDisplayBuffer, const unsigned int&, const unsigned int&)
{
    unsigned int uiIndex = FindLayer(uiLayerID);
    // FindLayer uses the same sentinel for "no index" as for "no ID".
    if (uiIndex == NO_LAYER_ID)
        return false;
    m_kLayers[uiIndex].pDrawingBuffer = pDrawingBuffer;
    m_kLayers[uiIndex].pDisplayBuffer = pDisplayBuffer;
    return true;
}

void CGfxEnv::UpdateLayer(const LayerConfiguration_t&, const LayerUpdate_t&) {}

void CGfxEnv::StartOfRefresh() {}

void CGfxEnv::EndOfRefresh() {}

bool CGfxEnv::IsNull()
{
    return false;
}

void CGfxEnv::SetDevice(void*) {}

void* CGfxEnv::GetMergeBuffer() const
{
    return nullptr;
}

void CGfxEnv::InitLayer(const LayerConfiguration_t&) {}

void CGfxEnv::AddMainLayer(const unsigned int& uiLayerID, const bool& bMainLayerProperties)
{
    if (FindLayer(uiLayerID) != NO_LAYER_ID)
        return;
    unsigned int uiCount = m_kLayers.GetQuantity();
    // Growing first means a failed allocation leaves both the table and the main layer ID
    // untouched.
    if (!m_kLayers.SetQuantity(uiCount + 1, true))
    {
        CGUITextIntake::Say("CGfxEnv::AddMainLayer", "out of memory for layer-id: %u\n", uiLayerID);
        return;
    }
    if (m_uiMainLayerID == NO_LAYER_ID && uiLayerID != NO_LAYER_ID)
        m_uiMainLayerID = uiLayerID;

    LayerConfiguration_t& kLayer = m_kLayers[uiCount];
    // Reset to the struct's initialisers, so position, alpha, visibility and the bound object
    // start from their defaults.
    kLayer = LayerConfiguration_t();
    kLayer.uiLayerID = uiLayerID;
    kLayer.bMainLayer = true;
    kLayer.eColorFormat = m_eColorFormat;
    kLayer.uiBufferCount = m_uiBufferCount;
    // A null array or a count of 0 leaves both buffer pointers null. With one buffer only the
    // first is set, and buffers past the second are not kept.
    if (m_ppFrameBuffers && m_uiBufferCount > 0)
    {
        kLayer.pFrameBuffer0 = m_ppFrameBuffers[0];
        if (m_uiBufferCount > 1)
            kLayer.pFrameBuffer1 = m_ppFrameBuffers[1];
    }
    kLayer.bMainLayerProperties = bMainLayerProperties;
    kLayer.uiWidth = m_uiWidth;
    kLayer.uiHeight = m_uiHeight;
    // The main layer's lines are taken as unpadded: the padded width and the visible size equal
    // the screen's.
    kLayer.uiPaddedWidth = m_uiWidth;
    kLayer.uiVisibleWidth = m_uiWidth;
    kLayer.uiVisibleHeight = m_uiHeight;
}

void CGfxEnv::SetMainLayerProperties(const unsigned int& uiLayerID,
                                     const bool& bMainLayerProperties)
{
    if (m_kLayers.GetQuantity() == 0)
        return;
    // Every layer flagged as main takes the same ID; FindLayer then finds the first of them.
    // Unlike SetMainLayerID, the main layer ID is replaced here even when one is set.
    for (unsigned int i = 0; i < m_kLayers.GetQuantity(); ++i)
    {
        if (m_kLayers[i].bMainLayer)
        {
            m_kLayers[i].uiLayerID = uiLayerID;
            m_kLayers[i].bMainLayerProperties = bMainLayerProperties;
        }
    }
    m_uiMainLayerID = uiLayerID;
}

void CGfxEnv::SetMainLayerID(const unsigned int& uiLayerID)
{
    if (m_uiMainLayerID == NO_LAYER_ID && uiLayerID != NO_LAYER_ID)
        m_uiMainLayerID = uiLayerID;
}

unsigned int CGfxEnv::GetMainLayerID() const
{
    return m_uiMainLayerID;
}

bool CGfxEnv::IsMainLayer(const unsigned int& uiLayerID) const
{
    return uiLayerID == m_uiMainLayerID;
}

void CGfxEnv::InitLayers()
{
    for (unsigned int i = 0; i < m_kLayers.GetQuantity(); ++i)
        InitLayer(m_kLayers[i]);
}

unsigned int CGfxEnv::GetNumberOfLayers() const
{
    return m_kLayers.GetQuantity();
}

bool CGfxEnv::GetLayerConfig(const unsigned int& uiIndex, LayerConfiguration_t& kLayer) const
{
    // An index of NO_LAYER_ID fails here too, which is how GetLayerConfigForID refuses an unknown
    // ID.
    if (uiIndex >= m_kLayers.GetQuantity())
        return false;
    kLayer = m_kLayers[uiIndex];
    return true;
}

bool CGfxEnv::GetLayerConfigForID(const unsigned int& uiLayerID,
                                  LayerConfiguration_t& kLayer) const
{
    return GetLayerConfig(FindLayer(uiLayerID), kLayer);
}

void CGfxEnv::SetGfxWrap(CGfxWrap* pkGfxWrap)
{
    m_pkGfxWrap = pkGfxWrap;
}

CGfxWrap* CGfxEnv::GetGfxWrap() const
{
    return m_pkGfxWrap;
}

bool CGfxEnv::SetActiveLayerID(const unsigned int& uiLayerID, const bool& bMarkUpdated)
{
    // Right after construction the active ID is already 0, so asking for layer 0 returns false
    // without telling the graphics wrapper.
    if (!m_pkGfxWrap || uiLayerID == m_uiActiveLayerID)
        return false;
    unsigned int uiIndex = FindLayer(uiLayerID);
    if (uiIndex != NO_LAYER_ID)
    {
        Activate(uiIndex, bMarkUpdated);
        return true;
    }
    // Fallback for an unknown ID: the main layer is activated, yet the result stays false.
    uiIndex = FindLayer(m_uiMainLayerID);
    if (uiIndex != NO_LAYER_ID)
        Activate(uiIndex, bMarkUpdated);
    return false;
}

void CGfxEnv::Activate(const unsigned int& uiIndex, const bool& bMarkUpdated)
{
    // A reference into the table, valid only while the table is not resized.
    LayerConfiguration_t& kLayer = m_kLayers[uiIndex];
    m_uiActiveLayerID = kLayer.uiLayerID;
    m_uiActiveLayerIndex = uiIndex;
    SetTargetLayerOfGfxWrap(kLayer.uiLayerID);
    // Only set here; nothing in this class clears the flag.
    if (bMarkUpdated)
        kLayer.bUpdated = true;
}

unsigned int CGfxEnv::GetActiveLayerID() const
{
    return m_uiActiveLayerID;
}

bool CGfxEnv::SetLayerVisible(const unsigned int& uiLayerID, const bool& bVisible)
{
    LayerConfiguration_t* pkLayer = FindSecondaryLayer(uiLayerID);
    // An unchanged visibility returns false and skips UpdateLayer.
    if (!pkLayer || pkLayer->bVisible == bVisible)
        return false;
    pkLayer->bVisible = bVisible;
    UpdateLayer(*pkLayer, LAYER_UPDATE_VISIBILITY);
    return true;
}

bool CGfxEnv::SetLayerVisibleSize(const unsigned int& uiLayerID, const unsigned int& uiWidth,
                                  const unsigned int& uiHeight)
{
    LayerConfiguration_t* pkLayer = FindSecondaryLayer(uiLayerID);
    if (!pkLayer)
        return false;
    // With a 480-pixel-wide buffer, a width of 500 keeps the old visible width while the height is
    // still taken; UpdateLayer runs in either case.
    if (uiWidth <= pkLayer->uiWidth)
        pkLayer->uiVisibleWidth = uiWidth;
    if (uiHeight <= pkLayer->uiHeight)
        pkLayer->uiVisibleHeight = uiHeight;
    UpdateLayer(*pkLayer, LAYER_UPDATE_VISIBLE_AREA);
    return true;
}

bool CGfxEnv::SetLayerVisiblePos(const unsigned int& uiLayerID, const int& iX, const int& iY)
{
    LayerConfiguration_t* pkLayer = FindSecondaryLayer(uiLayerID);
    if (!pkLayer)
        return false;
    // Only negatives are dropped; a coordinate beyond the layer's size is stored as given.
    if (iX >= 0)
        pkLayer->iVisibleX = iX;
    if (iY >= 0)
        pkLayer->iVisibleY = iY;
    UpdateLayer(*pkLayer, LAYER_UPDATE_VISIBLE_AREA);
    return true;
}

void CGfxEnv::SetObjectForLayerID(const unsigned int& uiLayerID, CGUIObject* pkObject)
{
    LayerConfiguration_t* pkLayer = FindSecondaryLayer(uiLayerID);
    if (!pkLayer)
        return;
    // Binding is accepted only when the layer is unbound or the call unbinds; passing the already
    // bound object again is refused too.
    if (pkLayer->pkObject && pkObject)
    {
        CGUITrace::LogError(
            "CGfxEnv::SetObjectForLayerID: already registered object for layer-id: " +
            eC_String(uiLayerID) + "\n");
        return;
    }
    pkLayer->pkObject = pkObject;
}

void CGfxEnv::UpdateLayerPositions()
{
    for (unsigned int i = 0; i < m_kLayers.GetQuantity(); ++i)
    {
        LayerConfiguration_t& kLayer = m_kLayers[i];
        // A layer is skipped when it is a main layer by flag or by ID, or when nothing is bound to
        // it.
        if (kLayer.bMainLayer || IsMainLayer(kLayer.uiLayerID) || !kLayer.pkObject)
            continue;
        float fX = 0.0f;
        float fY = 0.0f;
        if (!GetObjectPosition(*kLayer.pkObject, fX, fY))
            continue;
        // Saturation keeps a float position outside the int range from overflowing.
        kLayer.iXPos = eC_SaturateToInt(fX);
        kLayer.iYPos = eC_SaturateToInt(fY);
    }
}

void CGfxEnv::SetGlobalAlpha(const unsigned char& ubAlpha)
{
    m_ubGlobalAlpha = ubAlpha;
}

unsigned char CGfxEnv::ApplyGlobalAlpha(const unsigned char& ubAlpha) const
{
    // The product is at most 255 × 255 = 65025, so it fits. A global alpha of 128 and an alpha of
    // 255 give 128, and a global alpha of 255 leaves any alpha unchanged.
    return static_cast<unsigned char>(unsigned(m_ubGlobalAlpha) * ubAlpha / 255u);
}

unsigned int CGfxEnv::GetBytesPerPixel(const CGUICommonEnums::ImageType_t& eFormat) const
{
    // The result mostly follows the top byte, but 0x2000004 gives 3, and a value past the listed
    // ones in its range, such as 0x1000002, gives 0.
    const unsigned int uiFormat = eFormat;
    if (uiFormat >= 0x1000000u && uiFormat <= 0x1000001u)
        return 1;
    if (uiFormat >= 0x2000000u && uiFormat <= 0x2000003u)
        return 2;
    if (uiFormat == 0x2000004u || uiFormat == 0x3000000u || uiFormat == 0x3000001u)
        return 3;
    if (uiFormat >= 0x4000000u && uiFormat <= 0x4000004u)
        return 4;
    return 0;
}

// The graphics wrapper's SetTargetLayer is reached through here, so that the
// layer bookkeeping above does not depend on the wrapper's class.
void CGfxEnv::SetTargetLayerOfGfxWrap(const unsigned int& uiLayerID)
{
    // Before a graphics wrapper is attached, the active layer changes without anyone being told.
    if (m_pkGfxWrap)
        m_pkGfxWrap->SetTargetLayer(uiLayerID);
}

// A bound layer follows the object as it was last drawn: its committed absolute position.
bool CGfxEnv::GetObjectPosition(const CGUIObject& kObject, float& fX, float& fY) const
{
    // The base can always tell the position, so it never returns false.
    fX = kObject.GetAbsXPos();
    fY = kObject.GetAbsYPos();
    return true;
}

unsigned int CGfxEnv::FindLayer(const unsigned int& uiLayerID) const
{
    // A linear search that returns the first entry with the ID.
    for (unsigned int i = 0; i < m_kLayers.GetQuantity(); ++i)
    {
        if (m_kLayers[i].uiLayerID == uiLayerID)
            return i;
    }
    return NO_LAYER_ID;
}

LayerConfiguration_t* CGfxEnv::FindSecondaryLayer(const unsigned int& uiLayerID)
{
    // Checked before the search, so the main layer ID yields null even though it is in the table.
    if (IsMainLayer(uiLayerID))
        return nullptr;
    unsigned int uiIndex = FindLayer(uiLayerID);
    return uiIndex == NO_LAYER_ID ? nullptr : &m_kLayers[uiIndex];
}

void CGUIComponentManager::SetGfxEnv(CGfxEnv* pkGfxEnv)
{
    // The registry owns the environment and deletes it as a CGfxEnv; the virtual destructor makes
    // the derived one run too.
    Store(ENTRY_GFXENV, pkGfxEnv, &DeleteAs<CGfxEnv>);
}

CGfxEnv& CGUIComponentManager::GetGfxEnv()
{
    // The null environment is created only on demand, so a back end's CreateInstance must come
    // before the first GetGfxEnv, since it refuses once an environment is installed.
    if (!HasGfxEnv())
    {
        CGfxEnv* pkGfxEnv = new CGfxEnvNull;
        if (pkGfxEnv)
            SetGfxEnv(pkGfxEnv);
    }
    // Require is handed the message for the case where the entry is still missing.
    return *static_cast<CGfxEnv*>(Require(
        ENTRY_GFXENV,
        "CGUIComponentManager::GetGfxEnv: Could not create the display environment.\n"));
}
