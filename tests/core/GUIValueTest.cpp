/*
 * Checks CGUIValue, a value that holds one of several kinds (integers of several widths, floats,
 * truth values, text, characters, hexadecimal, fixed point) and reads out as any of them.
 * Table-driven tests fix how each reader cuts, extends or saturates between kinds, and how
 * ConvertTo replaces the stored kind. They also fix how == reads the right operand in the kind of
 * the left one. Further tests cover how copies behave when the heap cannot hold their text, and
 * how records round-trip through the memory stream reader and writer. Small helpers turn results
 * into std::string and build converted values, so each case fits in one table row.
 */
#include "core/GUIValue.h"

#include "comps/eC/code/GUIException.h"
#include "tests/support/DryHeapLines.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/LogLines.h"
#include "tests/support/MemoryStreamWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// ToUTF8_Alloc hands back a buffer the caller frees with delete[]; the text is copied into a
// std::string first so the buffer can go before any comparison.
std::string Text(const eC_String& kString)
{
    unsigned char* pubText = kString.ToUTF8_Alloc();
    std::string kResult(reinterpret_cast<const char*>(pubText));
    delete[] pubText;
    return kResult;
}

// A refused conversion fails the current test without stopping it; the copy leaves kSource
// unchanged.
CGUIValue Converted(const CGUIValue& kSource, CGUIValue::GUIValue_t eType)
{
    CGUIValue kValue(kSource);
    EXPECT_TRUE(kValue.ConvertTo(eType));
    return kValue;
}

// Passing the kind explicitly keeps VALUE_STRING even for text such as "-7" that would parse as a
// number.
CGUIValue String(const char* pcText)
{
    return CGUIValue(eC_String(pcText), CGUIValue::VALUE_STRING);
}

// One expected result per reader; ToValue is checked against fFloat too. iFix is 16.16 fixed
// point, so 1.0 reads as 65536 and 0.25 as 16384.
struct ReadCase
{
    const char* pcName;
    CGUIValue kValue;
    bool bBool;
    int iByte;
    unsigned int uiUByte;
    int iShort;
    unsigned int uiUShort;
    int iInt;
    unsigned int uiUInt;
    float fFloat;
    int iFix;
    const char* pcString;
};
}

// Every reader of every kind, with the cuts, extensions and saturations between them.
TEST(GUIValue, ReadsEveryKindAsEveryType)
{
    // int 70000 = 0x11170 shows narrowing keeps low bits: byte 0x70 = 112, short 0x1170 = 4464,
    // and 70000 << 16 wraps to 0x11700000. Negative floats truncate toward zero and read 0 as
    // ubyte and ushort, but wrap as uint (-3 gives 4294967293). 1e10 saturates to 2147483647 in
    // the int, uint and fixed readers, and the narrow readers take that value's low bits (byte -1,
    // ubyte 255). Text reads as a number only when it parses, and only exactly "true" is a true
    // bool.
    const ReadCase cases[] = {
        {"int -1", CGUIValue(-1), true, -1, 255, -1, 65535, -1, 4294967295u, -1.0f, -65536, "-1"},
        {"int 70000", CGUIValue(70000), true, 112, 112, 4464, 4464, 70000, 70000u, 70000.0f, 0x11700000, "70000"},
        {"float 1e10", CGUIValue(1e10), true, -1, 255, -1, 65535, 2147483647, 2147483647u, 1e10f,
         2147483647, ""},
        {"float -3", CGUIValue(-3.0), true, -3, 0, -3, 0, -3, 4294967293u, -3.0f, -196608, "-3.000000"},
        {"float -0.75", CGUIValue(-0.75), true, 0, 0, 0, 0, 0, 0u, -0.75f, -49152, "-0.750000"},
        {"value -1", Converted(CGUIValue(-1.0), CGUIValue::VALUE_VALUE), true, -1, 255, -1, 65535, -1,
         4294967295u, -1.0f, -65536, "-1.000000"},
        {"string abc", String("abc"), false, 0, 0, 0, 0, 0, 0u, 0.0f, 0, "abc"},
        {"string true", String("true"), true, 0, 0, 0, 0, 0, 0u, 0.0f, 0, "true"},
        {"string True", String("True"), false, 0, 0, 0, 0, 0, 0u, 0.0f, 0, "True"},
        {"string -7", String("-7"), false, -7, 249, -7, 65529, -7, 4294967289u, -7.0f, -458752, "-7"},
        {"string 0.25", String("0.25"), false, 0, 0, 0, 0, 0, 0u, 0.25f, 16384, "0.25"},
        {"bool true", CGUIValue(true), true, 1, 1, 1, 1, 1, 1u, 1.0f, 65536, "true"},
        {"bool false", CGUIValue(false), false, 0, 0, 0, 0, 0, 0u, 0.0f, 0, "false"},
        {"byte -1", Converted(CGUIValue(-1), CGUIValue::VALUE_BYTE), true, -1, 255, -1, 65535, -1,
         4294967295u, -1.0f, -65536, "-1"},
        {"ubyte 200", Converted(CGUIValue(200), CGUIValue::VALUE_UBYTE), true, -56, 200, 200, 200, 200,
         200u, 200.0f, 200 << 16, "200"},
        {"short -2", Converted(CGUIValue(-2), CGUIValue::VALUE_SHORT), true, -2, 254, -2, 65534, -2,
         4294967294u, -2.0f, -131072, "-2"},
        {"ushort 65535", Converted(CGUIValue(-1), CGUIValue::VALUE_USHORT), true, -1, 255, -1, 65535,
         65535, 65535u, 65535.0f, -65536, "65535"},
        {"char 7", Converted(String("7"), CGUIValue::VALUE_CHAR), true, 7, 7, 7, 7, 7, 7u, 7.0f, 7 << 16, "7"},
        {"char a", Converted(String("a"), CGUIValue::VALUE_CHAR), true, 0, 0, 0, 0, 0, 0u, 0.0f, 0, "a"},
        {"char 0", Converted(String("0"), CGUIValue::VALUE_CHAR), true, 0, 0, 0, 0, 0, 0u, 0.0f, 0, "0"},
        {"wchar 9", Converted(String("9"), CGUIValue::VALUE_WCHAR), true, 9, 9, 9, 9, 9, 9u, 9.0f, 9 << 16, "9"},
        {"hex 0", CGUIValue(eC_String("0"), CGUIValue::VALUE_HEX), false, 0, 0, 0, 0, 0, 0u, 0.0f, 0,
         "0x00000000"},
        {"hex 255", CGUIValue(eC_String("ff"), CGUIValue::VALUE_HEX), true, -1, 255, 255, 255, 255, 255u,
         255.0f, 255 << 16, "0xff"},
        {"hex deadbeef", Converted(CGUIValue(0xDEADBEEFu), CGUIValue::VALUE_HEX), true, -17, 239, 0xBEEF - 65536,
         0xBEEF, static_cast<int>(0xDEADBEEFu), 0xDEADBEEFu, 3735928559.0f, static_cast<int>(0xBEEF0000u),
         "0xdeadbeef"},
        {"uint max", CGUIValue(4294967295u), true, -1, 255, -1, 65535, -1, 4294967295u, 4294967296.0f, -65536,
         "4294967295"},
        {"fixed -1.5", Converted(CGUIValue(-1.5), CGUIValue::VALUE_FIXED), true, -2, 254, -2, 65534, -2,
         4294967294u, -1.5f, -98304, "-2"},
        {"fixed 300.25", Converted(CGUIValue(300.25), CGUIValue::VALUE_FIXED), true, 44, 44, 300, 300, 300,
         300u, 300.25f, 300 * 65536 + 16384, "300"},
        {"hex text", CGUIValue(eC_String("1F"), CGUIValue::VALUE_HEX_TEXT), false, 0, 0, 0, 0, 0, 0u, 0.0f, 0,
         "0x00000000"},
    };

    for (const ReadCase& c : cases)
    {
        SCOPED_TRACE(c.pcName);
        // A copy reads the same, whichever way it is made.
        CGUIValue kAssigned(String("previous"));
        // Assigning over a value that already holds text checks that assignment replaces both kind
        // and text.
        kAssigned = c.kValue;
        // The array's copy-initialisation, an explicit copy construction and the assigned value
        // must all pass every reader.
        const CGUIValue kCopies[] = {c.kValue, CGUIValue(c.kValue), kAssigned};
        for (const CGUIValue& kValue : kCopies)
        {
            EXPECT_EQ(c.bBool, kValue.ToBool());
            EXPECT_EQ(c.iByte, kValue.ToByte());
            EXPECT_EQ(c.uiUByte, kValue.ToUByte());
            EXPECT_EQ(c.iShort, kValue.ToShort());
            EXPECT_EQ(c.uiUShort, kValue.ToUShort());
            EXPECT_EQ(c.iInt, kValue.ToInt());
            EXPECT_EQ(c.uiUInt, kValue.ToUInt());
            // Exact float comparison. "uint max" expects 4294967296.0f because float rounds
            // 4294967295 up to 2^32.
            EXPECT_EQ(c.fFloat, kValue.ToFloat());
            EXPECT_EQ(c.fFloat, kValue.ToValue());
            EXPECT_EQ(c.iFix, kValue.ToFix());
            EXPECT_EQ(c.pcString, Text(kValue.ToString()));
        }
    }
}

// Eight hexadecimal digits need all of "0x", the digits and the terminator.
TEST(GUIValue, HexTextKeepsEveryDigit)
{
    // Digits come out lowercase, and 0x1 shows a non-zero value is not padded to eight digits.
    const struct
    {
        unsigned int uiNumber;
        const char* pcText;
    } cases[] = {
        {0x10000000u, "0x10000000"},
        {0xFFFFFFFFu, "0xffffffff"},
        {0x1u, "0x1"},
    };
    for (const auto& c : cases)
    {
        // The number is converted to VALUE_HEX first, so ToString prints the hexadecimal form
        // rather than the decimal one.
        EXPECT_EQ(c.pcText, Text(Converted(CGUIValue(c.uiNumber), CGUIValue::VALUE_HEX).ToString()));
    }
}

TEST(GUIValue, HexFromTextReadsDigitsWithAndWithoutPrefix)
{
    // The prefix may be 0x or 0X and the digits either case; empty and non-hex text read as 0
    // while the kind stays VALUE_HEX.
    const struct
    {
        const char* pcText;
        unsigned int uiNumber;
    } cases[] = {
        {"1F", 31u}, {"0x1F", 31u}, {"0X1f", 31u}, {"ff00", 0xFF00u}, {"", 0u}, {"zz", 0u},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcText);
        const CGUIValue kValue(eC_String(c.pcText), CGUIValue::VALUE_HEX);
        EXPECT_EQ(CGUIValue::VALUE_HEX, kValue.GetType());
        EXPECT_EQ(c.uiNumber, kValue.ToUInt());
    }
}

TEST(GUIValue, ConvertToChangesTheKindForGood)
{
    // After conversion, ToInt reads the new kind: 65 becomes the text "6", which reads 6. Float
    // 2.7 becomes 2, -2.7 as ubyte becomes 0, and int 300 as byte keeps the low byte 300 - 256 =
    // 44. String "12" as hex prints 0xc, and a bool converted to fixed prints "1".
    const struct
    {
        const char* pcName;
        CGUIValue kSource;
        CGUIValue::GUIValue_t eTarget;
        const char* pcString;
        int iInt;
    } cases[] = {
        // A character is the first character of the text, not the code.
        {"int 65 to char", CGUIValue(65), CGUIValue::VALUE_CHAR, "6", 6},
        {"abc to char", String("abc"), CGUIValue::VALUE_CHAR, "a", 0},
        {"empty to char", String(""), CGUIValue::VALUE_CHAR, "", 0},
        {"char stays", Converted(String("x"), CGUIValue::VALUE_CHAR), CGUIValue::VALUE_CHAR, "x", 0},
        {"abc to int", String("abc"), CGUIValue::VALUE_INT, "0", 0},
        {"float 2.7 to int", CGUIValue(2.7), CGUIValue::VALUE_INT, "2", 2},
        {"float -2.7 to ubyte", CGUIValue(-2.7), CGUIValue::VALUE_UBYTE, "0", 0},
        {"int 5 to string", CGUIValue(5), CGUIValue::VALUE_STRING, "5", 5},
        {"bool to fixed", CGUIValue(true), CGUIValue::VALUE_FIXED, "1", 1},
        {"int 300 to byte", CGUIValue(300), CGUIValue::VALUE_BYTE, "44", 44},
        {"string 2.5 to float", String("2.5"), CGUIValue::VALUE_FLOAT, "2.500000", 2},
        {"int 0 to bool", CGUIValue(0), CGUIValue::VALUE_BOOL, "false", 0},
        {"string 12 to hex", String("12"), CGUIValue::VALUE_HEX, "0xc", 12},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcName);
        CGUIValue kValue(c.kSource);
        EXPECT_TRUE(kValue.ConvertTo(c.eTarget));
        EXPECT_EQ(c.eTarget, kValue.GetType());
        EXPECT_EQ(c.pcString, Text(kValue.ToString()));
        EXPECT_EQ(c.iInt, kValue.ToInt());
    }
}

TEST(GUIValue, ConvertToAnUnknownKindChangesNothing)
{
    // VALUE_HEX_TEXT is refused as a target, as is the out-of-range kind 200; each refusal must
    // leave kind and text as they were.
    CGUIValue kValue(String("abc"));
    EXPECT_FALSE(kValue.ConvertTo(CGUIValue::VALUE_HEX_TEXT));
    EXPECT_FALSE(kValue.ConvertTo(static_cast<CGUIValue::GUIValue_t>(200)));
    EXPECT_EQ(CGUIValue::VALUE_STRING, kValue.GetType());
    EXPECT_EQ("abc", Text(kValue.ToString()));
}

// Values compare as the kind of the left one, so equality is not symmetric.
// A copy whose text the heap could not hold has lost it: it equals no value,
// not the empty text nor another such copy nor its source, and says how long
// the text was; a copy that says whether it was had keeps the old value. Texts
// compare in place, without copies that a dry heap could not hold; a number's
// text that the comparison cannot make equals no text.
TEST(GUIValue, ACopyThatLostItsTextEqualsNoValue)
{
    // Built before the guard, so the source keeps its full 3000-character text.
    const CGUIValue kLong = String(std::string(3000, 'x').c_str());
    const CGUIValue kLongToo(kLong);
    const CGUIValue kEmpty = String("");
    CGUIValue kTarget(5);
    bool bCopied = true;
    bool bLongsEqual = false;
    const CGUIValue kFive = String("5");
    bool bFiveEqualsNumber = true;
    {
        // Every step inside the guard's scope runs on an exhausted heap. Results go into outer
        // variables and are checked after Restore, so the checks themselves may allocate.
        HeapBudgetGuard kGuard;
        kGuard.Exhaust();
        const CGUIValue kLost(kLong);
        CGUIValue kAssigned;
        kAssigned = kLong;
        // Fails on the dry heap; the checks after the block show kTarget still holds int 5.
        bCopied = kTarget.CopyFrom(kLong);
        // Two intact long texts still compare equal with no heap, so comparing texts must not copy
        // them.
        bLongsEqual = kLong == kLongToo;
        // "5" against int 5 is false on the dry heap because the number's text cannot be made, yet
        // true once the heap is back.
        bFiveEqualsNumber = kFive == CGUIValue(5);
        kGuard.Restore();
        const CGUIValue* const apkLost[] = {&kLost, &kAssigned};
        const CGUIValue* const apkOthers[] = {&kLong, &kEmpty, &kLost, &kAssigned};
        for (const CGUIValue* pkLost : apkLost)
        {
            EXPECT_TRUE(pkLost->IsTextLost());
            // The lost copy records the length of the text it should hold, 3000, and its kind
            // stays VALUE_STRING.
            EXPECT_EQ(3000u, pkLost->GetLostTextLength());
            EXPECT_EQ(CGUIValue::VALUE_STRING, pkLost->GetType());
            for (const CGUIValue* pkOther : apkOthers)
            {
                // The others include the lost values themselves, so a lost value is unequal even
                // to itself and to the other lost copy, in either order.
                EXPECT_FALSE(*pkLost == *pkOther);
                EXPECT_FALSE(*pkOther == *pkLost);
                EXPECT_TRUE(*pkLost != *pkOther);
            }
            // A lost text is lost in every copy, and converts to nothing.
            CGUIValue kAgain(*pkLost);
            EXPECT_TRUE(kAgain.IsTextLost());
            EXPECT_FALSE(kAgain.ConvertTo(CGUIValue::VALUE_INT));
            // CopyFrom from a lost value fails too, which is why kTarget still reads 5 afterwards.
            EXPECT_FALSE(kTarget.CopyFrom(*pkLost));
        }
    }
    EXPECT_FALSE(bCopied);
    EXPECT_EQ(CGUIValue::VALUE_INT, kTarget.GetType());
    EXPECT_EQ(5, kTarget.ToInt());
    EXPECT_TRUE(bLongsEqual);
    EXPECT_FALSE(bFiveEqualsNumber);
    EXPECT_TRUE(kFive == CGUIValue(5));
    // With the heap restored, the same copy succeeds and leaves no lost state behind.
    EXPECT_TRUE(kTarget.CopyFrom(kLong));
    EXPECT_FALSE(kTarget.IsTextLost());
    EXPECT_TRUE(kTarget == kLong);
}

// A text read out that finds no room is read as empty, which its receivers take
// for a text without a line of their own: the reading says it, once.
TEST(GUIValue, ATextReadOutThatFindsNoRoomIsSaidOnce)
{
    const CGUIValue kLong = String(std::string(3000, 'x').c_str());
    const CGUIValue kShort = String("abc");
    eC_String kLongRead("unchanged");
    eC_String kShortRead;
    std::vector<std::string> vLines;
    {
        LogLines kLog;
        // Reserved before the heap is limited, so recording up to four lines needs no growth of
        // the vector under the tight budget.
        kLog.m_vLines.reserve(4);
        HeapBudgetGuard kGuard;
        // Room for the line and a short text, not for 6,002 bytes.
        HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 2000);
        // The long text reads as a null string, not as the previous "unchanged".
        kLongRead = kLong.ToString();
        // "abc" fits into the remaining 2000 bytes and reads normally, adding no line.
        kShortRead = kShort.ToString();
        kGuard.Restore();
        vLines = kLog.m_vLines;
    }
    EXPECT_TRUE(kLongRead.IsNull());
    EXPECT_TRUE(kShortRead == eC_String("abc"));
    // Exactly one line, naming the 3000 characters; the short text adds none.
    EXPECT_EQ(std::vector<std::string>{"ERROR: CGUIValue::ToString: A text of 3000 characters does not fit into the "
                                       "free memory; it is read as the empty text.\n"},
              vLines);
}

// The text an owner shows is had, or refused in one line that names the owner,
// the owner's string left as it was: a text whose copy finds no room, one lost
// before, a truth value whose text finds none. The empty text needs no room.
TEST(GUIValue, ATextToShowIsHadOrRefusedUnderItsOwnersName)
{
    // Made lost by assigning a 4000-character text on an exhausted heap. kLong is gone after the
    // block, but kLost keeps the length 4000 for the refusal message.
    CGUIValue kLost;
    {
        const CGUIValue kLong = String(std::string(4000, 'x').c_str());
        HeapBudgetGuard kGuard;
        kGuard.Exhaust();
        kLost = kLong;
    }
    const auto Refused = [](unsigned int uiLength) {
        return DryHeapLines::Lines_t{"ERROR: COwner::Show: A text of " + std::to_string(uiLength) +
                                     " characters does not fit into the free memory; it is refused.\n"};
    };
    // uiFree is the free memory each call runs with. A refusal leaves kText at "old" and logs one
    // line naming the owner string passed in. A true bool on one free byte is refused with length
    // 4, the length of its text "true".
    const struct
    {
        const char* pcName;
        CGUIValue kValue;
        size_t uiFree;
        bool bHad;
        const char* pcText;
        DryHeapLines::Lines_t kLines;
    } cases[] = {
        {"a text", String("Latte"), 1 << 20, true, "Latte", {}},
        // Room for the line, not for a copy of 6,002 bytes.
        {"a text whose copy finds no room", String(std::string(3000, 'v').c_str()), 2000, false, "old",
         Refused(3000)},
        {"a text lost", kLost, 1 << 20, false, "old", Refused(4000)},
        {"the empty text on a dry heap", String(""), 1, true, "", {}},
        {"a number", CGUIValue(-12345), 1 << 20, true, "-12345", {}},
        {"a truth value on a dry heap", CGUIValue(true), 1, false, "old", Refused(4)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcName);
        eC_String kText("old");
        // Starts opposite to the expected result, so a call that never ran fails the check.
        bool bHad = !c.bHad;
        const DryHeapLines::Lines_t kLines = DryHeapLines::LinesOf(
            DryHeapLines::OutputWithFree(c.uiFree, [&]() { bHad = c.kValue.TextToShow(kText, "COwner::Show"); }));
        EXPECT_EQ(c.bHad, bHad);
        EXPECT_EQ(c.pcText, Text(kText));
        EXPECT_EQ(c.kLines, kLines);
    }
}

TEST(GUIValue, ComparesAsTheLeftKind)
{
    const CGUIValue kHexText(eC_String("1"), CGUIValue::VALUE_HEX_TEXT);
    // The right side is read in the left kind. int 1 against float 1.5 reads 1.5 as int 1 and is
    // equal; reversed, it is 1.5 against 1.0. String "5.0" against int 5 compares the texts "5.0"
    // and "5". char 6 against int 65 compares '6' with the first character of "65". ubyte 255
    // against -1 reads -1 as ubyte 255. Hex text never equals itself, yet int 0 equals it, since
    // hex text reads 0 as an int.
    const struct
    {
        const char* pcName;
        CGUIValue kLeft;
        CGUIValue kRight;
        bool bEqual;
    } cases[] = {
        {"int 1, float 1.5", CGUIValue(1), CGUIValue(1.5), true},
        {"float 1.5, int 1", CGUIValue(1.5), CGUIValue(1), false},
        {"float 1, int 1", CGUIValue(1.0), CGUIValue(1), true},
        {"string 5, int 5", String("5"), CGUIValue(5), true},
        {"int 5, string 5.9", CGUIValue(5), String("5.9"), true},
        {"string 5.0, int 5", String("5.0"), CGUIValue(5), false},
        {"string abc, string abcd", String("abc"), String("abcd"), false},
        {"bool true, int 2", CGUIValue(true), CGUIValue(2), true},
        {"int 2, bool true", CGUIValue(2), CGUIValue(true), false},
        {"ubyte 255, int -1", Converted(CGUIValue(255), CGUIValue::VALUE_UBYTE), CGUIValue(-1), true},
        {"uint max, int -1", CGUIValue(4294967295u), CGUIValue(-1), true},
        {"fixed 1, int 1", Converted(CGUIValue(1), CGUIValue::VALUE_FIXED), CGUIValue(1), true},
        {"fixed 1, float 1.5", Converted(CGUIValue(1), CGUIValue::VALUE_FIXED), CGUIValue(1.5), false},
        {"char a, string abc", Converted(String("a"), CGUIValue::VALUE_CHAR), String("abc"), true},
        {"char 6, int 65", Converted(String("6"), CGUIValue::VALUE_CHAR), CGUIValue(65), true},
        {"char a, char b", Converted(String("a"), CGUIValue::VALUE_CHAR),
         Converted(String("b"), CGUIValue::VALUE_CHAR), false},
        {"wchar z, string z", Converted(String("z"), CGUIValue::VALUE_WCHAR), String("zz"), true},
        {"hex text, itself", kHexText, kHexText, false},
        {"int 0, hex text", CGUIValue(0), kHexText, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcName);
        EXPECT_EQ(c.bEqual, c.kLeft == c.kRight);
        EXPECT_EQ(!c.bEqual, c.kLeft != c.kRight);
    }
}

TEST(GUIValue, ReadsItsRecordByKind)
{
    const struct
    {
        // Versions below 2 carry the tag "Type" and version 2 "PropertyType". Type 0 reads int, 1
        // float, 2 string, 3 hex, 12 value and 13 fixed, and only the low byte counts: 0x105 reads
        // as a byte. A value record holds the float's bit pattern, here that of 1.0f. Fixed -1.5
        // prints "-2" while ToFix keeps -98304.
        const char* pcName;
        int iVersion;
        const char* pcTypeTag;
        int iType;
        const char* pcValue;
        CGUIValue::GUIValue_t eType;
        const char* pcString;
        int iFix;
    } cases[] = {
        {"float", 2, "PropertyType", 1, "2.5", CGUIValue::VALUE_FLOAT, "2.500000", 163840},
        {"int, old tag", 1, "Type", 0, "42", CGUIValue::VALUE_INT, "42", 42 << 16},
        {"version 0", 0, "Type", 0, "-3", CGUIValue::VALUE_INT, "-3", -3 * 65536},
        {"string", 2, "PropertyType", 2, "hello", CGUIValue::VALUE_STRING, "hello", 0},
        {"hex", 2, "PropertyType", 3, "0x1F", CGUIValue::VALUE_HEX, "0x1f", 31 << 16},
        {"fixed", 2, "PropertyType", 13, "-1.5", CGUIValue::VALUE_FIXED, "-2", -98304},
        {"value as float bits", 2, "PropertyType", 12, "1065353216", CGUIValue::VALUE_VALUE, "1.000000", 65536},
        {"kind in the low byte", 2, "PropertyType", 0x105, "-3", CGUIValue::VALUE_BYTE, "-3", -3 * 65536},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcName);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", c.iVersion).Add(c.pcTypeTag, c.iType).Add("PropertyValue", c.pcValue);
        CGUIValue kValue;
        kValue.ReadFromStream();
        // All three entries must be consumed, whichever tag the version uses.
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(c.eType, kValue.GetType());
        EXPECT_EQ(c.pcString, Text(kValue.ToString()));
        EXPECT_EQ(c.iFix, kValue.ToFix());
    }
}

TEST(GUIValue, RefusesANewerRecord)
{
    MemoryStreamReader kReader;
    // Version 3 is newer than the supported 2, so reading must throw and print exactly one error
    // line to stdout.
    kReader.Add("ClassVersion", 3).Add("PropertyType", 0).Add("PropertyValue", 1);
    CGUIValue kValue;
    testing::internal::CaptureStdout();
    EXPECT_THROW(kValue.ReadFromStream(), CGUIStreamingException);
    EXPECT_EQ("ERROR: ::ReadFromStream: Incompatible class version! Current version is 2, read version is 3.\n",
              testing::internal::GetCapturedStdout());
}

TEST(GUIValue, WritesWhatItReadsBack)
{
    // One value of each kind, including 0.1, a negative fixed value and a uint above the int
    // range; each must come back with the same kind, text and fixed reading.
    const CGUIValue kValues[] = {
        CGUIValue(-17),
        CGUIValue(0.1),
        String("some text"),
        Converted(CGUIValue(0xCAFEu), CGUIValue::VALUE_HEX),
        CGUIValue(true),
        Converted(CGUIValue(-5), CGUIValue::VALUE_BYTE),
        Converted(String("q"), CGUIValue::VALUE_CHAR),
        Converted(CGUIValue(-2.25), CGUIValue::VALUE_VALUE),
        Converted(CGUIValue(-1.5), CGUIValue::VALUE_FIXED),
        CGUIValue(4000000000u),
    };
    for (const CGUIValue& kOriginal : kValues)
    {
        SCOPED_TRACE(Text(kOriginal.ToString()));
        MemoryStreamWriter kWriter;
        // kWriter collects what is written, and the reader built from its entries feeds the
        // ReadFromStream that follows.
        CGUIValue(kOriginal).WriteToStream(false);
        MemoryStreamReader kReader(kWriter.GetEntries());
        CGUIValue kRead;
        kRead.ReadFromStream();
        EXPECT_EQ(kOriginal.GetType(), kRead.GetType());
        EXPECT_EQ(Text(kOriginal.ToString()), Text(kRead.ToString()));
        EXPECT_EQ(kOriginal.ToFix(), kRead.ToFix());
    }
}
