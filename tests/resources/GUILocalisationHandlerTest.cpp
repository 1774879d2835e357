#include "resources/GUILocalisationHandler.h"

#include "core/GUIComponentManager.h"
#include "core/GUIObserver.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/eC_String.h"
#include "resources/GUILocalisationTable.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIFactoryManager.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/RecordingFntWrap.h"
#include "tools/ResourceImageBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class CountingObserver : public CGUIObserver
{
public:
    CountingObserver() : m_uiNotifications(0) {}
    virtual void OnNotification() { ++m_uiNotifications; }
    using CGUIObserver::OnNotification;
    unsigned int m_uiNotifications;
};

std::string Lines(unsigned int uiCount)
{
    std::string kText;
    for (unsigned int i = 1; i <= uiCount; ++i)
        kText += "t" + std::to_string(i) + "\n";
    return kText;
}

class LocalisationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CResourceImageBuilder kBuilder;
        kBuilder.AddFile("plain.lng", "A\n\nC\n");
        kBuilder.AddFile("nofinal.lng", "A\n\nC");
        kBuilder.AddFile("crlf.lng", "\xEF\xBB\xBFone\r\nx\\ny\r\nCaf\xC3\xA9\rz\n");
        kBuilder.AddFile("forty.lng", Lines(40));
        kBuilder.AddFile("german.txt", "Hallo\n");
        kBuilder.AddFile("bom.lng", "\xEF\xBB\xBF");
        kBuilder.AddFile("empty.lng", "");
        ASSERT_TRUE(kBuilder.Build(m_kImage));
        ASSERT_TRUE(Handler().SetResourceData(m_kImage.data(), static_cast<unsigned int>(m_kImage.size())));
        Localisation().AddObserver(&m_kObserver);
    }
    void TearDown() override
    {
        CGUILocalisationHandler::DeleteInstance();
        Handler().DeInit();
    }

    static CGUIResourceFileHandler& Handler() { return CGUIComponentManager::GetInstance().GetResourceFileHandler(); }
    static CGUILocalisationHandler& Localisation()
    {
        return CGUIComponentManager::GetInstance().GetLocalisationHandler();
    }
    static std::string Text(TextResource_t eID) { return Utf8Of(&Localisation().GetText(eID)); }

    std::vector<unsigned char> m_kImage;
    CountingObserver m_kObserver;
};
}  // namespace

TEST_F(LocalisationTest, LinesBecomeTextsByTheirPosition)
{
    const struct
    {
        const char* pcName;
        std::vector<std::string> kTexts;  // texts 0, 1, 2, ...
    } akCases[] = {
        {"plain", {"", "A", "", "C", ""}},
        {"nofinal", {"", "A", "", "C", ""}},
        {"crlf", {"", "one", "x\ny", "Caf\xC3\xA9\rz", ""}},
        {"german.txt", {"", "Hallo"}},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        CGUILocalisationHandler::DeleteInstance();
        CountingObserver kObserver;
        Localisation().AddObserver(&kObserver);
        testing::internal::CaptureStdout();
        Localisation().LoadLocalisationFile(c.pcName);
        EXPECT_EQ("", testing::internal::GetCapturedStdout());
        for (size_t i = 0; i < c.kTexts.size(); ++i)
            EXPECT_EQ(c.kTexts[i], Text(static_cast<TextResource_t>(i))) << i;
        EXPECT_EQ(1u, kObserver.m_uiNotifications);
        EXPECT_EQ(c.pcName, Utf8Of(&Localisation().GetCurrentLanguage()));
        EXPECT_EQ(32u, Localisation().GetTable().GetNOFLocalisationTexts());
        EXPECT_EQ(0u, Handler().GetNumberOfOpenFiles());
    }
}

TEST_F(LocalisationTest, TheTableGrowsByTenAndKeepsTextsBeyondAShorterFile)
{
    Localisation().LoadLocalisationFile("forty");
    EXPECT_EQ(42u, Localisation().GetTable().GetNOFLocalisationTexts());
    EXPECT_EQ("t40", Text(40));
    EXPECT_TRUE(Localisation().IsValidID(41));
    EXPECT_EQ("", Text(41));
    for (TextResource_t eID : {-1, 42, 1000})
        EXPECT_EQ("", Text(eID));
    // A file of fewer lines overwrites its lines only; the table never shrinks.
    Localisation().LoadLocalisationFile("plain");
    EXPECT_EQ("A", Text(1));
    EXPECT_EQ("t4", Text(4));
    EXPECT_EQ(42u, Localisation().GetTable().GetNOFLocalisationTexts());
    // Only a byte-order mark: no text changes, the name is taken and observers told.
    Localisation().LoadLocalisationFile("bom");
    EXPECT_EQ("A", Text(1));
    EXPECT_EQ("bom", Utf8Of(&Localisation().GetCurrentLanguage()));
    EXPECT_EQ(3u, m_kObserver.m_uiNotifications);
}

TEST_F(LocalisationTest, AMissingFileEmptiesTheTable)
{
    Localisation().LoadLocalisationFile("plain");
    m_kObserver.m_uiNotifications = 0;
    for (const char* pcName : {"english", "empty"})
    {
        SCOPED_TRACE(pcName);
        testing::internal::CaptureStdout();
        Localisation().LoadLocalisationFile(pcName);
        const std::string kLog = testing::internal::GetCapturedStdout();
        EXPECT_NE(std::string::npos,
                  kLog.find("ERROR: CGUILocalisationTable::LoadLocalisationFile: Could not open language file: '" +
                            std::string(pcName) + ".lng'.\n"))
            << kLog;
        EXPECT_EQ("plain", Utf8Of(&Localisation().GetCurrentLanguage()));
        EXPECT_FALSE(Localisation().IsValidID(0));
        EXPECT_EQ("", Text(1));
    }
    EXPECT_EQ(2u, m_kObserver.m_uiNotifications);
    // A name the heap could not hold (a join that found no room) names no file:
    // the texts and the language's name stay, and the line says the memory ran
    // short.
    Localisation().LoadLocalisationFile("plain");
    m_kObserver.m_uiNotifications = 0;
    testing::internal::CaptureStdout();
    Localisation().LoadLocalisationFile(eC_String());
    EXPECT_EQ("ERROR: CGUILocalisationTable::LoadLocalisationFile: The text of a line did not fit into the free "
              "memory.\n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ("C", Text(3));
    EXPECT_EQ("plain", Utf8Of(&Localisation().GetCurrentLanguage()));
    EXPECT_EQ(0u, m_kObserver.m_uiNotifications);
    // A later load fills the table again.
    Localisation().LoadLocalisationFile("plain");
    EXPECT_EQ("C", Text(3));
    EXPECT_EQ(10u, Localisation().GetTable().GetNOFLocalisationTexts());
}

// A line whose text does not fit into the free heap beside the dialog loader's
// reserve leaves its text empty, and the load goes on with the next: one line
// names the first such line, its file and its length in characters (not bytes),
// and counts the others. A load of the same file refused alike says nothing more
// (the start loads the configured language, the application the same once again);
// another load in between makes it new. A load that left a line empty does not
// hold its file: the same file loaded again with room, the table untouched in
// between, is read again and the line comes back; once held whole, it is not read
// again, on a short heap neither. (The whole file was refused with "Could not make room for
// 3 texts.", once per load; then the refused load held the file, and the line
// stayed empty until another language was loaded.)
TEST(LocalisationTable, ALineBeyondTheHeapLeavesItsTextEmptyWithOneLine)
{
    const std::string kLong(12000, 'x');
    CResourceImageBuilder kBuilder;
    kBuilder.AddFile("long.lng", "one\n" + kLong + "\nthree\\nnext\n");
    kBuilder.AddFile("longer.lng", "one\n" + kLong + "\n" + kLong + "y\nthree\n");
    kBuilder.AddFile("short.lng", "eins\n");
    kBuilder.AddFile("break.lng", "one\n" + kLong + "\\ny\nthree\\nnext\n");
    kBuilder.AddFile("first.lng", kLong + "\ntwo\n");
    // 6,000 Arabic letters in 12,000 bytes.
    std::string kArabic;
    for (int i = 0; i < 6000; ++i)
        kArabic += "\xD8\xA8";
    kBuilder.AddFile("arabic.lng", "one\n" + kArabic + "\nthree\\nnext\n");
    std::vector<unsigned char> kImage;
    ASSERT_TRUE(kBuilder.Build(kImage));
    CGUIResourceFileHandler& kFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    ASSERT_TRUE(kFiles.SetResourceData(kImage.data(), static_cast<unsigned int>(kImage.size())));
    const std::string kMethod = "ERROR: CGUILocalisationTable::LoadLocalisationFile: ";
    const std::string kLine2 = kMethod + "A text of 12000 characters does not fit into the free memory; line 2 of "
                                         "'long.lng' is left empty.\n";
    // Free beside the reserve: room for the file's buffer, not for a long line.
    const size_t uiShort = CGUIFactoryManager::RECORD_HEAP_RESERVE + 30000;
    const size_t uiRoomy = CGUIFactoryManager::RECORD_HEAP_RESERVE + 200000;
    // Beside the file's buffer, the long line's text once and a half: room for it
    // as it is read, not for it twice, as turning line breaks in it takes.
    const size_t uiOnce = CGUIFactoryManager::RECORD_HEAP_RESERVE + eC_GetBlockCost(12020) +
                          3 * eC_GetBlockCost(2 * kLong.size() + 2) / 2;
    const struct
    {
        const char* pcFile;
        size_t uiFree;
        std::string kLog;
        std::string kSecond;  // text 2
        // Text 2 is set to this before the load; with false the table is as the
        // load before left it.
        bool bSetBefore;
    } ckCases[] = {
        {"long.lng", uiRoomy, "", kLong, true},
        {"long.lng", uiOnce, "", kLong, true},
        {"break.lng", uiOnce,
         kMethod + "A text of 12003 characters does not fit into the free memory; line 2 of 'break.lng' is left "
                   "empty.\n",
         "", true},
        {"long.lng", uiShort, kLine2, "", true},
        {"long.lng", uiShort, "", "", true},
        {"short.lng", uiShort, "", "", true},
        {"long.lng", uiShort, kLine2, "", true},
        // Read again: the load before left line 2 empty (it stayed empty).
        {"long.lng", uiRoomy, "", kLong, false},
        // Held whole: not read again.
        {"long.lng", uiShort, "", kLong, false},
        {"longer.lng", uiShort,
         kMethod + "A text of 12000 characters does not fit into the free memory; line 2 of 'longer.lng' is left "
                   "empty (and 1 more line).\n",
         "", true},
        // Its characters, not its bytes.
        {"arabic.lng", uiShort,
         kMethod + "A text of 6000 characters does not fit into the free memory; line 2 of 'arabic.lng' is left "
                   "empty.\n",
         "", true},
    };
    CGUILocalisationTable kTable;
    // What the load of the file with uiFree bytes free beside the reserve says.
    const auto Load = [&kTable](const char* pcFile, size_t uiFree) {
        testing::internal::CaptureStdout();
        {
            HeapBudgetGuard kGuard;
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + uiFree);
            kTable.LoadLocalisationFile(pcFile);
        }
        return testing::internal::GetCapturedStdout();
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(std::string(c.pcFile) +
                     (c.uiFree == uiRoomy  ? ", roomy"
                      : c.uiFree == uiOnce ? ", once"
                                           : ", short") +
                     (c.bSetBefore ? "" : ", the table untouched"));
        // Text 2 held something before: it does not stand in for the refused line.
        if (c.bSetBefore)
            kTable.SetText(2, "before");
        EXPECT_EQ(c.kLog, Load(c.pcFile, c.uiFree));
        EXPECT_EQ(std::string(c.pcFile) == "short.lng" ? "eins" : "one", Utf8Of(kTable.GetText(1)));
        if (std::string(c.pcFile) != "short.lng")
        {
            EXPECT_TRUE(c.kSecond == Utf8Of(kTable.GetText(2))) << Utf8Of(kTable.GetText(2)).substr(0, 8);
            const bool bThird = std::string(c.pcFile) != "longer.lng";
            EXPECT_EQ(bThird ? "three\nnext" : "", Utf8Of(kTable.GetText(3)));
            // The line break took the place of two characters.
            EXPECT_EQ(bThird ? 10u : 0u, kTable.GetText(3)->GetLength());
        }
    }
    // Nor does a load that left the first line empty, the smallest ID a line has.
    EXPECT_EQ(kMethod + "A text of 12000 characters does not fit into the free memory; line 1 of 'first.lng' is left "
                        "empty.\n",
              Load("first.lng", uiShort));
    EXPECT_EQ("", Load("first.lng", uiRoomy));
    EXPECT_TRUE(kLong == Utf8Of(kTable.GetText(1))) << Utf8Of(kTable.GetText(1)).substr(0, 8);
    kFiles.DeInit();
}

TEST(LocalisationTable, SetTextChecksTheIDAndTurnsBackslashNIntoLineBreaks)
{
    CGUILocalisationTable kTable;
    kTable.SetText(31, "a\\nb\\\\n");
    EXPECT_EQ("a\nb\\\n", Utf8Of(kTable.GetText(31)));
    testing::internal::CaptureStdout();
    EXPECT_THROW(kTable.SetText(32, "x"), CGUIException);
    EXPECT_THROW(kTable.SetText(-1, "x"), CGUIException);
    EXPECT_EQ("ERROR: CGUILocalisationTable::SetText: Invalid text ID 32.\n"
              "ERROR: CGUILocalisationTable::SetText: Invalid text ID -1.\n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ(nullptr, kTable.GetText(5));
}
