/*
 * Implements a blinking animation that, on every step, hides or shows its object by where the
 * elapsed time falls in a cycle of on time followed by off time. Any status but the start leaves
 * the object visible, so a stopped or finished blink never ends hidden. The record has two
 * layouts, chosen by its version on reading; writing always uses the newer one.
 */
#include "dynamics/GUIAnimationBlinking.h"

#include "Include/Core/Control/GUIObject.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

#include <cstdint>

namespace
{
const int ciClassID = -4;
}

CGUIAnimationBlinking::CGUIAnimationBlinking() : m_uiOnTime(0), m_uiOffTime(0)
{
    SetXMLTag("GUIAnimationBlinking");
}

void CGUIAnimationBlinking::ApplyAnimation(unsigned int uiElapsed)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (!pkObject)
        return;
    // Summed in 64 bits: two large times must not wrap into a short cycle, and a
    // cycle of length 0 keeps the object visible instead of dividing by zero.
    const uint64_t ullCycle = static_cast<uint64_t>(m_uiOnTime) + m_uiOffTime;
    const uint64_t ullInCycle = ullCycle ? uiElapsed % ullCycle : 0;
    // With an on time of 300 and an off time of 200, elapsed 1250 is 250 into the cycle and
    // visible, while 1400 is 400 into it and hidden; exactly 300 still shows.
    pkObject->SetInvisible(ullInCycle > m_uiOnTime);
}

void CGUIAnimationBlinking::OnStatusChanged(AnimationStatus_t eStatus)
{
    if (eStatus != ANIMATION_STARTED && GetAnimatedObject())
        GetAnimatedObject()->SetInvisible(false);
    CGUIAnimation::OnStatusChanged(eStatus);
}

void CGUIAnimationBlinking::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(BLINKING_ANIMATION_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    if (uiVersion < 2)
    {
        // Older records hold the times before the common part, without a group.
        m_uiOnTime = static_cast<unsigned int>(kReader.ReadInt("OnTime"));
        m_uiOffTime = static_cast<unsigned int>(kReader.ReadInt("OffTime"));
        CGUIAnimation::ReadFromStream();
        return;
    }
    // From version 2 on, the times follow the common part inside their own group.
    CGUIAnimation::ReadFromStream();
    kReader.DeleteCommentTag("GUIAnimationBlinking");
    m_uiOnTime = static_cast<unsigned int>(kReader.ReadInt("OnTime"));
    m_uiOffTime = static_cast<unsigned int>(kReader.ReadInt("OffTime"));
    kReader.DeleteCommentTag("/GUIAnimationBlinking");
}

void CGUIAnimationBlinking::WriteToStream(const bool bWriteClassID)
{
    // The record is written at the current version, so a record read in the old layout is saved in
    // the new one.
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ciClassID, BLINKING_ANIMATION_CLASS_VERSION);
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIAnimationBlinking");
    kWriter.WriteInt(static_cast<int>(m_uiOnTime), "OnTime");
    kWriter.WriteInt(static_cast<int>(m_uiOffTime), "OffTime");
    kWriter.WriteCommentTag("/GUIAnimationBlinking");
    WriteStreamingFooter(bWriteClassID);
}
