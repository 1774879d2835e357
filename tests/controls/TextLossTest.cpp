// A text that cannot be had is refused with its line or kept where it was: never
// lost while the caller is told it was had, and never lost without a word. Each
// row is one place where that went wrong.
#include "Include/Core/Control/GUIBaseButton.h"
#include "Include/Core/Control/GUIBaseInputField.h"
#include "Include/Core/Control/GUIBaseTextField.h"
#include "Include/Core/Control/GUIClock.h"
#include "Include/Core/Control/GUIComboBox.h"
#include "Include/Core/Control/GUIComboBoxHeader.h"
#include "Include/Core/Control/GUIEdit.h"
#include "Include/Core/Control/GUIEditableText.h"
#include "Include/Core/Control/GUIListItem.h"
#include "Include/Core/Control/GUIText.h"
#include "Include/Core/Control/GUIWheel.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "core/GUIValue.h"
#include "resources/DataPoolConnector.h"
#include "resources/DataPoolEntry.h"
#include "resources/GUIDataPool.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUILocalisationHandler.h"
#include "tests/support/BidiSwitch.h"
#include "tests/support/DryHeapLines.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/ScrollFixture.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Texts and an edit on the recording wrappers (every character 10 pixels wide,
// the holder's box 200 x 40), the font wrapper recording no measures, so that
// what the heap holds is the texts' own; the framework images of a combo box's
// button are registered.
class TextLoss : public ScrollFixture
{
protected:
    void SetUp() override
    {
        ScrollFixture::SetUp();
        m_pkFnt->m_bRecordMeasures = false;
    }

    // Runs the operation with uiFree bytes of the heap free (1: every allocation fails).
    static void WithFreeHeap(size_t uiFree, const std::function<void()>& fnOperation)
    {
        HeapBudgetGuard kBudget;
        HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + uiFree);
        fnOperation();
    }

    // A row: makes what it needs, runs the step under test and says what is left,
    // and the lines the step said.
    struct Outcome_t
    {
        const char* pcName;
        std::function<std::string()> fnRun;
        std::string kOutcome;
        std::vector<std::string> kLines;
    };
    static void ExpectEach(const std::vector<Outcome_t>& kRows)
    {
        for (const Outcome_t& c : kRows)
        {
            SCOPED_TRACE(c.pcName);
            LogLines kLog;
            kLog.m_vLines.reserve(4);
            EXPECT_EQ(c.kOutcome, c.fnRun());
            EXPECT_EQ(c.kLines, kLog.m_vLines);
        }
    }

    static std::string Refused(const std::string& kWhere, unsigned int uiLength)
    {
        return "ERROR: " + kWhere + ": A text of " + std::to_string(uiLength) +
               " characters does not fit into the free memory; it is refused.\n";
    }

    // What a text shows after a layout: its length, whether it is cut, and its size.
    static std::string LaidOut(CGUIText& kText)
    {
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        kText.GetRequiredTextSpace(fWidth, fHeight);
        return "text " + std::to_string(kText.GetText().GetLength()) + " cut " +
               std::to_string(kText.IsTextCut() ? 1 : 0) + " size " + std::to_string(static_cast<int>(fWidth)) + "x" +
               std::to_string(static_cast<int>(fHeight));
    }
};

eC_String Repeated(char c, unsigned int uiCount)
{
    return eC_String(std::string(uiCount, c).c_str());
}

// uiCount Arabic letters beh.
eC_String Behs(unsigned int uiCount)
{
    return FromUtf16(std::u16string(uiCount, u'\u0628'));
}

// An entry of two text cells, 4,000 and 3,000 characters, before it grows.
void HoldTwoTexts(CDataPoolEntry& kEntry)
{
    kEntry.SetQuantity(2, 1, false);
    kEntry.Get(0, 0) = CGUIValue(Repeated('a', 4000), CGUIValue::VALUE_STRING);
    kEntry.Get(1, 0) = CGUIValue(Repeated('b', 3000), CGUIValue::VALUE_STRING);
}
}  // namespace

TEST_F(TextLoss, EveryLossIsRefusedOrKeptAndNeverPassesForSuccess)
{
    const unsigned long long ullReserve = CGUIFactoryManager::RECORD_HEAP_RESERVE;
    // Each step runs on a small heap.
    ExpectEach({
        {"a number converted to a text that finds no room",
         [&]() {
             CGUIValue kValue(12345);
             bool bConverted = true;
             WithFreeHeap(1, [&]() { bConverted = kValue.ConvertTo(CGUIValue::VALUE_STRING); });
             return std::string(bConverted ? "converted" : "refused") + " kind " +
                    std::to_string(kValue.GetType()) + " lost " + std::to_string(kValue.IsTextLost()) + " " +
                    ToStd(kValue.ToString());
         },
         "refused kind 0 lost 0 12345",
         {}},
        {"a pool entry that grows and keeps its texts",
         [&]() {
             CDataPoolEntry kEntry;
             HoldTwoTexts(kEntry);
             // Room for the new cells, not for a copy of a text.
             WithFreeHeap(2000, [&]() { kEntry.SetQuantity(3, 1, true); });
             std::string kCells;
             for (unsigned int x = 0; x < 3; ++x)
                 kCells += std::to_string(kEntry.Get(x, 0).GetTextLengthBound()) +
                           (kEntry.Get(x, 0).IsTextLost() ? " lost " : " ");
             return kCells;
         },
         "4000 3000 11 ",
         {}},
        {"a pool entry whose growth finds room for its new cells but not for the grown matrix",
         [&]() {
             CDataPoolEntry kEntry;
             HoldTwoTexts(kEntry);
             // The fresh cells are had, the resized matrix not (about 200 bytes): the
             // kept values move back.
             const unsigned long long ullCells = eC_GetBlockCost(sizeof(size_t) + 3 * sizeof(CGUIValue));
             bool bThrew = false;
             WithFreeHeap(static_cast<size_t>(ullCells + ullCells / 2), [&]() {
                 try
                 {
                     kEntry.SetQuantity(3, 1, true);
                 }
                 catch (const CGUIException&)
                 {
                     bThrew = true;
                 }
             });
             std::string kCells = std::string(bThrew ? "refused " : "grown ") + std::to_string(kEntry.GetQuantityX());
             for (unsigned int x = 0; x < kEntry.GetQuantityX(); ++x)
                 kCells += " " + std::to_string(kEntry.Get(x, 0).GetType()) + ":" +
                           std::to_string(kEntry.Get(x, 0).GetTextLengthBound());
             return kCells;
         },
         "refused 2 2:4000 2:3000",
         {}},
        {"a lost text exchanged with a kept one",
         [&]() {
             const CGUIValue kLong(Repeated('x', 4000), CGUIValue::VALUE_STRING);
             CGUIValue kLost;
             WithFreeHeap(1, [&]() { kLost = kLong; });
             CGUIValue kKept(Repeated('k', 30), CGUIValue::VALUE_STRING);
             kKept.Swap(kLost);
             std::string kBoth;
             for (const CGUIValue* pkValue : {&kKept, &kLost})
                 kBoth += "lost " + std::to_string(pkValue->IsTextLost()) + " " +
                          std::to_string(pkValue->GetLostTextLength()) + " text " +
                          std::to_string(pkValue->ToString().GetLength()) + ", ";
             return kBoth;
         },
         "lost 1 4000 text 0, lost 0 0 text 30, ",
         {}},
        {"a copy of a laid-out text whose text is refused",
         [&]() {
             CGUIText* pkSource = Hold(new CGUIText(m_pkHolder, Repeated('w', 3000), 0, 0, true));
             LaidOut(*pkSource);
             CGUIText* pkCopy = nullptr;
             WithFreeHeap(4096, [&]() { pkCopy = pkSource->Clone(); });
             std::unique_ptr<CGUIText> pkOwned(pkCopy);
             // A text assigned to one that was cut is cut no more, even before it
             // is laid out again.
             CGUIText* pkTarget = Hold(new CGUIText(m_pkHolder, Repeated('v', 3000), 0, 0, true));
             LaidOut(*pkTarget);
             const bool bWasCut = pkTarget->IsTextCut();
             *pkTarget = CGUIText(m_pkHolder, eC_String("short"), 0, 0, true);
             return pkCopy ? "cut " + std::to_string(bWasCut) + std::to_string(pkTarget->IsTextCut()) + ", " +
                                 LaidOut(*pkCopy)
                           : std::string("none");
         },
         "cut 10, text 0 cut 0 size 0x12",
         {Refused("CGUIText::SetTextString", 3000)}},
        {"a wheel entry copied whose text is refused",
         [&]() {
             CGUIWheel::NodeInfo kSource(Repeated('w', 3000));
             kSource.pkText = new CGUIText(m_pkHolder, kSource.kString, 0, 0, true);
             kSource.pkText->SetTextWidth(100);
             LaidOut(*kSource.pkText);
             std::unique_ptr<CGUIWheel::NodeInfo> pkCopy;
             WithFreeHeap(12000, [&]() { pkCopy.reset(new CGUIWheel::NodeInfo(kSource)); });
             return pkCopy && pkCopy->pkText ? LaidOut(*pkCopy->pkText) : std::string("none");
         },
         "text 0 cut 0 size 0x12",
         {Refused("CGUIText::SetTextString", 3000)}},
        {"a single-line text without an ellipsis, whose one line is a second copy",
         [&]() {
             CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String("old"), 0, 0, true));
             pkText->SetEllipsis(false);
             LaidOut(*pkText);
             // The text weighed beside the reserve, but no room for its line beside it:
             // the window of 37,000 to 40,000 bytes free of a text of 10,000 characters.
             const size_t uiFree = static_cast<size_t>(ullReserve + eC_GetBlockCost(20002) + 1000);
             const eC_String kNew = Repeated('w', 10000);
             WithFreeHeap(uiFree, [&]() {
                 pkText->SetTextString(kNew);
                 pkText->AdaptText();
             });
             return ToStd(pkText->GetText()).substr(0, 8) + " " + LaidOut(*pkText);
         },
         "old text 3 cut 0 size 30x12",
         {Refused("CGUIText::SetTextString", 10000)}},
        {"an edit given a value whose text was lost",
         [&]() {
             CGUIEdit* pkEdit = new CGUIEdit(m_pkRoot, 100, 100, 100, 30, eC_String("keep"));
             ValueRecorder kReports;
             pkEdit->GetDataPoolConnector()->AddObserver(&kReports);
             const CGUIValue kLong(Repeated('x', 4000), CGUIValue::VALUE_STRING);
             CGUIValue kLost;
             WithFreeHeap(1, [&]() { kLost = kLong; });
             pkEdit->SetValue(kLost);
             const std::string kShown = ToStd(pkEdit->GetLabel()->GetText()) + " reported " +
                                        std::to_string(kReports.m_vTexts.size() + kReports.m_vValues.size());
             delete pkEdit;
             return kShown;
         },
         "keep reported 0",
         {Refused("CGUIEdit::SetValue", 4000)}},
        {"a text replaced by a longer one whose copy finds no room",
         [&]() {
             CGUIText* pkText = Hold(new CGUIText(m_pkHolder, Repeated('a', 20000), 0, 0, true));
             LaidOut(*pkText);
             const eC_String kLonger = Repeated('b', 20010);
             WithFreeHeap(30000, [&]() { pkText->SetTextString(kLonger); });
             return ToStd(pkText->GetText()).substr(0, 1) + " " + LaidOut(*pkText);
         },
         "a text 20000 cut 1 size 200x12",
         {Refused("CGUIText::SetTextString", 20010)}},
    });
}

// A value whose text its owner cannot have, as the copy the owner shows finds no
// room or as its text was lost on the way, leaves every owner that shows a
// value's text as it was, with one line naming the owner, and goes no further.
// A combo box, whose header keeps its text for a data-pool cell without a value,
// says nothing of a lost one. (Each showed the empty text: the field, the label,
// the header and the edit blank, the wheel on its empty entry, the clock at
// midnight; the copy's line named the value, not the owner.)
TEST_F(TextLoss, AnOwnerKeepsWhatItShowsForAValueWhoseTextItCannotHave)
{
    const CGUIValue kLong(Repeated('v', 3000), CGUIValue::VALUE_STRING);
    CGUIValue kLost;
    WithFreeHeap(1, [&]() { kLost = kLong; });
    ASSERT_TRUE(kLost.IsTextLost());
    const auto LabelOf = [](const CGUIText* pkText) { return pkText ? ToStd(pkText->GetText()) : std::string("-"); };
    const eC_String kLatte("Latte");
    const struct
    {
        const char* pcName;
        const char* pcCaller;
        std::function<CGUIObject*()> fnMake;  // shows "Latte", or the clock 10:20:30
        std::function<std::string(CGUIObject*)> fnShown;
        bool bLostSaid;
    } ckOwners[] = {
        {"text field", "CGUIBaseTextField::SetValue",
         [&]() { return new CGUIBaseTextField(m_pkRoot, 0, 0, 200, 30, kLatte, false, 0, 0); },
         [&](CGUIObject* p) { return LabelOf(static_cast<CGUIBaseTextField*>(p)->GetLabel()); }, true},
        {"list item", "CGUIBaseTextField::SetValue",
         [&]() { return new CGUIListItem(nullptr, 0, 0, 200, 30, kLatte, false, 0, 0, 0); },
         [&](CGUIObject* p) { return LabelOf(static_cast<CGUIListItem*>(p)->GetLabel()); }, true},
        {"button", "CGUIBaseButton::SetValue",
         [&]() {
             return new CGUIBaseButton(m_pkRoot, 0, 0, 100, 30, kLatte, NSmartPtr::SharedPtr<CGUICommand>());
         },
         [&](CGUIObject* p) { return LabelOf(static_cast<CGUIBaseButton*>(p)->GetLabel()); }, true},
        {"input field", "CGUIBaseInputField::SetValue",
         [&]() { return new CGUIBaseInputField(m_pkRoot, 0, 0, 200, 40, kLatte); },
         [&](CGUIObject* p) { return LabelOf(static_cast<CGUIBaseInputField*>(p)->GetLabel()); }, true},
        {"edit", "CGUIEdit::SetValue", [&]() { return new CGUIEdit(m_pkRoot, 0, 0, 200, 30, kLatte); },
         [&](CGUIObject* p) { return LabelOf(static_cast<CGUIEdit*>(p)->GetLabel()); }, true},
        {"combo box header", "CGUIComboBox::SetValue",
         [&]() {
             CGUIComboBox* pkCombo = new CGUIComboBox;
             m_pkRoot->AddObject(pkCombo);
             pkCombo->SetWidth(200);
             pkCombo->SetHeight(30);
             pkCombo->SetValue(CGUIValue(kLatte, CGUIValue::VALUE_STRING));
             return pkCombo;
         },
         [&](CGUIObject* p) { return ToStd(static_cast<CGUIComboBox*>(p)->GetHeader()->GetText()); }, false},
        {"wheel", "CGUIWheel::SetValue",
         [&]() {
             CGUIWheel* pkWheel = new CGUIWheel(m_pkRoot, 100, 40, 100, 400);
             // An empty entry is where the empty text turned it.
             for (const char* pcEntry : {"Tea", "", "Latte"})
                 pkWheel->AddEntry(pcEntry, false);
             pkWheel->ScrollTo(kLatte);
             return pkWheel;
         },
         [&](CGUIObject* p) { return ToStd(static_cast<CGUIWheel*>(p)->GetCurrentValue()); }, true},
        {"clock", "CGUIClock::SetValue",
         [&]() {
             CGUIClock* pkClock = new CGUIClock;
             m_pkRoot->AddObject(pkClock);
             pkClock->SetTimeInSeconds(10 * 3600 + 20 * 60 + 30);
             return pkClock;
         },
         [&](CGUIObject* p) {
             const CGUIClock* pkClock = static_cast<CGUIClock*>(p);
             return std::to_string(pkClock->GetHours()) + ":" + std::to_string(pkClock->GetMinutes()) + ":" +
                    std::to_string(pkClock->GetSeconds());
         },
         true},
    };
    const struct
    {
        const char* pcName;
        const CGUIValue& kValue;
        size_t uiFree;
        bool bLost;
    } ckGivens[] = {
        // Room for the line, not for a copy of 6,002 bytes.
        {"its copy finds no room", kLong, 2000, false},
        {"its text lost", kLost, 1 << 20, true},
    };
    for (const auto& o : ckOwners)
        for (const auto& g : ckGivens)
        {
            SCOPED_TRACE(std::string(o.pcName) + ", " + g.pcName);
            CGUIObject* pkOwner = o.fnMake();
            const std::string kShown = o.fnShown(pkOwner);
            ValueRecorder kHandedOn;
            kHandedOn.m_vValues.reserve(4);
            kHandedOn.m_vColumns.reserve(4);
            kHandedOn.m_vTyped.reserve(4);
            kHandedOn.m_vTexts.reserve(4);
            pkOwner->GetDataPoolConnector()->AddObserver(&kHandedOn);
            const DryHeapLines::Lines_t kLines =
                DryHeapLines::LinesOf(DryHeapLines::OutputWithFree(g.uiFree, [&]() { pkOwner->SetValue(g.kValue); }));
            EXPECT_EQ(o.fnShown(pkOwner), kShown);
            EXPECT_EQ(g.bLost && !o.bLostSaid
                          ? DryHeapLines::Lines_t()
                          : DryHeapLines::Lines_t{"ERROR: " + std::string(o.pcCaller) +
                                                  ": A text of 3000 characters does not fit into the free memory; "
                                                  "it is refused.\n"},
                      kLines);
            EXPECT_TRUE(kHandedOn.m_vValues.empty());
            delete pkOwner;
        }
}

// With the heap's reserve and 6,000 bytes free, a text of 5,000 characters is
// refused by every owner that keeps a text, with its line, the owner keeping its
// text ("42"): a property, a text object, a pool entry written by the application
// or by a bound object, and a language text. Where a text replaces a short one it
// is taken from the least free heap that leaves the reserve free once the short
// one is given back, and refused one byte below. (The pool entry and the language
// table took it and left about 12,400 bytes free, below the next dialog's record.)
TEST_F(TextLoss, EveryOwnerWeighsATextBesideTheReserve)
{
    const unsigned int cuiLength = 5000;
    const eC_String kLong = eC_String("7") + Repeated('x', cuiLength - 1);
    const CGUIValue kValue(kLong, CGUIValue::VALUE_STRING);
    const CGUIValue kShort(eC_String("42"), CGUIValue::VALUE_STRING);
    CGUIProperties& kProperties = CGUIComponentManager::GetInstance().GetProperties();
    CGUILocalisationTable& kTable = CGUIComponentManager::GetInstance().GetLocalisationHandler().GetTable();
    CGUIDataPool::SetNOFDataPoolResources(3);
    CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String("42"), 0, 0, true));
    LaidOut(*pkText);
    const auto First = [](const eC_String& kText) { return ToStd(kText).substr(0, 2); };
    const auto PoolText = [&]() {
        CGUIValue kRead;
        CGUIDataPool::Get(2, kRead);
        return First(kRead.ToString());
    };
    const std::string kOf = "A text of 5000 characters does not fit into the free memory; ";
    // What the text replaces gives back its string.
    const unsigned long long ullReplacing =
        CGUITextIntake::StringCost(cuiLength) - CGUITextIntake::StringCost(kShort.ToString().GetLength());
    const struct
    {
        const char* pcName;
        std::function<void()> fnReset;  // gives the owner "42"
        std::function<void()> fnTake;
        std::function<std::string()> fnHeld;
        unsigned long long ullCost;  // what the text costs beside the reserve, 0: not measured here
        std::string kLine;
    } ckRows[] = {
        {"a property", [&]() { kProperties.SetGlobalProperty(-7, kShort); },
         [&]() { kProperties.SetGlobalProperty(-7, kValue); },
         [&]() { return std::to_string(kProperties.GetGlobalIntegerProperty(-7)); }, ullReplacing,
         "ERROR: CGUIProperties::SetGlobalProperty: " + kOf + "property -7 keeps its value.\n"},
        {"a text object", [&]() { pkText->SetTextString(eC_String("42")); }, [&]() { pkText->SetTextString(kLong); },
         [&]() { return First(pkText->GetText()); }, 0, "ERROR: CGUIText::SetTextString: " + kOf + "it is refused.\n"},
        {"a pool entry set by the application", [&]() { CGUIDataPool::Set(2, kShort); },
         [&]() { CGUIDataPool::Set(2, kValue); }, PoolText, ullReplacing,
         "ERROR: CDataPoolEntry::Set: " + kOf + "entry 2 keeps its value.\n"},
        {"a pool entry written back by a bound object", [&]() { CGUIDataPool::Set(2, kShort); },
         [&]() { CGUIDataPool::GetEntry(2)->OnNotification(kValue, nullptr, 0, 0); }, PoolText, ullReplacing,
         "ERROR: CDataPoolEntry::Set: " + kOf + "entry 2 keeps its value.\n"},
        {"a language text", [&]() { kTable.SetText(1, "42"); }, [&]() { kTable.SetText(1, kLong); },
         [&]() { return First(*kTable.GetText(1)); }, ullReplacing,
         "ERROR: CGUILocalisationTable::SetText: " + kOf + "text 1 keeps its text.\n"},
    };
    for (const auto& r : ckRows)
    {
        SCOPED_TRACE(r.pcName);
        // A property reads as its number.
        const std::string kTaken = r.pcName == std::string("a property") ? "7" : "7x";
        std::vector<size_t> kHeaps = {CGUITextIntake::HEAP_RESERVE + 6000};
        if (r.ullCost != 0)
        {
            kHeaps.push_back(static_cast<size_t>(CGUITextIntake::HEAP_RESERVE + r.ullCost));
            kHeaps.push_back(static_cast<size_t>(CGUITextIntake::HEAP_RESERVE + r.ullCost - 1));
        }
        for (size_t i = 0; i < kHeaps.size(); ++i)
        {
            SCOPED_TRACE(kHeaps[i]);
            r.fnReset();
            ASSERT_EQ("42", r.fnHeld());
            LogLines kLog;
            kLog.m_vLines.reserve(4);
            WithFreeHeap(kHeaps[i], r.fnTake);
            const bool bTaken = i == 1;
            EXPECT_EQ(bTaken ? kTaken : "42", r.fnHeld());
            EXPECT_EQ(bTaken ? std::vector<std::string>() : std::vector<std::string>{r.kLine}, kLog.m_vLines);
        }
    }
    CGUIDataPool::Clear();
}

// A text gives back all it held when it is replaced or its layout is refused, and
// one that replaces another is credited with what that one held: an editable text
// given "Latte" after 2,000 Arabic units, and a plain text given "Latte" or a
// language text after 20,000 Arabic letters, keep no copy of them as given beside
// their display form; a right-to-left text whose layout is refused keeps neither
// its display form nor the text as given; a language text in display order, whose
// display form is its own, gives that to a literal text as long, which is taken
// where the heap holds the new forms but not their whole cost beside the reserve,
// while one twice as long is refused there.
TEST_F(TextLoss, ATextGivesBackWhatItHeldAndIsCreditedWithIt)
{
    BidiSwitch kBidi(true);
    // What the step leaves held on the heap; what it gave back counts negative.
    const auto HeldBy = [](const std::function<void()>& fnStep) {
        const long long llBefore = static_cast<long long>(xPortGetFreeHeapSize());
        fnStep();
        return llBefore - static_cast<long long>(xPortGetFreeHeapSize());
    };
    // A few hundred bytes are the log's capture of a line.
    const auto Kept = [](long long llHeld) {
        return llHeld < 1024 ? std::string("all given back") : std::to_string(llHeld) + " bytes held";
    };
    ExpectEach({
        {"an editable text given \"Latte\" after 2,000 Arabic units",
         [&]() {
             CGUIText* pkEdit = Hold(new CGUIEditableText(m_pkHolder, eC_String("Latte"), 0, 0, 200, false));
             LaidOut(*pkEdit);
             const eC_String kArabic = Behs(2000);
             const eC_String kLatte("Latte");
             const long long llHeld = HeldBy([&]() {
                 pkEdit->SetTextString(kArabic);
                 LaidOut(*pkEdit);
                 pkEdit->SetTextString(kLatte);
                 LaidOut(*pkEdit);
             });
             return ToStd(pkEdit->GetText()) + ", " + Kept(llHeld);
         },
         "Latte, all given back",
         {}},
        {"a plain text given \"Latte\" after 20,000 Arabic letters",
         [&]() {
             CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String("Latte"), 0, 0, true));
             LaidOut(*pkText);
             const eC_String kArabic = Behs(20000);
             const eC_String kLatte("Latte");
             const long long llHeld = HeldBy([&]() {
                 pkText->SetTextString(kArabic);
                 LaidOut(*pkText);
                 pkText->SetTextString(kLatte);
                 LaidOut(*pkText);
             });
             return ToStd(pkText->GetText()) + ", " + Kept(llHeld);
         },
         "Latte, all given back",
         {}},
        {"a plain text given a language text after 20,000 Arabic letters",
         [&]() {
             CGUIComponentManager::GetInstance().GetLocalisationHandler().GetTable().SetText(1, "Latte");
             CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String("Latte"), 0, 0, true));
             LaidOut(*pkText);
             const eC_String kArabic = Behs(20000);
             const long long llHeld = HeldBy([&]() {
                 pkText->SetTextString(kArabic);
                 LaidOut(*pkText);
                 pkText->SetTextID(1);
                 LaidOut(*pkText);
             });
             return ToStd(pkText->GetText()) + ", " + Kept(llHeld);
         },
         "Latte, all given back",
         {}},
        {"a right-to-left text whose layout is refused",
         [&]() {
             CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String("xy"), 0, 0, true));
             pkText->SetEllipsis(false);
             LaidOut(*pkText);
             const eC_String kArabic = Behs(3000);
             const long long llHeld = HeldBy([&]() {
                 pkText->SetTextString(kArabic);
                 // No room for its one line, a copy of the whole text.
                 WithFreeHeap(2048, [&]() { pkText->AdaptText(); });
             });
             return "text " + std::to_string(pkText->GetText().GetLength()) + ", " + Kept(llHeld);
         },
         "text 0, all given back",
         {Refused("CGUIText::AdaptText", 3000)}},
        {"a language text in display order replaced by a literal text as long, and by one twice as long",
         [&]() {
             CGUIComponentManager::GetInstance().GetLocalisationHandler().GetTable().SetText(1, Behs(3000));
             CGUIText* pkText = Hold(new CGUIText(m_pkHolder, static_cast<TextResource_t>(1), 0, 0, true));
             LaidOut(*pkText);
             const eC_String kTwice = FromUtf16(std::u16string(6000, u'\u062A'));
             const eC_String kAsLong = FromUtf16(std::u16string(3000, u'\u062A'));
             std::string kShown;
             for (const eC_String* pkNew : {&kTwice, &kAsLong})
             {
                 WithFreeHeap(CGUITextIntake::HEAP_RESERVE + 8192, [&]() { pkText->SetTextString(*pkNew); });
                 kShown += std::to_string(pkText->GetText().GetLength()) +
                           (pkText->IsTextID() ? " language, " : " literal, ");
             }
             return kShown;
         },
         "3000 language, 3000 literal, ",
         {Refused("CGUIText::SetTextString", 6000)}},
    });
}
