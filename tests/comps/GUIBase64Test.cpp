/*
 * Checks CGUIBase64::Decode against a table of inputs and destination sizes. Each case decodes
 * into a 16-byte buffer filled with 0xEE, then compares the returned count and, where bytes are
 * expected, the decoded bytes and the untouched byte after them. A second test shows that a bad
 * character returns -1 but leaves the bytes decoded before it in place.
 */
#include "comps/eC/code/GUIBase64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(GUIBase64, DecodeTable)
{
    struct Case
    {
        const char* pcText;
        unsigned int uiSize;
        int iResult;
        const char* pcBytes;
    };
    // uiSize is the destination limit passed to Decode. A null pcBytes skips the byte checks, so
    // -1 cases check only the result.
    const Case cases[] = {
        {"TWFu", 16, 3, "Man"},
        {"TWE=", 16, 2, "Ma"},
        {"TQ", 16, 1, "M"},
        {"TWFuTWE", 16, 5, "ManMa"},
        {"TWFu", 2, 2, "Ma"},        // a full destination stops writing, not decoding
        {"TW E=", 16, -1, nullptr},  // blanks are not part of the alphabet
        {"TW\nE", 16, -1, nullptr},
        {"TWF{", 16, -1, nullptr},   // beyond 'z'
        {"TW*u", 16, -1, nullptr},   // below '+'
        {"TW[u", 16, -1, nullptr},   // inside the table's range, but no digit
        {"=", 16, 0, ""},
        {"", 16, 0, ""},
        {"+/+/", 16, 3, "\xfb\xff\xbf"},
    };
    for (const Case& c : cases)
    {
        unsigned char aubBuffer[16];
        // The 0xEE fill marks bytes never written, so the check after the decoded length can catch
        // a write one past it.
        std::memset(aubBuffer, 0xEE, sizeof(aubBuffer));
        EXPECT_EQ(c.iResult, CGUIBase64::Decode(aubBuffer, c.uiSize, c.pcText)) << c.pcText;
        if (c.pcBytes)
        {
            size_t uiLength = std::strlen(c.pcBytes);
            EXPECT_EQ(std::string(c.pcBytes), std::string(reinterpret_cast<char*>(aubBuffer), uiLength))
                << c.pcText;
            // For "TWFu" with size 2, uiLength is 2, so aubBuffer[2] must still be 0xEE: the third
            // decoded byte was not stored.
            EXPECT_EQ(0xEE, aubBuffer[uiLength]) << "wrote past the decoded bytes: " << c.pcText;
        }
    }
}

TEST(GUIBase64, InvalidCharacterKeepsBytesAlreadyWritten)
{
    unsigned char aubBuffer[8] = {0};
    // The '!' follows a complete four-character group, so "Man" is already written when decoding
    // fails.
    EXPECT_EQ(-1, CGUIBase64::Decode(aubBuffer, sizeof(aubBuffer), "TWFu!"));
    EXPECT_EQ(0, std::memcmp(aubBuffer, "Man", 3));
}
