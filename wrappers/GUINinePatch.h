#ifndef GUININEPATCH_H
#define GUININEPATCH_H

#include "resources/GUIStreamableObject.h"

// The four borders of a nine-patch image, in pixels of the source image: the
// corners they cut off are drawn unscaled, the edges stretched along one axis and
// the centre along both.
class CGUINinePatch : public CGUIStreamableObject
{
public:
    CGUINinePatch() : m_uiTop(0), m_uiBottom(0), m_uiLeft(0), m_uiRight(0) {}
    CGUINinePatch(unsigned int uiTop, unsigned int uiBottom, unsigned int uiLeft, unsigned int uiRight)
        : m_uiTop(uiTop), m_uiBottom(uiBottom), m_uiLeft(uiLeft), m_uiRight(uiRight)
    {
    }

    unsigned int GetTop() const { return m_uiTop; }
    unsigned int GetBottom() const { return m_uiBottom; }
    unsigned int GetLeft() const { return m_uiLeft; }
    unsigned int GetRight() const { return m_uiRight; }

    // "NinePatchBorders", then "Top", "Bottom", "Left", "Right", "/NinePatchBorders".
    virtual void ReadFromStream();
    // The same tags; the borders carry no class ID of their own.
    virtual void WriteToStream(const bool bWriteClassID);

private:
    unsigned int m_uiTop;
    unsigned int m_uiBottom;
    unsigned int m_uiLeft;
    unsigned int m_uiRight;
};

#endif
