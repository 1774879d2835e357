#include "dynamics/GUIAutoRepeatBehaviour.h"

#include "tests/support/BehaviourFixture.h"

#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned int> Times;

// Records when it is clicked, in ms from the moment it was told.
class ClickedAt : public CGUIObject
{
public:
    ClickedAt(CGUICompositeObject* pkParent, const TestClock& kClock)
        : CGUIObject(pkParent, 100, 100, 60, 40), m_kClock(kClock)
    {
    }
    virtual bool DoClick(const float&, const float&)
    {
        m_kTimes.push_back(static_cast<unsigned int>(m_kClock.Now() - m_uiFrom));
        return false;
    }
    void From() { m_uiFrom = m_kClock.Now(); }

    const TestClock& m_kClock;
    TickType_t m_uiFrom = 0;
    Times m_kTimes;
};

class AutoRepeatTest : public BehaviourTest
{
protected:
    void SetUp() override
    {
        BehaviourTest::SetUp();
        m_pkButton = new ClickedAt(m_pkRoot, m_kClock);
    }

    // The behaviour read from a record with the delay, interval and phases given.
    std::unique_ptr<CGUIBehaviourDecorator> Read(bool bLongClick, const Times& kPhases = {})
    {
        MemoryStreamReader kReader;
        kReader.AddTag("GUIAutoRepeatBehaviour").Add("BehaviourClassID", -7).Add("ClassVersion", 2);
        kReader.Add("UseLongClick", bLongClick).Add("InitialDelay", 1000u).Add("Interval", 100u);
        kReader.Add("RepeatPhases", static_cast<int>(kPhases.size() / 2));
        for (size_t i = 0; i + 1 < kPhases.size(); i += 2)
            kReader.Add("StartTime", kPhases[i]).Add("Interval", kPhases[i + 1]);
        kReader.AddTag("/GUIAutoRepeatBehaviour");
        return LoadBehaviour(kReader);
    }

    // The clicks of one press held for uiHold ms, in ms from the press.
    Times Press(unsigned int uiHold)
    {
        m_kClock.Advance(1000);
        m_pkButton->m_kTimes.clear();
        Down(110, 110);
        m_pkButton->From();
        Pass(uiHold);
        Up(110, 110);
        return m_pkButton->m_kTimes;
    }

    ClickedAt* m_pkButton = nullptr;
};
}  // namespace

// Held, the object repeats its click after the initial delay and swallows the
// release click; released before repeating began, its ordinary click goes
// through. With the long click, repeating starts there and a short press gives
// no click at all.
TEST_F(AutoRepeatTest, AHeldPressRepeatsTheClick)
{
    const struct
    {
        bool bLongClick;
        unsigned int uiHold;
        Times kClicks;
    } akCases[] = {
        {false, 500, {500}},
        {false, 990, {990}},
        {false, 1010, {}},
        {false, 1100, {1100}},
        {false, 1350, {1100, 1200, 1300}},
        {true, 500, {}},
        {true, 1350, {1100, 1200, 1300}},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(std::to_string(kCase.bLongClick) + " " + std::to_string(kCase.uiHold));
        m_pkButton->SetBehaviour(Read(kCase.bLongClick).release());
        EXPECT_EQ(kCase.kClicks, Press(kCase.uiHold));
        // Nothing repeats after the release.
        Pass(300);
        EXPECT_EQ(kCase.kClicks, m_pkButton->m_kTimes);
    }
}

// A phase switches the interval once repeating has run longer than its start
// time; the next press starts over. The clone of a configured behaviour does all
// this as the original does.
TEST_F(AutoRepeatTest, APhaseSwitchesTheIntervalAndAPressStartsOver)
{
    std::unique_ptr<CGUIBehaviourDecorator> pkOriginal = Read(false, {2000, 20});
    ASSERT_NE(nullptr, pkOriginal);
    m_pkButton->SetBehaviour(pkOriginal->Clone());
    Times kExpected;
    for (unsigned int t = 1100; t <= 3100; t += 100)
        kExpected.push_back(t);
    for (unsigned int t = 3120; t <= 3200; t += 20)
        kExpected.push_back(t);
    EXPECT_EQ(kExpected, Press(3200));
    EXPECT_EQ((Times{1100, 1200, 1300}), Press(1350));
}

// A drag that ends stops the repetition as a release does.
TEST_F(AutoRepeatTest, ADragEndStopsTheRepetition)
{
    CGUIBehaviourDecorator* pkBehaviour = Read(false).release();
    m_pkButton->SetBehaviour(pkBehaviour);
    m_kClock.Advance(1000);
    Down(110, 110);
    m_pkButton->From();
    Pass(1150);
    pkBehaviour->DoDragEnd(110, 110);
    Pass(500);
    Up(110, 110);
    EXPECT_EQ((Times{1100}), m_pkButton->m_kTimes);
}

// A negative number of phases, or one the bytes left cannot hold, is refused: such
// a number sized the two arrays at 4 G elements before.
TEST_F(AutoRepeatTest, AHostileNumberOfPhasesIsRefused)
{
    const struct
    {
        int iPhases;
        const char* pcLog;
    } akCases[] = {
        {1, ""},
        {-1, "ERROR: CGUIAutoRepeatBehaviour::ReadFromStream: Negative RepeatPhases -1.\n"},
        {1000000000, "ERROR: CGUIAutoRepeatBehaviour::ReadFromStream: Count 1000000000 does not fit into the 2 "
                     "bytes left in the file.\n"},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.iPhases);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", 0).Add("UseLongClick", true).Add("InitialDelay", 1u).Add("Interval", 2u);
        kReader.Add("RepeatPhases", kCase.iPhases).Add("StartTime", 3u).Add("Interval", 4u);
        CGUIAutoRepeatBehaviour kBehaviour;
        testing::internal::CaptureStdout();
        if (*kCase.pcLog)
            EXPECT_THROW(kBehaviour.ReadFromStream(), CGUIStreamingException);
        else
            kBehaviour.ReadFromStream();
        EXPECT_EQ(kCase.pcLog, testing::internal::GetCapturedStdout());
        EXPECT_EQ(*kCase.pcLog ? 0u : 1u, kBehaviour.GetNumberOfRepeatPhases());
    }
}
