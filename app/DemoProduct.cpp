/*
 * Models the selected beverage and mirrors it into the adjustment, payment and processing screens,
 * looking up each widget by handle and skipping any that is missing. The kind chooses defaults and
 * a picture from a nine-row table, and UpdatePrice derives the price in hundredths from the
 * adjustments and unit prices. AddObservers subscribes the object to the sliders' data-pool
 * connectors; each notification then syncs the two milk sliders, re-reads all adjustments and
 * re-checks the forward button against the stock copy. Payment selection grays the chosen method's
 * button and un-grays the others.
 */
#include "app/DemoProduct.h"

#include "Include/Core/Control/GUIBaseSlider.h"
#include "Include/Core/Control/GUIButton.h"
#include "Include/Core/Control/GUIImage.h"
#include "Include/Core/Control/GUIImageStack.h"
#include "Include/Core/Control/GUISlider.h"
#include "Include/Core/Control/GUITextField.h"
#include "app/ScreenObjects.h"
#include "comps/eC/code/eC_Printf.h"
#include "comps/eC/code/eC_Saturate.h"
#include "resources/DataPoolConnector.h"
#include "resources/GUIDataPool.h"

using NScreenObjects::InScreen;
using NScreenObjects::InTree;
using NScreenObjects::Screen;

namespace
{
const ObjectHandle_t cuiAdjustmentScreen = 24;
const ObjectHandle_t cuiPaymentScreen = 26;
const ObjectHandle_t cuiSizeSlider = 59;
const ObjectHandle_t cuiSugarSlider = 60;
const ObjectHandle_t cuiMilkSlider = 62;
const ObjectHandle_t cuiMilkStack = 63;
const ObjectHandle_t cuiFreshnessSlider = 64;
const ObjectHandle_t cuiSecondMilkSlider = 127;
const ObjectHandle_t cuiForwardButton = 44;
const ObjectHandle_t cuiNameField = 128;
const DataPoolResource_t ceSizeEntry = 1;
const DataPoolResource_t ceSugarEntry = 2;
const DataPoolResource_t ceFreshnessEntry = 3;

struct KindDefaults_t
{
    ImageResource_t ePicture;
    int iSugar;
    int iSize;
    int iMilk;
    int iFreshness;
};

// Kinds 1 to 9; image 7 belongs to no kind.
const KindDefaults_t ckKinds[9] = {
    {2, 2, 2, 0, 4}, {3, 2, 2, 2, 4}, {4, 2, 2, 2, 8}, {5, 2, 1, 0, 8},  {6, 2, 2, 2, 4},
    {8, 2, 1, 0, 8}, {9, 2, 3, 2, 4}, {10, 2, 3, 2, 0}, {11, 0, 2, 0, 0},
};

const KindDefaults_t* Defaults(DemoProduct::ImageMode_t eKind)
{
    // Kind k uses row k - 1. For example, kind 3 gives {4, 2, 2, 2, 8}: picture 4, sugar 2, size
    // 2, milk 2, freshness 8. Kind 0 or any kind above 9 gives null.
    return eKind >= 1 && eKind <= 9 ? &ckKinds[eKind - 1] : nullptr;
}

// One row of the adjustment screen that a kind does not offer: its images
// swapped for their disabled look, its label and slider grayed.
struct GrayOutRow_t
{
    ObjectHandle_t auiImages[4];  // hide, show, hide, show
    ObjectHandle_t uiLabel;       // gray
    ObjectHandle_t uiHidden;      // hide
    ObjectHandle_t uiShown;       // show, an image
    ObjectHandle_t uiSlider;      // gray
};

void GrayOutRow(const GrayOutRow_t& kRow)
{
    for (int i = 0; i < 4; ++i)
    {
        // Even indices are hidden and odd ones shown, matching the hide, show, hide, show order of
        // the row.
        if (CGUIImage* pkImage = InScreen<CGUIImage>(cuiAdjustmentScreen, kRow.auiImages[i]))
            pkImage->SetInvisible(i % 2 == 0);
    }
    if (CGUIObject* pkLabel = InScreen<CGUIObject>(cuiAdjustmentScreen, kRow.uiLabel))
        pkLabel->SetGrayedOut(true);
    if (CGUIObject* pkHidden = InScreen<CGUIObject>(cuiAdjustmentScreen, kRow.uiHidden))
        pkHidden->SetInvisible(true);
    if (CGUIImage* pkShown = InScreen<CGUIImage>(cuiAdjustmentScreen, kRow.uiShown))
        pkShown->SetInvisible(false);
    if (CGUIObject* pkSlider = InScreen<CGUIObject>(cuiAdjustmentScreen, kRow.uiSlider))
        pkSlider->SetGrayedOut(true);
}

void SetSlider(ObjectHandle_t uiSlider, int iValue)
{
    if (CGUISlider* pkSlider = InScreen<CGUISlider>(cuiAdjustmentScreen, uiSlider))
        pkSlider->SetValue(CGUIValue(iValue));
}

CGUIValue StringValue(const eC_String& kText)
{
    return CGUIValue(kText, CGUIValue::VALUE_STRING);
}
}  // namespace

DemoProduct::DemoProduct(const Stock_t& kStock)
    : m_bAdjusted(false),
      m_eKind(0),
      m_iBasePrice(0),
      m_iPrice(0),
      m_iSugar(2),
      m_iSize(2),
      m_iMilk(2),
      m_iFreshness(8),
      m_iCoffee(0),
      m_iSugarUnitPrice(10),
      m_iMilkUnitPrice(25),
      m_iSizeUnitPrice(50),
      m_iCoffeeUnitPrice(50),
      m_kStock(kStock)
{
}

void DemoProduct::SetAdjustmentValue()
{
    const KindDefaults_t* pkDefaults = Defaults(m_eKind);
    if (!pkDefaults)
        return;
    m_iSugar = pkDefaults->iSugar;
    m_iSize = pkDefaults->iSize;
    m_iMilk = pkDefaults->iMilk;
    m_iFreshness = pkDefaults->iFreshness;
}

void DemoProduct::UpdatePrice(ImageMode_t eKind)
{
    // Kinds 8 and 9 leave m_iCoffee unchanged and set the coffee unit price to 0, which stays 0
    // for later calls on this object.
    if (eKind != 8 && eKind != 9)
        m_iCoffee = m_iSize;
    else
        m_iCoffeeUnitPrice = 0;
    // With base 0, size 2, sugar 2, milk 2 and the constructor's unit prices: 0 + 2 * (50 + 50) +
    // 2 * 10 + 2 * 25 = 270.
    m_iPrice = m_iBasePrice + m_iSize * (m_iSizeUnitPrice + m_iCoffeeUnitPrice) + m_iSugar * m_iSugarUnitPrice +
               m_iMilk * m_iMilkUnitPrice;
}

void DemoProduct::SetPriceToObjectID(const ObjectHandle_t& uiScreen, const ObjectHandle_t& uiObject)
{
    CGUIObject* pkObject = InScreen<CGUIObject>(uiScreen, uiObject);
    if (!pkObject)
        return;
    char acText[32];
    // Splits hundredths into whole and fraction with two digits: 270 gives "2,70" and 205 gives
    // "2,05".
    eC_snprintf(acText, sizeof(acText), "%i,%02i", m_iPrice / 100, m_iPrice % 100);
    pkObject->SetValue(StringValue(acText));
}

void DemoProduct::SetPictureToObjectID(const ObjectHandle_t& uiScreen, const ObjectHandle_t& uiObject)
{
    // Screen handle 0 means there is no picture to set.
    if (uiScreen == 0)
        return;
    CGUIImage* pkImage = InScreen<CGUIImage>(uiScreen, uiObject);
    if (!pkImage)
        return;
    // A kind outside the table keeps the current image, but the image is still made visible and
    // redrawn.
    if (const KindDefaults_t* pkDefaults = Defaults(m_eKind))
        pkImage->SetImage(pkDefaults->ePicture, true);
    pkImage->SetInvisible(false);
    pkImage->InvalidateArea();
}

void DemoProduct::SetProductText(const ObjectHandle_t& uiScreen)
{
    if (CGUITextField* pkField = InScreen<CGUITextField>(uiScreen, cuiNameField))
        pkField->SetValue(StringValue(m_kName));
}

void DemoProduct::SetSizeDialog()
{
    // The slider is zero-based, so size 2 sits at position 1; SaveAllAdjustmentsData adds the 1
    // back.
    SetSlider(cuiSizeSlider, m_iSize - 1);
}

void DemoProduct::SetSugarDialog()
{
    SetSlider(cuiSugarSlider, m_iSugar);
}

void DemoProduct::SetMilkDialog()
{
    CGUISlider* pkSlider = InScreen<CGUISlider>(cuiAdjustmentScreen, cuiMilkSlider);
    CGUIImageStack* pkStack = InScreen<CGUIImageStack>(cuiAdjustmentScreen, cuiMilkStack);
    if (!pkSlider || !pkStack)
        return;
    pkSlider->SetValue(CGUIValue(m_iMilk));
    // The milk picture's frame index equals the milk level.
    pkStack->SetAnimationIndex(static_cast<unsigned int>(m_iMilk));
    // The second milk slider starts where the product is too: the picture moves
    // only when the two differ, so a first move onto the second's old value would
    // leave it behind.
    if (CGUIBaseSlider* pkSecond = InTree<CGUIBaseSlider>(cuiSecondMilkSlider))
        pkSecond->SetValue(CGUIValue(m_iMilk));
}

void DemoProduct::SetFrenessDialog()
{
    SetSlider(cuiFreshnessSlider, m_iFreshness);
}

void DemoProduct::GrayOutObjectAdjustmentsSugar()
{
    // Zeroing the sugar unit price removes the sugar term from the next UpdatePrice. Freshness has
    // no price term, so its gray-out changes only the row.
    m_iSugarUnitPrice = 0;
    // The fields are the four images, label, hidden object, shown image and slider; 60 is the
    // sugar slider, as 62 is milk's and 64 freshness's below.
    GrayOutRow({{105, 108, 111, 112}, 81, 61, 116, 60});
}

void DemoProduct::GrayOutObjectAdjustmentsMilk()
{
    m_iMilkUnitPrice = 0;
    GrayOutRow({{106, 109, 113, 114}, 80, 63, 117, 62});
}

void DemoProduct::GrayOutObjectAdjustmentsFreness()
{
    GrayOutRow({{107, 110, 115, 119}, 82, 67, 118, 64});
}

void DemoProduct::SaveAllAdjustmentsData()
{
    // Adjustments are read back only while the adjustment screen exists.
    if (!Screen(cuiAdjustmentScreen))
        return;
    if (ReadEntry(ceSizeEntry))
    {
        // Slider position 1 gives size 2. For coffee kinds the coffee needed follows the size.
        m_iSize = eC_SaturateToInt(m_kWorkValue.ToValue()) + 1;
        if (IsCoffeeKind())
            m_iCoffee = m_iSize;
    }
    if (ReadEntry(ceSugarEntry))
        m_iSugar = eC_SaturateToInt(m_kWorkValue.ToValue());
    if (ReadEntry(ceFreshnessEntry))
        m_iFreshness = eC_SaturateToInt(m_kWorkValue.ToValue());
    if (CGUISlider* pkMilk = InScreen<CGUISlider>(cuiAdjustmentScreen, cuiMilkSlider))
        m_iMilk = pkMilk->GetRange().GetValue();
}

bool DemoProduct::ReadEntry(DataPoolResource_t eEntry)
{
    CGUIDataPool::Get(eEntry, m_kWorkValue);
    // A cell without a value (or a text that could not be read) reads as none: the
    // adjustment stays as it was.
    return !m_kWorkValue.IsTextLost();
}

void DemoProduct::GrayOutBtnForwardAdj()
{
    SaveAllAdjustmentsData();
    CGUIObject* pkForward = InScreen<CGUIObject>(cuiAdjustmentScreen, cuiForwardButton);
    if (!pkForward)
        return;
    // All four needs must be covered: stock size 3 against size 2 passes, but a single shortfall,
    // such as milk stock 1 against milk 2, grays the button.
    const bool bCovered = m_kStock.iSize >= m_iSize && m_kStock.iSugar >= m_iSugar && m_kStock.iMilk >= m_iMilk &&
                          m_kStock.iCoffee >= m_iCoffee;
    pkForward->SetGrayedOut(!bCovered);
}

void DemoProduct::AddObservers()
{
    // The size slider is observed as well, so moving it alone re-checks the
    // forward button.
    const ObjectHandle_t cauiSliders[] = {124, 60, 126, 62, 127, 64, 125, 59};
    // Sliders that are not found, or that have no connector, are skipped.
    for (ObjectHandle_t uiSlider : cauiSliders)
    {
        CGUIBaseSlider* pkSlider = InTree<CGUIBaseSlider>(uiSlider);
        if (!pkSlider)
            continue;
        if (CDataPoolConnector* pkConnector = pkSlider->GetDataPoolConnector())
            pkConnector->AddObserver(this);
    }
}

void DemoProduct::OnNotification(const CGUIValue& kValue, const CGUIObject* pkObject, unsigned int, unsigned int)
{
    // Milk is synced first, so the save that follows reads the updated milk slider.
    AdjustSliderMilk(kValue, pkObject);
    GrayOutBtnForwardAdj();
}

void DemoProduct::AdjustSliderMilk(const CGUIValue& kValue, const CGUIObject* pkObject)
{
    CGUIBaseSlider* pkMilk = InTree<CGUIBaseSlider>(cuiMilkSlider);
    CGUIBaseSlider* pkSecond = InTree<CGUIBaseSlider>(cuiSecondMilkSlider);
    // Equal sliders leave nothing to copy. If setting the other slider notifies again, that call
    // finds the two equal and stops here.
    if (!pkMilk || !pkSecond || !pkObject || pkMilk->GetRange().GetValue() == pkSecond->GetRange().GetValue())
        return;
    // Copies the notifying slider's value to its partner; a notification from any other slider
    // leaves both the sliders and the picture alone.
    if (pkObject->GetID() == cuiMilkSlider)
        pkSecond->SetValue(kValue);
    else if (pkObject->GetID() == cuiSecondMilkSlider)
        pkMilk->SetValue(kValue);
    else
        return;
    if (CGUIImageStack* pkStack = InTree<CGUIImageStack>(cuiMilkStack))
        pkStack->SetValue(kValue);
}

void DemoProduct::SelectPaymentButton(ObjectHandle_t uiChosen, const ObjectHandle_t (&auiOthers)[3])
{
    if (CGUIButton* pkChosen = InScreen<CGUIButton>(cuiPaymentScreen, uiChosen))
    {
        // Each button's state is checked first, so only buttons whose state differs are changed.
        if (!pkChosen->IsGrayedOut())
            pkChosen->SetGrayedOut(true);
    }
    for (ObjectHandle_t uiOther : auiOthers)
    {
        CGUIButton* pkOther = InScreen<CGUIButton>(cuiPaymentScreen, uiOther);
        if (pkOther && pkOther->IsGrayedOut())
            pkOther->SetGrayedOut(false);
    }
}

void DemoProduct::SelectPaymentMethodMoney()
{
    // The chosen handle comes first and the other three follow; each of the four methods passes a
    // different permutation of 30 to 33.
    SelectPaymentButton(30, {31, 33, 32});
}

void DemoProduct::SelectPaymentMethodCard()
{
    SelectPaymentButton(31, {30, 33, 32});
}

void DemoProduct::SelectPaymentMethodSmart()
{
    SelectPaymentButton(33, {31, 30, 32});
}

void DemoProduct::SelectPaymentMethodCode()
{
    SelectPaymentButton(32, {31, 33, 30});
}
