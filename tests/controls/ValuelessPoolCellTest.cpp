// A data-pool cell whose value the file gave but the pool refused holds none when
// it never had one. Every owner bound to it keeps what it shows, through every
// door the pool reaches it by, and takes the next value the cell is given.
#include "Include/Core/Control/GUIBaseInputField.h"
#include "Include/Core/Control/GUIBaseSlider.h"
#include "Include/Core/Control/GUIBaseTextField.h"
#include "Include/Core/Control/GUIChart.h"
#include "Include/Core/Control/GUIComboBox.h"
#include "Include/Core/Control/GUIComboBoxHeader.h"
#include "Include/Core/Control/GUIEdit.h"
#include "Include/Core/Control/GUIEditableText.h"
#include "Include/Core/Control/GUIListBox.h"
#include "Include/Core/Control/GUIListItem.h"
#include "Include/Core/Control/GUIPlot.h"
#include "comps/eC/code/GUITextIntake.h"
#include "resources/DataPoolConnector.h"
#include "resources/DataPoolEntry.h"
#include "resources/GUIDataPool.h"
#include "tests/support/EditRecords.h"
#include "tests/support/ListRecords.h"
#include "tests/support/PoolOnShortHeap.h"
#include "tests/support/ScrollFixture.h"
#include "tests/support/ScrollRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// On the scroll fixture, whose framework images the combo box's list draws with.
class ValuelessPoolCell : public ScrollFixture
{
protected:
    // The owner, made and bound to entry 5, and what it shows.
    struct Owner_t
    {
        std::unique_ptr<CGUIObject> pkHolder;  // the dialog, or the owner itself
        CGUIObject* pkOwner = nullptr;
    };

    static Owner_t FromDialog(const std::string& kFile, ObjectHandle_t uiID)
    {
        Owner_t kOwner;
        kOwner.pkHolder.reset(LoadDialog(kFile, false));
        if (kOwner.pkHolder)
            kOwner.pkOwner = kOwner.pkHolder->GetObjectByID(uiID, false);
        return kOwner;
    }

    static std::string Dialog(const RecordWriter_t& kRecord) { return ScrollDialog(false, kRecord); }

    static std::string TextOf(const CGUIText* pkText) { return pkText ? ToStd(pkText->GetText()) : "-"; }

    static std::string ComboShows(CGUIObject* pkObject)
    {
        CGUIComboBox* pkCombo = dynamic_cast<CGUIComboBox*>(pkObject);
        std::string kShown;
        for (unsigned int i = 0; i < pkCombo->GetListBox()->GetItemCount(); ++i)
            kShown += TextOf(pkCombo->GetListBox()->GetItem(i)->GetLabel()) + ", ";
        return kShown + "header " + ToStd(pkCombo->GetHeader()->GetText());
    }
};

std::vector<DataPoolFileValue> Values(const std::vector<std::string>& kTexts)
{
    std::vector<DataPoolFileValue> kValues;
    for (const std::string& kText : kTexts)
        kValues.push_back(kText == "refused" ? LongText(60000) : TextValue(kText));
    return kValues;
}
}  // namespace

// Entry 5's values come from the file, "refused" ones refused on a short heap;
// the owner is made and bound to it afterwards (its record read, or bound in code),
// is delivered the entry again (the pool's GetUpdate, a pending change) and shows
// what it showed before, saying nothing; then each cell without a value is given
// its value by the pool's Set and the owner shows it. (Each owner showed the
// invented 0: a field its "0" for its own text, a slider 0, a combo box "0" among
// its items, a chart and a plot 0.)
TEST_F(ValuelessPoolCell, EveryBoundOwnerKeepsWhatItShowsAndTakesTheNextValue)
{
    const ComboOptions_t kNoSelection = [] {
        ComboOptions_t kOptions;
        kOptions.iSelection = -1;
        kOptions.bCommand = false;
        return kOptions;
    }();
    const EditOptions_t kEspresso = [] {
        EditOptions_t kOptions;
        kOptions.iAccepted = 0;
        kOptions.iMaxLength = 100;
        kOptions.pcText = "Espresso";
        return kOptions;
    }();
    const std::vector<ListItem_t> ckItems = {{"Tea", false}, {"Cocoa", false}, {"Milk", false}};
    // A combo box of three items that selects none, its header showing "12".
    const auto Combo = [&] {
        return FromDialog(Dialog([&](StreamFileWriter& w) { ComboBoxRecord(w, 4, 10, ckItems, kNoSelection); }), 10);
    };
    const struct
    {
        const char* pcName;
        std::vector<std::string> kValues;  // of entry 5, one row
        std::function<Owner_t()> fnMake;
        std::function<std::string(CGUIObject*)> fnShown;
        std::string kKept;
        // The values the cells without one are then given, by column.
        std::vector<std::pair<unsigned int, CGUIValue>> kGiven;
        std::string kTaken;
    } ckCases[] = {
        {"text field", {"refused"},
         [] { return FromDialog(Dialog([](StreamFileWriter& w) { LongTextFieldRecord(w, 10, 6, -2); }), 10); },
         [](CGUIObject* p) { return TextOf(dynamic_cast<CGUIBaseTextField*>(p)->GetLabel()); }, "wwwwww",
         {{0, CGUIValue(eC_String("250 ml"), CGUIValue::VALUE_STRING)}}, "250 ml"},
        {"edit", {"refused"},
         [&] { return FromDialog(Dialog([&](StreamFileWriter& w) { EditRecord(w, 5, 10, kEspresso); }), 10); },
         [](CGUIObject* p) { return TextOf(dynamic_cast<CGUIEdit*>(p)->GetLabel()); }, "Espresso",
         {{0, CGUIValue(eC_String("Latte"), CGUIValue::VALUE_STRING)}}, "Latte"},
        {"input field", {"refused"},
         [] { return FromDialog(Dialog([](StreamFileWriter& w) { InputFieldRecord(w, 4, 10); }), 10); },
         [](CGUIObject* p) { return TextOf(dynamic_cast<CGUIBaseInputField*>(p)->GetLabel()); }, "12",
         {{0, CGUIValue(2024)}}, "2024"},
        {"slider", {"refused"},
         [] {
             StreamFileWriter kWriter("Dialog", 1);
             SliderDialog(kWriter);
             return FromDialog(kWriter.Text(), 2);
         },
         [](CGUIObject* p) { return std::to_string(dynamic_cast<CGUIBaseSlider*>(p)->GetRange().GetValue()); }, "30",
         {{0, CGUIValue(70)}}, "70"},
        {"combo box, one value", {"refused"}, Combo, ComboShows, "Tea, Cocoa, Milk, header 12",
         {{0, CGUIValue(eC_String("Milk"), CGUIValue::VALUE_STRING)}}, "Tea, Cocoa, Milk, header Milk"},
        {"combo box, Cup, refused, Jug", {"Cup", "refused", "Jug"}, Combo, ComboShows, "Cup, Jug, header Cup",
         {{1, CGUIValue(eC_String("Mug"), CGUIValue::VALUE_STRING)}}, "Cup, Mug, Jug, header Cup"},
        {"combo box, refused, Mug, refused", {"refused", "Mug", "refused"}, Combo, ComboShows, "Mug, header ",
         {{0, CGUIValue(eC_String("Cup"), CGUIValue::VALUE_STRING)},
          {2, CGUIValue(eC_String("Jug"), CGUIValue::VALUE_STRING)}},
         "Cup, Mug, Jug, header Cup"},
        {"chart", {"refused", "7"},
         [] {
             Owner_t kOwner;
             CGUIChart* pkChart = new CGUIChart;
             kOwner.pkHolder.reset(pkChart);
             kOwner.pkOwner = pkChart;
             CDataPoolEntry kShown;
             kShown.SetQuantity(2, 1, false);
             kShown.Get(0, 0) = CGUIValue(3);
             kShown.Get(1, 0) = CGUIValue(5);
             pkChart->SetValue(kShown);
             CGUIDataPool::Register(5, pkChart->GetDataPoolConnector());
             return kOwner;
         },
         [](CGUIObject* p) {
             const CGUIChart::Series_t& kSeries = dynamic_cast<CGUIChart*>(p)->GetSeries(0);
             std::string kShown;
             for (unsigned int i = 0; i < kSeries.GetQuantity(); ++i)
                 kShown += std::to_string(static_cast<int>(kSeries[i].fValue)) + " ";
             return kShown;
         },
         "3 7 ", {{0, CGUIValue(9)}}, "9 7 "},
        {"plot", {"refused", "9"},
         [] {
             Owner_t kOwner;
             CGUIPlot* pkPlot = new CGUIPlot;
             kOwner.pkHolder.reset(pkPlot);
             kOwner.pkOwner = pkPlot;
             pkPlot->SetNumberOfDataSources(2);
             pkPlot->SetSourceValue(0, 4.0f);
             pkPlot->SetSourceValue(1, 4.0f);
             CGUIDataPool::Register(5, pkPlot->GetDataPoolConnector());
             return kOwner;
         },
         [](CGUIObject* p) {
             const CGUIPlot* pkPlot = dynamic_cast<CGUIPlot*>(p);
             return std::to_string(static_cast<int>(pkPlot->GetSample(0, 0))) + " " +
                    std::to_string(static_cast<int>(pkPlot->GetSample(1, 0)));
         },
         "4 9", {{0, CGUIValue(6)}}, "6 9"},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcName);
        DataPoolFileEntry kEntry = {{10, 2}, Values(c.kValues), 1, static_cast<unsigned int>(c.kValues.size())};
        ReadDataPoolOnHeap(3, 5, {kEntry});
        testing::internal::CaptureStdout();
        Owner_t kOwner = c.fnMake();
        ASSERT_NE(nullptr, kOwner.pkOwner);
        CGUIDataPool::GetUpdate(kOwner.pkOwner->GetDataPoolConnector());
        CGUIDataPool::ProcessNotifications();
        EXPECT_EQ("", testing::internal::GetCapturedStdout());
        EXPECT_EQ(c.kKept, c.fnShown(kOwner.pkOwner));
        for (const auto& kGiven : c.kGiven)
            CGUIDataPool::Set(5, kGiven.second, kGiven.first, 0);
        CGUIDataPool::ProcessNotifications();
        EXPECT_EQ(c.kTaken, c.fnShown(kOwner.pkOwner));
        kOwner.pkHolder.reset();
        CGUIDataPool::Clear();
    }
}

// A combo box whose entry holds a value its list cannot take beside cells without
// a value counts only the items it holds in its line: cells without a value have
// none.
TEST_F(ValuelessPoolCell, AComboBoxCountsNoItemForACellWithoutAValue)
{
    m_pkFnt->m_bRecordMeasures = false;
    std::unique_ptr<CGUIComboBox> pkCombo(new CGUIComboBox);
    m_pkRoot->AddObject(pkCombo.get());
    pkCombo->SetWidth(200);
    pkCombo->SetHeight(30);
    CDataPoolEntry kEntry;
    kEntry.SetQuantity(4, 1, false);
    kEntry.Get(0, 0).MakeLost(0);
    kEntry.Get(1, 0) = CGUIValue(eC_String('x', 30000), CGUIValue::VALUE_STRING);
    kEntry.Get(2, 0) = CGUIValue(eC_String("Mug"), CGUIValue::VALUE_STRING);
    kEntry.Get(3, 0).MakeLost(0);
    testing::internal::CaptureStdout();
    {
        HeapBudgetGuard kHeap;
        HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + CGUITextIntake::HEAP_RESERVE + 100000);
        pkCombo->SetValue(kEntry);
    }
    EXPECT_EQ("ERROR: CGUIComboBox::SetValue: A text of 30000 characters does not fit into the free memory; value 1 is "
              "left out of the list, which holds the other 1.\n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ("Mug, header ", ComboShows(pkCombo.get()));
    m_pkRoot->RemoveObject(pkCombo.get());
}
