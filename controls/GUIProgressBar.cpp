/*
 * Draws a range's value as a bar. A background image is stretched along the bar's length with
 * fixed ends, and inside a bar area given relative to the control a fill is drawn in a color or
 * from a foreground image. A normal fill covers the level's share of the area, cutting, nine-patch
 * stretching or tiling the image by loop mode. An activity bar steps its value on each animation
 * tick; with an image and loop mode 0 or 1 it draws a band that scrolls and wraps. IncrementValue
 * holds the loop rules, and ReadFromStream reads three record layouts and re-requests the images
 * when it fails.
 */
#include "Include/Core/Control/GUIProgressBar.h"

#include "comps/eC/code/eC_Saturate.h"
#include "controls/GUIImageRequests.h"
#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <cstdint>

namespace
{
const unsigned int cuiDefaultForeground = 0xFF1177FFu;

int32_t ClampToInt(int64_t iValue)
{
    // Clamps a 64-bit value into int range, so a step past INT32_MAX ends at INT32_MAX.
    if (iValue > INT32_MAX)
        return INT32_MAX;
    return iValue < INT32_MIN ? INT32_MIN : static_cast<int32_t>(iValue);
}

// (int)(a + 0.5), saturating.
float Rounded(float fValue)
{
    // Rounds halves up for positive values: 2.5 gives 3 and 2.4 gives 2.
    return static_cast<float>(eC_SaturateToInt(static_cast<double>(fValue) + 0.5));
}
}  // namespace

// The bar area starts as the whole control, and Init sets it again.
CGUIProgressBar::CGUIProgressBar()
    : m_eBackground(0),
      m_eForeground(0),
      m_ubOrientation(0),
      m_fBarX(0.0f),
      m_fBarY(0.0f),
      m_fBarWidth(GetWidth()),
      m_fBarHeight(GetHeight()),
      m_ubType(TYPE_NORMAL),
      m_ubLoopMode(2),
      m_bForward(true)
{
    Init(0, 0);
}

CGUIProgressBar::~CGUIProgressBar()
{
    ReleaseImages();
}

void CGUIProgressBar::Init(const ImageResource_t& eForeground, const ImageResource_t& eBackground)
{
    // Resets the range to 0..100 at value 0, loop mode 2 and the whole control as bar area; the
    // bar cannot take the focus.
    SetFocussable(false);
    m_ubOrientation = 0;
    GetRange().SetRange(0, 100);
    CheckForValueChange();
    GetRange().SetValue(0);
    CheckForValueChange();
    m_ubType = TYPE_NORMAL;
    m_ubLoopMode = 2;
    m_fBarX = 0.0f;
    m_fBarY = 0.0f;
    m_fBarWidth = GetWidth();
    m_fBarHeight = GetHeight();
    SetImages(eForeground, eBackground);
    m_bForward = true;
    AddColorProperty(INDEX_FOREGROUNDCOLOR, false, cuiDefaultForeground, 0);
    m_kNinePatch = CGUINinePatch();
    SetXMLTag("GUIProgressBar");
}

void CGUIProgressBar::ReleaseImages()
{
    NImageRequests::Release(m_eForeground);
    NImageRequests::Release(m_eBackground);
}

void CGUIProgressBar::RequestImages()
{
    NImageRequests::Request(m_eForeground);
    NImageRequests::Request(m_eBackground);
}

void CGUIProgressBar::SetImages(ImageResource_t eForeground, ImageResource_t eBackground)
{
    NImageRequests::Replace(m_eForeground, eForeground);
    NImageRequests::Replace(m_eBackground, eBackground);
}

void CGUIProgressBar::SetBarArea(const float& fX, const float& fY, const float& fWidth, const float& fHeight)
{
    // Relative to the control's top left corner; the fill and the activity band are drawn and
    // clipped within this area.
    m_fBarX = fX;
    m_fBarY = fY;
    m_fBarWidth = fWidth;
    m_fBarHeight = fHeight;
    InvalidateArea();
}

void CGUIProgressBar::SetWidth(const float& fWidth)
{
    // The bar area changes by the same amount as the control, so its margins stay: a control 200
    // wide with a bar of 180 set to 300 gives a bar of 280.
    m_fBarWidth += fWidth - GetWidth();
    CGUIAbstractBar::SetWidth(fWidth);
}

void CGUIProgressBar::SetHeight(const float& fHeight)
{
    m_fBarHeight += fHeight - GetHeight();
    CGUIAbstractBar::SetHeight(fHeight);
}

bool CGUIProgressBar::Increase()
{
    // In loop mode 1 m_bForward flips at each end, so Increase and Decrease swap direction there.
    return IncrementValue(m_bForward);
}

bool CGUIProgressBar::Decrease()
{
    return IncrementValue(!m_bForward);
}

bool CGUIProgressBar::IncrementValue(bool bForward)
{
    // Works in 64 bits so that value plus step cannot overflow, then clamps to int. Mode 0 jumps
    // to the other end when a step lands exactly on one, mode 1 reverses the direction for the
    // next step, and other modes wrap once past an end. Example, range 0..100 with step 10: in
    // mode 2, 100 goes to 110 and becomes 0; in mode 0, 90 goes to 100 and becomes 0. Always
    // returns true.
    const CGUIRange& kRange = GetRange();
    const int64_t iStep = kRange.GetStepSize();
    int64_t iNext = static_cast<int64_t>(kRange.GetValue()) + (bForward ? iStep : -iStep);
    if (m_ubType == TYPE_ACTIVITY)
    {
        const int64_t iMinimum = kRange.GetMinValue();
        const int64_t iMaximum = kRange.GetMaxValue();
        if (m_ubLoopMode == 0)
        {
            // Back to the other end on reaching one.
            if (iNext == iMaximum)
                iNext = iMinimum;
            else if (iNext == iMinimum)
                iNext = iMaximum;
        }
        else if (m_ubLoopMode == 1)
        {
            // To an end and back.
            if (iNext == iMaximum || iNext == iMinimum)
                m_bForward = !m_bForward;
        }
        else if (iNext > iMaximum)
            iNext = iMinimum;
        else if (iNext < iMinimum)
            iNext = iMaximum;
    }
    SetValue(CGUIValue(static_cast<int>(ClampToInt(iNext))));
    return true;
}

void CGUIProgressBar::DoAnimate(const float& fStepFactor)
{
    // An activity bar moves one step per tick, whatever the step factor.
    if (m_ubType == TYPE_ACTIVITY)
        Increase();
    else
        CGUIAbstractBar::DoAnimate(fStepFactor);
}

bool CGUIProgressBar::DoDraw()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kAbs = GetAbsRect();
    const bool bVertical = m_ubOrientation == 1;
    // Half the image stays unscaled at each end, and its middle line stretches.
    unsigned int uiBorder = (bVertical ? kGfx.GetImgHeight(m_eBackground) : kGfx.GetImgWidth(m_eBackground)) / 2;
    // The border is one pixel less than half the image, and 0 stays 0: a background 40 pixels wide
    // keeps 19 pixels unscaled at left and at right.
    if (uiBorder != 0)
        --uiBorder;
    if (bVertical)
        kGfx.BlitImgNinePatch(m_eBackground, kAbs, uiBorder, uiBorder, 0, 0, 255);
    else
        kGfx.BlitImgNinePatch(m_eBackground, kAbs, 0, 0, uiBorder, uiBorder, 255);

    CGUIRect kSaved;
    // The fill is clipped to the bar area within the current clip, and the saved clip is restored
    // after drawing.
    kGfx.GetCliprect(kSaved);
    CGUIRect kBar(kAbs.GetX1() + m_fBarX, kAbs.GetY1() + m_fBarY, kAbs.GetX1() + m_fBarX + m_fBarWidth,
                  kAbs.GetY1() + m_fBarY + m_fBarHeight);
    kBar.InterSect(kSaved);
    kGfx.SetCliprect(kBar);
    // Only an activity bar with an image in loop mode 0 or 1 draws the scrolling band; every other
    // case draws the level fill.
    const bool bNormalFill = m_eForeground == 0 || m_ubType == TYPE_NORMAL ||
                             (m_ubType == TYPE_ACTIVITY && (m_ubLoopMode == 2 || m_ubLoopMode == 3));
    if (bNormalFill)
        DrawTypeNormalBar();
    else
        DrawTypeActivityBar();
    kGfx.SetCliprect(kSaved);
    return true;
}

void CGUIProgressBar::DrawTypeNormalBar()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float fX = GetAbsXPos();
    const float fY = GetAbsYPos();
    const float fLevel = GetRange().GetLevel();
    const bool bMaxBased = GetRange().GetBase() == CGUIRange::BASE_AT_MAXIMUM;
    // The fill runs from the near end, or from the right or bottom end when the range is based at
    // its maximum. An orientation other than 0 or 1 leaves it empty.
    CGUIRect kFill(0.0f, 0.0f, 0.0f, 0.0f);
    if (m_ubOrientation == 0)
    {
        const float fWidth = m_fBarWidth * fLevel;
        const float fLeft = bMaxBased ? fX + m_fBarX + m_fBarWidth - fWidth : fX + m_fBarX;
        kFill = CGUIRect(CGUIPoint(fLeft, fY + m_fBarY), fWidth, m_fBarHeight);
    }
    else if (m_ubOrientation == 1)
    {
        const float fHeight = m_fBarHeight * fLevel;
        const float fTop = bMaxBased ? fY + m_fBarY + m_fBarHeight - fHeight : fY + m_fBarY;
        kFill = CGUIRect(CGUIPoint(fX + m_fBarX, fTop), m_fBarWidth, fHeight);
    }
    const float fFillWidth = kFill.GetX2() - kFill.GetX1();
    const float fFillHeight = kFill.GetY2() - kFill.GetY1();

    if (m_eForeground == 0)
    {
        kGfx.SetForegroundColor(GetColorValue(INDEX_FOREGROUNDCOLOR));
        kGfx.FilledRect(kFill);
        return;
    }
    // With an image, loop modes other than 2 and 3 draw no fill here.
    const unsigned int uiImageWidth = kGfx.GetImgWidth(m_eForeground);
    const unsigned int uiImageHeight = kGfx.GetImgHeight(m_eForeground);
    if (m_ubLoopMode == 2)
    {
        // A bar larger than the image in either direction stretches the image over the fill as a
        // nine-patch.
        if (m_fBarWidth > static_cast<float>(uiImageWidth) || m_fBarHeight > static_cast<float>(uiImageHeight))
        {
            kGfx.BlitImgNinePatch(m_eForeground, kFill, m_kNinePatch, 255);
            return;
        }
        // Cut, not scaled: the full-size image is revealed as the value grows.
        const uint32_t uiWidth = eC_SaturateToUInt(fFillWidth);
        const uint32_t uiHeight = eC_SaturateToUInt(fFillHeight);
        // The source cut has the fill's pixel size and is taken from the image's right or bottom
        // end when based at the maximum: an image 200 wide with a fill of 50 gives source x 150.
        const uint32_t uiSrcX = bMaxBased ? uiImageWidth - uiWidth : 0u;
        const uint32_t uiSrcY = bMaxBased ? uiImageHeight - uiHeight : 0u;
        kGfx.BlitImgExt(m_eForeground, uiSrcX, uiSrcY, uiWidth, uiHeight, kFill.GetX1(), kFill.GetY1(), fFillWidth,
                        fFillHeight, 255, 0.0f, 0.5f, 0.5f);
    }
    else if (m_ubLoopMode == 3)
    {
        // A tile without width or height would never advance.
        if (uiImageWidth == 0 || uiImageHeight == 0 || fFillWidth < 0.0f || fFillHeight < 0.0f)
            return;
        CGUIRect kSaved;
        kGfx.GetCliprect(kSaved);
        CGUIRect kClip = kFill;
        kClip.InterSect(kSaved);
        kGfx.SetCliprect(kClip);
        // Tiles start at the fill's near end, one image length apart, while the start lies within
        // the fill, and the fill clip cuts the last one: a fill of 130 with a 50-pixel image gets
        // tiles at 0, 50 and 100.
        if (m_ubOrientation == 0)
        {
            for (float fT = 0.0f; fT <= fFillWidth; fT += static_cast<float>(uiImageWidth))
                kGfx.BlitImgExt(m_eForeground, kFill.GetX1() + fT, kFill.GetY1(), static_cast<float>(uiImageWidth),
                                m_fBarHeight, true, 255);
        }
        else if (m_ubOrientation == 1)
        {
            for (float fT = 0.0f; fT <= fFillHeight; fT += static_cast<float>(uiImageHeight))
                kGfx.BlitImgExt(m_eForeground, kFill.GetX1(), kFill.GetY1() + fT, m_fBarWidth,
                                static_cast<float>(uiImageHeight), true, 255);
        }
        kGfx.SetCliprect(kSaved);
    }
}

void CGUIProgressBar::DrawTypeActivityBar()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float fX = GetAbsXPos();
    const float fY = GetAbsYPos();
    const float fLevel = GetRange().GetLevel();
    const bool bMaxBased = GetRange().GetBase() == CGUIRange::BASE_AT_MAXIMUM;
    // The image is drawn twice at full bar size, a bar length apart, so that with DoDraw's clip
    // the two copies form one band that moves with the level and wraps. Horizontally, level 0.25
    // and width 200 put the copies at 50 and -150 from the bar's left, showing 150 and 50 pixels.
    // Vertically the band moves up as the level grows, unless based at the maximum.
    const float fWidth = Rounded(m_fBarWidth);
    const float fHeight = Rounded(m_fBarHeight);
    if (m_ubOrientation == 1)
    {
        const float fShown = bMaxBased ? fLevel : 1.0f - fLevel;
        const float fLeft = Rounded(fX + m_fBarX);
        const float fTop = fY + m_fBarY + fShown * m_fBarHeight;
        kGfx.BlitImgNinePatch(m_eForeground, CGUIRect(CGUIPoint(fLeft, Rounded(fTop)), fWidth, fHeight), m_kNinePatch,
                              255);
        kGfx.BlitImgNinePatch(m_eForeground, CGUIRect(CGUIPoint(fLeft, Rounded(fTop - m_fBarHeight)), fWidth, fHeight),
                              m_kNinePatch, 255);
    }
    else
    {
        const float fShown = bMaxBased ? 1.0f - fLevel : fLevel;
        const float fTop = Rounded(fY + m_fBarY);
        const float fLeft = fX + m_fBarX + fShown * m_fBarWidth;
        kGfx.BlitImgNinePatch(m_eForeground, CGUIRect(CGUIPoint(Rounded(fLeft), fTop), fWidth, fHeight), m_kNinePatch,
                              255);
        kGfx.BlitImgNinePatch(m_eForeground, CGUIRect(CGUIPoint(Rounded(fLeft - m_fBarWidth), fTop), fWidth, fHeight),
                              m_kNinePatch, 255);
    }
}

void CGUIProgressBar::ReadFromStream()
{
    CGUITimer& kTimer = CGUIComponentManager::GetInstance().GetTimer();
    // The animation callback is removed and the images released before reading. If reading throws,
    // the IDs now held are requested again before the exception passes on, as after a successful
    // read.
    kTimer.RemoveAnimationCallback(this);
    ReleaseImages();
    try
    {
        CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
        const unsigned int uiVersion =
            ReadStreamingHeader(PROGRESSBAR_CLASS_VERSION, PROGRESSBAR_OLDEST_CLASS_VERSION);
        // From version 6 on, the base record comes first and the own fields are wrapped in tags,
        // and version 7 adds Orientation and ForegroundColor. Older records hold DrawVertical in
        // place of both and put the base record after the own fields.
        if (uiVersion >= 6)
        {
            CGUIAbstractBar::ReadFromStream();
            kReader.DeleteCommentTag("GUIProgressBar");
            if (uiVersion >= 7)
                m_ubOrientation = static_cast<unsigned char>(kReader.ReadUInt("Orientation"));
        }
        m_fBarX = kReader.ReadFloat("BarX");
        m_fBarY = kReader.ReadFloat("BarY");
        m_fBarWidth = kReader.ReadFloat("BarWidth");
        m_fBarHeight = kReader.ReadFloat("BarHeight");
        m_ubType = static_cast<unsigned char>(kReader.ReadInt("ProgressBarType"));
        m_ubLoopMode = static_cast<unsigned char>(kReader.ReadInt("LoopMode"));
        m_eBackground = kReader.ReadImageID("ImageBackground");
        m_eForeground = kReader.ReadImageID("ImageForeground");
        m_kNinePatch.ReadFromStream();
        if (uiVersion >= 7)
            SetColorProperty(INDEX_FOREGROUNDCOLOR, kReader.ReadColor("ForegroundColor"));
        else
            m_ubOrientation = kReader.ReadBool("DrawVertical") ? 1 : 0;
        if (uiVersion >= 6)
            kReader.DeleteCommentTag("/GUIProgressBar");
        else
            CGUIAbstractBar::ReadFromStream();
    }
    catch (...)
    {
        RequestImages();
        throw;
    }
    RequestImages();
    // The callback is removed once more so that only an activity bar with a nonzero interval ends
    // up registered, starting forward.
    kTimer.RemoveAnimationCallback(this);
    if (m_ubType == TYPE_ACTIVITY)
    {
        m_bForward = true;
        if (GetAnimationInterval() != 0)
            kTimer.AddAnimationCallback(GetAnimationInterval(), this);
    }
}

void CGUIProgressBar::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    // Always writes the newest layout: the base record first, then Orientation and
    // ForegroundColor, never DrawVertical.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, PROGRESSBAR_CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    kWriter.WriteCommentTag("GUIProgressBar");
    kWriter.WriteUInt(m_ubOrientation, "Orientation");
    kWriter.WriteFloat(m_fBarX, "BarX");
    kWriter.WriteFloat(m_fBarY, "BarY");
    kWriter.WriteFloat(m_fBarWidth, "BarWidth");
    kWriter.WriteFloat(m_fBarHeight, "BarHeight");
    kWriter.WriteInt(m_ubType, "ProgressBarType");
    kWriter.WriteInt(m_ubLoopMode, "LoopMode");
    kWriter.WriteImageID(m_eBackground, "ImageBackground");
    kWriter.WriteImageID(m_eForeground, "ImageForeground");
    m_kNinePatch.WriteToStream(false);
    kWriter.WriteColor(GetColorProperty(INDEX_FOREGROUNDCOLOR), "ForegroundColor");
    kWriter.WriteCommentTag("/GUIProgressBar");
    WriteStreamingFooter(bWriteClassID);
}
