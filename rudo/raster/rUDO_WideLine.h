#ifndef RUDO_WIDELINE_H
#define RUDO_WIDELINE_H

#include "rudo/rUDO_ArithShift.h"

#include "comps/eC/code/eC_Saturate.h"

#include <cstdint>

// The two records a wide line passes from its set-up to its raster, and the 16.16
// arithmetic they are made with. Every field is a signed 16.16 value in pixels, in the
// axes of the line's octant: the major axis is the one it runs further along (x only
// when |dy| < |dx|), and the line runs forwards along it.

// The line's geometry. The set-up fills it; the octant driver moves the ends out
// (start, deltas, length) before the raster reads it.
struct octantData
{
    int32_t m_fxStartMajor;
    int32_t m_fxStartMinor;
    int32_t m_fxDeltaMajor; // never negative
    int32_t m_fxDeltaMinor; // signed
    int32_t m_fxDirMajor;   // unit direction, about 0.7071 to 1.0
    int32_t m_fxDirMinor;   // signed
    int32_t m_fxLength;
    // The clip rectangle in octant axes, filled for clipped lines only; for the
    // anti-aliased qualities m_fxClipMinorMax lies one pixel past the last index.
    int32_t m_fxClipMajorMin;
    int32_t m_fxClipMajorMax;
    int32_t m_fxClipMinorMin;
    int32_t m_fxClipMinorMax;
};

// Where the band's sections lie along the major axis and where its span lies across it.
// Rows from m_fxFirstRow through m_fxStartTriEnd are cut by the start edge, rows from
// m_fxMiddleEnd up to m_fxLastRow by the end edge. A span runs from centre - half width
// to centre + half width; both move on by their steps from one row to the next.
struct rasterData
{
    int32_t m_fxFirstRow;    // whole
    int32_t m_fxStartTriEnd; // whole, last row of the start part
    int32_t m_fxMiddleEnd;   // whole, first row of the end part
    int32_t m_fxLastRow;     // not rounded
    int32_t m_fxCentre;      // centre line at m_fxFirstRow, with the half-pixel bias
    int32_t m_fxCentreStep;
    int32_t m_fxHalfWidth;
    int32_t m_fxHalfWidthStep;
};

// The raster a wide line's set-up chooses: without clipping a short line (wider than
// long) is tested against both ends on every row and a long one drawn in three parts;
// a clipped line is tested against the clip rectangle too.
enum rUDO_WideRaster_t
{
    rUDO_WIDERASTER_SHORT,
    rUDO_WIDERASTER_LONGV,
    rUDO_WIDERASTER_SHORTCLIP,
    rUDO_WIDERASTER_PATTERNV,
    rUDO_WIDERASTER_PATTERNCLIP
};

// A wide line in the form its driver takes, with the choice of renderer and raster.
struct rUDO_WideLineSetUp_t
{
    octantData m_kLine;
    int32_t m_fxSlope;
    int32_t m_fxWidth; // at the start point
    int32_t m_fxTaper; // (end width - start width) / start width
    bool m_bXMajor;    // x-major lines are drawn in columns, y-major ones in rows
    unsigned int m_uiQuality; // 0, rUDO_LINE_AA or rUDO_LINE_HQAA
    rUDO_WideRaster_t m_eRaster;
};

// 16.16 of a float: truncation toward zero, saturating.
inline int32_t rUDO_LineFix(float fValue)
{
    return eC_SaturateToInt(static_cast<double>(fValue) * 65536.0);
}

// The product of two 16.16 values: the 64-bit product shifted right by 16 (toward minus
// infinity), of which the low 32 bits are kept.
inline int32_t rUDO_FixMul(int32_t a, int32_t b)
{
    return int32_t(uint32_t(uint64_t(rUDO_ASR64(int64_t(a) * int64_t(b), 16))));
}

// The cheap product: both factors shifted right by 8 first, multiplied in 32 bits with
// wrap-around.
inline int32_t rUDO_FixMul8(int32_t a, int32_t b)
{
    return int32_t(uint32_t(rUDO_ASR(a, 8)) * uint32_t(rUDO_ASR(b, 8)));
}

// Sums and differences that may wrap, as the target's 32-bit registers do.
inline int32_t rUDO_FixAdd(int32_t a, int32_t b)
{
    return int32_t(uint32_t(a) + uint32_t(b));
}
inline int32_t rUDO_FixSub(int32_t a, int32_t b)
{
    return int32_t(uint32_t(a) - uint32_t(b));
}

#endif
