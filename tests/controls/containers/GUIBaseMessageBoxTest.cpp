#include "Include/Core/Control/GUIBaseMessageBox.h"

#include "Include/Core/Control/GUIBaseButton.h"
#include "Include/Core/Control/GUIBaseTextField.h"
#include "Include/Core/Control/GUIGeometryObject.h"
#include "core/GUIMouseEvent.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/MemoryStreamWriter.h"
#include "tests/support/StringText.h"

#include <string>

namespace
{
std::string RectOf(const CGUIObject* pkObject)
{
    return std::to_string(int(pkObject->GetRelXPos())) + "," + std::to_string(int(pkObject->GetRelYPos())) + " " +
           std::to_string(int(pkObject->GetWidth())) + "x" + std::to_string(int(pkObject->GetHeight()));
}

class MessageBoxTest : public ImageControlFixture
{
protected:
    static CGUIEventHandler& Events() { return CGUIComponentManager::GetInstance().GetEventHandler(); }

    static void Pointer(unsigned int uiType, int iX, int iY)
    {
        CGUIMouseEvent kEvent(uiType, iX, iY, uiType != EVENT_LEFT_BUTTON_UP, false, 0, 0.0f);
        Events().HandleEvent(&kEvent);
    }

    // Press, move in steps to the end and release; the tree is committed first,
    // as a redraw does, so that hit tests see the current geometry.
    void Drag(int iFromX, int iFromY, int iToX, int iToY)
    {
        Redraw();
        Pointer(EVENT_LEFT_BUTTON_DOWN, iFromX, iFromY);
        Pointer(EVENT_POINTER_MOVE, (iFromX + iToX) / 2, (iFromY + iToY) / 2);
        Pointer(EVENT_POINTER_MOVE, iToX, iToY);
        Pointer(EVENT_LEFT_BUTTON_UP, iToX, iToY);
        Redraw();
    }

    void Click(int iX, int iY)
    {
        Redraw();
        Pointer(EVENT_LEFT_BUTTON_DOWN, iX, iY);
        Pointer(EVENT_LEFT_BUTTON_UP, iX, iY);
    }
};

// The modal box covers its parent with the dark layer and holds the content at
// the given place; a plain box (also a modal request without parent) is its own
// content. Background, button and text sit in the content in that order.
TEST_F(MessageBoxTest, LayoutOfModalAndPlainBoxes)
{
    const struct
    {
        bool bParent;
        bool bModal;
        float afRect[4];
        const char* pcBox;
        const char* pcContent;
        const char* pcButton;
        const char* pcText;
    } ckCases[] = {
        {true, true, {250, 115, 300, 250}, "0,0 800x480", "250,115 300x250", "100,210 100x30", "0,0 300x210"},
        {true, false, {10, 10, 200, 100}, "10,10 200x100", "10,10 200x100", "50,60 100x30", "0,0 200x60"},
        {false, true, {10, 10, 200, 100}, "10,10 200x100", "10,10 200x100", "50,60 100x30", "0,0 200x60"},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcBox);
        CGUIBaseMessageBox* pkBox = new CGUIBaseMessageBox(c.bParent ? m_pkRoot : nullptr, c.afRect[0], c.afRect[1],
                                                           c.afRect[2], c.afRect[3], "Hello", c.bModal, 5);
        EXPECT_EQ(c.bParent && c.bModal, pkBox->IsModal());
        EXPECT_EQ(c.pcBox, RectOf(pkBox));
        CGUICompositeObject* pkContent = pkBox->GetContent();
        EXPECT_EQ(c.pcContent, RectOf(pkContent));
        if (pkBox->IsModal())
        {
            ASSERT_EQ(2u, pkBox->GetNumberOfChildren());
            CGUIGeometryObject* pkLayer = dynamic_cast<CGUIGeometryObject*>(pkBox->GetChild(0));
            ASSERT_TRUE(pkLayer != nullptr);
            EXPECT_EQ("0,0 800x480", RectOf(pkLayer));
            EXPECT_EQ(pkContent, pkBox->GetChild(1));
            EXPECT_EQ(0u, pkContent->GetID());
            // Drawn above everything else in the parent.
            EXPECT_EQ(pkBox, m_pkRoot->GetChild(m_pkRoot->GetNumberOfChildren() - 1));
        }
        else
        {
            EXPECT_EQ(pkBox, pkContent);
        }
        ASSERT_EQ(3u, pkContent->GetNumberOfChildren());
        EXPECT_EQ(pkBox->GetBackground(), pkContent->GetChild(0));
        EXPECT_EQ(pkBox->GetOKButton(), pkContent->GetChild(1));
        EXPECT_EQ(pkBox->GetTextField(), pkContent->GetChild(2));
        EXPECT_EQ(RectOf(pkContent).substr(RectOf(pkContent).find(' ')).insert(0, "0,0"),
                  RectOf(pkBox->GetBackground()));
        EXPECT_EQ(c.pcButton, RectOf(pkBox->GetOKButton()));
        EXPECT_EQ("OK", ToStd(pkBox->GetOKButton()->GetLabel()->GetText()));
        EXPECT_EQ(c.pcText, RectOf(pkBox->GetTextField()));
        EXPECT_EQ("Hello", ToStd(pkBox->GetTextField()->GetLabel()->GetText()));
        EXPECT_EQ(pkBox, Events().GetFocussedObject());
        delete pkBox;
    }
}

// While the box holds the focus no other object takes it.
TEST_F(MessageBoxTest, KeepsTheFocus)
{
    CGUIBaseMessageBox* pkBox = new CGUIBaseMessageBox(m_pkRoot, 250, 115, 300, 250, "Help", true);
    ASSERT_EQ(pkBox, Events().GetFocussedObject());
    EXPECT_FALSE(m_pkHolder->RequestFocus());
    EXPECT_EQ(pkBox, Events().GetFocussedObject());
    delete pkBox;
}

// Drags move the content (the box itself when plain) and stop at the parent's
// edges.
TEST_F(MessageBoxTest, DragsAreClampedToTheParent)
{
    const struct
    {
        bool bModal;
        int aiDrag[4];
        const char* pcContent;
    } ckCases[] = {
        {true, {300, 150, 320, 170}, "270,135 300x250"},
        {true, {300, 150, 900, 160}, "500,125 300x250"},
        {true, {300, 150, 10, 5}, "0,0 300x250"},
        {true, {300, 150, 320, 500}, "270,230 300x250"},
        {false, {20, 20, 60, 30}, "50,20 200x100"},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcContent);
        CGUIBaseMessageBox* pkBox = c.bModal ? new CGUIBaseMessageBox(m_pkRoot, 250, 115, 300, 250, "", true)
                                             : new CGUIBaseMessageBox(m_pkRoot, 10, 10, 200, 100, "", false);
        Drag(c.aiDrag[0], c.aiDrag[1], c.aiDrag[2], c.aiDrag[3]);
        EXPECT_EQ(c.pcContent, RectOf(pkBox->GetContent()));
        if (c.bModal)
        {
            EXPECT_EQ("0,0 800x480", RectOf(pkBox));
        }
        delete pkBox;
    }
}

// Clicks on the dark layer or the text end at the box; a click on OK deletes it
// (the sanitizer build checks that nothing of it is touched afterwards).
TEST_F(MessageBoxTest, OnlyTheOKButtonCloses)
{
    const unsigned int uiBefore = m_pkRoot->GetNumberOfChildren();
    CGUIBaseMessageBox* pkBox = new CGUIBaseMessageBox(m_pkRoot, 250, 115, 300, 250, "Help", true, 77);
    Click(20, 20);
    Click(400, 200);
    ASSERT_EQ(pkBox, m_pkRoot->GetObjectByID(77, false));
    Click(250 + 150, 115 + 225);
    EXPECT_EQ(nullptr, m_pkRoot->GetObjectByID(77, false));
    EXPECT_EQ(uiBefore, m_pkRoot->GetNumberOfChildren());
    EXPECT_EQ(nullptr, Events().GetFocussedObject());
}

// A streamed box has only its streamed children: the OK button is its first
// child when that is a button, and the setters do nothing.
TEST_F(MessageBoxTest, StreamedBoxFindsItsButtonAsFirstChild)
{
    for (bool bButtonFirst : {false, true})
    {
        SCOPED_TRACE(bButtonFirst);
        std::vector<MemoryStreamEntry> kRecord;
        {
            CGUIBaseMessageBox kSource(nullptr, 10, 10, 200, 100, "Text", false);
            if (bButtonFirst)
                delete kSource.GetBackground();
            MemoryStreamWriter kWriter;
            kSource.WriteToStream(true);
            kRecord = kWriter.GetEntries();
        }
        MemoryStreamReader kReader(kRecord);
        CGUIObject* pkObject = CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        CGUIBaseMessageBox* pkBox = dynamic_cast<CGUIBaseMessageBox*>(pkObject);
        ASSERT_TRUE(pkBox != nullptr);
        m_pkRoot->AddObject(pkBox);
        pkBox->SetID(77);
        EXPECT_EQ(bButtonFirst ? 2u : 3u, pkBox->GetNumberOfChildren());
        EXPECT_EQ(nullptr, pkBox->GetBackground());
        EXPECT_EQ(nullptr, pkBox->GetTextField());
        pkBox->SetText("ignored");
        pkBox->SetBackgroundColor(0xFF00FF00u);
        ASSERT_EQ(bButtonFirst, pkBox->GetOKButton() != nullptr);

        Click(10 + 100, 10 + 75);
        EXPECT_EQ(bButtonFirst ? nullptr : pkBox, m_pkRoot->GetObjectByID(77, false));
        if (!bButtonFirst)
            delete pkBox;
    }
}
}  // namespace
