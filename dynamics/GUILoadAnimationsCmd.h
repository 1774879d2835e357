#ifndef GUILOADANIMATIONSCMD_H
#define GUILOADANIMATIONSCMD_H

#include "comps/eC/code/eC_String.h"
#include "core/GUICommand.h"
#include "dynamics/GUIRecordTexts.h"

// Loads an animation file through the animation handler. By default every
// animation chain and every animation is removed first, so that the file's
// animations replace the old ones (and are never removed themselves).
//
// Record: "ClassVersion", "AnimationsFileName", "DeleteExistingAnimations", then
// the command part.
class CGUILoadAnimationsCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -6;
    static const char XMLTAG_DESTANIMATIONSFILENAME[];

    CGUILoadAnimationsCmd();
    CGUILoadAnimationsCmd(const eC_String& kFileName, bool bDeleteExisting);

    // Failures are logged by the handler and end the command. A file name the
    // reader refused removes nothing and loads nothing.
    virtual void Do();
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

private:
    enum
    {
        LOADANIMATIONS_CLASS_VERSION = 1
    };

    eC_String m_kFileName;
    bool m_bDeleteExisting;
    CGUIRecordTexts m_kTexts;
};

#endif
