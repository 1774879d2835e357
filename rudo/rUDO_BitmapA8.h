#ifndef RUDO_BITMAPA8_H
#define RUDO_BITMAPA8_H

#include "rudo/rUDO_Bitmap.h"

struct rUDO_StretchCall;
struct rUDO_StretchCase;

struct rUDO_Case;

// A bitmap of one byte a pixel: a coverage or alpha value when it serves as a mask or
// alpha source, a grey level when it is drawn into. Its colour word is the grey byte.
class rUDO_BitmapA8 : public rUDO_Bitmap
{
public:
    // Without pixel memory the library allocates width × height bytes (creation flags 0 only).
    rUDO_BitmapA8(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight, unsigned char ubFlags,
                  void* pPixels);
    ~rUDO_BitmapA8() override;

    void* Lock() override;
    void Unlock(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2) override;

    // Accepts A8 sources (copied or mixed) and RGB32 sources (converted to grey); every
    // other source type draws nothing.
    void Blit(rUDO_Bitmap* pkSource, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
              unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags, unsigned char ubAlpha,
              unsigned int uiColorKey) override;

    // The blits below draw grey levels: a pixel counts as the grey colour (d, d, d),
    // colours move it channel by channel and the grey of the result is stored. They read
    // masks and alpha bitmaps byte by byte whatever their type (a run-length image, a
    // code stream, draws nothing), and of the flags only rUDO_NOCLIP.

    // An A8 source mixed in by the alpha byte, or an RGB32 source laid over by it; every
    // other source draws nothing, as does an alpha bitmap smaller than the source area.
    void BlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiWidth, unsigned int uiHeight,
                   unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags,
                   unsigned char ubAlpha) override;
    // A coverage mask painted in a 0xAARRGGBB colour whose alpha is ignored.
    void BlitColor(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                   unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor, unsigned int uiFlags,
                   unsigned char ubAlpha) override;
    // A two-colour mask, bytes coded A5_2.
    void Blit2Color(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                    unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor1, unsigned int uiColor2,
                    unsigned int uiFlags, unsigned char ubAlpha) override;

    // Lines and polygons come with the rasterisers; until then an A8 bitmap draws none.
    void DrawLine(const rUDO_Vector2& kStart, const rUDO_Vector2& kEnd, unsigned int uiColor, unsigned int uiFlags,
                  float fStartWidth, float fEndWidth) override;
    void DrawPolygon(const rUDO_Coord2D* pkPoints, unsigned int uiCount, unsigned int uiColor,
                     unsigned int uiFlags) override;
    void RenderPrimitivePoly(const void* pVertices, unsigned int uiCount, unsigned int uiStride, unsigned int uiFlags,
                             unsigned int uiColor) override;

    void Clear(unsigned int uiColor) override;
    void FillRect(unsigned int uiWidth, unsigned int uiHeight, int iX, int iY, unsigned int uiColor,
                  unsigned int uiFlags) override;

    unsigned int ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const override;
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

    // The scaled blits as case tables (rUDO_StretchRoutes.h), rows in order, and their
    // template route.
    static const rUDO_StretchCase ms_akStretchCases[];
    static const rUDO_StretchCase ms_akStretchAlphaCases[];
    static void StretchBlitByTemplate(const rUDO_StretchCall& rkCall);
    static void StretchBlitAlphaByTemplate(const rUDO_StretchCall& rkCall);
};

#endif
