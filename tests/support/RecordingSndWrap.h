#ifndef RECORDING_SND_WRAP_H
#define RECORDING_SND_WRAP_H

#include "wrappers/SndWrapNull.h"

#include <string>
#include <vector>

// The null sound wrapper with its loads, unloads and slot growth recorded as text
// ("LoadSnd path ID mode", "UnloadSnd ID", "slots N"). It installs itself with the
// registry; delete it (or CSndWrap::DeleteInstance) at the end of the test.
class RecordingSndWrap : public CSndWrapNull
{
public:
    RecordingSndWrap();

    virtual bool SetNOFSounds(unsigned int uiCount);
    virtual void LoadSnd(const eC_String& kPath, const SoundResource_t& iID, unsigned int uiMode);
    virtual void UnloadSnd(const SoundResource_t& iID);

    std::vector<std::string> m_kCalls;
};

#endif
