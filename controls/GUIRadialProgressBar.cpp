/*
 * Radial bar used as a non-focusable progress display over 0 to 100, starting at 0, whose Increase
 * and Decrease move the value by the range's step size, clamped to int instead of overflowing.
 */
#include "Include/Core/Control/GUIRadialBar.h"

#include "core/GUIValue.h"
#include "resources/GUIStreamWriter.h"

#include <cstdint>

namespace
{
// Adds in 64 bits and clamps to int, so INT32_MAX - 2 plus a step of 5 gives INT32_MAX rather than
// wrapping.
int ClampedSum(int iValue, int64_t iDelta)
{
    const int64_t iSum = iValue + iDelta;
    return iSum > INT32_MAX ? INT32_MAX : (iSum < INT32_MIN ? INT32_MIN : static_cast<int>(iSum));
}
}  // namespace

CGUIRadialProgressBar::CGUIRadialProgressBar()
{
    SetFocussable(false);
    GetRange().SetRange(0, 100);
    CheckForValueChange();
    GetRange().SetValue(0);
    CheckForValueChange();
    SetXMLTag("GUIRadialProgressBar");
}

bool CGUIRadialProgressBar::Increase()
{
    SetValue(CGUIValue(ClampedSum(GetRange().GetValue(), GetRange().GetStepSize())));
    return true;
}

bool CGUIRadialProgressBar::Decrease()
{
    // The step is widened before it is negated, so the negation itself cannot overflow.
    SetValue(CGUIValue(ClampedSum(GetRange().GetValue(), -static_cast<int64_t>(GetRange().GetStepSize()))));
    return true;
}

void CGUIRadialProgressBar::ReadFromStream()
{
    ReadStreamingHeader(RADIALPROGRESSBAR_CLASS_VERSION, RADIALPROGRESSBAR_OLDEST_CLASS_VERSION);
    CGUIRadialBar::ReadFromStream();
}

void CGUIRadialProgressBar::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, RADIALPROGRESSBAR_CLASS_VERSION);
    CGUIRadialBar::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
