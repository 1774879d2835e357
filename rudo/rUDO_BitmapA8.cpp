#include "rudo/rUDO_BitmapA8.h"

#include "rudo/rUDO_BitmapMix.h"
#include "rudo/rUDO_BitmapPixels.h"
#include "rudo/rUDO_Blit.h"
#include "rudo/rUDO_Cases.h"
#include "rudo/rUDO_PixelA8_Access.h"
#include "rudo/rUDO_PixelRGB32_Access.h"

namespace
{
// The class's own loops, per source format.
template <class Pixel, class Access>
using BlitToA8 = rUDO_Blit<Pixel, Pixel*, Access, unsigned char, unsigned char*, rUDO_PixelA8_Access>;

typedef BlitToA8<unsigned char, rUDO_PixelA8_Access> OwnA8_t;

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

void rUDO_BitmapA8::DrawLine(const rUDO_Vector2&, const rUDO_Vector2&, unsigned int, unsigned int, float, float) {}

void rUDO_BitmapA8::DrawPolygon(const rUDO_Coord2D*, unsigned int, unsigned int, unsigned int) {}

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

unsigned int rUDO_BitmapA8::DebugFontChar(unsigned char ubCharacter, unsigned int uiX, unsigned int uiY,
                                          unsigned int uiColor)
{
    return rUDO_DrawDebugGlyph<unsigned char>(*this, ubCharacter, uiX, uiY, static_cast<unsigned char>(uiColor),
                                              nullptr);
}
