#ifndef GUIKEYBOARD_H
#define GUIKEYBOARD_H

#include "Include/Core/Control/GUICompositeObject.h"
#include "core/GUIColorPropertyObserver.h"
#include "resources/GUIGeneralResourceInterpreter.h"

class CGUIButton;
class eC_File;
template <typename T>
class eC_TArray;

// An on-screen keyboard made of ordinary buttons: four page composites (IDs -4 to
// -1, shown by the page keys "ABC", "abc", "123" and "SYM"), each holding one
// button per key. Built from a keyboard layout file (versions 1 and 2) or taken
// ready-made from the record's children. A character or special key carries a
// keyboard behaviour that types into the target object (or the focused object);
// a page key carries a command that shows its page and hides its own. The
// keyboard draws nothing itself: its buttons draw with its images, font and
// label colours.
class CGUIKeyboard : public CGUICompositeObject, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -5;
    static constexpr unsigned int KEYBOARD_CLASS_VERSION = 3;
    static constexpr unsigned int KEYBOARD_OLDEST_CLASS_VERSION = 1;

    // Label colours of the buttons, by state.
    static constexpr unsigned int INDEX_COLOR_STANDARD = 0;
    static constexpr unsigned int INDEX_COLOR_HIGHLIGHTED = 1;
    static constexpr unsigned int INDEX_COLOR_GRAYEDOUT = 2;
    static constexpr unsigned int INDEX_COLOR_PRESSED = 3;

    // A layout row whose keys would not fit into the free heap, beside the reserve a
    // dialog's record needs, ends the loading before its first key, with one line;
    // the keys built before stay. The keys are weighed by one made as a probe with
    // the row's longest label.

    // The page composites' IDs, in page order.
    static constexpr ObjectHandle_t PAGE_UPPERCASE_ID = static_cast<ObjectHandle_t>(-4);
    static constexpr ObjectHandle_t PAGE_LOWERCASE_ID = static_cast<ObjectHandle_t>(-3);
    static constexpr ObjectHandle_t PAGE_NUMERIC_ID = static_cast<ObjectHandle_t>(-2);
    static constexpr ObjectHandle_t PAGE_SYMBOLS_ID = static_cast<ObjectHandle_t>(-1);

    // The labels shown on the special keys.
    static const eC_String ms_kBackspace;
    static const eC_String ms_kSpace;
    static const eC_String ms_kEnter;
    // The layout labels of the page keys.
    static const eC_String ms_kABCCapitalLayout;
    static const eC_String ms_kAbcLayout;
    static const eC_String ms_k123Layout;
    static const eC_String ms_kSymLayout;

    CGUIKeyboard();
    virtual ~CGUIKeyboard();

    // Versions 1 to 3; then loads the "Layout" unless the record brought the
    // buttons, and styles the buttons.
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    // A key button showing the label; "BACK", "SPACE" and "ENTER" show their
    // symbols and send 8, 32 and 13, any other label its first unit. The page
    // labels make page keys.
    virtual CGUIButton* CreateKeyboardButton(const eC_String& kLabel, CGUICompositeObject* pkParent);
    // A key button with the keyboard's font, label colours and images (nine-patch
    // borders 5) that sends the code to the target.
    virtual CGUIButton* CreateKeyboardButton(const eC_String& kLabel, unsigned int uiCode,
                                             CGUICompositeObject* pkParent);

    // Rebuilds the pages from the general resource's layout file; 0 does nothing.
    // The resource's request is released on every path.
    void LoadLayout(const GeneralResource_t& eID);
    // Rebuilds the pages from a layout file, XML for the suffix "xml", else binary.
    // A refused version keeps the keyboard as it was; a broken file keeps what was
    // built before the fault, and its report names the file kName. The file is
    // closed through the resource file handler.
    void LoadLayout(eC_File* pkFile, const eC_String& kSuffix, const eC_String& kName = eC_String());

    // Hands images, font and label colours to every button of the four pages.
    void UpdateButtons();

    // Creates the buttons of row uiRow of uiRows, from fStartX, with widths and
    // labels of uiKeys keys (fractions of the page); returns the page's child count
    // before the row, 0 when nothing was created.
    unsigned int CreateKeyboardRow(CGUICompositeObject* pkPage, unsigned int uiRows, unsigned int uiRow,
                                   float fStartX, unsigned int uiKeys, const float* pfWidths, eC_String** ppkLabels);

    void SetTargetObject(ObjectHandle_t uiTarget) { m_uiTarget = uiTarget; }
    ObjectHandle_t GetTargetObject() const { return m_uiTarget; }
    GeneralResource_t GetLayout() const { return m_eLayout; }
    FontResource_t GetFont() const { return m_eFont; }
    void SetFont(FontResource_t eFont) { m_eFont = eFont; }
    // In the argument order of CGUIButton::SetImages; takes effect with UpdateButtons.
    void SetImages(ImageResource_t eNormal, ImageResource_t ePressed, ImageResource_t eHighlighted,
                   ImageResource_t eGrayedOut, ImageResource_t eFocused);

private:
    void Init();
    void ReadLayoutVersion1();
    void ReadLayoutVersion2();
    // Hands the keyboard's font and label colours to a button's label.
    void StyleLabel(CGUIButton& kButton) const;
    // The key button CreateKeyboardButton makes, and what makes it a page key.
    CGUIButton* MakeKey(const eC_String& kLabel, unsigned int uiCode, CGUICompositeObject* pkParent);
    static void MakePageKey(CGUIButton& kButton, unsigned int uiPage, const CGUICompositeObject* pkParent);
    // What a key of a label of one character with its layouter takes of the heap,
    // made as a probe without a page; 0 when the heap had no room for it.
    unsigned long long WeighKey(bool bPageKey);
    // A label that does not fit into the free heap as a key's text is refused with
    // one line, and its key keeps its place without it. Then logs and throws when
    // the row's keys would not fit into the free heap beside the reserve; called
    // right before the row's first button is made.
    void CheckRowFitsFreeMemory(eC_TArray<eC_String>& kLabels);

    ObjectHandle_t m_uiTarget;
    GeneralResource_t m_eLayout;
    FontResource_t m_eFont;
    ImageResource_t m_eNormal;
    ImageResource_t m_eHighlighted;
    ImageResource_t m_ePressed;
    ImageResource_t m_eGrayedOut;
    ImageResource_t m_eFocused;
};

// Hands a general resource's file to the keyboard's LoadLayout.
class KeyboardLayoutInterpreter : public CGUIGeneralResourceInterpreter
{
public:
    KeyboardLayoutInterpreter(CGUIKeyboard* pkKeyboard, const eC_String& kSuffix, const eC_String& kName)
        : m_pkKeyboard(pkKeyboard), m_kSuffix(kSuffix), m_kName(kName)
    {
    }
    virtual void Interpret(eC_File* pkFile);

private:
    CGUIKeyboard* m_pkKeyboard;
    eC_String m_kSuffix;
    eC_String m_kName;
};

#endif
