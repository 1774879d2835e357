// FillRect, Blit and BlitColor of every destination format on every route (the class's own loops,
// the optimised loops, and the optimised loops refused by the key bit), at every edge of
// the clip rectangle and the bitmap, for target widths across the loops' vector steps,
// each against the plain reference of PixelReference.h. A new destination format is one
// row of kFormats with its reference.
#include "tests/support/PixelReference.h"
#include "tests/support/TestBitmap.h"

#include "comps/eC/code/eDBG_PerfCounter.h"
#include "rudo/rUDO_BitmapA8.h"
#include "rudo/rUDO_BitmapARGB32.h"
#include "rudo/rUDO_BitmapARGB4444.h"
#include "rudo/rUDO_BitmapRGB32.h"
#include "rudo/rUDO_BitmapRGB565.h"
#include "rudo/rUDO_RenderState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using namespace PixelRef;

// The references compute the own-loop result for ROUTE_REFUSED: the key flag turns the draw away
// from the optimised loops.
enum Route_t
{
    ROUTE_OWN,     // render state 29 is not 1
    ROUTE_LOOPS,   // render state 29 is 1
    ROUTE_REFUSED, // render state 29 is 1, but the flags hold the key bit
};

// A source pixel as the bitmap classes read it: 0x00RRGGBB.
uint32_t SourceRGB(uint32_t s, unsigned int uiType)
{
    // A8 grey repeats in all three channels, 0x5A giving 0x5A5A5A; RGB565 and ARGB4444 are widened
    // through split and pack; 32-bit sources keep their low 24 bits, losing alpha.
    switch (uiType)
    {
    case rUDO_BITMAP_A8:
        return s * 0x010101u;
    case rUDO_BITMAP_RGB565:
        return Pack(Split565(s)) & 0xFFFFFFu;
    case rUDO_BITMAP_ARGB4444:
        return Pack(Split4444(s)) & 0xFFFFFFu;
    default:
        return s & 0xFFFFFFu;
    }
}

// Drops alpha and the low bits of each channel to give an RGB565 word.
uint32_t Narrow565(uint32_t c)
{
    ARGB k = Split(c);
    return Pack565(k.r, k.g, k.b);
}

// One row per destination format; a null Fill, Blit or Color makes the matching test skip the
// format.
struct Format_t
{
    const char* pcName;
    unsigned int uiType;
    std::vector<unsigned int> vSources; // the source types Blit draws
    // The new pixel when the colour 0xAARRGGBB is filled over d.
    uint32_t (*Fill)(uint32_t d, uint32_t uiColor, Route_t eRoute);
    // The new pixel when the source pixel s (not keyed out) is blitted over d.
    uint32_t (*Blit)(uint32_t d, uint32_t s, unsigned int uiType, int iAlpha, Route_t eRoute);
    // Whether the colour key hides the source pixel s.
    bool (*Keyed)(uint32_t s, unsigned int uiType, uint32_t uiKey);
    std::vector<unsigned int> vMasks; // the mask types BlitColor paints
    // The new pixel when the colour is painted over d at coverage m, global alpha A, from
    // a mask of the given bytes a pixel. Null where the format has no BlitColor yet.
    uint32_t (*Color)(uint32_t d, int m, uint32_t uiColor, int A, unsigned int uiMaskBytes, Route_t eRoute);
    // When true, CoverageAt reads one byte per mask pixel whatever its type, and BlitColor is
    // expected to take masks of any type.
    bool bMaskBytes; // masks of every type are read byte by byte
};

// The own loops of a colour mask: the whole colour word where the weight reaches 255,
// else Blend(d, k).
template <class Blend>
uint32_t OwnColorMask(uint32_t d, int m, int A, uint32_t uiFull, Blend blend)
{
    // MaskWeight joins coverage m with global alpha A; only a full 255 writes the colour word
    // directly.
    const int k = MaskWeight(m, A);
    return k == 255 ? uiFull : blend(d, k);
}

const Format_t kFormats[] = {
    {"RGB565", rUDO_BITMAP_RGB565,
     {rUDO_BITMAP_RGB32, rUDO_BITMAP_ARGB32, rUDO_BITMAP_A8, rUDO_BITMAP_RGB565, rUDO_BITMAP_ARGB4444},
     [](uint32_t d, uint32_t uiColor, Route_t eRoute) {
         // Opaque fills store the narrowed colour; the loops route blends at a 6-bit weight, the
         // others through RGB565BlendColor.
         const int A = int(uiColor >> 24);
         if (A == 255)
             return Narrow565(uiColor);
         if (eRoute == ROUTE_LOOPS)
             return Loops::Mix565(d, Narrow565(uiColor), Loops::Weight6Even(A));
         return RGB565BlendColor(d, uiColor, A);
     },
     [](uint32_t d, uint32_t s, unsigned int uiType, int iAlpha, Route_t eRoute) {
         // RGB565 sources are used as stored; others go through 0x00RRGGBB and are narrowed.
         const uint32_t s565 = uiType == rUDO_BITMAP_RGB565 ? s : Narrow565(SourceRGB(s, uiType));
         if (iAlpha == 255)
             return s565;
         // Only RGB565 and 32-bit sources have loop formulas, at 6-bit and 9-bit weights; A8 and
         // ARGB4444 sources take the linear mix on every route.
         if (eRoute == ROUTE_LOOPS && uiType == rUDO_BITMAP_RGB565)
             return Loops::Mix565(d, s, Loops::Weight6(iAlpha));
         if (eRoute == ROUTE_LOOPS && (uiType == rUDO_BITMAP_RGB32 || uiType == rUDO_BITMAP_ARGB32))
             return Loops::Mix565Argb32(d, s, Loops::Weight9(iAlpha));
         return RGB565MixLinear(d, s565, iAlpha);
     },
     [](uint32_t s, unsigned int uiType, uint32_t uiKey) {
         // The key is matched in the source's own bits: the low 16 for RGB565, so 0xFFFF1234 keys
         // 0x1234, and the 12 colour bits of ARGB4444, ignoring its alpha nibble.
         switch (uiType)
         {
         case rUDO_BITMAP_A8:
             return s == uiKey;
         case rUDO_BITMAP_RGB565:
             return s == (uiKey & 0xFFFFu);
         case rUDO_BITMAP_ARGB4444:
             return (s & 0xFFFu) == uiKey;
         default:
             return (s & 0xFFFFFFu) == uiKey;
         }
     },
     {rUDO_BITMAP_A8, rUDO_BITMAP_ARGB4444, rUDO_BITMAP_ARGB32},
     [](uint32_t d, int m, uint32_t uiColor, int A, unsigned int uiMaskBytes, Route_t eRoute) {
         // Only one-byte masks have a loop formula: coverage becomes a 6-bit weight, folded with A
         // unless A is 255.
         if (eRoute == ROUTE_LOOPS && uiMaskBytes == 1)
         {
             const int w6 = Loops::Weight6Even(m);
             return Loops::Mix565(d, Narrow565(uiColor), A == 255 ? w6 : Loops::Combined(A, w6));
         }
         return OwnColorMask(d, m, A, Narrow565(uiColor),
                             [&](uint32_t p, int k) { return RGB565BlendColor(p, uiColor, k); });
     },
     false},
    {"A8", rUDO_BITMAP_A8, {rUDO_BITMAP_A8, rUDO_BITMAP_RGB32},
     [](uint32_t d, uint32_t uiColor, Route_t eRoute) {
         // A8 stores the colour's grey; the loops route mixes at a 9-bit weight out of 256.
         const int A = int(uiColor >> 24);
         if (A == 255)
             return uint32_t(GreyOf(uiColor));
         if (eRoute == ROUTE_LOOPS)
             return uint32_t(Loops::Mix(int(d), GreyOf(uiColor), Loops::Weight9(A), 256));
         return uint32_t(A8Blend(int(d), uiColor, A));
     },
     [](uint32_t d, uint32_t s, unsigned int uiType, int iAlpha, Route_t) {
         // Blits into A8 give the same result on every route, so the route argument is unnamed.
         const int iGrey = uiType == rUDO_BITMAP_A8 ? int(s) : GreyOf(s);
         return uint32_t(iAlpha == 255 ? iGrey : Mix8(int(d), iGrey, iAlpha));
     },
     [](uint32_t s, unsigned int uiType, uint32_t uiKey) {
         // an A8 target compares only the key's low byte with an A8 source
         return uiType == rUDO_BITMAP_A8 ? s == (uiKey & 0xFFu) : (s & 0xFFFFFFu) == uiKey;
     },
     {rUDO_BITMAP_A8, rUDO_BITMAP_RGB32, rUDO_BITMAP_ARGB32, rUDO_BITMAP_RGB565, rUDO_BITMAP_ARGB4444},
     [](uint32_t d, int m, uint32_t uiColor, int A, unsigned int, Route_t) {
         return OwnColorMask(d, m, A, uint32_t(GreyOf(uiColor)),
                             [&](uint32_t p, int k) { return uint32_t(A8Blend(int(p), uiColor, k)); });
     },
     true},
    // The fills and blits of the formats below are held to their case tables in
    // rUDO_BitmapFillBlitTest.cpp.
    {"ARGB32", rUDO_BITMAP_ARGB32, {}, nullptr, nullptr, nullptr, {rUDO_BITMAP_ARGB32, rUDO_BITMAP_A8},
     [](uint32_t d, int m, uint32_t uiColor, int A, unsigned int uiMaskBytes, Route_t eRoute) {
         // One-byte masks on the loops route blend all four channels at a 9-bit weight of m, or of
         // m combined with A.
         if (eRoute == ROUTE_LOOPS && uiMaskBytes == 1)
             return Loops::MixArgb32All(d, uiColor, Loops::Weight9(A == 255 ? m : Loops::Combined(A, m)));
         return OwnColorMask(d, m, A, uiColor, [&](uint32_t p, int k) { return BlitMixLinear(p, uiColor, k); });
     },
     false},
    {"ARGB4444", rUDO_BITMAP_ARGB4444, {}, nullptr, nullptr, nullptr, {rUDO_BITMAP_ARGB32, rUDO_BITMAP_A8},
     [](uint32_t d, int m, uint32_t uiColor, int A, unsigned int, Route_t) {
         // the pixel counts as opaque: its alpha nibble is not read, and 15 is written
         const ARGB c = Split(uiColor);
         // Full weight stores the packed colour; partial weight mixes each colour channel at k.
         return OwnColorMask(d, m, A, Pack4444(c), [&](uint32_t p, int k) {
             const ARGB x = Split4444(p);
             return Pack4444({255, Mix8(x.r, c.r, k), Mix8(x.g, c.g, k), Mix8(x.b, c.b, k)});
         });
     },
     false},
    {"RGB32", rUDO_BITMAP_RGB32, {}, nullptr, nullptr, nullptr,
     {rUDO_BITMAP_A8, rUDO_BITMAP_ARGB4444, rUDO_BITMAP_ARGB32},
     [](uint32_t d, int m, uint32_t uiColor, int A, unsigned int uiMaskBytes, Route_t) {
         // the top byte is the pixel's alpha under an ARGB4444 mask, 255 under the others
         const uint32_t uiTop = uiMaskBytes == 2 ? 0u : 0xFF000000u;
         // With uiTop 0 the pixel's own top byte goes into the blend unchanged.
         return OwnColorMask(d, m, A, uiColor,
                             [&](uint32_t p, int k) { return BlitMixLinear(p | uiTop, uiColor, k); });
     },
     false},
};

// Lets googletest print a parameter as its format name.
void PrintTo(const Format_t& kFormat, std::ostream* pkOut)
{
    *pkOut << kFormat.pcName;
}

// The key of each source type and the pixel put at (1, 1) for it to hide.
struct Key_t
{
    unsigned int uiType;
    uint32_t uiPixel, uiKey;
};

// Each pixel differs from its key only outside the bits compared: alpha 0xAB or 0x80 on the 32-bit
// types, nibble 7 on ARGB4444, and 0xFFFF above the RGB565 key.
const Key_t kKeys[] = {
    {rUDO_BITMAP_RGB32, 0xAB123456, 0x123456}, {rUDO_BITMAP_ARGB32, 0x80123456, 0x123456},
    {rUDO_BITMAP_A8, 0x5A, 0x5A},              {rUDO_BITMAP_RGB565, 0x1234, 0xFFFF1234},
    {rUDO_BITMAP_ARGB4444, 0x7ABC, 0xABC},
};

// A type without a row records a failure but returns the first row so the sweep goes on.
const Key_t& KeyOf(unsigned int uiType)
{
    for (const Key_t& k : kKeys)
    {
        if (k.uiType == uiType)
            return k;
    }
    ADD_FAILURE() << "no key for source type " << uiType;
    return kKeys[0];
}

// Inclusive corners, as SetCliprect takes them.
struct Clip_t
{
    int iX1, iY1, iX2, iY2;
};

// Width, height, source origin and signed destination origin, in Blit's argument order.
struct Rect_t
{
    unsigned int uiW, uiH, uiSX, uiSY;
    int iDX, iDY;
};

const unsigned int kHeight = 3;
const unsigned int kMaxWidth = 40; // past four vector steps of the narrowest pixels

// Deterministic values from a pixel index and a seed, so each run paints the same noise.
uint32_t Noise(uint32_t i, uint32_t uiSeed)
{
    return (i + 1) * 0x9E3779B9u ^ uiSeed * 0x85EBCA6Bu ^ (i * i * 0x1F123BB5u);
}

class DrawRoutes : public ::testing::TestWithParam<Format_t>
{
protected:
    void SetUp() override
    {
        // All bitmaps come from this screen of the format under test, and the route is set in its
        // render state.
        m_pkScreen = m_kLibrary.Get()->CreateScreen(GetParam().uiType, 16, 16, 1, nullptr, 0);
        ASSERT_NE(nullptr, m_pkScreen);
    }
    void TearDown() override
    {
        if (m_pkScreen != nullptr)
            m_pkScreen->Release();
    }

    // A bitmap of the type and size holding noise.
    rUDO_Bitmap* Make(unsigned int uiType, unsigned int uiW, unsigned int uiH, uint32_t uiSeed)
    {
        // A failed creation is recorded and returns null, which callers then ASSERT against.
        rUDO_Bitmap* pk = m_pkScreen->CreateBitmap(uiType, uiW, uiH, 0, nullptr);
        EXPECT_NE(nullptr, pk);
        if (pk != nullptr)
            Paint(pk, uiSeed);
        return pk;
    }
    // The noise index is y × width + x, the same order Snapshot uses.
    static void Paint(rUDO_Bitmap* pk, uint32_t uiSeed)
    {
        for (unsigned int y = 0; y < pk->GetHeight(); ++y)
            for (unsigned int x = 0; x < pk->GetWidth(); ++x)
                Set(pk, x, y, Noise(y * pk->GetWidth() + x, uiSeed));
    }
    // Pixels read and written as the low bytes of a word.
    static uint32_t Get(const rUDO_Bitmap* pk, unsigned int x, unsigned int y)
    {
        // Starts at 0 so the bytes beyond the pixel's size read as zero.
        uint32_t v = 0;
        std::memcpy(&v, pk->PixelAt(x, y), rUDO_BytesPerPixel(pk->GetType()));
        return v;
    }
    static void Set(rUDO_Bitmap* pk, unsigned int x, unsigned int y, uint32_t v)
    {
        std::memcpy(pk->PixelAt(x, y), &v, rUDO_BytesPerPixel(pk->GetType()));
    }
    static std::vector<uint32_t> Snapshot(const rUDO_Bitmap* pk)
    {
        std::vector<uint32_t> v;
        for (unsigned int y = 0; y < pk->GetHeight(); ++y)
            for (unsigned int x = 0; x < pk->GetWidth(); ++x)
                v.push_back(Get(pk, x, y));
        return v;
    }
    // Both loop routes set the state to 1; ROUTE_REFUSED differs only in the flags passed to the
    // draw.
    void SetRoute(Route_t eRoute)
    {
        m_pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_OPTIMIZEDBLIT, eRoute == ROUTE_OWN ? 0 : 1);
    }

    // Every target pixel inside the clip rectangle that the rectangle covers, within a
    // source of the given size, becomes op(d, source x, source y).
    template <class Op>
    static std::vector<uint32_t> Expect(std::vector<uint32_t> vPixels, unsigned int uiW, const Clip_t& kClip,
                                        const Rect_t& kRect, unsigned int uiSrcW, unsigned int uiSrcH, Op op)
    {
        // u and v are the pixel's place in the rectangle, kept in 64 bits so negative origins and
        // widths near 2^32 neither wrap nor overflow: the rectangle at -2, -1 puts target pixel 0,
        // 0 at u 2, v 1, reading source 2, 1. Pixels outside the clip, the rectangle or the source
        // stay as they were.
        for (int py = kClip.iY1; py <= kClip.iY2; ++py)
            for (int px = kClip.iX1; px <= kClip.iX2; ++px)
            {
                const int64_t u = int64_t(px) - kRect.iDX, v = int64_t(py) - kRect.iDY;
                if (u < 0 || v < 0 || u >= kRect.uiW || v >= kRect.uiH)
                    continue;
                const int64_t sx = kRect.uiSX + u, sy = kRect.uiSY + v;
                if (sx >= uiSrcW || sy >= uiSrcH)
                    continue;
                uint32_t& d = vPixels[size_t(py) * uiW + size_t(px)];
                d = op(d, unsigned(sx), unsigned(sy));
            }
        return vPixels;
    }

    // The clip rectangles and rectangles of a target of width w: whole, cut on every side,
    // empty, huge, beside the bitmap.
    static std::vector<Clip_t> Clips(int w)
    {
        // For w 1 the inner clip is the single pixel 0, 1, for w 2 it is 1, 1, and from w 3 it
        // runs from 1 to w - 2; the third clip is the one pixel at w / 2 on the last row.
        const int iInnerRight = w > 2 ? w - 2 : w - 1;
        return {{0, 0, w - 1, int(kHeight) - 1}, {w > 1 ? 1 : 0, 1, iInnerRight, 1}, {w / 2, 2, w / 2, 2}};
    }
    static std::vector<Rect_t> Rects(unsigned int w)
    {
        // In order: the whole bitmap; an overhang on every side from -2, -1; source x 1 drawn at
        // 2, 1, running off the right; source 2, 1 drawn from x -1; zero width; a width of
        // 0xFFFFFFF0 that must not wrap; and a rectangle starting at x w, just right of the
        // bitmap.
        return {{w, kHeight, 0, 0, 0, 0},       {w + 2, 4, 0, 0, -2, -1}, {w, kHeight, 1, 0, 2, 1},
                {w + 2, 2, 2, 1, -1, 1},        {0, 2, 0, 0, 1, 1},       {0xFFFFFFF0u, 2, 1, 0, 1, 1},
                {w, kHeight, 0, 0, int(w), 0}};
    }

    // Holds the library the screen comes from; TearDown releases the screen before the fixture and
    // its guard go.
    RudoLibraryGuard m_kLibrary;
    rUDO_Screen* m_pkScreen = nullptr;
};

std::string Describe(unsigned int w, const Clip_t& kClip, const Rect_t& kRect, int iRoute)
{
    return "width " + std::to_string(w) + " clip " + std::to_string(kClip.iX1) + ".." + std::to_string(kClip.iX2) +
           " rect " + std::to_string(kRect.uiSX) + "," + std::to_string(kRect.uiSY) + " to " +
           std::to_string(kRect.iDX) + "," + std::to_string(kRect.iDY) + " " + std::to_string(kRect.uiW) + "x" +
           std::to_string(kRect.uiH) + " route " + std::to_string(iRoute);
}
}

// Before each draw the target is repainted with noise seeded by colour and route, the clip is set
// and the expected pixels are taken from a snapshot; ASSERT stops at the first difference so one
// wrong case is not reported thousands of times.
TEST_P(DrawRoutes, FillRectMatchesEachRouteAtEveryEdgeAndWidth)
{
    const Format_t& kFormat = GetParam();
    if (kFormat.Fill == nullptr)
        GTEST_SKIP() << "no fill";
    // Alphas 255, 0x80, 0, 0x40, 0x81 and 3, so the opaque shortcut, the transparent case and
    // blends at several weights are all drawn.
    const uint32_t auiColors[] = {0xFF3C78B4, 0x80FFFFFF, 0x00FFFFFF, 0x40123456, 0x81000000, 0x03F0A050};
    for (unsigned int w = 1; w <= kMaxWidth; ++w)
    {
        rUDO_Bitmap* pkTarget = Make(kFormat.uiType, w, kHeight, w);
        ASSERT_NE(nullptr, pkTarget);
        for (const Clip_t& kClip : Clips(int(w)))
            for (const Rect_t& kRect : Rects(w))
                for (uint32_t uiColor : auiColors)
                    for (int iRoute = ROUTE_OWN; iRoute <= ROUTE_REFUSED; ++iRoute)
                    {
                        const Route_t eRoute = Route_t(iRoute);
                        SetRoute(eRoute);
                        Paint(pkTarget, uiColor + unsigned(iRoute));
                        pkTarget->SetCliprect(unsigned(kClip.iX1), unsigned(kClip.iY1), unsigned(kClip.iX2),
                                              unsigned(kClip.iY2));
                        // A source size of 0xFFFFFFFF puts no source limit on a fill, so only the
                        // rectangle and clip bound it.
                        const std::vector<uint32_t> vExpected =
                            Expect(Snapshot(pkTarget), w, kClip, kRect, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                   [&](uint32_t d, unsigned, unsigned) { return kFormat.Fill(d, uiColor, eRoute); });
                        // The key flag is passed only on ROUTE_REFUSED.
                        pkTarget->FillRect(kRect.uiW, kRect.uiH, kRect.iDX, kRect.iDY, uiColor,
                                           eRoute == ROUTE_REFUSED ? rUDO_FILL_COLORKEY : 0);
                        ASSERT_EQ(vExpected, Snapshot(pkTarget))
                            << kFormat.pcName << " " << Describe(w, kClip, kRect, iRoute) << " colour " << std::hex
                            << uiColor;
                    }
        pkTarget->Release();
    }
}

// Each source is two columns wider and one row taller than the target, so rectangles starting at
// source x 1 or 2 still find pixels, and it holds the keyed pixel at 1, 1.
TEST_P(DrawRoutes, BlitMatchesEachRouteAtEveryEdgeAndWidth)
{
    const Format_t& kFormat = GetParam();
    if (kFormat.Blit == nullptr)
        GTEST_SKIP() << "no blit";
    const int aiAlphas[] = {255, 128, 0, 77};
    for (unsigned int w = 1; w <= kMaxWidth; ++w)
    {
        rUDO_Bitmap* pkTarget = Make(kFormat.uiType, w, kHeight, w);
        ASSERT_NE(nullptr, pkTarget);
        for (unsigned int uiType : kFormat.vSources)
        {
            const Key_t& kKey = KeyOf(uiType);
            const unsigned int uiSrcW = w + 2, uiSrcH = 4;
            rUDO_Bitmap* pkSource = Make(uiType, uiSrcW, uiSrcH, uiType * 977 + w);
            ASSERT_NE(nullptr, pkSource);
            Set(pkSource, 1, 1, kKey.uiPixel);
            for (const Clip_t& kClip : Clips(int(w)))
                for (const Rect_t& kRect : Rects(w))
                    for (int iAlpha : aiAlphas)
                        for (int iRoute = ROUTE_OWN; iRoute <= ROUTE_REFUSED; ++iRoute)
                        {
                            const Route_t eRoute = Route_t(iRoute);
                            const bool bKey = eRoute == ROUTE_REFUSED;
                            SetRoute(eRoute);
                            Paint(pkTarget, unsigned(iAlpha * 3 + iRoute));
                            pkTarget->SetCliprect(unsigned(kClip.iX1), unsigned(kClip.iY1), unsigned(kClip.iX2),
                                                  unsigned(kClip.iY2));
                            const std::vector<uint32_t> vExpected =
                                Expect(Snapshot(pkTarget), w, kClip, kRect, uiSrcW, uiSrcH,
                                       [&](uint32_t d, unsigned sx, unsigned sy) {
                                           const uint32_t s = Get(pkSource, sx, sy);
                                           // Only under the key flag does a keyed source pixel
                                           // leave d unchanged; otherwise it blends like any
                                           // other.
                                           if (bKey && kFormat.Keyed(s, uiType, kKey.uiKey))
                                               return d;
                                           return kFormat.Blit(d, s, uiType, iAlpha, eRoute);
                                       });
                            // The key is passed on every route, but only ROUTE_REFUSED sets the
                            // flag that uses it.
                            pkTarget->Blit(pkSource, kRect.uiW, kRect.uiH, kRect.uiSX, kRect.uiSY, kRect.iDX,
                                           kRect.iDY, bKey ? rUDO_BLIT_COLORKEY : 0,
                                           static_cast<unsigned char>(iAlpha), kKey.uiKey);
                            ASSERT_EQ(vExpected, Snapshot(pkTarget))
                                << kFormat.pcName << " source " << uiType << " alpha " << iAlpha << " "
                                << Describe(w, kClip, kRect, iRoute);
                        }
            pkSource->Release();
        }
        pkTarget->Release();
    }
}

namespace
{
// A mask pixel of the type with coverage i (ARGB4444: its top nibble) and noise in the
// bits that carry no coverage, which must not count.
uint32_t MaskPixel(unsigned int uiType, uint32_t i, uint32_t uiNoise)
{
    // For i 0xA7 the ARGB4444 pixel is 0xA000 plus noise in the low 12 bits, as only its top
    // nibble carries coverage; 32-bit masks carry it in the top byte.
    switch (uiType)
    {
    case rUDO_BITMAP_A8:
        return i;
    case rUDO_BITMAP_ARGB4444:
        return ((i >> 4) << 12) | (uiNoise & 0xFFFu);
    default:
        return (i << 24) | (uiNoise & 0xFFFFFFu);
    }
}

// The coverage BlitColor reads at (x, y) of the mask.
int CoverageAt(const rUDO_Bitmap* pkMask, unsigned int x, unsigned int y, bool bBytes)
{
    // With bBytes the mask is read one byte per pixel, at the address PixelAt gives for that size.
    const unsigned int uiBytes = bBytes ? 1 : rUDO_BytesPerPixel(pkMask->GetType());
    uint32_t p = 0;
    std::memcpy(&p, pkMask->PixelAt(x, y, uiBytes), uiBytes);
    return MaskCoverage(p, uiBytes);
}

// A bitmap of the format's class without a screen, so without pixel memory.
rUDO_Bitmap* WithoutPixels(unsigned int uiType)
{
    // Built with no screen and a null last argument; the refusal test expects drawing with it to
    // change nothing.
    switch (uiType)
    {
    case rUDO_BITMAP_RGB32:
        return new rUDO_BitmapRGB32(nullptr, 4, 4, 0, nullptr);
    case rUDO_BITMAP_ARGB32:
        return new rUDO_BitmapARGB32(nullptr, 4, 4, 0, nullptr);
    case rUDO_BITMAP_A8:
        return new rUDO_BitmapA8(nullptr, 4, 4, 0, nullptr);
    case rUDO_BITMAP_ARGB4444:
        return new rUDO_BitmapARGB4444(nullptr, 4, 4, 0, nullptr);
    default:
        return new rUDO_BitmapRGB565(nullptr, 4, 4, 0, nullptr);
    }
}

// Opaque, fully transparent and two partial colours.
const uint32_t kMaskColors[] = {0xFF3366CC, 0x00FFFFFF, 0x80102030, 0xC0F08040};
}

// Mask pixel x has coverage x, so one 256-wide draw covers every coverage; A then runs through
// every global alpha for each route, colour and uniform target value.
TEST_P(DrawRoutes, BlitColorMatchesEachRouteOverEveryCoverageAndAlpha)
{
    const Format_t& kFormat = GetParam();
    if (kFormat.Color == nullptr)
        GTEST_SKIP() << "no colour-mask blit";
    const uint32_t auiPixels[] = {0x00000000, 0xFFFFFFFF, 0x7F8410A5, 0x21042104};
    for (unsigned int uiMask : kFormat.vMasks)
    {
        rUDO_Bitmap* pkMask = Make(uiMask, 256, 1, 0);
        rUDO_Bitmap* pkTarget = Make(kFormat.uiType, 256, 1, 0);
        ASSERT_TRUE(pkMask != nullptr && pkTarget != nullptr);
        // The mask's coverages, read once: the sweep below draws it 12288 times.
        int aiCoverage[256];
        for (unsigned int x = 0; x < 256; ++x)
        {
            Set(pkMask, x, 0, MaskPixel(uiMask, x, Noise(x, uiMask)));
            aiCoverage[x] = CoverageAt(pkMask, x, 0, kFormat.bMaskBytes);
        }
        const unsigned int uiMaskBytes = kFormat.bMaskBytes ? 1 : rUDO_BytesPerPixel(uiMask);
        // The row's pixels as bytes, written and compared whole; a pixel is compared on
        // its own only to report the first that differs.
        const unsigned int uiBytes = rUDO_BytesPerPixel(kFormat.uiType), uiRowBytes = 256 * uiBytes;
        std::vector<unsigned char> vRow(uiRowBytes), vExpected(uiRowBytes);
        for (int iRoute = ROUTE_OWN; iRoute <= ROUTE_REFUSED; ++iRoute)
        {
            const Route_t eRoute = Route_t(iRoute);
            SetRoute(eRoute);
            for (uint32_t uiColor : kMaskColors)
                for (uint32_t uiPixel : auiPixels)
                {
                    for (unsigned int x = 0; x < 256; ++x)
                        Set(pkTarget, x, 0, uiPixel);
                    // Read back after Set, so d is the stored value, such as 0xFFFFFFFF cut to the
                    // format's width.
                    const uint32_t d = Get(pkTarget, 0, 0);
                    // The uniform row is saved once and copied back before each alpha, so every
                    // draw starts from the same pixels.
                    std::memcpy(vRow.data(), pkTarget->PixelAt(0, 0), uiRowBytes);
                    for (int A = 0; A < 256; ++A)
                    {
                        std::memcpy(pkTarget->PixelAt(0, 0), vRow.data(), uiRowBytes);
                        pkTarget->BlitColor(pkMask, 256, 1, 0, 0, 0, 0, uiColor,
                                            eRoute == ROUTE_REFUSED ? rUDO_BLIT_COLORKEY : 0,
                                            static_cast<unsigned char>(A));
                        for (unsigned int x = 0; x < 256; ++x)
                        {
                            const uint32_t v = kFormat.Color(d, aiCoverage[x], uiColor, A, uiMaskBytes, eRoute);
                            std::memcpy(&vExpected[x * uiBytes], &v, uiBytes);
                        }
                        // The whole row compared at once; only when it differs does the loop below
                        // find and report the first wrong pixel.
                        if (std::memcmp(vExpected.data(), pkTarget->PixelAt(0, 0), uiRowBytes) == 0)
                            continue;
                        for (unsigned int x = 0; x < 256; ++x)
                        {
                            const int m = aiCoverage[x];
                            ASSERT_EQ(kFormat.Color(d, m, uiColor, A, uiMaskBytes, eRoute), Get(pkTarget, x, 0))
                                << kFormat.pcName << " mask " << uiMask << " route " << iRoute << " colour "
                                << std::hex << uiColor << " over " << d << std::dec << " coverage " << m
                                << " alpha " << A;
                        }
                    }
                }
        }
        pkMask->Release();
        pkTarget->Release();
    }
}

// Like the Blit sweep with the mask as source, at alphas 255, 128 and 0.
TEST_P(DrawRoutes, BlitColorMatchesEachRouteAtEveryEdgeAndWidth)
{
    const Format_t& kFormat = GetParam();
    if (kFormat.Color == nullptr)
        GTEST_SKIP() << "no colour-mask blit";
    const int aiAlphas[] = {255, 128, 0};
    for (unsigned int w = 1; w <= kMaxWidth; ++w)
    {
        rUDO_Bitmap* pkTarget = Make(kFormat.uiType, w, kHeight, w);
        ASSERT_NE(nullptr, pkTarget);
        for (unsigned int uiMask : kFormat.vMasks)
        {
            const unsigned int uiSrcW = w + 2, uiSrcH = 4;
            rUDO_Bitmap* pkMask = Make(uiMask, uiSrcW, uiSrcH, uiMask * 31 + w);
            ASSERT_NE(nullptr, pkMask);
            const unsigned int uiMaskBytes = kFormat.bMaskBytes ? 1 : rUDO_BytesPerPixel(uiMask);
            for (const Clip_t& kClip : Clips(int(w)))
                for (const Rect_t& kRect : Rects(w))
                    for (int A : aiAlphas)
                        for (int iRoute = ROUTE_OWN; iRoute <= ROUTE_REFUSED; ++iRoute)
                        {
                            const Route_t eRoute = Route_t(iRoute);
                            // Changing with width and route, so all four mask colours are drawn.
                            const uint32_t uiColor = kMaskColors[(w + unsigned(iRoute)) % 4];
                            SetRoute(eRoute);
                            Paint(pkTarget, unsigned(A * 3 + iRoute));
                            pkTarget->SetCliprect(unsigned(kClip.iX1), unsigned(kClip.iY1), unsigned(kClip.iX2),
                                                  unsigned(kClip.iY2));
                            const std::vector<uint32_t> vExpected =
                                Expect(Snapshot(pkTarget), w, kClip, kRect, uiSrcW, uiSrcH,
                                       [&](uint32_t d, unsigned sx, unsigned sy) {
                                           return kFormat.Color(d, CoverageAt(pkMask, sx, sy, kFormat.bMaskBytes),
                                                                uiColor, A, uiMaskBytes, eRoute);
                                       });
                            pkTarget->BlitColor(pkMask, kRect.uiW, kRect.uiH, kRect.uiSX, kRect.uiSY, kRect.iDX,
                                                kRect.iDY, uiColor, eRoute == ROUTE_REFUSED ? rUDO_BLIT_COLORKEY : 0,
                                                static_cast<unsigned char>(A));
                            ASSERT_EQ(vExpected, Snapshot(pkTarget))
                                << kFormat.pcName << " mask " << uiMask << " alpha " << A << " "
                                << Describe(w, kClip, kRect, iRoute);
                        }
            pkMask->Release();
        }
        pkTarget->Release();
    }
}

// Without clipping, a negative origin starts at its bitmap's first pixel and the
// rectangle is cut to both bitmaps.
TEST_P(DrawRoutes, BlitColorWithoutClippingStaysInsideBothBitmaps)
{
    const Format_t& kFormat = GetParam();
    if (kFormat.Color == nullptr)
        GTEST_SKIP() << "no colour-mask blit";
    // The rectangle passed, then the source origin, destination origin and size drawn on the 6 × 3
    // target from the 5 × 4 mask. 9 × 9 at 2, 1 keeps the 4 × 2 that fits the target; 9 × 9 from
    // source 4, 1 keeps the 1 × 3 left in the mask; 3 × 2 at -3, 0 starts at the target's and
    // mask's first column rather than 3 columns into the mask. A destination x of 6 or source y of
    // 5 draws nothing.
    struct Case_t
    {
        Rect_t kRect;
        unsigned int uiSX, uiSY, uiDX, uiDY, uiW, uiH; // what is drawn
    } const akCases[] = {
        {{3, 2, 0, 0, -3, 0}, 0, 0, 0, 0, 3, 2},             {{3, 2, 1, 1, 2, -1}, 1, 1, 0, 0, 3, 2},
        {{9, 9, 0, 0, 2, 1}, 0, 0, 2, 1, 4, 2},              {{9, 9, 4, 1, 0, 0}, 4, 1, 0, 0, 1, 3},
        {{2, 2, 0xFFFFFFFEu, 1, 1, 1}, 0, 0, 1, 1, 2, 2},    {{5, 1, 0, 0xFFFFFFFFu, -2, 2}, 0, 0, 0, 0, 5, 1},
        {{4, 4, 1, 0, 6, 0}, 0, 0, 0, 0, 0, 0},               {{4, 4, 0, 5, 0, 0}, 0, 0, 0, 0, 0, 0},
    };
    for (unsigned int uiMask : kFormat.vMasks)
    {
        rUDO_Bitmap* pkMask = Make(uiMask, 5, 4, uiMask);
        rUDO_Bitmap* pkTarget = Make(kFormat.uiType, 6, 3, 7);
        ASSERT_TRUE(pkMask != nullptr && pkTarget != nullptr);
        const unsigned int uiMaskBytes = kFormat.bMaskBytes ? 1 : rUDO_BytesPerPixel(uiMask);
        for (const Case_t& c : akCases)
        {
            Paint(pkTarget, 7);
            std::vector<uint32_t> vExpected = Snapshot(pkTarget);
            for (unsigned int y = 0; y < c.uiH; ++y)
                for (unsigned int x = 0; x < c.uiW; ++x)
                {
                    uint32_t& d = vExpected[(c.uiDY + y) * 6 + c.uiDX + x];
                    d = kFormat.Color(d, CoverageAt(pkMask, c.uiSX + x, c.uiSY + y, kFormat.bMaskBytes),
                                      0xFF80C040, 200, uiMaskBytes, ROUTE_OWN);
                }
            // rUDO_NOCLIP skips the clip rectangle, leaving only the two bitmaps' sizes.
            pkTarget->BlitColor(pkMask, c.kRect.uiW, c.kRect.uiH, c.kRect.uiSX, c.kRect.uiSY, c.kRect.iDX,
                                c.kRect.iDY, 0xFF80C040, rUDO_NOCLIP, 200);
            EXPECT_EQ(vExpected, Snapshot(pkTarget)) << kFormat.pcName << " mask " << uiMask << " "
                                                     << Describe(6, {0, 0, 5, 2}, c.kRect, ROUTE_OWN);
        }
        pkMask->Release();
        pkTarget->Release();
    }
}

// Masks of other types, a null mask and bitmaps without pixels draw nothing and time
// nothing; an accepted mask clipped to nothing draws nothing but is timed once on the
// own loops (formats with a counter: all but A8).
TEST_P(DrawRoutes, BlitColorRefusesWhatItCannotPaintAndTimesEmptyRectangles)
{
    const Format_t& kFormat = GetParam();
    if (kFormat.Color == nullptr)
        GTEST_SKIP() << "no colour-mask blit";
    // The global colour-blit counter is swapped for a local one and put back at the end.
    eDBG_PerfCounter kCounter("colour", 0);
    eDBG_PerfCounter* const pkSaved = g_kPerf_Blit_COLORINT;
    g_kPerf_Blit_COLORINT = &kCounter;
    rUDO_Bitmap* pkTarget = Make(kFormat.uiType, 4, 4, 3);
    ASSERT_NE(nullptr, pkTarget);
    const std::vector<uint32_t> vBefore = Snapshot(pkTarget);

    // The null mask first, then per type: a real mask when the format takes neither that type nor
    // every type byte by byte, and a pixel-less bitmap of each type.
    std::vector<rUDO_Bitmap*> vRefused = {nullptr};
    const unsigned int auiTypes[] = {rUDO_BITMAP_RGB32, rUDO_BITMAP_ARGB32, rUDO_BITMAP_A8, rUDO_BITMAP_RGB565,
                                     rUDO_BITMAP_ARGB4444};
    for (unsigned int uiType : auiTypes)
    {
        bool bAccepted = kFormat.bMaskBytes;
        for (unsigned int uiMask : kFormat.vMasks)
            bAccepted = bAccepted || uiMask == uiType;
        if (!bAccepted)
            vRefused.push_back(Make(uiType, 4, 4, 1));
        vRefused.push_back(WithoutPixels(uiType));
    }
    // Run-length types on the stack, so kept out of the Release loop.
    TestBitmap kRunLength8(rUDO_BITMAP_RGB32RLE8, 4, 4, 1), kRunLength16(rUDO_BITMAP_RGB32RLE16, 4, 4, 1);
    for (rUDO_Bitmap* pkMask : {static_cast<rUDO_Bitmap*>(&kRunLength8), static_cast<rUDO_Bitmap*>(&kRunLength16)})
        vRefused.push_back(pkMask);
    for (rUDO_Bitmap* pkMask : vRefused)
        for (unsigned int uiFlags : {0u, rUDO_NOCLIP})
        {
            pkTarget->BlitColor(pkMask, 4, 4, 0, 0, 0, 0, 0xFFFFFFFF, uiFlags, 255);
            EXPECT_EQ(vBefore, Snapshot(pkTarget)) << "mask type " << (pkMask ? pkMask->GetType() : 0);
        }
    rUDO_Bitmap* pkMask = Make(kFormat.vMasks.front(), 4, 4, 9);
    // A target without pixels draws nothing and must not be timed either.
    rUDO_Bitmap* pkNoPixels = WithoutPixels(kFormat.uiType);
    pkNoPixels->BlitColor(pkMask, 4, 4, 0, 0, 0, 0, 0xFFFFFFFF, 0, 255);
    EXPECT_EQ(0u, kCounter.GetSamples());

    // Clipped to nothing: at the clip rectangle's edge, and of zero size.
    pkTarget->BlitColor(pkMask, 2, 2, 0, 0, 4, 0, 0xFFFFFFFF, 0, 255);
    pkTarget->BlitColor(pkMask, 0, 2, 0, 0, 1, 1, 0xFFFFFFFF, 0, 128);
    EXPECT_EQ(vBefore, Snapshot(pkTarget));
    // A rectangle at x 4 on a 4-wide target, or of zero width, is clipped to nothing but not
    // refused, like the ClipBlitrect rows at x 800 and -30, so each call is timed once except on
    // A8.
    EXPECT_EQ(kFormat.uiType == rUDO_BITMAP_A8 ? 0u : 2u, kCounter.GetSamples());
    // Clipped away entirely: no counter.
    pkTarget->BlitColor(pkMask, 2, 2, 0, 0, 5, 0, 0xFFFFFFFF, 0, 255);
    // At x 5 the rectangle is refused outright, so the count stays.
    EXPECT_EQ(kFormat.uiType == rUDO_BITMAP_A8 ? 0u : 2u, kCounter.GetSamples());

    g_kPerf_Blit_COLORINT = pkSaved;
    pkNoPixels->Release();
    pkMask->Release();
    for (rUDO_Bitmap* pk : vRefused)
        if (pk != nullptr && pk != &kRunLength8 && pk != &kRunLength16)
            pk->Release();
    pkTarget->Release();
}

// One instance per kFormats row, named after pcName.
INSTANTIATE_TEST_SUITE_P(Formats, DrawRoutes, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<Format_t>& kInfo) { return kInfo.param.pcName; });
