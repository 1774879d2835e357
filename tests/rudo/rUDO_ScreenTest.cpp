/*
 * Exercises the screen, a bitmap that holds several pixel buffers, draws into its active buffer
 * while another is shown, and moves both roles on each Flip. A fixture builds a two-buffer A8
 * screen over zeroed member frames, so each test can see which frame a call wrote. Other tests
 * cover screens the library allocates, a subclass whose ShowBuffer override records what Flip asks
 * it to show, bitmaps created through a screen, and the unpremultiply table with PostDivideARGB32.
 * Every screen and bitmap a test makes is released before it ends, inside a RudoLibraryGuard that
 * lasts for the test.
 */
#include "tests/support/TestBitmap.h"

#include "rudo/rUDO.h"
#include "rudo/rUDO_Screen.h"

#include "comps/eC/code/eC_Memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Fixture screen size in pixels. An A8 frame takes one byte a pixel, so each frame is W * H = 32
// bytes with a pitch of W.
const unsigned int W = 8;
const unsigned int H = 4;

// The library object and a screen with two A8 buffers over given memory.
class TwoBufferScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Zeroing both frames lets the tests tell written pixels from untouched ones, e.g. that a
        // draw into buffer 0 left buffer 1 at 0.
        std::memset(m_aubFrames, 0, sizeof m_aubFrames);
        void* apBuffers[2] = {m_aubFrames[0], m_aubFrames[1]};
        // Creation flags are 1 rather than 0: with 0 the screen also owns given memory and frees
        // it on Release, as a later test shows.
        m_pkScreen = m_kLibrary.Get()->CreateScreen(rUDO_BITMAP_A8, W, H, 2, apBuffers, 1);
        ASSERT_NE(nullptr, m_pkScreen);
    }
    void TearDown() override
    {
        // SetUp's ASSERT may have returned before any screen existed, so Release is only called on
        // a real one.
        if (m_pkScreen != nullptr)
            m_pkScreen->Release();
    }

    RudoLibraryGuard m_kLibrary;
    unsigned char m_aubFrames[2][W * H];
    rUDO_Screen* m_pkScreen = nullptr;
};
}

TEST_F(TwoBufferScreen, DrawsIntoTheActiveBufferAndFlipsTheTwo)
{
    EXPECT_EQ(1u, m_pkScreen->GetIdentifier());
    EXPECT_EQ(rUDO_BITMAP_A8, m_pkScreen->GetType());
    EXPECT_EQ(m_pkScreen, m_pkScreen->GetScreen());
    EXPECT_EQ(2u, m_pkScreen->GetBufferCount());
    ASSERT_EQ(m_aubFrames[0], m_pkScreen->GetBuffer(0)->GetPixels());
    ASSERT_EQ(m_aubFrames[1], m_pkScreen->GetBuffer(1)->GetPixels());
    // Index 2 is one past the two buffers, so null comes back.
    EXPECT_EQ(nullptr, m_pkScreen->GetBuffer(2));
    EXPECT_EQ(m_pkScreen, m_pkScreen->GetBuffer(0)->GetScreen());

    // Buffer 0 is drawn while buffer 1 is shown.
    EXPECT_EQ(m_pkScreen->GetBuffer(0), m_pkScreen->GetActiveBitmap());
    // After creation the active index is 0 and the display index is 1, so Lock and GetPixels point
    // into the first frame.
    EXPECT_EQ(m_pkScreen->GetBuffer(1), m_pkScreen->GetDisplayBitmap());
    EXPECT_EQ(m_aubFrames[0], m_pkScreen->Lock());
    EXPECT_EQ(m_aubFrames[0], m_pkScreen->GetPixels());
    EXPECT_EQ(W, m_pkScreen->GetPitch());
    EXPECT_TRUE(m_pkScreen->IsLocked());
    // Fills the whole screen, W by H at (0,0). On an A8 target the colour becomes one grey byte,
    // 63 here, which is read back from frame 0 only.
    m_pkScreen->FillRect(W, H, 0, 0, 0xFF0000FF, 0); // blue: grey 63
    m_pkScreen->Unlock(0, 0, W - 1, H - 1);
    EXPECT_FALSE(m_pkScreen->GetActiveBitmap()->IsLocked());
    EXPECT_TRUE(m_pkScreen->IsLocked()); // mirrored only by Lock, SetActiveBuffer and Flip
    // Frame 1 still at 0 shows the fill reached only the active buffer.
    EXPECT_EQ(63, m_aubFrames[0][0]);
    EXPECT_EQ(0, m_aubFrames[1][0]);

    // Flip swaps the roles to active 1 and display 0 and clears the screen's lock flag, so drawing
    // now goes to frame 1.
    m_pkScreen->Flip(0);
    EXPECT_EQ(1u, m_pkScreen->GetActiveIndex());
    EXPECT_EQ(0u, m_pkScreen->GetDisplayIndex());
    EXPECT_EQ(m_aubFrames[1], m_pkScreen->GetPixels());
    EXPECT_FALSE(m_pkScreen->IsLocked());
    // Clear writes only the new active frame: its last byte becomes 200 while frame 0 keeps the 63
    // of the fill.
    m_pkScreen->Clear(200);
    EXPECT_EQ(200, m_aubFrames[1][W * H - 1]);
    EXPECT_EQ(63, m_aubFrames[0][W * H - 1]);

    // With two buffers, a second Flip brings both indices back to where they started.
    m_pkScreen->Flip(0);
    EXPECT_EQ(0u, m_pkScreen->GetActiveIndex());
    EXPECT_EQ(1u, m_pkScreen->GetDisplayIndex());
    EXPECT_EQ(m_aubFrames[0], m_pkScreen->GetPixels());

    // Indices beyond the buffers are ignored.
    m_pkScreen->ShowBuffer(5);
    m_pkScreen->SetActiveBuffer(2);
    // Both indices are unchanged after the out-of-range calls.
    EXPECT_EQ(0u, m_pkScreen->GetActiveIndex());
    EXPECT_EQ(1u, m_pkScreen->GetDisplayIndex());
    // An in-range SetActiveBuffer moves drawing to frame 1 without a Flip.
    m_pkScreen->SetActiveBuffer(1);
    EXPECT_EQ(m_aubFrames[1], m_pkScreen->GetPixels());
}

TEST_F(TwoBufferScreen, CopyBufferBringsARectangleOfTheShownBufferOver)
{
    // i + 1 runs from 1 to 32, so no source byte is 0 and every copied pixel differs from the
    // zeroed active frame.
    for (unsigned int i = 0; i < W * H; ++i)
        m_aubFrames[1][i] = static_cast<unsigned char>(i + 1);
    // The arguments are x, y, width and height. Columns 2..4 and rows 1..2 of the shown frame 1 go
    // to the same place in active frame 0, and the loop below checks this pixel by pixel.
    m_pkScreen->CopyBuffer(2, 1, 3, 2);
    for (unsigned int y = 0; y < H; ++y)
    {
        for (unsigned int x = 0; x < W; ++x)
        {
            bool bInside = x >= 2 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(bInside ? m_aubFrames[1][y * W + x] : 0, m_aubFrames[0][y * W + x]) << x << "," << y;
        }
    }
    // CopyBuffer leaves the active buffer unlocked when it returns.
    EXPECT_FALSE(m_pkScreen->GetActiveBitmap()->IsLocked());

    // A rectangle reaching past the screen is cut to it; a negative position is a
    // source position beyond the buffer and copies nothing.
    m_pkScreen->CopyBuffer(2, 2, 100, 100);
    // 100 x 100 at (2,2) is cut to columns 2..7 and rows 2..3, so W - 2 = 6 bytes of each of those
    // two rows must match.
    EXPECT_EQ(0, std::memcmp(m_aubFrames[1] + 2 * W + 2, m_aubFrames[0] + 2 * W + 2, W - 2));
    EXPECT_EQ(0, std::memcmp(m_aubFrames[1] + 3 * W + 2, m_aubFrames[0] + 3 * W + 2, W - 2));
    // Cleared again so that any byte the negative calls copied would show.
    std::memset(m_aubFrames[0], 0, sizeof m_aubFrames[0]);
    m_pkScreen->CopyBuffer(-1, 0, 4, 4);
    // A negative width copies nothing either.
    m_pkScreen->CopyBuffer(0, 0, -4, 4);
    EXPECT_EQ(0, m_aubFrames[0][0]);
    EXPECT_EQ(0, m_aubFrames[0][W + 1]);
}

TEST_F(TwoBufferScreen, ClipAndViewGoToTheScreenAndEveryBuffer)
{
    // Clip corners (1,1) to (5,2), both inclusive, checked through X1 and Y2 here and through the
    // fill below.
    m_pkScreen->SetCliprect(1, 1, 5, 2);
    // No argument is 5, so the expected view centre x of 5 is a value SetView derives; the far
    // value 100 comes back as given.
    m_pkScreen->SetView(1.0f, rUDO_Vector2(2.0f, 1.0f), rUDO_Vector2(1.0f, 0.0f), 2.0f, 100.0f, 90.0f);
    // The screen itself and both of its buffers must report the same clip and view.
    for (rUDO_Bitmap* pkBitmap : {static_cast<rUDO_Bitmap*>(m_pkScreen), m_pkScreen->GetBuffer(0),
                                  m_pkScreen->GetBuffer(1)})
    {
        EXPECT_EQ(1, pkBitmap->GetClipX1());
        EXPECT_EQ(2, pkBitmap->GetClipY2());
        EXPECT_FLOAT_EQ(5.0f, pkBitmap->GetViewCenter().x);
        EXPECT_FLOAT_EQ(100.0f, pkBitmap->GetFar());
    }
    m_pkScreen->FillRect(W, H, 0, 0, 0xFFFFFFFF, 0);
    // (0,0) lies left of the clip and (1,3) below its last row, 2, so both stay 0, while (1,1)
    // inside the clip gets white as 255.
    EXPECT_EQ(0, m_aubFrames[0][0]);
    EXPECT_EQ(255, m_aubFrames[0][1 * W + 1]);
    EXPECT_EQ(0, m_aubFrames[0][3 * W + 1]);

    // An empty clip lets nothing through on any buffer.
    m_pkScreen->SetEmptyCliprect();
    // Flip makes frame 1 active, so the fill below shows the empty clip was set on that buffer
    // too, not only on the one active when it was set.
    m_pkScreen->Flip(0);
    m_pkScreen->FillRect(W, H, 0, 0, 0xFFFFFFFF, 0);
    EXPECT_EQ(std::string(W * H, '\0'), std::string(reinterpret_cast<char*>(m_aubFrames[1]), W * H));
}

TEST(rUDO_Screen, BuffersAndIndicesOfScreensTheLibraryAllocates)
{
    RudoLibraryGuard kLibrary;
    // Identifier 42 and three 4 x 4 A8 buffers the library allocates.
    rUDO_Screen* pkScreen = kLibrary.Get()->CreateScreen(42, rUDO_BITMAP_A8, 4, 4, 3, 8);
    ASSERT_NE(nullptr, pkScreen);
    EXPECT_EQ(42u, pkScreen->GetIdentifier());
    EXPECT_EQ(0u, pkScreen->GetActiveIndex());
    // A new screen draws into buffer 0 and shows the last one, 2.
    EXPECT_EQ(2u, pkScreen->GetDisplayIndex());
    // Each Flip moves both indices on by one modulo 3, with the shown buffer one behind the active
    // one: after the first Flip, active is 1 and display is 0; after the third, they are back at 0
    // and 2.
    for (unsigned int uiFlip = 1; uiFlip <= 3; ++uiFlip)
    {
        pkScreen->Flip(0);
        EXPECT_EQ(uiFlip % 3, pkScreen->GetActiveIndex());
        EXPECT_EQ((uiFlip + 2) % 3, pkScreen->GetDisplayIndex());
    }
    // The render states belong to the screen, and its texture frame is in place.
    EXPECT_EQ(pkScreen, pkScreen->GetRenderState().GetOwner());
    EXPECT_NE(nullptr, pkScreen->GetRenderState().GetPointer(rUDO_RenderState::rUDO_RS_TEXFRAME));
    EXPECT_FALSE(pkScreen->GetRenderState().GetBool(rUDO_RenderState::rUDO_RS_TEXFRAMEVALID));
    // An A8 screen has no unpremultiply table; the ARGB32 screen below gets one.
    EXPECT_EQ(nullptr, pkScreen->GetUnpremultiplyTable());

    // With creation flags 0 a null entry is allocated, and given memory is owned too:
    // the screen frees both (the leak checker watches).
    void* pGiven = eC_Malloc(16);
    void* apBuffers[2] = {nullptr, pGiven};
    rUDO_Screen* pkMixed = kLibrary.Get()->CreateScreen(rUDO_BITMAP_A8, 4, 4, 2, apBuffers, 0);
    ASSERT_NE(nullptr, pkMixed);
    EXPECT_NE(nullptr, pkMixed->GetBuffer(0)->GetPixels());
    EXPECT_EQ(pGiven, pkMixed->GetBuffer(1)->GetPixels());
    pkMixed->Release();
    // With other flags the library allocates nothing: a null entry leaves a buffer without
    // memory, and such a screen is refused.
    unsigned char aubFrame[16] = {};
    apBuffers[1] = aubFrame;
    // Flags 2 with entry 0 null. Entry 1 points at a stack frame, so the null entry is the only
    // reason the screen is refused.
    EXPECT_EQ(nullptr, kLibrary.Get()->CreateScreen(rUDO_BITMAP_A8, 4, 4, 2, apBuffers, 2));
    pkScreen->Release();
}

namespace
{
// A screen whose own ShowBuffer only notes the buffer it is asked to show, as a
// display back end that switches the shown frame itself would.
class ShowingScreen : public rUDO_Screen
{
public:
    // Identifier 1, A8, 4 x 4. The test gives it three buffers through Init(3, nullptr, 0).
    explicit ShowingScreen(rUDO* pkLibrary) : rUDO_Screen(pkLibrary, 1, rUDO_BITMAP_A8, 4, 4) {}
    // Records each index without calling the base, so nothing else happens when Flip asks for a
    // buffer to be shown.
    void ShowBuffer(unsigned int uiIndex) override { m_vShown.push_back(uiIndex); }

    std::vector<unsigned int> m_vShown;
};
}

TEST(rUDO_Screen, FlipAdvancesTheShownBufferAndTellsAnOverridingShowBuffer)
{
    RudoLibraryGuard kLibrary;
    ShowingScreen* pkScreen = new ShowingScreen(kLibrary.Get());
    ASSERT_NE(nullptr, pkScreen);
    pkScreen->Init(3, nullptr, 0);
    ASSERT_TRUE(pkScreen->IsValid());
    for (unsigned int uiFlip = 1; uiFlip <= 3; ++uiFlip)
    {
        pkScreen->Flip(0);
        EXPECT_EQ(uiFlip % 3, pkScreen->GetActiveIndex());
        EXPECT_EQ((uiFlip + 2) % 3, pkScreen->GetDisplayIndex());
        EXPECT_EQ(pkScreen->GetBuffer((uiFlip + 2) % 3), pkScreen->GetDisplayBitmap());
    }
    // Flip calls the override once per flip with the new display index: 0, 1 and 2 for the three
    // flips traced above.
    EXPECT_EQ((std::vector<unsigned int>{0, 1, 2}), pkScreen->m_vShown);
    pkScreen->Release();
}

TEST(rUDO_Screen, CreateBitmapMakesEveryFormatAndRefusesTheRest)
{
    RudoLibraryGuard kLibrary;
    rUDO_Screen* pkScreen = kLibrary.Get()->CreateScreen(rUDO_BITMAP_A8, 4, 4, 1, nullptr, 0);
    ASSERT_NE(nullptr, pkScreen);
    for (unsigned int uiType : {rUDO_BITMAP_RGB32, rUDO_BITMAP_ARGB32, rUDO_BITMAP_A8, rUDO_BITMAP_RGB565,
                                rUDO_BITMAP_ARGB4444})
    {
        // 3 x 2 pixels, flags 0 and no memory, so the library allocates the pixels.
        rUDO_Bitmap* pkBitmap = pkScreen->CreateBitmap(uiType, 3, 2, 0, nullptr);
        ASSERT_NE(nullptr, pkBitmap) << uiType;
        EXPECT_EQ(uiType, pkBitmap->GetType());
        EXPECT_EQ(pkScreen, pkBitmap->GetScreen());
        pkBitmap->Release();
    }

    // 0, 7, 8, 9 and 11 are not among the formats accepted above.
    for (unsigned int uiType : {0u, 7u, 8u, 9u, 11u})
        EXPECT_EQ(nullptr, pkScreen->CreateBitmap(uiType, 3, 2, 0, nullptr)) << uiType;
    // A width of 0 is refused, and so is a height of 16385.
    EXPECT_EQ(nullptr, pkScreen->CreateBitmap(rUDO_BITMAP_A8, 0, 2, 0, nullptr));
    EXPECT_EQ(nullptr, pkScreen->CreateBitmap(rUDO_BITMAP_A8, 2, 16385, 0, nullptr));
    // No memory given and none of the library's allowed: no bitmap without pixels.
    EXPECT_EQ(nullptr, pkScreen->CreateBitmap(rUDO_BITMAP_A8, 3, 2, 1, nullptr));
    // Memory of a known size must hold the pixels; a size of 0 is a size too.
    unsigned char aubMemory[3 * 2 * 4];
    // One type per pixel size of 4, 2 and 1 bytes, so 3 x 2 pixels need 24, 12 or 6 bytes.
    for (unsigned int uiBytes : {4u, 2u, 1u})
    {
        unsigned int uiType = uiBytes == 4 ? rUDO_BITMAP_ARGB32 : uiBytes == 2 ? rUDO_BITMAP_RGB565 : rUDO_BITMAP_A8;
        // One byte short is refused, e.g. 23 bytes for ARGB32.
        EXPECT_EQ(nullptr, pkScreen->CreateBoundedBitmap(uiType, 3, 2, 2, aubMemory, 6 * uiBytes - 1)) << uiType;
        EXPECT_EQ(nullptr, pkScreen->CreateBoundedBitmap(uiType, 3, 2, 2, aubMemory, 0)) << uiType;
        // Exactly 6 pixels times the pixel size is accepted, and the bitmap uses the given memory.
        rUDO_Bitmap* pkBitmap = pkScreen->CreateBoundedBitmap(uiType, 3, 2, 2, aubMemory, 6 * uiBytes);
        ASSERT_NE(nullptr, pkBitmap) << uiType;
        EXPECT_EQ(aubMemory, pkBitmap->GetPixels());
        pkBitmap->Release();
    }
    pkScreen->Release();
}

TEST(rUDO_Screen, UnpremultiplyTableAndPostDivide)
{
    RudoLibraryGuard kLibrary;
    // An ARGB32 screen, unlike the A8 one, gets an unpremultiply table.
    rUDO_Screen* pkScreen = kLibrary.Get()->CreateScreen(rUDO_BITMAP_ARGB32, 4, 2, 1, nullptr, 0);
    ASSERT_NE(nullptr, pkScreen);
    const unsigned char* pubTable = pkScreen->GetUnpremultiplyTable();
    ASSERT_NE(nullptr, pubTable);
    struct Case
    {
        unsigned int a, v, uiExpected;
    };
    // The table is indexed a * 256 + v and holds v * 255 / a, rounded down and capped at 255, with
    // 0 where a is 0. For example, 64 * 255 / 128 = 127.5 gives 127, 1 * 255 / 3 gives 85, and 200
    // * 255 / 16 is capped at 255.
    const Case akCases[] = {{255, 0, 0}, {255, 77, 77}, {255, 255, 255}, {128, 64, 127},
                            {16, 16, 255}, {16, 200, 255}, {0, 0, 0}, {0, 200, 0}, {3, 1, 85}};
    for (const Case& c : akCases)
        EXPECT_EQ(c.uiExpected, pubTable[c.a * 256 + c.v]) << c.a << "," << c.v;

    // A 3 x 1 premultiplied source: a pixel with alpha 0x80, an opaque pixel and one with alpha 0.
    rUDO_Bitmap* pkPremultiplied = pkScreen->CreateBitmap(rUDO_BITMAP_ARGB32, 3, 1, 0, nullptr);
    ASSERT_NE(nullptr, pkPremultiplied);
    uint32_t* puiSource = static_cast<uint32_t*>(pkPremultiplied->GetPixels());
    puiSource[0] = 0x80402010;
    puiSource[1] = 0xFF123456;
    puiSource[2] = 0x00FFFFFF;
    rUDO_Bitmap* pkTarget = pkScreen->GetActiveBitmap();
    // Cleared before locking so every target pixel starts at 0.
    pkTarget->Clear(0);
    // Reads target pixel x, y, taking a row of the 4-pixel-wide screen as 4 words.
    auto Target = [pkTarget](unsigned int x, unsigned int y) {
        return static_cast<const uint32_t*>(pkTarget->GetPixels())[y * 4 + x];
    };

    // Unlocked source or target: a console line and nothing drawn.
    pkTarget->Lock();
    ::testing::internal::CaptureStdout();
    pkScreen->PostDivideARGB32(pkPremultiplied, 0, 0, 1, 1, 3, 1);
    EXPECT_EQ("[---] rUDO_Screen::PostDivideARGB32: pkBitmapPremul is not locked !\n",
              ::testing::internal::GetCapturedStdout());
    pkTarget->Unlock(0, 0, 0, 0);
    // Now the source is locked and the target is not, which gives the second message; Target(1,1)
    // still at 0 shows neither call drew.
    pkPremultiplied->Lock();
    ::testing::internal::CaptureStdout();
    pkScreen->PostDivideARGB32(pkPremultiplied, 0, 0, 1, 1, 3, 1);
    EXPECT_EQ("[---] rUDO_Screen::PostDivideARGB32: active screen buffer is not locked !\n",
              ::testing::internal::GetCapturedStdout());
    EXPECT_EQ(0u, Target(1, 1));

    // Locked: divided into the active buffer, clipped at its right edge.
    pkTarget->Lock();
    // Source (0,0) goes to target (2,1), 3 x 1. Only x 2 and 3 fit in the 4-wide target, so the
    // transparent third pixel is dropped. 0x80402010 divides to 0x807F3F1F: 0x40 gives 127, 0x20
    // gives 63, 0x10 gives 31, and alpha is kept.
    pkScreen->PostDivideARGB32(pkPremultiplied, 0, 0, 2, 1, 3, 1);
    EXPECT_EQ(0u, Target(1, 1));
    EXPECT_EQ(0x807F3F1Fu, Target(2, 1));
    EXPECT_EQ(0xFF123456u, Target(3, 1));

    // Sources of another type are ignored.
    rUDO_Bitmap* pkA8 = pkScreen->CreateBitmap(rUDO_BITMAP_A8, 3, 1, 0, nullptr);
    ASSERT_NE(nullptr, pkA8);
    pkA8->Clear(0xFF);
    pkA8->Lock();
    // An A8 source of 0xFF bytes, locked, is drawn onto target (0,0), and the pixel stays 0.
    pkScreen->PostDivideARGB32(pkA8, 0, 0, 0, 0, 3, 1);
    EXPECT_EQ(0u, Target(0, 0));
    pkA8->Release();
    pkPremultiplied->Release();
    pkScreen->Release();
}
