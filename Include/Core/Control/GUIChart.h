#ifndef GUICHART_H
#define GUICHART_H

#include "core/GUIColorPropertyObserver.h"
#include "core/GUIIDTypes.h"
#include "core/GUIRect.h"
#include "Include/Core/Control/GUIObject.h"
#include "comps/eC/code/eC_String.h"
#include "Include/Core/Utils/eC_TArray.h"

#include <cstdint>

// The two-dimensional array of a data-pool entry as a chart: every row is a
// series, every column a position along the horizontal axis. The series are drawn
// as points, lines or bars, each also stacked; the chart has two axes with ticks,
// helper lines and labels, a visible range the finger pans, and a tap selection
// labelled with its position and value.
//
// Values map to pixels over the chart rectangle: larger vertical values higher up.
class CGUIChart : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -54;
    static constexpr unsigned int CHART_CLASS_VERSION = 2;
    static constexpr unsigned int CHART_OLDEST_CLASS_VERSION = 1;

    static constexpr unsigned int INDEX_AXISCOLOR = 0;
    static constexpr unsigned int INDEX_TEXTCOLOR = 1;
    static constexpr unsigned int INDEX_SELECTIONCOLOR = 2;
    static constexpr unsigned int INDEX_HELPERHORCOLOR = 3;
    static constexpr unsigned int INDEX_HELPERVERCOLOR = 4;
    // Series n takes slot 10 + n, 20 + n or 30 + n; ten slots of each kind.
    static constexpr unsigned int INDEX_POINTCOLOR = 10;
    static constexpr unsigned int INDEX_LINECOLOR = 20;
    static constexpr unsigned int INDEX_BARCOLOR = 30;
    static constexpr unsigned int SERIES_COLOR_SLOTS = 10;

    // DataRepresentation.
    enum Representation_t
    {
        POINTS = 0,
        LINES_AND_POINTS = 1,
        LINES = 2,
        BARS = 3,
        STACKED_LINES_AND_POINTS = 6,
        STACKED_BARS = 7
    };
    // X- and Y-Axis-Representation.
    enum AxisRepresentation_t
    {
        AXIS_NONE = 0,
        AXIS_LINE = 1,
        AXIS_TICKS = 2,
        AXIS_LABELS = 3
    };

    // One entry of a series: its value, the sum of the earlier series' values at
    // its position (0 in series 0), and its column counted from 1.
    struct Data_t
    {
        float fValue;
        float fBase;
        uint32_t uiPosition;
    };
    typedef eC_TArray<Data_t> Series_t;

    CGUIChart();
    virtual ~CGUIChart();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual bool DoDragEnd(const float& fX, const float& fY);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual bool DoDraw();
    virtual bool IsHighlightable() const { return false; }
    // Takes the entry's rows as the series; false for an entry without columns.
    virtual bool SetValue(CDataPoolEntry& kEntry);
    using CGUIObject::SetValue;

    void Init(unsigned int uiAxisColor, unsigned int uiTextColor, unsigned int uiLineColor, unsigned int uiPointColor,
              unsigned int uiBarColor, float fAxisLineWidth, float fDrawLineWidth, float fLengthOfScaling,
              float fPointSize, unsigned int uiScalingX, unsigned int uiScalingY, float fRangeY1, float fRangeY2);
    void DeInit();

    // The extent of the data in values, with the vertical margin; then the offsets.
    void UpdateDataArea();
    // Left and bottom offsets of the chart rectangle, from the widest sample label.
    void RecalculateChartOffsets();
    // The vertical label step in values: negative, or 0 for no vertical scale.
    float CalculateYLabelStepSizeInData() const;
    // Cuts a number text's run of trailing zeros.
    static void FormatString(eC_String& kText);

    void DrawXAxis();
    void DrawYAxis();
    void DrawXLabel(const float& fX, const float& fY, const eC_String& kText, const unsigned int& uiColor);
    void DrawYLabel(const float& fX, const float& fY, const eC_String& kText, const unsigned int& uiColor);

    void DrawAllCharts();
    void DrawPointChart(const unsigned int& uiSeries);
    void DrawStackedPointChart(const unsigned int& uiSeries);
    void DrawLineChart(const unsigned int& uiSeries);
    void DrawStackedLineChart(const unsigned int& uiSeries);
    void DrawBarChart(const unsigned int& uiSeries);
    void DrawStackedBarChart(const unsigned int& uiSeries);
    void DrawSelectionLabel();

    void GetPointRect(const unsigned int& uiSeries, const unsigned int& uiPosition, const float& fHalfSize,
                      CGUIRect& kRect) const;
    void GetStackedPointRect(const unsigned int& uiSeries, const unsigned int& uiPosition, const float& fHalfSize,
                             CGUIRect& kRect) const;
    void GetBarRect(const unsigned int& uiSeries, const unsigned int& uiPosition, CGUIRect& kRect) const;
    void GetStackedBarRect(const unsigned int& uiSeries, const unsigned int& uiPosition, CGUIRect& kRect) const;
    // The entry under the point; the out-parameters change on a hit only.
    bool DetectDataEntry(const float& fX, const float& fY, unsigned int& uiSeries, unsigned int& uiPosition) const;

    // The visible range from the four values, each pair in either order; an empty
    // span on an axis is widened to 1.
    void SetRange(float fMinX, float fMaxX, float fMinY, float fMaxY);

    unsigned int GetSeriesCount() const { return m_kSeries.GetQuantity(); }
    const Series_t& GetSeries(unsigned int uiSeries) const { return m_kSeries[uiSeries]; }
    const CGUIRect& GetDataArea() const { return m_kDataArea; }
    const CGUIRect& GetVisibleRange() const { return m_kVisibleRange; }
    const CGUIRect& GetChartRect() const { return m_kChartRect; }
    float GetLeftOffset() const { return m_fLeftOffset; }
    float GetBottomOffset() const { return m_fBottomOffset; }
    float GetBarWidth() const { return m_fBarWidth; }
    bool IsSelectionValid() const { return m_bSelectionValid; }
    unsigned int GetSelectedSeries() const { return m_uiSelectedSeries; }
    unsigned int GetSelectedPosition() const { return m_uiSelectedPosition; }
    bool IsPanning() const { return m_bPanning; }

    void SetDataRepresentation(unsigned char ubRepresentation) { m_ubDataRepresentation = ubRepresentation; }
    void SetAxisRepresentation(unsigned char ubX, unsigned char ubY)
    {
        m_ubXAxisRepresentation = ubX;
        m_ubYAxisRepresentation = ubY;
    }
    void SetAxisAlignment(unsigned char ubAlignment) { m_ubAxisAlignment = ubAlignment; }
    void SetScaling(unsigned int uiX, unsigned int uiY)
    {
        m_uiScalingXAxis = uiX;
        m_uiScalingYAxis = uiY;
    }
    void SetStartValueX(int32_t iStart) { m_iStartValueX = iStart; }
    void SetSelection(bool bEnable, float fTolerance)
    {
        m_bEnableSelection = bEnable;
        m_fPointSelectionTolerance = fTolerance;
    }
    void SetRestrictNavigation(bool bRestrict) { m_bRestrictNavigation = bRestrict; }
    void SetFont(FontResource_t eFont);
    void SetPointRadius(float fRadius) { m_fPointRadius = fRadius; }
    void SetLengthOfScaling(float fLength) { m_fLengthOfScaling = fLength; }

private:
    void RecalculateChartRect();
    float PixelX(float fValue) const;
    float PixelY(float fValue) const;
    // The positions first to end - 1 of the series that the visible range shows.
    void VisibleWindow(unsigned int uiSeries, unsigned int& uiFirst, unsigned int& uiEnd) const;
    bool IsSelectionShownOn(unsigned int uiSeries, unsigned int uiPosition) const;
    void SetDrawingColor(unsigned int uiColor) const;
    void DrawPoints(unsigned int uiSeries, bool bStacked);
    void DrawLines(unsigned int uiSeries, bool bStacked);
    void DrawBars(unsigned int uiSeries, bool bStacked);
    // A line, point or bar colour count followed by its colours into the slots.
    void ReadSeriesColors(const char* pcGroup, const char* pcClose, const char* pcCountTag,
                          unsigned int uiFirstSlot, uint32_t& uiCount);
    void WriteSeriesColors(const char* pcGroup, const char* pcClose, const char* pcCountTag,
                           unsigned int uiFirstSlot, uint32_t uiCount);

    uint32_t m_uiPointColorCount;
    uint32_t m_uiLineColorCount;
    uint32_t m_uiBarColorCount;
    ImageResource_t m_eBackgroundImage;
    CGUIRect m_kChartRect;
    bool m_bRestrictNavigation;
    CGUIRect m_kVisibleRange;
    CGUIRect m_kDataArea;
    bool m_bDataAreaOutdated;
    FontResource_t m_eTextFont;
    eC_TArray<Series_t> m_kSeries;
    unsigned char m_ubDataRepresentation;
    unsigned char m_ubXAxisRepresentation;
    unsigned char m_ubYAxisRepresentation;
    bool m_bPanning;
    unsigned char m_ubAxisAlignment;
    bool m_bEnableSelection;
    uint32_t m_uiScalingXAxis;
    uint32_t m_uiScalingYAxis;
    float m_fZoomFactorX;
    float m_fZoomFactorY;
    int32_t m_iStartValueX;
    float m_fAxisLineWidth;
    float m_fDrawLineWidth;
    float m_fLengthOfScaling;
    float m_fChartMargin;
    float m_fLeftOffset;
    float m_fBottomOffset;
    float m_fPointRadius;
    float m_fPointSelectionTolerance;
    float m_fBarWidth;
    uint32_t m_uiSelectedSeries;
    uint32_t m_uiSelectedPosition;
    bool m_bSelectionValid;
    float m_fMinValueX;
    float m_fMaxValueX;
    float m_fMinValueY;
    float m_fMaxValueY;
};

#endif
