/*
 * Google Test checks of eC_String. They cover construction from 8-bit, UTF-8 and UTF-16 input,
 * conversion back out, numbers as text and text as numbers, comparison, joining, searching and
 * cutting, and direct buffer handling. The helpers in the anonymous namespace read the string's
 * internal UTF-16 buffer directly, so ExpectString checks four things at once: whether the string
 * is null, its units, its byte size with terminator, and the terminator itself. The heap tests
 * shrink the host heap budget so that a set number of bytes stay free, run the operation, and
 * restore the budget before any check allocates.
 */
#include "comps/eC/code/eC_String.h"

#include "platform/host/HostKernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
// The null string points at the shared placeholder instead of owning a buffer. So only pointer
// identity, not length, tells it apart from an empty string whose own buffer holds just the
// terminator.
bool IsNull(const eC_String& kString)
{
    return kString.GetInternalUTF16() == glob_empty_string_placeholder_UTF16;
}

// Size in bytes including the terminator; 0 for the null string.
unsigned int SizeOf(const eC_String& kString)
{
    // ToUTF16 with nullptr returns the byte count without the terminator (8 for four units, as the
    // ToUTF16 test shows), so 2 is added for it. For example, "abc" gives 6 + 2 = 8.
    return IsNull(kString) ? 0u : kString.ToUTF16(nullptr) + 2u;
}

// Copies exactly GetLength units rather than reading to a zero. A length that disagrees with the
// terminator is then caught by the separate terminator check in ExpectString.
std::u16string Units(const eC_String& kString)
{
    const unsigned short* pusUnits = kString.GetInternalUTF16();
    return std::u16string(pusUnits, pusUnits + kString.GetLength());
}

// The constructor takes zero-terminated unsigned short data, so the char16_t units are copied into
// such a buffer and a zero is appended. A zero inside kUnits ends the string there.
eC_String FromUnits(const std::u16string& kUnits)
{
    std::vector<unsigned short> kBuffer(kUnits.begin(), kUnits.end());
    kBuffer.push_back(0);
    return eC_String(kBuffer.data());
}

// The bytes in a heap block of exactly their size, so that reading past them is caught.
std::vector<unsigned char> Bytes(const std::string& kText, bool bTerminate = true)
{
    std::vector<unsigned char> kBytes(kText.begin(), kText.end());
    // The zero goes last, so the block ends right after the terminator.
    if (bTerminate)
        kBytes.push_back(0);
    return kBytes;
}

// Expected text; bNull for the null string.
struct Expected
{
    // When true, kUnits must be empty, since the placeholder reads as a zero-length text.
    bool bNull;
    std::u16string kUnits;
};
const Expected kNull{true, u""};
Expected Text(const std::u16string& kUnits)
{
    return Expected{false, kUnits};
}

// kWhat labels each failure with the case that produced it.
void ExpectString(const Expected& kExpected, const eC_String& kActual, const std::string& kWhat)
{
    EXPECT_EQ(kExpected.bNull, IsNull(kActual)) << kWhat;
    EXPECT_EQ(kExpected.kUnits, Units(kActual)) << kWhat;
    // The size rule mirrors SizeOf: for example, u"ab" expects 2 * 2 + 2 = 6 bytes, and the null
    // string expects 0.
    EXPECT_EQ(kExpected.bNull ? 0u : kExpected.kUnits.size() * 2 + 2, SizeOf(kActual)) << kWhat;
    // Holds for the null string too, whose placeholder has a zero at index 0.
    EXPECT_EQ(0, kActual.GetInternalUTF16()[kActual.GetLength()]) << kWhat;
}
}

TEST(eC_String, NullAndEmptyDifferInSizeButAreBothEmptyAndEqual)
{
    eC_String kNullString;
    eC_String kEmptyString("");
    ExpectString(kNull, kNullString, "default");
    ExpectString(Text(u""), kEmptyString, "from empty text");
    ExpectString(Text(u""), eC_String::ms_ckEmptyString, "shared empty string");
    EXPECT_TRUE(kNullString.IsEmpty());
    EXPECT_TRUE(kEmptyString.IsEmpty());
    EXPECT_FALSE(eC_String("a").IsEmpty());
    // Equality goes by content, so the null string and the empty string compare equal although
    // their sizes are 0 and 2.
    EXPECT_TRUE(kNullString == kEmptyString);
    EXPECT_FALSE(kNullString != kEmptyString);
    EXPECT_FALSE(kNullString < kEmptyString);
    EXPECT_FALSE(kEmptyString < kNullString);
    // The null string reports eUTF16, the internal storage format.
    EXPECT_EQ(eC_String::eUTF16, kNullString.GetFormat());

    eC_String kText("abc");
    // Empty returns the string to null rather than leaving an empty buffer.
    kText.Empty();
    ExpectString(kNull, kText, "emptied");
}

TEST(eC_String, ConstructionFromEightBitText)
{
    // "hi" as UTF-16 bytes, low byte first, which is the order the eUTF16 cases expect to be read.
    const unsigned char aubUTF16[] = {'h', 0, 'i', 0, 0, 0};
    // Starting the copy one byte in puts the UTF-16 text at an odd offset from the array start.
    // The eUTF16 cases must then read units that need not be aligned.
    unsigned char aubUnaligned[1 + sizeof(aubUTF16)] = {0xEE};
    std::memcpy(aubUnaligned + 1, aubUTF16, sizeof(aubUTF16));
    const char* pcUTF16 = reinterpret_cast<const char*>(aubUnaligned + 1);

    // uiLength counts bytes for ASCII, characters for UTF-8 and units for UTF-16. Zero means the
    // whole text, and a zero inside the text ends it early in every format. iFormat is an int so
    // that the out-of-range value 7 can be passed; the case list expects it to act as ASCII.
    struct Case
    {
        const char* pcName;
        const char* pcText;
        unsigned int uiLength;
        int iFormat;
        Expected kExpected;
    } const akCases[] = {
        {"null text", nullptr, 0, eC_String::eASCII, kNull},
        {"null UTF-8", nullptr, 3, eC_String::eUTF8, kNull},
        {"empty", "", 0, eC_String::eASCII, Text(u"")},
        {"whole text", "abc", 0, eC_String::eASCII, Text(u"abc")},
        {"length in bytes", "abcdef", 3, eC_String::eASCII, Text(u"abc")},
        {"length ends at zero", "ab\0cd", 5, eC_String::eASCII, Text(u"ab")},
        {"Latin-1 byte", "caf\xE9", 0, eC_String::eASCII, Text(u"caf\u00E9")},
        {"unknown format is ASCII", "\xC3\xBC", 0, 7, Text(u"\u00C3\u00BC")},
        {"UTF-8", "Gr\xC3\xBC\xC3\x9F" "e", 0, eC_String::eUTF8, Text(u"Gr\u00FC\u00DFe")},
        {"UTF-8 length in characters", "\xC3\xBC\xC3\x9Fx", 2, eC_String::eUTF8, Text(u"\u00FC\u00DF")},
        {"UTF-8 four bytes count as one", "a\xF0\x9F\x98\x80" "bc", 3, eC_String::eUTF8, Text(u"ab")},
        {"UTF-8 length ends at zero", "ab\0c", 4, eC_String::eUTF8, Text(u"ab")},
        {"UTF-8 length ends in a sequence", "a\xE2\x82\0", 5, eC_String::eUTF8, Text(u"a")},
        {"UTF-8 invalid with length", "\x80" "ab", 2, eC_String::eUTF8, Text(u"")},
        {"UTF-16", pcUTF16, 0, eC_String::eUTF16, Text(u"hi")},
        {"UTF-16 length in units", pcUTF16, 1, eC_String::eUTF16, Text(u"h")},
        {"UTF-16 length ends at zero", pcUTF16, 9, eC_String::eUTF16, Text(u"hi")},
    };
    // In "UTF-8 four bytes count as one", the length 3 covers 'a', the skipped four-byte character
    // and 'b', which gives "ab". In "UTF-8 invalid with length", a leading continuation byte gives
    // the empty text, not the null string.
    for (const Case& kCase : akCases)
    {
        eC_String kString(kCase.pcText, kCase.uiLength, static_cast<eC_String::eStringFormat_t>(kCase.iFormat));
        ExpectString(kCase.kExpected, kString, kCase.pcName);

        // Each case is also run on a string that already holds text, so ConstructFromString must
        // replace it fully, down to the null string for null input.
        eC_String kReplaced("previous text");
        kReplaced.ConstructFromString(kCase.pcText, kCase.uiLength,
                                      static_cast<eC_String::eStringFormat_t>(kCase.iFormat));
        ExpectString(kCase.kExpected, kReplaced, std::string(kCase.pcName) + " replacing");
    }
}

TEST(eC_String, OtherConstructors)
{
    // The zero at index 3 ends the text, so the length 5 still gives three units, and 'z' is never
    // read.
    const unsigned short ausUnits[] = {'x', 0x20AC, 'y', 0, 'z'};
    ExpectString(Text(u"x\u20ACy"), eC_String(ausUnits), "units");
    ExpectString(Text(u"x\u20AC"), eC_String(ausUnits, 2), "units with length");
    ExpectString(Text(u"x\u20ACy"), eC_String(ausUnits, 5), "units ending at zero");
    // The cast picks the unsigned short overload for nullptr.
    ExpectString(kNull, eC_String(static_cast<const unsigned short*>(nullptr), 0), "null units");

    // The byte 0xFF becomes U+00FF, so a char is taken as an unsigned Latin-1 value rather than a
    // negative number.
    ExpectString(Text(u"\u00FF\u00FF\u00FF"), eC_String('\xFF', 3), "repeated byte");
    ExpectString(Text(u""), eC_String('a', 0), "repeated zero times");

    const eC_String kText("abc");
    ExpectString(Text(u"abc"), eC_String(kText), "copy");
    // Copying the null string keeps it null, with no buffer.
    ExpectString(kNull, eC_String(eC_String()), "copy of null");
}

// These expect the system formatter's output, which for these formats equals the C
// library's except for "%p": upper-case hexadecimal, 8 digits, no prefix.
TEST(eC_String, NumbersAsText)
{
    // These cases expect NaN to be formatted as "nan". Infinities and the largest float all give
    // the boundary message, because 3.4028e38 lies past the 3.402E38 written in that message. A
    // precision above 6 is clamped to 6.
    struct Case
    {
        const char* pcName;
        eC_String kString;
        std::u16string kExpected;
    } const akCases[] = {
        {"int", eC_String(-42), u"-42"},
        {"int minimum", eC_String(std::numeric_limits<int>::min()), u"-2147483648"},
        {"unsigned", eC_String(4294967295u), u"4294967295"},
        {"pointer", eC_String(reinterpret_cast<const void*>(0x1234)), u"00001234"},
        {"float", eC_String(3.14159f, 2), u"3.14"},
        {"negative float", eC_String(-1.5f, 3), u"-1.500"},
        {"precision clamped to 6", eC_String(3.14159f, static_cast<unsigned char>(9)), u"3.141590"},
        {"NaN is formatted", eC_String(std::numeric_limits<float>::quiet_NaN(), 2), u"nan"},
        {"infinity", eC_String(std::numeric_limits<float>::infinity(), 2),
         u"Number not within boundary ]-3.402E38,3.402E38["},
        {"negative infinity", eC_String(-std::numeric_limits<float>::infinity(), 2),
         u"Number not within boundary ]-3.402E38,3.402E38["},
        {"largest float is beyond the boundary", eC_String(std::numeric_limits<float>::max(), 0),
         u"Number not within boundary ]-3.402E38,3.402E38["},
    };
    for (const Case& kCase : akCases)
        ExpectString(Text(kCase.kExpected), kCase.kString, kCase.pcName);
    // The boundary message has 47 characters, so the size is 47 * 2 + 2 = 96 bytes.
    EXPECT_EQ(96u, SizeOf(eC_String(std::numeric_limits<float>::infinity(), 2)));
}

TEST(eC_String, FromUTF8)
{
    // In "continuation bytes are not checked", 0xC3 followed by 'A' (0x41) decodes as (0x03 << 6)
    // | (0x41 & 0x3F) = 0xC1. In "bad lead byte later", a bad lead byte anywhere drops the whole
    // text, including the part decoded before it. Four- to six-byte sequences are dropped without
    // a trace.
    struct Case
    {
        const char* pcName;
        std::string kBytes;
        Expected kExpected;
    } const akCases[] = {
        {"ASCII", "abc", Text(u"abc")},
        {"two and three bytes", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", Text(u"Gr\u00FC\u00DFe \u20AC")},
        {"largest three-byte", "\xDF\xBF\xEF\xBF\xBF", Text(u"\u07FF\uFFFF")},
        {"four bytes skipped", "a\xF0\x9F\x98\x80" "b", Text(u"ab")},
        {"five and six bytes skipped", "a\xF8\x88\x80\x80\x80" "b\xFC\x84\x80\x80\x80\x80", Text(u"ab")},
        {"continuation bytes are not checked", "\xC3" "Ax", Text(u"\u00C1x")},
        {"starts with a continuation byte", "\x80" "abc", Text(u"")},
        {"bad lead byte later", "ab\xFF" "cd", Text(u"")},
        {"0xFE", "\xFE", Text(u"")},
        {"empty", "", Text(u"")},
        // A sequence cut short by the terminator ends the text.
        {"two-byte lead before the end", "ab\xC3", Text(u"ab")},
        {"three-byte lead, one byte left", "ab\xE2\x82", Text(u"ab")},
        {"four-byte lead, two bytes left", "a\xF0\x9F\x98", Text(u"a")},
        {"six-byte lead alone", "\xFC", Text(u"")},
    };
    for (const Case& kCase : akCases)
    {
        // Bytes puts the input in a block of exactly its size, so any read past the terminator
        // leaves the block.
        const std::vector<unsigned char> kBytes = Bytes(kCase.kBytes);
        // Starting from text shows that FromUTF8 replaces the contents rather than appending to
        // them.
        eC_String kString("previous");
        kString.FromUTF8(kBytes.data());
        ExpectString(kCase.kExpected, kString, kCase.pcName);
        ExpectString(kCase.kExpected,
                     eC_String(reinterpret_cast<const char*>(kBytes.data()), 0, eC_String::eUTF8),
                     std::string(kCase.pcName) + " constructed");

        // With nullptr, UTF8ToUTF16 only counts, returning the UTF-16 byte size without the
        // terminator.
        EXPECT_EQ(kCase.kExpected.kUnits.size() * 2, eC_String::UTF8ToUTF16(kBytes.data(), nullptr))
            << kCase.pcName;
        // One unit per input byte plus a terminator is always enough, since every decoded
        // character uses at least one byte. The 0xAAAA filler shows which units were written.
        std::vector<unsigned short> kUnits(kCase.kBytes.size() + 1, 0xAAAA);
        EXPECT_EQ(kCase.kExpected.kUnits.size() * 2, eC_String::UTF8ToUTF16(kBytes.data(), kUnits.data()))
            << kCase.pcName;
        EXPECT_EQ(kCase.kExpected.kUnits,
                  std::u16string(kUnits.begin(), kUnits.begin() + kCase.kExpected.kUnits.size()))
            << kCase.pcName;
        // The terminator must come right after the last decoded unit, even when the input was cut
        // short or dropped.
        EXPECT_EQ(0, kUnits[kCase.kExpected.kUnits.size()]) << kCase.pcName;
    }

    eC_String kString("text");
    // A null input pointer leaves the null string, not the empty one.
    kString.FromUTF8(nullptr);
    ExpectString(kNull, kString, "null");
}

// Counted byte by byte, as a reader counts a text too long to hold, a text has
// the characters that UTF8ToUTF16 counts in it whole, up to its zero byte: over
// random texts of every kind of byte (leads of one to six bytes, continuation
// bytes, bytes that lead nothing, zeros), half of them of leads and continuation
// bytes only.
TEST(eC_String, TheCounterCountsAsTheWholeTextIsCounted)
{
    // The first four kinds decode alone or as leads of two to four bytes, and the valid texts use
    // only those. The rest are leads of five and six bytes, continuation bytes, the bytes 0xFE and
    // 0xFF that lead nothing, and a zero.
    const unsigned char aubKinds[] = {'a', 0xC3, 0xE2, 0xF0, 0xF8, 0xFC, 0x80, 0xBF, 0xFE, 0xFF, 0};
    // A fixed seed makes every run, and so every failure, repeat the same texts.
    std::mt19937 kRandom(104);
    for (int iText = 0; iText < 2000; ++iText)
    {
        const size_t uiLength = kRandom() % 40;
        // Mostly characters that decode, so that long valid runs occur.
        const bool bValid = kRandom() % 2 == 0;
        std::vector<unsigned char> kBytes;
        for (size_t i = 0; i < uiLength; ++i)
        {
            // In valid texts, half of the bytes are random continuation bytes from 0x80 to 0xBF
            // and the others are one of the four leading kinds.
            const unsigned int uiKind = kRandom() % (bValid ? 4 : sizeof(aubKinds));
            kBytes.push_back(bValid && kRandom() % 2 == 0 ? 0x80 + kRandom() % 64 : aubKinds[uiKind]);
        }
        // The counter sees every byte, including zeros inside the text. UTF8ToUTF16 stops at the
        // first zero, so the counter has to settle at that point as well.
        eC_String::UTF8Counter kCounter;
        for (unsigned char ubByte : kBytes)
            kCounter.Add(ubByte);
        // The terminator is appended only after counting, so the counter never sees that final
        // zero.
        kBytes.push_back(0);
        // UTF8ToUTF16 returns bytes of UTF-16, so halving gives characters. For example, "a"
        // followed by 0xC3 0xBC returns 4, which is 2 characters.
        EXPECT_EQ(eC_String::UTF8ToUTF16(kBytes.data(), nullptr) / 2, kCounter.GetCount())
            << testing::PrintToString(kBytes);
    }
}

TEST(eC_String, ToUTF8)
{
    struct Case
    {
        const char* pcName;
        std::u16string kUnits;
        std::string kBytes;
        // uiSurrogates is the number of surrogate units in kUnits. Each one prints one line on
        // stdout while it is written out.
        unsigned int uiSurrogates;
    } const akCases[] = {
        {"empty", u"", "", 0},
        {"word", u"Gr\u00FC\u00DFe", "Gr\xC3\xBC\xC3\x9F" "e", 0},
        {"limits of one, two and three bytes", u"\u007F\u0080\u07FF\u0800\uFFFF",
         "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF", 0},
        {"surrogate skipped", u"a\xD800" "b", "ab", 1},
        {"surrogate pair skipped", u"\xD83D\xDE00!", "!", 2},
    };
    for (const Case& kCase : akCases)
    {
        const eC_String kString = FromUnits(kCase.kUnits);
        std::string kExpectedLines;
        for (unsigned int i = 0; i < kCase.uiSurrogates; ++i)
            kExpectedLines += "Surrogate detected and skipped!\n";

        // stdout is captured around the conversion so that the exact number of surrogate messages
        // can be compared.
        testing::internal::CaptureStdout();
        unsigned char* pubText = kString.ToUTF8_Alloc();
        EXPECT_EQ(kExpectedLines, testing::internal::GetCapturedStdout()) << kCase.pcName;
        ASSERT_NE(nullptr, pubText);
        EXPECT_EQ(kCase.kBytes, reinterpret_cast<const char*>(pubText)) << kCase.pcName;
        delete[] pubText;

        // The units are copied along with their terminator, because UTF16ToUTF8 reads up to the
        // zero.
        const std::vector<unsigned short> kUnits(kString.GetInternalUTF16(),
                                                 kString.GetInternalUTF16() + kString.GetLength() + 1);
        testing::internal::CaptureStdout();
        // The counting pass with nullptr must print nothing; only the writing pass reports skipped
        // surrogates.
        EXPECT_EQ(kCase.kBytes.size(), eC_String::UTF16ToUTF8(kUnits.data(), nullptr)) << kCase.pcName;
        EXPECT_EQ("", testing::internal::GetCapturedStdout()) << "counting is silent: " << kCase.pcName;
        // One byte more than the expected text, filled with 0xAA. Comparing against the terminated
        // Bytes proves that the terminator was written and nothing after it.
        std::vector<unsigned char> kBytes(kCase.kBytes.size() + 1, 0xAA);
        testing::internal::CaptureStdout();
        EXPECT_EQ(kCase.kBytes.size(), eC_String::UTF16ToUTF8(kUnits.data(), kBytes.data()));
        EXPECT_EQ(kExpectedLines, testing::internal::GetCapturedStdout()) << kCase.pcName;
        EXPECT_EQ(Bytes(kCase.kBytes), kBytes) << kCase.pcName;
    }

    // The null string still gives an allocated, terminated empty text rather than nullptr.
    unsigned char* pubNull = eC_String().ToUTF8_Alloc();
    ASSERT_NE(nullptr, pubNull);
    EXPECT_EQ(0, pubNull[0]);
    delete[] pubNull;
}

TEST(eC_String, ToASCIIAndToUTF16)
{
    // U+0100 does not fit in a byte and is left out, while U+00E9 becomes the single byte 0xE9.
    const eC_String kMixed = FromUnits(u"a\u0100\u00E9b");
    char* pcText = kMixed.ToASCII_Alloc();
    ASSERT_NE(nullptr, pcText);
    EXPECT_STREQ("a\xE9" "b", pcText);
    delete[] pcText;

    unsigned short* pusUnits = kMixed.ToUTF16_Alloc();
    ASSERT_NE(nullptr, pusUnits);
    EXPECT_EQ(u"a\u0100\u00E9b", std::u16string(pusUnits, pusUnits + 4));
    EXPECT_EQ(0, pusUnits[4]);
    delete[] pusUnits;

    unsigned short ausCopy[6] = {0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA};
    // ToUTF16 returns the byte size without the terminator, 4 * 2 = 8. It writes five units, and
    // the sentinel at index 5 shows that it stops there.
    EXPECT_EQ(8u, kMixed.ToUTF16(ausCopy));
    EXPECT_EQ(0, ausCopy[4]);
    EXPECT_EQ(0xAAAA, ausCopy[5]);

    // The null string gives terminated, empty results.
    const eC_String kNullString;
    pcText = kNullString.ToASCII_Alloc();
    ASSERT_NE(nullptr, pcText);
    EXPECT_EQ(0, pcText[0]);
    delete[] pcText;
    pusUnits = kNullString.ToUTF16_Alloc();
    ASSERT_NE(nullptr, pusUnits);
    EXPECT_EQ(0, pusUnits[0]);
    delete[] pusUnits;
    ausCopy[0] = 0xAAAA;
    // The null string still writes a terminator and reports 0 bytes.
    EXPECT_EQ(0u, kNullString.ToUTF16(ausCopy));
    EXPECT_EQ(0, ausCopy[0]);
    EXPECT_EQ(0, kNullString.GetInternalUTF16()[0]);
}

TEST(eC_String, FromASCIIReturnsTheByteLength)
{
    eC_String kString;
    // The return value is the UTF-16 byte size, not the character count: 3 characters give 6.
    EXPECT_EQ(6u, kString.FromASCII("abc"));
    ExpectString(Text(u"abc"), kString, "abc");
    EXPECT_EQ(0u, kString.FromASCII(""));
    ExpectString(Text(u""), kString, "empty");
    EXPECT_EQ(0u, kString.FromASCII(nullptr));
    ExpectString(kNull, kString, "null");
}

TEST(eC_String, ToInt)
{
    // bWhole is true only when the whole text was read as a number. Leading blanks and tabs are
    // skipped, and a lone sign or an all-blank text counts as 0 and whole. The value read so far
    // is kept when trailing characters stop the parse. Overflow wraps modulo 2^32: 9999999999 - 2
    // * 4294967296 = 1410065407.
    struct Case
    {
        const char* pcText;
        int iValue;
        bool bWhole;
    } const akCases[] = {
        {"42", 42, true},
        {"  -42", -42, true},
        {"\t+7", 7, true},
        {"42 ", 42, false},
        {"12a", 12, false},
        {"", 0, true},
        {"   ", 0, true},
        {"-", 0, true},
        {"+", 0, true},
        {"-a", 0, false},
        {"- 5", 0, false},
        {"+-5", 0, false},
        {"x", 0, false},
        {"2147483647", 2147483647, true},
        {"-2147483648", std::numeric_limits<int>::min(), true},
        // Leaving the range stops with false and the wrapped value.
        {"2147483648", std::numeric_limits<int>::min(), false},
        {"-2147483649", 2147483647, false},
        {"9999999999", 1410065407, false},
    };
    for (const Case& kCase : akCases)
    {
        // The sentinel shows that ToInt writes the value in every case, including 0 when nothing
        // was read.
        int iValue = 12345;
        EXPECT_EQ(kCase.bWhole, eC_String(kCase.pcText).ToInt(iValue)) << kCase.pcText;
        EXPECT_EQ(kCase.iValue, iValue) << kCase.pcText;
    }
    int iValue = 12345;
    // The null string reports failure and still sets the value to 0.
    EXPECT_FALSE(eC_String().ToInt(iValue));
    EXPECT_EQ(0, iValue);
}

TEST(eC_String, ToFloat)
{
    // A comma is read as the decimal separator, like a point. An exponent stops the parse, so
    // "1e3" gives 1.0 and false.
    struct Case
    {
        const char* pcText;
        float fValue;
        bool bWhole;
    } const akCases[] = {
        {"3.5", 3.5f, true},
        {"3,5", 3.5f, true},
        {" \t-2.75", -2.75f, true},
        {"+8", 8.0f, true},
        {"-1.25x", 1.25f, false},
        {"1e3", 1.0f, false},
        {"", 0.0f, true},
        {".", 0.0f, true},
        {"abc", 0.0f, false},
    };
    for (const Case& kCase : akCases)
    {
        float fValue = 123.0f;
        EXPECT_EQ(kCase.bWhole, eC_String(kCase.pcText).ToFloat(fValue)) << kCase.pcText;
        EXPECT_FLOAT_EQ(kCase.fValue, fValue) << kCase.pcText;
    }
    float fValue = 123.0f;
    EXPECT_FALSE(eC_String().ToFloat(fValue));
    EXPECT_EQ(0.0f, fValue);
}

TEST(eC_String, Comparisons)
{
    // Texts of different lengths order like prefixes, so "ab" is greater than "a". "low byte
    // decides first" expects U+0100 to sort before U+00FF. The null string sorts before any text
    // and equals the empty string.
    struct Case
    {
        const char* pcName;
        eC_String kA;
        eC_String kB;
        bool bEqual;
        bool bLess;
        bool bGreater;
    } const akCases[] = {
        {"a and b", "a", "b", false, true, false},
        {"ab and a", "ab", "a", false, false, true},
        {"equal", "abc", "abc", true, false, false},
        {"same length, different text", "abc", "abd", false, true, false},
        {"low byte decides first", FromUnits(u"\u0100"), FromUnits(u"\u00FF"), false, true, false},
        {"null and text", eC_String(), "a", false, true, false},
        {"text and null", "a", eC_String(), false, false, true},
        {"null and null", eC_String(), eC_String(), true, false, false},
        {"empty and null", "", eC_String(), true, false, false},
    };
    for (const Case& kCase : akCases)
    {
        EXPECT_EQ(kCase.bEqual, kCase.kA == kCase.kB) << kCase.pcName;
        EXPECT_EQ(!kCase.bEqual, kCase.kA != kCase.kB) << kCase.pcName;
        EXPECT_EQ(kCase.bLess, kCase.kA < kCase.kB) << kCase.pcName;
        EXPECT_EQ(kCase.bGreater, kCase.kA > kCase.kB) << kCase.pcName;
    }
}

TEST(eC_String, AssignmentAndConcatenation)
{
    const eC_String kNullString;
    const eC_String kEmptyString("");
    const eC_String kAb("ab");
    const char* pcNull = nullptr;
    // Joining two null strings stays null, but joining null with empty gives the empty string. A
    // null char pointer adds nothing.
    struct Case
    {
        const char* pcName;
        eC_String kResult;
        Expected kExpected;
    } const akCases[] = {
        {"string + string", kAb + eC_String("cd"), Text(u"abcd")},
        {"string + text", kAb + "cd", Text(u"abcd")},
        {"text + string", "cd" + kAb, Text(u"cdab")},
        {"null + string", kNullString + kAb, Text(u"ab")},
        {"string + null", kAb + kNullString, Text(u"ab")},
        {"null + null", kNullString + kNullString, kNull},
        {"null + empty", kNullString + kEmptyString, Text(u"")},
        {"empty + empty", kEmptyString + kEmptyString, Text(u"")},
        {"string + null text", kAb + pcNull, Text(u"ab")},
        {"null text + string", pcNull + kAb, Text(u"ab")},
        {"null + empty text", kNullString + "", Text(u"")},
    };
    for (const Case& kCase : akCases)
        ExpectString(kCase.kExpected, kCase.kResult, kCase.pcName);

    eC_String kString;
    // Appending null to null leaves the null string, not an empty one.
    kString += kNullString;
    ExpectString(kNull, kString, "null += null");
    kString += "ab";
    ExpectString(Text(u"ab"), kString, "null += text assigns");
    kString += "";
    ExpectString(Text(u"ab"), kString, "+= empty text");
    kString += pcNull;
    ExpectString(Text(u"ab"), kString, "+= null text");
    // Self-append reads its own buffer while it grows, and must still give both copies.
    kString += kString;
    ExpectString(Text(u"abab"), kString, "+= itself");
    kString += FromUnits(u"\u20AC");
    ExpectString(Text(u"abab\u20AC"), kString, "+= string");

    kString = kAb;
    ExpectString(Text(u"ab"), kString, "assigned");
    const eC_String& kSame = kString;
    // Assignment to itself must keep the text intact.
    kString = kSame;
    ExpectString(Text(u"ab"), kString, "assigned to itself");
    // Equal byte sizes, 6 for "ab" and "xy", exercise reuse of the existing buffer.
    kString = eC_String("xy");
    ExpectString(Text(u"xy"), kString, "assigned equal size");
    kString = kNullString;
    ExpectString(kNull, kString, "assigned null");
}

TEST(eC_String, Find)
{
    // The value Find returns when there is no match.
    const unsigned int NOT_FOUND = 0xFFFFFFFFu;
    // Going backwards, a match counts when it starts at or before uiStart. For example, "cb"
    // searched from 3 is found at 2. An empty or null needle, or a start at or past the length,
    // finds nothing.
    struct Case
    {
        const char* pcHaystack;
        const char* pcNeedle;
        unsigned int uiStart;
        bool bBackwards;
        unsigned int uiExpected;
    } const akCases[] = {
        {"abcb", "b", 0, false, 1},
        {"abcb", "b", 2, false, 3},
        {"abcb", "b", 3, true, 3},
        {"abcb", "b", 2, true, 1},
        {"abcb", "cb", 0, false, 2},
        {"abcb", "cb", 3, true, 2},
        {"abcb", "ab", 3, true, 0},
        {"abcb", "abcb", 0, false, 0},
        {"abcb", "x", 0, false, NOT_FOUND},
        {"abcb", "a", 1, false, NOT_FOUND},
        {"abcb", "b", 0, true, NOT_FOUND},
        {"abcb", "", 0, false, NOT_FOUND},
        {"abcb", nullptr, 0, false, NOT_FOUND},
        {"", "a", 0, false, NOT_FOUND},
        {nullptr, "a", 0, false, NOT_FOUND},
        {"ab", "abc", 0, false, NOT_FOUND},
        {"abcb", "b", 4, false, NOT_FOUND},
        {"abcb", "b", 4, true, NOT_FOUND},
    };
    for (const Case& kCase : akCases)
    {
        EXPECT_EQ(kCase.uiExpected,
                  eC_String(kCase.pcHaystack).Find(eC_String(kCase.pcNeedle), kCase.uiStart, kCase.bBackwards))
            << (kCase.pcHaystack ? kCase.pcHaystack : "(null)") << " / "
            << (kCase.pcNeedle ? kCase.pcNeedle : "(null)") << " from " << kCase.uiStart;
    }
}

TEST(eC_String, SubStringAndGetCharacterAt)
{
    // uiCount 0 means to the end, and a count past the end is clipped. ulStop ends the piece
    // before the first such character from uiStart onward, so 'd' from index 3 gives "". The
    // results are empty, never null, even for a null source.
    struct Case
    {
        const char* pcText;
        unsigned int uiStart;
        unsigned int uiCount;
        unsigned long ulStop;
        std::u16string kExpected;
    } const akCases[] = {
        {"abcdef", 1, 3, 0, u"bcd"},
        {"abcdef", 2, 0, 0, u"cdef"},
        {"abcdef", 4, 100, 0, u"ef"},
        {"abcdef", 0, 0xFFFFFFFFu, 0, u"abcdef"},
        {"abcdef", 0, 0, 'd', u"abc"},
        {"abcdef", 0, 2, 'd', u"ab"},
        {"abcdef", 3, 0, 'd', u""},
        {"abcdef", 6, 0, 0, u""},
        {"", 0, 0, 0, u""},
        {nullptr, 0, 0, 0, u""},
    };
    for (const Case& kCase : akCases)
        ExpectString(Text(kCase.kExpected),
                     eC_String(kCase.pcText).SubString(kCase.uiStart, kCase.uiCount, kCase.ulStop),
                     std::string(kCase.pcText ? kCase.pcText : "(null)") + " from " +
                         std::to_string(kCase.uiStart));

    const eC_String kText = FromUnits(u"a\u20AC");
    ExpectString(Text(u"\u20AC"), kText.GetCharacterAt(1), "character");
    // An index past the end gives the empty string rather than failing.
    ExpectString(Text(u""), kText.GetCharacterAt(2), "beyond the end");
    ExpectString(Text(u""), eC_String().GetCharacterAt(0), "of null");
}

TEST(eC_String, CutString)
{
    // CutString looks among the first uiPosition characters for the last delimiter and cuts right
    // after it. It returns the left part's byte size. In "ab cd ef" with position 5, the space at
    // index 5 is excluded, so the cut follows index 2: left "ab " (6 bytes), right "cd ef".
    // Delimiter 0 cuts at the position itself, clipped to the length. 0x10020 never matches a
    // space, so everything goes right.
    struct Case
    {
        const char* pcText;
        unsigned int uiPosition;
        unsigned long ulDelimiter;
        std::u16string kLeft;
        std::u16string kRight;
    } const akCases[] = {
        {"ab cd ef", 5, ' ', u"ab ", u"cd ef"},
        {"ab cd ef", 8, ' ', u"ab cd ", u"ef"},
        {"ab cd ef", 2, ' ', u"", u"ab cd ef"},
        {"ab cd ef", 3, ' ', u"ab ", u"cd ef"},
        {"ab cd ef", 100, 0, u"ab cd ef", u""},
        {"ab cd ef", 0, 0, u"", u"ab cd ef"},
        {"abcdef", 6, ' ', u"", u"abcdef"},
        {"abcdef", 6, 0x10020, u"", u"abcdef"},
        {"", 3, 0, u"", u""},
    };
    for (const Case& kCase : akCases)
    {
        const eC_String kText(kCase.pcText);
        eC_String kLeft("old");
        eC_String kRight("old");
        EXPECT_EQ(kCase.kLeft.size() * 2, kText.CutString(kCase.uiPosition, &kLeft, &kRight, kCase.ulDelimiter))
            << kCase.pcText;
        ExpectString(Text(kCase.kLeft), kLeft, std::string("left of ") + kCase.pcText);
        ExpectString(Text(kCase.kRight), kRight, std::string("right of ") + kCase.pcText);

        // Either output may be the string itself; both parts come from the text as it was.
        eC_String kSelfLeft(kCase.pcText);
        eC_String kOther;
        // Both parts must come from the text as it was before either output is written, even when
        // an output is the source itself.
        kSelfLeft.CutString(kCase.uiPosition, &kSelfLeft, &kOther, kCase.ulDelimiter);
        ExpectString(Text(kCase.kLeft), kSelfLeft, std::string("left into itself: ") + kCase.pcText);
        ExpectString(Text(kCase.kRight), kOther, std::string("right beside itself: ") + kCase.pcText);
        eC_String kSelfRight(kCase.pcText);
        kSelfRight.CutString(kCase.uiPosition, &kOther, &kSelfRight, kCase.ulDelimiter);
        ExpectString(Text(kCase.kLeft), kOther, std::string("left beside itself: ") + kCase.pcText);
        ExpectString(Text(kCase.kRight), kSelfRight, std::string("right into itself: ") + kCase.pcText);
    }

    eC_String kLeft("untouched");
    // A null source writes neither output and returns 0.
    EXPECT_EQ(0u, eC_String().CutString(3, &kLeft, nullptr, 0));
    ExpectString(Text(u"untouched"), kLeft, "null string writes nothing");
    // Outputs may be nullptr, and the return value is still the left size: "ab" gives 4.
    EXPECT_EQ(4u, eC_String("abcd").CutString(2, nullptr, nullptr, 0));
}

TEST(eC_String, AssignBuffer)
{
    // Copy from another buffer.
    const unsigned short ausSource[] = {'x', 'y', 0};
    // AssignBuffer takes the size in bytes including the terminator, here 6 for two units.
    eC_String kString("abc");
    kString.AssignBuffer(const_cast<unsigned short*>(ausSource), sizeof(ausSource), true);
    ExpectString(Text(u"xy"), kString, "copied");

    // The own buffer, shrunk and grown: the contents stay up to the smaller size.
    kString = eC_String("abcd");
    // 6 bytes keep two units plus a terminator, so "abcd" becomes "ab".
    kString.AssignBuffer(const_cast<unsigned short*>(kString.GetInternalUTF16()), 6, false);
    EXPECT_EQ(6u, SizeOf(kString));
    EXPECT_EQ(u"ab", Units(kString));
    kString.AssignBuffer(const_cast<unsigned short*>(kString.GetInternalUTF16()), 10, true);
    EXPECT_EQ(10u, SizeOf(kString));
    EXPECT_EQ('a', kString.GetInternalUTF16()[0]);
    EXPECT_EQ('b', kString.GetInternalUTF16()[1]);

    // Adoption of a new[] buffer, which the string frees.
    unsigned short* pusAdopted = new unsigned short[3]{'p', 'q', 0};
    // The string keeps this very pointer and frees it later, which is why it was allocated with
    // new[].
    kString.AssignBuffer(pusAdopted, 6, false);
    EXPECT_EQ(pusAdopted, kString.GetInternalUTF16());
    ExpectString(Text(u"pq"), kString, "adopted");

    // A fresh buffer for the caller to fill.
    kString.AssignBuffer(nullptr, 8, false);
    // 8 bytes make room for three units and a terminator. ExpectString below needs a zero at index
    // 3, which the test never writes.
    EXPECT_EQ(8u, SizeOf(kString));
    unsigned short* pusFresh = const_cast<unsigned short*>(kString.GetInternalUTF16());
    pusFresh[0] = 'r';
    pusFresh[1] = 's';
    pusFresh[2] = 't';
    ExpectString(Text(u"rst"), kString, "filled");

    // A size of 0 with no buffer leaves the null string.
    kString.AssignBuffer(nullptr, 0, false);
    ExpectString(kNull, kString, "no buffer");
}

TEST(eC_String, ExhaustedHeapLeavesTheNullString)
{
    const eC_String kLong('x', 1000);
    eC_String kString("ab");
    const size_t uiBudget = HostHeap_GetBudget();
    // Lowering the budget by the current free size leaves exactly 64 bytes free, far below the
    // 2002 bytes that 1000 characters need.
    HostHeap_SetBudget(uiBudget - xPortGetFreeHeapSize() + 64);
    eC_String kCopy(kLong);
    eC_String kJoined = kString + kLong;
    kString += kLong;
    unsigned char* pubText = kLong.ToUTF8_Alloc();
    // The budget is restored before any check runs, since the checks allocate themselves.
    HostHeap_SetBudget(uiBudget);

    ExpectString(kNull, kCopy, "copy");
    ExpectString(kNull, kString, "appended");
    ExpectString(kNull, kJoined, "joined");
    EXPECT_EQ(nullptr, pubText);
}

TEST(eC_String, CopyFromSaysWhetherTheCopyWasHadAndKeepsTheTextWhenNot)
{
    const eC_String kLong('x', 1000);
    const eC_String kShort("cd");
    eC_String kString("ab");
    eC_String kSameSize("yz");
    eC_String kCleared("ef");
    const size_t uiBudget = HostHeap_GetBudget();
    HostHeap_SetBudget(uiBudget - xPortGetFreeHeapSize() + 64);
    const bool bLong = kString.CopyFrom(kLong);
    // Equal sizes reuse the buffer and a null source frees it: neither needs the heap.
    const bool bSameSize = kSameSize.CopyFrom(kShort);
    const bool bCleared = kCleared.CopyFrom(eC_String());
    HostHeap_SetBudget(uiBudget);

    EXPECT_FALSE(bLong);
    // A refused copy leaves the old text in place, rather than the null string.
    ExpectString(Text(u"ab"), kString, "refused copy");
    EXPECT_TRUE(bSameSize);
    ExpectString(Text(u"cd"), kSameSize, "same size");
    EXPECT_TRUE(bCleared);
    EXPECT_TRUE(kCleared.IsNull());
    EXPECT_TRUE(kString.CopyFrom(kLong));
    EXPECT_TRUE(kLong == kString);
    EXPECT_FALSE(kString.IsNull());
    EXPECT_FALSE(eC_String("").IsNull());
}

// A piece or a cut needs room for itself once: a second copy on its way to the
// caller would lose it where that room is all there is.
TEST(eC_String, APieceNeedsRoomForItselfOnly)
{
    const eC_String kLong('x', 1000);
    unsigned int uiPiece = 0;
    unsigned int uiLeft = 0;
    unsigned int uiCut = 0;
    {
        // 999 characters need 999 * 2 + 2 = 2000 bytes; the extra 64 bytes leave room for one
        // piece but not for a second copy of it.
        const size_t uiBudget = HostHeap_GetBudget();
        // Room for 999 characters once, with a few bytes to spare, not twice.
        HostHeap_SetBudget(uiBudget - xPortGetFreeHeapSize() + 2000 + 64);
        {
            const eC_String kPiece = kLong.SubString(1, 999);
            uiPiece = kPiece.GetLength();
        }
        {
            eC_String kLeft;
            uiCut = kLong.CutString(999, &kLeft, nullptr);
            uiLeft = kLeft.GetLength();
        }
        HostHeap_SetBudget(uiBudget);
    }
    EXPECT_EQ(999u, uiPiece);
    EXPECT_EQ(999u, uiLeft);
    // The cut returns the left part's byte size: 999 units are 1998 bytes.
    EXPECT_EQ(1998u, uiCut);
}

// A join of 8-bit text, over a walk of heaps from one byte up, is the whole text or
// the null string: never the other piece alone, which reads as another text (a
// file name without its prefix or its suffix). The null and the empty string
// joined still give the other piece. (A literal that found no room was dropped.)
TEST(eC_String, AJoinWhosePieceFindsNoRoomIsTheWholeTextOrNone)
{
    // Each inner block releases its piece before the next operation, so both see the same room.
    const eC_String kName("absent");
    const eC_String kNullString;
    const eC_String kEmptyString("");
    const struct
    {
        const char* pcName;
        std::function<eC_String()> fnJoin;
        std::u16string kWhole;
    } ckRows[] = {
        {"text + string", [&]() { return "properties_" + kName; }, u"properties_absent"},
        {"string + text", [&]() { return kName + ".properties.xml"; }, u"absent.properties.xml"},
        {"string += text",
         [&]() {
             eC_String kJoined(kName);
             kJoined += ".properties.xml";
             return kJoined;
         },
         u"absent.properties.xml"},
        {"null + text", [&]() { return kNullString + ".properties.xml"; }, u".properties.xml"},
        {"text + empty", [&]() { return "properties_" + kEmptyString; }, u"properties_"},
        // A separator alone: the empty string with it is not the empty string.
        {"empty + one character", [&]() { return kEmptyString + "/"; }, u"/"},
        {"null += text",
         [&]() {
             eC_String kJoined;
             kJoined += ".properties.xml";
             return kJoined;
         },
         u".properties.xml"},
    };
    for (const auto& r : ckRows)
    {
        unsigned int uiWhole = 0;
        unsigned int uiNull = 0;
        // The walk runs from 1 byte, too little for anything, up to 400 bytes, enough for every
        // join here.
        for (size_t uiFree = 1; uiFree <= 400; ++uiFree)
        {
            const size_t uiBudget = HostHeap_GetBudget();
            HostHeap_SetBudget(uiBudget - xPortGetFreeHeapSize() + uiFree);
            const eC_String kJoined = r.fnJoin();
            HostHeap_SetBudget(uiBudget);
            const bool bWhole = Units(kJoined) == r.kWhole;
            uiWhole += bWhole ? 1u : 0u;
            uiNull += IsNull(kJoined) ? 1u : 0u;
            // Any result that is not the whole text must be exactly the null string, with no
            // partial piece.
            if (!bWhole)
                ExpectString(kNull, kJoined, std::string(r.pcName) + ", " + std::to_string(uiFree) + " bytes free");
        }
        // Both outcomes must occur across the walk, so that the low and the ample heaps are each
        // really reached.
        EXPECT_LT(0u, uiWhole) << r.pcName;
        EXPECT_LT(0u, uiNull) << r.pcName;
    }
}
