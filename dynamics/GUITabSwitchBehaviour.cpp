/*
 * Turns clicks on a decorated object into a tab switch inside a container, found by ID at each
 * click. Of the container's children, only the one whose ID equals the target stays visible.
 * Clone, read and write carry just the two IDs, with a streaming footer.
 */
#include "dynamics/GUITabSwitchBehaviour.h"

#include "Include/Core/Control/GUI.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

CGUITabSwitchBehaviour::CGUITabSwitchBehaviour() : m_uiContainer(0), m_uiTarget(0)
{
    SetXMLTag("GUITabSwitchBehaviour");
}

CGUIBehaviourDecorator* CGUITabSwitchBehaviour::Clone() const
{
    CGUITabSwitchBehaviour* pkClone = new CGUITabSwitchBehaviour;
    if (pkClone)
    {
        pkClone->m_uiContainer = m_uiContainer;
        // Both IDs are copied and nothing else is shared.
        pkClone->m_uiTarget = m_uiTarget;
    }
    return pkClone;
}

void CGUITabSwitchBehaviour::ReadFromStream()
{
    // Records of versions 0 to 2 are read with the same two fields.
    ReadStreamingHeader(TABSWITCHBEHAVIOUR_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    m_uiContainer = kReader.ReadObjectID("Container");
    m_uiTarget = kReader.ReadObjectID("TargetObject");
}

void CGUITabSwitchBehaviour::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, TABSWITCHBEHAVIOUR_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteObjectID(m_uiContainer, "Container");
    kWriter.WriteObjectID(m_uiTarget, "TargetObject");
    WriteStreamingFooter(bWriteClassID);
}

bool CGUITabSwitchBehaviour::DoClick(const float&, const float&)
{
    // Either ID left at 0 means the behaviour is not set up, and nothing changes.
    if (m_uiContainer == 0 || m_uiTarget == 0 || !CGUI::ms_pkInstance)
        return false;
    CGUIObject* pkContainer = CGUI::ms_pkInstance->GetObjectByID(m_uiContainer, false);
    if (!pkContainer || !pkContainer->IsCompositeObject())
        return false;
    // The cast relies on the IsCompositeObject check just above.
    const CGUICompositeObject* pkComposite = static_cast<const CGUICompositeObject*>(pkContainer);
    // By index: a child's show or hide handler may change the list.
    for (unsigned int i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
    {
        CGUIObject* pkChild = pkComposite->GetChild(i);
        // With children 3, 4 and 5 and target 4, only 4 stays visible. A target that is not a
        // child hides them all.
        pkChild->SetInvisible(pkChild->GetID() != m_uiTarget);
    }
    // False is returned on every path, including after a switch.
    return false;
}
