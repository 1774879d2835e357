/*
 * Declares an input field whose text editing comes from the base input field; only its background
 * drawing is its own. SetImages swaps the four held image requests, and the single nine-patch is
 * stretched over whichever state image the field draws.
 */
#ifndef GUIINPUTFIELD_H
#define GUIINPUTFIELD_H

#include "Include/Core/Control/GUIBaseInputField.h"
#include "wrappers/GUINinePatch.h"

// An input field drawn as one of four state images, each as a nine-patch.
class CGUIInputField : public CGUIBaseInputField
{
public:
    static constexpr int CONTROL_CLASS_ID = -40;
    static constexpr unsigned int INPUTFIELD_CLASS_VERSION = 4;
    static constexpr unsigned int INPUTFIELD_OLDEST_CLASS_VERSION = 3;

    CGUIInputField();
    CGUIInputField(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                   const float& fHeight, const eC_String& kText,
                   CGUIEdit::AcceptedChars_t eAccepted = CGUIEdit::ACCEPT_ALL, const ObjectHandle_t& uiID = 0);
    virtual ~CGUIInputField();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDraw();

    // Releases the four held images and requests the new ones.
    void SetImages(const ImageResource_t& eNormal, const ImageResource_t& eHighlighted,
                   const ImageResource_t& eFocused, const ImageResource_t& eGrayedOut);
    ImageResource_t GetNormalImage() const { return m_eNormal; }
    ImageResource_t GetHighlightedImage() const { return m_eHighlighted; }
    ImageResource_t GetFocusedImage() const { return m_eFocused; }
    ImageResource_t GetGrayedOutImage() const { return m_eGrayedOut; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }
    void SetNinePatch(const CGUINinePatch& kNinePatch) { m_kNinePatch = kNinePatch; }

private:
    // Declared private and not defined here, so an input field cannot be copied or assigned; each
    // one owns its own image requests.
    CGUIInputField(const CGUIInputField&);
    CGUIInputField& operator=(const CGUIInputField&);

    void Init();
    void ReleaseImages();

    // One nine-patch layout shared by all four state images.
    CGUINinePatch m_kNinePatch;
    ImageResource_t m_eNormal;
    ImageResource_t m_eHighlighted;
    // The members are declared in a different order from SetImages' arguments, so match them by
    // name, not by position.
    ImageResource_t m_eGrayedOut;
    ImageResource_t m_eFocused;
};

#endif
