#ifndef DRY_HEAP_LINES_H
#define DRY_HEAP_LINES_H

#include "comps/eC/code/GUITrace.h"
#include "core/GUIComponentManager.h"
#include "tests/support/HeapBudgetGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// The log's lines as a step writes them on a heap of a few bytes free, where a
// line must be whole or its caller's own: never one that lost a name, a number or
// its end on the way.
namespace DryHeapLines
{
typedef std::vector<std::string> Lines_t;

// The lines written to the standard output, where the log writes a line also when
// the heap is dry; a piece after the last line end is a line of its own.
inline Lines_t LinesOf(const std::string& kOutput)
{
    Lines_t kLines;
    std::istringstream kStream(kOutput);
    std::string kLine;
    while (std::getline(kStream, kLine))
        kLines.push_back(kStream.eof() ? kLine : kLine + "\n");
    return kLines;
}

// Runs the step with uiFree bytes of the heap free and returns what it wrote.
inline std::string OutputWithFree(size_t uiFree, const std::function<void()>& fnStep)
{
    CGUIComponentManager::GetInstance().GetTrace().CreateStdOutTrace();
    testing::internal::CaptureStdout();
    {
        HeapBudgetGuard kGuard;
        HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + uiFree);
        fnStep();
    }
    return testing::internal::GetCapturedStdout();
}

// The whole lines ("ERROR: Caller: text", or without a caller the text alone),
// and for each with a caller the line it says for a text it could not make.
inline Lines_t WholeOrCallersOwn(const Lines_t& kWhole)
{
    Lines_t kAccepted = kWhole;
    for (const std::string& kLine : kWhole)
    {
        const size_t uiColon = kLine.find(": ", 7);
        if (uiColon != std::string::npos && kLine.find("::") < uiColon)
            kAccepted.push_back(kLine.substr(0, uiColon) + ": The text of a line did not fit into the free memory.\n");
    }
    return kAccepted;
}

// Walks the heaps of 1 to uiMost bytes free: every line the step says is one of
// the accepted, and, unless a heap owes none (fnOwed false), one is said. Returns
// whether the last of the whole lines was said whole on some heap of the walk.
inline bool WalkDryHeaps(const Lines_t& kWhole, const std::function<void()>& fnStep,
                         const std::function<bool()>& fnOwed = {}, size_t uiMost = 700)
{
    const Lines_t kAccepted = WholeOrCallersOwn(kWhole);
    unsigned int uiWrong = 0;
    bool bSaid = false;
    for (size_t uiFree = 1; uiFree <= uiMost; ++uiFree)
    {
        const Lines_t kLines = LinesOf(OutputWithFree(uiFree, fnStep));
        bSaid = bSaid || std::find(kLines.begin(), kLines.end(), kWhole.back()) != kLines.end();
        if (kLines.empty() && (!fnOwed || fnOwed()))
            ADD_FAILURE() << "nothing said with " << uiFree << " bytes free";
        for (const std::string& kLine : kLines)
            if (std::find(kAccepted.begin(), kAccepted.end(), kLine) == kAccepted.end() && ++uiWrong <= 3)
                ADD_FAILURE() << uiFree << " bytes free: " << kLine;
    }
    EXPECT_EQ(0u, uiWrong);
    return bSaid;
}
}  // namespace DryHeapLines

#endif
