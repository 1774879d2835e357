#ifndef GUIBLENDBUTTON_H
#define GUIBLENDBUTTON_H

#include "Include/Core/Control/GUIButton.h"

// An image button that fades a new state image in over the old one (or
// cross-fades the two) along a linear curve, in 25 ms steps of the framework
// timer, instead of switching at once.
class CGUIBlendButton : public CGUIButton
{
public:
    static constexpr int CONTROL_CLASS_ID = -27;
    static constexpr unsigned int BLENDBUTTON_CLASS_VERSION = 2;
    static constexpr unsigned int BLENDBUTTON_OLDEST_CLASS_VERSION = 0;
    // The timer step of a blend, milliseconds.
    static constexpr unsigned int BLEND_STEP = 25;

    CGUIBlendButton();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDraw();
    // Advances the blend by the intervals the timer reports and asks for a redraw.
    virtual void DoAnimate(const float& fIntervals);

    // A duration of 0 shows a new image at once.
    void SetBlendDuration(unsigned int uiDuration) { m_uiBlendDuration = uiDuration; }
    unsigned int GetBlendDuration() const { return m_uiBlendDuration; }
    void SetCrossFade(bool bCrossFade) { m_bCrossFade = bCrossFade; }
    bool GetCrossFade() const { return m_bCrossFade; }

private:
    // Blits the previous image at ubPrevious (unless the new one is opaque) and the
    // state image at ubAlpha, by the blit type.
    void Blend(ImageResource_t eImage, unsigned char ubPrevious, unsigned char ubAlpha);

    ImageResource_t m_ePrevious;
    ImageResource_t m_eCurrent;
    float m_fElapsed;
    unsigned int m_uiBlendDuration;
    bool m_bCrossFade;
};

#endif
