#ifndef GUITRANSITIONCMD_H
#define GUITRANSITIONCMD_H

#include "comps/eC/code/eC_String.h"
#include "core/GUICommand.h"
#include "core/GUIIDTypes.h"
#include "dynamics/GUIRecordTexts.h"
#include "dynamics/GUIEasing.h"

class CGUITransitionBase;

// Replaces a dialog by a new one through an animated transition: every execution
// loads a new copy of the destination dialog, puts it directly above the source
// in the source's parent (or on top of the GUI root without a source) and runs
// the transition of its type, which deletes the source at its end and then
// itself. A type above 22 shows the new dialog at once and keeps the source. A
// source that a running transition is replacing already refuses the screen
// change: the new dialog goes again and the additional commands do not run. A
// destination name the reader refused changes nothing.
//
// Record: "ClassVersion" (1 or 2), "DestDialogFileName", "SourceObjectID",
// "TransitionType", "EasingType" (version 2 on), "TransitionTime"; then the
// command part.
class CGUITransitionCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -4;
    static const char XMLTAG_DESTDIALOGFILENAME[];

    // The type selects the transition class and its mode.
    enum TransitionType_t : unsigned char
    {
        BLEND_CROSSFADE = 0,
        BLEND_FADE_OUT_IN = 1,
        BLEND_ZOOM_OUT = 2,
        BLEND_ZOOM_IN = 3,
        PUSH_RIGHT = 4,
        PUSH_LEFT = 5,
        PUSH_DOWN = 6,
        PUSH_UP = 7,
        ROTATE_AXIS1_POSITIVE = 8,
        ROTATE_AXIS1_NEGATIVE = 9,
        ROTATE_AXIS2_POSITIVE = 10,
        ROTATE_AXIS2_NEGATIVE = 11,
        DISSOLVE = 12,
        BLEND_CROSSFADE_ALPHA = 13,
        BLEND_FADE_OUT_IN_ALPHA = 14,
        ENTER_FROM_LEFT = 15,
        ENTER_FROM_RIGHT = 16,
        ENTER_FROM_TOP = 17,
        ENTER_FROM_BOTTOM = 18,
        LEAVE_TO_LEFT = 19,
        LEAVE_TO_RIGHT = 20,
        LEAVE_TO_TOP = 21,
        LEAVE_TO_BOTTOM = 22,
        LAST_TRANSITION_TYPE = LEAVE_TO_BOTTOM
    };

    CGUITransitionCmd();
    // Linear, 1000 ms.
    CGUITransitionCmd(const TransitionType_t& eType, const ObjectHandle_t& uiSource,
                      const eC_String& kDestDialogFileName);
    CGUITransitionCmd(const TransitionType_t& eType, const ObjectHandle_t& uiSource,
                      const eC_String& kDestDialogFileName, const unsigned int& uiTransitionTime);

    void SetTransitionTime(const unsigned int& uiTime) { m_uiTransitionTime = uiTime; }
    void SetEasing(CGUIEasing::EasingType_t eEasing) { m_eEasing = eEasing; }

    unsigned char GetTransitionType() const { return m_ubType; }
    CGUIEasing::EasingType_t GetEasing() const { return m_eEasing; }
    unsigned int GetTransitionTime() const { return m_uiTransitionTime; }
    ObjectHandle_t GetSourceObjectID() const { return m_uiSourceObjectID; }
    const eC_String& GetDestDialogFileName() const { return m_kDestDialogFileName; }

    // The transition of a type, deleting itself at its end; null above 22.
    static CGUITransitionBase* CreateTransition(unsigned char ubType, unsigned int uiTime,
                                                CGUIEasing::EasingType_t eEasing);

    virtual void Do();
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

private:
    enum
    {
        TRANSITION_CLASS_VERSION = 2,
        TRANSITION_OLDEST_CLASS_VERSION = 1
    };

    void Run();

    unsigned char m_ubType;
    CGUIEasing::EasingType_t m_eEasing;
    unsigned int m_uiTransitionTime;
    ObjectHandle_t m_uiSourceObjectID;
    eC_String m_kDestDialogFileName;
    CGUIRecordTexts m_kTexts;
};

#endif
