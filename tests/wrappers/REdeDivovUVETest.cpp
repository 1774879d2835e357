// The graphics wrapper on the graphics library: what it asks of the library (through
// recording bitmaps, screens and environments) and what reaches the frame buffers.
#include "wrappers/REdeDivovUVE.h"
#include "wrappers/GUIImageData.h"
#include "rudo/eimg/eImg.h"
#include "rudo/rUDO.h"
#include "comps/eC/code/GUIException.h"
#include "tests/support/PixelReference.h"
#include "tests/support/RecordingBitmap.h"
#include "tests/support/RecordingGfxEnv.h"
#include "tests/support/RecordingGfxWrap.h"
#include "tests/support/DryHeapLines.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestImages.h"
#include "tools/ResourceImageBuilder.h"
#include "resources/GUIResourceFileHandler.h"
#include "tests/support/TestPng.h"
#include "core/GUIComponentManager.h"
#include "platform/host/HostDisplay.h"
#include "wrappers/GfxEnvVDC0.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
const unsigned int WIDTH = 40;
const unsigned int HEIGHT = 30;

// The wrapper with its layer screens recording into a log, the rectangle being
// redrawn settable, and each redrawn rectangle drawn by a scene.
class TestWrap : public REdeDivovUVE
{
public:
    // With a null log the library's own screens are made; otherwise NewLayerScreen makes recording
    // screens that write to the log.
    TestWrap(CGfxEnv* pkGfxEnv, std::vector<std::string>* pkLog) : REdeDivovUVE(pkGfxEnv), m_pkLog(pkLog) {}

    // Sets the rectangle being redrawn directly, so Refresh, SetCliprect and the draw calls can be
    // tried outside a pass.
    void SetCurrentRect(const CGUIRect& kRect) { m_kInvalidatedRect = kRect; }
    // The drawing run for each redrawn rectangle; when it is empty, the pass draws nothing.
    std::function<void(TestWrap&)> m_fnScene;

    using CGfxWrap::FilledRect;
    using CGfxWrap::Line;
    using CGfxWrap::Rect;

protected:
    // Replaces drawing of the object tree: each redrawn rectangle runs the scene on this wrapper.
    void StartHandleDraw(const CGUIRect&) override
    {
        if (m_fnScene)
            m_fnScene(*this);
    }
    rUDO_Screen* NewLayerScreen(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight,
                                unsigned int uiBufferCount, void** ppBuffers, unsigned char ubFlags) override
    {
        if (!m_pkLog)
            return REdeDivovUVE::NewLayerScreen(uiType, uiWidth, uiHeight, uiBufferCount, ppBuffers, ubFlags);
        // The first screen made is named "main" and every later one "layer". The log names
        // therefore depend on the main layer's screen being created first.
        RecordingScreen* pkScreen = new RecordingScreen(rUDO::ms_pkRUDO, uiType, uiWidth, uiHeight, *m_pkLog,
                                                        m_uiScreens++ == 0 ? "main" : "layer");
        // The screen takes the layer's buffers as given.
        pkScreen->Init(uiBufferCount, ppBuffers, ubFlags);
        return pkScreen;
    }

private:
    std::vector<std::string>* m_pkLog;
    // Counts the screens made, used only for the naming above.
    unsigned int m_uiScreens = 0;
};

// A 40 x 30 RGB565 environment over two buffers of the test.
class REdeDivovUVETest : public testing::Test
{
protected:
    // Names the buffers B0 and B1 so hand-over lines read by name. A second layer must be added
    // before the wrapper exists, because CreateScreen makes screens for the layers configured by
    // then. The log is cleared at the end so each test sees only its own calls.
    void Make(bool bRecordScreens, const LayerConfiguration_t* pkSecondLayer = nullptr)
    {
        m_apBuffers[0] = m_kBuffer0.data();
        m_apBuffers[1] = m_kBuffer1.data();
        m_pkEnv.reset(new RecordingGfxEnv(CGUICommonEnums::IMAGE_TYPE_RGB565, WIDTH, HEIGHT, 2, m_apBuffers));
        m_pkEnv->NameBuffer(m_kBuffer0.data(), "B0");
        m_pkEnv->NameBuffer(m_kBuffer1.data(), "B1");
        if (pkSecondLayer)
            m_pkEnv->AddLayer(*pkSecondLayer);
        m_pkGfx = new TestWrap(m_pkEnv.get(), bRecordScreens ? &m_pkEnv->m_kLog : nullptr);
        m_pkGfx->CreateScreen();
        m_pkEnv->m_kLog.clear();
    }
    // The wrapper goes first, because it holds a pointer to the environment.
    void TearDown() override
    {
        CGfxWrap::DeleteInstance();
        m_pkEnv.reset();
    }

    // A recording bitmap on the main screen as the render bitmap.
    RecordingBitmap& RecordOnMainScreen()
    {
        // Records the library calls made on the render bitmap instead of drawing. It is held in
        // m_pkRecorder, so it lives until the next call or the fixture's end.
        m_pkRecorder.reset(new RecordingBitmap(rUDO_BITMAP_RGB565, WIDTH, HEIGHT, m_pkGfx->GetScreen()));
        m_pkGfx->SetRenderBitmap(m_pkRecorder.get());
        return *m_pkRecorder;
    }
    bool Blending() const
    {
        // The blending flag of the main screen's render state.
        return m_pkGfx->GetScreen()->GetRenderState().GetBool(rUDO_RenderState::rUDO_RS_BLENDING);
    }

    // Zero-filled, so any pixel no drawing reached reads 0.
    std::vector<uint16_t> m_kBuffer0 = std::vector<uint16_t>(WIDTH * HEIGHT, 0);
    std::vector<uint16_t> m_kBuffer1 = std::vector<uint16_t>(WIDTH * HEIGHT, 0);
    void* m_apBuffers[2] = {};
    std::unique_ptr<RecordingGfxEnv> m_pkEnv;
    std::unique_ptr<RecordingBitmap> m_pkRecorder;
    // Not owned by the fixture; DeleteInstance in TearDown ends it.
    TestWrap* m_pkGfx = nullptr;
};

// Each logged message ends in exactly one newline, so the count equals the number of messages.
size_t CountLines(const std::string& kText)
{
    size_t uiLines = 0;
    for (char c : kText)
        uiLines += c == '\n';
    return uiLines;
}
}  // namespace

// Creating the wrapper adds one user of the library, and DeleteInstance gives it back.
TEST_F(REdeDivovUVETest, CreatesOneLockedScreenPerLayerOverTheCallersBuffers)
{
    const unsigned int uiLibraryUsers = rUDO::m_uiRefCounter;
    Make(false);
    EXPECT_EQ(uiLibraryUsers + 1, rUDO::m_uiRefCounter);
    EXPECT_TRUE(m_pkGfx->GetName() == eC_String("rUDO"));
    rUDO_Screen* pkScreen = m_pkGfx->GetScreen();
    ASSERT_NE(nullptr, pkScreen);
    EXPECT_EQ(pkScreen, m_pkGfx->GetRenderBitmap());
    EXPECT_EQ(unsigned(rUDO_BITMAP_RGB565), pkScreen->GetType());
    EXPECT_TRUE(pkScreen->IsLocked());
    // Both screen buffers are the fixture's vectors themselves.
    EXPECT_EQ(m_kBuffer0.data(), pkScreen->GetBuffer(0)->GetPixels());
    EXPECT_EQ(m_kBuffer1.data(), pkScreen->GetBuffer(1)->GetPixels());
    // The display shows the first buffer from the start: the first frame is drawn
    // into the second, never into the one on display.
    EXPECT_EQ(m_kBuffer1.data(), pkScreen->GetPixels());
    EXPECT_EQ(1u, pkScreen->GetActiveIndex());
    EXPECT_EQ(0u, pkScreen->GetDisplayIndex());
    // Physical width and virtual height are the environment's 40 and 30.
    EXPECT_EQ(WIDTH, m_pkGfx->GetPhysicalScreenWidth());
    EXPECT_EQ(HEIGHT, m_pkGfx->GetVirtualScreenHeight());
    EXPECT_EQ(m_pkGfx, m_pkEnv->GetGfxWrap());
    // The loop table decides the pixels.
    EXPECT_EQ(1, pkScreen->GetRenderState().GetInt(rUDO_RenderState::rUDO_RS_OPTIMIZEDBLIT));

    // The screen leaves the caller's buffers alone when it goes, and the library is
    // given back.
    CGfxWrap::DeleteInstance();
    EXPECT_EQ(uiLibraryUsers, rUDO::m_uiRefCounter);
    // The vector still belongs to the fixture, so writing to it after the screen is gone touches
    // only test memory.
    m_kBuffer0[0] = 1;
}

// Each pair is a wrapper image type and the library bitmap type that RUDOTypeOf must return for
// it; a failure prints the image type in hex.
TEST_F(REdeDivovUVETest, ImageTypesMapToTheLibrarysTypes)
{
    const struct
    {
        unsigned int uiImageType;
        unsigned int uiType;
    } cases[] = {
        {0x2000000, 6}, {0x4000000, 1}, {0x4000003, 1}, {0x4000004, 1}, {0x4000005, 0}, {0x2000003, 0}, {0x1000000, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.uiType, REdeDivovUVE::RUDOTypeOf(c.uiImageType)) << std::hex << c.uiImageType;
}

TEST_F(REdeDivovUVETest, RefreshShowsEachPassOnceAfterItsLastRectangle)
{
    // A second layer of one buffer: drawing and display buffer are the same.
    std::vector<uint16_t> kLayerBuffer(4 * 4, 0);
    LayerConfiguration_t kLayer;
    kLayer.uiLayerID = 7;
    kLayer.uiBufferCount = 1;
    kLayer.pFrameBuffer0 = kLayerBuffer.data();
    // A single 4 x 4 buffer.
    kLayer.uiWidth = kLayer.uiPaddedWidth = kLayer.uiHeight = 4;
    Make(true, &kLayer);
    // Named after Make, since the log clearing there does not affect buffer names.
    m_pkEnv->NameBuffer(kLayerBuffer.data(), "L0");

    const struct
    {
        const char* pcName;
        std::vector<CGUIRect> kRects;
        const char* pcMainHandOver;  // each pass draws into the other buffer, the first into B1
    } cases[] = {
        {"one rectangle", {CGUIRect(0, 0, 4, 4)}, "hand-over 0 drawing B0 display B1 40x30"},
        {"three rectangles", {CGUIRect(0, 0, 4, 4), CGUIRect(8, 0, 12, 4), CGUIRect(0, 5, 4, 8)},
         "hand-over 0 drawing B1 display B0 40x30"},
    };
    // Both cases run on the same wrapper. The first pass draws into B1 and hands over with B0 for
    // drawing; the second pass draws into B0 and hands B1 back. Each layer is unlocked, flipped
    // and locked once per pass, however many rectangles the pass has.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcName);
        m_pkEnv->m_kLog.clear();
        // The main layer first, then layer 7, whose single buffer serves as both drawing and
        // display buffer, then one end of refresh for the whole pass.
        std::vector<std::string> kExpected = {
            "main unlock",  "main flip",  c.pcMainHandOver,                           "main lock",
            "layer unlock", "layer flip", "hand-over 7 drawing L0 display L0 4x4", "layer lock",
            "end of refresh"};
        for (const CGUIRect& kRect : c.kRects)
            m_pkGfx->InvalidateRect(kRect);
        m_pkGfx->RedrawGUI();
        EXPECT_EQ(kExpected, m_pkEnv->m_kLog);
    }

    // Only the last rectangle of a pass shows it; nothing outside a pass.
    m_pkEnv->m_kLog.clear();
    // With no current rectangle, Refresh does nothing.
    EXPECT_FALSE(m_pkGfx->Refresh(CGfxWrap::REFRESH_SINGLE));
    m_pkGfx->SetCurrentRect(CGUIRect(0, 0, 4, 4));
    // Even with a rectangle set, FIRST and MIDDLE return false and log nothing.
    EXPECT_FALSE(m_pkGfx->Refresh(CGfxWrap::REFRESH_FIRST));
    EXPECT_FALSE(m_pkGfx->Refresh(CGfxWrap::REFRESH_MIDDLE));
    EXPECT_TRUE(m_pkEnv->m_kLog.empty());
    // LAST shows the pass. After unlock and flip, the third line is the hand-over, back to drawing
    // B0 and displaying B1 after a third flip.
    EXPECT_TRUE(m_pkGfx->Refresh(CGfxWrap::REFRESH_LAST));
    ASSERT_LT(2u, m_pkEnv->m_kLog.size());
    EXPECT_EQ("hand-over 0 drawing B0 display B1 40x30", m_pkEnv->m_kLog[2]);
}

// Where the environment copies back, a pass's areas reach the next drawing buffer when
// the next pass that draws starts, less the whole pixels that pass redraws.
TEST_F(REdeDivovUVETest, CopyBackWaitsForTheNextPassAndLeavesWhatItRedraws)
{
    typedef std::vector<CGUIRect> Pass_t;
    const struct
    {
        const char* pcName;
        // The drawn pixels are the rectangle rounded outward and clipped to the screen:
        // 2.5,3.5,6.5,8.5 covers 2,3,7,9, and -5,-5,100,100 covers 0,0,40,30.
        Pass_t kFirst;
        // In the third case the empty pass draws nothing, so the first pass's area waits for the
        // pass after it.
        std::vector<Pass_t> kNext;  // an empty pass invalidates nothing
        // What is left of the earlier area once the next pass's whole pixels are taken out, as
        // top, left, right and bottom bands. 0,0,40,30 less 10,10,20,20 gives four bands. A
        // redrawn 2.5,3.5,6.5,8.5 rounds inward to 3,4,6,8.
        std::vector<std::string> kCopied;
    } cases[] = {
        {"full redraw after full redraw", {CGUIRect(0, 0, 40, 30)}, {{CGUIRect(0, 0, 40, 30)}}, {}},
        {"a hole redrawn",
         {CGUIRect(0, 0, 40, 30)},
         {{CGUIRect(10, 10, 20, 20)}},
         {"copy back 0,0,40,10", "copy back 0,10,10,20", "copy back 20,10,40,20", "copy back 0,20,40,30"}},
        {"apart, after a pass without areas",
         {CGUIRect(2, 3, 6, 8)},
         {{}, {CGUIRect(20, 20, 30, 25)}},
         {"copy back 2,3,6,8"}},
        {"fractional edges: drawn pixels rounded out, redrawn ones in",
         {CGUIRect(2.5f, 3.5f, 6.5f, 8.5f)},
         {{CGUIRect(2.5f, 3.5f, 6.5f, 8.5f)}},
         {"copy back 2,3,7,4", "copy back 2,4,3,8", "copy back 6,4,7,8", "copy back 2,8,7,9"}},
        {"past the screen", {CGUIRect(-5, -5, 100, 100)}, {{CGUIRect(0, 0, 40, 15)}}, {"copy back 0,15,40,30"}},
        {"two touching areas cover it", {CGUIRect(0, 0, 40, 10)}, {{CGUIRect(0, 0, 20, 10), CGUIRect(20, 0, 40, 10)}}, {}},
        {"two areas a column apart",
         {CGUIRect(0, 0, 40, 10)},
         {{CGUIRect(0, 0, 20, 10), CGUIRect(21, 0, 40, 10)}},
         {"copy back 20,0,21,10"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcName);
        // A new wrapper for each case, ended at the foot of the loop.
        Make(false);
        // Switches the environment to copying back.
        m_pkEnv->SetSupportsCopy(true);
        for (const CGUIRect& kRect : c.kFirst)
            m_pkGfx->InvalidateRect(kRect);
        m_pkGfx->RedrawGUI();
        std::vector<std::string> kCopied;
        for (const std::string& kLine : m_pkEnv->m_kLog)
            if (kLine.compare(0, 9, "copy back") == 0)
                kCopied.push_back(kLine);
        EXPECT_TRUE(kCopied.empty()) << "copied at the end of the first pass";
        for (const Pass_t& kPass : c.kNext)
        {
            // Clearing before each later pass leaves only the last pass's log to search.
            m_pkEnv->m_kLog.clear();
            for (const CGUIRect& kRect : kPass)
                m_pkGfx->InvalidateRect(kRect);
            m_pkGfx->RedrawGUI();
        }
        // The copy comes before the pass shows its frame.
        kCopied.clear();
        for (const std::string& kLine : m_pkEnv->m_kLog)
        {
            // Only lines before the pass's "end of refresh" count, since that is where its frame
            // is shown.
            if (kLine == "end of refresh")
                break;
            if (kLine.compare(0, 9, "copy back") == 0)
                kCopied.push_back(kLine);
        }
        EXPECT_EQ(c.kCopied, kCopied);
        CGfxWrap::DeleteInstance();
    }
}

namespace
{
// An environment that keeps what is copied back in room set aside before, and
// records nothing else, so that a pass can run on a dry heap.
class CopyBackCounter : public RecordingGfxEnv
{
public:
    using RecordingGfxEnv::RecordingGfxEnv;
    // Goes straight to CGfxEnv's version, bypassing the recording environment's override.
    bool UpdateLayerBuffers(const unsigned int& uiLayerID, void* pDrawingBuffer, void* pDisplayBuffer,
                            const unsigned int& uiWidth, const unsigned int& uiHeight) override
    {
        return CGfxEnv::UpdateLayerBuffers(uiLayerID, pDrawingBuffer, pDisplayBuffer, uiWidth, uiHeight);
    }
    // Nothing is recorded at the end of a refresh.
    void EndOfRefresh() override {}
    bool RefreshScreen(const CGUIRect& kRect) override
    {
        // Copies back are the only calls recorded, and their text goes into room reserved before
        // the heap runs dry.
        m_kCopied.push_back(RectText(kRect));
        return true;
    }
    std::vector<std::string> m_kCopied;
};
}  // namespace

// The boxes a pass leaves to be copied back are as many as its rectangles, and
// so are the pieces of them the next pass does not draw: without room for either,
// the whole screen is copied back, never less.
TEST_F(REdeDivovUVETest, WithoutRoomForItsBoxesThePassCopiesBackTheWholeScreen)
{
    // Make is not used, because the environment here has to be a CopyBackCounter.
    m_apBuffers[0] = m_kBuffer0.data();
    m_apBuffers[1] = m_kBuffer1.data();
    CopyBackCounter* pkEnv = new CopyBackCounter(CGUICommonEnums::IMAGE_TYPE_RGB565, WIDTH, HEIGHT, 2, m_apBuffers);
    m_pkEnv.reset(pkEnv);
    pkEnv->SetSupportsCopy(true);
    // With no log, the library's own screens are used.
    m_pkGfx = new TestWrap(pkEnv, nullptr);
    m_pkGfx->CreateScreen();
    // Room for eight lines, so the pushes in RefreshScreen need no heap during the dry pass.
    pkEnv->m_kCopied.reserve(8);
    m_pkGfx->InvalidateRect(CGUIRect(0, 0, WIDTH, HEIGHT));
    // A full-screen pass comes first, so the following pass has a whole screen to copy back.
    m_pkGfx->RedrawGUI();
    // Three rectangles apart, on a dry heap: the whole screen of the pass before
    // cannot be cut into pieces, nor can their three boxes be noted.
    for (const CGUIRect& kRect : {CGUIRect(1, 1, 3, 3), CGUIRect(10, 10, 12, 12), CGUIRect(30, 20, 32, 22)})
        m_pkGfx->InvalidateRect(kRect);
    {
        // The budget holds only inside this block; the heap is back for the pass below.
        HeapBudgetGuard kBudget;
        kBudget.Exhaust();
        m_pkGfx->RedrawGUI();
    }
    EXPECT_EQ((std::vector<std::string>{"0,0,40,30"}), pkEnv->m_kCopied);
    pkEnv->m_kCopied.clear();
    m_pkGfx->InvalidateRect(CGUIRect(10, 10, 20, 20));
    m_pkGfx->RedrawGUI();
    // The dry pass left the whole screen to be copied rather than its three boxes. This pass
    // therefore copies 0,0,40,30 less its own 10,10,20,20, as four bands.
    EXPECT_EQ((std::vector<std::string>{"0,0,40,10", "0,10,10,20", "20,10,40,20", "0,20,40,30"}), pkEnv->m_kCopied);
}

TEST_F(REdeDivovUVETest, WithoutCopyBackTheWholeFrameReachesTheNextBuffer)
{
    // The base environment copies nothing back: the wrapper copies the whole frame,
    // also the rectangles of the pass before its last one.
    Make(false);
    // The scene fills the whole screen, but the clip is cut to each redrawn rectangle, so only the
    // two invalidated areas change.
    m_pkGfx->m_fnScene = [](TestWrap& g) {
        g.SetCliprect(CGUIRect(0, 0, WIDTH, HEIGHT));
        g.SetForegroundColor(0xFFFF0000u);
        g.FilledRect(CGUIRect(0, 0, WIDTH, HEIGHT));
    };
    m_pkGfx->InvalidateRect(CGUIRect(0, 0, 5, 5));
    m_pkGfx->InvalidateRect(CGUIRect(20, 20, 30, 30));
    m_pkGfx->RedrawGUI();
    // 0xF800 is full red packed into RGB565, and pixel 0,0 lies in the first area.
    EXPECT_EQ(0xF800, m_kBuffer0[0]);
    // Pixel 25,25 lies in the second area.
    EXPECT_EQ(0xF800, m_kBuffer0[25 * WIDTH + 25]);
    // Pixel 10,10 is in neither area and keeps its 0.
    EXPECT_EQ(0, m_kBuffer0[10 * WIDTH + 10]);
    // The pass drew into B1. B0 matches it only because the whole frame was copied across.
    EXPECT_EQ(m_kBuffer0, m_kBuffer1);
}

// A translucent rectangle and a filled ellipse reach the RGB565 frame through the
// polygon fills.
TEST_F(REdeDivovUVETest, TranslucentRectanglesAndEllipsesReachTheFrame)
{
    Make(false);
    m_pkGfx->m_fnScene = [](TestWrap& g) {
        g.SetCliprect(CGUIRect(0, 0, WIDTH, HEIGHT));
        g.SetForegroundColor(0x80FF0000u);
        // Covers pixels 2 to 9, so pixel 10,10 stays black.
        g.FilledRect(2, 2, 10, 10);
        g.SetForegroundColor(0xFF00FF00u);
        // Bounds 20 to 36 by 5 to 15, centred at 28,10.
        g.Ellipse(20, 5, 36, 15, true);
    };
    m_pkGfx->InvalidateRect(CGUIRect(0, 0, WIDTH, HEIGHT));
    m_pkGfx->RedrawGUI();
    // Red at weight 128 of 256 over black: 127, kept to five bits.
    EXPECT_EQ(0x7800, m_kBuffer0[5 * WIDTH + 5]);
    // Pixel 9,9 is the fill's last. 127 >> 3 = 15, and 15 in the red field is 0x7800.
    EXPECT_EQ(0x7800, m_kBuffer0[9 * WIDTH + 9]);
    EXPECT_EQ(0, m_kBuffer0[10 * WIDTH + 10]);
    // Pixel 27,10 sits next to the centre, in pure green 0x07E0.
    EXPECT_EQ(0x07E0, m_kBuffer0[10 * WIDTH + 27]);
    // Pixel 27,1 is above the ellipse's top at 5.
    EXPECT_EQ(0, m_kBuffer0[1 * WIDTH + 27]);
}

// An outline three pixels wide reaches the frame: its sides are drawn in the colour
// across their width, the inside and outside stay as they were, and nothing is logged.
TEST_F(REdeDivovUVETest, WideOutlinesReachTheFrame)
{
    Make(false);
    m_pkGfx->m_fnScene = [](TestWrap& g) {
        g.SetCliprect(CGUIRect(0, 0, WIDTH, HEIGHT));
        g.SetForegroundColor(0xFFFF0000u);
        g.SetLineWidth(3.0f);
        // As in the outline case of the next test, the far sides sit one pixel inside the given
        // corner: 31 and 23 put sides at 30 and 22.
        g.Rect(8, 6, 31, 23);
    };
    m_pkGfx->InvalidateRect(CGUIRect(0, 0, WIDTH, HEIGHT));
    testing::internal::CaptureStdout();
    m_pkGfx->RedrawGUI();
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    // Sides at x 8 and 30, y 6 and 22, drawn 2.5 pixels wide: red on the side, three
    // quarters red on either neighbour, nothing further out or inside.
    const uint16_t ausAcross[] = {0, 0xB800, 0xF800, 0xB800, 0};
    // Samples five pixels across each side at its middle: x 20 for top and bottom, y 14 for left
    // and right. 0xB800 is 23 in the five-bit red field, against 31 for full red.
    for (int i = -2; i <= 2; ++i)
    {
        EXPECT_EQ(ausAcross[i + 2], m_kBuffer0[(6 + i) * WIDTH + 20]) << i;
        EXPECT_EQ(ausAcross[i + 2], m_kBuffer0[(22 + i) * WIDTH + 20]) << i;
        EXPECT_EQ(ausAcross[i + 2], m_kBuffer0[14 * WIDTH + 8 + i]) << i;
        EXPECT_EQ(ausAcross[i + 2], m_kBuffer0[14 * WIDTH + 30 + i]) << i;
    }
    // The middle of the rectangle is untouched.
    EXPECT_EQ(0, m_kBuffer0[14 * WIDTH + 20]);
}

TEST_F(REdeDivovUVETest, PrimitivesMapOntoOneLibraryCallEach)
{
    const struct
    {
        const char* pcName;
        unsigned int uiColor;  // through the front end, alpha times the factor
        float fAlphaFactor;
        std::function<void(TestWrap&)> fnDraw;
        // Opaque fill 2.7,3.2 to 12.9,8.1: the origin truncates to 2,3 and the size 10.2 x 4.9 to
        // 10 x 4. A width of 2 - 5 = -3 is held at 0. A circle over 10 to 20 by 10 to 20.9 has
        // centre 15,15.45 and radius 5. The outline 0,0,10,5 runs 0 to 9 by 0 to 4.
        std::vector<std::string> kCalls;
        size_t uiErrors;       // log lines of parts not drawn yet
        // Only the translucent line turns blending on. The translucent fill, a polygon with flags
        // 1, leaves it off.
        bool bBlendingAfter;
    } cases[] = {
        {"opaque fill", 0xFF112233u, 1.0f, [](TestWrap& g) { g.FilledRect(2.7f, 3.2f, 12.9f, 8.1f); },
         {"FillRect 10x4 at 2,3 colour FF112233 flags 0"}, 0, false},
        {"fill of negative width", 0xFF112233u, 1.0f, [](TestWrap& g) { g.FilledRect(5, 3, 2, 8); },
         {"FillRect 0x5 at 5,3 colour FF112233 flags 0"}, 0, false},
        {"translucent fill is a polygon, channels unscaled", 0xFF804020u, 0.5f,
         [](TestWrap& g) { g.FilledRect(1, 2, 5, 6); },
         {"DrawPolygon 1,2 5,2 5,6 1,6 colour 7F804020 flags 1"}, 0, false},
        {"opaque line", 0xFF804020u, 1.0f, [](TestWrap& g) { g.Line(1, 2, 3, 4.5f); },
         {"DrawLine 1,2 to 3,4.5 colour FF804020 flags 10001 widths 1 0"}, 0, false},
        {"translucent line scales the channels and blends", 0xFF804020u, 0.5f,
         [](TestWrap& g) { g.Line(1, 2, 3, 4); }, {"DrawLine 1,2 to 3,4 colour 7F402010 flags 10001 widths 1 0"}, 0,
         true},
        {"outline", 0xFF000000u, 1.0f, [](TestWrap& g) { g.Rect(0, 0, 10, 5); },
         {"DrawLine 0,0 to 9,0 colour FF000000 flags 10001 widths 1 0",
          "DrawLine 9,0 to 9,4 colour FF000000 flags 10001 widths 1 0",
          "DrawLine 9,4 to 0,4 colour FF000000 flags 10001 widths 1 0",
          "DrawLine 0,4 to 0,0 colour FF000000 flags 10001 widths 1 0"},
         0, false},
        {"filled circle is a dot", 0xFF804020u, 1.0f, [](TestWrap& g) { g.Ellipse(10, 10, 20, 20.9f, true); },
         {"DrawDot 15,15.45 radius 5 colour FF804020 flags 10001"}, 0, false},
        {"alpha 0 draws nothing", 0x00FFFFFFu, 1.0f,
         [](TestWrap& g) {
             // Every kind of primitive, drawn with alpha 0: none reaches the bitmap and none logs.
             g.FilledRect(0, 0, 5, 5);
             g.Line(0, 0, 5, 5);
             g.Rect(0, 0, 5, 5);
             g.Ellipse(0, 0, 5, 5, true);
             g.Arc(0, 0, 10, 10, 0, 90, 0, true);
             g.Ring(0, 0, 10, 10, 2, 0, 90, 0, false);
         },
         {}, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcName);
        Make(false);
        // Each case has its own wrapper, so the recording bitmap is made anew.
        RecordingBitmap& kBitmap = RecordOnMainScreen();
        // The factor comes first, so setting the colour scales its alpha from 0xFF to 0x7F. For
        // the line the channels are scaled as well, 80,40,20 to 40,20,10, while the polygon keeps
        // them unscaled.
        m_pkGfx->SetGlobalAlphaFactor(c.fAlphaFactor);
        m_pkGfx->SetForegroundColor(c.uiColor);
        // A translucent colour switched blending on: start from off.
        m_pkGfx->GetScreen()->GetRenderState().Set(rUDO_RenderState::rUDO_RS_BLENDING, false);
        testing::internal::CaptureStdout();
        c.fnDraw(*m_pkGfx);
        const std::string kLog = testing::internal::GetCapturedStdout();
        EXPECT_EQ(c.kCalls, kBitmap.m_kCalls);
        EXPECT_EQ(c.uiErrors, CountLines(kLog)) << kLog;
        EXPECT_EQ(c.bBlendingAfter, Blending());
        // Ends this case's wrapper and environment before the next Make.
        TearDown();
    }
}

// Ellipses, arcs and rings are outlines of the library's primitive builder, drawn as
// anti-aliased lines or filled as one polygon; a translucent colour goes in scaled.
TEST_F(REdeDivovUVETest, ShapesAreOutlinesDrawnAsLinesOrOnePolygon)
{
    const struct
    {
        const char* pcName;
        std::function<void(TestWrap&)> fnDraw;
        // The number of DrawLine calls expected: 64 for the circle, 66 for the ring outline.
        size_t uiLines;
        bool bPolygon;
    } cases[] = {
        {"unfilled circle", [](TestWrap& g) { g.Ellipse(10, 10, 20, 20, false); }, 64, false},
        {"filled ellipse", [](TestWrap& g) { g.Ellipse(10, 10, 20, 21, true); }, 0, true},
        {"filled arc", [](TestWrap& g) { g.Arc(0, 0, 10, 10, 0, 90, 0, true); }, 0, true},
        {"ring outline", [](TestWrap& g) { g.Ring(0, 0, 10, 10, 2, 0, 90, 0, false); }, 66, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcName);
        Make(false);
        RecordingBitmap& kBitmap = RecordOnMainScreen();
        // The colour is set before the factor, so its alpha stays 0x80; only the channels show the
        // 0.5, at draw time.
        m_pkGfx->SetForegroundColor(0x80FF0000u);
        m_pkGfx->SetGlobalAlphaFactor(0.5f);
        testing::internal::CaptureStdout();
        c.fnDraw(*m_pkGfx);
        EXPECT_EQ("", testing::internal::GetCapturedStdout());
        size_t uiLines = 0, uiPolygons = 0;
        for (const std::string& kCall : kBitmap.m_kCalls)
        {
            uiLines += kCall.compare(0, 9, "DrawLine ") == 0 ? 1 : 0;
            // The prefix lengths 9 and 20 cover "DrawLine " and "RenderPrimitivePoly " including
            // their spaces.
            uiPolygons += kCall.compare(0, 20, "RenderPrimitivePoly ") == 0 ? 1 : 0;
        }
        EXPECT_EQ(c.uiLines, uiLines);
        // A filled shape is one polygon and no lines; an outline is lines and no polygon.
        EXPECT_EQ(c.bPolygon ? 1u : 0u, uiPolygons);
        // The screen's colour state holds the scaled channels: 0xFF times 0.5 is 0x7F.
        EXPECT_EQ(int(kBitmap.ColorFromARGB(0x80, 0x7F, 0, 0)),
                  m_pkGfx->GetScreen()->GetRenderState().GetInt(rUDO_RenderState::rUDO_RS_COLOR));
        TearDown();
    }
}

TEST_F(REdeDivovUVETest, ForegroundColourIsMirroredIntoEveryScreen)
{
    Make(false);
    // The main screen's state; Make configures no other layer here.
    rUDO_RenderState& kState = m_pkGfx->GetScreen()->GetRenderState();
    m_pkGfx->SetForegroundColor(0x80FF0000u);
    EXPECT_EQ(0x80FF0000u, m_pkGfx->GetForegroundColor());
    EXPECT_EQ(int(m_pkGfx->GetScreen()->ColorFromARGB(0x80, 0xFF, 0, 0)), kState.GetInt(rUDO_RenderState::rUDO_RS_COLOR));
    EXPECT_EQ(0x80, kState.GetInt(rUDO_RenderState::rUDO_RS_ALPHA));
    // The translucent colour switched blending on.
    EXPECT_TRUE(Blending());
    // An opaque colour leaves blending on.
    m_pkGfx->SetForegroundColor(0xFF00FF00u);
    EXPECT_EQ(0xFF, kState.GetInt(rUDO_RenderState::rUDO_RS_ALPHA));
    EXPECT_TRUE(Blending());

    // The previous width 1 comes back, and the new width reaches the screen state.
    EXPECT_EQ(1.0f, m_pkGfx->SetLineWidth(3.0f));
    EXPECT_EQ(3.0f, kState.GetFloat(rUDO_RenderState::rUDO_RS_LINEWIDTH));
    m_pkGfx->SetOptimizedBlit(false);
    // This value was 1 right after creation.
    EXPECT_EQ(0, kState.GetInt(rUDO_RenderState::rUDO_RS_OPTIMIZEDBLIT));
    m_pkGfx->SetFilteredBlit(false);
    // Without filtering, no blit flag is set.
    EXPECT_EQ(0u, m_pkGfx->GetBlitFlags());
    m_pkGfx->SetFilteredBlit(true);
    EXPECT_EQ(rUDO_BLIT_BILINEAR, m_pkGfx->GetBlitFlags());
}

TEST_F(REdeDivovUVETest, ClipRectangleBecomesInclusivePixelsOrTheEmptyClip)
{
    const struct
    {
        const char* pcName;
        CGUIRect kRedrawn;  // the rectangle being redrawn
        float fOffsetX, fOffsetY;
        // Traced: 2.5,3.7,10.2,8.9 truncates to 2,3, and the exclusive 10,8 becomes inclusive 9,7.
        // With offset 10,5, the clip 2,3,12,13 moves to 12,8,22,18, which is 12,8,21,17 inclusive.
        // 5.2 to 5.8 truncates to 5 to 5, no width, so the clip is empty.
        CGUIRect kClip;
        int aiExpected[4];  // inclusive x1, y1, x2, y2; x1 = -1: empty
    } cases[] = {
        {"inside, truncated", CGUIRect(0, 0, 40, 30), 0, 0, CGUIRect(2.5f, 3.7f, 10.2f, 8.9f), {2, 3, 9, 7}},
        {"cut to the redrawn rectangle", CGUIRect(5, 5, 20, 20), 0, 0, CGUIRect(0, 0, 40, 30), {5, 5, 19, 19}},
        {"past right and bottom", CGUIRect(0, 0, 100, 100), 0, 0, CGUIRect(30, 20, 100, 100), {30, 20, 39, 29}},
        {"over the left and top edge", CGUIRect(-10, -10, 100, 100), 0, 0, CGUIRect(-5, -5, 10, 10), {0, 0, 9, 9}},
        {"moved by the rendering offset", CGUIRect(0, 0, 40, 30), 10, 5, CGUIRect(2, 3, 12, 13), {12, 8, 21, 17}},
        {"off the left edge", CGUIRect(-50, -50, 100, 100), 0, 0, CGUIRect(-20, 0, -5, 10), {-1}},
        {"off the top edge", CGUIRect(-50, -50, 100, 100), 0, 0, CGUIRect(0, -20, 10, -5), {-1}},
        {"off the right edge", CGUIRect(-50, -50, 100, 100), 0, 0, CGUIRect(40, 0, 60, 10), {-1}},
        {"off the bottom edge", CGUIRect(-50, -50, 100, 100), 0, 0, CGUIRect(0, 35, 10, 60), {-1}},
        {"no area", CGUIRect(0, 0, 40, 30), 0, 0, CGUIRect(5, 5, 5, 10), {-1}},
        {"less than a pixel", CGUIRect(0, 0, 40, 30), 0, 0, CGUIRect(5.2f, 5, 5.8f, 10), {-1}},
        {"outside a redraw pass", CGUIRect(), 0, 0, CGUIRect(0, 0, 40, 30), {-1}},
    };
    // One wrapper serves all cases; each case sets the redrawn rectangle, then the offset, then
    // the clip.
    Make(false);
    rUDO_Screen* pkScreen = m_pkGfx->GetScreen();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcName);
        // The clip is cut to this rectangle. The last case's CGUIRect() means no pass is running,
        // so its clip is empty.
        m_pkGfx->SetCurrentRect(c.kRedrawn);
        // Set before the clip, which it moves.
        m_pkGfx->SetRenderingOffset(c.fOffsetX, c.fOffsetY);
        m_pkGfx->SetCliprect(c.kClip);
        if (c.aiExpected[0] < 0)
        {
            EXPECT_TRUE(pkScreen->IsClipEmpty());
            continue;
        }
        EXPECT_FALSE(pkScreen->IsClipEmpty());
        EXPECT_EQ(c.aiExpected[0], pkScreen->GetClipX1());
        EXPECT_EQ(c.aiExpected[1], pkScreen->GetClipY1());
        EXPECT_EQ(c.aiExpected[2], pkScreen->GetClipX2());
        EXPECT_EQ(c.aiExpected[3], pkScreen->GetClipY2());
    }
}

TEST_F(REdeDivovUVETest, ImageStoreGrowsAndSizesItsImages)
{
    Make(false);
    std::vector<uint16_t> kPixels(100 * 50, 0);
    std::vector<uint32_t> kPixels32(10 * 10, 0xFF000000u);

    // Requests for 100 or 159 images are refused, and until the store grows ID 82 takes no image.
    EXPECT_FALSE(m_pkGfx->SetNOFImagesImpl(100));
    EXPECT_FALSE(m_pkGfx->SetNOFImagesImpl(159));
    EXPECT_FALSE(m_pkGfx->ImageExists(82));
    m_pkGfx->LoadImg(kPixels.data(), 100, 50, CGUICommonEnums::IMAGE_TYPE_RGB565, 82);
    EXPECT_FALSE(m_pkGfx->ImageExists(82));
    // Growing to 200 leaves the new IDs 82 to 122 without images.
    EXPECT_TRUE(m_pkGfx->SetNOFImagesImpl(200));
    EXPECT_EQ(200u, m_pkGfx->GetNOFImages());
    for (int iID = 82; iID <= 122; ++iID)
        EXPECT_EQ(nullptr, m_pkGfx->GetImage(iID));

    // Sizes: 5 bytes a pixel with transparency, 4 without.
    m_pkGfx->LoadImg(kPixels.data(), 100, 50, CGUICommonEnums::IMAGE_TYPE_RGB565, 122);
    // Negative IDs are stored as in the generic range.
    m_pkGfx->LoadImg(kPixels.data(), 100, 50, CGUICommonEnums::IMAGE_TYPE_RGB565, -77);
    // A BGRA8888 source is held as an RGB32 bitmap.
    m_pkGfx->LoadImg(kPixels32.data(), 10, 10, CGUICommonEnums::IMAGE_TYPE_BGRA8888, 3);
    // An A8 alpha bitmap makes image -77 count 5 bytes a pixel.
    m_pkGfx->GetImage(-77)->m_pkAlpha = m_pkGfx->GetScreen()->CreateBitmap(rUDO_BITMAP_A8, 100, 50, 0, nullptr);
    // 100 x 50 x 4 = 20000, with the alpha bitmap 100 x 50 x 5 = 25000, and 10 x 10 x 4 = 400.
    EXPECT_EQ(20000u, m_pkGfx->GetImageSize(122));
    EXPECT_EQ(25000u, m_pkGfx->GetImageSize(-77));
    EXPECT_EQ(400u, m_pkGfx->GetImageSize(3));
    EXPECT_EQ(unsigned(rUDO_BITMAP_RGB32), m_pkGfx->GetImage(3)->m_pkColor->GetType());
    // ID 4 was never loaded.
    EXPECT_EQ(0u, m_pkGfx->GetImageSize(4));
    EXPECT_EQ(100u, m_pkGfx->GetImgWidth(122));
    EXPECT_EQ(50u, m_pkGfx->GetImgHeight(-77));
    // In place: the bitmap shows the caller's memory.
    EXPECT_EQ(kPixels.data(), m_pkGfx->GetImage(122)->m_pkColor->GetPixels());

    // After unloading, the ID answers as an empty one.
    m_pkGfx->UnloadImg(122);
    EXPECT_FALSE(m_pkGfx->ImageExists(122));
    EXPECT_EQ(0u, m_pkGfx->GetImgWidth(122));
}

TEST_F(REdeDivovUVETest, LoadsThatFailAreLoggedAndLeaveNoImage)
{
    Make(false);
    // The file handler exists as on the board, whichever test of the program ran first.
    CGUIComponentManager::GetInstance().GetResourceFileHandler();
    std::vector<uint16_t> kPixels(16, 0);
    testing::internal::CaptureStdout();
    // The ARGB4444 memory load produces the first error line, and nothing is stored at ID 1.
    m_pkGfx->LoadImg(kPixels.data(), 4, 4, CGUICommonEnums::IMAGE_TYPE_ARGB4444, 1);
    // A missing file logs twice: the file handler's line, then the wrapper's.
    m_pkGfx->LoadImg(eC_String("missing.png"), 2);
    EXPECT_EQ("ERROR: REdeDivovUVE::LoadImg: rUDO could not load memory.\n"
              "ERROR: CGUIResourceFileHandler::Open: Could not find file 'missing.png'.\n"
              "ERROR: REdeDivovUVE::LoadImg: rUDO could not load image 'missing.png'.\n",
              testing::internal::GetCapturedStdout());
    EXPECT_FALSE(m_pkGfx->ImageExists(1));
    EXPECT_FALSE(m_pkGfx->ImageExists(2));
}

// An image that is not there is said whole on a heap of 1 to 700 bytes free, or
// as its caller's line for a text it could not make. (Its name was joined on the
// heap, and the line lost a piece there.)
TEST_F(REdeDivovUVETest, AnImageThatIsNotThereIsSaidWholeOnADryHeap)
{
    Make(false);
    CGUIComponentManager::GetInstance().GetResourceFileHandler();
    const eC_String kMissing("missing.png");
    // These two lines, with the file name whole, are what the load must print.
    EXPECT_TRUE(DryHeapLines::WalkDryHeaps({"ERROR: CGUIResourceFileHandler::Open: Could not find file 'missing.png'.\n",
                                            "ERROR: REdeDivovUVE::LoadImg: rUDO could not load image 'missing.png'.\n"},
                                           [&]() { m_pkGfx->LoadImg(kMissing, 2); }));
    EXPECT_FALSE(m_pkGfx->ImageExists(2));
}

TEST_F(REdeDivovUVETest, BlitChoosesByPlacementAndAlpha)
{
    const struct
    {
        const char* pcName;
        int iImage;  // 1 opaque 10 x 10, 2 with an A8 alpha bitmap, 3 a 1 x 20 strip
        // 10.7 x 10.2 truncates to 10 x 10, the source size, so it is a plain Blit at 3,4 (from
        // 3.9,4.2). 11 x 10 differs, so it is a StretchBlit. 9.3 is stretched to its ceiling, 10.
        float fX, fY, fWidth, fHeight, fAngle;
        // Rotation is about x + width/2, y + height/2: 100 + 5, 50 + 5 gives 105,55. 20 x 10 at
        // 0,0 gives 10,5 with scale 20/10, 10/10 = 2,1. Degrees go in as radians: 90 as 1.570796
        // and 45 as 0.785398.
        const char* pcCall;
    } cases[] = {
        {"destination truncated to the source size", 1, 3.9f, 4.2f, 10.7f, 10.2f, 0,
         "Blit src 6 10x10 from 0,0 at 3,4 flags 40000 alpha 200 key 0"},
        {"a pixel wider is stretched", 1, 3.9f, 4.2f, 11, 10, 0,
         "StretchBlit src 6 10x10 from 0,0 to 11x10 at 3,4 flags 40000 alpha 200 key 0"},
        {"smaller, stretched to the ceiling", 1, 0, 0, 9.3f, 10, 0,
         "StretchBlit src 6 10x10 from 0,0 to 10x10 at 0,0 flags 40000 alpha 200 key 0"},
        {"turned about the centre", 1, 100, 50, 10, 10, 90,
         "RotBlit src 6 10x10 from 0,0 about 105,55 angle 1.570796 flags 40000 scale 1,1 pivot 0.5,0.5 alpha 200 "
         "key 0"},
        {"alpha bitmap, plain", 2, 1, 2, 10, 10, 0, "BlitAlpha src 6 alpha 5 10x10 from 0,0 at 1,2 flags 40000 alpha 200"},
        {"alpha bitmap, stretched", 2, 1, 2, 20, 5, 0,
         "StretchBlitAlpha src 6 alpha 5 10x10 from 0,0 to 20x5 at 1,2 flags 40000 alpha 200"},
        {"alpha bitmap, turned", 2, 0, 0, 20, 10, 45,
         "RotBlitAlpha src 6 alpha 5 10x10 from 0,0 about 10,5 angle 0.785398 flags 40000 scale 2,1 pivot 0.5,0.5 "
         "alpha 200"},
        {"a one-pixel source is not filtered", 3, 0, 0, 5, 20, 0,
         "StretchBlit src 6 1x20 from 0,0 to 5x20 at 0,0 flags 0 alpha 200 key 0"},
    };
    Make(false);
    std::vector<uint16_t> kPixels(10 * 10, 0);
    std::vector<uint16_t> kStrip(20, 0);
    m_pkGfx->LoadImg(kPixels.data(), 10, 10, CGUICommonEnums::IMAGE_TYPE_RGB565, 1);
    m_pkGfx->LoadImg(kPixels.data(), 10, 10, CGUICommonEnums::IMAGE_TYPE_RGB565, 2);
    m_pkGfx->LoadImg(kStrip.data(), 1, 20, CGUICommonEnums::IMAGE_TYPE_RGB565, 3);
    // Image 2 gets an A8 alpha bitmap, so its blits take the Alpha forms.
    m_pkGfx->GetImage(2)->m_pkAlpha = m_pkGfx->GetScreen()->CreateBitmap(rUDO_BITMAP_A8, 10, 10, 0, nullptr);
    RecordingBitmap& kBitmap = RecordOnMainScreen();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pcName);
        kBitmap.m_kCalls.clear();
        // The strip is 1 x 20; the other images are 10 x 10.
        const unsigned int uiSize = c.iImage == 3 ? 1 : 10;
        testing::internal::CaptureStdout();
        m_pkGfx->BlitImgExtImpl(c.iImage, 0, 0, uiSize, c.iImage == 3 ? 20 : 10, c.fX, c.fY, c.fWidth, c.fHeight, 200,
                                c.fAngle, 0.5f, 0.5f);
        EXPECT_EQ(0u, CountLines(testing::internal::GetCapturedStdout()));
        EXPECT_EQ(std::vector<std::string>{c.pcCall}, kBitmap.m_kCalls);
        // Even after the strip's call without filtering, the wrapper's flags stay bilinear.
        EXPECT_EQ(rUDO_BLIT_BILINEAR, m_pkGfx->GetBlitFlags());
    }
}

TEST_F(REdeDivovUVETest, MemoryBlitTakesTheAlphaOfItsPixels)
{
    const struct
    {
        uint32_t uiPixel;
        const char* pcCall;
    } cases[] = {
        {0xFF123456u, "Blit src 4 2x2 from 0,0 at 5,6 flags 40000 alpha 255 key 0"},
        {0x80123456u, "BlitAlpha src 4 alpha none 2x2 from 0,0 at 5,6 flags 40000 alpha 255"},
    };
    Make(false);
    RecordingBitmap& kBitmap = RecordOnMainScreen();
    for (const auto& c : cases)
    {
        kBitmap.m_kCalls.clear();
        // Three opaque black pixels; only the last one varies.
        std::vector<uint32_t> kPixels(4, 0xFF000000u);
        kPixels[3] = c.uiPixel;
        m_pkGfx->BlitMemoryImpl(kPixels.data(), 0, 0, 2, 2, 5, 6, 2, 2, 255, 0, 0.5f, 0.5f);
        // All pixels opaque give a plain Blit. One translucent pixel makes it BlitAlpha with no
        // alpha bitmap.
        EXPECT_EQ(std::vector<std::string>{c.pcCall}, kBitmap.m_kCalls);
    }
}

TEST_F(REdeDivovUVETest, GlyphIsPaintedInTheForegroundColourThroughItsCoverage)
{
    Make(false);
    RecordingBitmap& kBitmap = RecordOnMainScreen();
    // One coverage byte per pixel of a 3 x 2 glyph.
    unsigned char aubCoverage[6] = {0, 64, 128, 192, 255, 0};
    CGUIImageData kGlyph;
    // Borrowed, so the array stays the test's.
    kGlyph.SetMemoryType(CGUIImageData::MEMORY_BORROWED);
    kGlyph.SetWidth(3);
    kGlyph.SetHeight(2);
    kGlyph.SetData(aubCoverage);
    m_pkGfx->SetForegroundColor(0x80FF0000u);
    testing::internal::CaptureStdout();
    // The position truncates to 4,5.
    m_pkGfx->BlitImgExtImpl(kGlyph, 4.7f, 5.2f);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    // The coverage goes in as a mask with pitch 3, its width, painted in the foreground colour
    // with that colour's alpha 0x80 = 128.
    EXPECT_EQ(std::vector<std::string>{"BlitColor mask 5 3x2 pitch 3 3x2 from 0,0 at 4,5 colour 80FF0000 flags "
                                       "40000 alpha 128"},
              kBitmap.m_kCalls);
}

TEST_F(REdeDivovUVETest, DestroyedScreensLeaveNothingToWalk)
{
    Make(false);
    // Removes every layer screen and the render bitmap.
    m_pkGfx->DestroyScreen();
    EXPECT_EQ(nullptr, m_pkGfx->GetScreen());
    EXPECT_EQ(nullptr, m_pkGfx->GetRenderBitmap());
    EXPECT_EQ(0u, m_pkGfx->GetNumberOfLayerScreens());
    // Each of these calls runs with no screens. Refresh returns false and the render bitmap stays
    // null.
    m_pkGfx->SetForegroundColor(0x80FFFFFFu);
    m_pkGfx->SetLineWidth(2.0f);
    m_pkGfx->SetOptimizedBlit(true);
    m_pkGfx->SetCurrentRect(CGUIRect(0, 0, 4, 4));
    EXPECT_FALSE(m_pkGfx->Refresh(CGfxWrap::REFRESH_SINGLE));
    m_pkGfx->FilledRect(0, 0, 4, 4);
    m_pkGfx->SetTargetLayer(0);
    EXPECT_EQ(nullptr, m_pkGfx->GetRenderBitmap());
}

TEST_F(REdeDivovUVETest, RenderBitmapAndTargetLayer)
{
    Make(false);
    rUDO_Screen* pkMain = m_pkGfx->GetScreen();
    // A null render bitmap falls back to the main screen.
    m_pkGfx->SetRenderBitmap(nullptr);
    EXPECT_EQ(pkMain, m_pkGfx->GetRenderBitmap());
    RecordingBitmap& kBitmap = RecordOnMainScreen();
    // An unknown layer leaves the render bitmap as it was.
    m_pkGfx->SetTargetLayer(99);
    EXPECT_EQ(&kBitmap, m_pkGfx->GetRenderBitmap());
    // Layer 0 selects the main screen again.
    m_pkGfx->SetTargetLayer(0);
    EXPECT_EQ(pkMain, m_pkGfx->GetRenderBitmap());
}

TEST(REdeDivovUVECreation, RefusedWithoutEnvironmentOrWhenAWrapperExists)
{
    testing::internal::CaptureStdout();
    EXPECT_FALSE(REdeDivovUVE::CreateInstance(nullptr));
    EXPECT_EQ("ERROR: no valid GfxEnv.\n", testing::internal::GetCapturedStdout());

    std::vector<uint16_t> kBuffer(4 * 4);
    void* apBuffers[1] = {kBuffer.data()};
    RecordingGfxEnv kEnv(CGUICommonEnums::IMAGE_TYPE_RGB565, 4, 4, 1, apBuffers);
    ASSERT_TRUE(REdeDivovUVE::CreateInstance(&kEnv));
    // Refused while a wrapper exists.
    EXPECT_FALSE(REdeDivovUVE::CreateInstance(&kEnv));
    CGfxWrap::DeleteInstance();

    // A main layer in a format without a bitmap class has no screen.
    RecordingGfxEnv kBadEnv(CGUICommonEnums::IMAGE_TYPE_ARGB4444, 4, 4, 1, apBuffers);
    testing::internal::CaptureStdout();
    // A main layer in ARGB4444 logs and then throws.
    EXPECT_THROW(REdeDivovUVE::CreateInstance(&kBadEnv), CGUIException);
    EXPECT_EQ("ERROR: REdeDivovUVE::InitMainLayer: the main layer has no screen.\n",
              testing::internal::GetCapturedStdout());
    CGfxWrap::DeleteInstance();
}

namespace
{
// The RGB565 rules written out: an opaque fill packs the top bits of each channel; a
// blit by the source's alpha a moves each channel, widened by a shift, toward the
// source by the even weight (a + 1) & ~1 over 256, rounding down.
uint16_t Pack565(uint32_t uiColor)
{
    // Takes the top 5 red bits (19 to 23), 6 green bits (10 to 15) and 5 blue bits (3 to 7).
    // 0xFF204080 gives 4 << 11 | 16 << 5 | 16 = 0x2210.
    return static_cast<uint16_t>(((uiColor >> 19) & 0x1F) << 11 | ((uiColor >> 10) & 0x3F) << 5 |
                                 ((uiColor >> 3) & 0x1F));
}

int MixDown(int iDestination, int iSource, int iWeight)
{
    const int iProduct = iWeight * (iSource - iDestination);
    // Negative products round toward minus infinity: -100 gives -(355 / 256) = -1, not 0.
    return iDestination + (iProduct >= 0 ? iProduct / 256 : -((-iProduct + 255) / 256));
}

uint16_t BlendOnto565(uint16_t usDestination, uint32_t uiSource)
{
    // Alpha 0x80 and 0x7F both give weight 128; 0xFF gives 256 and 0 gives 0.
    const int iWeight = (int(uiSource >> 24) + 1) & ~1;
    // Red and blue are widened by 8 and green by 4 before mixing, then narrowed by the same shift.
    const int r = MixDown((usDestination >> 11) * 8, (uiSource >> 16) & 0xFF, iWeight) >> 3;
    const int g = MixDown(((usDestination >> 5) & 0x3F) * 4, (uiSource >> 8) & 0xFF, iWeight) >> 2;
    const int b = MixDown((usDestination & 0x1F) * 8, uiSource & 0xFF, iWeight) >> 3;
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

struct BoardGuard
{
    // The wrapper goes first, as it points at the environment, then the environment, then the host
    // display.
    ~BoardGuard()
    {
        CGfxWrap::DeleteInstance();
        CGfxEnv::DeleteInstance();
        HostDisplay_Stop();
    }
};
}  // namespace

TEST(REdeDivovUVEOnTheBoard, OnePassOfFillsAndBlitsIsShownAndCopiedBack)
{
    TestClock kClock;
    // Declared after the clock, so the guard's teardown runs before the clock goes.
    BoardGuard kGuard;
    const unsigned int W = HOST_LCD_WIDTH, H = HOST_LCD_HEIGHT;
    // Removes whatever environment is registered, so the VDC0 one can be created.
    CGUIComponentManager::GetInstance().DeleteGfxEnv();
    ASSERT_TRUE(CGfxEnvVDC0::CreateInstance(1, CGUICommonEnums::IMAGE_TYPE_RGB565, W, H, 2, RZAFrameBuffers, false));
    CGfxEnv& kEnv = CGUIComponentManager::GetInstance().GetGfxEnv();
    // Layers are set up before the wrapper makes its screens.
    kEnv.InitLayers();
    TestWrap* pkGfx = new TestWrap(&kEnv, nullptr);
    pkGfx->CreateScreen();

    // An RGB565 image of 8 x 6 in the test's memory and a translucent ARGB32 buffer.
    std::vector<uint16_t> kImage(8 * 6);
    // Values derived from the index, so a misplaced or altered pixel shows.
    for (size_t i = 0; i < kImage.size(); ++i)
        kImage[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
    pkGfx->LoadImg(kImage.data(), 8, 6, CGUICommonEnums::IMAGE_TYPE_RGB565, 5);
    std::vector<uint32_t> kOverlay(4 * 4);
    // Alpha is i x 16, from 0 to 240 across the 16 pixels, and the lowest byte carries i.
    for (size_t i = 0; i < kOverlay.size(); ++i)
        kOverlay[i] = static_cast<uint32_t>(i * 16) << 24 | 0x00F04010u | static_cast<uint32_t>(i);
    // A glyph's coverage, drawn opaque and half transparent: the screens' optimised
    // loops paint it.
    unsigned char aubGlyph[5 * 3] = {0, 3, 4, 64, 128, 200, 251, 252, 255, 17, 90, 0, 255, 1, 33};
    CGUIImageData kGlyph;
    kGlyph.SetMemoryType(CGUIImageData::MEMORY_BORROWED);
    kGlyph.SetWidth(5);
    kGlyph.SetHeight(3);
    kGlyph.SetData(aubGlyph);
    const uint32_t auiGlyphColors[2] = {0xFFE03010u, 0x80F0F0F0u};

    const CGUIRect kScreen(0, 0, float(W), float(H));
    pkGfx->m_fnScene = [&](TestWrap& g) {
        g.SetCliprect(kScreen);
        g.SetForegroundColor(0xFF204080u);
        g.FilledRect(kScreen);
        g.SetForegroundColor(0xFFE0C010u);
        g.FilledRect(CGUIRect(100, 50, 300, 200));
        // The clip cuts the green fill of 380 to 500 by 80 to 200 down to 400 to 450 by 100 to
        // 150.
        g.SetCliprect(CGUIRect(400, 100, 450, 150));
        g.SetForegroundColor(0xFF00FF00u);
        g.FilledRect(CGUIRect(380, 80, 500, 200));
        g.SetCliprect(kScreen);
        // The opaque RGB565 image is copied pixel for pixel to 600,300.
        g.BlitImg(5, 600, 300);
        // At 120,60 the overlay lies inside the 100 to 300 by 50 to 200 fill and blends over it.
        g.BlitMemoryImpl(kOverlay.data(), 0, 0, 4, 4, 120, 60, 4, 4, 255, 0, 0.5f, 0.5f);
        g.SetForegroundColor(auiGlyphColors[0]);
        // Positions truncate to 700,400 and 710,400, ten columns apart.
        g.BlitImgExtImpl(kGlyph, 700.7f, 400.2f);
        g.SetForegroundColor(auiGlyphColors[1]);
        g.BlitImgExtImpl(kGlyph, 710.0f, 400.9f);
    };
    pkGfx->InvalidateRect(kScreen);
    pkGfx->RedrawGUI();

    std::vector<uint16_t> kExpected(size_t(W) * H, Pack565(0xFF204080u));
    const auto kFill = [&](unsigned x1, unsigned y1, unsigned x2, unsigned y2, uint32_t uiColor) {
        for (unsigned y = y1; y < y2; ++y)
            for (unsigned x = x1; x < x2; ++x)
                kExpected[size_t(y) * W + x] = Pack565(uiColor);
    };
    kFill(100, 50, 300, 200, 0xFFE0C010u);
    kFill(400, 100, 450, 150, 0xFF00FF00u);
    // The image's pixels stand as they are.
    for (unsigned y = 0; y < 6; ++y)
        for (unsigned x = 0; x < 8; ++x)
            kExpected[size_t(300 + y) * W + 600 + x] = kImage[y * 8 + x];
    for (unsigned y = 0; y < 4; ++y)
        for (unsigned x = 0; x < 4; ++x)
        {
            uint16_t& usPixel = kExpected[size_t(60 + y) * W + 120 + x];
            // Blends over the fill colour already expected there.
            usPixel = BlendOnto565(usPixel, kOverlay[y * 4 + x]);
        }
    for (unsigned int i = 0; i < 2; ++i)
        for (unsigned y = 0; y < 3; ++y)
            for (unsigned x = 0; x < 5; ++x)
            {
                uint16_t& usPixel = kExpected[size_t(400 + y) * W + 700 + 10 * i + x];
                const int iAlpha = int(auiGlyphColors[i] >> 24);
                const int w6 = PixelRef::Loops::Weight6Even(aubGlyph[y * 5 + x]);
                // The opaque colour uses the coverage weight alone; the half-transparent one
                // combines alpha 0x80 with it.
                usPixel = static_cast<uint16_t>(PixelRef::Loops::Mix565(
                    usPixel, Pack565(auiGlyphColors[i]), iAlpha == 255 ? w6 : PixelRef::Loops::Combined(iAlpha, w6)));
            }

    // Compares the expected frame with the one the host display shows.
    EXPECT_EQ(0, CountShownFrameDifferences(kExpected, W, H));

    // Two more passes each redraw only a small area, into the other buffer each time;
    // the copy-back brings what the pass before drew into the buffer drawn next, so each
    // shown frame is whole.
    const struct
    {
        // The second area overlaps the first at 25 to 30 by 20 to 30.
        unsigned int x1, y1, x2, y2;
        uint32_t uiColor;
    } akPasses[] = {{10, 10, 30, 30, 0xFFFF0000u}, {25, 20, 60, 41, 0xFF0000FFu}};
    for (const auto& kPass : akPasses)
    {
        const CGUIRect kArea(float(kPass.x1), float(kPass.y1), float(kPass.x2), float(kPass.y2));
        const uint32_t uiColor = kPass.uiColor;
        pkGfx->m_fnScene = [kArea, uiColor](TestWrap& g) {
            g.SetCliprect(kArea);
            g.SetForegroundColor(uiColor);
            // The fill is larger than the area, and the clip keeps it inside.
            g.FilledRect(CGUIRect(0, 0, 100, 100));
        };
        pkGfx->InvalidateRect(kArea);
        pkGfx->RedrawGUI();
        // The expected frame changes only within the area.
        kFill(kPass.x1, kPass.y1, kPass.x2, kPass.y2, uiColor);
        EXPECT_EQ(0, CountShownFrameDifferences(kExpected, W, H));
        // The host shows the screen's display bitmap.
        EXPECT_EQ(HostDisplay_GetShownBuffer(VDC_LAYER_ID_3), pkGfx->GetScreen()->GetDisplayBitmap()->GetPixels());
    }
}

// A PNG packed into the resource image is decoded by the wrapper's image load, split
// into RGB565 colours and an A8 alpha plane, and blitted onto the shown frame: opaque
// pixels as the display's conversion of their colour, transparent ones not at all.
TEST(REdeDivovUVEOnTheBoard, APackedPngIsShown)
{
    TestClock kClock;
    BoardGuard kGuard;
    const unsigned int W = HOST_LCD_WIDTH, H = HOST_LCD_HEIGHT;
    const unsigned int uiPngWidth = 7, uiPngHeight = 5;
    TestImages::PngSpec kSpec;
    kSpec.uiWidth = uiPngWidth;
    kSpec.uiHeight = uiPngHeight;
    kSpec.iColorType = PNG_COLOR_TYPE_RGB_ALPHA;
    TestImages::FillSamples(kSpec, 4, 7);
    // Alpha only fully on or off, in a pattern, so no blend rule enters the result.
    for (unsigned int i = 0; i < uiPngWidth * uiPngHeight; ++i)
        kSpec.vSamples[4 * i + 3] = (i % 3 == 1) ? 0u : 255u;
    const TestImages::Bytes_t kPng = TestImages::EncodePng(kSpec);
    ASSERT_FALSE(kPng.empty());
    CResourceImageBuilder kBuilder;
    // Packed under the name LoadImg uses below.
    ASSERT_TRUE(kBuilder.AddFile("logo.png", kPng));
    TestImages::Bytes_t kPacked;
    ASSERT_TRUE(kBuilder.Build(kPacked));
    CGUIResourceFileHandler& kFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    // From here on, the file handler finds files in the packed data.
    ASSERT_TRUE(kFiles.SetResourceData(kPacked.data(), static_cast<unsigned int>(kPacked.size())));

    CGUIComponentManager::GetInstance().DeleteGfxEnv();
    ASSERT_TRUE(CGfxEnvVDC0::CreateInstance(1, CGUICommonEnums::IMAGE_TYPE_RGB565, W, H, 2, RZAFrameBuffers, false));
    CGfxEnv& kEnv = CGUIComponentManager::GetInstance().GetGfxEnv();
    kEnv.InitLayers();
    TestWrap* pkGfx = new TestWrap(&kEnv, nullptr);
    pkGfx->CreateScreen();
    // Loaded by name from the resource data into ID 9.
    pkGfx->LoadImg(eC_String("logo.png"), 9);
    ASSERT_EQ(uiPngWidth, pkGfx->GetImgWidth(9));
    ASSERT_EQ(uiPngHeight, pkGfx->GetImgHeight(9));

    const CGUIRect kScreen(0, 0, float(W), float(H));
    const uint32_t uiBackground = 0xFF204080u;
    pkGfx->m_fnScene = [&](TestWrap& g) {
        g.SetCliprect(kScreen);
        g.SetForegroundColor(uiBackground);
        g.FilledRect(kScreen);
        // Blitted with its top-left corner at 200,100.
        g.BlitImg(9, 200, 100);
    };
    pkGfx->InvalidateRect(kScreen);
    pkGfx->RedrawGUI();

    std::vector<uint16_t> kExpected(size_t(W) * H, Pack565(uiBackground));
    // Each opaque pixel is expected as the RGB565 conversion of its colour at 200 + column, 100 +
    // row; transparent ones keep the background.
    for (unsigned int i = 0; i < uiPngWidth * uiPngHeight; ++i)
        if (kSpec.vSamples[4 * i + 3] == 255u)
            kExpected[size_t(100 + i / uiPngWidth) * W + 200 + i % uiPngWidth] = TestImages::ToRGB565(
                kSpec.vSamples[4 * i] << 16 | kSpec.vSamples[4 * i + 1] << 8 | kSpec.vSamples[4 * i + 2]);
    EXPECT_EQ(0, CountShownFrameDifferences(kExpected, W, H));
    pkGfx->UnloadImg(9);
    // Releases the image and the resource data before the guard ends the wrapper.
    kFiles.DeInit();
}
