/*
 * An image control that steps through a list of image resources on the animation timer, registered
 * with m_uiFrameDelay, one frame per DoAnimate call. DoAnimate picks the next frame from
 * direction, repeat and toggle, ShowFrame swaps the shown image, and SetValue jumps to a frame by
 * number. The list is held through NImageRequests and released on destruction and before a stream
 * read fills it anew. After a read the first frame shows, and AutoStart starts the timer.
 */
#include "Include/Core/Control/GUIAnimatedImage.h"

#include "controls/GUIImageRequests.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

CGUIAnimatedImage::CGUIAnimatedImage()
    : m_bRepeat(true), m_bAutoStart(true), m_uiFrameDelay(0), m_uiCurrentFrame(0), m_bToggle(false), m_bForward(true)
{
    SetXMLTag("GUIAnimatedImage");
}

CGUIAnimatedImage::~CGUIAnimatedImage()
{
    StopAnimation();
    NImageRequests::ReleaseAll(m_kImages);
}

void CGUIAnimatedImage::StopAnimation()
{
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
}

void CGUIAnimatedImage::StartAnimation()
{
    // Removing first means a running animation is registered again with the current delay; a delay
    // of 0 leaves it stopped.
    StopAnimation();
    if (m_uiFrameDelay != 0)
        CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(m_uiFrameDelay, this);
}

void CGUIAnimatedImage::SetImages(const ImageResource_t* peImages, unsigned int uiCount)
{
    NImageRequests::AssignAll(m_kImages, peImages, uiCount);
    m_uiCurrentFrame = 0;
    m_bForward = true;
    // The image is set directly because ShowFrame would skip frame 0 when the current frame
    // already is 0.
    SetImage(GetImage(0), false);
    InvalidateArea();
}

void CGUIAnimatedImage::ShowFrame(unsigned int uiFrame)
{
    // uiFrame must be below the image count; it is not checked here.
    if (uiFrame == m_uiCurrentFrame)
        return;
    m_uiCurrentFrame = uiFrame;
    SetImage(m_kImages[uiFrame], false);
    InvalidateArea();
}

bool CGUIAnimatedImage::SetValue(const CGUIValue& kValue)
{
    const unsigned int uiCount = m_kImages.GetQuantity();
    if (uiCount != 0)
        ShowFrame(static_cast<unsigned int>(kValue.ToInt()) % uiCount);
    CGUIObject::SetValue(kValue);
    return true;
}

void CGUIAnimatedImage::DoAnimate(const float&)
{
    const unsigned int uiCount = m_kImages.GetQuantity();
    if (uiCount == 0)
    {
        StopAnimation();
        return;
    }
    const long long llNext = static_cast<long long>(m_uiCurrentFrame) + (m_bForward ? 1 : -1);
    unsigned int uiNew = 0;
    if (llNext >= 0 && llNext < static_cast<long long>(uiCount))
        uiNew = static_cast<unsigned int>(llNext);
    else if (m_bRepeat && m_bToggle)
    {
        // Ping-pong: with 3 frames, going forward at frame 2 turns back to 1, and going backward
        // at 0 turns to 1.
        m_bForward = !m_bForward;
        const long long llTurned = static_cast<long long>(m_uiCurrentFrame) + (m_bForward ? 1 : -1);
        // A single frame stays on 0.
        uiNew = static_cast<unsigned int>(((llTurned % uiCount) + uiCount) % uiCount);
    }
    else if (m_bRepeat)
    {
        // Plain repeat always restarts forward from frame 0.
        m_bForward = true;
        uiNew = 0;
    }
    else
    {
        // A run that does not repeat ends on its first frame.
        StopAnimation();
        // Going backward from frame 0, which only toggling allows, the same modulo gives the last
        // frame.
        uiNew = static_cast<unsigned int>(((llNext % uiCount) + uiCount) % uiCount);
    }
    ShowFrame(uiNew);
    InvalidateArea();
}

bool CGUIAnimatedImage::DoDraw()
{
    if (GetImageID() == 0)
        return true;
    return CGUIImage::DoDraw();
}

void CGUIAnimatedImage::ReadFromStream()
{
    const unsigned int uiVersion =
        ReadStreamingHeader(ANIMATEDIMAGE_CLASS_VERSION, ANIMATEDIMAGE_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // The timer is stopped and the list released before the record is read, since the list is read
    // anew.
    StopAnimation();
    NImageRequests::ReleaseAll(m_kImages);
    const char* const pcCaller = "CGUIAnimatedImage::ReadFromStream";
    // Version 2 puts the frame fields before the image data and leaves AutoStart and Toggle as
    // they were. Version 3 reads the image data first and clears Toggle. Other versions read the
    // flags in another order, and 5 takes object data plus its own BlitType in place of the image
    // data.
    if (uiVersion == 2)
    {
        NImageRequests::ReadImageList(m_kImages, pcCaller);
        m_uiFrameDelay = static_cast<unsigned int>(kReader.ReadInt("FrameDelay"));
        m_bRepeat = kReader.ReadBool("Repeat");
        m_uiCurrentFrame = 0;
        CGUIImage::ReadFromStream();
    }
    else
    {
        if (uiVersion == 5)
            CGUIObject::ReadFromStream();
        else
            CGUIImage::ReadFromStream();
        kReader.DeleteCommentTag("GUIAnimatedImage");
        NImageRequests::ReadImageList(m_kImages, pcCaller);
        if (uiVersion == 3)
        {
            m_uiFrameDelay = static_cast<unsigned int>(kReader.ReadInt("FrameDelay"));
            m_bRepeat = kReader.ReadBool("Repeat");
            m_bAutoStart = kReader.ReadBool("AutoStart");
            m_bToggle = false;
        }
        else
        {
            if (uiVersion == 5)
                SetBlitType(static_cast<BlitType_t>(kReader.ReadInt("BlitType")));
            m_bAutoStart = kReader.ReadBool("AutoStart");
            m_bRepeat = kReader.ReadBool("Repeat");
            m_bToggle = kReader.ReadBool("Toggle");
            m_uiFrameDelay = static_cast<unsigned int>(kReader.ReadInt("FrameDelay"));
        }
        kReader.DeleteCommentTag("/GUIAnimatedImage");
        m_uiCurrentFrame = 0;
    }
    m_bForward = true;
    // The first frame shows as soon as the record has been read.
    SetImage(GetImage(0), false);
    if (m_bAutoStart)
        StartAnimation();
}

void CGUIAnimatedImage::WriteToStream(const bool bWriteClassID)
{
    // Writes the layout of the version 5 branch: object data, the list, BlitType, then the flags
    // and FrameDelay in that branch's order.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, ANIMATEDIMAGE_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIAnimatedImage");
    NImageRequests::WriteImageList(m_kImages);
    kWriter.WriteInt(m_ubBlitType, "BlitType");
    kWriter.WriteBool(m_bAutoStart, "AutoStart");
    kWriter.WriteBool(m_bRepeat, "Repeat");
    kWriter.WriteBool(m_bToggle, "Toggle");
    kWriter.WriteInt(static_cast<int>(m_uiFrameDelay), "FrameDelay");
    kWriter.WriteCommentTag("/GUIAnimatedImage");
    WriteStreamingFooter(bWriteClassID);
}
