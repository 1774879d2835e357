#ifndef GUIANIMATEDIMAGE_H
#define GUIANIMATEDIMAGE_H

#include "Include/Core/Control/GUIImage.h"
#include "Include/Core/Utils/eC_TArray.h"

// Plays an array of images as frames on the framework timer, one frame per timer
// call: forwards, wrapping around or going back and forth. A value selects a
// frame directly.
class CGUIAnimatedImage : public CGUIImage
{
public:
    static constexpr int CONTROL_CLASS_ID = -41;
    static constexpr unsigned int ANIMATEDIMAGE_CLASS_VERSION = 5;
    static constexpr unsigned int ANIMATEDIMAGE_OLDEST_CLASS_VERSION = 2;

    CGUIAnimatedImage();
    virtual ~CGUIAnimatedImage();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDraw();
    virtual bool SetValue(const CGUIValue& kValue);
    using CGUIObject::SetValue;
    virtual void StopAnimation();
    virtual void StartAnimation();
    virtual void DoAnimate(const float& fStepFactor);

    ImageResource_t GetImage(const unsigned int& uiIndex) const
    {
        return uiIndex < m_kImages.GetQuantity() ? m_kImages[uiIndex] : 0;
    }
    unsigned int GetNumberOfImages() const { return m_kImages.GetQuantity(); }
    // The frames, GetNumberOfImages of them (null when there are none).
    const ImageResource_t* GetImages() const { return m_kImages.GetQuantity() ? &m_kImages[0] : nullptr; }
    unsigned int GetFrameDelay() const { return m_uiFrameDelay; }
    unsigned int GetCurrentFrame() const { return m_uiCurrentFrame; }
    bool GetRepeat() const { return m_bRepeat; }
    bool GetAutoStart() const { return m_bAutoStart; }
    bool GetToggle() const { return m_bToggle; }

    // Replaces the frames (each requested) and shows the first one.
    void SetImages(const ImageResource_t* peImages, unsigned int uiCount);
    void SetFrameDelay(unsigned int uiDelay) { m_uiFrameDelay = uiDelay; }
    void SetRepeat(bool bRepeat) { m_bRepeat = bRepeat; }
    void SetToggle(bool bToggle) { m_bToggle = bToggle; }

private:
    void ShowFrame(unsigned int uiFrame);

    eC_TArray<ImageResource_t> m_kImages;
    bool m_bRepeat;
    bool m_bAutoStart;
    unsigned int m_uiFrameDelay;
    unsigned int m_uiCurrentFrame;
    bool m_bToggle;
    bool m_bForward;
};

#endif
