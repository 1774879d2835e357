#include "resources/GUIStreamReaderXML.h"

#include "comps/eC/code/GUIException.h"
#include "tests/support/StringText.h"
#include "comps/eC/code/eC_MemoryFile.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace
{
// A reader attached to an XML text held in memory.
class XMLReaderTest : public testing::Test
{
protected:
    void Attach(const std::string& kText)
    {
        m_kText = kText;
        m_pkFile.reset(new eC_MemoryFile(&m_kText[0], static_cast<unsigned int>(m_kText.size()),
                                         eC_File::FS_READACCESS));
        m_kReader.SetStreamingFile(m_pkFile.get());
    }

    void TearDown() override { m_kReader.ResetStreamingFile(); }

    std::string m_kText;
    std::unique_ptr<eC_MemoryFile> m_pkFile;
    CGUIStreamReaderXML m_kReader;
};

std::string ColorText(const ColorValue_t& kColor)
{
    return std::to_string(kColor.ubKind) + ":" + std::to_string(kColor.uiValue);
}

// What a failing read left: the log, and the exception's line and tags.
struct Failure
{
    std::string kLog;
    bool bThrown;
    unsigned int uiLine;
    std::string kExpected;
    std::string kRead;
};

Failure Capture(const std::function<void()>& kAction)
{
    Failure kFailure = {"", false, 0, "", ""};
    testing::internal::CaptureStdout();
    try
    {
        kAction();
    }
    catch (const CGUIStreamingException& kException)
    {
        kFailure.bThrown = true;
        kFailure.uiLine = kException.GetLine();
        kFailure.kExpected = ToStd(kException.GetExpectedTag());
        kFailure.kRead = ToStd(kException.GetReadTag());
    }
    kFailure.kLog = testing::internal::GetCapturedStdout();
    return kFailure;
}
}  // namespace

// Each element's text, how it is read, and what comes out. The elements stand in
// one file, read in order, so the line count runs across them.
TEST_F(XMLReaderTest, ReadsEveryValueTypeFromItsText)
{
    typedef std::function<std::string(CGUIStreamReaderXML&)> Read_t;
    struct Case
    {
        const char* pcText;
        Read_t kRead;
        std::string kExpected;
    };
    const Case akCases[] = {
        {"200", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadUByte("V")); }, "200"},
        {"300", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadUByte("V")); }, "44"},
        {"-2", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadByte("V")); }, "-2"},
        {"255", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadByte("V")); }, "-1"},
        {"70000", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadUShort("V")); }, "4464"},
        {"-3", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadShort("V")); }, "-3"},
        {"4000000000", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadUInt("V")); }, "4000000000"},
        {"0x10", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadUInt("V")); }, "16"},
        {"-123456", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadInt("V")); }, "-123456"},
        {" 3\n", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadInt("V")); }, "3"},
        {"3abc", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadInt("V")); }, "3"},
        {"", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadInt("V")); }, "0"},
        {"010", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadInt("V")); }, "8"},
        {"0xDEADBEEF", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadHex("V")); }, "3735928559"},
        {"-2.5", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadFloat("V")); }, "-2.500000"},
        {"true", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadBool("V")); }, "1"},
        {"True", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadBool("V")); }, "0"},
        {"1", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadBool("V")); }, "0"},
        {"true\n", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadBool("V")); }, "0"},
        {"0xFF00FF00", [](CGUIStreamReaderXML& r) { return ColorText(r.ReadColor("V")); }, "0:4278255360"},
        {"12", [](CGUIStreamReaderXML& r) { return ColorText(r.ReadColor("V")); }, "1:12"},
        {"0X10", [](CGUIStreamReaderXML& r) { return ColorText(r.ReadColor("V")); }, "0:16"},
        {" 0x10", [](CGUIStreamReaderXML& r) { return ColorText(r.ReadColor("V")); }, "1:16"},
        {" a &quot;b&quot; &apos;c&apos; &gt;&lt; ",
         [](CGUIStreamReaderXML& r) { return ToStd(r.ReadString("V")); }, " a \"b\" 'c' >< "},
        {"&amp;lt;", [](CGUIStreamReaderXML& r) { return ToStd(r.ReadString("V")); }, "&lt;"},
        {"1&#10;2", [](CGUIStreamReaderXML& r) { return ToStd(r.ReadString("V")); }, "1\\n2"},
        // UTF-8 decodes to one character; ToStd gives it back as Latin-1.
        {"Caf\xC3\xA9", [](CGUIStreamReaderXML& r) { return ToStd(r.ReadString("V")); }, "Caf\xE9"},
        {"a > b", [](CGUIStreamReaderXML& r) { return ToStd(r.ReadString("V")); }, "a > b"},
        {"-7", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadImageID("V")); }, "-7"},
        {"0x80000000", [](CGUIStreamReaderXML& r) { return std::to_string(r.ReadObjectID("V")); }, "2147483648"},
        {"QUJD", [](CGUIStreamReaderXML& r) {
             eC_TArray<unsigned char> kData;
             r.ReadBinary(kData, "V");
             return std::string(kData.GetArray(), kData.GetArray() + kData.GetQuantity());
         }, "ABC"},
        {"AAEC/wo=", [](CGUIStreamReaderXML& r) {
             eC_TArray<unsigned char> kData;
             r.ReadBinary(kData, "V");
             return std::string(kData.GetArray(), kData.GetArray() + kData.GetQuantity());
         }, std::string("\x00\x01\x02\xFF\x0A", 5)},
    };

    std::string kDocument;
    for (const Case& kCase : akCases)
        kDocument += std::string("<V>") + kCase.pcText + "</V>\n";
    Attach(kDocument);

    unsigned int uiLine = 1;
    for (const Case& kCase : akCases)
    {
        EXPECT_EQ(kCase.kExpected, kCase.kRead(m_kReader)) << "text '" << kCase.pcText << "'";
        EXPECT_EQ("V", ToStd(m_kReader.GetCurrentTag()));
        // The line feeds inside the value count; the one after the element is read
        // with the next element's opening tag.
        uiLine += static_cast<unsigned int>(std::count(kCase.pcText, kCase.pcText + std::strlen(kCase.pcText), '\n'));
        EXPECT_EQ(uiLine, m_kReader.GetCurrentLine());
        ++uiLine;
    }
}

TEST_F(XMLReaderTest, ReadsRecordsTagByTag)
{
    // Stray text between elements is ignored; closing tags are not compared, so a
    // misspelt one passes; a comment is just a tag, taken where any tag will do.
    Attach("<!-- made by hand -->\n<Dialog>\n  <FileVersion>2</Filversion>\n  junk <GUIObject>"
           "<ControlClassID>-5</ControlClassID>\n</GUIObject>\n</Dialog>");
    m_kReader.DeleteCommentTag(static_cast<const char*>(nullptr));
    EXPECT_EQ("!-- made by hand --", ToStd(m_kReader.GetCurrentTag()));
    m_kReader.DeleteCommentTag(eC_String("Dialog"));
    EXPECT_EQ(2u, m_kReader.ReadStreamingFileHeader());
    m_kReader.DeleteCommentTag("GUIObject");
    EXPECT_EQ(-5, m_kReader.ReadInt("ControlClassID"));
    m_kReader.DeleteCommentTag("/GUIObject");
    m_kReader.DeleteCommentTag(eC_String());
    EXPECT_EQ("/Dialog", ToStd(m_kReader.GetCurrentTag()));
    EXPECT_EQ(6u, m_kReader.GetCurrentLine());
    EXPECT_EQ(".xml", ToStd(m_kReader.GetFileSuffix()));
    EXPECT_EQ(FILE_TYPE_XML, m_kReader.GetFileType());
    EXPECT_EQ(FILE_ENDIANESS_NONE, m_kReader.GetFileEndianess());
    EXPECT_EQ(FILE_ALIGNMENT_NONE, m_kReader.GetFileAlignment());
}

TEST_F(XMLReaderTest, ValuesLongerThanTheBufferAreReadWhole)
{
    const std::string kLong(1000, 'x');
    Attach("<" + std::string(300, 'T') + ">\n<S>" + kLong + "</S>");
    m_kReader.DeleteCommentTag(std::string(300, 'T').c_str());
    EXPECT_EQ(kLong, ToStd(m_kReader.ReadString("S")));
    EXPECT_GE(m_kReader.GetReadBufferSize(), 1001u);
}

// A text of 60,000 entities (240,000 bytes) on a heap of 4 MB, 1 MB and 300 KB: read
// and unescaped whole; refused with the reader's line naming the length it would
// have had, when the heap has no room for its unescaped copy, and also when the
// read buffer cannot grow to hold it (it was said with its 240,000 characters as
// written). The next value is read as ever.
TEST_F(XMLReaderTest, ATextOfSixtyThousandEntitiesOnASmallHeap)
{
    std::string kEscaped;
    for (int i = 0; i < 60000; ++i)
        kEscaped += "&lt;";
    const struct
    {
        size_t uiFree;
        bool bRead;  // the text taken, not refused
        std::string kLine;
    } ckCases[] = {
        {4u << 20, true, ""},
        // Its entities kept, it would be another text: it is refused by the length it
        // would have had, with the reader's line naming where it stood.
        {1u << 20, false,
         "ERROR: CGUIStreamReaderXML::ReadString: A text of 60000 characters in S does not fit into the free memory; "
         "it is refused.\n"},
        {300u << 10, false,
         "ERROR: CGUIStreamReaderXML::ReadString: A text of 60000 characters in S does not fit into the free memory; "
         "it is refused.\n"},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.uiFree);
        Attach("<S>" + kEscaped + "</S><B>7</B>");
        LogLines kLog;
        // Made in place: a copy of the text would need its room once more.
        std::unique_ptr<eC_String> pkText;
        int iNext = 0;
        bool bThrown = false;
        {
            HeapBudgetGuard kHeap;
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + kCase.uiFree);
            try
            {
                pkText.reset(new eC_String(m_kReader.ReadString("S")));
                iNext = m_kReader.ReadInt("B");
            }
            catch (const CGUIStreamingException&)
            {
                bThrown = true;
            }
        }
        EXPECT_FALSE(bThrown);
        EXPECT_EQ(kCase.kLine.empty() ? std::vector<std::string>() : std::vector<std::string>{kCase.kLine},
                  kLog.m_vLines);
        ASSERT_NE(nullptr, pkText);
        EXPECT_EQ(!kCase.bRead, pkText->IsNull());
        if (kCase.bRead)
        {
            const std::string kRead = ToStd(*pkText);
            // Compared without printing 240,000 characters.
            EXPECT_TRUE(std::string(60000, '<') == kRead) << kRead.size();
        }
        EXPECT_EQ(7, iNext);
    }
}

// A value that is no text and runs past what the read buffer can hold (it reaches
// 16 KB and cannot double beside them) is bad input: one line, and the read
// throws, as for any broken element. Only texts are refused alone.
TEST_F(XMLReaderTest, ANumberPastTheBufferIsBadInput)
{
    const struct
    {
        const char* pcName;
        std::function<void(CGUIStreamReaderXML&)> kRead;
    } ckCases[] = {
        {"int", [](CGUIStreamReaderXML& r) { r.ReadInt("N"); }},
        {"hex", [](CGUIStreamReaderXML& r) { r.ReadHex("N"); }},
        {"float", [](CGUIStreamReaderXML& r) { r.ReadFloat("N"); }},
        {"bool", [](CGUIStreamReaderXML& r) { r.ReadBool("N"); }},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcName);
        Attach("<N>" + std::string(20000, '7') + "</N><B>7</B>");
        // The buffer that the row before left grown is no room of this one's.
        m_kReader.ResizeReadBuffer(true);
        LogLines kLog;
        bool bThrown = false;
        {
            HeapBudgetGuard kHeap;
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 40000);
            try
            {
                c.kRead(m_kReader);
            }
            catch (const CGUIStreamingException&)
            {
                bThrown = true;
            }
        }
        EXPECT_TRUE(bThrown);
        EXPECT_EQ(std::vector<std::string>{"ERROR: CGUIStreamReaderXML::Store: Out of memory for the read buffer.\n"},
                  kLog.m_vLines);
    }
}

// A '<' inside a value ends the value; the rest up to the next '>' is passed over
// as its closing tag.
TEST_F(XMLReaderTest, ALessThanSignEndsAValue)
{
    Attach("<A>1<2</A><B>7</B>");
    EXPECT_EQ("1", ToStd(m_kReader.ReadString("A")));
    EXPECT_EQ(7, m_kReader.ReadInt("B"));
}

TEST_F(XMLReaderTest, FailuresLogAndThrowWithTheLineAndTags)
{
    struct Case
    {
        const char* pcName;
        const char* pcDocument;  // null: no file attached
        std::function<void(CGUIStreamReaderXML&)> kAction;
        Failure kExpected;
    };
    const std::string kEndOfFile = "ERROR: Error while reading file. eC_File error code: 4\n";
    const Case akCases[] = {
        {"no file", nullptr, [](CGUIStreamReaderXML& r) { r.ReadInt("A"); },
         {"ERROR: CGUIStreamReaderXML::DeleteCommentTag: No streaming file.\n", true, 1, "", ""}},
        {"end before a tag", "<A>1</A>\n",
         [](CGUIStreamReaderXML& r) {
             r.ReadInt("A");
             r.ReadInt("B");
         },
         {kEndOfFile, true, 2, "", ""}},
        {"end inside a tag", "<A", [](CGUIStreamReaderXML& r) { r.ReadInt("A"); }, {kEndOfFile, true, 1, "", ""}},
        {"end inside a value", "<A>12", [](CGUIStreamReaderXML& r) { r.ReadInt("A"); },
         {kEndOfFile, true, 1, "", ""}},
        {"end inside a closing tag", "<A>12</A", [](CGUIStreamReaderXML& r) { r.ReadInt("A"); },
         {kEndOfFile, true, 1, "", ""}},
        {"attribute", "<Dialog version=2>", [](CGUIStreamReaderXML& r) { r.DeleteCommentTag("Dialog"); },
         {"", true, 1, "Dialog", "Dialog version=2"}},
        {"empty element", "<Dialog/>", [](CGUIStreamReaderXML& r) { r.DeleteCommentTag("Dialog"); },
         {"", true, 1, "Dialog", "Dialog/"}},
        {"line feed in a tag", "<Class\nVersion>1</ClassVersion>",
         [](CGUIStreamReaderXML& r) { r.ReadInt("ClassVersion"); },
         {"", true, 2, "ClassVersion", "Class\nVersion"}},
        {"another value", "<A>1</A>", [](CGUIStreamReaderXML& r) { r.ReadUInt("B"); }, {"", true, 1, "B", "A"}},
    };
    for (const Case& kCase : akCases)
    {
        if (kCase.pcDocument)
            Attach(kCase.pcDocument);
        else
            m_kReader.ResetStreamingFile();
        const Failure kFailure = Capture([&] { kCase.kAction(m_kReader); });
        EXPECT_EQ(kCase.kExpected.kLog, kFailure.kLog) << kCase.pcName;
        EXPECT_TRUE(kFailure.bThrown) << kCase.pcName;
        EXPECT_EQ(kCase.kExpected.uiLine, kFailure.uiLine) << kCase.pcName;
        EXPECT_EQ(kCase.kExpected.kExpected, kFailure.kExpected) << kCase.pcName;
        EXPECT_EQ(kCase.kExpected.kRead, kFailure.kRead) << kCase.pcName;
    }
}

// A file whose last byte closes its last tag is read completely.
TEST_F(XMLReaderTest, TheLastByteOfTheFileEndsTheLastTag)
{
    Attach("<A>5</A>");
    EXPECT_EQ(5, m_kReader.ReadInt("A"));
    EXPECT_EQ(0u, m_kReader.GetRemainingBytes());
}

TEST_F(XMLReaderTest, TextThatIsNotBase64GivesAnEmptyBlock)
{
    Attach("<B>QU JD</B><C>1</C>");
    eC_TArray<unsigned char> kData(3);
    testing::internal::CaptureStdout();
    m_kReader.ReadBinary(kData, "B");
    EXPECT_EQ("ERROR: CGUIStreamReaderXML::ReadBinary: Invalid Base64 data in line 1.\n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ(0u, kData.GetQuantity());
    // The reader goes on after the element.
    EXPECT_EQ(1, m_kReader.ReadInt("C"));
}

// A count read from a file is weighed against the bytes left, at least five per
// value in this form ("<T>" and a closing "<>").
TEST_F(XMLReaderTest, CountsAreCheckedAgainstTheBytesLeft)
{
    Attach("<N>3</N>" + std::string(30, ' '));
    const unsigned int uiCount = m_kReader.ReadUInt("N");
    EXPECT_TRUE(m_kReader.CheckCount(uiCount, 2, "CTest::Load"));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(m_kReader.CheckCount(uiCount, 3, "CTest::Load"));
    EXPECT_FALSE(m_kReader.CheckCount(0xFFFFFFFFu, 0xFFFFFFFFu, "CTest::Load"));
    EXPECT_EQ("ERROR: CTest::Load: Count 3 does not fit into the 30 bytes left in the file.\n"
              "ERROR: CTest::Load: Count 4294967295 does not fit into the 30 bytes left in the file.\n",
              testing::internal::GetCapturedStdout());
}
