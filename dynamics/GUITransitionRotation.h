#ifndef GUITRANSITIONROTATION_H
#define GUITRANSITIONROTATION_H

#include "dynamics/GUITransitionBase.h"

// A flip about the planes' horizontal (axis 1) or vertical (axis 2) axis: the
// source's snapshot turns from 0 to 90 degrees, then the destination's turns on
// from 270 to 360 degrees (positive modes) or from 90 to 0 degrees (negative).
// Without a destination the steps that need one are skipped.
class CGUITransitionRotation : public CGUITransitionBase
{
public:
    enum RotationMode_t : unsigned char
    {
        ROTATE_AXIS1_POSITIVE = 0,
        ROTATE_AXIS1_NEGATIVE = 1,
        ROTATE_AXIS2_POSITIVE = 2,
        ROTATE_AXIS2_NEGATIVE = 3
    };

    CGUITransitionRotation(const unsigned int& uiDuration, const RotationMode_t& eMode,
                           const CGUIEasing::EasingType_t& eEasing, const bool& bDeleteAfterFinish);

protected:
    virtual void InitTransition();
    virtual void UpdateTransition(float fProgress);
    virtual void EndTransition();

private:
    void SetAngle(CGUIObject& kObject, float fDegrees) const;

    RotationMode_t m_eMode;
    CGUIEasing::EasingType_t m_eEasing;
    // The object being turned; a safe pointer, like source and destination.
    CSafeGUIObjectPtr m_kCurrent;
    float m_fOffset;
};

#endif
