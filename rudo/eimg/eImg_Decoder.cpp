/*
 * Decoder defaults: Init keeps the file but accepts nothing, and a decoder has no alpha and cannot
 * attach in place.
 */
#include "rudo/eimg/eImg_Decoder.h"

eImg_Decoder::eImg_Decoder() : m_pkFile(nullptr) {}

eImg_Decoder::~eImg_Decoder() {}

bool eImg_Decoder::Init(eC_File* pkFile)
{
    m_pkFile = pkFile;
    return false;
}

void eImg_Decoder::Release() {}

bool eImg_Decoder::HasAlpha()
{
    return false;
}

bool eImg_Decoder::AttachColorsAndAlphaMaskToBitmap(rUDO_Screen*, eImg_Bitmap*)
{
    return false;
}
