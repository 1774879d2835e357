/*
 * Keeps the focused descendant centred by sliding the container itself toward a set point, and
 * turns drags into four-way focus steps. GetFocus records the newly focused descendant as target
 * and (re)starts the animation timer. DoAnimate then moves the container a fraction of the
 * remaining offset on each tick and stops once it snaps into place. DoDrag and DoDragEnd bracket a
 * drag: focus-container mode is forced on for its duration and the saved setting is restored at
 * its end. The inertia, centre and sensitivity values are streamed between the composite object's
 * own data and this class's comment tags.
 */
#include "Include/Core/Control/GUICenterFocusContainer.h"

#include "Include/Core/Control/GUI.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "core/GUITimer.h"
#include "dynamics/GUILayoutHelper.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

#include <cmath>

namespace
{
CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

// Inertia is the divisor of the offset per tick: at 15, each tick at step factor 1 covers one
// fifteenth of the remaining distance.
const float cfDefaultInertia = 15.0f;
}  // namespace

CGUICenterFocusContainer::CGUICenterFocusContainer()
    : m_kFocusTarget(nullptr),
      m_bCenterOnChildrenOnly(false),
      m_fInertiaX(cfDefaultInertia),
      m_fInertiaY(cfDefaultInertia),
      m_fCenterX(0.0f),
      m_fCenterY(0.0f),
      m_fDragSumX(0.0f),
      m_fDragSumY(0.0f),
      m_uiVerticalDragSensitivity(30),
      m_uiHorizontalDragSensitivity(30),
      m_bSavedFocusContainer(IsFocusContainer()),
      m_bDragging(false)
{
    // The callback is registered at construction, but DoAnimate removes it at once while there is
    // no focus target.
    Timer().AddAnimationCallback(ANIMATION_INTERVAL, this);
    SetFocussable(false);
    SetDisabled(false);
    SetXMLTag("GUICenterFocusContainer");
}

CGUICenterFocusContainer::~CGUICenterFocusContainer()
{
    Timer().RemoveAnimationCallback(this);
    m_kFocusTarget = nullptr;
}

void CGUICenterFocusContainer::GetFocus()
{
    CGUIObject* pkFocussed = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    if (pkFocussed && pkFocussed->IsDescendantOf(this) &&
        (!m_bCenterOnChildrenOnly || pkFocussed->GetParent() == this))
    {
        // Removed and added again so that the animation restarts toward the new target, even after
        // an earlier run stopped at its snap.
        Timer().RemoveAnimationCallback(this);
        Timer().AddAnimationCallback(ANIMATION_INTERVAL, this);
        m_kFocusTarget = pkFocussed;
    }
    CGUICompositeObject::GetFocus();
}

void CGUICenterFocusContainer::DoAnimate(const float& fStepFactor)
{
    CGUIObject* pkTarget = m_kFocusTarget.Get();
    if (!pkTarget)
    {
        Timer().RemoveAnimationCallback(this);
        return;
    }
    const CGUIObject* pkParent = GetParent();
    const float fParentX = pkParent ? pkParent->GetCurrentAbsXPos() : 0.0f;
    const float fParentY = pkParent ? pkParent->GetCurrentAbsYPos() : 0.0f;
    // The offset from the target's centre to the centre point, which is relative to the parent's
    // absolute position. Example: parent at 100, centre 200, target at 250 with width 100 gives
    // 100 + 200 - 300 = 0, already centred.
    const float fDX = fParentX + m_fCenterX - (pkTarget->GetCurrentAbsXPos() + pkTarget->GetWidth() / 2.0f);
    const float fDY = fParentY + m_fCenterY - (pkTarget->GetCurrentAbsYPos() + pkTarget->GetHeight() / 2.0f);
    // A larger step factor means a longer tick, so the divisor shrinks and the step grows. The
    // negated comparisons also clamp a NaN to 1, so one tick never moves past the whole offset.
    float fKX = m_fInertiaX / fStepFactor;
    float fKY = m_fInertiaY / fStepFactor;
    if (!(fKX >= 1.0f))
        fKX = 1.0f;
    if (!(fKY >= 1.0f))
        fKY = 1.0f;
    const float fX = GetRelXPos();
    const float fY = GetRelYPos();
    // An inertia of zero or less leaves that axis fixed: the container never moves along it.
    if (m_fInertiaX > 0.0f)
        SetRelXPos(fX + fDX / fKX);
    if (m_fInertiaY > 0.0f)
        SetRelYPos(fY + fDY / fKY);
    // The remaining distance is measured in steps of the base inertia. At inertia 15, an offset of
    // 150 gives 10, and the tick moves the container by 10.
    const float fRestX = m_fInertiaX > 0.0f ? std::fabs(fDX / m_fInertiaX) : 0.0f;
    const float fRestY = m_fInertiaY > 0.0f ? std::fabs(fDY / m_fInertiaY) : 0.0f;
    if (fRestX <= SNAP_DISTANCE && fRestY <= SNAP_DISTANCE)
    {
        Timer().RemoveAnimationCallback(this);
        // Snaps from the position before this tick's step, so the container lands exactly on the
        // offset. The callback stays off until GetFocus restarts it.
        if (m_fInertiaX > 0.0f)
            SetRelXPos(fX + fDX);
        if (m_fInertiaY > 0.0f)
            SetRelYPos(fY + fDY);
    }
    InvalidateChildren();
}

bool CGUICenterFocusContainer::DoDrag(const float& fDeltaX, const float& fDeltaY, const float&, const float&)
{
    // The first drag event of a gesture clears the sums and saves the focus-container setting for
    // DoDragEnd to restore.
    if (!m_bDragging)
    {
        m_fDragSumX = 0.0f;
        m_fDragSumY = 0.0f;
        m_bSavedFocusContainer = IsFocusContainer();
        SetFocusContainer(true);
        m_bDragging = true;
    }
    m_fDragSumX += fDeltaX;
    m_fDragSumY += fDeltaY;
    CGUI& kRoot = CGUI::GetInstance();
    const float fSH = static_cast<float>(m_uiHorizontalDragSensitivity);
    // Each full sensitivity step moves focus once, and the remainder carries over. With
    // sensitivity 30 and a sum of 75, focus moves left twice and 15 is kept. A positive X sum goes
    // left and a positive Y sum goes up, against the drag. A sensitivity of 0 disables that axis.
    if (m_uiHorizontalDragSensitivity != 0)
        while (std::fabs(m_fDragSumX) > fSH)
        {
            if (m_fDragSumX >= 0.0f)
            {
                m_fDragSumX -= fSH;
                kRoot.FourWayFocusNext(FOURWAY_LEFT);
            }
            else
            {
                m_fDragSumX += fSH;
                kRoot.FourWayFocusNext(FOURWAY_RIGHT);
            }
        }
    const float fSV = static_cast<float>(m_uiVerticalDragSensitivity);
    if (m_uiVerticalDragSensitivity != 0)
        while (std::fabs(m_fDragSumY) > fSV)
        {
            if (m_fDragSumY >= 0.0f)
            {
                m_fDragSumY -= fSV;
                kRoot.FourWayFocusNext(FOURWAY_UP);
            }
            else
            {
                m_fDragSumY += fSV;
                kRoot.FourWayFocusNext(FOURWAY_DOWN);
            }
        }
    // The drag counts as handled only if at least one axis reacts to it.
    return m_uiHorizontalDragSensitivity != 0 || m_uiVerticalDragSensitivity != 0;
}

bool CGUICenterFocusContainer::DoDragEnd(const float&, const float&)
{
    // Without a matching DoDrag there is no saved setting to restore.
    if (!m_bDragging)
        return false;
    m_bDragging = false;
    SetFocusContainer(m_bSavedFocusContainer);
    return true;
}

void CGUICenterFocusContainer::ReadFields()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    m_bCenterOnChildrenOnly = kReader.ReadBool("CenterOnChildrenOnly");
    // A NaN or infinity would send the container nowhere.
    m_fInertiaX = CGUILayoutHelper::ReadFiniteFloat("InertiaX", cfDefaultInertia);
    m_fInertiaY = CGUILayoutHelper::ReadFiniteFloat("InertiaY", cfDefaultInertia);
    m_fCenterX = CGUILayoutHelper::ReadFiniteFloat("CenterX", 0.0f);
    m_fCenterY = CGUILayoutHelper::ReadFiniteFloat("CenterY", 0.0f);
    m_uiVerticalDragSensitivity = static_cast<unsigned int>(kReader.ReadInt("VerticalDragSensitivity"));
    m_uiHorizontalDragSensitivity = static_cast<unsigned int>(kReader.ReadInt("HorizontalDragSensitivity"));
}

void CGUICenterFocusContainer::ReadFromStream()
{
    const unsigned int uiVersion =
        ReadStreamingHeader(CENTERFOCUSCONTAINER_CLASS_VERSION, CENTERFOCUSCONTAINER_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // From version 3 on, the base data comes first and this class's fields sit between comment
    // tags. Older streams hold the fields before the base data.
    if (uiVersion >= 3)
    {
        CGUICompositeObject::ReadFromStream();
        kReader.DeleteCommentTag("GUICenterFocusContainer");
        ReadFields();
        kReader.DeleteCommentTag("/GUICenterFocusContainer");
    }
    else
    {
        ReadFields();
        CGUICompositeObject::ReadFromStream();
    }
}

void CGUICenterFocusContainer::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID,
                         CENTERFOCUSCONTAINER_CLASS_VERSION);
    // Always written in the newest layout, which matches the version-3-and-later branch of
    // ReadFromStream.
    CGUICompositeObject::WriteToStream(false);
    kWriter.WriteCommentTag("GUICenterFocusContainer");
    kWriter.WriteBool(m_bCenterOnChildrenOnly, "CenterOnChildrenOnly");
    kWriter.WriteFloat(m_fInertiaX, "InertiaX");
    kWriter.WriteFloat(m_fInertiaY, "InertiaY");
    kWriter.WriteFloat(m_fCenterX, "CenterX");
    kWriter.WriteFloat(m_fCenterY, "CenterY");
    kWriter.WriteInt(static_cast<int>(m_uiVerticalDragSensitivity), "VerticalDragSensitivity");
    kWriter.WriteInt(static_cast<int>(m_uiHorizontalDragSensitivity), "HorizontalDragSensitivity");
    kWriter.WriteCommentTag("/GUICenterFocusContainer");
    WriteStreamingFooter(bWriteClassID);
}
