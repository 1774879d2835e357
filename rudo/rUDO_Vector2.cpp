/*
 * Defines the plane vector constants and Unitize, which divides by the length only when it exceeds
 * the tolerance.
 */
#include "rudo/rUDO_Vector2.h"

#include <cmath>

const rUDO_Vector2 rUDO_Vector2::ZERO(0.0f, 0.0f);
const rUDO_Vector2 rUDO_Vector2::UNIT_X(1.0f, 0.0f);
const rUDO_Vector2 rUDO_Vector2::UNIT_Y(0.0f, 1.0f);

rUDO_Vector2 rUDO_Vector2::Unitize(float fTolerance) const
{
    float fLength = std::sqrt(x * x + y * y);
    // With tolerance 0, a zero vector fails here and gets (1, 0).
    if (fTolerance < fLength)
    {
        float fInverse = 1.0f / fLength;
        return rUDO_Vector2(x * fInverse, y * fInverse);
    }
    return UNIT_X;
}
