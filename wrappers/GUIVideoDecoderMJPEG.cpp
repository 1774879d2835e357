/*
 * Parses a Motion-JPEG AVI held in memory and decodes its frames with libjpeg. Decode checks the
 * fixed RIFF/AVI header layout and reads period, frame count and size from the main header. It
 * then walks top-level chunks to the "movi" list, allocates a row buffer and has FillFrameOffsets
 * record each "00dc" chunk's payload in the video data's frame table. DecodeFrame decodes one
 * payload: it primes libjpeg's tables with an embedded JPEG, reads the frame one scanline at a
 * time and converts each row into the caller's pixel format. Decode must run first, since
 * DecodeFrame does nothing without a row buffer.
 */
#include "wrappers/GUIVideoDecoderMJPEG.h"

#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_File.h"
#include "comps/eC/code/eC_Memory.h"
#include "rudo/eimg/eImg_Header.h"
#include "wrappers/GUIVideoData.h"
#include "wrappers/GUIVideoPrimingJpeg.h"

#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

namespace
{
// The fixed part of the layout: everything up to and including the stream handler.
const unsigned long long cullFixedLayoutEnd = 116;
// The "avih" code sits at 24, so its payload starts at 24 + 8 = 32. From there the period is at 0,
// the frame count at 16, the width at 32 and the height at 36.
const unsigned int cuiMainHeaderOffset = 32;

// Assembles bytes one by one, so alignment and host byte order do not matter; bytes 40 1F 00 00
// give 8000.
uint32_t LE32(const unsigned char* pubAt)
{
    return uint32_t(pubAt[0]) | (uint32_t(pubAt[1]) << 8) | (uint32_t(pubAt[2]) << 16) | (uint32_t(pubAt[3]) << 24);
}

// The caller must already know that ullAt + 4 lies within the data.
bool CodeAt(const unsigned char* pubData, unsigned long long ullAt, const char* pcCode)
{
    return std::memcmp(pubData + ullAt, pcCode, 4) == 0;
}

// ---- libjpeg over memory, with an error exit that jumps back. The callbacks and the
// guarded work hold nothing with a destructor.

struct FrameDecoding_t
{
    // Must stay the first member, because DecodingOf casts the decompressor's address back to the
    // whole record.
    jpeg_decompress_struct kInfo;
    jpeg_error_mgr kError;
    // ErrorExit jumps here with value 1 after formatting libjpeg's message.
    jmp_buf kJump;
    // Holds either libjpeg's error text or the size refusal; DecodeFrame logs it.
    char acMessage[JMSG_LENGTH_MAX];
    jpeg_source_mgr kSource;
    const unsigned char* pubFrame;
    unsigned int uiLength;
    const unsigned char* pubPriming;
    unsigned int uiPrimingLength;
    // The decoder's row buffer of width * 4 bytes; it takes one RGB row (3 bytes per pixel) before
    // conversion.
    unsigned char* pubRow;
    unsigned char* pubDestination;
    unsigned int uiWidth;
    unsigned int uiHeight;
    bool b16Bit;
    unsigned int uiFormat;
    unsigned int uiBytesPerPixel;
    // A frame of the wrong size or kind: set with the message instead of decoding.
    bool bRefused;
};

FrameDecoding_t* DecodingOf(j_common_ptr pkInfo)
{
    // The decompressor is the first member.
    return reinterpret_cast<FrameDecoding_t*>(pkInfo);
}

// Replaces libjpeg's default exit, which would end the program: the message is kept in the record
// and control jumps back through kJump.
void ErrorExit(j_common_ptr pkInfo)
{
    FrameDecoding_t* pkDecoding = DecodingOf(pkInfo);
    (*pkInfo->err->format_message)(pkInfo, pkDecoding->acMessage);
    longjmp(pkDecoding->kJump, 1);
}

// Warnings and trace output from libjpeg are dropped.
void OutputMessage(j_common_ptr) {}

// The whole frame is already in memory, so the source has nothing to open or close.
void InitSource(j_decompress_ptr) {}

void TermSource(j_decompress_ptr) {}

// Called only when the data is used up: a frame that ends early is an error.
boolean FillInputBuffer(j_decompress_ptr pkInfo)
{
    // ERREXIT goes through ErrorExit and does not return; FALSE only satisfies the signature.
    ERREXIT(pkInfo, JERR_INPUT_EMPTY);
    return FALSE;
}

// Clamps a skip to the bytes left, so skipping 100 with 40 left moves by 40. The next read then
// reaches FillInputBuffer's error.
void SkipInputData(j_decompress_ptr pkInfo, long lBytes)
{
    if (lBytes <= 0)
        return;
    jpeg_source_mgr* pkSource = pkInfo->src;
    const size_t uiSkip =
        static_cast<unsigned long>(lBytes) < pkSource->bytes_in_buffer ? static_cast<size_t>(lBytes)
                                                                       : pkSource->bytes_in_buffer;
    pkSource->next_input_byte += uiSkip;
    pkSource->bytes_in_buffer -= uiSkip;
}

// Points the source at one complete block; DecodeInto switches blocks only between headers.
void PointSource(FrameDecoding_t& rkDecoding, const unsigned char* pubData, unsigned int uiLength)
{
    rkDecoding.kSource.next_input_byte = pubData;
    rkDecoding.kSource.bytes_in_buffer = uiLength;
}

// Runs under eImg_Guarded with error_exit already set, so a failing create jumps back instead of
// exiting.
void Create(void* pvDecoding)
{
    FrameDecoding_t* pkDecoding = static_cast<FrameDecoding_t*>(pvDecoding);
    jpeg_CreateDecompress(&pkDecoding->kInfo, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
}

// One converted row of R, G, B samples.
void ConvertRow(const FrameDecoding_t& rkDecoding, const unsigned char* pubIn, unsigned char* pubOut)
{
    const unsigned int uiWidth = rkDecoding.uiWidth;
    if (rkDecoding.b16Bit)
    {
        // RGB565 is accepted under its own value and under that value plus 2; any other 16-bit
        // format writes zero pixels.
        const bool bRGB565 = rkDecoding.uiFormat == CGUICommonEnums::IMAGE_TYPE_RGB565 ||
                             rkDecoding.uiFormat == CGUICommonEnums::IMAGE_TYPE_RGB565 + 2;
        for (unsigned int x = 0; x < uiWidth; ++x, pubIn += 3, pubOut += 2)
        {
            // R=255, G=128, B=64 give 0xF800 | 0x0400 | 0x08 = 0xFC08.
            const uint16_t usPixel =
                bRGB565 ? static_cast<uint16_t>(((pubIn[0] << 8) & 0xF800) | ((pubIn[1] << 3) & 0x07E0) | (pubIn[2] >> 3))
                        : 0;
            // memcpy stores the pixel in host byte order without an unaligned 16-bit write.
            std::memcpy(pubOut, &usPixel, 2);
        }
        return;
    }
    const unsigned int uiBytes = rkDecoding.uiBytesPerPixel;
    for (unsigned int x = 0; x < uiWidth; ++x, pubIn += 3, pubOut += uiBytes)
    {
        const unsigned char ubR = pubIn[0], ubG = pubIn[1], ubB = pubIn[2];
        switch (rkDecoding.uiFormat)
        {
        case CGUICommonEnums::IMAGE_TYPE_RGB888:
            pubOut[0] = ubR, pubOut[1] = ubG, pubOut[2] = ubB;
            break;
        case CGUICommonEnums::IMAGE_TYPE_BGR888:
            pubOut[0] = ubB, pubOut[1] = ubG, pubOut[2] = ubR;
            break;
        // The four-byte formats get alpha 255, because the decoded RGB has no transparency.
        case CGUICommonEnums::IMAGE_TYPE_ARGB8888:
        case CGUICommonEnums::IMAGE_TYPE_RGB32:
            pubOut[0] = 255, pubOut[1] = ubR, pubOut[2] = ubG, pubOut[3] = ubB;
            break;
        case CGUICommonEnums::IMAGE_TYPE_ABGR8888:
            pubOut[0] = 255, pubOut[1] = ubB, pubOut[2] = ubG, pubOut[3] = ubR;
            break;
        case CGUICommonEnums::IMAGE_TYPE_RGBA8888:
            pubOut[0] = ubR, pubOut[1] = ubG, pubOut[2] = ubB, pubOut[3] = 255;
            break;
        case CGUICommonEnums::IMAGE_TYPE_BGRA8888:
            pubOut[0] = ubB, pubOut[1] = ubG, pubOut[2] = ubR, pubOut[3] = 255;
            break;
        // Other formats fill each pixel's bytes with 255, so no output byte is left unwritten.
        default:
            std::memset(pubOut, 255, uiBytes);
            break;
        }
    }
}

void DecodeInto(void* pvDecoding)
{
    FrameDecoding_t& rkDecoding = *static_cast<FrameDecoding_t*>(pvDecoding);
    j_decompress_ptr pkInfo = &rkDecoding.kInfo;
    // The priming image's header loads the standard tables; aborting returns the
    // decompressor to its start state and keeps them for the frame.
    PointSource(rkDecoding, rkDecoding.pubPriming, rkDecoding.uiPrimingLength);
    // FALSE accepts a tables-only stream, so the priming data may end after its tables.
    jpeg_read_header(pkInfo, FALSE);
    jpeg_abort_decompress(pkInfo);
    PointSource(rkDecoding, rkDecoding.pubFrame, rkDecoding.uiLength);
    // TRUE makes a frame without image data an error, raised through ErrorExit.
    jpeg_read_header(pkInfo, TRUE);
    // Output is forced to RGB so every row has three samples, which the check below confirms and
    // ConvertRow relies on.
    pkInfo->dct_method = JDCT_FLOAT;
    pkInfo->out_color_space = JCS_RGB;
    jpeg_start_decompress(pkInfo);
    // The width must match exactly because rows are placed width * bytes apart. A shorter frame is
    // allowed: a 320 x 200 frame in a 320 x 240 movie fills rows 0 to 199 and leaves the rest
    // untouched.
    if (pkInfo->output_width != rkDecoding.uiWidth || pkInfo->output_height > rkDecoding.uiHeight ||
        pkInfo->output_components != 3)
    {
        std::snprintf(rkDecoding.acMessage, sizeof(rkDecoding.acMessage),
                      "frame of %u x %u with %d components does not fit the movie's %u x %u", pkInfo->output_width,
                      pkInfo->output_height, pkInfo->output_components, rkDecoding.uiWidth, rkDecoding.uiHeight);
        rkDecoding.bRefused = true;
        // Aborted rather than finished because no scanlines were read; DecodeFrame destroys the
        // decompressor afterwards.
        jpeg_abort_decompress(pkInfo);
        return;
    }
    const unsigned int uiRowBytes = rkDecoding.uiWidth * rkDecoding.uiBytesPerPixel;
    while (pkInfo->output_scanline < pkInfo->output_height)
    {
        // Row 10 of a 320-pixel frame at 4 bytes per pixel lands at 10 * 1280 = 12800.
        unsigned char* pubOut = rkDecoding.pubDestination + size_t(pkInfo->output_scanline) * uiRowBytes;
        JSAMPROW pubRow = rkDecoding.pubRow;
        jpeg_read_scanlines(pkInfo, &pubRow, 1);
        ConvertRow(rkDecoding, rkDecoding.pubRow, pubOut);
    }
    jpeg_finish_decompress(pkInfo);
}
}  // namespace

// Defaults to four-byte BGRA. If copying the priming JPEG fails, the pointer stays null and
// DecodeFrame then does nothing.
CGUIVideoDecoderMJPEG::CGUIVideoDecoderMJPEG()
    : m_pubRowBuffer(nullptr), m_uiCounter(0), m_uiParseCursor(0), m_uiFrameDataStart(0), m_uiFrameDataEnd(0),
      m_b16BitOutput(false), m_eDestinationFormat(CGUICommonEnums::IMAGE_TYPE_BGRA8888), m_pubPrimingJpeg(nullptr),
      m_uiPrimingJpegLength(0), m_ubBytesPerPixel(4), m_uiWidth(0), m_uiHeight(0), m_acRefusal()
{
    m_pubPrimingJpeg = static_cast<unsigned char*>(eC_Malloc(huffman2_jpg_len));
    if (m_pubPrimingJpeg != nullptr)
    {
        std::memcpy(m_pubPrimingJpeg, huffman2_jpg, huffman2_jpg_len);
        m_uiPrimingJpegLength = huffman2_jpg_len;
    }
}

CGUIVideoDecoderMJPEG::~CGUIVideoDecoderMJPEG()
{
    if (m_pubPrimingJpeg != nullptr)
        eC_Free(m_pubPrimingJpeg);
    if (m_pubRowBuffer != nullptr)
        eC_Free(m_pubRowBuffer);
}

void CGUIVideoDecoderMJPEG::SetBPP(const unsigned char& ubBytesPerPixel)
{
    // Only 2 selects ConvertRow's 16-bit path; DecodeFrame also requires this value to match the
    // format's byte count.
    m_b16BitOutput = ubBytesPerPixel == 2;
    m_ubBytesPerPixel = ubBytesPerPixel;
}

void CGUIVideoDecoderMJPEG::SetDestinationFormat(const CGUICommonEnums::ImageType_t& eFormat)
{
    m_eDestinationFormat = eFormat;
}

// Formats the reason into m_acRefusal, truncated to its size, and returns false so callers can
// write return Refuse(...).
bool CGUIVideoDecoderMJPEG::Refuse(const char* pcFormat, ...)
{
    std::va_list kArguments;
    va_start(kArguments, pcFormat);
    std::vsnprintf(m_acRefusal, sizeof(m_acRefusal), pcFormat, kArguments);
    va_end(kArguments);
    return false;
}

bool CGUIVideoDecoderMJPEG::Decode(CGUIVideoData& kVideo, eC_File* pkFile)
{
    // Cleared first so that a successful Decode leaves GetRefusal empty.
    m_acRefusal[0] = '\0';
    if (pkFile == nullptr)
        return Refuse("no file");
    const unsigned int uiSize = pkFile->GetFilesize();
    const unsigned char* pubData = static_cast<const unsigned char*>(pkFile->GetConstantData());
    // Data the file exposes in place is used directly and not freed; otherwise the whole file is
    // copied and the video data owns the copy.
    if (pubData != nullptr)
    {
        kVideo.SetData(const_cast<unsigned char*>(pubData));
        kVideo.SetDeleteDataOnDestruction(false);
    }
    else
    {
        if (uiSize == 0)
            return Refuse("the file is empty");
        unsigned char* pubCopy = static_cast<unsigned char*>(eC_Malloc(uiSize));
        if (pubCopy == nullptr)
            return Refuse("no memory for a copy of its %u bytes", uiSize);
        pkFile->Seek(0, eC_File::FS_SEEK_SET);
        // Handed over before the read, so the copy goes with the video data even when the read
        // fails.
        kVideo.SetData(pubCopy);
        kVideo.SetDeleteDataOnDestruction(true);
        if (pkFile->Read8(pubCopy, uiSize) != uiSize)
            return Refuse("its %u bytes could not be read", uiSize);
        pubData = pubCopy;
    }
    kVideo.SetDataLength(uiSize);

    const unsigned long long ullSize = uiSize;
    // The fixed checks below read no byte past 115, so 116 bytes keep them all in range.
    if (ullSize < cullFixedLayoutEnd)
        return Refuse("%u bytes are too few for the headers", uiSize);
    // The stream list at 88 follows a 56-byte main header at 32, so the layout admits only files
    // whose first stream header comes right after it.
    const struct
    {
        unsigned int uiAt;
        const char* pcCode;
    } ckLayout[] = {{0, "RIFF"}, {8, "AVI "}, {12, "LIST"}, {20, "hdrl"}, {24, "avih"},
                    {88, "LIST"}, {96, "strl"}, {100, "strh"}, {108, "vids"}};
    for (const auto& kCode : ckLayout)
        if (!CodeAt(pubData, kCode.uiAt, kCode.pcCode))
            return Refuse("no \"%s\" at byte %u", kCode.pcCode, kCode.uiAt);
    // The handler code is accepted in upper or lower case.
    if (!CodeAt(pubData, 112, "MJPG") && !CodeAt(pubData, 112, "mjpg"))
        return Refuse("its video is not Motion-JPEG");
    const unsigned char* pubHeader = pubData + cuiMainHeaderOffset;
    const unsigned int uiMicroSeconds = LE32(pubHeader);
    const unsigned int uiFrames = LE32(pubHeader + 16);
    const unsigned int uiWidth = LE32(pubHeader + 32);
    const unsigned int uiHeight = LE32(pubHeader + 36);
    // DecodeFrame later requires each frame's width to equal this one, and each frame's height to
    // be no larger than this one.
    if (uiWidth == 0 || uiWidth > MAX_FRAME_SIDE || uiHeight == 0 || uiHeight > MAX_FRAME_SIDE)
        return Refuse("frames of %u x %u pixels, not 1 to %u each way", uiWidth, uiHeight, MAX_FRAME_SIDE);

    // The chunks after the header list, up to the "movi" list.
    unsigned long long ullAt = 20ull + LE32(pubData + 16);
    // A header list at 12 with size 4000 puts the first candidate at 20 + 4000 = 4020. Each step
    // then skips 8 bytes of code and length plus the chunk's stated size.
    while (true)
    {
        // Positions are 64-bit and each step advances at least 8 bytes, so even false sizes end
        // the walk.
        if (ullAt + 8 > ullSize)
            return Refuse("no \"movi\" list");
        if (ullAt + 12 <= ullSize && CodeAt(pubData, ullAt + 8, "movi"))
            break;
        ullAt += 8ull + LE32(pubData + ullAt + 4);
    }
    // Frame data begins after the 12-byte LIST, size and "movi" head; the list's end is clamped to
    // the file size.
    const unsigned long long ullEnd = ullAt + 8 + LE32(pubData + ullAt + 4);
    m_uiFrameDataStart = static_cast<unsigned int>(ullAt + 12);
    m_uiFrameDataEnd = static_cast<unsigned int>(ullEnd < ullSize ? ullEnd : ullSize);

    // Four bytes per pixel covers the three RGB samples libjpeg writes per pixel.
    unsigned char* pubRow = static_cast<unsigned char*>(eC_Malloc(uiWidth * 4));
    if (pubRow == nullptr)
        return Refuse("no memory for a row of %u pixels", uiWidth);
    // The old buffer is freed only once the new one exists, so a failed allocation keeps the
    // previous buffer.
    if (m_pubRowBuffer != nullptr)
        eC_Free(m_pubRowBuffer);
    m_pubRowBuffer = pubRow;
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;

    kVideo.SetWidth(uiWidth);
    kVideo.SetHeight(uiHeight);
    // The video data reports four bytes per pixel whatever SetBPP chose.
    kVideo.SetBytesPerPixel(4);
    kVideo.SetCurrentFrame(0);
    // Each frame takes at least its 8-byte chunk header: a count beyond that is a lie
    // of the header and would only allocate.
    const unsigned int uiRoom = uiSize / 8;
    // A 10,000-byte file claiming 1,000,000 frames gets a table of 10,000 / 8 = 1,250 entries.
    const unsigned int uiTable = uiFrames < uiRoom ? uiFrames : uiRoom;
    if (!kVideo.SetNumberOfFrames(uiTable))
        return Refuse("no memory for a table of %u frames", uiTable);
    kVideo.SetMicroSecondsPerFrame(uiMicroSeconds);
    // Entries the scan does not reach stay (0, 0), and DecodeFrame returns at once for such a zero
    // length.
    FillFrameOffsets(kVideo);
    return true;
}

// Scans chunks from the movi data, filling table entries in order. m_uiCounter ends as the number
// of frames found, and m_uiParseCursor as the clamped position where the scan stopped.
void CGUIVideoDecoderMJPEG::FillFrameOffsets(CGUIVideoData& kVideo)
{
    const unsigned char* pubData = kVideo.GetData();
    const unsigned long long ullSize = kVideo.GetDataLength();
    const unsigned int uiFrames = kVideo.GetNumberOfFrames();
    unsigned long long ullAt = m_uiFrameDataStart;
    m_uiCounter = 0;
    while (m_uiCounter < uiFrames)
    {
        // The 12-byte check keeps the LIST head within the data before it is skipped.
        if (ullAt + 12 <= ullSize && CodeAt(pubData, ullAt, "LIST"))
        {
            // A group of chunks ("rec "): its chunks follow its type.
            ullAt += 12;
            continue;
        }
        if (ullAt + 8 > ullSize)
            break;
        const unsigned long long ullLength = LE32(pubData + ullAt + 4);
        // A chunk must end before the file does; the index follows the frames.
        if (ullAt + 8 + ullLength >= ullSize)
            break;
        // Only "00dc" chunks become frames; others are stepped over. Rounding to even moves a
        // 1001-byte chunk at 100 on to 1110.
        if (CodeAt(pubData, ullAt, "00dc"))
        {
            // The offset points past the 8-byte code and length; both casts fit because the chunk
            // ends before the 32-bit file size.
            kVideo.SetFrameOffset(m_uiCounter, static_cast<unsigned int>(ullAt + 8),
                                  static_cast<unsigned int>(ullLength));
            ++m_uiCounter;
        }
        // Chunks are padded to an even length.
        ullAt = (ullAt + 8 + ullLength + 1) & ~1ull;
    }
    m_uiParseCursor = static_cast<unsigned int>(ullAt < ullSize ? ullAt : ullSize);
}

void CGUIVideoDecoderMJPEG::DecodeFrame(const unsigned char* pubFrame, const unsigned int& uiLength,
                                        unsigned char* pubDestination)
{
    // Returns quietly on missing inputs, including any call before Decode and a table entry never
    // filled.
    if (uiLength == 0 || pubFrame == nullptr || pubDestination == nullptr || m_pubRowBuffer == nullptr ||
        m_pubPrimingJpeg == nullptr)
        return;
    // The format's top byte is taken as its bytes per pixel. It must equal SetBPP's value, else
    // nothing is drawn.
    const unsigned int uiFormatBytes = static_cast<unsigned int>(m_eDestinationFormat) >> 24;
    if (uiFormatBytes != m_ubBytesPerPixel || uiFormatBytes == 0)
    {
        CGUITrace::LogError("CGUIVideoDecoderMJPEG::DecodeFrame: The destination format has " +
                            eC_String(uiFormatBytes) + " bytes per pixel, the frame buffer " +
                            eC_String(static_cast<unsigned int>(m_ubBytesPerPixel)) + ".\n");
        return;
    }
    FrameDecoding_t kDecoding;
    // Zeroing leaves bRefused false and the message empty, so nothing stale is logged.
    std::memset(&kDecoding, 0, sizeof(kDecoding));
    kDecoding.pubFrame = pubFrame;
    kDecoding.uiLength = uiLength;
    kDecoding.pubPriming = m_pubPrimingJpeg;
    kDecoding.uiPrimingLength = m_uiPrimingJpegLength;
    kDecoding.pubRow = m_pubRowBuffer;
    kDecoding.pubDestination = pubDestination;
    kDecoding.uiWidth = m_uiWidth;
    kDecoding.uiHeight = m_uiHeight;
    kDecoding.b16Bit = m_b16BitOutput;
    kDecoding.uiFormat = m_eDestinationFormat;
    kDecoding.uiBytesPerPixel = m_ubBytesPerPixel;

    // The handlers go in before creation, because creation itself can fail through error_exit.
    kDecoding.kInfo.err = jpeg_std_error(&kDecoding.kError);
    kDecoding.kError.error_exit = ErrorExit;
    kDecoding.kError.output_message = OutputMessage;
    // On a failed create the message from ErrorExit is logged and the partly built decompressor is
    // destroyed.
    if (!eImg_Guarded(Create, &kDecoding, kDecoding.kJump))
    {
        CGUITrace::LogError(eC_String("CGUIVideoDecoderMJPEG::DecodeFrame: ") + kDecoding.acMessage + "\n");
        jpeg_destroy_decompress(&kDecoding.kInfo);
        return;
    }
    // Memory-source callbacks; PointSource sets the byte pointer and count inside DecodeInto.
    kDecoding.kSource.init_source = InitSource;
    kDecoding.kSource.fill_input_buffer = FillInputBuffer;
    kDecoding.kSource.skip_input_data = SkipInputData;
    kDecoding.kSource.resync_to_restart = jpeg_resync_to_restart;
    kDecoding.kSource.term_source = TermSource;
    kDecoding.kInfo.src = &kDecoding.kSource;
    // A libjpeg error and a size refusal are both logged from acMessage; the decompressor is
    // destroyed on every path.
    if (!eImg_Guarded(DecodeInto, &kDecoding, kDecoding.kJump) || kDecoding.bRefused)
        CGUITrace::LogError(eC_String("CGUIVideoDecoderMJPEG::DecodeFrame: ") + kDecoding.acMessage + "\n");
    jpeg_destroy_decompress(&kDecoding.kInfo);
}
