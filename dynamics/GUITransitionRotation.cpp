/*
 * Flips a source object away and its destination into view by turning their snapshot bitmap planes
 * about one axis. InitTransition snapshots both objects and hides the destination. Each
 * UpdateTransition eases the progress into an angle towards 180 or -180 degrees, turns the current
 * object and hands over to the destination at plus or minus 90, with a 180-degree offset added to
 * the destination's angle. EndTransition clears both rotations and ends snapshot drawing.
 * m_kCurrent and m_fOffset carry the hand-over from one update to the next.
 */
#include "dynamics/GUITransitionRotation.h"

#include "wrappers/GUIBitmapPlane.h"

CGUITransitionRotation::CGUITransitionRotation(const unsigned int& uiDuration, const RotationMode_t& eMode,
                                               const CGUIEasing::EasingType_t& eEasing,
                                               const bool& bDeleteAfterFinish)
    : CGUITransitionBase(uiDuration, bDeleteAfterFinish), m_eMode(eMode), m_eEasing(eEasing), m_fOffset(0.0f)
{
}

void CGUITransitionRotation::InitTransition()
{
    CGUIObject* pkSource = GetSource();
    CGUIObject* pkDestination = GetDestination();
    if (pkSource)
    {
        pkSource->CreateSnapshot(0);
        pkSource->EnableSnapshotDrawing();
    }
    if (pkDestination)
    {
        pkDestination->CreateSnapshot(0);
        pkDestination->EnableSnapshotDrawing();
        pkDestination->SetInvisible(true);
    }
    m_kCurrent = pkSource;
    m_fOffset = 0.0f;
}

void CGUITransitionRotation::SetAngle(CGUIObject& kObject, float fDegrees) const
{
    CGUIBitmapPlane& kPlane = kObject.GetBitmapPlane();
    if (m_eMode == ROTATE_AXIS1_POSITIVE || m_eMode == ROTATE_AXIS1_NEGATIVE)
        kPlane.SetXRotation(fDegrees);
    else
        kPlane.SetYRotation(fDegrees);
}

void CGUITransitionRotation::UpdateTransition(float fProgress)
{
    CGUIObject* pkCurrent = m_kCurrent.Get();
    if (!pkCurrent)
        return;
    CGUIObject* pkSource = GetSource();
    CGUIObject* pkDestination = GetDestination();
    pkCurrent->GetBitmapPlane().ResetRotation();
    const bool bPositive = m_eMode == ROTATE_AXIS1_POSITIVE || m_eMode == ROTATE_AXIS2_POSITIVE;
    // The target angle is +180 for the positive modes and -180 for the negative ones; the easing
    // type shapes how quickly the progress reaches it.
    const float fAngle = Ease(m_eEasing, fProgress, 0.0f, bPositive ? 180.0f : -180.0f);
    SetAngle(*pkCurrent, m_fOffset + fAngle);

    // Past the edge-on position the destination is the one seen; a curve that
    // swings back shows the source again.
    const bool bTurned = bPositive ? fAngle >= 90.0f : fAngle <= -90.0f;
    m_kCurrent = bTurned ? pkDestination : pkSource;
    // Example: an eased 120 in a positive mode draws the destination at 180 + 120 = 300 degrees;
    // -120 in a negative mode draws it at 180 - 120 = 60.
    m_fOffset = bTurned ? 180.0f : 0.0f;
    if (pkDestination)
        pkDestination->SetInvisible(!bTurned);
    if (pkSource)
        pkSource->SetInvisible(bTurned);

    if (CGUIObject* pkNew = m_kCurrent.Get())
    {
        SetAngle(*pkNew, m_fOffset + fAngle);
        pkNew->InvalidateArea();
    }
}

void CGUITransitionRotation::EndTransition()
{
    CGUIObject* apkObjects[] = {GetSource(), GetDestination()};
    for (CGUIObject* pkObject : apkObjects)
    {
        if (!pkObject)
            continue;
        pkObject->GetBitmapPlane().ResetRotation();
        pkObject->DisableSnapshotDrawing(true);
    }
}
