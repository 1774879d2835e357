#ifndef GUICHECKBOX_H
#define GUICHECKBOX_H

#include "Include/Core/Control/GUIBaseCheckBox.h"
#include "controls/GUIToggleImages.h"

// A check box whose icon is one of ten images: selected or not, in each of the
// five states (pressed, highlighted, focused, grayed out, normal; first match).
class CGUICheckBox : public CGUIBaseCheckBox
{
public:
    static constexpr int CONTROL_CLASS_ID = -25;
    static constexpr unsigned int CHECKBOX_CLASS_VERSION = 3;
    static constexpr unsigned int CHECKBOX_OLDEST_CLASS_VERSION = 0;

    CGUICheckBox();
    CGUICheckBox(CGUICompositeObject* pkParent, float fX, float fY, float fWidth, float fHeight,
                 const bool& bSelected, const ObjectHandle_t& uiID = 0);
    virtual ~CGUICheckBox();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDraw();

    // In the order of the oldest records: focused, highlighted, pressed, normal,
    // grayed out; selected first. Each changed ID gives up the old image and
    // requests the new one. No invalidation.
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
    void Init();

    CGUIToggleImages m_kImages;
};

#endif
