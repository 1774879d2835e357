#ifndef PLANE_SCENE_H
#define PLANE_SCENE_H

#include "Include/Core/Control/GUI.h"
#include "Include/Core/Control/GUICompositeObject.h"
#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_Screen.h"
#include "tests/support/RecordingGfxEnv.h"
#include "tests/support/TestClock.h"
#include "wrappers/GUIBitmapPlane.h"
#include "wrappers/REdeDivovUVE.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// An object that paints its rectangle in a colour with a second colour's stripes:
// vertical ones in the upper half, horizontal ones in the lower, so that any
// shift, mirror or scale of its pixels shows.
class PaintedObject : public CGUIObject
{
public:
    PaintedObject(CGUICompositeObject* pkParent, float fX, float fY, float fWidth, float fHeight, unsigned int uiFace,
                  unsigned int uiStripe, ObjectHandle_t uiID = 0)
        : CGUIObject(pkParent, fX, fY, fWidth, fHeight, uiID), m_uiFace(uiFace), m_uiStripe(uiStripe)
    {
    }

    virtual bool DoDraw()
    {
        CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        const CGUIRect kRect = GetAbsRect();
        const float fX = kRect.GetX1(), fY = kRect.GetY1(), fMid = fY + kRect.GetHeight() / 2.0f;
        kGfx.SetForegroundColor(m_uiFace);
        kGfx.FilledRect(kRect);
        kGfx.SetForegroundColor(m_uiStripe);
        // Stripes no further than the screen reaches: an object may be far wider.
        const float fWidth = kRect.GetWidth() < 800.0f ? kRect.GetWidth() : 800.0f;
        for (float fS = 6.0f; fS + 6.0f <= fWidth; fS += 20.0f)
            kGfx.FilledRect(CGUIRect(fX + fS, fY, fX + fS + 7.0f, fMid));
        const float fHalf = kRect.GetHeight() < 480.0f ? kRect.GetHeight() / 2.0f : 240.0f;
        for (float fS = 4.0f; fS + 5.0f <= fHalf; fS += 14.0f)
            kGfx.FilledRect(CGUIRect(fX, fMid + fS, kRect.GetX2(), fMid + fS + 5.0f));
        return true;
    }

private:
    unsigned int m_uiFace;
    unsigned int m_uiStripe;
};

// A root that fills the screen with its background before its children draw.
class BackgroundRoot : public CGUI
{
public:
    BackgroundRoot(unsigned int uiColor) : CGUI(0, 0, 800, 480), m_uiColor(uiColor) {}
    virtual bool DoDraw()
    {
        CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        kGfx.SetForegroundColor(m_uiColor);
        kGfx.FilledRect(GetAbsRect());
        return true;
    }

private:
    unsigned int m_uiColor;
};

// The real graphics wrapper over one 800 x 480 RGB565 frame buffer of the test, a
// root with a background and the test clock.
class PlaneScene : public testing::Test
{
protected:
    static const unsigned int WIDTH = 800;
    static const unsigned int HEIGHT = 480;
    static const unsigned int BACKGROUND = 0xFF303C50u;

    void SetUp() override
    {
        m_apBuffers[0] = m_kFrame.data();
        m_pkEnv.reset(new RecordingGfxEnv(CGUICommonEnums::IMAGE_TYPE_RGB565, WIDTH, HEIGHT, 1, m_apBuffers));
        m_pkGfx = new REdeDivovUVE(m_pkEnv.get());
        m_pkGfx->CreateScreen();
        m_pkRoot = new BackgroundRoot(BACKGROUND);
    }
    void TearDown() override
    {
        delete m_pkRoot;
        CGfxWrap::DeleteInstance();
        m_pkEnv.reset();
    }

    // One pass of what is invalidated; with bAll the whole screen first.
    const std::vector<uint16_t>& Redraw(bool bAll = false)
    {
        if (bAll)
            m_pkGfx->InvalidateRect(CGUIRect(0, 0, WIDTH, HEIGHT));
        m_pkGfx->RedrawGUI();
        return m_kFrame;
    }
    // Moves the clock on and runs the timer's callbacks once.
    void Step(unsigned int uiMilliseconds)
    {
        m_kClock.Advance(uiMilliseconds);
        CGUIComponentManager::GetInstance().GetTimer().Process();
    }
    // A bitmap of the screen's kind over a copy of the pixels, for reference blits.
    std::unique_ptr<rUDO_Bitmap, void (*)(rUDO_Bitmap*)> Copy(const std::vector<uint16_t>& kPixels)
    {
        rUDO_Bitmap* pkBitmap = m_pkGfx->GetScreen()->CreateBitmap(rUDO_BITMAP_RGB565, WIDTH, HEIGHT, 0, nullptr);
        std::copy(kPixels.begin(), kPixels.end(), static_cast<uint16_t*>(pkBitmap->GetPixels()));
        return {pkBitmap, [](rUDO_Bitmap* p) { p->Release(); }};
    }
    static std::vector<uint16_t> Pixels(const rUDO_Bitmap& kBitmap)
    {
        const uint16_t* puiPixels = static_cast<const uint16_t*>(kBitmap.GetPixels());
        return std::vector<uint16_t>(puiPixels, puiPixels + WIDTH * HEIGHT);
    }
    // The plane IDs in use.
    unsigned int PlanesInUse()
    {
        unsigned int uiCount = 0;
        for (unsigned int uiID = 1; uiID <= 16; ++uiID)
        {
            testing::internal::CaptureStdout();
            uiCount += m_pkGfx->GetBitmapPlane(uiID).GetID() != 0;
            testing::internal::GetCapturedStdout();
        }
        return uiCount;
    }

    TestClock m_kClock;
    std::vector<uint16_t> m_kFrame = std::vector<uint16_t>(WIDTH * HEIGHT, 0);
    void* m_apBuffers[1] = {};
    std::unique_ptr<RecordingGfxEnv> m_pkEnv;
    REdeDivovUVE* m_pkGfx = nullptr;
    BackgroundRoot* m_pkRoot = nullptr;
};

#endif
