// What a composite keeps between calls so that a walk, an add or a layout costs
// what changes: the child GetChild found last, the extent of the visible
// children, and the layouts a batch of adds owes. Each is checked against the
// plain answer: a list of the children kept by the test, a loop over them, and a
// twin built the same way without the batch.
#include "Include/Core/Control/GUICompositeObject.h"

#include "dynamics/GUILayouterAlignToParent.h"
#include "dynamics/GUILayouterAnchor.h"
#include "dynamics/GUILayouterGrid.h"
#include "dynamics/GUILayouterPercentage.h"
#include "tests/support/LayoutGeometry.h"
#include "tests/support/TestTree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
class CompositeTest : public TreeTest
{
};

// Moves its object one pixel to the right at every run: a layouter whose runs do
// not settle, so a batch must run it exactly as often as the adds do.
class NudgeLayouter : public CGUILayouter
{
public:
    explicit NudgeLayouter(CGUIObject* pkObject) : CGUILayouter(pkObject) {}
    virtual bool IsDependentOnParentSize() { return true; }
    virtual void DoLayout(eMovedEdges_t)
    {
        if (GetAssociatedObject())
            GetAssociatedObject()->SetRelXPos(GetAssociatedObject()->GetRelXPos() + 1.0f);
    }
};

// Logs how many children its object's parent has at each run: a layouter that
// follows more than sizes, whose runs a batch must leave where the adds make them.
std::vector<std::string>* g_pkRunLog = nullptr;
class CountingLayouter : public CGUILayouter
{
public:
    explicit CountingLayouter(CGUIObject* pkObject) : CGUILayouter(pkObject) {}
    virtual bool IsDependentOnParentSize() { return true; }
    virtual void DoLayout(eMovedEdges_t)
    {
        if (g_pkRunLog && GetAssociatedObject() && GetAssociatedObject()->GetParent())
            g_pkRunLog->push_back(std::to_string(GetAssociatedObject()->GetParent()->GetNumberOfChildren()));
    }
};

std::string Hex(float fValue)
{
    char acText[40];
    std::snprintf(acText, sizeof(acText), "%a", fValue);
    return acText;
}

// The extent as the loop over the children gives it, in the same order.
std::string PlainExtent(const CGUICompositeObject& kComposite)
{
    float fRight = -std::numeric_limits<float>::infinity();
    float fBottom = -std::numeric_limits<float>::infinity();
    for (const ListNode<CGUIObject*>* pkNode = kComposite.GetChildren().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        const CGUIObject& kChild = *pkNode->value;
        if (kChild.IsInvisible())
            continue;
        if (kChild.GetRelXPos() + kChild.GetWidth() > fRight)
            fRight = kChild.GetRelXPos() + kChild.GetWidth();
        if (kChild.GetRelYPos() + kChild.GetHeight() > fBottom)
            fBottom = kChild.GetRelYPos() + kChild.GetHeight();
    }
    return Hex(fRight) + " " + Hex(fBottom);
}

std::string KeptExtent(const CGUICompositeObject& kComposite)
{
    float fRight = 0.0f;
    float fBottom = 0.0f;
    kComposite.GetVisibleChildrenExtent(fRight, fBottom);
    return Hex(fRight) + " " + Hex(fBottom);
}
}  // namespace

// Children by index in every order (on, back, jumps, from both ends) while
// children come, go and move to another composite; past the last child null; the
// index of each child back.
TEST_F(CompositeTest, GetChildFollowsTheListInWhateverOrderItIsAsked)
{
    CGUICompositeObject* pkComposite = new CGUICompositeObject(m_pkRoot, 0, 0, 100, 100);
    CGUICompositeObject* pkOther = new CGUICompositeObject(m_pkRoot, 0, 0, 100, 100);
    std::vector<CGUIObject*> kMirror;
    std::mt19937 kRandom(3);
    for (int iStep = 0; iStep < 3000; ++iStep)
    {
        const unsigned int uiOp = kRandom() % 10;
        const unsigned int uiCount = static_cast<unsigned int>(kMirror.size());
        const unsigned int uiAt = uiCount ? kRandom() % uiCount : 0;
        if (uiOp < 3 || uiCount == 0)
            kMirror.push_back(new CGUIObject(pkComposite, 0, 0, 1, 1));
        else if (uiOp == 3)
        {
            delete kMirror[uiAt];
            kMirror.erase(kMirror.begin() + uiAt);
        }
        else if (uiOp == 4)
        {
            pkOther->AddObject(kMirror[uiAt]);
            kMirror.erase(kMirror.begin() + uiAt);
        }
        else if (uiOp == 5)
        {
            // A walk over all of them, forwards or backwards.
            const bool bForward = kRandom() % 2 == 0;
            for (unsigned int i = 0; i < uiCount; ++i)
            {
                const unsigned int uiIndex = bForward ? i : uiCount - 1 - i;
                ASSERT_EQ(kMirror[uiIndex], pkComposite->GetChild(uiIndex)) << "step " << iStep;
            }
        }
        else
        {
            ASSERT_EQ(kMirror[uiAt], pkComposite->GetChild(uiAt)) << "step " << iStep;
            ASSERT_EQ(uiAt, pkComposite->GetIndexOfChild(kMirror[uiAt])) << "step " << iStep;
        }
        ASSERT_EQ(nullptr, pkComposite->GetChild(static_cast<unsigned int>(kMirror.size())));
    }
    EXPECT_EQ(0xFFFFFFFFu, pkComposite->GetIndexOfChild(pkOther));
    delete pkComposite;
    delete pkOther;
}

// The extent kept between calls equals the loop over the children after every
// change: children added, moved, resized (to -0 and NaN too), hidden, shown,
// removed or taken by another composite, and with the last child placed after it
// came.
TEST_F(CompositeTest, TheExtentOfTheVisibleChildrenFollowsEveryChange)
{
    CGUICompositeObject* pkComposite = new CGUICompositeObject(m_pkRoot, 0, 0, 100, 100);
    CGUICompositeObject* pkOther = new CGUICompositeObject(m_pkRoot, 0, 0, 100, 100);
    EXPECT_EQ(PlainExtent(*pkComposite), KeptExtent(*pkComposite));
    const float afValues[] = {0.0f, -0.0f, 5.0f, 7.5f, 120.0f, -30.0f, std::numeric_limits<float>::quiet_NaN()};
    std::mt19937 kRandom(11);
    for (int iStep = 0; iStep < 3000; ++iStep)
    {
        const unsigned int uiCount = pkComposite->GetNumberOfChildren();
        const unsigned int uiOp = kRandom() % 12;
        CGUIObject* pkChild = uiCount ? pkComposite->GetChild(kRandom() % uiCount) : nullptr;
        const float fValue = afValues[kRandom() % 7];
        if (uiOp < 4 || !pkChild)
        {
            CGUIObject* pkNew = new CGUIObject(pkComposite, 0, 0, 10, 10);
            pkNew->SetRelYPos(static_cast<float>(kRandom() % 200));
        }
        else if (uiOp == 4)
            pkChild->SetRelXPos(fValue);
        else if (uiOp == 5)
            pkChild->SetRelYPos(fValue);
        else if (uiOp == 6)
            pkChild->SetWidth(fValue);
        else if (uiOp == 7)
            pkChild->SetHeight(fValue);
        else if (uiOp == 8)
            pkChild->SetInvisible(!pkChild->IsInvisible());
        else if (uiOp == 9)
            delete pkChild;
        else if (uiOp == 10)
            pkOther->AddObject(pkChild);
        ASSERT_EQ(PlainExtent(*pkComposite), KeptExtent(*pkComposite)) << "step " << iStep;
    }
    delete pkComposite;
    delete pkOther;
}

namespace
{
// One way of filling a composite: each add gets a child of the kind, and the
// step after the add may change something.
struct BatchCase_t
{
    const char* pcName;
    // Makes the i-th child (without parent) and gives it its layouter.
    std::function<CGUIObject*(int)> fnChild;
    // Runs after the i-th add; may change anything.
    std::function<void(CGUICompositeObject&, int)> fnAfterAdd;
    // The children added before the batch opens.
    int iBefore = 2;
};

CGUILayouterAnchor* Anchor(CGUIObject* pkChild, int i)
{
    CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(pkChild);
    pkAnchor->SetAnchors(i % 2 == 0, i % 3 == 0, i % 5 < 2, i % 4 == 1);
    return pkAnchor;
}

// A child of a size and place that add and subtract with rounding.
CGUIObject* Odd(int i)
{
    return new CGUIObject(nullptr, 0.1f * static_cast<float>(i) + 0.3f, 0.7f * static_cast<float>(i) + 1.1f,
                          33.3f + 0.01f * static_cast<float>(i), 17.7f, 0);
}

// The second child placed at a tenth of the width, which a write moves away
// from until the next run; the others without a layouter.
CGUIObject* SecondAtATenth(int i)
{
    CGUIObject* p = Odd(i);
    if (i == 1)
        new CGUILayouterPercentage(p, 0.1f, -1.0f, -1.0f, -1.0f);
    return p;
}

// Every child placed a hundredth of the width further than the one before.
CGUIObject* Stepped(int i)
{
    CGUIObject* p = Odd(i);
    new CGUILayouterPercentage(p, 0.01f * static_cast<float>(i + 1), -1.0f, -1.0f, -1.0f);
    return p;
}
}  // namespace

// Children added in a batch end where adding them one by one leaves them, to the
// last bit, whatever layouters they have and whatever happens between the adds:
// the twin is filled the same way without a batch. The nudging layouter moves its
// object at every run, so it shows a run too few or too many; the counting one
// shows when its runs came.
TEST_F(CompositeTest, ABatchOfAddsLaysOutAsAddingOneByOne)
{
    const auto Nothing = [](CGUICompositeObject&, int) {};
    const BatchCase_t akCases[] = {
        {"anchors", [](int i) { CGUIObject* p = Odd(i); Anchor(p, i); return p; }, Nothing},
        {"anchors set after the add",
         [](int i) { return Odd(i); },
         [](CGUICompositeObject& kComposite, int i) { Anchor(kComposite.GetChild(static_cast<unsigned int>(i)), i); }},
        {"percentages",
         [](int i) {
             CGUIObject* p = Odd(i);
             new CGUILayouterPercentage(p, 0.013f * static_cast<float>(i), -1.0f, 0.3f, 0.11f);
             return p;
         },
         Nothing},
        {"aligned",
         [](int i) {
             CGUIObject* p = Odd(i);
             (new CGUILayouterAlignToParent(p))->SetAlignment(static_cast<unsigned char>(1 + i % 4), 2);
             return p;
         },
         Nothing},
        {"one child that nudges",
         [](int i) {
             CGUIObject* p = Odd(i);
             if (i == 3)
                 new NudgeLayouter(p);
             else
                 Anchor(p, i);
             return p;
         },
         Nothing},
        {"a counting layouter set after the add",
         [](int i) { CGUIObject* p = Odd(i); Anchor(p, i); return p; },
         [](CGUICompositeObject& kComposite, int i) {
             if (i == 3)
                 new CountingLayouter(kComposite.GetChild(static_cast<unsigned int>(i)));
         }},
        {"a grid inside",
         [](int i) {
             if (i != 2)
                 return Odd(i);
             CGUICompositeObject* p = new CGUICompositeObject(nullptr, 0, 0, 50, 50, 0);
             new CGUIObject(p, 0, 0, 10, 10, 0);
             CGUILayouterGrid* pkGrid = new CGUILayouterGrid();
             pkGrid->SetGrid(1, 1, true);
             p->SetLayouter(pkGrid);
             return static_cast<CGUIObject*>(p);
         },
         Nothing},
        {"the newest child changed",
         [](int i) { CGUIObject* p = Odd(i); Anchor(p, i); return p; },
         [](CGUICompositeObject& kComposite, int i) {
             kComposite.GetChild(static_cast<unsigned int>(i))->SetWidth(20.5f + static_cast<float>(i));
         }},
        {"an earlier child changed",
         [](int i) { CGUIObject* p = Odd(i); Anchor(p, i); return p; },
         [](CGUICompositeObject& kComposite, int i) {
             if (i >= 3)
                 kComposite.GetChild(1)->SetRelYPos(40.3f + static_cast<float>(i));
         }},
        {"an earlier child's layouter replaced",
         [](int i) { CGUIObject* p = Odd(i); Anchor(p, i); return p; },
         [](CGUICompositeObject& kComposite, int i) {
             if (i == 4)
                 new NudgeLayouter(kComposite.GetChild(1));
         }},
        {"an earlier child's layouter replaced by one that counts",
         [](int i) { CGUIObject* p = Odd(i); Anchor(p, i); return p; },
         [](CGUICompositeObject& kComposite, int i) {
             if (i == 4)
                 new CountingLayouter(kComposite.GetChild(1));
         }},
        {"a child there before the batch that counts",
         [](int i) {
             CGUIObject* p = Odd(i);
             if (i == 0)
                 new CountingLayouter(p);
             else
                 Anchor(p, i);
             return p;
         },
         Nothing},
        // Neither the first child nor the one before the first add of the batch.
        {"the middle one of three children there before the batch that counts",
         [](int i) {
             CGUIObject* p = Odd(i);
             if (i == 1)
                 new CountingLayouter(p);
             else
                 Anchor(p, i);
             return p;
         },
         Nothing, 3},
        {"the composite resized",
         [](int i) { CGUIObject* p = Odd(i); Anchor(p, i); return p; },
         [](CGUICompositeObject& kComposite, int i) {
             if (i % 3 == 2)
                 kComposite.SetWidth(kComposite.GetWidth() + 7.3f);
         }},
        {"a child removed",
         [](int i) { CGUIObject* p = Odd(i); Anchor(p, i); return p; },
         [](CGUICompositeObject& kComposite, int i) {
             if (i == 4)
                 delete kComposite.GetChild(2);
         }},
        {"an earlier child set to where it stood before its owed run",
         SecondAtATenth,
         [](CGUICompositeObject& kComposite, int i) {
             if (i >= 3)
                 kComposite.GetChild(1)->SetRelXPos(5.0f);
         }},
        {"the child before the newest moved",
         Stepped,
         [](CGUICompositeObject& kComposite, int i) {
             if (i >= 3)
                 kComposite.GetChild(static_cast<unsigned int>(i - 1))->SetRelXPos(5.5f + static_cast<float>(i));
         }},
        {"an earlier child moved twice between adds",
         SecondAtATenth,
         [](CGUICompositeObject& kComposite, int i) {
             if (i < 3)
                 return;
             kComposite.GetChild(1)->SetRelXPos(5.0f + static_cast<float>(i));
             kComposite.GetChild(1)->SetRelXPos(100.0f + static_cast<float>(i));
         }},
        {"the newest child moved, the last add alone after a layout",
         Stepped,
         [](CGUICompositeObject& kComposite, int i) {
             if (i == 7)
                 kComposite.RefreshLayout(CGUILayouter::EDGE_ALL);
             kComposite.GetChild(static_cast<unsigned int>(i))->SetRelXPos(5.5f + static_cast<float>(i));
         }},
        {"laid out between the adds",
         [](int i) {
             CGUIObject* p = Odd(i);
             new CGUILayouterPercentage(p, 0.1f, 0.2f, -1.0f, -1.0f);
             return p;
         },
         [](CGUICompositeObject& kComposite, int i) {
             if (i == 3)
                 kComposite.RefreshLayout(CGUILayouter::EDGE_ALL);
         }},
    };
    for (const BatchCase_t& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        CGUICompositeObject* apkTwins[2];
        std::vector<std::string> akRuns[2];
        for (int iTwin = 0; iTwin < 2; ++iTwin)
        {
            g_pkRunLog = &akRuns[iTwin];
            apkTwins[iTwin] = new CGUICompositeObject(m_pkRoot, 10.5f, 20.25f, 333.3f, 211.1f);
            for (int i = 0; i < kCase.iBefore; ++i)
            {
                apkTwins[iTwin]->AddObject(kCase.fnChild(i));
                kCase.fnAfterAdd(*apkTwins[iTwin], i);
            }
            CGUICompositeObject::CAddBatch* pkBatch =
                iTwin == 0 ? new CGUICompositeObject::CAddBatch(*apkTwins[0]) : nullptr;
            for (int i = kCase.iBefore; i < 9; ++i)
            {
                apkTwins[iTwin]->AddObject(kCase.fnChild(i));
                kCase.fnAfterAdd(*apkTwins[iTwin], static_cast<int>(apkTwins[iTwin]->GetNumberOfChildren()) - 1);
            }
            delete pkBatch;
        }
        EXPECT_EQ(LayoutGeometry::ExactChildren(*apkTwins[1]), LayoutGeometry::ExactChildren(*apkTwins[0]));
        EXPECT_EQ(akRuns[1], akRuns[0]);
        g_pkRunLog = nullptr;
        // What comes after the batch is laid out as always.
        for (CGUICompositeObject* pkTwin : apkTwins)
            pkTwin->AddObject(kCase.fnChild(9));
        EXPECT_EQ(LayoutGeometry::ExactChildren(*apkTwins[1]), LayoutGeometry::ExactChildren(*apkTwins[0]));
        for (CGUICompositeObject* pkTwin : apkTwins)
            delete pkTwin;
    }
}

// A batch nests, closes with its outermost scope, and a batch around no adds
// changes nothing.
TEST_F(CompositeTest, BatchesNest)
{
    CGUICompositeObject* apkTwins[] = {new CGUICompositeObject(m_pkRoot, 0, 0, 100.3f, 100.7f),
                                       new CGUICompositeObject(m_pkRoot, 0, 0, 100.3f, 100.7f)};
    for (int i = 0; i < 3; ++i)
        Anchor(new CGUIObject(apkTwins[1], 1.1f * static_cast<float>(i), 2.3f, 30.1f, 20.7f, 0), i);
    {
        CGUICompositeObject::CAddBatch kOuter(*apkTwins[0]);
        {
            CGUICompositeObject::CAddBatch kInner(*apkTwins[0]);
            Anchor(new CGUIObject(apkTwins[0], 0.0f, 2.3f, 30.1f, 20.7f, 0), 0);
        }
        for (int i = 1; i < 3; ++i)
            Anchor(new CGUIObject(apkTwins[0], 1.1f * static_cast<float>(i), 2.3f, 30.1f, 20.7f, 0), i);
    }
    {
        CGUICompositeObject::CAddBatch kEmpty(*apkTwins[0]);
    }
    EXPECT_EQ(LayoutGeometry::ExactChildren(*apkTwins[1]), LayoutGeometry::ExactChildren(*apkTwins[0]));
    for (CGUICompositeObject* pkTwin : apkTwins)
        delete pkTwin;
}

// Random sequences of adds, writes, resizes, removals, layouts and reads, each
// done to two twins alike, one of them inside batches that open, nest and close
// at random. After every step the newest child, and after a step that runs what
// is owed (a resize, a removal, a layout, a read of the extent) or closes the
// last batch every child, stands where it does in the twin without batches. A
// write gives one of the newest children or any child a new value, or gives a
// child whose runs are owed the value it holds before them and reads the extent.
TEST_F(CompositeTest, RandomBatchesOfAddsLayOutAsAddingOneByOne)
{
    const auto Get = [](const CGUIObject& kChild, unsigned int uiField) {
        const float afValues[] = {kChild.GetRelXPos(), kChild.GetRelYPos(), kChild.GetWidth(), kChild.GetHeight()};
        return afValues[uiField];
    };
    const auto Set = [](CGUIObject& kChild, unsigned int uiField, float fValue) {
        if (uiField == 0)
            kChild.SetRelXPos(fValue);
        else if (uiField == 1)
            kChild.SetRelYPos(fValue);
        else if (uiField == 2)
            kChild.SetWidth(fValue);
        else
            kChild.SetHeight(fValue);
    };
    for (const unsigned int uiSeed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
    {
        SCOPED_TRACE("seed " + std::to_string(uiSeed));
        std::mt19937 kRandom(uiSeed);
        CGUICompositeObject* apkTwins[2];
        for (CGUICompositeObject*& pkTwin : apkTwins)
            pkTwin = new CGUICompositeObject(m_pkRoot, 10.5f, 20.25f, 333.3f, 211.1f);
        std::vector<CGUICompositeObject::CAddBatch*> kBatches;
        int iMade = 0;
        for (int iStep = 0; iStep < 150; ++iStep)
        {
            const unsigned int uiChildren = apkTwins[0]->GetNumberOfChildren();
            unsigned int uiPick = uiChildren > 0 ? static_cast<unsigned int>(kRandom()) % uiChildren : 0;
            unsigned int uiField = static_cast<unsigned int>(kRandom()) % 4;
            float fValue = static_cast<float>(kRandom() % 2000) / 16.0f + 0.3f;
            // 0-5 add, 6-7 write an owing child what it holds, 8-11 write a new
            // value, 12 resize, 13-14 remove, 15 lay out, 16 read, 17 open, 18 close.
            const unsigned int uiStep = static_cast<unsigned int>(kRandom()) % 19;
            bool bSettles = uiStep >= 12 && uiStep <= 16;
            if (uiStep < 6)
            {
                const unsigned int uiKind = static_cast<unsigned int>(kRandom()) % 12;
                const float fFactor = static_cast<float>(kRandom() % 100) / 100.0f;
                const int i = iMade++;
                for (CGUICompositeObject* pkTwin : apkTwins)
                {
                    CGUIObject* p = Odd(i);
                    if (uiKind < 4)
                        Anchor(p, i);
                    else if (uiKind < 8)
                        new CGUILayouterPercentage(p, uiKind % 2 == 0 ? fFactor : -1.0f, uiKind < 6 ? -1.0f : fFactor,
                                                   uiKind % 3 == 0 ? fFactor : -1.0f, -1.0f);
                    else if (uiKind < 10)
                        (new CGUILayouterAlignToParent(p))->SetAlignment(static_cast<unsigned char>(1 + i % 4), 2);
                    pkTwin->AddObject(p);
                }
            }
            else if (uiStep < 12 && uiChildren > 0)
            {
                if (uiStep < 8)
                {
                    // A field in which the batched twin differs: a child that owes runs.
                    std::vector<unsigned int> kStale;
                    for (unsigned int uiChild = 0; uiChild < uiChildren; ++uiChild)
                    {
                        for (unsigned int uiAt = 0; uiAt < 4; ++uiAt)
                        {
                            if (Get(*apkTwins[0]->GetChild(uiChild), uiAt) !=
                                Get(*apkTwins[1]->GetChild(uiChild), uiAt))
                                kStale.push_back(uiChild * 4 + uiAt);
                        }
                    }
                    if (!kStale.empty())
                    {
                        const unsigned int uiStale = kStale[kRandom() % kStale.size()];
                        uiPick = uiStale / 4;
                        uiField = uiStale % 4;
                    }
                    fValue = Get(*apkTwins[0]->GetChild(uiPick), uiField);
                }
                else if (uiStep < 11)
                {
                    // The newest child (the next add leaves it owing its first run)
                    // or the one before it (which owes it now).
                    uiPick = uiChildren - 1 - (uiChildren > 1 && uiStep == 10 ? 1 : 0);
                }
                for (CGUICompositeObject* pkTwin : apkTwins)
                    Set(*pkTwin->GetChild(uiPick), uiField, fValue);
                if (uiStep < 8)
                {
                    float fRight = 0.0f;
                    float fBottom = 0.0f;
                    for (CGUICompositeObject* pkTwin : apkTwins)
                        pkTwin->GetVisibleChildrenExtent(fRight, fBottom);
                    bSettles = true;
                }
            }
            else if (uiStep == 12)
            {
                for (CGUICompositeObject* pkTwin : apkTwins)
                {
                    if (uiField % 2 == 0)
                        pkTwin->SetWidth(200.0f + fValue);
                    else
                        pkTwin->SetHeight(150.0f + fValue);
                }
            }
            else if ((uiStep == 13 || uiStep == 14) && uiChildren > 0)
            {
                for (CGUICompositeObject* pkTwin : apkTwins)
                    delete pkTwin->GetChild(uiPick);
            }
            else if (uiStep == 15)
            {
                for (CGUICompositeObject* pkTwin : apkTwins)
                    pkTwin->RefreshLayout(CGUILayouter::EDGE_ALL);
            }
            else if (uiStep == 16)
            {
                float afExtent[2][2];
                for (int iTwin = 0; iTwin < 2; ++iTwin)
                    apkTwins[iTwin]->GetVisibleChildrenExtent(afExtent[iTwin][0], afExtent[iTwin][1]);
                EXPECT_EQ(Hex(afExtent[1][0]) + " " + Hex(afExtent[1][1]),
                          Hex(afExtent[0][0]) + " " + Hex(afExtent[0][1]))
                    << "step " << iStep;
            }
            else if (uiStep == 17 && kBatches.size() < 3)
                kBatches.push_back(new CGUICompositeObject::CAddBatch(*apkTwins[0]));
            else if (!kBatches.empty())
            {
                delete kBatches.back();
                kBatches.pop_back();
            }
            const unsigned int uiNow = apkTwins[1]->GetNumberOfChildren();
            ASSERT_EQ(uiNow, apkTwins[0]->GetNumberOfChildren()) << "step " << iStep;
            if (kBatches.empty() || bSettles)
            {
                ASSERT_EQ(LayoutGeometry::ExactChildren(*apkTwins[1]), LayoutGeometry::ExactChildren(*apkTwins[0]))
                    << "step " << iStep;
            }
            else if (uiNow > 0)
            {
                ASSERT_EQ(LayoutGeometry::Exact(*apkTwins[1]->GetChild(uiNow - 1)),
                          LayoutGeometry::Exact(*apkTwins[0]->GetChild(uiNow - 1)))
                    << "step " << iStep;
            }
        }
        while (!kBatches.empty())
        {
            delete kBatches.back();
            kBatches.pop_back();
        }
        EXPECT_EQ(LayoutGeometry::ExactChildren(*apkTwins[1]), LayoutGeometry::ExactChildren(*apkTwins[0]));
        for (CGUICompositeObject* pkTwin : apkTwins)
            delete pkTwin;
    }
}
