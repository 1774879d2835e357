#ifndef TEXT_FIXTURE_H
#define TEXT_FIXTURE_H

#include "Include/Core/Control/GUI.h"
#include "Include/Core/Control/GUIText.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "resources/GUILocalisationHandler.h"
#include "resources/GUILocalisationTable.h"
#include "resources/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/MemoryStreamReader.h"
#include "tests/support/RecordingFntWrap.h"
#include "tests/support/RecordingGfxWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An object that prints the text it holds when it is drawn, as a control does.
class TextHolder : public CGUIObject
{
public:
    TextHolder(CGUICompositeObject* pkParent, float fX, float fY, float fWidth, float fHeight)
        : CGUIObject(pkParent, fX, fY, fWidth, fHeight), m_pkText(nullptr)
    {
    }
    virtual ~TextHolder() { delete m_pkText; }

    virtual bool DoDraw()
    {
        if (m_pkText)
            m_pkText->PrintText();
        return true;
    }

    CGUIText* m_pkText;
};

// Texts on the recording wrappers: every character is 10 px wide and every text
// 12 px high. An 800 x 480 GUI root holds a 200 x 40 holder at (100, 50); the
// language table holds "", "Hello" and "World"; fonts 3 and 4 are registered
// (not permanent), the default font is 3, the
// default text colour 0xFF102030, and the GUI root has set hyphen and ellipsis.
class TextFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pkGfx = new RecordingGfxWrap();
        m_pkFnt = MakeFntWrap();
        CGUIProperties& kProperties = CGUIComponentManager::GetInstance().GetProperties();
        kProperties.SetGlobalProperty(-8, CGUIValue(3));
        kProperties.SetGlobalProperty(-6, CGUIValue(0.0));
        kProperties.SetGlobalColorProperty(-16, 0xFF102030u);
        kProperties.SetGlobalProperty(-17, CGUIValue(0));
        CGUILocalisationTable& kTable = CGUIComponentManager::GetInstance().GetLocalisationHandler().GetTable();
        kTable.SetNOFLocalisationTexts(3);
        kTable.SetText(1, "Hello");
        kTable.SetText(2, "World");
        CGUIResourceManager& kResources = CGUIComponentManager::GetInstance().GetResourceManager();
        kResources.RegisterFontResource("Three.ttf", 3, 12, CFntWrap::FNT_NORMAL, false);
        kResources.RegisterFontResource("Four.ttf", 4, 12, CFntWrap::FNT_NORMAL, false);
        m_pkRoot = MakeRoot();
        m_pkHolder = new TextHolder(m_pkRoot, 100, 50, 200, 40);
        Redraw();
    }

    void TearDown() override
    {
        CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
        delete m_pkRoot;
        kRegistry.DeleteEventHandler();
        kRegistry.DeleteLocalisationHandler();
        kRegistry.DeleteProperties();
        CGUIResourceManager::DeleteInstance();
        CFntWrap::DeleteInstance();
        CGfxWrap::DeleteInstance();
    }

    // The 800 x 480 GUI root; fixtures of an application make theirs.
    virtual CGUI* MakeRoot() { return new CGUI(0, 0, 800, 480); }
    // The font wrapper; a fixture may measure otherwise with a subclass.
    virtual RecordingFntWrap* MakeFntWrap() { return new RecordingFntWrap(); }

    // A redraw of the whole screen, after which only what it recorded is kept.
    void Redraw()
    {
        m_pkGfx->InvalidateRect(CGUIRect(0, 0, 800, 480));
        m_pkGfx->ClearRecords();
        m_pkFnt->m_kCalls.clear();
        m_pkGfx->RedrawGUI();
    }

    // The holder's text, which it owns and prints.
    CGUIText* Hold(CGUIText* pkText)
    {
        delete m_pkHolder->m_pkText;
        m_pkHolder->m_pkText = pkText;
        return pkText;
    }

    // The font wrapper's calls that start with the prefix ("Text", "Measure").
    std::vector<std::string> Calls(const std::string& kPrefix) const
    {
        std::vector<std::string> kResult;
        for (const std::string& kCall : m_pkFnt->m_kCalls)
            if (kCall.compare(0, kPrefix.size(), kPrefix) == 0)
                kResult.push_back(kCall);
        return kResult;
    }

    // How often the font wrapper was called so ("LoadFont 4").
    unsigned int CountOf(const std::string& kCall) const
    {
        unsigned int uiCount = 0;
        for (const std::string& kEntry : m_pkFnt->m_kCalls)
            uiCount += kEntry == kCall ? 1 : 0;
        return uiCount;
    }

    template <typename Call_t>
    static std::string LogOf(Call_t fnCall)
    {
        testing::internal::CaptureStdout();
        fnCall();
        return testing::internal::GetCapturedStdout();
    }

    RecordingGfxWrap* m_pkGfx = nullptr;
    RecordingFntWrap* m_pkFnt = nullptr;
    CGUI* m_pkRoot = nullptr;
    TextHolder* m_pkHolder = nullptr;
};

// Texts at the heap's end. The font wrapper records no measures, so that what the
// heap holds is the texts' own.
class TextHeapFixture : public TextFixture
{
protected:
    void SetUp() override
    {
        TextFixture::SetUp();
        m_pkFnt->m_bRecordMeasures = false;
    }

    // What an operation left of a text that held an old one: the new text whole,
    // the old one kept, or an empty one.
    enum Outcome_t
    {
        LOADED,
        KEPT,
        EMPTIED,
        OTHER
    };

    // Runs the operation with uiFree bytes of the heap free.
    template <typename Operation_t>
    static void WithFreeHeap(size_t uiFree, Operation_t Operation)
    {
        HeapBudgetGuard kBudget;
        HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + uiFree);
        Operation();
    }
};

// A version-7 record of a literal text (after its text type ID), stopped before
// the tag kStopBefore when one is given.
void AddTextRecord(MemoryStreamReader& kReader, FontResource_t eFont, int iRotation, const char* pcText,
                   const std::string& kStopBefore = "");

// The texts of a laid-out text's lines.
std::vector<std::string> LinesOf(const CGUIText& kText);

#endif
