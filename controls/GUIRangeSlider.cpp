/*
 * Slider with two handles on one track that mark a sub-range: GetRange holds the first value, and
 * m_kRange2, a copy sharing its bounds, holds the second. Handle rectangles are kept relative to
 * the control. PlaceHandles turns values into positions; after a press, drag or click moves the
 * handles, CalculateValues turns positions back into values, giving the smaller one to the first
 * range. m_ubGrabbed records what the last press hit, so that drag and drag end know what to move.
 * Geometry works only for horizontal or vertical orientation, through helpers that measure along
 * or across the track.
 */
#include "Include/Core/Control/GUIRangeSlider.h"

#include "comps/eC/code/eC_Saturate.h"
#include "controls/GUIImageRequests.h"
#include "core/GUIComponentManager.h"
#include "core/GUIValue.h"
#include "resources/DataPoolConnector.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

CGUIRangeSlider::CGUIRangeSlider()
    : m_ubOrientation(0),
      m_eBackground(0),
      m_eRangeImage(0),
      m_eHandle(0),
      m_fMarginX(0.0f),
      m_fMarginY(0.0f),
      m_ubGrabbed(PART_NONE),
      m_fHandleWidth(0.0f),
      m_fHandleHeight(0.0f),
      m_fRangeWidth(0.0f),
      m_fRangeHeight(0.0f),
      m_fBackgroundWidth(0.0f),
      m_fBackgroundHeight(0.0f),
      m_fBackgroundOffsetX(0.0f),
      m_fBackgroundOffsetY(0.0f),
      m_bUpdating(false)
{
    Init();
}

CGUIRangeSlider::~CGUIRangeSlider()
{
    // Gives back the requests held for the three images.
    ReleaseImages();
}

void CGUIRangeSlider::Init()
{
    CGUIRange& kRange = GetRange();
    kRange.SetRange(0, 100);
    kRange.SetStepSize(1);
    CheckForValueChange();
    // Copied after the bounds are set, so the second range shares the minimum, maximum and step.
    m_kRange2 = kRange;
    m_ubGrabbed = PART_NONE;
    // 1x1 placeholders until CalculateImageSizes gives them the size of the handle image.
    m_kFirstHandle = CGUIRect(0.0f, 0.0f, 1.0f, 1.0f);
    m_kSecondHandle = CGUIRect(0.0f, 0.0f, 1.0f, 1.0f);
    SetXMLTag("GUIRangeSlider");
}

void CGUIRangeSlider::ReleaseImages()
{
    NImageRequests::Release(m_eBackground);
    NImageRequests::Release(m_eRangeImage);
    NImageRequests::Release(m_eHandle);
}

void CGUIRangeSlider::RequestImages()
{
    NImageRequests::Request(m_eBackground);
    NImageRequests::Request(m_eRangeImage);
    NImageRequests::Request(m_eHandle);
}

void CGUIRangeSlider::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eRange,
                                const ImageResource_t& eHandle)
{
    NImageRequests::Replace(m_eBackground, eBackground);
    NImageRequests::Replace(m_eRangeImage, eRange);
    NImageRequests::Replace(m_eHandle, eHandle);
    // Sizes come before CalculateHandle, which needs the new handle length.
    CalculateImageSizes();
    CalculateHandle();
}

void CGUIRangeSlider::SetMargins(const float& fX, const float& fY)
{
    m_fMarginX = fX;
    m_fMarginY = fY;
    InvalidateArea();
}

// These helpers let the code work along the track without checking orientation: Length,
// HandleLength and Lead follow the track axis, while Thickness runs across it.
float CGUIRangeSlider::Length() const
{
    return IsVertical() ? GetHeight() : GetWidth();
}

float CGUIRangeSlider::Thickness() const
{
    return IsVertical() ? GetWidth() : GetHeight();
}

float CGUIRangeSlider::HandleLength() const
{
    return IsVertical() ? m_fHandleHeight : m_fHandleWidth;
}

float CGUIRangeSlider::Lead(const CGUIRect& kHandle) const
{
    return IsVertical() ? kHandle.GetY1() : kHandle.GetX1();
}

void CGUIRangeSlider::MoveLead(CGUIRect& kHandle, float fLead) const
{
    if (IsVertical())
        kHandle.MoveTo(kHandle.GetX1(), fLead);
    else
        kHandle.MoveTo(fLead, kHandle.GetY1());
}

void CGUIRangeSlider::CalculateImageSizes()
{
    const CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    m_fHandleWidth = static_cast<float>(kGfx.GetImgWidth(m_eHandle));
    m_fHandleHeight = static_cast<float>(kGfx.GetImgHeight(m_eHandle));
    m_fRangeWidth = static_cast<float>(kGfx.GetImgWidth(m_eRangeImage));
    m_fRangeHeight = static_cast<float>(kGfx.GetImgHeight(m_eRangeImage));
    m_fBackgroundWidth = static_cast<float>(kGfx.GetImgWidth(m_eBackground));
    m_fBackgroundHeight = static_cast<float>(kGfx.GetImgHeight(m_eBackground));
    // Handles take the image size while keeping their top-left corner.
    m_kFirstHandle.Assign(m_kFirstHandle.GetX1(), m_kFirstHandle.GetY1(), m_kFirstHandle.GetX1() + m_fHandleWidth,
                          m_kFirstHandle.GetY1() + m_fHandleHeight);
    m_kSecondHandle.Assign(m_kSecondHandle.GetX1(), m_kSecondHandle.GetY1(),
                           m_kSecondHandle.GetX1() + m_fHandleWidth, m_kSecondHandle.GetY1() + m_fHandleHeight);
    InvalidateArea();
}

void CGUIRangeSlider::PlaceHandles()
{
    // Skipped while CalculateValues writes values taken from handle positions, so the handles stay
    // where the user put them rather than snapping to positions recomputed from the rounded
    // values.
    if (m_bUpdating || (!IsHorizontal() && !IsVertical()))
        return;
    const CGUIRange& kRange = GetRange();
    const float fTravel = Length() - HandleLength();
    // The span is taken in 64 bits so that a range such as INT32_MIN to INT32_MAX does not
    // overflow.
    const int64_t iSpan = static_cast<int64_t>(kRange.GetMaxValue()) - kRange.GetMinValue();
    // A handle that fills the track, or a range without width, leaves no travel:
    // both handles sit at the start.
    const bool bNoTravel = fTravel <= 0.0f || iSpan == 0;
    const auto LeadOf = [&](int iValue) {
        if (bNoTravel)
            return 0.0f;
        // Example: width 220, handle width 20, range 0 to 100: the travel is 200, so value 25
        // gives a lead of 50.
        return static_cast<float>(static_cast<double>(static_cast<int64_t>(iValue) - kRange.GetMinValue()) *
                                  fTravel / static_cast<double>(iSpan));
    };
    // Handles are centred across the track; a thickness of 30 and a handle height of 20 give 5.
    const float fAcross = IsVertical() ? (Thickness() - m_fHandleWidth) / 2.0f : (Thickness() - m_fHandleHeight) / 2.0f;
    for (CGUIRect* pkHandle : {&m_kFirstHandle, &m_kSecondHandle})
    {
        const float fLead = LeadOf(pkHandle == &m_kFirstHandle ? kRange.GetValue() : m_kRange2.GetValue());
        if (IsVertical())
            pkHandle->MoveTo(fAcross, fLead);
        else
            pkHandle->MoveTo(fLead, fAcross);
    }
    InvalidateArea();
}

void CGUIRangeSlider::CalculateHandle()
{
    PlaceHandles();
}

bool CGUIRangeSlider::SetValue(const CGUIValue& kValue)
{
    GetRange().SetValue(kValue.ToInt());
    CheckForValueChange();
    PlaceHandles();
    return true;
}

bool CGUIRangeSlider::SetValue2(const CGUIValue& kValue)
{
    m_kRange2.SetValue(kValue.ToInt());
    PlaceHandles();
    return true;
}

void CGUIRangeSlider::SetWidth(const float& fWidth)
{
    CGUIAbstractBar::SetWidth(fWidth);
    PlaceHandles();
}

void CGUIRangeSlider::SetHeight(const float& fHeight)
{
    CGUIAbstractBar::SetHeight(fHeight);
    PlaceHandles();
}

void CGUIRangeSlider::CalculateValues()
{
    const CGUIRange& kRange = GetRange();
    const int iMinimum = kRange.GetMinValue();
    const float fTravel = Length() - HandleLength();
    double dA = 0.0;
    double dB = 0.0;
    if (IsHorizontal() || IsVertical())
    {
        dA = iMinimum;
        dB = iMinimum;
        // Without travel both values stay at the minimum instead of dividing by 0.
        if (fTravel > 0.0f)
        {
            // Inverse of PlaceHandles: with the example there, a lead of 50 gives 0 + 100 / 200 *
            // 50 = 25.
            const double dScale = (static_cast<double>(kRange.GetMaxValue()) - iMinimum) / fTravel;
            dA += dScale * Lead(m_kFirstHandle);
            dB += dScale * Lead(m_kSecondHandle);
        }
    }
    // The saturating conversion keeps out-of-range doubles within int.
    const int iA = eC_SaturateToInt(dA);
    const int iB = eC_SaturateToInt(dB);
    m_bUpdating = true;
    // The smaller value goes to the first range, so handles may cross and swap roles. m_bUpdating
    // stops SetValue from moving the handles back.
    SetValue(CGUIValue(dA < dB ? iA : iB));
    m_kRange2.SetValue(dA < dB ? iB : iA);
    m_bUpdating = false;
    // The connector is told the second value here, with index 1.
    if (CDataPoolConnector* pkConnector = FindDataPoolConnector())
        pkConnector->NotifyObservers(CGUIValue(m_kRange2.GetValue()), this, 1, 0);
}

float CGUIRangeSlider::ClampedPointer(const float& fX, const float& fY) const
{
    // Pointer position along the track, relative to the control, clamped so that a handle centred
    // on it stays inside. With length 220 and handle 20, a pointer at 5 gives 10 and one at 300
    // gives 210. If the control is shorter than the handle, half the handle length is returned.
    const float fPointer = IsVertical() ? fY - GetCurrentAbsYPos() : fX - GetCurrentAbsXPos();
    const float fHalf = HandleLength() / 2.0f;
    const float fHigh = Length() - fHalf;
    if (fPointer > fHigh)
        return fHigh < fHalf ? fHalf : fHigh;
    return fPointer < fHalf ? fHalf : fPointer;
}

bool CGUIRangeSlider::DoButtonDown(const float& fX, const float& fY)
{
    const float fPX = fX - GetCurrentAbsXPos();
    const float fPY = fY - GetCurrentAbsYPos();
    // Hit test in control-relative coordinates, open on the right and bottom edges, and never
    // inside an invalid rectangle.
    const auto Inside = [&](const CGUIRect& kRect) {
        return kRect.IsValid() && kRect.GetX1() <= fPX && fPX < kRect.GetX2() && kRect.GetY1() <= fPY &&
               fPY < kRect.GetY2();
    };
    CalculateRangeRect();
    CGUIRect kRangeArea = m_kRangeRect;
    // The range area spans the whole thickness across, not just the range image, and runs between
    // the handle centres.
    if (IsVertical())
        kRangeArea.Assign(0.0f, m_kRangeRect.GetY1(), Thickness(), m_kRangeRect.GetY2());
    else
        kRangeArea.Assign(m_kRangeRect.GetX1(), 0.0f, m_kRangeRect.GetX2(), Thickness());
    // Order settles overlaps: the first handle wins over the second, and both win over the range.
    // A miss grabs nothing and leaves the press unhandled.
    if (Inside(m_kFirstHandle))
        m_ubGrabbed = PART_FIRST;
    else if (Inside(m_kSecondHandle))
        m_ubGrabbed = PART_SECOND;
    else if (Inside(kRangeArea))
        m_ubGrabbed = PART_RANGE;
    else
    {
        m_ubGrabbed = PART_NONE;
        return false;
    }
    // Values are recomputed even though nothing has moved yet.
    CalculateValues();
    InvalidateArea();
    return true;
}

void CGUIRangeSlider::DragTo(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY)
{
    if (!IsHorizontal() && !IsVertical())
        return;
    const float fHalf = HandleLength() / 2.0f;
    const float fPointer = ClampedPointer(fX, fY);
    // A single grabbed handle is centred on the clamped pointer.
    if (m_ubGrabbed == PART_FIRST)
        MoveLead(m_kFirstHandle, fPointer - fHalf);
    else if (m_ubGrabbed == PART_SECOND)
        MoveLead(m_kSecondHandle, fPointer - fHalf);
    else if (m_ubGrabbed == PART_RANGE)
    {
        const float fDelta = IsVertical() ? fDeltaY : fDeltaX;
        // The range is moved by the drag delta on copies, so a refused move leaves both handles
        // where they were.
        CGUIRect kFirst = m_kFirstHandle;
        CGUIRect kSecond = m_kSecondHandle;
        MoveLead(kFirst, Lead(kFirst) + fDelta);
        MoveLead(kSecond, Lead(kSecond) + fDelta);
        const float fLength = Length();
        const auto Fits = [&](const CGUIRect& kHandle) {
            const float fTrail = IsVertical() ? kHandle.GetY2() : kHandle.GetX2();
            return Lead(kHandle) > 0.0f && fTrail < fLength;
        };
        // The range stops as a whole before either handle touches an end.
        if (Fits(kFirst) && Fits(kSecond))
        {
            m_kFirstHandle = kFirst;
            m_kSecondHandle = kSecond;
        }
    }
}

bool CGUIRangeSlider::DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY)
{
    if (m_ubGrabbed == PART_NONE)
        return false;
    DragTo(fDeltaX, fDeltaY, fX, fY);
    CalculateValues();
    InvalidateArea();
    return true;
}

bool CGUIRangeSlider::DoDragEnd(const float& fX, const float& fY)
{
    if (m_ubGrabbed == PART_NONE)
        return false;
    // Zero deltas place a grabbed handle at the release point without moving a grabbed range a
    // second time.
    DragTo(0.0f, 0.0f, fX, fY);
    CalculateValues();
    InvalidateArea();
    m_ubGrabbed = PART_NONE;
    return true;
}

bool CGUIRangeSlider::DoClick(const float& fX, const float& fY)
{
    // The release of a press that grabbed something is finished by DoDragEnd.
    if (m_ubGrabbed != PART_NONE)
        return false;
    if (IsHorizontal() || IsVertical())
    {
        const float fHalf = HandleLength() / 2.0f;
        const float fPointer = ClampedPointer(fX, fY);
        // Example: handles at 50 and 150 with width 20: a click at 40 or 60 moves the first, one
        // at 160 moves the second, and one at 100, between them, moves neither, though the values
        // are still recomputed.
        const bool bFirstLeads = Lead(m_kFirstHandle) < Lead(m_kSecondHandle);
        CGUIRect& kNear = bFirstLeads ? m_kFirstHandle : m_kSecondHandle;
        CGUIRect& kFar = bFirstLeads ? m_kSecondHandle : m_kFirstHandle;
        const float fNearTrail = IsVertical() ? kNear.GetY2() : kNear.GetX2();
        if (fPointer <= fNearTrail)
            MoveLead(kNear, fPointer - fHalf);
        else if (fPointer >= Lead(kFar))
            MoveLead(kFar, fPointer - fHalf);
    }
    CalculateValues();
    InvalidateArea();
    return true;
}

void CGUIRangeSlider::CalculateRangeRect()
{
    if (!IsHorizontal() && !IsVertical())
        return;
    // The range runs from the centre of the leading handle to the centre of the trailing one,
    // centred across at the range image's thickness. Handles at 50..70 and 150..170 give 60 to
    // 160.
    const bool bFirstLeads = Lead(m_kFirstHandle) < Lead(m_kSecondHandle);
    const CGUIRect& kNear = bFirstLeads ? m_kFirstHandle : m_kSecondHandle;
    const CGUIRect& kFar = bFirstLeads ? m_kSecondHandle : m_kFirstHandle;
    const float fHalf = HandleLength() / 2.0f;
    const float fThickness = Thickness();
    if (IsHorizontal())
    {
        const float fTop = (fThickness - m_fRangeHeight) / 2.0f;
        m_kRangeRect.Assign(kNear.GetX1() + fHalf, fTop, kFar.GetX2() - fHalf, fTop + m_fRangeHeight);
    }
    else
    {
        const float fLeft = (fThickness - m_fRangeWidth) / 2.0f;
        m_kRangeRect.Assign(fLeft, kNear.GetY1() + fHalf, fLeft + m_fRangeWidth, kFar.GetY2() - fHalf);
    }
}

bool CGUIRangeSlider::DoDraw()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float fX = GetAbsXPos();
    const float fY = GetAbsYPos();
    // For an orientation that is neither horizontal nor vertical, the background keeps its
    // previous sizes and offsets.
    if (IsHorizontal())
    {
        // The background is stretched over the full track length and centred across at its image
        // thickness; these sizes replace the ones CalculateImageSizes stored.
        m_fBackgroundWidth = GetWidth();
        m_fBackgroundHeight = static_cast<float>(kGfx.GetImgHeight(m_eBackground));
        m_fBackgroundOffsetX = 0.0f;
        m_fBackgroundOffsetY = (GetHeight() - m_fBackgroundHeight) / 2.0f;
    }
    else if (IsVertical())
    {
        m_fBackgroundWidth = static_cast<float>(kGfx.GetImgWidth(m_eBackground));
        m_fBackgroundHeight = GetHeight();
        m_fBackgroundOffsetX = (GetWidth() - m_fBackgroundWidth) / 2.0f;
        m_fBackgroundOffsetY = 0.0f;
    }
    // The margins place the rectangle and then move it again: they count twice.
    CGUIRect kBackground(m_fMarginX, m_fMarginY, m_fMarginX + m_fBackgroundWidth, m_fMarginY + m_fBackgroundHeight);
    kBackground.Move(fX + m_fMarginX + m_fBackgroundOffsetX, fY + m_fMarginY + m_fBackgroundOffsetY);
    kGfx.BlitImgExt(m_eBackground, kBackground, true, 255);

    CalculateRangeRect();
    CGUIRect kRange = m_kRangeRect;
    // m_kRangeRect is control-relative, so it is moved to the absolute position for drawing; the
    // handles likewise get the absolute origin added.
    kRange.Move(fX, fY);
    kGfx.BlitImgExt(m_eRangeImage, kRange, true, 255);

    kGfx.BlitImg(m_eHandle, fX + m_kFirstHandle.GetX1(), fY + m_kFirstHandle.GetY1());
    kGfx.BlitImg(m_eHandle, fX + m_kSecondHandle.GetX1(), fY + m_kSecondHandle.GetY1());
    return true;
}

void CGUIRangeSlider::ReadFromStream()
{
    // What the slider held before is given back first, so that each stored image
    // keeps exactly one request, also when the record fails half-way.
    ReleaseImages();
    try
    {
        CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
        ReadStreamingHeader(RANGESLIDER_CLASS_VERSION, RANGESLIDER_OLDEST_CLASS_VERSION);
        CGUIAbstractBar::ReadFromStream();
        kReader.DeleteCommentTag("GUIRangeSlider");
        m_eBackground = kReader.ReadImageID("BackgroundImage");
        m_eHandle = kReader.ReadImageID("HandleImage");
        m_eRangeImage = kReader.ReadImageID("RangeImage");
        // Fields are read in the order WriteToStream writes them.
        m_ubOrientation = static_cast<unsigned char>(kReader.ReadUInt("Orientation"));
        m_fMarginX = kReader.ReadFloat("MarginX");
        m_fMarginY = kReader.ReadFloat("MarginY");
        // The second range copies the bounds just read before taking its own value.
        m_kRange2 = GetRange();
        m_kRange2.SetValue(kReader.ReadInt("Value2"));
        kReader.DeleteCommentTag("/GUIRangeSlider");
    }
    catch (...)
    {
        RequestImages();
        throw;
    }
    RequestImages();
    // Image sizes come first, since handle placement needs the handle length.
    CalculateImageSizes();
    CalculateHandle();
}

void CGUIRangeSlider::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, RANGESLIDER_CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    kWriter.WriteCommentTag("GUIRangeSlider");
    kWriter.WriteImageID(m_eBackground, "BackgroundImage");
    kWriter.WriteImageID(m_eHandle, "HandleImage");
    kWriter.WriteImageID(m_eRangeImage, "RangeImage");
    kWriter.WriteUInt(m_ubOrientation, "Orientation");
    kWriter.WriteFloat(m_fMarginX, "MarginX");
    kWriter.WriteFloat(m_fMarginY, "MarginY");
    kWriter.WriteInt(m_kRange2.GetValue(), "Value2");
    kWriter.WriteCommentTag("/GUIRangeSlider");
    WriteStreamingFooter(bWriteClassID);
}
