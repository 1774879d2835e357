/*
 * Keeps a text that can scroll through its box like a ticker, horizontally or vertically, driven
 * by an animation timer. While it scrolls, the live text box is enlarged along the scroll axis to
 * hold the whole text. The box the layout gave it is kept in m_fSavedExtent and m_fSavedPosition,
 * and the size and position accessors read and write that saved box, so callers keep seeing the
 * unscrolled box. CheckScrollingCondition, reached from PreparePrint and from focus-based
 * animation ticks, measures whether the text is cut and starts or stops scrolling according to
 * m_ubCondition. StartScrolling and StopScrolling swap the saved box out and back in, and
 * DoAnimate steps the live position and wraps it around.
 */
#include "Include/Core/Control/GUIScrollingText.h"

#include "Include/Core/Control/GUIObject.h"
#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <cfloat>

namespace
{
// Serves as the class's XML tag and as the opening comment tag of its own section in the stream;
// the matching closing tag is written as "/GUIScrollingText".
const char cacClassTag[] = "GUIScrollingText";
}  // namespace

CGUIScrollingText::CGUIScrollingText(const CGUIObject* pkParent, const TextResource_t& eTextID, const float& fX,
                                     const float& fY, const bool& bSingleLine)
    : CGUIText(pkParent, eTextID, fX, fY, bSingleLine)
{
    InitFields();
}

CGUIScrollingText::CGUIScrollingText(const CGUIObject* pkParent, const eC_String& kText, const float& fX,
                                     const float& fY, const bool& bSingleLine)
    : CGUIText(pkParent, kText, fX, fY, bSingleLine)
{
    InitFields();
}

CGUIScrollingText::CGUIScrollingText(const CGUIText& kText) : CGUIText(kText), CGUIAnimatable()
{
    InitFields();
}

// Copies the scrolling settings and the saved box, but the animation base is default-built rather
// than copied from kOther.
CGUIScrollingText::CGUIScrollingText(const CGUIScrollingText& kOther)
    : CGUIText(kOther),
      CGUIAnimatable(),
      m_fSavedExtent(kOther.m_fSavedExtent),
      m_fSavedPosition(kOther.m_fSavedPosition),
      m_ubCondition(kOther.m_ubCondition),
      m_bVertical(kOther.m_bVertical),
      m_uiInterval(kOther.m_uiInterval),
      m_iStep(kOther.m_iStep),
      m_bCut(kOther.m_bCut),
      m_bCheckPending(kOther.m_bCheckPending)
{
    m_pcTypeName = "CGUIScrollingText";
    SetRotation(CGUICommonEnums::ROTATION_0);
}

// Defaults are: never scroll, horizontal, an interval of 30 and a step of 1. Rotation is forced to
// ROTATION_0 here, after copying and after reading.
void CGUIScrollingText::InitFields()
{
    m_pcTypeName = "CGUIScrollingText";
    m_fSavedExtent = 0.0f;
    m_fSavedPosition = 0.0f;
    m_ubCondition = SCROLL_NEVER;
    m_bVertical = false;
    m_uiInterval = 30;
    m_iStep = 1;
    m_bCut = false;
    m_bCheckPending = false;
    SetXMLTag(cacClassTag);
    SetRotation(CGUICommonEnums::ROTATION_0);
}

// ---- The box as it was while scrolling ----

float CGUIScrollingText::GetTextWidth() const
{
    // While scrolling horizontally the live width is the whole text width, so the saved width is
    // reported instead; vertical scrolling swaps only the height.
    return (IsScrolling() && !m_bVertical) ? m_fSavedExtent : CGUIText::GetTextWidth();
}

float CGUIScrollingText::GetTextHeight() const
{
    return (IsScrolling() && m_bVertical) ? m_fSavedExtent : CGUIText::GetTextHeight();
}

float CGUIScrollingText::GetRelXPos() const
{
    return (IsScrolling() && !m_bVertical) ? m_fSavedPosition : CGUIText::GetRelXPos();
}

float CGUIScrollingText::GetRelYPos() const
{
    return (IsScrolling() && m_bVertical) ? m_fSavedPosition : CGUIText::GetRelYPos();
}

void CGUIScrollingText::SetTextWidth(const float& fWidth)
{
    // Only the scroll axis is redirected. A new width while scrolling goes into the saved box and
    // marks a re-check, since a different box width can change whether the text is cut.
    if (!IsScrolling() || m_bVertical)
    {
        CGUIText::SetTextWidth(fWidth);
        return;
    }
    if (fWidth != m_fSavedExtent)
        m_bCheckPending = true;
    m_fSavedExtent = fWidth;
}

void CGUIScrollingText::SetTextHeight(const float& fHeight)
{
    if (!IsScrolling() || !m_bVertical)
    {
        CGUIText::SetTextHeight(fHeight);
        return;
    }
    if (fHeight != m_fSavedExtent)
        m_bCheckPending = true;
    m_fSavedExtent = fHeight;
}

void CGUIScrollingText::SetRelXPos(const float& fX)
{
    // During horizontal scrolling this moves the anchor the ticker wraps around, not the live
    // position that DoAnimate is stepping.
    if (IsScrolling() && !m_bVertical)
        m_fSavedPosition = fX;
    else
        CGUIText::SetRelXPos(fX);
}

void CGUIScrollingText::SetRelYPos(const float& fY)
{
    if (IsScrolling() && m_bVertical)
        m_fSavedPosition = fY;
    else
        CGUIText::SetRelYPos(fY);
}

// ---- Layout and condition ----

void CGUIScrollingText::AdaptText()
{
    // A pending layout can make the text cut or uncut, so the next CheckScrollingCondition
    // measures it again.
    if (m_bLayoutDirty)
        m_bCheckPending = true;
    CGUIText::AdaptText();
}

// Lays the text out at fWidth with unlimited height to read the height it needs, then restores the
// old box and lays it out again. The CGUIText setters are called directly so the saved box of a
// running scroll is left untouched.
float CGUIScrollingText::HeightForWidth(float fWidth)
{
    const float fOldWidth = m_fTextWidth;
    const float fOldHeight = m_fTextHeight;
    CGUIText::SetTextWidth(fWidth);
    CGUIText::SetTextHeight(FLT_MAX);
    CGUIText::AdaptText();
    const float fHeight = m_fRequiredHeight;
    CGUIText::SetTextWidth(fOldWidth);
    CGUIText::SetTextHeight(fOldHeight);
    CGUIText::AdaptText();
    return fHeight;
}

// Decides m_bCut while scrolling, when the live box no longer matches the layout's box, and
// adjusts the live box for the current text.
void CGUIScrollingText::RecomputeCut()
{
    if (m_bSingleLine)
    {
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        GetRequiredOrgTextSpace(fWidth, fHeight);
        // Single line: the text counts as cut when the saved extent is smaller than the whole
        // text's original width, e.g. a 300-wide text against a saved 200.
        m_bCut = m_fSavedExtent < fWidth;
        // A text replaced while it moves keeps the whole of it in the live box,
        // so that no ellipsis runs through the ticker.
        if (!m_bVertical && m_bCut && m_fTextWidth != fWidth)
            CGUIText::SetTextWidth(fWidth);
    }
    else if (!m_bVertical)
    {
        // Multi-line horizontal: the live height is compared with the height needed at the saved
        // width. When cut, the live width is put back; otherwise the box stays at the saved width.
        const float fLive = m_fTextWidth;
        CGUIText::SetTextWidth(m_fSavedExtent);
        m_bCut = m_fTextHeight < HeightForWidth(m_fSavedExtent);
        if (m_bCut)
            CGUIText::SetTextWidth(fLive);
    }
    else
    {
        // Vertical: the live height grows to fit all lines at the current width, and the text is
        // cut when that height exceeds the saved height.
        CGUIText::SetTextHeight(HeightForWidth(m_fTextWidth));
        m_bCut = m_fSavedExtent < m_fTextHeight;
    }
    CGUIText::AdaptText();
}

void CGUIScrollingText::CheckScrollingCondition()
{
    // The focus conditions ask the parent, so without one nothing is decided.
    if (!m_pkParent)
        return;
    // A text changed since the last layout is measured now, not one redraw late.
    if (m_bCheckPending || m_bLayoutDirty)
    {
        // Outside scrolling, the layout's own cut flag holds. While scrolling, the enlarged box
        // would not show a cut, so RecomputeCut measures against the saved box instead.
        if (!IsScrolling())
        {
            AdaptText();
            m_bCut = m_bTextCut;
        }
        else
            RecomputeCut();
        m_bCheckPending = false;
    }
    bool bScroll = false;
    switch (m_ubCondition)
    {
    case SCROLL_ALWAYS:
        bScroll = true;
        break;
    case SCROLL_WHEN_FOCUSSED:
        bScroll = m_pkParent->IsFocussed();
        break;
    case SCROLL_WHEN_CUT:
        bScroll = m_bCut;
        break;
    case SCROLL_WHEN_FOCUSSED_AND_CUT:
        bScroll = m_pkParent->IsFocussed() && m_bCut;
        break;
    // Any condition value not listed here returns without starting or stopping the scroll.
    default:
        return;
    }
    if (bScroll)
        StartScrolling();
    else
        StopScrolling();
}

// Saves the box on the scroll axis and enlarges the live box to the whole text: its original
// width, or the height all lines need at the current width. It then registers with the timer at
// m_uiInterval.
void CGUIScrollingText::StartScrolling()
{
    if (IsScrolling())
        return;
    if (!m_bVertical)
    {
        m_fSavedExtent = m_fTextWidth;
        m_fSavedPosition = m_fXPos;
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        GetRequiredOrgTextSpace(fWidth, fHeight);
        CGUIText::SetTextWidth(fWidth);
    }
    else
    {
        m_fSavedExtent = m_fTextHeight;
        m_fSavedPosition = m_fYPos;
        CGUIText::SetTextHeight(HeightForWidth(m_fTextWidth));
    }
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(m_uiInterval, this);
}

void CGUIScrollingText::StopScrolling()
{
    if (!IsScrolling())
        return;
    // The area is invalidated both before and after the box is restored, so both the scrolled
    // extent and the restored extent get redrawn.
    InvalidateArea();
    // Only a non-zero saved extent is restored; both saved values are then cleared.
    if (m_fSavedExtent != 0.0f)
    {
        if (!m_bVertical)
        {
            CGUIText::SetTextWidth(m_fSavedExtent);
            CGUIText::SetRelXPos(m_fSavedPosition);
        }
        else
        {
            CGUIText::SetTextHeight(m_fSavedExtent);
            CGUIText::SetRelYPos(m_fSavedPosition);
        }
        m_fSavedExtent = 0.0f;
        m_fSavedPosition = 0.0f;
    }
    InvalidateArea();
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
}

// Moves the live position by m_iStep per tick within the range saved position ± extent. With
// position 10, extent 100 and step 1, it runs 10, 9, …, -90, -91, then jumps to 110 and counts
// down again. A negative step jumps to -90 instead.
void CGUIScrollingText::DoAnimate(const float&)
{
    InvalidateArea();
    const float fP = m_fSavedPosition;
    const float fE = m_fSavedExtent;
    float& fPos = m_bVertical ? m_fYPos : m_fXPos;
    if (fP - fE <= fPos && fPos <= fP + fE)
        fPos -= static_cast<float>(m_iStep);
    else
        fPos = m_iStep > 0 ? fP + fE : fP - fE;
    InvalidateArea();
    // Focus can change between ticks without any layout change, so only the focus conditions are
    // re-evaluated here.
    if (m_ubCondition == SCROLL_WHEN_FOCUSSED || m_ubCondition == SCROLL_WHEN_FOCUSSED_AND_CUT)
        CheckScrollingCondition();
}

// ---- Printing ----

void CGUIScrollingText::PreparePrint()
{
    // The base preparation runs before the condition check, so a text changed since the last frame
    // decides scrolling before it is drawn.
    CGUIText::PreparePrint();
    CheckScrollingCondition();
    if (!m_pkParent || !IsScrolling())
        return;
    const float fA = m_pkParent->GetAbsXPos();
    const float fB = m_pkParent->GetAbsYPos();
    // The clip is the saved box in absolute coordinates, intersected with the current clip, so the
    // moving text shows only where the box stands.
    CGUIRect kBox = m_bVertical ? CGUIRect(CGUIPoint(fA + m_fXPos, fB + m_fSavedPosition), m_fTextWidth, m_fSavedExtent)
                                : CGUIRect(CGUIPoint(fA + m_fSavedPosition, fB + m_fYPos), m_fSavedExtent, m_fTextHeight);
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kClip;
    kGfx.GetCliprect(kClip);
    kBox.InterSect(kClip);
    kGfx.SetCliprect(kBox);
}

// Restores the clip that was current when PrintText began, whatever CGUIText::PrintText sets while
// drawing.
void CGUIScrollingText::PrintText()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kSaved;
    kGfx.GetCliprect(kSaved);
    CGUIText::PrintText();
    kGfx.SetCliprect(kSaved);
}

// ---- Record ----

void CGUIScrollingText::ReadFromStream()
{
    // The oldest accepted version is 0. From version 2 on, the base record comes first and the own
    // fields sit between comment tags. Older records hold the own fields first, with no tags.
    const unsigned int uiVersion = ReadStreamingHeader(SCROLLING_TEXT_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const auto ReadFields = [&]() {
        m_ubCondition = static_cast<unsigned char>(kReader.ReadInt("ScrollingCondition"));
        m_bVertical = kReader.ReadBool("ScrollVertical");
        m_uiInterval = static_cast<unsigned int>(kReader.ReadInt("AnimationInterval"));
        m_iStep = kReader.ReadInt("AnimationStepSize");
    };
    if (uiVersion >= 2)
    {
        CGUIText::ReadFromStream();
        kReader.DeleteCommentTag(cacClassTag);
        ReadFields();
        kReader.DeleteCommentTag("/GUIScrollingText");
    }
    else
    {
        ReadFields();
        CGUIText::ReadFromStream();
    }
    // After reading, rotation is reset and m_bCut is measured the same way CheckScrollingCondition
    // does it, so no check is left pending.
    SetRotation(CGUICommonEnums::ROTATION_0);
    if (IsScrolling())
        RecomputeCut();
    else
    {
        AdaptText();
        m_bCut = m_bTextCut;
    }
    m_bCheckPending = false;
}

void CGUIScrollingText::WriteToStream(const bool bWriteClassID)
{
    // Scrolling is stopped first, so the base writes the layout's box and not the enlarged ticker
    // box. The version-2 layout is always written.
    StopScrolling();
    WriteStreamingHeader(bWriteClassID, XMLTAG_TEXTTYPEID, SCROLLING_TEXT, SCROLLING_TEXT_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    CGUIText::WriteToStream(false);
    kWriter.WriteCommentTag(cacClassTag);
    kWriter.WriteInt(m_ubCondition, "ScrollingCondition");
    kWriter.WriteBool(m_bVertical, "ScrollVertical");
    kWriter.WriteInt(static_cast<int>(m_uiInterval), "AnimationInterval");
    kWriter.WriteInt(m_iStep, "AnimationStepSize");
    kWriter.WriteCommentTag("/GUIScrollingText");
    WriteStreamingFooter(bWriteClassID);
}
