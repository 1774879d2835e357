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

    // One image per state; each non-zero ID holds one request at the resource manager.
    struct StateImages_t
    {
        ImageResource_t eNormal = 0;
        ImageResource_t eHighlighted = 0;
        ImageResource_t ePressed = 0;
        ImageResource_t eGrayedOut = 0;
        ImageResource_t eFocused = 0;

        // In the argument order of SetImages.
        static StateImages_t Of(ImageResource_t eNormal, ImageResource_t ePressed, ImageResource_t eHighlighted,
                                ImageResource_t eGrayedOut, ImageResource_t eFocused);
        void RequestAll();
        // Releases the images and clears the IDs.
        void ReleaseAll();
        // Each changed ID gives up the old image and requests the new one.
        void ReplaceAll(const StateImages_t& kNew);
        // Reads the five IDs under the tags (normal, highlighted, pressed, grayed
        // out, focused), without requesting them.
        void Read(const char* const (&apcTags)[5]);
        void Write(const char* const (&apcTags)[5]) const;
        // The image of the object's state, first match: pressed, highlighted, grayed
        // out, focused, normal; with bFocusFirst focused comes before grayed out. A
        // state without an image gives 0: no fallback.
        ImageResource_t For(const CGUIObject& kObject, bool bFocusFirst = false) const;
        // Whether one of the five is the non-zero ID, and so holds a request.
        bool Holds(ImageResource_t eImageID) const;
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

    ImageResource_t GetNormalImage() const { return m_kImages.eNormal; }
    ImageResource_t GetHighlightedImage() const { return m_kImages.eHighlighted; }
    ImageResource_t GetPressedImage() const { return m_kImages.ePressed; }
    ImageResource_t GetGrayedOutImage() const { return m_kImages.eGrayedOut; }
    ImageResource_t GetFocusedImage() const { return m_kImages.eFocused; }
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }
    void SetNinePatch(const CGUINinePatch& kNinePatch) { m_kNinePatch = kNinePatch; }
    unsigned char GetBlitType() const { return m_ubBlitType; }
    void SetBlitType(unsigned char ubBlitType) { m_ubBlitType = ubBlitType; }
    const CGUIRect& GetManualLayout() const { return m_kManualLayout; }
    void SetManualLayout(const CGUIRect& kLayout) { m_kManualLayout = kLayout; }

protected:
    const StateImages_t& GetImages() const { return m_kImages; }

private:
    void Init();
    void ResetManualLayout();

    // Draws the state image by the blit type.
    void DrawImage();

    StateImages_t m_kImages;
    CGUINinePatch m_kNinePatch;
    unsigned char m_ubBlitType;
    CGUIRect m_kManualLayout;
};

#endif
