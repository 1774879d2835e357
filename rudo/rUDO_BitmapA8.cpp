#include "rudo/rUDO_BitmapA8.h"

#include "rudo/rUDO_StretchRoutes.h"
#include "rudo/raster/neonloops.h"
#include "rudo/raster/rUDO_Linedraw.h"
#include "rudo/raster/rUDO_PolyEntry.h"

#include "rudo/rUDO_BitmapMix.h"
#include "rudo/rUDO_BitmapPixels.h"
#include "rudo/rUDO_Blit.h"
#include "rudo/rUDO_Cases.h"
#include "rudo/rUDO_ColorBlit.h"
#include "rudo/rUDO_PixelA5_2_Access.h"
#include "rudo/rUDO_PixelA8_Access.h"
#include "rudo/rUDO_PixelRGB32_Access.h"

namespace
{
// The class's own loops, per source format.
template <class Pixel, class Access>
using BlitToA8 = rUDO_Blit<Pixel, Pixel*, Access, unsigned char, unsigned char*, rUDO_PixelA8_Access>;

typedef BlitToA8<unsigned char, rUDO_PixelA8_Access> OwnA8_t;

typedef rUDO_ColorBlit<unsigned char, rUDO_PixelA8_Access, unsigned char, rUDO_PixelA8_Access> ColorMaskA8_t;

// The grey pixel moved toward a 0x??RRGGBB colour channel by channel by weight / 256 (at
// most 254), and the grey of the result taken.
unsigned char Over(unsigned char ubPixel, uint32_t uiColor, uint32_t uiWeight)
{
    return rUDO_PixelA8_Access::FromColor(rUDOBlit_MixLinear(rUDO_PixelA8_Access::ReadBack(ubPixel), uiColor,
                                                             static_cast<unsigned char>(uiWeight)));
}

// Alpha blits: the source and the alpha bitmap read at the same position, the alpha as
// a byte whatever its type.
template <class SrcPixel, class Op>
void WalkAlpha(const rUDO_Draw& rkDraw, Op op)
{
    rUDO_WalkPixels(rkDraw.m_uiWidth, rkDraw.m_uiHeight,
                    rUDO_PlaneAt(rkDraw.m_pkDst, 1, rkDraw.DstX(), rkDraw.DstY()),
                    rUDO_PlaneAt(rkDraw.m_pkSrc, sizeof(SrcPixel), rkDraw.m_uiSrcX, rkDraw.m_uiSrcY),
                    rUDO_PlaneAt(rkDraw.m_pkAlpha, 1, rkDraw.m_uiSrcX, rkDraw.m_uiSrcY),
                    [&](unsigned char* pubDst, unsigned char* pubSrc, unsigned char* pubAlpha) {
                        op(*pubDst, rUDO_LoadPixel<SrcPixel>(pubSrc), uint32_t(*pubAlpha));
                    });
}

// A8 source: the 8-bit mix toward the source by the alpha, below global alpha 255 by the
// alpha scaled over 255.
void AlphaFromA8(const rUDO_Draw& rkDraw)
{
    const uint32_t uiGlobal = rkDraw.m_ubAlpha;
    WalkAlpha<unsigned char>(rkDraw, [&](unsigned char& rubDst, unsigned char ubSrc, uint32_t a) {
        rubDst = rUDO_Mix(rubDst, ubSrc, uiGlobal == 255 ? a : rUDO_Div255(a * uiGlobal));
    });
}

// RGB32 source: at global alpha 255 the colour laid over the grey (its grey stored where
// the alpha is 255); below it the grey of the colour mixed in by alpha × global / 256.
// A weight of 0 leaves the pixel.
void AlphaFromRGB32(const rUDO_Draw& rkDraw)
{
    const uint32_t uiGlobal = rkDraw.m_ubAlpha;
    WalkAlpha<uint32_t>(rkDraw, [&](unsigned char& rubDst, uint32_t uiSrc, uint32_t a) {
        if (uiGlobal == 255)
        {
            if (a == 255)
                rubDst = rUDO_GreyOfRGB(uiSrc);
            else if (a != 0)
                rubDst = Over(rubDst, uiSrc, a);
            return;
        }
        const uint32_t e = (a * uiGlobal) >> 8;
        if (e != 0)
            rubDst = rUDO_Mix(rubDst, rUDO_GreyOfRGB(uiSrc), e);
    });
}

// An A8 destination compares only the key's low byte with an A8 source pixel.
void BlitA8KeyedByByte(const rUDO_Draw& rkDraw)
{
    rUDO_Draw kDraw = rkDraw;
    kDraw.m_uiColorKey &= 0xFFu;
    OwnA8_t::Convert(kDraw);
}
}

// Where render state 29 allows them, the optimised loops; the class's own loop otherwise.
const rUDO_Case rUDO_BitmapA8::ms_akFillCases[] = {
    {rUDO_SRC_NONE, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_OPAQUE, nullptr, rUDO_LOOP_fill_a8},
    {rUDO_SRC_NONE, rUDO_IF_NOKEY | rUDO_IF_LOOPS | rUDO_IF_BLEND, nullptr, rUDO_LOOP_fill_a8_ag},
    {rUDO_SRC_NONE, 0, nullptr, rUDO_Pixels(&OwnA8_t::Fill)},
};

// Any flag, even rUDO_NOCLIP alone, leaves the plain copy of an A8 source; the result is
// the same. Rows are moved: a blit within this bitmap may overlap itself.
const rUDO_Case rUDO_BitmapA8::ms_akBlitCases[] = {
    {rUDO_SRC_A8, rUDO_IF_NOFLAGS | rUDO_IF_OPAQUE | rUDO_IF_LOOPS | rUDO_IF_NOSRCALPHA, nullptr,
     rUDO_LOOP_blit_a8_a8},
    {rUDO_SRC_A8, rUDO_IF_NOFLAGS | rUDO_IF_OPAQUE, nullptr, rUDO_Pixels(&rUDO_MoveRect)},
    {rUDO_SRC_A8, 0, nullptr, rUDO_Pixels(&BlitA8KeyedByByte)},
    {rUDO_SRC_RGB32, 0, nullptr, rUDO_Pixels(&BlitToA8<unsigned int, rUDO_PixelRGB32_Access>::Convert)},
};

const rUDO_Case rUDO_BitmapA8::ms_akBlitAlphaCases[] = {
    {rUDO_SRC_A8, 0, nullptr, rUDO_Pixels(&AlphaFromA8)},
    {rUDO_SRC_RGB32, 0, nullptr, rUDO_Pixels(&AlphaFromRGB32)},
};

// A run-length image's memory is a code stream, not rows of bytes: it is no mask.
const rUDO_Case rUDO_BitmapA8::ms_akBlitColorCases[] = {
    {rUDO_SRC_ANY & ~rUDO_SRC_RUNLENGTH, 0, nullptr, rUDO_Pixels(&ColorMaskA8_t::Paint)},
};

const rUDO_Case rUDO_BitmapA8::ms_akBlit2ColorCases[] = {
    {rUDO_SRC_ANY & ~rUDO_SRC_RUNLENGTH, 0, nullptr,
     rUDO_Pixels(&BlitToA8<unsigned char, rUDO_PixelA5_2_Access>::TwoColor)},
};

rUDO_BitmapA8::rUDO_BitmapA8(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight,
                             unsigned char ubFlags, void* pPixels)
    : rUDO_Bitmap(uiWidth, uiHeight, ubFlags)
{
    m_uiType = rUDO_BITMAP_A8;
    m_pkScreen = pkScreen;
    m_pPixels = AcquirePixelMemory(rUDO_BITMAP_A8, pPixels);
    m_uiPitch = uiWidth;
}

rUDO_BitmapA8::~rUDO_BitmapA8()
{
    ReleasePixelMemory();
}

void* rUDO_BitmapA8::Lock()
{
    m_ubLocked = 1;
    return m_pPixels;
}

void rUDO_BitmapA8::Unlock(unsigned int, unsigned int, unsigned int, unsigned int)
{
    m_ubLocked = 0;
}

unsigned int rUDO_BitmapA8::ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const
{
    return rUDO_Grey(ubR, ubG, ubB);
}

bool rUDO_BitmapA8::ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                               unsigned char& rubB) const
{
    unsigned char ubGrey = static_cast<unsigned char>(uiColor & 0xFF);
    rubR = ubGrey;
    rubG = ubGrey;
    rubB = ubGrey;
    return true;
}

void rUDO_BitmapA8::DrawLine(const rUDO_Vector2& kStart, const rUDO_Vector2& kEnd, unsigned int uiColor,
                              unsigned int uiFlags, float fStartWidth, float fEndWidth)
{
    // A second width of exactly 0 means the line is as wide at its end as at its start.
    rUDO_Linedraw<rUDO_LinePixelA8>::DrawLine(this, kStart, kEnd, uiColor, uiFlags, fStartWidth,
                                            fEndWidth == 0.0f ? fStartWidth : fEndWidth);
}

void rUDO_BitmapA8::DrawPolygon(const rUDO_Coord2D* pkPoints, unsigned int uiCount, unsigned int uiColor,
                              unsigned int uiFlags)
{
    rUDO_PolyEntry<rUDO_LinePixelA8>::Draw(this, pkPoints, uiCount, sizeof(rUDO_Coord2D), uiFlags, uiColor);
}

void rUDO_BitmapA8::RenderPrimitivePoly(const void* pVertices, unsigned int uiCount, unsigned int uiStride,
                                      unsigned int uiFlags, unsigned int uiColor)
{
    rUDO_PolyEntry<rUDO_LinePixelA8>::Draw(this, pVertices, uiCount, uiStride, uiFlags, uiColor);
}

void rUDO_BitmapA8::Clear(unsigned int uiColor)
{
    rUDO_FillPixelRows<unsigned char>(m_pPixels, m_uiPitch, m_uiWidth, m_uiHeight,
                                      static_cast<unsigned char>(uiColor & 0xFF));
}

void rUDO_BitmapA8::FillRect(unsigned int uiWidth, unsigned int uiHeight, int iX, int iY, unsigned int uiColor,
                             unsigned int uiFlags)
{
    rUDO_Draw kDraw = rUDO_FillDraw(this, uiWidth, uiHeight, iX, iY, uiColor,
                                    rUDO_PixelA8_Access::FromColor(uiColor), uiFlags);
    rUDO_RunFill(ms_akFillCases, kDraw);
}

void rUDO_BitmapA8::Blit(rUDO_Bitmap* pkSource, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                         unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags, unsigned char ubAlpha,
                         unsigned int uiColorKey)
{
    rUDO_Draw kDraw = rUDO_BlitDraw(this, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiFlags, ubAlpha);
    kDraw.m_uiColorKey = uiColorKey;
    rUDO_RunBlit(ms_akBlitCases, kDraw);
}

void rUDO_BitmapA8::BlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiWidth,
                              unsigned int uiHeight, unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY,
                              unsigned int uiFlags, unsigned char ubAlpha)
{
    // Only rUDO_NOCLIP is read.
    rUDO_Draw kDraw = rUDO_BlitDraw(this, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                    uiFlags & rUDO_NOCLIP, ubAlpha);
    kDraw.m_bAlphaPlane = true;
    kDraw.m_pkAlpha = pkAlpha;
    rUDO_RunBlit(ms_akBlitAlphaCases, kDraw);
}

void rUDO_BitmapA8::BlitColor(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                              unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor, unsigned int uiFlags,
                              unsigned char ubAlpha)
{
    rUDO_Draw kDraw = rUDO_ColorDraw(this, pkMask, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiColor,
                                     uiFlags & rUDO_NOCLIP, ubAlpha);
    rUDO_RunBlit(ms_akBlitColorCases, kDraw);
}

void rUDO_BitmapA8::Blit2Color(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                               unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor1, unsigned int uiColor2,
                               unsigned int uiFlags, unsigned char ubAlpha)
{
    rUDO_Draw kDraw = rUDO_BlitDraw(this, pkMask, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                    uiFlags & rUDO_NOCLIP, ubAlpha);
    kDraw.m_uiColor = uiColor1;
    kDraw.m_uiColor2 = uiColor2;
    rUDO_RunBlit(ms_akBlit2ColorCases, kDraw);
}

unsigned int rUDO_BitmapA8::DebugFontChar(unsigned char ubCharacter, unsigned int uiX, unsigned int uiY,
                                          unsigned int uiColor)
{
    return rUDO_DrawDebugGlyph<unsigned char>(*this, ubCharacter, uiX, uiY, static_cast<unsigned char>(uiColor),
                                              nullptr);
}

// ---- Scaled blits ----

// A one-pixel A8 source is filled where the loops are on; A8 and RGB32 sources go to the
// templates; nothing else is drawn onto A8.
const rUDO_StretchCase rUDO_BitmapA8::ms_akStretchCases[] = {
    {rUDO_SRC_A8, rUDO_ALPHA_ANY, 0, rUDO_StretchFill(&neonloops_fill_a8, &neonloops_fill_a8_ag)},
    {rUDO_SRC_RGB32 | rUDO_SRC_A8, rUDO_ALPHA_ANY, 0, rUDO_StretchTemplate(&StretchBlitByTemplate)},
};

// The alpha bitmap is read as A8 whatever its type; the sources have no alpha of their own.
const rUDO_StretchCase rUDO_BitmapA8::ms_akStretchAlphaCases[] = {
    {rUDO_SRC_RGB32 | rUDO_SRC_A8, rUDO_ALPHA_GIVEN, 0, rUDO_StretchTemplate(&StretchBlitAlphaByTemplate)},
};

void rUDO_BitmapA8::StretchBlit(rUDO_Bitmap* pkSource, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                                unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiDstWidth,
                                unsigned int uiDstHeight, int iDstX, int iDstY, unsigned int uiFlags,
                                unsigned char ubAlpha, unsigned int uiColorKey)
{
    rUDO_RunStretch(ms_akStretchCases,
                    {this, pkSource, nullptr, false, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                     iDstX, iDstY, uiFlags, ubAlpha, uiColorKey},
                    "rUDO_BitmapA8::StretchBlit");
}

void rUDO_BitmapA8::StretchBlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiSrcWidth,
                                     unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY,
                                     unsigned int uiDstWidth, unsigned int uiDstHeight, int iDstX, int iDstY,
                                     unsigned int uiFlags, unsigned char ubAlpha)
{
    rUDO_RunStretch(ms_akStretchAlphaCases,
                    {this, pkSource, pkAlpha, true, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                     iDstX, iDstY, uiFlags, ubAlpha, 0},
                    "rUDO_BitmapA8::StretchBlitAlpha");
}

void rUDO_BitmapA8::StretchBlitByTemplate(const rUDO_StretchCall& rkCall)
{
    typedef unsigned char A8_t;
    if (rkCall.m_pkSrc->GetType() == rUDO_BITMAP_A8)
        rUDO_StretchInt<rUDO_StretchBlit<A8_t, A8_t*, rUDO_PixelA8_Access, A8_t, A8_t*, rUDO_PixelA8_Access>>(rkCall);
    else
        rUDO_StretchTemplateMissing("rUDO_BitmapA8::StretchBlit");
}

void rUDO_BitmapA8::StretchBlitAlphaByTemplate(const rUDO_StretchCall&)
{
    rUDO_StretchTemplateMissing("rUDO_BitmapA8::StretchBlitAlpha");
}
