#ifndef GUIANIMATIONTRIGGER_H
#define GUIANIMATIONTRIGGER_H

#include "core/GUICommand.h"
#include "dynamics/GUIAnimation.h"
#include "Include/Core/Utils/SharedPtr.h"

// A command step of an animation chain: it stops at its first step, and every
// stop queues its command with the command handler, which runs it in its next
// processing. A streamed trigger always has duration 0.
class CGUIAnimationTrigger : public CGUIAnimation
{
public:
    enum
    {
        TRIGGER_ANIMATION_CLASS_VERSION = 2
    };

    CGUIAnimationTrigger();

    virtual void ApplyAnimation(unsigned int uiElapsed);
    virtual void OnStatusChanged(AnimationStatus_t eStatus);
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    const NSmartPtr::SharedPtr<CGUICommand>& GetCommand() const { return m_pkCommand; }
    void SetCommand(const NSmartPtr::SharedPtr<CGUICommand>& pkCommand) { m_pkCommand = pkCommand; }

private:
    NSmartPtr::SharedPtr<CGUICommand> m_pkCommand;
};

#endif
