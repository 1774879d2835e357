/*
 * Slides one object by the size of the source while the other stays still. InitTransition stores
 * the source's origin and places the destination one source width or height off that origin in the
 * enter direction, or on the origin itself in the leave modes. It then draws the moving object
 * above the still one. UpdateTransition moves only the moving object and invalidates its area
 * before and after each move. Nothing is restored at the end.
 */
#include "dynamics/GUITransitionEnterLeave.h"

#include "Include/Core/Control/GUI.h"

CGUITransitionEnterLeave::CGUITransitionEnterLeave(const unsigned int& uiDuration, const EnterLeaveMode_t& eMode,
                                                   const CGUIEasing::EasingType_t& eEasing,
                                                   const bool& bDeleteAfterFinish)
    : CGUITransitionBase(uiDuration, bDeleteAfterFinish), m_eMode(eMode), m_fX0(0.0f), m_fY0(0.0f), m_eEasing(eEasing)
{
}

void CGUITransitionEnterLeave::InitTransition()
{
    CGUIObject* pkSource = GetSource();
    CGUIObject* pkDestination = GetDestination();
    // Without a source, the origin is 0, 0 and the size is 0, so the destination starts at 0, 0.
    m_fX0 = pkSource ? pkSource->GetRelXPos() : 0.0f;
    m_fY0 = pkSource ? pkSource->GetRelYPos() : 0.0f;
    const float fW = pkSource ? pkSource->GetWidth() : 0.0f;
    const float fH = pkSource ? pkSource->GetHeight() : 0.0f;
    if (pkDestination)
    {
        float fX = m_fX0;
        float fY = m_fY0;
        switch (m_eMode)
        {
        case ENTER_FROM_LEFT:
            fX -= fW;
            break;
        case ENTER_FROM_RIGHT:
            fX += fW;
            break;
        case ENTER_FROM_TOP:
            fY -= fH;
            break;
        case ENTER_FROM_BOTTOM:
            fY += fH;
            break;
        // In the leave modes, the destination starts exactly on the source.
        default:
            break;
        }
        pkDestination->SetRelXPos(fX);
        pkDestination->SetRelYPos(fY);
    }
    // The moving object is drawn above the still one.
    if (pkSource && pkDestination && CGUI::ms_pkInstance)
    {
        if (IsEnter())
            CGUI::ms_pkInstance->DrawOnTopOf(pkDestination, pkSource);
        else
            CGUI::ms_pkInstance->DrawOnTopOf(pkSource, pkDestination);
    }
}

void CGUITransitionEnterLeave::UpdateTransition(float fProgress)
{
    CGUIObject* pkMoving = IsEnter() ? GetDestination() : GetSource();
    if (!pkMoving)
        return;
    // The frame size comes from GetMovedSize, which uses the root's size when there is no source,
    // unlike the zero size used in InitTransition.
    float fW = 0.0f;
    float fH = 0.0f;
    GetMovedSize(fW, fH);
    // The area is invalidated before and after the move, so both the old and the new position are
    // redrawn.
    pkMoving->InvalidateArea();
    switch (m_eMode)
    {
    case ENTER_FROM_LEFT:
        // With x0 100, width 300 and a linear curve, progress 0 gives 100 - 300 = -200 and
        // progress 1 gives 400 - 300 = 100, which is the source's place.
        pkMoving->SetRelXPos(Ease(m_eEasing, fProgress, m_fX0, fW) - fW);
        break;
    case ENTER_FROM_RIGHT:
        pkMoving->SetRelXPos(Ease(m_eEasing, fProgress, m_fX0, -fW) + fW);
        break;
    case ENTER_FROM_TOP:
        pkMoving->SetRelYPos(Ease(m_eEasing, fProgress, m_fY0, fH) - fH);
        break;
    case ENTER_FROM_BOTTOM:
        pkMoving->SetRelYPos(Ease(m_eEasing, fProgress, m_fY0, -fH) + fH);
        break;
    case LEAVE_TO_LEFT:
        // The source moves from x0 to one full width to the left of it.
        pkMoving->SetRelXPos(Ease(m_eEasing, fProgress, m_fX0, -fW));
        break;
    case LEAVE_TO_RIGHT:
        pkMoving->SetRelXPos(Ease(m_eEasing, fProgress, m_fX0, fW));
        break;
    case LEAVE_TO_TOP:
        pkMoving->SetRelYPos(Ease(m_eEasing, fProgress, m_fY0, -fH));
        break;
    case LEAVE_TO_BOTTOM:
        pkMoving->SetRelYPos(Ease(m_eEasing, fProgress, m_fY0, fH));
        break;
    }
    pkMoving->InvalidateArea();
}
