#include "fuzz/FuzzSupport.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUITrace.h"
#include "resources/GUIResourceFileHandler.h"
#include "tools/ResourceImageBuilder.h"
#include "wrappers/GfxEnv.h"
#include "wrappers/REdeDivovUVE.h"

#include "platform/board/BoardKernel.h"
#include "platform/host/HostKernel.h"

#include <cstdint>

void FuzzStart()
{
    static bool bStarted = false;
    if (bStarted)
    {
        // libFuzzer's own allocations (the inputs it keeps) go through the system's
        // operator new and so through the kernel heap: each input gets the board's
        // budget on top of what is in use when it starts, or a corpus of large
        // inputs would run the system out of memory.
        HostHeap_SetBudget(HOST_HEAP_DEFAULT_BUDGET + (HostHeap_GetBudget() - xPortGetFreeHeapSize()));
        return;
    }
    bStarted = true;
    HostHeap_Start(HOST_HEAP_DEFAULT_BUDGET);
    CGUIComponentManager::GetInstance().GetTrace().CreateStdOutTrace();
}

void FuzzLiftBudget()
{
    HostHeap_SetBudget(SIZE_MAX);
}

bool FuzzInstallFile(const std::string& kName, const std::string& kBytes, std::vector<unsigned char>& rkImage)
{
    CResourceImageBuilder kBuilder;
    rkImage.clear();
    if (!kBuilder.AddFile(kName, kBytes) || !kBuilder.Build(rkImage))
        return false;
    return CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourceData(
        rkImage.data(), static_cast<unsigned int>(rkImage.size()));
}

bool FuzzStartDisplay(CGUICommonEnums::ImageType_t eFormat)
{
    static bool s_bStarted = false;
    if (!s_bStarted)
    {
        s_bStarted = true;
        // Room for two buffers of up to 32 bits a pixel.
        static std::vector<uint32_t> s_kBuffer0(64 * 48), s_kBuffer1(64 * 48);
        static void* s_apBuffers[2] = {s_kBuffer0.data(), s_kBuffer1.data()};
        static CGfxEnv s_kEnv(1, eFormat, 64, 48, 2, s_apBuffers, false);
        Refusable([&]() { REdeDivovUVE::CreateInstance(&s_kEnv); });
    }
    return CGUIComponentManager::GetInstance().HasGfxWrap();
}

bool FuzzModeAndFile(const uint8_t* pubData, size_t uiSize, const std::string& kName, uint8_t& rubMode,
                     std::vector<unsigned char>& rkImage)
{
    FuzzInput kInput(pubData, uiSize);
    rubMode = kInput.Byte();
    return FuzzInstallFile(kName, kInput.Rest(), rkImage);
}
