#include "resources/GUIResourceManager.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/eC_String.h"
#include "tests/support/RecordingFntWrap.h"
#include "tests/support/RecordingGfxWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The manager reaches the font wrapper through the graphics wrapper.
class ResourceManagerFontTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pkGfx = new RecordingGfxWrap();
        m_pkFnt = new RecordingFntWrap();
    }
    void TearDown() override
    {
        CGUIResourceManager::DeleteInstance();
        CFntWrap::DeleteInstance();
        CGfxWrap::DeleteInstance();
    }

    static CGUIResourceManager& Manager() { return CGUIComponentManager::GetInstance().GetResourceManager(); }

    RecordingGfxWrap* m_pkGfx;
    RecordingFntWrap* m_pkFnt;
};

std::string Utf8(const eC_String& kText)
{
    return Utf8Of(&kText);
}
}  // namespace

TEST_F(ResourceManagerFontTest, RegisteredFontsAreReadBack)
{
    CGUIResourceManager& kManager = Manager();
    kManager.RegisterFontResource("Sans.ttf", -2, 16, static_cast<CFntWrap::GUIFont_t>(3), false);
    kManager.RegisterFontResource("Serif.ttf", 10, 24, CFntWrap::FNT_NORMAL, true);
    // ID 0 and IDs beyond the font wrapper's slots are ignored without a message.
    testing::internal::CaptureStdout();
    kManager.RegisterFontResource("None.ttf", 0, 8, CFntWrap::FNT_NORMAL, false);
    kManager.RegisterFontResource("Beyond.ttf", 11, 8, CFntWrap::FNT_NORMAL, false);
    kManager.RegisterFontResource("Below.ttf", -3, 8, CFntWrap::FNT_NORMAL, false);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());

    const struct
    {
        FontResource_t eID;
        const char* pcPath;
        unsigned int uiSize;
        unsigned char ubStyle;
    } akCases[] = {{-2, "Sans.ttf", 16, 3}, {10, "Serif.ttf", 24, 0}, {0, "", 0, 0}, {1, "", 0, 0}};
    testing::internal::CaptureStdout();
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.eID);
        EXPECT_EQ(c.pcPath, Utf8(kManager.GetFontPath(c.eID)));
        EXPECT_EQ(c.uiSize, kManager.GetFontSize(c.eID));
        EXPECT_EQ(c.ubStyle, kManager.GetFontStyle(c.eID));
    }
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    // Registering never loads a font nobody requested.
    EXPECT_TRUE(m_pkFnt->m_kCalls.empty());
}

TEST_F(ResourceManagerFontTest, IDsBeyondTheTableAreLogged)
{
    CGUIResourceManager& kManager = Manager();
    for (FontResource_t eID : {11, -3, INT32_MIN})
    {
        SCOPED_TRACE(eID);
        const std::string kID = std::to_string(eID);
        testing::internal::CaptureStdout();
        EXPECT_EQ("", Utf8(kManager.GetFontPath(eID)));
        EXPECT_EQ(0u, kManager.GetFontSize(eID));
        EXPECT_EQ(0, kManager.GetFontStyle(eID));
        EXPECT_EQ("ERROR: CGUIResourceManager::GetFontPath: font ID " + kID + " is out of range.\n"
                  "ERROR: CGUIResourceManager::GetFontSize: font ID " + kID + " is out of range.\n"
                  "ERROR: CGUIResourceManager::GetFontStyle: font ID " + kID + " is out of range.\n",
                  testing::internal::GetCapturedStdout());
    }
}

TEST_F(ResourceManagerFontTest, ANewPathUnloadsTheOldFontAndDeInitUnloadsPermanentOnes)
{
    CGUIResourceManager& kManager = Manager();
    kManager.RegisterFontResource("Sans.ttf", 3, 16, CFntWrap::FNT_NORMAL, false);
    kManager.RegisterFontResource("Serif.ttf", 3, 20, CFntWrap::FNT_NORMAL, false);
    EXPECT_EQ((std::vector<std::string>{"UnloadFont 3"}), m_pkFnt->m_kCalls);
    EXPECT_EQ("Serif.ttf", Utf8(kManager.GetFontPath(3)));
    EXPECT_EQ(20u, kManager.GetFontSize(3));

    // Slots never registered are permanent: every one of them is unloaded, the
    // registered, unrequested font 3 is not.
    m_pkFnt->m_kCalls.clear();
    kManager.DeInit();
    std::vector<std::string> kExpected;
    for (FontResource_t eID = -2; eID <= 10; ++eID)
    {
        if (eID != 3)
            kExpected.push_back("UnloadFont " + std::to_string(eID));
    }
    EXPECT_EQ(kExpected, m_pkFnt->m_kCalls);
    // The table is gone: a second DeInit, as the destructor does, finds nothing.
    m_pkFnt->m_kCalls.clear();
    kManager.DeInit();
    EXPECT_TRUE(m_pkFnt->m_kCalls.empty());
}
