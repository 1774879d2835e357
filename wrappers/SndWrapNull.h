#ifndef SNDWRAPNULL_H
#define SNDWRAPNULL_H

#include "wrappers/SndWrap.h"

// The sound wrapper of a system without sound output: every call is accepted and
// does nothing; the operations that would play report false.
class CSndWrapNull : public CSndWrap
{
public:
    CSndWrapNull();
    virtual ~CSndWrapNull();

    virtual unsigned char GetVolume();
    virtual bool PauseSnd(const SoundResource_t& iID);
    virtual bool PlaySnd(const SoundResource_t& iID, unsigned int uiMode);
    virtual bool ResumeSnd(const SoundResource_t& iID);
    virtual bool SetVolume(unsigned char ubVolume);
    virtual bool StopSnd(const SoundResource_t& iID);
    // Stores the number of slots.
    virtual bool SetNOFSounds(unsigned int uiCount);
    virtual void LoadSnd(const eC_String& kPath, const SoundResource_t& iID, unsigned int uiMode);
    virtual void UnloadSnd(const SoundResource_t& iID);
};

#endif
