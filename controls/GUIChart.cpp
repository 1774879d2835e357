/*
 * Plots one or more data series from a data pool entry as points, lines, bars or their stacked
 * forms inside a chart rectangle with scaled axes, and lets the user pan the visible range and
 * select one entry. SetValue copies the values and rebuilds each entry's stacking base. DoDraw
 * then recomputes the data area when it is flagged outdated, lays out the chart rectangle, and
 * draws both axes, every series clipped to that rectangle, and the selection label. The visible
 * range maps data to pixels through PixelX and PixelY. Changes to it, the font or the size go
 * through RecalculateChartOffsets and RecalculateChartRect, which leave room for ticks and labels.
 * Per-series colours sit in consecutive slots from the point, line and bar indices, and their
 * counts are streamed with the other settings.
 */
#include "Include/Core/Control/GUIChart.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Saturate.h"
#include "controls/GUIAxisHelpers.h"
#include "controls/GUIImageRequests.h"
#include "core/GUIComponentManager.h"
#include "core/GUIValue.h"
#include "resources/DataPoolEntry.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <cfloat>
#include <cmath>

namespace
{
// Default ARGB colours, all fully opaque; lines and bars share one default.
const unsigned int cuiDefaultAxisColor = 0xFF000000u;
const unsigned int cuiDefaultTextColor = 0xFF9A3001u;
const unsigned int cuiDefaultLineColor = 0xFF4B6113u;
const unsigned int cuiDefaultPointColor = 0xFF5D06E9u;
const unsigned int cuiDefaultBarColor = 0xFF4B6113u;
// Helper lines and the selection.
const unsigned int cuiDefaultBlack = 0xFF000000u;
// The data area reaches this much beyond the data vertically.
const float cfDataMargin = 1.1f;
// Bars fill this share of one horizontal value.
const float cfBarShare = 0.9f;
// Default zoom for both axes, kept in the members and streamed.
const float cfDefaultZoom = 1.2f;

CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

// Half up: the floor, or the ceiling from a fraction of one half on.
float RoundHalfUp(float fValue)
{
    // Ties go up, also for negatives: 2.5 gives 3 and -2.5 gives -2, where std::round would give
    // -3.
    const float fFloor = std::floor(fValue);
    return fValue - fFloor >= 0.5f ? std::ceil(fValue) : fFloor;
}

// The sum is formed in 64 bits and clamped to the int32 range, so a start value near the limit
// gives the limit instead of wrapping: 2147483647 + 1 stays 2147483647.
int32_t SaturatedSum(int32_t iA, int64_t iB)
{
    return eC_Saturate<int32_t>(static_cast<double>(static_cast<int64_t>(iA) + iB));
}

// Every mapping divides by the range's width and height: an empty span becomes one
// value wide, or the nearest float apart where one value is lost in the precision.
void Widen(float& fLow, float& fHigh)
{
    // Example: 5 to 5 becomes 5 to 6. At 1e8 adding 1 is lost, so the next float up, 100000008, is
    // used. At FLT_MAX nothing lies above, so the low end moves down instead.
    if (fHigh > fLow)
        return;
    fHigh = fLow + 1.0f;
    if (!(fHigh > fLow))
        fHigh = std::nextafter(fLow, FLT_MAX);
    if (!(fHigh > fLow))
        fLow = std::nextafter(fHigh, -FLT_MAX);
}

// In both stacked modes the data area comes from column sums, and entries are drawn at base plus
// value.
bool IsStacked(unsigned char ubRepresentation)
{
    return ubRepresentation == CGUIChart::STACKED_LINES_AND_POINTS || ubRepresentation == CGUIChart::STACKED_BARS;
}
}  // namespace

CGUIChart::CGUIChart()
    : m_uiPointColorCount(1),
      m_uiLineColorCount(1),
      m_uiBarColorCount(1),
      m_eBackgroundImage(0),
      m_bRestrictNavigation(true),
      m_bDataAreaOutdated(false),
      m_eTextFont(0),
      m_ubDataRepresentation(LINES_AND_POINTS),
      m_ubXAxisRepresentation(AXIS_LABELS),
      m_ubYAxisRepresentation(AXIS_LABELS),
      m_bPanning(false),
      m_ubAxisAlignment(3),
      m_bEnableSelection(false),
      m_uiScalingXAxis(10),
      m_uiScalingYAxis(10),
      m_fZoomFactorX(cfDefaultZoom),
      m_fZoomFactorY(cfDefaultZoom),
      m_iStartValueX(0),
      m_fAxisLineWidth(1.0f),
      m_fDrawLineWidth(2.0f),
      m_fLengthOfScaling(10.0f),
      m_fChartMargin(10.0f),
      m_fLeftOffset(10.0f),
      m_fBottomOffset(10.0f),
      m_fPointRadius(3.0f),
      m_fPointSelectionTolerance(0.0f),
      m_fBarWidth(0.0f),
      m_uiSelectedSeries(0),
      m_uiSelectedPosition(0),
      m_bSelectionValid(false),
      m_fMinValueX(0.0f),
      m_fMaxValueX(100.0f),
      m_fMinValueY(-50.0f),
      m_fMaxValueY(150.0f)
{
    Init(cuiDefaultAxisColor, cuiDefaultTextColor, cuiDefaultLineColor, cuiDefaultPointColor, cuiDefaultBarColor,
         1.0f, 2.0f, 10.0f, 6.0f, 10, 10, -50.0f, 150.0f);
}

CGUIChart::~CGUIChart()
{
    DeInit();
}

// Resets the chart to the given look. Any held image and font are released first, so this can also
// run on a live chart. The X range is fixed at 0 to 100 and the Y range comes from the arguments.
// The series list is emptied and then holds one empty series, and the data area is flagged for
// DoDraw to recompute. fPointSize is a diameter and is stored as a radius.
void CGUIChart::Init(unsigned int uiAxisColor, unsigned int uiTextColor, unsigned int uiLineColor,
                     unsigned int uiPointColor, unsigned int uiBarColor, float fAxisLineWidth, float fDrawLineWidth,
                     float fLengthOfScaling, float fPointSize, unsigned int uiScalingX, unsigned int uiScalingY,
                     float fRangeY1, float fRangeY2)
{
    SetXMLTag("GUIChart");
    NImageRequests::Release(m_eBackgroundImage);
    NFontRequests::Release(m_eTextFont);
    SetRange(0.0f, 100.0f, fRangeY1, fRangeY2);
    m_kSeries.SetQuantity(0, false);
    m_kSeries.SetQuantity(1, false);
    m_bDataAreaOutdated = true;
    AddColorProperty(INDEX_AXISCOLOR, false, uiAxisColor, 0);
    AddColorProperty(INDEX_TEXTCOLOR, false, uiTextColor, 0);
    AddColorProperty(INDEX_SELECTIONCOLOR, false, cuiDefaultBlack, 0);
    AddColorProperty(INDEX_HELPERHORCOLOR, false, cuiDefaultBlack, 0);
    AddColorProperty(INDEX_HELPERVERCOLOR, false, cuiDefaultBlack, 0);
    AddColorProperty(INDEX_POINTCOLOR, false, uiPointColor, 0);
    AddColorProperty(INDEX_LINECOLOR, false, uiLineColor, 0);
    AddColorProperty(INDEX_BARCOLOR, false, uiBarColor, 0);
    m_uiPointColorCount = m_uiLineColorCount = m_uiBarColorCount = 1;
    m_fAxisLineWidth = fAxisLineWidth;
    m_fDrawLineWidth = fDrawLineWidth;
    m_fLengthOfScaling = fLengthOfScaling;
    m_fPointRadius = fPointSize * 0.5f;
    m_uiScalingXAxis = uiScalingX;
    m_uiScalingYAxis = uiScalingY;
    m_ubAxisAlignment = 3;
    m_bEnableSelection = false;
    m_fZoomFactorX = m_fZoomFactorY = cfDefaultZoom;
    m_iStartValueX = 0;
    m_ubDataRepresentation = LINES_AND_POINTS;
    m_ubXAxisRepresentation = m_ubYAxisRepresentation = AXIS_LABELS;
    m_bRestrictNavigation = true;
    m_fPointSelectionTolerance = 0.0f;
    m_bSelectionValid = false;
    m_uiSelectedSeries = m_uiSelectedPosition = 0;
    RecalculateChartOffsets();
    RecalculateChartRect();
}

// Removes every colour slot from the first point slot through the last bar slot, so
// ReadSeriesColors can add them again with the streamed counts.
void CGUIChart::DeInit()
{
    NImageRequests::Release(m_eBackgroundImage);
    NFontRequests::Release(m_eTextFont);
    for (unsigned int uiSlot = INDEX_POINTCOLOR; uiSlot < INDEX_BARCOLOR + SERIES_COLOR_SLOTS; ++uiSlot)
        RemoveColorProperty(uiSlot);
}

// Label sizes depend on the font, so the offsets and the chart rectangle are recomputed after the
// swap. The old request is released before the new one is made.
void CGUIChart::SetFont(FontResource_t eFont)
{
    NFontRequests::Release(m_eTextFont);
    m_eTextFont = eFont;
    NFontRequests::Request(m_eTextFont);
    RecalculateChartOffsets();
    RecalculateChartRect();
    InvalidateArea();
}

// The raw bounds are kept for streaming, and the visible range is built from them sorted and
// widened. Example: SetRange(100, 0, 5, 5) stores the bounds as given but shows X from 0 to 100
// and Y from 5 to 6.
void CGUIChart::SetRange(float fMinX, float fMaxX, float fMinY, float fMaxY)
{
    m_fMinValueX = fMinX;
    m_fMaxValueX = fMaxX;
    m_fMinValueY = fMinY;
    m_fMaxValueY = fMaxY;
    const float fX1 = std::fmin(fMinX, fMaxX);
    const float fY1 = std::fmin(fMinY, fMaxY);
    float fX2 = std::fmax(fMinX, fMaxX);
    float fY2 = std::fmax(fMinY, fMaxY);
    float fLowX = fX1;
    float fLowY = fY1;
    Widen(fLowX, fX2);
    Widen(fLowY, fY2);
    m_kVisibleRange.Assign(fLowX, fLowY, fX2, fY2);
    InvalidateArea();
}

void CGUIChart::SetWidth(const float& fWidth)
{
    CGUIObject::SetWidth(fWidth);
    RecalculateChartRect();
}

void CGUIChart::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    RecalculateChartRect();
}

// The chart rectangle is in absolute coordinates, inset by the left offset, the margin at top and
// right, and the bottom offset. It must be rebuilt whenever the control moves or resizes or the
// offsets change, which is why DoDraw and DoButtonDown call it too.
void CGUIChart::RecalculateChartRect()
{
    const float fX = GetAbsXPos();
    const float fY = GetAbsYPos();
    m_kChartRect.Assign(fX + m_fLeftOffset, fY + m_fChartMargin, fX + GetWidth() - m_fChartMargin,
                        fY + GetHeight() - m_fBottomOffset);
}

// Linear map of the visible X range onto the chart rectangle. Example: a range of 0 to 100 on a
// rectangle starting at x 50 and 200 wide maps value 25 to 50 + 0.25 * 200 = 100.
float CGUIChart::PixelX(float fValue) const
{
    return m_kChartRect.GetX1() +
           (fValue - m_kVisibleRange.GetX1()) / m_kVisibleRange.GetWidth() * m_kChartRect.GetWidth();
}

// Inverted because screen Y grows downward, so the range's low end lands on the rectangle's bottom
// edge. Example: a range of -50 to 150 on a rectangle with top 10 and height 200 maps value 0 to
// 10 + (1 - 50 / 200) * 200 = 160.
float CGUIChart::PixelY(float fValue) const
{
    return m_kChartRect.GetY1() +
           (1.0f - (fValue - m_kVisibleRange.GetY1()) / m_kVisibleRange.GetHeight()) * m_kChartRect.GetHeight();
}

void CGUIChart::SetDrawingColor(unsigned int uiColor) const
{
    Gfx().SetForegroundColor(uiColor);
}

// ---------------------------------------------------------------- data
bool CGUIChart::SetValue(CDataPoolEntry& kEntry)
{
    // Entry rows are series and entry columns are positions. The number of series only grows, and
    // growing rebuilds all series from empty. Existing series grow to the column count but never
    // shrink. After the copy every position's stacking base is rebuilt from the series before it,
    // and the data area is flagged outdated. Returns false only when the entry has no columns.
    const unsigned int uiRows = kEntry.GetQuantityY();
    const unsigned int uiColumns = kEntry.GetQuantityX();
    if (uiRows > m_kSeries.GetQuantity())
    {
        // New series: the selection named an entry of the old ones.
        m_kSeries.SetQuantity(0, false);
        if (!m_kSeries.SetQuantity(uiRows, false))
            CGUITextIntake::Say("CGUIChart::SetValue", "No memory for %u series.\n", uiRows);
        m_bSelectionValid = false;
        m_bDataAreaOutdated = true;
        InvalidateArea();
    }
    if (uiColumns == 0)
        return false;
    // Fewer series than rows remain when the allocation failed, and only those are filled.
    const unsigned int uiSeriesCount = m_kSeries.GetQuantity() < uiRows ? m_kSeries.GetQuantity() : uiRows;
    for (unsigned int uiSeries = 0; uiSeries < uiSeriesCount; ++uiSeries)
    {
        Series_t& kSeries = m_kSeries[uiSeries];
        const unsigned int uiOld = kSeries.GetQuantity();
        unsigned int uiEnd = uiColumns;
        // On a failed grow the series keeps the length it has, and only those positions are
        // filled.
        if (uiColumns > uiOld && !kSeries.SetQuantity(uiColumns, true))
        {
            CGUITextIntake::Say("CGUIChart::SetValue", "No memory for %u entries.\n", uiColumns);
            uiEnd = kSeries.GetQuantity();
        }
        for (unsigned int uiColumn = 0; uiColumn < uiEnd; ++uiColumn)
        {
            // A cell without a value leaves its position as it is; a new position
            // starts at 0 all the same.
            const CGUIValue& kValue = kEntry.Get(uiColumn, uiSeries);
            const float fValue = kValue.ToValue();
            if (uiColumn < uiOld)
            {
                if (!kValue.IsTextLost() && kSeries[uiColumn].fValue != fValue)
                    kSeries[uiColumn].fValue = fValue;
                continue;
            }
            // New positions are written whole; their base is set by the loop below.
            kSeries[uiColumn] = Data_t{fValue, 0.0f, uiColumn + 1};
        }
    }
    // Each position's base is the top (base plus value) of the same position in the series before
    // it, or 0 in the first series. Example: series 0 holds 2 and 3 and series 1 holds 4 and 1, so
    // series 1 gets bases 2 and 3 and tops 6 and 4.
    for (unsigned int uiSeries = 0; uiSeries < m_kSeries.GetQuantity(); ++uiSeries)
    {
        Series_t& kSeries = m_kSeries[uiSeries];
        for (unsigned int uiPosition = 0; uiPosition < kSeries.GetQuantity(); ++uiPosition)
        {
            float fBase = 0.0f;
            // Earlier series are never shorter than later ones.
            if (uiSeries > 0 && uiPosition < m_kSeries[uiSeries - 1].GetQuantity())
            {
                const Data_t& kBelow = m_kSeries[uiSeries - 1][uiPosition];
                fBase = kBelow.fBase + kBelow.fValue;
            }
            kSeries[uiPosition].fBase = fBase;
        }
    }
    m_bDataAreaOutdated = true;
    InvalidateArea();
    return true;
}

void CGUIChart::UpdateDataArea()
{
    // Derives the area the data covers, which clamps panning and sizes the Y labels. X runs from 0
    // to the longest series' length. Both Y extremes start at 0, so zero is always inside, and the
    // result is stretched by cfDataMargin.
    float fX2 = 0.0f;
    float fMin = 0.0f;
    float fMax = 0.0f;
    const unsigned int uiCount = m_kSeries.GetQuantity();
    for (unsigned int uiSeries = 0; uiSeries < uiCount; ++uiSeries)
        fX2 = std::fmax(fX2, static_cast<float>(m_kSeries[uiSeries].GetQuantity()));
    // Unstacked modes take the extremes over every single value.
    if (!IsStacked(m_ubDataRepresentation))
    {
        for (unsigned int uiSeries = 0; uiSeries < uiCount; ++uiSeries)
            for (unsigned int uiPosition = 0; uiPosition < m_kSeries[uiSeries].GetQuantity(); ++uiPosition)
            {
                fMin = std::fmin(fMin, m_kSeries[uiSeries][uiPosition].fValue);
                fMax = std::fmax(fMax, m_kSeries[uiSeries][uiPosition].fValue);
            }
    }
    else if (uiCount == 0 || m_kSeries[0].GetQuantity() == 0)
        fX2 = 0.0f;
    else
    {
        // Stacked modes take the extremes of the column sums, over the positions of series 0 only.
        for (unsigned int uiPosition = 0; uiPosition < m_kSeries[0].GetQuantity(); ++uiPosition)
        {
            float fSum = 0.0f;
            for (unsigned int uiSeries = 0; uiSeries < uiCount; ++uiSeries)
                if (uiPosition < m_kSeries[uiSeries].GetQuantity())
                    fSum += m_kSeries[uiSeries][uiPosition].fValue;
            fMin = std::fmin(fMin, fSum);
            fMax = std::fmax(fMax, fSum);
        }
    }
    // The top grows by 10 percent and the span below it by 10 percent again. Example: a minimum of
    // -10 and a maximum of 100 give Y2 = 110 and Y1 = 110 - 120 * 1.1 = -22.
    const float fY2 = fMax * cfDataMargin;
    const float fY1 = fY2 - (fY2 - fMin) * cfDataMargin;
    float fX1 = 0.0f;
    // Bars get half a position of room on the left, and the right end is at least 0.5.
    if (m_ubDataRepresentation == BARS)
    {
        fX1 = -0.5f;
        fX2 = std::fmax(fX2, 0.5f);
    }
    m_kDataArea.Assign(fX1, fY1, fX2, fY2);
    // The offsets measure labels built from the data area's Y bounds, so they must follow the new
    // area.
    RecalculateChartOffsets();
    m_bDataAreaOutdated = false;
}

// ---------------------------------------------------------------- axes and labels
void CGUIChart::FormatString(eC_String& kText)
{
    // Trims a number printed with six decimals; Find returns 0xFFFFFFFF for no match. At a run of
    // five zeros after a point the whole fraction goes, so 12.000000 becomes 12. Otherwise the
    // text is cut at the first run of four, else three, zeros after the point, so 3.140000 becomes
    // 3.14. Text starting with .00000 becomes empty, and text without a point is kept.
    const unsigned int cuiNone = 0xFFFFFFFFu;
    const unsigned int uiZeros = kText.Find(".00000");
    if (uiZeros != cuiNone)
    {
        kText = kText.SubString(0, uiZeros, 0);
        if (uiZeros == 0)
            kText = "";
        return;
    }
    const unsigned int uiPoint = kText.Find(".");
    if (uiPoint == cuiNone)
        return;
    unsigned int uiRun = kText.Find("0000", uiPoint + 1);
    if (uiRun == cuiNone)
        uiRun = kText.Find("000", uiPoint + 1);
    if (uiRun != cuiNone)
        kText = kText.SubString(0, uiRun, 0);
}

float CGUIChart::CalculateYLabelStepSizeInData() const
{
    const float fHeight = m_kChartRect.GetHeight();
    const float fRange = m_kVisibleRange.GetHeight();
    // No scale asked for, or no room for one.
    if (m_uiScalingYAxis == 0 || !(fHeight > 0.0f))
        return 0.0f;
    const float fPixels = std::trunc(fHeight / static_cast<float>(m_uiScalingYAxis));
    const float fDistance = -(fPixels / fHeight * fRange);
    float fStep = 0.0f;
    if (fDistance > -1.0f && fDistance < 0.0f)
        fStep = -std::pow(2.0f, std::ceil(std::log2(-fDistance)));
    else
        fStep = std::floor(fDistance);
    if (!(fStep < 0.0f))
        return 0.0f;
    // Rejected when fewer than half the wished-for labels fit. Example: a step of -15 in a range
    // of 60 with ten labels gives 4 labels, 0.4 of ten.
    if ((-fRange / fStep) / static_cast<float>(m_uiScalingYAxis) < 0.5f)
        return 0.0f;
    return fStep;
}

void CGUIChart::RecalculateChartOffsets()
{
    // Reserves room left of and below the chart for ticks and labels. The label width is estimated
    // from four candidates: the data area's and the visible range's Y bounds, each brought to a
    // whole number, shifted by one step and formatted like a Y label. The tallest candidate gives
    // the X label height. Without a graphics wrapper the sizes stay 0.
    const float fStep = CalculateYLabelStepSizeInData();
    const float afValues[4] = {m_kDataArea.GetY1(), m_kDataArea.GetY2(), m_kVisibleRange.GetY1(),
                               m_kVisibleRange.GetY2()};
    float fWidest = 0.0f;
    float fHeight = 0.0f;
    // A chart made before the wrappers (by code) measures once it is read or drawn.
    if (CGUIComponentManager::GetInstance().HasGfxWrap())
    {
        CGfxWrap& kGfx = Gfx();
        kGfx.SetFont(m_eTextFont);
        for (float fValue : afValues)
        {
            eC_String kLabel(static_cast<float>(eC_Saturate<int32_t>(fValue + 0.5f)) + fStep, 6);
            FormatString(kLabel);
            float fWidth = 0.0f;
            float fTextHeight = 0.0f;
            kGfx.RequiredSpace(&kLabel, fWidth, fTextHeight);
            fWidest = std::fmax(fWidest, fWidth);
            fHeight = std::fmax(fHeight, fTextHeight);
        }
    }
    // Without ticks or labels on an axis only the margin remains. Labels add their height below
    // the X axis or their width left of the Y axis, plus the tick length.
    m_fLeftOffset = m_fBottomOffset = m_fChartMargin;
    if (m_ubXAxisRepresentation == AXIS_LABELS)
        m_fBottomOffset = m_fChartMargin + fHeight + m_fLengthOfScaling;
    else if (m_ubXAxisRepresentation == AXIS_TICKS)
        m_fBottomOffset = m_fChartMargin + m_fLengthOfScaling;
    if (m_ubYAxisRepresentation == AXIS_LABELS)
        m_fLeftOffset = m_fChartMargin + fWidest + m_fLengthOfScaling;
    else if (m_ubYAxisRepresentation == AXIS_TICKS)
        m_fLeftOffset = m_fChartMargin + m_fLengthOfScaling;
}

bool CGUIChart::DoDraw()
{
    // The data area is recomputed only here, lazily after SetValue flagged it. The chart rectangle
    // is rebuilt each time because the control may have moved.
    if (m_bDataAreaOutdated)
        UpdateDataArea();
    RecalculateChartRect();
    CGfxWrap& kGfx = Gfx();
    if (m_eBackgroundImage != 0)
        kGfx.BlitImgExt(m_eBackgroundImage, GetAbsXPos(), GetAbsYPos(), GetWidth(), GetHeight(), true, 255);
    kGfx.SetLineWidth(m_fAxisLineWidth);
    kGfx.SetFont(m_eTextFont);
    DrawXAxis();
    DrawYAxis();
    DrawAllCharts();
    DrawSelectionLabel();
    return true;
}

namespace
{
// How far beyond the clip a tick's label may still reach into it.
const float AXIS_LABEL_REACH = 256.0f;

// The first offset fOffset + n * fStep (n >= 0, whole) at or beyond fWanted: the
// axis loops start there instead of walking every step of a chart far larger than
// the clip, one label formatted per step. The count of steps is worked out in
// double, as a float product may be off by a step there.
float FirstStepNear(float fOffset, float fStep, float fWanted)
{
    if (!(fWanted > fOffset) || !(fStep > 0.0f))
        return fOffset;
    // Example: offset 5, step 10 and wanted 37 give ceil(3.2) = 4 steps, so the result is 45.
    const double dSteps = std::ceil((static_cast<double>(fWanted) - fOffset) / fStep);
    return static_cast<float>(fOffset + dSteps * fStep);
}
}  // namespace

// Draws the X axis line, ticks, vertical helper lines and labels at whole-number value steps. The
// wished-for spacing of width / scaling pixels is converted to data units, floored and kept at
// least 1. Example: width 400, ten ticks and a range of 0 to 100 give 40 pixels and a value step
// of 10, so ticks fall every 40 pixels, labelled 0, 10, 20 and so on.
void CGUIChart::DrawXAxis()
{
    CGfxWrap& kGfx = Gfx();
    const CGUIRect& kChart = m_kChartRect;
    const unsigned int uiAxisColor = GetColorValue(INDEX_AXISCOLOR);
    if (m_ubXAxisRepresentation != AXIS_NONE)
    {
        kGfx.SetLineWidth(m_fAxisLineWidth);
        SetDrawingColor(uiAxisColor);
        kGfx.Line(CGUIRect(kChart.GetX1(), kChart.GetY2(), kChart.GetX2(), kChart.GetY2()));
    }
    // A scaling of 0 leaves only the axis line: no ticks, helper lines or labels.
    if (m_uiScalingXAxis == 0)
        return;
    const float fWidth = kChart.GetWidth();
    const float fRange = m_kVisibleRange.GetWidth();
    const float fPixels = std::trunc(fWidth / static_cast<float>(m_uiScalingXAxis));
    float fValueStep = std::floor(fPixels / fWidth * fRange);
    if (!(fValueStep >= 1.0f))
        fValueStep = 1.0f;
    const float fStep = fValueStep / fRange * fWidth;
    const float fStart = m_kVisibleRange.GetX1();
    const float fFraction = fStart / fValueStep - std::floor(fStart / fValueStep);
    // fOffset is the pixel distance from the left edge to the next multiple of the value step. A
    // start right on a multiple gives a full step, which the check below can fold back to 0 so the
    // first tick sits on the edge.
    float fOffset = (1.0f - fFraction) * fStep;
    if (fOffset > fPixels / 2.0f && fOffset >= fStep)
        fOffset -= fStep;
    // A step below one pixel would only repeat ticks; beyond the clip nothing shows.
    if (!(fStep >= 1.0f) || !(fOffset < fWidth))
        return;
    CGUIRect kClip;
    kGfx.GetCliprect(kClip);
    // A chart far wider than the clip starts at the first step near the clip's left
    // edge, in whole steps so that the labels keep their values.
    fOffset = FirstStepNear(fOffset, fStep, kClip.GetX1() - AXIS_LABEL_REACH - kChart.GetX1());
    while (fOffset < fWidth)
    {
        const float fX = kChart.GetX1() + fOffset;
        // Ticks only move right, so the first one past the clip ends the loop.
        if (fX >= kClip.GetX2())
            break;
        if (m_ubXAxisRepresentation == AXIS_TICKS || m_ubXAxisRepresentation == AXIS_LABELS)
        {
            kGfx.SetLineWidth(m_fAxisLineWidth);
            SetDrawingColor(uiAxisColor);
            kGfx.Line(CGUIRect(fX, kChart.GetY2() + m_fLengthOfScaling, fX, kChart.GetY2()));
        }
        // Alignment values 2 and 3 add vertical helper lines in the draw line width and the
        // vertical helper colour.
        if (m_ubAxisAlignment == 2 || m_ubAxisAlignment == 3)
        {
            kGfx.SetLineWidth(m_fDrawLineWidth);
            SetDrawingColor(GetColorValue(INDEX_HELPERVERCOLOR));
            kGfx.Line(CGUIRect(fX, kChart.GetY1(), fX, kChart.GetY2()));
        }
        if (m_ubXAxisRepresentation == AXIS_LABELS)
        {
            // The label is the value at the tick rounded half up plus m_iStartValueX, so position
            // 0 can be shown as any start number.
            const float fValue = RoundHalfUp(fStart + fOffset / fWidth * fRange);
            eC_String kLabel(SaturatedSum(eC_Saturate<int32_t>(fValue), m_iStartValueX));
            FormatString(kLabel);
            DrawXLabel(fX, kChart.GetY2() + m_fLengthOfScaling, kLabel, uiAxisColor);
        }
        // Far out a float sum can stand still: the axis ends there.
        const float fNext = fOffset + fStep;
        if (!(fNext > fOffset))
            break;
        fOffset = fNext;
    }
}

// Works like DrawXAxis, but the step comes from CalculateYLabelStepSizeInData and is negative in
// data units. fStep is therefore positive pixels, and ticks run upward from the bottom edge.
// Example: a range of -50 to 150 on 200 pixels with step -20 gives start / step = 2.5 and a
// fraction of 0.5. The first tick is 10 pixels up at value -40, then one every 20 pixels.
void CGUIChart::DrawYAxis()
{
    CGfxWrap& kGfx = Gfx();
    const CGUIRect& kChart = m_kChartRect;
    const unsigned int uiAxisColor = GetColorValue(INDEX_AXISCOLOR);
    if (m_ubYAxisRepresentation != AXIS_NONE)
    {
        kGfx.SetLineWidth(m_fAxisLineWidth);
        SetDrawingColor(uiAxisColor);
        kGfx.Line(CGUIRect(kChart.GetX1(), kChart.GetY1(), kChart.GetX1(), kChart.GetY2()));
    }
    const float fValueStep = CalculateYLabelStepSizeInData();
    if (fValueStep == 0.0f)
        return;
    const float fHeight = kChart.GetHeight();
    const float fRange = m_kVisibleRange.GetHeight();
    const float fStart = m_kVisibleRange.GetY1();
    const float fFraction = fStart / fValueStep - std::floor(fStart / fValueStep);
    const float fStep = -fValueStep / fRange * fHeight;
    float fOffset = fFraction * fStep;
    if (!(fStep >= 1.0f) || !(fOffset <= fHeight))
        return;
    CGUIRect kClip;
    kGfx.GetCliprect(kClip);
    // Likewise from the first step near the clip's bottom edge.
    fOffset = FirstStepNear(fOffset, fStep, kChart.GetY2() - kClip.GetY2() - AXIS_LABEL_REACH);
    // The <= lets a tick fall exactly on the top edge.
    while (fOffset <= fHeight)
    {
        const float fY = kChart.GetY2() - fOffset;
        // Ticks only move up, so the first one above the clip ends the loop.
        if (fY < kClip.GetY1())
            break;
        if (m_ubYAxisRepresentation == AXIS_TICKS || m_ubYAxisRepresentation == AXIS_LABELS)
        {
            kGfx.SetLineWidth(m_fAxisLineWidth);
            SetDrawingColor(uiAxisColor);
            kGfx.Line(CGUIRect(kChart.GetX1() - m_fLengthOfScaling, fY, kChart.GetX1(), fY));
        }
        // Alignment values 1 and 3 add horizontal helper lines.
        if (m_ubAxisAlignment == 1 || m_ubAxisAlignment == 3)
        {
            kGfx.SetLineWidth(m_fDrawLineWidth);
            SetDrawingColor(GetColorValue(INDEX_HELPERHORCOLOR));
            kGfx.Line(CGUIRect(kChart.GetX1(), fY, kChart.GetX2(), fY));
        }
        if (m_ubYAxisRepresentation == AXIS_LABELS)
        {
            // The label snaps to the nearest whole multiple of the step, which hides float drift
            // in the value: -40.0001 / -20 rounds to 2 steps, -40.
            const float fSteps = RoundHalfUp((fStart + fOffset / fHeight * fRange) / fValueStep);
            eC_String kLabel(fSteps * fValueStep, 6);
            FormatString(kLabel);
            DrawYLabel(kChart.GetX1() - m_fLengthOfScaling, fY, kLabel, uiAxisColor);
        }
        // Far out a float sum can stand still: the axis ends there.
        const float fNext = fOffset + fStep;
        if (!(fNext > fOffset))
            break;
        fOffset = fNext;
    }
}

// Centres the label under the tick, 2 pixels below its end, in the text colour, then restores the
// caller's colour for the next tick.
void CGUIChart::DrawXLabel(const float& fX, const float& fY, const eC_String& kText, const unsigned int& uiColor)
{
    CGfxWrap& kGfx = Gfx();
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    kGfx.RequiredSpace(&kText, fWidth, fHeight);
    kGfx.SetFont(m_eTextFont);
    SetDrawingColor(GetColorValue(INDEX_TEXTCOLOR));
    NAxisHelpers::TextWhole(fX - fWidth / 2.0f, fY + 2.0f, fWidth, fHeight, kText, GetAbsRect());
    SetDrawingColor(uiColor);
}

// Right-aligns the label to the tick's left end and centres it vertically on the tick.
void CGUIChart::DrawYLabel(const float& fX, const float& fY, const eC_String& kText, const unsigned int& uiColor)
{
    CGfxWrap& kGfx = Gfx();
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    kGfx.RequiredSpace(&kText, fWidth, fHeight);
    SetDrawingColor(GetColorValue(INDEX_TEXTCOLOR));
    NAxisHelpers::TextWhole(fX - fWidth, fY - fHeight / 2.0f, fWidth, fHeight, kText, GetAbsRect());
    SetDrawingColor(uiColor);
}

// ---------------------------------------------------------------- series
void CGUIChart::VisibleWindow(unsigned int uiSeries, unsigned int& uiFirst, unsigned int& uiEnd) const
{
    // Gives the half-open range [uiFirst, uiEnd) of positions to draw. It runs from one position
    // before the visible X range to two after it, clamped to the series. uiEnd is never below
    // uiFirst, so a window past the data is empty. The extra positions cover shapes that start
    // outside the view but reach into it.
    const int64_t iFirst = eC_Saturate<int32_t>(m_kVisibleRange.GetX1() - 1.0f);
    const int64_t iLast = eC_Saturate<int32_t>(m_kVisibleRange.GetX2() + 2.0f);
    const int64_t iLength = m_kSeries[uiSeries].GetQuantity();
    uiFirst = static_cast<unsigned int>(iFirst < 0 ? 0 : iFirst);
    const int64_t iEnd = iLast < iLength ? iLast : iLength;
    uiEnd = iEnd <= static_cast<int64_t>(uiFirst) ? uiFirst : static_cast<unsigned int>(iEnd);
}

bool CGUIChart::IsSelectionShownOn(unsigned int uiSeries, unsigned int uiPosition) const
{
    return m_bSelectionValid && m_bEnableSelection && m_uiSelectedSeries == uiSeries &&
           m_uiSelectedPosition == uiPosition;
}

void CGUIChart::GetPointRect(const unsigned int& uiSeries, const unsigned int& uiPosition, const float& fHalfSize,
                             CGUIRect& kRect) const
{
    // X is the 0-based position itself in data units, and the square is 2 * fHalfSize wide.
    const float fX = PixelX(static_cast<float>(uiPosition));
    const float fY = PixelY(m_kSeries[uiSeries][uiPosition].fValue);
    kRect.Assign(fX - fHalfSize, fY - fHalfSize, fX + fHalfSize, fY + fHalfSize);
}

void CGUIChart::GetStackedPointRect(const unsigned int& uiSeries, const unsigned int& uiPosition,
                                    const float& fHalfSize, CGUIRect& kRect) const
{
    const Data_t& kData = m_kSeries[uiSeries][uiPosition];
    const float fX = PixelX(static_cast<float>(uiPosition));
    const float fY = PixelY(kData.fBase + kData.fValue);
    kRect.Assign(fX - fHalfSize, fY - fHalfSize, fX + fHalfSize, fY + fHalfSize);
}

void CGUIChart::GetBarRect(const unsigned int& uiSeries, const unsigned int& uiPosition, CGUIRect& kRect) const
{
    // Series share a group starting at the position's pixel, and series n takes the slot from n to
    // n + 1 bar widths to its right. The bar spans from the zero line to the value, so negative
    // values hang below zero. m_fBarWidth is whatever DrawBars set last, so hit testing follows
    // the last drawn layout.
    const float fGroup = std::floor(PixelX(static_cast<float>(uiPosition)));
    const float fTop = std::ceil(PixelY(m_kSeries[uiSeries][uiPosition].fValue));
    const float fZero = std::ceil(PixelY(0.0f));
    const float fSeries = static_cast<float>(uiSeries);
    kRect.Assign(std::floor(fGroup + fSeries * m_fBarWidth), std::fmin(fTop, fZero),
                 fGroup + (fSeries + 1.0f) * m_fBarWidth, std::fmax(fTop, fZero));
}

void CGUIChart::GetStackedBarRect(const unsigned int& uiSeries, const unsigned int& uiPosition,
                                  CGUIRect& kRect) const
{
    // One bar per position at the full bar width, from the series' base to base plus value.
    const Data_t& kData = m_kSeries[uiSeries][uiPosition];
    const float fGroup = std::floor(PixelX(static_cast<float>(uiPosition)));
    const float fTop = std::ceil(PixelY(kData.fBase + kData.fValue));
    const float fBottom = std::ceil(PixelY(kData.fBase));
    kRect.Assign(fGroup, std::fmin(fTop, fBottom), fGroup + m_fBarWidth, std::fmax(fTop, fBottom));
}

void CGUIChart::DrawAllCharts()
{
    // Clips to the chart rectangle inside the current clip and restores the old clip afterwards,
    // so later drawing is not confined to the chart. Series are drawn in order, later ones over
    // earlier ones, and an unknown representation draws nothing.
    CGfxWrap& kGfx = Gfx();
    CGUIRect kOldClip;
    kGfx.GetCliprect(kOldClip);
    CGUIRect kClip = kOldClip;
    kClip.InterSect(m_kChartRect);
    kGfx.SetCliprect(kClip);
    for (unsigned int uiSeries = 0; uiSeries < m_kSeries.GetQuantity(); ++uiSeries)
    {
        switch (m_ubDataRepresentation)
        {
        case POINTS: DrawPointChart(uiSeries); break;
        case LINES_AND_POINTS:
            DrawLineChart(uiSeries);
            DrawPointChart(uiSeries);
            break;
        case LINES: DrawLineChart(uiSeries); break;
        case BARS: DrawBarChart(uiSeries); break;
        case STACKED_LINES_AND_POINTS:
            DrawStackedLineChart(uiSeries);
            DrawStackedPointChart(uiSeries);
            break;
        case STACKED_BARS: DrawStackedBarChart(uiSeries); break;
        default: break;
        }
    }
    kGfx.SetCliprect(kOldClip);
}

void CGUIChart::DrawPointChart(const unsigned int& uiSeries)
{
    DrawPoints(uiSeries, false);
}

void CGUIChart::DrawStackedPointChart(const unsigned int& uiSeries)
{
    DrawPoints(uiSeries, true);
}

void CGUIChart::DrawLineChart(const unsigned int& uiSeries)
{
    DrawLines(uiSeries, false);
}

void CGUIChart::DrawStackedLineChart(const unsigned int& uiSeries)
{
    DrawLines(uiSeries, true);
}

void CGUIChart::DrawBarChart(const unsigned int& uiSeries)
{
    DrawBars(uiSeries, false);
}

void CGUIChart::DrawStackedBarChart(const unsigned int& uiSeries)
{
    DrawBars(uiSeries, true);
}

void CGUIChart::DrawPoints(unsigned int uiSeries, bool bStacked)
{
    // Draws a filled circle for each visible position in the series' point colour slot, and the
    // selected entry in the selection colour. The foreground colour is restored afterwards and the
    // line width reset to the axis width.
    CGfxWrap& kGfx = Gfx();
    const unsigned int uiRemembered = kGfx.GetForegroundColor();
    const unsigned int uiColor = GetColorValue(INDEX_POINTCOLOR + uiSeries);
    unsigned int uiFirst = 0;
    unsigned int uiEnd = 0;
    VisibleWindow(uiSeries, uiFirst, uiEnd);
    for (unsigned int uiPosition = uiFirst; uiPosition < uiEnd; ++uiPosition)
    {
        CGUIRect kRect;
        if (bStacked)
            GetStackedPointRect(uiSeries, uiPosition, m_fPointRadius, kRect);
        else
            GetPointRect(uiSeries, uiPosition, m_fPointRadius, kRect);
        if (!kRect.Overlaps(m_kChartRect))
            continue;
        SetDrawingColor(IsSelectionShownOn(uiSeries, uiPosition) ? GetColorValue(INDEX_SELECTIONCOLOR) : uiColor);
        kGfx.Ellipse(kRect, true);
    }
    SetDrawingColor(uiRemembered);
    kGfx.SetLineWidth(m_fAxisLineWidth);
}

void CGUIChart::DrawLines(unsigned int uiSeries, bool bStacked)
{
    // Joins each visible position to the one before it, starting at position 1 because position 0
    // has no predecessor. In stacked mode the tops (base plus value) are joined.
    const Series_t& kSeries = m_kSeries[uiSeries];
    if (kSeries.GetQuantity() < 2)
        return;
    CGfxWrap& kGfx = Gfx();
    kGfx.SetLineWidth(m_fDrawLineWidth);
    SetDrawingColor(GetColorValue(INDEX_LINECOLOR + uiSeries));
    unsigned int uiFirst = 0;
    unsigned int uiEnd = 0;
    VisibleWindow(uiSeries, uiFirst, uiEnd);
    for (unsigned int uiPosition = uiFirst < 1 ? 1 : uiFirst; uiPosition < uiEnd; ++uiPosition)
    {
        const Data_t& kFrom = kSeries[uiPosition - 1];
        const Data_t& kTo = kSeries[uiPosition];
        const float fFrom = bStacked ? kFrom.fBase + kFrom.fValue : kFrom.fValue;
        const float fTo = bStacked ? kTo.fBase + kTo.fValue : kTo.fValue;
        kGfx.Line(CGUIRect(PixelX(static_cast<float>(uiPosition - 1)), PixelY(fFrom),
                           PixelX(static_cast<float>(uiPosition)), PixelY(fTo)));
    }
}

void CGUIChart::DrawBars(unsigned int uiSeries, bool bStacked)
{
    // The bar width is 90 percent of one position's pixel width, split among all series unless
    // stacked. Example: 30 pixels per position and 3 series give 9 pixels per bar. At 1 pixel or
    // less the series is drawn as lines instead.
    const float fUnit = PixelX(1.0f) - PixelX(0.0f);
    m_fBarWidth = bStacked ? fUnit * cfBarShare : fUnit * cfBarShare / static_cast<float>(m_kSeries.GetQuantity());
    if (!(m_fBarWidth > 1.0f))
    {
        DrawLineChart(uiSeries);
        return;
    }
    CGfxWrap& kGfx = Gfx();
    const unsigned int uiColor = GetColorValue(INDEX_BARCOLOR + uiSeries);
    unsigned int uiFirst = 0;
    unsigned int uiEnd = 0;
    VisibleWindow(uiSeries, uiFirst, uiEnd);
    for (unsigned int uiPosition = uiFirst; uiPosition < uiEnd; ++uiPosition)
    {
        CGUIRect kRect;
        if (bStacked)
            GetStackedBarRect(uiSeries, uiPosition, kRect);
        else
            GetBarRect(uiSeries, uiPosition, kRect);
        if (!kRect.Overlaps(m_kChartRect))
            continue;
        SetDrawingColor(IsSelectionShownOn(uiSeries, uiPosition) ? GetColorValue(INDEX_SELECTIONCOLOR) : uiColor);
        kGfx.FilledRect(kRect);
    }
}

void CGUIChart::DrawSelectionLabel()
{
    // Shows "(x, value)" centred over the chart rectangle at the control's top edge, where x is
    // the position plus m_iStartValueX, as on the axis labels. The bounds are checked again before
    // indexing.
    if (!m_bSelectionValid || !m_bEnableSelection || m_uiSelectedSeries >= m_kSeries.GetQuantity() ||
        m_uiSelectedPosition >= m_kSeries[m_uiSelectedSeries].GetQuantity())
        return;
    const float fValue = m_kSeries[m_uiSelectedSeries][m_uiSelectedPosition].fValue;
    const eC_String kText = eC_String("(") + eC_String(SaturatedSum(m_iStartValueX, m_uiSelectedPosition)) + ", " +
                            eC_String(fValue, 6) + ")";
    CGfxWrap& kGfx = Gfx();
    kGfx.SetFont(m_eTextFont);
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    kGfx.RequiredSpace(&kText, fWidth, fHeight);
    SetDrawingColor(GetColorValue(INDEX_TEXTCOLOR));
    NAxisHelpers::TextWhole((m_kChartRect.GetX1() + m_kChartRect.GetX2() - fWidth) / 2.0f, GetAbsYPos(), fWidth,
                            fHeight, kText, GetAbsRect());
}

// ---------------------------------------------------------------- touch
bool CGUIChart::DetectDataEntry(const float& fX, const float& fY, unsigned int& uiSeries,
                                unsigned int& uiPosition) const
{
    // Hit-tests series by series, then position by position, and returns the first rectangle grown
    // by the tolerance that contains the point, left and top edges inclusive. It uses the drawing
    // rectangles, so bar hits depend on the width DrawBars last set. Line-only charts return
    // false.
    const float fTolerance = m_fPointSelectionTolerance;
    for (unsigned int uiS = 0; uiS < m_kSeries.GetQuantity(); ++uiS)
        for (unsigned int uiP = 0; uiP < m_kSeries[uiS].GetQuantity(); ++uiP)
        {
            CGUIRect kRect;
            switch (m_ubDataRepresentation)
            {
            case BARS: GetBarRect(uiS, uiP, kRect); break;
            case STACKED_BARS: GetStackedBarRect(uiS, uiP, kRect); break;
            case POINTS:
            case LINES_AND_POINTS: GetPointRect(uiS, uiP, m_fPointRadius + fTolerance, kRect); break;
            case STACKED_LINES_AND_POINTS: GetStackedPointRect(uiS, uiP, m_fPointRadius + fTolerance, kRect); break;
            default: return false;
            }
            kRect.Assign(kRect.GetX1() - fTolerance, kRect.GetY1() - fTolerance, kRect.GetX2() + fTolerance,
                         kRect.GetY2() + fTolerance);
            if (kRect.IsValid() && kRect.GetX1() <= fX && fX < kRect.GetX2() && kRect.GetY1() <= fY &&
                fY < kRect.GetY2())
            {
                uiSeries = uiS;
                uiPosition = uiP;
                return true;
            }
        }
    return false;
}

bool CGUIChart::DoClick(const float& fX, const float& fY)
{
    const bool bWasShown = m_bSelectionValid;
    // On a miss the old indices stay but are marked invalid.
    m_bSelectionValid = DetectDataEntry(fX, fY, m_uiSelectedSeries, m_uiSelectedPosition);
    // A miss hides the old highlight, which must leave the screen too.
    if (m_bSelectionValid || bWasShown)
        InvalidateArea();
    return m_bSelectionValid;
}

bool CGUIChart::DoButtonDown(const float& fX, const float& fY)
{
    // Panning starts only for presses inside the chart rectangle, which is rebuilt first in case
    // the control moved.
    RecalculateChartRect();
    m_bPanning = m_kChartRect.IsValid() && m_kChartRect.GetX1() <= fX && fX < m_kChartRect.GetX2() &&
                 m_kChartRect.GetY1() <= fY && fY < m_kChartRect.GetY2();
    return m_bPanning;
}

bool CGUIChart::DoDrag(const float& fDeltaX, const float& fDeltaY, const float&, const float&)
{
    // Moves the visible range against the finger so the content follows it. Dragging 20 pixels
    // right on a 200-pixel-wide chart showing 100 values shifts the range 10 values lower. Screen
    // Y grows downward, so dragging down raises the range.
    if (!m_bPanning)
        return false;
    // The old range is kept to restore a rejected move.
    const CGUIRect kCopy = m_kVisibleRange;
    const float fRangeX = m_kVisibleRange.GetWidth();
    const float fRangeY = m_kVisibleRange.GetHeight();
    const float fHeight = m_kChartRect.GetHeight();
    m_kVisibleRange.Move(-fDeltaX / m_kChartRect.GetWidth() * fRangeX, fDeltaY / fHeight * fRangeY);
    // A move that leaves a bound non-finite, or reaches values where half a pixel no longer
    // changes a Y bound, is undone. The drag still counts as handled.
    const float fHalfPixel = 0.5f / fHeight * fRangeY;
    const bool bFinite = m_kVisibleRange.GetY2() <= FLT_MAX && m_kVisibleRange.GetY1() >= -FLT_MAX &&
                         m_kVisibleRange.GetX2() <= FLT_MAX && m_kVisibleRange.GetX1() >= -FLT_MAX;
    if (!bFinite || m_kVisibleRange.GetY2() - fHalfPixel == m_kVisibleRange.GetY2() ||
        m_kVisibleRange.GetY1() + fHalfPixel == m_kVisibleRange.GetY1())
    {
        m_kVisibleRange = kCopy;
        return true;
    }
    // With restriction on and series present, the range is pushed back inside the data area, right
    // before left and top before bottom. When the range is larger than the data, the left and
    // bottom edges win.
    if (m_bRestrictNavigation && m_kSeries.GetQuantity() > 0)
    {
        const CGUIRect& kData = m_kDataArea;
        if (m_kVisibleRange.GetX2() > kData.GetX2())
            m_kVisibleRange.Move(kData.GetX2() - m_kVisibleRange.GetX2(), 0.0f);
        if (m_kVisibleRange.GetX1() < kData.GetX1())
            m_kVisibleRange.Move(kData.GetX1() - m_kVisibleRange.GetX1(), 0.0f);
        if (m_kVisibleRange.GetY2() > kData.GetY2())
            m_kVisibleRange.Move(0.0f, kData.GetY2() - m_kVisibleRange.GetY2());
        if (m_kVisibleRange.GetY1() < kData.GetY1())
            m_kVisibleRange.Move(0.0f, kData.GetY1() - m_kVisibleRange.GetY1());
    }
    InvalidateArea();
    return true;
}

bool CGUIChart::DoDragEnd(const float&, const float&)
{
    if (!m_bPanning)
        return false;
    m_bPanning = false;
    InvalidateArea();
    return true;
}

// ---------------------------------------------------------------- streaming
void CGUIChart::ReadSeriesColors(const char* pcGroup, const char* pcClose, const char* pcCountTag,
                                 unsigned int uiFirstSlot, uint32_t& uiCount)
{
    // Reads a colour count and then that many colours into consecutive slots from uiFirstSlot,
    // adding each slot first because DeInit removed them. A count outside 0 to SERIES_COLOR_SLOTS
    // is logged and ends the read with a streaming exception.
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag(pcGroup);
    const int iCount = kReader.ReadInt(pcCountTag);
    // More would reach the next kind's slots; the bytes left bound the loop too.
    if (iCount < 0 || iCount > static_cast<int>(SERIES_COLOR_SLOTS))
    {
        CGUITrace::LogError(eC_String("CGUIChart::ReadFromStream: Invalid ") + pcCountTag + " " + eC_String(iCount) +
                            ", 0 to " + eC_String(SERIES_COLOR_SLOTS) + " allowed.\n");
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    }
    if (!kReader.CheckCount(static_cast<unsigned int>(iCount), 1, "CGUIChart::ReadFromStream"))
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    uiCount = static_cast<uint32_t>(iCount);
    for (unsigned int uiIndex = 0; uiIndex < uiCount; ++uiIndex)
    {
        AddColorProperty(uiFirstSlot + uiIndex, false, cuiDefaultBlack, 0);
        SetColorProperty(uiFirstSlot + uiIndex, kReader.ReadColor("Color"));
    }
    kReader.DeleteCommentTag(pcClose);
}

void CGUIChart::ReadFromStream()
{
    // Field order must match WriteToStream. Version 1 streams hold only a Y range, under MinValue
    // and MaxValue, and keep the current X bounds; from version 2 on all four bounds are read. The
    // streamed colour counts replace the ones Init set.
    DeInit();
    const unsigned int uiVersion = ReadStreamingHeader(CHART_CLASS_VERSION, CHART_OLDEST_CLASS_VERSION);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("GUIChart");
    // Image and font are requested once the record has been read, so that a
    // failing record holds no request.
    const ImageResource_t eBackground = kReader.ReadImageID("ImageIDBackground");
    kReader.DeleteCommentTag("Representation");
    // The modes are stored as bytes. A value outside the known modes makes DrawAllCharts draw
    // nothing and DetectDataEntry find nothing.
    m_ubDataRepresentation = static_cast<unsigned char>(kReader.ReadInt("DataRepresentation"));
    m_ubXAxisRepresentation = static_cast<unsigned char>(kReader.ReadInt("X-Axis-Representation"));
    m_ubYAxisRepresentation = static_cast<unsigned char>(kReader.ReadInt("Y-Axis-Representation"));
    const FontResource_t eFont = kReader.ReadFontID("TextFontID");
    SetColorProperty(INDEX_TEXTCOLOR, kReader.ReadColor("TextColor"));
    m_fAxisLineWidth = kReader.ReadFloat("AxisLineWidth");
    SetColorProperty(INDEX_AXISCOLOR, kReader.ReadColor("AxisColor"));
    // The stream holds the point diameter and the member holds the radius.
    m_fPointRadius = kReader.ReadFloat("PointSize") * 0.5f;
    kReader.DeleteCommentTag("/Representation");
    kReader.DeleteCommentTag("HelperLines");
    m_ubAxisAlignment = static_cast<unsigned char>(kReader.ReadInt("AxisAlignment"));
    SetColorProperty(INDEX_HELPERHORCOLOR, kReader.ReadColor("HorizontalColor"));
    SetColorProperty(INDEX_HELPERVERCOLOR, kReader.ReadColor("VerticalColor"));
    kReader.DeleteCommentTag("/HelperLines");
    m_fDrawLineWidth = kReader.ReadFloat("DrawLineWidth");
    ReadSeriesColors("DrawLineColor", "/DrawLineColor", "LineColors", INDEX_LINECOLOR, m_uiLineColorCount);
    ReadSeriesColors("DrawPointColor", "/DrawPointColor", "PointColors", INDEX_POINTCOLOR, m_uiPointColorCount);
    ReadSeriesColors("BarColor", "/BarColor", "BarColors", INDEX_BARCOLOR, m_uiBarColorCount);
    float fMinX = m_fMinValueX;
    float fMaxX = m_fMaxValueX;
    float fMinY = 0.0f;
    float fMaxY = 0.0f;
    if (uiVersion >= 2)
    {
        fMinX = kReader.ReadFloat("MinValueX");
        fMaxX = kReader.ReadFloat("MaxValueX");
        fMinY = kReader.ReadFloat("MinValueY");
        fMaxY = kReader.ReadFloat("MaxValueY");
    }
    else
    {
        fMinY = kReader.ReadFloat("MinValue");
        fMaxY = kReader.ReadFloat("MaxValue");
    }
    // SetRange keeps the raw bounds for writing back and derives the visible range from them.
    SetRange(fMinX, fMaxX, fMinY, fMaxY);
    m_bRestrictNavigation = kReader.ReadBool("RestrictNavigation");
    // A scaling of 0 switches off the ticks, labels and helper lines of that axis.
    m_uiScalingXAxis = kReader.ReadUInt("ScalingXAxis");
    m_uiScalingYAxis = kReader.ReadUInt("ScalingYAxis");
    m_fLengthOfScaling = kReader.ReadFloat("LengthOfScaling");
    m_fZoomFactorX = kReader.ReadFloat("ZoomFactorX");
    m_fZoomFactorY = kReader.ReadFloat("ZoomFactorY");
    // Added to the positions shown on X labels and in the selection label.
    m_iStartValueX = kReader.ReadInt("StartValueX");
    kReader.DeleteCommentTag("Selection");
    m_bEnableSelection = kReader.ReadBool("EnableSelection");
    SetColorProperty(INDEX_SELECTIONCOLOR, kReader.ReadColor("SelectionColor"));
    m_fPointSelectionTolerance = kReader.ReadFloat("PointSelectionTolerance");
    kReader.DeleteCommentTag("/Selection");
    kReader.DeleteCommentTag("/GUIChart");

    // Resources are assigned and requested last, then the offsets are measured with the new font.
    m_eBackgroundImage = eBackground;
    m_eTextFont = eFont;
    NImageRequests::Request(m_eBackgroundImage);
    NFontRequests::Request(m_eTextFont);
    RecalculateChartOffsets();
    RecalculateChartRect();
    InvalidateArea();
}

// Writes the count and then that many colour slots, the layout ReadSeriesColors checks.
void CGUIChart::WriteSeriesColors(const char* pcGroup, const char* pcClose, const char* pcCountTag,
                                  unsigned int uiFirstSlot, uint32_t uiCount)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag(pcGroup);
    kWriter.WriteInt(static_cast<int>(uiCount), pcCountTag);
    for (unsigned int uiIndex = 0; uiIndex < uiCount; ++uiIndex)
        kWriter.WriteColor(GetColorProperty(uiFirstSlot + uiIndex), "Color");
    kWriter.WriteCommentTag(pcClose);
}

void CGUIChart::WriteToStream(const bool bWriteClassID)
{
    // Writes the current version's layout in the order ReadFromStream reads it. The range is
    // written as given to SetRange, not as the widened or panned visible range.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CHART_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIChart");
    kWriter.WriteImageID(m_eBackgroundImage, "ImageIDBackground");
    kWriter.WriteCommentTag("Representation");
    kWriter.WriteInt(m_ubDataRepresentation, "DataRepresentation");
    kWriter.WriteInt(m_ubXAxisRepresentation, "X-Axis-Representation");
    kWriter.WriteInt(m_ubYAxisRepresentation, "Y-Axis-Representation");
    kWriter.WriteFontID(m_eTextFont, "TextFontID");
    kWriter.WriteColor(GetColorProperty(INDEX_TEXTCOLOR), "TextColor");
    kWriter.WriteFloat(m_fAxisLineWidth, "AxisLineWidth");
    kWriter.WriteColor(GetColorProperty(INDEX_AXISCOLOR), "AxisColor");
    // The radius is doubled back into the streamed point size.
    kWriter.WriteFloat(m_fPointRadius * 2.0f, "PointSize");
    kWriter.WriteCommentTag("/Representation");
    kWriter.WriteCommentTag("HelperLines");
    kWriter.WriteInt(m_ubAxisAlignment, "AxisAlignment");
    kWriter.WriteColor(GetColorProperty(INDEX_HELPERHORCOLOR), "HorizontalColor");
    kWriter.WriteColor(GetColorProperty(INDEX_HELPERVERCOLOR), "VerticalColor");
    kWriter.WriteCommentTag("/HelperLines");
    kWriter.WriteFloat(m_fDrawLineWidth, "DrawLineWidth");
    WriteSeriesColors("DrawLineColor", "/DrawLineColor", "LineColors", INDEX_LINECOLOR, m_uiLineColorCount);
    WriteSeriesColors("DrawPointColor", "/DrawPointColor", "PointColors", INDEX_POINTCOLOR, m_uiPointColorCount);
    WriteSeriesColors("BarColor", "/BarColor", "BarColors", INDEX_BARCOLOR, m_uiBarColorCount);
    kWriter.WriteFloat(m_fMinValueX, "MinValueX");
    kWriter.WriteFloat(m_fMaxValueX, "MaxValueX");
    kWriter.WriteFloat(m_fMinValueY, "MinValueY");
    kWriter.WriteFloat(m_fMaxValueY, "MaxValueY");
    kWriter.WriteBool(m_bRestrictNavigation, "RestrictNavigation");
    kWriter.WriteUInt(m_uiScalingXAxis, "ScalingXAxis");
    kWriter.WriteUInt(m_uiScalingYAxis, "ScalingYAxis");
    kWriter.WriteFloat(m_fLengthOfScaling, "LengthOfScaling");
    kWriter.WriteFloat(m_fZoomFactorX, "ZoomFactorX");
    kWriter.WriteFloat(m_fZoomFactorY, "ZoomFactorY");
    kWriter.WriteInt(m_iStartValueX, "StartValueX");
    kWriter.WriteCommentTag("Selection");
    kWriter.WriteBool(m_bEnableSelection, "EnableSelection");
    kWriter.WriteColor(GetColorProperty(INDEX_SELECTIONCOLOR), "SelectionColor");
    kWriter.WriteFloat(m_fPointSelectionTolerance, "PointSelectionTolerance");
    kWriter.WriteCommentTag("/Selection");
    kWriter.WriteCommentTag("/GUIChart");
    WriteStreamingFooter(bWriteClassID);
}
