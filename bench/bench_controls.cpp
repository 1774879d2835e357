// Controls at the sizes real panels carry: filling, streaming and redrawing lists,
// scroll views, wheels, combo boxes and keyboards at 100, 1,000 and 10,000 children,
// and (bench_controls_text.cpp) typing, moving the cursor and laying out text at
// 100 to 100,000 characters. A cost that follows what changes grows tenfold per
// tenfold; the table at the end gives the growth of every series.
//
// Every row is named "series/n". The table after the runs takes each series that
// ran at two or more sizes and gives the time at each size and the growth from
// one size to the next, tenfold for tenfold (about 10 for a linear cost, about 100
// for a quadratic one).
//
// The environment main() sets up before the first row, for both files: a heap of
// 256 MB, the rUDO graphics wrapper over an 800 x 480 RGB565 frame buffer of the
// program, the FreeType font wrapper over a resource image of the program holding
// DejaVu Sans (font 1 at 16 pixels, font 2 at 24), the framework images of the
// scroll bars (-59 to -52, small bitmaps), the standard factory, the event
// handler, the timer and an 800 x 480 GUI root. A row adds its control to the
// root and deletes it again outside the timing.
//
// Filling rows time the whole fill of an empty control. Redraw rows time one pass
// that redraws the whole screen with the control full, and report in "drawn" how
// many of the control's entries were drawn: the same few at every size.
#include "Include/Core/Control/GUI.h"
#include "Include/Core/Control/GUIButton.h"
#include "Include/Core/Control/GUIComboBox.h"
#include "Include/Core/Control/GUIKeyboard.h"
#include "Include/Core/Control/GUIListBox.h"
#include "Include/Core/Control/GUIListItem.h"
#include "Include/Core/Control/GUIText.h"
#include "Include/Core/Control/GUITouchScrollView.h"
#include "Include/Core/Control/GUIWheel.h"
#include "comps/eC/code/eC_MemoryFile.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "core/GUITimer.h"
#include "resources/DataPoolEntry.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIProperties.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStandardFactory.h"
#include "resources/GUIStreamReaderBinary.h"
#include "tests/support/DialogFiles.h"
#include "tests/support/EditRecords.h"
#include "tests/support/KeyboardLayoutFiles.h"
#include "tests/support/ListRecords.h"
#include "tests/support/ScrollRecords.h"
#include "tools/ResourceImageBuilder.h"
#include "wrappers/FntWrapFreeType.h"
#include "wrappers/GfxEnv.h"
#include "wrappers/REdeDivovUVE.h"

#include "platform/host/HostKernel.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
const unsigned int SCREEN_WIDTH = 800;
const unsigned int SCREEN_HEIGHT = 480;
// The sizes of the filling rows.
const int SIZES[] = {100, 1000, 10000};

// ------------------------------------------------------------------ environment

std::vector<uint16_t> g_kFrame(SCREEN_WIDTH * SCREEN_HEIGHT);
void* g_apBuffers[1] = {g_kFrame.data()};
std::vector<unsigned char> g_kImage;

std::string ReadFile(const char* pcPath)
{
    std::ifstream kFile(pcPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(kFile), std::istreambuf_iterator<char>());
}

// A 24-bit bitmap file of one colour, the look of a scroll bar's part.
std::string SolidBitmap(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiColor)
{
    const unsigned int uiRow = (uiWidth * 3 + 3) & ~3u;
    const unsigned int uiData = uiRow * uiHeight;
    std::string kFile(54 + uiData, '\0');
    const auto Put = [&kFile](unsigned int uiAt, unsigned int uiValue, unsigned int uiBytes) {
        for (unsigned int i = 0; i < uiBytes; ++i)
            kFile[uiAt + i] = static_cast<char>(uiValue >> (8 * i));
    };
    kFile[0] = 'B';
    kFile[1] = 'M';
    Put(2, 54 + uiData, 4);
    Put(10, 54, 4);
    Put(14, 40, 4);
    Put(18, uiWidth, 4);
    Put(22, uiHeight, 4);
    Put(26, 1, 2);
    Put(28, 24, 2);
    Put(34, uiData, 4);
    for (unsigned int y = 0; y < uiHeight; ++y)
        for (unsigned int x = 0; x < uiWidth; ++x)
            Put(54 + y * uiRow + x * 3, uiColor, 3);
    return kFile;
}

void Fail(const char* pcWhat)
{
    std::fprintf(stderr, "ERROR: bench_controls: %s\n", pcWhat);
    std::exit(1);
}

// A GUI root that clears the screen to one colour.
class BenchRoot : public CGUI
{
public:
    BenchRoot() : CGUI(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT) {}
    virtual bool DoDraw()
    {
        CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        kGfx.SetForegroundColor(0xFF303C50u);
        kGfx.FilledRect(GetAbsRect());
        return true;
    }
};

CGUI* g_pkRoot = nullptr;

void StartEnvironment()
{
    HostHeap_Start(256u * 1024u * 1024u);
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();

    CResourceImageBuilder kBuilder;
    const std::string kFont = ReadFile(KORVEL_BENCH_FONT);
    if (kFont.empty() || !kBuilder.AddFile("DejaVuSans.ttf", kFont))
        Fail("no font " KORVEL_BENCH_FONT);
    for (ImageResource_t eImage = -59; eImage <= -52; ++eImage)
        kBuilder.AddFile("framework" + std::to_string(-eImage) + ".bmp",
                         SolidBitmap(20, 20, 0x406080u + static_cast<unsigned int>(-eImage)));
    kBuilder.AddFile("key.bmp", SolidBitmap(40, 40, 0xC0C0C0u));
    if (!kBuilder.Build(g_kImage) ||
        !kRegistry.GetResourceFileHandler().SetResourceData(g_kImage.data(),
                                                            static_cast<unsigned int>(g_kImage.size())))
        Fail("no resource image");

    CGfxEnv* pkEnv = new CGfxEnv(1, CGUICommonEnums::IMAGE_TYPE_RGB565, SCREEN_WIDTH, SCREEN_HEIGHT, 1, g_apBuffers,
                                 false);
    kRegistry.SetGfxEnv(pkEnv);
    pkEnv->InitLayers();
    if (!REdeDivovUVE::CreateInstance(pkEnv) || !CFntWrapFreeType::CreateInstance(16384, 10, 10))
        Fail("no graphics or font wrapper");

    CGUIResourceManager& kResources = kRegistry.GetResourceManager();
    kResources.SetPredictResourceFileExtension(false);
    kResources.SetAddResourceFilePrefix(false);
    kResources.RegisterFontResource("DejaVuSans.ttf", 1, 16, CFntWrap::FNT_NORMAL, false);
    kResources.RegisterFontResource("DejaVuSans.ttf", 2, 24, CFntWrap::FNT_NORMAL, false);
    for (ImageResource_t eImage = -59; eImage <= -52; ++eImage)
        kResources.RegisterImageResource(("framework" + std::to_string(-eImage) + ".bmp").c_str(), eImage, false);
    kResources.RegisterImageResource("key.bmp", 1, false);
    kRegistry.GetFactoryManager().AddUserFactory(new CGUIStandardFactory, true);
    g_pkRoot = new BenchRoot();
}

// One pass of the main loop's redraw with the whole screen invalid.
void RedrawAll()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    kGfx.InvalidateRect(CGUIRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT));
    kGfx.RedrawGUI();
}

// Deletes the object outside the timing and lets the screen forget it.
void Discard(benchmark::State& state, CGUIObject* pkObject)
{
    state.PauseTiming();
    delete pkObject;
    CGUIComponentManager::GetInstance().GetGfxWrap().RedrawGUI();
    state.ResumeTiming();
}

// Times whole redraws with the object on the screen, counting in "drawn" the children
// that drew themselves a redraw (they add to uiDrawn); then deletes the object.
void TimeRedraws(benchmark::State& state, CGUIObject* pkObject, unsigned int& uiDrawn)
{
    RedrawAll();
    uiDrawn = 0;
    for (auto _ : state)
        RedrawAll();
    state.counters["drawn"] =
        benchmark::Counter(static_cast<double>(uiDrawn) / static_cast<double>(state.iterations()));
    delete pkObject;
    RedrawAll();
}

CGUIObject* LoadDialog(const std::string& kBytes)
{
    std::string kCopy = kBytes;
    eC_MemoryFile kMemory(&kCopy[0], static_cast<unsigned int>(kCopy.size()), eC_File::FS_READACCESS);
    CGUIStreamReaderBinary kReader;
    return CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromFile(&kMemory);
}

std::string Label(int i)
{
    return "Recipe " + std::to_string(i);
}

// ------------------------------------------------------------------ list box

// A list box of one full-width row per item, 300 x 200 at (50, 50).
CGUIListBox* NewListBox()
{
    return new CGUIListBox(g_pkRoot, 50, 50, 300, 200, CGUIListBox::LISTBOX_ROWS, false);
}

CGUIListItem* NewItem(int i)
{
    return new CGUIListItem(nullptr, 0, 0, 300, 24, Label(i).c_str(), false, 0, 0, 0);
}

void FillListBox(CGUIListBox& kList, int iCount, bool bAdjust)
{
    for (int i = 0; i < iCount; ++i)
        kList.AddItem(NewItem(i), bAdjust);
}

void ListBoxAddItem(benchmark::State& state, int iCount, bool bAdjust)
{
    for (auto _ : state)
    {
        CGUIListBox* pkList = NewListBox();
        FillListBox(*pkList, iCount, bAdjust);
        if (pkList->GetItemCount() != static_cast<unsigned int>(iCount))
            state.SkipWithError("the list box did not take every item");
        Discard(state, pkList);
    }
}

std::vector<std::string> Labels(int iCount)
{
    std::vector<std::string> kTexts;
    for (int i = 0; i < iCount; ++i)
        kTexts.push_back(Label(i));
    return kTexts;
}

// Unselected items of the texts, which must outlive them.
std::vector<ListItem_t> Items(const std::vector<std::string>& kTexts)
{
    std::vector<ListItem_t> kItems;
    for (const std::string& kText : kTexts)
        kItems.push_back({kText.c_str(), false});
    return kItems;
}

// A dialog of a composite holding a list box with the items, written as the
// tests' records write it (a rows list of one item per row).
std::string ListBoxDialog(int iCount)
{
    const std::vector<std::string> kTexts = Labels(iCount);
    const std::vector<ListItem_t> kItems = Items(kTexts);
    StreamFileWriter kWriter("Dialog", 1, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED);
    OpenCompositeRecord(kWriter, 1, 1);
    ListOptions_t kOptions;
    kOptions.iMode = 0;
    kOptions.bMultipleSelection = false;
    ListBoxRecord(kWriter, 5, 100, kItems, kOptions);
    CloseCompositeRecord(kWriter);
    return kWriter.Text();
}

void ListBoxStream(benchmark::State& state, int iCount)
{
    const std::string kDialog = ListBoxDialog(iCount);
    for (auto _ : state)
    {
        CGUIObject* pkDialog = LoadDialog(kDialog);
        CGUIListBox* pkList = pkDialog ? dynamic_cast<CGUIListBox*>(
                                             static_cast<CGUICompositeObject*>(pkDialog)->GetChild(0))
                                       : nullptr;
        if (!pkList || pkList->GetItemCount() != static_cast<unsigned int>(iCount))
            state.SkipWithError("the list box did not load whole");
        Discard(state, pkDialog);
    }
}

// Counts the items that print themselves.
class CountedItem : public CGUIListItem
{
public:
    CountedItem(int i, unsigned int& uiDrawn)
        : CGUIListItem(nullptr, 0, 0, 300, 24, Label(i).c_str(), false, 0, 0, 0), m_uiDrawn(uiDrawn)
    {
    }
    virtual bool DoDraw()
    {
        ++m_uiDrawn;
        return CGUIListItem::DoDraw();
    }

private:
    unsigned int& m_uiDrawn;
};

void ListBoxRedraw(benchmark::State& state, int iCount)
{
    unsigned int uiDrawn = 0;
    CGUIListBox* pkList = NewListBox();
    for (int i = 0; i < iCount; ++i)
        pkList->AddItem(new CountedItem(i, uiDrawn), false);
    pkList->AdjustArrangement();
    TimeRedraws(state, pkList, uiDrawn);
}

// ------------------------------------------------------------------ touch scroll view

// A vertical touch scroll view of 300 x 200 at (400, 50) that snaps its children
// to a line 100 pixels below its top.
CGUITouchScrollView* NewTouchView()
{
    CGUITouchScrollView* pkView = new CGUITouchScrollView(g_pkRoot, 400, 50, 300, 200);
    pkView->SetHorizontalScrollbarPolicy(CGUIScrollView::SCROLLBAR_ALWAYS_OFF);
    return pkView;
}

// Children are buttons of 280 x 40, one below the other.
class CountedButton : public CGUIButton
{
public:
    CountedButton(CGUICompositeObject* pkParent, int i, unsigned int* puiDrawn)
        : CGUIButton(pkParent, 0, static_cast<float>(i) * 40.0f, 280, 40, Label(i).c_str(),
                     NSmartPtr::SharedPtr<CGUICommand>(), 0),
          m_puiDrawn(puiDrawn)
    {
    }
    virtual bool DoDraw()
    {
        if (m_puiDrawn)
            ++*m_puiDrawn;
        return CGUIButton::DoDraw();
    }

private:
    unsigned int* m_puiDrawn;
};

void TouchViewAdd(benchmark::State& state, int iCount)
{
    for (auto _ : state)
    {
        CGUITouchScrollView* pkView = NewTouchView();
        for (int i = 0; i < iCount; ++i)
            new CountedButton(pkView, i, nullptr);
        const CGUICompositeObject* pkContainer = pkView->GetContainer();
        if (!pkContainer || pkContainer->GetNumberOfChildren() != static_cast<unsigned int>(iCount))
            state.SkipWithError("the view did not take every child");
        Discard(state, pkView);
    }
}

// A plain object record at its place, 280 x 40.
void PlacedObjectRecord(StreamFileWriter& kWriter, int i)
{
    kWriter.Tag("GUIObject");
    kWriter.Int("ControlClassID", -22);
    kWriter.Int("ClassVersion", 6);
    kWriter.Tag("GUIObject");
    kWriter.Float("XPos", 0.0f);
    kWriter.Float("YPos", static_cast<float>(i) * 40.0f);
    kWriter.Float("Width", 280.0f);
    kWriter.Float("Height", 40.0f);
    kWriter.Int("ObjectID", 0);
    kWriter.Bool("Focussable", true);
    kWriter.Bool("Invisible", false);
    kWriter.Bool("GrayedOut", false);
    kWriter.Bool("Disabled", false);
    kWriter.Bool("ClickThrough", false);
    kWriter.UByte("Alpha", 255);
    kWriter.Bool("OverriddenNeighbors", false);
    EmptyRecord(kWriter, "GUIBehaviour", "BehaviourClassID");
    EmptyRecord(kWriter, "GUILayouter", "LayouterClassID");
    kWriter.Tag("/GUIObject");
    kWriter.Tag("/GUIObject");
}

void TouchViewStream(benchmark::State& state, int iCount)
{
    StreamFileWriter kWriter("Dialog", 1, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED);
    OpenCompositeRecord(kWriter, 1, 1);
    ScrollOptions_t kOptions;
    kOptions.iContentCount = iCount;
    kOptions.kContent = [iCount](StreamFileWriter& kInner) {
        for (int i = 0; i < iCount; ++i)
            PlacedObjectRecord(kInner, i);
    };
    TouchScrollViewRecord(kWriter, 5, 100, kOptions);
    CloseCompositeRecord(kWriter);
    const std::string kDialog = kWriter.Text();
    for (auto _ : state)
    {
        CGUIObject* pkDialog = LoadDialog(kDialog);
        CGUIScrollView* pkView = pkDialog ? dynamic_cast<CGUIScrollView*>(
                                                static_cast<CGUICompositeObject*>(pkDialog)->GetChild(0))
                                          : nullptr;
        if (!pkView || !pkView->GetContainer() ||
            pkView->GetContainer()->GetNumberOfChildren() != static_cast<unsigned int>(iCount))
            state.SkipWithError("the view did not load whole");
        Discard(state, pkDialog);
    }
}

void TouchViewRedraw(benchmark::State& state, int iCount)
{
    unsigned int uiDrawn = 0;
    CGUITouchScrollView* pkView = NewTouchView();
    for (int i = 0; i < iCount; ++i)
        new CountedButton(pkView, i, &uiDrawn);
    TimeRedraws(state, pkView, uiDrawn);
}

// ------------------------------------------------------------------ wheel

// A vertical, cyclic wheel of 120 x 200 at (50, 270) with entries of 120 x 40.
CGUIWheel* NewWheel()
{
    CGUIWheel* pkWheel = new CGUIWheel(g_pkRoot, 50, 270, 120, 200);
    pkWheel->SetOrientation(1);
    pkWheel->SetDefaultNodeSize(120, 40);
    pkWheel->SetFonts(1, 2);
    return pkWheel;
}

void WheelAddEntry(benchmark::State& state, int iCount, bool bSort)
{
    for (auto _ : state)
    {
        CGUIWheel* pkWheel = NewWheel();
        for (int i = 0; i < iCount; ++i)
            pkWheel->AddEntry(eC_String(i), bSort);
        if (pkWheel->GetEntryCount() != static_cast<unsigned int>(iCount))
            state.SkipWithError("the wheel did not take every entry");
        Discard(state, pkWheel);
    }
}

// A wheel record of version 7 whose range makes the entries 1 to n.
std::string WheelDialog(int iCount)
{
    StreamFileWriter kWriter("Dialog", 1, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED);
    OpenCompositeRecord(kWriter, 1, 1);
    kWriter.Tag("GUIWheel");
    kWriter.Int("ControlClassID", -49);
    kWriter.Int("ClassVersion", 7);
    kWriter.Int("ClassVersion", 6);
    kWriter.Tag("GUIObject");
    kWriter.Float("XPos", 50.0f);
    kWriter.Float("YPos", 270.0f);
    kWriter.Float("Width", 120.0f);
    kWriter.Float("Height", 200.0f);
    kWriter.Int("ObjectID", 100);
    kWriter.Bool("Focussable", false);
    kWriter.Bool("Invisible", false);
    kWriter.Bool("GrayedOut", false);
    kWriter.Bool("Disabled", false);
    kWriter.Bool("ClickThrough", false);
    kWriter.UByte("Alpha", 255);
    kWriter.Bool("OverriddenNeighbors", false);
    EmptyRecord(kWriter, "GUIBehaviour", "BehaviourClassID");
    EmptyRecord(kWriter, "GUILayouter", "LayouterClassID");
    kWriter.Tag("/GUIObject");
    kWriter.Tag("GUIWheel");
    kWriter.Int("BackgroundImageID", 0);
    kWriter.Tag("NinePatchBorders");
    for (const char* pcTag : {"Top", "Bottom", "Left", "Right"})
        kWriter.UInt(pcTag, 0);
    kWriter.Tag("/NinePatchBorders");
    kWriter.UInt("Orientation", 1);
    kWriter.Int("EasingType", 19);
    kWriter.Int("EasingDuration", 1500);
    kWriter.Bool("AnimatedUpdate", false);
    kWriter.Int("EntriesFontID", 1);
    ColorField(kWriter, "EntriesFontColor", 0xFF202020u);
    kWriter.Int("FocussedEntryFontID", 2);
    ColorField(kWriter, "FocussedEntryFontColor", 0xFF000000u);
    kWriter.Float("EntryWidth", 120.0f);
    kWriter.Float("EntryHeight", 40.0f);
    kWriter.String("FocussedValue", "1");
    kWriter.Bool("Cyclic", true);
    kWriter.Bool("UseRange", true);
    kWriter.Int("MinValue", 1);
    kWriter.Int("MaxValue", iCount);
    kWriter.Int("StepSize", 1);
    kWriter.Int("MinimalNumberOfDigits", 0);
    kWriter.String("FillUpString", "");
    kWriter.String("PrefixString", "");
    kWriter.String("PostfixString", "");
    kWriter.Bool("FillUpFromBeginOfText", true);
    kWriter.Tag("/GUIWheel");
    kWriter.Tag("/GUIWheel");
    CloseCompositeRecord(kWriter);
    return kWriter.Text();
}

void WheelStream(benchmark::State& state, int iCount)
{
    const std::string kDialog = WheelDialog(iCount);
    for (auto _ : state)
    {
        CGUIObject* pkDialog = LoadDialog(kDialog);
        CGUIWheel* pkWheel =
            pkDialog ? dynamic_cast<CGUIWheel*>(static_cast<CGUICompositeObject*>(pkDialog)->GetChild(0)) : nullptr;
        if (!pkWheel || pkWheel->GetEntryCount() != static_cast<unsigned int>(iCount))
            state.SkipWithError("the wheel did not load whole");
        Discard(state, pkDialog);
    }
}

void WheelRedraw(benchmark::State& state, int iCount)
{
    CGUIWheel* pkWheel = NewWheel();
    for (int i = 0; i < iCount; ++i)
        pkWheel->AddEntry(eC_String(i), false);
    RedrawAll();
    for (auto _ : state)
        RedrawAll();
    delete pkWheel;
    RedrawAll();
}

// ------------------------------------------------------------------ keyboard

// A version 2 layout of one page of n keys in rows of ten.
std::string KeyboardLayout(int iCount)
{
    LayoutPage kPage = {1, {}};
    for (int i = 0; i < iCount; ++i)
    {
        if (i % 10 == 0)
            kPage.vRows.emplace_back();
        const std::string kLabel(1, static_cast<char>('a' + i % 26));
        kPage.vRows.back().push_back({1, kLabel, static_cast<uint32_t>(kLabel[0]), 1, {}});
    }
    return LayoutVersion2(true, {kPage});
}

// A keyboard of 800 x 200 at the bottom of the screen.
CGUIKeyboard* NewKeyboard()
{
    CGUIKeyboard* pkKeyboard = new CGUIKeyboard();
    pkKeyboard->SetRelYPos(280);
    pkKeyboard->SetWidth(800);
    pkKeyboard->SetHeight(200);
    pkKeyboard->SetImages(1, 1, 1, 1, 1);
    g_pkRoot->AddObject(pkKeyboard);
    return pkKeyboard;
}

void LoadKeyboard(CGUIKeyboard& kKeyboard, const std::string& kLayout)
{
    std::string kBytes = kLayout;
    eC_MemoryFile kMemory(&kBytes[0], static_cast<unsigned int>(kBytes.size()), eC_File::FS_READACCESS);
    kKeyboard.LoadLayout(&kMemory, "bin");
}

unsigned int KeyCount(const CGUIKeyboard& kKeyboard)
{
    const CGUICompositeObject* pkPage =
        dynamic_cast<const CGUICompositeObject*>(kKeyboard.GetObjectByID(CGUIKeyboard::PAGE_UPPERCASE_ID, false));
    return pkPage ? pkPage->GetNumberOfChildren() : 0;
}

void KeyboardLayoutFile(benchmark::State& state, int iCount)
{
    const std::string kLayout = KeyboardLayout(iCount);
    for (auto _ : state)
    {
        CGUIKeyboard* pkKeyboard = NewKeyboard();
        LoadKeyboard(*pkKeyboard, kLayout);
        if (KeyCount(*pkKeyboard) != static_cast<unsigned int>(iCount))
            state.SkipWithError("the keyboard did not make every key");
        Discard(state, pkKeyboard);
    }
}

void KeyboardRedraw(benchmark::State& state, int iCount)
{
    CGUIKeyboard* pkKeyboard = NewKeyboard();
    LoadKeyboard(*pkKeyboard, KeyboardLayout(iCount));
    RedrawAll();
    for (auto _ : state)
        RedrawAll();
    delete pkKeyboard;
    RedrawAll();
}

// ------------------------------------------------------------------ combo box

// A combo box of 300 x 30 at (450, 300).
CGUIComboBox* NewComboBox()
{
    CGUIComboBox* pkCombo = new CGUIComboBox();
    g_pkRoot->AddObject(pkCombo);
    pkCombo->SetRelXPos(450);
    pkCombo->SetRelYPos(300);
    pkCombo->SetWidth(300);
    pkCombo->SetHeight(30);
    return pkCombo;
}

void FillComboBox(CGUIComboBox& kCombo, int iCount)
{
    CDataPoolEntry kEntry;
    kEntry.SetQuantity(static_cast<unsigned int>(iCount), 1, false);
    for (int i = 0; i < iCount; ++i)
        kEntry.Get(static_cast<unsigned int>(i), 0) = CGUIValue(eC_String(Label(i).c_str()), CGUIValue::VALUE_STRING);
    kCombo.SetValue(kEntry);
}

void ComboBoxDataPool(benchmark::State& state, int iCount)
{
    for (auto _ : state)
    {
        CGUIComboBox* pkCombo = NewComboBox();
        FillComboBox(*pkCombo, iCount);
        if (!pkCombo->GetListBox() || pkCombo->GetListBox()->GetItemCount() != static_cast<unsigned int>(iCount))
            state.SkipWithError("the combo box did not take every value");
        Discard(state, pkCombo);
    }
}

std::string ComboBoxDialog(int iCount)
{
    const std::vector<std::string> kTexts = Labels(iCount);
    const std::vector<ListItem_t> kItems = Items(kTexts);
    StreamFileWriter kWriter("Dialog", 1, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED);
    OpenCompositeRecord(kWriter, 1, 1);
    ComboOptions_t kOptions;
    kOptions.bCommand = false;
    ComboBoxRecord(kWriter, 4, 100, kItems, kOptions);
    CloseCompositeRecord(kWriter);
    return kWriter.Text();
}

void ComboBoxStream(benchmark::State& state, int iCount)
{
    const std::string kDialog = ComboBoxDialog(iCount);
    for (auto _ : state)
    {
        CGUIObject* pkDialog = LoadDialog(kDialog);
        CGUIComboBox* pkCombo =
            pkDialog ? dynamic_cast<CGUIComboBox*>(static_cast<CGUICompositeObject*>(pkDialog)->GetChild(0)) : nullptr;
        if (!pkCombo || !pkCombo->GetListBox() ||
            pkCombo->GetListBox()->GetItemCount() != static_cast<unsigned int>(iCount))
            state.SkipWithError("the combo box did not load whole");
        Discard(state, pkDialog);
    }
}

void ComboBoxRedraw(benchmark::State& state, int iCount)
{
    CGUIComboBox* pkCombo = NewComboBox();
    FillComboBox(*pkCombo, iCount);
    pkCombo->Open();
    RedrawAll();
    for (auto _ : state)
        RedrawAll();
    delete pkCombo;
    RedrawAll();
}

// ------------------------------------------------------------------ the table

// Keeps the console output (in colour only on a terminal) and remembers each
// row's processor time: the median when the runs are repeated, else the run.
class GrowthReporter : public benchmark::ConsoleReporter
{
public:
    GrowthReporter() : benchmark::ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.error_occurred)
                continue;
            // The container rows carry their size in their name, the text rows as
            // their argument: both as "series/n".
            const std::string kName = run.run_name.function_name +
                                      (run.run_name.args.empty() ? std::string() : "/" + run.run_name.args);
            // Rows of either file may count in their own unit; the table is in ms.
            const double dMilliseconds =
                run.GetAdjustedCPUTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            {
                m_kTimes[kName] = dMilliseconds;
                m_kMedians.insert(kName);
            }
            else if (run.run_type == Run::RT_Iteration && !m_kMedians.count(kName))
                m_kTimes[kName] = dMilliseconds;
        }
    }

    // Each series "name/n" that ran at two or more sizes: its times and the growth
    // from each size to the next, per tenfold of size.
    void PrintGrowth() const
    {
        std::map<std::string, std::map<long, double>> kSeries;
        for (const auto& kRow : m_kTimes)
        {
            const std::string& kName = kRow.first;
            const size_t uiSlash = kName.rfind('/');
            if (uiSlash == std::string::npos)
                continue;
            char* pcEnd = nullptr;
            const long lSize = std::strtol(kName.c_str() + uiSlash + 1, &pcEnd, 10);
            if (!pcEnd || *pcEnd != '\0' || lSize <= 0)
                continue;
            kSeries[kName.substr(0, uiSlash)][lSize] = kRow.second;
        }
        std::printf("\nGrowth per tenfold (processor time in milliseconds; 10 is linear, 100 quadratic)\n");
        std::printf("%-34s %10s %10s %10s %10s  %s\n", "series", "100", "1000", "10000", "100000", "growth");
        for (const auto& kGroup : kSeries)
        {
            if (kGroup.second.size() < 2)
                continue;
            std::printf("%-34s", kGroup.first.c_str());
            for (long lSize : {100L, 1000L, 10000L, 100000L})
            {
                const auto kAt = kGroup.second.find(lSize);
                if (kAt == kGroup.second.end())
                    std::printf(" %10s", "");
                else
                    std::printf(" %10.3f", kAt->second);
            }
            std::printf(" ");
            const std::map<long, double>& kTimes = kGroup.second;
            for (auto kAt = kTimes.begin(), kNext = std::next(kAt); kNext != kTimes.end(); kAt = kNext++)
            {
                const double dTenfolds = std::log10(static_cast<double>(kNext->first) / kAt->first);
                if (kAt->second > 0.0 && dTenfolds > 0.0)
                    std::printf(" %6.1f", std::pow(kNext->second / kAt->second, 1.0 / dTenfolds));
            }
            std::printf("\n");
        }
    }

private:
    std::map<std::string, double> m_kTimes;
    std::set<std::string> m_kMedians;
};

void Register(const char* pcName, void (*pfnRun)(benchmark::State&, int))
{
    for (int iSize : SIZES)
        benchmark::RegisterBenchmark((std::string(pcName) + "/" + std::to_string(iSize)).c_str(), pfnRun, iSize)
            ->Unit(benchmark::kMillisecond);
}
}  // namespace

int main(int argc, char** argv)
{
    StartEnvironment();

    Register("listbox_additem", [](benchmark::State& state, int n) { ListBoxAddItem(state, n, true); });
    Register("listbox_additem_noadjust", [](benchmark::State& state, int n) { ListBoxAddItem(state, n, false); });
    Register("listbox_dialog", ListBoxStream);
    Register("listbox_redraw", ListBoxRedraw);
    Register("touchscroll_add", TouchViewAdd);
    Register("touchscroll_dialog", TouchViewStream);
    Register("touchscroll_redraw", TouchViewRedraw);
    Register("wheel_addentry", [](benchmark::State& state, int n) { WheelAddEntry(state, n, false); });
    Register("wheel_addentry_sorted", [](benchmark::State& state, int n) { WheelAddEntry(state, n, true); });
    Register("wheel_dialog_range", WheelStream);
    Register("wheel_redraw", WheelRedraw);
    Register("keyboard_layoutfile", KeyboardLayoutFile);
    Register("keyboard_redraw", KeyboardRedraw);
    Register("combobox_datapool", ComboBoxDataPool);
    Register("combobox_dialog", ComboBoxStream);
    Register("combobox_redraw", ComboBoxRedraw);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    GrowthReporter kReporter;
    benchmark::RunSpecifiedBenchmarks(&kReporter);
    kReporter.PrintGrowth();
    benchmark::Shutdown();
    return 0;
}
