#ifndef GUIPLAYBACKSOUNDCMD_H
#define GUIPLAYBACKSOUNDCMD_H

#include "core/GUICommand.h"
#include "core/GUIIDTypes.h"

// Plays a sound. The command holds one request for its sound from reading until
// it is destroyed.
class CGUIPlaybackSoundCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -3;
    static constexpr unsigned int PLAYBACKSOUNDCMD_CLASS_VERSION = 1;
    static constexpr unsigned int PLAYBACKSOUNDCMD_OLDEST_CLASS_VERSION = 0;
    // The mode handed to the sound wrapper with every playback.
    static constexpr unsigned int PLAYBACK_MODE = 2;

    CGUIPlaybackSoundCmd();
    virtual ~CGUIPlaybackSoundCmd();

    // The new sound is requested only once the whole record is read; a record that
    // fails leaves the command holding no sound.
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual void Do();

    SoundResource_t GetSoundID() const { return m_eSoundID; }

private:
    void ReleaseSound();

    SoundResource_t m_eSoundID;
    // Whether the command holds a request for m_eSoundID.
    bool m_bHoldsSound;
};

#endif
