/*
 * Moves a GUI object's relative position along two eased curves held as animated attribute entries
 * 0 (x) and 1 (y). The constructors add both entries; InitAttributes puts the object at the start
 * values and ApplyAnimation sets the eased value for each step, both leaving alone a coordinate
 * whose easing is EASE_NONE. ReadFromStream accepts versions 2 and 3 of the record and rebuilds
 * both entries, while WriteToStream writes the version 3 layout. Every method addresses the
 * entries by index, so x must stay entry 0 and y entry 1.
 */
#include "dynamics/GUIAnimationMove.h"

#include "Include/Core/Control/GUIObject.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

namespace
{
// Entry indices, fixed by the order in which the constructors and ReadFromStream add the
// attributes.
const unsigned int cuiEntryX = 0;
const unsigned int cuiEntryY = 1;
// Written as the animation class ID in the record header when WriteToStream is asked for it.
const int ciClassID = -1;
}  // namespace

CGUIAnimationMove::CGUIAnimationMove()
{
    SetXMLTag("GUIAnimationMove");
    // With EASE_NONE on both entries, a default-built animation moves nothing until a stream
    // record replaces the entries.
    AddAnimatedAttribute(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_XPOS, CGUIEasing::EASE_NONE, 0.0f, 0.0f));
    AddAnimatedAttribute(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_YPOS, CGUIEasing::EASE_NONE, 0.0f, 0.0f));
}

CGUIAnimationMove::CGUIAnimationMove(CGUIObject* pkObject, CGUIEasing::EasingType_t eEasingX,
                                     CGUIEasing::EasingType_t eEasingY, float fStartX, float fStartY,
                                     float fTargetX, float fTargetY, unsigned int uiDuration,
                                     bool bUseCurrentPosition, unsigned int uiStepTime)
    : CGUIAnimation(pkObject, uiDuration, uiStepTime, false)
{
    SetXMLTag("GUIAnimationMove");
    // Without an object, the given start values are kept even when bUseCurrentPosition is set.
    if (bUseCurrentPosition && pkObject)
    {
        fStartX = pkObject->GetRelXPos();
        fStartY = pkObject->GetRelYPos();
    }
    AddAnimatedAttribute(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_XPOS, eEasingX, fStartX, fTargetX));
    AddAnimatedAttribute(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_YPOS, eEasingY, fStartY, fTargetY));
}

void CGUIAnimationMove::InitAttributes()
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (!pkObject)
        return;
    const CGUIAnimatedAttribute& kX = GetAnimatedAttribute(cuiEntryX);
    const CGUIAnimatedAttribute& kY = GetAnimatedAttribute(cuiEntryY);
    // An EASE_NONE coordinate keeps its current value instead of jumping to the stored start.
    if (kX.GetEasingType() != CGUIEasing::EASE_NONE)
        pkObject->SetRelXPos(kX.GetStartValue());
    if (kY.GetEasingType() != CGUIEasing::EASE_NONE)
        pkObject->SetRelYPos(kY.GetStartValue());
    pkObject->InvalidateArea();
}

void CGUIAnimationMove::ApplyAnimation(unsigned int uiElapsed)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (!pkObject)
        return;
    // Invalidating before and after the move repaints both the old and the new area, so no trace
    // is left behind, for example when x goes from 10 to 20.
    pkObject->InvalidateArea();
    if (GetAnimatedAttribute(cuiEntryX).GetEasingType() != CGUIEasing::EASE_NONE)
        pkObject->SetRelXPos(GetAttributeValue(cuiEntryX, uiElapsed));
    if (GetAnimatedAttribute(cuiEntryY).GetEasingType() != CGUIEasing::EASE_NONE)
        pkObject->SetRelYPos(GetAttributeValue(cuiEntryY, uiElapsed));
    pkObject->InvalidateArea();
}

void CGUIAnimationMove::ReadFromStream()
{
    // The version returned here decides which of the two layouts below is read.
    const unsigned int uiVersion = ReadStreamingHeader(MOVE_ANIMATION_CLASS_VERSION, MOVE_ANIMATION_CLASS_MIN_VERSION);
    // The base record comes first, in the same order that WriteToStream writes it.
    CGUIAnimation::ReadFromStream();
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("GUIAnimationMove");

    CGUIAnimatedAttribute kX, kY;
    // Version 3 reads one group per coordinate. Older records hold flat fields in the order easing
    // x, easing y, start x, start y, target x, target y.
    if (uiVersion >= 3)
    {
        kX = ReadAttributeGroup("XPosition", CGUIAnimatedAttribute::ATTR_XPOS, "StartPos", "TargetPos");
        kY = ReadAttributeGroup("YPosition", CGUIAnimatedAttribute::ATTR_YPOS, "StartPos", "TargetPos");
    }
    else
    {
        const CGUIEasing::EasingType_t eEasingX = ReadEasing("EasingTypeX");
        const CGUIEasing::EasingType_t eEasingY = ReadEasing("EasingTypeY");
        const float fStartX = kReader.ReadFloat("StartXPos");
        const float fStartY = kReader.ReadFloat("StartYPos");
        const float fTargetX = kReader.ReadFloat("TargetXPos");
        const float fTargetY = kReader.ReadFloat("TargetYPos");
        kX = CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_XPOS, eEasingX, fStartX, fTargetX);
        kY = CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_YPOS, eEasingY, fStartY, fTargetY);
    }
    kReader.DeleteCommentTag("/GUIAnimationMove");

    // The entries are replaced only after the whole record is read, leaving exactly x at 0 and y
    // at 1 whatever was added before.
    RemoveAnimatedAttributes();
    AddAnimatedAttribute(kX);
    AddAnimatedAttribute(kY);
}

void CGUIAnimationMove::WriteToStream(const bool bWriteClassID)
{
    // The current version is always written, so a version 2 record that is read and saved again
    // comes out grouped. The base is written without a class ID, so only one ID heads the record.
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ciClassID, MOVE_ANIMATION_CLASS_VERSION);
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIAnimationMove");
    WriteAttributeGroup("XPosition", GetAnimatedAttribute(cuiEntryX), "StartPos", "TargetPos");
    WriteAttributeGroup("YPosition", GetAnimatedAttribute(cuiEntryY), "StartPos", "TargetPos");
    kWriter.WriteCommentTag("/GUIAnimationMove");
    WriteStreamingFooter(bWriteClassID);
}
