#include "resources/GUIDataPool.h"

#include "Include/Core/Control/GUI.h"
#include "comps/eC/code/GUIException.h"
#include "core/GUIComponentManager.h"
#include "core/GUIInputMedia.h"
#include "resources/DataPoolConnector.h"
#include "resources/DataPoolEntry.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "tests/support/DataPoolFile.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/PoolOnShortHeap.h"
#include "tests/support/ResourceImage.h"
#include "tests/support/StringText.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Records every value shown, as "kind:text", publishes it as a control does, and
// then runs an action if one is set.
class BoundObject : public CGUIObject
{
public:
    BoundObject(CGUICompositeObject* pkParent, ObjectHandle_t uiID) : CGUIObject(pkParent, 0, 0, 10, 10, uiID) {}

    virtual bool SetValue(const CGUIValue& kValue)
    {
        m_kShown.push_back(std::to_string(kValue.GetType()) + ":" + ToStd(kValue.ToString()));
        CGUIObject::SetValue(kValue);
        if (m_fnOnValue)
            m_fnOnValue(kValue);
        return false;
    }

    std::vector<std::string> m_kShown;
    std::function<void(const CGUIValue&)> m_fnOnValue;
};

class DataPoolTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pkRoot = new CGUI(0, 0, 800, 480);
        CGUIComponentManager::GetInstance().GetResourceManager().SetPredictResourceFileExtension(false);
    }
    void TearDown() override { delete m_pkRoot; }

    // An object with the ID bound to the entry, its first value (from the binding)
    // forgotten.
    BoundObject* Bound(ObjectHandle_t uiID, DataPoolResource_t eEntry)
    {
        BoundObject* pkObject = new BoundObject(m_pkRoot, uiID);
        CGUIDataPool::AutoRegister(eEntry, uiID);
        pkObject->m_kShown.clear();
        return pkObject;
    }

    // Reading the file throws with the two lines of a table of that size refused,
    // and the table keeps its first five entries.
    static void ExpectTableRefused(const char* pcName, unsigned int uiSize)
    {
        testing::internal::CaptureStdout();
        EXPECT_THROW(CGUIDataPool::ReadDataPoolFromFile(pcName), CGUIException);
        EXPECT_EQ(TableRefused(uiSize), testing::internal::GetCapturedStdout());
        EXPECT_EQ(5u, CGUIDataPool::GetNOFDataPoolResources());
    }

    static std::string TableRefused(unsigned int uiSize)
    {
        return "ERROR: CGUIDataPool::SetNOFDataPoolResources: Could not allocate " + std::to_string(uiSize) +
               " entries.\nERROR: CGUIDataPool::ReadDataPoolFromFile: Error while reading DataPool from file.\n";
    }

    // "kind:text", or "none" for a value that has none.
    static std::string Value(DataPoolResource_t eID, unsigned int uiX = 0, unsigned int uiY = 0)
    {
        CGUIValue kValue(eC_String("unset"), CGUIValue::VALUE_STRING);
        CGUIDataPool::Get(eID, kValue, uiX, uiY);
        return kValue.IsTextLost() ? "none" : std::to_string(kValue.GetType()) + ":" + ToStd(kValue.ToString());
    }

    // The cells of the entry, row by row, as reads give them; a read says nothing.
    static std::vector<std::string> Cells(DataPoolResource_t eID)
    {
        std::vector<std::string> kCells;
        const CDataPoolEntry* pkEntry = CGUIDataPool::GetEntry(eID);
        if (!pkEntry)
            return kCells;
        testing::internal::CaptureStdout();
        for (unsigned int y = 0; y < pkEntry->GetQuantityY(); ++y)
            for (unsigned int x = 0; x < pkEntry->GetQuantityX(); ++x)
                kCells.push_back(Value(eID, x, y));
        EXPECT_EQ("", testing::internal::GetCapturedStdout());
        return kCells;
    }

    TestClock m_kClock;
    CGUI* m_pkRoot = nullptr;
};

// IDs outside the table, negative ones included, are passed over by every
// operation.
TEST_F(DataPoolTest, IDsOutsideTheTableAreIgnored)
{
    BoundObject* pkObject = new BoundObject(m_pkRoot, 9);
    for (DataPoolResource_t eID : {-1, 5, 0x7FFFFFFF, static_cast<DataPoolResource_t>(0x80000000u)})
    {
        SCOPED_TRACE(eID);
        CGUIDataPool::Set(eID, CGUIValue(3));
        EXPECT_FALSE(CGUIDataPool::HasPendingNotifications());
        EXPECT_EQ("2:unset", Value(eID));
        CGUIDataPool::Register(eID, pkObject->GetDataPoolConnector());
        CGUIDataPool::AutoRegister(eID, 9);
        EXPECT_EQ(0u, pkObject->GetDataPoolConnector()->GetSubjectCount());
    }
    EXPECT_TRUE(pkObject->m_kShown.empty());
}

// Outside the matrix a read gives the value at (0, 0) and a write does nothing;
// a kept resize copies the overlapping block; a zero dimension is refused.
TEST_F(DataPoolTest, MatrixAccessAndResizing)
{
    CDataPoolEntry& kEntry = *CGUIDataPool::GetEntry(1);
    kEntry.SetQuantity(3, 2, false);
    for (unsigned int i = 0; i < 6; ++i)
        CGUIDataPool::Set(1, CGUIValue(static_cast<int>(10 + i)), i % 3, i / 3);
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ("0:15", Value(1, 2, 1));
    EXPECT_EQ("0:10", Value(1, 3, 1));
    CGUIDataPool::Set(1, CGUIValue(99), 0, 2);
    EXPECT_FALSE(CGUIDataPool::HasPendingNotifications());
    EXPECT_EQ("0:10", Value(1, 0, 0));

    // The same count in another shape keeps storage order.
    kEntry.SetQuantity(2, 3, false);
    EXPECT_EQ("0:12", Value(1, 0, 1));
    kEntry.SetQuantity(3, 2, false);
    kEntry.SetQuantity(2, 3, true);
    EXPECT_EQ("0:13", Value(1, 0, 1));
    EXPECT_EQ("0:0", Value(1, 0, 2));

    testing::internal::CaptureStdout();
    kEntry.SetQuantity(0, 4, true);
    EXPECT_EQ("ERROR: DataPoolEntry::SetMaxSize: Minimum dimension is at least 1/1. Ignored. \n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ(2u, kEntry.GetQuantityX());
    EXPECT_EQ(3u, kEntry.GetQuantityY());
}

// A write is a change when the kind differs or the value does; a burst of
// changes gives one delivery of the last value.
TEST_F(DataPoolTest, OnlyChangesAreDeliveredOncePerPass)
{
    BoundObject* pkObject = new BoundObject(m_pkRoot, 9);
    CGUIDataPool::Register(2, pkObject->GetDataPoolConnector());
    ASSERT_EQ(std::vector<std::string>{"0:0"}, pkObject->m_kShown);
    const struct
    {
        CGUIValue kWrite;
        bool bDelivered;
    } ckCases[] = {
        {CGUIValue(0), false},
        {CGUIValue(eC_String("0"), CGUIValue::VALUE_STRING), true},
        {CGUIValue(eC_String("0"), CGUIValue::VALUE_STRING), false},
        {CGUIValue(0), true},
        {CGUIValue(1.0), true},
    };
    for (const auto& kCase : ckCases)
    {
        pkObject->m_kShown.clear();
        CGUIDataPool::Set(2, kCase.kWrite);
        CGUIDataPool::ProcessNotifications();
        EXPECT_EQ(kCase.bDelivered ? 1u : 0u, pkObject->m_kShown.size()) << ToStd(kCase.kWrite.ToString());
    }
    pkObject->m_kShown.clear();
    CGUIDataPool::Set(2, CGUIValue(7));
    CGUIDataPool::Set(2, CGUIValue(8));
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(std::vector<std::string>{"0:8"}, pkObject->m_kShown);
}

// A changed text that the heap cannot copy into the entry, or that a copy on
// its way lost, is refused with one line naming the entry and the text's
// length; the entry keeps its value and queues nothing. The same text compares
// equal without a copy, and a number needs no heap. (Two copies that both failed
// compared equal, and the change passed for none, without a line.) A read whose
// copy of a text fails says so too.
TEST_F(DataPoolTest, AChangedTextThatCannotBeCopiedIsRefusedWithOneLine)
{
    const std::string kA(4000, 'a');
    const CGUIValue kTextA(eC_String(kA.c_str()), CGUIValue::VALUE_STRING);
    const CGUIValue kSameA(kTextA);
    // One character longer: a text of the same length would take the stored one's buffer.
    const CGUIValue kTextB(eC_String(std::string(4001, 'b').c_str()), CGUIValue::VALUE_STRING);
    const CGUIValue kSeven(7);
    const std::string kRefused = "A text of 4001 characters does not fit into the free memory; entry 1 keeps its "
                                 "value.\n";
    const struct
    {
        const char* pcName;
        const CGUIValue& kValue;
        bool bLostOnTheWay;  // copied on the dry heap before it is set
        std::string kLog;
        std::string kStored;
    } ckCases[] = {
        {"another text", kTextB, false, "ERROR: CDataPoolEntry::Set: " + kRefused, "2:" + kA},
        {"another text, its copy lost on the way", kTextB, true, "ERROR: CDataPoolEntry::Set: " + kRefused, "2:" + kA},
        {"the same text", kSameA, false, "", "2:" + kA},
        {"a number", kSeven, false, "", "0:7"},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcName);
        CGUIDataPool::Set(1, kTextA);
        CGUIDataPool::ProcessNotifications();
        testing::internal::CaptureStdout();
        {
            HeapBudgetGuard kGuard;
            // Room for the lines, not for a copy of a text.
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 4000);
            if (c.bLostOnTheWay)
                CGUIDataPool::Set(1, CGUIValue(c.kValue));
            else
                CGUIDataPool::Set(1, c.kValue);
        }
        EXPECT_EQ(c.kLog, testing::internal::GetCapturedStdout());
        EXPECT_EQ(c.kStored != "2:" + kA, CGUIDataPool::HasPendingNotifications());
        EXPECT_TRUE(c.kStored == Value(1)) << Value(1).substr(0, 8);
    }
    // A read that cannot copy the text says so; the value read has lost it.
    CGUIValue kRead;
    CGUIDataPool::Set(1, kTextA);
    testing::internal::CaptureStdout();
    {
        HeapBudgetGuard kGuard;
        HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 4000);
        CGUIDataPool::Get(1, kRead);
    }
    EXPECT_EQ("ERROR: CGUIDataPool::Get: A text of 4000 characters does not fit into the free memory; the value read "
              "from entry 1 has none.\n",
              testing::internal::GetCapturedStdout());
    EXPECT_TRUE(kRead.IsTextLost());
}

// A line said where the heap is dry is made without it, whole, numbers and all.
// (It was joined on the heap, and came out as its caller's line that its text did
// not fit.)
TEST_F(DataPoolTest, ALineWhoseTextTheHeapCannotHoldNamesItsCaller)
{
    bool bThrew = false;
    testing::internal::CaptureStdout();
    {
        HeapBudgetGuard kGuard;
        kGuard.Exhaust();
        try
        {
            CGUIDataPool::SetNOFDataPoolResources(100000);
        }
        catch (const CGUIException&)
        {
            bThrew = true;
        }
    }
    EXPECT_EQ("ERROR: CGUIDataPool::SetNOFDataPoolResources: Could not allocate 100000 entries.\n",
              testing::internal::GetCapturedStdout());
    EXPECT_TRUE(bThrew);
    EXPECT_EQ(5u, CGUIDataPool::GetNOFDataPoolResources());
}

// An object's own change reaches the entry and, through the next delivery, every
// bound object; the originator's echo ends the exchange.
TEST_F(DataPoolTest, AnObjectsChangeIsWrittenBackAndDeliveredToAll)
{
    BoundObject* pkSlider = Bound(1, 3);
    BoundObject* pkLabel = Bound(2, 3);
    pkSlider->SetValue(CGUIValue(42));
    EXPECT_EQ("0:42", Value(3));
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(std::vector<std::string>({"0:42", "0:42"}), pkSlider->m_kShown);
    EXPECT_EQ(std::vector<std::string>{"0:42"}, pkLabel->m_kShown);
    EXPECT_FALSE(CGUIDataPool::HasPendingNotifications());
}

// A change to an entry not delivered yet in this pass is delivered in the pass;
// one to an entry already delivered, from the GUI task or another task, waits
// for the next pass instead of being lost.
TEST_F(DataPoolTest, ChangesDuringADeliveryAreNeitherLostNorRepeated)
{
    BoundObject* pkFirst = Bound(1, 1);
    BoundObject* pkSecond = Bound(2, 2);
    BoundObject* pkThird = Bound(3, 3);
    pkSecond->m_fnOnValue = [](const CGUIValue& kValue) {
        if (kValue.ToInt() != 5)
            return;
        CGUIDataPool::Set(3, CGUIValue(6));
        std::thread kOther([] { CGUIDataPool::Set(1, CGUIValue(7)); });
        kOther.join();
    };
    CGUIDataPool::Set(1, CGUIValue(4));
    CGUIDataPool::Set(2, CGUIValue(5));
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(std::vector<std::string>{"0:4"}, pkFirst->m_kShown);
    EXPECT_EQ(std::vector<std::string>{"0:6"}, pkThird->m_kShown);
    EXPECT_TRUE(CGUIDataPool::HasPendingNotifications());
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(std::vector<std::string>({"0:4", "0:7"}), pkFirst->m_kShown);
    EXPECT_FALSE(CGUIDataPool::HasPendingNotifications());
}

// An object that throws leaves its entry and those after it queued; the next
// pass delivers them all.
TEST_F(DataPoolTest, AFailedDeliveryKeepsTheRestQueued)
{
    BoundObject* pkFirst = Bound(1, 1);
    BoundObject* pkSecond = Bound(2, 2);
    BoundObject* pkThird = Bound(3, 3);
    bool bThrow = true;
    pkSecond->m_fnOnValue = [&bThrow](const CGUIValue&) {
        if (bThrow)
            throw CGUIException();
    };
    for (DataPoolResource_t eID : {1, 2, 3})
        CGUIDataPool::Set(eID, CGUIValue(eID * 10));
    EXPECT_THROW(CGUIDataPool::ProcessNotifications(), CGUIException);
    EXPECT_TRUE(pkThird->m_kShown.empty());
    bThrow = false;
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(1u, pkFirst->m_kShown.size());
    EXPECT_EQ(std::vector<std::string>({"0:20", "0:20"}), pkSecond->m_kShown);
    EXPECT_EQ(std::vector<std::string>{"0:30"}, pkThird->m_kShown);
}

// Entries deleted by a shrink leave the pending list with them.
TEST_F(DataPoolTest, AShrinkDropsTheDeletedEntriesChanges)
{
    CGUIDataPool::SetNOFDataPoolResources(9);
    CGUIDataPool::Set(8, CGUIValue(1));
    ASSERT_TRUE(CGUIDataPool::HasPendingNotifications());
    CGUIDataPool::SetNOFDataPoolResources(5);
    EXPECT_FALSE(CGUIDataPool::HasPendingNotifications());
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(5u, CGUIDataPool::GetNOFDataPoolResources());
}

// A binding recorded for an ID is made when an object with that ID is created,
// with the entry's current value; ID 0 is never bound, a twice-listed ID once.
TEST_F(DataPoolTest, RecordedBindingsAreMadeAtCreation)
{
    CGUIDataPool::Set(4, CGUIValue(12));
    CGUIDataPool::AutoRegister(4, 8);
    CGUIDataPool::AutoRegister(4, 8);
    CGUIDataPool::AutoRegister(2, 0);
    // IDs out of order, and one again after another.
    for (DataPoolResource_t eID : {3, 1, 3, 1, 2})
        CGUIDataPool::AutoRegister(eID, 9);
    // The ID constructor binds (its base cannot reach the derived SetValue yet);
    // a streamed object is notified once it is complete, as here.
    BoundObject* pkLate = new BoundObject(nullptr, 8);
    ASSERT_NE(nullptr, pkLate->FindDataPoolConnector());
    EXPECT_EQ(1u, pkLate->FindDataPoolConnector()->GetSubjectCount());
    m_pkRoot->AddObject(pkLate);
    pkLate->NotifyOfCreation();
    EXPECT_EQ(std::vector<std::string>{"0:12"}, pkLate->m_kShown);
    EXPECT_EQ(1u, pkLate->GetDataPoolConnector()->GetSubjectCount());
    BoundObject* pkThree = new BoundObject(m_pkRoot, 9);
    EXPECT_EQ(3u, pkThree->GetDataPoolConnector()->GetSubjectCount());
    BoundObject* pkNone = new BoundObject(m_pkRoot, 0);
    pkNone->NotifyOfCreation();
    EXPECT_EQ(nullptr, pkNone->FindDataPoolConnector());
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(std::vector<std::string>({"0:12", "0:12"}), pkLate->m_kShown);
}

// A value left pending keeps the main loop from waiting, and the next pass
// delivers it.
TEST_F(DataPoolTest, PendingChangesMakeTheNextWaitZero)
{
    BoundObject* pkObject = Bound(1, 1);
    // The object changes the entry again after its delivery: that is left pending.
    pkObject->m_fnOnValue = [](const CGUIValue& kValue) {
        if (kValue.ToInt() == 1)
            CGUIDataPool::Set(1, CGUIValue(2));
    };
    CGUIDataPool::Set(1, CGUIValue(1));
    m_pkRoot->RunOnce();
    EXPECT_EQ(0u, CGUI::GetNextIdleTime());
    m_pkRoot->RunOnce();
    EXPECT_EQ(1000u, CGUI::GetNextIdleTime());
    EXPECT_EQ("0:2", pkObject->m_kShown.back());
}

// ---- The data-pool file ----

// As it reads a matrix's column count, after which the pool weighs the matrix,
// the reader leaves the kernel heap exactly the given number of bytes free.
template <typename Reader_t>
class FreeHeapAtColumnCount : public Reader_t
{
public:
    explicit FreeHeapAtColumnCount(size_t uiFree) : m_uiFree(uiFree) {}
    unsigned int ReadUInt(const char* pcTag) override
    {
        const unsigned int uiValue = Reader_t::ReadUInt(pcTag);
        if (std::strcmp(pcTag, "ColumnCount") == 0)
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + m_uiFree);
        return uiValue;
    }

private:
    size_t m_uiFree;
};

// After it read the text of the given value record (counting from 1), the reader
// leaves the kernel heap exactly the given number of bytes free, or, with
// bLose, refuses the text read as a reader refuses a text it could not make,
// giving the null string.
template <typename Reader_t>
class FreeHeapAtText : public Reader_t
{
public:
    FreeHeapAtText(unsigned int uiText, size_t uiFree, bool bLose) : m_uiText(uiText), m_uiFree(uiFree), m_bLose(bLose)
    {
    }
    eC_String ReadString(const char* pcTag) override
    {
        eC_String kText = Reader_t::ReadString(pcTag);
        if (std::strcmp(pcTag, CGUIValue::XMLTAG_PROPERTYVALUE) != 0 || ++m_uiRead != m_uiText)
            return kText;
        if (m_bLose)
        {
            this->RefuseString("FreeHeapAtText::ReadString", pcTag, kText.GetLength());
            return eC_String();
        }
        HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + m_uiFree);
        return kText;
    }

private:
    unsigned int m_uiText;
    size_t m_uiFree;
    bool m_bLose;
    unsigned int m_uiRead = 0;
};

class DataPoolFileTest : public DataPoolTest, public testing::WithParamInterface<bool>
{
protected:
    std::unique_ptr<StreamFileWriter> Writer(unsigned int uiVersion)
    {
        if (GetParam())
            return std::unique_ptr<StreamFileWriter>(
                new StreamFileWriter("DataPool", uiVersion, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_4BYTE));
        return std::unique_ptr<StreamFileWriter>(new StreamFileWriter("DataPool", uiVersion));
    }

    // Reads the file with a reader of the parameter's form and returns the log.
    // With uiFreeAtColumnCount the heap has that much free where a matrix is
    // weighed.
    std::string Read(const std::string& kBytes, size_t uiFreeAtColumnCount = 0)
    {
        std::unique_ptr<CGUIStreamReader> pkReader;
        if (uiFreeAtColumnCount != 0 && GetParam())
            pkReader.reset(new FreeHeapAtColumnCount<CGUIStreamReaderBinary>(uiFreeAtColumnCount));
        else if (uiFreeAtColumnCount != 0)
            pkReader.reset(new FreeHeapAtColumnCount<CGUIStreamReaderXML>(uiFreeAtColumnCount));
        else if (GetParam())
            pkReader.reset(new CGUIStreamReaderBinary);
        else
            pkReader.reset(new CGUIStreamReaderXML);
        return ReadWith(kBytes, *pkReader);
    }

    // The same with a reader of the test's own, current already.
    std::string ReadWith(const std::string& kBytes, CGUIStreamReader& kReader)
    {
        InstalledResourceImage kImage({{"pool", kBytes}});
        testing::internal::CaptureStdout();
        {
            HeapBudgetGuard kGuard;
            CGUIDataPool::ReadDataPoolFromFile("pool");
        }
        EXPECT_EQ(nullptr, kReader.GetStreamingFile());
        EXPECT_EQ(0u, CGUIComponentManager::GetInstance().GetResourceFileHandler().GetNumberOfOpenFiles());
        return testing::internal::GetCapturedStdout();
    }

    static std::string StreamingError(const std::string& kLine)
    {
        return "ERROR: CGUIDataPool::ReadDataPoolFromFile: Caught a streaming exception. Problem encountered while "
               "streaming file pool (Line " + kLine + ") \n";
    }
};

// Version 1 binds without values, version 2 gives one value, version 3 a matrix
// (a zero dimension is refused and reads no value: the entry, which never had
// one, holds none), version 4 is refused whole.
TEST_P(DataPoolFileTest, EveryVersionReadsWhatItHolds)
{
    BoundObject* pkObject = new BoundObject(m_pkRoot, 7);
    pkObject->m_kShown.clear();
    const std::vector<DataPoolFileEntry> ckEntries = {
        {{7, 7, 0}, {{CGUIValue::VALUE_STRING, "tea"}, {CGUIValue::VALUE_INT, "2"}}, 1, 2},
        {{}, {{CGUIValue::VALUE_FLOAT, "2.5"}}, 0, 1},
    };
    for (unsigned int uiVersion : {1u, 2u, 3u})
    {
        SCOPED_TRACE(uiVersion);
        std::unique_ptr<StreamFileWriter> pkWriter = Writer(uiVersion);
        const std::string kLog = Read(DataPoolFile(*pkWriter, uiVersion, 6, ckEntries));
        EXPECT_EQ(8u, CGUIDataPool::GetNOFDataPoolResources());
        EXPECT_EQ(1u, pkObject->GetDataPoolConnector()->GetSubjectCount());
        EXPECT_EQ(uiVersion == 1 ? "0:0" : "2:tea", Value(6, 0, 0));
        EXPECT_EQ(uiVersion == 3 ? "0:2" : Value(6, 0, 0), Value(6, 1, 0));
        EXPECT_EQ(uiVersion == 1 ? "0:0" : uiVersion == 2 ? "1:2.500000" : "none", Value(7));
        EXPECT_EQ(uiVersion == 3 ? "ERROR: DataPoolEntry::SetMaxSize: Minimum dimension is at least 1/1. Ignored. \n"
                                 : "",
                  kLog);
    }
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ("2:tea", pkObject->m_kShown.back());

    std::unique_ptr<StreamFileWriter> pkWriter = Writer(4);
    const std::string kLog = Read(DataPoolFile(*pkWriter, 4, 6, ckEntries));
    EXPECT_EQ(5u, CGUIDataPool::GetNOFDataPoolResources());
    EXPECT_EQ("ERROR: CGUIDataPool::ReadDataPoolFromFile: Invalid file version 4.\n", kLog.substr(0, kLog.find('\n') + 1));
    EXPECT_NE(std::string::npos, kLog.find("Caught a streaming exception."));
}

// A matrix with no columns or no rows holds no value, however large the other
// count: the size error is logged, no value is read for it (its entry, which never
// had one, holds none), and the next entry reads its own values.
TEST_P(DataPoolFileTest, AnEmptyMatrixReadsNoValueWhateverItsOtherCount)
{
    const struct
    {
        unsigned int uiRows;
        unsigned int uiColumns;
    } ckCases[] = {{0xFFFFFFFFu, 0}, {0, 0xFFFFFFFFu}, {0, 0}, {2, 0}};
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.uiRows) + " x " + std::to_string(kCase.uiColumns));
        std::unique_ptr<StreamFileWriter> pkWriter = Writer(3);
        const DataPoolFileEntry kEmpty = {{}, {}, kCase.uiRows, kCase.uiColumns};
        const DataPoolFileEntry kNext = {{}, {{CGUIValue::VALUE_INT, "41"}, {CGUIValue::VALUE_INT, "42"}}, 2, 1};
        const std::string kLog = Read(DataPoolFile(*pkWriter, 3, 5, {kEmpty, kNext}));
        EXPECT_EQ("ERROR: DataPoolEntry::SetMaxSize: Minimum dimension is at least 1/1. Ignored. \n", kLog);
        EXPECT_EQ(7u, CGUIDataPool::GetNOFDataPoolResources());
        EXPECT_EQ("none", Value(5));
        EXPECT_EQ("0:41", Value(6, 0, 0));
        EXPECT_EQ("0:42", Value(6, 0, 1));
    }
}

// Counts that the file cannot hold, negative ones and a table size past the ID
// range are refused before anything is allocated for them; the entries read
// before stay, and the pool goes on working.
TEST_P(DataPoolFileTest, HostileCountsAreRefused)
{
    const int ciBig = 0x7FFFFFF0;
    const struct
    {
        int iFirst;
        int iCount;
        int iObservers;
        unsigned int uiRows;
        unsigned int uiColumns;
        unsigned int uiTable;  // the table size after the refusal
    } ckCases[] = {
        {-1, 1, 0, 1, 1, 5},         {6, -1, 0, 1, 1, 5},        {ciBig, 100, 0, 1, 1, 5},
        {6, 1000000, 0, 1, 1, 5},    {6, 2, -1, 1, 1, 8},        {6, 2, 1000000, 1, 1, 8},
        {6, 2, 0, 1000000, 1000, 8}, {6, 2, 0, 0x10000, 0x10000, 8},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.iFirst) + " " + std::to_string(kCase.iCount));
        std::unique_ptr<StreamFileWriter> pkWriter = Writer(3);
        pkWriter->Int("IDofFirstEntry", kCase.iFirst);
        pkWriter->Int("NumberOfEntries", kCase.iCount);
        // One good entry, then the one with the hostile counts.
        StreamFileWriter& kWriter = *pkWriter;
        kWriter.Tag("DataPoolEntry");
        kWriter.Int("NumberOfObservers", 0);
        kWriter.Tag("Observers");
        kWriter.Tag("/Observers");
        kWriter.Int("RowCount", 1);
        kWriter.Int("ColumnCount", 1);
        WriteDataPoolValue(kWriter, {CGUIValue::VALUE_INT, "31"});
        kWriter.Tag("/DataPoolEntry");
        kWriter.Tag("DataPoolEntry");
        kWriter.Int("NumberOfObservers", kCase.iObservers);
        kWriter.Tag("Observers");
        kWriter.Tag("/Observers");
        kWriter.Int("RowCount", static_cast<int>(kCase.uiRows));
        kWriter.Int("ColumnCount", static_cast<int>(kCase.uiColumns));
        kWriter.Tag("/DataPoolEntry");
        kWriter.Tag("/DataPool");
        const std::string kLog = Read(kWriter.Text());
        EXPECT_NE(std::string::npos, kLog.find("ERROR: CGUIDataPool::ReadDataPoolFromFile: ")) << kLog;
        EXPECT_NE(std::string::npos, kLog.find("Caught a streaming exception.")) << kLog;
        EXPECT_EQ(kCase.uiTable, CGUIDataPool::GetNOFDataPoolResources());
        if (kCase.uiTable == 8)
        {
            EXPECT_EQ("0:31", Value(6));
        }
        // Both semaphores are free again.
        CGUIDataPool::Set(1, CGUIValue(kCase.iCount));
        CGUIDataPool::ProcessNotifications();
        EXPECT_EQ("0:" + std::to_string(kCase.iCount), Value(1));
    }
}

// Where a matrix is weighed the heap must hold it, its entry's place among the
// pending changes and the dialog loader's reserve, which the start dialog read
// after the pool needs: one byte less and the matrix is refused before it is
// made. Texts that would take the heap below the reserve as they are read
// refuse the matrix too, which goes again with them: the pool holds (and gives
// back when it is cleared) what it holds after a matrix refused before its first
// value, and at most the changed entry's place among the pending changes. The
// entry, which never had a value, holds none.
TEST_P(DataPoolFileTest, AMatrixLeavesTheDialogLoadersReserveFree)
{
    const unsigned int uiColumns = 1000;
    const size_t uiFits = eC_GetBlockCost(sizeof(size_t) + uiColumns * sizeof(CGUIValue)) +
                          eC_GetBlockCost(sizeof(ListNode<CDataPoolEntry*>)) + CGUIFactoryManager::RECORD_HEAP_RESERVE;
    const std::string kRefused = "ERROR: CGUIDataPool::ReadDataPoolFromFile: Matrix of 1 x 1000 values does not fit "
                                 "into the free memory; entry 5 has no value.\n";
    const struct
    {
        const char* pcName;
        bool bTexts;
        size_t uiFree;
        unsigned int uiKeptColumns;
    } ckCases[] = {
        {"numbers that fit exactly", false, uiFits, uiColumns},
        {"numbers one byte short", false, uiFits - 1, 1},
        {"texts beyond the reserve", true, uiFits, 1},
    };
    size_t auiHeld[3] = {};
    for (size_t i = 0; i < 3; ++i)
    {
        const auto& c = ckCases[i];
        SCOPED_TRACE(c.pcName);
        DataPoolFileEntry kEntry = {{}, {}, 1, uiColumns};
        for (unsigned int uiValue = 0; uiValue < uiColumns; ++uiValue)
            kEntry.kValues.push_back(c.bTexts ? DataPoolFileValue{CGUIValue::VALUE_STRING, "Medium (300 ml)"}
                                              : DataPoolFileValue{CGUIValue::VALUE_INT, std::to_string(uiValue + 1)});
        std::unique_ptr<StreamFileWriter> pkWriter = Writer(3);
        const std::string kLog = Read(DataPoolFile(*pkWriter, 3, 5, {kEntry}), c.uiFree);
        if (c.uiKeptColumns == uiColumns)
        {
            EXPECT_EQ("", kLog);
            EXPECT_EQ("0:1000", Value(5, uiColumns - 1));
        }
        else
        {
            EXPECT_EQ(kRefused, kLog);
            EXPECT_EQ("none", Value(5));
        }
        EXPECT_EQ(c.uiKeptColumns, CGUIDataPool::GetEntry(5)->GetQuantityX());
        const size_t uiFree = xPortGetFreeHeapSize();
        CGUIDataPool::Clear();
        auiHeld[i] = xPortGetFreeHeapSize() - uiFree;
    }
    // A text is weighed beside the reserve before it is stored: the first may be
    // refused before the entry changed.
    EXPECT_LE(auiHeld[1], auiHeld[2]);
    EXPECT_LE(auiHeld[2], auiHeld[1] + sizeof(ListNode<CDataPoolEntry*>) + HOST_HEAP_BLOCK_OVERHEAD);
}

// A value's text is weighed beside the dialog loader's reserve once it is read,
// and refused when it does not fit or when the reader could not make it: an
// entry of one value, which never had one, has none, with one line naming it and
// the text's length; a matrix goes back to one value (none) with its line, the
// rest of its values read past. Either way the file goes on with the next entry. (A text that did
// not fit was stored empty without a line; costing nothing, the next passed, and
// a matrix of them was never refused; then a refused matrix ended the file.)
TEST_P(DataPoolFileTest, ATextThatDoesNotFitIsRefusedWithOneLine)
{
    const unsigned int uiLength = 12000;
    const size_t uiFits = eC_GetBlockCost(2 * uiLength + 2) + CGUIFactoryManager::RECORD_HEAP_RESERVE;
    const std::string kRefused = "ERROR: CGUIDataPool::ReadDataPoolFromFile: A text of 12000 characters does not fit "
                                 "into the free memory; entry 5 has no value.\n";
    const auto Matrix = [](const char* pcShape) {
        return "ERROR: CGUIDataPool::ReadDataPoolFromFile: Matrix of " + std::string(pcShape) +
               " values does not fit into the free memory; entry 5 has no value.\n";
    };
    const struct
    {
        const char* pcName;
        unsigned int uiVersion;
        unsigned int uiRows;  // of the first entry's text values
        unsigned int uiColumns;
        unsigned int uiText;  // the text read with uiFree bytes free, or lost
        size_t uiFree;
        bool bLose;
        std::string kFirstLine;
        bool bKept;  // entry 5 holds its texts
    } ckCases[] = {
        {"a text that fits exactly", 3, 1, 1, 1, uiFits, false, "", true},
        {"a text one byte short", 3, 1, 1, 1, uiFits - 1, false, kRefused, false},
        // The pool says what the reader could not make, naming the entry.
        {"a text the reader could not make", 3, 1, 1, 1, 0, true, kRefused, false},
        {"version 2, one byte short", 2, 1, 1, 1, uiFits - 1, false, kRefused, false},
        {"a row's texts that fit", 3, 1, 3, 3, uiFits, false, "", true},
        {"a row's second text one byte short", 3, 1, 3, 2, uiFits - 1, false, Matrix("1 x 3"), false},
        {"a row's text the reader could not make", 3, 1, 3, 3, 0, true, Matrix("1 x 3"), false},
        {"a column's second text one byte short", 3, 3, 1, 2, uiFits - 1, false, Matrix("3 x 1"), false},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcName);
        const unsigned int uiValues = c.uiRows * c.uiColumns;
        DataPoolFileEntry kTexts = {{}, {}, c.uiRows, c.uiColumns};
        for (unsigned int i = 0; i < uiValues; ++i)
            kTexts.kValues.push_back({CGUIValue::VALUE_STRING, std::string(uiLength, static_cast<char>('a' + i))});
        const DataPoolFileEntry kNext = {{}, {{CGUIValue::VALUE_INT, "42"}}, 1, 1};
        std::unique_ptr<StreamFileWriter> pkWriter = Writer(c.uiVersion);
        const std::string kFile = DataPoolFile(*pkWriter, c.uiVersion, 5, {kTexts, kNext});
        std::unique_ptr<CGUIStreamReader> pkReader;
        if (GetParam())
            pkReader.reset(new FreeHeapAtText<CGUIStreamReaderBinary>(c.uiText, c.uiFree, c.bLose));
        else
            pkReader.reset(new FreeHeapAtText<CGUIStreamReaderXML>(c.uiText, c.uiFree, c.bLose));
        const std::string kLog = ReadWith(kFile, *pkReader);
        EXPECT_EQ(c.kFirstLine, kLog);
        EXPECT_EQ("0:42", Value(6));
        const CDataPoolEntry& kEntry = *CGUIDataPool::GetEntry(5);
        EXPECT_EQ(c.bKept ? c.uiColumns : 1u, kEntry.GetQuantityX());
        EXPECT_EQ(c.bKept ? c.uiRows : 1u, kEntry.GetQuantityY());
        for (unsigned int i = 0; i < (c.bKept ? uiValues : 0u); ++i)
            EXPECT_TRUE("2:" + std::string(uiLength, static_cast<char>('a' + i)) ==
                        Value(5, i % c.uiColumns, i / c.uiColumns))
                << i;
        if (!c.bKept)
        {
            EXPECT_EQ("none", Value(5));
        }
        CGUIDataPool::Clear();
    }
}

// Matrices that the board's heap cannot hold, refused before their first value
// (a million values) or as their texts fill the heap (a hundred texts of 100,000
// characters, a hundred thousand short ones): each goes back to one value with its
// line, the rest of its values is read past (in the binary form with the filler
// after each text), and the entries after it are read. (A refused matrix ended
// the file: the entries after it were never read.)
TEST_F(DataPoolTest, ARefusedMatrixGoesBackToOneValueAndTheFileGoesOn)
{
    const size_t cuiBoardHeap = 6144000;
    const struct
    {
        bool bBinary;
        unsigned int uiRows;
        unsigned int uiColumns;
        int iLength;  // of each text; -1: the values are numbers
    } ckCases[] = {
        {false, 1, 100, 100000},
        {true, 10, 10000, 14},
        {true, 1, 1000000, -1},
        {true, 1000, 1000, -1},
    };
    for (const auto& c : ckCases)
    {
        const std::string kShape = std::to_string(c.uiRows) + " x " + std::to_string(c.uiColumns);
        SCOPED_TRACE(kShape + (c.bBinary ? " binary" : " XML"));
        const auto Writer = [&c]() {
            return c.bBinary ? StreamFileWriter("DataPool", 3, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_4BYTE)
                             : StreamFileWriter("DataPool", 3);
        };
        const size_t uiHeader = Writer().Text().size();
        // Entry 5 up to its values, each value (the same text each time), then the
        // rest: entries 6 and 7.
        StreamFileWriter kHead = Writer();
        kHead.Int("IDofFirstEntry", 5);
        kHead.Int("NumberOfEntries", 3);
        kHead.Tag("DataPoolEntry");
        kHead.Int("NumberOfObservers", 0);
        kHead.Tag("Observers");
        kHead.Tag("/Observers");
        kHead.UInt("RowCount", c.uiRows);
        kHead.UInt("ColumnCount", c.uiColumns);
        StreamFileWriter kValue = Writer();
        WriteDataPoolValue(kValue, c.iLength < 0 ? DataPoolFileValue{CGUIValue::VALUE_INT, "7"}
                                                 : DataPoolFileValue{CGUIValue::VALUE_STRING,
                                                                     std::string(static_cast<size_t>(c.iLength), 'w')});
        const std::string kRecord = kValue.Text().substr(uiHeader);
        StreamFileWriter kTail = Writer();
        kTail.Tag("/DataPoolEntry");
        for (const DataPoolFileValue& kAfter : {DataPoolFileValue{CGUIValue::VALUE_INT, "42"},
                                                DataPoolFileValue{CGUIValue::VALUE_STRING, "tea"}})
        {
            kTail.Tag("DataPoolEntry");
            kTail.Int("NumberOfObservers", 0);
            kTail.Tag("Observers");
            kTail.Tag("/Observers");
            kTail.UInt("RowCount", 1);
            kTail.UInt("ColumnCount", 1);
            WriteDataPoolValue(kTail, kAfter);
            kTail.Tag("/DataPoolEntry");
        }
        kTail.Tag("/DataPool");
        const unsigned int uiValues = c.uiRows * c.uiColumns;
        std::string kFile = kHead.Text();
        kFile.reserve(kFile.size() + uiValues * kRecord.size() + kTail.Text().size());
        for (unsigned int i = 0; i < uiValues; ++i)
            kFile += kRecord;
        kFile += kTail.Text().substr(uiHeader);
        InstalledResourceImage kImage({{"pool", kFile}});
        kFile.clear();
        kFile.shrink_to_fit();

        std::unique_ptr<CGUIStreamReader> pkReader(c.bBinary ? static_cast<CGUIStreamReader*>(new CGUIStreamReaderBinary)
                                                             : new CGUIStreamReaderXML);
        testing::internal::CaptureStdout();
        {
            HeapBudgetGuard kGuard;
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + cuiBoardHeap);
            CGUIDataPool::ReadDataPoolFromFile("pool");
        }
        EXPECT_EQ("ERROR: CGUIDataPool::ReadDataPoolFromFile: Matrix of " + kShape +
                      " values does not fit into the free memory; entry 5 has no value.\n",
                  testing::internal::GetCapturedStdout());
        const CDataPoolEntry* pkEntry = CGUIDataPool::GetEntry(5);
        ASSERT_NE(nullptr, pkEntry);
        EXPECT_EQ(1u, pkEntry->GetQuantityX());
        EXPECT_EQ(1u, pkEntry->GetQuantityY());
        EXPECT_EQ("none", Value(5));
        EXPECT_EQ("0:42", Value(6));
        EXPECT_EQ("2:tea", Value(7));
        EXPECT_EQ(nullptr, pkReader->GetStreamingFile());
    }
}

// A value whose text does not fit by itself, not even with all that its matrix
// holds given back, is refused alone with one line naming its entry and its place
// (the first of several, and how many more); the other values are kept and the
// file goes on. Said once: the reader's own line would name neither the entry nor
// the value. (The matrix went back to one value with "Matrix of 1 x 3 values does
// not fit into the free memory", after the reader's line.)
TEST_F(DataPoolTest, AValueThatDoesNotFitByItselfIsRefusedAloneAndTheOthersKept)
{
    const std::string kMethod = "ERROR: CGUIDataPool::ReadDataPoolFromFile: ";
    const struct
    {
        const char* pcName;
        bool bBinary;
        size_t uiFree;
        unsigned int uiRows;
        unsigned int uiColumns;
        // A number: a text of that many characters.
        std::vector<std::string> kValues;
        std::string kLine;
        // As Value gives them, row by row.
        std::vector<std::string> kKept;
    } ckCases[] = {
        {"Small, 4,000,000 characters, Large on the board's heap", true, 6144000, 1, 3, {"Small", "4000000", "Large"},
         kMethod + "A text of 4000000 characters does not fit into the free memory; entry 5 has no value at "
                   "column 1, row 0.\n",
         {"2:Small", "none", "2:Large"}},
        {"two of four", false, 40000, 2, 2, {"Small", "60000", "50000", "Large"},
         kMethod + "A text of 60000 characters does not fit into the free memory; entry 5 has no value at "
                   "column 1, row 0 (and 1 more place).\n",
         {"2:Small", "none", "none", "2:Large"}},
        {"the first of a column", false, 40000, 3, 1, {"50000", "Medium", "Large"},
         kMethod + "A text of 50000 characters does not fit into the free memory; entry 5 has no value at "
                   "column 0, row 0.\n",
         {"none", "2:Medium", "2:Large"}},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcName);
        DataPoolFileEntry kMatrix = {{}, {}, c.uiRows, c.uiColumns};
        for (const std::string& kValue : c.kValues)
            kMatrix.kValues.push_back(
                {CGUIValue::VALUE_STRING, std::isdigit(static_cast<unsigned char>(kValue[0]))
                                              ? std::string(std::stoul(kValue), 'w')
                                              : kValue});
        const DataPoolFileEntry kNext = {{}, {{CGUIValue::VALUE_INT, "42"}}, 1, 1};
        StreamFileWriter kWriter = c.bBinary
                                       ? StreamFileWriter("DataPool", 3, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_4BYTE)
                                       : StreamFileWriter("DataPool", 3);
        InstalledResourceImage kImage({{"pool", DataPoolFile(kWriter, 3, 5, {kMatrix, kNext})}});
        std::unique_ptr<CGUIStreamReader> pkReader(
            c.bBinary ? static_cast<CGUIStreamReader*>(new CGUIStreamReaderBinary) : new CGUIStreamReaderXML);
        testing::internal::CaptureStdout();
        {
            HeapBudgetGuard kGuard;
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + c.uiFree);
            CGUIDataPool::ReadDataPoolFromFile("pool");
        }
        EXPECT_EQ(c.kLine, testing::internal::GetCapturedStdout());
        const CDataPoolEntry* pkEntry = CGUIDataPool::GetEntry(5);
        ASSERT_NE(nullptr, pkEntry);
        EXPECT_EQ(c.uiColumns, pkEntry->GetQuantityX());
        EXPECT_EQ(c.uiRows, pkEntry->GetQuantityY());
        for (unsigned int i = 0; i < c.kKept.size(); ++i)
            EXPECT_EQ(c.kKept[i], Value(5, i % c.uiColumns, i / c.uiColumns)) << i;
        EXPECT_EQ("0:42", Value(6));
    }
}

// The pool's line for a text of the length refused for the entry, "<ID> <what>".
std::string NoneLine(unsigned int uiLength, const std::string& kWhere)
{
    return "ERROR: CGUIDataPool::ReadDataPoolFromFile: A text of " + std::to_string(uiLength) +
           " characters does not fit into the free memory; entry " + kWhere + ".\n";
}

// A cell whose value from the file the pool refused holds none when it never had
// one: not the pool's initial number, which nobody wrote. The line says it has no
// value, a read gives a value with none and says nothing more, and an object bound
// to the entry is shown nothing for it. A cell that had a value keeps it, as the
// line says. (Such a cell held 0: reads gave it, objects showed it, and the line
// said the entry kept its value. A matrix refused before its values named no entry
// and said nothing of what it held.)
TEST_F(DataPoolTest, ARefusedCellThatNeverHadAValueHoldsNone)
{
    const DataPoolFileValue kSmall = TextValue("Small");
    const DataPoolFileValue kMedium = TextValue("Medium");
    const DataPoolFileValue kLarge = TextValue("Large");
    const CGUIValue kMediumBefore(eC_String("Medium"), CGUIValue::VALUE_STRING);
    const CGUIValue kZeroBefore(0);
    // More numbers than the short heap holds as a matrix beside the reserve.
    const std::vector<DataPoolFileValue> kNumbers(2000, DataPoolFileValue{CGUIValue::VALUE_INT, "7"});
    const auto MatrixLine = [](const std::string& kWhere) {
        return "ERROR: CGUIDataPool::ReadDataPoolFromFile: Matrix of 1 x 2000 values does not fit into the free "
               "memory; entry " +
               kWhere + ".\n";
    };
    // Entry 2 or 5 is bound to object 20, the entry after it holds 42.
    const auto File = [](DataPoolResource_t eFirst, const std::vector<DataPoolFileValue>& kValues,
                         unsigned int uiRows = 1) {
        const DataPoolFileEntry kEntry = {{20}, kValues, uiRows, static_cast<unsigned int>(kValues.size()) / uiRows};
        return std::make_pair(eFirst, std::vector<DataPoolFileEntry>{kEntry, {{}, {{CGUIValue::VALUE_INT, "42"}}}});
    };
    typedef std::pair<DataPoolResource_t, std::vector<DataPoolFileEntry>> File_t;
    const struct
    {
        const char* pcName;
        unsigned int uiVersion;
        const CGUIValue* pkSetBefore;  // entry 2 is given this value first, if any
        std::vector<File_t> kLoads;
        std::string kLog;
        DataPoolResource_t eEntry;
        std::vector<std::string> kCells;
        std::vector<std::string> kShown;
    } ckCases[] = {
        {"version 2, a new entry", 2, nullptr, {File(5, {LongText(60000)})}, NoneLine(60000, "5 has no value"), 5,
         {"none"}, {}},
        {"entry 2, which the start gave no value", 3, nullptr, {File(2, {LongText(60000)})},
         NoneLine(60000, "2 has no value"), 2, {"none"}, {}},
        {"Small, refused, Large", 3, nullptr, {File(5, {kSmall, LongText(60000), kLarge})},
         NoneLine(60000, "5 has no value at column 1, row 0"), 5, {"2:Small", "none", "2:Large"}, {"2:Small"}},
        {"refused, Medium, refused: none first", 3, nullptr,
         {File(5, {LongText(60000), kMedium, LongText(50000)})},
         NoneLine(60000, "5 has no value at column 0, row 0 (and 1 more place)"), 5, {"none", "2:Medium", "none"},
         {}},
        {"two of four in two rows", 3, nullptr, {File(5, {kSmall, LongText(60000), LongText(50000), kLarge}, 2)},
         NoneLine(60000, "5 has no value at column 1, row 0 (and 1 more place)"), 5,
         {"2:Small", "none", "none", "2:Large"}, {"2:Small"}},
        {"entry 2 given a value before keeps it", 3, &kMediumBefore, {File(2, {LongText(60000)})},
         NoneLine(60000, "2 keeps its value"), 2, {"2:Medium"}, {"2:Medium"}},
        // The number equals the initial one, and is stored as a value all the same.
        {"entry 2 given the number 0 before keeps it", 3, &kZeroBefore, {File(2, {LongText(60000)})},
         NoneLine(60000, "2 keeps its value"), 2, {"0:0"}, {"0:0"}},
        {"a matrix given before keeps its value where it is refused", 3, nullptr,
         {File(2, {kSmall, kMedium, kLarge}), File(2, {kLarge, LongText(60000), kSmall})},
         NoneLine(60000, "2 keeps its value at column 1, row 0"), 2, {"2:Large", "2:Medium", "2:Small"},
         {"2:Large"}},
        {"a matrix made anew by the next file", 3, nullptr,
         {File(2, {kSmall, kLarge}), File(2, {kLarge, LongText(60000), kSmall})},
         NoneLine(60000, "2 has no value at column 1, row 0"), 2, {"2:Large", "none", "2:Small"}, {"2:Large"}},
        {"entry 2 without a value, refused again", 3, nullptr,
         {File(2, {LongText(60000)}), File(2, {LongText(50000)})},
         NoneLine(60000, "2 has no value") + NoneLine(50000, "2 has no value"), 2, {"none"}, {}},
        {"a matrix refused before its values, of entry 2 without a value", 3, nullptr, {File(2, kNumbers)},
         MatrixLine("2 has no value"), 2, {"none"}, {}},
        {"a matrix refused before its values, of entry 2 given a value before", 3, &kMediumBefore,
         {File(2, kNumbers)}, MatrixLine("2 keeps its value"), 2, {"2:Medium"}, {"2:Medium"}},
        {"entry 2 without a value, given one by the next file", 3, nullptr,
         {File(2, {LongText(60000)}), File(2, {TextValue("tea")})}, NoneLine(60000, "2 has no value"), 2,
         {"2:tea"}, {"2:tea"}},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcName);
        if (c.pkSetBefore)
            CGUIDataPool::Set(2, *c.pkSetBefore);
        std::string kLog;
        for (const File_t& kLoad : c.kLoads)
            kLog += ReadDataPoolOnHeap(c.uiVersion, kLoad.first, kLoad.second);
        EXPECT_EQ(c.kLog, kLog);
        EXPECT_EQ(c.kCells, Cells(c.eEntry));
        EXPECT_EQ(std::vector<std::string>{"0:42"}, Cells(c.eEntry + 1));
        // Bound as the file says once it is complete, as a streamed object is.
        CGUIDataPool::ProcessNotifications();
        std::unique_ptr<BoundObject> pkObject(new BoundObject(m_pkRoot, 20));
        pkObject->NotifyOfCreation();
        EXPECT_EQ(c.kShown, pkObject->m_kShown);
        m_pkRoot->RemoveObject(pkObject.get());
        // Entries 0 to 4 keep their values through the next file: the pool starts again.
        CGUIDataPool::DeInit();
        CGUIDataPool::Clear();
    }
}

// A cell without a value takes the next value given to it, by the pool's Set, by a
// bound object, by a number (which no longer equals an invented 0) and by the
// next file, and the bound objects are shown it; a value that lost its text on its
// way is refused, and the line says the cell has no value. (A 0 written to the
// cell changed nothing and reached no object.)
TEST_F(DataPoolTest, ACellWithoutAValueTakesTheNextValueGiven)
{
    const CGUIValue kTea(eC_String("tea"), CGUIValue::VALUE_STRING);
    const CGUIValue kLong(eC_String(std::string(4001, 'b').c_str()), CGUIValue::VALUE_STRING);
    const auto Said = [](const std::function<void()>& fnGive) {
        testing::internal::CaptureStdout();
        fnGive();
        return testing::internal::GetCapturedStdout();
    };
    const struct
    {
        const char* pcName;
        // Gives entry 5 a value, by the object bound to it that writes, and returns the log.
        std::function<std::string(BoundObject&)> fnGive;
        std::string kLog;
        std::vector<std::string> kCells;
        std::vector<std::string> kShown;
    } ckCases[] = {
        {"the pool's Set", [&](BoundObject&) { return Said([&]() { CGUIDataPool::Set(5, kTea); }); }, "", {"2:tea"},
         {"2:tea"}},
        {"a bound object", [&](BoundObject& kWriter) { return Said([&]() { kWriter.SetValue(kTea); }); }, "",
         {"2:tea"}, {"2:tea"}},
        {"the number 0", [&](BoundObject&) { return Said([&]() { CGUIDataPool::Set(5, CGUIValue(0)); }); }, "",
         {"0:0"}, {"0:0"}},
        {"the next file",
         [&](BoundObject&) { return ReadDataPoolOnHeap(3, 5, {{{20}, {TextValue("tea")}}}, 1000000); }, "",
         {"2:tea"}, {"2:tea"}},
        {"a value that lost its text",
         [&](BoundObject&) {
             return Said([&]() {
                 HeapBudgetGuard kGuard;
                 HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 4000);
                 CGUIDataPool::Set(5, CGUIValue(kLong));
             });
         },
         "ERROR: CDataPoolEntry::Set: A text of 4001 characters does not fit into the free memory; entry 5 has no "
         "value.\n",
         {"none"}, {}},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcName);
        ReadDataPoolOnHeap(3, 5, {{{20}, {LongText(60000)}}});
        std::unique_ptr<BoundObject> pkObject(new BoundObject(m_pkRoot, 20));
        pkObject->NotifyOfCreation();
        std::unique_ptr<BoundObject> pkWriter(new BoundObject(m_pkRoot, 21));
        CGUIDataPool::AutoRegister(5, 21);
        CGUIDataPool::ProcessNotifications();
        EXPECT_EQ(std::vector<std::string>(), pkObject->m_kShown);
        pkObject->m_kShown.clear();
        EXPECT_EQ(c.kLog, c.fnGive(*pkWriter));
        EXPECT_EQ(c.kCells, Cells(5));
        CGUIDataPool::ProcessNotifications();
        EXPECT_EQ(c.kShown, pkObject->m_kShown);
        m_pkRoot->RemoveObject(pkObject.get());
        m_pkRoot->RemoveObject(pkWriter.get());
        CGUIDataPool::Clear();
    }
}

// A version-2 entry's one value whose text the reader refuses is said once, by the
// pool, naming the entry, which keeps the value it held; the next entry is read.
// (Nothing kept the reader's own line from being said before it: one text said
// twice, and no test noticed.)
TEST_F(DataPoolTest, AVersionTwoTextTheReaderRefusesIsSaidOnceNamingItsEntry)
{
    for (bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary ? "binary" : "XML");
        const DataPoolFileEntry kRefused = {{}, {{CGUIValue::VALUE_STRING, std::string(20000, 'w')}}, 1, 1};
        const DataPoolFileEntry kNext = {{}, {{CGUIValue::VALUE_STRING, "tea"}}, 1, 1};
        StreamFileWriter kWriter = bBinary
                                       ? StreamFileWriter("DataPool", 2, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_4BYTE)
                                       : StreamFileWriter("DataPool", 2);
        InstalledResourceImage kImage({{"pool", DataPoolFile(kWriter, 2, 2, {kRefused, kNext})}});
        std::unique_ptr<CGUIStreamReader> pkReader(
            bBinary ? static_cast<CGUIStreamReader*>(new CGUIStreamReaderBinary) : new CGUIStreamReaderXML);
        CGUIDataPool::Set(2, CGUIValue(eC_String("42"), CGUIValue::VALUE_STRING));
        testing::internal::CaptureStdout();
        {
            // The text's buffer reaches 16 KB and cannot double beside them.
            HeapBudgetGuard kGuard;
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 40000);
            CGUIDataPool::ReadDataPoolFromFile("pool");
        }
        EXPECT_EQ("ERROR: CGUIDataPool::ReadDataPoolFromFile: A text of 20000 characters does not fit into the free "
                  "memory; entry 2 keeps its value.\n",
                  testing::internal::GetCapturedStdout());
        EXPECT_EQ("2:42", Value(2));
        EXPECT_EQ("2:tea", Value(3));
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, DataPoolFileTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& kInfo) { return kInfo.param ? "Binary" : "XML"; });

// A missing file and a table larger than the heap are logged and thrown on; a
// binary header the reader refuses is a version too new, not a file without
// values.
TEST_F(DataPoolTest, AMissingFileARefusedHeaderAndATableBeyondTheHeap)
{
    StreamFileWriter kHuge("DataPool", 1, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED);
    InstalledResourceImage kImage({{"pool", std::string("\x02\x00\x00\x01", 4) + std::string(8, '\0')},
                                   {"huge", DataPoolFile(kHuge, 1, 0x30000000, {{}})}});
    CGUIStreamReaderBinary kReader;
    testing::internal::CaptureStdout();
    EXPECT_THROW(CGUIDataPool::ReadDataPoolFromFile("absent"), CGUIException);
    EXPECT_EQ("ERROR: CGUIResourceFileHandler::Open: Could not find file 'absent'.\n"
              "ERROR: CGUIDataPool::ReadDataPoolFromFile: Could not load file 'absent'.\n"
              "ERROR: CGUIDataPool::ReadDataPoolFromFile: Error while reading DataPool from file.\n",
              testing::internal::GetCapturedStdout());

    testing::internal::CaptureStdout();
    CGUIDataPool::ReadDataPoolFromFile("pool");
    const std::string kLog = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, kLog.find("ERROR: CGUIDataPool::ReadDataPoolFromFile: Invalid file version 4294967295.\n"))
        << kLog;
    EXPECT_EQ(5u, CGUIDataPool::GetNOFDataPoolResources());

    ExpectTableRefused("huge", 805306369);
}

// A table whose entries the free heap cannot hold is refused before the first
// entry is made, counting every block an entry takes: nothing is kept, the log
// lines are whole and the heap is as it was. (A file of 130 bytes naming entry
// 150000 as its first, without entries, ran the heap dry.)
TEST_F(DataPoolTest, ATableBeyondTheFreeHeapIsRefusedBeforeAnyEntryIsMade)
{
    StreamFileWriter kSmall("DataPool", 1, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED);
    StreamFileWriter kLarge("DataPool", 1, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED);
    InstalledResourceImage kImage({{"small", DataPoolFile(kSmall, 1, 1005, {})},
                                   {"large", DataPoolFile(kLarge, 1, 150000, {})}});
    CGUIStreamReaderBinary kReader;
    // What one entry takes, measured on a table that fits.
    size_t uiFree = xPortGetFreeHeapSize();
    CGUIDataPool::ReadDataPoolFromFile("small");
    ASSERT_EQ(1005u, CGUIDataPool::GetNOFDataPoolResources());
    const size_t uiPerEntry = (uiFree - xPortGetFreeHeapSize()) / 1000;
    CGUIDataPool::Clear();

    // What each read gave, read under the small budget and checked once it is
    // restored: a failing check's message needs the heap, which a table made after
    // all would hold. The log's room is taken before, so that reading it takes
    // nothing the measure of the heap would see.
    struct Run_t
    {
        bool bThrown = false;
        std::string kLog;
        unsigned int uiEntries = 0;
    } akRuns[2];
    for (Run_t& kRun : akRuns)
        kRun.kLog.reserve(256);
    size_t uiFreeAfter = 0;
    {
        HeapBudgetGuard kGuard;
        HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 150000 * uiPerEntry * 9 / 10);
        // The first refusal may set up what any later log line reuses.
        for (Run_t& kRun : akRuns)
        {
            uiFree = xPortGetFreeHeapSize();
            testing::internal::CaptureStdout();
            try
            {
                CGUIDataPool::ReadDataPoolFromFile("large");
            }
            catch (const CGUIException&)
            {
                kRun.bThrown = true;
            }
            const std::string kCaptured = testing::internal::GetCapturedStdout();
            kRun.kLog.assign(kCaptured);
            kRun.uiEntries = CGUIDataPool::GetNOFDataPoolResources();
        }
        uiFreeAfter = xPortGetFreeHeapSize();
    }
    for (const Run_t& kRun : akRuns)
    {
        EXPECT_TRUE(kRun.bThrown);
        EXPECT_EQ(TableRefused(150000), kRun.kLog);
        EXPECT_EQ(5u, kRun.uiEntries);
    }
    EXPECT_EQ(uiFree, uiFreeAfter);
}
}  // namespace
