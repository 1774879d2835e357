#ifndef GUITEXT_H
#define GUITEXT_H

#include "resources/GUIStreamableObject.h"

// The text object every control draws its texts with. So far the alignments, which
// the font wrapper's position adjustments take, and the streamed base that text
// records are read into; layout, drawing and the text's own fields come with the
// text classes.
class CGUIText : public CGUIStreamableObject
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
