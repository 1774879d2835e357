/*
 * A container that lays its children out as full-size pages in a row or a column, one pitch (its
 * width or height) apart, and scrolls between them by dragging or by index. A drag moves the
 * shared m_fPosition, and AdjustPosition derives from it the target page, m_fTargetPosition and
 * the easing to use. When the drag ends, a timer callback eases the pages from m_fPosition to the
 * target; stopping snaps to the target and reports the current index to a data pool connector. One
 * indicator per child is drawn after the children, and its hit rectangle in m_vIndicatorRects
 * grows and shrinks with the child count and is placed by ArrangeChildren. A click on an indicator
 * scrolls to its page. The three image IDs are held as requests that are released before reading
 * and in the destructor.
 */
#include "Include/Core/Control/GUIPageContainer.h"

#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Saturate.h"
#include "controls/GUIImageRequests.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "resources/DataPoolConnector.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <cmath>

namespace
{
CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

// Reads an easing group (its opening tag already named by the caller).
CGUIPageContainer::Easing_t ReadEasing(CGUIStreamReader& kReader, const char* pcOpen, const char* pcClose)
{
    kReader.DeleteCommentTag(pcOpen);
    CGUIPageContainer::Easing_t kEasing;
    // Only the low 8 bits of the stored integer become the easing type, and the duration is read
    // as a whole number.
    kEasing.eType = static_cast<CGUIEasing::EasingType_t>(kReader.ReadInt("EasingType") & 0xFF);
    kEasing.fDuration = static_cast<float>(kReader.ReadInt("EasingDuration"));
    kReader.DeleteCommentTag(pcClose);
    return kEasing;
}

void WriteEasing(CGUIStreamWriter& kWriter, const CGUIPageContainer::Easing_t& kEasing, const char* pcOpen,
                 const char* pcClose)
{
    kWriter.WriteCommentTag(pcOpen);
    kWriter.WriteInt(kEasing.eType, "EasingType");
    // The duration is written as a saturated int, so a duration beyond the int range is saved at
    // its limit.
    kWriter.WriteInt(eC_SaturateToInt(kEasing.fDuration), "EasingDuration");
    kWriter.WriteCommentTag(pcClose);
}
}  // namespace

CGUIPageContainer::CGUIPageContainer()
{
    Init();
}

CGUIPageContainer::CGUIPageContainer(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                     const float& fWidth, const float& fHeight, const ObjectHandle_t& uiID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, uiID)
{
    Init();
}

CGUIPageContainer::~CGUIPageContainer()
{
    // Gives back the requests on the background and both indicator images.
    ReleaseImages();
    m_vIndicatorRects.clear();
}

void CGUIPageContainer::Init()
{
    // Default settings: vertical pages, dragging on, an overshoot of 100, indicators at alignment
    // 1 (a centred row along the bottom), and both easings exponential out over 1500.
    m_ubOrientation = ORIENTATION_VERTICAL;
    m_bDragActive = true;
    m_fDragDistance = 0.0f;
    m_fSwipeDistance = 0.0f;
    m_fOvershoot = 100.0f;
    m_eBackgroundImage = 0;
    m_ubAlignment = 1;
    m_eIndicatorInactive = 0;
    m_eIndicatorActive = 0;
    m_fIndicatorWidth = 0.0f;
    m_fIndicatorHeight = 0.0f;
    m_bIndicatorNavigation = true;
    m_uiAnimationStart = 0;
    m_kCurrentEasing = Easing_t{CGUIEasing::EASE_NONE, 0.0f};
    m_kNormalEasing = Easing_t{CGUIEasing::EASE_OUT_EXPO, 1500.0f};
    m_kBounceEasing = Easing_t{CGUIEasing::EASE_OUT_EXPO, 1500.0f};
    m_pkCurrentPage = nullptr;
    m_uiCurrentIndex = 0;
    m_fExtent = 0.0f;
    m_fPosition = 0.0f;
    m_fTargetPosition = 0.0f;
    SetXMLTag("GUIPageContainer");
}

// The timer's current time. Animation start and elapsed time are both measured against it.
unsigned int CGUIPageContainer::Now()
{
    return Timer().GetTime();
}

float CGUIPageContainer::GetPitch() const
{
    // Any orientation other than horizontal uses the height.
    return m_ubOrientation == ORIENTATION_HORIZONTAL ? GetWidth() : GetHeight();
}

void CGUIPageContainer::RequestImages()
{
    NImageRequests::RequestEach({m_eBackgroundImage, m_eIndicatorActive, m_eIndicatorInactive});
}

void CGUIPageContainer::ReleaseImages()
{
    NImageRequests::Release(m_eBackgroundImage);
    NImageRequests::Release(m_eIndicatorActive);
    NImageRequests::Release(m_eIndicatorInactive);
}

void CGUIPageContainer::SetBackgroundImage(ImageResource_t eImage, const CGUINinePatch& kBorders)
{
    NImageRequests::Replace(m_eBackgroundImage, eImage);
    m_kNinePatch = kBorders;
    InvalidateArea();
}

void CGUIPageContainer::SetIndicators(unsigned char ubAlignment, ImageResource_t eActive, ImageResource_t eInactive,
                                      float fWidth, float fHeight, bool bNavigation)
{
    m_ubAlignment = ubAlignment;
    NImageRequests::Replace(m_eIndicatorActive, eActive);
    NImageRequests::Replace(m_eIndicatorInactive, eInactive);
    m_fIndicatorWidth = fWidth;
    m_fIndicatorHeight = fHeight;
    m_bIndicatorNavigation = bNavigation;
    ArrangeChildren();
    InvalidateArea();
}

// Page n comes to rest at -n times the pitch. For example, with a pitch of 200 page 3 rests at
// -600, which puts it at the container's origin.
float CGUIPageContainer::RestingPosition(unsigned int uiIndex) const
{
    return -(static_cast<float>(uiIndex) * GetPitch());
}

// An explicit indicator size wins; otherwise the active image's size is used. Alignment 0 gives a
// centred row at the top, 1 a centred row at the bottom, 2 a centred column at the left and 3 a
// centred column at the right. Any other alignment leaves every indicator at the origin with no
// step. Example: width 300, 4 children and 20-wide indicators give x = (300 - 80) / 2 = 110, with
// steps of 20.
void CGUIPageContainer::IndicatorLayout(float& fW, float& fH, float& fX, float& fY, float& fStepX,
                                        float& fStepY) const
{
    const CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    fW = m_fIndicatorWidth > 0.0f ? m_fIndicatorWidth : static_cast<float>(kGfx.GetImgWidth(m_eIndicatorActive));
    fH = m_fIndicatorHeight > 0.0f ? m_fIndicatorHeight : static_cast<float>(kGfx.GetImgHeight(m_eIndicatorActive));
    const float fCount = static_cast<float>(GetNumberOfChildren());
    const float fWidth = GetWidth();
    const float fHeight = GetHeight();
    fX = fY = fStepX = fStepY = 0.0f;
    switch (m_ubAlignment)
    {
    case 0:
        fX = (fWidth - fCount * fW) / 2.0f;
        fStepX = fW;
        break;
    case 1:
        fX = (fWidth - fCount * fW) / 2.0f;
        fY = fHeight - fH;
        fStepX = fW;
        break;
    case 2:
        fY = (fHeight - fCount * fH) / 2.0f;
        fStepY = fH;
        break;
    case 3:
        fX = fWidth - fW;
        fY = (fHeight - fCount * fH) / 2.0f;
        fStepY = fH;
        break;
    default:
        break;
    }
}

void CGUIPageContainer::ArrangeChildren()
{
    // A negative pitch is taken as zero, which stacks every page at the origin.
    const float fPitch = GetPitch() > 0.0f ? GetPitch() : 0.0f;
    unsigned int uiPage = 0;
    for (ListNode<CGUIObject*>* pkNode = GetDrawingOrder().GetFirstNode(); pkNode; pkNode = pkNode->pNext, ++uiPage)
    {
        CGUIObject* pkPage = pkNode->value;
        pkPage->SetWidth(GetWidth());
        pkPage->SetHeight(GetHeight());
        const float fAt = static_cast<float>(uiPage) * fPitch;
        pkPage->SetRelXPos(m_ubOrientation == ORIENTATION_HORIZONTAL ? fAt : 0.0f);
        pkPage->SetRelYPos(m_ubOrientation == ORIENTATION_VERTICAL ? fAt : 0.0f);
    }
    // Only a linear container has an extent, and AdjustPosition uses it for the far bound. For
    // example, 3 pages with a pitch of 200 give 600.
    m_fExtent = IsLinear() ? static_cast<float>(GetNumberOfChildren()) * GetPitch() : 0.0f;
    // An index past the last child leaves m_pkCurrentPage as it was.
    if (m_uiCurrentIndex < GetNumberOfChildren())
        m_pkCurrentPage = GetChild(m_uiCurrentIndex);

    float fW, fH, fX, fY, fStepX, fStepY;
    IndicatorLayout(fW, fH, fX, fY, fStepX, fStepY);
    // The rectangles are kept in absolute coordinates, from the container's absolute rectangle
    // plus the layout offsets.
    const CGUIRect kAbs = GetAbsRect();
    // Only as many rectangles are placed as the vector holds, and ResizeIndicatorRects keeps that
    // at the child count.
    for (unsigned int uiIndex = 0; uiIndex < m_vIndicatorRects.size(); ++uiIndex)
    {
        const float fLeft = kAbs.GetX1() + fX + static_cast<float>(uiIndex) * fStepX;
        const float fTop = kAbs.GetY1() + fY + static_cast<float>(uiIndex) * fStepY;
        m_vIndicatorRects[uiIndex] = CGUIRect(fLeft, fTop, fLeft + fW, fTop + fH);
    }
}

void CGUIPageContainer::UpdateChildPositions(const float& fPosition)
{
    // Without a pitch there is no line of pages: every page stays at the origin.
    const float fPitch = GetPitch() > 0.0f ? GetPitch() : 0.0f;
    const float fStart = fPitch > 0.0f ? fPosition : 0.0f;
    unsigned int uiPage = 0;
    for (ListNode<CGUIObject*>* pkNode = GetDrawingOrder().GetFirstNode(); pkNode; pkNode = pkNode->pNext, ++uiPage)
    {
        // Page n sits at the position plus n pitches. For example, position -250 and pitch 200 put
        // page 1 at -50.
        const float fAt = fStart + static_cast<float>(uiPage) * fPitch;
        pkNode->value->SetRelXPos(m_ubOrientation == ORIENTATION_HORIZONTAL ? fAt : 0.0f);
        pkNode->value->SetRelYPos(m_ubOrientation == ORIENTATION_VERTICAL ? fAt : 0.0f);
    }
    InvalidateChildren();
}

bool CGUIPageContainer::DoButtonDown(const float& fX, const float& fY)
{
    // A press stops any running scroll first, which snaps the pages to their target even when
    // dragging is off.
    StopScrollingAnimation();
    if (!m_bDragActive)
        return false;
    // The press point is the base from which DoDrag measures how far the finger has travelled.
    m_kPressPoint = CGUIPoint(fX, fY);
    return true;
}

bool CGUIPageContainer::DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY)
{
    // A container without a pitch has no page to pull to.
    if (!m_bDragActive || !IsLinear() || !(GetPitch() > 0.0f))
        return false;
    const bool bAcross = m_ubOrientation == ORIENTATION_HORIZONTAL;
    // Travel is measured from the press point along the paging axis, not from the last step.
    const float fMoved = bAcross ? fX - m_kPressPoint.m_fX : fY - m_kPressPoint.m_fY;
    // Until the travel reaches m_fDragDistance, the pages do not move.
    if (std::fabs(fMoved) < m_fDragDistance)
        return false;
    m_uiAnimationStart = Now();
    // The step moves the pages, and the total travel decides which way the bias leans.
    AdjustPosition(bAcross ? fDeltaX : fDeltaY, fMoved);
    return true;
}

void CGUIPageContainer::AdjustPosition(const float& fDelta, const float& fMoved)
{
    const float fPitch = GetPitch();
    const unsigned int uiCount = GetNumberOfChildren();
    // Forward travel subtracts the swipe distance; backward travel subtracts the pitch less the
    // swipe distance. With a pitch of 200 and a swipe distance of 50, dragging back to -50 gives
    // (-50 - 150) / 200 = -1, so page 1 with a target of -200.
    const float fBias = fMoved >= 0.0f ? -m_fSwipeDistance : m_fSwipeDistance - fPitch;
    m_fPosition += fDelta;
    // The far bound is pitch - extent - overshoot. With a pitch of 200, 3 pages (extent 600) and
    // an overshoot of 100 this is -500, and the target becomes -400, the last page, with the
    // bounce easing.
    if (m_fPosition < fPitch - m_fExtent - m_fOvershoot)
    {
        m_fPosition = fPitch - m_fExtent - m_fOvershoot;
        m_fTargetPosition = fPitch - m_fExtent;
        m_uiCurrentIndex = uiCount > 0 ? uiCount - 1 : 0;
        m_kCurrentEasing = m_kBounceEasing;
    }
    else if (m_fPosition > m_fOvershoot)
    {
        m_fPosition = m_fOvershoot;
        m_fTargetPosition = 0.0f;
        m_uiCurrentIndex = 0;
        m_kCurrentEasing = m_kBounceEasing;
    }
    else
    {
        long long llPage = fPitch > 0.0f ? static_cast<long long>(eC_SaturateToInt((m_fPosition + fBias) / fPitch)) : 0;
        // A page number whose magnitude reaches the count is taken as the last page, 1 - count.
        if ((llPage < 0 ? -llPage : llPage) >= static_cast<long long>(uiCount))
            llPage = 1 - static_cast<long long>(uiCount);
        // A positive page number can only come from a position above zero, and it means page 0.
        if (llPage > 0)
            llPage = 0;
        m_uiCurrentIndex = static_cast<unsigned int>(-llPage);
        m_fTargetPosition = static_cast<float>(llPage) * fPitch;
        m_kCurrentEasing = m_kNormalEasing;
    }
    if (m_uiCurrentIndex < uiCount)
        m_pkCurrentPage = GetChild(m_uiCurrentIndex);
    // Dragging moves the pages with the position; the target is reached only by the animation that
    // starts at drag end.
    UpdateChildPositions(m_fPosition);
}

bool CGUIPageContainer::DoDragEnd(const float&, const float&)
{
    // The scroll starts only when dragging is on, and the return value tells the caller whether
    // the drag end was taken.
    if (m_bDragActive)
        StartScrollingAnimation();
    return m_bDragActive;
}

void CGUIPageContainer::StartScrollingAnimation()
{
    // The clock restarts on each call, but the callback is registered only when none is running,
    // so repeated starts never add a second one.
    m_uiAnimationStart = Now();
    if (!Timer().IsAnimating(this))
        Timer().AddAnimationCallback(ANIMATION_INTERVAL_MS, this);
}

void CGUIPageContainer::DoAnimate(const float&)
{
    // m_fPosition stays fixed while the animation runs, so every step eases from the same start
    // over the full distance to the target.
    const unsigned int uiElapsed = Now() - m_uiAnimationStart;
    CGUIEasing kEasing;
    const float fValue = kEasing(m_kCurrentEasing.eType, static_cast<float>(uiElapsed), m_fPosition,
                                 m_fTargetPosition - m_fPosition, m_kCurrentEasing.fDuration);
    UpdateChildPositions(fValue);
    // The duration is saturated to int and both sides are widened, and the animation stops on the
    // first step past it.
    if (static_cast<long long>(uiElapsed) > static_cast<long long>(eC_SaturateToInt(m_kCurrentEasing.fDuration)))
        StopScrollingAnimation();
}

void CGUIPageContainer::StopScrollingAnimation()
{
    // Without a running animation this does nothing, which is what lets every button press call
    // it.
    if (!Timer().IsAnimating(this))
        return;
    m_fPosition = m_fTargetPosition;
    UpdateChildPositions(m_fPosition);
    Timer().RemoveAnimationCallback(this);
    // Observers learn the new index only when a running animation is ended.
    if (CDataPoolConnector* pkConnector = FindDataPoolConnector())
        pkConnector->NotifyObservers(CGUIValue(m_uiCurrentIndex), this, 0, 0);
    InvalidateArea();
}

void CGUIPageContainer::ScrollTo(unsigned int uiIndex)
{
    JumpTo(uiIndex, false);
}

void CGUIPageContainer::ScrollToAnimated(unsigned int uiIndex)
{
    JumpTo(uiIndex, true);
}

void CGUIPageContainer::JumpTo(unsigned int uiIndex, bool bEased)
{
    // An index past the last child is ignored.
    if (uiIndex >= GetNumberOfChildren())
        return;
    m_uiAnimationStart = Now();
    m_uiCurrentIndex = uiIndex;
    m_pkCurrentPage = GetChild(uiIndex);
    // For a container that is not linear the target is left as it was.
    if (IsLinear())
        m_fTargetPosition = RestingPosition(uiIndex);
    // An eased jump starts where the pages stand; a plain one puts them there at
    // the next step, with the easing last used.
    if (bEased)
        m_kCurrentEasing = m_kNormalEasing;
    else
        m_fPosition = m_fTargetPosition;
    // Both kinds of jump end through the animation. A plain jump eases from the target to itself,
    // so the pages stand still and the index is reported once the current easing's duration has
    // passed.
    StartScrollingAnimation();
}

bool CGUIPageContainer::SetValue(const CGUIValue& kValue)
{
    // A value that arrives while the user drags this container is ignored. A negative value turns
    // into a very large unsigned index, which JumpTo drops.
    if (CGUIComponentManager::GetInstance().GetEventHandler().GetDraggedObject() != this)
        ScrollToAnimated(static_cast<unsigned int>(kValue.ToInt()));
    return true;
}

bool CGUIPageContainer::DoClick(const float& fX, const float& fY)
{
    if (!m_bIndicatorNavigation)
        return false;
    for (unsigned int uiIndex = 0; uiIndex < m_vIndicatorRects.size(); ++uiIndex)
    {
        const CGUIRect& kRect = m_vIndicatorRects[uiIndex];
        // Rectangles of zero size, which have not yet been arranged, are skipped. A hit needs the
        // point inside the half-open rectangle, and the first match wins.
        if (kRect.GetWidth() > 0.0f && kRect.GetHeight() > 0.0f && kRect.GetX1() <= fX && fX < kRect.GetX2() &&
            kRect.GetY1() <= fY && fY < kRect.GetY2())
        {
            ScrollToAnimated(uiIndex);
            return true;
        }
    }
    return false;
}

bool CGUIPageContainer::DoDraw()
{
    // The background is drawn as a nine-patch with the container's alpha; ID 0 draws nothing.
    if (m_eBackgroundImage != 0)
        CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgNinePatch(m_eBackgroundImage, GetAbsRect(),
                                                                           m_kNinePatch, GetAlpha());
    return false;
}

bool CGUIPageContainer::DoPostDraw()
{
    // The indicators are drawn after the children, over the pages, with the same layout that
    // places the hit rectangles.
    float fW, fH, fX, fY, fStepX, fStepY;
    IndicatorLayout(fW, fH, fX, fY, fStepX, fStepY);
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float fLeft = GetAbsXPos() + fX;
    const float fTop = GetAbsYPos() + fY;
    unsigned int uiIndex = 0;
    for (ListNode<CGUIObject*>* pkNode = GetChildren().GetFirstNode(); pkNode; pkNode = pkNode->pNext, ++uiIndex)
    {
        // Only the child that is the current page gets the active image; every other child gets
        // the inactive one.
        const ImageResource_t eImage = pkNode->value == m_pkCurrentPage ? m_eIndicatorActive : m_eIndicatorInactive;
        kGfx.BlitImgExt(eImage, fLeft + static_cast<float>(uiIndex) * fStepX,
                        fTop + static_cast<float>(uiIndex) * fStepY, fW, fH, true, 255);
    }
    return true;
}

void CGUIPageContainer::SetWidth(const float& fWidth)
{
    // Any resize re-lays the pages and indicators against the new pitch.
    CGUIObject::SetWidth(fWidth);
    ArrangeChildren();
}

void CGUIPageContainer::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    ArrangeChildren();
}

void CGUIPageContainer::ResizeIndicatorRects()
{
    // New entries start empty, and DoClick skips them until ArrangeChildren fills them in. An
    // empty vector also gives back its capacity.
    m_vIndicatorRects.resize(GetNumberOfChildren(), CGUIRect(0.0f, 0.0f, 0.0f, 0.0f));
    if (m_vIndicatorRects.empty())
        m_vIndicatorRects.shrink_to_fit();
}

bool CGUIPageContainer::AddObject(CGUIObject* pkObject)
{
    // The child is added before the vector grows. If growing runs out of memory, the child is
    // taken out again and false is returned.
    const bool bAdded = CGUICompositeObject::AddObject(pkObject);
    try
    {
        ResizeIndicatorRects();
    }
    catch (const CGUIOutOfMemoryException&)
    {
        // A page without its indicator could not be reached by it: it goes.
        CGUICompositeObject::RemoveObject(pkObject);
        CGUITextIntake::Say("CGUIPageContainer::AddObject",
                            "The page of ID %u does not fit into the free memory; it is refused.\n",
                            static_cast<unsigned int>(pkObject->GetID()));
        return false;
    }
    // A successful add re-lays every page and indicator, and the result of the base add is
    // returned.
    ArrangeChildren();
    return bAdded;
}

void CGUIPageContainer::RemoveObject(CGUIObject* pkObject)
{
    // The pointer to a removed page is cleared before the base drops it, so DoPostDraw never
    // compares against it.
    if (pkObject == m_pkCurrentPage)
        m_pkCurrentPage = nullptr;
    CGUICompositeObject::RemoveObject(pkObject);
    ResizeIndicatorRects();
    // Pages are laid out again only while children remain.
    if (GetNumberOfChildren() > 0)
        ArrangeChildren();
}

void CGUIPageContainer::ReadFromStream()
{
    // The held requests go first. On success, the new IDs are requested together once the whole
    // record has been read.
    ReleaseImages();
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(PAGECONTAINER_CLASS_VERSION, 0);
    CGUICompositeObject::ReadFromStream();
    kReader.DeleteCommentTag("GUIPageContainer");
    m_ubOrientation = static_cast<unsigned char>(kReader.ReadUInt("Orientation"));
    m_bDragActive = kReader.ReadBool("DragActive");
    m_fDragDistance = kReader.ReadFloat("DragDistance");
    m_fSwipeDistance = kReader.ReadFloat("SwipeDistance");
    m_fOvershoot = kReader.ReadFloat("Overshoot");
    // Version 1 records carry an AutoResize flag, which is read and thrown away.
    if (uiVersion == 1)
        kReader.ReadBool("AutoResize");
    m_uiCurrentIndex = kReader.ReadUInt("CurrentIndex");
    // The IDs are taken only once the whole record has been read, so that a record
    // failing halfway holds no request.
    const ImageResource_t eBackground = kReader.ReadImageID("BackgroundImageID");
    m_kNinePatch.ReadFromStream();
    kReader.DeleteCommentTag("Indicators");
    m_ubAlignment = static_cast<unsigned char>(kReader.ReadInt("Alignment"));
    const ImageResource_t eActive = kReader.ReadImageID("IndicatorActive");
    const ImageResource_t eInactive = kReader.ReadImageID("IndicatorInactive");
    m_fIndicatorWidth = kReader.ReadFloat("IndicatorWidth");
    m_fIndicatorHeight = kReader.ReadFloat("IndicatorHeight");
    // Records before version 2 have no navigation flag, so clicking indicators stays on.
    m_bIndicatorNavigation = uiVersion >= 2 ? kReader.ReadBool("IndicatorNavigation") : true;
    kReader.DeleteCommentTag("/Indicators");
    m_kNormalEasing = ReadEasing(kReader, "NormalEasing", "/NormalEasing");
    m_kBounceEasing = ReadEasing(kReader, "BounceEasing", "/BounceEasing");
    kReader.DeleteCommentTag("/GUIPageContainer");
    m_eBackgroundImage = eBackground;
    m_eIndicatorActive = eActive;
    m_eIndicatorInactive = eInactive;
    RequestImages();
    // After loading, the pages go straight to the resting position of the stored index, with no
    // animation.
    ArrangeChildren();
    if (m_uiCurrentIndex < GetNumberOfChildren())
        m_pkCurrentPage = GetChild(m_uiCurrentIndex);
    if (IsLinear())
        m_fTargetPosition = RestingPosition(m_uiCurrentIndex);
    m_fPosition = m_fTargetPosition;
    UpdateChildPositions(m_fPosition);
    InvalidateArea();
}

void CGUIPageContainer::WriteToStream(const bool bWriteClassID)
{
    // Always writes the newest layout, with the navigation flag and without the AutoResize flag.
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, PAGECONTAINER_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    kWriter.WriteCommentTag("GUIPageContainer");
    kWriter.WriteUInt(m_ubOrientation, "Orientation");
    kWriter.WriteBool(m_bDragActive, "DragActive");
    kWriter.WriteFloat(m_fDragDistance, "DragDistance");
    kWriter.WriteFloat(m_fSwipeDistance, "SwipeDistance");
    kWriter.WriteFloat(m_fOvershoot, "Overshoot");
    kWriter.WriteUInt(m_uiCurrentIndex, "CurrentIndex");
    kWriter.WriteImageID(m_eBackgroundImage, "BackgroundImageID");
    m_kNinePatch.WriteToStream(false);
    kWriter.WriteCommentTag("Indicators");
    kWriter.WriteInt(m_ubAlignment, "Alignment");
    kWriter.WriteImageID(m_eIndicatorActive, "IndicatorActive");
    kWriter.WriteImageID(m_eIndicatorInactive, "IndicatorInactive");
    kWriter.WriteFloat(m_fIndicatorWidth, "IndicatorWidth");
    kWriter.WriteFloat(m_fIndicatorHeight, "IndicatorHeight");
    kWriter.WriteBool(m_bIndicatorNavigation, "IndicatorNavigation");
    kWriter.WriteCommentTag("/Indicators");
    WriteEasing(kWriter, m_kNormalEasing, "NormalEasing", "/NormalEasing");
    WriteEasing(kWriter, m_kBounceEasing, "BounceEasing", "/BounceEasing");
    kWriter.WriteCommentTag("/GUIPageContainer");
    WriteStreamingFooter(bWriteClassID);
}
