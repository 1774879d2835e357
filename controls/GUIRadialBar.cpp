/*
 * Draws a bar as an arc or ring between a start and an end angle in degrees, and streams its
 * colours, shape mode, bar width and angles. DoDraw paints the whole span in the unfilled colour,
 * then the filled share on top of it. SetAngles keeps m_fExtent equal to the size of the span, and
 * ValueAngle multiplies it by the range level to find where the fill ends. DrawFilled is the step
 * that a derived control, such as the radial slider, replaces to add to the fill.
 */
#include "Include/Core/Control/GUIRadialBar.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <cmath>

// Defaults span 225 down to -45 degrees; SetAngles runs so that m_fExtent, first 0, becomes 270 to
// match them.
CGUIRadialBar::CGUIRadialBar()
    : m_bUseArcs(false), m_fBarWidth(10.0f), m_fStartAngle(225.0f), m_fEndAngle(-45.0f), m_fExtent(0.0f)
{
    SetXMLTag("GUIRadialBar");
    AddColorProperty(INDEX_UNFILLEDCOLOR, false, 0xFF888888u, 0);
    AddColorProperty(INDEX_FILLEDCOLOR, false, 0xFFFF0000u, 0);
    SetAngles(m_fStartAngle, m_fEndAngle);
}

void CGUIRadialBar::SetAngles(const float& fStart, const float& fEnd)
{
    m_fStartAngle = fStart;
    m_fEndAngle = fEnd;
    // The extent is an absolute difference, so 225 and -45 give 270 whichever of them is the
    // start.
    m_fExtent = std::fabs(fEnd - fStart);
    InvalidateArea();
}

bool CGUIRadialBar::DoDraw()
{
    // Order matters: the filled part is painted over the unfilled span.
    DrawUnfilled();
    DrawFilled();
    return true;
}

void CGUIRadialBar::DrawShape(const float& fFirst, const float& fSecond)
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kRect = GetAbsRect();
    // Arc is not given m_fBarWidth; only Ring draws a band of that width.
    if (m_bUseArcs)
        kGfx.Arc(kRect, fFirst, fSecond, 0.0f, true);
    else
        kGfx.Ring(kRect, m_fBarWidth, fFirst, fSecond, 0.0f, true);
}

void CGUIRadialBar::DrawUnfilled()
{
    CGUIComponentManager::GetInstance().GetGfxWrap().SetForegroundColor(GetColorValue(INDEX_UNFILLEDCOLOR));
    DrawShape(m_fStartAngle, m_fEndAngle);
}

float CGUIRadialBar::ValueAngle() const
{
    // Example with the defaults: level 0.5 gives 135 degrees, so the fill ends at 225 - 135 = 90
    // when based at the minimum, and at -45 + 135 = 90 when based at the maximum.
    const float fFilled = GetRange().GetLevel() * m_fExtent;
    return GetRange().GetBase() == CGUIRange::BASE_AT_MAXIMUM ? m_fEndAngle + fFilled : m_fStartAngle - fFilled;
}

void CGUIRadialBar::DrawFilledPart()
{
    CGUIComponentManager::GetInstance().GetGfxWrap().SetForegroundColor(GetColorValue(INDEX_FILLEDCOLOR));
    const bool bMaxBased = GetRange().GetBase() == CGUIRange::BASE_AT_MAXIMUM;
    DrawShape(bMaxBased ? m_fEndAngle : m_fStartAngle, ValueAngle());
}

void CGUIRadialBar::DrawFilled()
{
    DrawFilledPart();
}

void CGUIRadialBar::ReadFromStream()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Fields are read in the order WriteToStream writes them; the angles go through SetAngles so
    // that the extent is recomputed.
    ReadStreamingHeader(RADIALBAR_CLASS_VERSION, RADIALBAR_OLDEST_CLASS_VERSION);
    CGUIAbstractBar::ReadFromStream();
    kReader.DeleteCommentTag("GUIRadialBar");
    SetColorProperty(INDEX_UNFILLEDCOLOR, kReader.ReadColor("UnfilledColor"));
    SetColorProperty(INDEX_FILLEDCOLOR, kReader.ReadColor("FilledColor"));
    m_bUseArcs = kReader.ReadBool("UseArcs");
    m_fBarWidth = kReader.ReadFloat("BarWidth");
    const float fStart = kReader.ReadFloat("StartAngle");
    const float fEnd = kReader.ReadFloat("EndAngle");
    SetAngles(fStart, fEnd);
    kReader.DeleteCommentTag("/GUIRadialBar");
}

void CGUIRadialBar::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, 0, RADIALBAR_CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    kWriter.WriteCommentTag("GUIRadialBar");
    kWriter.WriteColor(GetColorProperty(INDEX_UNFILLEDCOLOR), "UnfilledColor");
    kWriter.WriteColor(GetColorProperty(INDEX_FILLEDCOLOR), "FilledColor");
    kWriter.WriteBool(m_bUseArcs, "UseArcs");
    kWriter.WriteFloat(m_fBarWidth, "BarWidth");
    kWriter.WriteFloat(m_fStartAngle, "StartAngle");
    kWriter.WriteFloat(m_fEndAngle, "EndAngle");
    kWriter.WriteCommentTag("/GUIRadialBar");
    WriteStreamingFooter(bWriteClassID);
}
