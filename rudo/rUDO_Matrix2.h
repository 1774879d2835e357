/*
 * A 2 × 2 float matrix with entry (r, c) at m_afEntry[2r + c]. The call operators do not check
 * bounds.
 */
#ifndef RUDO_MATRIX2_H
#define RUDO_MATRIX2_H

// A 2 × 2 matrix of floats, stored row by row (m00, m01, m10, m11).
class rUDO_Matrix2
{
public:
    constexpr rUDO_Matrix2() : m_afEntry{0.0f, 0.0f, 0.0f, 0.0f} {}
    constexpr rUDO_Matrix2(float f00, float f01, float f10, float f11) : m_afEntry{f00, f01, f10, f11} {}

    // Example: row 1, column 0 is m_afEntry[2].
    float& operator()(unsigned int uiRow, unsigned int uiColumn) { return m_afEntry[uiRow * 2u + uiColumn]; }
    float operator()(unsigned int uiRow, unsigned int uiColumn) const { return m_afEntry[uiRow * 2u + uiColumn]; }

    static const rUDO_Matrix2 ZERO;
    static const rUDO_Matrix2 IDENTITY;
    static const float EPSILON;

    float m_afEntry[4];
};

#endif
