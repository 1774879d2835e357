/*
 * Resizes an object along eased width (entry 0) and height (entry 1) curves, and can keep its
 * centre in place. SetAttributes is the one place that rebuilds both entries; both constructors
 * and ReadFromStream use it. ApplyAnimation sets each dimension whose easing is not EASE_NONE and,
 * with keep-centre, shifts the position by half of each step's change in size. ReadFromStream
 * accepts three record layouts (versions 2, 3 and 4 and later), while WriteToStream writes version
 * 4.
 */
#include "dynamics/GUIAnimationSize.h"

#include "Include/Core/Control/GUIObject.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

namespace
{
const unsigned int cuiEntryWidth = 0;
const unsigned int cuiEntryHeight = 1;
// Written as the animation class ID in the record header when WriteToStream is asked for it.
const int ciClassID = -2;
}  // namespace

CGUIAnimationSize::CGUIAnimationSize() : m_bKeepCenter(false)
{
    SetXMLTag("GUIAnimationSize");
    // With EASE_NONE on both entries, a default-built animation resizes nothing until a record is
    // read.
    SetAttributes(CGUIEasing::EASE_NONE, CGUIEasing::EASE_NONE, 0.0f, 0.0f, 0.0f, 0.0f);
}

CGUIAnimationSize::CGUIAnimationSize(CGUIObject* pkObject, CGUIEasing::EasingType_t eEasingWidth,
                                     CGUIEasing::EasingType_t eEasingHeight, float fStartWidth, float fStartHeight,
                                     float fTargetWidth, float fTargetHeight, bool bKeepCenter,
                                     unsigned int uiDuration, unsigned int uiStepTime)
    : CGUIAnimation(pkObject, uiDuration, uiStepTime, false), m_bKeepCenter(bKeepCenter)
{
    SetXMLTag("GUIAnimationSize");
    SetAttributes(eEasingWidth, eEasingHeight, fStartWidth, fStartHeight, fTargetWidth, fTargetHeight);
}

void CGUIAnimationSize::SetAttributes(CGUIEasing::EasingType_t eEasingWidth, CGUIEasing::EasingType_t eEasingHeight,
                                      float fStartWidth, float fStartHeight, float fTargetWidth,
                                      float fTargetHeight)
{
    // Clearing first keeps exactly two entries, width at 0 and height at 1, even when called again
    // after a read.
    RemoveAnimatedAttributes();
    AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_WIDTH, eEasingWidth, fStartWidth, fTargetWidth));
    AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_HEIGHT, eEasingHeight, fStartHeight, fTargetHeight));
}

void CGUIAnimationSize::ApplyAnimation(unsigned int uiElapsed)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (!pkObject)
        return;
    pkObject->InvalidateArea();
    // The size before this step is kept so that keep-centre can shift by this step's change alone.
    const float fOldWidth = pkObject->GetWidth();
    const float fOldHeight = pkObject->GetHeight();
    if (GetAnimatedAttribute(cuiEntryWidth).GetEasingType() != CGUIEasing::EASE_NONE)
        pkObject->SetWidth(GetAttributeValue(cuiEntryWidth, uiElapsed));
    if (GetAnimatedAttribute(cuiEntryHeight).GetEasingType() != CGUIEasing::EASE_NONE)
        pkObject->SetHeight(GetAttributeValue(cuiEntryHeight, uiElapsed));
    // Each step shifts by half its own change, so the shifts add up to half the total change.
    // Example: width 100→120 moves x from 50 to 40, keeping the centre at 100; shrinking moves the
    // object right. A dimension left at EASE_NONE does not change, so it gets no shift.
    if (m_bKeepCenter)
    {
        pkObject->SetRelXPos(pkObject->GetRelXPos() - (pkObject->GetWidth() - fOldWidth) * 0.5f);
        pkObject->SetRelYPos(pkObject->GetRelYPos() - (pkObject->GetHeight() - fOldHeight) * 0.5f);
    }
    pkObject->InvalidateArea();
}

void CGUIAnimationSize::ReadFromStream()
{
    // The version returned here picks one of the three layouts below.
    const unsigned int uiVersion = ReadStreamingHeader(SIZE_ANIMATION_CLASS_VERSION, SIZE_ANIMATION_CLASS_MIN_VERSION);
    CGUIAnimation::ReadFromStream();
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("GUIAnimationSize");

    CGUIEasing::EasingType_t eEasingWidth, eEasingHeight;
    float fStartWidth, fStartHeight, fTargetWidth, fTargetHeight;
    // Version 4 and later read one group per dimension. Version 3 reads the width fields and then
    // the height fields; older records read both easings, then both starts, then both targets.
    if (uiVersion >= 4)
    {
        const CGUIAnimatedAttribute kWidth =
            ReadAttributeGroup("Width", CGUIAnimatedAttribute::ATTR_WIDTH, "StartValue", "TargetValue");
        const CGUIAnimatedAttribute kHeight =
            ReadAttributeGroup("Height", CGUIAnimatedAttribute::ATTR_HEIGHT, "StartValue", "TargetValue");
        eEasingWidth = kWidth.GetEasingType();
        fStartWidth = kWidth.GetStartValue();
        fTargetWidth = kWidth.GetTargetValue();
        eEasingHeight = kHeight.GetEasingType();
        fStartHeight = kHeight.GetStartValue();
        fTargetHeight = kHeight.GetTargetValue();
    }
    else if (uiVersion == 3)
    {
        eEasingWidth = ReadEasing("EasingTypeWidth");
        fStartWidth = kReader.ReadFloat("StartWidth");
        fTargetWidth = kReader.ReadFloat("TargetWidth");
        eEasingHeight = ReadEasing("EasingTypeHeight");
        fStartHeight = kReader.ReadFloat("StartHeight");
        fTargetHeight = kReader.ReadFloat("TargetHeight");
    }
    else
    {
        eEasingWidth = ReadEasing("EasingTypeWidth");
        eEasingHeight = ReadEasing("EasingTypeHeight");
        fStartWidth = kReader.ReadFloat("StartWidth");
        fStartHeight = kReader.ReadFloat("StartHeight");
        fTargetWidth = kReader.ReadFloat("TargetWidth");
        fTargetHeight = kReader.ReadFloat("TargetHeight");
    }
    // The keep-centre flag follows the attributes in every version.
    m_bKeepCenter = kReader.ReadBool("KeepCenterPosition");
    kReader.DeleteCommentTag("/GUIAnimationSize");

    // Both entries are replaced only once the whole record has been read.
    SetAttributes(eEasingWidth, eEasingHeight, fStartWidth, fStartHeight, fTargetWidth, fTargetHeight);
}

void CGUIAnimationSize::WriteToStream(const bool bWriteClassID)
{
    // Always writes version 4, so an older record saved again comes out grouped.
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ciClassID, SIZE_ANIMATION_CLASS_VERSION);
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIAnimationSize");
    WriteAttributeGroup("Width", GetAnimatedAttribute(cuiEntryWidth), "StartValue", "TargetValue");
    WriteAttributeGroup("Height", GetAnimatedAttribute(cuiEntryHeight), "StartValue", "TargetValue");
    kWriter.WriteBool(m_bKeepCenter, "KeepCenterPosition");
    kWriter.WriteCommentTag("/GUIAnimationSize");
    WriteStreamingFooter(bWriteClassID);
}
