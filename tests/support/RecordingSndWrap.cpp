/*
 * Records each sound slot growth, load and unload as a line of text in m_kCalls; only slot growth
 * reaches the null wrapper beneath.
 */
#include "tests/support/RecordingSndWrap.h"

#include "core/GUIComponentManager.h"
#include "tests/support/RecordingFntWrap.h"

RecordingSndWrap::RecordingSndWrap()
{
    CGUIComponentManager::GetInstance().SetSndWrap(this);
}

bool RecordingSndWrap::SetNOFSounds(unsigned int uiCount)
{
    m_kCalls.push_back("slots " + std::to_string(uiCount));
    return CSndWrapNull::SetNOFSounds(uiCount);
}

void RecordingSndWrap::LoadSnd(const eC_String& kPath, const SoundResource_t& iID, unsigned int uiMode)
{
    // Loads and unloads stop at the record, so the base never sees them.
    m_kCalls.push_back("LoadSnd " + Utf8Of(&kPath) + " " + std::to_string(iID) + " " + std::to_string(uiMode));
}

void RecordingSndWrap::UnloadSnd(const SoundResource_t& iID)
{
    m_kCalls.push_back("UnloadSnd " + std::to_string(iID));
}
