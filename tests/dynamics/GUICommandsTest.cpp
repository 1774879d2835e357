/*
 * Tests that drive the GUI command classes through a fixture that logs animations. Most tests
 * build objects or install an in-memory resource image, run a command through Run, and check
 * object flags, the animation handler's counts or the captured log text. The last two tests cover
 * streaming. Each command made by the standard factory is written to a memory writer and read back
 * through the factory manager. Hand-built older records are fed to ReadFromStream directly.
 * Objects hang under the fixture's m_pkRoot, and animations are counted through Handler().
 */
#include "tests/support/AnimationFixture.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "dynamics/GUIAnimationChain.h"
#include "dynamics/GUILoadAnimationsCmd.h"
#include "dynamics/GUISetObjectStateCmd.h"
#include "dynamics/GUISetObjectVisualsCmd.h"
#include "dynamics/GUIStartAnimationChainCmd.h"
#include "dynamics/GUIStopAnimationChainCmd.h"
#include "dynamics/GUISwitchResourceSetsCmd.h"
#include "dynamics/GUITransitionCmd.h"
#include "resources/GUILocalisationHandler.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReaderXML.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/MemoryStreamWriter.h"
#include "tests/support/ResourceImage.h"

#include <gtest/gtest.h>

namespace
{
typedef std::vector<std::string> Log_t;

class CommandsTest : public LoggedAnimationTest
{
protected:
    // Runs the command and returns what it logged.
    static std::string Run(CGUICommand& kCommand)
    {
        // Capture starts before Do, so anything the command prints, such as a trace error, ends up
        // in the returned string. An empty result means the command printed nothing.
        testing::internal::CaptureStdout();
        kCommand.Do();
        return testing::internal::GetCapturedStdout();
    }
};
}  // namespace

TEST_F(CommandsTest, SetObjectStateReachesEveryDescendantOrTogglesTheFlagsItNames)
{
    // The panel has ID 3 and the leaf has ID 4. The inner composite between them is given no ID,
    // yet it must still be hidden, so the command reaches descendants and not only matching IDs.
    TestComposite* pkPanel = new TestComposite("panel", m_pkRoot, 0, 0, 100, 100, 3);
    TestComposite* pkInner = new TestComposite("inner", pkPanel, 0, 0, 50, 50);
    CGUIObject* pkLeaf = new TestObject("leaf", pkInner, 0, 0, 10, 10, 4);

    // As the checks show, the arguments are the ID, the toggle flag, then the flags with invisible
    // fourth and grayed-out fifth.
    CGUISetObjectStateCmd kHide(3, false, false, true, false, false);
    Run(kHide);
    for (CGUIObject* pkObject : {static_cast<CGUIObject*>(pkPanel), static_cast<CGUIObject*>(pkInner), pkLeaf})
        EXPECT_TRUE(pkObject->IsInvisible());

    // Toggle: only grayed-out is named; the leaf's invisible flag stays.
    CGUISetObjectStateCmd kToggle(4, true, false, false, true, false);
    Run(kToggle);
    EXPECT_TRUE(pkLeaf->IsGrayedOut());
    EXPECT_TRUE(pkLeaf->IsInvisible());
    // A second toggle flips grayed-out back, so toggling inverts the current flag rather than
    // setting it.
    Run(kToggle);
    EXPECT_FALSE(pkLeaf->IsGrayedOut());

    // No object has ID 99, and the command must print nothing for it.
    CGUISetObjectStateCmd kUnknown(99, false, false, true, false, false);
    EXPECT_EQ("", Run(kUnknown));
}

TEST_F(CommandsTest, SetObjectVisualsAnimatesEachPartWithItsOwnCurve)
{
    CGUIObject* pkTarget = new TestObject("target", m_pkRoot, 0, 0, 100, 100, 3);
    CGUISetObjectVisualsCmd kCommand;
    kCommand.SetTargetObjectID(3);
    CGUISetObjectVisualsCmd::Part_t kPosition;
    // Position goes to (200,100) over 200 ms on a linear curve. Size copies these settings and
    // then goes to 300x50 over 800 ms with a bounce. Alpha is active but not animated.
    kPosition.bActive = kPosition.bAnimate = true;
    kPosition.fTarget1 = 200;
    kPosition.fTarget2 = 100;
    kPosition.uiDuration = 200;
    kPosition.eEasing = CGUIEasing::EASE_LINEAR;
    CGUISetObjectVisualsCmd::Part_t kSize = kPosition;
    kSize.fTarget1 = 300;
    kSize.fTarget2 = 50;
    kSize.uiDuration = 800;
    kSize.eEasing = CGUIEasing::EASE_OUT_BOUNCE;
    CGUISetObjectVisualsCmd::Part_t kAlpha;
    kAlpha.bActive = true;
    kCommand.SetPosition(kPosition);
    kCommand.SetSize(kSize);
    kCommand.SetAlpha(kAlpha);
    Run(kCommand);
    // The alpha without animation at once.
    EXPECT_EQ(0, pkTarget->GetAlpha());
    // Only the move and the resize become animations. The non-animated alpha adds none.
    EXPECT_EQ(2u, Handler().GetAnimationCount());

    // The loop variable only counts: eight steps of 25 ms make the 200 ms of the move.
    for (unsigned int uiTime = 25; uiTime <= 200; uiTime += 25)
        Step(25);
    EXPECT_EQ(200.0f, pkTarget->GetRelXPos());
    EXPECT_EQ(100.0f, pkTarget->GetRelYPos());
    // The move deleted itself; the resize runs on its own curve.
    EXPECT_EQ(1u, Handler().GetAnimationCount());
    // The expected width is the bounce curve evaluated at 200 ms elapsed, with start width 100,
    // change 200 (up to 300) and duration 800.
    EXPECT_FLOAT_EQ(CGUIEasing()(CGUIEasing::EASE_OUT_BOUNCE, 200, 100, 200, 800), pkTarget->GetWidth());
    // 24 more steps of 25 ms bring the total to 800 ms, the end of the resize.
    for (unsigned int uiTime = 225; uiTime <= 800; uiTime += 25)
        Step(25);
    EXPECT_EQ(300.0f, pkTarget->GetWidth());
    EXPECT_EQ(50.0f, pkTarget->GetHeight());
    EXPECT_EQ(0u, Handler().GetAnimationCount());
}

TEST_F(CommandsTest, SwitchResourceSetsNamesItsFiles)
{
    // The image holds only German.lng, so the image set "Missing" cannot be loaded.
    InstalledResourceImage kImage(InstalledResourceImage::Files_t{{"German.lng", "Hallo\n"}});
    CGUIStreamReaderXML kReader;
    CGUIResourceManager& kResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // Both prediction settings must give the same file name in the log.
    for (bool bPredict : {false, true})
    {
        SCOPED_TRACE(bPredict);
        kResources.SetPredictResourceFileExtension(bPredict);
        // A language file always goes by its bare name.
        CGUISwitchResourceSetsCmd kTexts(CGUISwitchResourceSetsCmd::RESOURCE_SET_TEXTS, "German");
        EXPECT_EQ("", Run(kTexts));
        EXPECT_TRUE(CGUIComponentManager::GetInstance().GetLocalisationHandler().GetCurrentLanguage() == "German");

        CGUISwitchResourceSetsCmd kImages(CGUISwitchResourceSetsCmd::RESOURCE_SET_IMAGES, "Missing");
        const std::string kLogged = Run(kImages);
        // With prediction the resource manager adds the suffix itself.
        EXPECT_NE(std::string::npos, kLogged.find("'Missing.xml'")) << kLogged;
        // This catches the suffix being added twice when prediction is on.
        EXPECT_EQ(std::string::npos, kLogged.find(".xml.xml")) << kLogged;
        // rfind takes the last ERROR line, so whatever the resource manager logged before it does
        // not matter.
        EXPECT_EQ("ERROR: error occured during resource switch.\n",
                  kLogged.substr(kLogged.rfind("ERROR: ")));
    }
}

TEST_F(CommandsTest, LoadAnimationsReplacesWhatWasRegistered)
{
    // The record holds one move animation with ID 7 lasting 100 ms, and a chain with ID 3 that
    // plays animation 7 at offset 0.
    const std::string kFile =
        "<Animations><FileVersion>1</FileVersion><AnimationCount>1</AnimationCount>"
        "<GUIAnimationMove><AnimationClassID>-1</AnimationClassID><ClassVersion>3</ClassVersion>"
        "<ClassVersion>2</ClassVersion><GUIAnimation><AnimationID>7</AnimationID><StepTime>0</StepTime>"
        "<Duration>100</Duration><AnimatedObject>0</AnimatedObject><DeleteAfterFinish>false</DeleteAfterFinish>"
        "</GUIAnimation><GUIAnimationMove><XPosition><EasingType>1</EasingType><StartPos>0</StartPos>"
        "<TargetPos>10</TargetPos></XPosition><YPosition><EasingType>0</EasingType><StartPos>0</StartPos>"
        "<TargetPos>0</TargetPos></YPosition></GUIAnimationMove></GUIAnimationMove>"
        "<AnimationChainCount>1</AnimationChainCount><AnimationChain><ClassVersion>2</ClassVersion>"
        "<ChainType>1</ChainType><AnimationChainID>3</AnimationChainID><CyclicAnimation>false</CyclicAnimation>"
        "<NofAnimations>1</NofAnimations><Animation><AnimationID>7</AnimationID><AnimationOffset>0"
        "</AnimationOffset></Animation></AnimationChain></Animations>";
    InstalledResourceImage kImage(InstalledResourceImage::Files_t{{"anims", kFile}});
    CGUIStreamReaderXML kReader;
    CGUIResourceManager& kResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // With both prefix and suffix handling off, the name "anims" matches the image entry exactly.
    kResources.SetPredictResourceFileExtension(false);
    kResources.SetAddResourceFilePrefix(false);

    for (bool bDelete : {true, false})
    {
        SCOPED_TRACE(bDelete);
        Handler().RemoveAllAnimationChains();
        // These register themselves on construction, as the count of 2 without deletion shows. The
        // loaded record must replace them only when bDelete is set.
        new RecordingAnimation(100, 10);
        new CGUIAnimationChain;
        CGUILoadAnimationsCmd kCommand("anims", bDelete);
        EXPECT_EQ("", Run(kCommand));
        EXPECT_EQ(bDelete ? 1u : 2u, Handler().GetAnimationCount());
        EXPECT_EQ(bDelete ? 1u : 2u, Handler().GetAnimationChainCount());
        EXPECT_NE(nullptr, Handler().GetAnimation(7));
    }

    // The chain commands reach the loaded chain by its ID.
    CGUIStartAnimationChainCmd kStart(3);
    Run(kStart);
    EXPECT_TRUE(Handler().GetAnimation(7)->IsAnimating());
    // The ID is 0 and the stop-all flag is set, so the stop must reach chain 3 regardless of the
    // ID.
    CGUIStopAnimationChainCmd kStopAll(0, true);
    Run(kStopAll);
    EXPECT_FALSE(Handler().GetAnimation(7)->IsAnimating());

    // A missing file is logged by the handler and ends the command.
    CGUILoadAnimationsCmd kMissing("none", false);
    // The missing file is reported on stdout rather than thrown, so Run returns normally.
    EXPECT_NE(std::string::npos, Run(kMissing).find("Could not load file 'none'"));
}

TEST_F(CommandsTest, RecordsReadBackThroughTheStandardFactory)
{
    struct Case
    {
        // This is a command class ID and the tag sequence its record must write, opening tag
        // first.
        int iClassID;
        std::vector<std::string> kTags;
    };
    // Every record ends with the base command's ClassVersion and AdditionalCmdCount, then its
    // closing tag.
    const std::vector<std::string> kEnd = {"ClassVersion", "AdditionalCmdCount"};
    const Case akCases[] = {
        {-4,
         {"GUITransitionCmd", "CommandClassID", "ClassVersion", "DestDialogFileName", "SourceObjectID",
          "TransitionType", "EasingType", "TransitionTime"}},
        {-5,
         {"GUISetObjectStateCmd", "CommandClassID", "ClassVersion", "TargetObjectID", "Toggle", "Focussable",
          "Invisible", "GrayedOut", "Disabled"}},
        {-6,
         {"GUILoadAnimationsCommand", "CommandClassID", "ClassVersion", "AnimationsFileName",
          "DeleteExistingAnimations"}},
        {-7, {"GUIStartAnimationChainCmd", "CommandClassID", "ClassVersion", "AnimationChainID"}},
        {-8, {"GUISwitchResourceSetsCmd", "CommandClassID", "ClassVersion", "ResourceType", "ResourceSetName"}},
        {-9,
         {"GUISetObjectVisualsCmd", "CommandClassID", "ClassVersion", "TargetObjectID", "Position", "Active",
          "TargetX", "TargetY", "Animate", "Duration", "EasingType", "/Position", "Size", "Active", "TargetWidth",
          "TargetHeight", "Animate", "Duration", "EasingType", "/Size", "Alpha", "Active", "TargetAlpha", "Animate",
          "Duration", "EasingType", "/Alpha"}},
        {-12, {"GUIStopAnimationChainCmd", "CommandClassID", "ClassVersion", "AnimationChainID", "StopAllChains"}},
    };
    CGUIFactoryManager& kFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(c.iClassID);
        // The IDs are negative ints and are cast to the factory's ID type.
        NSmartPtr::SharedPtr<CGUICommand> pkCommand(
            CGUIStandardFactory().CreateCommand(static_cast<CommandClassID_t>(c.iClassID)));
        ASSERT_TRUE(pkCommand != nullptr);
        std::vector<std::string> kExpected = c.kTags;
        kExpected.insert(kExpected.end(), kEnd.begin(), kEnd.end());
        // The closing tag is built from the opening one, for example "/GUITransitionCmd".
        kExpected.push_back("/" + c.kTags[0]);
        MemoryStreamWriter kWriter;
        // The CommandClassID tag in every expected sequence shows that passing true writes the
        // class ID too.
        pkCommand->WriteToStream(true);
        std::vector<std::string> kTags;
        for (const MemoryStreamEntry& kEntry : kWriter.GetEntries())
            kTags.push_back(kEntry.kTag);
        EXPECT_EQ(kExpected, kTags);

        // Reading must consume every entry that was written. A leftover entry would mean the
        // reader and the writer disagree on the fields.
        MemoryStreamReader kReader(kWriter.GetEntries());
        EXPECT_TRUE(kFactories.LoadCommandFromStream() != nullptr);
        EXPECT_EQ(0u, kReader.GetRemaining());
    }
}

TEST_F(CommandsTest, OlderRecordsReadTheirOwnFields)
{
    // A version-1 start record carries a flag that is read and ignored; a
    // version-1 transition record has no easing; older state and transition
    // records are refused.
    MemoryStreamReader kStart;
    // This is a version-1 start record, which still carries StartSingleAnimationChain.
    kStart.Add("ClassVersion", 1).Add("AnimationChainID", 3).Add("StartSingleAnimationChain", true).Add(
        "ClassVersion", 1).Add("AdditionalCmdCount", 0);
    CGUIStartAnimationChainCmd().ReadFromStream();
    // Nothing is left over, so the old flag was read even though the command does not use it.
    EXPECT_EQ(0u, kStart.GetRemaining());

    MemoryStreamReader kTransition;
    // This version-1 transition record has no EasingType between TransitionType and
    // TransitionTime.
    kTransition.Add("ClassVersion", 1).Add("DestDialogFileName", "d").Add("SourceObjectID", 2).Add(
        "TransitionType", 4).Add("TransitionTime", 500).Add("ClassVersion", 1).Add("AdditionalCmdCount", 0);
    CGUITransitionCmd().ReadFromStream();
    EXPECT_EQ(0u, kTransition.GetRemaining());

    // The captured output from the refused records is discarded so their logs stay out of the test
    // output.
    testing::internal::CaptureStdout();
    for (int iVersion : {0, 1})
    {
        MemoryStreamReader kOld;
        kOld.Add("ClassVersion", iVersion);
        // A transition record needs version 1 or above, and a state record needs above 1. Either
        // read throws once it has read the version.
        if (iVersion == 0)
            EXPECT_THROW(CGUITransitionCmd().ReadFromStream(), CGUIStreamingException);
        else
            EXPECT_THROW(CGUISetObjectStateCmd().ReadFromStream(), CGUIStreamingException);
    }
    testing::internal::GetCapturedStdout();
}
