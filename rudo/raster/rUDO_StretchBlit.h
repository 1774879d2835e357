#ifndef RUDO_STRETCHBLIT_H
#define RUDO_STRETCHBLIT_H

#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_BitmapMix.h"
#include "rudo/rUDO_PixelConvert.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Maps a destination rectangle onto a source rectangle in 16.16 fixed point for the
// stretch templates: sampling steps and first sample positions for nearest and bilinear
// filtering, the rejection of source rectangles outside the source (and alpha) bitmap,
// and clipping to the destination's clip rectangle, which advances the source start by
// (pixels cut) x step so that the first visible column samples where it would have
// sampled unclipped.
class rUDO_StretchBlitParam
{
public:
    // Nonzero when there is something to draw; the results are valid only then.
    // Refuses a source extent of 0 and any position or extent whose 16.16 form does not
    // fit 32 bits, so no product wraps into a wrong source position.
    static int CalcParams(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkAlpha, rUDO_Bitmap* pkDst, unsigned int uiSrcW,
                          unsigned int uiSrcH, int iSrcX, int iSrcY, unsigned int uiDstW, unsigned int uiDstH,
                          int iDstX, int iDstY, unsigned int uiFlags, int& fxU0, int& fxV0, int& fxU1, int& fxV1,
                          int& fxX0, int& fxY0, int& fxX1, int& fxY1, int& fxStepU, int& fxStepV, int& iWidth,
                          int& iHeight);
};

// The four ways a row of a stretch is drawn, chosen once per row.
enum rUDO_StretchPath_t
{
    rUDO_STRETCH_NEAREST_COPY,
    rUDO_STRETCH_NEAREST_BLEND,
    rUDO_STRETCH_BILINEAR_STORE,
    rUDO_STRETCH_BILINEAR_BLEND
};

// Where one destination pixel samples: its texel, the byte distances to the texel's
// right and lower neighbours (0 along an axis whose source extent is 1: the neighbour
// then has weight 0 and would lie outside the rectangle, so the texel stands in for it)
// and the 8-bit fractions.
struct rUDO_StretchTexel
{
    const unsigned char* m_pubSrc;
    size_t m_uiRight;
    size_t m_uiBelow;
    unsigned char m_ubFU;
    unsigned char m_ubFV;

    template <class T>
    T At(size_t uiOffset) const
    {
        T v;
        std::memcpy(&v, m_pubSrc + uiOffset, sizeof v);
        return v;
    }
    template <class T>
    T P00() const { return At<T>(0); }
    template <class T>
    T P01() const { return At<T>(m_uiRight); }
    template <class T>
    T P10() const { return At<T>(m_uiBelow); }
    template <class T>
    T P11() const { return At<T>(m_uiRight + m_uiBelow); }
};

// The alpha type of a walk that reads no alpha bitmap.
struct rUDO_StretchNoAlpha
{
};

// The walk every stretch template shares. After the set-up it visits the clipped
// destination rectangle row by row; destination column i of row j samples source column
// (fxU0 + i * fxStepU) >> 16 and row (fxV0 + j * fxStepV) >> 16, the source pointer moved
// by the change of the integer part only. Pixel chooses a row's path (Path(bBilinear))
// and draws one pixel (Draw<PATH>(DstT*, const rUDO_StretchTexel&)); the path is a
// template argument, so each path is a loop of its own. With an alpha bitmap (AlphaT
// its pixel type) a second texel walks it at the same column and row, by its own pixel
// size and pitch, and Draw takes it after the source's; its fractions are the source's.
template <class SrcT, class DstT, class AlphaT = rUDO_StretchNoAlpha>
class rUDO_StretchWalk
{
    static const bool HAS_ALPHA = !std::is_same<AlphaT, rUDO_StretchNoAlpha>::value;

public:
    template <class Pixel>
    static void Run(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkAlpha, rUDO_Bitmap* pkDst, unsigned int uiSrcW,
                    unsigned int uiSrcH, int iSrcX, int iSrcY, unsigned int uiDstW, unsigned int uiDstH, int iDstX,
                    int iDstY, unsigned int uiFlags, Pixel& rkPixel)
    {
        if (HAS_ALPHA && (pkAlpha == nullptr || pkAlpha->GetPixels() == nullptr))
            return;
        int fxU0, fxV0, fxU1, fxV1, fxX0, fxY0, fxX1, fxY1, fxStepU, fxStepV, iWidth, iHeight;
        if (!rUDO_StretchBlitParam::CalcParams(pkSrc, pkAlpha, pkDst, uiSrcW, uiSrcH, iSrcX, iSrcY, uiDstW, uiDstH,
                                               iDstX, iDstY, uiFlags, fxU0, fxV0, fxU1, fxV1, fxX0, fxY0, fxX1,
                                               fxY1, fxStepU, fxStepV, iWidth, iHeight) ||
            pkSrc->GetPixels() == nullptr || pkDst->GetPixels() == nullptr)
            return;
        const bool bBilinear = (uiFlags & rUDO_BLIT_BILINEAR) != 0;
        const size_t uiSrcPitch = pkSrc->GetPitch(), uiDstPitch = pkDst->GetPitch();
        // the set-up leaves every position and step non-negative
        const unsigned char* pubRow = pkSrc->PixelAt(unsigned(fxU0 >> 16), unsigned(fxV0 >> 16), sizeof(SrcT));
        unsigned char* pubDst = pkDst->PixelAt(unsigned(fxX0 >> 16), unsigned(fxY0 >> 16), sizeof(DstT));
        rUDO_StretchTexel kTexel = {nullptr, uiSrcW > 1 ? sizeof(SrcT) : 0, uiSrcH > 1 ? uiSrcPitch : 0, 0, 0};
        size_t uiAlphaPitch = 0;
        const unsigned char* pubAlphaRow = nullptr;
        rUDO_StretchTexel kAlpha = {nullptr, 0, 0, 0, 0};
        if (HAS_ALPHA)
        {
            uiAlphaPitch = pkAlpha->GetPitch();
            pubAlphaRow = pkAlpha->PixelAt(unsigned(fxU0 >> 16), unsigned(fxV0 >> 16), sizeof(AlphaT));
            kAlpha.m_uiRight = uiSrcW > 1 ? sizeof(AlphaT) : 0;
            kAlpha.m_uiBelow = uiSrcH > 1 ? uiAlphaPitch : 0;
        }
        const rUDO_StretchPath_t ePath = rkPixel.Path(bBilinear);
        int fxV = fxV0;
        for (int j = 0; j < iHeight; ++j)
        {
            kTexel.m_pubSrc = pubRow;
            kTexel.m_ubFV = static_cast<unsigned char>(fxV >> 8);
            kAlpha.m_pubSrc = pubAlphaRow;
            DstT* pDst = reinterpret_cast<DstT*>(pubDst);
            switch (ePath)
            {
            case rUDO_STRETCH_NEAREST_COPY:
                Row<rUDO_STRETCH_NEAREST_COPY>(rkPixel, pDst, kTexel, kAlpha, fxU0, fxStepU, iWidth);
                break;
            case rUDO_STRETCH_NEAREST_BLEND:
                Row<rUDO_STRETCH_NEAREST_BLEND>(rkPixel, pDst, kTexel, kAlpha, fxU0, fxStepU, iWidth);
                break;
            case rUDO_STRETCH_BILINEAR_STORE:
                Row<rUDO_STRETCH_BILINEAR_STORE>(rkPixel, pDst, kTexel, kAlpha, fxU0, fxStepU, iWidth);
                break;
            case rUDO_STRETCH_BILINEAR_BLEND:
                Row<rUDO_STRETCH_BILINEAR_BLEND>(rkPixel, pDst, kTexel, kAlpha, fxU0, fxStepU, iWidth);
                break;
            }
            const int fxNext = fxV + fxStepV;
            const size_t uiRows = size_t((fxNext >> 16) - (fxV >> 16));
            pubRow += uiRows * uiSrcPitch;
            if (HAS_ALPHA)
                pubAlphaRow += uiRows * uiAlphaPitch;
            pubDst += uiDstPitch;
            fxV = fxNext;
        }
    }

private:
    template <int PATH, class Pixel>
    static void Row(Pixel& rkPixel, DstT* pDst, rUDO_StretchTexel kTexel, rUDO_StretchTexel kAlpha, int fxU,
                    int fxStepU, int iWidth)
    {
        for (int i = 0; i < iWidth; ++i)
        {
            kTexel.m_ubFU = static_cast<unsigned char>(fxU >> 8);
            if constexpr (HAS_ALPHA)
                rkPixel.template Draw<PATH>(pDst + i, kTexel, kAlpha);
            else
                rkPixel.template Draw<PATH>(pDst + i, kTexel);
            const int fxNext = fxU + fxStepU;
            const size_t uiColumns = size_t((fxNext >> 16) - (fxU >> 16));
            kTexel.m_pubSrc += uiColumns * sizeof(SrcT);
            if constexpr (HAS_ALPHA)
                kAlpha.m_pubSrc += uiColumns * sizeof(AlphaT);
            fxU = fxNext;
        }
    }
};

// What a same-format stretch gives one destination pixel: the texel or the bilinear
// sample, stored at full global alpha and blended below it. With the colour key the
// nearest copy compares the whole key and the other paths the key cut to the pixel's
// width; a keyed bilinear sample is always blended, also at full global alpha.
template <class T, class Access, bool KEY>
struct rUDO_StretchSameFormat
{
    unsigned char m_ubAlpha;
    uint32_t m_uiKey;

    rUDO_StretchPath_t Path(bool bBilinear) const
    {
        if (bBilinear)
            return KEY || m_ubAlpha != 255 ? rUDO_STRETCH_BILINEAR_BLEND : rUDO_STRETCH_BILINEAR_STORE;
        return m_ubAlpha == 255 ? rUDO_STRETCH_NEAREST_COPY : rUDO_STRETCH_NEAREST_BLEND;
    }

    template <int PATH>
    void Draw(T* pDst, const rUDO_StretchTexel& rkTexel) const
    {
        const T p00 = rkTexel.P00<T>();
        if (PATH == rUDO_STRETCH_NEAREST_COPY)
        {
            if (!KEY || !Access::MatchesWholeKey(p00, m_uiKey))
                *pDst = p00;
            return;
        }
        if (PATH == rUDO_STRETCH_NEAREST_BLEND)
        {
            if (!KEY || !Access::MatchesCutKey(p00, m_uiKey))
                *pDst = Access::BlendSample(*pDst, p00, m_ubAlpha);
            return;
        }
        const T p10 = rkTexel.P10<T>(), p01 = rkTexel.P01<T>();
        if (KEY && (Access::MatchesCutKey(p00, m_uiKey) || Access::MatchesCutKey(p10, m_uiKey) ||
                    Access::MatchesCutKey(p01, m_uiKey)))
            return;
        const T sample = Access::MixBilinear(p00, p01, p10, rkTexel.P11<T>(), rkTexel.m_ubFU, rkTexel.m_ubFV);
        *pDst = PATH == rUDO_STRETCH_BILINEAR_STORE ? sample : Access::BlendSample(*pDst, sample, m_ubAlpha);
    }
};

// What a converting stretch gives one destination pixel. The key is compared with the
// source texels before conversion: whole on the nearest paths, cut to the pixel's width
// on the bilinear ones. A texel is drawn opaque; a filtered sample keeps its alpha, and
// below full global alpha it is laid over by that alpha, except in the keyed form, which
// blends by the global alpha alone. Unlike the same-format keyed form, a filtered sample
// is stored at full global alpha.
template <class SrcT, class SrcAccess, class DstT, class DstAccess, bool KEY>
struct rUDO_StretchConverted
{
    typedef rUDO_PixelConvert<SrcAccess, DstAccess> Convert;
    unsigned char m_ubAlpha;
    uint32_t m_uiKey;

    rUDO_StretchPath_t Path(bool bBilinear) const
    {
        if (bBilinear)
            return m_ubAlpha == 255 ? rUDO_STRETCH_BILINEAR_STORE : rUDO_STRETCH_BILINEAR_BLEND;
        return m_ubAlpha == 255 ? rUDO_STRETCH_NEAREST_COPY : rUDO_STRETCH_NEAREST_BLEND;
    }

    template <int PATH>
    void Draw(DstT* pDst, const rUDO_StretchTexel& rkTexel) const
    {
        const SrcT p00 = rkTexel.P00<SrcT>();
        if (PATH == rUDO_STRETCH_NEAREST_COPY || PATH == rUDO_STRETCH_NEAREST_BLEND)
        {
            if (KEY && SrcAccess::MatchesWholeKey(p00, m_uiKey))
                return;
            const DstT c = static_cast<DstT>(Convert::Opaque(p00));
            *pDst = PATH == rUDO_STRETCH_NEAREST_COPY ? c : DstAccess::BlendPlain(*pDst, c, m_ubAlpha);
            return;
        }
        const SrcT p10 = rkTexel.P10<SrcT>(), p01 = rkTexel.P01<SrcT>();
        if (KEY && (SrcAccess::MatchesCutKey(p00, m_uiKey) || SrcAccess::MatchesCutKey(p10, m_uiKey) ||
                    SrcAccess::MatchesCutKey(p01, m_uiKey)))
            return;
        const DstT c = static_cast<DstT>(Convert::WithAlpha(
            SrcAccess::MixBilinear(p00, p01, p10, rkTexel.P11<SrcT>(), rkTexel.m_ubFU, rkTexel.m_ubFV)));
        if (PATH == rUDO_STRETCH_BILINEAR_STORE)
            *pDst = c;
        else
            *pDst = KEY ? DstAccess::BlendPlain(*pDst, c, m_ubAlpha) : DstAccess::BlendSample(*pDst, c, m_ubAlpha);
    }
};

// The conversion of a source already in the destination's format: none.
struct rUDO_NoConvert
{
    template <class T>
    static T Opaque(T p)
    {
        return p;
    }
    template <class T>
    static T WithAlpha(T p)
    {
        return p;
    }
};

// What a stretch with an alpha bitmap gives one destination pixel: the colour sample,
// converted by Convert, blended by the destination's plain blend with a weight from the
// alpha bitmap's sample at the same texel (filtered by the alpha format's own filter
// with the same fractions), scaled by the global alpha below 255. EXACT_WEIGHT divides
// that product by 255 the library's way; otherwise it is shifted down by 8, which gives
// one less for many products (255 × 254 gives 253).
template <class SrcT, class SrcAccess, class DstT, class DstAccess, class AlphaT, class AlphaAccess, class Convert,
          bool EXACT_WEIGHT>
struct rUDO_StretchWithAlpha
{
    unsigned char m_ubAlpha;

    // The "copy" and "store" paths are those of global alpha 255: the alpha sample alone.
    rUDO_StretchPath_t Path(bool bBilinear) const
    {
        if (bBilinear)
            return m_ubAlpha == 255 ? rUDO_STRETCH_BILINEAR_STORE : rUDO_STRETCH_BILINEAR_BLEND;
        return m_ubAlpha == 255 ? rUDO_STRETCH_NEAREST_COPY : rUDO_STRETCH_NEAREST_BLEND;
    }

    template <int PATH>
    void Draw(DstT* pDst, const rUDO_StretchTexel& rkTexel, const rUDO_StretchTexel& rkAlpha) const
    {
        DstT c;
        uint32_t uiA;
        if (PATH == rUDO_STRETCH_NEAREST_COPY || PATH == rUDO_STRETCH_NEAREST_BLEND)
        {
            c = static_cast<DstT>(Convert::Opaque(rkTexel.P00<SrcT>()));
            uiA = AlphaAccess::Alpha(rkAlpha.P00<AlphaT>());
        }
        else
        {
            c = static_cast<DstT>(Convert::WithAlpha(SrcAccess::MixBilinear(
                rkTexel.P00<SrcT>(), rkTexel.P01<SrcT>(), rkTexel.P10<SrcT>(), rkTexel.P11<SrcT>(), rkTexel.m_ubFU,
                rkTexel.m_ubFV)));
            uiA = AlphaAccess::Alpha(AlphaAccess::MixBilinear(rkAlpha.P00<AlphaT>(), rkAlpha.P01<AlphaT>(),
                                                              rkAlpha.P10<AlphaT>(), rkAlpha.P11<AlphaT>(),
                                                              rkTexel.m_ubFU, rkTexel.m_ubFV));
        }
        if (PATH == rUDO_STRETCH_NEAREST_BLEND || PATH == rUDO_STRETCH_BILINEAR_BLEND)
        {
            const uint32_t uiProduct = uiA * m_ubAlpha;
            uiA = EXACT_WEIGHT ? rUDO_Div255(uiProduct) : uiProduct >> 8;
        }
        *pDst = DstAccess::BlendPlain(*pDst, c, static_cast<unsigned char>(uiA));
    }
};

// The stretch templates of one pair of pixel formats: the source's value type, pointer
// type and pixel access, then the destination's.
template <class SrcT, class SrcP, class SrcAccess, class DstT, class DstP, class DstAccess>
class rUDO_StretchBlit
{
public:
    // A coverage mask painted in a colour of the destination's format, and a two-colour
    // mask (A5_2 bytes) painted in two; defined with their pixel policies in
    // rUDO_SamplePaint.h.
    static void StretchBlit_IntCol(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkDst, unsigned int uiSrcW, unsigned int uiSrcH,
                                   int iSrcX, int iSrcY, unsigned int uiDstW, unsigned int uiDstH, int iDstX, int iDstY,
                                   unsigned int uiColor, unsigned int uiFlags, unsigned char ubAlpha);
    static void StretchBlit_Int2Col(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkDst, unsigned int uiSrcW, unsigned int uiSrcH,
                                    int iSrcX, int iSrcY, unsigned int uiDstW, unsigned int uiDstH, int iDstX,
                                    int iDstY, unsigned int uiColor1, unsigned int uiColor2, unsigned int uiFlags,
                                    unsigned char ubAlpha);

    // Source and destination of the same format.
    template <bool KEY>
    static void StretchBlit_Int(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkDst, unsigned int uiSrcW, unsigned int uiSrcH,
                                int iSrcX, int iSrcY, unsigned int uiDstW, unsigned int uiDstH, int iDstX, int iDstY,
                                unsigned int uiFlags, unsigned char ubAlpha, unsigned int uiColorKey)
    {
        rUDO_StretchSameFormat<DstT, DstAccess, KEY> kPixel{ubAlpha, uiColorKey};
        rUDO_StretchWalk<SrcT, DstT>::Run(pkSrc, nullptr, pkDst, uiSrcW, uiSrcH, iSrcX, iSrcY, uiDstW, uiDstH, iDstX,
                                          iDstY, uiFlags, kPixel);
    }

    // A source converted to the destination's format on the way.
    template <bool KEY>
    static void StretchBlit_RGB(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkDst, unsigned int uiSrcW, unsigned int uiSrcH,
                                int iSrcX, int iSrcY, unsigned int uiDstW, unsigned int uiDstH, int iDstX, int iDstY,
                                unsigned int uiFlags, unsigned char ubAlpha, unsigned int uiColorKey)
    {
        rUDO_StretchConverted<SrcT, SrcAccess, DstT, DstAccess, KEY> kPixel{ubAlpha, uiColorKey};
        rUDO_StretchWalk<SrcT, DstT>::Run(pkSrc, nullptr, pkDst, uiSrcW, uiSrcH, iSrcX, iSrcY, uiDstW, uiDstH, iDstX,
                                          iDstY, uiFlags, kPixel);
    }
};

// The stretch templates that take each pixel's opacity from an alpha bitmap, addressed
// with the source's coordinates: the source's value type, pointer type and pixel access,
// then the destination's, then the alpha bitmap's. There is no colour key. The alpha
// bitmap must be given (the source itself for its own alpha) and at least as large as
// the source rectangle's far corner.
template <class SrcT, class SrcP, class SrcAccess, class DstT, class DstP, class DstAccess, class AlphaT,
          class AlphaP, class AlphaAccess>
class rUDO_StretchBlitAlpha
{
public:
    // Source and destination of the same format; the global alpha scales the alpha
    // sample as a product over 255.
    static void StretchBlit_IntAlpha(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkAlpha, rUDO_Bitmap* pkDst,
                                     unsigned int uiSrcW, unsigned int uiSrcH, int iSrcX, int iSrcY,
                                     unsigned int uiDstW, unsigned int uiDstH, int iDstX, int iDstY,
                                     unsigned int uiFlags, unsigned char ubAlpha)
    {
        rUDO_StretchWithAlpha<SrcT, SrcAccess, DstT, DstAccess, AlphaT, AlphaAccess,
                              rUDO_NoConvert, true>
            kPixel{ubAlpha};
        rUDO_StretchWalk<SrcT, DstT, AlphaT>::Run(pkSrc, pkAlpha, pkDst, uiSrcW, uiSrcH, iSrcX, iSrcY, uiDstW,
                                                  uiDstH, iDstX, iDstY, uiFlags, kPixel);
    }

    // A source converted to the destination's format; the global alpha scales the alpha
    // sample by a shift of 8.
    static void StretchBlit_RGBAlpha(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkAlpha, rUDO_Bitmap* pkDst,
                                     unsigned int uiSrcW, unsigned int uiSrcH, int iSrcX, int iSrcY,
                                     unsigned int uiDstW, unsigned int uiDstH, int iDstX, int iDstY,
                                     unsigned int uiFlags, unsigned char ubAlpha)
    {
        rUDO_StretchWithAlpha<SrcT, SrcAccess, DstT, DstAccess, AlphaT, AlphaAccess,
                              rUDO_PixelConvert<SrcAccess, DstAccess>, false>
            kPixel{ubAlpha};
        rUDO_StretchWalk<SrcT, DstT, AlphaT>::Run(pkSrc, pkAlpha, pkDst, uiSrcW, uiSrcH, iSrcX, iSrcY, uiDstW,
                                                  uiDstH, iDstX, iDstY, uiFlags, kPixel);
    }
};

#endif
