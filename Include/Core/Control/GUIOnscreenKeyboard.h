#ifndef GUIONSCREENKEYBOARD_H
#define GUIONSCREENKEYBOARD_H

#include "comps/eC/code/eC_String.h"
#include "core/GUIColorPropertyObserver.h"
#include "core/GUIIDTypes.h"
#include "core/GUIRect.h"
#include "Include/Core/Control/GUIObject.h"
#include "resources/GUIGeneralResourceInterpreter.h"
#include "wrappers/GUINinePatch.h"

#include <cstdint>

class CGUIEdit;
class CGUIOnscreenKeyboardLayout;
class eC_File;

// An on-screen keyboard that is one object: it reads a keyboard layout file (a
// general resource) into a layout, draws the keys of the current page itself and
// sends the key under the finger, at release, to an edit: characters as DoChar,
// delete, backspace, enter and the arrows as DoKeyDown. Page keys switch the page.
// Holding a key for 500 ms opens its sub keys in a box above it, into which the
// finger can slide (the keyboard grows upwards while a top-row key's box needs the
// room); holding backspace repeats it every 250 ms. The keyboard never takes the
// focus, so the edit keeps it while typing.
class CGUIOnscreenKeyboard : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -70;
    static constexpr unsigned int ONSCREENKEYBOARD_CLASS_VERSION = 3;
    static constexpr unsigned int ONSCREENKEYBOARD_OLDEST_CLASS_VERSION = 1;
    static constexpr unsigned int INDEX_FONT_COLOR = 0;
    static constexpr unsigned int INDEX_FONT_COLOR_SELECTED = 1;
    static constexpr unsigned int INDEX_BACKGROUND_COLOR = 2;
    static constexpr unsigned int INDEX_BACKGROUND_COLOR_SELECTED = 3;
    static constexpr unsigned int INDEX_BACKGROUND_COLOR_OVERLAY = 4;
    static constexpr unsigned int LONG_PRESS_INTERVAL = 500;
    static constexpr unsigned int REPEAT_INTERVAL = 250;
    // The sub-key box keeps this far inside the keyboard's sides, and overlaps the
    // pressed key's top by as much.
    static constexpr float BOX_MARGIN = 5.0f;

    CGUIOnscreenKeyboard();
    virtual ~CGUIOnscreenKeyboard();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoButtonUp(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual void SetWidth(const float& fWidth);
    // The new height is the key area's too.
    virtual void SetHeight(const float& fHeight);
    virtual bool DoDraw();
    // The long press: backspace repeats, other keys show their sub keys.
    virtual void DoAnimate(const float& fFactor);

    // Defaults, the font's and images' requests, the colours; not focussable.
    void Init();
    // Gives back the font and images (their IDs become 0) and deletes the layout.
    void DeInit();

    // Reads the general resource's file as the layout; 0 loads nothing.
    void LoadLayout(const GeneralResource_t& eLayoutID);
    // Reads the file as the layout, in XML for the suffix "xml", else binary; the
    // file is closed afterwards. A file that fails leaves the keyboard without layout,
    // and its report names the file kName.
    void LoadLayout(eC_File* pkFile, const eC_String& kSuffix, const eC_String& kName = eC_String());

    // The key under the absolute point: a sub key inside the open box, else a key
    // of the current page (row, index). False for none.
    bool GetKeyIndex(const float& fX, const float& fY, bool& bIsSubKey, unsigned int& uiRow,
                     unsigned int& uiIndex) const;
    // Acts on the selected key: sends it to the target edit or switches the page.
    void InsertKey();
    // The edit the keys go to: the target object (an edit, or an input field's
    // edit) or, for target 0, the focused edit; null for none.
    CGUIEdit* GetObject();

    // The label centred across the width, its top at half the height.
    void DrawKey(eC_String* pkLabel, const float& fX, const float& fY, const float& fWidth, const float& fHeight,
                 const unsigned int& uiColor);
    void DrawSelectedBackground(const CGUIRect& kRect);

    CGUIOnscreenKeyboardLayout* GetLayout() const { return m_pkLayout; }
    GeneralResource_t GetLayoutResource() const { return m_eLayoutResource; }
    FontResource_t GetFont() const { return m_eFont; }
    ImageResource_t GetKeyImage() const { return m_eKeyImage; }
    ImageResource_t GetSelectedKeyImage() const { return m_eSelectedKeyImage; }
    ImageResource_t GetPreviewImage() const { return m_ePreviewImage; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }
    ObjectHandle_t GetTargetObject() const { return m_uiTargetObject; }
    void SetTargetObject(ObjectHandle_t uiTarget) { m_uiTargetObject = uiTarget; }
    unsigned char GetCurrentPage() const { return m_ubCurrentPage; }
    bool GetUsePreview() const { return m_bUsePreview; }
    void SetUsePreview(bool bUsePreview) { m_bUsePreview = bUsePreview; }
    bool GetAllowSubKeys() const { return m_bAllowSubKeys; }
    void SetAllowSubKeys(bool bAllowSubKeys) { m_bAllowSubKeys = bAllowSubKeys; }
    bool AreSubKeysShown() const { return m_bSubKeysShown; }
    // Absolute; invalid while no box is drawn.
    const CGUIRect& GetSubKeyBox() const { return m_kSubKeyBox; }
    bool IsKeyPressed() const { return m_bKeyPressed; }
    unsigned int GetPressedRow() const { return m_uiPressedRow; }
    unsigned int GetPressedIndex() const { return m_uiPressedIndex; }
    bool IsSubKeySelected() const { return m_bSubKeySelected; }
    unsigned int GetSubKeyIndex() const { return m_uiSubKeyIndex; }
    bool IsEnlarged() const { return m_bEnlarged; }
    float GetKeyAreaHeight() const { return m_fKeyAreaHeight; }

private:
    CGUIOnscreenKeyboard(const CGUIOnscreenKeyboard&);
    CGUIOnscreenKeyboard& operator=(const CGUIOnscreenKeyboard&);

    void ClearSelection();
    void ArmTimer(unsigned int uiInterval);
    // The key's redrawn area: its rectangle and, with the preview, the preview's.
    void InvalidateKey(unsigned int uiRow, unsigned int uiIndex);
    void CloseSubKeyBox();
    void RestoreSize();
    void SetDrawingColor(const unsigned int& uiColor) const;
    // The preview's absolute rectangle for the key's absolute rectangle.
    CGUIRect PreviewRect(const CGUIRect& kKey) const;
    void DrawSubKeyBox(const CGUIRect& kKey, float fLabelSpace);

    GeneralResource_t m_eLayoutResource;
    FontResource_t m_eFont;
    ImageResource_t m_eKeyImage;
    ImageResource_t m_eSelectedKeyImage;
    ImageResource_t m_ePreviewImage;
    CGUINinePatch m_kNinePatch;
    ObjectHandle_t m_uiTargetObject;
    CGUIEdit* m_pkTargetEdit;
    unsigned char m_ubCurrentPage;
    CGUIOnscreenKeyboardLayout* m_pkLayout;
    bool m_bSubKeysShown;
    CGUIRect m_kSubKeyBox;
    bool m_bKeyPressed;
    uint32_t m_uiPressedRow;
    uint32_t m_uiPressedIndex;
    bool m_bSubKeySelected;
    uint32_t m_uiSubKeyRow;
    uint32_t m_uiSubKeyIndex;
    bool m_bUsePreview;
    bool m_bAllowSubKeys;
    bool m_bEnlarged;
    float m_fSavedY;
    float m_fKeyAreaHeight;
    bool m_bLongPress;
};

// Hands a layout file to its keyboard while the general-resource manager applies
// it; it lives only during CGUIOnscreenKeyboard::LoadLayout.
class OnScreenKeyboardLayoutInterpreter : public CGUIGeneralResourceInterpreter
{
public:
    OnScreenKeyboardLayoutInterpreter(CGUIOnscreenKeyboard* pkKeyboard, const eC_String& kSuffix,
                                      const eC_String& kName)
        : m_pkKeyboard(pkKeyboard), m_kSuffix(kSuffix), m_kName(kName)
    {
    }
    virtual void Interpret(eC_File* pkFile);

private:
    CGUIOnscreenKeyboard* m_pkKeyboard;
    eC_String m_kSuffix;
    eC_String m_kName;
};

#endif
