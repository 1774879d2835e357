#ifndef GUIQUITCMD_H
#define GUIQUITCMD_H

#include "core/GUICommand.h"

// Ends the GUI: the main loop finishes the pass that is running.
class CGUIQuitCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -1;
    static constexpr unsigned int QUITCMD_CLASS_VERSION = 1;
    static constexpr unsigned int QUITCMD_OLDEST_CLASS_VERSION = 0;

    CGUIQuitCmd();
    virtual ~CGUIQuitCmd() {}

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual void Do();
};

#endif
