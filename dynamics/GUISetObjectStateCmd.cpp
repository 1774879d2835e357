/*
 * A command that applies the same state changes as CGUIObjectStateBehaviour to a target object
 * found by ID, and then invalidates the target's area. The values come either from a record or
 * from the second constructor.
 */
#include "dynamics/GUISetObjectStateCmd.h"

#include "Include/Core/Control/GUI.h"
#include "dynamics/GUIObjectStates.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

CGUISetObjectStateCmd::CGUISetObjectStateCmd()
    : CGUICommand(0, 0, true), m_uiTargetObjectID(0), m_bToggle(false), m_bFocussable(false), m_bInvisible(false),
      m_bGrayedOut(false), m_bDisabled(false)
{
    SetXMLTag("GUISetObjectStateCmd");
}

// Builds a ready command in code, with no record read.
CGUISetObjectStateCmd::CGUISetObjectStateCmd(ObjectHandle_t uiTarget, bool bToggle, bool bFocussable, bool bInvisible,
                                             bool bGrayedOut, bool bDisabled)
    : CGUICommand(0, 0, true), m_uiTargetObjectID(uiTarget), m_bToggle(bToggle), m_bFocussable(bFocussable),
      m_bInvisible(bInvisible), m_bGrayedOut(bGrayedOut), m_bDisabled(bDisabled)
{
    SetXMLTag("GUISetObjectStateCmd");
}

void CGUISetObjectStateCmd::Do()
{
    // An ID of 0 or no GUI instance ends the command before any lookup; an unknown ID ends it
    // after the lookup.
    if (m_uiTargetObjectID == 0 || !CGUI::ms_pkInstance)
        return;
    CGUIObject* pkTarget = CGUI::ms_pkInstance->GetObjectByID(m_uiTargetObjectID, false);
    if (!pkTarget)
        return;

    NGUIObjectStates::Apply(*pkTarget, m_bToggle, m_bFocussable, m_bInvisible, m_bGrayedOut, m_bDisabled);
    // Invalidated once, after all the chosen states are applied.
    pkTarget->InvalidateArea();
}

void CGUISetObjectStateCmd::ReadFromStream()
{
    // Unlike the behaviour, this command has a single record layout: the current version is given
    // as both bounds.
    ReadStreamingHeader(SETOBJECTSTATE_CLASS_VERSION, SETOBJECTSTATE_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    m_uiTargetObjectID = kReader.ReadObjectID("TargetObjectID");
    m_bToggle = kReader.ReadBool("Toggle");
    m_bFocussable = kReader.ReadBool("Focussable");
    m_bInvisible = kReader.ReadBool("Invisible");
    m_bGrayedOut = kReader.ReadBool("GrayedOut");
    m_bDisabled = kReader.ReadBool("Disabled");
    // The base part comes after the six fields, as WriteToStream writes it.
    CGUICommand::ReadFromStream();
}

void CGUISetObjectStateCmd::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, SETOBJECTSTATE_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteObjectID(m_uiTargetObjectID, "TargetObjectID");
    kWriter.WriteBool(m_bToggle, "Toggle");
    kWriter.WriteBool(m_bFocussable, "Focussable");
    kWriter.WriteBool(m_bInvisible, "Invisible");
    kWriter.WriteBool(m_bGrayedOut, "GrayedOut");
    kWriter.WriteBool(m_bDisabled, "Disabled");
    CGUICommand::WriteToStream(bWriteClassID);
}
