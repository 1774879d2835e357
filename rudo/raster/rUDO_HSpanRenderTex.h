#ifndef RUDO_HSPANRENDERTEX_H
#define RUDO_HSPANRENDERTEX_H

#include "comps/eC/code/eC_Saturate.h"
#include "rudo/rUDO_PixelRGB32_Access.h"

#include <cstdint>

// Texels of a texture's first level, read as a dense array of W × H texels (the pitch
// is not used), nearest below the 16.16 coordinates and repeating with period W across
// and H down, also for negative coordinates. The masks keep every read inside the
// texture whatever the coordinates are.
template <class TexelAccess>
struct rUDO_TexelRule
{
    // Above this column or row a texel is taken from column 0 of its row; 0: no such rule.
    enum { COLUMN_LIMIT = 0 };
};

// The RGB32 textures keep an old limit of their fetch (reachable only by textures wider
// or taller than 20001 texels).
template <>
struct rUDO_TexelRule<rUDO_PixelRGB32_Access>
{
    enum { COLUMN_LIMIT = 20000 };
};

template <class Texel, class TexelAccess>
class rUDO_TexelSource
{
public:
    // uiWidthMask and uiHeightMask are W − 1 and H − 1 (powers of two, below 2^15),
    // uiLog2Width is log2 W.
    rUDO_TexelSource(const Texel* pkTexels, unsigned int uiLog2Width, uint32_t uiWidthMask, uint32_t uiHeightMask)
        : m_pkTexels(pkTexels), m_uiLog2Width(uiLog2Width), m_uiUMask((uiWidthMask << 16) | 0xFFFFu),
          m_uiVMask((uiHeightMask << 16) | 0xFFFFu)
    {
    }

    Texel Fetch(uint32_t u, uint32_t v) const
    {
        uint32_t uiColumn = (u & m_uiUMask) >> 16;
        const uint32_t uiRow = (v & m_uiVMask) >> 16;
        if (rUDO_TexelRule<TexelAccess>::COLUMN_LIMIT != 0 &&
            (uiColumn > uint32_t(rUDO_TexelRule<TexelAccess>::COLUMN_LIMIT) ||
             uiRow > uint32_t(rUDO_TexelRule<TexelAccess>::COLUMN_LIMIT)))
            uiColumn = 0;
        return m_pkTexels[uiColumn + (uiRow << m_uiLog2Width)];
    }

private:
    const Texel* m_pkTexels;
    unsigned int m_uiLog2Width;
    uint32_t m_uiUMask;
    uint32_t m_uiVMask;
};

// The span writer of textured polygons: steps the texture coordinates along one span of
// a row, fetches one texel per pixel and hands it to the write-back policy, which is
// expanded in the loops. Coordinates are 16.16 and wrap in 32 bits like the target's.
template <class Pixel, class PixelPtr, class Access, class Writeback>
struct rUDO_HSpanRenderTex
{
    typedef typename Writeback::Texel Texel;
    typedef rUDO_TexelSource<Texel, typename Writeback::TexelAccess> Texels;

    // Affine: u, v at the first pixel, du, dv per pixel.
    static void RenderAffine(PixelPtr p, int32_t iCount, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                             const Texels& rkTexels, void* const& rpParam)
    {
        Run(p, iCount, u, v, du, dv, rkTexels, Writeback::Prepare(rpParam));
    }

    // Projective: the numerators U, V and the denominator Q at the first pixel, their
    // steps per pixel. The coordinates are divided out exactly at the first pixel of
    // every run of eight and after the last pixel, and stepped linearly by whole 16.16
    // steps in between (rounded toward zero, so they lag the exact line slightly).
    static void RenderProjective(PixelPtr p, int32_t iCount, float fQ, float fU, float fV, float fQX, float fUX,
                                 float fVX, const Texels& rkTexels, void* const& rpParam)
    {
        if (iCount <= 0)
            return;
        const typename Writeback::Param_t kParam = Writeback::Prepare(rpParam);
        float fR = 1.0f / fQ;
        uint32_t us = static_cast<uint32_t>(ToFixed(fU * fR));
        uint32_t vs = static_cast<uint32_t>(ToFixed(fV * fR));
        const float fQ8 = 8.0f * fQX;
        const float fU8 = 8.0f * fUX;
        const float fV8 = 8.0f * fVX;
        for (int32_t iRuns = iCount >> 3; iRuns > 0; --iRuns)
        {
            fQ += fQ8;
            fU += fU8;
            fV += fV8;
            fR = 1.0f / fQ;
            const uint32_t ue = static_cast<uint32_t>(ToFixed(fU * fR));
            const uint32_t ve = static_cast<uint32_t>(ToFixed(fV * fR));
            p = Run(p, 8, us, vs, Step(ue, us, 8), Step(ve, vs, 8), rkTexels, kParam);
            us = ue;
            vs = ve;
        }
        const int32_t iRest = iCount & 7;
        if (iRest == 0)
            return;
        const float fRest = static_cast<float>(iRest);
        fR = 1.0f / (fQ + fRest * fQX);
        const uint32_t ue = static_cast<uint32_t>(ToFixed((fU + fRest * fUX) * fR));
        const uint32_t ve = static_cast<uint32_t>(ToFixed((fV + fRest * fVX) * fR));
        Run(p, iRest, us, vs, Step(ue, us, iRest), Step(ve, vs, iRest), rkTexels, kParam);
    }

private:
    static int32_t ToFixed(float fValue) { return eC_SaturateToInt(static_cast<double>(fValue) * 65536.0); }

    // (end − start) / n, truncated toward zero. The difference of two saturated ends
    // needs 33 bits; the step and every coordinate between the ends fit in 32.
    static uint32_t Step(uint32_t uiEnd, uint32_t uiStart, int32_t n)
    {
        const int64_t iDifference = int64_t(static_cast<int32_t>(uiEnd)) - int64_t(static_cast<int32_t>(uiStart));
        return static_cast<uint32_t>(static_cast<int32_t>(iDifference / n));
    }

    static PixelPtr Run(PixelPtr p, int32_t n, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                        const Texels& rkTexels, const typename Writeback::Param_t& rkParam)
    {
        for (; n > 0; --n, ++p, u += du, v += dv)
            Writeback::Write(p, rkTexels.Fetch(u, v), rkParam);
        return p;
    }
};

#endif
