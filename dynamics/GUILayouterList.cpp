/*
 * Lays out the children of a composite as a list over the composite's full area, in the direction
 * given by the stored base point. DoLayout ignores which edge moved. The record holds the group
 * part followed by the base point, read through ReadGroupRecord.
 */
#include "dynamics/GUILayouterList.h"

#include "Include/Core/Control/GUICompositeObject.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

CGUILayouterList::CGUILayouterList() : m_eBasePoint(CGUILayoutHelper::LIST_ROWS)
{
    SetXMLTag("GUILayouterList");
}

void CGUILayouterList::DoLayout(eMovedEdges_t)
{
    if (CGUICompositeObject* pkComposite = CompositeToArrange())
        CGUILayoutHelper::AdjustListArrangement(
            pkComposite, CGUIRect(0.0f, 0.0f, pkComposite->GetWidth(), pkComposite->GetHeight()), false,
            m_eBasePoint);
}

void CGUILayouterList::ReadFromStream()
{
    ReadGroupRecord(LAYOUTERLIST_CLASS_VERSION, 2, [this](unsigned int) {
        m_eBasePoint =
            static_cast<CGUILayoutHelper::ListAlignment_t>(CGUIStreamReader::GetInstance().ReadInt("ListBasePoint"));
    });
}

void CGUILayouterList::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_CLASS_ID, LAYOUTERLIST_CLASS_VERSION);
    CGUIGroupLayouter::WriteToStream(false);
    CGUIStreamWriter::GetInstance().WriteInt(m_eBasePoint, "ListBasePoint");
    WriteStreamingFooter(bWriteClassID);
}
