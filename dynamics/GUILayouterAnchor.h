#ifndef GUILAYOUTERANCHOR_H
#define GUILAYOUTERANCHOR_H

#include "dynamics/GUILayouter.h"

// Pins an object to edges of its parent. Anchored to two opposite edges the object
// stretches with the parent, anchored to the far edge (right or bottom) alone it
// keeps its distance to it, anchored to the near edge alone it stays; anchored to
// neither it keeps its centre at the same fraction of the parent's size.
//
// The distances and the centre are measured whenever the object itself moves or
// changes size. An object read from a file has no parent yet: its record gives the
// distances, and the centre is measured when it first meets its parent.
class CGUILayouterAnchor : public CGUILayouter
{
public:
    static constexpr int LAYOUTER_CLASS_ID = -1;
    static constexpr unsigned int LAYOUTERANCHOR_CLASS_VERSION = 1;

    enum Anchor_t : unsigned char
    {
        ANCHOR_TOP = 1,
        ANCHOR_BOTTOM = 2,
        ANCHOR_LEFT = 4,
        ANCHOR_RIGHT = 8
    };

    // Measures at once when the object and its parent exist.
    explicit CGUILayouterAnchor(CGUIObject* pkObject = nullptr);

    virtual bool IsDependentOnParentSize() { return true; }
    virtual void DoLayout(eMovedEdges_t eMovedEdges);
    virtual void InitLayouter(eMovedEdges_t eMovedEdges);

    // Newly set right or bottom bits measure their distance again.
    void SetAnchors(const bool& bTop, const bool& bBottom, const bool& bLeft, const bool& bRight);

    // "AnchorTop", "AnchorBottom", "AnchorLeft", "AnchorRight", "DistanceBottom",
    // "DistanceRight".
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    unsigned char GetAnchors() const { return m_ubAnchors; }
    float GetDistanceBottom() const { return m_kVertical.fDistance; }
    float GetDistanceRight() const { return m_kHorizontal.fDistance; }
    float GetRelativeCentreX() const { return m_kHorizontal.fRelativeCentre; }
    float GetRelativeCentreY() const { return m_kVertical.fRelativeCentre; }

private:
    // One axis of the anchor: the distance to the far edge, the centre as a
    // fraction of the parent's size, and whether that fraction was ever measured.
    struct Axis_t
    {
        float fDistance;
        float fRelativeCentre;
        bool bCentreMeasured;
    };
    // Measures the distance to the far edge and the centre along one axis; a centre
    // at 0 (or a parent of size 0) keeps the fraction measured before.
    static void Measure(Axis_t& kAxis, float fParentSize, float fPos, float fSize);
    // The new position (a change of position) or size (bStretch) along one axis,
    // false for none.
    static bool LayoutAxis(Axis_t& kAxis, bool bNear, bool bFar, float fParentSize, float fPos, float fSize,
                           bool& bStretch, float& fValue);

    Axis_t m_kVertical;
    Axis_t m_kHorizontal;
    unsigned char m_ubAnchors;
};

#endif
