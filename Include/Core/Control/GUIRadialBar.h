#ifndef GUIRADIALBAR_H
#define GUIRADIALBAR_H

#include "Include/Core/Control/GUIAbstractBar.h"
#include "core/GUIColorPropertyObserver.h"

// The bar's value on a circle: an unfilled arc or ring from the start to the end
// angle and over it a filled part whose angular length is the level times the
// extent. Angles are the graphics wrapper's: degrees, 0 pointing right, growing
// counter-clockwise. The arc is laid out clockwise from the start angle: a
// min-based range fills from the start angle clockwise, a max-based one from the
// end angle counter-clockwise. It exists only as the radial progress bar or the
// radial slider.
class CGUIRadialBar : public CGUIAbstractBar, public CGUIColorPropertyObserver
{
public:
    static constexpr unsigned int RADIALBAR_CLASS_VERSION = 1;
    static constexpr unsigned int RADIALBAR_OLDEST_CLASS_VERSION = 1;
    static constexpr unsigned int INDEX_UNFILLEDCOLOR = 0;
    static constexpr unsigned int INDEX_FILLEDCOLOR = 1;

    // A ring 10 pixels wide from 225 to -45 degrees until a record says otherwise.
    CGUIRadialBar();
    virtual ~CGUIRadialBar() {}

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDraw();
    virtual void DrawUnfilled();
    virtual void DrawFilled();

    unsigned int GetFilledColor() const { return GetColorValue(INDEX_FILLEDCOLOR); }
    // Recomputes the extent.
    void SetAngles(const float& fStart, const float& fEnd);
    void SetUseArcs(bool bUseArcs) { m_bUseArcs = bUseArcs; }
    void SetBarWidth(const float& fWidth) { m_fBarWidth = fWidth; }
    bool GetUseArcs() const { return m_bUseArcs; }
    float GetBarWidth() const { return m_fBarWidth; }
    float GetStartAngle() const { return m_fStartAngle; }
    float GetEndAngle() const { return m_fEndAngle; }
    float GetExtent() const { return m_fExtent; }

protected:
    // The angle where the filled part ends: the start angle less the filled length
    // for a min-based range, the end angle plus it for a max-based one.
    float ValueAngle() const;
    // The filled arc or ring from its first angle to the value angle.
    void DrawFilledPart();

private:
    void DrawShape(const float& fFirst, const float& fSecond);

    bool m_bUseArcs;
    float m_fBarWidth;
    float m_fStartAngle;
    float m_fEndAngle;
    float m_fExtent;
};

// The radial bar as a control of its own, with the step keys.
class CGUIRadialProgressBar : public CGUIRadialBar
{
public:
    static constexpr int CONTROL_CLASS_ID = -68;
    static constexpr unsigned int RADIALPROGRESSBAR_CLASS_VERSION = 1;
    static constexpr unsigned int RADIALPROGRESSBAR_OLDEST_CLASS_VERSION = 1;

    // Range 0..100, value 0, not focussable.
    CGUIRadialProgressBar();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    // One step size down or up, clamped by the range; both are consumed.
    virtual bool Decrease();
    virtual bool Increase();
    virtual bool IsHighlightable() const { return false; }
};

// The radial bar with a knob on the ring at the value's angle; a touch anywhere
// sets the value from the angle of the touch around the centre, in whole
// hundredths of the range. A touch in the gap of the ring goes to the nearer end.
class CGUIRadialSlider : public CGUIRadialBar
{
public:
    static constexpr int CONTROL_CLASS_ID = -69;
    static constexpr unsigned int RADIALSLIDER_CLASS_VERSION = 1;
    static constexpr unsigned int RADIALSLIDER_OLDEST_CLASS_VERSION = 1;

    // Range 0..100, value 0, not focussable, without knob.
    CGUIRadialSlider();
    virtual ~CGUIRadialSlider();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual bool DoDragEnd(const float& fX, const float& fY);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual bool SetValue(const CGUIValue& kValue);
    using CGUIRadialBar::SetValue;
    virtual void DrawFilled();

    void CalculateImageSizes();
    // Requested here, released when replaced.
    void SetKnobImage(const ImageResource_t& eKnob);
    ImageResource_t GetKnobImage() const { return m_eKnob; }

private:
    bool SetFromTouch(const float& fX, const float& fY);

    ImageResource_t m_eKnob;
    float m_fKnobWidth;
    float m_fKnobHeight;
    bool m_bUpdating;
};

#endif
