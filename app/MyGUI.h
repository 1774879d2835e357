#ifndef MYGUI_H
#define MYGUI_H

#include "comps/eC/code/eC_String.h"
#include "core/GUIIDTypes.h"
#include "runtime/VezevoDadezarGUI.h"

class DemoProduct;
class DemoPassword;

// The coffee machine's GUI root, created by the start-up in place of the plain
// stream-runtime root. It keeps the stocks, the application state, the beverage
// table, the selected beverage and the settings keypad; it answers the API calls
// of the dialogs' buttons and drives its screens by queuing transitions and by
// changing objects of the current dialog, found by object ID. A tick once a
// second runs the clock, the splash and processing time-outs and the idle sleep.
class CMyGUI : public NVezevoDadezar::CVezevoDadezarGUI
{
public:
    // The screen that shows, as set by "UpdatePicture"; the splash keeps 0 only
    // at start, sleep keeps the previous state.
    enum State_t : unsigned char
    {
        STATE_SPLASH = 0,
        STATE_MAIN = 1,
        STATE_ADJUSTMENT = 2,
        STATE_PAYMENT = 3,
        STATE_PASSWORD = 4,
        STATE_SETTINGS = 5,
        STATE_PROCESSING = 6
    };

    static constexpr int FULL_STOCK = 20;
    static constexpr unsigned int TICK_INTERVAL = 1000;
    static constexpr unsigned int TRANSITION_TIME = 500;

    CMyGUI(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
           const ObjectHandle_t& uiID = 0);
    virtual ~CMyGUI();

    virtual void DoCallAPI(const eC_String& kAPI, const eC_String& kParam);
    // The tick; the step is the time since the last one in seconds.
    virtual void DoAnimate(const float& fIntervals);
    // A screen put into the tree shows the time of day in its clock texts at once,
    // not the time its dialog was written with.
    virtual bool AddObject(CGUIObject* pkObject);

    void Cleanup();
    void ChangeLang(bool bEnglish);
    void BackToMainLangFlag(bool bEnglish);
    void UpdatePicture(const ObjectHandle_t& uiScreen);
    void SetTopBar(const ObjectHandle_t& uiScreen);
    void GrayOutUnavailible();
    void SelectPaymentMethod(eC_String kMethod);

    void PaymentComplete();
    void SleepFromScreen(const ObjectHandle_t& uiScreen);
    void WakeFromIdle();
    void GetToMainScreen();
    void GetToMainScreenWhenProcessed();
    void GetBackToAdjScreen();
    void GetBackToMainScreen();
    void SetRightTime(const ObjectHandle_t& uiScreen);

    int GetSizeStock() const { return m_iSizeStock; }
    int GetMilkStock() const { return m_iMilkStock; }
    int GetCoffeeStock() const { return m_iCoffeeStock; }
    int GetSugarStock() const { return m_iSugarStock; }
    void SetStocks(int iSize, int iMilk, int iCoffee, int iSugar);
    unsigned char GetState() const { return m_ubState; }
    bool IsSleeping() const { return m_bSleeping; }
    DemoProduct* GetProduct() const { return m_pkProduct; }
    DemoPassword* GetPassword() const { return m_pkPassword; }
    float GetClock() const { return m_fClock; }
    float GetMinuteTime() const { return m_fMinuteTime; }
    float GetIdleTime() const { return m_fIdleTime; }
    float GetProcessingTime() const { return m_fProcessingTime; }
    bool IsEnglish() const { return m_bEnglish; }
    unsigned char GetProfilerStep() const { return m_ubProfilerStep; }

private:
    struct ProductEntry_t
    {
        unsigned char ubKind;
        TextResource_t eTextID;
        eC_String kName;
        int iBasePrice;
    };
    enum
    {
        PRODUCT_COUNT = 9
    };

    void SelectProduct(const eC_String& kParam);
    void UpdatePictureCall(const eC_String& kParam);
    void ShowHelp(const eC_String& kParam);
    void NextProfilerStep();
    DemoPassword& Password();
    void DeleteProduct();
    void DeletePassword();
    void WriteClockText(CGUIObject* pkObject) const;

    CMyGUI(const CMyGUI&);
    CMyGUI& operator=(const CMyGUI&);

    int m_iSizeStock;
    int m_iMilkStock;
    int m_iCoffeeStock;
    int m_iSugarStock;
    unsigned char m_ubState;
    bool m_bSleeping;
    DemoProduct* m_pkProduct;
    DemoPassword* m_pkPassword;
    float m_fClock;
    float m_fMinuteTime;
    float m_fIdleTime;
    float m_fProcessingTime;
    ProductEntry_t m_akProducts[PRODUCT_COUNT];
    bool m_bEnglish;
    unsigned char m_ubProfilerStep;
};

#endif
