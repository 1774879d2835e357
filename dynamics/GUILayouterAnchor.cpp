/*
 * Keeps an object pinned to edges of its parent. For each axis, InitLayouter measures the gap from
 * the object's far edge to the parent's far edge, and the centre as a fraction of the parent's
 * size. DoLayout combines these stored Axis_t values with the anchor bits to move or resize the
 * object, but only when the parent's right or bottom edge moves or on EDGE_ALL. SetAnchors
 * measures an axis again when its far anchor is newly set. The record stores the anchor bits and
 * both distances but not the centres.
 */
#include "dynamics/GUILayouterAnchor.h"

#include "dynamics/GUILayoutHelper.h"
#include "Include/Core/Control/GUICompositeObject.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

namespace
{
bool MovesHorizontally(CGUILayouter::eMovedEdges_t eEdge)
{
    return eEdge == CGUILayouter::EDGE_RIGHT || eEdge == CGUILayouter::EDGE_LEFT || eEdge == CGUILayouter::EDGE_ALL;
}

bool MovesVertically(CGUILayouter::eMovedEdges_t eEdge)
{
    return eEdge == CGUILayouter::EDGE_BOTTOM || eEdge == CGUILayouter::EDGE_TOP || eEdge == CGUILayouter::EDGE_ALL;
}
}  // namespace

CGUILayouterAnchor::CGUILayouterAnchor(CGUIObject* pkObject)
    : CGUILayouter(pkObject), m_kVertical{0.0f, 0.0f, false}, m_kHorizontal{0.0f, 0.0f, false}, m_ubAnchors(0)
{
    SetXMLTag("GUILayouterAnchor");
    InitLayouter(EDGE_ALL);
}

void CGUILayouterAnchor::Measure(Axis_t& kAxis, float fParentSize, float fPos, float fSize)
{
    // A parent 300 wide, x 50 and width 100 give a distance of 300 - 150 = 150.
    kAxis.fDistance = fParentSize - (fPos + fSize);
    const float fCentre = fPos + 0.5f * fSize;
    // A parent of size 0 would divide by zero. A centre exactly at 0 is also skipped, so the
    // earlier fraction and flag stay.
    if (fParentSize != 0.0f && fCentre != 0.0f)
    {
        // With the numbers above, the centre 100 over 300 gives about 0.333.
        kAxis.fRelativeCentre = fCentre / fParentSize;
        kAxis.bCentreMeasured = true;
    }
}

void CGUILayouterAnchor::InitLayouter(eMovedEdges_t eMovedEdges)
{
    CGUIObject* pkObject = GetAssociatedObject();
    const CGUICompositeObject* pkParent = pkObject ? pkObject->GetParent() : nullptr;
    if (!pkParent)
        return;
    if (MovesHorizontally(eMovedEdges))
        Measure(m_kHorizontal, pkParent->GetWidth(), pkObject->GetRelXPos(), pkObject->GetWidth());
    if (MovesVertically(eMovedEdges))
        Measure(m_kVertical, pkParent->GetHeight(), pkObject->GetRelYPos(), pkObject->GetHeight());
}

// A near anchor alone returns false, so the object keeps its position relative to the near edge.
bool CGUILayouterAnchor::LayoutAxis(Axis_t& kAxis, bool bNear, bool bFar, float fParentSize, float fPos, float fSize,
                                    bool& bStretch, float& fValue)
{
    // Both anchors: a parent 400 wide, distance 150 and x 50 give width 200. Far anchor alone:
    // parent 400, width 100 and distance 150 give x 150.
    bStretch = bNear && bFar;
    if (bStretch)
        fValue = fParentSize - kAxis.fDistance - fPos;
    else if (bFar)
        fValue = fParentSize - fSize - kAxis.fDistance;
    else if (bNear)
        return false;
    else
    {
        // A centre never measured (the object came without a parent) is measured
        // now rather than taken as 0, which would push the object half out.
        if (!kAxis.bCentreMeasured)
            Measure(kAxis, fParentSize, fPos, fSize);
        // Still unmeasured when the centre or the parent size is 0, so the axis is left as it is.
        if (!kAxis.bCentreMeasured)
            return false;
        // No anchor: 0.333 of a parent now 600 wide, minus half of width 100, gives x of about
        // 150.
        fValue = fParentSize * kAxis.fRelativeCentre - 0.5f * fSize;
    }
    return true;
}

void CGUILayouterAnchor::DoLayout(eMovedEdges_t eMovedEdges)
{
    CGUIObject* pkObject = GetAssociatedObject();
    const CGUICompositeObject* pkParent = pkObject ? pkObject->GetParent() : nullptr;
    if (!pkParent)
        return;
    // Outputs of LayoutAxis, reused for the vertical axis and then the horizontal one.
    bool bStretch = false;
    float fValue = 0.0f;
    // Only a moved bottom edge or all edges touch the vertical axis; moves of the top or left edge
    // leave the object alone.
    if (eMovedEdges == EDGE_BOTTOM || eMovedEdges == EDGE_ALL)
    {
        if (LayoutAxis(m_kVertical, (m_ubAnchors & ANCHOR_TOP) != 0, (m_ubAnchors & ANCHOR_BOTTOM) != 0,
                       pkParent->GetHeight(), pkObject->GetRelYPos(), pkObject->GetHeight(), bStretch, fValue))
        {
            // Stretching changes the height and keeps y; otherwise the height stays and the object
            // moves.
            if (bStretch)
                CGUILayoutHelper::SetHeight(*pkObject, fValue);
            else
                CGUILayoutHelper::SetRelYPos(*pkObject, fValue);
        }
    }
    if (eMovedEdges == EDGE_RIGHT || eMovedEdges == EDGE_ALL)
    {
        if (LayoutAxis(m_kHorizontal, (m_ubAnchors & ANCHOR_LEFT) != 0, (m_ubAnchors & ANCHOR_RIGHT) != 0,
                       pkParent->GetWidth(), pkObject->GetRelXPos(), pkObject->GetWidth(), bStretch, fValue))
        {
            if (bStretch)
                CGUILayoutHelper::SetWidth(*pkObject, fValue);
            else
                CGUILayoutHelper::SetRelXPos(*pkObject, fValue);
        }
    }
}

void CGUILayouterAnchor::SetAnchors(const bool& bTop, const bool& bBottom, const bool& bLeft, const bool& bRight)
{
    const unsigned char ubAnchors = static_cast<unsigned char>((bTop ? ANCHOR_TOP : 0) | (bBottom ? ANCHOR_BOTTOM : 0) |
                                                               (bLeft ? ANCHOR_LEFT : 0) | (bRight ? ANCHOR_RIGHT : 0));
    // Bits set now that were not set before: going from top only to top and bottom yields the
    // bottom bit. The bottom distance is then measured from the current geometry.
    const unsigned char ubNew = static_cast<unsigned char>(ubAnchors & ~m_ubAnchors);
    if (ubNew & ANCHOR_RIGHT)
        InitLayouter(EDGE_RIGHT);
    if (ubNew & ANCHOR_BOTTOM)
        InitLayouter(EDGE_BOTTOM);
    m_ubAnchors = ubAnchors;
}

void CGUILayouterAnchor::ReadFromStream()
{
    ReadStreamingHeader(LAYOUTERANCHOR_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const bool bTop = kReader.ReadBool("AnchorTop");
    const bool bBottom = kReader.ReadBool("AnchorBottom");
    const bool bLeft = kReader.ReadBool("AnchorLeft");
    const bool bRight = kReader.ReadBool("AnchorRight");
    // With a parent this may measure; the distances read next overwrite those, while the centres
    // keep whatever state they had.
    SetAnchors(bTop, bBottom, bLeft, bRight);
    m_kVertical.fDistance = CGUILayoutHelper::ReadFiniteFloat("DistanceBottom", 0.0f);
    m_kHorizontal.fDistance = CGUILayoutHelper::ReadFiniteFloat("DistanceRight", 0.0f);
}

void CGUILayouterAnchor::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_CLASS_ID, LAYOUTERANCHOR_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteBool((m_ubAnchors & ANCHOR_TOP) != 0, "AnchorTop");
    kWriter.WriteBool((m_ubAnchors & ANCHOR_BOTTOM) != 0, "AnchorBottom");
    kWriter.WriteBool((m_ubAnchors & ANCHOR_LEFT) != 0, "AnchorLeft");
    kWriter.WriteBool((m_ubAnchors & ANCHOR_RIGHT) != 0, "AnchorRight");
    // The centres are not written; a read object measures them in LayoutAxis the first time it
    // lays out against a parent without an anchor.
    kWriter.WriteFloat(m_kVertical.fDistance, "DistanceBottom");
    kWriter.WriteFloat(m_kHorizontal.fDistance, "DistanceRight");
    WriteStreamingFooter(bWriteClassID);
}
