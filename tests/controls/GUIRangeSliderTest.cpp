#include "Include/Core/Control/GUIRangeSlider.h"

#include "comps/eC/code/GUIException.h"
#include "core/GUIValue.h"
#include "tests/support/BarFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
enum : ImageResource_t
{
    BACKGROUND = 1,
    RANGE = 2,
    HANDLE = 3
};

// A horizontal range slider 220 x 40 at (10, 20) with a 20 x 30 handle, 0..100.
class GUIRangeSliders : public BarFixture
{
protected:
    CGUIRangeSlider& MakeSlider(float fWidth = 220.0f)
    {
        MakeImage(BACKGROUND, 8, 10);
        MakeImage(RANGE, 4, 6);
        MakeImage(HANDLE, 20, 30);
        CGUIRangeSlider& kSlider = Make<CGUIRangeSlider>(10, 20, fWidth, 40);
        kSlider.SetImages(BACKGROUND, RANGE, HANDLE);
        return kSlider;
    }
    // The slider's absolute point at x along it, halfway down.
    static void Press(float fX) { Pointer(EVENT_LEFT_BUTTON_DOWN, static_cast<int>(10 + fX), 40); }
    static void MoveTo(float fX) { Pointer(EVENT_POINTER_MOVE, static_cast<int>(10 + fX), 40); }
    static void Release(float fX) { Pointer(EVENT_LEFT_BUTTON_UP, static_cast<int>(10 + fX), 40); }
    static void Drag(float fFrom, float fTo)
    {
        Press(fFrom);
        MoveTo(fTo);
        Release(fTo);
    }
    // A record with the images, the range and both values.
    static void AddRecord(MemoryStreamReader& kReader, int iBackground, int iHandle, int iRange, int iMinimum = 0,
                          int iMaximum = 100, int iValue = 30, int iValue2 = 70, float fWidth = 220.0f)
    {
        kReader.Add("ClassVersion", 1);
        AddBarRecord(kReader, CGUIRect(10, 20, 10 + fWidth, 60), iMinimum, iMaximum, iValue);
        kReader.AddTag("GUIRangeSlider").Add("BackgroundImage", iBackground).Add("HandleImage", iHandle);
        kReader.Add("RangeImage", iRange).Add("Orientation", 0u).Add("MarginX", 0.0).Add("MarginY", 0.0);
        kReader.Add("Value2", iValue2).AddTag("/GUIRangeSlider");
    }
    static std::vector<int> Values(const CGUIRangeSlider& kSlider)
    {
        return {kSlider.GetRange().GetValue(), kSlider.GetRange2().GetValue()};
    }
    static std::vector<float> Leads(const CGUIRangeSlider& kSlider)
    {
        return {kSlider.GetFirstHandle().GetX1(), kSlider.GetSecondHandle().GetX1()};
    }
};

// A stored image's blit in the recording wrapper: "dst x,y wxh".
std::string Dst(const std::string& kBlit)
{
    const size_t uiAt = kBlit.find("dst ");
    return kBlit.substr(uiAt, kBlit.find(" alpha") - uiAt);
}
}  // namespace

TEST_F(GUIRangeSliders, ValuesPlaceTheHandlesAlongTheTrack)
{
    CGUIRangeSlider& kSlider = MakeSlider();
    const struct
    {
        int iMinimum, iMaximum, iValue, iValue2;
        float fLead, fLead2;
    } ckCases[] = {
        {0, 100, 50, 80, 100.0f, 160.0f},
        {20, 120, 20, 120, 0.0f, 200.0f},
        {20, 120, 70, 21, 100.0f, 2.0f},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.iValue);
        MemoryStreamReader kReader;
        AddRecord(kReader, BACKGROUND, HANDLE, RANGE, kCase.iMinimum, kCase.iMaximum, kCase.iValue, kCase.iValue2);
        kSlider.ReadFromStream();
        EXPECT_EQ((std::vector<float>{kCase.fLead, kCase.fLead2}), Leads(kSlider));
        // Centred across the 40-pixel thickness.
        EXPECT_EQ(5.0f, kSlider.GetFirstHandle().GetY1());
        EXPECT_EQ(35.0f, kSlider.GetSecondHandle().GetY2());
    }
}

TEST_F(GUIRangeSliders, DraggingAHandleDerivesBothValues)
{
    CGUIRangeSlider& kSlider = MakeSlider();
    ValueRecorder& kObserved = Observe(kSlider);
    kSlider.SetValue(CGUIValue(50));
    kSlider.SetValue2(CGUIValue(80));
    // Setting the second value reports nothing; the first is a bar value.
    EXPECT_EQ(std::vector<int>{50}, kObserved.m_vValues);
    kObserved.m_vValues.clear();
    kObserved.m_vColumns.clear();

    // The first handle's centre dragged to 130: its left edge at 120 gives 60.
    Drag(110, 130);
    EXPECT_EQ((std::vector<int>{60, 80}), Values(kSlider));
    EXPECT_EQ(120.0f, kSlider.GetFirstHandle().GetX1());
    // Press, move and release each derive the values and report the second one
    // with x = 1, changed or not; the first only when it changed.
    EXPECT_EQ((std::vector<int>{80, 60, 80, 80}), kObserved.m_vValues);
    EXPECT_EQ((std::vector<unsigned int>{1, 0, 1, 1}), kObserved.m_vColumns);

    // Past the second handle the two swap values; the handles stay under the finger
    // until they are placed again.
    Drag(130, 190);
    EXPECT_EQ((std::vector<int>{80, 90}), Values(kSlider));
    EXPECT_EQ((std::vector<float>{180.0f, 160.0f}), Leads(kSlider));
    kSlider.CalculateHandle();
    EXPECT_EQ((std::vector<float>{160.0f, 180.0f}), Leads(kSlider));

    // Beyond the track the centre stays half a handle inside it.
    Drag(170, 400);
    EXPECT_EQ((std::vector<int>{90, 100}), Values(kSlider));
    EXPECT_EQ(CGUIRangeSlider::PART_NONE, kSlider.GetGrabbedPart());
}

TEST_F(GUIRangeSliders, TheRangeMovesWholeAndStopsBeforeAnEnd)
{
    CGUIRangeSlider& kSlider = MakeSlider();
    kSlider.SetValue(CGUIValue(50));
    kSlider.SetValue2(CGUIValue(80));
    // Grabbed between the handles, the range moves by the finger's steps, as long
    // as both handles stay off the ends.
    Press(140);
    EXPECT_EQ(CGUIRangeSlider::PART_RANGE, kSlider.GetGrabbedPart());
    const struct
    {
        float fTo;
        float fLead, fLead2;
    } ckSteps[] = {
        {170, 130, 190},  // +30
        {180, 130, 190},  // +10 would touch the right end
        {189, 139, 199},  // +9 stops one short of it
        {50, 0.0f, 0.0f},  // -139 would cross the left end
    };
    float fLastLead = 0.0f, fLastLead2 = 0.0f;
    for (const auto& kStep : ckSteps)
    {
        SCOPED_TRACE(kStep.fTo);
        MoveTo(kStep.fTo);
        const float fLead = kStep.fLead == 0.0f ? fLastLead : kStep.fLead;
        const float fLead2 = kStep.fLead2 == 0.0f ? fLastLead2 : kStep.fLead2;
        EXPECT_EQ((std::vector<float>{fLead, fLead2}), Leads(kSlider));
        fLastLead = fLead;
        fLastLead2 = fLead2;
    }
    Release(50);
    EXPECT_EQ((std::vector<int>{69, 99}), Values(kSlider));
}

TEST_F(GUIRangeSliders, TapsMoveTheHandleOnTheirSide)
{
    CGUIRangeSlider& kSlider = MakeSlider();
    ValueRecorder& kObserved = Observe(kSlider);
    kSlider.SetValue(CGUIValue(50));
    kSlider.SetValue2(CGUIValue(80));
    const struct
    {
        float fAt;
        int iValue, iValue2;
    } ckTaps[] = {
        {140, 50, 80},  // between the handles: the range is grabbed, nothing moves
        {30, 10, 80},   // before the first: its centre to the tap
        {200, 10, 95},  // after the second
        {60, 10, 95},   // between them again
    };
    for (const auto& kTap : ckTaps)
    {
        SCOPED_TRACE(kTap.fAt);
        kObserved.m_vValues.clear();
        Press(kTap.fAt);
        Release(kTap.fAt);
        EXPECT_EQ((std::vector<int>{kTap.iValue, kTap.iValue2}), Values(kSlider));
        // The second value is reported on every tap, also when nothing moved.
        ASSERT_FALSE(kObserved.m_vValues.empty());
        EXPECT_EQ(kTap.iValue2, kObserved.m_vValues.back());
    }
}

TEST_F(GUIRangeSliders, WithoutTravelBothValuesStayAtTheMinimum)
{
    const struct
    {
        const char* pcCase;
        float fWidth;
        int iMinimum, iMaximum;
    } ckCases[] = {
        {"handle fills the track", 20.0f, -50, 50},
        {"handle wider than the track", 15.0f, 0, 100},
        {"range of zero width", 220.0f, 7, 7},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcCase);
        CGUIRangeSlider& kSlider = MakeSlider();
        MemoryStreamReader kReader;
        AddRecord(kReader, BACKGROUND, HANDLE, RANGE, kCase.iMinimum, kCase.iMaximum, 20, 40, kCase.fWidth);
        kSlider.ReadFromStream();
        EXPECT_EQ((std::vector<float>{0.0f, 0.0f}), Leads(kSlider));
        Press(10);
        Release(10);
        EXPECT_EQ((std::vector<int>{kCase.iMinimum, kCase.iMinimum}), Values(kSlider));
    }
}

TEST_F(GUIRangeSliders, DrawsTheBackgroundWithMarginsTwiceTheRangeAndBothHandles)
{
    CGUIRangeSlider& kSlider = MakeSlider();
    kSlider.SetMargins(3.0f, 4.0f);
    kSlider.SetValue(CGUIValue(50));
    kSlider.SetValue2(CGUIValue(80));
    Redraw();
    ASSERT_EQ(4u, m_pkGfx->m_kBlits.size());
    EXPECT_EQ("dst 16,43 220x10", Dst(m_pkGfx->m_kBlits[0]));
    // From the first handle's centre to the second's, the range image's height.
    EXPECT_EQ("dst 120,37 60x6", Dst(m_pkGfx->m_kBlits[1]));
    EXPECT_EQ("dst 110,25 20x30", Dst(m_pkGfx->m_kBlits[2]));
    EXPECT_EQ("dst 170,25 20x30", Dst(m_pkGfx->m_kBlits[3]));
}

TEST_F(GUIRangeSliders, EveryImageHoldsOneRequestAcrossRecords)
{
    CGUIRangeSlider& kSlider = Make<CGUIRangeSlider>(10, 20, 220, 40);
    kSlider.SetImages(1, 2, 3);
    {
        MemoryStreamReader kReader;
        AddRecord(kReader, 4, 5, 6);
        kSlider.ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
    }
    EXPECT_EQ((std::vector<int>{30, 70}), Values(kSlider));
    for (ImageResource_t eImage : {1, 2, 3})
        EXPECT_EQ(1u, Unloads(eImage)) << eImage;
    {
        // The same record again: each image is given back and held once more.
        MemoryStreamReader kReader;
        AddRecord(kReader, 4, 5, 6);
        kSlider.ReadFromStream();
    }
    m_pkGfx->m_kLoads.clear();
    {
        // A record that breaks after its first two images: the one release of each
        // image held before unloads it, and what was read is held once.
        MemoryStreamReader kBroken;
        kBroken.Add("ClassVersion", 1);
        AddBarRecord(kBroken, CGUIRect(0, 0, 220, 40), 0, 100, 30);
        kBroken.AddTag("GUIRangeSlider").Add("BackgroundImage", 7).Add("HandleImage", 8);
        EXPECT_THROW(kSlider.ReadFromStream(), CGUIStreamingException);
    }
    for (ImageResource_t eImage : {4, 5, 6})
        EXPECT_EQ(1u, Unloads(eImage)) << eImage;
    EXPECT_EQ(1u, TakeRequests(7));
    EXPECT_EQ(1u, TakeRequests(8));
}
