#ifndef GUITRANSITIONBLEND_H
#define GUITRANSITIONBLEND_H

#include "core/GUIRect.h"
#include "dynamics/GUITransitionBase.h"

// Fades and zooms from source to destination. The cross-fade, fade-out-in and
// zoom modes draw both objects from snapshots (bitmap planes) and fade the
// planes; the two alpha modes fade the live objects instead.
class CGUITransitionBlend : public CGUITransitionBase
{
public:
    enum BlendMode_t : unsigned char
    {
        BLEND_CROSSFADE = 0,
        BLEND_FADE_OUT_IN = 1,
        BLEND_ZOOM_OUT = 2,
        BLEND_ZOOM_IN = 3,
        BLEND_CROSSFADE_ALPHA = 4,
        BLEND_FADE_OUT_IN_ALPHA = 5
    };

    CGUITransitionBlend(const unsigned int& uiDuration, const BlendMode_t& eMode,
                        const CGUIEasing::EasingType_t& eEasing, const bool& bDeleteAfterFinish);

protected:
    virtual void InitTransition();
    virtual void UpdateTransition(float fProgress);
    virtual void EndTransition();

private:
    bool IsZoom() const { return m_eMode == BLEND_ZOOM_OUT || m_eMode == BLEND_ZOOM_IN; }
    // To the plane in the snapshot modes, to the object in the alpha modes.
    void ApplyAlpha(CGUIObject* pkObject, float fAlpha) const;
    // The remembered rectangle resized to the eased size about its centre.
    static void PlaceCentred(CGUIObject& kObject, const CGUIRect& kRect, float fWidth, float fHeight);

    BlendMode_t m_eMode;
    CGUIEasing::EasingType_t m_eEasing;
    bool m_bUseSnapshots;
    CGUIRect m_kSourceRect;
    CGUIRect m_kDestinationRect;
};

#endif
