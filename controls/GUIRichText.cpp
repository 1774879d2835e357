#include "Include/Core/Control/GUIRichText.h"

#include "Include/Core/Control/GUIObject.h"
#include "controls/GUITextShared.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/StringOperations.h"
#include "comps/eC/code/eC_Printf.h"
#include "wrappers/FntWrap.h"
#include "wrappers/GfxWrap.h"

#include <cctype>

namespace
{
const char cacClassTag[] = "GUIRichText";
const unsigned int cuiNotFound = 0xFFFFFFFFu;
const unsigned short cusBlank = 0x20;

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

unsigned short UnitAt(const eC_String& kText, unsigned int uiIndex)
{
    const unsigned short* pusUnits = kText.GetInternalUTF16();
    return (pusUnits && uiIndex < kText.GetLength()) ? pusUnits[uiIndex] : 0;
}

eC_String Head(const eC_String& kText, unsigned int uiCount)
{
    return uiCount == 0 ? eC_String("") : kText.SubString(0, uiCount);
}

eC_String Tail(const eC_String& kText, unsigned int uiStart)
{
    return uiStart >= kText.GetLength() ? eC_String("") : kText.SubString(uiStart);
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
    eC_String& kText = *m_pkLocalString;
    StringOperations::ReplaceAll(kText, eC_String("\n"), eC_String(" "));
    const eC_String kTwo("  ");
    while (Contains(kText, kTwo))
        StringOperations::ReplaceAll(kText, kTwo, ms_ckSingleSpace);
    if (UnitAt(kText, 0) == cusBlank)
        kText = Tail(kText, 1);
    const unsigned int uiLength = kText.GetLength();
    if (uiLength > 0 && UnitAt(kText, uiLength - 1) == cusBlank)
        kText = Head(kText, uiLength - 1);
}

void CGUIRichText::ExtractTag(eC_String& kRest, eC_String& kTag) const
{
    const unsigned int uiOpen = kRest.Find(m_akTags[TAG_OPENING]);
    kRest = Tail(kRest, uiOpen == cuiNotFound ? 1 : uiOpen + 1);
    const unsigned int uiClose = kRest.Find(m_akTags[TAG_CLOSING]);
    if (uiClose == cuiNotFound)
    {
        kTag = kRest;
        kRest = ms_ckEmptyString;
        return;
    }
    kTag = Head(kRest, uiClose);
    kRest = Tail(kRest, uiClose + 1);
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
    eC_TListDoubleLinked<eC_String> kOpen;  // most recently opened first
    unsigned char eListType = LIST_NONE;
    unsigned int uiListNumber = 0;
    eC_String kRest(GetText());
    unsigned int auiColors[4];
    GetTextColor(auiColors[0], auiColors[1], auiColors[2], auiColors[3]);
    const eC_String& kOpening = m_akTags[TAG_OPENING];

    const auto Append = [&](CRichTextFragment& kRun) {
        if (bMarks)
            CollectHyphenationMarks(kRun.kText, uiOffset);
        kRun.uiTextOffset = uiOffset;
        uiOffset += kRun.kText.GetLength();
        MeasureFragment(kRun);
        m_kParsed.AddAtEnd(kRun);
    };

    while (!kRest.IsEmpty())
    {
        CRichTextFragment kRun;
        kRun.eFont = m_eFont;
        for (unsigned int i = 0; i < 4; ++i)
            kRun.auiColors[i] = auiColors[i];
        kRun.uiListNumber = uiListNumber;
        kRun.eListType = eListType;

        const unsigned int uiOpen = kRest.Find(kOpening);
        if (uiOpen == cuiNotFound)
        {
            kRun.kText = kRest;
            Append(kRun);
            break;
        }
        if (uiOpen > 0)
        {
            CRichTextFragment kBefore(kRun);
            kBefore.kText = Head(kRest, uiOpen);
            Append(kBefore);
            kRest = Tail(kRest, uiOpen);
        }
        while (!kRest.IsEmpty() && kRest.Find(kOpening) == 0)
        {
            eC_String kTag;
            ExtractTag(kRest, kTag);
            if (!Contains(kTag, m_akTags[TAG_FINISHED]))
            {
                kOpen.Add(kTag);
                if (kTag == m_akTags[TAG_ORDERED_LIST])
                    eListType = LIST_ORDERED;
                else if (kTag == m_akTags[TAG_UNORDERED_LIST])
                    eListType = LIST_UNORDERED;
                else if (kTag == m_akTags[TAG_LIST_ITEM])
                {
                    if (!m_kParsed.IsEmpty())
                        kOpen.Add(m_akTags[TAG_LINEBREAK]);
                    ++uiListNumber;
                }
                continue;
            }
            const eC_String kName = Tail(kTag, 1);
            ListNode<eC_String>* pkFound = kOpen.GetFirstNode();
            while (pkFound && pkFound->value != kName)
                pkFound = pkFound->pNext;
            if (!pkFound)
            {
                CGUITrace::LogError("CGUIRichText::ParseTextToRich: Closing tag /" + kName +
                                    " found. But it wasn't opened before!\n");
                continue;
            }
            kOpen.Remove(pkFound);
            if (kName == m_akTags[TAG_ORDERED_LIST] || kName == m_akTags[TAG_UNORDERED_LIST])
            {
                kOpen.Add(m_akTags[TAG_LINEBREAK]);
                eListType = LIST_NONE;
                uiListNumber = 0;
            }
        }
        if (kOpen.IsEmpty())
            continue;

        const unsigned int uiNext = kRest.Find(kOpening);
        kRun.kText = uiNext == cuiNotFound ? kRest : Head(kRest, uiNext);
        kRest = uiNext == cuiNotFound ? eC_String("") : Tail(kRest, uiNext);
        // The template's number was taken before this run's tags were read.
        const bool bNewItem = kRun.uiListNumber != uiListNumber && eListType != LIST_NONE;
        kRun.uiListNumber = uiListNumber;
        kRun.eListType = eListType;
        for (ListNode<eC_String>* pkNode = kOpen.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        {
            const eC_String& kTag = pkNode->value;
            if (kTag == m_akTags[TAG_BOLD])
            {
                kRun.eFont = (kRun.ubStyle & STYLE_ITALIC) ? RichFont(2) : RichFont(0);
                kRun.ubStyle |= STYLE_BOLD;
            }
            else if (kTag == m_akTags[TAG_ITALIC])
            {
                kRun.eFont = (kRun.ubStyle & STYLE_BOLD) ? RichFont(2) : RichFont(1);
                kRun.ubStyle |= STYLE_ITALIC;
            }
            else if (!m_akTags[TAG_COLOR].IsEmpty() && Contains(kTag, m_akTags[TAG_COLOR]))
            {
                const eC_String kValue = Tail(kTag, 5);
                unsigned int uiColor = 0;
                char* pcValue = kValue.ToASCII_Alloc();
                // A value without a digit is no colour (the scan would read it as 0).
                if (pcValue && std::isxdigit(static_cast<unsigned char>(pcValue[0])) &&
                    eC_sscanf(pcValue, "%x", &uiColor) == 1)
                    for (unsigned int i = 0; i < 4; ++i)
                        kRun.auiColors[i] = uiColor;
                delete[] pcValue;
            }
            else if (kTag == m_akTags[TAG_UNDERLINED])
                kRun.ubStyle |= STYLE_UNDERLINED;
            else if (kTag == m_akTags[TAG_NOBREAK])
                kRun.bBreakable = false;
            else if (kTag == m_akTags[TAG_LINEBREAK])
                ++kRun.uiLineBreaks;
        }
        // A line break acts once.
        for (ListNode<eC_String>* pkNode = kOpen.GetFirstNode(); pkNode;)
        {
            ListNode<eC_String>* pkNext = pkNode->pNext;
            if (pkNode->value == m_akTags[TAG_LINEBREAK])
                kOpen.Remove(pkNode);
            pkNode = pkNext;
        }
        if (bNewItem)
            kRun.kText = (eListType == LIST_UNORDERED ? m_kListSign : Number(uiListNumber)) + kRun.kText;
        Append(kRun);
    }
}

// ---- Layout ----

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

void CGUIRichText::AddEmptyLine(float& fRoomLeft, bool& bCut, unsigned int& uiLine, float& fLineLeft)
{
    if (fRoomLeft < m_fLineHeight)
    {
        bCut = true;
        return;
    }
    ++uiLine;
    m_kLineWidths.SetQuantity(uiLine + 1, true);
    m_kLineWidths[uiLine] = 0.0f;
    fLineLeft = LineBudget();
    fRoomLeft -= m_fLineHeight;
}

bool CGUIRichText::DropLeadingSpace(CRichTextFragment& kFragment) const
{
    if (UnitAt(kFragment.kText, 0) != cusBlank)
        return false;
    kFragment.kText = Tail(kFragment.kText, 1);
    kFragment.fWidth -= m_fSpaceWidth;
    ++kFragment.uiTextOffset;
    return true;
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
    unsigned int uiFit = 0;
    Gfx().FittingNumChars(&kFragment.kText, fAvailable - fEllipsis, uiFit, false);
    kFragment.kText = Head(kFragment.kText, uiFit) + ms_kEllipsis;
    MeasureFragment(kFragment);
}

void CGUIRichText::SplitFragment(CRichTextFragment& kFragment, CRichTextFragment& kRest, float fAvailable,
                                 unsigned int uiOffset, bool bFreshLine)
{
    const eC_String kText(kFragment.kText);
    if (kText.IsEmpty() || kFragment.fWidth <= fAvailable)
        return;
    const unsigned int uiLength = kText.GetLength();
    PreparePrintForFragment(kFragment);
    unsigned int uiFit = 0;
    Gfx().FittingNumChars(&kText, fAvailable, uiFit, false);
    if (uiFit > uiLength)
        uiFit = uiLength;

    unsigned int uiSplit = cuiNotFound;
    for (unsigned int i = uiFit; i > 0 && uiSplit == cuiNotFound; --i)
        if (UnitAt(kText, i - 1) == cusBlank)
            uiSplit = i;
    const unsigned int uiFirstBlank = FindBlank(kText, 0);
    if (uiSplit == cuiNotFound && uiFirstBlank == uiFit)
        uiSplit = uiFit + 1;
    if (uiSplit == cuiNotFound)
    {
        // The last mark within the characters that fit.
        for (ListNode<unsigned int>* pkNode = m_kHyphenationMarks.GetLastNode(); pkNode; pkNode = pkNode->pPrev)
            if (pkNode->value > uiOffset && pkNode->value <= uiOffset + uiFit)
            {
                uiSplit = pkNode->value - uiOffset;
                break;
            }
    }
    if (uiSplit == cuiNotFound)
    {
        float fFresh = LineBudget();
        if (kFragment.eListType != LIST_NONE)
            fFresh -= m_fListIndent +
                      GetListSignSpace(static_cast<ListType_t>(kFragment.eListType), kFragment.uiListNumber);
        PreparePrintForFragment(kFragment);
        float fWord = 0.0f;
        float fHeight = 0.0f;
        if (kFragment.fWidth < fFresh)
            uiSplit = 0;
        else
        {
            Measure(Head(kText, uiFirstBlank == cuiNotFound ? uiLength : uiFirstBlank), fWord, fHeight);
            if (fWord < fFresh)
                uiSplit = 0;
            else
            {
                uiSplit = uiFit;
                for (ListNode<unsigned int>* pkNode = m_kHyphenationMarks.GetFirstNode(); pkNode;
                     pkNode = pkNode->pNext)
                    if (pkNode->value > uiOffset && pkNode->value - uiOffset <= uiLength)
                    {
                        Measure(Head(kText, pkNode->value - uiOffset), fWord, fHeight);
                        if (fWord < fFresh)
                            uiSplit = 0;
                        break;
                    }
            }
        }
    }
    // On a line of its own a run always places something, or the layout would
    // move it on for ever.
    if (uiSplit == 0 && bFreshLine)
        uiSplit = uiFit > 0 ? uiFit : 1;
    const float fOldWidth = kFragment.fWidth;
    kRest.kText = Tail(kText, uiSplit);
    kRest.uiTextOffset = kFragment.uiTextOffset + uiSplit;
    kFragment.kText = Head(kText, uiSplit);
    MeasureFragment(kFragment);
    kRest.fWidth = fOldWidth - kFragment.fWidth;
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
    m_kLineWidths.SetQuantity(1, false);
    m_kLineWidths[0] = 0.0f;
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

    const float fLineLength = LineBudget();
    float fLineLeft = fLineLength;
    float fRoomLeft = StackBudget() - m_fLineHeight;
    unsigned int uiLine = 0;
    bool bCut = false;
    bool bHaveItem = false;
    unsigned int uiItem = 0;
    unsigned int uiInitialised = cuiNotFound;
    bool bLineEmpty = true;
    bool bEndedWithSpace = false;

    ListNode<CRichTextFragment>* pkNode = m_kLayout.GetFirstNode();
    while (pkNode)
    {
        CRichTextFragment& kFragment = pkNode->value;
        for (unsigned int i = 0; i < kFragment.uiLineBreaks && !bCut; ++i)
        {
            const unsigned int uiBefore = uiLine;
            AddEmptyLine(fRoomLeft, bCut, uiLine, fLineLeft);
            if (uiLine != uiBefore)
                bLineEmpty = true;
        }
        kFragment.uiLine = uiLine;
        if (bCut)
        {
            m_bTextCut = true;
            ListNode<CRichTextFragment>* pkNext = pkNode->pNext;
            m_kLayout.Remove(pkNode);
            pkNode = pkNext;
            continue;
        }
        unsigned int uiOffset = kFragment.uiTextOffset;
        if (fLineLeft == fLineLength || bEndedWithSpace)
            DropLeadingSpace(kFragment);
        if (kFragment.kText.IsEmpty())
        {
            if (pkNode == m_kLayout.GetFirstNode())
            {
                m_kLayout.RemoveAll();
                m_kLineWidths.SetQuantity(1, false);
                m_kLineWidths[0] = 0.0f;
                return;
            }
            ListNode<CRichTextFragment>* pkNext = pkNode->pNext;
            m_kLayout.Remove(pkNode);
            pkNode = pkNext;
            continue;
        }
        if (uiInitialised != uiLine)
        {
            uiInitialised = uiLine;
            if (kFragment.eListType != LIST_NONE)
            {
                if (!bHaveItem || kFragment.uiListNumber != uiItem)
                {
                    bHaveItem = true;
                    uiItem = kFragment.uiListNumber;
                    fLineLeft -= m_fListIndent;
                }
                else
                    fLineLeft -= m_fListIndent + GetListSignSpace(static_cast<ListType_t>(kFragment.eListType),
                                                                  kFragment.uiListNumber);
            }
        }
        m_kLineWidths[uiLine] = fLineLength - fLineLeft;

        float fPlaced = kFragment.fWidth;
        unsigned int uiPlacedLine = uiLine;
        ListNode<CRichTextFragment>* pkNext = pkNode->pNext;
        if (kFragment.fWidth <= fLineLeft)
            fLineLeft -= kFragment.fWidth;
        else if (m_bSingleLine || m_fLineHeight > fRoomLeft)
        {
            FitFragmentWithEllipsis(kFragment, fLineLeft);
            fPlaced = kFragment.fWidth;
            bCut = true;
        }
        else if (kFragment.bBreakable)
        {
            CRichTextFragment kRest(kFragment);
            SplitFragment(kFragment, kRest, fLineLeft, uiOffset, bLineEmpty);
            fPlaced = kFragment.fWidth;
            if (kRest.kText.IsEmpty())
            {
                // A glyph wider than the whole line, placed alone: nothing follows.
                fLineLeft -= fPlaced;
                m_kLineWidths[uiLine] += fPlaced;
                if (m_kLineWidths[uiLine] > m_fRequiredWidth)
                    m_fRequiredWidth = m_kLineWidths[uiLine];
                bEndedWithSpace = false;
                bLineEmpty = false;
                pkNode = pkNext;
                continue;
            }
            AddEmptyLine(fRoomLeft, bCut, uiLine, fLineLeft);
            kRest.uiLineBreaks = 0;
            kRest.uiLine = uiLine;
            FragmentList_t::Iterator kAt(pkNode);
            m_kLayout.AddAfter(kRest, kAt);
            pkNext = pkNode->pNext;
            if (kFragment.kText.IsEmpty())
            {
                m_kLayout.Remove(pkNode);
                pkNode = pkNext;
                bLineEmpty = true;
                bEndedWithSpace = false;
                continue;
            }
        }
        else
        {
            ++uiLine;
            uiPlacedLine = uiLine;
            uiInitialised = uiLine;
            kFragment.uiLine = uiLine;
            DropLeadingSpace(kFragment);
            m_kLineWidths.SetQuantity(uiLine + 1, true);
            m_kLineWidths[uiLine] = 0.0f;
            fLineLeft = fLineLength - kFragment.fWidth;
            fRoomLeft -= m_fLineHeight;
            if (kFragment.fWidth > fLineLength)
            {
                FitFragmentWithEllipsis(kFragment, fLineLength);
                AddEmptyLine(fRoomLeft, bCut, uiLine, fLineLeft);
            }
            fPlaced = kFragment.fWidth;
        }
        m_kLineWidths[uiPlacedLine] += fPlaced;
        if (m_kLineWidths[uiPlacedLine] > m_fRequiredWidth)
            m_fRequiredWidth = m_kLineWidths[uiPlacedLine];
        const unsigned int uiLength = kFragment.kText.GetLength();
        bEndedWithSpace = uiLength > 0 && UnitAt(kFragment.kText, uiLength - 1) == cusBlank;
        bLineEmpty = uiLine != uiPlacedLine;
        pkNode = pkNext;
    }
    m_fRequiredHeight = static_cast<float>(uiLine + 1) * m_fLineHeight;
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
