#ifndef GUIKNOB_H
#define GUIKNOB_H

#include "core/GUIColorPropertyObserver.h"
#include "core/GUIIDTypes.h"
#include "Include/Core/Control/GUIAbstractBar.h"

#include <cstdint>

// A rotary control: the range's value follows an angle between a start and an end
// angle, taken from the finger's direction around the centre or, in axis mode,
// from horizontal or vertical drags, one degree per pixel. It is drawn as a turned
// knob image over a background image, or as a filled circle with an indicator
// line that snaps to the value's angle (or follows the finger when smooth).
//
// Angles are degrees clockwise from twelve o'clock, within -180 to 180. Equal start
// and end angles (the default constructor's) map every angle to the range's
// minimum (its maximum when max-based) and draw the indicator at the start angle.
class CGUIKnob : public CGUIAbstractBar, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -56;
    static constexpr unsigned int KNOB_CLASS_VERSION = 2;
    static constexpr unsigned int KNOB_OLDEST_CLASS_VERSION = 1;
    static constexpr unsigned int INDEX_KNOBCOLOR = 0;
    static constexpr unsigned int INDEX_LINECOLOR = 1;

    enum Orientation_t : unsigned char
    {
        ORIENTATION_HORIZONTAL = 0,
        ORIENTATION_VERTICAL = 1
    };

    CGUIKnob();
    virtual ~CGUIKnob();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual bool DoDragEnd(const float& fX, const float& fY);
    virtual bool DoDraw();
    virtual bool IsHighlightable() const { return false; }
    // The value into the range, then, when it changed, both angles at the value's level.
    virtual bool SetValue(const CGUIValue& kValue);
    using CGUIAbstractBar::SetValue;
    // The range's limits, then both angles at the value's level; no redraw.
    virtual void SetRange(const int& iMinimum, const int& iMaximum);

    void Init(const float& fStartAngle, const float& fEndAngle, const int& iValue, const int& iMinimum,
              const int& iMaximum, const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase);
    // Releases both old images, requests the new ones and keeps the knob image's size.
    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnob);
    // The current angle clamped and turned into the range's value.
    void UpdateValue();
    // The indicator's angle: the current angle when smooth, else the value's.
    void AdjustDrawAngle();

    // The finger's angle around the centre for an absolute point.
    float AngleAt(float fX, float fY) const;

    float GetStartAngle() const { return m_fStartAngle; }
    float GetEndAngle() const { return m_fEndAngle; }
    float GetCurrentAngle() const { return m_fCurrentAngle; }
    float GetDrawnAngle() const { return m_fDrawnAngle; }
    bool IsAxisControl() const { return m_bAxisControl; }
    void SetAxisControl(bool bAxis, unsigned char ubOrientation);
    unsigned char GetOrientation() const { return m_ubOrientation; }
    bool IsSmoothControl() const { return m_bSmoothControl; }
    void SetSmoothControl(bool bSmooth);
    ImageResource_t GetBackgroundImage() const { return m_eBackground; }
    ImageResource_t GetKnobImage() const { return m_eKnob; }
    unsigned int GetKnobColor() const { return m_uiKnobColor; }
    unsigned int GetLineColor() const { return m_uiLineColor; }
    float GetKnobRadius() const { return m_fKnobRadius; }
    float GetLineWidth() const { return m_fLineWidth; }
    float GetLineLength() const { return m_fLineLength; }

private:
    // Reports the range's value and puts both angles at its level.
    void ApplyValue();
    // The current and drawn angle at the value's level, with the indicator.
    void AnglesFromLevel();
    void ComputeOffsets();
    // The angle clamped to start and end, the start checked first.
    float Clamped(float fAngle) const;

    unsigned char m_ubOrientation;
    bool m_bAxisControl;
    bool m_bSmoothControl;
    ImageResource_t m_eBackground;
    ImageResource_t m_eKnob;
    uint32_t m_uiKnobColor;
    float m_fKnobRadius;
    uint32_t m_uiLineColor;
    float m_fLineWidth;
    float m_fLineLength;
    float m_fStartAngle;
    float m_fEndAngle;
    float m_fDrawnAngle;
    float m_fCurrentAngle;
    float m_fOuterX;
    float m_fInnerX;
    float m_fOuterY;
    float m_fInnerY;
    uint32_t m_uiKnobWidth;
    uint32_t m_uiKnobHeight;
};

#endif
