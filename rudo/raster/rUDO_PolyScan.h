#ifndef RUDO_POLYSCAN_H
#define RUDO_POLYSCAN_H

#include "rudo/rUDO_ArithShift.h"
#include "rudo/rUDO_PolyDraw.h"

#include "comps/eC/code/eC_Saturate.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// The scan conversion of the non-anti-aliased polygon fills: each pixel row is sampled
// once at its centre line and filled between pairs of crossings (even-odd). Edges are
// chained along the outline, so an active entry follows one monotone chain from a local
// top down to a local bottom; the active list is re-sorted by crossing on every row.
//
// Vertices are shifted by (+0.1, +0.5): row r is sampled at y' = r + 1, and a span runs
// from floor(left crossing + 0.1) to floor(right crossing - 0.4), so a rectangle with
// whole-pixel corners fills exactly the pixels inside it.
//
// SpanWriter receives Start(firstRow) once before the first row, Span(row, first, last)
// for every span (first <= last) and EndRow(row) after each row's spans, also for a row
// without spans. There is no bounds test: the caller clips the polygon to the bitmap.
template <class SpanWriter>
struct rUDO_PolyScan
{
    static void Convert(const void* pVertices, unsigned int uiCount, unsigned int uiStride, SpanWriter& rkWriter)
    {
        if (pVertices == nullptr || uiCount == 0)
            return;
        rUDO_PolyEdge* pkEdges = rUDO_PolyGetEdgeBuffer(uiCount + 1);
        if (pkEdges == nullptr)
            return;
        const unsigned int uiEdges = SetupEdges(static_cast<const unsigned char*>(pVertices), uiCount, uiStride, pkEdges);
        if (uiEdges < 2)
            return;

        rUDO_EdgeBucket* pkBuckets = rUDO_PolyGetBucketBuffer(uiEdges);
        if (pkBuckets == nullptr)
            return;
        rUDO_EdgeBucket* pkBucketList = SortTops(pkEdges, uiEdges, pkBuckets);
        if (pkBucketList == nullptr)
            return;
        rUDO_ActiveEdge* pkFree = rUDO_PolyGetAETBuffer(uiEdges);
        if (pkFree == nullptr)
            return;

        int32_t iRow = pkBucketList->row;
        rkWriter.Start(iRow);
        rUDO_ActiveEdge* pkActive = nullptr;
        for (;; ++iRow)
        {
            while (pkBucketList != nullptr && pkBucketList->row <= iRow)
            {
                Activate(*pkBucketList, pkFree, pkActive);
                pkFree += 2;
                pkBucketList = pkBucketList->next;
            }
            if (pkActive == nullptr)
                return;
            Advance(pkEdges, uiEdges, iRow, pkActive);
            if (pkActive == nullptr)
                return;
            for (const rUDO_ActiveEdge* pkLeft = pkActive; pkLeft != nullptr && pkLeft->next != nullptr;
                 pkLeft = pkLeft->next->next)
            {
                const float fLeft = pkLeft->edge->spanX;
                const float fRight = pkLeft->next->edge->spanX;
                if (!(fLeft < fRight - 0.5f))
                    continue;
                const int32_t iFirst = rUDO_ASR(eC_SaturateToInt(double(fLeft) * 65536.0), 16);
                const int32_t iLast = rUDO_ASR(eC_SaturateToInt(double(fRight - 0.5f) * 65536.0), 16);
                if (iFirst <= iLast)
                    rkWriter.Span(iRow, iFirst, iLast);
            }
            rkWriter.EndRow(iRow);
        }
    }

private:
    static void Read(const unsigned char* pubVertices, unsigned int uiStride, unsigned int i, float& rfX, float& rfY)
    {
        float afValue[2];
        std::memcpy(afValue, pubVertices + size_t(i) * uiStride, sizeof(afValue));
        rfX = afValue[0] + 0.1f;
        rfY = afValue[1] + 0.5f;
    }

    static int32_t Trunc(float fValue) { return eC_SaturateToInt(fValue); }

    // The edges that serve at least one row, in vertex order.
    static unsigned int SetupEdges(const unsigned char* pubVertices, unsigned int uiCount, unsigned int uiStride,
                                   rUDO_PolyEdge* pkEdges)
    {
        unsigned int uiEdges = 0;
        float fPX, fPY;
        Read(pubVertices, uiStride, uiCount - 1, fPX, fPY);
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            float fCX, fCY;
            Read(pubVertices, uiStride, i, fCX, fCY);
            if (std::floor(fPY) != std::floor(fCY) && std::fabs(fPY - fCY) > 0.01f)
            {
                rUDO_PolyEdge& rkEdge = pkEdges[uiEdges++];
                const bool bDown = fCY >= fPY;
                const float fTopX = bDown ? fPX : fCX;
                const float fTopY = bDown ? fPY : fCY;
                rkEdge.topX = fTopX;
                rkEdge.topY = fTopY;
                rkEdge.dx = (bDown ? fCX : fPX) - fTopX;
                rkEdge.dy = (bDown ? fCY : fPY) - fTopY;
                rkEdge.bottomX = fTopX + rkEdge.dx;
                rkEdge.bottomY = fTopY + rkEdge.dy;
                rkEdge.slope = rkEdge.dx / rkEdge.dy;
                rkEdge.firstY = std::floor(fTopY) + 1.0f;
                rkEdge.x = ClampToBottom(rkEdge, fTopX + rkEdge.slope * (rkEdge.firstY - fTopY));
                rkEdge.spanX = rkEdge.x;
                rkEdge.up = bDown ? 0 : 1;
            }
            fPX = fCX;
            fPY = fCY;
        }
        return uiEdges;
    }

    static float ClampToBottom(const rUDO_PolyEdge& rkEdge, float fX)
    {
        if (rkEdge.dx < 0.0f)
            return fX < rkEdge.bottomX ? rkEdge.bottomX : fX;
        return fX > rkEdge.bottomX ? rkEdge.bottomX : fX;
    }

    // The local tops, sorted by row; at an equal row a later top goes first.
    static rUDO_EdgeBucket* SortTops(rUDO_PolyEdge* pkEdges, unsigned int uiEdges, rUDO_EdgeBucket* pkBuckets)
    {
        rUDO_EdgeBucket* pkList = nullptr;
        for (unsigned int i = 0; i < uiEdges; ++i)
        {
            rUDO_PolyEdge& rkUp = pkEdges[i];
            rUDO_PolyEdge& rkDown = pkEdges[(i + 1) % uiEdges];
            if (rkUp.up != 1 || rkDown.up != 0)
                continue;
            rUDO_EdgeBucket* pkBucket = pkBuckets++;
            pkBucket->upEdge = &rkUp;
            pkBucket->downEdge = &rkDown;
            pkBucket->row = Trunc(rkDown.topY);
            rUDO_EdgeBucket** ppkAt = &pkList;
            while (*ppkAt != nullptr && (*ppkAt)->row < pkBucket->row)
                ppkAt = &(*ppkAt)->next;
            pkBucket->next = *ppkAt;
            *ppkAt = pkBucket;
        }
        return pkList;
    }

    static void Activate(const rUDO_EdgeBucket& rkBucket, rUDO_ActiveEdge* pkPair, rUDO_ActiveEdge*& rpkActive)
    {
        rUDO_PolyEdge* pkUp = rkBucket.upEdge;
        rUDO_PolyEdge* pkDown = rkBucket.downEdge;
        bool bUpLeft;
        if (pkUp->topX != pkDown->topX)
            bUpLeft = pkUp->topX < pkDown->topX;
        else
            bUpLeft = !(pkUp->slope > pkDown->slope);
        rUDO_PolyEdge* pkLeft = bUpLeft ? pkUp : pkDown;
        rUDO_PolyEdge* pkRight = bUpLeft ? pkDown : pkUp;
        rUDO_ActiveEdge* pkL = pkPair;
        rUDO_ActiveEdge* pkR = pkPair + 1;
        pkL->edge = pkLeft;
        pkL->lastRow = Trunc(pkLeft->bottomY);
        pkR->edge = pkRight;
        pkR->lastRow = Trunc(pkRight->bottomY);
        pkL->next = pkR;
        rUDO_ActiveEdge** ppkAt = &rpkActive;
        while (*ppkAt != nullptr)
        {
            const rUDO_PolyEdge* pkOther = (*ppkAt)->edge;
            if (pkOther->x > pkLeft->x || (pkOther->x == pkLeft->x && pkOther->slope > pkLeft->slope))
                break;
            ppkAt = &(*ppkAt)->next;
        }
        pkR->next = *ppkAt;
        *ppkAt = pkL;
    }

    // Moves every entry to this row's crossing: along its chain past finished edges,
    // out of the list at a local bottom, and back into order where crossings swapped.
    static void Advance(rUDO_PolyEdge* pkEdges, unsigned int uiEdges, int32_t iRow, rUDO_ActiveEdge*& rpkActive)
    {
        rUDO_ActiveEdge* pkPrevious = nullptr;
        rUDO_ActiveEdge** ppkLink = &rpkActive;
        while (*ppkLink != nullptr)
        {
            rUDO_ActiveEdge* pkEntry = *ppkLink;
            if (pkEntry->lastRow <= iRow)
            {
                rUDO_PolyEdge* pkEdge = pkEntry->edge;
                const unsigned int uiIndex = static_cast<unsigned int>(pkEdge - pkEdges);
                const unsigned int uiNext = pkEdge->up == 0 ? (uiIndex + 1) % uiEdges : (uiIndex + uiEdges - 1) % uiEdges;
                rUDO_PolyEdge* pkSuccessor = &pkEdges[uiNext];
                if (pkSuccessor->up != pkEdge->up)
                {
                    *ppkLink = pkEntry->next;
                    continue;
                }
                pkEntry->edge = pkSuccessor;
                pkEntry->lastRow = Trunc(pkSuccessor->bottomY);
            }
            rUDO_PolyEdge* pkEdge = pkEntry->edge;
            pkEdge->spanX = ClampToBottom(*pkEdge, pkEdge->x);
            pkEdge->x += pkEdge->slope;
            if (pkPrevious != nullptr && pkEdge->spanX < pkPrevious->edge->spanX)
            {
                *ppkLink = pkEntry->next;
                rUDO_ActiveEdge** ppkAt = &rpkActive;
                while (!((*ppkAt)->edge->spanX >= pkEdge->spanX))
                    ppkAt = &(*ppkAt)->next;
                pkEntry->next = *ppkAt;
                *ppkAt = pkEntry;
                continue;
            }
            pkPrevious = pkEntry;
            ppkLink = &pkEntry->next;
        }
    }
};

#endif
