/*
 * Checks CGUIBaseTextField and its CGUITextField and CGUIScrollingTextField subclasses: how the
 * label text is owned and sized, what SetValue shows, drawing order, reading stream records of
 * each version, factory creation, and balanced resource requests when a read fails. The helpers at
 * the top put whole records into a MemoryStreamReader, field by field, in the order each version
 * is read. The GUITextFields fixture registers the standard factory after the text fixture's own
 * setup, and deletes the factory manager before the fixture tears down, so every test can create
 * controls and texts by class ID.
 */
#include "Include/Core/Control/GUIBaseTextField.h"

#include "core/GUIValue.h"
#include "Include/Core/Control/GUIScrollingTextField.h"
#include "Include/Core/Control/GUITextField.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIStandardFactory.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/TextFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Lines_t;

// Writes a nested record holding only its ID field, set to 0, wrapped in the opening tag and the
// matching slash-prefixed closing tag.
void AddNone(MemoryStreamReader& kReader, const char* pcTag, const char* pcIDTag)
{
    kReader.AddTag(pcTag).Add(pcIDTag, 0).AddTag((std::string("/") + pcTag).c_str());
}

// An object record of version 1 at (10, 20), 120 x 30.
void AddObjectRecord(MemoryStreamReader& kReader)
{
    kReader.Add("ClassVersion", 1);
    kReader.Add("XPos", 10.0).Add("YPos", 20.0).Add("Width", 120.0).Add("Height", 30.0).Add("ObjectID", 7);
    kReader.Add("Focussable", false).Add("Invisible", false).Add("GrayedOut", false).Add("Disabled", false);
    kReader.Add("OverriddenNeighbors", false);
    AddNone(kReader, "GUIBehaviour", "BehaviourClassID");
    AddNone(kReader, "GUILayouter", "LayouterClassID");
}

// A text record with its type ID: a literal "x" in font 4 and the rotation, or
// stopped before kStopBefore.
void AddText(MemoryStreamReader& kReader, int iRotation = 0, const std::string& kStopBefore = "")
{
    // Type ID -2 is the one the factory test passes to CreateText to get a plain CGUIText.
    kReader.AddTag("StandardText").Add("TextTypeID", -2);
    // With a non-empty kStopBefore the record is cut off before that field, so reading it must
    // throw; the closing tag is left out as well.
    AddTextRecord(kReader, 4, iRotation, "x", kStopBefore);
    if (kStopBefore.empty())
        kReader.AddTag("/StandardText");
}

// The base record of the version, in the version's order.
void AddBaseRecord(MemoryStreamReader& kReader, int iVersion, int iRotation = 0)
{
    kReader.Add("ClassVersion", iVersion);
    // Version 2 writes the text, then the colour, then the object record; later versions put the
    // object first.
    if (iVersion == 2)
    {
        AddText(kReader, iRotation);
        kReader.Add("BackgroundColor", "0x80FF0000");
        AddObjectRecord(kReader);
        return;
    }
    AddObjectRecord(kReader);
    AddText(kReader, iRotation);
    // From version 4 on, the colour is wrapped in GUIBaseTextField tags; version 5 writes the same
    // record as version 4.
    if (iVersion >= 4)
        kReader.AddTag("GUIBaseTextField");
    kReader.Add("BackgroundColor", "0x80FF0000");
    if (iVersion >= 4)
        kReader.AddTag("/GUIBaseTextField");
}

class GUITextFields : public TextFixture
{
protected:
    void SetUp() override
    {
        TextFixture::SetUp();
        // Registered on every SetUp because TearDown deletes the whole factory manager.
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory, true);
    }
    void TearDown() override
    {
        CGUIComponentManager::GetInstance().DeleteFactoryManager();
        TextFixture::TearDown();
    }
};
}  // namespace

TEST_F(GUITextFields, LabelsAndTextsAreOwnedAndSpanTheField)
{
    // Parented to the root, which then owns it, so the test never deletes it.
    CGUIBaseTextField* pkField = new CGUIBaseTextField(m_pkRoot, 10, 20, 120, 30, "abc", true, 0xFF000000u);
    EXPECT_FALSE(pkField->GetFocussable());
    EXPECT_FALSE(pkField->GetLabel()->IsSingleLine());
    // Setting a null text removes the label, so GetLabel returns null.
    pkField->SetText(nullptr);
    EXPECT_EQ(nullptr, pkField->GetLabel());

    // SetLabel creates a new single-line label at the field's origin, spanning the whole 120 x 30
    // field.
    pkField->SetLabel("def");
    const CGUIText* pkLabel = pkField->GetLabel();
    ASSERT_NE(nullptr, pkLabel);
    EXPECT_EQ(pkField, pkLabel->GetParent());
    EXPECT_TRUE(pkLabel->IsSingleLine());
    EXPECT_EQ(0.0f, pkLabel->GetRelXPos());
    EXPECT_EQ(0.0f, pkLabel->GetRelYPos());
    EXPECT_EQ(120.0f, pkLabel->GetTextWidth());
    EXPECT_EQ(30.0f, pkLabel->GetTextHeight());
    EXPECT_EQ(eC_String("def"), pkLabel->GetText());

    CGUIText* pkOther = new CGUIText(nullptr, eC_String("ghi"), 0, 0, true);
    // A text created without a parent is adopted by the field it is given to.
    pkField->SetText(pkOther);
    EXPECT_EQ(pkField, pkOther->GetParent());
}

// Each edge of the text box moves by the same amount as the field's edge. For example, text 80 x
// 10 in a 120 x 30 field: shrinking the field to 110 x 25 (-10, -5) gives 70 x 5, and growing it
// to 140 x 40 (+20, +10) gives 100 x 20.
TEST_F(GUITextFields, ResizingMovesTheTextBoxEdgeByTheSameAmount)
{
    const struct
    {
        float fTextWidth;
        float fTextHeight;
        float fFieldWidth;
        float fFieldHeight;
        float fExpectedWidth;
        float fExpectedHeight;
    } ckCases[] = {
        {120, 30, 110, 25, 110, 25},
        {80, 10, 110, 25, 70, 5},
        {80, 10, 140, 40, 100, 20},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.fTextWidth);
        // No parent, so the field can live on the stack for one case.
        CGUIBaseTextField kField(nullptr, 10, 20, 120, 30, "abc", false, 0);
        kField.GetLabel()->SetTextWidth(kCase.fTextWidth);
        kField.GetLabel()->SetTextHeight(kCase.fTextHeight);
        kField.SetWidth(kCase.fFieldWidth);
        kField.SetHeight(kCase.fFieldHeight);
        EXPECT_EQ(kCase.fExpectedWidth, kField.GetLabel()->GetTextWidth());
        EXPECT_EQ(kCase.fExpectedHeight, kField.GetLabel()->GetTextHeight());
    }
}

TEST_F(GUITextFields, SetValueShowsTheValuesText)
{
    CGUIBaseTextField* pkField = new CGUIBaseTextField(m_pkRoot, 10, 20, 120, 30, "abc", false, 0);
    // Redrawing first clears older invalidations, so the only pending area is the field's own
    // rectangle, from (10, 20) to (10 + 120, 20 + 30).
    Redraw();
    EXPECT_TRUE(pkField->SetValue(CGUIValue(42)));
    EXPECT_EQ(eC_String("42"), pkField->GetLabel()->GetText());
    EXPECT_EQ(Lines_t{"10,20,130,50"}, m_pkGfx->Pending());
    Redraw();
    EXPECT_EQ(Lines_t{"Text 10,20 42"}, Calls("Text"));

    pkField->SetText(nullptr);
    // SetValue still reports success when the field has no label to show it in.
    EXPECT_TRUE(pkField->SetValue(CGUIValue(7)));
}

TEST_F(GUITextFields, FieldsDrawTheirBackgroundThenTheirText)
{
    CGUIBaseTextField* pkBase = new CGUIBaseTextField(m_pkRoot, 10, 20, 120, 30, "abc", false, 0x80FF0000u);
    // Alpha 51 scales the colour's alpha of 0x80 to 0x80 * 51 / 255, which truncates to 0x19, the
    // value checked below.
    pkBase->SetAlpha(51);
    Redraw();
    const std::vector<std::string> kBaseCalls = m_pkGfx->Names();
    const std::vector<unsigned int> kBaseColors = m_pkGfx->m_kColors;
    EXPECT_EQ(Lines_t{"FilledRect"}, kBaseCalls);
    ASSERT_EQ(2u, kBaseColors.size());
    EXPECT_EQ(0x19FF0000u, kBaseColors[0]);
    EXPECT_EQ(Lines_t{"Text 10,20 abc"}, Calls("Text"));

    // Without an image a text field draws as the base does.
    m_pkRoot->RemoveObject(pkBase);
    delete pkBase;
    CGUITextField* pkField = new CGUITextField(m_pkRoot, 10, 20, 120, 30, "abc", false, 0);
    pkField->SetBackgroundColor(0x80FF0000u);
    pkField->SetAlpha(51);
    Redraw();
    // The text field must issue the same graphics calls with the same colours as the base field
    // did.
    EXPECT_EQ(kBaseCalls, m_pkGfx->Names());
    EXPECT_EQ(kBaseColors, m_pkGfx->m_kColors);
    EXPECT_EQ(Lines_t{"Text 10,20 abc"}, Calls("Text"));
}

TEST_F(GUITextFields, BaseRecordsOfEveryVersionReadInTheirOrder)
{
    // A remaining count of 0 shows that every value written for the version was consumed.
    for (int iVersion = 2; iVersion <= 5; ++iVersion)
    {
        SCOPED_TRACE(iVersion);
        MemoryStreamReader kReader;
        AddBaseRecord(kReader, iVersion);
        CGUIBaseTextField kField;
        kField.ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        ASSERT_NE(nullptr, kField.GetLabel());
        EXPECT_EQ(&kField, kField.GetLabel()->GetParent());
        EXPECT_EQ(eC_String("x"), kField.GetLabel()->GetText());
        EXPECT_EQ(0x80FF0000u, kField.GetBackgroundColor());
        EXPECT_EQ(120.0f, kField.GetWidth());
        EXPECT_EQ(7u, kField.GetID());
    }
    // The version-2 record holds the text first and the object last.
    MemoryStreamReader kReader;
    AddBaseRecord(kReader, 2);
    CGUIBaseTextField kField;
    kField.ReadFromStream();
    const std::vector<std::string>& kTags = kReader.GetReadTags();
    ASSERT_LE(3u, kTags.size());
    EXPECT_EQ("StandardText", kTags[1]);
    const auto itColor = std::find(kTags.begin(), kTags.end(), "BackgroundColor");
    const auto itObject = std::find(kTags.begin(), kTags.end(), "XPos");
    EXPECT_TRUE(itColor < itObject);
    EXPECT_EQ("/GUILayouter", kTags.back());
}

TEST_F(GUITextFields, ScrollingTextFieldShowsItsTextUnrotated)
{
    // -47 is the scrolling text field's class ID, as the factory test's table shows.
    std::unique_ptr<CGUIObject> pkObject(CGUIStandardFactory().CreateControl(static_cast<ControlClassID_t>(-47)));
    CGUIScrollingTextField* pkField = dynamic_cast<CGUIScrollingTextField*>(pkObject.get());
    ASSERT_NE(nullptr, pkField);
    MemoryStreamReader kReader;
    // Two class versions come before the base record, then version 5 with rotation 2; the label
    // must still end up at ROTATION_0.
    kReader.Add("ClassVersion", 4).Add("ClassVersion", 2);
    AddBaseRecord(kReader, 5, 2);
    kReader.AddTag("GUITextField").Add("BackgroundImage", 0);
    kReader.AddTag("NinePatchBorders").Add("Top", 1u).Add("Bottom", 2u).Add("Left", 3u).Add("Right", 4u);
    kReader.AddTag("/NinePatchBorders").AddTag("/GUITextField");
    pkField->ReadFromStream();
    EXPECT_EQ(0u, kReader.GetRemaining());
    ASSERT_NE(nullptr, pkField->GetLabel());
    EXPECT_EQ(CGUICommonEnums::ROTATION_0, pkField->GetLabel()->GetRotation());
    EXPECT_EQ(4u, pkField->GetNinePatch().GetRight());
}

// Font 4 and image 5 are requested once up front, so a read that releases more than it took would
// unload them early. Each read stops before one field and must throw, leave no label, and return
// its own requests, so no unload happens until the test frees its own request.
TEST_F(GUITextFields, FailingRecordsLeaveTheRequestsBalanced)
{
    CGUIResourceManager& kResources = CGUIComponentManager::GetInstance().GetResourceManager();
    kResources.RegisterImageResource("five.png", 5, false);
    kResources.RequestFontResource(4);
    kResources.RequestImageResource(5);
    m_pkGfx->m_kLoads.clear();
    for (const char* pcStopBefore : {"ClassVersion", "TextFontID", "TextWidth", "Rotation", "TextID", "Text"})
    {
        SCOPED_TRACE(pcStopBefore);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", 5);
        AddObjectRecord(kReader);
        AddText(kReader, 0, pcStopBefore);
        CGUIBaseTextField kField;
        // Captures anything the failing read prints, so it stays out of the test log.
        testing::internal::CaptureStdout();
        EXPECT_ANY_THROW(kField.ReadFromStream());
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(nullptr, kField.GetLabel());
    }
    {
        // The image field's record fails in its nine-patch, after the image.
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", 2);
        AddBaseRecord(kReader, 5);
        // The image ID is read; the stream then ends before the nine-patch record.
        kReader.AddTag("GUITextField").Add("BackgroundImage", 5);
        CGUITextField kField;
        EXPECT_ANY_THROW(kField.ReadFromStream());
    }
    // Counts load-log entries that start with "unload 5", a prefix match on the first 8
    // characters.
    const auto Unloads = [this]() {
        return std::count_if(m_pkGfx->m_kLoads.begin(), m_pkGfx->m_kLoads.end(),
                             [](const std::string& kLoad) { return kLoad.compare(0, 8, "unload 5") == 0; });
    };
    EXPECT_EQ(0u, CountOf("UnloadFont 4"));
    EXPECT_EQ(0, Unloads());
    kResources.FreeFontResource(4);
    kResources.FreeImageResource(5);
    EXPECT_EQ(1u, CountOf("UnloadFont 4"));
    EXPECT_EQ(1, Unloads());
}

TEST_F(GUITextFields, StandardFactoryMakesTheTextAndTheFields)
{
    CGUIStandardFactory kFactory;
    // A new text from the factory has no parent, text ID 0, is single-line and has zero width.
    std::unique_ptr<CGUIText> pkText(kFactory.CreateText(static_cast<TextTypeID_t>(-2)));
    ASSERT_NE(nullptr, pkText);
    EXPECT_EQ(nullptr, pkText->GetParent());
    EXPECT_EQ(0, pkText->GetTextID());
    EXPECT_TRUE(pkText->IsSingleLine());
    EXPECT_EQ(0.0f, pkText->GetTextWidth());

    const struct
    {
        int iID;
        const char* pcTag;
    } ckControls[] = {{-13, "GUIBaseTextField"}, {-43, "GUITextField"}, {-47, "GUIScrollingTextField"}};
    for (const auto& kCase : ckControls)
    {
        SCOPED_TRACE(kCase.iID);
        std::unique_ptr<CGUIObject> pkObject(kFactory.CreateControl(static_cast<ControlClassID_t>(kCase.iID)));
        const CGUIBaseTextField* pkField = dynamic_cast<const CGUIBaseTextField*>(pkObject.get());
        ASSERT_NE(nullptr, pkField);
        EXPECT_EQ(eC_String(kCase.pcTag), pkField->GetXMLTag());
        // A freshly created field has no label until a record is read.
        EXPECT_EQ(nullptr, pkField->GetLabel());
    }
}
