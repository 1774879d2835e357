#include "app/DemoProduct.h"

#include "resources/GUIDataPool.h"
#include "resources/DataPoolConnector.h"
#include "tests/support/CoffeeAppFixture.h"
#include "tests/support/PoolOnShortHeap.h"

#include <string>
#include <vector>

namespace
{
// The adjustment screen (24) as its dialog brings it: the four sliders, bound to
// data-pool entries 1 (size), 2 (sugar) and 3 (freshness) where the product reads
// them, a second milk slider (127), the milk picture, the forward button and the
// three gray-out rows with their "hide" objects visible and "show" images hidden.
class DemoProductTest : public CoffeeAppFixture
{
protected:
    struct Row_t
    {
        const char* pcName;
        ObjectHandle_t auiHidden[4];  // hidden when the row is grayed
        ObjectHandle_t auiShown[4];   // shown
        ObjectHandle_t auiGrayed[2];  // grayed
    };
    static constexpr Row_t ckRows[3] = {
        {"S", {105, 111, 61, 0}, {108, 112, 116, 0}, {81, 60}},
        {"M", {106, 113, 63, 0}, {109, 114, 117, 0}, {80, 62}},
        {"F", {107, 115, 67, 0}, {110, 119, 118, 0}, {82, 64}},
    };

    CGUICompositeObject* AddAdjustmentScreen()
    {
        CGUICompositeObject* pkScreen = AddScreen(24);
        const struct
        {
            ObjectHandle_t uiID;
            int iMaximum;
            DataPoolResource_t eEntry;
        } ckSliders[] = {{59, 2, 1}, {60, 2, 2}, {62, 3, 0}, {64, 8, 3}, {127, 3, 0}};
        for (const auto& kSlider : ckSliders)
        {
            CGUISlider* pkSlider = AddSlider(pkScreen, kSlider.uiID, kSlider.iMaximum);
            if (kSlider.eEntry != 0)
                CGUIDataPool::Register(kSlider.eEntry, pkSlider->GetDataPoolConnector());
        }
        CGUIImageStack* pkMilk = new CGUIImageStack;
        const ImageResource_t aeImages[] = {1, 2, 3, 4};
        pkMilk->SetImages(aeImages, 4);
        pkMilk->SetID(63);
        pkScreen->AddObject(pkMilk);
        for (const Row_t& kRow : ckRows)
        {
            for (int i = 0; i < 3; ++i)
            {
                if (kRow.auiHidden[i] != 63)
                    AddImage(pkScreen, kRow.auiHidden[i], false);
                AddImage(pkScreen, kRow.auiShown[i], true);
            }
            AddButton(pkScreen, kRow.auiGrayed[0], false);
        }
        AddButton(pkScreen, 44, false);
        AddImage(pkScreen, 97, true);
        AddText(pkScreen, 128);
        return pkScreen;
    }

    // The rows that look grayed, "SMF" for all; "?" for a row half done.
    static std::string GrayedRows(CGUICompositeObject* pkScreen)
    {
        std::string kRows;
        for (const Row_t& kRow : ckRows)
        {
            int iChanged = 0;
            for (int i = 0; i < 3; ++i)
            {
                iChanged += pkScreen->GetObjectByID(kRow.auiHidden[i], false)->IsInvisible() ? 1 : 0;
                iChanged += pkScreen->GetObjectByID(kRow.auiShown[i], false)->IsInvisible() ? 0 : 1;
            }
            for (ObjectHandle_t uiGrayed : kRow.auiGrayed)
                iChanged += pkScreen->GetObjectByID(uiGrayed, false)->IsGrayedOut() ? 1 : 0;
            kRows += iChanged == 0 ? "-" : iChanged == 8 ? kRow.pcName : "?";
        }
        return kRows;
    }

    static int SliderValue(CGUICompositeObject* pkScreen, ObjectHandle_t uiID)
    {
        return Object<CGUISlider>(pkScreen, uiID)->GetRange().GetValue();
    }

    CGUICompositeObject* AddPaymentScreen()
    {
        CGUICompositeObject* pkScreen = AddScreen(26);
        AddText(pkScreen, 34);
        AddImage(pkScreen, 97, true);
        AddText(pkScreen, 128);
        return pkScreen;
    }
};

constexpr DemoProductTest::Row_t DemoProductTest::ckRows[3];
}  // namespace

// Straight from the main screen to payment each beverage shows its picture, name
// and default price; only coffee kinds need coffee.
TEST_F(DemoProductTest, PaymentShowsPictureNameAndPriceOfEachKind)
{
    const struct
    {
        const char* pcPrice;
        ImageResource_t ePicture;
        const char* pcName;
        int iCoffee;
    } ckCases[] = {
        {"2,70", 2, "en2", 2},         {"3,20", 3, "en3", 2},  {"3,20", 4, "en29", 2},
        {"1,70", 5, "en30", 1},        {"3,20", 6, "Cappuccino", 2}, {"1,70", 8, "Mocha", 1},
        {"4,20", 9, "Latte Macchiato", 3}, {"2,70", 10, "en4", 0}, {"1,50", 11, "en5", 0},
    };
    CGUICompositeObject* pkScreen = AddPaymentScreen();
    for (int i = 0; i < 9; ++i)
    {
        SCOPED_TRACE(i);
        const auto& c = ckCases[i];
        Call("SelectProduct", std::to_string(i).c_str());
        Call("UpdatePicture", "pay");
        EXPECT_EQ(c.pcPrice, TextOf(pkScreen, 34));
        EXPECT_EQ(c.pcName, TextOf(pkScreen, 128));
        CGUIImage* pkPicture = Object<CGUIImage>(pkScreen, 97);
        EXPECT_EQ(c.ePicture, pkPicture->GetImageID());
        EXPECT_FALSE(pkPicture->IsInvisible());
        EXPECT_EQ(c.iCoffee, m_pkApp->GetProduct()->GetCoffee());
        Call("Clean");
        pkPicture->SetInvisible(true);
    }
}

// Entering the adjustment screen grays the rows the kind does not offer.
TEST_F(DemoProductTest, AdjustmentGraysTheRowsTheKindLacks)
{
    const struct
    {
        const char* pcIndex;
        const char* pcRows;
    } ckCases[] = {{"0", "-M-"}, {"1", "---"}, {"3", "-M-"}, {"5", "-M-"}, {"7", "--F"}, {"8", "SMF"}};
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcIndex);
        CGUICompositeObject* pkScreen = AddAdjustmentScreen();
        Call("SelectProduct", c.pcIndex);
        Call("UpdatePicture", "adj");
        EXPECT_EQ(c.pcRows, GrayedRows(pkScreen));
        Call("Clean");
        delete pkScreen;
    }
}

// The sliders show the product, picture and name follow, and every slider change
// is saved back through the data pool.
TEST_F(DemoProductTest, AdjustmentShowsAndSavesTheProduct)
{
    CGUICompositeObject* pkScreen = AddAdjustmentScreen();
    Call("SelectProduct", "1");
    Call("UpdatePicture", "adj");
    const DemoProduct* pkProduct = m_pkApp->GetProduct();
    EXPECT_TRUE(pkProduct->IsAdjusted());
    EXPECT_EQ(1, SliderValue(pkScreen, 59));
    EXPECT_EQ(2, SliderValue(pkScreen, 60));
    EXPECT_EQ(2, SliderValue(pkScreen, 62));
    EXPECT_EQ(4, SliderValue(pkScreen, 64));
    EXPECT_EQ(2u, Object<CGUIImageStack>(pkScreen, 63)->GetAnimationIndex());
    EXPECT_EQ(3, Object<CGUIImage>(pkScreen, 97)->GetImageID());
    EXPECT_EQ("en3", TextOf(pkScreen, 128));

    Object<CGUISlider>(pkScreen, 59)->SetValue(CGUIValue(2));
    EXPECT_EQ(3, pkProduct->GetSize());
    EXPECT_EQ(3, pkProduct->GetCoffee());
    Object<CGUISlider>(pkScreen, 60)->SetValue(CGUIValue(0));
    Object<CGUISlider>(pkScreen, 64)->SetValue(CGUIValue(7));
    EXPECT_EQ(0, pkProduct->GetSugar());
    EXPECT_EQ(7, pkProduct->GetFreshness());
    // Entry 1 at 2 is size 3, whichever object wrote it.
    Object<CGUISlider>(pkScreen, 59)->SetValue(CGUIValue(0));
    CGUIDataPool::Set(1, CGUIValue(2));
    m_pkApp->GetProduct()->SaveAllAdjustmentsData();
    EXPECT_EQ(3, pkProduct->GetSize());
    Call("UpdatePicture", "pay");
    EXPECT_EQ(50 + 3 * 100 + 0 + 2 * 25, pkProduct->GetPrice());
}

// The two milk sliders stay equal, and the milk picture follows.
TEST_F(DemoProductTest, MilkSlidersMoveTogether)
{
    CGUICompositeObject* pkScreen = AddAdjustmentScreen();
    Call("SelectProduct", "1");
    Call("UpdatePicture", "adj");
    const struct
    {
        ObjectHandle_t uiMoved;
        ObjectHandle_t uiOther;
        int iValue;
    } ckSteps[] = {{127, 62, 3}, {62, 127, 1}, {127, 62, 0}};
    for (const auto& kStep : ckSteps)
    {
        SCOPED_TRACE(kStep.uiMoved);
        Object<CGUISlider>(pkScreen, kStep.uiMoved)->SetValue(CGUIValue(kStep.iValue));
        EXPECT_EQ(kStep.iValue, SliderValue(pkScreen, kStep.uiOther));
        EXPECT_EQ(static_cast<unsigned int>(kStep.iValue),
                  Object<CGUIImageStack>(pkScreen, 63)->GetAnimationIndex());
        EXPECT_EQ(kStep.iValue, m_pkApp->GetProduct()->GetMilk());
    }
}

// The milk picture follows the first move of either milk slider away from the
// product's amount, also onto the value the second slider was authored with (0).
TEST_F(DemoProductTest, MilkPictureFollowsTheFirstMove)
{
    const struct
    {
        const char* pcIndex;
        int iDefault;
        ObjectHandle_t uiMoved;
        ObjectHandle_t uiOther;
        int iValue;
    } ckCases[] = {
        {"1", 2, 62, 127, 0}, {"1", 2, 127, 62, 0}, {"1", 2, 62, 127, 1}, {"6", 2, 62, 127, 0}, {"0", 0, 62, 127, 2},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(std::string(c.pcIndex) + " " + std::to_string(c.uiMoved) + " " + std::to_string(c.iValue));
        CGUICompositeObject* pkScreen = AddAdjustmentScreen();
        Call("SelectProduct", c.pcIndex);
        Call("UpdatePicture", "adj");
        CGUIImageStack* pkPicture = Object<CGUIImageStack>(pkScreen, 63);
        EXPECT_EQ(static_cast<unsigned int>(c.iDefault), pkPicture->GetAnimationIndex());
        EXPECT_EQ(c.iDefault, SliderValue(pkScreen, 127));
        Object<CGUISlider>(pkScreen, c.uiMoved)->SetValue(CGUIValue(c.iValue));
        EXPECT_EQ(static_cast<unsigned int>(c.iValue), pkPicture->GetAnimationIndex());
        EXPECT_EQ(c.iValue, SliderValue(pkScreen, c.uiOther));
        EXPECT_EQ(c.iValue, m_pkApp->GetProduct()->GetMilk());
        Call("Clean");
        delete pkScreen;
    }
}

// Kinds without milk leave its price out, so moving the milk slider does not
// change what they cost.
TEST_F(DemoProductTest, AGrayedRowCostsNothing)
{
    CGUICompositeObject* pkScreen = AddAdjustmentScreen();
    CGUICompositeObject* pkPayment = AddPaymentScreen();
    Call("SelectProduct", "0");
    Call("UpdatePicture", "adj");
    Object<CGUISlider>(pkScreen, 62)->SetValue(CGUIValue(2));
    Call("UpdatePicture", "pay");
    EXPECT_EQ(2, m_pkApp->GetProduct()->GetMilk());
    EXPECT_EQ("2,70", TextOf(pkPayment, 34));
}

// The forward button checks the stocks taken at selection, which a refill does
// not change; the size slider alone re-checks it.
TEST_F(DemoProductTest, ForwardButtonFollowsTheStockCopy)
{
    CGUICompositeObject* pkScreen = AddAdjustmentScreen();
    CGUIObject* pkForward = pkScreen->GetObjectByID(44, false);
    m_pkApp->SetStocks(20, 20, 1, 20);
    Call("SelectProduct", "1");
    Call("UpdatePicture", "adj");
    EXPECT_TRUE(pkForward->IsGrayedOut());
    Call("Refill");
    Object<CGUISlider>(pkScreen, 60)->SetValue(CGUIValue(1));
    EXPECT_TRUE(pkForward->IsGrayedOut());
    Object<CGUISlider>(pkScreen, 59)->SetValue(CGUIValue(0));
    EXPECT_FALSE(pkForward->IsGrayedOut());
    Object<CGUISlider>(pkScreen, 59)->SetValue(CGUIValue(1));
    EXPECT_TRUE(pkForward->IsGrayedOut());
}

// The forward button needs every stock of the copy at least at the product's amount:
// at exactly the amounts it is enabled, with any one stock a unit short it is grayed.
TEST_F(DemoProductTest, ForwardButtonNeedsEachStockAtLeastTheAmount)
{
    const struct
    {
        int aiStocks[4];  // size, milk, coffee, sugar
        bool bGrayed;
    } ckCases[] = {
        {{3, 2, 3, 1}, false}, {{2, 2, 3, 1}, true}, {{3, 1, 3, 1}, true},
        {{3, 2, 2, 1}, true},  {{3, 2, 3, 0}, true},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(testing::Message() << c.aiStocks[0] << " " << c.aiStocks[1] << " " << c.aiStocks[2] << " "
                                        << c.aiStocks[3]);
        CGUICompositeObject* pkScreen = AddAdjustmentScreen();
        m_pkApp->SetStocks(c.aiStocks[0], c.aiStocks[1], c.aiStocks[2], c.aiStocks[3]);
        Call("SelectProduct", "1");
        Call("UpdatePicture", "adj");
        // Size 3 (so coffee 3), sugar 1, milk 2.
        Object<CGUISlider>(pkScreen, 59)->SetValue(CGUIValue(2));
        Object<CGUISlider>(pkScreen, 60)->SetValue(CGUIValue(1));
        Object<CGUISlider>(pkScreen, 62)->SetValue(CGUIValue(2));
        EXPECT_EQ(c.bGrayed, pkScreen->GetObjectByID(44, false)->IsGrayedOut());
        Call("Clean");
        delete pkScreen;
    }
}

// An adjusted beverage shows its price with both cent digits and, when processed,
// takes each of its amounts from its own stock.
TEST_F(DemoProductTest, ProcessingTakesEachAmountFromItsOwnStock)
{
    const struct
    {
        const char* pcIndex;
        int aiSliders[3];  // size, sugar, milk; -1 leaves the slider
        const char* pcPrice;
        int aiStocks[4];  // size, milk, coffee, sugar
    } ckCases[] = {
        // Chocolate: size 3, milk 2, sugar 1, no coffee.
        {"7", {2, 1, 2}, "2,60", {17, 18, 20, 19}},
        // Coffee follows the size: size 1, milk 2, sugar 0.
        {"1", {0, 0, 2}, "2,00", {19, 18, 19, 20}},
        // Water of size 3: a whole number of units.
        {"8", {2, -1, -1}, "2,00", {17, 20, 20, 20}},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcIndex);
        CGUICompositeObject* pkAdjustment = AddAdjustmentScreen();
        CGUICompositeObject* pkPayment = AddPaymentScreen();
        CGUICompositeObject* pkProcessing = AddScreen(27);
        AddImage(pkProcessing, 66, false);
        m_pkApp->SetStocks(20, 20, 20, 20);
        Call("SelectProduct", c.pcIndex);
        Call("UpdatePicture", "adj");
        const ObjectHandle_t cauiSliders[] = {59, 60, 62};
        for (int i = 0; i < 3; ++i)
            if (c.aiSliders[i] >= 0)
                Object<CGUISlider>(pkAdjustment, cauiSliders[i])->SetValue(CGUIValue(c.aiSliders[i]));
        Call("UpdatePicture", "pay");
        EXPECT_EQ(c.pcPrice, TextOf(pkPayment, 34));
        Call("UpdatePicture", "proc");
        Ticks(5);
        EXPECT_EQ(nullptr, m_pkApp->GetProduct());
        EXPECT_EQ((std::vector<int>{c.aiStocks[0], c.aiStocks[1], c.aiStocks[2], c.aiStocks[3]}),
                  (std::vector<int>{m_pkApp->GetSizeStock(), m_pkApp->GetMilkStock(), m_pkApp->GetCoffeeStock(),
                                    m_pkApp->GetSugarStock()}));
        delete pkAdjustment;
        delete pkPayment;
        delete pkProcessing;
    }
}

// The chosen payment method's button is grayed, the others not; the pay button is
// enabled for any method, but only with a product.
TEST_F(DemoProductTest, PaymentMethodMarksOneButton)
{
    CGUICompositeObject* pkScreen = AddPaymentScreen();
    for (ObjectHandle_t uiButton : {30, 31, 32, 33})
        AddButton(pkScreen, uiButton, uiButton == 30);
    CGUIButton* pkPay = AddButton(pkScreen, 44, true);
    auto Grayed = [&] {
        std::string kText;
        for (ObjectHandle_t uiButton : {30, 31, 32, 33})
            kText += pkScreen->GetObjectByID(uiButton, false)->IsGrayedOut() ? "x" : "-";
        return kText;
    };
    Call("PaymentMethod", "card");
    EXPECT_EQ("x---", Grayed());
    EXPECT_TRUE(pkPay->IsGrayedOut());

    Call("SelectProduct", "2");
    const struct
    {
        const char* pcMethod;
        const char* pcGrayed;  // 30 money, 31 card, 32 code, 33 smart
    } ckSteps[] = {{"card", "-x--"}, {"card", "-x--"}, {"smart", "---x"}, {"code", "--x-"},
                   {"money", "x---"}, {"cash", "x---"}};
    for (const auto& kStep : ckSteps)
    {
        SCOPED_TRACE(kStep.pcMethod);
        pkPay->SetGrayedOut(true);
        Call("PaymentMethod", kStep.pcMethod);
        EXPECT_EQ(kStep.pcGrayed, Grayed());
        EXPECT_FALSE(pkPay->IsGrayedOut());
    }
}

// The product reads its size, sugar and freshness from data-pool entries 1 to 3;
// one whose cell has no value (the file's refused) leaves that adjustment as it
// was, and the others are read. (The cell read as 0: size 1, no sugar, freshness
// 0.)
TEST_F(DemoProductTest, AnAdjustmentWhoseCellHasNoValueStaysAsItWas)
{
    AddScreen(24);
    Call("SelectProduct", "1");
    const DemoProduct* pkProduct = m_pkApp->GetProduct();
    ASSERT_NE(nullptr, pkProduct);
    const auto Adjustments = [&] {
        return std::to_string(pkProduct->GetSize()) + " " + std::to_string(pkProduct->GetSugar()) + " " +
               std::to_string(pkProduct->GetFreshness());
    };
    const std::string kSelected = Adjustments();
    const DataPoolFileValue kRefused = LongText(60000);
    const auto Number = [](int iValue) { return DataPoolFileValue{CGUIValue::VALUE_INT, std::to_string(iValue)}; };
    const struct
    {
        const char* pcName;
        DataPoolFileValue kSize, kSugar, kFreshness;
        std::string kRead;
    } ckCases[] = {
        {"none has a value", kRefused, kRefused, kRefused, kSelected},
        {"each has one", Number(1), Number(1), Number(7), "2 1 7"},
        {"sugar has none", Number(2), kRefused, Number(5), "3 1 5"},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcName);
        ReadDataPoolOnHeap(3, 1, {{{}, {c.kSize}}, {{}, {c.kSugar}}, {{}, {c.kFreshness}}});
        m_pkApp->GetProduct()->SaveAllAdjustmentsData();
        EXPECT_EQ(c.kRead, Adjustments());
        // The first five entries keep their values through a file: the pool starts again.
        CGUIDataPool::DeInit();
        CGUIDataPool::Clear();
    }
}
