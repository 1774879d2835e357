#ifndef RUDO_POLYGON_TEXTURE_FRAME_H
#define RUDO_POLYGON_TEXTURE_FRAME_H

#include <cstdint>

// Texture coordinates u, v (in texels) as functions of the destination pixel (x, y):
// affine, u = U0 + x·UX + y·UY (v likewise) in 16.16 fixed point, or projective, u =
// (U0 + x·UX + y·UY) / (Q0 + x·QX + y·QY) in floats. Each screen owns one and keeps it
// as a cache of the textured polygons' set-up: it holds what the frame was computed
// from besides the mapping states, so that a frame made for another texture size or
// another view is not taken for a valid one.
class rUDO_Polygon_TextureFrame
{
public:
    enum Word_t
    {
        U0,
        UX,
        UY,
        V0,
        VX,
        VY,
        Q0, // projective only, as the two below
        QX,
        QY,
        WORDS
    };

    // What a frame depends on besides the mapping mode and coefficients: the texture's
    // size and, for the projective mode, the destination's prescale diagonal and view
    // centre (zero otherwise).
    struct Source_t
    {
        uint32_t uiWidth;
        uint32_t uiHeight;
        float afDiagonal[3];
        float afCenter[2];
        bool operator==(const Source_t& rkOther) const;
    };

    // The source of a frame for a texture of the given size; the diagonal and centre
    // (three and two floats) are null for the affine modes.
    static Source_t MakeSource(uint32_t uiWidth, uint32_t uiHeight, const float* pfDiagonal, const float* pfCenter);

    rUDO_Polygon_TextureFrame();

    int32_t GetFixed(Word_t eWord) const { return static_cast<int32_t>(m_auiWords[eWord]); }
    float GetFloat(Word_t eWord) const;
    const Source_t& GetSource() const { return m_kSource; }

    // Mode 1: the texture's unit square is the parallelogram with corner (c0, c1) and
    // sides (c3, c4) across and (c6, c7) down, in pixels; every pixel samples at its
    // centre. A zero determinant gives scale factors of 1 instead of a division by 0.
    void SetAffineFromMatrix(const float* pfCoeffs, uint32_t uiWidth, uint32_t uiHeight);
    // Mode 5: the coefficients are the frame in texels: U0 = c0, V0 = c1, UX = c3,
    // UY = c4, VX = c6, VY = c7.
    void SetAffineFromGradients(const float* pfCoeffs, uint32_t uiWidth, uint32_t uiHeight);
    // Mode 2: the inverse of the forward projection of the texture plane (rows of the
    // coefficient matrix: origin, width vector, height vector in view space) through the
    // prescale diagonal and the view centre, by the adjugate; the determinant cancels
    // in the filler's division. Pixels sample at their integer coordinates.
    void SetProjective(const float* pfCoeffs, uint32_t uiWidth, uint32_t uiHeight, const float* pfDiagonal,
                       const float* pfCenter);

private:
    void SetFixed(Word_t eWord, int32_t iValue) { m_auiWords[eWord] = static_cast<uint32_t>(iValue); }
    void SetFloat(Word_t eWord, float fValue);

    // 16.16 or float bits, by the mode; the affine modes leave the last three as they were.
    uint32_t m_auiWords[WORDS];
    Source_t m_kSource;
};

#endif
