#ifndef TEST_TREE_H
#define TEST_TREE_H

#include "Include/Core/Control/GUI.h"
#include "core/GUIComponentManager.h"
#include "tests/support/RecordingGfxWrap.h"

#include <gtest/gtest.h>

#include <string>

// Objects for tree tests that mark their drawing with their name in the recording
// wrapper, so that a test reads the drawing order, clips and alphas from it.
class TestObject : public CGUIObject
{
public:
    TestObject(const char* pcName, CGUICompositeObject* pkParent, float fX, float fY, float fWidth, float fHeight,
               ObjectHandle_t uiID = 0)
        : CGUIObject(pkParent, fX, fY, fWidth, fHeight, uiID), m_kName(pcName)
    {
    }

    virtual bool DoDraw()
    {
        static_cast<RecordingGfxWrap&>(CGUIComponentManager::GetInstance().GetGfxWrap()).Mark(m_kName);
        return true;
    }

    std::string m_kName;
};

class TestComposite : public CGUICompositeObject
{
public:
    TestComposite(const char* pcName, CGUICompositeObject* pkParent, float fX, float fY, float fWidth,
                  float fHeight, ObjectHandle_t uiID = 0)
        : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, uiID), m_kName(pcName)
    {
    }

    virtual bool DoDraw()
    {
        static_cast<RecordingGfxWrap&>(CGUIComponentManager::GetInstance().GetGfxWrap()).Mark(m_kName);
        return true;
    }

    virtual bool DoPostDraw()
    {
        static_cast<RecordingGfxWrap&>(CGUIComponentManager::GetInstance().GetGfxWrap()).Mark("/" + m_kName);
        return true;
    }

    std::string m_kName;
};

// A recording wrapper and an 800 x 480 GUI root, with the root's first redraw done.
class TreeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pkGfx = new RecordingGfxWrap();
        m_pkRoot = new CGUI(0, 0, 800, 480);
        Redraw();
    }

    void TearDown() override
    {
        delete m_pkRoot;
        CGfxWrap::DeleteInstance();
    }

    // One redraw pass, after which only what it recorded is kept.
    void Redraw()
    {
        m_pkGfx->ClearRecords();
        m_pkGfx->RedrawGUI();
    }

    RecordingGfxWrap* m_pkGfx = nullptr;
    CGUI* m_pkRoot = nullptr;
};

#endif
