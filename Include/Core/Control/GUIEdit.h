#ifndef GUIEDIT_H
#define GUIEDIT_H

#include "Include/Core/Control/GUIObject.h"
#include "comps/eC/code/eC_String.h"

class CGUIEditableText;

// The single-line text entry: one owned editable text that holds the text, the
// cursor and the selection. The edit turns characters and keys into edits of
// that text, limits which characters and how many it takes, blinks the cursor
// while it has the focus, scrolls the text sideways to keep the cursor inside,
// and reports every change of the text to its data-pool connector.
class CGUIEdit : public CGUIObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -28;
    static constexpr unsigned int EDIT_CLASS_VERSION = 5;
    static constexpr unsigned int EDIT_OLDEST_CLASS_VERSION = 2;
    static constexpr int MAX_LENGTH = 0x7FFFFFFF;
    static constexpr unsigned int BLINK_INTERVAL = 500;

    enum AcceptedChars_t : unsigned char
    {
        ACCEPT_ALL = 0,
        ACCEPT_LETTERS = 1,
        ACCEPT_DIGITS = 2,
        ACCEPT_ALPHANUMERIC = 3
    };

    CGUIEdit();
    CGUIEdit(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
             const float& fHeight, const eC_String& kText, AcceptedChars_t eAccepted = ACCEPT_ALL,
             const ObjectHandle_t& uiID = 0);
    virtual ~CGUIEdit();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDoubleClick(const float& fX, const float& fY);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual void GetFocus();
    virtual void LoseFocus();
    virtual bool DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers);
    virtual bool DoChar(const unsigned int& uiCharacter, const GUIKeyIdentifier_t& eKeyID,
                        const unsigned int& uiModifiers);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual bool DoDraw();
    virtual bool IsHighlightable() const { return false; }
    // A value from the data pool becomes the text, whole even past the maximum
    // length, and is passed on to the connector's observers, as every object does.
    virtual bool SetValue(const CGUIValue& kValue);
    using CGUIObject::SetValue;

    // Replaces the text, cut to the maximum length, and reports the change.
    virtual void SetTextString(const eC_String& kText);
    // The language's string of the ID, kept as a string.
    virtual void SetTextID(const TextResource_t& eTextID);
    virtual void DoAnimate(const float& fFactor);

    // Replaces the selection by the text, cut to the room left; the accepted set is
    // not applied.
    void InsertTextString(const eC_String& kText);
    eC_String GetSelectedTextString() const;
    // Deletes the selection and returns what it held.
    eC_String DeleteSelectedTextString();
    // Scrolls the text sideways so that the cursor lies inside the edit; on
    // several lines also up or down, by whole lines, so that the caret's line is
    // shown whole.
    void EnsureCursorVisible();

    CGUIEditableText* GetLabel() const { return m_pkText; }
    AcceptedChars_t GetAcceptedChars() const { return m_eAccepted; }
    void SetAcceptedChars(AcceptedChars_t eAccepted) { m_eAccepted = eAccepted; }
    int GetMaxLength() const { return m_iMaxLength; }
    // A negative length counts as 0.
    void SetMaxLength(int iMaxLength) { m_iMaxLength = iMaxLength < 0 ? 0 : iMaxLength; }
    bool GetResetCursorWhenFocusLost() const { return m_bResetCursor; }
    void SetResetCursorWhenFocusLost(bool bReset) { m_bResetCursor = bReset; }
    bool IsProvisionalPending() const { return m_bProvisional; }
    // Touches inside a click-through edit go to its parent (an input field).
    void SetClickThrough(bool bClickThrough) { SetClickThroughFlag(bClickThrough); }

    // Whether the set takes the character (codes below 32 are refused before).
    static bool Accepts(AcceptedChars_t eAccepted, unsigned int uiCharacter);

private:
    CGUIEdit(const CGUIEdit&);
    CGUIEdit& operator=(const CGUIEdit&);

    void Init();
    // An empty single-line editable text of this edit.
    void MakeEmptyText();
    // The last position of the text, after its last character.
    unsigned int LastPosition() const;
    // Removes the character at the offset of the text as typed.
    void RemoveCharacter(unsigned int uiOffset);
    // The cursor to the position index, or with bExtend the selection stretched to it.
    void MoveCursor(unsigned int uiIndex, bool bExtend);
    void ShowCursorAndRestartBlink();
    // ---- Several lines
    // They show the lines that lie whole inside the edit, the caret's among them.
    // Moves the text by whole lines so that the caret's line is shown, the first
    // line shown at the edit's top and no room left under the last line while
    // lines above are hidden.
    void ShowCaretLine();
    // The lines that lie whole inside the edit, absolute and across its width; the
    // edit's rectangle when none does.
    CGUIRect ShownLines();
    // The absolute y of a tap moved onto the nearest line shown.
    float OnShownLine(float fY);
    void ReportChange();
    // The text cut to the number of characters: the text itself when it is no
    // longer, else the cut, made in kCut.
    static const eC_String& Cut(const eC_String& kText, unsigned int uiCount, eC_String& kCut);

    CGUIEditableText* m_pkText;
    bool m_bProvisional;
    AcceptedChars_t m_eAccepted;
    int m_iMaxLength;
    bool m_bResetCursor;
};

#endif
