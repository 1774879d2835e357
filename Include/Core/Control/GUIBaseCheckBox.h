#ifndef GUIBASECHECKBOX_H
#define GUIBASECHECKBOX_H

#include "Include/Core/Control/GUIBaseButton.h"
#include "core/GUISubject.h"

class CGUIToggleImages;

// A two-state toggle: a base button with a selection, drawn as a box with a check
// mark in an icon rectangle that one of six layouts places, with the label beside
// it. A click toggles the selection, runs the command and goes on to the
// ancestors; every change of the selection is told to the selection subject's
// observers and then to the data-pool connector's.
class CGUIBaseCheckBox : public CGUIBaseButton
{
public:
    static constexpr int CONTROL_CLASS_ID = -10;
    static constexpr unsigned int BASECHECKBOX_CLASS_VERSION = 4;
    static constexpr unsigned int BASECHECKBOX_OLDEST_CLASS_VERSION = 1;
    // The gap between icon and label, pixels.
    static constexpr float LABEL_GAP = 5.0f;

    // Where the icon goes, w and h being the check box's size.
    enum CheckBoxLayout_t : unsigned char
    {
        LAYOUT_MANUAL = 0,          // the icon rectangle as set
        LAYOUT_LEFT = 1,            // a square of min(w, h) at the top left
        LAYOUT_RIGHT = 2,           // a square of min(w, h) at the top right
        LAYOUT_LEFT_CENTERED = 3,   // the icon rectangle's size at the left, centred vertically
        LAYOUT_RIGHT_CENTERED = 4,  // the icon rectangle's size at the right, centred vertically
        LAYOUT_WHOLE = 5            // the whole check box
    };

    CGUIBaseCheckBox();
    // No label, no command, layout 1; the selection is not told to anyone.
    CGUIBaseCheckBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const bool& bSelected,
                     const ObjectHandle_t& uiID = 0);
    virtual ~CGUIBaseCheckBox();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoDraw();
    // Selects by the value as a bool, then tells the connector the value as given:
    // a change reaches the connector twice.
    virtual bool SetValue(const CGUIValue& kValue);
    using CGUIBaseButton::SetValue;
    // A change invalidates and notifies the selection subject, then the connector.
    virtual void SetSelected(bool bSelected);
    virtual bool IsSelected() const { return m_bSelected; }
    // The icon rectangle of the layout, relative to the check box; it is stored,
    // so a later manual or centred layout starts from it.
    virtual CGUIRect CalculateIconRect();
    // The label's rectangle beside the icon, relative; empty without a label.
    virtual CGUIRect CalculateLabelRect(const CGUIRect& kIcon);

    void SetCheckBoxLayout(CheckBoxLayout_t eLayout);
    CheckBoxLayout_t GetCheckBoxLayout() const { return static_cast<CheckBoxLayout_t>(m_ubLayout); }
    // Relative to the check box; no invalidation.
    void SetIconRect(const CGUIRect& kRect) { m_kIconRect = kRect; }
    const CGUIRect& GetIconRect() const { return m_kIconRect; }
    CGUISubject& GetSelectionSubject() { return m_kSelectionSubject; }

protected:
    // CalculateIconRect moved to the check box's place on the screen.
    CGUIRect CalculateAbsoluteIconRect();
    // Moves the label beside the icon (as far as it is not there) and prints it.
    void PlaceAndPrintLabel();
    // The icon drawn from the images, nine-patched, and the label.
    bool DrawImages(const CGUIToggleImages& kImages);
    // Colours -12 pressed, -11 highlighted or focused, -13 otherwise.
    static GlobalProperty_t StateColor(const CGUIObject& kObject);

private:
    unsigned char m_ubLayout;
    CGUIRect m_kIconRect;
    bool m_bSelected;
    CGUISubject m_kSelectionSubject;
};

#endif
