/*
 * Tests the Arabic text conversion. ShapeArabic picks each letter's presentation form from its
 * joining neighbours and folds lam plus alef into one ligature unit. ConvertArabic shapes the text
 * and then reorders it for display only when Arabic is found. GetTextInUTF16,
 * GetTextContextualForm and GetInternTextData count or undo those forms, and CGUIText applies the
 * conversion only while a BidiSwitch is on. The Shape helper wraps the raw buffer call so that
 * cases compare plain strings.
 */
#include "controls/ArabicUTFConverter.h"

#include "tests/support/BidiSwitch.h"
#include "tests/support/StringText.h"
#include "tests/support/TextFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const char16_t ALEF = 0x0627, BEH = 0x0628, TEH_MARBUTA = 0x0629, LAM = 0x0644, MEEM = 0x0645,
               MAKSURA = 0x0649, HAMZA = 0x0621, TATWEEL = 0x0640, FATHA = 0x064E;

// Runs ShapeArabic on raw units and returns only the units it reports written. bArabic is cleared
// first, so a true result can come only from the call.
std::u16string Shape(const std::u16string& kText, bool& bArabic)
{
    std::vector<unsigned short> kIn(kText.begin(), kText.end());
    // One slot more than the input for the terminator, prefilled with 0xFFFF so that the zero
    // checked after the call must have been written by ShapeArabic.
    std::vector<unsigned short> kOut(kText.size() + 1, 0xFFFF);
    bArabic = false;
    const unsigned int uiCount = static_cast<unsigned int>(kText.size());
    const unsigned int uiWritten = ArabicUTFConverter::ShapeArabic(kIn.data(), uiCount, kOut.data(), bArabic);
    EXPECT_EQ(0, kOut[uiWritten]);
    return std::u16string(kOut.begin(), kOut.begin() + uiWritten);
}

// Traced example: three BEHs become initial, medial and final (0xFE91, 0xFE92, 0xFE90). ALEF,
// TEH_MARBUTA and MAKSURA take a final form after a letter but do not join forward, so the next
// BEH restarts as isolated. HAMZA breaks joining on both sides, and TATWEEL and FATHA pass through
// while their neighbours still join. LAM before an alef variant becomes one unit, so the output
// can be shorter than the input.
TEST(ArabicShapingTest, FormsByJoiningNeighbours)
{
    struct Case_t
    {
        const char* pcName;
        std::u16string kIn;
        std::u16string kOut;
    } kCases[] = {
        {"alone", {BEH}, {0xFE8F}},
        {"pair", {BEH, BEH}, {0xFE91, 0xFE90}},
        {"three", {BEH, BEH, BEH}, {0xFE91, 0xFE92, 0xFE90}},
        {"alef joins no follower", {ALEF, BEH}, {0xFE8D, 0xFE8F}},
        {"alef after a letter", {BEH, ALEF}, {0xFE91, 0xFE8E}},
        {"lam at the start", {LAM, BEH}, {0xFEDF, 0xFE90}},
        {"teh marbuta final", {BEH, TEH_MARBUTA}, {0xFE91, 0xFE94}},
        {"hamza joins nothing", {BEH, HAMZA, BEH}, {0xFE8F, 0xFE80, 0xFE8F}},
        {"maksura final", {BEH, MAKSURA}, {0xFE91, 0xFEF0}},
        {"maksura has no initial", {MAKSURA, BEH}, {0xFEEF, 0xFE8F}},
        {"tatweel joins both sides", {BEH, TATWEEL, BEH}, {0xFE91, TATWEEL, 0xFE90}},
        {"marks are transparent", {BEH, FATHA, BEH}, {0xFE91, FATHA, 0xFE90}},
        {"between latin", {'a', MEEM, MEEM, ' '}, {'a', 0xFEE3, 0xFEE2, ' '}},
        {"lam alef madda", {LAM, 0x0622}, {0xFEF5}},
        {"lam alef hamza above", {LAM, 0x0623}, {0xFEF7}},
        {"lam alef hamza below", {LAM, 0x0625}, {0xFEF9}},
        {"lam alef", {LAM, ALEF}, {0xFEFB}},
        {"joined lam alef madda", {BEH, LAM, 0x0622}, {0xFE91, 0xFEF6}},
        {"joined lam alef hamza above", {BEH, LAM, 0x0623}, {0xFE91, 0xFEF8}},
        {"joined lam alef hamza below", {BEH, LAM, 0x0625}, {0xFE91, 0xFEFA}},
        {"joined lam alef", {BEH, LAM, ALEF}, {0xFE91, 0xFEFC}},
        {"ligature joins no follower", {LAM, ALEF, BEH}, {0xFEFB, 0xFE8F}},
        {"lam, mark, alef", {LAM, FATHA, ALEF}, {0xFEFB, FATHA}},
        {"shaped ligature after a letter", {BEH, 0xFEFB}, {0xFE91, 0xFEFC}},
        {"lam before another letter", {LAM, MEEM}, {0xFEDF, 0xFEE2}},
        {"stops at a zero unit", {BEH, BEH, 0, BEH}, {0xFE91, 0xFE90}},
    };
    for (const Case_t& kCase : kCases)
    {
        bool bArabic = false;
        EXPECT_EQ(kCase.kOut, Shape(kCase.kIn, bArabic)) << kCase.pcName;
        EXPECT_TRUE(bArabic) << kCase.pcName;
    }
    bool bArabic = true;
    EXPECT_EQ(u"a(b) 12", Shape(u"a(b) 12", bArabic));
    EXPECT_FALSE(bArabic);
}

// With Arabic present the line is laid out right to left: in BEH BEH space 1 2 the digits keep
// their order but come first, and the shaped letters come last, reversed.
TEST(ArabicShapingTest, ConvertShapesThenReordersOnlyArabicText)
{
    BidiSwitch kOn(true);
    struct Case_t
    {
        std::u16string kIn;
        std::u16string kOut;
        bool bArabic;
    } kCases[] = {
        {{BEH, BEH, ' ', '1', '2'}, {'1', '2', ' ', 0xFE90, 0xFE91}, true},
        {{LAM, ALEF, ' ', 'a', 'b'}, {'a', 'b', ' ', 0xFEFB}, true},
        // Under the switch this would be reordered to "ab 12"; without Arabic it is not.
        {u"12 ab", u"12 ab", false},
        {u"", u"", false},
    };
    for (const Case_t& kCase : kCases)
    {
        // Starts at the opposite of the expected flag, so the check below proves that
        // ConvertArabic sets it both ways.
        bool bArabic = !kCase.bArabic;
        EXPECT_EQ(kCase.kOut, ToUtf16(ArabicUTFConverter::ConvertArabic(FromUtf16(kCase.kIn), bArabic)));
        EXPECT_EQ(kCase.bArabic, bArabic);
    }
}

// Only units from 0xFEF5 to 0xFEFC count as two, so 0xFEF5, 'a', 0xFEFC, 0xFEF4, 0xFEFD gives 2 +
// 1 + 2 + 1 + 1 = 7. The empty string brings the count back to 0.
TEST(ArabicShapingTest, LigaturesCountAsTwoCharacters)
{
    unsigned int uiCount = 0;
    ArabicUTFConverter::GetTextInUTF16(FromUtf16({0xFEF5, 'a', 0xFEFC, 0xFEF4, 0xFEFD}), uiCount);
    EXPECT_EQ(7u, uiCount);
    ArabicUTFConverter::GetTextInUTF16(FromUtf16(u""), uiCount);
    EXPECT_EQ(0u, uiCount);
}

TEST(ArabicShapingTest, ReverseMappingOfShapes)
{
    const std::u16string kShown = {0xFE91, 0xFEFC, 'x', 0xFEF5, TATWEEL};
    std::vector<unsigned short> kIn(kShown.begin(), kShown.end());
    std::vector<unsigned short> kOut(2 * kShown.size() + 1, 0xFFFF);
    const unsigned int uiCount = static_cast<unsigned int>(kShown.size());
    // With true every unit becomes its base letter, and a ligature comes out as the alef first,
    // then LAM. With false only ligatures are split, into LAM and alef presentation forms in that
    // order, and other units stay as they are.
    unsigned int uiWritten = ArabicUTFConverter::GetTextContextualForm(kIn.data(), uiCount, kOut.data(), true);
    EXPECT_EQ((std::u16string{BEH, ALEF, LAM, 'x', 0x0622, LAM, TATWEEL}),
              std::u16string(kOut.begin(), kOut.begin() + uiWritten));
    EXPECT_EQ(0, kOut[uiWritten]);
    uiWritten = ArabicUTFConverter::GetTextContextualForm(kIn.data(), uiCount, kOut.data(), false);
    EXPECT_EQ((std::u16string{0xFE91, 0xFEE0, 0xFE8E, 'x', 0xFEDF, 0xFE82, TATWEEL}),
              std::u16string(kOut.begin(), kOut.begin() + uiWritten));
}

// Round trip: the shown form must differ from the logical text, and GetInternTextData must restore
// the logical text exactly.
TEST(ArabicShapingTest, DisplayFormConvertsBackToLogicalBaseLetters)
{
    BidiSwitch kOn(true);
    const std::u16string kTexts[] = {
        {BEH, LAM, ALEF, MEEM},
        {LAM, 0x0622},
        {BEH, BEH, ' ', '1', '2', '3'},
        {MEEM, ' ', 'a', 'b', ' ', BEH, 0x0661},
        {ALEF, '(', BEH, ')', ' ', '<', MEEM},
        {BEH, TATWEEL, BEH, FATHA, TEH_MARBUTA},
    };
    for (const std::u16string& kText : kTexts)
    {
        bool bArabic = false;
        const eC_String kShown = ArabicUTFConverter::ConvertArabic(FromUtf16(kText), bArabic);
        EXPECT_TRUE(bArabic);
        EXPECT_NE(kText, ToUtf16(kShown));
        EXPECT_EQ(kText, ToUtf16(ArabicUTFConverter::GetInternTextData(kShown, true)));
    }
}

TEST(ArabicShapingTest, TextsBeyondTheReorderedLengthKeepEveryUnit)
{
    BidiSwitch kOn(true);
    std::u16string kText;
    for (int i = 0; i < 2000; ++i)
        kText.push_back(i % 3 == 2 ? u' ' : BEH);
    bool bArabic = false;
    const std::u16string kShown = ToUtf16(ArabicUTFConverter::ConvertArabic(FromUtf16(kText), bArabic));
    ASSERT_EQ(2000u, kShown.size());
    bool bShaped = false;
    const std::u16string kShaped = Shape(kText, bShaped);
    // rbegin() + 976 skips the last 976 shaped units, so the left side is the first 1024 in
    // reverse. Only that many units are reordered, and the rest keep their shaped logical order.
    EXPECT_EQ(std::u16string(kShaped.rbegin() + (2000 - 1024), kShaped.rend()), kShown.substr(0, 1024));
    EXPECT_EQ(kShaped.substr(1024), kShown.substr(1024));
    EXPECT_EQ(kText, ToUtf16(ArabicUTFConverter::GetInternTextData(FromUtf16(kShown), true)));
}

typedef TextFixture ArabicTextTest;

TEST_F(ArabicTextTest, TextsAreConvertedOnlyWhileTheSwitchIsOn)
{
    const std::u16string kLogical = {BEH, BEH, ' ', 'a'};
    for (bool bOn : {false, true})
    {
        BidiSwitch kSwitch(bOn);
        CGUIText kText(m_pkHolder, FromUtf16(u"x"), 0, 0, true);
        kText.SetTextString(FromUtf16(kLogical));
        const std::u16string kShown = {'a', ' ', 0xFE90, 0xFE91};
        EXPECT_EQ(bOn ? kShown : kLogical, ToUtf16(kText.GetText()));
        EXPECT_EQ(bOn, kText.IsBidi());
    }
}
}
