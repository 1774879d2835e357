#ifndef GUISTOPANIMATIONCHAINCMD_H
#define GUISTOPANIMATIONCHAINCMD_H

#include "core/GUICommand.h"
#include "core/GUIIDTypes.h"

// Stops the animation chain of an ID, or every chain, through the animation
// handler.
//
// Record: "ClassVersion", "AnimationChainID", "StopAllChains", then the command
// part.
class CGUIStopAnimationChainCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -12;

    CGUIStopAnimationChainCmd();
    CGUIStopAnimationChainCmd(AnimationHandle_t uiChainID, bool bStopAll);

    virtual void Do();
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

private:
    enum
    {
        STOPANIMATIONCHAIN_CLASS_VERSION = 1
    };

    AnimationHandle_t m_uiChainID;
    bool m_bStopAll;
};

#endif
