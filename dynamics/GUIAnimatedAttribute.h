/*
 * Holds one eased attribute of an animation as plain data: which object attribute, which easing
 * curve, and the start and target values, with getters and setters that an animation uses while
 * loading or running. GetValue builds a CGUIEasing on the spot and hands it the elapsed time, the
 * start, the distance to the target and the duration, so the curve alone decides the shape of the
 * motion.
 */
#ifndef GUIANIMATEDATTRIBUTE_H
#define GUIANIMATEDATTRIBUTE_H

#include "dynamics/GUIEasing.h"

// One eased attribute of an animation: which attribute, along which curve, from
// which start value to which target value.
class CGUIAnimatedAttribute
{
public:
    enum AnimatedAttribute_t : signed char
    {
        ATTR_XPOS = 0,
        ATTR_YPOS = 1,
        ATTR_WIDTH = 2,
        ATTR_HEIGHT = 3,
        ATTR_ALPHA = 4,
        // The default constructor uses this value, and an animation that applies attributes sets
        // nothing for it.
        ATTR_NONE = -1
    };

    CGUIAnimatedAttribute()
        : m_eAttribute(ATTR_NONE), m_eEasing(CGUIEasing::EASE_NONE), m_fStartValue(0.0f), m_fTargetValue(0.0f)
    {
    }
    CGUIAnimatedAttribute(const AnimatedAttribute_t& eAttribute, const CGUIEasing::EasingType_t& eEasing,
                          const float& fStartValue, const float& fTargetValue)
        : m_eAttribute(eAttribute), m_eEasing(eEasing), m_fStartValue(fStartValue), m_fTargetValue(fTargetValue)
    {
    }

    AnimatedAttribute_t GetAttributeType() const { return m_eAttribute; }
    CGUIEasing::EasingType_t GetEasingType() const { return m_eEasing; }
    void SetEasingType(const CGUIEasing::EasingType_t& eEasing) { m_eEasing = eEasing; }
    float GetStartValue() const { return m_fStartValue; }
    void SetStartValue(const float& fValue) { m_fStartValue = fValue; }
    float GetTargetValue() const { return m_fTargetValue; }
    void SetTargetValue(const float& fValue) { m_fTargetValue = fValue; }

    // The eased value at the elapsed time of an animation of the given duration.
    float GetValue(unsigned int uiElapsed, unsigned int uiDuration) const
    {
        CGUIEasing kEasing;
        // The fourth argument is the change and not the target: a start of 10 and a target of 50
        // pass 40.
        return kEasing(m_eEasing, static_cast<float>(uiElapsed), m_fStartValue, m_fTargetValue - m_fStartValue,
                       static_cast<float>(uiDuration));
    }

private:
    AnimatedAttribute_t m_eAttribute;
    CGUIEasing::EasingType_t m_eEasing;
    float m_fStartValue;
    float m_fTargetValue;
};

#endif
