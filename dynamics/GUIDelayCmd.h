#ifndef GUIDELAYCMD_H
#define GUIDELAYCMD_H

#include "core/GUICommand.h"

// Waits before its additional commands: once queued it is due only after its
// duration, and every execution waits the full duration again.
class CGUIDelayCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -10;
    static constexpr unsigned int DELAYCMD_CLASS_VERSION = 1;
    static constexpr unsigned int DELAYCMD_OLDEST_CLASS_VERSION = 0;

    CGUIDelayCmd();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual void Do();

    unsigned int GetDuration() const { return m_uiDuration; }

private:
    unsigned int m_uiDuration;
};

#endif
