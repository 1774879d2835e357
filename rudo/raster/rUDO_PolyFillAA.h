#ifndef RUDO_POLYFILLAA_H
#define RUDO_POLYFILLAA_H

#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_PolyDraw.h"

#include "comps/eC/code/eC_Memory.h"
#include "comps/eC/code/eC_Saturate.h"

#include <cmath>

#include <cstdint>

// Coverage of the anti-aliased polygon fill: 30 samples per pixel on a sheared 6 x 5
// grid, sample (column g, row k) being bit 5g + k of a mask, at (10g - 2k + 5) / 60 and
// (12k + 2g + 1) / 60 from the pixel's top-left corner: every sample has a height of
// its own.

// Samples at or below the height i/16 in the pixel (entry 4 leaves out the sample at
// exactly 1/4).
extern uint32_t g_auiClipmasks[16];
// Per slope class (64) and distance bin (32): the samples on the right side of the
// class's line (g_auiEdgemasks) and the area there on a 16 x 16 grid (g_aucEdgeArea).
extern uint32_t g_auiEdgemasks[2048];
extern unsigned char g_aucEdgeArea[2048];

// Builds the three tables; the library's start-up calls it.
void rUDO_InitAATables();

// One record per non-degenerate edge, hung on the row table at the row where the edge
// begins. False when a vertex lies outside [0, last column + 1] x [0, last row + 1] (the
// whole polygon is refused), when fewer than three edges remain, or when the polygon
// starts below the last row. Records and row entries are written also when it fails.
bool SetupAAPolygon(int iLastRow, int iLastColumn, rUDO_AAEdgeBucket* pkRecords, const void* pVertices,
                    unsigned int uiStride, rUDO_AAEdgeBucket** ppkRows, int& riFirstRow, unsigned int uiCount);

inline int32_t rUDO_AAFloor(float fValue)
{
    return eC_SaturateToInt(std::floor(fValue));
}

// Rounding in a running crossing must not carry a span off the clip rectangle's columns.
inline int32_t rUDO_AAClampColumn(int32_t iColumn, int iLastColumn)
{
    return iColumn < 0 ? 0 : (iColumn > iLastColumn ? iLastColumn : iColumn);
}

// The anti-aliased polygon fill (even-odd) of one destination format: a pixel crossed by
// one edge takes its coverage from the area table, a pixel crossed by several from the
// exclusive or of their sample masks, and the runs between edges are written whole.
template <class Pixels>
struct rUDO_Polydraw_AA
{
    typedef typename Pixels::Pixel Pixel;

    static void Polygon(rUDO_Bitmap* pkBitmap, const void* pVertices, unsigned int uiCount, unsigned int uiStride,
                        Pixel color, unsigned char ubAlpha)
    {
        if (pkBitmap == nullptr || pkBitmap->GetPixels() == nullptr || pVertices == nullptr)
            return;
        const unsigned int uiRows = pkBitmap->GetHeight() + 2;
        rUDO_AAEdgeBucket** ppkRows = rUDO_PolyGetScanBuffer(uiRows);
        rUDO_AAEdgeBucket* pkRecords = rUDO_PolyGetAABucketBuffer(uiCount);
        if (ppkRows == nullptr || pkRecords == nullptr)
            return;
        const int iLastRow = pkBitmap->GetClipY2();
        const int iLastColumn = pkBitmap->GetClipX2();
        int iFirstRow = 0;
        if (!SetupAAPolygon(iLastRow, iLastColumn, pkRecords, pVertices, uiStride, ppkRows, iFirstRow, uiCount))
        {
            eC_Memset(ppkRows, 0, sizeof(rUDO_AAEdgeBucket*) * size_t(uiRows));
            return;
        }

        rUDO_AAEdgeBucket* pkActive = nullptr;
        int iRow = iFirstRow;
        for (;;)
        {
            for (rUDO_AAEdgeBucket* pkNew = ppkRows[iRow]; pkNew != nullptr;)
            {
                rUDO_AAEdgeBucket* pkFollowing = pkNew->nextInRow;
                InsertActive(pkActive, pkNew);
                pkNew = pkFollowing;
            }
            ppkRows[iRow] = nullptr;

            Pixel* pkLine = reinterpret_cast<Pixel*>(pkBitmap->PixelAt(0, unsigned(iRow)));
            DrawRow(pkLine, pkActive, color, ubAlpha);
            EndRow(pkActive, iRow, iLastColumn);
            if (pkActive == nullptr)
                break;
            SortActive(pkActive);
            ++iRow;
            if (iRow > iLastRow)
                break;
        }
        // Every other row's list was emptied when its row was reached.
        ppkRows[iRow] = nullptr;
        ppkRows[iLastRow] = nullptr;
    }

private:
    static uint32_t RowMask(const rUDO_AAEdgeBucket& rkEdge)
    {
        uint32_t uiMask = 0x3FFFFFFFu;
        if ((rkEdge.mode & rUDO_AAEDGE_FIRSTROW) != 0)
            uiMask &= rkEdge.startMask;
        if ((rkEdge.mode & rUDO_AAEDGE_LASTROW) != 0)
            uiMask &= rkEdge.endMask;
        return uiMask;
    }

    static unsigned int Bin(const rUDO_AAEdgeBucket& rkEdge)
    {
        return (static_cast<uint32_t>(rkEdge.edgeValue) >> 22) & 31u;
    }

    static void InsertActive(rUDO_AAEdgeBucket*& rpkActive, rUDO_AAEdgeBucket* pkEdge)
    {
        rUDO_AAEdgeBucket** ppkAt = &rpkActive;
        while (*ppkAt != nullptr && (*ppkAt)->spanLeft <= pkEdge->spanLeft)
            ppkAt = &(*ppkAt)->nextActive;
        pkEdge->nextActive = *ppkAt;
        *ppkAt = pkEdge;
    }

    static void DrawRow(Pixel* pkLine, rUDO_AAEdgeBucket* pkActive, Pixel color, unsigned char ubAlpha)
    {
        int32_t x = pkActive->spanLeft;
        uint32_t uiCarry = 0;
        rUDO_AAEdgeBucket* pkCurrent = pkActive;
        for (;;)
        {
            // The edges crossing pixel x: the current one and those after it whose span
            // holds x.
            const unsigned int uiBin = Bin(*pkCurrent);
            uint32_t uiMasks = g_auiEdgemasks[pkCurrent->classOffset + uiBin] & RowMask(*pkCurrent);
            uint32_t uiNextCarry = uiCarry;
            bool bShared = false;
            for (rUDO_AAEdgeBucket* pkOther = pkCurrent->nextActive;
                 pkOther != nullptr && pkOther->spanLeft <= x; pkOther = pkOther->nextActive)
            {
                if (pkOther->spanRight < x)
                    continue;
                uiMasks ^= g_auiEdgemasks[pkOther->classOffset + Bin(*pkOther)] & RowMask(*pkOther);
                pkOther->mode |= rUDO_AAEDGE_SHARED;
                pkOther->edgeValue = static_cast<int32_t>(static_cast<uint32_t>(pkOther->edgeValue) +
                                                          static_cast<uint32_t>(pkOther->stepX));
                if (x == pkOther->spanRight)
                    uiNextCarry ^= RowMask(*pkOther);
                bShared = true;
            }
            unsigned int uiCoverage;
            if (bShared)
            {
                pkCurrent->mode |= rUDO_AAEDGE_SHARED;
                uiCoverage = g_aucPoplookup[__builtin_popcount(uiCarry ^ uiMasks)];
            }
            else if ((pkCurrent->mode & rUDO_AAEDGE_SHARED) != 0)
                uiCoverage = g_aucPoplookup[__builtin_popcount(uiCarry ^ uiMasks)];
            else if (uiCarry == 0)
                uiCoverage = g_aucEdgeArea[pkCurrent->classOffset + uiBin];
            else
                uiCoverage = g_aucEdgeArea[pkCurrent->classOffset + ((32u - uiBin) & 31u)];
            pkCurrent->edgeValue = static_cast<int32_t>(static_cast<uint32_t>(pkCurrent->edgeValue) +
                                                        static_cast<uint32_t>(pkCurrent->stepX));
            if (x == pkCurrent->spanRight)
                uiNextCarry ^= RowMask(*pkCurrent);
            if (ubAlpha < 255)
                uiCoverage = (uiCoverage * ubAlpha) >> 8;

            while (pkCurrent != nullptr && pkCurrent->spanRight <= x)
                pkCurrent = pkCurrent->nextActive;
            Pixels::Blend(pkLine + x, color, uiCoverage);
            uiCarry = uiNextCarry;
            ++x;

            if (pkCurrent == nullptr)
                return;
            if (pkCurrent->spanLeft > x)
            {
                // Between edges the carry decides alone: inside, the run is written whole.
                if (uiCarry != 0 && ubAlpha == 255)
                {
                    for (int32_t i = x; i < pkCurrent->spanLeft; ++i)
                        Pixels::Cover(pkLine + i, color);
                }
                else if (uiCarry != 0)
                {
                    for (int32_t i = x; i < pkCurrent->spanLeft; ++i)
                        Pixels::Blend(pkLine + i, color, ubAlpha);
                }
                x = pkCurrent->spanLeft;
            }
        }
    }

    // Drops the edges that end in this row and moves the others to their span of the
    // next row.
    static void EndRow(rUDO_AAEdgeBucket*& rpkActive, int iRow, int iLastColumn)
    {
        rUDO_AAEdgeBucket** ppkLink = &rpkActive;
        while (*ppkLink != nullptr)
        {
            rUDO_AAEdgeBucket* pkEdge = *ppkLink;
            if (pkEdge->lastRow == iRow)
            {
                *ppkLink = pkEdge->nextActive;
                continue;
            }
            const int32_t iOldRight = pkEdge->spanRight;
            if (pkEdge->lastRow == iRow + 1)
            {
                pkEdge->mode = rUDO_AAEDGE_LASTROW;
                const int32_t iBottom = rUDO_AAFloor(pkEdge->bottomX);
                if (pkEdge->dxPerRow > 0.0f)
                {
                    pkEdge->spanLeft = pkEdge->spanRight > iBottom ? pkEdge->spanRight - 1 : pkEdge->spanRight;
                    pkEdge->spanRight = iBottom;
                }
                else
                {
                    pkEdge->spanRight = pkEdge->spanLeft < iBottom ? pkEdge->spanLeft + 1 : pkEdge->spanLeft;
                    pkEdge->spanLeft = iBottom;
                }
            }
            else
            {
                pkEdge->mode = 0;
                pkEdge->xRowEnd += pkEdge->dxPerRow;
                const int32_t iEnd = rUDO_AAFloor(pkEdge->xRowEnd);
                if (pkEdge->dxPerRow > 0.0f)
                {
                    pkEdge->spanLeft = pkEdge->spanRight;
                    pkEdge->spanRight = iEnd;
                }
                else
                {
                    pkEdge->spanRight = pkEdge->spanLeft;
                    pkEdge->spanLeft = iEnd;
                }
            }
            pkEdge->spanLeft = rUDO_AAClampColumn(pkEdge->spanLeft, iLastColumn);
            pkEdge->spanRight = rUDO_AAClampColumn(pkEdge->spanRight, iLastColumn);
            const uint32_t uiBack = static_cast<uint32_t>(iOldRight + 1 - pkEdge->spanLeft);
            pkEdge->edgeValue = static_cast<int32_t>(static_cast<uint32_t>(pkEdge->edgeValue) +
                                                     static_cast<uint32_t>(pkEdge->stepY) -
                                                     static_cast<uint32_t>(pkEdge->stepX) * uiBack);
            ppkLink = &pkEdge->nextActive;
        }
    }

    static void SortActive(rUDO_AAEdgeBucket*& rpkActive)
    {
        rUDO_AAEdgeBucket* pkPrevious = rpkActive;
        while (pkPrevious->nextActive != nullptr)
        {
            rUDO_AAEdgeBucket* pkEdge = pkPrevious->nextActive;
            if (pkEdge->spanLeft >= pkPrevious->spanLeft)
            {
                pkPrevious = pkEdge;
                continue;
            }
            pkPrevious->nextActive = pkEdge->nextActive;
            InsertActive(rpkActive, pkEdge);
        }
    }

};

#endif
