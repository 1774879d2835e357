#include "rudo/rUDO_Pattern.h"

#include "rudo/rUDO_Bitmap.h"

#include <cstdint>

const unsigned int g_fxWeights[64] = {
    0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     1,     3,
    5,     10,    17,    29,    46,    71,    106,   156,   223,   313,   431,   584,   779,
    1023,  1325,  1695,  2144,  2679,  3312,  4053,  4913,  5900,  7023,  8291,  9707,  11278,
    13004, 14887, 16924, 19109, 21436, 23893, 26463, 29137, 31890, 34703, 37548, 40399, 43232,
    46019, 48726, 51324, 53786, 56076, 58169, 60047, 61673, 63041, 64120, 64904, 65375};

namespace
{
// A channel of the stop before moved toward the stop after by the weight; the
// numerator is never negative, as the weight stays below 1.0.
unsigned char Between(uint32_t uiFrom, uint32_t uiTo, uint32_t fxWeight)
{
    int64_t iValue = int64_t(uiFrom) * 65536 + int64_t(fxWeight) * (int64_t(uiTo) - int64_t(uiFrom));
    return static_cast<unsigned char>(iValue >> 16);
}
}

rUDO_Pattern::rUDO_Pattern(unsigned int* puiColors, unsigned int uiCount, rUDO_Bitmap* pkBitmap)
{
    if (uiCount > MAX_STOPS)
        uiCount = MAX_STOPS;
    for (unsigned int k = 0; k < PERIOD; ++k)
    {
        if (pkBitmap == nullptr)
        {
            m_auiColors[k] = 0;
            continue;
        }
        if (uiCount == 0 || puiColors == nullptr)
        {
            m_auiColors[k] = pkBitmap->ColorFromARGB(0, 0, 0, 0);
            continue;
        }
        // The position k × count / 256 in stop units: its whole part is the stop
        // before, its fraction in 64ths picks the weight.
        const uint32_t uiPosition = k * uiCount;
        const uint32_t uiBefore = puiColors[uiPosition >> 8];
        const uint32_t uiAfter = puiColors[((uiPosition >> 8) + 1) % uiCount];
        const uint32_t fxWeight = g_fxWeights[(uiPosition & 255) >> 2];
        m_auiColors[k] = pkBitmap->ColorFromARGB(Between(uiBefore >> 24, uiAfter >> 24, fxWeight),
                                                 Between((uiBefore >> 16) & 0xFF, (uiAfter >> 16) & 0xFF, fxWeight),
                                                 Between((uiBefore >> 8) & 0xFF, (uiAfter >> 8) & 0xFF, fxWeight),
                                                 Between(uiBefore & 0xFF, uiAfter & 0xFF, fxWeight));
    }
    for (unsigned int k = 0; k < PERIOD; ++k)
        m_auiColors[ENTRIES - 1 - k] = m_auiColors[k];
}

rUDO_Pattern::~rUDO_Pattern() {}
