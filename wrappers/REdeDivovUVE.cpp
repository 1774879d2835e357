/*
 * Implements the drawing interface on the rUDO graphics library, with eImg decoding image files.
 * CreateInstance builds the single wrapper: Init sets up the image slots and both libraries, and
 * CreateScreen makes one rUDO screen per environment layer and locks the main one as the render
 * bitmap, the target of every primitive and blit until DrawToScreen, SetTargetLayer or a plane
 * switches it. At the end of a redraw pass Refresh merges layers if the environment asks, flips
 * every screen and passes the buffers to the environment. When the environment can copy, it also
 * notes which screen boxes to copy back, and the next StartRedrawGUI refreshes only the parts this
 * pass does not redraw whole. Images live in m_kImages, one slot per ID shifted by the ID offset.
 */
#include "wrappers/REdeDivovUVE.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_File.h"
#include "comps/eC/code/eC_Saturate.h"
#include "resources/GUIResourceFileHandler.h"
#include "rudo/eimg/eImg.h"
#include "rudo/rUDO.h"
#include "rudo/rUDO_Grobi.h"
#include "rudo/rUDO_Primitive.h"
#include "rudo/rUDO_Screen.h"
#include "wrappers/GfxEnv.h"
#include "wrappers/GUIBitmapPlane_rUDO.h"
#include "wrappers/GUIImageData.h"

#include <cmath>

// Corner buffer for the translucent FilledRect polygon; it is static, so all instances share it.
rUDO_Coord2D REdeDivovUVE::ms_akCorners[4];

namespace
{
// Pi / 180: DrawBitmap turns the blit angle from degrees into radians for the rotating blits.
const float kDegreesToRadians = 0.017453292f;

// The parts of the graphics library that are not there yet draw nothing; each call
// that needs one says so once.
void ReportNotDrawn(const char* pcMethod, const char* pcWhat)
{
    // Called by DrawOutline when the library returns no primitive; the message names the wrapper's
    // method, as in "REdeDivovUVE::Ellipse: ...".
    CGUITrace::LogError(eC_String("REdeDivovUVE::") + pcMethod + ": " + pcWhat + "\n");
}

// The text DrawOutline logs for a missing primitive.
const char kNoOutline[] = "the outline could not be built; the shape is not drawn.";

// A whole coordinate held to [iLow, iHigh].
int PixelOf(float fWhole, int iLow, int iHigh)
{
    // The float becomes an int first, then is clamped: with iLow 0 and iHigh 799, -3 gives 0 and
    // 900 gives 799.
    const int iPixel = eC_SaturateToInt(fWhole);
    return iPixel < iLow ? iLow : iPixel > iHigh ? iHigh : iPixel;
}

// The last pixel of a screen's width or height.
int ScreenEdge(unsigned int uiSize)
{
    // A width of 800 gives 799; a size of 0 gives -1, which leaves every box built against it
    // empty. Sizes past the int range are capped so the conversion cannot overflow.
    return uiSize > 0x7FFFFFFFu ? 0x7FFFFFFE : int(uiSize) - 1;
}

// The pieces of a box of whole pixels (edges included) outside another: the rows above
// and below it, and beside it in the rows they share.
template <typename Box_t>
void AddOutside(const Box_t& kBox, const Box_t& kCut, eC_TCheckedVector<Box_t>& kOut)
{
    // A cut that is empty or misses the box entirely leaves the box whole. Example: box (0,0,9,9)
    // and cut (3,3,5,5) give top (0,0,9,2), left (0,3,2,5), right (6,3,9,5) and bottom (0,6,9,9),
    // which do not overlap and leave out the cut.
    if (kCut.iX1 > kCut.iX2 || kCut.iY1 > kCut.iY2 || kCut.iX1 > kBox.iX2 || kCut.iX2 < kBox.iX1 ||
        kCut.iY1 > kBox.iY2 || kCut.iY2 < kBox.iY1)
    {
        kOut.push_back(kBox);
        return;
    }
    // The rows the box and the cut share; the side pieces span only these.
    const int iTop = kCut.iY1 > kBox.iY1 ? kCut.iY1 : kBox.iY1;
    const int iBottom = kCut.iY2 < kBox.iY2 ? kCut.iY2 : kBox.iY2;
    if (kBox.iY1 < iTop)
        kOut.push_back({kBox.iX1, kBox.iY1, kBox.iX2, iTop - 1});
    // The corners fall into the top and bottom pieces, so no pixel is reported twice.
    if (kBox.iX1 < kCut.iX1)
        kOut.push_back({kBox.iX1, iTop, kCut.iX1 - 1, iBottom});
    if (kCut.iX2 < kBox.iX2)
        kOut.push_back({kCut.iX2 + 1, iTop, kBox.iX2, iBottom});
    if (iBottom < kBox.iY2)
        kOut.push_back({kBox.iX1, iBottom + 1, kBox.iX2, kBox.iY2});
}
}

// Aims the reusable bitmap at a caller's pixel buffer by setting its fields directly, with the
// maximum size equal to the size; nothing is allocated or copied here.
void REdeDivovUVE::CModifyableBitmap::Point(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight,
                                            void* pPixels, unsigned int uiPitch)
{
    m_uiType = uiType;
    m_uiWidth = m_uiMaxWidth = uiWidth;
    m_uiHeight = m_uiMaxHeight = uiHeight;
    m_pPixels = pPixels;
    m_uiPitch = uiPitch;
    m_ubCreationFlags = 2;
}

// ---- Creation and screens ----

bool REdeDivovUVE::CreateInstance(CGfxEnv* pkGfxEnv)
{
    // Without an environment nothing is built and the failure is logged.
    if (!pkGfxEnv)
    {
        CGUITrace::LogError("no valid GfxEnv.\n");
        return false;
    }
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // Only one wrapper may exist: when the registry already has one, none is created.
    if (kRegistry.HasGfxWrap())
        return false;
    REdeDivovUVE* pkGfxWrap = new REdeDivovUVE(pkGfxEnv);
    if (!pkGfxWrap)
        return false;
    // The screens are made before registration; CreateScreen throws CGUIException when it fails,
    // and the exception leaves here before SetGfxWrap runs.
    pkGfxWrap->CreateScreen();
    kRegistry.SetGfxWrap(pkGfxWrap);
    return true;
}

// Maps a framework image type to a library bitmap type. 0 means no mapping: LoadImgImpl for memory
// treats it as unsupported, while CreateScreen passes it to the library as it is.
unsigned int REdeDivovUVE::RUDOTypeOf(unsigned int uiImageType)
{
    if (uiImageType == CGUICommonEnums::IMAGE_TYPE_RGB565)
        return rUDO_BITMAP_RGB565;
    // Every 32-bit type, also one with alpha, is drawn as RGB32.
    if (uiImageType >= CGUICommonEnums::IMAGE_TYPE_ARGB8888 && uiImageType <= CGUICommonEnums::IMAGE_TYPE_RGB32)
        return rUDO_BITMAP_RGB32;
    return 0;
}

// Init runs inside the constructor and may throw CGUIException when the library does not start.
REdeDivovUVE::REdeDivovUVE(CGfxEnv* pkGfxEnv)
    : m_pkRUDO(nullptr), m_pkRenderBitmap(nullptr), m_pkLayers(nullptr), m_uiNOFLayers(0),
      m_uiMainLayerIndex(NO_MAIN_LAYER), m_uiBlitFlags(rUDO_BLIT_BILINEAR), m_pkModifyableBitmap(nullptr)
{
    m_pkGfxEnv = pkGfxEnv;
    m_kName = "rUDO";
    // The display's image type follows the environment's depth: 16 bits per pixel gives RGB565,
    // anything else (or no environment) BGRA8888.
    m_uiSurfaceImageType = pkGfxEnv && pkGfxEnv->GetBPP() == 16 ? CGUICommonEnums::IMAGE_TYPE_RGB565
                                                                 : CGUICommonEnums::IMAGE_TYPE_BGRA8888;
    m_pkModifyableBitmap = new CModifyableBitmap();
    Init();
}

// Sizes the image table to m_uiNOFImages as set before this call. The slots are nulled only when
// the resize succeeds.
bool REdeDivovUVE::Init()
{
    if (m_kImages.SetQuantity(m_uiNOFImages, false))
    {
        for (unsigned int i = 0; i < m_kImages.GetQuantity(); ++i)
            m_kImages[i] = nullptr;
    }
    // A failed library start is fatal: it is logged and throws, so Init never returns false.
    m_pkRUDO = rUDO::Init();
    if (!m_pkRUDO)
    {
        CGUITrace::LogError("REdeDivovUVE::Init: Could not initialize rUDO library.\n");
        throw CGUIException();
    }
    eImg::Init();
    return true;
}

// Images are deleted before the screens they were loaded against, and the screens are released
// before eImg and rUDO shut down.
REdeDivovUVE::~REdeDivovUVE()
{
    for (unsigned int i = 0; i < m_kImages.GetQuantity(); ++i)
    {
        delete m_kImages[i];
        m_kImages[i] = nullptr;
    }
    delete m_pkModifyableBitmap;
    m_pkModifyableBitmap = nullptr;
    DestroyScreen();
    eImg::Exit();
    if (m_pkRUDO)
        rUDO::Exit();
    m_pkRUDO = nullptr;
    m_kImages.SetQuantity(0, false);
}

// Returns at once when the layers exist, so a second call changes nothing. It throws when the
// environment reports no layers or the layer table cannot be made.
void REdeDivovUVE::CreateScreen()
{
    if (m_pkLayers)
        return;
    const unsigned int uiCount = m_pkGfxEnv ? m_pkGfxEnv->GetNumberOfLayers() : 0;
    if (uiCount != 0)
    {
        m_pkLayers = new LayerEntry_t[uiCount]();
        if (m_pkLayers)
            m_uiNOFLayers = uiCount;
    }
    if (!m_pkLayers)
    {
        CGUITrace::LogError("REdeDivovUVE::CreateScreen: Could not create screen.\n");
        throw CGUIException();
    }
    // The screen size comes from the environment, not from the layer configurations.
    m_uiScreenWidth = m_pkGfxEnv->GetWidth();
    m_uiScreenHeight = m_pkGfxEnv->GetHeight();
    m_pkGfxEnv->SetGfxWrap(this);
    // The environment's first layer is its main layer.
    m_uiMainLayerIndex = 0;

    // A layer whose configuration cannot be read keeps a null screen entry; every later loop over
    // the layers skips null screens.
    for (unsigned int i = 0; i < m_uiNOFLayers; ++i)
    {
        LayerConfiguration_t kLayer;
        if (!m_pkGfxEnv->GetLayerConfig(i, kLayer))
            continue;
        // Room for as many buffers as a screen can have: addresses the layer does not
        // give stay null, and a screen that lacks one is not made.
        void* apBuffers[rUDO_Screen::MAX_BUFFERS] = {};
        void** ppBuffers = apBuffers;
        unsigned int uiFormat = kLayer.eColorFormat;
        // The main layer takes the environment's colour format and frame buffers, copied up to the
        // smaller of the environment's buffer count and MAX_BUFFERS. When the environment gives no
        // frame buffers, the null list makes the screen creation below throw.
        if (i == m_uiMainLayerIndex)
        {
            uiFormat = m_pkGfxEnv->GetColorFormat();
            void** ppFrameBuffers = m_pkGfxEnv->GetFrameBuffers();
            if (!ppFrameBuffers)
                ppBuffers = nullptr;
            for (unsigned int j = 0; ppFrameBuffers && j < m_pkGfxEnv->GetBufferCount() && j < rUDO_Screen::MAX_BUFFERS;
                 ++j)
                apBuffers[j] = ppFrameBuffers[j];
        }
        else
        {
            // Other layers take the two buffer addresses of their configuration.
            apBuffers[0] = kLayer.pFrameBuffer0;
            apBuffers[1] = kLayer.pFrameBuffer1;
        }
        // The padded width, not the visible one, is the screen's width, so a layer's row pitch
        // matches its memory.
        CreateScreen(i, kLayer.uiLayerID, RUDOTypeOf(uiFormat), kLayer.uiPaddedWidth, kLayer.uiHeight,
                     kLayer.uiBufferCount, ppBuffers);
    }

    // The 2D view is set once every screen exists; then the main layer is made active and locked
    // as the render bitmap.
    SetDefault2DView();
    m_pkGfxEnv->SetActiveLayerID(m_pkLayers[m_uiMainLayerIndex].uiLayerID, false);
    InitMainLayer();
}

void REdeDivovUVE::CreateScreen(unsigned int uiIndex, unsigned int uiLayerID, unsigned int uiType,
                                unsigned int uiWidth, unsigned int uiHeight, unsigned int uiBufferCount,
                                void** ppBuffers)
{
    // A null buffer list is fatal: it is logged and throws.
    if (!ppBuffers)
    {
        CGUITrace::LogError("REdeDivovUVE::CreateScreen: Neither rUDO_DEFAULT_BITMAP_TYPE is defined nor "
                            "CreateScreen() is implemented. Screen cannot be created.\n");
        throw CGUIException();
    }
    // Buffers the caller supplies are frame memory the screen never frees.
    const unsigned char ubExternal = uiBufferCount != 0 && ppBuffers[0] ? 1 : 0;
    // Null when the library is not running; the layer entry then keeps a null screen and that
    // layer is never drawn.
    rUDO_Screen* pkScreen = NewLayerScreen(uiType, uiWidth, uiHeight, uiBufferCount, ppBuffers, ubExternal);
    if (pkScreen)
    {
        // A first view from the pixel-density ratio (72 / 72 = 1 by default); the SetDefault2DView
        // that CreateScreen calls after all layers replaces it with the screen's aspect.
        pkScreen->SetView(static_cast<float>(GetScreenHorizontalPPI()) / static_cast<float>(GetScreenVerticalPPI()),
                          rUDO_Vector2(1.0f, 1.0f), rUDO_Vector2(0.0f, 0.0f), 1.0f, 1000.0f, 75.0f);
        rUDO_RenderState& kState = pkScreen->GetRenderState();
        // Each screen starts with white as colour, optimised blits on and the wrapper's current
        // line width.
        kState.Set(rUDO_RenderState::rUDO_RS_COLOR, pkScreen->ColorFromRGB(255, 255, 255));
        kState.Set(rUDO_RenderState::rUDO_RS_OPTIMIZEDBLIT, 1u);
        kState.Set(rUDO_RenderState::rUDO_RS_LINEWIDTH, m_fLineWidth);
        // The display shows a layer's first buffer from the start; drawing into it
        // would show every frame being drawn until the first flip. So the first
        // frame is drawn into the next buffer, and the flip at its end shows it.
        if (uiBufferCount > 1)
        {
            pkScreen->ShowBuffer(0);
            pkScreen->SetActiveBuffer(1);
        }
    }
    m_pkLayers[uiIndex].uiLayerID = uiLayerID;
    m_pkLayers[uiIndex].uiBufferCount = uiBufferCount;
    m_pkLayers[uiIndex].pkScreen = pkScreen;
}

// Null when rUDO::Init failed and no library instance is held.
rUDO_Screen* REdeDivovUVE::NewLayerScreen(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight,
                                          unsigned int uiBufferCount, void** ppBuffers, unsigned char ubFlags)
{
    return m_pkRUDO ? m_pkRUDO->CreateScreen(uiType, uiWidth, uiHeight, uiBufferCount, ppBuffers, ubFlags) : nullptr;
}

void REdeDivovUVE::InitMainLayer()
{
    // A main layer without a screen cannot be drawn to, so it is fatal.
    rUDO_Screen* pkMain = GetLayerScreen(m_uiMainLayerIndex);
    if (!pkMain)
    {
        CGUITrace::LogError("REdeDivovUVE::InitMainLayer: the main layer has no screen.\n");
        throw CGUIException();
    }
    SetDefault2DView();
    // The main screen stays locked between passes: Refresh unlocks it to flip and locks it again
    // at its end.
    pkMain->Lock();
    m_pkRenderBitmap = pkMain;
}

void REdeDivovUVE::DestroyScreen()
{
    // The planes' textures live on the first screen and go before it.
    DeInit();
    // After the planes, each layer screen is released. A second call finds no layers and changes
    // nothing.
    for (unsigned int i = 0; m_pkLayers && i < m_uiNOFLayers; ++i)
    {
        if (m_pkLayers[i].pkScreen)
            m_pkLayers[i].pkScreen->Release();
        m_pkLayers[i].pkScreen = nullptr;
    }
    delete[] m_pkLayers;
    m_pkLayers = nullptr;
    m_pkRenderBitmap = nullptr;
    m_kCopyBack.clear();
    // Nothing may walk the freed entries: no layer and no main layer are left.
    m_uiNOFLayers = 0;
    m_uiMainLayerIndex = NO_MAIN_LAYER;
}

// Null for an index past the layers, after DestroyScreen, or for a layer whose screen was not
// made.
rUDO_Screen* REdeDivovUVE::GetLayerScreen(unsigned int uiIndex) const
{
    return m_pkLayers && uiIndex < m_uiNOFLayers ? m_pkLayers[uiIndex].pkScreen : nullptr;
}

// Layer 0 is the main layer, as CreateScreen sets it; image loading and DrawToScreen use this
// screen.
rUDO_Screen* REdeDivovUVE::GetScreen() const
{
    return GetLayerScreen(0);
}

void REdeDivovUVE::SetRenderBitmap(rUDO_Bitmap* pkBitmap)
{
    // A null bitmap is ignored, so the target only changes to a real bitmap here.
    if (pkBitmap)
        m_pkRenderBitmap = pkBitmap;
}

// The first layer with that ID and a screen becomes the target; an unknown ID leaves the target as
// it was.
void REdeDivovUVE::SetTargetLayer(const unsigned int& uiLayerID)
{
    for (unsigned int i = 0; m_pkLayers && i < m_uiNOFLayers; ++i)
    {
        if (m_pkLayers[i].uiLayerID == uiLayerID && m_pkLayers[i].pkScreen)
        {
            m_pkRenderBitmap = m_pkLayers[i].pkScreen;
            return;
        }
    }
}

CGUIBitmapPlane* REdeDivovUVE::CreateGfxDependentBitmap(unsigned int uiPlaneID, const CGUIObject& kOwner,
                                                         const float& fWidth, const float& fHeight)
{
    // Each plane is made for this wrapper and keeps a reference to it.
    return new CGUIBitmapPlane_rUDO(*this, uiPlaneID, kOwner, fWidth, fHeight);
}

// Null while the screen is the target, and also when the target plane has been deleted and
// GetBitmapPlane falls back to the dummy plane.
const CGUIBitmapPlane* REdeDivovUVE::TargetPlane()
{
    if (m_uiCurrentTargetPlaneID == 0)
        return nullptr;
    const CGUIBitmapPlane& kPlane = GetBitmapPlane(m_uiCurrentTargetPlaneID);
    // The dummy plane (ID 0) stands for a plane that is gone.
    return kPlane.GetID() != 0 ? &kPlane : nullptr;
}

unsigned int REdeDivovUVE::GetVirtualScreenWidth()
{
    const CGUIBitmapPlane* pkPlane = TargetPlane();
    // While a plane is the target, its size (saturated to unsigned) is the virtual screen;
    // otherwise the screen size is.
    return pkPlane ? eC_SaturateToUInt(pkPlane->GetWidth()) : m_uiScreenWidth;
}

unsigned int REdeDivovUVE::GetVirtualScreenHeight()
{
    const CGUIBitmapPlane* pkPlane = TargetPlane();
    return pkPlane ? eC_SaturateToUInt(pkPlane->GetHeight()) : m_uiScreenHeight;
}

bool REdeDivovUVE::DrawToScreen()
{
    // Only when the base really switched back from a plane are screen 0 and its view restored; a
    // call with the screen already the target changes nothing.
    const bool bResult = CGfxWrap::DrawToScreen();
    if (bResult)
    {
        SetRenderBitmap(GetScreen());
        SetDefault2DView();
    }
    return bResult;
}

void REdeDivovUVE::SetDefault2DView()
{
    // The view's aspect is the current target's width over its height, e.g. 800 x 480 gives 1.667.
    // A zero height or no layers leaves the views as they are.
    const unsigned int uiHeight = GetVirtualScreenHeight();
    if (uiHeight == 0 || m_uiNOFLayers == 0)
        return;
    const float fAspect = static_cast<float>(GetVirtualScreenWidth()) / static_cast<float>(uiHeight);
    for (unsigned int i = 0; i < m_uiNOFLayers; ++i)
    {
        if (m_pkLayers[i].pkScreen)
            m_pkLayers[i].pkScreen->SetView(fAspect, rUDO_Vector2(1.0f, 1.0f), rUDO_Vector2(0.0f, 0.0f), 1.0f,
                                            1000.0f, 75.0f);
    }
}

// ---- Drawing state ----

void REdeDivovUVE::SetForegroundColorImpl(const unsigned char& ubRed, const unsigned char& ubGreen,
                                          const unsigned char& ubBlue, const unsigned char& ubAlpha)
{
    // Packs the colour as 0xAARRGGBB: red 255, green 0, blue 255, alpha 128 give 0x80FF00FF.
    m_uiForegroundColor = (static_cast<unsigned int>(ubAlpha) << 24) | (static_cast<unsigned int>(ubRed) << 16) |
                          (static_cast<unsigned int>(ubGreen) << 8) | ubBlue;
    // Every layer screen gets the colour in its own pixel format, so a later change of target
    // layer keeps the colour.
    for (unsigned int i = 0; i < m_uiNOFLayers; ++i)
    {
        rUDO_Screen* pkScreen = m_pkLayers[i].pkScreen;
        if (!pkScreen)
            continue;
        pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_COLOR,
                                       pkScreen->ColorFromARGB(ubAlpha, ubRed, ubGreen, ubBlue));
        pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_ALPHA, static_cast<unsigned int>(ubAlpha));
    }
    // Blending stays on after a translucent colour; an opaque one does not switch it off.
    if (ubAlpha != 255)
        SetBlending(true);
}

void REdeDivovUVE::SetBlending(bool bOn)
{
    // Only the screen that owns the current render bitmap is changed; without a render bitmap
    // nothing happens.
    rUDO_Screen* pkScreen = m_pkRenderBitmap ? m_pkRenderBitmap->GetScreen() : nullptr;
    if (pkScreen)
        pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_BLENDING, bOn);
}

float REdeDivovUVE::SetLineWidth(const float& fWidth)
{
    // Every layer screen takes the width; the base then stores it and returns the previous one.
    for (unsigned int i = 0; i < m_uiNOFLayers; ++i)
    {
        if (m_pkLayers[i].pkScreen)
            m_pkLayers[i].pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_LINEWIDTH, fWidth);
    }
    return CGfxWrap::SetLineWidth(fWidth);
}

void REdeDivovUVE::SetOptimizedBlit(const bool& bOptimized)
{
    // The base stores the setting, and every layer screen gets it as a render state of 1 or 0.
    CGfxWrap::SetOptimizedBlit(bOptimized);
    for (unsigned int i = 0; i < m_uiNOFLayers; ++i)
    {
        if (m_pkLayers[i].pkScreen)
            m_pkLayers[i].pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_OPTIMIZEDBLIT,
                                                         bOptimized ? 1u : 0u);
    }
}

void REdeDivovUVE::SetFilteredBlit(const bool& bFiltered)
{
    CGfxWrap::SetFilteredBlit(bFiltered);
    // All later blits take these flags: bilinear filtering when on, no filter flag when off.
    m_uiBlitFlags = bFiltered ? rUDO_BLIT_BILINEAR : 0;
}

void REdeDivovUVE::SetCliprect(const CGUIRect& kNewClipRect)
{
    // The base stores the clip cut as it decides; the library clip below is built from that stored
    // clip, not from the argument.
    CGfxWrap::SetCliprect(kNewClipRect);
    if (m_pkRenderBitmap)
    {
        // An inclusive rectangle always holds a pixel: a clip that leaves none is the
        // library's empty clip, so nothing is drawn outside the redrawn area.
        bool bEmpty = !m_kClipRect.IsValid();
        if (!bEmpty)
        {
            // The clip is moved by the rendering offset, held to 0 and to the target's size, and
            // truncated. For example, (10.5, 20, 110.7, 60) with no offset on 800 x 480 gives 10,
            // 20, 110, 60; the library then takes the inclusive corners (10, 20, 109, 59).
            float fX1 = m_kClipRect.GetX1() + m_fRenderingOffsetX;
            float fY1 = m_kClipRect.GetY1() + m_fRenderingOffsetY;
            float fX2 = m_kClipRect.GetX2() + m_fRenderingOffsetX;
            float fY2 = m_kClipRect.GetY2() + m_fRenderingOffsetY;
            fX1 = fX1 < 0.0f ? 0.0f : fX1;
            fY1 = fY1 < 0.0f ? 0.0f : fY1;
            fX2 = fX2 < 0.0f ? 0.0f : fX2;
            fY2 = fY2 < 0.0f ? 0.0f : fY2;
            const float fWidth = static_cast<float>(m_pkRenderBitmap->GetWidth());
            const float fHeight = static_cast<float>(m_pkRenderBitmap->GetHeight());
            fX2 = fX2 > fWidth ? fWidth : fX2;
            fY2 = fY2 > fHeight ? fHeight : fY2;
            const unsigned int uiX1 = eC_SaturateToUInt(fX1);
            const unsigned int uiY1 = eC_SaturateToUInt(fY1);
            const unsigned int uiX2 = eC_SaturateToUInt(fX2);
            const unsigned int uiY2 = eC_SaturateToUInt(fY2);
            // A clip left with no whole pixel, such as one wholly left of the target (both x
            // values held to 0), becomes the library's empty clip.
            bEmpty = uiX2 <= uiX1 || uiY2 <= uiY1;
            if (!bEmpty)
                m_pkRenderBitmap->SetCliprect(uiX1, uiY1, uiX2 - 1, uiY2 - 1);
        }
        if (bEmpty)
            m_pkRenderBitmap->SetEmptyCliprect();
    }
    // The environment gets the clip as requested, without the cut, the offset or the rounding.
    if (m_pkGfxEnv)
        m_pkGfxEnv->SetCliprect(kNewClipRect);
}

// ---- Primitives ----

unsigned int REdeDivovUVE::TranslucentStrokeColor()
{
    // Splits the stored 0xAARRGGBB colour back into its channels.
    const unsigned char ubAlpha = static_cast<unsigned char>(m_uiForegroundColor >> 24);
    unsigned char ubRed = static_cast<unsigned char>(m_uiForegroundColor >> 16);
    unsigned char ubGreen = static_cast<unsigned char>(m_uiForegroundColor >> 8);
    unsigned char ubBlue = static_cast<unsigned char>(m_uiForegroundColor);
    // A translucent colour turns blending on and scales each channel by the global alpha factor,
    // e.g. red 200 at factor 0.5 gives 100. An opaque colour passes unchanged.
    if (ubAlpha < 255)
    {
        SetBlending(true);
        ubRed = static_cast<unsigned char>(eC_SaturateToUInt(ubRed * m_fGlobalAlphaFactor) & 0xFFu);
        ubGreen = static_cast<unsigned char>(eC_SaturateToUInt(ubGreen * m_fGlobalAlphaFactor) & 0xFFu);
        ubBlue = static_cast<unsigned char>(eC_SaturateToUInt(ubBlue * m_fGlobalAlphaFactor) & 0xFFu);
    }
    return m_pkRenderBitmap->ColorFromARGB(ubAlpha, ubRed, ubGreen, ubBlue);
}

void REdeDivovUVE::Line(const float& fX1, const float& fY1, const float& fX2, const float& fY2)
{
    // A fully transparent colour draws nothing, and neither does a call with no render bitmap.
    if ((m_uiForegroundColor >> 24) == 0 || !m_pkRenderBitmap)
        return;
    const unsigned int uiColor = TranslucentStrokeColor();
    // An antialiased line with a start cap and the current line width.
    m_pkRenderBitmap->DrawLine(rUDO_Vector2(fX1, fY1), rUDO_Vector2(fX2, fY2), uiColor,
                               rUDO_LINE_AA | rUDO_LINE_STARTCAP, m_fLineWidth, 0.0f);
}

// Four lines through the inclusive corners: (0,0,10,5) gives lines through (0,0), (9,0), (9,4) and
// (0,4).
void REdeDivovUVE::Rect(const float& fX1, const float& fY1, const float& fX2, const float& fY2)
{
    // The outline covers the pixels x1 to x2 - 1 and y1 to y2 - 1.
    const float fRight = fX2 - 1.0f;
    const float fBottom = fY2 - 1.0f;
    Line(fX1, fY1, fRight, fY1);
    Line(fRight, fY1, fRight, fBottom);
    Line(fRight, fBottom, fX1, fBottom);
    Line(fX1, fBottom, fX1, fY1);
}

void REdeDivovUVE::FilledRect(const float& fX1, const float& fY1, const float& fX2, const float& fY2)
{
    const unsigned char ubAlpha = static_cast<unsigned char>(m_uiForegroundColor >> 24);
    if (ubAlpha == 0 || !m_pkRenderBitmap)
        return;
    // An opaque fill is a plain rectangle fill with truncated position and size: (10.5, 20, 50.2,
    // 40) fills 39 x 20 pixels at (10, 20).
    if (ubAlpha == 255)
    {
        m_pkRenderBitmap->FillRect(eC_SaturateToUInt(fX2 - fX1), eC_SaturateToUInt(fY2 - fY1), eC_SaturateToInt(fX1),
                                   eC_SaturateToInt(fY1), m_uiForegroundColor, 0);
        return;
    }
    // A translucent fill is drawn as a blended polygon through the four corners; blending is
    // switched off afterwards, even when the colour had turned it on before.
    SetBlending(true);
    ms_akCorners[0] = {fX1, fY1};
    ms_akCorners[1] = {fX2, fY1};
    ms_akCorners[2] = {fX2, fY2};
    ms_akCorners[3] = {fX1, fY2};
    m_pkRenderBitmap->DrawPolygon(ms_akCorners, 4,
                                  m_pkRenderBitmap->ColorFromARGB(ubAlpha, static_cast<unsigned char>(m_uiForegroundColor >> 16),
                                                                  static_cast<unsigned char>(m_uiForegroundColor >> 8),
                                                                  static_cast<unsigned char>(m_uiForegroundColor)),
                                  rUDO_POLY_RENDERSTATE);
    SetBlending(false);
}

void REdeDivovUVE::Ellipse(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                           const bool& bFilled)
{
    if ((m_uiForegroundColor >> 24) == 0 || !m_pkRenderBitmap)
        return;
    // A filled shape whose width and height differ by less than a pixel is drawn as one dot: (0,
    // 0, 20, 20.5) gives centre (10, 10.25) and radius 10.
    if (bFilled && std::fabs((fY2 - fY1) - (fX2 - fX1)) < 1.0f)
    {
        const unsigned int uiColor = TranslucentStrokeColor();
        m_pkRenderBitmap->DrawDot((fX1 + fX2) / 2.0f, (fY1 + fY2) / 2.0f, (fX2 - fX1) / 2.0f, uiColor,
                                  rUDO_LINE_AA | rUDO_LINE_STARTCAP);
        return;
    }
    // Otherwise the library builds a 64-segment outline for the full 0 to 360 degrees in the
    // inclusive corners; filled draws it as a polygon, unfilled as lines, and both add dots.
    const rUDO_GROBI_RECT kRect = {fX1, fY1, fX2 - 1.0f, fY2 - 1.0f};
    DrawOutline("Ellipse", rUDO_Grobi::CreateEllipse(m_pkRenderBitmap->GetScreen(), kRect, rUDO_Grobi::CHORD, 64, 0.0f,
                                                     360.0f, 0.0f, nullptr),
                bFilled ? rUDO_PRIMITIVE_POLYGON | rUDO_PRIMITIVE_DOTS : rUDO_PRIMITIVE_LINES | rUDO_PRIMITIVE_DOTS);
}

void REdeDivovUVE::Arc(const float& fX1, const float& fY1, const float& fX2, const float& fY2, const float& fStartAngle,
                       const float& fEndAngle, const float& fRotation, const bool& bFilled)
{
    if ((m_uiForegroundColor >> 24) == 0 || !m_pkRenderBitmap)
        return;
    // An arc is a 32-segment pie outline between the angles, turned by the rotation, in the
    // inclusive corners.
    const rUDO_GROBI_RECT kRect = {fX1, fY1, fX2 - 1.0f, fY2 - 1.0f};
    DrawOutline("Arc", rUDO_Grobi::CreateEllipse(m_pkRenderBitmap->GetScreen(), kRect, rUDO_Grobi::PIE, 32, fStartAngle,
                                                 fEndAngle, fRotation, nullptr),
                bFilled ? rUDO_PRIMITIVE_POLYGON : rUDO_PRIMITIVE_LINES);
}

void REdeDivovUVE::Ring(const float& fX1, const float& fY1, const float& fX2, const float& fY2, const float& fWidth,
                        const float& fStartAngle, const float& fEndAngle, const float& fRotation, const bool& bFilled)
{
    if ((m_uiForegroundColor >> 24) == 0 || !m_pkRenderBitmap)
        return;
    const rUDO_GROBI_RECT kRect = {fX1, fY1, fX2 - 1.0f, fY2 - 1.0f};
    // As Arc, with the ring's width passed to the library's ring outline.
    DrawOutline("Ring", rUDO_Grobi::CreateRing(m_pkRenderBitmap->GetScreen(), kRect, rUDO_Grobi::PIE, 32, fWidth,
                                               fStartAngle, fEndAngle, fRotation, nullptr),
                bFilled ? rUDO_PRIMITIVE_POLYGON : rUDO_PRIMITIVE_LINES);
}

// Takes ownership of the primitive: it is released after drawing. It needs a render bitmap, which
// every caller has checked.
void REdeDivovUVE::DrawOutline(const char* pcMethod, rUDO_Primitive* pkPrimitive, unsigned int uiMode)
{
    if (pkPrimitive == nullptr)
    {
        ReportNotDrawn(pcMethod, kNoOutline);
        return;
    }
    // A translucent colour goes in with its channels scaled; an opaque one is already
    // the screen's colour state.
    rUDO_Screen* pkScreen = m_pkRenderBitmap->GetScreen();
    // Only a translucent colour is written again here, scaled by TranslucentStrokeColor.
    if ((m_uiForegroundColor >> 24) < 255 && pkScreen)
        pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_COLOR, TranslucentStrokeColor());
    m_pkRenderBitmap->DrawPrimitive(pkPrimitive, uiMode | rUDO_LINE_AA);
    pkPrimitive->Release();
}

// ---- End of frame ----

bool REdeDivovUVE::Refresh(const RefreshCall_t eRefreshCallType)
{
    // Only the end of a pass shows anything: first and middle rectangles return false without
    // drawing or flipping.
    if (eRefreshCallType != REFRESH_SINGLE && eRefreshCallType != REFRESH_LAST)
        return false;
    // Without a current rectangle, or after the screens are gone, there is nothing to show.
    if (!m_kInvalidatedRect.IsValid() || m_uiMainLayerIndex == NO_MAIN_LAYER)
        return false;

    // The clip asked for is the whole virtual screen; the base cuts it to the current rectangle
    // before it reaches the library.
    SetCliprect(CGUIRect(0.0f, 0.0f, static_cast<float>(GetVirtualScreenWidth()),
                         static_cast<float>(GetVirtualScreenHeight())));
    // An environment that cannot combine layers itself gets every visible, updated layer other
    // than the main one blitted into the main layer first.
    if (m_pkGfxEnv && m_pkGfxEnv->NeedsManualMerge())
    {
        for (unsigned int i = 0; i < m_uiNOFLayers; ++i)
            MergeLayer(i);
    }

    for (unsigned int i = 0; i < m_uiNOFLayers; ++i)
    {
        const LayerEntry_t& kEntry = m_pkLayers[i];
        rUDO_Screen* pkScreen = kEntry.pkScreen;
        if (!pkScreen)
            continue;
        // Each screen is unlocked and flipped, and the environment learns its new drawing and
        // shown buffers; a single-buffer layer gives the same address for both.
        pkScreen->Unlock(0, 0, 0, 0);
        pkScreen->Flip(0);
        rUDO_Bitmap* pkActive = pkScreen->GetActiveBitmap();
        rUDO_Bitmap* pkDisplay = pkScreen->GetDisplayBitmap();
        if (m_pkGfxEnv && pkActive && pkDisplay)
        {
            void* pDrawing = pkActive->Lock();
            void* pShown = kEntry.uiBufferCount == 1 ? pDrawing : pkDisplay->Lock();
            m_pkGfxEnv->UpdateLayerBuffers(kEntry.uiLayerID, pDrawing, pShown, pkDisplay->GetWidth(),
                                           pkDisplay->GetHeight());
            pkActive->Unlock(0, 0, 0, 0);
            if (kEntry.uiBufferCount != 1)
                pkDisplay->Unlock(0, 0, 0, 0);
        }
        // When the environment cannot copy, the whole shown frame is blitted into the new drawing
        // buffer, so the next pass starts from the picture on the display.
        if ((!m_pkGfxEnv || !m_pkGfxEnv->SupportsCopy()) && kEntry.uiBufferCount > 1 && pkActive && pkDisplay)
        {
            // The whole frame, past the clip of the last rectangle: every rectangle of
            // the pass must reach the next drawing buffer.
            pkActive->Lock();
            pkActive->Blit(pkDisplay, pkDisplay->GetWidth(), pkDisplay->GetHeight(), 0, 0, 0, 0,
                           m_uiBlitFlags | rUDO_NOCLIP, 255, 0);
            pkActive->Unlock(0, 0, 0, 0);
        }
        // Locked again so the next pass can draw into the layer.
        pkScreen->Lock();
    }

    if (m_pkGfxEnv)
    {
        m_pkGfxEnv->EndOfRefresh();
        // Every pixel a rectangle's clip can reach, on the screen: the environment's copy
        // back waits for the next pass that draws. Without one the whole frame is copied
        // above.
        m_kCopyBack.clear();
        const int iRight = ScreenEdge(m_uiScreenWidth);
        const int iBottom = ScreenEdge(m_uiScreenHeight);
        try
        {
            // SupportsCopy is tested on each step, so an environment that cannot copy gets no
            // boxes.
            for (eC_TListDoubleLinked<CGUIRect>::Iterator kIter = m_kInvalidatedRectList.GetBegin();
                 m_pkGfxEnv->SupportsCopy() && kIter.IsInsideList(); ++kIter)
            {
                const CGUIRect& kRect = *kIter;
                // Rounded outward to whole pixels: (10.5, 20, 30.2, 40) gives the box (10, 20, 30,
                // 39). A rectangle wholly off the left or top gives an x2 or y2 of -1, which is
                // dropped below.
                const PixelBox_t kBox = {PixelOf(std::floor(kRect.GetX1()), 0, iRight),
                                         PixelOf(std::floor(kRect.GetY1()), 0, iBottom),
                                         PixelOf(std::ceil(kRect.GetX2()) - 1.0f, -1, iRight),
                                         PixelOf(std::ceil(kRect.GetY2()) - 1.0f, -1, iBottom)};
                if (kBox.iX1 <= kBox.iX2 && kBox.iY1 <= kBox.iY2)
                    m_kCopyBack.push_back(kBox);
            }
        }
        catch (const CGUIOutOfMemoryException&)
        {
            // The whole screen, in the room the boxes noted so far leave. Not even
            // that on the first pass of all: then what the pass drew shows until
            // it is drawn again.
            m_kCopyBack.clear();
            if (m_kCopyBack.capacity() > 0 && iRight >= 0 && iBottom >= 0)
                m_kCopyBack.push_back(PixelBox_t{0, 0, iRight, iBottom});
        }
    }
    return true;
}

// With no boxes, no environment or nothing to redraw, the boxes wait for a pass that draws.
void REdeDivovUVE::StartRedrawGUI()
{
    if (m_kCopyBack.empty() || m_kInvalidatedRectList.IsEmpty() || !m_pkGfxEnv)
        return;
    // The pixels this pass's clips hold whole are drawn anew; the rest comes from the
    // shown buffer.
    const int iRight = ScreenEdge(m_uiScreenWidth);
    const int iBottom = ScreenEdge(m_uiScreenHeight);
    eC_TCheckedVector<PixelBox_t> kPieces;
    try
    {
        for (eC_TListDoubleLinked<CGUIRect>::Iterator kIter = m_kInvalidatedRectList.GetBegin();
             kIter.IsInsideList(); ++kIter)
        {
            const CGUIRect& kRect = *kIter;
            // Rounded inward to the pixels the rectangle covers whole: (10.5, 20, 30.2, 40) gives
            // (11, 20, 29, 39). The bounds reach one pixel past each edge, so a rectangle beyond
            // the screen still cuts correctly.
            const PixelBox_t kRedrawn = {PixelOf(std::ceil(kRect.GetX1()), -1, iRight + 1),
                                         PixelOf(std::ceil(kRect.GetY1()), -1, iBottom + 1),
                                         PixelOf(std::floor(kRect.GetX2()) - 1.0f, -1, iRight + 1),
                                         PixelOf(std::floor(kRect.GetY2()) - 1.0f, -1, iBottom + 1)};
            // Each rectangle cuts every box left so far: box (0,0,99,99) cut by (10,10,89,89)
            // leaves four pieces. After the loop the boxes hold only pixels no rectangle of this
            // pass redraws whole.
            kPieces.clear();
            for (const PixelBox_t& kBox : m_kCopyBack)
                AddOutside(kBox, kRedrawn, kPieces);
            m_kCopyBack.swap(kPieces);
        }
    }
    catch (const CGUIOutOfMemoryException&)
    {
        // Without room for the pieces, all of the boxes: more than needed, never less.
    }
    // Each piece as the areas are given: its right and bottom edges one pixel past it.
    for (const PixelBox_t& kBox : m_kCopyBack)
        m_pkGfxEnv->RefreshScreen(
            CGUIRect(float(kBox.iX1), float(kBox.iY1), float(kBox.iX2) + 1.0f, float(kBox.iY2) + 1.0f));
    // Cleared so each copy-back is asked for only once.
    m_kCopyBack.clear();
}

void REdeDivovUVE::MergeLayer(const unsigned int& uiIndex)
{
    // Only a non-main layer that is visible, updated and of non-zero visible size, with both
    // screens present, is merged.
    if (m_uiMainLayerIndex == NO_MAIN_LAYER || uiIndex >= m_uiNOFLayers || !m_pkGfxEnv)
        return;
    const LayerEntry_t& kEntry = m_pkLayers[uiIndex];
    if (m_pkGfxEnv->IsMainLayer(kEntry.uiLayerID))
        return;
    LayerConfiguration_t kLayer;
    if (!m_pkGfxEnv->GetLayerConfigForID(kEntry.uiLayerID, kLayer) || !kLayer.bVisible || !kLayer.bUpdated ||
        kLayer.uiVisibleWidth == 0 || kLayer.uiVisibleHeight == 0)
        return;
    rUDO_Screen* pkMain = GetLayerScreen(m_uiMainLayerIndex);
    if (!pkMain || !kEntry.pkScreen)
        return;

    // The layer's visible area on the main screen: e.g. position -20 and visible offset 5 give
    // -15, which the clip below holds to 0.
    const int iX = kLayer.iXPos + kLayer.iVisibleX;
    const int iY = kLayer.iYPos + kLayer.iVisibleY;
    // Clamps a 64-bit value into the unsigned range, so negative positions and sums past 32 bits
    // do not wrap.
    const auto kNonNegative = [](int64_t iValue) {
        return static_cast<unsigned int>(iValue < 0 ? 0 : (iValue > 0xFFFFFFFF ? 0xFFFFFFFF : iValue));
    };
    pkMain->SetCliprect(kNonNegative(iX), kNonNegative(iY), kNonNegative(int64_t(iX) + kLayer.uiVisibleWidth),
                        kNonNegative(int64_t(iY) + kLayer.uiVisibleHeight));
    rUDO_Bitmap* pkTarget = pkMain->GetActiveBitmap();
    if (!pkTarget)
        return;
    pkTarget->Lock();
    // The visible area, taken at its offset in the layer, goes to its screen position with the
    // layer's alpha after the environment applies its global alpha.
    pkTarget->Blit(kEntry.pkScreen->GetActiveBitmap(), kLayer.uiVisibleWidth, kLayer.uiVisibleHeight,
                   static_cast<unsigned int>(kLayer.iVisibleX), static_cast<unsigned int>(kLayer.iVisibleY), iX, iY,
                   m_uiBlitFlags, m_pkGfxEnv->ApplyGlobalAlpha(kLayer.ubAlpha), 0);
    pkTarget->Unlock(0, 0, 0, 0);
}

// ---- Image store ----

eImg_Bitmap** REdeDivovUVE::Slot(const ImageResource_t& eImageID)
{
    // The sum wraps as unsigned, so ID -77 gives slot 0 and an ID below -77 gives a huge index,
    // which returns null. The bound is the table's size.
    const uint32_t uiIndex = static_cast<uint32_t>(eImageID) + static_cast<uint32_t>(ciImageIDOffset);
    return uiIndex < m_kImages.GetQuantity() ? &m_kImages[uiIndex] : nullptr;
}

eImg_Bitmap* REdeDivovUVE::GetImage(const ImageResource_t& eImageID) const
{
    // Unlike Slot, this also needs the index below the image count and a loaded colour bitmap.
    const uint32_t uiIndex = static_cast<uint32_t>(eImageID) + static_cast<uint32_t>(ciImageIDOffset);
    if (uiIndex >= m_uiNOFImages || uiIndex >= m_kImages.GetQuantity())
        return nullptr;
    eImg_Bitmap* pkImage = m_kImages[uiIndex];
    return pkImage && pkImage->m_pkColor ? pkImage : nullptr;
}

bool REdeDivovUVE::ImageExists(ImageResource_t eImageID) const
{
    return GetImage(eImageID) != nullptr;
}

unsigned int REdeDivovUVE::GetImgWidthImpl(const ImageResource_t& eImageID) const
{
    const eImg_Bitmap* pkImage = GetImage(eImageID);
    return pkImage ? pkImage->m_pkColor->GetWidth() : 0;
}

unsigned int REdeDivovUVE::GetImgHeightImpl(const ImageResource_t& eImageID) const
{
    const eImg_Bitmap* pkImage = GetImage(eImageID);
    return pkImage ? pkImage->m_pkColor->GetHeight() : 0;
}

// 4 bytes per pixel, or 5 when there is alpha: a 100 x 50 image with alpha gives 25000.
unsigned int REdeDivovUVE::GetImageSize(const ImageResource_t& eImageID) const
{
    const eImg_Bitmap* pkImage = GetImage(eImageID);
    if (!pkImage)
        return 0;
    const unsigned int uiPixels = pkImage->m_pkColor->GetWidth() * pkImage->m_pkColor->GetHeight();
    return (pkImage->m_pkAlpha || pkImage->m_pkColor->HasAlpha() ? 5 : 4) * uiPixels;
}

bool REdeDivovUVE::SetNOFImagesImpl(unsigned int uiNOFImages)
{
    // The table only grows: a count not above the current one returns false and changes nothing.
    if (uiNOFImages <= m_uiNOFImages)
        return false;
    const unsigned int uiOldCount = m_kImages.GetQuantity();
    if (uiOldCount != uiNOFImages && !m_kImages.SetQuantity(uiNOFImages, true))
        return false;
    // Only the slots added here are nulled.
    for (unsigned int i = uiOldCount; i < uiNOFImages; ++i)
        m_kImages[i] = nullptr;
    m_uiNOFImages = uiNOFImages;
    return true;
}

void REdeDivovUVE::FreeImage(const ImageResource_t& eImageID)
{
    // An ID outside the table is ignored; otherwise the slot is deleted and left null.
    eImg_Bitmap** ppkSlot = Slot(eImageID);
    if (!ppkSlot)
        return;
    delete *ppkSlot;
    *ppkSlot = nullptr;
}

void REdeDivovUVE::LoadImgImpl(const eC_String& kPath, const ImageResource_t& eImageID)
{
    // An ID outside the table is ignored; any image already in the slot is freed first.
    eImg_Bitmap** ppkSlot = Slot(eImageID);
    if (!ppkSlot)
        return;
    FreeImage(eImageID);
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // The file comes from the resource file handler; without a handler or an opened file the slot
    // stays empty and the failure is logged below.
    eC_File* pkFile = kRegistry.HasResourceFileHandler()
                          ? kRegistry.GetResourceFileHandler().Open(kPath, CGUIResourceFileHandler::BUFFERING_SOURCE_DEFAULT)
                          : nullptr;
    rUDO_Screen* pkScreen = GetScreen();
    if (pkFile)
    {
        *ppkSlot = new eImg_Bitmap();
        // The image is decoded against screen 0 in that screen's pixel type, with an 8-bit alpha
        // bitmap.
        if (*ppkSlot && pkScreen)
            eImg::Load_Img(pkFile, pkScreen, *ppkSlot, pkScreen->GetType(), rUDO_BITMAP_A8, 0, 0, 0);
        pkFile->Reset();
        kRegistry.GetResourceFileHandler().Close(pkFile);
    }
    // A failed decode or a missing screen leaves a bitmap with no colour, which is logged and
    // freed, so a slot holds either a usable image or null.
    if (!*ppkSlot || !(*ppkSlot)->m_pkColor)
    {
        CGUITextIntake::SayNamed("REdeDivovUVE::LoadImg", "rUDO could not load image '", kPath, "'.\n");
        FreeImage(eImageID);
    }
}

void REdeDivovUVE::LoadImgImpl(void* pData, const unsigned int& uiWidth, const unsigned int& uiHeight,
                               const unsigned int& uiImageType, const ImageResource_t& eImageID)
{
    // The same slot rules as loading from a file.
    eImg_Bitmap** ppkSlot = Slot(eImageID);
    if (!ppkSlot)
        return;
    FreeImage(eImageID);
    *ppkSlot = new eImg_Bitmap();
    rUDO_Screen* pkScreen = GetScreen();
    // A type RUDOTypeOf cannot map leaves the image unmade; it is logged and the slot freed.
    const unsigned int uiType = RUDOTypeOf(uiImageType);
    // Creation flags 1: the bitmap shows the caller's memory as it changes and never frees it.
    if (*ppkSlot && pkScreen && uiType != 0)
        (*ppkSlot)->m_pkColor = pkScreen->CreateBitmap(uiType, uiWidth, uiHeight, 1, pData);
    if (!*ppkSlot || !(*ppkSlot)->m_pkColor)
    {
        CGUITrace::LogError("REdeDivovUVE::LoadImg: rUDO could not load memory.\n");
        FreeImage(eImageID);
    }
}

void REdeDivovUVE::UnloadImg(const ImageResource_t& eImageID)
{
    // Only a loaded image is freed.
    if (ImageExists(eImageID))
        FreeImage(eImageID);
}

// ---- Blits ----

void REdeDivovUVE::DrawBitmap(rUDO_Bitmap* pkColor, rUDO_Bitmap* pkAlpha, bool bWithAlpha,
                              unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiSrcWidth,
                              unsigned int uiSrcHeight, float fX, float fY, float fWidth, float fHeight,
                              unsigned char ubAlpha, float fAngle, float fRotCenterX, float fRotCenterY)
{
    // Chooses one of three blits: unscaled, stretched, or rotated and scaled, each with an alpha
    // variant.
    if (!m_pkRenderBitmap)
        return;
    unsigned int uiFlags = m_uiBlitFlags;
    // A one-pixel source has no neighbour to filter with.
    if (uiSrcWidth == 1 || uiSrcHeight == 1)
        uiFlags &= ~rUDO_BLIT_BILINEAR;
    // The size test truncates, so a destination up to a pixel larger stays unscaled.
    const bool bAngleZero = fAngle == 0.0f;
    // A source 100 wide and a destination 100.9 wide test equal and are blitted unscaled.
    const bool bSameSize = eC_SaturateToUInt(fWidth) == uiSrcWidth && eC_SaturateToUInt(fHeight) == uiSrcHeight;
    const int iX = eC_SaturateToInt(fX);
    const int iY = eC_SaturateToInt(fY);

    if (bSameSize && bAngleZero)
    {
        if (bWithAlpha)
            m_pkRenderBitmap->BlitAlpha(pkColor, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, iX, iY, uiFlags,
                                        ubAlpha);
        else
            m_pkRenderBitmap->Blit(pkColor, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, iX, iY, uiFlags, ubAlpha, 0);
        return;
    }
    if (bAngleZero)
    {
        // The stretched size is rounded up: 100.2 becomes 101.
        const unsigned int uiDstWidth = eC_SaturateToUInt(std::ceil(fWidth));
        const unsigned int uiDstHeight = eC_SaturateToUInt(std::ceil(fHeight));
        if (bWithAlpha)
            m_pkRenderBitmap->StretchBlitAlpha(pkColor, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth,
                                               uiDstHeight, iX, iY, uiFlags, ubAlpha);
        else
            m_pkRenderBitmap->StretchBlit(pkColor, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                                          iX, iY, uiFlags, ubAlpha, 0);
        return;
    }
    // The rotation centre is a fraction of the destination: x 10, width 100 and fraction 0.5 give
    // 60. A destination twice the source's width gives a scale of 2.
    const float fCenterX = fX + fWidth * fRotCenterX;
    const float fCenterY = fY + fHeight * fRotCenterY;
    const float fRadians = fAngle * kDegreesToRadians;
    const float fScaleX = fWidth / static_cast<float>(uiSrcWidth);
    const float fScaleY = fHeight / static_cast<float>(uiSrcHeight);
    if (bWithAlpha)
        m_pkRenderBitmap->RotBlitAlpha(pkColor, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, fCenterX, fCenterY,
                                       fRadians, uiFlags, fScaleX, fScaleY, fRotCenterX, fRotCenterY, ubAlpha);
    else
        m_pkRenderBitmap->RotBlit(pkColor, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, fCenterX, fCenterY, fRadians,
                                  uiFlags, fScaleX, fScaleY, fRotCenterX, fRotCenterY, ubAlpha, 0);
}

void REdeDivovUVE::BlitImgExtImpl(const ImageResource_t& eImageID, const unsigned int& uiSrcX,
                                  const unsigned int& uiSrcY, const unsigned int& uiSrcWidth,
                                  const unsigned int& uiSrcHeight, const float& fX, const float& fY,
                                  const float& fWidth, const float& fHeight, const unsigned char& ubAlpha,
                                  const float& fAngle, const float& fRotCenterX, const float& fRotCenterY)
{
    // An image not loaded draws nothing.
    eImg_Bitmap* pkImage = GetImage(eImageID);
    if (!pkImage)
        return;
    // Palette images carry their transparency in the colour bitmap itself.
    const bool bWithAlpha = pkImage->m_pkAlpha || pkImage->m_pkColor->HasAlpha();
    DrawBitmap(pkImage->m_pkColor, pkImage->m_pkAlpha, bWithAlpha, uiSrcX, uiSrcY, uiSrcWidth,
               uiSrcHeight, fX, fY, fWidth, fHeight, ubAlpha, fAngle, fRotCenterX, fRotCenterY);
}

void REdeDivovUVE::BlitImgExtImpl(const CGUIImageData& kImageData, const float& fX, const float& fY)
{
    // Glyphs need a render target and the shared bitmap; otherwise nothing is drawn.
    if (!m_pkRenderBitmap || !m_pkModifyableBitmap)
        return;
    // One bitmap for every glyph: glyphs are drawn one after the other in the GUI task.
    m_pkModifyableBitmap->Point(rUDO_BITMAP_A8, kImageData.GetWidth(), kImageData.GetHeight(), kImageData.GetData(),
                                kImageData.GetWidth());
    // The coverage bytes, packed one byte per pixel with the width as pitch, are drawn in the
    // foreground colour at its alpha.
    m_pkRenderBitmap->BlitColor(m_pkModifyableBitmap, kImageData.GetWidth(), kImageData.GetHeight(), 0, 0,
                                eC_SaturateToInt(fX), eC_SaturateToInt(fY), m_uiForegroundColor, m_uiBlitFlags,
                                static_cast<unsigned char>(m_uiForegroundColor >> 24));
}

void REdeDivovUVE::BlitMemoryImpl(void* pData, const unsigned int& uiSrcX, const unsigned int& uiSrcY,
                                  const unsigned int& uiSrcWidth, const unsigned int& uiSrcHeight, const float& fX,
                                  const float& fY, const float& fWidth, const float& fHeight,
                                  const unsigned char& ubAlpha, const float& fAngle, const float& fRotCenterX,
                                  const float& fRotCenterY)
{
    // The caller's pixels are shown as an ARGB32 bitmap made on the main layer's screen, with the
    // creation flags 1 that LoadImgImpl uses for caller memory.
    rUDO_Screen* pkScreen = GetLayerScreen(m_uiMainLayerIndex);
    if (!pkScreen)
        return;
    rUDO_Bitmap* pkMemory = pkScreen->CreateBitmap(rUDO_BITMAP_ARGB32, uiSrcWidth, uiSrcHeight, 1, pData);
    if (!pkMemory)
        return;
    // Unlocking scans the pixels for an alpha byte other than 255.
    pkMemory->Lock();
    pkMemory->Unlock(0, 0, 0, 0);
    // After the scan the alpha test decides whether the blend path is taken.
    DrawBitmap(pkMemory, nullptr, pkMemory->HasAlpha(), uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight,
               fX, fY, fWidth, fHeight, ubAlpha, fAngle, fRotCenterX, fRotCenterY);
    // The wrapping bitmap lives only for this call.
    pkMemory->Release();
}
