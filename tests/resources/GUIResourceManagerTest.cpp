/*
 * Drives CGUIResourceManager directly through the fixture's recording wrappers, whose logged call
 * strings show each load and unload the manager triggers. The tests cover font registration and
 * read-back, range checks and their log lines, reference counting of requests and frees, immediate
 * reload when an ID in use gets a new path, and the slot search and table growth of dynamic
 * images. LogOf captures what a call logs, so expected log texts are compared whole.
 */
#include "resources/GUIResourceManager.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/eC_String.h"
#include "tests/support/RecordingFntWrap.h"
#include "tests/support/RecordingGfxWrap.h"
#include "tests/support/RecordingSndWrap.h"
#include "tests/support/ResourceManagerFixture.h"
#include "resources/GUIGeneralResourceManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// The manager reaches the font wrapper through the graphics wrapper.
typedef ResourceManagerFixture ResourceManagerTest;

// Recorded wrapper calls, compared in order.
typedef std::vector<std::string> Calls_t;


// Converts to std::string for comparison through Utf8Of, which takes a pointer.
std::string Utf8(const eC_String& kText)
{
    return Utf8Of(&kText);
}
}  // namespace

TEST_F(ResourceManagerTest, RegisteredFontsAreReadBack)
{
    CGUIResourceManager& kManager = Manager();
    // Font IDs can be negative; -2 is the lowest slot, since the DeInit test unloads -2 to 10, and
    // style 3 is given as a raw value.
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

TEST_F(ResourceManagerTest, IDsBeyondTheTableAreLogged)
{
    CGUIResourceManager& kManager = Manager();
    // Each getter logs its own out-of-range line and returns an empty path or zero; INT32_MIN
    // probes the lowest int as well.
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

TEST_F(ResourceManagerTest, ANewPathUnloadsTheOldFontAndDeInitUnloadsPermanentOnes)
{
    CGUIResourceManager& kManager = Manager();
    kManager.RegisterFontResource("Sans.ttf", 3, 16, CFntWrap::FNT_NORMAL, false);
    kManager.RegisterFontResource("Serif.ttf", 3, 20, CFntWrap::FNT_NORMAL, false);
    // Re-registering ID 3 unloads the font although it was never requested.
    EXPECT_EQ((std::vector<std::string>{"UnloadFont 3"}), m_pkFnt->m_kCalls);
    EXPECT_EQ("Serif.ttf", Utf8(kManager.GetFontPath(3)));
    EXPECT_EQ(20u, kManager.GetFontSize(3));

    // Slots never registered are permanent: every one of them is unloaded, the
    // registered, unrequested font 3 is not.
    m_pkFnt->m_kCalls.clear();
    kManager.DeInit();
    std::vector<std::string> kExpected;
    // Font slots run from -2 to 10: thirteen in all, twelve unloads expected.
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

TEST_F(ResourceManagerTest, TheFirstRequestLoadsAndTheLastReleaseUnloads)
{
    CGUIResourceManager& kManager = Manager();
    kManager.RegisterImageResource("a.png", 5, false);
    kManager.RegisterImageResource("p.png", 6, true);
    kManager.RegisterSoundResource("a.wav", 1, false);
    kManager.RegisterFontResource("a.ttf", 4, 12, CFntWrap::FNT_NORMAL, false);
    // Cleared so the logs hold only what the requests and frees below cause.
    m_pkGfx->m_kLoads.clear();
    m_pkSnd->m_kCalls.clear();
    m_pkFnt->m_kCalls.clear();

    const std::string kLog = LogOf([&] {
        // Two rounds: each ID reaches count 2, and only the first request loads.
        for (int i = 0; i < 2; ++i)
        {
            kManager.RequestImageResource(5);
            kManager.RequestImageResource(6);
            kManager.RequestSoundResource(1);
            kManager.RequestFontResource(4);
        }
        // Count 1: nothing happens.
        kManager.FreeImageResource(5);
        kManager.FreeImageResource(6);
        kManager.FreeSoundResource(1);
        kManager.FreeFontResource(4);
        // Image 6 is permanent, yet its first request still loads it.
        EXPECT_EQ((Calls_t{"a.png 5 locked", "p.png 6 locked"}), m_pkGfx->m_kLoads);
        // The last release unloads what is not permanent, a release at count 0 again.
        for (int i = 0; i < 2; ++i)
        {
            kManager.FreeImageResource(5);
            kManager.FreeImageResource(6);
            kManager.FreeSoundResource(1);
            kManager.FreeFontResource(4);
        }
        // ID 0 is nobody.
        kManager.RequestImageResource(0);
        kManager.FreeImageResource(0);
        kManager.RequestSoundResource(0);
        kManager.FreeGeneralResource(0);
    });
    EXPECT_EQ("", kLog);
    // Frees at count 1 and at count 0 each unload image 5; permanent image 6 is not unloaded by
    // these frees and stays in the wrapper.
    EXPECT_EQ((Calls_t{"a.png 5 locked", "p.png 6 locked", "unload 5", "unload 5"}), m_pkGfx->m_kLoads);
    EXPECT_TRUE(m_pkGfx->ImageExists(6));
    // The sound load is preceded by an unload of the same ID; the two later frees each unload.
    EXPECT_EQ((Calls_t{"UnloadSnd 1", "LoadSnd a.wav 1 0", "UnloadSnd 1", "UnloadSnd 1"}), m_pkSnd->m_kCalls);
    EXPECT_EQ((Calls_t{"LoadFont 4", "UnloadFont 4", "UnloadFont 4"}), m_pkFnt->m_kCalls);

    // Teardown unloads what is permanent or still requested, and only that.
    m_pkGfx->m_kLoads.clear();
    // Count 1 again, so DeInit has a requested image to unload besides permanent 6.
    kManager.RequestImageResource(5);
    kManager.DeInit();
    EXPECT_EQ((Calls_t{"a.png 5 locked", "unload 5", "unload 6"}), m_pkGfx->m_kLoads);
    // DeInit also drops the general resource manager.
    EXPECT_FALSE(CGUIComponentManager::GetInstance().HasGeneralResourceManager());
}

TEST_F(ResourceManagerTest, BadIDsAndMissingPathsAreLogged)
{
    CGUIResourceManager& kManager = Manager();
    const struct
    {
        std::function<void()> fnCall;
        const char* pcLog;
    } akCases[] = {
        {[&] { kManager.RequestImageResource(-78); }, "RequestImageResource: Invalid image ID -78.\n"},
        {[&] { kManager.RequestImageResource(82); }, "RequestImageResource: Invalid image ID 82.\n"},
        {[&] { kManager.FreeImageResource(82); }, "FreeImageResource: Invalid image ID 82.\n"},
        {[&] { kManager.RequestFontResource(11); }, "RequestFontResource: Invalid font ID 11.\n"},
        {[&] { kManager.FreeFontResource(-3); }, "FreeFontResource: Invalid font ID -3.\n"},
        {[&] { kManager.RequestSoundResource(2); }, "RequestSoundResource: Invalid sound ID.\n"},
        {[&] { kManager.FreeSoundResource(-1); }, "FreeSoundResource: Invalid sound ID -1.\n"},
        {[&] { kManager.RequestGeneralResource(2); }, "RequestGeneralResource: Invalid resource ID.\n"},
        {[&] { kManager.FreeGeneralResource(-5); }, "FreeGeneralResource: Invalid general resource ID -5.\n"},
        {[&] { kManager.GetGeneralResourcePath(2); }, "GetGeneralResourcePath: resource ID 2 is out of range.\n"},
        {[&] { kManager.RequestImageResource(3); },
         "RequestImageResource: No path is set for image ID 3.\n"
         "CGUIResourceManager::RequestImageResource: Could not load image.\n"},
        {[&] { kManager.RequestSoundResource(1); }, "RequestSoundResource: No path is set for sound ID 1.\n"},
        {[&] { kManager.RequestGeneralResource(1); },
         "RequestGeneralResource: No path is set for resource ID 1. Could not load resource.\n"},
        // Registration beyond the slots is ignored without a message.
        {[&] { kManager.RegisterSoundResource("x.wav", 2, false); }, nullptr},
        {[&] { kManager.RegisterImageResource("x.png", 82, false); }, nullptr},
        {[&] { kManager.RegisterGeneralResource("x.bin", -5, false); }, nullptr},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcLog ? c.pcLog : "silent");
        // With a null text the call has to log nothing at all.
        EXPECT_EQ(c.pcLog ? "ERROR: CGUIResourceManager::" + std::string(c.pcLog) : "", LogOf(c.fnCall));
    }
    // Requests without a path count all the same: the release finds count 1.
    kManager.FreeImageResource(3);
    EXPECT_EQ((Calls_t{"unload 3"}), m_pkGfx->m_kLoads);
    // The path-less sound request never reached the sound wrapper.
    EXPECT_TRUE(m_pkSnd->m_kCalls.empty());
}

TEST_F(ResourceManagerTest, ANewPathReloadsAResourceInUseAtOnce)
{
    CGUIResourceManager& kManager = Manager();
    kManager.RegisterImageResource("old.png", 5, false);
    kManager.RegisterSoundResource("old.wav", 1, false);
    kManager.RegisterFontResource("old.ttf", 4, 12, CFntWrap::FNT_NORMAL, false);
    // Every ID ends with count 2.
    for (int i = 0; i < 2; ++i)
    {
        kManager.RequestImageResource(5);
        kManager.RequestSoundResource(1);
        kManager.RequestFontResource(4);
    }
    m_pkGfx->m_kLoads.clear();
    m_pkSnd->m_kCalls.clear();
    m_pkFnt->m_kCalls.clear();

    kManager.RegisterImageResource("new.png", 5, false);
    kManager.RegisterSoundResource("new.wav", 1, false);
    kManager.RegisterFontResource("new.ttf", 4, 14, CFntWrap::FNT_NORMAL, false);
    // Each kind unloads the old resource and loads the new path at once, without a request.
    EXPECT_EQ((Calls_t{"unload 5", "new.png 5 locked"}), m_pkGfx->m_kLoads);
    EXPECT_EQ((Calls_t{"UnloadSnd 1", "LoadSnd new.wav 1 0"}), m_pkSnd->m_kCalls);
    EXPECT_EQ((Calls_t{"UnloadFont 4", "LoadFont 4"}), m_pkFnt->m_kCalls);

    // An empty path unloads and loads nothing; the count is still 2.
    m_pkGfx->m_kLoads.clear();
    kManager.RegisterImageResource("", 5, false);
    kManager.FreeImageResource(5);
    EXPECT_EQ((Calls_t{"unload 5"}), m_pkGfx->m_kLoads);
    kManager.FreeImageResource(5);
    EXPECT_EQ((Calls_t{"unload 5", "unload 5"}), m_pkGfx->m_kLoads);

    // A pixel buffer is loaded at once, whatever the count.
    m_pkGfx->m_kLoads.clear();
    unsigned int auiPixels[4] = {};
    // Registered to ID 7 with no request before it.
    kManager.RegisterImageResource(auiPixels, 2, 2, 0, 7, false);
    EXPECT_EQ((Calls_t{"unload 7", "memory 7 locked"}), m_pkGfx->m_kLoads);
}

TEST_F(ResourceManagerTest, DynamicImagesReuseFreeSlotsThenGrowByTen)
{
    CGUIResourceManager& kManager = Manager();
    unsigned int auiPixels[4] = {};
    const ImageResource_t eFirst = kManager.RegisterDynamicImage(auiPixels, 2, 2, 0, false);
    // The first free dynamic slot is 82, and taking it grows both tables to 169 entries.
    EXPECT_EQ(82, eFirst);
    EXPECT_EQ(169u, m_pkGfx->GetNOFImages());
    EXPECT_EQ(169u, kManager.GetNOFImageEntries());
    // The slots grew under the semaphore, which was given back before the load.
    EXPECT_EQ((Calls_t{"slots 169 locked", "unload 82", "memory 82 locked"}), m_pkGfx->m_kLoads);
    // Not requested yet: the next buffer replaces it.
    EXPECT_EQ(82, kManager.RegisterDynamicImage(auiPixels, 2, 2, 0, false));
    // Requested now, so 82 is no longer free.
    kManager.RequestImageResource(82);
    // A slot holding a file path is never taken.
    kManager.RegisterImageResource("file.png", 84, false);
    // 82 is in use and 84 holds a file, so 83 is handed out.
    EXPECT_EQ(83, kManager.RegisterDynamicImage(auiPixels, 2, 2, 0, false));
    // Puts 83 and 85 to 91 in use.
    for (ImageResource_t eID = 83; eID <= 91; ++eID)
    {
        if (eID != 84)
            kManager.RequestImageResource(eID);
    }
    m_pkGfx->m_kLoads.clear();
    // With 82 to 91 all in use or holding files, the next ID is 92 and the table grows by ten,
    // from 169 to 179.
    EXPECT_EQ(92, kManager.RegisterDynamicImage(auiPixels, 2, 2, 0, false));
    // The slot growth is the first call the wrapper logs.
    EXPECT_EQ("slots 179 locked", m_pkGfx->m_kLoads.front());
    EXPECT_EQ(179u, kManager.GetNOFImageEntries());

    // A wrapper that refuses more slots gets no registration.
    kManager.RequestImageResource(92);
    // 92 is in use and 93 to 101 hold files, so another dynamic image needs more slots.
    for (ImageResource_t eID = 93; eID <= 101; ++eID)
        kManager.RegisterImageResource("file.png", eID, false);
    m_pkGfx->m_bRefuseSlots = true;
    m_pkGfx->m_kLoads.clear();
    // 0 means no image was registered.
    EXPECT_EQ(0, kManager.RegisterDynamicImage(auiPixels, 2, 2, 0, false));
    EXPECT_TRUE(m_pkGfx->m_kLoads.empty());
}

TEST_F(ResourceManagerTest, DynamicEntriesLoseTheirPathsUnlessKept)
{
    CGUIResourceManager& kManager = Manager();
    unsigned int auiPixels[4] = {};
    const ImageResource_t eID = kManager.RegisterDynamicImage(auiPixels, 2, 2, 0, false);
    kManager.RequestImageResource(eID);
    kManager.FreeImageResource(eID);
    m_pkGfx->m_kLoads.clear();
    // Without keep-dynamic-images the path went with the release: a request counts silently.
    EXPECT_EQ("", LogOf([&] { kManager.RequestImageResource(eID); }));
    EXPECT_TRUE(m_pkGfx->m_kLoads.empty());

    // While kept, a released dynamic image keeps its path and loads again.
    kManager.FreeImageResource(eID);
    kManager.KeepDynamicImages(true);
    const ImageResource_t eKept = kManager.RegisterDynamicImage(auiPixels, 2, 2, 0, false);
    kManager.RequestImageResource(eKept);
    kManager.FreeImageResource(eKept);
    // Registering a file path to the kept slot replaces the buffer; it loads on the next request.
    kManager.RegisterImageResource("kept.png", eKept, false);
    m_pkGfx->m_kLoads.clear();
    kManager.RequestImageResource(eKept);
    kManager.FreeImageResource(eKept);
    EXPECT_EQ((Calls_t{"kept.png " + std::to_string(eKept) + " locked", "unload " + std::to_string(eKept)}), m_pkGfx->m_kLoads);
    // Switching off drops the path of the unused entry at once.
    kManager.KeepDynamicImages(false);
    m_pkGfx->m_kLoads.clear();
    kManager.RequestImageResource(eKept);
    EXPECT_TRUE(m_pkGfx->m_kLoads.empty());
}
