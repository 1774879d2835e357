#ifndef GUIBASESLIDER_H
#define GUIBASESLIDER_H

#include "Include/Core/Control/GUIAbstractBar.h"
#include "core/GUICommonEnums.h"
#include "core/GUIPoint.h"

// The linear slider: a knob that moves along a horizontal or vertical track and
// sets the range's value from its position, drawn as a grey track line and a
// round knob in the colour of the slider's state.
//
// Positions are pixels relative to the object along the slider's axis. The knob's
// leading edge travels between the minimum and the maximum position (the track
// distance from either end); its centre marks the value. A tap jumps the value to
// the tap (scroll mode 1) or pages toward it (mode 2); a drag moves the knob with
// the finger and the value in steps, and at the drag's end the knob snaps to the
// value. Mode 2 drags only from the knob, mode 0 takes no touch at all.
class CGUIBaseSlider : public CGUIAbstractBar
{
public:
    static constexpr int CONTROL_CLASS_ID = -17;
    static constexpr unsigned int BASESLIDER_CLASS_VERSION = 5;
    static constexpr unsigned int BASESLIDER_OLDEST_CLASS_VERSION = 0;

    enum ScrollMode_t : unsigned char
    {
        SCROLL_MODE_NONE = 0,
        SCROLL_MODE_JUMP = 1,
        SCROLL_MODE_PAGE = 2
    };

    // Horizontal, range 0..0, step 0, value 0, based at the minimum.
    CGUIBaseSlider();
    CGUIBaseSlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const int& iValue, const int& iMinimum,
                   const int& iMaximum, const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase,
                   const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& uiID = 0);
    virtual ~CGUIBaseSlider() {}

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual bool DoDragEnd(const float& fX, const float& fY);
    // A change of the length along the axis recomputes the knob's travel.
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    // False when the orientation is neither horizontal nor vertical.
    virtual bool DoDraw();

    // The knob's rectangle relative to the object: under the finger while a drag moves
    // it, otherwise at the range's level.
    virtual CGUIRect CalculateKnobRect();

    // Sets the value for an absolute point and keeps the point for the drawing.
    void SetSliderPos(const float& fX, const float& fY);
    void SetSliderTrackDistance(float fDistance);
    // The size along the slider's axis is raised to the minimum knob size.
    void SetKnobSizeHorizontal(const float& fSize);
    void SetKnobSizeVertical(const float& fSize);

    CGUICommonEnums::Orientation_t GetOrientation() const { return m_eOrientation; }
    float GetMinPos() const { return m_fMinPos; }
    float GetMaxPos() const { return m_fMaxPos; }
    float GetKnobSizeHorizontal() const { return m_fKnobSizeHorizontal; }
    float GetKnobSizeVertical() const { return m_fKnobSizeVertical; }
    float GetSliderTrackDistance() const { return m_fTrackDistance; }
    // The knob's absolute rectangle as last drawn, its hit area.
    const CGUIRect& GetKnobRect() const { return m_kKnobRect; }
    bool IsDragging() const { return m_bDragging; }
    bool IsKnobGrabbed() const { return m_bKnobGrabbed; }
    unsigned char GetScrollMode() const { return m_ubScrollMode; }
    void SetScrollMode(unsigned char ubMode) { m_ubScrollMode = ubMode; }
    int GetScrollDistance() const { return m_iScrollDistance; }
    void SetScrollDistance(int iDistance) { m_iScrollDistance = iDistance; }

protected:
    // Drawing subclasses keep the knob's absolute rectangle here.
    void SetKnobRect(const CGUIRect& kRect) { m_kKnobRect = kRect; }
    // The slider's length and knob size along its axis, its thickness and knob size across.
    float AxisLength() const;
    float AxisKnobSize() const;

private:
    void Init(const int& iValue, const int& iMinimum, const int& iMaximum, const unsigned int& uiStepSize,
              const CGUIRange::Base_t& eBase);
    void CalculateKnobTravel();
    // The range's value for an absolute point, clamped to the range.
    int ValueAt(const float& fX, const float& fY) const;
    bool IsInKnob(const float& fX, const float& fY) const;

    CGUICommonEnums::Orientation_t m_eOrientation;
    bool m_bDragging;
    bool m_bKnobGrabbed;
    // A drag of this slider's mode moves the knob: it follows the finger until the
    // drag ends. Every drag sets the dragging flag, also one the mode refuses, whose
    // knob stays at the value.
    bool m_bKnobFollowsFinger;
    CGUIPoint m_kSliderPos;
    CGUIRect m_kKnobRect;
    float m_fMaxPos;
    float m_fMinPos;
    float m_fKnobSizeHorizontal;
    float m_fKnobSizeVertical;
    float m_fTrackDistance;
    float m_fGrabOffset;
    float m_fMinKnobSize;
    unsigned char m_ubScrollMode;
    int32_t m_iScrollDistance;
};

#endif
