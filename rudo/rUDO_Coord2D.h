#ifndef RUDO_COORD2D_H
#define RUDO_COORD2D_H

// A polygon vertex in pixels: 8 bytes, x then y.
struct rUDO_Coord2D
{
    float x;
    float y;
};

#endif
