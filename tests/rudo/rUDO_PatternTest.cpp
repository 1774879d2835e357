/*
 * Checks the 512-word colour table a rUDO_Pattern builds from up to 255 colour stops. The first
 * 256 entries walk through the stops, blending each into the next and the last back into the first
 * by the 64-entry weight curve g_fxWeights, and the second 256 mirror them. Each blended colour
 * becomes a word through the target bitmap's ColorFromARGB. RefTable restates the rule in plain
 * integer steps and is compared word for word with the built table. Worked entries, empty and
 * oversized stop lists, and patterns built by a screen are checked separately.
 */
#include "tests/support/TestBitmap.h"

#include "rudo/rUDO_Pattern.h"
#include "rudo/rUDO_Screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// A bitmap whose colour words show every channel it was asked for, inverted so that
// the transparent black is not 0.
class ArgbWords : public TestBitmap
{
public:
    ArgbWords() : TestBitmap(rUDO_BITMAP_ARGB32, 1, 1, 4) {}
    unsigned int ColorFromARGB(unsigned char a, unsigned char r, unsigned char g, unsigned char b) const override
    {
        return ~(uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b);
    }
};

// Forms expected words with the same inverted packing as ArgbWords.
uint32_t Argb(int a, int r, int g, int b)
{
    return ~(uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b));
}

// The gradient written out plainly: stop i before, stop j after, the weight for the
// fraction in 64ths, each channel floor((before × 65536 + w × (after − before)) / 65536).
std::vector<uint32_t> RefTable(const std::vector<uint32_t>& vStops)
{
    std::vector<uint32_t> v(512);
    const unsigned int n = unsigned(vStops.size());
    for (unsigned int k = 0; k < 256; ++k)
    {
        // With 3 stops and k = 43, 43 × 3 = 129, so stop 0 blends into stop 1 at fraction 129/256,
        // weight index 32, weight 4053. Red 255 → 0 gives floor((255 × 65536 − 4053 × 255) /
        // 65536) = 239 and green gives 15. The last stop wraps to stop 0, and a single stop blends
        // with itself.
        unsigned int i = k * n / 256, j = (i + 1) % n;
        unsigned int uiIndex = (k * n % 256) * 64 / 256;
        int64_t w = g_fxWeights[uiIndex];
        int aiChannel[4];
        for (int c = 0; c < 4; ++c)
        {
            int64_t iBefore = (vStops[i] >> (24 - 8 * c)) & 0xFF, iAfter = (vStops[j] >> (24 - 8 * c)) & 0xFF;
            int64_t iNumerator = iBefore * 65536 + w * (iAfter - iBefore);
            // Rounds down where plain integer division would round a negative toward zero.
            aiChannel[c] = int(iNumerator >= 0 ? iNumerator / 65536 : -((-iNumerator + 65535) / 65536));
        }
        v[k] = Argb(aiChannel[0], aiChannel[1], aiChannel[2], aiChannel[3]);
        // Entry 511 − k copies entry k, so 383 equals 128.
        v[511 - k] = v[k];
    }
    return v;
}

std::vector<uint32_t> TableOf(const rUDO_Pattern& kPattern)
{
    return std::vector<uint32_t>(kPattern.GetColors(), kPattern.GetColors() + 512);
}
}

// The last weight stays below 65536, so no entry reaches the next stop in full.
TEST(rUDO_Pattern, WeightsRiseAlongTheirCurve)
{
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(0u, g_fxWeights[i]);
    for (int i = 11; i < 64; ++i)
        EXPECT_LT(g_fxWeights[i - 1], g_fxWeights[i]) << i;
    EXPECT_EQ(4053u, g_fxWeights[32]);
    EXPECT_EQ(65375u, g_fxWeights[63]);
}

TEST(rUDO_Pattern, WorkedExamples)
{
    ArgbWords kBitmap;
    uint32_t auiGreys[] = {0xFF000000, 0xFFFFFFFF};
    rUDO_Pattern kGreys(auiGreys, 2, &kBitmap);
    const struct
    {
        unsigned int uiEntry;
        int iGrey;
    } akGreys[] = {{0, 0},     {32, 0},    {64, 15},   {96, 135},  {127, 254}, {128, 255},
                   {192, 239}, {255, 0},   {256, 0},   {383, 255}, {511, 0}};
    // Entry 128 is white itself at fraction 0. Entry 255 blends white back to black at weight
    // 65375, and 255 × 161 / 65536 rounds down to 0. Entry 127 gives 255 × 65375 / 65536, which
    // rounds down to 254.
    for (const auto& c : akGreys)
        EXPECT_EQ(Argb(255, c.iGrey, c.iGrey, c.iGrey), kGreys.GetColor(c.uiEntry)) << c.uiEntry;

    uint32_t auiRGB[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    rUDO_Pattern kRGB(auiRGB, 3, &kBitmap);
    // 85 × 3 = 255 is still red into green at the last weight, while 86 × 3 = 258 starts green at
    // fraction 2, which is weight index 0. Entry 255 is blue into red at the last weight.
    EXPECT_EQ(Argb(255, 239, 15, 0), kRGB.GetColor(43));
    EXPECT_EQ(Argb(255, 0, 254, 0), kRGB.GetColor(85));
    EXPECT_EQ(Argb(255, 0, 255, 0), kRGB.GetColor(86));
    EXPECT_EQ(Argb(255, 0, 0, 255), kRGB.GetColor(171));
    EXPECT_EQ(Argb(255, 254, 0, 0), kRGB.GetColor(255));
}

TEST(rUDO_Pattern, TableFollowsThePlainRuleForAnyCount)
{
    ArgbWords kBitmap;
    for (unsigned int uiCount : {1u, 2u, 3u, 5u, 7u, 64u, 100u, 255u})
    {
        std::vector<uint32_t> vStops(uiCount);
        for (unsigned int i = 0; i < uiCount; ++i)
            vStops[i] = (i + 1) * 0x9E3779B9u ^ (i * 0x85EBCA6Bu);
        rUDO_Pattern kPattern(vStops.data(), uiCount, &kBitmap);
        EXPECT_EQ(RefTable(vStops), TableOf(kPattern)) << uiCount;
    }
}

TEST(rUDO_Pattern, CountsOutsideOneTo255)
{
    ArgbWords kBitmap;
    // No stops: the transparent colour everywhere, no division by the count.
    rUDO_Pattern kNone(nullptr, 0, &kBitmap);
    // The transparent word is 0xFFFFFFFF, so a table left at zero would fail.
    EXPECT_EQ(std::vector<uint32_t>(512, Argb(0, 0, 0, 0)), TableOf(kNone));

    // Beyond 255 stops the first 255 are used.
    std::vector<uint32_t> vStops(300);
    for (unsigned int i = 0; i < 300; ++i)
        vStops[i] = i * 0x01030507u;
    rUDO_Pattern kMany(vStops.data(), 300, &kBitmap);
    EXPECT_EQ(RefTable(std::vector<uint32_t>(vStops.begin(), vStops.begin() + 255)), TableOf(kMany));
}

TEST(rUDO_Pattern, ScreenBuildsItForTheBitmapOrItself)
{
    RudoLibraryGuard kLibrary;
    rUDO_Screen* pkScreen = kLibrary.Get()->CreateScreen(rUDO_BITMAP_RGB565, 8, 8, 1, nullptr, 0);
    ASSERT_NE(nullptr, pkScreen);
    uint32_t uiBlue = 0xFF0000FF;
    // Without a bitmap the screen's RGB565 format is used, and opaque blue becomes 0x001F.
    rUDO_Pattern* pkOnScreen = pkScreen->CreatePattern(&uiBlue, 1, nullptr);
    ASSERT_NE(nullptr, pkOnScreen);
    EXPECT_EQ(std::vector<uint32_t>(512, 0x001F), TableOf(*pkOnScreen));
    // Patterns are deleted directly, while the bitmap and the screen are released, the bitmap
    // first.
    delete pkOnScreen;

    rUDO_Bitmap* pkARGB32 = pkScreen->CreateBitmap(rUDO_BITMAP_ARGB32, 2, 2, 0, nullptr);
    ASSERT_NE(nullptr, pkARGB32);
    rUDO_Pattern* pkOnBitmap = pkScreen->CreatePattern(&uiBlue, 1, pkARGB32);
    ASSERT_NE(nullptr, pkOnBitmap);
    EXPECT_EQ(std::vector<uint32_t>(512, 0xFF0000FF), TableOf(*pkOnBitmap));
    delete pkOnBitmap;
    pkARGB32->Release();
    pkScreen->Release();
}
