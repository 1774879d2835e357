#ifndef GUILAYOUTERLIST_H
#define GUILAYOUTERLIST_H

#include "dynamics/GUIGroupLayouter.h"
#include "dynamics/GUILayoutHelper.h"

// Flows a composite's children over its whole area in rows or columns (see
// CGUILayoutHelper::AdjustListArrangement).
class CGUILayouterList : public CGUIGroupLayouter
{
public:
    static constexpr int LAYOUTER_CLASS_ID = -4;
    static constexpr unsigned int LAYOUTERLIST_CLASS_VERSION = 2;

    CGUILayouterList();

    virtual void DoLayout(eMovedEdges_t eMovedEdges);

    void SetListBasePoint(CGUILayoutHelper::ListAlignment_t eBasePoint) { m_eBasePoint = eBasePoint; }

    // The group part, "ListBasePoint" (the low byte kept); before version 2 the
    // group part comes last.
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

private:
    CGUILayoutHelper::ListAlignment_t m_eBasePoint;
};

#endif
