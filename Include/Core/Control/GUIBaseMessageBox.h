#ifndef GUIBASEMESSAGEBOX_H
#define GUIBASEMESSAGEBOX_H

#include "Include/Core/Control/GUICompositeObject.h"
#include "core/GUIIDTypes.h"

class CGUIBaseButton;
class CGUIBaseTextField;
class CGUIGeometryObject;

// A small dialog of ordinary objects: a white rectangle, a centred multi-line
// message and an "OK" button that deletes the box. A modal box covers its whole
// parent with a translucent dark layer, so touches beside the content end at the
// box. The box can be dragged inside its parent and keeps the focus while open.
class CGUIBaseMessageBox : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -7;
    static constexpr unsigned int BASEMESSAGEBOX_CLASS_VERSION = 2;
    static constexpr unsigned int BASEMESSAGEBOX_OLDEST_CLASS_VERSION = 2;

    // Without a parent a modal request makes a plain box.
    CGUIBaseMessageBox(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                       const float& fHeight, const eC_String& kText, const bool& bModal,
                       const ObjectHandle_t& uiID = 0);
    CGUIBaseMessageBox();
    virtual ~CGUIBaseMessageBox() {}

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    // A click on the OK button deletes the box; every click ends here.
    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    // While the box holds the focus nobody else may take it.
    virtual bool ClaimFocus() { return true; }

    // Each setter does nothing when the box lacks the part (a streamed box).
    void SetBackgroundColor(unsigned int uiARGB);
    void SetTextFont(const FontResource_t& eFont);
    void SetText(const eC_String& kText);
    void SetButtonFont(const FontResource_t& eFont);

    // The object holding background, text and button: an inner composite when
    // modal, else the box itself.
    CGUICompositeObject* GetContent() const { return m_pkContent; }
    CGUIGeometryObject* GetBackground() const { return m_pkBackground; }
    CGUIBaseTextField* GetTextField() const { return m_pkTextField; }
    CGUIBaseButton* GetOKButton() const { return m_pkOKButton; }
    bool IsModal() const { return m_bModal; }

private:
    void Init(const float& fX, const float& fY, const float& fWidth, const float& fHeight, bool bModal);

    CGUIGeometryObject* m_pkBackground = nullptr;
    CGUICompositeObject* m_pkContent = this;
    CGUIBaseTextField* m_pkTextField = nullptr;
    CGUIBaseButton* m_pkOKButton = nullptr;
    bool m_bModal = false;
    float m_fGrabX = 0.0f;
    float m_fGrabY = 0.0f;
};

#endif
