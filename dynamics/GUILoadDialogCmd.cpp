/*
 * Loads a dialog from a file, attaches it under a chosen parent and then deletes an object by ID,
 * using fields that ReadFromStream fills from a record. The file name is read through a
 * CGUIRecordTexts, so Do can refuse to act when the reader refused that text. Load does the work
 * inside Do's catch-all. The parent is resolved from the GUI root each time the command runs, with
 * the root or the named object's own parent as fallbacks.
 */
#include "dynamics/GUILoadDialogCmd.h"

#include "comps/eC/code/GUITrace.h"
#include "core/GUIComponentManager.h"
#include "Include/Core/Control/GUI.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

const char CGUILoadDialogCmd::XMLTAG_DESTDIALOGFILENAME[] = "DialogFileName";

// Both IDs start at 0, which Load treats as "no parent given" and "nothing to delete".
CGUILoadDialogCmd::CGUILoadDialogCmd() : CGUICommand(0, 0, true), m_uiParentObjectID(0), m_uiDeleteObjectID(0)
{
    SetXMLTag("GUILoadDialogCommand");
}

void CGUILoadDialogCmd::ReadFromStream()
{
    ReadStreamingHeader(LOADDIALOGCMD_CLASS_VERSION, LOADDIALOGCMD_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Reset before the name is read, so a refusal from an earlier record does not block this one.
    m_kTexts.Restart();
    m_kTexts.ReadText(m_kDialogFileName, XMLTAG_DESTDIALOGFILENAME);
    m_uiParentObjectID = kReader.ReadObjectID("ParentObjectID");
    m_uiDeleteObjectID = kReader.ReadObjectID("DeleteObjectID");
    // The base part follows this class's fields, in the same order WriteToStream writes them.
    CGUICommand::ReadFromStream();
}

void CGUILoadDialogCmd::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, LOADDIALOGCMD_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteString(m_kDialogFileName, XMLTAG_DESTDIALOGFILENAME);
    kWriter.WriteObjectID(m_uiParentObjectID, "ParentObjectID");
    kWriter.WriteObjectID(m_uiDeleteObjectID, "DeleteObjectID");
    CGUICommand::WriteToStream(bWriteClassID);
}

void CGUILoadDialogCmd::Do()
{
    if (m_kTexts.Refused("CGUILoadDialogCmd::Do", "command"))
        return;
    try
    {
        Load();
    }
    catch (...)
    {
    }
}

void CGUILoadDialogCmd::Load()
{
    CGUI& kRoot = CGUI::GetInstance();
    CGUIObject* pkDialog = nullptr;
    // An empty name loads nothing, but the deletion further down still runs.
    if (!m_kDialogFileName.IsEmpty())
        pkDialog = CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromFile(m_kDialogFileName);

    if (pkDialog)
    {
        // The root is the default parent. It stays the parent when the ID is 0, when the ID is not
        // found, or when it names a non-composite object that has no parent.
        CGUICompositeObject* pkParent = &kRoot;
        if (m_uiParentObjectID != 0)
        {
            CGUIObject* pkFound = kRoot.GetObjectByID(m_uiParentObjectID, false);
            if (!pkFound)
            {
                CGUITrace::LogError("CGUILoadDialogCmd::Do: Designated parent object with ID " +
                                    eC_String(m_uiParentObjectID) + " not found. Using root object.\n");
            }
            else if (pkFound->IsCompositeObject())
            {
                pkParent = static_cast<CGUICompositeObject*>(pkFound);
            }
            else
            {
                CGUITrace::LogError("CGUILoadDialogCmd::Do: Designated parent object with ID " +
                                    eC_String(m_uiParentObjectID) +
                                    " is no composite object. Using its parent instead.\n");
                // The found object's own parent takes the dialog instead, so the dialog becomes
                // its sibling.
                if (pkFound->GetParent())
                    pkParent = pkFound->GetParent();
            }
        }
        try
        {
            pkDialog->SetParent(pkParent);
        }
        catch (...)
        {
            // An attached dialog is owned by its new parent; only an unattached one is deleted
            // here. The exception then goes on to Do's catch-all, which skips the deletion.
            if (!pkDialog->GetParent())
                delete pkDialog;
            throw;
        }
    }

    if (m_uiDeleteObjectID != 0)
    {
        // The lookup happens only after the attach has finished; a lookup that fails is logged and
        // nothing is deleted.
        CGUIObject* pkDelete = kRoot.GetObjectByID(m_uiDeleteObjectID, false);
        if (pkDelete)
            delete pkDelete;
        else
            CGUITrace::LogError("CGUILoadDialogCmd::Do: Object for deletion not found. ID " +
                                eC_String(m_uiDeleteObjectID) + ".\n");
    }
}
