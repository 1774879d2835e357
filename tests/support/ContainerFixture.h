#ifndef CONTAINER_FIXTURE_H
#define CONTAINER_FIXTURE_H

#include "tests/support/ScrollFixture.h"

#include <string>
#include <vector>

// Containers on the recording wrappers, the real event handler and the test clock
// (the scroll fixture's), with what they drew as text.
class ContainerFixture : public ScrollFixture
{
protected:
    // The recorded calls of one kind ("FilledRect", "Line", "BlitImgExt"), as
    // "x1,y1,x2,y2" each, in whole pixels.
    std::vector<std::string> Drawn(const std::string& kWhat) const
    {
        std::vector<std::string> kResult;
        for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
            if (kCall.kWhat == kWhat)
                kResult.push_back(Corners(kCall.kRect));
        return kResult;
    }

    static std::string Corners(const CGUIRect& kRect)
    {
        return std::to_string(int(kRect.GetX1())) + "," + std::to_string(int(kRect.GetY1())) + "," +
               std::to_string(int(kRect.GetX2())) + "," + std::to_string(int(kRect.GetY2()));
    }

    // A press, moves to each point in turn and a release at the last one.
    static void Drag(int iX, int iY, const std::vector<std::pair<int, int>>& kPoints)
    {
        Pointer(EVENT_LEFT_BUTTON_DOWN, iX, iY);
        for (const auto& kPoint : kPoints)
            Pointer(EVENT_POINTER_MOVE, kPoint.first, kPoint.second);
        const auto& kLast = kPoints.empty() ? std::make_pair(iX, iY) : kPoints.back();
        Pointer(EVENT_LEFT_BUTTON_UP, kLast.first, kLast.second);
    }
};

#endif
