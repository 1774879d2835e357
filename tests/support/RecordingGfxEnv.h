#ifndef RECORDING_GFX_ENV_H
#define RECORDING_GFX_ENV_H

#include "rudo/rUDO_Screen.h"
#include "wrappers/GfxEnv.h"

#include <map>
#include <string>
#include <vector>

// A display environment over the test's own frame buffers that shows nothing and
// records, in one log shared with RecordingScreen, the end-of-frame calls the
// graphics wrapper makes: "hand-over <layer> drawing <buffer> display <buffer>",
// "end of refresh" and "copy back x1,y1,x2,y2". Buffers are named through
// NameBuffer. Not registered with the component registry.
class RecordingGfxEnv : public CGfxEnv
{
public:
    RecordingGfxEnv(CGUICommonEnums::ImageType_t eFormat, unsigned int uiWidth, unsigned int uiHeight,
                    unsigned int uiBufferCount, void** ppBuffers);

    void NameBuffer(const void* pBuffer, const std::string& kName) { m_kNames[pBuffer] = kName; }
    // Whether the back end copies the redrawn areas back itself (the base does not)
    // and whether the wrapper has to compose the layers (the base wants it to).
    void SetSupportsCopy(bool bSupportsCopy) { m_bSupportsCopy = bSupportsCopy; }
    void SetNeedsManualMerge(bool bNeedsManualMerge) { m_bNeedsManualMerge = bNeedsManualMerge; }
    // Appends a layer other than the main layer.
    void AddLayer(const LayerConfiguration_t& kLayer);

    virtual bool UpdateLayerBuffers(const unsigned int& uiLayerID, void* pDrawingBuffer, void* pDisplayBuffer,
                                    const unsigned int& uiWidth, const unsigned int& uiHeight);
    virtual void EndOfRefresh();
    virtual bool RefreshScreen(const CGUIRect& kRect);
    using CGfxEnv::RefreshScreen;

    std::vector<std::string> m_kLog;

private:
    std::string Name(const void* pBuffer) const;

    std::map<const void*, std::string> m_kNames;
};

// A screen that records "lock", "unlock" and "flip" of its layer in a log.
class RecordingScreen : public rUDO_Screen
{
public:
    RecordingScreen(rUDO* pkLibrary, unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight,
                    std::vector<std::string>& kLog, const std::string& kName)
        : rUDO_Screen(pkLibrary, 1, uiType, uiWidth, uiHeight), m_kLog(kLog), m_kName(kName)
    {
    }

    void* Lock() override
    {
        m_kLog.push_back(m_kName + " lock");
        return rUDO_Screen::Lock();
    }
    void Unlock(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2) override
    {
        m_kLog.push_back(m_kName + " unlock");
        rUDO_Screen::Unlock(uiX1, uiY1, uiX2, uiY2);
    }
    void Flip(unsigned int uiUnused) override
    {
        m_kLog.push_back(m_kName + " flip");
        rUDO_Screen::Flip(uiUnused);
    }

private:
    std::vector<std::string>& m_kLog;
    std::string m_kName;
};

#endif
