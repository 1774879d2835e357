#ifndef GUIBASEBUTTON_H
#define GUIBASEBUTTON_H

#include "Include/Core/Control/GUIObject.h"
#include "core/GUICommand.h"
#include "Include/Core/Utils/SharedPtr.h"

class CGUIText;
class eC_String;

// A command button drawn as a pill (a filled rectangle closed by two half-circles)
// in the colour of its state, with an optional label. A click queues the command
// and still travels on to the ancestors.
class CGUIBaseButton : public CGUIObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -19;
    static constexpr unsigned int BASEBUTTON_CLASS_VERSION = 2;
    static constexpr unsigned int BASEBUTTON_OLDEST_CLASS_VERSION = 0;

    CGUIBaseButton();
    CGUIBaseButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const eC_String& kLabel,
                   NSmartPtr::SharedPtr<CGUICommand> pkCommand, const ObjectHandle_t& uiID = 0);
    CGUIBaseButton(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                   const float& fHeight, const eC_String& kLabel, NSmartPtr::SharedPtr<CGUICommand> pkCommand,
                   const ObjectHandle_t& uiID = 0);
    virtual ~CGUIBaseButton();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoButtonUp(const float& fX, const float& fY);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual bool DoDraw();
    virtual bool SetValue(const CGUIValue& kValue);
    using CGUIObject::SetValue;

    // Replaces the label by a centred one for the text; none when it is empty.
    void Init(const eC_String& kLabel);
    CGUIText* GetLabel() const { return m_pkLabel; }
    // An unlabelled button gets a label that is not centred.
    void SetLabel(const eC_String& kText);
    void SetCommand(NSmartPtr::SharedPtr<CGUICommand> pkCommand) { m_pkCommand = pkCommand; }
    NSmartPtr::SharedPtr<CGUICommand> GetCommand() const { return m_pkCommand; }

protected:
    // The colour is the ARGB value; its alpha goes through the wrapper's alpha factor.
    static void SetDrawingColor(unsigned int uiColor);
    // Prints the label, when there is one.
    void PrintLabel();

private:
    CGUIBaseButton(const CGUIBaseButton&);
    CGUIBaseButton& operator=(const CGUIBaseButton&);

    void CreateLabel(const eC_String& kLabel, bool bCentred);

    NSmartPtr::SharedPtr<CGUICommand> m_pkCommand;
    CGUIText* m_pkLabel;
};

#endif
