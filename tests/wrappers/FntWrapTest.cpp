#include "wrappers/FntWrap.h"

#include "Include/Core/Control/GUIText.h"
#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/eC_String.h"
#include "tests/support/RecordingFntWrap.h"
#include "tests/support/RecordingGfxWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct FntWrapGuard
{
    FntWrapGuard() : pkFnt(new RecordingFntWrap()) {}
    ~FntWrapGuard() { CFntWrap::DeleteInstance(); }
    RecordingFntWrap* pkFnt;
};
}  // namespace

TEST(FntWrap, SetFontAcceptsOnlyIDsInsideTheSlots)
{
    const struct
    {
        FontResource_t eID;
        bool bLegal;
    } akCases[] = {{-2, true}, {-1, true}, {0, true}, {10, true}, {11, false}, {-3, false}, {INT32_MIN, false}};
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.eID);
        FntWrapGuard kGuard;
        kGuard.pkFnt->SetFont(5);
        testing::internal::CaptureStdout();
        if (c.bLegal)
            EXPECT_NO_THROW(kGuard.pkFnt->SetFont(c.eID));
        else
            EXPECT_THROW(kGuard.pkFnt->SetFont(c.eID), CGUIException);
        const std::string kLog = testing::internal::GetCapturedStdout();
        EXPECT_EQ(c.bLegal ? c.eID : 5, kGuard.pkFnt->GetCurrentFont());
        EXPECT_EQ(c.bLegal ? "" : "ERROR: CFntWrap::SetFont: Invalid font ID " + std::to_string(c.eID) + ".\n", kLog);
    }
    // A grown table makes the new IDs legal.
    FntWrapGuard kGuard;
    EXPECT_FALSE(kGuard.pkFnt->SetNOFFonts(13));
    EXPECT_TRUE(kGuard.pkFnt->SetNOFFonts(20));
    EXPECT_NO_THROW(kGuard.pkFnt->SetFont(17));
}

TEST(FntWrap, FittingNumCharsHalvesOverCutPositions)
{
    // Every character is 10 pixels wide.
    const struct
    {
        const char* pcText;
        float fMaxWidth;
        bool bFromEnd;
        unsigned int uiExpected;
        std::vector<std::string> kMeasured;
    } akCases[] = {
        {"0123456789", 75, false, 7, {"0123456789", "01234", "0123456", "01234567"}},
        {"0123456789", 75, true, 3, {"0123456789", "56789", "3456789", "23456789"}},
        {"0123456789", 100, false, 10, {"0123456789"}},
        {"0123456789", 100, true, 0, {"0123456789"}},
        {"0123456789", 5, false, 0, {"0123456789", "01234", "012", "01", "0"}},
        {"0123456789", 5, true, 10, {"0123456789", "56789", "789", "89", "9"}},
        {"0123456789", 19, false, 1, {"0123456789", "01234", "012", "01", "0"}},
        // After the first fit the search walks back towards the known misfits.
        {"0123456789", 19, true, 9, {"0123456789", "56789", "789", "89", "9", "56789", "789", "89"}},
        // The empty prefix is measured as such, not as the whole text.
        {"A", 5, false, 0, {"A", ""}},
        {"A", 5, true, 1, {"A", "A"}},
        {"", 0, false, 0, {""}},
        {"", 0, true, 0, {""}},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(std::string(c.pcText) + (c.bFromEnd ? " from end" : "") + " in " + std::to_string(c.fMaxWidth));
        FntWrapGuard kGuard;
        const eC_String kText(c.pcText);
        unsigned int uiNumChars = 99;
        kGuard.pkFnt->FittingNumChars(&kText, c.fMaxWidth, uiNumChars, c.bFromEnd);
        EXPECT_EQ(c.uiExpected, uiNumChars);
        std::vector<std::string> kExpected;
        for (const std::string& kMeasured : c.kMeasured)
            kExpected.push_back("Measure " + kMeasured);
        EXPECT_EQ(kExpected, kGuard.pkFnt->m_kCalls);
    }

    FntWrapGuard kGuard;
    unsigned int uiNumChars = 99;
    kGuard.pkFnt->FittingNumChars(nullptr, 100, uiNumChars, false);
    EXPECT_EQ(0u, uiNumChars);
    EXPECT_TRUE(kGuard.pkFnt->m_kCalls.empty());
}

TEST(FntWrap, GraphicsWrapperForwardsTextAndFonts)
{
    FntWrapGuard kFntGuard;
    RecordingFntWrap& kFnt = *kFntGuard.pkFnt;
    RecordingGfxWrap* pkGfx = new RecordingGfxWrap();
    const eC_String kText("ab");

    // Only the text itself is moved by the rendering offset.
    pkGfx->SetRenderingOffset(10, 20);
    pkGfx->Text(1, 2, &kText);
    float fWidth = 0;
    float fHeight = 0;
    pkGfx->RequiredSpace(&kText, fWidth, fHeight);
    unsigned int uiNumChars = 0;
    pkGfx->FittingNumChars(&kText, 15, uiNumChars, false);
    pkGfx->LoadFont(3);
    pkGfx->UnloadFont(-1);
    EXPECT_EQ((std::vector<std::string>{"Text 11,22 ab", "Measure ab", "Measure ab", "Measure a",
                                        "LoadFont 3", "UnloadFont -1"}),
              kFnt.m_kCalls);
    EXPECT_EQ(20.0f, fWidth);
    EXPECT_EQ(12.0f, fHeight);
    EXPECT_EQ(1u, uiNumChars);

    pkGfx->SetFont(4);
    pkGfx->SetFontSpacing(1.5f);
    EXPECT_EQ(4, kFnt.GetCurrentFont());
    EXPECT_EQ(1.5f, kFnt.GetFontSpacing());
    EXPECT_THROW(pkGfx->SetFont(11), CGUIException);
    EXPECT_TRUE(pkGfx->SetNOFFonts(15));
    EXPECT_EQ(15u, pkGfx->GetNOFFonts());
    EXPECT_EQ(0, pkGfx->GetAscender() + pkGfx->GetDescender() + pkGfx->GetInternalLeading());
    EXPECT_EQ(0.0f, pkGfx->GetTextXPosAdjustment(CGUIText::HOR_ALIGN_RIGHT));
    EXPECT_EQ(0.0f, pkGfx->GetTextYPosAdjustment(CGUIText::VER_ALIGN_BOTTOM));
    // Font calls never draw.
    EXPECT_TRUE(pkGfx->m_kCalls.empty());
    CGfxWrap::DeleteInstance();
}
