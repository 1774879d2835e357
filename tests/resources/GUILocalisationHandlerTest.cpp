#include "resources/GUILocalisationHandler.h"

#include "core/GUIComponentManager.h"
#include "core/GUIObserver.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/eC_String.h"
#include "resources/GUILocalisationTable.h"
#include "resources/GUIResourceFileHandler.h"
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
    // A later load fills the table again.
    Localisation().LoadLocalisationFile("plain");
    EXPECT_EQ("C", Text(3));
    EXPECT_EQ(10u, Localisation().GetTable().GetNOFLocalisationTexts());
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
