#ifndef RUDO_VECTOR2_H
#define RUDO_VECTOR2_H

// A point or direction in the plane, in floats.
class rUDO_Vector2
{
public:
    constexpr rUDO_Vector2() : x(0.0f), y(0.0f) {}
    constexpr rUDO_Vector2(float fX, float fY) : x(fX), y(fY) {}

    rUDO_Vector2 operator+(const rUDO_Vector2& kOther) const { return rUDO_Vector2(x + kOther.x, y + kOther.y); }
    rUDO_Vector2 operator-(const rUDO_Vector2& kOther) const { return rUDO_Vector2(x - kOther.x, y - kOther.y); }
    rUDO_Vector2 operator*(float fScale) const { return rUDO_Vector2(x * fScale, y * fScale); }

    // This vector scaled to length 1, or (1, 0) when it is not longer than the tolerance.
    // The vector itself is unchanged.
    rUDO_Vector2 Unitize(float fTolerance) const;

    // The constants are constant-initialised, so they hold before the library starts.
    static const rUDO_Vector2 ZERO;
    static const rUDO_Vector2 UNIT_X;
    static const rUDO_Vector2 UNIT_Y;

    float x;
    float y;
};

#endif
