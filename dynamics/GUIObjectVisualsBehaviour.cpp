/*
 * A click behaviour that takes a target found by ID from the GUI root and sets its relative
 * position, its size and its alpha, each group only when its Active flag is set. The record holds
 * the target ID and three groups between comment tags. ReadPair and WritePair handle the two float
 * groups in the same field order, so reading and writing stay in step. Alpha is spelled out
 * separately because its target is a byte, not a float.
 */
#include "dynamics/GUIObjectVisualsBehaviour.h"

#include "dynamics/GUILayoutHelper.h"
#include "Include/Core/Control/GUI.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

namespace
{
// One group of the record: its comment tags around "Active" and two targets.
void ReadPair(const char* pcGroup, const char* pcFirst, const char* pcSecond, bool& bActive, float& fFirst,
              float& fSecond)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Consumes the group's opening tag; the closing one is "/" plus the group name, as WritePair
    // writes it.
    kReader.DeleteCommentTag(pcGroup);
    bActive = kReader.ReadBool("Active");
    fFirst = CGUILayoutHelper::ReadFiniteFloat(pcFirst, 0.0f);
    fSecond = CGUILayoutHelper::ReadFiniteFloat(pcSecond, 0.0f);
    kReader.DeleteCommentTag("/" + eC_String(pcGroup));
}

void WritePair(const char* pcGroup, const char* pcFirst, const char* pcSecond, bool bActive, float fFirst,
               float fSecond)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag(pcGroup);
    kWriter.WriteBool(bActive, "Active");
    kWriter.WriteFloat(fFirst, pcFirst);
    kWriter.WriteFloat(fSecond, pcSecond);
    kWriter.WriteCommentTag("/" + eC_String(pcGroup));
}
}  // namespace

CGUIObjectVisualsBehaviour::CGUIObjectVisualsBehaviour()
    : m_uiTarget(0), m_bPositionActive(false), m_fTargetX(0.0f), m_fTargetY(0.0f), m_bSizeActive(false),
      m_fTargetWidth(0.0f), m_fTargetHeight(0.0f), m_bAlphaActive(false), m_ubTargetAlpha(0)
{
    SetXMLTag("GUIObjectVisualsBehaviour");
}

CGUIBehaviourDecorator* CGUIObjectVisualsBehaviour::Clone() const
{
    CGUIObjectVisualsBehaviour* pkClone = new CGUIObjectVisualsBehaviour;
    if (pkClone)
    {
        // Every field is copied, so the clone acts on the same target with the same groups.
        pkClone->m_uiTarget = m_uiTarget;
        pkClone->m_bPositionActive = m_bPositionActive;
        pkClone->m_fTargetX = m_fTargetX;
        pkClone->m_fTargetY = m_fTargetY;
        pkClone->m_bSizeActive = m_bSizeActive;
        pkClone->m_fTargetWidth = m_fTargetWidth;
        pkClone->m_fTargetHeight = m_fTargetHeight;
        pkClone->m_bAlphaActive = m_bAlphaActive;
        pkClone->m_ubTargetAlpha = m_ubTargetAlpha;
    }
    return pkClone;
}

void CGUIObjectVisualsBehaviour::ReadFromStream()
{
    // Version 0 is accepted as the oldest, and no field depends on the version.
    ReadStreamingHeader(OBJECTVISUALSBEHAVIOUR_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    m_uiTarget = kReader.ReadObjectID("TargetObjectID");
    ReadPair("Position", "TargetX", "TargetY", m_bPositionActive, m_fTargetX, m_fTargetY);
    ReadPair("Size", "TargetWidth", "TargetHeight", m_bSizeActive, m_fTargetWidth, m_fTargetHeight);
    kReader.DeleteCommentTag("Alpha");
    m_bAlphaActive = kReader.ReadBool("Active");
    m_ubTargetAlpha = kReader.ReadUByte("TargetAlpha");
    kReader.DeleteCommentTag("/Alpha");
}

void CGUIObjectVisualsBehaviour::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID,
                         OBJECTVISUALSBEHAVIOUR_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteObjectID(m_uiTarget, "TargetObjectID");
    WritePair("Position", "TargetX", "TargetY", m_bPositionActive, m_fTargetX, m_fTargetY);
    WritePair("Size", "TargetWidth", "TargetHeight", m_bSizeActive, m_fTargetWidth, m_fTargetHeight);
    kWriter.WriteCommentTag("Alpha");
    kWriter.WriteBool(m_bAlphaActive, "Active");
    kWriter.WriteUByte(m_ubTargetAlpha, "TargetAlpha");
    kWriter.WriteCommentTag("/Alpha");
    WriteStreamingFooter(bWriteClassID);
}

bool CGUIObjectVisualsBehaviour::DoClick(const float&, const float&)
{
    // Target ID 0 means no target; neither it nor a missing GUI reaches the lookup.
    if (m_uiTarget == 0 || !CGUI::ms_pkInstance)
        return false;
    CGUIObject* pkTarget = CGUI::ms_pkInstance->GetObjectByID(m_uiTarget, false);
    if (!pkTarget)
        return false;
    // Groups run in the order position, size, alpha. Each active group invalidates the object's
    // area after its own setters, so a click with all three active invalidates it three times.
    if (m_bPositionActive)
    {
        pkTarget->SetRelXPos(m_fTargetX);
        pkTarget->SetRelYPos(m_fTargetY);
        pkTarget->InvalidateArea();
    }
    if (m_bSizeActive)
    {
        pkTarget->SetWidth(m_fTargetWidth);
        pkTarget->SetHeight(m_fTargetHeight);
        pkTarget->InvalidateArea();
    }
    if (m_bAlphaActive)
    {
        pkTarget->SetAlpha(m_ubTargetAlpha);
        pkTarget->InvalidateArea();
    }
    // The click reports false whatever was changed.
    return false;
}
