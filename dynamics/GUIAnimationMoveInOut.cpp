/*
 * Slides an object between its current place (in) and a place just outside one edge (out).
 * InitAttributes takes the in-position from the object and derives the out-position from the
 * direction. Ease runs from out to in or from in to out depending on m_bMoveOut, and
 * ApplyAnimation sets each coordinate whose easing is not EASE_NONE. OnStatusChanged hides the
 * object once a move-out ends. Only the easings, the direction and the move-out flag are streamed;
 * the positions come from InitAttributes.
 */
#include "dynamics/GUIAnimationMoveInOut.h"

#include "Include/Core/Control/GUICompositeObject.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

namespace
{
const int ciClassID = -3;
}

CGUIAnimationMoveInOut::CGUIAnimationMoveInOut()
    : m_ubDirection(MOVE_OUT_DOWN), m_fInX(0.0f), m_fInY(0.0f), m_eEasingX(CGUIEasing::EASE_NONE),
      m_eEasingY(CGUIEasing::EASE_NONE), m_fOutX(0.0f), m_fOutY(0.0f), m_bMoveOut(false)
{
    SetXMLTag("GUIAnimationMoveInOut");
}

void CGUIAnimationMoveInOut::InitAttributes()
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (!pkObject)
        return;
    // Out starts equal to in, so the axis that the direction does not touch stays where it is.
    m_fInX = m_fOutX = pkObject->GetRelXPos();
    m_fInY = m_fOutY = pkObject->GetRelYPos();
    const CGUICompositeObject* pkParent = pkObject->GetParent();
    switch (m_ubDirection)
    {
    case MOVE_OUT_UP:
        // Places the object's bottom edge at the parent's top. Example: an object 20 high at y 30
        // goes out to y -20.
        m_fOutY = -pkObject->GetHeight();
        break;
    case MOVE_OUT_DOWN:
        // Down and right need the parent's size; without a parent, out stays equal to in and that
        // axis does not move.
        if (pkParent)
            m_fOutY = pkParent->GetHeight();
        break;
    case MOVE_OUT_LEFT:
        m_fOutX = -pkObject->GetWidth();
        break;
    case MOVE_OUT_RIGHT:
        if (pkParent)
            m_fOutX = pkParent->GetWidth();
        break;
    default:
        break;
    }
    // Shown here so that a move-in of a hidden object can be seen from its first step.
    pkObject->SetInvisible(false);
}

float CGUIAnimationMoveInOut::Ease(CGUIEasing::EasingType_t eEasing, float fIn, float fOut,
                                   unsigned int uiElapsed) const
{
    // A move-out runs in→out and a move-in runs out→in. Example: in 100, out 300, linear, 500 of
    // 1000 elapsed gives 200 either way. At 250 elapsed, a move-out gives 150 and a move-in gives
    // 250.
    const float fBegin = m_bMoveOut ? fIn : fOut;
    const float fEnd = m_bMoveOut ? fOut : fIn;
    CGUIEasing kEasing;
    return kEasing(eEasing, static_cast<float>(uiElapsed), fBegin, fEnd - fBegin, static_cast<float>(GetDuration()));
}

void CGUIAnimationMoveInOut::ApplyAnimation(unsigned int uiElapsed)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (!pkObject)
        return;
    pkObject->InvalidateArea();
    if (m_eEasingX != CGUIEasing::EASE_NONE)
        pkObject->SetRelXPos(Ease(m_eEasingX, m_fInX, m_fOutX, uiElapsed));
    if (m_eEasingY != CGUIEasing::EASE_NONE)
        pkObject->SetRelYPos(Ease(m_eEasingY, m_fInY, m_fOutY, uiElapsed));
    pkObject->InvalidateArea();
}

void CGUIAnimationMoveInOut::OnStatusChanged(AnimationStatus_t eStatus)
{
    // Any status other than started hides a moved-out object. The base handler runs afterwards,
    // when the object is already hidden.
    if (eStatus != ANIMATION_STARTED && m_bMoveOut && GetAnimatedObject())
        GetAnimatedObject()->SetInvisible(true);
    CGUIAnimation::OnStatusChanged(eStatus);
}

void CGUIAnimationMoveInOut::ReadFromStream()
{
    const unsigned int uiVersion =
        ReadStreamingHeader(MOVEINOUT_ANIMATION_CLASS_VERSION, MOVEINOUT_ANIMATION_CLASS_MIN_VERSION);
    CGUIAnimation::ReadFromStream();
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("GUIAnimationMoveInOut");
    // Version 3 wraps each easing in its own tag; older records hold two flat easing fields.
    if (uiVersion >= 3)
    {
        kReader.DeleteCommentTag("EasingX");
        m_eEasingX = ReadEasing("EasingType");
        kReader.DeleteCommentTag("/EasingX");
        kReader.DeleteCommentTag("EasingY");
        m_eEasingY = ReadEasing("EasingType");
        kReader.DeleteCommentTag("/EasingY");
    }
    else
    {
        m_eEasingX = ReadEasing("EasingTypeX");
        m_eEasingY = ReadEasing("EasingTypeY");
    }
    // Stored as an int; values other than 0–3 leave out equal to in, so nothing moves.
    m_ubDirection = static_cast<unsigned char>(kReader.ReadInt("Direction"));
    m_bMoveOut = kReader.ReadBool("MoveOutOfScreen");
    kReader.DeleteCommentTag("/GUIAnimationMoveInOut");
    // If the object is already known, its current place becomes the in-position and it is shown
    // right away, before any start.
    InitAttributes();
}

void CGUIAnimationMoveInOut::WriteToStream(const bool bWriteClassID)
{
    // Always writes the version 3 layout with tagged easings.
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ciClassID, MOVEINOUT_ANIMATION_CLASS_VERSION);
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIAnimationMoveInOut");
    kWriter.WriteCommentTag("EasingX");
    kWriter.WriteInt(m_eEasingX, "EasingType");
    kWriter.WriteCommentTag("/EasingX");
    kWriter.WriteCommentTag("EasingY");
    kWriter.WriteInt(m_eEasingY, "EasingType");
    kWriter.WriteCommentTag("/EasingY");
    kWriter.WriteInt(m_ubDirection, "Direction");
    kWriter.WriteBool(m_bMoveOut, "MoveOutOfScreen");
    kWriter.WriteCommentTag("/GUIAnimationMoveInOut");
    WriteStreamingFooter(bWriteClassID);
}
