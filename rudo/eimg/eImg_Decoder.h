#ifndef EIMG_DECODER_H
#define EIMG_DECODER_H

#include "rudo/rUDO_Base.h"

class eC_File;
class eImg_Bitmap;
class rUDO_Bitmap;
class rUDO_Screen;

// One image file format. Init probes a file by its header and keeps what it read
// until the next Init; then either AttachColorsAndAlphaMaskToBitmap wraps the file's
// data as bitmaps (the library's own formats) or Load decodes the image into a
// locked 32-bit ARGB bitmap of the image's size. Decoders are single objects shared
// by all loads, one image at a time.
class eImg_Decoder : public rUDO_Base
{
public:
    // Decoder types.
    enum
    {
        DECODER_JPEG = 0,
        DECODER_PNG = 1,
        DECODER_BMP = 2,
        DECODER_TGA = 3,
        DECODER_INPLACE = 4
    };

    eImg_Decoder();
    ~eImg_Decoder() override;

    // Remembers the file and tells whether it is in this decoder's format.
    virtual bool Init(eC_File* pkFile);
    // Frees what one decoding needed. May be called any number of times.
    virtual void Release();
    virtual unsigned int GetWidth() = 0;
    virtual unsigned int GetHeight() = 0;
    virtual unsigned int GetColorBits() = 0;
    virtual bool HasAlpha();
    virtual bool Load(rUDO_Bitmap* pkBitmap) = 0;
    virtual unsigned int GetDecoderType() = 0;
    // Creates the bitmaps straight from the file's data; false when the format must
    // be decoded or the data cannot be wrapped.
    virtual bool AttachColorsAndAlphaMaskToBitmap(rUDO_Screen* pkScreen, eImg_Bitmap* pkImage);

    eImg_Decoder(const eImg_Decoder&) = delete;
    eImg_Decoder& operator=(const eImg_Decoder&) = delete;

protected:
    eC_File* m_pkFile;
};

#endif
