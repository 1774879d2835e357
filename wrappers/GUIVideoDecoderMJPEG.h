#ifndef GUIVIDEODECODERMJPEG_H
#define GUIVIDEODECODERMJPEG_H

#include "wrappers/GUIVideoDecoder.h"

// Movies in AVI files whose video stream is Motion-JPEG. Decode checks the RIFF/AVI
// layout, reads the main header and builds the frame table from the "movi" list;
// DecodeFrame has libjpeg decode one frame (floating-point inverse DCT) and converts
// its rows into the destination format. Every offset taken from the file is checked
// in 64 bits against the file's end, and a libjpeg error inside a frame returns
// through the decoder's own error exit with one "ERROR: " line.
class CGUIVideoDecoderMJPEG : public CGUIVideoDecoder
{
public:
    // Frame sizes outside 1 to this are refused.
    static const unsigned int MAX_FRAME_SIDE = 4096;

    CGUIVideoDecoderMJPEG();
    virtual ~CGUIVideoDecoderMJPEG();

    // False, with the reason kept for GetRefusal, for a file that is no such movie
    // or does not fit into the free memory.
    virtual bool Decode(CGUIVideoData& kVideo, eC_File* pkFile);
    // Nothing for length 0, no destination or before a successful Decode. A frame
    // decodes only when its width is the movie's, its height at most the movie's and
    // it has three colour components; the destination must hold width x height
    // pixels of the size SetBPP gave.
    virtual void DecodeFrame(const unsigned char* pubFrame, const unsigned int& uiLength,
                             unsigned char* pubDestination);
    // 2 selects 16-bit output.
    virtual void SetBPP(const unsigned char& ubBytesPerPixel);
    virtual void SetDestinationFormat(const CGUICommonEnums::ImageType_t& eFormat);
    virtual const char* GetRefusal() const { return m_acRefusal; }

private:
    CGUIVideoDecoderMJPEG(const CGUIVideoDecoderMJPEG&);
    CGUIVideoDecoderMJPEG& operator=(const CGUIVideoDecoderMJPEG&);

    // Fills the video's frame table from the start of the frame data on.
    void FillFrameOffsets(CGUIVideoData& kVideo);
    // Keeps the reason of a refused Decode (printf form) and returns false.
    bool Refuse(const char* pcFormat, ...) __attribute__((format(printf, 2, 3)));

    unsigned char* m_pubRowBuffer;
    unsigned int m_uiCounter;
    unsigned int m_uiParseCursor;
    unsigned int m_uiFrameDataStart;
    unsigned int m_uiFrameDataEnd;
    bool m_b16BitOutput;
    CGUICommonEnums::ImageType_t m_eDestinationFormat;
    unsigned char* m_pubPrimingJpeg;
    unsigned int m_uiPrimingJpegLength;
    // The bytes per pixel SetBPP gave (4 until then), and the movie's frame size.
    unsigned char m_ubBytesPerPixel;
    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    // Kept without the heap, so that a refusal for want of memory can still be told.
    char m_acRefusal[96];
};

#endif
