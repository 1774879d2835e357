#include "resources/GUIProperties.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "core/GUIComponentManager.h"
#include "core/GUIObserver.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "tests/support/DataPoolFile.h"
#include "tests/support/DialogFiles.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/ResourceImage.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace
{
class CountingObserver : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    virtual void OnNotification() { ++m_iCount; }

    int m_iCount = 0;
};

// A colour record of a properties file: the value is 0xFF000000 + its number.
struct PropertiesFile_t
{
    unsigned int uiVersion;
    int iFirst;
    int iCount;
    unsigned int uiRecords;
    // The record (from 0) written without its "Comment"; -1 for none.
    int iWithoutComment;
};

std::string Write(const PropertiesFile_t& kFile, bool bBinary)
{
    std::unique_ptr<StreamFileWriter> pkWriter(
        bBinary ? new StreamFileWriter("Properties", kFile.uiVersion, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_4BYTE)
                : new StreamFileWriter("Properties", kFile.uiVersion));
    pkWriter->Int("IDofFirstProp", kFile.iFirst);
    pkWriter->Int("PropertyCount", kFile.iCount);
    for (unsigned int i = 0; i < kFile.uiRecords; ++i)
    {
        pkWriter->Tag("GlobalProp");
        pkWriter->Int("ClassVersion", 2);
        pkWriter->Int("PropertyType", CGUIValue::VALUE_HEX);
        pkWriter->Hex("PropertyValue", 0xFF000000u + i);
        if (static_cast<int>(i) != kFile.iWithoutComment)
            pkWriter->String("Comment", "colour " + std::to_string(i));
        pkWriter->Tag("/GlobalProp");
    }
    return pkWriter->Text();
}

class PropertiesTest : public testing::Test
{
protected:
    void TearDown() override
    {
        CGUIProperties::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
    }

    static CGUIProperties& Properties() { return CGUIComponentManager::GetInstance().GetProperties(); }

    // Reads the file from a resource image with the reader of its form; returns
    // the log, and in bThrew whether the read threw.
    std::string Read(const std::string& kFile, bool bBinary, bool& bThrew)
    {
        const std::string kName = bBinary ? "props.bin" : "props.xml";
        m_kImage.Install({{kName, kFile}});
        std::unique_ptr<CGUIStreamReader> pkReader(bBinary ? static_cast<CGUIStreamReader*>(new CGUIStreamReaderBinary)
                                                           : new CGUIStreamReaderXML);
        bThrew = false;
        testing::internal::CaptureStdout();
        try
        {
            Properties().ReadGlobalPropertiesFromFile(kName.c_str());
        }
        catch (CGUIException&)
        {
            bThrew = true;
        }
        EXPECT_EQ(nullptr, pkReader->GetStreamingFile());
        EXPECT_EQ(0u, CGUIComponentManager::GetInstance().GetResourceFileHandler().GetNumberOfOpenFiles());
        return testing::internal::GetCapturedStdout();
    }

    InstalledResourceImage m_kImage;
};
}  // namespace

// A text that the heap cannot copy into its slot is refused with one line naming
// the property and the text's length: a set property keeps its value and tells
// nobody, a new dynamic one keeps its ID with the default value. (The copy was
// stored empty, without a line.)
TEST_F(PropertiesTest, ATextThatDoesNotFitIsRefusedWithOneLine)
{
    const CGUIValue kOld(eC_String("42"), CGUIValue::VALUE_STRING);
    const CGUIValue kLong(eC_String(std::string(4000, 'x').c_str()), CGUIValue::VALUE_STRING);
    Properties().SetGlobalProperty(-7, kOld);
    CountingObserver kObserver;
    Properties().AddObserver(-7, &kObserver);
    GlobalProperty_t iDynamic = 0;
    testing::internal::CaptureStdout();
    {
        HeapBudgetGuard kGuard;
        // Room for the lines, not for a copy of the text.
        HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 4000);
        Properties().SetGlobalProperty(-7, kLong);
        iDynamic = Properties().AddDynamicProperty(kLong);
    }
    EXPECT_EQ("ERROR: CGUIProperties::SetGlobalProperty: A text of 4000 characters does not fit into the free memory; "
              "property -7 keeps its value.\n"
              "ERROR: CGUIProperties::AddDynamicProperty: A text of 4000 characters does not fit into the free "
              "memory; property 2 keeps its value.\n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ(42, Properties().GetGlobalIntegerProperty(-7));
    EXPECT_EQ(0, kObserver.m_iCount);
    EXPECT_EQ(2, iDynamic);
    EXPECT_EQ(0, Properties().GetGlobalIntegerProperty(2));
    Properties().RemoveObserver(-7, &kObserver);
}

// A text is taken only when it leaves the heap's reserve free, less what the text
// it replaces ("42") gives back: at that least free heap it is taken, one byte
// less refuses it with its line. (Property texts filled the heap to its end, and
// the start dialog's labels found no room.)
TEST_F(PropertiesTest, ATextIsTakenOnlyBesideTheHeapsReserve)
{
    const CGUIValue kLong(eC_String(std::string(4000, 'x').c_str()), CGUIValue::VALUE_STRING);
    const size_t uiLeast = static_cast<size_t>(CGUITextIntake::HEAP_RESERVE + CGUITextIntake::StringCost(4000) -
                                               CGUITextIntake::StringCost(2));
    for (const size_t uiFree : {uiLeast, uiLeast - 1})
    {
        SCOPED_TRACE(uiFree);
        Properties().SetGlobalProperty(-7, CGUIValue(eC_String("42"), CGUIValue::VALUE_STRING));
        testing::internal::CaptureStdout();
        {
            HeapBudgetGuard kGuard;
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + uiFree);
            Properties().SetGlobalProperty(-7, kLong);
        }
        const bool bTaken = uiFree == uiLeast;
        EXPECT_EQ(bTaken ? "" : "ERROR: CGUIProperties::SetGlobalProperty: A text of 4000 characters does not fit into "
                                "the free memory; property -7 keeps its value.\n",
                  testing::internal::GetCapturedStdout());
        EXPECT_EQ(bTaken ? 0 : 42, Properties().GetGlobalIntegerProperty(-7));
    }
}

// 25 texts of 50,000 characters become dynamic properties, added or read from a
// file, on a heap that holds them all or only some. The table grows twice on the
// way and moves the values it holds: each property keeps its text whole, or is
// refused with its one line and keeps its ID with the default value. (The growth
// copied the values, and a copy that found no room left a property empty.)
TEST_F(PropertiesTest, TheTablesGrowthMovesItsValues)
{
    const unsigned int cuiCount = 25;
    // Read as a number, a text kept whole is 7, a lost or refused one 0.
    const std::string kText = "7" + std::string(49999, 't');
    const CGUIValue kValue(eC_String(kText.c_str()), CGUIValue::VALUE_STRING);
    StreamFileWriter kFile("Properties", 2);
    kFile.Int("IDofFirstProp", 2);
    kFile.Int("PropertyCount", static_cast<int>(cuiCount));
    for (unsigned int i = 0; i < cuiCount; ++i)
    {
        kFile.Tag("GlobalProp");
        WriteDataPoolValue(kFile, {CGUIValue::VALUE_STRING, kText});
        kFile.String("Comment", "");
        kFile.Tag("/GlobalProp");
    }
    const std::string kFileText = kFile.Text();
    const struct
    {
        const char* pcName;
        bool bFromFile;
        size_t uiFree;
        unsigned int uiWhole;
    } ckCases[] = {
        {"added, all fit", false, 2750000, cuiCount},
        {"added, some fit", false, 1460000, 14},
        // The reader holds each text, read and decoded, while the table takes its copy.
        {"read, some fit", true, 1540000, 12},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcName);
        CGUIProperties::DeleteInstance();
        Properties();
        // The file and its reader are made before the heap is made small.
        m_kImage.Install({{"props.xml", kFileText}});
        CGUIStreamReaderXML kReader;
        testing::internal::CaptureStdout();
        {
            HeapBudgetGuard kGuard;
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + c.uiFree);
            if (c.bFromFile)
                Properties().ReadGlobalPropertiesFromFile("props.xml");
            else
                for (unsigned int i = 0; i < cuiCount; ++i)
                    Properties().AddDynamicProperty(kValue);
        }
        const std::string kLog = testing::internal::GetCapturedStdout();
        unsigned int uiWhole = 0;
        std::string kRefused;
        for (unsigned int i = 0; i < cuiCount; ++i)
        {
            const GlobalProperty_t iID = static_cast<GlobalProperty_t>(2 + i);
            if (Properties().GetGlobalIntegerProperty(iID) == 7)
                ++uiWhole;
            else
                kRefused += std::string("ERROR: CGUIProperties::AddDynamicProperty: A text of 50000 characters does "
                                        "not fit into the free memory; property ") +
                            std::to_string(iID) + " keeps its value.\n";
        }
        EXPECT_EQ(c.uiWhole, uiWhole);
        EXPECT_EQ(kRefused, kLog);
    }
}

TEST_F(PropertiesTest, SlotsReadAsZeroUntilSetAndOnlyTheTwentyIDsAreInRange)
{
    for (int iID = -18; iID <= 1; ++iID)
    {
        EXPECT_EQ(0, Properties().GetGlobalIntegerProperty(iID));
        EXPECT_EQ(0u, Properties().GetGlobalColorProperty(iID));
        EXPECT_EQ(0.0f, Properties().GetGlobalFloatProperty(iID));
        EXPECT_FALSE(Properties().GetGlobalBoolProperty(iID));
    }

    CountingObserver kObserver;
    for (int iID : {-19, 2, INT_MIN, INT_MAX})
    {
        SCOPED_TRACE(iID);
        const std::string kID = std::to_string(iID);
        testing::internal::CaptureStdout();
        EXPECT_THROW(Properties().GetGlobalColorProperty(iID), CGUIException);
        EXPECT_THROW(Properties().GetGlobalBoolProperty(iID), CGUIException);
        Properties().SetGlobalColorProperty(iID, 0xFF00FF00);
        Properties().AddObserver(iID, &kObserver);
        Properties().RemoveObserver(iID, &kObserver);
        EXPECT_EQ("ERROR: CGUIProperties::GetGlobalProperty: Invalid property ID " + kID +
                      ".\n"
                      "ERROR: CGUIProperties::GetGlobalProperty: Invalid property ID " +
                      kID +
                      ".\n"
                      "ERROR: CGUIProperties::SetGlobalProperty: Invalid property ID " +
                      kID +
                      ".\n"
                      "ERROR: CGUIProperties::AddObserver: Invalid property ID " +
                      kID +
                      ".\n"
                      "ERROR: CGUIProperties::RemoveObserver: Invalid property ID " +
                      kID + ".\n",
                  testing::internal::GetCapturedStdout());
    }
    EXPECT_EQ(0, kObserver.m_iCount);
}

// Each setter stores its kind and notifies each observer of the property once; the
// getters convert whatever kind is stored.
TEST_F(PropertiesTest, SettersNotifyTheObserversOfTheirPropertyOnce)
{
    CountingObserver kFirst, kSecond, kOther;
    Properties().AddObserver(-13, &kFirst);
    Properties().AddObserver(-13, &kSecond);
    Properties().AddObserver(-13, &kSecond);
    Properties().AddObserver(-12, &kOther);

    Properties().SetGlobalColorProperty(-13, 0xFF00FF00);
    EXPECT_EQ(0xFF00FF00u, Properties().GetGlobalColorProperty(-13));
    EXPECT_EQ(1, kFirst.m_iCount);
    EXPECT_EQ(1, kSecond.m_iCount);
    EXPECT_EQ(0, kOther.m_iCount);

    Properties().SetGlobalBoolProperty(-1, true);
    EXPECT_TRUE(Properties().GetGlobalBoolProperty(-1));
    EXPECT_EQ(1, Properties().GetGlobalIntegerProperty(-1));
    Properties().SetGlobalProperty(-6, CGUIValue(2.5));
    EXPECT_EQ(2.5f, Properties().GetGlobalFloatProperty(-6));

    Properties().RemoveObserver(-13, &kFirst);
    Properties().SetGlobalColorProperty(-13, 1);
    EXPECT_EQ(1, kFirst.m_iCount);
    EXPECT_EQ(2, kSecond.m_iCount);
}

// Dynamic properties take IDs from 2 on; the table grows by 10 slots at a time and
// observers stay with their property.
TEST_F(PropertiesTest, DynamicPropertiesGrowTheTableByTenAndKeepTheirObservers)
{
    CountingObserver kFramework, kDynamic;
    Properties().AddObserver(-13, &kFramework);
    EXPECT_EQ(20u, Properties().GetNumberOfSlots());
    EXPECT_EQ(2, Properties().AddDynamicProperty(CGUIValue(100)));
    EXPECT_EQ(30u, Properties().GetNumberOfSlots());
    Properties().AddObserver(2, &kDynamic);
    for (int iID = 3; iID <= 11; ++iID)
        EXPECT_EQ(iID, Properties().AddDynamicProperty(CGUIValue(iID * 100)));
    EXPECT_EQ(30u, Properties().GetNumberOfSlots());
    EXPECT_EQ(12, Properties().AddDynamicProperty(CGUIValue(1200)));
    EXPECT_EQ(40u, Properties().GetNumberOfSlots());

    // A free slot reads as 0 and takes a value without notifying anyone.
    EXPECT_EQ(0, Properties().GetGlobalIntegerProperty(13));
    for (int iID = 2; iID <= 12; ++iID)
        EXPECT_EQ(iID == 2 ? 100 : iID * 100, Properties().GetGlobalIntegerProperty(iID));

    Properties().SetGlobalColorProperty(-13, 5);
    Properties().SetGlobalProperty(2, CGUIValue(7));
    EXPECT_EQ(1, kFramework.m_iCount);
    EXPECT_EQ(1, kDynamic.m_iCount);
}

// A property is defined once a setter, the file or a dynamic addition gave it a
// value, 0 included; the flags survive the table's growth, and asking about an ID
// out of range is no error.
TEST_F(PropertiesTest, APropertyIsDefinedOnceItWasGivenAValue)
{
    const auto Defined = [] {
        std::string kIDs;
        for (int iID = -20; iID <= 14; ++iID)
            if (Properties().IsGlobalPropertyDefined(iID))
                kIDs += std::to_string(iID) + " ";
        return kIDs;
    };
    testing::internal::CaptureStdout();
    EXPECT_EQ("", Defined());
    EXPECT_EQ("", testing::internal::GetCapturedStdout());

    Properties().SetGlobalColorProperty(-16, 0);
    Properties().SetGlobalBoolProperty(1, false);
    bool bThrew = false;
    EXPECT_EQ("", Read(Write({2, -13, 3, 3, -1}, false), false, bThrew));
    EXPECT_EQ("-16 -13 -12 -11 1 ", Defined());
    for (int i = 0; i < 11; ++i)
        Properties().AddDynamicProperty(CGUIValue(i));
    EXPECT_EQ(40u, Properties().GetNumberOfSlots());
    EXPECT_EQ("-16 -13 -12 -11 1 2 3 4 5 6 7 8 9 10 11 12 ", Defined());
}

// Many dynamic properties: the table still grows by exactly ten slots at a time,
// whatever storage it keeps in reserve, and an ID beyond its slots stays out of
// range.
TEST_F(PropertiesTest, ManyDynamicPropertiesKeepTheirIDsValuesAndObservers)
{
    CountingObserver kFirst;
    for (int iID = 2; iID <= 201; ++iID)
    {
        ASSERT_EQ(iID, Properties().AddDynamicProperty(CGUIValue(iID)));
        ASSERT_EQ(30u + 10u * ((static_cast<unsigned int>(iID) - 2u) / 10u), Properties().GetNumberOfSlots());
        if (iID == 2)
            Properties().AddObserver(2, &kFirst);
    }
    EXPECT_EQ(220u, Properties().GetNumberOfSlots());
    for (int iID : {2, 57, 201})
        EXPECT_EQ(iID, Properties().GetGlobalIntegerProperty(iID));
    testing::internal::CaptureStdout();
    EXPECT_THROW(Properties().GetGlobalIntegerProperty(220 - 18), CGUIException);
    EXPECT_EQ("ERROR: CGUIProperties::GetGlobalProperty: Invalid property ID 202.\n",
              testing::internal::GetCapturedStdout());
    Properties().SetGlobalProperty(2, CGUIValue(-2));
    EXPECT_EQ(1, kFirst.m_iCount);
}

// Framework and dynamic records in both forms; a reload of a file whose dynamic
// records are numbered from 2 updates them instead of adding more.
TEST_F(PropertiesTest, AFileSetsFrameworkAndDynamicPropertiesAndReloadsInPlace)
{
    for (bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary ? "binary" : "XML");
        CGUIProperties::DeleteInstance();
        CountingObserver kFramework, kSlot1, kDynamic;
        Properties().AddObserver(-13, &kFramework);
        Properties().AddObserver(1, &kSlot1);

        bool bThrew = false;
        const std::string kFile = Write({2, -18, 21, 21, -1}, bBinary);
        EXPECT_EQ("", Read(kFile, bBinary, bThrew));
        EXPECT_FALSE(bThrew);
        for (int iID = -18; iID <= 2; ++iID)
            EXPECT_EQ(0xFF000000u + static_cast<unsigned int>(iID + 18), Properties().GetGlobalColorProperty(iID));
        EXPECT_EQ(1, kFramework.m_iCount);
        EXPECT_EQ(1, kSlot1.m_iCount);

        Properties().AddObserver(2, &kDynamic);
        Properties().SetGlobalColorProperty(2, 0);
        EXPECT_EQ("", Read(kFile, bBinary, bThrew));
        EXPECT_EQ(0xFF000014u, Properties().GetGlobalColorProperty(2));
        EXPECT_EQ(2, kDynamic.m_iCount);
        // Still the one dynamic property: slot 21 (ID 3) was never used.
        EXPECT_EQ(3, Properties().AddDynamicProperty(CGUIValue(0)));
    }
}

// Files that fail: what is logged, whether it reaches the caller, and which
// records took effect (a count of values set from ID -18 on, or the IDs the
// records were stored under).
TEST_F(PropertiesTest, BrokenFilesAreLoggedAndKeepWhatWasRead)
{
    const std::string kCaught =
        "ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Caught a streaming exception. ";
    const struct
    {
        const char* pcCase;
        PropertiesFile_t kFile;
        bool bBinary;
        std::string kLog;
        bool bThrows;
        int iFirstSet;
        unsigned int uiSet;
    } ckCases[] = {
        {"wrong version",
         {1, -18, 3, 3, -1},
         false,
         "ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Invalid file version, got version 1, expected version "
         "2.\nERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Could not read properties.\n",
         true,
         -18,
         0},
        {"third record without comment",
         {2, -18, 5, 5, 2},
         false,
         kCaught + "Problem encountered while streaming file props.xml (Line 21) \nExpected tag: Comment. Read tag: "
                   "/GlobalProp. \n",
         false,
         -18,
         3},
        {"IDs taken from a free slot on", {2, 7, 3, 3, -1}, false, "", false, 2, 3},
        {"first ID plus count beyond the int range", {2, INT_MAX, 2, 2, -1}, true, "", false, 2, 2},
        {"negative count", {2, -18, -5, 1, -1}, true, "", false, -18, 0},
        {"count beyond the file",
         {2, -18, INT_MAX, 2, -1},
         true,
         "ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Count 2147483647 does not fit into the 48 bytes left "
         "in the file.\n" +
             kCaught + "Problem encountered while streaming file props.bin (Line 1) \n",
         false,
         -18,
         0},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcCase);
        CGUIProperties::DeleteInstance();
        bool bThrew = false;
        EXPECT_EQ(kCase.kLog, Read(Write(kCase.kFile, kCase.bBinary), kCase.bBinary, bThrew));
        EXPECT_EQ(kCase.bThrows, bThrew);
        for (unsigned int i = 0; i < kCase.uiSet; ++i)
            EXPECT_EQ(0xFF000000u + i, Properties().GetGlobalColorProperty(kCase.iFirstSet + static_cast<int>(i)));
        EXPECT_EQ(0u, Properties().GetGlobalColorProperty(kCase.iFirstSet + static_cast<int>(kCase.uiSet)));
    }
}

// With both resource-file settings on, a name gets the kind's prefix and the
// reader's suffix; a file no source has reaches the caller.
TEST_F(PropertiesTest, FileNamesTakePrefixAndSuffixAndAMissingFileThrows)
{
    m_kImage.Install({{"properties_theme.xml", Write({2, -13, 1, 1, -1}, false)}});
    CGUIResourceManager& kResources = CGUIComponentManager::GetInstance().GetResourceManager();
    kResources.SetPredictResourceFileExtension(true);
    kResources.SetAddResourceFilePrefix(true);
    CGUIStreamReaderXML kReader;
    testing::internal::CaptureStdout();
    Properties().ReadGlobalPropertiesFromFile("theme");
    EXPECT_EQ(0xFF000000u, Properties().GetGlobalColorProperty(-13));
    EXPECT_THROW(Properties().ReadGlobalPropertiesFromFile("other"), CGUIException);
    EXPECT_EQ("ERROR: CGUIResourceFileHandler::Open: Could not find file 'properties_other.xml'.\n"
              "ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Could not open file properties_other.xml.\n"
              "ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Could not read properties.\n",
              testing::internal::GetCapturedStdout());
}
