#ifndef GUISEGMENTBAR_H
#define GUISEGMENTBAR_H

#include "Include/Core/Control/GUIAbstractBar.h"
#include "wrappers/GUINinePatch.h"

// The bar's value as a row or column of equal segments, like a level meter: value
// v lights segments 0 to v - 1 with the active image, the rest show the inactive
// one. There are maximum - minimum segments, stretched to fill the object or of a
// fixed size. A touch sets the value to the count of segments up to the touched one.
class CGUISegmentBar : public CGUIAbstractBar
{
public:
    static constexpr int CONTROL_CLASS_ID = -57;
    static constexpr unsigned int SEGMENTBAR_CLASS_VERSION = 1;
    static constexpr unsigned int SEGMENTBAR_OLDEST_CLASS_VERSION = 1;
    // More segments than an 800-pixel screen can show; a record asking for more is
    // refused.
    static constexpr unsigned int MAX_SEGMENTS = 1024;

    // Range 0..1: one segment filling the object.
    CGUISegmentBar();
    virtual ~CGUISegmentBar();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual bool DoDraw();
    virtual bool IsHighlightable() const { return false; }
    // Lays the segments out again and draws the change once.
    virtual bool OnValueChange();

    // Recomputes the layout and invalidates.
    void UpdateValues();

    void SetImages(const ImageResource_t& eInactive, const ImageResource_t& eActive);
    void SetLayout(unsigned char ubOrientation, bool bAutoStretch, const float& fMarginX, const float& fMarginY,
                   const float& fGap, const float& fSegmentWidth, const float& fSegmentHeight);
    void SetNinePatch(const CGUINinePatch& kNinePatch) { m_kNinePatch = kNinePatch; }

    unsigned char GetOrientation() const { return m_ubOrientation; }
    ImageResource_t GetInactiveImage() const { return m_eInactive; }
    ImageResource_t GetActiveImage() const { return m_eActive; }
    bool GetAutoStretch() const { return m_bAutoStretch; }
    float GetDrawnWidth() const { return m_fDrawnWidth; }
    float GetDrawnHeight() const { return m_fDrawnHeight; }
    float GetStepX() const { return m_fStepX; }
    float GetStepY() const { return m_fStepY; }
    unsigned int GetSegmentCount() const { return m_uiSegmentCount; }

private:
    void Layout();
    void SetFromPointer(const float& fX, const float& fY);
    void ReleaseImages();
    void RequestImages();

    unsigned char m_ubOrientation;
    ImageResource_t m_eInactive;
    ImageResource_t m_eActive;
    CGUINinePatch m_kNinePatch;
    bool m_bAutoStretch;
    float m_fMarginX;
    float m_fMarginY;
    float m_fSegmentWidth;
    float m_fSegmentHeight;
    float m_fGap;
    float m_fDrawnWidth;
    float m_fDrawnHeight;
    float m_fStepX;
    float m_fStepY;
    uint32_t m_uiSegmentCount;
};

#endif
