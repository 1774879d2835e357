#ifndef EIMG_RLE_H
#define EIMG_RLE_H

#include "rudo/eimg/eImg_InPlaceDecoder.h"

// The library's run-length palette image: the whole file is the pixel memory of a
// run-length bitmap, whose blits decode it. Attached in place when the file lies in
// addressable memory, else from one copy.
class eImg_RLE : public eImg_InPlaceDecoder
{
public:
    bool Init(eC_File* pkFile) override;
    unsigned int GetWidth() override;
    unsigned int GetHeight() override;
    unsigned int GetColorBits() override;
    bool AttachColorsAndAlphaMaskToBitmap(rUDO_Screen* pkScreen, eImg_Bitmap* pkImage) override;
};

#endif
