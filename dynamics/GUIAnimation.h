#ifndef GUIANIMATION_H
#define GUIANIMATION_H

#include "core/GUIAnimatable.h"
#include "core/GUIIDTypes.h"
#include "dynamics/GUIAnimatedAttribute.h"
#include "resources/GUIStreamableObject.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

class CGUIAnimationObserver;
class CGUIObject;

// The base of every timer-driven animation of a GUI object. It registers with the
// animation handler, which owns it from construction on and gives it its ID;
// finds its object (by ID at every start, so an object loaded after the
// animation is still found); runs on the framework timer, handing each step the
// time since the start; ends the run after its duration; and tells its observers
// (animation chains) every change of status, newest observer first.
//
// A type implements ApplyAnimation (what one step does at an elapsed time) and,
// where it takes start values from the object, InitAttributes; it may act on its
// own status in OnStatusChanged before calling the base, which tells the
// observers. GUI task only.
class CGUIAnimation : public CGUIAnimatable, public CGUIStreamableObject
{
public:
    // The value 1 is never told.
    enum AnimationStatus_t
    {
        ANIMATION_STARTED = 0,
        ANIMATION_STOPPED = 2,
        ANIMATION_FINISHED = 3,
        ANIMATION_DELETED = 4
    };

    typedef eC_TListDoubleLinked<CGUIAnimatedAttribute> AttributeList_t;
    typedef eC_TListDoubleLinked<CGUIAnimationObserver*> ObserverList_t;

    static const char XMLTAG_ANIMATIONCLASSID[];

    CGUIAnimation();
    // The object is kept as given: its ID stays 0, so a start does not look it up.
    CGUIAnimation(CGUIObject* pkObject, unsigned int uiDuration, unsigned int uiStepTime,
                  bool bDeleteAfterFinish);
    // Tells the observers ANIMATION_STOPPED (when running) and ANIMATION_DELETED
    // directly, without the types' reactions, and leaves the handler's list.
    virtual ~CGUIAnimation();

    // One step: hands the elapsed time to ApplyAnimation; at the end of the run,
    // stops, reports ANIMATION_FINISHED and, with delete-after-finish, has the
    // handler delete the animation.
    virtual void DoAnimate(const float& fStepFactor);
    // Nothing when running already or when the ID is 0.
    virtual void StartAnimation();
    // Nothing unless running with a non-zero ID.
    virtual void StopAnimation();

    // Sets the object's attributes for the elapsed time in ms, which at the last
    // step may exceed the duration.
    virtual void ApplyAnimation(unsigned int uiElapsed) = 0;
    // Called at every start before the first step.
    virtual void InitAttributes();

    // The common part of every animation record.
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    // Tells every observer, newest first.
    virtual void OnStatusChanged(AnimationStatus_t eStatus);

    unsigned int GetDuration() const { return m_uiDuration; }
    void SetDuration(unsigned int uiDuration) { m_uiDuration = uiDuration; }
    unsigned int GetStepTime() const { return m_uiStepTime; }
    void SetStepTime(unsigned int uiStepTime) { m_uiStepTime = uiStepTime; }
    unsigned int GetStartTime() const { return m_uiStartTime; }

    AnimationHandle_t GetAnimationID() const { return m_uiAnimationID; }
    // The handler keeps its index of IDs up to date.
    void SetAnimationID(AnimationHandle_t uiID);

    CGUIObject* GetAnimatedObject() const { return m_pkAnimatedObject; }
    ObjectHandle_t GetAnimatedObjectID() const { return m_uiAnimatedObjectID; }
    // The object is used as given until a start finds its ID names another object.
    void SetAnimatedObject(CGUIObject* pkObject) { m_pkAnimatedObject = pkObject; }
    void SetAnimatedObjectID(ObjectHandle_t uiID) { m_uiAnimatedObjectID = uiID; }

    bool GetDeleteAfterFinish() const { return m_bDeleteAfterFinish; }
    void SetDeleteAfterFinish(bool bDelete) { m_bDeleteAfterFinish = bDelete; }

    // A new observer is told first. Null is ignored.
    void AddObserver(CGUIAnimationObserver* pkObserver);
    // Removes the first entry holding the observer.
    void RemoveObserver(CGUIAnimationObserver* pkObserver);
    bool HasObserver(CGUIAnimationObserver* pkObserver) const;

    void AddAnimatedAttribute(const CGUIAnimatedAttribute& kAttribute);
    // The attribute at the index; an index at or past the end throws int 0.
    CGUIAnimatedAttribute& GetAnimatedAttribute(const unsigned int& uiIndex) const;
    unsigned int GetAnimatedAttributeCount() const;
    void RemoveAnimatedAttributes();

protected:
    enum
    {
        ANIMATION_CLASS_VERSION = 2
    };

    // The object's area before and after a change: setting a position or size
    // does not invalidate by itself.
    void InvalidateAnimatedObject() const;

    // Sets one attribute of the object: x, y, width, height or alpha; any other
    // attribute sets nothing. An alpha keeps the low 8 bits of the value truncated
    // toward zero, as the target converts it (270.4 gives 14).
    static void SetObjectAttribute(CGUIObject& kObject, CGUIAnimatedAttribute::AnimatedAttribute_t eAttribute,
                                   float fValue);
    // The eased value of attribute entry n at the elapsed time.
    float GetAttributeValue(unsigned int uiIndex, unsigned int uiElapsed) const;
    // A group of an attribute record: "<group>", "EasingType", the start and the
    // target under their tags, "/<group>".
    static CGUIAnimatedAttribute ReadAttributeGroup(const char* pcGroup,
                                                    CGUIAnimatedAttribute::AnimatedAttribute_t eAttribute,
                                                    const char* pcStartTag, const char* pcTargetTag);
    static void WriteAttributeGroup(const char* pcGroup, const CGUIAnimatedAttribute& kAttribute,
                                    const char* pcStartTag, const char* pcTargetTag);
    // An easing type as the files hold it: an int of which the low byte counts.
    static CGUIEasing::EasingType_t ReadEasing(const char* pcTag);

private:
    void Init();
    // The tree's object of that ID, or null (also without a GUI root).
    static CGUIObject* FindObject(ObjectHandle_t uiID);
    // Reports to the observers without the types' reactions.
    void TellObservers(AnimationStatus_t eStatus);

    CGUIAnimation(const CGUIAnimation&);
    CGUIAnimation& operator=(const CGUIAnimation&);

    AttributeList_t* m_pkAttributes;
    AnimationHandle_t m_uiAnimationID;
    unsigned int m_uiDuration;
    unsigned int m_uiStepTime;
    unsigned int m_uiStartTime;
    ObjectHandle_t m_uiAnimatedObjectID;
    CGUIObject* m_pkAnimatedObject;
    ObserverList_t m_kObservers;
    bool m_bDeleteAfterFinish;
};

#endif
