#include "controls/GUITextUnits.h"

#include <gtest/gtest.h>

// Where a paragraph ends in "ab\ncd\n" (line feeds at 2 and 5), the empty string
// and one holding a single line feed: the first line feed from the start on and
// before the bound, or the bound (the start when the start is past it).
TEST(GUITextUnits, NextLineFeedFindsTheFirstLineFeedBeforeTheBound)
{
    const struct
    {
        const char* pcName;
        const char* pcText;
        unsigned int uiFrom;
        unsigned int uiBound;
        unsigned int uiExpected;
    } ckCases[] = {
        {"a line feed after the start", "ab\ncd\n", 0, 6, 2},
        {"a line feed at the start", "ab\ncd\n", 2, 6, 2},
        {"the line feed before the start is passed", "ab\ncd\n", 3, 6, 5},
        {"a line feed as the last unit", "ab\ncd\n", 4, 6, 5},
        {"a line feed one before the bound", "ab\ncd\n", 0, 3, 2},
        {"a bound one before a line feed", "ab\ncd\n", 3, 4, 4},
        {"nothing left before the end", "ab\ncd\n", 6, 6, 6},
        {"a start past the bound", "ab\ncd\n", 4, 3, 4},
        {"a bound past the end with a line feed", "ab\ncd\n", 3, 9, 5},
        {"a bound past the end without one", "abcd", 1, 9, 9},
        {"no line feed", "abcd", 0, 4, 4},
        {"no line feed, one before the end", "abcd", 0, 3, 3},
        {"the empty string", "", 0, 0, 0},
        {"the empty string, a bound past it", "", 0, 2, 2},
        {"a line feed alone", "\n", 0, 1, 0},
        {"after a line feed alone", "\n", 1, 1, 1},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        EXPECT_EQ(kCase.uiExpected, NTextUnits::NextLineFeed(eC_String(kCase.pcText), kCase.uiFrom, kCase.uiBound));
    }
}
