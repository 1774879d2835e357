#include "app/CustomExtensionFactory.h"

#include "app/CallApplicationAPICmd.h"
#include "core/GUICommand.h"
#include "dynamics/GUIAnimation.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The application's command registered itself before main, so the factory
// creates it by its ID and nothing else; no animation is registered.
TEST(CustomExtensionFactoryTest, CreatesOnlyRegisteredClasses)
{
    CustomExtensionFactory* pkFactory = CustomExtensionFactory::GetInstance();
    ASSERT_TRUE(pkFactory != nullptr);
    EXPECT_EQ(pkFactory, CustomExtensionFactory::GetInstance());
    EXPECT_TRUE(CallApplicationAPICmd::ms_bInitialized);

    std::unique_ptr<CGUICommand> pkCommand(pkFactory->CreateCommand(CMD_CALLAPPLICATION_UID));
    EXPECT_TRUE(dynamic_cast<CallApplicationAPICmd*>(pkCommand.get()) != nullptr);
    EXPECT_EQ(nullptr, pkFactory->CreateCommand(static_cast<CommandClassID_t>(10003)));
    EXPECT_EQ(nullptr, pkFactory->CreateControl(static_cast<ControlClassID_t>(10002)));
    for (int iID : {-1, 0, 1, 10002})
        EXPECT_EQ(nullptr, pkFactory->CreateAnimation(static_cast<AnimationType_t>(iID))) << iID;
}
}  // namespace
