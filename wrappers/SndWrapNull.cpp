/*
 * Implements a sound wrapper that produces no sound: load and unload do nothing, volume reads as
 * zero, playback controls report false, and only the slot count is stored.
 */
#include "wrappers/SndWrapNull.h"

CSndWrapNull::CSndWrapNull() {}

CSndWrapNull::~CSndWrapNull() {}

unsigned char CSndWrapNull::GetVolume()
{
    return 0;
}

bool CSndWrapNull::PauseSnd(const SoundResource_t&)
{
    return false;
}

bool CSndWrapNull::PlaySnd(const SoundResource_t&, unsigned int)
{
    return false;
}

bool CSndWrapNull::ResumeSnd(const SoundResource_t&)
{
    return false;
}

bool CSndWrapNull::SetVolume(unsigned char)
{
    return false;
}

bool CSndWrapNull::StopSnd(const SoundResource_t&)
{
    return false;
}

bool CSndWrapNull::SetNOFSounds(unsigned int uiCount)
{
    m_uiNOFSounds = uiCount;
    // Unlike the base, a new count is accepted: after SetNOFSounds(5), GetNOFSounds returns 5.
    return true;
}

void CSndWrapNull::LoadSnd(const eC_String&, const SoundResource_t&, unsigned int) {}

void CSndWrapNull::UnloadSnd(const SoundResource_t&) {}
