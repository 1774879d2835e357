#ifndef GUIBASEINPUTFIELD_H
#define GUIBASEINPUTFIELD_H

#include "core/GUICommand.h"
#include "core/GUISubject.h"
#include "core/GUIValue.h"
#include "Include/Core/Control/GUICompositeObject.h"
#include "Include/Core/Control/GUIEdit.h"
#include "Include/Core/Utils/SharedPtr.h"

class CGUIEditableText;

// A form field around one edit: the edit stays inert (not focussable, touches
// pass through to the field) until editing starts by a touch inside it, the
// field's focus or a character key; losing the focus ends editing and reports
// the final text to the input-finished observers and the data pool. Enter runs
// the field's command; the field serves the clipboard keys. Drawn as a plain
// two-colour frame.
class CGUIBaseInputField : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -8;
    static constexpr unsigned int BASEINPUTFIELD_CLASS_VERSION = 2;

    CGUIBaseInputField();
    CGUIBaseInputField(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                       const float& fHeight, const eC_String& kText,
                       CGUIEdit::AcceptedChars_t eAccepted = CGUIEdit::ACCEPT_ALL, const ObjectHandle_t& uiID = 0);
    virtual ~CGUIBaseInputField();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual void GetFocus();
    virtual void LoseFocus();
    virtual bool DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers);
    virtual bool DoKeyUp(const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual bool DoDraw();
    virtual bool SetValue(const CGUIValue& kValue);
    using CGUICompositeObject::SetValue;
    virtual void RemoveObject(CGUIObject* pkObject);

    // Passes a text that differs from the edit's to the edit's SetTextString.
    virtual void SetText(const eC_String& kText);
    virtual void StartEditing();

    CGUIEdit* GetEdit() const { return m_pkEdit; }
    CGUIEditableText* GetLabel() const;
    void SetCommand(NSmartPtr::SharedPtr<CGUICommand> pkCommand) { m_pkCommand = pkCommand; }
    NSmartPtr::SharedPtr<CGUICommand> GetCommand() const { return m_pkCommand; }

    void AddInputStartedObserver(CGUIObserver* pkObserver) { m_kInputStarted.AddObserver(pkObserver); }
    void AddInputFinishedObserver(CGUIObserver* pkObserver) { m_kInputFinished.AddObserver(pkObserver); }
    void RemoveInputFinishedObserver(CGUIObserver* pkObserver) { m_kInputFinished.RemoveObserver(pkObserver); }

    // Places the edit uiBorder pixels inside the field on every side.
    void SetBorderWidth(float fBorder);

protected:
    void Init(const eC_String& kText, CGUIEdit::AcceptedChars_t eAccepted);
    // The edit's whole text in stored order, as a string value (empty without edit).
    CGUIValue TextValue() const;
    // After a record: the first child becomes the edit (click-through) when it is
    // one, true then; otherwise a fresh empty edit comes last, keeping the command.
    bool TakeEdit();

private:
    CGUIBaseInputField(const CGUIBaseInputField&);
    CGUIBaseInputField& operator=(const CGUIBaseInputField&);

    CGUIEdit* m_pkEdit;
    NSmartPtr::SharedPtr<CGUICommand> m_pkCommand;
    CGUISubject m_kInputStarted;
    CGUISubject m_kInputFinished;
};

#endif
