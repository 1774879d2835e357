/*
 * Draws a round gauge whose needle turns between a minimum and a maximum angle as the bar's value
 * moves through its range. The needle is either an image turned about the control's centre or a
 * drawn line with a shadow and a hub. Value changes, needle size changes and streaming all end in
 * UpdateNeedleAngle, which caches the angle and tip offsets that NeedleArea and DrawNeedle read.
 * SmartInvalidation runs before and after each such update, so the old and new needle areas are
 * both repainted. An optional simulation, driven by timer animation callbacks, replaces the bar's
 * animation and sweeps the value along a cosine whose start time all gauges share.
 */
#include "Include/Core/Control/GUIGauge.h"

#include "controls/GUIImageRequests.h"
#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <cmath>

namespace
{
const float cfDegreesToRadians = 0.017453292f;
// The hub's colour: light grey, nearly opaque.
const unsigned int cuiHubColor = 0xFEEEEEEEu;
const float cfHubRadius = 5.0f;
// The simulation's curve: cos(t / period) with t in milliseconds.
const double cdSimulationPeriod = 5000.0;
}  // namespace

// Static, so every simulating gauge measures elapsed time from one start; the first SimulationStep
// after RestartSimulation clears this flag sets that start.
bool CGUIGauge::ms_bSimulationStarted = false;
uint32_t CGUIGauge::ms_uiSimulationStart = 0;

CGUIGauge::CGUIGauge()
    : m_fMinAngle(0.0f),
      m_fMaxAngle(180.0f),
      m_fNeedleAngle(0.0f),
      m_fNeedleOffsetX(0.0f),
      m_fNeedleOffsetY(0.0f),
      m_fNeedleLength(50.0f),
      m_fNeedleWidth(3.0f),
      m_eGaugeImage(0),
      m_eNeedleImage(0),
      m_bSimulate(false)
{
    // Defaults: range 0 to 100 swept over 0 to 180 degrees, with no gauge image.
    Init(0, 100, 0.0f, 180.0f, 0);
}

CGUIGauge::~CGUIGauge()
{
    // Gives back both image requests taken through SetImages.
    NImageRequests::Release(m_eGaugeImage);
    NImageRequests::Release(m_eNeedleImage);
}

void CGUIGauge::Init(int iMinimum, int iMaximum, float fMinAngle, float fMaxAngle, ImageResource_t eGaugeImage)
{
    SetXMLTag("GUIGauge");
    // Passing 0 as the needle image drops any needle image, so DrawNeedle falls back to the line
    // needle.
    SetImages(eGaugeImage, 0);
    m_fNeedleLength = 50.0f;
    m_fNeedleWidth = 3.0f;
    AddColorProperty(INDEX_COLOR_NEEDLE, false, 0xFFFF0000u, 0);
    AddColorProperty(INDEX_COLOR_SHADOW, false, 0x88222222u, 0);
    SetSimulate(false);
    m_fMinAngle = fMinAngle;
    m_fMaxAngle = fMaxAngle;
    // The angle starts at the minimum so that an empty range, where UpdateNeedleAngle returns
    // early, still leaves the needle at fMinAngle.
    m_fNeedleAngle = fMinAngle;
    GetRange().SetRange(iMinimum, iMaximum);
    CheckForValueChange();
    GetRange().SetValue(iMinimum);
    CheckForValueChange();
    UpdateNeedleAngle();
}

void CGUIGauge::SetImages(ImageResource_t eGaugeImage, ImageResource_t eNeedleImage)
{
    // Replace swaps each held request for the new one; a 0 is treated by DrawGauge and DrawNeedle
    // as no image.
    NImageRequests::Replace(m_eGaugeImage, eGaugeImage);
    NImageRequests::Replace(m_eNeedleImage, eNeedleImage);
}

void CGUIGauge::SetNeedle(float fLength, float fWidth)
{
    // Invalidating before and after the change repaints both the area the old needle covered and
    // the new one; the offsets must be updated in between so the second call sees the new tip.
    SmartInvalidation();
    m_fNeedleLength = fLength;
    m_fNeedleWidth = fWidth;
    UpdateNeedleAngle();
    SmartInvalidation();
}

void CGUIGauge::SetSimulate(bool bSimulate)
{
    m_bSimulate = bSimulate;
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // When turning simulation off, the timer is only touched if the manager has one.
    if (bSimulate)
        kRegistry.GetTimer().AddAnimationCallback(SIMULATION_INTERVAL, this);
    else if (kRegistry.HasTimer())
        kRegistry.GetTimer().RemoveAnimationCallback(this);
}

void CGUIGauge::RestartSimulation()
{
    // Only clears the shared flag; the next SimulationStep of any gauge takes the current time as
    // the new start.
    ms_bSimulationStarted = false;
}

void CGUIGauge::UpdateNeedleAngle()
{
    const CGUIRange& kRange = GetRange();
    // An empty range would divide by zero; in that case the cached angle and offsets keep their
    // previous values.
    if (kRange.GetMaxValue() == kRange.GetMinValue())
        return;
    // Computed in 64 bits and double, so value minus minimum cannot overflow int. Example: range 0
    // to 100, value 25 and angles 0 to 180 give a fraction of 0.25 and a sweep of 45 degrees.
    const float fFraction =
        static_cast<float>(static_cast<double>(static_cast<int64_t>(kRange.GetValue()) - kRange.GetMinValue()) /
                           (static_cast<double>(kRange.GetMaxValue()) - kRange.GetMinValue()));
    const float fSweep = fFraction * (m_fMaxAngle - m_fMinAngle);
    // With the base at the maximum the needle sweeps back from m_fMaxAngle, so the example above
    // gives 135 degrees instead of 45.
    m_fNeedleAngle = kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM ? m_fMaxAngle - fSweep : m_fMinAngle + fSweep;
    const float fRadians = m_fNeedleAngle * cfDegreesToRadians;
    // Offsets from the centre to the tip; at 45 degrees and length 50 both are about 35.36.
    // Callers subtract them from the centre.
    m_fNeedleOffsetX = m_fNeedleLength * std::cos(fRadians);
    m_fNeedleOffsetY = m_fNeedleLength * std::sin(fRadians);
}

CGUIRect CGUIGauge::NeedleArea() const
{
    const float fCenterX = GetAbsXPos() + GetWidth() * 0.5f;
    const float fCenterY = GetAbsYPos() + GetHeight() * 0.5f;
    // For the line needle the box spans centre and tip, widened by the line width, and by twice
    // that on the far sides, which also takes in the shadow that DrawNeedle draws m_fNeedleWidth
    // lower.
    if (m_eNeedleImage == 0)
    {
        const float fTipX = fCenterX - m_fNeedleOffsetX;
        const float fTipY = fCenterY - m_fNeedleOffsetY;
        const float fWidth = m_fNeedleWidth;
        return CGUIRect(std::fmin(fTipX, fCenterX) - fWidth, std::fmin(fTipY, fCenterY) - fWidth,
                        std::fmax(fTipX, fCenterX) + 2.0f * fWidth, std::fmax(fTipY, fCenterY) + 2.0f * fWidth);
    }
    // The turned image's bounding box, one pixel more on each side for the
    // rounding of the turned blit.
    const CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float fImageWidth = static_cast<float>(kGfx.GetImgWidth(m_eNeedleImage));
    const float fImageHeight = static_cast<float>(kGfx.GetImgHeight(m_eNeedleImage));
    const float fRadians = m_fNeedleAngle * cfDegreesToRadians;
    const float fCos = std::fabs(std::cos(fRadians));
    const float fSin = std::fabs(std::sin(fRadians));
    // Bounding box of the image turned by the needle angle, halved around the centre: a 20 by 100
    // image at 90 degrees gives half sizes of 51 and 11.
    const float fHalfWidth = (fImageWidth * fCos + fImageHeight * fSin) * 0.5f + 1.0f;
    const float fHalfHeight = (fImageHeight * fCos + fImageWidth * fSin) * 0.5f + 1.0f;
    return CGUIRect(fCenterX - fHalfWidth, fCenterY - fHalfHeight, fCenterX + fHalfWidth, fCenterY + fHalfHeight);
}

void CGUIGauge::SmartInvalidation()
{
    CGUIRect kArea = NeedleArea();
    // Clipped to the control. When CalculateInvalidatedRect does not take the area, the wrapper
    // invalidates it directly.
    kArea.InterSect(GetAbsRect());
    if (!CalculateInvalidatedRect(kArea))
        CGUIComponentManager::GetInstance().GetGfxWrap().InvalidateRect(kArea);
}

bool CGUIGauge::OnValueChange()
{
    // Uses the same before-and-after repaint as SetNeedle, so a value change leaves no trace of
    // the old needle.
    SmartInvalidation();
    UpdateNeedleAngle();
    SmartInvalidation();
    return true;
}

void CGUIGauge::SimulationStep()
{
    const uint32_t uiNow = CGUIComponentManager::GetInstance().GetTimer().GetTime();
    // The first step after a restart fixes the shared start time, so this gauge begins at elapsed
    // 0.
    if (!ms_bSimulationStarted)
    {
        ms_bSimulationStarted = true;
        ms_uiSimulationStart = uiNow;
    }
    // Unsigned subtraction keeps the elapsed time right across a wrap of the 32-bit timer.
    const uint32_t uiElapsed = uiNow - ms_uiSimulationStart;
    const CGUIRange& kRange = GetRange();
    // The span is one larger than the range, so a cosine of 1 lands one beyond the maximum.
    // Example: range 0 to 100 gives a span of 101; elapsed 0 gives 101, and about 7854 ms gives 0.
    // The absolute cosine repeats every 5000 times pi ms, about 15708 ms.
    const double dSpan = static_cast<double>(kRange.GetMaxValue()) - kRange.GetMinValue() + 1.0;
    const double dOffset = std::fabs(dSpan * std::cos(static_cast<double>(uiElapsed) / cdSimulationPeriod));
    // The cast cuts the offset toward zero, and the sum is built in 64 bits so it cannot overflow
    // before the clamp below.
    const int64_t iValue = static_cast<int64_t>(kRange.GetMinValue()) + static_cast<int64_t>(dOffset);
    // The range clamps the one beyond the maximum; a 32-bit value keeps its bits.
    CGUIAbstractBar::SetValue(CGUIValue(static_cast<int>(iValue > INT32_MAX ? INT32_MAX : iValue)));
}

void CGUIGauge::DoAnimate(const float& fStepFactor)
{
    // While simulating, the bar's own animation is not run.
    if (m_bSimulate)
        SimulationStep();
    else
        CGUIAbstractBar::DoAnimate(fStepFactor);
}

bool CGUIGauge::DoDraw()
{
    // The face is drawn first so the needle lies on top of it.
    DrawGauge();
    DrawNeedle();
    return true;
}

void CGUIGauge::DrawGauge()
{
    // Without a gauge image no face is drawn and only the needle shows.
    if (m_eGaugeImage != 0)
        CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgExt(m_eGaugeImage, GetAbsRect(), true, 255);
}

void CGUIGauge::DrawNeedle()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float fCenterX = GetAbsXPos() + GetWidth() * 0.5f;
    const float fCenterY = GetAbsYPos() + GetHeight() * 0.5f;
    // An image needle is blitted at its own size, centred on the control and turned by
    // m_fNeedleAngle; the line width and colours are unused then.
    if (m_eNeedleImage != 0)
    {
        const unsigned int uiWidth = kGfx.GetImgWidth(m_eNeedleImage);
        const unsigned int uiHeight = kGfx.GetImgHeight(m_eNeedleImage);
        const float fWidth = static_cast<float>(uiWidth);
        const float fHeight = static_cast<float>(uiHeight);
        kGfx.BlitImgExt(m_eNeedleImage, 0, 0, uiWidth, uiHeight, GetAbsXPos() + (GetWidth() - fWidth) * 0.5f,
                        GetAbsYPos() + (GetHeight() - fHeight) * 0.5f, fWidth, fHeight, 255, m_fNeedleAngle, 0.5f,
                        0.5f);
        return;
    }
    // Shadow, then hub, then needle, so the needle lies over the other two; the shadow is the same
    // line moved m_fNeedleWidth down.
    const float fTipX = fCenterX - m_fNeedleOffsetX;
    const float fTipY = fCenterY - m_fNeedleOffsetY;
    kGfx.SetForegroundColor(GetColorValue(INDEX_COLOR_SHADOW));
    kGfx.SetLineWidth(m_fNeedleWidth);
    kGfx.Line(CGUIRect(fCenterX, fCenterY + m_fNeedleWidth, fTipX, fTipY + m_fNeedleWidth));
    kGfx.SetForegroundColor(cuiHubColor);
    kGfx.Ellipse(CGUIRect(fCenterX - cfHubRadius, fCenterY - cfHubRadius, fCenterX + cfHubRadius,
                          fCenterY + cfHubRadius),
                 true);
    kGfx.SetForegroundColor(GetColorValue(INDEX_COLOR_NEEDLE));
    kGfx.SetLineWidth(m_fNeedleWidth);
    kGfx.Line(CGUIRect(fCenterX, fCenterY, fTipX, fTipY));
}

void CGUIGauge::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(GAUGE_CLASS_VERSION, 0);
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // Any earlier timer registration is dropped first; it is added again below only if the stream
    // turns simulation on.
    if (kRegistry.HasTimer())
        kRegistry.GetTimer().RemoveAnimationCallback(this);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // The images replace the held ones once the record has been read, so that a
    // failing record leaves the requests as they were.
    ImageResource_t eGaugeImage = 0;
    ImageResource_t eNeedleImage = 0;
    const auto ReadGaugeFields = [&]() {
        m_fMinAngle = kReader.ReadFloat("MinAngle");
        m_fMaxAngle = kReader.ReadFloat("MaxAngle");
        eGaugeImage = kReader.ReadImageID("GaugeImageID");
        eNeedleImage = kReader.ReadImageID("NeedleImageID");
    };
    // Up to version 1 the gauge fields come before the bar's data. Later versions read the bar
    // first and wrap the gauge fields in GUIGauge comment tags.
    if (uiVersion <= 1)
    {
        ReadGaugeFields();
        SetColorProperty(INDEX_COLOR_NEEDLE, kReader.ReadHex("NeedleColor"));
        m_fNeedleLength = kReader.ReadFloat("NeedleLength");
        m_bSimulate = kReader.ReadBool("Simulate");
        CGUIAbstractBar::ReadFromStream();
    }
    else
    {
        CGUIAbstractBar::ReadFromStream();
        kReader.DeleteCommentTag("GUIGauge");
        ReadGaugeFields();
        // Version 2 has only a hex needle colour, version 3 adds a hex shadow colour, and later
        // versions read both through ReadColor.
        if (uiVersion == 2)
            SetColorProperty(INDEX_COLOR_NEEDLE, kReader.ReadHex("NeedleColor"));
        else if (uiVersion == 3)
        {
            SetColorProperty(INDEX_COLOR_NEEDLE, kReader.ReadHex("NeedleColor"));
            SetColorProperty(INDEX_COLOR_SHADOW, kReader.ReadHex("ShadowColor"));
        }
        else
        {
            SetColorProperty(INDEX_COLOR_NEEDLE, kReader.ReadColor("NeedleColor"));
            SetColorProperty(INDEX_COLOR_SHADOW, kReader.ReadColor("ShadowColor"));
        }
        m_fNeedleLength = kReader.ReadFloat("NeedleLength");
        // Before version 3 no width is stored, so the current width is kept.
        if (uiVersion >= 3)
            m_fNeedleWidth = kReader.ReadFloat("NeedleWidth");
        // Set directly rather than through SetSimulate; the callback is registered once, after
        // both branches.
        m_bSimulate = kReader.ReadBool("Simulate");
        kReader.DeleteCommentTag("/GUIGauge");
    }
    if (m_bSimulate)
        kRegistry.GetTimer().AddAnimationCallback(SIMULATION_INTERVAL, this);
    // Recomputes the angle and offsets from the angles and length just read.
    UpdateNeedleAngle();
    SetImages(eGaugeImage, eNeedleImage);
}

void CGUIGauge::WriteToStream(const bool bWriteClassID)
{
    // Always writes the layout read by the branch for versions above 3: bar data first, then the
    // tagged gauge fields with colours written through WriteColor.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, GAUGE_CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIGauge");
    kWriter.WriteFloat(m_fMinAngle, "MinAngle");
    kWriter.WriteFloat(m_fMaxAngle, "MaxAngle");
    kWriter.WriteImageID(m_eGaugeImage, "GaugeImageID");
    kWriter.WriteImageID(m_eNeedleImage, "NeedleImageID");
    kWriter.WriteColor(GetColorProperty(INDEX_COLOR_NEEDLE), "NeedleColor");
    kWriter.WriteColor(GetColorProperty(INDEX_COLOR_SHADOW), "ShadowColor");
    kWriter.WriteFloat(m_fNeedleLength, "NeedleLength");
    kWriter.WriteFloat(m_fNeedleWidth, "NeedleWidth");
    kWriter.WriteBool(m_bSimulate, "Simulate");
    kWriter.WriteCommentTag("/GUIGauge");
    WriteStreamingFooter(bWriteClassID);
}
