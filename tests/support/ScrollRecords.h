#ifndef SCROLL_RECORDS_H
#define SCROLL_RECORDS_H

#include "tests/support/DialogFiles.h"

#include <cstdint>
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

// A direct colour; the binary form writes a colour's kind before its value.
void DirectColor(StreamFileWriter& kWriter, bool bBinary, const char* pcTag, uint32_t uiColor);
// The four nine-patch borders, 2 each.
void NinePatchFields(StreamFileWriter& kWriter);
// A colour as read with ReadColor (kind and value in the binary form, the property
// as a negative number in the XML form) or, in older versions, with ReadHex.
void DialColor(StreamFileWriter& kWriter, bool bColor, const char* pcTag, uint32_t uiColor, int iProperty = 0);

// The picker wheel's record (-49, ID 3) in versions 0 to 7: a range, the padding
// and framing of its entries, and the floats a record may make non-finite.
struct WheelOptions_t
{
    int iMin = -10;
    int iMax = 10;
    int iStep = 2;
    int iDigits = 2;
    std::string kFill = "0";
    bool bNonFinite = false;
    // The background image's and both fonts' IDs.
    int iResources = 1;
};
void WheelRecord(StreamFileWriter& kWriter, int iVersion, const WheelOptions_t& kOptions);

#endif
