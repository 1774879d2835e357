#ifndef RUN_LENGTH_RECORDER_H
#define RUN_LENGTH_RECORDER_H

#include "tests/support/TestBitmap.h"

#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_String.h"
#include "core/GUIComponentManager.h"
#include "core/GUIObserver.h"
#include "rudo/raster/rUDO_RLEBlit.h"

#include <cstddef>
#include <string>
#include <vector>

// The lines the log receives while it lives.
class LogLines : public CGUIObserver
{
public:
    LogLines() { CGUIComponentManager::GetInstance().GetTrace().AddObserver(this); }
    void OnNotification(const eC_String& kLine) override
    {
        unsigned char* pubText = kLine.ToUTF8_Alloc();
        m_vLines.push_back(pubText != nullptr ? reinterpret_cast<const char*>(pubText) : "");
        delete[] pubText;
    }
    using CGUIObserver::OnNotification;
    std::vector<std::string> m_vLines;
};

// What a run-length entry was handed.
struct RunLengthCall
{
    const void* pBlock;
    size_t uiBlockSize;
    unsigned int uiCodeBits, uiMode;
    rUDO_Bitmap* pkDst;
    unsigned int uiW, uiH, uiSX, uiSY;
    int iDX, iDY;
    unsigned char ubAlpha;
    unsigned short usScaleX, usScaleY;
    bool bSourceLocked; // whether the source (g_pkRunLengthSource) was locked during the call
};

inline std::vector<RunLengthCall> g_vRunLengthCalls;
inline const rUDO_Bitmap* g_pkRunLengthSource = nullptr;

inline void RecordRunLength(const void* pBlock, size_t uiBlockSize, unsigned int uiCodeBits, unsigned int uiMode,
                            rUDO_Bitmap* pkDst, unsigned int uiW, unsigned int uiH, unsigned int uiSX,
                            unsigned int uiSY, int iDX, int iDY, unsigned char ubAlpha, unsigned short usScaleX,
                            unsigned short usScaleY)
{
    g_vRunLengthCalls.push_back({pBlock, uiBlockSize, uiCodeBits, uiMode, pkDst, uiW, uiH, uiSX, uiSY, iDX, iDY,
                                 ubAlpha, usScaleX, usScaleY,
                                 g_pkRunLengthSource != nullptr && g_pkRunLengthSource->IsLocked()});
}

// Installs the recorder (or the given blit, null for none) in a run-length entry slot for
// one scope, then puts back what the slot held.
class RunLengthRecorder
{
public:
    explicit RunLengthRecorder(rUDO_RLEBlit_t& rpfnSlot, rUDO_RLEBlit_t pfnBlit = &RecordRunLength)
        : m_rpfnSlot(rpfnSlot), m_pfnBefore(rpfnSlot)
    {
        g_vRunLengthCalls.clear();
        m_rpfnSlot = pfnBlit;
    }
    ~RunLengthRecorder()
    {
        m_rpfnSlot = m_pfnBefore;
        g_pkRunLengthSource = nullptr;
    }
    RunLengthRecorder(const RunLengthRecorder&) = delete;
    RunLengthRecorder& operator=(const RunLengthRecorder&) = delete;

private:
    rUDO_RLEBlit_t& m_rpfnSlot;
    rUDO_RLEBlit_t m_pfnBefore;
};

// A bitmap of a run-length type ID whose Lock yields no block.
class BlocklessBitmap : public TestBitmap
{
public:
    BlocklessBitmap() : TestBitmap(rUDO_BITMAP_RGB32RLE8, 4, 4, 4) {}
    void* Lock() override
    {
        TestBitmap::Lock();
        return nullptr;
    }
};

#endif
