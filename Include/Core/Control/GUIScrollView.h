#ifndef GUISCROLLVIEW_H
#define GUISCROLLVIEW_H

#include "Include/Core/Control/GUICompositeObject.h"

#include <cstdint>

class CGUIScrollBar;

// A window onto a larger content. The content lives in a scrolled container
// inside a clipping container (the clipper); a horizontal and a vertical scroll
// bar move the container inside the clipper, each shown by its own policy.
// Objects added to the view go into the scrolled container, and every add,
// remove, resize and focus gain lays out the clipper, the container and the bars
// again. The view can bring a descendant into view, at once or approaching it
// step by step on the timer.
//
// Children: 0 the clipper (its child 0 is the scrolled container), 1 the
// horizontal bar, 2 the vertical bar. The scroll position on an axis is the
// value of that axis's bar.
class CGUIScrollView : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -29;
    static constexpr unsigned int SCROLLVIEW_CLASS_VERSION = 3;
    static constexpr unsigned int SCROLLVIEW_OLDEST_CLASS_VERSION = 2;
    // The period of the approach of ScrollToObject.
    static constexpr unsigned int SCROLL_ANIMATION_INTERVAL = 25;

    enum ScrollBarPolicy : unsigned char
    {
        SCROLLBAR_AUTO = 0,
        SCROLLBAR_ALWAYS_ON = 1,
        SCROLLBAR_ALWAYS_OFF = 2
    };

    // Empty, both policies ALWAYS_ON and saved positions 0: the children come
    // from the stream.
    CGUIScrollView();
    // Builds the clipper, the container and the bars; both policies AUTO.
    CGUIScrollView(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                   const float& fHeight, const ObjectHandle_t& uiID = 0);
    virtual ~CGUIScrollView() {}

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual void GetFocus();
    // One step of the axis's bar (its slider's AnimationSpeed); always true.
    virtual bool DoScrollUp(const float& fX, const float& fY);
    virtual bool DoScrollDown(const float& fX, const float& fY);
    virtual bool DoScrollLeft(const float& fX, const float& fY);
    virtual bool DoScrollRight(const float& fX, const float& fY);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    // Into the scrolled container once the view's own three parts are in place.
    virtual bool AddObject(CGUIObject* pkObject);
    virtual void RemoveObject(CGUIObject* pkObject);

    virtual void SetVerticalScrollbarPolicy(ScrollBarPolicy ePolicy) { m_eVerticalPolicy = ePolicy; }
    virtual void SetHorizontalScrollbarPolicy(ScrollBarPolicy ePolicy) { m_eHorizontalPolicy = ePolicy; }
    virtual void AdjustScrollBars();
    virtual void ScrollToFocussedObject();
    virtual void ScrollToObject(CGUIObject* pkObject);
    // Below 1 is ignored.
    virtual void SetScrollingInertia(float fInertia);
    // A negative border is ignored.
    virtual void SetScrollingViewport(float fXBorder, float fYBorder);
    virtual void DoAnimate(const float& fStepFactor);
    virtual CGUICompositeObject* GetContainer() const;
    virtual CGUICompositeObject* GetClipper() const { return m_pkClipper; }
    virtual void SaveScrollPosition();
    virtual void RestoreScrollPosition();
    virtual void SetVerticalScrollBarAtRight(bool bAtRight);
    virtual void SetHorizontalScrollBarAtBottom(bool bAtBottom);
    virtual bool IsVerticalScrollBarAtRight() const;
    virtual bool IsHorizontalScrollBarAtBottom() const;
    virtual void StartScrollingAnimation();
    virtual void StopScrollingAnimation();
    virtual void AdjustClipperSize();
    virtual void AdjustContainerSize();

    CGUIScrollBar* GetHorizontalScrollBar() const { return m_pkHorizontalBar; }
    CGUIScrollBar* GetVerticalScrollBar() const { return m_pkVerticalBar; }
    ScrollBarPolicy GetVerticalScrollbarPolicy() const { return static_cast<ScrollBarPolicy>(m_eVerticalPolicy); }
    ScrollBarPolicy GetHorizontalScrollbarPolicy() const
    {
        return static_cast<ScrollBarPolicy>(m_eHorizontalPolicy);
    }
    float GetScrollingInertia() const { return m_fScrollingInertia; }
    float GetViewportXBorder() const { return m_fViewportXBorder; }
    float GetViewportYBorder() const { return m_fViewportYBorder; }
    int GetSavedHorizontalValue() const { return m_iSavedHorizontalValue; }
    int GetSavedVerticalValue() const { return m_iSavedVerticalValue; }

    // The bar's value, 0 without the bar or its slider.
    static int BarValue(const CGUIScrollBar* pkBar);

protected:
    void Init();

private:
    // Where AdjustClipperSize puts the clipper and how large it makes it (before
    // the clamp at 0), with the bars shown as given.
    struct ClipperArea_t
    {
        float fX;
        float fY;
        float fWidth;
        float fHeight;
    };
    ClipperArea_t ClipperArea(bool bVerticalShown, bool bHorizontalShown) const;
    // Whether the bar is shown or hidden by the content (an automatic policy with a
    // scrolled object and a clipper).
    bool JudgesBar(const CGUIScrollBar* pkBar, unsigned char ePolicy) const;
    // The visibility of a bar that is not judged by the content: by its policy, or
    // as it is for a policy that sets none.
    static bool PolicyShows(const CGUIScrollBar* pkBar, unsigned char ePolicy);
    // Whether the bar's content would not fit a clipper of the area given on the
    // bar's axis, with the container sized for that clipper.
    bool Overflows(const CGUIScrollBar& kBar, bool bVertical, const ClipperArea_t& kClipper) const;
    // Grows a size the clipper has to what the container takes over it: the container
    // covers the clipper and its visible children.
    void GrowToContainerSize(float& fWidth, float& fHeight) const;
    // The bar along its side from where it starts to the view's end, or to the
    // other bar when that one is shown at the far side (or from its end when shown
    // at the near side).
    void FitBarAlongSide(CGUIScrollBar* pkBar, const CGUIScrollBar* pkOther, bool bVertical, bool bOtherShown,
                         bool bOtherAtFarSide) const;
    // The bar moved by its slider's step.
    static void StepBar(CGUIScrollBar* pkBar, bool bIncrease);
    void FindParts();

    CGUICompositeObject* m_pkClipper;
    CGUIScrollBar* m_pkHorizontalBar;
    CGUIScrollBar* m_pkVerticalBar;
    unsigned char m_eVerticalPolicy;
    unsigned char m_eHorizontalPolicy;
    float m_fScrollingInertia;
    float m_fViewportXBorder;
    float m_fViewportYBorder;
    int32_t m_iSavedHorizontalValue;
    int32_t m_iSavedVerticalValue;
    bool m_bVerticalBarAtRight;
    bool m_bHorizontalBarAtBottom;
};

#endif
