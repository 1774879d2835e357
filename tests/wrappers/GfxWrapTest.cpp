/*
 * Drives the generic graphics wrapper through recording subclasses that store what would reach the
 * implementation. The tests cover merging of invalidated rectangles into the pending list, the
 * drawing-state front ends, redraw passes over a test object tree, forwarding to an attached
 * display environment, and the bitmap-plane registry with its switching of render targets. A
 * redraw test first calls InvalidateRect, then Redraw, then reads the recorded refresh codes,
 * redrawn rectangles and calls. Each wrapper lives in one of three places: a guard that calls
 * CGfxWrap::DeleteInstance, the TreeTest fixture, or, for the plane tests, a unique_ptr.
 */
#include "wrappers/GUIBitmapPlane.h"
#include "comps/eC/code/GUIException.h"
#include "wrappers/GfxEnv.h"
#include "tests/support/RecordingGfxWrap.h"
#include "tests/support/TestTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// The same guard as in the image tests: a fresh recording wrapper per case, torn down through
// DeleteInstance rather than by deleting pkGfx.
struct GfxWrapGuard
{
    GfxWrapGuard() : pkGfx(new RecordingGfxWrap()) {}
    ~GfxWrapGuard() { CGfxWrap::DeleteInstance(); }
    RecordingGfxWrap* pkGfx;
};
}  // namespace

// Rectangles are merged as they are invalidated. In the restart case, the third rectangle merges
// with the second into 20,0,35,15. That now overlaps the first at x 20 to 22 and y 12 to 14, so
// the first is merged too. In the order case the third joins 50,50,60,60, and the merged rectangle
// is listed after the untouched 0,0,10,10.
TEST(GfxWrap, MergesOverlappingRectanglesAsTheyArrive)
{
    const struct
    {
        const char* pcName;
        std::vector<CGUIRect> kRects;
        // Pending rectangles as "x1,y1,x2,y2", in list order.
        std::vector<std::string> kExpected;
    } cases[] = {
        {"overlap", {CGUIRect(0, 0, 10, 10), CGUIRect(5, 5, 20, 20)}, {"0,0,20,20"}},
        {"touching edges stay apart", {CGUIRect(0, 0, 10, 10), CGUIRect(10, 0, 20, 10)}, {"0,0,10,10", "10,0,20,10"}},
        {"bridge swallows both",
         {CGUIRect(0, 0, 10, 10), CGUIRect(20, 0, 30, 10), CGUIRect(5, 0, 25, 10)},
         {"0,0,30,10"}},
        // The union with the second rectangle reaches the first one, passed before.
        {"grown union restarts the walk",
         {CGUIRect(0, 12, 22, 14), CGUIRect(20, 0, 30, 10), CGUIRect(25, 5, 35, 15)},
         {"0,0,35,15"}},
        {"unrelated rectangles keep their order",
         {CGUIRect(50, 50, 60, 60), CGUIRect(0, 0, 10, 10), CGUIRect(52, 52, 58, 58)},
         {"0,0,10,10", "50,50,60,60"}},
        {"invalid rectangles are ignored", {CGUIRect(5, 5, 5, 20), CGUIRect(10, 10, 0, 0)}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcName);
        GfxWrapGuard kGuard;
        for (const CGUIRect& kRect : c.kRects)
            kGuard.pkGfx->InvalidateRect(kRect);
        EXPECT_EQ(c.kExpected, kGuard.pkGfx->Pending());
    }
}

// SetLineWidth returns the width it replaces, starting from 1.
TEST(GfxWrap, DrawingStateFrontEnds)
{
    GfxWrapGuard kGuard;
    RecordingGfxWrap& kGfx = *kGuard.pkGfx;
    EXPECT_EQ(1.0f, kGfx.SetLineWidth(3.0f));
    EXPECT_EQ(3.0f, kGfx.SetLineWidth(1.0f));
    // Constructing the recording wrapper makes it the instance the component manager hands out.
    EXPECT_EQ(&kGfx, &CGUIComponentManager::GetInstance().GetGfxWrap());

    kGfx.SetRenderingOffset(10, 20);
    // The rectangle forms add the offset 10,20: 0,0,5,5 becomes 10,20,15,25 and 1,2,3,4 becomes
    // 11,22,13,24.
    kGfx.FilledRect(CGUIRect(0, 0, 5, 5));
    kGfx.Line(CGUIRect(1, 2, 3, 4));
    // The coordinate forms take the coordinates as they are.
    kGfx.Rect(0, 0, 5, 5);
    ASSERT_EQ(3u, kGfx.m_kCalls.size());
    EXPECT_EQ("10,20,15,25", RectText(kGfx.m_kCalls[0].kRect));
    EXPECT_EQ("11,22,13,24", RectText(kGfx.m_kCalls[1].kRect));
    EXPECT_EQ("0,0,5,5", RectText(kGfx.m_kCalls[2].kRect));

    // Colour alpha is multiplied by the alpha factor and truncated.
    kGfx.SetGlobalAlphaFactor(0.5f);
    kGfx.SetForegroundColor(0x80112233u);
    kGfx.SetForegroundColor(1, 2, 3);
    // 0x80 times 0.5 gives 0x40. The three-channel form is opaque, and 0xFF times 0.5 is 127.5,
    // truncated to 0x7F.
    EXPECT_EQ((std::vector<unsigned int>{0x40112233u, 0x7F010203u}), kGfx.m_kColors);

    // Outside a redraw pass there is no rectangle being drawn, so no clip either.
    kGfx.SetCliprect(CGUIRect(0, 0, 100, 100));
    CGUIRect kClip;
    kGfx.GetCliprect(kClip);
    EXPECT_FALSE(kClip.IsValid());
}

namespace
{
// Invalidates an area of its own from inside its drawing, and widens the clip.
class Scribbler : public TestObject
{
public:
    using TestObject::TestObject;
    // Calls InvalidateRect and SetCliprect while a redraw pass is drawing this object, then draws
    // as a plain test object.
    virtual bool DoDraw()
    {
        CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        // This area lies far outside the object's own 10,10 to 30,30.
        kGfx.InvalidateRect(CGUIRect(700, 400, 710, 410));
        kGfx.SetCliprect(CGUIRect(0, 0, 800, 480));
        return TestObject::DoDraw();
    }
};
}  // namespace

class GfxWrapRedraw : public TreeTest
{
};

// All cases share one fixture, so each must leave nothing pending, no current rectangle and no
// pass running for the next. Three rectangles apart give three redrawn rectangles with FIRST,
// MIDDLE and LAST. One rectangle gives SINGLE. None gives no refresh call at all.
TEST_F(GfxWrapRedraw, RefreshCodesFollowTheListOrder)
{
    const struct
    {
        std::vector<CGUIRect> kRects;
        std::vector<CGfxWrap::RefreshCall_t> kExpected;
    } cases[] = {
        {{}, {}},
        {{CGUIRect(0, 0, 10, 10)}, {CGfxWrap::REFRESH_SINGLE}},
        {{CGUIRect(0, 0, 10, 10), CGUIRect(20, 0, 30, 10), CGUIRect(40, 0, 50, 10)},
         {CGfxWrap::REFRESH_FIRST, CGfxWrap::REFRESH_MIDDLE, CGfxWrap::REFRESH_LAST}},
    };
    for (const auto& c : cases)
    {
        for (const CGUIRect& kRect : c.kRects)
            m_pkGfx->InvalidateRect(kRect);
        Redraw();
        EXPECT_EQ(c.kExpected, m_pkGfx->m_kRefreshes);
        EXPECT_EQ(c.kRects.size(), m_pkGfx->m_kRedrawn.size());
        EXPECT_TRUE(m_pkGfx->Pending().empty());
        EXPECT_FALSE(m_pkGfx->GetCurrentInvalidatedRect().IsValid());
        EXPECT_FALSE(m_pkGfx->IsRedrawing());
    }
}

// The object covers 10,10 to 30,30. Its invalidation during the pass leaves Pending empty, and its
// 800 x 480 clip is cut back to 10,10,30,30.
TEST_F(GfxWrapRedraw, InvalidationWhileDrawingIsLostAndClipStaysInsideTheRedrawnRect)
{
    new Scribbler("S", m_pkRoot, 10, 10, 20, 20);
    Redraw();
    EXPECT_EQ((std::vector<std::string>{"10,10,30,30"}), m_pkGfx->m_kRedrawn);
    ASSERT_EQ((std::vector<std::string>{"S"}), m_pkGfx->Names());
    // The clip recorded with the object's first drawing call.
    EXPECT_EQ("10,10,30,30", RectText(m_pkGfx->m_kCalls[0].kClip));
    EXPECT_TRUE(m_pkGfx->Pending().empty());

    // Invalidated after the pass, the same area is drawn by the next one.
    m_pkGfx->InvalidateRect(CGUIRect(700, 400, 710, 410));
    Redraw();
    EXPECT_EQ((std::vector<std::string>{"700,400,710,410"}), m_pkGfx->m_kRedrawn);
}

namespace
{
// Records what the wrapper forwards; layer 1 can be bound to an object.
class ForwardedGfxEnv : public CGfxEnv
{
public:
    // The base is given an RGB565 setting of 800 x 480. The constructor then grows the layer list
    // by one entry, resets it, and gives it ID 1. LayerPosition and SetObjectForLayerID refer to
    // that layer.
    ForwardedGfxEnv() : CGfxEnv(1, CGUICommonEnums::IMAGE_TYPE_RGB565, 800, 480, 2, nullptr, false)
    {
        const unsigned int uiCount = m_kLayers.GetQuantity();
        // The new entry is written only when the list actually grew.
        if (m_kLayers.SetQuantity(uiCount + 1, true))
        {
            m_kLayers[uiCount] = LayerConfiguration_t();
            m_kLayers[uiCount].uiLayerID = 1;
        }
    }
    virtual void SetScreenSize(const unsigned int& uiWidth, const unsigned int& uiHeight)
    {
        // Records the size the wrapper forwards.
        m_kLog.push_back("size " + std::to_string(uiWidth) + "x" + std::to_string(uiHeight));
    }
    virtual void SetWindowCaption(const eC_String& kCaption)
    {
        // Records only the caption's length, which is 5 for "Panel".
        m_kLog.push_back("caption " + std::to_string(kCaption.GetLength()));
    }
    std::string LayerPosition() const
    {
        LayerConfiguration_t kLayer;
        // Reads the configuration stored for layer 1.
        GetLayerConfigForID(1, kLayer);
        return std::to_string(kLayer.iXPos) + "," + std::to_string(kLayer.iYPos);
    }
    std::vector<std::string> m_kLog;
};
}  // namespace

TEST_F(GfxWrapRedraw, ForwardsToTheAttachedDisplayEnvironment)
{
    // Without an environment there is nobody to tell.
    m_pkGfx->SetScreenSize(320, 240);
    m_pkGfx->SetWindowCaption("Panel");

    ForwardedGfxEnv kEnv;
    // Only calls made after attaching show up in the log, so the two calls above add nothing to
    // it.
    m_pkGfx->SetGfxEnv(&kEnv);
    m_pkGfx->SetScreenSize(320, 240);
    m_pkGfx->SetWindowCaption("Panel");
    EXPECT_EQ((std::vector<std::string>{"size 320x240", "caption 5"}), kEnv.m_kLog);

    // A bound layer follows its object's committed position in each pass that
    // draws; a pass with nothing to draw leaves it.
    TestObject* pkObject = new TestObject("O", m_pkRoot, 10, 20, 5, 5);
    // Binds layer 1 to the object, which is placed at 10,20.
    kEnv.SetObjectForLayerID(1, pkObject);
    Redraw();
    EXPECT_EQ("10,20", kEnv.LayerPosition());
    // Moving the object does not invalidate it. The next pass therefore draws nothing, and the
    // layer stays at 10,20.
    pkObject->SetRelXPos(30);
    Redraw();
    EXPECT_EQ("10,20", kEnv.LayerPosition());
    // Now the pass draws, and the layer takes the committed position 30,20.
    pkObject->InvalidateArea();
    Redraw();
    EXPECT_EQ("30,20", kEnv.LayerPosition());

    // kEnv is local, while the fixture's wrapper lives on. The binding and the wrapper's pointer
    // to kEnv are cleared before kEnv goes out of scope.
    kEnv.SetObjectForLayerID(1, nullptr);
    m_pkGfx->SetGfxEnv(nullptr);
}

namespace
{
// A bitmap plane that records each hook call, naming itself by ID, in a log shared with its
// wrapper. It sets 4 bytes per pixel so that the data size can be checked.
class CountingPlane : public CGUIBitmapPlane
{
public:
    CountingPlane(unsigned int uiID, const CGUIObject& kOwner, float fWidth, float fHeight, std::vector<std::string>& kLog)
        : CGUIBitmapPlane(uiID, kOwner, fWidth, fHeight), m_kLog(kLog)
    {
        // With 4 bytes per pixel, a 10 x 4 plane's data comes to 160 bytes.
        m_ubBytesPerPixel = 4;
    }
    virtual bool DrawToBitmap()
    {
        m_kLog.push_back("draw " + std::to_string(GetID()));
        return true;
    }
    virtual bool FinishDrawToBitmap()
    {
        m_kLog.push_back("finish " + std::to_string(GetID()));
        return true;
    }
    virtual bool DrawToScreen()
    {
        m_kLog.push_back("screen " + std::to_string(GetID()));
        return true;
    }
    virtual void GetData(eC_TArray<unsigned char>* pkData)
    {
        // Records the size of the array it is handed instead of filling it.
        m_kLog.push_back("data " + std::to_string(pkData->GetQuantity()));
    }
    // A reference into the wrapper's log, so the wrapper must outlive every plane it makes.
    std::vector<std::string>& m_kLog;
};

// A wrapper whose plane factory makes CountingPlanes that write into m_kPlaneLog.
class PlaneGfxWrap : public RecordingGfxWrap
{
public:
    virtual CGUIBitmapPlane* CreateGfxDependentBitmap(unsigned int uiPlaneID, const CGUIObject& kOwner,
                                                      const float& fWidth, const float& fHeight)
    {
        return new CountingPlane(uiPlaneID, kOwner, fWidth, fHeight, m_kPlaneLog);
    }
    std::vector<std::string> m_kPlaneLog;
};
}  // namespace

// IDs start at 1, and a freed ID is handed out again: after deleting 2, the next plane gets 2.
// Once DeleteBitmapPlanes frees 1 and 3, new planes get 1 and then 3, while 2 stays with kOther.
TEST(GfxWrapPlanes, RegistryHandsOutAndReusesIDs)
{
    std::unique_ptr<PlaneGfxWrap> pkGfx(new PlaneGfxWrap());
    CGUIObject kOwner;
    CGUIObject kOther;
    EXPECT_EQ(1u, pkGfx->CreateBitmapPlane(kOwner, 10, 10));
    EXPECT_EQ(2u, pkGfx->CreateBitmapPlane(kOther, 10, 10));
    EXPECT_EQ(3u, pkGfx->CreateBitmapPlane(kOwner, 10, 10));
    pkGfx->DeleteBitmapPlane(2);
    EXPECT_EQ(2u, pkGfx->CreateBitmapPlane(kOther, 10, 10));

    testing::internal::CaptureStdout();
    // ID 0 returns a plane with ID 0 and logs nothing. An unknown ID logs an error and also
    // returns plane 0.
    EXPECT_EQ(0u, pkGfx->GetBitmapPlane(0).GetID());
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    testing::internal::CaptureStdout();
    EXPECT_EQ(0u, pkGfx->GetBitmapPlane(99).GetID());
    EXPECT_EQ("ERROR: CGfxWrap::GetBitmapPlane: You tried to access a bitmap-plane that does not exist\n",
              testing::internal::GetCapturedStdout());

    // The owner's planes go with DeleteBitmapPlanes; the other object's stays.
    pkGfx->DeleteBitmapPlanes(&kOwner);
    EXPECT_EQ(1u, pkGfx->CreateBitmapPlane(kOwner, 10, 10));
    EXPECT_EQ(3u, pkGfx->CreateBitmapPlane(kOwner, 10, 10));
    EXPECT_EQ(&kOther, &pkGfx->GetBitmapPlane(2).GetOwner());
}

TEST(GfxWrapPlanes, SwitchesTheTargetAndRestoresTheScreenState)
{
    std::unique_ptr<PlaneGfxWrap> pkGfx(new PlaneGfxWrap());
    CGUIObject kOwner;
    // The 10.7 x 4.2 size keeps its fractions in the invalidated rectangle but gives 10 x 4 pixels
    // of data.
    const unsigned int uiFirst = pkGfx->CreateBitmapPlane(kOwner, 10.7f, 4.2f);
    const unsigned int uiSecond = pkGfx->CreateBitmapPlane(kOwner, 30, 20);

    // Plane 0 is the screen. Switching to it succeeds, and DrawToScreen returns false while the
    // screen is already the target.
    EXPECT_TRUE(pkGfx->DrawToBitmap(0));
    EXPECT_FALSE(pkGfx->DrawToScreen());
    testing::internal::CaptureStdout();
    // The unknown ID's log line is captured and dropped, and the target stays 0.
    EXPECT_FALSE(pkGfx->DrawToBitmap(5));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(0u, pkGfx->GetCurrentTargetPlaneID());

    EXPECT_TRUE(pkGfx->DrawToBitmap(uiFirst));
    // Selecting the current plane again calls no hook, so the log holds a single "draw 1".
    EXPECT_TRUE(pkGfx->DrawToBitmap(uiFirst));
    EXPECT_EQ("0,0,10.7,4.2", RectText(pkGfx->GetCurrentInvalidatedRect()));
    // Switching planes finishes the old plane before drawing on the new one. DrawToScreen then
    // finishes plane 2 and calls its screen hook.
    EXPECT_TRUE(pkGfx->DrawToBitmap(uiSecond));
    EXPECT_EQ("0,0,30,20", RectText(pkGfx->GetCurrentInvalidatedRect()));
    EXPECT_TRUE(pkGfx->DrawToScreen());
    EXPECT_EQ(0u, pkGfx->GetCurrentTargetPlaneID());
    // Back on the screen outside a pass: no rectangle being drawn, no clip.
    EXPECT_FALSE(pkGfx->GetCurrentInvalidatedRect().IsValid());
    CGUIRect kClip;
    pkGfx->GetCliprect(kClip);
    EXPECT_FALSE(kClip.IsValid());
    EXPECT_EQ((std::vector<std::string>{"draw 1", "finish 1", "draw 2", "finish 2", "screen 2"}), pkGfx->m_kPlaneLog);

    // 10 x 4 pixels of 4 bytes, read with the plane as target, then back to the screen.
    pkGfx->m_kPlaneLog.clear();
    std::unique_ptr<eC_TArray<unsigned char>> pkData(pkGfx->GetBitmapPlaneData(uiFirst));
    ASSERT_TRUE(pkData);
    EXPECT_EQ(160u, pkData->GetQuantity());
    // 10 x 4 x 4 = 160 bytes. Reading the data makes the plane the target, finishes it, and
    // returns to the screen.
    EXPECT_EQ((std::vector<std::string>{"draw 1", "data 160", "finish 1", "screen 1"}), pkGfx->m_kPlaneLog);
    EXPECT_EQ(0u, pkGfx->GetCurrentTargetPlaneID());
}
