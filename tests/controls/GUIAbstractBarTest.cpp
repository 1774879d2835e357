/*
 * Tests how CGUIAbstractBar reports value changes. HookBar logs each OnValueChange call with the
 * previously reported value and the range's new one, and its return value decides whether the bar
 * still invalidates itself. ConnectorObserver logs what the data pool connector hears and the
 * reported value at that moment, so the order of hook, connector and reported-value update shows
 * in one string. Reports joins that log with whether a redraw is pending, then clears both, so
 * each check sees only what happened since the last one.
 */
#include "Include/Core/Control/GUIAbstractBar.h"
#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"
#include "core/GUIObserver.h"
#include "core/GUIValue.h"
#include "resources/DataPoolConnector.h"
#include "tests/support/BarRecords.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A bar that logs its hook with the old and the new value, and can claim to have
// drawn already.
class HookBar : public CGUIAbstractBar
{
public:
    // The range 0..100 set here is why the tests' 150 ends as 100.
    HookBar(CGUICompositeObject* pkParent, std::vector<std::string>& kLog)
        : CGUIAbstractBar(pkParent, CGUIRect(10, 10, 110, 30)), m_kLog(kLog)
    {
        GetRange().SetRange(0, 100);
    }

    virtual bool OnValueChange()
    {
        // GetReportedValue still holds the old value here, so the entry reads old->new.
        m_kLog.push_back("hook " + std::to_string(GetReportedValue()) + "->" + std::to_string(GetRange().GetValue()));
        // True tells the bar that the hook drew the change itself; the tests then expect no
        // invalidation.
        return m_bDrawsItself;
    }

    bool m_bDrawsItself = false;
    std::vector<std::string>& m_kLog;
};

// An observer of a bar's connector that logs the values it is told, with the
// value the bar reported before.
class ConnectorObserver : public CGUIObserver
{
public:
    ConnectorObserver(const HookBar& kBar, std::vector<std::string>& kLog) : m_kBar(kBar), m_kLog(kLog) {}

    using CGUIObserver::OnNotification;
    // Logs the value, whether the bar itself sent it, the coordinates and the bar's reported
    // value. The tests expect the old reported value, so the connector is told before the reported
    // value moves.
    virtual void OnNotification(const CGUIValue& kValue, const CGUIObject* pkObject, unsigned int uiX,
                                unsigned int uiY)
    {
        m_kLog.push_back("observer " + std::to_string(kValue.ToInt()) + (pkObject == &m_kBar ? " by the bar" : "") +
                         " at " + std::to_string(uiX) + "," + std::to_string(uiY) + " after " +
                         std::to_string(m_kBar.GetReportedValue()));
    }

private:
    const HookBar& m_kBar;
    std::vector<std::string>& m_kLog;
};
}  // namespace

class AbstractBarTest : public TreeTest
{
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        m_pkBar = new HookBar(m_pkRoot, m_kLog);
        // Clears the invalidation from adding the bar.
        Redraw();
    }

    // The hook calls and whether the bar asked for a redraw since the last look.
    std::string Reports()
    {
        std::string kText;
        for (const std::string& kLine : m_kLog)
            kText += kLine + "; ";
        kText += m_pkGfx->Pending().empty() ? "clean" : "invalidated";
        m_kLog.clear();
        Redraw();
        return kText;
    }

    std::vector<std::string> m_kLog;
    HookBar* m_pkBar = nullptr;
};

TEST_F(AbstractBarTest, ReportsEachRealChangeOnceAndAnUnchangedValueNever)
{
    // 150 is clamped to 100 and reported once. The second 150 clamps to the same 100 and reports
    // nothing.
    EXPECT_TRUE(m_pkBar->SetValue(CGUIValue(150)));
    EXPECT_EQ("hook 0->100; invalidated", Reports());
    EXPECT_EQ(100, m_pkBar->GetReportedValue());
    m_pkBar->SetValue(CGUIValue(150));
    EXPECT_EQ("clean", Reports());
    m_pkBar->SetValue(CGUIValue(100));
    EXPECT_EQ("clean", Reports());

    // A value the hook drew itself is not invalidated again.
    m_pkBar->m_bDrawsItself = true;
    m_pkBar->SetValue(CGUIValue(eC_String("40"), CGUIValue::VALUE_STRING));
    EXPECT_EQ("hook 100->40; clean", Reports());

    // A change made on the range directly waits for the check.
    m_pkBar->m_bDrawsItself = false;
    // Setting the range directly calls no hook and invalidates nothing until CheckForValueChange
    // compares it with the reported value.
    m_pkBar->GetRange().SetValue(7);
    EXPECT_EQ("clean", Reports());
    m_pkBar->CheckForValueChange();
    EXPECT_EQ("hook 40->7; invalidated", Reports());
}

TEST_F(AbstractBarTest, TellsTheConnectorAfterTheHookAndNeverCreatesOne)
{
    m_pkBar->SetValue(CGUIValue(30));
    EXPECT_EQ("hook 0->30; invalidated", Reports());
    // SetValue did not create a connector; GetDataPoolConnector below returns one.
    EXPECT_EQ(nullptr, m_pkBar->FindDataPoolConnector());

    ConnectorObserver kObserver(*m_pkBar, m_kLog);
    m_pkBar->GetDataPoolConnector()->AddObserver(&kObserver);
    m_pkBar->SetValue(CGUIValue(40));
    EXPECT_EQ("hook 30->40; observer 40 by the bar at 0,0 after 30; invalidated", Reports());
    m_pkBar->m_bDrawsItself = true;
    m_pkBar->SetValue(CGUIValue(45));
    EXPECT_EQ("hook 40->45; observer 45 by the bar at 0,0 after 40; clean", Reports());
    m_pkBar->SetValue(CGUIValue(45));
    EXPECT_EQ("clean", Reports());
}

// With minimum 5 the grid is 5, 15, ..., 95, and the case expects a step up from 95 to stay there,
// as a step down from the minimum does. With minimum 0 the steps from 90 and from 100 reach 100
// and 90. Every call returns false, so the key is passed on.
TEST_F(AbstractBarTest, IncreaseAndDecreaseStepOnlyInsideTheRangeAndNeverConsumeTheKey)
{
    // Step size 10, maximum 100; the grid starts at the minimum.
    const struct
    {
        int iMinimum;
        int iStart;
        bool bIncrease;
        const char* pcReport;
        int iEnd;
    } ckCases[] = {
        {5, 95, true, "clean", 95},
        {0, 90, true, "hook 90->100; invalidated", 100},
        {5, 5, false, "clean", 5},
        {0, 100, false, "hook 100->90; invalidated", 90},
    };
    m_pkBar->GetRange().SetStepSize(10);
    m_pkBar->GetRange().SetExtremeLevelsAlwaysValid(true);
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.iStart);
        m_pkBar->GetRange().SetRange(kCase.iMinimum, 100);
        m_pkBar->SetValue(CGUIValue(kCase.iStart));
        ASSERT_EQ(kCase.iStart, m_pkBar->GetRange().GetValue());
        Reports();
        EXPECT_FALSE(kCase.bIncrease ? m_pkBar->Increase() : m_pkBar->Decrease());
        EXPECT_EQ(kCase.pcReport, Reports());
        EXPECT_EQ(kCase.iEnd, m_pkBar->GetRange().GetValue());
    }
}

// Speed 5 moves the value by up to 5 units each tick, in whole steps. From 0 to 12, step 1 gives
// 5, 10, 12, while step 5 stops at 10, the last grid point before 12. The tick that cannot move
// ends the animation.
TEST_F(AbstractBarTest, AnimationStepsTowardTheTargetAndEndsItsCallback)
{
    const struct
    {
        unsigned int uiStepSize;
        int iTarget;
        std::vector<int> kSteps;
    } ckCases[] = {
        {1, 12, {5, 10, 12}},
        {5, 12, {5, 10, 10}},
        // Beyond the range end the last steps cannot move: the animation ends there.
        {1, 120, {95, 100, 100}},
        {1, -8, {0}},
    };
    TestClock kClock;
    CGUITimer& kTimer = CGUIComponentManager::GetInstance().GetTimer();
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.iTarget);
        // Targets beyond the range start at 90, so the end is reached within two ticks.
        m_pkBar->SetValue(CGUIValue(kCase.iTarget > 100 ? 90 : 0));
        m_pkBar->GetRange().SetStepSize(kCase.uiStepSize);
        m_pkBar->SetAnimationSpeed(5);
        m_pkBar->SetTargetValue(kCase.iTarget);
        kTimer.AddAnimationCallback(m_pkBar->GetAnimationInterval(), m_pkBar);
        std::vector<int> kSeen;
        for (int i = 0; i < 10 && m_pkBar->IsAnimating(); ++i)
        {
            kClock.Advance(30);
            kTimer.Process();
            kSeen.push_back(m_pkBar->GetRange().GetValue());
        }
        EXPECT_EQ(kCase.kSteps, kSeen);
        EXPECT_FALSE(m_pkBar->IsAnimating());
    }
}

// Versions 1 and 2 put the object record after the bar fields, 3 and 4 before them, and 4 wraps
// the bar fields in tags. Version 1 has no animation fields and keeps speed 1 and interval 30. The
// streamed value becomes the reported value, so CheckForValueChange calls no hook.
TEST_F(AbstractBarTest, StreamedValueIsNoChange)
{
    for (int iVersion = 1; iVersion <= 4; ++iVersion)
    {
        SCOPED_TRACE(iVersion);
        HookBar kBar(nullptr, m_kLog);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", iVersion);
        if (iVersion >= 3)
            AddObjectRecordV1(kReader, 3, 30.0, 8.0);
        if (iVersion == 4)
            kReader.AddTag("GUIAbstractBar");
        AddRangeRecord(kReader, 50, 30);
        if (iVersion >= 2)
            kReader.Add("AnimationSpeed", 7).Add("AnimationInterval", 45);
        if (iVersion == 4)
            kReader.AddTag("/GUIAbstractBar");
        if (iVersion <= 2)
            AddObjectRecordV1(kReader, 3, 30.0, 8.0);
        kBar.ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(30, kBar.GetReportedValue());
        EXPECT_EQ(3u, kBar.GetID());
        EXPECT_EQ(iVersion >= 2 ? 7u : 1u, kBar.GetAnimationSpeed());
        EXPECT_EQ(iVersion >= 2 ? 45u : 30u, kBar.GetAnimationInterval());
        kBar.CheckForValueChange();
        EXPECT_TRUE(m_kLog.empty());
    }
}
