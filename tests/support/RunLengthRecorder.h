#ifndef RUN_LENGTH_RECORDER_H
#define RUN_LENGTH_RECORDER_H

#include "tests/support/LogLines.h"
#include "tests/support/TestBitmap.h"

#include "rudo/raster/rUDO_RLEBlit.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

// The block of a 4 × 4 run-length image with 8-bit code units: a header the bitmaps accept,
// no stream to decode.
struct EmptyRunLengthImage
{
    unsigned char aubBytes[48] = {'r', 'U', 'D', 'O', '_', 'R', 'L', 'E', 8, 0, 1, 0, 0, 0, 0, 0, 4, 0, 0, 0, 4};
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

// Every field of a recorded call as expected.
inline void ExpectRunLengthCall(const RunLengthCall& kExpected, const RunLengthCall& k)
{
    EXPECT_EQ(kExpected.pBlock, k.pBlock);
    EXPECT_EQ(kExpected.uiBlockSize, k.uiBlockSize);
    EXPECT_EQ(kExpected.uiCodeBits, k.uiCodeBits);
    EXPECT_EQ(kExpected.uiMode, k.uiMode);
    EXPECT_EQ(kExpected.pkDst, k.pkDst);
    EXPECT_EQ(kExpected.uiW, k.uiW);
    EXPECT_EQ(kExpected.uiH, k.uiH);
    EXPECT_EQ(kExpected.uiSX, k.uiSX);
    EXPECT_EQ(kExpected.uiSY, k.uiSY);
    EXPECT_EQ(kExpected.iDX, k.iDX);
    EXPECT_EQ(kExpected.iDY, k.iDY);
    EXPECT_EQ(kExpected.ubAlpha, k.ubAlpha);
    EXPECT_EQ(kExpected.usScaleX, k.usScaleX);
    EXPECT_EQ(kExpected.usScaleY, k.usScaleY);
    EXPECT_EQ(kExpected.bSourceLocked, k.bSourceLocked);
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
