#include "app/CallApplicationAPICmd.h"

#include "app/CustomExtensionFactory.h"
#include "tests/support/ApiRecordingRoot.h"
#include "tests/support/CommandFixture.h"
#include "tests/support/LogLines.h"
#include "tests/support/MemoryStreamWriter.h"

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
}  // namespace
