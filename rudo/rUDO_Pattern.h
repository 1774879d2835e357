#ifndef RUDO_PATTERN_H
#define RUDO_PATTERN_H

class rUDO_Bitmap;

// The 64 weights of the pattern gradient in 16.16 fixed point, along an S-curve from 0
// to just below 1.0: entry floor(f × 64) is the weight at the fraction f of the way
// from one colour stop to the next.
extern const unsigned int g_fxWeights[64];

// The colour table of patterned lines: one period of 256 colours running cyclically
// through the colour stops, already in the colour words of the bitmap it was built for,
// then the same period backwards (entry 511 - k equals entry k), so that a line drawn in
// either direction reads its colours from one half. Immutable once built.
class rUDO_Pattern
{
public:
    enum
    {
        PERIOD = 256,
        ENTRIES = 2 * PERIOD,
        MAX_STOPS = 255
    };

    // Stops are 0xAARRGGBB colours; each owns 256 / count consecutive entries, staying
    // near its own colour for about half of them and then turning quickly toward the
    // next stop (the last runs back into the first). More than 255 stops use the first
    // 255; no stops, or no bitmap to convert for, give the bitmap's transparent colour
    // (0 without a bitmap) everywhere.
    rUDO_Pattern(unsigned int* puiColors, unsigned int uiCount, rUDO_Bitmap* pkBitmap);
    virtual ~rUDO_Pattern();

    unsigned int GetColor(unsigned int uiIndex) const { return m_auiColors[uiIndex % ENTRIES]; }
    const unsigned int* GetColors() const { return m_auiColors; }

private:
    unsigned int m_auiColors[ENTRIES];
};

#endif
