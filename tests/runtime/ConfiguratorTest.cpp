/*
 * Tests loading of a configuration file by Configurator. Write builds the XML text with the keys
 * of the given file version. The fixture installs that text as the only file of a resource image,
 * then loads it while capturing standard output. Each test checks the returned result, whether a
 * CGUIStreamingException escaped, and the captured log, exactly or by its tail. It also checks
 * each getter against the fixed values Write puts in the file. Every load, good or failed, must
 * leave the resource file handler with no open file.
 */
#include "runtime/Configurator.h"

#include "comps/eC/code/GUIException.h"
#include "core/GUIComponentManager.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/RecordAtHeap.h"
#include "tests/support/ResourceImage.h"
#include "tests/support/StringText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using NVezevoDadezar::Configurator;

namespace
{
const char* const CONFIG_NAME = "VezevoDadezarConfig.xml";

// Builds one element line, e.g. Tag("ID", "2") gives "<ID>2</ID>\n"; the value goes in unescaped,
// so callers pass plain text only.
std::string Tag(const std::string& kTag, const std::string& kValue)
{
    return "<" + kTag + ">" + kValue + "</" + kTag + ">\n";
}

// The three inputs a test varies; every other value Write puts in the file is fixed.
struct ConfigFile_t
{
    int iVersion;
    unsigned int uiLayers;
    bool bProfiling;
};

// A file with exactly the keys its version has; values are fixed so that every
// field can be checked.
std::string Write(const ConfigFile_t& kFile)
{
    const int v = kFile.iVersion;
    // Only version 5 wraps keys in Display, Layers and Resources blocks and adds the profiling,
    // wrap and FreeType keys; any version below 2, including 0 and negatives, gets the version-1
    // key set, and version 4 gets the same keys as version 3.
    const bool bBlocks = v == 5;
    std::string k = "<Configuration>\n" + Tag("FileVersion", std::to_string(v));
    if (bBlocks)
        k += "<Display>\n";
    k += Tag("ScreenWidth", "640") + Tag("ScreenHeight", "360");
    if (v >= 2)
        k += Tag("Resizable", "true");
    if (bBlocks)
    {
        // LayerCount comes before the layer blocks, and each layer's ColorFormat is 0x2000000 plus
        // its index (layer 1 gets 0x2000001), so tests can tell layers apart and check their
        // order.
        k += "</Display>\n<Layers>\n" + Tag("LayerCount", std::to_string(kFile.uiLayers));
        for (unsigned int i = 0; i < kFile.uiLayers; ++i)
            k += "<Layer>\n" + Tag("ID", std::to_string(i)) + Tag("Width", "800") + Tag("PaddedWidth", "832") +
                 Tag("Height", "480") + Tag("ColorFormat", std::to_string(0x2000000 + i)) +
                 Tag("BufferCount", "2") + "</Layer>\n";
        k += "</Layers>\n";
    }
    k += Tag("ResourcePathPrefix", "res/");
    if (bBlocks)
        k += "<Resources>\n";
    if (v >= 3)
        k += Tag("Animations", "anim.xml");
    k += Tag("Images", "img") + Tag("Fonts", "fnt") + Tag("Sounds", "snd") + Tag("GeneralResources", "gen") +
         Tag("DataPool", "dp") + Tag("Properties", "prop") + Tag("Language", "lang");
    if (bBlocks)
        k += "</Resources>\n";
    // StreamingMode is written as 257 and read back as 1, the low 8 bits; GfxWrap below is written
    // as 258 and expected back as 2 in the same way.
    k += Tag("BackgroundEnabled", "true") + Tag("BackgroundColor", "0x80123456") + Tag("Dialog", "start.xml") +
         Tag("StreamingMode", "257");
    if (bBlocks)
    {
        // The Profiling block is written only when profiling is active, so the three memory
        // getters stay 0 otherwise.
        k += Tag("ProfilingActive", kFile.bProfiling ? "true" : "false");
        if (kFile.bProfiling)
            k += "<Profiling>\n" + Tag("MemoryAvailable", "1000") + Tag("MemoryUsageWarning", "700") +
                 Tag("MemoryUsageAlert", "900") + "</Profiling>\n";
        k += Tag("GfxWrap", "258") + Tag("FntWrap", "3") + Tag("FTCacheSize", "16384") + Tag("FTMaxFaces", "10");
    }
    return k + "</Configuration>\n";
}

class ConfiguratorTest : public testing::Test
{
protected:
    // Loads the file from a resource image; returns the log, in bThrew whether
    // the load threw, in bResult its result otherwise.
    std::string Load(Configurator& kConfig, const std::string& kText, bool& bResult, bool& bThrew,
                     const char* pcName = CONFIG_NAME)
    {
        // The image always names its one file CONFIG_NAME, so a different pcName makes the open
        // fail.
        m_kImage.Install({{CONFIG_NAME, kText}});
        bThrew = false;
        bResult = false;
        testing::internal::CaptureStdout();
        try
        {
            bResult = kConfig.LoadConfiguration(pcName);
        }
        catch (CGUIStreamingException& e)
        {
            bThrew = true;
            EXPECT_EQ(std::string(CONFIG_NAME), ToStd(e.GetFileName()));
        }
        // Checked on every path, so a failed load must still close its file.
        EXPECT_EQ(0u, CGUIComponentManager::GetInstance().GetResourceFileHandler().GetNumberOfOpenFiles());
        return testing::internal::GetCapturedStdout();
    }

    InstalledResourceImage m_kImage;
};
}  // namespace

TEST_F(ConfiguratorTest, DefaultsBeforeAnyFile)
{
    Configurator kConfig;
    EXPECT_EQ(0, kConfig.GetVersion());
    EXPECT_EQ(0, kConfig.GetScreenWidth());
    EXPECT_FALSE(kConfig.IsBackgroundEnabled());
    EXPECT_EQ(0xFF000000u, kConfig.GetBackgroundColor());
    EXPECT_EQ(1u, kConfig.GetGfxWrapKind());
    EXPECT_EQ(0u, kConfig.GetStreamingMode());
    EXPECT_TRUE(kConfig.GetDialogFileName().IsEmpty());
    // An empty name reads nothing and is no failure.
    testing::internal::CaptureStdout();
    // An empty name returns true without opening anything or logging.
    EXPECT_TRUE(kConfig.LoadConfiguration(""));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
}

// Each version reads exactly its own keys: a key of a later version would stand
// where the reader expects the next one and fail the load.
TEST_F(ConfiguratorTest, EachVersionReadsItsKeys)
{
    // Versions -3 and 0 must read like version 1; the last two cases add layer blocks and the
    // profiling block to version 5.
    const ConfigFile_t kCases[] = {
        {-3, 0, false}, {0, 0, false}, {1, 0, false}, {2, 0, false}, {3, 0, false},
        {4, 0, false},  {5, 0, false}, {5, 2, false}, {5, 1, true},
    };
    for (const ConfigFile_t& kCase : kCases)
    {
        SCOPED_TRACE(kCase.iVersion);
        SCOPED_TRACE(kCase.uiLayers);
        Configurator kConfig;
        bool bResult, bThrew;
        // A well-formed file of any version logs nothing.
        EXPECT_EQ("", Load(kConfig, Write(kCase), bResult, bThrew));
        ASSERT_FALSE(bThrew);
        EXPECT_TRUE(bResult);
        EXPECT_EQ(kCase.iVersion, kConfig.GetVersion());
        EXPECT_EQ(640, kConfig.GetScreenWidth());
        EXPECT_EQ(360, kConfig.GetScreenHeight());
        // Resizable is written only from version 2, so older files leave it false.
        EXPECT_EQ(kCase.iVersion >= 2, kConfig.IsResizable());
        EXPECT_EQ("res/", ToStd(kConfig.GetResourcePathPrefix()));
        EXPECT_EQ(kCase.iVersion >= 3 ? "anim.xml" : "", ToStd(kConfig.GetAnimationsFileName()));
        EXPECT_EQ("img", ToStd(kConfig.GetImageFileName()));
        EXPECT_EQ("fnt", ToStd(kConfig.GetFontFileName()));
        EXPECT_EQ("snd", ToStd(kConfig.GetSoundFileName()));
        EXPECT_EQ("gen", ToStd(kConfig.GetGenResFileName()));
        EXPECT_EQ("dp", ToStd(kConfig.GetDataPoolFileName()));
        EXPECT_EQ("prop", ToStd(kConfig.GetPropertyFileName()));
        EXPECT_EQ("lang", ToStd(kConfig.GetLanguageFileName()));
        EXPECT_TRUE(kConfig.IsBackgroundEnabled());
        // Hexadecimal, alpha in the top byte, stored unchanged.
        EXPECT_EQ(0x80123456u, kConfig.GetBackgroundColor());
        EXPECT_EQ("start.xml", ToStd(kConfig.GetDialogFileName()));
        // Stored in 8 bits.
        EXPECT_EQ(1u, kConfig.GetStreamingMode());
        EXPECT_EQ(kCase.bProfiling, kConfig.IsProfilingActive());
        EXPECT_EQ(kCase.bProfiling ? 1000u : 0u, kConfig.GetMemoryAvailable());
        EXPECT_EQ(kCase.bProfiling ? 700u : 0u, kConfig.GetMemoryUsageWarning());
        EXPECT_EQ(kCase.bProfiling ? 900u : 0u, kConfig.GetMemoryUsageAlert());
        // Without a GfxWrap key the kind keeps its default of 1, as DefaultsBeforeAnyFile shows.
        EXPECT_EQ(kCase.iVersion == 5 ? 2u : 1u, kConfig.GetGfxWrapKind());
        EXPECT_EQ(kCase.iVersion == 5 ? 3u : 0u, kConfig.GetFntWrapKind());
        EXPECT_EQ(kCase.iVersion == 5 ? 16384u : 0u, kConfig.GetFTCacheSize());
        EXPECT_EQ(kCase.iVersion == 5 ? 10u : 0u, kConfig.GetFTMaxFaces());
        // ASSERT stops the case before the loop could index past the array.
        ASSERT_EQ(kCase.uiLayers, kConfig.GetLayers().GetQuantity());
        for (unsigned int i = 0; i < kCase.uiLayers; ++i)
        {
            const LayerConfiguration_t& kLayer = kConfig.GetLayers()[i];
            EXPECT_EQ(i, kLayer.uiLayerID);
            EXPECT_EQ(800u, kLayer.uiWidth);
            EXPECT_EQ(832u, kLayer.uiPaddedWidth);
            EXPECT_EQ(480u, kLayer.uiHeight);
            EXPECT_EQ(0x2000000u + i, static_cast<unsigned int>(kLayer.eColorFormat));
            EXPECT_EQ(2u, kLayer.uiBufferCount);
            // Alpha, main-layer flag and x position are not in the file; a read layer gets 255,
            // false and 0.
            EXPECT_EQ(255u, kLayer.ubAlpha);
            EXPECT_FALSE(kLayer.bMainLayer);
            EXPECT_EQ(0, kLayer.iXPos);
        }
    }
}

TEST_F(ConfiguratorTest, MissingFileIsOneLineAndFalse)
{
    Configurator kConfig;
    bool bResult, bThrew;
    // The file handler names the missing file first.
    EXPECT_EQ("ERROR: CGUIResourceFileHandler::Open: Could not find file 'other.xml'.\n"
              "ERROR: Configurator::LoadConfiguration: Could not open file \"other.xml\".\n",
              Load(kConfig, Write({5, 0, false}), bResult, bThrew, "other.xml"));
    EXPECT_FALSE(bThrew);
    EXPECT_FALSE(bResult);
    // The file never opened, so the version keeps its default.
    EXPECT_EQ(0, kConfig.GetVersion());
}

TEST_F(ConfiguratorTest, VersionSixIsRefusedWithThreeLines)
{
    Configurator kConfig;
    bool bResult, bThrew;
    std::string kText = Write({5, 0, false});
    // "<FileVersion>5" is 14 characters, so exactly that element's opening part is replaced.
    kText.replace(kText.find("<FileVersion>5"), 14, "<FileVersion>6");
    EXPECT_EQ("ERROR: Configurator::LoadConfiguration: Invalid file version 6.\n"
              "ERROR: Problem encountered while streaming file VezevoDadezarConfig.xml (Line 1) \n"
              "ERROR: Configurator::LoadConfiguration: Caught an exception while reading the configuration file.\n",
              Load(kConfig, kText, bResult, bThrew));
    EXPECT_TRUE(bThrew);
    // The version keeps its previous value; nothing after it was read.
    EXPECT_EQ(0, kConfig.GetVersion());
    EXPECT_EQ(0, kConfig.GetScreenWidth());
}

// A key in the wrong place ends the load; the fields read before it keep their
// values, and the last two lines name the file and the caught exception.
TEST_F(ConfiguratorTest, MisplacedKeysAreRefused)
{
    struct Case_t
    {
        int iVersion;
        const char* pcFrom;
        const char* pcTo;
    };
    // Each pcFrom must occur in the file Write builds for that version, since the replace below
    // needs a found position.
    const Case_t kCases[] = {
        // A version-1 file with the "Resizable" of version 2.
        {1, "<ScreenHeight>360</ScreenHeight>\n", "<ScreenHeight>360</ScreenHeight>\n<Resizable>true</Resizable>\n"},
        // A version-5 file without its "Display" block.
        {5, "<Display>\n", ""},
        // Two keys swapped.
        {3, "<Images>img</Images>\n<Fonts>fnt</Fonts>", "<Fonts>fnt</Fonts>\n<Images>img</Images>"},
        // A layer count beyond the file.
        {5, "<LayerCount>0", "<LayerCount>4000000"},
    };
    for (const Case_t& kCase : kCases)
    {
        SCOPED_TRACE(kCase.pcFrom);
        std::string kText = Write({kCase.iVersion, 0, false});
        kText.replace(kText.find(kCase.pcFrom), std::string(kCase.pcFrom).size(), kCase.pcTo);
        Configurator kConfig;
        bool bResult, bThrew;
        const std::string kLog = Load(kConfig, kText, bResult, bThrew);
        EXPECT_TRUE(bThrew);
        EXPECT_EQ(kCase.iVersion, kConfig.GetVersion());
        const std::string kTail =
            "ERROR: Configurator::LoadConfiguration: Caught an exception while reading the configuration file.\n";
        // Guards the substr below, whose start is the log size minus the tail size.
        ASSERT_GE(kLog.size(), kTail.size());
        EXPECT_EQ(kTail, kLog.substr(kLog.size() - kTail.size())) << kLog;
        // The line number depends on where each case breaks, so only the text before it is fixed.
        EXPECT_NE(std::string::npos,
                  kLog.find("ERROR: Problem encountered while streaming file VezevoDadezarConfig.xml (Line "))
            << kLog;
    }
}

// A file name that is not UTF-8 is named in an error line and left empty; the
// other settings are read as usual.
TEST_F(ConfiguratorTest, ANameThatIsNotUTF8IsAnError)
{
    // Pointer to a const getter returning the name by reference; each case picks the getter of the
    // setting it spoils.
    typedef const eC_String& (Configurator::*Getter_t)() const;
    const struct
    {
        const char* pcFrom;
        const char* pcTo;
        const char* pcSetting;
        Getter_t pfnGetter;
    } ckCases[] = {
        {"<DataPool>dp<", "<DataPool>d\xFFp<", "DataPool", &Configurator::GetDataPoolFileName},
        {"<Language>lang<", "<Language>la\xFEng<", "Language", &Configurator::GetLanguageFileName},
        {"<Images>img<", "<Images>\x80img<", "Images", &Configurator::GetImageFileName},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcSetting);
        std::string kText = Write({5, 0, false});
        kText.replace(kText.find(kCase.pcFrom), std::string(kCase.pcFrom).size(), kCase.pcTo);
        Configurator kConfig;
        bool bResult, bThrew;
        EXPECT_EQ(std::string("ERROR: Configurator::LoadConfiguration: The value of \"") + kCase.pcSetting +
                      "\" is not UTF-8 text; the setting is left empty.\n",
                  Load(kConfig, kText, bResult, bThrew));
        // The load still succeeds: the bad name costs only that setting and one log line.
        EXPECT_TRUE(bResult);
        EXPECT_TRUE((kConfig.*kCase.pfnGetter)().IsEmpty());
        EXPECT_EQ("fnt", ToStd(kConfig.GetFontFileName()));
        EXPECT_EQ("start.xml", ToStd(kConfig.GetDialogFileName()));
    }
}

// A name of 20,000 characters read where the reader holds it but a second copy
// of it beside would find no room is kept whole, the others too. (The copy was
// lost: the setting was left empty, unsaid.)
TEST_F(ConfiguratorTest, ALongNameIsKeptWhereASecondCopyFindsNoRoom)
{
    const struct
    {
        const char* pcFrom;
        const char* pcSetting;
        std::function<eC_String(const Configurator&)> fnGetter;
    } ckCases[] = {
        {"start.xml", "Dialog", [](const Configurator& c) { return c.GetDialogFileName(); }},
        {"lang", "Language", [](const Configurator& c) { return c.GetLanguageFileName(); }},
        {"res/", "ResourcePathPrefix", [](const Configurator& c) { return c.GetResourcePathPrefix(); }},
    };
    const std::string kLong(LONG_RECORD_TEXT, 'n');
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcSetting);
        std::string kText = Write({5, 0, false});
        // The brackets anchor the match to an element's value, so a name that also occurs inside
        // another value or tag is not replaced.
        const std::string kFrom = std::string(">") + kCase.pcFrom + "<";
        kText.replace(kText.find(kFrom), kFrom.size(), ">" + kLong + "<");
        // Installed before the guarded block, so the image's own memory is taken before the budget
        // is lowered.
        m_kImage.Install({{CONFIG_NAME, kText}});
        Configurator kConfig;
        bool bResult = false;
        LogLines kLog;
        {
            HeapBudgetGuard kGuard;
            // New budget = budget − free + ONE_COPY_HEAP leaves exactly ONE_COPY_HEAP free; e.g. a
            // budget of 10,000 with 4,000 free becomes 6,000 + ONE_COPY_HEAP. The guard restores
            // the budget when the block ends, before the checks run.
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + ONE_COPY_HEAP);
            bResult = kConfig.LoadConfiguration(CONFIG_NAME);
        }
        // No line may be logged at all, neither a warning nor an out-of-memory report.
        EXPECT_EQ(std::vector<std::string>(), kLog.m_vLines);
        EXPECT_TRUE(bResult);
        const std::string kKept = ToStd(kCase.fnGetter(kConfig));
        // A plain truth check prints only the kept length on failure, not a 20,000-character
        // string.
        EXPECT_TRUE(kKept == kLong) << kKept.size() << " characters kept";
        EXPECT_EQ("fnt", ToStd(kConfig.GetFontFileName()));
    }
}

// Layers are read into one array: many layers, and the layers read before a
// broken block, all stay in file order.
TEST_F(ConfiguratorTest, LayersAreKeptInOrderUpToABrokenBlock)
{
    // 200 layers checks that many blocks stay in order, not just a few.
    for (unsigned int uiLayers : {3u, 200u})
    {
        SCOPED_TRACE(uiLayers);
        Configurator kConfig;
        bool bResult, bThrew;
        EXPECT_EQ("", Load(kConfig, Write({5, uiLayers, false}), bResult, bThrew));
        ASSERT_EQ(uiLayers, kConfig.GetLayers().GetQuantity());
        for (unsigned int i = 0; i < uiLayers; ++i)
        {
            EXPECT_EQ(i, kConfig.GetLayers()[i].uiLayerID);
            EXPECT_EQ(0x2000000u + i, static_cast<unsigned int>(kConfig.GetLayers()[i].eColorFormat));
            EXPECT_EQ(255u, kConfig.GetLayers()[i].ubAlpha);
        }
    }
    std::string kText = Write({5, 3, false});
    // Searching for "<Height>" after the third layer's ID spoils only that layer; the first two
    // stay whole.
    const size_t uiThird = kText.find("<ID>2</ID>");
    kText.replace(kText.find("<Height>", uiThird), 8, "<Heigth>");
    Configurator kConfig;
    bool bResult, bThrew;
    Load(kConfig, kText, bResult, bThrew);
    EXPECT_TRUE(bThrew);
    // The two layers read before the broken block are kept, in file order.
    ASSERT_EQ(2u, kConfig.GetLayers().GetQuantity());
    EXPECT_EQ(1u, kConfig.GetLayers()[1].uiLayerID);
}
