/*
 * Carries out and streams a command that moves, resizes and fades one object. Do looks the object
 * up by ID at each run and handles position, size and alpha in that order, each only when its part
 * is active. An animated part becomes a new self-deleting animation that starts from the object's
 * current value; otherwise the value is set at once and the area invalidated. Reading and writing
 * share the helpers below, so both sides walk the groups with the same fields in the same order.
 */
#include "dynamics/GUISetObjectVisualsCmd.h"

#include "Include/Core/Control/GUI.h"
#include "comps/eC/code/eC_Saturate.h"
#include "dynamics/GUIAnimationAttribute.h"
#include "dynamics/GUIAnimationMove.h"
#include "dynamics/GUIAnimationSize.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

namespace
{
// The step of the animations the command makes.
const unsigned int cuiStepTime = 25;

// Started with delete-after-finish: the handler owns it from construction on.
void Run(CGUIAnimation* pkAnimation)
{
    if (!pkAnimation)
        return;
    // Deletion after finish is set before the start because the command keeps no pointer to the
    // animation. Each Do adds new animations, which can run beside ones started earlier.
    pkAnimation->SetDeleteAfterFinish(true);
    pkAnimation->StartAnimation();
}

void ReadHow(CGUIStreamReader& kReader, CGUISetObjectVisualsCmd::Part_t& kPart)
{
    kPart.bAnimate = kReader.ReadBool("Animate");
    kPart.uiDuration = kReader.ReadUInt("Duration");
    // Only the low byte of the stored easing is kept; a stored 258 becomes easing value 2.
    kPart.eEasing = static_cast<CGUIEasing::EasingType_t>(kReader.ReadInt("EasingType") & 0xFF);
}

void WriteHow(CGUIStreamWriter& kWriter, const CGUISetObjectVisualsCmd::Part_t& kPart)
{
    kWriter.WriteBool(kPart.bAnimate, "Animate");
    kWriter.WriteUInt(kPart.uiDuration, "Duration");
    kWriter.WriteInt(kPart.eEasing, "EasingType");
}

// The position and size groups: two float targets.
void ReadPair(CGUIStreamReader& kReader, const char* pcGroup, const char* pcTarget1, const char* pcTarget2,
              CGUISetObjectVisualsCmd::Part_t& kPart)
{
    // The group's opening comment tag is consumed here and its closing tag at the end, so the
    // fields are read in the order WritePair emits them.
    kReader.DeleteCommentTag(pcGroup);
    kPart.bActive = kReader.ReadBool("Active");
    kPart.fTarget1 = kReader.ReadFloat(pcTarget1);
    kPart.fTarget2 = kReader.ReadFloat(pcTarget2);
    ReadHow(kReader, kPart);
    kReader.DeleteCommentTag("/" + eC_String(pcGroup));
}

void WritePair(CGUIStreamWriter& kWriter, const char* pcGroup, const char* pcTarget1, const char* pcTarget2,
               const CGUISetObjectVisualsCmd::Part_t& kPart)
{
    kWriter.WriteCommentTag(pcGroup);
    kWriter.WriteBool(kPart.bActive, "Active");
    kWriter.WriteFloat(kPart.fTarget1, pcTarget1);
    kWriter.WriteFloat(kPart.fTarget2, pcTarget2);
    WriteHow(kWriter, kPart);
    kWriter.WriteCommentTag("/" + eC_String(pcGroup));
}
}  // namespace

CGUISetObjectVisualsCmd::CGUISetObjectVisualsCmd() : CGUICommand(0, 0, true), m_uiTargetObjectID(0)
{
    SetXMLTag("GUISetObjectVisualsCmd");
}

void CGUISetObjectVisualsCmd::Do()
{
    // ID 0 means no target, which is the default until SetTargetObjectID is called. Without a GUI
    // root nothing can be looked up.
    if (m_uiTargetObjectID == 0 || !CGUI::ms_pkInstance)
        return;
    CGUIObject* pkTarget = CGUI::ms_pkInstance->GetObjectByID(m_uiTargetObjectID, false);
    if (!pkTarget)
        return;

    if (m_kPosition.bActive)
    {
        if (m_kPosition.bAnimate)
        {
            // Both axes share one easing curve and start from the object's present relative
            // position, so the move continues from wherever an earlier change left the object.
            Run(new CGUIAnimationMove(pkTarget, m_kPosition.eEasing, m_kPosition.eEasing, pkTarget->GetRelXPos(),
                                      pkTarget->GetRelYPos(), m_kPosition.fTarget1, m_kPosition.fTarget2,
                                      m_kPosition.uiDuration, false, cuiStepTime));
        }
        else
        {
            pkTarget->SetRelXPos(m_kPosition.fTarget1);
            pkTarget->SetRelYPos(m_kPosition.fTarget2);
            // Invalidating after both coordinates are set makes the new place show on the next
            // redraw.
            pkTarget->InvalidateArea();
        }
    }
    if (m_kSize.bActive)
    {
        if (m_kSize.bAnimate)
        {
            // As with the position, the animation starts from the current width and height and
            // uses one curve for both.
            Run(new CGUIAnimationSize(pkTarget, m_kSize.eEasing, m_kSize.eEasing, pkTarget->GetWidth(),
                                      pkTarget->GetHeight(), m_kSize.fTarget1, m_kSize.fTarget2, false,
                                      m_kSize.uiDuration, cuiStepTime));
        }
        else
        {
            pkTarget->SetWidth(m_kSize.fTarget1);
            pkTarget->SetHeight(m_kSize.fTarget2);
            pkTarget->InvalidateArea();
        }
    }
    if (m_kAlpha.bActive)
    {
        // The float target is narrowed to a byte once, so the animated and the direct path end at
        // the same alpha; the header expects 0 to 255.
        const unsigned char ubTarget = static_cast<unsigned char>(eC_SaturateToUInt(m_kAlpha.fTarget1));
        if (m_kAlpha.bAnimate)
        {
            Run(new CGUIAnimationAttribute(pkTarget, m_kAlpha.uiDuration, CGUIAnimatedAttribute::ATTR_ALPHA,
                                           m_kAlpha.eEasing, static_cast<float>(pkTarget->GetAlpha()),
                                           static_cast<float>(ubTarget)));
        }
        else
        {
            pkTarget->SetAlpha(ubTarget);
            pkTarget->InvalidateArea();
        }
    }
}

void CGUISetObjectVisualsCmd::ReadFromStream()
{
    // Records of version 0 and 1 are both accepted, and no field depends on the version.
    ReadStreamingHeader(SETOBJECTVISUALS_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    m_uiTargetObjectID = kReader.ReadObjectID("TargetObjectID");

    ReadPair(kReader, "Position", "TargetX", "TargetY", m_kPosition);
    ReadPair(kReader, "Size", "TargetWidth", "TargetHeight", m_kSize);

    kReader.DeleteCommentTag("Alpha");
    m_kAlpha.bActive = kReader.ReadBool("Active");
    // Alpha is stored as a byte but kept as a float target, to match the byte that WriteToStream
    // writes back.
    m_kAlpha.fTarget1 = static_cast<float>(kReader.ReadUByte("TargetAlpha"));
    ReadHow(kReader, m_kAlpha);
    kReader.DeleteCommentTag("/Alpha");

    // The command part comes after all three groups, in the same place that WriteToStream puts it.
    CGUICommand::ReadFromStream();
}

void CGUISetObjectVisualsCmd::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, SETOBJECTVISUALS_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteObjectID(m_uiTargetObjectID, "TargetObjectID");

    WritePair(kWriter, "Position", "TargetX", "TargetY", m_kPosition);
    WritePair(kWriter, "Size", "TargetWidth", "TargetHeight", m_kSize);

    kWriter.WriteCommentTag("Alpha");
    kWriter.WriteBool(m_kAlpha.bActive, "Active");
    kWriter.WriteUByte(static_cast<unsigned char>(eC_SaturateToUInt(m_kAlpha.fTarget1)), "TargetAlpha");
    WriteHow(kWriter, m_kAlpha);
    kWriter.WriteCommentTag("/Alpha");

    CGUICommand::WriteToStream(bWriteClassID);
}
