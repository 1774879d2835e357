#ifndef SCROLL_RECORDS_H
#define SCROLL_RECORDS_H

#include "tests/support/DialogFiles.h"

#include <string>

// Control records of the scroll bar (-4, versions 1 to 4), the scroll view (-29,
// versions 2 and 3) and the touch scroll view (-48, versions 3 to 5), written in
// the writer's form. A bar holds an image slider (its ID + 1, range 0..200 at 20,
// vertical) and two image buttons (+ 2, + 3); a view holds its clipper (+ 1) with
// the scrolled container (+ 2) and a plain object (+ 3) in it, then a horizontal
// (+ 10) and a vertical bar (+ 20).
struct ScrollOptions_t
{
    // The view's children are a plain object, a plain object and an empty
    // composite: none of its four parts is where it belongs.
    bool bMisshapen = false;
    // The floats of the records are not finite.
    bool bNonFinite = false;
    // What the scrolled container holds instead of the plain object, and how many.
    RecordWriter_t kContent;
    int iContentCount = 1;
    // The view itself is hidden.
    bool bInvisible = false;
};

void ScrollBarRecord(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID,
                     unsigned int uiScrolledObject);
void ScrollViewRecord(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID,
                      const ScrollOptions_t& kOptions = ScrollOptions_t());
// The scroll view's part of a record, from its class version on (for the
// classes built on the view).
void ScrollViewPart(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID,
                    const ScrollOptions_t& kOptions = ScrollOptions_t());
void TouchScrollViewRecord(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID,
                           const ScrollOptions_t& kOptions = ScrollOptions_t());

// A dialog of a composite (ID 1) holding a plain object (ID 2) and the record.
std::string ScrollDialog(bool bBinary, const RecordWriter_t& kRecord);

#endif
