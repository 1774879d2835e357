#ifndef RUDO_BITMAPA8_H
#define RUDO_BITMAPA8_H

#include "rudo/rUDO_Bitmap.h"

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

    // Lines and polygons come with the rasterisers; until then an A8 bitmap draws none.
    void DrawLine(const rUDO_Vector2& kStart, const rUDO_Vector2& kEnd, unsigned int uiColor, unsigned int uiFlags,
                  float fStartWidth, float fEndWidth) override;
    void DrawPolygon(const rUDO_Coord2D* pkPoints, unsigned int uiCount, unsigned int uiColor,
                     unsigned int uiFlags) override;

    void Clear(unsigned int uiColor) override;
    void FillRect(unsigned int uiWidth, unsigned int uiHeight, int iX, int iY, unsigned int uiColor,
                  unsigned int uiFlags) override;

    unsigned int ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const override;
    bool ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                    unsigned char& rubB) const override;

    unsigned int DebugFontChar(unsigned char ubCharacter, unsigned int uiX, unsigned int uiY,
                               unsigned int uiColor) override;

private:
    // The operations as case tables (rUDO_Cases.h), rows in order.
    static const rUDO_Case ms_akFillCases[];
    static const rUDO_Case ms_akBlitCases[];
};

#endif
