/*
 * Implements a collapsible section: a checkbox headline on top, with a container below it that
 * holds the content. Clicking the headline runs CGUIExpandingCompositeBehaviour::DoClick, which
 * calls Expand on the section. Expand either sets the new height at once or registers with the
 * timer, whose callbacks drive DoAnimate until the target height is reached. The section's height
 * is the button height plus the visible part of the container, while the container keeps its full
 * height as the expanded size. After each height change the parent's layouter is rerun so that the
 * siblings follow.
 */
#include "Include/Core/Control/GUIExpandingComposite.h"

#include "Include/Core/Control/GUICheckBox.h"
#include "Include/Core/Control/GUIRepositionCompositeObject.h"
#include "Include/Core/Control/GUIText.h"
#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

namespace
{
// Returns the component manager's timer, with which animation callbacks are registered and
// removed.
CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}
}  // namespace

CGUIExpandingComposite::CGUIExpandingComposite()
    : m_kHeadline("Headline"),
      m_eFontID(0),
      m_eImageCollapsed(0),
      m_eImageExpanded(0),
      m_bAnimated(false),
      m_uiDurationCollapse(500),
      m_uiDurationExpand(500),
      m_pkButton(nullptr),
      m_pkContainer(nullptr),
      m_bExpanded(true),
      m_fElapsed(0.0f),
      m_fDuration(0.0f),
      m_fStartHeight(0.0f),
      m_fTargetHeight(0.0f),
      m_fHeadlineHeight(0.0f)
{
    Init();
}

CGUIExpandingComposite::~CGUIExpandingComposite()
{
    // Unregisters so that a running animation does not call back into a destroyed section.
    Timer().RemoveAnimationCallback(this);
}

float CGUIExpandingComposite::ButtonHeight() const
{
    // Without a button, falls back to the measured headline height, raised to MIN_BUTTON_HEIGHT if
    // smaller.
    if (m_pkButton)
        return m_pkButton->GetHeight();
    return m_fHeadlineHeight < MIN_BUTTON_HEIGHT ? MIN_BUTTON_HEIGHT : m_fHeadlineHeight;
}

void CGUIExpandingComposite::Init()
{
    SetXMLTag("GUIExpandingComposite");
    // Measures the headline in the section's font to size the button. It then either adopts the
    // two existing children, as after streaming, or creates the button and a container filling the
    // remaining height. Only exactly two children count as existing ones, and a child of the wrong
    // type leaves its pointer null.
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    kGfx.SetFont(m_eFontID);
    float fWidth = 0.0f;
    m_fHeadlineHeight = 0.0f;
    kGfx.RequiredSpace(&m_kHeadline, fWidth, m_fHeadlineHeight);
    const float fButtonHeight = m_fHeadlineHeight < MIN_BUTTON_HEIGHT ? MIN_BUTTON_HEIGHT : m_fHeadlineHeight;

    if (GetNumberOfChildren() == 2)
    {
        m_pkButton = dynamic_cast<CGUICheckBox*>(GetChild(0));
        m_pkContainer = dynamic_cast<CGUIRepositionCompositeObject*>(GetChild(1));
    }
    else
    {
        CGUICheckBox* pkButton = new CGUICheckBox(this, 0.0f, 0.0f, GetWidth(), fButtonHeight, true, 0);
        pkButton->SetXMLTag("ExpandButton");
        CGUIRepositionCompositeObject* pkContainer = new CGUIRepositionCompositeObject(
            this, 0.0f, pkButton->GetHeight(), GetWidth(), GetHeight() - pkButton->GetHeight(),
            CGUILayoutHelper::REPOSITION_NONE, 0.0f, 0);
        pkContainer->SetXMLTag("Container");
        m_pkButton = pkButton;
        m_pkContainer = pkContainer;
    }

    if (m_pkButton)
    {
        m_pkButton->SetLabel(m_kHeadline);
        if (m_pkButton->GetLabel())
            m_pkButton->GetLabel()->SetFont(m_eFontID);
        // The first five image slots get the expanded image and the last five the collapsed one,
        // so the picture changes with the checkbox state that SetSelected sets from m_bExpanded.
        m_pkButton->SetImages(m_eImageExpanded, m_eImageExpanded, m_eImageExpanded, m_eImageExpanded,
                              m_eImageExpanded, m_eImageCollapsed, m_eImageCollapsed, m_eImageCollapsed,
                              m_eImageCollapsed, m_eImageCollapsed);
        // A behaviour of this type is installed only when missing, so calling Init again, as
        // ReadFromStream does, does not replace it.
        if (!dynamic_cast<CGUIExpandingCompositeBehaviour*>(m_pkButton->GetBehaviour()))
            m_pkButton->SetBehaviour(new CGUIExpandingCompositeBehaviour);
        m_pkButton->SetSelected(m_bExpanded);
    }
    UpdateElements();
}

void CGUIExpandingComposite::UpdateElements()
{
    // Only the positions and the button's size are reset here; the container keeps its height,
    // which Expand uses as the expanded size.
    if (!m_pkButton || !m_pkContainer)
        return;
    const float fButtonHeight = m_fHeadlineHeight < MIN_BUTTON_HEIGHT ? MIN_BUTTON_HEIGHT : m_fHeadlineHeight;
    m_pkButton->SetRelXPos(0.0f);
    m_pkButton->SetRelYPos(0.0f);
    m_pkButton->SetWidth(GetWidth());
    m_pkButton->SetHeight(fButtonHeight);
    m_pkContainer->SetRelXPos(0.0f);
    m_pkContainer->SetRelYPos(fButtonHeight);
}

void CGUIExpandingComposite::RelayoutParent()
{
    CGUICompositeObject* pkParent = GetParent();
    if (!pkParent)
        return;
    // An EDGE_BOTTOM relayout lets the parent shift what follows this section, and the
    // invalidation makes the moved siblings redraw.
    if (CGUILayouter* pkLayouter = pkParent->GetLayouter())
        pkLayouter->DoLayout(CGUILayouter::EDGE_BOTTOM);
    pkParent->InvalidateChildren();
}

void CGUIExpandingComposite::SetExpandedState(bool bExpanded)
{
    m_bExpanded = bExpanded;
    if (m_pkButton)
        m_pkButton->SetSelected(m_bExpanded);
}

void CGUIExpandingComposite::Expand()
{
    if (!m_bAnimated)
    {
        // Without animation the height flips at once: with a 24-high button and a 100-high
        // container, an expanded section becomes 24 high and a collapsed one 124. The state is
        // toggled only after resizing, because the height is chosen from the old state.
        if (m_pkContainer)
            SetHeight(ButtonHeight() + (m_bExpanded ? 0.0f : m_pkContainer->GetHeight()));
        RelayoutParent();
        SetExpandedState(!m_bExpanded);
        return;
    }
    // Without content there is nothing to grow to or shrink from.
    if (!m_pkContainer)
        return;
    // A collapse runs from the container's full height down to 0; an expansion runs from 0 up to
    // it.
    if (m_bExpanded)
    {
        m_fStartHeight = m_pkContainer->GetHeight();
        m_fTargetHeight = 0.0f;
        m_fDuration = static_cast<float>(m_uiDurationCollapse);
    }
    else
    {
        m_fStartHeight = 0.0f;
        m_fTargetHeight = m_pkContainer->GetHeight();
        m_fDuration = static_cast<float>(m_uiDurationExpand);
    }
    m_fElapsed = 0.0f;
    // The linear curve stays at its start over no time at all: such a toggle ends
    // on its target at once.
    if (!(m_fDuration > 0.0f))
    {
        m_fElapsed = m_fDuration;
        DoAnimate(0.0f);
        return;
    }
    Timer().AddAnimationCallback(ANIMATION_INTERVAL, this);
}

void CGUIExpandingComposite::DoAnimate(const float& fStepFactor)
{
    // fStepFactor counts timer intervals, so m_fElapsed grows in the units of ANIMATION_INTERVAL
    // and the durations. For example, expanding a 100-high container over 500 with 250 elapsed
    // gives a visible height of 50 on the linear curve. Once elapsed reaches the duration, the
    // height is the target exactly.
    m_fElapsed += fStepFactor * static_cast<float>(ANIMATION_INTERVAL);
    const float fHeight = m_fElapsed >= m_fDuration
                              ? m_fTargetHeight
                              : m_kEasing.Ease(CGUIEasing::EASE_LINEAR, m_fElapsed, m_fStartHeight,
                                               m_fTargetHeight - m_fStartHeight, m_fDuration);
    SetHeight(fHeight + ButtonHeight());
    InvalidateArea();
    RelayoutParent();
    // The exact comparison holds because the target is assigned unchanged once the duration has
    // passed. A run ending at 0 marks the section collapsed; any other target marks it expanded.
    if (fHeight == m_fTargetHeight)
    {
        Timer().RemoveAnimationCallback(this);
        SetExpandedState(fHeight != 0.0f);
    }
}

void CGUIExpandingComposite::SetWidth(const float& fWidth)
{
    // Returning on an unchanged value skips UpdateElements; SetHeight does the same, so repeated
    // equal heights from DoAnimate cost no child updates.
    if (fWidth == GetWidth())
        return;
    CGUICompositeObject::SetWidth(fWidth);
    UpdateElements();
}

void CGUIExpandingComposite::SetHeight(const float& fHeight)
{
    if (fHeight == GetHeight())
        return;
    CGUICompositeObject::SetHeight(fHeight);
    UpdateElements();
}

bool CGUIExpandingComposite::AddObject(CGUIObject* pkObject)
{
    // Once button and container exist as the two children, added objects go into the container;
    // before that, objects land on the section itself.
    if (m_pkButton && m_pkContainer && GetNumberOfChildren() == 2)
        return m_pkContainer->AddObject(pkObject);
    return CGUICompositeObject::AddObject(pkObject);
}

void CGUIExpandingComposite::RemoveObject(CGUIObject* pkObject)
{
    CGUICompositeObject::RemoveObject(pkObject);
    if (pkObject && pkObject == m_pkButton)
        m_pkButton = nullptr;
    if (pkObject && pkObject == m_pkContainer)
        m_pkContainer = nullptr;
}

void CGUIExpandingComposite::ReadFromStream()
{
    const unsigned int uiVersion =
        ReadStreamingHeader(EXPANDINGCOMPOSITE_CLASS_VERSION, EXPANDINGCOMPOSITE_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // The behaviour is detached and both pointers are dropped before the base reads the children
    // again. Init afterwards re-binds the streamed children and reinstalls the behaviour.
    if (m_pkButton && dynamic_cast<CGUIExpandingCompositeBehaviour*>(m_pkButton->GetBehaviour()))
        m_pkButton->SetBehaviour(nullptr);
    m_pkButton = nullptr;
    m_pkContainer = nullptr;
    CGUICompositeObject::ReadFromStream();
    kReader.DeleteCommentTag("GUIExpandingComposite");
    // Taken over from the reader, which says it when the text finds no room.
    eC_String kHeadline = kReader.ReadString("Headline");
    m_kHeadline.Swap(kHeadline);
    // Records older than version 2 end after the headline, so the font, images and animation
    // settings keep their current values.
    if (uiVersion >= 2)
    {
        m_eFontID = kReader.ReadFontID("FontID");
        m_eImageCollapsed = kReader.ReadImageID("ImageCollapsed");
        m_eImageExpanded = kReader.ReadImageID("ImageExpanded");
        kReader.DeleteCommentTag("Animation");
        m_bAnimated = kReader.ReadBool("Animated");
        m_uiDurationCollapse = kReader.ReadUInt("DurationCollapse");
        m_uiDurationExpand = kReader.ReadUInt("DurationExpand");
        kReader.DeleteCommentTag("/Animation");
    }
    kReader.DeleteCommentTag("/GUIExpandingComposite");
    Init();
    UpdateElements();
}

void CGUIExpandingComposite::WriteToStream(const bool bWriteClassID)
{
    // The behaviour belongs to the section, not to the button's record.
    if (m_pkButton && dynamic_cast<CGUIExpandingCompositeBehaviour*>(m_pkButton->GetBehaviour()))
        m_pkButton->SetBehaviour(nullptr);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    // Always writes every field under the current version number, whatever version was read.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, EXPANDINGCOMPOSITE_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    kWriter.WriteCommentTag("GUIExpandingComposite");
    kWriter.WriteString(m_kHeadline, "Headline");
    kWriter.WriteFontID(m_eFontID, "FontID");
    kWriter.WriteImageID(m_eImageCollapsed, "ImageCollapsed");
    kWriter.WriteImageID(m_eImageExpanded, "ImageExpanded");
    kWriter.WriteCommentTag("Animation");
    kWriter.WriteBool(m_bAnimated, "Animated");
    kWriter.WriteUInt(m_uiDurationCollapse, "DurationCollapse");
    kWriter.WriteUInt(m_uiDurationExpand, "DurationExpand");
    kWriter.WriteCommentTag("/Animation");
    kWriter.WriteCommentTag("/GUIExpandingComposite");
    WriteStreamingFooter(bWriteClassID);
}

bool CGUIExpandingCompositeBehaviour::DoClick(const float&, const float&)
{
    // The associated object is expected to be the section's button, so its parent is the section.
    // A click on anything else only returns true.
    CGUIObject* pkObject = GetAssociatedObject();
    if (pkObject)
        if (CGUIExpandingComposite* pkSection = dynamic_cast<CGUIExpandingComposite*>(pkObject->GetParent()))
            pkSection->Expand();
    return true;
}
