/*
 * Tests the binary stream reader against bytes held in memory. It covers the header that sets byte
 * order, alignment and version; the filler each alignment mode puts around values, strings and
 * byte blocks; and how reads behave past the end, without a file, on overlong lengths and when
 * memory runs short. A fixture copies the given bytes, wraps them in a memory file, attaches that
 * file to one reader and detaches it at teardown. Expected layouts are also compared with a test
 * builder's output, so the builder and the reader are held to the same bytes. Each test reads the
 * header before any value, since the header sets the mode that later reads use.
 */
#include "resources/GUIStreamReaderBinary.h"

#include "tests/support/BinaryStreamBuilder.h"
#include "comps/eC/code/GUIException.h"
#include "tests/support/StringText.h"
#include "comps/eC/code/eC_MemoryFile.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes_t;

// A binary reader attached to bytes held in memory.
class BinaryReaderTest : public testing::Test
{
protected:
    // Copies the bytes into the fixture first, so the memory file reads storage that lives as long
    // as the fixture; calling it again replaces the bytes and the file, and the reader is attached
    // to the new one.
    void Attach(const Bytes_t& kBytes)
    {
        m_kBytes = kBytes;
        m_pkFile.reset(new eC_MemoryFile(m_kBytes.data(), static_cast<unsigned int>(m_kBytes.size()),
                                         eC_File::FS_READACCESS));
        m_kReader.SetStreamingFile(m_pkFile.get());
    }

    // Detaches the reader from the memory file after each test.
    void TearDown() override { m_kReader.ResetStreamingFile(); }

    // Owns the bytes the memory file reads from.
    Bytes_t m_kBytes;
    std::unique_ptr<eC_MemoryFile> m_pkFile;
    // One reader serves every case of a test; after each Attach its header must be read again
    // before values.
    CGUIStreamReaderBinary m_kReader;
};
}  // namespace

// The layout example of the format, written out byte by byte, in three alignment
// modes; the test builder must write exactly these bytes too.
TEST_F(BinaryReaderTest, ReadsTheFormatsLayoutExample)
{
    struct Case
    {
        FileAlignment_t eAlignment;
        Bytes_t kBytes;
    };
    const Case akCases[] = {
        {FILE_ALIGNMENT_2BYTE, {0x00, 0x01, 0x00, 0x09,  //
                                0xEE, 0x07, 0xFF, 0xFE, 0x00, 0x00, 0x00, 0x2A, 0x61, 0x62, 0x00, 0xEE}},
        {FILE_ALIGNMENT_4BYTE, {0x00, 0x02, 0x00, 0x09,                          //
                                0xEE, 0xEE, 0xEE, 0x07, 0xEE, 0xEE, 0xFF, 0xFE,  //
                                0x00, 0x00, 0x00, 0x2A, 0x61, 0x62, 0x00, 0xEE}},
        {FILE_ALIGNMENT_8BYTE, {0x00, 0x03, 0x00, 0x09,                                                  //
                                0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0x07,                          //
                                0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xFF, 0xFE,                          //
                                0xEE, 0xEE, 0xEE, 0xEE, 0x00, 0x00, 0x00, 0x2A,                          //
                                0x61, 0x62, 0x00, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
    };
    for (const Case& kCase : akCases)
    {
        // The builder is given the byte order, the alignment and the version 9 that the header
        // read must return.
        const Bytes_t kBuilt = BinaryStreamBuilder(FILE_ENDIANESS_BIG, kCase.eAlignment, 9)
                                   .UByte(7)
                                   .Short(-2)
                                   .Word(42)
                                   .String("ab")
                                   .Bytes();
        EXPECT_EQ(kCase.kBytes, kBuilt) << "mode " << int(kCase.eAlignment);

        Attach(kCase.kBytes);
        // The header read returns the version and switches the reader to the file's alignment,
        // which is checked next.
        EXPECT_EQ(9u, m_kReader.ReadStreamingFileHeader());
        EXPECT_EQ(kCase.eAlignment, m_kReader.GetFileAlignment());
        EXPECT_EQ(7, m_kReader.ReadUByte("A"));
        EXPECT_EQ(-2, m_kReader.ReadShort("B"));
        EXPECT_EQ(42, m_kReader.ReadInt("C"));
        EXPECT_EQ("ab", ToStd(m_kReader.ReadString("D")));
        // No bytes left shows that reading the string also took the filler padding it out to the
        // alignment unit.
        EXPECT_EQ(0u, m_kReader.GetRemainingBytes()) << "mode " << int(kCase.eAlignment);
    }
}

// The bytes each read takes in the four alignment modes: filler before values,
// filler after strings and byte blocks, none between the header and the first value.
TEST_F(BinaryReaderTest, EachReadTakesItsUnitsInEveryMode)
{
    typedef std::function<void(BinaryStreamBuilder&)> Write_t;
    typedef std::function<void(CGUIStreamReaderBinary&)> Read_t;
    struct Case
    {
        const char* pcName;
        Write_t kWrite;
        Read_t kRead;
        // Bytes the value takes after the header for modes 0 to 3 cast to FileAlignment_t; for
        // example "ab" with its terminator is 3 bytes packed, rounded up to 4 in 2- and 4-byte
        // mode and to 8 in 8-byte mode.
        unsigned int auiBytes[4];
    };
    const Bytes_t kBlock = {1, 2, 3, 4, 5, 6, 7, 8};
    const Case akCases[] = {
        {"UByte", [](BinaryStreamBuilder& b) { b.UByte(0xAB); },
         [](CGUIStreamReaderBinary& r) { EXPECT_EQ(0xAB, r.ReadUByte("")); }, {1, 2, 4, 8}},
        {"UShort", [](BinaryStreamBuilder& b) { b.UShort(0xABCD); },
         [](CGUIStreamReaderBinary& r) { EXPECT_EQ(0xABCD, r.ReadUShort("")); }, {2, 2, 4, 8}},
        {"Int", [](BinaryStreamBuilder& b) { b.Word(0x12345678); },
         [](CGUIStreamReaderBinary& r) { EXPECT_EQ(0x12345678, r.ReadInt("")); }, {4, 4, 4, 8}},
        {"Color", [](BinaryStreamBuilder& b) { b.Color(1, 7); },
         [](CGUIStreamReaderBinary& r) {
             const ColorValue_t kColor = r.ReadColor("");
             EXPECT_EQ(1, kColor.ubKind);
             EXPECT_EQ(7u, kColor.uiValue);
         },
         {8, 8, 8, 16}},
        {"empty string", [](BinaryStreamBuilder& b) { b.String(""); },
         [](CGUIStreamReaderBinary& r) { EXPECT_EQ("", ToStd(r.ReadString(""))); }, {1, 2, 4, 8}},
        {"2 characters", [](BinaryStreamBuilder& b) { b.String("ab"); },
         [](CGUIStreamReaderBinary& r) { EXPECT_EQ("ab", ToStd(r.ReadString(""))); }, {3, 4, 4, 8}},
        {"3 characters", [](BinaryStreamBuilder& b) { b.String("abc"); },
         [](CGUIStreamReaderBinary& r) { EXPECT_EQ("abc", ToStd(r.ReadString(""))); }, {4, 4, 4, 8}},
        {"8-byte block", [&](BinaryStreamBuilder& b) { b.Binary(kBlock); },
         [&](CGUIStreamReaderBinary& r) {
             eC_TArray<unsigned char> kData;
             r.ReadBinary(kData, "");
             EXPECT_EQ(kBlock, Bytes_t(kData.GetArray(), kData.GetArray() + kData.GetQuantity()));
         },
         {12, 12, 12, 16}},
        {"empty block", [](BinaryStreamBuilder& b) { b.Binary(Bytes_t()); },
         [](CGUIStreamReaderBinary& r) {
             // Starts with 4 entries, so the test shows that an empty block empties the array
             // instead of leaving old content.
             eC_TArray<unsigned char> kData(4);
             r.ReadBinary(kData, "");
             EXPECT_EQ(0u, kData.GetQuantity());
         },
         {4, 4, 4, 8}},
    };
    for (const Case& kCase : akCases)
    {
        for (unsigned int uiMode = 0; uiMode < 4; ++uiMode)
        {
            SCOPED_TRACE(std::string(kCase.pcName) + " in mode " + std::to_string(uiMode));
            // Little-endian with version 1; only the alignment changes across the inner loop.
            BinaryStreamBuilder kBuilder(FILE_ENDIANESS_LITTLE, static_cast<FileAlignment_t>(uiMode), 1);
            kCase.kWrite(kBuilder);
            Attach(kBuilder.Bytes());
            EXPECT_EQ(1u, m_kReader.ReadStreamingFileHeader());
            kCase.kRead(m_kReader);
            // The whole stream is the 4-byte header plus the value's units, e.g. 3 + 4 = 7 bytes
            // for "ab" packed.
            EXPECT_EQ(kCase.auiBytes[uiMode] + 4u, m_kBytes.size());
            EXPECT_EQ(0u, m_kReader.GetRemainingBytes());
        }
    }
}

TEST_F(BinaryReaderTest, TheHeaderSetsByteOrderAndAlignmentOrIsRefused)
{
    struct Case
    {
        Bytes_t kHeader;
        unsigned int uiVersion;
        FileEndianess_t eEndianess;
        FileAlignment_t eAlignment;
        std::string kLog;
    };
    const Case akCases[] = {
        {{0x00, 0x02, 0x00, 0x05}, 5, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_4BYTE, ""},
        {{0x01, 0x00, 0x00, 0x01}, 1, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_PACKED, ""},
        {{0x01, 0x03, 0xFF, 0xFF}, 0xFFFF, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_8BYTE, ""},
        {{0x02, 0x00, 0x00, 0x01}, 0xFFFFFFFF, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED,
         "ERROR: Streaming header could not be loaded, unknown file endianess\n"},
        {{0x00, 0x04, 0x00, 0x01}, 0xFFFFFFFF, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED,
         "ERROR: Streaming header could not be loaded, unknown file alignment\n"},
    };
    for (const Case& kCase : akCases)
    {
        // A header replaces whatever the previous file's header set.
        Attach({0x01, 0x03, 0x00, 0x01});
        m_kReader.ReadStreamingFileHeader();

        Bytes_t kBytes = kCase.kHeader;
        // Appends one 4-byte int, read back below to show which byte order and alignment the
        // header left in force.
        kBytes.insert(kBytes.end(), {0x01, 0x00, 0x00, 0x00});
        Attach(kBytes);
        testing::internal::CaptureStdout();
        // The header attached first matches the row that sets little endian and 8-byte alignment,
        // so the refused rows show that a failed header returns 0xFFFFFFFF and falls back to big
        // endian and packed, not to the previous file's settings.
        EXPECT_EQ(kCase.uiVersion, m_kReader.ReadStreamingFileHeader());
        EXPECT_EQ(kCase.kLog, testing::internal::GetCapturedStdout());
        EXPECT_EQ(kCase.eEndianess, m_kReader.GetFileEndianess());
        EXPECT_EQ(kCase.eAlignment, m_kReader.GetFileAlignment());
        const int iExpected = kCase.eEndianess == FILE_ENDIANESS_LITTLE ? 1 : 0x01000000;
        // The appended bytes read as 1 little-endian or 0x01000000 big-endian; in 8-byte mode the
        // int needs 8 bytes but only 4 are left, so the read runs past the end and yields 0.
        EXPECT_EQ(kCase.eAlignment == FILE_ALIGNMENT_8BYTE ? 0 : iExpected, m_kReader.ReadInt("V"));
    }
}

TEST_F(BinaryReaderTest, BoolsTakeBitZeroAndColorsTheLowByteOfTheKind)
{
    Attach(BinaryStreamBuilder(FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED, 1)
               .Word(2)
               .Word(0xFFFFFFFF)
               .Color(0, 0xFF00FF00)
               .Color(0x100, 0x80)
               .Color(5, 0xFFFFFFFE)
               .Word(0x3FC00000)
               .Bytes());
    m_kReader.ReadStreamingFileHeader();
    // Word 2 reads as false because only bit zero counts; 0xFFFFFFFF has bit zero set and reads as
    // true.
    EXPECT_FALSE(m_kReader.ReadBool(""));
    EXPECT_TRUE(m_kReader.ReadBool(""));
    // The kind 0x100 comes back as 0, as only its low byte is kept.
    const ColorValue_t akExpected[] = {{0, 0xFF00FF00}, {0, 0x80}, {5, 0xFFFFFFFE}};
    for (const ColorValue_t& kExpected : akExpected)
    {
        const ColorValue_t kColor = m_kReader.ReadColor("");
        EXPECT_EQ(kExpected.ubKind, kColor.ubKind);
        EXPECT_EQ(kExpected.uiValue, kColor.uiValue);
    }
    // 0x3FC00000 is the IEEE 754 single-precision bit pattern of 1.5, read bit for bit.
    EXPECT_EQ(1.5f, m_kReader.ReadFloat(""));
}

TEST_F(BinaryReaderTest, ReadsPastTheEndGiveZeroWithoutAMessage)
{
    // The last string has no NUL: it ends with the file.
    Attach({0x00, 0x00, 0x00, 0x01, 'x', 'y'});
    m_kReader.ReadStreamingFileHeader();
    testing::internal::CaptureStdout();
    EXPECT_EQ("xy", ToStd(m_kReader.ReadString("")));
    // Every later read finds no bytes and yields zero or the empty string; the output checked last
    // must stay empty.
    EXPECT_EQ(0, m_kReader.ReadInt(""));
    EXPECT_EQ(0, m_kReader.ReadUByte(""));
    EXPECT_EQ(0, m_kReader.ReadShort(""));
    EXPECT_EQ(0.0f, m_kReader.ReadFloat(""));
    EXPECT_EQ("", ToStd(m_kReader.ReadString("")));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
}

// A string of 20,000 bytes (a read buffer of 32 KB) whose decoded form (40 KB)
// finds no room: one line naming its length and tag, the null string (which its
// owner takes as the empty text, without a line of its own), and the next value
// read as ever.
TEST_F(BinaryReaderTest, AStringWhoseDecodedFormFindsNoRoomIsReadAsTheNullString)
{
    Attach(BinaryStreamBuilder(FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED, 1)
               .String(std::string(20000, 'w'))
               .Word(7)
               .Bytes());
    m_kReader.ReadStreamingFileHeader();
    LogLines kLog;
    // Reserving the line vector before the budget shrinks keeps its growth out of the constrained
    // block.
    kLog.m_vLines.reserve(2);
    bool bNull = false;
    unsigned int uiLength = 0;
    int iNext = 0;
    {
        // The guard restores the heap budget when the block ends, before the second, unconstrained
        // read.
        HeapBudgetGuard kHeap;
        // Bytes in use are the budget minus the free bytes, so adding 60 << 10 leaves exactly 60
        // KB free for the string read.
        HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + (60u << 10));
        const eC_String kText = m_kReader.ReadString("Char");
        bNull = kText.IsNull();
        uiLength = kText.GetLength();
        // The value after the refused string still reads 7, so the reader moved past all 20,000
        // bytes of it.
        iNext = m_kReader.ReadInt("Next");
    }
    EXPECT_EQ(std::vector<std::string>{"ERROR: CGUIStreamReaderBinary::ReadString: A text of 20000 characters in Char "
                                       "does not fit into the free memory; it is refused.\n"},
              kLog.m_vLines);
    EXPECT_TRUE(bNull);
    EXPECT_EQ(0u, uiLength);
    EXPECT_EQ(7, iNext);
    // With room, the same string is read whole.
    Attach(BinaryStreamBuilder(FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED, 1).String(std::string(20000, 'w')).Bytes());
    m_kReader.ReadStreamingFileHeader();
    EXPECT_EQ(20000u, m_kReader.ReadString("Char").GetLength());
}

// A block length is checked against the file before it sizes anything.
TEST_F(BinaryReaderTest, ABlockLongerThanTheFileIsRefused)
{
    Attach(BinaryStreamBuilder(FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_PACKED, 1)
               .Word(0xFFFFFFF0)
               .Raw({1, 2, 3})
               .Bytes());
    m_kReader.ReadStreamingFileHeader();
    eC_TArray<unsigned char> kData(2);
    testing::internal::CaptureStdout();
    EXPECT_THROW(m_kReader.ReadBinary(kData, "Data"), CGUIStreamingException);
    EXPECT_EQ("ERROR: CGUIStreamReaderBinary::ReadBinary: Length 4294967280 exceeds the 3 bytes left in the file.\n",
              testing::internal::GetCapturedStdout());
    // The array keeps its 2 entries because the throw comes before it is resized.
    EXPECT_EQ(2u, kData.GetQuantity());
}

TEST_F(BinaryReaderTest, WithoutAFileEveryReadLogsAndThrows)
{
    struct Case
    {
        std::function<void(CGUIStreamReaderBinary&)> kRead;
        const char* pcOperation;
    };
    // Each row pairs a read with the operation its log names; reads built on another read report
    // that inner one, such as ReadHex on ReadUInt, and ReadColor, ReadDataPoolID and the header on
    // ReadInt.
    const Case akCases[] = {
        {[](CGUIStreamReaderBinary& r) { r.ReadUByte(""); }, "ReadUByte"},
        {[](CGUIStreamReaderBinary& r) { r.ReadByte(""); }, "ReadByte"},
        {[](CGUIStreamReaderBinary& r) { r.ReadUShort(""); }, "ReadUShort"},
        {[](CGUIStreamReaderBinary& r) { r.ReadShort(""); }, "ReadShort"},
        {[](CGUIStreamReaderBinary& r) { r.ReadUInt(""); }, "ReadUInt"},
        {[](CGUIStreamReaderBinary& r) { r.ReadHex(""); }, "ReadUInt"},
        {[](CGUIStreamReaderBinary& r) { r.ReadInt(""); }, "ReadInt"},
        {[](CGUIStreamReaderBinary& r) { r.ReadColor(""); }, "ReadInt"},
        {[](CGUIStreamReaderBinary& r) { r.ReadDataPoolID(""); }, "ReadInt"},
        {[](CGUIStreamReaderBinary& r) { r.ReadStreamingFileHeader(); }, "ReadInt"},
        {[](CGUIStreamReaderBinary& r) { r.ReadFloat(""); }, "ReadFloat"},
        {[](CGUIStreamReaderBinary& r) { r.ReadBool(""); }, "ReadBool"},
        {[](CGUIStreamReaderBinary& r) { r.ReadString(""); }, "ReadString"},
        {[](CGUIStreamReaderBinary& r) {
             eC_TArray<unsigned char> kData;
             r.ReadBinary(kData, "");
         },
         "ReadBinary"},
    };
    for (const Case& kCase : akCases)
    {
        testing::internal::CaptureStdout();
        // No file is ever attached in this test, so every read logs and throws; this message has
        // no trailing newline.
        EXPECT_THROW(kCase.kRead(m_kReader), CGUIException);
        EXPECT_EQ(std::string("ERROR: CGUIStreamReaderBinary::") + kCase.pcOperation + ": No valid input file.",
                  testing::internal::GetCapturedStdout());
    }
    // Tags do not exist in this form.
    m_kReader.DeleteCommentTag("Dialog");
    m_kReader.DeleteCommentTag(eC_String("/Dialog"));
    // The binary reader reports .bin as its file suffix.
    EXPECT_EQ(".bin", ToStd(m_kReader.GetFileSuffix()));
}

// A count is weighed against the bytes left at one alignment unit per value.
TEST_F(BinaryReaderTest, CountsAreCheckedAgainstTheBytesLeft)
{
    BinaryStreamBuilder kBuilder(FILE_ENDIANESS_BIG, FILE_ALIGNMENT_4BYTE, 1);
    // After the header come the count 4 in one 4-byte unit and then 16 bytes, which are all that
    // is left once the count is read.
    kBuilder.Word(4).Raw(Bytes_t(16, 0));
    Attach(kBuilder.Bytes());
    m_kReader.ReadStreamingFileHeader();
    const unsigned int uiCount = m_kReader.ReadUInt("Count");
    // At 1 unit per item, 4 × 1 × 4 = 16 bytes fit the 16 left exactly.
    EXPECT_TRUE(m_kReader.CheckCount(uiCount, 1, "CTest::Load"));
    testing::internal::CaptureStdout();
    // At 2 units per item, 4 × 2 × 4 = 32 bytes would be needed against 16 left, so the check
    // fails and logs under the caller name it was given.
    EXPECT_FALSE(m_kReader.CheckCount(uiCount, 2, "CTest::Load"));
    EXPECT_EQ("ERROR: CTest::Load: Count 4 does not fit into the 16 bytes left in the file.\n",
              testing::internal::GetCapturedStdout());
}
