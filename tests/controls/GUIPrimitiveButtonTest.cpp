#include "Include/Core/Control/GUIPrimitiveButton.h"

#include "core/GUICommandHandler.h"
#include "tests/support/ImageControlFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A 100 x 40 primitive button (ID 10) at (10, 20) holding five click-through
// objects over its whole area, IDs 11 to 15: standard, pressed, highlighted,
// grayed out, focused.
class GUIPrimitiveButtons : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        ImageControlFixture::SetUp();
        m_pkButton = new CGUIPrimitiveButton;
        m_pkRoot->AddObject(m_pkButton);
        m_pkButton->SetID(10);
        m_pkButton->SetRelXPos(10);
        m_pkButton->SetRelYPos(20);
        m_pkButton->SetWidth(100);
        m_pkButton->SetHeight(40);
        for (ObjectHandle_t uiID = 11; uiID <= 15; ++uiID)
            new CGUIObject(m_pkButton, 0, 0, 100, 40, uiID);
        m_pkButton->SetClickThrough(false, true);
        m_pkButton->SetStateObjects(11, 12, 13, 14, 15);
        m_pkButton->SetButtonState();
        Redraw();
    }

    // The visible ones of the five objects, by the last digit of their IDs, and
    // "-" when the button itself is hidden.
    std::string Shown() const
    {
        std::string kShown = m_pkButton->IsInvisible() ? "-" : "";
        for (ObjectHandle_t uiID = 11; uiID <= 15; ++uiID)
            if (!m_pkButton->GetObjectByID(uiID, false)->IsInvisible())
                kShown += std::to_string(uiID % 10);
        return kShown;
    }

    CGUIPrimitiveButton* m_pkButton = nullptr;
};
}  // namespace

TEST_F(GUIPrimitiveButtons, PressSlideOffAndBackRelease)
{
    for (bool bFocussable : {false, true})
    {
        SCOPED_TRACE(bFocussable);
        m_pkButton->SetFocussable(bFocussable);
        EXPECT_EQ("1", Shown());
        Pointer(EVENT_LEFT_BUTTON_DOWN, 20, 30);
        EXPECT_EQ("2", Shown());
        // Off the button: standard, or focused when the press gave it the focus.
        Pointer(EVENT_POINTER_MOVE, 300, 300);
        EXPECT_EQ(bFocussable ? "5" : "1", Shown());
        Pointer(EVENT_POINTER_MOVE, 25, 30);
        EXPECT_EQ("2", Shown());
        // Released over the button, which the pointer still highlights.
        Pointer(EVENT_LEFT_BUTTON_UP, 25, 30);
        EXPECT_EQ("3", Shown());
        Pointer(EVENT_POINTER_MOVE, 300, 300);
        EXPECT_EQ(bFocussable ? "5" : "1", Shown());
        CGUIComponentManager::GetInstance().GetEventHandler().SetFocussedObject(nullptr);
        EXPECT_EQ("1", Shown());
    }
}

TEST_F(GUIPrimitiveButtons, GrayedOutStaysAcrossFocusLoss)
{
    m_pkButton->SetFocussable(true);
    CGUIComponentManager::GetInstance().GetEventHandler().SetFocussedObject(m_pkButton);
    EXPECT_EQ("5", Shown());
    m_pkButton->SetGrayedOut(true);
    EXPECT_EQ("4", Shown());
    m_pkButton->LoseFocus();
    EXPECT_EQ("4", Shown());
    m_pkButton->SetGrayedOut(false);
    EXPECT_EQ("1", Shown());
}

// A state without an object shows none; an ID naming the button itself hides
// everything else but never the button, which could not be pressed again.
TEST_F(GUIPrimitiveButtons, StatesWithoutAnObjectOrNamingTheButton)
{
    const struct
    {
        ObjectHandle_t uiPressed;
        const char* pcPressed;
    } ckCases[] = {{0, ""}, {10, ""}, {99, ""}, {13, "3"}};
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.uiPressed);
        m_pkButton->SetStateObjects(11, kCase.uiPressed, 13, 14, 15);
        Pointer(EVENT_LEFT_BUTTON_DOWN, 20, 30);
        EXPECT_EQ(kCase.pcPressed, Shown());
        // Not highlighted: no move came over it.
        Pointer(EVENT_LEFT_BUTTON_UP, 20, 30);
        EXPECT_EQ("1", Shown());
    }
}

TEST_F(GUIPrimitiveButtons, ClickQueuesTheCommandOnceAndGoesOn)
{
    NSmartPtr::SharedPtr<CountingCommand> pkCommand(new CountingCommand);
    m_pkButton->SetCommand(pkCommand);
    Tap(20, 30);
    EXPECT_FALSE(m_pkButton->DoClick(20, 30));
    CGUIComponentManager::GetInstance().GetCommandHandler().Process();
    EXPECT_EQ(2u, pkCommand->m_uiRuns);
}

// A record's button shows its standard object, or its grayed-out one when the
// record grays it out; it prints the label it reads.
TEST_F(GUIPrimitiveButtons, RecordsShowTheirStartingObject)
{
    for (bool bGrayedOut : {false, true})
    {
        SCOPED_TRACE(bGrayedOut);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", 1).Add("ClassVersion", 1);
        AddControlObjectRecord(kReader, CGUIRect(10, 20, 110, 60), 255, bGrayedOut, 10);
        kReader.AddTag("Children").Add("ChildCount", 2);
        for (unsigned int uiID : {21u, 22u})
        {
            kReader.AddTag("GUIObject").Add("ControlClassID", -22);
            AddControlObjectRecord(kReader, CGUIRect(0, 0, 100, 40), 255, false, uiID);
            kReader.AddTag("/GUIObject");
        }
        kReader.AddTag("/Children").AddTag("GUIPrimitiveButton");
        kReader.AddTag("GUICommand").Add("CommandClassID", 0).AddTag("/GUICommand");
        kReader.AddTag("Label").Add("TextTypeID", -2);
        AddTextRecord(kReader, 3, 0, "Go");
        kReader.AddTag("/Label");
        kReader.Add("Standard", 21).Add("Pressed", 0).Add("Highlighted", 0).Add("GrayedOut", 22);
        kReader.Add("Focused", 0).AddTag("/GUIPrimitiveButton");
        m_pkButton->ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        ASSERT_EQ(2u, m_pkButton->GetNumberOfChildren());
        EXPECT_EQ(bGrayedOut, m_pkButton->GetChild(0)->IsInvisible());
        EXPECT_EQ(!bGrayedOut, m_pkButton->GetChild(1)->IsInvisible());
        ASSERT_NE(nullptr, m_pkButton->GetLabel());
        EXPECT_EQ(m_pkButton, m_pkButton->GetLabel()->GetParent());
        Redraw();
        ASSERT_EQ(1u, Calls("Text").size());
        EXPECT_EQ("Go", Calls("Text")[0].substr(Calls("Text")[0].rfind(' ') + 1));
    }
}
