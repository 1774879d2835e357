/*
 * Defines the zero and identity 3 × 3 matrices, EPSILON, and a rotation built from three Euler
 * angles.
 */
#include "rudo/rUDO_Matrix3.h"

#include <cmath>

const rUDO_Matrix3 rUDO_Matrix3::ZERO(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
const rUDO_Matrix3 rUDO_Matrix3::IDENTITY(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f);
const float rUDO_Matrix3::EPSILON = 1e-6f;

// Example: fX = fY = 0 leaves the z rotation, cos fZ and -sin fZ in row 0, sin fZ and cos fZ in
// row 1, and 1 at (2, 2).
void rUDO_Matrix3::FromEulerAnglesXYZ(float fX, float fY, float fZ)
{
    float cx = std::cos(fX), sx = std::sin(fX);
    float cy = std::cos(fY), sy = std::sin(fY);
    float cz = std::cos(fZ), sz = std::sin(fZ);

    m_afEntry[0] = cy * cz;
    m_afEntry[1] = -cy * sz;
    m_afEntry[2] = sy;
    m_afEntry[3] = cx * sz + sx * sy * cz;
    m_afEntry[4] = cx * cz - sx * sy * sz;
    m_afEntry[5] = -sx * cy;
    m_afEntry[6] = sx * sz - cx * sy * cz;
    m_afEntry[7] = sx * cz + cx * sy * sz;
    m_afEntry[8] = cx * cy;
}
