/*
 * Stacks a composite's children from a base point, with a gap between them and a border, and can
 * resize the composite to fit. The constructor lays out at once when it is given a composite.
 * DoLayout passes the stored settings to CGUILayoutHelper::RepositionChildren whichever edge
 * moved. The record holds the group part, then the base point, gap, border and resize flag, the
 * flag only from version 2 on.
 */
#include "dynamics/GUILayouterReposition.h"

#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

CGUILayouterReposition::CGUILayouterReposition(CGUICompositeObject* pkComposite,
                                               const CGUILayoutHelper::RepositionAlignment_t& eBasePoint,
                                               const float& fGap, bool bTakeOverParentLayout)
    : CGUIGroupLayouter(pkComposite, bTakeOverParentLayout), m_eBasePoint(eBasePoint), m_fGap(fGap), m_fBorder(0.0f),
      m_bResize(true)
{
    SetXMLTag("GUILayouterReposition");
    // With no composite there is nothing to lay out yet.
    if (pkComposite)
        DoLayout(EDGE_ALL);
}

void CGUILayouterReposition::DoLayout(eMovedEdges_t)
{
    if (CGUICompositeObject* pkComposite = CompositeToArrange())
        CGUILayoutHelper::RepositionChildren(pkComposite, m_fBorder, m_fGap, m_eBasePoint, m_bResize, true);
}

void CGUILayouterReposition::ReadFromStream()
{
    ReadGroupRecord(LAYOUTERREPOSITION_CLASS_VERSION, 3, [this](unsigned int uiVersion) {
        m_eBasePoint = static_cast<CGUILayoutHelper::RepositionAlignment_t>(
            CGUIStreamReader::GetInstance().ReadInt("BasePoint"));
        m_fGap = CGUILayoutHelper::ReadFiniteFloat("GapBetweenChildren", 0.0f);
        m_fBorder = CGUILayoutHelper::ReadFiniteFloat("BorderSpace", 0.0f);
        // Records before version 2 lack the flag, so m_bResize keeps its value, which is true
        // unless it was set otherwise.
        if (uiVersion >= 2)
            m_bResize = CGUIStreamReader::GetInstance().ReadBool("ResizeObject");
    });
}

void CGUILayouterReposition::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_CLASS_ID, LAYOUTERREPOSITION_CLASS_VERSION);
    CGUIGroupLayouter::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteInt(m_eBasePoint, "BasePoint");
    kWriter.WriteFloat(m_fGap, "GapBetweenChildren");
    kWriter.WriteFloat(m_fBorder, "BorderSpace");
    kWriter.WriteBool(m_bResize, "ResizeObject");
    WriteStreamingFooter(bWriteClassID);
}
