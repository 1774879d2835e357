#ifndef SNDWRAP_H
#define SNDWRAP_H

#include "core/GUIIDTypes.h"

class eC_String;

// The number of sound slots a sound wrapper starts with.
const unsigned int cuiNOFSoundResources = 2;

// The sound interface through which commands play sounds and the resource manager
// loads and unloads them. Installed with the registry by whoever creates it.
class CSndWrap
{
public:
    CSndWrap();
    virtual ~CSndWrap();

    // Deletes the installed sound wrapper through the registry.
    static void DeleteInstance();

    virtual unsigned char GetVolume() = 0;
    virtual bool PauseSnd(const SoundResource_t& iID) = 0;
    virtual bool PlaySnd(const SoundResource_t& iID, unsigned int uiMode) = 0;
    virtual bool ResumeSnd(const SoundResource_t& iID) = 0;
    virtual bool SetVolume(unsigned char ubVolume) = 0;
    virtual bool StopSnd(const SoundResource_t& iID) = 0;
    virtual unsigned int GetNOFSounds();
    // The base keeps its number of slots and answers false.
    virtual bool SetNOFSounds(unsigned int uiCount);
    virtual void LoadSnd(const eC_String& kPath, const SoundResource_t& iID,
                         unsigned int uiMode) = 0;
    virtual void UnloadSnd(const SoundResource_t& iID) = 0;

protected:
    unsigned int m_uiNOFSounds;

private:
    CSndWrap(const CSndWrap&);
    CSndWrap& operator=(const CSndWrap&);
};

#endif
