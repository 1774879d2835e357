#ifndef GUIBASETEXTFIELD_H
#define GUIBASETEXTFIELD_H

#include "core/GUIColorPropertyObserver.h"
#include "Include/Core/Control/GUIObject.h"

class CGUIText;
class eC_String;

// A label: one owned text on a filled background.
class CGUIBaseTextField : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -13;
    static constexpr unsigned int BASETEXTFIELD_CLASS_VERSION = 5;
    static constexpr unsigned int BASETEXTFIELD_OLDEST_CLASS_VERSION = 2;
    static constexpr unsigned int INDEX_BACKGROUNDCOLOR = 0;

    CGUIBaseTextField();
    CGUIBaseTextField(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                      const float& fHeight, const eC_String& kText, const bool& bMultiLine,
                      const unsigned int& uiBackgroundColor, const ObjectHandle_t& uiID = 0);
    virtual ~CGUIBaseTextField();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual bool DoDraw();
    virtual bool SetValue(const CGUIValue& kValue);

    void SetLabel(const eC_String& kText);
    // Takes the text over (null removes the held one) and becomes its parent.
    void SetText(CGUIText* pkText);
    CGUIText* GetLabel() const { return m_pkText; }

    void SetBackgroundColor(const unsigned int& uiColor);
    unsigned int GetBackgroundColor() const;

protected:
    void Init(const eC_String& kText, bool bMultiLine);
    // Fills the field with the background colour and prints the text.
    bool DrawBackgroundAndText();
    void DeleteText();

    CGUIText* m_pkText;

private:
    CGUIBaseTextField(const CGUIBaseTextField&);
    CGUIBaseTextField& operator=(const CGUIBaseTextField&);
};

#endif
