/*
 * Implements the logging hooks of RecordingGfxEnv. The layer hand-over is logged and still passed
 * on to CGfxEnv, while end of refresh and copy-back are only logged.
 */
#include "tests/support/RecordingGfxEnv.h"

#include "tests/support/RecordingGfxWrap.h"

RecordingGfxEnv::RecordingGfxEnv(CGUICommonEnums::ImageType_t eFormat, unsigned int uiWidth, unsigned int uiHeight,
                                 unsigned int uiBufferCount, void** ppBuffers)
    : CGfxEnv(1, eFormat, uiWidth, uiHeight, uiBufferCount, ppBuffers, false)
{
}

void RecordingGfxEnv::AddLayer(const LayerConfiguration_t& kLayer)
{
    const unsigned int uiCount = m_kLayers.GetQuantity();
    // The new slot is written only if growing the layer array succeeds; otherwise the layers stay
    // as they were.
    if (m_kLayers.SetQuantity(uiCount + 1, true))
        m_kLayers[uiCount] = kLayer;
}

std::string RecordingGfxEnv::Name(const void* pBuffer) const
{
    const auto kFound = m_kNames.find(pBuffer);
    // An unnamed buffer prints as "?", and a null buffer as "null".
    return kFound != m_kNames.end() ? kFound->second : std::string(pBuffer ? "?" : "null");
}

bool RecordingGfxEnv::UpdateLayerBuffers(const unsigned int& uiLayerID, void* pDrawingBuffer, void* pDisplayBuffer,
                                         const unsigned int& uiWidth, const unsigned int& uiHeight)
{
    m_kLog.push_back("hand-over " + std::to_string(uiLayerID) + " drawing " + Name(pDrawingBuffer) + " display " +
                     Name(pDisplayBuffer) + " " + std::to_string(uiWidth) + "x" + std::to_string(uiHeight));
    return CGfxEnv::UpdateLayerBuffers(uiLayerID, pDrawingBuffer, pDisplayBuffer, uiWidth, uiHeight);
}

void RecordingGfxEnv::EndOfRefresh()
{
    m_kLog.push_back("end of refresh");
}

bool RecordingGfxEnv::RefreshScreen(const CGUIRect& kRect)
{
    m_kLog.push_back("copy back " + RectText(kRect));
    // Reports success without copying anything.
    return true;
}
