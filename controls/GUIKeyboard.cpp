/*
 * Builds an on-screen keyboard from a layout file: four page composites, each holding rows of
 * buttons placed by percentage layouters. A layout resource reaches LoadLayout through
 * KeyboardLayoutInterpreter; LoadLayout picks an XML or binary reader by suffix and hands the rows
 * to ReadLayoutVersion1 or ReadLayoutVersion2. CheckRowFitsFreeMemory checks each row against free
 * memory before CreateKeyboardRow makes its buttons. Keys labelled ABC, abc, 123 or SYM switch
 * pages through commands; other keys type a code into the target object through a keyboard
 * behaviour. UpdateButtons reapplies the streamed colors, font and images to existing buttons.
 */
#include "Include/Core/Control/GUIKeyboard.h"

#include "Include/Core/Control/GUIButton.h"
#include "Include/Core/Control/GUIText.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Memory.h"
#include "controls/GUIBiDiHelper.h"
#include "controls/GUIOnscreenKeyboardLayout.h"
#include "core/GUIComponentManager.h"
#include "dynamics/GUIKeyboardBehaviour.h"
#include "dynamics/GUILayouterPercentage.h"
#include "dynamics/GUISetObjectStateCmd.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIGeneralResourceManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GUIFileSysWrap.h"

#include <memory>
#include <new>

namespace
{
// Prefix of the log lines, and the name passed to CheckCount, for layout loading.
const char* const cacLoadLayout = "CGUIKeyboard::LoadLayout";

const unsigned short cusBackspace = 0x232B;
const unsigned short cusSpace = 0x2423;
const unsigned short cusEnter = 0x23CE;

// Page IDs in the order the pages are created, so page i is child i after LoadLayout; page 0 is
// the one left visible.
const unsigned int cuiPages = 4;
const ObjectHandle_t caePageIDs[cuiPages] = {CGUIKeyboard::PAGE_UPPERCASE_ID, CGUIKeyboard::PAGE_LOWERCASE_ID,
                                             CGUIKeyboard::PAGE_NUMERIC_ID, CGUIKeyboard::PAGE_SYMBOLS_ID};

// The page a key of this label switches to, or cuiPages for a key that types.
unsigned int PageOfLabel(const eC_String& kLabel)
{
    // A linear search over the four page labels in the order of caePageIDs: "123" gives 2, and any
    // typing label gives 4.
    const eC_String* const apkPageLabels[cuiPages] = {&CGUIKeyboard::ms_kABCCapitalLayout,
                                                      &CGUIKeyboard::ms_kAbcLayout, &CGUIKeyboard::ms_k123Layout,
                                                      &CGUIKeyboard::ms_kSymLayout};
    unsigned int uiPage = 0;
    while (uiPage < cuiPages && kLabel != *apkPageLabels[uiPage])
        ++uiPage;
    return uiPage;
}

// Indexed by the color index itself in every loop from INDEX_COLOR_STANDARD to
// INDEX_COLOR_PRESSED, so its order must follow those constants.
const char* const capcColorTags[4] = {"TextColorStandard", "TextColorHighlighted", "TextColorGrayedOut",
                                      "TextColorPressed"};

// The fewest values one item of each kind takes in a layout file, tags aside.
const unsigned int cuiValuesPerGroupRow = 2;  // RowWidth, CharCount
const unsigned int cuiValuesPerPage = 2;      // Type, Rows
const unsigned int cuiValuesPerRow = 1;       // NumKeys
const unsigned int cuiValuesPerKey = 5;       // Type, String, Code, Weight, NumSubKeys
const unsigned int cuiValuesPerSubKey = 3;    // Type, String, Code
// The largest sum of a row's weights.
const unsigned int cuiMaxRowWeight = 255;

// A count read from the file: refused when negative or when its items cannot fit
// into the bytes that remain.
unsigned int CheckedCount(CGUIStreamReader& kReader, long long llCount, unsigned int uiValuesPerItem,
                          const char* pcTag)
{
    // The count is checked before any array is sized from it, so a huge value from a broken file
    // ends the load as a streaming exception rather than as a huge allocation. A NumKeys of one
    // million at five values each is refused when the remaining bytes cannot hold five million
    // values.
    if (llCount < 0)
    {
        CGUITrace::LogError(eC_String(cacLoadLayout) + ": Invalid " + pcTag + " " +
                            eC_String(static_cast<int>(llCount)) + ".\n");
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    }
    const unsigned int uiCount = static_cast<unsigned int>(llCount);
    if (!kReader.CheckCount(uiCount, uiValuesPerItem, cacLoadLayout))
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    return uiCount;
}

// Grows an array to hold uiCount elements, or throws like a failed read.
template <typename T>
void Size(eC_TArray<T>& kArray, unsigned int uiCount)
{
    // A failure is thrown as CGUIException, which LoadLayout's catch-all logs as an unreadable
    // layout.
    if (!kArray.SetQuantity(uiCount, false))
    {
        CGUITrace::LogError(cacLoadLayout, "Out of memory.\n");
        throw CGUIException();
    }
}

// Thrown when a row's keys do not fit into the free heap, which is logged already:
// the loading ends like a broken file's, without a second line.
struct RowRefused
{
};

// The row's labels as the pointers CreateKeyboardRow takes.
eC_TArray<eC_String*> LabelPointers(eC_TArray<eC_String>& kLabels)
{
    // The pointers point into kLabels, so they hold only while that array lives and is not
    // resized.
    eC_TArray<eC_String*> kPointers;
    Size(kPointers, kLabels.GetQuantity());
    for (unsigned int i = 0; i < kLabels.GetQuantity(); ++i)
        kPointers[i] = &kLabels[i];
    return kPointers;
}
}  // namespace

// One-character labels built from the code units above; CreateKeyboardButton shows them on keys
// labelled BACK, SPACE and ENTER.
const eC_String CGUIKeyboard::ms_kBackspace(&cusBackspace, 1);
const eC_String CGUIKeyboard::ms_kSpace(&cusSpace, 1);
const eC_String CGUIKeyboard::ms_kEnter(&cusEnter, 1);
// Labels of the page keys, matched by PageOfLabel in the order of caePageIDs.
const eC_String CGUIKeyboard::ms_kABCCapitalLayout("ABC");
const eC_String CGUIKeyboard::ms_kAbcLayout("abc");
const eC_String CGUIKeyboard::ms_k123Layout("123");
const eC_String CGUIKeyboard::ms_kSymLayout("SYM");

void KeyboardLayoutInterpreter::Interpret(eC_File* pkFile)
{
    // Without a keyboard the file is left as handed in; with one, LoadLayout reads it and closes
    // it.
    if (m_pkKeyboard)
        m_pkKeyboard->LoadLayout(pkFile, m_kSuffix, m_kName);
}

CGUIKeyboard::CGUIKeyboard()
{
    Init();
}

CGUIKeyboard::~CGUIKeyboard() {}

void CGUIKeyboard::Init()
{
    // Starts with no target and no layout. The negative resource IDs are defaults, which
    // ReadFromStream replaces for version 3 and later. Each of the four label colors is added as a
    // property.
    m_uiTarget = 0;
    m_eLayout = 0;
    m_eFont = -2;
    m_eNormal = -41;
    m_eHighlighted = -43;
    m_ePressed = -44;
    m_eGrayedOut = -42;
    m_eFocused = -45;
    for (unsigned int uiIndex = INDEX_COLOR_STANDARD; uiIndex <= INDEX_COLOR_PRESSED; ++uiIndex)
        AddColorProperty(uiIndex, false, 0xFF000000u, 0);
    SetXMLTag("GUIKeyboard");
}

void CGUIKeyboard::SetImages(ImageResource_t eNormal, ImageResource_t ePressed, ImageResource_t eHighlighted,
                             ImageResource_t eGrayedOut, ImageResource_t eFocused)
{
    m_eNormal = eNormal;
    m_ePressed = ePressed;
    m_eHighlighted = eHighlighted;
    m_eGrayedOut = eGrayedOut;
    m_eFocused = eFocused;
}

void CGUIKeyboard::ReadFromStream()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(KEYBOARD_CLASS_VERSION, KEYBOARD_OLDEST_CLASS_VERSION);
    GeneralResource_t eLayout = 0;
    // Versions 1 and 2 hold only the target, before or after the base record. Version 3 and later
    // hold the layout, colors, font and images between comment tags, in the order WriteToStream
    // writes them.
    if (uiVersion == 1)
    {
        m_uiTarget = kReader.ReadObjectID("TargetObject");
        CGUICompositeObject::ReadFromStream();
    }
    else if (uiVersion == 2)
    {
        CGUICompositeObject::ReadFromStream();
        m_uiTarget = kReader.ReadObjectID("TargetObject");
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
        kReader.DeleteCommentTag("GUIKeyboard");
        eLayout = kReader.ReadGeneralResourceID("Layout");
        m_uiTarget = kReader.ReadObjectID("TargetObject");
        for (unsigned int uiIndex = INDEX_COLOR_STANDARD; uiIndex <= INDEX_COLOR_PRESSED; ++uiIndex)
            SetColorProperty(uiIndex, kReader.ReadColor(capcColorTags[uiIndex]));
        m_eFont = kReader.ReadFontID("Font");
        m_eNormal = kReader.ReadImageID("ImageIDNormal");
        m_eHighlighted = kReader.ReadImageID("ImageIDHighlighted");
        m_ePressed = kReader.ReadImageID("ImageIDPressed");
        m_eGrayedOut = kReader.ReadImageID("ImageIDGrayedOut");
        m_eFocused = kReader.ReadImageID("ImageIDFocused");
        kReader.DeleteCommentTag("/GUIKeyboard");
    }
    // The layout is loaded only for a non-zero ID that differs from the current one. A first read
    // into a keyboard that already has children stores the ID and keeps those children, so a
    // keyboard written with its buttons is not rebuilt; a later change of ID always rebuilds.
    if (eLayout != 0 && eLayout != m_eLayout)
    {
        // A keyboard written with its buttons keeps them.
        const bool bLoad = m_eLayout != 0 || GetNumberOfChildren() == 0;
        m_eLayout = eLayout;
        if (bLoad)
            LoadLayout(eLayout);
    }
    // Applies the images, font and colors just read to every existing button, whether loaded or
    // streamed.
    UpdateButtons();
}

void CGUIKeyboard::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, KEYBOARD_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIKeyboard");
    kWriter.WriteGeneralResourceID(m_eLayout, "Layout");
    kWriter.WriteObjectID(m_uiTarget, "TargetObject");
    for (unsigned int uiIndex = INDEX_COLOR_STANDARD; uiIndex <= INDEX_COLOR_PRESSED; ++uiIndex)
        kWriter.WriteColor(GetColorProperty(uiIndex), capcColorTags[uiIndex]);
    kWriter.WriteFontID(m_eFont, "Font");
    kWriter.WriteImageID(m_eNormal, "ImageIDNormal");
    kWriter.WriteImageID(m_eHighlighted, "ImageIDHighlighted");
    kWriter.WriteImageID(m_ePressed, "ImageIDPressed");
    kWriter.WriteImageID(m_eGrayedOut, "ImageIDGrayedOut");
    kWriter.WriteImageID(m_eFocused, "ImageIDFocused");
    kWriter.WriteCommentTag("/GUIKeyboard");
    WriteStreamingFooter(bWriteClassID);
}

void CGUIKeyboard::LoadLayout(const GeneralResource_t& eID)
{
    // The keyboard keeps what it had when the file cannot be read.
    ApplyKeyboardLayoutResource(eID, [this, &eID](const eC_String& kSuffix, const eC_String& kName) {
        KeyboardLayoutInterpreter kInterpreter(this, kSuffix, kName);
        CGUIComponentManager::GetInstance().GetGeneralResourceManager().ApplyInterpreter(eID, kInterpreter);
    });
}

void CGUIKeyboard::LoadLayout(eC_File* pkFile, const eC_String& kSuffix, const eC_String& kName)
{
    std::unique_ptr<CGUIStreamReader> pkReader;
    // The suffix "xml" selects the XML reader, and any other suffix the binary one. On a supported
    // version the children are removed and four pages rebuilt; a version other than 1 or 2 is
    // logged and the children stay. Once the reader exists, it is reset and the file closed on
    // every path.
    if (kSuffix == "xml")
        pkReader.reset(new (std::nothrow) CGUIStreamReaderXML());
    else
        pkReader.reset(new (std::nothrow) CGUIStreamReaderBinary());
    if (!pkReader)
    {
        // Without a reader the layout cannot be read: the keyboard keeps what it has.
        CGUITrace::LogError("CGUIKeyboard::LoadLayout: Could not read layout.\n");
        // The file is closed here as well, since no reader will take it.
        CGUIComponentManager::GetInstance().GetResourceFileHandler().Close(pkFile);
        return;
    }
    if (pkFile)
    {
        pkReader->SetStreamingFile(pkFile);
        try
        {
            pkReader->DeleteCommentTag("KeyboardLayout");
            const int iVersion = pkReader->ReadInt("Version");
            if (iVersion != 1 && iVersion != 2)
            {
                CGUITrace::LogError("CGUIKeyboard::LoadLayout: Please select valid keyboard-layout.\n");
            }
            else
            {
                // Removing all children first is what makes GetChild(i) in the readers return page
                // i.
                RemoveAllChildren();
                CGUICompositeObject* apkPages[cuiPages];
                for (unsigned int uiPage = 0; uiPage < cuiPages; ++uiPage)
                {
                    apkPages[uiPage] =
                        new CGUICompositeObject(this, 0.0f, 0.0f, 0.0f, 0.0f, caePageIDs[uiPage]);
                    // Each page fills the whole keyboard, so the keys' percentages are of the
                    // keyboard's area.
                    new CGUILayouterPercentage(apkPages[uiPage], 0.0f, 0.0f, 1.0f, 1.0f);
                }
                {
                    // A key is placed as it is added and not touched after: the
                    // layouts each add owes the page's earlier keys run once.
                    CGUICompositeObject::CAddBatch kFirst(*apkPages[0]);
                    CGUICompositeObject::CAddBatch kSecond(*apkPages[1]);
                    CGUICompositeObject::CAddBatch kThird(*apkPages[2]);
                    CGUICompositeObject::CAddBatch kFourth(*apkPages[3]);
                    // The version field selects the row format: 1 for equal-width groups, 2 for
                    // weighted pages.
                    if (iVersion == 1)
                        ReadLayoutVersion1();
                    else
                        ReadLayoutVersion2();
                    pkReader->DeleteCommentTag("/KeyboardLayout");
                }
                // The pages first, then their buttons: a page whose size did not
                // change would not lay out the buttons added since.
                RefreshLayout(CGUILayouter::EDGE_ALL);
                for (unsigned int uiPage = 0; uiPage < cuiPages; ++uiPage)
                {
                    CGUIObject* pkPage = GetObjectByID(caePageIDs[uiPage], false);
                    if (!pkPage)
                        continue;
                    // Only the first page, uppercase, starts visible; the page keys switch between
                    // the pages.
                    pkPage->SetInvisible(uiPage != 0);
                    pkPage->RefreshLayout(CGUILayouter::EDGE_ALL);
                }
            }
        }
        catch (const RowRefused&)
        {
        }
        catch (const CGUIStreamingException& kException)
        {
            SayLayoutFileException("CGUIKeyboard::LoadLayout", kException, kName);
        }
        catch (...)
        {
            // Whatever else went wrong while the keys were built, the keyboard keeps
            // what it has and the loop goes on.
            CGUITrace::LogError("CGUIKeyboard::LoadLayout: Could not read layout.\n");
        }
    }
    // Also reached after each caught failure, so the file is closed whether or not the layout was
    // read.
    pkReader->ResetStreamingFile();
    CGUIComponentManager::GetInstance().GetResourceFileHandler().Close(pkFile);
}

void CGUIKeyboard::ReadLayoutVersion1()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Reads four groups in page order, each a list of rows with a width fraction and its
    // characters. Keys in a row share its width equally, and the row is centred: RowWidth 0.8 with
    // 10 characters gives keys 0.08 wide, starting at x 0.1.
    for (unsigned int uiGroup = 0; uiGroup < cuiPages; ++uiGroup)
    {
        // A child that is not a composite gives null. Its rows are still read so the reader stays
        // in step, but no keys are made and no memory check runs.
        CGUICompositeObject* pkPage = dynamic_cast<CGUICompositeObject*>(GetChild(uiGroup));
        kReader.DeleteCommentTag("Group");
        const unsigned int uiRows = CheckedCount(kReader, kReader.ReadInt("RowCount"), cuiValuesPerGroupRow,
                                                 "RowCount");
        for (unsigned int uiRow = 0; uiRow < uiRows; ++uiRow)
        {
            kReader.DeleteCommentTag("Row");
            const float fRowWidth = kReader.ReadFloat("RowWidth");
            // Counted at one value per character, since each character is a single Char entry.
            const unsigned int uiChars = CheckedCount(kReader, kReader.ReadInt("CharCount"), 1, "CharCount");
            eC_TArray<eC_String> kLabels;
            eC_TArray<float> kWidths;
            Size(kLabels, uiChars);
            Size(kWidths, uiChars);
            for (unsigned int uiChar = 0; uiChar < uiChars; ++uiChar)
            {
                eC_String kLabel = kReader.ReadString("Char");
                // Swapped into the slot rather than assigned; kLabel is left with the slot's
                // former contents.
                kLabels[uiChar].Swap(kLabel);
                kWidths[uiChar] = fRowWidth / static_cast<float>(uiChars);
            }
            kReader.DeleteCommentTag("/Row");
            eC_TArray<eC_String*> kPointers = LabelPointers(kLabels);
            if (pkPage)
                CheckRowFitsFreeMemory(kLabels);
            CreateKeyboardRow(pkPage, uiRows, uiRow, (1.0f - fRowWidth) / 2.0f, uiChars, kWidths.GetArray(),
                              kPointers.GetArray());
        }
        kReader.DeleteCommentTag("/Group");
    }
}

void CGUIKeyboard::ReadLayoutVersion2()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Every entry is read even when it is dropped, so the reader stays in step with the file.
    // Pages past the fourth, and pages of a type outside 1 to 4, are parsed but make no keys. The
    // error for extra pages is logged once, when the fifth page is reached.
    const unsigned int uiPages = CheckedCount(kReader, kReader.ReadUInt("Pages"), cuiValuesPerPage, "Pages");
    for (unsigned int uiPage = 0; uiPage < uiPages; ++uiPage)
    {
        if (uiPage == cuiPages)
            CGUITrace::LogError(eC_String(cacLoadLayout) + ": The layout has " + eC_String(uiPages) +
                                " pages; the keys of those past the fourth are dropped.\n");
        kReader.DeleteCommentTag("Page");
        const unsigned int uiType = kReader.ReadUInt("Type");
        const unsigned int uiRows = CheckedCount(kReader, kReader.ReadUInt("Rows"), cuiValuesPerRow, "Rows");
        CGUICompositeObject* pkPage = nullptr;
        // Page i of the file maps to child i whatever its type; the type only decides whether keys
        // are made.
        if (uiPage < cuiPages && uiType >= 1 && uiType <= 4)
            pkPage = dynamic_cast<CGUICompositeObject*>(GetChild(uiPage));
        else if (uiPage < cuiPages)
            CGUITrace::LogError(eC_String(cacLoadLayout) + ": Page " + eC_String(uiPage + 1) + " has the type " +
                                eC_String(uiType) + ", not 1 to 4; its keys are dropped.\n");
        for (unsigned int uiRow = 0; uiRow < uiRows; ++uiRow)
        {
            kReader.DeleteCommentTag("Row");
            const unsigned int uiKeys = CheckedCount(kReader, kReader.ReadInt("NumKeys"), cuiValuesPerKey, "NumKeys");
            eC_TArray<eC_String> kLabels;
            eC_TArray<unsigned char> kWeights;
            Size(kLabels, uiKeys);
            Size(kWeights, uiKeys);
            unsigned int uiWeightSum = 0;
            for (unsigned int uiKey = 0; uiKey < uiKeys; ++uiKey)
            {
                kReader.DeleteCommentTag("Key");
                // The key type and code are read and discarded; CreateKeyboardButton derives the
                // code from the label instead.
                kReader.ReadUInt("Type");
                eC_String kLabel = kReader.ReadString("String");
                kLabels[uiKey].Swap(kLabel);
                kReader.ReadUInt("Code");
                kWeights[uiKey] = kReader.ReadUByte("Weight");
                uiWeightSum += kWeights[uiKey];
                // The sum is checked after each key, so a row is refused as soon as it passes 255:
                // weights 200 and 100 fail at the second key.
                if (uiWeightSum > cuiMaxRowWeight)
                {
                    CGUITrace::LogError(eC_String(cacLoadLayout) + ": Row weights add up to " +
                                        eC_String(uiWeightSum) + ", more than 255.\n");
                    throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
                }
                const unsigned int uiSubKeys =
                    CheckedCount(kReader, kReader.ReadUInt("NumSubKeys"), cuiValuesPerSubKey, "NumSubKeys");
                for (unsigned int uiSubKey = 0; uiSubKey < uiSubKeys; ++uiSubKey)
                {
                    // Sub-keys are parsed only to move past them.
                    kReader.DeleteCommentTag("SubKey");
                    kReader.ReadUInt("Type");
                    kReader.ReadString("String");
                    kReader.ReadHex("Code");
                    kReader.DeleteCommentTag("/SubKey");
                }
                kReader.DeleteCommentTag("/Key");
            }
            kReader.DeleteCommentTag("/Row");
            // A dropped page skips both the memory check and the building of its rows.
            if (!pkPage)
                continue;
            // Without weights every key is empty rather than of infinite width.
            eC_TArray<float> kWidths;
            Size(kWidths, uiKeys);
            for (unsigned int uiKey = 0; uiKey < uiKeys; ++uiKey)
                kWidths[uiKey] =
                    uiWeightSum != 0 ? static_cast<float>(kWeights[uiKey]) / static_cast<float>(uiWeightSum) : 0.0f;
            eC_TArray<eC_String*> kPointers = LabelPointers(kLabels);
            CheckRowFitsFreeMemory(kLabels);
            // Weighted rows start at the left edge and, with non-zero weights, span the whole
            // page.
            CreateKeyboardRow(pkPage, uiRows, uiRow, 0.0f, uiKeys, kWidths.GetArray(), kPointers.GetArray());
        }
        kReader.DeleteCommentTag("/Page");
    }
}

unsigned int CGUIKeyboard::CreateKeyboardRow(CGUICompositeObject* pkPage, unsigned int uiRows, unsigned int uiRow,
                                             float fStartX, unsigned int uiKeys, const float* pfWidths,
                                             eC_String** ppkLabels)
{
    // Places keys left to right in row uiRow of uiRows equal rows and returns the page's child
    // count before the row, which is the index of the row's first button. Null inputs or zero
    // counts make nothing and return 0.
    if (!pkPage || uiRows == 0 || uiKeys == 0 || !pfWidths || !ppkLabels)
        return 0;
    const unsigned int uiBefore = pkPage->GetNumberOfChildren();
    // Four rows put row 1 at a top of 0.25 with a height of 0.25.
    const float fHeight = 1.0f / static_cast<float>(uiRows);
    const float fTop = static_cast<float>(uiRow) / static_cast<float>(uiRows);
    float fX = fStartX;
    for (unsigned int uiKey = 0; uiKey < uiKeys; ++uiKey)
    {
        CGUIButton* pkButton = CreateKeyboardButton(*ppkLabels[uiKey], pkPage);
        if (pkButton)
        {
            pkButton->SetFocussable(false);
            new CGUILayouterPercentage(pkButton, fX, fTop, pfWidths[uiKey], fHeight);
        }
        // The position moves on even when no button was made, so later keys keep their place.
        fX += pfWidths[uiKey];
    }
    return uiBefore;
}

CGUIButton* CGUIKeyboard::CreateKeyboardButton(const eC_String& kLabel, CGUICompositeObject* pkParent)
{
    const eC_String* pkShown = &kLabel;
    // Labels BACK, SPACE and ENTER are shown as one-character symbols with codes 8, 32 and 13. Any
    // other label types its first UTF-16 unit, and an empty label types the code 0. Page labels
    // are compared as read, before that substitution.
    unsigned int uiCode = kLabel.IsEmpty() ? 0u : kLabel.GetInternalUTF16()[0];
    if (kLabel == "BACK")
    {
        pkShown = &ms_kBackspace;
        uiCode = 8;
    }
    else if (kLabel == "SPACE")
    {
        pkShown = &ms_kSpace;
        uiCode = 32;
    }
    else if (kLabel == "ENTER")
    {
        pkShown = &ms_kEnter;
        uiCode = 13;
    }
    CGUIButton* pkButton = CreateKeyboardButton(*pkShown, uiCode, pkParent);
    if (!pkButton)
        return nullptr;
    const unsigned int uiPage = PageOfLabel(kLabel);
    if (uiPage < cuiPages)
        MakePageKey(*pkButton, uiPage, pkParent);
    return pkButton;
}

void CGUIKeyboard::MakePageKey(CGUIButton& kButton, unsigned int uiPage, const CGUICompositeObject* pkParent)
{
    // Replaces the typing behaviour with a command. Its first part is built for the page that
    // uiPage names; a second part, chained to it with different flags, is built for the key's own
    // page, or for ID 0 when the key has no parent.
    kButton.SetBehaviour(nullptr);
    NSmartPtr::SharedPtr<CGUICommand> pkShow(
        new CGUISetObjectStateCmd(caePageIDs[uiPage], false, false, false, false, false));
    const ObjectHandle_t uiOwnPage = pkParent ? pkParent->GetID() : 0;
    pkShow->AddAdditionalCmd(
        NSmartPtr::SharedPtr<CGUICommand>(new CGUISetObjectStateCmd(uiOwnPage, false, false, true, false, false)),
        false);
    kButton.SetCommand(pkShow);
}

unsigned long long CGUIKeyboard::WeighKey(bool bPageKey)
{
    // Measures the heap one key takes: builds a probe with a one-character label, its layouter
    // and, on request, a page command, reads the probe, then deletes the key. Returns 0 when no
    // key was made.
    const eC_String kProbeLabel("x");
    eC_HeapProbe kProbe;
    CGUIButton* pkButton = MakeKey(kProbeLabel, 0, nullptr);
    if (!pkButton)
        return 0;
    if (bPageKey)
        MakePageKey(*pkButton, 0, nullptr);
    new CGUILayouterPercentage(pkButton, 0.0f, 0.0f, 1.0f, 1.0f);
    const unsigned long long ullWeight = kProbe.Weight();
    delete pkButton;
    return ullWeight;
}

void CGUIKeyboard::CheckRowFitsFreeMemory(eC_TArray<eC_String>& kLabels)
{
    // Labels that cannot fit as text are logged and emptied, so that key is made without a label.
    // The row is then weighed as a whole; when it would not fit into free memory, it is refused
    // with RowRefused, which stops the layout from being read further.
    for (unsigned int uiKey = 0; uiKey < kLabels.GetQuantity(); ++uiKey)
    {
        eC_String& kLabel = kLabels[uiKey];
        if (CGUIText::TextFits(kLabel, true, CGUIBiDiHelper::IsActive()))
            continue;
        CGUITextIntake::Refuse(cacLoadLayout, kLabel.GetLength(), nullptr, "the key has no label.\n");
        kLabel.Empty();
    }
    // Less than the reserve free: not even the probe is made.
    bool bFits = CGUITextIntake::FitsEach(1, 0);
    if (bFits && kLabels.GetQuantity() > 0)
    {
        // Every key is weighed as one made as a probe with a label of one character
        // (a page key too when the row has one: it holds a command instead of a
        // behaviour), with its places in the page's lists: its children, its drawing
        // order and its laid-out children; and by the units its own label has more.
        // One key more for what the making of a key holds for a moment.
        const auto MoreUnits = [](unsigned int uiLength) {
            // A one-character label costs nothing extra, since the probe already had one; longer
            // labels add the difference between their string costs.
            return uiLength > 1 ? CGUITextIntake::StringCost(uiLength) - CGUITextIntake::StringCost(1) : 0ull;
        };
        unsigned long long ullLabels = 0;
        bool bPageKeys = false;
        for (unsigned int uiKey = 0; uiKey < kLabels.GetQuantity(); ++uiKey)
        {
            const eC_String& kLabel = kLabels[uiKey];
            ullLabels += MoreUnits(kLabel.GetLength());
            bPageKeys = bPageKeys || PageOfLabel(kLabel) < cuiPages;
        }
        unsigned long long ullKey = WeighKey(false);
        const unsigned long long ullPageKey = bPageKeys ? WeighKey(true) : 0;
        // A probe that could not be made refuses the row.
        bFits = ullKey != 0;
        // The larger of the two probes counts for every key: with a probe of 300 and three nodes
        // costing 100, each key counts 400, so ten keys with one-character labels need 11 × 400 =
        // 4400.
        ullKey = (ullPageKey > ullKey ? ullPageKey : ullKey) + 3 * eC_GetBlockCost(sizeof(ListNode<CGUIObject*>));
        bFits = bFits && CGUITextIntake::Fits((kLabels.GetQuantity() + 1ull) * ullKey + ullLabels);
    }
    if (bFits)
        return;
    CGUITextIntake::Say(cacLoadLayout, "A row of %u keys does not fit into the free memory; the layout is not read "
                                       "further.\n",
                        kLabels.GetQuantity());
    throw RowRefused();
}

CGUIButton* CGUIKeyboard::CreateKeyboardButton(const eC_String& kLabel, unsigned int uiCode,
                                               CGUICompositeObject* pkParent)
{
    return MakeKey(kLabel, uiCode, pkParent);
}

CGUIButton* CGUIKeyboard::MakeKey(const eC_String& kLabel, unsigned int uiCode, CGUICompositeObject* pkParent)
{
    // Buttons start with zero geometry; the layouter that CreateKeyboardRow adds places them. Each
    // key carries the keyboard's images, a nine-patch of 5 on each edge, and a behaviour bound to
    // its code and the current target.
    CGUIButton* pkButton =
        new CGUIButton(pkParent, 0.0f, 0.0f, 0.0f, 0.0f, kLabel, NSmartPtr::SharedPtr<CGUICommand>(), 0);
    StyleLabel(*pkButton);
    pkButton->SetImages(m_eNormal, m_ePressed, m_eHighlighted, m_eGrayedOut, m_eFocused);
    pkButton->SetNinePatch(CGUINinePatch(5, 5, 5, 5));
    pkButton->SetBehaviour(new CGUIKeyboardBehaviour(uiCode, m_uiTarget));
    return pkButton;
}

void CGUIKeyboard::StyleLabel(CGUIButton& kButton) const
{
    // Labels take the keyboard's font and its four color properties; a button without a label is
    // left alone.
    CGUIText* pkLabel = kButton.GetLabel();
    if (!pkLabel)
        return;
    pkLabel->SetFont(m_eFont);
    for (unsigned int uiIndex = INDEX_COLOR_STANDARD; uiIndex <= INDEX_COLOR_PRESSED; ++uiIndex)
        pkLabel->SetColorProperty(uiIndex, GetColorProperty(uiIndex));
}

void CGUIKeyboard::UpdateButtons()
{
    // Finds the pages by ID and updates only their direct children that are buttons; other
    // children are skipped.
    for (ObjectHandle_t uiPageID : caePageIDs)
    {
        CGUICompositeObject* pkPage = dynamic_cast<CGUICompositeObject*>(GetObjectByID(uiPageID, false));
        if (!pkPage)
            continue;
        for (unsigned int uiChild = 0; uiChild < pkPage->GetNumberOfChildren(); ++uiChild)
        {
            CGUIButton* pkButton = dynamic_cast<CGUIButton*>(pkPage->GetChild(uiChild));
            if (!pkButton)
                continue;
            pkButton->SetImages(m_eNormal, m_ePressed, m_eHighlighted, m_eGrayedOut, m_eFocused);
            StyleLabel(*pkButton);
        }
    }
}
