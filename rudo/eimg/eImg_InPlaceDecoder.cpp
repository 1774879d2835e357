/*
 * Gives in-place formats their decoder type and a Load that always fails.
 */
#include "rudo/eimg/eImg_InPlaceDecoder.h"

bool eImg_InPlaceDecoder::Load(rUDO_Bitmap*)
{
    return false;
}

unsigned int eImg_InPlaceDecoder::GetDecoderType()
{
    return DECODER_INPLACE;
}
