#ifndef GUILAYOUTERGRID_H
#define GUILAYOUTERGRID_H

#include "dynamics/GUIGroupLayouter.h"

// Arranges a composite's children in a grid of cells, row by row (see
// CGUILayoutHelper::AlignToGrid).
class CGUILayouterGrid : public CGUIGroupLayouter
{
public:
    static constexpr int LAYOUTER_CLASS_ID = -3;
    static constexpr unsigned int LAYOUTERGRID_CLASS_VERSION = 2;

    CGUILayouterGrid();

    virtual void DoLayout(eMovedEdges_t eMovedEdges);

    void SetGrid(unsigned int uiRows, unsigned int uiColumns, bool bMakeSameSize);

    // The group part, "Row", "Column", "MakeSameSize"; before version 2 the group
    // part comes last.
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

private:
    unsigned int m_uiRows;
    unsigned int m_uiColumns;
    bool m_bMakeSameSize;
};

#endif
