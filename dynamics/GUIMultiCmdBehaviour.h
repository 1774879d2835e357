#ifndef GUIMULTICMDBEHAVIOUR_H
#define GUIMULTICMDBEHAVIOUR_H

#include "dynamics/GUICmdBehaviour.h"
#include "Include/Core/Utils/eC_TArray.h"

// One command per event code: a table of 26, indexed by the code.
class CGUIMultiCmdBehaviour : public CGUICmdBehaviour
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -1;
    static constexpr unsigned int MULTICMDBEHAVIOUR_CLASS_VERSION = 2;
    static constexpr unsigned int MULTICMDBEHAVIOUR_OLDEST_CLASS_VERSION = 2;
    static constexpr unsigned int COMMAND_COUNT = BEHAVIOUR_NONE;
    static const char XMLTAG_BEHAVIOURTYPE[];

    CGUIMultiCmdBehaviour();

    virtual bool ExecuteCommand(const BehaviourType_t& eType);
    // The very same commands, unattached.
    virtual CGUIBehaviourDecorator* Clone() const;

    // All 26 entries, each a code (read and passed over: the position decides)
    // and a command record.
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    // Null for a code above 25.
    NSmartPtr::SharedPtr<CGUICommand> GetCommand(unsigned int uiType) const;

private:
    eC_TArray<NSmartPtr::SharedPtr<CGUICommand> > m_kCommands;
};

#endif
