#include "app/CallApplicationAPICmd.h"

#include "app/CustomExtensionFactory.h"
#include "tests/support/ApiRecordingRoot.h"
#include "tests/support/CommandFixture.h"
#include "tests/support/LogLines.h"
#include "tests/support/MemoryStreamWriter.h"
#include "tests/support/RecordAtHeap.h"

#include <string>
#include <vector>

namespace
{
typedef NSmartPtr::SharedPtr<CGUICommand> CommandPtr_t;

// The application's factory after the standard one, as the start-up adds them,
// and a root that records its API calls.
class CallApplicationAPICmdTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pkRoot = new ApiRecordingRoot;
        CGUIFactoryManager::CreateInstance();
        Factories().AddUserFactory(new CGUIStandardFactory, true);
        Factories().AddUserFactory(CustomExtensionFactory::GetInstance(), false);
    }
    void TearDown() override
    {
        CGUIFactoryManager::DeleteInstance();
        delete m_pkRoot;
    }

    static CGUIFactoryManager& Factories() { return CGUIComponentManager::GetInstance().GetFactoryManager(); }

    static CommandPtr_t Read(int iVersion, const char* pcAPI, const char* pcParam)
    {
        MemoryStreamReader kReader;
        kReader.AddTag("CallApplicationAPICmd").Add("CommandClassID", 10002).Add("ClassVersion", iVersion);
        kReader.Add("ApplicationAPI", pcAPI).Add("Parameter", pcParam);
        kReader.Add("ClassVersion", 1).Add("AdditionalCmdCount", 0).AddTag("/CallApplicationAPICmd");
        return Factories().LoadCommandFromStream();
    }

    static void Run(const CommandPtr_t& pkCommand)
    {
        CGUICommandHandler& kHandler = CGUIComponentManager::GetInstance().GetCommandHandler();
        kHandler.Execute(pkCommand);
        kHandler.Process();
    }

    TestClock m_kClock;
    ApiRecordingRoot* m_pkRoot = nullptr;
};

// Versions 0 and 1 read alike and reach the root's DoCallAPI through the
// command handler; version 2 is refused with the framework's version line.
TEST_F(CallApplicationAPICmdTest, StreamedRecordsCallTheRoot)
{
    for (int iVersion : {0, 1})
    {
        CommandPtr_t pkCommand = Read(iVersion, "Refill", "");
        ASSERT_TRUE(pkCommand) << iVersion;
        Run(pkCommand);
    }
    Run(Read(1, "SelectProduct", "4"));
    EXPECT_EQ(std::vector<std::string>({"Refill()", "Refill()", "SelectProduct(4)"}), m_pkRoot->m_kCalls);

    LogLines kLog;
    EXPECT_ANY_THROW(Read(2, "Refill", ""));
    ASSERT_FALSE(kLog.m_vLines.empty());
    EXPECT_EQ("ERROR: CallApplicationAPICmd::ReadFromStream: Incompatible class version! Current version is 1, "
              "read version is 2.\n",
              kLog.m_vLines[0]);
}

// What the application builds in code writes a record that reads back into the
// same call.
TEST_F(CallApplicationAPICmdTest, WrittenRecordReadsBack)
{
    MemoryStreamWriter kWriter;
    CallApplicationAPICmd("UpdatePicture", "main").WriteToStream(true);
    MemoryStreamReader kReader(kWriter.GetEntries());
    CommandPtr_t pkCommand = Factories().LoadCommandFromStream();
    EXPECT_EQ(0u, kReader.GetRemaining());
    ASSERT_TRUE(pkCommand);
    Run(pkCommand);
    EXPECT_EQ(std::vector<std::string>{"UpdatePicture(main)"}, m_pkRoot->m_kCalls);
}

// A record whose name or parameter the reader refused calls nothing, at two runs,
// and says so once, naming the first field refused; one the reader held is
// called with it, where a second copy of it would find no room. (The refused
// text was taken for the empty one: the root was called with "" at every run;
// and the copy of a held text was lost: the root was called with "".)
TEST_F(CallApplicationAPICmdTest, ARefusedTextCallsNothingAndAHeldOneIsCalledWith)
{
    const std::string kLong(LONG_RECORD_TEXT, 'x');
    // The long text shows as "long".
    const auto Calls = [&](std::vector<std::string> kCalls) {
        for (std::string& kCall : kCalls)
            for (size_t uiAt = kCall.find(kLong); uiAt != std::string::npos; uiAt = kCall.find(kLong))
                kCall.replace(uiAt, kLong.size(), "long");
        return kCalls;
    };
    const auto Refusal = [&](const std::string& kCaller, const char* pcField, const char* pcEnd) {
        return "ERROR: " + kCaller + ": A text of " + std::to_string(LONG_RECORD_TEXT) + " characters in " +
               pcField + " does not fit into the free memory; " + pcEnd;
    };
    const struct
    {
        const char* pcName;
        int iVersion;
        bool bLongAPI;
        bool bLongParam;
        size_t uiFree;
        const char* pcRefused;  // the first field refused, none when held
        std::vector<std::string> kCalls;
    } ckRows[] = {
        {"the name refused", 1, true, false, REFUSING_HEAP, "ApplicationAPI", {}},
        {"the parameter refused", 1, false, true, REFUSING_HEAP, "Parameter", {}},
        {"the parameter refused, version 0", 0, false, true, REFUSING_HEAP, "Parameter", {}},
        {"both refused", 1, true, true, REFUSING_HEAP, "ApplicationAPI", {}},
        {"the parameter held", 1, false, true, ONE_COPY_HEAP, nullptr, {"Refill(long)", "Refill(long)"}},
        {"the name held", 1, true, false, ONE_COPY_HEAP, nullptr, {"long(4)", "long(4)"}},
    };
    for (RecordForm_t eForm : {RECORD_XML, RECORD_BINARY})
    {
        for (const auto& r : ckRows)
        {
            SCOPED_TRACE(std::string(r.pcName) + ", " + NameOf(eForm));
            m_pkRoot->m_kCalls.clear();
            CommandPtr_t pkCommand;
            const std::vector<std::string> kReadLines = ReadRecordAtHeap(
                eForm,
                [&](StreamFileWriter& w) {
                    w.Tag("CallApplicationAPICmd");
                    w.Int("CommandClassID", 10002);
                    w.Int("ClassVersion", r.iVersion);
                    w.String("ApplicationAPI", r.bLongAPI ? kLong : "Refill");
                    w.String("Parameter", r.bLongParam ? kLong : "4");
                    w.Int("ClassVersion", 1);
                    w.Int("AdditionalCmdCount", 0);
                    w.Tag("/CallApplicationAPICmd");
                },
                r.uiFree, [&]() { pkCommand = Factories().LoadCommandFromStream(); });
            ASSERT_TRUE(pkCommand);
            std::vector<std::string> kExpectedRead;
            if (r.pcRefused && r.bLongAPI)
                kExpectedRead.push_back(Refusal(ReaderOf(eForm) + "::ReadString", "ApplicationAPI", "it is refused.\n"));
            if (r.pcRefused && r.bLongParam)
                kExpectedRead.push_back(Refusal(ReaderOf(eForm) + "::ReadString", "Parameter", "it is refused.\n"));
            EXPECT_EQ(kExpectedRead, kReadLines);
            LogLines kLog;
            Run(pkCommand);
            Run(pkCommand);
            EXPECT_EQ(r.kCalls, Calls(m_pkRoot->m_kCalls));
            std::vector<std::string> kExpectedRun;
            if (r.pcRefused)
                kExpectedRun.push_back(Refusal("CallApplicationAPICmd::Do", r.pcRefused, "the command does nothing.\n"));
            EXPECT_EQ(kExpectedRun, kLog.m_vLines);
        }
    }
}
}  // namespace
