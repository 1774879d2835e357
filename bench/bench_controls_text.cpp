// The text rows of bench_controls: typing into a multi-line editable text at its end
// and in its middle, re-laying out a rich text after SetLabel, redrawing a single-line
// edit and stepping its cursor, laying out a long paragraph of a plain text and
// redrawing a text of which only the top shows, at 100 to 100,000 characters; each
// both built in code and streamed from a dialog. Right-to-left editable texts on one
// line and on several, loaded and typed into, and the blink of a single-line one
// whose whole text is selected, at 1,000 and 8,000 characters. The rows measure
// with DejaVu Sans through the FreeType font wrapper, whatever the program's main()
// has set up: what is missing (graphics wrapper, font wrapper, GUI root, fonts, the
// standard factory) is made once here, and the font and the dialogs come from a
// resource image of this file's own, registered beside any other.
#include "Include/Core/Control/GUI.h"
#include "Include/Core/Control/GUIBaseTextField.h"
#include "Include/Core/Control/GUIEdit.h"
#include "Include/Core/Control/GUIEditableText.h"
#include "Include/Core/Control/GUIRichText.h"
#include "Include/Core/Control/GUIText.h"
#include "controls/GUIBiDiHelper.h"
#include "core/GUIComponentManager.h"
#include "core/GUIKeyIdentifier.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIProperties.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStandardFactory.h"
#include "resources/GUIStreamReaderXML.h"
#include "wrappers/FntWrapFreeType.h"
#include "wrappers/GfxEnv.h"
#include "wrappers/REdeDivovUVE.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
const char* const pcFontFolder = "/usr/share/fonts/truetype/dejavu/";
const char* const pcNormalFile = "korvel_bench_text/DejaVuSans.ttf";
const char* const pcBoldFile = "korvel_bench_text/DejaVuSans-Bold.ttf";
const unsigned int cuiFontSize = 16;
const int aiSizes[] = {100, 1000, 10000, 100000};
// The right-to-left rows, whose cost before grew with the square of the length.
const int aiRightToLeftSizes[] = {1000, 8000};

// Text boxes far higher than any text here: the layouts measured are whole.
const float cfTall = 1.0e7f;

// ---- The texts

// Words of 2 to 9 letters, one blank apart, exactly uiLength characters long (the
// last one no blank); the same for the same seed.
std::string Words(size_t uiLength, uint32_t uiSeed)
{
    std::string kText;
    kText.reserve(uiLength);
    while (kText.size() < uiLength)
    {
        if (!kText.empty())
            kText += ' ';
        uiSeed = uiSeed * 1664525u + 1013904223u;
        const size_t uiWord = 2 + (uiSeed >> 24) % 8;
        for (size_t i = 0; i < uiWord; ++i)
        {
            uiSeed = uiSeed * 1664525u + 1013904223u;
            kText += static_cast<char>('a' + (uiSeed >> 24) % 26);
        }
    }
    kText.resize(uiLength);
    if (kText.back() == ' ')
        kText.back() = 'x';
    return kText;
}

// Arabic words of 2 to 9 letters, a Latin one every seventh word, one blank apart,
// exactly uiLength UTF-16 units long; lam and alef now and then meet and make a
// ligature. With uiParagraph, a line feed instead of every uiParagraph-th blank:
// a paragraph is ordered for display up to 1,024 units.
std::u16string RightToLeftWords(size_t uiLength, uint32_t uiSeed, size_t uiParagraph = 0)
{
    static const char16_t aucLetters[] = {0x0627, 0x0628, 0x062A, 0x062C, 0x062D, 0x062F, 0x0631, 0x0633,
                                          0x0639, 0x0641, 0x0642, 0x0643, 0x0644, 0x0645, 0x0646, 0x064A};
    std::u16string kText;
    kText.reserve(uiLength);
    for (size_t uiWord = 0; kText.size() < uiLength; ++uiWord)
    {
        if (!kText.empty())
            kText += uiParagraph != 0 && uiWord % uiParagraph == 0 ? u'\n' : u' ';
        uiSeed = uiSeed * 1664525u + 1013904223u;
        const size_t uiLetters = 2 + (uiSeed >> 24) % 8;
        for (size_t i = 0; i < uiLetters; ++i)
        {
            uiSeed = uiSeed * 1664525u + 1013904223u;
            kText += uiWord % 7 == 6 ? static_cast<char16_t>(u'a' + (uiSeed >> 24) % 26)
                                     : aucLetters[(uiSeed >> 24) % (sizeof(aucLetters) / sizeof(aucLetters[0]))];
        }
    }
    kText.resize(uiLength);
    if (kText.back() == u' ' || kText.back() == u'\n')
        kText.back() = 0x0628;
    return kText;
}

std::string Utf8(const std::u16string& kText)
{
    std::string kResult;
    for (const char16_t c : kText)
        if (c < 0x80)
            kResult += static_cast<char>(c);
        else if (c < 0x800)
        {
            kResult += static_cast<char>(0xC0 | (c >> 6));
            kResult += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            kResult += static_cast<char>(0xE0 | (c >> 12));
            kResult += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            kResult += static_cast<char>(0x80 | (c & 0x3F));
        }
    return kResult;
}

// Words with a markup run every few words: bold, italic, both, underlined, coloured
// and unbreakable runs and a line break now and then; about uiLength characters with
// the markup, which is about a run per 25 characters.
std::string Markup(size_t uiLength, uint32_t uiSeed)
{
    static const char* const apcOpen[] = {"<b>", "<i>", "<b><i>", "<u>", "<color0xFF2050A0>", "<nobr>", "<br>"};
    static const char* const apcClose[] = {"</b>", "</i>", "</i></b>", "</u>", "</color0xFF2050A0>", "</nobr>", ""};
    std::string kText;
    kText.reserve(uiLength + 64);
    size_t uiRun = 0;
    while (kText.size() < uiLength)
    {
        kText += Words(12, uiSeed + static_cast<uint32_t>(uiRun)) + ' ';
        const size_t k = uiRun % 7;
        kText += std::string(apcOpen[k]) + Words(9, uiSeed * 3u + static_cast<uint32_t>(uiRun)) + apcClose[k] + ' ';
        ++uiRun;
    }
    return kText;
}

// The seeds of the texts the typing rows take turns with.
const uint32_t auiSeeds[] = {7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u};
const size_t cuiTexts = sizeof(auiSeeds) / sizeof(auiSeeds[0]);

// ---- The environment

std::vector<unsigned char> ReadFile(const std::string& kPath)
{
    std::ifstream kFile(kPath, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(kFile), std::istreambuf_iterator<char>());
}

void PutWord(std::vector<unsigned char>& kImage, size_t uiAt, uint32_t uiValue)
{
    for (int i = 0; i < 4; ++i)
        kImage[uiAt + static_cast<size_t>(i)] = static_cast<unsigned char>(uiValue >> (24 - 8 * i));
}

// A resource image of version 1 (names padded to whole words) of the files given.
std::vector<unsigned char> BuildImage(const std::vector<std::pair<std::string, std::vector<unsigned char>>>& kFiles)
{
    size_t uiDirectory = 0;
    for (const auto& kFile : kFiles)
        uiDirectory += (kFile.first.size() + 1 + 3) / 4 * 4 + 8;
    std::vector<unsigned char> kImage(16 + uiDirectory, 0);
    size_t uiEntry = 16;
    for (const auto& kFile : kFiles)
    {
        while (kImage.size() % 4 != 0)
            kImage.push_back(0);
        const size_t uiOffset = kImage.size();
        kImage.insert(kImage.end(), kFile.second.begin(), kFile.second.end());
        std::copy(kFile.first.begin(), kFile.first.end(), kImage.begin() + static_cast<std::ptrdiff_t>(uiEntry));
        uiEntry += (kFile.first.size() + 1 + 3) / 4 * 4;
        PutWord(kImage, uiEntry, static_cast<uint32_t>(kFile.second.size()));
        PutWord(kImage, uiEntry + 4, static_cast<uint32_t>(uiOffset));
        uiEntry += 8;
    }
    PutWord(kImage, 0, 1);
    PutWord(kImage, 4, static_cast<uint32_t>(kImage.size()));
    PutWord(kImage, 8, static_cast<uint32_t>(kFiles.size()));
    return kImage;
}

// ---- Dialog records (XML, as the gallery writes them)

std::string Tag(const std::string& kName, const std::string& kValue)
{
    return "<" + kName + ">" + kValue + "</" + kName + ">\n";
}

std::string Escaped(const std::string& kText)
{
    std::string kResult;
    for (const char c : kText)
        kResult += c == '<' ? std::string("&lt;") : c == '>' ? std::string("&gt;") : std::string(1, c);
    return kResult;
}

std::string ObjectRecord(float fX, float fY, float fW, float fH, bool bFocussable)
{
    return Tag("ClassVersion", "6") + "<GUIObject>\n" + Tag("XPos", std::to_string(fX)) +
           Tag("YPos", std::to_string(fY)) + Tag("Width", std::to_string(fW)) + Tag("Height", std::to_string(fH)) +
           Tag("ObjectID", "0") + Tag("Focussable", bFocussable ? "true" : "false") + Tag("Invisible", "false") +
           Tag("GrayedOut", "false") + Tag("Disabled", "false") + Tag("ClickThrough", "false") + Tag("Alpha", "255") +
           Tag("OverriddenNeighbors", "false") + "<GUIBehaviour>\n" + Tag("BehaviourClassID", "0") +
           "</GUIBehaviour>\n<GUILayouter>\n" + Tag("LayouterClassID", "0") + "</GUILayouter>\n</GUIObject>\n";
}

// The fields of a plain text record from its class version on.
std::string TextFields(FontResource_t eFont, float fW, float fH, bool bSingle, const std::string& kText)
{
    return Tag("ClassVersion", "7") + Tag("TextColorStandard", "0xFF202020") +
           Tag("TextColorHighlighted", "0xFF202020") + Tag("TextColorGrayedOut", "0xFF808080") +
           Tag("TextColorPressed", "0xFF202020") + Tag("TextFontID", std::to_string(eFont)) +
           Tag("TextFontSpacing", "0.0") + Tag("LineSpacing", "1.0") + Tag("SingleLine", bSingle ? "true" : "false") +
           Tag("VerticalAlignment", bSingle ? "1" : "0") + Tag("HorizontalAlignment", "0") +
           Tag("TextXPos", "0.0") + Tag("TextYPos", "0.0") + Tag("TextWidth", std::to_string(fW)) +
           Tag("TextHeight", std::to_string(fH)) + Tag("AutoSize", "false") + Tag("Rotation", "0") +
           Tag("TextID", "-1") + Tag("Text", kText);
}

std::string EditableFields()
{
    return "<GUIEditableText>\n" + Tag("CursorWidth", "1.0") + Tag("SelectionColor", "0xFF96BEE6") +
           Tag("PasswordMode", "false") + Tag("PasswordCharacter", "*") + "</GUIEditableText>\n";
}

// A base text field (class -13) of 400 x 300 at (20, 20) with the text record.
std::string FieldDialog(const std::string& kTextRecord)
{
    return "<Dialog>\n" + Tag("FileVersion", "1") + "<GUIBaseTextField>\n" + Tag("ControlClassID", "-13") +
           Tag("ClassVersion", "5") + ObjectRecord(20, 20, 400, 300, false) + kTextRecord +
           "<GUIBaseTextField>\n" + Tag("BackgroundColor", "0xFFFFFFFF") +
           "</GUIBaseTextField>\n</GUIBaseTextField>\n</Dialog>\n";
}

std::string PlainTextDialog(FontResource_t eFont, const std::string& kText)
{
    return FieldDialog("<GUIText>\n" + Tag("TextTypeID", "-2") + TextFields(eFont, 400, cfTall, false, kText) +
                       "</GUIText>\n");
}

std::string MultiLineEditableDialog(FontResource_t eFont, const std::string& kText)
{
    return FieldDialog("<GUIText>\n" + Tag("TextTypeID", "-1") + Tag("ClassVersion", "5") +
                       TextFields(eFont, 400, 300, false, kText) + EditableFields() + "</GUIText>\n");
}

std::string RichDialog(FontResource_t eFont, FontResource_t eBold, const std::string& kMarkup)
{
    static const char* const apcTags[][2] = {
        {"TagBold", "b"},         {"TagItalic", "i"},        {"TagUnderlined", "u"},     {"TagColor", "color"},
        {"TagNoBreak", "nobr"},   {"TagLineBreak", "br"},    {"TagOrderedList", "ol"},   {"TagUnorderedList", "ul"},
        {"TagListItem", "li"},    {"TagOpening", "&lt;"},    {"TagClosing", "&gt;"},     {"TagFinished", "/"}};
    std::string kOwn = "<GUIRichText>\n" + Tag("BoldFontID", std::to_string(eBold)) + Tag("ItalicFontID", "0") +
                       Tag("Bold-ItalicFontID", std::to_string(eBold));
    for (const auto& kTag : apcTags)
        kOwn += Tag(kTag[0], kTag[1]);
    return FieldDialog("<GUIText>\n" + Tag("TextTypeID", "-4") + Tag("ClassVersion", "3") +
                       TextFields(eFont, 400, cfTall, false, Escaped(kMarkup)) + kOwn + "</GUIRichText>\n</GUIText>\n");
}

// An edit (class -28) of 300 x 40 at (20, 340) with a single-line editable text, as high
// as the edit: a text wider than the edit keeps the box of its record.
std::string EditDialog(FontResource_t eFont, const std::string& kText)
{
    return "<Dialog>\n" + Tag("FileVersion", "1") + "<GUIEdit>\n" + Tag("ControlClassID", "-28") +
           Tag("ClassVersion", "5") + ObjectRecord(20, 340, 300, 40, true) + "<GUIText>\n" +
           Tag("TextTypeID", "-1") + Tag("ClassVersion", "5") + TextFields(eFont, 0, 40, true, kText) +
           EditableFields() + "</GUIText>\n<GUIEdit>\n" + Tag("AcceptedCharSet", "0") +
           Tag("MaxLength", "2147483647") + Tag("ResetCursorWhenFocusLost", "true") + "</GUIEdit>\n</GUIEdit>\n" +
           "</Dialog>\n";
}

std::vector<unsigned char> Bytes(const std::string& kText)
{
    return std::vector<unsigned char>(kText.begin(), kText.end());
}

std::string DialogName(const char* pcKind, int iSize)
{
    return std::string("korvel_bench_text/") + pcKind + std::to_string(iSize);
}

// What the rows share, made once on first use.
class TextBench
{
public:
    static TextBench& Get()
    {
        static TextBench s_kBench;
        return s_kBench;
    }

    // False, with the reason, when the rows cannot run; the image is registered
    // again should something have unloaded it since.
    bool Ready(benchmark::State& state)
    {
        if (!m_kError.empty())
        {
            state.SkipWithError(m_kError.c_str());
            return false;
        }
        CGUIResourceFileHandler& kFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
        if (kFiles.SearchForFile(pcNormalFile).iPosition < 0 &&
            !kFiles.SetResourceData(m_kImage.data(), static_cast<unsigned int>(m_kImage.size())))
        {
            state.SkipWithError("the bench's resource image cannot be registered");
            return false;
        }
        return true;
    }

    FontResource_t Normal() const { return m_eNormal; }
    FontResource_t Bold() const { return m_eBold; }
    CGUICompositeObject& Root() const { return *CGUI::ms_pkInstance; }
    CGfxWrap& Gfx() const { return CGUIComponentManager::GetInstance().GetGfxWrap(); }

    // Loads a dialog of the image and hangs it under the root.
    CGUIObject* Load(const std::string& kName)
    {
        CGUIStreamReaderXML kReader;
        CGUIObject* pkObject =
            CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromFile(eC_String(kName.c_str()));
        if (pkObject)
            Root().AddObject(pkObject);
        return pkObject;
    }

    // Draws what is invalidated.
    void Redraw() { Gfx().RedrawGUI(); }

private:
    TextBench() : m_eNormal(0), m_eBold(0), m_pkEnv(nullptr)
    {
        CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
        const std::vector<unsigned char> kNormal = ReadFile(std::string(pcFontFolder) + "DejaVuSans.ttf");
        const std::vector<unsigned char> kBold = ReadFile(std::string(pcFontFolder) + "DejaVuSans-Bold.ttf");
        if (kNormal.empty() || kBold.empty())
        {
            m_kError = std::string("DejaVu Sans is not in ") + pcFontFolder;
            return;
        }
        if (!kRegistry.HasGfxWrap())
        {
            m_kFrame.assign(800u * 480u, 0);
            m_apBuffers[0] = m_kFrame.data();
            m_pkEnv = new CGfxEnv(1, CGUICommonEnums::IMAGE_TYPE_RGB565, 800, 480, 1, m_apBuffers, false);
            REdeDivovUVE* pkGfx = new REdeDivovUVE(m_pkEnv);
            pkGfx->CreateScreen();
        }
        if (!kRegistry.HasFntWrap())
            CFntWrapFreeType::CreateInstance(65536, 10, 10);
        if (!CGUI::ms_pkInstance)
            new CGUI(0, 0, 800, 480);
        kRegistry.GetFactoryManager().AddUserFactory(new CGUIStandardFactory, true);

        // Two free font slots, the last ones first.
        CGUIResourceManager& kResources = kRegistry.GetResourceManager();
        const int iSlots = static_cast<int>(kRegistry.GetFntWrap().GetNOFFonts()) - 2;
        for (int i = iSlots - 1; i >= 1 && (m_eNormal == 0 || m_eBold == 0); --i)
        {
            if (!kResources.GetFontPath(i).IsEmpty())
                continue;
            (m_eBold == 0 ? m_eBold : m_eNormal) = i;
        }
        if (m_eNormal == 0)
        {
            m_kError = "no free font slots";
            return;
        }
        kResources.RegisterFontResource(pcNormalFile, m_eNormal, cuiFontSize, CFntWrap::FNT_NORMAL, true);
        kResources.RegisterFontResource(pcBoldFile, m_eBold, cuiFontSize, CFntWrap::FNT_NORMAL, true);

        CGUIProperties& kProperties = kRegistry.GetProperties();
        if (!kProperties.IsGlobalPropertyDefined(-8))
            kProperties.SetGlobalProperty(-8, CGUIValue(static_cast<int>(m_eNormal)));
        if (!kProperties.IsGlobalPropertyDefined(-6))
            kProperties.SetGlobalProperty(-6, CGUIValue(0.0));
        if (!kProperties.IsGlobalPropertyDefined(-17))
            kProperties.SetGlobalProperty(-17, CGUIValue(0));
        for (const GlobalProperty_t eColor : {-16, -11})
            if (!kProperties.IsGlobalPropertyDefined(eColor))
                kProperties.SetGlobalColorProperty(eColor, 0xFF202020u);

        std::vector<std::pair<std::string, std::vector<unsigned char>>> kFiles = {{pcNormalFile, kNormal},
                                                                                 {pcBoldFile, kBold}};
        for (const int iSize : aiSizes)
        {
            const std::string kWords = Words(static_cast<size_t>(iSize), 7u);
            kFiles.push_back({DialogName("plain", iSize), Bytes(PlainTextDialog(m_eNormal, kWords))});
            for (size_t i = 0; i < cuiTexts; ++i)
                kFiles.push_back({DialogName("editable", iSize) + "_" + std::to_string(i),
                                  Bytes(MultiLineEditableDialog(m_eNormal, Words(static_cast<size_t>(iSize), auiSeeds[i])))});
            kFiles.push_back(
                {DialogName("rich", iSize), Bytes(RichDialog(m_eNormal, m_eBold, Markup(static_cast<size_t>(iSize), 5u)))});
            kFiles.push_back({DialogName("edit", iSize), Bytes(EditDialog(m_eNormal, kWords))});
        }
        for (const int iSize : aiRightToLeftSizes)
        {
            const size_t uiSize = static_cast<size_t>(iSize);
            kFiles.push_back({DialogName("rtl_edit", iSize),
                              Bytes(EditDialog(m_eNormal, Utf8(RightToLeftWords(uiSize, 7u))))});
            // One paragraph, and paragraphs of some 900 characters, which are
            // edited in their order.
            kFiles.push_back({DialogName("rtl_editable", iSize),
                              Bytes(MultiLineEditableDialog(m_eNormal, Utf8(RightToLeftWords(uiSize, 7u))))});
            kFiles.push_back({DialogName("rtl_paragraphs", iSize),
                              Bytes(MultiLineEditableDialog(m_eNormal, Utf8(RightToLeftWords(uiSize, 7u, 140))))});
        }
        m_kImage = BuildImage(kFiles);
        if (!kRegistry.GetResourceFileHandler().SetResourceData(m_kImage.data(),
                                                                static_cast<unsigned int>(m_kImage.size())))
            m_kError = "the bench's resource image cannot be registered";
    }

    FontResource_t m_eNormal;
    FontResource_t m_eBold;
    std::vector<unsigned char> m_kImage;
    std::vector<uint16_t> m_kFrame;
    void* m_apBuffers[1] = {};
    CGfxEnv* m_pkEnv;
    std::string m_kError;
};

// An object that prints its text, as a control does.
class TextBox : public CGUIObject
{
public:
    TextBox(CGUICompositeObject* pkParent, float fX, float fY, float fW, float fH)
        : CGUIObject(pkParent, fX, fY, fW, fH), m_pkText(nullptr)
    {
    }
    virtual ~TextBox() { delete m_pkText; }
    virtual bool DoDraw()
    {
        if (m_pkText)
            m_pkText->PrintText();
        return true;
    }
    CGUIText* m_pkText;
};

// Deletes an object of the tree at the end of a row.
struct Remove
{
    explicit Remove(CGUIObject* pkObject) : m_pkObject(pkObject) {}
    ~Remove()
    {
        if (m_pkObject && m_pkObject->GetParent())
            m_pkObject->GetParent()->RemoveObject(m_pkObject);
        delete m_pkObject;
    }
    CGUIObject* m_pkObject;
};

// ---- Multi-line editable text: a character typed and taken back with backspace
//
// How many lines a keystroke breaks again depends on the text around it (near a
// paragraph's end a character more may move the breaks of the lines before it),
// so each row types into texts of several seeds in turn and gives their mean.

void TypeInto(benchmark::State& state, CGUIEditableText* const* ppkTexts, bool bMiddle)
{
    unsigned int auiEntries[cuiTexts];
    for (size_t i = 0; i < cuiTexts; ++i)
    {
        auiEntries[i] = ppkTexts[i]->GetWidths().GetQuantity();
        ppkTexts[i]->SetIndexOfWidthList(bMiddle ? auiEntries[i] / 2 : auiEntries[i] - 1);
    }
    const eC_String kCharacter("x");
    size_t uiTurn = 0;
    for (auto _ : state)
    {
        CGUIEditableText& kText = *ppkTexts[uiTurn++ % cuiTexts];
        kText.Insert(kCharacter);
        const unsigned int uiCursor = kText.GetCursorIndex();
        kText.RemoveString(uiCursor - 1, uiCursor);
    }
    for (size_t i = 0; i < cuiTexts; ++i)
        if (ppkTexts[i]->GetWidths().GetQuantity() != auiEntries[i])
            state.SkipWithError("a text did not come back to its length");
}

void MultiLineTyping(benchmark::State& state, bool bMiddle)
{
    TextBench& kBench = TextBench::Get();
    if (!kBench.Ready(state))
        return;
    std::vector<std::unique_ptr<Remove>> kBoxes;
    CGUIEditableText* apkTexts[cuiTexts];
    for (size_t i = 0; i < cuiTexts; ++i)
    {
        TextBox* pkBox = new TextBox(&kBench.Root(), 20, 20, 400, 300);
        kBoxes.emplace_back(new Remove(pkBox));
        CGUIEditableText* pkText = new CGUIEditableText(pkBox, eC_String(""), 0, 0, 400, true);
        pkBox->m_pkText = pkText;
        pkText->SetFont(kBench.Normal());
        pkText->SetTextString(eC_String(Words(static_cast<size_t>(state.range(0)), auiSeeds[i]).c_str()));
        apkTexts[i] = pkText;
    }
    TypeInto(state, apkTexts, bMiddle);
}

void MultiLineTypingDialog(benchmark::State& state, bool bMiddle)
{
    TextBench& kBench = TextBench::Get();
    if (!kBench.Ready(state))
        return;
    std::vector<std::unique_ptr<Remove>> kFields;
    CGUIEditableText* apkTexts[cuiTexts];
    for (size_t i = 0; i < cuiTexts; ++i)
    {
        CGUIBaseTextField* pkField = dynamic_cast<CGUIBaseTextField*>(
            kBench.Load(DialogName("editable", static_cast<int>(state.range(0))) + "_" + std::to_string(i)));
        kFields.emplace_back(new Remove(pkField));
        apkTexts[i] = pkField ? dynamic_cast<CGUIEditableText*>(pkField->GetLabel()) : nullptr;
        if (!apkTexts[i])
        {
            state.SkipWithError("the dialog holds no editable text");
            return;
        }
    }
    TypeInto(state, apkTexts, bMiddle);
}

void TypeEnd(benchmark::State& state) { MultiLineTyping(state, false); }
void TypeMiddle(benchmark::State& state) { MultiLineTyping(state, true); }
void TypeEndDialog(benchmark::State& state) { MultiLineTypingDialog(state, false); }
void TypeMiddleDialog(benchmark::State& state) { MultiLineTypingDialog(state, true); }

// ---- Rich text: SetLabel and the layout after it

// Sets two labels in turn, so that every label is a change, and lays out each.
void LabelInTurns(benchmark::State& state, CGUIBaseTextField& kField, CGUIText& kText, const std::string& kContent)
{
    const eC_String akTexts[2] = {eC_String(kContent.c_str()), eC_String(("y" + kContent).c_str())};
    unsigned int uiTurn = 0;
    for (auto _ : state)
    {
        kField.SetLabel(akTexts[uiTurn++ & 1]);
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        kText.GetRequiredTextSpace(fWidth, fHeight);
        benchmark::DoNotOptimize(fHeight);
    }
}

// Loads a dialog of one text field and lays out its label, once a run.
void LoadAndLayOut(benchmark::State& state, TextBench& kBench, const std::string& kName, const char* pcMissing)
{
    for (auto _ : state)
    {
        CGUIBaseTextField* pkField = dynamic_cast<CGUIBaseTextField*>(kBench.Load(kName));
        Remove kRemove(pkField);
        if (!pkField || !pkField->GetLabel())
        {
            state.SkipWithError(pcMissing);
            return;
        }
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        pkField->GetLabel()->GetRequiredTextSpace(fWidth, fHeight);
        benchmark::DoNotOptimize(fHeight);
    }
}

void RichSetLabel(benchmark::State& state)
{
    TextBench& kBench = TextBench::Get();
    if (!kBench.Ready(state))
        return;
    CGUIBaseTextField* pkField =
        new CGUIBaseTextField(&kBench.Root(), 20, 20, 400, 300, eC_String(""), true, 0xFFFFFFFFu, 0);
    Remove kRemove(pkField);
    CGUIRichText* pkRich = new CGUIRichText(pkField, eC_String(""), 0, 0, false);
    pkField->SetText(pkRich);
    pkRich->SetRichFonts(kBench.Normal(), kBench.Bold(), 0, kBench.Bold());
    pkRich->SetTextWidth(400);
    pkRich->SetTextHeight(cfTall);
    LabelInTurns(state, *pkField, *pkRich, Markup(static_cast<size_t>(state.range(0)), 5u));
}

void RichDialogLoad(benchmark::State& state)
{
    TextBench& kBench = TextBench::Get();
    if (!kBench.Ready(state))
        return;
    LoadAndLayOut(state, kBench, DialogName("rich", static_cast<int>(state.range(0))), "the dialog holds no rich text");
}

// ---- Single-line edit: a full redraw, and a cursor step with the redraw it asks for

CGUIEdit* MadeEdit(TextBench& kBench, int iSize)
{
    CGUIEdit* pkEdit = new CGUIEdit(&kBench.Root(), 20, 340, 300, 40, eC_String(""), CGUIEdit::ACCEPT_ALL, 0);
    pkEdit->GetLabel()->SetFont(kBench.Normal());
    pkEdit->SetTextString(eC_String(Words(static_cast<size_t>(iSize), 7u).c_str()));
    return pkEdit;
}

// The cursor in the middle of the text, shown, and the text scrolled to it.
void Prepare(CGUIEdit& kEdit, TextBench& kBench)
{
    CGUIEditableText* pkText = kEdit.GetLabel();
    pkText->SetCursorPosition(pkText->GetWidths().GetQuantity() / 2, 0);
    pkText->SetCursorVisible(true);
    kEdit.EnsureCursorVisible();
    kEdit.InvalidateArea();
    kBench.Redraw();
}

void RedrawEdit(benchmark::State& state, CGUIEdit* pkEdit, TextBench& kBench)
{
    Remove kRemove(pkEdit);
    if (!pkEdit)
    {
        state.SkipWithError("no edit");
        return;
    }
    Prepare(*pkEdit, kBench);
    for (auto _ : state)
    {
        pkEdit->InvalidateArea();
        kBench.Redraw();
    }
}

void StepEdit(benchmark::State& state, CGUIEdit* pkEdit, TextBench& kBench)
{
    Remove kRemove(pkEdit);
    if (!pkEdit)
    {
        state.SkipWithError("no edit");
        return;
    }
    Prepare(*pkEdit, kBench);
    for (auto _ : state)
    {
        pkEdit->DoKeyDown(KEYID_RIGHT, 0);
        kBench.Redraw();
        pkEdit->DoKeyDown(KEYID_LEFT, 0);
        kBench.Redraw();
    }
}

void EditRedraw(benchmark::State& state)
{
    TextBench& kBench = TextBench::Get();
    if (kBench.Ready(state))
        RedrawEdit(state, MadeEdit(kBench, static_cast<int>(state.range(0))), kBench);
}

void EditStep(benchmark::State& state)
{
    TextBench& kBench = TextBench::Get();
    if (kBench.Ready(state))
        StepEdit(state, MadeEdit(kBench, static_cast<int>(state.range(0))), kBench);
}

CGUIEdit* LoadedEdit(TextBench& kBench, const char* pcKind, int iSize)
{
    return dynamic_cast<CGUIEdit*>(kBench.Load(DialogName(pcKind, iSize)));
}

void EditRedrawDialog(benchmark::State& state)
{
    TextBench& kBench = TextBench::Get();
    if (kBench.Ready(state))
        RedrawEdit(state, LoadedEdit(kBench, "edit", static_cast<int>(state.range(0))), kBench);
}

void EditStepDialog(benchmark::State& state)
{
    TextBench& kBench = TextBench::Get();
    if (kBench.Ready(state))
        StepEdit(state, LoadedEdit(kBench, "edit", static_cast<int>(state.range(0))), kBench);
}

// ---- A plain text: laying out one long paragraph, and a redraw of its top

void TextLayout(benchmark::State& state)
{
    TextBench& kBench = TextBench::Get();
    if (!kBench.Ready(state))
        return;
    CGUIBaseTextField* pkField =
        new CGUIBaseTextField(&kBench.Root(), 20, 20, 400, 300, eC_String(""), true, 0xFFFFFFFFu, 0);
    Remove kRemove(pkField);
    CGUIText* pkText = pkField->GetLabel();
    pkText->SetFont(kBench.Normal());
    pkText->SetTextHeight(cfTall);
    LabelInTurns(state, *pkField, *pkText, Words(static_cast<size_t>(state.range(0)), 7u));
}

void TextLayoutDialog(benchmark::State& state)
{
    TextBench& kBench = TextBench::Get();
    if (!kBench.Ready(state))
        return;
    LoadAndLayOut(state, kBench, DialogName("plain", static_cast<int>(state.range(0))), "the dialog holds no text");
}

// The field shows the first 300 pixels of its text: a redraw prints those lines only.
void TextRedraw(benchmark::State& state)
{
    TextBench& kBench = TextBench::Get();
    if (!kBench.Ready(state))
        return;
    CGUIBaseTextField* pkField = dynamic_cast<CGUIBaseTextField*>(
        kBench.Load(DialogName("plain", static_cast<int>(state.range(0)))));
    Remove kRemove(pkField);
    if (!pkField)
    {
        state.SkipWithError("the dialog holds no text field");
        return;
    }
    pkField->InvalidateArea();
    kBench.Redraw();
    for (auto _ : state)
    {
        pkField->InvalidateArea();
        kBench.Redraw();
    }
}

// ---- Right-to-left editable texts: loaded, and a character typed in the middle and
// taken back with backspace, with right-to-left texts shown in display order

// The switch on while a row runs, as korvel --bidi has it.
class BidiOn
{
public:
    BidiOn() : m_bWas(CGUIBiDiHelper::IsActive()) { CGUIBiDiHelper::SetActive(true); }
    ~BidiOn() { CGUIBiDiHelper::SetActive(m_bWas); }

private:
    bool m_bWas;
};

const unsigned short cusArabicLetter = 0x0645;

// The edit of a dialog, its text laid out once a run.
void RightToLeftEditLoad(benchmark::State& state)
{
    TextBench& kBench = TextBench::Get();
    if (!kBench.Ready(state))
        return;
    const BidiOn kBidi;
    for (auto _ : state)
    {
        CGUIEdit* pkEdit = LoadedEdit(kBench, "rtl_edit", static_cast<int>(state.range(0)));
        Remove kRemove(pkEdit);
        if (!pkEdit || !pkEdit->GetLabel()->IsBidi())
        {
            state.SkipWithError("the dialog holds no right-to-left edit");
            return;
        }
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        pkEdit->GetLabel()->GetRequiredTextSpace(fWidth, fHeight);
        benchmark::DoNotOptimize(fHeight);
    }
}

// A key typed into the edit and taken back, as the keyboard sends them.
void RightToLeftEditType(benchmark::State& state)
{
    TextBench& kBench = TextBench::Get();
    if (!kBench.Ready(state))
        return;
    const BidiOn kBidi;
    CGUIEdit* pkEdit = LoadedEdit(kBench, "rtl_edit", static_cast<int>(state.range(0)));
    Remove kRemove(pkEdit);
    if (!pkEdit || !pkEdit->GetLabel()->IsBidi())
    {
        state.SkipWithError("the dialog holds no right-to-left edit");
        return;
    }
    // Ordered for display up to its 1,024th unit, the text does not come back
    // whole from its display form past it; its length does.
    CGUIEditableText* pkText = pkEdit->GetLabel();
    const unsigned int uiEntries = pkText->GetWidths().GetQuantity();
    pkText->SetIndexOfWidthList(uiEntries / 2);
    for (auto _ : state)
    {
        pkEdit->DoChar(cusArabicLetter, KEYID_NONE, 0);
        pkEdit->DoKeyDown(KEYID_BACKSPACE, 0);
    }
    if (pkText->GetWidths().GetQuantity() != uiEntries)
        state.SkipWithError("the text did not come back to its length");
}

CGUIEditableText* RightToLeftLines(CGUIObject* pkField)
{
    CGUIBaseTextField* pkTextField = dynamic_cast<CGUIBaseTextField*>(pkField);
    CGUIEditableText* pkText = pkTextField ? dynamic_cast<CGUIEditableText*>(pkTextField->GetLabel()) : nullptr;
    return pkText && pkText->IsBidi() ? pkText : nullptr;
}

void RightToLeftLinesLoad(benchmark::State& state)
{
    TextBench& kBench = TextBench::Get();
    if (!kBench.Ready(state))
        return;
    const BidiOn kBidi;
    for (auto _ : state)
    {
        CGUIObject* pkField = kBench.Load(DialogName("rtl_editable", static_cast<int>(state.range(0))));
        Remove kRemove(pkField);
        CGUIEditableText* pkText = RightToLeftLines(pkField);
        if (!pkText)
        {
            state.SkipWithError("the dialog holds no right-to-left editable text");
            return;
        }
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        pkText->GetRequiredTextSpace(fWidth, fHeight);
        benchmark::DoNotOptimize(fHeight);
    }
}

// The whole text of that edit selected, with the cursor at its start (on the
// edit's right edge) blinking: each blink redraws the cursor's area, where the
// selection, the text and the cursor are drawn.
void RightToLeftSelectionBlink(benchmark::State& state)
{
    TextBench& kBench = TextBench::Get();
    if (!kBench.Ready(state))
        return;
    const BidiOn kBidi;
    CGUIEdit* pkEdit = LoadedEdit(kBench, "rtl_edit", static_cast<int>(state.range(0)));
    Remove kRemove(pkEdit);
    if (!pkEdit || !pkEdit->GetLabel()->IsBidi())
    {
        state.SkipWithError("the dialog holds no right-to-left edit");
        return;
    }
    CGUIEditableText* pkText = pkEdit->GetLabel();
    pkText->SetCursorPosition(0, 0);
    pkText->SetSelection(0, pkText->GetWidths().GetQuantity() - 1);
    pkEdit->EnsureCursorVisible();
    pkEdit->InvalidateArea();
    kBench.Redraw();
    for (auto _ : state)
    {
        pkEdit->DoAnimate(0.0f);
        kBench.Redraw();
    }
}

void RightToLeftLinesType(benchmark::State& state)
{
    TextBench& kBench = TextBench::Get();
    if (!kBench.Ready(state))
        return;
    const BidiOn kBidi;
    CGUIObject* pkField = kBench.Load(DialogName("rtl_paragraphs", static_cast<int>(state.range(0))));
    Remove kRemove(pkField);
    CGUIEditableText* pkText = RightToLeftLines(pkField);
    if (!pkText || pkText->GetText().Find(eC_String("\n")) == 0xFFFFFFFFu)
    {
        state.SkipWithError("the dialog holds no right-to-left editable text of paragraphs");
        return;
    }
    // Inside a word of the middle line, so that the backspace takes the letter typed.
    const eC_String kBefore(pkText->GetText());
    pkText->SetCursorPosition(2, pkText->GetLines().GetQuantity() / 2);
    const eC_String kLetter(&cusArabicLetter, 1);
    for (auto _ : state)
    {
        pkText->Insert(kLetter);
        const unsigned int uiCursor = pkText->GetCursorIndex();
        pkText->RemoveString(uiCursor - 1, uiCursor);
    }
    if (!(pkText->GetText() == kBefore))
        state.SkipWithError("the text did not come back to what it was");
}

// Registers a series at every size, named "series/N".
struct Series
{
    Series(const char* pcName, void (*pfnRow)(benchmark::State&)) : Series(pcName, pfnRow, aiSizes) {}
    template <size_t N>
    Series(const char* pcName, void (*pfnRow)(benchmark::State&), const int (&aiAt)[N])
    {
        benchmark::internal::Benchmark* pkRow = benchmark::RegisterBenchmark(pcName, pfnRow);
        for (const int iSize : aiAt)
            pkRow->Arg(iSize);
        pkRow->Unit(benchmark::kMicrosecond);
    }
};

const Series akSeries[] = {
    {"multiline_type_end", TypeEnd},
    {"multiline_type_middle", TypeMiddle},
    {"multiline_type_end_dialog", TypeEndDialog},
    {"multiline_type_middle_dialog", TypeMiddleDialog},
    {"richtext_setlabel", RichSetLabel},
    {"richtext_dialog", RichDialogLoad},
    {"singleline_redraw", EditRedraw},
    {"singleline_redraw_dialog", EditRedrawDialog},
    {"singleline_cursor_step", EditStep},
    {"singleline_cursor_step_dialog", EditStepDialog},
    {"text_layout", TextLayout},
    {"text_layout_dialog", TextLayoutDialog},
    {"text_redraw", TextRedraw},
    {"rtl_singleline_load_dialog", RightToLeftEditLoad, aiRightToLeftSizes},
    {"rtl_singleline_type_middle", RightToLeftEditType, aiRightToLeftSizes},
    {"rtl_multiline_load_dialog", RightToLeftLinesLoad, aiRightToLeftSizes},
    {"rtl_multiline_type_middle", RightToLeftLinesType, aiRightToLeftSizes},
    {"rtl_singleline_selection_blink", RightToLeftSelectionBlink, aiRightToLeftSizes},
};
}  // namespace
