#ifndef RUDO_STRETCHROUTES_H
#define RUDO_STRETCHROUTES_H

#include "rudo/raster/neonloops.h"
#include "rudo/raster/rUDO_StretchBlit.h"
#include "rudo/raster/rUDO_RLEBlit.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_Cases.h"
#include "rudo/rUDO_PixelA8_Access.h"
#include "rudo/rUDO_PixelARGB32_Access.h"
#include "rudo/rUDO_PixelARGB4444_Access.h"
#include "rudo/rUDO_PixelRGB32_Access.h"
#include "rudo/rUDO_PixelRGB565_Access.h"

#include <cstddef>
#include <type_traits>

// The stretch entry points (StretchBlit, StretchBlitAlpha) of the pixel-format classes as
// ordered tables of cases, like their fills and blits (rUDO_Cases.h): a row names the
// source types and the alpha bitmaps it takes, the conditions that must hold and its
// route; the first row that applies draws the call, and a call no row takes draws
// nothing. The routes:
//   run-length  a run-length image enlarged by the whole factors dstW / srcW and
//               dstH / srcH (cut to 16 bits) through the destination format's blit slot;
//               an empty slot is reported in one "ERROR: " line and nothing is drawn
//   fill        a one-pixel source of the destination's format: the destination
//               rectangle inside the clip rectangle filled with it (blended below
//               alpha 255); the row applies only where render state 29 is 1, neither
//               the bilinear filter nor the colour key is asked for, the source
//               rectangle is one pixel inside the source and both fill entries are there
//   loops       a clipping front end (nearest, or bilinear for rUDO_BLIT_BILINEAR) and
//               its loop; the colour key plays no part. Nothing is drawn when the clip
//               rectangle is empty or the source rectangle reaches outside the source
//               (or, with an A8 plane, outside the alpha bitmap): the front ends never
//               look at the source's size
//   template    the stretch templates, chosen by the source's type (rUDO_StretchByType)
// A source extent of 0 draws nothing on every route.

// One stretch call as the entry point received it.
struct rUDO_StretchCall
{
    rUDO_Bitmap* m_pkDst;
    rUDO_Bitmap* m_pkSrc;
    rUDO_Bitmap* m_pkAlpha; // StretchBlitAlpha's alpha bitmap (may be null)
    bool m_bAlphaCall;      // StretchBlitAlpha
    unsigned int m_uiSrcWidth;
    unsigned int m_uiSrcHeight;
    unsigned int m_uiSrcX;
    unsigned int m_uiSrcY;
    unsigned int m_uiDstWidth;
    unsigned int m_uiDstHeight;
    int m_iDstX;
    int m_iDstY;
    unsigned int m_uiFlags;
    unsigned char m_ubAlpha;
    unsigned int m_uiColorKey;

    bool Bilinear() const { return (m_uiFlags & rUDO_BLIT_BILINEAR) != 0; }
};

// Alpha bitmaps a row takes. A bitmap counts by its type, and also as the source's own
// when it is the source itself.
const unsigned int rUDO_ALPHA_NULL = 0x1;   // none (StretchBlit's rows take it)
const unsigned int rUDO_ALPHA_SELF = 0x2;   // the source itself
const unsigned int rUDO_ALPHA_A8 = 0x4;     // of type A8
const unsigned int rUDO_ALPHA_ARGB32 = 0x8; // of type ARGB32
const unsigned int rUDO_ALPHA_OTHER = 0x10; // of any other type
const unsigned int rUDO_ALPHA_OWN = rUDO_ALPHA_NULL | rUDO_ALPHA_SELF; // the source's own alpha channel
const unsigned int rUDO_ALPHA_GIVEN = rUDO_ALPHA_SELF | rUDO_ALPHA_A8 | rUDO_ALPHA_ARGB32 | rUDO_ALPHA_OTHER;
const unsigned int rUDO_ALPHA_ANY = rUDO_ALPHA_NULL | rUDO_ALPHA_GIVEN;

// The clipping front ends by argument list (neonloops.h).
typedef void (*rUDO_FrontEndA_t)(void*, const void*, unsigned int, unsigned int, int, int, unsigned int, unsigned int,
                                 unsigned int, unsigned int, unsigned int, unsigned int, unsigned int, unsigned int);
typedef void (*rUDO_FrontEndB_t)(void*, const void*, unsigned int, unsigned int, int, int, unsigned int, unsigned int,
                                 unsigned int, unsigned int, unsigned int, unsigned int, unsigned int, unsigned int,
                                 unsigned int);
typedef void (*rUDO_FrontEndC_t)(void*, const void*, const void*, unsigned int, unsigned int, unsigned int, int, int,
                                 unsigned int, unsigned int, unsigned int, unsigned int, unsigned int, unsigned int,
                                 unsigned int, unsigned int, unsigned int);

// The colour-mask front ends: an A8 mask painted in a colour of the destination's format.
typedef void (*rUDO_FrontEndD_t)(void*, const void*, unsigned int, unsigned int, int, int, unsigned int, unsigned int,
                                 unsigned int, unsigned int, unsigned int, unsigned int, unsigned int, unsigned int,
                                 unsigned int, unsigned int);

// What a row draws with.
struct rUDO_StretchAction
{
    enum Kind_t
    {
        RUNLENGTH, // m_ppfnRunLength: the blit slot
        FILL,      // m_ppfnFill, m_ppfnFillAg: the fill entries
        LOOPS_A,   // m_apfnA: the front ends without alpha
        LOOPS_B,   // m_apfnB: with the global alpha (passed also when it is 255)
        LOOPS_C,   // m_apfnC: with the alpha bitmap's bytes as the A8 plane and the global alpha
        TEMPLATE   // m_pfnTemplate: the stretch templates (rUDO_StretchByType)
    };
    Kind_t m_eKind;
    rUDO_RLEBlit_t* m_ppfnRunLength;
    neonloops_fill_t* m_ppfnFill;
    neonloops_fill_ag_t* m_ppfnFillAg;
    rUDO_FrontEndA_t m_apfnA[2]; // nearest, bilinear
    rUDO_FrontEndB_t m_apfnB[2];
    rUDO_FrontEndC_t m_apfnC[2];
    void (*m_pfnTemplate)(const rUDO_StretchCall& rkCall);
};

inline constexpr rUDO_StretchAction rUDO_StretchRunLength(rUDO_RLEBlit_t* ppfnBlit)
{
    return {rUDO_StretchAction::RUNLENGTH, ppfnBlit, nullptr, nullptr, {}, {}, {}, nullptr};
}

inline constexpr rUDO_StretchAction rUDO_StretchFill(neonloops_fill_t* ppfnFill, neonloops_fill_ag_t* ppfnFillAg)
{
    return {rUDO_StretchAction::FILL, nullptr, ppfnFill, ppfnFillAg, {}, {}, {}, nullptr};
}

inline constexpr rUDO_StretchAction rUDO_StretchLoops(rUDO_FrontEndA_t pfnNearest, rUDO_FrontEndA_t pfnBilinear)
{
    return {rUDO_StretchAction::LOOPS_A, nullptr, nullptr, nullptr, {pfnNearest, pfnBilinear}, {}, {}, nullptr};
}

inline constexpr rUDO_StretchAction rUDO_StretchLoops(rUDO_FrontEndB_t pfnNearest, rUDO_FrontEndB_t pfnBilinear)
{
    return {rUDO_StretchAction::LOOPS_B, nullptr, nullptr, nullptr, {}, {pfnNearest, pfnBilinear}, {}, nullptr};
}

inline constexpr rUDO_StretchAction rUDO_StretchLoops(rUDO_FrontEndC_t pfnNearest, rUDO_FrontEndC_t pfnBilinear)
{
    return {rUDO_StretchAction::LOOPS_C, nullptr, nullptr, nullptr, {}, {}, {pfnNearest, pfnBilinear}, nullptr};
}

inline constexpr rUDO_StretchAction rUDO_StretchTemplate(void (*pfnTemplate)(const rUDO_StretchCall&))
{
    return {rUDO_StretchAction::TEMPLATE, nullptr, nullptr, nullptr, {}, {}, {}, pfnTemplate};
}

// One row of a table: source types (rUDO_SRC_ bits of rUDO_Cases.h), alpha bitmaps
// (rUDO_ALPHA_ bits), conditions (rUDO_IF_LOOPS, rUDO_IF_OPAQUE, rUDO_IF_BLEND of
// rUDO_Cases.h, all of which must hold) and the route.
struct rUDO_StretchCase
{
    unsigned int m_uiSources;
    unsigned int m_uiAlpha;
    unsigned int m_uiConditions;
    rUDO_StretchAction m_kAction;
};

// Draws the call by the first row that applies. pcClass and pcMethod name the entry point
// in the log ("rUDO_BitmapRGB565", "StretchBlit").
void rUDO_RunStretch(const rUDO_StretchCase* pkRows, size_t uiRows, const rUDO_StretchCall& rkCall,
                     const char* pcClass, const char* pcMethod);

template <size_t N>
void rUDO_RunStretch(const rUDO_StretchCase (&akRows)[N], const rUDO_StretchCall& rkCall, const char* pcClass,
                     const char* pcMethod)
{
    rUDO_RunStretch(akRows, N, rkCall, pcClass, pcMethod);
}

// A pixel format as the stretch templates take it: value type, pixel access and the
// bitmaps' type ID.
template <class T, class Access, unsigned int uiType>
struct rUDO_StretchFormat
{
    typedef T Value_t;
    typedef Access Access_t;
    static const unsigned int TYPE = uiType;
};
typedef rUDO_StretchFormat<unsigned char, rUDO_PixelA8_Access, rUDO_BITMAP_A8> rUDO_StretchA8;
typedef rUDO_StretchFormat<unsigned int, rUDO_PixelARGB32_Access, rUDO_BITMAP_ARGB32> rUDO_StretchARGB32;
typedef rUDO_StretchFormat<unsigned short, rUDO_PixelARGB4444_Access, rUDO_BITMAP_ARGB4444> rUDO_StretchARGB4444;
typedef rUDO_StretchFormat<unsigned int, rUDO_PixelRGB32_Access, rUDO_BITMAP_RGB32> rUDO_StretchRGB32;
typedef rUDO_StretchFormat<unsigned short, rUDO_PixelRGB565_Access, rUDO_BITMAP_RGB565> rUDO_StretchRGB565;

// The stretch templates of a source and a destination format, and with an alpha bitmap's.
template <class Src, class Dst>
using rUDO_StretchOf = rUDO_StretchBlit<typename Src::Value_t, typename Src::Value_t*, typename Src::Access_t,
                                        typename Dst::Value_t, typename Dst::Value_t*, typename Dst::Access_t>;
template <class Src, class Dst, class Alpha>
using rUDO_StretchAlphaOf =
    rUDO_StretchBlitAlpha<typename Src::Value_t, typename Src::Value_t*, typename Src::Access_t,
                          typename Dst::Value_t, typename Dst::Value_t*, typename Dst::Access_t,
                          typename Alpha::Value_t, typename Alpha::Value_t*, typename Alpha::Access_t>;

typedef void (*rUDO_StretchTemplate_t)(rUDO_Bitmap*, rUDO_Bitmap*, unsigned int, unsigned int, int, int, unsigned int,
                                       unsigned int, int, int, unsigned int, unsigned char, unsigned int);
typedef void (*rUDO_StretchAlphaTemplate_t)(rUDO_Bitmap*, rUDO_Bitmap*, rUDO_Bitmap*, unsigned int, unsigned int, int,
                                            int, unsigned int, unsigned int, int, int, unsigned int, unsigned char);

// Draws the call by a stretch template of rUDO_StretchBlit.
void rUDO_CallStretch(rUDO_StretchTemplate_t pfnBlit, const rUDO_StretchCall& rkCall);

// Draws the call by a template of rUDO_StretchBlitAlpha; without an alpha bitmap the
// source serves as its own. An alpha bitmap that holds no rows of pixels (a run-length
// image) draws nothing, as on the loops.
void rUDO_CallStretchAlpha(rUDO_StretchAlphaTemplate_t pfnBlit, const rUDO_StretchCall& rkCall);

// Draws the call by a same-format stretch template (an rUDO_StretchBlit instance), in
// its colour-key form when the call asks for the key.
template <class Blit>
void rUDO_StretchInt(const rUDO_StretchCall& rkCall)
{
    rUDO_CallStretch((rkCall.m_uiFlags & rUDO_BLIT_COLORKEY) != 0 ? &Blit::template StretchBlit_Int<true>
                                                                  : &Blit::template StretchBlit_Int<false>,
                     rkCall);
}

// The rUDO_ALPHA_ bits of an alpha bitmap given with a source.
unsigned int rUDO_AlphaBits(const rUDO_Bitmap* pkSrc, const rUDO_Bitmap* pkAlpha);

// Paints an A8 mask in uiColor (the destination's format) through a colour-mask front end
// (nearest, or bilinear for rUDO_BLIT_BILINEAR), with the loop route's checks.
void rUDO_StretchColorLoops(const rUDO_StretchCall& rkCall, rUDO_FrontEndD_t pfnNearest, rUDO_FrontEndD_t pfnBilinear,
                            unsigned int uiColor);

// The same by the converting template of a source and a destination format.
template <class Src, class Dst>
void rUDO_StretchRGB(const rUDO_StretchCall& rkCall)
{
    typedef rUDO_StretchOf<Src, Dst> Blit;
    rUDO_CallStretch((rkCall.m_uiFlags & rUDO_BLIT_COLORKEY) != 0 ? &Blit::template StretchBlit_RGB<true>
                                                                  : &Blit::template StretchBlit_RGB<false>,
                     rkCall);
}

template <class Src, class Dst, class Alpha>
void rUDO_StretchIntAlpha(const rUDO_StretchCall& rkCall)
{
    rUDO_CallStretchAlpha(&rUDO_StretchAlphaOf<Src, Dst, Alpha>::StretchBlit_IntAlpha, rkCall);
}

template <class Src, class Dst, class Alpha>
void rUDO_StretchRGBAlpha(const rUDO_StretchCall& rkCall)
{
    rUDO_CallStretchAlpha(&rUDO_StretchAlphaOf<Src, Dst, Alpha>::StretchBlit_RGBAlpha, rkCall);
}

// The template route of a destination format's stretch tables: the source's type picks
// the template. A source of the destination's own format takes the same-format template,
// any other the converting one. The alpha bitmap (without one, the source itself) is read
// in its own format where the destination policy names that format for the source, and
// as bytes (A8) otherwise. A source type the policy does not name draws nothing: its
// tables never hand one to this route.
//
// The destination policy (rUDO_StretchOnto and what a format hides of it):
//   Own_t           the destination's format
//   SOURCES         the source types (rUDO_SRC_ bits) the StretchBlit rows hand to Blit
//   ALPHA_SOURCES   those the StretchBlitAlpha rows hand to BlitAlpha
//   Target_t<Src>   the format StretchBlit's converting template writes for a source
//                   (StretchBlitAlpha's always writes Own_t)
//   Planes(source)  the alpha bitmaps' types (rUDO_SRC_ARGB32, rUDO_SRC_ARGB4444) read in
//                   their own format for a source type (its rUDO_SRC_ bit)
template <class Own, unsigned int uiSources, unsigned int uiAlphaSources>
struct rUDO_StretchOnto
{
    typedef Own Own_t;
    static const unsigned int SOURCES = uiSources;
    static const unsigned int ALPHA_SOURCES = uiAlphaSources;
    template <class Src>
    using Target_t = Own;
    static constexpr unsigned int Planes(unsigned int) { return 0; }
};

template <class Dst>
struct rUDO_StretchByType
{
    static void Blit(const rUDO_StretchCall& rkCall) { ByType<Templates>(rkCall); }
    static void BlitAlpha(const rUDO_StretchCall& rkCall) { ByType<AlphaTemplates>(rkCall); }

private:
    typedef typename Dst::Own_t Own_t;

    template <class Src>
    struct Templates
    {
        static const unsigned int SOURCES = Dst::SOURCES;
        static void Draw(const rUDO_StretchCall& rkCall)
        {
            if constexpr (std::is_same<Src, Own_t>::value)
                rUDO_StretchInt<rUDO_StretchOf<Src, Src>>(rkCall);
            else
                rUDO_StretchRGB<Src, typename Dst::template Target_t<Src>>(rkCall);
        }
    };

    template <class Src>
    struct AlphaTemplates
    {
        static const unsigned int SOURCES = Dst::ALPHA_SOURCES;
        static void Draw(const rUDO_StretchCall& rkCall)
        {
            constexpr unsigned int uiPlanes = Dst::Planes(rUDO_SourceBit(Src::TYPE));
            const rUDO_Bitmap* pkPlane = rkCall.m_pkAlpha != nullptr ? rkCall.m_pkAlpha : rkCall.m_pkSrc;
            const unsigned int uiPlane = rUDO_SourceBit(pkPlane->GetType());
            if constexpr ((uiPlanes & rUDO_SRC_ARGB32) != 0)
                if (uiPlane == rUDO_SRC_ARGB32)
                    return WithPlane<rUDO_StretchARGB32>(rkCall);
            if constexpr ((uiPlanes & rUDO_SRC_ARGB4444) != 0)
                if (uiPlane == rUDO_SRC_ARGB4444)
                    return WithPlane<rUDO_StretchARGB4444>(rkCall);
            WithPlane<rUDO_StretchA8>(rkCall);
        }
        template <class Alpha>
        static void WithPlane(const rUDO_StretchCall& rkCall)
        {
            if constexpr (std::is_same<Src, Own_t>::value)
                rUDO_StretchIntAlpha<Src, Src, Alpha>(rkCall);
            else
                rUDO_StretchRGBAlpha<Src, Own_t, Alpha>(rkCall);
        }
    };

    template <template <class> class Route>
    static void ByType(const rUDO_StretchCall& rkCall)
    {
        switch (rkCall.m_pkSrc->GetType())
        {
        case rUDO_BITMAP_RGB32:
            return Take<Route, rUDO_StretchRGB32>(rkCall);
        case rUDO_BITMAP_ARGB32:
            return Take<Route, rUDO_StretchARGB32>(rkCall);
        case rUDO_BITMAP_A8:
            return Take<Route, rUDO_StretchA8>(rkCall);
        case rUDO_BITMAP_RGB565:
            return Take<Route, rUDO_StretchRGB565>(rkCall);
        case rUDO_BITMAP_ARGB4444:
            return Take<Route, rUDO_StretchARGB4444>(rkCall);
        default:
            return;
        }
    }

    // Only the pairs the policy names are instantiated.
    template <template <class> class Route, class Src>
    static void Take(const rUDO_StretchCall& rkCall)
    {
        if constexpr ((Route<Src>::SOURCES & rUDO_SourceBit(Src::TYPE)) != 0)
            Route<Src>::Draw(rkCall);
    }
};

#endif
