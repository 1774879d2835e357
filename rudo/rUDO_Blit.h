#ifndef RUDO_BLIT_H
#define RUDO_BLIT_H

#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_BitmapPixels.h"
#include "rudo/rUDO_Cases.h"
#include "rudo/rUDO_PixelA8_Access.h"
#include "rudo/rUDO_PixelARGB32_Access.h"
#include "rudo/rUDO_PixelARGB4444_Access.h"
#include "rudo/rUDO_PixelRGB32_Access.h"
#include "rudo/rUDO_PixelRGB565_Access.h"
#include "rudo/raster/loops_copy.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

// ---- Policies of the per-row copies and blends (rUDO_Blit::Copy and ::Blend) ----
// A row converts through one 0xAARRGGBB word: the source pixel widened to it, a top-byte
// rule applied, the word narrowed to the destination's pixel; a blend mixes the narrowed
// word into the pixel by the destination's mix.

// A source pixel widened to 0xAARRGGBB. The top byte of an RGB32 word is carried as it is:
// some destinations read it as an alpha.
template <class Access>
struct rUDO_Widen;
template <>
struct rUDO_Widen<rUDO_PixelARGB32_Access>
{
    static uint32_t Word(uint32_t uiPixel) { return uiPixel; }
};
template <>
struct rUDO_Widen<rUDO_PixelRGB32_Access>
{
    static uint32_t Word(uint32_t uiPixel) { return uiPixel; }
};
template <>
struct rUDO_Widen<rUDO_PixelARGB4444_Access>
{
    static uint32_t Word(uint32_t uiPixel) { return rUDO_PixelARGB4444_Access::Widen(static_cast<unsigned short>(uiPixel)); }
};
template <>
struct rUDO_Widen<rUDO_PixelRGB565_Access>
{
    static uint32_t Word(uint32_t uiPixel) { return 0xFF000000u | rUDO_PixelRGB565_Access::Widen(uiPixel); }
};
// An A8 byte is a grey whose alpha is the byte too.
template <>
struct rUDO_Widen<rUDO_PixelA8_Access>
{
    static uint32_t Word(uint32_t uiPixel) { return uiPixel * 0x01010101u; }
};

// A 0xAARRGGBB word narrowed to a destination pixel: the destination's FromColor; a
// 32-bit word is stored whole, top byte included.
template <class Access>
struct rUDO_Narrow
{
    static uint32_t Pixel(uint32_t uiWord) { return Access::FromColor(uiWord); }
};
template <>
struct rUDO_Narrow<rUDO_PixelRGB32_Access>
{
    static uint32_t Pixel(uint32_t uiWord) { return uiWord; }
};

// What a copy leaves in the word's top byte before it is narrowed.
struct rUDO_TopKept
{
    static uint32_t Apply(uint32_t uiWord) { return uiWord; }
};
struct rUDO_TopOpaque
{
    static uint32_t Apply(uint32_t uiWord) { return uiWord | 0xFF000000u; }
};
struct rUDO_TopClear
{
    static uint32_t Apply(uint32_t uiWord) { return uiWord & 0x00FFFFFFu; }
};

// The destination's mix of the narrowed source into the pixel at the global alpha.
template <class Access>
struct rUDO_MixLinearOf
{
    template <class Pixel>
    static Pixel Apply(Pixel d, Pixel s, unsigned char ubAlpha)
    {
        return static_cast<Pixel>(Access::MixLinear(d, s, ubAlpha));
    }
};
template <class Access>
struct rUDO_MixLinearSrcAlphaOf
{
    template <class Pixel>
    static Pixel Apply(Pixel d, Pixel s, unsigned char ubAlpha)
    {
        return static_cast<Pixel>(Access::MixLinearSrcAlpha(d, s, ubAlpha));
    }
};
template <class Access>
struct rUDO_BlendPixelOf
{
    template <class Pixel>
    static Pixel Apply(Pixel d, Pixel s, unsigned char ubAlpha)
    {
        unsigned int uiPixel = d;
        Access::BlendPixel(&uiPixel, s, ubAlpha);
        return static_cast<Pixel>(uiPixel);
    }
};

// The colour-key compare of a keyed row: the source format's own, or none at all.
struct rUDO_NoKey
{
    static bool Matches(uint32_t, uint32_t) { return false; }
};
// The whole key against the whole pixel: a key wider than the pixel never matches.
struct rUDO_KeyExact
{
    static bool Matches(uint32_t uiPixel, uint32_t uiKey) { return uiPixel == uiKey; }
};
template <class Access>
struct rUDO_KeyOf
{
    static bool Matches(uint32_t uiPixel, uint32_t uiKey) { return Access::MatchesKey(uiPixel, uiKey); }
};

// The generic 1:1 loops of the bitmap classes: one template over a source and a
// destination pixel policy, each given with its pixel and pointer type. Every loop
// draws a rectangle that is already clipped and lies inside both bitmaps, and reads
// no flags.
//
// The destination policy supplies ReadBack (its pixel as an opaque 0xFFRRGGBB for
// blends on 8-bit channels), FromColor (a 0x??RRGGBB colour narrowed to a pixel) and
// MixLinear (its own mix of two pixels). The source policy supplies ToRGB (its pixel as
// 0x00RRGGBB) and MatchesKey; a two-colour mask policy supplies Tag and Level instead.
// Blends on 8-bit channels use rUDOBlit_MixLinear and keep only its colour channels.
// Pixels that are 32-bit words whose widening and narrowing leave them unchanged.
template <class Access>
struct IsWord32 : std::false_type
{
};
template <>
struct IsWord32<rUDO_PixelARGB32_Access> : std::true_type
{
};
template <>
struct IsWord32<rUDO_PixelRGB32_Access> : std::true_type
{
};

template <class SrcPixel, class SrcPointer, class SrcAccess, class DstPixel, class DstPointer, class DstAccess>
class rUDO_Blit
{
public:
    // A 0xAARRGGBB colour with straight alpha A: at 255 every pixel becomes the colour
    // narrowed; otherwise each pixel is read back and every channel moves toward the
    // colour's by A / 256 (A as it is, so 0 leaves the pixel), then narrowed.
    static void Fill_Color(rUDO_Bitmap* pkBitmap, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiX,
                           unsigned int uiY, unsigned int uiColor)
    {
        const uint32_t uiAlpha = uiColor >> 24;
        if (uiAlpha == 255)
        {
            rUDO_FillPixelRows<DstPixel>(pkBitmap->PixelAt(uiX, uiY, sizeof(DstPixel)), pkBitmap->GetPitch(), uiWidth,
                                         uiHeight, static_cast<DstPixel>(DstAccess::FromColor(uiColor)));
            return;
        }
        rUDO_WalkPixels(uiWidth, uiHeight, rUDO_PlaneAt(pkBitmap, sizeof(DstPixel), uiX, uiY), rUDO_NoPlane(),
                        rUDO_NoPlane(), [&](unsigned char* pubDst, unsigned char*, unsigned char*) {
                            rUDO_StorePixel<DstPixel>(pubDst, BlendColor(pubDst, uiColor, uiAlpha));
                        });
    }

    // Copies the source's pixels converted to the destination's format. A pixel the
    // colour key matches is left out; below alpha 255 the converted pixel is mixed in
    // by the destination's own mix.
    static void Blit_Convert(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkDst, unsigned int uiWidth, unsigned int uiHeight,
                             unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiDstX, unsigned int uiDstY,
                             bool bColorKey, unsigned int uiColorKey, unsigned char ubAlpha)
    {
        rUDO_WalkPixels(uiWidth, uiHeight, rUDO_PlaneAt(pkDst, sizeof(DstPixel), uiDstX, uiDstY),
                        rUDO_PlaneAt(pkSrc, sizeof(SrcPixel), uiSrcX, uiSrcY), rUDO_NoPlane(),
                        [&](unsigned char* pubDst, unsigned char* pubSrc, unsigned char*) {
                            const SrcPixel kPixel = rUDO_LoadPixel<SrcPixel>(pubSrc);
                            if (bColorKey && SrcAccess::MatchesKey(kPixel, uiColorKey))
                                return;
                            const DstPixel kColor =
                                static_cast<DstPixel>(DstAccess::FromColor(SrcAccess::ToRGB(kPixel)));
                            if (ubAlpha == 255)
                                rUDO_StorePixel<DstPixel>(pubDst, kColor);
                            else
                                rUDO_StorePixel<DstPixel>(
                                    pubDst, DstAccess::MixLinear(rUDO_LoadPixel<DstPixel>(pubDst), kColor, ubAlpha));
                        });
    }

    // One row of a blit table: each source pixel widened, given the top-byte rule and
    // narrowed to the destination's format. A pixel the key policy matches is left out.
    template <class Top, class Key = rUDO_NoKey>
    static void Copy(const rUDO_Draw& rkDraw)
    {
        if constexpr (std::is_same<Top, rUDO_TopKept>::value && std::is_same<Key, rUDO_NoKey>::value &&
                      IsWord32<SrcAccess>::value && IsWord32<DstAccess>::value)
        {
            // 32-bit words carried unchanged: a row apart from its source row is one
            // block copy; a row that overlaps its source keeps the pixel order.
            rUDO_PixelPlane kDst = rUDO_PlaneAt(rkDraw.m_pkDst, 4, rkDraw.DstX(), rkDraw.DstY());
            rUDO_PixelPlane kSrc = rUDO_PlaneAt(rkDraw.m_pkSrc, 4, rkDraw.m_uiSrcX, rkDraw.m_uiSrcY);
            size_t uiBytes = size_t(rkDraw.m_uiWidth) * 4u;
            unsigned int uiRows = rkDraw.m_uiHeight;
            // Rows without a gap between them in both bitmaps are one long row.
            if (kDst.m_uiPitch == uiBytes && kSrc.m_uiPitch == uiBytes)
            {
                uiBytes *= uiRows;
                uiRows = uiRows != 0 ? 1 : 0;
            }
            for (unsigned int y = 0; y < uiRows; ++y, kDst.NextRow(), kSrc.NextRow())
            {
                unsigned char* pubDst = kDst.At(0);
                unsigned char* pubSrc = kSrc.At(0);
                if (pubDst == nullptr || pubSrc == nullptr)
                    return;
                if (NLoops::BlocksApart(pubDst, pubSrc, uiBytes))
                    NLoops::CopyBlock(pubDst, pubSrc, uiBytes);
                else
                    for (size_t x = 0; x < uiBytes; x += 4)
                        rUDO_StorePixel<DstPixel>(pubDst + x, rUDO_LoadPixel<SrcPixel>(pubSrc + x));
            }
            return;
        }
        WalkUnkeyed<Key>(rkDraw, [](unsigned char* pubDst, SrcPixel kPixel) {
            rUDO_StorePixel<DstPixel>(pubDst, Converted<Top>(kPixel));
        });
    }

    // One row of a blit table: each source pixel widened and narrowed, then mixed into the
    // destination pixel at the global alpha by the Mix policy. Every pixel is visited, also
    // at alpha 0. A pixel the key policy matches is left out.
    template <class Mix, class Key = rUDO_NoKey>
    static void Blend(const rUDO_Draw& rkDraw)
    {
        const unsigned char ubAlpha = rkDraw.m_ubAlpha;
        WalkUnkeyed<Key>(rkDraw, [ubAlpha](unsigned char* pubDst, SrcPixel kPixel) {
            rUDO_StorePixel<DstPixel>(
                pubDst, Mix::Apply(rUDO_LoadPixel<DstPixel>(pubDst), Converted<rUDO_TopKept>(kPixel), ubAlpha));
        });
    }

    // Paints a two-colour mask, read byte by byte whatever the mask's own pixel size.
    // Per tag: 0 leaves the pixel; 4 moves it toward colour 1 by the level; 6 moves it
    // to colour 2; 2 writes the mix from colour 1 to colour 2 by the level, without the
    // pixel. A global alpha below 255 scales the weights of tags 4 and 6 only.
    static void Blit_2ColorInt(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkDst, unsigned int uiWidth, unsigned int uiHeight,
                               unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiDstX, unsigned int uiDstY,
                               unsigned int uiColor1, unsigned int uiColor2, unsigned char ubAlpha)
    {
        rUDO_WalkPixels(
            uiWidth, uiHeight, rUDO_PlaneAt(pkDst, sizeof(DstPixel), uiDstX, uiDstY),
            rUDO_PlaneAt(pkSrc, sizeof(SrcPixel), uiSrcX, uiSrcY), rUDO_NoPlane(),
            [&](unsigned char* pubDst, unsigned char* pubSrc, unsigned char*) {
                const uint32_t uiByte = rUDO_LoadPixel<SrcPixel>(pubSrc);
                const uint32_t uiLevel = SrcAccess::Level(uiByte);
                switch (SrcAccess::Tag(uiByte))
                {
                case 4:
                    rUDO_StorePixel<DstPixel>(pubDst, BlendColor(pubDst, uiColor1, Scaled(uiLevel, ubAlpha)));
                    break;
                case 6:
                    rUDO_StorePixel<DstPixel>(pubDst, BlendColor(pubDst, uiColor2, Scaled(255, ubAlpha)));
                    break;
                case 2:
                    rUDO_StorePixel<DstPixel>(pubDst, static_cast<DstPixel>(DstAccess::FromColor(rUDOBlit_MixLinear(
                                                          uiColor1, uiColor2, static_cast<unsigned char>(uiLevel)))));
                    break;
                default:
                    break;
                }
            });
    }

    // The three on the rectangle of a call, as the rows of a case table run them.
    static void Fill(const rUDO_Draw& rkDraw)
    {
        Fill_Color(rkDraw.m_pkDst, rkDraw.m_uiWidth, rkDraw.m_uiHeight, rkDraw.DstX(), rkDraw.DstY(), rkDraw.m_uiColor);
    }
    static void Convert(const rUDO_Draw& rkDraw)
    {
        Blit_Convert(rkDraw.m_pkSrc, rkDraw.m_pkDst, rkDraw.m_uiWidth, rkDraw.m_uiHeight, rkDraw.m_uiSrcX,
                     rkDraw.m_uiSrcY, rkDraw.DstX(), rkDraw.DstY(), rkDraw.HasColorKey(), rkDraw.m_uiColorKey,
                     rkDraw.m_ubAlpha);
    }
    static void TwoColor(const rUDO_Draw& rkDraw)
    {
        Blit_2ColorInt(rkDraw.m_pkSrc, rkDraw.m_pkDst, rkDraw.m_uiWidth, rkDraw.m_uiHeight, rkDraw.m_uiSrcX,
                       rkDraw.m_uiSrcY, rkDraw.DstX(), rkDraw.DstY(), rkDraw.m_uiColor, rkDraw.m_uiColor2,
                       rkDraw.m_ubAlpha);
    }

private:
    // The rectangle of a call walked from the top left; op(destination address, source
    // pixel) runs for every source pixel the key policy does not match.
    template <class Key, class Op>
    static void WalkUnkeyed(const rUDO_Draw& rkDraw, Op op)
    {
        const uint32_t uiKey = rkDraw.m_uiColorKey;
        rUDO_WalkPixels(rkDraw.m_uiWidth, rkDraw.m_uiHeight,
                        rUDO_PlaneAt(rkDraw.m_pkDst, sizeof(DstPixel), rkDraw.DstX(), rkDraw.DstY()),
                        rUDO_PlaneAt(rkDraw.m_pkSrc, sizeof(SrcPixel), rkDraw.m_uiSrcX, rkDraw.m_uiSrcY),
                        rUDO_NoPlane(), [&](unsigned char* pubDst, unsigned char* pubSrc, unsigned char*) {
                            const SrcPixel kPixel = rUDO_LoadPixel<SrcPixel>(pubSrc);
                            if (!Key::Matches(kPixel, uiKey))
                                op(pubDst, kPixel);
                        });
    }

    template <class Top>
    static DstPixel Converted(SrcPixel kPixel)
    {
        return static_cast<DstPixel>(rUDO_Narrow<DstAccess>::Pixel(Top::Apply(rUDO_Widen<SrcAccess>::Word(kPixel))));
    }

    // The pixel at p read back and moved toward the colour by weight / 256 on 8-bit
    // channels (255 gives the colour), narrowed again.
    static DstPixel BlendColor(const unsigned char* pubDst, uint32_t uiColor, uint32_t uiWeight)
    {
        const uint32_t uiBack = DstAccess::ReadBack(rUDO_LoadPixel<DstPixel>(pubDst));
        return static_cast<DstPixel>(
            DstAccess::FromColor(rUDOBlit_MixLinear(uiBack, uiColor, static_cast<unsigned char>(uiWeight))));
    }

    // A weight under a global alpha: the product over 256, the weight itself at 255.
    static uint32_t Scaled(uint32_t uiWeight, unsigned char ubAlpha)
    {
        return ubAlpha == 255 ? uiWeight : (uiWeight * ubAlpha) >> 8;
    }
};

#endif
