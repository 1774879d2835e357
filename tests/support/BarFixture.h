#ifndef BAR_FIXTURE_H
#define BAR_FIXTURE_H

#include "Include/Core/Control/GUIAbstractBar.h"
#include "core/GUITimer.h"
#include "resources/DataPoolConnector.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/TestClock.h"

#include <memory>
#include <string>
#include <vector>

// The bars and sliders built on the abstract bar, on the image controls' fixture:
// a control placed on the root, its reported values, its record's bar part, and
// the drawing calls of a redraw.
class BarFixture : public ImageControlFixture
{
protected:
    void TearDown() override
    {
        for (CGUIObject* pkObject : m_kMade)
            m_pkRoot->RemoveObject(pkObject), delete pkObject;
        m_kMade.clear();
        ImageControlFixture::TearDown();
    }

    // A control of the class at the rectangle on the root, deleted at the end; a
    // redraw commits its place, where touches find it.
    template <class Bar_t>
    Bar_t& Make(float fX, float fY, float fWidth, float fHeight)
    {
        Bar_t* pkBar = new Bar_t;
        m_pkRoot->AddObject(pkBar);
        pkBar->SetRelXPos(fX);
        pkBar->SetRelYPos(fY);
        pkBar->SetWidth(fWidth);
        pkBar->SetHeight(fHeight);
        m_kMade.push_back(pkBar);
        Redraw();
        return *pkBar;
    }

    // Records what the bar's data-pool connector passes on.
    ValueRecorder& Observe(CGUIObject& kBar)
    {
        m_kRecorders.emplace_back(new ValueRecorder);
        kBar.GetDataPoolConnector()->AddObserver(m_kRecorders.back().get());
        return *m_kRecorders.back();
    }

    // The bar record of version 4 at the rectangle with the range and animation.
    static void AddBarRecord(MemoryStreamReader& kReader, const CGUIRect& kRect, int iMinimum, int iMaximum,
                             int iValue, unsigned int uiStep = 1, int iInterval = 0, int iBase = 0)
    {
        kReader.Add("ClassVersion", 4);
        AddControlObjectRecord(kReader, kRect);
        kReader.AddTag("GUIAbstractBar");
        kReader.Add("ClassVersion", 1).Add("Base", iBase).Add("ExtremeLevelsAreAlwaysValid", false);
        kReader.Add("MinValue", iMinimum).Add("MaxValue", iMaximum).Add("StepSize", uiStep).Add("Value", iValue);
        kReader.Add("AnimationSpeed", 1).Add("AnimationInterval", iInterval).AddTag("/GUIAbstractBar");
    }

    // The calls of a redraw named so ("Ring", "FilledRect").
    std::vector<RecordingGfxWrap::Call> Drawn(const std::string& kWhat)
    {
        Redraw();
        std::vector<RecordingGfxWrap::Call> kResult;
        for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
            if (kCall.kWhat == kWhat)
                kResult.push_back(kCall);
        return kResult;
    }

    // The timer's call after the milliseconds.
    void Tick(unsigned int uiMs)
    {
        m_kClock.Advance(uiMs);
        CGUIComponentManager::GetInstance().GetTimer().Process();
    }

    TestClock m_kClock;
    std::vector<CGUIObject*> m_kMade;
    std::vector<std::unique_ptr<ValueRecorder>> m_kRecorders;
};

#endif
