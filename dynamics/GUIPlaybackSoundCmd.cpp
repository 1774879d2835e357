/*
 * A command that plays one sound through the sound wrapper and keeps a resource-manager request
 * for that sound. ReadFromStream drops any held request and takes one for the new ID. ReleaseSound
 * gives the request back, and the destructor releases whatever is still held.
 */
#include "dynamics/GUIPlaybackSoundCmd.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/SndWrap.h"

// Nothing is held until a record is read, so destroying an unread command frees nothing.
CGUIPlaybackSoundCmd::CGUIPlaybackSoundCmd() : CGUICommand(0, 0, true), m_eSoundID(0), m_bHoldsSound(false)
{
    SetXMLTag("GUIPlaybackSoundCommand");
}

CGUIPlaybackSoundCmd::~CGUIPlaybackSoundCmd()
{
    ReleaseSound();
}

void CGUIPlaybackSoundCmd::ReleaseSound()
{
    // Cleared first, so that a failing release cannot leave a second release due.
    const bool bHeld = m_bHoldsSound;
    const SoundResource_t eID = m_eSoundID;
    m_bHoldsSound = false;
    m_eSoundID = 0;
    if (bHeld)
        CGUIComponentManager::GetInstance().GetResourceManager().FreeSoundResource(eID);
}

void CGUIPlaybackSoundCmd::ReadFromStream()
{
    ReadStreamingHeader(PLAYBACKSOUNDCMD_CLASS_VERSION, PLAYBACKSOUNDCMD_OLDEST_CLASS_VERSION);
    // The old request is freed before reading, so a command read twice holds one request, not two.
    ReleaseSound();
    const SoundResource_t eID = CGUIStreamReader::GetInstance().ReadSoundID("SoundID");
    CGUICommand::ReadFromStream();
    CGUIComponentManager::GetInstance().GetResourceManager().RequestSoundResource(eID);
    m_eSoundID = eID;
    m_bHoldsSound = true;
}

void CGUIPlaybackSoundCmd::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, PLAYBACKSOUNDCMD_CLASS_VERSION);
    CGUIStreamWriter::GetInstance().WriteSoundID(m_eSoundID, "SoundID");
    CGUICommand::WriteToStream(bWriteClassID);
}

void CGUIPlaybackSoundCmd::Do()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // Without a registered sound wrapper the command plays nothing and reports nothing.
    if (kRegistry.HasSndWrap())
        kRegistry.GetSndWrap().PlaySnd(m_eSoundID, PLAYBACK_MODE);
}
