#ifndef RUDO_PIXELA5_2_ACCESS_H
#define RUDO_PIXELA5_2_ACCESS_H

#include "rudo/rUDO_ArithShift.h"
#include "rudo/rUDO_Bitmap.h"

#include <cstdint>

// Pixel policy of the two-colour mask coding A5_2, one byte a pixel in any 8-bit
// bitmap: a 5-bit value in bits 7-3 and a tag in bits 2-1. Tag 0 is transparent, 4 is
// colour 1 with the level as coverage, 6 is colour 2 opaque, 2 an opaque mix from
// colour 1 to colour 2 by the level.
class rUDO_PixelA5_2_Access
{
public:
    static uint32_t Tag(uint32_t uiByte) { return uiByte & 6u; }

    // The byte with its value's high bits repeated below: 255 exactly when the value is 31.
    static uint32_t Level(uint32_t uiByte) { return (uiByte | (uiByte >> 5)) & 0xFFu; }

    // How far a pixel lies toward colour 2 for sampling: the level for tag 2, 255 for
    // tag 6, 0 for tags 0 and 4.
    static int32_t MixValue(uint32_t uiByte)
    {
        switch (Tag(uiByte))
        {
        case 2:
            return static_cast<int32_t>(Level(uiByte));
        case 6:
            return 255;
        default:
            return 0;
        }
    }

    // Samples the 2×2 pixels at p (the row below the bitmap's pitch further on): the top
    // pair mixed by fx, the bottom pair by fx, then the two by fy, each v1 + floor((v2 -
    // v1) × f / 256) with fx and fy unchanged.
    static unsigned char Blend4(rUDO_Bitmap* pkBitmap, unsigned char* pubPixel, unsigned char ubFX,
                                unsigned char ubFY)
    {
        const unsigned char* pubBottom = pubPixel + pkBitmap->GetPitch();
        int32_t iTop = Mix(MixValue(pubPixel[0]), MixValue(pubPixel[1]), ubFX);
        int32_t iBottom = Mix(MixValue(pubBottom[0]), MixValue(pubBottom[1]), ubFX);
        return static_cast<unsigned char>(Mix(iTop, iBottom, ubFY));
    }

private:
    static int32_t Mix(int32_t v1, int32_t v2, unsigned char ubF) { return v1 + rUDO_ASR((v2 - v1) * ubF, 8); }
};

#endif
