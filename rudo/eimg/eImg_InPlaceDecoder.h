#ifndef EIMG_INPLACEDECODER_H
#define EIMG_INPLACEDECODER_H

#include "rudo/eimg/eImg_Decoder.h"

// A decoder of one of the library's own formats, whose files are laid out as rUDO
// bitmaps: they are only ever attached, never decoded.
class eImg_InPlaceDecoder : public eImg_Decoder
{
public:
    // False, so that a file that could not be attached is not taken for a decoded
    // image: the bitmap would keep pixels nobody wrote.
    bool Load(rUDO_Bitmap* pkBitmap) override;
    unsigned int GetDecoderType() override;
};

#endif
