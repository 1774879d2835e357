/*
 * Carries out a recorded screen change. Run loads the destination dialog, places it above the
 * source or on the GUI root, creates the transition for the stored type and starts it.
 * CreateTransition maps the command's type numbers onto a transition class and its mode, using the
 * offset of the type within its group. ReadFromStream and WriteToStream handle the fields in the
 * same order. A version-1 record has no easing field and reads back as linear.
 */
#include "dynamics/GUITransitionCmd.h"

#include "Include/Core/Control/GUI.h"
#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUITrace.h"
#include "dynamics/GUITransitionBlend.h"
#include "dynamics/GUITransitionDissolve.h"
#include "dynamics/GUITransitionEnterLeave.h"
#include "dynamics/GUITransitionPush.h"
#include "dynamics/GUITransitionRotation.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

const char CGUITransitionCmd::XMLTAG_DESTDIALOGFILENAME[] = "DestDialogFileName";

namespace
{
// The length in ms used by the constructors that take no time.
const unsigned int cuiDefaultTransitionTime = 1000;
}  // namespace

// The default command is a linear cross-fade with no source ID and no destination name. Without a
// destination name, Run only logs an error.
CGUITransitionCmd::CGUITransitionCmd()
    : CGUICommand(0, 0, true), m_ubType(BLEND_CROSSFADE), m_eEasing(CGUIEasing::EASE_LINEAR),
      m_uiTransitionTime(cuiDefaultTransitionTime), m_uiSourceObjectID(0)
{
    SetXMLTag("GUITransitionCmd");
}

CGUITransitionCmd::CGUITransitionCmd(const TransitionType_t& eType, const ObjectHandle_t& uiSource,
                                     const eC_String& kDestDialogFileName)
    : CGUICommand(0, 0, true), m_ubType(eType), m_eEasing(CGUIEasing::EASE_LINEAR),
      m_uiTransitionTime(cuiDefaultTransitionTime), m_uiSourceObjectID(uiSource),
      m_kDestDialogFileName(kDestDialogFileName)
{
    SetXMLTag("GUITransitionCmd");
}

CGUITransitionCmd::CGUITransitionCmd(const TransitionType_t& eType, const ObjectHandle_t& uiSource,
                                     const eC_String& kDestDialogFileName, const unsigned int& uiTransitionTime)
    : CGUICommand(0, 0, true), m_ubType(eType), m_eEasing(CGUIEasing::EASE_LINEAR),
      m_uiTransitionTime(uiTransitionTime), m_uiSourceObjectID(uiSource), m_kDestDialogFileName(kDestDialogFileName)
{
    SetXMLTag("GUITransitionCmd");
}

CGUITransitionBase* CGUITransitionCmd::CreateTransition(unsigned char ubType, unsigned int uiTime,
                                                        CGUIEasing::EasingType_t eEasing)
{
    // Every transition created here deletes itself at its end. A caller only has to delete one
    // that it could not start.
    const bool bDeleteAfterFinish = true;
    switch (ubType)
    {
    // Command types 0 to 3 have the same values as blend modes 0 to 3, so the cast keeps the
    // number. The alpha types 13 and 14 are named explicitly as blend modes 4 and 5.
    case BLEND_CROSSFADE:
    case BLEND_FADE_OUT_IN:
    case BLEND_ZOOM_OUT:
    case BLEND_ZOOM_IN:
        return new CGUITransitionBlend(uiTime, static_cast<CGUITransitionBlend::BlendMode_t>(ubType), eEasing,
                                       bDeleteAfterFinish);
    case BLEND_CROSSFADE_ALPHA:
        return new CGUITransitionBlend(uiTime, CGUITransitionBlend::BLEND_CROSSFADE_ALPHA, eEasing,
                                       bDeleteAfterFinish);
    case BLEND_FADE_OUT_IN_ALPHA:
        return new CGUITransitionBlend(uiTime, CGUITransitionBlend::BLEND_FADE_OUT_IN_ALPHA, eEasing,
                                       bDeleteAfterFinish);
    case PUSH_RIGHT:
    case PUSH_LEFT:
    case PUSH_DOWN:
    case PUSH_UP:
        // The offset within the group, 0 to 3, becomes the push mode. For example, PUSH_DOWN 6 - 4
        // gives 2.
        return new CGUITransitionPush(uiTime, static_cast<CGUITransitionPush::PushMode_t>(ubType - PUSH_RIGHT),
                                      eEasing, bDeleteAfterFinish);
    case ROTATE_AXIS1_POSITIVE:
    case ROTATE_AXIS1_NEGATIVE:
    case ROTATE_AXIS2_POSITIVE:
    case ROTATE_AXIS2_NEGATIVE:
        // Types 8 to 11 become rotation modes 0 to 3 in the same way.
        return new CGUITransitionRotation(
            uiTime, static_cast<CGUITransitionRotation::RotationMode_t>(ubType - ROTATE_AXIS1_POSITIVE), eEasing,
            bDeleteAfterFinish);
    case DISSOLVE:
        return new CGUITransitionDissolve(uiTime, bDeleteAfterFinish);
    case ENTER_FROM_LEFT:
    case ENTER_FROM_RIGHT:
    case ENTER_FROM_TOP:
    case ENTER_FROM_BOTTOM:
    case LEAVE_TO_LEFT:
    case LEAVE_TO_RIGHT:
    case LEAVE_TO_TOP:
    case LEAVE_TO_BOTTOM:
        // Types 15 to 22 become modes 0 to 7, which are in the same order as EnterLeaveMode_t. For
        // example, LEAVE_TO_TOP 21 - 15 gives 6, which is LEAVE_TO_TOP.
        return new CGUITransitionEnterLeave(
            uiTime, static_cast<CGUITransitionEnterLeave::EnterLeaveMode_t>(ubType - ENTER_FROM_LEFT), eEasing,
            bDeleteAfterFinish);
    // A null here makes Run return with the new dialog already placed and the source left as it
    // is.
    default:
        return nullptr;
    }
}

void CGUITransitionCmd::Do()
{
    // If the record's texts were refused when read, the command does nothing.
    if (m_kTexts.Refused("CGUITransitionCmd::Do", "command"))
        return;
    // Any exception from Run is caught and ignored, so Do itself never throws.
    try
    {
        Run();
    }
    catch (...)
    {
    }
}

void CGUITransitionCmd::Run()
{
    CGUIObject* pkDestination = nullptr;
    // An empty name loads nothing and ends in the error below.
    if (!m_kDestDialogFileName.IsEmpty())
        pkDestination =
            CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromFile(m_kDestDialogFileName);
    if (!pkDestination)
    {
        CGUITrace::LogError("CGUITransitionCmd::Do: Destination object not found. Aborting\n");
        return;
    }
    CGUI& kRoot = CGUI::GetInstance();
    // An ID of 0 means no source.
    CGUIObject* pkSource = m_uiSourceObjectID != 0 ? kRoot.GetObjectByID(m_uiSourceObjectID, false) : nullptr;
    // The root named as source counts as none: it is never moved or deleted.
    if (pkSource && !pkSource->GetParent())
        pkSource = nullptr;

    // With a source, the destination joins the source's parent directly above the source.
    // Otherwise it goes on top of the GUI root.
    if (pkSource)
    {
        CGUICompositeObject* pkParent = pkSource->GetParent();
        pkDestination->SetParent(pkParent);
        pkParent->DrawOnTopOf(pkDestination, pkSource);
    }
    else
    {
        pkDestination->SetParent(&kRoot);
        kRoot.DrawOnTop(pkDestination);
    }

    CGUITransitionBase* pkTransition = CreateTransition(m_ubType, m_uiTransitionTime, m_eEasing);
    if (!pkTransition)
        return;
    // Passing true asks the transition to delete the source when it ends.
    pkTransition->StartTransition(pkSource, pkDestination, true);
    if (pkTransition->IsRunning())
        return;
    // Refused: the source is already being replaced by a running transition. A
    // second dialog above it would stay in the tree beside the one that
    // transition brings, so this screen change does not happen at all: neither
    // its dialog nor the commands that follow up on it. A refused transition
    // never runs, so it would never delete itself either.
    delete pkTransition;
    delete pkDestination;
    SkipAdditionalCmdsOnce();
}

void CGUITransitionCmd::ReadFromStream()
{
    // The version that is read decides whether an easing field follows.
    const unsigned int uiVersion = ReadStreamingHeader(TRANSITION_CLASS_VERSION, TRANSITION_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    m_kTexts.Restart();
    m_kTexts.ReadText(m_kDestDialogFileName, XMLTAG_DESTDIALOGFILENAME);
    m_uiSourceObjectID = kReader.ReadObjectID("SourceObjectID");
    // Only the low 8 bits of the type are kept. For example, 260 becomes 4, which is PUSH_RIGHT.
    m_ubType = static_cast<unsigned char>(kReader.ReadInt("TransitionType") & 0xFF);
    m_eEasing = CGUIEasing::EASE_LINEAR;
    // A version-1 record has no easing and gets the linear curve.
    if (uiVersion >= 2)
        m_eEasing = static_cast<CGUIEasing::EasingType_t>(kReader.ReadInt("EasingType") & 0xFF);
    m_uiTransitionTime = static_cast<unsigned int>(kReader.ReadInt("TransitionTime"));
    // The command part follows the transition fields, just as WriteToStream writes them.
    CGUICommand::ReadFromStream();
}

void CGUITransitionCmd::WriteToStream(const bool bWriteClassID)
{
    // Records are always written as the current version, so the easing field is always present, in
    // the order the reader expects.
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, TRANSITION_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteString(m_kDestDialogFileName, XMLTAG_DESTDIALOGFILENAME);
    kWriter.WriteObjectID(m_uiSourceObjectID, "SourceObjectID");
    kWriter.WriteInt(m_ubType, "TransitionType");
    kWriter.WriteInt(m_eEasing, "EasingType");
    kWriter.WriteInt(static_cast<int>(m_uiTransitionTime), "TransitionTime");
    CGUICommand::WriteToStream(bWriteClassID);
}
