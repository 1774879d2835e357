/*
 * Shows a list of images as a stack, with the current image in front and the one before it behind,
 * and animates the change between them. Increase and decrease keys and vertical drags call
 * StartTransition, which registers a timer callback. DoAnimate then moves m_fProgress between 0
 * and 100 on each tick, and EndTransition settles the index, the shown image and the object's
 * value. DoDraw reads m_fProgress to blend the scale, vertical offset and alpha of both images.
 * Image requests are held through NImageRequests and released on Init, on reading and on
 * destruction.
 */
#include "Include/Core/Control/GUIImageStack.h"

#include "comps/eC/code/eC_Saturate.h"
#include "controls/GUIImageRequests.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "Include/Core/Control/GUIAnimatedImage.h"
#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <limits>

namespace
{
// Transitions step on this timer interval, in milliseconds.
const unsigned int cuiTransitionInterval = 20;

// Every callback of this control is added to and removed from this one timer, so StopAnimation
// finds what StartAnimation or StartTransition added.
CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}
}  // namespace

// Scales are fractions of the control's size: the back image shrinks to 0.15, the resting front
// sits at 0.5, and a front entering on TRANSITION_NEXT starts from 1.
CGUIImageStack::CGUIImageStack()
    : m_ubTransition(TRANSITION_NONE),
      m_fProgress(0.0f),
      m_uiFrameDelay(0),
      m_uiIndex(0),
      m_fMaxScale(1.0f),
      m_fMinScale(0.15f),
      m_fStaticScale(0.5f),
      m_fDragReference(0.0f)
{
    Init();
}

CGUIImageStack::~CGUIImageStack()
{
    StopAnimation();
    NImageRequests::ReleaseAll(m_kImages);
}

// Releases any held images first, so calling it again on a filled stack leaves no request behind,
// and removes a pending callback.
void CGUIImageStack::Init()
{
    NImageRequests::ReleaseAll(m_kImages);
    SetFocussable(true);
    SetDisabled(false);
    StopAnimation();
    SetXMLTag("GUIImageStack");
}

void CGUIImageStack::SetImages(const ImageResource_t* peImages, unsigned int uiCount)
{
    NImageRequests::AssignAll(m_kImages, peImages, uiCount);
    // The index is reset before SetImage so that the shown image and m_uiIndex agree with the new
    // list.
    m_uiIndex = 0;
    SetImage(GetImage(0), false);
    InvalidateArea();
}

void CGUIImageStack::StopAnimation()
{
    Timer().RemoveAnimationCallback(this);
}

void CGUIImageStack::StartAnimation()
{
    // Removing first keeps the callback from being registered twice; with a frame delay of 0 it
    // stays removed.
    StopAnimation();
    if (m_uiFrameDelay != 0)
        Timer().AddAnimationCallback(m_uiFrameDelay, this);
}

void CGUIImageStack::SetAnimationIndex(const unsigned int& uiIndex)
{
    // The index wraps by the list size, so with 4 images a request for 6 shows image 2. An empty
    // list is ignored, and an unchanged index skips the redraw.
    const unsigned int uiCount = m_kImages.GetQuantity();
    if (uiCount == 0)
        return;
    const unsigned int uiNew = uiIndex % uiCount;
    if (uiNew == m_uiIndex)
        return;
    m_uiIndex = uiNew;
    SetImage(m_kImages[m_uiIndex], false);
    InvalidateArea();
}

bool CGUIImageStack::SetValue(const CGUIValue& kValue)
{
    SetAnimationIndex(static_cast<unsigned int>(kValue.ToInt()));
    // The base value is stored as passed in, not wrapped, and the call always reports success.
    CGUIObject::SetValue(kValue);
    return true;
}

void CGUIImageStack::StartTransition(Transition_t eTransition)
{
    // A transition under way finishes first.
    if (IsAnimating())
        return;
    m_ubTransition = eTransition;
    // TRANSITION_NEXT moves the index at once and runs progress down from 100 to 0.
    // TRANSITION_PREVIOUS keeps the index and counts up; the index moves only when DoAnimate
    // reaches 100. The modulo needs a non-empty list, and both callers require two images.
    if (eTransition == TRANSITION_NEXT)
    {
        m_uiIndex = (m_uiIndex + 1) % m_kImages.GetQuantity();
        m_fProgress = 100.0f;
    }
    else
        m_fProgress = 0.0f;
    Timer().AddAnimationCallback(cuiTransitionInterval, this);
}

bool CGUIImageStack::DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const unsigned int&)
{
    // Only increase and decrease are taken, and only with at least two images; other keys return
    // false and stay unhandled here.
    if (m_kImages.GetQuantity() < 2 || (eKeyID != KEYID_DECREASE && eKeyID != KEYID_INCREASE))
        return false;
    StartTransition(eKeyID == KEYID_INCREASE ? TRANSITION_NEXT : TRANSITION_PREVIOUS);
    // Started or not, the period begins anew.
    Timer().RemoveAnimationCallback(this);
    Timer().AddAnimationCallback(cuiTransitionInterval, this);
    return true;
}

bool CGUIImageStack::DoButtonDown(const float&, const float& fY)
{
    // The press point is the reference that DoDrag measures vertical moves from.
    m_fDragReference = fY;
    return true;
}

bool CGUIImageStack::DoDrag(const float&, const float&, const float&, const float& fY)
{
    // A move of more than half the height starts one transition. It resets the reference even when
    // no transition may start, so a held drag needs another half height for the next one. With
    // height 100 and a press at y 10, reaching y 61 gives 51, past 50; downward selects the
    // previous image, upward the next.
    const float fDistance = fY - m_fDragReference;
    const float fHalf = GetHeight() * 0.5f;
    const bool bCanStart = m_kImages.GetQuantity() >= 2 && !IsAnimating();
    if (fDistance > fHalf)
    {
        m_fDragReference = fY;
        if (bCanStart)
            StartTransition(TRANSITION_PREVIOUS);
    }
    else if (-fDistance > fHalf)
    {
        m_fDragReference = fY;
        if (bCanStart)
            StartTransition(TRANSITION_NEXT);
    }
    return true;
}

void CGUIImageStack::EndTransition()
{
    // Progress returns to 0, the resting pose DoDraw draws, and the value is set through the base
    // class, so it is not wrapped or compared again.
    m_fProgress = 0.0f;
    StopAnimation();
    SetImage(GetImage(m_uiIndex), false);
    CGUIObject::SetValue(CGUIValue(m_uiIndex));
}

void CGUIImageStack::DoAnimate(const float& fStepFactor)
{
    // A frame delay of 0 gives an infinite step: the transition ends at once.
    const float fStep = m_uiFrameDelay == 0 ? std::numeric_limits<float>::infinity()
                                            : fStepFactor * static_cast<float>(cuiTransitionInterval) * 100.0f /
                                                  static_cast<float>(m_uiFrameDelay);
    // TRANSITION_NEXT counts down and ends once it would reach 0 or less. Any other kind counts
    // up, but only TRANSITION_PREVIOUS ends, at 100.
    if (m_ubTransition == TRANSITION_NEXT)
    {
        const float fProgress = m_fProgress - fStep;
        if (fProgress > 0.0f)
            m_fProgress = fProgress;
        else
            EndTransition();
    }
    else
    {
        m_fProgress += fStep;
        if (m_ubTransition == TRANSITION_PREVIOUS && m_fProgress >= 100.0f)
        {
            // Stepping back from index 0 wraps to the last image; with a single image the index
            // stays 0.
            const unsigned int uiCount = m_kImages.GetQuantity();
            if (m_uiIndex > 0)
                --m_uiIndex;
            else if (uiCount > 1)
                m_uiIndex = uiCount - 1;
            EndTransition();
        }
    }
    InvalidateArea();
}

// Centres the scaled image on the control and then shifts it down by fOffset: width 200 at scale
// 0.5 gives x = left + 100 − 50.
void CGUIImageStack::ScaledBlit(ImageResource_t eImage, float fScale, float fOffset, unsigned char ubAlpha) const
{
    const float fW = GetWidth();
    const float fH = GetHeight();
    const float fScaledW = fScale * fW;
    const float fScaledH = fScale * fH;
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgExt(
        eImage, GetAbsXPos() + fW / 2 - fScaledW / 2, GetAbsYPos() + fH / 2 - fScaledH / 2 + fOffset, fScaledW,
        fScaledH, true, ubAlpha);
}

bool CGUIImageStack::DoDraw()
{
    const unsigned int uiCount = m_kImages.GetQuantity();
    if (uiCount == 0)
        return false;
    const float fP = m_fProgress;
    const float fQuarter = GetHeight() / 4;
    // Progress is saturated to an int and mapped onto 0..255, so p 50 gives an alpha of 127.
    const int iQ = (255 * static_cast<int>(eC_SaturateToInt(fP))) / 100;
    // The back image is the one before m_uiIndex, wrapping to the last image when the index is 0.
    const unsigned int uiBack = m_uiIndex == 0 ? uiCount - 1 : m_uiIndex - 1;
    // At p 0 the back image sits a quarter height up, at the minimum scale and fully transparent,
    // while the front rests opaque at the static scale. At p 100 the back has reached the front's
    // resting pose, and the front is a quarter height down at the maximum scale, transparent.
    ScaledBlit(m_kImages[uiBack], m_fMinScale + (m_fStaticScale - m_fMinScale) * fP / 100,
               -(fQuarter - fP * fQuarter / 100), static_cast<unsigned char>(iQ));
    ScaledBlit(m_kImages[m_uiIndex], m_fStaticScale + (m_fMaxScale - m_fStaticScale) * fP / 100,
               fP * fQuarter / 100, static_cast<unsigned char>(255 - iQ));
    return true;
}

void CGUIImageStack::ReadScales()
{
    // The order must match WriteToStream: MaxScale, MinScale, StaticScale.
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    m_fMaxScale = kReader.ReadFloat("MaxScale");
    m_fMinScale = kReader.ReadFloat("MinScale");
    m_fStaticScale = kReader.ReadFloat("StaticScale");
}

void CGUIImageStack::ReadFromStream()
{
    StopAnimation();
    NImageRequests::ReleaseAll(m_kImages);
    // Version 3 is the layout WriteToStream writes. Older records carry an animated image's
    // record. Version 2 takes that image's geometry, flags, behaviour, layouter, images and frame
    // delay, and reads the scales after it. Versions 0 and 1 read the scales before it and keep
    // nothing else from it.
    const unsigned int uiVersion = ReadStreamingHeader(IMAGESTACK_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    m_uiIndex = 0;
    if (uiVersion == 3)
    {
        CGUIObject::ReadFromStream();
        kReader.DeleteCommentTag("GUIImageStack");
        NImageRequests::ReadImageList(m_kImages, "CGUIImageStack::ReadFromStream");
        m_uiFrameDelay = static_cast<unsigned int>(kReader.ReadInt("FrameDelay"));
        ReadScales();
        kReader.DeleteCommentTag("/GUIImageStack");
    }
    else
    {
        if (uiVersion <= 1)
            ReadScales();
        // Older stacks embed an animated image's record.
        CGUIAnimatedImage kOld;
        kOld.ReadFromStream();
        kOld.StopAnimation();
        if (uiVersion == 2)
        {
            SetRelXPos(kOld.GetRelXPos());
            SetRelYPos(kOld.GetRelYPos());
            SetWidth(kOld.GetWidth());
            SetHeight(kOld.GetHeight());
            SetID(kOld.GetID());
            SetFocussable(kOld.GetFocussable());
            SetInvisible(kOld.IsInvisible());
            SetGrayedOut(kOld.IsGrayedOut());
            SetDisabled(kOld.IsDisabled());
            SetClickThroughFlag(kOld.IsClickThrough());
            SetAlpha(kOld.GetAlpha());
            // The behaviour is pointed at this stack, since the old image goes away at the end of
            // the block.
            if (kOld.GetBehaviour())
                kOld.GetBehaviour()->SetObject(this);
            SetLayouter(kOld.GetLayouter());
            NImageRequests::AssignAll(m_kImages, kOld.GetImages(), kOld.GetNumberOfImages());
            m_uiFrameDelay = kOld.GetFrameDelay();
            SetStretchBlit(true);
            kReader.DeleteCommentTag("GUIImageStack");
            ReadScales();
            kReader.DeleteCommentTag("/GUIImageStack");
        }
    }
    StopAnimation();
}

void CGUIImageStack::WriteToStream(const bool bWriteClassID)
{
    // Always writes the version 3 layout; its order must match that branch of ReadFromStream.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, IMAGESTACK_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIImageStack");
    NImageRequests::WriteImageList(m_kImages);
    kWriter.WriteInt(static_cast<int>(m_uiFrameDelay), "FrameDelay");
    kWriter.WriteFloat(m_fMaxScale, "MaxScale");
    kWriter.WriteFloat(m_fMinScale, "MinScale");
    kWriter.WriteFloat(m_fStaticScale, "StaticScale");
    kWriter.WriteCommentTag("/GUIImageStack");
    WriteStreamingFooter(bWriteClassID);
}
