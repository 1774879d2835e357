/*
 * Implements the one-attribute animation: attribute entry 0 of the base list says what to animate,
 * and each step writes its eased value to the object between two invalidations. Every status but
 * the start makes the object visible before the observers are told. The record wraps the base
 * record in its own header and group and holds the single attribute, which a read puts in place of
 * any existing entries.
 */
#include "dynamics/GUIAnimationAttribute.h"

#include "Include/Core/Control/GUIObject.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

namespace
{
const int ciClassID = -6;
// Only the full constructor uses this; the default one leaves the step time at 0, so a start takes
// the handler's default.
const unsigned int cuiStepTime = 10;
}  // namespace

CGUIAnimationAttribute::CGUIAnimationAttribute()
{
    SetXMLTag("GUIAnimationAttribute");
    // An empty entry, so entry 0 exists for ApplyAnimation and WriteToStream before any read
    // replaces it.
    AddAnimatedAttribute(CGUIAnimatedAttribute());
}

CGUIAnimationAttribute::CGUIAnimationAttribute(CGUIObject* pkObject, const unsigned int& uiDuration,
                                               const CGUIAnimatedAttribute::AnimatedAttribute_t& eAttribute,
                                               const CGUIEasing::EasingType_t& eEasing, const float& fStartValue,
                                               const float& fTargetValue)
    : CGUIAnimation(pkObject, uiDuration, cuiStepTime, false)
{
    SetXMLTag("GUIAnimationAttribute");
    AddAnimatedAttribute(CGUIAnimatedAttribute(eAttribute, eEasing, fStartValue, fTargetValue));
}

void CGUIAnimationAttribute::ApplyAnimation(unsigned int uiElapsed)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (!pkObject)
        return;
    // Invalidating before and after the change redraws both the old and the new area. With
    // EASE_NONE the area is still invalidated, but nothing changes.
    pkObject->InvalidateArea();
    const CGUIAnimatedAttribute& kAttribute = GetAnimatedAttribute(0);
    if (kAttribute.GetEasingType() != CGUIEasing::EASE_NONE)
        SetObjectAttribute(*pkObject, kAttribute.GetAttributeType(), GetAttributeValue(0, uiElapsed));
    pkObject->InvalidateArea();
}

void CGUIAnimationAttribute::OnStatusChanged(AnimationStatus_t eStatus)
{
    if (eStatus != ANIMATION_STARTED && GetAnimatedObject())
        GetAnimatedObject()->SetInvisible(false);
    CGUIAnimation::OnStatusChanged(eStatus);
}

void CGUIAnimationAttribute::ReadFromStream()
{
    ReadStreamingHeader(ANIMATION_ATTRIBUTE_CLASS_VERSION, 0);
    CGUIAnimation::ReadFromStream();
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("GUIAnimationAttribute");
    const CGUIAnimatedAttribute::AnimatedAttribute_t eAttribute =
        static_cast<CGUIAnimatedAttribute::AnimatedAttribute_t>(
            static_cast<signed char>(static_cast<unsigned char>(kReader.ReadInt("TargetAttribute"))));
    const CGUIEasing::EasingType_t eEasing = ReadEasing("EasingType");
    const float fStart = kReader.ReadFloat("StartValue");
    const float fTarget = kReader.ReadFloat("TargetValue");
    kReader.DeleteCommentTag("/GUIAnimationAttribute");

    // A read always leaves exactly one entry, whatever the list held before.
    RemoveAnimatedAttributes();
    AddAnimatedAttribute(CGUIAnimatedAttribute(eAttribute, eEasing, fStart, fTarget));
}

void CGUIAnimationAttribute::WriteToStream(const bool bWriteClassID)
{
    // The order is own header, base record, own group, then footer, the same order in which
    // ReadFromStream reads it.
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ciClassID, ANIMATION_ATTRIBUTE_CLASS_VERSION);
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    const CGUIAnimatedAttribute& kAttribute = GetAnimatedAttribute(0);
    kWriter.WriteCommentTag("GUIAnimationAttribute");
    kWriter.WriteInt(kAttribute.GetAttributeType(), "TargetAttribute");
    kWriter.WriteInt(kAttribute.GetEasingType(), "EasingType");
    kWriter.WriteFloat(kAttribute.GetStartValue(), "StartValue");
    kWriter.WriteFloat(kAttribute.GetTargetValue(), "TargetValue");
    kWriter.WriteCommentTag("/GUIAnimationAttribute");
    WriteStreamingFooter(bWriteClassID);
}
