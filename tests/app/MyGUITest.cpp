#include "app/MyGUI.h"

#include "Include/Core/Control/GUIBaseMessageBox.h"
#include "Include/Core/Control/GUIBaseTextField.h"
#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "app/DemoPassword.h"
#include "core/GUIMouseEvent.h"
#include "core/GUITimer.h"
#include "resources/GUILocalisationHandler.h"
#include "tests/support/CoffeeAppFixture.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/LogLines.h"
#include "tests/support/TestClock.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
class MyGUITest : public CoffeeAppFixture
{
protected:
    // Size, milk, coffee and sugar.
    std::string Stocks() const
    {
        return std::to_string(m_pkApp->GetSizeStock()) + " " + std::to_string(m_pkApp->GetMilkStock()) + " " +
               std::to_string(m_pkApp->GetCoffeeStock()) + " " + std::to_string(m_pkApp->GetSugarStock());
    }
};

std::string InfoLine(const std::string& kAPI, const std::string& kParam)
{
    return "INFO:  CallApplicationAPI called with API: " + kAPI + " and Param:" + kParam + "\n";
}
}  // namespace

// Every call is logged first, password keys too; names are case-sensitive and an
// unknown one does nothing more.
TEST_F(MyGUITest, EveryCallIsLoggedAndUnknownNamesOnlyLogged)
{
    LogLines kLog;
    Call("selectproduct", "4");
    Call("Nothing", "x");
    Call("UpdatePassword", "6");
    EXPECT_EQ((std::vector<std::string>{InfoLine("selectproduct", "4"), InfoLine("Nothing", "x"),
                                        InfoLine("UpdatePassword", "6")}),
              kLog.m_vLines);
    EXPECT_EQ(nullptr, m_pkApp->GetProduct());
    EXPECT_EQ(CMyGUI::STATE_SPLASH, m_pkApp->GetState());
    ASSERT_NE(nullptr, m_pkApp->GetPassword());
    EXPECT_EQ(1, m_pkApp->GetPassword()->GetCount());
}

// The table entry names, kinds and prices the product; text names follow the
// language; an index outside the table gives an empty kind-0 product.
TEST_F(MyGUITest, SelectProductTakesTheTableEntry)
{
    const struct
    {
        const char* pcParam;
        bool bGerman;
        unsigned int uiKind;
        const char* pcName;
        int iBasePrice;
    } ckCases[] = {
        {"4", false, 5, "Cappuccino", 50}, {"0", false, 1, "en2", 50}, {"0", true, 1, "de2", 50},
        {"2", false, 3, "en29", 50},       {"8", true, 9, "de5", 50},  {"abc", false, 1, "en2", 50},
        {"9", false, 0, "", 0},            {"-1", false, 0, "", 0},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcParam);
        if (c.bGerman)
            Call("ChangeLang");
        Call("SelectProduct", c.pcParam);
        const DemoProduct* pkProduct = m_pkApp->GetProduct();
        ASSERT_NE(nullptr, pkProduct);
        EXPECT_EQ(c.uiKind, pkProduct->GetKind());
        EXPECT_EQ(c.pcName, ToStd(pkProduct->GetName()));
        EXPECT_EQ(c.iBasePrice, pkProduct->GetBasePrice());
        // A second selection keeps the first product.
        Call("SelectProduct", "1");
        EXPECT_EQ(pkProduct, m_pkApp->GetProduct());
        EXPECT_EQ(c.uiKind, m_pkApp->GetProduct()->GetKind());
        Call("Clean");
        EXPECT_EQ(nullptr, m_pkApp->GetProduct());
        if (c.bGerman)
            Call("ChangeLang");
    }
}

// Each parameter shows its screen's state, clock and gauges and restarts the idle
// count, with or without a product; another parameter does nothing.
TEST_F(MyGUITest, UpdatePictureSetsStateClockAndGauges)
{
    const struct
    {
        const char* pcParam;
        ObjectHandle_t uiScreen;
        unsigned char ubState;
    } ckCases[] = {{"adj", 24, 2}, {"pay", 26, 3}, {"proc", 27, 6}, {"pass", 28, 4}, {"setting", 29, 5}, {"main", 3, 1}};
    m_pkApp->SetStocks(5, 5, 5, 5);
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcParam);
        CGUICompositeObject* pkScreen = AddScreen(c.uiScreen);
        AddText(pkScreen, 21);
        AddGauges(pkScreen);
        Ticks(3);
        Call("UpdatePicture", c.pcParam);
        EXPECT_EQ(c.ubState, m_pkApp->GetState());
        EXPECT_EQ(0.0f, m_pkApp->GetIdleTime());
        EXPECT_EQ("08:00", TextOf(pkScreen, 21));
        EXPECT_EQ("1111", Gauges(pkScreen));
        Call("UpdatePicture", "Main");
        EXPECT_EQ(c.ubState, m_pkApp->GetState());
        delete pkScreen;
        TakeQueue();
    }
}

// The gauges follow the stock levels 11 (full), 10 (low), 0 and below (empty),
// set size, sugar, coffee, milk in turn; "Refill" fills up the settings screen's.
TEST_F(MyGUITest, GaugesShowTheStockLevels)
{
    CGUICompositeObject* pkScreen = AddScreen(29);
    AddGauges(pkScreen);
    // Side by side, so the redraws they ask for tell the order they were set in.
    for (ObjectHandle_t uiGauge : {68, 69, 70, 122})
    {
        CGUIObject* pkGauge = pkScreen->GetObjectByID(uiGauge, false);
        pkGauge->SetRelXPos(static_cast<float>(uiGauge));
        pkGauge->SetWidth(1);
        pkGauge->SetHeight(1);
    }
    Redraw();
    m_pkApp->SetStocks(10, 10, 10, 10);
    m_pkApp->SetTopBar(29);
    EXPECT_EQ((std::vector<std::string>{"122,0,123,1", "70,0,71,1", "69,0,70,1", "68,0,69,1"}), m_pkGfx->Pending());

    const struct
    {
        int aiStocks[4];  // size, milk, coffee, sugar
        const char* pcGauges;  // milk, coffee, sugar, size
    } ckCases[] = {{{11, 10, 0, -1}, "1220"}, {{-5, 11, 1, 20}, "0102"}};
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcGauges);
        m_pkApp->SetStocks(c.aiStocks[0], c.aiStocks[1], c.aiStocks[2], c.aiStocks[3]);
        m_pkApp->SetTopBar(29);
        EXPECT_EQ(c.pcGauges, Gauges(pkScreen));
    }
    Call("Refill");
    EXPECT_EQ("0000", Gauges(pkScreen));
    EXPECT_EQ("20 20 20 20", Stocks());
}

// On entering the main screen the beverages the stocks cannot serve are grayed;
// nothing is ever un-grayed.
TEST_F(MyGUITest, MainScreenGraysWhatTheStocksCannotServe)
{
    const struct
    {
        int aiStocks[4];  // size, milk, coffee, sugar
        const char* pcGrayed;  // buttons 7 to 15
    } ckCases[] = {
        {{20, 20, 20, 20}, "---------"}, {{2, 20, 20, 20}, "x---x----"}, {{20, 20, 20, 2}, "xx-xxxxxx"},
        {{20, 1, 20, 20}, "xx--xx-x-"},  {{1, 20, 20, 20}, "xxx-xxxx-"}, {{20, 20, 0, 20}, "xx-x-xxxx"},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcGrayed);
        CGUICompositeObject* pkMain = AddScreen(3);
        for (ObjectHandle_t uiButton = 7; uiButton <= 15; ++uiButton)
            AddButton(pkMain, uiButton, false);
        m_pkApp->SetStocks(c.aiStocks[0], c.aiStocks[1], c.aiStocks[2], c.aiStocks[3]);
        Call("UpdatePicture", "main");
        std::string kGrayed;
        for (ObjectHandle_t uiButton = 7; uiButton <= 15; ++uiButton)
            kGrayed += pkMain->GetObjectByID(uiButton, false)->IsGrayedOut() ? "x" : "-";
        EXPECT_EQ(c.pcGrayed, kGrayed);
        pkMain->GetObjectByID(9, false)->SetGrayedOut(true);
        m_pkApp->SetStocks(20, 20, 20, 20);
        Call("UpdatePicture", "main");
        EXPECT_TRUE(pkMain->GetObjectByID(9, false)->IsGrayedOut());
        delete pkMain;
    }
}

// The language toggles, reloads its file and sets the flag on all five images of
// the language button; the root starts in English.
TEST_F(MyGUITest, ChangeLangTogglesTextsAndFlag)
{
    CGUICompositeObject* pkMain = AddScreen(3);
    CGUIIconButton* pkFlag = new CGUIIconButton;
    pkFlag->SetID(5);
    pkMain->AddObject(pkFlag);
    CGUILocalisationHandler& kTexts = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    EXPECT_EQ("en2", ToStd(kTexts.GetText(2)));
    for (const auto& kStep : {std::make_pair(19, "de2"), std::make_pair(13, "en2")})
    {
        Call("ChangeLang", "ignored");
        EXPECT_EQ(kStep.second, ToStd(kTexts.GetText(2)));
        EXPECT_EQ(kStep.first, pkFlag->GetNormalIcon());
        EXPECT_EQ(kStep.first == 13, m_pkApp->IsEnglish());
    }
    pkFlag->SetIconImages(1, 1, 1, 1, 1);
    Call("UpdatePicture", "main");
    EXPECT_EQ(13, pkFlag->GetNormalIcon());
}

// "Help" sets the button colours for any parameter and opens a modal box centred
// in the screen it names; only its OK button closes it. A help whose text finds no
// room (below the heap's reserve) opens no box, with one line. (An empty box stood
// over the screen until its OK button was clicked.)
TEST_F(MyGUITest, HelpOpensAModalBoxOnItsScreen)
{
    const struct
    {
        const char* pcParam;
        ObjectHandle_t uiParent;
        const char* pcText;
        // The heap's free bytes while the help opens (0: as it is), and its error.
        size_t uiFree;
        std::vector<std::string> kLines;
    } ckCases[] = {
        {"Main", 3, "Click for fast-selection of beverage.\nLong-click for adjustments.", 0, {}},
        {"Password", 28, "Password is 69174", 0, {}},
        {"Settings", 0, nullptr, 0, {}},
        {"Password", 0, nullptr, 12000,
         {"ERROR: CMyGUI::ShowHelp: A text of 17 characters does not fit into the free memory; no help is shown.\n"}},
    };
    CGUIProperties& kProperties = CGUIComponentManager::GetInstance().GetProperties();
    CGUIEventHandler& kEvents = CGUIComponentManager::GetInstance().GetEventHandler();
    auto Click = [&](int iX, int iY) {
        Redraw();
        for (unsigned int uiType : {EVENT_LEFT_BUTTON_DOWN, EVENT_LEFT_BUTTON_UP})
        {
            CGUIMouseEvent kEvent(uiType, iX, iY, uiType != EVENT_LEFT_BUTTON_UP, false, 0, 0.0f);
            kEvents.HandleEvent(&kEvent);
        }
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcParam);
        kProperties.SetGlobalColorProperty(-11, 0);
        kProperties.SetGlobalColorProperty(-12, 0);
        kProperties.SetGlobalColorProperty(-13, 0);
        CGUICompositeObject* pkMain = AddScreen(3);
        CGUICompositeObject* pkPassword = AddScreen(28);
        {
            LogLines kLog;
            kLog.m_vLines.reserve(4);
            HeapBudgetGuard kHeap;
            if (c.uiFree != 0)
                HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + c.uiFree);
            Call("Help", c.pcParam);
            kHeap.Restore();
            // Beside the call's own line.
            std::vector<std::string> kErrors;
            for (const std::string& kLine : kLog.m_vLines)
                if (kLine.rfind("ERROR: ", 0) == 0)
                    kErrors.push_back(kLine);
            EXPECT_EQ(c.kLines, kErrors);
        }
        EXPECT_EQ(0xFFA5A5A5u, kProperties.GetGlobalColorProperty(-11));
        EXPECT_EQ(0xFF656565u, kProperties.GetGlobalColorProperty(-12));
        EXPECT_EQ(0xFF989898u, kProperties.GetGlobalColorProperty(-13));
        EXPECT_EQ(c.uiParent == 3 ? 1u : 0u, pkMain->GetNumberOfChildren());
        EXPECT_EQ(c.uiParent == 28 ? 1u : 0u, pkPassword->GetNumberOfChildren());
        if (c.uiParent != 0)
        {
            CGUICompositeObject* pkParent = c.uiParent == 3 ? pkMain : pkPassword;
            // Only the box's screen shows, as on the panel.
            (c.uiParent == 3 ? pkPassword : pkMain)->SetInvisible(true);
            CGUIBaseMessageBox* pkBox = dynamic_cast<CGUIBaseMessageBox*>(pkParent->GetChild(0));
            ASSERT_NE(nullptr, pkBox);
            EXPECT_TRUE(pkBox->IsModal());
            const CGUIObject* pkContent = pkBox->GetContent();
            const CGUIRect kContent = pkContent->GetCurrentAbsRect();
            EXPECT_EQ((std::vector<float>{250, 115, 300, 250}),
                      (std::vector<float>{kContent.GetX1(), kContent.GetY1(), kContent.GetWidth(),
                                          kContent.GetHeight()}));
            EXPECT_EQ(c.pcText, ToStd(pkBox->GetTextField()->GetLabel()->GetText()));
            Click(20, 20);
            ASSERT_EQ(1u, pkParent->GetNumberOfChildren());
            Click(250 + 150, 115 + 225);
            EXPECT_EQ(0u, pkParent->GetNumberOfChildren());
        }
        delete pkMain;
        delete pkPassword;
    }
}

// "Info" steps the profiler on with more figures three times, then off.
TEST_F(MyGUITest, InfoCyclesTheProfiler)
{
    CGUIProfiler& kProfiler = CGUIComponentManager::GetInstance().GetProfiler();
    const bool abActive[] = {true, true, true, false, true};
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        Call("Info");
        EXPECT_EQ(abActive[i], kProfiler.IsActive());
        EXPECT_EQ((i + 1) % 4, m_pkApp->GetProfilerStep());
    }
}

// The keypad is made by the first key or the preparation, keys outside 0-11 are
// ignored, entering the screen starts empty with the confirm button grayed.
TEST_F(MyGUITest, PasswordCallsDriveTheKeypad)
{
    CGUICompositeObject* pkScreen = AddScreen(28);
    for (ObjectHandle_t uiStar = 89; uiStar <= 93; ++uiStar)
        AddImage(pkScreen, uiStar, true);
    CGUIButton* pkConfirm = AddButton(pkScreen, 44, false);
    Call("PasswordPrep");
    ASSERT_NE(nullptr, m_pkApp->GetPassword());
    EXPECT_TRUE(pkConfirm->IsGrayedOut());
    for (const char* pcKey : {"6", "9", "12", "-1", "1", "7", "4"})
        Call("UpdatePassword", pcKey);
    EXPECT_EQ(5, m_pkApp->GetPassword()->GetCount());
    EXPECT_FALSE(pkConfirm->IsGrayedOut());
    Call("UpdatePicture", "pass");
    EXPECT_EQ(0, m_pkApp->GetPassword()->GetCount());
    EXPECT_TRUE(pkConfirm->IsGrayedOut());
    EXPECT_TRUE(pkScreen->GetObjectByID(89, false)->IsInvisible());
    Call("UpdatePassword", "x");
    EXPECT_EQ(1, m_pkApp->GetPassword()->GetCount());
    Call("Clean");
    EXPECT_EQ(nullptr, m_pkApp->GetPassword());
}

// Back from payment returns to where the product came from; without a product it
// stays.
TEST_F(MyGUITest, BackFromPayReturnsWhereTheProductCameFrom)
{
    Call("BackFromPay");
    EXPECT_TRUE(TakeQueue().empty());
    Call("SelectProduct", "1");
    Call("BackFromPay");
    EXPECT_EQ((std::vector<std::string>{"4 500 26>Main Clean() UpdatePicture(main)"}), TakeQueue());
    Call("UpdatePicture", "adj");
    Call("BackFromPay");
    EXPECT_EQ((std::vector<std::string>{"4 500 26>Adjustment UpdatePicture(adj)"}), TakeQueue());
}

// The clock is shown from 08:00 when the main screen is entered, then once a
// minute in the tree's clock texts, and wraps to 00:00 at midnight.
TEST_F(MyGUITest, ClockTextsEveryMinute)
{
    CGUICompositeObject* pkMain = AddScreen(3);
    AddText(pkMain, 21);
    CGUICompositeObject* pkSettings = AddScreen(29);
    AddText(pkSettings, 120);
    Call("UpdatePicture", "main");
    EXPECT_EQ("08:00", TextOf(pkMain, 21));
    Ticks(59);
    EXPECT_EQ("08:00", TextOf(pkMain, 21));
    EXPECT_EQ("", TextOf(pkSettings, 120));
    Ticks(1);
    EXPECT_EQ("08:01", TextOf(pkMain, 21));
    EXPECT_EQ("08:01", TextOf(pkSettings, 120));
    // Sixteen hours less a minute in whole minutes, then the minute of midnight.
    Ticks(16 * 60 - 2, 60.0f);
    EXPECT_EQ("23:59", TextOf(pkMain, 21));
    Ticks(1, 60.0f);
    EXPECT_EQ("00:00", TextOf(pkMain, 21));
    EXPECT_EQ(0.0f, m_pkApp->GetClock());
    Ticks(1, 60.0f);
    EXPECT_EQ("00:01", TextOf(pkSettings, 120));
}

// A screen put into the tree, as a transition puts it, shows the time of day in its
// clock texts at once, wherever they are in it; the sleep's splash needs no API call
// for it.
TEST_F(MyGUITest, AScreenPutInShowsTheTimeAtOnce)
{
    const struct
    {
        ObjectHandle_t uiScreen;
        ObjectHandle_t auiClocks[2];
        bool bNested;
    } ckCases[] = {{1, {21, 0}, false}, {29, {21, 120}, false}, {3, {21, 0}, true}, {24, {0, 0}, false}};
    Call("UpdatePicture", "main");
    Ticks(61);
    TakeQueue();
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.uiScreen);
        CGUICompositeObject* pkScreen = new CGUICompositeObject(nullptr, 0, 0, 800, 480, c.uiScreen);
        CGUICompositeObject* pkHolder =
            c.bNested ? new CGUICompositeObject(pkScreen, 0, 0, 800, 56, 0) : pkScreen;
        CGUITextField* pkOther = AddText(pkHolder, 22);
        for (ObjectHandle_t uiClock : c.auiClocks)
            if (uiClock != 0)
                AddText(pkHolder, uiClock);
        pkScreen->SetParent(m_pkApp);
        for (ObjectHandle_t uiClock : c.auiClocks)
        {
            if (uiClock != 0)
            {
                EXPECT_EQ("08:01", TextOf(pkScreen, uiClock));
            }
        }
        EXPECT_EQ("", ToStd(pkOther->GetLabel()->GetText()));
        delete pkScreen;
    }
}

// A late tick counts its whole step; the framework timer drives the root once a
// second with the elapsed seconds.
TEST_F(MyGUITest, TickAdvancesByTheElapsedTime)
{
    CGUICompositeObject* pkScreen = AddScreen(27);
    AddImage(pkScreen, 66, false);
    m_pkApp->DoAnimate(1.5f);
    EXPECT_EQ(28801.5f, m_pkApp->GetClock());
    EXPECT_EQ(1.5f, m_pkApp->GetMinuteTime());
    EXPECT_EQ(1.5f, m_pkApp->GetIdleTime());
    EXPECT_EQ(1.5f, m_pkApp->GetProcessingTime());

    delete pkScreen;
    TestClock kClock;
    CGUITimer& kTimer = CGUIComponentManager::GetInstance().GetTimer();
    kTimer.AddAnimationCallback(CMyGUI::TICK_INTERVAL, m_pkApp);
    kClock.Advance(999);
    kTimer.Process();
    EXPECT_EQ(28801.5f, m_pkApp->GetClock());
    kClock.Advance(1);
    kTimer.Process();
    EXPECT_EQ(28802.5f, m_pkApp->GetClock());
    EXPECT_EQ(1.5f, m_pkApp->GetProcessingTime());
}

// The splash leaves for the main screen after 5 s; "Wake" does the same at once.
TEST_F(MyGUITest, SplashLeavesAfterFiveSecondsOrOnWake)
{
    AddScreen(1);
    Ticks(4);
    EXPECT_TRUE(TakeQueue().empty());
    Ticks(1);
    EXPECT_EQ((std::vector<std::string>{"5 500 1>Main UpdatePicture(main)"}), TakeQueue());
    Call("Wake");
    EXPECT_EQ((std::vector<std::string>{"5 500 1>Main UpdatePicture(main)"}), TakeQueue());
}

// Started on an image without the splash (another dialog as the start), the root
// waits in the splash state and pushes nothing: there is no splash to push from.
TEST_F(MyGUITest, WithoutItsSplashScreenTheStartStateNeverTimesOut)
{
    AddScreen(1000);
    Ticks(70);
    EXPECT_TRUE(TakeQueue().empty());
    EXPECT_EQ(CMyGUI::STATE_SPLASH, m_pkApp->GetState());
}

// After 30 s without activity states 1 to 5 push the splash over their screen
// once and keep their state; the splash and processing states never sleep; "Wake"
// returns to the main screen.
TEST_F(MyGUITest, IdleSleepFromTheStatesScreen)
{
    const struct
    {
        const char* pcParam;
        const char* pcSleep;
    } ckCases[] = {{"main", "5 500 3>Splash"}, {"adj", "5 500 24>Splash"},    {"pay", "5 500 26>Splash"},
                   {"pass", "5 500 28>Splash"}, {"setting", "5 500 29>Splash"}, {"proc", nullptr}};
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcParam);
        Call("UpdatePicture", c.pcParam);
        const unsigned char ubState = m_pkApp->GetState();
        Ticks(29);
        EXPECT_TRUE(TakeQueue().empty());
        Ticks(1);
        EXPECT_EQ(c.pcSleep ? std::vector<std::string>{c.pcSleep} : std::vector<std::string>{}, TakeQueue());
        EXPECT_EQ(c.pcSleep != nullptr, m_pkApp->IsSleeping());
        EXPECT_EQ(ubState, m_pkApp->GetState());
        Ticks(40);
        EXPECT_TRUE(TakeQueue().empty());
        Call("Wake");
        EXPECT_FALSE(m_pkApp->IsSleeping());
        EXPECT_EQ((std::vector<std::string>{"5 500 1>Main UpdatePicture(main)"}), TakeQueue());
    }
}

// Activity that reaches the root restarts the idle count, also while asleep.
TEST_F(MyGUITest, ActivityAtTheRootResetsTheIdleTime)
{
    CGUIBehaviourDecorator* pkBehaviour = m_pkApp->GetBehaviour();
    ASSERT_NE(nullptr, pkBehaviour);
    const std::function<bool()> kEvents[] = {
        [&] { return pkBehaviour->DoClick(1, 1); },
        [&] { return pkBehaviour->DoDrag(1, 1, 2, 2); },
        [&] { return pkBehaviour->DoMouseMove(1, 1); },
    };
    for (const auto& kEvent : kEvents)
    {
        Ticks(3);
        EXPECT_TRUE(kEvent());
        EXPECT_EQ(0.0f, m_pkApp->GetIdleTime());
    }
    Ticks(3);
    EXPECT_FALSE(pkBehaviour->DoLongClick(1, 1));
    EXPECT_EQ(3.0f, m_pkApp->GetIdleTime());
}

// Processing: at 5 s the payment completes (objects swapped, stocks consumed,
// product and keypad gone), 5 s later the main screen returns.
TEST_F(MyGUITest, ProcessingCompletesThenReturns)
{
    CGUICompositeObject* pkScreen = AddScreen(27);
    AddGauges(pkScreen);
    const ObjectHandle_t cauiObjects[] = {66, 96, 95, 99, 128, 97, 65};
    for (ObjectHandle_t uiObject : cauiObjects)
        AddImage(pkScreen, uiObject, uiObject == 96 || uiObject == 95 || uiObject == 99);
    auto Visible = [&] {
        std::string kText;
        for (ObjectHandle_t uiObject : cauiObjects)
            kText += pkScreen->GetObjectByID(uiObject, false)->IsInvisible() ? "0" : "1";
        return kText;
    };
    m_pkApp->SetStocks(12, 20, 1, 20);
    Call("SelectProduct", "1");
    Call("PasswordPrep");
    Call("UpdatePicture", "pay");
    Call("UpdatePicture", "proc");
    Ticks(4);
    EXPECT_EQ("1000111", Visible());
    EXPECT_NE(nullptr, m_pkApp->GetProduct());
    Ticks(1);
    EXPECT_EQ("0111000", Visible());
    EXPECT_EQ("10 18 -1 18", Stocks());
    EXPECT_EQ("0201", Gauges(pkScreen));
    EXPECT_EQ(nullptr, m_pkApp->GetProduct());
    EXPECT_EQ(nullptr, m_pkApp->GetPassword());
    EXPECT_TRUE(TakeQueue().empty());
    Ticks(4);
    EXPECT_TRUE(TakeQueue().empty());
    Ticks(1);
    EXPECT_EQ((std::vector<std::string>{"5 500 27>Main UpdatePicture(main)"}), TakeQueue());
}

// Without a product nothing completes and the screen stays, but the keypad goes.
TEST_F(MyGUITest, ProcessingWithoutAProductStays)
{
    CGUICompositeObject* pkScreen = AddScreen(27);
    AddImage(pkScreen, 66, false);
    AddImage(pkScreen, 96, true);
    Call("PasswordPrep");
    Call("UpdatePicture", "proc");
    Ticks(5);
    EXPECT_FALSE(pkScreen->GetObjectByID(66, false)->IsInvisible());
    EXPECT_TRUE(pkScreen->GetObjectByID(96, false)->IsInvisible());
    EXPECT_EQ("20 20 20 20", Stocks());
    EXPECT_EQ(nullptr, m_pkApp->GetPassword());
    EXPECT_EQ(0.0f, m_pkApp->GetProcessingTime());
    Ticks(20);
    EXPECT_TRUE(TakeQueue().empty());
}
