#include "runtime/VezevoDadezarBase.h"

#include "Include/Core/Utils/eC_Atomic_sem.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "core/GUIComponentManager.h"
#include "core/GUIInputStreamIt.h"
#include "platform/board/BoardDisplay.h"
#include "platform/board/BoardOS.h"
#include "platform/board/BoardResources.h"
#include "resources/GUIResourceFileHandler.h"
#include "wrappers/FntWrapFreeType.h"
#include "wrappers/GfxEnvVDC0.h"
#include "wrappers/REdeDivovUVE.h"
#include "wrappers/SndWrapNull.h"

#include <atomic>
#include <cstdio>

namespace NVezevoDadezar
{
namespace
{
const unsigned int FONT_CACHE_BYTES = 16384;
const unsigned int FONT_MAX_FACES = 10;
const unsigned int FONT_MAX_SIZES = 10;
const int TOUCH_JITTER = 2;
}  // namespace

void CVezevoDadezarStartup::ConstructWrapperClasses()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    try
    {
        if (!CGfxEnvVDC0::CreateInstance(1, CGUICommonEnums::IMAGE_TYPE_RGB565, DISPLAY_WIDTH, DISPLAY_HEIGHT, 2,
                                         RZAFrameBuffers, false))
            throw CGUIException();
        kRegistry.GetGfxEnv().InitLayers();
        if (!REdeDivovUVE::CreateInstance(&kRegistry.GetGfxEnv()))
            throw CGUIException();
        if (!CFntWrapFreeType::CreateInstance(FONT_CACHE_BYTES, FONT_MAX_FACES, FONT_MAX_SIZES))
            throw CGUIException();
    }
    catch (...)
    {
        CGUITrace::LogError("NStartup::ConstructResourceClasses: Could not allocate graphics wrapper.\n");
        throw CGUIException();
    }

    CSndWrapNull* pkSound = nullptr;
    try
    {
        if (!kRegistry.HasSndWrap())
        {
            pkSound = new CSndWrapNull;
            if (!pkSound)
                throw CGUIException();
            kRegistry.SetSndWrap(pkSound);
        }
    }
    catch (...)
    {
        delete pkSound;
        CGUITrace::LogError("NStartup::ConstructResourceClasses: Could not allocate sound wrapper.\n");
        throw CGUIException();
    }

    try
    {
        CGUIInputStreamIt::CreateInstance(0, 0, DISPLAY_WIDTH, DISPLAY_HEIGHT, TOUCH_JITTER);
        if (!kRegistry.HasInputMedia())
            throw CGUIException();
    }
    catch (...)
    {
        CGUITrace::LogError("NStartup::ConstructResourceClasses: Could not create input media.\n");
        throw CGUIException();
    }

    kRegistry.GetResourceFileHandler().SetResourcePathPrefix("./");
}
}  // namespace NVezevoDadezar

using NVezevoDadezar::CVezevoDadezarStartup;

namespace
{
// Written by the GUI task, read by whoever waits for the system's end.
std::atomic<bool> s_bStartFailed(false);
}  // namespace

bool KorvelStartFailed()
{
    return s_bStartFailed;
}

extern "C" void KorvelStart(void)
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    kRegistry.GetTrace().CreateStdOutTrace();

    // The board keeps the resource image in flash beside the program.
    const BoardResourceImage_t kImage = BoardResources_GetImage();
    if (!kRegistry.GetResourceFileHandler().SetResourceData(kImage.pubData, kImage.uiSize))
    {
        s_bStartFailed = true;
        CGUITrace::LogError("KorvelStart: The board's resource image was refused.\n");
        throw CGUIException();
    }

    CVezevoDadezarStartup kStartup;
    KorvelRun(kStartup);
}

void KorvelRun(NVezevoDadezar::CVezevoDadezarBase& kStartup)
{
    s_bStartFailed = false;
    try
    {
        if (!kStartup.LoadConfiguration())
        {
            s_bStartFailed = true;
            return;
        }
        kStartup.ConstructWrapperClasses();
        kStartup.CreateGUI();
    }
    catch (...)
    {
        s_bStartFailed = true;
        CGUITrace::LogError("An unrecoverable error occurred. Executing clean shutdown. \n");
    }
    kStartup.DestructWrapperClasses();
}

namespace
{
const char* const GUI_TASK_NAME = "Korvel";
const size_t GUI_TASK_STACK_BYTES = 0x8000;
const int32_t GUI_TASK_PRIORITY = 1;
const uint32_t MAIN_SLEEP_MS = 10000;

void prvKorvelTask(void* pvParameters)
{
    (void)pvParameters;
    // The tasks share the process's standard streams, so the log's output target
    // needs no hand-over. What leaves the start-up outside its own guard (a
    // refused resource image, a failed teardown) ends the task, not the system.
    try
    {
        KorvelStart();
    }
    catch (...)
    {
        s_bStartFailed = true;
        CGUITrace::LogError("prvKorvelTask: The start-up ended with an exception.\n");
    }
}

// The system stops where its main is left. On the board that never happens: the
// main sleeps until the power goes, and the log and the reference counts'
// semaphore, which the framework keeps until then, are never freed. A host board
// ends the main's sleep once every task of the run has ended, and then they go
// back to the heap.
class SystemStop
{
public:
    ~SystemStop()
    {
        CGUITrace::DeleteInstance();
        eC_Atomic_sem::DeleteInstance();
    }
};
}  // namespace

int KorvelMain(void)
{
    const SystemStop kStop;
    // The host's floating-point unit is always on; the coprocessor access
    // registers that switch it on exist only on the board.
    os_task_t* pkTask =
        R_OS_CreateTask(GUI_TASK_NAME, prvKorvelTask, nullptr, GUI_TASK_STACK_BYTES, GUI_TASK_PRIORITY);
    if (!pkTask || pkTask == reinterpret_cast<os_task_t*>(-1))
        puts("Failed to create task!\r");
    if (R_OS_GetNumberOfTasks() == 0)
    {
        // No kernel runs the tasks: nothing is left to do, and nothing to sleep on.
        volatile unsigned int uiSpin = 0;
        for (;;)
            uiSpin = uiSpin + 1;
    }
    for (;;)
        R_OS_TaskSleep(MAIN_SLEEP_MS);
}
