/*
 * Turns the negative class IDs of streamed records into new objects of six families: controls,
 * layouters, behaviours, commands, texts and animations. Each family has a constant table of rows
 * in the anonymous namespace, where ID -1 is the first row. Each public Create method hands its ID
 * to one shared lookup, CreateFromTable, which checks the range, reports a row without creator and
 * otherwise calls the row's creator. Most rows default-construct through the Create template,
 * while classes built with fixed constructor arguments get small creator functions of their own.
 * Control IDs -71 to -86 get a plain CGUIObject before any table is consulted, and nothing keeps
 * state between calls.
 */
#include "resources/GUIStandardFactory.h"

#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/eC_Printf.h"
#include "dynamics/GUIAnimationAttribute.h"
#include "dynamics/GUIAnimationBlinking.h"
#include "dynamics/GUIAnimationMove.h"
#include "dynamics/GUIAnimationMoveInOut.h"
#include "dynamics/GUIAnimationSize.h"
#include "dynamics/GUIAnimationStdGUIObject.h"
#include "dynamics/GUIAnimationTrigger.h"
#include "dynamics/GUIAutoRepeatBehaviour.h"
#include "dynamics/GUICallAPICmd.h"
#include "dynamics/GUICompositeBehaviour.h"
#include "dynamics/GUIConditionalBehaviour.h"
#include "dynamics/GUIDelayCmd.h"
#include "dynamics/GUIHotkeysBehaviour.h"
#include "dynamics/GUIKeyboardBehaviour.h"
#include "dynamics/GUILoadDialogCmd.h"
#include "dynamics/GUIMultiCmdBehaviour.h"
#include "dynamics/GUIPlaybackSoundCmd.h"
#include "dynamics/GUIQuitCmd.h"
#include "dynamics/GUISetDataPoolCmd.h"
#include "dynamics/GUISingleCmdBehaviour.h"
#include "dynamics/GUILayouterAlignToParent.h"
#include "dynamics/GUILayouterAnchor.h"
#include "dynamics/GUILayouterGrid.h"
#include "dynamics/GUILayouterList.h"
#include "dynamics/GUILayouterPercentage.h"
#include "dynamics/GUILayouterReposition.h"
#include "dynamics/GUIObjectStateBehaviour.h"
#include "dynamics/GUIObjectVisualsBehaviour.h"
#include "dynamics/GUITabSwitchBehaviour.h"
#include "dynamics/GUILoadAnimationsCmd.h"
#include "dynamics/GUISetObjectStateCmd.h"
#include "dynamics/GUISetObjectVisualsCmd.h"
#include "dynamics/GUIStartAnimationChainCmd.h"
#include "dynamics/GUIStopAnimationChainCmd.h"
#include "dynamics/GUISwitchResourceSetsCmd.h"
#include "dynamics/GUITransitionCmd.h"
#include "Include/Core/Control/GUICompositeObject.h"
#include "Include/Core/Control/GUIAnimatedImage.h"
#include "Include/Core/Control/GUIBaseMessageBox.h"
#include "Include/Core/Control/GUIBaseCheckBox.h"
#include "Include/Core/Control/GUIBaseRadioButton.h"
#include "Include/Core/Control/GUIBaseInputField.h"
#include "Include/Core/Control/GUIBaseTextField.h"
#include "Include/Core/Control/GUIBlendButton.h"
#include "Include/Core/Control/GUIButton.h"
#include "Include/Core/Control/GUICalendar.h"
#include "Include/Core/Control/GUICarousel.h"
#include "Include/Core/Control/GUIChart.h"
#include "Include/Core/Control/GUICheckBox.h"
#include "Include/Core/Control/GUIEdit.h"
#include "Include/Core/Control/GUIEditableText.h"
#include "Include/Core/Control/GUIInputField.h"
#include "Include/Core/Control/GUIClock.h"
#include "Include/Core/Control/GUIComboBox.h"
#include "Include/Core/Control/GUIComboBoxHeader.h"
#include "Include/Core/Control/GUIGauge.h"
#include "Include/Core/Control/GUIGraph.h"
#include "Include/Core/Control/GUIGeometryObject.h"
#include "Include/Core/Control/GUIIconButton.h"
#include "Include/Core/Control/GUIImage.h"
#include "Include/Core/Control/GUIWheel.h"
#include "Include/Core/Control/GUIWheelContainer.h"
#include "Include/Core/Control/GUIImageStack.h"
#include "Include/Core/Control/GUIKeyboard.h"
#include "Include/Core/Control/GUIKnob.h"
#include "Include/Core/Control/GUIOnscreenKeyboard.h"
#include "Include/Core/Control/GUIListBox.h"
#include "Include/Core/Control/GUIListItem.h"
#include "Include/Core/Control/GUIPrimitiveButton.h"
#include "Include/Core/Control/GUIRadioButton.h"
#include "Include/Core/Control/GUIPageContainer.h"
#include "Include/Core/Control/GUIPlot.h"
#include "Include/Core/Control/GUIRadioButtonGroup.h"
#include "Include/Core/Control/GUIScrollBar.h"
#include "Include/Core/Control/GUIScrollView.h"
#include "Include/Core/Control/GUIScrollingText.h"
#include "Include/Core/Control/GUIScrollingTextField.h"
#include "Include/Core/Control/GUISlider.h"
#include "Include/Core/Control/GUICircularSlider.h"
#include "Include/Core/Control/GUIProgressBar.h"
#include "Include/Core/Control/GUIRadialBar.h"
#include "Include/Core/Control/GUIRangeSlider.h"
#include "Include/Core/Control/GUIRichText.h"
#include "Include/Core/Control/GUISegmentBar.h"
#include "Include/Core/Control/GUITabContainer.h"
#include "Include/Core/Control/GUIText.h"
#include "Include/Core/Control/GUITextField.h"
#include "Include/Core/Control/GUITouchScrollView.h"
#include "Include/Core/Control/GUICenterFocusContainer.h"
#include "Include/Core/Control/GUIExpandingComposite.h"
#include "Include/Core/Control/GUIFragmentContainer.h"
#include "Include/Core/Control/GUIGroupContainer.h"
#include "Include/Core/Control/GUILayerContainer.h"
#include "Include/Core/Control/GUIRepositionCompositeObject.h"
#include "Include/Core/Control/GUISplitContainer.h"
#include "Include/Core/Control/GUIVideo.h"
#include "core/GUICommand.h"

namespace
{
// Base_t is given explicitly so that each instance returns exactly the pointer type that its
// table's Row_t expects for the creator field, e.g. Create<CGUILayouter, CGUILayouterGrid> fits a
// Row_t<CGUILayouter>; Class_t must be default-constructible.
template <typename Base_t, typename Class_t>
Base_t* Create()
{
    return new Class_t;
}

// A streamed text starts without parent, showing nothing, until its record is read.
CGUIText* CreateStandardText()
{
    return new CGUIText(nullptr, static_cast<TextResource_t>(CGUIText::DUMMY_TEXT), 0.0f, 0.0f, true);
}

// A text of a derived type, created as the standard text is.
template <typename Text_t>
CGUIText* CreateTextOf()
{
    // Text_t must accept the same five arguments as the CGUIText constructor used above; the
    // scrolling and rich texts are made this way.
    return new Text_t(nullptr, static_cast<TextResource_t>(CGUIText::DUMMY_TEXT), 0.0f, 0.0f, true);
}

// Built apart from CreateTextOf because CGUIEditableText is given six arguments here: a third
// zero, and false in the last place where the other texts pass true.
CGUIText* CreateEditableText()
{
    return new CGUIEditableText(nullptr, static_cast<TextResource_t>(CGUIText::DUMMY_TEXT), 0.0f, 0.0f, 0.0f, false);
}

// One row of a family's table: the class and how to construct it; no creator
// while the system does not have the class.
template <typename Base_t>
struct Row_t
{
    // Printed in the message when the row has no creator; several control rows repeat "CGUIObject"
    // because their IDs create plain objects.
    const char* pcClassName;
    // Returns a new object; a null creator makes CreateFromTable report the row instead of
    // creating anything.
    Base_t* (*pfnCreate)();
};

// A family's table, indexed by -(class ID) - 1.
template <typename Base_t, unsigned int uiCount>
Base_t* CreateFromTable(const Row_t<Base_t> (&akTable)[uiCount], int iClassID, const char* pcMethod)
{
    // uiCount is cast to int before negating, because negating the unsigned value would wrap and
    // the comparison would then run in unsigned arithmetic, letting every negative ID through.
    // With the 6 layouter rows, IDs -1 to -6 pass, while 0, positive IDs and -7 return null
    // without a message.
    if (iClassID >= 0 || iClassID < -static_cast<int>(uiCount))
        return nullptr;
    // ID -1 picks row 0 and -uiCount the last row; e.g. control ID -21 picks row 20,
    // CGUICompositeObject.
    const Row_t<Base_t>& kRow = akTable[-iClassID - 1];
    if (!kRow.pfnCreate)
    {
        // Made without the heap, as the record's own lines are.
        char acCaller[64];
        // The prefix is 21 characters, so every method name passed in this file, the longest being
        // 15 characters, fits in the 64 bytes together with the terminator.
        eC_snprintf(acCaller, sizeof(acCaller), "CGUIStandardFactory::%s", pcMethod);
        // The caller gets null just as for an ID outside the table, but only this case leaves a
        // message naming the class and its ID.
        CGUITextIntake::Say(acCaller, "Class %s (ID %d) is not available.\n", kRow.pcClassName, iClassID);
        return nullptr;
    }
    // Each call creates a new object and the factory keeps no pointer to it, so the caller owns
    // it.
    return kRow.pfnCreate();
}

// Row order alone is the ID mapping: row k-1 answers control ID -k, and the marked rows (-21, -31,
// ...) are checkpoints for that count. Rows named CGUIObject (-22, -23, -31, -36 to -39, -44, -45)
// create a plain object for their ID. Inserting or removing a row shifts every ID after it.
typedef Row_t<CGUIObject> ControlRow_t;
const ControlRow_t cakControls[] = {
    {"CGUIProgressBar", &Create<CGUIObject, CGUIProgressBar>},
    {"CGUIIconButton", &Create<CGUIObject, CGUIIconButton>},
    {"CGUIRepositionCompositeObject", &Create<CGUIObject, CGUIRepositionCompositeObject>},
    {"CGUIScrollBar", &Create<CGUIObject, CGUIScrollBar>},
    {"CGUIKeyboard", &Create<CGUIObject, CGUIKeyboard>},
    {"CGUICircularSlider", &Create<CGUIObject, CGUICircularSlider>},
    {"CGUIBaseMessageBox", &Create<CGUIObject, CGUIBaseMessageBox>},
    {"CGUIBaseInputField", &Create<CGUIObject, CGUIBaseInputField>},
    {"CGUIPlot", &Create<CGUIObject, CGUIPlot>},
    {"CGUIBaseCheckBox", &Create<CGUIObject, CGUIBaseCheckBox>},
    {"CGUIGeometryObject", &Create<CGUIObject, CGUIGeometryObject>},
    {"CGUIGauge", &Create<CGUIObject, CGUIGauge>},
    {"CGUIBaseTextField", &Create<CGUIObject, CGUIBaseTextField>},
    {"CGUIRadioButton", &Create<CGUIObject, CGUIRadioButton>},
    {"CGUIBaseRadioButton", &Create<CGUIObject, CGUIBaseRadioButton>},
    {"CGUISlider", &Create<CGUIObject, CGUISlider>},
    {"CGUIBaseSlider", &Create<CGUIObject, CGUIBaseSlider>},
    {"CGUIImage", &Create<CGUIObject, CGUIImage>},
    {"CGUIBaseButton", &Create<CGUIObject, CGUIBaseButton>},
    {"CGUIButton", &Create<CGUIObject, CGUIButton>},
    {"CGUICompositeObject", &Create<CGUIObject, CGUICompositeObject>},  // -21
    {"CGUIObject", &Create<CGUIObject, CGUIObject>},
    {"CGUIObject", &Create<CGUIObject, CGUIObject>},
    {"CGUIRadioButtonGroup", &Create<CGUIObject, CGUIRadioButtonGroup>},
    {"CGUICheckBox", &Create<CGUIObject, CGUICheckBox>},
    {"CGUIExpandingComposite", &Create<CGUIObject, CGUIExpandingComposite>},
    {"CGUIBlendButton", &Create<CGUIObject, CGUIBlendButton>},
    {"CGUIEdit", &Create<CGUIObject, CGUIEdit>},
    {"CGUIScrollView", &Create<CGUIObject, CGUIScrollView>},
    {"CGUICenterFocusContainer", &Create<CGUIObject, CGUICenterFocusContainer>},
    {"CGUIObject", &Create<CGUIObject, CGUIObject>},  // -31
    {"CGUIComboBox", &Create<CGUIObject, CGUIComboBox>},
    {"CGUIComboBoxHeader", &Create<CGUIObject, CGUIComboBoxHeader>},
    {"CGUIListItem", &Create<CGUIObject, CGUIListItem>},
    {"CGUIListBox", &Create<CGUIObject, CGUIListBox>},
    {"CGUIObject", &Create<CGUIObject, CGUIObject>},  // -36
    {"CGUIObject", &Create<CGUIObject, CGUIObject>},
    {"CGUIObject", &Create<CGUIObject, CGUIObject>},
    {"CGUIObject", &Create<CGUIObject, CGUIObject>},
    {"CGUIInputField", &Create<CGUIObject, CGUIInputField>},  // -40
    {"CGUIAnimatedImage", &Create<CGUIObject, CGUIAnimatedImage>},
    {"CGUICarousel", &Create<CGUIObject, CGUICarousel>},
    {"CGUITextField", &Create<CGUIObject, CGUITextField>},
    {"CGUIObject", &Create<CGUIObject, CGUIObject>},  // -44
    {"CGUIObject", &Create<CGUIObject, CGUIObject>},
    {"CGUIImageStack", &Create<CGUIObject, CGUIImageStack>},  // -46
    {"CGUIScrollingTextField", &Create<CGUIObject, CGUIScrollingTextField>},
    {"CGUITouchScrollView", &Create<CGUIObject, CGUITouchScrollView>},
    {"CGUIWheel", &Create<CGUIObject, CGUIWheel>},
    {"CGUIPrimitiveButton", &Create<CGUIObject, CGUIPrimitiveButton>},  // -50
    {"CGUITabContainer", &Create<CGUIObject, CGUITabContainer>},
    {"CGUISplitContainer", &Create<CGUIObject, CGUISplitContainer>},
    {"CGUITabItem", &Create<CGUIObject, CGUITabItem>},
    {"CGUIChart", &Create<CGUIObject, CGUIChart>},
    {"CGUIFragmentContainer", &Create<CGUIObject, CGUIFragmentContainer>},
    {"CGUIKnob", &Create<CGUIObject, CGUIKnob>},
    {"CGUISegmentBar", &Create<CGUIObject, CGUISegmentBar>},
    {"CGUICalendar", &Create<CGUIObject, CGUICalendar>},
    {"CGUIClock", &Create<CGUIObject, CGUIClock>},
    {"CGUIRangeSlider", &Create<CGUIObject, CGUIRangeSlider>},  // -60
    {"CGUIGroupContainer", &Create<CGUIObject, CGUIGroupContainer>},
    {"CGUIWheelContainer", &Create<CGUIObject, CGUIWheelContainer>},
    {"CGUIPageContainer", &Create<CGUIObject, CGUIPageContainer>},
    {"CGUIVideo", &Create<CGUIObject, CGUIVideo>},
    {"CGUILayerContainer", &Create<CGUIObject, CGUILayerContainer>},
    {"CGUIGraph", &Create<CGUIObject, CGUIGraph>},
    {"CGUITabClientArea", &Create<CGUIObject, CGUITabClientArea>},
    {"CGUIRadialProgressBar", &Create<CGUIObject, CGUIRadialProgressBar>},
    {"CGUIRadialSlider", &Create<CGUIObject, CGUIRadialSlider>},
    {"CGUIOnscreenKeyboard", &Create<CGUIObject, CGUIOnscreenKeyboard>},  // -70
};

// Guards the row count, so that a row added or lost fails the build here instead of shifting the
// last IDs. It also keeps -71, the first ID past the table, as the start of the range below.
static_assert(sizeof(cakControls) / sizeof(cakControls[0]) == 70, "tabled control IDs run from -1 to -70");
// IDs of retired classes, read as plain objects.
const int ciFirstRetiredControl = -71;
// First is the larger number: the range runs down from -71 to -86, 16 IDs, which is why
// CreateControl tests less-or-equal against the first and greater-or-equal against the last.
const int ciLastRetiredControl = -86;

// The reposition layouter starts without base point, the percentage layouter
// leaves all four values alone until its record says otherwise.
CGUILayouter* CreateRepositionLayouter()
{
    return new CGUILayouterReposition(nullptr, CGUILayoutHelper::REPOSITION_NONE, 0.0f, false);
}

CGUILayouter* CreatePercentageLayouter()
{
    return new CGUILayouterPercentage(nullptr, -1.0f, -1.0f, -1.0f, -1.0f);
}

// Like the two layouters above, the hotkeys and keyboard behaviours are built with fixed
// constructor arguments, so they have their own creators instead of Create.
CGUIBehaviourDecorator* CreateHotkeysBehaviour()
{
    return new CGUIHotkeysBehaviour(false);
}

CGUIBehaviourDecorator* CreateKeyboardBehaviour()
{
    return new CGUIKeyboardBehaviour(0, 0);
}

// Unlike the controls, this table and the ones below have no count check, so their row order alone
// fixes the IDs: the anchor layouter is -1 and the percentage layouter -6.
const Row_t<CGUILayouter> cakLayouters[] = {
    {"CGUILayouterAnchor", &Create<CGUILayouter, CGUILayouterAnchor>},
    {"CGUILayouterReposition", &CreateRepositionLayouter},
    {"CGUILayouterGrid", &Create<CGUILayouter, CGUILayouterGrid>},
    {"CGUILayouterList", &Create<CGUILayouter, CGUILayouterList>},
    {"CGUILayouterAlignToParent", &Create<CGUILayouter, CGUILayouterAlignToParent>},
    {"CGUILayouterPercentage", &CreatePercentageLayouter},
};

// IDs -1 to -10 in row order: multi-command is -1, hotkeys -3 and conditional -10.
const Row_t<CGUIBehaviourDecorator> cakBehaviours[] = {
    {"CGUIMultiCmdBehaviour", &Create<CGUIBehaviourDecorator, CGUIMultiCmdBehaviour>},
    {"CGUISingleCmdBehaviour", &Create<CGUIBehaviourDecorator, CGUISingleCmdBehaviour>},
    {"CGUIHotkeysBehaviour", &CreateHotkeysBehaviour},
    {"CGUICompositeBehaviour", &Create<CGUIBehaviourDecorator, CGUICompositeBehaviour>},
    {"CGUIObjectStateBehaviour", &Create<CGUIBehaviourDecorator, CGUIObjectStateBehaviour>},
    {"CGUIKeyboardBehaviour", &CreateKeyboardBehaviour},
    {"CGUIAutoRepeatBehaviour", &Create<CGUIBehaviourDecorator, CGUIAutoRepeatBehaviour>},
    {"CGUITabSwitchBehaviour", &Create<CGUIBehaviourDecorator, CGUITabSwitchBehaviour>},
    {"CGUIObjectVisualsBehaviour", &Create<CGUIBehaviourDecorator, CGUIObjectVisualsBehaviour>},
    {"CGUIConditionalBehaviour", &Create<CGUIBehaviourDecorator, CGUIConditionalBehaviour>},
};

// IDs -1 to -13 in row order: quit is -1, delay -10 and set-data-pool -13.
const Row_t<CGUICommand> cakCommands[] = {
    {"CGUIQuitCmd", &Create<CGUICommand, CGUIQuitCmd>},
    {"CGUILoadDialogCmd", &Create<CGUICommand, CGUILoadDialogCmd>},
    {"CGUIPlaybackSoundCmd", &Create<CGUICommand, CGUIPlaybackSoundCmd>},
    {"CGUITransitionCmd", &Create<CGUICommand, CGUITransitionCmd>},
    {"CGUISetObjectStateCmd", &Create<CGUICommand, CGUISetObjectStateCmd>},
    {"CGUILoadAnimationsCmd", &Create<CGUICommand, CGUILoadAnimationsCmd>},
    {"CGUIStartAnimationChainCmd", &Create<CGUICommand, CGUIStartAnimationChainCmd>},
    {"CGUISwitchResourceSetsCmd", &Create<CGUICommand, CGUISwitchResourceSetsCmd>},
    {"CGUISetObjectVisualsCmd", &Create<CGUICommand, CGUISetObjectVisualsCmd>},
    {"CGUIDelayCmd", &Create<CGUICommand, CGUIDelayCmd>},
    {"CGUICallAPICmd", &Create<CGUICommand, CGUICallAPICmd>},
    {"CGUIStopAnimationChainCmd", &Create<CGUICommand, CGUIStopAnimationChainCmd>},
    {"CGUISetDataPoolCmd", &Create<CGUICommand, CGUISetDataPoolCmd>},
};

// IDs -1 to -4: the editable text is -1 and the standard CGUIText -2, so the standard text is not
// the first row.
const Row_t<CGUIText> cakTexts[] = {
    {"CGUIEditableText", &CreateEditableText},
    {"CGUIText", &CreateStandardText},
    {"CGUIScrollingText", &CreateTextOf<CGUIScrollingText>},
    {"CGUIRichText", &CreateTextOf<CGUIRichText>},
};

// IDs -1 to -7 in row order: move is -1 and trigger -7.
const Row_t<CGUIAnimation> cakAnimations[] = {
    {"CGUIAnimationMove", &Create<CGUIAnimation, CGUIAnimationMove>},
    {"CGUIAnimationSize", &Create<CGUIAnimation, CGUIAnimationSize>},
    {"CGUIAnimationMoveInOut", &Create<CGUIAnimation, CGUIAnimationMoveInOut>},
    {"CGUIAnimationBlinking", &Create<CGUIAnimation, CGUIAnimationBlinking>},
    {"CGUIAnimationStdGUIObject", &Create<CGUIAnimation, CGUIAnimationStdGUIObject>},
    {"CGUIAnimationAttribute", &Create<CGUIAnimation, CGUIAnimationAttribute>},
    {"CGUIAnimationTrigger", &Create<CGUIAnimation, CGUIAnimationTrigger>},
};
}  // namespace

// The retired range is tested first because those IDs lie below the table, where CreateFromTable
// would return null. E.g. -80 gives a plain CGUIObject, -70 a CGUIOnscreenKeyboard, and -87 or 0
// gives null without a message.
CGUIObject* CGUIStandardFactory::CreateControl(const ControlClassID_t& eClassID)
{
    if (eClassID <= ciFirstRetiredControl && eClassID >= ciLastRetiredControl)
        return new CGUIObject;
    return CreateFromTable(cakControls, eClassID, "CreateControl");
}

// Any ID outside -1 to -6 gives null without a message, so callers have to handle a null result.
CGUILayouter* CGUIStandardFactory::CreateLayouter(const LayouterClassID_t& eClassID)
{
    return CreateFromTable(cakLayouters, eClassID, "CreateLayouter");
}

// IDs -1 to -10 are served; any other ID gives null without a message.
CGUIBehaviourDecorator* CGUIStandardFactory::CreateBehaviour(const BehaviourClassID_t& eClassID)
{
    return CreateFromTable(cakBehaviours, eClassID, "CreateBehaviour");
}

// IDs -1 to -13 are served; any other ID gives null without a message.
CGUICommand* CGUIStandardFactory::CreateCommand(const CommandClassID_t& eClassID)
{
    return CreateFromTable(cakCommands, eClassID, "CreateCommand");
}

// -2 gives the standard text, -1 the editable text built with its own arguments, and IDs outside
// -1 to -4 give null.
CGUIText* CGUIStandardFactory::CreateText(const TextTypeID_t& eClassID)
{
    return CreateFromTable(cakTexts, eClassID, "CreateText");
}

CGUIAnimation* CGUIStandardFactory::CreateAnimation(const AnimationType_t& eClassID)
{
    // IDs -1 to -7 are served; any other ID gives null without a message.
    return CreateFromTable(cakAnimations, eClassID, "CreateAnimation");
}
