#ifndef BLIT_GRID_H
#define BLIT_GRID_H

// The grid the differential tests of the blits walk: bitmaps over memory with guard bytes
// on both sides, counters behind the global pointers, the rectangles and clip rectangles
// of a target, and where a call lands by the clipping rules.
#include "tests/support/TestBitmap.h"

#include "comps/eC/code/eDBG_PerfCounter.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_RenderState.h"
#include "rudo/rUDO_Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace BlitGrid
{
const unsigned int ARGB32 = rUDO_BITMAP_ARGB32;
const unsigned int RGB32 = rUDO_BITMAP_RGB32;
const unsigned int ARGB4444 = rUDO_BITMAP_ARGB4444;
const unsigned int RGB565 = rUDO_BITMAP_RGB565;
const unsigned int A8 = rUDO_BITMAP_A8;

enum Counter_t
{
    COUNTER_NONE,
    COUNTER_CPY,
    COUNTER_INT,
    COUNTER_RGB,
    COUNTER_FILL,
    COUNTER_ALPHAINT,
    COUNTER_ALPHARGB,
    COUNTERS
};

// ---- Where a call lands ----

struct Rect_t
{
    unsigned int uiW, uiH, uiSX, uiSY;
    int iDX, iDY;
};

struct Clip_t
{
    int iX1, iY1, iX2, iY2;
};

// The destination area a call draws, as (x, y, w, h) with the source origin; false when
// the clip refuses it (no counter). A drawn area may be empty.
struct Area_t
{
    int64_t iX, iY, iW, iH, iSX, iSY;
};

inline bool Land(const Rect_t& r, const Clip_t& k, unsigned int uiDstW, unsigned int uiDstH, unsigned int uiSrcW,
          unsigned int uiSrcH, bool bNoClip, Area_t& a)
{
    a = {r.iDX, r.iDY, int64_t(r.uiW), int64_t(r.uiH), int64_t(r.uiSX), int64_t(r.uiSY)};
    if (!bNoClip)
    {
        if (a.iSX >= uiSrcW || a.iSY >= uiSrcH)
            return false;
        a.iW = std::min<int64_t>(a.iW, uiSrcW - a.iSX);
        a.iH = std::min<int64_t>(a.iH, uiSrcH - a.iSY);
        if (a.iX > k.iX2 + 1 || a.iY > k.iY2 + 1 || a.iX + a.iW < k.iX1 || a.iY + a.iH < k.iY1)
            return false;
        const int64_t iLeft = std::max<int64_t>(k.iX1, a.iX), iTop = std::max<int64_t>(k.iY1, a.iY);
        const int64_t iRight = std::min<int64_t>(k.iX2 + 1, a.iX + a.iW),
                      iBottom = std::min<int64_t>(k.iY2 + 1, a.iY + a.iH);
        a.iSX += iLeft - a.iX;
        a.iSY += iTop - a.iY;
        a = {iLeft, iTop, std::max<int64_t>(0, iRight - iLeft), std::max<int64_t>(0, iBottom - iTop), a.iSX, a.iSY};
        return true;
    }
    // Unclipped: a negative origin starts at the first pixel; cut to both bitmaps.
    if (a.iX < 0 || a.iY < 0)
        a.iX = a.iY = 0;
    if (a.iX >= uiDstW || a.iY >= uiDstH || a.iSX >= uiSrcW || a.iSY >= uiSrcH)
    {
        a.iW = a.iH = 0;
        return true;
    }
    a.iW = std::min({a.iW, int64_t(uiDstW) - a.iX, int64_t(uiSrcW) - a.iSX});
    a.iH = std::min({a.iH, int64_t(uiDstH) - a.iY, int64_t(uiSrcH) - a.iSY});
    return true;
}

// ---- Bitmaps over memory with guard bytes on both sides ----

const size_t kGuard = 24;
const unsigned char kGuardByte = 0xA5;

class Plane
{
public:
    Plane(rUDO_Screen* pkScreen, unsigned int uiType, unsigned int uiW, unsigned int uiH)
        : m_vMemory(2 * kGuard + size_t(uiW) * uiH * rUDO_BytesPerPixel(uiType), kGuardByte)
    {
        m_pk = pkScreen->CreateBitmap(uiType, uiW, uiH, 1, m_vMemory.data() + kGuard);
    }
    ~Plane()
    {
        if (m_pk != nullptr)
            m_pk->Release();
    }
    Plane(const Plane&) = delete;
    Plane& operator=(const Plane&) = delete;

    rUDO_Bitmap* Get() const { return m_pk; }
    unsigned int Bytes() const { return rUDO_BytesPerPixel(m_pk->GetType()); }
    uint32_t At(unsigned int x, unsigned int y) const
    {
        uint32_t v = 0;
        std::memcpy(&v, m_pk->PixelAt(x, y), Bytes());
        return v;
    }
    void Set(unsigned int x, unsigned int y, uint32_t v) { std::memcpy(m_pk->PixelAt(x, y), &v, Bytes()); }
    void Noise(uint32_t uiSeed, uint32_t uiOr = 0)
    {
        for (unsigned int y = 0; y < m_pk->GetHeight(); ++y)
            for (unsigned int x = 0; x < m_pk->GetWidth(); ++x)
            {
                const uint32_t i = y * m_pk->GetWidth() + x;
                Set(x, y, ((i + 1) * 0x9E3779B9u ^ uiSeed * 0x85EBCA6Bu ^ (i * i * 0x1F123BB5u)) | uiOr);
            }
    }
    std::vector<uint32_t> Snapshot() const
    {
        std::vector<uint32_t> v;
        for (unsigned int y = 0; y < m_pk->GetHeight(); ++y)
            for (unsigned int x = 0; x < m_pk->GetWidth(); ++x)
                v.push_back(At(x, y));
        return v;
    }
    bool GuardsIntact() const
    {
        const size_t n = m_vMemory.size();
        for (size_t i = 0; i < kGuard; ++i)
            if (m_vMemory[i] != kGuardByte || m_vMemory[n - 1 - i] != kGuardByte)
                return false;
        return true;
    }

private:
    std::vector<unsigned char> m_vMemory;
    rUDO_Bitmap* m_pk = nullptr;
};

// Installs a counter behind each global pointer for one scope.
class Counters
{
public:
    Counters()
        : m_akCounters{{"none", 0}, {"cpy", 0}, {"int", 0}, {"rgb", 0}, {"fill", 0}, {"alphaint", 0}, {"alphargb", 0}}
    {
        g_kPerf_Blit_CPY = &m_akCounters[COUNTER_CPY];
        g_kPerf_Blit_INT = &m_akCounters[COUNTER_INT];
        g_kPerf_Blit_RGB = &m_akCounters[COUNTER_RGB];
        g_kPerf_Blit_FILLRECT = &m_akCounters[COUNTER_FILL];
        g_kPerf_Blit_ALPHAINT = &m_akCounters[COUNTER_ALPHAINT];
        g_kPerf_Blit_ALPHARGB = &m_akCounters[COUNTER_ALPHARGB];
    }
    ~Counters()
    {
        g_kPerf_Blit_CPY = g_kPerf_Blit_INT = g_kPerf_Blit_RGB = g_kPerf_Blit_FILLRECT = nullptr;
        g_kPerf_Blit_ALPHAINT = g_kPerf_Blit_ALPHARGB = nullptr;
    }
    std::vector<unsigned int> Samples() const
    {
        std::vector<unsigned int> v;
        for (const eDBG_PerfCounter& k : m_akCounters)
            v.push_back(k.GetSamples());
        return v;
    }

private:
    eDBG_PerfCounter m_akCounters[COUNTERS];
};

// The key of each source type and a pixel it hides, put at (1, 1).
struct Key_t
{
    unsigned int uiType;
    uint32_t uiPixel, uiKey;
};

const Key_t kKeys[] = {
    {RGB32, 0xAB123456, 0x123456}, {ARGB32, 0x80123456, 0x123456}, {A8, 0x5A, 0x5A},
    {RGB565, 0x1234, 0x1234},      {ARGB4444, 0x7ABC, 0xABC},
};

const unsigned int kHeight = 4;
// The loops step by 4 pixels of 32 bits and 8 of 16 bits: widths on both sides of a step.
const unsigned int kWidths[] = {1, 3, 4, 5, 8, 9, 17};

// Rectangles on a target of width w + 2 from a source of width w + 3: whole, across every
// edge, empty, huge, beside the bitmap.
inline std::vector<Rect_t> Rects(unsigned int w)
{
    return {{w, kHeight, 0, 0, 1, 0},        {w + 4, kHeight + 2, 0, 0, -2, -1}, {w, 3, 2, 1, 3, 2},
            {w + 2, 2, 3, 2, int(w) - 1, -1}, {0, 2, 0, 0, 1, 1},               {0xFFFFFFF0u, 2, 1, 0, 1, 1},
            {w, kHeight, 0, 0, int(w) + 2, 0}};
}

inline std::vector<Clip_t> Clips(unsigned int w)
{
    return {{0, 0, int(w) + 1, int(kHeight) - 1}, {1, 1, int(w), 2}};
}


inline std::string Describe(unsigned int w, const Rect_t& r, const Clip_t& k, unsigned int uiFlags, int A, bool bLoops)
{
    return "width " + std::to_string(w) + " rect " + std::to_string(r.uiSX) + "," + std::to_string(r.uiSY) + " to " +
           std::to_string(r.iDX) + "," + std::to_string(r.iDY) + " " + std::to_string(r.uiW) + "x" +
           std::to_string(r.uiH) + " clip " + std::to_string(k.iX1) + ".." + std::to_string(k.iX2) + " flags " +
           std::to_string(uiFlags) + " alpha " + std::to_string(A) + " loops " + std::to_string(bLoops);
}

// A screen to create the bitmaps on; the parameter is the target's type.
class GridFixture : public ::testing::TestWithParam<unsigned int>
{
protected:
    void SetUp() override
    {
        m_pkScreen = m_kLibrary.Get()->CreateScreen(rUDO_BITMAP_RGB565, 16, 16, 1, nullptr, 0);
        ASSERT_NE(nullptr, m_pkScreen);
    }
    void TearDown() override
    {
        if (m_pkScreen != nullptr)
            m_pkScreen->Release();
    }
    void SetLoops(bool bOn) { m_pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_OPTIMIZEDBLIT, bOn ? 1 : 0); }

    RudoLibraryGuard m_kLibrary;
    rUDO_Screen* m_pkScreen = nullptr;
};

inline std::string TargetName(const ::testing::TestParamInfo<unsigned int>& kInfo)
{
    return kInfo.param == ARGB32 ? "ARGB32" : kInfo.param == ARGB4444 ? "ARGB4444" : "RGB32";
}
}

#endif
