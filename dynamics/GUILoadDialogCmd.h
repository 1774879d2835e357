#ifndef GUILOADDIALOGCMD_H
#define GUILOADDIALOGCMD_H

#include "core/GUICommand.h"
#include "core/GUIIDTypes.h"
#include "dynamics/GUIRecordTexts.h"

// Loads a dialog file under a parent object and deletes another object. The new
// dialog is attached before the old object is deleted, so a dialog may replace
// itself.
class CGUILoadDialogCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -2;
    static constexpr unsigned int LOADDIALOGCMD_CLASS_VERSION = 1;
    static constexpr unsigned int LOADDIALOGCMD_OLDEST_CLASS_VERSION = 0;
    static const char XMLTAG_DESTDIALOGFILENAME[];

    CGUILoadDialogCmd();
    virtual ~CGUILoadDialogCmd() {}

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    // A failure inside is swallowed: the steps after it are skipped. A file name
    // the reader refused loads nothing and deletes nothing.
    virtual void Do();

private:
    void Load();

    eC_String m_kDialogFileName;
    ObjectHandle_t m_uiParentObjectID;
    ObjectHandle_t m_uiDeleteObjectID;
    CGUIRecordTexts m_kTexts;
};

#endif
