/*
 * Moves the source and the destination together by one size of the source, or of the root when
 * there is no source. The destination follows one size behind and ends on the source's original
 * place. InitTransition records the source's origin and hides the destination until the first
 * frame. EndTransition puts the source back on its origin.
 */
#include "dynamics/GUITransitionPush.h"

CGUITransitionPush::CGUITransitionPush(const unsigned int& uiDuration, const PushMode_t& eMode,
                                       const CGUIEasing::EasingType_t& eEasing, const bool& bDeleteAfterFinish)
    : CGUITransitionBase(uiDuration, bDeleteAfterFinish), m_eMode(eMode), m_fX0(0.0f), m_fY0(0.0f), m_eEasing(eEasing)
{
}

void CGUITransitionPush::InitTransition()
{
    CGUIObject* pkSource = GetSource();
    // Without a source, the origin is 0, 0.
    m_fX0 = pkSource ? pkSource->GetRelXPos() : 0.0f;
    m_fY0 = pkSource ? pkSource->GetRelYPos() : 0.0f;
    // Not shown at its own place before the first frame moves it.
    if (CGUIObject* pkDestination = GetDestination())
        pkDestination->SetInvisible(true);
}

void CGUITransitionPush::UpdateTransition(float fProgress)
{
    CGUIObject* pkSource = GetSource();
    CGUIObject* pkDestination = GetDestination();
    // The destination is shown again on every frame, and this frame has already placed it.
    if (pkDestination)
        pkDestination->SetInvisible(false);
    float fW = 0.0f;
    float fH = 0.0f;
    GetMovedSize(fW, fH);
    const bool bHorizontal = m_eMode == PUSH_RIGHT || m_eMode == PUSH_LEFT;
    const float fSize = bHorizontal ? fW : fH;
    const float fSign = (m_eMode == PUSH_RIGHT || m_eMode == PUSH_DOWN) ? 1.0f : -1.0f;
    // For PUSH_RIGHT with x0 0, width 400 and a linear curve at progress 0.5, the source is at 200
    // and the destination at -200. At progress 1, the source is at 400 and the destination at 0.
    const float fValue = Ease(m_eEasing, fProgress, bHorizontal ? m_fX0 : m_fY0, fSign * fSize);
    const float fDestination = fValue - fSign * fSize;
    if (bHorizontal)
    {
        if (pkSource)
            pkSource->SetRelXPos(fValue);
        if (pkDestination)
            pkDestination->SetRelXPos(fDestination);
    }
    else
    {
        if (pkSource)
            pkSource->SetRelYPos(fValue);
        if (pkDestination)
            pkDestination->SetRelYPos(fDestination);
    }
    if (pkSource)
        pkSource->InvalidateArea();
    if (pkDestination)
        pkDestination->InvalidateArea();
}

void CGUITransitionPush::EndTransition()
{
    // Only the source goes back to its origin. The destination stays where the last frame left it,
    // which is that same origin.
    if (CGUIObject* pkSource = GetSource())
    {
        pkSource->SetRelXPos(m_fX0);
        pkSource->SetRelYPos(m_fY0);
    }
}
