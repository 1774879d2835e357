#include "Include/Core/Control/GUIText.h"

#include "Include/Core/Control/GUIEditableText.h"
#include "Include/Core/Control/GUIScrollingText.h"
#include "controls/ArabicUTFConverter.h"
#include "core/GUIEvent.h"
#include "core/GUIEventHandler.h"
#include "core/GUIMouseEvent.h"
#include "comps/eC/code/eC_Memory.h"
#include "resources/GUIFactoryManager.h"
#include "tests/support/BidiSwitch.h"
#include "tests/support/DisplayForms.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/LogLines.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/RandomDraw.h"
#include "tests/support/StringText.h"
#include "tests/support/TextFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Lines_t;

// Where a text's hyphenation marks stand.
std::vector<unsigned int> MarksOf(const CGUIText& kText)
{
    std::vector<unsigned int> kMarks;
    for (const ListNode<unsigned int>* pkNode = kText.GetHyphenationMarks().GetFirstNode(); pkNode;
         pkNode = pkNode->pNext)
        kMarks.push_back(pkNode->value);
    return kMarks;
}

}  // namespace

typedef TextFixture GUIText;

TEST_F(GUIText, UnknownOrDummyTextIDsPrintAndLayOutNothing)
{
    CGUIText* pkText = nullptr;
    const std::string kLog = LogOf([&]() { pkText = Hold(new CGUIText(m_pkHolder, 5, 0, 0, true)); });
    EXPECT_EQ("ERROR: CGUIText::CGUIText: The text ID 5 is out of range. Using DUMMY_TEXT instead.\n", kLog);
    EXPECT_EQ(0, pkText->GetTextID());
    Redraw();
    EXPECT_TRUE(m_pkFnt->m_kCalls.empty());

    // A literal that asks for ID -1 becomes the dummy text too.
    pkText = Hold(new CGUIText(m_pkHolder, eC_String("abc"), 0, 0, true));
    Redraw();
    EXPECT_EQ(Lines_t{"Text 100,50 abc"}, Calls("Text"));
    pkText->SetTextID(-1);
    EXPECT_EQ(0, pkText->GetTextID());
    Redraw();
    EXPECT_TRUE(m_pkFnt->m_kCalls.empty());
}

TEST_F(GUIText, LanguageChangeLaysOutAgainAndInvalidatesTheParent)
{
    CGUIText* pkText = Hold(new CGUIText(m_pkHolder, 1, 0, 0, true));
    Redraw();
    EXPECT_EQ(Lines_t{"Text 100,50 Hello"}, Calls("Text"));
    CGUILocalisationHandler& kLanguage = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    kLanguage.GetTable().SetText(1, "Hallo");
    kLanguage.NotifyObservers();
    EXPECT_TRUE(pkText->IsLayoutDirty());
    EXPECT_EQ(Lines_t{"100,50,300,90"}, m_pkGfx->Pending());
    Redraw();
    EXPECT_EQ(Lines_t{"Text 100,50 Hallo"}, Calls("Text"));

    // A literal no longer follows the language.
    pkText->SetTextString("");
    pkText->AdaptText();
    kLanguage.NotifyObservers();
    EXPECT_FALSE(pkText->IsLayoutDirty());
}

// A language text given its ID again after the table's text changed shows the
// new text as one made with the ID now does: its lines and its size are laid out
// anew, left-to-right and right-to-left, on one line and on several, with the
// bidirectional switch on and off.
TEST_F(GUIText, ALanguageTextGivenItsIDAgainShowsTheTablesNewText)
{
    CGUILocalisationTable& kTable = CGUIComponentManager::GetInstance().GetLocalisationHandler().GetTable();
    const std::u16string kMarhaba = u"\u0645\u0631\u062D\u0628\u0627 ";
    const std::u16string kQahwa = u"\u0642\u0647\u0648\u0629 ";
    const std::u16string kLatin = u"Hello there";
    const std::u16string kLonger = u"Hallo there, how are you my friend";
    const struct
    {
        const char* pcName;
        bool bBidi;
        std::u16string kBefore, kAfter;
    } ckRows[] = {
        {"Latin, then longer", false, kLatin, kLonger},
        {"Latin, then longer, the switch on", true, kLatin, kLonger},
        {"Arabic, then longer", false, kMarhaba, kMarhaba + kQahwa + kMarhaba + kQahwa + kMarhaba},
        {"Arabic, then longer, the switch on", true, kMarhaba, kMarhaba + kQahwa + kMarhaba + kQahwa + kMarhaba},
        {"Arabic, then other Arabic as long, the switch on", true, kMarhaba + kQahwa, kQahwa + kMarhaba},
        {"Latin, then Arabic, the switch on", true, kLatin, kMarhaba + kQahwa + kMarhaba + kQahwa},
        {"Arabic, then Latin, the switch on", true, kMarhaba + kQahwa, kLonger},
        // A text with a hyphenation mark is laid out from a copy without it.
        {"Latin with a hyphenation mark, then longer without", false, u"Hel\\-lo there", kLonger},
        {"Latin with a hyphenation mark, then longer with another", false, u"Hel\\-lo there",
         u"Hallo there, how are you my fri\\-end"},
    };
    for (const auto& kRow : ckRows)
    {
        for (const bool bSingleLine : {true, false})
        {
            SCOPED_TRACE(std::string(kRow.pcName) + (bSingleLine ? ", one line" : ", several lines"));
            const BidiSwitch kSwitch(kRow.bBidi);
            kTable.SetText(1, FromUtf16(kRow.kBefore));
            CGUIText* pkText = Hold(new CGUIText(m_pkHolder, TextResource_t(1), 0, 0, bSingleLine));
            Redraw();
            kTable.SetText(1, FromUtf16(kRow.kAfter));
            pkText->SetTextID(1);
            Redraw();
            CGUIText kMade(m_pkHolder, TextResource_t(1), 0, 0, bSingleLine);
            kMade.AdaptText();
            EXPECT_EQ(LinesOf(kMade), LinesOf(*pkText));
            EXPECT_EQ(MarksOf(kMade), MarksOf(*pkText));
            float fWidth = 0.0f;
            float fHeight = 0.0f;
            float fMadeWidth = 0.0f;
            float fMadeHeight = 0.0f;
            pkText->GetRequiredTextSpace(fWidth, fHeight);
            kMade.GetRequiredTextSpace(fMadeWidth, fMadeHeight);
            EXPECT_EQ(fMadeWidth, fWidth);
            EXPECT_EQ(fMadeHeight, fHeight);
        }
    }
}

TEST_F(GUIText, VersionFourColorFlagsBindTheFlaggedColorsToProperties)
{
    CGUIText kText(nullptr, 0, 0, 0, true);
    MemoryStreamReader kReader;
    kReader.Add("ClassVersion", 4).Add("ColorPropertyFlags", 5);
    kReader.Add("TextColorStandard", -13).Add("TextColorHighlighted", "0xFF00FF00");
    kReader.Add("TextColorGrayedOut", -12).Add("TextColorPressed", "0x800000FF");
    kReader.Add("TextFontID", 4).Add("TextFontSpacing", 0.0).Add("LineSpacing", 1.0).Add("SingleLine", false);
    kReader.Add("VerticalAlignment", 0).Add("HorizontalAlignment", 0);
    kReader.Add("TextXPos", 0.0).Add("TextYPos", 0.0).Add("TextWidth", 10.0).Add("TextHeight", 10.0);
    kReader.Add("TextID", -1).Add("Text", "a\\nb");
    kText.ReadFromStream();
    EXPECT_EQ(0u, kReader.GetRemaining());

    const struct
    {
        unsigned int uiIndex;
        unsigned char ubKind;
        unsigned int uiValue;
    } ckExpected[] = {
        {CGUIText::INDEX_COLOR_STANDARD, ColorValue_t::COLOR_PROPERTY, static_cast<unsigned int>(-13)},
        {CGUIText::INDEX_COLOR_HIGHLIGHTED, ColorValue_t::COLOR_DIRECT, 0xFF00FF00u},
        {CGUIText::INDEX_COLOR_GRAYEDOUT, ColorValue_t::COLOR_PROPERTY, static_cast<unsigned int>(-12)},
        {CGUIText::INDEX_COLOR_PRESSED, ColorValue_t::COLOR_DIRECT, 0x800000FFu},
    };
    for (const auto& kCase : ckExpected)
    {
        SCOPED_TRACE(kCase.uiIndex);
        const ColorValue_t kColor = kText.GetColorProperty(kCase.uiIndex);
        EXPECT_EQ(kCase.ubKind, kColor.ubKind);
        EXPECT_EQ(kCase.uiValue, kColor.uiValue);
    }
    // A bound colour follows its property.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalColorProperty(-13, 0xFF123456u);
    EXPECT_EQ(0xFF123456u, kText.GetColorValue(CGUIText::INDEX_COLOR_STANDARD));
    // The streamed pair backslash, n is a line feed.
    EXPECT_EQ(eC_String("a\nb"), kText.GetText());
}

TEST_F(GUIText, RecordRequestsItsFontOnlyAfterTheGeometry)
{
    const struct
    {
        const char* pcStopBefore;
        bool bRequested;
    } ckCases[] = {
        {"TextFontSpacing", false},
        {"TextHeight", false},
        {"AutoSize", false},
        {"TextID", true},
        {"", true},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcStopBefore);
        m_pkFnt->m_kCalls.clear();
        {
            CGUIText kText(nullptr, 0, 0, 0, true);
            MemoryStreamReader kReader;
            AddTextRecord(kReader, 4, 0, "x", kCase.pcStopBefore);
            bool bThrown = false;
            try
            {
                kText.ReadFromStream();
            }
            catch (...)
            {
                bThrown = true;
            }
            EXPECT_EQ(*kCase.pcStopBefore != '\0', bThrown);
            EXPECT_EQ(kCase.bRequested ? 1u : 0u, CountOf("LoadFont 4"));
        }
        // Each text gives back exactly what it took.
        EXPECT_EQ(CountOf("LoadFont 4"), CountOf("UnloadFont 4"));
    }
}

TEST_F(GUIText, TextsReleaseOnlyTheFontRequestsTheyHold)
{
    CGUIResourceManager& kResources = CGUIComponentManager::GetInstance().GetResourceManager();
    kResources.RequestFontResource(3);
    {
        CGUIText kParentless(nullptr, eC_String("a"), 0, 0, true);
        CGUIText kCopy(*Hold(new CGUIText(m_pkHolder, eC_String("b"), 0, 0, true)));
        EXPECT_EQ(nullptr, kCopy.GetParent());
        Hold(nullptr);
    }
    EXPECT_EQ(0u, CountOf("UnloadFont 3"));
    kResources.FreeFontResource(3);
    EXPECT_EQ(1u, CountOf("UnloadFont 3"));
}

TEST_F(GUIText, SingleLineTextWiderThanItsBoxEndsInTheEllipsis)
{
    CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String("abcdefghijkl"), 0, 0, true));
    pkText->SetTextWidth(100);
    Redraw();
    EXPECT_EQ(Lines_t{"abcdefg..."}, LinesOf(*pkText));
    EXPECT_TRUE(pkText->IsTextCut());
    EXPECT_EQ(Lines_t{"Text 100,50 abcdefg..."}, Calls("Text"));

    pkText->SetEllipsis(false);
    pkText->SetTextString("abcdefghijkl");
    Redraw();
    EXPECT_EQ(Lines_t{"abcdefghijkl"}, LinesOf(*pkText));
    EXPECT_FALSE(pkText->IsTextCut());
}

TEST_F(GUIText, MultiLineLayoutBreaksAtBlanksMarksAndTheBudget)
{
    const struct
    {
        const char* pcText;
        float fWidth;
        float fHeight;
        Lines_t kLines;
        bool bCut;
        std::vector<unsigned int> kMarks;
    } ckCases[] = {
        // Box one word wide: the first line keeps the blank.
        {"abc def", 40, 40, {"abc ", "def"}, false, {}},
        // A text exactly as wide as its box stays one line; a pixel less wraps it.
        {"abc def", 70, 40, {"abc def"}, false, {}},
        {"abc def", 69, 40, {"abc ", "def"}, false, {}},
        {"abc def", 71, 40, {"abc def"}, false, {}},
        // Exactly two line heights hold two lines, just below one.
        {"abc def", 40, 24, {"abc ", "def"}, false, {}},
        {"abc def", 40, 23.9f, {"a..."}, true, {}},
        // The last line that fits ends in the ellipsis when a paragraph follows.
        {"abc\ndef\nghi", 40, 24, {"abc", "d..."}, true, {}},
        // Two line feeds give an empty line.
        {"ab\n\ncd", 40, 40, {"ab", "", "cd"}, false, {}},
        // A word without blank is cut between characters.
        {"abcdefghij", 50, 40, {"abcde", "fghij"}, false, {}},
        // ... or at the last mark that fits, with a hyphen.
        {"ab\\-cd\\-ef", 50, 40, {"abcd-", "ef"}, false, {2, 4}},
        // Marks count in the text without marks and without line feeds.
        {"x\nab\\-cdef", 40, 40, {"x", "ab-", "cdef"}, false, {3}},
        // A mark after a backslash is none.
        {"a\\\\-b", 80, 40, {"a\\\\-b"}, false, {}},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcText);
        CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String(kCase.pcText), 0, 0, false));
        pkText->SetTextWidth(kCase.fWidth);
        pkText->SetTextHeight(kCase.fHeight);
        pkText->AdaptText();
        EXPECT_EQ(kCase.kLines, LinesOf(*pkText));
        EXPECT_EQ(kCase.bCut, pkText->IsTextCut());
        std::vector<unsigned int> kMarks;
        for (ListNode<unsigned int>* pkNode = pkText->GetHyphenationMarks().GetFirstNode(); pkNode;
             pkNode = pkNode->pNext)
            kMarks.push_back(pkNode->value);
        EXPECT_EQ(kCase.kMarks, kMarks);
    }
}

TEST_F(GUIText, RequiredSizesLeaveTheBoxAsItWas)
{
    CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String("abc def ghi"), 0, 0, false));
    pkText->SetTextWidth(40);
    pkText->SetTextHeight(20);
    // Three lines of 12 px: the first line's height plus two line heights.
    EXPECT_EQ(36.0f, pkText->GetRequiredTextHeightForWidth(0));
    EXPECT_EQ(40.0f, pkText->GetTextWidth());
    EXPECT_EQ(20.0f, pkText->GetTextHeight());
    float fWidth = 0;
    float fHeight = 0;
    pkText->SetTextString("ab\\-cd");
    pkText->GetRequiredOrgTextSpace(fWidth, fHeight);
    EXPECT_EQ(40.0f, fWidth);
    EXPECT_EQ(12.0f, fHeight);
}

TEST_F(GUIText, BlockAndLinePositionsFollowAlignmentAndRotation)
{
    // "abc" is 30 x 12 in the holder's 200 x 40 box at (100, 50); internal leading 3.
    m_pkFnt->m_iInternalLeading = 3;
    const struct
    {
        CGUICommonEnums::Rotation_t eRotation;
        unsigned char ubAlign;  // left/top, centre, right/bottom
        float fX;
        float fBlockY;
        float fLineY;
    } ckCases[] = {
        {CGUICommonEnums::ROTATION_0, 0, 100, 50, 50},   {CGUICommonEnums::ROTATION_0, 1, 185, 63, 64},
        {CGUICommonEnums::ROTATION_0, 2, 270, 78, 78},   {CGUICommonEnums::ROTATION_90, 0, 112, 50, 50},
        {CGUICommonEnums::ROTATION_90, 1, 206, 55, 55},  {CGUICommonEnums::ROTATION_90, 2, 300, 60, 60},
        {CGUICommonEnums::ROTATION_180, 0, 130, 62, 62}, {CGUICommonEnums::ROTATION_180, 1, 215, 78, 76},
        {CGUICommonEnums::ROTATION_180, 2, 300, 90, 90}, {CGUICommonEnums::ROTATION_270, 0, 100, 80, 80},
        {CGUICommonEnums::ROTATION_270, 1, 194, 85, 85}, {CGUICommonEnums::ROTATION_270, 2, 288, 90, 90},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.eRotation) + " " + std::to_string(kCase.ubAlign));
        CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String("abc"), 0, 0, true));
        pkText->SetRotation(kCase.eRotation);
        pkText->SetAligned(static_cast<CGUIText::VerAligned_t>(kCase.ubAlign),
                           static_cast<CGUIText::HorAligned_t>(kCase.ubAlign));
        EXPECT_EQ(kCase.fX, pkText->GetHorStartAbsXPos());
        EXPECT_EQ(kCase.fBlockY, pkText->GetVerStartAbsYPos());
        EXPECT_EQ(kCase.fX, pkText->GetPrintLineAbsXPos(30.0f, 12.0f));
        EXPECT_EQ(kCase.fLineY, pkText->GetPrintLineAbsYPos(30.0f, 12.0f));
        Redraw();
        EXPECT_EQ(Lines_t{"Text " + std::to_string(static_cast<int>(kCase.fX)) + "," +
                          std::to_string(static_cast<int>(kCase.fBlockY)) + " abc"},
                  Calls("Text"));
        EXPECT_EQ(CFntWrap::TEXT_ROTATION_0, m_pkFnt->GetTextRotation());
    }
}

TEST_F(GUIText, PropertyAlignmentFollowsItsProperty)
{
    CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String("abc"), 0, 0, true));
    pkText->SetAlignedHorizontal(CGUIText::HOR_ALIGN_PROPERTY);
    EXPECT_EQ(100.0f, pkText->GetHorStartAbsXPos());
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalProperty(-17, CGUIValue(2));
    EXPECT_EQ(Lines_t{"100,50,300,90"}, m_pkGfx->Pending());
    Redraw();
    EXPECT_EQ(Lines_t{"Text 270,50 abc"}, Calls("Text"));
}

TEST_F(GUIText, LinesAdvanceAgainstTheRotation)
{
    const struct
    {
        CGUICommonEnums::Rotation_t eRotation;
        Lines_t kTexts;
    } ckCases[] = {
        {CGUICommonEnums::ROTATION_0, {"Text 100,50 ab", "Text 100,62 cd"}},
        {CGUICommonEnums::ROTATION_90, {"Text 124,50 ab", "Text 112,50 cd"}},
        {CGUICommonEnums::ROTATION_180, {"Text 120,74 ab", "Text 120,62 cd"}},
        {CGUICommonEnums::ROTATION_270, {"Text 100,70 ab", "Text 112,70 cd"}},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.eRotation);
        CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String("ab\ncd"), 0, 0, false));
        pkText->SetRotation(kCase.eRotation);
        Redraw();
        EXPECT_EQ(kCase.kTexts, Calls("Text"));
    }
}

// A text drawn in a colour taken from a property nobody defined (so invisible)
// logs one error line, however often it is drawn; a colour of its own, or a
// defined property, logs nothing.
TEST_F(GUIText, AColorFromAnUndefinedPropertyIsLoggedOnce)
{
    const std::string kDefault =
        "ERROR: CGUIText::PrintText: Colour property -16 is not defined; the text 'abc' is drawn in colour 0.\n";
    const struct
    {
        const char* pcName;
        bool bDefaultDefined;
        std::function<void(CGUIText&)> fnColor;
        bool bGrayed;
        std::string kLog;
    } ckCases[] = {
        {"default", false, [](CGUIText&) {}, false, kDefault},
        {"default defined", true, [](CGUIText&) {}, false, ""},
        {"own colours", false, [](CGUIText& kText) { kText.SetTextColor(1u, 2u, 3u, 4u); }, false, ""},
        {"own standard, grayed", false, [](CGUIText& kText) { kText.SetTextColorStandard(1u); }, true, kDefault},
        {"own standard", false, [](CGUIText& kText) { kText.SetTextColorStandard(1u); }, false, ""},
        {"undefined property", true,
         [](CGUIText& kText) { kText.SetTextColor(-14, -14, -14, -14); }, false,
         "ERROR: CGUIText::PrintText: Colour property -14 is not defined; the text 'abc' is drawn in colour 0.\n"},
        {"defined property", false, [](CGUIText& kText) { kText.SetTextColor(-13, -13, -13, -13); }, false, ""},
    };
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcName);
        // Fresh properties: the fixture's font, with or without a default colour.
        kRegistry.DeleteProperties();
        kRegistry.GetProperties().SetGlobalProperty(-8, CGUIValue(3));
        kRegistry.GetProperties().SetGlobalColorProperty(-13, 0xFF00FF00u);
        if (c.bDefaultDefined)
            kRegistry.GetProperties().SetGlobalColorProperty(-16, 0xFF102030u);
        m_pkHolder->SetGrayedOut(c.bGrayed);
        CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String("abc"), 0, 0, true));
        c.fnColor(*pkText);
        EXPECT_EQ(c.kLog, LogOf([&] {
                      Redraw();
                      Redraw();
                  }));
        Hold(nullptr);
    }
}

TEST_F(GUIText, ColorFollowsTheParentsStateTimesTheAlphaFactor)
{
    CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String("abc"), 0, 0, true));
    pkText->SetTextColor(0xFF000001u, 0xFF000002u, 0xFF000003u, 0x80000004u);
    CGUIEventHandler& kEvents = CGUIComponentManager::GetInstance().GetEventHandler();
    const struct
    {
        bool bPressed;
        bool bFocussed;
        bool bGrayed;
        unsigned char ubAlpha;
        unsigned int uiColor;
    } ckCases[] = {
        {false, false, false, 255, 0xFF000001u}, {false, false, true, 255, 0xFF000003u},
        {false, true, true, 255, 0xFF000002u},   {true, true, false, 255, 0x80000004u},
        {false, false, false, 51, 0x33000001u},  {true, false, false, 51, 0x19000004u},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.bPressed) + std::to_string(kCase.bFocussed) +
                     std::to_string(kCase.bGrayed) + " " + std::to_string(kCase.ubAlpha));
        m_pkHolder->SetGrayedOut(kCase.bGrayed);
        if (kCase.bPressed)
        {
            CGUIMouseEvent kDown(EVENT_LEFT_BUTTON_DOWN, 150, 60, true, false, 0, 0.0f);
            kEvents.HandleEvent(&kDown);
            ASSERT_TRUE(m_pkHolder->IsPressed());
        }
        kEvents.SetFocussedObject(kCase.bFocussed ? m_pkHolder : nullptr);
        m_pkHolder->SetAlpha(kCase.ubAlpha);
        Redraw();
        ASSERT_FALSE(m_pkGfx->m_kColors.empty());
        EXPECT_EQ(kCase.uiColor, m_pkGfx->m_kColors.back());
        if (kCase.bPressed)
        {
            CGUIMouseEvent kUp(EVENT_LEFT_BUTTON_UP, 150, 60, false, false, 0, 0.0f);
            kEvents.HandleEvent(&kUp);
        }
    }
    kEvents.SetFocussedObject(nullptr);
}

TEST_F(GUIText, InvalidationGrowsByFourPixelsWithinTheParent)
{
    const struct
    {
        float fX;
        float fY;
        const char* pcRect;
    } ckCases[] = {
        {0, 0, "100,50,134,66"},
        {50, 10, "146,56,184,76"},
        {180, 20, "276,66,300,86"},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcRect);
        CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String("abc"), kCase.fX, kCase.fY, true));
        Redraw();
        pkText->InvalidateArea();
        EXPECT_EQ(Lines_t{kCase.pcRect}, m_pkGfx->Pending());
    }
    m_pkHolder->SetInvisible(true);
    Redraw();
    m_pkHolder->m_pkText->InvalidateArea();
    EXPECT_TRUE(m_pkGfx->Pending().empty());
}

TEST_F(GUIText, PrintingClipsToTheOwnRectangleOrTheBoxAndUnrotatesTheFont)
{
    CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String("abc"), 0, 0, true));
    pkText->SetRotation(CGUICommonEnums::ROTATION_90);

    // A box outside the parent leaves nothing to draw in.
    pkText->SetRelXPos(500);
    Redraw();
    EXPECT_TRUE(Calls("Text").empty());
    EXPECT_EQ(CFntWrap::TEXT_ROTATION_0, m_pkFnt->GetTextRotation());

    // An own clip rectangle inside the parent takes the box's place.
    pkText->SetOwnClipRect(CGUIRect(0, 0, 10, 10));
    Redraw();
    EXPECT_EQ(1u, Calls("Text").size());
    EXPECT_EQ(CFntWrap::TEXT_ROTATION_0, m_pkFnt->GetTextRotation());
}

TEST_F(GUIText, AssignmentCopiesTheLookAndDetachesTheTarget)
{
    CGUIText kSource(m_pkHolder, 2, 3, 4, false);
    kSource.SetTextColor(0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u);
    kSource.SetTextColorPressed(static_cast<GlobalProperty_t>(-12));
    kSource.SetRotation(CGUICommonEnums::ROTATION_180);
    CGUIText kTarget(m_pkHolder, eC_String("x"), 0, 0, true);
    kTarget = kSource;
    EXPECT_EQ(nullptr, kTarget.GetParent());
    EXPECT_EQ(2, kTarget.GetTextID());
    EXPECT_EQ(eC_String("World"), kTarget.GetText());
    EXPECT_EQ(3.0f, kTarget.GetRelXPos());
    EXPECT_FALSE(kTarget.IsSingleLine());
    EXPECT_EQ(CGUICommonEnums::ROTATION_180, kTarget.GetRotation());
    EXPECT_EQ(ColorValue_t::COLOR_PROPERTY, kTarget.GetColorProperty(CGUIText::INDEX_COLOR_PRESSED).ubKind);
    EXPECT_EQ(0xFF000002u, kTarget.GetColorValue(CGUIText::INDEX_COLOR_HIGHLIGHTED));

    std::unique_ptr<CGUIText> pkClone(kSource.Clone());
    EXPECT_EQ(eC_String("World"), pkClone->GetText());
}

namespace
{
// The line breaking that measures and copies the whole rest of a paragraph for
// every line it takes: the layout must give its lines, line for line.
class RestBreaker
{
public:
    explicit RestBreaker(CGUIText& kText) : m_kText(kText) {}

    std::vector<CGUIText::ExtendedString_t> Break(const std::vector<eC_String>& kParagraphs, float fLh, float fStack,
                                                  bool& bCut)
    {
        std::vector<CGUIText::ExtendedString_t> kLines;
        bCut = false;
        if (2.0f * fLh > fStack)
        {
            kLines.push_back(m_kText.FitStringWithEllipsis(kParagraphs[0], false));
            bCut = kParagraphs.size() > 1 || m_kText.IsTextCut();
            return kLines;
        }
        float fBudget = fStack;
        unsigned int uiIndex = 0;
        for (size_t i = 0; i < kParagraphs.size(); ++i)
        {
            const bool bMoreFollow = i + 1 < kParagraphs.size();
            eC_String kRest(kParagraphs[i]);
            bool bAdded = false;
            for (;;)
            {
                fBudget -= fLh;
                CGUIText::ExtendedString_t kLine;
                eC_String kRemainder;
                if (fLh > fBudget)
                {
                    kLine = m_kText.FitStringWithEllipsis(kRest, bMoreFollow);
                    bCut = bCut || m_kText.IsTextCut();
                }
                else
                    FitString(kLine, kRest, kRemainder, uiIndex);
                if (kRemainder == kRest)
                    break;
                kRest = kRemainder;
                if (!kLine.kString.IsEmpty())
                {
                    kLines.push_back(kLine);
                    bAdded = true;
                }
                if (fLh > fBudget || kRest.IsEmpty())
                    break;
            }
            if (fBudget < fLh)
            {
                bCut = bCut || !kRest.IsEmpty() || bMoreFollow;
                return kLines;
            }
            if (!bAdded)
                kLines.push_back(CGUIText::ExtendedString_t(kParagraphs[i], 0.0f, 0.0f));
        }
        return kLines;
    }

private:
    static eC_String Head(const eC_String& kText, unsigned int uiCount)
    {
        return uiCount == 0 ? eC_String("") : kText.SubString(0, uiCount);
    }
    static eC_String Tail(const eC_String& kText, unsigned int uiStart)
    {
        return uiStart >= kText.GetLength() ? eC_String("") : kText.SubString(uiStart);
    }
    static void Measure(const eC_String& kText, float& fWidth, float& fHeight)
    {
        fWidth = 0.0f;
        fHeight = 0.0f;
        CGUIComponentManager::GetInstance().GetGfxWrap().RequiredSpace(&kText, fWidth, fHeight);
    }

    void FitString(CGUIText::ExtendedString_t& kLine, const eC_String& kText, eC_String& kRest, unsigned int& uiIndex)
    {
        if (kText.IsEmpty())
        {
            kLine = CGUIText::ms_ckEmptyExtendedString;
            kRest = eC_String("");
            return;
        }
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        Measure(kText, fWidth, fHeight);
        const float fBudget = m_kText.GetTextWidth();
        if (fWidth <= fBudget)
        {
            kLine = CGUIText::ExtendedString_t(kText, fWidth, fHeight);
            kRest = eC_String("");
            uiIndex += kText.GetLength();
            return;
        }
        const unsigned int uiLength = kText.GetLength();
        unsigned int uiFit = 0;
        CGUIComponentManager::GetInstance().GetGfxWrap().FittingNumChars(&kText, fBudget, uiFit, false);
        const unsigned short* pusUnits = kText.GetInternalUTF16();
        unsigned int uiBlank = 0xFFFFFFFFu;
        for (unsigned int i = uiFit; i > 0; --i)
            if (pusUnits[i - 1] == ' ')
            {
                uiBlank = i - 1;
                break;
            }
        eC_String kLineText;
        if (uiBlank != 0xFFFFFFFFu && uiBlank > 0)
        {
            kLineText = Head(kText, uiBlank + 1);
            kRest = Tail(kText, uiBlank + 1);
            uiIndex += uiBlank + 1;
        }
        else
        {
            unsigned int uiWordEnd = uiLength;
            for (unsigned int i = uiBlank == 0xFFFFFFFFu ? 0 : uiBlank + 1; i < uiLength; ++i)
                if (pusUnits[i] == ' ')
                {
                    uiWordEnd = i;
                    break;
                }
            unsigned int uiHyphen = 0;
            if (!m_kText.GetHyphenationMarks().IsEmpty())
            {
                eC_String kWord = Head(kText, uiWordEnd);
                eC_String kPiece;
                uiHyphen = m_kText.FitStringWithHyphen(eC_String(""), kWord, uiIndex, kPiece);
            }
            if (uiHyphen > 0)
            {
                kLineText = Head(kText, uiHyphen) + CGUIText::ms_kHyphen;
                kRest = Tail(kText, uiHyphen);
                uiIndex += uiHyphen;
            }
            else
            {
                kLineText = Head(kText, uiFit);
                kRest = Tail(kText, uiFit);
                uiIndex += uiFit;
            }
        }
        Measure(kLineText, fWidth, fHeight);
        kLine = CGUIText::ExtendedString_t(kLineText, fWidth, fHeight);
    }

    CGUIText& m_kText;
};

std::string LinesWithSizes(const std::vector<CGUIText::ExtendedString_t>& kLines)
{
    std::string kResult;
    for (const CGUIText::ExtendedString_t& kLine : kLines)
        kResult += "[" + Utf8Of(&kLine.kString) + " " + std::to_string(kLine.fWidth) + "x" +
                   std::to_string(kLine.fHeight) + "]";
    return kResult;
}

// Words of 1 to 11 letters, some with hyphenation marks, some blanks doubled, a
// paragraph now and then; the same for the same seed.
std::string Paragraphs(unsigned int uiWords, uint32_t uiSeed)
{
    std::string kText;
    for (unsigned int w = 0; w < uiWords; ++w)
    {
        uiSeed = uiSeed * 1664525u + 1013904223u;
        const unsigned int uiKind = uiSeed >> 28;
        if (w > 0)
            kText += uiKind == 0 ? "\n" : uiKind == 1 ? "  " : " ";
        const unsigned int uiLength = 1 + (uiSeed >> 8) % 11 + (uiKind == 2 ? 14 : 0);
        for (unsigned int i = 0; i < uiLength; ++i)
        {
            kText += static_cast<char>("abcdefgh"[(uiSeed >> (i % 24)) & 7]);
            if (uiKind >= 2 && uiKind <= 4 && i % 4 == 3 && i + 1 < uiLength)
                kText += "\\-";
        }
    }
    return kText;
}
}  // namespace

TEST_F(GUIText, BreakingTakesTheLinesThatMeasuringTheWholeRestTakes)
{
    m_pkFnt->m_kKerningPair = "ab";
    m_pkFnt->m_fKerning = -3.0f;
    const struct
    {
        unsigned int uiWords;
        float fWidth;
        float fHeight;
        float fSpacing;
    } ckCases[] = {
        {200, 57, 100000, 0}, {200, 100, 100000, 0}, {200, 163, 100000, 0}, {200, 35, 100000, 0},
        {200, 57, 120, 0},    {200, 100, 61, 0},     {40, 200, 20, 0},      {200, 57, 100000, -1},
    };
    unsigned int uiHyphenated = 0;
    unsigned int uiCut = 0;
    for (const auto& kCase : ckCases)
        for (uint32_t uiSeed = 1; uiSeed <= 4; ++uiSeed)
        {
            SCOPED_TRACE(std::to_string(kCase.fWidth) + " x " + std::to_string(kCase.fHeight) + " seed " +
                         std::to_string(uiSeed) + " spacing " + std::to_string(kCase.fSpacing));
            const std::string kSource = Paragraphs(kCase.uiWords, uiSeed);
            CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String(kSource.c_str()), 0, 0, false));
            pkText->SetFontSpacing(kCase.fSpacing);
            pkText->SetTextWidth(kCase.fWidth);
            pkText->SetTextHeight(kCase.fHeight);
            pkText->AdaptText();
            std::vector<CGUIText::ExtendedString_t> kLines;
            for (ListNode<CGUIText::ExtendedString_t>* pkNode = pkText->GetLines().GetFirstNode(); pkNode;
                 pkNode = pkNode->pNext)
                kLines.push_back(pkNode->value);
            const bool bCut = pkText->IsTextCut();

            // The same paragraphs, their marks collected into the same list.
            std::vector<eC_String> kParagraphs;
            size_t uiStart = 0;
            unsigned int uiOffset = 0;
            CGUIText kScratch(nullptr, eC_String(""), 0, 0, false);
            for (;;)
            {
                const size_t uiEnd = kSource.find('\n', uiStart);
                eC_String kParagraph(kSource.substr(uiStart, uiEnd - uiStart).c_str());
                kScratch.CollectHyphenationMarks(kParagraph, uiOffset);
                uiOffset += kParagraph.GetLength();
                kParagraphs.push_back(kParagraph);
                if (uiEnd == std::string::npos)
                    break;
                uiStart = uiEnd + 1;
            }
            ASSERT_EQ(kScratch.GetHyphenationMarks().GetQuantity(), pkText->GetHyphenationMarks().GetQuantity());
            bool bExpectedCut = false;
            RestBreaker kReference(*pkText);
            const std::vector<CGUIText::ExtendedString_t> kExpected =
                kReference.Break(kParagraphs, pkText->GetLineHeight(), kCase.fHeight, bExpectedCut);
            ASSERT_EQ(LinesWithSizes(kExpected), LinesWithSizes(kLines));
            EXPECT_EQ(bExpectedCut, bCut);
            for (const CGUIText::ExtendedString_t& kLine : kLines)
                uiHyphenated += Utf8Of(&kLine.kString).back() == '-' ? 1 : 0;
            uiCut += bCut ? 1 : 0;
            m_pkFnt->m_kCalls.clear();
        }
    // The cases break at marks and run out of room, so that those paths are compared too.
    EXPECT_LT(20u, uiHyphenated);
    EXPECT_LT(5u, uiCut);
}

// Breaking a long paragraph measures each character a bounded number of times,
// not the whole rest of the paragraph for every line.
TEST_F(GUIText, BreakingMeasuresEachLineOnce)
{
    std::string kSource;
    for (unsigned int i = 0; i < 400; ++i)
        kSource += i % 5 == 4 ? "abcdefghi " : "abcd ";
    CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String(kSource.c_str()), 0, 0, false));
    pkText->SetTextWidth(100);
    pkText->SetTextHeight(100000);
    m_pkFnt->m_kCalls.clear();
    pkText->AdaptText();
    size_t uiMeasured = 0;
    for (const std::string& kCall : Calls("Measure "))
        uiMeasured += kCall.size() - 8;
    EXPECT_LT(200u, pkText->GetLines().GetQuantity());
    // Each line's prefixes are measured one by one by the recording wrapper: about
    // half a line squared per line, which stays far below the rest of the text.
    EXPECT_GT(60u * kSource.size(), uiMeasured);
}

// A bidirectional text is broken into lines in the order it was given, the first
// holding the start of the text, each ending after the last blank of the part
// that fits (the blank stays with the line and shows at its left end), and each
// is shown in display order on its own.
TEST_F(GUIText, LinesOfABidirectionalTextAreBrokenInTheOrderGiven)
{
    BidiSwitch kOn(true);
    const char16_t B = 0x0628;
    const char16_t M = 0x0645;
    const struct
    {
        std::u16string kText;
        float fWidth;
        std::vector<std::u16string> kLines; // logical
    } kCases[] = {
        {{B, B, B, ' ', M, M, M, ' ', B, B}, 40, {{B, B, B, ' '}, {M, M, M, ' '}, {B, B}}},
        {{B, B, B, ' ', M, M, M, ' ', B, B}, 80, {{B, B, B, ' ', M, M, M, ' '}, {B, B}}},
        {{B, B, B, ' ', M, M, M, ' ', B, B}, 100, {{B, B, B, ' ', M, M, M, ' ', B, B}}},
        // Without a blank the word is cut where the box ends.
        {{B, B, B, B, B, B}, 40, {{B, B, B, B}, {B, B}}},
        // A blank that would make a line of its own is no break.
        {{' ', B, B, B, B, B}, 40, {{' ', B, B, B}, {B, B}}},
        // A left-to-right word keeps its order inside its line.
        {{B, ' ', 'a', 'b', 'c', ' ', M, M, M}, 50, {{B, ' '}, {'a', 'b', 'c', ' '}, {M, M, M}}},
    };
    // A negative spacing, with which a character may make a text narrower, has
    // each end measured whole; the wrapper here measures without the spacing.
    for (const float fSpacing : {0.0f, -1.0f})
        for (const auto& kCase : kCases)
        {
            SCOPED_TRACE(std::to_string(kCase.fWidth) + " spacing " + std::to_string(fSpacing));
            CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String(""), 0, 0, false));
            pkText->SetTextString(FromUtf16(kCase.kText));
            ASSERT_TRUE(pkText->IsBidi());
            pkText->SetFontSpacing(fSpacing);
            pkText->SetTextWidth(kCase.fWidth);
            pkText->SetTextHeight(100);
            pkText->AdaptText();
            std::vector<std::u16string> kLines;
            for (const ListNode<CGUIText::ExtendedString_t>* pkLine = pkText->GetLines().GetFirstNode(); pkLine;
                 pkLine = pkLine->pNext)
            {
                kLines.push_back(ToUtf16(ArabicUTFConverter::GetInternTextData(pkLine->value.kString, true)));
                EXPECT_EQ(10.0f * static_cast<float>(pkLine->value.kString.GetLength()), pkLine->value.fWidth);
            }
            EXPECT_EQ(kCase.kLines, kLines);
            EXPECT_FALSE(pkText->IsTextCut());
        }
}

namespace
{
// The layout a text of right-to-left paragraphs had when its lines were taken
// from the end of each paragraph's display form (each paragraph converted
// alone): the end that fits (the font's search from the end), from the first
// blank in it on unless that blank is a line of its own; the last line the
// height holds takes what is left of its paragraph, ended in the ellipsis (at its
// left) where it does not fit or another paragraph follows. Right for a
// paragraph of one direction, which these lines must still show.
struct FromTheEnd_t
{
    std::vector<std::u16string> kLines;
    bool bCut = false;
};

FromTheEnd_t LinesFromTheDisplayFormsEnd(const std::u16string& kGiven, float fBudget, float fLineHeight,
                                         float fStack)
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    FromTheEnd_t kLayout;
    const auto Ellipsis = [&](const std::u16string& kRest, bool bForce) {
        if (kRest.empty() || !(bForce || PlainWidth(kRest) > fBudget))
            return kRest;
        const eC_String kText = FromUtf16(kRest);
        unsigned int uiDrop = 0;
        kGfx.FittingNumChars(&kText, fBudget - PlainWidth(u"..."), uiDrop, true);
        kLayout.bCut = true;
        return u"..." + kRest.substr(std::min<size_t>(uiDrop, kRest.size()));
    };
    std::vector<std::u16string> kParagraphs;
    for (size_t uiStart = 0;;)
    {
        const size_t uiEnd = std::min(kGiven.find(u'\n', uiStart), kGiven.size());
        kParagraphs.push_back(DisplayFormOf(kGiven.substr(uiStart, uiEnd - uiStart), true));
        if (uiEnd == kGiven.size())
            break;
        uiStart = uiEnd + 1;
    }
    if (2.0f * fLineHeight > fStack)
    {
        kLayout.kLines.push_back(Ellipsis(kParagraphs[0], false));
        kLayout.bCut = kLayout.bCut || kParagraphs.size() > 1;
        return kLayout;
    }
    float fLeft = fStack;
    for (size_t p = 0; p < kParagraphs.size(); ++p)
    {
        const bool bMoreFollow = p + 1 < kParagraphs.size();
        const std::u16string& kShown = kParagraphs[p];
        size_t uiEnd = kShown.size();
        bool bAdded = false;
        for (;;)
        {
            fLeft -= fLineHeight;
            std::u16string kLine;
            if (fLineHeight > fLeft)
            {
                if (uiEnd == 0)
                    break;
                kLine = Ellipsis(kShown.substr(0, uiEnd), bMoreFollow);
                uiEnd = 0;
            }
            else
            {
                const std::u16string kRest = kShown.substr(0, uiEnd);
                size_t uiFrom = 0;
                if (PlainWidth(kRest) > fBudget)
                {
                    const eC_String kText = FromUtf16(kRest);
                    unsigned int uiDrop = 0;
                    kGfx.FittingNumChars(&kText, fBudget, uiDrop, true);
                    const size_t uiBlank = kRest.find(u' ', uiDrop);
                    uiFrom = uiBlank != std::u16string::npos && uiBlank + 1 < kRest.size() ? uiBlank : uiDrop;
                }
                if (uiFrom >= uiEnd)
                    break;
                kLine = kRest.substr(uiFrom);
                uiEnd = uiFrom;
            }
            if (!kLine.empty())
            {
                kLayout.kLines.push_back(kLine);
                bAdded = true;
            }
            if (fLineHeight > fLeft || uiEnd == 0)
                break;
        }
        if (fLeft < fLineHeight)
        {
            kLayout.bCut = kLayout.bCut || uiEnd != 0 || bMoreFollow;
            return kLayout;
        }
        if (!bAdded)
            kLayout.kLines.push_back(kShown);
    }
    return kLayout;
}

// Random right-to-left words: letters (a lam now and then followed by an alef,
// which join to one glyph; many a word starting with a beh), marks that read in
// the words' direction, one or two blanks between words, a blank now and then at
// the start or the end.
std::u16string RightToLeftWords(RandomDraw& kDraw, unsigned int uiWords)
{
    static const char16_t ackLetters[] = u"\u0628\u062A\u062B\u062C\u062D\u062E\u062F\u0630\u0631\u0632\u0633"
                                         u"\u0634\u0635\u0641\u0642\u0643\u0645\u0646\u0647\u0648\u064A\u0627";
    static const char16_t ackMarks[] = u".!()";
    std::u16string kText = kDraw.OneIn(6) ? u" " : u"";
    for (unsigned int w = 0; w < uiWords; ++w)
    {
        if (w > 0)
            kText += kDraw.OneIn(5) ? u"  " : u" ";
        for (unsigned int i = 0, uiLength = 1 + kDraw.Below(9); i < uiLength; ++i)
        {
            if (i == 0 && kDraw.OneIn(3))
                kText += u"\u0628";
            else if (kDraw.OneIn(12))
                kText += u"\u0644\u0627";
            else if (kDraw.OneIn(15))
                kText += ackMarks[kDraw.Below(4)];
            else
                kText += ackLetters[kDraw.Below(sizeof(ackLetters) / sizeof(ackLetters[0]) - 1)];
        }
    }
    if (kDraw.OneIn(6))
        kText += u" ";
    return kText;
}
}  // namespace

// A text of paragraphs of one direction (right-to-left words and marks, or no
// Arabic letter at all) shows on several lines what its display form broken from
// each paragraph's end showed, and on one line its display form: random texts,
// boxes and heights that cut them with the ellipsis, with a kerning pair that
// makes the order measured matter and with a negative spacing, whose lines are
// measured whole. 600 texts, each on one line and on several.
TEST_F(GUIText, ParagraphsOfOneDirectionShowTheirDisplayFormBrokenFromTheEnd)
{
    BidiSwitch kOn(true);
    RandomDraw kDraw(20261216u);
    m_pkFnt->m_bRecordMeasures = false;
    const float fLineHeight = m_pkFnt->m_fHeight;
    const eC_String kKerned = FromUtf16(u"\uFE91 ");
    for (unsigned int uiRound = 0; uiRound < 600; ++uiRound)
    {
        const bool bLatin = kDraw.OneIn(6);
        std::u16string kGiven;
        for (unsigned int p = 0, uiParagraphs = 1 + kDraw.Below(3); p < uiParagraphs; ++p)
        {
            const unsigned int uiWords = kDraw.OneIn(10) ? 0 : 1 + kDraw.Below(12);
            std::u16string kParagraph = RightToLeftWords(kDraw, uiWords);
            if (bLatin)
                for (char16_t& c : kParagraph)
                    c = c > 0x7F ? static_cast<char16_t>(u'a' + c % 26) : c;
            kGiven += (p > 0 ? u"\n" : u"") + kParagraph;
        }
        const float fWidth = 10.0f * static_cast<float>(3 + kDraw.Below(28)) + static_cast<float>(kDraw.Below(10));
        const unsigned int uiLines = 1 + kDraw.Below(7);
        const float fHeight = fLineHeight * static_cast<float>(uiLines) + static_cast<float>(kDraw.Below(12));
        const bool bKerning = kDraw.OneIn(3);
        // An initial beh before a blank: a pair of the display order (a word's
        // first letter at its right end, the blank before it on its right), which
        // the stored order never holds.
        m_pkFnt->m_kKerningPair = bKerning ? Utf8Of(&kKerned) : std::string();
        m_pkFnt->m_fKerning = -3.0f;
        const float fSpacing = kDraw.OneIn(4) ? -1.0f : 0.0f;
        SCOPED_TRACE("round " + std::to_string(uiRound) + ": [" + ToStd(FromUtf16(kGiven)) + "] in " +
                     std::to_string(fWidth) + " x " + std::to_string(fHeight) + (bKerning ? ", kerning" : "") +
                     (fSpacing < 0.0f ? ", spacing -1" : ""));
        for (const bool bSingleLine : {false, true})
        {
            CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String(""), 0, 0, bSingleLine));
            pkText->SetTextString(FromUtf16(kGiven));
            pkText->SetFontSpacing(fSpacing);
            pkText->SetTextWidth(fWidth);
            pkText->SetTextHeight(fHeight);
            pkText->AdaptText();
            const bool bCut = pkText->IsTextCut();
            std::vector<std::u16string> kLines;
            for (const ListNode<CGUIText::ExtendedString_t>* pkLine = pkText->GetLines().GetFirstNode(); pkLine;
                 pkLine = pkLine->pNext)
                kLines.push_back(ToUtf16(pkLine->value.kString));
            if (bSingleLine)
            {
                // Shown whole where it fits, else its display form's end with the
                // ellipsis in front.
                const std::u16string kShown = DisplayFormOf(kGiven, false);
                EXPECT_EQ(kShown, ToUtf16(pkText->GetText()));
                std::vector<std::u16string> kOne;
                const eC_String kText = FromUtf16(kShown);
                float fShownWidth = 0.0f;
                float fShownHeight = 0.0f;
                m_pkGfx->RequiredSpace(&kText, fShownWidth, fShownHeight);
                if (fShownWidth > fWidth)
                {
                    // Cut at its end: a right-to-left text's end is at its left.
                    unsigned int uiCount = 0;
                    m_pkGfx->FittingNumChars(&kText, fWidth - 30.0f, uiCount, !bLatin);
                    kOne.push_back(bLatin ? kShown.substr(0, uiCount) + u"..." : u"..." + kShown.substr(uiCount));
                }
                EXPECT_EQ(kOne, kLines);
                EXPECT_EQ(!kOne.empty(), bCut);
            }
            else
            {
                FromTheEnd_t kBefore;
                if (bLatin)
                {
                    // A text without an Arabic letter is broken as it always was.
                    std::vector<eC_String> kParagraphs;
                    for (size_t uiStart = 0;;)
                    {
                        const size_t uiEnd = std::min(kGiven.find(u'\n', uiStart), kGiven.size());
                        kParagraphs.push_back(FromUtf16(kGiven.substr(uiStart, uiEnd - uiStart)));
                        if (uiEnd == kGiven.size())
                            break;
                        uiStart = uiEnd + 1;
                    }
                    for (const CGUIText::ExtendedString_t& kLine :
                         RestBreaker(*pkText).Break(kParagraphs, fLineHeight, fHeight, kBefore.bCut))
                        kBefore.kLines.push_back(ToUtf16(kLine.kString));
                }
                else
                    kBefore = LinesFromTheDisplayFormsEnd(kGiven, fWidth, fLineHeight, fHeight);
                EXPECT_EQ(kBefore.kLines, kLines);
                EXPECT_EQ(kBefore.bCut, bCut);
            }
        }
    }
    m_pkFnt->m_kKerningPair.clear();
}

namespace
{
// The recording wrapper that counts the units it measures instead of recording
// the measures.
class UnitCountingFntWrap : public RecordingFntWrap
{
public:
    UnitCountingFntWrap() { m_bRecordMeasures = false; }
    virtual void RequiredSpace(const eC_String* pkText, float& fWidth, float& fHeight)
    {
        m_uiUnits += pkText ? pkText->GetLength() : 0;
        RecordingFntWrap::RequiredSpace(pkText, fWidth, fHeight);
    }
    size_t m_uiUnits = 0;
};

class GUITextMeasures : public TextFixture
{
protected:
    RecordingFntWrap* MakeFntWrap() override { return new UnitCountingFntWrap(); }
    size_t& Units() { return static_cast<UnitCountingFntWrap*>(m_pkFnt)->m_uiUnits; }
};
}  // namespace

// Lines of a long bidirectional paragraph measure about as much for each line
// whatever is left after it: four times the text, about four times the units
// measured (measuring the whole rest for each line would make it sixteen).
TEST_F(GUITextMeasures, LinesOfABidirectionalTextMeasureWhatTheirLengthNeeds)
{
    BidiSwitch kOn(true);
    size_t auiUnits[2] = {};
    for (unsigned int uiRun = 0; uiRun < 2; ++uiRun)
    {
        const size_t uiLength = uiRun == 0 ? 500 : 2000;
        std::u16string kText;
        for (unsigned int i = 0; kText.size() < uiLength; ++i)
            kText += i % 7 == 6 ? u' ' : static_cast<char16_t>(i % 2 ? 0x0628 : 0x0645);
        kText.resize(uiLength);
        CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String(""), 0, 0, false));
        pkText->SetTextString(FromUtf16(kText));
        ASSERT_TRUE(pkText->IsBidi());
        pkText->SetTextWidth(100);
        pkText->SetTextHeight(1.0e6f);
        Units() = 0;
        pkText->AdaptText();
        auiUnits[uiRun] = Units();
        // Lines of up to ten characters, the text whole.
        EXPECT_LE(uiLength / 10, pkText->GetLines().GetQuantity());
        EXPECT_FALSE(pkText->IsTextCut());
    }
    EXPECT_LT(3 * auiUnits[0], auiUnits[1]);
    EXPECT_GT(6 * auiUnits[0], auiUnits[1]);
}

namespace
{
class GUITextHeap : public TextHeapFixture
{
protected:
    static std::string Line(const std::string& kWhere, unsigned int uiLength)
    {
        return "ERROR: " + kWhere + ": A text of " + std::to_string(uiLength) +
               " characters does not fit into the free memory; it is refused.\n";
    }
};

eC_String Repeated(const std::u16string& kPiece, unsigned int uiCount)
{
    std::u16string kText;
    for (unsigned int i = 0; i < uiCount; ++i)
        kText += kPiece;
    return FromUtf16(kText);
}
}  // namespace

// A text is weighed before it is taken, beside the reserve of a dialog's next
// record: its own string, the shaped units of a right-to-left text, the copy of a
// multi-line text taken apart into paragraphs with each paragraph's block and its
// places in two lists, and what ordering the lines of the longest paragraph in
// display order takes, less what the text it replaces ("xy") weighed. At that
// least free heap the text is taken and laid out whole: the weighing admits no
// text whose layout then runs dry. One byte less refuses it with its line, the
// text shown before staying.
TEST_F(GUITextHeap, TheWeighingAdmitsOnlyTextsThatFit)
{
    const unsigned long long ullParagraph =
        eC_GetBlockCost(2) + 2 * eC_GetBlockCost(sizeof(ListNode<CGUIText::ExtendedString_t>));
    const unsigned long long ullXY = eC_GetBlockCost(6);
    const struct
    {
        const char* pcName;
        bool bMultiLine;
        bool bBidi;
        eC_String kText;
        unsigned long long ullCost;
    } ckCases[] = {
        {"single line", false, false, Repeated(u"w", 2000), eC_GetBlockCost(4002) - ullXY},
        {"paragraphs", true, false, Repeated(u"wwwwwwwwww\n", 150),
         2 * eC_GetBlockCost(3302) + 151 * ullParagraph - (2 * ullXY + ullParagraph)},
        {"right to left", false, true, Repeated(std::u16string(1, 0x0628), 700),
         2 * eC_GetBlockCost(1402) - 2 * ullXY},
        // Its lines are ordered one paragraph at a time: beside the longest
        // paragraph of 1,600 characters its shapes, places, levels and classes (of
        // 1,024 units) and the units, levels and string of a line.
        {"right to left on several lines", true, true,
         FromUtf16(std::u16string(1600, 0x0628) + u"\n" + std::u16string(1, 0x0628)),
         3 * eC_GetBlockCost(3206) + 2 * ullParagraph + eC_GetBlockCost(3202) + eC_GetBlockCost(6404) +
             3 * eC_GetBlockCost(4096) + eC_GetBlockCost(3200) + eC_GetBlockCost(3202) -
             (3 * ullXY + ullParagraph + eC_GetBlockCost(6) + eC_GetBlockCost(12) + 3 * eC_GetBlockCost(8) +
              eC_GetBlockCost(4) + ullXY)},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcName);
        BidiSwitch kBidi(c.bBidi);
        const unsigned int uiLength = c.kText.GetLength();
        const auto Try = [&](size_t uiFree) {
            CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String("xy"), 0, 0, !c.bMultiLine));
            LogLines kLog;
            kLog.m_vLines.reserve(4);
            WithFreeHeap(uiFree, [&]() {
                pkText->SetTextString(c.kText);
                pkText->AdaptText();
            });
            const eC_String& kShown = pkText->GetText();
            const Outcome_t eOutcome = kShown.GetLength() == uiLength ? LOADED
                                       : ToStd(kShown) == "xy"        ? KEPT
                                       : kShown.IsEmpty()             ? EMPTIED
                                                                      : OTHER;
            EXPECT_EQ(eOutcome == LOADED ? std::vector<std::string>()
                                         : std::vector<std::string>{Line("CGUIText::SetTextString", uiLength)},
                      kLog.m_vLines)
                << uiFree;
            return eOutcome;
        };
        // The least free heap that does not keep "xy", by halving between the
        // reserve (kept) and 1 MB (taken).
        size_t uiKept = CGUIFactoryManager::RECORD_HEAP_RESERVE;
        size_t uiTaken = 1u << 20;
        ASSERT_EQ(KEPT, Try(uiKept));
        ASSERT_EQ(LOADED, Try(uiTaken));
        while (uiTaken - uiKept > 1)
        {
            const size_t uiMiddle = uiKept + (uiTaken - uiKept) / 2;
            (Try(uiMiddle) == KEPT ? uiKept : uiTaken) = uiMiddle;
        }
        EXPECT_EQ(CGUIFactoryManager::RECORD_HEAP_RESERVE + c.ullCost, uiTaken);
        EXPECT_EQ(LOADED, Try(uiTaken)) << uiTaken;
        EXPECT_EQ(KEPT, Try(uiTaken - 1)) << uiTaken;
    }
}

// A single-line text wider than its box and shown without an ellipsis is laid out
// as one line of the whole text. On every heap from too small to ample it is laid
// out whole or refused with its line and left empty: never a line that lost its
// text without a word.
TEST_F(GUITextHeap, AWideTextWithoutEllipsisIsLaidOutWholeOrRefused)
{
    const eC_String kLong = Repeated(u"w", 3000);
    unsigned int uiWhole = 0;
    unsigned int uiRefused = 0;
    for (size_t uiFree = 2000; uiFree <= 16000; uiFree += 250)
    {
        CGUIText* pkText = Hold(new CGUIText(m_pkHolder, kLong, 0, 0, true));
        pkText->SetEllipsis(false);
        LogLines kLog;
        kLog.m_vLines.reserve(4);
        unsigned int uiLines = 0;
        unsigned int uiLineLength = 0;
        WithFreeHeap(uiFree, [&]() {
            pkText->AdaptText();
            uiLines = pkText->GetLines().GetQuantity();
            uiLineLength = uiLines > 0 ? pkText->GetLines().GetFirstNode()->value.kString.GetLength() : 0;
        });
        const bool bWhole = uiLines == 1 && uiLineLength == 3000 && kLog.m_vLines.empty();
        const bool bRefused = pkText->GetText().IsEmpty() &&
                              kLog.m_vLines == std::vector<std::string>{Line("CGUIText::AdaptText", 3000)};
        EXPECT_TRUE(bWhole || bRefused) << uiFree << " free: " << uiLines << " lines, the first of " << uiLineLength
                                        << " characters, " << kLog.m_vLines.size() << " log lines";
        uiWhole += bWhole ? 1 : 0;
        uiRefused += bRefused ? 1 : 0;
    }
    EXPECT_GT(uiWhole, 0u);
    EXPECT_GT(uiRefused, 0u);
}

// A copy or a layout that finds no room refuses its text with one line naming the
// type and the length: a literal text made in code and a copy start empty, a
// scrolling text whose lines of the whole text do not fit when it starts to move
// is left empty, a language text whose display order finds no room (given, or
// for one line) is shown as stored, which its layout says under the operation
// whose display order found no room (a text turned single-line said it under
// SetTextID, which it never ran), and a text turned
// multi-line whose paragraphs' display order finds none keeps the order it had,
// said at once. The holder goes on: it is drawn, and its text takes a new one.
TEST_F(GUITextHeap, ACopyOrALayoutThatFindsNoRoomRefusesItsTextWithOneLine)
{
    const eC_String kLong = Repeated(u"w ", 1500);
    const eC_String kArabic = Repeated(std::u16string(1, 0x0628), 3000);
    const eC_String kParagraphs = Repeated(std::u16string(1, 0x0628), 1500) + "\n" + Repeated(std::u16string(1, 0x0645), 1500);
    // A text of the holder showing text eID, text 1 holding kText.
    const auto Language = [&](const eC_String& kText, TextResource_t eID, bool bSingleLine) {
        CGUIComponentManager::GetInstance().GetLocalisationHandler().GetTable().SetText(1, kText);
        return Hold(new CGUIText(m_pkHolder, eID, 0, 0, bSingleLine));
    };
    const auto LaidOut = [](CGUIText* pkText) {
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        pkText->GetRequiredTextSpace(fWidth, fHeight);
        return pkText;
    };
    // One character a line: the whole text makes 1,500 lines.
    TextHolder* pkNarrow = new TextHolder(m_pkRoot, 10, 200, 20, 40);
    const auto Scrolling = [&](bool bVertical) {
        CGUIScrollingText* pkText = new CGUIScrollingText(pkNarrow, kLong, 0, 0, false);
        pkText->SetScrollingCondition(CGUIScrollingText::SCROLL_ALWAYS);
        pkText->SetScrollVertical(bVertical);
        delete pkNarrow->m_pkText;
        pkNarrow->m_pkText = pkText;
        return pkText;
    };
    const struct
    {
        const char* pcName;
        size_t uiFree;
        // Makes the text before the heap is made small, and what runs on it.
        std::function<CGUIText*()> Make;
        std::function<CGUIText*(CGUIText*)> Run;
        std::string kLine;
        std::u16string kShown;
    } ckCases[] = {
        {"made in code", 4u << 10, []() { return nullptr; },
         [&](CGUIText*) { return Hold(new CGUIText(m_pkHolder, kLong, 0, 0, false)); },
         Line("CGUIText::CGUIText", 3000), u""},
        {"copied", 4u << 10, [&]() { return Hold(new CGUIText(m_pkHolder, kLong, 0, 0, false)); },
         [&](CGUIText* pkText) { return Hold(pkText->Clone()); }, Line("CGUIText::SetTextString", 3000), u""},
        {"scrolling upwards", 16u << 10, [&]() { return Scrolling(true); },
         [&](CGUIText* pkText) {
             static_cast<CGUIScrollingText*>(pkText)->CheckScrollingCondition();
             return pkText;
         },
         Line("CGUIScrollingText::AdaptText", 3000), u""},
        {"scrolling sideways", 8u << 10, [&]() { return Scrolling(false); },
         [&](CGUIText* pkText) {
             static_cast<CGUIScrollingText*>(pkText)->CheckScrollingCondition();
             return pkText;
         },
         Line("CGUIScrollingText::AdaptText", 3000), u""},
        // Room for the shaped units (6 KB), but not for their string beside them.
        {"language text in display order", 9u << 10, [&]() { return Language(kArabic, 2, true); },
         [&](CGUIText* pkText) {
             pkText->SetTextID(1);
             return LaidOut(pkText);
         },
         "ERROR: CGUIText::SetTextID: A text of 3000 characters in display order does not fit into the free memory; "
         "text 1 is shown as stored.\n",
         ToUtf16(kArabic)},
        {"language text of paragraphs turned single-line in display order", 9u << 10,
         [&]() { return Language(kParagraphs, 1, false); },
         [&](CGUIText* pkText) {
             pkText->SetTextSingleLine(true);
             return LaidOut(pkText);
         },
         "ERROR: CGUIText::SetTextSingleLine: A text of 3001 characters in display order does not fit into the free "
         "memory; text 1 is shown as stored.\n",
         ToUtf16(kParagraphs)},
        {"editable language text of paragraphs turned single-line in display order", 9u << 10,
         [&]() {
             CGUIComponentManager::GetInstance().GetLocalisationHandler().GetTable().SetText(1, kParagraphs);
             return Hold(new CGUIEditableText(m_pkHolder, 1, 0, 0, 100, true));
         },
         [&](CGUIText* pkText) {
             pkText->SetTextSingleLine(true);
             return LaidOut(pkText);
         },
         "ERROR: CGUIEditableText::SetTextSingleLine: A text of 3001 characters in display order does not fit into "
         "the free memory; text 1 is shown as stored.\n",
         ToUtf16(kParagraphs)},
        // Its paragraphs' display form finds no room: it keeps the one of a line.
        {"turned multi-line in display order", 9u << 10,
         [&]() { return Hold(new CGUIText(m_pkHolder, kParagraphs, 0, 0, true)); },
         [&](CGUIText* pkText) {
             pkText->SetTextSingleLine(false);
             return pkText;
         },
         "ERROR: CGUIText::SetTextSingleLine: A text of 3001 characters in display order does not fit into the free "
         "memory; it is shown in the order it had.\n",
         DisplayFormOf(ToUtf16(kParagraphs), false)},
    };
    BidiSwitch kBidi(true);
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcName);
        CGUIText* pkText = c.Make();
        LogLines kLog;
        kLog.m_vLines.reserve(4);
        WithFreeHeap(c.uiFree, [&]() { pkText = c.Run(pkText); });
        EXPECT_EQ(std::vector<std::string>{c.kLine}, kLog.m_vLines);
        ASSERT_NE(nullptr, pkText);
        EXPECT_TRUE(c.kShown == ToUtf16(pkText->GetText())) << pkText->GetText().GetLength();
        Redraw();
        pkText->SetTextString(eC_String("ab"));
        EXPECT_EQ("ab", ToStd(pkText->GetText()));
        EXPECT_EQ(std::vector<std::string>{c.kLine}, kLog.m_vLines);
    }
}
