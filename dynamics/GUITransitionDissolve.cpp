/*
 * Reveals the destination through a growing set of cells on a 10 x 10 grid. InitTransition
 * remembers both rectangles and parks the destination at x = FLT_MAX. The first frame only swaps
 * the two objects: the source is parked and the destination returns to its place. Each later frame
 * grows the reached cells by one step from the top-left corner and invalidates them, so only those
 * cells are redrawn. EndTransition puts both objects back into their rectangles and invalidates
 * them. The constructor sets the frame rate so that the transition takes about 21 frames.
 */
#include "dynamics/GUITransitionDissolve.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/eC_Saturate.h"
#include "wrappers/GfxWrap.h"

#include <cfloat>
#include <cstring>

namespace
{
// About 21 frames whatever the length; 0 ms gives an infinite rate, which the
// base bounds like any other.
unsigned int DissolveFrameRate(unsigned int uiDuration)
{
    // For 1000 ms the rate is 1.0 * 21 = 21 frames per second, which is an interval of 47 ms. For
    // 500 ms the rate is 42 frames per second.
    const float fRate = (1000.0f / static_cast<float>(uiDuration)) * CGUITransitionDissolve::FRAMES_PER_TRANSITION;
    return eC_SaturateToUInt(fRate);
}

// The position and size are restored first, and then the whole area is invalidated so it is
// redrawn at once.
void Restore(CGUIObject& kObject, const CGUIRect& kRect)
{
    kObject.SetRelXPos(kRect.GetX1());
    kObject.SetRelYPos(kRect.GetY1());
    kObject.SetWidth(kRect.GetWidth());
    kObject.SetHeight(kRect.GetHeight());
    kObject.InvalidateArea();
}
}  // namespace

CGUITransitionDissolve::CGUITransitionDissolve(const unsigned int& uiDuration, const bool& bDeleteAfterFinish)
    : CGUITransitionBase(uiDuration, bDeleteAfterFinish), m_bFirstFrame(false)
{
    // The grid is cleared here so that IsSet reads defined values even before InitTransition runs.
    std::memset(m_abGrid, 0, sizeof(m_abGrid));
    SetFrameRate(DissolveFrameRate(uiDuration));
}

// A cell outside the grid counts as unset, so edge cells only test the neighbours they have.
bool CGUITransitionDissolve::IsSet(int iRow, int iColumn) const
{
    if (iRow < 0 || iRow >= GRID_SIZE || iColumn < 0 || iColumn >= GRID_SIZE)
        return false;
    // Row 3, column 2 is at index 3 + 10 * 2 = 23.
    return m_abGrid[iRow + GRID_SIZE * iColumn];
}

void CGUITransitionDissolve::InitTransition()
{
    // The grid is cleared at each start, so growth always begins from the corner.
    std::memset(m_abGrid, 0, sizeof(m_abGrid));
    m_bFirstFrame = true;
    if (CGUIObject* pkSource = GetSource())
        m_kSourceRect = RelativeRect(*pkSource);
    if (CGUIObject* pkDestination = GetDestination())
    {
        m_kDestinationRect = RelativeRect(*pkDestination);
        // The destination is moved out of view until the first frame brings it back.
        pkDestination->SetRelXPos(FLT_MAX);
    }
}

void CGUITransitionDissolve::InvalidateCell(const CGUIRect& kCell)
{
    CGUIComponentManager::GetInstance().GetGfxWrap().InvalidateRect(kCell);
}

void CGUITransitionDissolve::UpdateTransition(float)
{
    CGUIObject* pkDestination = GetDestination();
    // The first frame swaps the two objects and reaches no cells.
    if (m_bFirstFrame)
    {
        m_bFirstFrame = false;
        if (CGUIObject* pkSource = GetSource())
            pkSource->SetRelXPos(FLT_MAX);
        if (pkDestination)
            pkDestination->SetRelXPos(m_kDestinationRect.GetX1());
        return;
    }
    if (!pkDestination)
        return;

    // The cell size comes from the destination's size. A width of 300 gives cells 30 wide.
    const float fCellWidth = pkDestination->GetWidth() / GRID_SIZE;
    const float fCellHeight = pkDestination->GetHeight() / GRID_SIZE;
    const float fX = pkDestination->GetCurrentAbsXPos();
    const float fY = pkDestination->GetCurrentAbsYPos();
    bool abNewGrid[GRID_SIZE * GRID_SIZE];
    // Neighbours are tested on the old grid and written to the copy, so each frame grows by
    // exactly one step. Cells already reached stay reached and are invalidated again. A cell at
    // four-neighbour distance d from the corner is first reached on growth frame d, so cell (9, 9)
    // appears on growth frame 18.
    std::memcpy(abNewGrid, m_abGrid, sizeof(abNewGrid));
    // The seed goes into the grid only, so the corner is reached again next frame.
    m_abGrid[0] = true;
    for (int iRow = 0; iRow < GRID_SIZE; ++iRow)
    {
        for (int iColumn = 0; iColumn < GRID_SIZE; ++iColumn)
        {
            if (!IsSet(iRow - 1, iColumn) && !IsSet(iRow + 1, iColumn) && !IsSet(iRow, iColumn - 1) &&
                !IsSet(iRow, iColumn + 1))
                continue;
            abNewGrid[iRow + GRID_SIZE * iColumn] = true;
            InvalidateCell(CGUIRect(CGUIPoint(fX + static_cast<float>(iColumn) * fCellWidth,
                                              fY + static_cast<float>(iRow) * fCellHeight),
                                    fCellWidth, fCellHeight));
        }
    }
    // The new grid is committed only after the whole pass.
    std::memcpy(m_abGrid, abNewGrid, sizeof(m_abGrid));
}

void CGUITransitionDissolve::EndTransition()
{
    if (CGUIObject* pkSource = GetSource())
        Restore(*pkSource, m_kSourceRect);
    if (CGUIObject* pkDestination = GetDestination())
        Restore(*pkDestination, m_kDestinationRect);
}
