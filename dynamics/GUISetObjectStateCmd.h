#ifndef GUISETOBJECTSTATECMD_H
#define GUISETOBJECTSTATECMD_H

#include "core/GUICommand.h"
#include "core/GUIIDTypes.h"

// Sets the focussable, invisible, grayed-out and disabled states of an object,
// or toggles those of them that are set in the command; a composite passes them
// to all its descendants. The object is looked up by ID when the command runs;
// an unknown one is passed over silently.
//
// Record: "ClassVersion" (2 only), "TargetObjectID", "Toggle", "Focussable",
// "Invisible", "GrayedOut", "Disabled", then the command part.
class CGUISetObjectStateCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -5;

    CGUISetObjectStateCmd();
    CGUISetObjectStateCmd(ObjectHandle_t uiTarget, bool bToggle, bool bFocussable, bool bInvisible, bool bGrayedOut,
                          bool bDisabled);

    virtual void Do();
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

private:
    enum
    {
        SETOBJECTSTATE_CLASS_VERSION = 2
    };

    ObjectHandle_t m_uiTargetObjectID;
    bool m_bToggle;
    bool m_bFocussable;
    bool m_bInvisible;
    bool m_bGrayedOut;
    bool m_bDisabled;
};

#endif
