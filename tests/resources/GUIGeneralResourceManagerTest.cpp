/*
 * Tests the general resource manager against a resource image of two small text files, which each
 * test installs in the resource file handler before it runs. The manager singleton is deleted and
 * the handler reset after each test. One test checks whether a loaded resource's bytes stay inside
 * the image or are copied, depending on the handler's copy setting. It also checks that observers
 * are told of loads but not unloads, and that interpreters receive the whole resource. The other
 * test checks the errors logged for a missing file and for out-of-range IDs, and what resizing the
 * table keeps or drops.
 */
#include "resources/GUIGeneralResourceManager.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/eC_File.h"
#include "comps/eC/code/eC_String.h"
#include "resources/GUIGeneralResourceInterpreter.h"
#include "resources/GUIGeneralResourceObserver.h"
#include "resources/GUIResourceFileHandler.h"
#include "tools/ResourceImageBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Counts OnResourceChange calls so the tests can check how often observers of a resource ID were
// notified.
class CountingObserver : public CGUIGeneralResourceObserver
{
public:
    CountingObserver() : m_uiChanges(0) {}
    virtual void OnResourceChange() { ++m_uiChanges; }
    unsigned int m_uiChanges;
};

// Reads the whole file as text.
class TextInterpreter : public CGUIGeneralResourceInterpreter
{
public:
    // Reads every remaining byte of the file into a buffer and keeps it as text, so a test can
    // compare it with the file's contents.
    virtual void Interpret(eC_File* pkFile)
    {
        std::vector<unsigned char> kBytes(pkFile->GetRemainingBytes());
        pkFile->Read8(kBytes.data(), static_cast<unsigned int>(kBytes.size()));
        m_kText.assign(kBytes.begin(), kBytes.end());
    }
    std::string m_kText;
};

class GeneralResourceTest : public testing::Test
{
protected:
    // The image holds layout.txt ("keys", 4 bytes) and other.txt; m_kImage stays alive for the
    // whole test, because uncopied resource data points straight into it.
    void SetUp() override
    {
        CResourceImageBuilder kBuilder;
        kBuilder.AddFile("layout.txt", "keys");
        kBuilder.AddFile("other.txt", "more keys");
        ASSERT_TRUE(kBuilder.Build(m_kImage));
        ASSERT_TRUE(Handler().SetResourceData(m_kImage.data(), static_cast<unsigned int>(m_kImage.size())));
    }
    // Copying is switched off again so the next test starts with in-place bytes, and the manager
    // singleton is deleted so that no table or observer carries over.
    void TearDown() override
    {
        Handler().SetCopyImageFiles(false);
        Handler().DeInit();
        CGUIGeneralResourceManager::DeleteInstance();
    }

    static CGUIResourceFileHandler& Handler() { return CGUIComponentManager::GetInstance().GetResourceFileHandler(); }
    static CGUIGeneralResourceManager& Manager()
    {
        return CGUIComponentManager::GetInstance().GetGeneralResourceManager();
    }

    std::vector<unsigned char> m_kImage;
};
}  // namespace

TEST_F(GeneralResourceTest, InPlaceOrCopiedBytesReachObserversAndInterpreters)
{
    for (bool bCopy : {false, true})
    {
        SCOPED_TRACE(bCopy ? "copied" : "in place");
        // With copying off, the data points into m_kImage and does not own its buffer; with it on,
        // the data owns a separate copy.
        Handler().SetCopyImageFiles(bCopy);
        CGUIGeneralResourceManager& kManager = Manager();
        CountingObserver kObserver;
        kManager.AddObserver(1, &kObserver);
        // The same observer is added twice, yet a single load raises the count to 1, not 2.
        kManager.AddObserver(1, &kObserver);
        kManager.LoadResource("layout.txt", 1);
        EXPECT_EQ(1u, kObserver.m_uiChanges);

        const CGUIGeneralResourceManager::CGUIGeneralResourceData* pkData = kManager.GetData(1);
        ASSERT_NE(nullptr, pkData);
        EXPECT_EQ(4u, pkData->GetSize());
        EXPECT_EQ(bCopy, pkData->OwnsBuffer());
        // This pointer range check is true exactly when the bytes were not copied.
        const bool bInImage = pkData->GetData() >= m_kImage.data() && pkData->GetData() < m_kImage.data() + m_kImage.size();
        EXPECT_EQ(!bCopy, bInImage);
        TextInterpreter kInterpreter;
        kManager.ApplyInterpreter(1, kInterpreter);
        EXPECT_EQ("keys", kInterpreter.m_kText);
        EXPECT_EQ(0u, Handler().GetNumberOfOpenFiles());

        // Reloading notifies again; unloading notifies nobody; observers stay across both.
        kManager.LoadResource("other.txt", 1);
        kManager.UnloadResource(1);
        kManager.UnloadResource(1);
        EXPECT_EQ(2u, kObserver.m_uiChanges);
        kManager.RemoveObserver(1, &kObserver);
        kManager.RemoveObserver(1, &kObserver);
        kManager.LoadResource("layout.txt", 1);
        EXPECT_EQ(2u, kObserver.m_uiChanges);
        // Deleting the manager ends each pass, so the second pass starts with an empty table and
        // no observers.
        CGUIGeneralResourceManager::DeleteInstance();
    }
}

TEST_F(GeneralResourceTest, MissingFilesAndBadIDsAreLogged)
{
    CGUIGeneralResourceManager& kManager = Manager();
    CountingObserver kObserver;
    kManager.AddObserver(-4, &kObserver);
    TextInterpreter kInterpreter;
    testing::internal::CaptureStdout();
    // The missing file logs two lines and leaves the slot empty, so ApplyInterpreter throws; the
    // observer is still counted once.
    kManager.LoadResource("missing.txt", -4);
    EXPECT_THROW(kManager.ApplyInterpreter(-4, kInterpreter), CGUIException);
    std::string kLog = testing::internal::GetCapturedStdout();
    EXPECT_EQ("ERROR: CGUIResourceFileHandler::Open: Could not find file 'missing.txt'.\n"
              "ERROR: CGUIGeneralResourceData::CGUIGeneralResourceData: Can not open file 'missing.txt'\n"
              "ERROR: CGUIGeneralResourceManager::ApplyInterpreter: Requested resource not found: -4. Failed to "
              "apply CGUIGeneralResourceInterpreter.\n",
              kLog);
    EXPECT_EQ(1u, kObserver.m_uiChanges);

    // The table holds IDs -4 to 1.
    for (GeneralResource_t eID : {2, -5})
    {
        // ID 2 lies one above the range and -5 one below; each of the five calls logs its own
        // method name with the ID, then throws.
        const std::string kID = std::to_string(eID);
        testing::internal::CaptureStdout();
        EXPECT_THROW(kManager.LoadResource("layout.txt", eID), CGUIException);
        EXPECT_THROW(kManager.UnloadResource(eID), CGUIException);
        EXPECT_THROW(kManager.ApplyInterpreter(eID, kInterpreter), CGUIException);
        EXPECT_THROW(kManager.AddObserver(eID, &kObserver), CGUIException);
        EXPECT_THROW(kManager.RemoveObserver(eID, &kObserver), CGUIException);
        kLog = testing::internal::GetCapturedStdout();
        std::string kExpected;
        for (const char* pcMethod : {"LoadResource", "UnloadResource", "ApplyInterpreter", "AddObserver", "RemoveObserver"})
            kExpected += "ERROR: CGUIGeneralResourceManager::" + std::string(pcMethod) +
                         ": Given resource ID is out of range: " + kID + "\n";
        EXPECT_EQ(kExpected, kLog);
    }

    // Growth keeps what is loaded and observed; shrinking drops it.
    kManager.LoadResource("layout.txt", 1);
    kManager.AddObserver(1, &kObserver);
    // Growing to 10 entries keeps the data and observer of slot 1, so the reload raises the count
    // to 2.
    kManager.SetNOFResources(10);
    EXPECT_NE(nullptr, kManager.GetData(1));
    kManager.LoadResource("layout.txt", 1);
    EXPECT_EQ(2u, kObserver.m_uiChanges);
    // After shrinking to 3, GetNOFResources reports 3 and slot 1 has no data.
    kManager.SetNOFResources(3);
    EXPECT_EQ(3u, kManager.GetNOFResources());
    EXPECT_EQ(nullptr, kManager.GetData(1));
}
