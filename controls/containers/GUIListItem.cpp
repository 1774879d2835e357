/*
 * A text field that can be marked selected and carries one icon for each state. Construction hands
 * the item to a list box when one is given, and Init adds the colour slot that the selected-colour
 * accessors read and write. When the item is selected and has no background image, drawing fills
 * its area with the selected colour instead of the text field's background; it then blits the icon
 * for the current state at an offset from the item's corner. Icon IDs are held as image requests:
 * they are swapped on set, released in the destructor and before reading, and requested again
 * after a record. From version 2 on, a record holds the text field first and the item's own group
 * after it; older records hold them the other way round.
 */
#include "Include/Core/Control/GUIListItem.h"

#include "Include/Core/Control/GUIListBox.h"
#include "Include/Core/Control/GUIText.h"
#include "controls/GUIImageRequests.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIProperties.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

namespace
{
// Looks up a global colour property each time it is called, so every Init starts the slot from the
// value the properties hold at that moment.
unsigned int DefaultSelectedColor()
{
    return CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(-13);
}
}  // namespace

// No list box is passed to Init, so the item is registered nowhere and both icon offsets stay at
// zero.
CGUIListItem::CGUIListItem()
    : m_bSelected(false),
      m_eIconNormal(0),
      m_eIconSelected(0),
      m_fRelXPosIcon(0.0f),
      m_fRelYPosIcon(0.0f),
      m_pkListBox(nullptr)
{
    Init(nullptr, 0.0f, 0.0f);
}

// The base is built without a parent. The item reaches the list box only through Init's AddItem,
// which also stores the icon offsets.
CGUIListItem::CGUIListItem(CGUIListBox* pkListBox, const float& fX, const float& fY, const float& fWidth,
                           const float& fHeight, const eC_String& kText, const bool& bFlag,
                           const float& fRelXPosIcon, const float& fRelYPosIcon,
                           const ImageResource_t& eBackgroundImage, const ObjectHandle_t& uiID)
    : CGUITextField(nullptr, fX, fY, fWidth, fHeight, kText, bFlag, eBackgroundImage, uiID),
      m_bSelected(false),
      m_eIconNormal(0),
      m_eIconSelected(0),
      m_fRelXPosIcon(0.0f),
      m_fRelYPosIcon(0.0f),
      m_pkListBox(nullptr)
{
    Init(pkListBox, fRelXPosIcon, fRelYPosIcon);
}

void CGUIListItem::Init(CGUIListBox* pkListBox, const float& fRelX, const float& fRelY)
{
    // The list box copies its first item's selected colour, but this item has no
    // entry for it yet: an item built with a list box keeps the default.
    if (pkListBox)
        pkListBox->AddItem(this, true);
    // The offsets are relative to the item's absolute position, and DoDraw adds them when it blits
    // the icon.
    m_fRelXPosIcon = fRelX;
    m_fRelYPosIcon = fRelY;
    m_eIconNormal = 0;
    m_eIconSelected = 0;
    m_bSelected = false;
    SetFocussable(true);
    // SetSelectedColor and GetSelectedColor work through this slot, and WriteToStream saves it.
    AddColorProperty(INDEX_COLOR_SELECTED, false, DefaultSelectedColor(), 0);
    SetXMLTag("GUIListItem");
}

CGUIListItem::~CGUIListItem()
{
    // The item leaves its list box only when m_pkListBox is set; both icon requests are released
    // in every case.
    if (m_pkListBox)
        m_pkListBox->DropItem(this);
    NImageRequests::Release(m_eIconNormal);
    NImageRequests::Release(m_eIconSelected);
}

void CGUIListItem::SetSelected(const bool& bSelected)
{
    // Setting the state the item already has returns early, so no redraw is requested.
    if (bSelected == m_bSelected)
        return;
    m_bSelected = bSelected;
    InvalidateArea();
}

void CGUIListItem::SetSelectedColor(const unsigned int& uiColor)
{
    // The colour is written only when the slot exists. For example, with exactly
    // INDEX_COLOR_SELECTED slots present, the count is not greater than the index and nothing
    // changes.
    if (GetColorPropertyCount() > INDEX_COLOR_SELECTED)
        SetColorProperty(INDEX_COLOR_SELECTED, uiColor);
}

unsigned int CGUIListItem::GetSelectedColor() const
{
    return GetColorValue(INDEX_COLOR_SELECTED);
}

void CGUIListItem::SetIcons(const ImageResource_t& eIconNormal, const ImageResource_t& eIconSelected)
{
    // Replace trades the request for the old ID for one on the new ID; the area is invalidated
    // once, after both icons.
    NImageRequests::Replace(m_eIconNormal, eIconNormal);
    NImageRequests::Replace(m_eIconSelected, eIconSelected);
    InvalidateArea();
}

void CGUIListItem::SetParent(CGUICompositeObject* pkParent)
{
    // A null parent changes nothing.
    if (!pkParent)
        return;
    // The list box is looked for in the parent itself and, failing that, three levels up (the
    // parent's parent's parent). AddItem is called with the same flag Init uses.
    CGUIListBox* pkListBox = dynamic_cast<CGUIListBox*>(pkParent);
    if (!pkListBox && pkParent->GetParent())
        pkListBox = dynamic_cast<CGUIListBox*>(pkParent->GetParent()->GetParent());
    if (pkListBox)
        pkListBox->AddItem(this, true);
}

bool CGUIListItem::DoDraw()
{
    // The text field draws itself when the item is not selected or when a background image is set.
    if (m_bSelected && GetBackgroundImage() == 0)
    {
        // The selected colour stands in for the background without touching the
        // background's own setting, which may follow a global property.
        CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        kGfx.SetForegroundColor(GetSelectedColor());
        kGfx.FilledRect(GetAbsRect());
        if (m_pkText)
            m_pkText->PrintText();
    }
    else
        CGUITextField::DoDraw();
    // ID 0 means no icon, so nothing is blitted for a state that has no icon.
    const ImageResource_t eIcon = m_bSelected ? m_eIconSelected : m_eIconNormal;
    if (eIcon != 0)
        CGUIComponentManager::GetInstance().GetGfxWrap().BlitImg(eIcon, GetAbsXPos() + m_fRelXPosIcon,
                                                                 GetAbsYPos() + m_fRelYPosIcon);
    return false;
}

void CGUIListItem::ReadFromStream()
{
    // The icons held so far go first; the new ones are stored and requested only
    // once the whole record has been read.
    NImageRequests::Release(m_eIconNormal);
    NImageRequests::Release(m_eIconSelected);
    // Any version from 0 up to LISTITEM_CLASS_VERSION is accepted.
    const unsigned int uiVersion = ReadStreamingHeader(LISTITEM_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Records from version 2 on hold the text field data before the item's tagged group; older
    // ones hold it after the item fields.
    if (uiVersion >= 2)
    {
        CGUITextField::ReadFromStream();
        kReader.DeleteCommentTag("GUIListItem");
    }
    m_bSelected = kReader.ReadBool("Selected");
    // From version 3 on the colour is a colour value; earlier records hold it as hex.
    if (uiVersion >= 3)
        SetColorProperty(INDEX_COLOR_SELECTED, kReader.ReadColor("SelectedColor"));
    else
        SetColorProperty(INDEX_COLOR_SELECTED, kReader.ReadHex("SelectedColor"));
    m_fRelXPosIcon = kReader.ReadFloat("RelXPosIcon");
    m_fRelYPosIcon = kReader.ReadFloat("RelYPosIcon");
    // The selected icon comes before the normal one, the same order WriteToStream uses.
    const ImageResource_t eIconSelected = kReader.ReadImageID("IconSelected");
    const ImageResource_t eIconNormal = kReader.ReadImageID("IconNormal");
    if (uiVersion >= 2)
        kReader.DeleteCommentTag("/GUIListItem");
    else
        CGUITextField::ReadFromStream();
    m_eIconSelected = eIconSelected;
    NImageRequests::Request(m_eIconSelected);
    m_eIconNormal = eIconNormal;
    NImageRequests::Request(m_eIconNormal);
}

// Always writes the newest layout: the text field without a class ID, then the item group between
// comment tags, which is the version 3 path of ReadFromStream.
void CGUIListItem::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, LISTITEM_CLASS_VERSION);
    CGUITextField::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIListItem");
    kWriter.WriteBool(m_bSelected, "Selected");
    kWriter.WriteColor(GetColorProperty(INDEX_COLOR_SELECTED), "SelectedColor");
    kWriter.WriteFloat(m_fRelXPosIcon, "RelXPosIcon");
    kWriter.WriteFloat(m_fRelYPosIcon, "RelYPosIcon");
    kWriter.WriteImageID(m_eIconSelected, "IconSelected");
    kWriter.WriteImageID(m_eIconNormal, "IconNormal");
    kWriter.WriteCommentTag("/GUIListItem");
    WriteStreamingFooter(bWriteClassID);
}
