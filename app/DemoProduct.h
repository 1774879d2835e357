#ifndef DEMOPRODUCT_H
#define DEMOPRODUCT_H

#include "app/DemoBase.h"
#include "comps/eC/code/eC_String.h"
#include "core/GUIIDTypes.h"
#include "core/GUIObserver.h"
#include "core/GUIValue.h"

class CGUIObject;

// The beverage the user selected: its kind, name and price, the four adjustments
// (cup size, sugar, milk, freshness) and the coffee they need, and a copy of the
// stocks taken at selection. It writes itself into the adjustment (24), payment
// (26) and processing (27) screens and observes the adjustment sliders, so every
// slider change is saved back at once.
class DemoProduct : public DemoBase, public CGUIObserver
{
public:
    typedef unsigned char ImageMode_t;

    // The stocks the forward button is checked against; never refreshed.
    struct Stock_t
    {
        int iSize;
        int iCoffee;
        int iSugar;
        int iMilk;
    };

    // Kind 0 and base price 0 until the root sets them from its table.
    explicit DemoProduct(const Stock_t& kStock);
    virtual ~DemoProduct() {}

    using CGUIObserver::OnNotification;
    // A slider changed: keep both milk sliders equal, save, check the forward button.
    virtual void OnNotification(const CGUIValue& kValue, const CGUIObject* pkObject, unsigned int uiX,
                                unsigned int uiY);

    // The defaults of the kind's adjustments; a kind outside 1-9 keeps them.
    void SetAdjustmentValue();
    void UpdatePrice(ImageMode_t eKind);
    void SetPriceToObjectID(const ObjectHandle_t& uiScreen, const ObjectHandle_t& uiObject);
    void SetPictureToObjectID(const ObjectHandle_t& uiScreen, const ObjectHandle_t& uiObject);
    void SetProductText(const ObjectHandle_t& uiScreen);

    // Copy one adjustment into its slider of the adjustment screen.
    void SetSizeDialog();
    void SetSugarDialog();
    void SetMilkDialog();
    void SetFrenessDialog();

    // Hide the adjustment row the kind does not offer and gray its slider.
    void GrayOutObjectAdjustmentsSugar();
    void GrayOutObjectAdjustmentsMilk();
    void GrayOutObjectAdjustmentsFreness();

    // Reads size, sugar and freshness back from the data pool and milk from its
    // slider, while the adjustment screen shows.
    void SaveAllAdjustmentsData();
    // Saves, then enables the forward button only while the stock copy covers the
    // needs.
    void GrayOutBtnForwardAdj();
    void AddObservers();
    void AdjustSliderMilk(const CGUIValue& kValue, const CGUIObject* pkObject);

    // Gray the chosen method's button, un-gray the other three.
    void SelectPaymentMethodMoney();
    void SelectPaymentMethodCard();
    void SelectPaymentMethodSmart();
    void SelectPaymentMethodCode();

    void SetKind(ImageMode_t eKind) { m_eKind = eKind; }
    void SetName(const eC_String& kName) { m_kName = kName; }
    void SetBasePrice(int iPrice) { m_iBasePrice = iPrice; }
    void SetAdjusted(bool bAdjusted) { m_bAdjusted = bAdjusted; }

    bool IsAdjusted() const { return m_bAdjusted; }
    ImageMode_t GetKind() const { return m_eKind; }
    const eC_String& GetName() const { return m_kName; }
    int GetBasePrice() const { return m_iBasePrice; }
    int GetPrice() const { return m_iPrice; }
    int GetSugar() const { return m_iSugar; }
    int GetSize() const { return m_iSize; }
    int GetMilk() const { return m_iMilk; }
    int GetFreshness() const { return m_iFreshness; }
    int GetCoffee() const { return m_iCoffee; }

private:
    void SelectPaymentButton(ObjectHandle_t uiChosen, const ObjectHandle_t (&auiOthers)[3]);
    bool IsCoffeeKind() const { return m_eKind != 8 && m_eKind != 9; }
    // Reads the entry's first value into the work value; false when it has none.
    bool ReadEntry(DataPoolResource_t eEntry);

    bool m_bAdjusted;
    ImageMode_t m_eKind;
    eC_String m_kName;
    int m_iBasePrice;
    int m_iPrice;
    int m_iSugar;
    int m_iSize;
    int m_iMilk;
    int m_iFreshness;
    int m_iCoffee;
    int m_iSugarUnitPrice;
    int m_iMilkUnitPrice;
    int m_iSizeUnitPrice;
    int m_iCoffeeUnitPrice;
    CGUIValue m_kWorkValue;
    Stock_t m_kStock;
};

#endif
