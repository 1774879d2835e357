/*
 * Tests the host's resource images: HostResources_Load maps a file into a HostResourceImage_t
 * holding a data pointer and a size, and HostResources_Unload clears both. A refused load prints
 * one error line on stdout and gives a null image. The resource path is a setting that starts at
 * the built default. An image passed to HostResources_SetBoardImage is what
 * BoardResources_GetImage returns until that same image is unloaded.
 */
#include "platform/host/HostResources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

TEST(HostResources, MapsAnImageFileReadOnly)
{
    const std::string kPath = testing::TempDir() + "HostResourcesTest.img";
    {
        std::ofstream kOut(kPath, std::ios::binary | std::ios::trunc);
        // The data starts with zero bytes, so both writing and comparing pass an explicit length
        // of 9; building a string from the bare pointer would stop at the first zero.
        kOut.write("\x00\x00\x00\x02image", 9);
    }
    HostResourceImage_t kImage = HostResources_Load(kPath.c_str());
    ASSERT_NE(nullptr, kImage.pubData);
    EXPECT_EQ(9u, kImage.uiSize);
    EXPECT_EQ(std::string("\x00\x00\x00\x02image", 9), std::string(kImage.pubData, kImage.pubData + 9));
    HostResources_Unload(&kImage);
    EXPECT_EQ(nullptr, kImage.pubData);
    EXPECT_EQ(0u, kImage.uiSize);
    // A second unload of an image already cleared must be harmless.
    HostResources_Unload(&kImage);

    // An empty file is no image.
    {
        std::ofstream kOut(kPath, std::ios::binary | std::ios::trunc);
    }
    testing::internal::CaptureStdout();
    kImage = HostResources_Load(kPath.c_str());
    EXPECT_EQ("ERROR: HostResources::Load: \"" + kPath + "\" is not a resource image of 1 byte to 4 GB\n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ(nullptr, kImage.pubData);
    // With the file gone, the next load takes the cannot-open path instead of the empty-file one.
    std::remove(kPath.c_str());

    testing::internal::CaptureStdout();
    kImage = HostResources_Load(kPath.c_str());
    EXPECT_EQ("ERROR: HostResources::Load: cannot open \"" + kPath + "\"\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(nullptr, kImage.pubData);
}

TEST(HostResources, ThePathIsASettingWithTheBuiltImageAsDefault)
{
    EXPECT_STREQ(HostResources_GetDefaultPath(), HostResources_GetPath());
    EXPECT_NE(std::string::npos, std::string(HostResources_GetDefaultPath()).find("korvel-resources.img"));
    HostResources_SetPath("other.img");
    EXPECT_STREQ("other.img", HostResources_GetPath());
    // The path is shared state, so it is put back for later tests.
    HostResources_SetPath(HostResources_GetDefaultPath());
}

TEST(HostResources, TheBoardHoldsTheImageSetAsItsOwnUntilItIsUnloaded)
{
    const std::string kPath = testing::TempDir() + "HostResourcesBoard.img";
    {
        std::ofstream kOut(kPath, std::ios::binary | std::ios::trunc);
        kOut.write("board", 5);
    }
    EXPECT_EQ(nullptr, BoardResources_GetImage().pubData);
    HostResourceImage_t kImage = HostResources_Load(kPath.c_str());
    // A second mapping of the same file shows the board clears its image only when that image is
    // unloaded, not on any unload.
    HostResourceImage_t kOther = HostResources_Load(kPath.c_str());
    ASSERT_NE(nullptr, kImage.pubData);
    HostResources_SetBoardImage(kImage);
    EXPECT_EQ(kImage.pubData, BoardResources_GetImage().pubData);
    EXPECT_EQ(5u, BoardResources_GetImage().uiSize);

    // Unloading another image leaves the board's image alone.
    HostResources_Unload(&kOther);
    EXPECT_EQ(kImage.pubData, BoardResources_GetImage().pubData);
    HostResources_Unload(&kImage);
    EXPECT_EQ(nullptr, BoardResources_GetImage().pubData);
    EXPECT_EQ(0u, BoardResources_GetImage().uiSize);
    std::remove(kPath.c_str());
}
