#ifndef GUITEXT_H
#define GUITEXT_H

// The text object every control draws its texts with. So far only the alignments,
// which the font wrapper's position adjustments take.
class CGUIText
{
public:
    enum HorAligned_t : unsigned char
    {
        HOR_ALIGN_LEFT = 0,
        HOR_ALIGN_CENTER = 1,
        HOR_ALIGN_RIGHT = 2,
        // The alignment comes from a global property.
        HOR_ALIGN_PROPERTY = 3
    };

    enum VerAligned_t : unsigned char
    {
        VER_ALIGN_TOP = 0,
        VER_ALIGN_CENTER = 1,
        VER_ALIGN_BOTTOM = 2
    };
};

#endif
