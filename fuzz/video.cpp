// Movie files of any bytes through the video decoder as the video control drives it:
// packed into a resource image and decoded in place, and copied from a file in memory
// (exactly sized, so that a read past its end is caught); then every frame-table entry
// decoded into an RGB565 and a BGRA8888 buffer of the header's size with guard bytes
// behind, which must stay untouched. The harness's own copies of the input are made
// outside the heap's budget, which the decoder alone then has.
#include "fuzz/FuzzSupport.h"

#include "comps/eC/code/eC_MemoryFile.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "wrappers/GUIVideoData.h"
#include "wrappers/GUIVideoDecoderMJPEG.h"

#include <cstdlib>
#include <vector>

namespace
{
const unsigned int GUARD = 64;
const unsigned char SENTINEL = 0xC3;
// Larger frames are parsed but not decoded: a frame buffer of 4096 x 4096 pixels
// would only slow the campaign.
const unsigned long long MAX_FRAME_BYTES = 1u << 20;
const unsigned int MAX_FRAMES = 8;

void DecodeFrames(CGUIVideoDecoderMJPEG& rkDecoder, CGUIVideoData& rkVideo)
{
    const struct
    {
        unsigned char ubBytes;
        CGUICommonEnums::ImageType_t eFormat;
    } ckFormats[] = {{2, CGUICommonEnums::IMAGE_TYPE_RGB565}, {4, CGUICommonEnums::IMAGE_TYPE_BGRA8888}};
    const unsigned int uiFrames = rkVideo.GetNumberOfFrames() < MAX_FRAMES ? rkVideo.GetNumberOfFrames() : MAX_FRAMES;
    for (const auto& kFormat : ckFormats)
    {
        const unsigned long long ullBytes =
            static_cast<unsigned long long>(rkVideo.GetWidth()) * rkVideo.GetHeight() * kFormat.ubBytes;
        if (ullBytes == 0 || ullBytes > MAX_FRAME_BYTES)
            return;
        std::vector<unsigned char> kBuffer(static_cast<size_t>(ullBytes) + GUARD, SENTINEL);
        rkDecoder.SetBPP(kFormat.ubBytes);
        rkDecoder.SetDestinationFormat(kFormat.eFormat);
        for (unsigned int n = 0; n < uiFrames; ++n)
        {
            rkVideo.SetCurrentFrame(n);
            unsigned int uiOffset = 0, uiLength = 0;
            rkVideo.GetFrameData(uiOffset, uiLength);
            rkDecoder.DecodeFrame(rkVideo.GetData() + uiOffset, uiLength, kBuffer.data());
            for (size_t i = static_cast<size_t>(ullBytes); i < kBuffer.size(); ++i)
                if (kBuffer[i] != SENTINEL)
                    std::abort();
        }
    }
}

// The movie installed as the resource image's "movie.avi".
void InPlace()
{
    CGUIResourceFileHandler& kHandler = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    eC_File* pkFile = kHandler.Open("movie.avi", CGUIResourceFileHandler::BUFFERING_IN_PLACE);
    if (pkFile)
    {
        CGUIVideoDecoderMJPEG kDecoder;
        CGUIVideoData kVideo;
        const bool bDecoded = kDecoder.Decode(kVideo, pkFile);
        // The frames are decoded after the file is closed, as the control does.
        kHandler.Close(pkFile);
        if (bDecoded)
            DecodeFrames(kDecoder, kVideo);
    }
}

void Copied(const std::vector<unsigned char>& kBytes)
{
    eC_MemoryFile kFile(kBytes.empty() ? nullptr : const_cast<unsigned char*>(kBytes.data()),
                        static_cast<unsigned int>(kBytes.size()), eC_File::FS_READACCESS);
    CGUIVideoDecoderMJPEG kDecoder;
    CGUIVideoData kVideo;
    if (kDecoder.Decode(kVideo, &kFile))
        DecodeFrames(kDecoder, kVideo);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t uiSize)
{
    FuzzStart();
    std::vector<unsigned char> kBytes, kPacked;
    bool bInstalled = false;
    // A movie of many megabytes is copied twice here and decoded in place, or
    // copied once more by the decoder, whose copy alone must find room.
    FuzzPrepare([&]() {
        kBytes.assign(pubData, pubData + uiSize);
        bInstalled = FuzzInstallFile("movie.avi", std::string(kBytes.begin(), kBytes.end()), kPacked);
    });
    if (bInstalled)
        Refusable([&]() { InPlace(); });
    Refusable([&]() { Copied(kBytes); });
    CGUIComponentManager::GetInstance().GetResourceFileHandler().DeInit();
    return 0;
}
