#ifndef TEXTURED_SPAN_REFERENCE_H
#define TEXTURED_SPAN_REFERENCE_H

#include "comps/eC/code/eC_Saturate.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The texture coordinates of a projective textured span, written pixel by pixel from
// the stepping rule: exact where each run of eight starts and after the span's last
// pixel (the numerators and the denominator stepped by eight columns in floats, one
// reciprocal per run), whole 16.16 steps rounded toward zero in between. q, u, v are
// the denominator and numerators at the first pixel, qx, ux, vx their steps per column.
// Returns the 16.16 pairs (u, v), one per pixel.
namespace TexturedSpanRef
{
inline int32_t Fx(float f)
{
    return eC_SaturateToInt(double(f) * 65536.0);
}

struct UV
{
    int64_t u, v;
};

inline std::vector<UV> Projective(int iCount, float q, float u, float v, float qx, float ux, float vx)
{
    std::vector<int32_t> vU, vV;
    std::vector<int> vLength;
    float r = 1.0f / q;
    vU.push_back(Fx(u * r));
    vV.push_back(Fx(v * r));
    for (int i = 0; i < iCount / 8; ++i)
    {
        q += 8.0f * qx;
        u += 8.0f * ux;
        v += 8.0f * vx;
        r = 1.0f / q;
        vU.push_back(Fx(u * r));
        vV.push_back(Fx(v * r));
        vLength.push_back(8);
    }
    if (iCount % 8 != 0)
    {
        const float fRest = float(iCount % 8);
        r = 1.0f / (q + fRest * qx);
        vU.push_back(Fx((u + fRest * ux) * r));
        vV.push_back(Fx((v + fRest * vx) * r));
        vLength.push_back(iCount % 8);
    }
    std::vector<UV> vOut;
    for (size_t iRun = 0; iRun < vLength.size(); ++iRun)
    {
        const int n = vLength[iRun];
        const int64_t du = (int64_t(vU[iRun + 1]) - vU[iRun]) / n, dv = (int64_t(vV[iRun + 1]) - vV[iRun]) / n;
        for (int k = 0; k < n; ++k)
            vOut.push_back({vU[iRun] + k * du, vV[iRun] + k * dv});
    }
    return vOut;
}

// The texel column or row of a 16.16 coordinate in a texture side of 2^n texels:
// the texel below, repeating.
inline unsigned int Wrap(int64_t iCoordinate, unsigned int uiSide)
{
    return static_cast<unsigned int>((iCoordinate >> 16) & int64_t(uiSide - 1));
}
}

#endif
