#ifndef RUDO_GROBI_H
#define RUDO_GROBI_H

class rUDO_Primitive;
class rUDO_Screen;

// Two opposite corners of an ellipse's bounding box, in any order.
struct rUDO_GROBI_RECT
{
    float x1;
    float y1;
    float x2;
    float y2;
};

// Builds the outline of an ellipse, an elliptic arc, a pie, a chord or a ring segment
// as the 2D positions of a primitive, to be drawn as a polyline or a filled polygon.
// Angles are degrees, 0 to the right, growing counter-clockwise on the screen.
class rUDO_Grobi
{
public:
    enum { PIE = 1, CHORD = 2 };

    // Type PIE, CHORD, or any other value for an open arc; a whole turn is the plain
    // outline. A null primitive gets a new one of the screen; a given one is resized
    // and returned. Null (the given primitive untouched) for 0 segments or more
    // vertices than a primitive counts.
    static rUDO_Primitive* CreateEllipse(rUDO_Screen* pkScreen, const rUDO_GROBI_RECT& rkRect, unsigned int uiType,
                                         unsigned short usSegments, float fStart, float fEnd, float fRotation,
                                         rUDO_Primitive* pkPrimitive);
    // The outer arc, the inner arc (fWidth in from the ellipse) backwards, closed.
    static rUDO_Primitive* CreateRing(rUDO_Screen* pkScreen, const rUDO_GROBI_RECT& rkRect, unsigned int uiType,
                                      unsigned short usSegments, float fWidth, float fStart, float fEnd,
                                      float fRotation, rUDO_Primitive* pkPrimitive);
};

#endif
