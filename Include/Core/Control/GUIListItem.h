#ifndef GUILISTITEM_H
#define GUILISTITEM_H

#include "Include/Core/Control/GUITextField.h"

class CGUIListBox;

// One entry of a list box: a text field with a selected flag, a selected colour
// that stands in for the background while selected, and an icon for each state
// drawn at a fixed offset from the item's top-left corner. Given a list box (or
// its scrolled container) as parent, the item joins that list box's items.
class CGUIListItem : public CGUITextField
{
    friend class CGUIListBox;

public:
    static constexpr int CONTROL_CLASS_ID = -34;
    static constexpr unsigned int LISTITEM_CLASS_VERSION = 3;
    static constexpr unsigned int INDEX_COLOR_SELECTED = 1;

    CGUIListItem();
    CGUIListItem(CGUIListBox* pkListBox, const float& fX, const float& fY, const float& fWidth, const float& fHeight,
                 const eC_String& kText, const bool& bFlag, const float& fRelXPosIcon, const float& fRelYPosIcon,
                 const ImageResource_t& eBackgroundImage, const ObjectHandle_t& uiID = 0);
    virtual ~CGUIListItem();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    // Joins the list box that p is, or whose scrolled container p is; any other
    // parent is ignored.
    virtual void SetParent(CGUICompositeObject* pkParent);
    virtual bool DoDraw();

    void SetSelected(const bool& bSelected);
    bool IsSelected() const { return m_bSelected; }
    // Nothing while the entry is not there yet (during construction with a list box).
    void SetSelectedColor(const unsigned int& uiColor);
    unsigned int GetSelectedColor() const;

    // Each non-zero icon holds one request while it is stored.
    void SetIcons(const ImageResource_t& eIconNormal, const ImageResource_t& eIconSelected);
    ImageResource_t GetIconNormal() const { return m_eIconNormal; }
    ImageResource_t GetIconSelected() const { return m_eIconSelected; }
    float GetRelXPosIcon() const { return m_fRelXPosIcon; }
    float GetRelYPosIcon() const { return m_fRelYPosIcon; }

    // The list box whose item list holds this item, or null.
    CGUIListBox* GetListBox() const { return m_pkListBox; }

private:
    CGUIListItem(const CGUIListItem&);
    CGUIListItem& operator=(const CGUIListItem&);
    void Init(CGUIListBox* pkListBox, const float& fRelX, const float& fRelY);

    bool m_bSelected;
    ImageResource_t m_eIconNormal;
    ImageResource_t m_eIconSelected;
    float m_fRelXPosIcon;
    float m_fRelYPosIcon;
    // Kept by the list box, so that the item can leave its list when destroyed.
    CGUIListBox* m_pkListBox;
};

#endif
