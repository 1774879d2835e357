/*
 * Tests how CGUIStreamableObject reads and writes its streaming header. The reader rows check a
 * class version read from a MemoryStreamReader against a current version and an oldest accepted
 * version. The writer rows check what the header and footer put into a MemoryStreamWriter. The
 * last test writes with no writer at all. A small subclass gives the object the tag GUITestRecord,
 * and that tag appears both in the error lines and as the record's enclosing tags.
 */
#include "resources/GUIStreamableObject.h"

#include "comps/eC/code/GUIException.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/MemoryStreamWriter.h"

#include <gtest/gtest.h>

namespace
{
class Streamed : public CGUIStreamableObject
{
public:
    // This tag names the record in error lines such as "GUITestRecord::ReadFromStream:". It also
    // becomes the record's opening and closing tag when the class ID is written.
    Streamed() { SetXMLTag("GUITestRecord"); }
};
}

TEST(GUIStreamableObject, ChecksTheClassVersion)
{
    const struct
    {
        // The version text is taken as an unsigned value, so "-1" comes back as 4294967295 and is
        // then above any current version.
        const char* pcVersion;
        unsigned int uiCurrent;
        // Versions below this one are refused with the longer "not supported anymore" message even
        // when they do not exceed the current version; for example, "1" with current 2 and oldest
        // 2.
        unsigned int uiOldest;
        const char* pcLog;  // null: accepted
        // This is the version returned on acceptance; rows with a log line throw instead, so their
        // 0 is never compared.
        unsigned int uiResult;
    } cases[] = {
        {"0", 1, 0, nullptr, 0},
        {"2", 2, 2, nullptr, 2},
        {"1", 2, 0, nullptr, 1},
        {"3", 2, 0,
         "ERROR: GUITestRecord::ReadFromStream: Incompatible class version! Current version is 2, read version is "
         "3.\n",
         0},
        {"-1", 2, 0,
         "ERROR: GUITestRecord::ReadFromStream: Incompatible class version! Current version is 2, read version is "
         "4294967295.\n",
         0},
        {"1", 2, 2,
         "ERROR: GUITestRecord::ReadFromStream: Incompatible class version!\nVersions before 2 are not supported "
         "anymore. Current version is 2, read version is 1.\nTo solve this problem, please run the KVD "
         "converter.\n",
         0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcVersion);
        MemoryStreamReader kReader;
        kReader.Add("Padding", 0).Add("Padding", 0).Add("ClassVersion", c.pcVersion);
        kReader.ReadInt("Padding");
        kReader.ReadInt("Padding");
        Streamed kObject;
        testing::internal::CaptureStdout();
        try
        {
            EXPECT_EQ(c.uiResult, kObject.ReadStreamingHeader(c.uiCurrent, c.uiOldest));
            // Reaching this line means the header was accepted, which only rows without a log line
            // expect.
            EXPECT_EQ(nullptr, c.pcLog);
        }
        catch (const CGUIStreamingException& e)
        {
            EXPECT_NE(nullptr, c.pcLog);
            EXPECT_EQ(3u, e.GetLine());
            // The memory reader has no file name and the version check names no tags, so the
            // exception carries only the line.
            EXPECT_TRUE(e.GetFileName().IsEmpty());
            EXPECT_TRUE(e.GetExpectedTag().IsEmpty());
            EXPECT_TRUE(e.GetReadTag().IsEmpty());
        }
        EXPECT_EQ(c.pcLog ? c.pcLog : "", testing::internal::GetCapturedStdout());
    }
}

TEST(GUIStreamableObject, WritesHeaderAndFooter)
{
    const struct
    {
        bool bWriteClassID;
        std::vector<MemoryStreamEntry> kExpected;
    } cases[] = {
        {true,
         {{"GUITestRecord", "", true},
          {"CommandClassID", "-12", false},
          {"ClassVersion", "3", false},
          {"/GUITestRecord", "", true}}},
        {false, {{"ClassVersion", "3", false}}},
    };
    for (const auto& c : cases)
    {
        MemoryStreamWriter kWriter;
        Streamed kObject;
        // With bWriteClassID, the header writes an opening structure tag, then the ID under the
        // given name, then the version; without it, only the version is written. The footer adds
        // the closing tag only in the first case, and the entries land in the MemoryStreamWriter
        // made just before.
        kObject.WriteStreamingHeader(c.bWriteClassID, "CommandClassID", -12, 3);
        kObject.WriteStreamingFooter(c.bWriteClassID);
        const std::vector<MemoryStreamEntry>& kEntries = kWriter.GetEntries();
        ASSERT_EQ(c.kExpected.size(), kEntries.size());
        for (size_t i = 0; i < kEntries.size(); ++i)
        {
            EXPECT_EQ(c.kExpected[i].kTag, kEntries[i].kTag);
            EXPECT_EQ(c.kExpected[i].kText, kEntries[i].kText);
            EXPECT_EQ(c.kExpected[i].bStructure, kEntries[i].bStructure);
        }
    }
}

// The system has no writer of its own: writing a record then fails loudly.
TEST(GUIStreamableObject, WritingWithoutAWriterLogsAndThrows)
{
    Streamed kObject;
    testing::internal::CaptureStdout();
    // No MemoryStreamWriter exists in this test, so asking for the active writer logs one line and
    // throws CGUIException.
    EXPECT_THROW(kObject.WriteStreamingHeader(false, "ControlClassID", 1, 1), CGUIException);
    EXPECT_EQ("ERROR: CGUIStreamWriter::GetInstance: No writer initialized. At least one writer needs to be "
              "initialized before requesting the active stream writer.\n",
              testing::internal::GetCapturedStdout());

    // The base's own stream operations do nothing, so they need no writer.
    testing::internal::CaptureStdout();
    kObject.WriteToStream(true);
    kObject.WriteStreamingFooter(false);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
}
