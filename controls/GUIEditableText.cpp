#include "Include/Core/Control/GUIEditableText.h"

#include "Include/Core/Control/GUIObject.h"
#include "Include/Core/Utils/eC_TArray.h"
#include "controls/ArabicUTFConverter.h"
#include "controls/GUIBiDiHelper.h"
#include "controls/GUITextUnits.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Memory.h"
#include "core/GUIComponentManager.h"
#include "resources/GUILocalisationHandler.h"
#include "resources/GUIProperties.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include "wrappers/FntWrap.h"

#include <algorithm>
#include <new>
#include <utility>
#include <cfloat>

using namespace NTextUnits;

namespace
{
// The prefix widths of a single-line text are kept for every this many characters.
const unsigned int cuiPrefixStep = 64;
// Texts up to this long are measured and drawn whole, as they cost little.
const unsigned int cuiLongText = 4 * cuiPrefixStep;
// The framework's highlight colour, the selection's colour unless the record sets one.
const GlobalProperty_t ceSelectionColor = -11;

CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

// The text with its units [uiFrom, uiTo) replaced by kInserted, made in one copy;
// without room for it the edit cannot be made.
eC_String Spliced(const eC_String& kText, unsigned int uiFrom, unsigned int uiTo, const eC_String& kInserted)
{
    const unsigned int uiLength = kText.GetLength();
    uiTo = Min(uiTo, uiLength);
    uiFrom = Min(uiFrom, uiTo);
    const unsigned int uiInserted = kInserted.GetLength();
    const unsigned int uiNew = uiLength - (uiTo - uiFrom) + uiInserted;
    // One named result on every way out, made in the caller's place: a copy on
    // the way out could find no room.
    eC_String kResult("");
    if (uiNew == 0)
        return kResult;
    unsigned short* pusUnits = new (std::nothrow) unsigned short[uiNew + 1];
    eC_CheckAllocation(pusUnits != nullptr);
    const unsigned short* pusText = kText.GetInternalUTF16();
    std::copy(pusText, pusText + uiFrom, pusUnits);
    std::copy(kInserted.GetInternalUTF16(), kInserted.GetInternalUTF16() + uiInserted, pusUnits + uiFrom);
    std::copy(pusText + uiTo, pusText + uiLength, pusUnits + uiFrom + uiInserted);
    pusUnits[uiNew] = 0;
    kResult.AssignBuffer(pusUnits, (uiNew + 1) * 2, false);
    return kResult;
}

// kPiece uiCount times over, made in one copy.
eC_String Repeated(const eC_String& kPiece, unsigned int uiCount)
{
    // One named result on every way out, made in the caller's place: a copy on
    // the way out could find no room.
    eC_String kResult("");
    const unsigned int uiPiece = kPiece.GetLength();
    const unsigned long long ullUnits = static_cast<unsigned long long>(uiPiece) * uiCount;
    if (ullUnits == 0)
        return kResult;
    eC_CheckAllocation(ullUnits < 0x7FFFFFFFull);
    unsigned short* pusUnits = new (std::nothrow) unsigned short[ullUnits + 1];
    eC_CheckAllocation(pusUnits != nullptr);
    const unsigned short* pusPiece = kPiece.GetInternalUTF16();
    for (unsigned int i = 0; i < uiCount; ++i)
        std::copy(pusPiece, pusPiece + uiPiece, pusUnits + static_cast<size_t>(i) * uiPiece);
    pusUnits[ullUnits] = 0;
    kResult.AssignBuffer(pusUnits, static_cast<unsigned int>((ullUnits + 1) * 2), false);
    return kResult;
}
}  // namespace

// The text given is shown as a text typed is: the base takes none of it.
CGUIEditableText::CGUIEditableText(const CGUIObject* pkParent, const eC_String& kText, const float& fX,
                                   const float& fY, const float& fWidth, bool bMultiLine)
    : CGUIText(pkParent, ms_ckEmptyString, fX, fY, !bMultiLine)
{
    InitFields();
    Building("CGUIEditableText", [&]() {
        eC_String kTyped;
        eC_CheckAllocation(CGUITextIntake::CopyWeighed(kTyped, kText));
        ShowString(kTyped, 0);
    });
    Init(fWidth);
}

CGUIEditableText::CGUIEditableText(const CGUIObject* pkParent, const TextResource_t& eTextID, const float& fX,
                                   const float& fY, const float& fWidth, bool bMultiLine)
    : CGUIText(pkParent, eTextID, fX, fY, !bMultiLine)
{
    InitFields();
    Building("CGUIEditableText", [&]() { ShowLanguageText(); });
    Init(fWidth);
}

// A clone starts from the base's copy with empty lists of its own; CopyAttributes
// then shows what the source holds as typed and takes over its positions and
// password.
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
    m_pcTypeName = "CGUIEditableText";
    m_pcBuilding = nullptr;
    m_kRefused.Forget();
    m_kLineTable.Forget();
    m_fBlankHeight = 0.0f;
    m_fPrefixHeight = 0.0f;
    m_ePrefixFont = 0;
    m_fPrefixSpacing = 0.0f;
    m_uiPrefixFonts = 0;
    m_uiPrefixTextLength = 0;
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
    Building("Init", [&]() {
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
    });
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
    m_kPasswordCharacter = kSource.m_kPasswordCharacter;
    m_bCursorVisible = kSource.m_bCursorVisible;
    m_bPasswordMode = kSource.m_bPasswordMode;
    // A binding to a global colour is not carried over: the copy keeps the colour.
    if (GetColorPropertyCount() <= INDEX_COLOR_SELECTION)
        AddColorProperty(INDEX_COLOR_SELECTION, false, 0, 0);
    SetColorProperty(INDEX_COLOR_SELECTION, kSource.GetSelectionColor());
    m_fCursorWidth = kSource.m_fCursorWidth;
    const unsigned int uiLength = kSource.LogicalText().GetLength();
    if (!Fits(uiLength, kSource.m_kWidths.GetQuantity(), kSource.m_kLines.GetQuantity(), m_kWidths.GetQuantity()))
    {
        Refuse("CopyAttributes", uiLength);
        return;
    }
    Building("CopyAttributes", [&]() {
        if (kSource.m_pkPasswordStore)
        {
            *m_pkPasswordStore = *kSource.m_pkPasswordStore;
            eC_CheckAllocation(m_pkPasswordStore->GetLength() == kSource.m_pkPasswordStore->GetLength());
        }
        // The base's copy took the source's text as typed (or its masks); what it
        // shows is made of that as the source's is.
        Reshow();
        m_kWidths.RemoveAll();
        for (ListNode<float>* pkNode = kSource.m_kWidths.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
            eC_CheckAllocation(m_kWidths.AddAtEnd(pkNode->value));
        m_kLines = kSource.m_kLines;
        m_kStoredSpans = kSource.m_kStoredSpans;
        // The base's copy of the string and the lines copied here report no failure
        // but by what they hold.
        eC_CheckAllocation(m_kLines.GetQuantity() == kSource.m_kLines.GetQuantity() &&
                           GetText().GetLength() == kSource.GetText().GetLength() &&
                           Typed().GetLength() == kSource.Typed().GetLength());
        m_kTurningPoints = kSource.m_kTurningPoints;
        m_kLineTurns = kSource.m_kLineTurns;
        m_kSegments = kSource.m_kSegments;
        InvalidateLines();
        ForgetPrefixWidths(0);
        ResetPositions();
        SetIndexOfWidthList(kSource.m_kCursor.uiIndex);
        if (kSource.m_kSelectionStart.uiIndex <= kSource.m_kSelectionEnd.uiIndex &&
            kSource.m_kSelectionEnd.uiIndex < m_kWidths.GetQuantity())
            SetSelection(kSource.m_kSelectionStart.uiIndex, kSource.m_kSelectionEnd.uiIndex);
        // The copied lines stand as the source laid them out, with what it
        // measured of them: a clone is laid out as its source is.
        m_bLayoutDirty = kSource.m_bLayoutDirty;
        m_bTextCut = kSource.m_bTextCut;
        m_fRequiredWidth = kSource.m_fRequiredWidth;
        m_fRequiredHeight = kSource.m_fRequiredHeight;
        m_fUnwrappedWidth = kSource.m_fUnwrappedWidth;
        m_fUnwrappedHeight = kSource.m_fUnwrappedHeight;
        m_fLineHeight = kSource.m_fLineHeight;
    });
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
    const unsigned int uiLength = kText.GetLength();
    if (uiLength == 0 || kBefore.GetLength() > 1)
        return uiLength == 0 ? fX : MeasureIntoOneByOne(kText, kEntry, fX, fAdvance, kBefore);
    // Lines and keystrokes reuse one buffer; a long insertion has its own.
    eC_TCheckedVector<float> kOwn;
    eC_TCheckedVector<float>& kPairs = uiLength > cuiLongText ? kOwn : m_kPairs;
    if (kPairs.size() < uiLength)
        kPairs.resize(uiLength);
    const bool bLeft = !kBefore.IsEmpty();
    Gfx().RequiredSpaceOfPairs(&kText, bLeft ? kBefore.GetInternalUTF16()[0] : 0, bLeft, kPairs.data());
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        ++kEntry;
        if (!kEntry.GetNode())
            break;
        fAdvance = kPairs[i] - fAdvance;
        fX += fAdvance;
        *kEntry = fX;
    }
    return fX;
}

float CGUIEditableText::MeasureIntoOneByOne(const eC_String& kText, eC_TIterator<float> kEntry, float fX,
                                            float fAdvance, const eC_String& kBefore) const
{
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
    Building("ComputeWidths", [&]() { MeasureInserted(kInserted, uiIndex, false); });
}

void CGUIEditableText::MeasureInserted(const eC_String& kInserted, unsigned int uiIndex, bool bPositionsValid)
{
    if (!StartMeasuring(uiIndex))
        return;
    const eC_String& kText = GetText();
    ListNode<float>* pkAt = bPositionsValid ? NodeNear(uiIndex) : NodeAt(uiIndex);
    const float fOld = pkAt->value;
    eC_TIterator<float> kAt(pkAt);
    const unsigned int uiWanted = kText.GetLength() + 1;
    unsigned int uiAdded = 0;
    for (unsigned int uiCount = m_kWidths.GetQuantity(); uiCount < uiWanted; ++uiCount, ++uiAdded)
        eC_CheckAllocation(m_kWidths.AddAfter(0.0f, kAt));

    eC_String kLast;
    float fX = 0.0f;
    float fAdvance = 0.0f;
    const unsigned int uiBefore = Min(uiIndex, kText.GetLength());
    if (uiBefore > 0)
    {
        kLast = kText.GetCharacterAt(uiBefore - 1);
        // The text in front measured as one string; a long one from its known prefixes.
        fX = uiBefore > cuiLongText ? PrefixWidth(uiBefore) : Width(Prefix(kText, uiBefore));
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
    if (bPositionsValid)
    {
        // The positions keep their indices: those behind the insertion point step
        // back over the new entries onto the entry their index now names.
        Position_t* apkPositions[] = {&m_kCursor, &m_kSelectionStart, &m_kSelectionEnd};
        for (Position_t* pkPosition : apkPositions)
            if (pkPosition->uiIndex > uiIndex)
                for (unsigned int i = 0; i < uiAdded; ++i)
                    --pkPosition->kEntry;
    }
    else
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
    // The old entries go before the new ones are made.
    const unsigned int uiLength = GetText().GetLength();
    if (!Fits(uiLength, uiLength + 1, NewLines(GetText()), m_kWidths.GetQuantity()))
    {
        Refuse(m_pcBuilding ? m_pcBuilding : "Rebuild", uiLength);
        return;
    }
    RebuildLists();
}

void CGUIEditableText::RebuildLists()
{
    InvalidateLines();
    ForgetPrefixWidths(0);
    if (!m_bSingleLine)
    {
        RebuildMultiLine();
        return;
    }
    m_kWidths.RemoveAll();
    eC_CheckAllocation(m_kWidths.AddAtEnd(0.0f));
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
        eC_CheckAllocation(m_kLines.AddAtEnd(ms_ckEmptyExtendedString));
    SelectFont();
    m_kLineTurns.clear();
    if (m_bBidi)
    {
        m_kLineTable.DropBroken();
        RebuildBidiLines();
        return;
    }
    for (ListNode<ExtendedString_t>* pkLine = m_kLines.GetFirstNode(); pkLine; pkLine = pkLine->pNext)
        AddLineEntries(pkLine->value.kString, nullptr);
    m_fTextHeight = static_cast<float>(m_kLines.GetQuantity()) * m_fLineHeight;
    Reseat();
    // The lines the breaking noted are those laid out when it was this layout's.
    m_kLineTable.Adopt(m_kLines, m_kWidths, BreakKey());
}

ListNode<float>* CGUIEditableText::AddLineEntries(const eC_String& kLine, ListNode<float>* pkBefore)
{
    eC_TIterator<float> kBefore(pkBefore);
    eC_CheckAllocation(pkBefore ? m_kWidths.AddBefore(0.0f, kBefore) : m_kWidths.AddAtEnd(0.0f));
    ListNode<float>* pkStart = pkBefore ? pkBefore->pPrev : m_kWidths.GetLastNode();
    for (unsigned int i = 0; i < kLine.GetLength(); ++i)
        eC_CheckAllocation(pkBefore ? m_kWidths.AddBefore(0.0f, kBefore) : m_kWidths.AddAtEnd(0.0f));
    MeasureLine(kLine, pkStart);
    return pkStart;
}

void CGUIEditableText::MeasureLine(const eC_String& kLine, ListNode<float>* pkFirst)
{
    MeasureInto(kLine, eC_TIterator<float>(pkFirst), 0.0f, 0.0f, eC_String(""));
}

void CGUIEditableText::NextLine(const eC_String& kText, unsigned int uiStart, unsigned int uiEnd,
                                NTextLine::LineBreak_t& kBreak)
{
    // An editable text has no hyphenation marks: no running index or mark to keep.
    unsigned int uiIndex = 0;
    const ListNode<unsigned int>* pkMark = nullptr;
    TakeLine(kText, uiStart, uiEnd, uiIndex, kBreak, pkMark);
}

unsigned int CGUIEditableText::LineLength(const eC_String& kText, unsigned int uiStart, unsigned int uiLength,
                                          unsigned int uiFit, unsigned int uiFitCount, bool& bHyphen)
{
    const ListNode<unsigned int>* pkMark = nullptr;
    return LineEnd(kText, uiStart, uiLength, uiFit, 0, uiFitCount, pkMark, bHyphen);
}

void CGUIEditableText::AdaptText()
{
    if (m_bSingleLine || !m_bLayoutDirty)
    {
        CGUIText::AdaptText();
        return;
    }
    Building("AdaptText", [&]() {
        // The lines are laid out anew; the table follows them when next asked for.
        InvalidateLines();
        // The height of a multi-line editable text follows its lines, so it never
        // limits them.
        const float fHeight = m_fTextHeight;
        m_fTextHeight = FLT_MAX;
        try
        {
            CGUIText::AdaptText();
        }
        catch (...)
        {
            m_fTextHeight = fHeight;
            throw;
        }
        m_fTextHeight = fHeight;
    });
}

void CGUIEditableText::CreateStringList()
{
    const float fLh = m_fLineHeight;
    const float fStack = StackBudget();
    // Only without a height limit is each paragraph broken whole; bidirectional
    // lines are ordered each on its own, and measured whole.
    m_kStoredSpans.clear();
    if (m_bBidi || fStack != FLT_MAX || !(2.0f * fLh <= fStack) || !(fStack - fLh == fStack))
    {
        m_kLineTable.DropBroken();
        CreateLines(&m_kStoredSpans);
        return;
    }
    float fBlankWidth = 0.0f;
    Measure(ms_ckSingleSpace, fBlankWidth, m_fBlankHeight);
    m_kLineTable.Break(*this, GetText(), m_kLines);
}

void CGUIEditableText::CollectHyphenationMarks(eC_String&, unsigned int) {}

// ---- Positions

unsigned int CGUIEditableText::LastIndex() const
{
    const unsigned int uiCount = m_kWidths.GetQuantity();
    return uiCount ? uiCount - 1 : 0;
}

ListNode<float>* CGUIEditableText::NodeAt(unsigned int uiIndex) const
{
    if (!m_bSingleLine)
        return EntryNode(uiIndex);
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

ListNode<float>* CGUIEditableText::NodeNear(unsigned int uiIndex)
{
    uiIndex = Min(uiIndex, LastIndex());
    ListNode<float>* pkNode = m_kWidths.GetFirstNode();
    unsigned int uiAt = 0;
    if (LastIndex() - uiIndex < uiIndex)
    {
        pkNode = m_kWidths.GetLastNode();
        uiAt = LastIndex();
    }
    const Position_t* apkPositions[] = {&m_kCursor, &m_kSelectionStart, &m_kSelectionEnd};
    for (const Position_t* pkPosition : apkPositions)
    {
        const unsigned int uiDistance =
            pkPosition->uiIndex > uiIndex ? pkPosition->uiIndex - uiIndex : uiIndex - pkPosition->uiIndex;
        const unsigned int uiBest = uiAt > uiIndex ? uiAt - uiIndex : uiIndex - uiAt;
        if (pkPosition->kEntry.GetNode() && uiDistance < uiBest)
        {
            pkNode = pkPosition->kEntry.GetNode();
            uiAt = pkPosition->uiIndex;
        }
    }
    for (; pkNode && uiAt < uiIndex; ++uiAt)
        pkNode = pkNode->pNext;
    for (; pkNode && uiAt > uiIndex; --uiAt)
        pkNode = pkNode->pPrev;
    return pkNode;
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
        if (m_kWidths.IsEmpty())
        {
            pkPosition->kEntry = eC_TIterator<float>(nullptr);
            pkPosition->uiIndex = 0;
            continue;
        }
        // Found from the line's first entry; the index is kept, clamped to the list.
        const unsigned int uiIndex = Min(pkPosition->uiIndex, LastIndex());
        pkPosition->kEntry = eC_TIterator<float>(NodeAt(uiIndex));
        pkPosition->uiIndex = uiIndex;
    }
}

void CGUIEditableText::ResetPositions()
{
    m_kCursor = Position_t();
    m_kSelectionStart = Position_t();
    m_kSelectionEnd = Position_t();
    Reseat();
}

void CGUIEditableText::PlacePositions(unsigned int uiIndex, ListNode<float>* pkEntry)
{
    m_kCursor.uiIndex = uiIndex;
    m_kCursor.kEntry = eC_TIterator<float>(pkEntry);
    m_kSelectionStart = m_kCursor;
    m_kSelectionEnd = m_kCursor;
}

// ---- The line table

void CGUIEditableText::InvalidateLines()
{
    m_kLineTable.Forget();
}

const CGUITextLineTable& CGUIEditableText::Table() const
{
    if (m_kLineTable.IsValid())
        return m_kLineTable;
    try
    {
        if (m_bSingleLine)
            m_kLineTable.Clear();
        else if (m_bBidi)
        {
            eC_TCheckedVector<BidiLineText_t> kTexts;
            BidiLineTexts(kTexts);
            BidiTable(kTexts);
        }
        else
            m_kLineTable.Build(m_kLines, m_kWidths, GetText());
    }
    catch (...)
    {
        // Rows made in part are no table.
        m_kLineTable.Forget();
        throw;
    }
    return m_kLineTable;
}

ListNode<float>* CGUIEditableText::EntryNode(unsigned int uiIndex) const
{
    if (m_kWidths.IsEmpty())
        return nullptr;
    if (uiIndex >= LastIndex())
        return m_kWidths.GetLastNode();
    const CGUITextLineTable& kTable = Table();
    if (kTable.IsEmpty())
        return m_kWidths.GetFirstNode();
    const Line_t& kLine = kTable[kTable.LineOfIndex(uiIndex)];
    ListNode<float>* pkNode = kLine.pkEntry;
    for (unsigned int i = kLine.kSpan.uiFirstIndex; pkNode && pkNode->pNext && i < uiIndex; ++i)
        pkNode = pkNode->pNext;
    return pkNode;
}

// ---- The heap's end

unsigned int CGUIEditableText::NewLines(const eC_String& kText) const
{
    if (m_bSingleLine)
        return 0;
    unsigned int uiLines = 1;
    const unsigned int uiLength = kText.GetLength();
    for (unsigned int uiAt = NextLineFeed(kText, 0, uiLength); uiAt < uiLength;
         uiAt = NextLineFeed(kText, uiAt + 1, uiLength))
        ++uiLines;
    return uiLines;
}

bool CGUIEditableText::Fits(unsigned int uiLength, unsigned int uiAdded, unsigned int uiLines,
                            unsigned int uiFreed) const
{
    // An empty text is always had: clearing a text must work on a dry heap too.
    if (uiLength == 0)
        return true;
    const unsigned long long ullEntry = eC_GetBlockCost(sizeof(ListNode<float>));
    const unsigned long long ullString = CGUITextIntake::StringCost(uiLength);
    // The string made beside the one it replaces and the layout's copy of it; the
    // lines' texts of a multi-line text, the real characters kept apart in
    // password mode, and the conversions between the forms of bidirectional
    // text, with the text as typed kept beside its display form, which also
    // takes a level, two unit counts and a prefix width per character.
    const bool bBidi = m_bBidi || CGUIBiDiHelper::IsActive();
    const unsigned int uiStrings = 2u + (m_bSingleLine ? 0u : 1u) + (m_bPasswordMode ? 1u : 0u) + (bBidi ? 3u : 0u);
    unsigned long long ullCost = uiStrings * ullString;
    if (bBidi)
        ullCost += eC_GetBlockCost((sizeof(int) + sizeof(unsigned int) + sizeof(unsigned short) + sizeof(float)) *
                                   (uiLength + 1ull));
    // An entry per new character and the advances of its pairs while they are
    // measured; the widths of the prefixes, which a vector may hold twice over.
    ullCost += uiAdded * ullEntry + eC_GetBlockCost(sizeof(float) * static_cast<unsigned long long>(uiAdded)) +
               eC_GetBlockCost(2ull * sizeof(float) * (uiLength / cuiPrefixStep + 1u));
    // A line: its node in the base's lines with its own string block, its first
    // entry, and its rows in the line table, noted and kept, which vectors may
    // hold twice over.
    ullCost += uiLines * (eC_GetBlockCost(sizeof(ListNode<ExtendedString_t>)) + eC_GetBlockCost(2u) + ullEntry +
                          4u * sizeof(CGUITextLineTable::Line_t));
    const unsigned long long ullFreed = uiFreed * ullEntry + eC_GetBlockCost(2ull * uiFreed);
    return CGUITextIntake::Fits(ullCost, ullFreed);
}

void CGUIEditableText::RefuseLaidOut()
{
    // Inside an operation that makes the lists, that operation refuses the text.
    if (m_pcBuilding)
        throw CGUIOutOfMemoryException();
    Refuse("AdaptText", GetText().GetLength());
}

void CGUIEditableText::Refuse(const char* pcMethod, unsigned int uiLength)
{
    // What the text held goes first, so that the empty text and the line find room.
    const char* pcOuter = m_pcBuilding;
    m_pcBuilding = pcMethod;
    m_kWidths.RemoveAll();
    m_kLines.RemoveAll();
    m_kLineTable.Release();
    eC_TCheckedVector<BidiTurningPoint_t>().swap(m_kLineTurns);
    eC_TCheckedVector<BidiSegment_t>().swap(m_kSegments);
    eC_TCheckedVector<NTextLine::StoredSpan_t>().swap(m_kStoredSpans);
    eC_TCheckedVector<float>().swap(m_kPairs);
    eC_TCheckedVector<float>().swap(m_kPrefixWidths);
    ResetTurningPoints();
    m_pkPasswordStore->Empty();
    // The empty text is shown whatever the heap holds.
    eC_String kEmpty;
    ShowString(kEmpty, 0);
    m_uiPrefixTextLength = 0;
    ResetPositions();
    try
    {
        RebuildLists();
    }
    catch (const CGUIOutOfMemoryException&)
    {
        // Not even an empty text found room: its lists stay empty, which every
        // operation takes as a text without a string.
        m_kWidths.RemoveAll();
        m_kLines.RemoveAll();
        m_kLineTable.Release();
        ResetPositions();
    }
    m_pcBuilding = pcOuter;
    ReportRefused(pcMethod, uiLength);
}

// ---- Widths of prefixes of a single-line text

CGUIEditableText::ShownForm_t CGUIEditableText::MakeShown(const eC_String& kTyped, eC_String& kShown) const
{
    if (m_bPasswordMode)
    {
        eC_String kMasks = Repeated(m_kPasswordCharacter, kTyped.GetLength());
        kShown.Swap(kMasks);
        return SHOWN_MASKED;
    }
    switch (MakeDisplayForm(kTyped, m_bSingleLine, kShown))
    {
    case FORM_IN_DISPLAY_ORDER:
        return SHOWN_IN_DISPLAY_ORDER;
    case FORM_NO_ROOM:
        return NO_ROOM_FOR_DISPLAY_ORDER;
    case FORM_AS_GIVEN:
        break;
    }
    return SHOWN_AS_TYPED;
}

const eC_String& CGUIEditableText::Typed() const
{
    return m_bPasswordMode ? *m_pkPasswordStore : LogicalText();
}

void CGUIEditableText::ShowString(eC_String& kTyped, unsigned int uiChangedFrom)
{
    ForgetPrefixWidths(uiChangedFrom);
    // What the text held as typed beside its display form goes first, so that
    // its room is had again.
    m_kStored.Empty();
    eC_String kShown;
    const ShownForm_t eForm = MakeShown(kTyped, kShown);
    // A typed text that has a display form is not shown without it.
    eC_CheckAllocation(eForm != NO_ROOM_FOR_DISPLAY_ORDER);
    eC_CheckAllocation(TakeShownString(eForm == SHOWN_AS_TYPED ? kTyped : kShown));
    if (eForm == SHOWN_IN_DISPLAY_ORDER)
        m_kStored.Swap(kTyped);
    else if (eForm == SHOWN_MASKED)
        m_pkPasswordStore->Swap(kTyped);
    m_bBidi = eForm == SHOWN_IN_DISPLAY_ORDER;
    m_uiPrefixTextLength = GetText().GetLength();
}

void CGUIEditableText::ShowLanguageText()
{
    ForgetPrefixWidths(0);
    m_kStored.Empty();
    m_pcStoredOrderUnsaid = nullptr;
    const eC_String& kTyped = CGUIComponentManager::GetInstance().GetLocalisationHandler().GetText(m_eTextID);
    eC_String kShown;
    const ShownForm_t eForm = MakeShown(kTyped, kShown);
    if (eForm == SHOWN_MASKED)
        eC_CheckAllocation(m_pkPasswordStore->CopyFrom(kTyped));
    if (eForm == SHOWN_MASKED || eForm == SHOWN_IN_DISPLAY_ORDER)
    {
        if (!m_pkLocalString)
            m_pkLocalString = new (std::nothrow) eC_String();
        eC_CheckAllocation(m_pkLocalString != nullptr);
        m_pkLocalString->Swap(kShown);
        m_bLocalCopyInUse = true;
    }
    else
    {
        // Shown from the table; as stored, which its layout says, when its display
        // form found no room.
        delete m_pkLocalString;
        m_pkLocalString = nullptr;
        m_bLocalCopyInUse = false;
        // Said under the operation that shows it.
        m_pcStoredOrderUnsaid =
            eForm == NO_ROOM_FOR_DISPLAY_ORDER ? (m_pcBuilding ? m_pcBuilding : "SetTextID") : nullptr;
    }
    m_bBidi = eForm == SHOWN_IN_DISPLAY_ORDER;
    m_kHyphenationMarks.RemoveAll();
    m_bLayoutDirty = true;
    m_uiPrefixTextLength = GetText().GetLength();
}

void CGUIEditableText::Reshow()
{
    if (IsTextID())
    {
        ShowLanguageText();
        return;
    }
    eC_String* pkKept = m_bPasswordMode ? m_pkPasswordStore : m_bBidi ? &m_kStored : m_pkLocalString;
    eC_String kTyped;
    if (pkKept)
        kTyped.Swap(*pkKept);
    ShowString(kTyped, 0);
}

void CGUIEditableText::ForgetPrefixWidths(unsigned int uiKept)
{
    const size_t uiKeep = static_cast<size_t>(uiKept / cuiPrefixStep) + 1;
    if (m_kPrefixWidths.size() > uiKeep)
        m_kPrefixWidths.resize(uiKeep);
}

float CGUIEditableText::PrefixWidth(unsigned int uiCount)
{
    const eC_String& kText = GetText();
    if (uiCount > kText.GetLength())
        uiCount = kText.GetLength();
    // Widths known in another font, spacing or text are of no use.
    if (m_ePrefixFont != m_eFont || m_fPrefixSpacing != m_fFontSpacing ||
        m_uiPrefixFonts != CFntWrap::GetFontsGeneration() || m_uiPrefixTextLength != kText.GetLength())
    {
        m_kPrefixWidths.clear();
        m_ePrefixFont = m_eFont;
        m_fPrefixSpacing = m_fFontSpacing;
        m_uiPrefixFonts = CFntWrap::GetFontsGeneration();
        m_uiPrefixTextLength = kText.GetLength();
    }
    SelectFont();
    CGfxWrap& kGfx = Gfx();
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    // Widths that find no room are not noted: the text is measured on from the
    // last one noted, which costs time, not correctness.
    if (m_kPrefixWidths.empty())
    {
        try
        {
            m_kPrefixWidths.push_back(0.0f);
        }
        catch (const CGUIOutOfMemoryException&)
        {
            kGfx.RequiredSpaceOfPrefix(&kText, uiCount, 0, 0.0f, fWidth, fHeight);
            m_fPrefixHeight = fHeight;
            return fWidth;
        }
    }
    // On from the last width known, noting the widths on the way.
    while ((m_kPrefixWidths.size() - 1) * cuiPrefixStep + cuiPrefixStep <= uiCount)
    {
        const unsigned int uiKnown = static_cast<unsigned int>(m_kPrefixWidths.size() - 1) * cuiPrefixStep;
        kGfx.RequiredSpaceOfPrefix(&kText, uiKnown + cuiPrefixStep, uiKnown, m_kPrefixWidths.back(), fWidth, fHeight);
        // A prefix that measures nothing (a glyph that could not be had) is no
        // width to go on from.
        if (!(fWidth > 0.0f))
            break;
        try
        {
            m_kPrefixWidths.push_back(fWidth);
        }
        catch (const CGUIOutOfMemoryException&)
        {
            break;
        }
        m_fPrefixHeight = fHeight;
    }
    const unsigned int uiKnown =
        std::min(static_cast<unsigned int>(m_kPrefixWidths.size() - 1), uiCount / cuiPrefixStep) * cuiPrefixStep;
    if (uiKnown == uiCount)
        return m_kPrefixWidths[uiKnown / cuiPrefixStep];
    kGfx.RequiredSpaceOfPrefix(&kText, uiCount, uiKnown, m_kPrefixWidths[uiKnown / cuiPrefixStep], fWidth, fHeight);
    return fWidth;
}

void CGUIEditableText::MeasureUnwrapped(const eC_String& kText, float& fWidth, float& fHeight)
{
    const unsigned int uiLength = kText.GetLength();
    if (!m_bSingleLine || IsBidi() || uiLength <= cuiLongText || uiLength != GetText().GetLength())
    {
        CGUIText::MeasureUnwrapped(kText, fWidth, fHeight);
        return;
    }
    fWidth = PrefixWidth(uiLength);
    // A text that measures nothing has no height either.
    fHeight = fWidth > 0.0f ? m_fPrefixHeight : 0.0f;
    if (fWidth > 0.0f && m_fPrefixHeight == 0.0f)
        CGUIText::MeasureUnwrapped(kText, fWidth, fHeight);
}

void CGUIEditableText::PrintWholeText(float fX, float fY, const CGUIRect& kClip)
{
    const eC_String& kText = GetText();
    const unsigned int uiLength = kText.GetLength();
    // Short texts are drawn whole, and so are reordered (bidirectional) ones and
    // those whose characters may make them narrower: the search below needs
    // prefixes that never shrink.
    if (!m_bSingleLine || IsBidi() || uiLength <= cuiLongText || m_fFontSpacing < 0.0f)
    {
        CGUIText::PrintWholeText(fX, fY, kClip);
        return;
    }
    CGfxWrap& kGfx = Gfx();
    // A glyph may reach out of its advance; this far outside the clip none shows in it.
    const float fEm = static_cast<float>(kGfx.GetAscender() - kGfx.GetDescender());
    const float fMargin = 2.0f * (fEm > m_fLineHeight ? fEm : m_fLineHeight) + 8.0f;
    const float fLeft = kClip.GetX1() - fX - fMargin;
    const float fRight = kClip.GetX2() - fX + fMargin;
    PrefixWidth(0);
    if (m_kPrefixWidths.empty())
    {
        CGUIText::PrintWholeText(fX, fY, kClip);
        return;
    }
    // The widths known reach past the clip or to the end of the text.
    while (m_kPrefixWidths.back() < fRight && m_kPrefixWidths.size() * cuiPrefixStep <= uiLength)
    {
        const size_t uiKnown = m_kPrefixWidths.size();
        PrefixWidth(static_cast<unsigned int>(uiKnown) * cuiPrefixStep);
        if (m_kPrefixWidths.size() == uiKnown)
            break;
    }
    // From the last prefix ending left of the clip to the first reaching past it.
    const auto kFirst = std::upper_bound(m_kPrefixWidths.begin(), m_kPrefixWidths.end(), fLeft);
    const size_t uiFirst = kFirst == m_kPrefixWidths.begin() ? 0 : static_cast<size_t>(kFirst - m_kPrefixWidths.begin()) - 1;
    const auto kLast = std::lower_bound(m_kPrefixWidths.begin(), m_kPrefixWidths.end(), fRight);
    const unsigned int uiStart = static_cast<unsigned int>(uiFirst) * cuiPrefixStep;
    const unsigned int uiEnd = kLast == m_kPrefixWidths.end()
                                   ? uiLength
                                   : Min(static_cast<unsigned int>(kLast - m_kPrefixWidths.begin()) * cuiPrefixStep, uiLength);
    if (uiStart == 0 && uiEnd == uiLength)
    {
        CGUIText::PrintWholeText(fX, fY, kClip);
        return;
    }
    kGfx.TextPart(fX, fY, &kText, uiStart, uiEnd, m_kPrefixWidths[uiFirst]);
}

float CGUIEditableText::LineStartX(unsigned int uiLine)
{
    AdaptText();
    const CGUITextLineTable& kTable = Table();
    if (uiLine < kTable.Size() && kTable[uiLine].pkLine)
        return GetPrintLineAbsXPos(kTable[uiLine].pkLine->value.fWidth, kTable[uiLine].pkLine->value.fHeight);
    return GetPrintLineAbsXPos();
}

CGUITextLineTable::BreakKey_t CGUIEditableText::BreakKey() const
{
    const CGUITextLineTable::BreakKey_t kKey = {LineBudget(), m_eFont, m_fFontSpacing, CFntWrap::GetFontsGeneration()};
    return kKey;
}

bool CGUIEditableText::CanEditLines()
{
    return !m_bSingleLine && !m_bLayoutDirty && !m_bAutoSize && !IsBidi() &&
           m_kLineTable.CanEdit(BreakKey(), m_kWidths.GetQuantity());
}

bool CGUIEditableText::EditLines(unsigned int uiFrom, unsigned int uiTo, unsigned int uiInserted,
                                 unsigned int uiCursorOffset)
{
    SelectFont();
    if (!m_kLineTable.Edit(*this, GetText(), uiFrom, uiTo, uiInserted, m_kLines, m_kWidths))
        return false;
    // What the layout would have found.
    m_bLayoutDirty = false;
    m_bTextCut = false;
    m_fRequiredWidth = m_kLineTable.Widest();
    const unsigned int uiLines = m_kLines.GetQuantity();
    m_fRequiredHeight = uiLines >= 2 ? m_fBlankHeight + static_cast<float>(uiLines - 1) * m_fLineHeight : m_fBlankHeight;
    m_fTextHeight = static_cast<float>(uiLines) * m_fLineHeight;
    const unsigned int uiCursor = FromOffset(uiCursorOffset);
    PlacePositions(uiCursor, EntryNode(uiCursor));
    return true;
}

unsigned int CGUIEditableText::LineCount() const
{
    if (m_bSingleLine)
        return 1;
    return static_cast<unsigned int>(Table().Size());
}

bool CGUIEditableText::GetSpan(unsigned int uiLine, LineSpan_t& kSpan) const
{
    if (m_bSingleLine)
    {
        kSpan = {0, LogicalText().GetLength(), 0};
        return uiLine == 0;
    }
    const CGUITextLineTable& kTable = Table();
    if (uiLine >= kTable.Size())
        return false;
    kSpan = kTable[uiLine].kSpan;
    return true;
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
    const CGUITextLineTable& kTable = Table();
    if (kTable.IsEmpty())
        return;
    const size_t uiFound = kTable.LineOfIndex(uiIndex);
    const LineSpan_t& kSpan = kTable[uiFound].kSpan;
    uiLine = static_cast<unsigned int>(uiFound);
    uiColumn = uiIndex <= kSpan.uiFirstIndex + kSpan.uiLength ? uiIndex - kSpan.uiFirstIndex : kSpan.uiLength;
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
    // Bidirectional lines count logical characters, past the last of which the
    // last line's paragraph ends.
    unsigned int uiLength = LogicalText().GetLength();
    if (!m_bSingleLine && IsBidi() && !Table().IsEmpty())
        uiLength = Table().Back().uiParagraphEnd;
    return Min(kSpan.uiOffset + Min(uiColumn, kSpan.uiLength), uiLength);
}

unsigned int CGUIEditableText::FromOffset(unsigned int uiOffset) const
{
    if (m_bSingleLine)
        return Min(uiOffset, LastIndex());
    // The last line starting at or before the offset: at the seam of a wrapped
    // line the position goes to the start of the next line.
    const CGUITextLineTable& kTable = Table();
    if (kTable.IsEmpty())
        return 0;
    const LineSpan_t& kFound = kTable[kTable.LineOfOffset(uiOffset)].kSpan;
    return Min(kFound.uiFirstIndex + Min(uiOffset - kFound.uiOffset, kFound.uiLength), LastIndex());
}

void CGUIEditableText::SetIndexOfWidthList(unsigned int uiIndex)
{
    if (m_kWidths.IsEmpty())
        return;
    MoveTo(m_kCursor, uiIndex);
    // The selection collapses onto the cursor.
    m_kSelectionStart = m_kCursor;
    m_kSelectionEnd = m_kCursor;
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
    // A selection is the characters between its ends. At the seam of a wrapped
    // line the end of one line and the start of the next are two positions but
    // one place in the text: a selection from one to the other holds nothing.
    if (m_kSelectionStart.uiIndex == m_kSelectionEnd.uiIndex)
        return false;
    return m_bSingleLine || ToOffset(m_kSelectionStart.uiIndex) != ToOffset(m_kSelectionEnd.uiIndex);
}

void CGUIEditableText::SetSelection(unsigned int uiStart, unsigned int uiEnd)
{
    MoveTo(m_kSelectionStart, uiStart);
    MoveTo(m_kSelectionEnd, uiEnd);
    // One that holds no character is none: its ends rest on the cursor, as after
    // any move of it, so that nobody finds an anchor where nothing was selected.
    if (!HasSelection() && m_kCursor.kEntry.GetNode())
    {
        m_kSelectionStart = m_kCursor;
        m_kSelectionEnd = m_kCursor;
    }
}

void CGUIEditableText::ExtendSelection(unsigned int uiColumn, unsigned int uiLine)
{
    ExtendSelectionTo(ToIndex(uiColumn, uiLine));
}

void CGUIEditableText::ExtendSelectionTo(unsigned int uiIndex)
{
    const unsigned int uiTarget = Min(uiIndex, LastIndex());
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
    // Without room for the logical text, nothing is selected to be had.
    try
    {
        return Mid(LogicalText(), uiStart, uiEnd - uiStart);
    }
    catch (const CGUIOutOfMemoryException&)
    {
        return eC_String("");
    }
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
        fX0 = LineStartX(uiLine);
    const float fY = GetVerStartAbsYPos() + static_cast<float>(uiLine) * m_fLineHeight;
    if (IsBidi())
    {
        const BidiLine_t kLine = BidiLineAt(m_kCursor.uiIndex, uiColumn);
        return CGUIRect(CGUIPoint(BidiX(kLine, uiColumn, m_bTurningPointSide), fY), m_fCursorWidth, m_fLineHeight);
    }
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
    if (IsBidi())
    {
        // Left-to-right runs are mirrored: one rectangle per character.
        DrawBidiSelection(fY0);
        return;
    }
    if (m_bSingleLine)
    {
        const float fX0 = GetPrintLineAbsXPos();
        const auto Entry = [this](const Position_t& kPosition) {
            return kPosition.kEntry.GetNode() ? *kPosition.kEntry : EntryAt(kPosition.uiIndex);
        };
        Gfx().FilledRect(
            CGUIRect(fX0 + Entry(m_kSelectionStart), fY0, fX0 + Entry(m_kSelectionEnd), fY0 + fHeight));
        return;
    }
    unsigned int uiStartColumn = 0;
    unsigned int uiStartLine = 0;
    unsigned int uiEndColumn = 0;
    unsigned int uiEndLine = 0;
    ToColumnLine(m_kSelectionStart.uiIndex, uiStartColumn, uiStartLine);
    ToColumnLine(m_kSelectionEnd.uiIndex, uiEndColumn, uiEndLine);
    for (unsigned int uiLine = uiStartLine; uiLine <= uiEndLine; ++uiLine)
    {
        LineSpan_t kSpan;
        if (!GetSpan(uiLine, kSpan))
            break;
        const float fX0 = LineStartX(uiLine);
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
    // A text refused while it is drawn draws nothing more.
    Building("PrintText", [&]() {
        // The text is printed over the selection, the cursor over the text.
        if (HasSelection())
            DrawSelection();
        CGUIText::PrintText();
        if (m_bCursorVisible)
            DrawCursor();
    });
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
        fLineStart = LineStartX(uiLine) - m_pkParent->GetAbsXPos();
    }
    if (IsBidi())
    {
        // Distances from the line's right end, as the entries hold them and as the
        // cursor and the selection are placed from it. One line holds its
        // paragraphs from the right: the point is on the paragraph on its side of
        // the nearest line feed's middle.
        const float fParent = m_pkParent->GetAbsXPos();
        BidiLine_t kLine = BidiLineOf(uiLine);
        if (m_bSingleLine)
        {
            const float fLineRight = LineRightEnd();
            for (size_t k = 1; k < m_kSegments.size(); ++k)
            {
                const BidiLine_t kNext = ParagraphLine(k, fLineRight);
                if (fX >= (kLine.fLeft + kNext.fRight) * 0.5f - fParent)
                    break;
                kLine = kNext;
            }
        }
        BidiHit(kLine, (kLine.fRight - fParent) - fX, uiColumn);
        uiColumn += m_bSingleLine ? kLine.uiFirstIndex : 0;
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
    // Compared with what was typed, not with the masks or the display form shown.
    if (Typed() == kText)
        return;
    // A text that does not fit is refused before the one shown goes.
    const unsigned int uiLength = kText.GetLength();
    if (!Fits(uiLength, uiLength, NewLines(kText), m_kWidths.GetQuantity()))
    {
        if (m_kRefused.IsNew(CGUITextIntake::CauseOf(kText)))
            ReportRefused("SetTextString", uiLength);
        return;
    }
    m_kRefused.Forget();
    Building("SetTextString", [&]() {
        m_kWidths.RemoveAll();
        eC_CheckAllocation(m_kWidths.AddAtEnd(0.0f));
        m_kLines.RemoveAll();
        InvalidateLines();
        if (!m_bSingleLine)
            eC_CheckAllocation(m_kLines.AddAtEnd(ms_ckEmptyExtendedString));
        eC_String kEmpty;
        ShowString(kEmpty, 0);
        ResetPositions();
        if (m_bPasswordMode)
            m_pkPasswordStore->Empty();
        if (kText.IsEmpty())
            Rebuild();
        else
            InsertAdmitted(kText);
    });
}

void CGUIEditableText::SetTextID(const TextResource_t& eTextID)
{
    // The language holds the text as typed: what is shown is made of it here,
    // not by the base.
    Building("SetTextID", [&]() {
        StoreTextID(eTextID);
        ShowLanguageText();
        Rebuild();
    });
}

void CGUIEditableText::SetTextWidth(const float& fWidth)
{
    const float fWas = m_fTextWidth;
    const bool bLines = !m_bSingleLine && !m_kWidths.IsEmpty();
    // Positions count the lines' ends, which move with the breaks: they are kept
    // by their places in the text, found before the lines change.
    const unsigned int uiCursor = bLines ? ToOffset(m_kCursor.uiIndex) : 0u;
    const unsigned int uiStart = bLines ? ToOffset(m_kSelectionStart.uiIndex) : 0u;
    const unsigned int uiEnd = bLines ? ToOffset(m_kSelectionEnd.uiIndex) : 0u;
    CGUIText::SetTextWidth(fWidth);
    if (!bLines || m_fTextWidth == fWas)
        return;
    Building("SetTextWidth", [&]() {
        Rebuild();
        if (m_kWidths.IsEmpty())
            return;
        SetIndexOfWidthList(FromOffset(uiCursor));
        if (uiStart != uiEnd)
            SetSelection(FromOffset(uiStart), FromOffset(uiEnd));
    });
}

void CGUIEditableText::SetTextSingleLine(const bool& bSingleLine)
{
    if (bSingleLine == m_bSingleLine)
        return;
    // Bidirectional text places its paragraphs from the right on one line and
    // on lines of their own on several, each made of the text as typed.
    Building("SetTextSingleLine", [&]() {
        StoreSingleLine(bSingleLine);
        Reshow();
    });
}

void CGUIEditableText::SetFont(const FontResource_t& eFontID)
{
    if (eFontID == m_eFont)
        return;
    Building("SetFont", [&]() {
        CGUIText::SetFont(eFontID);
        SetIndexOfWidthList(0);
        // Measured from scratch, so that a list left by a switch of the single-line
        // mode fits the text again.
        Rebuild();
    });
}

void CGUIEditableText::ReplaceMultiLine(eC_String& kText, unsigned int uiCursorOffset)
{
    ShowString(kText, 0);
    WidenToParent();
    RebuildMultiLine();
    SetIndexOfWidthList(FromOffset(uiCursorOffset));
}

void CGUIEditableText::EditMultiLine(eC_String& kText, unsigned int uiFrom, unsigned int uiTo,
                                     unsigned int uiInserted, unsigned int uiCursorOffset)
{
    WidenToParent();
    const bool bLines = CanEditLines();
    ShowString(kText, uiFrom);
    if (bLines && !IsBidi() && EditLines(uiFrom, uiTo, uiInserted, uiCursorOffset))
        return;
    RebuildMultiLine();
    SetIndexOfWidthList(FromOffset(uiCursorOffset));
}

void CGUIEditableText::Insert(const eC_String& kText)
{
    if (kText.IsEmpty() || m_kWidths.IsEmpty())
        return;
    // The mask is one character, so the text shown grows by the length inserted.
    const unsigned int uiAdded = kText.GetLength();
    const unsigned int uiLength = LogicalText().GetLength() + uiAdded;
    if (uiLength < uiAdded || !Fits(uiLength, uiAdded, NewLines(kText), 0))
    {
        ReportRefused("Insert", uiLength);
        return;
    }
    Building("Insert", [&]() { InsertAdmitted(kText); });
}

void CGUIEditableText::InsertAdmitted(const eC_String& kText)
{
    const unsigned int uiCursor = m_kCursor.uiIndex;
    const unsigned int uiOffset = ToOffset(uiCursor);
    bool bArabic = IsBidi();
    if (!bArabic && !m_bPasswordMode && CGUIBiDiHelper::IsActive())
        bArabic = ArabicUTFConverter::HasArabicLetter(kText);
    if (bArabic && !m_bPasswordMode)
    {
        // Positions count the characters typed: the text as typed takes the new
        // ones at the cursor and is shown anew.
        const unsigned int uiInserted = kText.GetLength();
        const eC_String& kLogical = LogicalText();
        const unsigned int uiAt = Min(m_bSingleLine ? uiCursor : uiOffset, kLogical.GetLength());
        eC_String kNew = Spliced(kLogical, uiAt, uiAt, kText);
        if (m_bSingleLine)
            ReplaceLogical(kNew, uiAt + uiInserted);
        else
            ReplaceMultiLine(kNew, uiAt + uiInserted);
        WidenToParent();
        return;
    }
    const unsigned int uiMask = m_kPasswordCharacter.IsEmpty() ? 1 : m_kPasswordCharacter.GetLength();
    eC_String kShown(kText);
    unsigned int uiCount = kText.GetLength();
    unsigned int uiTyped = uiOffset;
    if (m_bPasswordMode)
    {
        uiTyped = uiOffset / uiMask;
        kShown = Repeated(m_kPasswordCharacter, uiCount);
        uiCount *= uiMask;
    }
    // What was typed takes the new characters; what is shown is made of it.
    eC_String kNew = Spliced(Typed(), uiTyped, uiTyped, kText);
    if (m_bSingleLine)
    {
        ShowString(kNew, uiOffset);
        MeasureInserted(kShown, uiCursor, true);
        SetIndexOfWidthList(uiCursor + uiCount);
    }
    else
        EditMultiLine(kNew, uiOffset, uiOffset, kShown.GetLength(), uiOffset + uiCount);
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
    Building("RemoveString", [&]() {
        if (IsBidi() && m_bSingleLine && !m_bPasswordMode)
        {
            // Measured again from the start: the levels of what is left may change.
            eC_String kNew = Spliced(LogicalText(), uiStart, uiEnd, eC_String(""));
            ReplaceLogical(kNew, uiStart);
            return;
        }
        const unsigned int uiFrom = ToOffset(uiStart);
        const unsigned int uiTo = ToOffset(uiEnd);
        if (IsBidi() && !m_bPasswordMode)
        {
            eC_String kNew = Spliced(LogicalText(), uiFrom, uiTo, eC_String(""));
            ReplaceMultiLine(kNew, uiFrom);
            WidenToParent();
            return;
        }
        // What was typed loses the characters; what is shown is made of it.
        const unsigned int uiMask =
            m_bPasswordMode && !m_kPasswordCharacter.IsEmpty() ? m_kPasswordCharacter.GetLength() : 1;
        eC_String kNew = Spliced(Typed(), uiFrom / uiMask, uiTo / uiMask, eC_String(""));
        if (!m_bSingleLine)
        {
            EditMultiLine(kNew, uiFrom, uiTo, 0, uiFrom);
            WidenToParent();
            return;
        }
        ShowString(kNew, uiFrom);
        SetIndexOfWidthList(uiStart);
        // The entries after the range move left by its width; the new neighbours at
        // the seam are not measured again.
        ListNode<float>* pkStart = m_kCursor.kEntry.GetNode();
        const ListNode<float>* pkEnd = pkStart;
        for (unsigned int i = uiStart; i < uiEnd && pkEnd->pNext; ++i)
            pkEnd = pkEnd->pNext;
        const float fShift = pkEnd->value - pkStart->value;
        for (unsigned int i = uiStart; i < uiEnd && pkStart->pNext; ++i)
            m_kWidths.Remove(pkStart->pNext);
        for (ListNode<float>* pkNode = pkStart->pNext; pkNode; pkNode = pkNode->pNext)
            pkNode->value -= fShift;
        m_fTextWidth = m_kWidths.GetLastNode()->value + m_fCursorWidth;
        WidenToParent();
    });
}

void CGUIEditableText::SetPasswordMode(bool bOn)
{
    if (bOn == m_bPasswordMode)
        return;
    // The characters as typed, neither the masks nor the display form of
    // right-to-left text: emptied in the mode they were typed in, and typed
    // again in the new one.
    const eC_String kTyped(Typed());
    SetTextString(eC_String(""));
    m_bPasswordMode = bOn;
    m_pkPasswordStore->Empty();
    Insert(kTyped);
}

eC_String CGUIEditableText::GetPassword() const
{
    return Typed();
}

unsigned int CGUIEditableText::GetPasswordLength() const
{
    return Typed().GetLength();
}

// ---- Record

void CGUIEditableText::ReadFromStream()
{
    const unsigned int uiVersion =
        ReadStreamingHeader(EDITABLE_TEXT_CLASS_VERSION, EDITABLE_TEXT_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    bool bPassword = false;
    eC_String kCharacter;
    // Taken over from the reader: a copy of a long text might find no room, and
    // the mask would fall back to the default unsaid.
    const auto ReadMask = [&kReader, &kCharacter]() {
        eC_String kRead = kReader.ReadString("PasswordCharacter");
        kCharacter.Swap(kRead);
    };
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
        ReadMask();
        kReader.DeleteCommentTag("/GUIEditableText");
    }
    else
    {
        m_fCursorWidth = kReader.ReadFloat("CursorWidth");
        SetColorProperty(INDEX_COLOR_SELECTION, kReader.ReadHex("SelectionColor"));
        bPassword = kReader.ReadBool("PasswordMode");
        ReadMask();
        CGUIText::ReadFromStream();
    }
    SetRotation(CGUICommonEnums::ROTATION_0);
    // One mask character per typed one; an empty mask would hide the text's
    // length from every offset, so it counts as the default.
    if (kCharacter.GetLength() > 1)
        kCharacter = kCharacter.GetCharacterAt(0);
    m_kPasswordCharacter = kCharacter.IsEmpty() ? eC_String("*") : kCharacter;
    // The record may have changed the text, its font, its lines and whether it
    // is single-line, beside what was typed.
    Building("ReadFromStream", [&]() {
        Reshow();
        Rebuild();
        ResetPositions();
        SetPasswordMode(bPassword);
    });
}

void CGUIEditableText::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_TEXTTYPEID, EDITABLE_TEXT, EDITABLE_TEXT_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    // The base's record holds the real characters in the order they were typed:
    // neither the masks nor the display form of bidirectional text, which reading
    // the record would convert again.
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
