#ifndef RUDO_COORD3D_H
#define RUDO_COORD3D_H

// A projected primitive vertex: 12 bytes, x and y in pixels first, then the depth.
struct rUDO_Coord3D
{
    float x;
    float y;
    float z;
};

#endif
