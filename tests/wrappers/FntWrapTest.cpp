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

// The search by halving's answer from the count of characters that fit is the
// answer of FittingNumChars measuring its candidates, for every length and count,
// from the start and from the end; two lengths said to give the same answer do.
TEST(FntWrap, HalvingAnswersFromTheCountThatFits)
{
    FntWrapGuard kGuard;
    for (const bool bFromEnd : {false, true})
        for (unsigned int uiLength = 1; uiLength <= (bFromEnd ? 40u : 70u); ++uiLength)
        {
            const eC_String kText(std::string(uiLength, 'x').c_str());
            for (unsigned int uiFits = 0; uiFits <= uiLength; ++uiFits)
            {
                SCOPED_TRACE(std::to_string(uiFits) + " of " + std::to_string(uiLength) +
                             (bFromEnd ? " from the end" : ""));
                // Exactly uiFits characters of 10 pixels fit.
                unsigned int uiMeasured = 99;
                kGuard.pkFnt->FittingNumChars(&kText, 10.0f * static_cast<float>(uiFits) + 5.0f, uiMeasured, bFromEnd);
                ASSERT_EQ(uiMeasured, CFntWrap::FittingNumCharsFor(uiLength, uiFits, bFromEnd));
                kGuard.pkFnt->m_kCalls.clear();
            }
        }
    // Where two lengths are said to give the same answer, they do.
    for (unsigned int uiFits = 0; uiFits < 300; uiFits += 7)
        for (unsigned int uiLength = uiFits + 1; uiLength < 1200; ++uiLength)
        {
            const unsigned int uiAnswer = CFntWrap::FittingNumCharsFor(uiLength, uiFits);
            for (unsigned int uiOther : {uiLength + 1, uiLength + 2, uiLength + 5, uiLength + 64})
            {
                if (CFntWrap::FittingNumCharsSame(uiLength, uiOther, uiFits))
                {
                    ASSERT_EQ(uiAnswer, CFntWrap::FittingNumCharsFor(uiOther, uiFits))
                        << uiOther << ", " << uiLength << ", " << uiFits;
                }
            }
        }
    // Lengths far beyond what fits share their answer often: the test above must
    // not pass by never calling them the same.
    unsigned int uiSame = 0;
    for (unsigned int uiLength = 5000; uiLength < 5100; ++uiLength)
        uiSame += CFntWrap::FittingNumCharsSame(uiLength, uiLength + 1, 45) ? 1 : 0;
    EXPECT_LT(50u, uiSame);
}

// The default measuring in parts measures each prefix or pair as a string of its
// own and draws the whole text.
TEST(FntWrap, PartsAreMeasuredAsStringsOfTheirOwn)
{
    FntWrapGuard kGuard;
    RecordingFntWrap& kFnt = *kGuard.pkFnt;
    kFnt.m_kKerningPair = "ab";
    kFnt.m_fKerning = -3.0f;
    const eC_String kText("cabab");

    float fWidth = 0;
    float fHeight = 0;
    kFnt.RequiredSpaceOfPrefix(&kText, 3, 1, 999.0f, fWidth, fHeight);
    EXPECT_EQ(27.0f, fWidth);
    EXPECT_EQ(12.0f, fHeight);
    EXPECT_EQ((std::vector<std::string>{"Measure cab"}), kFnt.m_kCalls);

    // Of "abab" from 1: b 10, ba 20, bab 27 (<= 27), baba 37.
    const struct
    {
        unsigned int uiStart;
        unsigned int uiEnd;
        float fMaxWidth;
        unsigned int uiFits;
    } akCases[] = {{2, 5, 27.0f, 3}, {2, 5, 26.9f, 2}, {1, 5, 1000.0f, 4}, {1, 5, 9.9f, 0}, {4, 4, 100.0f, 0}};
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(std::to_string(c.uiStart) + "-" + std::to_string(c.uiEnd) + " in " + std::to_string(c.fMaxWidth));
        float afWidths[8] = {};
        float fPrefixHeight = 0.0f;
        EXPECT_EQ(c.uiFits, kFnt.FittingPrefix(&kText, c.uiStart, c.uiEnd, c.fMaxWidth, afWidths, 8, &fPrefixHeight));
        for (unsigned int n = 1; n <= c.uiFits; ++n)
        {
            const eC_String kPrefix = kText.SubString(c.uiStart, n);
            kFnt.RequiredSpace(&kPrefix, fWidth, fHeight);
            EXPECT_EQ(fWidth, afWidths[n - 1]) << n;
        }
    }

    float afPairs[5] = {};
    kFnt.m_kCalls.clear();
    kFnt.RequiredSpaceOfPairs(&kText, 'x', true, afPairs);
    EXPECT_EQ((std::vector<float>{20, 20, 17, 20, 17}), std::vector<float>(afPairs, afPairs + 5));
    EXPECT_EQ((std::vector<std::string>{"Measure xc", "Measure ca", "Measure ab", "Measure ba", "Measure ab"}),
              kFnt.m_kCalls);
    kFnt.RequiredSpaceOfPairs(&kText, 'x', false, afPairs);
    EXPECT_EQ(10.0f, afPairs[0]);

    kFnt.m_kCalls.clear();
    kFnt.TextPart(5, 6, &kText, 2, 4, 20.0f);
    EXPECT_EQ((std::vector<std::string>{"Text 5,6 cabab"}), kFnt.m_kCalls);
    // The range is a string of its own for the search by halving.
    EXPECT_EQ(3u, kFnt.FittingNumCharsInRange(&kText, 1, 5, 30.0f));
}
