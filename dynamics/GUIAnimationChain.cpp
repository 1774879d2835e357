/*
 * Runs a set of member animations as one sequence, either one after another (chained) or at
 * offsets from a common start (timeline). The chain registers with the animation handler when it
 * is built, observes each member it adds, and uses one timer entry, set through Arm and cleared
 * through Disarm, for every wait. In chained mode m_pkPosition walks the member list, and each
 * member's stop or finish report, passed from OnStatusChanged to OnChainedStatus, schedules the
 * next member. In timeline mode each timer call starts m_kNextGroup, then GetNextParallelAnimation
 * collects the next offset group and arms the timer for the gap. m_bStoppingMembers and
 * m_bDestroying mute the reports the chain causes itself, and a member's deletion drops its
 * entries from both lists.
 */
#include "dynamics/GUIAnimationChain.h"

#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "dynamics/GUIAnimationHandler.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

namespace
{
// Values of one member entry: its animation ID and its offset.
const unsigned int cuiValuesPerMember = 2;
const char cacReadFromStream[] = "CGUIAnimationChain::ReadFromStream";

// Clamps a 64-bit sum to the largest 32-bit value, so a round end beyond 32 bits arms the longest
// possible wait instead of wrapping around to a short one.
unsigned int Saturate32(unsigned long long ullValue)
{
    return ullValue > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned int>(ullValue);
}
}  // namespace

CGUIAnimationChain::CGUIAnimationChain()
    : m_pkPosition(nullptr), m_ubChainType(CHAINED_ANIMATION), m_uiCurrentOffset(0), m_bCyclic(false),
      m_uiAnimationChainID(0), m_bEnding(false), m_bRunning(false), m_bStoppingMembers(false),
      m_bDestroying(false)
{
    CGUIComponentManager::GetInstance().GetAnimationHandler().AddAnimationChain(this);
    SetXMLTag("GUIAnimationChain");
}

CGUIAnimationChain::~CGUIAnimationChain()
{
    // Set first, so that stop reports from the members deleted below schedule nothing.
    m_bDestroying = true;
    // The timer must not call back into a chain that is being torn down.
    Disarm();
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // Each pass removes every entry of the first member, either through the deletion report or
    // through RemoveEntries, so the loop ends once the list is empty.
    while (InfoList_t::Node* pkFirst = m_kMembers.GetFirstNode())
    {
        CGUIAnimation* pkAnimation = pkFirst->value.pkAnimation;
        // A deleted member reports ANIMATION_DELETED, which drops its entries.
        if (kRegistry.HasAnimationHandler() && kRegistry.GetAnimationHandler().RemoveAnimation(pkAnimation))
            continue;
        // Not the handler's: it stays alive, only without this chain.
        RemoveEntries(m_kMembers, pkAnimation);
        pkAnimation->RemoveObserver(this);
    }
    // The handler drops the chain from its list, so the chain can no longer be found by its ID.
    if (kRegistry.HasAnimationHandler())
        kRegistry.GetAnimationHandler().NotifyOfDestruction(this);
}

void CGUIAnimationChain::Arm(unsigned int uiInterval)
{
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(uiInterval, this);
}

void CGUIAnimationChain::Disarm()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // At shutdown the timer may already be gone, and then there is no entry left to remove.
    if (kRegistry.HasTimer())
        kRegistry.GetTimer().RemoveAnimationCallback(this);
}

void CGUIAnimationChain::AddAnimation(CGUIAnimation* pkAnimation, unsigned int uiOffset)
{
    if (!pkAnimation)
        return;
    // A member is one whose deletion the chain hears of, or its entry would be
    // left behind: where the heap holds no place among the observers, or none
    // for the entry, the animation is left out.
    const bool bObserved = pkAnimation->HasObserver(this);
    if (!bObserved)
        pkAnimation->AddObserver(this);
    if (!pkAnimation->HasObserver(this) || !AddEntry(AnimationInfo_t(pkAnimation, uiOffset)))
    {
        // An observer that was already there stays, because another entry of the same animation
        // still relies on it.
        if (!bObserved)
            pkAnimation->RemoveObserver(this);
        CGUITextIntake::Say("CGUIAnimationChain::AddAnimation",
                            "No memory for animation %u; the chain goes on without it.\n",
                            pkAnimation->GetAnimationID());
    }
}

bool CGUIAnimationChain::AddEntry(const AnimationInfo_t& kInfo)
{
    if (IsChained())
    {
        if (!m_kMembers.AddAtEnd(kInfo))
            return false;
        m_pkPosition = m_kMembers.GetFirstNode();
        return true;
    }
    InfoList_t::Iterator kIter = m_kMembers.GetBegin();
    // Skips entries of equal or smaller offset, so equal offsets keep the order they were added
    // in. For example, with offsets 0, 100, 100 and 300, a new entry at 100 goes just before the
    // 300 entry.
    while (kIter.IsInsideList() && (*kIter).uiOffset <= kInfo.uiOffset)
        ++kIter;
    return kIter.IsInsideList() ? m_kMembers.AddBefore(kInfo, kIter) : m_kMembers.AddAtEnd(kInfo);
}

bool CGUIAnimationChain::IsAnimating() const
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasTimer() && kRegistry.GetTimer().IsAnimating(this))
        return true;
    for (InfoList_t::Node* pkNode = m_kMembers.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        if (pkNode->value.pkAnimation->IsAnimating())
            return true;
    }
    return false;
}

void CGUIAnimationChain::StopMembers()
{
    // The flag is restored instead of cleared, so that a nested call made from a member's stop
    // cannot unmute reports while the outer loop is still running.
    const bool bWasStopping = m_bStoppingMembers;
    m_bStoppingMembers = true;
    // A safe iterator is used because a stop may lead to a member's deletion, which removes its
    // node.
    for (InfoList_t::SafeIterator kIter = m_kMembers.GetBeginSafe(); kIter.IsInsideList(); ++kIter)
        (*kIter).pkAnimation->StopAnimation();
    m_bStoppingMembers = bWasStopping;
}

void CGUIAnimationChain::ResetAnimation()
{
    StopMembers();
    // A chained chain keeps its position; only its members are stopped.
    if (IsChained())
        return;
    Disarm();
    m_uiCurrentOffset = 0;
    m_bEnding = false;
    m_kNextGroup.RemoveAll();
    // Collects the group at offset 0, or, if there is none, the group with the smallest offset.
    // For example, offsets 200 and 500 give a current offset of 200 and the group {200}.
    if (!GetNextAnimationsForOffset(0) && m_kMembers.GetFirstNode())
    {
        // Sorted by offset: the first member has the smallest one.
        m_uiCurrentOffset = m_kMembers.GetFirstNode()->value.uiOffset;
        GetNextAnimationsForOffset(m_uiCurrentOffset);
    }
}

void CGUIAnimationChain::StartAnimation()
{
    if (m_kMembers.IsEmpty())
        return;
    if (IsChained())
    {
        // A chain that ran to its end starts over.
        if (!m_pkPosition)
            m_pkPosition = m_kMembers.GetFirstNode();
        ScheduleAtPosition();
        return;
    }
    ResetAnimation();
    InfoList_t::Node* pkFirst = m_kNextGroup.GetFirstNode();
    if (!pkFirst)
        return;
    m_bRunning = true;
    // A group at offset 0 starts at once; otherwise the first timer call comes after its offset,
    // such as 200.
    if (pkFirst->value.uiOffset == 0)
        StartNextAnimation();
    else
        Arm(pkFirst->value.uiOffset);
}

void CGUIAnimationChain::StopAnimation()
{
    StopMembers();
    Disarm();
    m_bRunning = false;
    // Stops members again under the mute, and in timeline mode rebuilds the first group so that a
    // later start begins from it.
    ResetAnimation();
}

void CGUIAnimationChain::DoAnimate(const float&)
{
    Disarm();
    // m_bEnding was set when the last group was armed for its longest duration, so this call marks
    // the end of the round.
    if (m_bEnding)
    {
        m_bEnding = false;
        ResetAnimation();
        // The reset has collected the first group again, and it starts at once, without waiting
        // for its offset.
        if (m_bCyclic)
            StartNextAnimation();
        else
            m_bRunning = false;
        return;
    }
    StartNextAnimation();
}

void CGUIAnimationChain::ScheduleAtPosition()
{
    if (!m_pkPosition)
        return;
    // Offset 0 starts the member within this call; otherwise the timer call later reaches
    // StartNextAnimation, which starts the member at the position.
    if (m_pkPosition->value.uiOffset == 0)
        StartNextAnimation();
    else
        Arm(m_pkPosition->value.uiOffset);
}

void CGUIAnimationChain::StartNextAnimation()
{
    if (IsChained())
    {
        if (!m_pkPosition)
            return;
        // The position moves first, so that reports from inside the start see the
        // member as the last started one.
        CGUIAnimation* pkAnimation = m_pkPosition->value.pkAnimation;
        m_pkPosition = m_pkPosition->pNext;
        pkAnimation->StartAnimation();
        return;
    }
    // A running member starts over.
    for (InfoList_t::SafeIterator kIter = m_kNextGroup.GetBeginSafe(); kIter.IsInsideList(); ++kIter)
    {
        CGUIAnimation* pkAnimation = (*kIter).pkAnimation;
        // In timeline mode stop reports schedule nothing, so stopping before starting only
        // restarts the member.
        pkAnimation->StopAnimation();
        // The stop may have led to the member's deletion, which removes it from the group; only
        // members still listed are started.
        if (m_kNextGroup.Contains(AnimationInfo_t(pkAnimation)))
            pkAnimation->StartAnimation();
    }
    // Arms the wait for the next group, or for the end of the round.
    GetNextParallelAnimation();
}

bool CGUIAnimationChain::GetNextAnimationsForOffset(const unsigned int& uiOffset)
{
    InfoList_t::Node* pkGroup = m_kNextGroup.GetFirstNode();
    // An existing group is kept only when it already holds this offset; Contains compares
    // animations, so no animation is added twice.
    if (pkGroup && pkGroup->value.uiOffset != uiOffset)
        m_kNextGroup.RemoveAll();
    bool bFound = false;
    for (InfoList_t::Node* pkNode = m_kMembers.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        if (pkNode->value.uiOffset != uiOffset)
            continue;
        bFound = true;
        if (!m_kNextGroup.Contains(pkNode->value))
            m_kNextGroup.AddAtEnd(pkNode->value);
    }
    return bFound;
}

void CGUIAnimationChain::GetNextParallelAnimation()
{
    // Without members there is nothing to wait for: an empty chain arms nothing.
    if (m_kMembers.IsEmpty())
    {
        Disarm();
        m_bRunning = false;
        m_bEnding = false;
        return;
    }
    const unsigned int uiCurrent = m_uiCurrentOffset;
    for (InfoList_t::Node* pkNode = m_kMembers.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        const unsigned int uiOffset = pkNode->value.uiOffset;
        // The first member past the current offset gives the next group, and the timer waits for
        // the difference. For example, current 200 and next 500 arm a wait of 300.
        if (uiOffset > uiCurrent)
        {
            GetNextAnimationsForOffset(uiOffset);
            Arm(uiOffset - uiCurrent);
            m_uiCurrentOffset = uiOffset;
            return;
        }
    }
    const unsigned int uiFirstOffset = m_kMembers.GetFirstNode()->value.uiOffset;
    // Every group of the round has started. A cyclic round repeats when the first offset lies
    // behind the current one, or when there is a single member.
    if (m_bCyclic && (uiFirstOffset < uiCurrent || m_kMembers.GetQuantity() == 1))
    {
        // The next round begins once every member has ended.
        unsigned long long ullRoundEnd = 0;
        for (InfoList_t::Node* pkNode = m_kMembers.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        {
            // The round ends when its latest member ends. For example, members (offset 0, duration
            // 400) and (300, 50) end at 400; with current 300 the timer waits 100, then starts the
            // group at offset 0.
            const unsigned long long ullEnd =
                static_cast<unsigned long long>(pkNode->value.uiOffset) + pkNode->value.pkAnimation->GetDuration();
            if (ullEnd > ullRoundEnd)
                ullRoundEnd = ullEnd;
        }
        GetNextAnimationsForOffset(uiFirstOffset);
        // A round end that is not past the current offset arms a wait of 0.
        Arm(ullRoundEnd > uiCurrent ? Saturate32(ullRoundEnd - uiCurrent) : 0);
        m_uiCurrentOffset = uiFirstOffset;
        return;
    }
    // Not cyclic, or every member at one offset: the chain waits for the longest member of the
    // last group, after which DoAnimate ends the round.
    unsigned int uiLongest = 0;
    for (InfoList_t::Node* pkNode = m_kNextGroup.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        if (pkNode->value.pkAnimation->GetDuration() > uiLongest)
            uiLongest = pkNode->value.pkAnimation->GetDuration();
    }
    m_bEnding = true;
    Arm(uiLongest);
}

void CGUIAnimationChain::RemoveEntries(InfoList_t& kList, CGUIAnimation* pkAnimation)
{
    // Remove matches by animation alone, so the loop drops every entry of that animation,
    // duplicates included.
    while (kList.Remove(AnimationInfo_t(pkAnimation)))
    {
    }
}

void CGUIAnimationChain::OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation)
{
    if (!pkAnimation)
        return;
    if (eStatus == CGUIAnimation::ANIMATION_DELETED)
    {
        OnMemberDeleted(pkAnimation);
        return;
    }
    // The chain's own stops end the chain; they schedule nothing.
    if (m_bStoppingMembers || m_bDestroying)
        return;
    // A timeline chain is driven by its timer alone, so member reports do not move it on.
    if (IsChained())
        OnChainedStatus(eStatus, pkAnimation);
}

void CGUIAnimationChain::OnChainedStatus(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation)
{
    // Only a stop or a finish moves the chain on.
    if (eStatus != CGUIAnimation::ANIMATION_STOPPED && eStatus != CGUIAnimation::ANIMATION_FINISHED)
        return;
    if (m_pkPosition)
    {
        // The node before the position is the member started last; only its report schedules the
        // next member, so late reports from earlier members are ignored.
        InfoList_t::Node* pkLastStarted = m_pkPosition->pPrev;
        if (pkLastStarted && pkLastStarted->value.pkAnimation == pkAnimation)
        {
            ScheduleAtPosition();
            return;
        }
    }
    // A new round only when the last entry finished by itself.
    InfoList_t::Node* pkLast = m_kMembers.GetLastNode();
    // A stop of the last member ends the chain with a null position, so the next StartAnimation
    // begins again at the first member.
    if (m_bCyclic && eStatus == CGUIAnimation::ANIMATION_FINISHED && pkLast &&
        pkLast->value.pkAnimation == pkAnimation)
    {
        m_pkPosition = m_kMembers.GetFirstNode();
        ScheduleAtPosition();
    }
}

void CGUIAnimationChain::OnMemberDeleted(CGUIAnimation* pkAnimation)
{
    if (IsChained())
    {
        // A null position means the last member was the one started last.
        InfoList_t::Node* pkLastStarted = m_pkPosition ? m_pkPosition->pPrev : m_kMembers.GetLastNode();
        const bool bWasLastStarted = pkLastStarted && pkLastStarted->value.pkAnimation == pkAnimation;
        // Moves the position off the deleted animation's nodes before they are freed, so it never
        // points at a removed node.
        while (m_pkPosition && m_pkPosition->value.pkAnimation == pkAnimation)
            m_pkPosition = m_pkPosition->pNext;
        RemoveEntries(m_kMembers, pkAnimation);
        RemoveEntries(m_kNextGroup, pkAnimation);
        // At shutdown the handler is gone: nothing may start then.
        if (bWasLastStarted && !m_bStoppingMembers && !m_bDestroying &&
            CGUIComponentManager::GetInstance().HasAnimationHandler())
            ScheduleAtPosition();
        return;
    }
    RemoveEntries(m_kMembers, pkAnimation);
    RemoveEntries(m_kNextGroup, pkAnimation);
    // An idle chain stays idle.
    if (m_kNextGroup.IsEmpty() && m_bRunning && !m_bStoppingMembers && !m_bDestroying &&
        CGUIComponentManager::GetInstance().HasAnimationHandler())
        GetNextParallelAnimation();
}

void CGUIAnimationChain::ReadFromStream()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    CGUIAnimationHandler& kHandler = CGUIComponentManager::GetInstance().GetAnimationHandler();

    kReader.DeleteCommentTag("AnimationChain");
    const unsigned int uiVersion = static_cast<unsigned int>(kReader.ReadInt(XMLTAG_CLASSVERSION));
    // Newer records are refused; records older than version 2 carry no CyclicAnimation, and
    // m_bCyclic keeps its value.
    if (uiVersion > ANIMATION_CHAIN_CLASS_VERSION)
    {
        CGUITextIntake::Say(cacReadFromStream,
                            "Incompatible class version! Current version is %u, read version is %u.\n",
                            static_cast<unsigned int>(ANIMATION_CHAIN_CLASS_VERSION), uiVersion);
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    }
    m_ubChainType = static_cast<unsigned char>(kReader.ReadInt("ChainType"));
    // Chain types above 1 fall back to chained.
    if (m_ubChainType > CHAINED_ANIMATION)
    {
        // With its line end, so that the next line is one of its own.
        CGUITrace::LogError(cacReadFromStream, "Read invalid chain type. Using CHAINED_ANIMATION as default\n");
        m_ubChainType = CHAINED_ANIMATION;
    }
    m_uiAnimationChainID = kReader.ReadAnimationChainID("AnimationChainID");
    if (uiVersion >= 2)
        m_bCyclic = kReader.ReadBool("CyclicAnimation");

    const int iCount = kReader.ReadInt("NofAnimations");
    if (iCount < 0)
    {
        CGUITextIntake::Say(cacReadFromStream, "Negative NofAnimations %d.\n", iCount);
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    }
    // The count is checked before any member is removed, so a refused record leaves the chain as
    // it was.
    if (!kReader.CheckCount(static_cast<unsigned int>(iCount), cuiValuesPerMember, cacReadFromStream))
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");

    // Members are stopped and stop being observed before the lists are cleared, so they no longer
    // report to this chain; the position is cleared because its node is freed.
    StopMembers();
    for (InfoList_t::Node* pkNode = m_kMembers.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        pkNode->value.pkAnimation->RemoveObserver(this);
    m_kMembers.RemoveAll();
    m_kNextGroup.RemoveAll();
    m_pkPosition = nullptr;

    for (int i = 0; i < iCount; ++i)
    {
        kReader.DeleteCommentTag("Animation");
        const int iAnimationID = kReader.ReadInt("AnimationID");
        const unsigned int uiOffset = static_cast<unsigned int>(kReader.ReadInt("AnimationOffset"));
        kReader.DeleteCommentTag("/Animation");
        // A member whose animation is not registered is left out.
        AddAnimation(kHandler.GetAnimation(static_cast<unsigned int>(iAnimationID)), uiOffset);
    }
    kReader.DeleteCommentTag("/AnimationChain");
    // Prepares the first timeline group so that a start can use it.
    ResetAnimation();
}

// Always writes the current version, including CyclicAnimation, with members in list order;
// reading them back through AddAnimation keeps that order in both modes.
void CGUIAnimationChain::WriteToStream(const bool)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("AnimationChain");
    kWriter.WriteInt(static_cast<int>(ANIMATION_CHAIN_CLASS_VERSION), XMLTAG_CLASSVERSION);
    kWriter.WriteInt(m_ubChainType, "ChainType");
    kWriter.WriteInt(static_cast<int>(m_uiAnimationChainID), "AnimationChainID");
    kWriter.WriteBool(m_bCyclic, "CyclicAnimation");
    kWriter.WriteInt(static_cast<int>(m_kMembers.GetQuantity()), "NofAnimations");
    for (InfoList_t::Node* pkNode = m_kMembers.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        kWriter.WriteCommentTag("Animation");
        kWriter.WriteInt(static_cast<int>(pkNode->value.pkAnimation->GetAnimationID()), "AnimationID");
        kWriter.WriteInt(static_cast<int>(pkNode->value.uiOffset), "AnimationOffset");
        kWriter.WriteCommentTag("/Animation");
    }
    kWriter.WriteCommentTag("/AnimationChain");
}
