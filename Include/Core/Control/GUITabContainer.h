#ifndef GUITABCONTAINER_H
#define GUITABCONTAINER_H

#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "Include/Core/Control/GUICompositeObject.h"
#include "core/GUIColorValue.h"
#include "wrappers/GUINinePatch.h"

class CGUIRadioButtonGroup;
class CGUITabContainer;

// One page of a tab container; its Text or, when TextID is not 0, the text of
// TextID labels its tab button.
class CGUITabItem : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -53;
    static constexpr unsigned int TABITEM_CLASS_VERSION = 1;

    CGUITabItem();
    CGUITabItem(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                const float& fHeight, const ObjectHandle_t& uiID = 0);
    virtual ~CGUITabItem();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    void SetText(const eC_String& kText) { m_kText = kText; }
    const eC_String& GetText() const { return m_kText; }
    void SetTextID(TextResource_t eTextID)
    {
        m_eTextID = eTextID;
        m_bUseTextID = eTextID != 0;
    }
    TextResource_t GetTextID() const { return m_eTextID; }
    bool UsesTextID() const { return m_bUseTextID; }

private:
    bool m_bUseTextID;
    eC_String m_kText;
    TextResource_t m_eTextID;
};

// The pages' parent inside a tab container: takes pages only.
class CGUITabClientArea : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -67;
    static constexpr unsigned int TABCLIENTAREA_CLASS_VERSION = 1;

    CGUITabClientArea();
    CGUITabClientArea(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                      const float& fHeight, const ObjectHandle_t& uiID = 0);
    virtual ~CGUITabClientArea();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    // Pages only: anything else is refused (false) and not added.
    virtual bool AddObject(CGUIObject* pkObject);
    virtual void RemoveObject(CGUIObject* pkObject);
    virtual bool AddObject(CGUITabItem* pkPage);

    CGUITabContainer* GetContainer() const { return m_pkContainer; }
    void SetContainer(CGUITabContainer* pkContainer) { m_pkContainer = pkContainer; }

private:
    // Tells the container that the pages changed.
    void PagesChanged();

    CGUITabContainer* m_pkContainer;
};

// Attached to each tab button: a click shows the button's page.
class CGUITabItemBehaviour : public CGUIBehaviourDecorator
{
public:
    CGUITabItemBehaviour(CGUITabClientArea* pkClientArea, unsigned int uiIndex);
    virtual ~CGUITabItemBehaviour();
    // Shows the page, hides the others; false, so that the bar selects the button.
    virtual bool DoClick(const float& fX, const float& fY);

    unsigned int GetIndex() const { return m_uiIndex; }

private:
    CGUITabClientArea* m_pkClientArea;
    unsigned int m_uiIndex;
};

// Pages in a client area, one shown at a time, with a bar of tab buttons (radio
// buttons drawn with ten images) along one edge. The container builds, places,
// labels and paints the buttons from its own settings.
class CGUITabContainer : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -51;
    static constexpr unsigned int TABCONTAINER_CLASS_VERSION = 2;
    static constexpr ImageResource_t NOT_SELECTED_IMAGE = -41;
    static constexpr ImageResource_t SELECTED_IMAGE = -44;

    enum Alignment_t : unsigned char
    {
        ALIGN_TOP = 0,
        ALIGN_BOTTOM = 1,
        ALIGN_LEFT = 2,
        ALIGN_RIGHT = 3
    };

    CGUITabContainer();
    CGUITabContainer(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                     const float& fHeight, const ObjectHandle_t& uiID = 0);
    virtual ~CGUITabContainer();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual bool AddObject(CGUIObject* pkObject);
    virtual void RemoveObject(CGUIObject* pkObject);
    virtual bool AddObject(CGUITabItem* pkPage);

    void GetOrCreateSubObjects();
    void AdjustTabButtonCount();
    void AdjustContainers();
    void UpdateTabButtons();
    void SetCurrentTabIndex(const unsigned int& uiIndex);

    CGUIRadioButtonGroup* GetButtonBar() const { return m_pkButtonBar; }
    CGUITabClientArea* GetClientArea() const { return m_pkClientArea; }
    unsigned int GetActiveTabIndex() const { return m_uiActiveTabIndex; }
    unsigned int GetTabCount() const { return m_uiTabCount; }
    void SetAlignment(unsigned char ubAlignment) { m_ubAlignment = ubAlignment; }
    void SetButtonSize(float fWidth, float fHeight)
    {
        m_fButtonWidth = fWidth;
        m_fButtonHeight = fHeight;
    }
    void SetMaxButtonSize(float fWidth, float fHeight)
    {
        m_fMaxButtonWidth = fWidth;
        m_fMaxButtonHeight = fHeight;
    }
    void SetAutoSizeButtons(bool bOn) { m_bAutoSizeButtons = bOn; }
    void SetCenterButtons(bool bOn) { m_bCenterButtons = bOn; }

private:
    void Init();
    void DeleteSubObjects();

    unsigned char m_ubAlignment;
    unsigned int m_uiActiveTabIndex;
    float m_fButtonWidth;
    float m_fButtonHeight;
    float m_fMaxButtonWidth;
    float m_fMaxButtonHeight;
    bool m_bAutoSizeButtons;
    bool m_bCenterButtons;
    // Not selected, then selected: standard, highlighted, pressed, focussed, grayed out.
    ImageResource_t m_aeImages[10];
    CGUINinePatch m_kNinePatch;
    FontResource_t m_eFontID;
    ColorValue_t m_akTextColors[4];
    CGUIRadioButtonGroup* m_pkButtonBar;
    CGUITabClientArea* m_pkClientArea;
    unsigned int m_uiTabCount;
    bool m_bBuilding;
};

#endif
