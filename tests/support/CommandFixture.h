#ifndef COMMAND_FIXTURE_H
#define COMMAND_FIXTURE_H

#include "Include/Core/Control/GUI.h"
#include "core/GUICommand.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIFactory.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStandardFactory.h"
#include "tests/support/DataPoolFile.h"
#include "tests/support/DialogFiles.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A command of class ID 1 whose record is the base part alone, with a number of
// its own (the "ClassVersion" of that part is not used); every Do appends its
// number to one shared list.
class RecordedCommand : public CGUICommand
{
public:
    static std::vector<int>& Runs()
    {
        static std::vector<int> s_kRuns;
        return s_kRuns;
    }

    explicit RecordedCommand(int iNumber = 0) : CGUICommand(0, 0, true), m_iNumber(iNumber) {}
    virtual void ReadFromStream()
    {
        m_iNumber = CGUIStreamReader::GetInstance().ReadInt("Number");
        CGUICommand::ReadFromStream();
    }
    virtual void Do() { Runs().push_back(m_iNumber); }

    int m_iNumber;
};

class RecordedCommandFactory : public CGUIFactory
{
public:
    virtual CGUICommand* CreateCommand(const CommandClassID_t& eID)
    {
        return eID == 1 ? new RecordedCommand : nullptr;
    }
};

// Writes command records into a memory stream: the recorded command with its
// number, or the empty record.
inline void AddRecordedCommand(MemoryStreamReader& kReader, int iNumber)
{
    kReader.AddTag("GUICommand").Add("CommandClassID", 1).Add("Number", iNumber);
    kReader.Add("ClassVersion", 1).Add("AdditionalCmdCount", 0).AddTag("/GUICommand");
}

inline void AddEmptyCommand(MemoryStreamReader& kReader)
{
    kReader.AddTag("GUICommand").Add("CommandClassID", 0).AddTag("/GUICommand");
}

// In a file: the command part of a command record, without additional commands.
inline void WriteCommandPart(StreamFileWriter& kWriter)
{
    kWriter.Int("ClassVersion", 1);
    kWriter.Int("AdditionalCmdCount", 0);
}

// In a file: the recorded command's record with its number.
inline void WriteRecordedCommand(StreamFileWriter& kWriter, int iNumber)
{
    kWriter.Tag("GUICommand");
    kWriter.Int("CommandClassID", 1);
    kWriter.Int("Number", iNumber);
    WriteCommandPart(kWriter);
    kWriter.Tag("/GUICommand");
}

// In a file: a set-data-pool command record of the version (a value record
// before version 2), setting pool entry 2 to a value of the kind, given as text.
inline void WriteSetPoolCommand(StreamFileWriter& kWriter, int iVersion, int iKind, const std::string& kValue)
{
    kWriter.Tag("GUISetDataPoolCmd");
    kWriter.Int("CommandClassID", -13);
    kWriter.Int("ClassVersion", iVersion);
    kWriter.Int("DataPoolID", 2);
    if (iVersion < 2)
        WriteDataPoolValue(kWriter, {iKind, kValue});
    kWriter.UInt("X", 0);
    kWriter.UInt("Y", 0);
    if (iVersion >= 2)
    {
        kWriter.Int("PropertyType", iKind);
        kWriter.String("PropertyValue", kValue);
    }
    WriteCommandPart(kWriter);
    kWriter.Tag("/GUISetDataPoolCmd");
}

// In a file: a conditional behaviour record comparing pool entry 2 with a value of
// the kind, given as text: equal runs the recorded command 1, different the
// recorded command 2.
inline void WriteConditionalBehaviour(StreamFileWriter& kWriter, int iKind, const std::string& kValue)
{
    kWriter.Tag("GUIBehaviour");
    kWriter.Int("BehaviourClassID", -10);
    kWriter.Int("ClassVersion", 2);
    kWriter.Int("DataPoolID", 2);
    kWriter.UInt("X", 0);
    kWriter.UInt("Y", 0);
    kWriter.Int("PropertyType", iKind);
    kWriter.String("PropertyValue", kValue);
    kWriter.Tag("True");
    WriteRecordedCommand(kWriter, 1);
    kWriter.Tag("/True");
    kWriter.Tag("False");
    WriteRecordedCommand(kWriter, 2);
    kWriter.Tag("/False");
    kWriter.Tag("/GUIBehaviour");
}

// A single command behaviour record in a file: the event code, then the command
// record kCommand writes.
inline void WriteSingleBehaviour(StreamFileWriter& kWriter, int iType,
                                 const std::function<void(StreamFileWriter&)>& kCommand)
{
    kWriter.Tag("GUISingleCmdBehaviour");
    kWriter.Int("BehaviourClassID", -2);
    kWriter.Int("ClassVersion", 1);
    kWriter.Int("BehaviourType", iType);
    kCommand(kWriter);
    kWriter.Tag("/GUISingleCmdBehaviour");
}

// A root on the test clock with the standard factory and the recorded command's
// factory; Run processes the command queue once.
class CommandTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RecordedCommand::Runs().clear();
        m_pkRoot = new CGUI(0, 0, 800, 480);
        SetUpFactories();
    }
    void SetUpFactories()
    {
        CGUIFactoryManager::CreateInstance();
        CGUIFactoryManager& kFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
        kFactories.AddUserFactory(new CGUIStandardFactory, true);
        kFactories.AddUserFactory(new RecordedCommandFactory, true);
        CGUIComponentManager::GetInstance().GetResourceManager().SetPredictResourceFileExtension(false);
    }
    void TearDown() override
    {
        CGUIFactoryManager::DeleteInstance();
        delete m_pkRoot;
        RecordedCommand::Runs().clear();
    }

    static void Run() { CGUIComponentManager::GetInstance().GetCommandHandler().Process(); }
    static CGUIFactoryManager& Factories() { return CGUIComponentManager::GetInstance().GetFactoryManager(); }

    TestClock m_kClock;
    CGUI* m_pkRoot = nullptr;
};

#endif
