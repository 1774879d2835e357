/*
 * Checks the bidirectional text support in CGUIBiDiHelper and the NBidi steps underneath it: the
 * reduced class table, the display order BidiResolve writes back into its buffer with the
 * BidiSwitch setting off and on, the cuts at the first paragraph and at 1024 units, embedding and
 * display levels, and the whitespace, line and explicit-embedding steps fed with classes directly.
 * Resolve and Levels wrap the helper calls and turn their raw buffers into strings and vectors.
 * One test cross-checks GetDisplayLevels against BidiResolve on random texts by rebuilding the
 * display order from the levels alone.
 */
#include "controls/GUIBiDiHelper.h"

#include "controls/bidi.h"
#include "tests/support/BidiSwitch.h"
#include "tests/support/RandomDraw.h"
#include "tests/support/StringText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Arabic letters and an Arabic-Indic digit, by role.
const char16_t A1 = 0x0627, A2 = 0x0628, A3 = 0x062A, A4 = 0x0645;

// Reorders a copy of the units; returns the display form and the count processed.
std::u16string Resolve(const std::u16string& kLogical, int* piProcessed = nullptr)
{
    // One more unit than the text, because the routine writes a 0 terminator after the last unit
    // it processes.
    std::vector<unsigned short> kBuffer(kLogical.begin(), kLogical.end());
    kBuffer.push_back(0xFFFF); // room for the terminator the routine writes
    const int iProcessed = CGUIBiDiHelper::BidiResolve(kBuffer.data(), static_cast<int>(kLogical.size()));
    if (piProcessed)
        *piProcessed = iProcessed;
    return std::u16string(kBuffer.begin(), kBuffer.begin() + kLogical.size());
}

std::vector<int> Levels(const std::u16string& kText, int* piBase = nullptr)
{
    // Filled with -1 and one longer than the text, so units that get no level (after the first
    // paragraph) stay -1; the extra slot is dropped before returning.
    std::vector<int> kLevels(kText.size() + 1, -1);
    const int iBase = CGUIBiDiHelper::GetEmbeddingLevels(FromUtf16(kText), kLevels.data());
    if (piBase)
        *piBase = iBase;
    kLevels.pop_back();
    return kLevels;
}

// The stored class and the class used in resolution differ only for segment separators (S) and
// blanks (WS), which resolve as ON. Units 0x0600 to 0x06FF are AL except 0x0660 to 0x066A, which
// are AN; 0xFB50 to 0xFEFF are AL; 0x0700 and 0xFF00 are L.
TEST(BidiClassesTest, ClassOfUnitsAtEveryEdgeOfTheReducedTable)
{
    struct Case_t
    {
        unsigned short usUnit;
        int iStored;
        int iResolved;
    } kCases[] = {
        {'|', NBidi::L, NBidi::L},       {'{', NBidi::ON, NBidi::ON},      {'}', NBidi::ON, NBidi::ON},
        {'A', NBidi::L, NBidi::L},       {'z', NBidi::L, NBidi::L},        {'0', NBidi::EN, NBidi::EN},
        {'9', NBidi::EN, NBidi::EN},     {'+', NBidi::ET, NBidi::ET},      {'-', NBidi::ET, NBidi::ET},
        {'#', NBidi::ET, NBidi::ET},     {'%', NBidi::ET, NBidi::ET},      {'&', NBidi::ON, NBidi::ON},
        {'/', NBidi::ES, NBidi::ES},     {',', NBidi::CS, NBidi::CS},      {'.', NBidi::CS, NBidi::CS},
        {':', NBidi::CS, NBidi::CS},     {'_', NBidi::S, NBidi::ON},       {' ', NBidi::WS, NBidi::ON},
        {0x09, NBidi::S, NBidi::ON},     {0x0A, NBidi::B, NBidi::B},       {0x0D, NBidi::B, NBidi::B},
        {0x1C, NBidi::B, NBidi::B},      {0x1F, NBidi::S, NBidi::ON},      {0x15, NBidi::ON, NBidi::ON},
        {0x7F, NBidi::ON, NBidi::ON},    {0x80, NBidi::ET, NBidi::ET},     {0x81, NBidi::L, NBidi::L},
        {0x05D0, NBidi::L, NBidi::L},    {0x05FF, NBidi::L, NBidi::L},     {0x0600, NBidi::AL, NBidi::AL},
        {0x065F, NBidi::AL, NBidi::AL},  {0x0660, NBidi::AN, NBidi::AN},   {0x066A, NBidi::AN, NBidi::AN},
        {0x066B, NBidi::AL, NBidi::AL},  {0x06FF, NBidi::AL, NBidi::AL},   {0x0700, NBidi::L, NBidi::L},
        {0xFB4F, NBidi::L, NBidi::L},    {0xFB50, NBidi::AL, NBidi::AL},   {0xFEFF, NBidi::AL, NBidi::AL},
        {0xFF00, NBidi::L, NBidi::L},    {0x064E, NBidi::AL, NBidi::AL},
    };
    for (const Case_t& kCase : kCases)
    {
        EXPECT_EQ(kCase.iStored, NBidi::ClassOf(kCase.usUnit)) << std::hex << kCase.usUnit;
        EXPECT_EQ(kCase.iResolved, NBidi::ResolutionClassOf(kCase.usUnit)) << std::hex << kCase.usUnit;
    }
}

TEST(BidiResolveTest, DisplayOrderWithTheSwitchOffAndOn)
{
    struct Case_t
    {
        const char* pcName;
        bool bSwitch;
        std::u16string kLogical;
        std::u16string kDisplay;
    } kCases[] = {
        {"latin, off", false, u"abc 12", u"abc 12"},
        {"latin, on", true, u"abc 12", u"abc 12"},
        {"arabic, off", false, {A1, A2, A3}, {A3, A2, A1}},
        {"arabic then digits", false, {A1, A2, ' ', '1', '2'}, {'1', '2', ' ', A2, A1}},
        {"arabic-indic digits", true, {A1, ' ', 0x0661, 0x0662}, {0x0661, 0x0662, ' ', A1}},
        {"parentheses mirrored", false, {A1, '(', A2, ')'}, {'(', A2, ')', A1}},
        {"angle brackets mirrored", true, {A1, '<', A2}, {A2, '>', A1}},
        {"latin first keeps base 0", false, {'x', ' ', A1, A2}, {'x', ' ', A2, A1}},
        {"latin inside arabic, on", true, {A1, ' ', 'a', 'b', ' ', A2}, {A2, ' ', 'a', 'b', ' ', A1}},
        {"latin run with parentheses", true, {A1, ' ', '(', 'a', ')'}, {'(', 'a', ')', ' ', A1}},
        // The blanks before a separator go back to the base level, so the two words
        // are reversed each on its own side of the tab.
        {"blanks before a tab", false, {'x', ' ', A1, A2, ' ', 0x09, A3, A4}, {'x', ' ', A2, A1, ' ', 0x09, A4, A3}},
        // Lines split after 0x15: each reversed on its own.
        {"line separator", false, {A1, A2, 0x15, A3, A4}, {0x15, A2, A1, A4, A3}},
        {"empty", true, u"", u""},
    };
    for (const Case_t& kCase : kCases)
    {
        // Each case sets the switch for its own iteration.
        BidiSwitch kSwitch(kCase.bSwitch);
        EXPECT_EQ(kCase.kDisplay, Resolve(kCase.kLogical)) << kCase.pcName;
    }
}

TEST(BidiResolveTest, OnlyTheFirstParagraphAndTheFirst1024UnitsAreReordered)
{
    int iProcessed = 0;
    // 0x0A ends the first paragraph, so only the first 3 units are processed: A1 A2 0x0A becomes
    // 0x0A A2 A1, and the units after it are left unchanged.
    EXPECT_EQ((std::u16string{0x0A, A2, A1, A3, A4}), Resolve({A1, A2, 0x0A, A3, A4}, &iProcessed));
    EXPECT_EQ(3, iProcessed);

    // Lengths on both sides of the limit: the routine processes at most 1024 units and writes its
    // terminator at the cut.
    for (int iLength : {1023, 1024, 1025})
    {
        std::u16string kText;
        for (int i = 0; i < iLength; ++i)
            kText.push_back(i % 2 ? A1 : A2);
        kText.back() = A3;
        std::vector<unsigned short> kBuffer(kText.begin(), kText.end());
        kBuffer.push_back(0xFFFF);
        EXPECT_EQ(iLength > 1024 ? 1024 : iLength, CGUIBiDiHelper::BidiResolve(kBuffer.data(), iLength));
        const int iCut = iLength > 1024 ? 1024 : iLength;
        EXPECT_EQ(0, kBuffer[iCut]) << iLength;
        // The first unit shown is the last one reordered.
        EXPECT_EQ(iLength > 1024 ? kText[1023] : kText.back(), kBuffer[0]) << iLength;
        // The unit at the end of the reordered part is always the text's first unit.
        EXPECT_EQ(kText[0], kBuffer[iCut - 1]) << iLength;
    }
}

TEST(BidiLevelsTest, EmbeddingLevelsAndBase)
{
    struct Case_t
    {
        std::u16string kText;
        int iBase;
        std::vector<int> kLevels;
    } kCases[] = {
        {u"ab c", 0, {0, 0, 0, 0}},
        {{A1, A2, ' ', '1', '2'}, 1, {1, 1, 1, 2, 2}},
        {{'x', ' ', A1, ' ', '7'}, 0, {0, 0, 1, 1, 2}},
        {{A1, ' ', 'a', 'b'}, 1, {1, 1, 2, 2}},
        {{'1', A1}, 1, {2, 1}},
        // Only the first paragraph gets levels.
        {{A1, 0x0A, 'a'}, 1, {1, 1, -1}},
        {u"", 0, {}},
    };
    for (const Case_t& kCase : kCases)
    {
        int iBase = -1;
        EXPECT_EQ(kCase.kLevels, Levels(kCase.kText, &iBase));
        EXPECT_EQ(kCase.iBase, iBase);
    }
    // The switch does not choose the base of the levels.
    BidiSwitch kOn(true);
    EXPECT_EQ((std::vector<int>{0, 0}), Levels(u"ab"));
}

TEST(BidiLevelsTest, LatinUnderARightToLeftBaseIsLevelTwoAndKeepsItsOrder)
{
    const std::u16string kText = u"Ab1 c";
    std::vector<int> kClasses(kText.size()), kLevels(kText.size());
    // Latin units, the digit and the blank all get level 2 when resolved against base 1.
    NBidi::Classify(reinterpret_cast<const unsigned short*>(kText.data()), kClasses.data(), 5, true);
    NBidi::ResolveLevels(1, kClasses.data(), kLevels.data(), 5);
    EXPECT_EQ((std::vector<int>{2, 2, 2, 2, 2}), kLevels);
    BidiSwitch kOn(true);
    // With all levels even, the switch-on display order keeps the text as it is.
    EXPECT_EQ(kText, Resolve(kText));
}

// The display levels are those the display order is made by: its base as the
// switch gives it, the blanks at the end and before a separator at that base.
// Reversing their runs plainly, from the highest level down to the lowest odd one,
// and mirroring the brackets of odd levels gives what BidiResolve shows, for
// random texts with the switch off and on.
TEST(BidiLevelsTest, DisplayLevelsOrderTheTextAsItIsShown)
{
    // Same buffer handling as Levels, but asks GetDisplayLevels.
    const auto DisplayLevels = [](const std::u16string& kText, int* piBase) {
        std::vector<int> kLevels(kText.size() + 1, -1);
        *piBase = CGUIBiDiHelper::GetDisplayLevels(FromUtf16(kText), kLevels.data());
        kLevels.pop_back();
        return kLevels;
    };
    struct Case_t
    {
        bool bSwitch;
        std::u16string kText;
        int iBase;
        std::vector<int> kLevels;
    } kCases[] = {
        // Left-to-right first: the base is right-to-left all the same.
        {true, u"ab 1", 1, {2, 2, 2, 2}},
        {true, {'a', ' ', A1, ' '}, 1, {2, 1, 1, 1}},
        {true, {'a', ' ', 0x09, 'b'}, 1, {2, 1, 1, 2}},
        {true, {A1, ' ', '1', '2', ' ', 'a', ' '}, 1, {1, 1, 2, 2, 1, 2, 1}},
        {false, {'x', ' ', A1, A2}, 0, {0, 0, 1, 1}},
        {false, {'x', ' ', A1, ' '}, 0, {0, 0, 1, 0}},
        {true, u"", 0, {}},
    };
    for (const Case_t& kCase : kCases)
    {
        const BidiSwitch kSwitch(kCase.bSwitch);
        int iBase = -1;
        EXPECT_EQ(kCase.kLevels, DisplayLevels(kCase.kText, &iBase)) << ToStd(FromUtf16(kCase.kText));
        EXPECT_EQ(kCase.iBase, iBase);
    }

    // The alphabet covers Latin letters, a European digit, blanks, a tab, '_' (stored as S),
    // parentheses, '-', Arabic letters and an Arabic-Indic digit. Each seed draws a text of 1 to
    // 30 units.
    const char16_t aucUnits[] = {'a', 'b', '1', ' ', ' ', 0x09, '_', '(', ')', '-', A1, A2, 0x0661};
    for (const bool bSwitch : {false, true})
        for (unsigned int uiSeed = 1; uiSeed <= 100; ++uiSeed)
        {
            const BidiSwitch kSwitch(bSwitch);
            RandomDraw kDraw(uiSeed);
            std::u16string kText;
            for (unsigned int i = 0, uiCount = 1 + kDraw.Below(30); i < uiCount; ++i)
                kText += aucUnits[kDraw.Below(sizeof(aucUnits) / sizeof(aucUnits[0]))];
            int iBase = -1;
            const std::vector<int> kLevels = DisplayLevels(kText, &iBase);
            // Brackets of odd levels mirrored, then the runs reversed.
            std::u16string kShown = kText;
            for (size_t i = 0; i < kShown.size(); ++i)
                if (kLevels[i] % 2 == 1 && (kShown[i] == '(' || kShown[i] == ')'))
                    kShown[i] = kShown[i] == '(' ? ')' : '(';
            // From the highest level down to the lowest odd one, each maximal run at or above that
            // level is reversed. For example, levels {0, 0, 1, 1} give highest 1 and lowest odd 1,
            // so only units 2 and 3 swap. With no odd level, iLowestOdd is highest + 1 and nothing
            // is reversed.
            const int iHighest = *std::max_element(kLevels.begin(), kLevels.end());
            int iLowestOdd = iHighest + 1;
            for (const int iLevel : kLevels)
                if (iLevel % 2 == 1 && iLevel < iLowestOdd)
                    iLowestOdd = iLevel;
            for (int iLevel = iHighest; iLevel >= iLowestOdd; --iLevel)
                for (size_t i = 0; i < kShown.size();)
                {
                    size_t j = i;
                    while (j < kShown.size() && kLevels[j] >= iLevel)
                        ++j;
                    std::reverse(kShown.begin() + i, kShown.begin() + j);
                    // Skips the unit below the level that ended the run.
                    i = j + 1;
                }
            EXPECT_EQ(Resolve(kText), kShown) << (bSwitch ? "on " : "off ") << uiSeed;
        }
}

// Blanks at the end of the text and blanks before an S or B unit drop to the base. An ON unit
// keeps its level, and in the BN case the outer level 3 resolves to 1 between the two R units.
TEST(BidiLinesTest, TrailingBlanksAndSeparatorsTakeTheBaseLevel)
{
    struct Case_t
    {
        int iBase;
        std::vector<int> kClasses;
        std::vector<int> kLevels;
        std::vector<int> kExpected;
    } kCases[] = {
        {0, {NBidi::R, NBidi::WS, NBidi::WS}, {1, 1, 1}, {1, 0, 0}},
        {1, {NBidi::L, NBidi::WS, NBidi::L, NBidi::WS}, {2, 2, 2, 2}, {2, 2, 2, 1}},
        {0, {NBidi::R, NBidi::WS, NBidi::S, NBidi::R}, {1, 1, 1, 1}, {1, 0, 0, 1}},
        {0, {NBidi::R, NBidi::WS, NBidi::B}, {1, 1, 1}, {1, 0, 0}},
        {0, {NBidi::R, NBidi::BN, NBidi::R}, {1, 3, 1}, {1, 1, 1}},
        {1, {NBidi::L, NBidi::ON, NBidi::WS}, {2, 2, 2}, {2, 2, 1}},
    };
    for (const Case_t& kCase : kCases)
    {
        std::vector<int> kLevels = kCase.kLevels;
        NBidi::resolveWhitespace(kCase.iBase, kCase.kClasses.data(), kLevels.data(),
                                 static_cast<int>(kLevels.size()));
        EXPECT_EQ(kCase.kExpected, kLevels);
    }
}

TEST(BidiLinesTest, BreakFlagsSplitLinesInsteadOfTheSeparator)
{
    // Levels 1 throughout: each line is reversed alone.
    std::u16string kText = u"abcde";
    std::vector<unsigned short> kUnits(kText.begin(), kText.end());
    std::vector<int> kClasses(5, NBidi::R), kLevels(5, 1);
    bool abBreaks[5] = {false, true, false, false, false};
    // The break after index 1 splits the text into "ab" and "cde", each reversed alone: "ba" +
    // "edc".
    NBidi::BidiLines(1, kUnits.data(), kClasses.data(), kLevels.data(), 5, 0, abBreaks);
    EXPECT_EQ(u"baedc", std::u16string(kUnits.begin(), kUnits.end()));
}

TEST(BidiLevelsTest, ExplicitEmbeddingsRaiseLevelsUpToTheLimit)
{
    // The classification never yields explicit codes; the step is fed classes directly.
    std::vector<int> kClasses = {NBidi::L, NBidi::RLE, NBidi::L, NBidi::PDF, NBidi::L, NBidi::LRO, NBidi::R};
    std::vector<int> kLevels(kClasses.size(), -1);
    // RLE raises the level to the next odd one and PDF returns to the outer level. LRO raises it
    // to the next even one and makes the following R count as L. Every explicit code is turned
    // into BN, and the return value is the count processed, 7.
    EXPECT_EQ(7, NBidi::resolveExplicit(0, NBidi::ON, kClasses.data(), kLevels.data(), 7, 0));
    EXPECT_EQ((std::vector<int>{0, 1, 1, 1, 0, 2, 2}), kLevels); // the PDF closes at the inner level
    EXPECT_EQ((std::vector<int>{NBidi::L, NBidi::BN, NBidi::L, NBidi::BN, NBidi::L, NBidi::BN, NBidi::L}),
              kClasses);

    std::vector<int> kDeep = {NBidi::LRE, NBidi::L};
    std::vector<int> kDeepLevels(2, -1);
    // Starting at 60, an LRE's next even level, 62, is past the limit, so it is ignored; an RLE's
    // 61 fits.
    NBidi::resolveExplicit(60, NBidi::ON, kDeep.data(), kDeepLevels.data(), 2, 0);
    EXPECT_EQ((std::vector<int>{60, 60}), kDeepLevels); // 62 would pass the limit
    std::vector<int> kFits = {NBidi::RLE, NBidi::L};
    NBidi::resolveExplicit(60, NBidi::ON, kFits.data(), kDeepLevels.data(), 2, 0);
    EXPECT_EQ((std::vector<int>{61, 61}), kDeepLevels);
}
}
