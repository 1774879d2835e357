#include "comps/eC/code/StringOperations.h"

#include "tests/support/StringText.h"

#include "platform/host/HostKernel.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>


TEST(StringOperations, ReplaceCharacters)
{
    struct Case
    {
        const char* pcText;
        unsigned int uiStart, uiCount;
        const char* pcReplacement;
        const char* pcResult;
    };
    const Case cases[] = {
        {"Hello", 1, 3, "EY", "HEYo"},
        {"Hello", 5, 1, "X", "Hello"},         // start at the length: unchanged
        {"Hello", 3, 10, "!", "Hel!"},         // count past the end replaces the rest
        {"Hello", 2, 0xFFFFFFFFu, "", "He"},   // no wrap-around of start + count
        {"Hello", 0, 0, ">", ">Hello"},
        {"", 0, 1, "X", ""},
    };
    for (const Case& c : cases)
    {
        eC_String kText(c.pcText);
        StringOperations::ReplaceCharacters(kText, c.uiStart, c.uiCount, eC_String(c.pcReplacement));
        EXPECT_EQ(c.pcResult, ToStd(kText)) << c.pcText << " " << c.uiStart << " " << c.uiCount;
    }
}

TEST(StringOperations, ReplaceAllAndUnescapeXML)
{
    eC_String kText("aba");
    StringOperations::ReplaceAll(kText, "a", "aa");
    EXPECT_EQ("aabaa", ToStd(kText));
    StringOperations::ReplaceAll(kText, "", "x");
    EXPECT_EQ("aabaa", ToStd(kText));

    struct Case
    {
        const char* pcEscaped;
        const char* pcResult;
    };
    const Case cases[] = {
        {"a&lt;b&gt;c&amp;amp;", "a<b>c&amp;"},
        {"&quot;x&apos;", "\"x'"},
        {"&amp;lt;", "&lt;"},
        {"1&#10;2", "1\\n2"},
        {"&amp;#10;", "\\n"},
        {"&#65;", "&#65;"},
        {"&amp;amp;#10;", "&amp;#10;"},
        {"&&lt;", "&<"},
        {"&amp;&#10;", "&\\n"},
        {"&&amp;#10;", "&\\n"},
        {"&amp;quot;", "&quot;"},
        {"x&am", "x&am"},
        {"&#10", "&#10"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        eC_String kEscaped(c.pcEscaped);
        StringOperations::UnescapeXML(kEscaped);
        EXPECT_EQ(c.pcResult, ToStd(kEscaped)) << c.pcEscaped;
    }
}

// Each entity replaced must not rebuild the whole text: a long escaped text is
// unescaped with a fixed number of allocations, not one per entity.
TEST(StringOperations, UnescapeXMLAllocatesOnceForAnyNumberOfEntities)
{
    std::string kEscaped;
    for (int i = 0; i < 1000; ++i)
        kEscaped += "&lt;&amp;#10;";
    eC_String kText(kEscaped.c_str());
    const size_t uiBefore = HostHeap_GetAllocationCount();
    StringOperations::UnescapeXML(kText);
    EXPECT_LE(HostHeap_GetAllocationCount() - uiBefore, 4u);
    std::string kExpected;
    for (int i = 0; i < 1000; ++i)
        kExpected += "<\\n";
    EXPECT_EQ(kExpected, ToStd(kText));
}

// A text counted byte by byte, as a reader counts one too long to hold, has at
// every character the length that replacing the entities one after the other,
// each everywhere (quot, apos, gt, lt, amp, #10), leaves of the text so far; and
// the length of its UTF-8 without the entities. Over random texts of entities,
// their pieces, and characters of one to three bytes.
TEST(StringOperations, TheTextCounterCountsWhatTheTextUnescapesInto)
{
    const char* const apcPieces[] = {"&",     "amp;", "lt;", "gt;", "quot;", "apos;", "#10;", "#1", "a", ";",
                                     "&amp;", "&lt;", "&#10;", "\xC3\xA9", "\xD8\xA8", "\xE2\x82\xAC"};
    const auto Replaced = [](const std::string& kText) {
        eC_String kString(kText.c_str(), 0, eC_String::eUTF8);
        const char* const apcOrder[][2] = {{"&quot;", "\""}, {"&apos;", "'"}, {"&gt;", ">"},
                                            {"&lt;", "<"},     {"&amp;", "&"},  {"&#10;", "\\n"}};
        for (const auto& kEntity : apcOrder)
            StringOperations::ReplaceAll(kString, eC_String(kEntity[0]), eC_String(kEntity[1]));
        return kString.GetLength();
    };
    std::mt19937 kRandom(114);
    for (int iText = 0; iText < 200; ++iText)
    {
        StringOperations::TextCounter kEscaped(true);
        StringOperations::TextCounter kPlain;
        std::string kText;
        const int iPieces = static_cast<int>(kRandom() % 32);
        for (int i = 0; i < iPieces; ++i)
        {
            const std::string kPiece = apcPieces[kRandom() % (sizeof(apcPieces) / sizeof(apcPieces[0]))];
            for (const char c : kPiece)
            {
                kEscaped.Add(static_cast<unsigned char>(c));
                kPlain.Add(static_cast<unsigned char>(c));
            }
            kText += kPiece;
            ASSERT_EQ(Replaced(kText), kEscaped.GetCount()) << kText;
            ASSERT_EQ(eC_String(kText.c_str(), 0, eC_String::eUTF8).GetLength(), kPlain.GetCount()) << kText;
            ASSERT_EQ(Replaced(kText), StringOperations::UnescapedXMLLength(eC_String(kText.c_str(), 0,
                                                                                      eC_String::eUTF8)))
                << kText;
        }
    }
    // Not UTF-8 counts none; a zero byte ends the text.
    for (bool bEntities : {false, true})
    {
        StringOperations::TextCounter kCounter(bEntities);
        for (const char c : std::string("&lt;\xFF" "a"))
            kCounter.Add(static_cast<unsigned char>(c));
        EXPECT_EQ(0u, kCounter.GetCount());
        StringOperations::TextCounter kEnded(bEntities);
        for (const char c : std::string("&lt;&am\0p;x", 11))
            kEnded.Add(static_cast<unsigned char>(c));
        EXPECT_EQ(bEntities ? 4u : 7u, kEnded.GetCount());
    }
}

// Pairs are taken left to right, once; a text the heap cannot hold the result of
// stays as it was.
TEST(StringOperations, UnescapeLineFeeds)
{
    const struct
    {
        const char* pcText;
        const char* pcResult;
    } ckCases[] = {
        {"a\\nb", "a\nb"}, {"\\n\\n", "\n\n"}, {"\\\\n", "\\\n"}, {"x\\", "x\\"},
        {"\\x\\n", "\\x\n"}, {"n\\", "n\\"}, {"plain", "plain"},   {"", ""},
    };
    for (const auto& c : ckCases)
    {
        eC_String kText(c.pcText);
        EXPECT_TRUE(StringOperations::UnescapeLineFeeds(kText)) << c.pcText;
        EXPECT_EQ(c.pcResult, ToStd(kText)) << c.pcText;
    }
    eC_String kLong(std::string(1000, 'x').append("\\n").c_str());
    const size_t uiBudget = HostHeap_GetBudget();
    HostHeap_SetBudget(uiBudget - xPortGetFreeHeapSize() + 64);
    const bool bTurned = StringOperations::UnescapeLineFeeds(kLong);
    HostHeap_SetBudget(uiBudget);
    EXPECT_FALSE(bTurned);
    EXPECT_EQ(std::string(1000, 'x').append("\\n"), ToStd(kLong));
}

TEST(StringOperations, TokenizeString)
{
    struct Case
    {
        const char* pcText;
        std::vector<std::string> kTokens;
    };
    const Case cases[] = {
        {"a,b,,c", {"a", "b", "", "c"}},
        {"x,", {"x", ""}},
        {",x", {"", "x"}},
        {"", {""}},
        {"abc", {"abc"}},
    };
    for (const Case& c : cases)
    {
        eC_TListDoubleLinked<eC_String> kList = StringOperations::TokenizeString(eC_String(c.pcText), ',');
        std::vector<std::string> kTokens;
        for (eC_TListDoubleLinked<eC_String>::Iterator it = kList.GetBegin(); it.IsInsideList(); ++it)
            kTokens.push_back(ToStd(*it));
        EXPECT_EQ(c.kTokens, kTokens) << c.pcText;
    }
}

TEST(StringOperations, TokenizeComparesTheDelimiterAsAnUnsignedByte)
{
    // 0xE9 is 'é' in Latin-1; as a signed char it would never match the unit U+00E9.
    eC_String kText("a\xE9" "b");
    eC_TListDoubleLinked<eC_String> kList = StringOperations::TokenizeString(kText, '\xE9');
    EXPECT_EQ(2u, kList.GetQuantity());
}
