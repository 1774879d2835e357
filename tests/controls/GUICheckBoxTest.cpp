/*
 * Exercises the check box family through a recording graphics wrapper. It covers the base box's
 * icon and label layout, its drawing and notifications and its stream records, then the image
 * check box and radio button's images per state and their image requests. Each test builds
 * controls under the fixture's root, drives them with Redraw, Tap and Pointer, and compares
 * recorded calls, observer values or request counts. Stream tests either write a whole dialog with
 * ToggleDialog and load it back as text and as binary, or hand-build one record in a
 * MemoryStreamReader that the control then consumes with ReadFromStream.
 */
#include "Include/Core/Control/GUICheckBox.h"
#include "Include/Core/Control/GUIRadioButton.h"

#include "Include/Core/Control/GUIBaseSlider.h"
#include "core/GUICommandHandler.h"
#include "resources/DataPoolConnector.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/ToggleRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;

// Check boxes on the recording wrappers; the check mark's width (-18) is 3 and
// image 10 is registered beside 1 to 9.
class GUICheckBoxes : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        // The base fixture runs first, so the component manager and the image resources exist
        // before the global property and image 10 are added; this is why the check mark lines
        // below report width 3.
        ImageControlFixture::SetUp();
        CGUIComponentManager::GetInstance().GetProperties().SetGlobalProperty(-18, CGUIValue(3));
        Resources().RegisterImageResource("image10.png", 10, false);
    }

    // The recorded lines and areas as "What x1,y1,x2,y2", lines with " width W".
    Strings Drawn() const
    {
        Strings kResult;
        for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
        {
            // acWidth stays empty for every call that is not a line, so filled rectangles print
            // only their rectangle.
            char acWidth[32] = "";
            if (kCall.kWhat == "Line")
                std::snprintf(acWidth, sizeof(acWidth), " width %g", kCall.fLineWidth);
            kResult.push_back(kCall.kWhat + " " + RectText(kCall.kRect) + acWidth);
        }
        return kResult;
    }

    // %g drops trailing zeros, so 35.0 prints as 35 and 7.5 as 7.5, matching the case strings.
    static std::string Format(float fValue)
    {
        char acText[32];
        std::snprintf(acText, sizeof(acText), "%g", fValue);
        return acText;
    }

    // A base check box record of version 4: selected, layout 3, a 16 x 12 icon at
    // (2, 3), the label "Tea".
    static void AddBaseCheckBoxRecord(MemoryStreamReader& kReader)
    {
        kReader.Add("ClassVersion", 4).Add("ClassVersion", 2);
        AddControlObjectRecord(kReader, CGUIRect(5, 6, 105, 36));
        kReader.AddTag("GUICommand").Add("CommandClassID", 0).AddTag("/GUICommand");
        kReader.AddTag("Label").Add("TextTypeID", -2);
        AddTextRecord(kReader, 3, 0, "Tea");
        kReader.AddTag("/Label").AddTag("GUIBaseCheckBox").Add("Selected", true).Add("CheckBoxLayout", 3);
        // The icon's X, Y, Width and Height come back as the rectangle 2,3,18,15, which is what
        // the record tests expect.
        kReader.Add("ClassVersion", 1).Add("X", 2).Add("Y", 3).Add("Width", 16).Add("Height", 12);
        kReader.AddTag("/GUIBaseCheckBox");
    }
};
}  // namespace

TEST_F(GUICheckBoxes, IconAndLabelByLayout)
{
    // The automatic layouts make the icon a square of the box's shorter side. A 100 x 30 box gives
    // 0,0,30,30 on the left, with the label from 30 + 5 = 35 to the right edge, and 70,0,100,30 on
    // the right, with the label ending at 70 - 5 = 65. Boxes too narrow for the label give
    // inverted spans such as 35 to 30, and these are expected as they are.
    const struct
    {
        // The centred layouts keep the manual rectangle's 16 x 16 size and centre it vertically:
        // (30 - 16) / 2 = 7 gives 0,7,16,23, a height of 31 gives 7.5, and the label starts at 16
        // + 5 = 21. The whole, manual and unknown (9) layouts leave the label at its own 3 to 3 +
        // 50 = 53.
        float fWidth, fHeight;
        CGUIBaseCheckBox::CheckBoxLayout_t eLayout;
        CGUIRect kManual;
        const char* pcIcon;
        const char* pcLabel;
    } ckCases[] = {
        {100, 30, CGUIBaseCheckBox::LAYOUT_LEFT, CGUIRect(), "0,0,30,30", "35 to 100"},
        {100, 30, CGUIBaseCheckBox::LAYOUT_RIGHT, CGUIRect(), "70,0,100,30", "0 to 65"},
        {30, 100, CGUIBaseCheckBox::LAYOUT_LEFT, CGUIRect(), "0,0,30,30", "35 to 30"},
        {30, 30, CGUIBaseCheckBox::LAYOUT_RIGHT, CGUIRect(), "0,0,30,30", "0 to -5"},
        {31, 30, CGUIBaseCheckBox::LAYOUT_RIGHT, CGUIRect(), "1,0,31,30", "0 to -4"},
        {100, 30, CGUIBaseCheckBox::LAYOUT_LEFT_CENTERED, CGUIRect(4, 2, 20, 18), "0,7,16,23", "21 to 100"},
        {100, 30, CGUIBaseCheckBox::LAYOUT_RIGHT_CENTERED, CGUIRect(4, 2, 20, 18), "84,7,100,23", "0 to 79"},
        {100, 31, CGUIBaseCheckBox::LAYOUT_LEFT_CENTERED, CGUIRect(0, 0, 16, 16), "0,7.5,16,23.5", "21 to 100"},
        // The whole box, and the manual rectangle as it is; the label stays.
        {100, 30, CGUIBaseCheckBox::LAYOUT_WHOLE, CGUIRect(4, 2, 20, 18), "0,0,100,30", "3 to 53"},
        {100, 30, CGUIBaseCheckBox::LAYOUT_MANUAL, CGUIRect(4, 2, 20, 18), "4,2,20,18", "3 to 53"},
        {100, 30, static_cast<CGUIBaseCheckBox::CheckBoxLayout_t>(9), CGUIRect(4, 2, 20, 18), "4,2,20,18",
         "3 to 53"},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.eLayout) + " " + RectText(kCase.kManual));
        CGUIBaseCheckBox kBox(nullptr, CGUIRect(0, 0, kCase.fWidth, kCase.fHeight), false);
        kBox.SetLabel("Label");
        kBox.GetLabel()->SetRelXPos(3);
        kBox.GetLabel()->SetRelYPos(4);
        kBox.GetLabel()->SetTextWidth(50);
        kBox.GetLabel()->SetTextHeight(12);
        kBox.SetIconRect(kCase.kManual);
        kBox.SetCheckBoxLayout(kCase.eLayout);
        // CalculateIconRect also stores its result, which the next check confirms through
        // GetIconRect.
        const CGUIRect kIcon = kBox.CalculateIconRect();
        EXPECT_EQ(kCase.pcIcon, RectText(kIcon));
        EXPECT_EQ(kCase.pcIcon, RectText(kBox.GetIconRect()));
        // Only the label's left and right edges follow the layout.
        const CGUIRect kLabel = kBox.CalculateLabelRect(kIcon);
        EXPECT_EQ(kCase.pcLabel, Format(kLabel.GetX1()) + " to " +
                                     Format(kLabel.GetX2()));
        // Y1 and Y2 are always the label's relative Y, 4, and 4 + 12.
        EXPECT_EQ("4,16", Format(kLabel.GetY1()) + "," + Format(kLabel.GetY2()));
    }
}

// The icon rectangle is stored: a later centred layout starts from the last one.
TEST_F(GUICheckBoxes, DrawingPlacesTheLabelBesideTheLastIcon)
{
    CGUIBaseCheckBox* pkBox = new CGUIBaseCheckBox(m_pkRoot, CGUIRect(10, 20, 110, 50), false);
    // Before a label exists, the label rectangle comes back as the empty invalid one.
    EXPECT_EQ("0,0,0,0 invalid", RectText(pkBox->CalculateLabelRect(CGUIRect(0, 0, 30, 30))));
    pkBox->SetLabel("Milk");
    Redraw();
    // Redraw lays out the left icon 0,0,30,30, which puts the label at 35 with width 100 - 35 =
    // 65.
    EXPECT_EQ(35.0f, pkBox->GetLabel()->GetRelXPos());
    EXPECT_EQ(65.0f, pkBox->GetLabel()->GetTextWidth());
    pkBox->SetCheckBoxLayout(CGUIBaseCheckBox::LAYOUT_RIGHT_CENTERED);
    Redraw();
    // The centred layout starts from the stored 30 x 30 icon, which already fills the height. It
    // therefore moves to x 70, and the label runs from 0 to 70 - 5, again 65 wide.
    EXPECT_EQ("70,0,100,30", RectText(pkBox->GetIconRect()));
    EXPECT_EQ(0.0f, pkBox->GetLabel()->GetRelXPos());
    EXPECT_EQ(65.0f, pkBox->GetLabel()->GetTextWidth());
    // The text is drawn at the box origin (10, 20) because the label's relative position is now 0.
    EXPECT_EQ(Strings{"Text 10,20 Milk"}, Calls("Text"));
}

TEST_F(GUICheckBoxes, ChangesAreToldOnceToSubjectAndConnector)
{
    NSmartPtr::SharedPtr<CountingCommand> pkCommand(new CountingCommand);
    CGUIBaseCheckBox* pkBox = new CGUIBaseCheckBox(m_pkRoot, CGUIRect(10, 20, 110, 50), false);
    pkBox->SetCommand(pkCommand);
    Redraw();
    ValueRecorder kSubject, kConnector;
    pkBox->GetSelectionSubject().AddObserver(&kSubject);
    pkBox->GetDataPoolConnector()->AddObserver(&kConnector);

    // The click lands on the icon: DoClick returns false, yet it selects the box and tells the
    // selection subject and the data pool connector once each.
    EXPECT_FALSE(pkBox->DoClick(20, 30));
    EXPECT_TRUE(pkBox->IsSelected());
    EXPECT_EQ(Strings{"bool 1"}, kSubject.m_vTyped);
    EXPECT_EQ(Strings{"bool 1"}, kConnector.m_vTyped);
    // The command runs only when the command handler processes its queue, and here exactly once.
    CGUIComponentManager::GetInstance().GetCommandHandler().Process();
    EXPECT_EQ(1u, pkCommand->m_uiRuns);
    // The area is redrawn with the change.
    EXPECT_FALSE(m_pkGfx->Pending().empty());

    // Setting the state the box already has notifies no one.
    pkBox->SetSelected(true);
    EXPECT_EQ(1u, kSubject.m_vTyped.size());
    EXPECT_EQ(1u, kConnector.m_vTyped.size());

    // The integer 0 deselects the box; the subject hears bool 0, while the connector hears bool 0
    // followed by int 0.
    EXPECT_TRUE(pkBox->SetValue(CGUIValue(0)));
    EXPECT_FALSE(pkBox->IsSelected());
    EXPECT_EQ((Strings{"bool 1", "bool 0"}), kSubject.m_vTyped);
    EXPECT_EQ((Strings{"bool 1", "bool 0", "int 0"}), kConnector.m_vTyped);

    // A touch toggles back.
    Tap(20, 30);
    EXPECT_TRUE(pkBox->IsSelected());
    EXPECT_EQ((Strings{"bool 1", "bool 0", "bool 1"}), kSubject.m_vTyped);
}

TEST_F(GUICheckBoxes, TheBoxAndItsCheckMarkByState)
{
    CGUIBaseCheckBox* pkBox = new CGUIBaseCheckBox(m_pkRoot, CGUIRect(10, 20, 110, 50), false);
    // An unselected box draws the icon square at the box origin and a second square inset by 2 on
    // every side.
    const Strings ckBox = {"FilledRect 10,20,40,50", "FilledRect 12,22,38,48"};
    // Through (14, 35), (19.5, 46) and (36, 24): the shadow 2 pixels lower first.
    const Strings ckMark = {"Line 14,37,19.5,48 width 3", "Line 19.5,48,36,26 invalid width 3",
                            "Line 14,35,19.5,46 width 3", "Line 19.5,46,36,24 invalid width 3"};
    Redraw();
    EXPECT_EQ(ckBox, Drawn());
    EXPECT_EQ((std::vector<unsigned int>{0xFF000013u, 0xFF373737u}), m_pkGfx->m_kColors);

    pkBox->SetSelected(true);
    // Pressing inside the box changes only the first recorded colour, the outer square's.
    Pointer(EVENT_LEFT_BUTTON_DOWN, 20, 30);
    Redraw();
    Strings kSelected = ckBox;
    kSelected.insert(kSelected.end(), ckMark.begin(), ckMark.end());
    EXPECT_EQ(kSelected, Drawn());
    // There is one colour per drawing step: the outer fill, the inner fill, the shadow pair and
    // the mark pair.
    EXPECT_EQ((std::vector<unsigned int>{0xFF000012u, 0xFF373737u, 0xFF000013u, 0xFF000011u}), m_pkGfx->m_kColors);
    Pointer(EVENT_LEFT_BUTTON_UP, 300, 300);
    // Releasing away from the box and then focusing it shows the focused outer colour.
    CGUIComponentManager::GetInstance().GetEventHandler().SetFocussedObject(pkBox);
    Redraw();
    EXPECT_EQ(0xFF000011u, m_pkGfx->m_kColors[0]);
}

// The check mark leaves its width behind; the base slider's lines set their own.
TEST_F(GUICheckBoxes, TheSliderDrawsItsLinesOneWideAfterACheckMark)
{
    // The third argument true builds the box already selected, so the first redraw includes the
    // check mark.
    CGUIBaseCheckBox* pkBox = new CGUIBaseCheckBox(m_pkRoot, CGUIRect(10, 20, 110, 50), true);
    new CGUIBaseSlider(m_pkRoot, CGUIRect(10, 100, 130, 120), 0, 0, 100, 1, CGUIRange::BASE_AT_MINIMUM,
                       CGUICommonEnums::OR_HORIZONTAL);
    Redraw();
    Strings kLines;
    for (const std::string& kCall : Drawn())
        if (kCall.compare(0, 4, "Line") == 0)
            kLines.push_back(kCall.substr(kCall.rfind(' ') + 1));
    // The check mark's four lines at width 3 come first, then the slider's three lines at width 1.
    EXPECT_EQ((Strings{"3", "3", "3", "3", "1", "1", "1"}), kLines);
    EXPECT_TRUE(pkBox->IsSelected());
}

// Records read the selection without telling anyone.
TEST_F(GUICheckBoxes, BaseRecordsOfEveryVersion)
{
    // The same dialog is written both as text and as big-endian packed binary, and read back.
    for (bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary);
        std::unique_ptr<StreamFileWriter> pkWriter(
            bBinary ? new StreamFileWriter("Dialog", 1, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED)
                    : new StreamFileWriter("Dialog", 1));
        // The boxes of record versions 1 to 4 are looked up at object IDs 10, 20, 30 and 40.
        ToggleDialog(*pkWriter, CGUIBaseCheckBox::CONTROL_CLASS_ID);
        std::unique_ptr<CGUIObject> pkDialog(LoadDialog(pkWriter->Text(), bBinary));
        ASSERT_NE(nullptr, pkDialog);
        for (unsigned int uiVersion : {1u, 2u, 3u, 4u})
        {
            SCOPED_TRACE(uiVersion);
            CGUIBaseCheckBox* pkBox = dynamic_cast<CGUIBaseCheckBox*>(pkDialog->GetObjectByID(10 * uiVersion, false));
            ASSERT_NE(nullptr, pkBox);
            EXPECT_TRUE(pkBox->IsSelected());
            // Version 1 boxes keep LAYOUT_LEFT and an invalid icon rectangle; later versions give
            // the left-centred layout and the icon 2,3,18,15.
            EXPECT_EQ(uiVersion == 1 ? CGUIBaseCheckBox::LAYOUT_LEFT : CGUIBaseCheckBox::LAYOUT_LEFT_CENTERED,
                      pkBox->GetCheckBoxLayout());
            EXPECT_EQ(uiVersion == 1 ? "0,0,0,0 invalid" : "2,3,18,15", RectText(pkBox->GetIconRect()));
            EXPECT_EQ(100.0f, pkBox->GetWidth());
        }
    }
    MemoryStreamReader kReader;
    AddBaseCheckBoxRecord(kReader);
    // A default box with observers already attached reads the hand-built record.
    CGUIBaseCheckBox kBox;
    ValueRecorder kSubject;
    kBox.GetSelectionSubject().AddObserver(&kSubject);
    kBox.GetDataPoolConnector()->AddObserver(&kSubject);
    kBox.ReadFromStream();
    // Nothing is left unread, so the record's length matches what ReadFromStream consumes.
    EXPECT_EQ(0u, kReader.GetRemaining());
    EXPECT_TRUE(kBox.IsSelected());
    // The selection read from the record reaches neither the subject nor the connector.
    EXPECT_TRUE(kSubject.m_vTyped.empty());
    ASSERT_NE(nullptr, kBox.GetLabel());
    EXPECT_EQ(eC_String("Tea"), kBox.GetLabel()->GetText());
}

// Each of the ten images by the state, focused before grayed out; nine-patched
// into the icon rectangle.
TEST_F(GUICheckBoxes, TheImageOfSelectionAndState)
{
    // The icon rectangle of this 100 x 30 box is 10,20,40,50 on screen, and each image is
    // nine-patched into it with borders 1,2,3,4.
    CGUICheckBox* pkBox = new CGUICheckBox(m_pkRoot, 10, 20, 100, 30, false);
    // Selected: focused 1, highlighted 2, pressed 3, normal 4, grayed 5; then 6 to 10.
    pkBox->SetImages(1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    pkBox->SetNinePatch(CGUINinePatch(1, 2, 3, 4));
    pkBox->SetFocussable(true);
    CGUIEventHandler& kEvents = CGUIComponentManager::GetInstance().GetEventHandler();
    const auto Image = [&]() {
        Redraw();
        return m_pkGfx->m_kNinePatches.empty() ? std::string("none") : m_pkGfx->m_kNinePatches[0];
    };
    for (bool bSelected : {false, true})
    {
        SCOPED_TRACE(bSelected);
        pkBox->SetSelected(bSelected);
        // The not-selected images are the selected ones shifted by five, 6 to 10.
        const int iBase = bSelected ? 0 : 5;
        const auto Expect = [&](int iImage) {
            return std::to_string(iBase + iImage) + " 10,20,40,50 borders 1,2,3,4 alpha 255";
        };
        // The order matters: grayed out is switched off before focusing, then hovering and
        // pressing are tried while focused, and each gives its own image.
        EXPECT_EQ(Expect(4), Image());
        pkBox->SetGrayedOut(true);
        EXPECT_EQ(Expect(5), Image());
        pkBox->SetGrayedOut(false);
        kEvents.SetFocussedObject(pkBox);
        EXPECT_EQ(Expect(1), Image());
        Pointer(EVENT_POINTER_MOVE, 20, 30);
        EXPECT_EQ(Expect(2), Image());
        Pointer(EVENT_LEFT_BUTTON_DOWN, 20, 30);
        EXPECT_EQ(Expect(3), Image());
        // Releasing and moving away, then clearing focus, return the box to its normal state
        // before the next pass.
        Pointer(EVENT_LEFT_BUTTON_UP, 300, 300);
        Pointer(EVENT_POINTER_MOVE, 300, 300);
        kEvents.SetFocussedObject(nullptr);
    }
}

// The image check box and radio button read their images in every version and
// hold one request for each while they live.
TEST_F(GUICheckBoxes, ImageRecordsOfEveryVersionHoldOneRequestPerImage)
{
    // The test holds one request on each of images 1 to 9 itself; these are the requests expected
    // to remain at the end.
    for (ImageResource_t eImage = 1; eImage <= 9; ++eImage)
        MakeImage(eImage, 10, 10);
    for (int iClassID : {CGUICheckBox::CONTROL_CLASS_ID, CGUIRadioButton::CONTROL_CLASS_ID})
        for (bool bBinary : {false, true})
        {
            SCOPED_TRACE(std::to_string(iClassID) + (bBinary ? " binary" : " XML"));
            std::unique_ptr<StreamFileWriter> pkWriter(
                bBinary ? new StreamFileWriter("Dialog", 1, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_4BYTE)
                        : new StreamFileWriter("Dialog", 1));
            ToggleDialog(*pkWriter, iClassID);
            std::unique_ptr<CGUIObject> pkDialog(LoadDialog(pkWriter->Text(), bBinary));
            ASSERT_NE(nullptr, pkDialog);
            // The image record versions 0 to 3 sit at IDs 10, 20, 30 and 40.
            for (unsigned int uiVersion : {0u, 1u, 2u, 3u})
            {
                SCOPED_TRACE(uiVersion);
                CGUIObject* pkObject = pkDialog->GetObjectByID(10 * (uiVersion + 1), false);
                const CGUICheckBox* pkBox = dynamic_cast<const CGUICheckBox*>(pkObject);
                const CGUIRadioButton* pkRadio = dynamic_cast<const CGUIRadioButton*>(pkObject);
                ASSERT_TRUE(pkBox || pkRadio);
                const CGUIToggleImages& kImages = pkBox ? pkBox->GetImages() : pkRadio->GetImages();
                // Every version reads the same ten IDs in this order, and the last, the
                // not-selected focused image, is 1.
                EXPECT_EQ((std::vector<ImageResource_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1}),
                          (std::vector<ImageResource_t>{
                              kImages.kSelected.eNormal, kImages.kSelected.eHighlighted, kImages.kSelected.ePressed,
                              kImages.kSelected.eGrayedOut, kImages.kSelected.eFocused, kImages.kNotSelected.eNormal,
                              kImages.kNotSelected.eHighlighted, kImages.kNotSelected.ePressed,
                              kImages.kNotSelected.eGrayedOut, kImages.kNotSelected.eFocused}));
                // Only version 3 carries a nine-patch, here with right border 2.
                EXPECT_EQ(uiVersion == 3 ? 2u : 0u, kImages.kNinePatch.GetRight());
            }
        }
    // The dialogs gave back every request they took: the test's own are left.
    for (ImageResource_t eImage = 1; eImage <= 9; ++eImage)
        EXPECT_EQ(1u, TakeRequests(eImage)) << eImage;
}

// A record failing halfway leaves no image held: the IDs read are dropped.
TEST_F(GUICheckBoxes, FailingRecordsHoldNoImage)
{
    MakeImage(1, 10, 10);
    MakeImage(2, 10, 10);
    // Version 3 gets a full base record and ten image IDs of 2 but no nine-patch; version 1 gets
    // only five selected IDs; both throw.
    for (int iVersion : {1, 3})
    {
        SCOPED_TRACE(iVersion);
        CGUICheckBox kBox;
        // The box holds image 1 in every slot before the read.
        kBox.SetImages(1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", iVersion);
        if (iVersion == 3)
        {
            AddBaseCheckBoxRecord(kReader);
            kReader.AddTag("GUICheckBox");
            for (const char* pcTag : {"SelectedImageIDNormal", "SelectedImageIDHighlighted", "SelectedImageIDPressed",
                                      "SelectedImageIDGrayedOut", "SelectedImageIDFocussed",
                                      "NotSelectedImageIDNormal", "NotSelectedImageIDHighlighted",
                                      "NotSelectedImageIDPressed", "NotSelectedImageIDGrayedOut",
                                      "NotSelectedImageIDFocussed"})
                kReader.Add(pcTag, 2);
            // The nine-patch is missing.
        }
        else
        {
            for (const char* pcTag : {"SelectedImageIDFocussed", "SelectedImageIDHighlighted", "SelectedImageIDPressed",
                                      "SelectedImageIDNormal", "SelectedImageIDGrayedOut"})
                kReader.Add(pcTag, 2);
        }
        EXPECT_ANY_THROW(kBox.ReadFromStream());
        // After the throw, neither the images held before nor those read remain: both ends of the
        // set are 0.
        EXPECT_EQ(0, kBox.GetImages().kSelected.eNormal);
        EXPECT_EQ(0, kBox.GetImages().kNotSelected.eFocused);
    }
    // Only the test's own request on images 1 and 2 is left.
    EXPECT_EQ(1u, TakeRequests(1));
    EXPECT_EQ(1u, TakeRequests(2));
}

TEST_F(GUICheckBoxes, CodeBuiltBoxesTakeTheDefaultImagesInTheirOrder)
{
    // While global bool property -1 is set, the box built by code below takes negative default
    // IDs: selected focused -5 up to grayed -1, and not-selected focused -10 through grayed -6.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(-1, true);
    // The framework's images are not registered here; their requests only log.
    testing::internal::CaptureStdout();
    {
        // The box is built selected, and its nine-patch is empty.
        CGUICheckBox kBox(nullptr, 0, 0, 100, 30, true);
        const CGUIToggleImages& kImages = kBox.GetImages();
        EXPECT_EQ(-5, kImages.kSelected.eFocused);
        EXPECT_EQ(-4, kImages.kSelected.eHighlighted);
        EXPECT_EQ(-3, kImages.kSelected.ePressed);
        EXPECT_EQ(-2, kImages.kSelected.eNormal);
        EXPECT_EQ(-1, kImages.kSelected.eGrayedOut);
        EXPECT_EQ(-10, kImages.kNotSelected.eFocused);
        EXPECT_EQ(-6, kImages.kNotSelected.eGrayedOut);
        EXPECT_TRUE(kBox.IsSelected());
        EXPECT_EQ(0u, kImages.kNinePatch.GetTop());
    }
    // The captured log is discarded.
    testing::internal::GetCapturedStdout();
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(-1, false);
    // Once the property is cleared, a default-constructed box has no images.
    CGUICheckBox kPlain;
    EXPECT_EQ(0, kPlain.GetImages().kSelected.eFocused);
}
