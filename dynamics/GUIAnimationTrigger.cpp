/*
 * A one-step animation that fires a command. ApplyAnimation stops it at its first step, and
 * OnStatusChanged hands the command to the command handler on that stop, before the base class
 * sees the status. The record holds the base animation, then the command between two comment tags;
 * reading and writing keep that same order.
 */
#include "dynamics/GUIAnimationTrigger.h"

#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

namespace
{
const int ciClassID = -7;
}

CGUIAnimationTrigger::CGUIAnimationTrigger()
{
    SetXMLTag("GUIAnimationTrigger");
}

void CGUIAnimationTrigger::ApplyAnimation(unsigned int)
{
    StopAnimation();
}

void CGUIAnimationTrigger::OnStatusChanged(AnimationStatus_t eStatus)
{
    // Without a command the stop passes through and nothing is queued; with one, every stop queues
    // it again.
    if (eStatus == ANIMATION_STOPPED && m_pkCommand)
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(m_pkCommand);
    CGUIAnimation::OnStatusChanged(eStatus);
}

void CGUIAnimationTrigger::ReadFromStream()
{
    ReadStreamingHeader(TRIGGER_ANIMATION_CLASS_VERSION, 0);
    // The base record comes right after the header, as WriteToStream writes it; reading in another
    // order would misread the stream.
    CGUIAnimation::ReadFromStream();
    // A trigger is one step long, whatever its record says.
    SetDuration(0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("GUIAnimationTrigger");
    // The loaded command replaces the one held before.
    m_pkCommand = CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
    kReader.DeleteCommentTag("/GUIAnimationTrigger");
}

void CGUIAnimationTrigger::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ciClassID, TRIGGER_ANIMATION_CLASS_VERSION);
    // False because the header above already carries this class's ID, so the base writes no ID of
    // its own.
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIAnimationTrigger");
    kWriter.WriteCommandToFile(m_pkCommand);
    kWriter.WriteCommentTag("/GUIAnimationTrigger");
    WriteStreamingFooter(bWriteClassID);
}
