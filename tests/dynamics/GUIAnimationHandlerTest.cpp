/*
 * Checks the animation handler's ID allocation, its lookups by ID, what removal and object
 * destruction delete, and how it reads animation files. The file tests build XML text with
 * MoveRecord and AnimationFile and install it in a resource image. They read it through
 * AnimationFileTest::Read, which captures the standard-output log around ReadAnimationsFromFile
 * and notes whether an exception got out. Each test then compares the log, the handler's animation
 * count, lookups by ID and the number of files left open.
 */
#include "tests/support/AnimationFixture.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "dynamics/GUIAnimationMove.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReaderXML.h"
#include "tests/support/ResourceImage.h"

#include <gtest/gtest.h>

namespace
{
// Observer reports in the order they reached m_kLog, such as "A stopped" before "A deleted".
typedef std::vector<std::string> Log_t;

// A move record of the current version with the given ID.
std::string MoveRecord(int iID, const char* pcAnimatedObject = "0")
{
    // The first ClassVersion (3) belongs to the move class and the second (2) precedes the common
    // GUIAnimation section. The record moves X from 0 to 10 over a duration of 100 with StepTime
    // 0, and pcAnimatedObject goes into AnimatedObject exactly as written.
    return "<GUIAnimationMove><AnimationClassID>-1</AnimationClassID><ClassVersion>3</ClassVersion>"
           "<ClassVersion>2</ClassVersion><GUIAnimation><AnimationID>" +
           std::to_string(iID) +
           "</AnimationID><StepTime>0</StepTime><Duration>100</Duration><AnimatedObject>" + pcAnimatedObject +
           "</AnimatedObject><DeleteAfterFinish>false</DeleteAfterFinish></GUIAnimation>"
           "<GUIAnimationMove><XPosition><EasingType>1</EasingType><StartPos>0</StartPos><TargetPos>10</TargetPos>"
           "</XPosition><YPosition><EasingType>0</EasingType><StartPos>0</StartPos><TargetPos>0</TargetPos>"
           "</YPosition></GUIAnimationMove></GUIAnimationMove>\n";
}

// Counts are passed as text and are not derived from the records, so a test can write a count that
// disagrees with what follows, is negative or is far too large.
std::string AnimationFile(const std::string& kCount, const std::string& kRecords, const std::string& kChainCount,
                          const std::string& kChains = "")
{
    return "<Animations><FileVersion>1</FileVersion><AnimationCount>" + kCount + "</AnimationCount>\n" + kRecords +
           "<AnimationChainCount>" + kChainCount + "</AnimationChainCount>\n" + kChains + "</Animations>\n";
}

// One chain, ID 1, holding animation 4 at offset 0; the ChainVersion case pairs it with
// MoveRecord(4).
const char cpcChainRecord[] =
    "<AnimationChain><ClassVersion>2</ClassVersion><ChainType>1</ChainType><AnimationChainID>1</AnimationChainID>"
    "<CyclicAnimation>false</CyclicAnimation><NofAnimations>1</NofAnimations><Animation><AnimationID>4"
    "</AnimationID><AnimationOffset>0</AnimationOffset></Animation></AnimationChain>\n";

// Files read from a resource image with the XML reader; the log goes to the
// standard output, where the test reads it.
class AnimationFileTest : public LoggedAnimationTest
{
protected:
    void Install(const std::vector<std::pair<std::string, std::string>>& kFiles)
    {
        m_kImage.Install(kFiles);
    }

    // Reads the file and returns what was logged; bThrew tells whether it threw.
    std::string Read(const char* pcName, bool& bThrew)
    {
        // Never handed to the handler, but it stays alive for the whole read.
        CGUIStreamReaderXML kReader;
        bThrew = false;
        // Capture starts before the call, so messages from the file handler and from the animation
        // handler both land in the returned text.
        testing::internal::CaptureStdout();
        try
        {
            // When the call throws, this expectation is skipped; only a read that returns must
            // report true.
            EXPECT_TRUE(Handler().ReadAnimationsFromFile(pcName));
        }
        catch (CGUIException&)
        {
            bThrew = true;
        }
        // Reached on both paths, so the capture started above always ends, also after an
        // exception.
        return testing::internal::GetCapturedStdout();
    }

    InstalledResourceImage m_kImage;
};
}  // namespace

// Traced: the first two get 1 and 2. Deleting the second frees 2, and the next one starts above
// the last entry (1) and gets 2 again. After clearing, the entries carry 5 and 2. The next takes 3
// (last entry 2 plus one), then 4, then 6, because 5 is in use.
TEST_F(AnimationTest, IDsGoUpFromTheLastEntryPastThoseInUse)
{
    CGUIAnimationMove* pkFirst = new CGUIAnimationMove;
    CGUIAnimationMove* pkSecond = new CGUIAnimationMove;
    EXPECT_EQ(1u, pkFirst->GetAnimationID());
    EXPECT_EQ(2u, pkSecond->GetAnimationID());
    delete pkSecond;
    EXPECT_EQ(2u, (new CGUIAnimationMove)->GetAnimationID());

    // Empties the list, so only the two IDs set next count as in use.
    Handler().RemoveAllAnimations();
    (new CGUIAnimationMove)->SetAnimationID(5);
    (new CGUIAnimationMove)->SetAnimationID(2);
    EXPECT_EQ(3u, (new CGUIAnimationMove)->GetAnimationID());
    EXPECT_EQ(4u, (new CGUIAnimationMove)->GetAnimationID());
    EXPECT_EQ(6u, (new CGUIAnimationMove)->GetAnimationID());
}

// Lookups by ID find the first animation in list order that carries the ID,
// also after the IDs changed and animations went: the handler's index follows.
TEST_F(AnimationTest, LookupsByIDFollowChangesAndRemovals)
{
    // The four start with IDs 1 to 4, so after the two renumberings the IDs are 1, 9, 3, 9 and no
    // animation carries ID 2.
    CGUIAnimationMove* apkMoves[4];
    for (CGUIAnimationMove*& rpkMove : apkMoves)
        rpkMove = new CGUIAnimationMove;
    apkMoves[1]->SetAnimationID(9);
    apkMoves[3]->SetAnimationID(9);
    EXPECT_EQ(apkMoves[1], Handler().GetAnimation(9));
    EXPECT_EQ(nullptr, Handler().GetAnimation(2));
    // Each step renumbers or removes one animation and then looks up an ID; after the last step
    // only moves 0 (ID 4) and 2 (ID 5) remain.
    const struct
    {
        int iMove;             // renumbered (-1: none)
        unsigned int uiNewID;  // its new ID, or 0 to delete it
        unsigned int uiLookup;
        int iFound;            // -1: none
    } ckSteps[] = {
        {1, 0, 9, 3},   // the first carrier goes: the next one is found
        {0, 9, 9, 0},   // an earlier animation takes the ID
        {0, 4, 9, 3},   // and gives it up again
        {2, 5, 3, -1},  // the only carrier of 3 takes another
        {2, 5, 5, 2},
        {3, 0, 9, -1},
    };
    for (const auto& kStep : ckSteps)
    {
        SCOPED_TRACE(kStep.uiLookup);
        // uiNewID 0 selects removal, which unregisters and deletes the animation; that entry of
        // apkMoves is not touched again afterwards.
        if (kStep.uiNewID != 0)
            apkMoves[kStep.iMove]->SetAnimationID(kStep.uiNewID);
        else
            EXPECT_TRUE(Handler().RemoveAnimation(apkMoves[kStep.iMove]));
        EXPECT_EQ(kStep.iFound < 0 ? nullptr : apkMoves[kStep.iFound], Handler().GetAnimation(kStep.uiLookup));
    }
    // The next ID goes up from the last entry (ID 5) past those in use (none).
    EXPECT_EQ(6u, (new CGUIAnimationMove)->GetAnimationID());
    // Four made, two removed, one added just above.
    EXPECT_EQ(3u, Handler().GetAnimationCount());
}

// The first removal deletes the animation and reports to its observer. The second call finds no
// registration, returns false and reports nothing more.
TEST_F(AnimationTest, RemovingAnUnregisteredAnimationDeletesNothing)
{
    CGUIAnimationMove* pkAnimation = new CGUIAnimationMove;
    RecordingAnimationObserver kObserver("A", m_kLog);
    pkAnimation->AddObserver(&kObserver);
    EXPECT_TRUE(Handler().RemoveAnimation(pkAnimation));
    EXPECT_EQ(Log_t{"A deleted"}, m_kLog);
    EXPECT_FALSE(Handler().RemoveAnimation(pkAnimation));
    EXPECT_EQ(Log_t{"A deleted"}, m_kLog);
}

// Each move runs X from 0 to 50 over 100 in steps of 10; two of them animate pkVictim and one
// animates kOther.
TEST_F(AnimationTest, DestroyingAnObjectDeletesItsAnimations)
{
    TestObject* pkVictim = new TestObject("V", m_pkRoot, 0, 0, 10, 10, 7);
    TestObject kOther("O", m_pkRoot, 0, 0, 10, 10);
    CGUIAnimationMove* pkRunning =
        new CGUIAnimationMove(pkVictim, CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_NONE, 0, 0, 50, 0, 100, false, 10);
    new CGUIAnimationMove(pkVictim, CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_NONE, 0, 0, 50, 0, 100, false, 10);
    CGUIAnimationMove* pkKept =
        new CGUIAnimationMove(&kOther, CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_NONE, 0, 0, 50, 0, 100, false, 10);
    RecordingAnimationObserver kObserver("A", m_kLog);
    pkRunning->AddObserver(&kObserver);
    // Only the running animation has an observer. The log is cleared so that it keeps only what
    // the destruction causes.
    pkRunning->StartAnimation();
    m_kLog.clear();

    delete pkVictim;
    // The running animation is stopped before it is deleted. The idle one on the same object goes
    // without a report, leaving only pkKept registered.
    EXPECT_EQ((Log_t{"A stopped", "A deleted"}), m_kLog);
    EXPECT_EQ(1u, Handler().GetAnimationCount());
    EXPECT_EQ(pkKept, Handler().GetAnimation(pkKept->GetAnimationID()));
    // The timer holds no step of a deleted animation.
    Step(50);
}

// Once the handler singleton is gone, destroying an object must not create a new handler.
TEST_F(AnimationTest, AnObjectDestroyedWithoutAHandlerCreatesNone)
{
    CGUIAnimationHandler::DeleteInstance();
    delete new TestObject("V", m_pkRoot, 0, 0, 10, 10);
    EXPECT_FALSE(CGUIComponentManager::GetInstance().HasAnimationHandler());
}

TEST_F(AnimationFileTest, NamesTheFileByPrefixAndSuffixAsTheResourceManagerSays)
{
    // The base name "Anim" maps to two installed files. With prefix and extension prediction on it
    // becomes animations_Anim.xml (ID 11); with both off it is read as given (ID 12).
    Install({{"animations_Anim.xml", AnimationFile("1", MoveRecord(11), "0")},
             {"Anim", AnimationFile("1", MoveRecord(12), "0")}});
    struct Case
    {
        bool bNaming;
        AnimationHandle_t uiExpectedID;
    };
    const Case akCases[] = {{true, 11}, {false, 12}};
    for (const Case& c : akCases)
    {
        CGUIResourceManager& kResources = CGUIComponentManager::GetInstance().GetResourceManager();
        kResources.SetPredictResourceFileExtension(c.bNaming);
        kResources.SetAddResourceFilePrefix(c.bNaming);
        bool bThrew;
        // A successful read logs nothing.
        EXPECT_EQ("", Read("Anim", bThrew));
        EXPECT_FALSE(bThrew);
        EXPECT_NE(nullptr, Handler().GetAnimation(c.uiExpectedID)) << c.uiExpectedID;
    }
    // Both reads add to the same handler, so their animations sit side by side.
    EXPECT_EQ(2u, Handler().GetAnimationCount());
    // Each file opened by a read is closed again.
    EXPECT_EQ(0u, CGUIComponentManager::GetInstance().GetResourceFileHandler().GetNumberOfOpenFiles());
}

TEST_F(AnimationFileTest, AMissingFileIsLoggedTwiceAndThrown)
{
    // With the naming flags on, "Missing" is looked up as animations_Missing.xml, which is not
    // installed.
    Install({{"Other", AnimationFile("0", "", "0")}});
    CGUIResourceManager& kResources = CGUIComponentManager::GetInstance().GetResourceManager();
    kResources.SetPredictResourceFileExtension(true);
    kResources.SetAddResourceFilePrefix(true);
    bool bThrew;
    // The file handler reports the search first.
    const std::string kLogged = Read("Missing", bThrew);
    const std::string kExpected =
        "ERROR: CGUIAnimationHandler::ReadAnimationsFromFile: Could not load file 'animations_Missing.xml'.\n"
        "ERROR: CGUIAnimationHandler::ReadAnimationsFromFile: Error while streaming the animation file.\n";
    // Guards the subtraction below: with a shorter log the start position would wrap around and
    // substr would throw.
    ASSERT_GE(kLogged.size(), kExpected.size());
    EXPECT_EQ(kExpected, kLogged.substr(kLogged.size() - kExpected.size()));
    // The failure reaches the caller as an exception after both messages, and nothing is
    // registered.
    EXPECT_TRUE(bThrew);
    EXPECT_EQ(0u, Handler().GetAnimationCount());
}

TEST_F(AnimationFileTest, ABrokenFileKeepsWhatWasReadBeforeTheFault)
{
    // Record 2 names an unknown class; counts the file cannot hold, or negative
    // ones, are refused before any record is read.
    struct Case
    {
        const char* pcName;
        std::string kFile;
        std::vector<AnimationHandle_t> kRegistered;
        const char* pcLogged;
    };
    // Class ID -8 lies outside the IDs -1 to -7 that the standard factory turns into animations.
    const std::string kUnknown = "<GUIAnimationX><AnimationClassID>-8</AnimationClassID></GUIAnimationX>\n";
    // Traced: Broken registers record 1, then fails on the unknown class. Huge and Negative stop
    // at the count, so their single record never loads. ChainVersion keeps animation 4 and refuses
    // the second chain's version 3. HugeChains keeps animation 5 and refuses only the chain count.
    const Case akCases[] = {
        {"Broken", AnimationFile("2", MoveRecord(1) + kUnknown, "0"), {1}, "Invalid animation ID -8"},
        {"Huge", AnimationFile("1000000", MoveRecord(2), "0"), {}, "Count 1000000 does not fit"},
        {"Negative", AnimationFile("-1", MoveRecord(3), "0"), {}, "Negative AnimationCount -1"},
        {"ChainVersion",
         AnimationFile("1", MoveRecord(4), "2",
                       std::string(cpcChainRecord) + "<AnimationChain><ClassVersion>3</ClassVersion>"),
         {4},
         "ERROR: CGUIAnimationChain::ReadFromStream: Incompatible class version! Current version is 2, read "
         "version is 3.\n"},
        {"HugeChains", AnimationFile("1", MoveRecord(5), "99999"), {5}, "Count 99999 does not fit"},
    };
    std::vector<std::pair<std::string, std::string>> kFiles;
    for (const Case& c : akCases)
        kFiles.push_back({c.pcName, c.kFile});
    Install(kFiles);

    for (const Case& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        // Clears the previous case's animations, so the count checks this file alone.
        Handler().RemoveAllAnimations();
        bool bThrew;
        const std::string kLogged = Read(c.pcName, bThrew);
        // None of these faults escapes as an exception; the handler logs them and the read still
        // reports success.
        EXPECT_FALSE(bThrew);
        EXPECT_NE(std::string::npos, kLogged.find(c.pcLogged)) << kLogged;
        // ASSERT ends the test at a wrong count before the per-ID checks run.
        ASSERT_EQ(c.kRegistered.size(), Handler().GetAnimationCount());
        for (AnimationHandle_t uiID : c.kRegistered)
            EXPECT_NE(nullptr, Handler().GetAnimation(uiID));
    }
    // Files are closed also after reads that stopped at a fault.
    EXPECT_EQ(0u, CGUIComponentManager::GetInstance().GetResourceFileHandler().GetNumberOfOpenFiles());
}

TEST_F(AnimationFileTest, AStreamingFaultNamesTheFile)
{
    // The file holds only an unknown record with nothing read before it; the log must name the
    // file being streamed.
    Install({{"Broken", AnimationFile("1", "<GUIAnimationX><AnimationClassID>-8</AnimationClassID></GUIAnimationX>",
                                      "0")}});
    bool bThrew;
    const std::string kLogged = Read("Broken", bThrew);
    EXPECT_NE(std::string::npos,
              kLogged.find("ERROR: CGUIAnimationHandler::ReadAnimationsFromFile: Caught a streaming exception. "
                           "Problem encountered while streaming file Broken"))
        << kLogged;
}

TEST_F(AnimationFileTest, AReusedIDIsReportedAndLookupsFindTheFirst)
{
    // Both records carry ID 9. The second animates object 7 and the first object 0, which tells
    // them apart.
    Install({{"Twice", AnimationFile("2", MoveRecord(9) + MoveRecord(9, "7"), "0")}});
    bool bThrew;
    EXPECT_EQ("ERROR: CGUIAnimationHandler::ReadFromStream: AnimationID 9 is already in use; lookups by this ID "
              "find the animation registered first.\n",
              Read("Twice", bThrew));
    EXPECT_EQ(2u, Handler().GetAnimationCount());
    // Both are registered despite the clash, and the lookup returns the first one, whose object is
    // 0.
    EXPECT_EQ(0u, Handler().GetAnimation(9)->GetAnimatedObjectID());
}
