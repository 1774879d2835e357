#ifndef GUISTARTANIMATIONCHAINCMD_H
#define GUISTARTANIMATIONCHAINCMD_H

#include "core/GUICommand.h"
#include "core/GUIIDTypes.h"

// Starts the animation chain of an ID through the animation handler; an unknown
// ID does nothing.
//
// Record: "ClassVersion", "AnimationChainID" and, in version 1 only, the unused
// "StartSingleAnimationChain"; then the command part.
class CGUIStartAnimationChainCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -7;

    CGUIStartAnimationChainCmd();
    explicit CGUIStartAnimationChainCmd(AnimationHandle_t uiChainID);

    virtual void Do();
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

private:
    enum
    {
        STARTANIMATIONCHAIN_CLASS_VERSION = 2
    };

    AnimationHandle_t m_uiChainID;
};

#endif
