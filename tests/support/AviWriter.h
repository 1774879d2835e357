#ifndef AVI_WRITER_H
#define AVI_WRITER_H

#include "tests/support/TestImages.h"

#include <string>
#include <utility>
#include <vector>

// Motion-JPEG AVI files for the video tests and seeds, byte by byte: the RIFF header
// list ("hdrl" with "avih", and "strl" with "strh" and "strf"), optional chunks before
// the "movi" list, the frames as "00dc" chunks (optionally grouped in "rec " lists,
// with "01wb" audio chunks between them) padded to even lengths, and an "idx1" index.
// Header values are written as given, so that hostile files can be made too.
namespace AviWriter
{
struct Movie_t
{
    unsigned int uiMicroSecondsPerFrame = 100000;
    unsigned int uiWidth = 16;
    unsigned int uiHeight = 16;
    // The header's frame count; the number of frames given when left at ~0u.
    unsigned int uiHeaderFrames = ~0u;
    std::string kHandler = "MJPG";
    std::vector<TestImages::Bytes_t> kFrames;
    // Chunks of this many bytes before the "movi" list ("JUNK"); 0 writes none.
    unsigned int uiPaddingBytes = 0;
    // Frames per "rec " list; 0 groups none.
    unsigned int uiFramesPerGroup = 0;
    // An audio chunk of this many bytes after each frame; 0 writes none.
    unsigned int uiAudioBytes = 0;
    bool bIndex = true;
};

struct Written_t
{
    TestImages::Bytes_t kFile;
    // Offset and length of each frame's data in the file.
    std::vector<std::pair<unsigned int, unsigned int>> kFrameEntries;
};

Written_t Write(const Movie_t& kMovie);

// The offset of the main header's fields and of the "hdrl" list's size, for hostile edits.
const unsigned int HDRL_SIZE_AT = 16;
const unsigned int FRAMES_AT = 48;
const unsigned int WIDTH_AT = 64;
const unsigned int HEIGHT_AT = 68;
const unsigned int HANDLER_AT = 112;
// Where the chunks after the header list begin.
const unsigned int AFTER_HEADER = 212;

// The JPEG without its DHT segments, as Motion-JPEG frames usually come.
TestImages::Bytes_t WithoutHuffmanTables(const TestImages::Bytes_t& kJpeg);
}

#endif
