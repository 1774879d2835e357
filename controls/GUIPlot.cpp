/*
 * Draws a scrolling line chart for one or more data sources. Each source is held in a ring of
 * float samples, and all rings share one size. A timer callback moves the shared write position
 * one slot per interval and seeds the new slot. SetValue and SetSourceValue overwrite the slot at
 * that position until the next tick. DoDraw draws the zero line and the vertical axis with value
 * labels, then each source's newest window of samples as segments ScalingX pixels wide.
 * UpdateGeometry recomputes the visible sample count from width, padding, scaling and buffer size.
 * Dragging shifts the zero line vertically, and the record is read and written in one fixed field
 * order.
 */
#include "Include/Core/Control/GUIPlot.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Saturate.h"
#include "controls/GUIAxisHelpers.h"
#include "controls/GUIImageRequests.h"
#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "resources/DataPoolEntry.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <cmath>
#include <new>

namespace
{
// Half a tick's length, and the gap between a label and the axis.
const float cfTick = 3.0f;
const float cfLabelGap = 5.0f;
// Room around the clip rectangle for half a label's height.
const double cdLabelMargin = 256.0;

// The ring index i modulo the size, for negative i too.
unsigned int RingIndex(int64_t iIndex, unsigned int uiSize)
{
    // C++ % keeps the sign of the dividend, so the size is added before the second modulo: -6 with
    // size 100 gives -6, then 94, then 94.
    const int64_t iSize = static_cast<int64_t>(uiSize);
    return static_cast<unsigned int>(((iIndex % iSize) + iSize) % iSize);
}
}  // namespace

CGUIPlot::CGUIPlot()
    : m_uiBufferSize(0),
      m_uiVisibleCount(0),
      m_uiWritePosition(0),
      m_uiNextPosition(0),
      m_bAutomaticRefresh(true),
      m_uiRefreshInterval(DEFAULT_REFRESH_INTERVAL),
      m_bRetainValues(true),
      m_fScalingX(10.0f),
      m_fScalingY(0.05f),
      m_fOffset(0.0f),
      m_fPaddingX(50.0f),
      m_fPaddingY(5.0f),
      m_uiLabelSpacing(20),
      m_eFont(0),
      m_fAxisLineWidth(1.0f),
      m_fDrawLineWidth(1.0f),
      m_uiSources(1),
      m_uiLineColorCount(1),
      m_bInteractive(true),
      m_bDecimals(false),
      m_ubDecimals(0)
{
    // m_uiBufferSize starts at 0, so Init's SetBufferSize always allocates the default rings, and
    // the refresh callback is registered from the start.
    Init();
}

CGUIPlot::~CGUIPlot()
{
    // The callback is removed first so the timer keeps no pointer to this plot. Every possible
    // line color slot is removed, not only those in use.
    StopRefresh();
    NFontRequests::Release(m_eFont);
    for (unsigned int uiSource = 0; uiSource < MAX_DATA_SOURCES; ++uiSource)
        RemoveColorProperty(INDEX_LINECOLOR + uiSource);
}

// Only the first line color is created here; further ones come from the stream, and
// m_uiLineColorCount records how many exist.
void CGUIPlot::Init()
{
    SetBufferSize(DEFAULT_BUFFER_SIZE);
    SetAutomaticRefresh(true, DEFAULT_REFRESH_INTERVAL);
    NFontRequests::Request(m_eFont);
    AddColorProperty(INDEX_AXISCOLOR, false, 0xFF000000u, 0);
    AddColorProperty(INDEX_LINECOLOR, false, 0xFFFF0000u, 0);
    m_uiLineColorCount = 1;
    CalcDecimals();
    UpdateGeometry();
    SetXMLTag("GUIPlot");
}

void CGUIPlot::StopRefresh()
{
    // The timer is touched only when the manager has one, so this also works where no timer
    // exists.
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasTimer())
        kRegistry.GetTimer().RemoveAnimationCallback(this);
}

void CGUIPlot::SetAutomaticRefresh(bool bAutomatic, unsigned int uiInterval)
{
    // Any earlier registration is dropped first, so a new interval replaces the callback instead
    // of adding a second one. With bAutomatic false the write position no longer advances.
    StopRefresh();
    m_bAutomaticRefresh = bAutomatic;
    m_uiRefreshInterval = uiInterval;
    if (bAutomatic)
        CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(uiInterval, this);
}

bool CGUIPlot::MakeBuffers(unsigned int uiSources, unsigned int uiSize)
{
    // Every new ring is allocated before the old ones are touched. If any allocation fails, false
    // is returned and the old rings and samples stay. On success all MAX_DATA_SOURCES slots are
    // swapped, so slots from uiSources on end up empty. The () starts every sample at 0, which
    // discards the old history, and a size of 0 still gets one float.
    std::unique_ptr<float[]> apfNew[MAX_DATA_SOURCES];
    for (unsigned int uiSource = 0; uiSource < uiSources && uiSource < MAX_DATA_SOURCES; ++uiSource)
    {
        apfNew[uiSource].reset(new (std::nothrow) float[uiSize == 0 ? 1 : uiSize]());
        if (!apfNew[uiSource])
            return false;
    }
    for (unsigned int uiSource = 0; uiSource < MAX_DATA_SOURCES; ++uiSource)
        m_apfBuffers[uiSource].swap(apfNew[uiSource]);
    return true;
}

void CGUIPlot::SetNumberOfDataSources(const unsigned int& uiCount)
{
    // Counts above MAX_DATA_SOURCES are ignored without a log. A new count reallocates every ring
    // at the current size, which zeroes the samples of the sources that remain too. A count of 0
    // leaves nothing to draw.
    if (uiCount > MAX_DATA_SOURCES || uiCount == m_uiSources)
        return;
    if (!MakeBuffers(uiCount, m_uiBufferSize))
    {
        CGUITextIntake::Say("CGUIPlot::SetNumberOfDataSources", "No memory for %u sources.\n", uiCount);
        return;
    }
    m_uiSources = uiCount;
    InvalidateArea();
}

bool CGUIPlot::SetBufferSize(const unsigned int& uiSize)
{
    // Returns false above MAX_BUFFER_SIZE or when memory runs out, leaving the rings unchanged. A
    // request for the current size keeps the samples and the write position.
    if (uiSize > MAX_BUFFER_SIZE)
    {
        CGUITrace::LogError("CGUIPlot::SetBufferSize: BufferSize " + eC_String(uiSize) + " is above " +
                            eC_String(MAX_BUFFER_SIZE) + ".\n");
        return false;
    }
    // 0 becomes 1 so the modulo in DoAnimate and UpdateGeometry has a nonzero divisor.
    const unsigned int uiNewSize = uiSize == 0 ? 1 : uiSize;
    if (uiNewSize == m_uiBufferSize)
        return true;
    if (!MakeBuffers(m_uiSources, uiNewSize))
    {
        CGUITextIntake::Say("CGUIPlot::SetBufferSize", "No memory for BufferSize %u.\n", uiNewSize);
        return false;
    }
    m_uiBufferSize = uiNewSize;
    // The old write position may lie outside the new rings.
    m_uiWritePosition = 0;
    UpdateGeometry();
    return true;
}

void CGUIPlot::SetSourceValue(unsigned int uiSource, float fValue)
{
    // Overwrites the sample at the current write position. Several calls within one interval keep
    // only the last value, and sources at or above the current count are ignored.
    if (uiSource < m_uiSources && m_uiWritePosition < m_uiBufferSize)
        m_apfBuffers[uiSource][m_uiWritePosition] = fValue;
}

float CGUIPlot::GetSample(unsigned int uiSource, unsigned int uiIndex) const
{
    if (uiSource >= m_uiSources || uiIndex >= m_uiBufferSize)
        return 0.0f;
    return m_apfBuffers[uiSource][uiIndex];
}

bool CGUIPlot::SetValue(CDataPoolEntry& kEntry)
{
    // A cell without a value leaves its source's sample as it is.
    for (unsigned int uiSource = 0; uiSource < m_uiSources && uiSource < kEntry.GetQuantityX(); ++uiSource)
        if (!kEntry.Get(uiSource, 0).IsTextLost())
            SetSourceValue(uiSource, kEntry.Get(uiSource, 0).ToValue());
    return true;
}

void CGUIPlot::SetScaling(float fScalingX, float fScalingY)
{
    // ScalingX is the pixel distance between samples and is held at 1 or more, so 0.5 becomes 1.
    // ScalingY is the value per pixel and is taken as given; a 0 there makes every data y
    // non-finite.
    m_fScalingX = fScalingX >= 1.0f ? fScalingX : 1.0f;
    m_fScalingY = fScalingY;
    CalcDecimals();
    UpdateGeometry();
}

void CGUIPlot::SetLabelSpacing(unsigned int uiSpacing)
{
    m_uiLabelSpacing = uiSpacing;
    CalcDecimals();
    InvalidateArea();
}

void CGUIPlot::SetPadding(float fPaddingX, float fPaddingY)
{
    m_fPaddingX = fPaddingX;
    m_fPaddingY = fPaddingY;
    UpdateGeometry();
}

void CGUIPlot::SetOffset(float fOffset)
{
    m_fOffset = fOffset;
    InvalidateArea();
}

void CGUIPlot::SetFont(FontResource_t eFont)
{
    NFontRequests::Release(m_eFont);
    m_eFont = eFont;
    NFontRequests::Request(m_eFont);
    InvalidateArea();
}

void CGUIPlot::SetWidth(const float& fWidth)
{
    CGUIObject::SetWidth(fWidth);
    UpdateGeometry();
}

void CGUIPlot::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    UpdateGeometry();
}

void CGUIPlot::UpdateGeometry()
{
    // A plot narrower than its padding gives a negative count, which as an
    // unsigned number exceeds every ring.
    const int32_t iFitting = eC_SaturateToInt((GetWidth() - m_fPaddingX) / m_fScalingX);
    // Example: width 250, PaddingX 50 and ScalingX 10 give 20 visible samples; with BufferSize 15
    // the count is capped at 15.
    m_uiVisibleCount =
        iFitting < 0 || static_cast<unsigned int>(iFitting) > m_uiBufferSize ? m_uiBufferSize
                                                                              : static_cast<unsigned int>(iFitting);
    m_uiNextPosition = (m_uiWritePosition + 1) % m_uiBufferSize;
    InvalidateArea();
}

void CGUIPlot::CalcDecimals()
{
    // A spacing of 0 is treated as 1, the same row step DrawAxis uses.
    m_ubDecimals = NAxisHelpers::LabelDecimals(m_uiLabelSpacing == 0 ? 1 : m_uiLabelSpacing, m_fScalingY);
    m_bDecimals = m_ubDecimals != 0;
}

void CGUIPlot::DoAnimate(const float&)
{
    // Each tick moves the write position one slot on, wrapping at the ring end, and ignores the
    // step factor. The new slot gets the previous sample when RetainValues is set, else 0, so a
    // source that receives no value draws a flat line or drops to 0. With BufferSize 1 the old and
    // new slot are the same.
    const unsigned int uiOld = m_uiWritePosition;
    const unsigned int uiNew = (uiOld + 1) % m_uiBufferSize;
    m_uiWritePosition = uiNew;
    m_uiNextPosition = uiNew;
    for (unsigned int uiSource = 0; uiSource < m_uiSources; ++uiSource)
    {
        float* pfRing = m_apfBuffers[uiSource].get();
        pfRing[uiNew] = m_bRetainValues ? pfRing[uiOld] : 0.0f;
    }
    InvalidateArea();
}

bool CGUIPlot::DoDrag(const float&, const float& fDeltaY, const float&, const float&)
{
    if (!m_bInteractive)
        return false;
    // Only the vertical component is used: the zero line and all data move by fDeltaY pixels. A
    // non-interactive plot returns false and handles nothing.
    SetOffset(m_fOffset + fDeltaY);
    return true;
}

bool CGUIPlot::DoDoubleClick(const float&, const float&)
{
    if (!m_bInteractive)
        return false;
    SetOffset(0.0f);
    return true;
}

bool CGUIPlot::DoDraw()
{
    // The axes are drawn first so the data lines lie over them, and higher sources cover lower
    // ones.
    DrawAxis();
    for (unsigned int uiSource = 0; uiSource < m_uiSources; ++uiSource)
        DrawData(uiSource);
    return true;
}

void CGUIPlot::DrawAxis()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float fX = GetAbsXPos();
    const float fY = GetAbsYPos();
    const float fWidth = GetWidth();
    const float fHeight = GetHeight();
    const float fAxisX = fX + m_fPaddingX;
    // The zero line sits at the vertical middle plus m_fOffset and runs from PaddingX to the right
    // edge. The vertical axis at PaddingX leaves PaddingY free at top and bottom.
    const float fZeroY = fY + fHeight / 2 + m_fOffset;
    NAxisHelpers::SetPen(GetColorValue(INDEX_AXISCOLOR), m_fAxisLineWidth);
    kGfx.Line(CGUIRect(fAxisX, fZeroY, fX + fWidth, fZeroY));
    kGfx.Line(CGUIRect(fAxisX, fY + m_fPaddingY, fAxisX, fY + fHeight - m_fPaddingY));
    kGfx.SetFont(m_eFont);
    const CGUIRect kClip = NAxisHelpers::CurrentClip();
    const double dMargin = std::fabs(m_fAxisLineWidth) + 1.0;
    double dFirstIndex = 0.0;
    // Only ticks within the current clip, widened by the axis line width plus 1, are drawn, one
    // per sample column ScalingX pixels apart.
    const unsigned int uiTicks = NAxisHelpers::StepsWithin(fAxisX, m_fScalingX, fX + fWidth, kClip.GetX1() - dMargin,
                                                           kClip.GetX2() + dMargin, dFirstIndex);
    for (unsigned int uiTick = 0; uiTick < uiTicks; ++uiTick)
    {
        const float fColumn = static_cast<float>(fAxisX + (dFirstIndex + uiTick) * m_fScalingX);
        kGfx.Line(CGUIRect(fColumn, fZeroY - cfTick, fColumn, fZeroY + cfTick));
    }

    // The labels keep their distance from the zero line as it moves.
    const double dStep = m_uiLabelSpacing == 0 ? 1.0 : static_cast<double>(m_uiLabelSpacing);
    // The offset is taken modulo the label step with its sign kept: offset 47 with spacing 20
    // gives 7, and -47 gives -7. The rows thus move with the zero line yet stay within one step of
    // the unshifted grid.
    const double dShift =
        static_cast<double>(eC_SaturateToInt(m_fOffset) % static_cast<int64_t>(dStep));
    const double dBase = fY + fHeight / 2 + dShift;
    const double dTop = fY + m_fPaddingY;
    // Steps back from the shifted middle by whole label steps to the first row at or above the top
    // padding line. Example: top at y+5, base at y+107 and step 20 give ceil(102/20) = 6 steps, so
    // the first row is at y-13.
    const double dFirstRow = dBase > dTop ? dBase - std::ceil((dBase - dTop) / dStep) * dStep : dBase;
    const double dLastRow = fY + fHeight - m_fPaddingY + dShift;
    // The clip is widened by cdLabelMargin so a row just outside it whose label text reaches into
    // it is still drawn.
    const unsigned int uiRows = NAxisHelpers::StepsWithin(dFirstRow, dStep, dLastRow, kClip.GetY1() - cdLabelMargin,
                                                          kClip.GetY2() + cdLabelMargin, dFirstIndex);
    for (unsigned int uiRow = 0; uiRow < uiRows; ++uiRow)
    {
        const float fRow = static_cast<float>(dFirstRow + (dFirstIndex + uiRow) * dStep);
        // A row's value is its distance above the zero line times ScalingY: 20 pixels above with
        // ScalingY 0.05 reads 1.0, and rows below are negative.
        const eC_String kLabel = NAxisHelpers::LabelText(-(fRow - fZeroY) * m_fScalingY, m_bDecimals, m_ubDecimals);
        float fLabelWidth = 0.0f;
        float fLabelHeight = 0.0f;
        kGfx.RequiredSpace(&kLabel, fLabelWidth, fLabelHeight);
        // The label ends cfLabelGap pixels left of the vertical axis and is centred on its row,
        // with the control's rectangle passed as bounds.
        NAxisHelpers::TextWhole(fAxisX - (fLabelWidth + cfLabelGap), fRow - fLabelHeight / 2, fLabelWidth,
                                fLabelHeight, kLabel, CGUIRect(fX, fY, fX + fWidth, fY + fHeight));
        kGfx.Line(CGUIRect(fAxisX - cfTick, fRow, fAxisX + cfTick, fRow));
    }
}

void CGUIPlot::DrawData(const unsigned int& uiSource)
{
    // Draws segments left to right from the vertical axis, oldest first. The newest sample drawn
    // is the one before the write position, whose slot is still being filled.
    if (uiSource >= m_uiSources || m_uiVisibleCount > m_uiBufferSize)
        return;
    const float* pfRing = m_apfBuffers[uiSource].get();
    // A window as long as the ring would end on the sample it starts with.
    const unsigned int uiSegments =
        m_uiVisibleCount < m_uiBufferSize ? m_uiVisibleCount : m_uiBufferSize - 1;
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    NAxisHelpers::SetPen(GetColorValue(INDEX_LINECOLOR + uiSource), m_fDrawLineWidth);
    const double dAxisX = GetAbsXPos() + m_fPaddingX;
    const float fZeroY = GetAbsYPos() + GetHeight() / 2 + m_fOffset;
    const CGUIRect kClip = NAxisHelpers::CurrentClip();
    const double dMargin = std::fabs(m_fDrawLineWidth) + 1.0;
    double dFirstIndex = 0.0;
    if (uiSegments == 0)
        return;
    // A segment starts at its x and ends ScalingX further on. The clip's left edge is therefore
    // widened by one step, which keeps a segment that starts left of the clip but reaches into it.
    const unsigned int uiDrawn = NAxisHelpers::StepsWithin(
        dAxisX, m_fScalingX, dAxisX + (uiSegments - 1) * static_cast<double>(m_fScalingX),
        kClip.GetX1() - m_fScalingX - dMargin, kClip.GetX2() + dMargin, dFirstIndex);
    // Segment i joins slots iStart + i and iStart + i + 1. Example: BufferSize 100, 10 segments
    // and write position 5 give iStart -6, so the first segment joins slots 94 and 95 and the last
    // joins 3 and 4.
    const int64_t iStart = static_cast<int64_t>(m_uiWritePosition) - uiSegments - 1;
    for (unsigned int uiStep = 0; uiStep < uiDrawn; ++uiStep)
    {
        const int64_t iSegment = static_cast<int64_t>(dFirstIndex) + uiStep;
        const double dIndex = static_cast<double>(iSegment);
        const float fFrom = pfRing[RingIndex(iStart + iSegment, m_uiBufferSize)];
        const float fTo = pfRing[RingIndex(iStart + iSegment + 1, m_uiBufferSize)];
        const float fFromY = fZeroY - fFrom / m_fScalingY;
        const float fToY = fZeroY - fTo / m_fScalingY;
        // An infinite or NaN sample, or a ScalingY of 0, gives a non-finite y, and that segment is
        // left out.
        if (!std::isfinite(fFromY) || !std::isfinite(fToY))
            continue;
        const float fFromX = static_cast<float>(dAxisX + dIndex * m_fScalingX);
        kGfx.Line(CGUIRect(fFromX, fFromY, fFromX + m_fScalingX, fToY));
    }
}

void CGUIPlot::ReadFromStream()
{
    // The refresh callback, font request and all line colors are dropped before reading, since the
    // record brings new ones. Values that need checks or reallocation are kept in locals and
    // applied after the closing tag. The field order must match WriteToStream.
    StopRefresh();
    NFontRequests::Release(m_eFont);
    for (unsigned int uiSource = 0; uiSource < MAX_DATA_SOURCES; ++uiSource)
        RemoveColorProperty(INDEX_LINECOLOR + uiSource);
    ReadStreamingHeader(PLOT_CLASS_VERSION, 0);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("GUIPlot");
    const unsigned int uiSources = kReader.ReadUInt("NumberOfDataSources");
    const unsigned int uiBufferSize = kReader.ReadUInt("BufferSize");
    // The size is checked before any ring is resized, so a refused record leaves the buffers as
    // they were.
    if (uiBufferSize > MAX_BUFFER_SIZE)
    {
        CGUITrace::LogError("CGUIPlot::ReadFromStream: BufferSize " + eC_String(uiBufferSize) + " is above " +
                            eC_String(MAX_BUFFER_SIZE) + ".\n");
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    }
    m_bAutomaticRefresh = kReader.ReadBool("AutomaticRefresh");
    m_uiRefreshInterval = kReader.ReadUInt("RefreshInterval");
    m_bRetainValues = kReader.ReadBool("RetainValues");
    m_uiLabelSpacing = kReader.ReadUInt("Label-Spacing");
    const float fScalingX = kReader.ReadFloat("ScalingX");
    const float fScalingY = kReader.ReadFloat("ScalingY");
    m_fOffset = kReader.ReadFloat("Offset");
    m_fPaddingX = kReader.ReadFloat("PaddingX");
    m_fPaddingY = kReader.ReadFloat("PaddingY");
    // Requested once the record has been read, so that a failing record holds none.
    const FontResource_t eFont = kReader.ReadFontID("Font");
    SetColorProperty(INDEX_AXISCOLOR, kReader.ReadColor("AxisColor"));
    m_fAxisLineWidth = kReader.ReadFloat("AxisLineWidth");
    m_uiLineColorCount = NAxisHelpers::ReadLineColors(*this, INDEX_LINECOLOR, "CGUIPlot::ReadFromStream");
    m_fDrawLineWidth = kReader.ReadFloat("DrawLineWidth");
    m_bInteractive = kReader.ReadBool("Interactive");
    kReader.DeleteCommentTag("/GUIPlot");

    // The source count is set before the size, and a memory failure in SetBufferSize is thrown as
    // well.
    SetNumberOfDataSources(uiSources);
    if (!SetBufferSize(uiBufferSize))
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    // SetBufferSize resets the write position only when the size changes, so it is reset here for
    // every read.
    m_uiWritePosition = 0;
    // Going through SetScaling holds ScalingX at 1 or more and makes the label decimals and the
    // geometry follow the read values.
    SetScaling(fScalingX, fScalingY);
    m_eFont = eFont;
    NFontRequests::Request(m_eFont);
    if (m_bAutomaticRefresh)
        CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(m_uiRefreshInterval, this);
}

// Writes the fields in the order ReadFromStream reads them; only m_uiLineColorCount line colors
// are written.
void CGUIPlot::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, PLOT_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIPlot");
    kWriter.WriteUInt(m_uiSources, "NumberOfDataSources");
    kWriter.WriteUInt(m_uiBufferSize, "BufferSize");
    kWriter.WriteBool(m_bAutomaticRefresh, "AutomaticRefresh");
    kWriter.WriteUInt(m_uiRefreshInterval, "RefreshInterval");
    kWriter.WriteBool(m_bRetainValues, "RetainValues");
    kWriter.WriteUInt(m_uiLabelSpacing, "Label-Spacing");
    kWriter.WriteFloat(m_fScalingX, "ScalingX");
    kWriter.WriteFloat(m_fScalingY, "ScalingY");
    kWriter.WriteFloat(m_fOffset, "Offset");
    kWriter.WriteFloat(m_fPaddingX, "PaddingX");
    kWriter.WriteFloat(m_fPaddingY, "PaddingY");
    kWriter.WriteFontID(m_eFont, "Font");
    kWriter.WriteColor(GetColorProperty(INDEX_AXISCOLOR), "AxisColor");
    kWriter.WriteFloat(m_fAxisLineWidth, "AxisLineWidth");
    NAxisHelpers::WriteLineColors(*this, INDEX_LINECOLOR, m_uiLineColorCount);
    kWriter.WriteFloat(m_fDrawLineWidth, "DrawLineWidth");
    kWriter.WriteBool(m_bInteractive, "Interactive");
    kWriter.WriteCommentTag("/GUIPlot");
    WriteStreamingFooter(bWriteClassID);
}
