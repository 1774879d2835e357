#ifndef GUIRADIOBUTTON_H
#define GUIRADIOBUTTON_H

#include "Include/Core/Control/GUIBaseRadioButton.h"
#include "controls/GUIToggleImages.h"

// A radio button whose icon is one of ten images, chosen as the image check box
// chooses them.
class CGUIRadioButton : public CGUIBaseRadioButton
{
public:
    static constexpr int CONTROL_CLASS_ID = -14;
    static constexpr unsigned int RADIOBUTTON_CLASS_VERSION = 3;
    static constexpr unsigned int RADIOBUTTON_OLDEST_CLASS_VERSION = 0;

    CGUIRadioButton();
    CGUIRadioButton(CGUIRadioButtonGroup* pkGroup, float fX, float fY, float fWidth, float fHeight,
                    const bool& bSelected, const ObjectHandle_t& uiID = 0);
    virtual ~CGUIRadioButton();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDraw();

    // As the image check box's: focused, highlighted, pressed, normal, grayed out;
    // selected first. No invalidation.
    void SetImages(const ImageResource_t& eSelectedFocused, const ImageResource_t& eSelectedHighlighted,
                   const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
                   const ImageResource_t& eSelectedGrayedOut, const ImageResource_t& eNotSelectedFocused,
                   const ImageResource_t& eNotSelectedHighlighted, const ImageResource_t& eNotSelectedPressed,
                   const ImageResource_t& eNotSelectedNormal, const ImageResource_t& eNotSelectedGrayedOut);
    // Releases the ten images and forgets them.
    void DeInit();

    const CGUIToggleImages& GetImages() const { return m_kImages; }
    void SetNinePatch(const CGUINinePatch& kNinePatch) { m_kImages.kNinePatch = kNinePatch; }

private:
    CGUIToggleImages m_kImages;
};

#endif
