/*
 * Tests the resource image builder in three ways. The first checks the exact bytes of headers and
 * directory entries in format versions 2 and 1. The second checks the names and settings the
 * builder refuses. The third checks that a folder packed by korvel-pack reads back file by file
 * through the resource file handler, and that the library builds the very same image in memory.
 */
#include "tools/ResourceImageBuilder.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "platform/host/HostResources.h"
#include "comps/eC/code/eC_File.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes_t;

// Reads four bytes as a big-endian 32-bit word; bytes 00 00 00 30 give 48.
uint32_t Word(const Bytes_t& kImage, size_t uiPosition)
{
    return (uint32_t(kImage[uiPosition]) << 24) | (uint32_t(kImage[uiPosition + 1]) << 16) |
           (uint32_t(kImage[uiPosition + 2]) << 8) | uint32_t(kImage[uiPosition + 3]);
}
}  // namespace

// The header and the directory entries as the format lays them out.
TEST(ResourceImageBuilder, WritesTheHeaderAndPadsNamesToTheAlignment)
{
    CResourceImageBuilder kVersion2;
    kVersion2.SetNameAlignment(8);
    kVersion2.SetDataAlignment(1);
    ASSERT_TRUE(kVersion2.AddFile("abcde", "xyz"));
    Bytes_t kImage;
    ASSERT_TRUE(kVersion2.Build(kImage));
    // Header, "abcde", NUL, two filler bytes, size, offset, the file's bytes.
    ASSERT_EQ(32u + 8u + 8u + 3u, kImage.size());
    EXPECT_EQ(2u, Word(kImage, 0));
    EXPECT_EQ(kImage.size(), Word(kImage, 4));
    EXPECT_EQ(1u, Word(kImage, 8));
    EXPECT_EQ(0u, Word(kImage, 12));
    EXPECT_EQ(8u, Word(kImage, 16));
    EXPECT_EQ(Bytes_t(12, 0), Bytes_t(kImage.begin() + 20, kImage.begin() + 32));
    EXPECT_EQ(Bytes_t({'a', 'b', 'c', 'd', 'e', 0, 0, 0}), Bytes_t(kImage.begin() + 32, kImage.begin() + 40));
    // The size word is 3, and the offset 48 points just past the directory, since data alignment 1
    // adds no padding before the file.
    EXPECT_EQ(3u, Word(kImage, 40));
    EXPECT_EQ(48u, Word(kImage, 44));
    EXPECT_EQ(Bytes_t({'x', 'y', 'z'}), Bytes_t(kImage.begin() + 48, kImage.end()));

    // Version 1: the directory follows a 16-byte header, names in 4-byte units,
    // and file bytes start at multiples of 4 by default.
    CResourceImageBuilder kVersion1;
    ASSERT_TRUE(kVersion1.SetVersion(1));
    ASSERT_TRUE(kVersion1.AddFile("ab", "1"));
    ASSERT_TRUE(kVersion1.AddFile("abcd", "2"));
    ASSERT_TRUE(kVersion1.Build(kImage));
    // Trace: "ab" plus its NUL is 3 bytes padded to 4 (16 to 20), with its size and offset at 20
    // and 24. "abcd" plus NUL is 5 padded to 8 (28 to 36), with its words at 36 and 40, so the
    // directory ends at 44. The first file starts there as a multiple of 4. Its one byte ends at
    // 45, so the second file starts at 48 and the image is 49 bytes.
    EXPECT_EQ(1u, Word(kImage, 0));
    EXPECT_EQ(2u, Word(kImage, 8));
    EXPECT_EQ(Bytes_t({'a', 'b', 0, 0}), Bytes_t(kImage.begin() + 16, kImage.begin() + 20));
    EXPECT_EQ(Bytes_t({'a', 'b', 'c', 'd', 0, 0, 0, 0}), Bytes_t(kImage.begin() + 28, kImage.begin() + 36));
    EXPECT_EQ(44u, Word(kImage, 24));
    EXPECT_EQ(48u, Word(kImage, 40));
    EXPECT_EQ(49u, kImage.size());
}

TEST(ResourceImageBuilder, RefusesWhatTheFormatCannotHold)
{
    // Each bad name must be refused with an error message and without adding a file. They cover
    // the empty name, 255 bytes where 254 pass, line breaks, an inner NUL, bytes that are not
    // whole UTF-8, and a name already added.
    const std::string akBadNames[] = {
        "", std::string(255, 'n'), "a\nb", "a\rb", std::string("a\0b", 3), "\xFF", "Caf\xC3", "twice",
    };
    CResourceImageBuilder kBuilder;
    ASSERT_TRUE(kBuilder.AddFile(std::string(254, 'n'), "longest name"));
    ASSERT_TRUE(kBuilder.AddFile("twice", "first"));
    for (const std::string& kName : akBadNames)
    {
        EXPECT_FALSE(kBuilder.AddFile(kName, "x")) << kName;
        EXPECT_FALSE(kBuilder.GetError().empty());
    }
    // The count stays at the two files accepted before the bad names.
    EXPECT_EQ(2u, kBuilder.GetFileCount());
    EXPECT_FALSE(kBuilder.SetVersion(3));
    EXPECT_FALSE(kBuilder.AddFolder("/nonexistent/folder"));
}

// The build packs the sample folder with korvel-pack; every file of the folder is
// in the image, byte for byte, under its path, and nothing else is.
TEST(ResourceImageBuilder, ThePackedFolderHoldsEveryFileByteForByte)
{
    namespace fs = std::filesystem;
    HostResourceImage_t kImage = HostResources_Load(KORVEL_PACK_SAMPLE_IMAGE);
    ASSERT_NE(nullptr, kImage.pubData);
    CGUIResourceFileHandler& kHandler = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    ASSERT_TRUE(kHandler.SetResourceData(kImage.pubData, kImage.uiSize));

    unsigned int uiFiles = 0;
    const fs::path kRoot(KORVEL_PACK_SAMPLE_FOLDER);
    for (const fs::directory_entry& kEntry : fs::recursive_directory_iterator(kRoot))
    {
        const std::string kName = fs::relative(kEntry.path(), kRoot).generic_string();
        // Directories and names starting with a dot are skipped and not counted. The hidden file
        // is checked below to be absent from the image.
        if (!kEntry.is_regular_file() || kEntry.path().filename().string()[0] == '.')
            continue;
        ++uiFiles;
        std::ifstream kIn(kEntry.path(), std::ios::binary);
        const Bytes_t kExpected((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());

        // The file is looked up by its folder-relative path with forward slashes, given as UTF-8.
        // Its bytes must equal those read from disk.
        eC_File* pkFile =
            kHandler.Open(eC_String(kName.c_str(), 0, eC_String::eUTF8), CGUIResourceFileHandler::BUFFERING_IN_PLACE);
        ASSERT_NE(nullptr, pkFile) << kName;
        const unsigned char* pubBytes = static_cast<const unsigned char*>(pkFile->GetConstantData());
        EXPECT_EQ(kExpected, Bytes_t(pubBytes, pubBytes + pkFile->GetFilesize())) << kName;
        kHandler.Close(pkFile);
    }
    EXPECT_EQ(4u, uiFiles);
    EXPECT_EQ(uiFiles, kHandler.GetNumberOfFiles());
    EXPECT_EQ(-1, kHandler.SearchForFile(".hidden").iPosition);

    // The library packs the same folder into the same image.
    CResourceImageBuilder kBuilder;
    ASSERT_TRUE(kBuilder.AddFolder(KORVEL_PACK_SAMPLE_FOLDER)) << kBuilder.GetError();
    Bytes_t kInMemory;
    ASSERT_TRUE(kBuilder.Build(kInMemory));
    // AddFolder followed by Build must give the very bytes the tool wrote, so directory order,
    // padding and offsets agree exactly.
    EXPECT_EQ(kInMemory, Bytes_t(kImage.pubData, kImage.pubData + kImage.uiSize));

    // The handler is de-initialised before the image it was given is unloaded; the unload clears
    // the data pointer.
    kHandler.DeInit();
    HostResources_Unload(&kImage);
    EXPECT_EQ(nullptr, kImage.pubData);
}
