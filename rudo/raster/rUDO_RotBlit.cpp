/*
 * Computes the 16.16 scan-conversion set-up for a scaled, rotated source rectangle. It first
 * refuses requests whose fixed-point forms would not fit 32 bits. It then derives sine, cosine and
 * reciprocal scale steps, places the four corners, and orders them into top, left, right and
 * bottom vertices by the signs of cosine and sine. From these it builds up to two left and two
 * right edges advanced to the clip top, while the helpers compute on unsigned values so overflow
 * wraps modulo 2^32.
 */
#include "rudo/raster/rUDO_RotBlit.h"

#include "comps/eC/code/eC_Saturate.h"

#include <cmath>
#include <cstdint>

namespace
{
// 16.16 positions and scaled extents stay below this in magnitude.
const int64_t FX_LIMIT = 32768;

// The low 32 bits, as the target keeps them.
int32_t Low32(int64_t v)
{
    return int32_t(uint32_t(uint64_t(v)));
}

// (a · b) >> 16 on the 64-bit product, rounding toward minus infinity.
int32_t MulFx(int32_t a, int32_t b)
{
    const int64_t p = int64_t(a) * b;
    // For negative p, ~(~p >> 16) rounds down: p = -1 gives ~p = 0, shifted 0, result -1.
    return Low32(p >= 0 ? (p >> 16) : ~(~p >> 16));
}

// 2^32 / t, truncated toward zero; t is not 0.
int32_t Reciprocal(int32_t t)
{
    // Example: t = 131072 (2.0) gives 32768 (0.5).
    return Low32((int64_t(1) << 32) / t);
}

int32_t Add(int32_t a, int32_t b)
{
    return int32_t(uint32_t(a) + uint32_t(b));
}

int32_t Sub(int32_t a, int32_t b)
{
    return int32_t(uint32_t(a) - uint32_t(b));
}

// a · n in 32 bits, wrapping as the target's multiply does.
int32_t Mul32(int32_t a, int32_t n)
{
    return int32_t(uint32_t(a) * uint32_t(n));
}

struct Vertex
{
    int32_t x, y, u, v;
};

struct Slopes
{
    int32_t x, u, v;
};
} // namespace

int rUDO_RotBlitParam::RotBlitCalc(rUDO_Bitmap* pkDst, unsigned int uiSrcW, unsigned int uiSrcH, unsigned int uiSrcX,
                                   unsigned int uiSrcY, float fCenterX, float fCenterY, float fAngle,
                                   unsigned int uiFlags, float fScaleX, float fScaleY, float fPivotU, float fPivotV,
                                   rUDO_RotBlitEdgeLeft* pkLeft, rUDO_RotBlitEdgeRight* pkRight, int& riLeftCount,
                                   int& riRightCount, int& riEndRow, int& rfxStepV, int& rfxStepU)
{
    if (pkDst == nullptr || pkDst->IsClipEmpty() || pkDst->GetClipX1() > pkDst->GetClipX2() ||
        pkDst->GetClipY1() > pkDst->GetClipY2())
        return 0;
    const int32_t KX = eC_SaturateToInt(fScaleX * 65536.0f);
    const int32_t KY = eC_SaturateToInt(fScaleY * 65536.0f);
    // Scales below 656/65536 are refused, which keeps the source step 2^32 / K under about 100
    // source pixels per destination pixel.
    if (KY < 656 || KX < 656)
        return 0;
    // Every 16.16 form below must fit 32 bits: the source corners, the scaled extents and
    // the centre. What does not fit is refused instead of wrapping into a wrong picture.
    if (uiSrcW == 0 || uiSrcH == 0 || uint64_t(uiSrcX) + uiSrcW >= uint64_t(FX_LIMIT) ||
        uint64_t(uiSrcY) + uiSrcH >= uint64_t(FX_LIMIT) || int64_t(uiSrcW) * KX >= FX_LIMIT * 65536 ||
        int64_t(uiSrcH) * KY >= FX_LIMIT * 65536 || !(std::fabs(fCenterX) < float(FX_LIMIT)) ||
        !(std::fabs(fCenterY) < float(FX_LIMIT)))
        return 0;
    const int32_t w = int32_t(uiSrcW), h = int32_t(uiSrcH), sx = int32_t(uiSrcX), sy = int32_t(uiSrcY);
    const bool bBilinear = (uiFlags & rUDO_BLIT_BILINEAR) != 0;

    const int32_t S = eC_SaturateToInt(std::sin(fAngle) * 65536.0f);
    const int32_t C = eC_SaturateToInt(std::cos(fAngle) * 65536.0f);
    // When S or C is 0 the slope stays 0; the edges using it then start and end on the same row
    // and are rejected in Make.
    const int32_t cot = S != 0 ? Low32((int64_t(C) * 65536) / S) : 0;
    const int32_t ntan = C != 0 ? Low32((int64_t(-S) * 65536) / C) : 0;

    // Source pixels per destination pixel: scale 2.0 (KX = 131072) gives IX = 32768.
    int32_t IX = Low32((int64_t(1) << 32) / KX);
    int32_t IY = Low32((int64_t(1) << 32) / KY);
    if (bBilinear)
    {
        // Bilinear shrinks the step by (w - 1) / w so the walk ends on the last column that still
        // has a neighbour: w = 4 gives 0.75.
        IX = MulFx(int32_t((uint32_t(w - 1) * 65536u) / uint32_t(w)), IX);
        IY = MulFx(int32_t((uint32_t(h - 1) * 65536u) / uint32_t(h)), IY);
    }
    const int32_t DUY = S != 0 ? MulFx(IX, Reciprocal(S)) : 65536;
    const int32_t DVY = C != 0 ? MulFx(IY, Reciprocal(C)) : 0;

    const int32_t W = w * KX, H = h * KY;
    const int32_t Wc = MulFx(W, C), Ws = MulFx(W, S), Hc = MulFx(H, C), Hns = MulFx(H, -S);
    const int32_t CX = eC_SaturateToInt(fCenterX * 65536.0f), CY = eC_SaturateToInt(fCenterY * 65536.0f);
    const int32_t PU = eC_SaturateToInt(fPivotU * 65536.0f), PV = eC_SaturateToInt(fPivotV * 65536.0f);
    // Top-left corner: the centre minus the pivot fractions of the rotated width and height
    // vectors; at angle 0 with pivot 0.5 it is CX - W/2.
    const int32_t X0 = Sub(Sub(CX, MulFx(PU, Wc)), MulFx(PV, Hns));
    const int32_t Y0 = Sub(Sub(CY, MulFx(PU, Ws)), MulFx(PV, Hc));
    const int32_t U0 = sx * 65536, V0 = sy * 65536;
    // The far corners map 1/65536 short of the next column or row, one pixel earlier in bilinear
    // mode, so they sample inside the rectangle.
    const int32_t U1 = (bBilinear ? sx + w - 1 : sx + w) * 65536 - 1;
    const int32_t V1 = (bBilinear ? sy + h - 1 : sy + h) * 65536 - 1;
    const Vertex akCorner[4] = {{X0, Y0, U0, V0},
                                {Add(X0, Wc), Add(Y0, Ws), U1, V0},
                                {Add(X0, Hns), Add(Y0, Hc), U0, V1},
                                {Add(Add(X0, Hns), Wc), Add(Add(Y0, Hc), Ws), U1, V1}};

    // Which corner is the top, left, right and bottom vertex, and the slopes of the
    // edges between them, by the signs of the cosine and the sine.
    const Slopes kAlongV = {ntan, 0, DVY}, kAlongU = {cot, DUY, 0};
    int iTop, iLeft, iRight, iBottom;
    Slopes kLeft1, kLeft2;
    int32_t fxRight1, fxRight2;
    // Example: a small positive angle lowers corner 1 by Ws and shifts corner 2 left by Hns, so
    // corner 0 is top and corner 3 bottom.
    if (C >= 0 && S >= 0)
    {
        iTop = 0, iLeft = 2, iRight = 1, iBottom = 3;
        kLeft1 = kAlongV, kLeft2 = kAlongU, fxRight1 = cot, fxRight2 = ntan;
    }
    else if (C >= 0)
    {
        iTop = 1, iLeft = 0, iRight = 3, iBottom = 2;
        kLeft1 = kAlongU, kLeft2 = kAlongV, fxRight1 = ntan, fxRight2 = cot;
    }
    else if (S >= 0)
    {
        iTop = 2, iLeft = 3, iRight = 0, iBottom = 1;
        kLeft1 = kAlongU, kLeft2 = kAlongV, fxRight1 = ntan, fxRight2 = cot;
    }
    else
    {
        iTop = 3, iLeft = 1, iRight = 2, iBottom = 0;
        kLeft1 = kAlongV, kLeft2 = kAlongU, fxRight1 = cot, fxRight2 = ntan;
    }

    const int32_t iClipTop = pkDst->GetClipY1(), iClipBottom = pkDst->GetClipY2();
    const int32_t B = akCorner[iBottom].y >> 16;
    // A picture ending above the clip top draws nothing; the end row is the bottom vertex's row,
    // at most one past the clip bottom.
    if (B < iClipTop)
        return 0;
    riEndRow = B > iClipBottom + 1 ? iClipBottom + 1 : B;
    // Source steps per destination pixel: the inverse scale turned back by the angle.
    rfxStepU = MulFx(IX, C);
    rfxStepV = MulFx(IY, -S);

    // An edge from vertex s to vertex e, if it bounds a row inside the clip rows: its
    // values on the lower border of its first row, advanced by whole rows to the clip top.
    auto Make =
        [&](const Vertex& s, const Vertex& e, const Slopes& k, int32_t& rFirst, int32_t& rX, int32_t& rU, int32_t& rV)
    {
        const int32_t iStart = s.y >> 16, iEnd = e.y >> 16;
        // Rejected: edges starting below the clip, crossing no row boundary, or ending at or above
        // the clip top.
        if (!(iStart < iClipBottom + 1 && iEnd != iStart && iClipTop < iEnd))
            return false;
        // Moves to the first row's lower border less 1/65536: s.y = 10.25 gives pre = 49151, so
        // the values hold at y = 10 + 65535/65536.
        const int32_t pre = 65535 - (s.y & 65535);
        rFirst = iStart;
        rX = Add(s.x, MulFx(k.x, pre));
        rU = Add(s.u, MulFx(k.u, pre));
        rV = Add(s.v, MulFx(k.v, pre));
        if (iClipTop > rFirst)
        {
            // Whole-row advance: first row 3 under clip top 10 adds 7 steps.
            const int32_t n = iClipTop - rFirst;
            rX = Add(rX, Mul32(k.x, n));
            rU = Add(rU, Mul32(k.u, n));
            rV = Add(rV, Mul32(k.v, n));
            rFirst = iClipTop;
        }
        return true;
    };
    riLeftCount = 0;
    riRightCount = 0;
    const int aiLeftFrom[2] = {iTop, iLeft}, aiLeftTo[2] = {iLeft, iBottom};
    const Slopes akLeftSlope[2] = {kLeft1, kLeft2};
    for (int i = 0; i < 2; ++i)
    {
        // Make writes nothing when it fails, so the same slot is retried for the next edge; pkLeft
        // needs room for two.
        rUDO_RotBlitEdgeLeft& e = pkLeft[riLeftCount];
        if (Make(akCorner[aiLeftFrom[i]], akCorner[aiLeftTo[i]], akLeftSlope[i], e.m_iFirstRow, e.m_fxX, e.m_fxU,
                 e.m_fxV))
        {
            e.m_fxStepX = akLeftSlope[i].x;
            e.m_fxStepU = akLeftSlope[i].u;
            e.m_fxStepV = akLeftSlope[i].v;
            ++riLeftCount;
        }
    }
    const int aiRightFrom[2] = {iTop, iRight}, aiRightTo[2] = {iRight, iBottom};
    const int32_t afxRightSlope[2] = {fxRight1, fxRight2};
    for (int i = 0; i < 2; ++i)
    {
        rUDO_RotBlitEdgeRight& e = pkRight[riRightCount];
        // Right edges carry only x, so U and V go to scratch.
        const Slopes k = {afxRightSlope[i], 0, 0};
        int32_t iUnusedU, iUnusedV;
        if (Make(akCorner[aiRightFrom[i]], akCorner[aiRightTo[i]], k, e.m_iFirstRow, e.m_fxX, iUnusedU, iUnusedV))
        {
            e.m_fxStepX = k.x;
            ++riRightCount;
        }
    }
    // Something is drawn only when each chain has an edge.
    return riLeftCount > 0 && riRightCount > 0 ? 1 : 0;
}
