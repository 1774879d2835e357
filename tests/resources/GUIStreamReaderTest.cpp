#include "resources/GUIStreamReader.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/eC_MemoryFile.h"
#include "core/GUIValue.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "tests/support/DataPoolFile.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/LogLines.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/StringText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
const char* const cpcOutOfOrder =
    "ERROR: CGUIStreamReader::~CGUIStreamReader: Destroyed stream reader that is not on top of the stack. "
    "Will try to find and clean it up inside the stack, nevertheless this is a bug and should be fixed.\n";

// A file written in either form, and a reader of that form at its first value after
// the header.
struct WrittenFile
{
    WrittenFile(bool bBinary, FileAlignment_t eAlignment, const std::function<void(StreamFileWriter&)>& kWrite)
    {
        std::unique_ptr<StreamFileWriter> pkWriter(bBinary ? new StreamFileWriter("Root", 1, FILE_ENDIANESS_BIG, eAlignment)
                                                           : new StreamFileWriter("Root", 1));
        kWrite(*pkWriter);
        m_kBytes = pkWriter->Text();
        m_pkFile.reset(new eC_MemoryFile(&m_kBytes[0], static_cast<unsigned int>(m_kBytes.size()), eC_File::FS_READACCESS));
        m_pkReader.reset(bBinary ? static_cast<CGUIStreamReader*>(new CGUIStreamReaderBinary) : new CGUIStreamReaderXML);
        m_pkReader->SetStreamingFile(m_pkFile.get());
        m_pkReader->DeleteCommentTag("Root");
        m_pkReader->ReadStreamingFileHeader();
    }
    ~WrittenFile() { m_pkReader->ResetStreamingFile(); }

    std::string m_kBytes;
    std::unique_ptr<eC_MemoryFile> m_pkFile;
    std::unique_ptr<CGUIStreamReader> m_pkReader;
};
}

TEST(GUIStreamReader, WithoutAReaderGetInstanceLogsAndThrows)
{
    testing::internal::CaptureStdout();
    EXPECT_THROW(CGUIStreamReader::GetInstance(), CGUIException);
    EXPECT_EQ("ERROR: CGUIStreamReader::GetInstance: No reader initialized. At least one reader needs to be "
              "initialized before requesting the active stream reader.\n",
              testing::internal::GetCapturedStdout());

    // A reader that came and went leaves the stack empty again.
    {
        MemoryStreamReader kReader;
        EXPECT_EQ(&kReader, &CGUIStreamReader::GetInstance());
    }
    testing::internal::CaptureStdout();
    EXPECT_THROW(CGUIStreamReader::GetInstance(), CGUIException);
    testing::internal::GetCapturedStdout();
}

TEST(GUIStreamReader, TheLatestReaderIsCurrentUntilDestroyed)
{
    MemoryStreamReader kFirst;
    {
        MemoryStreamReader kSecond;
        EXPECT_EQ(&kSecond, &CGUIStreamReader::GetInstance());
        std::unique_ptr<CGUIStreamReader> pkClone(kSecond.Clone());
        EXPECT_EQ(pkClone.get(), &CGUIStreamReader::GetInstance());
    }
    EXPECT_EQ(&kFirst, &CGUIStreamReader::GetInstance());
}

// A reader destroyed out of order is logged and taken out; the others keep their order.
TEST(GUIStreamReader, AReaderDestroyedOutOfOrderIsTakenOut)
{
    auto* pkFirst = new MemoryStreamReader();
    auto* pkSecond = new MemoryStreamReader();
    auto* pkThird = new MemoryStreamReader();

    testing::internal::CaptureStdout();
    delete pkSecond;
    EXPECT_EQ(cpcOutOfOrder, testing::internal::GetCapturedStdout());
    EXPECT_EQ(pkThird, &CGUIStreamReader::GetInstance());

    testing::internal::CaptureStdout();
    delete pkFirst;
    EXPECT_EQ(cpcOutOfOrder, testing::internal::GetCapturedStdout());
    EXPECT_EQ(pkThird, &CGUIStreamReader::GetInstance());

    testing::internal::CaptureStdout();
    delete pkThird;
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    testing::internal::CaptureStdout();
    EXPECT_THROW(CGUIStreamReader::GetInstance(), CGUIException);
    testing::internal::GetCapturedStdout();
}

TEST(GUIStreamReader, ReadBufferResetsTo128AndDoublesKeepingItsBytes)
{
    MemoryStreamReader kReader;
    EXPECT_EQ(0u, kReader.GetReadBufferSize());
    kReader.ResizeReadBuffer(false);
    EXPECT_EQ(0u, kReader.GetReadBufferSize());
    EXPECT_EQ(nullptr, kReader.GetReadBuffer());

    kReader.ResizeReadBuffer(true);
    ASSERT_EQ(128u, kReader.GetReadBufferSize());
    for (unsigned int i = 0; i < 128; ++i)
        kReader.GetReadBuffer()[i] = static_cast<char>(i);
    kReader.ResizeReadBuffer(true);
    ASSERT_EQ(128u, kReader.GetReadBufferSize());
    EXPECT_EQ(100, kReader.GetReadBuffer()[100]);

    kReader.ResizeReadBuffer(false);
    ASSERT_EQ(256u, kReader.GetReadBufferSize());
    for (unsigned int i = 0; i < 128; ++i)
        ASSERT_EQ(static_cast<char>(i), kReader.GetReadBuffer()[i]);

    kReader.ResizeReadBuffer(false);
    EXPECT_EQ(512u, kReader.GetReadBufferSize());
    kReader.ResizeReadBuffer(true);
    EXPECT_EQ(128u, kReader.GetReadBufferSize());
}

TEST(GUIStreamReader, AttachingAFileStartsAtLineOne)
{
    MemoryStreamReader kReader;
    kReader.Add("A", 1).Add("B", 2);
    kReader.ReadInt("A");
    kReader.ReadInt("B");
    EXPECT_EQ(2u, kReader.GetCurrentLine());
    kReader.SetStreamingFile(nullptr);
    EXPECT_EQ(1u, kReader.GetCurrentLine());
    EXPECT_EQ(nullptr, kReader.GetStreamingFile());
}

// Every typed ID is the integer read of its tag, without any further check.
TEST(GUIStreamReader, TypedIDsAreIntegers)
{
    MemoryStreamReader kReader;
    kReader.Add("Object", -1).Add("Image", -77).Add("Text", 5).Add("Font", -2).Add("Sound", 3);
    kReader.Add("General", -4).Add("DataPool", 12).Add("Property", -18).Add("Chain", "0x10");
    CGUIStreamReader& kBase = kReader;
    EXPECT_EQ(0xFFFFFFFFu, kBase.ReadObjectID("Object"));
    EXPECT_EQ(-77, kBase.ReadImageID("Image"));
    EXPECT_EQ(5, kBase.ReadTextID("Text"));
    EXPECT_EQ(-2, kBase.ReadFontID("Font"));
    EXPECT_EQ(3, kBase.ReadSoundID("Sound"));
    EXPECT_EQ(-4, kBase.ReadGeneralResourceID("General"));
    EXPECT_EQ(12, kBase.ReadDataPoolID("DataPool"));
    EXPECT_EQ(-18, kBase.ReadPropertyID("Property"));
    EXPECT_EQ(16u, kBase.ReadAnimationChainID("Chain"));
    EXPECT_EQ(0u, kReader.GetRemaining());
}

// The in-memory reader weighs a count against its entries left, one per value, so
// that loaders that check their counts can be tested with it.
TEST(GUIStreamReader, TheInMemoryReaderChecksCountsAgainstItsEntries)
{
    MemoryStreamReader kReader;
    kReader.Add("Count", 2).Add("A", 1).Add("B", 2);
    const unsigned int uiCount = kReader.ReadUInt("Count");
    EXPECT_TRUE(kReader.CheckCount(uiCount, 1, "CTest::Load"));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(kReader.CheckCount(uiCount, 2, "CTest::Load"));
    EXPECT_EQ("ERROR: CTest::Load: Count 2 does not fit into the 2 bytes left in the file.\n",
              testing::internal::GetCapturedStdout());
}

// A text is taken into the read buffer as far as the buffer can grow (it doubles,
// holding the old one meanwhile): on a heap where it reaches 16 KB but cannot
// double to 32 KB beside them, in both forms, a text that the buffer cannot hold
// is read past and refused alone, with one line naming its characters, and read as
// a lost text; the next value is read as ever (in the binary form after the filler
// that the text's whole length asks for), and the buffer gives its room back. A
// text the buffer holds is decoded, or refused by the same line when its decoded
// form finds no room. (Beyond the buffer the read threw, and its owner went.) Its
// characters are those it would have had: in XML those left once its entities are
// unescaped (each "&amp;" one, each line-feed entity two), never its bytes. (The
// XML reader said a text past its buffer with its characters as written: 500,000
// "&amp;" as 2,500,000.)
TEST(GUIStreamReader, ATextTheBufferCannotHoldIsRefusedAloneWithItsLength)
{
    const size_t cuiFree = 40000;
    const auto Times = [](const std::string& kPiece, unsigned int uiCount) {
        std::string kText;
        for (unsigned int i = 0; i < uiCount; ++i)
            kText += kPiece;
        return kText;
    };
    const std::string kEuro = "\xE2\x82\xAC";
    const struct
    {
        const char* pcName;
        std::string kText;
        // The characters of a refused text, or -1 for one that is taken.
        int iRefused;
        unsigned int uiTaken;  // the length of a text taken
        // In XML, where that differs.
        int iRefusedInXML = -2;
    } ckCases[] = {
        {"16,383 bytes, held, the decoded form without room", std::string(16383, 'w'), 16383, 0},
        {"16,384 bytes, one past what the buffer holds", std::string(16384, 'w'), 16384, 0},
        {"a text of three-byte characters that the buffer holds", Times(kEuro, 5461), -1, 5461},
        {"one three-byte character more", Times(kEuro, 5462), 5462, 0},
        {"mixed, two-byte characters after the buffer's end", std::string(16380, 'w') + Times("\xC3\xA9", 100), 16480, 0},
        // What the decoder gives whole, without a line.
        {"not UTF-8 beyond the buffer", "\xFF" + std::string(20000, 'w'), -1, 0},
        {"a character cut short by the text's end", std::string(20000, 'w') + "\xE2\x82", 20000, 0},
        {"ampersands written as entities", Times("&amp;", 5000), 25000, 0, 5000},
        {"line feeds written as entities", Times("&#10;", 5000), 25000, 0, 10000},
        {"line feeds behind an escaped ampersand", Times("&amp;#10;", 3000), 27000, 0, 6000},
        {"every entity, and ampersands that begin none", Times("&quot;&apos;&gt;&lt;&am&#1;&", 1000), 28000, 0,
         12000},
        // Cut at the text's end, it begins none.
        {"an escaped ampersand that ends the text", std::string(20000, 'w') + "&amp", 20004, 0},
        {"Arabic letters of two bytes", Times("\xD8\xA8", 10000), 10000, 0},
        {"entities that the buffer holds but cannot decode", Times("&lt;", 4095) + "abc", 16383, 0, 4098},
        {"the board's 500,000 ampersands", Times("&amp;", 500000), 2500000, 0, 500000},
    };
    for (bool bBinary : {false, true})
    {
        for (const auto& c : ckCases)
        {
            SCOPED_TRACE(std::string(c.pcName) + (bBinary ? ", binary" : ", XML"));
            const int iRefused = !bBinary && c.iRefusedInXML != -2 ? c.iRefusedInXML : c.iRefused;
            WrittenFile kFile(bBinary, FILE_ALIGNMENT_4BYTE, [&](StreamFileWriter& kWriter) {
                WriteDataPoolValue(kWriter, {CGUIValue::VALUE_STRING, c.kText});
                kWriter.Int("Next", 7);
            });
            CGUIStreamReader* pkReader = kFile.m_pkReader.get();
            LogLines kLog;
            kLog.m_vLines.reserve(2);
            std::unique_ptr<CGUIValue> pkValue(new CGUIValue);
            int iNext = 0;
            size_t uiHeld = 0;
            {
                HeapBudgetGuard kGuard;
                HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + cuiFree);
                pkValue->ReadFromStream();
                iNext = pkReader->ReadInt("Next");
                uiHeld = cuiFree - xPortGetFreeHeapSize();
            }
            EXPECT_EQ(7, iNext);
            EXPECT_EQ(iRefused >= 0, pkValue->IsTextLost());
            if (iRefused >= 0)
            {
                EXPECT_EQ(std::vector<std::string>{"ERROR: " +
                                                   std::string(bBinary ? "CGUIStreamReaderBinary" : "CGUIStreamReaderXML") +
                                                   "::ReadString: A text of " + std::to_string(iRefused) +
                                                   " characters in PropertyValue does not fit into the free memory; it "
                                                   "is refused.\n"},
                          kLog.m_vLines);
                EXPECT_EQ(static_cast<unsigned int>(iRefused), pkValue->GetLostTextLength());
                EXPECT_EQ(static_cast<unsigned int>(iRefused), pkReader->GetRefusedTextLength());
                // The 16 KB the text took are given back (the line's capture holds a
                // few hundred bytes).
                EXPECT_EQ(128u, pkReader->GetReadBufferSize());
                EXPECT_GT(size_t(1024), uiHeld);
            }
            else
            {
                EXPECT_TRUE(kLog.m_vLines.empty()) << kLog.m_vLines[0];
                EXPECT_EQ(c.uiTaken, pkValue->ToString().GetLength());
                EXPECT_FALSE(pkValue->ToString().IsNull());
            }
        }
    }
}

// Two texts refused through one reader, in both forms, are each said with their
// own length, and each value read keeps its own: the reader counts every text
// afresh. (Counted on from the first, the second would be said with a length not
// its own, and no test noticed.)
TEST(GUIStreamReader, EachRefusedTextIsCountedAfresh)
{
    const unsigned int auiLengths[] = {20000, 17000};
    for (bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary ? "binary" : "XML");
        WrittenFile kFile(bBinary, FILE_ALIGNMENT_4BYTE, [&](StreamFileWriter& kWriter) {
            WriteDataPoolValue(kWriter, {CGUIValue::VALUE_STRING, std::string(auiLengths[0], 'w')});
            WriteDataPoolValue(kWriter, {CGUIValue::VALUE_STRING, std::string(auiLengths[1], 'v')});
        });
        LogLines kLog;
        kLog.m_vLines.reserve(4);
        std::unique_ptr<CGUIValue[]> pkValues(new CGUIValue[2]);
        {
            // The buffer reaches 16 KB and cannot double beside them.
            HeapBudgetGuard kGuard;
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 40000);
            pkValues[0].ReadFromStream();
            pkValues[1].ReadFromStream();
        }
        std::vector<std::string> kLines;
        for (unsigned int i = 0; i < 2; ++i)
        {
            kLines.push_back("ERROR: " + std::string(bBinary ? "CGUIStreamReaderBinary" : "CGUIStreamReaderXML") +
                             "::ReadString: A text of " + std::to_string(auiLengths[i]) +
                             " characters in PropertyValue does not fit into the free memory; it is refused.\n");
            EXPECT_TRUE(pkValues[i].IsTextLost()) << i;
            EXPECT_EQ(auiLengths[i], pkValues[i].GetLostTextLength()) << i;
        }
        EXPECT_EQ(kLines, kLog.m_vLines);
        EXPECT_EQ(auiLengths[1], kFile.m_pkReader->GetRefusedTextLength());
    }
}

// While strings are passed over they are read past without the buffer or the heap
// and come back as the null string without a line, whatever their length; the
// value after them is read as ever, and the reader takes texts again after.
TEST(GUIStreamReader, PassedOverStringsTakeNoRoomAndSayNothing)
{
    for (bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary ? "binary" : "XML");
        WrittenFile kFile(bBinary, FILE_ALIGNMENT_8BYTE, [](StreamFileWriter& kWriter) {
            kWriter.String("A", std::string(30000, 'w'));
            kWriter.Int("B", 7);
            kWriter.String("C", "tea");
        });
        CGUIStreamReader* pkReader = kFile.m_pkReader.get();
        LogLines kLog;
        bool bNull = false;
        int iNext = 0;
        size_t uiFreeAfter = 0;
        {
            HeapBudgetGuard kGuard;
            // Room for the reset buffer of the tags, nothing more.
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 1024);
            {
                CGUIStreamReader::StringsPassedOver kPassing(*pkReader);
                bNull = pkReader->ReadString("A").IsNull();
                iNext = pkReader->ReadInt("B");
            }
            uiFreeAfter = xPortGetFreeHeapSize();
        }
        EXPECT_TRUE(bNull);
        EXPECT_EQ(7, iNext);
        EXPECT_TRUE(kLog.m_vLines.empty());
        EXPECT_LE(size_t(1024 - 128 - HOST_HEAP_BLOCK_OVERHEAD), uiFreeAfter);
        EXPECT_EQ("tea", ToStd(pkReader->ReadString("C")));
    }
}
