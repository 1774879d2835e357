#ifndef GUIRADIOBUTTONGROUP_H
#define GUIRADIOBUTTONGROUP_H

#include "Include/Core/Control/GUICompositeObject.h"
#include "core/GUISubject.h"

class CGUIBaseRadioButton;

// A composite of radio buttons only, of which at most one is selected. A touch on
// a button reaches the group, which selects it, deselects the one before and tells
// its subject (with the group) and its data-pool connector (with the button's
// index among the radio buttons).
class CGUIRadioButtonGroup : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -24;
    static constexpr unsigned int RADIOBUTTONGROUP_CLASS_VERSION = 1;
    static constexpr unsigned int RADIOBUTTONGROUP_OLDEST_CLASS_VERSION = 0;

    CGUIRadioButtonGroup();
    CGUIRadioButtonGroup(CGUICompositeObject* pkParent, float fX, float fY, float fWidth, float fHeight,
                         const ObjectHandle_t& uiID = 0);
    virtual ~CGUIRadioButtonGroup();

    // The composite's record; of the buttons it marks selected only the first stays so.
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    // Selects the pressed radio button; true. A pressed object that is neither the
    // group nor one of its kind is a fault of the caller and thrown.
    virtual bool DoClick(const float& fX, const float& fY);
    // Selects the child at the index, as a touch would; true when there is a radio
    // button there. The connector hears the value as given in either case.
    virtual bool SetValue(const CGUIValue& kValue);
    using CGUICompositeObject::SetValue;
    // Takes radio buttons only, selecting nothing; anything else is logged and
    // thrown as CGUIIllegalChildException.
    virtual bool AddObject(CGUIObject* pkObject);
    // Takes the button; a selected one deselects the group's selected child first.
    // No notification of the group's own.
    virtual bool AddObject(CGUIBaseRadioButton* pkButton);

    // Selects the child and deselects the one before, telling the subject and the
    // connector; nothing for a button that is no child or is selected already.
    void SetSelectedRadioButton(CGUIBaseRadioButton& kButton);
    CGUISubject& GetSelectionSubject() { return m_kSelectionSubject; }

private:
    // The first selected radio button in logical order, or null.
    CGUIBaseRadioButton* FindSelected() const;

    CGUISubject m_kSelectionSubject;
};

#endif
