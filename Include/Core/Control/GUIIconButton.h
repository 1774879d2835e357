#ifndef GUIICONBUTTON_H
#define GUIICONBUTTON_H

#include "Include/Core/Control/GUIButton.h"

// An image button that also draws a smaller image per state (the icon) at an
// offset inside the button, over its background image and label.
class CGUIIconButton : public CGUIButton
{
public:
    static constexpr int CONTROL_CLASS_ID = -2;
    static constexpr unsigned int ICONBUTTON_CLASS_VERSION = 3;
    static constexpr unsigned int ICONBUTTON_OLDEST_CLASS_VERSION = 2;

    CGUIIconButton();
    virtual ~CGUIIconButton();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDraw();

    // Stores and requests the five icons; the icon alpha becomes 255.
    void Init(ImageResource_t eNormal, ImageResource_t ePressed, ImageResource_t eHighlighted,
              ImageResource_t eGrayedOut, ImageResource_t eFocused);
    // Each changed icon gives up the old image and requests the new one. No invalidation.
    void SetIconImages(ImageResource_t eNormal, ImageResource_t ePressed, ImageResource_t eHighlighted,
                       ImageResource_t eGrayedOut, ImageResource_t eFocused);
    // Releases the five icons and forgets them.
    void DeInit();

    void SetIconPos(float fX, float fY)
    {
        m_fIconX = fX;
        m_fIconY = fY;
    }
    void SetIconAlpha(unsigned char ubAlpha) { m_ubIconAlpha = ubAlpha; }
    unsigned char GetIconAlpha() const { return m_ubIconAlpha; }
    float GetIconX() const { return m_fIconX; }
    float GetIconY() const { return m_fIconY; }
    ImageResource_t GetNormalIcon() const { return m_kIcons.eNormal; }
    ImageResource_t GetHighlightedIcon() const { return m_kIcons.eHighlighted; }
    ImageResource_t GetPressedIcon() const { return m_kIcons.ePressed; }
    ImageResource_t GetGrayedOutIcon() const { return m_kIcons.eGrayedOut; }
    ImageResource_t GetFocusedIcon() const { return m_kIcons.eFocused; }

private:
    StateImages_t m_kIcons;
    float m_fIconX;
    float m_fIconY;
    unsigned char m_ubIconAlpha;
};

#endif
