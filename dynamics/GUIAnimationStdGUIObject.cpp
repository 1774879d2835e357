/*
 * Animates five standard attributes of an object (x, y, width, height, alpha), one per slot. Each
 * slot number serves as the attribute type, the entry index and the index into m_abEnabled.
 * ApplyAnimation sets the eased value of every enabled slot through SetAnimatedObjectNthAttribute,
 * which repaints after each one; unlike the move and size animations, it does not check the
 * easing. ReadFromStream reads a tagged record for version 2 and later, or an older count-based
 * layout; WriteToStream writes the tagged layout for all five slots.
 */
#include "dynamics/GUIAnimationStdGUIObject.h"

#include "Include/Core/Control/GUIObject.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

namespace
{
const int ciClassID = -5;
}

// Tag names in slot order; the reader and the writer wrap each slot's fields in them, so the order
// must match the slot numbers.
const eC_String CGUIAnimationStdGUIObject::XMLTAG_ATTRIBUTES[SLOT_COUNT] = {"XPosition", "YPosition", "Width",
                                                                           "Height", "Alpha"};

CGUIAnimationStdGUIObject::CGUIAnimationStdGUIObject()
{
    SetXMLTag("GUIAnimationStdGUIObject");
    // Each slot starts enabled and linear from 0 to 0 until SetSlot replaces it during a read.
    for (unsigned int uiSlot = 0; uiSlot < SLOT_COUNT; ++uiSlot)
    {
        m_abEnabled[uiSlot] = true;
        // The slot number is cast to the attribute type, so slot n animates the attribute with
        // value n.
        AddAnimatedAttribute(CGUIAnimatedAttribute(static_cast<CGUIAnimatedAttribute::AnimatedAttribute_t>(uiSlot),
                                                   CGUIEasing::EASE_LINEAR, 0.0f, 0.0f));
    }
}

void CGUIAnimationStdGUIObject::SetSlot(unsigned int uiSlot, bool bEnabled, CGUIEasing::EasingType_t eEasing,
                                        float fStart, float fTarget)
{
    // The entry is overwritten in place through the returned reference, so there are always five
    // entries.
    m_abEnabled[uiSlot] = bEnabled;
    GetAnimatedAttribute(uiSlot) = CGUIAnimatedAttribute(
        static_cast<CGUIAnimatedAttribute::AnimatedAttribute_t>(uiSlot), eEasing, fStart, fTarget);
}

void CGUIAnimationStdGUIObject::SetAnimatedObjectNthAttribute(const unsigned int& uiSlot, const float& fValue)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (!pkObject)
        return;
    // A slot number of five or more sets nothing but still repaints the object.
    if (uiSlot < SLOT_COUNT)
        SetObjectAttribute(*pkObject, static_cast<CGUIAnimatedAttribute::AnimatedAttribute_t>(uiSlot), fValue);
    pkObject->InvalidateArea();
}

void CGUIAnimationStdGUIObject::ApplyAnimation(unsigned int uiElapsed)
{
    if (!GetAnimatedObject())
        return;
    // Invalidating before and after the loop repaints both the old and the new area of the object.
    InvalidateAnimatedObject();
    for (unsigned int uiSlot = 0; uiSlot < SLOT_COUNT; ++uiSlot)
    {
        if (m_abEnabled[uiSlot])
            SetAnimatedObjectNthAttribute(uiSlot, GetAttributeValue(uiSlot, uiElapsed));
    }
    InvalidateAnimatedObject();
}

void CGUIAnimationStdGUIObject::ReadFromStream()
{
    // A minimum version of 0 accepts every older record; the version then picks the layout.
    const unsigned int uiVersion = ReadStreamingHeader(STDGUIOBJECT_ANIMATION_CLASS_VERSION, 0);
    CGUIAnimation::ReadFromStream();
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("GUIAnimationStdGUIObject");
    if (uiVersion >= 2)
    {
        for (unsigned int uiSlot = 0; uiSlot < SLOT_COUNT; ++uiSlot)
        {
            kReader.DeleteCommentTag(XMLTAG_ATTRIBUTES[uiSlot]);
            // Field order within a slot: Enabled, EasingType, StartValue, TargetValue, the same
            // order the writer uses.
            const bool bEnabled = kReader.ReadBool("Enabled");
            const CGUIEasing::EasingType_t eEasing = ReadEasing("EasingType");
            const float fStart = kReader.ReadFloat("StartValue");
            const float fTarget = kReader.ReadFloat("TargetValue");
            kReader.DeleteCommentTag("/" + XMLTAG_ATTRIBUTES[uiSlot]);
            SetSlot(uiSlot, bEnabled, eEasing, fStart, fTarget);
        }
    }
    else
    {
        // The older layout gives a count followed by that many easing/start/target triples for the
        // first slots. Example: NumOfAttr 2 fills and enables slots 0 and 1 and disables slots
        // 2–4. A count of zero or less disables every slot.
        const int iCount = kReader.ReadInt("NumOfAttr");
        // More than five triples cannot be stored, so the record is logged and thrown with the
        // reader's current line.
        if (iCount > static_cast<int>(SLOT_COUNT))
        {
            CGUITextIntake::Say("CGUIAnimationStdGUIObject::ReadFromStream",
                                "NumOfAttr %d exceeds the five attribute slots.\n", iCount);
            throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
        }
        for (unsigned int uiSlot = 0; uiSlot < SLOT_COUNT; ++uiSlot)
        {
            // An unlisted slot left enabled would drive its attribute to 0.
            if (static_cast<int>(uiSlot) >= iCount)
            {
                m_abEnabled[uiSlot] = false;
                continue;
            }
            const CGUIEasing::EasingType_t eEasing = ReadEasing("EasingType");
            const float fStart = kReader.ReadFloat("StartValue");
            const float fTarget = kReader.ReadFloat("TargetValue");
            // In the older layout, every listed slot is enabled.
            SetSlot(uiSlot, true, eEasing, fStart, fTarget);
        }
    }
    kReader.DeleteCommentTag("/GUIAnimationStdGUIObject");
}

void CGUIAnimationStdGUIObject::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ciClassID, STDGUIOBJECT_ANIMATION_CLASS_VERSION);
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIAnimationStdGUIObject");
    // All five slots are written, disabled ones too, so their values survive a read and write
    // round trip.
    for (unsigned int uiSlot = 0; uiSlot < SLOT_COUNT; ++uiSlot)
    {
        const CGUIAnimatedAttribute& kAttribute = GetAnimatedAttribute(uiSlot);
        kWriter.WriteCommentTag(XMLTAG_ATTRIBUTES[uiSlot]);
        kWriter.WriteBool(m_abEnabled[uiSlot], "Enabled");
        kWriter.WriteInt(kAttribute.GetEasingType(), "EasingType");
        kWriter.WriteFloat(kAttribute.GetStartValue(), "StartValue");
        kWriter.WriteFloat(kAttribute.GetTargetValue(), "TargetValue");
        kWriter.WriteCommentTag("/" + XMLTAG_ATTRIBUTES[uiSlot]);
    }
    kWriter.WriteCommentTag("/GUIAnimationStdGUIObject");
    WriteStreamingFooter(bWriteClassID);
}
