/*
 * Checks CGUIEasing through a helper that builds a fresh easer per call with begin 10, change 100
 * and duration 1, so every curve should run from 10 to 110. The tests pin values at a quarter of
 * the time, the end and middle points, the clamping of time, pass-through of unknown type numbers,
 * the begin value for EASE_NONE and empty durations, and how Back and Elastic overshoot while
 * Bounce stays inside.
 */
#include "dynamics/GUIEasing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
typedef CGUIEasing E;

// The loops walk every number from EASE_LINEAR through EASE_OUT_IN_BOUNCE, so they count on the
// curves being numbered without gaps in that range.
const unsigned int cuiFirstCurve = E::EASE_LINEAR;
const unsigned int cuiLastCurve = E::EASE_OUT_IN_BOUNCE;

// The type is taken as a plain number and cast, so numbers outside the enumeration, such as 42,
// can reach the easer.
float Ease(unsigned int uiType, float fT, float fB = 10.0f, float fC = 100.0f, float fD = 1.0f)
{
    CGUIEasing kEasing;
    return kEasing(static_cast<E::EasingType_t>(uiType), fT, fB, fC, fD);
}

bool IsInOutOrOutIn(unsigned int uiType)
{
    // Treats the types from EASE_IN_SINE on as groups of four whose third and fourth members are
    // InOut and OutIn: EASE_IN_SINE + 2 leaves remainder 2 and counts, EASE_IN_SINE + 5 leaves 1
    // and does not; the first test keeps the unsigned subtraction from wrapping.
    return uiType >= E::EASE_IN_SINE && (uiType - E::EASE_IN_SINE) % 4 >= 2;
}
}  // namespace

TEST(CGUIEasing, ValuesAtAQuarterOfTheTime)
{
    struct Case
    {
        E::EasingType_t eType;
        float fExpected;
    };
    // Each value is b plus c times the curve at t = 0.25; for EASE_IN_OUT_QUAD the first half
    // gives 10 + 50 * (2 * 0.25)^2 = 22.5.
    const Case akCases[] = {
        {E::EASE_LINEAR, 35.0f},          {E::EASE_IN_QUAD, 16.25f},        {E::EASE_OUT_QUAD, 53.75f},
        {E::EASE_IN_OUT_QUAD, 22.5f},     {E::EASE_OUT_IN_QUAD, 47.5f},     {E::EASE_IN_CUBIC, 11.5625f},
        {E::EASE_IN_SINE, 17.612f},       {E::EASE_OUT_SINE, 48.268f},      {E::EASE_IN_OUT_SINE, 24.645f},
        {E::EASE_OUT_IN_SINE, 45.355f},   {E::EASE_IN_BACK, 3.586f},        {E::EASE_OUT_BACK, 91.741f},
        // InOut Back dips below b with its own overshoot; OutIn Back is Out Back on half the change.
        {E::EASE_IN_OUT_BACK, 0.032f},    {E::EASE_OUT_IN_BACK, 64.385f},
        {E::EASE_IN_BOUNCE, 12.734f},     {E::EASE_OUT_BOUNCE, 57.266f},    {E::EASE_IN_OUT_BOUNCE, 21.719f},
        {E::EASE_OUT_IN_BOUNCE, 48.281f},
    };
    for (const Case& c : akCases)
        EXPECT_NEAR(c.fExpected, Ease(c.eType, 0.25f), 1e-3f) << "type " << int(c.eType);
}

TEST(CGUIEasing, EveryCurveRunsFromBeginToEndAndInOutCurvesPassTheMiddle)
{
    for (unsigned int uiType = cuiFirstCurve; uiType <= cuiLastCurve; ++uiType)
    {
        SCOPED_TRACE("type " + std::to_string(uiType));
        EXPECT_NEAR(10.0f, Ease(uiType, 0.0f), 1e-3f);
        EXPECT_NEAR(110.0f, Ease(uiType, 1.0f), 1e-3f);
        // In milliseconds, as the animations pass them.
        EXPECT_NEAR(10.0f, Ease(uiType, 0.0f, 10.0f, 100.0f, 400.0f), 1e-3f);
        EXPECT_NEAR(110.0f, Ease(uiType, 400.0f, 10.0f, 100.0f, 400.0f), 1e-3f);
        if (IsInOutOrOutIn(uiType))
        {
            // At 200 of 400 ms both half curves meet at b + c/2 = 60.
            EXPECT_NEAR(60.0f, Ease(uiType, 200.0f, 10.0f, 100.0f, 400.0f), 1e-3f);
        }
    }
    // Exactly, without rounding.
    EXPECT_EQ(10.0f, Ease(E::EASE_IN_EXPO, 0.0f));
    EXPECT_EQ(110.0f, Ease(E::EASE_OUT_EXPO, 1.0f));
}

TEST(CGUIEasing, TimeIsClampedAndTypesFrom42PassItThrough)
{
    EXPECT_EQ(10.0f, Ease(E::EASE_LINEAR, -5.0f));
    EXPECT_EQ(110.0f, Ease(E::EASE_LINEAR, 3.0f));

    const unsigned int auiPassThrough[] = {42, 200, 255};
    for (unsigned int uiType : auiPassThrough)
    {
        // Unknown types ignore b and c and return the clamped time: 0.25 stays, 5 becomes d = 1
        // and -3 becomes 0.
        EXPECT_EQ(0.25f, Ease(uiType, 0.25f)) << uiType;
        EXPECT_EQ(1.0f, Ease(uiType, 5.0f)) << uiType;
        EXPECT_EQ(0.0f, Ease(uiType, -3.0f)) << uiType;
    }
}

TEST(CGUIEasing, NoneAndEmptyDurationsGiveTheBeginValue)
{
    const float afTimes[] = {-1.0f, 0.0f, 0.5f, 1.0f, 7.0f};
    for (float fT : afTimes)
        EXPECT_EQ(10.0f, Ease(E::EASE_NONE, fT)) << fT;

    const float afDurations[] = {0.0f, -2.0f};
    for (float fD : afDurations)
    {
        for (unsigned int uiType = cuiFirstCurve; uiType <= cuiLastCurve; ++uiType)
        {
            // OutIn Elastic at d = 0 lands in its second half, which starts at b + c/2.
            const float fExpected = (uiType == E::EASE_OUT_IN_ELASTIC && fD == 0.0f) ? 60.0f : 10.0f;
            EXPECT_EQ(fExpected, Ease(uiType, 0.5f, 10.0f, 100.0f, fD)) << "type " << uiType << " d " << fD;
        }
    }
}

TEST(CGUIEasing, BackAndElasticOvershootWhileBounceStaysInside)
{
    // The extremes start at 0, the begin value, so a Back or Elastic curve that never left the
    // interval would fail the checks below.
    float fMinBack = 0.0f, fMaxBack = 0.0f, fMinElastic = 0.0f, fMaxElastic = 0.0f;
    float fMinInOutBack = 0.0f, fMaxInOutBack = 0.0f;
    // Takes 1001 samples, with t running from 0 to 1 in steps of 0.001.
    for (int i = 0; i <= 1000; ++i)
    {
        const float fT = i / 1000.0f;
        fMinBack = std::min(fMinBack, Ease(E::EASE_IN_BACK, fT, 0.0f, 100.0f));
        fMaxBack = std::max(fMaxBack, Ease(E::EASE_OUT_BACK, fT, 0.0f, 100.0f));
        fMinInOutBack = std::min(fMinInOutBack, Ease(E::EASE_IN_OUT_BACK, fT, 0.0f, 100.0f));
        fMaxInOutBack = std::max(fMaxInOutBack, Ease(E::EASE_IN_OUT_BACK, fT, 0.0f, 100.0f));
        fMinElastic = std::min(fMinElastic, Ease(E::EASE_IN_ELASTIC, fT, 0.0f, 100.0f));
        fMaxElastic = std::max(fMaxElastic, Ease(E::EASE_OUT_ELASTIC, fT, 0.0f, 100.0f));
        for (unsigned int uiType = E::EASE_IN_BOUNCE; uiType <= E::EASE_OUT_IN_BOUNCE; ++uiType)
        {
            const float fValue = Ease(uiType, fT, 0.0f, 100.0f);
            EXPECT_GE(fValue, -1e-3f) << uiType << " at " << fT;
            EXPECT_LE(fValue, 100.0f + 1e-3f) << uiType << " at " << fT;
        }
    }
    EXPECT_NEAR(-10.0f, fMinBack, 0.05f);
    EXPECT_NEAR(110.0f, fMaxBack, 0.05f);
    // InOut Back's larger overshoot makes each half, which covers half the change,
    // leave the interval by about a tenth of the whole change, as In and Out Back do.
    EXPECT_NEAR(-10.0f, fMinInOutBack, 0.05f);
    EXPECT_NEAR(110.0f, fMaxInOutBack, 0.05f);
    // Elastic only has to leave the interval on each side, with no bound on how far.
    EXPECT_LT(fMinElastic, 0.0f);
    EXPECT_GT(fMaxElastic, 100.0f);
}
