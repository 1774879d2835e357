#ifndef GUIRECT_H
#define GUIRECT_H

#include "core/GUIPoint.h"

// A rectangle in float pixels, given by its top-left (x1, y1) and bottom-right
// (x2, y2) corners. It is valid only when it has an area: x1 < x2 and y1 < y2 when
// it was built or assigned. An invalid rectangle stands for no area at all (an
// empty clip, nothing to redraw), whatever its coordinates say.
class CGUIRect
{
public:
    static constexpr unsigned int RECT_CLASS_VERSION = 1;
    static const char XMLTAG_X[];
    static const char XMLTAG_Y[];
    static const char XMLTAG_WIDTH[];
    static const char XMLTAG_HEIGHT[];

    // (0, 0, 0, 0), invalid.
    CGUIRect();
    CGUIRect(const CGUIPoint& kTopLeft, const float& fWidth, const float& fHeight);
    // The corners as given, not reordered.
    CGUIRect(const float& fX1, const float& fY1, const float& fX2, const float& fY2);

    void Assign(const CGUIPoint& kTopLeft, const float& fWidth, const float& fHeight);
    void Assign(const float& fX1, const float& fY1, const float& fX2, const float& fY2);

    bool IsValid() const { return m_bValid; }
    float GetX1() const { return m_fX1; }
    float GetY1() const { return m_fY1; }
    float GetX2() const { return m_fX2; }
    float GetY2() const { return m_fY2; }
    float GetWidth() const { return m_fX2 - m_fX1; }
    float GetHeight() const { return m_fY2 - m_fY1; }

    // Edges are exclusive: rectangles that only touch do not overlap.
    bool Overlaps(const CGUIRect& kOther) const;
    // Grows to the smallest rectangle holding both; an invalid rectangle holds nothing.
    void Union(const CGUIRect& kOther);
    // Shrinks to the common area; the coordinates are kept even when none is left.
    void InterSect(const CGUIRect& kOther);
    // Swaps reversed corners of a rectangle that is valid by its flag.
    void Normalise();

    // Moving keeps the valid flag.
    void Move(const CGUIPoint& kOffset);
    void Move(float fDX, float fDY);
    void MoveTo(float fX, float fY);

    // "ClassVersion", then "X", "Y", "Width" and "Height". A too new version is
    // logged and thrown as CGUIStreamingException.
    void ReadFromStream();
    void WriteToStream() const;

private:
    void UpdateValid() { m_bValid = m_fX1 < m_fX2 && m_fY1 < m_fY2; }

    bool m_bValid;
    float m_fX1;
    float m_fY1;
    float m_fX2;
    float m_fY2;
};

#endif
