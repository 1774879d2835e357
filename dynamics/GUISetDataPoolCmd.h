#ifndef GUISETDATAPOOLCMD_H
#define GUISETDATAPOOLCMD_H

#include "core/GUICommand.h"
#include "core/GUIIDTypes.h"
#include "core/GUIValue.h"
#include "dynamics/GUIRecordTexts.h"

// Writes one value into the data pool, which delivers it to the bound objects in
// its own time and ignores unknown IDs.
class CGUISetDataPoolCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -13;
    static constexpr unsigned int SETDATAPOOLCMD_CLASS_VERSION = 2;
    static constexpr unsigned int SETDATAPOOLCMD_OLDEST_CLASS_VERSION = 0;

    CGUISetDataPoolCmd();
    virtual ~CGUISetDataPoolCmd() {}

    // From version 2 on the value is a kind and a text; before, a value record.
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    // A value whose text the reader refused is not written: the command does
    // nothing, and says so at its first run.
    virtual void Do();

private:
    DataPoolResource_t m_eDataPoolID;
    CGUIValue m_kValue;
    unsigned int m_uiX;
    unsigned int m_uiY;
    CGUIRecordTexts m_kTexts;
};

#endif
