/*
 * Tests the resource file handler against images built in memory by a resource image builder. Each
 * image is copied into an exactly sized buffer that the fixture owns for the whole test,
 * registered with SetResourceData, and its files are opened by name, read back and closed. The
 * fixture reaches the handler through the component manager and calls DeInit after each test, and
 * inside loops, so every case starts with no images and no open files. The cases cover every
 * buffering mode and directory layout, one file opened twice, several images sharing one sorted
 * table, logged open failures, a copy that finds no heap, corrupted headers and directories, empty
 * images and the path prefix.
 */
#include "resources/GUIResourceFileHandler.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tools/ResourceImageBuilder.h"
#include "comps/eC/code/eC_File.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes_t;
typedef CGUIResourceFileHandler Handler_t;

// The three modes every open loop tries; of these the tests expect only BUFFERING_COPY to report
// no constant data.
const Handler_t::BufferingStrategy_t aeStrategies[] = {
    Handler_t::BUFFERING_IN_PLACE, Handler_t::BUFFERING_COPY, Handler_t::BUFFERING_SOURCE_DEFAULT};

// On a build failure the EXPECT records the builder's error and the returned vector may be empty
// or partial, so the caller's Register or size assertion fails next.
Bytes_t Build(CResourceImageBuilder& kBuilder)
{
    Bytes_t kImage;
    EXPECT_TRUE(kBuilder.Build(kImage)) << kBuilder.GetError();
    return kImage;
}

// Seeks to 0 first, so the whole file comes back even when an earlier read, possibly through a
// shared handle, moved the position.
std::string ReadAll(eC_File* pkFile)
{
    std::string kBytes(pkFile->GetFilesize(), '\0');
    pkFile->Seek(0, eC_File::FS_SEEK_SET);
    pkFile->Read8(reinterpret_cast<unsigned char*>(&kBytes[0]), static_cast<unsigned int>(kBytes.size()));
    return kBytes;
}

// Writes the word most significant byte first, e.g. 70 at position 4 becomes 00 00 00 46; the
// broken-image cases rely on this to overwrite header and directory words.
void PutWord(Bytes_t& kImage, size_t uiPosition, uint32_t uiValue)
{
    for (unsigned int i = 0; i < 4; ++i)
        kImage[uiPosition + i] = static_cast<unsigned char>(uiValue >> (24 - 8 * i));
}

class ResourceFileHandlerTest : public testing::Test
{
protected:
    Handler_t& Handler() { return CGUIComponentManager::GetInstance().GetResourceFileHandler(); }

    // Unregisters images and closes handles before the fixture's kept buffers are freed with its
    // members.
    void TearDown() override { Handler().DeInit(); }

    // Keeps a copy of exactly uiSize bytes (all of the image by default), so that
    // a read beyond the bytes handed to the handler is caught.
    const unsigned char* Keep(const Bytes_t& kImage, size_t uiSize = static_cast<size_t>(-1))
    {
        // The default size_t(-1) keeps the whole image; a smaller size, e.g. 69 of 70, truncates
        // the copy so the handler sees a short buffer.
        const size_t uiKept = uiSize < kImage.size() ? uiSize : kImage.size();
        // Allocates one byte when nothing is kept, so a valid non-null pointer is still returned;
        // memcpy then copies zero bytes.
        m_kKept.emplace_back(new unsigned char[uiKept ? uiKept : 1]);
        std::memcpy(m_kKept.back().get(), kImage.data(), uiKept);
        return m_kKept.back().get();
    }

    bool Register(const Bytes_t& kImage)
    {
        // The size passed is the whole image's, and the copy stays alive in m_kKept until the
        // fixture is destroyed.
        return Handler().SetResourceData(Keep(kImage), static_cast<unsigned int>(kImage.size()));
    }

    // Owns every buffer handed to the handler; in-place files point into these, so they must
    // outlive all open handles.
    std::vector<std::unique_ptr<unsigned char[]>> m_kKept;
};

struct Sample
{
    const char* pcName;
    std::string kData;
};

// Names of one to five bytes and one outside ASCII put every filler length into
// the directory; they are added out of order, the handler sorts.
const Sample akSamples[] = {
    {"dir/sub/five5", "deep"},
    {"abcd", std::string("\x00\x01\x02\x03\x0A\x0D\xFF", 7)},
    {"a", "A"},
    {"abc", "three"},
    {"ab", std::string(1000, 'x')},
    {"Caf\xC3\xA9.txt", "cr\xC3\xA8me"},
};
}  // namespace

// Every file of version 1 and version 2 images (several name alignments) opens by
// name in every buffering mode with its exact bytes: in place over the image,
// or as a copy.
TEST_F(ResourceFileHandlerTest, OpensEveryFileOfAnImageInEveryMode)
{
    struct Layout
    {
        uint32_t uiVersion;
        uint32_t uiNameAlignment;
    };
    // Version 1 and version 2 with name alignments 8, 4, 2, 1 and 0.
    const Layout akLayouts[] = {{1, 4}, {2, 4}, {2, 8}, {2, 2}, {2, 1}, {2, 0}};
    for (const Layout& kLayout : akLayouts)
    {
        SCOPED_TRACE("version " + std::to_string(kLayout.uiVersion) + ", alignment " +
                     std::to_string(kLayout.uiNameAlignment));
        CResourceImageBuilder kBuilder;
        kBuilder.SetVersion(kLayout.uiVersion);
        kBuilder.SetNameAlignment(kLayout.uiNameAlignment);
        for (const Sample& kSample : akSamples)
            kBuilder.AddFile(kSample.pcName, kSample.kData);
        const Bytes_t kImage = Build(kBuilder);
        ASSERT_TRUE(Register(kImage));
        // The kept copy's address, used to check that in-place data lies inside the registered
        // image.
        const unsigned char* pubImage = m_kKept.back().get();
        EXPECT_EQ(6u, Handler().GetNumberOfFiles());

        for (const Sample& kSample : akSamples)
        {
            for (Handler_t::BufferingStrategy_t eStrategy : aeStrategies)
            {
                // The name is built as UTF-8 so the non-ASCII sample name matches its stored
                // bytes.
                eC_File* pkFile = Handler().Open(eC_String(kSample.pcName, 0, eC_String::eUTF8), eStrategy);
                ASSERT_NE(nullptr, pkFile) << kSample.pcName << " in mode " << eStrategy;
                EXPECT_EQ(kSample.kData, ReadAll(pkFile));
                // Files start little-endian; a reader sets the order it needs.
                EXPECT_EQ(unsigned(eC_File::FS_READACCESS | eC_File::FS_LITTLEENDIAN), pkFile->GetMode());
                const unsigned char* pubConstant = static_cast<const unsigned char*>(pkFile->GetConstantData());
                if (eStrategy == Handler_t::BUFFERING_COPY)
                {
                    EXPECT_EQ(nullptr, pubConstant);
                }
                else
                {
                    ASSERT_NE(nullptr, pubConstant);
                    // Strictly after the image start, since the header and directory precede all
                    // file data.
                    EXPECT_TRUE(pubConstant > pubImage && pubConstant < pubImage + kImage.size());
                    EXPECT_EQ(0, std::memcmp(pubConstant, kSample.kData.data(), kSample.kData.size()));
                }
                EXPECT_TRUE(Handler().Close(pkFile));
            }
        }
        EXPECT_EQ(0u, Handler().GetNumberOfOpenFiles());
        // Clears the image so the next layout again finds exactly six files.
        Handler().DeInit();
    }
}

TEST_F(ResourceFileHandlerTest, AFileOpenedTwiceIsOneObjectUntilTheLastClose)
{
    CResourceImageBuilder kBuilder;
    kBuilder.AddFile("f", "0123456789");
    ASSERT_TRUE(Register(Build(kBuilder)));

    eC_File* pkFirst = Handler().Open("f", Handler_t::BUFFERING_COPY);
    ASSERT_NE(nullptr, pkFirst);
    unsigned char aubRead[3] = {0, 0, 0};
    pkFirst->Read8(aubRead, 3);
    // The second Open shares the file, read position included, whatever its mode.
    eC_File* pkSecond = Handler().Open("f", Handler_t::BUFFERING_IN_PLACE);
    EXPECT_EQ(pkFirst, pkSecond);
    EXPECT_EQ(3u, pkSecond->GetPosition());
    // Counts opens, not objects: two opens of the one shared file give 2.
    EXPECT_EQ(2u, Handler().GetNumberOfOpenFiles());

    // Closing once leaves the object usable for the first opener; ReadAll seeks to 0, so all ten
    // bytes are read again.
    EXPECT_TRUE(Handler().Close(pkSecond));
    EXPECT_EQ("0123456789", ReadAll(pkFirst));
    EXPECT_TRUE(Handler().Close(pkFirst));
    // A third close of the same file and a close of null both return false.
    EXPECT_FALSE(Handler().Close(pkFirst));
    EXPECT_FALSE(Handler().Close(nullptr));
    EXPECT_EQ(0u, Handler().GetNumberOfOpenFiles());
}

// Files of all registered images are found through one table. A file opened
// before a later image re-sorted that table must not be handed out for another
// name that has come to stand at its old place.
TEST_F(ResourceFileHandlerTest, SeveralImagesShareOneTable)
{
    CResourceImageBuilder kFirst;
    kFirst.AddFile("m", "first m");
    kFirst.AddFile("z", "first z");
    ASSERT_TRUE(Register(Build(kFirst)));
    // Opened before the second image changes the table, so its handle must survive the re-sort.
    eC_File* pkZ = Handler().Open("z", Handler_t::BUFFERING_IN_PLACE);
    ASSERT_NE(nullptr, pkZ);

    CResourceImageBuilder kSecond;
    kSecond.SetVersion(1);
    kSecond.AddFile("a", "second a");
    ASSERT_TRUE(Register(Build(kSecond)));
    EXPECT_EQ(2u, Handler().GetNumberOfImages());
    EXPECT_EQ(3u, Handler().GetNumberOfFiles());
    // After adding "a" the sorted table is a, m, z, so "m" sits at position 1 while still
    // belonging to image 0; an absent name gives position -1.
    EXPECT_EQ(1, Handler().SearchForFile("m").iPosition);
    EXPECT_EQ(0, Handler().SearchForFile("m").ubImageIndex);
    EXPECT_EQ(1, Handler().SearchForFile("a").ubImageIndex);
    EXPECT_EQ(-1, Handler().SearchForFile("b").iPosition);

    eC_File* pkM = Handler().Open("m", Handler_t::BUFFERING_IN_PLACE);
    ASSERT_NE(nullptr, pkM);
    EXPECT_NE(pkZ, pkM);
    EXPECT_EQ("first m", ReadAll(pkM));
    eC_File* pkA = Handler().Open("a", Handler_t::BUFFERING_SOURCE_DEFAULT);
    ASSERT_NE(nullptr, pkA);
    EXPECT_EQ("second a", ReadAll(pkA));
    // Reopening "z" returns the handle opened before the re-sort, in any mode.
    EXPECT_EQ(pkZ, Handler().Open("z", Handler_t::BUFFERING_COPY));

    // Unloading closes every handle and forgets every image.
    Handler().UnloadResourceFile();
    EXPECT_EQ(0u, Handler().GetNumberOfOpenFiles());
    EXPECT_EQ(0u, Handler().GetNumberOfImages());
    EXPECT_EQ(0u, Handler().GetNumberOfFiles());
    // The capture only hides the expected error line; its text is discarded.
    testing::internal::CaptureStdout();
    EXPECT_EQ(nullptr, Handler().Open("m", Handler_t::BUFFERING_IN_PLACE));
    testing::internal::GetCapturedStdout();
}

TEST_F(ResourceFileHandlerTest, OpenFailuresAreLogged)
{
    CResourceImageBuilder kBuilder;
    // Differs from the "file.xml" case only in case, which shows the lookup compares names
    // case-sensitively.
    kBuilder.AddFile("File.xml", "<A>1</A>");
    kBuilder.AddFile("empty", "");
    ASSERT_TRUE(Register(Build(kBuilder)));

    struct Case
    {
        const char* pcName;
        Handler_t::BufferingStrategy_t eStrategy;
        std::string kLog;
    };
    const Case akCases[] = {
        {"", Handler_t::BUFFERING_SOURCE_DEFAULT,
         "ERROR: CGUIResourceFileHandler::Open: Could not open file. Uninitialized path.\n"},
        {"missing.xml", Handler_t::BUFFERING_SOURCE_DEFAULT,
         "ERROR: CGUIResourceFileHandler::Open: Could not find file 'missing.xml'.\n"},
        {"file.xml", Handler_t::BUFFERING_IN_PLACE,
         "ERROR: CGUIResourceFileHandler::Open: Could not find file 'file.xml'.\n"},
        // An empty file never opens: in place silently, as a copy for want of a buffer.
        {"empty", Handler_t::BUFFERING_IN_PLACE, ""},
        {"empty", Handler_t::BUFFERING_SOURCE_DEFAULT, ""},
        {"empty", Handler_t::BUFFERING_COPY,
         "ERROR: Could not buffer file empty into memory. Memory allocation (0 Byte) failed. \n"
         "ERROR: Aborting load operation. \n"},
    };
    for (const Case& kCase : akCases)
    {
        testing::internal::CaptureStdout();
        EXPECT_EQ(nullptr, Handler().Open(kCase.pcName, kCase.eStrategy)) << kCase.pcName;
        EXPECT_EQ(kCase.kLog, testing::internal::GetCapturedStdout()) << kCase.pcName;
    }
    EXPECT_EQ(0u, Handler().GetNumberOfOpenFiles());
}

TEST_F(ResourceFileHandlerTest, ACopyThatFindsNoMemoryIsLogged)
{
    // 4 MiB, which appears in the log as 4194304 bytes.
    const unsigned int uiSize = 4u * 1024u * 1024u;
    CResourceImageBuilder kBuilder;
    kBuilder.AddFile("big", std::string(uiSize, 'b'));
    ASSERT_TRUE(Register(Build(kBuilder)));

    HeapBudgetGuard kGuard;
    // Room for the log lines, not for the copy.
    HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 256u * 1024u);
    testing::internal::CaptureStdout();
    eC_File* pkFile = Handler().Open("big", Handler_t::BUFFERING_COPY);
    const std::string kLog = testing::internal::GetCapturedStdout();
    // Restores the heap before the checks, so the in-place open and any assertion messages
    // allocate from the full budget.
    kGuard.Restore();
    EXPECT_EQ(nullptr, pkFile);
    EXPECT_EQ("ERROR: Could not buffer file big into memory. Memory allocation (4194304 Byte) failed. \n"
              "ERROR: Aborting load operation. \n",
              kLog);
    // In place needs no copy.
    pkFile = Handler().Open("big", Handler_t::BUFFERING_IN_PLACE);
    ASSERT_NE(nullptr, pkFile);
    EXPECT_EQ(uiSize, pkFile->GetFilesize());
    Handler().Close(pkFile);
}

// A broken image is refused whole before any of it is registered, and nothing
// beyond the bytes it was handed with is read (the bytes are kept exactly sized,
// so the sanitizer would report such a read).
TEST_F(ResourceFileHandlerTest, RefusesBrokenImagesWithoutReadingOutsideThem)
{
    // Header 32 bytes; "a" at 32 (name, NUL, 2 filler), size 36, offset 40;
    // "bb" at 44, size 48, offset 52; "hello" at 56, "world!" at 64; 70 bytes.
    CResourceImageBuilder kBuilder;
    kBuilder.AddFile("a", "hello");
    kBuilder.AddFile("bb", "world!");
    const Bytes_t kBase = Build(kBuilder);
    // These asserts pin the layout the cases poke: byte 55 is the low byte of the offset word of
    // "bb" (52 to 55), which is 64.
    ASSERT_EQ(70u, kBase.size());
    ASSERT_EQ(64u, kBase[55]);

    CResourceImageBuilder kKept;
    kKept.AddFile("kept", "still here");
    const Bytes_t kKeptImage = Build(kKept);

    const std::string kPrefix = "ERROR: CGUIResourceFileHandler::";
    struct Case
    {
        const char* pcName;
        std::function<void(Bytes_t&)> kBreak;
        size_t uiSize;
        std::string kLog;
    };
    // Word positions used: version at 0, total size at 4, file count at 8, name alignment at 16,
    // offset of "a" at 40, size of "bb" at 48, offset of "bb" at 52.
    const Case akCases[] = {
        {"version 3", [](Bytes_t& i) { PutWord(i, 0, 3); }, 70,
         kPrefix + "ReadResourceHeader: HandlerVersion (2) < ResourceFileVersion (3).\n"},
        {"shorter than any header", [](Bytes_t&) {}, 10,
         kPrefix + "ReadResourceHeader: Resource data of 10 bytes is too short for a header.\n"},
        {"shorter than its header", [](Bytes_t&) {}, 20,
         kPrefix + "ReadResourceHeader: Resource data of 20 bytes is too short for a header.\n"},
        {"truncated", [](Bytes_t&) {}, 69,
         kPrefix + "ReadResourceHeader: Resource file size 70 does not fit the 69 bytes of resource data.\n"},
        {"total size below the header", [](Bytes_t& i) { PutWord(i, 4, 31); }, 70,
         kPrefix + "ReadResourceHeader: Resource file size 31 does not fit the 70 bytes of resource data.\n"},
        {"huge count", [](Bytes_t& i) { PutWord(i, 8, 0xFFFFFFFF); }, 70,
         kPrefix + "ReadDirectory: 4294967295 files do not fit into the resource file of 70 bytes.\n"},
        {"huge alignment", [](Bytes_t& i) { PutWord(i, 16, 0x80000000); }, 70,
         kPrefix + "ReadDirectory: 2 files do not fit into the resource file of 70 bytes.\n"},
        {"one entry more", [](Bytes_t& i) { PutWord(i, 8, 3); }, 70,
         kPrefix + "ReadDirectory: Directory entry 2 runs past the end of the resource file.\n"},
        {"name up to the end", [](Bytes_t& i) { std::memset(&i[32], 'x', 38); }, 70,
         kPrefix + "ReadDirectory: The name of directory entry 0 is not a name of at most 254 bytes "
                   "without line breaks.\n"},
        {"line break in a name", [](Bytes_t& i) { i[45] = '\n'; }, 70,
         kPrefix + "ReadDirectory: The name of directory entry 1 is not a name of at most 254 bytes "
                   "without line breaks.\n"},
        {"offset beyond the end", [](Bytes_t& i) { PutWord(i, 40, 71); }, 70,
         kPrefix + "ReadDirectory: File 'a' (5 bytes at 71) lies outside the resource file of 70 bytes.\n"},
        {"size beyond the end", [](Bytes_t& i) { PutWord(i, 48, 7); }, 70,
         kPrefix + "ReadDirectory: File 'bb' (7 bytes at 64) lies outside the resource file of 70 bytes.\n"},
        {"offset and size wrap around", [](Bytes_t& i) {
             // Size 32 at offset 4294967280 adds to 4294967312, which wraps in 32 bits to 16,
             // inside the 70 bytes; the expected log shows the file is still refused.
             PutWord(i, 48, 0x20);
             PutWord(i, 52, 0xFFFFFFF0);
         },
         70,
         kPrefix + "ReadDirectory: File 'bb' (32 bytes at 4294967280) lies outside the resource file of 70 "
                   "bytes.\n"},
    };
    for (const Case& kCase : akCases)
    {
        // A valid image is registered first, so the checks after the throw can show that the
        // broken image added nothing and left this one usable.
        ASSERT_TRUE(Register(kKeptImage));
        Bytes_t kImage = kBase;
        kCase.kBreak(kImage);
        // Only uiSize bytes are kept, so any read past what the handler was given lands outside
        // the allocation.
        const unsigned char* pubImage = Keep(kImage, kCase.uiSize);

        testing::internal::CaptureStdout();
        EXPECT_THROW(Handler().SetResourceData(pubImage, static_cast<unsigned int>(kCase.uiSize)), CGUIException)
            << kCase.pcName;
        EXPECT_EQ(kCase.kLog, testing::internal::GetCapturedStdout()) << kCase.pcName;

        EXPECT_EQ(1u, Handler().GetNumberOfImages()) << kCase.pcName;
        EXPECT_EQ(1u, Handler().GetNumberOfFiles()) << kCase.pcName;
        eC_File* pkFile = Handler().Open("kept", Handler_t::BUFFERING_IN_PLACE);
        ASSERT_NE(nullptr, pkFile) << kCase.pcName;
        EXPECT_EQ("still here", ReadAll(pkFile));
        // Clears both images before the next case registers the kept image again.
        Handler().DeInit();
    }
}

TEST_F(ResourceFileHandlerTest, ImagesThatAreNoneOrEmpty)
{
    testing::internal::CaptureStdout();
    // A null pointer is refused with false and no log line, whatever size is given.
    EXPECT_FALSE(Handler().SetResourceData(nullptr, 100));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());

    const unsigned char aubNothing[1] = {0};
    testing::internal::CaptureStdout();
    // A zero size is refused with false and one logged line.
    EXPECT_FALSE(Handler().SetResourceData(aubNothing, 0));
    EXPECT_EQ("ERROR: CGUIResourceFileHandler::SetResourceData: Could not open Resource data.\n",
              testing::internal::GetCapturedStdout());

    // An image without files registers; a version 0 image reads as version 1.
    CResourceImageBuilder kEmpty;
    EXPECT_TRUE(Register(Build(kEmpty)));
    CResourceImageBuilder kOld;
    kOld.SetVersion(1);
    kOld.AddFile("old", "v0");
    Bytes_t kImage = Build(kOld);
    // Overwrites the version word with 0 after building a version 1 image; the open below must
    // still find and read the file.
    PutWord(kImage, 0, 0);
    EXPECT_TRUE(Register(kImage));
    EXPECT_EQ(2u, Handler().GetNumberOfImages());
    eC_File* pkFile = Handler().Open("old", Handler_t::BUFFERING_SOURCE_DEFAULT);
    ASSERT_NE(nullptr, pkFile);
    EXPECT_EQ("v0", ReadAll(pkFile));
}

TEST_F(ResourceFileHandlerTest, ThePathPrefixEndsWithTheSeparator)
{
    // A separator is appended even when the prefix already ends in one ("./" becomes ".//"); an
    // empty prefix stays empty.
    const char* const apcCases[][2] = {{"", ""}, {"data", "data/"}, {"./", ".//"}};
    for (const auto& acCase : apcCases)
    {
        Handler().SetResourcePathPrefix(acCase[0]);
        EXPECT_EQ(eC_String(acCase[1]), Handler().GetResourcePathPrefix());
    }
    // The panel's file system has no files, so every name comes from the image.
    CResourceImageBuilder kBuilder;
    kBuilder.AddFile("data", "from the image");
    ASSERT_TRUE(Register(Build(kBuilder)));
    eC_File* pkFile = Handler().Open("data", Handler_t::BUFFERING_SOURCE_DEFAULT);
    ASSERT_NE(nullptr, pkFile);
    // Non-null constant data shows the file was served in place from the registered image.
    EXPECT_NE(nullptr, pkFile->GetConstantData());
    // Puts the prefix back to empty after the test.
    Handler().SetResourcePathPrefix("");
}
