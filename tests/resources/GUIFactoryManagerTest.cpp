#include "resources/GUIFactoryManager.h"

#include "Include/Core/Control/GUICompositeObject.h"
#include "resources/GUIFactory.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/eC_MemoryFile.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "tests/support/DialogFiles.h"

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
