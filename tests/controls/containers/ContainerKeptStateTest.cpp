#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "Include/Core/Control/GUIComboBox.h"
#include "Include/Core/Control/GUIListBox.h"
#include "Include/Core/Control/GUIListItem.h"
#include "Include/Core/Control/GUITouchScrollView.h"
#include "Include/Core/Control/GUIWheel.h"
#include "dynamics/GUILayouterAlignToParent.h"
#include "dynamics/GUILayouterAnchor.h"
#include "dynamics/GUILayouterGrid.h"
#include "dynamics/GUILayouterList.h"
#include "dynamics/GUILayouterPercentage.h"
#include "dynamics/GUILayouterReposition.h"
#include "core/GUIEventHandler.h"
#include "tests/support/LayoutGeometry.h"
#include "tests/support/ScrollFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

// Every container keeps state between changes (the child found last, the extent
// of the visible children, the list arrangement, the layouts a batch of adds
// owes, the wheel's deferred layout, the scroll view's bars). Whatever it kept,
// the tree must stand as the plain computation leaves it.
namespace
{
typedef CGUILayoutHelper Helper;
typedef CGUILayouterAlignToParent Align_t;

// The containers under test; the first five are a plain composite with the group
// layouter named (or none), whose children may have layouters of their own.
enum Kind_t
{
    KIND_ROWS,
    KIND_COLUMNS,
    KIND_GRID,
    KIND_REPOSITION,
    KIND_PLAIN,
    KIND_SCROLL_VIEW,
    KIND_TOUCH_SCROLL_VIEW,
    KIND_LIST_BOX,
    KIND_WHEEL,
    KIND_COMBO_BOX,
    KIND_COUNT
};

const char* const apcKindNames[KIND_COUNT] = {
    "rows",        "columns",           "grid",     "reposition", "plain",
    "scroll view", "touch scroll view", "list box", "wheel",      "combo box"};

bool IsComposite(unsigned int uiKind)
{
    return uiKind <= KIND_PLAIN;
}

bool IsScrollView(unsigned int uiKind)
{
    return uiKind == KIND_SCROLL_VIEW || uiKind == KIND_TOUCH_SCROLL_VIEW;
}

// A composite's group layouter by kind (none for a plain composite).
CGUILayouter* GroupLayouter(unsigned int uiKind, CGUICompositeObject* pkComposite)
{
    switch (uiKind)
    {
    case KIND_ROWS:
    case KIND_COLUMNS:
    {
        CGUILayouterList* pkList = new CGUILayouterList();
        pkList->SetListBasePoint(uiKind == KIND_ROWS ? Helper::LIST_ROWS : Helper::LIST_COLUMNS);
        return pkList;
    }
    case KIND_GRID:
    {
        CGUILayouterGrid* pkGrid = new CGUILayouterGrid();
        pkGrid->SetGrid(2, 3, false);
        return pkGrid;
    }
    case KIND_REPOSITION:
        return new CGUILayouterReposition(pkComposite, Helper::REPOSITION_TOP, 3.0f, false);
    default:
        return nullptr;
    }
}

// A child's own layouter: none, an alignment to the parent, anchors or fractions
// of the parent, chosen by the value given.
void GiveLayouter(CGUIObject& kChild, unsigned int uiWhich)
{
    switch (uiWhich % 4)
    {
    case 0:
        kChild.SetLayouter(nullptr);
        break;
    case 1:
        (new Align_t(&kChild))
            ->SetAlignment(static_cast<unsigned char>(1 + uiWhich / 4 % 4),
                           static_cast<unsigned char>(1 + uiWhich / 16 % 4));
        break;
    case 2:
    {
        CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(&kChild);
        pkAnchor->SetAnchors(uiWhich / 4 % 2 != 0, uiWhich / 8 % 2 != 0, uiWhich / 16 % 2 != 0, uiWhich / 32 % 2 != 0);
        break;
    }
    default:
        new CGUILayouterPercentage(&kChild, uiWhich / 4 % 2 ? 0.25f : -1.0f, uiWhich / 8 % 2 ? 0.5f : -1.0f,
                                   uiWhich / 16 % 2 ? 0.5f : -1.0f, uiWhich / 32 % 2 ? 0.25f : -1.0f);
        break;
    }
}

// One random step, drawn once and done to both twins.
struct Step_t
{
    unsigned int uiOp;
    unsigned int uiChild;
    unsigned int uiSize;
    unsigned int uiWhich;
    float fValue;
    unsigned int uiAdds;
};

const float afWidths[] = {19, 79, 36, 50, 100, 7.5f};
const float afHeights[] = {35, 73, 30, 20, 15, 60};
const float afOuterWidths[] = {75, 115, 140, 200};
const float afOuterHeights[] = {107, 275, 90, 200};

// The tree below the object, to the last bit, with what each container selects
// and where its bars stand.
std::string Tree(const CGUIObject& kObject)
{
    std::string kText = LayoutGeometry::Exact(kObject);
    if (const CGUIScrollBar* pkBar = dynamic_cast<const CGUIScrollBar*>(&kObject))
    {
        const CGUIRange& kRange = pkBar->GetRange();
        kText += " range " + std::to_string(kRange.GetMinValue()) + ".." + std::to_string(kRange.GetMaxValue()) +
                 " at " + std::to_string(kRange.GetValue());
    }
    if (const CGUIListBox* pkList = dynamic_cast<const CGUIListBox*>(&kObject))
    {
        kText += " selected";
        CGUIListBox& kList = const_cast<CGUIListBox&>(*pkList);
        for (const ListNode<unsigned int>* pkNode = kList.GetSelectedIndices().GetFirstNode(); pkNode;
             pkNode = pkNode->pNext)
            kText += " " + std::to_string(pkNode->value);
    }
    if (const CGUIWheel* pkWheel = dynamic_cast<const CGUIWheel*>(&kObject))
        kText += " at " + std::to_string(pkWheel->GetCurrentIndex()) + " of " +
                 std::to_string(pkWheel->GetEntries().GetQuantity());
    if (const CGUIComboBox* pkCombo = dynamic_cast<const CGUIComboBox*>(&kObject))
        kText += " selection " + std::to_string(pkCombo->GetSelection());
    if (kObject.IsCompositeObject())
    {
        const CGUICompositeObject& kComposite = static_cast<const CGUICompositeObject&>(kObject);
        kText += " {";
        for (ListNode<CGUIObject*>* pkNode = kComposite.GetChildren().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
            kText += " " + Tree(*pkNode->value) + ";";
        kText += " }";
    }
    return kText;
}

// Whatever each composite of the tree kept of its children is given up: a child
// that a summary relies on hides and shows again, which changes no geometry.
void ForgetKeptState(CGUIObject& kObject)
{
    if (!kObject.IsCompositeObject())
        return;
    CGUICompositeObject& kComposite = static_cast<CGUICompositeObject&>(kObject);
    if (CGUIObject* pkFirst = kComposite.GetChild(0))
    {
        const bool bInvisible = pkFirst->IsInvisible();
        pkFirst->SetInvisible(!bInvisible);
        pkFirst->SetInvisible(bInvisible);
    }
    for (ListNode<CGUIObject*>* pkNode = kComposite.GetChildren().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        ForgetKeptState(*pkNode->value);
}

// The extent of the visible children, looked at one by one.
void PlainExtent(const CGUICompositeObject& kComposite, float& fRight, float& fBottom)
{
    fRight = -std::numeric_limits<float>::infinity();
    fBottom = -std::numeric_limits<float>::infinity();
    for (ListNode<CGUIObject*>* pkNode = kComposite.GetChildren().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        const CGUIObject& kChild = *pkNode->value;
        if (kChild.IsInvisible())
            continue;
        fRight = std::max(fRight, kChild.GetRelXPos() + kChild.GetWidth());
        fBottom = std::max(fBottom, kChild.GetRelYPos() + kChild.GetHeight());
    }
}

// Every composite's kept extent is the one its children give.
void ExpectKeptExtents(const CGUIObject& kObject, std::string& kFaults)
{
    if (!kObject.IsCompositeObject())
        return;
    const CGUICompositeObject& kComposite = static_cast<const CGUICompositeObject&>(kObject);
    float fKeptRight = 0.0f;
    float fKeptBottom = 0.0f;
    kComposite.GetVisibleChildrenExtent(fKeptRight, fKeptBottom);
    float fRight = 0.0f;
    float fBottom = 0.0f;
    PlainExtent(kComposite, fRight, fBottom);
    if (fKeptRight != fRight || fKeptBottom != fBottom)
        kFaults += " extent of " + LayoutGeometry::Exact(kComposite) + ": kept " + std::to_string(fKeptRight) + "," +
                   std::to_string(fKeptBottom) + " instead of " + std::to_string(fRight) + "," +
                   std::to_string(fBottom);
    for (ListNode<CGUIObject*>* pkNode = kComposite.GetChildren().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        ExpectKeptExtents(*pkNode->value, kFaults);
}

// The automatic bars of a view with both bars at their usual sides, worked out
// from the view's size and its content alone: without automatic bars first, then
// each bar shown while its axis overflows the clipper the shown bars leave.
std::string ExpectedBars(const CGUIScrollView& kView)
{
    const CGUIScrollBar& kVertical = *kView.GetVerticalScrollBar();
    const CGUIScrollBar& kHorizontal = *kView.GetHorizontalScrollBar();
    const CGUICompositeObject& kContainer = *kView.GetContainer();
    float fRight = 0.0f;
    float fBottom = 0.0f;
    PlainExtent(kContainer, fRight, fBottom);
    bool bVertical = false;
    bool bHorizontal = false;
    for (int iPass = 0; iPass < 4; ++iPass)
    {
        const float fClipHeight = std::max(kView.GetHeight() - (bHorizontal ? kHorizontal.GetHeight() : 0.0f), 0.0f);
        bVertical = kContainer.GetRelYPos() + std::max(fBottom, fClipHeight) > fClipHeight || fBottom > fClipHeight;
        const float fClipWidth = std::max(kView.GetWidth() - (bVertical ? kVertical.GetWidth() : 0.0f), 0.0f);
        bHorizontal = kContainer.GetRelXPos() + std::max(fRight, fClipWidth) > fClipWidth || fRight > fClipWidth;
    }
    return std::string(bVertical ? "vertical" : "-") + (bHorizontal ? " horizontal" : " -");
}

std::string ShownBars(const CGUIScrollView& kView)
{
    return std::string(kView.GetVerticalScrollBar()->IsInvisible() ? "-" : "vertical") +
           (kView.GetHorizontalScrollBar()->IsInvisible() ? " -" : " horizontal");
}

// Counts the hide and show behaviours of its object.
class VisibilityRecorder : public CGUIBehaviourDecorator
{
public:
    explicit VisibilityRecorder(CGUIObject* pkObject) : CGUIBehaviourDecorator(pkObject) {}
    virtual void OnHide() { ++m_uiHides; }
    virtual void OnShow() { ++m_uiShows; }
    unsigned int m_uiHides = 0;
    unsigned int m_uiShows = 0;
};

class ContainerKeptStateTest : public ScrollFixture
{
protected:
    // The container of the kind at (10, 10), empty but for a combo box's and a
    // wheel's first entries.
    CGUIObject* Make(unsigned int uiKind)
    {
        switch (uiKind)
        {
        case KIND_SCROLL_VIEW:
            return new CGUIScrollView(m_pkRoot, 10, 10, 115, 107);
        case KIND_TOUCH_SCROLL_VIEW:
            return new CGUITouchScrollView(m_pkRoot, 10, 10, 115, 107);
        case KIND_LIST_BOX:
            return new CGUIListBox(m_pkRoot, 10, 10, 115, 107, CGUIListBox::LISTBOX_ROWS, true);
        case KIND_WHEEL:
        {
            CGUIWheel* pkWheel = new CGUIWheel(m_pkRoot, 10, 10, 115, 107);
            pkWheel->SetOrientation(1);
            pkWheel->SetDefaultNodeSize(100, 20);
            pkWheel->SetUseRange(false);
            return pkWheel;
        }
        case KIND_COMBO_BOX:
        {
            CGUIComboBox* pkCombo = new CGUIComboBox;
            m_pkRoot->AddObject(pkCombo);
            pkCombo->SetWidth(115);
            pkCombo->SetHeight(30);
            pkCombo->SetRelYPos(10);
            return pkCombo;
        }
        default:
        {
            CGUICompositeObject* pkComposite = new CGUICompositeObject(m_pkRoot, 10, 10, 115, 107);
            if (CGUILayouter* pkLayouter = GroupLayouter(uiKind, pkComposite))
                pkComposite->SetLayouter(pkLayouter);
            return pkComposite;
        }
        }
    }

    // The composite whose children the steps add, move and remove; the wheel's
    // entries are no objects.
    static CGUICompositeObject* Content(unsigned int uiKind, CGUIObject& kTop)
    {
        if (uiKind == KIND_WHEEL)
            return nullptr;
        if (IsScrollView(uiKind) || uiKind == KIND_LIST_BOX)
            return static_cast<CGUIScrollView&>(kTop).GetContainer();
        if (uiKind == KIND_COMBO_BOX)
            return static_cast<CGUIComboBox&>(kTop).GetListBox()->GetContainer();
        return &static_cast<CGUICompositeObject&>(kTop);
    }

    // One step on one twin; bKept: with the batch of adds. Returns the step done.
    static unsigned int Do(unsigned int uiKind, CGUIObject& kTop, const Step_t& kStep, bool bKept)
    {
        CGUICompositeObject* pkContent = Content(uiKind, kTop);
        const unsigned int uiCount = pkContent ? pkContent->GetNumberOfChildren() : 0;
        CGUIObject* pkChild = uiCount ? pkContent->GetChild(kStep.uiChild % uiCount) : nullptr;
        // A wheel's steps: adds, removals, resizes, scrolling.
        const unsigned int uiOp = uiKind == KIND_WHEEL ? (kStep.uiOp < 7    ? kStep.uiOp % 4
                                                          : kStep.uiOp < 10 ? 7
                                                                            : 10)
                                                       : (pkChild ? kStep.uiOp : 0);
        const float fWidth = afWidths[kStep.uiSize % 6];
        const float fHeight = afHeights[kStep.uiSize / 6 % 6];
        switch (uiOp)
        {
        case 0:
        case 1:
        case 2:
        {
            // Adds, a few at a time inside a batch on the kept twin.
            CGUICompositeObject::CAddBatch* pkBatch =
                bKept && uiOp != 0 && pkContent ? new CGUICompositeObject::CAddBatch(*pkContent) : nullptr;
            for (unsigned int uiAdd = 0; uiAdd < kStep.uiAdds; ++uiAdd)
                Add(uiKind, kTop, kStep, uiAdd);
            delete pkBatch;
            break;
        }
        case 3:
            if (uiKind == KIND_WHEEL)
                static_cast<CGUIWheel&>(kTop).DeleteEntry(Entry(kStep.uiWhich % 9));
            else
                delete pkChild;
            break;
        case 4:
            pkChild->SetInvisible(!pkChild->IsInvisible());
            break;
        case 5:
            if (kStep.uiWhich % 2)
                pkChild->SetRelXPos(kStep.fValue);
            else
                pkChild->SetRelYPos(kStep.fValue);
            break;
        case 6:
            if (kStep.uiWhich % 2)
                pkChild->SetWidth(fWidth);
            else
                pkChild->SetHeight(fHeight);
            break;
        case 7:
        case 8:
            // The container resized on one axis, the other, or both.
            if (kStep.uiWhich % 3 != 1)
                kTop.SetWidth(afOuterWidths[kStep.uiSize % 4]);
            if (kStep.uiWhich % 3 != 0)
                kTop.SetHeight(uiKind == KIND_COMBO_BOX ? 30.0f + kStep.uiSize % 3
                                                        : afOuterHeights[kStep.uiSize / 4 % 4]);
            break;
        case 9:
            GiveLayouter(*pkChild, kStep.uiWhich);
            break;
        case 10:
            // A composite's group layouter changes kind.
            if (IsComposite(uiKind))
            {
                const unsigned int uiNew = kStep.uiWhich % 5;
                CGUILayouter* pkLayouter = GroupLayouter(uiNew, pkContent);
                if (uiNew != KIND_REPOSITION)
                    pkContent->SetLayouter(pkLayouter);
            }
            else
                Select(uiKind, kTop, kStep.uiWhich);
            break;
        case 11:
            // Reading, which may settle what is owed.
            if (IsScrollView(uiKind) || uiKind == KIND_LIST_BOX)
                static_cast<CGUIScrollView&>(kTop).AdjustScrollBars();
            else
                pkContent->RefreshLayout(CGUILayouter::EDGE_ALL);
            break;
        default:
        {
            float fRight = 0.0f;
            float fBottom = 0.0f;
            pkContent->GetVisibleChildrenExtent(fRight, fBottom);
            (void)pkContent->GetChild(kStep.uiWhich % uiCount);
            break;
        }
        }
        return uiOp;
    }

    static eC_String Entry(unsigned int uiWhich) { return eC_String(std::to_string(uiWhich * 7 % 9).c_str()); }

    static void Add(unsigned int uiKind, CGUIObject& kTop, const Step_t& kStep, unsigned int uiAdd)
    {
        const float fWidth = afWidths[(kStep.uiSize + uiAdd) % 6];
        const float fHeight = afHeights[(kStep.uiSize / 6 + 2 * uiAdd) % 6];
        const unsigned int uiWhich = kStep.uiWhich + 5 * uiAdd;
        switch (uiKind)
        {
        case KIND_LIST_BOX:
            static_cast<CGUIListBox&>(kTop).AddItem(
                new CGUIListItem(nullptr, 0, 0, fWidth, fHeight, "item", false, 0, 0, 0), uiWhich % 2 != 0);
            break;
        case KIND_WHEEL:
            static_cast<CGUIWheel&>(kTop).AddEntry(Entry(uiWhich), uiWhich % 2 != 0);
            break;
        case KIND_COMBO_BOX:
            static_cast<CGUIComboBox&>(kTop).AddItem(Entry(uiWhich), uiWhich % 2 != 0);
            break;
        default:
        {
            CGUIObject* pkChild = new CGUIObject(nullptr, kStep.fValue, 0.5f * kStep.fValue, fWidth, fHeight);
            if (uiWhich % 3 == 0)
                GiveLayouter(*pkChild, uiWhich / 3);
            static_cast<CGUICompositeObject&>(kTop).AddObject(pkChild);
            break;
        }
        }
    }

    // A selection or scroll position of the containers that have one.
    static void Select(unsigned int uiKind, CGUIObject& kTop, unsigned int uiWhich)
    {
        if (uiKind == KIND_LIST_BOX)
        {
            CGUIListBox& kList = static_cast<CGUIListBox&>(kTop);
            if (kList.GetItemCount() > 0)
                kList.SetSelection(uiWhich % kList.GetItemCount());
        }
        else if (uiKind == KIND_WHEEL)
            static_cast<CGUIWheel&>(kTop).ScrollTo(uiWhich % 5);
        else if (uiKind == KIND_COMBO_BOX)
            static_cast<CGUIComboBox&>(kTop).SetSelection(static_cast<int>(uiWhich % 5) - 1);
        else if (IsScrollView(uiKind))
            static_cast<CGUIScrollView&>(kTop).GetVerticalScrollBar()->SetValue(CGUIValue(int(uiWhich % 50)));
    }

public:
    std::string ListAfterResize()
    {
        CGUICompositeObject* pkList = static_cast<CGUICompositeObject*>(Make(KIND_ROWS));
        new CGUIObject(pkList, 0, 0, 19, 35);
        CGUIObject* pkAligned = new CGUIObject(pkList, 0, 0, 79, 73);
        new CGUIObject(pkList, 0, 0, 36, 30);
        (new Align_t(pkAligned))->SetAlignment(Align_t::ALIGN_START, Align_t::ALIGN_END);
        pkList->SetWidth(75);
        pkList->SetHeight(275);
        const std::string kChildren = LayoutGeometry::Children(*pkList);
        delete pkList;
        return kChildren;
    }

    std::string ViewKeepingItsBar()
    {
        CGUIScrollView* pkView = new CGUIScrollView(m_pkRoot, 10, 10, 115, 107);
        new CGUIObject(pkView, 0, 0, 100, 300);
        CGUIScrollBar* pkBar = pkView->GetVerticalScrollBar();
        VisibilityRecorder* pkRecorder = new VisibilityRecorder(pkBar);
        pkBar->SetFocussable(true);
        CGUIComponentManager::GetInstance().GetEventHandler().SetFocussedObject(pkBar);
        Commit();
        new CGUIObject(pkView, 30, 60, 30, 20);
        std::string kText =
            "hides " + std::to_string(pkRecorder->m_uiHides) + " shows " + std::to_string(pkRecorder->m_uiShows) +
            (CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject() == pkBar ? " focus on bar,"
                                                                                                : " focus lost,") +
            " invalidated";
        for (ListNode<CGUIRect>* pkNode = m_pkGfx->GetInvalidatedRectList().GetFirstNode(); pkNode;
             pkNode = pkNode->pNext)
            kText += " " + LayoutGeometry::Of(pkNode->value);
        delete pkView;
        return kText;
    }

protected:
    // Random scenarios of the kind, one per seed, each twin stepped alike; the
    // first fault found, with its seed and step, or empty.
    std::string Run(unsigned int uiKind, const std::vector<unsigned int>& kSeeds, unsigned int uiSteps)
    {
        for (unsigned int uiSeed : kSeeds)
        {
            std::mt19937 kRandom(1000u * uiKind + uiSeed);
            CGUIObject* apkTwins[] = {Make(uiKind), Make(uiKind)};
            std::string kFault;
            for (unsigned int uiStep = 0; uiStep < uiSteps && kFault.empty(); ++uiStep)
            {
                Step_t kStep;
                kStep.uiOp = kRandom() % 13;
                kStep.uiChild = kRandom();
                kStep.uiSize = kRandom() % 96;
                kStep.uiWhich = kRandom() % 64;
                kStep.fValue = static_cast<float>(kRandom() % 120) - 10.0f + (kRandom() % 2 ? 0.5f : 0.0f);
                kStep.uiAdds = 1 + kRandom() % 3;
                const unsigned int uiOp = Do(uiKind, *apkTwins[0], kStep, true);
                // The twin works everything out afresh: it keeps nothing from one
                // step to the next, and adds one by one.
                ForgetKeptState(*apkTwins[1]);
                Do(uiKind, *apkTwins[1], kStep, false);
                ForgetKeptState(*apkTwins[1]);
                const std::string kKept = Tree(*apkTwins[0]);
                const std::string kFresh = Tree(*apkTwins[1]);
                if (kKept != kFresh)
                {
                    size_t uiAt = 0;
                    while (kKept[uiAt] == kFresh[uiAt])
                        ++uiAt;
                    uiAt = uiAt > 300 ? uiAt - 300 : 0;
                    kFault = "kept  ..." + kKept.substr(uiAt, 400) + "\nfresh ..." + kFresh.substr(uiAt, 400);
                }
                ExpectKeptExtents(*apkTwins[0], kFault);
                // The view adjusts its bars at adds and when asked; a child of its
                // container changes without telling the view.
                const bool bAdjusted = uiOp <= 2 || uiOp == 11;
                if (IsScrollView(uiKind) && bAdjusted &&
                    ExpectedBars(static_cast<CGUIScrollView&>(*apkTwins[0])) !=
                        ShownBars(static_cast<CGUIScrollView&>(*apkTwins[0])))
                    kFault += " bars " + ShownBars(static_cast<CGUIScrollView&>(*apkTwins[0])) + " instead of " +
                              ExpectedBars(static_cast<CGUIScrollView&>(*apkTwins[0]));
                if (!kFault.empty())
                    kFault = "seed " + std::to_string(uiSeed) + " step " + std::to_string(uiStep) + " op " +
                             std::to_string(kStep.uiOp) + ": " + kFault;
            }
            for (CGUIObject* pkTwin : apkTwins)
                delete pkTwin;
            if (!kFault.empty())
                return kFault;
        }
        return std::string();
    }
};
}  // namespace

// Cases the random sequences found, each from a fresh fixture: a list whose child
// aligns itself to the list, resized on the axis that does not wrap (the kept
// arrangement must not hold, since the alignment answers the arrangement's setters
// from the new size); a scroll view whose content overflows, adjusted with a child
// added inside it: its shown bars are neither hidden nor shown, the vertical one
// keeps the focus, and the clipper and the horizontal bar's track are invalidated,
// not the whole view.
TEST_F(ContainerKeptStateTest, CasesFound)
{
    const struct
    {
        const char* pcCase;
        std::string (ContainerKeptStateTest::*pfnRun)();
        const char* pcExpected;
    } akCases[] = {
        {"list resized across its flow", &ContainerKeptStateTest::ListAfterResize,
         "0,0 19x35; 0,202 79x73; 0,275 36x30"},
        {"view adjusted with its bar shown", &ContainerKeptStateTest::ViewKeepingItsBar,
         "hides 0 shows 0 focus on bar, invalidated 30,97 55x20 10,10 95x87"},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcCase);
        EXPECT_EQ(kCase.pcExpected, (this->*kCase.pfnRun)());
    }
}

// Random sequences of adds (one by one and in batches), removals, hiding, moves,
// resizes of children and of the container, layouters given and taken, selections
// and reads, on every kind of container: after every step the tree stands as on a
// twin that keeps nothing between steps and adds one by one, every kept extent is
// the one the children give, and a scroll view shows the automatic bars its size
// and content call for.
TEST_F(ContainerKeptStateTest, EveryStepEqualsAFreshLayout)
{
    // Beyond the first seeds of each kind, those that found a fault once: a combo
    // box whose item had a layouter during an arrangement and lost it after.
    const std::vector<unsigned int> akFound[KIND_COUNT] = {{}, {}, {}, {}, {}, {}, {}, {}, {}, {36}};
    for (unsigned int uiKind = 0; uiKind < KIND_COUNT; ++uiKind)
    {
        SCOPED_TRACE(apcKindNames[uiKind]);
        std::vector<unsigned int> kSeeds = akFound[uiKind];
        for (unsigned int uiSeed = 0; uiSeed < 30; ++uiSeed)
            kSeeds.push_back(uiSeed);
        EXPECT_EQ("", Run(uiKind, kSeeds, 40));
    }
}
