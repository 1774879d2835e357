/*
 * Builds the lookup tables and edge records of the anti-aliased polygon fill, which samples each
 * pixel at 30 points in 6 groups of 5, one mask bit each at position 5g+k. rUDO_InitAATables fills
 * three global tables: masks of the samples at or above a sixteenth of row height, and, for each
 * of 64 direction classes and 32 distance bins, the mask of samples on one side of an edge and
 * that side's area as 0..255. SetupAAPolygon turns a vertex list into edge records, each holding
 * its class's offset into the edge tables and hung on the bucket of its top row. rUDO_InitAATables
 * has to run first, because SetupAAPolygon reads its start and end masks from the clip-mask table.
 */
#include "rudo/raster/rUDO_PolyFillAA.h"

#include <cmath>
#include <cstring>

// Entry i holds the samples whose height in the pixel, in sixtieths, is at least i/16.
uint32_t g_auiClipmasks[16];
// Entry class * 32 + bin; an edge record's classOffset is the start of its class's 32 entries.
uint32_t g_auiEdgemasks[2048];
unsigned char g_aucEdgeArea[2048];

namespace
{
// One bit for each of the 30 samples.
const uint32_t kAllSamples = 0x3FFFFFFFu;

// A class's direction u, as five times its components where they are rational (the
// axis-parallel sub-class 0 and the 3-4-5 sub-class 12: the only lines that pass through
// sample or grid points exactly), else as doubles.
struct Direction_t
{
    bool bExact;
    int iX5;
    int iY5;
    double dX;
    double dY;
};

Direction_t ClassDirection(unsigned int uiClass)
{
    // The low four bits give the smaller component as sub/20, so sub 12 gives 0.6 against a larger
    // of 0.8.
    const unsigned int uiQuadrant = uiClass & 48u;
    const unsigned int uiSub = uiClass & 15u;
    Direction_t kDir = {false, 0, 0, 0.0, 0.0};
    int iSmall5 = 0;
    int iLarge5 = 0;
    if (uiSub == 0 || uiSub == 12)
    {
        kDir.bExact = true;
        iSmall5 = uiSub == 0 ? 0 : 3;
        iLarge5 = uiSub == 0 ? 5 : 4;
    }
    const double dSmall = uiSub / 20.0;
    const double dLarge = std::sqrt(1.0 - dSmall * dSmall);
    // y is never negative; quadrants 0 and 32 make x the larger component, 16 and 48 make y
    // larger, and 0 and 16 make x negative.
    switch (uiQuadrant)
    {
    case 0:
        kDir.iX5 = -iLarge5, kDir.iY5 = iSmall5, kDir.dX = -dLarge, kDir.dY = dSmall;
        break;
    case 16:
        kDir.iX5 = -iSmall5, kDir.iY5 = iLarge5, kDir.dX = -dSmall, kDir.dY = dLarge;
        break;
    case 32:
        kDir.iX5 = iLarge5, kDir.iY5 = iSmall5, kDir.dX = dLarge, kDir.dY = dSmall;
        break;
    default:
        kDir.iX5 = iSmall5, kDir.iY5 = iLarge5, kDir.dX = dSmall, kDir.dY = dLarge;
        break;
    }
    return kDir;
}

// Entries whose samples lying exactly on the line stay out of the mask.
bool OnLineSamplesLeftOut(unsigned int uiClass, unsigned int uiBin)
{
    switch (uiClass)
    {
    case 32:
        return true;
    case 0:
        return uiBin == 9 || uiBin == 11 || uiBin == 17 || uiBin == 23 || uiBin == 25;
    case 16:
    case 48:
        return uiBin == 9;
    case 12:
        return uiBin == 17;
    case 44:
        return uiBin == 13;
    default:
        return false;
    }
}

// A sample lies on the mask side when d/16 - 1 + (ux * oy - uy * ox) / 0.8 < 0 with
// (ox, oy) its offset from the pixel centre; times 240 this is
// 15 (d - 16) + 5ux (12k + 2g - 29) - 5uy (10g - 2k - 25).
uint32_t EdgeMask(const Direction_t& rkDir, unsigned int uiClass, unsigned int uiBin)
{
    const int iBin = static_cast<int>(uiBin);
    uint32_t uiMask = 0;
    for (int g = 0; g < 6; ++g)
    {
        for (int k = 0; k < 5; ++k)
        {
            // iA and iB are 60 times the sample's y and x offsets from the pixel centre, so
            // samples lie within ±29/60 of it.
            const int iA = 12 * k + 2 * g - 29;
            const int iB = 10 * g - 2 * k - 25;
            bool bIn;
            if (rkDir.bExact)
            {
                const int iValue = 15 * (iBin - 16) + rkDir.iX5 * iA - rkDir.iY5 * iB;
                // Integer arithmetic makes ties exact, and OnLineSamplesLeftOut decides them per
                // class and bin.
                bIn = iValue < 0 || (iValue == 0 && !OnLineSamplesLeftOut(uiClass, uiBin));
            }
            else
                bIn = 3.0 * (iBin - 16) + rkDir.dX * iA - rkDir.dY * iB < 0.0;
            if (bIn)
                uiMask |= 1u << (5 * g + k);
        }
    }
    return uiMask;
}

// The same side measured on a 16 x 16 grid of points at (i/16, j/16): times 64 the test
// is 4 (d - 16) + 5ux (j - 8) - 5uy (i - 8) < 0; points on the line do not count.
unsigned char EdgeArea(const Direction_t& rkDir, unsigned int uiBin)
{
    const int iBin = static_cast<int>(uiBin);
    unsigned int uiPoints = 0;
    for (int i = 0; i < 16; ++i)
    {
        for (int j = 0; j < 16; ++j)
        {
            bool bIn;
            if (rkDir.bExact)
                bIn = 4 * (iBin - 16) + rkDir.iX5 * (j - 8) - rkDir.iY5 * (i - 8) < 0;
            else
                bIn = 4.0 * (iBin - 16) + 5.0 * (rkDir.dX * (j - 8) - rkDir.dY * (i - 8)) < 0.0;
            if (bIn)
                ++uiPoints;
        }
    }
    // Scales 0..256 points to 0..255: all 256 give 255, 128 give 127.
    return static_cast<unsigned char>(uiPoints * 255 / 256);
}

uint32_t ClipmaskOf(float fY)
{
    // For example fY = 3.25 gives index 4; the clamp keeps a fraction that rounds to 16 inside the
    // table.
    const int32_t iIndex = eC_SaturateToInt(16.0f * (fY - std::floor(fY)));
    return g_auiClipmasks[iIndex < 0 ? 0 : (iIndex > 15 ? 15 : iIndex)];
}
}

void rUDO_InitAATables()
{
    for (unsigned int i = 0; i < 16; ++i)
    {
        uint32_t uiMask = 0;
        for (unsigned int g = 0; g < 6; ++g)
            for (unsigned int k = 0; k < 5; ++k)
            {
                // The sample's height times 60 against i/16 times 60.
                const unsigned int uiHeight16 = (12 * k + 2 * g + 1) * 16;
                // 16(12k+2g+1) equals 60i only at i 4 (k 1, g 1) and i 12 (k 3, g 4); only the
                // first sample is left out.
                const bool bAtQuarter = i == 4 && uiHeight16 == 60 * i;
                if (uiHeight16 >= 60 * i && !bAtQuarter)
                    uiMask |= 1u << (5 * g + k);
            }
        g_auiClipmasks[i] = uiMask;
    }
    for (unsigned int uiClass = 0; uiClass < 64; ++uiClass)
    {
        const Direction_t kDir = ClassDirection(uiClass);
        for (unsigned int uiBin = 0; uiBin < 32; ++uiBin)
        {
            g_auiEdgemasks[uiClass * 32 + uiBin] = EdgeMask(kDir, uiClass, uiBin);
            g_aucEdgeArea[uiClass * 32 + uiBin] = EdgeArea(kDir, uiBin);
        }
    }
}

bool SetupAAPolygon(int iLastRow, int iLastColumn, rUDO_AAEdgeBucket* pkRecords, const void* pVertices,
                    unsigned int uiStride, rUDO_AAEdgeBucket** ppkRows, int& riFirstRow, unsigned int uiCount)
{
    // 32767 means no row has been reached yet.
    riFirstRow = 32767;
    if (uiCount == 0 || pVertices == nullptr)
        return false;
    const unsigned char* pubVertices = static_cast<const unsigned char*>(pVertices);
    const float fRightLimit = float(iLastColumn) + 1.0f;
    const float fBottomLimit = float(iLastRow) + 1.0f;
    // Clamping to 0.99 past the last column keeps floor on it: with iLastColumn 99, x 100 becomes
    // 99.99, column 99.
    const float fRightmost = float(iLastColumn) + 0.99f;
    const auto kRead = [&](unsigned int i, float& rfX, float& rfY) {
        float afValue[2];
        std::memcpy(afValue, pubVertices + size_t(i) * uiStride, sizeof(afValue));
        rfX = afValue[0];
        rfY = afValue[1];
    };
    // Written so that a vertex that is not a number is refused as well.
    const auto kInside = [&](float fX, float fY) {
        return fX >= 0.0f && fX <= fRightLimit && fY >= 0.0f && fY <= fBottomLimit;
    };

    float fPX, fPY;
    kRead(uiCount - 1, fPX, fPY);
    // The last vertex starts the first edge: refused only when the loop reaches it,
    // it would first have hung that edge on a row outside the table.
    if (!kInside(fPX, fPY))
        return false;
    if (fPX > fRightmost)
        fPX = fRightmost;
    unsigned int uiRecords = 0;
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        float fCX, fCY;
        kRead(i, fCX, fCY);
        if (!kInside(fCX, fCY))
            return false;
        if (fCX > fRightmost)
            fCX = fRightmost;
        // An edge of zero length, also after clamping, would make fScale zero below.
        if (fCX == fPX && fCY == fPY)
            continue;

        // Equal y makes the current vertex the top, so horizontal edges still get a top and
        // bottom.
        const bool bCurrentUp = fCY <= fPY;
        const float fTX = bCurrentUp ? fCX : fPX;
        const float fTY = bCurrentUp ? fCY : fPY;
        const float fBX = bCurrentUp ? fPX : fCX;
        const float fBY = bCurrentUp ? fPY : fCY;
        const float fDX = fBX - fTX;
        const float fDY = fBY - fTY;
        // Dividing by 0.8 times the length makes (fA, fB) 1.25 long, so 16 times its smaller
        // component is about 20 times the unit one, the sub-class ClassDirection expects.
        const float fScale = 0.8f * std::sqrt(fDX * fDX + fDY * fDY);
        const float fA = fDX / fScale;
        const float fB = fDY / fScale;

        rUDO_AAEdgeBucket& rkEdge = pkRecords[uiRecords++];
        rkEdge.lastRow = rUDO_AAFloor(fBY);
        rkEdge.bottomX = fBX;
        // Changes of the edge value per column and per row, in fixed point with 26 fraction bits
        // (2^26 = 67108864).
        rkEdge.stepX = eC_SaturateToInt(double(-fB) * 67108864.0);
        rkEdge.stepY = eC_SaturateToInt(double(fA) * 67108864.0);
        const float fAbsA = std::fabs(fA);
        const float fAbsB = std::fabs(fB);
        const unsigned int uiSub = static_cast<unsigned int>(eC_SaturateToInt(16.0f * (fAbsA < fAbsB ? fAbsA : fAbsB)));
        // Negative dx gives quadrants 0 or 16, else 32 or 48; +16 when y dominates, as in
        // ClassDirection.
        const unsigned int uiQuadrant = (fDX < 0.0f ? 0u : 32u) + (fAbsA >= fAbsB ? 0u : 16u);
        rkEdge.classOffset = ((uiQuadrant + (uiSub & 15u)) & 63u) * 32u;
        // The start mask keeps the samples at or above the top vertex's fraction of its row; the
        // end mask keeps those below the bottom vertex's fraction.
        rkEdge.startMask = ClipmaskOf(fTY);
        rkEdge.endMask = ~ClipmaskOf(fBY) & kAllSamples;

        const float fTopRow = std::floor(fTY);
        const int32_t iTopRow = rUDO_AAFloor(fTY);
        // A single-row edge uses dxPerRow only as a direction, and its span runs between the two
        // endpoints.
        if (iTopRow == rkEdge.lastRow)
        {
            const bool bLeftward = fTX > fBX;
            rkEdge.dxPerRow = bLeftward ? -1.0f : 1.0f;
            rkEdge.spanLeft = rUDO_AAFloor(bLeftward ? fBX : fTX);
            rkEdge.spanRight = rUDO_AAFloor(bLeftward ? fTX : fBX);
            rkEdge.xRowEnd = 0.0f;
            rkEdge.mode = rUDO_AAEDGE_FIRSTROW | rUDO_AAEDGE_LASTROW;
        }
        else
        {
            // xRowEnd is x where the edge leaves its top row: top (2.0, 3.5), bottom (6.0, 5.5)
            // give dxPerRow 2, xRowEnd 3.0 and span 2..3.
            rkEdge.dxPerRow = fDX / fDY;
            rkEdge.xRowEnd = fTX + (1.0f - (fTY - fTopRow)) * rkEdge.dxPerRow;
            const int32_t iTop = rUDO_AAFloor(fTX);
            const int32_t iEnd = rUDO_AAFloor(rkEdge.xRowEnd);
            rkEdge.spanLeft = rkEdge.dxPerRow > 0.0f ? iTop : iEnd;
            rkEdge.spanRight = rkEdge.dxPerRow > 0.0f ? iEnd : iTop;
            rkEdge.mode = rUDO_AAEDGE_FIRSTROW;
        }
        rkEdge.spanLeft = rUDO_AAClampColumn(rkEdge.spanLeft, iLastColumn);
        rkEdge.spanRight = rUDO_AAClampColumn(rkEdge.spanRight, iLastColumn);

        // Edge function at the centre of the first span column in the top row, in the scaled
        // direction, offset by 1 before fixed point.
        const float fE = (fTopRow + 0.5f - fTY) * fA - (float(rkEdge.spanLeft) + 0.5f - fTX) * fB;
        rkEdge.edgeValue = eC_SaturateToInt(double(fE + 1.0f) * 67108864.0);
        rkEdge.nextActive = nullptr;
        // Prepended to the top row's bucket; nextActive is cleared for whatever list links the
        // active edges.
        rkEdge.nextInRow = ppkRows[iTopRow];
        ppkRows[iTopRow] = &rkEdge;
        if (iTopRow < riFirstRow)
            riFirstRow = iTopRow;
        fPX = fCX;
        fPY = fCY;
    }
    // Fewer than three edge records are refused, as is a first row past iLastRow.
    return uiRecords >= 3 && riFirstRow != 32767 && riFirstRow <= iLastRow;
}
