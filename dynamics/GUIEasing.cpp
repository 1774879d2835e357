/*
 * Evaluates the easing curves in single precision. Ease clamps the time, answers the special cases
 * itself and hands the rest to Curve, which switches on the curve number. OutIn curves call Curve
 * again for each half, with half the change. Elastic and Bounce supply shapes that several curves
 * share. IsOutIn and the OutIn branch both depend on the enum order: four curves per family from
 * EASE_IN_SINE on, with OutIn last.
 */
#include "dynamics/GUIEasing.h"

#include <cmath>

namespace
{
// The single-precision values the curves were tuned with.
const float cfHalfPi = 1.5707964f;
const float cfPi = 3.1415927f;
const float cfTwoPi = 6.2831855f;
const float cfBack = 1.70158f;
const float cfBackPlusOne = 2.70158f;
// The InOut overshoot, 1.70158 * 1.525.
const float cfBackInOut = 2.5949095f;
const float cfBackInOutPlusOne = 3.5949095f;
const float cfBounce = 7.5625f;

// Each family is In, Out, InOut, OutIn from EASE_IN_SINE on.
const unsigned int cuiFirstFamilyType = CGUIEasing::EASE_IN_SINE;
const unsigned int cuiFamilySize = 4;
const unsigned int cuiOutInPosition = 3;

// For example, EASE_OUT_IN_QUAD is 9 and (9 - 2) % 4 = 3, so it is OutIn; EASE_IN_OUT_QUAD is 8
// and gives 2.
bool IsOutIn(CGUIEasing::EasingType_t eType)
{
    return eType >= cuiFirstFamilyType && eType <= CGUIEasing::EASE_OUT_IN_BOUNCE &&
           (eType - cuiFirstFamilyType) % cuiFamilySize == cuiOutInPosition;
}
}  // namespace

float CGUIEasing::operator()(EasingType_t eType, float fT, float fB, float fC, float fD)
{
    return Ease(eType, fT, fB, fC, fD);
}

float CGUIEasing::Ease(EasingType_t eType, float fT, float fB, float fC, float fD)
{
    // The test is a negated comparison so that a NaN time is also set to 0; a test for t below 0
    // would let NaN through.
    if (!(fT > 0.0f))
        fT = 0.0f;
    // For example, t = 5 with d = 3 becomes 3.
    if (fD <= fT)
        fT = fD;

    if (eType > EASE_OUT_IN_BOUNCE)
        return fT;
    if (eType == EASE_NONE)
        return fB;
    // OutIn Elastic applies only the checks of its halves.
    if (eType == EASE_OUT_IN_ELASTIC)
        return EaseOutInElastic(fT, fB, fC, fD);
    // Every curve below divides by d, so a zero or negative duration stops here.
    if (fD <= 0.0f)
        return fB;
    return Curve(eType, fT, fB, fC, fD);
}

float CGUIEasing::EaseOutInElastic(float fT, float fB, float fC, float fD)
{
    // Both halves keep the period of the whole duration.
    if (fT < fD / 2.0f)
        return Elastic(false, fT * 2.0f, fB, fC / 2.0f, fD);
    // The second half starts from b + c/2 and shifts the doubled time back by d: d = 10, t = 7
    // runs the In curve at t = 4. At d = 0 the time 0 is not below 0, so this half runs and
    // Elastic returns its begin, b + c/2.
    return Elastic(true, fT * 2.0f - fD, fB + fC / 2.0f, fC / 2.0f, fD);
}

float CGUIEasing::EaseInOutBounce(float fT, float fB, float fC, float fD)
{
    // Bounce(1) is 1 and Bounce(0) is 0, so the value goes from b at t = 0 to b + c/2 at t = d/2,
    // and then on to b + c at t = d.
    if (fT < fD / 2.0f)
        return fB + (fC - fC * Bounce((fD - 2.0f * fT) / fD)) / 2.0f;
    return fB + fC / 2.0f + fC / 2.0f * Bounce((2.0f * fT - fD) / fD);
}

// Four parabolas of the same curvature, each later one lifted to a higher base (0.75, 0.9375,
// 0.984375), so the bounces shrink and the last one reaches 1 at u = 1.
float CGUIEasing::Bounce(float fU)
{
    if (fU < 0.36363637f)
        return cfBounce * fU * fU;
    if (fU < 0.72727275f)
    {
        fU -= 0.54545456f;
        return cfBounce * fU * fU + 0.75f;
    }
    if (fU < 0.90909094f)
    {
        fU -= 0.8181818f;
        return cfBounce * fU * fU + 0.9375f;
    }
    fU -= 0.95454544f;
    return cfBounce * fU * fU + 0.984375f;
}

float CGUIEasing::Elastic(bool bIn, float fT, float fB, float fC, float fD)
{
    // The ends are returned directly, so t = 0 and t = d land on b and b + c rather than on nearby
    // values of the damped sine.
    if (fT <= 0.0f)
        return fB;
    const float fX = fT / fD;
    if (fX >= 1.0f)
        return fB + fC;
    // The period is 0.3 d and the phase is shifted by a quarter period, so where the exponential
    // factor is 1 the sine is sin(-pi/2) = -1. The In curve then gives b + c at its end, and the
    // Out curve gives b at x = 0.
    const float fP = 0.3f * fD;
    if (bIn)
    {
        const float fY = fX - 1.0f;
        return fB - fC * powf(2.0f, 10.0f * fY) * sinf((fD * fY - fP / 4.0f) * cfTwoPi / fP);
    }
    return fB + fC + fC * powf(2.0f, -10.0f * fX) * sinf((fD * fX - fP / 4.0f) * cfTwoPi / fP);
}

float CGUIEasing::Curve(EasingType_t eType, float fT, float fB, float fC, float fD)
{
    if (IsOutIn(eType))
    {
        if (eType == EASE_OUT_IN_ELASTIC)
            return EaseOutInElastic(fT, fB, fC, fD);
        // The family's Out curve on the first half, its In curve on the second.
        if (fT < fD / 2.0f)
            return Curve(static_cast<EasingType_t>(eType - 2), fT * 2.0f, fB, fC / 2.0f, fD);
        // By the enum order, eType - 2 is the family's Out curve and eType - 3 its In curve:
        // EASE_OUT_IN_CUBIC (13) uses EASE_OUT_CUBIC (11) before the midpoint and EASE_IN_CUBIC
        // (10) after it.
        return Curve(static_cast<EasingType_t>(eType - 3), fT * 2.0f - fD, fB + fC / 2.0f, fC / 2.0f, fD);
    }

    const float fX = fT / fD;
    // fH is the time in half-durations, from 0 to 2; the InOut curves use their In half while it
    // is below 1. For example, t = 3 and d = 4 give fH = 1.5, which is in the second half.
    const float fH = fT / (fD / 2.0f);
    const float fHalf = fC / 2.0f;
    switch (eType)
    {
    case EASE_LINEAR:
        return fB + fC * fX;

    case EASE_IN_SINE:
        return fB + fC - fC * cosf(fX * cfHalfPi);
    case EASE_OUT_SINE:
        return fB + fC * sinf(fX * cfHalfPi);
    case EASE_IN_OUT_SINE:
        return fB - fHalf * (cosf(cfPi * fT / fD) - 1.0f);

    case EASE_IN_QUAD:
        return fB + fC * fX * fX;
    case EASE_OUT_QUAD:
        // x(x - 2) falls from 0 to -1, so the value rises from b to b + c; x = 0.5 gives b +
        // 0.75c.
        return fB - fC * fX * (fX - 2.0f);
    case EASE_IN_OUT_QUAD:
    {
        if (fH < 1.0f)
            return fB + fHalf * fH * fH;
        const float fY = fH - 1.0f;
        return fB - fHalf * (fY * (fY - 2.0f) - 1.0f);
    }

    case EASE_IN_CUBIC:
        return fB + fC * fX * fX * fX;
    case EASE_OUT_CUBIC:
    {
        const float fY = fX - 1.0f;
        return fB + fC * (fY * fY * fY + 1.0f);
    }
    case EASE_IN_OUT_CUBIC:
    {
        if (fH < 1.0f)
            return fB + fHalf * fH * fH * fH;
        const float fY = fH - 2.0f;
        return fB + fHalf * (fY * fY * fY + 2.0f);
    }

    case EASE_IN_QUART:
        return fB + fC * fX * fX * fX * fX;
    case EASE_OUT_QUART:
    {
        const float fY = fX - 1.0f;
        return fB - fC * (fY * fY * fY * fY - 1.0f);
    }
    case EASE_IN_OUT_QUART:
    {
        if (fH < 1.0f)
            return fB + fHalf * fH * fH * fH * fH;
        const float fY = fH - 2.0f;
        return fB - fHalf * (fY * fY * fY * fY - 2.0f);
    }

    case EASE_IN_QUINT:
        return fB + fC * fX * fX * fX * fX * fX;
    case EASE_OUT_QUINT:
    {
        const float fY = fX - 1.0f;
        return fB + fC * (fY * fY * fY * fY * fY + 1.0f);
    }
    case EASE_IN_OUT_QUINT:
    {
        if (fH < 1.0f)
            return fB + fHalf * fH * fH * fH * fH * fH;
        const float fY = fH - 2.0f;
        return fB + fHalf * (fY * fY * fY * fY * fY + 2.0f);
    }

    case EASE_IN_EXPO:
        // At t = 0 the formula would give b + c * 2^-10 rather than b, so the start is returned
        // directly; the Out and InOut cases do the same at their ends.
        if (fT == 0.0f)
            return fB;
        return fB + fC * powf(2.0f, 10.0f * (fX - 1.0f));
    case EASE_OUT_EXPO:
        if (fT == fD)
            return fB + fC;
        return fB + fC * (1.0f - powf(2.0f, -10.0f * fX));
    case EASE_IN_OUT_EXPO:
        if (fT == 0.0f)
            return fB;
        if (fT == fD)
            return fB + fC;
        if (fH < 1.0f)
            return fB + fHalf * powf(2.0f, 10.0f * (fH - 1.0f));
        return fB + fHalf * (2.0f - powf(2.0f, -10.0f * (fH - 1.0f)));

    case EASE_IN_CIRC:
        return fB - fC * (sqrtf(1.0f - fX * fX) - 1.0f);
    case EASE_OUT_CIRC:
    {
        const float fY = fX - 1.0f;
        return fB + fC * sqrtf(1.0f - fY * fY);
    }
    case EASE_IN_OUT_CIRC:
    {
        if (fH < 1.0f)
            return fB - fHalf * (sqrtf(1.0f - fH * fH) - 1.0f);
        const float fY = fH - 2.0f;
        return fB + fHalf * (sqrtf(1.0f - fY * fY) + 1.0f);
    }

    case EASE_IN_ELASTIC:
        return Elastic(true, fT, fB, fC, fD);
    case EASE_OUT_ELASTIC:
        return Elastic(false, fT, fB, fC, fD);
    case EASE_IN_OUT_ELASTIC:
    {
        if (fT <= 0.0f)
            return fB;
        if (fH >= 2.0f)
            return fB + fC;
        // The InOut period is 1.5 times the single curves' 0.3 d. fY is negative in the first half
        // and positive in the second.
        const float fP = 0.3f * 1.5f * fD;
        const float fY = fH - 1.0f;
        const float fSine = sinf((fD * fY - fP / 4.0f) * cfTwoPi / fP);
        if (fY < 0.0f)
            return fB - fHalf * powf(2.0f, 10.0f * fY) * fSine;
        return fB + fC + fHalf * powf(2.0f, -10.0f * fY) * fSine;
    }

    case EASE_IN_BACK:
        // The factor 2.70158x - 1.70158 is negative for small x, so the value first moves below b;
        // at x = 1 the factor is 1 and the value is b + c.
        return fB + fC * fX * fX * (cfBackPlusOne * fX - cfBack);
    case EASE_OUT_BACK:
    {
        const float fY = fX - 1.0f;
        return fB + fC * (fY * fY * (cfBackPlusOne * fY + cfBack) + 1.0f);
    }
    case EASE_IN_OUT_BACK:
    {
        if (fH < 1.0f)
            return fB + fHalf * fH * fH * (cfBackInOutPlusOne * fH - cfBackInOut);
        const float fY = fH - 2.0f;
        return fB + fHalf * (fY * fY * (cfBackInOutPlusOne * fY + cfBackInOut) + 2.0f);
    }

    case EASE_IN_BOUNCE:
        // This is the Out bounce run backwards and flipped: t = 0 gives Bounce(1) = 1 and so b,
        // and t = d gives Bounce(0) = 0 and so b + c.
        return fB + fC - fC * Bounce((fD - fT) / fD);
    case EASE_OUT_BOUNCE:
        return fB + fC * Bounce(fX);
    case EASE_IN_OUT_BOUNCE:
        return EaseInOutBounce(fT, fB, fC, fD);

    default:
        return fB;
    }
}
