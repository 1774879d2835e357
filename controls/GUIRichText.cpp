#include "Include/Core/Control/GUIRichText.h"

#include "Include/Core/Control/GUIObject.h"
#include "controls/GUITextShared.h"
#include "controls/GUITextUnits.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/StringOperations.h"
#include "comps/eC/code/eC_Printf.h"
#include "wrappers/FntWrap.h"
#include "wrappers/GfxWrap.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <map>
#include <new>
#include <vector>

using NTextUnits::Mid;
using NTextUnits::Prefix;
using NTextUnits::Suffix;
using NTextUnits::UnitAt;
using NTextUnits::cusLineFeed;

namespace
{
const char cacClassTag[] = "GUIRichText";
const unsigned int cuiNotFound = 0xFFFFFFFFu;
const unsigned short cusBlank = 0x20;
// A first blank not looked for yet.
const unsigned int cuiUnknown = 0xFFFFFFFEu;
// Words up to this many times this long are measured as one string.
const unsigned int cuiKnownPrefixes = 64;

const char* const capcTagKeys[CGUIRichText::TAG_COUNT] = {
    "TagBold",          "TagItalic",   "TagUnderlined", "TagColor",   "TagNoBreak", "TagLineBreak",
    "TagOrderedList",   "TagUnorderedList", "TagListItem", "TagOpening", "TagClosing", "TagFinished"};
const char* const capcTagDefaults[CGUIRichText::TAG_COUNT] = {"b",  "i",  "u", "color", "nobr", "br",
                                                              "ol", "ul", "li", "<",    ">",    "/"};
const char* const capcFontKeys[3] = {"BoldFontID", "ItalicFontID", "Bold-ItalicFontID"};

CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

bool Contains(const eC_String& kText, const eC_String& kPart)
{
    return kText.Find(kPart) != cuiNotFound;
}

unsigned int FindBlank(const eC_String& kText, unsigned int uiStart)
{
    for (unsigned int i = uiStart; i < kText.GetLength(); ++i)
        if (UnitAt(kText, i) == cusBlank)
            return i;
    return cuiNotFound;
}

eC_String Number(unsigned int uiNumber)
{
    char acText[16];
    eC_snprintf(acText, sizeof(acText), "%u. ", uiNumber);
    return eC_String(acText);
}

// Whether the needle stands in the text at uiAt (never for an empty needle).
bool StandsAt(const eC_String& kText, unsigned int uiAt, const eC_String& kNeedle)
{
    const unsigned int uiNeedle = kNeedle.GetLength();
    if (uiNeedle == 0 || uiAt + uiNeedle > kText.GetLength())
        return false;
    return std::equal(kNeedle.GetInternalUTF16(), kNeedle.GetInternalUTF16() + uiNeedle,
                      kText.GetInternalUTF16() + uiAt);
}

// The tags open while a rich text is parsed. What a run takes from them is which
// kinds are open, how many line-break tags are, and the value of the oldest open
// colour tag that has one; closing a tag removes the most recently opened tag of
// its name. So they are counted by kind, stacked by name and, for their colours,
// kept in the order they were opened: a run or a tag costs the same however many
// tags are open.
class OpenTags
{
public:
    // A tag's kind as a run tells it: the first of these it is.
    enum Kind_t
    {
        KIND_BOLD,
        KIND_ITALIC,
        KIND_COLOR,
        KIND_UNDERLINED,
        KIND_NOBREAK,
        KIND_LINEBREAK,
        KIND_OTHER,
        KIND_COUNT
    };

    explicit OpenTags(const eC_String* pkTags) : m_pkTags(pkTags), m_uiOpen(0), m_ulOpened(0)
    {
        for (unsigned int& uiCount : m_auiCounts)
            uiCount = 0;
    }

    void Open(const eC_String& kTag)
    {
        Name_t& kName = NameOf(kTag);
        kName.kOpenedAt.push_back(++m_ulOpened);
        ++m_auiCounts[kName.eKind];
        ++m_uiOpen;
        if (kName.bColor)
            m_kColors[m_ulOpened] = kName.uiColor;
    }

    // Closes the most recently opened tag of the name; false when none is open.
    bool Close(const eC_String& kTag)
    {
        const auto kFound = m_kNames.find(kTag);
        if (kFound == m_kNames.end() || kFound->second.kOpenedAt.empty())
            return false;
        Forget(kFound->second, kFound->second.kOpenedAt.back());
        kFound->second.kOpenedAt.pop_back();
        return true;
    }

    // Closes every open tag of the name.
    void CloseAll(const eC_String& kTag)
    {
        const auto kFound = m_kNames.find(kTag);
        if (kFound == m_kNames.end())
            return;
        for (const unsigned long ulOpenedAt : kFound->second.kOpenedAt)
            Forget(kFound->second, ulOpenedAt);
        kFound->second.kOpenedAt.clear();
    }

    bool IsEmpty() const { return m_uiOpen == 0; }
    unsigned int Count(Kind_t eKind) const { return m_auiCounts[eKind]; }
    // The colour of the oldest open colour tag with a value, the outermost.
    bool Color(unsigned int& uiColor) const
    {
        if (m_kColors.empty())
            return false;
        uiColor = m_kColors.begin()->second;
        return true;
    }

private:
    struct Name_t
    {
        Kind_t eKind;
        bool bColor;
        unsigned int uiColor;
        std::vector<unsigned long> kOpenedAt;
    };

    Name_t& NameOf(const eC_String& kTag)
    {
        const auto kFound = m_kNames.find(kTag);
        if (kFound != m_kNames.end())
            return kFound->second;
        Name_t kName = {KIND_OTHER, false, 0, std::vector<unsigned long>()};
        const eC_String& kColor = m_pkTags[CGUIRichText::TAG_COLOR];
        if (kTag == m_pkTags[CGUIRichText::TAG_BOLD])
            kName.eKind = KIND_BOLD;
        else if (kTag == m_pkTags[CGUIRichText::TAG_ITALIC])
            kName.eKind = KIND_ITALIC;
        else if (!kColor.IsEmpty() && Contains(kTag, kColor))
        {
            kName.eKind = KIND_COLOR;
            // The value follows the first five characters; a value without a digit
            // is no colour (the scan would read it as 0).
            const eC_String kValue = Suffix(kTag, 5);
            char* pcValue = kValue.ToASCII_Alloc();
            kName.bColor = pcValue && std::isxdigit(static_cast<unsigned char>(pcValue[0])) &&
                           eC_sscanf(pcValue, "%x", &kName.uiColor) == 1;
            delete[] pcValue;
        }
        else if (kTag == m_pkTags[CGUIRichText::TAG_UNDERLINED])
            kName.eKind = KIND_UNDERLINED;
        else if (kTag == m_pkTags[CGUIRichText::TAG_NOBREAK])
            kName.eKind = KIND_NOBREAK;
        else if (kTag == m_pkTags[CGUIRichText::TAG_LINEBREAK])
            kName.eKind = KIND_LINEBREAK;
        return m_kNames.insert(std::make_pair(kTag, kName)).first->second;
    }

    void Forget(const Name_t& kName, unsigned long ulOpenedAt)
    {
        --m_auiCounts[kName.eKind];
        --m_uiOpen;
        if (kName.bColor)
            m_kColors.erase(ulOpenedAt);
    }

    const eC_String* m_pkTags;
    std::map<eC_String, Name_t> m_kNames;
    std::map<unsigned long, unsigned int> m_kColors;
    unsigned int m_auiCounts[KIND_COUNT];
    unsigned int m_uiOpen;
    unsigned long m_ulOpened;
};
}  // namespace

CGUIRichText::CRichTextFragment::CRichTextFragment()
    : eFont(0),
      fWidth(0.0f),
      fHeight(0.0f),
      uiLine(0),
      ubStyle(0),
      bBreakable(true),
      uiLineBreaks(0),
      uiListNumber(0),
      eListType(LIST_NONE),
      uiTextOffset(0)
{
    for (unsigned int& uiColor : auiColors)
        uiColor = 0;
}

CGUIRichText::CGUIRichText(const CGUIObject* pkParent, const TextResource_t& eTextID, const float& fX,
                           const float& fY, const bool& bSingleLine)
    : CGUIText(pkParent, eTextID, fX, fY, bSingleLine)
{
    Init();
}

CGUIRichText::CGUIRichText(const CGUIObject* pkParent, const eC_String& kText, const float& fX, const float& fY,
                           const bool& bSingleLine)
    : CGUIText(pkParent, kText, fX, fY, bSingleLine)
{
    Init();
}

CGUIRichText::CGUIRichText(const CGUIRichText& kOther) : CGUIText(kOther)
{
    for (unsigned int i = 0; i < 3; ++i)
    {
        m_aeRichFonts[i] = kOther.m_aeRichFonts[i];
        m_abRichRequested[i] = false;
    }
    for (unsigned int i = 0; i < TAG_COUNT; ++i)
        m_akTags[i] = kOther.m_akTags[i];
    m_bPreformat = kOther.m_bPreformat;
    m_fSpaceWidth = kOther.m_fSpaceWidth;
    m_fSignWidth = kOther.m_fSignWidth;
    m_fListIndent = kOther.m_fListIndent;
    m_kListSign = kOther.m_kListSign;
    RequestRichFonts();
    ParseTextToRich();
    SetXMLTag(cacClassTag);
}

void CGUIRichText::Init()
{
    for (unsigned int i = 0; i < 3; ++i)
    {
        m_aeRichFonts[i] = 0;
        m_abRichRequested[i] = false;
    }
    for (unsigned int i = 0; i < TAG_COUNT; ++i)
        m_akTags[i] = capcTagDefaults[i];
    m_bPreformat = true;
    m_fSpaceWidth = 0.0f;
    m_fSignWidth = 0.0f;
    m_fListIndent = 5.0f;
    m_kListSign = "* ";
    ParseTextToRich();
    SetXMLTag(cacClassTag);
}

CGUIRichText::~CGUIRichText()
{
    ReleaseRichFonts();
}

// ---- Fonts ----

void CGUIRichText::ReleaseRichFonts()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    for (unsigned int i = 0; i < 3; ++i)
    {
        if (m_abRichRequested[i] && kRegistry.HasResourceManager())
            kRegistry.GetResourceManager().FreeFontResource(m_aeRichFonts[i]);
        m_abRichRequested[i] = false;
    }
}

void CGUIRichText::RequestRichFonts()
{
    for (unsigned int i = 0; i < 3; ++i)
        if (m_aeRichFonts[i] != 0 && !m_abRichRequested[i])
        {
            CGUIComponentManager::GetInstance().GetResourceManager().RequestFontResource(m_aeRichFonts[i]);
            m_abRichRequested[i] = true;
        }
}

FontResource_t CGUIRichText::RichFont(unsigned int uiSlot) const
{
    return m_aeRichFonts[uiSlot] != 0 ? m_aeRichFonts[uiSlot] : m_eFont;
}

void CGUIRichText::SetRichFonts(const FontResource_t& eNormal, const FontResource_t& eBold,
                                const FontResource_t& eItalic, const FontResource_t& eBoldItalic)
{
    ReleaseRichFonts();
    CGUIText::SetFont(eNormal);
    m_aeRichFonts[0] = eBold;
    m_aeRichFonts[1] = eItalic;
    m_aeRichFonts[2] = eBoldItalic;
    RequestRichFonts();
    ParseTextToRich();
}

void CGUIRichText::SetFont(const FontResource_t& eFontID)
{
    SetRichFonts(eFontID, eFontID, eFontID, eFontID);
}

// ---- Text and colours ----

void CGUIRichText::SetTextColor(const unsigned int& uiStandard, const unsigned int& uiHighlighted,
                                const unsigned int& uiGrayedOut, const unsigned int& uiPressed)
{
    CGUIText::SetTextColor(uiStandard, uiHighlighted, uiGrayedOut, uiPressed);
    ParseTextToRich();
}

void CGUIRichText::SetTextString(const eC_String& kText)
{
    CGUIText::SetTextString(kText);
    m_bPreformat = true;
    ParseTextToRich();
}

void CGUIRichText::SetTextID(const TextResource_t& eTextID)
{
    CGUIText::SetTextID(eTextID);
    m_bPreformat = true;
    ParseTextToRich();
}

void CGUIRichText::OnNotification()
{
    unsigned int auiBefore[4];
    GetTextColor(auiBefore[0], auiBefore[1], auiBefore[2], auiBefore[3]);
    CGUIText::OnNotification();
    unsigned int auiAfter[4];
    GetTextColor(auiAfter[0], auiAfter[1], auiAfter[2], auiAfter[3]);
    for (unsigned int i = 0; i < 4; ++i)
        if (auiBefore[i] != auiAfter[i])
        {
            ParseTextToRich();
            m_bLayoutDirty = true;
            return;
        }
}

void CGUIRichText::SetTag(Tag_t eTag, const eC_String& kValue)
{
    if (eTag >= TAG_COUNT)
        return;
    m_akTags[eTag] = kValue;
    ParseTextToRich();
}

void CGUIRichText::SetListIndent(float fIndent)
{
    m_fListIndent = fIndent;
    m_bLayoutDirty = true;
}

void CGUIRichText::SetListSign(const eC_String& kSign)
{
    m_kListSign = kSign;
    ParseTextToRich();
}

// ---- Parsing ----

void CGUIRichText::PreformatText()
{
    CreateLocalTextCopy();
    if (!m_pkLocalString)
        return;
    // Line feeds become blanks, runs of blanks one blank, and a blank at the start
    // and one at the end go: in one pass.
    eC_String& kText = *m_pkLocalString;
    const unsigned int uiLength = kText.GetLength();
    const unsigned short* pusText = kText.GetInternalUTF16();
    std::vector<unsigned short> kUnits;
    kUnits.reserve(uiLength + 1);
    bool bChanged = false;
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        const unsigned short usUnit = pusText[i] == cusLineFeed ? cusBlank : pusText[i];
        bChanged = bChanged || usUnit != pusText[i];
        if (usUnit == cusBlank && (kUnits.empty() || kUnits.back() == cusBlank))
            continue;
        kUnits.push_back(usUnit);
    }
    if (!kUnits.empty() && kUnits.back() == cusBlank)
        kUnits.pop_back();
    if (!bChanged && kUnits.size() == uiLength)
        return;
    if (kUnits.empty())
    {
        kText = eC_String("");
        return;
    }
    unsigned short* pusBuffer = new (std::nothrow) unsigned short[kUnits.size() + 1];
    if (!pusBuffer)
        return;
    std::copy(kUnits.begin(), kUnits.end(), pusBuffer);
    pusBuffer[kUnits.size()] = 0;
    kText.AssignBuffer(pusBuffer, static_cast<unsigned int>(kUnits.size() + 1) * 2u, false);
}

void CGUIRichText::ExtractTag(eC_String& kRest, eC_String& kTag) const
{
    const unsigned int uiOpen = kRest.Find(m_akTags[TAG_OPENING]);
    kRest = Suffix(kRest, uiOpen == cuiNotFound ? 1 : uiOpen + 1);
    const unsigned int uiClose = kRest.Find(m_akTags[TAG_CLOSING]);
    if (uiClose == cuiNotFound)
    {
        kTag = kRest;
        kRest = ms_ckEmptyString;
        return;
    }
    kTag = Prefix(kRest, uiClose);
    kRest = Suffix(kRest, uiClose + 1);
}

void CGUIRichText::PreparePrintForFragment(const CRichTextFragment& kFragment) const
{
    CGfxWrap& kGfx = Gfx();
    kGfx.SetFont(kFragment.eFont);
    kGfx.SetFontSpacing(m_fFontSpacing);
    SetFontWrapRotation(m_eRotation);
    if (!m_pkParent)
        return;
    kGfx.SetForegroundColor(kFragment.auiColors[StateColorIndex(*m_pkParent)]);
}

void CGUIRichText::MeasureFragment(CRichTextFragment& kFragment) const
{
    PreparePrintForFragment(kFragment);
    Measure(kFragment.kText, kFragment.fWidth, kFragment.fHeight);
}

void CGUIRichText::ParseTextToRich()
{
    if (m_eFont == 0 && m_aeRichFonts[0] == 0 && m_aeRichFonts[1] == 0 && m_aeRichFonts[2] == 0)
        return;
    // Nothing can be measured before the wrappers exist.
    if (!CGUIComponentManager::GetInstance().HasGfxWrap())
        return;
    PreformatText();
    CGfxWrap& kGfx = Gfx();
    kGfx.SetFont(m_eFont);
    kGfx.SetFontSpacing(m_fFontSpacing);
    SetFontWrapRotation(CGUICommonEnums::ROTATION_0);
    float fHeight = 0.0f;
    Measure(ms_ckSingleSpace, m_fSpaceWidth, fHeight);
    Measure(m_kListSign, m_fSignWidth, fHeight);
    m_fLineHeight = 0.0f;

    const bool bMarks = ContainsHyphenationMarks(GetText());
    if (bMarks)
        m_kHyphenationMarks.RemoveAll();
    unsigned int uiOffset = 0;

    m_kParsed.RemoveAll();
    m_bLayoutDirty = true;
    OpenTags kOpen(m_akTags);
    unsigned char eListType = LIST_NONE;
    unsigned int uiListNumber = 0;
    unsigned int auiColors[4];
    GetTextColor(auiColors[0], auiColors[1], auiColors[2], auiColors[3]);
    const eC_String& kOpening = m_akTags[TAG_OPENING];
    // The text is read from a position on, never copied but for the runs it holds.
    const eC_String& kText = GetText();
    const unsigned int uiLength = kText.GetLength();
    unsigned int uiPos = 0;

    // The run's text moves into the list.
    const auto Append = [&](CRichTextFragment& kRun) {
        if (bMarks)
            CollectHyphenationMarks(kRun.kText, uiOffset);
        kRun.uiTextOffset = uiOffset;
        uiOffset += kRun.kText.GetLength();
        MeasureFragment(kRun);
        eC_String kRunText;
        kRunText.Swap(kRun.kText);
        m_kParsed.AddAtEnd(kRun);
        m_kParsed.GetLastNode()->value.kText.Swap(kRunText);
    };

    while (uiPos < uiLength)
    {
        CRichTextFragment kRun;
        kRun.eFont = m_eFont;
        for (unsigned int i = 0; i < 4; ++i)
            kRun.auiColors[i] = auiColors[i];
        kRun.uiListNumber = uiListNumber;
        kRun.eListType = eListType;

        const unsigned int uiOpen = kText.Find(kOpening, uiPos);
        if (uiOpen == cuiNotFound)
        {
            kRun.kText = Mid(kText, uiPos, uiLength - uiPos);
            Append(kRun);
            break;
        }
        if (uiOpen > uiPos)
        {
            CRichTextFragment kBefore(kRun);
            kBefore.kText = Mid(kText, uiPos, uiOpen - uiPos);
            Append(kBefore);
            uiPos = uiOpen;
        }
        while (uiPos < uiLength && StandsAt(kText, uiPos, kOpening))
        {
            // The opening delimiter counts as one character, the closing one too; a
            // tag without a closing delimiter takes the rest of the text.
            const unsigned int uiName = uiPos + 1;
            const unsigned int uiClose = kText.Find(m_akTags[TAG_CLOSING], uiName);
            const unsigned int uiEnd = uiClose == cuiNotFound ? uiLength : uiClose;
            const eC_String kTag = Mid(kText, uiName, uiEnd - uiName);
            uiPos = uiClose == cuiNotFound ? uiLength : uiClose + 1;
            if (!Contains(kTag, m_akTags[TAG_FINISHED]))
            {
                kOpen.Open(kTag);
                if (kTag == m_akTags[TAG_ORDERED_LIST])
                    eListType = LIST_ORDERED;
                else if (kTag == m_akTags[TAG_UNORDERED_LIST])
                    eListType = LIST_UNORDERED;
                else if (kTag == m_akTags[TAG_LIST_ITEM])
                {
                    if (!m_kParsed.IsEmpty())
                        kOpen.Open(m_akTags[TAG_LINEBREAK]);
                    ++uiListNumber;
                }
                continue;
            }
            const eC_String kName = Suffix(kTag, 1);
            if (!kOpen.Close(kName))
            {
                CGUITrace::LogError("CGUIRichText::ParseTextToRich: Closing tag /" + kName +
                                    " found. But it wasn't opened before!\n");
                continue;
            }
            if (kName == m_akTags[TAG_ORDERED_LIST] || kName == m_akTags[TAG_UNORDERED_LIST])
            {
                kOpen.Open(m_akTags[TAG_LINEBREAK]);
                eListType = LIST_NONE;
                uiListNumber = 0;
            }
        }
        if (kOpen.IsEmpty())
            continue;

        const unsigned int uiNext = kText.Find(kOpening, uiPos);
        const unsigned int uiRunEnd = uiNext == cuiNotFound ? uiLength : uiNext;
        kRun.kText = Mid(kText, uiPos, uiRunEnd - uiPos);
        uiPos = uiRunEnd;
        // The template's number was taken before this run's tags were read.
        const bool bNewItem = kRun.uiListNumber != uiListNumber && eListType != LIST_NONE;
        kRun.uiListNumber = uiListNumber;
        kRun.eListType = eListType;
        // Taken from the most recent tag to the oldest, bold and italic together
        // make the bold-italic font, and the oldest colour with a value wins.
        const bool bBold = kOpen.Count(OpenTags::KIND_BOLD) > 0;
        const bool bItalic = kOpen.Count(OpenTags::KIND_ITALIC) > 0;
        if (bBold || bItalic)
            kRun.eFont = bBold && bItalic ? RichFont(2) : bBold ? RichFont(0) : RichFont(1);
        if (bBold)
            kRun.ubStyle |= STYLE_BOLD;
        if (bItalic)
            kRun.ubStyle |= STYLE_ITALIC;
        unsigned int uiColor = 0;
        if (kOpen.Color(uiColor))
            for (unsigned int i = 0; i < 4; ++i)
                kRun.auiColors[i] = uiColor;
        if (kOpen.Count(OpenTags::KIND_UNDERLINED) > 0)
            kRun.ubStyle |= STYLE_UNDERLINED;
        if (kOpen.Count(OpenTags::KIND_NOBREAK) > 0)
            kRun.bBreakable = false;
        kRun.uiLineBreaks = kOpen.Count(OpenTags::KIND_LINEBREAK);
        // A line break acts once.
        kOpen.CloseAll(m_akTags[TAG_LINEBREAK]);
        if (bNewItem)
            kRun.kText = (eListType == LIST_UNORDERED ? m_kListSign : Number(uiListNumber)) + kRun.kText;
        Append(kRun);
    }
}

// ---- Layout ----

// Fills the lines of a rich text with its runs, one run after the other, in the
// layout's list. It owns what the filling carries from run to run: the line being
// filled, the room left on it and below it, whether the text was cut, the list
// item whose sign the last indented line followed and the rest of a split run.
// Every line up to m_uiLine has its width in m_kLineWidths, indent included; a
// run is placed on m_uiLine, which took its indent once m_uiIndented is m_uiLine.
class CGUIRichText::LineCursor
{
public:
    typedef ListNode<CRichTextFragment> Node_t;

    explicit LineCursor(CGUIRichText& kText)
        : m_kText(kText),
          m_fLineLength(kText.LineBudget()),
          m_fLineLeft(m_fLineLength),
          m_fRoomLeft(kText.StackBudget() - kText.m_fLineHeight),
          m_uiLine(0),
          m_bCut(false),
          m_bHaveItem(false),
          m_uiItem(0),
          m_uiIndented(cuiNotFound),
          m_bLineEmpty(true),
          m_bEndedWithSpace(false),
          m_pkRestNode(nullptr),
          m_kLineWidths(1, 0.0f),
          m_bCleared(false)
    {
    }

    // Lays out the node's run: placed on the line, split over lines or removed.
    // Returns the node to go on with, null when the layout ends.
    Node_t* Place(Node_t* pkNode);
    // Hands the line widths and the height over to the text.
    void Finish();

private:
    // The line's first run takes the list indent, once per line.
    void StartLine(const CRichTextFragment& kFragment);
    // The next line starts empty, or, with no room left for it, the text is cut.
    void EndLine();
    // The run (a breakable one wider than what is left of the line) split where it
    // breaks; its rest, a node of its own, goes on on the next line.
    Node_t* Split(Node_t* pkNode, Rest_t& kHere, unsigned int uiOffset);
    // A run that must not break and does not fit starts the next line, cut to it
    // when it is wider.
    Node_t* MoveOn(Node_t* pkNode, Rest_t& kHere);
    // The run was placed on uiLine, which widens by it.
    Node_t* Placed(Node_t* pkNode, unsigned int uiLine);
    void Widen(unsigned int uiLine, float fWidth);
    Node_t* Remove(Node_t* pkNode);

    CGUIRichText& m_kText;
    const float m_fLineLength;
    float m_fLineLeft;
    float m_fRoomLeft;
    unsigned int m_uiLine;
    bool m_bCut;
    bool m_bHaveItem;
    unsigned int m_uiItem;
    unsigned int m_uiIndented;
    // Whether the line holds no run yet: a split there must place something.
    bool m_bLineEmpty;
    // Whether the last run placed ended in a blank: the next one's leading blank goes.
    bool m_bEndedWithSpace;
    // A run's text begins uiSkip characters into its string: the rest of a split
    // run keeps the run's whole string until it is placed, so no split copies
    // what is still to come.
    Rest_t m_kRest;
    Node_t* m_pkRestNode;
    std::vector<float> m_kLineWidths;
    // A first run with nothing left after its leading blank empties the whole
    // layout, which then has no height.
    bool m_bCleared;
};

CGUIRichText::LineCursor::Node_t* CGUIRichText::LineCursor::Place(Node_t* pkNode)
{
    CRichTextFragment& kFragment = pkNode->value;
    Rest_t kHere;
    if (pkNode == m_pkRestNode)
    {
        kHere = m_kRest;
        m_pkRestNode = nullptr;
    }
    for (unsigned int i = 0; i < kFragment.uiLineBreaks && !m_bCut; ++i)
        EndLine();
    kFragment.uiLine = m_uiLine;
    if (m_bCut)
    {
        m_kText.m_bTextCut = true;
        return Remove(pkNode);
    }
    const unsigned int uiOffset = kFragment.uiTextOffset;
    if (m_fLineLeft == m_fLineLength || m_bEndedWithSpace)
        m_kText.DropLeadingSpace(kFragment, kHere.uiSkip);
    if (kHere.uiSkip >= kFragment.kText.GetLength())
    {
        if (pkNode != m_kText.m_kLayout.GetFirstNode())
            return Remove(pkNode);
        m_kText.m_kLayout.RemoveAll();
        m_kLineWidths.assign(1, 0.0f);
        m_bCleared = true;
        return nullptr;
    }
    StartLine(kFragment);
    m_kLineWidths[m_uiLine] = m_fLineLength - m_fLineLeft;
    if (kFragment.fWidth <= m_fLineLeft)
    {
        m_fLineLeft -= kFragment.fWidth;
        m_kText.Settle(kFragment, kHere.uiSkip);
        return Placed(pkNode, m_uiLine);
    }
    if (m_kText.m_bSingleLine || m_kText.m_fLineHeight > m_fRoomLeft)
    {
        m_kText.Settle(kFragment, kHere.uiSkip);
        m_kText.FitFragmentWithEllipsis(kFragment, m_fLineLeft);
        m_bCut = true;
        return Placed(pkNode, m_uiLine);
    }
    return kFragment.bBreakable ? Split(pkNode, kHere, uiOffset) : MoveOn(pkNode, kHere);
}

void CGUIRichText::LineCursor::Finish()
{
    if (!m_bCleared)
        m_kText.m_fRequiredHeight = static_cast<float>(m_uiLine + 1) * m_kText.m_fLineHeight;
    m_kText.m_kLineWidths.SetQuantity(static_cast<unsigned int>(m_kLineWidths.size()), false);
    std::copy(m_kLineWidths.begin(), m_kLineWidths.end(), m_kText.m_kLineWidths.GetArray());
}

void CGUIRichText::LineCursor::StartLine(const CRichTextFragment& kFragment)
{
    if (m_uiIndented == m_uiLine)
        return;
    m_uiIndented = m_uiLine;
    if (kFragment.eListType == LIST_NONE)
        return;
    // An item's first line leaves room for its sign, which the run's text begins
    // with; its further lines hang under the text after the sign.
    if (!m_bHaveItem || kFragment.uiListNumber != m_uiItem)
    {
        m_bHaveItem = true;
        m_uiItem = kFragment.uiListNumber;
        m_fLineLeft -= m_kText.m_fListIndent;
    }
    else
        m_fLineLeft -= m_kText.m_fListIndent + m_kText.GetListSignSpace(static_cast<ListType_t>(kFragment.eListType),
                                                                        kFragment.uiListNumber);
}

void CGUIRichText::LineCursor::EndLine()
{
    if (m_fRoomLeft < m_kText.m_fLineHeight)
    {
        m_bCut = true;
        return;
    }
    ++m_uiLine;
    m_kLineWidths.resize(m_uiLine + 1, 0.0f);
    m_kLineWidths[m_uiLine] = 0.0f;
    m_fLineLeft = m_fLineLength;
    m_fRoomLeft -= m_kText.m_fLineHeight;
    m_bLineEmpty = true;
}

CGUIRichText::LineCursor::Node_t* CGUIRichText::LineCursor::Split(Node_t* pkNode, Rest_t& kHere,
                                                                  unsigned int uiOffset)
{
    CRichTextFragment& kFragment = pkNode->value;
    CRichTextFragment kRestFragment = WithoutText(kFragment);
    Rest_t kTail;
    if (!m_kText.SplitFragment(kFragment, kHere, kRestFragment, kTail, m_fLineLeft, uiOffset, m_bLineEmpty))
    {
        // Nothing to split: the rest is the fragment again, as its copy.
        m_kText.Settle(kFragment, kHere.uiSkip);
        kRestFragment.kText = kFragment.kText;
    }
    if (kTail.uiSkip >= kRestFragment.kText.GetLength())
    {
        // A glyph wider than the whole line, placed alone: nothing follows.
        m_fLineLeft -= kFragment.fWidth;
        Widen(m_uiLine, kFragment.fWidth);
        m_bEndedWithSpace = false;
        m_bLineEmpty = false;
        return pkNode->pNext;
    }
    const unsigned int uiHeadLine = m_uiLine;
    EndLine();
    kRestFragment.uiLineBreaks = 0;
    kRestFragment.uiLine = m_uiLine;
    // The rest's node takes over the run's string.
    eC_String kWhole;
    kWhole.Swap(kRestFragment.kText);
    FragmentList_t::Iterator kAt(pkNode);
    m_kText.m_kLayout.AddAfter(kRestFragment, kAt);
    m_pkRestNode = pkNode->pNext;
    m_pkRestNode->value.kText.Swap(kWhole);
    m_kRest = kTail;
    if (!kFragment.kText.IsEmpty())
        return Placed(pkNode, uiHeadLine);
    // The whole run moved on.
    m_bLineEmpty = true;
    m_bEndedWithSpace = false;
    return Remove(pkNode);
}

CGUIRichText::LineCursor::Node_t* CGUIRichText::LineCursor::MoveOn(Node_t* pkNode, Rest_t& kHere)
{
    CRichTextFragment& kFragment = pkNode->value;
    // The text is not cut here, so the next line has room.
    EndLine();
    m_uiIndented = m_uiLine;
    kFragment.uiLine = m_uiLine;
    m_kText.DropLeadingSpace(kFragment, kHere.uiSkip);
    m_kText.Settle(kFragment, kHere.uiSkip);
    m_fLineLeft = m_fLineLength - kFragment.fWidth;
    const unsigned int uiRunLine = m_uiLine;
    if (kFragment.fWidth > m_fLineLength)
    {
        m_kText.FitFragmentWithEllipsis(kFragment, m_fLineLength);
        EndLine();
    }
    return Placed(pkNode, uiRunLine);
}

CGUIRichText::LineCursor::Node_t* CGUIRichText::LineCursor::Placed(Node_t* pkNode, unsigned int uiLine)
{
    const CRichTextFragment& kFragment = pkNode->value;
    Widen(uiLine, kFragment.fWidth);
    const unsigned int uiLength = kFragment.kText.GetLength();
    m_bEndedWithSpace = uiLength > 0 && UnitAt(kFragment.kText, uiLength - 1) == cusBlank;
    m_bLineEmpty = m_uiLine != uiLine;
    return pkNode->pNext;
}

void CGUIRichText::LineCursor::Widen(unsigned int uiLine, float fWidth)
{
    m_kLineWidths[uiLine] += fWidth;
    if (m_kLineWidths[uiLine] > m_kText.m_fRequiredWidth)
        m_kText.m_fRequiredWidth = m_kLineWidths[uiLine];
}

CGUIRichText::LineCursor::Node_t* CGUIRichText::LineCursor::Remove(Node_t* pkNode)
{
    Node_t* pkNext = pkNode->pNext;
    m_kText.m_kLayout.Remove(pkNode);
    return pkNext;
}

float CGUIRichText::GetListSignSpace(ListType_t eType, unsigned int uiNumber) const
{
    if (eType == LIST_UNORDERED)
        return m_fSignWidth;
    if (eType != LIST_ORDERED)
        return 0.0f;
    CGfxWrap& kGfx = Gfx();
    kGfx.SetFont(m_eFont);
    kGfx.SetFontSpacing(m_fFontSpacing);
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    Measure(Number(uiNumber), fWidth, fHeight);
    return fWidth;
}

unsigned int CGUIRichText::Rest_t::FirstBlank(const eC_String& kText)
{
    // A blank found before stays the first until the splits pass it.
    if (uiFirstBlank != cuiNotFound && uiFirstBlank < uiSkip)
        uiFirstBlank = cuiUnknown;
    if (uiFirstBlank == cuiUnknown)
        uiFirstBlank = FindBlank(kText, uiSkip);
    return uiFirstBlank == cuiNotFound ? cuiNotFound : uiFirstBlank - uiSkip;
}

bool CGUIRichText::DropLeadingSpace(CRichTextFragment& kFragment, unsigned int& uiSkip) const
{
    if (UnitAt(kFragment.kText, uiSkip) != cusBlank)
        return false;
    ++uiSkip;
    kFragment.fWidth -= m_fSpaceWidth;
    ++kFragment.uiTextOffset;
    return true;
}

void CGUIRichText::Settle(CRichTextFragment& kFragment, unsigned int& uiSkip) const
{
    if (uiSkip == 0)
        return;
    eC_String kRest = Suffix(kFragment.kText, uiSkip);
    kFragment.kText.Swap(kRest);
    uiSkip = 0;
}

void CGUIRichText::FitFragmentWithEllipsis(CRichTextFragment& kFragment, float fAvailable)
{
    if (kFragment.kText.IsEmpty() || kFragment.fWidth <= fAvailable)
        return;
    m_bTextCut = true;
    PreparePrintForFragment(kFragment);
    float fEllipsis = 0.0f;
    float fHeight = 0.0f;
    Measure(ms_kEllipsis, fEllipsis, fHeight);
    const unsigned int uiFit =
        Gfx().FittingNumCharsInRange(&kFragment.kText, 0, kFragment.kText.GetLength(), fAvailable - fEllipsis);
    kFragment.kText = Prefix(kFragment.kText, uiFit) + ms_kEllipsis;
    MeasureFragment(kFragment);
}

bool CGUIRichText::SplitFragment(CRichTextFragment& kFragment, Rest_t& kHead, CRichTextFragment& kRest,
                                 Rest_t& kTail, float fAvailable, unsigned int uiOffset, bool bFreshLine)
{
    // The fragment's text is kFragment.kText from kHead.uiSkip on.
    const eC_String& kText = kFragment.kText;
    const unsigned int uiSkip = kHead.uiSkip;
    if (uiSkip >= kText.GetLength() || kFragment.fWidth <= fAvailable)
        return false;
    const unsigned int uiLength = kText.GetLength() - uiSkip;
    PreparePrintForFragment(kFragment);
    unsigned int uiFit = Gfx().FittingNumCharsInRange(&kText, uiSkip, kText.GetLength(), fAvailable);
    if (uiFit > uiLength)
        uiFit = uiLength;
    unsigned int uiSplit = RunBreak(kFragment, kHead, uiFit, uiOffset);
    if (uiSplit == cuiNotFound)
        uiSplit = MovesOnWhole(kFragment, kHead, uiOffset) ? 0 : uiFit;
    // On a line of its own a run always places something, or the layout would
    // move it on for ever.
    if (uiSplit == 0 && bFreshLine)
        uiSplit = uiFit > 0 ? uiFit : 1;
    // The head is copied out; the rest keeps the whole text and starts further on.
    const float fOldWidth = kFragment.fWidth;
    eC_String kHeadText = Mid(kText, uiSkip, uiSplit);
    kRest.kText.Swap(kFragment.kText);
    kFragment.kText.Swap(kHeadText);
    kTail.uiSkip = uiSkip + uiSplit;
    kTail.uiFirstBlank = kHead.uiFirstBlank;
    kHead.uiSkip = 0;
    kRest.uiTextOffset = kFragment.uiTextOffset + uiSplit;
    MeasureFragment(kFragment);
    kRest.fWidth = fOldWidth - kFragment.fWidth;
    return true;
}

unsigned int CGUIRichText::RunBreak(const CRichTextFragment& kFragment, Rest_t& kHead, unsigned int uiFit,
                                    unsigned int uiOffset) const
{
    // A run breaks as a line does (LineEnd: after the last blank among the
    // characters that fit) but for three rules of its own. A blank at its first
    // position is a break too, as a run starts in the middle of its line (a blank
    // at a line's start was dropped before). When no blank fits, a first blank
    // exactly at the fit is a break after it: the blank overhanging the line's end
    // shows nothing. And it breaks at the last hyphenation mark among the
    // characters that fit, with no hyphen, instead of at a piece whose hyphen
    // fits: LineEnd is given only the characters that fit and counts none of them
    // as fitting, so that it tries no piece.
    const eC_String& kText = kFragment.kText;
    const unsigned int uiSkip = kHead.uiSkip;
    const ListNode<unsigned int>* pkMark = nullptr;
    bool bHyphen = false;
    const unsigned int uiEnd = LineEnd(kText, uiSkip, uiFit, uiFit, uiOffset, 0, pkMark, bHyphen);
    // Without a blank to break after, the line ends after the uiFit.
    if (uiEnd < uiFit || (uiFit > 0 && UnitAt(kText, uiSkip + uiFit - 1) == cusBlank))
        return uiEnd;
    if (uiFit > 0 && UnitAt(kText, uiSkip) == cusBlank)
        return 1;
    if (kHead.FirstBlank(kText) == uiFit)
        return uiFit + 1;
    for (ListNode<unsigned int>* pkNode = m_kHyphenationMarks.GetLastNode(); pkNode; pkNode = pkNode->pPrev)
        if (pkNode->value > uiOffset && pkNode->value <= uiOffset + uiFit)
            return pkNode->value - uiOffset;
    return cuiNotFound;
}

bool CGUIRichText::MovesOnWhole(const CRichTextFragment& kFragment, Rest_t& kHead, unsigned int uiOffset) const
{
    const eC_String& kText = kFragment.kText;
    const unsigned int uiSkip = kHead.uiSkip;
    const unsigned int uiLength = kText.GetLength() - uiSkip;
    float fFresh = LineBudget();
    if (kFragment.eListType != LIST_NONE)
        fFresh -=
            m_fListIndent + GetListSignSpace(static_cast<ListType_t>(kFragment.eListType), kFragment.uiListNumber);
    PreparePrintForFragment(kFragment);
    if (kFragment.fWidth < fFresh)
        return true;
    const unsigned int uiFirstBlank = kHead.FirstBlank(kText);
    if (NarrowerThan(kText, uiSkip, uiFirstBlank == cuiNotFound ? uiLength : uiFirstBlank, fFresh))
        return true;
    // Its text up to its first mark.
    for (ListNode<unsigned int>* pkNode = m_kHyphenationMarks.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        if (pkNode->value > uiOffset && pkNode->value - uiOffset <= uiLength)
            return NarrowerThan(kText, uiSkip, pkNode->value - uiOffset, fFresh);
    return false;
}

bool CGUIRichText::NarrowerThan(const eC_String& kText, unsigned int uiStart, unsigned int uiCount, float fWidth) const
{
    // Measured as one string; a long one only until it is known to be too wide.
    if (uiCount <= 4 * cuiKnownPrefixes || m_fFontSpacing < 0.0f)
    {
        float fMeasured = 0.0f;
        float fHeight = 0.0f;
        Measure(Mid(kText, uiStart, uiCount), fMeasured, fHeight);
        return fMeasured < fWidth;
    }
    return Gfx().FittingPrefix(&kText, uiStart, uiStart + uiCount, std::nextafter(fWidth, -FLT_MAX)) >= uiCount;
}

CGUIRichText::CRichTextFragment CGUIRichText::WithoutText(CRichTextFragment& kFragment)
{
    eC_String kText;
    kText.Swap(kFragment.kText);
    CRichTextFragment kCopy(kFragment);
    kFragment.kText.Swap(kText);
    return kCopy;
}

void CGUIRichText::AdaptText()
{
    if (!m_bLayoutDirty)
        return;
    m_bLayoutDirty = false;
    m_bTextCut = false;
    if (m_bAutoSize && m_pkParent)
    {
        m_fTextWidth = m_pkParent->GetWidth() - m_fXPos;
        m_fTextHeight = m_pkParent->GetHeight() - m_fYPos;
    }
    m_kLayout = m_kParsed;
    m_fRequiredWidth = 0.0f;
    m_fRequiredHeight = 0.0f;

    float fTallest = 0.0f;
    for (ListNode<CRichTextFragment>* pkNode = m_kLayout.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        if (pkNode->value.fHeight > fTallest)
            fTallest = pkNode->value.fHeight;
    m_fLineHeight = fTallest * m_fLineSpacing;
    if (!(m_fLineHeight > 0.0f) && CGUIComponentManager::GetInstance().HasGfxWrap())
    {
        // Lines of no height would never use up the room: a blank of the normal font.
        Gfx().SetFont(m_eFont);
        Gfx().SetFontSpacing(m_fFontSpacing);
        float fBlankWidth = 0.0f;
        Measure(ms_ckSingleSpace, fBlankWidth, m_fLineHeight);
    }

    LineCursor kCursor(*this);
    for (ListNode<CRichTextFragment>* pkNode = m_kLayout.GetFirstNode(); pkNode;)
        pkNode = kCursor.Place(pkNode);
    kCursor.Finish();
}

void CGUIRichText::GetRequiredOrgTextSpace(float& fWidth, float& fHeight)
{
    eC_String kCopy(GetText());
    // Collecting into a scratch list keeps the layout's marks.
    eC_TListDoubleLinked<unsigned int> kMarks(m_kHyphenationMarks);
    CollectHyphenationMarks(kCopy, 0);
    m_kHyphenationMarks = kMarks;
    CGfxWrap& kGfx = Gfx();
    kGfx.SetFont(m_eFont);
    kGfx.SetFontSpacing(m_fFontSpacing);
    Measure(kCopy, m_fUnwrappedWidth, m_fUnwrappedHeight);
    fWidth = m_fUnwrappedWidth;
    fHeight = m_fUnwrappedHeight;
}

// ---- Printing ----

void CGUIRichText::PrintText()
{
    if (!m_pkParent || m_eTextID == DUMMY_TEXT)
        return;
    AdaptText();
    if (m_kLayout.IsEmpty())
        return;
    CGfxWrap& kGfx = Gfx();
    CGUIRect kSavedClip;
    kGfx.GetCliprect(kSavedClip);
    if (!PrepareClipRect())
        return;
    CGUIRect kClip;
    kGfx.GetCliprect(kClip);
    kGfx.SetFont(m_eFont);
    kGfx.SetFontSpacing(m_fFontSpacing);
    const float fLeading0 = static_cast<float>(kGfx.GetInternalLeading());
    const float fLh = m_fLineHeight;
    const bool bAcross = m_eRotation == CGUICommonEnums::ROTATION_90 || m_eRotation == CGUICommonEnums::ROTATION_270;
    const float fFirstWidth = m_kLineWidths.GetQuantity() > 0 ? m_kLineWidths[0] : 0.0f;
    float fStart = 0.0f;
    float fAlong = 0.0f;
    if (!bAcross)
    {
        fAlong = GetPrintLineAbsXPos(fFirstWidth, fLh);
        fStart = GetVerStartAbsYPos();
    }
    else
    {
        fStart = GetHorStartAbsXPos();
        fAlong = GetPrintLineAbsYPos(fFirstWidth, fLh);
    }

    unsigned int uiPrinted = cuiNotFound;
    unsigned int uiItem = 0;
    for (ListNode<CRichTextFragment>* pkNode = m_kLayout.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        const CRichTextFragment& kFragment = pkNode->value;
        float fIndent = 0.0f;
        if (kFragment.uiLine != uiPrinted)
        {
            if (kFragment.eListType != LIST_NONE)
            {
                if (kFragment.uiListNumber == uiItem)
                    fIndent = m_fListIndent + GetListSignSpace(static_cast<ListType_t>(kFragment.eListType),
                                                               kFragment.uiListNumber);
                else
                {
                    fIndent = m_fListIndent;
                    uiItem = kFragment.uiListNumber;
                }
            }
        }
        PreparePrintForFragment(kFragment);
        const float fLeading = static_cast<float>(kGfx.GetInternalLeading());
        const float fD =
            static_cast<float>(kFragment.uiLine + 1) * fLh - kFragment.fHeight + (fLeading - fLeading0);
        float fX = 0.0f;
        float fY = 0.0f;
        bool bStop = false;
        bool bSkip = false;
        switch (m_eRotation)
        {
        case CGUICommonEnums::ROTATION_0:
            fY = fStart + fD;
            bStop = fY > kClip.GetY2();
            bSkip = fY + fLh < kClip.GetY1();
            break;
        case CGUICommonEnums::ROTATION_180:
            fY = fStart - fD;
            bStop = fY + fLh < kClip.GetY1();
            bSkip = fY - fLh > kClip.GetY2();
            break;
        case CGUICommonEnums::ROTATION_90:
            fX = fStart - fD;
            bStop = fX < kClip.GetX1();
            bSkip = fX - fLh > kClip.GetX2();
            break;
        default:
            fX = fStart + fD;
            bStop = fX > kClip.GetX2();
            bSkip = fX + fLh < kClip.GetX1();
            break;
        }
        if (bStop)
            break;
        if (kFragment.uiLine != uiPrinted)
        {
            uiPrinted = kFragment.uiLine;
            const float fWidth =
                kFragment.uiLine < m_kLineWidths.GetQuantity() ? m_kLineWidths[kFragment.uiLine] : 0.0f;
            // The line's width holds its indent; the run starts after it.
            switch (m_eRotation)
            {
            case CGUICommonEnums::ROTATION_0:
                fAlong = GetPrintLineAbsXPos(fWidth, fLh) + fIndent;
                break;
            case CGUICommonEnums::ROTATION_180:
                fAlong = GetPrintLineAbsXPos(fWidth, fLh) - fIndent;
                break;
            case CGUICommonEnums::ROTATION_90:
                fAlong = GetPrintLineAbsYPos(fWidth, fLh) + fIndent;
                break;
            default:
                fAlong = GetPrintLineAbsYPos(fWidth, fLh) - fIndent;
                break;
            }
            // Measuring the sign set the normal font.
            PreparePrintForFragment(kFragment);
        }
        if (!bAcross)
            fX = fAlong;
        else
            fY = fAlong;
        if (!bSkip)
        {
            kGfx.Text(fX, fY, &kFragment.kText);
            if (kFragment.ubStyle & STYLE_UNDERLINED)
            {
                const float fW = kFragment.fWidth;
                const float fHh = kFragment.fHeight;
                kGfx.SetLineWidth(1.0f);
                switch (m_eRotation)
                {
                case CGUICommonEnums::ROTATION_0:
                    kGfx.Line(fX, fY + fHh, fX + fW, fY + fHh);
                    break;
                case CGUICommonEnums::ROTATION_180:
                    kGfx.Line(fX - fW, fY - fHh, fX, fY - fHh);
                    break;
                case CGUICommonEnums::ROTATION_90:
                    kGfx.Line(fX - fHh, fY, fX - fHh, fY + fW);
                    break;
                default:
                    kGfx.Line(fX + fHh, fY - fW, fX + fHh, fY);
                    break;
                }
            }
        }
        switch (m_eRotation)
        {
        case CGUICommonEnums::ROTATION_0:
            fAlong += kFragment.fWidth;
            break;
        case CGUICommonEnums::ROTATION_180:
            fAlong -= kFragment.fWidth;
            break;
        case CGUICommonEnums::ROTATION_90:
            fAlong += kFragment.fWidth;
            break;
        default:
            fAlong -= kFragment.fWidth;
            break;
        }
    }
    SetFontWrapRotation(CGUICommonEnums::ROTATION_0);
    kGfx.SetCliprect(kSavedClip);
}

// ---- Record ----

void CGUIRichText::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(RICH_TEXT_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    ReleaseRichFonts();
    const auto ReadOwn = [&]() {
        for (unsigned int i = 0; i < 3; ++i)
            m_aeRichFonts[i] = kReader.ReadFontID(capcFontKeys[i]);
        for (unsigned int i = 0; i < TAG_COUNT; ++i)
            m_akTags[i] = kReader.ReadString(capcTagKeys[i]);
    };
    // Until the record is through, the slots hold nothing to release.
    for (unsigned int i = 0; i < 3; ++i)
        m_aeRichFonts[i] = 0;
    if (uiVersion >= 2)
    {
        CGUIText::ReadFromStream();
        if (uiVersion >= 3)
            kReader.DeleteCommentTag(cacClassTag);
        ReadOwn();
        if (uiVersion >= 3)
            kReader.DeleteCommentTag("/GUIRichText");
    }
    else
    {
        ReadOwn();
        CGUIText::ReadFromStream();
    }
    RequestRichFonts();
    ParseTextToRich();
}

void CGUIRichText::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_TEXTTYPEID, RICH_TEXT, RICH_TEXT_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    CGUIText::WriteToStream(false);
    kWriter.WriteCommentTag(cacClassTag);
    for (unsigned int i = 0; i < 3; ++i)
        kWriter.WriteFontID(m_aeRichFonts[i], capcFontKeys[i]);
    for (unsigned int i = 0; i < TAG_COUNT; ++i)
        kWriter.WriteString(m_akTags[i], capcTagKeys[i]);
    kWriter.WriteCommentTag("/GUIRichText");
    WriteStreamingFooter(bWriteClassID);
}
