#ifndef GUIBUTTON_H
#define GUIBUTTON_H

#include "Include/Core/Control/GUIBaseButton.h"
#include "wrappers/GUINinePatch.h"

// A button that draws one image per state (pressed, highlighted, grayed out,
// focused, normal; a state without an image draws none) and then its label.
class CGUIButton : public CGUIBaseButton
{
public:
    static constexpr int CONTROL_CLASS_ID = -20;
    static constexpr unsigned int BUTTON_CLASS_VERSION = 4;
    static constexpr unsigned int BUTTON_OLDEST_CLASS_VERSION = 1;

    enum BlitType_t : unsigned char
    {
        BLIT_CENTERED = 0,
        BLIT_NINEPATCH_LAYOUT = 1,
        BLIT_NINEPATCH = 2,
        BLIT_TILED = 3
    };

    CGUIButton();
    CGUIButton(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
               const float& fHeight, const eC_String& kLabel, NSmartPtr::SharedPtr<CGUICommand> pkCommand,
               const ObjectHandle_t& uiID = 0);
    CGUIButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const eC_String& kLabel,
               NSmartPtr::SharedPtr<CGUICommand> pkCommand, const ObjectHandle_t& uiID = 0);
    virtual ~CGUIButton();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDraw();

    // Each changed ID gives up the old image and requests the new one; the manual
    // layout always becomes the normal image's size. No invalidation.
    void SetImages(const ImageResource_t& eNormal, const ImageResource_t& ePressed,
                   const ImageResource_t& eHighlighted, const ImageResource_t& eGrayedOut,
                   const ImageResource_t& eFocused);
    // Releases the five images and forgets them.
    void DeInit();

    ImageResource_t GetNormalImage() const { return m_eNormal; }
    ImageResource_t GetHighlightedImage() const { return m_eHighlighted; }
    ImageResource_t GetPressedImage() const { return m_ePressed; }
    ImageResource_t GetGrayedOutImage() const { return m_eGrayedOut; }
    ImageResource_t GetFocusedImage() const { return m_eFocused; }
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }
    void SetNinePatch(const CGUINinePatch& kNinePatch) { m_kNinePatch = kNinePatch; }
    unsigned char GetBlitType() const { return m_ubBlitType; }
    void SetBlitType(unsigned char ubBlitType) { m_ubBlitType = ubBlitType; }
    const CGUIRect& GetManualLayout() const { return m_kManualLayout; }
    void SetManualLayout(const CGUIRect& kLayout) { m_kManualLayout = kLayout; }

protected:
    // The image of the current state, by the buttons' priority; 0 when that state has none.
    static ImageResource_t StateImage(const CGUIObject& kObject, ImageResource_t eNormal, ImageResource_t ePressed,
                                      ImageResource_t eHighlighted, ImageResource_t eGrayedOut,
                                      ImageResource_t eFocused);
    // Draws the state image by the blit type.
    void DrawImage();

private:
    void Init();
    void ResetManualLayout();

    ImageResource_t m_eNormal;
    ImageResource_t m_eHighlighted;
    ImageResource_t m_ePressed;
    ImageResource_t m_eGrayedOut;
    ImageResource_t m_eFocused;
    CGUINinePatch m_kNinePatch;
    unsigned char m_ubBlitType;
    CGUIRect m_kManualLayout;
};

#endif
