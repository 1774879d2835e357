/*
 * Builds Motion-JPEG AVI files byte by byte and strips Huffman-table segments from JPEG frames.
 * Write lays out the RIFF header list, any "JUNK" padding, the "movi" list of frames with optional
 * "rec " groups and audio chunks, and the "idx1" index. Open leaves a zero size word that Close
 * later overwrites, so each Open must be paired with a Close on the same offset, innermost first.
 * The index entries are built in a separate buffer while the frames are written, and that buffer
 * is appended only after "movi" is closed.
 */
#include "tests/support/AviWriter.h"

#include <cstring>

namespace AviWriter
{
namespace
{
using TestImages::Bytes_t;

void Code(Bytes_t& rkOut, const char* pcCode)
{
    // Copies exactly four bytes, so each code passed must have at least four characters.
    rkOut.insert(rkOut.end(), pcCode, pcCode + 4);
}

void U32(Bytes_t& rkOut, uint32_t uiValue)
{
    // Grows the buffer first so that PutLE32 writes into the four new bytes, in little-endian
    // order.
    rkOut.resize(rkOut.size() + 4);
    TestImages::PutLE32(rkOut, rkOut.size() - 4, uiValue);
}

// Opens a list or chunk whose size is filled in by Close.
size_t Open(Bytes_t& rkOut, const char* pcId, const char* pcType = nullptr)
{
    Code(rkOut, pcId);
    const size_t uiSizeAt = rkOut.size();
    U32(rkOut, 0);
    if (pcType)
        Code(rkOut, pcType);
    return uiSizeAt;
}

void Close(Bytes_t& rkOut, size_t uiSizeAt)
{
    // The size counts everything after the size word, including a list's type code; a "LIST"
    // holding only its type gets a size of 4.
    TestImages::PutLE32(rkOut, uiSizeAt, static_cast<uint32_t>(rkOut.size() - uiSizeAt - 4));
}

// A chunk of the data, padded to an even length; returns the data's offset.
size_t Chunk(Bytes_t& rkOut, const char* pcId, const Bytes_t& kData)
{
    Code(rkOut, pcId);
    // The size word holds the unpadded length, so a 5-byte frame is written with size 5 and
    // followed by one zero byte that no size counts.
    U32(rkOut, static_cast<uint32_t>(kData.size()));
    const size_t uiAt = rkOut.size();
    rkOut.insert(rkOut.end(), kData.begin(), kData.end());
    if (kData.size() % 2)
        rkOut.push_back(0);
    return uiAt;
}
}  // namespace

Written_t Write(const Movie_t& kMovie)
{
    Written_t kWritten;
    Bytes_t& rkOut = kWritten.kFile;
    const size_t uiRiff = Open(rkOut, "RIFF", "AVI ");
    const size_t uiHdrl = Open(rkOut, "LIST", "hdrl");
    const uint32_t uiFrames =
        kMovie.uiHeaderFrames == ~0u ? static_cast<uint32_t>(kMovie.kFrames.size()) : kMovie.uiHeaderFrames;
    Code(rkOut, "avih");
    // Fourteen 4-byte words follow, which makes the 56 bytes given here.
    U32(rkOut, 56);
    for (uint32_t uiValue : {kMovie.uiMicroSecondsPerFrame, 0u, 0u, 0x10u, uiFrames, 0u, 1u, 0u, kMovie.uiWidth,
                             kMovie.uiHeight, 0u, 0u, 0u, 0u})
        U32(rkOut, uiValue);
    const size_t uiStrl = Open(rkOut, "LIST", "strl");
    Code(rkOut, "strh");
    U32(rkOut, 56);
    Code(rkOut, "vids");
    Bytes_t kHandler(kMovie.kHandler.begin(), kMovie.kHandler.end());
    // Pads a short handler with spaces or cuts a long one, so the field stays four bytes wide.
    kHandler.resize(4, ' ');
    rkOut.insert(rkOut.end(), kHandler.begin(), kHandler.end());
    // The rate is one second divided by the frame time, e.g. 100000 microseconds gives 10; a zero
    // frame time is treated as 1 to avoid dividing by zero.
    for (uint32_t uiValue : {0u, 0u, 0u, 1u, 1000000u / (kMovie.uiMicroSecondsPerFrame ? kMovie.uiMicroSecondsPerFrame : 1),
                             0u, uiFrames, 0u, 0u, 0u, 0u, 0u})
        U32(rkOut, uiValue);
    Bytes_t kFormat(40, 0);
    TestImages::PutLE32(kFormat, 0, 40);
    TestImages::PutLE32(kFormat, 4, kMovie.uiWidth);
    TestImages::PutLE32(kFormat, 8, kMovie.uiHeight);
    // Bytes 12 to 15 of the 40-byte format stay zero; the compression code sits at offset 16.
    std::memcpy(&kFormat[16], "MJPG", 4);
    Chunk(rkOut, "strf", kFormat);
    Close(rkOut, uiStrl);
    Close(rkOut, uiHdrl);
    if (kMovie.uiPaddingBytes)
        Chunk(rkOut, "JUNK", Bytes_t(kMovie.uiPaddingBytes, 0));

    const size_t uiMovi = Open(rkOut, "LIST", "movi");
    // The offset of the "movi" type code, which the index offsets are counted from.
    const size_t uiMoviData = rkOut.size() - 4;
    size_t uiGroup = 0;
    Bytes_t kIndex;
    for (size_t n = 0; n < kMovie.kFrames.size(); ++n)
    {
        if (kMovie.uiFramesPerGroup && n % kMovie.uiFramesPerGroup == 0)
            uiGroup = Open(rkOut, "LIST", "rec ");
        const size_t uiAt = Chunk(rkOut, "00dc", kMovie.kFrames[n]);
        kWritten.kFrameEntries.push_back({static_cast<unsigned int>(uiAt),
                                          static_cast<unsigned int>(kMovie.kFrames[n].size())});
        Code(kIndex, "00dc");
        // uiAt - 8 is where the frame chunk's id starts, so the first frame without groups or
        // padding gets offset 4.
        for (uint32_t uiValue : {0x10u, static_cast<uint32_t>(uiAt - 8 - uiMoviData),
                                 static_cast<uint32_t>(kMovie.kFrames[n].size())})
            U32(kIndex, uiValue);
        if (kMovie.uiAudioBytes)
            Chunk(rkOut, "01wb", Bytes_t(kMovie.uiAudioBytes, 0x5A));
        // A group is closed on its last frame or on the movie's last frame, so a short final group
        // is still closed.
        if (kMovie.uiFramesPerGroup && (n % kMovie.uiFramesPerGroup == kMovie.uiFramesPerGroup - 1 ||
                                        n + 1 == kMovie.kFrames.size()))
            Close(rkOut, uiGroup);
    }
    Close(rkOut, uiMovi);
    // With no frames an empty "idx1" chunk is still written when bIndex is set.
    if (kMovie.bIndex)
        Chunk(rkOut, "idx1", kIndex);
    Close(rkOut, uiRiff);
    return kWritten;
}

Bytes_t WithoutHuffmanTables(const Bytes_t& kJpeg)
{
    // Keeps the two start bytes; the input must hold at least two bytes.
    Bytes_t kOut(kJpeg.begin(), kJpeg.begin() + 2);
    size_t uiAt = 2;
    while (uiAt + 4 <= kJpeg.size() && kJpeg[uiAt] == 0xFF)
    {
        const unsigned char ubMarker = kJpeg[uiAt + 1];
        // The segment length counts its own two bytes but not the marker, hence the step of 2 +
        // uiLength.
        const size_t uiLength = (size_t(kJpeg[uiAt + 2]) << 8) | kJpeg[uiAt + 3];
        // The scan segment and everything after it are copied unchanged below.
        if (ubMarker == 0xDA)
            break;
        if (ubMarker != 0xC4)
            kOut.insert(kOut.end(), kJpeg.begin() + uiAt, kJpeg.begin() + uiAt + 2 + uiLength);
        uiAt += 2 + uiLength;
    }
    // Also copies any remainder when the walk stops on a byte other than 0xFF or runs short of
    // four bytes.
    kOut.insert(kOut.end(), kJpeg.begin() + uiAt, kJpeg.end());
    return kOut;
}
}
