/*
 * Declares the three-float vector; its constexpr constructors make the constants defined in
 * rUDO_Vector3.cpp constant-initialised.
 */
#ifndef RUDO_VECTOR3_H
#define RUDO_VECTOR3_H

// A point or direction in space, in floats.
class rUDO_Vector3
{
public:
    constexpr rUDO_Vector3() : x(0.0f), y(0.0f), z(0.0f) {}
    constexpr rUDO_Vector3(float fX, float fY, float fZ) : x(fX), y(fY), z(fZ) {}

    static const rUDO_Vector3 ZERO;
    static const rUDO_Vector3 UNIT_X;
    static const rUDO_Vector3 UNIT_Y;
    static const rUDO_Vector3 UNIT_Z;

    float x;
    float y;
    float z;
};

#endif
