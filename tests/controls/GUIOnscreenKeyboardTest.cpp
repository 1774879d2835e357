#include "Include/Core/Control/GUIOnscreenKeyboard.h"

#include "controls/GUIOnscreenKeyboardLayout.h"
#include "core/GUITimer.h"
#include "Include/Core/Control/GUIBaseButton.h"
#include "Include/Core/Control/GUIBaseInputField.h"
#include "Include/Core/Control/GUIEdit.h"
#include "Include/Core/Control/GUIEditableText.h"
#include "resources/GUIGeneralResourceManager.h"
#include "resources/GUIResourceManager.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/KeyboardLayoutFiles.h"
#include "tests/support/LogLines.h"
#include "tests/support/ResourceImage.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;

std::string Tag(const char* pcName, const std::string& kValue)
{
    return std::string("<") + pcName + ">" + kValue + "</" + pcName + ">\n";
}

// Sub keys labelled by their code.
std::vector<LayoutKey> SubKeys(const std::vector<uint32_t>& kCodes)
{
    std::vector<LayoutKey> kKeys;
    for (uint32_t uiCode : kCodes)
        kKeys.push_back({1, "", uiCode, 1, {}});
    return kKeys;
}

const unsigned int CHAR = 1, SPECIAL = 2, INERT = 3, TO_NUMERIC = 6, TO_LOWER = 5;

// Lower case: a top row of four keys, q with seven sub keys and w with three; a
// middle row a (three sub keys), backspace of weight 2, s; a bottom row with the
// page key, a space of weight 2, an inert key and a key of weight 0. Digits: 1, 2, 3
// and the key back.
const std::vector<LayoutPage> LAYOUT = {
    {1,
     {{{CHAR, "q", 'q', 1, SubKeys({'1', '2', '3', '4', '5', '6', '7'})}, {CHAR, "w", 'w', 1, SubKeys({'x', 'y', 'z'})},
       {CHAR, "e", 'e', 1, {}}, {CHAR, "r", 'r', 1, {}}},
      {{CHAR, "a", 'a', 1, SubKeys({0xE0, 0xE1, 0xE2})}, {SPECIAL, "<", 8, 2, {}}, {CHAR, "s", 's', 1, {}}},
      {{TO_NUMERIC, "123", 0, 1, {}}, {SPECIAL, "_", 32, 2, {}}, {INERT, ".", '.', 1, {}}, {CHAR, "o", 'o', 0, {}}}}},
    {3, {{{CHAR, "1", '1', 1, {}}, {CHAR, "2", '2', 1, {}}, {CHAR, "3", '3', 1, {}}}, {{TO_LOWER, "abc", 0, 1, {}}}}},
};

const GeneralResource_t LAYOUT_ID = 1;
const ObjectHandle_t KEYBOARD_ID = 30;
const ObjectHandle_t EDIT_ID = 20;
const ObjectHandle_t FIELD_ID = 21;
const ObjectHandle_t BUTTON_ID = 22;

// An edit that records the keys it is sent, "char N" and "key N".
class RecordingEdit : public CGUIEdit
{
public:
    RecordingEdit(CGUICompositeObject* pkParent, ObjectHandle_t uiID)
        : CGUIEdit(pkParent, 10, 10, 200, 30, eC_String(""), ACCEPT_ALL, uiID)
    {
    }
    bool DoChar(const unsigned int& uiCharacter, const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers) override
    {
        m_kKeys.push_back("char " + std::to_string(uiCharacter));
        return CGUIEdit::DoChar(uiCharacter, eKeyID, uiModifiers);
    }
    bool DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers) override
    {
        m_kKeys.push_back("key " + std::to_string(eKeyID));
        return CGUIEdit::DoKeyDown(eKeyID, uiModifiers);
    }
    Strings m_kKeys;
};

// A 400 x 120 keyboard at (100, 300) (rows of 40 pixels, the top row's keys 100
// wide) on the recording wrappers and the test clock, its layout the resource
// image's "kbd.xml" (general resource 1); the framework's key images -41 and -44
// and font -2 are registered; a recording edit has the focus.
class GUIOnscreenKeyboards : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        ImageControlFixture::SetUp();
        Resources().RegisterImageResource("image-41.png", -41, false);
        Resources().RegisterImageResource("image-44.png", -44, false);
        Resources().RegisterFontResource("Two.ttf", -2, 12, CFntWrap::FNT_NORMAL, false);
        m_pkGfx->m_kLoads.clear();
        InstallLayout(LayoutVersion2(false, LAYOUT));
        m_pkEdit = new RecordingEdit(m_pkRoot, EDIT_ID);
        m_pkEdit->RequestFocus();
    }
    void TearDown() override
    {
        delete m_pkKeyboard;
        m_pkKeyboard = nullptr;
        ImageControlFixture::TearDown();
    }

    void InstallLayout(const std::string& kXml)
    {
        m_kImage.Install({{"kbd.xml", kXml}});
        Resources().RegisterGeneralResource("kbd.xml", LAYOUT_ID, false);
    }

    // The record of the version: colours 0xFF000001 to 0xFF000005 (the second as
    // global property -12), images 1, 2 and 3, font 3, nine-patch 1, 2, 3, 4;
    // stopped before the tag kStopBefore when one is given.
    static void AddRecord(MemoryStreamReader& kReader, int iVersion, ObjectHandle_t uiTarget = 0,
                          GeneralResource_t eLayout = LAYOUT_ID, bool bPreview = false, bool bSubKeys = true,
                          const std::string& kStopBefore = "")
    {
        kReader.Add("ClassVersion", iVersion);
        AddControlObjectRecord(kReader, CGUIRect(100, 300, 500, 420), 255, false, KEYBOARD_ID);
        kReader.AddTag("GUIOnscreenKeyboard").Add("Layout", eLayout).Add("Font", 3);
        if (kStopBefore == "FontColor")
            return;
        kReader.Add("FontColor", "0xFF000001").Add("FontColorSelected", "-12").Add("ButtonImage", 1);
        if (kStopBefore == "BackgroundColor")
            return;
        kReader.Add("BackgroundColor", "0xFF000003").Add("ButtonImageSelected", 2);
        kReader.Add("BackgroundColorSelected", "0xFF000004");
        if (iVersion >= 2)
            kReader.Add("OverlayImage", 3).Add("BackgroundColorOverlay", "0xFF000005").Add("UseOverlay", bPreview);
        if (iVersion >= 3)
            kReader.Add("AllowSubChars", bSubKeys);
        kReader.AddTag("NinePatchBorders").Add("Top", 1).Add("Bottom", 2).Add("Left", 3).Add("Right", 4);
        kReader.AddTag("/NinePatchBorders").Add("TargetObject", uiTarget).AddTag("/GUIOnscreenKeyboard");
    }

    // A keyboard read from a record of version 3 (plain colours: no images), in the root.
    CGUIOnscreenKeyboard* MakeKeyboard(ObjectHandle_t uiTarget = 0, bool bPreview = false, bool bSubKeys = true)
    {
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", 3);
        AddControlObjectRecord(kReader, CGUIRect(100, 300, 500, 420), 255, false, KEYBOARD_ID);
        kReader.AddTag("GUIOnscreenKeyboard").Add("Layout", LAYOUT_ID).Add("Font", 3);
        kReader.Add("FontColor", "0xFF000001").Add("FontColorSelected", "0xFF000002").Add("ButtonImage", 0);
        kReader.Add("BackgroundColor", "0xFF000003").Add("ButtonImageSelected", 0);
        kReader.Add("BackgroundColorSelected", "0xFF000004").Add("OverlayImage", 0);
        kReader.Add("BackgroundColorOverlay", "0xFF000005").Add("UseOverlay", bPreview).Add("AllowSubChars", bSubKeys);
        kReader.AddTag("NinePatchBorders").Add("Top", 0).Add("Bottom", 0).Add("Left", 0).Add("Right", 0);
        kReader.AddTag("/NinePatchBorders").Add("TargetObject", uiTarget).AddTag("/GUIOnscreenKeyboard");
        m_pkKeyboard = new CGUIOnscreenKeyboard;
        m_pkRoot->AddObject(m_pkKeyboard);
        m_pkKeyboard->ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        Redraw();
        return m_pkKeyboard;
    }

    // The key under the point: "row index", "sub index" or "none".
    std::string Hit(float fX, float fY) const
    {
        bool bSub = false;
        unsigned int uiRow = 0, uiIndex = 0;
        if (!m_pkKeyboard->GetKeyIndex(fX, fY, bSub, uiRow, uiIndex))
            return "none";
        return (bSub ? "sub " : std::to_string(uiRow) + " ") + std::to_string(uiIndex);
    }

    void Advance(unsigned int uiMs)
    {
        for (unsigned int uiStep = 0; uiStep < uiMs; uiStep += 10)
        {
            m_kClock.Advance(10);
            CGUIComponentManager::GetInstance().GetTimer().Process();
        }
    }
    // Pressed for the time, then released; each move of the path 100 ms apart, the
    // frames redrawn between.
    void Press(const std::vector<CGUIPoint>& kPath, unsigned int uiHold)
    {
        Pointer(EVENT_LEFT_BUTTON_DOWN, static_cast<int>(kPath[0].m_fX), static_cast<int>(kPath[0].m_fY));
        Redraw();
        Advance(uiHold);
        Redraw();
        for (size_t n = 1; n < kPath.size(); ++n)
        {
            Pointer(EVENT_POINTER_MOVE, static_cast<int>(kPath[n].m_fX), static_cast<int>(kPath[n].m_fY));
            Redraw();
            Advance(100);
        }
        Pointer(EVENT_LEFT_BUTTON_UP, static_cast<int>(kPath.back().m_fX), static_cast<int>(kPath.back().m_fY));
        Redraw();
    }

    // Whether one of the rectangles waiting for a redraw holds the rectangle.
    bool PendingCovers(const CGUIRect& kRect) const
    {
        for (const std::string& kPending : m_pkGfx->Pending())
        {
            float afCorner[4] = {0, 0, 0, 0};
            if (std::sscanf(kPending.c_str(), "%f,%f,%f,%f", &afCorner[0], &afCorner[1], &afCorner[2], &afCorner[3]) ==
                    4 &&
                afCorner[0] <= kRect.GetX1() && afCorner[1] <= kRect.GetY1() && afCorner[2] >= kRect.GetX2() &&
                afCorner[3] >= kRect.GetY2())
                return true;
        }
        return false;
    }

    // A redraw of the keyboard's area alone.
    void RedrawKeyboard()
    {
        m_pkGfx->InvalidateRect(CGUIRect(100, 300, 500, 420));
        m_pkGfx->ClearRecords();
        m_pkFnt->m_kCalls.clear();
        m_pkGfx->RedrawGUI();
    }

    // The recorded filled rectangles, "x1,y1,x2,y2" each.
    Strings Fills() const
    {
        Strings kFills;
        for (const auto& kCall : m_pkGfx->m_kCalls)
            if (kCall.kWhat == "FilledRect")
                kFills.push_back(RectText(kCall.kRect));
        return kFills;
    }

    TestClock m_kClock;
    InstalledResourceImage m_kImage;
    RecordingEdit* m_pkEdit = nullptr;
    CGUIOnscreenKeyboard* m_pkKeyboard = nullptr;
};

// Centres of the keys on screen.
const CGUIPoint Q = {150, 320}, W = {250, 320}, E = {350, 320}, A = {150, 360}, BACKSPACE = {300, 360},
                S = {450, 360}, NUMERIC = {150, 400}, SPACE = {300, 400}, DOT = {450, 400};
}  // namespace

TEST_F(GUIOnscreenKeyboards, RecordsOfEveryVersion)
{
    const struct
    {
        int iVersion;
        ImageResource_t ePreview;
        unsigned int uiOverlay;
        bool bPreview;
        bool bSubKeys;
    } ckCases[] = {{1, 0, 0xFFFFFFFFu, true, true}, {2, 3, 0xFF000005u, false, true}, {3, 3, 0xFF000005u, false, false}};
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.iVersion);
        MemoryStreamReader kReader;
        AddRecord(kReader, kCase.iVersion, EDIT_ID, LAYOUT_ID, false, false);
        CGUIOnscreenKeyboard kKeyboard;
        m_pkRoot->AddObject(&kKeyboard);
        kKeyboard.ReadFromStream();
        m_pkRoot->RemoveObject(&kKeyboard);
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(LAYOUT_ID, kKeyboard.GetLayoutResource());
        EXPECT_EQ(3, kKeyboard.GetFont());
        EXPECT_EQ(1, kKeyboard.GetKeyImage());
        EXPECT_EQ(2, kKeyboard.GetSelectedKeyImage());
        EXPECT_EQ(kCase.ePreview, kKeyboard.GetPreviewImage());
        EXPECT_EQ((std::vector<unsigned int>{0xFF000001u, 0xFF000012u, 0xFF000003u, 0xFF000004u, kCase.uiOverlay}),
                  (std::vector<unsigned int>{kKeyboard.GetColorValue(0), kKeyboard.GetColorValue(1),
                                             kKeyboard.GetColorValue(2), kKeyboard.GetColorValue(3),
                                             kKeyboard.GetColorValue(4)}));
        EXPECT_EQ(ColorValue_t::COLOR_PROPERTY, kKeyboard.GetColorProperty(1).ubKind);
        EXPECT_EQ(kCase.bPreview, kKeyboard.GetUsePreview());
        EXPECT_EQ(kCase.bSubKeys, kKeyboard.GetAllowSubKeys());
        const CGUINinePatch& kBorders = kKeyboard.GetNinePatch();
        EXPECT_EQ((std::vector<unsigned int>{1, 2, 3, 4}), (std::vector<unsigned int>{kBorders.GetTop(), kBorders.GetBottom(),
                                                                                     kBorders.GetLeft(), kBorders.GetRight()}));
        EXPECT_EQ(EDIT_ID, kKeyboard.GetTargetObject());
        EXPECT_FALSE(kKeyboard.IsFocussable());
        ASSERT_NE(nullptr, kKeyboard.GetLayout());
        EXPECT_EQ(2u, kKeyboard.GetLayout()->GetNumberOfPages());
        EXPECT_EQ(120.0f, kKeyboard.GetKeyAreaHeight());
    }
    // The layout's general resource was given back each time.
    EXPECT_EQ(nullptr, CGUIComponentManager::GetInstance().GetGeneralResourceManager().GetData(LAYOUT_ID));
}

TEST_F(GUIOnscreenKeyboards, EveryStoredImageHoldsOneRequest)
{
    // A record that fails after its first image: the defaults were given back before
    // it, the image read is given back once, by the destructor.
    {
        CGUIOnscreenKeyboard kKeyboard;
        EXPECT_EQ(1u, Loads(-41));
        EXPECT_EQ(1u, Loads(-44));
        MemoryStreamReader kReader;
        AddRecord(kReader, 3, 0, LAYOUT_ID, false, true, "BackgroundColor");
        EXPECT_THROW(kKeyboard.ReadFromStream(), CGUIStreamingException);
        EXPECT_EQ(1u, Unloads(-41));
        EXPECT_EQ(1u, Unloads(-44));
        EXPECT_EQ(1u, Loads(1));
        EXPECT_EQ(0u, Unloads(1));
    }
    EXPECT_EQ(1u, Unloads(1));
    // Failing before its images, the record leaves the defaults given back once only.
    {
        LogLines kLog;
        {
            CGUIOnscreenKeyboard kKeyboard;
            MemoryStreamReader kReader;
            AddRecord(kReader, 3, 0, LAYOUT_ID, false, true, "FontColor");
            EXPECT_THROW(kKeyboard.ReadFromStream(), CGUIStreamingException);
        }
        EXPECT_EQ(2u, Unloads(-41));
        EXPECT_EQ(2u, Unloads(-44));
        EXPECT_EQ(Strings(), kLog.m_vLines);
    }
    // A whole record holds one request on each of its images, however often it is
    // read: the keyboard's end gives each back, so each unloads.
    {
        CGUIOnscreenKeyboard kKeyboard;
        for (int n = 0; n < 2; ++n)
        {
            MemoryStreamReader kReader;
            AddRecord(kReader, 2);
            kKeyboard.ReadFromStream();
        }
        m_pkGfx->m_kLoads.clear();
    }
    for (ImageResource_t eImage : {1, 2, 3})
        EXPECT_EQ(1u, Unloads(eImage)) << eImage;
    EXPECT_EQ(0u, Unloads(-41));
}

TEST_F(GUIOnscreenKeyboards, KeysGoToTheTargetEditAtRelease)
{
    MakeKeyboard();
    const struct
    {
        CGUIPoint kAt;
        unsigned int uiHold;
        Strings kAtPress;
        Strings kAtRelease;
    } ckCases[] = {
        // A tap shorter than the long press: one character at release.
        {Q, 490, {}, {"char 113"}},
        // A long press without sub keys: still the key, once.
        {E, 900, {}, {"char 101"}},
        // Backspace tapped, and held for 1 s: at 500, 750 and 1000 ms, nothing more at release.
        {BACKSPACE, 200, {}, {"key 11"}},
        {BACKSPACE, 1000, {"key 11", "key 11", "key 11"}, {}},
        {BACKSPACE, 740, {"key 11"}, {}},
        {SPACE, 100, {}, {"char 32"}},
        // An inert key sends nothing.
        {DOT, 100, {}, {}},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.kAt.m_fX) + "," + std::to_string(kCase.kAt.m_fY));
        m_pkEdit->m_kKeys.clear();
        Pointer(EVENT_LEFT_BUTTON_DOWN, static_cast<int>(kCase.kAt.m_fX), static_cast<int>(kCase.kAt.m_fY));
        Advance(kCase.uiHold);
        EXPECT_EQ(kCase.kAtPress, m_pkEdit->m_kKeys);
        Pointer(EVENT_LEFT_BUTTON_UP, static_cast<int>(kCase.kAt.m_fX), static_cast<int>(kCase.kAt.m_fY));
        Strings kAll = kCase.kAtPress;
        kAll.insert(kAll.end(), kCase.kAtRelease.begin(), kCase.kAtRelease.end());
        EXPECT_EQ(kAll, m_pkEdit->m_kKeys);
        EXPECT_FALSE(CGUIComponentManager::GetInstance().GetTimer().IsAnimating(m_pkKeyboard));
        EXPECT_TRUE(m_pkEdit->IsFocussed());
    }
    // The page key switches to the digits at release and sends nothing; "abc" back.
    m_pkEdit->m_kKeys.clear();
    Tap(NUMERIC.m_fX, NUMERIC.m_fY);
    EXPECT_EQ(1, m_pkKeyboard->GetCurrentPage());
    Tap(250, 330);
    Tap(250, 390);
    EXPECT_EQ(0, m_pkKeyboard->GetCurrentPage());
    EXPECT_EQ(Strings{"char 50"}, m_pkEdit->m_kKeys);
}

TEST_F(GUIOnscreenKeyboards, TargetObjectOrFocusedEdit)
{
    CGUIBaseInputField* pkField = new CGUIBaseInputField(m_pkRoot, 10, 50, 200, 30, eC_String(""),
                                                         CGUIEdit::ACCEPT_ALL, FIELD_ID);
    CGUIBaseButton* pkButton = new CGUIBaseButton(m_pkRoot, 10, 90, 100, 30, eC_String("b"),
                                                  NSmartPtr::SharedPtr<CGUICommand>(), BUTTON_ID);
    pkButton->SetFocussable(true);
    const struct
    {
        ObjectHandle_t uiTarget;
        CGUIObject* pkFocus;
        CGUIEdit* pkExpected;
    } ckCases[] = {
        {FIELD_ID, pkButton, pkField->GetEdit()}, {EDIT_ID, pkButton, m_pkEdit}, {0, pkButton, nullptr},
        {0, m_pkEdit, m_pkEdit},                  {BUTTON_ID, m_pkEdit, nullptr}, {99, m_pkEdit, nullptr},
    };
    MakeKeyboard();
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.uiTarget);
        m_pkKeyboard->SetTargetObject(kCase.uiTarget);
        kCase.pkFocus->RequestFocus();
        EXPECT_EQ(kCase.pkExpected, m_pkKeyboard->GetObject());
    }
    // Through the field's edit while the button keeps the focus.
    m_pkKeyboard->SetTargetObject(FIELD_ID);
    pkButton->RequestFocus();
    Tap(static_cast<int>(W.m_fX), static_cast<int>(W.m_fY));
    EXPECT_EQ("w", ToStd(pkField->GetEdit()->GetLabel()->GetPassword()));
    EXPECT_TRUE(pkButton->IsFocussed());
}

TEST_F(GUIOnscreenKeyboards, SubKeyBoxGeometry)
{
    const struct
    {
        float fWidth;
        CGUIPoint kKey;
        const char* pcBox;
        // The keyboard's place while the box is open.
        float fTop;
        float fHeight;
        std::vector<std::pair<CGUIPoint, std::string>> kHits;
    } ckCases[] = {
        // Seven sub keys: two rows of four, the cells shrunk to (400 - 10) / 4; the box
        // at the left margin. The top-row key grows the keyboard by the box's 80.
        {400, Q, "105,225,495,305", 220, 200,
         {{{153, 245}, "sub 0"}, {{446, 245}, "sub 3"}, {{153, 285}, "sub 4"}, {{348, 285}, "sub 6"},
          {{446, 285}, "none"}, {{150, 315}, "0 0"}}},
        // Half a pixel wider: the box rounds up to 391 and its left edge goes below the
        // margin, to width - 5 - 391.
        {400.5f, Q, "104.5,225,495.5,305", 220, 200, {{{110, 245}, "sub 0"}}},
        // Three sub keys: one row of whole cells, from the margin; room for 40 above.
        {400, W, "105,265,405,305", 260, 160,
         {{{150, 285}, "sub 0"}, {{250, 285}, "sub 1"}, {{350, 300}, "sub 2"}, {{450, 285}, "none"}}},
        // A middle-row key's box fits above it: no growth; 5 pixels over the key's top.
        {400, A, "105,305,405,345", 300, 120,
         {{{250, 340}, "sub 1"}, {{350, 344}, "sub 2"}, {{450, 340}, "1 2"}, {{250, 350}, "1 1"}}},
    };
    MakeKeyboard();
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::string(kCase.pcBox));
        m_pkKeyboard->SetWidth(kCase.fWidth);
        Redraw();
        Pointer(EVENT_LEFT_BUTTON_DOWN, static_cast<int>(kCase.kKey.m_fX), static_cast<int>(kCase.kKey.m_fY));
        Redraw();
        const Strings kKeysBefore = Calls("Text");
        Advance(500);
        Redraw();
        EXPECT_TRUE(m_pkKeyboard->AreSubKeysShown());
        EXPECT_EQ(kCase.pcBox, RectText(m_pkKeyboard->GetSubKeyBox()));
        EXPECT_EQ(kCase.fTop, m_pkKeyboard->GetRelYPos());
        EXPECT_EQ(kCase.fHeight, m_pkKeyboard->GetHeight());
        EXPECT_EQ(120.0f, m_pkKeyboard->GetKeyAreaHeight());
        // The keys stay where they were on screen.
        const Strings kKeysNow = Calls("Text");
        const size_t uiKeys = kKeysBefore.size() - 1;
        ASSERT_LT(uiKeys, kKeysNow.size());
        EXPECT_EQ(Strings(kKeysBefore.begin(), kKeysBefore.begin() + uiKeys),
                  Strings(kKeysNow.begin(), kKeysNow.begin() + uiKeys));
        for (const auto& kHit : kCase.kHits)
            EXPECT_EQ(kHit.second, Hit(kHit.first.m_fX, kHit.first.m_fY))
                << kHit.first.m_fX << "," << kHit.first.m_fY;
        // Released away from the box: place and size return, and the box's old
        // rectangle belongs to the keys below it again.
        Pointer(EVENT_LEFT_BUTTON_UP, static_cast<int>(kCase.kKey.m_fX), static_cast<int>(kCase.kKey.m_fY));
        Redraw();
        EXPECT_FALSE(m_pkKeyboard->AreSubKeysShown());
        EXPECT_FALSE(m_pkKeyboard->GetSubKeyBox().IsValid());
        EXPECT_EQ(300.0f, m_pkKeyboard->GetRelYPos());
        EXPECT_EQ(120.0f, m_pkKeyboard->GetHeight());
        EXPECT_FALSE(m_pkKeyboard->IsEnlarged());
    }
    EXPECT_EQ("1 1", Hit(250, 340));
}

TEST_F(GUIOnscreenKeyboards, SlidingIntoTheBoxAndOut)
{
    MakeKeyboard();
    const struct
    {
        std::vector<CGUIPoint> kPath;
        unsigned int uiHold;
        bool bAllowed;
        Strings kSent;
    } ckCases[] = {
        // Onto the second of three sub keys; back onto the key keeps that choice.
        {{W, {250, 285}}, 500, true, {"char 121"}},
        {{W, {250, 285}, W}, 500, true, {"char 121"}},
        // Released without entering the box: the key itself.
        {{W}, 500, true, {"char 119"}},
        // From a sub key onto another key: that key.
        {{A, {250, 340}, S}, 500, true, {"char 115"}},
        // Onto the fifth of seven: the lower row's first cell.
        {{Q, {153, 285}}, 500, true, {"char 53"}},
        // Without sub keys allowed no box opens; the key goes once.
        {{W}, 900, false, {"char 119"}},
        // Off every key: nothing.
        {{E, {350, 250}}, 100, true, {}},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.kSent.empty() ? "nothing" : kCase.kSent[0]);
        m_pkKeyboard->SetAllowSubKeys(kCase.bAllowed);
        m_pkEdit->m_kKeys.clear();
        Press(kCase.kPath, kCase.uiHold);
        EXPECT_EQ(kCase.kSent, m_pkEdit->m_kKeys);
        EXPECT_EQ(300.0f, m_pkKeyboard->GetRelYPos());
        EXPECT_FALSE(m_pkKeyboard->IsKeyPressed());
    }
}

TEST_F(GUIOnscreenKeyboards, KeyAreaWithoutHeightHitsNothing)
{
    MakeKeyboard();
    EXPECT_EQ("2 0", Hit(150, 390));
    m_pkKeyboard->SetHeight(0);
    Redraw();
    EXPECT_EQ("none", Hit(150, 390));
    EXPECT_EQ("none", Hit(150, 300));
}

TEST_F(GUIOnscreenKeyboards, DrawsOnlyTheKeysOfTheRedrawnArea)
{
    MemoryStreamReader kReader;
    AddRecord(kReader, 3, 0, LAYOUT_ID, true);
    m_pkKeyboard = new CGUIOnscreenKeyboard;
    m_pkRoot->AddObject(m_pkKeyboard);
    m_pkKeyboard->ReadFromStream();
    Redraw();
    // Every valid key of the page, with the key image and its borders.
    EXPECT_EQ(10u, m_pkGfx->m_kNinePatches.size());
    EXPECT_EQ("1 300,300,400,340 borders 1,2,3,4 alpha 255", m_pkGfx->m_kNinePatches[2]);
    // A redraw of a corner of "e": that key alone.
    m_pkGfx->InvalidateRect(CGUIRect(310, 305, 320, 315));
    m_pkGfx->ClearRecords();
    m_pkFnt->m_kCalls.clear();
    m_pkGfx->RedrawGUI();
    EXPECT_EQ(Strings{"1 300,300,400,340 borders 1,2,3,4 alpha 255"}, m_pkGfx->m_kNinePatches);
    EXPECT_EQ(Strings{"Text 345,320 e"}, Calls("Text"));
    // Pressed, "q" gets the selected image, and its preview, twice its height, keeps
    // 5 pixels inside the keyboard; release redraws where the preview was.
    Pointer(EVENT_LEFT_BUTTON_DOWN, 150, 320);
    Redraw();
    EXPECT_EQ("2 100,300,200,340 borders 1,2,3,4 alpha 255", m_pkGfx->m_kNinePatches[0]);
    EXPECT_EQ("3 105,260,205,340 borders 1,2,3,4 alpha 255", m_pkGfx->m_kNinePatches.back());
    EXPECT_EQ("Text 150,280 q", Calls("Text").back());
    Pointer(EVENT_LEFT_BUTTON_UP, 150, 320);
    EXPECT_TRUE(PendingCovers(CGUIRect(105, 260, 205, 340)));
}

TEST_F(GUIOnscreenKeyboards, WithoutLayoutOrPages)
{
    const std::string kEmpty = "<KeyboardLayout>\n" + Tag("Version", "2") + Tag("Pages", "0") + "</KeyboardLayout>\n";
    for (const std::string& kLayout : {std::string(), kEmpty})
    {
        SCOPED_TRACE(kLayout);
        if (!kLayout.empty())
            InstallLayout(kLayout);
        delete m_pkKeyboard;
        MemoryStreamReader kReader;
        AddRecord(kReader, 3, 0, kLayout.empty() ? 0 : LAYOUT_ID);
        m_pkKeyboard = new CGUIOnscreenKeyboard;
        m_pkRoot->AddObject(m_pkKeyboard);
        m_pkKeyboard->ReadFromStream();
        RedrawKeyboard();
        ASSERT_FALSE(Fills().empty());
        EXPECT_EQ("100,300,500,420", Fills().back());
        ASSERT_LE(2u, m_pkGfx->m_kColors.size());
        EXPECT_EQ((std::vector<unsigned int>{0xFF000003u, 0xFF000001u}),
                  std::vector<unsigned int>(m_pkGfx->m_kColors.end() - 2, m_pkGfx->m_kColors.end()));
        EXPECT_EQ("Text 220,354 No Layout Loaded", Calls("Text").back());
        // Presses select nothing.
        Pointer(EVENT_LEFT_BUTTON_DOWN, 150, 320);
        EXPECT_FALSE(m_pkKeyboard->IsKeyPressed());
        Pointer(EVENT_LEFT_BUTTON_UP, 150, 320);
    }
}

TEST_F(GUIOnscreenKeyboards, BrokenOrMissingLayoutFiles)
{
    const struct
    {
        std::string kFile;
        const char* pcLog;
    } ckCases[] = {
        // The report names the file, which the reader does not know.
        {"<KeyboardLayout>\n<Version>2</Version>\n<Pages>1</Pages>\n<Row>\n",
         "ERROR: CGUIOnscreenKeyboard::LoadLayout: Caught a streaming exception. Problem encountered while streaming "
         "file kbd.xml (Line 3) \n"},
        {"", "ERROR: layout file not found!\n"},
        {"absent", "ERROR: CGUIGeneralResourceManager::ApplyInterpreter: Requested resource not found: 1."},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcLog);
        if (kCase.kFile == "absent")
            Resources().RegisterGeneralResource("absent.xml", LAYOUT_ID, false);
        else if (!kCase.kFile.empty())
            InstallLayout(kCase.kFile);
        else
            Resources().RegisterGeneralResource("", LAYOUT_ID, false);
        LogLines kLog;
        delete m_pkKeyboard;
        m_pkKeyboard = nullptr;
        MakeKeyboard();
        EXPECT_EQ(nullptr, m_pkKeyboard->GetLayout());
        EXPECT_NE(kLog.m_vLines.end(), std::find_if(kLog.m_vLines.begin(), kLog.m_vLines.end(), [&](const std::string& kLine) {
                      return kLine.compare(0, std::strlen(kCase.pcLog), kCase.pcLog) == 0;
                  }));
        EXPECT_EQ(nullptr, CGUIComponentManager::GetInstance().GetGeneralResourceManager().GetData(LAYOUT_ID));
    }
}
