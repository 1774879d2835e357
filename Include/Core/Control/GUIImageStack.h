#ifndef GUIIMAGESTACK_H
#define GUIIMAGESTACK_H

#include "Include/Core/Control/GUIImage.h"
#include "Include/Core/Utils/eC_TArray.h"

// Shows the current image of a stack at a resting scale and changes to the next
// or previous one with a scaling, sliding and fading transition, started by the
// increase and decrease keys, by a vertical drag, or set directly.
class CGUIImageStack : public CGUIImage
{
public:
    static constexpr int CONTROL_CLASS_ID = -46;
    static constexpr unsigned int IMAGESTACK_CLASS_VERSION = 3;

    enum Transition_t : unsigned char
    {
        TRANSITION_NONE = 0,
        TRANSITION_NEXT = 1,
        TRANSITION_PREVIOUS = 2
    };

    CGUIImageStack();
    virtual ~CGUIImageStack();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual bool DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers);
    virtual bool DoDraw();
    virtual bool SetValue(const CGUIValue& kValue);
    using CGUIObject::SetValue;
    virtual void StopAnimation();
    virtual void StartAnimation();
    virtual void DoAnimate(const float& fStepFactor);

    // Shows the image at n modulo the count at once: no transition, no notification.
    void SetAnimationIndex(const unsigned int& uiIndex);
    unsigned int GetAnimationIndex() const { return m_uiIndex; }
    float GetProgress() const { return m_fProgress; }
    Transition_t GetTransition() const { return static_cast<Transition_t>(m_ubTransition); }
    unsigned int GetNumberOfImages() const { return m_kImages.GetQuantity(); }
    ImageResource_t GetImage(unsigned int uiIndex) const
    {
        return uiIndex < m_kImages.GetQuantity() ? m_kImages[uiIndex] : 0;
    }
    unsigned int GetFrameDelay() const { return m_uiFrameDelay; }
    void SetFrameDelay(unsigned int uiDelay) { m_uiFrameDelay = uiDelay; }
    float GetMaxScale() const { return m_fMaxScale; }
    float GetMinScale() const { return m_fMinScale; }
    float GetStaticScale() const { return m_fStaticScale; }
    // Replaces the stack (each image requested); the index becomes 0.
    void SetImages(const ImageResource_t* peImages, unsigned int uiCount);

private:
    void Init();
    void StartTransition(Transition_t eTransition);
    void EndTransition();
    void ScaledBlit(ImageResource_t eImage, float fScale, float fOffset, unsigned char ubAlpha) const;
    void ReadScales();

    unsigned char m_ubTransition;
    float m_fProgress;
    eC_TArray<ImageResource_t> m_kImages;
    unsigned int m_uiFrameDelay;
    unsigned int m_uiIndex;
    float m_fMaxScale;
    float m_fMinScale;
    float m_fStaticScale;
    float m_fDragReference;
};

#endif
