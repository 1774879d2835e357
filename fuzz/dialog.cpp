// Dialog files in both forms, loaded as the dialog loader loads an open file: the
// tag "Dialog", the header, then the root control record with its children,
// through the standard factory and then the application's, as the start-up
// chains them; every behaviour of a loaded dialog is cloned, its first children
// are drawn into bitmap planes of their size, and the dialog is resized and
// resized back, so that its layouters run. Keyboard layout files wait as general
// resources 1, -1 and -2 (valid, broken, absent). The first byte chooses the
// form, the skip option (for XML inputs) and whether the heap has only 1 MB free.
// Each load runs on a thread
// with the GUI task's stack, so that nesting the stack cannot hold is a finding.
// A GUI root exists, and a small resource image holds the
// fragments that fragment containers load by name: "Frag" (a composite with a
// fragment container of no file), "Self" (naming itself), "Ping" and "Pong"
// (naming each other), "Fan0" to "Fan8" (four containers each naming the
// next level, a fan-out that the dialog's budget of fragments ends), and "Chain1"
// to "Chain6" (one container each naming the next, deeper than the depth limit).
#include "fuzz/FuzzSupport.h"

#include "Include/Core/Control/GUI.h"
#include "comps/eC/code/eC_MemoryFile.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "resources/GUIStandardFactory.h"
#include "runtime/KorvelApplication.h"
#include "tools/ResourceImageBuilder.h"
#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "Include/Core/Control/GUICompositeObject.h"
#include "wrappers/FntWrapFreeType.h"
#include "wrappers/GUIBitmapPlane.h"

#include "platform/host/HostKernel.h"
#include "tools/ResourceImageBuilder.h"

#include <pthread.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The GUI task's stack.
const size_t cuiGUITaskStack = 32 * 1024;

struct Load_t
{
    const uint8_t* pubData;
    size_t uiSize;
};

// Every behaviour of the tree cloned (and the clone deleted), then the dialog
// resized, smaller and back, so that every layouter runs again.
void CloneBehaviours(const CGUIObject& kObject)
{
    if (CGUIBehaviourDecorator* pkBehaviour = kObject.GetBehaviour())
        delete pkBehaviour->Clone();
    if (!kObject.IsCompositeObject())
        return;
    const CGUICompositeObject& kComposite = static_cast<const CGUICompositeObject&>(kObject);
    for (ListNode<CGUIObject*>* pkNode = kComposite.GetChildren().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        CloneBehaviours(*pkNode->value);
}

// The first children of the dialog drawn into snapshots of their size from the
// file, each plane drawn flat and turned, and deleted.
void Snapshots(const CGUIObject& kDialog)
{
    if (!kDialog.IsCompositeObject())
        return;
    const CGUICompositeObject& kComposite = static_cast<const CGUICompositeObject&>(kDialog);
    unsigned int uiCount = 0;
    for (ListNode<CGUIObject*>* pkNode = kComposite.GetChildren().GetFirstNode(); pkNode && uiCount < 8;
         pkNode = pkNode->pNext, ++uiCount)
    {
        CGUIObject& kChild = *pkNode->value;
        kChild.CreateSnapshot(0xFF102030u);
        CGUIBitmapPlane& kPlane = kChild.GetBitmapPlane();
        kPlane.DoDraw();
        kPlane.SetYRotation(30.0f);
        kPlane.DoDraw();
        kChild.DisableSnapshotDrawing(true);
    }
}

void Exercise(CGUIObject& kDialog)
{
    CloneBehaviours(kDialog);
    Snapshots(kDialog);
    const float fWidth = kDialog.GetWidth();
    const float fHeight = kDialog.GetHeight();
    kDialog.SetWidth(fWidth * 0.5f + 7.0f);
    kDialog.SetHeight(fHeight * 0.5f + 5.0f);
    kDialog.SetWidth(fWidth);
    kDialog.SetHeight(fHeight);
}

// A dialog of a composite (ID uiID) holding uiCount fragment containers that name kFile.
std::string FragmentFile(unsigned int uiID, const std::string& kFile, unsigned int uiCount = 1)
{
    const std::string kObject = "<ClassVersion>6</ClassVersion><GUIObject><XPos>0</XPos><YPos>0</YPos>"
                                "<Width>100</Width><Height>40</Height><ObjectID>" +
                                std::to_string(uiID) +
                                "</ObjectID><Focussable>false</Focussable><Invisible>false</Invisible>"
                                "<GrayedOut>false</GrayedOut><Disabled>false</Disabled>"
                                "<ClickThrough>false</ClickThrough><Alpha>255</Alpha>"
                                "<OverriddenNeighbors>false</OverriddenNeighbors><GUIBehaviour>"
                                "<BehaviourClassID>0</BehaviourClassID></GUIBehaviour><GUILayouter>"
                                "<LayouterClassID>0</LayouterClassID></GUILayouter></GUIObject>";
    std::string kContainers;
    for (unsigned int i = 0; i < uiCount; ++i)
        kContainers += "<GUIFragmentContainer><ControlClassID>-55</ControlClassID>"
                       "<ClassVersion>1</ClassVersion><ClassVersion>1</ClassVersion>" +
                       kObject +
                       "<Children><ChildCount>0</ChildCount></Children><GUIFragmentContainer><FragmentFileName>" +
                       kFile + "</FragmentFileName><AutoSize>true</AutoSize></GUIFragmentContainer>"
                       "</GUIFragmentContainer>";
    return "<Dialog><FileVersion>1</FileVersion><GUICompositeObject><ControlClassID>-21</ControlClassID>"
           "<ClassVersion>1</ClassVersion>" +
           kObject + "<Children><ChildCount>" + std::to_string(uiCount) + "</ChildCount>" + kContainers +
           "</Children></GUICompositeObject></Dialog>";
}

// A small keyboard layout of version 2: one page, one row of two keys with a sub key each.
std::string KeyboardLayout()
{
    const std::string kKey = "<Key>\n<Type>1</Type>\n<String>a</String>\n<Code>0x61</Code>\n<Weight>1</Weight>\n"
                             "<NumSubKeys>1</NumSubKeys>\n<SubKey>\n<Type>1</Type>\n<String></String>\n"
                             "<Code>0xE0</Code>\n</SubKey>\n</Key>\n";
    return "<KeyboardLayout>\n<Version>2</Version>\n<Pages>1</Pages>\n<Page>\n<Type>1</Type>\n"
           "<Rows>1</Rows>\n<Row>\n<NumKeys>2</NumKeys>\n" +
           kKey + kKey + "</Row>\n</Page>\n</KeyboardLayout>\n";
}

// The fragments and the keyboards' layout files in one image, registered once for
// the process: the handler keeps what it was given, and a registration per input
// would fill its 255 places after as many inputs.
void InstallFragments()
{
    static std::vector<unsigned char> s_kImage;
    if (s_kImage.empty())
    {
        CResourceImageBuilder kBuilder;
        kBuilder.AddFile("Frag.xml", FragmentFile(5, ""));
        kBuilder.AddFile("Self.xml", FragmentFile(6, "Self"));
        kBuilder.AddFile("Ping.xml", FragmentFile(7, "Pong"));
        kBuilder.AddFile("Pong.xml", FragmentFile(8, "Ping"));
        // Nine levels of four fragments each naming the next: 4 + 16 + ... + 4^8
        // loads, of which a dialog's budget begins 64.
        for (unsigned int uiLevel = 0; uiLevel <= 8; ++uiLevel)
            kBuilder.AddFile("Fan" + std::to_string(uiLevel) + ".xml",
                             FragmentFile(20 + uiLevel, "Fan" + std::to_string(uiLevel + 1), 4));
        for (unsigned int uiLevel = 1; uiLevel <= 6; ++uiLevel)
            kBuilder.AddFile("Chain" + std::to_string(uiLevel) + ".xml",
                             FragmentFile(40 + uiLevel, "Chain" + std::to_string(uiLevel + 1)));
        const std::string kLayout = KeyboardLayout();
        kBuilder.AddFile("layout.xml", kLayout);
        kBuilder.AddFile("broken.xml", kLayout.substr(0, kLayout.size() / 2));
        if (!kBuilder.Build(s_kImage) || !CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourceData(
                                             s_kImage.data(), static_cast<unsigned int>(s_kImage.size())))
            __builtin_trap();
    }
}

// The keyboards' layout files as general resources (in the slots the table starts
// with): 1 a small layout, -1 a broken one, -2 a name the image lacks.
void InstallKeyboardLayouts()
{
    CGUIResourceManager& kResources = CGUIComponentManager::GetInstance().GetResourceManager();
    kResources.RegisterGeneralResource("layout.xml", 1, false);
    kResources.RegisterGeneralResource("broken.xml", -1, false);
    kResources.RegisterGeneralResource("absent.xml", -2, false);
}

void* LoadDialog(void* pvLoad)
{
    const Load_t& kLoad = *static_cast<const Load_t*>(pvLoad);
    const uint8_t* pubData = kLoad.pubData;
    const size_t uiSize = kLoad.uiSize;

    FuzzInput kInput(pubData, uiSize);
    const uint8_t ubMode = kInput.Byte();
    std::string kFile = kInput.Rest();

    CGUIFactoryManager& kManager = CGUIComponentManager::GetInstance().GetFactoryManager();
    kManager.AddUserFactory(new CGUIStandardFactory, true);
    KorvelAddApplicationFactories(kManager);
    kManager.SetSkipUnknownRecords((ubMode & 2) != 0);
    // Bit 2: the load finds only 1 MB of the heap free, so that a dialog of a few
    // thousand records runs it low (FuzzStart gives the next input the board's
    // budget again).
    if (ubMode & 4)
        HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + 1024 * 1024);

    eC_MemoryFile kMemoryFile(kFile.empty() ? nullptr : &kFile[0], static_cast<unsigned int>(kFile.size()),
                              eC_File::FS_READACCESS);
    std::unique_ptr<CGUIStreamReader> pkReader;
    if (ubMode & 1)
        pkReader.reset(new CGUIStreamReaderBinary);
    else
        pkReader.reset(new CGUIStreamReaderXML);
    Refusable([&]() {
        std::unique_ptr<CGUIObject> pkDialog(kManager.LoadDialogFromFile(&kMemoryFile));
        if (pkDialog)
            Exercise(*pkDialog);
    });
    if (pkReader->GetStreamingFile())
        __builtin_trap();  // the reader must not keep a file its caller closes
    CGUIComponentManager::GetInstance().DeleteFactoryManager();
    return nullptr;
}

// One thread with the GUI task's stack loads every input in turn: a new thread
// per input would cost more than the load.
class GUITaskThread
{
public:
    GUITaskThread()
    {
        pthread_attr_t kAttributes;
        pthread_attr_init(&kAttributes);
        pthread_attr_setstacksize(&kAttributes, cuiGUITaskStack);
        m_bRunning = pthread_create(&m_kThread, &kAttributes, Main, this) == 0;
        pthread_attr_destroy(&kAttributes);
    }

    // Loads on the thread and waits for the end of the load.
    void Run(const Load_t& kLoad)
    {
        if (!m_bRunning)
            return;
        pthread_mutex_lock(&m_kLock);
        m_pkLoad = &kLoad;
        pthread_cond_broadcast(&m_kChanged);
        while (m_pkLoad)
            pthread_cond_wait(&m_kChanged, &m_kLock);
        pthread_mutex_unlock(&m_kLock);
    }

private:
    static void* Main(void* pvThis)
    {
        GUITaskThread& kThis = *static_cast<GUITaskThread*>(pvThis);
        pthread_mutex_lock(&kThis.m_kLock);
        for (;;)
        {
            while (!kThis.m_pkLoad)
                pthread_cond_wait(&kThis.m_kChanged, &kThis.m_kLock);
            LoadDialog(const_cast<Load_t*>(kThis.m_pkLoad));
            kThis.m_pkLoad = nullptr;
            pthread_cond_broadcast(&kThis.m_kChanged);
        }
        return nullptr;
    }

    pthread_t m_kThread;
    bool m_bRunning;
    pthread_mutex_t m_kLock = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t m_kChanged = PTHREAD_COND_INITIALIZER;
    const Load_t* m_pkLoad = nullptr;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t uiSize)
{
    FuzzStart();
    // Controls request their fonts and images through the wrappers, which the
    // system always has.
    static bool s_bWrappers = false;
    if (!s_bWrappers && FuzzStartDisplay(CGUICommonEnums::IMAGE_TYPE_RGB565))
    {
        s_bWrappers = true;
        Refusable([]() { CFntWrapFreeType::CreateInstance(64 * 1024, 2, 4); });
    }
    // The root lives as long as the process and ends with it, before the display it
    // was made after: its destructor tears the services down.
    static std::unique_ptr<CGUI> s_pkRoot;
    if (!s_pkRoot)
        Refusable([]() {
            s_pkRoot.reset(new CGUI(0, 0, 800, 480));
            InstallFragments();
            InstallKeyboardLayouts();
        });
    // Never destroyed: the thread waits for inputs until the process ends.
    static GUITaskThread* s_pkThread = new GUITaskThread;
    const Load_t kLoad = {pubData, uiSize};
    s_pkThread->Run(kLoad);
    // An input's 1 MB of heap ends with it: libFuzzer's copy of the next input, up
    // to a megabyte, goes through the system's operator new too.
    FuzzStart();
    return 0;
}
