#ifndef CURVE_RECORDS_H
#define CURVE_RECORDS_H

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

#endif
