#include "Include/Core/Control/GUIScrollingText.h"

#include "comps/eC/code/GUIException.h"
#include "core/GUITimer.h"
#include "resources/GUIStandardFactory.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/TextFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Every character is 10 px wide and 12 high (TextFixture); the holder is 200 x 40
// at (100, 50).
class GUIScrollingText : public TextFixture
{
protected:
    // A single-line ticker of the text in a box of the width at (0, 0).
    CGUIScrollingText* Ticker(const char* pcText, float fWidth, unsigned char ubCondition)
    {
        CGUIScrollingText* pkText = new CGUIScrollingText(m_pkHolder, eC_String(pcText), 0, 0, true);
        pkText->SetTextWidth(fWidth);
        pkText->SetTextHeight(20);
        pkText->SetScrollingCondition(ubCondition);
        Hold(pkText);
        return pkText;
    }

    static float LiveX(const CGUIScrollingText& kText) { return kText.CGUIText::GetRelXPos(); }
    static float LiveWidth(const CGUIScrollingText& kText) { return kText.CGUIText::GetTextWidth(); }
    static bool Registered(const CGUIScrollingText& kText)
    {
        return CGUIComponentManager::GetInstance().GetTimer().IsAnimating(&kText);
    }
};

// Starting saves the box and widens it to the whole text; the ticks run the text
// out of the box and re-enter it at the far side, either way.
TEST_F(GUIScrollingText, TicksRunThroughTheBoxAndReEnterAtTheOtherSide)
{
    CGUIScrollingText* pkText = Ticker("Hello scrolling world", 100, CGUIScrollingText::SCROLL_ALWAYS);
    EXPECT_FALSE(pkText->IsScrolling());
    Redraw();
    ASSERT_TRUE(pkText->IsScrolling());
    EXPECT_TRUE(Registered(*pkText));
    EXPECT_EQ(100.0f, pkText->GetSavedExtent());
    EXPECT_EQ(0.0f, pkText->GetSavedPosition());
    EXPECT_EQ(210.0f, LiveWidth(*pkText));
    // The box answered for is the one it had.
    EXPECT_EQ(100.0f, pkText->GetTextWidth());
    EXPECT_EQ(0.0f, pkText->GetRelXPos());

    const struct
    {
        int iStep;
        unsigned int uiTicks;
        float fX;
    } ckCases[] = {
        {1, 1, -1.0f}, {1, 100, -101.0f}, {1, 1, 100.0f}, {1, 1, 99.0f},
        // Backwards: on from 99 to 100 inside, out at 101, back in at P - E.
        {-1, 2, 101.0f}, {-1, 1, -100.0f}, {-3, 1, -97.0f},
    };
    for (const auto& kCase : ckCases)
    {
        pkText->SetStepSize(kCase.iStep);
        for (unsigned int i = 0; i < kCase.uiTicks; ++i)
            pkText->DoAnimate(1.0f);
        EXPECT_EQ(kCase.fX, LiveX(*pkText)) << kCase.iStep << " x" << kCase.uiTicks;
    }
    // The timer drives the same tick every interval.
    pkText->SetStepSize(1);
    EXPECT_EQ(30u, pkText->GetAnimationInterval());

    // Setting the box while it scrolls changes the saved one.
    pkText->SetTextWidth(120);
    pkText->SetRelXPos(4);
    EXPECT_EQ(120.0f, pkText->GetSavedExtent());
    EXPECT_EQ(4.0f, pkText->GetSavedPosition());
    EXPECT_EQ(210.0f, LiveWidth(*pkText));
}

// Stopping invalidates the moved text, restores a saved box that is not empty,
// invalidates the restored one and leaves the timer.
TEST_F(GUIScrollingText, StoppingRestoresANonEmptyBoxAndLeavesTheTimer)
{
    for (float fWidth : {100.0f, 0.0f})
    {
        SCOPED_TRACE(fWidth);
        CGUIScrollingText* pkText = Ticker("Hello scrolling world", fWidth, CGUIScrollingText::SCROLL_NEVER);
        pkText->SetRelXPos(30);
        pkText->StartScrolling();
        ASSERT_TRUE(pkText->IsScrolling());
        for (unsigned int i = 0; i < 5; ++i)
            pkText->DoAnimate(1.0f);
        // An empty saved box keeps the text stepping in and out at P.
        EXPECT_EQ(fWidth == 0.0f ? 29.0f : 25.0f, LiveX(*pkText));
        Redraw();
        m_pkGfx->ClearRecords();
        pkText->StopScrolling();
        EXPECT_FALSE(pkText->IsScrolling());
        EXPECT_FALSE(Registered(*pkText));
        EXPECT_EQ(0.0f, pkText->GetSavedExtent());
        // An empty saved box leaves the live one as it was.
        EXPECT_EQ(fWidth == 0.0f ? 210.0f : fWidth, pkText->GetTextWidth());
        EXPECT_EQ(fWidth == 0.0f ? 29.0f : 30.0f, pkText->GetRelXPos());
        // The moved text (at 100 + x, 4 px around, inside the holder) first.
        const std::vector<std::string> kPending = m_pkGfx->Pending();
        ASSERT_FALSE(kPending.empty());
        EXPECT_EQ(fWidth == 0.0f ? "125,50,300,66" : "121,50,300,66", kPending.front());
        pkText->StopScrolling();
        EXPECT_FALSE(pkText->IsScrolling());
    }
}

// The conditions decide at each redraw: never by default, always, with the
// parent's focus (lost focus stops at the next tick), and when the text is cut,
// also right after a longer text replaced one that fitted.
TEST_F(GUIScrollingText, ConditionsDecideAtEachRedraw)
{
    CGUIScrollingText* pkText = Ticker("Hello", 100, CGUIScrollingText::SCROLL_NEVER);
    EXPECT_EQ(CGUIScrollingText::SCROLL_NEVER, pkText->GetScrollingCondition());
    pkText->SetTextString("A text far too long");
    Redraw();
    EXPECT_FALSE(pkText->IsScrolling());

    pkText->SetTextString("Hello");
    pkText->SetScrollingCondition(CGUIScrollingText::SCROLL_WHEN_CUT);
    Redraw();
    EXPECT_FALSE(pkText->IsScrolling());
    EXPECT_FALSE(pkText->IsCut());
    pkText->SetTextString("A text far too long");
    Redraw();
    EXPECT_TRUE(pkText->IsScrolling());
    EXPECT_TRUE(pkText->IsCut());
    EXPECT_EQ(190.0f, LiveWidth(*pkText));

    pkText->StopScrolling();
    pkText->SetScrollingCondition(CGUIScrollingText::SCROLL_WHEN_FOCUSSED);
    m_pkHolder->SetFocussable(true);
    Redraw();
    EXPECT_FALSE(pkText->IsScrolling());
    ASSERT_TRUE(m_pkHolder->RequestFocus());
    Redraw();
    EXPECT_TRUE(pkText->IsScrolling());
    pkText->DoAnimate(1.0f);
    EXPECT_EQ(-1.0f, LiveX(*pkText));
    m_pkHolder->SetFocussable(false);
    pkText->DoAnimate(1.0f);
    EXPECT_FALSE(pkText->IsScrolling());
    EXPECT_EQ(0.0f, pkText->GetRelXPos());
    EXPECT_EQ(100.0f, pkText->GetTextWidth());
}

// Vertically, the box grows to the wrapped text's height and the text moves up;
// printing is clipped to the box as it was.
TEST_F(GUIScrollingText, VerticalTextGrowsDownAndPrintsInsideTheOldBox)
{
    CGUIScrollingText* pkText = new CGUIScrollingText(m_pkHolder, eC_String("aaaa bbbb cccc"), 0, 0, false);
    Hold(pkText);
    pkText->SetTextWidth(50);
    pkText->SetTextHeight(12);
    pkText->SetScrollVertical(true);
    pkText->SetScrollingCondition(CGUIScrollingText::SCROLL_WHEN_CUT);
    Redraw();
    ASSERT_TRUE(pkText->IsScrolling());
    EXPECT_EQ(12.0f, pkText->GetTextHeight());
    EXPECT_EQ(36.0f, pkText->CGUIText::GetTextHeight());
    pkText->DoAnimate(1.0f);
    EXPECT_EQ(-1.0f, pkText->CGUIText::GetRelYPos());
    Redraw();
    // The third line lies below the old box and is not printed.
    EXPECT_EQ((std::vector<std::string>{"Text 100,49 aaaa ", "Text 100,61 bbbb "}), Calls("Text"));
}

// Records of every version set the fields; the text is never rotated.
TEST_F(GUIScrollingText, RecordVersionsAndNoRotation)
{
    for (int iVersion : {0, 1, 2})
    {
        SCOPED_TRACE(iVersion);
        CGUIStandardFactory kFactory;
        std::unique_ptr<CGUIText> pkMade(kFactory.CreateText(static_cast<TextTypeID_t>(-3)));
        CGUIScrollingText* pkText = dynamic_cast<CGUIScrollingText*>(pkMade.get());
        ASSERT_NE(nullptr, pkText);
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", iVersion);
        const auto Fields = [&]() {
            kReader.Add("ScrollingCondition", 2).Add("ScrollVertical", true);
            kReader.Add("AnimationInterval", 45).Add("AnimationStepSize", -2);
        };
        if (iVersion < 2)
            Fields();
        AddTextRecord(kReader, 3, 1, "Hello scrolling world");
        if (iVersion == 2)
        {
            kReader.AddTag("GUIScrollingText");
            Fields();
            kReader.AddTag("/GUIScrollingText");
        }
        pkText->ReadFromStream();
        EXPECT_EQ(0u, kReader.GetRemaining());
        EXPECT_EQ(CGUICommonEnums::ROTATION_0, pkText->GetRotation());
        EXPECT_EQ(2, pkText->GetScrollingCondition());
        EXPECT_TRUE(pkText->IsScrollVertical());
        EXPECT_EQ(45u, pkText->GetAnimationInterval());
        EXPECT_EQ(-2, pkText->GetStepSize());
        EXPECT_TRUE(pkText->IsCut());
        std::unique_ptr<CGUIText> pkCopy(pkText->Clone());
        EXPECT_EQ(-2, static_cast<CGUIScrollingText*>(pkCopy.get())->GetStepSize());
    }
    CGUIScrollingText kText(nullptr, eC_String(""), 0, 0, true);
    MemoryStreamReader kReader;
    kReader.Add("ClassVersion", 3);
    const std::string kLog = LogOf([&]() { EXPECT_THROW(kText.ReadFromStream(), CGUIStreamingException); });
    EXPECT_EQ(0u, kLog.find("ERROR: GUIScrollingText::ReadFromStream: Incompatible class version!"));
}
