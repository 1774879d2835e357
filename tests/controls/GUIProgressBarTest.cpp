#include "Include/Core/Control/GUIProgressBar.h"

#include "core/GUIValue.h"
#include "tests/support/BarFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Progress bars of 220 x 30 at (40, 60) with a bar area of 200 x 20 at (10, 5).
class GUIProgressBars : public BarFixture
{
protected:
    CGUIProgressBar& MakeBar()
    {
        CGUIProgressBar& kBar = Make<CGUIProgressBar>(40, 60, 220, 30);
        kBar.SetBarArea(10, 5, 200, 20);
        return kBar;
    }

    // A record of the version (5 to 7) with the range 0..100 from value 0 in steps
    // of 10, the animation interval, type, loop mode and images.
    static void AddRecord(MemoryStreamReader& kReader, int iVersion, int iInterval, int iType, int iLoopMode,
                          int iForeground = 0, bool bVertical = false)
    {
        kReader.Add("ClassVersion", iVersion);
        if (iVersion >= 6)
        {
            AddBarRecord(kReader, CGUIRect(40, 60, 260, 90), 0, 100, 0, 10, iInterval);
            kReader.AddTag("GUIProgressBar");
            if (iVersion == 7)
                kReader.Add("Orientation", bVertical ? 1u : 0u);
        }
        kReader.Add("BarX", 10.0).Add("BarY", 5.0).Add("BarWidth", 200.0).Add("BarHeight", 20.0);
        kReader.Add("ProgressBarType", iType).Add("LoopMode", iLoopMode);
        kReader.Add("ImageBackground", 0).Add("ImageForeground", iForeground);
        kReader.AddTag("NinePatchBorders").Add("Top", 1u).Add("Bottom", 2u).Add("Left", 3u).Add("Right", 4u);
        kReader.AddTag("/NinePatchBorders");
        if (iVersion == 7)
            kReader.Add("ForegroundColor", "0xFF00FF00");
        else
            kReader.Add("DrawVertical", bVertical);
        if (iVersion >= 6)
            kReader.AddTag("/GUIProgressBar");
        else
            AddBarRecord(kReader, CGUIRect(40, 60, 260, 90), 0, 100, 0, 10, iInterval);
    }
};
}  // namespace

TEST_F(GUIProgressBars, ActivityBarsStepByTheirLoopMode)
{
    const struct
    {
        int iLoopMode;
        int iInterval;
        std::vector<int> kValues;
    } ckCases[] = {
        {0, 20, {10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 10, 20}},
        {1, 20, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 90, 80}},
        {2, 20, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0, 10}},
        {7, 20, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0, 10}},
        {2, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE("loop mode " + std::to_string(kCase.iLoopMode) + ", interval " +
                     std::to_string(kCase.iInterval));
        CGUIProgressBar& kBar = MakeBar();
        MemoryStreamReader kReader;
        AddRecord(kReader, 7, kCase.iInterval, 1, kCase.iLoopMode);
        kBar.ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        std::vector<int> kValues;
        for (int i = 0; i < 12; ++i)
        {
            Tick(20);
            kValues.push_back(kBar.GetRange().GetValue());
        }
        EXPECT_EQ(kCase.kValues, kValues);
        // A mode-1 bar coming back runs down on its own; the keys follow the run.
        if (kCase.iLoopMode == 1)
        {
            EXPECT_FALSE(kBar.IsForward());
        }
    }
}

TEST_F(GUIProgressBars, TheColourFillGrowsFromTheBase)
{
    const struct
    {
        unsigned char ubOrientation;
        CGUIRange::Base_t eBase;
        const char* pcRect;
    } ckCases[] = {
        {0, CGUIRange::BASE_AT_MINIMUM, "50,65,100,85"},
        {0, CGUIRange::BASE_AT_MAXIMUM, "200,65,250,85"},
        {1, CGUIRange::BASE_AT_MINIMUM, "50,65,250,70"},
        {1, CGUIRange::BASE_AT_MAXIMUM, "50,80,250,85"},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcRect);
        CGUIProgressBar& kBar = MakeBar();
        kBar.SetOrientation(kCase.ubOrientation);
        kBar.GetRange().SetBase(kCase.eBase);
        kBar.SetValue(CGUIValue(25));
        const auto kFills = Drawn("FilledRect");
        ASSERT_EQ(1u, kFills.size());
        EXPECT_EQ(kCase.pcRect, RectText(kFills[0].kRect));
        // Clipped to the bar area.
        EXPECT_EQ("50,65,250,85", RectText(kFills[0].kClip));
        EXPECT_EQ(0xFF1177FFu, m_pkGfx->m_kColors.back());
        m_pkRoot->RemoveObject(&kBar);
        delete &kBar;
        m_kMade.clear();
    }
}

TEST_F(GUIProgressBars, ImageFillsAreCutNinePatchedOrTiled)
{
    MakeImage(5, 200, 20);
    MakeImage(6, 30, 20);
    const struct
    {
        int iLoopMode;
        ImageResource_t eImage;
        CGUIRange::Base_t eBase;
        std::vector<std::string> kBlits;
    } ckCases[] = {
        // Cut from the image as large as the bar area: from its left, or its right.
        {2, 5, CGUIRange::BASE_AT_MINIMUM, {"5 src 0,0 50x20 dst 50,65 50x20"}},
        {2, 5, CGUIRange::BASE_AT_MAXIMUM, {"5 src 150,0 50x20 dst 200,65 50x20"}},
        // Tiles of 30 pixels over the 50-pixel fill.
        {3, 6, CGUIRange::BASE_AT_MINIMUM, {"6 src 0,0 30x20 dst 50,65 30x20", "6 src 0,0 30x20 dst 80,65 30x20"}},
        // A tile image without a size draws nothing, and ends.
        {3, 9, CGUIRange::BASE_AT_MINIMUM, {}},
        // A normal bar with a loop mode of the activity band draws only its background.
        {1, 5, CGUIRange::BASE_AT_MINIMUM, {}},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.iLoopMode);
        CGUIProgressBar& kBar = MakeBar();
        kBar.SetImages(kCase.eImage, 0);
        // Image 9 is loaded, but without pixels.
        if (kCase.eImage == 9)
            m_pkGfx->SetImageSize(9, 0, 0);
        kBar.SetLoopMode(static_cast<unsigned char>(kCase.iLoopMode));
        kBar.GetRange().SetBase(kCase.eBase);
        kBar.SetValue(CGUIValue(25));
        Redraw();
        std::vector<std::string> kBlits;
        for (const std::string& kBlit : m_pkGfx->m_kBlits)
            kBlits.push_back(kBlit.substr(0, kBlit.find(" alpha")));
        EXPECT_EQ(kCase.kBlits, kBlits);
        m_pkRoot->RemoveObject(&kBar);
        delete &kBar;
        m_kMade.clear();
    }
}

TEST_F(GUIProgressBars, ReadsRecordVersionsFiveToSeven)
{
    for (int iVersion = 5; iVersion <= 7; ++iVersion)
    {
        SCOPED_TRACE(iVersion);
        CGUIProgressBar& kBar = MakeBar();
        MemoryStreamReader kReader;
        AddRecord(kReader, iVersion, 30, 0, 3, 4, true);
        kBar.ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(1, kBar.GetOrientation());
        EXPECT_EQ(3, kBar.GetLoopMode());
        EXPECT_EQ(4, kBar.GetForegroundImage());
        EXPECT_EQ(4u, kBar.GetNinePatch().GetRight());
        EXPECT_EQ(200.0f, kBar.GetBarWidth());
        EXPECT_EQ(10u, kBar.GetRange().GetStepSize());
        EXPECT_EQ(iVersion == 7 ? 0xFF00FF00u : 0xFF1177FFu,
                  kBar.GetColorValue(CGUIProgressBar::INDEX_FOREGROUNDCOLOR));
        // A normal bar never steps by itself.
        EXPECT_FALSE(CGUIComponentManager::GetInstance().GetTimer().IsAnimating(&kBar));
        // The keys step it and are consumed.
        EXPECT_TRUE(kBar.Increase());
        EXPECT_EQ(10, kBar.GetRange().GetValue());
        EXPECT_TRUE(kBar.Decrease());
        EXPECT_TRUE(kBar.Decrease());
        EXPECT_EQ(0, kBar.GetRange().GetValue());
        // Widened by 40, the bar area is too.
        kBar.SetWidth(260);
        EXPECT_EQ(240.0f, kBar.GetBarWidth());
    }
    // The image leaves with the last of the three bars: none kept a request.
    m_pkGfx->m_kLoads.clear();
    for (CGUIObject* pkBar : m_kMade)
    {
        EXPECT_EQ(0u, Unloads(4));
        m_pkRoot->RemoveObject(pkBar);
        delete pkBar;
    }
    m_kMade.clear();
    EXPECT_EQ(1u, Unloads(4));
}
