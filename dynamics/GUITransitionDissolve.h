#ifndef GUITRANSITIONDISSOLVE_H
#define GUITRANSITIONDISSOLVE_H

#include "core/GUIRect.h"
#include "dynamics/GUITransitionBase.h"

// The destination is revealed cell by cell from the top-left corner on a grid of
// 10 x 10 cells. Both objects are moved without invalidation: the tree holds the
// destination at once while the frame buffer keeps the source's picture, and
// only the invalidated cells are redrawn. The reached area grows by one cell of
// four-neighbour distance per frame. The frame rate gives about 21 frames per
// transition whatever its length.
class CGUITransitionDissolve : public CGUITransitionBase
{
public:
    enum
    {
        GRID_SIZE = 10,
        FRAMES_PER_TRANSITION = 21
    };

    CGUITransitionDissolve(const unsigned int& uiDuration, const bool& bDeleteAfterFinish);

protected:
    virtual void InitTransition();
    // The progress is not used: each frame is one step.
    virtual void UpdateTransition(float fProgress);
    virtual void EndTransition();

    // Hands a reached cell's screen rectangle to the graphics wrapper.
    virtual void InvalidateCell(const CGUIRect& kCell);

private:
    bool IsSet(int iRow, int iColumn) const;

    CGUIRect m_kSourceRect;
    CGUIRect m_kDestinationRect;
    // Cell (row, column) at row + GRID_SIZE * column.
    bool m_abGrid[GRID_SIZE * GRID_SIZE];
    bool m_bFirstFrame;
};

#endif
