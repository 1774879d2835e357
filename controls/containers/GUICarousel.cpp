/*
 * Lays its children out on a ring that can be turned, tilted and shown horizontally or vertically,
 * and selects the child at the front while it turns under a drag. ArrangeChildren places and
 * scales each child from the rotation and stacks the children by depth so the front one ends last
 * in the drawing order, which SelectFrontChild reads. Turning comes from drags, from the coasting
 * and snapping after a drag, and from keys and SetValue through RotateToObject, whose timer
 * callback DoAnimate eases the rotation toward its target. Because arranging resizes children,
 * each child's rectangle is recorded when it is added and given back on removal and before
 * writing. In flow mode the angle step comes from the entry count, distant children are hidden and
 * both ends resist turning.
 */
#include "Include/Core/Control/GUICarousel.h"

#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "resources/DataPoolConnector.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

#include <cmath>

namespace
{
const float cfDegToRad = 0.017453292f;
const float cfPi = 3.1415927f;
// A turn closer to its target than this, in degrees, ends.
const float cfTurnDone = 0.1f;
// A coasting step slower than this, in degrees, snaps to the front child.
const float cfSnapBelow = 1.0f;

float FiniteOr(float fValue, float fDefault)
{
    return std::isfinite(fValue) ? fValue : fDefault;
}

CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}
}  // namespace

// Shared by every carousel: when set, the keys turn the other way.
bool CGUICarousel::ms_bInvertInput = false;

CGUICarousel::CGUICarousel()
{
    Init();
}

CGUICarousel::CGUICarousel(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                           const float& fHeight, const ObjectHandle_t& uiID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, uiID)
{
    Init();
}

CGUICarousel::~CGUICarousel()
{
    m_vSizeStorage.clear();
}

void CGUICarousel::Init()
{
    m_fRotation = 0.0f;
    m_fTargetRotation = 0.0f;
    m_fTilt = 0.0f;
    m_iSelectedItemIndex = 0;
    m_bRotateByCursorKeys = false;
    m_fRadius = 50.0f;
    m_bDragging = false;
    m_fPerspectiveFactor = 0.5f;
    m_bFlowMode = false;
    m_uiNumberOfEntries = 0;
    m_bSnapPending = false;
    m_fDragSpeed = 0.0f;
    m_bVertical = false;
    ArrangeChildren();
    SetDisabled(false);
    SetFocussable(false);
    SetXMLTag("GUICarousel");
}

float CGUICarousel::GetAngleStep() const
{
    // Example: 8 children give 45 degrees; in flow mode 12 entries give 30 whatever the child
    // count; no slots give 0.
    const unsigned int uiSlots = m_bFlowMode ? m_uiNumberOfEntries : GetNumberOfChildren();
    return uiSlots == 0 ? 0.0f : 360.0f / static_cast<float>(uiSlots);
}

void CGUICarousel::SetTiltDegrees(float fDegrees)
{
    // Non-finite input counts as 0; the rest is clamped to 0..180 and stored in radians, so 30
    // gives about 0.5236.
    fDegrees = FiniteOr(fDegrees, 0.0f);
    if (fDegrees > 180.0f)
        m_fTilt = cfPi;
    else if (fDegrees < 0.0f)
        m_fTilt = 0.0f;
    else
        m_fTilt = fDegrees * cfDegToRad;
}

bool CGUICarousel::GetStoredRect(const CGUIObject* pkObject, CGUIRect& kRect) const
{
    // Linear search; kRect is left as it was when the object has no record.
    for (const sSizeStorage& kEntry : m_vSizeStorage)
        if (kEntry.pkObject == pkObject)
        {
            kRect = kEntry.kRect;
            return true;
        }
    return false;
}

unsigned int CGUICarousel::IndexOf(const CGUICompositeObject* pkComposite, const CGUIObject* pkObject)
{
    return pkComposite->GetIndexOfChild(pkObject);
}

void CGUICarousel::ArrangeChildren()
{
    if (GetNumberOfChildren() == 0)
        return;
    const float fStep = GetAngleStep();
    const float fSinTilt = std::sin(m_fTilt);
    const float fCosTilt = std::cos(m_fTilt);
    const float fW = GetWidth();
    const float fH = GetHeight();
    // Without room for the order by depth the children are drawn in the order they have.
    eC_TCheckedVector<ZOrderEntry> vDepth;
    bool bByDepth = true;
    try
    {
        vDepth.reserve(GetNumberOfChildren());
    }
    catch (const CGUIOutOfMemoryException&)
    {
        bByDepth = false;
    }
    int iIndex = 0;
    for (ListNode<CGUIObject*>* pkNode = GetChildren().GetFirstNode(); pkNode; pkNode = pkNode->pNext, ++iIndex)
    {
        CGUIObject* pkChild = pkNode->value;
        // Flow mode hides children more than m_uiNumberOfEntries/4 + 1 places from the selection,
        // 3 either side for 8 entries; hidden children are also left out of the depth order.
        if (m_bFlowMode &&
            std::abs(static_cast<long long>(m_iSelectedItemIndex) - iIndex) >
                static_cast<long long>(m_uiNumberOfEntries / 4 + 1))
        {
            pkChild->SetInvisible(true);
            continue;
        }
        pkChild->SetInvisible(false);
        // A child without a record keeps this zero rectangle and is scaled to zero size.
        CGUIRect kStored(0.0f, 0.0f, 0.0f, 0.0f);
        GetStoredRect(pkChild, kStored);
        // Angle 0 is the front; RotateToObject brings a child there by setting the rotation to
        // minus its angle.
        const float fAngle = (m_fRotation + static_cast<float>(iIndex) * fStep) * cfDegToRad;
        const float fSin = std::sin(fAngle);
        const float fCos = std::cos(fAngle);
        // Depth scaling: with tilt 30 degrees (sine 0.5) and factor 0.5 the front child (cos 1)
        // grows to 1.25 times its stored size and the back one (cos -1) shrinks to 0.75; without
        // tilt every child keeps its size.
        const float fScale = 1.0f + fSinTilt * fCos * m_fPerspectiveFactor;
        pkChild->SetWidth(kStored.GetWidth() * fScale);
        pkChild->SetHeight(kStored.GetHeight() * fScale);
        const float fChildW = pkChild->GetWidth();
        const float fChildH = pkChild->GetHeight();
        // The depth axis points down in horizontal mode and right in vertical mode, so untilted,
        // the front child sits one radius below or right of the center.
        if (m_bVertical)
        {
            pkChild->SetRelXPos(fW / 2.0f + m_fRadius * fCos * fCosTilt - fChildW / 2.0f);
            pkChild->SetRelYPos(fH / 2.0f - fChildH / 2.0f + m_fRadius * fSin);
        }
        else
        {
            pkChild->SetRelXPos(fW / 2.0f - fChildW / 2.0f + m_fRadius * fSin);
            pkChild->SetRelYPos(fH / 2.0f + m_fRadius * fCos * fCosTilt - fChildH / 2.0f);
        }
        if (bByDepth)
        {
            // Insertion keeps vDepth sorted by rising cosine, with a new child placed after those
            // of equal depth; drawing them on top in that order leaves the front child last.
            eC_TCheckedVector<ZOrderEntry>::iterator kAt = vDepth.begin();
            while (kAt != vDepth.end() && !(kAt->fDepth > fCos))
                ++kAt;
            vDepth.insert(kAt, ZOrderEntry{pkChild, fCos});
        }
        pkChild->InvalidateArea();
    }
    // If the reserve failed, vDepth is empty and the drawing order stays as it was.
    for (const ZOrderEntry& kEntry : vDepth)
        DrawOnTop(kEntry.pkObject);
}

void CGUICarousel::SetSelectedObject(CGUIObject* pkObject)
{
    if (!pkObject)
        return;
    // Null, foreign objects (index at or past the count) and the current selection are all
    // ignored.
    const unsigned int uiIndex = IndexOf(this, pkObject);
    if (uiIndex >= GetNumberOfChildren() || static_cast<int>(uiIndex) == m_iSelectedItemIndex)
        return;
    CGUIObject* pkPrevious = m_iSelectedItemIndex >= 0 ? GetChild(static_cast<unsigned int>(m_iSelectedItemIndex))
                                                        : nullptr;
    m_iSelectedItemIndex = static_cast<int>(uiIndex);
    // Observers get the new index; afterwards only the new child is focusable, matching
    // EnforceFocusBehaviour.
    if (CDataPoolConnector* pkConnector = FindDataPoolConnector())
        pkConnector->NotifyObservers(CGUIValue(m_iSelectedItemIndex), this, 0, 0);
    pkObject->SetFocussable(true);
    pkObject->FocusAny();
    if (pkPrevious)
        pkPrevious->SetFocussable(false);
}

void CGUICarousel::SelectFrontChild()
{
    // Valid only right after ArrangeChildren, which leaves the front child last in the drawing
    // order.
    ListNode<CGUIObject*>* pkLast = GetDrawingOrder().GetLastNode();
    if (pkLast)
        SetSelectedObject(pkLast->value);
}

void CGUICarousel::RotateToObject(CGUIObject* pkObject)
{
    const unsigned int uiIndex = pkObject ? IndexOf(this, pkObject) : ~0u;
    if (uiIndex >= GetNumberOfChildren())
        return;
    SetSelectedObject(pkObject);
    // The target puts the child at angle 0, and only the current rotation is shifted by full turns
    // so the turn is at most 180 degrees: with a 45-degree step, index 7 gives -315, rotation 0
    // becomes -360, leaving a 45-degree turn.
    m_fTargetRotation = -(static_cast<float>(uiIndex) * GetAngleStep());
    if (std::fabs(m_fTargetRotation - m_fRotation) > 180.0f)
    {
        if (m_fTargetRotation > m_fRotation)
            while (m_fTargetRotation > m_fRotation + 180.0f)
                m_fRotation += 360.0f;
        else
            while (m_fRotation > m_fTargetRotation + 180.0f)
                m_fRotation -= 360.0f;
    }
    // The callback is added once; a turn already running simply picks up the new target.
    if (!Timer().IsAnimating(this))
        Timer().AddAnimationCallback(TURN_INTERVAL_MS, this);
    InvalidateArea();
}

void CGUICarousel::DoAnimate(const float& fStepFactor)
{
    // Each tick moves a tenth of the remaining angle per step-factor unit, and all of it once the
    // factor exceeds 10: factor 1 with 50 degrees left moves 5.
    const float fFactor = fStepFactor > 10.0f ? 1.0f : 0.1f * fStepFactor;
    const float fDelta = (m_fTargetRotation - m_fRotation) * fFactor;
    const int iLast = static_cast<int>(GetNumberOfChildren()) - 1;
    // In flow mode at either end the target is reset to that end child, so a coast cannot carry
    // past it.
    if (m_bFlowMode && (m_iSelectedItemIndex == 0 || m_iSelectedItemIndex == iLast) && iLast >= 0)
        RotateToObject(GetChild(static_cast<unsigned int>(m_iSelectedItemIndex)));
    m_fRotation += fDelta;
    // The callback is removed once less than 0.1 degree is left, but this tick still arranges and
    // may snap.
    if (std::fabs(m_fTargetRotation - m_fRotation) < cfTurnDone)
        Timer().RemoveAnimationCallback(this);
    ArrangeChildren();
    // While dragging or coasting the front child becomes the selection; once a coasting step falls
    // under 1 degree the ring snaps to it through RotateToObject, which starts a new turn.
    if (m_bDragging || m_bSnapPending)
    {
        SelectFrontChild();
        if (m_bSnapPending && std::fabs(fDelta) < cfSnapBelow)
        {
            m_bSnapPending = false;
            if (m_iSelectedItemIndex >= 0)
                RotateToObject(GetChild(static_cast<unsigned int>(m_iSelectedItemIndex)));
        }
    }
}

bool CGUICarousel::DoDrag(const float& fDeltaX, const float& fDeltaY, const float&, const float&)
{
    if (!m_bDragging)
    {
        // A drag takes over from any running turn or coast.
        Timer().RemoveAnimationCallback(this);
        m_bDragging = true;
    }
    const float fMove = m_bVertical ? fDeltaY : fDeltaX;
    // A running average in which older moves lose half their weight each event: moves of 10 and 10
    // give 5, then 7.5.
    m_fDragSpeed = (fMove + m_fDragSpeed) * 0.5f;
    if (fMove != 0.0f && m_fRadius != 0.0f)
    {
        // With radius 50 a move of 10 turns the ring by 18 degrees; a zero radius turns nothing.
        const float fTurn = 180.0f * fMove / (2.0f * m_fRadius);
        const int iLast = static_cast<int>(GetNumberOfChildren()) - 1;
        // In flow mode, dragging past either end turns only a fifth as far and is not wrapped.
        if (m_bFlowMode && ((m_iSelectedItemIndex == 0 && fMove > 0.0f) || (m_iSelectedItemIndex == iLast && fMove < 0.0f)))
            m_fRotation += 0.2f * fTurn;
        else
        {
            m_fRotation += fTurn;
            // The rotation is kept within -180..180 degrees.
            if (m_fRotation > 180.0f)
                m_fRotation -= 360.0f;
            else if (m_fRotation < -180.0f)
                m_fRotation += 360.0f;
        }
    }
    ArrangeChildren();
    SelectFrontChild();
    return true;
}

bool CGUICarousel::DoDragEnd(const float&, const float&)
{
    m_bSnapPending = true;
    // The coast aims twice the averaged drag move further, taken as degrees: an average of 7.5
    // adds 15, and DoAnimate snaps afterwards.
    m_fTargetRotation = m_fRotation + 2.0f * m_fDragSpeed;
    Timer().AddAnimationCallback(COAST_INTERVAL_MS, this);
    m_bDragging = false;
    m_fDragSpeed = 0.0f;
    return true;
}

bool CGUICarousel::Decrease()
{
    const int iIndex = m_iSelectedItemIndex - 1;
    CGUIObject* pkFound = nullptr;
    // Outside flow mode the selection wraps from the first child to the last; in flow mode it
    // stops, SetSelectedObject ignores the null and the ring turns back to the current child.
    if (iIndex >= 0)
        pkFound = GetChild(static_cast<unsigned int>(iIndex));
    else if (!m_bFlowMode && GetNumberOfChildren() > 0)
        pkFound = GetChild(GetNumberOfChildren() - 1);
    SetSelectedObject(pkFound);
    if (m_iSelectedItemIndex >= 0)
        RotateToObject(GetChild(static_cast<unsigned int>(m_iSelectedItemIndex)));
    return false;
}

bool CGUICarousel::Increase()
{
    const int iIndex = m_iSelectedItemIndex + 1;
    CGUIObject* pkFound = nullptr;
    // Outside flow mode it wraps from the last child to the first; in flow mode it stops at the
    // end as in Decrease.
    if (iIndex >= 0 && iIndex < static_cast<int>(GetNumberOfChildren()))
        pkFound = GetChild(static_cast<unsigned int>(iIndex));
    else if (!m_bFlowMode)
        pkFound = GetChild(0);
    SetSelectedObject(pkFound);
    if (m_iSelectedItemIndex >= 0)
        RotateToObject(GetChild(static_cast<unsigned int>(m_iSelectedItemIndex)));
    return false;
}

bool CGUICarousel::DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const unsigned int&)
{
    if (!m_bRotateByCursorKeys)
        return false;
    bool bForward = false;
    // Vertical carousels react to Up and Down, horizontal ones to Left and Right; Up or Left means
    // Increase unless ms_bInvertInput flips it, and other keys are not handled (false).
    if (m_bVertical && (eKeyID == KEYID_UP || eKeyID == KEYID_DOWN))
        bForward = eKeyID == KEYID_UP;
    else if (!m_bVertical && (eKeyID == KEYID_LEFT || eKeyID == KEYID_RIGHT))
        bForward = eKeyID == KEYID_LEFT;
    else
        return false;
    if (ms_bInvertInput)
        bForward = !bForward;
    if (bForward)
        Increase();
    else
        Decrease();
    return true;
}

void CGUICarousel::SetWidth(const float& fWidth)
{
    // Child positions depend on the carousel's size, so every resize re-arranges.
    CGUIObject::SetWidth(fWidth);
    ArrangeChildren();
}

void CGUICarousel::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    ArrangeChildren();
}

bool CGUICarousel::SetValue(const CGUIValue& kValue)
{
    // Negative values are not turned to; observers are told the value as given in every case.
    const int iIndex = kValue.ToInt();
    if (iIndex >= 0)
        RotateToObject(GetChild(static_cast<unsigned int>(iIndex)));
    if (CDataPoolConnector* pkConnector = FindDataPoolConnector())
        pkConnector->NotifyObservers(kValue, this, 0, 0);
    return true;
}

void CGUICarousel::EnforceFocusBehaviour()
{
    int iIndex = 0;
    // Only the selected child may take the focus.
    for (ListNode<CGUIObject*>* pkNode = GetChildren().GetFirstNode(); pkNode; pkNode = pkNode->pNext, ++iIndex)
        pkNode->value->SetFocussable(iIndex == m_iSelectedItemIndex);
}

bool CGUICarousel::AddObject(CGUIObject* pkObject)
{
    if (!CGUICompositeObject::AddObject(pkObject))
        return false;
    try
    {
        // This rectangle is what ArrangeChildren scales and what RemoveObject and
        // RestoreStoredSizes give back.
        m_vSizeStorage.push_back(sSizeStorage{pkObject, CGUIRect(pkObject->GetRelXPos(), pkObject->GetRelYPos(),
                                                                 pkObject->GetRelXPos() + pkObject->GetWidth(),
                                                                 pkObject->GetRelYPos() + pkObject->GetHeight())});
    }
    catch (const CGUIOutOfMemoryException&)
    {
        // A child whose size cannot be kept would never get it back: it goes.
        CGUICompositeObject::RemoveObject(pkObject);
        CGUITextIntake::Say("CGUICarousel::AddObject",
                            "The child of ID %u does not fit into the free memory; it is refused.\n",
                            static_cast<unsigned int>(pkObject->GetID()));
        return false;
    }
    EnforceFocusBehaviour();
    ArrangeChildren();
    return true;
}

void CGUICarousel::RemoveObject(CGUIObject* pkObject)
{
    for (eC_TCheckedVector<sSizeStorage>::iterator kIt = m_vSizeStorage.begin(); kIt != m_vSizeStorage.end(); ++kIt)
        if (kIt->pkObject == pkObject)
        {
            // The child leaves with its recorded size, not the depth-scaled one.
            pkObject->SetWidth(kIt->kRect.GetWidth());
            pkObject->SetHeight(kIt->kRect.GetHeight());
            m_vSizeStorage.erase(kIt);
            break;
        }
    CGUICompositeObject::RemoveObject(pkObject);
    // A selection past the new end falls back to the first child.
    if (m_iSelectedItemIndex >= static_cast<int>(GetNumberOfChildren()))
        m_iSelectedItemIndex = 0;
    EnforceFocusBehaviour();
    ArrangeChildren();
}

void CGUICarousel::RestoreStoredSizes()
{
    for (const sSizeStorage& kEntry : m_vSizeStorage)
    {
        kEntry.pkObject->SetWidth(kEntry.kRect.GetWidth());
        kEntry.pkObject->SetHeight(kEntry.kRect.GetHeight());
    }
}

void CGUICarousel::ReadFromStream()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(CAROUSEL_CLASS_VERSION, CAROUSEL_OLDEST_CLASS_VERSION);
    // Version 4 and later records hold the children before the carousel's fields, inside comment
    // tags, as WriteToStream writes them; older records have the fields first and the children
    // after them.
    if (uiVersion >= 4)
    {
        // The composite deletes its old children, whose records go with them.
        m_vSizeStorage.clear();
        // Clearing first keeps the records of deleted children from being found by pointer.
        CGUICompositeObject::ReadFromStream();
        kReader.DeleteCommentTag("GUICarousel");
    }
    const int iSelected = kReader.ReadInt("SelectedItemIndex");
    m_bRotateByCursorKeys = kReader.ReadBool("RotateByCursorKeys");
    // A non-finite radius or perspective factor falls back to the default from Init.
    m_fRadius = FiniteOr(kReader.ReadFloat("Radius"), 50.0f);
    const float fTilt = kReader.ReadFloat("TiltAngle");
    m_uiNumberOfEntries = static_cast<unsigned int>(kReader.ReadInt("NumberOfEntries"));
    m_bFlowMode = kReader.ReadBool("FlowMode");
    m_fPerspectiveFactor = FiniteOr(kReader.ReadFloat("PerspectiveFactor"), 0.5f);
    // Vertical exists from version 3 on; older records leave the current value.
    if (uiVersion >= 3)
        m_bVertical = kReader.ReadBool("Vertical");
    if (uiVersion >= 4)
        kReader.DeleteCommentTag("/GUICarousel");
    else
    {
        m_vSizeStorage.clear();
        CGUICompositeObject::ReadFromStream();
    }
    // Tilt and layout are applied once the children are in; then the rotation is set so the stored
    // selection stands at the front.
    SetTiltDegrees(fTilt);
    ArrangeChildren();
    m_iSelectedItemIndex = iSelected;
    EnforceFocusBehaviour();
    if (iSelected >= 0 && iSelected < static_cast<int>(GetNumberOfChildren()))
    {
        m_fRotation = -(static_cast<float>(iSelected) * GetAngleStep());
        ArrangeChildren();
        SetSelectedObject(GetChild(static_cast<unsigned int>(iSelected)));
    }
}

void CGUICarousel::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CAROUSEL_CLASS_VERSION);
    // Children are written at their recorded sizes, not the depth-scaled ones; ArrangeChildren at
    // the end scales them again.
    RestoreStoredSizes();
    CGUICompositeObject::WriteToStream(false);
    kWriter.WriteCommentTag("GUICarousel");
    kWriter.WriteInt(m_iSelectedItemIndex, "SelectedItemIndex");
    kWriter.WriteBool(m_bRotateByCursorKeys, "RotateByCursorKeys");
    kWriter.WriteFloat(m_fRadius, "Radius");
    // The tilt goes out in degrees, the unit SetTiltDegrees reads back.
    kWriter.WriteFloat(m_fTilt / cfDegToRad, "TiltAngle");
    kWriter.WriteInt(static_cast<int>(m_uiNumberOfEntries), "NumberOfEntries");
    kWriter.WriteBool(m_bFlowMode, "FlowMode");
    kWriter.WriteFloat(m_fPerspectiveFactor, "PerspectiveFactor");
    kWriter.WriteBool(m_bVertical, "Vertical");
    kWriter.WriteCommentTag("/GUICarousel");
    WriteStreamingFooter(bWriteClassID);
    ArrangeChildren();
}
