/*
 * Implements the sound wrapper base: the slot count is fixed at cuiNOFSoundResources, and the
 * registry stores and deletes the installed wrapper.
 */
#include "wrappers/SndWrap.h"

#include "core/GUIComponentManager.h"

CSndWrap::CSndWrap() : m_uiNOFSounds(cuiNOFSoundResources) {}

CSndWrap::~CSndWrap() {}

void CSndWrap::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteSndWrap();
}

unsigned int CSndWrap::GetNOFSounds()
{
    return m_uiNOFSounds;
}

bool CSndWrap::SetNOFSounds(unsigned int)
{
    // Ignores the request, so GetNOFSounds keeps returning 2 from the constructor.
    return false;
}

void CGUIComponentManager::SetSndWrap(CSndWrap* pkSndWrap)
{
    Store(ENTRY_SNDWRAP, pkSndWrap, &DeleteAs<CSndWrap>);
}
