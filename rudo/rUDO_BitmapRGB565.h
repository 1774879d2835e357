#ifndef RUDO_BITMAPRGB565_H
#define RUDO_BITMAPRGB565_H

#include "rUDO_Bitmap.h"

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

    // Lines, polygons and rectangle fills come with their rasterisers and fill loops;
    // until then they draw nothing here.
    void DrawLine(const rUDO_Vector2& kStart, const rUDO_Vector2& kEnd, unsigned int uiColor, unsigned int uiFlags,
                  float fStartWidth, float fEndWidth) override;
    void DrawPolygon(const rUDO_Coord2D* pkPoints, unsigned int uiCount, unsigned int uiColor,
                     unsigned int uiFlags) override;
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
};

#endif
