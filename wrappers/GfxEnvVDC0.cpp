#include "wrappers/GfxEnvVDC0.h"

#include "core/GUIComponentManager.h"
#include "core/GUIRect.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Memory.h"
#include "comps/eC/code/eC_Platform.h"
#include "comps/eC/code/eC_Saturate.h"
#include "comps/eC/code/eC_Time.h"

#include <atomic>
#include <cmath>
#include <cstdint>

namespace
{
// Vertical syncs still awaited: set by the GUI task, counted down by the interrupt.
std::atomic<int32_t> vsync_count{0};

// The colour table of a surface; the controller reads it only for palette formats.
const uint32_t s_auiSurfaceClut[4] = {0x00000000u, 0xFF000000u, 0xFF00FF00u, 0xFFFF0000u};

enum
{
    VSYNC_POLL_MS = 2,
    // The panel needs a frame's time after its controller started before its
    // ports are switched to the LCD.
    PORT_SETTING_DELAY_MS = 16,
    // The cache write-back works on whole cache lines.
    CACHE_LINE_BYTES = 32
};
}

bool CGfxEnvVDC0::CreateInstance(const SurfaceMode_t& eSurfaceMode,
                                 const CGUICommonEnums::ImageType_t& eColorFormat,
                                 const unsigned int& uiWidth, const unsigned int& uiHeight,
                                 const unsigned int& uiBufferCount, void** ppFrameBuffers,
                                 const bool& bResizable)
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasGfxEnv())
        return false;
    CGfxEnvVDC0* pkGfxEnv = new CGfxEnvVDC0(eSurfaceMode, eColorFormat, uiWidth, uiHeight,
                                            uiBufferCount, ppFrameBuffers, bResizable);
    if (!pkGfxEnv)
        return false;
    kRegistry.SetGfxEnv(pkGfxEnv);
    return true;
}

CGfxEnvVDC0::CGfxEnvVDC0(const SurfaceMode_t& eSurfaceMode,
                         const CGUICommonEnums::ImageType_t& eColorFormat,
                         const unsigned int& uiWidth, const unsigned int& uiHeight,
                         const unsigned int& uiBufferCount, void** ppFrameBuffers,
                         const bool& bResizable)
    : CGfxEnv(eSurfaceMode, eColorFormat, uiWidth, uiHeight, uiBufferCount, ppFrameBuffers,
              bResizable),
      m_bVSyncInterrupt(false),
      m_bVSyncMissing(false)
{
    if (r_display_init(VDC_CHANNEL_0) == VDC_OK)
    {
        m_bVSyncInterrupt = R_RVAPI_InterruptEnableVDC(VDC_CHANNEL_0, VDC_INT_TYPE_VSYNC, 0,
                                                       &CGfxEnvVDC0::VSyncCallback) == VDC_OK;
        if (m_bVSyncInterrupt && r_image_quality_adjustment() == VDC_OK)
        {
            eC_Wait(PORT_SETTING_DELAY_MS);
            R_RVAPI_DispPortSettingVDC(VDC_CHANNEL_0, &VDC_LcdPortSetting);
        }
    }
    // The controller composes the layers and the redrawn areas are copied back,
    // whatever the start-up achieved.
    m_bNeedsManualMerge = false;
    m_bSupportsCopy = true;
    SetMainLayerProperties(MAIN_LAYER_ID, true);
}

CGfxEnvVDC0::~CGfxEnvVDC0() {}

void CGfxEnvVDC0::InitLayer(const LayerConfiguration_t& kLayer)
{
    const unsigned int uiBytesPerPixel = GetBytesPerPixel(kLayer.eColorFormat);
    const size_t uiBufferBytes =
        size_t(kLayer.uiHeight) * kLayer.uiPaddedWidth * uiBytesPerPixel;
    void* const apBuffers[2] = {kLayer.pFrameBuffer0, kLayer.pFrameBuffer1};
    for (unsigned int i = 0; i < kLayer.uiBufferCount && i < 2; ++i)
    {
        if (apBuffers[i])
            eC_Memset(apBuffers[i], 0, uiBufferBytes);
    }

    if (uiBytesPerPixel != 2 && uiBytesPerPixel != 4)
    {
        CGUITrace::LogError(
            "CGfxEnvVDC0::InitLayer: no surface for the colour format of layer-id: " +
            eC_String(kLayer.uiLayerID) + "\n");
        return;
    }
    const bool bTwoBytes = uiBytesPerPixel == 2;
    vdc_graph_surface_t kRecord = {};
    kRecord.layer_id = static_cast<int8_t>(kLayer.uiLayerID & 0xFFu);
    kRecord.v_start = static_cast<uint16_t>(kLayer.iYPos);
    kRecord.v_size = static_cast<uint16_t>(kLayer.uiHeight);
    kRecord.h_start = static_cast<uint16_t>(kLayer.iXPos);
    kRecord.h_size = static_cast<uint16_t>(kLayer.uiWidth);
    kRecord.buffer = kLayer.pFrameBuffer0;
    kRecord.stride = kLayer.uiPaddedWidth * uiBytesPerPixel;
    kRecord.read_format = bTwoBytes ? VDC_GR_FORMAT_RGB565 : VDC_GR_FORMAT_ARGB8888;
    kRecord.clut = s_auiSurfaceClut;
    kRecord.ycbcr_order = 0;
    kRecord.read_swap = bTwoBytes ? VDC_READ_SWAP_16_32BIT : VDC_READ_SWAP_32BIT;
    // The top layer is shown as it is; a layer below it is blended by its alpha.
    kRecord.display_mode = kLayer.uiLayerID == MAIN_LAYER_ID ? VDC_GR_DISPLAY_CURRENT
                                                              : VDC_GR_DISPLAY_BLEND;
    R_RVAPI_GraphCreateSurfaceVDC(VDC_CHANNEL_0, &kRecord);
}

void CGfxEnvVDC0::EndOfRefresh()
{
    if (m_kLayers.GetQuantity() == 0)
        return;
    const LayerConfiguration_t& kLayer = m_kLayers[0];
    void* pDisplayBuffer = kLayer.pDisplayBuffer;
    // Before the graphics wrapper's first report there is no frame to show.
    if (!pDisplayBuffer)
        return;

    const size_t uiLineBytes =
        size_t(kLayer.uiPaddedWidth) * GetBytesPerPixel(kLayer.eColorFormat);
    const size_t uiStride =
        (uiLineBytes + CACHE_LINE_BYTES - 1) / CACHE_LINE_BYTES * CACHE_LINE_BYTES;
    if (ClearDataCache(pDisplayBuffer, kLayer.uiHeight * uiStride) != 0)
        CGUITrace::LogError("error ClearDataCache.\n");

    if (R_RVAPI_GraphChangeSurfaceVDC(VDC_CHANNEL_0, VDC_LAYER_ID_3, pDisplayBuffer) != VDC_OK)
        return;
    WaitForVSync();
}

void CGfxEnvVDC0::WaitForVSync()
{
    // Without its interrupt the controller still switches at its next sync; there
    // is only nothing that could tell this task when.
    if (!m_bVSyncInterrupt)
        return;
    vsync_count.store(1);
    const unsigned int uiStart = eC_GetMS();
    while (vsync_count.load() > 0)
    {
        if (eC_GetMS() - uiStart >= VSYNC_TIMEOUT_MS)
        {
            // A lost sync must not freeze the GUI: the frame goes on, and the next
            // one draws into the buffer that may still be shown (some tearing).
            if (!m_bVSyncMissing)
                CGUITrace::LogError("CGfxEnvVDC0::EndOfRefresh: no vertical sync within " +
                                    eC_String(static_cast<unsigned int>(VSYNC_TIMEOUT_MS)) +
                                    " ms.\n");
            m_bVSyncMissing = true;
            vsync_count.store(0);
            return;
        }
        eC_Wait(VSYNC_POLL_MS);
    }
    m_bVSyncMissing = false;
}

bool CGfxEnvVDC0::RefreshScreen(const CGUIRect& kRect)
{
    if (!m_bSupportsCopy || m_kLayers.GetQuantity() == 0)
        return true;
    const LayerConfiguration_t& kLayer = m_kLayers[0];
    const uint8_t* pubSource = static_cast<const uint8_t*>(kLayer.pDisplayBuffer);
    uint8_t* pubDestination = static_cast<uint8_t*>(kLayer.pDrawingBuffer);
    if (!pubSource || !pubDestination || pubSource == pubDestination)
        return true;

    // Whole pixels covering the rectangle, its right and bottom edges included.
    // 64-bit, so that no coordinate of a stray rectangle can overflow.
    int64_t iX1 = eC_SaturateToInt(std::floor(kRect.GetX1()));
    int64_t iY1 = eC_SaturateToInt(std::floor(kRect.GetY1()));
    const int64_t iX2 = eC_SaturateToInt(std::ceil(kRect.GetX2()));
    const int64_t iY2 = eC_SaturateToInt(std::ceil(kRect.GetY2()));
    int64_t iWidth = iX2 - iX1 + 1;
    int64_t iHeight = iY2 - iY1 + 1;
    if (iX1 < 0)
    {
        iWidth += iX1;
        iX1 = 0;
    }
    if (iY1 < 0)
    {
        iHeight += iY1;
        iY1 = 0;
    }
    // Clipped to the layer's buffer, which is the screen for the main layer.
    const unsigned int uiLineWidth =
        kLayer.uiWidth < kLayer.uiPaddedWidth ? kLayer.uiWidth : kLayer.uiPaddedWidth;
    if (iX1 + iWidth > int64_t(uiLineWidth))
        iWidth = int64_t(uiLineWidth) - iX1;
    if (iY1 + iHeight > int64_t(kLayer.uiHeight))
        iHeight = int64_t(kLayer.uiHeight) - iY1;
    if (iWidth <= 0 || iHeight <= 0)
        return true;

    const size_t uiBytesPerPixel = GetBytesPerPixel(kLayer.eColorFormat);
    const size_t uiStride = size_t(kLayer.uiPaddedWidth) * uiBytesPerPixel;
    const size_t uiRowBytes = size_t(iWidth) * uiBytesPerPixel;
    size_t uiOffset = size_t(iY1) * uiStride + size_t(iX1) * uiBytesPerPixel;
    for (int64_t iRow = 0; iRow < iHeight; ++iRow, uiOffset += uiStride)
        eC_Memcpy(pubDestination + uiOffset, pubSource + uiOffset, uiRowBytes);
    return true;
}

void CGfxEnvVDC0::VSyncCallback(vdc_int_type_t)
{
    int32_t iPending = vsync_count.load();
    while (iPending > 0 && !vsync_count.compare_exchange_weak(iPending, iPending - 1))
    {
    }
}
