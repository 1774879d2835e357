/*
 * Draws a bar of equal segments, one per unit of its range, showing those below the value with the
 * active image and the rest with the inactive one. Layout derives the segment count, drawn size
 * and step from the range, size, margins, gap and orientation. UpdateValues reruns Layout and
 * redraws after any change to these or to the value. Presses, clicks and drags turn a pointer
 * position back into a value using the same pitch. Both images are requested when set or read and
 * released on destruction.
 */
#include "Include/Core/Control/GUISegmentBar.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Saturate.h"
#include "controls/GUIImageRequests.h"
#include "core/GUIComponentManager.h"
#include "core/GUIValue.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <cmath>

namespace
{
// The segment count is max minus min, taken in 64 bits before narrowing: a range of 0..10 gives 10
// segments, and 0..1 gives one.
uint32_t SegmentsOf(const CGUIRange& kRange)
{
    return static_cast<uint32_t>(static_cast<int64_t>(kRange.GetMaxValue()) - kRange.GetMinValue());
}
}  // namespace

CGUISegmentBar::CGUISegmentBar()
    : m_ubOrientation(0),
      m_eInactive(0),
      m_eActive(0),
      m_bAutoStretch(true),
      m_fMarginX(0.0f),
      m_fMarginY(0.0f),
      m_fSegmentWidth(16.0f),
      m_fSegmentHeight(16.0f),
      m_fGap(0.0f),
      m_fDrawnWidth(0.0f),
      m_fDrawnHeight(0.0f),
      m_fStepX(0.0f),
      m_fStepY(0.0f),
      m_uiSegmentCount(0)
{
    // Starts with range 0..1, so there is one segment, drawn 16 by 16 when not stretched.
    GetRange().SetRange(0, 1);
    CheckForValueChange();
    Layout();
    InvalidateArea();
    SetXMLTag("SegmentBar");
}

CGUISegmentBar::~CGUISegmentBar()
{
    ReleaseImages();
}

void CGUISegmentBar::ReleaseImages()
{
    NImageRequests::Release(m_eInactive);
    NImageRequests::Release(m_eActive);
}

void CGUISegmentBar::RequestImages()
{
    NImageRequests::Request(m_eInactive);
    NImageRequests::Request(m_eActive);
}

void CGUISegmentBar::SetImages(const ImageResource_t& eInactive, const ImageResource_t& eActive)
{
    NImageRequests::Replace(m_eInactive, eInactive);
    NImageRequests::Replace(m_eActive, eActive);
    InvalidateArea();
}

void CGUISegmentBar::SetLayout(unsigned char ubOrientation, bool bAutoStretch, const float& fMarginX,
                               const float& fMarginY, const float& fGap, const float& fSegmentWidth,
                               const float& fSegmentHeight)
{
    m_ubOrientation = ubOrientation;
    m_bAutoStretch = bAutoStretch;
    m_fMarginX = fMarginX;
    m_fMarginY = fMarginY;
    m_fGap = fGap;
    m_fSegmentWidth = fSegmentWidth;
    m_fSegmentHeight = fSegmentHeight;
    UpdateValues();
}

// Orientation 0 lays segments left to right and 1 top to bottom. Any other value steps by 0, so
// every segment is drawn on one spot, and with auto-stretch the previous drawn size is kept.
void CGUISegmentBar::Layout()
{
    const uint32_t uiCount = SegmentsOf(GetRange());
    m_uiSegmentCount = uiCount;
    // The gaps between n segments, n - 1 taken unsigned; without segments there is
    // nothing to share the length out to.
    const float fGaps = static_cast<float>(uiCount - 1u) * m_fGap;
    const float fCount = static_cast<float>(uiCount);
    const float fWidth = GetWidth();
    const float fHeight = GetHeight();
    if (m_ubOrientation == 0)
    {
        if (m_bAutoStretch)
        {
            // Auto-stretch shares the inner length among the segments: width 100, margin 5, gap 2
            // and 10 segments give gaps of 18, (100 - 10 - 18) / 10 = 7.2 per segment and a step
            // of 9.2.
            m_fDrawnWidth = uiCount == 0 ? 0.0f : (fWidth - 2.0f * m_fMarginX - fGaps) / fCount;
            m_fDrawnHeight = fHeight - 2.0f * m_fMarginY;
        }
        else
        {
            m_fDrawnWidth = m_fSegmentWidth;
            m_fDrawnHeight = m_fSegmentHeight;
        }
        m_fStepX = m_fDrawnWidth + m_fGap;
        m_fStepY = 0.0f;
    }
    else if (m_ubOrientation == 1)
    {
        if (m_bAutoStretch)
        {
            m_fDrawnWidth = fWidth - 2.0f * m_fMarginX;
            m_fDrawnHeight = uiCount == 0 ? 0.0f : (fHeight - 2.0f * m_fMarginY - fGaps) / fCount;
        }
        else
        {
            m_fDrawnWidth = m_fSegmentWidth;
            m_fDrawnHeight = m_fSegmentHeight;
        }
        m_fStepX = 0.0f;
        m_fStepY = m_fDrawnHeight + m_fGap;
    }
    else
    {
        if (!m_bAutoStretch)
        {
            m_fDrawnWidth = m_fSegmentWidth;
            m_fDrawnHeight = m_fSegmentHeight;
        }
        m_fStepX = 0.0f;
        m_fStepY = 0.0f;
    }
}

void CGUISegmentBar::UpdateValues()
{
    Layout();
    InvalidateArea();
}

bool CGUISegmentBar::OnValueChange()
{
    UpdateValues();
    return true;
}

void CGUISegmentBar::SetWidth(const float& fWidth)
{
    CGUIAbstractBar::SetWidth(fWidth);
    UpdateValues();
}

void CGUISegmentBar::SetHeight(const float& fHeight)
{
    CGUIAbstractBar::SetHeight(fHeight);
    UpdateValues();
}

bool CGUISegmentBar::DoDraw()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // Segment ui is active when the value exceeds ui, so a value of 3 lights segments 0, 1 and 2.
    const uint32_t uiValue = static_cast<uint32_t>(GetRange().GetValue());
    // Drawing starts inside the margin and advances by the step; the far margin matters only
    // through the stretched size.
    float fX = GetAbsXPos() + m_fMarginX;
    float fY = GetAbsYPos() + m_fMarginY;
    for (uint32_t ui = 0; ui < m_uiSegmentCount; ++ui)
    {
        kGfx.BlitImgNinePatch(uiValue > ui ? m_eActive : m_eInactive,
                              CGUIRect(CGUIPoint(fX, fY), m_fDrawnWidth, m_fDrawnHeight), m_kNinePatch, 255);
        fX += m_fStepX;
        fY += m_fStepY;
    }
    return true;
}

// Counts the segments from the margin up to and including the one under the pointer. With margin 5
// and pitch 9.2, a pointer 20 in gives floor(15 / 9.2) + 1 = 2. A pointer inside the margin, or a
// bar of another orientation or with no segments, gives 0.
void CGUISegmentBar::SetFromPointer(const float& fX, const float& fY)
{
    unsigned int uiValue = 0;
    if ((m_ubOrientation == 0 || m_ubOrientation == 1) && m_uiSegmentCount != 0)
    {
        const bool bVertical = m_ubOrientation == 1;
        const double dPointer = bVertical ? fY - GetCurrentAbsYPos() : fX - GetCurrentAbsXPos();
        const double dMargin = bVertical ? m_fMarginY : m_fMarginX;
        const double dPitch = static_cast<double>(bVertical ? m_fDrawnHeight : m_fDrawnWidth) + m_fGap;
        if (dPointer >= dMargin)
        {
            // A pitch of 0 or below, or not a number, gives no negative count.
            const double dCount = std::floor((dPointer - dMargin) / dPitch) + 1.0;
            uiValue = dCount > 0.0 ? static_cast<unsigned int>(eC_SaturateToInt(dCount)) : 0u;
        }
    }
    SetValue(CGUIValue(uiValue));
    InvalidateArea();
}

// Press, click and drag all set the value straight from the pointer and report the event as
// handled.
bool CGUISegmentBar::DoButtonDown(const float& fX, const float& fY)
{
    SetFromPointer(fX, fY);
    return true;
}

bool CGUISegmentBar::DoClick(const float& fX, const float& fY)
{
    SetFromPointer(fX, fY);
    return true;
}

bool CGUISegmentBar::DoDrag(const float&, const float&, const float& fX, const float& fY)
{
    SetFromPointer(fX, fY);
    return true;
}

void CGUISegmentBar::ReadFromStream()
{
    // Each stored image keeps exactly one request, also when the record fails.
    ReleaseImages();
    try
    {
        CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
        ReadStreamingHeader(SEGMENTBAR_CLASS_VERSION, SEGMENTBAR_OLDEST_CLASS_VERSION);
        CGUIAbstractBar::ReadFromStream();
        kReader.DeleteCommentTag("GUISegmentBar");
        m_eInactive = kReader.ReadImageID("InactiveImage");
        m_eActive = kReader.ReadImageID("ActiveImage");
        m_kNinePatch.ReadFromStream();
        m_ubOrientation = static_cast<unsigned char>(kReader.ReadUInt("Orientation"));
        m_fMarginX = kReader.ReadFloat("MarginX");
        m_fMarginY = kReader.ReadFloat("MarginY");
        m_fGap = kReader.ReadFloat("Gap");
        m_fSegmentWidth = kReader.ReadFloat("SegmentWidth");
        m_fSegmentHeight = kReader.ReadFloat("SegmentHeight");
        m_bAutoStretch = kReader.ReadBool("AutoStretch");
        kReader.DeleteCommentTag("/GUISegmentBar");
        // The count is checked only after the whole record is read, against MAX_SEGMENTS.
        const uint32_t uiCount = SegmentsOf(GetRange());
        if (uiCount > MAX_SEGMENTS)
        {
            CGUITrace::LogError("CGUISegmentBar::ReadFromStream: " + eC_String(uiCount) + " segments, more than " +
                                eC_String(MAX_SEGMENTS) + ".\n");
            // The bar is left with its one segment rather than billions to draw.
            GetRange().SetRange(0, 1);
            CheckForValueChange();
            throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
        }
    }
    catch (...)
    {
        // On failure, whatever images were stored are requested again and the layout is redone for
        // what was read, then the exception passes on.
        RequestImages();
        Layout();
        throw;
    }
    // On success the layout is redone and the bar redrawn.
    RequestImages();
    UpdateValues();
}

void CGUISegmentBar::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, SEGMENTBAR_CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    kWriter.WriteCommentTag("GUISegmentBar");
    kWriter.WriteImageID(m_eInactive, "InactiveImage");
    kWriter.WriteImageID(m_eActive, "ActiveImage");
    m_kNinePatch.WriteToStream(false);
    kWriter.WriteUInt(m_ubOrientation, "Orientation");
    kWriter.WriteFloat(m_fMarginX, "MarginX");
    kWriter.WriteFloat(m_fMarginY, "MarginY");
    kWriter.WriteFloat(m_fGap, "Gap");
    kWriter.WriteFloat(m_fSegmentWidth, "SegmentWidth");
    kWriter.WriteFloat(m_fSegmentHeight, "SegmentHeight");
    kWriter.WriteBool(m_bAutoStretch, "AutoStretch");
    kWriter.WriteCommentTag("/GUISegmentBar");
    WriteStreamingFooter(bWriteClassID);
}
