#ifndef GUILAYOUTER_H
#define GUILAYOUTER_H

#include "resources/GUIStreamableObject.h"

class CGUIObject;

// A layout rule attached to one object, which owns it: it keeps the object, or a
// composite's children, placed when sizes change. Layouters change geometry only
// through the object's virtual setters.
class CGUILayouter : public CGUIStreamableObject
{
public:
    static const char XMLTAG_LAYOUTERCLASSID[];

    // Passed to DoLayout: the edge of the parent that moved; passed to
    // InitLayouter: the edge of the object itself that moved.
    enum eMovedEdges_t
    {
        EDGE_RIGHT = 0,
        EDGE_BOTTOM = 1,
        EDGE_LEFT = 2,
        EDGE_TOP = 3,
        EDGE_ALL = 4
    };

    // Attaches itself to the object when one is given.
    explicit CGUILayouter(CGUIObject* pkObject = nullptr);
    // Detaches from an object that still holds it, without being deleted again.
    virtual ~CGUILayouter();

    virtual bool IsDependentOnParentSize() = 0;
    virtual void DoLayout(eMovedEdges_t eMovedEdges) = 0;
    virtual void InitLayouter(eMovedEdges_t eMovedEdges) { (void)eMovedEdges; }
    // Null detaches the layouter, which the object then deletes.
    virtual void SetAssociatedObject(CGUIObject* pkObject);
    virtual bool IsGroupLayouter() const { return false; }

    CGUIObject* GetAssociatedObject() const { return m_pkObject; }

private:
    CGUILayouter(const CGUILayouter&);
    CGUILayouter& operator=(const CGUILayouter&);

    CGUIObject* m_pkObject;
};

#endif
