#ifndef GUIBASERADIOBUTTON_H
#define GUIBASERADIOBUTTON_H

#include "Include/Core/Control/GUIBaseCheckBox.h"

class CGUIRadioButtonGroup;

// A check box drawn as concentric circles whose click toggles nothing: it runs the
// command and goes on to the radio button group, which selects the button.
class CGUIBaseRadioButton : public CGUIBaseCheckBox
{
public:
    static constexpr int CONTROL_CLASS_ID = -15;
    static constexpr unsigned int BASERADIOBUTTON_CLASS_VERSION = 1;
    static constexpr unsigned int BASERADIOBUTTON_OLDEST_CLASS_VERSION = 0;

    CGUIBaseRadioButton();
    // With a group, the group takes the button as its child (and, for a selected
    // button, deselects the one it had).
    CGUIBaseRadioButton(CGUIRadioButtonGroup* pkGroup, const CGUIRect& kRect, const bool& bSelected,
                        const ObjectHandle_t& uiID = 0);
    virtual ~CGUIBaseRadioButton();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoDraw();

    // The group that took the button; not owned.
    CGUIRadioButtonGroup* GetGroup() const { return m_pkGroup; }
    void SetGroup(CGUIRadioButtonGroup* pkGroup) { m_pkGroup = pkGroup; }

private:
    CGUIRadioButtonGroup* m_pkGroup;
};

#endif
