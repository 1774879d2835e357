/*
 * Shows a scrolled container inside a clipping child, with a horizontal and a vertical scroll bar
 * as the view's other two children. Adds, removes, resizes, focus and bar placement all end in
 * AdjustScrollBars. That method decides which automatic bars to show, sizes the clipper and the
 * container to the room left, fits the bars along their sides and resets their scrolling ranges.
 * It then scrolls the focused descendant into view, either in one jump or in timer-driven steps
 * whose size is set by the inertia. The part pointers are set by Init or, after streaming, by
 * FindParts from child positions.
 */
#include "Include/Core/Control/GUIScrollView.h"

#include "Include/Core/Control/GUIScrollBar.h"
#include "Include/Core/Control/GUISlider.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Saturate.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

#include <cmath>

namespace
{
// Two bars can change each other's visibility only a few times: a shown bar
// only shrinks the clipper. The bound guards the loop all the same.
const int ciMostLayoutPasses = 8;

// Saturates the sum to int, so the int64 targets built in ScrollToObject cannot overflow the bar's
// value type.
void SetBarValue(CGUIScrollBar* pkBar, double dValue)
{
    pkBar->SetValue(CGUIValue(eC_SaturateToInt(dValue)));
}

// A step of the approach: the distance over the inertia, truncated, but at least
// one pixel while there is any distance.
int ApproachStep(float fDistance, float fInertia)
{
    // With inertia 4, a distance of 30 gives 7 (7.5 truncated), and a distance of 2 gives 0, which
    // is raised to 1.
    int iStep = eC_SaturateToInt(fDistance / fInertia);
    if (iStep == 0 && fDistance != 0.0f)
        iStep = fDistance > 0.0f ? 1 : -1;
    return iStep;
}

// Whether the axis has arrived: close enough, or pushing against the end where
// the value already is.
bool Arrived(const CGUIScrollBar& kBar, float fDistance, int iCurrent, int64_t iNew)
{
    // With a step size of 1, a distance of 0.8 counts as arrived. So does a value of 0 at the
    // minimum 0 when the step would take it to -3.
    const CGUIRange& kRange = kBar.GetRange();
    return std::fabs(fDistance) <= static_cast<float>(kRange.GetStepSize()) ||
           (iNew < kRange.GetMinValue() && iCurrent == kRange.GetMinValue()) ||
           (iNew > kRange.GetMaxValue() && iCurrent == kRange.GetMaxValue());
}
}  // namespace

// Builds no parts: all three part pointers stay null until ReadFromStream finds them among the
// streamed children.
CGUIScrollView::CGUIScrollView()
    : m_pkClipper(nullptr),
      m_pkHorizontalBar(nullptr),
      m_pkVerticalBar(nullptr),
      m_eVerticalPolicy(SCROLLBAR_ALWAYS_ON),
      m_eHorizontalPolicy(SCROLLBAR_ALWAYS_ON),
      m_fScrollingInertia(1.0f),
      m_fViewportXBorder(0.0f),
      m_fViewportYBorder(0.0f),
      m_iSavedHorizontalValue(0),
      m_iSavedVerticalValue(0),
      m_bVerticalBarAtRight(true),
      m_bHorizontalBarAtBottom(true)
{
    SetXMLTag("GUIScrollView");
}

CGUIScrollView::CGUIScrollView(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                               const float& fWidth, const float& fHeight, const ObjectHandle_t& uiID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, uiID),
      m_pkClipper(nullptr),
      m_pkHorizontalBar(nullptr),
      m_pkVerticalBar(nullptr),
      m_eVerticalPolicy(SCROLLBAR_AUTO),
      m_eHorizontalPolicy(SCROLLBAR_AUTO),
      m_fScrollingInertia(1.0f),
      m_fViewportXBorder(0.0f),
      m_fViewportYBorder(0.0f),
      m_iSavedHorizontalValue(-1),
      m_iSavedVerticalValue(-1),
      m_bVerticalBarAtRight(true),
      m_bHorizontalBarAtBottom(true)
{
    SetXMLTag("GUIScrollView");
    // Init sets the policies to automatic again and builds the parts, so this constructor yields a
    // complete view.
    Init();
}

void CGUIScrollView::Init()
{
    m_eVerticalPolicy = SCROLLBAR_AUTO;
    m_eHorizontalPolicy = SCROLLBAR_AUTO;
    m_fScrollingInertia = 1.0f;
    m_fViewportXBorder = 0.0f;
    m_fViewportYBorder = 0.0f;
    m_bVerticalBarAtRight = true;
    m_bHorizontalBarAtBottom = true;
    // Clipper and container start at the full view size. The container has no parent at creation
    // and is added to the clipper, so it is the clipper's child 0, where GetContainer looks.
    m_pkClipper = new CGUICompositeObject(this, 0.0f, 0.0f, GetWidth(), GetHeight(), 0);
    m_pkClipper->SetClickThrough(true);
    CGUICompositeObject* pkContainer = new CGUICompositeObject(nullptr, 0.0f, 0.0f, GetWidth(), GetHeight(), 0);
    m_pkClipper->AddObject(pkContainer);
    pkContainer->SetClickThrough(true);
    m_pkHorizontalBar = new CGUIScrollBar(this, pkContainer, 1, CGUIRange::BASE_AT_MINIMUM,
                                          CGUICommonEnums::OR_HORIZONTAL, 0);
    m_pkHorizontalBar->SetHeight(20.0f);
    m_pkHorizontalBar->SetWidth(GetWidth());
    m_pkVerticalBar = new CGUIScrollBar(this, pkContainer, 1, CGUIRange::BASE_AT_MINIMUM,
                                        CGUICommonEnums::OR_VERTICAL, 0);
    m_pkVerticalBar->SetHeight(GetHeight());
    m_pkVerticalBar->SetWidth(20.0f);
    m_pkHorizontalBar->SetFocussable(false);
    m_pkVerticalBar->SetFocussable(false);
    // Lays out the new parts: bars pinned to their sides, then visibility decided and sizes
    // fitted.
    AdjustScrollBars();
    m_iSavedHorizontalValue = -1;
    m_iSavedVerticalValue = -1;
    m_pkClipper->SetXMLTag("GUIClippingContainer");
    pkContainer->SetXMLTag("GUIScrolledContainer");
    m_pkHorizontalBar->SetXMLTag("GUIHorizontalScrollBar");
    m_pkVerticalBar->SetXMLTag("GUIVerticalScrollBar");
}

CGUICompositeObject* CGUIScrollView::GetContainer() const
{
    // The container is the clipper's first child. The result is null when the clipper is gone or
    // that child is not a composite, and every caller checks for that.
    if (!m_pkClipper)
        return nullptr;
    CGUIObject* pkChild = m_pkClipper->GetChild(0);
    if (!pkChild || !pkChild->IsCompositeObject())
        return nullptr;
    return static_cast<CGUICompositeObject*>(pkChild);
}

int CGUIScrollView::BarValue(const CGUIScrollBar* pkBar)
{
    // Reads the slider's range value, or 0 when the bar or its slider is missing.
    return pkBar && pkBar->GetSlider() ? pkBar->GetSlider()->GetRange().GetValue() : 0;
}

bool CGUIScrollView::AddObject(CGUIObject* pkObject)
{
    CGUICompositeObject* pkContainer = GetContainer();
    bool bAdded;
    // Until the view holds three children (clipper, horizontal bar, vertical bar, the order
    // FindParts reads), adds go to the view itself. After that they go into the scrolled
    // container.
    if (pkContainer && GetNumberOfChildren() > 2)
        bAdded = pkContainer->AddObject(pkObject);
    else
        bAdded = CGUICompositeObject::AddObject(pkObject);
    AdjustScrollBars();
    return bAdded;
}

void CGUIScrollView::RemoveObject(CGUIObject* pkObject)
{
    CGUICompositeObject* pkContainer = GetContainer();
    // The clipper and both bars are the view's own children. Anything else lives in the container,
    // unless no container exists.
    const bool bOwnPart = pkObject && (pkObject == m_pkClipper || pkObject == m_pkHorizontalBar ||
                                       pkObject == m_pkVerticalBar);
    if (bOwnPart || !pkContainer)
    {
        CGUICompositeObject::RemoveObject(pkObject);
        // Clears the matching pointer so that later layout and scrolling skip the removed part.
        if (pkObject && pkObject == m_pkClipper)
            m_pkClipper = nullptr;
        else if (pkObject && pkObject == m_pkHorizontalBar)
            m_pkHorizontalBar = nullptr;
        else if (pkObject && pkObject == m_pkVerticalBar)
            m_pkVerticalBar = nullptr;
    }
    else
        pkContainer->RemoveObject(pkObject);
    AdjustScrollBars();
}

void CGUIScrollView::SetWidth(const float& fWidth)
{
    // An unchanged size returns early and so avoids a full relayout.
    if (fWidth == GetWidth())
        return;
    CGUICompositeObject::SetWidth(fWidth);
    AdjustScrollBars();
}

void CGUIScrollView::SetHeight(const float& fHeight)
{
    if (fHeight == GetHeight())
        return;
    CGUICompositeObject::SetHeight(fHeight);
    AdjustScrollBars();
}

void CGUIScrollView::GetFocus()
{
    // Gaining focus relayouts, which ends by bringing the focused descendant into view.
    AdjustScrollBars();
}

void CGUIScrollView::SetScrollingInertia(float fInertia)
{
    // Values below 1 are ignored. At 1 ScrollToObject jumps in one step; above 1 it approaches by
    // distance divided by inertia each tick.
    if (fInertia >= 1.0f)
        m_fScrollingInertia = fInertia;
}

void CGUIScrollView::SetScrollingViewport(float fXBorder, float fYBorder)
{
    // Negative borders are ignored. The borders shrink the target rectangle inside the clipper, so
    // a focused object is kept at least that far from its edges.
    if (fXBorder >= 0.0f)
        m_fViewportXBorder = fXBorder;
    if (fYBorder >= 0.0f)
        m_fViewportYBorder = fYBorder;
}

void CGUIScrollView::SetVerticalScrollBarAtRight(bool bAtRight)
{
    if (bAtRight == m_bVerticalBarAtRight)
        return;
    m_bVerticalBarAtRight = bAtRight;
    AdjustScrollBars();
}

void CGUIScrollView::SetHorizontalScrollBarAtBottom(bool bAtBottom)
{
    if (bAtBottom == m_bHorizontalBarAtBottom)
        return;
    m_bHorizontalBarAtBottom = bAtBottom;
    AdjustScrollBars();
}

bool CGUIScrollView::IsVerticalScrollBarAtRight() const
{
    // False when the bar is missing.
    return m_pkVerticalBar && m_bVerticalBarAtRight;
}

bool CGUIScrollView::IsHorizontalScrollBarAtBottom() const
{
    return m_pkHorizontalBar && m_bHorizontalBarAtBottom;
}

bool CGUIScrollView::JudgesBar(const CGUIScrollBar* pkBar, unsigned char ePolicy) const
{
    // Only an automatic bar that has a scrolled object, with a clipper present, is shown or hidden
    // by overflow.
    return pkBar && ePolicy == SCROLLBAR_AUTO && pkBar->GetScrolledObject() && m_pkClipper;
}

bool CGUIScrollView::PolicyShows(const CGUIScrollBar* pkBar, unsigned char ePolicy)
{
    // Callers pass a non-null bar. An automatic bar that is not judged keeps its current
    // visibility.
    if (ePolicy == SCROLLBAR_ALWAYS_ON)
        return true;
    if (ePolicy == SCROLLBAR_ALWAYS_OFF)
        return false;
    return !pkBar->IsInvisible();
}

CGUIScrollView::ClipperArea_t CGUIScrollView::ClipperArea(bool bVerticalShown, bool bHorizontalShown) const
{
    // Computes the room without moving anything. m_pkClipper must be non-null. Example: a 200x100
    // view with a 20 wide vertical bar at x 180 gives width 180; with the bar at the left, fX is
    // 20 and the width is 180.
    float fX = 0.0f;
    float fY = 0.0f;
    float fWidth = GetWidth() - m_pkClipper->GetRelXPos();
    float fHeight = GetHeight() - m_pkClipper->GetRelYPos();
    if (m_pkVerticalBar && bVerticalShown)
    {
        if (IsVerticalScrollBarAtRight())
            fWidth = m_pkVerticalBar->GetRelXPos() - m_pkClipper->GetRelXPos();
        else
        {
            fX = m_pkVerticalBar->GetRelXPos() + m_pkVerticalBar->GetWidth();
            fWidth = GetWidth() - fX;
        }
    }
    if (m_pkHorizontalBar && bHorizontalShown)
    {
        if (IsHorizontalScrollBarAtBottom())
            fHeight = m_pkHorizontalBar->GetRelYPos() - m_pkClipper->GetRelYPos();
        else
        {
            fY = m_pkHorizontalBar->GetRelYPos() + m_pkHorizontalBar->GetHeight();
            fHeight = GetHeight() - fY;
        }
    }
    const ClipperArea_t kArea = {fX, fY, fWidth, fHeight};
    return kArea;
}

bool CGUIScrollView::Overflows(const CGUIScrollBar& kBar, bool bVertical, const ClipperArea_t& kClipper) const
{
    const CGUIObject* pkContent = kBar.GetScrolledObject();
    float fVisible = bVertical ? kClipper.fHeight : kClipper.fWidth;
    // Also maps NaN to 0, because the comparison fails for it.
    if (!(fVisible > 0.0f))
        fVisible = 0.0f;
    float fSize = bVertical ? pkContent->GetHeight() : pkContent->GetWidth();
    // The container has been stretched to at least the clipper, so its own size says nothing. Its
    // size is taken as the larger of the visible extent and its children's extent: children
    // reaching 150 in a visible 180 give 180, no overflow; children reaching 250 give 250,
    // overflow.
    if (pkContent == GetContainer())
    {
        float fWidth = fVisible;
        float fHeight = fVisible;
        GrowToContainerSize(fWidth, fHeight);
        fSize = bVertical ? fHeight : fWidth;
    }
    const float fPos = bVertical ? pkContent->GetRelYPos() : pkContent->GetRelXPos();
    return !(fSize <= fVisible && fPos + fSize <= fVisible);
}

void CGUIScrollView::FitBarAlongSide(CGUIScrollBar* pkBar, const CGUIScrollBar* pkOther, bool bVertical,
                                     bool bOtherShown, bool bOtherAtFarSide) const
{
    // A bar with no scrolled object keeps its position and size.
    if (!pkBar || !pkBar->GetScrolledObject())
        return;
    float fStart = bVertical ? pkBar->GetRelYPos() : pkBar->GetRelXPos();
    float fEnd = bVertical ? GetHeight() : GetWidth();
    if (bOtherShown)
    {
        // Example: in a view 100 high, a horizontal bar 20 high at y 80 makes the vertical bar end
        // at 80. With that bar at the top, the vertical bar starts at 20 instead.
        if (bOtherAtFarSide)
            fEnd = bVertical ? pkOther->GetRelYPos() : pkOther->GetRelXPos();
        else
            fStart = bVertical ? pkOther->GetHeight() : pkOther->GetWidth();
    }
    if (bVertical)
    {
        pkBar->SetRelYPos(fStart);
        pkBar->SetHeight(fEnd - fStart);
    }
    else
    {
        pkBar->SetRelXPos(fStart);
        pkBar->SetWidth(fEnd - fStart);
    }
}

void CGUIScrollView::AdjustScrollBars()
{
    // Pins each bar to its side first, because ClipperArea and FitBarAlongSide read the bar
    // positions.
    if (m_pkHorizontalBar)
        m_pkHorizontalBar->SetRelYPos(IsHorizontalScrollBarAtBottom() ? GetHeight() - m_pkHorizontalBar->GetHeight()
                                                                      : 0.0f);
    if (m_pkVerticalBar)
        m_pkVerticalBar->SetRelXPos(IsVerticalScrollBarAtRight() ? GetWidth() - m_pkVerticalBar->GetWidth() : 0.0f);
    CGUICompositeObject* pkContainer = GetContainer();
    if (!pkContainer)
        return;
    // Sizes clipper and container to the current visibility, so that Overflows measures up-to-date
    // children.
    AdjustClipperSize();
    AdjustContainerSize();

    // An automatic bar is judged on the view as it would be without the automatic
    // bars. Judged on a clipper that the bars themselves had narrowed, two bars once
    // shown would stay for good: each takes the room whose lack keeps the other, also
    // when the content fits the whole view (a list made as high as its items). The
    // judging computes the clipper each set of bars would leave and touches no bar:
    // a bar that stays shown is neither hidden nor shown again (its behaviour, the
    // focus it may hold, the area it covers).
    const bool bJudgeVertical = JudgesBar(m_pkVerticalBar, m_eVerticalPolicy);
    const bool bJudgeHorizontal = JudgesBar(m_pkHorizontalBar, m_eHorizontalPolicy);
    // Judged bars start hidden, matching the bar-less view they are judged on. Other bars follow
    // PolicyShows.
    bool bVerticalShown = m_pkVerticalBar && !bJudgeVertical && PolicyShows(m_pkVerticalBar, m_eVerticalPolicy);
    bool bHorizontalShown =
        m_pkHorizontalBar && !bJudgeHorizontal && PolicyShows(m_pkHorizontalBar, m_eHorizontalPolicy);
    // Showing one bar narrows the clipper, which can make the other axis overflow.
    for (int iPass = 0; iPass < ciMostLayoutPasses; ++iPass)
    {
        bool bChanged = false;
        // Example, 200x100 view with 20 px bars and content 190x150. First pass: vertical
        // overflows (150>100) and is shown, so the clipper is 180 wide and horizontal overflows
        // (190>180). Second pass: vertical still overflows at height 80, nothing changes, and the
        // loop stops.
        if (bJudgeVertical &&
            Overflows(*m_pkVerticalBar, true, ClipperArea(bVerticalShown, bHorizontalShown)) != bVerticalShown)
        {
            bVerticalShown = !bVerticalShown;
            bChanged = true;
        }
        if (bJudgeHorizontal &&
            Overflows(*m_pkHorizontalBar, false, ClipperArea(bVerticalShown, bHorizontalShown)) != bHorizontalShown)
        {
            bHorizontalShown = !bHorizontalShown;
            bChanged = true;
        }
        if (!bChanged)
            break;
    }
    // IsInvisible equal to bShown means the bar's state differs from the decision. Only then is it
    // toggled and the clipper resized.
    if (m_pkVerticalBar && m_pkVerticalBar->IsInvisible() == bVerticalShown)
    {
        m_pkVerticalBar->SetInvisible(!bVerticalShown);
        AdjustClipperSize();
    }
    if (m_pkHorizontalBar && m_pkHorizontalBar->IsInvisible() == bHorizontalShown)
    {
        m_pkHorizontalBar->SetInvisible(!bHorizontalShown);
        AdjustClipperSize();
    }

    // Each bar runs along its side up to the other bar, when that one is shown.
    FitBarAlongSide(m_pkVerticalBar, m_pkHorizontalBar, true, bHorizontalShown, IsHorizontalScrollBarAtBottom());
    FitBarAlongSide(m_pkHorizontalBar, m_pkVerticalBar, false, bVerticalShown, IsVerticalScrollBarAtRight());

    if (m_pkClipper)
    {
        // Hiding a bar can grow the clipper past the container, so the container is grown to cover
        // it.
        if (pkContainer->GetWidth() < m_pkClipper->GetWidth())
            pkContainer->SetWidth(m_pkClipper->GetWidth());
        if (pkContainer->GetHeight() < m_pkClipper->GetHeight())
            pkContainer->SetHeight(m_pkClipper->GetHeight());
        if (m_pkVerticalBar && m_pkVerticalBar->GetScrolledObject())
            m_pkVerticalBar->RecalculateScrollingRange(m_pkClipper->GetHeight());
        if (m_pkHorizontalBar && m_pkHorizontalBar->GetScrolledObject())
            m_pkHorizontalBar->RecalculateScrollingRange(m_pkClipper->GetWidth());
    }
    ScrollToFocussedObject();
}

void CGUIScrollView::AdjustClipperSize()
{
    if (!m_pkClipper)
        return;
    const ClipperArea_t kArea = ClipperArea(m_pkVerticalBar && !m_pkVerticalBar->IsInvisible(),
                                            m_pkHorizontalBar && !m_pkHorizontalBar->IsInvisible());
    const float fWidth = kArea.fWidth;
    const float fHeight = kArea.fHeight;
    m_pkClipper->SetRelXPos(kArea.fX);
    m_pkClipper->SetRelYPos(kArea.fY);
    if (fWidth != m_pkClipper->GetWidth() || fHeight != m_pkClipper->GetHeight())
    {
        m_pkClipper->SetWidth(fWidth > 0.0f ? fWidth : 0.0f);
        m_pkClipper->SetHeight(fHeight > 0.0f ? fHeight : 0.0f);
        AdjustContainerSize();
        InvalidateArea();
    }
}

void CGUIScrollView::AdjustContainerSize()
{
    CGUICompositeObject* pkContainer = GetContainer();
    if (!pkContainer || !m_pkClipper)
        return;
    float fWidth = m_pkClipper->GetWidth();
    float fHeight = m_pkClipper->GetHeight();
    GrowToContainerSize(fWidth, fHeight);
    pkContainer->SetWidth(fWidth);
    pkContainer->SetHeight(fHeight);
}

void CGUIScrollView::GrowToContainerSize(float& fWidth, float& fHeight) const
{
    // The container keeps the extent of its children between adds: an add looks
    // at the new child only.
    float fRight = 0.0f;
    float fBottom = 0.0f;
    GetContainer()->GetVisibleChildrenExtent(fRight, fBottom);
    if (fRight > fWidth)
        fWidth = fRight;
    if (fBottom > fHeight)
        fHeight = fBottom;
}

void CGUIScrollView::ScrollToFocussedObject()
{
    CGUIObject* pkFocussed = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    // Only focus inside this view scrolls it.
    if (pkFocussed && pkFocussed->IsDescendantOf(this))
        ScrollToObject(pkFocussed);
}

void CGUIScrollView::ScrollToObject(CGUIObject* pkObject)
{
    if (!pkObject || !pkObject->IsDescendantOf(this))
    {
        // Stops any approach when the target is no longer inside the view.
        StopScrollingAnimation();
        return;
    }
    if (!m_pkHorizontalBar || !m_pkVerticalBar || !m_pkClipper || !m_pkHorizontalBar->GetSlider() ||
        !m_pkVerticalBar->GetSlider())
        return;
    const float fClipX = m_pkClipper->GetCurrentAbsXPos();
    const float fClipY = m_pkClipper->GetCurrentAbsYPos();
    const CGUIRect kView(fClipX + m_fViewportXBorder, fClipY + m_fViewportYBorder,
                         fClipX + m_pkClipper->GetWidth() - m_fViewportXBorder,
                         fClipY + m_pkClipper->GetHeight() - m_fViewportYBorder);
    const CGUIRect kObject = pkObject->GetCurrentAbsRect();
    // An object that lies wholly inside the target rectangle needs no scrolling, and any running
    // approach ends.
    if (kObject.IsValid() && kView.IsValid() && kView.GetX1() <= kObject.GetX1() &&
        kObject.GetX1() < kView.GetX2() && kView.GetY1() <= kObject.GetY1() && kObject.GetY1() < kView.GetY2() &&
        kObject.GetX2() <= kView.GetX2() && kObject.GetY2() <= kView.GetY2())
    {
        StopScrollingAnimation();
        return;
    }
    const bool bWider = kView.GetWidth() < kObject.GetWidth();
    const bool bTaller = kView.GetHeight() < kObject.GetHeight();
    // fLeft is the non-positive amount the object sticks out past the left edge and fRight the
    // non-negative amount past the right edge. An object wider than the view aligns its left edge
    // instead.
    float fLeft = std::fmin(kObject.GetX1() - kView.GetX1(), 0.0f);
    float fRight = std::fmax(kObject.GetX2() - kView.GetX2(), 0.0f);
    if (bWider)
        fLeft = fRight = pkObject->GetAbsXPos() - kView.GetX1();
    float fTop = std::fmin(kObject.GetY1() - kView.GetY1(), 0.0f);
    float fBottom = std::fmax(kObject.GetY2() - kView.GetY2(), 0.0f);
    if (bTaller)
        fTop = fBottom = pkObject->GetAbsYPos() - kView.GetY1();

    const int iX = BarValue(m_pkHorizontalBar);
    const int iY = BarValue(m_pkVerticalBar);
    if (m_fScrollingInertia <= 1.0f)
    {
        // Takes the larger overshoot, and the left or top one on a tie. Example: view 10..190,
        // object 0..50 gives -10; object 170..220 gives +30, added to the bar's value.
        const float fDX = std::fabs(fRight) <= std::fabs(fLeft) ? fLeft : fRight;
        const float fDY = std::fabs(fBottom) <= std::fabs(fTop) ? fTop : fBottom;
        SetBarValue(m_pkHorizontalBar, static_cast<double>(eC_SaturateToInt(fDX)) + iX);
        SetBarValue(m_pkVerticalBar, static_cast<double>(eC_SaturateToInt(fDY)) + iY);
        return;
    }
    // Picks the same overshoot as the jump path, but compares with >= for the horizontal axis, and
    // aligns the near edge of an oversized object.
    const float fDX = bWider ? kObject.GetX1() - kView.GetX1() : (std::fabs(fLeft) >= std::fabs(fRight) ? fLeft : fRight);
    const float fDY = bTaller ? kObject.GetY1() - kView.GetY1() : (std::fabs(fBottom) <= std::fabs(fTop) ? fTop : fBottom);
    // Each timer tick runs DoAnimate, which measures the distance again. With inertia 4, 100
    // pixels go by steps of 25, then 18, then 14, so the approach slows down.
    if (!CGUIComponentManager::GetInstance().GetTimer().IsAnimating(this))
        StartScrollingAnimation();
    const int64_t iNewX = static_cast<int64_t>(iX) + ApproachStep(fDX, m_fScrollingInertia);
    const int64_t iNewY = static_cast<int64_t>(iY) + ApproachStep(fDY, m_fScrollingInertia);
    // The animation stops once both axes have arrived, but the final step below is still applied.
    if (Arrived(*m_pkHorizontalBar, fDX, iX, iNewX) && Arrived(*m_pkVerticalBar, fDY, iY, iNewY))
        StopScrollingAnimation();
    SetBarValue(m_pkHorizontalBar, static_cast<double>(iNewX));
    SetBarValue(m_pkVerticalBar, static_cast<double>(iNewY));
}

void CGUIScrollView::StartScrollingAnimation()
{
    CGUITimer& kTimer = CGUIComponentManager::GetInstance().GetTimer();
    // Checking first avoids registering this view twice.
    if (!kTimer.IsAnimating(this))
        kTimer.AddAnimationCallback(SCROLL_ANIMATION_INTERVAL, this);
}

void CGUIScrollView::StopScrollingAnimation()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // Without a timer there is nothing to remove.
    if (kRegistry.HasTimer())
        kRegistry.GetTimer().RemoveAnimationCallback(this);
}

void CGUIScrollView::DoAnimate(const float&)
{
    // Follows the focused object rather than the object first passed to ScrollToObject,
    // re-measuring its position after each step.
    ScrollToFocussedObject();
    InvalidateArea();
}

void CGUIScrollView::StepBar(CGUIScrollBar* pkBar, bool bIncrease)
{
    if (!pkBar || !pkBar->GetSlider())
        return;
    // One step equals the slider's animation speed, converted to a 32-bit int.
    const int64_t iStep = static_cast<int32_t>(pkBar->GetSlider()->GetAnimationSpeed());
    SetBarValue(pkBar, static_cast<double>(BarValue(pkBar)) + static_cast<double>(bIncrease ? iStep : -iStep));
}

bool CGUIScrollView::DoScrollUp(const float&, const float&)
{
    // Each scroll handler moves its bar one step and always returns true.
    StepBar(m_pkVerticalBar, false);
    return true;
}

bool CGUIScrollView::DoScrollDown(const float&, const float&)
{
    StepBar(m_pkVerticalBar, true);
    return true;
}

bool CGUIScrollView::DoScrollLeft(const float&, const float&)
{
    StepBar(m_pkHorizontalBar, false);
    return true;
}

bool CGUIScrollView::DoScrollRight(const float&, const float&)
{
    StepBar(m_pkHorizontalBar, true);
    return true;
}

void CGUIScrollView::SaveScrollPosition()
{
    // A missing bar is stored as -1.
    m_iSavedHorizontalValue = -1;
    m_iSavedVerticalValue = -1;
    if (m_pkHorizontalBar)
        m_iSavedHorizontalValue = BarValue(m_pkHorizontalBar);
    if (m_pkVerticalBar)
        m_iSavedVerticalValue = BarValue(m_pkVerticalBar);
}

void CGUIScrollView::RestoreScrollPosition()
{
    // Writes back whatever is stored; before any save that is the value the constructor or Init
    // left.
    if (m_pkHorizontalBar)
        m_pkHorizontalBar->SetValue(CGUIValue(static_cast<int>(m_iSavedHorizontalValue)));
    if (m_pkVerticalBar)
        m_pkVerticalBar->SetValue(CGUIValue(static_cast<int>(m_iSavedVerticalValue)));
}

void CGUIScrollView::FindParts()
{
    // Rebuilds the part pointers from child positions after streaming. The clipper is child 0, the
    // horizontal bar child 1 and the vertical bar child 2, and the container is the clipper's
    // child 0. A missing part is logged and left null, which every other method checks.
    CGUIObject* pkFirst = GetChild(0);
    m_pkClipper = pkFirst && pkFirst->IsCompositeObject() ? static_cast<CGUICompositeObject*>(pkFirst) : nullptr;
    if (m_pkClipper)
        m_pkClipper->SetClickThrough(true);
    CGUICompositeObject* pkContainer = GetContainer();
    if (pkContainer)
        pkContainer->SetClickThrough(true);
    m_pkHorizontalBar = dynamic_cast<CGUIScrollBar*>(GetChild(1));
    m_pkVerticalBar = dynamic_cast<CGUIScrollBar*>(GetChild(2));
    // Both bars are pointed at the container found here.
    if (pkContainer)
    {
        if (m_pkVerticalBar)
            m_pkVerticalBar->SetScrolledObject(pkContainer);
        if (m_pkHorizontalBar)
            m_pkHorizontalBar->SetScrolledObject(pkContainer);
    }
    if (m_pkClipper)
        m_pkClipper->SetXMLTag("GUIClippingContainer");
    else
        CGUITrace::LogError("CGUIScrollView::ReadFromStream(): Could not find Clipper. \n");
    if (pkContainer)
        pkContainer->SetXMLTag("GUIScrolledContainer");
    else
        CGUITrace::LogError("CGUIScrollView::ReadFromStream(): Could not find Container. \n");
    if (m_pkHorizontalBar)
        m_pkHorizontalBar->SetXMLTag("GUIHorizontalScrollBar");
    else
        CGUITrace::LogError("CGUIScrollView::ReadFromStream(): Could not find horizontal ScrollBar. \n");
    if (m_pkVerticalBar)
        m_pkVerticalBar->SetXMLTag("GUIVerticalScrollBar");
    else
        CGUITrace::LogError("CGUIScrollView::ReadFromStream(): Could not find vertical ScrollBar. \n");
}

void CGUIScrollView::ReadFromStream()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(SCROLLVIEW_CLASS_VERSION, SCROLLVIEW_OLDEST_CLASS_VERSION);
    // Clears the part pointers before the children are read. FindParts sets them again from the
    // children that were read.
    m_pkClipper = nullptr;
    m_pkHorizontalBar = nullptr;
    m_pkVerticalBar = nullptr;
    m_fScrollingInertia = 1.0f;
    m_fViewportXBorder = 0.0f;
    m_fViewportYBorder = 0.0f;
    // From version 3 the base class data comes first and the view's own fields follow inside
    // comment tags. Older records put the own fields first and the base data after them.
    if (uiVersion >= 3)
        CGUICompositeObject::ReadFromStream();
    if (uiVersion >= 3)
        kReader.DeleteCommentTag("GUIScrollView");
    // Policies are stored as ints and narrowed to unsigned char.
    m_eVerticalPolicy = static_cast<unsigned char>(kReader.ReadInt("VerticalScrollbarPolicy"));
    m_eHorizontalPolicy = static_cast<unsigned char>(kReader.ReadInt("HorizontalScrollbarPolicy"));
    const float fInertia = kReader.ReadFloat("ScrollingInertia");
    // A broken record's NaN or infinity would stall or race the approach.
    m_fScrollingInertia = std::isfinite(fInertia) && fInertia >= 1.0f ? fInertia : 1.0f;
    // Borders are stored as ints, so a fractional border is truncated on a write and read round
    // trip.
    m_fViewportXBorder = static_cast<float>(kReader.ReadInt("ViewportXBorder"));
    m_fViewportYBorder = static_cast<float>(kReader.ReadInt("ViewportYBorder"));
    if (uiVersion >= 3)
        kReader.DeleteCommentTag("/GUIScrollView");
    else
        CGUICompositeObject::ReadFromStream();
    FindParts();
    // Lays out again with the restored policies and parts.
    AdjustScrollBars();
}

void CGUIScrollView::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, SCROLLVIEW_CLASS_VERSION);
    // Base data is written first and without a class ID, matching the version 3 read order.
    CGUICompositeObject::WriteToStream(false);
    kWriter.WriteCommentTag("GUIScrollView");
    kWriter.WriteInt(m_eVerticalPolicy, "VerticalScrollbarPolicy");
    kWriter.WriteInt(m_eHorizontalPolicy, "HorizontalScrollbarPolicy");
    kWriter.WriteFloat(m_fScrollingInertia, "ScrollingInertia");
    // Saturated to int, matching the int reads in ReadFromStream.
    kWriter.WriteInt(eC_SaturateToInt(m_fViewportXBorder), "ViewportXBorder");
    kWriter.WriteInt(eC_SaturateToInt(m_fViewportYBorder), "ViewportYBorder");
    kWriter.WriteCommentTag("/GUIScrollView");
    WriteStreamingFooter(bWriteClassID);
}
