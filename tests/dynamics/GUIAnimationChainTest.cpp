#include "tests/support/AnimationFixture.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "dynamics/GUIAnimationChain.h"
#include "tests/support/MemoryStreamReader.h"

#include <gtest/gtest.h>

namespace
{
typedef std::vector<std::string> Log_t;

// Writes "<name> started@<ms>" and "<name> stopped@<ms>" with the time since the
// test's start (which the test may move). The chain observes its members after
// the test does and so hears of them first: a successor of offset 0 starts
// before the test hears of its predecessor's stop.
class TimedObserver : public CGUIAnimationObserver
{
public:
    TimedObserver(const char* pcName, Log_t& kLog, const TestClock& kClock, const unsigned int& uiStart)
        : m_kName(pcName), m_kLog(kLog), m_kClock(kClock), m_uiStart(uiStart)
    {
    }
    virtual void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation*)
    {
        if (eStatus == CGUIAnimation::ANIMATION_STARTED || eStatus == CGUIAnimation::ANIMATION_STOPPED)
            m_kLog.push_back(m_kName + (eStatus == CGUIAnimation::ANIMATION_STARTED ? " started@" : " stopped@") +
                             std::to_string(m_kClock.Now() - m_uiStart));
    }

private:
    std::string m_kName;
    Log_t& m_kLog;
    const TestClock& m_kClock;
    const unsigned int& m_uiStart;
};

class ChainTest : public AnimationTest
{
protected:
    // A member of the duration that steps every 10 ms and logs under its name.
    RecordingAnimation* Member(const char* pcName, unsigned int uiDuration)
    {
        RecordingAnimation* pkAnimation = new RecordingAnimation(uiDuration, 10);
        m_kObservers.emplace_back(new TimedObserver(pcName, m_kLog, m_kClock, m_uiStart));
        pkAnimation->AddObserver(m_kObservers.back().get());
        return pkAnimation;
    }

    CGUIAnimationChain* Chain(CGUIAnimationChain::ChainType_t eType, bool bCyclic)
    {
        CGUIAnimationChain* pkChain = new CGUIAnimationChain;
        pkChain->SetChainType(eType);
        pkChain->SetCyclic(bCyclic);
        return pkChain;
    }

    // The clock in steps of 10 ms up to the time since the start.
    void RunUntil(unsigned int uiTime)
    {
        while (m_kClock.Now() - m_uiStart < uiTime)
            Step(10);
    }

    unsigned int m_uiStart = m_kClock.Now();
    std::vector<std::unique_ptr<TimedObserver>> m_kObservers;
};

// The record of a chain with members (animation ID, offset).
MemoryStreamReader& ChainRecord(MemoryStreamReader& kReader, int iVersion, int iType, bool bCyclic,
                                const std::vector<std::pair<int, int>>& kMembers)
{
    kReader.AddTag("AnimationChain").Add("ClassVersion", iVersion).Add("ChainType", iType).Add("AnimationChainID", 7);
    if (iVersion >= 2)
        kReader.Add("CyclicAnimation", bCyclic);
    kReader.Add("NofAnimations", static_cast<int>(kMembers.size()));
    for (const std::pair<int, int>& kMember : kMembers)
        kReader.AddTag("Animation").Add("AnimationID", kMember.first).Add("AnimationOffset", kMember.second).AddTag(
            "/Animation");
    kReader.AddTag("/AnimationChain");
    return kReader;
}
}  // namespace

TEST_F(ChainTest, ChainedMembersStartTheirOffsetAfterThePredecessorStopped)
{
    struct Case
    {
        unsigned int uiFirstOffset;
        Log_t kExpected;
    };
    const Case akCases[] = {
        {0, {"A started@0", "A stopped@100", "B started@400", "B stopped@500"}},
        // Nothing runs before the first member's offset.
        {200, {"A started@200", "A stopped@300", "B started@600", "B stopped@700"}},
    };
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(c.uiFirstOffset);
        m_kLog.clear();
        m_uiStart = m_kClock.Now();
        CGUIAnimationChain* pkChain = Chain(CGUIAnimationChain::CHAINED_ANIMATION, false);
        pkChain->AddAnimation(Member("A", 100), c.uiFirstOffset);
        pkChain->AddAnimation(Member("B", 100), 300);
        pkChain->StartAnimation();
        RunUntil(2000);
        EXPECT_EQ(c.kExpected, m_kLog);
        EXPECT_FALSE(pkChain->IsAnimating());

        // A chain that ran to its end starts over at its first member.
        m_kLog.clear();
        m_uiStart = m_kClock.Now();
        pkChain->StartAnimation();
        RunUntil(c.uiFirstOffset + 10);
        EXPECT_EQ(Log_t{"A started@" + std::to_string(c.uiFirstOffset)}, m_kLog);
        pkChain->StopAnimation();
        Handler().RemoveAllAnimationChains();
    }
}

TEST_F(ChainTest, CyclicChainedRestartsOnlyWhenTheLastEntryFinishes)
{
    CGUIAnimationChain* pkChain = Chain(CGUIAnimationChain::CHAINED_ANIMATION, true);
    pkChain->AddAnimation(Member("A", 100), 0);
    RecordingAnimation* pkB = Member("B", 100);
    pkChain->AddAnimation(pkB, 0);
    pkChain->StartAnimation();
    RunUntil(450);
    EXPECT_EQ((Log_t{"A started@0", "B started@100", "A stopped@100", "B stopped@200", "A started@200",
                     "B started@300", "A stopped@300", "B stopped@400", "A started@400"}),
              m_kLog);

    // Stopping the last entry from outside ends the rounds.
    RunUntil(550);
    m_kLog.clear();
    pkB->StopAnimation();
    RunUntil(1000);
    EXPECT_EQ(Log_t{"B stopped@550"}, m_kLog);
    EXPECT_FALSE(pkChain->IsAnimating());
}

TEST_F(ChainTest, StoppingAChainStartsNoSuccessor)
{
    // The stop of the running member is the chain's own doing: the successor of
    // offset 0 must not start (and stop) because of it.
    CGUIAnimationChain* pkChain = Chain(CGUIAnimationChain::CHAINED_ANIMATION, false);
    pkChain->AddAnimation(Member("A", 100), 0);
    pkChain->AddAnimation(Member("B", 100), 0);
    pkChain->StartAnimation();
    RunUntil(50);
    pkChain->StopAnimation();
    RunUntil(500);
    EXPECT_EQ((Log_t{"A started@0", "A stopped@50"}), m_kLog);
    EXPECT_FALSE(pkChain->IsAnimating());
}

TEST_F(ChainTest, TimelineStartsAtOffsetsAndEndsAfterTheLastGroup)
{
    CGUIAnimationChain* pkChain = Chain(CGUIAnimationChain::PARALLEL_ANIMATION, false);
    pkChain->AddAnimation(Member("B", 300), 500);
    pkChain->AddAnimation(Member("A", 2000), 0);
    pkChain->AddAnimation(Member("C", 100), 500);
    pkChain->StartAnimation();
    RunUntil(1000);
    // Equal offsets start in the order added; the end stops A, which runs longer.
    EXPECT_EQ((Log_t{"A started@0", "B started@500", "C started@500", "C stopped@600", "A stopped@800",
                     "B stopped@800"}),
              m_kLog);
    EXPECT_FALSE(pkChain->IsAnimating());
}

TEST_F(ChainTest, CyclicTimelineRoundsLastUntilEveryMemberEnded)
{
    struct Case
    {
        std::vector<std::pair<unsigned int, unsigned int>> kMembers;  // offset, duration
        unsigned int uiUntil;
        Log_t kExpected;
    };
    const Case akCases[] = {
        {{{0, 1000}, {500, 1000}},
         3100,
         {"A started@0", "B started@500", "A stopped@1000", "A started@1500", "B stopped@1500", "B started@2000",
          "A stopped@2500", "A started@3000", "B stopped@3000"}},
        {{{0, 800}}, 1700, {"A started@0", "A stopped@800", "A started@800", "A stopped@1600", "A started@1600"}},
    };
    for (const Case& c : akCases)
    {
        m_kLog.clear();
        m_uiStart = m_kClock.Now();
        CGUIAnimationChain* pkChain = Chain(CGUIAnimationChain::PARALLEL_ANIMATION, true);
        const char* apcNames[] = {"A", "B"};
        for (size_t i = 0; i < c.kMembers.size(); ++i)
            pkChain->AddAnimation(Member(apcNames[i], c.kMembers[i].second), c.kMembers[i].first);
        pkChain->StartAnimation();
        RunUntil(c.uiUntil);
        EXPECT_EQ(c.kExpected, m_kLog);
        Handler().RemoveAllAnimationChains();
    }
}

TEST_F(ChainTest, DeletedMembersAreDroppedAndAnIdleChainStaysIdle)
{
    // Chained: the member next to start is deleted; the waiting chain then starts
    // the one after.
    CGUIAnimationChain* pkChained = Chain(CGUIAnimationChain::CHAINED_ANIMATION, false);
    RecordingAnimation* pkA = Member("A", 100);
    RecordingAnimation* pkB = Member("B", 100);
    RecordingAnimation* pkC = Member("C", 100);
    pkChained->AddAnimation(pkA, 0);
    pkChained->AddAnimation(pkB, 200);
    pkChained->AddAnimation(pkC, 0);
    pkChained->StartAnimation();
    RunUntil(150);
    Handler().RemoveAnimation(pkB);
    RunUntil(500);
    EXPECT_EQ((Log_t{"A started@0", "A stopped@100", "C started@300", "C stopped@400"}), m_kLog);
    EXPECT_EQ(2u, pkChained->GetMemberCount());

    // Timeline, idle: deleting its only member arms nothing, and an empty chain
    // does not start.
    CGUIAnimationChain* pkTimeline = Chain(CGUIAnimationChain::PARALLEL_ANIMATION, true);
    RecordingAnimation* pkOnly = Member("D", 100);
    pkTimeline->AddAnimation(pkOnly, 0);
    Handler().RemoveAnimation(pkOnly);
    EXPECT_FALSE(pkTimeline->IsAnimating());
    pkTimeline->StartAnimation();
    EXPECT_FALSE(pkTimeline->IsAnimating());

    // Deleting a chain deletes its members; their other observers hear it.
    RecordingAnimationObserver kObserver("X", m_kLog);
    pkA->AddObserver(&kObserver);
    pkC->AddObserver(&kObserver);
    m_kLog.clear();
    delete pkChained;
    EXPECT_EQ(0u, Handler().GetAnimationCount());
    EXPECT_EQ((Log_t{"X deleted", "X deleted"}), m_kLog);
}

TEST_F(ChainTest, RecordsReadTypeVersionAndMembers)
{
    struct Case
    {
        int iVersion;
        int iType;
        bool bUnknownMember;
        unsigned char ubType;
        bool bCyclic;
        unsigned int uiMembers;
        const char* pcLogged;
    };
    const Case akCases[] = {
        {2, 0, false, 0, true, 2, ""},
        // An unknown animation is left out; a version-1 record has no cyclic flag.
        {1, 1, true, 1, false, 1, ""},
        {2, 2, false, 1, true, 2,
         "ERROR: CGUIAnimationChain::ReadFromStream: Read invalid chain type. Using CHAINED_ANIMATION as default\n"},
    };
    CGUIComponentManager::GetInstance().GetTrace().CreateStdOutTrace();
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(c.iVersion * 10 + c.iType);
        const int iA = static_cast<int>(Member("A", 100)->GetAnimationID());
        const int iB = c.bUnknownMember ? 999 : static_cast<int>(Member("B", 100)->GetAnimationID());
        MemoryStreamReader kReader;
        ChainRecord(kReader, c.iVersion, c.iType, true, {{iB, 500}, {iA, 0}});
        CGUIAnimationChain* pkChain = new CGUIAnimationChain;
        testing::internal::CaptureStdout();
        pkChain->ReadFromStream();
        EXPECT_EQ(c.pcLogged, testing::internal::GetCapturedStdout());
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(7u, pkChain->GetAnimationChainID());
        EXPECT_EQ(c.ubType, pkChain->GetChainType());
        EXPECT_EQ(c.bCyclic, pkChain->IsCyclic());
        EXPECT_EQ(c.uiMembers, pkChain->GetMemberCount());
        Handler().RemoveAllAnimationChains();
        EXPECT_EQ(0u, Handler().GetAnimationCount());
    }
}

TEST_F(ChainTest, RecordsWithCountsTheFileCannotHoldAreRefused)
{
    MemoryStreamReader kReader;
    kReader.AddTag("AnimationChain").Add("ClassVersion", 2).Add("ChainType", 1).Add("AnimationChainID", 7).Add(
        "CyclicAnimation", false).Add("NofAnimations", -1);
    CGUIAnimationChain* pkChain = new CGUIAnimationChain;
    EXPECT_THROW(pkChain->ReadFromStream(), CGUIStreamingException);
}
