/*
 * Shows a scrollable picker of string entries. Each entry is drawn by its own CGUIText and laid
 * out along one axis around a current entry held at the widget's centre, either wrapping round or
 * stopping at the ends. Entries come from an integer range, padded to a minimal width and framed
 * by a prefix and postfix, or from AddEntry, which can keep the list sorted and puts off its
 * layout until the next draw or read. A position is an index, a cycle and an offset within an
 * entry, mapped to and from one pixel coordinate. Drags move the current entry directly, while a
 * release, a click or an animated update eases from m_kStart to m_kTarget through NWheelMotion
 * ticks, and every change of the current entry is reported to a data pool connector.
 */
#include "Include/Core/Control/GUIWheel.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Memory.h"
#include "comps/eC/code/eC_Saturate.h"
#include "controls/GUIImageRequests.h"
#include "controls/containers/GUIWheelMotion.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "resources/DataPoolConnector.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <cmath>
#include <new>

namespace
{
// Text of the single entry added when a range makes nothing or the last entry is deleted, so the
// wheel still has a current entry.
const char cacEmptyRange[] = "Empty Range";
// Tick interval handed to NWheelMotion::Start.
const unsigned int cuiAnimationInterval = 50;
// A release this soon after the last move goes on as a fling.
const unsigned int cuiFlingWindow = 99;

void LogRangeTooLarge(int64_t iCount)
{
    CGUITrace::LogError("CGUIWheel::CreateNodesFromRange: The range makes " +
                        eC_String(eC_SaturateToInt(double(iCount))) + " entries, more than 10000.\n");
}

void LogRangeDoesNotFit(int64_t iCount)
{
    CGUITextIntake::Say("CGUIWheel::CreateNodesFromRange", "The range's %d entries do not fit into the free memory.\n",
                        static_cast<int>(iCount));
}

// The characters of the value's decimal text, its sign included.
unsigned int DecimalLength(int64_t iValue)
{
    // Adds one for a minus sign: -120 gives 4 and 0 gives 1. The magnitude is taken in unsigned 64
    // bits, so the smallest int64 value negates without overflow.
    unsigned int uiLength = iValue < 0 ? 2 : 1;
    for (uint64_t uiRest = iValue < 0 ? 0 - static_cast<uint64_t>(iValue) : static_cast<uint64_t>(iValue);
         uiRest >= 10; uiRest /= 10)
        ++uiLength;
    return uiLength;
}

}  // namespace

// Each NodeInfo owns its text: copies clone it and the destructor deletes it, so two nodes never
// share one CGUIText.
CGUIWheel::NodeInfo::NodeInfo(const NodeInfo& kOther)
    : kString(kOther.kString), pkText(kOther.pkText ? kOther.pkText->Clone() : nullptr)
{
}

CGUIWheel::NodeInfo& CGUIWheel::NodeInfo::operator=(const NodeInfo& kOther)
{
    kString = kOther.kString;
    // Assigning a node to itself leaves its text in place instead of deleting the text it would
    // then clone.
    if (kOther.pkText != pkText)
    {
        delete pkText;
        pkText = kOther.pkText ? kOther.pkText->Clone() : nullptr;
    }
    return *this;
}

CGUIWheel::NodeInfo::~NodeInfo()
{
    delete pkText;
}

int CGUIWheel::NodeInfo::Compare(const NodeInfo& kA, const NodeInfo& kB)
{
    return CompareStrings(kA.kString, kB.kString);
}

// Numbers sort before other strings and compare by value; the rest compare by string order, so "9"
// < "10" < "abc". The result is always -1, 0 or 1.
int CGUIWheel::NodeInfo::CompareStrings(const eC_String& kA, const eC_String& kB)
{
    int iA = 0;
    int iB = 0;
    const bool bNumberA = kA.ToInt(iA);
    const bool bNumberB = kB.ToInt(iB);
    if (bNumberA && bNumberB)
        return iA < iB ? -1 : (iA > iB ? 1 : 0);
    if (bNumberA != bNumberB)
        return bNumberA ? -1 : 1;
    if (kA > kB)
        return 1;
    return kB > kA ? -1 : 0;
}

CGUIWheel::CGUIWheel()
{
    Init();
}

CGUIWheel::CGUIWheel(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                     const float& fHeight, const ObjectHandle_t& uiID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, uiID)
{
    Init();
}

// The defaults give a cyclic range from -10 to 10 in steps of 2, which makes eleven entries.
void CGUIWheel::Init()
{
    m_kCurrent.SetList(&m_kEntries);
    m_uiCurrentIndex = 0;
    m_fScrollOffsetX = 0.0f;
    m_fScrollOffsetY = 0.0f;
    m_kStart = State_t{0, 0, 0.0f};
    m_kTarget = State_t{0, 0, 0.0f};
    m_fEntryWidth = 100.0f;
    m_fEntryHeight = 20.0f;
    m_bCyclic = true;
    m_bUseRange = true;
    m_iMinValue = -10;
    m_iMaxValue = 10;
    m_iStepSize = 2;
    m_iMinimalNumberOfDigits = 0;
    m_bFillUpFromBeginOfText = true;
    m_uiLastMoveTime = 0;
    m_uiPressTime = 0;
    m_eBackgroundImage = 0;
    m_ubOrientation = 0;
    m_eActiveEasingType = CGUIEasing::EASE_OUT_EXPO;
    m_eEasingType = CGUIEasing::EASE_OUT_EXPO;
    m_eEndEasingType = CGUIEasing::EASE_OUT_EXPO;
    m_fActiveDuration = 1500.0f;
    m_fEasingDuration = 1500.0f;
    m_fEndDuration = 750.0f;
    m_eEntriesFont = 0;
    m_eFocussedEntryFont = 0;
    m_kFocussedValue = "0";
    m_fNodeStepX = 0.0f;
    m_fNodeStepY = 0.0f;
    m_uiVisibleNodeCount = 0;
    m_fEndShift = 0.0f;
    m_bAnimatedUpdate = false;
    AddColorProperty(INDEX_COLOR_ENTRY, false, 0xFF000000u, 0);
    AddColorProperty(INDEX_COLOR_FOCUSSEDENTRY, false, 0xFF000000u, 0);
    // Goes through the setter so that the entry sizes stay positive.
    SetDefaultNodeSize(m_fEntryWidth, m_fEntryHeight);
    m_kNinePatch = CGUINinePatch(0, 0, 0, 0);
    m_bIndexExact = false;
    m_bCurrentFirstOfString = false;
    m_eSortState = SORT_UNKNOWN;
    m_bLayoutDue = false;
    // Starting snapshot; with m_bLayoutDue false it is never placed.
    m_kDueLayout = LayoutNow();
    m_pkIndexHint = nullptr;
    m_uiIndexHint = 0;
    SetXMLTag("GUIWheel");
}

CGUIWheel::~CGUIWheel()
{
    // The animation stops before the entries and resources go, and each Release matches the
    // request made when that ID was set or read.
    StopScrollingAnimation();
    m_kEntries.RemoveAll();
    NFontRequests::Release(m_eEntriesFont);
    NFontRequests::Release(m_eFocussedEntryFont);
    NImageRequests::Release(m_eBackgroundImage);
}

unsigned int CGUIWheel::Now()
{
    return NWheelMotion::Now();
}

void CGUIWheel::SetFonts(const FontResource_t& eEntries, const FontResource_t& eFocussed)
{
    NFontRequests::Release(m_eEntriesFont);
    NFontRequests::Release(m_eFocussedEntryFont);
    m_eEntriesFont = eEntries;
    m_eFocussedEntryFont = eFocussed;
    NFontRequests::Request(m_eEntriesFont);
    NFontRequests::Request(m_eFocussedEntryFont);
    // The cyclic layout logs an error when there is no current entry, so entries are placed only
    // once one exists.
    if (m_kCurrent.GetNode())
        AdjustNodesRelativePositions();
}

void CGUIWheel::SetBackgroundImage(const ImageResource_t& eImage)
{
    NImageRequests::Replace(m_eBackgroundImage, eImage);
    InvalidateArea();
}

// ---- Entries ----

bool CGUIWheel::AttachText(NodeInfo& kNode)
{
    // Any earlier text goes first, so a failed attach leaves the node without one. The probe notes
    // whether text intake refused the string while the CGUIText was made; a refusal or a failed
    // allocation gives false. The new text is centred in an entry-sized box and uses font 0 until
    // StyleEntry sets the real fonts at layout.
    delete kNode.pkText;
    kNode.pkText = nullptr;
    // The entry's maker says a text that could not be had.
    CGUITextIntake::Probe kQuiet;
    CGUIText* pkText = new (std::nothrow) CGUIText(this, kNode.kString, 0.0f, 0.0f, true);
    if (!pkText || kQuiet.Refused())
    {
        delete pkText;
        return false;
    }
    kNode.pkText = pkText;
    pkText->SetAligned(CGUIText::VER_ALIGN_CENTER, CGUIText::HOR_ALIGN_CENTER);
    pkText->SetTextWidth(m_fEntryWidth);
    pkText->SetTextHeight(m_fEntryHeight);
    pkText->SetFont(0);
    return true;
}

bool CGUIWheel::AddNode(const eC_String& kString)
{
    // The string goes straight into the node: a NodeInfo of it handed to the list
    // would be one more copy.
    if (!m_kEntries.Add(NodeInfo()))
        return false;
    // Add puts the node in front, so the first node is the new one.
    NodeList_t::Node* pkNode = m_kEntries.GetFirstNode();
    if (!pkNode->value.kString.CopyFrom(kString) || !AttachText(pkNode->value))
    {
        // An entry without its text would be a blank one.
        m_kEntries.Remove(pkNode);
        return false;
    }
    // Every entry after the front one moved on by one place.
    m_bIndexExact = false;
    // The next IsStrictlySorted call walks the list again.
    m_eSortState = SORT_UNKNOWN;
    return true;
}

bool CGUIWheel::AddNodeAtEnd(const eC_String& kString)
{
    // An add at the end moves no earlier index, so m_bIndexExact is kept.
    if (!m_kEntries.AddAtEnd(NodeInfo()))
        return false;
    NodeList_t::Node* pkNode = m_kEntries.GetLastNode();
    if (!pkNode->value.kString.CopyFrom(kString) || !AttachText(pkNode->value))
    {
        m_kEntries.Remove(pkNode);
        return false;
    }
    m_eSortState = SORT_UNKNOWN;
    return true;
}

CGUIWheel::NodeSafeIter_t CGUIWheel::FindEntry(const eC_String& kString)
{
    // Exact match, taking the first in list order; gives a null node when none matches.
    for (NodeList_t::Node* pkNode = m_kEntries.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        if (pkNode->value.kString == kString)
            return NodeSafeIter_t(&m_kEntries, pkNode);
    return NodeSafeIter_t(&m_kEntries, nullptr);
}

bool CGUIWheel::IsStrictlySorted()
{
    // The result is cached until an add or delete resets it. Strict means each entry compares
    // greater than the next: descending order without duplicates. Empty and single-entry lists
    // count as strict.
    if (m_eSortState == SORT_UNKNOWN)
    {
        m_eSortState = SORT_STRICT;
        for (NodeList_t::Node* pkNode = m_kEntries.GetFirstNode(); pkNode && pkNode->pNext; pkNode = pkNode->pNext)
        {
            if (NodeInfo::Compare(pkNode->value, pkNode->pNext->value) <= 0)
            {
                m_eSortState = SORT_NOT_STRICT;
                break;
            }
        }
    }
    return m_eSortState == SORT_STRICT;
}

CGUIWheel::AddPlan_t CGUIWheel::PlanAdd(const eC_String& kString, bool bSort)
{
    AddPlan_t kPlan;
    kPlan.bSort = bSort;
    kPlan.bPlacedSorted = false;
    kPlan.bAtEnd = false;
    // The entries sorted strictly take a greater entry in front and a smaller one
    // at the end without a sort: the sort has but one order to give.
    if (bSort && IsStrictlySorted())
    {
        // With a strict list of "10", "5", "2", adding "20" goes in front and "1" at the end, both
        // without a sort; "7" or a second "5" needs the full sort.
        const NodeList_t::Node* pkFirst = m_kEntries.GetFirstNode();
        if (!pkFirst || NodeInfo::CompareStrings(kString, pkFirst->value.kString) > 0)
            kPlan.bPlacedSorted = true;
        else if (NodeInfo::CompareStrings(kString, m_kEntries.GetLastNode()->value.kString) < 0)
            kPlan.bPlacedSorted = kPlan.bAtEnd = true;
    }
    // Unknown makes the next IsStrictlySorted call walk the list again, as it must after a full
    // sort, which may leave duplicates.
    kPlan.eSortAfter = SORT_UNKNOWN;
    if (kPlan.bPlacedSorted)
        kPlan.eSortAfter = SORT_STRICT;
    else if (!bSort && m_eSortState != SORT_UNKNOWN)
    {
        // Without a sort the new entry goes in front, so the list stays strict only if it was
        // strict and the new entry is greater than the old front: "20" keeps it strict, "3" does
        // not. A list that was not strict stays so.
        const NodeList_t::Node* pkFirst = m_kEntries.GetFirstNode();
        kPlan.eSortAfter = m_eSortState == SORT_STRICT &&
                                   (!pkFirst || NodeInfo::CompareStrings(kString, pkFirst->value.kString) > 0)
                               ? SORT_STRICT
                               : SORT_NOT_STRICT;
    }
    // Without a sort the current entry stays where it was and is found again
    // without a search when no entry before it has its string. Known before the
    // add, which forgets the index.
    kPlan.bSearchCurrent = (bSort && !kPlan.bPlacedSorted) || !m_bIndexExact || !m_bCurrentFirstOfString;
    return kPlan;
}

bool CGUIWheel::PlaceNewEntry(const eC_String& kString, const AddPlan_t& kPlan)
{
    if (!(kPlan.bAtEnd ? AddNodeAtEnd(kString) : AddNode(kString)))
        return false;
    if (kPlan.bSort && !kPlan.bPlacedSorted)
        m_kEntries.Sort(true);
    else if (kPlan.bPlacedSorted && m_kEntries.GetQuantity() >= 2)
    {
        // A sort that keeps the order still drops every iterator's position; the
        // current entry is then made current anew, and reported.
        m_kEntries.UpdateIterators(nullptr, NodeSafeIter_t::LIST_INVALIDATED);
    }
    // The sort state is set after the add, which had reset it.
    m_eSortState = kPlan.eSortAfter;
    return true;
}

void CGUIWheel::FindCurrentAgain(NodeList_t::Node* pkCurrent, const AddPlan_t& kPlan)
{
    // With no current entry before the add, the first entry becomes current.
    if (!pkCurrent)
    {
        SetCurrentNodeSafeIter(m_kEntries.GetBeginSafe());
        return;
    }
    // After a sort, or when the index or the first-of-string flag is in doubt, the current entry
    // is found by its string; with duplicates, that is the first one.
    if (kPlan.bSearchCurrent)
    {
        SetCurrentNodeSafeIter(FindEntry(pkCurrent->value.kString));
        m_bCurrentFirstOfString = true;
        return;
    }
    // A new entry in front with the current string is found first.
    NodeList_t::Node* pkTarget = pkCurrent;
    // Index 3 becomes 4 after an add in front and stays 3 after an add at the end.
    unsigned int uiIndex = kPlan.bAtEnd ? m_uiCurrentIndex : m_uiCurrentIndex + 1;
    NodeList_t::Node* pkFirst = m_kEntries.GetFirstNode();
    if (!kPlan.bAtEnd && pkFirst->value.kString == pkCurrent->value.kString)
    {
        pkTarget = pkFirst;
        uiIndex = 0;
    }
    // The hint lets SetCurrentNodeSafeIter take this index without walking the list.
    m_pkIndexHint = pkTarget;
    m_uiIndexHint = uiIndex;
    SetCurrentNodeSafeIter(NodeSafeIter_t(&m_kEntries, pkTarget));
    m_bCurrentFirstOfString = true;
}

void CGUIWheel::OweLayout()
{
    // AdjustSize, with its layout left until the texts are read: each add places
    // every entry anew, so only the last add's layout shows.
    if (!m_kCurrent.GetNode() && m_bCyclic)
    {
        // A cyclic wheel with no current entry is laid out at once.
        AdjustSize();
        return;
    }
    // The steps follow the size now, while the placing waits for PlaceEntriesIfDue and uses the
    // settings of this moment.
    SetNodeSteps();
    m_kDueLayout = LayoutNow();
    m_bLayoutDue = true;
    InvalidateArea();
}

void CGUIWheel::AddEntry(const eC_String& kString, bool bSort)
{
    // The entry that is current stays a node of the list through the add and the
    // sort; the iterator loses it at the sort.
    NodeList_t::Node* pkCurrent = m_kCurrent.IsInsideList() ? m_kCurrent.GetNode() : nullptr;
    // Planned before the add, because AddNode clears m_bIndexExact, which the plan reads.
    const AddPlan_t kPlan = PlanAdd(kString, bSort);
    // An entry whose text could not be had is not added, and nothing else changes.
    if (!PlaceNewEntry(kString, kPlan))
    {
        CGUITextIntake::Refuse("CGUIWheel::AddEntry", kString.GetLength(), nullptr, "no entry is added.\n");
        return;
    }
    // The current entry is found again before the layout snapshot, which records the current node
    // and index.
    FindCurrentAgain(pkCurrent, kPlan);
    OweLayout();
}

void CGUIWheel::PlaceEntriesIfDue() const
{
    if (!m_bLayoutDue)
        return;
    // Cleared before placing, so each owed layout is applied at most once.
    m_bLayoutDue = false;
    // Called from const accessors; the placing works only on the entries' texts.
    CGUIWheel* pkThis = const_cast<CGUIWheel*>(this);
    if (m_kDueLayout.bCyclic)
        pkThis->PlaceEntriesCyclic(m_kDueLayout);
    else
        pkThis->PlaceEntriesNotCyclic(m_kDueLayout);
}

const CGUIWheel::NodeList_t& CGUIWheel::GetEntries() const
{
    // Readers see the entries at the positions owed by the last AddEntry.
    PlaceEntriesIfDue();
    return m_kEntries;
}

CGUIWheel::NodeSafeIter_t CGUIWheel::GetCurrentNodeSafeIter() const
{
    PlaceEntriesIfDue();
    return m_kCurrent;
}

void CGUIWheel::DeleteEntry(const eC_String& kString)
{
    // Only the first entry with the string is removed.
    NodeSafeIter_t kFound = FindEntry(kString);
    if (!kFound.GetNode())
        return;
    const bool bWasCurrent = kFound.GetNode() == m_kCurrent.GetNode();
    // The current string is copied first, because the node holding it may be the one removed.
    const eC_String kCurrent = m_kCurrent.GetNode() ? m_kCurrent.GetNode()->value.kString : eC_String();
    m_kEntries.Remove(kFound.GetNode());
    // Removing an entry keeps a strict order strict, while a list that was not strict may now be
    // strict.
    if (m_eSortState == SORT_NOT_STRICT)
        m_eSortState = SORT_UNKNOWN;
    // When the current entry went, or the iterator lost its node, the iterator is detached and the
    // first entry becomes current; an emptied list first gets the placeholder.
    if (bWasCurrent || !m_kCurrent.GetNode())
    {
        m_kCurrent.SetList(nullptr);
        if (m_kEntries.IsEmpty())
            AddNode(cacEmptyRange);
        SetCurrentNodeSafeIter(m_kEntries.GetBeginSafe());
    }
    else
    {
        // Otherwise the current entry is found again by its string, as the first entry with that
        // string.
        SetCurrentNodeSafeIter(FindEntry(kCurrent));
    }
    // Placing at once also clears any owed layout, whose snapshot may point at the removed node.
    AdjustNodesRelativePositions();
}

void CGUIWheel::DeleteAllEntries()
{
    // An owed layout would point at nodes that are about to go.
    m_bLayoutDue = false;
    m_eSortState = SORT_UNKNOWN;
    m_kEntries.RemoveAll();
    // Detached, so that the next entry added is not taken for the current one
    // before it is made current (and reported).
    m_kCurrent.SetList(nullptr);
}

int CGUIWheel::SearchEntry(const eC_String& kString)
{
    // The search string gets the same padding and framing as range entries, so with two digits and
    // fill "0", "7" finds "07".
    eC_String kNormal = kString;
    NormalizeEntry(kNormal);
    int iIndex = 0;
    for (NodeList_t::Node* pkNode = m_kEntries.GetFirstNode(); pkNode; pkNode = pkNode->pNext, ++iIndex)
        if (pkNode->value.kString == kNormal)
            return iIndex;
    // Gives -1 when nothing matches.
    return -1;
}

void CGUIWheel::NormalizeEntry(eC_String& kString)
{
    // A padded text the heap has no room for leaves the null string, the string's
    // own sign that memory ran out.
    if (!Normalize(kString))
        kString.Empty();
}

bool CGUIWheel::IsPadded(unsigned int uiLength) const
{
    // An entry is padded only when a minimal width is set, the fill is not empty and the text is
    // shorter than that width.
    return m_iMinimalNumberOfDigits >= 1 && !m_kFillUpString.IsEmpty() &&
           uiLength < static_cast<unsigned int>(m_iMinimalNumberOfDigits);
}

unsigned long long CGUIWheel::PaddedLength() const
{
    // Summed in 64 bits, so long prefixes and postfixes cannot overflow.
    return static_cast<unsigned long long>(m_kPrefixString.GetLength()) +
           static_cast<unsigned int>(m_iMinimalNumberOfDigits) + m_kPostfixString.GetLength();
}

bool CGUIWheel::Normalize(eC_String& kString) const
{
    const unsigned int uiLength = kString.GetLength();
    // Text at least as long as the minimal width is left unchanged, so it gets no prefix or
    // postfix either.
    if (!IsPadded(uiLength))
        return true;
    // Made in one block: the fill repeated in front of the string, as many times
    // as it takes to reach the width and cut to it, is taken character by
    // character from the fill, so that a long fill is never copied; the prefix
    // and the postfix around it.
    const unsigned int uiDigits = static_cast<unsigned int>(m_iMinimalNumberOfDigits);
    const unsigned long long ullLength = PaddedLength();
    // Lengths of 0x7FFFFFFF and above are refused, and NormalizeEntry then empties the string.
    if (ullLength >= 0x7FFFFFFFull)
        return false;
    unsigned short* pusText = new (std::nothrow) unsigned short[ullLength + 1];
    if (!pusText)
        return false;
    const unsigned int uiPrefix = m_kPrefixString.GetLength();
    const unsigned int uiGap = uiDigits - uiLength;
    const unsigned int uiFill = m_kFillUpString.GetLength();
    // Chooses where in the fill to begin, so that the padding ends with the fill's last character
    // just before the text. With fill "abc" and a gap of 4, the start is (3 - 1) % 3 = 2 and the
    // padding is "cabc", so "7" at width 5 becomes "cabc7"; fill "ab" with a gap of 4 gives
    // "abab".
    const unsigned int uiFillStart = (uiFill - uiGap % uiFill) % uiFill;
    const unsigned short* pusFill = m_kFillUpString.GetInternalUTF16();
    unsigned short* pusAt = pusText;
    eC_Memcpy(pusAt, m_kPrefixString.GetInternalUTF16(), uiPrefix * sizeof(unsigned short));
    pusAt += uiPrefix;
    for (unsigned int i = 0; i < uiGap; ++i)
        *pusAt++ = pusFill[(uiFillStart + i) % uiFill];
    eC_Memcpy(pusAt, kString.GetInternalUTF16(), uiLength * sizeof(unsigned short));
    pusAt += uiLength;
    eC_Memcpy(pusAt, m_kPostfixString.GetInternalUTF16(), m_kPostfixString.GetLength() * sizeof(unsigned short));
    pusText[ullLength] = 0;
    // The buffer is assigned with its size in bytes, at two per character, terminator included.
    kString.AssignBuffer(pusText, static_cast<unsigned int>(2 * ullLength + 2), false);
    return true;
}

int64_t CGUIWheel::RangeEntryCount(int iMin, int iMax, int iStep)
{
    // A step of 0 makes no entries; a minimum above the maximum makes one entry, the maximum.
    if (iStep == 0)
        return 0;
    if (iMin > iMax)
        return 1;
    // Wide: the span of two ints and a step of INT_MIN do not fit an int.
    const int64_t iCount = (int64_t(iMax) - int64_t(iMin)) / int64_t(iStep);
    // -10 to 10 with step 2 gives 20 / 2 + 1 = 11; step 3 gives 20 / 3 = 6, so 7; step -2 gives
    // |-10| + 1 = 11.
    return (iCount < 0 ? -iCount : iCount) + 1;
}

int64_t CGUIWheel::FirstRangeValue() const
{
    // Positive steps count up from the minimum and negative steps count down from the maximum:
    // -10..10 with step -2 runs 10, 8, ..., -10.
    if (m_iMinValue > m_iMaxValue)
        return m_iMaxValue;
    return m_iStepSize > 0 ? m_iMinValue : m_iMaxValue;
}

void CGUIWheel::CreateNodesFromRange()
{
    // The old entries go first, so the memory check weighs only the new ones.
    DeleteAllEntries();
    const int64_t iCount = RangeEntryCount(m_iMinValue, m_iMaxValue, m_iStepSize);
    // More than MAX_RANGE_ENTRIES is logged and no range entries are made.
    if (iCount > MAX_RANGE_ENTRIES)
    {
        LogRangeTooLarge(iCount);
    }
    else if (iCount > 0 && !RangeFitsFreeMemory(static_cast<unsigned long long>(iCount)))
    {
        LogRangeDoesNotFit(iCount);
    }
    else if (iCount > 0)
    {
        int64_t iValue = FirstRangeValue();
        // A minimum above the maximum is stored as a minimum equal to the maximum, matching the
        // single entry.
        if (m_iMinValue > m_iMaxValue)
            m_iMinValue = m_iMaxValue;
        // The values stay between the minimum and maximum, so the int cast keeps them exact.
        for (int64_t i = 0; i < iCount; ++i, iValue += m_iStepSize)
        {
            eC_String kEntry(static_cast<int>(iValue));
            if (!kEntry.IsNull())
                NormalizeEntry(kEntry);
            // The weighing let it through, and still an entry lost its text: the
            // range goes whole or not at all.
            if (kEntry.IsNull() || !AddNode(kEntry))
            {
                // A failure drops every entry made so far.
                DeleteAllEntries();
                LogRangeDoesNotFit(iCount);
                break;
            }
        }
    }
    if (m_kEntries.IsEmpty())
        AddNode(cacEmptyRange);
    // Each AddNode put its entry in front, so this sort sets the final order.
    m_kEntries.Sort(true);
    SetCurrentNodeSafeIter(m_kEntries.GetBeginSafe());
}

void CGUIWheel::RefuseFramingThatDoesNotFit(unsigned long long ullReserved)
{
    // A padded entry is made once and copied into its node and its text.
    while (!CGUITextIntake::FitsEach(3, CGUITextIntake::StringCost(PaddedLength()), ullReserved) &&
           (!m_kPrefixString.IsEmpty() || !m_kPostfixString.IsEmpty()))
    {
        // The longer of prefix and postfix goes first, the prefix on a tie, and each refusal is
        // logged. This repeats until three copies of a padded entry fit beside the reserve or both
        // strings are empty.
        const bool bPrefix = m_kPrefixString.GetLength() >= m_kPostfixString.GetLength();
        eC_String& kRefused = bPrefix ? m_kPrefixString : m_kPostfixString;
        CGUITextIntake::Refuse("CGUIWheel::CreateNodesFromRange", kRefused.GetLength(),
                               bPrefix ? "PrefixString" : "PostfixString", "it is refused.\n");
        kRefused.Empty();
    }
}

// The memory check for a range. The sort's pointer array is the reserve; one entry of the longest
// text is made, weighed and removed, and count + 1 such entries must then fit beside the reserve.
bool CGUIWheel::RangeFitsFreeMemory(unsigned long long ullCount)
{
    // Weighed after the old entries went, with the pointers the sort takes.
    const unsigned long long ullPointers = eC_GetBlockCost(ullCount * sizeof(void*));
    // Less than the reserve free: not even the probe is made.
    if (!CGUITextIntake::FitsEach(1, 0, ullPointers))
        return false;
    // The entry of the longest text, padded and framed where it is short: padded
    // entries may lie between ends that are not.
    int64_t iLongest = FirstRangeValue();
    // Every range value is walked, because padding lengthens short values: with width 5 and prefix
    // "No.", the padded "7" reaches 8 characters, while "12345" stays at 5.
    unsigned long long ullLongest = 0;
    bool bPadded = false;
    int64_t iValue = iLongest;
    for (unsigned long long i = 0; i < ullCount; ++i, iValue += m_iStepSize)
    {
        const unsigned int uiLength = DecimalLength(iValue);
        const bool bPaddedEntry = IsPadded(uiLength);
        bPadded = bPadded || bPaddedEntry;
        const unsigned long long ullLength = bPaddedEntry ? PaddedLength() : uiLength;
        if (ullLength > ullLongest)
        {
            ullLongest = ullLength;
            iLongest = iValue;
        }
    }
    // The framing is trimmed only when some entry is padded, since only padded entries carry it.
    if (bPadded)
        RefuseFramingThatDoesNotFit(ullPointers);
    eC_String kLongest(static_cast<int>(iLongest));
    if (!kLongest.IsNull())
        NormalizeEntry(kLongest);
    if (kLongest.IsNull())
        return false;
    // The probe measures the heap taken by a real entry of the longest text, its text layout
    // included; the entry is removed again right after.
    eC_HeapProbe kProbe;
    // An entry whose string or text could not be had is not made, and weighs nothing.
    const bool bMade = AddNode(kLongest);
    if (bMade)
    {
        CGUIText* pkText = m_kEntries.GetFirstNode()->value.pkText;
        // Laid out as it is drawn: the lines hold a copy of the text.
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        pkText->GetRequiredTextSpace(fWidth, fHeight);
    }
    const unsigned long long ullEntry = kProbe.Weight();
    m_kEntries.RemoveAll();
    // One entry more for what the making of an entry holds for a moment.
    return bMade && CGUITextIntake::FitsEach(ullCount + 1, ullEntry, ullPointers);
}

void CGUIWheel::AdaptWheel()
{
    if (m_bUseRange)
        CreateNodesFromRange();
    AdjustSize();
    // A focused value that is not among the entries leaves the current entry where the range set
    // it.
    ScrollTo(m_kFocussedValue);
}

// ---- Current entry ----

const eC_String& CGUIWheel::GetCurrentValue() const
{
    // Found by the cached index, not by the iterator; an index past the end gives the empty
    // string.
    unsigned int uiIndex = 0;
    for (NodeList_t::Node* pkNode = m_kEntries.GetFirstNode(); pkNode; pkNode = pkNode->pNext, ++uiIndex)
        if (uiIndex == m_uiCurrentIndex)
            return pkNode->value.kString;
    return eC_String::ms_ckEmptyString;
}

unsigned int CGUIWheel::GetNodeIndexFromIter(const NodeIter_t& kIter) const
{
    unsigned int uiIndex = 0;
    for (NodeList_t::Node* pkNode = m_kEntries.GetFirstNode(); pkNode; pkNode = pkNode->pNext, ++uiIndex)
        if (pkNode == kIter.GetNode())
            return uiIndex;
    // A node not in the list gives 0, so ScrollToAnimated with an unknown string heads for the
    // first entry.
    return 0;
}

CGUIWheel::NodeIter_t CGUIWheel::GetNextNodeCyclic(NodeIter_t kIter) const
{
    if (!kIter.GetNode())
        return kIter;
    ++kIter;
    // Stepping past the last entry wraps to the first, and GetPreviousNodeCyclic wraps the other
    // way to GetEnd's node. A null iterator stays null.
    return kIter.GetNode() ? kIter : m_kEntries.GetBegin();
}

CGUIWheel::NodeIter_t CGUIWheel::GetPreviousNodeCyclic(NodeIter_t kIter) const
{
    if (!kIter.GetNode())
        return kIter;
    --kIter;
    return kIter.GetNode() ? kIter : m_kEntries.GetEnd();
}

void CGUIWheel::SetCurrentNode(unsigned int uiIndex)
{
    if (m_kCurrent.GetNode() && uiIndex == m_uiCurrentIndex)
        return;
    NodeList_t::Node* pkNode = m_kEntries.GetFirstNode();
    // An index past the end leaves a null node, which SetCurrentNodeSafeIter ignores.
    for (unsigned int i = 0; pkNode && i < uiIndex; ++i)
        pkNode = pkNode->pNext;
    SetCurrentNodeSafeIter(NodeSafeIter_t(&m_kEntries, pkNode));
}

void CGUIWheel::SetCurrentNodeSafeIter(const NodeSafeIter_t& kIter)
{
    NodeList_t::Node* pkHint = m_pkIndexHint;
    // The hint is used at most once, because it is cleared here whether or not it matches.
    m_pkIndexHint = nullptr;
    if (!kIter.GetNode())
        return;
    bool bFound = false;
    unsigned int uiIndex = 0;
    if (pkHint && pkHint == kIter.GetNode())
    {
        // AddEntry knows where its current entry stands.
        bFound = true;
        uiIndex = m_uiIndexHint;
    }
    else
    {
        for (NodeList_t::Node* pkNode = m_kEntries.GetFirstNode(); pkNode; pkNode = pkNode->pNext, ++uiIndex)
            if (pkNode == kIter.GetNode())
            {
                bFound = true;
                break;
            }
    }
    m_bIndexExact = true;
    // A node outside the list makes the first entry current at index 0, with no report.
    if (!bFound)
    {
        m_uiCurrentIndex = 0;
        m_kCurrent = m_kEntries.GetBeginSafe();
        m_bCurrentFirstOfString = true;
        return;
    }
    // Set only at index 0, where no earlier entry can share the string; at other indices no search
    // is made.
    m_bCurrentFirstOfString = uiIndex == 0;
    if (uiIndex == m_uiCurrentIndex && kIter.GetNode() == m_kCurrent.GetNode())
        return;
    m_uiCurrentIndex = uiIndex;
    m_kCurrent = NodeSafeIter_t(&m_kEntries, kIter.GetNode());
    // Each real change is reported with the entry's string to the data pool connector, when one
    // exists.
    if (CDataPoolConnector* pkConnector = FindDataPoolConnector())
        pkConnector->NotifyObservers(CGUIValue(kIter.GetNode()->value.kString, CGUIValue::VALUE_STRING), this, 0, 0);
}

// ---- Geometry ----

float CGUIWheel::GetDefaultNodeSizeCurrentDirection() const
{
    return IsVertical() ? m_fEntryHeight : m_fEntryWidth;
}

void CGUIWheel::SetDefaultNodeSize(float fWidth, float fHeight)
{
    // Sizes that are not positive, NaN included, become 1, so divisions by the entry size never
    // divide by zero.
    m_fEntryWidth = fWidth > 0.0f ? fWidth : 1.0f;
    m_fEntryHeight = fHeight > 0.0f ? fHeight : 1.0f;
}

float CGUIWheel::GetCurrentScrollPosForCurrentDirection() const
{
    return IsVertical() ? m_fScrollOffsetY : m_fScrollOffsetX;
}

void CGUIWheel::SetCurrentScrollPosForCurrentDirection(float fOffset)
{
    (IsVertical() ? m_fScrollOffsetY : m_fScrollOffsetX) = fOffset;
}

float CGUIWheel::IndexCycleOffsetToPixel(int iIndex, int iCycle, float fOffset) const
{
    const unsigned int uiCount = m_kEntries.GetQuantity();
    const float fSize = GetDefaultNodeSizeCurrentDirection();
    // Higher indices sit lower on the pixel axis: pixel = cycle * count * size + (count - 1 -
    // index) * size + offset. With 5 entries of 20, index 1, cycle 0 and offset 10 give 3 * 20 +
    // 10 = 70, and cycle 1 gives 170.
    const uint32_t uiFromLast = uint32_t(uiCount) - 1u - uint32_t(iIndex);
    return float(iCycle) * (float(uiCount) * fSize) + float(uiFromLast) * fSize + fOffset;
}

void CGUIWheel::PixelToIndexCycleOffset(float fPixel, int& iIndex, int& iCycle, float& fOffset) const
{
    const unsigned int uiCount = m_kEntries.GetQuantity();
    const float fSize = GetDefaultNodeSizeCurrentDirection();
    const float fLength = float(uiCount) * fSize;
    // No entries, or a cycle length that is not positive, give index 0, cycle 0 and offset 0.
    if (uiCount == 0 || !(fLength > 0.0f))
    {
        iIndex = 0;
        iCycle = 0;
        fOffset = 0.0f;
        return;
    }
    // The inverse of the mapping: 70 gives cycle 0, rest 70, slot 3, offset 10 and index 1; -30
    // gives cycle -1, rest 70, and the same index and offset.
    const float fCycle = std::floor(fPixel / fLength);
    iCycle = eC_SaturateToInt(fCycle);
    float fRest = fPixel - fCycle * fLength;
    // A NaN rest counts as 0, and the slot is capped at the last one against rounding at the end
    // of a cycle.
    if (!(fRest >= 0.0f))
        fRest = 0.0f;
    unsigned int uiSlot = eC_SaturateToUInt(fRest / fSize);
    if (uiSlot >= uiCount)
        uiSlot = uiCount - 1;
    fOffset = fRest - float(uiSlot) * fSize;
    iIndex = int(uiCount - 1 - uiSlot);
}

void CGUIWheel::GetNodeIndexInRelPos(float fDelta, int& iIndex, int& iCycle, float& fOffset)
{
    // Adds the delta to the current position and splits the result again.
    PixelToIndexCycleOffset(
        IndexCycleOffsetToPixel(int(m_uiCurrentIndex), 0, GetCurrentScrollPosForCurrentDirection()) + fDelta, iIndex,
        iCycle, fOffset);
}

void CGUIWheel::SetNodeSteps()
{
    if (IsVertical())
    {
        m_fNodeStepX = 0.0f;
        m_fNodeStepY = m_fEntryHeight;
        // Counts the whole entries that fit: a height of 100 with entries of 20 gives 5.
        m_uiVisibleNodeCount = eC_SaturateToUInt(GetHeight() / m_fEntryHeight);
    }
    else
    {
        m_fNodeStepX = m_fEntryWidth;
        m_fNodeStepY = 0.0f;
        m_uiVisibleNodeCount = eC_SaturateToUInt(GetWidth() / m_fEntryWidth);
    }
}

void CGUIWheel::AdjustSize()
{
    SetNodeSteps();
    AdjustNodesRelativePositions();
}

void CGUIWheel::SetWidth(const float& fWidth)
{
    CGUIObject::SetWidth(fWidth);
    AdjustSize();
}

void CGUIWheel::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    AdjustSize();
}

// ---- Layout ----

void CGUIWheel::AdjustNodesRelativePositions()
{
    if (m_bCyclic)
        AdjustNodesRelativePositionsCyclic();
    else
        AdjustNodesRelativePositionsNotCyclic();
}

CGUIWheel::Layout_t CGUIWheel::LayoutNow() const
{
    // Copies every setting the placing reads, so an owed layout applies the state of the add that
    // owed it.
    Layout_t kLayout;
    kLayout.pkCurrent = m_kCurrent.GetNode();
    kLayout.uiCurrentIndex = m_uiCurrentIndex;
    kLayout.fScrollOffsetX = m_fScrollOffsetX;
    kLayout.fScrollOffsetY = m_fScrollOffsetY;
    kLayout.fEntryWidth = m_fEntryWidth;
    kLayout.fEntryHeight = m_fEntryHeight;
    kLayout.fExtent = IsVertical() ? GetHeight() : GetWidth();
    kLayout.fEndShift = m_fEndShift;
    kLayout.uiVisibleNodeCount = m_uiVisibleNodeCount;
    kLayout.bCyclic = m_bCyclic;
    kLayout.bVertical = IsVertical();
    kLayout.eEntriesFont = m_eEntriesFont;
    kLayout.eFocussedEntryFont = m_eFocussedEntryFont;
    kLayout.kEntryColor = GetColorProperty(INDEX_COLOR_ENTRY);
    kLayout.kFocussedEntryColor = GetColorProperty(INDEX_COLOR_FOCUSSEDENTRY);
    return kLayout;
}

void CGUIWheel::StyleEntry(NodeInfo& kNode, bool bCurrent, const Layout_t& kLayout)
{
    if (!kNode.pkText)
        return;
    kNode.pkText->SetFont(bCurrent ? kLayout.eFocussedEntryFont : kLayout.eEntriesFont);
    const ColorValue_t kColor = bCurrent ? kLayout.kFocussedEntryColor : kLayout.kEntryColor;
    // A colour is either a global property index or a direct value, and it is set for all four
    // text colours.
    if (kColor.ubKind == ColorValue_t::COLOR_PROPERTY)
    {
        const GlobalProperty_t eProperty = static_cast<GlobalProperty_t>(kColor.uiValue);
        kNode.pkText->SetTextColor(eProperty, eProperty, eProperty, eProperty);
    }
    else
    {
        kNode.pkText->SetTextColor(kColor.uiValue, kColor.uiValue, kColor.uiValue, kColor.uiValue);
    }
}

void CGUIWheel::PlaceEntry(NodeInfo& kNode, float fAlong, const Layout_t& kLayout)
{
    // The current entry is recognised by the address of its node's value.
    StyleEntry(kNode, &kNode == (kLayout.pkCurrent ? &kLayout.pkCurrent->value : nullptr), kLayout);
    if (!kNode.pkText)
        return;
    const float fX = kLayout.bVertical ? 0.0f : fAlong;
    const float fY = kLayout.bVertical ? fAlong : 0.0f;
    // The box follows the entry size, which a record may set after the entries
    // were made.
    kNode.pkText->SetTextWidth(kLayout.fEntryWidth);
    kNode.pkText->SetTextHeight(kLayout.fEntryHeight);
    kNode.pkText->SetRelXPos(fX + kLayout.fScrollOffsetX);
    kNode.pkText->SetRelYPos(fY + kLayout.fScrollOffsetY);
}

void CGUIWheel::AdjustNodesRelativePositionsNotCyclic()
{
    m_bLayoutDue = false;
    PlaceEntriesNotCyclic(LayoutNow());
    InvalidateArea();
}

void CGUIWheel::PlaceEntriesNotCyclic(const Layout_t& kLayout)
{
    const float fSize = kLayout.bVertical ? kLayout.fEntryHeight : kLayout.fEntryWidth;
    // The current entry starts one entry before the centre, so the default offset of half an entry
    // centres it. With extent 100, size 20 and current index 2, the first entry starts at -10 and
    // the current one at 30, which spans 40..60 with offset 10. An end shift moves all entries
    // together.
    float fAlong = kLayout.fExtent * 0.5f - fSize - float(kLayout.uiCurrentIndex) * fSize + kLayout.fEndShift;
    for (NodeList_t::Node* pkNode = m_kEntries.GetFirstNode(); pkNode; pkNode = pkNode->pNext, fAlong += fSize)
        PlaceEntry(pkNode->value, fAlong, kLayout);
}

void CGUIWheel::AdjustNodesRelativePositionsCyclic()
{
    m_bLayoutDue = false;
    if (PlaceEntriesCyclic(LayoutNow()))
        InvalidateArea();
}

bool CGUIWheel::PlaceEntriesCyclic(const Layout_t& kLayout)
{
    // Returns false when there is no current entry, so nothing is invalidated.
    if (!kLayout.pkCurrent)
    {
        CGUITrace::LogError("CGUIWheel::AdjustNodesRelativePositionsCyclic() No valid current entry!\n");
        return false;
    }
    const float fSize = kLayout.bVertical ? kLayout.fEntryHeight : kLayout.fEntryWidth;
    const unsigned int uiCount = m_kEntries.GetQuantity();
    // Entries placed before the current one: (count + 1) / 2 - 1, but at most half the visible
    // count; 7 entries with 5 visible give 2.
    unsigned int uiBack = (uiCount + 1) / 2;
    if (uiBack != 0)
        --uiBack;
    float fAlong = kLayout.fExtent * 0.5f - fSize;
    NodeIter_t kIter(const_cast<NodeList_t::Node*>(kLayout.pkCurrent));
    if (uiBack > 0)
    {
        const unsigned int uiHalfVisible = kLayout.uiVisibleNodeCount / 2;
        const unsigned int uiSteps = uiBack < uiHalfVisible ? uiBack : uiHalfVisible;
        for (unsigned int i = 0; i < uiSteps; ++i)
        {
            kIter = GetPreviousNodeCyclic(kIter);
            fAlong -= fSize;
        }
    }
    // A positive offset shows part of one more entry before the others, so one more is placed
    // there.
    if (kLayout.fScrollOffsetX > 0.0f || kLayout.fScrollOffsetY > 0.0f)
    {
        kIter = GetPreviousNodeCyclic(kIter);
        fAlong -= fSize;
    }
    // Each entry is placed once, walking forward and wrapping round.
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        if (!kIter.GetNode())
        {
            CGUITrace::LogError("CGUIWheel::AdjustNodesRelativePositions Iter OutOfRange!\n");
            break;
        }
        PlaceEntry(*kIter, fAlong, kLayout);
        kIter = GetNextNodeCyclic(kIter);
        fAlong += fSize;
    }
    return true;
}

// ---- Drawing ----

bool CGUIWheel::DoDraw()
{
    // Any owed layout is applied before drawing.
    PlaceEntriesIfDue();
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgNinePatch(m_eBackgroundImage, GetAbsRect(), m_kNinePatch,
                                                                      GetAlpha());
    for (NodeList_t::Node* pkNode = m_kEntries.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        if (pkNode->value.pkText)
            pkNode->value.pkText->PrintText();
    return false;
}

void CGUIWheel::OnColorPropertyChange()
{
    InvalidateArea();
}

// ---- Touch ----

bool CGUIWheel::DoButtonDown(const float& fX, const float& fY)
{
    // The press point and time give DoDragEnd the fling speed, and stopping the animation lets the
    // finger hold the wheel.
    m_kPressPoint = CGUIPoint(fX, fY);
    m_uiPressTime = Now();
    StopScrollingAnimation();
    return true;
}

bool CGUIWheel::DoDrag(const float& fDeltaX, const float& fDeltaY, const float&, const float&)
{
    // Without entries the cycle length is 0: there is nothing to move.
    if (m_kEntries.IsEmpty())
        return true;
    // The move time lets DoDragEnd tell a fling from a release after a pause.
    m_uiLastMoveTime = Now();
    AdjustCurrentScrollPosAndNode(IsVertical() ? fDeltaY : fDeltaX);
    return true;
}

void CGUIWheel::AdjustCurrentScrollPosAndNode(float fDelta)
{
    int iIndex = 0;
    int iCycle = 0;
    float fOffset = 0.0f;
    GetNodeIndexInRelPos(fDelta, iIndex, iCycle, fOffset);
    // A non-cyclic wheel dragged past an end keeps its current entry and offset, so it stops at
    // the end; the entries are still placed again.
    if (m_bCyclic || iCycle == 0)
    {
        SetCurrentNode(static_cast<unsigned int>(iIndex));
        SetCurrentScrollPosForCurrentDirection(fOffset);
    }
    AdjustNodesRelativePositions();
}

bool CGUIWheel::DoDragEnd(const float& fX, const float& fY)
{
    if (m_kEntries.IsEmpty())
        return true;
    const uint32_t uiNow = Now();
    float fExtra = 0.0f;
    const uint32_t uiHeld = uiNow - m_uiPressTime;
    // A release in the millisecond of the press has no speed to speak of.
    if (Now() - m_uiLastMoveTime <= cuiFlingWindow && uiHeld != 0)
    {
        const float fMoved = IsVertical() ? fY - m_kPressPoint.m_fY : fX - m_kPressPoint.m_fX;
        // The fling distance grows with the average speed since the press: 100 px in 400 ms gives
        // 0.25 px/ms * 1000 * 0.28125, about 70 px. A release more than 99 ms after the last move
        // adds nothing.
        fExtra = fMoved / float(uiHeld) * 1000.0f * 0.25f * 0.5f * 2.25f;
    }
    const float fSize = GetDefaultNodeSizeCurrentDirection();
    m_kStart = State_t{int(m_uiCurrentIndex), 0, GetCurrentScrollPosForCurrentDirection()};
    const float fPixel = IndexCycleOffsetToPixel(m_kStart.iIndex, m_kStart.iCycle, m_kStart.fOffset);
    PixelToIndexCycleOffset(fPixel + fExtra, m_kTarget.iIndex, m_kTarget.iCycle, m_kTarget.fOffset);
    // The target offset is half an entry, so the motion ends with an entry centred.
    m_kTarget.fOffset = fSize * 0.5f;
    m_eActiveEasingType = m_eEasingType;
    m_fActiveDuration = m_fEasingDuration;
    if (!m_bCyclic)
    {
        // A non-cyclic target in a positive cycle clamps to index 0, and one in a negative cycle
        // clamps to the last entry. Such a clamp, or a wheel already shifted past an end, uses the
        // end easing and duration.
        if (m_kTarget.iCycle > 0)
            m_kTarget.iIndex = 0;
        else if (m_kTarget.iCycle < 0)
            m_kTarget.iIndex = int(m_kEntries.GetQuantity()) - 1;
        if (m_kTarget.iCycle != 0 || m_fEndShift != 0.0f)
        {
            m_eActiveEasingType = m_eEndEasingType;
            m_fActiveDuration = m_fEndDuration;
        }
        m_kTarget.iCycle = 0;
    }
    StartScrollingAnimation();
    return true;
}

bool CGUIWheel::DoClick(const float& fX, const float& fY)
{
    if (m_kEntries.IsEmpty())
        return true;
    // Measures the distance from the centre to the click along the axis: a click 40 px above the
    // centre, with entries of 20, gives +40, which is two entries towards lower indices, drawn
    // above.
    const float fCentre = IsVertical() ? GetAbsYPos() + GetHeight() * 0.5f - fY : GetAbsXPos() + GetWidth() * 0.5f - fX;
    int iIndex = 0;
    int iCycle = 0;
    float fOffset = 0.0f;
    GetNodeIndexInRelPos(fCentre, iIndex, iCycle, fOffset);
    ScrollToAnimated(static_cast<unsigned int>(iIndex));
    return true;
}

// ---- Scrolling ----

void CGUIWheel::ScrollTo(unsigned int uiIndex)
{
    if (m_kCurrent.GetNode() && uiIndex == m_uiCurrentIndex)
        return;
    StopScrollingAnimation();
    if (uiIndex > m_kEntries.GetQuantity())
        return;
    SetCurrentNode(uiIndex);
    // An offset of half an entry centres the new current entry.
    SetCurrentScrollPosForCurrentDirection(GetDefaultNodeSizeCurrentDirection() * 0.5f);
    AdjustNodesRelativePositions();
}

void CGUIWheel::ScrollTo(const eC_String& kString)
{
    if (m_kCurrent.GetNode() && kString == GetCurrentValue())
        return;
    StopScrollingAnimation();
    // A string that is not found leaves the current entry unchanged, though the offset is still
    // reset.
    SetCurrentNodeSafeIter(FindEntry(kString));
    SetCurrentScrollPosForCurrentDirection(GetDefaultNodeSizeCurrentDirection() * 0.5f);
    AdjustNodesRelativePositions();
}

void CGUIWheel::ScrollToAnimated(unsigned int uiIndex)
{
    const unsigned int uiCount = m_kEntries.GetQuantity();
    if (uiCount == 0 || uiIndex >= uiCount)
        return;
    const float fSize = GetDefaultNodeSizeCurrentDirection();
    m_kStart = State_t{int(m_uiCurrentIndex), 0, GetCurrentScrollPosForCurrentDirection()};
    const float fStart = IndexCycleOffsetToPixel(m_kStart.iIndex, 0, m_kStart.fOffset);
    float fDistance = IndexCycleOffsetToPixel(int(uiIndex), 0, fSize * 0.5f) - fStart;
    if (m_bCyclic)
    {
        // A cyclic wheel takes the shorter way round: with 10 entries of 20 the half is 100, so a
        // distance of 160 becomes -40.
        const float fHalf = float(uiCount) * (fSize * 0.5f);
        if (std::fabs(fDistance) > fHalf)
            fDistance += fDistance > 0.0f ? -float(uiCount) * fSize : float(uiCount) * fSize;
    }
    // The target may land in cycle -1 or 1, since DoAnimate maps each eased pixel back to an
    // entry.
    PixelToIndexCycleOffset(fStart + fDistance, m_kTarget.iIndex, m_kTarget.iCycle, m_kTarget.fOffset);
    m_eActiveEasingType = m_eEasingType;
    m_fActiveDuration = m_fEasingDuration;
    StartScrollingAnimation();
}

void CGUIWheel::ScrollToAnimated(const eC_String& kString)
{
    if (m_kCurrent.GetNode() && kString == GetCurrentValue())
        return;
    ScrollToAnimated(GetNodeIndexFromIter(FindEntry(kString)));
}

bool CGUIWheel::SetValue(const CGUIValue& kValue)
{
    // Values that come in while this wheel is being dragged are dropped, so they do not fight the
    // finger.
    if (CGUIComponentManager::GetInstance().GetEventHandler().GetDraggedObject() == this)
        return true;
    // A value without a text to turn to leaves the wheel where it is.
    eC_String kText;
    if (!kValue.TextToShow(kText, "CGUIWheel::SetValue"))
        return true;
    if (m_bAnimatedUpdate)
        ScrollToAnimated(kText);
    else
        ScrollTo(kText);
    return true;
}

bool CGUIWheel::IsAnimating() const
{
    return NWheelMotion::IsRunning(this);
}

void CGUIWheel::StartScrollingAnimation()
{
    // This stamp is the clock DoAnimate eases from.
    m_uiLastMoveTime = Now();
    NWheelMotion::Start(this, cuiAnimationInterval);
}

void CGUIWheel::StopScrollingAnimation()
{
    NWheelMotion::Stop(this);
}

void CGUIWheel::DoAnimate(const float&)
{
    const uint32_t uiElapsed = Now() - m_uiLastMoveTime;
    // Eases the pixel position from start to target over the active duration and maps it back to
    // an entry.
    const float fFrom = IndexCycleOffsetToPixel(m_kStart.iIndex, m_kStart.iCycle, m_kStart.fOffset);
    const float fTo = IndexCycleOffsetToPixel(m_kTarget.iIndex, m_kTarget.iCycle, m_kTarget.fOffset);
    CGUIEasing kEasing;
    const float fPixel = kEasing(m_eActiveEasingType, float(uiElapsed), fFrom, fTo - fFrom, m_fActiveDuration);
    int iIndex = 0;
    int iCycle = 0;
    float fOffset = 0.0f;
    PixelToIndexCycleOffset(fPixel, iIndex, iCycle, fOffset);
    // Outside cycle 0, a non-cyclic wheel keeps its current entry and shows the overshoot as an
    // end shift of one entry.
    if (m_bCyclic || iCycle == 0)
    {
        m_fEndShift = 0.0f;
        SetCurrentNode(static_cast<unsigned int>(iIndex));
    }
    else
    {
        // An overshooting curve carried the wheel past an end: the entries move on
        // by up to one entry while the current one stays.
        const float fSize = GetDefaultNodeSizeCurrentDirection();
        m_fEndShift = iCycle > 0 ? fSize : -fSize;
    }
    SetCurrentScrollPosForCurrentDirection(fOffset);
    AdjustNodesRelativePositions();
    // The last frame is placed before the stop, once the elapsed time exceeds the duration.
    if (eC_SaturateToUInt(m_fActiveDuration) < uiElapsed)
        StopScrollingAnimation();
}

// ---- Streaming ----

void CGUIWheel::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(WHEEL_CLASS_VERSION, WHEEL_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Every ID is held again only once the record has given it, so that a record
    // failing halfway leaves no request behind that nothing releases.
    FontResource_t eEntriesFont = m_eEntriesFont;
    FontResource_t eFocussedFont = m_eFocussedEntryFont;
    ImageResource_t eImage = m_eBackgroundImage;
    // The old IDs are released first. At the end, the IDs the record gave, or the old ones when it
    // gave none, are requested again.
    NFontRequests::Release(m_eEntriesFont);
    NFontRequests::Release(m_eFocussedEntryFont);
    NImageRequests::Release(m_eBackgroundImage);
    CGUIObject::ReadFromStream();
    // Record layout by version: comment tags from 3, the nine-patch from 5, "WheelDirection"
    // before 4, hex colours before 6, AnimatedUpdate from 7, and the digit and framing fields from
    // 2. Version 0 keeps every wheel setting.
    if (uiVersion > 2)
        kReader.DeleteCommentTag("GUIWheel");
    if (uiVersion != 0)
    {
        eImage = kReader.ReadImageID("BackgroundImageID");
        if (uiVersion >= 5)
            m_kNinePatch.ReadFromStream();
        const char* pcOrientation = uiVersion >= 4 ? "Orientation" : "WheelDirection";
        m_ubOrientation = static_cast<unsigned char>(kReader.ReadUInt(pcOrientation));
        m_eEasingType = static_cast<CGUIEasing::EasingType_t>(kReader.ReadInt("EasingType") & 0xFF);
        m_fEasingDuration = float(kReader.ReadInt("EasingDuration"));
        if (uiVersion >= 7)
            m_bAnimatedUpdate = kReader.ReadBool("AnimatedUpdate");
        const auto ReadColor = [&](unsigned int uiIndex, const char* pcTag) {
            if (uiVersion >= 6)
                SetColorProperty(uiIndex, kReader.ReadColor(pcTag));
            else
                SetColorProperty(uiIndex, kReader.ReadHex(pcTag));
        };
        eEntriesFont = kReader.ReadFontID("EntriesFontID");
        ReadColor(INDEX_COLOR_ENTRY, "EntriesFontColor");
        eFocussedFont = kReader.ReadFontID("FocussedEntryFontID");
        ReadColor(INDEX_COLOR_FOCUSSEDENTRY, "FocussedEntryFontColor");
        const float fWidth = NWheelMotion::FiniteOr(kReader.ReadFloat("EntryWidth"), 100.0f);
        const float fHeight = NWheelMotion::FiniteOr(kReader.ReadFloat("EntryHeight"), 20.0f);
        SetDefaultNodeSize(fWidth, fHeight);
        // The texts are taken over from the reader, which says it when one finds no room.
        eC_String kFocussed = kReader.ReadString("FocussedValue");
        m_kFocussedValue.Swap(kFocussed);
        m_bCyclic = kReader.ReadBool("Cyclic");
        m_bUseRange = kReader.ReadBool("UseRange");
        m_iMinValue = kReader.ReadInt("MinValue");
        m_iMaxValue = kReader.ReadInt("MaxValue");
        m_iStepSize = kReader.ReadInt("StepSize");
        if (uiVersion >= 2)
        {
            m_iMinimalNumberOfDigits = kReader.ReadInt("MinimalNumberOfDigits");
            eC_String* const apkTexts[] = {&m_kFillUpString, &m_kPrefixString, &m_kPostfixString};
            const char* const apcTags[] = {"FillUpString", "PrefixString", "PostfixString"};
            for (unsigned int i = 0; i < 3; ++i)
            {
                eC_String kText = kReader.ReadString(apcTags[i]);
                apkTexts[i]->Swap(kText);
            }
            m_bFillUpFromBeginOfText = kReader.ReadBool("FillUpFromBeginOfText");
        }
        // A width above MAX_DIGITS is logged, reset to 0, and ends the read with a streaming
        // exception.
        if (m_iMinimalNumberOfDigits > MAX_DIGITS)
        {
            CGUITrace::LogError("CGUIWheel::ReadFromStream: MinimalNumberOfDigits " +
                                eC_String(m_iMinimalNumberOfDigits) + " is above 256.\n");
            m_iMinimalNumberOfDigits = 0;
            throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
        }
    }
    m_eEntriesFont = eEntriesFont;
    m_eFocussedEntryFont = eFocussedFont;
    m_eBackgroundImage = eImage;
    NFontRequests::Request(m_eEntriesFont);
    NFontRequests::Request(m_eFocussedEntryFont);
    NImageRequests::Request(m_eBackgroundImage);
    if (uiVersion > 2)
        kReader.DeleteCommentTag("/GUIWheel");
    // After every read the entries are rebuilt and the focused value is scrolled to.
    AdaptWheel();
}

void CGUIWheel::WriteToStream(const bool bWriteClassID)
{
    // Writes every field between the wheel's comment tags, the nine-patch and AnimatedUpdate
    // included.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, WHEEL_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIWheel");
    kWriter.WriteImageID(m_eBackgroundImage, "BackgroundImageID");
    m_kNinePatch.WriteToStream(false);
    kWriter.WriteUInt(m_ubOrientation, "Orientation");
    kWriter.WriteInt(m_eEasingType, "EasingType");
    kWriter.WriteInt(eC_SaturateToInt(m_fEasingDuration), "EasingDuration");
    kWriter.WriteBool(m_bAnimatedUpdate, "AnimatedUpdate");
    kWriter.WriteFontID(m_eEntriesFont, "EntriesFontID");
    kWriter.WriteColor(GetColorProperty(INDEX_COLOR_ENTRY), "EntriesFontColor");
    kWriter.WriteFontID(m_eFocussedEntryFont, "FocussedEntryFontID");
    kWriter.WriteColor(GetColorProperty(INDEX_COLOR_FOCUSSEDENTRY), "FocussedEntryFontColor");
    kWriter.WriteFloat(m_fEntryWidth, "EntryWidth");
    kWriter.WriteFloat(m_fEntryHeight, "EntryHeight");
    kWriter.WriteString(m_kFocussedValue, "FocussedValue");
    kWriter.WriteBool(m_bCyclic, "Cyclic");
    kWriter.WriteBool(m_bUseRange, "UseRange");
    kWriter.WriteInt(m_iMinValue, "MinValue");
    kWriter.WriteInt(m_iMaxValue, "MaxValue");
    kWriter.WriteInt(m_iStepSize, "StepSize");
    kWriter.WriteInt(m_iMinimalNumberOfDigits, "MinimalNumberOfDigits");
    kWriter.WriteString(m_kFillUpString, "FillUpString");
    kWriter.WriteString(m_kPrefixString, "PrefixString");
    kWriter.WriteString(m_kPostfixString, "PostfixString");
    kWriter.WriteBool(m_bFillUpFromBeginOfText, "FillUpFromBeginOfText");
    kWriter.WriteCommentTag("/GUIWheel");
    WriteStreamingFooter(bWriteClassID);
}
