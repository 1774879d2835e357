/*
 * Checks the base graphics environment through a subclass that records what it would send to the
 * graphics wrapper: the layers it targets, the layer updates and the rectangles it refreshes. Most
 * tests build a fresh 64×32 RGB565 environment, change its layer list through the public setters
 * or the added AddLayer, and read layers back by ID with Layer. The last test instead uses the
 * component manager's process-wide instance, which it empties first. Its checks depend on the
 * order of the DeleteGfxEnv, GetGfxEnv, SetGfxEnv and DeleteInstance calls.
 */
#include "core/GUIComponentManager.h"
#include "core/GUIRect.h"
#include "wrappers/GfxEnv.h"
#include "wrappers/GfxEnvNull.h"
#include "Include/Core/Control/GUIObject.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// The environment with its two links to the graphics wrapper and the object tree
// recorded: the wrapper's target layers, and positions looked up per object.
class RecordingGfxEnv : public CGfxEnv
{
public:
    // The defaults give two frame buffers and no pointers to them. The fixed arguments make the
    // 64×32 RGB565 screen that the construction test expects as the main layer's size and format.
    RecordingGfxEnv(unsigned int uiBufferCount = 2, void** ppFrameBuffers = nullptr)
        : CGfxEnv(1, CGUICommonEnums::IMAGE_TYPE_RGB565, 64, 32, uiBufferCount, ppFrameBuffers,
                  false)
    {
    }

    // Records the layer ID and the update kind as a plain number, so tests compare against a list
    // of pairs.
    void UpdateLayer(const LayerConfiguration_t& kLayer, const LayerUpdate_t& eUpdate) override
    {
        m_kUpdates.push_back(std::make_pair(kLayer.uiLayerID, unsigned(eUpdate)));
    }
    // Keeps only the left edge of each rectangle, which is enough to tell the rectangles apart and
    // check their order. The list test still expects true from the overload that visits these,
    // even though each call here returns false.
    bool RefreshScreen(const CGUIRect& kRect) override
    {
        m_kRefreshed.push_back(kRect.GetX1());
        return false;
    }
    using CGfxEnv::RefreshScreen;

    // A secondary layer, as the configuration reader would add one.
    void AddLayer(unsigned int uiID, unsigned int uiWidth, unsigned int uiHeight)
    {
        // Grows the layer array by one while keeping its entries (the true argument), then fills
        // the new slot. ASSERT_TRUE here returns only from this helper on failure, and the calling
        // test goes on.
        unsigned int uiCount = m_kLayers.GetQuantity();
        ASSERT_TRUE(m_kLayers.SetQuantity(uiCount + 1, true));
        // The slot is value-initialised first, so fields not set below start from the type's
        // defaults. The bound-layer test relies on this when it expects layer 2 at position 0.
        m_kLayers[uiCount] = LayerConfiguration_t();
        m_kLayers[uiCount].uiLayerID = uiID;
        m_kLayers[uiCount].uiWidth = uiWidth;
        m_kLayers[uiCount].uiHeight = uiHeight;
        // The visible area starts as the whole layer, so the size test's 101 is beyond its width
        // of 100.
        m_kLayers[uiCount].uiVisibleWidth = uiWidth;
        m_kLayers[uiCount].uiVisibleHeight = uiHeight;
    }

    // Layer IDs passed to SetTargetLayerOfGfxWrap, in call order.
    std::vector<unsigned int> m_kTargets;
    // One (layer ID, update kind) pair per UpdateLayer call.
    std::vector<std::pair<unsigned int, unsigned int>> m_kUpdates;
    // The left edge of each rectangle passed to the single-rectangle RefreshScreen.
    std::vector<float> m_kRefreshed;

protected:
    // Logs the target instead of forwarding it, so the active-layer test can count when the
    // wrapper would be told to switch.
    void SetTargetLayerOfGfxWrap(const unsigned int& uiLayerID) override
    {
        m_kTargets.push_back(uiLayerID);
    }
};

// A stand-in for the wrapper: only its address is used.
char s_acGfxWrap[1];
// Gives SetGfxWrap a non-null pointer, which the active-layer test needs before SetActiveLayerID
// can succeed.
CGfxWrap* const s_pkGfxWrap = reinterpret_cast<CGfxWrap*>(&s_acGfxWrap[0]);

// Copies the configuration of the layer with this ID. A missing ID fails the calling test but
// still returns the local, so any later checks on it are meaningless.
LayerConfiguration_t Layer(const CGfxEnv& kEnv, unsigned int uiID)
{
    LayerConfiguration_t kLayer;
    EXPECT_TRUE(kEnv.GetLayerConfigForID(uiID, kLayer));
    return kLayer;
}
}

// One construction per buffer count. Only the first two pointers reach the main layer, a count
// below two leaves the rest null, and a null array gives null for both whatever the count.
TEST(GfxEnvTest, ConstructionMakesTheMainLayerOverTheFrameBuffers)
{
    int aiMemory[3] = {};
    // Distinct addresses, so each expected pointer can be told apart; only the addresses matter.
    void* apBuffers[3] = {&aiMemory[0], &aiMemory[1], &aiMemory[2]};
    struct Case
    {
        unsigned int uiBufferCount;
        void** ppBuffers;
        void* pExpected0;
        void* pExpected1;
    } const akCases[] = {
        {2, apBuffers, apBuffers[0], apBuffers[1]},
        {3, apBuffers, apBuffers[0], apBuffers[1]},
        {1, apBuffers, apBuffers[0], nullptr},
        {0, apBuffers, nullptr, nullptr},
        {2, nullptr, nullptr, nullptr},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.uiBufferCount);
        RecordingGfxEnv kEnv(kCase.uiBufferCount, kCase.ppBuffers);
        ASSERT_EQ(1u, kEnv.GetNumberOfLayers());
        LayerConfiguration_t kLayer;
        // Index 1 is past the single layer, so the lookup by index must fail.
        EXPECT_FALSE(kEnv.GetLayerConfig(1, kLayer));
        ASSERT_TRUE(kEnv.GetLayerConfig(0, kLayer));
        EXPECT_EQ(0u, kLayer.uiLayerID);
        EXPECT_TRUE(kLayer.bMainLayer);
        EXPECT_FALSE(kLayer.bMainLayerProperties);
        EXPECT_EQ(CGUICommonEnums::IMAGE_TYPE_RGB565, kLayer.eColorFormat);
        // The count is stored as given, even 3 or 0, although the layer holds only two buffer
        // pointers.
        EXPECT_EQ(kCase.uiBufferCount, kLayer.uiBufferCount);
        EXPECT_EQ(kCase.pExpected0, kLayer.pFrameBuffer0);
        EXPECT_EQ(kCase.pExpected1, kLayer.pFrameBuffer1);
        EXPECT_EQ(nullptr, kLayer.pDrawingBuffer);
        EXPECT_EQ(64u, kLayer.uiWidth);
        EXPECT_EQ(32u, kLayer.uiHeight);
        EXPECT_EQ(64u, kLayer.uiPaddedWidth);
        EXPECT_EQ(64u, kLayer.uiVisibleWidth);
        EXPECT_EQ(32u, kLayer.uiVisibleHeight);
        EXPECT_EQ(255, kLayer.ubAlpha);
        EXPECT_TRUE(kLayer.bVisible);
        EXPECT_FALSE(kLayer.bUpdated);
        EXPECT_EQ(0u, kEnv.GetMainLayerID());
        // RGB565 is 16 bits per pixel.
        EXPECT_EQ(16, kEnv.GetBPP());
        EXPECT_TRUE(kEnv.NeedsManualMerge());
        EXPECT_FALSE(kEnv.SupportsCopy());
    }
}

// Renaming the initial layer 0 to 3 leaves a single layer. Later main IDs are refused, yet the
// layer list still grows.
TEST(GfxEnvTest, MainLayerIsRenamedOnceAndOnlyTheFirstMainIDSticks)
{
    RecordingGfxEnv kEnv;
    kEnv.SetMainLayerProperties(3, true);
    EXPECT_EQ(3u, kEnv.GetMainLayerID());
    EXPECT_TRUE(kEnv.IsMainLayer(3));
    LayerConfiguration_t kLayer = Layer(kEnv, 3);
    EXPECT_TRUE(kLayer.bMainLayerProperties);
    // The old ID 0 is gone: the layer was renamed, not copied.
    EXPECT_FALSE(kEnv.GetLayerConfigForID(0, kLayer));

    // The main layer ID is set, so neither a new main layer nor SetMainLayerID moves it.
    kEnv.AddMainLayer(5, false);
    kEnv.SetMainLayerID(7);
    EXPECT_EQ(3u, kEnv.GetMainLayerID());
    // AddMainLayer(5) added a second layer even though it did not become the main one.
    ASSERT_EQ(2u, kEnv.GetNumberOfLayers());
    // A layer with an existing ID is not added twice.
    kEnv.AddMainLayer(5, false);
    EXPECT_EQ(2u, kEnv.GetNumberOfLayers());
}

// Layer 0 is the default main layer, so the first report succeeds. The unknown ID returns false
// and must not write the swapped pointers into layer 0, as the expectations below confirm.
TEST(GfxEnvTest, BufferReportsGoToTheLayerWithTheID)
{
    RecordingGfxEnv kEnv;
    int aiMemory[2] = {};
    EXPECT_TRUE(kEnv.UpdateLayerBuffers(0, &aiMemory[0], &aiMemory[1], 0, 0));
    EXPECT_FALSE(kEnv.UpdateLayerBuffers(9, &aiMemory[1], &aiMemory[0], 0, 0));
    LayerConfiguration_t kLayer = Layer(kEnv, 0);
    EXPECT_EQ(&aiMemory[0], kLayer.pDrawingBuffer);
    EXPECT_EQ(&aiMemory[1], kLayer.pDisplayBuffer);
}

// Switching needs a wrapper. A successful switch targets the wrapper and, when asked, marks the
// layer updated, and an unknown ID falls back to the main layer.
TEST(GfxEnvTest, ActiveLayerNeedsTheWrapperAndFallsBackToTheMainLayer)
{
    RecordingGfxEnv kEnv;
    kEnv.SetMainLayerProperties(3, true);
    kEnv.AddLayer(1, 16, 16);

    EXPECT_FALSE(kEnv.SetActiveLayerID(1, true));  // no graphics wrapper yet
    // A refused switch must not reach the wrapper.
    EXPECT_TRUE(kEnv.m_kTargets.empty());
    kEnv.SetGfxWrap(s_pkGfxWrap);

    EXPECT_TRUE(kEnv.SetActiveLayerID(1, true));
    EXPECT_EQ(1u, kEnv.GetActiveLayerID());
    // The true argument asked for the new layer to be marked updated.
    EXPECT_TRUE(Layer(kEnv, 1).bUpdated);

    // An unknown ID makes the main layer active, without marking it here.
    EXPECT_FALSE(kEnv.SetActiveLayerID(42, false));
    // The fallback to the main layer 3 still calls the wrapper, as the target list at the end
    // shows.
    EXPECT_EQ(3u, kEnv.GetActiveLayerID());
    EXPECT_FALSE(Layer(kEnv, 3).bUpdated);
    // Already active: no second call of the wrapper.
    EXPECT_FALSE(kEnv.SetActiveLayerID(3, true));
    // Exactly two wrapper calls: the switch to 1 and the fallback to 3.
    EXPECT_EQ((std::vector<unsigned int>{1, 3}), kEnv.m_kTargets);
    EXPECT_FALSE(Layer(kEnv, 3).bUpdated);
}

// The main layer and unknown IDs are refused for visibility, size and position. Each real change
// on layer 1 issues one UpdateLayer.
TEST(GfxEnvTest, LayerVisibilityAndVisibleAreaRefuseTheMainLayer)
{
    RecordingGfxEnv kEnv;
    kEnv.SetMainLayerProperties(3, true);
    kEnv.AddLayer(1, 100, 50);

    EXPECT_FALSE(kEnv.SetLayerVisible(3, false));
    EXPECT_FALSE(kEnv.SetLayerVisibleSize(3, 1, 1));
    EXPECT_FALSE(kEnv.SetLayerVisiblePos(3, 1, 1));
    EXPECT_FALSE(kEnv.SetLayerVisible(8, false));
    EXPECT_FALSE(kEnv.SetLayerVisibleSize(8, 1, 1));
    EXPECT_FALSE(kEnv.SetLayerVisiblePos(8, 1, 1));

    EXPECT_TRUE(kEnv.SetLayerVisible(1, false));
    EXPECT_FALSE(kEnv.SetLayerVisible(1, false));  // unchanged: no update
    EXPECT_FALSE(Layer(kEnv, 1).bVisible);

    // Values beyond the layer or negative are not taken, the others are.
    EXPECT_TRUE(kEnv.SetLayerVisibleSize(1, 101, 40));
    // 101 exceeds the width of 100, so the width stays 100, while 40 fits and is taken. The call
    // still reports true because one value changed.
    EXPECT_EQ(100u, Layer(kEnv, 1).uiVisibleWidth);
    EXPECT_EQ(40u, Layer(kEnv, 1).uiVisibleHeight);
    EXPECT_TRUE(kEnv.SetLayerVisiblePos(1, -5, 10));
    // -5 is refused, so x stays at 0, while y takes 10.
    EXPECT_EQ(0, Layer(kEnv, 1).iVisibleX);
    EXPECT_EQ(10, Layer(kEnv, 1).iVisibleY);

    // Three updates, all for layer 1: one from the visibility change, then one each from the size
    // and position calls with the same update code. The refused and unchanged calls sent none.
    const std::vector<std::pair<unsigned int, unsigned int>> kExpected = {
        {1, 0x01}, {1, 0x06}, {1, 0x06}};
    EXPECT_EQ(kExpected, kEnv.m_kUpdates);
}

// Binding an object to a layer makes UpdateLayerPositions copy the object's absolute position,
// truncated to int, into that layer. A layer keeps its first object until it is unbound.
TEST(GfxEnvTest, BoundLayersFollowTheirObjects)
{
    RecordingGfxEnv kEnv;
    kEnv.SetMainLayerProperties(3, true);
    kEnv.AddLayer(1, 16, 16);
    kEnv.AddLayer(2, 16, 16);
    // Objects without a parent: their committed absolute position is their own.
    CGUIObject kObjectA(nullptr, 12.9f, -3.7f, 10.0f, 10.0f);
    CGUIObject kObjectB(nullptr, 40.0f, 50.0f, 10.0f, 10.0f);
    CGUIObject* const pkObjectA = &kObjectA;
    CGUIObject* const pkObjectB = &kObjectB;

    kEnv.SetObjectForLayerID(3, pkObjectB);  // the main layer takes no object
    kEnv.SetObjectForLayerID(1, pkObjectA);

    // The rejection is reported only on stdout, so it is captured to check the exact message.
    testing::internal::CaptureStdout();
    kEnv.SetObjectForLayerID(1, pkObjectB);
    EXPECT_EQ("ERROR: CGfxEnv::SetObjectForLayerID: already registered object for layer-id: 1\n",
              testing::internal::GetCapturedStdout());
    // The first binding is kept.
    EXPECT_EQ(pkObjectA, Layer(kEnv, 1).pkObject);

    kEnv.UpdateLayerPositions();
    // The integer part, toward zero; unbound and main layers stay.
    EXPECT_EQ(12, Layer(kEnv, 1).iXPos);
    // -3.7 becomes -3, not -4, so the conversion truncates toward zero.
    EXPECT_EQ(-3, Layer(kEnv, 1).iYPos);
    EXPECT_EQ(0, Layer(kEnv, 2).iXPos);
    EXPECT_EQ(0, Layer(kEnv, 3).iXPos);
    EXPECT_EQ(nullptr, Layer(kEnv, 3).pkObject);
    // Moving layers issues no layer updates.
    EXPECT_TRUE(kEnv.m_kUpdates.empty());

    // Null unbinds, after which another object may be bound.
    kEnv.SetObjectForLayerID(1, nullptr);
    kEnv.SetObjectForLayerID(1, pkObjectB);
    kEnv.UpdateLayerPositions();
    EXPECT_EQ(40, Layer(kEnv, 1).iXPos);
    EXPECT_EQ(50, Layer(kEnv, 1).iYPos);
}

// Checks byte counts for raw format values, including values outside the named formats. Then
// checks global alpha scaling, which at its default leaves every alpha unchanged.
TEST(GfxEnvTest, BytesPerPixelAndGlobalAlpha)
{
    RecordingGfxEnv kEnv;
    // Each pair is a format value and the byte count expected for it. The hex output names the
    // failing value.
    const std::pair<unsigned int, unsigned int> akFormats[] = {
        {0x0000000u, 0}, {0x1000000u, 1}, {0x1000001u, 1}, {0x1000002u, 0}, {0x2000000u, 2},
        {0x2000003u, 2}, {0x2000004u, 3}, {0x3000000u, 3}, {0x3000001u, 3}, {0x3000002u, 0},
        {0x4000000u, 4}, {0x4000004u, 4}, {0x4000005u, 0}, {0x5000000u, 0}};
    for (const auto& kFormat : akFormats)
        EXPECT_EQ(kFormat.second,
                  kEnv.GetBytesPerPixel(static_cast<CGUICommonEnums::ImageType_t>(kFormat.first)))
            << std::hex << kFormat.first;

    // All 256 inputs are tried, so the default factor must leave each one exactly as it is.
    for (unsigned int uiAlpha = 0; uiAlpha < 256; ++uiAlpha)
        EXPECT_EQ(uiAlpha, kEnv.ApplyGlobalAlpha(static_cast<unsigned char>(uiAlpha)));
    kEnv.SetGlobalAlpha(128);
    EXPECT_EQ(128, kEnv.ApplyGlobalAlpha(255));
    EXPECT_EQ(63, kEnv.ApplyGlobalAlpha(127));  // 128 × 127 / 255 = 63.75
    // 128 × 1 / 255 is below 1, so the result truncates to 0.
    EXPECT_EQ(0, kEnv.ApplyGlobalAlpha(1));
}

// The list overload calls the single-rectangle refresh once per entry, in list order. The left
// edges are out of order, which shows that no sorting happens.
TEST(GfxEnvTest, RefreshOfAListVisitsEveryRectangleInOrder)
{
    RecordingGfxEnv kEnv;
    eC_TListDoubleLinked<CGUIRect> kRects;
    for (float fX : {5.0f, 1.0f, 3.0f})
        kRects.AddAtEnd(CGUIRect(fX, 0.0f, fX + 1.0f, 1.0f));
    // Expected true even though every single refresh returned false.
    EXPECT_TRUE(kEnv.RefreshScreen(kRects));
    EXPECT_EQ((std::vector<float>{5.0f, 1.0f, 3.0f}), kEnv.m_kRefreshed);
}

// With no environment installed, asking the registry creates a null environment: size 0, RGB565,
// one buffer and no frame buffers. Later calls keep returning that same object.
TEST(GfxEnvTest, RegistryFallsBackToTheNullEnvironment)
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // Clears whatever an earlier test left in the process-wide registry.
    kRegistry.DeleteGfxEnv();
    ASSERT_FALSE(kRegistry.HasGfxEnv());
    CGfxEnv& kEnv = kRegistry.GetGfxEnv();
    EXPECT_TRUE(kRegistry.HasGfxEnv());
    EXPECT_TRUE(kEnv.IsNull());
    EXPECT_EQ(0u, kEnv.GetWidth());
    EXPECT_EQ(0u, kEnv.GetHeight());
    EXPECT_EQ(CGUICommonEnums::IMAGE_TYPE_RGB565, kEnv.GetColorFormat());
    EXPECT_EQ(1u, kEnv.GetBufferCount());
    EXPECT_EQ(nullptr, kEnv.GetFrameBuffers());
    // A second call returns the same instance, not a new one.
    EXPECT_EQ(&kEnv, &kRegistry.GetGfxEnv());

    // An installed environment is returned as it is and deleted on request.
    CGfxEnv::DeleteInstance();
    EXPECT_FALSE(kRegistry.HasGfxEnv());
    RecordingGfxEnv* pkOwn = new RecordingGfxEnv;
    // The registry now holds the object, and the DeleteInstance call below deletes it, so the test
    // does not free it itself.
    kRegistry.SetGfxEnv(pkOwn);
    EXPECT_EQ(pkOwn, &kRegistry.GetGfxEnv());
    EXPECT_FALSE(kRegistry.GetGfxEnv().IsNull());
    CGfxEnv::DeleteInstance();
    EXPECT_FALSE(kRegistry.HasGfxEnv());
}
