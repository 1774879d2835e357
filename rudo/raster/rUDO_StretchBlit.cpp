#include "rudo/raster/rUDO_StretchBlit.h"

#include "rudo/rUDO_ArithShift.h"

#include <cstdint>

namespace
{
// Positions and extents in 16.16 stay below this in magnitude.
const int64_t FX_LIMIT = 32768;

bool Fits(int64_t v)
{
    return v > -FX_LIMIT && v < FX_LIMIT;
}

// a / b as a 16.16 quotient: a·65536 over b, truncated toward zero. b is not 0.
int32_t Quotient(int32_t fxA, int32_t iB)
{
    return int32_t((int64_t(fxA) * 65536) / (int64_t(iB) * 65536));
}

// Step and offset of one axis from the source extent s and destination extent d.
void Axis(int32_t s, int32_t d, bool bBilinear, int32_t& rfxStep, int32_t& rfxOffset)
{
    rfxStep = 0;
    rfxOffset = 0;
    if (!bBilinear)
    {
        // A destination extent of 0 draws nothing; its step is never used.
        if (d == 0)
            return;
        rfxStep = Quotient(s * 65536, d);
        rfxOffset = int32_t(uint32_t(s) * 65536u - uint32_t(rfxStep) * uint32_t(d));
    }
    else if (d > 1)
    {
        if (s > d)
        {
            const int32_t fxE = 65536 - Quotient(d * 65536, s);
            rfxStep = Quotient((s - 1) * 65536 - 2 * fxE, d - 1);
            rfxOffset = fxE;
        }
        else
        {
            rfxStep = int32_t((int64_t(s - 1) * 65536) / (d - 1)) - 1;
        }
    }
    if (rfxStep < 0)
        rfxStep = 0;
}

// ((distance) · step) >> 16 on the 64-bit product, its bits 16 to 47.
int32_t Advance(int32_t fxDistance, int32_t fxStep)
{
    const int64_t iProduct = int64_t(fxDistance) * fxStep;
    const int64_t iShifted = iProduct >= 0 ? (iProduct >> 16) : ~(~iProduct >> 16);
    return int32_t(uint32_t(uint64_t(iShifted)));
}
} // namespace

int rUDO_StretchBlitParam::CalcParams(rUDO_Bitmap* pkSrc, rUDO_Bitmap* pkAlpha, rUDO_Bitmap* pkDst,
                                      unsigned int uiSrcW, unsigned int uiSrcH, int iSrcX, int iSrcY,
                                      unsigned int uiDstW, unsigned int uiDstH, int iDstX, int iDstY,
                                      unsigned int uiFlags, int& fxU0, int& fxV0, int& fxU1, int& fxV1, int& fxX0,
                                      int& fxY0, int& fxX1, int& fxY1, int& fxStepU, int& fxStepV, int& iWidth,
                                      int& iHeight)
{
    if (pkSrc == nullptr || pkDst == nullptr || uiSrcW == 0 || uiSrcH == 0)
        return 0;
    // Every 16.16 value below is formed from these; refusing what does not fit keeps the
    // 32-bit products exact.
    if (uiSrcW >= FX_LIMIT || uiSrcH >= FX_LIMIT || uiDstW >= FX_LIMIT || uiDstH >= FX_LIMIT || !Fits(iSrcX) ||
        !Fits(iSrcY) || !Fits(iDstX) || !Fits(iDstY) || !Fits(int64_t(iSrcX) + uiSrcW - 1) ||
        !Fits(int64_t(iSrcY) + uiSrcH - 1) || !Fits(int64_t(iDstX) + uiDstW - 1) ||
        !Fits(int64_t(iDstY) + uiDstH - 1))
        return 0;

    const bool bBilinear = (uiFlags & rUDO_BLIT_BILINEAR) != 0;
    int32_t fxOffsetU = 0, fxOffsetV = 0;
    Axis(int32_t(uiSrcW), int32_t(uiDstW), bBilinear, fxStepU, fxOffsetU);
    Axis(int32_t(uiSrcH), int32_t(uiDstH), bBilinear, fxStepV, fxOffsetV);

    fxU0 = fxOffsetU + iSrcX * 65536;
    fxV0 = fxOffsetV + iSrcY * 65536;
    fxU1 = (iSrcX + int(uiSrcW) - 1) * 65536;
    fxV1 = (iSrcY + int(uiSrcH) - 1) * 65536;
    fxX0 = iDstX * 65536;
    fxY0 = iDstY * 65536;
    fxX1 = (iDstX + int(uiDstW) - 1) * 65536;
    fxY1 = (iDstY + int(uiDstH) - 1) * 65536;

    // Compared in 64 bits: the same as the 32-bit comparisons for every bitmap whose
    // edges fit 16.16, and still right for larger ones.
    const int64_t L = int64_t(pkDst->GetClipX1()) * 65536, T = int64_t(pkDst->GetClipY1()) * 65536;
    const int64_t R = int64_t(pkDst->GetClipX2()) * 65536, B = int64_t(pkDst->GetClipY2()) * 65536;
    if (fxU0 < 0 || fxU1 > (int64_t(pkSrc->GetWidth()) - 1) * 65536 || fxV0 < 0 ||
        fxV1 > (int64_t(pkSrc->GetHeight()) - 1) * 65536 || fxX1 < L || fxY1 < T || fxX0 > R || fxY0 > B)
        return 0;
    if (pkAlpha != nullptr && (fxU1 > (int64_t(pkAlpha->GetWidth()) - 1) * 65536 ||
                               fxV1 > (int64_t(pkAlpha->GetHeight()) - 1) * 65536))
        return 0;

    if (fxX0 < L)
    {
        fxU0 += Advance(int32_t(L - fxX0), fxStepU);
        fxX0 = int32_t(L);
    }
    if (fxX1 > R)
    {
        fxU1 += Advance(int32_t(R - fxX1), fxStepU);
        fxX1 = int32_t(R);
    }
    if (fxY0 < T)
    {
        fxV0 += Advance(int32_t(T - fxY0), fxStepV);
        fxY0 = int32_t(T);
    }
    if (fxY1 > B)
    {
        fxV1 += Advance(int32_t(B - fxY1), fxStepV);
        fxY1 = int32_t(B);
    }
    iWidth = rUDO_ASR(fxX1 - fxX0, 16) + 1;
    iHeight = rUDO_ASR(fxY1 - fxY0, 16) + 1;
    return iWidth > 0 && iHeight > 0 ? 1 : 0;
}
