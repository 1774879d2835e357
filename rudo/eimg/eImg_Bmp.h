#ifndef EIMG_BMP_H
#define EIMG_BMP_H

#include "rudo/eimg/eImg_Decoder.h"

// Uncompressed Windows bitmaps of 8 (palette), 16 (5-5-5), 24 and 32 bits per
// pixel, bottom-up or top-down.
class eImg_Bmp : public eImg_Decoder
{
public:
    bool Init(eC_File* pkFile) override;
    unsigned int GetWidth() override;
    unsigned int GetHeight() override;
    unsigned int GetColorBits() override;
    bool Load(rUDO_Bitmap* pkBitmap) override;
    unsigned int GetDecoderType() override;
};

#endif
