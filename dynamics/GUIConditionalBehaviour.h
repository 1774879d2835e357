#ifndef GUICONDITIONALBEHAVIOUR_H
#define GUICONDITIONALBEHAVIOUR_H

#include "core/GUIIDTypes.h"
#include "core/GUIValue.h"
#include "dynamics/GUICmdBehaviour.h"
#include "dynamics/GUIRecordTexts.h"

// On a click, compares a data-pool value with its own value and queues the true
// or the false command. Other events do nothing.
class CGUIConditionalBehaviour : public CGUICmdBehaviour
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -10;
    static constexpr unsigned int CONDITIONALBEHAVIOUR_CLASS_VERSION = 2;
    static constexpr unsigned int CONDITIONALBEHAVIOUR_OLDEST_CLASS_VERSION = 0;

    CGUIConditionalBehaviour();

    // The pool value (integer 0 for an ID the pool does not know) is converted to
    // the kind of the behaviour's value and compared with it. A value whose text
    // the reader refused queues neither command, said at the first click; nor does
    // a pool cell that has no value, or whose text could not be read.
    virtual bool ExecuteCommand(const BehaviourType_t& eType);
    // Copies the condition and shares the commands, so that a cloned composite
    // behaviour keeps reacting.
    virtual CGUIBehaviourDecorator* Clone() const;

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

private:
    DataPoolResource_t m_eDataPoolID;
    unsigned int m_uiX;
    unsigned int m_uiY;
    CGUIValue m_kValue;
    CGUIRecordTexts m_kTexts;
    NSmartPtr::SharedPtr<CGUICommand> m_pkTrueCommand;
    NSmartPtr::SharedPtr<CGUICommand> m_pkFalseCommand;
};

#endif
