#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Memory.h"
#include "comps/eC/code/eC_String.h"
#include "core/GUIComponentManager.h"
#include "platform/host/HostKernel.h"
#include "tests/support/HeapBudgetGuard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace
{
const unsigned int cuiReserve = CGUITextIntake::HEAP_RESERVE;

// What an operation answers with exactly uiFree bytes of the kernel heap free.
template <typename Operation_t>
auto WithFree(size_t uiFree, Operation_t fnOperation)
{
    HeapBudgetGuard kGuard;
    HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + uiFree);
    return fnOperation();
}

// What an operation wrote to the standard output, where the log's own target
// writes a line also when the heap is dry.
template <typename Operation_t>
std::string OutputOf(Operation_t fnOperation)
{
    CGUIComponentManager::GetInstance().GetTrace().CreateStdOutTrace();
    testing::internal::CaptureStdout();
    fnOperation();
    return testing::internal::GetCapturedStdout();
}
} // namespace

TEST(GUITextIntake, AStringCostsTheBlockOfItsUnitsAndTerminator)
{
    const struct
    {
        unsigned long long ullLength;
        unsigned long long ullCost;
    } ckCases[] = {
        // 2 bytes, 8 with the alignment; 6 and 8 exactly; 10 rounds up to 16.
        {0, 8 + EC_HEAP_BLOCK_OVERHEAD},
        {2, 8 + EC_HEAP_BLOCK_OVERHEAD},
        {3, 8 + EC_HEAP_BLOCK_OVERHEAD},
        {4, 16 + EC_HEAP_BLOCK_OVERHEAD},
        {7, 16 + EC_HEAP_BLOCK_OVERHEAD},
        {1000000, 2000008 + EC_HEAP_BLOCK_OVERHEAD},
        // Beyond 32 bits, without wrapping.
        {0x80000000ull, 0x100000008ull + EC_HEAP_BLOCK_OVERHEAD},
    };
    for (const auto& c : ckCases)
        EXPECT_EQ(c.ullCost, CGUITextIntake::StringCost(c.ullLength)) << c.ullLength;
}

// A cost fits when the reserve and what is set aside stay free after it, to the
// byte; what the replaced text gives back is counted first.
TEST(GUITextIntake, ACostFitsBesideTheReserveToTheByte)
{
    const struct
    {
        const char* pcName;
        size_t uiFree;
        unsigned long long ullCost;
        unsigned long long ullFreed;
        unsigned long long ullReserved;
        bool bFits;
    } ckCases[] = {
        {"exact fit", cuiReserve + 1000, 1000, 0, 0, true},
        {"a byte short", cuiReserve + 999, 1000, 0, 0, false},
        {"set aside, exact", cuiReserve + 1300, 1000, 0, 300, true},
        {"set aside, a byte short", cuiReserve + 1299, 1000, 0, 300, false},
        {"growth over the freed, exact", cuiReserve + 400, 1000, 600, 0, true},
        {"growth over the freed, a byte short", cuiReserve + 399, 1000, 600, 0, false},
        {"no growth on a dry heap", 1, 1000, 1000, 0, true},
        {"nothing on a dry heap", 1, 0, 0, 0, true},
        {"beyond 32 bits", cuiReserve + 1000, 0x100000000ull, 0, 0, false},
    };
    for (const auto& c : ckCases)
    {
        const bool bFits = WithFree(c.uiFree, [&]() { return CGUITextIntake::Fits(c.ullCost, c.ullFreed, c.ullReserved); });
        EXPECT_EQ(c.bFits, bFits) << c.pcName;
    }
}

TEST(GUITextIntake, ThingsOfACostEachFitBesideTheReserveToTheByte)
{
    const struct
    {
        const char* pcName;
        size_t uiFree;
        unsigned long long ullCount;
        unsigned long long ullEach;
        unsigned long long ullReserved;
        bool bFits;
    } ckCases[] = {
        {"exact fit", cuiReserve + 3 * 500 + 70, 3, 500, 70, true},
        {"a byte short", cuiReserve + 3 * 500 + 69, 3, 500, 70, false},
        {"the reserve alone", cuiReserve, 1, 0, 0, true},
        {"less than the reserve", cuiReserve - 1, 1, 0, 0, false},
        {"a count whose product wraps", cuiReserve + 1000, 0x100000001ull, 0x100000000ull, 0, false},
    };
    for (const auto& c : ckCases)
    {
        const bool bFits = WithFree(c.uiFree, [&]() { return CGUITextIntake::FitsEach(c.ullCount, c.ullEach, c.ullReserved); });
        EXPECT_EQ(c.bFits, bFits) << c.pcName;
    }
}

TEST(GUITextIntake, ACopyIsTakenWhenItFitsBesideTheReserveAndOtherwiseTheOwnerKeepsItsText)
{
    const eC_String kNew('n', 3000);
    const unsigned long long ullCost = CGUITextIntake::StringCost(3000);
    const struct
    {
        const char* pcName;
        const eC_String kText;
        size_t uiFree;
        bool bTaken;
    } ckCases[] = {
        {"fits", kNew, static_cast<size_t>(cuiReserve + ullCost), true},
        {"a byte short of the reserve", kNew, static_cast<size_t>(cuiReserve + ullCost - 1), false},
        {"an empty text on a dry heap", eC_String(""), 1, true},
    };
    for (const auto& c : ckCases)
    {
        eC_String kOwned("old");
        bool bTaken = !c.bTaken;
        std::string kLog = OutputOf([&]() { bTaken = WithFree(c.uiFree, [&]() { return CGUITextIntake::Copy(kOwned, c.kText); }); });
        EXPECT_EQ(c.bTaken, bTaken) << c.pcName;
        EXPECT_TRUE(c.bTaken ? kOwned == c.kText : kOwned == eC_String("old")) << c.pcName;
        EXPECT_EQ("", kLog) << c.pcName;
    }
}

// A text its owner weighed is copied without the reserve: only the copy's own
// block decides.
TEST(GUITextIntake, AWeighedCopyNeedsOnlyItsOwnBlock)
{
    const eC_String kNew('n', 3000);
    const size_t uiBlock = static_cast<size_t>(CGUITextIntake::StringCost(3000));
    const struct
    {
        const char* pcName;
        const eC_String kText;
        size_t uiFree;
        bool bTaken;
    } ckCases[] = {
        {"its block and no reserve", kNew, uiBlock + EC_HEAP_BLOCK_SLACK, true},
        {"a dry heap", kNew, 1, false},
        {"an empty text on a dry heap", eC_String(""), 1, true},
    };
    for (const auto& c : ckCases)
    {
        eC_String kOwned("old");
        const bool bTaken = WithFree(c.uiFree, [&]() { return CGUITextIntake::CopyWeighed(kOwned, c.kText); });
        EXPECT_EQ(c.bTaken, bTaken) << c.pcName;
        EXPECT_TRUE(c.bTaken ? kOwned == c.kText : kOwned == eC_String("old")) << c.pcName;
    }
}

// What a probe refuses goes unsaid and is told to its owner; probes nest, and
// lines are said again once the last is gone.
TEST(GUITextIntake, AProbeRefusesQuietlyAndTellsItsOwner)
{
    const std::string kLine = "ERROR: C::M: A text of 9 characters does not fit into the free memory; it is refused.\n";
    std::string kLog = OutputOf([&]() {
        CGUITextIntake::Probe kOuter;
        EXPECT_FALSE(kOuter.Refused());
        {
            CGUITextIntake::Probe kInner;
            CGUITextIntake::Refuse("C::M", 9, nullptr, "it is refused.\n");
            EXPECT_TRUE(kInner.Refused());
        }
        CGUITextIntake::Probe kLater;
        EXPECT_FALSE(kLater.Refused());
        CGUITextIntake::Say("C::M", "x\n");
        EXPECT_TRUE(kLater.Refused());
        EXPECT_TRUE(kOuter.Refused());
    });
    EXPECT_EQ("", kLog);
    kLog = OutputOf([&]() { CGUITextIntake::Refuse("C::M", 9, nullptr, "it is refused.\n"); });
    EXPECT_EQ(kLine, kLog);
}

// A refused text is said in one whole line naming its owner and length, the
// same text refused again by the same owner is said once, and a text taken in
// between makes the next refusal new again.
TEST(GUITextIntake, ARefusedTextIsSaidOncePerCauseInOneWholeLine)
{
    const eC_String kFirst('a', 3000);
    const eC_String kSame('a', 3000);
    const eC_String kSameLengthOtherText('b', 3000);
    const eC_String kLonger('a', 3001);
    const std::string kLine = "ERROR: CGUIA::B: A text of 3000 characters does not fit into the free memory; property "
                              "-7 keeps its value.\n";
    const std::string kLonger1 = "ERROR: CGUIA::B: A text of 3001 characters does not fit into the free memory; "
                                 "property -7 keeps its value.\n";
    const struct
    {
        const char* pcName;
        const eC_String* pkText;
        bool bRoom;
        std::string kSaid;
    } ckSteps[] = {
        {"first refusal", &kFirst, false, kLine},
        {"the same text again", &kSame, false, ""},
        {"another text of the same length", &kSameLengthOtherText, false, kLine},
        {"a longer text", &kLonger, false, kLonger1},
        {"the longer text again", &kLonger, false, ""},
        {"taken", &kLonger, true, ""},
        {"refused after it was taken", &kLonger, false, kLonger1},
    };
    CGUITextIntake::Memory kMemory;
    for (const auto& s : ckSteps)
    {
        eC_String kOwned("old");
        bool bTaken = false;
        const std::string kLog = OutputOf([&]() {
            bTaken = WithFree(s.bRoom ? 64 * 1024 : 1, [&]() {
                return CGUITextIntake::Take(kOwned, *s.pkText, &kMemory, "CGUIA::B", "property %d keeps its value.\n", -7);
            });
        });
        EXPECT_EQ(s.bRoom, bTaken) << s.pcName;
        EXPECT_EQ(s.kSaid, kLog) << s.pcName;
    }
    // Without a memory every refusal is said.
    for (int i = 0; i < 2; ++i)
    {
        eC_String kOwned;
        EXPECT_EQ(kLine, OutputOf([&]() {
                      HeapBudgetGuard kGuard;
                      kGuard.Exhaust();
                      CGUITextIntake::Take(kOwned, kFirst, nullptr, "CGUIA::B", "property %d keeps its value.\n", -7);
                  }));
    }
}

// Lines are made without the heap: whole on a dry heap, with their numbers and
// names; a name longer than the line's buffer is cut, the line end kept.
TEST(GUITextIntake, LinesAreWholeOnADryHeap)
{
    const unsigned int cuiBytes = CGUITextIntake::LINE_BYTES;
    const std::string kOpening = "A text of 4294967295 characters in ";
    const std::string kClosing = " does not fit into the free memory; it is refused.\n";
    // A place that fills the buffer to its last byte, line end and terminator left.
    const std::string kFull(cuiBytes - 1 - kOpening.size() - kClosing.size(), 'p');
    const struct
    {
        const char* pcName;
        bool bDry;
        std::string kPlace;
        std::string kSaid;
    } ckCases[] = {
        {"a place", true, "PropertyValue", "ERROR: C::M: " + kOpening + "PropertyValue" + kClosing},
        // With the heap, the log takes the line as it comes.
        {"the buffer's length", false, kFull, "ERROR: C::M: " + kOpening + kFull + kClosing},
        {"a byte more, cut", false, kFull + "q",
         "ERROR: C::M: " + kOpening + kFull + "q" + kClosing.substr(0, kClosing.size() - 2) + "\n"},
    };
    for (const auto& c : ckCases)
    {
        const std::string kLog = OutputOf([&]() {
            HeapBudgetGuard kGuard;
            if (c.bDry)
                kGuard.Exhaust();
            CGUITextIntake::Refuse("C::M", 0xFFFFFFFFu, c.kPlace.c_str(), "it is %s.\n", "refused");
        });
        EXPECT_EQ(c.kSaid, kLog) << c.pcName;
    }
    EXPECT_EQ("ERROR: CGUIDataPool::ReadDataPoolFromFile: Matrix of 1 x 100 values does not fit into the free "
              "memory.\n",
              OutputOf([]() {
                  HeapBudgetGuard kGuard;
                  kGuard.Exhaust();
                  CGUITextIntake::Say("CGUIDataPool::ReadDataPoolFromFile",
                                      "Matrix of %u x %u values does not fit into the free memory.\n", 1u, 100u);
              }));
    EXPECT_EQ("ERROR: C::M: A text of 5 characters does not fit into the free memory; it is refused.\n",
              OutputOf([]() { CGUITextIntake::Refuse("C::M", 5, nullptr, "it is refused.\n"); }));
}

TEST(GUITextIntake, CausesDifferInEveryPart)
{
    const eC_String kText("abc");
    EXPECT_EQ(CGUITextIntake::CauseOf(kText), CGUITextIntake::CauseOf(eC_String("abc")));
    EXPECT_NE(CGUITextIntake::CauseOf(kText), CGUITextIntake::CauseOf(eC_String("abd")));
    EXPECT_NE(CGUITextIntake::CauseOf(kText), CGUITextIntake::CauseOf(eC_String("abc ")));
    EXPECT_EQ(CGUITextIntake::CauseOf(1, 2, 3), CGUITextIntake::CauseOf(1, 2, 3));
    EXPECT_NE(CGUITextIntake::CauseOf(1, 2, 3), CGUITextIntake::CauseOf(2, 1, 3));
    EXPECT_NE(CGUITextIntake::CauseOf(1, 2, 3), CGUITextIntake::CauseOf(1, 2, 4));
    EXPECT_NE(CGUITextIntake::CauseOf(1, 2), CGUITextIntake::CauseOf(1, 3));
}

// A name is written as 8-bit text into the caller's buffer: a character beyond 8
// bits shows as '?', and a name that fills the buffer is cut one short of its end
// for the terminator.
TEST(GUITextIntake, ANameIsEightBitTextCutToItsBuffer)
{
    const unsigned short ausName[] = {'a', 0xE9, 0x0645, 'z'};
    const eC_String kName(ausName, 4);
    const struct
    {
        unsigned int uiSize;
        const char* pcExpected;
    } ckRows[] = {{8, "a\xE9?z"}, {5, "a\xE9?z"}, {4, "a\xE9?"}, {2, "a"}, {1, ""}};
    for (const auto& r : ckRows)
    {
        SCOPED_TRACE(r.uiSize);
        char acBuffer[8];
        std::memset(acBuffer, 'x', sizeof(acBuffer));
        EXPECT_STREQ(r.pcExpected, CGUITextIntake::NameOf(kName, acBuffer, r.uiSize));
        // Nothing written past the buffer.
        for (unsigned int i = r.uiSize; i < sizeof(acBuffer); ++i)
            EXPECT_EQ('x', acBuffer[i]) << i;
    }
}

// A line that names a file is whole on a dry heap, the name written as 8-bit text
// between the opening and the formatted rest; a per cent sign in the name or the
// opening is no conversion, and the empty name is named as empty. A name too long
// for the line is cut with the line, the line end kept. A name that could not itself be made
// (the null string) leaves the line to say that, under the caller's name, or the
// log's without one.
TEST(GUITextIntake, ALineThatNamesAFileIsWholeOrSaysTheNameCouldNotBeMade)
{
    const unsigned short ausName[] = {'m', 0x0645, '%', 'd', '.', 'x', 'm', 'l'};
    const std::string kLong(400, 'n');
    const struct
    {
        const char* pcName;
        const char* pcCaller;
        eC_String kName;
        std::string kSaid;
    } ckRows[] = {
        {"a name", "C::M", eC_String("pool.xml"), "ERROR: C::M: Could not load 100% of 'pool.xml' (7).\n"},
        {"a name beyond 8 bits, with a per cent sign", "C::M", eC_String(ausName, 8),
         "ERROR: C::M: Could not load 100% of 'm?%d.xml' (7).\n"},
        {"the empty name", "C::M", eC_String(""), "ERROR: C::M: Could not load 100% of '' (7).\n"},
        {"a name too long for the line", "C::M", eC_String(kLong.c_str()),
         ("ERROR: C::M: Could not load 100% of '" + kLong).substr(0, CGUITrace::LINE_BUFFER_BYTES - 2) + "\n"},
        {"a name not made", "C::M", eC_String(), "ERROR: C::M: The text of a line did not fit into the free memory.\n"},
        {"a name not made, without a caller", nullptr, eC_String(),
         "ERROR: CGUITrace::Log: The text of a line did not fit into the free memory.\n"},
    };
    for (const auto& r : ckRows)
    {
        SCOPED_TRACE(r.pcName);
        EXPECT_EQ(r.kSaid, OutputOf([&]() {
                      HeapBudgetGuard kGuard;
                      kGuard.Exhaust();
                      CGUITextIntake::SayNamed(r.pcCaller, "Could not load 100% of '", r.kName, "' (%d).\n", 7);
                  }));
    }
}

// A text joined for a line is whole or none, never one with a hole: a name that
// found no room (the null string) or a join the heap cannot hold leaves none,
// whatever the pieces after it; a text with nothing of its own is empty, not lost.
TEST(GUITextIntake, AJoinedTextIsWholeOrNone)
{
    const eC_String kTag("Steptime");
    const eC_String kLost;
    const eC_String kEmpty("");
    const eC_String kWide("Caf\xC3\xA9 \xE2\x82\xAC", 0, eC_String::eUTF8);
    const std::string kNone = "(none)";
    // As UTF-8, which keeps the characters beyond 8 bits.
    const auto Text = [&](const eC_String& kText) {
        if (kText.IsNull())
            return kNone;
        unsigned char* pubText = kText.ToUTF8_Alloc();
        const std::string kUTF8(reinterpret_cast<const char*>(pubText));
        delete[] pubText;
        return kUTF8;
    };
    const struct
    {
        const char* pcName;
        // The free heap; 0 leaves it as it is.
        size_t uiFree;
        std::function<std::string()> fnJoin;
        std::string kText;
    } ckRows[] = {
        {"texts, names and numbers", 0,
         [&]() {
             CGUITextIntake::Joined kJoined;
             kJoined << "class " << -5 << " at line " << 4294967295u << " read '";
             kJoined.Name(kTag) << "' " << kWide;
             return Text(kJoined.Text());
         },
         "class -5 at line 4294967295 read 'Steptime' Caf\xC3\xA9 \xE2\x82\xAC"},
        {"an empty string and an empty name", 0,
         [&]() {
             CGUITextIntake::Joined kJoined;
             kJoined << "a" << kEmpty;
             kJoined.Name(kEmpty) << "b";
             return Text(kJoined.Text());
         },
         "ab"},
        {"a name lost in the middle", 0,
         [&]() {
             CGUITextIntake::Joined kJoined;
             kJoined << "Dialog '";
             kJoined.Name(kLost) << "' ends.";
             return Text(kJoined.Text());
         },
         kNone},
        {"a string that is the null string, which reads as empty", 0,
         [&]() {
             CGUITextIntake::Joined kJoined;
             kJoined << "x" << kLost << "y";
             return Text(kJoined.Text());
         },
         "xy"},
        {"nothing at all", 0, [&]() { return Text(CGUITextIntake::Joined().Text()); }, kNone},
        {"a dry heap", 1,
         [&]() {
             CGUITextIntake::Joined kJoined;
             kJoined << "tag '" << kTag << "'";
             return Text(kJoined.Text());
         },
         kNone},
    };
    for (const auto& r : ckRows)
    {
        SCOPED_TRACE(r.pcName);
        EXPECT_EQ(r.kText, r.uiFree ? WithFree(r.uiFree, r.fnJoin) : r.fnJoin());
    }
    // Between, on every heap up to where the join finds room, whole or none (told
    // apart where the heap is short, which a string of the test's could not be).
    const eC_String kWhole("expected tag 'Steptime', read tag 'Steptime' at 17");
    bool bWhole = false;
    for (size_t uiFree = 1; uiFree <= 600; ++uiFree)
    {
        const int iForm = WithFree(uiFree, [&]() {
            CGUITextIntake::Joined kText;
            kText << "expected tag '";
            kText.Name(kTag) << "', read tag '" << kTag << "' at " << 17;
            return kText.Text().IsNull() ? 0 : kText.Text() == kWhole ? 1 : 2;
        });
        bWhole = bWhole || iForm == 1;
        EXPECT_NE(2, iForm) << uiFree << " bytes free";
    }
    EXPECT_TRUE(bWhole);
}
