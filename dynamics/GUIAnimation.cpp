/*
 * Implements the animation base. Each instance registers with the animation handler on
 * construction and takes a timer callback when started. On every step it turns the clock into the
 * time since the start and passes that time to the type's ApplyAnimation. A run ends on the first
 * step at or past the duration: that step removes the callback and reports STOPPED and then
 * FINISHED. Status reaches the observers through OnStatusChanged, which types override, or
 * directly through TellObservers from the destructor. The class also keeps the attribute list that
 * types fill and read by index, and it reads and writes the common record that every type's stream
 * code wraps.
 */
#include "dynamics/GUIAnimation.h"

#include "Include/Core/Control/GUI.h"
#include "Include/Core/Control/GUIObject.h"
#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"
#include "comps/eC/code/eC_Saturate.h"
#include "dynamics/GUIAnimationHandler.h"
#include "dynamics/GUIAnimationObserver.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

const char CGUIAnimation::XMLTAG_ANIMATIONCLASSID[] = "AnimationClassID";

CGUIAnimation::CGUIAnimation()
    : m_pkAttributes(nullptr), m_uiAnimationID(0), m_uiDuration(0), m_uiStepTime(0), m_uiStartTime(0),
      m_uiAnimatedObjectID(0), m_pkAnimatedObject(nullptr), m_bDeleteAfterFinish(false)
{
    // Both constructors register here, so every animation is in the handler's list before anything
    // else touches it, whether it was loaded or built in code.
    Init();
}

CGUIAnimation::CGUIAnimation(CGUIObject* pkObject, unsigned int uiDuration, unsigned int uiStepTime,
                             bool bDeleteAfterFinish)
    : m_pkAttributes(nullptr), m_uiAnimationID(0), m_uiDuration(uiDuration), m_uiStepTime(uiStepTime),
      m_uiStartTime(0), m_uiAnimatedObjectID(0), m_pkAnimatedObject(pkObject),
      m_bDeleteAfterFinish(bDeleteAfterFinish)
{
    Init();
}

void CGUIAnimation::Init()
{
    CGUIComponentManager::GetInstance().GetAnimationHandler().AddAnimation(this);
    m_kObservers.RemoveAll();
    SetXMLTag("GUIAnimation");
}

CGUIAnimation::~CGUIAnimation()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // The stopped notice goes out only when the timer still exists and runs this animation; the
    // deleted notice goes out in every case.
    if (m_uiAnimationID != 0 && kRegistry.HasTimer() && kRegistry.GetTimer().IsAnimating(this))
    {
        kRegistry.GetTimer().RemoveAnimationCallback(this);
        TellObservers(ANIMATION_STOPPED);
    }
    TellObservers(ANIMATION_DELETED);

    // The handler is asked only when it exists, so destruction does not depend on it still being
    // there.
    if (kRegistry.HasAnimationHandler())
        kRegistry.GetAnimationHandler().NotifyOfDestruction(this);

    // The attributes are freed only after the observers are told, so an observer that reads them
    // during ANIMATION_DELETED still finds them.
    delete m_pkAttributes;
    m_kObservers.RemoveAll();
}

CGUIObject* CGUIAnimation::FindObject(ObjectHandle_t uiID)
{
    return CGUI::ms_pkInstance ? CGUI::ms_pkInstance->GetObjectByID(uiID, false) : nullptr;
}

void CGUIAnimation::StartAnimation()
{
    if (IsAnimating() || m_uiAnimationID == 0)
        return;

    // An ID names the object to animate; a pointer given without one stays.
    if (m_uiAnimatedObjectID != 0 &&
        (!m_pkAnimatedObject || m_pkAnimatedObject->GetID() != m_uiAnimatedObjectID))
        m_pkAnimatedObject = FindObject(m_uiAnimatedObjectID);

    // This runs after the object lookup, so start values taken from the object come from the one
    // this run animates, and before the start time is read, so the setup does not count as elapsed
    // time.
    InitAttributes();

    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    CGUITimer& kTimer = kRegistry.GetTimer();
    m_uiStartTime = kTimer.GetTime();
    // A step time of 0 is replaced for good, so a later WriteToStream stores the handler's default
    // instead of 0.
    if (m_uiStepTime == 0)
        m_uiStepTime = kRegistry.GetAnimationHandler().GetDefaultStepTime();
    kTimer.AddAnimationCallback(m_uiStepTime, this);
    OnStatusChanged(ANIMATION_STARTED);
}

void CGUIAnimation::StopAnimation()
{
    if (!IsAnimating() || m_uiAnimationID == 0)
        return;
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    OnStatusChanged(ANIMATION_STOPPED);
}

void CGUIAnimation::DoAnimate(const float&)
{
    // Unsigned subtraction: a start at 0xFFFFFFF0 and a clock at 0x10 give 32 ms.
    const unsigned int uiElapsed = CGUIComponentManager::GetInstance().GetTimer().GetTime() - m_uiStartTime;
    // Compared as elapsed time, which stays right when the clock wraps during a run.
    if (uiElapsed < m_uiDuration)
    {
        ApplyAnimation(uiElapsed);
        return;
    }

    // The last step gets the real elapsed time; the curves clamp it to the target.
    ApplyAnimation(uiElapsed);
    // Observers therefore hear ANIMATION_STOPPED first and ANIMATION_FINISHED second.
    StopAnimation();
    OnStatusChanged(ANIMATION_FINISHED);
    if (m_bDeleteAfterFinish)
    {
        // Deletes this animation: nothing of it may be touched afterwards.
        CGUIComponentManager::GetInstance().GetAnimationHandler().RemoveAnimation(this);
    }
}

// Empty in the base, so the attribute entries keep the start values they were given.
void CGUIAnimation::InitAttributes() {}

void CGUIAnimation::OnStatusChanged(AnimationStatus_t eStatus)
{
    TellObservers(eStatus);
}

void CGUIAnimation::TellObservers(AnimationStatus_t eStatus)
{
    // An observer may leave the list, or make others leave it, while it is told.
    for (ObserverList_t::SafeIterator kIter = m_kObservers.GetBeginSafe(); kIter.IsInsideList(); ++kIter)
    {
        CGUIAnimationObserver* pkObserver = *kIter;
        if (pkObserver)
            pkObserver->OnStatusChanged(eStatus, this);
    }
}

void CGUIAnimation::AddObserver(CGUIAnimationObserver* pkObserver)
{
    if (pkObserver)
        m_kObservers.Add(pkObserver);
}

void CGUIAnimation::RemoveObserver(CGUIAnimationObserver* pkObserver)
{
    // This is a linear walk from the head. It returns right after the removal, so the removed
    // node's next pointer is never followed.
    for (ObserverList_t::Node* pkNode = m_kObservers.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        if (pkNode->value == pkObserver)
        {
            m_kObservers.Remove(pkNode);
            return;
        }
    }
}

bool CGUIAnimation::HasObserver(CGUIAnimationObserver* pkObserver) const
{
    for (ObserverList_t::Node* pkNode = m_kObservers.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        if (pkNode->value == pkObserver)
            return true;
    }
    return false;
}

void CGUIAnimation::AddAnimatedAttribute(const CGUIAnimatedAttribute& kAttribute)
{
    // The list exists only once an attribute is added; until then the count is 0 and every index
    // throws.
    if (!m_pkAttributes)
        m_pkAttributes = new AttributeList_t;
    if (m_pkAttributes)
        m_pkAttributes->AddAtEnd(kAttribute);
}

CGUIAnimatedAttribute& CGUIAnimation::GetAnimatedAttribute(const unsigned int& uiIndex) const
{
    if (m_pkAttributes)
    {
        unsigned int uiPosition = 0;
        for (AttributeList_t::Node* pkNode = m_pkAttributes->GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        {
            // Post-increment compares the position before counting the node, so index 0 is the
            // first node reached.
            if (uiPosition++ == uiIndex)
                return pkNode->value;
        }
    }
    throw 0;
}

unsigned int CGUIAnimation::GetAnimatedAttributeCount() const
{
    return m_pkAttributes ? m_pkAttributes->GetQuantity() : 0;
}

void CGUIAnimation::RemoveAnimatedAttributes()
{
    // Empties the list but keeps it allocated; the destructor frees it.
    if (m_pkAttributes)
        m_pkAttributes->RemoveAll();
}

void CGUIAnimation::InvalidateAnimatedObject() const
{
    if (m_pkAnimatedObject)
        m_pkAnimatedObject->InvalidateArea();
}

void CGUIAnimation::SetAnimationID(AnimationHandle_t uiID)
{
    // The old ID is handed on with the change, and only a real change is reported: setting the
    // same ID again tells the handler nothing.
    const AnimationHandle_t uiOld = m_uiAnimationID;
    m_uiAnimationID = uiID;
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (uiOld != uiID && kRegistry.HasAnimationHandler())
        kRegistry.GetAnimationHandler().NotifyOfIDChange(this, uiOld);
}

void CGUIAnimation::ReadFromStream()
{
    // Records from version 0 on are accepted, and the returned version decides which fields
    // follow.
    const unsigned int uiVersion = ReadStreamingHeader(ANIMATION_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("GUIAnimation");
    // This goes through SetAnimationID rather than the field, so the handler learns the loaded ID.
    SetAnimationID(static_cast<AnimationHandle_t>(kReader.ReadInt("AnimationID")));
    m_uiStepTime = static_cast<unsigned int>(kReader.ReadInt("StepTime"));
    // Older records have no duration, so the value already held stays (0 after the default
    // constructor).
    if (uiVersion >= 2)
        m_uiDuration = static_cast<unsigned int>(kReader.ReadInt("Duration"));
    // The object is looked up now and again at every start, since it may not exist yet while
    // loading. An ID of 0 leaves any pointer set before untouched.
    m_uiAnimatedObjectID = kReader.ReadObjectID("AnimatedObject");
    if (m_uiAnimatedObjectID != 0)
        m_pkAnimatedObject = FindObject(m_uiAnimatedObjectID);
    m_bDeleteAfterFinish = kReader.ReadBool("DeleteAfterFinish");
    kReader.DeleteCommentTag("/GUIAnimation");
}

void CGUIAnimation::WriteToStream(const bool)
{
    // The type has written the class tag, the class ID and its own version.
    WriteStreamingHeader(false, XMLTAG_ANIMATIONCLASSID, 0, ANIMATION_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIAnimation");
    // The field order must match ReadFromStream, which reads the same tags in the same order.
    kWriter.WriteInt(static_cast<int>(m_uiAnimationID), "AnimationID");
    kWriter.WriteInt(static_cast<int>(m_uiStepTime), "StepTime");
    kWriter.WriteInt(static_cast<int>(m_uiDuration), "Duration");
    kWriter.WriteObjectID(m_uiAnimatedObjectID, "AnimatedObject");
    kWriter.WriteBool(m_bDeleteAfterFinish, "DeleteAfterFinish");
    kWriter.WriteCommentTag("/GUIAnimation");
}

void CGUIAnimation::SetObjectAttribute(CGUIObject& kObject, CGUIAnimatedAttribute::AnimatedAttribute_t eAttribute,
                                       float fValue)
{
    switch (eAttribute)
    {
    case CGUIAnimatedAttribute::ATTR_XPOS:
        kObject.SetRelXPos(fValue);
        break;
    case CGUIAnimatedAttribute::ATTR_YPOS:
        kObject.SetRelYPos(fValue);
        break;
    case CGUIAnimatedAttribute::ATTR_WIDTH:
        kObject.SetWidth(fValue);
        break;
    case CGUIAnimatedAttribute::ATTR_HEIGHT:
        kObject.SetHeight(fValue);
        break;
    // A curve that undershoots to -10 gives an alpha of 246, not 0, because the negative int wraps
    // when it is cast to unsigned.
    case CGUIAnimatedAttribute::ATTR_ALPHA:
        // Overshooting curves wrap instead of clamping.
        kObject.SetAlpha(static_cast<unsigned char>(static_cast<uint32_t>(eC_SaturateToInt(fValue))));
        break;
    default:
        break;
    }
}

float CGUIAnimation::GetAttributeValue(unsigned int uiIndex, unsigned int uiElapsed) const
{
    // Every entry is eased over the animation's single duration.
    return GetAnimatedAttribute(uiIndex).GetValue(uiElapsed, m_uiDuration);
}

CGUIEasing::EasingType_t CGUIAnimation::ReadEasing(const char* pcTag)
{
    return static_cast<CGUIEasing::EasingType_t>(
        static_cast<unsigned char>(CGUIStreamReader::GetInstance().ReadInt(pcTag)));
}

CGUIAnimatedAttribute CGUIAnimation::ReadAttributeGroup(const char* pcGroup,
                                                        CGUIAnimatedAttribute::AnimatedAttribute_t eAttribute,
                                                        const char* pcStartTag, const char* pcTargetTag)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag(pcGroup);
    const CGUIEasing::EasingType_t eEasing = ReadEasing("EasingType");
    const float fStart = kReader.ReadFloat(pcStartTag);
    const float fTarget = kReader.ReadFloat(pcTargetTag);
    // The closing tag is the group name behind a slash, as WriteAttributeGroup writes it; the
    // order of the reads must match the order of its writes.
    kReader.DeleteCommentTag("/" + eC_String(pcGroup));
    return CGUIAnimatedAttribute(eAttribute, eEasing, fStart, fTarget);
}

void CGUIAnimation::WriteAttributeGroup(const char* pcGroup, const CGUIAnimatedAttribute& kAttribute,
                                        const char* pcStartTag, const char* pcTargetTag)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag(pcGroup);
    kWriter.WriteInt(kAttribute.GetEasingType(), "EasingType");
    kWriter.WriteFloat(kAttribute.GetStartValue(), pcStartTag);
    kWriter.WriteFloat(kAttribute.GetTargetValue(), pcTargetTag);
    kWriter.WriteCommentTag("/" + eC_String(pcGroup));
}
