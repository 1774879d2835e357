#ifndef GUIAXISHELPERS_H
#define GUIAXISHELPERS_H

#include "core/GUIColorPropertyObserver.h"
#include "core/GUIRect.h"

// What the graph and the plot share: the label format of a scaled axis, the
// streamed line colours, and the walk of evenly spaced grid positions that stays
// inside the clip rectangle however large the control is; with the chart, the
// drawing of labels whole or not at all.
namespace NAxisHelpers
{
// The largest line colour count a record may give: one per curve.
const unsigned int MAX_LINE_COLORS = 10;

// The smallest number of decimals d (0 to 6) for which the value step of one
// label spacing, counted in units of 10^-d, is a whole number of at least 1; 7
// when there is none. The step is multiplied in single precision, as stored.
unsigned char LabelDecimals(unsigned int uiSpacing, float fScaling);

// A label: the value with the decimals when bDecimals is set, else the value
// truncated toward zero.
eC_String LabelText(float fValue, bool bDecimals, unsigned char ubDecimals);

// Reads "LineColors" and as many "Color" values into slots uiFirstSlot + i, each
// first added as opaque black. A count below 0, above MAX_LINE_COLORS or beyond
// the bytes left is logged for the caller and thrown. Returns the count.
unsigned int ReadLineColors(CGUIColorPropertyObserver& kColors, unsigned int uiFirstSlot, const char* pcCaller);
void WriteLineColors(const CGUIColorPropertyObserver& kColors, unsigned int uiFirstSlot, unsigned int uiCount);

// The positions dFirst + k * dStep (k >= 0, up to dLast) that lie between dLow and
// dHigh: the first k, and how many there are (0 for none). dStep is positive; the
// count never exceeds what fits between dLow and dHigh, also where the positions
// are too large for their steps to show in a double. The caller widens the range
// by what it draws around a position.
unsigned int StepsWithin(double dFirst, double dStep, double dLast, double dLow, double dHigh, double& dFirstIndex);

// The clip rectangle in force; outside a redraw pass, the screen.
CGUIRect CurrentClip();

// Sets the drawing colour and line width.
void SetPen(unsigned int uiColor, float fWidth);

// Draws a label of the measured size at (x, y) when it lies wholly inside the
// bounds, the control's rectangle, and not at all otherwise: a label that the clip
// cut would read as another number ("-8" as "8"). True when it was drawn.
bool TextWhole(float fX, float fY, float fWidth, float fHeight, const eC_String& kLabel, const CGUIRect& kBounds);
}  // namespace NAxisHelpers

#endif
