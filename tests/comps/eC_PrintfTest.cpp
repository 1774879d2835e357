#include "comps/eC/code/eC_Platform.h"
#include "comps/eC/code/eC_Printf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace
{
struct FormatCase
{
    int iLine;
    const char* pcExpected;
    int (*pfnFormat)(char* buffer, size_t maxlen);
};

// Each case formats through eC_snprintf with its own arguments.
#define FORMAT_CASE(expected, ...)                                                              \
    {                                                                                           \
        __LINE__, expected, [](char* buffer, size_t maxlen) {                                   \
            return eC_snprintf(buffer, maxlen, __VA_ARGS__);                                    \
        }                                                                                       \
    }

const double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();
const double INF_VALUE = std::numeric_limits<double>::infinity();

const FormatCase FORMAT_CASES[] = {
    // Integers, flags, width and precision.
    FORMAT_CASE("0", "%d", 0),
    FORMAT_CASE("-2147483648", "%d", INT_MIN),
    FORMAT_CASE("4294967295", "%u", UINT_MAX),
    FORMAT_CASE("  -42", "%5d", -42),
    FORMAT_CASE("-42  |", "%-5d|", -42),
    FORMAT_CASE("-0042", "%05d", -42),
    FORMAT_CASE("+007", "%+04d", 7),
    FORMAT_CASE("+7", "%+d", 7),
    FORMAT_CASE(" 7", "% d", 7),
    FORMAT_CASE("+7", "% +d", 7),
    FORMAT_CASE("7", "%+u", 7u),
    FORMAT_CASE("007", "%.3d", 7),
    FORMAT_CASE("", "%.0d", 0),
    FORMAT_CASE("     007", "%08.3d", 7),
    FORMAT_CASE("    1", "%*d", 5, 1),
    FORMAT_CASE("1    |", "%*d|", -5, 1),
    FORMAT_CASE("", "%.*d", -2, 0),
    FORMAT_CASE("cafe CAFE 17 1010", "%x %X %o %b", 0xCAFE, 0xCAFE, 15, 10),
    // Length letters cut an int to its width; 'l' takes a 32-bit long.
    FORMAT_CASE("-1 1 -1 2345", "%hhd %hhu %hd %hx", 255, 257, 65535, 0x12345),
    FORMAT_CASE("-2147483648 4294967295 ffffffff", "%ld %lu %lx", -2147483647L - 1L, 4294967295UL,
                -1L),
#if LONG_MAX > 0x7FFFFFFFL
    // A machine with an 8-byte long prints its low 32 bits, as the target would.
    FORMAT_CASE("-1 5 ffffffff", "%ld %lu %lx", 0x1FFFFFFFFL, 0x100000005L, -1L),
#endif
    FORMAT_CASE("|2", "%lld|%d", 1LL, 2),
    // Alternate forms.
    FORMAT_CASE("0xff", "%#x", 255),
    FORMAT_CASE("0XFF", "%#X", 255),
    FORMAT_CASE("010", "%#o", 8),
    FORMAT_CASE("0b101", "%#b", 5),
    FORMAT_CASE("0", "%#x", 0),
    FORMAT_CASE("5", "%#d", 5),
    FORMAT_CASE("  0xff", "%#6x", 255),
    FORMAT_CASE("0x00ff", "%#06x", 255),
    FORMAT_CASE("0x0010", "%#.4x", 16),
    // Characters and strings.
    FORMAT_CASE("A", "%c", 0x141),
    FORMAT_CASE("  A|A  |", "%3c|%-3c|", 'A', 'A'),
    FORMAT_CASE("  abc|abc  |", "%5s|%-5s|", "abc", "abc"),
    FORMAT_CASE("ab||    a", "%.2s|%.0s|%5.1s", "abc", "abc", "abc"),
    FORMAT_CASE("(null)", "%s", static_cast<const char*>(nullptr)),
    // Pointers: upper case, at least eight digits, no prefix, the width ignored.
    FORMAT_CASE("00001234", "%p", reinterpret_cast<void*>(0x1234)),
    FORMAT_CASE("00001234", "%20p", reinterpret_cast<void*>(0x1234)),
    FORMAT_CASE("00000000", "%p", static_cast<void*>(nullptr)),
    FORMAT_CASE("FFFFFFFF", "%p", reinterpret_cast<void*>(uintptr_t{0xFFFFFFFFu})),
#if UINTPTR_MAX > 0xFFFFFFFFu
    // Only a machine with 8-byte pointers has wider addresses; they print all their digits.
    FORMAT_CASE("123456789ABC", "%p", reinterpret_cast<void*>(0x123456789ABCull)),
#endif
    // Floating point.
    FORMAT_CASE("-1.500", "%.3f", -1.5),
    FORMAT_CASE("    3.14", "%8.2f", 3.14159),
    FORMAT_CASE("3.14    |", "%-8.2f|", 3.14159),
    FORMAT_CASE("-0003.14", "%08.2f", -3.14159),
    FORMAT_CASE("+2.0  2.0", "%+.1f % .1f", 2.0, 2.0),
    FORMAT_CASE("1.000000 1.500000", "%f %F", 1.0, 1.5),
    FORMAT_CASE("0.250000000000", "%.12f", 0.25),
    FORMAT_CASE("0.50000000000000000000", "%.20f", 0.5),
    FORMAT_CASE("0.100000000", "%.9f", 0.1),
    FORMAT_CASE("1000000000.00 -1000000000.0", "%.2f %.1f", 1e9, -1e9),
    // Rounding: above half up, exactly half up from an odd or zero fraction, with carry.
    FORMAT_CASE("1 2 3 0", "%.0f %.0f %.0f %.0f", 0.5, 1.5, 2.5, 0.4),
    FORMAT_CASE("0.2 0.38 1.0 0.1", "%.1f %.2f %.1f %.1f", 0.25, 0.375, 0.96, 0.05),
    FORMAT_CASE("", "%f", 2e9),
    FORMAT_CASE("a|b", "a%f|%.1fb", 2e9, -3e9),
    FORMAT_CASE("  nan nan  |", "%5f %-5f|", NAN_VALUE, NAN_VALUE),
    FORMAT_CASE("nan", "%05f", NAN_VALUE),
    FORMAT_CASE("inf +inf -inf", "%f %+f %f", INF_VALUE, INF_VALUE, -INF_VALUE),
    // Anything else prints its letter, and the flags before it are dropped.
    FORMAT_CASE("q % k|e z", "%q %% %-5k|%e %z"),
    FORMAT_CASE("100", "100%"),
};

TEST(eC_Printf, FormatsAsTheCasesGiveAndReturnsTheLength)
{
    for (const FormatCase& kCase : FORMAT_CASES)
    {
        SCOPED_TRACE(testing::Message() << "case at line " << kCase.iLine);
        char acBuffer[64];
        std::memset(acBuffer, 'Z', sizeof(acBuffer));
        const int iCount = kCase.pfnFormat(acBuffer, sizeof(acBuffer));
        EXPECT_STREQ(kCase.pcExpected, acBuffer);
        EXPECT_EQ(static_cast<int>(std::strlen(kCase.pcExpected)), iCount);
    }
}

TEST(eC_Printf, CutOutputIsCountedTerminatedAndNeverWrittenBeyondTheBuffer)
{
    // A text of five characters in a buffer that holds it with its terminator, one that
    // it fills without one, and one a character shorter still.
    const struct
    {
        size_t uiSize;
        const char* pcKept;
    } ckFits[] = {{6, "ab-12"}, {5, "ab-1"}, {4, "ab-"}};
    for (const auto& kFit : ckFits)
    {
        SCOPED_TRACE(kFit.uiSize);
        char acText[8];
        std::memset(acText, 'Z', sizeof(acText));
        EXPECT_EQ(5, eC_snprintf(acText, kFit.uiSize, "%s-%d", "ab", 12));
        // The whole buffer: the kept text, its terminator, and nothing written after.
        std::string kExpected = std::string(kFit.pcKept) + '\0';
        kExpected.resize(sizeof(acText), 'Z');
        EXPECT_EQ(kExpected, std::string(acText, sizeof(acText)));
    }

    char acBuffer[8];
    std::memset(acBuffer, 'Z', sizeof(acBuffer));
    EXPECT_EQ(6, eC_snprintf(acBuffer, 5, "%d", 987654));
    EXPECT_STREQ("9876", acBuffer);
    EXPECT_EQ('Z', acBuffer[5]);

    std::memset(acBuffer, 'Z', sizeof(acBuffer));
    EXPECT_EQ(3, eC_snprintf(acBuffer, 1, "abc"));
    EXPECT_EQ('\0', acBuffer[0]);
    EXPECT_EQ('Z', acBuffer[1]);

    std::memset(acBuffer, 'Z', sizeof(acBuffer));
    EXPECT_EQ(3, eC_snprintf(acBuffer, 0, "abc"));
    EXPECT_EQ('Z', acBuffer[0]);

    // A null buffer only counts.
    EXPECT_EQ(11, eC_snprintf(nullptr, 100, "%s %d", "hello", 12345));
}

TEST(eC_Printf, ConsoleOutputIsExactlyTheText)
{
    testing::internal::CaptureStdout();
    eC_PlatformStringOut("INFO: line\n");
    const int iCount = eC_printf("%d-%s|%5.2f", 42, "x", 3.14159);
    const std::string kOutput = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::string("INFO: line\n42-x| 3.14"), kOutput);
    EXPECT_EQ(10, iCount);
}

// Scans one number with a single conversion and gives back its 32 bits.
struct IntScanCase
{
    const char* pcText;
    const char* pcFormat;
    int iExpectedCount;
    uint32_t uiExpected;
};

const uint32_t UNTOUCHED = 0xA5A5A5A5u;

const IntScanCase INT_SCAN_CASES[] = {
    {"0x1F", "%d", 1, 31u},
    {"010", "%d", 1, 8u},
    {"09", "%d", 1, 9u},
    {"abc", "%d", 1, 0u},
    {"", "%d", 1, 0u},
    {"  -7", "%i", 1, static_cast<uint32_t>(-7)},
    {"\t\r\n42", "%d", 1, 42u},
    {"12abc", "%d", 1, 12u},
    {"-0x10", "%d", 1, static_cast<uint32_t>(-16)},
    {"4294967295", "%u", 1, 0xFFFFFFFFu},
    {"-1", "%u", 1, 0xFFFFFFFFu},
    {"0x1F", "%u", 1, 31u},
    {"ff", "%x", 1, 255u},
    {"FF", "%X", 1, 255u},
    {"0A", "%x", 1, 0u},
    {"x5", "x%d", 1, 5u},
    {"y5", "x%d", 0, UNTOUCHED},
};

TEST(eC_Sscanf, ReadsWholeNumbersByTheScannersBaseRules)
{
    for (const IntScanCase& kCase : INT_SCAN_CASES)
    {
        SCOPED_TRACE(testing::Message() << "'" << kCase.pcText << "' with " << kCase.pcFormat);
        const char cLetter = kCase.pcFormat[std::strlen(kCase.pcFormat) - 1];
        int iCount = 0;
        uint32_t uiValue = UNTOUCHED;
        if ((cLetter == 'd') || (cLetter == 'i'))
        {
            int iValue = static_cast<int>(UNTOUCHED);
            iCount = eC_sscanf(kCase.pcText, kCase.pcFormat, &iValue);
            uiValue = static_cast<uint32_t>(iValue);
        }
        else
        {
            unsigned int uiRead = UNTOUCHED;
            iCount = eC_sscanf(kCase.pcText, kCase.pcFormat, &uiRead);
            uiValue = uiRead;
        }
        EXPECT_EQ(kCase.iExpectedCount, iCount);
        EXPECT_EQ(kCase.uiExpected, uiValue);
    }
}

struct DoubleScanCase
{
    const char* pcText;
    double dExpected;
};

const DoubleScanCase DOUBLE_SCAN_CASES[] = {
    {"2.5e1", 25.0}, {"-0.125", -0.125}, {"3", 3.0},     {".5", 0.5},    {"1e-2", 0.01},
    {"1.5E3", 1500}, {" 12.5kg", 12.5},  {"abc", 0.0},   {"-2.5e+1", -2.5},
};

TEST(eC_Sscanf, ReadsDecimalNumbersAsFloatAndDouble)
{
    for (const DoubleScanCase& kCase : DOUBLE_SCAN_CASES)
    {
        SCOPED_TRACE(kCase.pcText);
        float fValue = -99.0f;
        double dValue = -99.0;
        EXPECT_EQ(1, eC_sscanf(kCase.pcText, "%f", &fValue));
        EXPECT_EQ(1, eC_sscanf(kCase.pcText, "%lf", &dValue));
        EXPECT_EQ(static_cast<float>(kCase.dExpected), fValue);
        EXPECT_EQ(kCase.dExpected, dValue);
    }
}

TEST(eC_Sscanf, SecondDecimalPointStoresNothingAndEndsTheScan)
{
    float fValue = -99.0f;
    int iValue = -99;
    EXPECT_EQ(1, eC_sscanf("1.2.3 4", "%f %d", &fValue, &iValue));
    EXPECT_EQ(-99.0f, fValue);
    EXPECT_EQ(-99, iValue);
}

TEST(eC_Sscanf, BlanksInTheFormatAndTheEndOfTheText)
{
    int aiValue[2] = {-99, -99};
    EXPECT_EQ(2, eC_sscanf("1 2", "%d %d", &aiValue[0], &aiValue[1]));
    EXPECT_EQ(1, aiValue[0]);
    EXPECT_EQ(2, aiValue[1]);

    // A blank in the format needs a blank (or the end) in the text.
    aiValue[1] = -99;
    EXPECT_EQ(1, eC_sscanf("1,2", "%d %d", &aiValue[0], &aiValue[1]));
    EXPECT_EQ(-99, aiValue[1]);

    // At the end of the text a conversion still counts and stores what it found: nothing.
    EXPECT_EQ(2, eC_sscanf("3", "%d %d", &aiValue[0], &aiValue[1]));
    EXPECT_EQ(3, aiValue[0]);
    EXPECT_EQ(0, aiValue[1]);

    EXPECT_EQ(2, eC_sscanf("1 , 2", "%d , %d", &aiValue[0], &aiValue[1]));
    EXPECT_EQ(2, aiValue[1]);
}

TEST(eC_Sscanf, CharactersStringsAndLongs)
{
    char acFirst[8] = {};
    char acSecond[8] = {};
    EXPECT_EQ(2, eC_sscanf("  hello\tworld", "%s %s", acFirst, acSecond));
    EXPECT_STREQ("hello", acFirst);
    EXPECT_STREQ("world", acSecond);

    // The width bounds what is stored; the rest of the word stays in the text.
    EXPECT_EQ(2, eC_sscanf("abcdef", "%3s%s", acFirst, acSecond));
    EXPECT_STREQ("abc", acFirst);
    EXPECT_STREQ("def", acSecond);

    char cA = 0;
    char cB = 0;
    EXPECT_EQ(2, eC_sscanf(" x", "%c%c", &cA, &cB));
    EXPECT_EQ(' ', cA);
    EXPECT_EQ('x', cB);

    // Null targets skip the store but not the text.
    long lValue = 0;
    int iValue = 0;
    EXPECT_EQ(3, eC_sscanf("-5 6 7", "%li %li %d", &lValue, static_cast<long*>(nullptr), &iValue));
    EXPECT_EQ(-5L, lValue);
    EXPECT_EQ(7, iValue);
    EXPECT_EQ(1, eC_sscanf("0xFFFFFFFF", "%li", &lValue));
    EXPECT_EQ(-1L, lValue);
}

TEST(eC_Sscanf, NumberReadersReportWhereTheyStopped)
{
    int32_t iValue = 0;
    const char* pcEnd = nullptr;
    const char* pcText = "  0x1Fz";
    EXPECT_EQ(6, read_longint(pcText, 10u, &iValue, &pcEnd));
    EXPECT_EQ(31, iValue);
    EXPECT_EQ(pcText + 6, pcEnd);

    double dValue = 0.0;
    const char* pcNumber = "1.25e2 rest";
    EXPECT_EQ(pcNumber + 6, read_double(pcNumber, &dValue));
    EXPECT_EQ(125.0, dValue);
    EXPECT_EQ(pcNumber, read_double(pcNumber, nullptr));
}
} // namespace
