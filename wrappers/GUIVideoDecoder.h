#ifndef GUIVIDEODECODER_H
#define GUIVIDEODECODER_H

#include "core/GUICommonEnums.h"

class CGUIVideoData;
class eC_File;

// A movie decoder: parses a movie file once into a CGUIVideoData, then decodes single
// frames straight into a frame buffer of the configured pixel format.
class CGUIVideoDecoder
{
public:
    virtual ~CGUIVideoDecoder() {}
    // Reads the file into the video data; false when it is no movie of this decoder.
    virtual bool Decode(CGUIVideoData& kVideo, eC_File* pkFile) = 0;
    // Decodes one compressed frame into the destination, rows one after another.
    virtual void DecodeFrame(const unsigned char* pubFrame, const unsigned int& uiLength,
                             unsigned char* pubDestination) = 0;
    virtual void SetBPP(const unsigned char& ubBytesPerPixel) = 0;
    virtual void SetDestinationFormat(const CGUICommonEnums::ImageType_t& eFormat) = 0;
    // Why the last Decode returned false, for the caller's log line, which names the
    // movie the decoder does not know; empty after a Decode that succeeded.
    virtual const char* GetRefusal() const { return ""; }
};

#endif
