/*
 * Tests the video control against Motion-JPEG AVI movies built in memory from distinct 16 x 16
 * frames, installed in a resource image as general resource 1. The control itself is built by
 * reading a video record through the stream reader. Tests then move the test clock and run the
 * component manager's timer, and check the frame shown, the frame buffer, the drawing calls inside
 * the video's area and the logged lines. Tests that loop over cases remove and delete the video at
 * the end of each pass, because TearDown deletes only the one left in m_pkVideo. Expected buffers
 * come from a reference decode of the same JPEG bytes, converted to RGB565 to match the surface
 * type set in SetUp.
 */
#include "Include/Core/Control/GUIVideo.h"

#include "core/GUITimer.h"
#include "resources/GUIResourceManager.h"
#include "wrappers/GUIVideoData.h"
#include "tests/support/AviWriter.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/LogLines.h"
#include "tests/support/ResourceImage.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using TestImages::Bytes_t;

// The general resource ID that Install registers "movie.avi" under; ReadVideo uses it unless a
// test passes another ID.
const GeneralResource_t MOVIE = 1;

// Videos on the recording wrappers with an RGB565 display, their movies in a resource
// image as general resource 1 ("movie.avi"), on the test clock.
class GUIVideos : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        ImageControlFixture::SetUp();
        // With an RGB565 surface each frame-buffer pixel is 16 bits, which is why Buffer reads
        // uint16_t values and Expected converts to RGB565.
        m_pkGfx->SetSurfaceImageType(CGUICommonEnums::IMAGE_TYPE_RGB565);
    }
    void TearDown() override
    {
        // The video is deleted before the base fixture tears down. Tests that delete it themselves
        // reset the pointer to nullptr, so this delete then does nothing.
        delete m_pkVideo;
        m_pkVideo = nullptr;
        ImageControlFixture::TearDown();
    }

    // The movie of distinct 16 x 16 frames as the resource image's "movie.avi".
    void InstallMovie(unsigned int uiFrames, unsigned int uiMicroSeconds = 100000, unsigned int uiHeaderFrames = ~0u)
    {
        AviWriter::Movie_t kMovie;
        // One frame lasts uiMicroSeconds, so the default of 100000 gives 100 ms per frame, the
        // step Play uses by default.
        kMovie.uiMicroSecondsPerFrame = uiMicroSeconds;
        // The frame count written into the header can differ from the real one;
        // NoFramesOrNoPositiveStepPlaysNothing writes 0 over two real frames.
        kMovie.uiHeaderFrames = uiHeaderFrames;
        for (unsigned int n = 0; n < uiFrames; ++n)
            kMovie.kFrames.push_back(TestImages::EncodeJpeg(16, 16, 3, 23 * n));
        // The JPEGs are kept so that Expected(n) decodes exactly the bytes the movie holds.
        m_kJpegs = kMovie.kFrames;
        m_kAvi = AviWriter::Write(kMovie).kFile;
        Install(std::string(m_kAvi.begin(), m_kAvi.end()));
    }
    void Install(const std::string& kContent)
    {
        // Installing replaces the resource image's content, so a later call swaps in another movie
        // before OnResourceChange reloads it.
        m_kImage.Install({{"movie.avi", kContent}});
        Resources().RegisterGeneralResource("movie.avi", MOVIE, false);
    }

    // A video of 160 x 120 at (10, 20) in the root, read from a record of the version.
    CGUIVideo* ReadVideo(unsigned int uiStart, bool bAutoStart, bool bLoop, bool bTimeBar, int iVersion = 2,
                         GeneralResource_t eMovie = MOVIE)
    {
        // Values are added in the order the control reads them: class version, the control-object
        // record, then the video's own tag.
        MemoryStreamReader kReader;
        kReader.Add("ClassVersion", iVersion);
        // The rectangle (10, 20, 170, 140) gives the 160 x 120 area that Drawn filters on and that
        // the time bar and red line span.
        AddControlObjectRecord(kReader, CGUIRect(10, 20, 170, 140));
        kReader.AddTag("GUIVideo").Add("VideoID", eMovie).Add("StartFrame", static_cast<int>(uiStart));
        kReader.Add("AutoStart", bAutoStart).Add("Loop", bLoop);
        // ShowTimeBar exists only from version 2 on, so a version 1 record leaves the time bar off
        // even when bTimeBar is true.
        if (iVersion >= 2)
            kReader.Add("ShowTimeBar", bTimeBar);
        kReader.AddTag("/GUIVideo");
        m_pkVideo = new CGUIVideo;
        // The video joins the root before reading, so it is part of the tree when the stream is
        // read.
        m_pkRoot->AddObject(m_pkVideo);
        m_pkVideo->ReadFromStream();
        // A nonzero remainder means the control read fewer values than the record holds, for
        // instance by skipping ShowTimeBar.
        EXPECT_EQ(0u, kReader.GetRemaining());
        return m_pkVideo;
    }

    unsigned int Shown() const { return m_pkVideo->GetVideoData()->GetCurrentFrame(); }

    // The frames shown after each of the periods of uiMs.
    std::vector<unsigned int> Play(unsigned int uiSteps, unsigned int uiMs = 100)
    {
        std::vector<unsigned int> kFrames;
        for (unsigned int n = 0; n < uiSteps; ++n)
        {
            // Each step moves the test clock first, so the timer processed next sees the full
            // period as elapsed and runs every callback that is due.
            m_kClock.Advance(uiMs);
            CGUIComponentManager::GetInstance().GetTimer().Process();
            kFrames.push_back(Shown());
        }
        return kFrames;
    }

    // The frame buffer as libjpeg's float decode of frame n shows it in RGB565.
    std::vector<uint16_t> Expected(unsigned int n) const
    {
        unsigned int uiWidth = 0, uiHeight = 0;
        std::vector<uint16_t> kPixels;
        // The true argument selects the float decode, the reference the control's decoder is
        // compared with.
        for (uint32_t uiPixel : TestImages::DecodeJpegReference(m_kJpegs[n], uiWidth, uiHeight, true))
            kPixels.push_back(TestImages::ToRGB565(uiPixel));
        return kPixels;
    }
    std::vector<uint16_t> Buffer() const
    {
        const uint16_t* pusPixels = reinterpret_cast<const uint16_t*>(m_pkVideo->GetFrameBuffer());
        // A missing buffer gives an empty vector, so a comparison with Expected fails instead of
        // reading through a null pointer.
        return pusPixels ? std::vector<uint16_t>(pusPixels, pusPixels + 16 * 16) : std::vector<uint16_t>();
    }

    // The drawing calls of a redraw inside the video's area, "What x1,y1,x2,y2" each.
    std::vector<std::string> Drawn()
    {
        // Redraw records fresh calls in m_kCalls; the filter keeps those from the video's left
        // edge, top edge and bottom edge inward.
        Redraw();
        std::vector<std::string> kDrawn;
        for (const auto& kCall : m_pkGfx->m_kCalls)
            if (kCall.kRect.GetX1() >= 10 && kCall.kRect.GetY1() >= 20 && kCall.kRect.GetY2() <= 140)
                kDrawn.push_back(kCall.kWhat + " " + RectText(kCall.kRect));
        return kDrawn;
    }

    TestClock m_kClock;
    InstalledResourceImage m_kImage;
    std::vector<Bytes_t> m_kJpegs;
    Bytes_t m_kAvi;
    CGUIVideo* m_pkVideo = nullptr;
};
}  // namespace

// Start frame 3 is shown at once, but playback counts from position 0, so the first 100 ms step
// shows frame 1 rather than 4. Past frame 9, a movie without loop stops and shows its start frame
// 3 again. A looping one goes on with 0, 1 and keeps animating.
TEST_F(GUIVideos, PlaysFromPositionZeroAndEndsOnItsStartFrame)
{
    const struct
    {
        bool bLoop;
        std::vector<unsigned int> kFrames;
        bool bPlaying;
    } ckCases[] = {
        {false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 3, 3}, false},
        {true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}, true},
    };
    InstallMovie(10);
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.bLoop);
        ReadVideo(3, true, kCase.bLoop, false);
        EXPECT_EQ(3u, Shown());
        EXPECT_EQ(Expected(3), Buffer());
        EXPECT_EQ(kCase.kFrames, Play(11));
        EXPECT_EQ(kCase.bPlaying, m_pkVideo->IsAnimating());
        EXPECT_EQ(Expected(kCase.kFrames.back()), Buffer());
        m_pkRoot->RemoveObject(m_pkVideo);
        delete m_pkVideo;
        m_pkVideo = nullptr;
    }
}

// The frame period is read from the movie's microseconds per frame and used as the timer interval,
// raised to at least 1 ms. With 40000 µs and 20 ms steps, the first step comes before the 40 ms
// interval and still shows 0. With 500 or 999 µs, the 1 ms floor makes each 1 ms step one frame.
TEST_F(GUIVideos, TheFramePeriodIsTheTimersIntervalAtLeastOneMillisecond)
{
    const struct
    {
        unsigned int uiMicroSeconds;
        unsigned int uiStepMs;
        std::vector<unsigned int> kFrames;
    } ckCases[] = {
        {40000, 40, {1, 2, 3}},
        {40000, 20, {0, 1, 1}},
        {500, 1, {1, 2, 3}},
        {999, 1, {1, 2, 3}},
        // A late timer skips frames.
        {1000, 2, {2, 4, 0}},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.uiMicroSeconds);
        InstallMovie(5, kCase.uiMicroSeconds);
        ReadVideo(0, true, true, false);
        EXPECT_EQ(kCase.kFrames, Play(3, kCase.uiStepMs));
        m_pkRoot->RemoveObject(m_pkVideo);
        delete m_pkVideo;
        m_pkVideo = nullptr;
    }
}

TEST_F(GUIVideos, NoFramesOrNoPositiveStepPlaysNothing)
{
    // A header of 0 frames: a frame buffer but nothing to play.
    InstallMovie(2, 100000, 0);
    ReadVideo(0, true, true, false);
    EXPECT_NE(nullptr, m_pkVideo->GetFrameBuffer());
    EXPECT_FALSE(m_pkVideo->IsAnimating());
    // With no frames to play, even a step of one frame leaves the position at 0.
    m_pkVideo->DoAnimate(1.0f);
    EXPECT_EQ(0.0f, m_pkVideo->GetPosition());
    // A callback without interval passes -1: the position never runs negative.
    InstallMovie(4);
    // The reload picks up the newly installed 4-frame movie, so the steps that follow have frames
    // to move through.
    m_pkVideo->OnResourceChange();
    m_pkVideo->DoAnimate(1.5f);
    // Steps of -1 and 0 leave the position at 1.5, and the shown frame stays 1, the whole part of
    // 1.5.
    for (float fStep : {-1.0f, 0.0f})
        m_pkVideo->DoAnimate(fStep);
    EXPECT_EQ(1.5f, m_pkVideo->GetPosition());
    EXPECT_EQ(1u, Shown());
}

// The bar fills the bottom 10 pixels, y 130 to 140, in grey across all 160 pixels. A blue part
// covers frame / last frame of the width: frame 5 of 0..10 gives 160 * 5 / 10 = 80, so x2 is 10 +
// 80 = 90. Frame 0 draws no blue part, and frame 10 fills the full width.
TEST_F(GUIVideos, TheTimeBarFillsInProportionToTheFrame)
{
    InstallMovie(11);
    const struct
    {
        unsigned int uiFrame;
        std::vector<std::string> kDrawn;
        std::vector<unsigned int> kColors;
    } ckCases[] = {
        {5, {"FilledRect 10,130,170,140", "FilledRect 10,130,90,140"}, {0xFF888888u, 0xFF0000FFu}},
        {0, {"FilledRect 10,130,170,140"}, {0xFF888888u}},
        {10, {"FilledRect 10,130,170,140", "FilledRect 10,130,170,140"}, {0xFF888888u, 0xFF0000FFu}},
    };
    ReadVideo(0, false, false, true);
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.uiFrame);
        m_pkVideo->GotoFrame(kCase.uiFrame);
        EXPECT_EQ(kCase.kDrawn, Drawn());
        // Only the last colours matter, one per filled rectangle of the case, since earlier
        // colours belong to the rest of the redraw.
        const std::vector<unsigned int> kColors(m_pkGfx->m_kColors.end() - kCase.kColors.size(),
                                                m_pkGfx->m_kColors.end());
        EXPECT_EQ(kCase.kColors, kColors);
        ASSERT_EQ(1u, m_pkGfx->m_kBlits.size());
        // The one blit must start with the frame image's ID and draw it unscaled over the whole
        // 160 x 120 area at full alpha.
        EXPECT_EQ(0u, m_pkGfx->m_kBlits[0].find(std::to_string(m_pkVideo->GetFrameImage()) + " src"));
        EXPECT_NE(std::string::npos, m_pkGfx->m_kBlits[0].find("dst 10,20 160x120 alpha 255"));
    }
}

TEST_F(GUIVideos, WithoutAFrameImageOneRedLineCornerToCorner)
{
    const struct
    {
        const char* pcName;
        std::string kContent;
        GeneralResource_t eMovie;
    } ckCases[] = {
        {"a JPEG", std::string(1000, 'x'), MOVIE},
        {"an AVI of another codec", "", MOVIE},
        {"no movie", "", 0},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        // An empty content marks the cases built from a real AVI, one with its codec changed and
        // one with ID 0, which loads no movie.
        if (kCase.kContent.empty())
        {
            InstallMovie(3);
            if (kCase.eMovie != 0)
            {
                Bytes_t kFile = m_kAvi;
                // Writing "H264" over the stream handler leaves an otherwise valid AVI whose codec
                // is not Motion-JPEG.
                std::memcpy(&kFile[AviWriter::HANDLER_AT], "H264", 4);
                Install(std::string(kFile.begin(), kFile.end()));
            }
        }
        else
            Install(kCase.kContent);
        ReadVideo(0, true, true, true, 2, kCase.eMovie);
        EXPECT_EQ(0, m_pkVideo->GetFrameImage());
        EXPECT_EQ(nullptr, m_pkVideo->GetFrameBuffer());
        EXPECT_FALSE(m_pkVideo->IsAnimating());
        EXPECT_EQ(std::vector<std::string>{"Line 10,20,170,140"}, Drawn());
        // The red line's colour is the last one set before drawing.
        EXPECT_EQ(0xFFFF0000u, m_pkGfx->m_kColors.back());
        m_pkRoot->RemoveObject(m_pkVideo);
        delete m_pkVideo;
        m_pkVideo = nullptr;
    }
}

namespace
{
// The prefix every load failure shares; each case appends its reason.
const std::string kShowsNoFrame = "ERROR: CGUIVideo::SetMovie: The movie 'movie.avi' shows no frame: ";

std::string Text(const Bytes_t& kBytes)
{
    return std::string(kBytes.begin(), kBytes.end());
}

// The movie of three distinct 16 x 16 frames, written as the edits make it.
AviWriter::Written_t ThreeFrames(unsigned int uiPadding = 0)
{
    AviWriter::Movie_t kMovie;
    kMovie.uiPaddingBytes = uiPadding;
    for (unsigned int n = 0; n < 3; ++n)
        kMovie.kFrames.push_back(TestImages::EncodeJpeg(16, 16, 3, 31 * n));
    return AviWriter::Write(kMovie);
}

std::string Edited(Bytes_t kFile, const std::vector<std::pair<unsigned int, uint32_t>>& kEdits)
{
    // Each edit writes a 32-bit little-endian value at an offset of the written file, such as the
    // frame count or the frame size.
    for (const auto& kEdit : kEdits)
        TestImages::PutLE32(kFile, kEdit.first, kEdit.second);
    return Text(kFile);
}
}  // namespace

// Every damaged movie says once what is wrong with it, on a heap with 1 MB free:
// a movie that does not load names itself and the reason and shows the red line;
// one that lacks frames plays what it has; a frame that does not decode is the
// decoder's line, a file that does not open the general resource's.
TEST_F(GUIVideos, EveryDamagedMovieSaysWhatIsWrongOnce)
{
    const AviWriter::Written_t kGood = ThreeFrames();
    const Bytes_t& kFile = kGood.kFile;
    const unsigned int uiSize = static_cast<unsigned int>(kFile.size());
    Bytes_t kFlipped = kFile;
    // Flipping bit 0 of byte 0 breaks the "RIFF" tag, so the check at byte 0 fails.
    kFlipped[0] ^= 0x01;
    Bytes_t kHdrl = kFile;
    // XOR with 0x20 switches the case of an ASCII letter, so byte 21 turns "hdrl" at byte 20 into
    // a tag that does not match.
    kHdrl[21] ^= 0x20;
    Bytes_t kNoJpeg = kFile;
    // Zeroing the first byte of frame 0's data keeps the file's layout intact but makes that frame
    // fail to decode.
    kNoJpeg[kGood.kFrameEntries[0].first] = 0;
    // Cutting halfway into the third frame's data leaves two whole frames, so the movie lacks 1 of
    // its 3.
    const unsigned int uiCutFrame = kGood.kFrameEntries[2].first + kGood.kFrameEntries[2].second / 2;
    // A frame table of one entry for every 8 bytes of a movie padded to 1 MB does not fit.
    const AviWriter::Written_t kPadded = ThreeFrames(1u << 20);
    // The movie is padded so that its size / 8 gives the table a size the 1 MB heap cannot hold.
    const unsigned int uiPaddedTable = static_cast<unsigned int>(kPadded.kFile.size() / 8);
    const struct
    {
        const char* pcName;
        std::string kFile;
        std::string kLine;
        bool bPlays;
    } ckCases[] = {
        {"whole", Text(kFile), "", true},
        {"empty", "", "ERROR: CGUIGeneralResourceData::CGUIGeneralResourceData: Can not open file 'movie.avi'", false},
        {"cut in the headers", Text(kFile).substr(0, 100), kShowsNoFrame + "100 bytes are too few for the headers.\n",
         false},
        {"cut before the frames", Text(kFile).substr(0, AviWriter::AFTER_HEADER + 8),
         kShowsNoFrame + "no \"movi\" list.\n", false},
        {"cut in the last frame", Text(kFile).substr(0, uiCutFrame),
         "ERROR: CGUIVideo::SetMovie: The movie 'movie.avi' lacks 1 of its 3 frames.\n", true},
        {"2^30 frames", Edited(kFile, {{AviWriter::FRAMES_AT, 1u << 30}}),
         "ERROR: CGUIVideo::SetMovie: The movie 'movie.avi' lacks " + std::to_string(uiSize / 8 - 3) + " of its " +
             std::to_string(uiSize / 8) + " frames.\n",
         true},
        {"2^30 frames in 1 MB", Edited(kPadded.kFile, {{AviWriter::FRAMES_AT, 1u << 30}}),
         kShowsNoFrame + "no memory for a table of " + std::to_string(uiPaddedTable) + " frames.\n", false},
        {"header list past the end", Edited(kFile, {{AviWriter::HDRL_SIZE_AT, 0xFFFFFFF0u}}),
         kShowsNoFrame + "no \"movi\" list.\n", false},
        {"60000 x 60000", Edited(kFile, {{AviWriter::WIDTH_AT, 60000}, {AviWriter::HEIGHT_AT, 60000}}),
         kShowsNoFrame + "frames of 60000 x 60000 pixels, not 1 to 4096 each way.\n", false},
        {"4096 x 4096", Edited(kFile, {{AviWriter::WIDTH_AT, 4096}, {AviWriter::HEIGHT_AT, 4096}}),
         kShowsNoFrame + "no memory for a frame buffer of 4096 x 4096 pixels.\n", false},
        {"RIFF with a bit flipped", Text(kFlipped), kShowsNoFrame + "no \"RIFF\" at byte 0.\n", false},
        {"hdrl with a bit flipped", Text(kHdrl), kShowsNoFrame + "no \"hdrl\" at byte 20.\n", false},
        {"H264", Edited(kFile, {{AviWriter::HANDLER_AT, 0x34363248u}}),
         kShowsNoFrame + "its video is not Motion-JPEG.\n", false},
        {"a frame that is no JPEG", Text(kNoJpeg), "ERROR: CGUIVideoDecoderMJPEG::DecodeFrame: ", true},
        {"frames wider than the header", Edited(kFile, {{AviWriter::WIDTH_AT, 8}}),
         "ERROR: CGUIVideoDecoderMJPEG::DecodeFrame: frame of 16 x 16", true},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        Install(kCase.kFile);
        LogLines kLog;
        {
            HeapBudgetGuard kHeap;
            // The budget is lowered by the heap that is free now and raised by 1 MB, so exactly 1
            // MB is free while the video loads. The guard's block confines this to ReadVideo.
            HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + (1u << 20));
            ReadVideo(0, true, true, false);
        }
        if (kCase.kLine.empty())
        {
            EXPECT_EQ(std::vector<std::string>(), kLog.m_vLines);
        }
        else
        {
            ASSERT_EQ(1u, kLog.m_vLines.size());
            // The expected text is only a prefix, because decoder and resource lines go on with
            // details the test does not fix.
            EXPECT_EQ(0u, kLog.m_vLines[0].rfind(kCase.kLine, 0)) << kLog.m_vLines[0];
            EXPECT_EQ('\n', kLog.m_vLines[0].back());
        }
        // Playing, having a frame image and having a frame buffer go together: a movie either
        // loads all three or none.
        EXPECT_EQ(kCase.bPlays, m_pkVideo->IsAnimating());
        EXPECT_EQ(kCase.bPlays, m_pkVideo->GetFrameImage() != 0);
        EXPECT_EQ(kCase.bPlays, m_pkVideo->GetFrameBuffer() != nullptr);
        if (!kCase.bPlays)
        {
            EXPECT_EQ(std::vector<std::string>{"Line 10,20,170,140"}, Drawn());
        }
        m_pkRoot->RemoveObject(m_pkVideo);
        delete m_pkVideo;
        m_pkVideo = nullptr;
    }
}

// A frame image that cannot be registered (the wrapper's image table cannot grow,
// or the resource manager's cannot grow with it) leaves the red line, with one
// line that says why, and nothing to play. (The manager said its own line as well,
// "Out of memory for image entries", for the one cause.)
TEST_F(GUIVideos, AFrameImageWithoutASlotIsTold)
{
    InstallMovie(3);
    const struct
    {
        const char* pcName;
        bool* pbRefuse;
    } ckRows[] = {
        {"the wrapper's slots cannot grow", &m_pkGfx->m_bRefuseSlots},
        {"the resource manager's table cannot grow with them", nullptr},
    };
    for (const auto& r : ckRows)
    {
        SCOPED_TRACE(r.pcName);
        if (r.pbRefuse)
        {
            *r.pbRefuse = true;
        }
        else
        {
            // The slots the movie had before are taken, so that the next grows.
            for (ImageResource_t eImage = 82; eImage < 92; ++eImage)
                Resources().RequestImageResource(eImage);
            // With the old slots taken, the next frame image needs a slot beyond them. A huge
            // m_uiSlotsBeyond makes the resource manager's table unable to grow that far.
            m_pkGfx->m_uiSlotsBeyond = 0x08000000u;
        }
        LogLines kLog;
        ReadVideo(0, true, true, false);
        EXPECT_EQ(std::vector<std::string>{kShowsNoFrame + "no image slot for its frames.\n"}, kLog.m_vLines);
        EXPECT_EQ(0, m_pkVideo->GetFrameImage());
        EXPECT_EQ(nullptr, m_pkVideo->GetFrameBuffer());
        EXPECT_FALSE(m_pkVideo->IsAnimating());
        EXPECT_EQ(std::vector<std::string>{"Line 10,20,170,140"}, Drawn());
        // Only the first row lifts its refusal and checks that the movie loads again.
        if (!r.pbRefuse)
            continue;
        // Once the table can grow, the movie loads again.
        *r.pbRefuse = false;
        // Reloading after the refusal is lifted registers a frame image and decodes frame 0 into
        // the buffer.
        m_pkVideo->OnResourceChange();
        EXPECT_NE(0, m_pkVideo->GetFrameImage());
        EXPECT_EQ(Expected(0), Buffer());
        delete m_pkVideo;
        m_pkVideo = nullptr;
    }
}

// A start frame beyond the movie is no frame to go to: the first one shows.
TEST_F(GUIVideos, AStartFrameBeyondTheMovieShowsTheFirst)
{
    InstallMovie(3);
    // Both 3, one past the last frame of three, and the largest unsigned value are out of range.
    for (unsigned int uiStart : {3u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(uiStart);
        ReadVideo(uiStart, false, false, false);
        EXPECT_EQ(0u, Shown());
        EXPECT_EQ(Expected(0), Buffer());
        delete m_pkVideo;
        m_pkVideo = nullptr;
    }
}

TEST_F(GUIVideos, ResourceIDsWithoutASlotAreRefused)
{
    // Slots hold IDs -4 to 1; an ID beyond them once made the destructor throw.
    for (GeneralResource_t eMovie : {-5, 2, 1000})
    {
        SCOPED_TRACE(eMovie);
        LogLines kLog;
        // Each ID lies outside the slots, so SetMovie refuses it, logs it and leaves the video ID
        // at 0.
        ReadVideo(0, true, false, false, 2, eMovie);
        EXPECT_EQ(0, m_pkVideo->GetVideoID());
        EXPECT_EQ(0, m_pkVideo->GetFrameImage());
        EXPECT_EQ(std::vector<std::string>{"ERROR: CGUIVideo::SetMovie: Invalid general resource ID " +
                                           std::to_string(eMovie) + ".\n"},
                  kLog.m_vLines);
        m_pkRoot->RemoveObject(m_pkVideo);
        delete m_pkVideo;
        m_pkVideo = nullptr;
    }
}

TEST_F(GUIVideos, AFailedReloadStopsAndFreesWhatPlayed)
{
    InstallMovie(4);
    ReadVideo(2, true, true, false);
    ASSERT_TRUE(m_pkVideo->IsAnimating());
    const ImageResource_t eFrame = m_pkVideo->GetFrameImage();
    ASSERT_NE(0, eFrame);
    m_pkGfx->m_kLoads.clear();
    // Four bytes of "RIFF" are too few for the headers, so the reload fails.
    Install("RIFF");
    m_pkVideo->OnResourceChange();
    EXPECT_FALSE(m_pkVideo->IsAnimating());
    EXPECT_EQ(nullptr, m_pkVideo->GetFrameBuffer());
    EXPECT_EQ(0, m_pkVideo->GetFrameImage());
    // The frame image the movie had is unloaded exactly once when the failed reload frees it.
    EXPECT_EQ(1u, Unloads(eFrame));
    // Loaded again, it shows the start frame; the same ID again loads nothing.
    InstallMovie(4);
    m_pkVideo->OnResourceChange();
    // After a good reload, the video shows its start frame 2 again.
    EXPECT_EQ(2u, Shown());
    EXPECT_EQ(Expected(2), Buffer());
    const CGUIVideoData* pkData = m_pkVideo->GetVideoData();
    m_pkVideo->SetMovie(MOVIE);
    // Setting the ID already loaded keeps the same video data, so no reload takes place.
    EXPECT_EQ(pkData, m_pkVideo->GetVideoData());
}

TEST_F(GUIVideos, RecordsOfBothVersions)
{
    InstallMovie(3);
    for (int iVersion : {1, 2})
    {
        SCOPED_TRACE(iVersion);
        ReadVideo(1, false, true, true, iVersion);
        EXPECT_EQ(MOVIE, m_pkVideo->GetVideoID());
        EXPECT_EQ(1u, m_pkVideo->GetStartFrame());
        EXPECT_FALSE(m_pkVideo->GetAutoStart());
        EXPECT_TRUE(m_pkVideo->GetLoop());
        EXPECT_EQ(iVersion == 2, m_pkVideo->GetShowTimeBar());
        EXPECT_FALSE(m_pkVideo->IsAnimating());
        // A video is never highlightable, whatever its record holds.
        EXPECT_FALSE(m_pkVideo->IsHighlightable());
        EXPECT_EQ(1u, Shown());
        EXPECT_EQ(Expected(1), Buffer());
        m_pkRoot->RemoveObject(m_pkVideo);
        delete m_pkVideo;
        m_pkVideo = nullptr;
    }
    // Two videos keep two frame images: a dynamic image nobody requests is a free slot.
    ReadVideo(1, false, false, false);
    CGUIVideo* pkFirst = m_pkVideo;
    ReadVideo(2, false, false, false);
    // Each video registers its own frame image, so two videos alive at once show different ones.
    EXPECT_NE(pkFirst->GetFrameImage(), m_pkVideo->GetFrameImage());
    m_pkRoot->RemoveObject(pkFirst);
    delete pkFirst;
    // The factory makes it for its class ID.
    std::unique_ptr<CGUIObject> pkMade(CGUIStandardFactory().CreateControl(static_cast<ControlClassID_t>(-64)));
    EXPECT_NE(nullptr, dynamic_cast<CGUIVideo*>(pkMade.get()));
}
