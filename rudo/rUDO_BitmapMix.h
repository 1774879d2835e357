#ifndef RUDO_BITMAPMIX_H
#define RUDO_BITMAPMIX_H

#include "rUDO_ArithShift.h"

#include <cstdint>

// The bitmap classes' own colour arithmetic. The optimised loops and the run-length
// blits have their own families with other weights; the low bits differ on purpose.

// Grey level of a colour: green counts twice.
inline uint8_t rUDO_Grey(uint32_t r, uint32_t g, uint32_t b)
{
    return static_cast<uint8_t>((r + 2u * g + b) >> 2);
}

// Grey level of a 0x??RRGGBB word; the top byte is ignored.
inline uint8_t rUDO_GreyOfRGB(uint32_t colour)
{
    return rUDO_Grey((colour >> 16) & 0xFFu, (colour >> 8) & 0xFFu, colour & 0xFFu);
}

// Moves d toward s by a/256: d + floor((s - d) * a / 256). The result lies between d and s.
inline uint8_t rUDO_Mix(uint32_t d, uint32_t s, uint32_t a)
{
    int32_t delta = (static_cast<int32_t>(s) - static_cast<int32_t>(d)) * static_cast<int32_t>(a);
    return static_cast<uint8_t>(static_cast<int32_t>(d) + rUDO_ASR(delta, 8));
}

// The library's rounding division of a product of two bytes by 255.
inline uint32_t rUDO_Div255(uint32_t p)
{
    return ((p + (p >> 8) + 1u) >> 8) & 0xFFu;
}

#endif
