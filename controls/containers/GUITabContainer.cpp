/*
 * Builds a tab control from two children of its own: a radio button group acting as the button
 * bar, and a client area whose children are the CGUITabItem pages. The client area holds a back
 * pointer to the container. Through PagesChanged it makes the container resize the set of buttons
 * and refresh them whenever a page is added or removed. UpdateTabButtons then places each button,
 * copies the page's label and the container's images, colors and font onto it, and binds a
 * CGUITabItemBehaviour that shows the matching page when clicked. While m_bBuilding is set,
 * AddObject hands children straight to the base, so the parts can be made or streamed in without
 * being treated as pages.
 */
#include "Include/Core/Control/GUITabContainer.h"

#include "Include/Core/Control/GUIRadioButton.h"
#include "Include/Core/Control/GUIRadioButtonGroup.h"
#include "Include/Core/Control/GUIText.h"
#include "core/GUIComponentManager.h"
#include "resources/GUILocalisationHandler.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

#include <cmath>

namespace
{
// The two parts are recognised among existing children by these XML tags, which are also set on
// parts made or read here.
const char cacBarTag[] = "GUITabButtonBox";
const char cacClientAreaTag[] = "GUITabClientArea";

// Stream tags of the ten tab images, in the index order of m_aeImages. Entries 0 to 4 are the
// not-selected states and 5 to 9 the selected ones, each run ordered standard, highlighted,
// pressed, focussed, grayed out.
const char* const capcImageTags[10] = {"NotSelectedStandard", "NotSelectedHighlighted", "NotSelectedPressed",
                                       "NotSelectedFocussed", "NotSelectedGrayedOut",   "SelectedStandard",
                                       "SelectedHighlighted", "SelectedPressed",        "SelectedFocussed",
                                       "SelectedGrayedOut"};
// Stream tags of m_akTextColors, indices 0 to 3, in the order the button text states are set.
const char* const capcColorTags[4] = {"TextColorStandard", "TextColorHighlighted", "TextColorPressed",
                                      "TextColorGrayedOut"};

// A fresh tab button: no group, no size, not selected.
CGUIRadioButton* NewButton()
{
    return new CGUIRadioButton(nullptr, 0.0f, 0.0f, 0.0f, 0.0f, false, 0);
}

// Sets the position relative to the parent and the size from two corners. There is no null check,
// so the object must exist.
void MoveAndSize(CGUIObject* pkObject, float fX1, float fY1, float fX2, float fY2)
{
    pkObject->SetRelXPos(fX1);
    pkObject->SetRelYPos(fY1);
    pkObject->SetWidth(fX2 - fX1);
    pkObject->SetHeight(fY2 - fY1);
}

// Both setter overloads share one name. These member pointer types pick the direct-value overload
// and the property overload by parameter type, so the same name passed twice yields two different
// functions.
typedef void (CGUIText::*SetDirect_t)(const unsigned int&);
typedef void (CGUIText::*SetProperty_t)(const GlobalProperty_t&);

// A color either names a global property, which is passed on as such so the text follows that
// property, or carries the value itself.
void SetColor(CGUIText& kText, const ColorValue_t& kColor, SetDirect_t pfnDirect, SetProperty_t pfnProperty)
{
    if (kColor.ubKind == ColorValue_t::COLOR_PROPERTY)
        (kText.*pfnProperty)(static_cast<GlobalProperty_t>(kColor.uiValue));
    else
        (kText.*pfnDirect)(kColor.uiValue);
}
}  // namespace

// ---------------------------------------------------------------- tab item

CGUITabItem::CGUITabItem() : m_bUseTextID(false), m_kText("Headline"), m_eTextID(0)
{
    // A page starts with its literal text and no text ID, so its button shows that text.
    SetXMLTag("GUITabItem");
}

CGUITabItem::CGUITabItem(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                         const float& fHeight, const ObjectHandle_t& uiID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, uiID), m_bUseTextID(false), m_kText("Headline"),
      m_eTextID(0)
{
    SetXMLTag("GUITabItem");
}

CGUITabItem::~CGUITabItem() {}

// Fields are read in the order WriteToStream writes them.
void CGUITabItem::ReadFromStream()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(TABITEM_CLASS_VERSION, 0);
    CGUICompositeObject::ReadFromStream();
    kReader.DeleteCommentTag("GUITabItem");
    // Taken over from the reader, which says it when the text finds no room.
    eC_String kText = kReader.ReadString("Text");
    m_kText.Swap(kText);
    m_eTextID = kReader.ReadTextID("TextID");
    kReader.DeleteCommentTag("/GUITabItem");
    // A nonzero text ID makes the button take its label from the localisation handler, while zero
    // keeps the literal text. The flag itself is not streamed, only derived here.
    m_bUseTextID = m_eTextID != 0;
    // A page read into a client area that already knows its container refreshes the buttons at
    // once, so the new label reaches its button.
    CGUITabClientArea* pkArea = dynamic_cast<CGUITabClientArea*>(GetParent());
    if (pkArea && pkArea->GetContainer())
    {
        pkArea->GetContainer()->AdjustTabButtonCount();
        pkArea->GetContainer()->UpdateTabButtons();
    }
}

void CGUITabItem::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, TABITEM_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    kWriter.WriteCommentTag("GUITabItem");
    kWriter.WriteString(m_kText, "Text");
    kWriter.WriteTextID(m_eTextID, "TextID");
    kWriter.WriteCommentTag("/GUITabItem");
    WriteStreamingFooter(bWriteClassID);
}

// ---------------------------------------------------------------- client area

CGUITabClientArea::CGUITabClientArea() : m_pkContainer(nullptr)
{
    SetXMLTag(cacClientAreaTag);
}

CGUITabClientArea::CGUITabClientArea(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                     const float& fWidth, const float& fHeight, const ObjectHandle_t& uiID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, uiID), m_pkContainer(nullptr)
{
    SetXMLTag(cacClientAreaTag);
}

CGUITabClientArea::~CGUITabClientArea()
{
    // The pages go with the base; the container must not hear of them any more.
    m_pkContainer = nullptr;
}

void CGUITabClientArea::ReadFromStream()
{
    ReadStreamingHeader(TABCLIENTAREA_CLASS_VERSION, 0);
    CGUICompositeObject::ReadFromStream();
}

void CGUITabClientArea::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, TABCLIENTAREA_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

// Without a container, for example before the container adopts the area or after it lets go of it,
// changes go unreported.
void CGUITabClientArea::PagesChanged()
{
    if (!m_pkContainer)
        return;
    m_pkContainer->AdjustTabButtonCount();
    m_pkContainer->UpdateTabButtons();
}

// Only tab pages are accepted. Any other object gets false and is not added.
bool CGUITabClientArea::AddObject(CGUIObject* pkObject)
{
    CGUITabItem* pkPage = dynamic_cast<CGUITabItem*>(pkObject);
    if (!pkPage)
        return false;
    return AddObject(pkPage);
}

// The container is told even when the base refuses the page, so the button count is always
// recomputed from the pages actually present.
bool CGUITabClientArea::AddObject(CGUITabItem* pkPage)
{
    const bool bAdded = CGUICompositeObject::AddObject(pkPage);
    PagesChanged();
    return bAdded;
}

// Removing a page also makes the container recount and refresh the buttons.
void CGUITabClientArea::RemoveObject(CGUIObject* pkObject)
{
    CGUICompositeObject::RemoveObject(pkObject);
    PagesChanged();
}

// ---------------------------------------------------------------- tab behaviour

CGUITabItemBehaviour::CGUITabItemBehaviour(CGUITabClientArea* pkClientArea, unsigned int uiIndex)
    : m_pkClientArea(pkClientArea), m_uiIndex(uiIndex)
{
    // Each button gets one of these, bound to its page's position in the client area.
    SetXMLTag("GUITabItemBehaviour");
}

CGUITabItemBehaviour::~CGUITabItemBehaviour() {}

// Shows the page at the bound index and hides every other page; an index past the last page hides
// them all. Only visibility changes here, and the container's stored active index stays as it was.
bool CGUITabItemBehaviour::DoClick(const float&, const float&)
{
    if (!m_pkClientArea || m_pkClientArea->GetNumberOfChildren() == 0)
        return false;
    unsigned int uiIndex = 0;
    for (ListNode<CGUIObject*>* pkNode = m_pkClientArea->GetChildren().GetFirstNode(); pkNode;
         pkNode = pkNode->pNext, ++uiIndex)
        pkNode->value->SetInvisible(uiIndex != m_uiIndex);
    m_pkClientArea->InvalidateArea();
    return false;
}

// ---------------------------------------------------------------- container

CGUITabContainer::CGUITabContainer()
{
    Init();
}

CGUITabContainer::CGUITabContainer(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                   const float& fWidth, const float& fHeight, const ObjectHandle_t& uiID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, uiID)
{
    Init();
}

CGUITabContainer::~CGUITabContainer()
{
    // The base deletes the client area, whose pages must not call back here then.
    if (m_pkClientArea)
        m_pkClientArea->SetContainer(nullptr);
}

// The defaults are buttons of 100 by 20, capped at 200 by 50 when autosized, and font -1. The
// parts are made last, after the sizes they use are set, since GetOrCreateSubObjects sizes the bar
// from m_fButtonHeight.
void CGUITabContainer::Init()
{
    m_ubAlignment = ALIGN_TOP;
    m_uiActiveTabIndex = 0;
    m_fButtonWidth = 100.0f;
    m_fButtonHeight = 20.0f;
    m_fMaxButtonWidth = 200.0f;
    m_fMaxButtonHeight = 50.0f;
    m_bAutoSizeButtons = false;
    m_bCenterButtons = false;
    for (unsigned int ui = 0; ui < 10; ++ui)
        m_aeImages[ui] = ui < 5 ? NOT_SELECTED_IMAGE : SELECTED_IMAGE;
    m_kNinePatch = CGUINinePatch(5, 5, 5, 5);
    m_eFontID = -1;
    for (ColorValue_t& kColor : m_akTextColors)
        kColor = ColorValue_t{ColorValue_t::COLOR_DIRECT, 0xFF000000u};
    m_pkButtonBar = nullptr;
    m_pkClientArea = nullptr;
    m_uiTabCount = 0;
    m_bBuilding = false;
    SetXMLTag("GUITabContainer");
    GetOrCreateSubObjects();
    AdjustContainers();
}

// Adopts existing bar and client area children where found and creates whichever part is still
// missing. Both pointers being set makes this a no-op.
void CGUITabContainer::GetOrCreateSubObjects()
{
    if (m_pkButtonBar && m_pkClientArea)
        return;
    // Set so that AddObject passes parts straight to the base while m_pkClientArea is still
    // missing.
    m_bBuilding = true;
    // Existing parts are looked for only when at least two children exist.
    if (GetNumberOfChildren() >= 2)
    {
        for (ListNode<CGUIObject*>* pkNode = GetChildren().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        {
            // Only a child of the fitting class is taken: one of another class with
            // the same name stays an ordinary child.
            const eC_String& kTag = pkNode->value->GetXMLTag();
            if (kTag == cacClientAreaTag)
            {
                if (CGUITabClientArea* pkArea = dynamic_cast<CGUITabClientArea*>(pkNode->value))
                    m_pkClientArea = pkArea;
            }
            else if (kTag == cacBarTag)
            {
                if (CGUIRadioButtonGroup* pkBar = dynamic_cast<CGUIRadioButtonGroup*>(pkNode->value))
                    m_pkButtonBar = pkBar;
            }
        }
    }
    // The parts made here are the container's own children. Made with the container as
    // their parent they would pass through its AddObject, which hands a third child to
    // the client area, and the client area takes only pages: a bar made beside a
    // foreign child would belong to nobody.
    if (!m_pkButtonBar)
    {
        m_pkButtonBar = new CGUIRadioButtonGroup(nullptr, 0.0f, 0.0f, GetWidth(), m_fButtonHeight, 0);
        m_pkButtonBar->SetXMLTag(cacBarTag);
        CGUICompositeObject::AddObject(m_pkButtonBar);
    }
    if (!m_pkClientArea)
    {
        m_pkClientArea = new CGUITabClientArea(nullptr, 0.0f, 0.0f, GetWidth(), GetHeight(), 0);
        m_pkClientArea->SetXMLTag(cacClientAreaTag);
        CGUICompositeObject::AddObject(m_pkClientArea);
    }
    // The back pointer is set on an adopted area too, so it reports page changes to this
    // container.
    m_pkClientArea->SetContainer(this);
    // The flag ends cleared, whatever it was on entry.
    m_bBuilding = false;
}

// Trims or extends the buttons so there is one per page, working at the end of the list. With 3
// pages and 5 buttons, buttons 4 and then 3 are deleted; with 3 pages and 1 button, two fresh
// buttons are appended. The buttons that remain keep their order, so button i stays paired with
// page i.
void CGUITabContainer::AdjustTabButtonCount()
{
    GetOrCreateSubObjects();
    if (!m_pkButtonBar || !m_pkClientArea)
        return;
    m_uiTabCount = m_pkClientArea->GetNumberOfChildren();
    while (m_pkButtonBar->GetNumberOfChildren() > m_uiTabCount)
        delete m_pkButtonBar->GetChild(m_pkButtonBar->GetNumberOfChildren() - 1);
    while (m_pkButtonBar->GetNumberOfChildren() < m_uiTabCount)
        m_pkButtonBar->AddObject(static_cast<CGUIBaseRadioButton*>(NewButton()));
}

// Gives the bar a strip along the aligned side and the client area the rest. Example: width 300,
// height 200, button height 20 and top alignment put the bar at y 0 to 20 and the client area at y
// 20 to 200. Left and right alignment use the button width instead.
void CGUITabContainer::AdjustContainers()
{
    if (!m_pkButtonBar || !m_pkClientArea)
        return;
    const float fW = GetWidth();
    const float fH = GetHeight();
    const float fBW = m_fButtonWidth;
    const float fBH = m_fButtonHeight;
    switch (m_ubAlignment)
    {
    case ALIGN_TOP:
        MoveAndSize(m_pkButtonBar, 0.0f, 0.0f, fW, fBH);
        MoveAndSize(m_pkClientArea, 0.0f, fBH, fW, fH);
        break;
    case ALIGN_BOTTOM:
        MoveAndSize(m_pkButtonBar, 0.0f, fH - fBH, fW, fH);
        MoveAndSize(m_pkClientArea, 0.0f, 0.0f, fW, fH - fBH);
        break;
    case ALIGN_LEFT:
        MoveAndSize(m_pkButtonBar, 0.0f, 0.0f, fBW, fH);
        MoveAndSize(m_pkClientArea, fBW, 0.0f, fW, fH);
        break;
    case ALIGN_RIGHT:
        MoveAndSize(m_pkButtonBar, fW - fBW, 0.0f, fW, fH);
        MoveAndSize(m_pkClientArea, 0.0f, 0.0f, fW - fBW, fH);
        break;
    // An unknown alignment leaves both parts where they are.
    default:
        break;
    }
}

// Lays out one button per page and copies the container's look and each page's label onto it. Both
// parts must exist, or nothing happens.
void CGUITabContainer::UpdateTabButtons()
{
    if (!m_pkButtonBar || !m_pkClientArea)
        return;
    m_uiTabCount = m_pkClientArea->GetNumberOfChildren();
    const unsigned int uiCount = m_uiTabCount;
    // With no pages, no button is touched, no page is shown and the active index is not applied.
    if (uiCount == 0)
        return;
    const unsigned int uiButtons = m_pkButtonBar->GetNumberOfChildren();
    const bool bRow = m_ubAlignment == ALIGN_TOP || m_ubAlignment == ALIGN_BOTTOM;
    const bool bColumn = m_ubAlignment == ALIGN_LEFT || m_ubAlignment == ALIGN_RIGHT;
    const float fCount = static_cast<float>(uiCount);
    float fW = m_fButtonWidth;
    float fH = m_fButtonHeight;
    // Autosize splits the bar's length evenly, rounded by adding 0.5 and truncating, then capped.
    // Example: width 300 and 7 pages give 300 / 7 + 0.5 = 43.36, so buttons are 43 wide. With 2
    // pages the result of 150 is capped at 200 only if it exceeds it, so it stays 150.
    if (m_bAutoSizeButtons && bRow)
    {
        fW = std::trunc(GetWidth() / fCount + 0.5f);
        if (fW > m_fMaxButtonWidth)
            fW = m_fMaxButtonWidth;
    }
    else if (m_bAutoSizeButtons && bColumn)
    {
        fH = std::trunc(GetHeight() / fCount + 0.5f);
        if (fH > m_fMaxButtonHeight)
            fH = m_fMaxButtonHeight;
    }
    const CGUILocalisationHandler& kTexts = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    for (unsigned int uiIndex = 0; uiIndex < uiCount; ++uiIndex)
    {
        const float fAt = static_cast<float>(uiIndex);
        CGUIRect kRect(0.0f, 0.0f, 0.0f, 0.0f);
        if (bRow)
        {
            // Centring shifts the whole row by half the unused length. Example: width 300, 2
            // buttons of 100 give an offset of 50, so the buttons span 50 to 150 and 150 to 250.
            // When the buttons are longer than the bar, the offset becomes negative.
            const float fX0 = m_bCenterButtons ? (GetWidth() - fCount * fW) * 0.5f : 0.0f;
            kRect = CGUIRect(fX0 + fAt * fW, 0.0f, fX0 + (fAt + 1.0f) * fW, fH);
        }
        else if (bColumn)
        {
            const float fY0 = m_bCenterButtons ? (GetHeight() - fCount * fH) * 0.5f : 0.0f;
            kRect = CGUIRect(0.0f, fY0 + fAt * fH, fW, fY0 + (fAt + 1.0f) * fH);
        }
        // A child that is not a page gets no button placed or updated for its index, and the loop
        // moves on to the next index.
        CGUITabItem* pkPage = dynamic_cast<CGUITabItem*>(m_pkClientArea->GetChild(uiIndex));
        if (!pkPage)
            continue;
        // Every page fills the whole client area; visibility decides which one is seen.
        MoveAndSize(pkPage, 0.0f, 0.0f, m_pkClientArea->GetWidth(), m_pkClientArea->GetHeight());
        CGUIRadioButton* pkButton = nullptr;
        // Buttons missing at this index are appended, so this also works when AdjustTabButtonCount
        // has not run.
        if (uiIndex < uiButtons)
        {
            pkButton = dynamic_cast<CGUIRadioButton*>(m_pkButtonBar->GetChild(uiIndex));
            if (!pkButton)
                continue;
        }
        else
        {
            pkButton = NewButton();
            m_pkButtonBar->AddObject(static_cast<CGUIBaseRadioButton*>(pkButton));
        }
        MoveAndSize(pkButton, kRect.GetX1(), kRect.GetY1(), kRect.GetX2(), kRect.GetY2());
        pkButton->SetCheckBoxLayout(CGUIBaseCheckBox::LAYOUT_WHOLE);
        // Passes the selected states first, in the order focussed, highlighted, pressed, standard,
        // grayed out, then the not-selected states in the same order.
        pkButton->SetImages(m_aeImages[8], m_aeImages[6], m_aeImages[7], m_aeImages[5], m_aeImages[9], m_aeImages[3],
                            m_aeImages[1], m_aeImages[2], m_aeImages[0], m_aeImages[4]);
        pkButton->SetNinePatch(m_kNinePatch);
        // A page with a text ID gets its label from the localisation handler; otherwise the page's
        // literal text is used.
        const eC_String kLabel = pkPage->UsesTextID() ? kTexts.GetText(pkPage->GetTextID()) : pkPage->GetText();
        pkButton->SetLabel(kLabel);
        if (CGUIText* pkText = pkButton->GetLabel())
        {
            // The label's text area spans the whole button, centred both ways, and uses the
            // container's font and colors.
            pkText->SetTextWidth(fW);
            pkText->SetTextHeight(fH);
            pkText->SetAlignedHorizontal(CGUIText::HOR_ALIGN_CENTER);
            pkText->SetAlignedVertical(CGUIText::VER_ALIGN_CENTER);
            pkText->SetFont(m_eFontID);
            SetColor(*pkText, m_akTextColors[0], &CGUIText::SetTextColorStandard, &CGUIText::SetTextColorStandard);
            SetColor(*pkText, m_akTextColors[1], &CGUIText::SetTextColorHighlighted,
                     &CGUIText::SetTextColorHighlighted);
            SetColor(*pkText, m_akTextColors[2], &CGUIText::SetTextColorPressed, &CGUIText::SetTextColorPressed);
            SetColor(*pkText, m_akTextColors[3], &CGUIText::SetTextColorGrayedOut, &CGUIText::SetTextColorGrayedOut);
        }
        pkButton->SetIconRect(CGUIRect(0.0f, 0.0f, fW, fH));
        pkButton->SetGrayedOut(pkPage->IsGrayedOut());
        // The selected mark follows the stored active index. Every call sets a new behaviour bound
        // to this index.
        pkButton->SetSelected(uiIndex == m_uiActiveTabIndex);
        pkButton->SetBehaviour(new CGUITabItemBehaviour(m_pkClientArea, uiIndex));
    }
    // Shows the active page and hides the rest. An active index at or past the page count is
    // ignored.
    SetCurrentTabIndex(m_uiActiveTabIndex);
    InvalidateArea();
}

// An index at or past the page count is ignored, keeping both the old index and the current
// visibility.
void CGUITabContainer::SetCurrentTabIndex(const unsigned int& uiIndex)
{
    if (!m_pkClientArea || uiIndex >= m_pkClientArea->GetNumberOfChildren())
        return;
    unsigned int uiPage = 0;
    for (ListNode<CGUIObject*>* pkNode = m_pkClientArea->GetChildren().GetFirstNode(); pkNode;
         pkNode = pkNode->pNext, ++uiPage)
        pkNode->value->SetInvisible(uiPage != uiIndex);
    m_uiActiveTabIndex = uiIndex;
    m_pkClientArea->InvalidateArea();
}

// Only a real change triggers a new layout. The parts are placed before the buttons, because the
// page sizes are read from the client area.
void CGUITabContainer::SetWidth(const float& fWidth)
{
    if (fWidth == GetWidth())
        return;
    CGUICompositeObject::SetWidth(fWidth);
    AdjustContainers();
    UpdateTabButtons();
}

// Same order as SetWidth: parts first, then buttons.
void CGUITabContainer::SetHeight(const float& fHeight)
{
    if (fHeight == GetHeight())
        return;
    CGUICompositeObject::SetHeight(fHeight);
    AdjustContainers();
    UpdateTabButtons();
}

// Routes a child either to the container itself or to the client area as a page.
bool CGUITabContainer::AddObject(CGUIObject* pkObject)
{
    if (!m_pkClientArea)
    {
        // During building and streaming, children go straight to the base so the parts can be
        // added.
        if (m_bBuilding)
            return CGUICompositeObject::AddObject(pkObject);
        // A client area handed in is adopted and linked back to this container. Any other object
        // first causes the parts to be found or made.
        if (CGUITabClientArea* pkArea = dynamic_cast<CGUITabClientArea*>(pkObject))
        {
            m_pkClientArea = pkArea;
            pkArea->SetContainer(this);
        }
        else
            GetOrCreateSubObjects();
        if (!m_pkClientArea)
            return CGUICompositeObject::AddObject(pkObject);
    }
    // Until the container holds exactly its two parts, a child is kept as its own. Once it does,
    // any other object goes to the client area, which keeps only pages. Example: a CGUITabItem
    // added to a finished container lands in the client area, which reports the change, and the
    // buttons are then updated again here.
    if (GetNumberOfChildren() != 2)
        return CGUICompositeObject::AddObject(pkObject);
    bool bResult = false;
    // The client area is never added to itself; in that case the result stays false.
    if (pkObject != m_pkClientArea)
        bResult = m_pkClientArea->AddObject(pkObject);
    UpdateTabButtons();
    return bResult;
}

bool CGUITabContainer::AddObject(CGUITabItem* pkPage)
{
    if (!pkPage)
        return false;
    if (!m_pkClientArea)
        return true;
    m_pkClientArea->AddObject(pkPage);
    return true;
}

// Removing a part clears the matching pointer. The client area is also unlinked, so it no longer
// reports page changes.
void CGUITabContainer::RemoveObject(CGUIObject* pkObject)
{
    if (pkObject && pkObject == m_pkButtonBar)
        m_pkButtonBar = nullptr;
    else if (pkObject && pkObject == m_pkClientArea)
    {
        m_pkClientArea->SetContainer(nullptr);
        m_pkClientArea = nullptr;
    }
    else if (pkObject && m_pkClientArea && m_pkButtonBar)
    {
        // Looks the object up among the pages. A position inside the page count means it is a
        // page, and the button at the same position is deleted.
        const unsigned int uiIndex = m_pkClientArea->GetIndexOfChild(pkObject);
        // The page's button goes with it: nothing else would ever free it.
        if (uiIndex < m_pkClientArea->GetNumberOfChildren())
            if (CGUIObject* pkButton = m_pkButtonBar->GetChild(uiIndex))
                delete pkButton;
    }
    CGUICompositeObject::RemoveObject(pkObject);
}

// Deletes both parts. The client area is unlinked first, so its pages going away do not call back
// into the container.
void CGUITabContainer::DeleteSubObjects()
{
    // Left set; ReadFromStream clears it after the record has been read.
    m_bBuilding = true;
    if (m_pkClientArea)
        m_pkClientArea->SetContainer(nullptr);
    CGUIObject* pkBar = m_pkButtonBar;
    CGUIObject* pkArea = m_pkClientArea;
    // The pointers are cleared before the deletes, so the members never refer to a freed part.
    m_pkButtonBar = nullptr;
    m_pkClientArea = nullptr;
    delete pkBar;
    delete pkArea;
}

// Replaces the parts with those in the stream. Fields are read in the order WriteToStream writes
// them.
void CGUITabContainer::ReadFromStream()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(TABCONTAINER_CLASS_VERSION, 0);
    DeleteSubObjects();
    // The children read by the base go straight to the base instead of being treated as pages.
    m_bBuilding = true;
    CGUICompositeObject::ReadFromStream();
    kReader.DeleteCommentTag("GUITabContainer");
    m_ubAlignment = static_cast<unsigned char>(kReader.ReadInt("Alignment"));
    m_uiActiveTabIndex = static_cast<unsigned int>(kReader.ReadInt("ActiveTabIndex"));
    kReader.DeleteCommentTag("ButtonBox");
    m_fButtonWidth = kReader.ReadFloat("ButtonWidth");
    m_fButtonHeight = kReader.ReadFloat("ButtonHeight");
    m_fMaxButtonWidth = kReader.ReadFloat("MaxButtonWidth");
    m_fMaxButtonHeight = kReader.ReadFloat("MaxButtonHeight");
    m_bAutoSizeButtons = kReader.ReadBool("AutoSizeButtons");
    // Records older than version 2 have no CenterButtons or FontID field; they get false and -1.
    m_bCenterButtons = uiVersion >= 2 ? kReader.ReadBool("CenterButtons") : false;
    kReader.DeleteCommentTag("/ButtonBox");
    kReader.DeleteCommentTag("Images");
    for (unsigned int ui = 0; ui < 10; ++ui)
        m_aeImages[ui] = kReader.ReadImageID(capcImageTags[ui]);
    m_kNinePatch.ReadFromStream();
    kReader.DeleteCommentTag("/Images");
    m_eFontID = uiVersion >= 2 ? kReader.ReadFontID("FontID") : -1;
    for (unsigned int ui = 0; ui < 4; ++ui)
        m_akTextColors[ui] = kReader.ReadColor(capcColorTags[ui]);
    kReader.DeleteCommentTag("/GUITabContainer");

    // The parts are taken by position, child 0 as the bar and child 1 as the client area, not by
    // tag. The tags are then set so later tag lookups find them.
    if (CGUIRadioButtonGroup* pkBar = dynamic_cast<CGUIRadioButtonGroup*>(GetChild(0)))
    {
        m_pkButtonBar = pkBar;
        pkBar->SetXMLTag(cacBarTag);
    }
    if (CGUITabClientArea* pkArea = dynamic_cast<CGUITabClientArea*>(GetChild(1)))
    {
        m_pkClientArea = pkArea;
        pkArea->SetContainer(this);
        pkArea->SetXMLTag(cacClientAreaTag);
    }
    // Adds at most a single button when the bar is short; AdjustTabButtonCount below makes up any
    // further difference.
    if (m_pkButtonBar && m_pkClientArea &&
        m_pkButtonBar->GetNumberOfChildren() < m_pkClientArea->GetNumberOfChildren())
        m_pkButtonBar->AddObject(static_cast<CGUIBaseRadioButton*>(NewButton()));
    m_bBuilding = false;
    // Creates any part the stream did not supply. It then matches buttons to pages, lays out the
    // parts and refreshes the buttons, in that order.
    GetOrCreateSubObjects();
    AdjustTabButtonCount();
    AdjustContainers();
    UpdateTabButtons();
}

void CGUITabContainer::WriteToStream(const bool bWriteClassID)
{
    // Behaviours are removed so buttons are written without them. UpdateTabButtons, which runs
    // after every read, gives each button a new one bound to its index.
    if (m_pkButtonBar)
        for (ListNode<CGUIObject*>* pkNode = m_pkButtonBar->GetChildren().GetFirstNode(); pkNode;
             pkNode = pkNode->pNext)
            pkNode->value->SetBehaviour(nullptr);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, TABCONTAINER_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    kWriter.WriteCommentTag("GUITabContainer");
    kWriter.WriteInt(m_ubAlignment, "Alignment");
    kWriter.WriteInt(static_cast<int>(m_uiActiveTabIndex), "ActiveTabIndex");
    kWriter.WriteCommentTag("ButtonBox");
    kWriter.WriteFloat(m_fButtonWidth, "ButtonWidth");
    kWriter.WriteFloat(m_fButtonHeight, "ButtonHeight");
    kWriter.WriteFloat(m_fMaxButtonWidth, "MaxButtonWidth");
    kWriter.WriteFloat(m_fMaxButtonHeight, "MaxButtonHeight");
    kWriter.WriteBool(m_bAutoSizeButtons, "AutoSizeButtons");
    // CenterButtons and FontID are always written; only reading checks the version.
    kWriter.WriteBool(m_bCenterButtons, "CenterButtons");
    kWriter.WriteCommentTag("/ButtonBox");
    kWriter.WriteCommentTag("Images");
    for (unsigned int ui = 0; ui < 10; ++ui)
        kWriter.WriteImageID(m_aeImages[ui], capcImageTags[ui]);
    m_kNinePatch.WriteToStream(false);
    kWriter.WriteCommentTag("/Images");
    kWriter.WriteFontID(m_eFontID, "FontID");
    for (unsigned int ui = 0; ui < 4; ++ui)
        kWriter.WriteColor(m_akTextColors[ui], capcColorTags[ui]);
    kWriter.WriteCommentTag("/GUITabContainer");
    WriteStreamingFooter(bWriteClassID);
}
