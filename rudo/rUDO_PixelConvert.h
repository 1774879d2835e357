#ifndef RUDO_PIXELCONVERT_H
#define RUDO_PIXELCONVERT_H

#include <cstdint>

// A pixel of one format converted to another for the scaled and rotated blits, through
// 0xAARRGGBB with 8-bit channels: the source's policy widens (ToRGB, ToARGB: bit
// replication, a nibble n to n × 17, an A8 value into all three colours) and the
// destination's narrows (FromColor: the top bits of each channel, an A8 destination
// takes the grey). Nothing is rounded, so a 5-bit field goes through 8 bits and back
// unchanged.
template <class SrcAccess, class DstAccess>
struct rUDO_PixelConvert
{
    typedef decltype(DstAccess::FromColor(0u)) Dst_t;

    // A sampled texel: drawn opaque, whatever alpha the source holds.
    static Dst_t Opaque(uint32_t uiPixel) { return DstAccess::FromColor(0xFF000000u | SrcAccess::ToRGB(uiPixel)); }

    // A filtered sample keeps its alpha: the filtered alpha of ARGB32 and ARGB4444, the
    // value of A8, opaque for RGB32 and RGB565.
    static Dst_t WithAlpha(uint32_t uiPixel) { return DstAccess::FromColor(SrcAccess::ToARGB(uiPixel)); }
};

#endif
