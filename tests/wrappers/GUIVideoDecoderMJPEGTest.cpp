/*
 * Tests the MJPEG video decoder in two stages: Decode walks an AVI file from the test writer,
 * checks its fixed header codes and size limits, and fills a video description with one (offset,
 * length) entry per frame; DecodeFrame then turns one frame's JPEG bytes into pixels of the chosen
 * destination format. DecodeBytes and the VideoDecoding fixture run the first stage and read the
 * frame table back. The fixture then decodes single frames into buffers that are filled with a
 * sentinel and followed by guard bytes, so any write outside the image or any refused frame shows.
 * Expected images come from a reference float decode converted by Converted, and Load must run
 * before DecodeFrame or Expected.
 */
#include "wrappers/GUIVideoDecoderMJPEG.h"

#include "comps/eC/code/eC_MemoryFile.h"
#include "wrappers/GUIVideoData.h"
#include "wrappers/GUIVideoPrimingJpeg.h"
#include "tests/support/AviWriter.h"
#include "tests/support/LogLines.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <memory>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using TestImages::Bytes_t;
// One (offset, length) pair per frame, in the order GetFrameData reports them.
typedef std::vector<std::pair<unsigned int, unsigned int>> Entries_t;

// A file over the bytes that offers them in place, as files of the resource image do.
class ConstantFile : public eC_MemoryFile
{
public:
    // The same bytes back both the memory file and GetConstantData, so the buffer must outlive
    // this file and any description that points into it.
    explicit ConstantFile(Bytes_t& rkBytes)
        : eC_MemoryFile(rkBytes.data(), static_cast<unsigned int>(rkBytes.size()), FS_READACCESS),
          m_pvData(rkBytes.data())
    {
    }
    // A non-null address here is what makes Decode use the bytes in place, as the in-place test
    // checks by comparing GetData with the buffer's address.
    const void* GetConstantData() override { return m_pvData; }

private:
    const void* m_pvData;
};

// Decodes the bytes through a copying file (exactly sized, so that a read past the
// end is caught); the entries of the frame table found.
bool DecodeBytes(Bytes_t kBytes, Entries_t& rkEntries, CGUIVideoDecoderMJPEG* pkDecoder = nullptr,
                 CGUIVideoData* pkVideo = nullptr)
{
    // These locals are used only when the caller passes no decoder or description.
    CGUIVideoDecoderMJPEG kOwnDecoder;
    CGUIVideoData kOwnVideo;
    CGUIVideoDecoderMJPEG& rkDecoder = pkDecoder ? *pkDecoder : kOwnDecoder;
    CGUIVideoData& rkVideo = pkVideo ? *pkVideo : kOwnVideo;
    // kBytes is a by-value copy, so the file holds exactly the given bytes, and any read past the
    // end goes beyond the vector. An empty vector passes a null pointer with size 0.
    eC_MemoryFile kFile(kBytes.empty() ? nullptr : kBytes.data(), static_cast<unsigned int>(kBytes.size()),
                        eC_File::FS_READACCESS);
    // The result is kept while the frame table is still read, so the tests can also see that a
    // refused file leaves no entries.
    const bool bDecoded = rkDecoder.Decode(rkVideo, &kFile);
    rkEntries.clear();
    // Each entry is read by selecting the frame first, since GetFrameData answers for the current
    // frame.
    for (unsigned int n = 0; n < rkVideo.GetNumberOfFrames(); ++n)
    {
        unsigned int uiOffset = 0, uiLength = 0;
        rkVideo.SetCurrentFrame(n);
        rkVideo.GetFrameData(uiOffset, uiLength);
        rkEntries.push_back({uiOffset, uiLength});
    }
    return bDecoded;
}

// Every frame is a three-component JPEG of the given size, and the last argument steps by 20 per
// frame.
std::vector<Bytes_t> Frames(unsigned int uiCount, unsigned int uiWidth = 16, unsigned int uiHeight = 16)
{
    std::vector<Bytes_t> kFrames;
    for (unsigned int n = 0; n < uiCount; ++n)
        kFrames.push_back(TestImages::EncodeJpeg(uiWidth, uiHeight, 3, 20 * n));
    return kFrames;
}

// Every other movie setting keeps the writer's default.
AviWriter::Movie_t Movie(unsigned int uiFrames)
{
    AviWriter::Movie_t kMovie;
    kMovie.kFrames = Frames(uiFrames);
    return kMovie;
}

// The plain conversion of an RGB pixel into the format's bytes.
Bytes_t Converted(uint32_t uiRGB, unsigned int uiFormat)
{
    // Narrowing to unsigned char keeps the low byte of each shift. For example, 0x123456 gives R
    // 0x12, G 0x34 and B 0x56.
    const unsigned char ubR = uiRGB >> 16, ubG = uiRGB >> 8, ubB = uiRGB;
    // The format's top byte is the pixel size in bytes, and the cases give each listed format's
    // byte order. Any other format becomes that many bytes of 255, so 0x4000009 gives four of
    // them.
    switch (uiFormat)
    {
    case 0x2000000:
    case 0x2000002:
    {
        const uint16_t usPixel = TestImages::ToRGB565(uiRGB);
        // The 16-bit pixel is stored low byte first.
        return {static_cast<unsigned char>(usPixel), static_cast<unsigned char>(usPixel >> 8)};
    }
    case 0x2000003:
        return {0, 0};
    case 0x3000000:
        return {ubR, ubG, ubB};
    case 0x3000001:
        return {ubB, ubG, ubR};
    case 0x4000000:
    case 0x4000004:
        return {255, ubR, ubG, ubB};
    case 0x4000001:
        return {255, ubB, ubG, ubR};
    case 0x4000002:
        return {ubR, ubG, ubB, 255};
    case 0x4000003:
        return {ubB, ubG, ubR, 255};
    default:
        return Bytes_t(uiFormat >> 24, 255);
    }
}

// Each decode buffer holds GUARD bytes after the image, and SENTINEL fills both those bytes and
// every pixel the decoder does not write.
const unsigned int GUARD = 32;
const unsigned char SENTINEL = 0xA5;

// A movie of the frames decoded once, ready to decode frames into buffers with guard
// bytes behind.
class VideoDecoding : public ::testing::Test
{
protected:
    // A failed assertion returns from Load before the pixel size and format are set. The pixel
    // size is the format's top byte, so 0x4000003 gives 4.
    void Load(const AviWriter::Movie_t& kMovie, unsigned int uiFormat)
    {
        m_kFile = AviWriter::Write(kMovie).kFile;
        Entries_t kEntries;
        // Each movie into a description of its own, as the video control makes one per
        // movie: a description given a second copy would drop the first unfreed.
        m_pkVideo.reset(new CGUIVideoData);
        ASSERT_TRUE(DecodeBytes(m_kFile, kEntries, &m_kDecoder, m_pkVideo.get()));
        m_uiBytes = uiFormat >> 24;
        m_kDecoder.SetBPP(static_cast<unsigned char>(m_uiBytes));
        m_kDecoder.SetDestinationFormat(static_cast<CGUICommonEnums::ImageType_t>(uiFormat));
    }
    // Frame n into a fresh buffer of the header's size and the guard.
    Bytes_t DecodeFrame(unsigned int n)
    {
        // The size comes from the header, not the JPEG. At 16 x 16 and 4 bytes per pixel this is
        // 1024 image bytes plus 32 guard bytes.
        Bytes_t kBuffer(size_t(m_pkVideo->GetWidth()) * m_pkVideo->GetHeight() * m_uiBytes + GUARD, SENTINEL);
        m_pkVideo->SetCurrentFrame(n);
        unsigned int uiOffset = 0, uiLength = 0;
        m_pkVideo->GetFrameData(uiOffset, uiLength);
        // The frame is decoded straight out of the description's data at the offset from its table
        // entry.
        m_kDecoder.DecodeFrame(m_pkVideo->GetData() + uiOffset, uiLength, kBuffer.data());
        return kBuffer;
    }
    // What frame n (the JPEG given) must give: libjpeg's float decode, converted, then the guard.
    Bytes_t Expected(const Bytes_t& kJpeg, unsigned int uiFormat)
    {
        // The reference image is converted pixel by pixel and then padded with the sentinel to the
        // header's size, so rows a smaller JPEG leaves out are expected untouched. A 16 x 12 frame
        // in a 16 x 16 movie at 4 bytes gives 768 converted bytes, padded to 1024, plus the guard.
        unsigned int uiWidth = 0, uiHeight = 0;
        Bytes_t kBuffer;
        for (uint32_t uiPixel : TestImages::DecodeJpegReference(kJpeg, uiWidth, uiHeight, true))
        {
            const Bytes_t kPixel = Converted(uiPixel, uiFormat);
            kBuffer.insert(kBuffer.end(), kPixel.begin(), kPixel.end());
        }
        kBuffer.resize(size_t(m_pkVideo->GetWidth()) * m_pkVideo->GetHeight() * m_uiBytes, SENTINEL);
        kBuffer.resize(kBuffer.size() + GUARD, SENTINEL);
        return kBuffer;
    }

    // Holds the last written file; the description reads its own copy, since Decode copies data
    // from a plain memory file.
    Bytes_t m_kFile;
    CGUIVideoDecoderMJPEG m_kDecoder;
    std::unique_ptr<CGUIVideoData> m_pkVideo{new CGUIVideoData};
    // Stays at 4 until Load sets it from the format.
    unsigned int m_uiBytes = 4;
};
}  // namespace

// With five frames, index 5 is ignored by both SetFrameOffset and SetCurrentFrame, so frame 4
// stays current and keeps its entry (40, 4).
TEST(VideoDataTest, IndexesAtOrBeyondTheCountAreIgnored)
{
    CGUIVideoData kVideo;
    unsigned int uiOffset = 9, uiLength = 9;
    // No frames: the current frame 0 has no entry.
    kVideo.GetFrameData(uiOffset, uiLength);
    EXPECT_EQ(0u, uiOffset + uiLength);
    ASSERT_TRUE(kVideo.SetNumberOfFrames(5));
    kVideo.SetFrameOffset(4, 40, 4);
    kVideo.SetFrameOffset(5, 50, 5);
    kVideo.SetCurrentFrame(4);
    kVideo.SetCurrentFrame(5);
    EXPECT_EQ(4u, kVideo.GetCurrentFrame());
    kVideo.GetFrameData(uiOffset, uiLength);
    EXPECT_EQ(40u, uiOffset);
    EXPECT_EQ(4u, uiLength);
}

// Each case overwrites the four bytes at one fixed position of a valid two-frame file. Only the
// handler accepts another spelling: "mjpg" in lower case passes but the mixed "MJPg" does not. A
// refused file yields no frame entries.
TEST(VideoDecoderTest, TheFixedLayoutIsCheckedCodeByCode)
{
    const Bytes_t kGood = AviWriter::Write(Movie(2)).kFile;
    const struct
    {
        unsigned int uiAt;
        const char* pcCode;
        bool bAccepted;
    } ckCases[] = {
        {AviWriter::HANDLER_AT, "MJPG", true}, {AviWriter::HANDLER_AT, "mjpg", true},
        {AviWriter::HANDLER_AT, "H264", false}, {AviWriter::HANDLER_AT, "MJPg", false},
        {0, "RIFX", false},   {8, "AVIX", false},   {12, "LIsT", false},  {20, "hdrL", false},
        {24, "avIh", false},  {88, "LISt", false},  {96, "strL", false},  {100, "strH", false},
        {108, "auds", false},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.uiAt) + " " + kCase.pcCode);
        Bytes_t kFile = kGood;
        std::memcpy(&kFile[kCase.uiAt], kCase.pcCode, 4);
        Entries_t kEntries;
        EXPECT_EQ(kCase.bAccepted, DecodeBytes(kFile, kEntries));
        EXPECT_EQ(kCase.bAccepted ? 2u : 0u, kEntries.size());
    }
}

// Padding, audio chunks of odd size and grouping lists move the frames around, and the walk must
// still report the same offsets and lengths the writer recorded.
TEST(VideoDecoderTest, TheChunkWalkFindsTheFramesWhereverTheyLie)
{
    const struct
    {
        const char* pcName;
        unsigned int uiPadding;
        unsigned int uiGroup;
        unsigned int uiAudio;
        bool bIndex;
    } ckCases[] = {
        {"plain", 0, 0, 0, true},
        {"padding before movi", 100, 0, 0, true},
        {"odd audio chunks", 0, 0, 5, true},
        {"rec lists with audio", 0, 2, 3, true},
        {"rec lists of one, padding", 36, 1, 0, true},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        AviWriter::Movie_t kMovie = Movie(4);
        kMovie.uiPaddingBytes = kCase.uiPadding;
        kMovie.uiFramesPerGroup = kCase.uiGroup;
        kMovie.uiAudioBytes = kCase.uiAudio;
        kMovie.bIndex = kCase.bIndex;
        const AviWriter::Written_t kWritten = AviWriter::Write(kMovie);
        Entries_t kEntries;
        ASSERT_TRUE(DecodeBytes(kWritten.kFile, kEntries));
        EXPECT_EQ(kWritten.kFrameEntries, kEntries);
    }
}

// Edited copies a valid three-frame file with one 32-bit field changed. A header list that reaches
// or passes the end is refused, as is a chunk size that would wrap the position. Width and height
// must lie between 1 and 4096. A huge frame count is cut to the file's size divided by 8.
TEST(VideoDecoderTest, HostileHeadersAndChunksEndTheWalk)
{
    const AviWriter::Written_t kGood = AviWriter::Write(Movie(3));
    const auto Edited = [&](unsigned int uiAt, uint32_t uiValue) {
        Bytes_t kFile = kGood.kFile;
        TestImages::PutLE32(kFile, uiAt, uiValue);
        return kFile;
    };
    // A JUNK chunk before "movi" whose size would wrap a 32-bit position onto itself.
    AviWriter::Movie_t kPadded = Movie(3);
    kPadded.uiPaddingBytes = 8;
    Bytes_t kWrapping = AviWriter::Write(kPadded).kFile;
    // This writes the size field of the padding chunk that follows the header.
    TestImages::PutLE32(kWrapping, AviWriter::AFTER_HEADER + 4, 0xFFFFFFF8u);
    const struct
    {
        const char* pcName;
        Bytes_t kFile;
        bool bAccepted;
        size_t uiFrames;
    } ckCases[] = {
        {"header list past the end", Edited(AviWriter::HDRL_SIZE_AT, 0xFFFFFFF0u), false, 0},
        {"header list to the end", Edited(AviWriter::HDRL_SIZE_AT, uint32_t(kGood.kFile.size() - 20)), false, 0},
        {"chunk of 0xFFFFFFF8 bytes", kWrapping, false, 0},
        {"width 0", Edited(AviWriter::WIDTH_AT, 0), false, 0},
        {"width 1", Edited(AviWriter::WIDTH_AT, 1), true, 3},
        {"width 4096", Edited(AviWriter::WIDTH_AT, 4096), true, 3},
        {"width 4097", Edited(AviWriter::WIDTH_AT, 4097), false, 0},
        {"height 4097", Edited(AviWriter::HEIGHT_AT, 4097), false, 0},
        {"height 0", Edited(AviWriter::HEIGHT_AT, 0), false, 0},
        // Room for the file's size / 8 entries, of which three are found.
        {"2^30 frames", Edited(AviWriter::FRAMES_AT, 1u << 30), true, kGood.kFile.size() / 8},
        {"two frames of three", Edited(AviWriter::FRAMES_AT, 2), true, 2},
        {"no frames", Edited(AviWriter::FRAMES_AT, 0), true, 0},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        Entries_t kEntries;
        EXPECT_EQ(kCase.bAccepted, DecodeBytes(kCase.kFile, kEntries));
        ASSERT_EQ(kCase.uiFrames, kEntries.size());
        // Entries beyond the three frames the file really holds must stay (0, 0).
        for (size_t n = 0; n < kEntries.size(); ++n)
            EXPECT_EQ(n < 3 ? kGood.kFrameEntries[n] : std::make_pair(0u, 0u), kEntries[n]);
    }
}

// Every prefix of the file is decoded, from empty to whole. It must succeed exactly when the
// "movi" list's type is present, and a frame cut short must keep a zero entry.
TEST(VideoDecoderTest, EveryCutOfAFileReadsOnlyWhatIsThere)
{
    AviWriter::Movie_t kMovie = Movie(2);
    kMovie.uiAudioBytes = 3;
    const AviWriter::Written_t kWritten = AviWriter::Write(kMovie);
    // The "movi" list's type must be there for the walk to find it.
    const size_t uiMoviTypeEnd = AviWriter::AFTER_HEADER + 12;
    for (size_t uiSize = 0; uiSize <= kWritten.kFile.size(); ++uiSize)
    {
        SCOPED_TRACE(uiSize);
        Entries_t kEntries;
        // The prefix is a new vector, so the file ends exactly at the cut.
        const bool bDecoded = DecodeBytes(Bytes_t(kWritten.kFile.begin(), kWritten.kFile.begin() + uiSize), kEntries);
        ASSERT_EQ(uiSize >= uiMoviTypeEnd, bDecoded);
        // A frame counts only when its chunk ends before the file does.
        for (size_t n = 0; n < kEntries.size(); ++n)
        {
            const auto& kFrame = kWritten.kFrameEntries[n];
            const bool bWhole = kFrame.first + kFrame.second < uiSize;
            ASSERT_EQ(bWhole ? kFrame : std::make_pair(0u, 0u), kEntries[n]);
        }
    }
}

// A file that offers its data in place is used without a copy and is not freed with the
// description. A plain memory file is copied into data that the description owns and deletes.
TEST(VideoDecoderTest, ResourceImageFilesAreUsedInPlaceOthersCopied)
{
    Bytes_t kFile = AviWriter::Write(Movie(1)).kFile;
    CGUIVideoDecoderMJPEG kDecoder;
    CGUIVideoData kInPlace;
    ConstantFile kConstant(kFile);
    ASSERT_TRUE(kDecoder.Decode(kInPlace, &kConstant));
    EXPECT_EQ(kFile.data(), kInPlace.GetData());
    EXPECT_FALSE(kInPlace.GetDeleteDataOnDestruction());
    CGUIVideoData kCopied;
    eC_MemoryFile kMemory(kFile.data(), static_cast<unsigned int>(kFile.size()), eC_File::FS_READACCESS);
    ASSERT_TRUE(kDecoder.Decode(kCopied, &kMemory));
    EXPECT_NE(kFile.data(), kCopied.GetData());
    EXPECT_TRUE(kCopied.GetDeleteDataOnDestruction());
    EXPECT_EQ(0, std::memcmp(kFile.data(), kCopied.GetData(), kFile.size()));
    // The frame time and pixel size come from the writer's default movie.
    EXPECT_EQ(100000u, kCopied.GetMicroSecondsPerFrame());
    EXPECT_EQ(4u, kCopied.GetBytesPerPixel());
}

// The priming image: 631 bytes of the segments the decoder relies on.
TEST(VideoDecoderTest, ThePrimingImageHoldsTheStandardTables)
{
    // The walk starts after the two-byte start marker. Each segment is 0xFF, a marker byte and a
    // big-endian 16-bit length that counts its own two bytes, so the next segment lies 2 + length
    // further on. The walk stops at marker 0xDA or at a byte that is not 0xFF.
    ASSERT_EQ(631u, huffman2_jpg_len);
    std::vector<std::pair<unsigned int, unsigned int>> kSegments;
    unsigned int uiAt = 2;
    while (uiAt + 4 <= huffman2_jpg_len && huffman2_jpg[uiAt] == 0xFF && huffman2_jpg[uiAt + 1] != 0xDA)
    {
        const unsigned int uiLength = (huffman2_jpg[uiAt + 2] << 8) | huffman2_jpg[uiAt + 3];
        kSegments.push_back({huffman2_jpg[uiAt + 1], uiLength});
        uiAt += 2 + uiLength;
    }
    const std::vector<std::pair<unsigned int, unsigned int>> kExpected = {
        {0xE0, 16}, {0xDB, 67}, {0xDB, 67}, {0xC0, 17}, {0xC4, 31}, {0xC4, 181}, {0xC4, 31}, {0xC4, 181}};
    EXPECT_EQ(kExpected, kSegments);
    EXPECT_EQ(0xDAu, huffman2_jpg[uiAt + 1]);
    // SOS of 12 bytes, six bytes of scan data, EOI.
    EXPECT_EQ(huffman2_jpg_len, uiAt + 2 + 12 + 6 + 2);
    EXPECT_EQ(0xD9u, huffman2_jpg[huffman2_jpg_len - 1]);
}

// Every format is run once with the frames' Huffman tables kept and once with them stripped. Frame
// 1 is decoded before frame 0, so decoding does not depend on order, and no line may be logged.
TEST_F(VideoDecoding, FramesEqualTheLibrarysFloatDecodeInEveryFormat)
{
    const unsigned int auiFormats[] = {0x2000000, 0x2000002, 0x2000003, 0x3000000, 0x3000001, 0x4000000,
                                       0x4000001, 0x4000002, 0x4000003, 0x4000004, 0x4000009};
    for (bool bHuffman : {true, false})
        for (unsigned int uiFormat : auiFormats)
        {
            SCOPED_TRACE(std::to_string(bHuffman) + " " + std::to_string(uiFormat));
            // 24 x 20: part MCUs at the right and bottom.
            AviWriter::Movie_t kMovie;
            kMovie.uiWidth = 24;
            kMovie.uiHeight = 20;
            const std::vector<Bytes_t> kJpegs = Frames(2, 24, 20);
            for (const Bytes_t& kJpeg : kJpegs)
                kMovie.kFrames.push_back(bHuffman ? kJpeg : AviWriter::WithoutHuffmanTables(kJpeg));
            // With the tables kept the frame equals the original, and the +1 lets that pass; a
            // stripped frame must be strictly shorter.
            ASSERT_LT(kMovie.kFrames[1].size(), kJpegs[1].size() + (bHuffman ? 1 : 0));
            Load(kMovie, uiFormat);
            LogLines kLog;
            EXPECT_EQ(Expected(kJpegs[1], uiFormat), DecodeFrame(1));
            EXPECT_EQ(Expected(kJpegs[0], uiFormat), DecodeFrame(0));
            EXPECT_EQ(std::vector<std::string>(), kLog.m_vLines);
        }
}

// Each 16-bit pixel of the white image must be 0xFFFF, and the guard stays untouched.
TEST_F(VideoDecoding, SixteenBitWordsOfWhiteAndTheSmallestSteps)
{
    // The priming image is 16 x 16 white.
    AviWriter::Movie_t kMovie;
    kMovie.kFrames = {Bytes_t(huffman2_jpg, huffman2_jpg + huffman2_jpg_len)};
    Load(kMovie, 0x2000000);
    Bytes_t kWhite(16 * 16 * 2, 0xFF);
    kWhite.resize(kWhite.size() + GUARD, SENTINEL);
    EXPECT_EQ(kWhite, DecodeFrame(0));
    // The reference the frames are compared with: (8, 4, 8) is one step of each channel.
    EXPECT_EQ(0x0821, TestImages::ToRGB565(0x080408));
}

// Each movie pairs a bad or odd frame with a good one. A refused frame leaves the whole buffer as
// sentinel and logs one DecodeFrame error, and the good frame after it still decodes. A frame with
// fewer rows is accepted, and its missing rows stay as sentinel.
TEST_F(VideoDecoding, FramesThatDoNotFitAreRefusedAndTheNextDecodes)
{
    const Bytes_t kGood = TestImages::EncodeJpeg(16, 16, 3, 7);
    const Bytes_t kTruncated(kGood.begin(), kGood.begin() + kGood.size() / 2);
    const struct
    {
        const char* pcName;
        Bytes_t kFrame;
        bool bRefused;
    } ckCases[] = {
        {"16 pixels wider", TestImages::EncodeJpeg(32, 16, 3, 1), true},
        {"8 pixels narrower", TestImages::EncodeJpeg(8, 16, 3, 6), true},
        {"one row taller", TestImages::EncodeJpeg(16, 17, 3, 2), true},
        {"CMYK", TestImages::EncodeJpeg(16, 16, 4, 3), true},
        {"truncated", kTruncated, true},
        {"not a JPEG", Bytes_t(40, 0x11), true},
        {"four rows shorter", TestImages::EncodeJpeg(16, 12, 3, 4), false},
        // Grey frames come out as RGB.
        {"grey", TestImages::EncodeJpeg(16, 16, 1, 5), false},
    };
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(kCase.pcName);
        AviWriter::Movie_t kMovie;
        kMovie.kFrames = {kCase.kFrame, kGood};
        Load(kMovie, 0x4000003);
        LogLines kLog;
        const Bytes_t kFrame = DecodeFrame(0);
        if (kCase.bRefused)
        {
            EXPECT_EQ(Bytes_t(kFrame.size(), SENTINEL), kFrame);
            ASSERT_EQ(1u, kLog.m_vLines.size());
            EXPECT_EQ(0u, kLog.m_vLines[0].rfind("ERROR: CGUIVideoDecoderMJPEG::DecodeFrame: ", 0));
        }
        else
        {
            EXPECT_EQ(Expected(kCase.kFrame, 0x4000003), kFrame);
            EXPECT_EQ(0u, kLog.m_vLines.size());
        }
        // The good frame logs nothing, so the count stays at the one line of a refused frame.
        EXPECT_EQ(Expected(kGood, 0x4000003), DecodeFrame(1));
        EXPECT_EQ(kCase.bRefused ? 1u : 0u, kLog.m_vLines.size());
    }
}

// A zero length writes nothing and logs nothing. A format whose top byte disagrees with the pixel
// size from SetBPP writes nothing and logs one line, which makes two lines over both formats.
TEST_F(VideoDecoding, NothingIsWrittenWithoutLengthOrForAnotherPixelSize)
{
    AviWriter::Movie_t kMovie;
    kMovie.kFrames = Frames(1);
    Load(kMovie, 0x4000003);
    LogLines kLog;
    Bytes_t kBuffer(16 * 16 * 4 + GUARD, SENTINEL);
    m_kDecoder.DecodeFrame(m_pkVideo->GetData(), 0, kBuffer.data());
    EXPECT_EQ(Bytes_t(kBuffer.size(), SENTINEL), kBuffer);
    EXPECT_EQ(0u, kLog.m_vLines.size());
    // A 16-bit format with the 4-byte pixels SetBPP gave, and a 4-byte format with 2.
    for (unsigned int uiFormat : {0x2000000u, 0x4000003u})
    {
        m_kDecoder.SetBPP(uiFormat == 0x2000000u ? 4 : 2);
        m_kDecoder.SetDestinationFormat(static_cast<CGUICommonEnums::ImageType_t>(uiFormat));
        EXPECT_EQ(Bytes_t(kBuffer.size(), SENTINEL), DecodeFrame(0));
    }
    EXPECT_EQ(2u, kLog.m_vLines.size());
}
