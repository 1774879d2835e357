// The start-up with application hooks of this program's own: the framework links
// and starts without app/, and calls the hooks where the start-up needs them.
#include "runtime/KorvelApplication.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIFactory.h"
#include "resources/GUIFactoryManager.h"
#include "runtime/VezevoDadezarBase.h"
#include "runtime/VezevoDadezarGUI.h"
#include "tests/support/ConfigFile.h"
#include "tests/support/DialogFiles.h"
#include "tests/support/SystemRun.h"
#include "tools/ResourceImageBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// What the hooks and the root saw during the last start, in order.
struct Seen_t
{
    bool bNoRoot = false;
    std::string kCalls;
    unsigned int uiControlsAsked = 0;
};
Seen_t s_kSeen;

std::string Geometry(float fX, float fY, float fWidth, float fHeight)
{
    return std::to_string(static_cast<int>(fX)) + "," + std::to_string(static_cast<int>(fY)) + "," +
           std::to_string(static_cast<int>(fWidth)) + "," + std::to_string(static_cast<int>(fHeight));
}

// Asked for every control: standing before the standard factory it would be asked
// for the framework's controls as well.
class RecordingFactory : public CGUIFactory
{
public:
    virtual CGUIObject* CreateControl(const ControlClassID_t&)
    {
        ++s_kSeen.uiControlsAsked;
        return nullptr;
    }
};

class RecordingRoot : public NVezevoDadezar::CVezevoDadezarGUI
{
public:
    RecordingRoot(const float& fX, const float& fY, const float& fWidth, const float& fHeight)
        : CVezevoDadezarGUI(fX, fY, fWidth, fHeight)
    {
        s_kSeen.kCalls += "built ";
    }
    ~RecordingRoot() { s_kSeen.kCalls += "deleted"; }
};
}  // namespace

NVezevoDadezar::CVezevoDadezarGUI* KorvelCreateApplicationGUI(const float& fX, const float& fY,
                                                              const float& fWidth, const float& fHeight)
{
    s_kSeen.kCalls += "root(" + Geometry(fX, fY, fWidth, fHeight) + ") ";
    return s_kSeen.bNoRoot ? nullptr : new RecordingRoot(fX, fY, fWidth, fHeight);
}

void KorvelAddApplicationFactories(CGUIFactoryManager& kFactories)
{
    s_kSeen.kCalls += "factories ";
    kFactories.AddUserFactory(new RecordingFactory, true);
}

namespace
{
// Starts the system on a configuration of the given screen size with a dialog of the
// framework's controls and quits it once it runs; returns the log.
std::string Start(bool bNoRoot)
{
    s_kSeen = Seen_t();
    s_kSeen.bNoRoot = bNoRoot;
    ConfigFile kConfig;
    kConfig.iWidth = 640;
    kConfig.iHeight = 400;
    CResourceImageBuilder kBuilder;
    EXPECT_TRUE(kBuilder.AddFile("VezevoDadezarConfig.xml", kConfig.Text()));
    EXPECT_TRUE(kBuilder.AddFile("dlg.xml", NestedDialogXML(2)));
    std::vector<unsigned char> kImage;
    EXPECT_TRUE(kBuilder.Build(kImage)) << kBuilder.GetError();
    return SystemRun::Run(kImage, "", {}, [](size_t, TickType_t) {}, 0, [] {
        const CGUI* pkRoot = CGUI::ms_pkInstance;
        s_kSeen.kCalls += "running(" +
                          Geometry(pkRoot->GetRelXPos(), pkRoot->GetRelYPos(), pkRoot->GetWidth(), pkRoot->GetHeight()) +
                          ") ";
    });
}
}  // namespace

// The root comes from the hook over the configured screen, the factories hook runs
// in its construction after the standard factory, and the root is deleted after the
// run.
TEST(ApplicationHooksTest, TheStartUpCallsTheHooksAtTheirPoints)
{
    const std::string kLog = Start(false);
    EXPECT_EQ("", kLog);
    EXPECT_FALSE(KorvelStartFailed());
    EXPECT_EQ("root(0,0,640,400) factories built running(0,0,640,400) deleted", s_kSeen.kCalls);
    EXPECT_EQ(0u, s_kSeen.uiControlsAsked);
    EXPECT_EQ(nullptr, CGUI::ms_pkInstance);
}

// A root the heap cannot hold ends the start like any failed step: its line, and the
// wrappers torn down.
TEST(ApplicationHooksTest, NoRootEndsTheStartCleanly)
{
    const std::string kLog = Start(true);
    EXPECT_EQ("ERROR: An unrecoverable error occurred. Executing clean shutdown. \n", kLog);
    EXPECT_TRUE(KorvelStartFailed());
    EXPECT_EQ("root(0,0,640,400) ", s_kSeen.kCalls);
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    EXPECT_FALSE(kRegistry.HasGfxWrap() || kRegistry.HasFntWrap() || kRegistry.HasInputMedia());
}
