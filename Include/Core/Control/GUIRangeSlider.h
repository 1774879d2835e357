#ifndef GUIRANGESLIDER_H
#define GUIRANGESLIDER_H

#include "Include/Core/Control/GUIAbstractBar.h"

// A slider that selects a sub-range: two handles on one track and a range image
// stretched between them. The lower value is the bar's and is reported like every
// bar value; the upper one lives in a second range and goes to the observers of
// the object's data-pool connector with x = 1 whenever the values are derived from
// the handles. A handle is dragged alone, the range between them as a whole, and a
// tap outside both moves the handle on the tapped side.
//
// Positions are pixels relative to the object along the slider's axis. While the
// values are derived from the handles nothing places the handles, so during a drag
// they stay under the finger; handles that cross simply swap roles until they are
// next placed.
class CGUIRangeSlider : public CGUIAbstractBar
{
public:
    static constexpr int CONTROL_CLASS_ID = -60;
    static constexpr unsigned int RANGESLIDER_CLASS_VERSION = 1;
    static constexpr unsigned int RANGESLIDER_OLDEST_CLASS_VERSION = 1;

    enum Part_t : unsigned char
    {
        PART_NONE = 0,
        PART_FIRST = 1,
        PART_SECOND = 2,
        PART_RANGE = 3
    };

    // Horizontal, range 0..100 with step 1 for both values, without images.
    CGUIRangeSlider();
    virtual ~CGUIRangeSlider();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoClick(const float& fX, const float& fY);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual bool DoDragEnd(const float& fX, const float& fY);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual bool DoDraw();
    virtual bool IsHighlightable() const { return false; }
    // The first value; the handles follow unless the values are being derived.
    virtual bool SetValue(const CGUIValue& kValue);
    using CGUIAbstractBar::SetValue;
    // The second value, reported to nobody.
    virtual bool SetValue2(const CGUIValue& kValue);

    // Takes the handle, range and background sizes from the images.
    void CalculateImageSizes();
    // Places both handles at their values.
    void CalculateHandle();
    // Derives both values from the handles and reports the second one.
    void CalculateValues();

    // The images are requested by the setter and released when replaced.
    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eRange, const ImageResource_t& eHandle);
    void SetOrientation(unsigned char ubOrientation) { m_ubOrientation = ubOrientation; }
    void SetMargins(const float& fX, const float& fY);

    const CGUIRange& GetRange2() const { return m_kRange2; }
    unsigned char GetOrientation() const { return m_ubOrientation; }
    ImageResource_t GetBackgroundImage() const { return m_eBackground; }
    ImageResource_t GetRangeImage() const { return m_eRangeImage; }
    ImageResource_t GetHandleImage() const { return m_eHandle; }
    unsigned char GetGrabbedPart() const { return m_ubGrabbed; }
    // Relative to the object.
    const CGUIRect& GetFirstHandle() const { return m_kFirstHandle; }
    const CGUIRect& GetSecondHandle() const { return m_kSecondHandle; }

private:
    void Init();
    void ReleaseImages();
    void RequestImages();
    bool IsHorizontal() const { return m_ubOrientation == 0; }
    bool IsVertical() const { return m_ubOrientation == 1; }
    // The length along the axis, the thickness across it, the handle's length along it.
    float Length() const;
    float Thickness() const;
    float HandleLength() const;
    // The handle's leading edge along the axis.
    float Lead(const CGUIRect& kHandle) const;
    // Moves the handle's leading edge along the axis.
    void MoveLead(CGUIRect& kHandle, float fLead) const;
    void PlaceHandles();
    // The range between the handles' centres, relative to the object.
    void CalculateRangeRect();
    // The pointer along the axis relative to the object, kept half a handle inside.
    float ClampedPointer(const float& fX, const float& fY) const;
    void DragTo(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);

    unsigned char m_ubOrientation;
    ImageResource_t m_eBackground;
    ImageResource_t m_eRangeImage;
    ImageResource_t m_eHandle;
    float m_fMarginX;
    float m_fMarginY;
    unsigned char m_ubGrabbed;
    CGUIRect m_kFirstHandle;
    CGUIRect m_kSecondHandle;
    float m_fHandleWidth;
    float m_fHandleHeight;
    float m_fRangeWidth;
    float m_fRangeHeight;
    float m_fBackgroundWidth;
    float m_fBackgroundHeight;
    float m_fBackgroundOffsetX;
    float m_fBackgroundOffsetY;
    CGUIRect m_kRangeRect;
    CGUIRange m_kRange2;
    bool m_bUpdating;
};

#endif
