#ifndef RUDO_BITMAPRGB565_H
#define RUDO_BITMAPRGB565_H

#include "rudo/rUDO_Bitmap.h"

struct rUDO_StretchCall;
struct rUDO_StretchCase;

struct rUDO_Case;
struct rUDO_Draw;

// A bitmap of the display's 16-bit pixels: R in bits 15-11, G 10-5, B 4-0, no alpha.
// The panel's frame buffers are bitmaps of this class.
class rUDO_BitmapRGB565 : public rUDO_Bitmap
{
public:
    // Without pixel memory the library allocates width × height × 2 bytes (creation
    // flags 0 only). The pitch is width × 2, also over given memory.
    rUDO_BitmapRGB565(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight, unsigned char ubFlags,
                      void* pPixels);
    ~rUDO_BitmapRGB565() override;

    void* Lock() override;
    void Unlock(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2) override;

    // The fills and 1:1 blits run either on the class's own per-pixel loops or, when
    // render state 29 of the screen is 1, on the optimised loops, whose blends differ in
    // the low bits. Flag 0x1 (the colour key of Blit, rUDO_FILL_COLORKEY of the others)
    // keeps a call on the own loops.
    // rUDO_NOCLIP skips clipping; the rectangle is still kept inside the bitmaps.

    // Any source format, converted; a colour key in the source's format; the global
    // alpha mixes. Run-length images go to their decoding blit.
    void Blit(rUDO_Bitmap* pkSource, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
              unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags, unsigned char ubAlpha,
              unsigned int uiColorKey) override;
    // Blends by a per-pixel alpha from the alpha bitmap: an A8 bitmap for RGB32, A8 and
    // RGB565 colour, an ARGB32 or ARGB4444 bitmap (null: the colour bitmap itself) for
    // those formats. An alpha bitmap of another kind, or one smaller than the source
    // area, draws nothing.
    void BlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiWidth, unsigned int uiHeight,
                   unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags,
                   unsigned char ubAlpha) override;
    // Paints a coverage mask in a 0xAARRGGBB colour: an A8, ARGB4444 (alpha nibble) or
    // ARGB32 (alpha byte) mask; any other draws nothing. The colour's alpha reaches no
    // pixel; alpha is the global alpha. A8 masks take the optimised loops as the others
    // do; the own loops' full-coverage store happens only at global alpha 255.
    void BlitColor(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                   unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor, unsigned int uiFlags,
                   unsigned char ubAlpha) override;
    // Paints a two-colour mask (bytes coded A5_2, whatever the mask's format); only
    // rUDO_NOCLIP is read.
    void Blit2Color(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                    unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor1, unsigned int uiColor2,
                    unsigned int uiFlags, unsigned char ubAlpha) override;

    // Lines and polygons come with their rasterisers; until then they draw nothing here.
    void DrawLine(const rUDO_Vector2& kStart, const rUDO_Vector2& kEnd, unsigned int uiColor, unsigned int uiFlags,
                  float fStartWidth, float fEndWidth) override;
    void DrawPolygon(const rUDO_Coord2D* pkPoints, unsigned int uiCount, unsigned int uiColor,
                     unsigned int uiFlags) override;
    void RenderPrimitivePoly(const void* pVertices, unsigned int uiCount, unsigned int uiStride, unsigned int uiFlags,
                             unsigned int uiColor) override;
    // Colour 0xAARRGGBB, blended with its alpha when below 255.
    void FillRect(unsigned int uiWidth, unsigned int uiHeight, int iX, int iY, unsigned int uiColor,
                  unsigned int uiFlags) override;

    // Every pixel to the low 16 bits of the colour, rows a pitch apart.
    void Clear(unsigned int uiColor) override;

    // Channels narrowed by truncation; the alpha of ColorFromARGB is dropped.
    unsigned int ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const override;
    // Channels widened by repeating their high bits: 0xFFFF gives 255, 255, 255.
    bool ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                    unsigned char& rubB) const override;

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
    // The operations as case tables (rUDO_Cases.h), rows in order.
    static const rUDO_Case ms_akFillCases[];
    static const rUDO_Case ms_akBlitCases[];
    static const rUDO_Case ms_akBlitAlphaCases[];
    static const rUDO_Case ms_akBlitColorCases[];
    static const rUDO_Case ms_akBlit2ColorCases[];

    // Hands a run-length image to its decoding blit with the mode bits; logs instead
    // when no decoder is installed.
    template <unsigned int uiMode>
    static void BlitRunLength(const rUDO_Draw& rkDraw);

    // The scaled blits as case tables (rUDO_StretchRoutes.h), rows in order, and their
    // template route.
    static const rUDO_StretchCase ms_akStretchCases[];
    static const rUDO_StretchCase ms_akStretchAlphaCases[];
    static void StretchBlitByTemplate(const rUDO_StretchCall& rkCall);
    static void StretchBlitAlphaByTemplate(const rUDO_StretchCall& rkCall);
};

#endif
