#include "Include/Core/Control/GUIEditableText.h"

#include "Include/Core/Control/GUIObject.h"
#include "Include/Core/Utils/eC_TArray.h"
#include "controls/ArabicUTFConverter.h"
#include "controls/GUIBiDiHelper.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIProperties.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <cfloat>

namespace
{
const unsigned short cusLineFeed = 0x0A;
const unsigned short cusLam = 0x0644;
// The framework's highlight colour, the selection's colour unless the record sets one.
const GlobalProperty_t ceSelectionColor = -11;

CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

unsigned int Min(unsigned int uiA, unsigned int uiB)
{
    return uiA < uiB ? uiA : uiB;
}

unsigned short UnitAt(const eC_String& kText, unsigned int uiIndex)
{
    const unsigned short* pusUnits = kText.GetInternalUTF16();
    return (pusUnits && uiIndex < kText.GetLength()) ? pusUnits[uiIndex] : 0;
}

// The uiCount units from uiStart, clamped to the string (SubString takes a count
// of 0 as "to the end").
eC_String Mid(const eC_String& kText, unsigned int uiStart, unsigned int uiCount)
{
    const unsigned int uiLength = kText.GetLength();
    if (uiStart >= uiLength || uiCount == 0)
        return eC_String("");
    return kText.SubString(uiStart, Min(uiCount, uiLength - uiStart));
}

eC_String Prefix(const eC_String& kText, unsigned int uiCount)
{
    return Mid(kText, 0, uiCount);
}

eC_String Suffix(const eC_String& kText, unsigned int uiStart)
{
    return Mid(kText, uiStart, kText.GetLength());
}
}  // namespace

CGUIEditableText::CGUIEditableText(const CGUIObject* pkParent, const eC_String& kText, const float& fX,
                                   const float& fY, const float& fWidth, bool bMultiLine)
    : CGUIText(pkParent, kText, fX, fY, !bMultiLine)
{
    InitFields();
    Init(fWidth);
}

CGUIEditableText::CGUIEditableText(const CGUIObject* pkParent, const TextResource_t& eTextID, const float& fX,
                                   const float& fY, const float& fWidth, bool bMultiLine)
    : CGUIText(pkParent, eTextID, fX, fY, !bMultiLine)
{
    InitFields();
    Init(fWidth);
}

// A clone starts from the base's copy with empty lists of its own; CopyAttributes
// then takes over the source's positions and password.
CGUIEditableText::CGUIEditableText(const CGUIEditableText& kOther) : CGUIText(kOther)
{
    InitFields();
    m_kPasswordCharacter = eC_String("");
    CopyAttributes(kOther);
}

CGUIEditableText::~CGUIEditableText()
{
    delete m_pkPasswordStore;
    m_pkPasswordStore = nullptr;
}

void CGUIEditableText::InitFields()
{
    m_bTurningPointSide = false;
    m_fCursorWidth = 1.0f;
    m_bCursorVisible = false;
    m_bPasswordMode = false;
    m_pkPasswordStore = new eC_String("");
    m_kPasswordCharacter = eC_String("*");
}

void CGUIEditableText::Init(const float& fWidth)
{
    SetRotation(CGUICommonEnums::ROTATION_0);
    // The text box is kept as wide as the text, so the base never cuts it.
    m_bEllipsis = false;
    m_bPasswordMode = false;
    m_fCursorWidth = 1.0f;
    AddColorProperty(INDEX_COLOR_SELECTION, false,
                     CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(ceSelectionColor), 0);
    if (m_bSingleLine)
    {
        Rebuild();
        m_fTextHeight = m_fLineHeight;
    }
    else
    {
        m_fTextWidth = fWidth;
        Rebuild();
    }
    ResetPositions();
    m_bCursorVisible = false;
    m_pkPasswordStore->Empty();
    m_kPasswordCharacter = eC_String("*");
    SetXMLTag("GUIEditableText");
}

CGUIText* CGUIEditableText::Clone() const
{
    return new CGUIEditableText(*this);
}

void CGUIEditableText::CopyAttributes(const CGUIEditableText& kSource)
{
    if (&kSource == this)
        return;
    m_kWidths.RemoveAll();
    for (ListNode<float>* pkNode = kSource.m_kWidths.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        m_kWidths.AddAtEnd(pkNode->value);
    m_kLines = kSource.m_kLines;
    ResetPositions();
    SetIndexOfWidthList(kSource.m_kCursor.uiIndex);
    if (kSource.m_kSelectionStart.uiIndex <= kSource.m_kSelectionEnd.uiIndex &&
        kSource.m_kSelectionEnd.uiIndex < m_kWidths.GetQuantity())
        SetSelection(kSource.m_kSelectionStart.uiIndex, kSource.m_kSelectionEnd.uiIndex);
    m_kPasswordCharacter = kSource.m_kPasswordCharacter;
    if (kSource.m_pkPasswordStore)
        *m_pkPasswordStore = *kSource.m_pkPasswordStore;
    m_bCursorVisible = kSource.m_bCursorVisible;
    m_bPasswordMode = kSource.m_bPasswordMode;
    // A binding to a global colour is not carried over: the copy keeps the colour.
    if (GetColorPropertyCount() <= INDEX_COLOR_SELECTION)
        AddColorProperty(INDEX_COLOR_SELECTION, false, 0, 0);
    SetColorProperty(INDEX_COLOR_SELECTION, kSource.GetSelectionColor());
    m_bLayoutDirty = false;
    m_fCursorWidth = kSource.m_fCursorWidth;
    m_fLineHeight = kSource.m_fLineHeight;
}

// ---- The width list

float CGUIEditableText::Width(const eC_String& kText) const
{
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    Measure(kText, fWidth, fHeight);
    return fWidth;
}

float CGUIEditableText::MeasureInto(const eC_String& kText, eC_TIterator<float> kEntry, float fX, float fAdvance,
                                    const eC_String& kBefore) const
{
    // Each advance is measured with the character in front of it, so that the
    // font's kerning of the pair shows in the positions.
    eC_String kLeft(kBefore);
    const unsigned int uiLength = kText.GetLength();
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        ++kEntry;
        if (!kEntry.GetNode())
            break;
        const eC_String kCharacter = kText.GetCharacterAt(i);
        const float fPair = Width(kLeft + kCharacter);
        fAdvance = fPair - fAdvance;
        fX += fAdvance;
        *kEntry = fX;
        kLeft = kCharacter;
    }
    return fX;
}

bool CGUIEditableText::StartMeasuring(unsigned int uiIndex)
{
    if (m_kWidths.IsEmpty() || uiIndex > LastIndex())
        return false;
    if (!m_bSingleLine)
    {
        // Multi-line positions follow the base's lines, measured again whole.
        RebuildMultiLine();
        return false;
    }
    SelectFont();
    return true;
}

void CGUIEditableText::ComputeWidths(const eC_String& kInserted, unsigned int uiIndex)
{
    if (!StartMeasuring(uiIndex))
        return;
    const eC_String kText(GetText());
    const eC_String kBefore = Prefix(kText, uiIndex);
    ListNode<float>* pkAt = NodeAt(uiIndex);
    const float fOld = pkAt->value;
    eC_TIterator<float> kAt(pkAt);
    const unsigned int uiWanted = kText.GetLength() + 1;
    for (unsigned int uiCount = m_kWidths.GetQuantity(); uiCount < uiWanted; ++uiCount)
        m_kWidths.AddAfter(0.0f, kAt);

    eC_String kLast;
    float fX = 0.0f;
    float fAdvance = 0.0f;
    if (!kBefore.IsEmpty())
    {
        kLast = kBefore.GetCharacterAt(kBefore.GetLength() - 1);
        fX = Width(kBefore);
        fAdvance = Width(kLast);
    }
    fX = MeasureInto(kInserted, kAt, fX, fAdvance, kLast);

    // The rest of the line moves by what the insertion added; the seam between
    // the last inserted character and the next is not measured again.
    const float fShift = fX - fOld;
    ListNode<float>* pkNode = pkAt;
    for (unsigned int i = 0; pkNode && i < kInserted.GetLength(); ++i)
        pkNode = pkNode->pNext;
    for (pkNode = pkNode ? pkNode->pNext : nullptr; pkNode; pkNode = pkNode->pNext)
        pkNode->value += fShift;
    Reseat();
    m_fTextWidth = m_kWidths.GetLastNode()->value + m_fCursorWidth;
    WidenToParent();
}

void CGUIEditableText::WidenToParent()
{
    if (m_pkParent && m_pkParent->GetWidth() > m_fTextWidth)
        m_fTextWidth = m_pkParent->GetWidth();
}

void CGUIEditableText::Rebuild()
{
    if (!m_bSingleLine)
    {
        RebuildMultiLine();
        return;
    }
    m_kWidths.RemoveAll();
    m_kWidths.AddAtEnd(0.0f);
    m_fTextWidth = FLT_MAX;
    m_bLayoutDirty = true;
    CGUIText::AdaptText();
    if (IsBidi())
        ComputeBidiWidths(GetText(), 0);
    else
    {
        ResetTurningPoints();
        ComputeWidths(GetText(), 0);
    }
}

void CGUIEditableText::RebuildMultiLine()
{
    m_kWidths.RemoveAll();
    m_bLayoutDirty = true;
    AdaptText();
    if (m_kLines.IsEmpty())
        m_kLines.AddAtEnd(ms_ckEmptyExtendedString);
    SelectFont();
    for (ListNode<ExtendedString_t>* pkLine = m_kLines.GetFirstNode(); pkLine; pkLine = pkLine->pNext)
    {
        const eC_String& kLine = pkLine->value.kString;
        m_kWidths.AddAtEnd(0.0f);
        eC_TIterator<float> kStart(m_kWidths.GetLastNode());
        for (unsigned int i = 0; i < kLine.GetLength(); ++i)
            m_kWidths.AddAtEnd(0.0f);
        MeasureInto(kLine, kStart, 0.0f, 0.0f, eC_String(""));
    }
    m_fTextHeight = static_cast<float>(m_kLines.GetQuantity()) * m_fLineHeight;
    Reseat();
}

void CGUIEditableText::AdaptText()
{
    if (m_bSingleLine || !m_bLayoutDirty)
    {
        CGUIText::AdaptText();
        return;
    }
    // The height of a multi-line editable text follows its lines, so it never
    // limits them.
    const float fHeight = m_fTextHeight;
    m_fTextHeight = FLT_MAX;
    CGUIText::AdaptText();
    m_fTextHeight = fHeight;
}

void CGUIEditableText::CollectHyphenationMarks(eC_String&, unsigned int) {}

// ---- Bidirectional text

eC_String CGUIEditableText::LogicalText() const
{
    return IsBidi() ? ArabicUTFConverter::GetInternTextData(GetText(), true) : GetText();
}

void CGUIEditableText::ResetTurningPoints()
{
    m_kTurningPoints.kTurnsToLtr.RemoveAll();
    m_kTurningPoints.kLtrEnds.RemoveAll();
    m_kTurningPoints.kRuns.RemoveAll();
    m_kTurningPoints.kReversedRuns.RemoveAll();
}

void CGUIEditableText::ComputeBidiWidths(const eC_String&, unsigned int uiIndex)
{
    if (!StartMeasuring(uiIndex))
        return;
    const eC_String kLogical = LogicalText();
    const unsigned int uiLength = kLogical.GetLength();
    // One level per character of the text, however long: the resolution covers
    // the first paragraph of at most 1024 units, and the characters past it take
    // the base level.
    eC_TArray<int> kLevels(uiLength + 1);
    if (kLevels.GetQuantity() == 0)
        return;
    for (unsigned int i = 0; i <= uiLength; ++i)
        kLevels[i] = -1;
    const int iBase = CGUIBiDiHelper::GetEmbeddingLevels(kLogical, &kLevels[0]);
    for (unsigned int i = 0; i < uiLength; ++i)
        if (kLevels[i] < 0)
            kLevels[i] = iBase;

    while (m_kWidths.GetQuantity() < uiLength + 1)
        m_kWidths.AddAtEnd(0.0f);
    while (m_kWidths.GetQuantity() > uiLength + 1)
        m_kWidths.Remove(m_kWidths.GetLastNode());
    Reseat();
    ResetTurningPoints();

    // Prefixes are measured in the shapes the letters take in the whole text, as
    // they are shown; the base letters alone are wider than their joined forms.
    // kUnits[i] is the number of shaped units the first i characters make: a lam
    // that joins the alef after it makes none, the ligature counts for the alef.
    eC_TArray<unsigned short> kShapedUnits(uiLength + 1);
    eC_TArray<unsigned int> kUnits(uiLength + 1);
    if (kShapedUnits.GetQuantity() == 0 || kUnits.GetQuantity() == 0)
        return;
    const unsigned short* pusLogical = kLogical.GetInternalUTF16();
    bool bArabic = false;
    const unsigned int uiShaped = ArabicUTFConverter::ShapeArabic(pusLogical, uiLength, &kShapedUnits[0], bArabic);
    const eC_String kShaped = uiShaped ? eC_String(&kShapedUnits[0], uiShaped) : eC_String("");
    unsigned int uiDone = 0;
    unsigned int uiFolded = 0;
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        kUnits[i] = uiDone;
        const unsigned int uiAt = uiDone + uiFolded;
        if (uiFolded == 0 && pusLogical[i] == cusLam && uiAt < uiShaped &&
            ArabicUTFConverter::IsLamAlef(kShapedUnits[uiAt]))
            uiFolded = 1; // the lam: shown inside the ligature
        else if (uiFolded && ArabicUTFConverter::GetCharRep(pusLogical[i])[ArabicUTFConverter::FORM_LETTER] != 0)
        {
            uiDone += uiFolded;  // the alef closes the ligature and the marks after it
            uiFolded = 0;
        }
        else if (uiFolded)
            ++uiFolded;
        else
            ++uiDone;
    }
    kUnits[uiLength] = uiShaped;
    const auto ShownPrefix = [&](unsigned int uiCount) { return Mid(kShaped, 0, kUnits[uiCount]); };

    const int iRightToLeft = 2;
    ListNode<float>* pkEntry = m_kWidths.GetFirstNode();
    unsigned int i = 1;
    while (i <= uiLength)
    {
        pkEntry = pkEntry->pNext;
        if (CGUIBiDiHelper::EmbeddingDirection(kLevels[i - 1]) == iRightToLeft)
        {
            const float fWidth = Width(ShownPrefix(i));
            if (fWidth != 0.0f)
                pkEntry->value = fWidth;
            ++i;
            continue;
        }
        // A left-to-right run from position s to e: its entries are mirrored, so
        // that the first of them holds the widest prefix.
        const unsigned int uiStart = i - 1;
        unsigned int uiEnd = i;
        while (uiEnd < uiLength && CGUIBiDiHelper::EmbeddingDirection(kLevels[uiEnd]) != iRightToLeft)
            ++uiEnd;
        ListNode<float>* pkNode = pkEntry;
        for (unsigned int uiPrefix = uiEnd; uiPrefix > uiStart; --uiPrefix)
        {
            pkNode->value = Width(ShownPrefix(uiPrefix));
            pkEntry = pkNode;
            pkNode = pkNode->pNext;
        }
        BidiTurningPoint_t::Run_t kRun;
        kRun.uiStart = uiStart;
        kRun.uiEnd = uiEnd;
        eC_TListDoubleLinked<BidiTurningPoint_t::Run_t>& kRuns =
            uiStart > uiEnd ? m_kTurningPoints.kReversedRuns : m_kTurningPoints.kRuns;
        if (!kRuns.Contains(kRun))
            kRuns.Add(kRun);
        if (!m_kTurningPoints.kTurnsToLtr.Contains(uiStart))
            m_kTurningPoints.kTurnsToLtr.Add(uiStart);
        if (!m_kTurningPoints.kLtrEnds.Contains(uiEnd))
            m_kTurningPoints.kLtrEnds.Add(uiEnd);
        i = uiEnd + 1;
    }

    BidiTurningPoint_t::Run_t kLast;
    if (uiLength > 0 && RunAt(uiLength - 1, kLast) && kLast.uiStart < uiLength - 1)
        m_fTextWidth = EntryAt(kLast.uiStart + 1) + m_fCursorWidth;
    else
        m_fTextWidth = m_kWidths.GetLastNode()->value + m_fCursorWidth;
    WidenToParent();
}

bool CGUIEditableText::RunAt(unsigned int uiPosition, BidiTurningPoint_t::Run_t& kRun) const
{
    for (const ListNode<BidiTurningPoint_t::Run_t>* pkNode = m_kTurningPoints.kRuns.GetFirstNode(); pkNode;
         pkNode = pkNode->pNext)
    {
        if (pkNode->value.uiStart < uiPosition && uiPosition <= pkNode->value.uiEnd)
        {
            kRun = pkNode->value;
            return true;
        }
    }
    return false;
}

unsigned int CGUIEditableText::GetLtrTurnPnt(unsigned int uiColumn) const
{
    const eC_TListDoubleLinked<unsigned int>& kEnds = m_kTurningPoints.kLtrEnds;
    if (kEnds.IsEmpty())
        return 0xFFFFFFFFu;
    if (kEnds.GetQuantity() == 1)
        return kEnds.GetFirstNode()->value;
    unsigned int uiFound = 0xFFFFFFFFu;
    for (const ListNode<unsigned int>* pkNode = kEnds.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        if (pkNode->value >= uiColumn && pkNode->value < uiFound)
            uiFound = pkNode->value;
    return uiFound;
}

int CGUIEditableText::TurnBefore(unsigned int uiColumn) const
{
    int iFound = -1;
    for (const ListNode<unsigned int>* pkNode = m_kTurningPoints.kTurnsToLtr.GetFirstNode(); pkNode;
         pkNode = pkNode->pNext)
        if (pkNode->value <= uiColumn && static_cast<int>(pkNode->value) > iFound)
            iFound = static_cast<int>(pkNode->value);
    return iFound;
}

float CGUIEditableText::BidiX(unsigned int uiPosition, bool bRtlSide)
{
    const float fRight = (m_pkParent ? m_pkParent->GetAbsXPos() : 0.0f) + GetRelXPos() + m_fTextWidth;
    BidiTurningPoint_t::Run_t kRun;
    if (!RunAt(uiPosition, kRun))
        return fRight - (EntryAt(uiPosition) + m_fCursorWidth);
    const float fRunLeft = fRight - EntryAt(kRun.uiStart + 1);
    // The run's end seen from the right-to-left text before it is the run's left
    // edge; its own entry holds a mirrored width.
    if (bRtlSide && uiPosition == kRun.uiEnd)
        return fRunLeft - m_fCursorWidth;
    return fRunLeft + (EntryAt(kRun.uiStart + kRun.uiEnd + 1 - uiPosition) - EntryAt(kRun.uiStart) - m_fCursorWidth);
}

bool CGUIEditableText::GetRectOfIndex(unsigned int uiIndex, CGUIRect& kRect)
{
    float fLeft = 0.0f;
    float fRight = 0.0f;
    BidiTurningPoint_t::Run_t kRun;
    if (RunAt(uiIndex + 1, kRun))
    {
        // A left-to-right character: from its start to its end, rightwards.
        const float fRightEdge = (m_pkParent ? m_pkParent->GetAbsXPos() : 0.0f) + GetRelXPos() + m_fTextWidth;
        fLeft = uiIndex == kRun.uiStart ? fRightEdge - EntryAt(kRun.uiStart + 1) - m_fCursorWidth
                                         : BidiX(uiIndex, false);
        fRight = BidiX(uiIndex + 1, false);
    }
    else
    {
        fLeft = BidiX(uiIndex + 1, false);
        fRight = BidiX(uiIndex, true);
    }
    const float fTop = GetVerStartAbsYPos();
    kRect = CGUIRect(fLeft, fTop, fRight, fTop + m_fLineHeight);
    return true;
}

void CGUIEditableText::BidiHit(float fX, float fLineStart, unsigned int& uiColumn)
{
    // Distances from the right edge, as the entries hold them.
    const bool bWider = m_pkParent && m_fTextWidth > m_pkParent->GetWidth();
    const float fM = bWider ? m_fTextWidth - (fX - fLineStart) : m_fTextWidth - fX;
    unsigned int uiLength = 0;
    ArabicUTFConverter::GetTextInUTF16(GetText(), uiLength);
    if (uiLength > LastIndex())
        uiLength = LastIndex();
    // Inside a run the mirrored entries ascend like the others.
    float fStop = EntryAt(0);
    uiColumn = 0;
    BidiTurningPoint_t::Run_t kRun;
    while (uiColumn < uiLength)
    {
        const unsigned int uiNext = uiColumn + 1;
        const float fNext =
            RunAt(uiNext, kRun) ? EntryAt(kRun.uiStart + kRun.uiEnd + 1 - uiNext) : EntryAt(uiNext);
        if (fM < fStop + (fNext - fStop) * 0.5f)
            break;
        fStop = fNext;
        uiColumn = uiNext;
    }
    const int iTurn = TurnBefore(uiColumn);
    const unsigned int uiEnd = GetLtrTurnPnt(uiColumn);
    m_bTurningPointSide = false;
    if (RunAt(uiColumn, kRun))
    {
        if (uiColumn == uiEnd)
        {
            if (fM >= fStop)
                m_bTurningPointSide = true;
            else
                uiColumn = static_cast<unsigned int>(iTurn);
        }
        else
            uiColumn = static_cast<unsigned int>(iTurn) + uiEnd - uiColumn;
    }
    else if (iTurn >= 0 && uiColumn == static_cast<unsigned int>(iTurn) && uiEnd != 0xFFFFFFFFu && fM > fStop)
    {
        m_bTurningPointSide = uiColumn == uiEnd;
        uiColumn = uiEnd;
    }
}

void CGUIEditableText::ReplaceLogical(const eC_String& kLogical, unsigned int uiCursor)
{
    CGUIText::SetTextString(kLogical);
    WidenToParent();
    Rebuild();
    SetIndexOfWidthList(uiCursor);
}

// ---- Positions

unsigned int CGUIEditableText::LastIndex() const
{
    const unsigned int uiCount = m_kWidths.GetQuantity();
    return uiCount ? uiCount - 1 : 0;
}

ListNode<float>* CGUIEditableText::NodeAt(unsigned int uiIndex) const
{
    ListNode<float>* pkNode = m_kWidths.GetFirstNode();
    for (unsigned int i = 0; pkNode && pkNode->pNext && i < uiIndex; ++i)
        pkNode = pkNode->pNext;
    return pkNode;
}

float CGUIEditableText::EntryAt(unsigned int uiIndex) const
{
    const ListNode<float>* pkNode = NodeAt(uiIndex);
    return pkNode ? pkNode->value : 0.0f;
}

void CGUIEditableText::MoveTo(Position_t& kPosition, unsigned int uiIndex)
{
    if (m_kWidths.IsEmpty())
        return;
    uiIndex = Min(uiIndex, LastIndex());
    if (!kPosition.kEntry.GetNode())
    {
        kPosition.kEntry = eC_TIterator<float>(m_kWidths.GetFirstNode());
        kPosition.uiIndex = 0;
    }
    while (kPosition.uiIndex < uiIndex)
    {
        ++kPosition.kEntry;
        ++kPosition.uiIndex;
    }
    while (kPosition.uiIndex > uiIndex)
    {
        --kPosition.kEntry;
        --kPosition.uiIndex;
    }
}

void CGUIEditableText::Reseat()
{
    Position_t* apkPositions[] = {&m_kCursor, &m_kSelectionStart, &m_kSelectionEnd};
    for (Position_t* pkPosition : apkPositions)
    {
        const unsigned int uiIndex = pkPosition->uiIndex;
        pkPosition->kEntry = eC_TIterator<float>(m_kWidths.GetFirstNode());
        pkPosition->uiIndex = 0;
        MoveTo(*pkPosition, uiIndex);
    }
}

void CGUIEditableText::ResetPositions()
{
    m_kCursor = Position_t();
    m_kSelectionStart = Position_t();
    m_kSelectionEnd = Position_t();
    Reseat();
}

unsigned int CGUIEditableText::LineCount() const
{
    if (m_bSingleLine)
        return 1;
    return m_kLines.GetQuantity();
}

bool CGUIEditableText::FirstSpan(const ListNode<ExtendedString_t>*& pkLine, LineSpan_t& kSpan) const
{
    kSpan.uiOffset = 0;
    kSpan.uiFirstIndex = 0;
    if (m_bSingleLine)
    {
        pkLine = nullptr;
        kSpan.uiLength = GetText().GetLength();
        return true;
    }
    pkLine = m_kLines.GetFirstNode();
    kSpan.uiLength = pkLine ? pkLine->value.kString.GetLength() : 0;
    return pkLine != nullptr;
}

bool CGUIEditableText::NextSpan(const ListNode<ExtendedString_t>*& pkLine, LineSpan_t& kSpan) const
{
    if (!pkLine || !pkLine->pNext)
        return false;
    const eC_String& kText = GetText();
    unsigned int uiOffset = kSpan.uiOffset + kSpan.uiLength;
    // A paragraph's line feed belongs to no line.
    if (UnitAt(kText, uiOffset) == cusLineFeed)
        ++uiOffset;
    pkLine = pkLine->pNext;
    kSpan.uiOffset = Min(uiOffset, kText.GetLength());
    kSpan.uiFirstIndex += kSpan.uiLength + 1;
    kSpan.uiLength = pkLine->value.kString.GetLength();
    return true;
}

bool CGUIEditableText::GetSpan(unsigned int uiLine, LineSpan_t& kSpan) const
{
    const ListNode<ExtendedString_t>* pkLine = nullptr;
    bool bFound = FirstSpan(pkLine, kSpan);
    for (unsigned int k = 0; bFound && k < uiLine; ++k)
        bFound = NextSpan(pkLine, kSpan);
    return bFound;
}

void CGUIEditableText::ToColumnLine(unsigned int uiIndex, unsigned int& uiColumn, unsigned int& uiLine) const
{
    uiColumn = 0;
    uiLine = 0;
    if (m_bSingleLine)
    {
        uiColumn = Min(uiIndex, LastIndex());
        return;
    }
    const ListNode<ExtendedString_t>* pkLine = nullptr;
    LineSpan_t kSpan;
    for (bool bMore = FirstSpan(pkLine, kSpan); bMore; bMore = NextSpan(pkLine, kSpan), ++uiLine)
    {
        uiColumn = kSpan.uiLength;
        if (uiIndex <= kSpan.uiFirstIndex + kSpan.uiLength)
        {
            uiColumn = uiIndex - kSpan.uiFirstIndex;
            return;
        }
        if (!pkLine->pNext)
            return;
    }
}

unsigned int CGUIEditableText::ToIndex(unsigned int uiColumn, unsigned int uiLine) const
{
    if (m_bSingleLine)
        return Min(uiColumn, LastIndex());
    LineSpan_t kSpan;
    if (!GetSpan(uiLine, kSpan))
        return LastIndex();
    return Min(kSpan.uiFirstIndex + Min(uiColumn, kSpan.uiLength), LastIndex());
}

unsigned int CGUIEditableText::ToOffset(unsigned int uiIndex) const
{
    unsigned int uiColumn = 0;
    unsigned int uiLine = 0;
    ToColumnLine(uiIndex, uiColumn, uiLine);
    LineSpan_t kSpan;
    if (!GetSpan(uiLine, kSpan))
        return 0;
    return Min(kSpan.uiOffset + Min(uiColumn, kSpan.uiLength), GetText().GetLength());
}

unsigned int CGUIEditableText::FromOffset(unsigned int uiOffset) const
{
    if (m_bSingleLine)
        return Min(uiOffset, LastIndex());
    // The last line starting at or before the offset: at the seam of a wrapped
    // line the position goes to the start of the next line.
    const ListNode<ExtendedString_t>* pkLine = nullptr;
    LineSpan_t kSpan;
    LineSpan_t kFound = {0, 0, 0};
    for (bool bMore = FirstSpan(pkLine, kSpan); bMore && kSpan.uiOffset <= uiOffset; bMore = NextSpan(pkLine, kSpan))
        kFound = kSpan;
    return Min(kFound.uiFirstIndex + Min(uiOffset - kFound.uiOffset, kFound.uiLength), LastIndex());
}

void CGUIEditableText::SetIndexOfWidthList(unsigned int uiIndex)
{
    MoveTo(m_kCursor, uiIndex);
    MoveTo(m_kSelectionStart, m_kCursor.uiIndex);
    MoveTo(m_kSelectionEnd, m_kCursor.uiIndex);
}

void CGUIEditableText::SetCursorPosition(unsigned int uiColumn, unsigned int uiLine)
{
    if (!m_bSingleLine && m_kLines.IsEmpty())
        return;
    SetIndexOfWidthList(ToIndex(uiColumn, uiLine));
}

void CGUIEditableText::GetCursorPosition(unsigned int& uiColumn, unsigned int& uiLine) const
{
    uiColumn = 0;
    uiLine = 0;
    if (m_kCursor.uiIndex < m_kWidths.GetQuantity())
        ToColumnLine(m_kCursor.uiIndex, uiColumn, uiLine);
}

void CGUIEditableText::GetSelectionStart(unsigned int& uiColumn, unsigned int& uiLine) const
{
    uiColumn = 0;
    uiLine = 0;
    if (m_kSelectionStart.uiIndex < m_kWidths.GetQuantity())
        ToColumnLine(m_kSelectionStart.uiIndex, uiColumn, uiLine);
}

void CGUIEditableText::GetSelectionEnd(unsigned int& uiColumn, unsigned int& uiLine) const
{
    uiColumn = 0;
    uiLine = 0;
    if (m_kSelectionEnd.uiIndex < m_kWidths.GetQuantity())
        ToColumnLine(m_kSelectionEnd.uiIndex, uiColumn, uiLine);
}

bool CGUIEditableText::HasSelection() const
{
    return m_kSelectionStart.uiIndex != m_kSelectionEnd.uiIndex ||
           m_kSelectionStart.kEntry.GetNode() != m_kSelectionEnd.kEntry.GetNode();
}

void CGUIEditableText::SetSelection(unsigned int uiStart, unsigned int uiEnd)
{
    MoveTo(m_kSelectionStart, uiStart);
    MoveTo(m_kSelectionEnd, uiEnd);
}

void CGUIEditableText::ExtendSelection(unsigned int uiColumn, unsigned int uiLine)
{
    const unsigned int uiTarget = ToIndex(uiColumn, uiLine);
    const unsigned int uiCursor = m_kCursor.uiIndex;
    if (uiTarget == uiCursor)
        return;
    const unsigned int uiStart = m_kSelectionStart.uiIndex;
    const unsigned int uiEnd = m_kSelectionEnd.uiIndex;
    // The anchor is the end of the selection the cursor does not stand at.
    unsigned int uiAnchor = uiCursor;
    if (HasSelection())
    {
        if (uiCursor == uiStart)
            uiAnchor = uiEnd;
        else if (uiCursor == uiEnd)
            uiAnchor = uiStart;
        else
        {
            SetIndexOfWidthList(uiTarget);
            SetSelection(uiStart, uiEnd);
            return;
        }
    }
    SetIndexOfWidthList(uiTarget);
    SetSelection(Min(uiAnchor, uiTarget), uiAnchor > uiTarget ? uiAnchor : uiTarget);
}

void CGUIEditableText::ResetSelection()
{
    if (m_kCursor.uiIndex >= m_kWidths.GetQuantity())
        return;
    SetSelection(m_kCursor.uiIndex, m_kCursor.uiIndex);
}

void CGUIEditableText::SelectAll()
{
    SetIndexOfWidthList(LastIndex());
    SetSelection(0, LastIndex());
}

eC_String CGUIEditableText::GetSelectedText() const
{
    const unsigned int uiStart = ToOffset(m_kSelectionStart.uiIndex);
    const unsigned int uiEnd = ToOffset(m_kSelectionEnd.uiIndex);
    if (uiEnd <= uiStart)
        return eC_String("");
    return Mid(LogicalText(), uiStart, uiEnd - uiStart);
}

// ---- Cursor and drawing

void CGUIEditableText::SetCursorVisible(bool bVisible)
{
    if (bVisible == m_bCursorVisible)
        return;
    m_bCursorVisible = bVisible;
    InvalidateCursor();
}

void CGUIEditableText::ToggleCursor()
{
    m_bCursorVisible = !m_bCursorVisible;
    InvalidateCursor();
}

void CGUIEditableText::InvalidateCursor()
{
    if (!m_pkParent || m_pkParent->IsInvisible())
        return;
    CGUIRect kRect = GetCursorAbsRect();
    kRect.InterSect(m_pkParent->GetAbsRect());
    if (m_pkParent->CalculateInvalidatedRect(kRect))
        return;
    Gfx().InvalidateRect(kRect);
}

CGUIRect CGUIEditableText::GetCursorAbsRect()
{
    if (m_kWidths.IsEmpty() || !m_kCursor.kEntry.GetNode())
        return CGUIRect(CGUIPoint(0.0f, 0.0f), m_fCursorWidth, m_fLineHeight);
    unsigned int uiColumn = 0;
    unsigned int uiLine = 0;
    ToColumnLine(m_kCursor.uiIndex, uiColumn, uiLine);
    SelectFont();
    float fX0 = 0.0f;
    if (m_bSingleLine)
        fX0 = GetPrintLineAbsXPos();
    else if (!m_kLines.IsEmpty())
        fX0 = GetPrintLineAbsXPos(uiLine);
    const float fY = GetVerStartAbsYPos() + static_cast<float>(uiLine) * m_fLineHeight;
    if (IsBidi() && m_bSingleLine)
        return CGUIRect(CGUIPoint(BidiX(uiColumn, m_bTurningPointSide), fY), m_fCursorWidth, m_fLineHeight);
    return CGUIRect(CGUIPoint(fX0 + *m_kCursor.kEntry, fY), m_fCursorWidth, m_fLineHeight);
}

void CGUIEditableText::SetDrawColor(unsigned int uiColor) const
{
    // The wrapper multiplies the alpha by the alpha factor.
    Gfx().SetForegroundColor(uiColor);
}

void CGUIEditableText::DrawCursor()
{
    // The standard colour, whatever state the parent shows.
    SetDrawColor(GetColorValue(INDEX_COLOR_STANDARD));
    Gfx().FilledRect(GetCursorAbsRect());
}

void CGUIEditableText::DrawSelection()
{
    SetDrawColor(GetSelectionColor());
    // The vertical start depends on the font's leading: the text's own font, not
    // the one the wrapper was left with by whatever was drawn before.
    SelectFont();
    const float fY0 = GetVerStartAbsYPos();
    const float fHeight = m_fLineHeight;
    if (m_bSingleLine && IsBidi())
    {
        // Left-to-right runs are mirrored: one rectangle per character.
        for (unsigned int i = m_kSelectionStart.uiIndex; i < m_kSelectionEnd.uiIndex; ++i)
        {
            CGUIRect kRect;
            if (GetRectOfIndex(i, kRect))
                Gfx().FilledRect(kRect);
        }
        return;
    }
    if (m_bSingleLine)
    {
        const float fX0 = GetPrintLineAbsXPos();
        Gfx().FilledRect(CGUIRect(fX0 + EntryAt(m_kSelectionStart.uiIndex), fY0,
                                  fX0 + EntryAt(m_kSelectionEnd.uiIndex), fY0 + fHeight));
        return;
    }
    unsigned int uiStartColumn = 0;
    unsigned int uiStartLine = 0;
    unsigned int uiEndColumn = 0;
    unsigned int uiEndLine = 0;
    ToColumnLine(m_kSelectionStart.uiIndex, uiStartColumn, uiStartLine);
    ToColumnLine(m_kSelectionEnd.uiIndex, uiEndColumn, uiEndLine);
    const ListNode<ExtendedString_t>* pkLine = nullptr;
    LineSpan_t kSpan;
    bool bMore = FirstSpan(pkLine, kSpan);
    for (unsigned int uiLine = 0; bMore && uiLine <= uiEndLine; ++uiLine, bMore = NextSpan(pkLine, kSpan))
    {
        if (uiLine < uiStartLine)
            continue;
        const float fX0 = GetPrintLineAbsXPos(uiLine);
        const float fFrom = uiLine == uiStartLine ? EntryAt(kSpan.uiFirstIndex + uiStartColumn) : 0.0f;
        const unsigned int uiTo = uiLine == uiEndLine ? uiEndColumn : kSpan.uiLength;
        const float fTo = EntryAt(kSpan.uiFirstIndex + uiTo);
        const float fY = fY0 + static_cast<float>(uiLine) * fHeight;
        Gfx().FilledRect(CGUIRect(fX0 + fFrom, fY, fX0 + fTo, fY + fHeight));
    }
}

void CGUIEditableText::PrintText()
{
    if (!m_pkParent)
        return;
    // The text is printed over the selection, the cursor over the text.
    if (HasSelection())
        DrawSelection();
    CGUIText::PrintText();
    if (m_bCursorVisible)
        DrawCursor();
}

void CGUIEditableText::GetBestCursorPosition(const float& fX, const float& fY, unsigned int& uiColumn,
                                             unsigned int& uiLine)
{
    uiColumn = 0;
    uiLine = 0;
    if (!m_pkParent || m_kWidths.IsEmpty() || (!m_bSingleLine && m_kLines.IsEmpty()))
        return;
    const float fTop = GetVerStartAbsYPos() - m_pkParent->GetAbsYPos();
    float fLineStart = 0.0f;
    if (m_bSingleLine)
        fLineStart = GetPrintLineAbsXPos() - m_pkParent->GetAbsXPos();
    else
    {
        const unsigned int uiLines = LineCount();
        if (fY >= fTop + static_cast<float>(uiLines) * m_fLineHeight)
            uiLine = uiLines - 1;
        else if (fY >= fTop && m_fLineHeight > 0.0f)
            uiLine = Min(static_cast<unsigned int>((fY - fTop) / m_fLineHeight), uiLines - 1);
        fLineStart = GetPrintLineAbsXPos(uiLine) - m_pkParent->GetAbsXPos();
    }
    if (IsBidi() && m_bSingleLine)
    {
        BidiHit(fX, fLineStart, uiColumn);
        return;
    }
    if (fX < fLineStart)
        return;
    LineSpan_t kSpan;
    if (!GetSpan(uiLine, kSpan))
        return;
    // A point on a character's middle or right of it goes behind the character.
    const ListNode<float>* pkNode = NodeAt(kSpan.uiFirstIndex);
    float fPrevious = 0.0f;
    while (uiColumn < kSpan.uiLength && pkNode && pkNode->pNext)
    {
        const float fNext = pkNode->pNext->value;
        if (fX < fLineStart + fPrevious + (fNext - fPrevious) * 0.5f)
            break;
        fPrevious = fNext;
        pkNode = pkNode->pNext;
        ++uiColumn;
    }
}

// ---- Editing

void CGUIEditableText::SetTextString(const eC_String& kText)
{
    if (GetText() == kText)
        return;
    m_kWidths.RemoveAll();
    m_kWidths.AddAtEnd(0.0f);
    m_kLines.RemoveAll();
    if (!m_bSingleLine)
        m_kLines.AddAtEnd(ms_ckEmptyExtendedString);
    CGUIText::SetTextString(eC_String(""));
    ResetPositions();
    if (m_bPasswordMode)
        m_pkPasswordStore->Empty();
    if (kText.IsEmpty())
        Rebuild();
    else
        Insert(kText);
}

void CGUIEditableText::SetTextID(const TextResource_t& eTextID)
{
    CGUIText::SetTextID(eTextID);
    Rebuild();
}

void CGUIEditableText::SetTextSingleLine(const bool& bSingleLine)
{
    CGUIText::SetTextSingleLine(bSingleLine);
}

void CGUIEditableText::SetFont(const FontResource_t& eFontID)
{
    if (eFontID == m_eFont)
        return;
    CGUIText::SetFont(eFontID);
    SetIndexOfWidthList(0);
    // Measured from scratch, so that a list left by a switch of the single-line
    // mode fits the text again.
    Rebuild();
}

void CGUIEditableText::ReplaceMultiLine(const eC_String& kText, unsigned int uiCursorOffset)
{
    CGUIText::SetTextString(kText);
    WidenToParent();
    RebuildMultiLine();
    SetIndexOfWidthList(FromOffset(uiCursorOffset));
}

void CGUIEditableText::Insert(const eC_String& kText)
{
    if (kText.IsEmpty() || m_kWidths.IsEmpty())
        return;
    const unsigned int uiCursor = m_kCursor.uiIndex;
    const unsigned int uiOffset = ToOffset(uiCursor);
    bool bArabic = IsBidi();
    if (!bArabic && !m_bPasswordMode && CGUIBiDiHelper::IsActive())
        ArabicUTFConverter::ConvertArabic(kText, bArabic);
    if (bArabic && !m_bPasswordMode)
    {
        // Positions count the characters of the internal form, where a ligature
        // is two.
        unsigned int uiInserted = 0;
        ArabicUTFConverter::GetTextInUTF16(kText, uiInserted);
        const eC_String kLogical = LogicalText();
        const unsigned int uiAt = Min(m_bSingleLine ? uiCursor : uiOffset, kLogical.GetLength());
        const eC_String kNew = Prefix(kLogical, uiAt) + kText + Suffix(kLogical, uiAt);
        if (m_bSingleLine)
            ReplaceLogical(kNew, uiCursor + uiInserted);
        else
            ReplaceMultiLine(kNew, uiOffset + uiInserted);
        WidenToParent();
        return;
    }
    const unsigned int uiMask = m_kPasswordCharacter.IsEmpty() ? 1 : m_kPasswordCharacter.GetLength();
    eC_String kShown(kText);
    unsigned int uiCount = kText.GetLength();
    if (m_bPasswordMode)
    {
        const unsigned int uiStored = uiOffset / uiMask;
        *m_pkPasswordStore = Prefix(*m_pkPasswordStore, uiStored) + kText + Suffix(*m_pkPasswordStore, uiStored);
        kShown = eC_String("");
        for (unsigned int i = 0; i < uiCount; ++i)
            kShown = kShown + m_kPasswordCharacter;
        uiCount *= uiMask;
    }
    const eC_String kOld(GetText());
    const eC_String kNew = Prefix(kOld, uiOffset) + kShown + Suffix(kOld, uiOffset);
    if (m_bSingleLine)
    {
        CGUIText::SetTextString(kNew);
        ComputeWidths(kShown, uiCursor);
        SetIndexOfWidthList(uiCursor + uiCount);
    }
    else
        ReplaceMultiLine(kNew, uiOffset + uiCount);
    WidenToParent();
}

void CGUIEditableText::Delete(unsigned int uiStartColumn, unsigned int uiEndColumn, unsigned int uiStartLine,
                              unsigned int uiEndLine)
{
    if (m_bSingleLine)
        RemoveString(Min(uiStartColumn, LastIndex()), Min(uiEndColumn, LastIndex()));
    else
        RemoveString(ToIndex(uiStartColumn, uiStartLine), ToIndex(uiEndColumn, uiEndLine));
}

void CGUIEditableText::DeleteSelection()
{
    RemoveString(m_kSelectionStart.uiIndex, m_kSelectionEnd.uiIndex);
}

void CGUIEditableText::RemoveString(unsigned int uiStart, unsigned int uiEnd)
{
    if (uiStart >= uiEnd || m_kWidths.IsEmpty() || uiEnd > LastIndex())
        return;
    if (IsBidi() && m_bSingleLine && !m_bPasswordMode)
    {
        // Measured again from the start: the levels of what is left may change.
        const eC_String kLogical = LogicalText();
        ReplaceLogical(Prefix(kLogical, uiStart) + Suffix(kLogical, uiEnd), uiStart);
        return;
    }
    const unsigned int uiFrom = ToOffset(uiStart);
    const unsigned int uiTo = ToOffset(uiEnd);
    const eC_String kOld(GetText());
    const eC_String kNew = Prefix(kOld, uiFrom) + Suffix(kOld, uiTo);
    if (m_bPasswordMode)
    {
        const unsigned int uiMask = m_kPasswordCharacter.IsEmpty() ? 1 : m_kPasswordCharacter.GetLength();
        *m_pkPasswordStore = Prefix(*m_pkPasswordStore, uiFrom / uiMask) + Suffix(*m_pkPasswordStore, uiTo / uiMask);
    }
    if (!m_bSingleLine)
    {
        ReplaceMultiLine(kNew, uiFrom);
        WidenToParent();
        return;
    }
    CGUIText::SetTextString(kNew);
    SetIndexOfWidthList(uiStart);
    // The entries after the range move left by its width; the new neighbours at
    // the seam are not measured again.
    ListNode<float>* pkStart = m_kCursor.kEntry.GetNode();
    const float fShift = EntryAt(uiEnd) - pkStart->value;
    for (unsigned int i = uiStart; i < uiEnd && pkStart->pNext; ++i)
        m_kWidths.Remove(pkStart->pNext);
    for (ListNode<float>* pkNode = pkStart->pNext; pkNode; pkNode = pkNode->pNext)
        pkNode->value -= fShift;
    m_fTextWidth = m_kWidths.GetLastNode()->value + m_fCursorWidth;
    WidenToParent();
}

void CGUIEditableText::SetPasswordMode(bool bOn)
{
    if (bOn == m_bPasswordMode)
        return;
    m_bPasswordMode = bOn;
    const eC_String kShown(GetText());
    if (bOn)
    {
        m_pkPasswordStore->Empty();
        SetTextString(eC_String(""));
        Insert(kShown);
    }
    else
    {
        const eC_String kStored(*m_pkPasswordStore);
        SetTextString(eC_String(""));
        Insert(kStored);
    }
}

eC_String CGUIEditableText::GetPassword() const
{
    return m_bPasswordMode ? *m_pkPasswordStore : GetText();
}

// ---- Record

void CGUIEditableText::ReadFromStream()
{
    const unsigned int uiVersion =
        ReadStreamingHeader(EDITABLE_TEXT_CLASS_VERSION, EDITABLE_TEXT_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    bool bPassword = false;
    eC_String kCharacter;
    if (uiVersion >= 3)
    {
        CGUIText::ReadFromStream();
        kReader.DeleteCommentTag("GUIEditableText");
        m_fCursorWidth = kReader.ReadFloat("CursorWidth");
        if (uiVersion >= 5)
            SetColorProperty(INDEX_COLOR_SELECTION, kReader.ReadColor("SelectionColor"));
        else
            SetColorProperty(INDEX_COLOR_SELECTION, kReader.ReadHex("SelectionColor"));
        bPassword = kReader.ReadBool("PasswordMode");
        kCharacter = kReader.ReadString("PasswordCharacter");
        kReader.DeleteCommentTag("/GUIEditableText");
    }
    else
    {
        m_fCursorWidth = kReader.ReadFloat("CursorWidth");
        SetColorProperty(INDEX_COLOR_SELECTION, kReader.ReadHex("SelectionColor"));
        bPassword = kReader.ReadBool("PasswordMode");
        kCharacter = kReader.ReadString("PasswordCharacter");
        CGUIText::ReadFromStream();
    }
    SetRotation(CGUICommonEnums::ROTATION_0);
    // One mask character per typed one; an empty mask would hide the text's
    // length from every offset, so it counts as the default.
    if (kCharacter.GetLength() > 1)
        kCharacter = kCharacter.GetCharacterAt(0);
    m_kPasswordCharacter = kCharacter.IsEmpty() ? eC_String("*") : kCharacter;
    // The record may have changed the text, its font and its lines.
    Rebuild();
    ResetPositions();
    SetPasswordMode(bPassword);
}

void CGUIEditableText::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_TEXTTYPEID, EDITABLE_TEXT, EDITABLE_TEXT_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    // The base's record holds the real characters.
    const bool bPassword = m_bPasswordMode;
    SetPasswordMode(false);
    CGUIText::WriteToStream(false);
    SetPasswordMode(bPassword);
    kWriter.WriteCommentTag("GUIEditableText");
    kWriter.WriteFloat(m_fCursorWidth, "CursorWidth");
    kWriter.WriteColor(GetColorProperty(INDEX_COLOR_SELECTION), "SelectionColor");
    kWriter.WriteBool(m_bPasswordMode, "PasswordMode");
    kWriter.WriteString(m_kPasswordCharacter, "PasswordCharacter");
    kWriter.WriteCommentTag("/GUIEditableText");
    WriteStreamingFooter(bWriteClassID);
}
