#ifndef GUILAYOUTERREPOSITION_H
#define GUILAYOUTERREPOSITION_H

#include "dynamics/GUIGroupLayouter.h"
#include "dynamics/GUILayoutHelper.h"

// Stacks a composite's visible children from one side, with a border and gaps,
// and by default sizes the composite to the stack (see
// CGUILayoutHelper::RepositionChildren; the border counts at both ends).
class CGUILayouterReposition : public CGUIGroupLayouter
{
public:
    static constexpr int LAYOUTER_CLASS_ID = -2;
    static constexpr unsigned int LAYOUTERREPOSITION_CLASS_VERSION = 3;

    // Border 0 and resizing on; with a composite it lays it out at once.
    CGUILayouterReposition(CGUICompositeObject* pkComposite, const CGUILayoutHelper::RepositionAlignment_t& eBasePoint,
                           const float& fGap, bool bTakeOverParentLayout);

    virtual void DoLayout(eMovedEdges_t eMovedEdges);

    void SetBorderSpace(float fBorder) { m_fBorder = fBorder; }
    void SetResizeObject(bool bResize) { m_bResize = bResize; }

    // The group part, "BasePoint" (the low byte kept), "GapBetweenChildren",
    // "BorderSpace", "ResizeObject"; version 2 with the group part last, older
    // versions also without "ResizeObject", which then keeps its value. A gap or
    // border that is not finite is 0.
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

private:
    CGUILayoutHelper::RepositionAlignment_t m_eBasePoint;
    float m_fGap;
    float m_fBorder;
    bool m_bResize;
};

#endif
