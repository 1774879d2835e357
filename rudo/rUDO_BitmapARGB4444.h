#ifndef RUDO_BITMAPARGB4444_H
#define RUDO_BITMAPARGB4444_H

#include "rudo/rUDO_Bitmap.h"

struct rUDO_StretchCall;
struct rUDO_StretchCase;

struct rUDO_Case;

// A bitmap of 16-bit pixels with A in bits 15-12, R 11-8, G 7-4 and B 3-0, straight
// alpha, 15 opaque. Like ARGB32 it remembers whether it may hold a pixel that is not
// opaque.
class rUDO_BitmapARGB4444 : public rUDO_Bitmap
{
public:
    // Without pixel memory the library allocates width × height × 2 bytes (creation
    // flags 0 only). The pitch is width × 2, also over given memory.
    rUDO_BitmapARGB4444(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight, unsigned char ubFlags,
                        void* pPixels);
    ~rUDO_BitmapARGB4444() override;

    void* Lock() override;
    // Looks again over the whole bitmap (the rectangle is not used) whether some pixel
    // is not opaque; HasAlpha answers that until the next Unlock.
    void Unlock(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2) override;

    // Paints a coverage mask in a 0xAARRGGBB colour: an ARGB32 mask (its alpha bytes) or an A8 mask; any other draws
    // nothing. alpha is the global alpha; the own loops store the colour word whole only
    // where the coverage is 255 at global alpha 255.
    // The destination counts as opaque: every pixel painted leaves with alpha 15 but
    // those where the colour is stored whole. Flags other than rUDO_NOCLIP change nothing.
    void BlitColor(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                   unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor, unsigned int uiFlags,
                   unsigned char ubAlpha) override;

    // Paints the rectangle in a 0xAARRGGBB colour: its high nibbles at alpha 255, else each
    // pixel's colour moved toward it by alpha / 256 on 8-bit channels; the pixels leave
    // opaque either way. The optimised loops never take it.
    void FillRect(unsigned int uiWidth, unsigned int uiHeight, int iX, int iY, unsigned int uiColor,
                  unsigned int uiFlags) override;

    // Copies a rectangle of an ARGB4444, RGB32, ARGB32, RGB565, A8 or run-length source,
    // narrowed to ARGB4444; a colour key leaves matching pixels out and a global alpha
    // below 255 blends. Any other source draws nothing.
    void Blit(rUDO_Bitmap* pkSource, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
              unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags, unsigned char ubAlpha,
              unsigned int uiColorKey) override;

    // Copies a rectangle of a source weighted per pixel by an alpha bitmap read at the
    // source's positions, and by the global alpha; see the case table for the sources and
    // alpha bitmaps each takes. Any other pairing draws nothing.
    void BlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiWidth, unsigned int uiHeight,
                   unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags,
                   unsigned char ubAlpha) override;

    // Lines and polygons come with their rasterisers; until then they draw nothing here.
    void DrawLine(const rUDO_Vector2& kStart, const rUDO_Vector2& kEnd, unsigned int uiColor, unsigned int uiFlags,
                  float fStartWidth, float fEndWidth) override;
    void DrawPolygon(const rUDO_Coord2D* pkPoints, unsigned int uiCount, unsigned int uiColor,
                     unsigned int uiFlags) override;
    void RenderPrimitivePoly(const void* pVertices, unsigned int uiCount, unsigned int uiStride, unsigned int uiFlags,
                             unsigned int uiColor) override;

    // Every pixel to the low 16 bits of the colour, rows a pitch apart; the has-alpha
    // flag stays as it is.
    void Clear(unsigned int uiColor) override;

    // Each channel keeps its high nibble.
    unsigned int ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const override;
    unsigned int ColorFromARGB(unsigned char ubA, unsigned char ubR, unsigned char ubG,
                               unsigned char ubB) const override;
    // Each nibble widened to 8 bits (n × 17).
    bool ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                    unsigned char& rubB) const override;
    // True from construction until the first Unlock, then what that Unlock found: no
    // drawing operation updates it.
    bool HasAlpha() const override;

    unsigned int DebugFontChar(unsigned char ubCharacter, unsigned int uiX, unsigned int uiY,
                               unsigned int uiColor) override;

    // Scaled blits. By the source's type (and the alpha bitmap): a run-length image
    // enlarged by whole factors; a one-pixel source of this format filled; where render
    // state 29 is 1 and optimised loops exist for the pair, a clipping front end and its
    // loop (the colour key plays no part there); otherwise the stretch templates. Pairs
    // without a route, a source extent of 0, and an alpha bitmap missing where the source
    // has no alpha of its own draw nothing (see rUDO_StretchRoutes.h).
    void StretchBlit(rUDO_Bitmap* pkSource, unsigned int uiSrcWidth, unsigned int uiSrcHeight, unsigned int uiSrcX,
                     unsigned int uiSrcY, unsigned int uiDstWidth, unsigned int uiDstHeight, int iDstX, int iDstY,
                     unsigned int uiFlags, unsigned char ubAlpha, unsigned int uiColorKey) override;
    void StretchBlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiSrcWidth,
                          unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiDstWidth,
                          unsigned int uiDstHeight, int iDstX, int iDstY, unsigned int uiFlags,
                          unsigned char ubAlpha) override;

private:
    // The colour-mask blit as a case table (rUDO_Cases.h), rows in order.
    static const rUDO_Case ms_akFillCases[];
    static const rUDO_Case ms_akBlitCases[];
    static const rUDO_Case ms_akBlitAlphaCases[];
    static const rUDO_Case ms_akBlitColorCases[];

    bool m_bHasAlpha;

    // The scaled blits as case tables (rUDO_StretchRoutes.h), rows in order, and their
    // template route.
    static const rUDO_StretchCase ms_akStretchCases[];
    static const rUDO_StretchCase ms_akStretchAlphaCases[];
    static void StretchBlitByTemplate(const rUDO_StretchCall& rkCall);
    static void StretchBlitAlphaByTemplate(const rUDO_StretchCall& rkCall);
};

#endif
