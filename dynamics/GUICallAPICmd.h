#ifndef GUICALLAPICMD_H
#define GUICALLAPICMD_H

#include "core/GUICommand.h"
#include "dynamics/GUIRecordTexts.h"

// Hands an API name and a parameter text to the GUI root's DoCallAPI, which the
// application overrides. With a name or parameter the reader refused the
// application is not called.
class CGUICallAPICmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -11;
    static constexpr unsigned int CALLAPICMD_CLASS_VERSION = 1;
    static constexpr unsigned int CALLAPICMD_OLDEST_CLASS_VERSION = 0;

    CGUICallAPICmd();
    virtual ~CGUICallAPICmd() {}

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual void Do();

private:
    eC_String m_kAPI;
    eC_String m_kParam;
    CGUIRecordTexts m_kTexts;
};

#endif
