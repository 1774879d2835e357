/*
 * Runs the coffee machine's GUI root: dialog buttons reach DoCallAPI by API name, which selects a
 * beverage, moves between screens or changes settings, while DoAnimate, called once per tick, runs
 * the clock, the splash and processing time-outs and the idle sleep. Screen changes go through
 * PushDialog, which queues a transition followed by 'UpdatePicture' calls that land in
 * UpdatePictureCall. That routine writes the product, price, clock and stock gauges into the new
 * screen and sets m_ubState. The four stocks, the selected DemoProduct and the DemoPassword are
 * shared by all of these; the product and keypad are created on demand and freed by Cleanup. The
 * idle time is zeroed both here and by IdleResetBehavior.
 */
#include "app/MyGUI.h"

#include "Include/Core/Control/GUIBaseMessageBox.h"
#include "Include/Core/Control/GUIIconButton.h"
#include "Include/Core/Control/GUIImageStack.h"
#include "app/CallApplicationAPICmd.h"
#include "app/DemoPassword.h"
#include "app/DemoProduct.h"
#include "app/IdleResetBehavior.h"
#include "app/ScreenObjects.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Printf.h"
#include "comps/eC/code/eC_Saturate.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "core/GUIProfiler.h"
#include "core/GUITimer.h"
#include "dynamics/GUITransitionCmd.h"
#include "resources/GUILocalisationHandler.h"
#include "resources/GUIProperties.h"

#include <cstring>
#include <initializer_list>
#include <new>

using NScreenObjects::InScreen;
using NScreenObjects::InTree;
using NScreenObjects::Screen;

namespace
{
// Dialog names passed to the transitions as the dialog to push.
const eC_String DIALOG_SPLASH("Splash");
const eC_String DIALOG_MAIN("Main");
const eC_String DIALOG_ADJUSTMENT("Adjustment");
const eC_String DIALOG_PAYMENT("Payment");
const eC_String DIALOG_PASSWORD("Password");
const eC_String DIALOG_SETTINGS("Settings");
const eC_String DIALOG_PROCESSING("Processing");

// Every screen and object in this file is found by one of these IDs, either anywhere in the tree
// or inside one screen; a lookup that finds nothing makes its step do nothing.
const ObjectHandle_t cuiSplashScreen = 1;
const ObjectHandle_t cuiMainScreen = 3;
const ObjectHandle_t cuiAdjustmentScreen = 24;
const ObjectHandle_t cuiPaymentScreen = 26;
const ObjectHandle_t cuiProcessingScreen = 27;
const ObjectHandle_t cuiPasswordScreen = 28;
const ObjectHandle_t cuiSettingsScreen = 29;

const ObjectHandle_t cuiLanguageButton = 5;
const ObjectHandle_t cuiClockText = 21;
const ObjectHandle_t cuiSecondClockText = 120;
const ObjectHandle_t cuiPayButton = 44;
const ObjectHandle_t cuiPriceText = 34;
const ObjectHandle_t cuiPicture = 97;
const ObjectHandle_t cuiProcessingMarker = 66;

const ImageResource_t ceEnglishFlag = 13;
const ImageResource_t ceGermanFlag = 19;
const FontResource_t ceAppFont = 4;

// Times are in seconds, the unit of DoAnimate's step; cfStartOfDay is 8 × 3600 = 28800, which
// WriteClockText shows as 08:00.
const float cfSplashTime = 5.0f;
const float cfProcessingTime = 5.0f;
const float cfSleepTime = 30.0f;
const float cfMinute = 60.0f;
const float cfDay = 86400.0f;
const float cfStartOfDay = 8.0f * 3600.0f;

// The "UpdatePicture" parameters, their screens and states.
struct ScreenEntry_t
{
    const char* pcParam;
    ObjectHandle_t uiScreen;
    unsigned char ubState;
};
// Looked up by UpdatePictureCall, where a parameter not listed here changes nothing; 'proc' sets
// STATE_PROCESSING, for which SleepSource gives 0.
const ScreenEntry_t ckScreens[] = {
    {"adj", cuiAdjustmentScreen, CMyGUI::STATE_ADJUSTMENT}, {"pay", cuiPaymentScreen, CMyGUI::STATE_PAYMENT},
    {"proc", cuiProcessingScreen, CMyGUI::STATE_PROCESSING}, {"pass", cuiPasswordScreen, CMyGUI::STATE_PASSWORD},
    {"setting", cuiSettingsScreen, CMyGUI::STATE_SETTINGS},   {"main", cuiMainScreen, CMyGUI::STATE_MAIN},
};

// The screen each state sleeps from; 0 for the states that never sleep.
ObjectHandle_t SleepSource(unsigned char ubState)
{
    // DoAnimate skips the sleep while this gives 0, which happens for STATE_SPLASH and
    // STATE_PROCESSING, so neither the splash nor processing ever sends the panel to sleep.
    switch (ubState)
    {
    case CMyGUI::STATE_MAIN:
        return cuiMainScreen;
    case CMyGUI::STATE_ADJUSTMENT:
        return cuiAdjustmentScreen;
    case CMyGUI::STATE_SETTINGS:
        return cuiSettingsScreen;
    case CMyGUI::STATE_PASSWORD:
        return cuiPasswordScreen;
    case CMyGUI::STATE_PAYMENT:
        return cuiPaymentScreen;
    default:
        return 0;
    }
}

int GaugeIndex(int iStock)
{
    // Picks the gauge image for one stock: 11 or more gives 0, 1 to 10 gives 1, and 0 or less
    // gives 2; a full stock of 20 shows image 0 and a stock of 5 shows image 1.
    if (iStock >= 11)
        return 0;
    return iStock >= 1 ? 1 : 2;
}

struct Call_t
{
    const char* pcAPI;
    const char* pcParam;
};

// Queues a push of the dialog over the source screen; the API calls run after
// the transition and bring the new screen and the state up to date.
void PushDialog(CGUITransitionCmd::TransitionType_t eType, ObjectHandle_t uiSource, const eC_String& kDialog,
                std::initializer_list<Call_t> kCalls)
{
    // The shared pointer takes ownership of the transition; each call is wrapped as its own
    // command and added in the order given.
    CGUITransitionCmd* pkTransition = new CGUITransitionCmd(eType, uiSource, kDialog, CMyGUI::TRANSITION_TIME);
    NSmartPtr::SharedPtr<CGUICommand> pkCommand(pkTransition);
    for (const Call_t& kCall : kCalls)
        pkCommand->AddAdditionalCmd(
            NSmartPtr::SharedPtr<CGUICommand>(new CallApplicationAPICmd(kCall.pcAPI, kCall.pcParam)), false);
    CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkCommand);
}
}  // namespace

CMyGUI::CMyGUI(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
               const ObjectHandle_t& uiID)
    : CVezevoDadezarGUI(fX, fY, fWidth, fHeight, uiID),
      m_iSizeStock(FULL_STOCK),
      m_iMilkStock(FULL_STOCK),
      m_iCoffeeStock(FULL_STOCK),
      m_iSugarStock(FULL_STOCK),
      m_ubState(STATE_SPLASH),
      m_bSleeping(false),
      m_pkProduct(nullptr),
      m_pkPassword(nullptr),
      m_fClock(cfStartOfDay),
      m_fMinuteTime(0.0f),
      m_fIdleTime(0.0f),
      m_fProcessingTime(0.0f),
      m_akProducts{{1, 2, eC_String(), 50},
                   {2, 3, eC_String(), 50},
                   {3, 29, eC_String(), 50},
                   {4, 30, eC_String(), 50},
                   {5, 0, eC_String("Cappuccino"), 50},
                   {6, 0, eC_String("Mocha"), 50},
                   {7, 0, eC_String("Latte Macchiato"), 50},
                   {8, 4, eC_String(), 50},
                   {9, 5, eC_String(), 50}},
      m_bEnglish(true),
      m_ubProfilerStep(0)
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // DoAnimate is called from this registration every TICK_INTERVAL; without it neither the
    // clock, the time-outs nor the sleep would run.
    kRegistry.GetTimer().AddAnimationCallback(TICK_INTERVAL, this);
    // The behaviour keeps a pointer to m_fIdleTime, a member of this object, so the pointer stays
    // valid as long as the root exists.
    SetBehaviour(new IdleResetBehavior(&m_fIdleTime));
    CGUIProfiler& kProfiler = kRegistry.GetProfiler();
    kProfiler.SetFont(ceAppFont);
    kProfiler.SetTextColor(0xFFFFFFFFu);
    // Loads the English file at start; if the main screen is not yet in the tree,
    // BackToMainLangFlag finds no button and skips it.
    ChangeLang(m_bEnglish);
}

CMyGUI::~CMyGUI()
{
    // Frees the product and the keypad and leaves both pointers null.
    Cleanup();
}

void CMyGUI::DoCallAPI(const eC_String& kAPI, const eC_String& kParam)
{
    CGUITrace::LogInfo(" CallApplicationAPI called with API: " + kAPI + " and Param:" + kParam + "\n");
    // Only the 'UpdatePassword' branch reads this.
    int iValue = 0;
    if (kAPI == "ChangeLang")
    {
        // Each call toggles the language, so the call needs no parameter; two calls return to
        // English.
        m_bEnglish = !m_bEnglish;
        ChangeLang(m_bEnglish);
    }
    else if (kAPI == "SelectProduct")
    {
        SelectProduct(kParam);
    }
    else if (kAPI == "UpdatePicture")
    {
        UpdatePictureCall(kParam);
    }
    else if (kAPI == "BackFromPay")
    {
        // With no product selected this does nothing. An adjusted product goes back to Adjustment
        // and is kept with its settings; any other product goes to Main, where 'Clean' deletes it.
        if (m_pkProduct && m_pkProduct->IsAdjusted())
            GetBackToAdjScreen();
        else if (m_pkProduct)
            GetBackToMainScreen();
    }
    else if (kAPI == "Refill")
    {
        SetStocks(FULL_STOCK, FULL_STOCK, FULL_STOCK, FULL_STOCK);
        SetTopBar(cuiSettingsScreen);
    }
    else if (kAPI == "UpdatePassword")
    {
        DemoPassword& kPassword = Password();
        kParam.ToInt(iValue);
        // The unsigned cast rejects negative values and values above KEY_CLEAR in one compare: -1
        // becomes the largest unsigned value and fails, so only 0 to KEY_CLEAR reach the keypad.
        if (static_cast<unsigned int>(iValue) <= static_cast<unsigned int>(DemoPassword::KEY_CLEAR))
            kPassword.ButtonPress(iValue);
    }
    else if (kAPI == "PaymentMethod")
    {
        if (m_pkProduct)
            SelectPaymentMethod(kParam);
    }
    else if (kAPI == "Clean")
    {
        Cleanup();
    }
    else if (kAPI == "Wake")
    {
        WakeFromIdle();
    }
    else if (kAPI == "PasswordPrep")
    {
        // Password() creates the keypad if none exists yet, so this works before the first key
        // press.
        Password().LetItGo();
    }
    else if (kAPI == "Help")
    {
        ShowHelp(kParam);
    }
    else if (kAPI == "Info")
    {
        NextProfilerStep();
    }
}

void CMyGUI::SelectProduct(const eC_String& kParam)
{
    // Only one product exists at a time; further selections are ignored until 'Clean' or the end
    // of processing deletes it.
    if (m_pkProduct)
        return;
    // The product receives the current stocks in the order size, coffee, sugar, milk, which
    // differs from the order of the members.
    m_pkProduct = new DemoProduct({m_iSizeStock, m_iCoffeeStock, m_iSugarStock, m_iMilkStock});
    int iIndex = 0;
    kParam.ToInt(iIndex);
    // Outside the table the product keeps kind 0, no name and base price 0.
    if (iIndex < 0 || iIndex >= PRODUCT_COUNT)
        return;
    // Parameter '4', for example, takes the fifth entry: kind 5, no text ID, the name 'Cappuccino'
    // and base price 50.
    const ProductEntry_t& kEntry = m_akProducts[iIndex];
    m_pkProduct->SetKind(kEntry.ubKind);
    m_pkProduct->SetAdjustmentValue();
    // A non-zero text ID gives the name in the loaded language; entries with ID 0 use their fixed
    // name in every language.
    m_pkProduct->SetName(kEntry.eTextID != 0
                             ? CGUIComponentManager::GetInstance().GetLocalisationHandler().GetText(kEntry.eTextID)
                             : kEntry.kName);
    m_pkProduct->SetBasePrice(kEntry.iBasePrice);
    m_pkProduct->SetAdjustmentValue();
}

void CMyGUI::UpdatePictureCall(const eC_String& kParam)
{
    const ScreenEntry_t* pkEntry = nullptr;
    // Scans the whole table; the parameters are distinct, so at most one entry matches.
    for (const ScreenEntry_t& kScreen : ckScreens)
    {
        if (kParam == kScreen.pcParam)
            pkEntry = &kScreen;
    }
    if (!pkEntry)
        return;

    // On entering Adjustment with a product, the kind decides which adjustments are grayed out:
    // kind 9 grays sugar, milk and Freness, kind 1 only milk, and kind 8 only Freness. The product
    // is then marked adjusted, which makes 'BackFromPay' return here.
    if (pkEntry->uiScreen == cuiAdjustmentScreen && m_pkProduct)
    {
        const DemoProduct::ImageMode_t eKind = m_pkProduct->GetKind();
        if (eKind == 9)
            m_pkProduct->GrayOutObjectAdjustmentsSugar();
        if (eKind == 1 || eKind == 4 || eKind == 6 || eKind == 9)
            m_pkProduct->GrayOutObjectAdjustmentsMilk();
        if (eKind == 8 || eKind == 9)
            m_pkProduct->GrayOutObjectAdjustmentsFreness();
        m_pkProduct->SetSizeDialog();
        m_pkProduct->SetSugarDialog();
        m_pkProduct->SetMilkDialog();
        m_pkProduct->SetFrenessDialog();
        m_pkProduct->AddObservers();
        m_pkProduct->SetAdjusted(true);
        m_pkProduct->GrayOutBtnForwardAdj();
    }
    else if (pkEntry->uiScreen == cuiPaymentScreen && m_pkProduct)
    {
        // Before the payment screen shows, the adjustments are saved, the price is recomputed from
        // them and the kind, and the result is written into the price text.
        m_pkProduct->SaveAllAdjustmentsData();
        m_pkProduct->UpdatePrice(m_pkProduct->GetKind());
        m_pkProduct->SetPriceToObjectID(cuiPaymentScreen, cuiPriceText);
    }

    // Writes the product picture and text, the clock and the gauges into the new screen; zeroing
    // the idle time below restarts the sleep count on every screen change.
    UpdatePicture(pkEntry->uiScreen);
    SetTopBar(pkEntry->uiScreen);
    m_ubState = pkEntry->ubState;
    m_fIdleTime = 0.0f;

    // The keypad is cleared only if one exists; showing the password screen does not create one.
    if (pkEntry->uiScreen == cuiPasswordScreen && m_pkPassword)
    {
        m_pkPassword->CleanPassword();
        m_pkPassword->LetItGo();
    }
    else if (pkEntry->uiScreen == cuiMainScreen)
    {
        BackToMainLangFlag(m_bEnglish);
        GrayOutUnavailible();
        // Back on Main, the flag, the grayed-out buttons and the processing count are refreshed,
        // so beverages the stocks no longer cover after a payment are grayed out.
        m_fProcessingTime = 0.0f;
    }
}

void CMyGUI::Cleanup()
{
    DeleteProduct();
    DeletePassword();
}

void CMyGUI::DeleteProduct()
{
    delete m_pkProduct;
    m_pkProduct = nullptr;
}

void CMyGUI::DeletePassword()
{
    delete m_pkPassword;
    m_pkPassword = nullptr;
}

DemoPassword& CMyGUI::Password()
{
    // Creates the keypad on first use; Cleanup or the end of processing deletes it, and the next
    // use makes a fresh one.
    if (!m_pkPassword)
        m_pkPassword = new DemoPassword;
    return *m_pkPassword;
}

void CMyGUI::ChangeLang(bool bEnglish)
{
    // The language file is loaded first, so the redraw that InvalidateArea asks for shows the new
    // texts.
    CGUIComponentManager::GetInstance().GetLocalisationHandler().LoadLocalisationFile(bEnglish ? "English.lng"
                                                                                               : "German.lng");
    BackToMainLangFlag(bEnglish);
    InvalidateArea();
}

void CMyGUI::BackToMainLangFlag(bool bEnglish)
{
    const ImageResource_t eFlag = bEnglish ? ceEnglishFlag : ceGermanFlag;
    // The flag is set only when the main screen is in the tree, and all five image slots get the
    // same flag.
    if (CGUIIconButton* pkButton = InScreen<CGUIIconButton>(cuiMainScreen, cuiLanguageButton))
        pkButton->SetIconImages(eFlag, eFlag, eFlag, eFlag, eFlag);
}

void CMyGUI::UpdatePicture(const ObjectHandle_t& uiScreen)
{
    // Only the adjustment, payment and processing screens show the product, and only while one is
    // selected.
    if (m_pkProduct &&
        (uiScreen == cuiAdjustmentScreen || uiScreen == cuiPaymentScreen || uiScreen == cuiProcessingScreen))
    {
        m_pkProduct->SetPictureToObjectID(uiScreen, cuiPicture);
        m_pkProduct->SetProductText(uiScreen);
    }
    // Every screen except the splash gets its clock texts written here; the splash gets them from
    // AddObject.
    switch (uiScreen)
    {
    case cuiMainScreen:
    case cuiAdjustmentScreen:
    case cuiPaymentScreen:
    case cuiProcessingScreen:
    case cuiPasswordScreen:
    case cuiSettingsScreen:
        SetRightTime(uiScreen);
        break;
    default:
        break;
    }
}

void CMyGUI::SetTopBar(const ObjectHandle_t& uiScreen)
{
    // If the screen is not in the tree, every gauge is skipped.
    if (!Screen(uiScreen))
        return;
    const struct
    {
        ObjectHandle_t uiGauge;
        int iStock;
    } ckGauges[] = {{122, m_iSizeStock}, {70, m_iSugarStock}, {69, m_iCoffeeStock}, {68, m_iMilkStock}};
    for (const auto& kGauge : ckGauges)
    {
        // Each of the four gauges that the screen has shows the image GaugeIndex picks for its
        // stock; sugar at 0, for example, shows image 2.
        if (CGUIImageStack* pkStack = InScreen<CGUIImageStack>(uiScreen, kGauge.uiGauge))
            pkStack->SetAnimationIndex(static_cast<unsigned int>(GaugeIndex(kGauge.iStock)));
    }
}

void CMyGUI::GrayOutUnavailible()
{
    // Button availability from the stocks, where A is size, B milk, C coffee and D sugar. Button 9
    // needs size above 1; button 15 needs size and coffee above 0 and sugar above 2. At a full
    // stock of 20 every button is available.
    const int A = m_iSizeStock;
    const int B = m_iMilkStock;
    const int C = m_iCoffeeStock;
    const int D = m_iSugarStock;
    const struct
    {
        ObjectHandle_t uiButton;
        bool bAvailable;
    } ckButtons[] = {
        {13, A > 1 && D > 2 && C > 1},          {14, A > 1 && D > 2 && B > 1 && C > 1},
        {8, A > 1 && D > 2 && B > 1 && C > 1},  {15, A > 0 && D > 2 && C > 0},
        {12, A > 1 && D > 2 && B > 1 && C > 1}, {10, A > 0 && D > 2 && C > 0},
        {7, A > 2 && D > 2 && B > 1 && C > 2},  {11, A > 2 && D > 2 && B > 1},
        {9, A > 1},
    };
    for (const auto& kButton : ckButtons)
    {
        CGUIObject* pkButton = InScreen<CGUIObject>(cuiMainScreen, kButton.uiButton);
        // A button whose stocks suffice is left in whatever state it already has.
        if (pkButton && !kButton.bAvailable)
            pkButton->SetGrayedOut(true);
    }
}

void CMyGUI::SelectPaymentMethod(eC_String kMethod)
{
    // Only the four listed method names select a method; the pay button is enabled after the
    // choice.
    if (kMethod == "money")
        m_pkProduct->SelectPaymentMethodMoney();
    else if (kMethod == "card")
        m_pkProduct->SelectPaymentMethodCard();
    else if (kMethod == "smart")
        m_pkProduct->SelectPaymentMethodSmart();
    else if (kMethod == "code")
        m_pkProduct->SelectPaymentMethodCode();
    if (CGUIObject* pkPay = InScreen<CGUIObject>(cuiPaymentScreen, cuiPayButton))
        pkPay->SetGrayedOut(false);
}

void CMyGUI::ShowHelp(const eC_String& kParam)
{
    // The help's text and what follows it.
    const char* pcText = "";
    const char* pcAfter = "";
    // 0 means no screen: any parameter other than 'Main' or 'Password' ends below without a box.
    ObjectHandle_t uiParent = 0;
    if (kParam == "Main")
    {
        pcText = "Click for fast-selection of beverage.\nLong-click for adjustments.";
        uiParent = cuiMainScreen;
    }
    else if (kParam == "Password")
    {
        pcText = "Password is ";
        pcAfter = DemoPassword::ms_pcSettingsPassword ? DemoPassword::ms_pcSettingsPassword : "";
        uiParent = cuiPasswordScreen;
    }
    // The three global colour properties are set before the screen is checked, so they change even
    // when no box is shown.
    CGUIProperties& kProperties = CGUIComponentManager::GetInstance().GetProperties();
    kProperties.SetGlobalColorProperty(-13, 0xFF989898u);
    kProperties.SetGlobalColorProperty(-11, 0xFFA5A5A5u);
    kProperties.SetGlobalColorProperty(-12, 0xFF656565u);

    CGUICompositeObject* pkParent = uiParent ? Screen(uiParent) : nullptr;
    if (!pkParent)
        return;
    // The box is centred in the parent: on an 800 × 480 screen it sits at 250, 115.
    const float fWidth = 300.0f;
    const float fHeight = 250.0f;
    // The help is shown with its text or not at all: a box without it would stand
    // over the screen for nothing. A text that could not be had whole is the null
    // string; one the box refuses is said here, once.
    const eC_String kAfter(pcAfter);
    const eC_String kText = kAfter.IsNull() && *pcAfter != '\0' ? eC_String() : pcText + kAfter;
    // The box deletes itself when its OK button is clicked; the tree owns it.
    CGUIBaseMessageBox* pkBox =
        kText.IsNull() ? nullptr
                       : new (std::nothrow) CGUIBaseMessageBox(pkParent, (pkParent->GetWidth() - fWidth) / 2.0f,
                                                               (pkParent->GetHeight() - fHeight) / 2.0f, fWidth,
                                                               fHeight, eC_String(), true, 0);
    // Stays false when the text is null, when the nothrow allocation failed, or when the box
    // refused the text; all three cases end in the same report.
    bool bShown = false;
    if (pkBox)
    {
        pkBox->SetBackgroundColor(0xFFEFEFEFu);
        pkBox->SetTextFont(ceAppFont);
        // The probe watches the SetText call for a refusal, and Refused then says whether the text
        // was taken.
        CGUITextIntake::Probe kQuiet;
        pkBox->SetText(kText);
        bShown = !kQuiet.Refused();
    }
    if (!bShown)
    {
        // Deleting a null box does nothing, so this line also covers a failed allocation; the
        // length reported is that of the whole text asked for.
        delete pkBox;
        CGUITextIntake::Refuse("CMyGUI::ShowHelp",
                               static_cast<unsigned int>(std::strlen(pcText) + std::strlen(pcAfter)), nullptr,
                               "no help is shown.\n");
        return;
    }
    // The button font is set only on a box that kept its text.
    pkBox->SetButtonFont(ceAppFont);
}

void CMyGUI::NextProfilerStep()
{
    CGUIProfiler& kProfiler = CGUIComponentManager::GetInstance().GetProfiler();
    // Each step shows one more figure; the fourth switches everything off.
    const bool bOn = m_ubProfilerStep < 3;
    kProfiler.SetActive(bOn);
    kProfiler.SetDisplayActive(bOn);
    kProfiler.SetFPSActive(bOn);
    kProfiler.SetCPUProfilingActive(bOn && m_ubProfilerStep >= 1);
    kProfiler.SetMemoryProfilingActive(bOn && m_ubProfilerStep >= 2);
    // The steps run 0 → 1 → 2 → 3 → 0: at 0 the display and FPS turn on, at 1 CPU profiling joins,
    // at 2 memory profiling joins, and at 3 everything switches off and the count starts over.
    m_ubProfilerStep = bOn ? static_cast<unsigned char>(m_ubProfilerStep + 1) : 0;
    InvalidateArea();
}

void CMyGUI::SetStocks(int iSize, int iMilk, int iCoffee, int iSugar)
{
    // There is no range check: a value of 0 or less gives gauge image 2 and grays out every button
    // that needs that stock.
    m_iSizeStock = iSize;
    m_iMilkStock = iMilk;
    m_iCoffeeStock = iCoffee;
    m_iSugarStock = iSugar;
}

void CMyGUI::DoAnimate(const float& fIntervals)
{
    // The clock and the minute count both advance by the step; from start, the minute count also
    // times the splash.
    m_fClock += fIntervals;
    m_fMinuteTime += fIntervals;

    // PaymentComplete hides this marker. In the first phase, 5 s after the marker is found, it is
    // still visible, so the payment completes and the product and keypad are deleted; 5 s later
    // the hidden marker sends the panel back to Main.
    if (GetObjectByID(cuiProcessingMarker, false))
    {
        m_fProcessingTime += fIntervals;
        if (m_fProcessingTime >= cfProcessingTime)
        {
            CGUIObject* pkMarker = GetObjectByID(cuiProcessingMarker, false);
            if (pkMarker->IsInvisible())
            {
                GetToMainScreenWhenProcessed();
            }
            else
            {
                if (m_pkProduct)
                {
                    PaymentComplete();
                    SetTopBar(cuiProcessingScreen);
                    DeleteProduct();
                }
                DeletePassword();
            }
            // Restarting the count times the second phase from the end of the first.
            m_fProcessingTime = 0.0f;
        }
    }

    // Only a splash that shows leaves for Main: started on another image the root
    // has no splash to push from and no Main to push.
    if (m_fMinuteTime >= cfSplashTime && m_ubState == STATE_SPLASH && Screen(cuiSplashScreen))
    {
        GetToMainScreen();
    }
    else if (m_fMinuteTime >= cfMinute)
    {
        // The day wraps only once a minute, before the texts are written: a clock of 86400 s or
        // more restarts from 0 and shows as 00:00.
        if (m_fClock >= cfDay)
            m_fClock = 0.0f;
        // Subtracting keeps the overshoot: 60.5 s leaves 0.5 s, so the minutes stay in step with
        // the clock.
        m_fMinuteTime -= cfMinute;
        WriteClockText(GetObjectByID(cuiClockText, false));
        WriteClockText(GetObjectByID(cuiSecondClockText, false));
    }

    // This count is zeroed by IdleResetBehavior on unhandled pointer input and by every screen
    // change in UpdatePictureCall.
    m_fIdleTime += fIntervals;
    // m_bSleeping makes the sleep fire once: after 30 s idle on Main the splash is pushed, and the
    // flag stays set until 'Wake' clears it.
    if (m_fIdleTime >= cfSleepTime && !m_bSleeping)
    {
        const ObjectHandle_t uiSource = SleepSource(m_ubState);
        if (uiSource != 0)
        {
            SleepFromScreen(uiSource);
            m_bSleeping = true;
        }
    }
}

void CMyGUI::PaymentComplete()
{
    if (CGUICompositeObject* pkScreen = Screen(cuiProcessingScreen))
    {
        const struct
        {
            ObjectHandle_t uiObject;
            bool bVisible;
        } ckSteps[] = {{96, true}, {66, false}, {128, false}, {95, true}, {97, false}, {65, false}, {99, true}};
        // Each listed object of the processing screen is shown or hidden as given; hiding object
        // 66, the processing marker, starts DoAnimate's second phase.
        for (const auto& kStep : ckSteps)
        {
            if (CGUIObject* pkObject = pkScreen->GetObjectByID(kStep.uiObject, false))
                pkObject->SetInvisible(!kStep.bVisible);
        }
    }
    if (!m_pkProduct)
        return;
    // Stocks drop only when there is a product; with a size stock of 20, a product size of 2
    // leaves 18.
    m_iSizeStock -= m_pkProduct->GetSize();
    m_iMilkStock -= m_pkProduct->GetMilk();
    m_iCoffeeStock -= m_pkProduct->GetCoffee();
    m_iSugarStock -= m_pkProduct->GetSugar();
}

void CMyGUI::SleepFromScreen(const ObjectHandle_t& uiScreen)
{
    // No API call follows, so the state stays as before and the splash gets its clock from
    // AddObject.
    PushDialog(CGUITransitionCmd::PUSH_LEFT, uiScreen, DIALOG_SPLASH, {});
}

void CMyGUI::WakeFromIdle()
{
    m_bSleeping = false;
    // The flag is cleared first so a later idle period can sleep again; the pushed Main then
    // resets the state and idle time through 'UpdatePicture'.
    PushDialog(CGUITransitionCmd::PUSH_LEFT, cuiSplashScreen, DIALOG_MAIN, {{"UpdatePicture", "main"}});
}

void CMyGUI::GetToMainScreen()
{
    PushDialog(CGUITransitionCmd::PUSH_LEFT, cuiSplashScreen, DIALOG_MAIN, {{"UpdatePicture", "main"}});
}

void CMyGUI::GetToMainScreenWhenProcessed()
{
    PushDialog(CGUITransitionCmd::PUSH_LEFT, cuiProcessingScreen, DIALOG_MAIN, {{"UpdatePicture", "main"}});
}

void CMyGUI::GetBackToAdjScreen()
{
    PushDialog(CGUITransitionCmd::PUSH_RIGHT, cuiPaymentScreen, DIALOG_ADJUSTMENT, {{"UpdatePicture", "adj"}});
}

void CMyGUI::GetBackToMainScreen()
{
    // 'Clean' runs before Main's update, so the product is deleted and a new selection is
    // accepted.
    PushDialog(CGUITransitionCmd::PUSH_RIGHT, cuiPaymentScreen, DIALOG_MAIN,
               {{"Clean", ""}, {"UpdatePicture", "main"}});
}

bool CMyGUI::AddObject(CGUIObject* pkObject)
{
    if (!CVezevoDadezarGUI::AddObject(pkObject))
        return false;
    // The sleep pushes the splash in with no API call after it; without this its
    // clock would read as authored until the next minute.
    WriteClockText(pkObject->GetObjectByID(cuiClockText, false));
    // Only an object the base accepted gets its clock texts; a lookup that finds no clock writes
    // nothing.
    WriteClockText(pkObject->GetObjectByID(cuiSecondClockText, false));
    return true;
}

void CMyGUI::SetRightTime(const ObjectHandle_t& uiScreen)
{
    if (!Screen(uiScreen))
        return;
    WriteClockText(InScreen<CGUIObject>(uiScreen, cuiClockText));
    // The second clock is written only on the settings screen.
    if (uiScreen == cuiSettingsScreen)
        WriteClockText(InScreen<CGUIObject>(uiScreen, cuiSecondClockText));
}

void CMyGUI::WriteClockText(CGUIObject* pkObject) const
{
    if (!pkObject)
        return;
    // Saturates the float clock to whole seconds; 45296 s gives 12:34, and the seconds themselves
    // are not shown.
    const int iSeconds = eC_SaturateToInt(m_fClock);
    char acText[16];
    eC_snprintf(acText, sizeof(acText), "%02i:%02i", iSeconds / 3600, (iSeconds / 60) % 60);
    pkObject->SetValue(CGUIValue(eC_String(acText), CGUIValue::VALUE_STRING));
}
