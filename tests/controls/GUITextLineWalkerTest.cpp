#include "controls/GUITextLineWalker.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Takes lines of m_uiChunk characters from the start of what is left, and nothing
// at all from the position m_uiStallAt on.
class ChunkTaker : public CGUITextLineWalker::Taker_t
{
public:
    ChunkTaker(unsigned int uiChunk, unsigned int uiStallAt) : m_uiChunk(uiChunk), m_uiStallAt(uiStallAt)
    {
    }

    virtual void NextLine(const eC_String&, unsigned int uiStart, unsigned int uiEnd, NTextLine::LineBreak_t& kBreak)
    {
        kBreak = NTextLine::LineBreak_t();
        const unsigned int uiLeft = uiEnd - uiStart;
        const unsigned int uiTaken = uiStart >= m_uiStallAt || uiStart >= uiEnd ? 0
                                     : uiLeft < m_uiChunk                      ? uiLeft
                                                                               : m_uiChunk;
        kBreak.uiNext = uiStart + uiTaken;
    }

private:
    unsigned int m_uiChunk;
    unsigned int m_uiStallAt;
};
}  // namespace

// The walk over the paragraph [2, 10) of a text, step by step: N takes the next
// line (its rest's new edge, or "-" when nothing was taken), K keeps a line of
// three characters, R takes the rest whole; then where the walk stands.
TEST(GUITextLineWalker, TakesKeepsAndStallsAsItsStepsSay)
{
    const struct
    {
        const char* pcName;
        unsigned int uiStallAt;
        const char* pcSteps;
        const char* pcTrace;
    } ckCases[] = {
        {"lines from the start", 99, "NNNN", "5 8 10 - | at 10 added done"},
        {"nothing fits", 2, "N", "- | at 2"},
        {"a kept line counts as added", 5, "KN", "k - | at 5 added"},
        {"a kept line and then lines", 99, "KNN", "k 8 10 | at 10 added done"},
        {"the rest after a line", 99, "NR", "5 [5,10) | at 10 added done"},
        {"the rest, which adds no line itself", 99, "R", "[2,10) | at 10 done"},
    };
    const eC_String kText("0123456789ab");
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        ChunkTaker kTaker(3, kCase.uiStallAt);
        CGUITextLineWalker kWalk(kTaker, kText, 2, 10);
        std::string kTrace;
        for (const char* pcStep = kCase.pcSteps; *pcStep; ++pcStep)
        {
            if (*pcStep == 'N')
            {
                NTextLine::LineBreak_t kBreak;
                kTrace += kWalk.Next(kBreak) ? std::to_string(kBreak.uiNext) + " " : "- ";
            }
            else if (*pcStep == 'K')
            {
                kWalk.Keep(3);
                kTrace += "k ";
            }
            else
            {
                unsigned int uiStart = 0;
                unsigned int uiEnd = 0;
                kWalk.TakeRest(uiStart, uiEnd);
                kTrace += "[" + std::to_string(uiStart) + "," + std::to_string(uiEnd) + ") ";
            }
        }
        kTrace += "| at " + std::to_string(kWalk.Pos()) + (kWalk.Added() ? " added" : "") +
                  (kWalk.IsDone() ? " done" : "");
        EXPECT_EQ(kCase.pcTrace, kTrace);
    }
}
