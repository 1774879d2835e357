#ifndef GUISPLITCONTAINER_H
#define GUISPLITCONTAINER_H

#include "Include/Core/Control/GUICompositeObject.h"
#include "core/GUIColorPropertyObserver.h"

// Two panes, its first two children, divided by a splitter bar the user drags.
// Orientation 0 stacks the panes (a horizontal bar, its position measured down
// from the top), 1 puts them side by side (a vertical bar, measured from the
// left). The bar is drawn over the panes, as a stretched image or a filled
// rectangle, highlighted while the pointer rests on it or drags it; SplitterEnlarge
// widens the area that catches the finger on every side. A double click on the
// bar moves it to the middle.
class CGUISplitContainer : public CGUICompositeObject, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -52;
    static constexpr unsigned int SPLITCONTAINER_CLASS_VERSION = 2;
    static constexpr unsigned int SPLITCONTAINER_OLDEST_CLASS_VERSION = 0;

    enum
    {
        INDEX_COLOR = 0,
        INDEX_COLORHIGHLIGHTED = 1
    };

    CGUISplitContainer();
    virtual ~CGUISplitContainer();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDoubleClick(const float& fX, const float& fY);
    virtual bool DoButtonDown(const float& fX, const float& fY);
    virtual bool DoButtonUp(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual bool DoDragEnd(const float& fX, const float& fY);
    virtual bool DoMouseEnter(const float& fX, const float& fY);
    virtual bool DoMouseLeave(const float& fX, const float& fY);
    virtual bool DoMouseMove(const float& fX, const float& fY);
    // An equal value does nothing; the splitter position is not clamped here.
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    // A third child is refused.
    virtual bool AddObject(CGUIObject* pkObject);
    virtual void RemoveObject(CGUIObject* pkObject);
    virtual bool DoPostDraw();

    // Each changed image gives up the old one and requests the new one.
    void SetHandleImage(const ImageResource_t& eNormal, const ImageResource_t& eHighlighted);
    // Places the panes and the splitter rectangle.
    void AdjustContainers();

    void SetOrientation(unsigned char ubOrientation) { m_ubOrientation = ubOrientation; }
    void SetSplitterPosition(float fPosition) { m_fSplitterPosition = fPosition; }
    void SetSplitterSize(float fSize) { m_fSplitterSize = fSize; }
    void SetSplitterEnlarge(unsigned int uiEnlarge) { m_uiSplitterEnlarge = uiEnlarge; }
    unsigned char GetOrientation() const { return m_ubOrientation; }
    float GetSplitterPosition() const { return m_fSplitterPosition; }
    float GetSplitterSize() const { return m_fSplitterSize; }
    // Relative to the container.
    const CGUIRect& GetSplitterRect() const { return m_kSplitterRect; }
    CGUIObject* GetFirstPane() const { return m_pkFirstPane; }
    CGUIObject* GetSecondPane() const { return m_pkSecondPane; }
    bool IsActive() const { return m_bActive; }

private:
    void Init();
    bool Hit(const float& fX, const float& fY) const;
    // The position raised to half the splitter size, then lowered to the length
    // less that (the upper bound wins when the splitter is longer than the length).
    float Clamped(float fPosition) const;

    unsigned char m_ubOrientation;
    float m_fSplitterPosition;
    float m_fSplitterSize;
    ImageResource_t m_eSplitterImage;
    ImageResource_t m_eSplitterImageHighlighted;
    unsigned int m_uiSplitterEnlarge;
    CGUIObject* m_pkFirstPane;
    CGUIObject* m_pkSecondPane;
    CGUIRect m_kSplitterRect;
    bool m_bActive;
    bool m_bButtonHeld;
};

#endif
