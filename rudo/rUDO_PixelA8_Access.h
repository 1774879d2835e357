#ifndef RUDO_PIXELA8_ACCESS_H
#define RUDO_PIXELA8_ACCESS_H

// Pixel policy of one-byte pixels (coverage, alpha or grey). Templates take it after the
// pixel type unsigned char and the pointer type unsigned char*. It has no mixes of its
// own: each drawing operation states how it treats an A8 pixel.
class rUDO_PixelA8_Access
{
};

#endif
