#include "resources/GUIStreamReader.h"

#include "comps/eC/code/GUIException.h"
#include "tests/support/MemoryStreamReader.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
const char* const cpcOutOfOrder =
    "ERROR: CGUIStreamReader::~CGUIStreamReader: Destroyed stream reader that is not on top of the stack. "
    "Will try to find and clean it up inside the stack, nevertheless this is a bug and should be fixed.\n";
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
