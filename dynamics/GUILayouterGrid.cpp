/*
 * Arranges the children of a composite in a grid of rows and columns. DoLayout ignores which edge
 * moved. It hands the composite from CompositeToArrange, together with the stored grid size and
 * the same-size flag, to CGUILayoutHelper::AlignToGrid. Reading goes through ReadGroupRecord,
 * which calls the lambda for the grid fields, and writing puts the group part before them.
 */
#include "dynamics/GUILayouterGrid.h"

#include "dynamics/GUILayoutHelper.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

CGUILayouterGrid::CGUILayouterGrid() : m_uiRows(0), m_uiColumns(0), m_bMakeSameSize(false)
{
    SetXMLTag("GUILayouterGrid");
}

void CGUILayouterGrid::SetGrid(unsigned int uiRows, unsigned int uiColumns, bool bMakeSameSize)
{
    m_uiRows = uiRows;
    m_uiColumns = uiColumns;
    m_bMakeSameSize = bMakeSameSize;
}

void CGUILayouterGrid::DoLayout(eMovedEdges_t)
{
    // When there is no composite to arrange, nothing happens.
    if (CGUICompositeObject* pkComposite = CompositeToArrange())
        CGUILayoutHelper::AlignToGrid(pkComposite, m_uiRows, m_uiColumns, m_bMakeSameSize);
}

void CGUILayouterGrid::ReadFromStream()
{
    ReadGroupRecord(LAYOUTERGRID_CLASS_VERSION, 2, [this](unsigned int) {
        CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
        m_uiRows = static_cast<unsigned int>(kReader.ReadInt("Row"));
        m_uiColumns = static_cast<unsigned int>(kReader.ReadInt("Column"));
        m_bMakeSameSize = kReader.ReadBool("MakeSameSize");
    });
}

void CGUILayouterGrid::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_CLASS_ID, LAYOUTERGRID_CLASS_VERSION);
    // The group part is written without a class ID of its own, inside this record's header and
    // footer.
    CGUIGroupLayouter::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteInt(static_cast<int>(m_uiRows), "Row");
    kWriter.WriteInt(static_cast<int>(m_uiColumns), "Column");
    kWriter.WriteBool(m_bMakeSameSize, "MakeSameSize");
    WriteStreamingFooter(bWriteClassID);
}
