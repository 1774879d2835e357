// The four resource list files, read through the current stream reader from a
// resource image built in memory.
#include "resources/GUIResourceManager.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/eC_String.h"
#include "platform/host/HostKernel.h"
#include "resources/GUIGeneralResourceManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "tests/support/BinaryStreamBuilder.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/RecordingFntWrap.h"
#include "tests/support/RecordingGfxWrap.h"
#include "tests/support/RecordingSndWrap.h"
#include "tests/support/ResourceManagerFixture.h"
#include "tools/ResourceImageBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Strings the recording wrappers log, one per call, compared whole and in order against expected
// sequences.
typedef std::vector<std::string> Calls_t;

// Indexes akKinds and the two per-kind arrays in the first test, so the order of these four values
// has to stay the same in all three places.
enum Kind_t
{
    IMAGES,
    FONTS,
    SOUNDS,
    GENERAL
};

// Element names of one kind's XML list; pcPrefix is put before List.xml in the first test so that
// reading the bare name List finds the file when both switches are on.
struct KindNames_t
{
    const char* pcOuter;
    const char* pcFirst;
    const char* pcCount;
    const char* pcEntry;
    const char* pcPath;
    const char* pcPrefix;
};

// One row per Kind_t value, in the enum's order.
const KindNames_t akKinds[] = {
    {"Images", "IDofFirstImage", "ImageCount", "Image", "ImagePath", "images_"},
    {"Fonts", "IDofFirstFont", "FontCount", "Font", "FontPath", "fonts_"},
    {"Sounds", "IDofFirstSound", "SoundCount", "Sound", "SoundPath", "sounds_"},
    {"GeneralResources", "IDofFirstResource", "ResourceCount", "Resource", "ResourcePath", "other_resources_"},
};

// One list entry: the path written into the list and the flag written as Permanent.
struct Entry_t
{
    std::string kPath;
    bool bPermanent;
};

// A list in the XML form; iDropPermanentAt leaves that entry's "Permanent" out.
std::string ListXML(Kind_t eKind, int iVersion, int iFirst, int iCount, const std::vector<Entry_t>& kEntries,
                    int iDropPermanentAt = -1)
{
    // Row of element names for the kind; eKind has to be one of the four Kind_t values or this
    // reads past the table.
    const KindNames_t& k = akKinds[eKind];
    // Header: the outer element opens with FileVersion, then first ID and count follow; the count
    // is written as given, so it may disagree with kEntries.size(), which the broken-list cases
    // rely on.
    std::string s = "<" + std::string(k.pcOuter) + ">\n<FileVersion>" + std::to_string(iVersion) + "</FileVersion>\n";
    s += "<" + std::string(k.pcFirst) + ">" + std::to_string(iFirst) + "</" + k.pcFirst + ">\n";
    s += "<" + std::string(k.pcCount) + ">" + std::to_string(iCount) + "</" + k.pcCount + ">\n";
    for (size_t i = 0; i < kEntries.size(); ++i)
    {
        s += "<" + std::string(k.pcEntry) + ">\n<" + k.pcPath + ">" + kEntries[i].kPath + "</" + k.pcPath + ">\n";
        // Fonts carry size 10 + i and style 256 + i; the first test expects styles 0, 1 and 2 for
        // these, so only the low byte of the style is read back.
        if (eKind == FONTS)
            s += "<FontSize>" + std::to_string(10 + i) + "</FontSize>\n<FontStyle>" + std::to_string(256 + i) +
                 "</FontStyle>\n";
        // Leaving Permanent out of entry iDropPermanentAt makes the read fail at that entry; with
        // index 2 the two earlier entries stay registered.
        if (static_cast<int>(i) != iDropPermanentAt)
            s += std::string("<Permanent>") + (kEntries[i].bPermanent ? "true" : "false") + "</Permanent>\n";
        // Every entry ends with a one-letter Comment, as the binary form's trailing string does.
        s += "<Comment>c</Comment>\n</" + std::string(k.pcEntry) + ">\n";
    }
    return s + "</" + k.pcOuter + ">\n";
}

// Same fields in the same order as ListXML, through the binary builder: version in the header,
// first ID and count as words, then per entry the path, for fonts size and style words, Permanent
// as 1 or 0, and the comment string; this form cannot drop a field.
std::vector<unsigned char> ListBinary(Kind_t eKind, int iVersion, int iFirst, int iCount,
                                      const std::vector<Entry_t>& kEntries, FileEndianess_t eEndianess,
                                      FileAlignment_t eAlignment)
{
    BinaryStreamBuilder kBuilder(eEndianess, eAlignment, static_cast<uint16_t>(iVersion));
    kBuilder.Word(static_cast<uint32_t>(iFirst)).Word(static_cast<uint32_t>(iCount));
    for (size_t i = 0; i < kEntries.size(); ++i)
    {
        kBuilder.String(kEntries[i].kPath);
        if (eKind == FONTS)
            kBuilder.Word(static_cast<uint32_t>(10 + i)).Word(static_cast<uint32_t>(256 + i));
        kBuilder.Word(kEntries[i].bPermanent ? 1 : 0).String("c");
    }
    return kBuilder.Bytes();
}

// Each test installs an in-memory resource image into the component manager's file handler, reads
// lists from it and checks what the manager and the recording wrappers then hold; tests with
// several cases call TearDown and SetUp themselves between cases to start from a fresh manager.
class ResourceListTest : public ResourceManagerFixture
{
protected:
    void TearDown() override
    {
        // Detaches the installed image before the fixture's own teardown; Install repeats the
        // DeInit, so the handler holds one image at a time.
        CGUIComponentManager::GetInstance().GetResourceFileHandler().DeInit();
        ResourceManagerFixture::TearDown();
    }

    // Registers an image of the files; the image lives as long as the test.
    void Install(CResourceImageBuilder& kBuilder)
    {
        CGUIResourceFileHandler& kHandler = CGUIComponentManager::GetInstance().GetResourceFileHandler();
        kHandler.DeInit();
        // Each image gets its own vector; when the outer vector grows, the inner ones move with
        // their heap buffers, so the buffer handed to SetResourceData stays valid until the test
        // ends.
        m_kImages.emplace_back();
        // ASSERT_* returns from this void helper on failure, leaving the handler without data; the
        // builder's error text is printed with the failure.
        ASSERT_TRUE(kBuilder.Build(m_kImages.back())) << kBuilder.GetError();
        ASSERT_TRUE(kHandler.SetResourceData(m_kImages.back().data(),
                                             static_cast<unsigned int>(m_kImages.back().size())));
    }

    // Calls the registration method for the kind and returns its result; any kind other than the
    // first three goes to the general list.
    static bool Read(Kind_t eKind, const eC_String& kName)
    {
        CGUIResourceManager& kManager = Manager();
        switch (eKind)
        {
        case IMAGES: return kManager.RegisterImageResourcesFromFile(kName);
        case FONTS: return kManager.RegisterFontResourcesFromFile(kName);
        case SOUNDS: return kManager.RegisterSoundResourcesFromFile(kName);
        default: return kManager.RegisterGeneralResourcesFromFile(kName);
        }
    }

    // What the ID was registered with, as the owning service sees it when the ID is requested.
    std::string Registered(Kind_t eKind, int iID)
    {
        CGUIResourceManager& kManager = Manager();
        std::string kResult;
        switch (eKind)
        {
        // Images and sounds are only seen through the wrapper's log: a request of an unrequested
        // ID loads it and logs path and ID, the last logged call is the result, and the free puts
        // the count back where it was.
        case IMAGES:
            m_pkGfx->m_kLoads.clear();
            kManager.RequestImageResource(iID);
            kResult = m_pkGfx->m_kLoads.empty() ? "" : m_pkGfx->m_kLoads.back();
            kManager.FreeImageResource(iID);
            break;
        case FONTS:
            // Fonts are read from the manager's table without loading; the result always holds the
            // two spaces, so it is never empty, even for an unregistered ID.
            kResult = Utf8Of(&static_cast<const eC_String&>(kManager.GetFontPath(iID))) + " " +
                      std::to_string(kManager.GetFontSize(iID)) + " " + std::to_string(kManager.GetFontStyle(iID));
            break;
        case SOUNDS:
            m_pkSnd->m_kCalls.clear();
            kManager.RequestSoundResource(iID);
            kResult = m_pkSnd->m_kCalls.empty() ? "" : m_pkSnd->m_kCalls.back();
            kManager.FreeSoundResource(iID);
            break;
        // General resources: the registered path itself, empty when none is set.
        default:
        {
            const eC_String kPath = kManager.GetGeneralResourcePath(iID);
            kResult = Utf8Of(&kPath);
        }
        }
        return kResult;
    }

    // Every image installed in this test, so the buffer the handler reads from lives until the
    // fixture is destroyed.
    std::vector<std::vector<unsigned char>> m_kImages;
};
}  // namespace

// Every kind in three forms must register all three entries, log nothing, leave no file open and
// leave the wrapper's table and the manager's entry count at the same size.
TEST_F(ResourceListTest, ListsOfEveryKindAndFormRegisterTheirEntriesAndGrowTheTables)
{
    // Each list runs from its kind's first ID up past its start count.
    const struct
    {
        Kind_t eKind;
        int iFirst;
        // What Registered returns for IDs iFirst to iFirst + 2; font strings show size 10 + i and
        // style byte i, image and sound strings the ID.
        const char* apcExpected[3];
        // Size of the kind's table in the wrapper and in the manager once the list is read.
        unsigned int uiSlots;
    } akCases[] = {
        {IMAGES, 80, {"a 80 locked", "b 81 locked", "c 82 locked"}, 160},
        {FONTS, 9, {"a 10 0", "b 11 1", "c 12 2"}, 14},
        {SOUNDS, 1, {"LoadSnd a 1 0", "LoadSnd b 2 0", "LoadSnd c 3 0"}, 4},
        {GENERAL, 1, {"a", "b", "c"}, 8},
    };
    // Entry b is permanent, yet its expected strings look like those of a and c.
    const std::vector<Entry_t> kEntries = {{"a", false}, {"b", true}, {"c", false}};
    for (const auto& c : akCases)
    {
        // Form 0 is XML, 1 big-endian packed binary, 2 little-endian binary on 4-byte alignment.
        for (int iForm = 0; iForm < 3; ++iForm)
        {
            SCOPED_TRACE(std::string(akKinds[c.eKind].pcOuter) + " form " + std::to_string(iForm));
            // XML under both switches, binary without them.
            const bool bSwitches = iForm == 0;
            // The reader of the form; it is not passed to Read but stays alive until this case
            // ends.
            std::unique_ptr<CGUIStreamReader> pkReader;
            CResourceImageBuilder kBuilder;
            if (iForm == 0)
            {
                pkReader.reset(new CGUIStreamReaderXML());
                // With the prefix and extension switches on, reading List has to find the kind's
                // prefix followed by List.xml, so the file is stored under that full name.
                kBuilder.AddFile(std::string(akKinds[c.eKind].pcPrefix) + "List.xml",
                                 ListXML(c.eKind, 1, c.iFirst, 3, kEntries));
            }
            else
            {
                pkReader.reset(new CGUIStreamReaderBinary());
                // Binary lists are read by their full name, which the switches being off leave
                // unchanged.
                kBuilder.AddFile("List.bin", ListBinary(c.eKind, 1, c.iFirst, 3, kEntries,
                                                        iForm == 1 ? FILE_ENDIANESS_BIG : FILE_ENDIANESS_LITTLE,
                                                        iForm == 1 ? FILE_ALIGNMENT_PACKED : FILE_ALIGNMENT_4BYTE));
            }
            Install(kBuilder);
            CGUIResourceManager& kManager = Manager();
            kManager.SetPredictResourceFileExtension(bSwitches);
            kManager.SetAddResourceFilePrefix(bSwitches);
            EXPECT_EQ("", LogOf([&] { EXPECT_TRUE(Read(c.eKind, bSwitches ? "List" : "List.bin")); }));
            // IDs run from iFirst: images 80, 81, 82 give a 80, b 81 and c 82.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(c.apcExpected[i], Registered(c.eKind, c.iFirst + i));
            // Both arrays are indexed by Kind_t, so their order follows the enum.
            const unsigned int auiSlots[] = {m_pkGfx->GetNOFImages(), m_pkGfx->GetNOFFonts(), m_pkSnd->GetNOFSounds(),
                                             CGUIComponentManager::GetInstance().GetGeneralResourceManager().GetNOFResources()};
            const unsigned int auiEntries[] = {kManager.GetNOFImageEntries(), kManager.GetNOFFontEntries(),
                                               kManager.GetNOFSoundEntries(), kManager.GetNOFGeneralResourceEntries()};
            EXPECT_EQ(c.uiSlots, auiSlots[c.eKind]);
            EXPECT_EQ(c.uiSlots, auiEntries[c.eKind]);
            // The list file is closed again after the read.
            EXPECT_EQ(0u, CGUIComponentManager::GetInstance().GetResourceFileHandler().GetNumberOfOpenFiles());
            // Starts the next form on a fresh manager and handler; gtest still calls TearDown once
            // more after the last SetUp.
            TearDown();
            SetUp();
        }
    }
}

// Each case reads one bad or missing list under a heap budget and checks whether an exception
// escapes, how the log begins, that no file stays open, that the font and sound wrappers' tables
// did not grow and how many of IDs 1 to 3 got a path.
TEST_F(ResourceListTest, BrokenAndHostileListsAreLoggedAndKeepWhatWasRead)
{
    const std::vector<Entry_t> kThree = {{"a", false}, {"b", false}, {"c", false}};
    // For a wrong version, image and font lists end with this caught-exception line, while sound
    // and general lists throw out of Read instead.
    const std::string kCaughtImages = "ERROR: CGUIResourceManager::RegisterImageResourcesFromFile: Caught a streaming exception. ";
    const struct
    {
        const char* pcName;
        Kind_t eKind;
        std::string kFile;  // empty: the list is missing
        // Whether a CGUIException escapes Read.
        bool bThrows;
        // Compared only against the start of the log, so text after it need not match.
        std::string kLogStart;
        unsigned int uiRegistered;  // of IDs 1 to 3
    } akCases[] = {
        {"image version 2", IMAGES, ListXML(IMAGES, 2, 1, 3, kThree), false,
         "ERROR: CGUIResourceManager::RegisterImageResourcesFromFile: Invalid file version 2.\n" + kCaughtImages, 0},
        {"font version 2", FONTS, ListXML(FONTS, 2, 1, 3, kThree), false,
         "ERROR: CGUIResourceManager::RegisterFontResourcesFromFile: Invalid file version 2.\n"
         "ERROR: CGUIResourceManager::RegisterFontResourcesFromFile: Caught a streaming exception. ",
         0},
        {"sound version 2", SOUNDS, ListXML(SOUNDS, 2, 1, 3, kThree), true,
         "ERROR: CGUIResourceManager::RegisterSoundResourcesFromFile: Invalid file version 2.\n"
         "ERROR: CGUIResourceManager::RegisterSoundResourcesFromFile: Could not read sound resources.\n",
         0},
        {"general version 2", GENERAL, ListXML(GENERAL, 2, 1, 3, kThree), true,
         "ERROR: CGUIResourceManager::RegisterGeneralResourcesFromFile: Invalid file version 2.\n"
         "ERROR: CGUIResourceManager::RegisterGeneralResourcesFromFile: Could not read general resources.\n",
         0},
        {"missing font list", FONTS, "", true,
         "ERROR: CGUIResourceFileHandler::Open: Could not find file 'List.xml'.\n"
         "ERROR: CGUIResourceManager::RegisterFontResourcesFromFile: Could not load file 'List.xml'\n"
         "ERROR: CGUIResourceManager::RegisterFontResourcesFromFile: Could not read font resources.\n",
         0},
        {"third entry without Permanent", IMAGES, ListXML(IMAGES, 1, 1, 3, kThree, 2), false, kCaughtImages, 2},
        {"general list, caught with a blank", GENERAL, ListXML(GENERAL, 1, 1, 3, kThree, 0), false,
         "ERROR: CGUIResourceManager::RegisterGeneralResourcesFromFile: Caught a streaming exception. ", 0},
        {"negative count", IMAGES, ListXML(IMAGES, 1, 1, -1, kThree), false,
         "ERROR: CGUIResourceManager::RegisterImageResourcesFromFile: Negative count -1.\n" + kCaughtImages, 0},
        {"first ID below the framework's", IMAGES, ListXML(IMAGES, 1, -78, 3, kThree), false,
         "ERROR: CGUIResourceManager::RegisterImageResourcesFromFile: First ID -78 is out of range.\n" + kCaughtImages,
         0},
        {"end beyond 32 bits", IMAGES, ListXML(IMAGES, 1, 2147483647, 2147483647, kThree), false,
         "ERROR: CGUIResourceManager::RegisterImageResourcesFromFile: The list ends beyond the last ID.\n" +
             kCaughtImages,
         0},
        // One entry far beyond the table would ask for a table beyond memory.
        {"first ID far beyond the table", FONTS, ListXML(FONTS, 1, 20000000, 1, {{"a", false}}), false,
         "ERROR: CGUIResourceManager::RegisterFontResourcesFromFile: The list ends beyond the last ID.\n", 0},
        {"count beyond the bytes", FONTS, ListXML(FONTS, 1, 1, 60000, kThree), false,
         "ERROR: CGUIResourceManager::RegisterFontResourcesFromFile: Count 60000 does not fit into the", 0},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        CResourceImageBuilder kBuilder;
        // A missing list still needs a non-empty image, so an unrelated file is installed in its
        // place.
        kBuilder.AddFile(c.kFile.empty() ? "Other.xml" : "List.xml", c.kFile.empty() ? "x" : c.kFile);
        Install(kBuilder);
        // Exists during the read; afterwards its streaming file must be null whatever failed.
        CGUIStreamReaderXML kReader;
        // Wrapper table sizes before the read; a rejected list must not grow them.
        const unsigned int uiFonts = m_pkGfx->GetNOFFonts();
        const unsigned int uiSounds = m_pkSnd->GetNOFSounds();
        bool bThrown = false;
        std::string kLog;
        {
            // Nothing large is allocated on the way.
            HeapBudgetGuard kBudget;
            // Budget minus free heap is what is in use, so the new budget lets the read allocate
            // at most 256 KiB more; a table sized from a hostile first ID or count would not fit
            // into that.
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 256 * 1024);
            kLog = LogOf([&] {
                try
                {
                    Read(c.eKind, "List.xml");
                }
                catch (const CGUIException&)
                {
                    bThrown = true;
                }
            });
        }
        EXPECT_EQ(c.bThrows, bThrown);
        // For count 60000 the compared part ends at does not fit into the.
        EXPECT_EQ(c.kLogStart, kLog.substr(0, c.kLogStart.size()));
        EXPECT_EQ(nullptr, kReader.GetStreamingFile());
        EXPECT_EQ(0u, CGUIComponentManager::GetInstance().GetResourceFileHandler().GetNumberOfOpenFiles());
        EXPECT_EQ(uiFonts, m_pkGfx->GetNOFFonts());
        EXPECT_EQ(uiSounds, m_pkSnd->GetNOFSounds());
        unsigned int uiRegistered = 0;
        for (int iID = 1; iID <= 3; ++iID)
            uiRegistered += Registered(c.eKind, iID).empty() ? 0 : 1;
        // Registered never returns an empty string for fonts, so the number of registered IDs is
        // only checked for the other kinds.
        EXPECT_EQ(c.uiRegistered, c.eKind == FONTS ? 0 : uiRegistered);
        TearDown();
        SetUp();
    }
}

// A second list over registered IDs replaces their paths, reloads IDs in use at once and leaves
// IDs it does not name alone; for fonts an empty path acts differently at ID 0 and at ID 1.
TEST_F(ResourceListTest, ReadingAListAgainSwitchesResourcesInUse)
{
    CGUIStreamReaderXML kReader;
    CResourceImageBuilder kBuilder;
    // Day names IDs 1 and 2, Night only ID 1.
    kBuilder.AddFile("Day.xml", ListXML(IMAGES, 1, 1, 2, {{"day1", false}, {"day2", false}}));
    kBuilder.AddFile("Night.xml", ListXML(IMAGES, 1, 1, 1, {{"night1", false}}));
    // Font list from ID 0: empty paths at IDs 0 and 1, f.ttf at ID 2, sizes 10 to 12 and style
    // bytes 0 to 2.
    kBuilder.AddFile("Fonts.xml", ListXML(FONTS, 1, 0, 3, {{"", false}, {"", false}, {"f.ttf", false}}));
    Install(kBuilder);
    CGUIResourceManager& kManager = Manager();
    kManager.RegisterImageResourcesFromFile("Day.xml");
    // Two requests: ID 1 is loaded and has count 2.
    kManager.RequestImageResource(1);
    kManager.RequestImageResource(1);
    m_pkGfx->m_kLoads.clear();
    kManager.RegisterImageResourcesFromFile("Night.xml");
    // In use: reloaded at once; the count stays 2.
    EXPECT_EQ((Calls_t{"unload 1", "night1 1 locked"}), m_pkGfx->m_kLoads);
    kManager.FreeImageResource(1);
    // Count 2 to 1: no further call, the log still holds only the two calls of the reload.
    EXPECT_EQ(2u, m_pkGfx->m_kLoads.size());
    // Not named again: keeps its old path.
    EXPECT_EQ("day2 2 locked", Registered(IMAGES, 2));

    // An empty font path at ID 0 is no registration, at ID 1 it is one (and unloads).
    kManager.RegisterFontResource("old.ttf", 1, 8, CFntWrap::FNT_NORMAL, false);
    m_pkFnt->m_kCalls.clear();
    kManager.RegisterFontResourcesFromFile("Fonts.xml");
    EXPECT_EQ((Calls_t{"UnloadFont 1"}), m_pkFnt->m_kCalls);
    // ID 1 took the empty path with size 11 and style byte 1 from 257.
    EXPECT_EQ(" 11 1", Registered(FONTS, 1));
    EXPECT_EQ("f.ttf 12 2", Registered(FONTS, 2));
}
