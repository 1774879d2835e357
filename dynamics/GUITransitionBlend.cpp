/*
 * Fades or zooms from a source to a destination, either through each object's bitmap plane drawn
 * from a snapshot or through the live object's own alpha. InitTransition remembers both rectangles
 * in the zoom modes and prepares either the snapshots or a live destination alpha of 0, and it
 * sets m_bUseSnapshots, which decides the route ApplyAlpha takes. UpdateTransition turns the
 * progress into alphas or sizes for the mode and then invalidates both objects. EndTransition
 * turns snapshot drawing off and, when zooming, puts both objects back into their remembered
 * rectangles.
 */
#include "dynamics/GUITransitionBlend.h"

#include "wrappers/GUIBitmapPlane.h"

namespace
{
// The same value is passed for all four of the plane's alpha values.
void SetPlaneAlpha(CGUIObject& kObject, unsigned char ubAlpha)
{
    kObject.GetBitmapPlane().SetAlphaValues(ubAlpha, ubAlpha, ubAlpha, ubAlpha);
}

// The object is drawn from its snapshot from now on, and its plane starts at the given alpha. The
// source passes its own object alpha, and the destination passes 0.
void ShowFromSnapshot(CGUIObject& kObject, unsigned char ubPlaneAlpha)
{
    kObject.CreateSnapshot(0);
    kObject.EnableSnapshotDrawing();
    SetPlaneAlpha(kObject, ubPlaneAlpha);
}
}  // namespace

CGUITransitionBlend::CGUITransitionBlend(const unsigned int& uiDuration, const BlendMode_t& eMode,
                                         const CGUIEasing::EasingType_t& eEasing, const bool& bDeleteAfterFinish)
    : CGUITransitionBase(uiDuration, bDeleteAfterFinish), m_eMode(eMode), m_eEasing(eEasing), m_bUseSnapshots(true)
{
}

void CGUITransitionBlend::InitTransition()
{
    CGUIObject* pkSource = GetSource();
    CGUIObject* pkDestination = GetDestination();
    if (IsZoom())
    {
        if (pkSource)
            m_kSourceRect = RelativeRect(*pkSource);
        if (pkDestination)
            m_kDestinationRect = RelativeRect(*pkDestination);
    }
    // The alpha modes use no snapshots. Only the destination's own alpha is set, to 0, and the
    // source keeps its alpha as it is.
    if (m_eMode == BLEND_CROSSFADE_ALPHA || m_eMode == BLEND_FADE_OUT_IN_ALPHA)
    {
        m_bUseSnapshots = false;
        if (pkDestination)
            pkDestination->SetAlpha(0);
        return;
    }
    // The zoomed destination stays at plane alpha 0 until the end: it grows unseen.
    if (pkSource)
        ShowFromSnapshot(*pkSource, pkSource->GetAlpha());
    if (pkDestination)
        ShowFromSnapshot(*pkDestination, 0);
}

// Null objects are skipped. AlphaFromFloat truncates, so for example 127.5 becomes 127.
void CGUITransitionBlend::ApplyAlpha(CGUIObject* pkObject, float fAlpha) const
{
    if (!pkObject)
        return;
    if (m_bUseSnapshots)
        SetPlaneAlpha(*pkObject, AlphaFromFloat(fAlpha));
    else
        pkObject->SetAlpha(AlphaFromFloat(fAlpha));
}

// The centre of the rectangle is kept. For example, a rectangle at x1 10 that is 200 wide, resized
// to 100, gets x = 10 + (200 - 100) * 0.5 = 60, so its centre stays at 110.
void CGUITransitionBlend::PlaceCentred(CGUIObject& kObject, const CGUIRect& kRect, float fWidth, float fHeight)
{
    kObject.SetWidth(fWidth);
    kObject.SetHeight(fHeight);
    kObject.SetRelXPos(kRect.GetX1() + (kRect.GetWidth() - fWidth) * 0.5f);
    kObject.SetRelYPos(kRect.GetY1() + (kRect.GetHeight() - fHeight) * 0.5f);
}

void CGUITransitionBlend::UpdateTransition(float fProgress)
{
    CGUIObject* pkSource = GetSource();
    CGUIObject* pkDestination = GetDestination();
    switch (m_eMode)
    {
    case BLEND_CROSSFADE:
    case BLEND_CROSSFADE_ALPHA:
        // The source eases from 255 down to 0 while the destination eases from 0 up to 255. With a
        // linear curve at progress 0.25, the source gets 191.25, which becomes 191, and the
        // destination gets 63.75, which becomes 63.
        ApplyAlpha(pkSource, Ease(m_eEasing, fProgress, 255.0f, -255.0f));
        ApplyAlpha(pkDestination, Ease(m_eEasing, fProgress, 0.0f, 255.0f));
        break;
    case BLEND_FADE_OUT_IN:
    case BLEND_FADE_OUT_IN_ALPHA:
    {
        // Each half lasts duration / 2 in integer ms, so 1000 gives 500. At progress 0.75 of 1000
        // ms, fTime is 750 and the destination is eased at 250 of 500, which gives 127.5 and so
        // 127 on a linear curve.
        const float fHalf = static_cast<float>(GetDuration() / 2u);
        const float fTime = fProgress * static_cast<float>(GetDuration());
        // The source keeps the alpha of its last first-half frame.
        if (fProgress < 0.5f)
            ApplyAlpha(pkSource, CGUIEasing()(m_eEasing, fTime, 255.0f, -255.0f, fHalf));
        else
            ApplyAlpha(pkDestination, CGUIEasing()(m_eEasing, fTime - fHalf, 0.0f, 255.0f, fHalf));
        break;
    }
    case BLEND_ZOOM_OUT:
    case BLEND_ZOOM_IN:
    {
        // Zoom out shrinks the source from its size to 0, and zoom in grows it to twice its size.
        // The destination grows from 0 to its own size in both modes.
        const float fSign = m_eMode == BLEND_ZOOM_OUT ? -1.0f : 1.0f;
        if (pkSource)
        {
            const float fW = m_kSourceRect.GetWidth();
            const float fH = m_kSourceRect.GetHeight();
            PlaceCentred(*pkSource, m_kSourceRect, Ease(m_eEasing, fProgress, fW, fSign * fW),
                         Ease(m_eEasing, fProgress, fH, fSign * fH));
        }
        if (pkDestination)
        {
            const float fW = m_kDestinationRect.GetWidth();
            const float fH = m_kDestinationRect.GetHeight();
            PlaceCentred(*pkDestination, m_kDestinationRect, Ease(m_eEasing, fProgress, 0.0f, fW),
                         Ease(m_eEasing, fProgress, 0.0f, fH));
        }
        break;
    }
    }
    // Both objects are invalidated on every frame, in every mode.
    if (pkSource)
        pkSource->InvalidateArea();
    if (pkDestination)
        pkDestination->InvalidateArea();
}

void CGUITransitionBlend::EndTransition()
{
    CGUIObject* pkSource = GetSource();
    CGUIObject* pkDestination = GetDestination();
    // Snapshot drawing is turned off for both objects in every mode, including the alpha modes.
    if (pkSource)
        pkSource->DisableSnapshotDrawing(true);
    if (pkDestination)
        pkDestination->DisableSnapshotDrawing(true);
    if (!IsZoom())
        return;
    // Passing the rectangle's own size puts each object back exactly at its remembered X1 and Y1.
    if (pkSource)
        PlaceCentred(*pkSource, m_kSourceRect, m_kSourceRect.GetWidth(), m_kSourceRect.GetHeight());
    if (pkDestination)
        PlaceCentred(*pkDestination, m_kDestinationRect, m_kDestinationRect.GetWidth(),
                     m_kDestinationRect.GetHeight());
}
