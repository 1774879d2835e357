#include "dynamics/GUIAnimationMove.h"

#include "Include/Core/Control/GUIObject.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

namespace
{
const unsigned int cuiEntryX = 0;
const unsigned int cuiEntryY = 1;
const int ciClassID = -1;
}  // namespace

CGUIAnimationMove::CGUIAnimationMove()
{
    SetXMLTag("GUIAnimationMove");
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
    pkObject->InvalidateArea();
    if (GetAnimatedAttribute(cuiEntryX).GetEasingType() != CGUIEasing::EASE_NONE)
        pkObject->SetRelXPos(GetAttributeValue(cuiEntryX, uiElapsed));
    if (GetAnimatedAttribute(cuiEntryY).GetEasingType() != CGUIEasing::EASE_NONE)
        pkObject->SetRelYPos(GetAttributeValue(cuiEntryY, uiElapsed));
    pkObject->InvalidateArea();
}

void CGUIAnimationMove::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(MOVE_ANIMATION_CLASS_VERSION, MOVE_ANIMATION_CLASS_MIN_VERSION);
    CGUIAnimation::ReadFromStream();
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("GUIAnimationMove");

    CGUIEasing::EasingType_t eEasingX, eEasingY;
    float fStartX, fStartY, fTargetX, fTargetY;
    if (uiVersion >= 3)
    {
        kReader.DeleteCommentTag("XPosition");
        eEasingX = ReadEasing("EasingType");
        fStartX = kReader.ReadFloat("StartPos");
        fTargetX = kReader.ReadFloat("TargetPos");
        kReader.DeleteCommentTag("/XPosition");
        kReader.DeleteCommentTag("YPosition");
        eEasingY = ReadEasing("EasingType");
        fStartY = kReader.ReadFloat("StartPos");
        fTargetY = kReader.ReadFloat("TargetPos");
        kReader.DeleteCommentTag("/YPosition");
    }
    else
    {
        eEasingX = ReadEasing("EasingTypeX");
        eEasingY = ReadEasing("EasingTypeY");
        fStartX = kReader.ReadFloat("StartXPos");
        fStartY = kReader.ReadFloat("StartYPos");
        fTargetX = kReader.ReadFloat("TargetXPos");
        fTargetY = kReader.ReadFloat("TargetYPos");
    }
    kReader.DeleteCommentTag("/GUIAnimationMove");

    RemoveAnimatedAttributes();
    AddAnimatedAttribute(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_XPOS, eEasingX, fStartX, fTargetX));
    AddAnimatedAttribute(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_YPOS, eEasingY, fStartY, fTargetY));
}

void CGUIAnimationMove::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ciClassID, MOVE_ANIMATION_CLASS_VERSION);
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIAnimationMove");
    const char* apcGroups[] = {"XPosition", "YPosition"};
    for (unsigned int uiEntry = cuiEntryX; uiEntry <= cuiEntryY; ++uiEntry)
    {
        const CGUIAnimatedAttribute& kAttribute = GetAnimatedAttribute(uiEntry);
        kWriter.WriteCommentTag(apcGroups[uiEntry]);
        kWriter.WriteInt(kAttribute.GetEasingType(), "EasingType");
        kWriter.WriteFloat(kAttribute.GetStartValue(), "StartPos");
        kWriter.WriteFloat(kAttribute.GetTargetValue(), "TargetPos");
        kWriter.WriteCommentTag("/" + eC_String(apcGroups[uiEntry]));
    }
    kWriter.WriteCommentTag("/GUIAnimationMove");
    WriteStreamingFooter(bWriteClassID);
}
