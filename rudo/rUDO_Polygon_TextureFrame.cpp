/*
 * Fills the words of a texture frame from a polygon's mapping coefficients and records the
 * Source_t it was built from. The two affine set-ups store 16.16 values through ToFixed and
 * SetFixed, while the projective set-up stores float bits through SetFloat, including the three Q
 * words. GetFixed and GetFloat reinterpret the same words, so a reader must use the accessor that
 * matches the set-up that last ran. Comparing GetSource() with a freshly made Source_t tells
 * whether the cached frame still fits.
 */
#include "rudo/rUDO_Polygon_TextureFrame.h"

#include "comps/eC/code/eC_Saturate.h"

#include <cstring>

namespace
{
// A float in 16.16, truncated toward zero and saturated.
int32_t ToFixed(float fValue)
{
    // The product is formed in double before saturation. Example: 1.5 becomes 98304.
    return eC_SaturateToInt(static_cast<double>(fValue) * 65536.0);
}

// (a · b) >> 16 of two 16.16 numbers, the product in 64 bits, cut to 32 bits.
uint32_t MulFixed(int32_t a, int32_t b)
{
    // Example: 0.5 (32768) times 2.0 (131072) is 2^32, which shifts down to 65536, that is 1.0. A
    // negative product keeps its sign through the shift before the cut to 32 bits.
    const int64_t iProduct = int64_t(a) * int64_t(b);
    return static_cast<uint32_t>(static_cast<uint64_t>(iProduct >> 16));
}

uint32_t FloatBits(float f)
{
    uint32_t ui;
    std::memcpy(&ui, &f, sizeof(ui));
    return ui;
}
}

// The bitwise test also makes 0.0 and −0.0 count as different sources.
bool rUDO_Polygon_TextureFrame::Source_t::operator==(const Source_t& rkOther) const
{
    // Bit for bit, so that a NaN in a view does not force a new frame for every polygon.
    return uiWidth == rkOther.uiWidth && uiHeight == rkOther.uiHeight &&
           FloatBits(afDiagonal[0]) == FloatBits(rkOther.afDiagonal[0]) &&
           FloatBits(afDiagonal[1]) == FloatBits(rkOther.afDiagonal[1]) &&
           FloatBits(afDiagonal[2]) == FloatBits(rkOther.afDiagonal[2]) &&
           FloatBits(afCenter[0]) == FloatBits(rkOther.afCenter[0]) &&
           FloatBits(afCenter[1]) == FloatBits(rkOther.afCenter[1]);
}

rUDO_Polygon_TextureFrame::rUDO_Polygon_TextureFrame() : m_auiWords{}, m_kSource{0, 0, {0, 0, 0}, {0, 0}} {}

float rUDO_Polygon_TextureFrame::GetFloat(Word_t eWord) const
{
    float f;
    std::memcpy(&f, &m_auiWords[eWord], sizeof(f));
    return f;
}

void rUDO_Polygon_TextureFrame::SetFloat(Word_t eWord, float fValue)
{
    m_auiWords[eWord] = FloatBits(fValue);
}

rUDO_Polygon_TextureFrame::Source_t rUDO_Polygon_TextureFrame::MakeSource(uint32_t uiWidth, uint32_t uiHeight,
                                                                         const float* pfDiagonal,
                                                                         const float* pfCenter)
{
    // Null pointers read as zeros, which is how the affine set-ups fill their source.
    static const float afZero[3] = {0.0f, 0.0f, 0.0f};
    if (pfDiagonal == nullptr)
        pfDiagonal = afZero;
    if (pfCenter == nullptr)
        pfCenter = afZero;
    return Source_t{uiWidth, uiHeight, {pfDiagonal[0], pfDiagonal[1], pfDiagonal[2]}, {pfCenter[0], pfCenter[1]}};
}

void rUDO_Polygon_TextureFrame::SetAffineFromMatrix(const float* c, uint32_t uiWidth, uint32_t uiHeight)
{
    // The parallelogram's sides form the 2×2 matrix with columns (c3,c4) and (c6,c7); its inverse,
    // scaled by the texture size, maps a pixel offset to texels. Example: sides (100,0) and (0,50)
    // on a 200×100 texture give det 5000, UX = 50·200/5000 = 2 and VY = 100·100/5000 = 2, two
    // texels per pixel.
    const float fDet = c[3] * c[7] - c[4] * c[6];
    float fScaleW = 1.0f;
    float fScaleH = 1.0f;
    if (fDet != 0.0f)
    {
        fScaleW = static_cast<float>(uiWidth) / fDet;
        fScaleH = static_cast<float>(uiHeight) / fDet;
    }
    const int32_t iUX = ToFixed(c[7] * fScaleW);
    const int32_t iUY = ToFixed(-c[6] * fScaleW);
    const int32_t iVX = ToFixed(-c[4] * fScaleH);
    const int32_t iVY = ToFixed(c[3] * fScaleH);
    // The offset from the origin corner to the centre of pixel (0, 0).
    const int32_t iOX = ToFixed(0.5f - c[0]);
    const int32_t iOY = ToFixed(0.5f - c[1]);
    // These are u and v at the centre of pixel (0,0); the 32-bit sums wrap rather than saturate.
    m_auiWords[U0] = MulFixed(iOX, iUX) + MulFixed(iOY, iUY);
    m_auiWords[V0] = MulFixed(iOY, iVY) + MulFixed(iOX, iVX);
    SetFixed(UX, iUX);
    SetFixed(UY, iUY);
    SetFixed(VX, iVX);
    SetFixed(VY, iVY);
    m_kSource = MakeSource(uiWidth, uiHeight, nullptr, nullptr);
}

void rUDO_Polygon_TextureFrame::SetAffineFromGradients(const float* c, uint32_t uiWidth, uint32_t uiHeight)
{
    // c2 and c5 are not read.
    SetFixed(U0, ToFixed(c[0]));
    SetFixed(V0, ToFixed(c[1]));
    SetFixed(UX, ToFixed(c[3]));
    SetFixed(UY, ToFixed(c[4]));
    SetFixed(VX, ToFixed(c[6]));
    SetFixed(VY, ToFixed(c[7]));
    m_kSource = MakeSource(uiWidth, uiHeight, nullptr, nullptr);
}

void rUDO_Polygon_TextureFrame::SetProjective(const float* c, uint32_t uiWidth, uint32_t uiHeight,
                                              const float* pfDiagonal, const float* pfCenter)
{
    // P: the coefficient matrix with its columns scaled by the prescale diagonal.
    float p[3][3];
    // pfDiagonal and pfCenter are read without a null test, so this mode needs both.
    for (unsigned int uiRow = 0; uiRow < 3; ++uiRow)
        for (unsigned int uiColumn = 0; uiColumn < 3; ++uiColumn)
            p[uiRow][uiColumn] = c[3 * uiRow + uiColumn] * pfDiagonal[uiColumn];
    // The nine cofactors, arranged as the adjugate of P: adj·P equals det(P) times the identity,
    // and the filler's division cancels that factor.
    const float a00 = p[1][1] * p[2][2] - p[1][2] * p[2][1];
    const float a01 = p[0][2] * p[2][1] - p[0][1] * p[2][2];
    const float a02 = p[0][1] * p[1][2] - p[0][2] * p[1][1];
    const float a10 = p[1][2] * p[2][0] - p[1][0] * p[2][2];
    const float a11 = p[0][0] * p[2][2] - p[0][2] * p[2][0];
    const float a12 = p[0][2] * p[1][0] - p[0][0] * p[1][2];
    const float a20 = p[1][0] * p[2][1] - p[1][1] * p[2][0];
    const float a21 = p[0][1] * p[2][0] - p[0][0] * p[2][1];
    const float a22 = p[0][0] * p[1][1] - p[0][1] * p[1][0];
    const float fW = static_cast<float>(uiWidth);
    const float fH = static_cast<float>(uiHeight);
    const float fX = pfCenter[0];
    const float fY = pfCenter[1];
    // The centre is folded into the constant terms. U0 = W·(a21 − a01·X − a11·Y) is W times a21 +
    // a01·(x−X) + a11·(y−Y) at (x,y) = (0,0), so the filler can evaluate at raw pixel coordinates.
    SetFloat(UX, fW * a01);
    SetFloat(UY, fW * a11);
    SetFloat(U0, fW * (a21 - a01 * fX - a11 * fY));
    SetFloat(VX, fH * a02);
    SetFloat(VY, fH * a12);
    SetFloat(V0, fH * (a22 - a02 * fX - a12 * fY));
    // The denominator uses the first column of the adjugate; the numerators use the second and
    // third, scaled by the texture width and height.
    SetFloat(QX, a00);
    SetFloat(QY, a10);
    SetFloat(Q0, a20 - a00 * fX - a10 * fY);
    m_kSource = MakeSource(uiWidth, uiHeight, pfDiagonal, pfCenter);
}
