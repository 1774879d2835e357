/*
 * Tests an image slider over a recording graphics wrapper. The fixture registers six image
 * resources, checks their loads and unloads, and builds horizontal 120 x 40 or vertical 40 x 120
 * sliders that use the first five images. The tests check which knob image each state draws and
 * how knob sizes and travel come from the normal knob image. They check that each stored image
 * holds one request through image changes, a broken record and destruction, and they read all four
 * record versions. They also check background and knob placement by orientation and stretch, the
 * default look, and sliders loaded from XML and binary dialog files.
 */
#include "Include/Core/Control/GUISlider.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/eC_MemoryFile.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "core/GUIMouseEvent.h"
#include "core/GUIValue.h"
#include "resources/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIStandardFactory.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "tests/support/DialogFiles.h"
#include "tests/support/BarRecords.h"
#include "tests/support/TestTree.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
enum : ImageResource_t
{
    BACKGROUND = 1,
    KNOB = 2,
    HIGHLIGHTED = 3,
    PRESSED = 4,
    GRAYED = 5,
    OTHER_KNOB = 6
};
}  // namespace

// Image slider over the recording wrapper, whose loads and unloads show every
// image's requests: an image loads at its first request and unloads at its last
// release (and again at any release beyond that).
class SliderTest : public TreeTest
{
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        // Registers IDs 1 to 6 under the names "i1" to "i6", then clears the load log so that each
        // test sees only its own requests.
        for (ImageResource_t eID = BACKGROUND; eID <= OTHER_KNOB; ++eID)
            Resources().RegisterImageResource("i" + eC_String(static_cast<int>(eID)), eID, false);
        m_pkGfx->m_kLoads.clear();
    }

    void TearDown() override
    {
        TreeTest::TearDown();
        // The resource manager and the properties are deleted after the base teardown, so image
        // registrations and property values are not carried into the next test.
        CGUIResourceManager::DeleteInstance();
        CGUIProperties::DeleteInstance();
    }

    static CGUIResourceManager& Resources() { return CGUIComponentManager::GetInstance().GetResourceManager(); }

    // Loaded images after checking that no image was loaded twice or released
    // while unloaded: "1 2" for images 1 and 2.
    std::string Loaded()
    {
        std::map<int, bool> kLoaded;
        // Replays the log in order. A trailing " locked" is stripped, a line starting "unload " is
        // a release, and the ID is the last word. A load must find its image unloaded and an
        // unload must find it loaded, or the expectation fails. For example, "i6 6 locked"
        // followed by "unload 2" marks 6 loaded and 2 unloaded.
        for (std::string kLoad : m_pkGfx->m_kLoads)
        {
            if (kLoad.size() > 7 && kLoad.compare(kLoad.size() - 7, 7, " locked") == 0)
                kLoad.resize(kLoad.size() - 7);
            const bool bUnload = kLoad.compare(0, 7, "unload ") == 0;
            const int iID = std::stoi(kLoad.substr(kLoad.rfind(' ') + 1));
            EXPECT_NE(bUnload, !kLoaded[iID]) << kLoad;
            kLoaded[iID] = !bUnload;
        }
        std::string kText;
        for (const auto& kEntry : kLoaded)
            if (kEntry.second)
                kText += (kText.empty() ? "" : " ") + std::to_string(kEntry.first);
        return kText;
    }

    CGUISlider* Make(CGUICommonEnums::Orientation_t eOrientation = CGUICommonEnums::OR_HORIZONTAL)
    {
        const bool bVertical = eOrientation == CGUICommonEnums::OR_VERTICAL;
        CGUISlider* pkSlider = new CGUISlider(m_pkRoot, CGUIRect(100, 50, bVertical ? 140 : 220, bVertical ? 170 : 90),
                                              50, 0, 100, 1, CGUIRange::BASE_AT_MINIMUM, eOrientation);
        pkSlider->SetImages(BACKGROUND, KNOB, HIGHLIGHTED, PRESSED, GRAYED);
        return pkSlider;
    }

    // The image ID of the last blit drawn.
    std::string LastBlit() const { return m_pkGfx->m_kBlits.empty() ? "none" : m_pkGfx->m_kBlits.back(); }
};

TEST_F(SliderTest, KnobImageFollowsTheState)
{
    std::unique_ptr<CGUISlider> pkSlider(Make());
    CGUIEventHandler& kHandler = CGUIComponentManager::GetInstance().GetEventHandler();
    // Invalidates and redraws, then reads the image ID from the first word of the last blit, which
    // is the knob drawn after the background.
    const auto KnobDrawn = [&]() {
        pkSlider->InvalidateArea();
        Redraw();
        const std::string kBlit = LastBlit();
        return std::stoi(kBlit.substr(0, kBlit.find(' ')));
    };
    EXPECT_EQ(KNOB, KnobDrawn());
    kHandler.SetFocussedObject(pkSlider.get());
    EXPECT_EQ(HIGHLIGHTED, KnobDrawn());
    kHandler.SetFocussedObject(nullptr);
    kHandler.SetHighlightedObject(pkSlider.get());
    EXPECT_EQ(HIGHLIGHTED, KnobDrawn());
    kHandler.SetHighlightedObject(nullptr);

    // The press at (105, 55) lies inside the slider. Graying the slider out keeps it pressed, and
    // the pressed image then wins over the grayed one. After the release, the grayed image shows.
    CGUIMouseEvent kDown(EVENT_LEFT_BUTTON_DOWN, 105, 55, true, false, 0, 0.0f);
    kHandler.HandleEvent(&kDown);
    ASSERT_TRUE(pkSlider->IsPressed());
    pkSlider->SetGrayedOut(true);
    ASSERT_TRUE(pkSlider->IsPressed());
    EXPECT_EQ(PRESSED, KnobDrawn());
    CGUIMouseEvent kUp(EVENT_LEFT_BUTTON_UP, 105, 55, false, false, 0, 0.0f);
    kHandler.HandleEvent(&kUp);
    EXPECT_EQ(GRAYED, KnobDrawn());
}

TEST_F(SliderTest, KnobSizesComeFromTheNormalKnobImage)
{
    std::unique_ptr<CGUISlider> pkHorizontal(Make());
    std::unique_ptr<CGUISlider> pkVertical(Make(CGUICommonEnums::OR_VERTICAL));
    m_pkGfx->SetImageSize(OTHER_KNOB, 6, 30);
    Resources().RequestImageResource(OTHER_KNOB);
    m_pkGfx->SetImageSize(OTHER_KNOB, 6, 30);
    for (CGUISlider* pkSlider : {pkHorizontal.get(), pkVertical.get()})
        pkSlider->SetImages(BACKGROUND, OTHER_KNOB, HIGHLIGHTED, PRESSED, GRAYED);
    EXPECT_EQ(10.0f, pkHorizontal->GetKnobSizeHorizontal());
    EXPECT_EQ(30.0f, pkHorizontal->GetKnobSizeVertical());
    // The maximum position is the slider's length less the knob's extent along it: 120 - 10 = 110
    // horizontally and 120 - 30 = 90 vertically.
    EXPECT_EQ(110.0f, pkHorizontal->GetMaxPos());
    EXPECT_EQ(6.0f, pkVertical->GetKnobSizeHorizontal());
    EXPECT_EQ(30.0f, pkVertical->GetKnobSizeVertical());
    EXPECT_EQ(90.0f, pkVertical->GetMaxPos());
    // Releases the test's own request on OTHER_KNOB so that its loads balance.
    Resources().FreeImageResource(OTHER_KNOB);
}

TEST_F(SliderTest, EveryStoredImageHoldsOneRequest)
{
    std::unique_ptr<CGUISlider> pkSlider(Make());
    EXPECT_EQ("1 2 3 4 5", Loaded());
    // Images in both sets stay loaded across the change.
    const size_t uiLoads = m_pkGfx->m_kLoads.size();
    pkSlider->SetImages(BACKGROUND, OTHER_KNOB, HIGHLIGHTED, PRESSED, 0);
    EXPECT_EQ("1 3 4 6", Loaded());
    // Image 6 is requested before 2 and 5 are released, so images 1, 3 and 4, which are in both
    // sets, are never unloaded. The 0 given as the grayed image requests nothing.
    EXPECT_EQ((std::vector<std::string>{"i6 6 locked", "unload 2", "unload 5"}),
              std::vector<std::string>(m_pkGfx->m_kLoads.begin() + uiLoads, m_pkGfx->m_kLoads.end()));

    // A record that breaks after its first image: what stays stored is held again.
    MemoryStreamReader kReader;
    // The record ends after the knob image, so reading throws. The background 2 and knob 5 already
    // read stay stored and requested, while 1 and 6 lose their requests; 3 and 4 are kept.
    kReader.Add("ClassVersion", 2).Add("ImageIDBackground", 2).Add("ImageIDKnobNormal", 5);
    EXPECT_THROW(pkSlider->ReadFromStream(), CGUIStreamingException);
    EXPECT_EQ(KNOB, pkSlider->GetBackgroundImage());
    EXPECT_EQ(5, pkSlider->GetKnobNormalImage());
    EXPECT_EQ("2 3 4 5", Loaded());

    pkSlider.reset();
    EXPECT_EQ("", Loaded());
}

TEST_F(SliderTest, ReadsEveryRecordVersion)
{
    // A base slider record: its own version, the orientation, travel 1..2 and track distance 5,
    // then a range record and an object record of 120 x 40.
    const auto AddBaseSlider = [](MemoryStreamReader& kReader) {
        kReader.Add("ClassVersion", 1).Add("SliderOrientation", 0).Add("MinPos", 1.0).Add("MaxPos", 2.0);
        kReader.Add("TrackDistance", 5.0).Add("ClassVersion", 1);
        AddRangeRecord(kReader, 100, 30);
        AddObjectRecordV1(kReader, 8, 120.0, 40.0);
    };
    for (int iVersion = 1; iVersion <= 4; ++iVersion)
    {
        SCOPED_TRACE(iVersion);
        std::unique_ptr<CGUISlider> pkSlider(
            static_cast<CGUISlider*>(CGUIStandardFactory().CreateControl(static_cast<ControlClassID_t>(-16))));
        ASSERT_TRUE(pkSlider);
        pkSlider->SetImages(0, 0, 0, 0, OTHER_KNOB);
        MemoryStreamReader kReader;
        // From version 3, the base record comes first and the slider fields sit inside a GUISlider
        // tag. Versions 1 and 2 put the slider fields first and the base record after them.
        kReader.Add("ClassVersion", iVersion);
        if (iVersion >= 3)
        {
            AddBaseSlider(kReader);
            kReader.AddTag("GUISlider");
        }
        kReader.Add("ImageIDBackground", 1).Add("ImageIDKnobNormal", 2).Add("ImageIDKnobHighlighted", 3);
        kReader.Add("ImageIDKnobPressed", 4);
        if (iVersion >= 3)
            kReader.Add("ImageIDKnobGrayedOut", 5);
        kReader.Add("BackgroundMargin", 4.0);
        if (iVersion == 4)
            kReader.Add("Stretch", true);
        if (iVersion >= 2)
        {
            kReader.AddTag("NinePatchBorders").Add("Top", 1u).Add("Bottom", 2u).Add("Left", 3u).Add("Right", 4u);
            kReader.AddTag("/NinePatchBorders");
        }
        if (iVersion >= 3)
            kReader.AddTag("/GUISlider");
        else
            AddBaseSlider(kReader);
        pkSlider->ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(iVersion >= 3 ? GRAYED : 0, pkSlider->GetKnobGrayedOutImage());
        EXPECT_EQ(iVersion >= 3 ? "1 2 3 4 5" : "1 2 3 4", Loaded());
        EXPECT_EQ(iVersion == 4, pkSlider->GetStretchImages());
        EXPECT_EQ(4.0f, pkSlider->GetBackgroundMargin());
        EXPECT_EQ(iVersion >= 2 ? 4u : 0u, pkSlider->GetNinePatch().GetRight());
        // The loaded 1 x 1 knob replaces the streamed travel.
        EXPECT_EQ(5.0f, pkSlider->GetMinPos());
        EXPECT_EQ(105.0f, pkSlider->GetMaxPos());
        EXPECT_EQ(30, pkSlider->GetReportedValue());
    }
}

TEST_F(SliderTest, DrawsBackgroundAndKnobByOrientationAndStretch)
{
    // Horizontal and unstretched, the background is 110 = 120 - 2 * 5 wide from x 105, centred at
    // y 66 = 50 + (40 - 8) / 2. The 20 x 30 knob sits at y 55 = 50 + (40 - 30) / 2 and at x 150 =
    // 100 + (120 - 20) / 2, the middle of its travel. Stretched images take the box's full depth,
    // and a stretched vertical background fills the whole 40 x 120 box.
    const struct
    {
        CGUICommonEnums::Orientation_t eOrientation;
        bool bStretch;
        const char* pcBackground;
        const char* pcKnob;
    } ckCases[] = {
        {CGUICommonEnums::OR_HORIZONTAL, false, "dst 105,66 110x8", "dst 150,55 20x30"},
        {CGUICommonEnums::OR_HORIZONTAL, true, "dst 105,50 110x40", "dst 150,50 20x40"},
        {CGUICommonEnums::OR_VERTICAL, false, "dst 116,55 8x110", "dst 105,100 30x20"},
        {CGUICommonEnums::OR_VERTICAL, true, "dst 100,50 40x120", "dst 100,100 40x20"},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.eOrientation) + (kCase.bStretch ? " stretched" : ""));
        std::unique_ptr<CGUISlider> pkSlider(Make(kCase.eOrientation));
        const bool bVertical = kCase.eOrientation == CGUICommonEnums::OR_VERTICAL;
        m_pkGfx->SetImageSize(BACKGROUND, 8, 8);
        m_pkGfx->SetImageSize(KNOB, bVertical ? 30 : 20, bVertical ? 20 : 30);
        pkSlider->SetImages(BACKGROUND, KNOB, HIGHLIGHTED, PRESSED, GRAYED);
        pkSlider->SetBackgroundMargin(5.0f);
        pkSlider->SetStretchImages(kCase.bStretch);
        Redraw();
        // One blit draws the background and the next draws the knob.
        ASSERT_EQ(2u, m_pkGfx->m_kBlits.size());
        EXPECT_NE(std::string::npos, m_pkGfx->m_kBlits[0].find(kCase.pcBackground)) << m_pkGfx->m_kBlits[0];
        EXPECT_NE(std::string::npos, m_pkGfx->m_kBlits[1].find(kCase.pcKnob)) << m_pkGfx->m_kBlits[1];
        pkSlider.reset();
        Redraw();
    }
}

TEST_F(SliderTest, CodeBuiltSlidersTakeTheDefaultLookWhenAskedTo)
{
    // The global bool property -1 is set before construction, so a default-constructed slider
    // starts with the negative image IDs below and no grayed image. Anything the constructor
    // prints to stdout is captured and dropped.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(-1, true);
    testing::internal::CaptureStdout();
    std::unique_ptr<CGUISlider> pkSlider(new CGUISlider);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(-24, pkSlider->GetBackgroundImage());
    EXPECT_EQ(-23, pkSlider->GetKnobNormalImage());
    EXPECT_EQ(-22, pkSlider->GetKnobHighlightedImage());
    EXPECT_EQ(-21, pkSlider->GetKnobPressedImage());
    EXPECT_EQ(0, pkSlider->GetKnobGrayedOutImage());
}

// Dialog files in both forms reach the sliders through the standard factory.
TEST_F(SliderTest, DialogFilesCreateBothSliders)
{
    CGUIFactoryManager& kFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    // Adds the standard factory so that the dialog loader can create both slider kinds.
    // DeleteFactoryManager at the end drops it again.
    kFactories.AddUserFactory(new CGUIStandardFactory, true);
    for (bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary ? "binary" : "XML");
        std::unique_ptr<StreamFileWriter> pkWriter(
            bBinary ? new StreamFileWriter("Dialog", 1, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED)
                    : new StreamFileWriter("Dialog", 1));
        SliderDialog(*pkWriter);
        std::string kBytes = pkWriter->Text();
        // A read-only in-memory file over the written bytes, which kBytes must outlive.
        eC_MemoryFile kFile(&kBytes[0], static_cast<unsigned int>(kBytes.size()), eC_File::FS_READACCESS);
        std::unique_ptr<CGUIStreamReader> pkReader(bBinary ? static_cast<CGUIStreamReader*>(new CGUIStreamReaderBinary)
                                                           : new CGUIStreamReaderXML);
        std::unique_ptr<CGUIObject> pkDialog(kFactories.LoadDialogFromFile(&kFile));
        ASSERT_TRUE(pkDialog);
        // Object 2 is expected to be a base slider and object 3 an image slider. If either has
        // another type, its cast gives null and the asserts stop the case.
        const CGUIBaseSlider* pkBase = dynamic_cast<const CGUIBaseSlider*>(pkDialog->GetObjectByID(2, false));
        const CGUISlider* pkImage = dynamic_cast<const CGUISlider*>(pkDialog->GetObjectByID(3, false));
        ASSERT_TRUE(pkBase);
        ASSERT_TRUE(pkImage);
        EXPECT_EQ(30, pkBase->GetRange().GetValue());
        EXPECT_EQ(CGUIBaseSlider::SCROLL_MODE_PAGE, pkBase->GetScrollMode());
        EXPECT_EQ(CGUICommonEnums::OR_VERTICAL, pkImage->GetOrientation());
        EXPECT_EQ(4, pkImage->GetRange().GetValue());
        EXPECT_TRUE(pkImage->GetStretchImages());
        // The dialog's image slider holds images 1 to 5, and deleting the dialog releases all of
        // them.
        EXPECT_EQ("1 2 3 4 5", Loaded());
        pkDialog.reset();
        EXPECT_EQ("", Loaded());
    }
    CGUIComponentManager::GetInstance().DeleteFactoryManager();
}
