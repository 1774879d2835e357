#ifndef CURVE_RECORDS_H
#define CURVE_RECORDS_H

#include "tests/support/MemoryStreamReader.h"
#include "tests/support/RecordingGfxWrap.h"

#include <cstdio>
#include <string>
#include <vector>

// The lines a recording wrapper drew, as "x1,y1,x2,y2" each, those of one line
// width only when a width is given.
inline std::vector<std::string> LinesDrawn(const RecordingGfxWrap& kGfx, float fWidth = -1.0f)
{
    std::vector<std::string> kLines;
    for (const RecordingGfxWrap::Call& kCall : kGfx.m_kCalls)
    {
        if (kCall.kWhat != "Line" || (fWidth >= 0.0f && kCall.fLineWidth != fWidth))
            continue;
        char acText[96];
        std::snprintf(acText, sizeof(acText), "%g,%g,%g,%g", kCall.kRect.GetX1(), kCall.kRect.GetY1(),
                      kCall.kRect.GetX2(), kCall.kRect.GetY2());
        kLines.push_back(acText);
    }
    return kLines;
}

// The end of a graph's or a plot's record: the line colour count, as many colours
// 0xFF000010, 0xFF000011, ... (or iWritten of them), the curves' width 4 or 2,
// Interactive false and the closing tag.
inline void AddCurveRecordEnd(MemoryStreamReader& kReader, int iLineColors, int iWritten, double dDrawWidth,
                              const char* pcClose)
{
    kReader.Add("LineColors", iLineColors);
    for (int iColor = 0; iColor < (iWritten < 0 ? iLineColors : iWritten); ++iColor)
        kReader.Add("Color", ("0xFF0000" + std::to_string(10 + iColor)).c_str());
    kReader.Add("DrawLineWidth", dDrawWidth).Add("Interactive", false).AddTag(pcClose);
}

#endif
