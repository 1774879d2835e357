#ifndef GUIPOINT_H
#define GUIPOINT_H

// A point in float pixels.
class CGUIPoint
{
public:
    CGUIPoint() : m_fX(0.0f), m_fY(0.0f) {}
    CGUIPoint(const float& fX, const float& fY) : m_fX(fX), m_fY(fY) {}

    // Negates this point itself, not a copy, and returns it: callers turn an
    // offset around in place with it.
    CGUIPoint& operator-()
    {
        m_fX = -m_fX;
        m_fY = -m_fY;
        return *this;
    }

    float m_fX;
    float m_fY;
};

#endif
