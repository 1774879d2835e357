#ifndef GUISCROLLINGTEXT_H
#define GUISCROLLINGTEXT_H

#include "Include/Core/Control/GUIText.h"
#include "core/GUIAnimatable.h"

// A text that moves through its box like a ticker: every timer tick moves it by
// a step, and once it has left the box it re-enters from the other side. It
// scrolls horizontally on one line or vertically, wrapped to the box width.
// While it scrolls, the box it answers for (width and x, or height and y) is the
// one it had before; the live box is widened to the whole text. It is never
// rotated.
class CGUIScrollingText : public CGUIText, public CGUIAnimatable
{
public:
    static constexpr int SCROLLING_TEXT = -3;
    static constexpr unsigned int SCROLLING_TEXT_CLASS_VERSION = 2;

    enum ScrollingCondition_t
    {
        SCROLL_ALWAYS = 0,
        SCROLL_WHEN_FOCUSSED = 1,
        SCROLL_WHEN_CUT = 2,
        SCROLL_WHEN_FOCUSSED_AND_CUT = 3,
        // This and above: the text never starts or stops by itself.
        SCROLL_NEVER = 4
    };

    CGUIScrollingText(const CGUIObject* pkParent, const TextResource_t& eTextID, const float& fX, const float& fY,
                      const bool& bSingleLine);
    CGUIScrollingText(const CGUIObject* pkParent, const eC_String& kText, const float& fX, const float& fY,
                      const bool& bSingleLine);
    explicit CGUIScrollingText(const CGUIText& kText);
    CGUIScrollingText(const CGUIScrollingText& kOther);
    virtual ~CGUIScrollingText() {}

    virtual float GetTextHeight() const;
    virtual float GetTextWidth() const;
    virtual void PrintText();
    virtual void SetTextWidth(const float& fWidth);
    virtual void SetTextHeight(const float& fHeight);
    virtual void SetRelXPos(const float& fX);
    virtual float GetRelXPos() const;
    virtual void SetRelYPos(const float& fY);
    virtual float GetRelYPos() const;
    virtual CGUIText* Clone() const { return new CGUIScrollingText(*this); }
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual void AdaptText();
    virtual void PreparePrint();
    virtual void DoAnimate(const float& fStepFactor);

    void SetScrollingCondition(unsigned char ubCondition) { m_ubCondition = ubCondition; }
    unsigned char GetScrollingCondition() const { return m_ubCondition; }
    void SetScrollVertical(bool bVertical) { m_bVertical = bVertical; }
    bool IsScrollVertical() const { return m_bVertical; }
    void SetAnimationInterval(unsigned int uiInterval) { m_uiInterval = uiInterval; }
    unsigned int GetAnimationInterval() const { return m_uiInterval; }
    void SetStepSize(int iStep) { m_iStep = iStep; }
    int GetStepSize() const { return m_iStep; }
    bool IsScrolling() const { return IsAnimating(); }
    bool IsCut() const { return m_bCut; }
    float GetSavedExtent() const { return m_fSavedExtent; }
    float GetSavedPosition() const { return m_fSavedPosition; }

    // Starts or stops the scrolling as the condition asks (nothing without a
    // parent); a changed layout is measured again first.
    void CheckScrollingCondition();
    void StartScrolling();
    void StopScrolling();

private:
    void InitFields();
    // Whether the text does not fit the box it had before scrolling.
    void RecomputeCut();
    // The height the text needs at the width, measured on the live box without
    // the redirection of the setters; the layout is left made for the live box.
    float HeightForWidth(float fWidth);

    float m_fSavedExtent;
    float m_fSavedPosition;
    unsigned char m_ubCondition;
    bool m_bVertical;
    unsigned int m_uiInterval;
    int m_iStep;
    bool m_bCut;
    bool m_bCheckPending;
};

#endif
