#ifndef FRAME_RECORDER_H
#define FRAME_RECORDER_H

// The real graphics and font wrappers with a recorder beside them, for replaying one
// redraw of a screen through another 2D library: a redraw pass can be recorded as a
// list of drawing calls, and every pass's drawing time is measured. The wrappers draw
// exactly as the board's do; the recorder only looks.

#include "comps/eC/code/eC_String.h"
#include "core/GUIComponentManager.h"
#include "core/GUIRect.h"
#include "resources/GUIResourceManager.h"
#include "runtime/VezevoDadezarBase.h"
#include "tests/support/StringText.h"
#include "wrappers/FntWrapFreeType.h"
#include "wrappers/FreeTypeEnv.h"
#include "wrappers/GfxWrap.h"
#include "wrappers/REdeDivovUVE.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <map>
#include <string>
#include <vector>

// One drawing call as the wrappers were asked for it, with the state it was drawn in.
struct DrawCall_t
{
    enum Kind_t
    {
        FILLED_RECT,
        RECT,
        LINE,
        ELLIPSE,
        BLIT,
        TEXT
    };
    Kind_t eKind = FILLED_RECT;
    // The pixels the clip admits: x1 <= x < x2, y1 <= y < y2.
    int aiClip[4] = {0, 0, 0, 0};
    // 0xAARRGGBB as the implementation got it (global alpha applied).
    unsigned int uiColor = 0;
    float fLineWidth = 1.0f;
    bool bFilled = false;
    // Shapes: corners x1, y1, x2, y2. Blits: destination x, y, width, height. Text:
    // the line box's top left corner in the first two.
    float afPlace[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Blits: the image's file in the resource image, its source rectangle, alpha,
    // angle in degrees and the rotation centre relative to the destination.
    std::string kFile;
    unsigned int auiSource[4] = {0, 0, 0, 0};
    unsigned char ubAlpha = 255;
    float fAngle = 0.0f;
    float afCenter[2] = {0.0f, 0.0f};
    // Text: the font's file and pixel size (kFile), the UTF-16 units and the spacing.
    unsigned int uiFontSize = 0;
    std::vector<unsigned short> kUnits;
    float fSpacing = 0.0f;
    bool bKerning = true;
};

// What the recorder shares between the two wrappers: the calls of the recorded pass and
// the measures of the last pass. The flags are set by the bench's task and read by the
// GUI task.
struct FrameRecord
{
    std::atomic<bool> bRecordNextPass{false};
    bool bRecording = false;
    bool bInText = false;
    std::vector<DrawCall_t> kCalls;
    // Kinds the list has no form for ("BlitMemory", "Arc", ...), each once.
    std::vector<std::string> kUnsupported;
    // The drawing calls of the pass under way (every pass, recorded or not, counted as
    // the list would hold them), and of the last finished pass.
    unsigned int uiPassCalls = 0;
    std::atomic<unsigned int> uiLastPassCalls{0};
    // The GUI task's own processor time (without the time other tasks or the host took
    // the processor from it) of the last pass: its drawing alone, from the first area's
    // drawing to the start of the refresh, and the whole pass, from the start of the
    // redraw to the end of the refresh (the frame switch, the hand-over of the buffers to
    // the display and the copy-back included); and the pass's real time.
    std::atomic<double> dLastDrawCpuSeconds{0.0};
    std::atomic<double> dLastPassCpuSeconds{0.0};
    std::atomic<double> dLastPassSeconds{0.0};
};

// The calling thread's processor time in seconds.
inline double ThreadCpuSeconds()
{
    timespec kNow;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &kNow);
    return double(kNow.tv_sec) + double(kNow.tv_nsec) * 1e-9;
}

inline FrameRecord& TheFrameRecord()
{
    static FrameRecord s_kRecord;
    return s_kRecord;
}

class RecordingRudoWrap : public REdeDivovUVE
{
public:
    explicit RecordingRudoWrap(CGfxEnv* pkGfxEnv) : REdeDivovUVE(pkGfxEnv) {}

    // The clip and colour of a call drawn now.
    DrawCall_t Call(DrawCall_t::Kind_t eKind) const
    {
        DrawCall_t kCall;
        kCall.eKind = eKind;
        const float afClip[4] = {m_kClipRect.GetX1() + m_fRenderingOffsetX, m_kClipRect.GetY1() + m_fRenderingOffsetY,
                                 m_kClipRect.GetX2() + m_fRenderingOffsetX, m_kClipRect.GetY2() + m_fRenderingOffsetY};
        for (int i = 0; i < 4; ++i)
            kCall.aiClip[i] = m_kClipRect.IsValid() && afClip[i] > 0.0f ? static_cast<int>(afClip[i]) : 0;
        kCall.uiColor = m_uiForegroundColor;
        kCall.fLineWidth = m_fLineWidth;
        return kCall;
    }

    virtual void RedrawGUI()
    {
        const double dCpuStart = ThreadCpuSeconds();
        const std::chrono::steady_clock::time_point kStart = std::chrono::steady_clock::now();
        m_bPassDrawn = false;
        REdeDivovUVE::RedrawGUI();
        if (!m_bPassDrawn)
            return; // nothing was invalidated
        FrameRecord& kRecord = TheFrameRecord();
        kRecord.dLastPassCpuSeconds = ThreadCpuSeconds() - dCpuStart;
        kRecord.dLastPassSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
    }

    virtual void StartHandleDraw(const CGUIRect& kAbsRect)
    {
        FrameRecord& kRecord = TheFrameRecord();
        if (!m_bPassStarted)
        {
            m_bPassStarted = true;
            m_dDrawCpuStart = ThreadCpuSeconds();
            kRecord.uiPassCalls = 0;
            if (kRecord.bRecordNextPass.exchange(false))
            {
                kRecord.kCalls.clear();
                kRecord.bRecording = true;
            }
        }
        REdeDivovUVE::StartHandleDraw(kAbsRect);
    }

    virtual bool Refresh(const RefreshCall_t eRefreshCallType)
    {
        if (eRefreshCallType == REFRESH_SINGLE || eRefreshCallType == REFRESH_LAST)
        {
            FrameRecord& kRecord = TheFrameRecord();
            kRecord.dLastDrawCpuSeconds = ThreadCpuSeconds() - m_dDrawCpuStart;
            kRecord.uiLastPassCalls = kRecord.uiPassCalls;
            kRecord.bRecording = false;
            m_bPassStarted = false;
            m_bPassDrawn = true;
        }
        return REdeDivovUVE::Refresh(eRefreshCallType);
    }

    virtual void LoadImgImpl(const eC_String& kPath, const ImageResource_t& eImageID)
    {
        m_kFiles[eImageID] = ToStd(kPath);
        REdeDivovUVE::LoadImgImpl(kPath, eImageID);
    }
    using REdeDivovUVE::LoadImgImpl;

    virtual void Line(const float& fX1, const float& fY1, const float& fX2, const float& fY2)
    {
        Shape(DrawCall_t::LINE, fX1, fY1, fX2, fY2, false);
        REdeDivovUVE::Line(fX1, fY1, fX2, fY2);
    }
    virtual void Rect(const float& fX1, const float& fY1, const float& fX2, const float& fY2)
    {
        Shape(DrawCall_t::RECT, fX1, fY1, fX2, fY2, false);
        // The outline is drawn as four lines, recorded and counted as the one rectangle.
        m_bInOutline = true;
        REdeDivovUVE::Rect(fX1, fY1, fX2, fY2);
        m_bInOutline = false;
    }
    virtual void FilledRect(const float& fX1, const float& fY1, const float& fX2, const float& fY2)
    {
        Shape(DrawCall_t::FILLED_RECT, fX1, fY1, fX2, fY2, true);
        REdeDivovUVE::FilledRect(fX1, fY1, fX2, fY2);
    }
    virtual void Ellipse(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                         const bool& bFilled)
    {
        Shape(DrawCall_t::ELLIPSE, fX1, fY1, fX2, fY2, bFilled);
        REdeDivovUVE::Ellipse(fX1, fY1, fX2, fY2, bFilled);
    }
    virtual void Arc(const float& fX1, const float& fY1, const float& fX2, const float& fY2, const float& fA,
                     const float& fB, const float& fC, const bool& bFilled)
    {
        Unsupported("Arc");
        REdeDivovUVE::Arc(fX1, fY1, fX2, fY2, fA, fB, fC, bFilled);
    }
    virtual void Ring(const float& fX1, const float& fY1, const float& fX2, const float& fY2, const float& fA,
                      const float& fB, const float& fC, const float& fD, const bool& bFilled)
    {
        Unsupported("Ring");
        REdeDivovUVE::Ring(fX1, fY1, fX2, fY2, fA, fB, fC, fD, bFilled);
    }
    virtual void BlitImgExtImpl(const ImageResource_t& eImageID, const unsigned int& uiSrcX,
                                const unsigned int& uiSrcY, const unsigned int& uiSrcWidth,
                                const unsigned int& uiSrcHeight, const float& fX, const float& fY,
                                const float& fWidth, const float& fHeight, const unsigned char& ubAlpha,
                                const float& fAngle, const float& fRotCenterX, const float& fRotCenterY)
    {
        if (GetImage(eImageID))
            ++TheFrameRecord().uiPassCalls;
        if (TheFrameRecord().bRecording && GetImage(eImageID))
        {
            DrawCall_t kCall = Call(DrawCall_t::BLIT);
            kCall.kFile = m_kFiles[eImageID];
            const unsigned int auiSource[4] = {uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight};
            const float afPlace[4] = {fX, fY, fWidth, fHeight};
            for (int i = 0; i < 4; ++i)
            {
                kCall.auiSource[i] = auiSource[i];
                kCall.afPlace[i] = afPlace[i];
            }
            kCall.ubAlpha = ubAlpha;
            kCall.fAngle = fAngle;
            kCall.afCenter[0] = fRotCenterX;
            kCall.afCenter[1] = fRotCenterY;
            TheFrameRecord().kCalls.push_back(kCall);
        }
        REdeDivovUVE::BlitImgExtImpl(eImageID, uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight, fX, fY, fWidth, fHeight,
                                     ubAlpha, fAngle, fRotCenterX, fRotCenterY);
    }
    // Glyphs belong to the text call that draws them.
    virtual void BlitImgExtImpl(const CGUIImageData& kImageData, const float& fX, const float& fY)
    {
        if (!TheFrameRecord().bInText)
            Unsupported("image data");
        REdeDivovUVE::BlitImgExtImpl(kImageData, fX, fY);
    }

protected:
    virtual void BlitMemoryImpl(void* pData, const unsigned int& uiSrcX, const unsigned int& uiSrcY,
                                const unsigned int& uiSrcWidth, const unsigned int& uiSrcHeight, const float& fX,
                                const float& fY, const float& fWidth, const float& fHeight,
                                const unsigned char& ubAlpha, const float& fAngle, const float& fRotCenterX,
                                const float& fRotCenterY)
    {
        Unsupported("memory blit");
        REdeDivovUVE::BlitMemoryImpl(pData, uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight, fX, fY, fWidth, fHeight, ubAlpha,
                                     fAngle, fRotCenterX, fRotCenterY);
    }

private:
    void Shape(DrawCall_t::Kind_t eKind, float fX1, float fY1, float fX2, float fY2, bool bFilled)
    {
        if (m_bInOutline)
            return;
        ++TheFrameRecord().uiPassCalls;
        if (!TheFrameRecord().bRecording)
            return;
        DrawCall_t kCall = Call(eKind);
        const float afPlace[4] = {fX1, fY1, fX2, fY2};
        for (int i = 0; i < 4; ++i)
            kCall.afPlace[i] = afPlace[i];
        kCall.bFilled = bFilled;
        TheFrameRecord().kCalls.push_back(kCall);
    }

    static void Unsupported(const char* pcKind)
    {
        FrameRecord& kRecord = TheFrameRecord();
        ++kRecord.uiPassCalls;
        if (kRecord.bRecording)
            kRecord.kUnsupported.push_back(pcKind);
    }

    std::map<ImageResource_t, std::string> m_kFiles;
    bool m_bPassStarted = false;
    bool m_bPassDrawn = false;
    bool m_bInOutline = false;
    double m_dDrawCpuStart = 0.0;
};

class RecordingFreeTypeWrap : public CFntWrapFreeType
{
public:
    using CFntWrapFreeType::CFntWrapFreeType;

    virtual void Text(const float& fX, const float& fY, const eC_String* pkText)
    {
        FrameRecord& kRecord = TheFrameRecord();
        if (pkText && !pkText->IsEmpty() && m_eCurrentFont != 0)
            ++kRecord.uiPassCalls;
        if (kRecord.bRecording && pkText && !pkText->IsEmpty() && m_eCurrentFont != 0)
        {
            const RecordingRudoWrap* pkGfx =
                dynamic_cast<const RecordingRudoWrap*>(&CGUIComponentManager::GetInstance().GetGfxWrap());
            DrawCall_t kCall = pkGfx ? pkGfx->Call(DrawCall_t::TEXT) : DrawCall_t();
            kCall.eKind = DrawCall_t::TEXT;
            const CGUIResourceManager& kResources = CGUIComponentManager::GetInstance().GetResourceManager();
            kCall.kFile = ToStd(kResources.GetFontPath(m_eCurrentFont));
            kCall.uiFontSize = kResources.GetFontSize(m_eCurrentFont);
            kCall.afPlace[0] = fX;
            kCall.afPlace[1] = fY;
            const unsigned short* pusUnits = pkText->GetInternalUTF16();
            if (pusUnits)
                kCall.kUnits.assign(pusUnits, pusUnits + pkText->GetLength());
            kCall.fSpacing = m_fFontSpacing;
            kCall.bKerning = !CFreeTypeEnv::GetDisableKerning();
            kRecord.kCalls.push_back(kCall);
        }
        kRecord.bInText = true;
        CFntWrapFreeType::Text(fX, fY, pkText);
        kRecord.bInText = false;
    }
};

// The board's start-up with the two recording wrappers in place of the plain ones. The
// font wrapper's cache sizes are the board's.
class RecordingStartup : public NVezevoDadezar::CVezevoDadezarStartup
{
public:
    virtual void ConstructWrapperClasses()
    {
        NVezevoDadezar::CVezevoDadezarStartup::ConstructWrapperClasses();
        CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
        // Nothing is loaded yet, so the plain wrappers can go before anything used them.
        // A graphics wrapper registers itself; the font wrapper is registered here.
        CGfxWrap::DeleteInstance();
        RecordingRudoWrap* pkGfx = new RecordingRudoWrap(&kRegistry.GetGfxEnv());
        pkGfx->CreateScreen();
        CFntWrap::DeleteInstance();
        kRegistry.SetFntWrap(new RecordingFreeTypeWrap(16384, 10, 10));
    }
};

#endif
