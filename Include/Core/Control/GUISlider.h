#ifndef GUISLIDER_H
#define GUISLIDER_H

#include "Include/Core/Control/GUIBaseSlider.h"
#include "wrappers/GUINinePatch.h"

// The linear slider drawn with images: a background image for the track and one
// knob image per state, optionally stretched across the slider's thickness. The
// knob's size, and so the mapping between pixels and values, follows the normal
// knob image.
//
// Every non-zero image ID the slider stores holds one request at the resource
// manager, from the moment it is stored until it is replaced or the slider dies.
class CGUISlider : public CGUIBaseSlider
{
public:
    static constexpr int CONTROL_CLASS_ID = -16;
    static constexpr unsigned int SLIDER_CLASS_VERSION = 4;
    static constexpr unsigned int SLIDER_OLDEST_CLASS_VERSION = 1;

    // Without images, unless global Boolean property -1 asks for the framework's
    // default look.
    CGUISlider();
    CGUISlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const int& iValue, const int& iMinimum,
               const int& iMaximum, const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase,
               const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& uiID = 0);
    virtual ~CGUISlider();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDraw();

    // Requests the new images before releasing the old ones, so that an image in
    // both sets stays loaded, and takes the knob sizes from the normal knob image.
    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnobNormal,
                   const ImageResource_t& eKnobHighlighted, const ImageResource_t& eKnobPressed,
                   const ImageResource_t& eKnobGrayedOut);
    void SetStretchImages(const bool& bStretch);
    // Releases the five images; the IDs stay stored.
    void DeInit();

    ImageResource_t GetBackgroundImage() const { return m_eBackground; }
    ImageResource_t GetKnobNormalImage() const { return m_eKnobNormal; }
    ImageResource_t GetKnobHighlightedImage() const { return m_eKnobHighlighted; }
    ImageResource_t GetKnobPressedImage() const { return m_eKnobPressed; }
    ImageResource_t GetKnobGrayedOutImage() const { return m_eKnobGrayedOut; }
    bool GetStretchImages() const { return m_bStretchImages; }
    float GetBackgroundMargin() const { return m_fBackgroundMargin; }
    void SetBackgroundMargin(const float& fMargin) { m_fBackgroundMargin = fMargin; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }
    void SetNinePatch(const CGUINinePatch& kNinePatch) { m_kNinePatch = kNinePatch; }
    // The knob image of the slider's present state.
    ImageResource_t GetCurrentKnobImage() const;

private:
    void Init();
    static void RequestImages(const ImageResource_t& eBackground, const ImageResource_t& eKnobNormal,
                              const ImageResource_t& eKnobHighlighted, const ImageResource_t& eKnobPressed,
                              const ImageResource_t& eKnobGrayedOut);
    void RequestStoredImages();
    void SetKnobSizesFromImage(const ImageResource_t& eKnobNormal);

    ImageResource_t m_eBackground;
    ImageResource_t m_eKnobNormal;
    ImageResource_t m_eKnobHighlighted;
    ImageResource_t m_eKnobPressed;
    ImageResource_t m_eKnobGrayedOut;
    CGUINinePatch m_kNinePatch;
    float m_fBackgroundMargin;
    bool m_bStretchImages;
};

#endif
