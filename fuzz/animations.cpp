// Animation files of any bytes, read as the application reads them: the file in
// a resource image, read by name through the animation handler with the XML or
// the binary reader (the first byte chooses), over a small tree whose objects
// carry the IDs 1 to 4, so that animations attach to real objects. Every animation
// the file made and the chains of the first IDs are then started and run for a
// few steps of the timer on the manual clock, with the commands they trigger; all
// chains are stopped halfway; last the tree is destroyed.
#include "fuzz/FuzzSupport.h"

#include "Include/Core/Control/GUI.h"
#include "core/GUICommand.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"
#include "dynamics/GUIAnimation.h"
#include "dynamics/GUIAnimationHandler.h"
#include "dynamics/GUIAnimationObserver.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStandardFactory.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "wrappers/GfxWrap.h"

#include "platform/host/HostKernel.h"

#include <memory>
#include <set>
#include <vector>

namespace
{
// A command that does nothing, for the trigger animation's records (class ID 1).
class QuietCommand : public CGUICommand
{
public:
    QuietCommand() : CGUICommand(0, 0, true) {}
    virtual void Do() {}
};

// Keeps the animations the file made as long as they live.
class LiveAnimations : public CGUIAnimationObserver
{
public:
    virtual void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation)
    {
        if (eStatus == CGUIAnimation::ANIMATION_DELETED)
            m_kLive.erase(pkAnimation);
    }
    std::set<CGUIAnimation*> m_kLive;
};

LiveAnimations g_kLive;

// The framework's animations, each watched from its creation; and the quiet command.
class WatchingFactory : public CGUIStandardFactory
{
public:
    virtual CGUIAnimation* CreateAnimation(const AnimationType_t& eClassID)
    {
        CGUIAnimation* pkAnimation = CGUIStandardFactory::CreateAnimation(eClassID);
        if (pkAnimation)
        {
            pkAnimation->AddObserver(&g_kLive);
            g_kLive.m_kLive.insert(pkAnimation);
        }
        return pkAnimation;
    }
    virtual CGUICommand* CreateCommand(const CommandClassID_t& eClassID)
    {
        return eClassID == 1 ? new QuietCommand : nullptr;
    }
};

// The display and the graphics wrapper, made once; the root's destruction deletes
// the other services, which each input makes again as the application starts them.
bool Start()
{
    FuzzStart();
    static bool s_bClock = false;
    if (!s_bClock)
    {
        s_bClock = true;
        HostClock_SetManual(true);
        HostClock_Set(1000);
    }
    return FuzzStartDisplay(CGUICommonEnums::IMAGE_TYPE_RGB565);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t uiSize)
{
    uint8_t ubMode = 0;
    std::vector<unsigned char> kImage;
    if (!Start() || !FuzzModeAndFile(pubData, uiSize, "Anim", ubMode, kImage))
        return 0;
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    CGUIResourceFileHandler& kFiles = kRegistry.GetResourceFileHandler();

    CGUI* pkRoot = new CGUI(0, 0, 64, 48);
    CGUICompositeObject* pkPanel = new CGUICompositeObject(pkRoot, 4, 4, 40, 30, 1);
    new CGUIObject(pkPanel, 2, 2, 10, 8, 2);
    new CGUIObject(pkPanel, 20, 10, 12, 12, 3);
    new CGUIObject(pkRoot, 50, 30, 10, 10, 4);
    kRegistry.GetFactoryManager().AddUserFactory(new WatchingFactory, true);
    CGUIResourceManager& kResources = kRegistry.GetResourceManager();
    kResources.SetPredictResourceFileExtension(false);
    kResources.SetAddResourceFilePrefix(false);

    {
        std::unique_ptr<CGUIStreamReader> pkReader;
        if (ubMode & 1)
            pkReader.reset(new CGUIStreamReaderBinary);
        else
            pkReader.reset(new CGUIStreamReaderXML);
        Refusable([&]() { kRegistry.GetAnimationHandler().ReadAnimationsFromFile("Anim"); });
    }
    kFiles.DeInit();

    Refusable([&]() {
        // Starting one animation may delete another: start from a copy, each only
        // while it lives.
        const std::set<CGUIAnimation*> kMade = g_kLive.m_kLive;
        for (CGUIAnimation* pkAnimation : kMade)
            if (g_kLive.m_kLive.count(pkAnimation))
                pkAnimation->StartAnimation();
        CGUIAnimationHandler& kHandler = kRegistry.GetAnimationHandler();
        for (unsigned int uiChainID = 0; uiChainID < 8; ++uiChainID)
            kHandler.StartAnimationChain(uiChainID);
        for (unsigned int uiStep = 0; uiStep < 6; ++uiStep)
        {
            if (uiStep == 3 && (ubMode & 2))
                kHandler.StopAllAnimationChains();
            HostClock_Advance(uiStep < 5 ? 17 + 40 * (ubMode >> 4) : 100000);
            kRegistry.GetTimer().Process();
            kRegistry.GetCommandHandler().Process();
            kRegistry.GetGfxWrap().RedrawGUI();
        }
    });
    // Deletes the animations and the services with the tree.
    delete pkRoot;
    g_kLive.m_kLive.clear();
    return 0;
}
