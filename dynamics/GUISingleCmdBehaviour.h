#ifndef GUISINGLECMDBEHAVIOUR_H
#define GUISINGLECMDBEHAVIOUR_H

#include "dynamics/GUICmdBehaviour.h"

// Queues its one command on the one event code it is set to.
class CGUISingleCmdBehaviour : public CGUICmdBehaviour
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -2;
    static constexpr unsigned int SINGLECMDBEHAVIOUR_CLASS_VERSION = 1;
    static constexpr unsigned int SINGLECMDBEHAVIOUR_OLDEST_CLASS_VERSION = 0;
    static const char XMLTAG_BEHAVIOURTYPE[];

    CGUISingleCmdBehaviour();

    virtual bool ExecuteCommand(const BehaviourType_t& eType);
    // The same event code and the very same command, unattached.
    virtual CGUIBehaviourDecorator* Clone() const;

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    BehaviourType_t GetBehaviourType() const { return m_eBehaviourType; }
    const NSmartPtr::SharedPtr<CGUICommand>& GetCommand() const { return m_pkCommand; }

private:
    BehaviourType_t m_eBehaviourType;
    NSmartPtr::SharedPtr<CGUICommand> m_pkCommand;
};

#endif
