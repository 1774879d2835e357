#ifndef GUIPLOT_H
#define GUIPLOT_H

#include "core/GUIColorPropertyObserver.h"
#include "core/GUIIDTypes.h"
#include "Include/Core/Control/GUIObject.h"

#include <memory>

// The recent history of up to ten data sources as curves that scroll from right
// to left. Each source keeps its samples in a ring; every refresh step (by the
// timer, each RefreshInterval milliseconds) moves the write position on by one, and
// the new sample starts as a copy of the previous one or as 0. The application, or
// a bound data-pool entry (column s for source s), stores each source's current
// value at the write position; the sample being filled is not drawn. The finger
// moves the zero line up and down, a double click puts it back.
class CGUIPlot : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -9;
    static constexpr unsigned int PLOT_CLASS_VERSION = 1;
    static constexpr unsigned int INDEX_AXISCOLOR = 0;
    // Source s is drawn in slot INDEX_LINECOLOR + s.
    static constexpr unsigned int INDEX_LINECOLOR = 10;
    static constexpr unsigned int MAX_DATA_SOURCES = 10;
    // Samples per ring at most: ten sources then hold 640 KB.
    static constexpr unsigned int MAX_BUFFER_SIZE = 16384;
    static constexpr unsigned int DEFAULT_BUFFER_SIZE = 300;
    static constexpr unsigned int DEFAULT_REFRESH_INTERVAL = 100;

    CGUIPlot();
    virtual ~CGUIPlot();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    // With Interactive set, the zero line follows the finger vertically, or goes back.
    virtual bool DoDoubleClick(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual bool DoDraw();
    virtual bool IsHighlightable() const { return false; }
    // One refresh step; the factor is not used.
    virtual void DoAnimate(const float& fStepFactor);
    // Column s of the entry's first row is the current value of source s.
    using CGUIObject::SetValue;
    virtual bool SetValue(CDataPoolEntry& kEntry);

    void Init();
    void DrawAxis();
    void DrawData(const unsigned int& uiSource);

    // Above MAX_DATA_SOURCES, or the present number, nothing changes; otherwise
    // every ring is made anew with BufferSize zeros.
    void SetNumberOfDataSources(const unsigned int& uiCount);
    unsigned int GetNumberOfDataSources() const { return m_uiSources; }
    // A new size remakes every ring with zeros and starts writing at 0; 0 counts
    // as 1. A size above MAX_BUFFER_SIZE, or one the heap has no room for, is
    // refused (false) and the rings stay.
    bool SetBufferSize(const unsigned int& uiSize);
    unsigned int GetBufferSize() const { return m_uiBufferSize; }
    // Stores the current value of a source at the write position.
    void SetSourceValue(unsigned int uiSource, float fValue);
    // The sample at a ring index, 0 outside the rings.
    float GetSample(unsigned int uiSource, unsigned int uiIndex) const;

    unsigned int GetVisibleCount() const { return m_uiVisibleCount; }
    unsigned int GetWritePosition() const { return m_uiWritePosition; }
    unsigned int GetNextPosition() const { return m_uiNextPosition; }
    // Starts (with the interval) or stops the timer's refresh steps.
    void SetAutomaticRefresh(bool bAutomatic, unsigned int uiInterval);
    bool IsAutomaticRefresh() const { return m_bAutomaticRefresh; }
    unsigned int GetRefreshInterval() const { return m_uiRefreshInterval; }
    void SetRetainValues(bool bRetain) { m_bRetainValues = bRetain; }
    // Pixels per sample (below 1, or not a number, counts as 1) and values per pixel;
    // the labels follow the vertical scale.
    void SetScaling(float fScalingX, float fScalingY);
    float GetScalingX() const { return m_fScalingX; }
    float GetScalingY() const { return m_fScalingY; }
    void SetLabelSpacing(unsigned int uiSpacing);
    void SetPadding(float fPaddingX, float fPaddingY);
    void SetOffset(float fOffset);
    float GetOffset() const { return m_fOffset; }
    void SetInteractive(bool bInteractive) { m_bInteractive = bInteractive; }
    bool HasDecimals() const { return m_bDecimals; }
    unsigned char GetDecimals() const { return m_ubDecimals; }
    unsigned int GetLineColorCount() const { return m_uiLineColorCount; }
    void SetFont(FontResource_t eFont);

private:
    void UpdateGeometry();
    void CalcDecimals();
    void StopRefresh();
    // Remakes the first uiSources rings with uiSize zeros each; false, and nothing
    // changed, when the heap has no room.
    bool MakeBuffers(unsigned int uiSources, unsigned int uiSize);

    // One ring per source, each BufferSize samples long.
    std::unique_ptr<float[]> m_apfBuffers[MAX_DATA_SOURCES];
    unsigned int m_uiBufferSize;
    unsigned int m_uiVisibleCount;
    unsigned int m_uiWritePosition;
    unsigned int m_uiNextPosition;
    bool m_bAutomaticRefresh;
    unsigned int m_uiRefreshInterval;
    bool m_bRetainValues;
    float m_fScalingX;
    float m_fScalingY;
    float m_fOffset;
    float m_fPaddingX;
    float m_fPaddingY;
    unsigned int m_uiLabelSpacing;
    FontResource_t m_eFont;
    float m_fAxisLineWidth;
    float m_fDrawLineWidth;
    unsigned int m_uiSources;
    unsigned int m_uiLineColorCount;
    bool m_bInteractive;
    bool m_bDecimals;
    unsigned char m_ubDecimals;
};

#endif
