#ifndef EIMG_RAW_H
#define EIMG_RAW_H

#include "rudo/eimg/eImg_InPlaceDecoder.h"

// The library's "RAW " image: a 20-byte header (magic, width, height, colour and
// alpha format) and the planes in the bitmap types' own layouts. Attached in place
// when the file lies in addressable memory, else from one copy.
class eImg_RAW : public eImg_InPlaceDecoder
{
public:
    bool Init(eC_File* pkFile) override;
    unsigned int GetWidth() override;
    unsigned int GetHeight() override;
    unsigned int GetColorBits() override;
    bool AttachColorsAndAlphaMaskToBitmap(rUDO_Screen* pkScreen, eImg_Bitmap* pkImage) override;
};

#endif
