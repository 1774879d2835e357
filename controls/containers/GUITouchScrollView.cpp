/*
 * Scrolls a view's content by touch. Drags move the scroll bars against the finger. A release can
 * carry on as an eased kinetic motion. With snapping on, the view brings one child's centre onto a
 * target point. DoButtonDown stamps the time and halts any running animation, DoDrag moves the
 * bars and keeps a smoothed velocity, and DoDragEnd either starts the animation from that velocity
 * or snaps to the closest focusable object. On each timer tick DoAnimate runs one of two phases:
 * the target phase closes on m_kTarget, while the kinetic phase eases the velocity to zero and
 * hands over to a snap once slow. All of these share the velocities, the target, the animating
 * axes and the last drag time.
 */
#include "Include/Core/Control/GUITouchScrollView.h"

#include "Include/Core/Control/GUIScrollBar.h"
#include "Include/Core/Control/GUISlider.h"
#include "comps/eC/code/eC_Saturate.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

#include <cmath>
#include <limits>

namespace
{
// A kinetic motion slower than this, in pixels per 20 ms, turns into a snap.
const float cfSnapSpeed = 3.0f;
// A finger held still this long before the release starts no kinetic motion.
const unsigned int cuiHoldStillMs = 200;
// The velocity's unit of time.
const float cfVelocityMs = 20.0f;

// A record's NaN or infinity would make the motion never end or jump.
float FiniteOr(float fValue, float fDefault)
{
    // Keeps a bad record value out of the motion: a NaN TargetPositionCenter, for example, becomes
    // -1, which fails every check for a positive or non-negative target centre.
    return std::isfinite(fValue) ? fValue : fDefault;
}

// Null on either side gives false; DoDrag uses this to leave drags that start on a bar, or on
// anything inside it, to the bar.
bool IsOnBar(const CGUIObject* pkObject, const CGUIScrollBar* pkBar)
{
    return pkObject && pkBar && (pkObject == pkBar || pkObject->IsDescendantOf(pkBar));
}

// Predicts the slider value after one step of the given velocity, in 64 bits so that a value near
// the int limit plus a saturated velocity cannot overflow. With value 95, velocity 10 and max 100,
// the result 105 lies outside, so KineticPhase bounces. No bar or no slider gives false, so that
// axis never bounces.
bool LeavesRange(const CGUIScrollBar* pkBar, float fVelocity)
{
    if (!pkBar || !pkBar->GetSlider())
        return false;
    const CGUIRange& kRange = pkBar->GetSlider()->GetRange();
    const int64_t iPredicted = static_cast<int64_t>(kRange.GetValue()) + eC_SaturateToInt(fVelocity);
    return iPredicted < kRange.GetMinValue() || iPredicted > kRange.GetMaxValue();
}

// Absolute centre; every distance and snap offset in this file is measured from it.
float CentreX(const CGUIObject* pkObject)
{
    return pkObject->GetCurrentAbsXPos() + pkObject->GetWidth() / 2.0f;
}

float CentreY(const CGUIObject* pkObject)
{
    return pkObject->GetCurrentAbsYPos() + pkObject->GetHeight() / 2.0f;
}
}  // namespace

CGUITouchScrollView::CGUITouchScrollView()
{
    InitTouch();
}

CGUITouchScrollView::CGUITouchScrollView(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                         const float& fWidth, const float& fHeight, const ObjectHandle_t& uiID)
    : CGUIScrollView(pkParent, fX, fY, fWidth, fHeight, uiID)
{
    InitTouch();
}

CGUITouchScrollView::~CGUITouchScrollView()
{
    m_kTarget = nullptr;
}

// Both constructors end here, leaving the view idle: no target, no axes animating or dragged, and
// m_fTargetPositionCenter at -1. That keeps the target phase and the snap hand-over off until a
// record gives a positive value.
void CGUITouchScrollView::InitTouch()
{
    m_kTarget = nullptr;
    m_uiLastEventTime = 0;
    m_fVelocityX = 0.0f;
    m_fVelocityY = 0.0f;
    m_fBounceBackFactor = 0.0f;
    m_fTargetPositionCenter = -1.0f;
    m_ubTargetDirection = AXES_NONE;
    m_bOnlyScrollToDirectChildren = true;
    m_bKineticScrollingVertical = false;
    m_bKineticScrollingHorizontal = false;
    m_ubAnimatingAxes = AXES_NONE;
    m_ubDragAxes = AXES_NONE;
    m_uiLastDragMoveTime = 0;
    m_fStartVelocityX = 0.0f;
    m_fStartVelocityY = 0.0f;
    m_eEasingType = CGUIEasing::EASE_LINEAR;
    // Without a target, the kinetic motion stops once the time since the last drag move exceeds
    // this many ms.
    m_fEasingDuration = 2000.0f;
    m_bDragging = false;
    SetXMLTag("GUITouchScrollView");
    SetDisabled(false);
    // TargetPhase divides the remaining offset by this on each tick, so with 3 each tick covers a
    // third of what is left.
    SetScrollingInertia(3.0f);
}

unsigned int CGUITouchScrollView::Now()
{
    return CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

// Gives the absolute target point only on the axes of the target direction. The other coordinate
// is -1 and never counts, because CalcDistanceToObject measures along the direction alone. A view
// at x 100 with a centre of 50 gives x 150.
void CGUITouchScrollView::TargetPoint(float& fX, float& fY) const
{
    fX = HasHorizontal(m_ubTargetDirection) ? GetCurrentAbsXPos() + m_fTargetPositionCenter : -1.0f;
    fY = HasVertical(m_ubTargetDirection) ? GetCurrentAbsYPos() + m_fTargetPositionCenter : -1.0f;
}

// AXES_NONE, or any other value, gives float max. FindClosestObjectToPosition then finds nothing,
// because no distance falls below its float max start.
float CGUITouchScrollView::CalcDistanceToObject(const CGUIObject* pkObject, const float& fX, const float& fY) const
{
    const float fDX = CentreX(pkObject) - fX;
    const float fDY = CentreY(pkObject) - fY;
    switch (m_ubTargetDirection)
    {
    case AXES_HORIZONTAL:
        return std::fabs(fDX);
    case AXES_VERTICAL:
        return std::fabs(fDY);
    case AXES_BOTH:
        return std::sqrt(fDX * fDX + fDY * fDY);
    default:
        return std::numeric_limits<float>::max();
    }
}

// Searches the whole subtree depth-first. Each child competes as the nearer of itself (if
// focusable) and the best of its descendants, so a non-focusable composite still passes its
// descendants on. The comparisons are strict, so on a tie the earlier child wins. A null
// composite, or one with no focusable object, gives null.
CGUIObject* CGUITouchScrollView::FindClosestObjectToPosition(const CGUICompositeObject* pkComposite,
                                                             const float& fX, const float& fY) const
{
    if (!pkComposite)
        return nullptr;
    CGUIObject* pkBest = nullptr;
    float fBest = std::numeric_limits<float>::max();
    for (unsigned int uiIndex = 0; uiIndex < pkComposite->GetNumberOfChildren(); ++uiIndex)
    {
        CGUIObject* pkChild = pkComposite->GetChild(uiIndex);
        if (!pkChild)
            continue;
        CGUIObject* pkCandidate = nullptr;
        float fDistance = std::numeric_limits<float>::max();
        if (pkChild->IsFocussable())
        {
            pkCandidate = pkChild;
            fDistance = CalcDistanceToObject(pkChild, fX, fY);
        }
        if (pkChild->IsCompositeObject())
        {
            CGUIObject* pkInner =
                FindClosestObjectToPosition(static_cast<const CGUICompositeObject*>(pkChild), fX, fY);
            if (pkInner)
            {
                const float fInner = CalcDistanceToObject(pkInner, fX, fY);
                if (fInner < fDistance)
                {
                    pkCandidate = pkInner;
                    fDistance = fInner;
                }
            }
        }
        if (pkCandidate && fDistance < fBest)
        {
            pkBest = pkCandidate;
            fBest = fDistance;
        }
    }
    return pkBest;
}

// An object without a parent is returned as it is. Otherwise the walk goes up to the ancestor
// whose parent's parent is the clipper, and gives null when the chain never reaches the clipper
// that way.
CGUIObject* CGUITouchScrollView::DirectChildOf(CGUIObject* pkObject) const
{
    if (!pkObject->GetParent())
        return pkObject;
    for (CGUIObject* pkWalk = pkObject; pkWalk && pkWalk->GetParent(); pkWalk = pkWalk->GetParent())
    {
        if (pkWalk->GetParent()->GetParent() == GetClipper())
            return pkWalk;
    }
    return nullptr;
}

// Null when snapping is off or the object lies outside the clipper. A null object also clears the
// target, so a later tick does not chase it.
CGUIObject* CGUITouchScrollView::GetValidScrollTarget(CGUIObject* pkObject)
{
    if (!IsSnapping())
        return nullptr;
    if (!pkObject)
    {
        m_kTarget = nullptr;
        return nullptr;
    }
    if (!GetClipper() || !pkObject->IsDescendantOf(GetClipper()))
        return nullptr;
    if (!m_bOnlyScrollToDirectChildren)
        return pkObject;
    return DirectChildOf(pkObject);
}

bool CGUITouchScrollView::DoButtonDown(const float&, const float&)
{
    // This stamp starts the first velocity interval in DoDrag.
    m_uiLastEventTime = Now();
    CGUITimer& kTimer = CGUIComponentManager::GetInstance().GetTimer();
    // A touch catches a moving view: the animation stops and its velocity is dropped.
    if (kTimer.IsAnimating(this))
    {
        kTimer.RemoveAnimationCallback(this);
        m_ubAnimatingAxes = AXES_NONE;
        m_fVelocityX = 0.0f;
        m_fVelocityY = 0.0f;
    }
    return true;
}

bool CGUITouchScrollView::DoDrag(const float& fDeltaX, const float& fDeltaY, const float&, const float&)
{
    const CGUIObject* pkDragged = CGUIComponentManager::GetInstance().GetEventHandler().GetDraggedObject();
    // A drag on either scroll bar is left to the bar: this returns false and records no velocity
    // or move.
    if (IsOnBar(pkDragged, GetVerticalScrollBar()) || IsOnBar(pkDragged, GetHorizontalScrollBar()))
        return false;
    const unsigned int uiNow = Now();
    m_bDragging = true;
    m_uiLastDragMoveTime = uiNow;
    // DoDragEnd reads these axes to decide which velocities may carry on.
    m_ubDragAxes = m_ubTargetDirection;
    // Only the axes of the target direction move; with AXES_NONE a drag moves nothing.
    const float fAX = HasHorizontal(m_ubTargetDirection) ? fDeltaX : 0.0f;
    const float fAY = HasVertical(m_ubTargetDirection) ? fDeltaY : 0.0f;
    // Velocity is in pixels per 20 ms, opposite to the finger, and each update averages the old
    // value with the new one. A 10 px move 40 ms after the last event gives factor 2 and a new
    // part of -5, so from 0 the velocity becomes -2.5. A zero interval skips the update rather
    // than divide by zero.
    const float fFactor = static_cast<float>(uiNow - m_uiLastEventTime) / cfVelocityMs;
    m_uiLastEventTime = uiNow;
    if (fFactor > 0.0f)
    {
        m_fVelocityX = (m_fVelocityX - fAX / fFactor) * 0.5f;
        m_fVelocityY = (m_fVelocityY - fAY / fFactor) * 0.5f;
    }
    if (CGUIScrollBar* pkBar = GetVerticalScrollBar())
    {
        // The bar value moves against the finger delta, computed in double and saturated so that
        // extreme values clamp rather than wrap.
        pkBar->SetValue(CGUIValue(eC_SaturateToInt(static_cast<double>(BarValue(pkBar)) - eC_SaturateToInt(fAY))));
        pkBar->InvalidateArea();
    }
    if (CGUIScrollBar* pkBar = GetHorizontalScrollBar())
    {
        pkBar->SetValue(CGUIValue(eC_SaturateToInt(static_cast<double>(BarValue(pkBar)) - eC_SaturateToInt(fAX))));
        pkBar->InvalidateArea();
    }
    return true;
}

bool CGUITouchScrollView::DoDragEnd(const float&, const float&)
{
    // Only drags this view took count; a drag on a bar never set m_bDragging.
    if (!m_bDragging)
        return false;
    // A finger held still for over 200 ms before the release drops the velocity, so a slow drag
    // that stops ends in place or in a snap.
    if (Now() - m_uiLastDragMoveTime > cuiHoldStillMs)
    {
        m_fVelocityX = 0.0f;
        m_fVelocityY = 0.0f;
    }
    // An axis that was not dragged, or has kinetic scrolling off, keeps no velocity.
    if (!(HasHorizontal(m_ubDragAxes) && m_bKineticScrollingHorizontal))
        m_fVelocityX = 0.0f;
    if (!(HasVertical(m_ubDragAxes) && m_bKineticScrollingVertical))
        m_fVelocityY = 0.0f;
    // The kinetic phase eases the velocity down from these start values.
    m_fStartVelocityX = m_fVelocityX;
    m_fStartVelocityY = m_fVelocityY;
    if (m_fVelocityX != 0.0f || m_fVelocityY != 0.0f)
    {
        // Dropping the target makes DoAnimate pick the kinetic phase, because the target phase
        // needs m_kTarget; KineticPhase then snaps once the motion is slow.
        if (m_ubTargetDirection == m_ubDragAxes && m_fTargetPositionCenter > 0.0f)
            m_kTarget = nullptr;
        StartScrollingAnimation();
        m_ubAnimatingAxes = m_ubDragAxes;
    }
    else if (IsSnapping())
    {
        // With no motion left and snapping on, the child nearest the target point is brought onto
        // it.
        float fX, fY;
        TargetPoint(fX, fY);
        ScrollToObjectAnimated(FindClosestObjectToPosition(GetClipper(), fX, fY));
    }
    m_ubDragAxes = AXES_NONE;
    m_bDragging = false;
    return true;
}

bool CGUITouchScrollView::DoClick(const float& fX, const float& fY)
{
    // Acts only with snapping on and on a mouse-used event; otherwise it returns false and leaves
    // the click unconsumed. The object nearest the click, measured along the target direction, is
    // animated onto the target point.
    if (!IsSnapping() || !CGUIComponentManager::GetInstance().GetEventHandler().MouseWasUsed())
        return false;
    ScrollToObjectAnimated(FindClosestObjectToPosition(GetClipper(), fX, fY));
    return true;
}

void CGUITouchScrollView::ScrollToObject(CGUIObject* pkObject)
{
    CGUIObject* pkTarget = GetValidScrollTarget(pkObject);
    if (!pkTarget)
        return;
    float fX, fY;
    TargetPoint(fX, fY);
    CGUIScrollBar* pkVertical = GetVerticalScrollBar();
    CGUIScrollBar* pkHorizontal = GetHorizontalScrollBar();
    // Jumps at once: the bar shifts by the rounded-up gap between the target's centre and the
    // target point. A centre at y 230, a point at 200 and a bar at 40 give 70. With both axes set,
    // only the vertical bar moves.
    if (HasVertical(m_ubTargetDirection) && pkVertical)
        pkVertical->SetValue(CGUIValue(
            eC_SaturateToInt(static_cast<double>(BarValue(pkVertical)) + std::ceil(CentreY(pkTarget) - fY))));
    else if (HasHorizontal(m_ubTargetDirection) && pkHorizontal)
        pkHorizontal->SetValue(CGUIValue(
            eC_SaturateToInt(static_cast<double>(BarValue(pkHorizontal)) + std::ceil(CentreX(pkTarget) - fX))));
    // Only the base animation is stopped here; the target is focussed directly afterwards.
    CGUIScrollView::StopScrollingAnimation();
    m_kTarget = pkTarget;
    pkTarget->RequestFocus();
}

void CGUITouchScrollView::ScrollToFocussedObject()
{
    ScrollToObjectAnimated(CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject());
}

void CGUITouchScrollView::ScrollToObjectAnimated(CGUIObject* pkObject)
{
    if (!IsSnapping())
        return;
    if (!pkObject)
    {
        m_kTarget = nullptr;
        return;
    }
    if (!GetClipper() || !pkObject->IsDescendantOf(GetClipper()))
        return;
    if (m_bOnlyScrollToDirectChildren)
    {
        pkObject = DirectChildOf(pkObject);
        if (!pkObject)
            return;
    }
    float fX, fY;
    TargetPoint(fX, fY);
    // The target is recorded before the distance check, so an object already in place still
    // becomes the one StopScrollingAnimation focusses.
    m_kTarget = pkObject;
    // Within 1 px counts as arrived.
    if (CalcDistanceToObject(pkObject, fX, fY) < 1.0f)
    {
        StopScrollingAnimation();
        return;
    }
    // Setting the animating axes to the target direction, with a target set, makes DoAnimate
    // select the target phase when the centre and the inertia are positive.
    m_ubAnimatingAxes = m_ubTargetDirection;
    StartScrollingAnimation();
}

void CGUITouchScrollView::StopScrollingAnimation()
{
    CGUIScrollView::StopScrollingAnimation();
    m_ubAnimatingAxes = AXES_NONE;
    // Whenever a motion ends, the target gets the focus, as long as the handle still yields one.
    if (CGUIObject* pkTarget = m_kTarget.Get())
        pkTarget->RequestFocus();
}

bool CGUITouchScrollView::TargetPhase(float& fDistanceX, float& fDistanceY)
{
    // Closes on the target geometrically, with the velocity set to the remaining offset divided by
    // the inertia. At inertia 3, an offset of 90 gives 30 px, then 60 gives 20, then 40 gives
    // 13.3. Under 1 px of combined distance the motion stops, and false skips this tick's move.
    // Otherwise the distances go back to DoAnimate for its minimum-step and arrival checks.
    float fX, fY;
    TargetPoint(fX, fY);
    const CGUIObject* pkTarget = m_kTarget.Get();
    // Only the axes of TargetDirection approach: the other one has no target
    // coordinate, is never moved, and so counts as arrived and at rest.
    const bool bHorizontal = HasHorizontal(m_ubTargetDirection);
    const bool bVertical = HasVertical(m_ubTargetDirection);
    const float fOffsetX = bHorizontal ? CentreX(pkTarget) - fX : 0.0f;
    const float fOffsetY = bVertical ? CentreY(pkTarget) - fY : 0.0f;
    fDistanceX = std::fabs(fOffsetX);
    fDistanceY = std::fabs(fOffsetY);
    if (std::sqrt(fDistanceX * fDistanceX + fDistanceY * fDistanceY) < 1.0f)
    {
        StopScrollingAnimation();
        return false;
    }
    m_fVelocityX = fOffsetX / GetScrollingInertia();
    m_fVelocityY = fOffsetY / GetScrollingInertia();
    return true;
}

bool CGUITouchScrollView::KineticPhase(unsigned int uiElapsed, float fSpeed)
{
    // Eases the velocity from its start value to zero over m_fEasingDuration ms, counted from the
    // last drag move.
    CGUIEasing kEasing;
    const float fT = static_cast<float>(uiElapsed);
    m_fVelocityX = kEasing(m_eEasingType, fT, m_fStartVelocityX, -m_fStartVelocityX, m_fEasingDuration);
    m_fVelocityY = kEasing(m_eEasingType, fT, m_fStartVelocityY, -m_fStartVelocityY, m_fEasingDuration);
    // If the next step would take a bar out of its range, the current and start velocities both
    // reverse and scale by the bounce factor, so the ease continues from the rebound. A factor of
    // 0 stops the motion at the edge.
    if ((HasHorizontal(m_ubTargetDirection) && LeavesRange(GetHorizontalScrollBar(), m_fVelocityX)) ||
        (HasVertical(m_ubTargetDirection) && LeavesRange(GetVerticalScrollBar(), m_fVelocityY)))
    {
        m_fVelocityX *= -m_fBounceBackFactor;
        m_fVelocityY *= -m_fBounceBackFactor;
        m_fStartVelocityX *= -m_fBounceBackFactor;
        m_fStartVelocityY *= -m_fBounceBackFactor;
    }
    // fSpeed is the speed before this tick's ease. Below 3 px per 20 ms, along the target
    // direction and with a target point, the motion ends in a snap to the nearest object, or stops
    // when there is none; false skips the move.
    if (std::fabs(fSpeed) < cfSnapSpeed && m_ubAnimatingAxes == m_ubTargetDirection && m_fTargetPositionCenter > 0.0f)
    {
        float fX, fY;
        TargetPoint(fX, fY);
        if (CGUIObject* pkClosest = FindClosestObjectToPosition(GetClipper(), fX, fY))
            ScrollToObjectAnimated(pkClosest);
        else
            StopScrollingAnimation();
        return false;
    }
    return true;
}

bool CGUITouchScrollView::MoveBar(CGUIScrollBar* pkBar, float fVelocity)
{
    // Reports whether the bar value changed; it is false, for example, when the bar is held at an
    // end of its range.
    const int iOld = BarValue(pkBar);
    pkBar->SetValue(CGUIValue(eC_SaturateToInt(static_cast<double>(iOld) + eC_SaturateToInt(fVelocity))));
    return BarValue(pkBar) != iOld;
}

void CGUITouchScrollView::DoAnimate(const float&)
{
    // With no axes animating, the base animation is stopped, yet the tick still runs.
    if (m_ubAnimatingAxes == AXES_NONE)
        CGUIScrollView::StopScrollingAnimation();
    // Elapsed time counts from the last drag move, which the kinetic ease uses as its clock.
    const unsigned int uiElapsed = Now() - m_uiLastDragMoveTime;
    const float fSpeed = std::sqrt(m_fVelocityX * m_fVelocityX + m_fVelocityY * m_fVelocityY);
    float fDistanceX = 0.0f;
    float fDistanceY = 0.0f;
    // The target phase needs a live target, animating axes equal to the target direction, a
    // positive target centre and a positive inertia; otherwise the kinetic phase runs.
    const bool bTargetPhase = m_kTarget && m_ubAnimatingAxes == m_ubTargetDirection &&
                              m_fTargetPositionCenter > 0.0f && GetScrollingInertia() > 0.0f;
    if (bTargetPhase ? !TargetPhase(fDistanceX, fDistanceY) : !KineticPhase(uiElapsed, fSpeed))
        return;

    // The distances are non-zero only after the target phase. A step under 1 px is raised to 1 px
    // with its sign kept, so an offset of 2 at inertia 3 (0.67 px) still moves.
    if (m_kTarget && m_fTargetPositionCenter >= 0.0f && (fDistanceX > 0.0f || fDistanceY > 0.0f))
    {
        if (HasHorizontal(m_ubTargetDirection) && std::fabs(m_fVelocityX) < 1.0f)
            m_fVelocityX = m_fVelocityX < 0.0f ? -1.0f : 1.0f;
        if (HasVertical(m_ubTargetDirection) && std::fabs(m_fVelocityY) < 1.0f)
            m_fVelocityY = m_fVelocityY < 0.0f ? -1.0f : 1.0f;
    }
    CGUIScrollBar* pkHorizontal = GetHorizontalScrollBar();
    // A bar that no longer moves while a target is set ends the motion; without a target, the
    // kinetic motion runs on to its duration.
    if (HasHorizontal(m_ubTargetDirection) && pkHorizontal && !MoveBar(pkHorizontal, m_fVelocityX) && m_kTarget)
        StopScrollingAnimation();
    CGUIScrollBar* pkVertical = GetVerticalScrollBar();
    if (HasVertical(m_ubTargetDirection) && pkVertical && !MoveBar(pkVertical, m_fVelocityY) && m_kTarget)
        StopScrollingAnimation();

    if (m_kTarget)
    {
        // With a target, the motion ends once the pre-tick speed reaches the remaining distance
        // measured before this tick's move; without one, it ends once the elapsed time exceeds the
        // easing duration.
        if (m_ubAnimatingAxes == m_ubTargetDirection && m_fTargetPositionCenter > 0.0f &&
            std::fabs(fSpeed) >= std::sqrt(fDistanceX * fDistanceX + fDistanceY * fDistanceY))
            StopScrollingAnimation();
    }
    else if (static_cast<float>(uiElapsed) > m_fEasingDuration)
        StopScrollingAnimation();
}

// From version 5 on, the base record comes first and the touch fields sit between comment tags;
// older records hold the touch fields first and the base record after them. The floats pass
// through FiniteOr, and the easing type keeps only its low eight bits.
void CGUITouchScrollView::ReadFromStream()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion =
        ReadStreamingHeader(TOUCHSCROLLVIEW_CLASS_VERSION, TOUCHSCROLLVIEW_OLDEST_CLASS_VERSION);
    if (uiVersion >= 5)
    {
        CGUIScrollView::ReadFromStream();
        kReader.DeleteCommentTag("GUITouchScrollView");
    }
    m_ubTargetDirection = static_cast<unsigned char>(kReader.ReadInt("TargetDirection"));
    m_fTargetPositionCenter = FiniteOr(kReader.ReadFloat("TargetPositionCenter"), -1.0f);
    m_bOnlyScrollToDirectChildren = kReader.ReadBool("OnlyScrollToDirectChildren");
    m_bKineticScrollingVertical = kReader.ReadBool("KineticScrollingVertical");
    m_bKineticScrollingHorizontal = kReader.ReadBool("KineticScrollingHorizontal");
    m_fBounceBackFactor = FiniteOr(kReader.ReadFloat("BounceBackFactor"), 0.0f);
    m_eEasingType = static_cast<CGUIEasing::EasingType_t>(kReader.ReadInt("EasingType") & 0xFF);
    m_fEasingDuration = FiniteOr(static_cast<float>(kReader.ReadInt("EasingDuration")), 2000.0f);
    if (uiVersion >= 5)
        kReader.DeleteCommentTag("/GUITouchScrollView");
    else
        CGUIScrollView::ReadFromStream();
}

// Writes the base record first and then the tagged touch fields, the order that the
// version-5-and-later branch of ReadFromStream reads.
void CGUITouchScrollView::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, TOUCHSCROLLVIEW_CLASS_VERSION);
    CGUIScrollView::WriteToStream(false);
    kWriter.WriteCommentTag("GUITouchScrollView");
    kWriter.WriteInt(m_ubTargetDirection, "TargetDirection");
    kWriter.WriteFloat(m_fTargetPositionCenter, "TargetPositionCenter");
    kWriter.WriteBool(m_bOnlyScrollToDirectChildren, "OnlyScrollToDirectChildren");
    kWriter.WriteBool(m_bKineticScrollingVertical, "KineticScrollingVertical");
    kWriter.WriteBool(m_bKineticScrollingHorizontal, "KineticScrollingHorizontal");
    kWriter.WriteFloat(m_fBounceBackFactor, "BounceBackFactor");
    kWriter.WriteInt(m_eEasingType, "EasingType");
    kWriter.WriteInt(eC_SaturateToInt(m_fEasingDuration), "EasingDuration");
    kWriter.WriteCommentTag("/GUITouchScrollView");
    WriteStreamingFooter(bWriteClassID);
}
