#include "resources/GUIFactoryManager.h"

#include "Include/Core/Control/GUICompositeObject.h"
#include "resources/GUIFactory.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/eC_MemoryFile.h"
#include "core/GUIComponentManager.h"
#include "dynamics/GUIAnimation.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "tests/support/DialogFiles.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/ResourceImage.h"
#include "core/GUICommand.h"
#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "resources/GUIProperties.h"
#include "resources/GUIStandardFactory.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
// The GUI task's stack.
const size_t cuiGUITaskStack = 32 * 1024;

// Runs kAction on a thread with a stack of the given size, as the GUI task runs.
void RunWithStack(size_t uiStackSize, const std::function<void()>& kAction)
{
    pthread_attr_t kAttributes;
    ASSERT_EQ(0, pthread_attr_init(&kAttributes));
    ASSERT_EQ(0, pthread_attr_setstacksize(&kAttributes, uiStackSize));
    pthread_t kThread;
    ASSERT_EQ(0, pthread_create(
                     &kThread, &kAttributes,
                     [](void* pArgument) -> void* {
                         (*static_cast<const std::function<void()>*>(pArgument))();
                         return nullptr;
                     },
                     const_cast<std::function<void()>*>(&kAction)));
    pthread_join(kThread, nullptr);
    pthread_attr_destroy(&kAttributes);
}

unsigned int TreeDepth(const CGUIObject* pkObject)
{
    unsigned int uiDepth = 0;
    while (pkObject)
    {
        ++uiDepth;
        const CGUICompositeObject* pkComposite =
            pkObject->IsCompositeObject() ? static_cast<const CGUICompositeObject*>(pkObject) : nullptr;
        pkObject = pkComposite && pkComposite->GetNumberOfChildren() == 1 ? pkComposite->GetChild(0) : nullptr;
    }
    return uiDepth;
}

// Objects that count how many of them live.
int g_iLiving = 0;
template <typename Base_t>
class Counted : public Base_t
{
public:
    Counted() { ++g_iLiving; }
    ~Counted() { --g_iLiving; }
};

class CountingFactory : public CGUIFactory
{
public:
    virtual CGUIObject* CreateControl(const ControlClassID_t& eID)
    {
        if (eID == CGUIObject::CONTROL_CLASS_ID)
            return new Counted<CGUIObject>();
        if (eID == CGUICompositeObject::CONTROL_CLASS_ID)
            return new Counted<CGUICompositeObject>();
        return nullptr;
    }
};

class FactoryManagerTest : public testing::Test
{
protected:
    void SetUp() override { CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(&m_kFactory, false); }
    void TearDown() override { CGUIComponentManager::GetInstance().DeleteFactoryManager(); }

    // Loads a dialog file as the dialog loader does, with the reader of its form,
    // on a thread with the GUI task's stack. Returns the root, or null with the
    // exception's report in m_kThrown.
    CGUIObject* Load(const std::string& kFile, bool bBinary)
    {
        std::string kBytes = kFile;
        eC_MemoryFile kFileObject(&kBytes[0], static_cast<unsigned int>(kBytes.size()), eC_File::FS_READACCESS);
        std::unique_ptr<CGUIStreamReader> pkReader(bBinary ? static_cast<CGUIStreamReader*>(new CGUIStreamReaderBinary)
                                                           : new CGUIStreamReaderXML);
        pkReader->SetStreamingFile(&kFileObject);
        CGUIObject* pkRoot = nullptr;
        m_kThrown.clear();
        RunWithStack(cuiGUITaskStack, [&]() {
            try
            {
                pkReader->DeleteCommentTag("Dialog");
                pkReader->ReadStreamingFileHeader();
                pkRoot = CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromStream();
            }
            catch (CGUIStreamingControlException& e)
            {
                m_kThrown = "control exception";
                if (e.GetObject())
                    m_kThrown += " with an object";
            }
        });
        pkReader->ResetStreamingFile();
        return pkRoot;
    }

    CountingFactory m_kFactory;
    std::string m_kThrown;
};

const unsigned int cuiDeepest = CGUIFactoryManager::MAX_NESTING_DEPTH;
}  // namespace

// The deepest dialog allowed loads whole within the GUI task's stack, in both
// forms; one level more is refused, and so is a dialog nested far deeper than any
// stack would hold, without a crash and without keeping any of the tree.
TEST_F(FactoryManagerTest, DialogsNestAsDeepAsTheGUITaskStackAllowsAndNoDeeper)
{
    const struct
    {
        bool bBinary;
        FileAlignment_t eAlignment;
    } ckForms[] = {{false, FILE_ALIGNMENT_PACKED}, {true, FILE_ALIGNMENT_PACKED}, {true, FILE_ALIGNMENT_8BYTE}};
    for (const auto& kForm : ckForms)
    {
        auto File = [&](unsigned int uiDepth) {
            return kForm.bBinary ? NestedDialogBinary(uiDepth, FILE_ENDIANESS_LITTLE, kForm.eAlignment)
                                 : NestedDialogXML(uiDepth);
        };
        SCOPED_TRACE(kForm.bBinary ? "binary" : "XML");

        testing::internal::CaptureStdout();
        CGUIObject* pkRoot = Load(File(cuiDeepest), kForm.bBinary);
        EXPECT_EQ("", testing::internal::GetCapturedStdout());
        EXPECT_EQ(cuiDeepest, TreeDepth(pkRoot));
        delete pkRoot;
        ASSERT_EQ(0, g_iLiving);

        for (unsigned int uiDepth : {cuiDeepest + 1, 5000u})
        {
            testing::internal::CaptureStdout();
            EXPECT_EQ(nullptr, Load(File(uiDepth), kForm.bBinary));
            EXPECT_EQ("ERROR: CGUIFactoryManager::LoadDialogFromStream: Control records nested deeper than " +
                          std::to_string(cuiDeepest) + " levels.\n",
                      testing::internal::GetCapturedStdout());
            EXPECT_EQ("control exception", m_kThrown) << uiDepth;
            EXPECT_EQ(0, g_iLiving) << uiDepth;
        }
    }
}

// A dialog of many children that the free heap cannot hold is refused, never run
// dry: a child count beyond the heap before the first child, and a count that
// fits at first sight once the heap left runs short of a record's reserve; the
// tree read so far goes, and so does every block the load took.
TEST_F(FactoryManagerTest, ADialogBeyondTheFreeHeapIsRefusedWhole)
{
    const unsigned int cuiChildren = 2000;
    const std::string kFile = WideDialog(cuiChildren, true);
    // What the reader and one child take, measured on a dialog that fits.
    size_t uiFree = xPortGetFreeHeapSize();
    size_t uiReader = 0;
    {
        CGUIStreamReaderBinary kReader;
        uiReader = uiFree - xPortGetFreeHeapSize();
    }
    CGUIObject* pkRoot = Load(kFile, true);
    ASSERT_NE(nullptr, pkRoot);
    const size_t uiPerChild = (uiFree - xPortGetFreeHeapSize()) / cuiChildren;
    delete pkRoot;

    const std::string kTooMany = "ERROR: CGUICompositeObject::ReadFromStream: 2000 children do not fit into the free "
                                 "memory.\n";
    const std::string kShort = "ERROR: CGUIFactoryManager::LoadDialogFromStream: Less than 16384 bytes of memory are "
                               "free for the next control; the dialog is refused.\n";
    const struct
    {
        size_t uiFree;
        const std::string& kLog;
    } ckCases[] = {{uiReader + cuiChildren * uiPerChild / 2, kTooMany},
                   {uiReader + cuiChildren * uiPerChild - 1, kShort}};
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.uiFree);
        // What each load gave, read under the small budget and checked once it is
        // restored: a failing check's message needs the heap, which a dialog loaded
        // after all would hold. The texts' room is taken before, so that reading
        // them takes nothing the measure of the heap would see.
        struct Run_t
        {
            bool bLoaded = false;
            std::string kLog;
            std::string kThrown;
            int iLiving = 0;
        } akRuns[2];
        for (Run_t& kRun : akRuns)
        {
            kRun.kLog.reserve(256);
            kRun.kThrown.reserve(64);
        }
        size_t uiFreeAfter = 0;
        {
            HeapBudgetGuard kGuard;
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + kCase.uiFree);
            // The first refusal may set up what any later log line reuses.
            for (Run_t& kRun : akRuns)
            {
                uiFree = xPortGetFreeHeapSize();
                testing::internal::CaptureStdout();
                std::unique_ptr<CGUIObject> pkLoaded(Load(kFile, true));
                kRun.bLoaded = pkLoaded != nullptr;
                kRun.iLiving = g_iLiving;
                pkLoaded.reset();
                const std::string kCaptured = testing::internal::GetCapturedStdout();
                kRun.kLog.assign(kCaptured);
                kRun.kThrown.assign(m_kThrown);
            }
            uiFreeAfter = xPortGetFreeHeapSize();
        }
        for (const Run_t& kRun : akRuns)
        {
            EXPECT_FALSE(kRun.bLoaded);
            EXPECT_EQ(kCase.kLog, kRun.kLog);
            EXPECT_EQ("control exception", kRun.kThrown);
            EXPECT_EQ(0, kRun.iLiving);
        }
        EXPECT_EQ(uiFree, uiFreeAfter);
    }
}

TEST_F(FactoryManagerTest, SkipsAWholeRecordByItsTagsAndRefusesWhereThereAreNone)
{
    std::string kXML = "<Thing><Thing><A>1</A></Thing><B>2</B></Thing><Next>";
    eC_MemoryFile kFile(&kXML[0], static_cast<unsigned int>(kXML.size()), eC_File::FS_READACCESS);
    {
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(&kFile);
        kReader.DeleteCommentTag("Thing");
        testing::internal::CaptureStdout();
        EXPECT_TRUE(CGUIComponentManager::GetInstance().GetFactoryManager().SkipWholeObject("Thing", "7"));
        EXPECT_EQ("ERROR: CGUIFactoryManager::LoadDialogFromStream: skipped corrupted data beginning at line 1 ID: 7 "
                  "Tag: Thing\n",
                  testing::internal::GetCapturedStdout());
        kReader.DeleteCommentTag("Next");
        kReader.ResetStreamingFile();
    }

    // The binary form has no tags: a skip would never end.
    std::string kBinary = NestedDialogBinary(1, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED);
    eC_MemoryFile kBinaryFile(&kBinary[0], static_cast<unsigned int>(kBinary.size()), eC_File::FS_READACCESS);
    CGUIStreamReaderBinary kReader;
    kReader.SetStreamingFile(&kBinaryFile);
    kReader.ReadStreamingFileHeader();
    testing::internal::CaptureStdout();
    EXPECT_THROW(CGUIComponentManager::GetInstance().GetFactoryManager().SkipWholeObject("", "-21"),
                 CGUIStreamingException);
    EXPECT_EQ("ERROR: CGUIFactoryManager::SkipWholeObject: Cannot skip a record without tags. ID: -21\n",
              testing::internal::GetCapturedStdout());
    kReader.ResetStreamingFile();
}

namespace
{
// An animation whose record fails as it is told to.
class FailingAnimation : public CGUIAnimation
{
public:
    explicit FailingAnimation(const CGUIStreamingException& kFailure)
        : CGUIAnimation(nullptr, 0, 0, false), m_kFailure(kFailure)
    {
    }
    void ApplyAnimation(unsigned int) override {}
    void ReadFromStream() override { throw m_kFailure; }

private:
    CGUIStreamingException m_kFailure;
};

class FailingAnimationFactory : public CGUIFactory
{
public:
    explicit FailingAnimationFactory(const CGUIStreamingException& kFailure) : m_kFailure(kFailure) {}
    CGUIAnimation* CreateAnimation(const AnimationType_t&) override { return new FailingAnimation(m_kFailure); }

private:
    const CGUIStreamingException& m_kFailure;
};
}  // namespace

// A record whose object was made but could not read it is refused in one whole
// line that names the tags of the failure, or none where it has none; where a tag
// found no room, the loader's own line that its text did not fit, never one
// without the tag. (The line left the lost tags out, or said an empty one.)
TEST_F(FactoryManagerTest, ARefusedRecordIsSaidWithTheTagsOfItsFailureOrAsItsLoadersOwn)
{
    const std::string kRefused = "ERROR: CGUIFactoryManager::LoadAnimationFromStream: The animation of class 7 is "
                                 "refused: its record could not be read at line 12";
    const std::string kNotFit =
        "ERROR: CGUIFactoryManager::LoadAnimationFromStream: The text of a line did not fit into the free memory.\n";
    CGUIStreamingException kLost("", 12, "", "");
    kLost.SetPieceLost();
    const struct
    {
        const char* pcName;
        CGUIStreamingException kFailure;
        std::string kLine;
    } ckRows[] = {
        {"both tags", CGUIStreamingException("", 12, "StepTime", "Steptime"),
         kRefused + " (expected tag 'StepTime', read tag 'Steptime').\n"},
        {"no tags", CGUIStreamingException("", 12, "", ""), kRefused + ".\n"},
        {"tags that found no room", kLost, kNotFit},
        {"a read tag that is the null string", CGUIStreamingException("", 12, "StepTime", eC_String()), kNotFit},
    };
    for (const auto& r : ckRows)
    {
        SCOPED_TRACE(r.pcName);
        FailingAnimationFactory kFactory(r.kFailure);
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(&kFactory, false);
        MemoryStreamReader kReader;
        kReader.AddTag("Thing").Add("AnimationClassID", 7);
        testing::internal::CaptureStdout();
        EXPECT_THROW(CGUIComponentManager::GetInstance().GetFactoryManager().LoadAnimationFromStream(),
                     CGUIStreamingException);
        EXPECT_EQ(r.kLine, testing::internal::GetCapturedStdout());
        CGUIComponentManager::GetInstance().DeleteFactoryManager();
    }
}

// Dialog files as the system loads them: by name from a resource image, through
// the standard factory and an application's factory whose classes registered
// themselves before main.
namespace
{
// The application's factory: a singleton created on first use, so that classes
// registering from static objects find it whatever the order of initialisation.
class TestAppFactory : public CGUIFactory
{
public:
    static TestAppFactory& GetInstance()
    {
        static TestAppFactory s_kInstance;
        return s_kInstance;
    }

    virtual CGUIObject* CreateControl(const ControlClassID_t& eID)
    {
        return CreateRegistered(m_kControlDescriptors, eID);
    }
    virtual CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eID)
    {
        return CreateRegistered(m_kBehaviourDescriptors, eID);
    }
    virtual CGUICommand* CreateCommand(const CommandClassID_t& eID)
    {
        return CreateRegistered(m_kCommandDescriptors, eID);
    }
};

// Global property -1 as the application's control saw it.
bool g_bStandardImagesWhileConstructed = true;
bool g_bStandardImagesWhileRead = false;

class TestControl : public CGUIObject
{
public:
    TestControl()
    {
        ++g_iLiving;
        g_bStandardImagesWhileConstructed = CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(-1);
    }
    ~TestControl() { --g_iLiving; }

    virtual void ReadFromStream()
    {
        g_bStandardImagesWhileRead = CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(-1);
        CGUIObject::ReadFromStream();
    }

    static CGUIObject* Create() { return new TestControl; }
    static const bool ms_bInitialized;
};
const bool TestControl::ms_bInitialized = TestAppFactory::GetInstance().RegisterControl(
    CGUIFactory::ControlDescriptor(static_cast<ControlClassID_t>(1), "TestControl", &TestControl::Create));

// A class whose construction fails.
struct ThrowingControl
{
    static CGUIObject* Create() { throw CGUIException(); }
    static const bool ms_bInitialized;
};
const bool ThrowingControl::ms_bInitialized = TestAppFactory::GetInstance().RegisterControl(
    CGUIFactory::ControlDescriptor(static_cast<ControlClassID_t>(2), "ThrowingControl", &ThrowingControl::Create));

class TestCommand : public CGUICommand
{
public:
    TestCommand() : CGUICommand(0, 0, true) { ++g_iLiving; }
    ~TestCommand() { --g_iLiving; }

    virtual void ReadFromStream()
    {
        ReadStreamingHeader(1, 0);
        m_iValue = CGUIStreamReader::GetInstance().ReadInt("Value");
        CGUICommand::ReadFromStream();
    }
    virtual void Do() {}

    static CGUICommand* Create() { return new TestCommand; }
    static const bool ms_bInitialized;
    int m_iValue = 0;
};
const bool TestCommand::ms_bInitialized = TestAppFactory::GetInstance().RegisterCommand(
    CGUIFactory::CommandDescriptor(static_cast<CommandClassID_t>(1), "TestCommand", &TestCommand::Create));

// Holds the command of its record.
class TestBehaviour : public CGUIBehaviourDecorator
{
public:
    TestBehaviour() { ++g_iLiving; }
    ~TestBehaviour() { --g_iLiving; }

    virtual void ReadFromStream()
    {
        ReadStreamingHeader(1, 0);
        m_pkCommand = CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
    }

    static CGUIBehaviourDecorator* Create() { return new TestBehaviour; }
    static const bool ms_bInitialized;
    NSmartPtr::SharedPtr<CGUICommand> m_pkCommand;
};
const bool TestBehaviour::ms_bInitialized = TestAppFactory::GetInstance().RegisterBehaviour(
    CGUIFactory::BehaviourDescriptor(static_cast<BehaviourClassID_t>(1), "TestBehaviour", &TestBehaviour::Create));

void Command(StreamFileWriter& kWriter, int iClassID, int iValue, int iAdditionalClassID)
{
    kWriter.Tag("TestCommand");
    kWriter.Int("CommandClassID", iClassID);
    kWriter.Int("ClassVersion", 1);
    kWriter.Int("Value", iValue);
    kWriter.Int("ClassVersion", 1);
    kWriter.Int("AdditionalCmdCount", iAdditionalClassID ? 1 : 0);
    if (iAdditionalClassID)
    {
        kWriter.Bool("RemoveAfterExecution", true);
        Command(kWriter, iAdditionalClassID, iValue + 1, 0);
    }
    kWriter.Tag("/TestCommand");
}

// A composite record up to its first child.
void OpenComposite(StreamFileWriter& kWriter, const char* pcTag, int iClassID, unsigned int uiObjectID, int iChildCount)
{
    kWriter.Tag(pcTag);
    kWriter.Int("ControlClassID", iClassID);
    kWriter.Int("ClassVersion", 1);
    ObjectFields(kWriter, uiObjectID);
    kWriter.Tag("Children");
    kWriter.Int("ChildCount", iChildCount);
}

// The dialog: a composite root holding a plain object and a nested composite,
// which holds the application's control with a behaviour, whose command has an
// additional command.
struct DialogShape_t
{
    unsigned int uiVersion = 1;
    int iRootClassID = -21;
    int iAdditionalCmdClassID = 1;
};

std::string Dialog(bool bBinary, const DialogShape_t& kShape = DialogShape_t())
{
    std::unique_ptr<StreamFileWriter> pkWriter(
        bBinary ? new StreamFileWriter("Dialog", kShape.uiVersion, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_2BYTE)
                : new StreamFileWriter("Dialog", kShape.uiVersion));
    StreamFileWriter& kWriter = *pkWriter;
    OpenComposite(kWriter, "Root", kShape.iRootClassID, 1, 2);
    kWriter.Tag("Plain");
    kWriter.Int("ControlClassID", -22);
    ObjectFields(kWriter, 2);
    kWriter.Tag("/Plain");
    OpenComposite(kWriter, "Nested", -21, 3, 1);
    kWriter.Tag("Application");
    kWriter.Int("ControlClassID", 1);
    ObjectFields(kWriter, 4, [&](StreamFileWriter& kBehaviour) {
        kBehaviour.Tag("TestBehaviour");
        kBehaviour.Int("BehaviourClassID", 1);
        kBehaviour.Int("ClassVersion", 1);
        Command(kBehaviour, 1, 7, kShape.iAdditionalCmdClassID);
        kBehaviour.Tag("/TestBehaviour");
    });
    kWriter.Tag("/Application");
    kWriter.Tag("/Children");
    kWriter.Tag("/Nested");
    kWriter.Tag("/Children");
    kWriter.Tag("/Root");
    return kWriter.Text();
}

std::string Replace(std::string kText, const std::string& kWhat, const std::string& kWith)
{
    const size_t uiAt = kText.find(kWhat);
    EXPECT_NE(std::string::npos, uiAt) << kWhat;
    return uiAt == std::string::npos ? kText : kText.replace(uiAt, kWhat.size(), kWith);
}

class DialogLoadingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_iLiving = 0;
        Manager().AddUserFactory(new CGUIStandardFactory, true);
        Manager().AddUserFactory(&TestAppFactory::GetInstance(), false);
        // On, so that a load that leaves it false shows.
        CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(-1, true);
    }
    void TearDown() override
    {
        CGUIComponentManager::GetInstance().DeleteFactoryManager();
        CGUIProperties::DeleteInstance();
        EXPECT_EQ(0, g_iLiving);
    }

    static CGUIFactoryManager& Manager() { return CGUIComponentManager::GetInstance().GetFactoryManager(); }

    // Loads "dlg" from an image holding kFile under the name of its form, with
    // the reader of that form; returns the log.
    std::string Load(const std::string& kFile, bool bBinary, CGUIObject*& pkRoot)
    {
        InstalledResourceImage kImage({{bBinary ? "dlg.bin" : "dlg.xml", kFile}});
        std::unique_ptr<CGUIStreamReader> pkReader(bBinary ? static_cast<CGUIStreamReader*>(new CGUIStreamReaderBinary)
                                                           : new CGUIStreamReaderXML);
        testing::internal::CaptureStdout();
        pkRoot = Manager().LoadDialogFromFile("dlg");
        EXPECT_EQ(nullptr, pkReader->GetStreamingFile());
        EXPECT_EQ(0u, CGUIComponentManager::GetInstance().GetResourceFileHandler().GetNumberOfOpenFiles());
        EXPECT_TRUE(CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(-1));
        return testing::internal::GetCapturedStdout();
    }
};

void ExpectWholeDialog(const CGUIObject* pkRoot)
{
    ASSERT_TRUE(pkRoot && pkRoot->IsCompositeObject());
    const CGUICompositeObject* pkComposite = static_cast<const CGUICompositeObject*>(pkRoot);
    ASSERT_EQ(2u, pkComposite->GetNumberOfChildren());
    EXPECT_EQ(2u, pkComposite->GetChild(0)->GetID());
    EXPECT_FALSE(pkComposite->GetChild(0)->IsCompositeObject());
    ASSERT_TRUE(pkComposite->GetChild(1)->IsCompositeObject());
    const CGUICompositeObject* pkNested = static_cast<const CGUICompositeObject*>(pkComposite->GetChild(1));
    ASSERT_EQ(1u, pkNested->GetNumberOfChildren());
    const TestControl* pkControl = dynamic_cast<const TestControl*>(pkNested->GetChild(0));
    ASSERT_TRUE(pkControl);
    EXPECT_EQ(4u, pkControl->GetID());
    const TestBehaviour* pkBehaviour = dynamic_cast<const TestBehaviour*>(pkControl->GetBehaviour());
    ASSERT_TRUE(pkBehaviour);
    const TestCommand* pkCommand = dynamic_cast<const TestCommand*>(pkBehaviour->m_pkCommand.get());
    ASSERT_TRUE(pkCommand);
    EXPECT_EQ(7, pkCommand->m_iValue);
    ASSERT_EQ(1u, pkCommand->GetAdditionalCmds().GetQuantity());
    const CGUICommand::AdditionalCmd_t& kAdditional = pkCommand->GetAdditionalCmds().GetFirstNode()->value;
    EXPECT_TRUE(kAdditional.bRemoveAfterExecution);
    ASSERT_TRUE(dynamic_cast<const TestCommand*>(kAdditional.pkCommand.get()));
    EXPECT_EQ(8, static_cast<const TestCommand*>(kAdditional.pkCommand.get())->m_iValue);
}
}  // namespace

// The application's control is constructed while property -1 is false and reads
// its record while it has its normal value again.
TEST_F(DialogLoadingTest, ADialogLoadsWholeFromBothForms)
{
    for (bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary ? "binary" : "XML");
        g_bStandardImagesWhileConstructed = true;
        g_bStandardImagesWhileRead = false;
        CGUIObject* pkRoot = nullptr;
        EXPECT_EQ("", Load(Dialog(bBinary), bBinary, pkRoot));
        ExpectWholeDialog(pkRoot);
        EXPECT_FALSE(g_bStandardImagesWhileConstructed);
        EXPECT_TRUE(g_bStandardImagesWhileRead);
        delete pkRoot;
    }
}

TEST_F(DialogLoadingTest, ANameOpensWithTheReadersSuffixThenAsItStands)
{
    const std::string kFile = Dialog(false);
    InstalledResourceImage kImage({{"plain", kFile}, {"both", "broken"}, {"both.xml", kFile}});
    CGUIStreamReaderXML kReader;
    testing::internal::CaptureStdout();
    for (const char* pcName : {"plain", "both"})
    {
        CGUIObject* pkRoot = Manager().LoadDialogFromFile(pcName);
        ExpectWholeDialog(pkRoot);
        delete pkRoot;
    }
    EXPECT_THROW(Manager().LoadDialogFromFile("none"), CGUIException);
    EXPECT_EQ(nullptr, Manager().LoadDialogFromFile(static_cast<eC_File*>(nullptr)));
    EXPECT_EQ("ERROR: CGUIResourceFileHandler::Open: Could not find file 'plain.xml'.\n"
              "ERROR: CGUIResourceFileHandler::Open: Could not find file 'none.xml'.\n"
              "ERROR: CGUIResourceFileHandler::Open: Could not find file 'none'.\n"
              "ERROR: CGUIFactoryManager::LoadDialogFromFile: Could not open file 'none'.\n"
              "ERROR: CGUIFactoryManager::LoadDialogFromFile: File pointer is NULL.\n",
              testing::internal::GetCapturedStdout());
}

// Broken dialogs: the lines logged and whether the root comes back; nothing read
// of a refused tree lives on (the fixture counts the application's objects, and
// LeakSanitizer the rest).
TEST_F(DialogLoadingTest, BrokenDialogsAreLoggedAndGiveNullOrTheRootAsFarAsRead)
{
    const std::string kCaught = "ERROR: CGUIFactoryManager::LoadDialogFromFile: Caught streaming control exception.\n"
                                "Problem encountered while streaming file dlg.xml ";
    const std::string kFailed =
        "ERROR: CGUIFactoryManager::LoadDialogFromStream: Could not load dialog from streaming file.\n"
        "ERROR: CGUIFactoryManager::LoadDialogFromFile: LoadDialogFromStream: Failed while processing file.\n"
        "ERROR: CGUIFactoryManager::LoadDialogFromFile: LoadDialogFromStream: Failed while processing file "
        "'dlg.xml'.\n";
    const std::string kInvalid = "ERROR: CGUIFactoryManager::LoadDialogFromStream: Invalid control ID ";
    DialogShape_t kVersion2, kUnknown, kZero, kThrowing, kUnknownCommand;
    kVersion2.uiVersion = 2;
    kUnknown.iRootClassID = -100;
    kZero.iRootClassID = 0;
    kThrowing.iRootClassID = 2;
    kUnknownCommand.iAdditionalCmdClassID = 99;
    const std::string kGood = Dialog(false);

    const struct
    {
        const char* pcCase;
        std::string kFile;
        bool bEmptyChain;
        std::string kLog;
        bool bRoot;
    } ckCases[] = {
        {"wrong version", Dialog(false, kVersion2), false,
         "ERROR: CGUIFactoryManager::LoadDialogFromFile: Invalid file version 2.\n", false},
        {"unknown class ID", Dialog(false, kUnknown), false, kInvalid + "-100.\n" + kCaught + "(Line 4) \n", false},
        {"class ID 0", Dialog(false, kZero), false, kInvalid + "0.\n" + kCaught + "(Line 4) \n", false},
        {"misspelt tag in the root",
         Replace(kGood, "<ControlClassID>-21</ControlClassID>", "<ControlClasID>-21</ControlClasID>"), false,
         kCaught + "(Line 4) \nExpected tag: ControlClassID. Read tag: ControlClasID. \n", false},
        // The record around the broken one says why it is refused; the records
        // around that one, refused in turn, blame no class.
        {"misspelt tag in a nested child",
         Replace(kGood, "<ControlClassID>1</ControlClassID>", "<ControlClasID>1</ControlClasID>"), false,
         "ERROR: CGUIFactoryManager::LoadDialogFromStream: The control of class -21 is refused: its record could "
         "not be read at line 80 (expected tag 'ControlClassID', read tag 'ControlClasID').\n" +
             kCaught + "(Line 80) \n",
         false},
        // The unknown class alone is blamed; every enclosing record is refused with it.
        {"unknown additional command", Dialog(false, kUnknownCommand), false,
         "ERROR: CGUIFactoryManager::LoadCommandFromStream: Invalid command ID 99.\n"
         "ERROR: CGUIFactoryManager::LoadCommandFromStream: Could not load command from streaming file.\n" +
             kCaught + "(Line 106) \n",
         false},
        {"no final closing tag", Replace(kGood, "</Root>\n", ""), false,
         "ERROR: Error while reading file. eC_File error code: 4\n" + kCaught + "(Line 122) \n", true},
        {"throwing construction", Dialog(false, kThrowing), false,
         "ERROR: CGUIFactoryManager::LoadDialogFromStream: Can not construct control. ControlID 2. ID is valid, but "
         "call to CreateControl failed.\n" +
             kFailed,
         false},
        {"empty factory chain", kGood, true,
         "ERROR: CGUIFactoryManager::CheckNofFactoryEntries: There are no factories in the factory list. Please "
         "create and add at least the standard factory.\n" +
             kFailed,
         false},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcCase);
        if (kCase.bEmptyChain)
            CGUIComponentManager::GetInstance().DeleteFactoryManager();
        CGUIObject* pkRoot = nullptr;
        EXPECT_EQ(kCase.kLog, Load(kCase.kFile, false, pkRoot));
        if (kCase.bRoot)
            ExpectWholeDialog(pkRoot);
        else
            EXPECT_EQ(nullptr, pkRoot);
        delete pkRoot;
        EXPECT_EQ(0, g_iLiving);
    }
}

TEST_F(DialogLoadingTest, TheFirstFactoryThatKnowsAnIDCreatesTheObject)
{
    class PlainAsComposite : public CGUIFactory
    {
    public:
        virtual CGUIObject* CreateControl(const ControlClassID_t& eID)
        {
            return eID == -22 ? new CGUICompositeObject : nullptr;
        }
    } kLater;
    Manager().AddUserFactory(&kLater, false);
    StreamFileWriter kWriter("Dialog", 1);
    kWriter.Tag("Plain");
    kWriter.Int("ControlClassID", -22);
    ObjectFields(kWriter, 2);
    kWriter.Tag("/Plain");
    CGUIObject* pkRoot = nullptr;
    EXPECT_EQ("", Load(kWriter.Text(), false, pkRoot));
    ASSERT_TRUE(pkRoot);
    EXPECT_FALSE(pkRoot->IsCompositeObject());
    delete pkRoot;
}

// With the skip option, an unknown record is passed over whole, a nested record of
// its own tag included, and its sibling still loads.
TEST_F(DialogLoadingTest, TheSkipOptionPassesOverAnUnknownRecordAndGoesOn)
{
    Manager().SetSkipUnknownRecords(true);
    StreamFileWriter kWriter("Dialog", 1);
    OpenComposite(kWriter, "Root", -21, 1, 2);
    kWriter.Tag("Thing");
    kWriter.Int("ControlClassID", -100);
    kWriter.Tag("Thing");
    kWriter.Int("Inner", 1);
    kWriter.Tag("/Thing");
    kWriter.Tag("/Thing");
    kWriter.Tag("Plain");
    kWriter.Int("ControlClassID", -22);
    ObjectFields(kWriter, 2);
    kWriter.Tag("/Plain");
    kWriter.Tag("/Children");
    kWriter.Tag("/Root");
    CGUIObject* pkRoot = nullptr;
    EXPECT_EQ("ERROR: CGUIFactoryManager::LoadDialogFromStream: skipped corrupted data beginning at line 30 ID: -100 "
              "Tag: Thing\n",
              Load(kWriter.Text(), false, pkRoot));
    ASSERT_TRUE(pkRoot && pkRoot->IsCompositeObject());
    ASSERT_EQ(1u, static_cast<CGUICompositeObject*>(pkRoot)->GetNumberOfChildren());
    EXPECT_EQ(2u, static_cast<CGUICompositeObject*>(pkRoot)->GetChild(0)->GetID());
    delete pkRoot;
}
