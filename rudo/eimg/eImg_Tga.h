#ifndef EIMG_TGA_H
#define EIMG_TGA_H

#include "rudo/eimg/eImg_Decoder.h"

// Uncompressed TGA images: true colour of 24 or 32 bits, 8-bit grey, and 8-bit
// colour-mapped through a map of 24- or 32-bit entries. Run-length coded ones are
// recognised and refused.
class eImg_Tga : public eImg_Decoder
{
public:
    eImg_Tga() : m_ubRunLength(0) {}

    bool Init(eC_File* pkFile) override;
    unsigned int GetWidth() override;
    unsigned int GetHeight() override;
    unsigned int GetColorBits() override;
    bool Load(rUDO_Bitmap* pkBitmap) override;
    unsigned int GetDecoderType() override;

private:
    unsigned char m_ubRunLength;
};

#endif
