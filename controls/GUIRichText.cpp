#include "Include/Core/Control/GUIRichText.h"

#include "Include/Core/Control/GUIObject.h"
#include "Include/Core/Utils/eC_TCheckedAllocator.h"
#include "controls/GUITextShared.h"
#include "controls/GUITextUnits.h"
#include "core/GUIComponentManager.h"
#include "resources/GUILocalisationHandler.h"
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
#include <functional>
#include <map>
#include <new>

using NTextUnits::LastBlank;
using NTextUnits::Min;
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
const char cacParseOutOfMemory[] = "CGUIRichText::ParseTextToRich: Out of memory; the rest of the text is dropped.\n";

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

// kPiece becomes the uiCount units of kText from uiStart, clamped to the text as
// Mid takes them. A string that the heap cannot hold is left null, which nothing
// else tells from an empty one: this throws CGUIOutOfMemoryException instead.
void TakePiece(const eC_String& kText, unsigned int uiStart, unsigned int uiCount, eC_String& kPiece)
{
    const unsigned int uiLength = kText.GetLength();
    const unsigned int uiWanted = uiStart >= uiLength ? 0 : Min(uiCount, uiLength - uiStart);
    // Made from the units where they stand, into one buffer: a piece that
    // SubString takes is copied once more on its way out.
    eC_String kTaken =
        uiWanted == 0 ? eC_String("") : eC_String(kText.GetInternalUTF16() + uiStart, uiWanted);
    eC_CheckAllocation(uiWanted == 0 || !kTaken.IsNull());
    kPiece.Swap(kTaken);
}

// kResult becomes kHead followed by kTail (either may be kResult), or
// CGUIOutOfMemoryException as for TakePiece.
void TakeJoined(const eC_String& kHead, const eC_String& kTail, eC_String& kResult)
{
    eC_String kJoined = kHead + kTail;
    eC_CheckAllocation((kHead.IsEmpty() && kTail.IsEmpty()) || !kJoined.IsNull());
    kResult.Swap(kJoined);
}

// Whether preformatting changes the units: a line feed, a blank at either end or
// two blanks in a row.
bool NeedsPreformat(const unsigned short* pusText, unsigned int uiLength)
{
    // A blank at the start counts as one after a blank.
    bool bAfterBlank = true;
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        if (pusText[i] == cusLineFeed)
            return true;
        const bool bBlank = pusText[i] == cusBlank;
        if (bBlank && bAfterBlank)
            return true;
        bAfterBlank = bBlank;
    }
    return uiLength > 0 && bAfterBlank;
}

// Whether every run of the copy holds its original's text: the copy of a list
// copies each run's string, which the heap may not hold.
bool CopiedWhole(const CGUIRichText::FragmentList_t& kCopy, const CGUIRichText::FragmentList_t& kOriginal)
{
    if (kCopy.GetQuantity() != kOriginal.GetQuantity())
        return false;
    const ListNode<CGUIRichText::CRichTextFragment>* pkOriginal = kOriginal.GetFirstNode();
    for (const ListNode<CGUIRichText::CRichTextFragment>* pkNode = kCopy.GetFirstNode(); pkNode && pkOriginal;
         pkNode = pkNode->pNext, pkOriginal = pkOriginal->pNext)
        if (pkNode->value.kText.GetLength() != pkOriginal->value.kText.GetLength())
            return false;
    return true;
}

// Sets a flag for a scope, and gives it back its value at the scope's end, on
// every way out.
class FlagScope
{
public:
    explicit FlagScope(bool& bFlag) : m_bFlag(bFlag), m_bWas(bFlag) { bFlag = true; }
    ~FlagScope() { m_bFlag = m_bWas; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_bFlag;
    bool m_bWas;
};

// Whether the needle stands in the text at uiAt (never for an empty needle).
bool StandsAt(const eC_String& kText, unsigned int uiAt, const eC_String& kNeedle)
{
    const unsigned int uiNeedle = kNeedle.GetLength();
    if (uiNeedle == 0 || uiAt + uiNeedle > kText.GetLength())
        return false;
    return std::equal(kNeedle.GetInternalUTF16(), kNeedle.GetInternalUTF16() + uiNeedle,
                      kText.GetInternalUTF16() + uiAt);
}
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
      uiTextOffset(0),
      bItemStart(false)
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
    m_pcTypeName = "CGUIRichText";
    for (unsigned int i = 0; i < 3; ++i)
    {
        m_aeRichFonts[i] = kOther.m_aeRichFonts[i];
        m_abRichRequested[i] = false;
    }
    for (unsigned int i = 0; i < TAG_COUNT; ++i)
        m_akTags[i] = kOther.m_akTags[i];
    m_fSpaceWidth = kOther.m_fSpaceWidth;
    m_fSignWidth = kOther.m_fSignWidth;
    m_fListIndent = kOther.m_fListIndent;
    m_kListSign = kOther.m_kListSign;
    m_bParseHeld = false;
    RequestRichFonts();
    ParseTextToRich();
    SetXMLTag(cacClassTag);
}

void CGUIRichText::Init()
{
    m_pcTypeName = "CGUIRichText";
    for (unsigned int i = 0; i < 3; ++i)
    {
        m_aeRichFonts[i] = 0;
        m_abRichRequested[i] = false;
    }
    for (unsigned int i = 0; i < TAG_COUNT; ++i)
        m_akTags[i] = capcTagDefaults[i];
    m_fSpaceWidth = 0.0f;
    m_fSignWidth = 0.0f;
    m_fListIndent = 5.0f;
    m_kListSign = "* ";
    m_bParseHeld = false;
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
    ParseTextToRich();
}

void CGUIRichText::SetTextID(const TextResource_t& eTextID)
{
    CGUIText::SetTextID(eTextID);
    ParseTextToRich();
}

void CGUIRichText::OnNotification()
{
    unsigned int auiBefore[4];
    GetTextColor(auiBefore[0], auiBefore[1], auiBefore[2], auiBefore[3]);
    {
        // A text shown by its ID is set anew there, in two steps.
        FlagScope kHold(m_bParseHeld);
        CGUIText::OnNotification();
    }
    unsigned int auiAfter[4];
    GetTextColor(auiAfter[0], auiAfter[1], auiAfter[2], auiAfter[3]);
    // The language's text may have changed, and the runs take the colours.
    bool bParse = IsTextID();
    for (unsigned int i = 0; i < 4; ++i)
        bParse = bParse || auiBefore[i] != auiAfter[i];
    if (!bParse)
        return;
    ParseTextToRich();
    m_bLayoutDirty = true;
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

bool CGUIRichText::PreformatText()
{
    // A text shown by its ID is parsed from a copy of its own. One that the heap
    // cannot hold is given up, so that the next parse copies it anew.
    const bool bCopies = IsTextID() && !m_bLocalCopyInUse;
    CreateLocalTextCopy();
    if (bCopies && (!m_pkLocalString || m_pkLocalString->GetLength() !=
                                             CGUIComponentManager::GetInstance()
                                                 .GetLocalisationHandler()
                                                 .GetText(m_eTextID)
                                                 .GetLength()))
    {
        delete m_pkLocalString;
        m_pkLocalString = nullptr;
        m_bLocalCopyInUse = false;
        return false;
    }
    if (!m_pkLocalString)
        return true;
    // Line feeds become blanks, runs of blanks one blank, and a blank at the start
    // and one at the end go: in one pass, into a buffer only where the text changes.
    eC_String& kText = *m_pkLocalString;
    const unsigned int uiLength = kText.GetLength();
    const unsigned short* pusText = kText.GetInternalUTF16();
    if (!NeedsPreformat(pusText, uiLength))
        return true;
    // The text never grows: a buffer of its length takes what it becomes.
    unsigned short* pusBuffer = new (std::nothrow) unsigned short[uiLength + 1];
    if (!pusBuffer)
        return false;
    unsigned int uiUnits = 0;
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        const unsigned short usUnit = pusText[i] == cusLineFeed ? cusBlank : pusText[i];
        if (usUnit == cusBlank && (uiUnits == 0 || pusBuffer[uiUnits - 1] == cusBlank))
            continue;
        pusBuffer[uiUnits++] = usUnit;
    }
    if (uiUnits > 0 && pusBuffer[uiUnits - 1] == cusBlank)
        --uiUnits;
    if (uiUnits == 0)
    {
        delete[] pusBuffer;
        kText = eC_String("");
        return true;
    }
    pusBuffer[uiUnits] = 0;
    kText.AssignBuffer(pusBuffer, (uiUnits + 1) * 2u, false);
    return true;
}

unsigned int CGUIRichText::ExtractTag(const eC_String& kText, unsigned int uiPos, eC_String& kTag) const
{
    const unsigned int uiLength = kText.GetLength();
    const unsigned int uiName = uiPos + 1;
    const unsigned int uiClose = kText.Find(m_akTags[TAG_CLOSING], uiName);
    const unsigned int uiEnd = uiClose == cuiNotFound ? uiLength : uiClose;
    TakePiece(kText, uiName, uiEnd - uiName, kTag);
    return uiClose == cuiNotFound ? uiLength : uiClose + 1;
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

// The tags open while a rich text is parsed. What a run takes from them is which
// kinds are open, how many line-break tags are, and the value of the oldest open
// colour tag that has one; closing a tag removes the most recently opened tag of
// its name. So they are counted by kind, stacked by name and, for their colours,
// kept in the order they were opened: a run or a tag costs the same however many
// tags are open. Their books grow through checked allocations: a heap that runs
// dry ends the parse (CGUIOutOfMemoryException).
class CGUIRichText::OpenTags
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
        eC_TCheckedVector<unsigned long> kOpenedAt;
    };
    typedef std::map<eC_String, Name_t, std::less<eC_String>,
                     eC_TCheckedAllocator<std::pair<const eC_String, Name_t>>>
        Names_t;
    typedef std::map<unsigned long, unsigned int, std::less<unsigned long>,
                     eC_TCheckedAllocator<std::pair<const unsigned long, unsigned int>>>
        Colors_t;

    Name_t& NameOf(const eC_String& kTag)
    {
        const auto kFound = m_kNames.find(kTag);
        if (kFound != m_kNames.end())
            return kFound->second;
        Name_t kName = {KIND_OTHER, false, 0, eC_TCheckedVector<unsigned long>()};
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
            eC_String kValue;
            TakePiece(kTag, 5, kTag.GetLength(), kValue);
            char* pcValue = kValue.ToASCII_Alloc();
            eC_CheckAllocation(pcValue != nullptr);
            kName.bColor = std::isxdigit(static_cast<unsigned char>(pcValue[0])) &&
                           eC_sscanf(pcValue, "%x", &kName.uiColor) == 1;
            delete[] pcValue;
        }
        else if (kTag == m_pkTags[CGUIRichText::TAG_UNDERLINED])
            kName.eKind = KIND_UNDERLINED;
        else if (kTag == m_pkTags[CGUIRichText::TAG_NOBREAK])
            kName.eKind = KIND_NOBREAK;
        else if (kTag == m_pkTags[CGUIRichText::TAG_LINEBREAK])
            kName.eKind = KIND_LINEBREAK;
        const auto kAdded = m_kNames.try_emplace(kTag, kName).first;
        // The key is a copy of the name, which the heap may not hold.
        if (kAdded->first.GetLength() != kTag.GetLength())
        {
            m_kNames.erase(kAdded);
            throw CGUIOutOfMemoryException();
        }
        return kAdded->second;
    }

    void Forget(const Name_t& kName, unsigned long ulOpenedAt)
    {
        --m_auiCounts[kName.eKind];
        --m_uiOpen;
        if (kName.bColor)
            m_kColors.erase(ulOpenedAt);
    }

    const eC_String* m_pkTags;
    Names_t m_kNames;
    Colors_t m_kColors;
    unsigned int m_auiCounts[KIND_COUNT];
    unsigned int m_uiOpen;
    unsigned long m_ulOpened;
};

// Reads a rich text's markup into its parsed runs, from the start to the end. It
// owns what the reading carries along: the position in the text (which is never
// copied but for the runs it holds), the tags open there, the list being read and
// its item number, where the next run's first character stands in the whole text
// without marks, and the closing tags that closed nothing, said once at the end.
class CGUIRichText::MarkupParser
{
public:
    MarkupParser(CGUIRichText& kText, bool bMarks)
        : m_kText(kText),
          m_kMarkup(kText.GetText()),
          m_kOpening(kText.m_akTags[TAG_OPENING]),
          m_uiLength(m_kMarkup.GetLength()),
          m_uiPos(0),
          m_kOpen(kText.m_akTags),
          m_eListType(LIST_NONE),
          m_uiListNumber(0),
          m_bItemRead(false),
          m_bMarks(bMarks),
          m_uiOffset(0),
          m_uiUnmatched(0)
    {
        kText.GetTextColor(m_auiColors[0], m_auiColors[1], m_auiColors[2], m_auiColors[3]);
    }

    // Reads the text into runs: the text before each tag, and after the tags the
    // text up to the next one, shaped by the tags open. A heap that runs dry (a
    // run, a tag or anything the text sizes that it cannot hold) ends the reading
    // with the runs before, and a line that says so.
    void Run();
    // One line for the closing tags that closed nothing, however many there were.
    void LogUnmatched() const;

private:
    // A run of the text's own font and colours, in the list as it stands.
    CRichTextFragment Template() const;
    // Reads the tags that stand one after the other at the position.
    void ReadTags();
    void Open(const eC_String& kTag);
    // kName is the name of the tag closed; the first that closes nothing is kept.
    void Close(eC_String& kName);
    // The text up to the next tag as a run, begun from its template.
    void TakeRun(CRichTextFragment& kRun);
    // What the open tags make of a run: its font, style, colours and whether it breaks.
    void Style(CRichTextFragment& kRun) const;
    // The run's hyphenation marks are collected and it is measured; its text moves
    // into the list.
    void Append(CRichTextFragment& kRun);

    CGUIRichText& m_kText;
    const eC_String& m_kMarkup;
    const eC_String& m_kOpening;
    const unsigned int m_uiLength;
    unsigned int m_uiPos;
    OpenTags m_kOpen;
    unsigned char m_eListType;
    unsigned int m_uiListNumber;
    // Whether the tags before the run began an item: a list closed and opened
    // again may bring the number back to what it was.
    bool m_bItemRead;
    unsigned int m_auiColors[4];
    const bool m_bMarks;
    unsigned int m_uiOffset;
    unsigned int m_uiUnmatched;
    eC_String m_kFirstUnmatched;
};

void CGUIRichText::MarkupParser::Run()
{
    try
    {
        while (m_uiPos < m_uiLength)
        {
            CRichTextFragment kRun = Template();
            const unsigned int uiOpen = m_kMarkup.Find(m_kOpening, m_uiPos);
            if (uiOpen == cuiNotFound)
            {
                TakePiece(m_kMarkup, m_uiPos, m_uiLength - m_uiPos, kRun.kText);
                Append(kRun);
                break;
            }
            if (uiOpen > m_uiPos)
            {
                CRichTextFragment kBefore(kRun);
                TakePiece(m_kMarkup, m_uiPos, uiOpen - m_uiPos, kBefore.kText);
                Append(kBefore);
                m_uiPos = uiOpen;
            }
            ReadTags();
            if (!m_kOpen.IsEmpty())
                TakeRun(kRun);
        }
    }
    catch (const CGUIOutOfMemoryException&)
    {
        CGUITrace::LogError(cacParseOutOfMemory);
    }
}

void CGUIRichText::MarkupParser::LogUnmatched() const
{
    if (m_uiUnmatched == 0)
        return;
    eC_String kMore("");
    if (m_uiUnmatched > 1)
    {
        char acMore[64];
        eC_snprintf(acMore, sizeof(acMore), " (and %u more unmatched closing tag%s)", m_uiUnmatched - 1,
                    m_uiUnmatched > 2 ? "s" : "");
        kMore = acMore;
    }
    CGUITrace::LogError("CGUIRichText::ParseTextToRich: Closing tag /" + m_kFirstUnmatched +
                        " found. But it wasn't opened before!" + kMore + "\n");
}

CGUIRichText::CRichTextFragment CGUIRichText::MarkupParser::Template() const
{
    CRichTextFragment kRun;
    kRun.eFont = m_kText.m_eFont;
    for (unsigned int i = 0; i < 4; ++i)
        kRun.auiColors[i] = m_auiColors[i];
    kRun.uiListNumber = m_uiListNumber;
    kRun.eListType = m_eListType;
    return kRun;
}

void CGUIRichText::MarkupParser::ReadTags()
{
    const eC_String& kFinished = m_kText.m_akTags[TAG_FINISHED];
    m_bItemRead = false;
    while (m_uiPos < m_uiLength && StandsAt(m_kMarkup, m_uiPos, m_kOpening))
    {
        eC_String kTag;
        m_uiPos = m_kText.ExtractTag(m_kMarkup, m_uiPos, kTag);
        if (Contains(kTag, kFinished))
        {
            eC_String kName;
            TakePiece(kTag, 1, kTag.GetLength(), kName);
            Close(kName);
        }
        else
            Open(kTag);
    }
}

void CGUIRichText::MarkupParser::Open(const eC_String& kTag)
{
    const eC_String* pkTags = m_kText.m_akTags;
    m_kOpen.Open(kTag);
    if (kTag == pkTags[TAG_ORDERED_LIST])
        m_eListType = LIST_ORDERED;
    else if (kTag == pkTags[TAG_UNORDERED_LIST])
        m_eListType = LIST_UNORDERED;
    else if (kTag == pkTags[TAG_LIST_ITEM])
    {
        if (!m_kText.m_kParsed.IsEmpty())
            m_kOpen.Open(pkTags[TAG_LINEBREAK]);
        ++m_uiListNumber;
        m_bItemRead = true;
    }
}

void CGUIRichText::MarkupParser::Close(eC_String& kName)
{
    const eC_String* pkTags = m_kText.m_akTags;
    if (!m_kOpen.Close(kName))
    {
        if (m_uiUnmatched++ == 0)
            m_kFirstUnmatched.Swap(kName);
        return;
    }
    if (kName == pkTags[TAG_ORDERED_LIST] || kName == pkTags[TAG_UNORDERED_LIST])
    {
        m_kOpen.Open(pkTags[TAG_LINEBREAK]);
        m_eListType = LIST_NONE;
        m_uiListNumber = 0;
    }
}

void CGUIRichText::MarkupParser::TakeRun(CRichTextFragment& kRun)
{
    const unsigned int uiNext = m_kMarkup.Find(m_kOpening, m_uiPos);
    const unsigned int uiRunEnd = uiNext == cuiNotFound ? m_uiLength : uiNext;
    TakePiece(m_kMarkup, m_uiPos, uiRunEnd - m_uiPos, kRun.kText);
    m_uiPos = uiRunEnd;
    // The template's number was taken before this run's tags were read.
    const bool bNewItem = (kRun.uiListNumber != m_uiListNumber || m_bItemRead) && m_eListType != LIST_NONE;
    kRun.uiListNumber = m_uiListNumber;
    kRun.eListType = m_eListType;
    Style(kRun);
    kRun.uiLineBreaks = m_kOpen.Count(OpenTags::KIND_LINEBREAK);
    // A line break acts once.
    m_kOpen.CloseAll(m_kText.m_akTags[TAG_LINEBREAK]);
    kRun.bItemStart = bNewItem;
    if (bNewItem && m_eListType == LIST_UNORDERED)
        TakeJoined(m_kText.m_kListSign, kRun.kText, kRun.kText);
    else if (bNewItem)
    {
        // A number is never empty but where the heap could not hold it.
        const eC_String kNumber = Number(m_uiListNumber);
        eC_CheckAllocation(!kNumber.IsEmpty());
        TakeJoined(kNumber, kRun.kText, kRun.kText);
    }
    Append(kRun);
}

void CGUIRichText::MarkupParser::Style(CRichTextFragment& kRun) const
{
    // Taken from the most recent tag to the oldest, bold and italic together make
    // the bold-italic font, and the oldest colour with a value wins.
    const bool bBold = m_kOpen.Count(OpenTags::KIND_BOLD) > 0;
    const bool bItalic = m_kOpen.Count(OpenTags::KIND_ITALIC) > 0;
    if (bBold || bItalic)
        kRun.eFont = m_kText.RichFont(bBold && bItalic ? 2 : bBold ? 0 : 1);
    if (bBold)
        kRun.ubStyle |= STYLE_BOLD;
    if (bItalic)
        kRun.ubStyle |= STYLE_ITALIC;
    unsigned int uiColor = 0;
    if (m_kOpen.Color(uiColor))
        for (unsigned int i = 0; i < 4; ++i)
            kRun.auiColors[i] = uiColor;
    if (m_kOpen.Count(OpenTags::KIND_UNDERLINED) > 0)
        kRun.ubStyle |= STYLE_UNDERLINED;
    if (m_kOpen.Count(OpenTags::KIND_NOBREAK) > 0)
        kRun.bBreakable = false;
}

void CGUIRichText::MarkupParser::Append(CRichTextFragment& kRun)
{
    if (m_bMarks)
        m_kText.CollectMarksWhole(kRun.kText, m_uiOffset);
    kRun.uiTextOffset = m_uiOffset;
    m_uiOffset += kRun.kText.GetLength();
    m_kText.MeasureFragment(kRun);
    eC_String kRunText;
    kRunText.Swap(kRun.kText);
    eC_CheckAllocation(m_kText.m_kParsed.AddAtEnd(kRun));
    m_kText.m_kParsed.GetLastNode()->value.kText.Swap(kRunText);
}

void CGUIRichText::ParseTextToRich()
{
    if (m_eFont == 0 && m_aeRichFonts[0] == 0 && m_aeRichFonts[1] == 0 && m_aeRichFonts[2] == 0)
        return;
    // Nothing can be measured before the wrappers exist.
    if (!CGUIComponentManager::GetInstance().HasGfxWrap())
        return;
    // A change under way parses once, at its end, with all it set: a parse on
    // the way would read the text with tags and fonts not yet set, and say
    // again what is wrong with it.
    if (m_bParseHeld)
        return;
    RotationReset kReset;
    const bool bPreformatted = PreformatText();
    CGfxWrap& kGfx = Gfx();
    kGfx.SetFont(m_eFont);
    kGfx.SetFontSpacing(m_fFontSpacing);
    SetFontWrapRotation(CGUICommonEnums::ROTATION_0);
    float fHeight = 0.0f;
    Measure(ms_ckSingleSpace, m_fSpaceWidth, fHeight);
    Measure(m_kListSign, m_fSignWidth, fHeight);
    m_fLineHeight = 0.0f;
    // The runs' marks are kept in whole-text positions, found anew when the text
    // still holds its marks.
    const bool bMarks = ContainsHyphenationMarks(GetText());
    if (bMarks)
        m_kHyphenationMarks.RemoveAll();
    m_kParsed.RemoveAll();
    m_bLayoutDirty = true;
    if (!bPreformatted)
    {
        CGUITrace::LogError(cacParseOutOfMemory);
        return;
    }
    MarkupParser kParser(*this, bMarks);
    kParser.Run();
    kParser.LogUnmatched();
}

// ---- Layout ----

// A line's indent follows from its first run: none outside a list; the list
// indent where the run begins an item (it holds the item's sign, or no earlier
// line began in its item); the list indent and the sign's width where it goes on
// with the item of the last line that began in a list, so that its text lines up
// with the item's text after the sign. The layout walks the lines' first runs in
// order through one of these and keeps each line's indent, which the printing
// takes from there.
class CGUIRichText::LineIndents
{
public:
    explicit LineIndents(const CGUIRichText& kText) : m_kText(kText), m_bInItem(false), m_uiItem(0) {}

    // The indent of a line that the run would begin; CGUIOutOfMemoryException
    // when the heap cannot hold the item's number to measure it.
    float Of(const CRichTextFragment& kFirst) const
    {
        if (kFirst.eListType == LIST_NONE)
            return 0.0f;
        if (kFirst.bItemStart || !m_bInItem || kFirst.uiListNumber != m_uiItem)
            return m_kText.m_fListIndent;
        float fSign = 0.0f;
        eC_CheckAllocation(
            m_kText.MeasureListSign(static_cast<ListType_t>(kFirst.eListType), kFirst.uiListNumber, fSign));
        return m_kText.m_fListIndent + fSign;
    }

    // The run begins a line.
    void Enter(const CRichTextFragment& kFirst)
    {
        if (kFirst.eListType == LIST_NONE)
            return;
        m_bInItem = true;
        m_uiItem = kFirst.uiListNumber;
    }

private:
    const CGUIRichText& m_kText;
    // The item of the last line that began with a run in a list, if any.
    bool m_bInItem;
    unsigned int m_uiItem;
};

// Fills the lines of a rich text with its runs, one run after the other, in the
// layout's list. It owns what the filling carries from run to run: the line being
// filled, the room left on it and below it, whether the text was cut, the lines'
// indents, whether the last run placed ended in a blank, and the rest of a split
// run.
//
// Between runs, m_uiLine is the last line and every line up to it has its width
// entry, indent included. Runs are placed on m_uiLine only (Placed). While none
// is (m_bLineEmpty), m_fLineLeft is the line's whole length; the run to be placed
// first gives the line its indent (StartLine), and from then on m_fLineLeft is
// what the indent and the runs leave of it, below 0 when a run overhangs its end.
// Its lines and the rests of split runs grow through checked allocations: a heap
// that runs dry ends the layout (CGUIOutOfMemoryException).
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
          m_bLineEmpty(true),
          m_bEndedWithSpace(false),
          m_kIndents(kText),
          m_pkRestNode(nullptr),
          m_kLineWidths(1, 0.0f),
          m_kLineIndents(1, 0.0f)
    {
    }

    // Lays out the node's run: placed on the line, split over lines or removed.
    // Returns the node to go on with, null when the layout ends.
    Node_t* Place(Node_t* pkNode);
    // Hands the line widths and the height over to the text.
    void Finish();

private:
    // The run is to go on the line: a line without runs takes its indent from it,
    // and the line's width entry is what the indent and the runs on it take.
    void StartLine(const CRichTextFragment& kFragment);
    // The next line starts empty, or, with no room left for it, the text is cut.
    void EndLine();
    // The run (a breakable one wider than what is left of the line) split where it
    // breaks; its rest, a node of its own, goes on on the next line.
    Node_t* Split(Node_t* pkNode, Rest_t& kHere);
    // A run that must not break and does not fit starts the next line, cut to it
    // when it is wider.
    Node_t* MoveOn(Node_t* pkNode, Rest_t& kHere);
    // The run goes on the line, which widens by it.
    Node_t* Placed(Node_t* pkNode);
    Node_t* Remove(Node_t* pkNode);
    // The rest of a split run, as a node of its own after the run's that takes
    // over the run's string.
    void AddRest(Node_t* pkNode, CRichTextFragment& kRest, const Rest_t& kTail);

    CGUIRichText& m_kText;
    const float m_fLineLength;
    float m_fLineLeft;
    float m_fRoomLeft;
    unsigned int m_uiLine;
    bool m_bCut;
    // Whether no run is on the line yet: its first takes the line's indent, a
    // split there must place something, and a leading blank goes.
    bool m_bLineEmpty;
    // Whether the last run placed ended in a blank: the next one's leading blank goes.
    bool m_bEndedWithSpace;
    LineIndents m_kIndents;
    // A run's text begins uiSkip characters into its string: the rest of a split
    // run keeps the run's whole string until it is placed, so no split copies
    // what is still to come.
    Rest_t m_kRest;
    Node_t* m_pkRestNode;
    eC_TCheckedVector<float> m_kLineWidths;
    eC_TCheckedVector<float> m_kLineIndents;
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
    if (m_bCut)
    {
        m_kText.m_bTextCut = true;
        return Remove(pkNode);
    }
    if (m_bLineEmpty || m_bEndedWithSpace)
        m_kText.DropLeadingSpace(kFragment, kHere.uiSkip);
    // A run with nothing left goes, wherever it stands.
    if (kHere.uiSkip >= kFragment.kText.GetLength())
        return Remove(pkNode);
    StartLine(kFragment);
    if (kFragment.fWidth <= m_fLineLeft)
    {
        m_kText.Settle(kFragment, kHere.uiSkip);
        return Placed(pkNode);
    }
    if (m_kText.m_bSingleLine || m_kText.m_fLineHeight > m_fRoomLeft)
    {
        m_kText.Settle(kFragment, kHere.uiSkip);
        m_kText.FitFragmentWithEllipsis(kFragment, m_fLineLeft);
        m_bCut = true;
        return Placed(pkNode);
    }
    return kFragment.bBreakable ? Split(pkNode, kHere) : MoveOn(pkNode, kHere);
}

void CGUIRichText::LineCursor::Finish()
{
    // A text of blanks and tags only lays out nothing, and has no height.
    if (m_kText.m_kLayout.IsEmpty() && !m_kText.m_kParsed.IsEmpty() && !m_kText.m_bTextCut)
    {
        m_kLineWidths.assign(1, 0.0f);
        m_kLineIndents.assign(1, 0.0f);
    }
    else
        m_kText.m_fRequiredHeight = static_cast<float>(m_uiLine + 1) * m_kText.m_fLineHeight;
    const unsigned int uiLines = static_cast<unsigned int>(m_kLineWidths.size());
    eC_CheckAllocation(m_kText.m_kLineWidths.SetQuantity(uiLines, false) &&
                       m_kText.m_kLineIndents.SetQuantity(uiLines, false));
    std::copy(m_kLineWidths.begin(), m_kLineWidths.end(), m_kText.m_kLineWidths.GetArray());
    std::copy(m_kLineIndents.begin(), m_kLineIndents.end(), m_kText.m_kLineIndents.GetArray());
}

void CGUIRichText::LineCursor::StartLine(const CRichTextFragment& kFragment)
{
    if (m_bLineEmpty)
    {
        m_kLineIndents[m_uiLine] = m_kIndents.Of(kFragment);
        m_fLineLeft = m_fLineLength - m_kLineIndents[m_uiLine];
    }
    m_kLineWidths[m_uiLine] = m_fLineLength - m_fLineLeft;
}

void CGUIRichText::LineCursor::EndLine()
{
    if (m_fRoomLeft < m_kText.m_fLineHeight)
    {
        m_bCut = true;
        return;
    }
    m_kLineWidths.push_back(0.0f);
    m_kLineIndents.push_back(0.0f);
    ++m_uiLine;
    m_fLineLeft = m_fLineLength;
    m_fRoomLeft -= m_kText.m_fLineHeight;
    m_bLineEmpty = true;
}

CGUIRichText::LineCursor::Node_t* CGUIRichText::LineCursor::Split(Node_t* pkNode, Rest_t& kHere)
{
    CRichTextFragment& kFragment = pkNode->value;
    CRichTextFragment kRest = WithoutText(kFragment);
    Rest_t kTail;
    // What the next line would leave the run, were it to begin that line.
    const float fFresh = m_bLineEmpty ? 0.0f : m_fLineLength - m_kIndents.Of(kFragment);
    m_kText.SplitFragment(kFragment, kHere, kRest, kTail, m_fLineLeft, fFresh, m_bLineEmpty);
    // Nothing is left over: a glyph wider than the whole line, or a run whose only
    // blank, its last character, overhangs the line's end. The next run starts
    // where it ends.
    if (kTail.uiSkip >= kRest.kText.GetLength())
        return Placed(pkNode);
    AddRest(pkNode, kRest, kTail);
    // An empty head: the whole run moves on.
    Node_t* pkNext = kFragment.kText.IsEmpty() ? Remove(pkNode) : Placed(pkNode);
    EndLine();
    return pkNext;
}

CGUIRichText::LineCursor::Node_t* CGUIRichText::LineCursor::MoveOn(Node_t* pkNode, Rest_t& kHere)
{
    CRichTextFragment& kFragment = pkNode->value;
    // Its leading blank goes at the next line's start; a run of a blank only goes
    // without starting one.
    m_kText.DropLeadingSpace(kFragment, kHere.uiSkip);
    if (kHere.uiSkip >= kFragment.kText.GetLength())
        return Remove(pkNode);
    // The text is not cut here, so the next line has room.
    EndLine();
    m_kText.Settle(kFragment, kHere.uiSkip);
    StartLine(kFragment);
    if (kFragment.fWidth <= m_fLineLeft)
        return Placed(pkNode);
    // Wider than its line: cut there, and the next run starts the next line.
    m_kText.FitFragmentWithEllipsis(kFragment, m_fLineLeft);
    Node_t* pkNext = Placed(pkNode);
    EndLine();
    return pkNext;
}

CGUIRichText::LineCursor::Node_t* CGUIRichText::LineCursor::Placed(Node_t* pkNode)
{
    CRichTextFragment& kFragment = pkNode->value;
    if (m_bLineEmpty)
        m_kIndents.Enter(kFragment);
    m_bLineEmpty = false;
    kFragment.uiLine = m_uiLine;
    m_fLineLeft -= kFragment.fWidth;
    m_kLineWidths[m_uiLine] += kFragment.fWidth;
    if (m_kLineWidths[m_uiLine] > m_kText.m_fRequiredWidth)
        m_kText.m_fRequiredWidth = m_kLineWidths[m_uiLine];
    const unsigned int uiLength = kFragment.kText.GetLength();
    m_bEndedWithSpace = uiLength > 0 && UnitAt(kFragment.kText, uiLength - 1) == cusBlank;
    return pkNode->pNext;
}

CGUIRichText::LineCursor::Node_t* CGUIRichText::LineCursor::Remove(Node_t* pkNode)
{
    Node_t* pkNext = pkNode->pNext;
    m_kText.m_kLayout.Remove(pkNode);
    return pkNext;
}

void CGUIRichText::LineCursor::AddRest(Node_t* pkNode, CRichTextFragment& kRest, const Rest_t& kTail)
{
    kRest.uiLineBreaks = 0;
    eC_String kWhole;
    kWhole.Swap(kRest.kText);
    FragmentList_t::Iterator kAt(pkNode);
    eC_CheckAllocation(m_kText.m_kLayout.AddAfter(kRest, kAt));
    m_pkRestNode = pkNode->pNext;
    m_pkRestNode->value.kText.Swap(kWhole);
    m_kRest = kTail;
}

float CGUIRichText::GetListSignSpace(ListType_t eType, unsigned int uiNumber) const
{
    float fWidth = 0.0f;
    MeasureListSign(eType, uiNumber, fWidth);
    return fWidth;
}

bool CGUIRichText::MeasureListSign(ListType_t eType, unsigned int uiNumber, float& fWidth) const
{
    fWidth = 0.0f;
    if (eType == LIST_UNORDERED)
        fWidth = m_fSignWidth;
    if (eType != LIST_ORDERED)
        return true;
    // A number is never empty but where the heap could not hold it.
    const eC_String kNumber = Number(uiNumber);
    if (kNumber.IsEmpty())
        return false;
    // The caller may be measuring or printing a run in its own font: it is set
    // again afterwards.
    CFntWrap& kFnt = CGUIComponentManager::GetInstance().GetFntWrap();
    const FontResource_t eFont = kFnt.GetCurrentFont();
    const float fSpacing = kFnt.GetFontSpacing();
    CGfxWrap& kGfx = Gfx();
    kGfx.SetFont(m_eFont);
    kGfx.SetFontSpacing(m_fFontSpacing);
    float fHeight = 0.0f;
    Measure(kNumber, fWidth, fHeight);
    kGfx.SetFont(eFont);
    kGfx.SetFontSpacing(fSpacing);
    return true;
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
    TakePiece(kFragment.kText, uiSkip, kFragment.kText.GetLength(), kFragment.kText);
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
    eC_String kCut;
    TakePiece(kFragment.kText, 0, uiFit, kCut);
    TakeJoined(kCut, ms_kEllipsis, kFragment.kText);
    MeasureFragment(kFragment);
}

void CGUIRichText::SplitFragment(CRichTextFragment& kFragment, Rest_t& kHead, CRichTextFragment& kRest,
                                 Rest_t& kTail, float fAvailable, float fFresh, bool bLineEmpty)
{
    // The fragment's text is kFragment.kText from kHead.uiSkip on.
    const eC_String& kText = kFragment.kText;
    const unsigned int uiSkip = kHead.uiSkip;
    const unsigned int uiLength = kText.GetLength() - uiSkip;
    PreparePrintForFragment(kFragment);
    unsigned int uiFit = Gfx().FittingNumCharsInRange(&kText, uiSkip, kText.GetLength(), fAvailable);
    if (uiFit > uiLength)
        uiFit = uiLength;
    unsigned int uiSplit = RunBreak(kFragment, kHead, uiFit);
    // On a line of its own a run always places something, or the layout would
    // move it on for ever.
    if (uiSplit == cuiNotFound)
        uiSplit = !bLineEmpty && MovesOnWhole(kFragment, kHead, fFresh) ? 0 : uiFit;
    if (uiSplit == 0 && bLineEmpty)
        uiSplit = 1;
    // The head is copied out; the rest keeps the whole text and starts further on.
    const float fOldWidth = kFragment.fWidth;
    eC_String kHeadText;
    TakePiece(kText, uiSkip, uiSplit, kHeadText);
    kRest.kText.Swap(kFragment.kText);
    kFragment.kText.Swap(kHeadText);
    kTail.uiSkip = uiSkip + uiSplit;
    kTail.uiFirstBlank = kHead.uiFirstBlank;
    kHead.uiSkip = 0;
    kRest.uiTextOffset = kFragment.uiTextOffset + uiSplit;
    // The item's sign goes with the head, unless the whole run moves on.
    kRest.bItemStart = kFragment.bItemStart && uiSplit == 0;
    MeasureFragment(kFragment);
    kRest.fWidth = fOldWidth - kFragment.fWidth;
}

unsigned int CGUIRichText::RunBreak(const CRichTextFragment& kFragment, Rest_t& kHead, unsigned int uiFit) const
{
    // A run breaks after the last blank among the characters that fit, as a line
    // does (LineEnd), even at its first position: a run starts in the middle of
    // its line (a blank at a line's start was dropped before). Its own rules come
    // after that: with no blank that fits, a first blank exactly at the fit is a
    // break after it (the blank overhanging the line's end shows nothing); then the
    // last hyphenation mark among the characters that fit, with no hyphen.
    const eC_String& kText = kFragment.kText;
    const unsigned int uiBlank = LastBlank(kText, kHead.uiSkip, uiFit);
    if (uiBlank != cuiNotFound)
        return uiBlank + 1;
    if (kHead.FirstBlank(kText) == uiFit)
        return uiFit + 1;
    const unsigned int uiOffset = kFragment.uiTextOffset;
    for (ListNode<unsigned int>* pkNode = m_kHyphenationMarks.GetLastNode(); pkNode; pkNode = pkNode->pPrev)
        if (pkNode->value > uiOffset && pkNode->value <= uiOffset + uiFit)
            return pkNode->value - uiOffset;
    return cuiNotFound;
}

bool CGUIRichText::MovesOnWhole(const CRichTextFragment& kFragment, Rest_t& kHead, float fFresh) const
{
    const eC_String& kText = kFragment.kText;
    const unsigned int uiSkip = kHead.uiSkip;
    const unsigned int uiLength = kText.GetLength() - uiSkip;
    const unsigned int uiOffset = kFragment.uiTextOffset;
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
        eC_String kPart;
        TakePiece(kText, uiStart, uiCount, kPart);
        Measure(kPart, fMeasured, fHeight);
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
    RotationReset kReset;
    m_bTextCut = false;
    if (m_bAutoSize && m_pkParent)
    {
        m_fTextWidth = m_pkParent->GetWidth() - m_fXPos;
        m_fTextHeight = m_pkParent->GetHeight() - m_fYPos;
    }
    m_fRequiredWidth = 0.0f;
    m_fRequiredHeight = 0.0f;
    try
    {
        m_kLayout = m_kParsed;
        eC_CheckAllocation(CopiedWhole(m_kLayout, m_kParsed));
        MeasureLineHeight();
        LineCursor kCursor(*this);
        for (ListNode<CRichTextFragment>* pkNode = m_kLayout.GetFirstNode(); pkNode;)
            pkNode = kCursor.Place(pkNode);
        kCursor.Finish();
    }
    catch (const CGUIOutOfMemoryException&)
    {
        // A layout that the heap cannot hold is dropped whole: the text shows
        // nothing, rather than what happened to fit.
        CGUITrace::LogError("CGUIRichText::AdaptText: Out of memory; the text is not laid out.\n");
        m_kLayout.RemoveAll();
        m_kLineWidths.SetQuantity(0, false);
        m_kLineIndents.SetQuantity(0, false);
        m_fRequiredWidth = 0.0f;
        m_fRequiredHeight = 0.0f;
        m_bTextCut = true;
    }
}

void CGUIRichText::MeasureLineHeight()
{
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
}

void CGUIRichText::GetRequiredOrgTextSpace(float& fWidth, float& fHeight)
{
    CGfxWrap& kGfx = Gfx();
    kGfx.SetFont(m_eFont);
    kGfx.SetFontSpacing(m_fFontSpacing);
    const eC_String& kText = GetText();
    // Only a text with marks is measured from a copy without them.
    eC_String kCopy;
    bool bMeasureCopy = ContainsHyphenationMarks(kText);
    if (bMeasureCopy && !CopyWithoutMarks(kCopy))
    {
        CGUITrace::LogError("CGUIRichText::GetRequiredOrgTextSpace: Out of memory; the text is measured with its "
                            "hyphenation marks.\n");
        bMeasureCopy = false;
    }
    Measure(bMeasureCopy ? kCopy : kText, m_fUnwrappedWidth, m_fUnwrappedHeight);
    fWidth = m_fUnwrappedWidth;
    fHeight = m_fUnwrappedHeight;
}

// ---- Printing ----

// Draws a rich text's laid-out runs one after the other, in PrintText. It owns
// what the drawing carries from run to run: the line last started, where along
// it the next run goes, and the lines' indents. Positions are kept along the
// lines and across them; the text's rotation turns them into x and y in ToXY
// only.
class CGUIRichText::RunPrinter
{
public:
    explicit RunPrinter(CGUIRichText& kText);

    // Draws the run, unless it lies before the clip rectangle; false once the runs
    // have passed it.
    bool Print(const CRichTextFragment& kRun);

private:
    // The run begins its line: the pen goes to the line's start after the text's
    // alignment and the line's indent.
    void StartLine(const CRichTextFragment& kFirst);
    // The run's text at the pen, at fAcross, and its underline.
    void Draw(const CRichTextFragment& kRun, float fAcross);
    void ToXY(float fAlong, float fAcross, float& fX, float& fY) const;

    CGUIRichText& m_kText;
    CGfxWrap& m_kGfx;
    // The lines run along y (90 and 270 degrees), else along x.
    bool m_bAlongY;
    // +1 where the pen moves towards larger coordinates (0 and 90 degrees), -1
    // where towards smaller ones; the same for the lines' stacking (0 and 270).
    float m_fAlongSign;
    float m_fAcrossSign;
    // The clip rectangle across the lines.
    float m_fClipLow;
    float m_fClipHigh;
    // How far a line is looked at once its position has passed the clip: at 180
    // degrees a whole line further, as the plain text does.
    float m_fStopMargin;
    const float m_fLineHeight;
    // The normal font's internal leading; a run of another font moves by the
    // difference, so that runs of all fonts share the line's bottom.
    float m_fLeading0;
    // The block's start across the lines.
    float m_fStart;
    // The pen along the line.
    float m_fAlong;
    unsigned int m_uiLine;
};

CGUIRichText::RunPrinter::RunPrinter(CGUIRichText& kText)
    : m_kText(kText),
      m_kGfx(Gfx()),
      m_bAlongY(kText.m_eRotation == CGUICommonEnums::ROTATION_90 ||
                kText.m_eRotation == CGUICommonEnums::ROTATION_270),
      m_fAlongSign(kText.m_eRotation == CGUICommonEnums::ROTATION_0 ||
                           kText.m_eRotation == CGUICommonEnums::ROTATION_90
                       ? 1.0f
                       : -1.0f),
      m_fAcrossSign(kText.m_eRotation == CGUICommonEnums::ROTATION_0 ||
                            kText.m_eRotation == CGUICommonEnums::ROTATION_270
                        ? 1.0f
                        : -1.0f),
      m_fStopMargin(kText.m_eRotation == CGUICommonEnums::ROTATION_180 ? kText.m_fLineHeight : 0.0f),
      m_fLineHeight(kText.m_fLineHeight),
      m_fAlong(0.0f),
      m_uiLine(cuiNotFound)
{
    CGUIRect kClip;
    m_kGfx.GetCliprect(kClip);
    m_fClipLow = m_bAlongY ? kClip.GetX1() : kClip.GetY1();
    m_fClipHigh = m_bAlongY ? kClip.GetX2() : kClip.GetY2();
    m_kGfx.SetFont(kText.m_eFont);
    m_kGfx.SetFontSpacing(kText.m_fFontSpacing);
    m_fLeading0 = static_cast<float>(m_kGfx.GetInternalLeading());
    m_fStart = m_bAlongY ? kText.GetHorStartAbsXPos() : kText.GetVerStartAbsYPos();
}

bool CGUIRichText::RunPrinter::Print(const CRichTextFragment& kRun)
{
    m_kText.PreparePrintForFragment(kRun);
    const float fLeading = static_cast<float>(m_kGfx.GetInternalLeading());
    const float fD = static_cast<float>(kRun.uiLine + 1) * m_fLineHeight - kRun.fHeight + (fLeading - m_fLeading0);
    const float fAcross = m_fStart + m_fAcrossSign * fD;
    // A line spans a line height across from its position, in the direction the
    // lines stack.
    const bool bPassed =
        m_fAcrossSign > 0.0f ? fAcross > m_fClipHigh : fAcross + m_fStopMargin < m_fClipLow;
    if (bPassed)
        return false;
    if (kRun.uiLine != m_uiLine)
        StartLine(kRun);
    const bool bBefore = m_fAcrossSign > 0.0f ? fAcross + m_fLineHeight < m_fClipLow
                                              : fAcross - m_fLineHeight > m_fClipHigh;
    if (!bBefore)
        Draw(kRun, fAcross);
    m_fAlong += m_fAlongSign * kRun.fWidth;
    return true;
}

void CGUIRichText::RunPrinter::StartLine(const CRichTextFragment& kFirst)
{
    m_uiLine = kFirst.uiLine;
    const eC_TArray<float>& kWidths = m_kText.m_kLineWidths;
    const eC_TArray<float>& kIndents = m_kText.m_kLineIndents;
    const float fWidth = kFirst.uiLine < kWidths.GetQuantity() ? kWidths[kFirst.uiLine] : 0.0f;
    const float fIndent = kFirst.uiLine < kIndents.GetQuantity() ? kIndents[kFirst.uiLine] : 0.0f;
    // The line's width holds its indent; the run starts after it.
    const float fStart = m_bAlongY ? m_kText.GetPrintLineAbsYPos(fWidth, m_fLineHeight)
                                   : m_kText.GetPrintLineAbsXPos(fWidth, m_fLineHeight);
    m_fAlong = fStart + m_fAlongSign * fIndent;
}

void CGUIRichText::RunPrinter::Draw(const CRichTextFragment& kRun, float fAcross)
{
    float fX = 0.0f;
    float fY = 0.0f;
    ToXY(m_fAlong, fAcross, fX, fY);
    m_kGfx.Text(fX, fY, &kRun.kText);
    if (!(kRun.ubStyle & STYLE_UNDERLINED))
        return;
    // A run's height across from its position, along its width.
    const float fUnder = fAcross + m_fAcrossSign * kRun.fHeight;
    const float fFrom = m_fAlongSign > 0.0f ? m_fAlong : m_fAlong - kRun.fWidth;
    const float fTo = m_fAlongSign > 0.0f ? m_fAlong + kRun.fWidth : m_fAlong;
    float fX2 = 0.0f;
    float fY2 = 0.0f;
    ToXY(fFrom, fUnder, fX, fY);
    ToXY(fTo, fUnder, fX2, fY2);
    m_kGfx.SetLineWidth(1.0f);
    m_kGfx.Line(fX, fY, fX2, fY2);
}

void CGUIRichText::RunPrinter::ToXY(float fAlong, float fAcross, float& fX, float& fY) const
{
    fX = m_bAlongY ? fAcross : fAlong;
    fY = m_bAlongY ? fAlong : fAcross;
}

void CGUIRichText::PrintText()
{
    if (!m_pkParent || m_eTextID == DUMMY_TEXT)
        return;
    RotationReset kReset;
    AdaptText();
    if (m_kLayout.IsEmpty())
        return;
    CGfxWrap& kGfx = Gfx();
    CGUIRect kSavedClip;
    kGfx.GetCliprect(kSavedClip);
    if (!PrepareClipRect())
        return;
    RunPrinter kPrinter(*this);
    for (ListNode<CRichTextFragment>* pkNode = m_kLayout.GetFirstNode(); pkNode && kPrinter.Print(pkNode->value);
         pkNode = pkNode->pNext)
    {
    }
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
        // Taken over from the reader, which says it when a tag's name finds no room.
        for (unsigned int i = 0; i < TAG_COUNT; ++i)
        {
            eC_String kTag = kReader.ReadString(capcTagKeys[i]);
            m_akTags[i].Swap(kTag);
        }
    };
    // Until the record is through, the slots hold nothing to release.
    for (unsigned int i = 0; i < 3; ++i)
        m_aeRichFonts[i] = 0;
    {
        // The text record sets the text before the tags and fonts are read.
        FlagScope kHold(m_bParseHeld);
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
