/*
 * Records, in order, every input handler call that a test object, composite or behaviour receives,
 * as lines in a shared EventLog, so that a test can compare the dispatched sequence as plain
 * strings. TRecording wraps any base class by overriding each handler. Each override formats its
 * arguments and passes them to Record, which appends the line, takes the return value from
 * m_kConsumes and runs any one-shot action from m_kActions. The three concrete classes fix the
 * base: the object and composite pass the name both as the tag and as the base's first argument,
 * and the behaviour attaches itself to its object. Tests read and clear the log with Take.
 */
#ifndef EVENT_RECORDER_H
#define EVENT_RECORDER_H

#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "core/GUIEvent.h"
#include "tests/support/TestTree.h"

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The calls that recording objects and behaviours received, in order, as
// "<name> <handler>[ <arguments>]", e.g. "B Click 160,135" or "b Drag 10,0 170,135".
struct EventLog
{
    std::vector<std::string> kLines;
    // Focus notifications are recorded only when asked for.
    bool bFocus = false;

    // Swapping with an empty vector hands the lines over without copying them and leaves the log
    // empty for the next step of the test; bFocus keeps its value.
    std::vector<std::string> Take()
    {
        std::vector<std::string> kTaken;
        kTaken.swap(kLines);
        return kTaken;
    }
};

// Adds a recording override of every input handler to an object or behaviour
// class. Each handler returns true when its name is in m_kConsumes, and runs the
// action set for its name once (an action may delete the recorder).
template <typename Base>
class TRecording : public Base
{
public:
    // The log is held by reference, so it must outlive the recorder; every argument after the tag
    // goes unchanged to Base's constructor.
    template <typename... Args>
    TRecording(EventLog& kLog, const std::string& kTag, Args&&... args)
        : Base(std::forward<Args>(args)...), m_kLog(kLog), m_kTag(kTag)
    {
    }

    // Handler names, such as "Click" or "KeyDown", that report themselves as handled; a handler
    // whose name is missing returns false.
    std::set<std::string> m_kConsumes;
    // Each action is erased before it runs, so it fires on the first matching call only and a
    // later call of that handler just logs.
    std::map<std::string, std::function<void()>> m_kActions;

    virtual bool DoClick(const float& fX, const float& fY) { return Point("Click", fX, fY); }
    virtual bool DoLongClick(const float& fX, const float& fY) { return Point("LongClick", fX, fY); }
    virtual bool DoDoubleClick(const float& fX, const float& fY) { return Point("DoubleClick", fX, fY); }
    virtual bool DoButtonDown(const float& fX, const float& fY) { return Point("ButtonDown", fX, fY); }
    virtual bool DoButtonUp(const float& fX, const float& fY) { return Point("ButtonUp", fX, fY); }
    // The delta is logged before the position.
    virtual bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY)
    {
        return Record("Drag", Pair(fDX, fDY) + " " + Pair(fX, fY));
    }
    virtual bool DoDragEnd(const float& fX, const float& fY) { return Point("DragEnd", fX, fY); }
    virtual bool DoMouseEnter(const float& fX, const float& fY) { return Point("MouseEnter", fX, fY); }
    virtual bool DoMouseLeave(const float& fX, const float& fY) { return Point("MouseLeave", fX, fY); }
    virtual bool DoMouseMove(const float& fX, const float& fY) { return Point("MouseMove", fX, fY); }
    virtual bool DoScrollUp(const float& fX, const float& fY) { return Point("ScrollUp", fX, fY); }
    virtual bool DoScrollDown(const float& fX, const float& fY) { return Point("ScrollDown", fX, fY); }
    virtual bool DoScrollLeft(const float& fX, const float& fY) { return Point("ScrollLeft", fX, fY); }
    virtual bool DoScrollRight(const float& fX, const float& fY) { return Point("ScrollRight", fX, fY); }
    // Both the key and the modifier bits are logged as decimal numbers.
    virtual bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers)
    {
        return Record("KeyDown", std::to_string(eKey) + " " + std::to_string(uiModifiers));
    }
    virtual bool DoKeyUp(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers)
    {
        return Record("KeyUp", std::to_string(eKey) + " " + std::to_string(uiModifiers));
    }
    virtual bool DoChar(const unsigned int& uiCharacter, const GUIKeyIdentifier_t& eKey,
                        const unsigned int& uiModifiers)
    {
        return Record("Char", std::to_string(uiCharacter) + " " + std::to_string(eKey) + " " +
                                  std::to_string(uiModifiers));
    }
    virtual bool Decrease() { return Record("Decrease", ""); }
    virtual bool Increase() { return Record("Increase", ""); }
    // Only the event's type number is logged, and the pointer is dereferenced for it.
    virtual bool DoUserEvent(CGUIEvent* pkEvent) { return Record("UserEvent", std::to_string(pkEvent->GetType())); }
    // Focus handlers return nothing, so m_kConsumes has no effect on them, and while bFocus is off
    // their actions do not run either.
    virtual void GetFocus()
    {
        if (m_kLog.bFocus)
            Record("GetFocus", "");
    }
    virtual void LoseFocus()
    {
        if (m_kLog.bFocus)
            Record("LoseFocus", "");
    }

private:
    // %g drops trailing zeros, so 160.0f and 135.0f give "160,135"; snprintf truncates anything
    // beyond the 64 bytes.
    static std::string Pair(float fA, float fB)
    {
        char acText[64];
        std::snprintf(acText, sizeof(acText), "%g,%g", fA, fB);
        return acText;
    }

    bool Point(const char* pcWhat, float fX, float fY) { return Record(pcWhat, Pair(fX, fY)); }

    // With empty arguments the line has no trailing space, e.g. "B Decrease". bConsumed is read
    // before the action runs, so the answer does not depend on the object surviving that action.
    bool Record(const std::string& kWhat, const std::string& kArguments)
    {
        m_kLog.kLines.push_back(m_kTag + " " + kWhat + (kArguments.empty() ? "" : " " + kArguments));
        const bool bConsumed = m_kConsumes.count(kWhat) != 0;
        auto kAction = m_kActions.find(kWhat);
        if (kAction != m_kActions.end())
        {
            // The action may delete this object: nothing of it is touched afterwards.
            std::function<void()> fnAction = kAction->second;
            m_kActions.erase(kAction);
            fnAction();
        }
        return bConsumed;
    }

    EventLog& m_kLog;
    std::string m_kTag;
};

class RecordingObject : public TRecording<TestObject>
{
public:
    RecordingObject(EventLog& kLog, const char* pcName, CGUICompositeObject* pkParent, float fX, float fY,
                    float fWidth, float fHeight, ObjectHandle_t uiID = 0)
        : TRecording<TestObject>(kLog, pcName, pcName, pkParent, fX, fY, fWidth, fHeight, uiID)
    {
    }
};

class RecordingComposite : public TRecording<TestComposite>
{
public:
    RecordingComposite(EventLog& kLog, const char* pcName, CGUICompositeObject* pkParent, float fX, float fY,
                       float fWidth, float fHeight, ObjectHandle_t uiID = 0)
        : TRecording<TestComposite>(kLog, pcName, pcName, pkParent, fX, fY, fWidth, fHeight, uiID)
    {
    }
};

// Attached to the object at once; the object owns it.
class RecordingBehaviour : public TRecording<CGUIBehaviourDecorator>
{
public:
    // Only the log and the tag reach the decorator's base; SetBehaviour hands the behaviour to the
    // object before the constructor returns.
    RecordingBehaviour(EventLog& kLog, const char* pcName, CGUIObject* pkObject)
        : TRecording<CGUIBehaviourDecorator>(kLog, pcName)
    {
        pkObject->SetBehaviour(this);
    }
};

#endif
