#ifndef EIMG_BLU_H
#define EIMG_BLU_H

#include "rudo/eimg/eImg_InPlaceDecoder.h"

// The library's "BLU" image: a 20-byte header ("BLU", width, height, an alpha
// flag at 16), an RGB565 plane and, when flagged, an A8 plane. Attached by reading
// the file into one allocation that both bitmaps share.
class eImg_BLU : public eImg_InPlaceDecoder
{
public:
    bool Init(eC_File* pkFile) override;
    unsigned int GetWidth() override;
    unsigned int GetHeight() override;
    unsigned int GetColorBits() override;
    bool AttachColorsAndAlphaMaskToBitmap(rUDO_Screen* pkScreen, eImg_Bitmap* pkImage) override;
};

#endif
