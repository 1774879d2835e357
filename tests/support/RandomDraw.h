#ifndef TESTS_SUPPORT_RANDOMDRAW_H
#define TESTS_SUPPORT_RANDOMDRAW_H

#include <cstdint>

// A linear congruential sequence for randomized tests: the same for the same seed
// on every build, so that a failing step can be run again.
class RandomDraw
{
public:
    explicit RandomDraw(uint32_t uiSeed) : m_uiState(uiSeed * 2654435761u + 12345u) {}
    // A number below uiBound (0 for a bound of 0).
    unsigned int Below(unsigned int uiBound)
    {
        m_uiState = m_uiState * 1664525u + 1013904223u;
        return uiBound == 0 ? 0 : (m_uiState >> 8) % uiBound;
    }
    bool OneIn(unsigned int uiBound) { return Below(uiBound) == 0; }

private:
    uint32_t m_uiState;
};

#endif
