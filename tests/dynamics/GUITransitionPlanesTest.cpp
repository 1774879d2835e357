// The blend and rotation transitions drawn through bitmap planes on the real graphics
// wrapper: the frames at given points of their progress against frames made from the
// pages' own frames with the library's blit.
#include "dynamics/GUITransitionBlend.h"
#include "dynamics/GUITransitionRotation.h"
#include "tests/support/PlaneScene.h"
#include "wrappers/GUIBitmapPlane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// Two full pages, each a background and a painted panel; the source in reds, the
// destination in blues.
class TransitionPlanesTest : public PlaneScene
{
protected:
    void SetUp() override
    {
        PlaneScene::SetUp();
        m_pkSource = Page(1, 0xFFB43228u, 0xFFF0A03Cu);
        m_pkDestination = Page(2, 0xFF2850B4u, 0xFF3CC8F0u);
        // Each page's own frame, the other hidden.
        m_pkDestination->SetInvisible(true);
        m_kSourceFrame = Redraw(true);
        m_pkSource->SetInvisible(true);
        m_pkDestination->SetInvisible(false);
        m_kDestinationFrame = Redraw(true);
        // As a dialog just loaded: the destination on top of the source.
        m_pkSource->SetInvisible(false);
        m_kBackground = std::vector<uint16_t>(WIDTH * HEIGHT, 0x31EA);
        Redraw(true);
    }

    CGUICompositeObject* Page(ObjectHandle_t uiID, unsigned int uiFace, unsigned int uiStripe)
    {
        CGUICompositeObject* pkPage = new CGUICompositeObject(m_pkRoot, 0, 0, WIDTH, HEIGHT, uiID);
        new PaintedObject(pkPage, 0, 0, WIDTH, HEIGHT, uiFace, 0xFF202020u);
        new PaintedObject(pkPage, 200, 120, 400, 240, uiStripe, uiFace);
        return pkPage;
    }

    // The frame at a progress of a 1000 ms transition: the clock moved there in one
    // step, and the pass that follows.
    const std::vector<uint16_t>& At(unsigned int uiMilliseconds)
    {
        Step(uiMilliseconds - m_uiElapsed);
        m_uiElapsed = uiMilliseconds;
        return Redraw();
    }

    // Frames blitted one over the other at the alphas.
    std::vector<uint16_t> Blend(const std::vector<std::pair<const std::vector<uint16_t>*, unsigned char>>& kLayers)
    {
        auto pkResult = Copy(m_kBackground);
        for (const auto& kLayer : kLayers)
        {
            auto pkLayer = Copy(*kLayer.first);
            pkResult->Blit(pkLayer.get(), WIDTH, HEIGHT, 0, 0, 0, 0, 0, kLayer.second, 0);
        }
        return Pixels(*pkResult);
    }

    CGUICompositeObject* m_pkSource = nullptr;
    CGUICompositeObject* m_pkDestination = nullptr;
    std::vector<uint16_t> m_kSourceFrame;
    std::vector<uint16_t> m_kDestinationFrame;
    std::vector<uint16_t> m_kBackground;
    unsigned int m_uiElapsed = 0;
};

// The largest difference of one channel between two RGB565 frames.
int ChannelStep(const std::vector<uint16_t>& kA, const std::vector<uint16_t>& kB)
{
    int iMax = 0;
    for (size_t i = 0; i < kA.size(); ++i)
        for (int iShift : {0, 5, 11})
        {
            const int iMask = iShift == 5 ? 0x3F : 0x1F;
            iMax = std::max(iMax, std::abs((kA[i] >> iShift & iMask) - (kB[i] >> iShift & iMask)));
        }
    return iMax;
}
}  // namespace

TEST_F(TransitionPlanesTest, FadeOutInShowsTheSourceFadingOverTheBackground)
{
    CGUITransitionBlend kBlend(1000, CGUITransitionBlend::BLEND_FADE_OUT_IN, CGUIEasing::EASE_LINEAR, false);
    kBlend.StartTransition(m_pkSource, m_pkDestination, false);
    // A quarter through: the source at plane alpha 127, no destination yet.
    EXPECT_EQ(Blend({{&m_kSourceFrame, 127}}), At(250));
    // Three quarters: the destination at 127 over the source at the alpha of the
    // last frame of the first half.
    EXPECT_EQ(Blend({{&m_kSourceFrame, 127}, {&m_kDestinationFrame, 127}}), At(750));
    At(1000);
    EXPECT_EQ(m_kDestinationFrame, Redraw());
    EXPECT_EQ(0u, PlanesInUse());
}

TEST_F(TransitionPlanesTest, CrossFadeHalfWayIsBothPagesAtHalfAlpha)
{
    CGUITransitionBlend kBlend(1000, CGUITransitionBlend::BLEND_CROSSFADE, CGUIEasing::EASE_LINEAR, false);
    kBlend.StartTransition(m_pkSource, m_pkDestination, false);
    const std::vector<uint16_t> kHalf = At(500);
    EXPECT_GE(1, ChannelStep(Blend({{&m_kSourceFrame, 127}, {&m_kDestinationFrame, 127}}), kHalf));
    At(1000);
    EXPECT_EQ(m_kDestinationFrame, Redraw());
    EXPECT_EQ(0u, PlanesInUse());
}

TEST_F(TransitionPlanesTest, RotationPastEdgeOnShowsOnlyTheTurnedDestination)
{
    CGUITransitionRotation kRotation(1000, CGUITransitionRotation::ROTATE_AXIS1_POSITIVE, CGUIEasing::EASE_LINEAR,
                                     false);
    kRotation.StartTransition(m_pkSource, m_pkDestination, false);
    const std::vector<uint16_t>& kFrame = At(600);
    EXPECT_FLOAT_EQ(288.0f, m_pkDestination->GetBitmapPlane().GetXRotation());
    EXPECT_TRUE(m_pkSource->IsInvisible());
    // Turned 72° out of the screen about x: a band about the middle, the rest the
    // background, and not one pixel of the source's colours.
    std::vector<uint16_t> kColours(kFrame);
    std::sort(kColours.begin(), kColours.end());
    kColours.erase(std::unique(kColours.begin(), kColours.end()), kColours.end());
    for (uint16_t uiSource : {m_kSourceFrame[0], m_kSourceFrame[240 * WIDTH + 400]})
        EXPECT_FALSE(std::binary_search(kColours.begin(), kColours.end(), uiSource));
    EXPECT_EQ(m_kBackground[0], kFrame[0]);
    EXPECT_EQ(m_kDestinationFrame[240 * WIDTH + 400], kFrame[240 * WIDTH + 400]);
    EXPECT_EQ(m_kBackground[100 * WIDTH + 400], kFrame[100 * WIDTH + 400]);
    At(1000);
    EXPECT_EQ(m_kDestinationFrame, Redraw());
    EXPECT_EQ(0u, PlanesInUse());
}
