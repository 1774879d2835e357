/*
 * Composite that accepts only radio buttons as children and keeps at most one of them selected.
 * Buttons join through AddObject, which ties each one to the group. A click on a child, or
 * SetValue, ends in SetSelectedRadioButton, which moves the selection and informs the selection
 * observers and any data pool connector. After a stream read, only the first selected child stays
 * selected.
 */
#include "Include/Core/Control/GUIRadioButtonGroup.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "core/GUIValue.h"
#include "Include/Core/Control/GUIBaseRadioButton.h"
#include "resources/DataPoolConnector.h"

CGUIRadioButtonGroup::CGUIRadioButtonGroup()
{
    SetXMLTag("GUIRadioButtonGroup");
}

CGUIRadioButtonGroup::CGUIRadioButtonGroup(CGUICompositeObject* pkParent, float fX, float fY, float fWidth,
                                           float fHeight, const ObjectHandle_t& uiID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, uiID)
{
    SetXMLTag("GUIRadioButtonGroup");
}

CGUIRadioButtonGroup::~CGUIRadioButtonGroup() {}

bool CGUIRadioButtonGroup::AddObject(CGUIObject* pkObject)
{
    // Anything that is not a radio button is logged and refused with CGUIIllegalChildException.
    CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(pkObject);
    if (!pkButton)
    {
        CGUITrace::LogError("CGUIRadioButtonGroup::AddObject: A radio button group holds radio buttons only.\n");
        throw CGUIIllegalChildException();
    }
    pkButton->SetGroup(this);
    return CGUICompositeObject::AddObject(pkButton);
}

bool CGUIRadioButtonGroup::AddObject(CGUIBaseRadioButton* pkButton)
{
    if (!pkButton)
        return false;
    pkButton->SetGroup(this);
    // A newly added button that is already selected takes over, so the earlier selection is
    // cleared to keep just one selected.
    if (pkButton->IsSelected() && GetNumberOfChildren() > 0)
    {
        if (CGUIBaseRadioButton* pkSelected = FindSelected())
            pkSelected->SetSelected(false);
    }
    return CGUICompositeObject::AddObject(pkButton);
}

CGUIBaseRadioButton* CGUIRadioButtonGroup::FindSelected() const
{
    // Returns the first selected button in child order; children that are not buttons are skipped.
    for (ListNode<CGUIObject*>* pkNode = GetChildren().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(pkNode->value);
        if (pkButton && pkButton->IsSelected())
            return pkButton;
    }
    return nullptr;
}

void CGUIRadioButtonGroup::SetSelectedRadioButton(CGUIBaseRadioButton& kButton)
{
    // The index counts the radio buttons before it.
    unsigned int uiIndex = 0;
    ListNode<CGUIObject*>* pkNode = GetChildren().GetFirstNode();
    // Example: with children label, A, B, the loop stops at B with index 1, since the label is not
    // counted.
    for (; pkNode && pkNode->value != &kButton; pkNode = pkNode->pNext)
    {
        if (dynamic_cast<CGUIBaseRadioButton*>(pkNode->value))
            ++uiIndex;
    }
    if (!pkNode)
        return;
    CGUIBaseRadioButton* pkSelected = FindSelected();
    // Selecting the button that is already selected changes nothing and sends no notification.
    if (pkSelected == &kButton)
        return;
    if (pkSelected)
        pkSelected->SetSelected(false);
    kButton.SetSelected(true);
    m_kSelectionSubject.NotifyObservers(this);
    if (CDataPoolConnector* pkConnector = FindDataPoolConnector())
        pkConnector->NotifyObservers(CGUIValue(uiIndex), this, 0, 0);
}

bool CGUIRadioButtonGroup::DoClick(const float&, const float&)
{
    CGUIObject* pkPressed = CGUIComponentManager::GetInstance().GetEventHandler().GetPressedObject();
    // A press on the group itself, not on a child, selects nothing.
    if (pkPressed == this)
        return true;
    CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(pkPressed);
    if (!pkButton)
        throw CGUIException();
    SetSelectedRadioButton(*pkButton);
    return true;
}

bool CGUIRadioButtonGroup::SetValue(const CGUIValue& kValue)
{
    bool bSelected = false;
    // The value is used as an index over all children, not only buttons. The result is true only
    // if that child is a radio button, but the connector is told the value either way.
    CGUIBaseRadioButton* pkButton =
        dynamic_cast<CGUIBaseRadioButton*>(GetChild(static_cast<unsigned int>(kValue.ToInt())));
    if (pkButton)
    {
        SetSelectedRadioButton(*pkButton);
        bSelected = true;
    }
    if (CDataPoolConnector* pkConnector = FindDataPoolConnector())
        pkConnector->NotifyObservers(kValue, this, 0, 0);
    return bSelected;
}

void CGUIRadioButtonGroup::ReadFromStream()
{
    ReadStreamingHeader(RADIOBUTTONGROUP_CLASS_VERSION, RADIOBUTTONGROUP_OLDEST_CLASS_VERSION);
    CGUICompositeObject::ReadFromStream();
    // Example: if stored buttons 1 and 3 are both selected, FindSelected returns 1 and the loop
    // clears 3.
    CGUIBaseRadioButton* pkFirst = FindSelected();
    for (ListNode<CGUIObject*>* pkNode = GetChildren().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(pkNode->value);
        if (pkButton && pkButton != pkFirst)
            pkButton->SetSelected(false);
    }
}

void CGUIRadioButtonGroup::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, RADIOBUTTONGROUP_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
