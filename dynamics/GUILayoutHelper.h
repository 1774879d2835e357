#ifndef GUILAYOUTHELPER_H
#define GUILAYOUTHELPER_H

#include "core/GUIRect.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

class CGUICompositeObject;
class CGUIObject;

// The arrangements the group layouters and the containers share, and the setters
// every layouter goes through. All geometry is relative to the parent.
//
// A value that is not finite never reaches an object: an object whose width is
// not a number would never settle, since a NaN equals no stored value and every
// setter call would start the layout again.
class CGUILayoutHelper
{
public:
    // How AdjustListArrangement flows the children.
    enum ListAlignment_t : unsigned char
    {
        LIST_ROWS = 0,    // left to right, wrapping into rows
        LIST_COLUMNS = 1  // top to bottom, wrapping into columns
    };

    // Where RepositionChildren stacks the children from.
    enum RepositionAlignment_t : unsigned char
    {
        REPOSITION_TOP = 0,
        REPOSITION_BOTTOM = 1,
        REPOSITION_LEFT = 2,
        REPOSITION_RIGHT = 3,
        REPOSITION_NONE = 4
    };

    // The sums of the current relative positions up the parent chain; 0 for null.
    static float GetCurrentAbsXPos(const CGUIObject* pkObject);
    static float GetCurrentAbsYPos(const CGUIObject* pkObject);
    // The object's current rectangle in absolute pixels; no area for null.
    static CGUIRect GetCurrentAbsRect(const CGUIObject* pkObject);

    // Cells of width / columns by height / rows (each count at least 1), filled row
    // by row with every child, visible or not, each centred in its cell and, with
    // bMakeSameSize, sized to it first. Children beyond the cells go on in further
    // rows below.
    static void AlignToGrid(const CGUICompositeObject* pkComposite, unsigned int uiRows, unsigned int uiColumns,
                            bool bMakeSameSize);
    // Flows the children inside the area; with bSameSize every child first takes the
    // largest width and height among them. In the second and later rows (columns)
    // each child sits below (beside) the child as many places earlier as the first
    // row holds. Invisible children go to the area's corner and take no place.
    static void AdjustListArrangement(CGUICompositeObject* pkComposite, const CGUIRect& kArea, const bool& bSameSize,
                                      const ListAlignment_t& eAlignment);
    // Stacks the visible children along one axis from the given side, fBorder from
    // it and fGap apart, the first child nearest to that side. With bResize the
    // composite takes the length of the stack (with the border at both ends when
    // bBorderAtBothEnds) and keeps the edge of its side.
    static void RepositionChildren(CGUICompositeObject* pkComposite, const float& fBorder, const float& fGap,
                                   const RepositionAlignment_t& eAlignment, const bool& bResize,
                                   const bool& bBorderAtBothEnds);
    // Fits the composite to the union of its children's rectangles (those with an
    // area), moving the children back so that they keep their place on the screen.
    static void UseBoundingRectangleOfChildren(CGUICompositeObject* pkComposite);

    // The object's setters, passing over a value that is not finite.
    static void SetRelXPos(CGUIObject& kObject, float fX);
    static void SetRelYPos(CGUIObject& kObject, float fY);
    static void SetWidth(CGUIObject& kObject, float fWidth);
    static void SetHeight(CGUIObject& kObject, float fHeight);

    // Reads a float of a layout record; one that is not finite gives fDefault.
    static float ReadFiniteFloat(const char* pcTag, float fDefault);

private:
    // The layouts that adds of a batch owe the composite's children run before
    // an arrangement moves them (CGUICompositeObject::CAddBatch).
    static void SettleOwedLayouts(const CGUICompositeObject* pkComposite);
    // Whether any child of the composite has a layouter of its own.
    static bool HasLayoutedChildren(const CGUICompositeObject& kComposite);
};

// What AdjustListArrangement keeps of its last pass over a composite's children,
// so that the next pass, after children were appended and nothing else changed,
// places only those. The pass covered the children up to pkLast, each of them
// noted by the composite (CGUIObject::NoteChange); a change of one of them, or a
// removal, ends the memory. A pass whose area ends elsewhere places the children
// as this one did when every child that fitted ends at or before the new end
// (fMaxFit) and every child that wrapped past it (fMinWrap). While any child has
// a layouter of its own, every pass places all children: that layouter hears of
// each setter the pass calls (an anchor measures its distances again, and then
// follows the composite's next resize from there), so a pass that calls fewer
// setters leaves the children elsewhere; nor does a pass that ran while a child
// had one, which may have kept that child off the flow, hold after the layouter
// went.
struct CGUIListFlowMemo
{
    typedef ListNode<CGUIObject*> Node_t;

    bool bValid;
    // The composite's count of changes the pass left behind.
    unsigned int uiChanges;
    // The pass's settings.
    float fStart;
    float fLineStart;
    bool bSameSize;
    CGUILayoutHelper::ListAlignment_t eAlignment;
    // Whether a child had a layouter of its own during the pass.
    bool bLayouted;
    // The largest width and height among the children.
    float fMaxWidth;
    float fMaxHeight;
    // The ends, along the flow, of the children that fitted and of those that
    // wrapped (previous end plus own length), largest and smallest.
    float fMaxFit;
    float fMinWrap;
    // Where the flow stood after the last child.
    Node_t* pkLast;
    Node_t* pkReference;
    float fPreviousAcross;
    float fPreviousEnd;
    bool bFirstLineDone;
};

#endif
