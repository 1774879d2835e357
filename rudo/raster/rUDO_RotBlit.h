#ifndef RUDO_ROTBLIT_H
#define RUDO_ROTBLIT_H

#include "rudo/raster/rUDO_SamplePaint.h"
#include "rudo/raster/rUDO_StretchBlit.h"
#include "rudo/rUDO_ArithShift.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_PixelConvert.h"

#include <cstddef>
#include <cstdint>

// One edge of the left chain of a rotated rectangle: its values on the lower border of
// its first row (16.16) and their steps per destination row.
struct rUDO_RotBlitEdgeLeft
{
    int m_iFirstRow;
    int m_fxStepX;
    int m_fxX;
    int m_fxU;
    int m_fxV;
    int m_fxStepU;
    int m_fxStepV;
};

// One edge of the right chain: only the destination x is carried.
struct rUDO_RotBlitEdgeRight
{
    int m_iFirstRow;
    int m_fxStepX;
    int m_fxX;
};

// Turns a rotation request (a source rectangle scaled, turned clockwise by an angle
// about a pivot at fractions of its size, the pivot landing on a centre point) into a
// scan conversion of the destination: up to two left and two right edges (16.16), each
// already advanced to the clip rectangle's top, the end row (first row not drawn), and
// the source steps per destination pixel. Reads nothing of the source; of the
// destination only its clip rectangle.
class rUDO_RotBlitParam
{
public:
    // 1 when there is something to draw; the results are valid only then. Scales below
    // 656 / 65536 draw nothing, and so does any request whose 16.16 forms (source
    // corners, scaled extents, centre) do not fit 32 bits, or an empty clip rectangle.
    static int RotBlitCalc(rUDO_Bitmap* pkDst, unsigned int uiSrcW, unsigned int uiSrcH, unsigned int uiSrcX,
                           unsigned int uiSrcY, float fCenterX, float fCenterY, float fAngle, unsigned int uiFlags,
                           float fScaleX, float fScaleY, float fPivotU, float fPivotV, rUDO_RotBlitEdgeLeft* pkLeft,
                           rUDO_RotBlitEdgeRight* pkRight, int& riLeftCount, int& riRightCount, int& riEndRow,
                           int& rfxStepV, int& rfxStepU);
};

// Where the rotation walk reads one bitmap. A negative position reads the bitmap's
// first pixel. Positions are kept off the bitmap's last column and row (the last two in
// bilinear mode): the set-up keeps them inside the rectangle in exact arithmetic, and
// the 16.16 rounding must not carry a read past the bitmap's end.
struct rUDO_RotPlane
{
    const unsigned char* m_pubBase;
    size_t m_uiPitch;
    size_t m_uiBytes;
    int32_t m_iMaxU;
    int32_t m_iMaxV;

    rUDO_StretchTexel At(int32_t fxU, int32_t fxV) const
    {
        rUDO_StretchTexel k = {m_pubBase, m_uiBytes, m_uiPitch, static_cast<unsigned char>(fxU >> 8),
                               static_cast<unsigned char>(fxV >> 8)};
        if (fxU >= 0 && fxV >= 0)
        {
            const int32_t U = rUDO_ASR(fxU, 16) < m_iMaxU ? rUDO_ASR(fxU, 16) : m_iMaxU;
            const int32_t V = rUDO_ASR(fxV, 16) < m_iMaxV ? rUDO_ASR(fxV, 16) : m_iMaxV;
            k.m_pubSrc += size_t(V) * m_uiPitch + size_t(U) * m_uiBytes;
        }
        return k;
    }
};

// The walk every rotation template shares. After the set-up it visits the rows between
// the left and the right chain: a row's span runs from the left edge's column (at least
// the clip left, the source position advanced by whole pixels) to before the right
// edge's column (at most the clip right), and its first pixel is always drawn. The first
// pixel samples where the left edge crosses the row's lower border; the step to the
// next pixel is cut by the left edge's fraction, so every further pixel X samples at the
// destination point (X, row + 1 - 1/65536). The pixel policy picks the path once and
// draws a pixel from the source texel (and the alpha bitmap's, when it reads one).
template <class SrcT, class DstT>
class rUDO_RotWalk
{
public:
    // The source rectangle must lie inside the source bitmap (and the alpha bitmap, when
    // there is one), or nothing is drawn. A rectangle one pixel wide or high has no
    // neighbour to filter with and is sampled nearest.
    template <class Pixel>
    static void Run(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkAlpha, unsigned int uiAlphaBytes, rUDO_Bitmap* pkDst,
                    unsigned int uiSrcW, unsigned int uiSrcH, unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX,
                    float fCenterY, float fAngle, unsigned int uiFlags, float fScaleX, float fScaleY, float fPivotU,
                    float fPivotV, const Pixel& rkPixel)
    {
        // A bitmap is read with the pixel size of the instance, which for some routes is
        // not the bitmap's own: its rows must hold pixels of that size.
        if (pkDst == nullptr || pkDst->GetPixels() == nullptr || !Covers(pkSrc, uiSrcW, uiSrcH, uiSrcX, uiSrcY) ||
            !RowsHold(pkSrc, sizeof(SrcT)) ||
            (pkAlpha != nullptr &&
             (!Covers(pkAlpha, uiSrcW, uiSrcH, uiSrcX, uiSrcY) || !RowsHold(pkAlpha, uiAlphaBytes))))
            return;
        if (uiSrcW == 1 || uiSrcH == 1)
            uiFlags &= ~rUDO_BLIT_BILINEAR;
        rUDO_RotBlitEdgeLeft akLeft[2];
        rUDO_RotBlitEdgeRight akRight[2];
        Walk_t k;
        if (!rUDO_RotBlitParam::RotBlitCalc(pkDst, uiSrcW, uiSrcH, uiSrcX, uiSrcY, fCenterX, fCenterY, fAngle, uiFlags,
                                            fScaleX, fScaleY, fPivotU, fPivotV, akLeft, akRight, k.iLeftCount,
                                            k.iRightCount, k.iEndRow, k.fxStepV, k.fxStepU))
            return;
        const bool bBilinear = (uiFlags & rUDO_BLIT_BILINEAR) != 0;
        const int32_t iInset = bBilinear ? 2 : 1;
        k.kSrc = Plane(pkSrc, sizeof(SrcT), iInset);
        k.kAlpha = pkAlpha != nullptr ? Plane(pkAlpha, uiAlphaBytes, iInset) : k.kSrc;
        if (pkAlpha != nullptr)
        {
            // both planes are read at the same places
            k.kSrc.m_iMaxU = k.kAlpha.m_iMaxU = k.kSrc.m_iMaxU < k.kAlpha.m_iMaxU ? k.kSrc.m_iMaxU : k.kAlpha.m_iMaxU;
            k.kSrc.m_iMaxV = k.kAlpha.m_iMaxV = k.kSrc.m_iMaxV < k.kAlpha.m_iMaxV ? k.kSrc.m_iMaxV : k.kAlpha.m_iMaxV;
        }
        k.bGather = !rUDO_PixelsOverlap(pkSrc, pkDst) && (pkAlpha == nullptr || !rUDO_PixelsOverlap(pkAlpha, pkDst));
        switch (rkPixel.Path(bBilinear))
        {
        case rUDO_STRETCH_NEAREST_COPY:
            Rows<rUDO_STRETCH_NEAREST_COPY>(pkDst, akLeft, akRight, k, rkPixel);
            break;
        case rUDO_STRETCH_NEAREST_BLEND:
            Rows<rUDO_STRETCH_NEAREST_BLEND>(pkDst, akLeft, akRight, k, rkPixel);
            break;
        case rUDO_STRETCH_BILINEAR_STORE:
            Rows<rUDO_STRETCH_BILINEAR_STORE>(pkDst, akLeft, akRight, k, rkPixel);
            break;
        case rUDO_STRETCH_BILINEAR_BLEND:
            Rows<rUDO_STRETCH_BILINEAR_BLEND>(pkDst, akLeft, akRight, k, rkPixel);
            break;
        }
    }

    // The source rectangle lies inside the bitmap's pixels.
    static bool Covers(const rUDO_Bitmap* pkBitmap, unsigned int uiSrcW, unsigned int uiSrcH, unsigned int uiSrcX,
                       unsigned int uiSrcY)
    {
        return pkBitmap != nullptr && pkBitmap->GetPixels() != nullptr && uiSrcW > 0 && uiSrcH > 0 &&
               uint64_t(uiSrcX) + uiSrcW <= pkBitmap->GetWidth() && uint64_t(uiSrcY) + uiSrcH <= pkBitmap->GetHeight();
    }

private:
    static bool RowsHold(const rUDO_Bitmap* pkBitmap, size_t uiBytes)
    {
        return uint64_t(pkBitmap->GetWidth()) * uiBytes <= pkBitmap->GetPitch();
    }

    struct Walk_t
    {
        int iLeftCount, iRightCount, iEndRow, fxStepU, fxStepV;
        rUDO_RotPlane kSrc, kAlpha;
        bool bGather; // nearest samples may be gathered before they are drawn
    };

    // The pixels x0 <= x < x1 of a row, the first sampling at (fxU, fxV).
    template <int PATH, class Pixel>
    static void Span(const Pixel& rkPixel, DstT* pDst, const Walk_t& k, int32_t x0, int32_t x1, int32_t fxU,
                     int32_t fxV)
    {
        if constexpr (rUDO_DrawsNearestRows<Pixel>::value && rUDO_IsNearestPath(PATH))
        {
            if (k.bGather)
            {
                const int32_t PIXELS = rUDO_NearestRow<DstT>::PIXELS;
                rUDO_NearestRow<DstT> kRow;
                for (int32_t x = x0; x < x1; x += PIXELS)
                {
                    const int32_t n = x1 - x < PIXELS ? x1 - x : PIXELS;
                    for (int32_t i = 0; i < n; ++i)
                    {
                        if constexpr (Pixel::ALPHA_PLANE)
                            rkPixel.template GatherNearest<PATH>(kRow, i, k.kSrc.At(fxU, fxV), k.kAlpha.At(fxU, fxV));
                        else
                            rkPixel.template GatherNearest<PATH>(kRow, i, k.kSrc.At(fxU, fxV));
                        fxU = Add(fxU, k.fxStepU);
                        fxV = Add(fxV, k.fxStepV);
                    }
                    rkPixel.DrawNearestRow(pDst + x, kRow, n);
                }
                return;
            }
        }
        for (int32_t x = x0; x < x1; ++x)
        {
            Draw<PATH>(rkPixel, pDst + x, k, fxU, fxV);
            fxU = Add(fxU, k.fxStepU);
            fxV = Add(fxV, k.fxStepV);
        }
    }

    static rUDO_RotPlane Plane(rUDO_Bitmap* pkBitmap, size_t uiBytes, int32_t iInset)
    {
        const int32_t iMaxU = int32_t(pkBitmap->GetWidth()) - iInset, iMaxV = int32_t(pkBitmap->GetHeight()) - iInset;
        return {static_cast<const unsigned char*>(pkBitmap->GetPixels()), pkBitmap->GetPitch(), uiBytes,
                iMaxU > 0 ? iMaxU : 0, iMaxV > 0 ? iMaxV : 0};
    }

    static int32_t Add(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }

    template <int PATH, class Pixel>
    static void Draw(const Pixel& rkPixel, DstT* pDst, const Walk_t& k, int32_t fxU, int32_t fxV)
    {
        if constexpr (Pixel::ALPHA_PLANE)
            rkPixel.template Draw<PATH>(pDst, k.kSrc.At(fxU, fxV), k.kAlpha.At(fxU, fxV));
        else
            rkPixel.template Draw<PATH>(pDst, k.kSrc.At(fxU, fxV));
    }

    template <int PATH, class Pixel>
    static void Rows(rUDO_Bitmap* pkDst, const rUDO_RotBlitEdgeLeft* pkLeft, const rUDO_RotBlitEdgeRight* pkRight,
                     const Walk_t& k, const Pixel& rkPixel)
    {
        int32_t Y = pkRight[0].m_iFirstRow;
        if (Y >= k.iEndRow)
            return;
        const int32_t iClipL = pkDst->GetClipX1(), iClipR = pkDst->GetClipX2();
        rUDO_RotBlitEdgeLeft kL = {0, 0, 0, 0, 0, 0, 0};
        rUDO_RotBlitEdgeRight kR = {0, 0, 0};
        int iNextLeft = 0, iNextRight = 0;
        unsigned char* pubRow = static_cast<unsigned char*>(pkDst->GetPixels()) + size_t(Y) * pkDst->GetPitch();
        do
        {
            if (iNextRight < k.iRightCount && pkRight[iNextRight].m_iFirstRow == Y)
                kR = pkRight[iNextRight++];
            if (iNextLeft < k.iLeftCount && pkLeft[iNextLeft].m_iFirstRow == Y)
                kL = pkLeft[iNextLeft++];
            const int32_t xl = rUDO_ASR(kL.m_fxX, 16), xr = rUDO_ASR(kR.m_fxX, 16);
            if (xl < iClipR + 1 && iClipL < xr)
            {
                int32_t xs = xl, fxU = kL.m_fxU, fxV = kL.m_fxV;
                if (iClipL > xl)
                {
                    const uint32_t n = uint32_t(iClipL - xl);
                    fxU = Add(fxU, int32_t(uint32_t(k.fxStepU) * n));
                    fxV = Add(fxV, int32_t(uint32_t(k.fxStepV) * n));
                    xs = iClipL;
                }
                const int32_t xe = xr < iClipR + 1 ? xr : iClipR + 1;
                DstT* pDst = reinterpret_cast<DstT*>(pubRow);
                Draw<PATH>(rkPixel, pDst + xs, k, fxU, fxV);
                const int64_t iRest = 65536 - (kL.m_fxX & 65535);
                fxU = Add(fxU, int32_t(Asr16(int64_t(k.fxStepU) * iRest)));
                fxV = Add(fxV, int32_t(Asr16(int64_t(k.fxStepV) * iRest)));
                Span<PATH>(rkPixel, pDst, k, xs + 1, xe, fxU, fxV);
            }
            kR.m_fxX = Add(kR.m_fxX, kR.m_fxStepX);
            kL.m_fxU = Add(kL.m_fxU, kL.m_fxStepU);
            kL.m_fxV = Add(kL.m_fxV, kL.m_fxStepV);
            kL.m_fxX = Add(kL.m_fxX, kL.m_fxStepX);
            pubRow += pkDst->GetPitch();
            ++Y;
        } while (Y < k.iEndRow);
    }

    // (v >> 16) of a 64-bit product, rounding toward minus infinity; the low 32 bits count.
    static uint32_t Asr16(int64_t v) { return uint32_t(uint64_t(v >= 0 ? (v >> 16) : ~(~v >> 16))); }
};

// The conversion of a same-format rotation: the sample as it is, except that an RGB32
// sample drawn onto a format with alpha is made opaque, and a keyed RGB32 rotation
// writes its samples without the top byte.
template <class SrcAccess, class DstAccess, bool KEY>
struct rUDO_RotSameConvert : rUDO_ConvertSample<SrcAccess, DstAccess>
{
};

template <class Access>
struct rUDO_RotSameConvert<Access, Access, false>
{
    template <class T>
    static T Apply(T s)
    {
        return s;
    }
};

// The rotation templates of one pair of pixel formats: the source's value type, pointer
// type and pixel access, then the destination's. The geometry parameters go unchanged
// to the set-up (rUDO_RotBlitParam); of the flags only rUDO_BLIT_BILINEAR is read.
template <class SrcT, class SrcP, class SrcAccess, class DstT, class DstP, class DstAccess>
class rUDO_RotBlit
{
public:
    // Source pixels in the destination's format (an RGB32 source counting as ARGB32's
    // and ARGB4444's, made opaque): stored at global alpha 255, blended below it.
    static void RotBlit_Int(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkDst, unsigned int uiSrcW, unsigned int uiSrcH,
                            unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX, float fCenterY, float fAngle,
                            unsigned int uiFlags, float fScaleX, float fScaleY, float fPivotU, float fPivotV,
                            unsigned char ubAlpha)
    {
        Copy<rUDO_RotSameConvert<SrcAccess, DstAccess, false>, false>(pkSrc, pkDst, uiSrcW, uiSrcH, uiSrcX, uiSrcY,
                                                                      fCenterX, fCenterY, fAngle, uiFlags, fScaleX,
                                                                      fScaleY, fPivotU, fPivotV, ubAlpha, 0);
    }

    // The same, leaving the pixels whose sample equals the key (in the source's format).
    static void RotBlit_Int_CK(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkDst, unsigned int uiSrcW, unsigned int uiSrcH,
                               unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX, float fCenterY, float fAngle,
                               unsigned int uiFlags, float fScaleX, float fScaleY, float fPivotU, float fPivotV,
                               unsigned char ubAlpha, unsigned int uiColorKey)
    {
        Copy<rUDO_RotSameConvert<SrcAccess, DstAccess, true>, true>(pkSrc, pkDst, uiSrcW, uiSrcH, uiSrcX, uiSrcY,
                                                                    fCenterX, fCenterY, fAngle, uiFlags, fScaleX,
                                                                    fScaleY, fPivotU, fPivotV, ubAlpha, uiColorKey);
    }

    // Source pixels converted to the destination's format (an A5_2 mask as grey levels),
    // stored at global alpha 255 with the alpha they carry, blended below it, onto
    // formats with alpha by that alpha too.
    static void RotBlit_RGB(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkDst, unsigned int uiSrcW, unsigned int uiSrcH,
                            unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX, float fCenterY, float fAngle,
                            unsigned int uiFlags, float fScaleX, float fScaleY, float fPivotU, float fPivotV,
                            unsigned char ubAlpha)
    {
        Copy<rUDO_ConvertSample<typename Sampler_t::Access_t, DstAccess>, false>(
            pkSrc, pkDst, uiSrcW, uiSrcH, uiSrcX, uiSrcY, fCenterX, fCenterY, fAngle, uiFlags, fScaleX, fScaleY,
            fPivotU, fPivotV, ubAlpha, 0);
    }

    // The source as a coverage mask (A8 bytes or the alpha of ARGB32) painted in a colour
    // of the destination's format; pixels of weight 0 are not written.
    static void RotBlit_IntCol(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkDst, unsigned int uiSrcW, unsigned int uiSrcH,
                               unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX, float fCenterY,
                               unsigned int uiColor, float fAngle, unsigned int uiFlags, float fScaleX, float fScaleY,
                               float fPivotU, float fPivotV, unsigned char ubAlpha)
    {
        const rUDO_MaskPaint<SrcT, SrcAccess, DstT, DstAccess, true, false> kPixel = {static_cast<DstT>(uiColor),
                                                                                      ubAlpha};
        Walk(pkSrc, pkDst, uiSrcW, uiSrcH, uiSrcX, uiSrcY, fCenterX, fCenterY, fAngle, uiFlags, fScaleX, fScaleY,
             fPivotU, fPivotV, kPixel);
    }

    // A two-colour mask (A5_2 bytes) painted with two colours of the destination's format.
    static void RotBlit_Int2Col(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkDst, unsigned int uiSrcW, unsigned int uiSrcH,
                                unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX, float fCenterY,
                                unsigned int uiColor1, unsigned int uiColor2, float fAngle, unsigned int uiFlags,
                                float fScaleX, float fScaleY, float fPivotU, float fPivotV, unsigned char ubAlpha)
    {
        const rUDO_TwoColorPaint<DstT, DstAccess> kPixel = {static_cast<DstT>(uiColor1), static_cast<DstT>(uiColor2),
                                                            ubAlpha};
        Walk(pkSrc, pkDst, uiSrcW, uiSrcH, uiSrcX, uiSrcY, fCenterX, fCenterY, fAngle, uiFlags, fScaleX, fScaleY,
             fPivotU, fPivotV, kPixel);
    }

    // The 2×2 block of two-colour mask bytes at pubBlock decoded: the four bytes, their
    // coverages and colours (0 and black for transparent tags). The result is 0 when all
    // four bytes are 0 or 1 (then only the bytes are written), else 2.
    static void decodePixel(unsigned char* pubCoverage, DstT* pkColor, unsigned char* pubBytes, unsigned char* pubBlock,
                            rUDO_Bitmap* pkSrc, DstT kColor1, DstT kColor2, unsigned char& rubResult)
    {
        const rUDO_TwoColorPaint<DstT, DstAccess> kPaint = {kColor1, kColor2, 255};
        const rUDO_StretchTexel kTexel = {pubBlock, 1, pkSrc->GetPitch(), 0, 0};
        rubResult = kPaint.DecodeBlock(kTexel, pubCoverage, pkColor, pubBytes) ? 2 : 0;
    }

    template <class Pixel>
    static void Walk(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkDst, unsigned int uiSrcW, unsigned int uiSrcH,
                     unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX, float fCenterY, float fAngle,
                     unsigned int uiFlags, float fScaleX, float fScaleY, float fPivotU, float fPivotV,
                     const Pixel& rkPixel)
    {
        rUDO_RotWalk<SrcT, DstT>::Run(pkSrc, nullptr, 0, pkDst, uiSrcW, uiSrcH, uiSrcX, uiSrcY, fCenterX, fCenterY,
                                      fAngle, uiFlags, fScaleX, fScaleY, fPivotU, fPivotV, rkPixel);
    }

private:
    typedef rUDO_Sampler<SrcT, SrcAccess> Sampler_t;

    template <class Convert, bool KEY>
    static void Copy(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkDst, unsigned int uiSrcW, unsigned int uiSrcH,
                     unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX, float fCenterY, float fAngle,
                     unsigned int uiFlags, float fScaleX, float fScaleY, float fPivotU, float fPivotV,
                     unsigned char ubAlpha, unsigned int uiColorKey)
    {
        const rUDO_SampleCopy<Sampler_t, DstT, DstAccess, Convert, SrcAccess, KEY> kPixel = {ubAlpha, uiColorKey};
        Walk(pkSrc, pkDst, uiSrcW, uiSrcH, uiSrcX, uiSrcY, fCenterX, fCenterY, fAngle, uiFlags, fScaleX, fScaleY,
             fPivotU, fPivotV, kPixel);
    }
};

// The rotation templates that take each pixel's opacity from an alpha bitmap read at the
// source's positions (the source itself for its own alpha): the source's, the
// destination's and the alpha bitmap's value type, pointer type and pixel access.
template <class SrcT, class SrcP, class SrcAccess, class DstT, class DstP, class DstAccess, class AlphaT, class AlphaP,
          class AlphaAccess>
class rUDO_RotBlitAlpha
{
public:
    // Every pixel mixed toward the source sample, converted to the destination's format,
    // by the alpha bitmap's coverage times the global alpha; the source's own alpha does
    // not count. The same-format and the converting pairs differ only in the conversion.
    static void RotBlit_IntAlpha(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkAlpha, rUDO_Bitmap* pkDst, unsigned int uiSrcW,
                                 unsigned int uiSrcH, unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX,
                                 float fCenterY, float fAngle, unsigned int uiFlags, float fScaleX, float fScaleY,
                                 float fPivotU, float fPivotV, unsigned char ubAlpha)
    {
        Paint(pkSrc, pkAlpha, pkDst, uiSrcW, uiSrcH, uiSrcX, uiSrcY, fCenterX, fCenterY, fAngle, uiFlags, fScaleX,
              fScaleY, fPivotU, fPivotV, ubAlpha);
    }

    static void RotBlit_RGBAlpha(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkAlpha, rUDO_Bitmap* pkDst, unsigned int uiSrcW,
                                 unsigned int uiSrcH, unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX,
                                 float fCenterY, float fAngle, unsigned int uiFlags, float fScaleX, float fScaleY,
                                 float fPivotU, float fPivotV, unsigned char ubAlpha)
    {
        Paint(pkSrc, pkAlpha, pkDst, uiSrcW, uiSrcH, uiSrcX, uiSrcY, fCenterX, fCenterY, fAngle, uiFlags, fScaleX,
              fScaleY, fPivotU, fPivotV, ubAlpha);
    }

private:
    static void Paint(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkAlpha, rUDO_Bitmap* pkDst, unsigned int uiSrcW,
                      unsigned int uiSrcH, unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX, float fCenterY,
                      float fAngle, unsigned int uiFlags, float fScaleX, float fScaleY, float fPivotU, float fPivotV,
                      unsigned char ubAlpha)
    {
        if (pkAlpha == nullptr)
            return;
        const rUDO_SampleAlphaPaint<rUDO_Sampler<SrcT, SrcAccess>, DstT, DstAccess, AlphaT, AlphaAccess,
                                    rUDO_ConvertSample<SrcAccess, DstAccess>>
            kPixel = {ubAlpha};
        rUDO_RotWalk<SrcT, DstT>::Run(pkSrc, pkAlpha, sizeof(AlphaT), pkDst, uiSrcW, uiSrcH, uiSrcX, uiSrcY, fCenterX,
                                      fCenterY, fAngle, uiFlags, fScaleX, fScaleY, fPivotU, fPivotV, kPixel);
    }
};

#endif
