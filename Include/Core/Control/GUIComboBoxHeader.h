#ifndef GUICOMBOBOXHEADER_H
#define GUICOMBOBOXHEADER_H

#include "Include/Core/Control/GUICompositeObject.h"
#include "comps/eC/code/eC_String.h"

class CGUIButton;
class CGUIInputField;
class CGUIObserver;

// The top of a combo box: an input field with a button to its right. Both are
// children; the header only keeps pointers to them.
class CGUIComboBoxHeader : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -33;
    static constexpr unsigned int COMBOBOXHEADER_CLASS_VERSION = 2;

    CGUIComboBoxHeader();
    CGUIComboBoxHeader(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                       const float& fHeight, const eC_String& kText, const float& fButtonWidth,
                       const ObjectHandle_t& uiID = 0);
    virtual ~CGUIComboBoxHeader() {}

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    // A child that leaves is no longer the input field or the button.
    virtual void RemoveObject(CGUIObject* pkObject);
    virtual void SetText(const eC_String& kText);

    // The input field's text; empty without input field or label.
    eC_String GetText() const;
    void AddInputStartedObserver(CGUIObserver* pkObserver);
    void AddInputFinishedObserver(CGUIObserver* pkObserver);
    void RemoveInputFinishedObserver(CGUIObserver* pkObserver);

    CGUIInputField* GetInputField() const { return m_pkInputField; }
    CGUIButton* GetButton() const { return m_pkButton; }

private:
    CGUIComboBoxHeader(const CGUIComboBoxHeader&);
    CGUIComboBoxHeader& operator=(const CGUIComboBoxHeader&);

    CGUIInputField* m_pkInputField;
    CGUIButton* m_pkButton;
};

#endif
