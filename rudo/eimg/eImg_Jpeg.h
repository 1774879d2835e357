#ifndef EIMG_JPEG_H
#define EIMG_JPEG_H

#include "rudo/eimg/eImg_Decoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

// JPEG images of one (grey) or three colour components, through libjpeg. The file is
// read in blocks of 4096 bytes; a file that ends early reads on as an end-of-image
// marker, so what was decoded is kept. Pixels become 0x00RRGGBB.
class eImg_Jpeg : public eImg_Decoder
{
public:
    eImg_Jpeg();
    ~eImg_Jpeg() override;

    bool Init(eC_File* pkFile) override;
    // Destroys the decompressor and frees the input buffer; idempotent.
    void Release() override;
    unsigned int GetWidth() override;
    unsigned int GetHeight() override;
    unsigned int GetColorBits() override;
    bool Load(rUDO_Bitmap* pkBitmap) override;
    unsigned int GetDecoderType() override;

    // The library's error manager, whose error exit formats the message and jumps back.
    struct ErrorManager_t
    {
        jpeg_error_mgr kPublic;
        jmp_buf kJump;
        char acMessage[JMSG_LENGTH_MAX];
    };

    // The source manager over the file.
    struct SourceManager_t
    {
        jpeg_source_mgr kPublic;
        eC_File* pkFile;
        JOCTET* pubBuffer;
        boolean bStartOfFile;
    };

private:
    jpeg_decompress_struct m_kInfo;
    ErrorManager_t m_kError;
    SourceManager_t m_kSource;
    bool m_bCreated;
};

#endif
