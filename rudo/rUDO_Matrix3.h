#ifndef RUDO_MATRIX3_H
#define RUDO_MATRIX3_H

// A 3 × 3 matrix of floats, stored row by row: entry (r, c) is m_afEntry[3r + c].
class rUDO_Matrix3
{
public:
    constexpr rUDO_Matrix3() : m_afEntry{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f} {}
    constexpr rUDO_Matrix3(float f00, float f01, float f02, float f10, float f11, float f12,
                           float f20, float f21, float f22)
        : m_afEntry{f00, f01, f02, f10, f11, f12, f20, f21, f22}
    {
    }

    float& operator()(unsigned int uiRow, unsigned int uiColumn) { return m_afEntry[uiRow * 3u + uiColumn]; }
    float operator()(unsigned int uiRow, unsigned int uiColumn) const { return m_afEntry[uiRow * 3u + uiColumn]; }

    // Sets this matrix to the rotation Rx · Ry · Rz by the three angles in radians.
    void FromEulerAnglesXYZ(float fX, float fY, float fZ);

    static const rUDO_Matrix3 ZERO;
    static const rUDO_Matrix3 IDENTITY;
    static const float EPSILON;

    float m_afEntry[9];
};

#endif
