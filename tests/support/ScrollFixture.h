#ifndef SCROLL_FIXTURE_H
#define SCROLL_FIXTURE_H

#include "Include/Core/Control/GUIScrollBar.h"
#include "Include/Core/Control/GUIScrollView.h"
#include "Include/Core/Control/GUISlider.h"
#include "core/GUITimer.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/TestClock.h"

#include <string>

// Scroll bars and views on the recording wrappers, the real event handler and the
// test clock. The framework images of the bars (-52 to -59) are registered.
class ScrollFixture : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        ImageControlFixture::SetUp();
        for (ImageResource_t eImage = -59; eImage <= -52; ++eImage)
            Resources().RegisterImageResource(("framework" + std::to_string(-eImage) + ".png").c_str(), eImage,
                                              false);
    }

    // Lets the time pass in steps of at most 5 ms, running the due timers.
    void Pass(unsigned int uiMs)
    {
        for (unsigned int uiDone = 0; uiDone < uiMs;)
        {
            const unsigned int uiStep = uiMs - uiDone < 5 ? uiMs - uiDone : 5;
            m_kClock.Advance(uiStep);
            uiDone += uiStep;
            CGUIComponentManager::GetInstance().GetTimer().Process();
        }
    }

    // The tree committed as a redraw does, so that hit tests see the current geometry.
    void Commit() { Redraw(); }

    static int Value(const CGUIScrollBar* pkBar) { return CGUIScrollView::BarValue(pkBar); }

    static std::string RectOf(const CGUIObject* pkObject)
    {
        if (!pkObject)
            return "none";
        return std::to_string(int(pkObject->GetRelXPos())) + "," + std::to_string(int(pkObject->GetRelYPos())) +
               " " + std::to_string(int(pkObject->GetWidth())) + "x" + std::to_string(int(pkObject->GetHeight())) +
               (pkObject->IsInvisible() ? " hidden" : "");
    }

    // A composite record (or another class's, by tag and ID) up to its children,
    // which the caller adds before CloseComposite.
    static void OpenComposite(MemoryStreamReader& kReader, const char* pcTag, int iClassID, const CGUIRect& kRect,
                              int iChildren, unsigned int uiID = 0)
    {
        kReader.AddTag(pcTag).Add("ControlClassID", iClassID);
        OpenCompositePart(kReader, kRect, iChildren, uiID);
    }
    // The composite part alone, from its "ClassVersion" on.
    static void OpenCompositePart(MemoryStreamReader& kReader, const CGUIRect& kRect, int iChildren,
                                  unsigned int uiID = 0)
    {
        kReader.Add("ClassVersion", 1);
        AddControlObjectRecord(kReader, kRect, 255, false, uiID);
        kReader.AddTag("Children").Add("ChildCount", iChildren);
    }
    static void CloseChildren(MemoryStreamReader& kReader) { kReader.AddTag("/Children"); }

    TestClock m_kClock;
};

#endif
