/*
 * Tests of the A8 bitmap, one grey byte per pixel, checked against a plain reference that decides
 * each destination pixel on its own. RefFill and RefBlit compute the expected picture from a
 * snapshot of the target. The A8Target fixture gives each test a fresh 16 × 16 screen and a 7 × 5
 * target, paints a known pattern, sets the clip and the optimised-loops render state, runs the
 * library call and compares the whole target. Alpha and two-colour blits are compared with
 * PixelRef rules, and the debug-text tests load a small font and check clipping glyph by glyph.
 */
#include "tests/support/PixelReference.h"
#include "tests/support/TestBitmap.h"

#include "rudo/rUDO_BitmapA8.h"
#include "rudo/rUDO_DebugFont.h"
#include "rudo/rUDO_RenderState.h"
#include "rudo/rUDO_Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// ---- The plain reference: every destination pixel decided on its own. ----

struct Clip_t
{
    // Inclusive bounds, matching the arguments of SetCliprect.
    int iX1, iY1, iX2, iY2;
};

// Green counts twice: (255, 0, 0) gives 63, (0, 255, 0) gives 127 and (10, 20, 30) gives 80 / 4 =
// 20.
int Grey(int r, int g, int b)
{
    return (r + 2 * g + b) / 4;
}

// d moved toward s by weight/256, rounded toward minus infinity.
int Toward(int d, int s, int iWeight)
{
    // For d = 200, s = 0 and weight 1: floor(-200 / 256) is -1, so the result is 199, as in one
    // FillRectSingleValues case.
    return d + static_cast<int>(std::floor((s - d) * iWeight / 256.0));
}

// Without the loops, each channel is blended first and the result is then greyed. With the loops,
// the pixel is blended once toward the grey, with the weight rounded up to even. For alpha 0x81
// over 0, the loops use weight 130, giving floor(255 × 130 / 256) = 129; the channel path gives
// 128 per channel, so grey 128.
int RefFillPixel(int d, uint32_t uiColor, bool bLoops)
{
    int a = static_cast<int>(uiColor >> 24);
    int r = (uiColor >> 16) & 0xFF, g = (uiColor >> 8) & 0xFF, b = uiColor & 0xFF;
    // An opaque colour ignores the old pixel entirely.
    if (a == 255)
        return Grey(r, g, b);
    if (bLoops)
        return Toward(d, Grey(r, g, b), (a + 1) & ~1);
    return Grey(Toward(d, r, a), Toward(d, g, a), Toward(d, b, a));
}

bool Within(int64_t v, int64_t lo, int64_t hi)
{
    return v >= lo && v <= hi;
}

std::vector<unsigned char> RefFill(std::vector<unsigned char> vPixels, int iWidth, int iHeight, Clip_t kClip,
                                   unsigned int uiW, unsigned int uiH, int iX, int iY, uint32_t uiColor,
                                   bool bLoops)
{
    for (int py = 0; py < iHeight; ++py)
    {
        for (int px = 0; px < iWidth; ++px)
        {
            // The 64-bit bounds keep iX + uiW - 1 from wrapping for uiW = 0xFFFFFFFF. With uiW = 0
            // the upper bound is iX - 1, so the range is empty.
            bool bInside = Within(px, std::max<int64_t>(iX, kClip.iX1), std::min<int64_t>(int64_t(iX) + uiW - 1, kClip.iX2)) &&
                           Within(py, std::max<int64_t>(iY, kClip.iY1), std::min<int64_t>(int64_t(iY) + uiH - 1, kClip.iY2));
            if (bInside)
                vPixels[py * iWidth + px] = static_cast<unsigned char>(RefFillPixel(vPixels[py * iWidth + px], uiColor, bLoops));
        }
    }
    // vPixels is taken by value, so the caller's snapshot stays as it was.
    return vPixels;
}

// Source pixel (sx, sy) as a grey level, and whether the colour key hides it.
struct RefSource
{
    const rUDO_Bitmap* pkBitmap;
    bool Hidden(unsigned int sx, unsigned int sy, bool bColorKey, uint32_t uiKey) const
    {
        if (!bColorKey)
            return false;
        // An A8 source compares only the key's low byte, so key 0x1FF matches source byte 0xFF.
        if (pkBitmap->GetType() == rUDO_BITMAP_A8)
            return Byte(sx, sy) == static_cast<int>(uiKey & 0xFF);
        // Other sources compare the low 24 bits, so a key with any bit above bit 23 set can never
        // match.
        return (Word(sx, sy) & 0xFFFFFF) == uiKey;
    }
    int Value(unsigned int sx, unsigned int sy) const
    {
        if (pkBitmap->GetType() == rUDO_BITMAP_A8)
            return Byte(sx, sy);
        uint32_t p = Word(sx, sy);
        return Grey((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    int Byte(unsigned int sx, unsigned int sy) const
    {
        // GetPitch is used as the byte length of a row.
        return static_cast<const unsigned char*>(pkBitmap->GetPixels())[sy * pkBitmap->GetPitch() + sx];
    }
    uint32_t Word(unsigned int sx, unsigned int sy) const
    {
        uint32_t uiPixel;
        const unsigned char* pubPixels = static_cast<const unsigned char*>(pkBitmap->GetPixels());
        // A byte offset plus memcpy reads the 32-bit pixel without assuming the address is
        // aligned.
        std::memcpy(&uiPixel, pubPixels + sy * pkBitmap->GetPitch() + sx * 4, sizeof uiPixel);
        return uiPixel;
    }
};

std::vector<unsigned char> RefBlit(std::vector<unsigned char> vPixels, int iWidth, int iHeight, Clip_t kClip,
                                   const RefSource& kSource, unsigned int uiW, unsigned int uiH, unsigned int uiSX,
                                   unsigned int uiSY, int iDX, int iDY, bool bColorKey, int iAlpha, uint32_t uiKey)
{
    for (int py = 0; py < iHeight; ++py)
    {
        for (int px = 0; px < iWidth; ++px)
        {
            // The clip is applied first and is the only limit on the destination; the target's own
            // size bounds the loop.
            if (!Within(px, kClip.iX1, kClip.iX2) || !Within(py, kClip.iY1, kClip.iY2))
                continue;
            // Destination pixel to offset inside the blit rectangle; offsets outside 0..w-1 or
            // 0..h-1 are skipped.
            int64_t iU = int64_t(px) - iDX, iV = int64_t(py) - iDY;
            if (iU < 0 || iV < 0 || iU >= uiW || iV >= uiH)
                continue;
            int64_t iSX = uiSX + iU, iSY = uiSY + iV;
            // Source pixels beyond the source bitmap draw nothing, even when they lie inside the
            // requested size.
            if (iSX >= kSource.pkBitmap->GetWidth() || iSY >= kSource.pkBitmap->GetHeight())
                continue;
            unsigned int sx = static_cast<unsigned int>(iSX), sy = static_cast<unsigned int>(iSY);
            if (kSource.Hidden(sx, sy, bColorKey, uiKey))
                continue;
            int s = kSource.Value(sx, sy);
            unsigned char& rubD = vPixels[py * iWidth + px];
            // Alpha 255 copies the source grey exactly; any other alpha moves the old pixel toward
            // it with Toward.
            rubD = static_cast<unsigned char>(iAlpha == 255 ? s : Toward(rubD, s, iAlpha));
        }
    }
    return vPixels;
}

// ---- Fixture: an A8 target of 7 × 5 pixels on a screen. ----

const int W = 7;
const int H = 5;

class A8Target : public ::testing::Test
{
protected:
    // A one-buffer A8 screen of 16 × 16, then a 7 × 5 A8 bitmap created through that screen, which
    // every test draws into.
    void SetUp() override
    {
        m_pkScreen = m_kLibrary.Get()->CreateScreen(rUDO_BITMAP_A8, 16, 16, 1, nullptr, 0);
        ASSERT_NE(nullptr, m_pkScreen);
        m_pkTarget = m_pkScreen->CreateBitmap(rUDO_BITMAP_A8, W, H, 0, nullptr);
        ASSERT_NE(nullptr, m_pkTarget);
    }
    void TearDown() override
    {
        // A failed ASSERT in SetUp can leave either pointer null, so TearDown releases only what
        // exists.
        if (m_pkTarget != nullptr)
            m_pkTarget->Release();
        if (m_pkScreen != nullptr)
            m_pkScreen->Release();
    }

    unsigned char* Pixels() const { return static_cast<unsigned char*>(m_pkTarget->GetPixels()); }
    // Reads W × H bytes in one run, so it relies on the target's rows being packed at pitch W.
    std::vector<unsigned char> Snapshot() const { return std::vector<unsigned char>(Pixels(), Pixels() + W * H); }
    void Paint()
    {
        for (int i = 0; i < W * H; ++i)
            Pixels()[i] = static_cast<unsigned char>(i * 37 + 13);
    }
    // The loops are the screen's rUDO_RS_OPTIMIZEDBLIT render state; the tests switch it on and
    // off to compare both paths with the reference.
    void SetLoops(bool bOn) { m_pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_OPTIMIZEDBLIT, bOn ? 1 : 0); }
    void SetClip(const Clip_t& kClip)
    {
        m_pkTarget->SetCliprect(unsigned(kClip.iX1), unsigned(kClip.iY1), unsigned(kClip.iX2), unsigned(kClip.iY2));
    }

    RudoLibraryGuard m_kLibrary;
    rUDO_Screen* m_pkScreen = nullptr;
    rUDO_Bitmap* m_pkTarget = nullptr;
};

// The whole target, an inner rectangle, and the single pixel (3, 2).
const Clip_t akClips[] = {{0, 0, W - 1, H - 1}, {1, 1, 5, 3}, {3, 2, 3, 2}};

struct Rect_t
{
    unsigned int uiW, uiH;
    int iX, iY;
};

// Rectangles across every edge and corner, outside, touching and empty.
const Rect_t akRects[] = {
    {4, 4, -2, -2}, {4, 3, 5, -1}, {3, 4, -1, 3}, {5, 5, 4, 3}, {20, 2, -3, 1}, {2, 20, 2, -3},
    {W, H, 0, 0},   {2, 2, W, 0},  {2, 2, 0, H},  {2, 2, -2, 0}, {0, 3, 2, 2}, {1, 1, 1, 1},
    {0xFFFFFFFFu, 1, 2, 0},
};
}

TEST_F(A8Target, ColourWordsAreGreyBytes)
{
    // Each row holds r, g, b and the expected grey; for example (0, 0, 255) gives 255 / 4 = 63.
    const unsigned int auiCases[][4] = {{255, 255, 255, 255}, {255, 0, 0, 63}, {0, 255, 0, 127},
                                        {0, 0, 255, 63},     {1, 1, 1, 1},     {10, 20, 30, 20}};
    for (const auto& c : auiCases)
    {
        EXPECT_EQ(c[3], m_pkTarget->ColorFromRGB(c[0], c[1], c[2])) << c[0] << "," << c[1] << "," << c[2];
        // The alpha argument, 7 here, must not change the grey.
        EXPECT_EQ(c[3], m_pkTarget->ColorFromARGB(7, c[0], c[1], c[2]));
    }
    unsigned char ubR = 0, ubG = 0, ubB = 0;
    // ColorToRGB spreads the word's low byte, 0x34, over all three channels.
    EXPECT_TRUE(m_pkTarget->ColorToRGB(0x1234, ubR, ubG, ubB));
    EXPECT_EQ(0x34, ubR);
    EXPECT_EQ(0x34, ubG);
    EXPECT_EQ(0x34, ubB);
    EXPECT_FALSE(m_pkTarget->HasAlpha());
    // Lock hands out the same pixel pointer that GetPixels returns.
    EXPECT_EQ(Pixels(), m_pkTarget->Lock());
    EXPECT_TRUE(m_pkTarget->IsLocked());
    m_pkTarget->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(m_pkTarget->IsLocked());
}

TEST_F(A8Target, ClearWritesTheWholeBitmapWhateverTheClip)
{
    m_pkTarget->SetCliprect(2, 2, 3, 3);
    // Clear ignores the 2..3 clip and stores the low byte of 0x1FF in every pixel.
    m_pkTarget->Clear(0x1FF);
    EXPECT_EQ(std::vector<unsigned char>(W * H, 0xFF), Snapshot());
}

TEST_F(A8Target, FillRectSingleValues)
{
    struct Case
    {
        unsigned char ubBefore;
        uint32_t uiColor;
        bool bLoops;
        unsigned char ubAfter;
    };
    // Worked examples: 0x80FFFFFF over 0 gives floor(255 × 128 / 256) = 127 on both paths, since
    // 128 is already even. 0x80000000 over 255 gives 255 - 128 = 127. Alpha 1 over 200 gives 199
    // on the channel path, but the loops use weight 2, giving 198.
    const Case akCases[] = {
        {0, 0xFF00FF00, false, 127},   {0, 0xFF00FF00, true, 127},
        {90, 0x00FFFFFF, false, 90},   {90, 0x00FFFFFF, true, 90},
        {0, 0x80FFFFFF, false, 127},   {255, 0x80FFFFFF, false, 255},
        {255, 0x80000000, false, 127}, {0, 0x80FFFFFF, true, 127},
        {0, 0x81FFFFFF, false, 128},   {0, 0x81FFFFFF, true, 129}, // the loops' weight is even
        {200, 0x01000000, false, 199}, {200, 0x01000000, true, 198},
    };
    for (const Case& c : akCases)
    {
        SetLoops(c.bLoops);
        Pixels()[0] = c.ubBefore;
        // A 1 × 1 rectangle at the origin with no flags, so only pixel 0 can change.
        m_pkTarget->FillRect(1, 1, 0, 0, c.uiColor, 0);
        EXPECT_EQ(c.ubAfter, Pixels()[0]) << int(c.ubBefore) << " " << std::hex << c.uiColor << " " << c.bLoops;
    }
}

TEST_F(A8Target, FillRectMatchesTheReferenceAtEveryEdge)
{
    const uint32_t auiColors[] = {0xFF00FF00, 0x80FFFFFF, 0x00FFFFFF, 0x40123456, 0xC0F0A050};
    for (const Clip_t& kClip : akClips)
        for (const Rect_t& kRect : akRects)
            for (uint32_t uiColor : auiColors)
                for (int iMode = 0; iMode < 3; ++iMode)
                {
                    // Loops off; loops on; loops on but kept away by flag 0x1.
                    SetLoops(iMode != 0);
                    // In mode 2 the loops are switched on but flag 0x1 passed to FillRect must
                    // keep them out, so the reference uses the channel path.
                    unsigned int uiFlags = iMode == 2 ? 0x1 : 0;
                    SetClip(kClip);
                    Paint();
                    std::vector<unsigned char> vExpected =
                        RefFill(Snapshot(), W, H, kClip, kRect.uiW, kRect.uiH, kRect.iX, kRect.iY, uiColor, iMode == 1);
                    m_pkTarget->FillRect(kRect.uiW, kRect.uiH, kRect.iX, kRect.iY, uiColor, uiFlags);
                    ASSERT_EQ(vExpected, Snapshot()) << "clip " << kClip.iX1 << "," << kClip.iY1 << " rect " << kRect.iX
                                                     << "," << kRect.iY << " " << kRect.uiW << "x" << kRect.uiH
                                                     << " colour " << std::hex << uiColor << " mode " << iMode;
                }
}

TEST_F(A8Target, FillRectWithoutClippingStartsInsideAndStaysInside)
{
    // With rUDO_NOCLIP the clip rectangle is ignored, but the fill still stays within the bitmap.
    m_pkTarget->SetCliprect(3, 3, 3, 3); // not consulted
    struct Case
    {
        Rect_t kRect;
        Clip_t kFilled; // inclusive; x1 > x2 when nothing
    };
    // When either coordinate is negative, the expected fill starts at pixel (0, 0) with the
    // rectangle's full size: {4, 2, -3, 1} covers x 0..3 and y 0..1. A rectangle starting at x = W
    // fills nothing.
    const Case akCases[] = {
        {{4, 2, -3, 1}, {0, 0, 3, 1}},    // a negative position starts at the first pixel
        {{2, 2, 1, -1}, {0, 0, 1, 1}},
        {{10, 1, 5, 0}, {5, 0, W - 1, 0}}, // cut to the bitmap
        {{2, 2, W, 0}, {1, 0, 0, 0}},
    };
    for (const Case& c : akCases)
    {
        Paint();
        std::vector<unsigned char> vExpected =
            RefFill(Snapshot(), W, H, c.kFilled, 0xFFFF, 0xFFFF, 0, 0, 0xFFFFFFFF, false);
        m_pkTarget->FillRect(c.kRect.uiW, c.kRect.uiH, c.kRect.iX, c.kRect.iY, 0xFFFFFFFF, rUDO_NOCLIP);
        EXPECT_EQ(vExpected, Snapshot()) << c.kRect.iX << "," << c.kRect.iY;
    }
}

TEST_F(A8Target, BlitMatchesTheReferenceAtEveryEdge)
{
    rUDO_Bitmap* pkA8 = m_pkScreen->CreateBitmap(rUDO_BITMAP_A8, 5, 4, 0, nullptr);
    ASSERT_NE(nullptr, pkA8);
    rUDO_Bitmap* pkRGB32 = m_pkScreen->CreateBitmap(rUDO_BITMAP_RGB32, 5, 4, 0, nullptr);
    ASSERT_NE(nullptr, pkRGB32);
    uint32_t* puiRGB32 = static_cast<uint32_t*>(pkRGB32->GetPixels());
    // Twenty pixels fill the 5 × 4 sources, whose rows are taken to be packed.
    for (unsigned int i = 0; i < 20; ++i)
    {
        static_cast<unsigned char*>(pkA8->GetPixels())[i] = static_cast<unsigned char>(i * 53 + 7);
        // The top byte is ignored, the key compares the other 24 bits.
        puiRGB32[i] = (i * 0x9E3779B9u) | (i % 3 == 0 ? 0xFF000000u : 0u);
    }
    puiRGB32[1 * 5 + 1] = 0x00FF0000; // red: grey 63
    // Bit 8 is set to show that only the key's low byte is compared against A8 pixels.
    const uint32_t uiA8Key = 0x100u | static_cast<unsigned char>(6 * 53 + 7); // the byte at (1, 1)
    const uint32_t uiRGBKey = 0x00FF0000;

    struct Blit_t
    {
        unsigned int uiW, uiH, uiSX, uiSY;
        int iDX, iDY;
    };
    // Blits past each side, sources starting at or beyond the source's width (5), a zero width,
    // and a width near the unsigned maximum.
    const Blit_t akBlits[] = {
        {5, 4, 0, 0, -2, -1}, {5, 4, 0, 0, 4, 3},  {3, 3, 2, 1, 0, 0},    {5, 4, 0, 0, 1, 0},
        {4, 4, 3, 0, 5, 2},   {2, 2, 5, 0, 0, 0},  {5, 4, 0, 0, W, 0},    {5, 4, 0, 0, -5, 0},
        {10, 10, 1, 1, -1, -1}, {5, 4, 0, 0, 0, H}, {0, 4, 0, 0, 1, 1},  {0xFFFFFFF0u, 2, 1, 0, 1, 1},
    };
    const RefSource akSources[] = {{pkA8}, {pkRGB32}};
    const int aiAlphas[] = {255, 128, 0, 77};
    for (const RefSource& kSource : akSources)
        for (const Clip_t& kClip : akClips)
            for (const Blit_t& kBlit : akBlits)
                for (int iAlpha : aiAlphas)
                    for (int iMode = 0; iMode < 4; ++iMode)
                    {
                        // Bit 0 of the mode switches the loops on, bit 1 the colour key, so all
                        // four combinations are run.
                        bool bLoops = (iMode & 1) != 0;
                        bool bColorKey = (iMode & 2) != 0;
                        uint32_t uiKey = kSource.pkBitmap->GetType() == rUDO_BITMAP_A8 ? uiA8Key : uiRGBKey;
                        SetLoops(bLoops);
                        SetClip(kClip);
                        Paint();
                        std::vector<unsigned char> vExpected =
                            RefBlit(Snapshot(), W, H, kClip, kSource, kBlit.uiW, kBlit.uiH, kBlit.uiSX, kBlit.uiSY,
                                    kBlit.iDX, kBlit.iDY, bColorKey, iAlpha, uiKey);
                        // RefSource holds a const pointer, and Blit takes a non-const one.
                        m_pkTarget->Blit(const_cast<rUDO_Bitmap*>(kSource.pkBitmap), kBlit.uiW, kBlit.uiH,
                                         kBlit.uiSX, kBlit.uiSY, kBlit.iDX, kBlit.iDY,
                                         bColorKey ? rUDO_BLIT_COLORKEY : 0, static_cast<unsigned char>(iAlpha), uiKey);
                        ASSERT_EQ(vExpected, Snapshot())
                            << "source " << kSource.pkBitmap->GetType() << " clip " << kClip.iX1 << "," << kClip.iY1
                            << " blit " << kBlit.uiSX << "," << kBlit.uiSY << " to " << kBlit.iDX << "," << kBlit.iDY
                            << " " << kBlit.uiW << "x" << kBlit.uiH << " alpha " << iAlpha << " mode " << iMode;
                    }
    pkRGB32->Release();
    pkA8->Release();
}

TEST_F(A8Target, BlitSingleValuesAndRefusedSources)
{
    rUDO_Bitmap* pkA8 = m_pkScreen->CreateBitmap(rUDO_BITMAP_A8, 1, 1, 0, nullptr);
    ASSERT_NE(nullptr, pkA8);
    rUDO_Bitmap* pkRGB32 = m_pkScreen->CreateBitmap(rUDO_BITMAP_RGB32, 1, 1, 0, nullptr);
    ASSERT_NE(nullptr, pkRGB32);
    // A reference to the single A8 source byte, rewritten for every case.
    unsigned char& rubSource = *static_cast<unsigned char*>(pkA8->GetPixels());
    struct Case
    {
        bool bRGB;
        uint32_t uiSource;
        unsigned char ubBefore, ubAlpha;
        unsigned int uiFlags;
        uint32_t uiKey;
        unsigned char ubAfter;
    };
    // Worked examples: 255 at alpha 128 over 0 gives 127, and 0 over 255 gives 255 - 128 = 127.
    // 0xAB000000 has zero low 24 bits and so matches key 0, keeping 9. Key 0xFF000000 is never
    // equal to a 24-bit value, so black is written.
    const Case akCases[] = {
        {false, 255, 0, 128, 0, 0, 127},
        {false, 0, 255, 128, 0, 0, 127},
        {false, 0xFF, 9, 255, rUDO_BLIT_COLORKEY, 0x1FF, 9},  // the key's low byte matches
        {false, 0xFE, 9, 255, rUDO_BLIT_COLORKEY, 0x1FF, 0xFE},
        {true, 0x00FF0000, 0, 255, 0, 0, 63},
        {true, 0xFFFFFFFF, 0, 255, 0, 0, 255},                 // the top byte is ignored
        {true, 0xAB000000, 9, 255, rUDO_BLIT_COLORKEY, 0, 9},  // black is keyed out
        {true, 0x00000000, 9, 255, rUDO_BLIT_COLORKEY, 0xFF000000, 0}, // such a key never matches
    };
    for (const Case& c : akCases)
    {
        rubSource = static_cast<unsigned char>(c.uiSource);
        *static_cast<uint32_t*>(pkRGB32->GetPixels()) = c.uiSource;
        Pixels()[0] = c.ubBefore;
        rUDO_Bitmap* pkSource = c.bRGB ? pkRGB32 : pkA8;
        m_pkTarget->Blit(pkSource, 1, 1, 0, 0, 0, 0, c.uiFlags, c.ubAlpha, c.uiKey);
        EXPECT_EQ(c.ubAfter, Pixels()[0]) << std::hex << c.uiSource << " " << c.uiKey;
    }

    // Sources of other formats draw nothing, whatever the flags.
    unsigned char aubImage[48] = {'r', 'U', 'D', 'O', '_', 'R', 'L', 'E', 8, 0, 1};
    aubImage[16] = 4; // 4 × 4 pixels
    aubImage[20] = 4;
    rUDO_Bitmap* apkOthers[] = {
        m_pkScreen->CreateBitmap(rUDO_BITMAP_ARGB32, 4, 4, 0, nullptr),
        m_pkScreen->CreateBitmap(rUDO_BITMAP_RGB565, 4, 4, 0, nullptr),
        m_pkScreen->CreateBitmap(rUDO_BITMAP_ARGB4444, 4, 4, 0, nullptr),
        m_pkScreen->CreateBoundedBitmap(rUDO_BITMAP_RGB32RLE8, 4, 4, 2, aubImage, sizeof aubImage),
    };
    // Each other format is cleared to white and blitted with three flag sets; the target must stay
    // byte for byte as painted.
    for (rUDO_Bitmap* pkOther : apkOthers)
    {
        ASSERT_NE(nullptr, pkOther);
        pkOther->Clear(0xFFFFFFFF);
        Paint();
        std::vector<unsigned char> vBefore = Snapshot();
        for (unsigned int uiFlags : {0u, rUDO_NOCLIP, rUDO_BLIT_COLORKEY})
            m_pkTarget->Blit(pkOther, 4, 4, 0, 0, 0, 0, uiFlags, 255, 0);
        EXPECT_EQ(vBefore, Snapshot()) << pkOther->GetType();
        pkOther->Release();
    }
    // A null source must draw nothing and return without reading it.
    m_pkTarget->Blit(nullptr, 4, 4, 0, 0, 0, 0, rUDO_NOCLIP, 255, 0);
    pkRGB32->Release();
    pkA8->Release();
}

// ---------------------------------------------------------------------------------------
// BlitAlpha, BlitColor and Blit2Color (BlitColor at every edge: rUDO_DrawRoutesTest.cpp)

TEST_F(A8Target, GreyBlitsWorkedExamples)
{
    enum Op_t
    {
        ALPHA,
        COLOR,
        TWOCOLOR
    };
    struct Case
    {
        Op_t eOp;
        unsigned int uiSourceType; // BlitAlpha's source
        uint32_t uiSource;         // its pixel, or the mask byte
        unsigned char ubAlphaByte; // BlitAlpha's alpha byte
        uint32_t uiColor;
        unsigned char ubGlobal, ubBefore, ubAfter;
    };
    // With alpha byte 255 and global 255, an A8 source of 255 over 0 is expected to give 254,
    // while a white RGB32 source gives 255. The two sources therefore take different blends.
    const Case akCases[] = {
        {ALPHA, rUDO_BITMAP_A8, 255, 255, 0, 255, 0, 254},
        {ALPHA, rUDO_BITMAP_A8, 255, 255, 0, 128, 0, 127},
        {ALPHA, rUDO_BITMAP_A8, 255, 0, 0, 255, 0, 0},
        {ALPHA, rUDO_BITMAP_RGB32, 0x00FFFFFF, 255, 0, 255, 0, 255},
        {ALPHA, rUDO_BITMAP_RGB32, 0x00FFFFFF, 128, 0, 255, 0, 127},
        {ALPHA, rUDO_BITMAP_RGB32, 0x00FFFFFF, 1, 0, 254, 0, 0},
        {COLOR, 0, 255, 0, 0xFFFFFFFF, 255, 9, 255},
        {COLOR, 0, 128, 0, 0xFFFFFFFF, 255, 0, 127},
        {COLOR, 0, 0, 0, 0xFFFFFFFF, 255, 9, 9},
        {COLOR, 0, 255, 0, 0xFFFFFFFF, 254, 0, 253},
        {COLOR, 0, 128, 0, 0x00FFFFFF, 255, 0, 127}, // the colour's alpha is ignored
        // colour 1 black, colour 2 white
        {TWOCOLOR, 0, 0x00, 0, 0, 255, 9, 9},
        {TWOCOLOR, 0, 0x06, 0, 0, 255, 9, 255},
        {TWOCOLOR, 0, 0xFE, 0, 0, 255, 9, 255},
        {TWOCOLOR, 0, 0xFC, 0, 0, 255, 9, 0},
        {TWOCOLOR, 0, 0x02, 0, 0, 255, 9, 1},
        {TWOCOLOR, 0, 0x06, 0, 0, 128, 0, 126},
        {TWOCOLOR, 0, 0x06, 0, 0, 0, 9, 9},
        {TWOCOLOR, 0, 0x84, 0, 0, 0, 9, 9},
        {TWOCOLOR, 0, 0x82, 0, 0, 0, 9, 133}, // tag 2 (weight 0x86) is written whatever the alpha
    };
    rUDO_Bitmap* pkA8 = m_pkScreen->CreateBitmap(rUDO_BITMAP_A8, 1, 1, 0, nullptr);
    rUDO_Bitmap* pkRGB32 = m_pkScreen->CreateBitmap(rUDO_BITMAP_RGB32, 1, 1, 0, nullptr);
    // An alpha bitmap of any type is read byte by byte: the ARGB32 pixel's first byte.
    rUDO_Bitmap* pkAlpha = m_pkScreen->CreateBitmap(rUDO_BITMAP_ARGB32, 1, 1, 0, nullptr);
    ASSERT_TRUE(pkA8 != nullptr && pkRGB32 != nullptr && pkAlpha != nullptr);
    for (const Case& c : akCases)
    {
        *static_cast<unsigned char*>(pkA8->GetPixels()) = static_cast<unsigned char>(c.uiSource);
        *static_cast<uint32_t*>(pkRGB32->GetPixels()) = c.uiSource;
        *static_cast<uint32_t*>(pkAlpha->GetPixels()) = 0x5A5A5A00u | c.ubAlphaByte;
        Pixels()[0] = c.ubBefore;
        switch (c.eOp)
        {
        case ALPHA:
            m_pkTarget->BlitAlpha(c.uiSourceType == rUDO_BITMAP_A8 ? pkA8 : pkRGB32, pkAlpha, 1, 1, 0, 0, 0, 0, 0,
                                  c.ubGlobal);
            break;
        case COLOR:
            // The A8 bitmap acts as the mask; a colour with zero alpha is blended as if opaque.
            m_pkTarget->BlitColor(pkA8, 1, 1, 0, 0, 0, 0, c.uiColor, 0, c.ubGlobal);
            break;
        case TWOCOLOR:
            // Colour 1 is opaque black and colour 2 opaque white, for every two-colour case.
            m_pkTarget->Blit2Color(pkA8, 1, 1, 0, 0, 0, 0, 0xFF000000, 0xFFFFFFFF, 0, c.ubGlobal);
            break;
        }
        EXPECT_EQ(int(c.ubAfter), int(Pixels()[0]))
            << "op " << c.eOp << std::hex << " source " << c.uiSource << std::dec << " alpha byte "
            << int(c.ubAlphaByte) << " global " << int(c.ubGlobal);
    }
    pkAlpha->Release();
    pkRGB32->Release();
    pkA8->Release();
}

// Every alpha byte and every two-colour byte (so every tag) under a set of global alphas,
// over several greys, against the plain rules; flags other than rUDO_NOCLIP and the
// optimised loops change nothing.
TEST_F(A8Target, AlphaAndTwoColourBlitsFollowTheGreyRules)
{
    // pkBytes holds 0..255 in one row, so a single blit covers every alpha byte and every
    // two-colour byte.
    rUDO_Bitmap* pkBytes = m_pkScreen->CreateBitmap(rUDO_BITMAP_A8, 256, 1, 0, nullptr);
    rUDO_Bitmap* pkA8 = m_pkScreen->CreateBitmap(rUDO_BITMAP_A8, 256, 1, 0, nullptr);
    rUDO_Bitmap* pkRGB32 = m_pkScreen->CreateBitmap(rUDO_BITMAP_RGB32, 256, 1, 0, nullptr);
    rUDO_Bitmap* pkDst = m_pkScreen->CreateBitmap(rUDO_BITMAP_A8, 256, 1, 0, nullptr);
    ASSERT_TRUE(pkBytes != nullptr && pkA8 != nullptr && pkRGB32 != nullptr && pkDst != nullptr);
    unsigned char* pubBytes = static_cast<unsigned char*>(pkBytes->GetPixels());
    unsigned char* pubDst = static_cast<unsigned char*>(pkDst->GetPixels());
    for (unsigned int x = 0; x < 256; ++x)
    {
        pubBytes[x] = static_cast<unsigned char>(x);
        static_cast<unsigned char*>(pkA8->GetPixels())[x] = static_cast<unsigned char>(x * 97 + 5);
        static_cast<uint32_t*>(pkRGB32->GetPixels())[x] = (x * 0x9E3779B9u) ^ 0xA5000000u;
    }
    // c1 is opaque and c2 has zero alpha, so the reference must cover both colours' alpha bytes.
    const uint32_t c1 = 0xFF3080F0, c2 = 0x00E02010;
    for (bool bLoops : {false, true})
        for (int G : {255, 254, 128, 77, 1, 0})
            for (int d : {0, 130, 255})
            {
                SetLoops(bLoops);
                // With the loops on, the colour-key and bilinear flags are added; results must
                // still equal the same reference.
                const unsigned int uiFlags = bLoops ? rUDO_BLIT_COLORKEY | rUDO_BLIT_BILINEAR : 0;
                const unsigned char ubG = static_cast<unsigned char>(G);
                std::fill(pubDst, pubDst + 256, static_cast<unsigned char>(d));
                pkDst->BlitAlpha(pkA8, pkBytes, 256, 1, 0, 0, 0, 0, uiFlags, ubG);
                for (int x = 0; x < 256; ++x)
                    ASSERT_EQ(PixelRef::A8AlphaFromA8(d, static_cast<unsigned char*>(pkA8->GetPixels())[x], x, G),
                              pubDst[x])
                        << "A8 source, alpha " << x << " global " << G << " over " << d;
                std::fill(pubDst, pubDst + 256, static_cast<unsigned char>(d));
                pkDst->BlitAlpha(pkRGB32, pkBytes, 256, 1, 0, 0, 0, 0, uiFlags, ubG);
                for (int x = 0; x < 256; ++x)
                    ASSERT_EQ(PixelRef::A8AlphaFromRGB32(d, static_cast<uint32_t*>(pkRGB32->GetPixels())[x], x, G),
                              pubDst[x])
                        << "RGB32 source, alpha " << x << " global " << G << " over " << d;
                std::fill(pubDst, pubDst + 256, static_cast<unsigned char>(d));
                pkDst->Blit2Color(pkBytes, 256, 1, 0, 0, 0, 0, c1, c2, uiFlags, ubG);
                for (int x = 0; x < 256; ++x)
                    ASSERT_EQ(PixelRef::A8TwoColor(d, x, c1, c2, G), pubDst[x])
                        << "byte " << x << " global " << G << " over " << d;
            }
    pkDst->Release();
    pkRGB32->Release();
    pkA8->Release();
    pkBytes->Release();
}

// The alpha blit reads its alpha bitmap at the source's positions: without one, without
// its pixels or smaller than the clipped source area it draws nothing, as for a source
// of another format.
TEST_F(A8Target, AlphaBlitRefusesWhatItCannotRead)
{
    rUDO_Bitmap* pkSource = m_pkScreen->CreateBitmap(rUDO_BITMAP_A8, 4, 4, 0, nullptr);
    rUDO_Bitmap* pkAlpha = m_pkScreen->CreateBitmap(rUDO_BITMAP_A8, 4, 4, 0, nullptr);
    rUDO_Bitmap* pkSmall = m_pkScreen->CreateBitmap(rUDO_BITMAP_A8, 4, 3, 0, nullptr);
    rUDO_Bitmap* pkARGB32 = m_pkScreen->CreateBitmap(rUDO_BITMAP_ARGB32, 4, 4, 0, nullptr);
    // A bitmap object without a pixel block, for the case of an alpha bitmap that cannot be read.
    rUDO_BitmapA8 kNoPixels(nullptr, 4, 4, 0, nullptr);
    ASSERT_TRUE(pkSource != nullptr && pkAlpha != nullptr && pkSmall != nullptr && pkARGB32 != nullptr);
    for (rUDO_Bitmap* pk : {pkSource, pkAlpha, pkSmall, pkARGB32})
        pk->Clear(0xFFFFFFFF);
    Paint();
    const std::vector<unsigned char> vBefore = Snapshot();
    for (unsigned int uiFlags : {0u, rUDO_NOCLIP})
    {
        m_pkTarget->BlitAlpha(pkSource, nullptr, 4, 4, 0, 0, 1, 1, uiFlags, 255);
        m_pkTarget->BlitAlpha(pkSource, &kNoPixels, 4, 4, 0, 0, 1, 1, uiFlags, 255);
        // pkSmall has 3 rows, fewer than the 4 the source area needs, so it must be refused.
        m_pkTarget->BlitAlpha(pkSource, pkSmall, 4, 4, 0, 0, 1, 1, uiFlags, 255);
        m_pkTarget->BlitAlpha(pkARGB32, pkAlpha, 4, 4, 0, 0, 1, 1, uiFlags, 255);
        m_pkTarget->BlitAlpha(nullptr, pkAlpha, 4, 4, 0, 0, 1, 1, uiFlags, 255);
    }
    EXPECT_EQ(vBefore, Snapshot());
    // The small alpha bitmap serves a source area it covers.
    m_pkTarget->BlitAlpha(pkSource, pkSmall, 4, 3, 0, 0, 1, 1, 0, 255);
    EXPECT_EQ(254, Pixels()[1 * W + 1]);
    EXPECT_EQ(vBefore[4 * W + 1], Pixels()[4 * W + 1]);
    for (rUDO_Bitmap* pk : {pkSource, pkAlpha, pkSmall, pkARGB32})
        pk->Release();
}

TEST_F(A8Target, BlitWithoutClippingStartsInsideAndStaysInside)
{
    rUDO_Bitmap* pkSource = m_pkScreen->CreateBitmap(rUDO_BITMAP_A8, 3, 3, 0, nullptr);
    ASSERT_NE(nullptr, pkSource);
    for (unsigned int i = 0; i < 9; ++i)
        static_cast<unsigned char*>(pkSource->GetPixels())[i] = static_cast<unsigned char>(100 + i);
    // The clip would allow only pixel (3, 3), yet the expected results use the whole target.
    m_pkTarget->SetCliprect(3, 3, 3, 3); // not consulted
    const RefSource kSource{pkSource};
    const Clip_t kWhole = {0, 0, W - 1, H - 1};

    // A negative destination starts at the target's first pixel.
    Paint();
    // As with FillRect, the negative X moves the expected blit to (0, 0) even though Y is 2, while
    // the source stays at (1, 1).
    std::vector<unsigned char> vExpected = RefBlit(Snapshot(), W, H, kWhole, kSource, 2, 2, 1, 1, 0, 0, false, 255, 0);
    m_pkTarget->Blit(pkSource, 2, 2, 1, 1, -4, 2, rUDO_NOCLIP, 255, 0);
    EXPECT_EQ(vExpected, Snapshot());

    // A source position negative as a signed value starts at the source's first pixel.
    Paint();
    vExpected = RefBlit(Snapshot(), W, H, kWhole, kSource, 2, 2, 0, 0, 1, 1, false, 255, 0);
    // 0xFFFFFFFE is -2 as a signed value, so the expected source start is (0, 0) and the
    // destination stays at (1, 1).
    m_pkTarget->Blit(pkSource, 2, 2, 0xFFFFFFFEu, 1, 1, 1, rUDO_NOCLIP, 255, 0);
    EXPECT_EQ(vExpected, Snapshot());

    // Sizes beyond the source or the target are cut to them.
    Paint();
    // From source (1, 0), the 3 × 3 source leaves 2 × 3 pixels. At (5, 3) the 7 × 5 target keeps
    // columns 5..6 and rows 3..4, so 2 × 2 pixels are written.
    vExpected = RefBlit(Snapshot(), W, H, kWhole, kSource, 100, 100, 1, 0, 5, 3, false, 255, 0);
    m_pkTarget->Blit(pkSource, 100, 100, 1, 0, 5, 3, rUDO_NOCLIP, 255, 0);
    EXPECT_EQ(vExpected, Snapshot());
    pkSource->Release();
}

TEST_F(A8Target, DebugTextDrawsGlyphsWhollyInsideTheClip)
{
    // Without a font nothing is drawn and measuring counts only blanks and tabs.
    unsigned int uiWidth = 0, uiHeight = 0;
    EXPECT_EQ(54u, m_pkTarget->DebugTextMeasure("ab\tc", 10, 0, uiWidth, uiHeight));
    EXPECT_EQ(54u, uiWidth);
    EXPECT_EQ(9u, uiHeight);
    Paint();
    std::vector<unsigned char> vBefore = Snapshot();
    // Without a font, DebugText must leave the target untouched.
    m_pkTarget->DebugText("AB", 0, 0, 0xFFFFFF);
    EXPECT_EQ(vBefore, Snapshot());

    rUDO_Bitmap* pkCanvas = m_pkScreen->CreateBitmap(rUDO_BITMAP_A8, 16, 12, 0, nullptr);
    ASSERT_NE(nullptr, pkCanvas);
    unsigned char* pubCanvas = static_cast<unsigned char*>(pkCanvas->GetPixels());
    DebugFontGlyph_t akGlyphs[DEBUGFONT_GLYPHS] = {};
    // Glyph A is 2 pixels wide with data from offset 0. The 16 bytes form 8 rows of 2, and every
    // byte whose index is a multiple of 3 is a hole.
    akGlyphs['A'] = {2, 0};
    unsigned char aubData[16];
    for (unsigned int i = 0; i < 16; ++i)
        aubData[i] = (i % 3 == 0) ? 0 : 1; // some holes
    ASSERT_TRUE(DebugFont_Load(akGlyphs, aubData, sizeof aubData));

    pkCanvas->Clear(0);
    pkCanvas->SetCliprect(0, 0, 15, 11);
    // "A A": the glyph at 1, a blank of 4 after its width plus 1; red gives grey 63.
    pkCanvas->DebugText("A A", 1, 2, 0xFF0000);
    for (unsigned int y = 0; y < 12; ++y)
    {
        for (unsigned int x = 0; x < 16; ++x)
        {
            unsigned int uiGlyphX = x >= 8 ? x - 8 : x - 1; // second glyph at 1 + 2 + 1 + 4 = 8
            bool bInGlyph = y >= 2 && y < 10 && ((x >= 1 && x < 3) || (x >= 8 && x < 10));
            // Glyph data is row-major at two bytes per row, so pixel (x, y) reads index (y - 2) ×
            // 2 + column.
            unsigned char ubExpected = bInGlyph && aubData[(y - 2) * 2 + uiGlyphX] != 0 ? 63 : 0;
            EXPECT_EQ(ubExpected, pubCanvas[y * 16 + x]) << x << "," << y;
        }
    }
    EXPECT_EQ(10u, pkCanvas->DebugTextMeasure("A A", 1, 2, uiWidth, uiHeight));
    // The newline starts a second line: the width stays that of the widest line, 10, and the
    // height grows to 19.
    EXPECT_EQ(10u, pkCanvas->DebugTextMeasure("A\nA A", 1, 2, uiWidth, uiHeight));
    EXPECT_EQ(19u, uiHeight);

    // A glyph reaching the clip's last column or row is not drawn, but takes its room.
    struct Case
    {
        unsigned int uiX, uiY;
        bool bDrawn;
    };
    // The clip covers x 2..10 and y 1..10. The glyph spans 2 columns and 8 rows, so x = 9 reaches
    // column 10 and y = 3 reaches row 10; both are refused. x = 1 and y = 0 start outside the
    // clip.
    pkCanvas->SetCliprect(2, 1, 10, 10);
    const Case akCases[] = {{8, 2, true}, {9, 2, false}, {2, 2, true}, {1, 2, false}, {4, 2, true}, {4, 3, false},
                            {4, 1, true}, {4, 0, false}};
    for (const Case& c : akCases)
    {
        pkCanvas->Clear(0);
        // The advance of 2 is returned whether or not the glyph is drawn. The low byte 0xC8 of the
        // colour is written, and column uiX + 1 on the glyph's first row is a non-hole byte.
        EXPECT_EQ(2u, pkCanvas->DebugFontChar('A', c.uiX, c.uiY, 0x1C8)) << c.uiX << "," << c.uiY;
        bool bAny = false;
        for (unsigned int i = 0; i < 16 * 12; ++i)
            bAny = bAny || pubCanvas[i] != 0;
        EXPECT_EQ(c.bDrawn, bAny) << c.uiX << "," << c.uiY;
        if (c.bDrawn)
        {
            EXPECT_EQ(0xC8, pubCanvas[c.uiY * 16 + c.uiX + 1]);
        }
    }
    // B has no glyph in the loaded font, so it advances by 0.
    EXPECT_EQ(0u, pkCanvas->DebugFontChar('B', 4, 2, 1));
    pkCanvas->SetEmptyCliprect();
    pkCanvas->Clear(0);
    // Under an empty clip the glyph still reports its advance of 2 but writes nothing; pixel (5,
    // 2) stays 0.
    EXPECT_EQ(2u, pkCanvas->DebugFontChar('A', 4, 2, 1));
    EXPECT_EQ(0, pubCanvas[2 * 16 + 5]);

    // Unloads the font loaded above, then frees the canvas.
    DebugFont_Shutdown();
    pkCanvas->Release();
}
