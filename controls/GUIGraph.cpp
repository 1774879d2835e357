/*
 * Draws a pannable coordinate graph: two axes cross at the control's centre moved by a drag
 * offset, both axes get labelled grid lines, and up to MAX_FUNCTIONS function curves are sampled
 * column by column. DoDraw runs DrawAxis first and then DrawData for each slot. Both derive the
 * origin from the same position, size and offset, so a drag or double click only has to change the
 * offset and invalidate. Pixels and values are converted through ValueAtColumn, RowOfValue and
 * Label. The label decimal counts are not streamed; CalcDecimals recomputes them after every read.
 */
#include "Include/Core/Control/GUIGraph.h"

#include "comps/eC/code/eC_Saturate.h"
#include "controls/GUIAxisHelpers.h"
#include "controls/GUIImageRequests.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <cmath>

namespace
{
// Room around the clip rectangle for what is drawn beside a grid position: half a
// label's width or height, and the ticks.
const double cdLabelMargin = 256.0;

// A spacing of 0 would never advance: it counts as one pixel.
double Spacing(unsigned int uiSpacing)
{
    // Every step and modulus below relies on this being at least 1, so GridRange's integer modulus
    // never divides by zero.
    return uiSpacing == 0 ? 1.0 : static_cast<double>(uiSpacing);
}

// The grid positions of one axis: the centre shifted by the offset's whole pixels
// modulo the spacing (sign of the offset) is moved back while it is past the
// start; they end half the control's size beyond that shifted centre.
void GridRange(double dCentre, double dHalfSize, float fOffset, double dSpacing, double dStart, double& dFirst,
               double& dLast)
{
    // Example: start 100 and size 100 give a centre of 150 and a half size of 50; with spacing 20
    // and offset 37, 37 % 20 = 17 and dBase = 167, and ceil((167 - 100) / 20) = 4 steps back give
    // dFirst = 87 and dLast = 217. With offset -37 the C++ remainder is -17, so dBase = 133 and
    // dFirst = 93. For a whole offset, dBase lies a whole number of spacings from the origin (187
    // or 113), so grid lines fall on the origin plus multiples of the spacing.
    const double dBase =
        dCentre + static_cast<double>(eC_SaturateToInt(fOffset) % static_cast<int64_t>(dSpacing));
    // dFirst never lies after dStart, so the first position may be outside the control.
    dFirst = dBase > dStart ? dBase - std::ceil((dBase - dStart) / dSpacing) * dSpacing : dBase;
    dLast = dBase + dHalfSize;
}
// An axis's group; only the horizontal axis has a Value-Spacing.
void ReadAxis(CGUIGraph::Axis_t& kAxis, const char* pcGroup, bool bValueSpacing)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag(pcGroup);
    // The field order must match WriteAxis exactly; the decimals are not part of the group.
    kAxis.ubStyle = static_cast<unsigned char>(kReader.ReadUInt("AxisStyle"));
    kAxis.fScaling = kReader.ReadFloat("Scaling");
    kAxis.uiLabelSpacing = kReader.ReadUInt("Label-Spacing");
    kAxis.uiLogBase = kReader.ReadUInt("LogBase");
    if (bValueSpacing)
        kAxis.uiValueSpacing = kReader.ReadUInt("Value-Spacing");
    kReader.DeleteCommentTag(eC_String("/") + pcGroup);
}

void WriteAxis(const CGUIGraph::Axis_t& kAxis, const char* pcGroup, bool bValueSpacing)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag(pcGroup);
    kWriter.WriteUInt(kAxis.ubStyle, "AxisStyle");
    kWriter.WriteFloat(kAxis.fScaling, "Scaling");
    kWriter.WriteUInt(kAxis.uiLabelSpacing, "Label-Spacing");
    kWriter.WriteUInt(kAxis.uiLogBase, "LogBase");
    // The Y axis group has no Value-Spacing entry, so reader and writer must pass the same flag
    // for each axis.
    if (bValueSpacing)
        kWriter.WriteUInt(kAxis.uiValueSpacing, "Value-Spacing");
    kWriter.WriteCommentTag(eC_String("/") + pcGroup);
}
}  // namespace

CGUIGraph::CGUIGraph()
    : m_kXAxis{AXIS_LINEAR, 0.05f, 20, 5, 10, false, 0},
      m_kYAxis{AXIS_LINEAR, 0.05f, 20, 0, 10, false, 0},
      m_fOffsetX(0.0f),
      m_fOffsetY(0.0f),
      m_eFont(0),
      m_fAxisLineWidth(2.0f),
      m_fDrawLineWidth(1.0f),
      m_ubAxisAlignment(GRID_BOTH),
      m_fHelperLineWidth(1.0f),
      m_uiLineColorCount(1),
      m_bInteractive(true)
{
    // m_eFont is still 0 here, so the font request in Init has no effect until SetFont or a stream
    // read stores a font.
    Init();
}

CGUIGraph::~CGUIGraph()
{
    // Releases the font and zeroes its ID; the function objects set through SetFunction are not
    // deleted.
    NFontRequests::Release(m_eFont);
    RemoveLineColors();
}

void CGUIGraph::Init()
{
    // Every slot starts null, so DrawData skips functions that were never set.
    m_kFunctions.SetQuantity(MAX_FUNCTIONS, false);
    for (unsigned int uiIndex = 0; uiIndex < m_kFunctions.GetQuantity(); ++uiIndex)
        m_kFunctions[uiIndex] = nullptr;
    NFontRequests::Request(m_eFont);
    AddColorProperty(INDEX_AXISCOLOR, false, 0xFF000000u, 0);
    AddColorProperty(INDEX_HELPERCOLOR, false, 0xFFCCCCCCu, 0);
    // Only one line colour, at INDEX_LINECOLOR, is added; m_uiLineColorCount records that count
    // for WriteToStream.
    AddColorProperty(INDEX_LINECOLOR, false, 0xFF000000u, 0);
    m_uiLineColorCount = 1;
    SetXMLTag("GUIGraph");
}

void CGUIGraph::RemoveLineColors()
{
    // Covers the whole MAX_FUNCTIONS range of line colour indices, whatever m_uiLineColorCount
    // says.
    for (unsigned int uiIndex = 0; uiIndex < MAX_FUNCTIONS; ++uiIndex)
        RemoveColorProperty(INDEX_LINECOLOR + uiIndex);
}

void CGUIGraph::SetFunction(unsigned int uiIndex, CGUIGraphFunction* pkFunction)
{
    // Indices at or past MAX_FUNCTIONS are ignored; only the pointer is stored, so the caller
    // keeps the function alive while it is set.
    if (uiIndex >= m_kFunctions.GetQuantity())
        return;
    m_kFunctions[uiIndex] = pkFunction;
    InvalidateArea();
}

CGUIGraphFunction* CGUIGraph::GetFunction(unsigned int uiIndex) const
{
    return uiIndex < m_kFunctions.GetQuantity() ? m_kFunctions[uiIndex] : nullptr;
}

void CGUIGraph::SetOffset(float fOffsetX, float fOffsetY)
{
    m_fOffsetX = fOffsetX;
    m_fOffsetY = fOffsetY;
    InvalidateArea();
}

void CGUIGraph::SetFont(FontResource_t eFont)
{
    // Release zeroes m_eFont before the new ID is stored; setting the same font releases it and
    // then requests it again, so exactly one request stays held.
    NFontRequests::Release(m_eFont);
    m_eFont = eFont;
    NFontRequests::Request(m_eFont);
    InvalidateArea();
}

void CGUIGraph::CalcDecimals()
{
    for (Axis_t* pkAxis : {&m_kXAxis, &m_kYAxis})
    {
        if (pkAxis->ubStyle == AXIS_LOGARITHMIC)
        {
            // Logarithmic labels show base^value, so they get a fixed 7 decimals.
            pkAxis->bDecimals = true;
            pkAxis->ubDecimals = 7;
        }
        else if (pkAxis->ubStyle == AXIS_LINEAR)
        {
            // The decimals are derived from the label spacing, with 0 counted as 1 as in drawing,
            // and from the scaling; styles other than these two keep their previous values.
            pkAxis->ubDecimals =
                NAxisHelpers::LabelDecimals(static_cast<unsigned int>(Spacing(pkAxis->uiLabelSpacing)), pkAxis->fScaling);
            pkAxis->bDecimals = pkAxis->ubDecimals != 0;
        }
    }
}

bool CGUIGraph::DoDrag(const float& fDeltaX, const float& fDeltaY, const float&, const float&)
{
    // A non-interactive graph reports the drag as unhandled and keeps its offset.
    if (!m_bInteractive)
        return false;
    // Drag deltas accumulate as pixels, so origin, grid and curves all move together on the next
    // draw.
    SetOffset(m_fOffsetX + fDeltaX, m_fOffsetY + fDeltaY);
    return true;
}

bool CGUIGraph::DoDoubleClick(const float&, const float&)
{
    if (!m_bInteractive)
        return false;
    SetOffset(0.0f, 0.0f);
    return true;
}

bool CGUIGraph::DoDraw()
{
    // The axes and grid come first so that the curves are drawn over them, in slot order.
    DrawAxis();
    for (unsigned int uiIndex = 0; uiIndex < MAX_FUNCTIONS; ++uiIndex)
        DrawData(uiIndex);
    return true;
}

double CGUIGraph::ValueAtColumn(double dColumn, double dOriginX) const
{
    // The pixel distance right of the origin times the scaling gives the value: 40 pixels at 0.05
    // give 2.0, and a logarithmic base of 10 turns that into 100.
    const float fValue = static_cast<float>(dColumn - dOriginX) * m_kXAxis.fScaling;
    if (m_kXAxis.ubStyle == AXIS_LOGARITHMIC)
        return std::pow(static_cast<double>(m_kXAxis.uiLogBase), static_cast<double>(fValue));
    return fValue;
}

double CGUIGraph::RowOfValue(double dValue, double dOriginY) const
{
    // Rows grow downwards, so positive values lie above the origin: value 1 at scaling 0.05 is 20
    // pixels up.
    if (m_kYAxis.ubStyle != AXIS_LOGARITHMIC)
        return dOriginY - static_cast<float>(dValue) / m_kYAxis.fScaling;
    // Zero, negative and NaN values have no logarithm, so they map onto the origin row.
    if (!(dValue > 0.0))
        return dOriginY;
    // This is the exponent in the axis base: 100 in base 10 gives 2, which is 40 pixels up at
    // scaling 0.05. A base of 1 divides by log(1) = 0 and yields an infinite or NaN row, which
    // DrawData skips.
    const double dExponent = std::log(dValue) / std::log(static_cast<double>(m_kYAxis.uiLogBase));
    return dOriginY - static_cast<float>(dExponent) / m_kYAxis.fScaling;
}

eC_String CGUIGraph::Label(const Axis_t& kAxis, double dValue) const
{
    // Linear labels show the value itself, logarithmic ones show base^value, and any other style
    // gets an empty label.
    if (kAxis.ubStyle == AXIS_LINEAR)
        return NAxisHelpers::LabelText(static_cast<float>(dValue), kAxis.bDecimals, kAxis.ubDecimals);
    if (kAxis.ubStyle == AXIS_LOGARITHMIC)
        return eC_String(static_cast<float>(std::pow(static_cast<double>(kAxis.uiLogBase), dValue)), kAxis.ubDecimals);
    return eC_String();
}

void CGUIGraph::DrawAxis()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float fX = GetAbsXPos();
    const float fY = GetAbsYPos();
    const float fWidth = GetWidth();
    const float fHeight = GetHeight();
    const float fOriginX = fX + fWidth / 2 + m_fOffsetX;
    const float fOriginY = fY + fHeight / 2 + m_fOffsetY;
    const unsigned int uiAxisColor = GetColorValue(INDEX_AXISCOLOR);
    const unsigned int uiGridColor = GetColorValue(INDEX_HELPERCOLOR);
    // Ticks reach two pixels beyond the axis line width on each side of the axis.
    const float fTick = m_fAxisLineWidth + 2;
    NAxisHelpers::SetPen(uiAxisColor, m_fAxisLineWidth);
    kGfx.Line(CGUIRect(fX, fOriginY, fX + fWidth, fOriginY));
    kGfx.Line(CGUIRect(fOriginX, fY, fOriginX, fY + fHeight));
    kGfx.SetFont(m_eFont);
    // Grid positions are taken from the clip widened by cdLabelMargin, so a position just outside
    // the clip still gets its label drawn.
    const CGUIRect kClip = NAxisHelpers::CurrentClip();
    const CGUIRect kBounds(fX, fY, fX + fWidth, fY + fHeight);

    // Grid columns (bVertical) carry their labels under the horizontal axis, grid
    // rows theirs left of the vertical axis; values grow rightwards and upwards.
    const auto DrawGrid = [&](bool bVertical) {
        const Axis_t& kAxis = bVertical ? m_kXAxis : m_kYAxis;
        const float fStart = bVertical ? fX : fY;
        const float fSize = bVertical ? fWidth : fHeight;
        const float fOrigin = bVertical ? fOriginX : fOriginY;
        const double dStep = Spacing(kAxis.uiLabelSpacing);
        double dFirst = 0.0;
        double dLast = 0.0;
        GridRange(fStart + fSize / 2, fSize / 2, bVertical ? m_fOffsetX : m_fOffsetY, dStep, fStart, dFirst, dLast);
        double dFirstIndex = 0.0;
        // The loop below draws uiCount positions, beginning at index dFirstIndex counted from
        // dFirst.
        const unsigned int uiCount = NAxisHelpers::StepsWithin(
            dFirst, dStep, dLast, (bVertical ? kClip.GetX1() : kClip.GetY1()) - cdLabelMargin,
            (bVertical ? kClip.GetX2() : kClip.GetY2()) + cdLabelMargin, dFirstIndex);
        const unsigned char ubOwnGrid = bVertical ? GRID_VERTICAL : GRID_HORIZONTAL;
        for (unsigned int uiStep = 0; uiStep < uiCount; ++uiStep)
        {
            const float fAt = static_cast<float>(dFirst + (dFirstIndex + uiStep) * dStep);
            // Rows invert the sign so that values grow upwards: origin row 150 and grid row 110 at
            // scaling 0.05 give 2.0.
            const float fValue = (bVertical ? fAt - fOrigin : fOrigin - fAt) * kAxis.fScaling;
            const eC_String kLabel = Label(kAxis, fValue);
            // Grid lines appear only for this axis's own alignment or GRID_BOTH; labels and ticks
            // are drawn regardless of the alignment.
            if (m_ubAxisAlignment == ubOwnGrid || m_ubAxisAlignment == GRID_BOTH)
            {
                NAxisHelpers::SetPen(uiGridColor, m_fHelperLineWidth);
                kGfx.Line(bVertical ? CGUIRect(fAt, fY, fAt, fY + fHeight) : CGUIRect(fX, fAt, fX + fWidth, fAt));
            }
            float fLabelWidth = 0.0f;
            float fLabelHeight = 0.0f;
            kGfx.RequiredSpace(&kLabel, fLabelWidth, fLabelHeight);
            // Switches back to the axis pen for labels and ticks after the grid pen above.
            NAxisHelpers::SetPen(uiAxisColor, m_fAxisLineWidth);
            if (bVertical)
            {
                // The label is centred on its column and placed the axis width plus four pixels
                // below the horizontal axis.
                NAxisHelpers::TextWhole(fAt - fLabelWidth / 2, fOriginY + m_fAxisLineWidth + 4, fLabelWidth,
                                        fLabelHeight, kLabel, kBounds);
                kGfx.Line(CGUIRect(fAt, fOriginY - fTick, fAt, fOriginY + fTick));
            }
            else
            {
                // The label's right edge ends the axis width plus four pixels left of the vertical
                // axis, and the label is vertically centred on its row.
                NAxisHelpers::TextWhole(fOriginX - (m_fAxisLineWidth + 4 + fLabelWidth), fAt - fLabelHeight / 2,
                                        fLabelWidth, fLabelHeight, kLabel, kBounds);
                kGfx.Line(CGUIRect(fOriginX - fTick, fAt, fOriginX + fTick, fAt));
            }
        }
    };
    DrawGrid(true);
    DrawGrid(false);
}

void CGUIGraph::DrawData(const unsigned int& uiIndex)
{
    CGUIGraphFunction* pkFunction = GetFunction(uiIndex);
    if (!pkFunction)
        return;
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // Each slot takes the colour at INDEX_LINECOLOR plus its index.
    NAxisHelpers::SetPen(GetColorValue(INDEX_LINECOLOR + uiIndex), m_fDrawLineWidth);
    const float fX = GetAbsXPos();
    const float fWidth = GetWidth();
    const double dOriginX = fX + fWidth / 2 + m_fOffsetX;
    const double dOriginY = GetAbsYPos() + GetHeight() / 2 + m_fOffsetY;
    // Sampling columns are anchored at the unshifted centre, not at the origin, so panning changes
    // the values sampled at those columns.
    const double dCentre = fX + fWidth / 2;
    const double dStep = Spacing(m_kXAxis.uiValueSpacing);
    const CGUIRect kClip = NAxisHelpers::CurrentClip();
    // A wide line shows a little beyond its end columns.
    const double dMargin = std::fabs(m_fDrawLineWidth) + 1.0;

    const auto DrawSegment = [&](double dFrom) {
        // Each segment joins the curve at its two end columns: columns become X values, and the
        // function's results become rows through the Y axis.
        const double dTo = dFrom + dStep;
        const float fFromX = static_cast<float>(ValueAtColumn(dFrom, dOriginX));
        const float fToX = static_cast<float>(ValueAtColumn(dTo, dOriginX));
        const double dFromRow = RowOfValue(pkFunction->Calculate(fFromX), dOriginY);
        const double dToRow = RowOfValue(pkFunction->Calculate(fToX), dOriginY);
        // A non-finite row skips only this segment.
        if (!std::isfinite(dFromRow) || !std::isfinite(dToRow))
            return;
        kGfx.Line(CGUIRect(static_cast<float>(dFrom), static_cast<float>(dFromRow), static_cast<float>(dTo),
                           static_cast<float>(dToRow)));
    };

    double dFirstIndex = 0.0;
    // Rightwards from the centre column while the segment starts inside the control.
    unsigned int uiCount = NAxisHelpers::StepsWithin(dCentre, dStep, fX + fWidth, kClip.GetX1() - dStep - dMargin,
                                                     kClip.GetX2() + dMargin, dFirstIndex);
    // A segment starting at column d covers d to d + dStep, so it can reach the clip from as far
    // left as X1 - dStep - dMargin.
    for (unsigned int uiSegment = 0; uiSegment < uiCount; ++uiSegment)
        DrawSegment(dCentre + (dFirstIndex + uiSegment) * dStep);
    // Leftwards from the centre column while the segment ends inside the control,
    // walked as positions mirrored at 0.
    uiCount = NAxisHelpers::StepsWithin(-dCentre, dStep, dStep - fX, -kClip.GetX2() - dMargin,
                                        dStep - kClip.GetX1() + dMargin, dFirstIndex);
    // A segment ends at or after fX when its mirrored start is at most dStep - fX. For example, fX
    // 100, width 200 and step 10 walk the columns 200, 190, 180 and so on.
    for (unsigned int uiSegment = 0; uiSegment < uiCount; ++uiSegment)
        DrawSegment(dCentre - (dFirstIndex + uiSegment) * dStep);
}

void CGUIGraph::ReadFromStream()
{
    // The font and the line colours are given up before reading, so a repeated read keeps no old
    // request or stale colour.
    NFontRequests::Release(m_eFont);
    RemoveLineColors();
    ReadStreamingHeader(GRAPH_CLASS_VERSION, 0);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("GUIGraph");
    // The order of the fields must match WriteToStream one for one.
    ReadAxis(m_kXAxis, "X-Axis", true);
    ReadAxis(m_kYAxis, "Y-Axis", false);
    m_fOffsetX = kReader.ReadFloat("OffsetX");
    m_fOffsetY = kReader.ReadFloat("OffsetY");
    // Requested once the record has been read, so that a failing record holds none.
    const FontResource_t eFont = kReader.ReadFontID("Font");
    SetColorProperty(INDEX_AXISCOLOR, kReader.ReadColor("AxisColor"));
    m_fAxisLineWidth = kReader.ReadFloat("AxisLineWidth");
    kReader.DeleteCommentTag("HelperLines");
    m_ubAxisAlignment = static_cast<unsigned char>(kReader.ReadUInt("AxisAlignment"));
    SetColorProperty(INDEX_HELPERCOLOR, kReader.ReadColor("HelperColor"));
    m_fHelperLineWidth = kReader.ReadFloat("HelperLineWidth");
    kReader.DeleteCommentTag("/HelperLines");
    // The count returned here is what WriteToStream later writes back.
    m_uiLineColorCount = NAxisHelpers::ReadLineColors(*this, INDEX_LINECOLOR, "CGUIGraph::ReadFromStream");
    m_fDrawLineWidth = kReader.ReadFloat("DrawLineWidth");
    m_bInteractive = kReader.ReadBool("Interactive");
    kReader.DeleteCommentTag("/GUIGraph");
    // m_eFont was zeroed by the release above, so only this request is held.
    m_eFont = eFont;
    NFontRequests::Request(m_eFont);
    // The decimals are not in the record, so they are derived from the axes just read.
    CalcDecimals();
    InvalidateArea();
}

void CGUIGraph::WriteToStream(const bool bWriteClassID)
{
    // Records are always written at GRAPH_CLASS_VERSION, followed by the base record without its
    // class ID.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, GRAPH_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIGraph");
    WriteAxis(m_kXAxis, "X-Axis", true);
    WriteAxis(m_kYAxis, "Y-Axis", false);
    kWriter.WriteFloat(m_fOffsetX, "OffsetX");
    kWriter.WriteFloat(m_fOffsetY, "OffsetY");
    kWriter.WriteFontID(m_eFont, "Font");
    kWriter.WriteColor(GetColorProperty(INDEX_AXISCOLOR), "AxisColor");
    kWriter.WriteFloat(m_fAxisLineWidth, "AxisLineWidth");
    kWriter.WriteCommentTag("HelperLines");
    kWriter.WriteUInt(m_ubAxisAlignment, "AxisAlignment");
    kWriter.WriteColor(GetColorProperty(INDEX_HELPERCOLOR), "HelperColor");
    kWriter.WriteFloat(m_fHelperLineWidth, "HelperLineWidth");
    kWriter.WriteCommentTag("/HelperLines");
    NAxisHelpers::WriteLineColors(*this, INDEX_LINECOLOR, m_uiLineColorCount);
    kWriter.WriteFloat(m_fDrawLineWidth, "DrawLineWidth");
    kWriter.WriteBool(m_bInteractive, "Interactive");
    kWriter.WriteCommentTag("/GUIGraph");
    WriteStreamingFooter(bWriteClassID);
}
