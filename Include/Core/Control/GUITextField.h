/*
 * Declares a text field that keeps a background image resource and a nine-patch beside the base
 * text field's state, with its own stream reading, writing and drawing. Unlike the other setters,
 * SetNinePatch is inline and only assigns the member.
 */
#ifndef GUITEXTFIELD_H
#define GUITEXTFIELD_H

#include "Include/Core/Control/GUIBaseTextField.h"
#include "wrappers/GUINinePatch.h"

// A text field that may draw a nine-patch image instead of its background colour.
class CGUITextField : public CGUIBaseTextField
{
public:
    static constexpr int CONTROL_CLASS_ID = -43;
    static constexpr unsigned int TEXTFIELD_CLASS_VERSION = 2;

    CGUITextField();
    CGUITextField(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                  const float& fHeight, const eC_String& kText, const bool& bMultiLine,
                  const ImageResource_t& eBackgroundImage, const ObjectHandle_t& uiID = 0);
    virtual ~CGUITextField();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDraw();

    void SetBackgroundImage(const ImageResource_t& eImage);
    ImageResource_t GetBackgroundImage() const { return m_eBackgroundImage; }
    void SetNinePatch(const CGUINinePatch& kNinePatch) { m_kNinePatch = kNinePatch; }
    // The reference lives only as long as this field, and a later SetNinePatch changes what it
    // shows.
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }

private:
    ImageResource_t m_eBackgroundImage;
    CGUINinePatch m_kNinePatch;
};

#endif
