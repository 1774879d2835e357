/*
 * A command with no fields of its own that asks the GUI to quit when it runs; its record is only
 * the header and the base part.
 */
#include "dynamics/GUIQuitCmd.h"

#include "Include/Core/Control/GUI.h"

CGUIQuitCmd::CGUIQuitCmd() : CGUICommand(0, 0, true)
{
    SetXMLTag("GUIQuitCommand");
}

void CGUIQuitCmd::ReadFromStream()
{
    ReadStreamingHeader(QUITCMD_CLASS_VERSION, QUITCMD_OLDEST_CLASS_VERSION);
    CGUICommand::ReadFromStream();
}

void CGUIQuitCmd::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, QUITCMD_CLASS_VERSION);
    CGUICommand::WriteToStream(bWriteClassID);
}

void CGUIQuitCmd::Do()
{
    CGUI::Quit();
}
