// Texel fetch and the textured span renderer: wrap for every coordinate, the RGB32
// textures' column rule, and the projective runs of eight against the stepping rule.

#include "tests/support/TexturedSpanReference.h"

#include "rudo/raster/rUDO_HSpanRenderTex.h"
#include "rudo/raster/rUDO_WritebackTex.h"
#include "rudo/rUDO_PixelA8_Access.h"
#include "rudo/rUDO_PixelRGB32_Access.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
typedef rUDO_WritebackTex_Default<unsigned int, unsigned int*, rUDO_PixelRGB32_Access> Store32;
typedef rUDO_HSpanRenderTex<unsigned int, unsigned int*, rUDO_PixelRGB32_Access, Store32> Span32;

// A W × H texture whose texel names its own column and row.
std::vector<uint32_t> Named(unsigned int uiWidth, unsigned int uiHeight)
{
    std::vector<uint32_t> v(size_t(uiWidth) * uiHeight);
    for (unsigned int y = 0; y < uiHeight; ++y)
        for (unsigned int x = 0; x < uiWidth; ++x)
            v[size_t(y) * uiWidth + x] = x | (y << 16);
    return v;
}

// The texels the rule's coordinates fetch from a 64 × 64 texture.
std::vector<uint32_t> ProjectiveReference(const std::vector<uint32_t>& rvTexels, int iCount, float q, float u,
                                          float v, float qx, float ux, float vx)
{
    std::vector<uint32_t> vOut;
    for (const TexturedSpanRef::UV& rkUV : TexturedSpanRef::Projective(iCount, q, u, v, qx, ux, vx))
        vOut.push_back(rvTexels[TexturedSpanRef::Wrap(rkUV.v, 64) * 64 + TexturedSpanRef::Wrap(rkUV.u, 64)]);
    return vOut;
}
}

TEST(rUDO_HSpanRenderTex, TexelsRepeatInBothDirections)
{
    const std::vector<uint32_t> vTexels = Named(8, 4);
    const rUDO_TexelSource<uint32_t, rUDO_PixelRGB32_Access> kSource(vTexels.data(), 3, 7, 3);
    struct Case
    {
        int32_t u, v;
        uint32_t uiColumn, uiRow;
    };
    const Case akCases[] = {
        {0, 0, 0, 0},
        {-32768, 0, 7, 0},              // u = -0.5 is the last column
        {(8 << 16) + 16384, 0, 0, 0},   // u = W + 0.25 is the first column again
        {(3 << 16) + 65535, -1, 3, 3},  // the texel below, across and down
        {-(9 << 16), -(5 << 16), 7, 3}, // several periods back
        {0x7FFFFFFF, -2147483647 - 1, 7, 0},
    };
    for (const Case& rkCase : akCases)
        EXPECT_EQ(rkCase.uiColumn | (rkCase.uiRow << 16), kSource.Fetch(uint32_t(rkCase.u), uint32_t(rkCase.v)))
            << rkCase.u << ", " << rkCase.v;
}

// Only textures of RGB32 texels, which the byte-texel write-backs never read, take
// column 0 above column or row 20000.
TEST(rUDO_HSpanRenderTex, RGB32TexelsAbove20000ReadColumn0)
{
    std::vector<uint32_t> vWide(32768), vTall(2 * 32768);
    for (size_t i = 0; i < vWide.size(); ++i)
        vWide[i] = uint32_t(i);
    for (size_t i = 0; i < vTall.size(); ++i)
        vTall[i] = uint32_t(i);
    const rUDO_TexelSource<uint32_t, rUDO_PixelRGB32_Access> kWide(vWide.data(), 15, 32767, 0);
    EXPECT_EQ(20000u, kWide.Fetch(20000u << 16, 0));
    EXPECT_EQ(0u, kWide.Fetch(20001u << 16, 0));
    const rUDO_TexelSource<uint32_t, rUDO_PixelRGB32_Access> kTall(vTall.data(), 1, 1, 32767);
    EXPECT_EQ(2u * 20000 + 1, kTall.Fetch(1u << 16, 20000u << 16));
    EXPECT_EQ(2u * 20001, kTall.Fetch(1u << 16, 20001u << 16));

    std::vector<unsigned char> vBytes(32768);
    vBytes[20001] = 7;
    const rUDO_TexelSource<unsigned char, rUDO_PixelA8_Access> kBytes(vBytes.data(), 15, 32767, 0);
    EXPECT_EQ(7, kBytes.Fetch(20001u << 16, 0));
}

TEST(rUDO_HSpanRenderTex, ProjectiveSpansFollowTheRunRule)
{
    const std::vector<uint32_t> vTexels = Named(64, 64);
    const Span32::Texels kTexels(vTexels.data(), 6, 63, 63);
    void* const pParam = nullptr;
    struct Case
    {
        const char* pcWhat;
        float q, u, v, qx, ux, vx;
    };
    const Case akCases[] = {
        {"receding", 1.0f, 3.0f, 2.0f, 0.031f, 1.37f, -0.41f},
        {"approaching", 2.5f, -40.0f, 100.0f, -0.027f, 0.9f, 0.33f},
        {"denominator through 0", 0.3f, 5.0f, 7.0f, -0.05f, 0.2f, 0.1f},
    };
    for (const Case& rkCase : akCases)
        for (int iCount = 1; iCount <= 27; ++iCount)
        {
            std::vector<uint32_t> vOut(iCount + 1, 0xDEADBEEF);
            Span32::RenderProjective(vOut.data(), iCount, rkCase.q, rkCase.u, rkCase.v, rkCase.qx, rkCase.ux,
                                     rkCase.vx, kTexels, pParam);
            const std::vector<uint32_t> vExpected = ProjectiveReference(vTexels, iCount, rkCase.q, rkCase.u, rkCase.v,
                                                                        rkCase.qx, rkCase.ux, rkCase.vx);
            EXPECT_EQ(vExpected, std::vector<uint32_t>(vOut.begin(), vOut.begin() + iCount))
                << rkCase.pcWhat << ", " << iCount << " pixels";
            EXPECT_EQ(0xDEADBEEFu, vOut[iCount]) << rkCase.pcWhat << ", " << iCount << " pixels";
        }
}

// With a constant denominator the mapping is linear, and the runs reproduce it exactly
// where the steps divide evenly: 9 pixels are a run and a remainder of one whose
// coordinate is the exact one of its own column.
TEST(rUDO_HSpanRenderTex, ProjectiveRunsOfALinearMapping)
{
    const std::vector<uint32_t> vTexels = Named(64, 64);
    const Span32::Texels kTexels(vTexels.data(), 6, 63, 63);
    void* const pParam = nullptr;
    for (int iCount : {1, 7, 8, 9, 16, 21})
    {
        std::vector<uint32_t> vOut(iCount);
        Span32::RenderProjective(vOut.data(), iCount, 2.0f, 3.0f, 5.0f, 0.0f, 1.0f, 0.5f, kTexels, pParam);
        for (int i = 0; i < iCount; ++i)
        {
            // u = (3 + i) / 2, v = (5 + i / 2) / 2
            const uint32_t uiColumn = uint32_t(3 + i) / 2, uiRow = uint32_t(10 + i) / 4;
            EXPECT_EQ(uiColumn | (uiRow << 16), vOut[i]) << iCount << " pixels, pixel " << i;
        }
    }
}

// A denominator of 0 saturates the coordinates; every read stays inside the texture.
TEST(rUDO_HSpanRenderTex, ZeroDenominatorReadsInsideTheTexture)
{
    const std::vector<uint32_t> vTexels = Named(4, 4);
    const Span32::Texels kTexels(vTexels.data(), 2, 3, 3);
    void* const pParam = nullptr;
    std::vector<uint32_t> vOut(20);
    Span32::RenderProjective(vOut.data(), 20, 0.0f, 5.0f, -5.0f, 0.0f, 0.0f, 1.0f, kTexels, pParam);
    // u = +inf, v = -inf, then NaN: saturated and zero coordinates.
    EXPECT_EQ(3u | (0u << 16), vOut[0]);
    for (uint32_t uiTexel : vOut)
        EXPECT_EQ(0u, uiTexel & ~0x00030003u);
}
