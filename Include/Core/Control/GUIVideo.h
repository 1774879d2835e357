#ifndef GUIVIDEO_H
#define GUIVIDEO_H

#include "Include/Core/Control/GUIObject.h"
#include "resources/GUIGeneralResourceObserver.h"

class CGUIVideoData;
class CGUIVideoDecoder;

// Plays a movie stored as a general resource (an AVI file of Motion-JPEG frames): the
// decoder parses the whole file once, one frame buffer in the display's pixel format
// is registered as a dynamic image and drawn stretched over the object, and a timer
// callback at the movie's frame period decodes the next frame into it. It can loop,
// stop at the end (back on its start frame) and show a time bar. Without a frame image
// it draws one red line corner to corner. It takes no input.
class CGUIVideo : public CGUIObject, public CGUIGeneralResourceObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -64;
    static constexpr unsigned int VIDEO_CLASS_VERSION = 2;
    static constexpr unsigned int VIDEO_OLDEST_CLASS_VERSION = 1;
    // Height of the time bar in pixels.
    static constexpr float TIME_BAR_HEIGHT = 10.0f;

    CGUIVideo();
    virtual ~CGUIVideo();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDraw();
    virtual bool IsHighlightable() const { return false; }
    // One call per frame period; the factor counts the periods since the last call.
    virtual void DoAnimate(const float& fStepFactor);
    // The video resource was (re)loaded: the movie is loaded again from its path.
    virtual void OnResourceChange();

    // Releases the resource and its observer registration, the frame image, the
    // timer callback, the frame buffer and the video data.
    void DeInit();
    // Nothing when the ID is the current one. An ID without a general-resource slot is
    // logged and leaves the video without a movie.
    void SetMovie(const GeneralResource_t& eVideoID);
    // Loads the movie file and shows the start frame. An empty path changes nothing;
    // a file that cannot be opened or is no movie, or a movie without room for its
    // frame buffer or frame image, is logged with the reason, leaves no frame image
    // and stops playing. A movie that lacks frames its header counts plays what it
    // has, with one line.
    void SetMovie(const eC_String& kPath);
    // Decodes frame n (the current one again when n is not below the frame count).
    void GotoFrame(const unsigned int& uiFrame);
    // Starts the timer at the movie's frame period (at least 1 ms) when there is a
    // movie with frames.
    void Play();

    GeneralResource_t GetVideoID() const { return m_eVideo; }
    unsigned int GetStartFrame() const { return m_uiStartFrame; }
    void SetStartFrame(unsigned int uiFrame) { m_uiStartFrame = uiFrame; }
    bool GetAutoStart() const { return m_bAutoStart; }
    bool GetLoop() const { return m_bLoop; }
    void SetLoop(bool bLoop) { m_bLoop = bLoop; }
    bool GetShowTimeBar() const { return m_bShowTimeBar; }
    void SetShowTimeBar(bool bShow) { m_bShowTimeBar = bShow; }
    const CGUIVideoData* GetVideoData() const { return m_pkVideoData; }
    ImageResource_t GetFrameImage() const { return m_eFrameImage; }
    const unsigned char* GetFrameBuffer() const { return m_pubFrameBuffer; }
    float GetPosition() const { return m_fPosition; }

private:
    CGUIVideo(const CGUIVideo&);
    CGUIVideo& operator=(const CGUIVideo&);

    void FreeFrameBuffer();
    // Ends the request on the video resource and the observer registration.
    void ReleaseVideo();
    void StopPlaying();

    GeneralResource_t m_eVideo;
    unsigned int m_uiStartFrame;
    bool m_bAutoStart;
    bool m_bLoop;
    bool m_bShowTimeBar;
    CGUIVideoData* m_pkVideoData;
    CGUIVideoDecoder* m_pkDecoder;
    unsigned char* m_pubFrameBuffer;
    ImageResource_t m_eFrameImage;
    float m_fPosition;
};

#endif
