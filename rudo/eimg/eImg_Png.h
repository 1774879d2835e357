#ifndef EIMG_PNG_H
#define EIMG_PNG_H

#include "rudo/eimg/eImg_Decoder.h"

#include <csetjmp>

struct png_struct_def;
struct png_info_def;

// PNG images of every colour type and depth, through libpng with memory from
// eC_Malloc. libpng's transforms deliver every row as 0xAARRGGBB words; pixels of
// images without alpha get the alpha byte 0.
class eImg_Png : public eImg_Decoder
{
public:
    eImg_Png();
    ~eImg_Png() override;

    bool Init(eC_File* pkFile) override;
    // Frees libpng's structures; idempotent.
    void Release() override;
    unsigned int GetWidth() override;
    unsigned int GetHeight() override;
    unsigned int GetColorBits() override;
    // From Init: the transformed rows carry alpha. After Load: some pixel is not opaque.
    bool HasAlpha() override;
    bool Load(rUDO_Bitmap* pkBitmap) override;
    unsigned int GetDecoderType() override;

    static const double m_dScreenGamma;

private:
    static void ReadInfo(void* pvDecoder);

    unsigned char m_ubHasAlpha;
    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    unsigned int m_uiColorBits;
    png_struct_def* m_pkPng;
    png_info_def* m_pkInfo;
    // Where libpng's errors return to.
    jmp_buf m_kJump;
};

#endif
