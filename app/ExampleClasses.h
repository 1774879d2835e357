#ifndef EXAMPLECLASSES_H
#define EXAMPLECLASSES_H

#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "Include/Core/Control/GUIObject.h"
#include "Include/Core/Control/GUIText.h"
#include "core/GUIColorPropertyObserver.h"
#include "core/GUICommand.h"
#include "dynamics/GUILayouter.h"
#include "resources/GUIFactory.h"

// Five small classes that show how the application adds streamable classes of
// its own: each registers itself with the application's factory from a static
// initialiser under a positive class ID, so a dialog file may name it like a
// framework class.

const BehaviourClassID_t BHV_EXAMPLE_UID = static_cast<BehaviourClassID_t>(0x624AF795);
const CommandClassID_t CMD_EXAMPLE_UID = static_cast<CommandClassID_t>(0x1DAFBD3C);
const ControlClassID_t CTL_EXAMPLE_UID = static_cast<ControlClassID_t>(0x34D73417);
const LayouterClassID_t LYT_EXAMPLE_UID = static_cast<LayouterClassID_t>(0x1C15B893);
const TextTypeID_t TEXTTYPE_EXAMPLE_UID = static_cast<TextTypeID_t>(0x1337DEAD);

// Moves (DragAction 0) or resizes (1) its object by the finger's movement.
class ExampleBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr unsigned int EXAMPLEBEHAVIOUR_CLASS_VERSION = 2;
    static constexpr unsigned int EXAMPLEBEHAVIOUR_OLDEST_CLASS_VERSION = 1;
    enum DragAction_t : unsigned char
    {
        DRAG_MOVE = 0,
        DRAG_RESIZE = 1
    };

    explicit ExampleBehaviour(unsigned char ubDragAction = DRAG_MOVE);
    virtual ~ExampleBehaviour() {}
    static CGUIBehaviourDecorator* Create();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    // A size that would not stay above 0 is not taken; other actions: false.
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);

    unsigned char GetDragAction() const { return m_ubDragAction; }
    static bool ms_bInitialized;

private:
    unsigned char m_ubDragAction;
};

// Grows the target object by StepSize on every side (shrinks for a negative
// step), keeping its centre; a size that would go below 0 is left alone.
class ExampleCommand : public CGUICommand
{
public:
    static constexpr unsigned int EXAMPLECOMMAND_CLASS_VERSION = 1;
    static constexpr unsigned int EXAMPLECOMMAND_OLDEST_CLASS_VERSION = 1;

    ExampleCommand(ObjectHandle_t uiTargetObjectID = 0, float fStepSize = 0.0f);
    virtual ~ExampleCommand() {}
    static CGUICommand* Create();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual void Do();

    ObjectHandle_t GetTargetObjectID() const { return m_uiTargetObjectID; }
    float GetStepSize() const { return m_fStepSize; }
    static bool ms_bInitialized;

private:
    ObjectHandle_t m_uiTargetObjectID;
    float m_fStepSize;
};

// A filled rectangle in the inner colour inside a border of BorderWidth in the
// border colour.
class ExampleControl : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr unsigned int EXAMPLECONTROL_CLASS_VERSION = 3;
    static constexpr unsigned int EXAMPLECONTROL_OLDEST_CLASS_VERSION = 1;
    enum
    {
        INDEX_INNERCOLOR = 0,
        INDEX_BORDERCOLOR = 1
    };

    // Without parent at (0, 0), 100 x 100: red inside a green border of 1.
    ExampleControl();
    virtual ~ExampleControl();
    static CGUIObject* Create();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDraw();

    void SetBorderWidth(float fWidth) { m_fBorderWidth = fWidth; }
    float GetBorderWidth() const { return m_fBorderWidth; }
    static bool ms_bInitialized;

private:
    float m_fBorderWidth;
};

// Centres its object in the parent, horizontally and/or vertically, whenever the
// parent's size changes.
class ExampleLayouter : public CGUILayouter
{
public:
    static constexpr unsigned int EXAMPLELAYOUTER_CLASS_VERSION = 2;
    static constexpr unsigned int EXAMPLELAYOUTER_OLDEST_CLASS_VERSION = 1;

    ExampleLayouter(bool bCenterHorizontal = false, bool bCenterVertical = false);
    virtual ~ExampleLayouter() {}
    static CGUILayouter* Create();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool IsDependentOnParentSize() { return true; }
    virtual void DoLayout(eMovedEdges_t eMovedEdges);

    static bool ms_bInitialized;

private:
    bool m_bCenterHorizontal;
    bool m_bCenterVertical;
};

// A text that always shows red and centred, whatever its record says, filling
// its owner's area when it has one while it is read.
class ExampleTextType : public CGUIText
{
public:
    static constexpr unsigned int EXAMPLETEXTTYPE_CLASS_VERSION = 1;
    static constexpr unsigned int EXAMPLETEXTTYPE_OLDEST_CLASS_VERSION = 1;

    ExampleTextType();
    virtual ~ExampleTextType() {}
    static CGUIText* Create();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    static bool ms_bInitialized;
};

#endif
