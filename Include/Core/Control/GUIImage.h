#ifndef GUIIMAGE_H
#define GUIIMAGE_H

#include "Include/Core/Control/GUIObject.h"
#include "wrappers/GUINinePatch.h"

// Shows one image inside its rectangle: centred at the image's size, as a
// nine-patch over the rectangle, or tiled. It takes no focus and no highlight.
class CGUIImage : public CGUIObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -18;
    static constexpr unsigned int IMAGE_CLASS_VERSION = 4;
    static constexpr unsigned int IMAGE_OLDEST_CLASS_VERSION = 1;

    enum BlitType_t : unsigned char
    {
        BLIT_CENTERED = 0,
        BLIT_NINEPATCH = 1,
        BLIT_TILED = 2
    };

    CGUIImage();
    virtual ~CGUIImage();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDraw();
    virtual bool IsHighlightable() const { return false; }

    // Nothing happens for the ID shown already. With bResize the object takes the
    // image's size, width first. The caller invalidates.
    void SetImage(const ImageResource_t& eImageID, const bool& bResize);
    ImageResource_t GetImageID() const { return m_eImage; }
    void SetBlitType(const BlitType_t& eBlitType) { m_ubBlitType = eBlitType; }
    BlitType_t GetBlitType() const { return static_cast<BlitType_t>(m_ubBlitType); }
    void SetStretchBlit(bool bStretch) { m_ubBlitType = bStretch ? BLIT_NINEPATCH : BLIT_CENTERED; }
    void SetNinePatch(const CGUINinePatch& kNinePatch) { m_kNinePatch = kNinePatch; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }

protected:
    // Draws an image by the blit type over the rectangle at the object alpha.
    void DrawImage(ImageResource_t eImage, const CGUIRect& kAbsRect) const;

    ImageResource_t m_eImage;
    CGUINinePatch m_kNinePatch;
    unsigned char m_ubBlitType;
};

#endif
