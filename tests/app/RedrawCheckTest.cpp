// The redraw check on the coffee machine's splash: a block that keeps to its area
// passes; one that also draws a band beyond the area it invalidates is found, with the
// band's rectangle and both frames saved.

#include "Include/Core/Control/GUI.h"
#include "core/GUICommand.h"
#include "core/GUIComponentManager.h"
#include "platform/host/HostResources.h"
#include "tests/support/IdleDrivenRun.h"
#include "tests/support/RedrawCheck.h"
#include "tests/support/StagedImage.h"
#include "tests/support/TestPng.h"
#include "wrappers/GfxWrap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// A red block at (300, 200) of 100 x 50. With an overreach it also paints a band of
// that many pixels beyond its right edge: it widens its clip to draw there, but the
// area it invalidates is its own.
class Block : public CGUIObject
{
public:
    Block(CGUICompositeObject* pkParent, float fOverreach)
        : CGUIObject(pkParent, 300, 200, 100, 50), m_fOverreach(fOverreach)
    {
    }
    virtual bool DoDraw()
    {
        CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        const CGUIRect kArea = GetAbsRect();
        const CGUIRect kRect(kArea.GetX1(), kArea.GetY1(), kArea.GetX2() + m_fOverreach, kArea.GetY2());
        kGfx.SetCliprect(kRect);
        kGfx.SetForegroundColor(0xFFFF0000u);
        kGfx.FilledRect(kRect);
        return true;
    }

private:
    float m_fOverreach;
};

class AddBlock : public CGUICommand
{
public:
    explicit AddBlock(float fOverreach) : CGUICommand(0, 0, true), m_fOverreach(fOverreach) {}
    virtual void Do() { new Block(CGUI::ms_pkInstance, m_fOverreach); }

private:
    float m_fOverreach;
};

class QuitCommand : public CGUICommand
{
public:
    QuitCommand() : CGUICommand(0, 0, true) {}
    virtual void Do() { CGUI::Quit(); }
};
}  // namespace

TEST(RedrawCheckTest, FindsAnObjectThatDrawsOutsideTheAreaItInvalidates)
{
    std::vector<unsigned char> kImage;
    ASSERT_EQ("", PackStagedFolder(KORVEL_TEST_APP_STAGE, "", kImage));
    HostResources_SetBoardImage(HostResourceImage_t{kImage.data(), static_cast<uint32_t>(kImage.size())});
    const struct
    {
        const char* pcName;
        float fOverreach;
        std::vector<std::string> kFaults;  // without the tick and the frame names
    } ckCases[] = {
        {"keeps-to-its-area", 0.0f, {}},
        {"overreaches", 20.0f, {"1000 pixels differ in (400, 200)-(420, 250)"}},
        {"overreaches-by-one", 1.0f, {"50 pixels differ in (400, 200)-(401, 250)"}},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        const std::string kPrefix = std::string(KORVEL_TEST_APP_STAGE) + "/../redraw-check-" + kCase.pcName;
        RedrawCheck kCheck(kPrefix);
        bool bAdded = false;
        bool bQuit = false;
        testing::internal::CaptureStdout();
        // The splash stands still for seconds: the block comes at 1000, the run ends at 2000.
        RunOnIdleDrivenClock([&](TickType_t uiNow) {
            if (!bAdded && uiNow >= 1000 && CGUI::ms_bRunning)
                bAdded = QueueOnGUITask(new AddBlock(kCase.fOverreach));
            kCheck.AtIdle();
            if (!bQuit && uiNow >= 2000)
                bQuit = QueueOnGUITask(new QuitCommand);
        });
        testing::internal::GetCapturedStdout();

        // The splash's first frame and the block's frame were both checked.
        EXPECT_EQ(2u, kCheck.GetChecks());
        std::vector<std::string> kFaults;
        for (std::string kFault : kCheck.GetFaults())
        {
            const size_t uiFrom = kFault.find(": ");
            const size_t uiTo = kFault.find(";");
            ASSERT_NE(std::string::npos, uiFrom);
            ASSERT_NE(std::string::npos, uiTo);
            kFaults.push_back(kFault.substr(uiFrom + 2, uiTo - uiFrom - 2));
            EXPECT_NE(std::string::npos, kFault.find("frames " + kPrefix + "-1-shown.png and -redrawn.png")) << kFault;
        }
        EXPECT_EQ(kCase.kFaults, kFaults);
        if (kCase.kFaults.empty())
            continue;
        // The frame on display lacks the band, the full redraw shows it.
        unsigned int uiWidth = 0, uiHeight = 0;
        const std::vector<uint8_t> kShown = ReadPngRGB(kPrefix + "-1-shown.png", uiWidth, uiHeight);
        const std::vector<uint8_t> kRedrawn = ReadPngRGB(kPrefix + "-1-redrawn.png", uiWidth, uiHeight);
        ASSERT_EQ(size_t(800 * 480 * 3), kShown.size());
        ASSERT_EQ(kShown.size(), kRedrawn.size());
        const size_t uiBand = (size_t(225) * 800 + 400) * 3;
        EXPECT_NE(0xFF, kShown[uiBand]);
        EXPECT_EQ(0xFF, kRedrawn[uiBand]);
        EXPECT_EQ(0x00, kRedrawn[uiBand + 1]);
        std::remove((kPrefix + "-1-shown.png").c_str());
        std::remove((kPrefix + "-1-redrawn.png").c_str());
    }
    HostResources_SetBoardImage(HostResourceImage_t{nullptr, 0});
}
