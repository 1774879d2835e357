/*
 * Tests for the plain pill button, the image button and the standard factory, all run on the image
 * control fixture. Presses go through the component manager's event handler. Drawing is recorded
 * by the fixture's graphics wrapper and compared as strings. Records are fed through a memory
 * stream reader, and each reading test checks that nothing is left in it afterwards.
 */
#include "Include/Core/Control/GUIButton.h"

#include "core/GUICommandHandler.h"
#include "core/GUIMouseEvent.h"
#include "core/GUIValue.h"
#include "tests/support/ImageControlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;

// Adds a press helper, a string view of the recorded drawing calls and builders for base button
// records to the image control fixture.
class GUIButtons : public ImageControlFixture
{
protected:
    void Press(CGUIObject& kObject)
    {
        // One pixel inside the object's absolute top-left corner, so the hit lands on the object
        // even when it sits inside a parent.
        CGUIMouseEvent kEvent(EVENT_LEFT_BUTTON_DOWN, int(kObject.GetAbsXPos()) + 1, int(kObject.GetAbsYPos()) + 1,
                              true, false, 0, 0.0f);
        // Sent through the event handler, the way a real press arrives, rather than by calling the
        // button itself.
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(&kEvent);
    }

    // The recorded drawing calls as "What x1,y1,x2,y2 clip x1,y1,x2,y2".
    Strings Drawn() const
    {
        Strings kResult;
        for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
            kResult.push_back(kCall.kWhat + " " + RectText(kCall.kRect) + " clip " + RectText(kCall.kClip));
        return kResult;
    }

    // Button records. Version 2 and 1 of the base record, without command or with one.
    static void AddNoCommandNoText(MemoryStreamReader& kReader)
    {
        // The reading test expects no label after such a record, so command class 0 and text type
        // 0 mean no command and no text here.
        kReader.AddTag("GUICommand").Add("CommandClassID", 0).AddTag("/GUICommand");
        kReader.AddTag("Label").Add("TextTypeID", 0).AddTag("/Label");
    }
    // Version 2 puts the control object record first; older versions put it after the command and
    // the label. For example, version 1 reads ClassVersion, GUICommand, Label, then the control
    // object record.
    static void AddBaseRecord(MemoryStreamReader& kReader, int iVersion, const CGUIRect& kRect)
    {
        kReader.Add("ClassVersion", iVersion);
        if (iVersion >= 2)
            AddControlObjectRecord(kReader, kRect);
        AddNoCommandNoText(kReader);
        if (iVersion < 2)
            AddControlObjectRecord(kReader, kRect);
    }
};
}  // namespace

// A 100 x 40 pill at (10, 20): the radius is 20, so the flat part runs from 30 to 90. Each end is
// a 40 px ellipse clipped to its own half.
TEST_F(GUIButtons, ThePillByState)
{
    CGUIBaseButton* pkButton = new CGUIBaseButton(m_pkRoot, CGUIRect(10, 20, 110, 60), "", {});
    const Strings ckOuter = {
        "FilledRect 30,20,90,60 clip 10,20,110,60", "Ellipse 10,20,50,60 clip 10,20,30,60",
        "Ellipse 70,20,110,60 clip 90,20,109,60"};
    // The inner pill is inset by 2 px all round, so it spans 12 to 108 by 22 to 58.
    const Strings ckInner = {
        "FilledRect 30,22,90,58 clip 10,20,110,60", "Ellipse 12,22,48,58 clip 12,22,30,58",
        "Ellipse 72,22,108,58 clip 90,22,108,58"};
    Strings kPressed = ckOuter;
    kPressed.insert(kPressed.end(), ckInner.begin(), ckInner.end());

    Redraw();
    EXPECT_EQ(ckOuter, Drawn());
    EXPECT_EQ(std::vector<unsigned int>{0xFF000013u}, m_pkGfx->m_kColors);

    // Focus changes only the colour set, not the shapes drawn.
    CGUIComponentManager::GetInstance().GetEventHandler().SetFocussedObject(pkButton);
    Redraw();
    EXPECT_EQ(ckOuter, Drawn());
    EXPECT_EQ(std::vector<unsigned int>{0xFF000011u}, m_pkGfx->m_kColors);

    // Pressing draws the inner pill over the outer one, and each gets its own colour, outer first.
    Press(*pkButton);
    Redraw();
    EXPECT_EQ(kPressed, Drawn());
    EXPECT_EQ((std::vector<unsigned int>{0xFF000012u, 0xFF000011u}), m_pkGfx->m_kColors);
}

TEST_F(GUIButtons, ClickQueuesTheCommandOnceAndGoesOn)
{
    NSmartPtr::SharedPtr<CountingCommand> pkCommand(new CountingCommand);
    CGUIBaseButton kButton(nullptr, CGUIRect(0, 0, 50, 20), "", pkCommand);
    CGUIBaseButton kNoCommand(nullptr, CGUIRect(0, 0, 50, 20), "", {});
    // DoClick returns false whether or not there is a command. The button without a command queues
    // nothing.
    EXPECT_FALSE(kButton.DoClick(1, 1));
    EXPECT_FALSE(kNoCommand.DoClick(1, 1));
    CGUIComponentManager::GetInstance().GetCommandHandler().Process();
    EXPECT_EQ(1u, pkCommand->m_uiRuns);
    // The queued command runs once, and the second pass finds nothing left to run.
    CGUIComponentManager::GetInstance().GetCommandHandler().Process();
    EXPECT_EQ(1u, pkCommand->m_uiRuns);
}

TEST_F(GUIButtons, LabelsCentredFromConstructorsOnlyAndFollowTheSize)
{
    // Created with empty text, the button has no label until SetLabel makes one. That label is
    // left-aligned, not centred.
    CGUIBaseButton* pkButton = new CGUIBaseButton(m_pkRoot, CGUIRect(10, 20, 110, 60), "", {});
    EXPECT_EQ(nullptr, pkButton->GetLabel());
    pkButton->SetLabel("abc");
    ASSERT_NE(nullptr, pkButton->GetLabel());
    EXPECT_EQ(CGUIText::HOR_ALIGN_LEFT, pkButton->GetLabel()->GetAlignedHorizontal());
    EXPECT_EQ(pkButton, pkButton->GetLabel()->GetParent());
    // The same text again does not invalidate.
    m_pkGfx->ClearRecords();
    // Flushes what is pending, so the following checks see only what SetLabel causes.
    m_pkGfx->RedrawGUI();
    pkButton->SetLabel("abc");
    EXPECT_TRUE(m_pkGfx->Pending().empty());
    pkButton->SetLabel("abd");
    EXPECT_FALSE(m_pkGfx->Pending().empty());

    CGUIBaseButton kCentred(nullptr, CGUIRect(0, 0, 100, 40), "x", {});
    EXPECT_EQ(CGUIText::HOR_ALIGN_CENTER, kCentred.GetLabel()->GetAlignedHorizontal());
    EXPECT_EQ(CGUIText::VER_ALIGN_CENTER, kCentred.GetLabel()->GetAlignedVertical());
    // The label width follows the change in button width: 80 + (120 − 100) = 100.
    kCentred.GetLabel()->SetTextWidth(80);
    kCentred.SetWidth(120);
    EXPECT_EQ(100.0f, kCentred.GetLabel()->GetTextWidth());
    // An integer value becomes the label's text.
    EXPECT_TRUE(kCentred.SetValue(CGUIValue(42)));
    EXPECT_EQ(eC_String("42"), kCentred.GetLabel()->GetText());
}

TEST_F(GUIButtons, BaseRecordsInBothOrdersDeleteTheOldLabel)
{
    for (int iVersion : {0, 1, 2})
    {
        SCOPED_TRACE(iVersion);
        MemoryStreamReader kReader;
        AddBaseRecord(kReader, iVersion, CGUIRect(5, 6, 55, 26));
        // The button starts with a label. Both field orders must remove it and take the record's
        // position and size.
        CGUIBaseButton kButton(nullptr, CGUIRect(0, 0, 10, 10), "old", {});
        kButton.ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(nullptr, kButton.GetLabel());
        EXPECT_EQ(5.0f, kButton.GetRelXPos());
        EXPECT_EQ(50.0f, kButton.GetWidth());
    }
}

TEST_F(GUIButtons, StateImagesWithoutFallback)
{
    // SetImages takes normal, pressed, highlighted, grayed-out and focused, in that order.
    for (ImageResource_t eImage = 1; eImage <= 5; ++eImage)
        MakeImage(eImage, 10, 10);
    CGUIButton* pkButton = new CGUIButton(m_pkRoot, 10, 20, 100, 40, "", {});
    pkButton->SetBlitType(CGUIButton::BLIT_CENTERED);
    const auto DrawnImage = [&]() {
        Redraw();
        // Image IDs here are single digits, so the first character of the first blit names the
        // image.
        return m_pkGfx->m_kBlits.empty() ? std::string("none") : m_pkGfx->m_kBlits[0].substr(0, 1);
    };
    // The pressed slot is 0 and the highlighted slot is 3.
    pkButton->SetImages(1, 0, 3, 4, 5);
    EXPECT_EQ("1", DrawnImage());
    CGUIComponentManager::GetInstance().GetEventHandler().SetFocussedObject(pkButton);
    EXPECT_EQ("5", DrawnImage());
    // Grayed out is drawn instead of focused while both hold.
    pkButton->SetGrayedOut(true);
    EXPECT_EQ("4", DrawnImage());
    pkButton->SetGrayedOut(false);
    Press(*pkButton);
    // Pressed without a pressed image: no image at all.
    EXPECT_EQ("none", DrawnImage());
}

TEST_F(GUIButtons, DefaultLookAndLayoutFromTheNormalImage)
{
    // With global bool property -1 set, a default button takes the negative image IDs and 5 px
    // nine-patch borders checked below. Once it is cleared, a button starts with image 0 and blit
    // type 2.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(-1, true);
    {
        // The framework's images are not registered here; their requests only log.
        testing::internal::CaptureStdout();
        CGUIButton kButton;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(-25, kButton.GetNormalImage());
        EXPECT_EQ(-28, kButton.GetPressedImage());
        EXPECT_EQ(-27, kButton.GetHighlightedImage());
        EXPECT_EQ(-26, kButton.GetGrayedOutImage());
        EXPECT_EQ(-29, kButton.GetFocusedImage());
        EXPECT_EQ(5u, kButton.GetNinePatch().GetLeft());
        EXPECT_EQ(5u, kButton.GetNinePatch().GetBottom());
    }
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(-1, false);
    MakeImage(3, 30, 20);
    MakeImage(4, 30, 20);
    CGUIButton kButton;
    EXPECT_EQ(0, kButton.GetNormalImage());
    EXPECT_EQ(2u, kButton.GetBlitType());
    kButton.SetImages(3, 4, 0, 0, 0);
    // SetImages sets the manual layout to the normal image's size at the origin.
    EXPECT_EQ("0,0,30,20", RectText(kButton.GetManualLayout()));
    kButton.SetManualLayout(CGUIRect(1, 1, 2, 2));
    const size_t uiLoads = m_pkGfx->m_kLoads.size();
    // The same IDs: no request or release, but the layout is reset.
    kButton.SetImages(3, 4, 0, 0, 0);
    EXPECT_EQ(uiLoads, m_pkGfx->m_kLoads.size());
    EXPECT_EQ("0,0,30,20", RectText(kButton.GetManualLayout()));
    kButton.DeInit();
    EXPECT_EQ(1u, TakeRequests(3));
    EXPECT_EQ(1u, TakeRequests(4));
}

// A 100 x 50 button at (10, 20) with a 30 x 20 image and the manual layout (5, 5, 45, 25).
TEST_F(GUIButtons, BlitTypes)
{
    MakeImage(3, 30, 20);
    CGUIButton* pkButton = new CGUIButton(m_pkRoot, 10, 20, 100, 50, "", {});
    pkButton->SetImages(3, 0, 0, 0, 0);
    pkButton->SetNinePatch(CGUINinePatch(1, 2, 3, 4));
    pkButton->SetManualLayout(CGUIRect(5, 5, 45, 25));

    pkButton->SetBlitType(CGUIButton::BLIT_TILED);
    Redraw();
    Strings kExpected;
    // Tiles of the image's size cover the button and may run past it: four columns from x = 10
    // every 30, and three rows from y = 20 every 20.
    for (int iY : {20, 40, 60})
        for (int iX : {10, 40, 70, 100})
            kExpected.push_back("3 src 0,0 30x20 dst " + std::to_string(iX) + "," + std::to_string(iY) +
                                " 30x20 alpha 255 angle 0 centre 0.5,0.5");
    EXPECT_EQ(kExpected, m_pkGfx->m_kBlits);

    pkButton->SetBlitType(CGUIButton::BLIT_CENTERED);
    Redraw();
    // Centred: 10 + (100 − 30) / 2 = 45 and 20 + (50 − 20) / 2 = 35.
    EXPECT_EQ(Strings{"3 src 0,0 30x20 dst 45,35 30x20 alpha 255 angle 0 centre 0.5,0.5"}, m_pkGfx->m_kBlits);

    pkButton->SetBlitType(CGUIButton::BLIT_NINEPATCH_LAYOUT);
    Redraw();
    // The manual layout is moved by the button's origin, to 15,25,55,45. Plain nine-patch uses the
    // whole button.
    EXPECT_EQ(Strings{"3 15,25,55,45 borders 1,2,3,4 alpha 255"}, m_pkGfx->m_kNinePatches);
    pkButton->SetBlitType(CGUIButton::BLIT_NINEPATCH);
    Redraw();
    EXPECT_EQ(Strings{"3 10,20,110,70 borders 1,2,3,4 alpha 255"}, m_pkGfx->m_kNinePatches);
    // An unknown blit type draws nothing.
    pkButton->SetBlitType(7);
    Redraw();
    EXPECT_TRUE(m_pkGfx->m_kBlits.empty());
    EXPECT_TRUE(m_pkGfx->m_kNinePatches.empty());
}

TEST_F(GUIButtons, RecordsOfEveryVersion)
{
    // From version 3, the base record comes first and the image fields sit inside a GUIButton tag.
    // Older versions name the normal image ImageIDStandard and put the base record last.
    for (int iVersion : {1, 2, 3, 4})
    {
        SCOPED_TRACE(iVersion);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", iVersion);
        if (iVersion >= 3)
        {
            AddBaseRecord(kReader, 2, CGUIRect(5, 6, 55, 26));
            kReader.AddTag("GUIButton");
        }
        kReader.Add(iVersion >= 3 ? "ImageIDNormal" : "ImageIDStandard", 1);
        kReader.Add("ImageIDHighlighted", 2).Add("ImageIDPressed", 3).Add("ImageIDGrayedOut", 4);
        kReader.Add("ImageIDFocused", 5);
        // Nine-patch borders appear from version 2 on; the blit type and manual layout appear only
        // in version 4.
        if (iVersion >= 2)
        {
            kReader.AddTag("NinePatchBorders").Add("Top", 6).Add("Bottom", 7).Add("Left", 8).Add("Right", 9);
            kReader.AddTag("/NinePatchBorders");
        }
        if (iVersion == 4)
        {
            kReader.Add("ButtonBlitType", 3).AddTag("ManualLayout");
            kReader.Add("X", 1).Add("Y", 2).Add("Width", 10).Add("Height", 20).AddTag("/ManualLayout");
        }
        if (iVersion >= 3)
            kReader.AddTag("/GUIButton");
        else
            AddBaseRecord(kReader, 1, CGUIRect(5, 6, 55, 26));
        CGUIButton kButton;
        kButton.ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(1, kButton.GetNormalImage());
        EXPECT_EQ(2, kButton.GetHighlightedImage());
        EXPECT_EQ(3, kButton.GetPressedImage());
        EXPECT_EQ(4, kButton.GetGrayedOutImage());
        EXPECT_EQ(5, kButton.GetFocusedImage());
        EXPECT_EQ(iVersion >= 2 ? 9u : 0u, kButton.GetNinePatch().GetRight());
        EXPECT_EQ(iVersion == 4 ? 3u : 2u, kButton.GetBlitType());
        // A layout at (1, 2) of 10 x 20 gives 1,2,11,22. Without one, the layout stays invalid and
        // the blit type keeps its default of 2.
        EXPECT_EQ(iVersion == 4 ? "1,2,11,22" : "0,0,0,0 invalid", RectText(kButton.GetManualLayout()));
        EXPECT_EQ(50.0f, kButton.GetWidth());
    }
    for (ImageResource_t eImage = 1; eImage <= 5; ++eImage)
    {
        // Each button requested each image once and released it once.
        EXPECT_EQ(4u, Loads(eImage)) << eImage;
        EXPECT_EQ(4u, Unloads(eImage)) << eImage;
    }
}

TEST_F(GUIButtons, FailingRecordsKeepTheRequestsBalanced)
{
    MakeImage(1, 10, 10);
    MakeImage(2, 10, 10);
    {
        CGUIButton kButton;
        kButton.SetImages(1, 0, 0, 0, 0);
        // Fails after its image IDs, in the nine-patch.
        MemoryStreamReader kReader;
        // The record sets every image to 2 and then stops where the nine-patch borders should
        // start.
        kReader.Add("ClassVersion", 3);
        AddBaseRecord(kReader, 2, CGUIRect(5, 6, 55, 26));
        kReader.AddTag("GUIButton").Add("ImageIDNormal", 2).Add("ImageIDHighlighted", 2);
        kReader.Add("ImageIDPressed", 2).Add("ImageIDGrayedOut", 2).Add("ImageIDFocused", 2);
        testing::internal::CaptureStdout();
        EXPECT_ANY_THROW(kButton.ReadFromStream());
        testing::internal::GetCapturedStdout();
        // After the failure the button holds no normal image: neither image 1 nor the new image 2
        // is kept.
        EXPECT_EQ(0, kButton.GetNormalImage());
    }
    EXPECT_EQ(1u, TakeRequests(1));
    EXPECT_EQ(1u, TakeRequests(2));
}

TEST_F(GUIButtons, StandardFactoryMakesTheButtonsAndImageControls)
{
    const struct
    {
        int iClassID;
        const char* pcTag;
    } ckRows[] = {
        {-2, "GUIIconButton"},  {-11, "GUIGeometryObject"}, {-18, "GUIImage"},      {-19, "GUIBaseButton"},
        {-20, "GUIButton"},     {-41, "GUIAnimatedImage"},  {-46, "GUIImageStack"},
        {-10, "GUIBaseCheckBox"}, {-14, "GUIRadioButton"}, {-15, "GUIBaseRadioButton"},
        {-24, "GUIRadioButtonGroup"}, {-25, "GUICheckBox"}, {-27, "GUIBlendButton"}, {-50, "GUIPrimitiveButton"},
    };
    // Each class ID must produce an object whose XML tag matches its row. Each object is deleted
    // at once.
    CGUIStandardFactory kFactory;
    for (const auto& kRow : ckRows)
    {
        SCOPED_TRACE(kRow.iClassID);
        CGUIObject* pkObject = kFactory.CreateControl(static_cast<ControlClassID_t>(kRow.iClassID));
        ASSERT_NE(nullptr, pkObject);
        EXPECT_EQ(eC_String(kRow.pcTag), pkObject->GetXMLTag());
        delete pkObject;
    }
}
