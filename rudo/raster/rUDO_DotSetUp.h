#ifndef RUDO_DOTSETUP_H
#define RUDO_DOTSETUP_H

#include "rudo/rUDO_ArithShift.h"

#include "comps/eC/code/eC_Saturate.h"

#include <cmath>
#include <cstdint>

// The start of a disc's forward differences over its clipped box. The value at the box's
// pixel (i, j) is CX + CY plus i column steps and j row steps: a step adds the first
// difference to the value and the second difference to the first.
struct rUDO_DiscTerms_t
{
    int32_t m_iLeft, m_iTop;      // first pixel of the clipped box
    int64_t m_iWidth, m_iHeight;  // of the clipped box
    int64_t m_iSkipX;             // columns the clip took off the box's left side
    int32_t m_fxD2;               // second difference, the same along both axes
    int32_t m_fxCX, m_fxDX;       // column term and its first difference at m_iLeft
    int32_t m_fxCY, m_fxDY;       // row term and its first difference at m_iTop
};

// 16.16 of a float, truncated toward zero and saturated.
inline int32_t rUDO_DotFix(float f)
{
    return eC_SaturateToInt(static_cast<double>(f) * 65536.0);
}

// Moves a term and its first difference on by iSteps steps of the second difference, in
// the wrapping 32-bit arithmetic of the stepping itself.
inline void rUDO_DiscAdvance(int32_t& rfxTerm, int32_t& rfxDiff, int32_t fxD2, int64_t iSteps)
{
    const uint32_t uiSteps = uint32_t(uint64_t(iSteps));
    const uint32_t uiPairs = uint32_t(uint64_t(iSteps) * uint64_t(iSteps - 1) / 2);
    rfxTerm = int32_t(uint32_t(rfxTerm) + uiSteps * uint32_t(rfxDiff) + uint32_t(fxD2) * uiPairs);
    rfxDiff = int32_t(uint32_t(rfxDiff) + uiSteps * uint32_t(fxD2));
}

// The box of n = 2 ceil(r) + 1 pixels around (x, y) with the effective radius r, clipped
// to the inclusive rectangle, and its difference terms. With a soft rim every term is
// halved, which spreads the rim's ramp over two pixels. False when the clipped box is
// empty. Single precision throughout, as on the target.
inline bool rUDO_SetUpDisc(float fX, float fY, float fR, int32_t iClipX1, int32_t iClipY1, int32_t iClipX2,
                           int32_t iClipY2, bool bSoftRim, rUDO_DiscTerms_t& rkTerms)
{
    const int64_t iSize = 2 * int64_t(eC_SaturateToInt(std::ceil(fR))) + 1;
    const float fX0 = fX - fR;
    const float fY0 = fY - fR;
    int64_t iLeft = eC_SaturateToInt(fX0);
    int64_t iTop = eC_SaturateToInt(fY0);
    int64_t iSkipX = 0, iSkipY = 0;
    if (iLeft < iClipX1)
    {
        iSkipX = iClipX1 - iLeft;
        iLeft = iClipX1;
    }
    if (iTop < iClipY1)
    {
        iSkipY = iClipY1 - iTop;
        iTop = iClipY1;
    }
    // The box's far sides stay where they were.
    int64_t iWidth = iSize - iSkipX;
    int64_t iHeight = iSize - iSkipY;
    if (iLeft + iWidth - 1 > iClipX2)
        iWidth = iClipX2 - iLeft + 1;
    if (iTop + iHeight - 1 > iClipY2)
        iHeight = iClipY2 - iTop + 1;
    if (iWidth <= 0 || iHeight <= 0)
        return false;

    const float fK = 1.0f / (2.0f * fR);
    const float fFX = (fX0 - std::trunc(fX0)) / 2.0f;
    const float fFY = (fY0 - std::trunc(fY0)) / 2.0f;
    int32_t fxD2 = int32_t(2u * uint32_t(eC_SaturateToInt(-65536.0f * fK)));
    int32_t fxDX = rUDO_DotFix(1.0f - fK * (1.0f - 4.0f * fFX));
    int32_t fxDY = rUDO_DotFix(1.0f - fK * (1.0f - 4.0f * fFY));
    int32_t fxCX = int32_t(2u * uint32_t(rUDO_DotFix((-2.0f * fK) * (fFX * fFX) - fFX)) -
                           uint32_t(rUDO_DotFix(fR) / 2));
    int32_t fxCY = int32_t(2u * uint32_t(rUDO_DotFix((-2.0f * fK) * (fFY * fFY) - fFY)));
    rUDO_DiscAdvance(fxCX, fxDX, fxD2, iSkipX);
    rUDO_DiscAdvance(fxCY, fxDY, fxD2, iSkipY);
    if (bSoftRim)
    {
        fxD2 = rUDO_ASR(fxD2, 1);
        fxCX = rUDO_ASR(fxCX, 1);
        fxDX = rUDO_ASR(fxDX, 1);
        fxCY = rUDO_ASR(fxCY, 1);
        fxDY = rUDO_ASR(fxDY, 1);
    }
    rkTerms.m_iLeft = int32_t(iLeft);
    rkTerms.m_iTop = int32_t(iTop);
    rkTerms.m_iWidth = iWidth;
    rkTerms.m_iHeight = iHeight;
    rkTerms.m_iSkipX = iSkipX;
    rkTerms.m_fxD2 = fxD2;
    rkTerms.m_fxCX = fxCX;
    rkTerms.m_fxDX = fxDX;
    rkTerms.m_fxCY = fxCY;
    rkTerms.m_fxDY = fxDY;
    return true;
}

#endif
