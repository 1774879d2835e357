#ifndef LIST_FIXTURE_H
#define LIST_FIXTURE_H

#include "Include/Core/Control/GUIComboBox.h"
#include "Include/Core/Control/GUIListBox.h"
#include "Include/Core/Control/GUIListItem.h"
#include "core/GUIMouseEvent.h"
#include "tests/support/ScrollFixture.h"

#include <string>
#include <vector>

// Counts the selection notifications of a list box (the object form).
class SelectionCounter : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIObject*) override { ++m_uiCount; }
    unsigned int Take()
    {
        const unsigned int uiCount = m_uiCount;
        m_uiCount = 0;
        return uiCount;
    }
    unsigned int m_uiCount = 0;
};

// List boxes on the scroll fixture: the real event handler and the recording
// wrappers. A made list box stands at (100, 100), 200 x 200, in the root.
class ListFixture : public ScrollFixture
{
protected:
    void TearDown() override
    {
        delete m_pkList;
        m_pkList = nullptr;
        ScrollFixture::TearDown();
    }

    // Items of the size with the texts, added in order.
    CGUIListBox* MakeList(CGUIListBox::Mode_t eMode, bool bMultiple, bool bKeyboard,
                          const std::vector<std::string>& kTexts, float fItemWidth = 200, float fItemHeight = 30)
    {
        delete m_pkList;
        m_pkList = new CGUIListBox(m_pkRoot, 100, 100, 200, 200, eMode, bMultiple);
        m_pkList->SetUseKeyboard(bKeyboard);
        for (const std::string& kText : kTexts)
            m_pkList->AddItem(new CGUIListItem(nullptr, 0, 0, fItemWidth, fItemHeight, kText.c_str(), false, 0, 0, 0),
                              true);
        m_pkList->GetSelectionSubject().AddObserver(&m_kCounter);
        Commit();
        return m_pkList;
    }

    // The centre of item i on the screen.
    int ItemX(unsigned int uiItem) { return int(m_pkList->GetItem(uiItem)->GetAbsRect().GetX1()) + 5; }
    int ItemY(unsigned int uiItem) { return int(m_pkList->GetItem(uiItem)->GetAbsRect().GetY1()) + 5; }

    // A tap with the modifier word on the release, which carries the click.
    static void TapWith(int iX, int iY, unsigned int uiModifiers)
    {
        CGUIEventHandler& kEvents = CGUIComponentManager::GetInstance().GetEventHandler();
        CGUIMouseEvent kDown(EVENT_LEFT_BUTTON_DOWN, iX, iY, true, false, uiModifiers, 0.0f);
        kEvents.HandleEvent(&kDown);
        CGUIMouseEvent kUp(EVENT_LEFT_BUTTON_UP, iX, iY, false, false, uiModifiers, 0.0f);
        kEvents.HandleEvent(&kUp);
    }
    void TapItem(unsigned int uiItem, unsigned int uiModifiers = 0)
    {
        TapWith(ItemX(uiItem), ItemY(uiItem), uiModifiers);
    }

    // The selected indices in the order of selecting.
    static std::vector<unsigned int> Selected(CGUIListBox* pkList)
    {
        std::vector<unsigned int> kIndices;
        const eC_TListDoubleLinked<unsigned int>& kList = pkList->GetSelectedIndices();
        for (const ListNode<unsigned int>* pkNode = kList.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
            kIndices.push_back(pkNode->value);
        return kIndices;
    }

    CGUIListBox* m_pkList = nullptr;
    SelectionCounter m_kCounter;
};

#endif
