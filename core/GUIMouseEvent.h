#ifndef GUIMOUSEEVENT_H
#define GUIMOUSEEVENT_H

#include "core/GUIEvent.h"

// A pointer event: press, release, move or wheel at an absolute screen position.
class CGUIMouseEvent : public CGUIEvent
{
public:
    CGUIMouseEvent(unsigned int uiType, int iX, int iY, bool bLeftButtonPressed, bool bRightButtonPressed,
                   unsigned int uiModifiers, float fWheelDelta)
        : CGUIEvent(uiType, uiModifiers), m_iX(iX), m_iY(iY), m_bLeftButtonPressed(bLeftButtonPressed),
          m_bRightButtonPressed(bRightButtonPressed), m_fWheelDelta(fWheelDelta)
    {
    }
    virtual ~CGUIMouseEvent();

    int GetX() const { return m_iX; }
    int GetY() const { return m_iY; }
    // True in press and move events of a touch.
    bool IsLeftButtonPressed() const { return m_bLeftButtonPressed; }
    bool IsRightButtonPressed() const { return m_bRightButtonPressed; }
    // Positive turns the wheel up.
    float GetWheelDelta() const { return m_fWheelDelta; }

private:
    int m_iX;
    int m_iY;
    bool m_bLeftButtonPressed;
    bool m_bRightButtonPressed;
    float m_fWheelDelta;
};

#endif
