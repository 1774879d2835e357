#ifndef GUIGEOMETRYOBJECT_H
#define GUIGEOMETRYOBJECT_H

#include "core/GUIColorPropertyObserver.h"
#include "Include/Core/Control/GUIObject.h"

// One vector shape over the object's rectangle: a line, an ellipse, a rectangle,
// an arc or a ring, filled and outlined. It takes no input and no highlight.
class CGUIGeometryObject : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -11;
    static constexpr unsigned int GEOMETRYOBJECT_CLASS_VERSION = 5;
    static constexpr unsigned int INDEX_BORDERCOLOR = 0;
    static constexpr unsigned int INDEX_COLOR = 1;

    enum PrimitiveShape_t : unsigned char
    {
        PS_LINE_TOPLEFT_BOTTOMRIGHT = 0,
        PS_LINE_BOTTOMLEFT_TOPRIGHT = 1,
        PS_LINE_VERTICAL = 2,
        PS_LINE_HORIZONTAL = 3,
        PS_ELLIPSE = 4,
        PS_RECTANGLE = 5,
        PS_ARC = 6,
        PS_RING = 7
    };

    CGUIGeometryObject();
    CGUIGeometryObject(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                       const float& fHeight, const unsigned int& uiColor, PrimitiveShape_t eShape,
                       const float& fThickness, const bool& bFilled, const ObjectHandle_t& uiID = 0);
    virtual ~CGUIGeometryObject() {}

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDraw();
    virtual bool IsHighlightable() const { return false; }

    // The fill colour becomes the direct colour (no longer following a property).
    void SetColor(const unsigned int& uiColor);

    PrimitiveShape_t GetShape() const { return static_cast<PrimitiveShape_t>(m_ubShape); }
    float GetThickness() const { return m_fThickness; }
    bool IsFilled() const { return m_bFilled; }
    float GetStartAngle() const { return m_fStartAngle; }
    float GetEndAngle() const { return m_fEndAngle; }
    float GetRotationAngle() const { return m_fRotationAngle; }
    float GetRingWidth() const { return m_fRingWidth; }

private:
    void Init();
    void SetSlot(unsigned int uiIndex, unsigned int uiColor);

    unsigned char m_ubShape;
    float m_fThickness;
    bool m_bFilled;
    float m_fStartAngle;
    float m_fEndAngle;
    float m_fRotationAngle;
    float m_fRingWidth;
    // Outlines and diagonals stay this far inside the object so that thick lines
    // are not cut by its edges.
    float m_fInset;
};

#endif
