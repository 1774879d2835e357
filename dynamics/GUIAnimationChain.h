#ifndef GUIANIMATIONCHAIN_H
#define GUIANIMATIONCHAIN_H

#include "core/GUIAnimatable.h"
#include "core/GUIIDTypes.h"
#include "dynamics/GUIAnimationObserver.h"
#include "resources/GUIStreamableObject.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

// A sequence of animations started and stopped as a whole by its ID. Like an
// animation, a chain registers with the animation handler at construction, which
// owns it from then on and gives it its ID.
//
// Two modes. Chained: members run one after another, each started its offset
// after its predecessor stopped (the first its offset after the chain's start).
// Timeline: members start at their offsets from the chain's start, those of
// equal offset together. Either may repeat (cyclic). The chain learns what its
// members do by observing them and keeps its own timer entry for the waits
// between starts; every arming of that entry fires once.
//
// The record: "AnimationChain", "ClassVersion", "ChainType", "AnimationChainID",
// "CyclicAnimation" (version 2 on), "NofAnimations" and that many entries
// "Animation", "AnimationID", "AnimationOffset", "/Animation"; "/AnimationChain".
// GUI task only.
class CGUIAnimationChain : public CGUIAnimatable, public CGUIAnimationObserver, public CGUIStreamableObject
{
public:
    enum ChainType_t
    {
        PARALLEL_ANIMATION = 0,
        CHAINED_ANIMATION = 1
    };

    enum
    {
        ANIMATION_CHAIN_CLASS_VERSION = 2
    };

    // A member; two entries are equal when they hold the same animation.
    struct AnimationInfo_t
    {
        AnimationInfo_t(CGUIAnimation* pkAnim = nullptr, unsigned int uiOff = 0)
            : pkAnimation(pkAnim), uiOffset(uiOff)
        {
        }
        bool operator==(const AnimationInfo_t& kOther) const { return pkAnimation == kOther.pkAnimation; }

        CGUIAnimation* pkAnimation;
        unsigned int uiOffset;
    };
    typedef eC_TListDoubleLinked<AnimationInfo_t> InfoList_t;

    CGUIAnimationChain();
    // Deletes every member animation through the handler, then leaves its list.
    virtual ~CGUIAnimationChain();

    // Its argument is not used: every arming fires once.
    virtual void DoAnimate(const float& fStepFactor);
    virtual void StartAnimation();
    // Stops every member and resets the chain.
    virtual void StopAnimation();
    // While the chain's own timer entry is armed or any member runs.
    virtual bool IsAnimating() const;
    virtual void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation);
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    // Null is ignored. Chained: appended, and the chain starts over at its first
    // member. Timeline: inserted after the entries of equal or smaller offset.
    // Where the heap holds no room for the member, it is left out, with a line.
    void AddAnimation(CGUIAnimation* pkAnimation, unsigned int uiOffset);

    void ResetAnimation();
    void StartNextAnimation();
    void GetNextParallelAnimation();
    // Collects the members of exactly this offset as the next group; whether any has it.
    bool GetNextAnimationsForOffset(const unsigned int& uiOffset);

    AnimationHandle_t GetAnimationChainID() const { return m_uiAnimationChainID; }
    void SetAnimationChainID(AnimationHandle_t uiID) { m_uiAnimationChainID = uiID; }

    unsigned char GetChainType() const { return m_ubChainType; }
    // Meant for a chain without members: the order of the members is not redone.
    void SetChainType(ChainType_t eType) { m_ubChainType = static_cast<unsigned char>(eType); }
    bool IsCyclic() const { return m_bCyclic; }
    void SetCyclic(bool bCyclic) { m_bCyclic = bCyclic; }
    unsigned int GetMemberCount() const { return m_kMembers.GetQuantity(); }

private:
    CGUIAnimationChain(const CGUIAnimationChain&);
    CGUIAnimationChain& operator=(const CGUIAnimationChain&);

    bool IsChained() const { return m_ubChainType != PARALLEL_ANIMATION; }
    // Puts the entry in its place among the members; false where it found no room.
    bool AddEntry(const AnimationInfo_t& kInfo);
    void Arm(unsigned int uiInterval);
    void Disarm();
    // Chained: starts the member at the position now (offset 0) or arms the timer
    // with its offset.
    void ScheduleAtPosition();
    // Stops every member without reacting to the reports that causes.
    void StopMembers();
    void OnChainedStatus(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation);
    void OnMemberDeleted(CGUIAnimation* pkAnimation);
    static void RemoveEntries(InfoList_t& kList, CGUIAnimation* pkAnimation);

    InfoList_t m_kMembers;
    // Chained: the next member to start; null past the end.
    InfoList_t::Node* m_pkPosition;
    InfoList_t m_kNextGroup;
    unsigned char m_ubChainType;
    unsigned int m_uiCurrentOffset;
    bool m_bCyclic;
    AnimationHandle_t m_uiAnimationChainID;
    bool m_bEnding;
    // Timeline: between a start and the end or a stop.
    bool m_bRunning;
    // Set while the chain itself stops its members, whose reports it then ignores.
    bool m_bStoppingMembers;
    bool m_bDestroying;
};

#endif
