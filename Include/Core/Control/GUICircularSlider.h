#ifndef GUICIRCULARSLIDER_H
#define GUICIRCULARSLIDER_H

#include "Include/Core/Control/GUIAbstractBar.h"

// A dial-like slider: a knob image moves on a circle around the object's centre
// between a start and an end angle, and the value is linear in the knob's angle.
// Angles are degrees from 12 o'clock, growing clockwise. A touch or drag anywhere
// on the object turns the knob to the angle of the touch; with smooth control the
// knob stays at that angle, otherwise it snaps to the value's angle.
class CGUICircularSlider : public CGUIAbstractBar
{
public:
    static constexpr int CONTROL_CLASS_ID = -6;
    static constexpr unsigned int CIRCULARSLIDER_CLASS_VERSION = 1;
    static constexpr unsigned int CIRCULARSLIDER_OLDEST_CLASS_VERSION = 1;

    // Radius 80, angles 0 to 360, range 0..10 with step 1, value 0, min-based.
    CGUICircularSlider();
    virtual ~CGUICircularSlider();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoDragEnd(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual bool DoDraw();
    virtual bool SetValue(const CGUIValue& kValue);
    using CGUIAbstractBar::SetValue;

    void Init(const float& fRadius, const float& fStartAngle, const float& fEndAngle, const int& iValue,
              const int& iMinimum, const int& iMaximum, const unsigned int& uiStepSize,
              const CGUIRange::Base_t& eBase);
    // Releases the old images, requests the new ones; the knob size follows the
    // normal knob's height, at least the minimum knob size.
    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnobNormal,
                   const ImageResource_t& eKnobHighlighted, const ImageResource_t& eKnobPressed,
                   const ImageResource_t& eKnobGrayedOut);
    // The angle from the value.
    void UpdateAngle();
    // The value from the angle.
    void UpdateValue();
    // Places the knob at the angle (the argument is not used).
    void CalculateKnobRect(const int& iValue);
    // Releases the five images; the IDs stay stored.
    void DeInit();

    void SetSmoothControl(bool bSmooth) { m_bSmoothControl = bSmooth; }
    float GetAngle() const { return m_fAngle; }
    float GetStartAngle() const { return m_fStartAngle; }
    float GetEndAngle() const { return m_fEndAngle; }
    float GetKnobSize() const { return m_fKnobSize; }
    // Relative to the object.
    const CGUIRect& GetKnobRect() const { return m_kKnobRect; }
    ImageResource_t GetCurrentKnobImage() const;

private:
    void RequestImages();
    bool SetFromTouch(const float& fX, const float& fY);
    float ClampedAngle(float fAngle) const;

    CGUIRect m_kKnobRect;
    ImageResource_t m_eBackground;
    ImageResource_t m_eKnobNormal;
    ImageResource_t m_eKnobHighlighted;
    ImageResource_t m_eKnobPressed;
    ImageResource_t m_eKnobGrayedOut;
    float m_fKnobSize;
    float m_fMinKnobSize;
    bool m_bSmoothControl;
    float m_fRadius;
    float m_fStartAngle;
    float m_fEndAngle;
    float m_fAngle;
    // Released images keep their IDs: only held ones are given back.
    bool m_bHeld;
};

#endif
