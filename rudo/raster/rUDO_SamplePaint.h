#ifndef RUDO_SAMPLEPAINT_H
#define RUDO_SAMPLEPAINT_H

#include "rudo/raster/rUDO_StretchBlit.h"
#include "rudo/rUDO_BitmapMix.h"
#include "rudo/rUDO_PixelA5_2_Access.h"
#include "rudo/rUDO_PixelConvert.h"
#include "rudo/rUDO_PixelA8_Access.h"
#include "rudo/rUDO_PixelARGB32_Access.h"
#include "rudo/rUDO_PixelARGB4444_Access.h"
#include "rudo/rUDO_PixelRGB32_Access.h"
#include "rudo/rUDO_PixelRGB565_Access.h"

#include <cstdint>
#include <type_traits>

// Pixel policies shared by the stretch walk and the rotation walk: what one destination
// pixel gets from the texel the walk hands it. Each has Path(bBilinear), which picks one
// of the four loops once, and Draw<PATH>(destination pixel, texel [, alpha texel]).

// The path of a policy whose global alpha 255 needs no blend with the destination.
inline rUDO_StretchPath_t rUDO_PathOf(bool bBilinear, unsigned char ubAlpha)
{
    if (bBilinear)
        return ubAlpha == 255 ? rUDO_STRETCH_BILINEAR_STORE : rUDO_STRETCH_BILINEAR_BLEND;
    return ubAlpha == 255 ? rUDO_STRETCH_NEAREST_COPY : rUDO_STRETCH_NEAREST_BLEND;
}

inline bool rUDO_IsBilinearPath(int iPath)
{
    return iPath == rUDO_STRETCH_BILINEAR_STORE || iPath == rUDO_STRETCH_BILINEAR_BLEND;
}

// A sample of a texel in the source's own format: the texel itself, or its 2×2 block
// filtered by the format's own bilinear mix.
template <class T, class Access>
struct rUDO_Sampler
{
    typedef T Value_t;
    typedef Access Access_t; // the format of the sample
    static T Nearest(const rUDO_StretchTexel& k) { return k.P00<T>(); }
    static T Bilinear(const rUDO_StretchTexel& k)
    {
        return Access::MixBilinear(k.P00<T>(), k.P01<T>(), k.P10<T>(), k.P11<T>(), k.m_ubFU, k.m_ubFV);
    }
};

// A two-colour mask read as grey levels: tag 2 its level, tag 6 white, tags 0 and 4
// black; the filter is the 8-bit one on those levels.
template <>
struct rUDO_Sampler<unsigned char, rUDO_PixelA5_2_Access>
{
    typedef unsigned char Value_t;
    typedef rUDO_PixelA8_Access Access_t;
    static unsigned char Level(unsigned char ubByte)
    {
        return static_cast<unsigned char>(rUDO_PixelA5_2_Access::MixValue(ubByte));
    }
    static unsigned char Nearest(const rUDO_StretchTexel& k) { return Level(k.P00<unsigned char>()); }
    static unsigned char Bilinear(const rUDO_StretchTexel& k)
    {
        return rUDO_PixelA8_Access::MixBilinear(Level(k.P00<unsigned char>()), Level(k.P01<unsigned char>()),
                                                Level(k.P10<unsigned char>()), Level(k.P11<unsigned char>()), k.m_ubFU,
                                                k.m_ubFV);
    }
};

// The coverage 0..255 of a mask or alpha texel: the format's alpha of the texel, or of
// its filtered block.
template <class T, class Access>
struct rUDO_Coverage
{
    static uint32_t Nearest(const rUDO_StretchTexel& k) { return Access::Alpha(k.P00<T>()); }
    static uint32_t Bilinear(const rUDO_StretchTexel& k) { return Access::Alpha(rUDO_Sampler<T, Access>::Bilinear(k)); }
    static uint32_t Of(const rUDO_StretchTexel& k, bool bBilinear) { return bBilinear ? Bilinear(k) : Nearest(k); }
};

// A coverage scaled by the global alpha: floor(m × alpha / 255) below 255.
inline uint32_t rUDO_Weight(uint32_t m, unsigned char ubAlpha)
{
    return ubAlpha == 255 ? m : rUDO_Div255(m * ubAlpha);
}

// A sample of one format converted to another, its alpha kept where both have one.
template <class SrcAccess, class DstAccess>
struct rUDO_ConvertSample
{
    static auto Apply(uint32_t s) { return rUDO_PixelConvert<SrcAccess, DstAccess>::WithAlpha(s); }
};

// Whether a destination's plain blend is the RGB565 mix of loops_bitmap.h.
template <class Access>
struct rUDO_MixesRGB565Rows : std::is_same<Access, rUDO_PixelRGB565_Access>
{
};

// A sample of the source converted and stored at global alpha 255, blended with the
// destination's BlendSample below it. With KEY a sample (filtered, in bilinear mode)
// that is the key in the source's format leaves its pixel alone.
template <class Sampler, class DstT, class DstAccess, class Convert, class KeyAccess, bool KEY>
struct rUDO_SampleCopy
{
    static constexpr bool ALPHA_PLANE = false;
    unsigned char m_ubAlpha;
    uint32_t m_uiKey;

    rUDO_StretchPath_t Path(bool bBilinear) const { return rUDO_PathOf(bBilinear, m_ubAlpha); }

    template <int PATH>
    void Draw(DstT* pDst, const rUDO_StretchTexel& rkTexel) const
    {
        const typename Sampler::Value_t s =
            rUDO_IsBilinearPath(PATH) ? Sampler::Bilinear(rkTexel) : Sampler::Nearest(rkTexel);
        if constexpr (KEY)
            if (KeyAccess::MatchesWholeKey(s, m_uiKey))
                return;
        const DstT c = Convert::Apply(s);
        if (PATH == rUDO_STRETCH_NEAREST_COPY || PATH == rUDO_STRETCH_BILINEAR_STORE)
            *pDst = c;
        else
            *pDst = DstAccess::BlendSample(*pDst, c, m_ubAlpha);
    }
};

// A sample of the source converted and mixed into every pixel by the alpha bitmap's
// coverage at the same place times the global alpha; weight 0 and 255 are no special
// cases. The source's own alpha does not count unless it is the alpha bitmap.
template <class Sampler, class DstT, class DstAccess, class AlphaT, class AlphaAccess, class Convert>
struct rUDO_SampleAlphaPaint
{
    static constexpr bool ALPHA_PLANE = true;
    unsigned char m_ubAlpha;

    rUDO_StretchPath_t Path(bool bBilinear) const { return rUDO_PathOf(bBilinear, m_ubAlpha); }

    // Onto RGB565 the nearest samples are mixed in a row at a time (loops_bitmap.h).
    static constexpr bool NEAREST_ROWS = rUDO_MixesRGB565Rows<DstAccess>::value;

    template <int PATH>
    void GatherNearest(rUDO_NearestRow<DstT>& rkRow, int i, const rUDO_StretchTexel& rkTexel,
                       const rUDO_StretchTexel& rkAlpha) const
    {
        const uint32_t a = rUDO_Coverage<AlphaT, AlphaAccess>::Nearest(rkAlpha);
        rkRow.m_aubWeight[i] =
            static_cast<unsigned char>(PATH == rUDO_STRETCH_NEAREST_COPY ? a : rUDO_Div255(a * m_ubAlpha));
        rkRow.m_akColor[i] = Convert::Apply(Sampler::Nearest(rkTexel));
    }

    void DrawNearestRow(DstT* pDst, const rUDO_NearestRow<DstT>& rkRow, int n) const
    {
        NLoops::BitmapMix565(reinterpret_cast<unsigned char*>(pDst),
                             reinterpret_cast<const unsigned char*>(rkRow.m_akColor), rkRow.m_aubWeight, uint32_t(n));
    }

    template <int PATH>
    void Draw(DstT* pDst, const rUDO_StretchTexel& rkTexel, const rUDO_StretchTexel& rkAlpha) const
    {
        const bool bBilinear = rUDO_IsBilinearPath(PATH);
        const uint32_t a = rUDO_Coverage<AlphaT, AlphaAccess>::Of(rkAlpha, bBilinear);
        const uint32_t w =
            PATH == rUDO_STRETCH_NEAREST_COPY || PATH == rUDO_STRETCH_BILINEAR_STORE ? a : rUDO_Div255(a * m_ubAlpha);
        const DstT c = Convert::Apply(bBilinear ? Sampler::Bilinear(rkTexel) : Sampler::Nearest(rkTexel));
        *pDst = DstAccess::BlendPlain(*pDst, c, static_cast<unsigned char>(w));
    }
};

// Whether a destination format keeps an alpha of its own.
template <class Access>
struct rUDO_KeepsAlpha
{
    static const bool value = false;
};
template <>
struct rUDO_KeepsAlpha<rUDO_PixelARGB32_Access>
{
    static const bool value = true;
};
template <>
struct rUDO_KeepsAlpha<rUDO_PixelARGB4444_Access>
{
    static const bool value = true;
};

// A coverage mask painted in one colour, given in the destination's format. The
// coverage times the global alpha is the weight of the destination format's mix. Two
// rules differ between the walks: the rotation skips a weight of 0 without writing
// (SKIP_ZERO), and the stretch paints a bilinear coverage at global alpha 255 onto the
// formats with alpha by MixLinearSrcAlpha, so the colour's own alpha scales it there
// (SRC_ALPHA_FILTERED).
template <class MaskT, class MaskAccess, class DstT, class DstAccess, bool SKIP_ZERO, bool SRC_ALPHA_FILTERED>
struct rUDO_MaskPaint
{
    static constexpr bool ALPHA_PLANE = false;
    DstT m_kColor;
    unsigned char m_ubAlpha;

    rUDO_StretchPath_t Path(bool bBilinear) const { return rUDO_PathOf(bBilinear, m_ubAlpha); }

    // Onto RGB565 the nearest coverages are mixed in a row at a time (loops_bitmap.h); a
    // weight of 0 leaves the pixel as it was, written or not.
    static constexpr bool NEAREST_ROWS = rUDO_MixesRGB565Rows<DstAccess>::value;

    template <int PATH>
    void GatherNearest(rUDO_NearestRow<DstT>& rkRow, int i, const rUDO_StretchTexel& rkTexel) const
    {
        const uint32_t m = rUDO_Coverage<MaskT, MaskAccess>::Nearest(rkTexel);
        rkRow.m_aubWeight[i] =
            static_cast<unsigned char>(PATH == rUDO_STRETCH_NEAREST_COPY ? m : rUDO_Div255(m * m_ubAlpha));
    }

    void DrawNearestRow(DstT* pDst, const rUDO_NearestRow<DstT>& rkRow, int n) const
    {
        NLoops::BitmapMix565Color(reinterpret_cast<unsigned char*>(pDst), m_kColor, rkRow.m_aubWeight, uint32_t(n));
    }

    template <int PATH>
    void Draw(DstT* pDst, const rUDO_StretchTexel& rkTexel) const
    {
        const uint32_t m = rUDO_Coverage<MaskT, MaskAccess>::Of(rkTexel, rUDO_IsBilinearPath(PATH));
        const uint32_t w =
            PATH == rUDO_STRETCH_NEAREST_COPY || PATH == rUDO_STRETCH_BILINEAR_STORE ? m : rUDO_Div255(m * m_ubAlpha);
        if (SKIP_ZERO && w == 0)
            return;
        if constexpr (SRC_ALPHA_FILTERED && PATH == rUDO_STRETCH_BILINEAR_STORE)
            *pDst = DstAccess::MixLinearSrcAlpha(*pDst, m_kColor, static_cast<unsigned char>(w));
        else
            *pDst = DstAccess::BlendPlain(*pDst, m_kColor, static_cast<unsigned char>(w));
    }
};

// A two-colour mask (A5_2 bytes) painted onto A8 or RGB565 with two colours given in
// that format. Nearest: tag 4 moves the pixel toward colour 1 by the level, tag 6
// toward colour 2 and tag 2 toward the mix of the two by the level, both fully; below
// global alpha 255 each weight becomes floor(weight × alpha / 256). Bilinear: each byte
// of the 2×2 block gives a coverage and a colour (transparent bytes: 0 and black); the
// colours are filtered with the format's filter, the coverages with the 8-bit one.
template <class DstT, class DstAccess>
struct rUDO_TwoColorPaint
{
    static constexpr bool ALPHA_PLANE = false;
    DstT m_kColor1;
    DstT m_kColor2;
    unsigned char m_ubAlpha;

    rUDO_StretchPath_t Path(bool bBilinear) const { return rUDO_PathOf(bBilinear, m_ubAlpha); }

    // Coverage and colour of one byte; false for a transparent tag.
    bool Decode(unsigned char ubByte, unsigned char& rubCoverage, DstT& rkColor) const
    {
        const uint32_t q = rUDO_PixelA5_2_Access::Level(ubByte);
        switch (rUDO_PixelA5_2_Access::Tag(ubByte))
        {
        case 4:
            rubCoverage = static_cast<unsigned char>(q);
            rkColor = m_kColor1;
            return true;
        case 6:
            rubCoverage = 255;
            rkColor = m_kColor2;
            return true;
        case 2:
            rubCoverage = 255;
            rkColor = DstAccess::MixLinear(m_kColor1, m_kColor2, static_cast<unsigned char>(q));
            return true;
        default:
            rubCoverage = 0;
            rkColor = 0;
            return false;
        }
    }

    // The four bytes of a block copied, and their coverages and colours; false when all
    // four are 0 or 1, and then nothing but the bytes is written.
    bool DecodeBlock(const rUDO_StretchTexel& rkTexel, unsigned char* pubCoverage, DstT* pkColor,
                     unsigned char* pubBytes) const
    {
        pubBytes[0] = rkTexel.P00<unsigned char>();
        pubBytes[1] = rkTexel.P01<unsigned char>();
        pubBytes[2] = rkTexel.P10<unsigned char>();
        pubBytes[3] = rkTexel.P11<unsigned char>();
        if ((pubBytes[0] | pubBytes[1] | pubBytes[2] | pubBytes[3]) <= 1)
            return false;
        for (int i = 0; i < 4; ++i)
            Decode(pubBytes[i], pubCoverage[i], pkColor[i]);
        return true;
    }

    template <int PATH>
    void Draw(DstT* pDst, const rUDO_StretchTexel& rkTexel) const
    {
        const bool bOpaque = PATH == rUDO_STRETCH_NEAREST_COPY || PATH == rUDO_STRETCH_BILINEAR_STORE;
        unsigned char ubCoverage;
        DstT kColor;
        if (!rUDO_IsBilinearPath(PATH))
        {
            const unsigned char ubByte = rkTexel.P00<unsigned char>();
            if (ubByte <= 1 || !Decode(ubByte, ubCoverage, kColor))
                return;
        }
        else
        {
            unsigned char aubCoverage[4], aubBytes[4];
            DstT akColor[4];
            if (!DecodeBlock(rkTexel, aubCoverage, akColor, aubBytes))
                return;
            kColor =
                DstAccess::MixBilinear(akColor[0], akColor[1], akColor[2], akColor[3], rkTexel.m_ubFU, rkTexel.m_ubFV);
            ubCoverage = rUDO_PixelA8_Access::MixBilinear(aubCoverage[0], aubCoverage[1], aubCoverage[2],
                                                          aubCoverage[3], rkTexel.m_ubFU, rkTexel.m_ubFV);
        }
        const uint32_t w = bOpaque ? ubCoverage : (uint32_t(ubCoverage) * m_ubAlpha) >> 8;
        *pDst = DstAccess::MixLinear(*pDst, kColor, static_cast<unsigned char>(w));
    }
};

template <class SrcT, class SrcP, class SrcAccess, class DstT, class DstP, class DstAccess>
void rUDO_StretchBlit<SrcT, SrcP, SrcAccess, DstT, DstP, DstAccess>::StretchBlit_IntCol(
    rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkDst, unsigned int uiSrcW, unsigned int uiSrcH, int iSrcX, int iSrcY,
    unsigned int uiDstW, unsigned int uiDstH, int iDstX, int iDstY, unsigned int uiColor, unsigned int uiFlags,
    unsigned char ubAlpha)
{
    rUDO_MaskPaint<SrcT, SrcAccess, DstT, DstAccess, false, rUDO_KeepsAlpha<DstAccess>::value> kPixel = {
        static_cast<DstT>(uiColor), ubAlpha};
    rUDO_StretchWalk<SrcT, DstT>::Run(pkSrc, nullptr, pkDst, uiSrcW, uiSrcH, iSrcX, iSrcY, uiDstW, uiDstH, iDstX, iDstY,
                                      uiFlags, kPixel);
}

template <class SrcT, class SrcP, class SrcAccess, class DstT, class DstP, class DstAccess>
void rUDO_StretchBlit<SrcT, SrcP, SrcAccess, DstT, DstP, DstAccess>::StretchBlit_Int2Col(
    rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkDst, unsigned int uiSrcW, unsigned int uiSrcH, int iSrcX, int iSrcY,
    unsigned int uiDstW, unsigned int uiDstH, int iDstX, int iDstY, unsigned int uiColor1, unsigned int uiColor2,
    unsigned int uiFlags, unsigned char ubAlpha)
{
    rUDO_TwoColorPaint<DstT, DstAccess> kPixel = {static_cast<DstT>(uiColor1), static_cast<DstT>(uiColor2), ubAlpha};
    rUDO_StretchWalk<SrcT, DstT>::Run(pkSrc, nullptr, pkDst, uiSrcW, uiSrcH, iSrcX, iSrcY, uiDstW, uiDstH, iDstX, iDstY,
                                      uiFlags, kPixel);
}

#endif
