#ifndef GUILAYOUTERALIGNTOPARENT_H
#define GUILAYOUTERALIGNTOPARENT_H

#include "dynamics/GUILayouter.h"

// Puts an object at the start, the centre or the end of its parent, per axis.
// Since the object lays itself out again whenever its own position or size
// changes, an aligned object returns to its alignment after every move.
class CGUILayouterAlignToParent : public CGUILayouter
{
public:
    static constexpr int LAYOUTER_CLASS_ID = -5;
    static constexpr unsigned int LAYOUTERALIGNTOPARENT_CLASS_VERSION = 1;

    // Any other value leaves the axis alone.
    enum Alignment_t : unsigned char
    {
        ALIGN_START = 1,
        ALIGN_CENTER = 2,
        ALIGN_END = 3,
        ALIGN_NONE = 4
    };

    explicit CGUILayouterAlignToParent(CGUIObject* pkObject = nullptr);

    virtual bool IsDependentOnParentSize() { return false; }
    virtual void DoLayout(eMovedEdges_t eMovedEdges);
    virtual void InitLayouter(eMovedEdges_t eMovedEdges) { DoLayout(eMovedEdges); }

    void SetAlignment(unsigned char ubHorizontal, unsigned char ubVertical);

    // "HorizontalObjectAlignment", "VerticalObjectAlignment" (the low byte kept).
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

private:
    unsigned char m_ubHorizontal;
    unsigned char m_ubVertical;
};

#endif
