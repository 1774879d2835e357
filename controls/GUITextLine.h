#ifndef GUITEXTLINE_H
#define GUITEXTLINE_H

#include "comps/eC/code/eC_String.h"

// The lines a text is broken into, as the text, its paragraph walker and the
// editable text's line table pass them to each other. They need nothing of the
// text, so the walker and the table need not include it.
namespace NTextLine
{
// One laid-out line with its measured size.
struct ExtendedString_t
{
    ExtendedString_t() : fWidth(0.0f), fHeight(0.0f) {}
    ExtendedString_t(const eC_String& kText, float fW, float fH) : kString(kText), fWidth(fW), fHeight(fH) {}

    eC_String kString;
    float fWidth;
    float fHeight;
};

// Where a line stands in the text as it was given: its first character, its
// number of characters, and where its paragraph ends (its line feed, or the
// text's end). Lines of a text shown in display order are stretches of it.
struct StoredSpan_t
{
    unsigned int uiOffset;
    unsigned int uiLength;
    unsigned int uiParagraphEnd;
};

// One line taken from the characters [uiStart, uiEnd) of a text (a paragraph or
// what is left of it), as the text's FitString takes it from a string of its own.
struct LineBreak_t
{
    LineBreak_t() : uiNext(0), uiFitCount(0), uiFit(0) {}
    ExtendedString_t kLine;
    // Where the rest begins; uiStart when nothing could be taken.
    unsigned int uiNext;
    // How many characters fit one after the other (the break looked at one more,
    // unless all fit) and what the search by halving made of that; both the whole
    // length when the rest fits.
    unsigned int uiFitCount;
    unsigned int uiFit;
};
}  // namespace NTextLine

#endif
