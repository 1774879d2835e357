/*
 * A click behaviour that holds a target object ID, four state flags and a toggle flag. On each
 * click it hands them to NGUIObjectStates::Apply for the target found from the GUI root. Records
 * are read in two versions and always written in the current one.
 */
#include "dynamics/GUIObjectStateBehaviour.h"

#include "dynamics/GUIObjectStates.h"
#include "Include/Core/Control/GUI.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

CGUIObjectStateBehaviour::CGUIObjectStateBehaviour()
    : m_uiObjectID(0), m_bToggle(false), m_bFocussable(false), m_bInvisible(false), m_bGrayedOut(false),
      m_bDisabled(false)
{
    SetXMLTag("GUIObjectStateBehaviour");
}

CGUIBehaviourDecorator* CGUIObjectStateBehaviour::Clone() const
{
    CGUIObjectStateBehaviour* pkClone = new CGUIObjectStateBehaviour;
    if (pkClone)
    {
        pkClone->m_uiObjectID = m_uiObjectID;
        pkClone->m_bToggle = m_bToggle;
        pkClone->m_bFocussable = m_bFocussable;
        pkClone->m_bInvisible = m_bInvisible;
        pkClone->m_bGrayedOut = m_bGrayedOut;
        pkClone->m_bDisabled = m_bDisabled;
    }
    return pkClone;
}

void CGUIObjectStateBehaviour::ReadFromStream()
{
    // Version 0 is accepted as the oldest, and the returned version picks the tags below.
    const unsigned int uiVersion = ReadStreamingHeader(OBJECTSTATEBEHAVIOUR_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    m_uiObjectID = kReader.ReadObjectID("ObjectID");
    // A record older than version 2 has no toggle, so its states are always set rather than
    // inverted.
    m_bToggle = uiVersion >= 2 ? kReader.ReadBool("Toggle") : false;
    m_bFocussable = kReader.ReadBool(uiVersion >= 2 ? "Focussable" : "Foccusable");
    m_bInvisible = kReader.ReadBool("Invisible");
    m_bGrayedOut = kReader.ReadBool("GrayedOut");
    m_bDisabled = kReader.ReadBool("Disabled");
}

void CGUIObjectStateBehaviour::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID,
                         OBJECTSTATEBEHAVIOUR_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteObjectID(m_uiObjectID, "ObjectID");
    kWriter.WriteBool(m_bToggle, "Toggle");
    // The current spelling and Toggle are always written, so a record read in an old version is
    // written back as version 2.
    kWriter.WriteBool(m_bFocussable, "Focussable");
    kWriter.WriteBool(m_bInvisible, "Invisible");
    kWriter.WriteBool(m_bGrayedOut, "GrayedOut");
    kWriter.WriteBool(m_bDisabled, "Disabled");
    WriteStreamingFooter(bWriteClassID);
}

bool CGUIObjectStateBehaviour::DoClick(const float&, const float&)
{
    // Without a GUI instance there is nothing to look up. An ID of 0 goes to the lookup like any
    // other.
    CGUIObject* pkTarget = CGUI::ms_pkInstance ? CGUI::ms_pkInstance->GetObjectByID(m_uiObjectID, false) : nullptr;
    if (pkTarget)
        NGUIObjectStates::Apply(*pkTarget, m_bToggle, m_bFocussable, m_bInvisible, m_bGrayedOut, m_bDisabled);
    // False whether or not a target was found.
    return false;
}
