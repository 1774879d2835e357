#ifndef GUIWHEEL_H
#define GUIWHEEL_H

#include "Include/Core/Control/GUIObject.h"
#include "Include/Core/Control/GUIText.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"
#include "core/GUIColorPropertyObserver.h"
#include "core/GUIColorValue.h"
#include "core/GUIPoint.h"
#include "dynamics/GUIEasing.h"
#include "wrappers/GUINinePatch.h"

#include <cstdint>

// A picker wheel: a column (or row) of text entries passing a centre line, one of
// which is the current entry. The entries are strings added by the application or
// the numbers of a range, optionally padded and framed. A cyclic wheel is a ring;
// a non-cyclic one stops at both ends. Each change of the current entry is passed
// to the data-pool observers as the entry's string.
//
// A position of the wheel is a triple (index, cycle, offset). Its pixel value is
// cycle * L + (N - 1 - index) * S + offset, with S the size of one entry along the
// axis and L = N * S: moving by +S brings the entry before the current one.
//
// The entries' texts are placed lazily: an add leaves its layout due, and whatever
// reads the texts runs it first: drawing, and the const getters of the entries and
// of the current-entry iterator, which therefore change the texts they hand out.
class CGUIWheel : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -49;
    static constexpr unsigned int WHEEL_CLASS_VERSION = 7;
    static constexpr unsigned int WHEEL_OLDEST_CLASS_VERSION = 0;
    static constexpr unsigned int INDEX_COLOR_ENTRY = 0;
    static constexpr unsigned int INDEX_COLOR_FOCUSSEDENTRY = 1;
    // A range is refused beyond this many entries: each entry is a text object.
    static constexpr int64_t MAX_RANGE_ENTRIES = 10000;
    // Padding beyond this many characters is refused in a record.
    static constexpr int MAX_DIGITS = 256;
    // A range whose entries would not fit into the free heap, beside the reserve a
    // dialog's record needs, makes the single placeholder instead. Its entries are
    // weighed by one made as a probe with the range's longest text.

    // One entry: its string, by which it is found and compared, and the text that
    // prints it (owned).
    struct NodeInfo
    {
        NodeInfo() : pkText(nullptr) {}
        explicit NodeInfo(const eC_String& kString) : kString(kString), pkText(nullptr) {}
        NodeInfo(const NodeInfo& kOther);
        NodeInfo& operator=(const NodeInfo& kOther);
        ~NodeInfo();

        bool operator==(const NodeInfo& kOther) const { return kString == kOther.kString; }
        // The wheel shows its entries greatest first, and the list sorts by these
        // operators: a < b when a stands before b, that is when a is the greater.
        bool operator<(const NodeInfo& kOther) const { return Compare(*this, kOther) > 0; }
        bool operator>(const NodeInfo& kOther) const { return Compare(*this, kOther) < 0; }
        // The order of entries: numbers by value, below every word; words by the
        // string's own greater-than. Negative, 0 or positive as a is smaller,
        // equal or greater.
        static int Compare(const NodeInfo& kA, const NodeInfo& kB);
        static int CompareStrings(const eC_String& kA, const eC_String& kB);

        eC_String kString;
        CGUIText* pkText;
    };
    typedef eC_TListDoubleLinked<NodeInfo> NodeList_t;
    typedef eC_TIterator<NodeInfo> NodeIter_t;
    typedef eC_TSafeIterator<NodeInfo> NodeSafeIter_t;

    // A position: entry index, cycle and pixel offset.
    struct State_t
    {
        int iIndex;
        int iCycle;
        float fOffset;
    };

    CGUIWheel();
    CGUIWheel(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
              const float& fHeight, const ObjectHandle_t& uiID = 0);
    virtual ~CGUIWheel();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual bool DoDragEnd(const float& fX, const float& fY);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual bool DoDraw();
    virtual bool IsHighlightable() const { return false; }
    virtual bool SetValue(const CGUIValue& kValue);
    using CGUIObject::SetValue;

    virtual void AdaptWheel();
    virtual void AddEntry(const eC_String& kString, bool bSort);
    virtual void DeleteEntry(const eC_String& kString);
    virtual void DeleteAllEntries();
    virtual void ScrollTo(unsigned int uiIndex);
    virtual void ScrollTo(const eC_String& kString);
    virtual void ScrollToAnimated(unsigned int uiIndex);
    virtual void ScrollToAnimated(const eC_String& kString);
    virtual unsigned int GetCurrentIndex() const { return m_uiCurrentIndex; }
    virtual const eC_String& GetCurrentValue() const;
    virtual int SearchEntry(const eC_String& kString);
    virtual void DoAnimate(const float& fStepFactor);
    // Pads and frames a range entry in place; the null string when the heap has
    // no room for the padded text.
    virtual void NormalizeEntry(eC_String& kString);
    virtual void OnColorPropertyChange();
    using CGUIColorPropertyObserver::OnNotification;
    virtual void CreateNodesFromRange();
    virtual void AdjustNodesRelativePositions();
    virtual void AdjustNodesRelativePositionsCyclic();
    virtual void AdjustNodesRelativePositionsNotCyclic();
    virtual void AdjustCurrentScrollPosAndNode(float fDelta);
    virtual void AdjustSize();
    virtual void GetNodeIndexInRelPos(float fDelta, int& iIndex, int& iCycle, float& fOffset);
    virtual void SetCurrentNode(unsigned int uiIndex);
    virtual unsigned int GetCurrentNode() const { return m_uiCurrentIndex; }
    virtual NodeSafeIter_t GetCurrentNodeSafeIter() const;
    virtual unsigned int GetNodeIndexFromIter(const NodeIter_t& kIter) const;
    virtual void SetCurrentNodeSafeIter(const NodeSafeIter_t& kIter);
    virtual NodeIter_t GetNextNodeCyclic(NodeIter_t kIter) const;
    virtual NodeIter_t GetPreviousNodeCyclic(NodeIter_t kIter) const;
    virtual float GetCurrentScrollPosForCurrentDirection() const;
    virtual void SetCurrentScrollPosForCurrentDirection(float fOffset);
    virtual float GetDefaultNodeSizeCurrentDirection() const;
    virtual void SetDefaultNodeSize(float fWidth, float fHeight);
    virtual void StartScrollingAnimation();
    virtual void StopScrollingAnimation();
    virtual void PixelToIndexCycleOffset(float fPixel, int& iIndex, int& iCycle, float& fOffset) const;
    virtual float IndexCycleOffsetToPixel(int iIndex, int iCycle, float fOffset) const;

    // Settings; AdaptWheel applies the range settings.
    void SetRange(int iMin, int iMax, int iStep)
    {
        m_iMinValue = iMin;
        m_iMaxValue = iMax;
        m_iStepSize = iStep;
    }
    void SetUseRange(bool bUseRange) { m_bUseRange = bUseRange; }
    void SetCyclic(bool bCyclic) { m_bCyclic = bCyclic; }
    bool IsCyclic() const { return m_bCyclic; }
    void SetOrientation(unsigned char ubOrientation) { m_ubOrientation = ubOrientation; }
    bool IsVertical() const { return m_ubOrientation != 0; }
    void SetFormat(int iDigits, const eC_String& kFill, const eC_String& kPrefix, const eC_String& kPostfix)
    {
        m_iMinimalNumberOfDigits = iDigits;
        m_kFillUpString = kFill;
        m_kPrefixString = kPrefix;
        m_kPostfixString = kPostfix;
    }
    void SetFocussedValue(const eC_String& kValue) { m_kFocussedValue = kValue; }
    void SetAnimatedUpdate(bool bAnimated) { m_bAnimatedUpdate = bAnimated; }
    void SetEasing(CGUIEasing::EasingType_t eType, float fDuration)
    {
        m_eEasingType = eType;
        m_fEasingDuration = fDuration;
    }
    void SetFonts(const FontResource_t& eEntries, const FontResource_t& eFocussed);
    void SetBackgroundImage(const ImageResource_t& eImage);
    void SetNinePatch(const CGUINinePatch& kNinePatch) { m_kNinePatch = kNinePatch; }

    // The number of entries a range makes (0 for a step of 0).
    static int64_t RangeEntryCount(int iMin, int iMax, int iStep);

    // The entries, their texts placed as the last layout left them.
    const NodeList_t& GetEntries() const;
    unsigned int GetEntryCount() const { return m_kEntries.GetQuantity(); }
    float GetEntryWidth() const { return m_fEntryWidth; }
    float GetEntryHeight() const { return m_fEntryHeight; }
    unsigned int GetVisibleNodeCount() const { return m_uiVisibleNodeCount; }
    float GetEndShift() const { return m_fEndShift; }
    const State_t& GetTargetState() const { return m_kTarget; }
    float GetActiveDuration() const { return m_fActiveDuration; }
    bool IsAnimating() const;
    FontResource_t GetEntriesFont() const { return m_eEntriesFont; }
    FontResource_t GetFocussedEntryFont() const { return m_eFocussedEntryFont; }
    ImageResource_t GetBackgroundImage() const { return m_eBackgroundImage; }

private:
    void Init();
    // The step from entry to entry along the wheel and how many entries show.
    void SetNodeSteps();
    // The entry's text, made as every entry of the wheel gets it; false, with
    // nothing said, when the text or its object finds no room.
    bool AttachText(NodeInfo& kNode);
    // Adds the string at the front with its text; false, with nothing said and
    // nothing added, when either could not be had.
    bool AddNode(const eC_String& kString);
    // Adds the string at the end with its text, as AddNode.
    bool AddNodeAtEnd(const eC_String& kString);
    // Whether the range's entries fit into the free heap: the list must be empty.
    // A prefix or postfix with which one padded entry alone does not fit beside
    // the heap's reserve and ullReserved more is refused first, with its line.
    bool RangeFitsFreeMemory(unsigned long long ullCount);
    void RefuseFramingThatDoesNotFit(unsigned long long ullReserved);
    // The value the range starts from.
    int64_t FirstRangeValue() const;
    // Whether an entry of so many characters is padded and framed, and the length
    // it then has.
    bool IsPadded(unsigned int uiLength) const;
    unsigned long long PaddedLength() const;
    // The padding and framing of NormalizeEntry; false, and the string as it was,
    // when the heap has no room for the padded text.
    bool Normalize(eC_String& kString) const;
    // The first entry whose string equals the argument, as an iterator.
    NodeSafeIter_t FindEntry(const eC_String& kString);
    // Whether every entry stands before the next in the sorted order, none equal
    // to it, so that a sort would keep the list as it is. Known or looked up.
    bool IsStrictlySorted();

    // Everything a layout reads besides the entries: the wheel's settings and
    // its current entry as they are when the layout is asked for.
    struct Layout_t
    {
        const NodeList_t::Node* pkCurrent;
        unsigned int uiCurrentIndex;
        float fScrollOffsetX;
        float fScrollOffsetY;
        float fEntryWidth;
        float fEntryHeight;
        float fExtent;
        float fEndShift;
        unsigned int uiVisibleNodeCount;
        bool bCyclic;
        bool bVertical;
        FontResource_t eEntriesFont;
        FontResource_t eFocussedEntryFont;
        ColorValue_t kEntryColor;
        ColorValue_t kFocussedEntryColor;
    };
    Layout_t LayoutNow() const;
    // The layouts without their invalidation; false when the cyclic one found no
    // current entry.
    bool PlaceEntriesCyclic(const Layout_t& kLayout);
    void PlaceEntriesNotCyclic(const Layout_t& kLayout);
    // The layout the last AddEntry asked for, run before anything reads the
    // entries' texts (drawing, GetEntries, GetCurrentNodeSafeIter). It places
    // them as the layout at the add would have; the add invalidated the wheel.
    void PlaceEntriesIfDue() const;
    // Font and colours of the entry as it is placed.
    static void StyleEntry(NodeInfo& kNode, bool bCurrent, const Layout_t& kLayout);
    static void PlaceEntry(NodeInfo& kNode, float fAlong, const Layout_t& kLayout);
    static unsigned int Now();

    NodeList_t m_kEntries;
    NodeSafeIter_t m_kCurrent;
    unsigned int m_uiCurrentIndex;
    float m_fScrollOffsetX;
    float m_fScrollOffsetY;
    State_t m_kStart;
    State_t m_kTarget;
    float m_fEntryWidth;
    float m_fEntryHeight;
    bool m_bCyclic;
    bool m_bUseRange;
    int m_iMinValue;
    int m_iMaxValue;
    int m_iStepSize;
    int m_iMinimalNumberOfDigits;
    eC_String m_kFillUpString;
    eC_String m_kPrefixString;
    eC_String m_kPostfixString;
    bool m_bFillUpFromBeginOfText;
    uint32_t m_uiLastMoveTime;
    uint32_t m_uiPressTime;
    CGUIPoint m_kPressPoint;
    ImageResource_t m_eBackgroundImage;
    unsigned char m_ubOrientation;
    CGUIEasing::EasingType_t m_eActiveEasingType;
    CGUIEasing::EasingType_t m_eEasingType;
    CGUIEasing::EasingType_t m_eEndEasingType;
    float m_fActiveDuration;
    float m_fEasingDuration;
    float m_fEndDuration;
    FontResource_t m_eEntriesFont;
    FontResource_t m_eFocussedEntryFont;
    eC_String m_kFocussedValue;
    float m_fNodeStepX;
    float m_fNodeStepY;
    unsigned int m_uiVisibleNodeCount;
    float m_fEndShift;
    CGUINinePatch m_kNinePatch;
    bool m_bAnimatedUpdate;

    // What AddEntry keeps so that an add costs the same however many entries
    // there are: whether the current index is the current entry's position, and
    // whether no entry before the current one has its string (both false when
    // not known); whether the list is sorted strictly (SORT_UNKNOWN: look); and
    // the layout an add left due.
    enum SortState_t : unsigned char
    {
        SORT_UNKNOWN,
        SORT_STRICT,
        SORT_NOT_STRICT
    };
    bool m_bIndexExact;
    bool m_bCurrentFirstOfString;
    SortState_t m_eSortState;

    // The steps of an add. The plan is made before the entry goes in, while the
    // current index and the sort state still describe the list without it: where
    // the entry goes (in front, or at the end of a strictly sorted list), whether
    // the list is sorted after it or already stands sorted, the sort state it
    // leaves, and whether the current entry is searched for or known by position.
    struct AddPlan_t
    {
        bool bSort;
        bool bPlacedSorted;
        bool bAtEnd;
        SortState_t eSortAfter;
        bool bSearchCurrent;
    };
    AddPlan_t PlanAdd(const eC_String& kString, bool bSort);
    // Places the new entry and sorts as planned; false, with nothing changed, when
    // the entry or its text had no room.
    bool PlaceNewEntry(const eC_String& kString, const AddPlan_t& kPlan);
    // Makes the entry that was current before the add (null: none) current again.
    void FindCurrentAgain(NodeList_t::Node* pkCurrent, const AddPlan_t& kPlan);
    // Leaves the layout due, or lays out now a cyclic wheel without a current entry.
    void OweLayout();

    mutable bool m_bLayoutDue;
    Layout_t m_kDueLayout;
    // The entry whose index SetCurrentNodeSafeIter is told rather than looks up.
    NodeList_t::Node* m_pkIndexHint;
    unsigned int m_uiIndexHint;
};

#endif
