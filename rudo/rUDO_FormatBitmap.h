#ifndef RUDO_FORMATBITMAP_H
#define RUDO_FORMATBITMAP_H

#include "rudo/rUDO_Bitmap.h"

struct rUDO_Case;
struct rUDO_PaintCase;
struct rUDO_StretchCase;

// The drawing entries of the five pixel-format classes, written once: each entry packs
// its arguments into a call record and runs the format's own table for it, so a format
// class holds its tables and what is truly its own (its colour words and alpha
// bookkeeping). Format is the format class, uiType its type ID. The format's source file
// defines the tables (the private members below) and then instantiates the entries over
// them (rUDO_FormatBitmapEntries.h).
//
// A format class may hide the defaults of the protected section with its own, which this
// class reads as its friend, and names itself for the log (ms_pcName).
//
// The fills and 1:1 blits run either on the class's own per-pixel loops or, when render
// state 29 of the screen is 1, on the optimised loops, whose blends differ in the low
// bits; flag 0x1 (the colour key of Blit, rUDO_FILL_COLORKEY of the others) keeps a call
// on the own loops. rUDO_NOCLIP skips clipping; the rectangle is still kept inside the
// bitmaps.
//
// The scaled blits choose by the source's type (and the alpha bitmap): a run-length image
// enlarged by whole factors; a one-pixel source of this format filled; where render state
// 29 is 1 and optimised loops exist for the pair, a clipping front end and its loop (the
// colour key plays no part there); otherwise the stretch templates. Pairs without a
// route, a source extent of 0, and an alpha bitmap missing where the source has no alpha
// of its own draw nothing (see rUDO_StretchRoutes.h).
template <class Format, unsigned int uiType>
class rUDO_FormatBitmap : public rUDO_Bitmap
{
public:
    void* Lock() override;
    void Unlock(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2) override;

    // Colour 0xAARRGGBB, blended with its alpha when below 255.
    void FillRect(unsigned int uiWidth, unsigned int uiHeight, int iX, int iY, unsigned int uiColor,
                  unsigned int uiFlags) override;
    void Blit(rUDO_Bitmap* pkSource, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
              unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags, unsigned char ubAlpha,
              unsigned int uiColorKey) override;
    void BlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiWidth, unsigned int uiHeight,
                   unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags,
                   unsigned char ubAlpha) override;
    void BlitColor(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                   unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor, unsigned int uiFlags,
                   unsigned char ubAlpha) override;
    void Blit2Color(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                    unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor1, unsigned int uiColor2,
                    unsigned int uiFlags, unsigned char ubAlpha) override;

    void StretchBlit(rUDO_Bitmap* pkSource, unsigned int uiSrcWidth, unsigned int uiSrcHeight, unsigned int uiSrcX,
                     unsigned int uiSrcY, unsigned int uiDstWidth, unsigned int uiDstHeight, int iDstX, int iDstY,
                     unsigned int uiFlags, unsigned char ubAlpha, unsigned int uiColorKey) override;
    void StretchBlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiSrcWidth,
                          unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiDstWidth,
                          unsigned int uiDstHeight, int iDstX, int iDstY, unsigned int uiFlags,
                          unsigned char ubAlpha) override;
    void StretchBlitColor(rUDO_Bitmap* pkMask, unsigned int uiSrcWidth, unsigned int uiSrcHeight, unsigned int uiSrcX,
                          unsigned int uiSrcY, unsigned int uiDstWidth, unsigned int uiDstHeight, int iDstX, int iDstY,
                          unsigned int uiColor, unsigned int uiFlags, unsigned char ubAlpha) override;
    void StretchBlit2Color(rUDO_Bitmap* pkMask, unsigned int uiSrcWidth, unsigned int uiSrcHeight, unsigned int uiSrcX,
                           unsigned int uiSrcY, unsigned int uiDstWidth, unsigned int uiDstHeight, int iDstX, int iDstY,
                           unsigned int uiColor1, unsigned int uiColor2, unsigned int uiFlags,
                           unsigned char ubAlpha) override;
    void RotBlit(rUDO_Bitmap* pkSource, unsigned int uiSrcWidth, unsigned int uiSrcHeight, unsigned int uiSrcX,
                 unsigned int uiSrcY, float fCenterX, float fCenterY, float fAngle, unsigned int uiFlags, float fScaleX,
                 float fScaleY, float fPivotU, float fPivotV, unsigned char ubAlpha, unsigned int uiColorKey) override;
    void RotBlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                      unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX, float fCenterY, float fAngle,
                      unsigned int uiFlags, float fScaleX, float fScaleY, float fPivotU, float fPivotV,
                      unsigned char ubAlpha) override;
    void RotBlitColor(rUDO_Bitmap* pkMask, unsigned int uiSrcWidth, unsigned int uiSrcHeight, unsigned int uiSrcX,
                      unsigned int uiSrcY, float fCenterX, float fCenterY, unsigned int uiColor, float fAngle,
                      unsigned int uiFlags, float fScaleX, float fScaleY, float fPivotU, float fPivotV,
                      unsigned char ubAlpha) override;
    void RotBlit2Color(rUDO_Bitmap* pkMask, unsigned int uiSrcWidth, unsigned int uiSrcHeight, unsigned int uiSrcX,
                       unsigned int uiSrcY, float fCenterX, float fCenterY, unsigned int uiColor1,
                       unsigned int uiColor2, float fAngle, unsigned int uiFlags, float fScaleX, float fScaleY,
                       float fPivotU, float fPivotV, unsigned char ubAlpha) override;

    // Every pixel to the colour word cut to the pixel's width, rows a pitch apart.
    void Clear(unsigned int uiColor) override;
    unsigned int DebugFontChar(unsigned char ubCharacter, unsigned int uiX, unsigned int uiY,
                               unsigned int uiColor) override;

    // Lines, dots and polygons through the rasterisers over the format's pixel policy
    // (rudo/raster/rUDO_LinePixels.h). A second width of exactly 0 means the line is as
    // wide at its end as at its start.
    void DrawLine(const rUDO_Vector2& kStart, const rUDO_Vector2& kEnd, unsigned int uiColor, unsigned int uiFlags,
                  float fStartWidth, float fEndWidth) override;
    void DrawDot(float fX, float fY, float fRadius, unsigned int uiColor, unsigned int uiFlags) override;
    void DrawPolygon(const rUDO_Coord2D* pkPoints, unsigned int uiCount, unsigned int uiColor,
                     unsigned int uiFlags) override;
    void RenderPrimitivePoly(const void* pVertices, unsigned int uiCount, unsigned int uiStride, unsigned int uiFlags,
                             unsigned int uiColor) override;

protected:
    // Without pixel memory the library allocates width × height pixels of the format
    // (creation flags 0 only). The pitch is the width's bytes, also over given memory.
    rUDO_FormatBitmap(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight, unsigned char ubFlags,
                      void* pPixels);
    ~rUDO_FormatBitmap() override;

    // The format class names this as its friend.
    typedef rUDO_FormatBitmap Entries_t;

    // The defaults a format class may hide.
    // It paints two-colour masks: it has the three two-colour tables, without which
    // Blit2Color, StretchBlit2Color and RotBlit2Color draw nothing.
    static constexpr bool ms_bTwoColorMasks = false;
    // The flags BlitAlpha, BlitColor and Blit2Color pass on to the tables.
    static constexpr unsigned int ms_uiMaskFlags = ~0u;
    // The source types (rUDO_SRC_ bits) that are their own alpha bitmap in BlitAlpha when
    // none is given.
    static constexpr unsigned int ms_uiOwnAlphaSources = 0;
    // BlitAlpha's alpha bitmap: the given one, or the source where it is its own.
    static rUDO_Bitmap* AlphaPlaneFor(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha);
    // The optimised loops' value of a fill colour 0xAARRGGBB: the pixel the format's
    // access makes of it.
    static unsigned int FillValue(unsigned int uiColor);
    // The colour StretchBlitColor and RotBlitColor hand to their tables: as given.
    static unsigned int StretchColor(const rUDO_Bitmap&, unsigned int uiColor) { return uiColor; }
    static unsigned int RotColor(unsigned int uiColor) { return uiColor; }
    // Clear and the debug glyphs run the library's counters.
    static constexpr bool ms_bTimed = true;

private:
    // The format's tables, rows in order.
    // FillRect, Blit, BlitAlpha, BlitColor and Blit2Color (rUDO_Cases.h).
    static const rUDO_Case ms_akFillCases[];
    static const rUDO_Case ms_akBlitCases[];
    static const rUDO_Case ms_akBlitAlphaCases[];
    static const rUDO_Case ms_akBlitColorCases[];
    static const rUDO_Case ms_akBlit2ColorCases[];
    // StretchBlit and StretchBlitAlpha (rUDO_StretchRoutes.h).
    static const rUDO_StretchCase ms_akStretchCases[];
    static const rUDO_StretchCase ms_akStretchAlphaCases[];
    // StretchBlitColor, StretchBlit2Color and the rotations (rUDO_PaintRoutes.h).
    static const rUDO_PaintCase ms_akStretchBlitColorCases[];
    static const rUDO_PaintCase ms_akStretchBlit2ColorCases[];
    static const rUDO_PaintCase ms_akRotBlitCases[];
    static const rUDO_PaintCase ms_akRotBlitAlphaCases[];
    static const rUDO_PaintCase ms_akRotBlitColorCases[];
    static const rUDO_PaintCase ms_akRotBlit2ColorCases[];
};

#endif
