// FillRect, Blit, BlitAlpha and Blit2Color of the RGB565 bitmap, on the class's own
// per-pixel loops and on the optimised loops, each against a plain reference of its own
// rules: every destination pixel decided on its own, channel by channel.
#include "tests/support/LogLines.h"
#include "tests/support/PixelReference.h"
#include "tests/support/RunLengthRecorder.h"
#include "tests/support/TestBitmap.h"

#include "core/GUIComponentManager.h"
#include "core/GUIObserver.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_String.h"
#include "rudo/rUDO_BitmapRGB565.h"
#include "rudo/raster/rUDO_RLEBlit.h"
#include "rudo/rUDO_RenderState.h"
#include "rudo/rUDO_Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// ---- RGB565 words and levels ----

uint32_t Word(int r5, int g6, int b5)
{
    // Packs the fields without masking: red in bits 11–15, green in bits 5–10 and blue in bits
    // 0–4, so an argument wider than its field spills into the next one. For example, Word(7, 30,
    // 22) is 0x3800 | 0x3C0 | 0x16 = 0x3BD6, which is the word 0x3C78B4 truncates to (0x3C >> 3,
    // 0x78 >> 2, 0xB4 >> 3).
    return uint32_t(r5 << 11 | g6 << 5 | b5);
}

// A 0x??RRGGBB colour narrowed by truncation.
uint32_t Narrow(uint32_t c)
{
    // The alpha byte is split off and dropped, so only the three colour channels reach the 565
    // word.
    PixelRef::ARGB k = PixelRef::Split(c);
    return PixelRef::Pack565(k.r, k.g, k.b);
}

// ---- The class's own rules ----

// The mix from one colour to another by weight / 256 on 8-bit channels, narrowed; 255
// gives the second colour.
uint32_t Between(uint32_t c1, uint32_t c2, int iWeight)
{
    // Weight 255 counts as the whole way, so the result is exactly the narrowed second colour. At
    // 255/256 of the way it would stop one step short in some channels.
    if (iWeight == 255)
        return Narrow(c2);
    // Each 8-bit channel is mixed on its own, and only the mixed result is narrowed, so the loss
    // to 5 or 6 bits happens once, at the end.
    PixelRef::ARGB k1 = PixelRef::Split(c1), k2 = PixelRef::Split(c2);
    return PixelRef::Pack565(PixelRef::Mix8(k1.r, k2.r, iWeight), PixelRef::Mix8(k1.g, k2.g, iWeight),
                             PixelRef::Mix8(k1.b, k2.b, iWeight));
}

// The pixel read back (greys take the 6-bit level) and moved toward the colour.
uint32_t OwnBlend(uint32_t d, uint32_t c, int iWeight)
{
    // The destination is widened before mixing, so a grey moves from its finer 6-bit level.
    // FillRectSingleValues expects Word(0, 1, 0), read back as 4, 4, 4, to become Word(16, 32, 16)
    // under 0x80FFFFFF.
    return Between(PixelRef::ReadBack565(d), c, iWeight);
}

// ---- The optimised loops' rules ----

using PixelRef::Loops::Weight6;
using PixelRef::Loops::Weight9;
// Field by field in the RGB565 word, weight over 64.
const auto LoopMix565 = PixelRef::Loops::Mix565;
// The pixel widened by shifting alone, each 8-bit channel moved toward the colour's by
// weight / 256, truncated.
const auto LoopMixColor = PixelRef::Loops::Mix565Argb32;

// ---- Source images, read plainly ----

struct RefImage
{
    // The bitmap that is read. It is not owned here: the fixture releases it.
    const rUDO_Bitmap* pk;

    unsigned int Type() const { return pk->GetType(); }
    // Bytes per pixel follow the type: 1 for A8, 2 for RGB565 and ARGB4444, 4 for every other
    // type. The pixel's bytes are copied into a zeroed word, so the bytes above the pixel size
    // stay zero for the comparisons below.
    uint32_t Raw(unsigned int x, unsigned int y) const
    {
        unsigned int uiBytes = Type() == rUDO_BITMAP_A8                                          ? 1
                               : Type() == rUDO_BITMAP_RGB565 || Type() == rUDO_BITMAP_ARGB4444 ? 2
                                                                                                : 4;
        uint32_t v = 0;
        // Rows are stepped by the bitmap's pitch, not by width times pixel size.
        std::memcpy(&v, static_cast<const unsigned char*>(pk->GetPixels()) + y * pk->GetPitch() + x * uiBytes, uiBytes);
        return v;
    }
    // A two-colour mask is read byte by byte whatever its format.
    int Byte(unsigned int x, unsigned int y) const
    {
        // x is used as a byte offset in the row whatever the pixel size, so a 5-pixel RGB565 mask
        // yields the first 5 bytes of each row.
        return static_cast<const unsigned char*>(pk->GetPixels())[y * pk->GetPitch() + x];
    }
    uint32_t RGB(unsigned int x, unsigned int y) const
    {
        // Widens to 0xRRGGBB with alpha dropped. A8 becomes a grey with its byte in each channel,
        // so 0x80 gives 0x808080.
        uint32_t p = Raw(x, y);
        switch (Type())
        {
        case rUDO_BITMAP_A8:
            return p << 16 | p << 8 | p;
        case rUDO_BITMAP_RGB565:
            return PixelRef::Pack(PixelRef::Split565(p)) & 0xFFFFFF;
        case rUDO_BITMAP_ARGB4444:
            return PixelRef::Pack(PixelRef::Split4444(p)) & 0xFFFFFF;
        default:
            return p & 0xFFFFFF;
        }
    }
    uint32_t As565(unsigned int x, unsigned int y) const
    {
        // An RGB565 source keeps its exact word. Every other type goes through the 8-bit form and
        // is truncated, as Blit does for such sources.
        return Type() == rUDO_BITMAP_RGB565 ? Raw(x, y) : Narrow(RGB(x, y));
    }
    bool Keyed(unsigned int x, unsigned int y, uint32_t uiKey) const
    {
        // The bits compared depend on the type. A8 compares the whole key, so 0x180 never matches.
        // RGB565 compares the key's low 16 bits. ARGB4444 compares the pixel's low 12 bits with
        // the whole key. The 32-bit types compare the pixel's low 24 bits with the whole key, so a
        // key with a top byte never matches.
        uint32_t p = Raw(x, y);
        switch (Type())
        {
        case rUDO_BITMAP_A8:
            return p == uiKey;
        case rUDO_BITMAP_RGB565:
            return p == (uiKey & 0xFFFF);
        case rUDO_BITMAP_ARGB4444:
            return (p & 0xFFF) == uiKey;
        default:
            return (p & 0xFFFFFF) == uiKey;
        }
    }
    int Alpha(unsigned int x, unsigned int y) const
    {
        // ARGB32 gives its top byte. ARGB4444 gives its top nibble times 17, spreading 0–15 over
        // 0–255 (8 gives 136, 15 gives 255). Any other type gives the raw value, which for A8 is
        // the byte itself.
        uint32_t p = Raw(x, y);
        if (Type() == rUDO_BITMAP_ARGB32)
            return int(p >> 24);
        if (Type() == rUDO_BITMAP_ARGB4444)
            return int(p >> 12) * 17;
        return int(p);
    }
};

// ---- Where a drawing lands ----

struct Clip_t
{
    // Inclusive corners, as passed to SetCliprect. A rectangle with iX1 > iX2 covers nothing in
    // RefDraw.
    int iX1, iY1, iX2, iY2;
};

struct Rect_t
{
    // The width and height of the drawn area, the source corner it starts from, and the signed
    // target position of that corner. The width is unsigned, so a value near 2^32 stands for a
    // huge area.
    unsigned int uiW, uiH, uiSX, uiSY;
    int iDX, iDY;
};

// The target is 7 × 5, and snapshots index pixel (x, y) as y * W + x.
const int W = 7;
const int H = 5;

// Every target pixel inside the clip rectangle that the rectangle covers, within a
// source of the given size, becomes op(d, source x, source y).
template <class Op>
std::vector<uint16_t> RefDraw(std::vector<uint16_t> vPixels, const Clip_t& kClip, const Rect_t& kRect,
                              unsigned int uiSrcW, unsigned int uiSrcH, Op op)
{
    // Walks the clip rectangle and maps each pixel back into the area, with u, v as its offset
    // from the area's corner. For example, rect {5, 4, 0, 0, -2, -1} under the full clip gives u =
    // px + 2 and v = py + 1, so only columns 0–2 and rows 0–2 are drawn.
    for (int py = kClip.iY1; py <= kClip.iY2; ++py)
        for (int px = kClip.iX1; px <= kClip.iX2; ++px)
        {
            // 64-bit arithmetic keeps the offsets, and their comparison with the unsigned size,
            // from wrapping, so a width of 0xFFFFFFF0 acts as a huge positive size.
            int64_t u = int64_t(px) - kRect.iDX, v = int64_t(py) - kRect.iDY;
            if (u < 0 || v < 0 || u >= kRect.uiW || v >= kRect.uiH)
                continue;
            // Inside the area a pixel can still fall past the source; such pixels are left as they
            // were. With {0xFFFFFFF0, 2, 1, 0, 1, 1} and a 5-wide source, sx = 1 + u < 5 keeps
            // only target columns 1–4.
            int64_t sx = kRect.uiSX + u, sy = kRect.uiSY + v;
            if (sx >= uiSrcW || sy >= uiSrcH)
                continue;
            // vPixels is a copy, so the caller's snapshot is untouched. op sees the current word,
            // and its result is cut to 16 bits.
            uint16_t& rusD = vPixels[py * W + px];
            rusD = static_cast<uint16_t>(op(rusD, unsigned(sx), unsigned(sy)));
        }
    return vPixels;
}

// The whole target, an inner box that cuts every edge, and the single pixel (3, 2).
const Clip_t akClips[] = {{0, 0, W - 1, H - 1}, {1, 1, 5, 3}, {3, 2, 3, 2}};

// Across every edge and corner, outside, touching, empty and huge.
const Rect_t akRects[] = {
    {5, 4, 0, 0, -2, -1},  {5, 4, 0, 0, 4, 3},  {3, 3, 2, 1, 0, 0},       {5, 4, 0, 0, 1, 0},
    {4, 4, 3, 0, 5, 2},    {2, 2, 5, 0, 0, 0},  {5, 4, 0, 0, W, 0},       {5, 4, 0, 0, -5, 0},
    {10, 10, 1, 1, -1, -1}, {5, 4, 0, 0, 0, H}, {0, 4, 0, 0, 1, 1},       {0xFFFFFFF0u, 2, 1, 0, 1, 1},
    {3, 4, 0, 0, 2, -3},   {4, 2, 1, 2, 3, 4},
};

// Full strength, half, none, an odd weight, and one short of full, where routes that round
// differently part.
const int aiAlphas[] = {255, 128, 0, 77, 254};

// ---- Fixture: an RGB565 target of 7 × 5 pixels on a screen, sources of 5 × 4. ----

class RGB565Target : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The target comes from a 16 × 16 RGB565 screen, whose render state carries the switch
        // that SetLoops sets.
        m_pkScreen = m_kLibrary.Get()->CreateScreen(rUDO_BITMAP_RGB565, 16, 16, 1, nullptr, 0);
        // A failed ASSERT in SetUp skips the test body. TearDown still runs, which is why it
        // checks for null.
        ASSERT_NE(nullptr, m_pkScreen);
        m_pkTarget = m_pkScreen->CreateBitmap(rUDO_BITMAP_RGB565, W, H, 0, nullptr);
        ASSERT_NE(nullptr, m_pkTarget);
    }
    void TearDown() override
    {
        // Sources made by Make and images pushed by hand are released first, then the target, then
        // the screen they were all created from.
        for (rUDO_Bitmap* pk : m_vOwned)
            pk->Release();
        if (m_pkTarget != nullptr)
            m_pkTarget->Release();
        if (m_pkScreen != nullptr)
            m_pkScreen->Release();
    }

    // A bitmap of the type filled with the words, one per pixel.
    rUDO_Bitmap* Make(unsigned int uiType, unsigned int uiW, unsigned int uiH, const std::vector<uint32_t>& vWords)
    {
        rUDO_Bitmap* pk = m_pkScreen->CreateBitmap(uiType, uiW, uiH, 0, nullptr);
        // EXPECT rather than ASSERT, because gtest's ASSERT can only return from void functions.
        // Callers check the null result themselves.
        EXPECT_NE(nullptr, pk);
        if (pk == nullptr)
            return nullptr;
        // Bytes per pixel are taken as pitch divided by width. The first uiBytes bytes of each
        // word are copied into the pixel, and pixels past the end of vWords stay as created.
        unsigned int uiBytes = pk->GetPitch() / uiW;
        for (unsigned int i = 0; i < uiW * uiH && i < vWords.size(); ++i)
            std::memcpy(static_cast<unsigned char*>(pk->GetPixels()) + (i / uiW) * pk->GetPitch() + (i % uiW) * uiBytes,
                        &vWords[i], uiBytes);
        // Kept so that TearDown releases it; callers never release what Make returns.
        m_vOwned.push_back(pk);
        return pk;
    }

    // The target's own pixel memory. Writing through it changes what later draws blend with.
    uint16_t* Pixels() const { return static_cast<uint16_t*>(m_pkTarget->GetPixels()); }
    // Copies the first W * H words, in the layout RefDraw indexes by y * W + x.
    std::vector<uint16_t> Snapshot() const { return std::vector<uint16_t>(Pixels(), Pixels() + W * H); }
    // Mixed colours, with every fourth pixel a grey that reads back finer.
    void Paint()
    {
        // Every fourth pixel is a grey, with green twice red; for example, i = 4 gives r = 28 and
        // Word(28, 56, 28). The rest are i * 0x9E37 + 0x1234 cut to 16 bits, for example 0xB06B
        // for i = 1.
        for (int i = 0; i < W * H; ++i)
        {
            int r = (i * 7) & 31;
            Pixels()[i] = static_cast<uint16_t>(i % 4 == 0 ? Word(r, 2 * r + (i & 1), r) : (i * 0x9E37u + 0x1234u));
        }
    }
    void SetLoops(bool bOn)
    {
        // The switch lives on the screen, not the bitmap. The tests change it between calls on the
        // same target and expect the next call's route to follow.
        m_pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_OPTIMIZEDBLIT, bOn ? 1 : 0);
    }
    void SetClip(const Clip_t& kClip)
    {
        // No clip used here is negative, so the casts keep the values.
        m_pkTarget->SetCliprect(unsigned(kClip.iX1), unsigned(kClip.iY1), unsigned(kClip.iX2), unsigned(kClip.iY2));
    }
    void Fill(uint16_t usWord) { std::fill(Pixels(), Pixels() + W * H, usWord); }

    // Declared first, so it is destroyed last, after TearDown has released the screen.
    RudoLibraryGuard m_kLibrary;
    rUDO_Screen* m_pkScreen = nullptr;
    rUDO_Bitmap* m_pkTarget = nullptr;
    std::vector<rUDO_Bitmap*> m_vOwned;
};

std::vector<uint32_t> Noise(uint32_t uiSeed, unsigned int uiCount)
{
    // The words are deterministic from seed and index, so every run sees the same images. Make
    // keeps only as many bytes of each word as the pixel holds.
    std::vector<uint32_t> v(uiCount);
    for (unsigned int i = 0; i < uiCount; ++i)
        v[i] = (i + 1) * 0x9E3779B9u ^ uiSeed * 0x85EBCA6Bu ^ (i * i * 0x1F123BB5u);
    return v;
}

std::string Describe(const Clip_t& kClip, const Rect_t& kRect, int iAlpha, int iMode)
{
    // The failure text: the clip's corner, the area, the global alpha and the route mode.
    return "clip " + std::to_string(kClip.iX1) + "," + std::to_string(kClip.iY1) + " rect " +
           std::to_string(kRect.uiSX) + "," + std::to_string(kRect.uiSY) + " to " + std::to_string(kRect.iDX) + "," +
           std::to_string(kRect.iDY) + " " + std::to_string(kRect.uiW) + "x" + std::to_string(kRect.uiH) +
           " alpha " + std::to_string(iAlpha) + " mode " + std::to_string(iMode);
}
}

// ---------------------------------------------------------------------------------------
// FillRect

TEST_F(RGB565Target, FillRectSingleValues)
{
    // One 2 × 2 fill at (1, 1), given by the word before, the ARGB colour, the route, the flags
    // and the word expected at (1, 1).
    struct Case
    {
        uint32_t uiBefore, uiColor;
        bool bLoops;
        unsigned int uiFlags;
        uint32_t uiAfter;
    };
    // 0xFF3C78B4 is opaque and stores its truncation 0x3BD6 on both routes, while alpha 0 leaves
    // 0x1234. 0x80000000 over 0xFFFF and 0x80FFFFFF over 0 both end at Word(15, 31, 15).
    const Case akCases[] = {
        {0x1234, 0xFF3C78B4, false, 0, Word(7, 30, 22)},
        {0x1234, 0xFF3C78B4, true, 0, Word(7, 30, 22)},
        {0x1234, 0x00FF0000, false, 0, 0x1234},
        {Word(0, 1, 0), 0x80FFFFFF, false, 0, Word(16, 32, 16)}, // read back as the grey 4, 4, 4
        {Word(1, 3, 1), 0x40000000, false, 0, Word(1, 2, 1)},
        {0xFFFF, 0x80000000, false, 0, Word(15, 31, 15)},
        {0x0000, 0x80FFFFFF, false, 0, Word(15, 31, 15)},
        // The routes part in the low bits: 129 moves 128/256 on the own loop, 32/64 on the optimised one.
        {0x0000, 0x81FFFFFF, false, 0, Word(16, 32, 16)},
        {0x0000, 0x81FFFFFF, true, 0, Word(15, 31, 15)},
        {0x0000, 0x81FFFFFF, true, 0x1, Word(16, 32, 16)},
    };
    for (const Case& c : akCases)
    {
        SetLoops(c.bLoops);
        Fill(static_cast<uint16_t>(c.uiBefore));
        // FillRect takes width, height, x, y, colour and flags, so this fills 2 × 2 at (1, 1).
        m_pkTarget->FillRect(2, 2, 1, 1, c.uiColor, c.uiFlags);
        EXPECT_EQ(c.uiAfter, Pixels()[1 * W + 1]) << std::hex << c.uiBefore << " " << c.uiColor << " " << c.bLoops;
        // Pixel (0, 0) lies outside the area and must keep its fill.
        EXPECT_EQ(c.uiBefore, Pixels()[0]);
    }
}

TEST_F(RGB565Target, FillRectMatchesEachRouteAtEveryEdge)
{
    // Opaque, half, transparent, quarter, three-quarter, 129 and 3. The last two are where the
    // loop weight rounds away from the alpha.
    const uint32_t auiColors[] = {0xFF3C78B4, 0x80FFFFFF, 0x00FFFFFF, 0x40123456, 0xC0F0A050, 0x81000000, 0x03FFFFFF};
    for (const Clip_t& kClip : akClips)
        for (const Rect_t& kRect : akRects)
            for (uint32_t uiColor : auiColors)
                for (int iMode = 0; iMode < 3; ++iMode)
                {
                    // Own loop; optimised loops; optimised loops kept away by flag 0x1.
                    const bool bLoops = iMode == 1;
                    // Mode 2 turns the loops on but passes flag 0x1, so its expectation is the
                    // own-loop rule; bLoops is true for mode 1 alone.
                    SetLoops(iMode != 0);
                    SetClip(kClip);
                    // Repainted before each call, so every combination starts from the same
                    // pixels.
                    Paint();
                    const int A = int(uiColor >> 24);
                    // FillRect has no source, so the largest source size is passed, and only the
                    // clip and the area bound the drawing.
                    std::vector<uint16_t> vExpected =
                        RefDraw(Snapshot(), kClip, kRect, 0xFFFFFFFF, 0xFFFFFFFF, [&](uint32_t d, unsigned, unsigned) {
                            // Opaque colours store their truncation on every route.
                            if (A == 255)
                                return Narrow(uiColor);
                            if (bLoops)
                                return LoopMix565(d, Narrow(uiColor), ((A >> 2) + 1) & ~1);
                            // The own route blends from the read-back pixel by the full 8-bit
                            // alpha.
                            return OwnBlend(d, uiColor, A);
                        });
                    m_pkTarget->FillRect(kRect.uiW, kRect.uiH, kRect.iDX, kRect.iDY, uiColor, iMode == 2 ? 0x1 : 0);
                    // ASSERT ends the test at the first failing combination and prints its
                    // description.
                    ASSERT_EQ(vExpected, Snapshot()) << Describe(kClip, kRect, A, iMode) << " colour " << std::hex
                                                     << uiColor;
                }
}

TEST_F(RGB565Target, FillRectWithoutClippingStaysInsideTheBitmap)
{
    // A one-pixel clip that would keep nearly everything out if it were used.
    m_pkTarget->SetCliprect(3, 3, 3, 3); // not consulted
    struct Case
    {
        Rect_t kRect;
        Clip_t kFilled; // what is filled
    };
    const Case akCases[] = {
        {{2, 3, 0, 0, 1, 1}, {1, 1, 2, 3}},         // inside: used unchanged
        {{4, 2, 0, 0, -3, 1}, {0, 0, 3, 1}},        // a negative position starts at the first pixel
        {{10, 1, 0, 0, 5, 0}, {5, 0, W - 1, 0}},    // cut to the bitmap
        {{2, 2, 0, 0, W, 0}, {1, 0, 0, 0}},         // beyond it: nothing
    };
    for (bool bLoops : {false, true})
        for (const Case& c : akCases)
        {
            SetLoops(bLoops);
            Paint();
            // kFilled serves as RefDraw's clip, and the area covers it all, so exactly kFilled
            // becomes 0xF81F, the truncation of 0xFF00FF (31, 0, 31). The last case has x1 > x2,
            // so nothing is expected there.
            std::vector<uint16_t> vExpected = RefDraw(Snapshot(), c.kFilled, {0xFFFF, 0xFFFF, 0, 0, 0, 0}, 0xFFFFFFFF,
                                                      0xFFFFFFFF, [](uint32_t, unsigned, unsigned) { return 0xF81Fu; });
            // rUDO_NOCLIP makes the bitmap's own bounds the only limit.
            m_pkTarget->FillRect(c.kRect.uiW, c.kRect.uiH, c.kRect.iDX, c.kRect.iDY, 0xFFFF00FF, rUDO_NOCLIP);
            EXPECT_EQ(vExpected, Snapshot()) << c.kRect.iDX << "," << c.kRect.iDY << " loops " << bLoops;
        }
}

// ---------------------------------------------------------------------------------------
// Blit

TEST_F(RGB565Target, BlitSingleValues)
{
    struct Case
    {
        unsigned int uiType;
        uint32_t uiSource;
        bool bLoops;
        unsigned int uiFlags;
        unsigned char ubAlpha;
        uint32_t uiKey;
        uint32_t uiAfter; // over 0x1234
    };
    const Case akCases[] = {
        // Blit ignores the source alpha on both routes.
        {rUDO_BITMAP_ARGB32, 0x80FF0000, false, 0, 255, 0, Word(31, 0, 0)},
        {rUDO_BITMAP_ARGB32, 0x80FF0000, true, 0, 255, 0, Word(31, 0, 0)},
        // The whole key against the low 24 bits: a key with a top byte never matches.
        {rUDO_BITMAP_RGB32, 0x003C78B4, false, rUDO_BLIT_COLORKEY, 255, 0x003C78B4, 0x1234},
        {rUDO_BITMAP_RGB32, 0xFF3C78B4, false, rUDO_BLIT_COLORKEY, 255, 0xFF3C78B4, Word(7, 30, 22)},
        {rUDO_BITMAP_RGB32, 0xFF3C78B4, true, rUDO_BLIT_COLORKEY, 255, 0x003C78B4, 0x1234},
        {rUDO_BITMAP_ARGB4444, 0xF8C4, false, 0, 255, 0, 0x8E68},
        {rUDO_BITMAP_ARGB4444, 0xF8C4, true, rUDO_BLIT_COLORKEY, 255, 0x8C4, 0x1234},
        {rUDO_BITMAP_A8, 0x80, true, 0, 255, 0, 0x8410},
        {rUDO_BITMAP_A8, 0x80, false, rUDO_BLIT_COLORKEY, 255, 0x180, 0x8410}, // the whole key
        {rUDO_BITMAP_RGB565, 0x4321, false, rUDO_BLIT_COLORKEY, 255, 0xABCD4321, 0x1234}, // its low 16 bits
        // The routes part in the low bits: 129 moves 130/256 on the own loop, 32/64 on the optimised one.
        {rUDO_BITMAP_RGB565, 0xFFFF, false, 0, 129, 0, 0x1234},
        {rUDO_BITMAP_RGB565, 0xFFFF, true, 0, 129, 0, 0x1234},
    };
    for (const Case& c : akCases)
    {
        // A 1 × 1 source for each case; Make keeps it for TearDown.
        rUDO_Bitmap* pkSource = Make(c.uiType, 1, 1, {c.uiSource});
        ASSERT_NE(nullptr, pkSource);
        SetLoops(c.bLoops);
        Fill(0x1234);
        // Blit takes the source, width, height, source x and y, target x and y, flags, global
        // alpha and key. Here that is 1 × 1 from (0, 0) to (2, 1).
        m_pkTarget->Blit(pkSource, 1, 1, 0, 0, 2, 1, c.uiFlags, c.ubAlpha, c.uiKey);
        uint32_t uiExpected = c.uiAfter;
        // For alpha 129 the table's word is replaced by each route's own rule, applied to 0x1234
        // and white.
        if (c.ubAlpha == 129) // the two routes' own rules
            uiExpected = c.bLoops ? LoopMix565(0x1234, 0xFFFF, 32) : PixelRef::RGB565MixLinear(0x1234, 0xFFFF, 129);
        EXPECT_EQ(uiExpected, Pixels()[1 * W + 2]) << c.uiType << " " << std::hex << c.uiSource << " " << c.bLoops;
        // The pixel right of the area must keep the fill.
        EXPECT_EQ(0x1234u, Pixels()[1 * W + 3]);
    }
    // Shows the two rules give different words here, so the pair of 129 cases does tell the routes
    // apart.
    EXPECT_NE(LoopMix565(0x1234, 0xFFFF, 32), PixelRef::RGB565MixLinear(0x1234, 0xFFFF, 129));
}

TEST_F(RGB565Target, BlitMatchesEachRouteAtEveryEdge)
{
    struct Source
    {
        unsigned int uiType;
        uint32_t uiKeyPixel, uiKey; // put at (1, 1)
    };
    // Each key matches its pixel under the Keyed rules. ARGB32 0x80123456 matches by its low 24
    // bits, RGB565 by the key's low 16 bits, and ARGB4444 by the pixel's low 12 bits.
    const Source akSources[] = {
        {rUDO_BITMAP_RGB32, 0xAB123456, 0x123456},  {rUDO_BITMAP_ARGB32, 0x80123456, 0x123456},
        {rUDO_BITMAP_A8, 0x5A, 0x5A},               {rUDO_BITMAP_RGB565, 0x1234, 0xFFFF1234},
        {rUDO_BITMAP_ARGB4444, 0x7ABC, 0xABC},
    };
    for (const Source& kSource : akSources)
    {
        // Seeded by the type, so the sources differ. Index 1 * 5 + 1 is (1, 1) in a 5 × 4 source.
        std::vector<uint32_t> vWords = Noise(kSource.uiType, 20);
        vWords[1 * 5 + 1] = kSource.uiKeyPixel;
        RefImage kImage = {Make(kSource.uiType, 5, 4, vWords)};
        ASSERT_NE(nullptr, kImage.pk);
        // A8 and ARGB4444 sources are expected to follow the own rule even with the loops switched
        // on.
        const bool bHasLoops = kSource.uiType != rUDO_BITMAP_A8 && kSource.uiType != rUDO_BITMAP_ARGB4444;
        for (const Clip_t& kClip : akClips)
            for (const Rect_t& kRect : akRects)
                for (int iAlpha : aiAlphas)
                    for (int iMode = 0; iMode < 4; ++iMode)
                    {
                        // Bit 0 of the mode switches the loops on; bit 1 adds the colour key.
                        const bool bKey = (iMode & 2) != 0;
                        // The colour key keeps a blit on the own loops.
                        const bool bLoops = (iMode & 1) != 0 && !bKey && bHasLoops;
                        // The switch follows bit 0 even where bLoops is false, which checks that
                        // the switch then makes no difference.
                        SetLoops((iMode & 1) != 0);
                        SetClip(kClip);
                        Paint();
                        std::vector<uint16_t> vExpected =
                            RefDraw(Snapshot(), kClip, kRect, 5, 4, [&](uint32_t d, unsigned sx, unsigned sy) {
                                // A keyed pixel keeps the destination at any alpha.
                                if (bKey && kImage.Keyed(sx, sy, kSource.uiKey))
                                    return d;
                                uint32_t s = kImage.As565(sx, sy);
                                // Alpha 255 copies the converted source on every route.
                                if (iAlpha == 255)
                                    return s;
                                // The own route mixes the two 565 words linearly by the 8-bit
                                // alpha.
                                if (!bLoops)
                                    return PixelRef::RGB565MixLinear(d, s, iAlpha);
                                // On the loops, an RGB565 source mixes field by field with
                                // Weight6's weight over 64. A 32-bit source mixes its full 8-bit
                                // channels by Weight9's weight over 256. Either can differ from
                                // the own rule in the low bits.
                                if (kSource.uiType == rUDO_BITMAP_RGB565)
                                    return LoopMix565(d, s, Weight6(iAlpha));
                                return LoopMixColor(d, kImage.RGB(sx, sy), Weight9(iAlpha));
                            });
                        // RefImage holds a const pointer, while Blit takes a non-const one.
                        m_pkTarget->Blit(const_cast<rUDO_Bitmap*>(kImage.pk), kRect.uiW, kRect.uiH, kRect.uiSX,
                                         kRect.uiSY, kRect.iDX, kRect.iDY, bKey ? rUDO_BLIT_COLORKEY : 0,
                                         static_cast<unsigned char>(iAlpha), kSource.uiKey);
                        ASSERT_EQ(vExpected, Snapshot())
                            << "source " << kSource.uiType << " " << Describe(kClip, kRect, iAlpha, iMode);
                    }
    }
}

TEST_F(RGB565Target, BlitWithoutClippingEqualsTheClippedCallAndStaysInside)
{
    rUDO_Bitmap* pkSource = Make(rUDO_BITMAP_RGB565, 5, 4, Noise(3, 20));
    ASSERT_NE(nullptr, pkSource);
    for (bool bLoops : {false, true})
    {
        SetLoops(bLoops);
        Paint();
        // A 3 × 2 area from source corner (1, 1) to (2, 2), at alpha 200 so that the blend is
        // used. The result is the baseline for the unclipped call.
        m_pkTarget->Blit(pkSource, 3, 2, 1, 1, 2, 2, 0, 200, 0);
        std::vector<uint16_t> vClipped = Snapshot();
        Paint();
        // The same call on the same start, without the clip, must give the same pixels.
        m_pkTarget->Blit(pkSource, 3, 2, 1, 1, 2, 2, rUDO_NOCLIP, 200, 0);
        EXPECT_EQ(vClipped, Snapshot()) << bLoops;
        // Far beyond both bitmaps: cut to them, nothing outside touched.
        m_pkTarget->Blit(pkSource, 0xFFFFFFF0u, 0xFFFFFFF0u, 3, 2, 5, 3, rUDO_NOCLIP, 255, 0);
        // From a negative position, the check expects source pixel (0, 0) to land at target (0,
        // 0): the drawing starts at the first pixel, as FillRect does without clipping.
        m_pkTarget->Blit(pkSource, 100, 100, 0, 0, -4, -4, rUDO_NOCLIP, 255, 0);
        // The source is RGB565 and alpha 255 copies, so its first word can be compared directly.
        EXPECT_EQ(static_cast<const uint16_t*>(pkSource->GetPixels())[0], Pixels()[0]);
    }
}

TEST_F(RGB565Target, BlitWithinOneBitmapMovesItsRows)
{
    struct Case
    {
        unsigned int uiSX, uiSY;
        int iDX, iDY;
    };
    // Overlapping source and target corners: down-right, up-left, right, down-left and down.
    const Case akCases[] = {{0, 0, 1, 1}, {1, 1, 0, 0}, {0, 1, 2, 1}, {2, 0, 0, 2}, {1, 0, 1, 2}};
    for (const Case& c : akCases)
    {
        SetLoops(false);
        Paint();
        std::vector<uint16_t> vBefore = Snapshot();
        std::vector<uint16_t> vExpected = vBefore;
        // The expectation is built entirely from the before snapshot. The blit must therefore read
        // each source pixel before overwriting it, whichever way the areas overlap.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                vExpected[(c.iDY + y) * W + c.iDX + x] = vBefore[(c.uiSY + y) * W + c.uiSX + x];
        // A 4 × 3 area with the target as its own source.
        m_pkTarget->Blit(m_pkTarget, 4, 3, c.uiSX, c.uiSY, c.iDX, c.iDY, 0, 255, 0);
        EXPECT_EQ(vExpected, Snapshot()) << c.uiSX << "," << c.uiSY << " to " << c.iDX << "," << c.iDY;
    }
}

// ---------------------------------------------------------------------------------------
// BlitAlpha

TEST_F(RGB565Target, BlitAlphaSingleValues)
{
    struct Case
    {
        unsigned int uiType;
        uint32_t uiColor;
        int iA; // the A8 alpha byte; -1: no alpha bitmap
        unsigned char ubAlpha;
        uint32_t uiBefore, uiAfter;
    };
    // RGB32 white at A8 coverage 128 gives 0x7BEF (15, 31, 15). ARGB32 0x80FFFFFF gives the same
    // from its own top byte. Coverage 0, global alpha 0 and an alpha byte of 0 all leave 0x1234.
    const Case akCases[] = {
        {rUDO_BITMAP_RGB32, 0x00FFFFFF, 128, 255, 0x0000, 0x7BEF},
        {rUDO_BITMAP_RGB32, 0x00FFFFFF, 128, 254, 0x0000, 0x7BEF}, // A' = 127
        {rUDO_BITMAP_RGB32, 0x00FFFFFF, 255, 253, 0x0000, 0xFFDF}, // A' = 252
        {rUDO_BITMAP_RGB565, 0xFFFF, 255, 253, 0x0000, 0xFFFF},    // A' = 253 by rounding
        // A' = 254 stops a hair short of the colour, which shows in its low channels,
        // whether the global alpha or the sample makes it 254; 255 copies.
        {rUDO_BITMAP_RGB565, 0x0843, 255, 254, 0x0000, 0x0022},
        {rUDO_BITMAP_RGB565, 0x0843, 254, 255, 0x0000, 0x0022},
        {rUDO_BITMAP_RGB565, 0x0843, 255, 255, 0x0000, 0x0843},
        {rUDO_BITMAP_RGB32, 0x00080808, 254, 255, 0x0000, 0x0020}, // read back, mixed by 254 / 256
        {rUDO_BITMAP_RGB32, 0x00080808, 255, 255, 0x0000, 0x0841},
        {rUDO_BITMAP_ARGB4444, 0x8F00, -1, 255, 0x0000, 0x8000},   // A = 136, red 135
        {rUDO_BITMAP_ARGB32, 0x80FFFFFF, -1, 255, 0x0000, 0x7BEF}, // its own alpha bytes
        {rUDO_BITMAP_A8, 0xFF, 0, 255, 0x1234, 0x1234},
        {rUDO_BITMAP_A8, 0xFF, 0, 100, 0x1234, 0x1234},
        {rUDO_BITMAP_ARGB32, 0x00FFFFFF, -1, 100, 0x1234, 0x1234},
    };
    for (bool bLoops : {false, true})
        for (const Case& c : akCases)
        {
            // Only the RGB32, A8 and ARGB4444 cases run on both settings; their table words hold
            // for either.
            if (bLoops && c.uiType != rUDO_BITMAP_RGB32 && c.uiType != rUDO_BITMAP_A8 &&
                c.uiType != rUDO_BITMAP_ARGB4444)
                continue; // the optimised loops have rules of their own, checked below
            rUDO_Bitmap* pkColor = Make(c.uiType, 1, 1, {c.uiColor});
            // -1 passes no alpha bitmap, for types that carry their own alpha.
            rUDO_Bitmap* pkAlpha = c.iA < 0 ? nullptr : Make(rUDO_BITMAP_A8, 1, 1, {uint32_t(c.iA)});
            SetLoops(bLoops);
            Fill(static_cast<uint16_t>(c.uiBefore));
            // BlitAlpha takes the colour, the alpha bitmap, width, height, source x and y, target
            // x and y, flags and global alpha. Here that is 1 × 1 from (0, 0) to (3, 2).
            m_pkTarget->BlitAlpha(pkColor, pkAlpha, 1, 1, 0, 0, 3, 2, 0, c.ubAlpha);
            EXPECT_EQ(c.uiAfter, Pixels()[2 * W + 3]) << c.uiType << " " << std::hex << c.uiColor << " alpha "
                                                      << std::dec << int(c.ubAlpha);
        }
}

TEST_F(RGB565Target, BlitAlphaMatchesEachRouteAtEveryEdge)
{
    // Masked to bytes. Indices 0, 6, 7 and 12, that is (0, 0), (1, 1), (2, 1) and (2, 2), get
    // coverage 0, 255, 128 and 1.
    std::vector<uint32_t> vA8 = Noise(11, 20);
    for (uint32_t& a : vA8)
        a &= 0xFF;
    vA8[0] = 0;
    vA8[6] = 255;
    vA8[7] = 128;
    vA8[12] = 1;
    rUDO_Bitmap* pkA8Alpha = Make(rUDO_BITMAP_A8, 5, 4, vA8);
    // Alpha 0 at (1, 0), 0xFF at (1, 1) and 0x7F at (3, 1) give the own-alpha source every edge.
    std::vector<uint32_t> vOwnAlpha = Noise(12, 20);
    vOwnAlpha[1] = 0x00FFFFFF;
    vOwnAlpha[6] = 0xFF123456;
    vOwnAlpha[8] = 0x7F654321;
    rUDO_Bitmap* pkARGB32 = Make(rUDO_BITMAP_ARGB32, 5, 4, vOwnAlpha);
    // Wider than the colour bitmap, so its rows are read with its own pitch.
    rUDO_Bitmap* pkARGB32Alpha = Make(rUDO_BITMAP_ARGB32, 6, 4, Noise(13, 24));
    std::vector<uint32_t> v4444 = Noise(14, 20);
    // An alpha nibble of 0 at (2, 0) and 0xF at (1, 1).
    v4444[2] = 0x0FFF;
    v4444[6] = 0xF123;
    rUDO_Bitmap* pkARGB4444 = Make(rUDO_BITMAP_ARGB4444, 5, 4, v4444);
    // Taller than the colour bitmap.
    rUDO_Bitmap* pkARGB4444Alpha = Make(rUDO_BITMAP_ARGB4444, 5, 5, Noise(15, 25));

    struct Pair
    {
        rUDO_Bitmap* pkColor;
        rUDO_Bitmap* pkAlpha; // as passed
    };
    const Pair akPairs[] = {
        {Make(rUDO_BITMAP_RGB32, 5, 4, Noise(16, 20)), pkA8Alpha},
        {pkARGB32, nullptr},
        {pkARGB32, pkARGB32Alpha}, // the optimised loops still blend by the colour's own alpha
        {Make(rUDO_BITMAP_A8, 5, 4, Noise(17, 20)), pkA8Alpha},
        {Make(rUDO_BITMAP_RGB565, 5, 4, Noise(18, 20)), pkA8Alpha},
        {pkARGB4444, nullptr},
        {pkARGB4444, pkARGB4444Alpha},
    };
    for (const Pair& kPair : akPairs)
    {
        ASSERT_NE(nullptr, kPair.pkColor);
        // With no alpha bitmap passed, coverage is read from the colour bitmap itself.
        const RefImage kColor = {kPair.pkColor};
        const RefImage kAlpha = {kPair.pkAlpha != nullptr ? kPair.pkAlpha : kPair.pkColor};
        const unsigned int uiType = kColor.Type();
        // Only RGB565 and ARGB32 colours have a loop rule; the rest follow the own rules on either
        // setting.
        const bool bHasLoops = uiType == rUDO_BITMAP_RGB565 || uiType == rUDO_BITMAP_ARGB32;
        for (const Clip_t& kClip : akClips)
            for (const Rect_t& kRect : akRects)
                for (int iAlpha : aiAlphas)
                    for (int iMode = 0; iMode < 4; ++iMode)
                    {
                        // Flag 0x1 keeps the blit on the own loops.
                        const unsigned int uiFlags = (iMode & 2) != 0 ? 0x1 : 0;
                        const bool bLoops = (iMode & 1) != 0 && uiFlags == 0 && bHasLoops;
                        SetLoops((iMode & 1) != 0);
                        SetClip(kClip);
                        Paint();
                        std::vector<uint16_t> vExpected =
                            RefDraw(Snapshot(), kClip, kRect, 5, 4, [&](uint32_t d, unsigned sx, unsigned sy) {
                                // Coverage from the alpha bitmap as passed, or from the colour
                                // bitmap's own alpha.
                                const int A = kAlpha.Alpha(sx, sy);
                                if (bLoops && uiType == rUDO_BITMAP_RGB565)
                                {
                                    // Below full global alpha, the coverage is scaled by Weight9
                                    // over 256 before Weight6 turns it into the weight over 64.
                                    int iA = iAlpha == 255 ? A : (Weight9(iAlpha) * A) >> 8;
                                    return LoopMix565(d, kColor.Raw(sx, sy), Weight6(iA));
                                }
                                // The ARGB32 colour on the loops blends by its own alpha, even
                                // when an ARGB32 alpha bitmap is passed.
                                if (bLoops)
                                {
                                    int iOwn = kColor.Alpha(sx, sy);
                                    int iA = iAlpha == 255 ? iOwn : (Weight9(iAlpha) * iOwn) >> 8;
                                    return LoopMixColor(d, kColor.RGB(sx, sy), Weight9(iA));
                                }
                                if (uiType == rUDO_BITMAP_RGB565)
                                {
                                    // The own route for RGB565 scales by the product over 255 and
                                    // mixes the two words linearly.
                                    int iA = iAlpha == 255 ? A : PixelRef::Div255(A * iAlpha);
                                    return PixelRef::RGB565MixLinear(d, kColor.Raw(sx, sy), iA);
                                }
                                if (iAlpha == 255)
                                    return A == 0 ? d : OwnBlend(d, kColor.RGB(sx, sy), A);
                                // Below full global alpha the product is shifted by 8. A = 1 at
                                // 128 gives 0 and keeps the pixel; A = 128 at 77 gives 9856 >> 8 =
                                // 38, mixed linearly with the narrowed colour.
                                int iA = (A * iAlpha) >> 8;
                                return iA == 0 ? d : PixelRef::RGB565MixLinear(d, kColor.As565(sx, sy), iA);
                            });
                        m_pkTarget->BlitAlpha(kPair.pkColor, kPair.pkAlpha, kRect.uiW, kRect.uiH, kRect.uiSX,
                                              kRect.uiSY, kRect.iDX, kRect.iDY, uiFlags,
                                              static_cast<unsigned char>(iAlpha));
                        ASSERT_EQ(vExpected, Snapshot())
                            << "colour " << uiType << " alpha bitmap " << kAlpha.Type() << " "
                            << Describe(kClip, kRect, iAlpha, iMode);
                    }
    }
}

TEST_F(RGB565Target, BlitAlphaRefusesAnAlphaBitmapThatDoesNotFit)
{
    rUDO_Bitmap* pkRGB565 = Make(rUDO_BITMAP_RGB565, 5, 4, Noise(1, 20));
    rUDO_Bitmap* pkRGB32 = Make(rUDO_BITMAP_RGB32, 5, 4, Noise(2, 20));
    rUDO_Bitmap* pkA8 = Make(rUDO_BITMAP_A8, 5, 4, Noise(3, 20));
    rUDO_Bitmap* pkARGB32 = Make(rUDO_BITMAP_ARGB32, 5, 4, Noise(4, 20));
    rUDO_Bitmap* pkSmallA8 = Make(rUDO_BITMAP_A8, 4, 4, Noise(5, 16));
    rUDO_Bitmap* pkShortA8 = Make(rUDO_BITMAP_A8, 5, 3, Noise(6, 15));
    // A 5 × 4 test bitmap of type 9 with one byte per pixel.
    TestBitmap kType9(9, 5, 4, 1);
    struct Case
    {
        rUDO_Bitmap* pkColor;
        rUDO_Bitmap* pkAlpha;
    };
    // Each pair must draw nothing. The cases are colours that need an alpha bitmap and get none,
    // alpha bitmaps of an unaccepted type, and alpha bitmaps smaller than the 5 × 4 area.
    const Case akCases[] = {
        {pkRGB565, nullptr}, {pkRGB32, nullptr},   {pkA8, nullptr},     // no alpha bitmap
        {pkRGB565, pkARGB32}, {pkARGB32, pkA8},     {pkRGB32, &kType9}, // another kind
        {pkRGB565, pkSmallA8}, {pkRGB32, pkShortA8},                    // too small
    };
    for (bool bLoops : {false, true})
        for (const Case& c : akCases)
        {
            SetLoops(bLoops);
            Paint();
            std::vector<uint16_t> vBefore = Snapshot();
            // Drawn once clipped at full alpha and once unclipped at 128, so both the opaque and
            // the blend paths are refused.
            m_pkTarget->BlitAlpha(c.pkColor, c.pkAlpha, 5, 4, 0, 0, 1, 1, 0, 255);
            m_pkTarget->BlitAlpha(c.pkColor, c.pkAlpha, 5, 4, 0, 0, 1, 1, rUDO_NOCLIP, 128);
            EXPECT_EQ(vBefore, Snapshot()) << c.pkColor->GetType() << " loops " << bLoops;
        }
    // Where the area fits, the smaller alpha bitmap serves.
    Paint();
    std::vector<uint16_t> vBefore = Snapshot();
    // A 4 × 4 area fits the 4 × 4 A8, so the blit draws. The size is checked against the area, not
    // against the colour bitmap.
    m_pkTarget->BlitAlpha(pkRGB565, pkSmallA8, 4, 4, 0, 0, 0, 0, 0, 255);
    EXPECT_NE(vBefore, Snapshot());
}

// ---------------------------------------------------------------------------------------
// Blit2Color

TEST_F(RGB565Target, Blit2ColorWorkedExamples)
{
    struct Case
    {
        uint32_t uiMask;
        unsigned char ubAlpha;
        uint32_t uiAfter;
    };
    // 0x00 keeps white. 0xFC and 0x84 move toward red, scaled by the global alpha. 0x06 moves to
    // blue, at 128 by (255 * 128) >> 8 = 127. 0x82 and 0xFA mix red and blue, ignoring the global
    // alpha, so 0xFA gives blue even at 7.
    const Case akCases[] = {
        {0x00, 255, 0xFFFF},           {0x00, 128, 0xFFFF},
        {0xFC, 255, Word(31, 0, 0)},   {0xFC, 128, Word(31, 32, 16)},
        {0x84, 255, Word(31, 30, 15)}, {0x84, 128, Word(31, 47, 23)},
        {0x06, 255, Word(0, 0, 31)},   {0x06, 128, Word(16, 32, 31)},
        {0x82, 255, Word(15, 0, 16)},  {0x82, 128, Word(15, 0, 16)},
        {0xFA, 255, Word(0, 0, 31)},   {0xFA, 7, Word(0, 0, 31)},
    };
    // One 1 × 1 A8 mask, reused with its byte rewritten for each case.
    rUDO_Bitmap* pkMask = Make(rUDO_BITMAP_A8, 1, 1, {0});
    ASSERT_NE(nullptr, pkMask);
    for (bool bLoops : {false, true})
        for (const Case& c : akCases)
        {
            *static_cast<unsigned char*>(pkMask->GetPixels()) = static_cast<unsigned char>(c.uiMask);
            SetLoops(bLoops);
            Fill(0xFFFF);
            // Blit2Color takes the mask, width, height, source x and y, target x and y, first
            // colour, second colour, flags and alpha. Here that is 1 × 1 at (4, 3), red then blue.
            m_pkTarget->Blit2Color(pkMask, 1, 1, 0, 0, 4, 3, 0x00FF0000, 0x000000FF, 0, c.ubAlpha);
            EXPECT_EQ(c.uiAfter, Pixels()[3 * W + 4])
                << std::hex << c.uiMask << std::dec << " alpha " << int(c.ubAlpha);
        }
}

TEST_F(RGB565Target, Blit2ColorMatchesTheReferenceAtEveryEdge)
{
    std::vector<uint32_t> vBytes = Noise(21, 20);
    // Written at even indices 0–14, so every value of b & 6 appears at known spots.
    const uint32_t auiFixed[] = {0x00, 0xFC, 0x84, 0x06, 0x82, 0xFA, 0x44, 0xFE};
    for (size_t i = 0; i < 8; ++i)
        vBytes[i * 2] = auiFixed[i];
    // Any bitmap serves as a mask, read byte by byte from its rows.
    rUDO_Bitmap* apkMasks[] = {Make(rUDO_BITMAP_A8, 5, 4, vBytes), Make(rUDO_BITMAP_RGB565, 5, 4, Noise(22, 20))};
    // The second pair carries alpha bytes, which the reference ignores because it mixes only the
    // RGB channels.
    const uint32_t auiColors[][2] = {{0x00FF0000, 0x000000FF}, {0x80123456, 0x00FEDCBA}};
    for (rUDO_Bitmap* pkMask : apkMasks)
    {
        ASSERT_NE(nullptr, pkMask);
        const RefImage kMask = {pkMask};
        for (const auto& auiPair : auiColors)
            for (const Clip_t& kClip : akClips)
                for (const Rect_t& kRect : akRects)
                    for (int iAlpha : aiAlphas)
                        for (int iMode = 0; iMode < 2; ++iMode)
                        {
                            SetLoops(iMode == 1); // no optimised loop: the same either way
                            SetClip(kClip);
                            Paint();
                            const uint32_t c1 = auiPair[0], c2 = auiPair[1];
                            std::vector<uint16_t> vExpected =
                                RefDraw(Snapshot(), kClip, kRect, 5, 4, [&](uint32_t d, unsigned sx, unsigned sy) {
                                    int b = kMask.Byte(sx, sy);
                                    // The level comes from the whole mask byte.
                                    int L = PixelRef::A5_2Level(b);
                                    // Bits 1 and 2 of the byte choose the rule, as in the worked
                                    // examples.
                                    switch (b & 6)
                                    {
                                    case 4:
                                        // Case 4 moves toward the first colour by the level. Below
                                        // full alpha the level is scaled by alpha over 256.
                                        return OwnBlend(d, c1, iAlpha == 255 ? L : (L * iAlpha) >> 8);
                                    case 6:
                                        // Case 6 moves to the second colour: at full alpha, weight
                                        // 255 returns it exactly; at 128 the weight is 127.
                                        return OwnBlend(d, c2, iAlpha == 255 ? 255 : (255 * iAlpha) >> 8);
                                    case 2:
                                        // Case 2 ignores both the destination and the global
                                        // alpha: the pixel becomes the mix of the two colours by
                                        // L.
                                        return Between(c1, c2, L);
                                    default:
                                        // Case 0 leaves the pixel.
                                        return d;
                                    }
                                });
                            m_pkTarget->Blit2Color(pkMask, kRect.uiW, kRect.uiH, kRect.uiSX, kRect.uiSY, kRect.iDX,
                                                   kRect.iDY, c1, c2, 0, static_cast<unsigned char>(iAlpha));
                            ASSERT_EQ(vExpected, Snapshot())
                                << "mask " << pkMask->GetType() << " " << Describe(kClip, kRect, iAlpha, iMode);
                        }
    }
}

// ---------------------------------------------------------------------------------------
// BlitColor (every pixel against the reference: rUDO_DrawRoutesTest.cpp)

TEST_F(RGB565Target, BlitColorWorkedExamples)
{
    struct Case
    {
        unsigned int uiMaskType;
        uint32_t uiMask;
        uint32_t uiColor;
        unsigned char ubAlpha;
        uint16_t usBefore;
        bool bLoops;
        unsigned int uiFlags;
        uint16_t usAfter;
    };
    // 0xFF3366CC truncates to (6, 25, 25), giving 0x3339. 0x80FFFFFF-style halves land on 0x7BEF.
    const Case akCases[] = {
        // the colour's alpha byte plays no part in the full-coverage store
        {rUDO_BITMAP_A8, 255, 0xFF3366CC, 255, 0x1234, false, 0, 0x3339},
        {rUDO_BITMAP_A8, 255, 0x003366CC, 255, 0xFFFF, false, 0, 0x3339},
        {rUDO_BITMAP_A8, 128, 0xFFFFFFFF, 255, 0x0000, false, 0, 0x7BEF},
        // a grey reads back finer, so every channel drops; a colour drops only in green
        {rUDO_BITMAP_A8, 1, 0xFF000000, 255, 0x2104, false, 0, 0x18E3},
        {rUDO_BITMAP_A8, 1, 0xFF000000, 255, 0x2105, false, 0, 0x20E5},
        // no full-coverage store below alpha 255
        {rUDO_BITMAP_A8, 255, 0xFF808080, 254, 0x0000, false, 0, 0x7BEF},
        {rUDO_BITMAP_A8, 255, 0xFF808080, 255, 0x0000, false, 0, 0x8410},
        {rUDO_BITMAP_A8, 0, 0xFFFFFFFF, 255, 0x4567, false, 0, 0x4567},
        {rUDO_BITMAP_A8, 0, 0xFFFFFFFF, 77, 0x4567, false, 0, 0x4567},
        {rUDO_BITMAP_A8, 200, 0xFFFFFFFF, 0, 0x4567, false, 0, 0x4567},
        {rUDO_BITMAP_ARGB4444, 0x8ABC, 0xFFFFFFFF, 255, 0x0000, false, 0, 0x8430},
        {rUDO_BITMAP_ARGB4444, 0xF000, 0xFF3366CC, 255, 0x0000, false, 0, 0x3339},
        {rUDO_BITMAP_ARGB32, 0x80FF0000, 0xFFFFFFFF, 255, 0x0000, false, 0, 0x7BEF},
        {rUDO_BITMAP_ARGB32, 0x80000000, 0xFFFFFFFF, 255, 0x0000, false, 0, 0x7BEF},
        // the loops: below coverage 4 nothing moves, from 252 on the colour is stored
        {rUDO_BITMAP_A8, 3, 0xFF000000, 255, 0x2104, true, 0, 0x2104},
        {rUDO_BITMAP_A8, 252, 0xFF3366CC, 255, 0x0000, true, 0, 0x3339},
        {rUDO_BITMAP_A8, 128, 0xFFFFFFFF, 255, 0x0000, true, 0, 0x7BEF},
        {rUDO_BITMAP_A8, 3, 0xFF000000, 255, 0x2104, true, rUDO_BLIT_COLORKEY, 0x18E3},
        {rUDO_BITMAP_ARGB32, 0x01000000, 0xFF000000, 255, 0x2104, true, 0, 0x18E3},
    };
    for (const Case& c : akCases)
    {
        rUDO_Bitmap* pkMask = Make(c.uiMaskType, 1, 1, {c.uiMask});
        ASSERT_NE(nullptr, pkMask);
        SetLoops(c.bLoops);
        Fill(c.usBefore);
        // BlitColor takes the mask, width, height, source x and y, target x and y, colour, flags
        // and alpha. Here that is 1 × 1 at (4, 3).
        m_pkTarget->BlitColor(pkMask, 1, 1, 0, 0, 4, 3, c.uiColor, c.uiFlags, c.ubAlpha);
        EXPECT_EQ(c.usAfter, Pixels()[3 * W + 4]) << "mask type " << c.uiMaskType << std::hex << " mask " << c.uiMask
                                                   << " colour " << c.uiColor << std::dec << " alpha "
                                                   << int(c.ubAlpha) << " loops " << c.bLoops;
    }
}

// ---------------------------------------------------------------------------------------
// Sources drawn nothing of, run-length images

TEST_F(RGB565Target, UnsupportedSourcesAndMissingPixelsDrawNothing)
{
    // Test bitmaps of types 7, 8, 9 and 11, each 4 × 4.
    TestBitmap kType7(7, 4, 4, 2), kType8(8, 4, 4, 1), kType9(9, 4, 4, 1), kType11(11, 4, 4, 4);
    for (TestBitmap* pk : {&kType7, &kType8, &kType9, &kType11})
        std::memset(pk->GetPixels(), 0xA5, pk->GetPitch() * 4);
    rUDO_Bitmap* pkA8 = Make(rUDO_BITMAP_A8, 4, 4, Noise(1, 16));
    for (bool bLoops : {false, true})
    {
        SetLoops(bLoops);
        Paint();
        std::vector<uint16_t> vBefore = Snapshot();
        // Each is tried with no flags, unclipped and keyed, through Blit and through BlitAlpha.
        for (rUDO_Bitmap* pk : {static_cast<rUDO_Bitmap*>(&kType7), static_cast<rUDO_Bitmap*>(&kType8),
                                static_cast<rUDO_Bitmap*>(&kType9), static_cast<rUDO_Bitmap*>(&kType11)})
            for (unsigned int uiFlags : {0u, rUDO_NOCLIP, rUDO_BLIT_COLORKEY})
            {
                m_pkTarget->Blit(pk, 4, 4, 0, 0, 0, 0, uiFlags, 255, 0);
                m_pkTarget->BlitAlpha(pk, pkA8, 4, 4, 0, 0, 0, 0, uiFlags, 255);
            }
        // Null sources, unclipped, must leave the target as painted.
        m_pkTarget->Blit(nullptr, 4, 4, 0, 0, 0, 0, rUDO_NOCLIP, 255, 0);
        m_pkTarget->BlitAlpha(nullptr, pkA8, 4, 4, 0, 0, 0, 0, rUDO_NOCLIP, 255);
        m_pkTarget->Blit2Color(nullptr, 4, 4, 0, 0, 0, 0, 0xFF, 0xFF00, rUDO_NOCLIP, 255);
        EXPECT_EQ(vBefore, Snapshot());
    }

    // A bitmap without pixel memory (a caller's view not yet set) draws nothing.
    rUDO_BitmapRGB565 kEmptyBitmap(m_pkScreen, 4, 4, 2, nullptr);
    // Built with null pixel memory. The calls below check that drawing into it does not fault and
    // that drawing from it changes nothing.
    rUDO_Bitmap* pkEmpty = &kEmptyBitmap;
    ASSERT_EQ(nullptr, pkEmpty->GetPixels());
    for (bool bLoops : {false, true})
    {
        SetLoops(bLoops);
        // Draws into the empty bitmap: opaque and blended fills, and each blit.
        pkEmpty->FillRect(4, 4, 0, 0, 0xFFFFFFFF, 0);
        pkEmpty->FillRect(4, 4, 0, 0, 0x80FFFFFF, rUDO_NOCLIP);
        pkEmpty->Blit(pkA8, 4, 4, 0, 0, 0, 0, 0, 255, 0);
        pkEmpty->BlitAlpha(pkA8, pkA8, 4, 4, 0, 0, 0, 0, 0, 100);
        pkEmpty->Blit2Color(pkA8, 4, 4, 0, 0, 0, 0, 0xFF, 0xFF00, 0, 255);
        Paint();
        std::vector<uint16_t> vBefore = Snapshot();
        // Draws from it onto the painted target.
        m_pkTarget->Blit(pkEmpty, 4, 4, 0, 0, 0, 0, 0, 255, 0);
        m_pkTarget->BlitAlpha(pkEmpty, pkA8, 4, 4, 0, 0, 0, 0, 0, 255);
        m_pkTarget->Blit2Color(pkEmpty, 4, 4, 0, 0, 0, 0, 0xFF, 0xFF00, 0, 255);
        EXPECT_EQ(vBefore, Snapshot());
    }
}

TEST_F(RGB565Target, RunLengthImagesGoToTheirBlitOrAreReported)
{
    EmptyRunLengthImage kImage;
    unsigned char(&aubImage)[48] = kImage.aubBytes;
    // The RLE8 image spans all 48 bytes and the RLE16 image the first 40, so the block size handed
    // on shows which image was used.
    rUDO_Bitmap* pkRLE8 = m_pkScreen->CreateBoundedBitmap(rUDO_BITMAP_RGB32RLE8, 4, 4, 2, aubImage, sizeof aubImage);
    rUDO_Bitmap* pkRLE16 = m_pkScreen->CreateBoundedBitmap(rUDO_BITMAP_RGB32RLE16, 4, 4, 2, aubImage, 40);
    ASSERT_NE(nullptr, pkRLE8);
    ASSERT_NE(nullptr, pkRLE16);
    // Pushed so that TearDown releases them.
    m_vOwned.push_back(pkRLE8);
    m_vOwned.push_back(pkRLE16);
    rUDO_Bitmap* pkA8 = Make(rUDO_BITMAP_A8, 4, 4, Noise(1, 16));

    // Without a decoder: an error line each, nothing drawn, the image unlocked again.
    {
        RunLengthRecorder kEmpty(rUDO_RLEBlit_RGB565, nullptr);
        // Collects trace lines while it lives. The two draws below must add exactly one line each.
        LogLines kLog;
        Paint();
        std::vector<uint16_t> vBefore = Snapshot();
        m_pkTarget->Blit(pkRLE8, 4, 4, 0, 0, 1, 1, 0, 255, 0);
        m_pkTarget->BlitAlpha(pkRLE16, pkA8, 4, 4, 0, 0, 1, 1, 0, 255);
        EXPECT_EQ(vBefore, Snapshot());
        // The image must not be left locked after the failed draw.
        EXPECT_FALSE(pkRLE8->IsLocked());
        ASSERT_EQ(2u, kLog.m_vLines.size());
        EXPECT_EQ("ERROR: rUDO_BitmapRGB565::Blit: no run-length blit is installed; the image is not drawn.\n",
                  kLog.m_vLines[0]);
        EXPECT_EQ("ERROR: rUDO_BitmapRGB565::BlitAlpha: no run-length blit is installed; the image is not drawn.\n",
                  kLog.m_vLines[1]);
    }

    // A recording decoder for the RGB565 target, so each draw below is captured instead of
    // decoded.
    RunLengthRecorder kRecorder(rUDO_RLEBlit_RGB565);
    struct Case
    {
        rUDO_Bitmap* pkSource;
        bool bAlphaBlit;
        unsigned int uiFlags;
        unsigned char ubAlpha;
        unsigned int uiCodeBits, uiMode;
        size_t uiBlockSize;
    };
    // The mode carries ALPHABLIT for BlitAlpha and GLOBALALPHA when the alpha is below 255. The
    // colour key and flag 0x1 add nothing to it.
    const Case akCases[] = {
        {pkRLE8, false, 0, 255, 8, 0, sizeof aubImage},
        {pkRLE8, false, rUDO_BLIT_COLORKEY, 255, 8, 0, sizeof aubImage}, // no key for palette images
        {pkRLE8, false, 0, 90, 8, rUDO_RLEBLIT_GLOBALALPHA, sizeof aubImage},
        {pkRLE16, true, 0, 255, 16, rUDO_RLEBLIT_ALPHABLIT, 40},
        {pkRLE16, true, 0x1, 90, 16, rUDO_RLEBLIT_ALPHABLIT | rUDO_RLEBLIT_GLOBALALPHA, 40},
    };
    for (bool bLoops : {false, true})
        for (const Case& c : akCases)
        {
            SetLoops(bLoops);
            // Cleared per case. g_pkRunLengthSource is set to the image used in this case.
            g_vRunLengthCalls.clear();
            g_pkRunLengthSource = c.pkSource;
            if (c.bAlphaBlit)
                m_pkTarget->BlitAlpha(c.pkSource, pkA8, 3, 2, 1, 1, 2, 2, c.uiFlags, c.ubAlpha);
            else
                m_pkTarget->Blit(c.pkSource, 3, 2, 1, 1, 2, 2, c.uiFlags, c.ubAlpha, 0);
            // Exactly one decode call per draw on either setting.
            ASSERT_EQ(1u, g_vRunLengthCalls.size());
            // The whole block and its size, code width and mode, the target, and the 3 × 2 area
            // from (1, 1) to (2, 2) with its alpha.
            ExpectRunLengthCall({aubImage, c.uiBlockSize, c.uiCodeBits, c.uiMode, m_pkTarget, 3, 2, 1, 1, 2, 2,
                                 c.ubAlpha, 1, 1, true},
                                g_vRunLengthCalls[0]);
            // The source is unlocked again once the decoder returns.
            EXPECT_FALSE(c.pkSource->IsLocked());
        }

    // Clipped before it is handed on: nothing of it lies in the clip rectangle.
    g_vRunLengthCalls.clear();
    // A clip of (0, 0)–(1, 1) leaves out the whole area at (2, 2), so nothing reaches the decoder.
    m_pkTarget->SetCliprect(0, 0, 1, 1);
    m_pkTarget->Blit(pkRLE8, 3, 2, 1, 1, 2, 2, 0, 255, 0);
    EXPECT_TRUE(g_vRunLengthCalls.empty());

    // No block: nothing decoded, the image unlocked again.
    BlocklessBitmap kBlockless;
    g_vRunLengthCalls.clear();
    // The full clip is restored, so only the missing block can stop the next draw.
    m_pkTarget->SetCliprect(0, 0, W - 1, H - 1);
    // An image with no block: no decode call, and the image not left locked.
    m_pkTarget->Blit(&kBlockless, 2, 2, 0, 0, 0, 0, 0, 255, 0);
    EXPECT_TRUE(g_vRunLengthCalls.empty());
    EXPECT_FALSE(kBlockless.IsLocked());
}
