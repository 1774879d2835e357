/*
 * Plays an MJPEG movie taken from a general resource. SetMovie(ID) validates, requests and
 * observes the resource, and the path overload decodes the header into a CGUIVideoData. It then
 * allocates a frame buffer of width × height × bytes per pixel and registers that buffer as a
 * dynamic image. GotoFrame decodes one frame into the buffer and refreshes that image. Play
 * registers a timer callback whose DoAnimate advances a float position by the step factor. DeInit
 * and SetMovie free the image, stop the callback and free the buffer, so GotoFrame, Play and
 * DoAnimate bail out on a null buffer.
 */
#include "Include/Core/Control/GUIVideo.h"

#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Printf.h"
#include "comps/eC/code/eC_Memory.h"
#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"
#include "resources/GUIGeneralResourceManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GUIVideoData.h"
#include "wrappers/GUIVideoDecoderMJPEG.h"
#include "wrappers/GfxWrap.h"

#include <cmath>
#include <new>

namespace
{
CGUIComponentManager& Registry()
{
    return CGUIComponentManager::GetInstance();
}

// A movie that shows no frame says why, once; the reason is often that the heap
// is short, so the line is made without it.
void LogRefused(const eC_String& kPath, const char* pcReason)
{
    CGUITextIntake::SayNamed("CGUIVideo::SetMovie", "The movie '", kPath, "' shows no frame: %s.\n", pcReason);
}

// A movie cut short, or whose header counts more frames than it holds, plays what
// it has; the frames it lacks would pass without a word, so they are told once.
// Leaves the current frame at 0.
void LogMissingFrames(const eC_String& kPath, CGUIVideoData& rkVideo)
{
    // Counts frames whose data length is zero by stepping the current frame through all of them.
    const unsigned int uiFrames = rkVideo.GetNumberOfFrames();
    unsigned int uiMissing = 0;
    for (unsigned int uiFrame = 0; uiFrame < uiFrames; ++uiFrame)
    {
        unsigned int uiOffset = 0, uiLength = 0;
        rkVideo.SetCurrentFrame(uiFrame);
        rkVideo.GetFrameData(uiOffset, uiLength);
        if (uiLength == 0)
            ++uiMissing;
    }
    rkVideo.SetCurrentFrame(0);
    if (uiMissing != 0)
        CGUITextIntake::SayNamed("CGUIVideo::SetMovie", "The movie '", kPath, "' lacks %u of its %u frames.\n",
                                 uiMissing, uiFrames);
}
}  // namespace

CGUIVideo::CGUIVideo()
    : m_eVideo(0), m_uiStartFrame(0), m_bAutoStart(false), m_bLoop(false), m_bShowTimeBar(false),
      m_pkVideoData(nullptr), m_pkDecoder(new (std::nothrow) CGUIVideoDecoderMJPEG), m_pubFrameBuffer(nullptr),
      m_eFrameImage(0), m_fPosition(0.0f)
{
    SetXMLTag("GUIVideo");
}

CGUIVideo::~CGUIVideo()
{
    DeInit();
    delete m_pkDecoder;
}

void CGUIVideo::StopPlaying()
{
    Registry().GetTimer().RemoveAnimationCallback(this);
}

void CGUIVideo::FreeFrameBuffer()
{
    if (m_pubFrameBuffer != nullptr)
        eC_Free(m_pubFrameBuffer);
    m_pubFrameBuffer = nullptr;
}

void CGUIVideo::ReleaseVideo()
{
    // The table may have shrunk since the ID was taken; the destructor must not throw.
    CGUIGeneralResourceManager& kGeneral = Registry().GetGeneralResourceManager();
    // An ID no longer in the table is dropped without touching the managers, but m_eVideo is still
    // cleared.
    if (m_eVideo != 0 && kGeneral.IsValidID(m_eVideo))
    {
        kGeneral.RemoveObserver(m_eVideo, this);
        Registry().GetResourceManager().FreeGeneralResource(m_eVideo);
    }
    m_eVideo = 0;
}

void CGUIVideo::DeInit()
{
    ReleaseVideo();
    if (m_eFrameImage != 0)
        Registry().GetResourceManager().FreeImageResource(m_eFrameImage);
    m_eFrameImage = 0;
    StopPlaying();
    FreeFrameBuffer();
    delete m_pkVideoData;
    m_pkVideoData = nullptr;
}

void CGUIVideo::SetMovie(const GeneralResource_t& eVideoID)
{
    // Setting the current ID again does nothing; a changed file under the same ID arrives through
    // OnResourceChange instead.
    if (eVideoID == m_eVideo)
        return;
    ReleaseVideo();
    if (eVideoID == 0)
        return;
    CGUIResourceManager& kResources = Registry().GetResourceManager();
    if (!Registry().GetGeneralResourceManager().IsValidID(eVideoID))
    {
        CGUITrace::LogError("CGUIVideo::SetMovie: Invalid general resource ID " + eC_String(eVideoID) + ".\n");
        return;
    }
    m_eVideo = eVideoID;
    // The ID is kept, requested and observed even when its file fails to load, so ReleaseVideo
    // later still frees the request.
    SetMovie(kResources.GetGeneralResourcePath(eVideoID));
    kResources.RequestGeneralResource(eVideoID);
    Registry().GetGeneralResourceManager().AddObserver(eVideoID, this);
}

void CGUIVideo::OnResourceChange()
{
    if (m_eVideo != 0)
        SetMovie(Registry().GetResourceManager().GetGeneralResourcePath(m_eVideo));
}

void CGUIVideo::SetMovie(const eC_String& kPath)
{
    if (kPath.GetLength() == 0)
        return;
    // The old description goes first; the nothrow allocation may leave null, which the checks
    // below report.
    delete m_pkVideoData;
    m_pkVideoData = new (std::nothrow) CGUIVideoData;
    CGUIResourceManager& kResources = Registry().GetResourceManager();
    if (m_eFrameImage != 0)
        kResources.FreeImageResource(m_eFrameImage);
    m_eFrameImage = 0;
    // The old frames are gone with their image; a movie that does not load leaves
    // nothing to play.
    FreeFrameBuffer();
    CGUIResourceFileHandler& kFiles = Registry().GetResourceFileHandler();
    eC_File* pkFile = kFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_SOURCE_DEFAULT);
    const unsigned int uiImageType = Registry().GetGfxWrap().GetSurfaceImageType();
    // The bytes per pixel are read from the image type's top 8 bits. For example, 320 × 240 pixels
    // at 4 bytes need 307200 bytes.
    const unsigned int uiBytes = uiImageType >> 24;
    const char* pcRefusal = "";
    char acFrameBuffer[80];
    unsigned long long ullSize = 0;
    // The frame buffer and image are already gone here, so the stale movie stops and nothing
    // plays.
    if (pkFile == nullptr)
    {
        // The file handler, or the general resource of the file, tells why.
        StopPlaying();
        return;
    }
    if (m_pkVideoData == nullptr || m_pkDecoder == nullptr)
        pcRefusal = "no memory for its description";
    else if (!m_pkDecoder->Decode(*m_pkVideoData, pkFile))
        pcRefusal = m_pkDecoder->GetRefusal();
    else
        ullSize = static_cast<unsigned long long>(m_pkVideoData->GetWidth()) * m_pkVideoData->GetHeight() * uiBytes;
    // The size is computed in 64 bits so that the product cannot wrap. For example, 70000 × 70000
    // × 4 is about 19.6e9, which exceeds 32 bits; it is not allocated and is reported as no
    // memory.
    if (ullSize != 0)
    {
        if (ullSize <= 0xFFFFFFFFull)
            m_pubFrameBuffer = static_cast<unsigned char*>(eC_Malloc(static_cast<size_t>(ullSize)));
        if (m_pubFrameBuffer == nullptr)
        {
            eC_snprintf(acFrameBuffer, sizeof(acFrameBuffer), "no memory for a frame buffer of %u x %u pixels",
                        m_pkVideoData->GetWidth(), m_pkVideoData->GetHeight());
            pcRefusal = acFrameBuffer;
        }
    }
    else if (*pcRefusal == '\0')
        pcRefusal = "the display's pixels have no size";
    if (m_pubFrameBuffer != nullptr)
    {
        m_eFrameImage = kResources.RegisterDynamicImage(m_pubFrameBuffer, m_pkVideoData->GetWidth(),
                                                        m_pkVideoData->GetHeight(), uiImageType, false);
        // The image table could not grow: without an image the frames would go nowhere.
        if (m_eFrameImage == 0)
        {
            FreeFrameBuffer();
            pcRefusal = "no image slot for its frames";
        }
    }
    // Every failure ends here: the reason is logged once, playback stops and the file is closed,
    // while m_pkVideoData stays allocated.
    if (m_pubFrameBuffer == nullptr)
    {
        LogRefused(kPath, pcRefusal);
        StopPlaying();
        kFiles.Close(pkFile);
        return;
    }
    // Runs before GotoFrame because it leaves the current frame at 0.
    LogMissingFrames(kPath, *m_pkVideoData);
    // A dynamic slot without a request counts as free: the next registration, say of
    // a second video, would take it over. The request is the one FreeImageResource ends.
    kResources.RequestImageResource(m_eFrameImage);
    m_pkDecoder->SetBPP(static_cast<unsigned char>(uiBytes));
    m_pkDecoder->SetDestinationFormat(static_cast<CGUICommonEnums::ImageType_t>(uiImageType));
    // Shows the start frame at once, so the control has a picture before Play.
    GotoFrame(m_uiStartFrame);
    kFiles.Close(pkFile);
}

void CGUIVideo::GotoFrame(const unsigned int& uiFrame)
{
    if (m_pkVideoData == nullptr || m_pubFrameBuffer == nullptr || m_pkDecoder == nullptr)
        return;
    m_pkVideoData->SetCurrentFrame(uiFrame);
    unsigned int uiOffset = 0, uiLength = 0;
    m_pkVideoData->GetFrameData(uiOffset, uiLength);
    m_pkDecoder->DecodeFrame(m_pkVideoData->GetData() + uiOffset, uiLength, m_pubFrameBuffer);
    Registry().GetResourceManager().RefreshImageResource(m_eFrameImage, m_pubFrameBuffer);
    InvalidateArea();
}

void CGUIVideo::Play()
{
    StopPlaying();
    if (m_pkVideoData == nullptr || m_pubFrameBuffer == nullptr || m_pkVideoData->GetNumberOfFrames() == 0)
        return;
    // Below one millisecond the timer would call back on every pass with no time passed.
    const unsigned int uiInterval = m_pkVideoData->GetMicroSecondsPerFrame() / 1000;
    Registry().GetTimer().AddAnimationCallback(uiInterval != 0 ? uiInterval : 1, this);
}

void CGUIVideo::DoAnimate(const float& fStepFactor)
{
    if (m_pubFrameBuffer == nullptr || m_pkDecoder == nullptr || m_pkVideoData == nullptr)
        return;
    // The timer passes no positive factor for a callback without interval.
    if (!(fStepFactor > 0.0f))
        return;
    const unsigned int uiFrames = m_pkVideoData->GetNumberOfFrames();
    if (uiFrames == 0)
    {
        StopPlaying();
        return;
    }
    // The position accumulates fractional steps and is truncated to pick a frame. For example,
    // with 100 frames, 99.2 + 1.0 is not below 100, so the clip loops to 0 or stops.
    if (m_fPosition + fStepFactor < static_cast<float>(uiFrames))
    {
        m_fPosition += fStepFactor;
        GotoFrame(static_cast<unsigned int>(m_fPosition));
    }
    else if (m_bLoop)
    {
        m_fPosition = 0.0f;
        GotoFrame(0);
    }
    else
    {
        // Without looping, the callback ends and the start frame is shown again.
        StopPlaying();
        m_fPosition = 0.0f;
        GotoFrame(m_uiStartFrame);
    }
}

bool CGUIVideo::DoDraw()
{
    CGfxWrap& kGfx = Registry().GetGfxWrap();
    const CGUIRect kRect = GetAbsRect();
    const float fX = kRect.GetX1(), fY = kRect.GetY1(), fW = kRect.GetWidth(), fH = kRect.GetHeight();
    // Without a frame image, a red diagonal marks the control's area instead.
    if (m_eFrameImage == 0)
    {
        kGfx.SetForegroundColor(255, 0, 0, 255);
        kGfx.Line(CGUIRect(fX, fY, fX + fW, fY + fH));
        return true;
    }
    kGfx.BlitImgExt(m_eFrameImage, fX, fY, fW, fH, true, 255);
    if (m_bShowTimeBar && m_pkVideoData != nullptr)
    {
        kGfx.SetForegroundColor(0x88, 0x88, 0x88, 255);
        kGfx.FilledRect(CGUIRect(fX, fY + fH - TIME_BAR_HEIGHT, fX + fW, fY + fH));
        const unsigned int uiCurrent = m_pkVideoData->GetCurrentFrame();
        const unsigned int uiFrames = m_pkVideoData->GetNumberOfFrames();
        // The blue fill is current / (frames − 1) of the width. For example, with 10 frames, frame
        // 9 fills the whole width, and frame 0 shows only the grey bar.
        if (uiCurrent != 0 && uiFrames > 1)
        {
            kGfx.SetForegroundColor(0, 0, 255, 255);
            kGfx.FilledRect(CGUIRect(fX, fY + fH - TIME_BAR_HEIGHT,
                                     fX + fW * static_cast<float>(uiCurrent) / static_cast<float>(uiFrames - 1),
                                     fY + fH));
        }
    }
    return true;
}

void CGUIVideo::ReadFromStream()
{
    // Everything held by the previous movie is released before the record is read.
    DeInit();
    const unsigned int uiVersion = ReadStreamingHeader(VIDEO_CLASS_VERSION, VIDEO_OLDEST_CLASS_VERSION);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("GUIVideo");
    const GeneralResource_t eVideo = kReader.ReadGeneralResourceID("VideoID");
    m_uiStartFrame = kReader.ReadUInt("StartFrame");
    m_bAutoStart = kReader.ReadBool("AutoStart");
    m_bLoop = kReader.ReadBool("Loop");
    // Records older than version 2 have no time bar field.
    m_bShowTimeBar = uiVersion >= 2 ? kReader.ReadBool("ShowTimeBar") : false;
    // Loaded only after StartFrame is read, so GotoFrame inside SetMovie shows the recorded start
    // frame.
    SetMovie(eVideo);
    if (m_bAutoStart)
        Play();
    kReader.DeleteCommentTag("/GUIVideo");
    InvalidateArea();
}

void CGUIVideo::WriteToStream(const bool bWriteClassID)
{
    // Always writes the current version, including ShowTimeBar.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, VIDEO_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIVideo");
    kWriter.WriteGeneralResourceID(m_eVideo, "VideoID");
    kWriter.WriteUInt(m_uiStartFrame, "StartFrame");
    kWriter.WriteBool(m_bAutoStart, "AutoStart");
    kWriter.WriteBool(m_bLoop, "Loop");
    kWriter.WriteBool(m_bShowTimeBar, "ShowTimeBar");
    kWriter.WriteCommentTag("/GUIVideo");
    WriteStreamingFooter(bWriteClassID);
}
