#ifndef GUIPROGRESSBAR_H
#define GUIPROGRESSBAR_H

#include "Include/Core/Control/GUIAbstractBar.h"
#include "core/GUIColorPropertyObserver.h"
#include "wrappers/GUINinePatch.h"

// The bar's value shown as the filled part of a bar area over a background image.
// A normal bar's fill grows with the value; an activity bar steps its own value on
// the framework timer and shows a band running through the bar area, cycling or
// going back and forth by its loop mode. The fill is the foreground image (cut,
// nine-patched or tiled) or, without one, a rectangle in the foreground colour.
class CGUIProgressBar : public CGUIAbstractBar, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -1;
    static constexpr unsigned int PROGRESSBAR_CLASS_VERSION = 7;
    static constexpr unsigned int PROGRESSBAR_OLDEST_CLASS_VERSION = 5;
    static constexpr unsigned int INDEX_FOREGROUNDCOLOR = 0;

    enum Type_t : unsigned char
    {
        TYPE_NORMAL = 0,
        TYPE_ACTIVITY = 1
    };

    // Range 0..100, value 0, horizontal, normal, loop mode 2, colour fill.
    CGUIProgressBar();
    virtual ~CGUIProgressBar();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    // One step back and forth; both are consumed.
    virtual bool Decrease();
    virtual bool Increase();
    // The bar area grows and shrinks with the object.
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual bool DoDraw();
    virtual bool IsHighlightable() const { return false; }
    // An activity bar steps once; a normal bar animates toward its target.
    virtual void DoAnimate(const float& fStepFactor);
    virtual void DrawTypeNormalBar();
    virtual void DrawTypeActivityBar();

    void Init(const ImageResource_t& eForeground, const ImageResource_t& eBackground);
    // Each changed image releases the old one and requests the new one.
    void SetImages(ImageResource_t eForeground, ImageResource_t eBackground);
    // One step forward or backward, with the loop mode's rule for an activity bar.
    bool IncrementValue(bool bForward);

    void SetType(unsigned char ubType) { m_ubType = ubType; }
    void SetLoopMode(unsigned char ubMode) { m_ubLoopMode = ubMode; }
    void SetOrientation(unsigned char ubOrientation) { m_ubOrientation = ubOrientation; }
    void SetBarArea(const float& fX, const float& fY, const float& fWidth, const float& fHeight);
    void SetNinePatch(const CGUINinePatch& kNinePatch) { m_kNinePatch = kNinePatch; }

    unsigned char GetType() const { return m_ubType; }
    unsigned char GetLoopMode() const { return m_ubLoopMode; }
    unsigned char GetOrientation() const { return m_ubOrientation; }
    bool IsForward() const { return m_bForward; }
    ImageResource_t GetForegroundImage() const { return m_eForeground; }
    ImageResource_t GetBackgroundImage() const { return m_eBackground; }
    float GetBarX() const { return m_fBarX; }
    float GetBarY() const { return m_fBarY; }
    float GetBarWidth() const { return m_fBarWidth; }
    float GetBarHeight() const { return m_fBarHeight; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }

private:
    void ReleaseImages();
    void RequestImages();

    ImageResource_t m_eBackground;
    ImageResource_t m_eForeground;
    unsigned char m_ubOrientation;
    float m_fBarX;
    float m_fBarY;
    float m_fBarWidth;
    float m_fBarHeight;
    unsigned char m_ubType;
    unsigned char m_ubLoopMode;
    bool m_bForward;
    CGUINinePatch m_kNinePatch;
};

#endif
