/*
 * Tests the memory-backed file and the platform file through the shared eC_File interface with
 * GoogleTest. The fixture copies the given bytes into a string, and the memory file reads and
 * writes that string in place, so a test checks file contents by comparing the string. Each test
 * builds fresh files, so no position or error code carries from one test to the next.
 */
#include "comps/eC/code/eC_MemoryFile.h"
#include "comps/eC/code/eC_PlatformFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A memory file over its own copy of some bytes.
struct MemoryFileFixture
{
    // The string is built first because members initialize in declaration order, so kFile gets a
    // pointer into the already filled kBytes. An empty copy gives a null block, and such a file
    // does not open.
    MemoryFileFixture(const char* pcBytes, unsigned int uiSize, unsigned int uiMode)
        : kBytes(pcBytes, uiSize),
          kFile(kBytes.empty() ? nullptr : &kBytes[0], static_cast<unsigned int>(kBytes.size()), uiMode)
    {
    }

    // Writes through kFile change these bytes, so tests read the file's contents from here.
    std::string kBytes;
    eC_MemoryFile kFile;
};
}  // namespace

TEST(eC_MemoryFile, ReadsAndWritesSetTheErrorCodes)
{
    MemoryFileFixture kData("ABCD", 4, eC_File::FS_READACCESS | eC_File::FS_WRITEACCESS);
    eC_MemoryFile& kFile = kData.kFile;
    unsigned char aubBuffer[10] = {};

    // A read that reaches the end sets end-of-file, also when it gets bytes.
    EXPECT_EQ(4u, kFile.Read8(aubBuffer, 10));
    EXPECT_EQ(eC_File::FS_ERROR_EOF, kFile.GetLastError());
    EXPECT_EQ(0, std::memcmp(aubBuffer, "ABCD", 4));
    // After end-of-file a further read returns zero bytes and leaves the position at 4.
    EXPECT_EQ(0u, kFile.Read8(aubBuffer, 1));
    EXPECT_EQ(0u, kFile.GetRemainingBytes());

    // Only a successful seek clears the error.
    EXPECT_TRUE(kFile.Seek(2, eC_File::FS_SEEK_SET));
    EXPECT_EQ(eC_File::FS_NO_ERROR, kFile.GetLastError());
    // Position 2 in a four-byte file leaves 4 - 2 = 2 bytes.
    EXPECT_EQ(2u, kFile.GetRemainingBytes());

    // All or nothing: three bytes do not fit behind position 2.
    const unsigned char aubXyz[] = {'x', 'y', 'z'};
    // 2 + 3 = 5 exceeds the size 4, so nothing is written and the position stays at 2.
    EXPECT_EQ(0u, kFile.Write8(aubXyz, 3));
    EXPECT_EQ(eC_File::FS_ERROR_OUT_OF_RANGE, kFile.GetLastError());
    EXPECT_EQ("ABCD", kData.kBytes);
    EXPECT_EQ(2u, kFile.GetPosition());

    // Two bytes end exactly at the size, so they are written, yet the error becomes end-of-file,
    // as it does for reads.
    EXPECT_EQ(2u, kFile.Write8(aubXyz, 2));
    EXPECT_EQ(eC_File::FS_ERROR_EOF, kFile.GetLastError());
    EXPECT_EQ("ABxy", kData.kBytes);
    // At the end, a write reports end-of-file rather than out-of-range.
    EXPECT_EQ(0u, kFile.Write8(aubXyz, 1));
    EXPECT_EQ(eC_File::FS_ERROR_EOF, kFile.GetLastError());

    // A count near 2^32 must not wrap past the check.
    kFile.Seek(1, eC_File::FS_SEEK_SET);
    // Position 1 plus 0xFFFFFFFF wraps to 0 in 32 bits, which would pass a plain sum-against-size
    // check. Out-of-range with untouched bytes shows the wrap is caught.
    EXPECT_EQ(0u, kFile.Write8(aubXyz, 0xFFFFFFFFu));
    EXPECT_EQ(eC_File::FS_ERROR_OUT_OF_RANGE, kFile.GetLastError());
    EXPECT_EQ("ABxy", kData.kBytes);
}

TEST(eC_MemoryFile, AccessRightsAreChecked)
{
    // One byte serves as the source for the write and as the target for the read.
    unsigned char aubByte = 0;
    MemoryFileFixture kReadOnly("AB", 2, eC_File::FS_READACCESS);
    EXPECT_EQ(0u, kReadOnly.kFile.Write8(&aubByte, 1));
    EXPECT_EQ(eC_File::FS_ERROR_NOT_WRITABLE, kReadOnly.kFile.GetLastError());

    MemoryFileFixture kWriteOnly("AB", 2, eC_File::FS_WRITEACCESS);
    EXPECT_EQ(0u, kWriteOnly.kFile.Read8(&aubByte, 1));
    EXPECT_EQ(eC_File::FS_ERROR_NOT_READABLE, kWriteOnly.kFile.GetLastError());
}

TEST(eC_MemoryFile, SeekRangeAndOrigins)
{
    // Each case seeks to uiStart, then seeks by uiOffset from uiOrigin and checks the result, the
    // position and the error.
    struct Case
    {
        unsigned int uiStart;
        unsigned int uiOffset;
        unsigned int uiOrigin;
        bool bSuccess;
        unsigned int uiPosition;
        unsigned char ubError;
    };
    // In a four-byte file, origin 0 counts from the start, 1 from the current position and 2 from
    // the end. Position 4, the size, is allowed, 5 is not, and origin 3 is rejected. A failed seek
    // leaves the position at uiStart. Offset 0xFFFFFFFE acts as -2: 3 - 2 = 1 succeeds, while 1 -
    // 2 fails.
    const Case akCases[] = {
        {1, 4, 0, true, 4, eC_File::FS_NO_ERROR},
        {1, 5, 0, false, 1, eC_File::FS_ERROR_OUT_OF_RANGE},
        {1, 0, 2, true, 4, eC_File::FS_NO_ERROR},
        {1, 1, 2, false, 1, eC_File::FS_ERROR_OUT_OF_RANGE},
        {1, 0, 3, false, 1, eC_File::FS_ERROR_BAD_ORIGIN},
        {1, 3, 1, true, 4, eC_File::FS_NO_ERROR},
        {1, 4, 1, false, 1, eC_File::FS_ERROR_OUT_OF_RANGE},
        // A two's-complement offset moves backwards, but not before the start.
        {3, 0xFFFFFFFEu, 1, true, 1, eC_File::FS_NO_ERROR},
        {1, 0xFFFFFFFEu, 1, false, 1, eC_File::FS_ERROR_OUT_OF_RANGE},
    };
    for (const Case& kCase : akCases)
    {
        // Each case gets a fresh file, so an earlier case's position or error cannot leak into it.
        MemoryFileFixture kData("ABCD", 4, eC_File::FS_READACCESS);
        ASSERT_TRUE(kData.kFile.Seek(kCase.uiStart, eC_File::FS_SEEK_SET));
        SCOPED_TRACE(testing::Message() << "offset " << kCase.uiOffset << " origin " << kCase.uiOrigin);
        EXPECT_EQ(kCase.bSuccess, kData.kFile.Seek(kCase.uiOffset, kCase.uiOrigin));
        EXPECT_EQ(kCase.uiPosition, kData.kFile.GetPosition());
        EXPECT_EQ(kCase.ubError, kData.kFile.GetLastError());
    }
}

TEST(eC_MemoryFile, FileThatDidNotOpenAnswersNotOpen)
{
    unsigned char aubBlock[4] = {1, 2, 3, 4};
    // Each of these three files lacks one thing needed to open: a mode, a block or a size.
    eC_MemoryFile kNoMode(aubBlock, 4, 0);
    eC_MemoryFile kNoBlock(nullptr, 4, eC_File::FS_READACCESS);
    eC_MemoryFile kNoSize(aubBlock, 0, eC_File::FS_READACCESS);
    for (eC_MemoryFile* pkFile : {&kNoMode, &kNoBlock, &kNoSize})
    {
        EXPECT_FALSE(pkFile->IsOpen());
        EXPECT_EQ(eC_File::FS_ERROR_NOT_OPEN, pkFile->GetLastError());
        // SetEndian changes only the mode and does not open the file.
        pkFile->SetEndian(eC_File::FS_BIGENDIAN);
        EXPECT_FALSE(pkFile->IsOpen());

        unsigned char ubByte = 0;
        unsigned short usUnit = 0;
        unsigned int uiUnit = 0;
        EXPECT_EQ(0u, pkFile->Read8(&ubByte, 1));
        EXPECT_EQ(0u, pkFile->Read16(&usUnit, 1));
        EXPECT_EQ(0u, pkFile->Read32(&uiUnit, 1));
        EXPECT_EQ(0u, pkFile->Write8(&ubByte, 1));
        EXPECT_EQ(0u, pkFile->Write16(&usUnit, 1));
        EXPECT_EQ(0u, pkFile->Write32(&uiUnit, 1));
        EXPECT_FALSE(pkFile->Seek(0, eC_File::FS_SEEK_SET));
        EXPECT_FALSE(pkFile->Reset());
        EXPECT_EQ(0u, pkFile->GetFilesize());
        EXPECT_EQ(0u, pkFile->GetPosition());
        EXPECT_EQ(0u, pkFile->GetRemainingBytes());
        EXPECT_EQ(eC_File::FS_ERROR_NOT_OPEN, pkFile->GetLastError());
    }
    // The block still holds its first value, so none of the writes reached it.
    EXPECT_EQ(1, aubBlock[0]);
}

TEST(eC_MemoryFile, UnitsFollowTheByteOrder)
{
    struct Case
    {
        unsigned int uiMode;
        unsigned int uiExpected32;
        unsigned short ausExpected16[2];
    };
    // The bytes A1 B2 C3 D4 read as 0xA1B2C3D4 in big-endian. With no order flag they read
    // little-endian, giving 0xD4C3B2A1 and the 16-bit pair 0xB2A1, 0xD4C3.
    const Case akCases[] = {
        {eC_File::FS_READACCESS | eC_File::FS_BIGENDIAN, 0xA1B2C3D4u, {0xA1B2, 0xC3D4}},
        // Both orders given: big-endian wins.
        {eC_File::FS_READACCESS | eC_File::FS_BIGENDIAN | eC_File::FS_LITTLEENDIAN,
         0xA1B2C3D4u,
         {0xA1B2, 0xC3D4}},
        {eC_File::FS_READACCESS, 0xD4C3B2A1u, {0xB2A1, 0xD4C3}},
    };
    for (const Case& kCase : akCases)
    {
        MemoryFileFixture kData("\xA1\xB2\xC3\xD4", 4, kCase.uiMode);
        unsigned int uiValue = 0;
        // Read32 and Read16 return counts in bytes, not in units.
        EXPECT_EQ(4u, kData.kFile.Read32(&uiValue, 1));
        EXPECT_EQ(kCase.uiExpected32, uiValue);
        unsigned short ausValues[2] = {};
        // Reset rewinds to position 0, so the 16-bit read sees the same four bytes.
        kData.kFile.Reset();
        EXPECT_EQ(4u, kData.kFile.Read16(ausValues, 2));
        EXPECT_EQ(kCase.ausExpected16[0], ausValues[0]);
        EXPECT_EQ(kCase.ausExpected16[1], ausValues[1]);
    }

    // SetEndian switches a file over.
    MemoryFileFixture kData("\xA1\xB2\xC3\xD4", 4, eC_File::FS_READACCESS);
    kData.kFile.SetEndian(eC_File::FS_BIGENDIAN);
    // SetEndian adds the big-endian bit to the mode and keeps the access bits.
    EXPECT_EQ(eC_File::FS_READACCESS | eC_File::FS_BIGENDIAN, kData.kFile.GetMode());
    unsigned int uiValue = 0;
    kData.kFile.Read32(&uiValue, 1);
    EXPECT_EQ(0xA1B2C3D4u, uiValue);
}

TEST(eC_MemoryFile, BigEndianWritesLeaveTheCallersBuffer)
{
    // The six zero bytes are overwritten in order: the 16-bit unit at offsets 0 to 1, the 32-bit
    // unit at 2 to 5.
    MemoryFileFixture kData("\0\0\0\0\0\0", 6, eC_File::FS_WRITEACCESS | eC_File::FS_BIGENDIAN);
    const unsigned short usUnit = 0xA1B2;
    const unsigned int uiUnit = 0xC3D4E5F6u;
    EXPECT_EQ(2u, kData.kFile.Write16(&usUnit, 1));
    EXPECT_EQ(4u, kData.kFile.Write32(&uiUnit, 1));
    EXPECT_EQ(std::string("\xA1\xB2\xC3\xD4\xE5\xF6", 6), kData.kBytes);
    // Bytes are swapped only on their way into the file; the caller's values keep their native
    // form.
    EXPECT_EQ(0xA1B2, usUnit);
    EXPECT_EQ(0xC3D4E5F6u, uiUnit);
}

TEST(eC_File, ReadStringLineBreaks)
{
    struct Case
    {
        const char* pcName;
        std::string kText;
        unsigned int uiMaxLength;
        // Lines and results, in order, until the file is used up.
        std::vector<std::pair<std::string, unsigned int>> vLines;
    };
    // ReadString returns the bytes it took: the line plus one byte for a break, a NUL or a lost
    // overflow byte. The second byte of a break pair is consumed but not counted, so "ab\r\n"
    // yields 3 and then "c" yields 1. After a lone CR, the next character stays for the following
    // line. With uiMaxLength 3 the buffer holds two characters and a terminator.
    const Case akCases[] = {
        {"CR LF", std::string("ab\r\nc"), 10, {{"ab", 3}, {"c", 1}}},
        {"LF CR", std::string("ab\n\rc"), 10, {{"ab", 3}, {"c", 1}}},
        {"CR CR", std::string("ab\r\rc"), 10, {{"ab", 3}, {"c", 1}}},
        // Two LFs are one break: the empty line between them is not returned.
        {"LF LF", std::string("ab\n\nc"), 10, {{"ab", 3}, {"c", 1}}},
        {"LF LF LF", std::string("ab\n\n\nc"), 10, {{"ab", 3}, {"", 1}, {"c", 1}}},
        {"single CR", std::string("ab\rcd\n"), 10, {{"ab", 3}, {"cd", 3}}},
        // A NUL ends the line without taking a following break.
        {"NUL", std::string("ab\0\ncd", 6), 10, {{"ab", 3}, {"", 1}, {"cd", 2}}},
        {"no final break", std::string("x\nxy"), 10, {{"x", 2}, {"xy", 2}}},
        // The byte beyond the buffer is taken and lost.
        {"too long", std::string("abcdef"), 3, {{"ab", 3}, {"de", 3}}},
        {"too long before break", std::string("abc\nd"), 3, {{"ab", 3}, {"", 1}, {"d", 1}}},
        {"buffer of one", std::string("ab"), 1, {{"", 1}, {"", 1}}},
        {"empty file", std::string(""), 10, {}},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        std::string kBytes = kCase.kText + std::string(1, 0);
        // The extra NUL lies outside the file; it only keeps the block non-empty.
        eC_MemoryFile kFile(&kBytes[0], static_cast<unsigned int>(kCase.kText.size()),
                            eC_File::FS_READACCESS);
        char acBuffer[16];
        for (const auto& kLine : kCase.vLines)
        {
            // Filling with '#' makes a missing terminator or stale text show up in the comparison.
            std::memset(acBuffer, '#', sizeof(acBuffer));
            EXPECT_EQ(kLine.second, kFile.ReadString(acBuffer, kCase.uiMaxLength));
            EXPECT_EQ(kLine.first, std::string(acBuffer));
        }
        // At the end nothing is taken; the buffer holds the empty line.
        std::memset(acBuffer, '#', sizeof(acBuffer));
        EXPECT_EQ(0u, kFile.ReadString(acBuffer, kCase.uiMaxLength));
        EXPECT_EQ(0, acBuffer[0]);
    }
}

TEST(eC_File, ReadStringLeavesThePositionAfterTheLostByte)
{
    MemoryFileFixture kData("abcdef", 6, eC_File::FS_READACCESS);
    char acBuffer[3];
    // A buffer of three keeps "ab", and 'c' is taken and lost, so the position is 3, not 2.
    EXPECT_EQ(3u, kData.kFile.ReadString(acBuffer, 3));
    EXPECT_STREQ("ab", acBuffer);
    EXPECT_EQ(3u, kData.kFile.GetPosition());
    // A length of zero takes nothing and leaves the position at 3.
    EXPECT_EQ(0u, kData.kFile.ReadString(acBuffer, 0));
    EXPECT_EQ(3u, kData.kFile.GetPosition());
}

TEST(eC_PlatformFile, NeverOpensOnThePanel)
{
    // The modes cover none, read, write, and read-write with a byte order; none of them opens the
    // file.
    const unsigned int auiModes[] = {0, eC_File::FS_READACCESS, eC_File::FS_WRITEACCESS,
                                     eC_File::FS_READACCESS | eC_File::FS_WRITEACCESS | eC_File::FS_BIGENDIAN};
    for (unsigned int uiMode : auiModes)
    {
        eC_PlatformFile kFile("VezevoDadezar.log", uiMode);
        EXPECT_FALSE(kFile.IsOpen());
        EXPECT_EQ(eC_File::FS_ERROR_NOT_OPEN, kFile.GetLastError());
        const unsigned char aubLine[] = "line";
        EXPECT_EQ(0u, kFile.Write8(aubLine, 4));
        EXPECT_EQ(0u, kFile.GetFilesize());
        // Failed calls keep the error at not-open rather than setting another code.
        EXPECT_FALSE(kFile.Seek(0, eC_File::FS_SEEK_SET));
        EXPECT_EQ(eC_File::FS_ERROR_NOT_OPEN, kFile.GetLastError());
    }
}
