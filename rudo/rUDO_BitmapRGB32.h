#ifndef RUDO_BITMAPRGB32_H
#define RUDO_BITMAPRGB32_H

#include "rudo/rUDO_Bitmap.h"

// A bitmap of 0x00RRGGBB pixels. The top byte carries no colour; what writes it is
// stated by each operation, and some blends read it back as a destination alpha.
class rUDO_BitmapRGB32 : public rUDO_Bitmap
{
public:
    // Without pixel memory the library allocates width × height × 4 bytes (creation
    // flags 0 only). The pitch is width × 4, also over given memory.
    rUDO_BitmapRGB32(rUDO_Screen* pkScreen, unsigned int uiWidth, unsigned int uiHeight, unsigned char ubFlags,
                     void* pPixels);
    ~rUDO_BitmapRGB32() override;

    void* Lock() override;
    void Unlock(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2) override;

    // Lines, polygons and rectangle fills come with their rasterisers and fill loops;
    // until then they draw nothing here.
    void DrawLine(const rUDO_Vector2& kStart, const rUDO_Vector2& kEnd, unsigned int uiColor, unsigned int uiFlags,
                  float fStartWidth, float fEndWidth) override;
    void DrawPolygon(const rUDO_Coord2D* pkPoints, unsigned int uiCount, unsigned int uiColor,
                     unsigned int uiFlags) override;
    void FillRect(unsigned int uiWidth, unsigned int uiHeight, int iX, int iY, unsigned int uiColor,
                  unsigned int uiFlags) override;

    // Every pixel to the whole 32-bit word, rows a pitch apart.
    void Clear(unsigned int uiColor) override;

    // Top byte 0; the alpha of ColorFromARGB is dropped.
    unsigned int ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const override;
    bool ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                    unsigned char& rubB) const override;

    unsigned int DebugFontChar(unsigned char ubCharacter, unsigned int uiX, unsigned int uiY,
                               unsigned int uiColor) override;
};

#endif
