#ifndef CALLAPPLICATIONAPICMD_H
#define CALLAPPLICATIONAPICMD_H

#include "core/GUICommand.h"
#include "dynamics/GUIRecordTexts.h"
#include "resources/GUIFactory.h"

const CommandClassID_t CMD_CALLAPPLICATION_UID = static_cast<CommandClassID_t>(10002);

// The application's API command: hands an API name and a parameter to the GUI
// root's DoCallAPI. Dialog buttons stream it; the application's own code builds
// it with both strings to run after its screen transitions. A streamed one whose
// name or parameter the reader refused calls nothing.
class CallApplicationAPICmd : public CGUICommand
{
public:
    static constexpr unsigned int CALLAPPLICATIONAPICMD_CLASS_VERSION = 1;
    static constexpr unsigned int CALLAPPLICATIONAPICMD_OLDEST_CLASS_VERSION = 0;

    CallApplicationAPICmd(const eC_String& kAPI = eC_String(), const eC_String& kParam = eC_String());
    virtual ~CallApplicationAPICmd() {}

    static CGUICommand* Create();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual void Do();

    const eC_String& GetAPI() const { return m_kAPI; }
    const eC_String& GetParam() const { return m_kParam; }

    // Whether the class registered itself with the application's factory.
    static bool ms_bInitialized;

private:
    eC_String m_kAPI;
    eC_String m_kParam;
    CGUIRecordTexts m_kTexts;
};

#endif
