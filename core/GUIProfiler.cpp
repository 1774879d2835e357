/*
 * Collects runtime figures and shows them as an on-screen overlay, a memory bar and console lines.
 * CGUIProfiler registers itself with CGUIComponentManager and is created on first GetProfiler
 * call. The main loop feeds it timestamps through the Begin/End, Start/End and Measurement pairs,
 * which turn elapsed ticks into CPU load, redraw times and frame rates. A timer callback then runs
 * DoAnimate, which refreshes the texts, invalidates the overlay so Draw repaints it, and
 * optionally logs ConsoleLine. Every entry point returns early while the profiler is inactive, so
 * the calls can stay in the loop permanently.
 */
#include "core/GUIProfiler.h"

#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Memory.h"
#include "comps/eC/code/eC_Time.h"
#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"
#include "resources/GUIResourceManager.h"
#include "wrappers/FntWrap.h"
#include "wrappers/GfxWrap.h"

#include <cmath>

namespace
{
// Rates above this are shown as 9999, keeping the number at most four digits wide.
const uint32_t MAX_RATE = 9999;
// Frame rates are evaluated at most this often.
const uint64_t EVALUATION_US = 199 * 1000;
// Height in pixels of the memory bar, which runs along the bottom edge of the screen.
const float BAR_HEIGHT = 10.0f;

eC_String Number(uint32_t uiValue)
{
    return eC_String(static_cast<int>(uiValue));
}

// Pads clock fields to two digits: 7 gives "07", 42 stays "42".
eC_String TwoDigits(uint32_t uiValue)
{
    return uiValue < 10 ? "0" + Number(uiValue) : Number(uiValue);
}

// Returns null when no graphics wrapper is registered; DrawMemoryBar relies on Draw having checked
// this first.
CGfxWrap* Gfx()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    return kRegistry.HasGfxWrap() ? &kRegistry.GetGfxWrap() : nullptr;
}

// Truncates after scaling: 255 with a global factor of 0.5 gives 127.
unsigned char Scaled(const CGfxWrap& kGfx, unsigned int uiAlpha)
{
    return static_cast<unsigned char>(static_cast<float>(uiAlpha) * kGfx.GetGlobalAlphaFactor());
}
}  // namespace

// The text is the bare label until the first Recalculate appends a rate.
CGUIProfiler::CGUIFramerateCounter::CGUIFramerateCounter(const eC_String& kLabel)
    : m_uiFrames(0), m_ullStart(CGUIProfiler::Now()), m_ullAccumulated(0), m_uiRate(0), m_kLabel(kLabel),
      m_kText(kLabel)
{
}

void CGUIProfiler::CGUIFramerateCounter::Recalculate()
{
    const uint64_t ullMs = m_ullAccumulated / 1000u;
    // Redraws shorter than a tick add no time: their frames wait until enough time
    // has gathered for a rate, or "FPS:" would stay without a number while the
    // redraws stay fast.
    if (ullMs == 0)
        return;
    // Ticks are microseconds here: 12 frames over 200 000 us give 200 ms, and 1000 * 12 / 200 = 60
    // FPS.
    const uint64_t ullRate = 1000u * static_cast<uint64_t>(m_uiFrames) / ullMs;
    m_uiRate = ullRate > MAX_RATE ? MAX_RATE : static_cast<uint32_t>(ullRate);
    m_kText = m_kLabel + Number(m_uiRate);
    m_uiFrames = 0;
    m_ullAccumulated = 0;
}

// The constructor registers the new object itself, so the result of new needs no storing.
void CGUIProfiler::CreateInstance()
{
    if (CGUIComponentManager::GetInstance().HasProfiler())
        return;
    new CGUIProfiler;
}

// Creates the profiler lazily, so callers need not set it up beforehand.
CGUIProfiler& CGUIComponentManager::GetProfiler()
{
    if (!HasProfiler())
        CGUIProfiler::CreateInstance();
    return *static_cast<CGUIProfiler*>(
        Require(ENTRY_PROFILER, "CGUIComponentManager::GetProfiler: Could not create the profiler.\n"));
}

// Joins the two 32-bit halves into one 64-bit count, which the file treats as microseconds (see
// EVALUATION_US and the division by 1 000 000 for seconds).
uint64_t CGUIProfiler::Now()
{
    const eC_Time64 kNow = eC_GetTicks64();
    return static_cast<uint64_t>(kNow.uiHigh) << 32 | kNow.uiLow;
}

// Starts inactive with every section off; font 0 means no font was requested, which the destructor
// and SetFont use to decide whether to free one.
CGUIProfiler::CGUIProfiler()
    : m_bActive(false), m_bDisplay(false), m_bConsole(false), m_bCPU(false), m_bMemory(false), m_bMemoryBar(false),
      m_bRedrawTimes(false), m_bInvalidation(false), m_bFPS(false), m_bRunningTime(false), m_uiInterval(500),
      m_uiBackgroundColor(0xFF888888u), m_uiTextColor(0xFF000000u), m_eFont(0), m_fX(0.0f), m_fY(0.0f),
      m_uiLineCount(0), m_fLineHeight(0.0f), m_ullLoopStart(0), m_ullWorkStart(0), m_uiCPULoad(0), m_uiUsed(0),
      m_uiWarning(0), m_uiAlert(0), m_uiMaxUsed(0), m_uiLargestBlock(0), m_uiAllocations(0), m_uiRedrawStart(0),
      m_uiRedrawTime(0), m_uiRefreshStart(0), m_uiRefreshTime(0), m_fUsedMark(0.0f), m_fWarningMark(0.0f),
      m_fAlertMark(0.0f), m_fMaxMark(0.0f), m_ullStartTime(Now()), m_ullLastEvaluation(m_ullStartTime)
{
    CGfxWrap* pkGfx = Gfx();
    const float fWidth = pkGfx ? static_cast<float>(pkGfx->GetPhysicalScreenWidth()) : 0.0f;
    const float fHeight = pkGfx ? static_cast<float>(pkGfx->GetPhysicalScreenHeight()) : 0.0f;
    // Without a graphics wrapper the bar is zero wide and sits at y = -10.
    m_kBarRect = CGUIRect(CGUIPoint(0.0f, fHeight - BAR_HEIGHT), fWidth, BAR_HEIGHT);
    // Order matters: EndMeasurementFPS treats the first counter as "FPS:" and the second as
    // "AbsFPS:" by position.
    AddCounter("FPS:");
    AddCounter("AbsFPS:");
    ComputeOverlay();
    Update();
    // Registration comes last, so the registry only ever sees a fully built profiler.
    CGUIComponentManager::GetInstance().SetProfiler(this);
}

CGUIProfiler::~CGUIProfiler()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasTimer())
        kRegistry.GetTimer().RemoveAnimationCallback(this);
    if (m_eFont != 0 && kRegistry.HasResourceManager())
        kRegistry.GetResourceManager().FreeFontResource(m_eFont);
    for (eC_TListDoubleLinked<CGUIFramerateCounter*>::Node* pkNode = m_kCounters.GetFirstNode(); pkNode;
         pkNode = pkNode->pNext)
        delete pkNode->value;
    m_kCounters.RemoveAll();
    // Clears the registry entry only if it still points at this object; HasProfiler is checked
    // first so GetProfiler cannot create a replacement here.
    if (kRegistry.HasProfiler() && &kRegistry.GetProfiler() == this)
        kRegistry.SetProfiler(nullptr);
}

void CGUIProfiler::AddCounter(const eC_String& kLabel)
{
    CGUIFramerateCounter* pkCounter = new CGUIFramerateCounter(kLabel);
    // If the list refuses the node, the counter is deleted instead of leaking.
    if (pkCounter && !m_kCounters.AddAtEnd(pkCounter))
        delete pkCounter;
}

// Index 0 is "FPS:", 1 is "AbsFPS:"; an index past the end returns a static empty string, so the
// returned reference stays valid.
const eC_String& CGUIProfiler::GetCounterText(unsigned int uiIndex) const
{
    eC_TListDoubleLinked<CGUIFramerateCounter*>::Node* pkNode = m_kCounters.GetFirstNode();
    for (; pkNode && uiIndex > 0; --uiIndex)
        pkNode = pkNode->pNext;
    static const eC_String s_kNone;
    return pkNode ? pkNode->value->m_kText : s_kNone;
}

// The timer callback runs only while active and while at least one output, display or console,
// wants it; the IsAnimating check prevents registering twice.
void CGUIProfiler::ApplyTimerRule()
{
    CGUITimer& kTimer = CGUIComponentManager::GetInstance().GetTimer();
    if (m_bActive && (m_bDisplay || m_bConsole))
    {
        if (!kTimer.IsAnimating(this))
            kTimer.AddAnimationCallback(m_uiInterval, this);
    }
    else
        kTimer.RemoveAnimationCallback(this);
}

void CGUIProfiler::SetActive(const bool& bActive)
{
    m_bActive = bActive;
    ApplyTimerRule();
    // Only recomputed when switching on, because ComputeOverlay does nothing while inactive;
    // layout changes made meanwhile are picked up here.
    if (m_bActive)
        ComputeOverlay();
}

void CGUIProfiler::SetDisplayActive(const bool& bActive)
{
    m_bDisplay = bActive;
    ApplyTimerRule();
}

void CGUIProfiler::SetConsoleOutputActive(const bool& bActive)
{
    m_bConsole = bActive;
    ApplyTimerRule();
}

// The line count is the sum of enabled sections: CPU (1) plus memory (4) gives 5. The setters
// return early on an unchanged state so a section is never added twice.
void CGUIProfiler::ChangeLines(bool bOn, uint32_t uiLines)
{
    m_uiLineCount = bOn ? m_uiLineCount + uiLines : m_uiLineCount - uiLines;
    if (m_bActive)
        ComputeOverlay();
}

void CGUIProfiler::SetCPUProfilingActive(const bool& bActive)
{
    if (bActive == m_bCPU)
        return;
    m_bCPU = bActive;
    ChangeLines(bActive, 1);
}

void CGUIProfiler::SetMemoryProfilingActive(const bool& bActive)
{
    if (bActive == m_bMemory)
        return;
    m_bMemory = bActive;
    ChangeLines(bActive, 4);
}

void CGUIProfiler::SetFPSActive(const bool& bActive)
{
    if (bActive == m_bFPS)
        return;
    m_bFPS = bActive;
    // Uses the current number of counters, two after construction.
    ChangeLines(bActive, m_kCounters.GetQuantity());
}

void CGUIProfiler::SetFont(const FontResource_t& eFont)
{
    // Returning on the same font keeps it from being freed and requested again.
    if (eFont == m_eFont)
        return;
    CGUIResourceManager& kResources = CGUIComponentManager::GetInstance().GetResourceManager();
    if (m_eFont != 0)
        kResources.FreeFontResource(m_eFont);
    m_eFont = eFont;
    kResources.RequestFontResource(m_eFont);
    ComputeOverlay();
}

void CGUIProfiler::SetMemoryAvailable(const unsigned int& uiBytes)
{
    eC_SetAvailableMemory(uiBytes);
    // The bar marks depend on the available total, so they are recomputed at once.
    UpdateMemoryValues();
}

void CGUIProfiler::SetMemoryThresholds(const unsigned int& uiWarning, const unsigned int& uiAlert)
{
    m_uiWarning = uiWarning;
    m_uiAlert = uiAlert;
    UpdateMemoryValues();
}

// The sample string stands for the widest line. With width 120, line height 14 and 5 lines at
// (10,10), the rect is (10,10)-(135,80).
void CGUIProfiler::ComputeOverlay()
{
    if (!m_bActive)
        return;
    CGfxWrap* pkGfx = Gfx();
    // Measuring needs the font wrapper; without one the overlay has no size.
    if (!pkGfx || !CGUIComponentManager::GetInstance().HasFntWrap())
        return;
    const eC_String kSample("XXXX: XXXXXXXXXX");
    float fWidth = 0.0f;
    pkGfx->SetFont(m_eFont);
    pkGfx->SetFontSpacing(0.0f);
    pkGfx->RequiredSpace(&kSample, fWidth, m_fLineHeight);
    const float fLines = static_cast<float>(m_uiLineCount);
    // The right edge grows by a pixel per line.
    m_kOverlayRect = CGUIRect(m_fX, m_fY, m_fX + fWidth + fLines, m_fY + fLines * m_fLineHeight);
}

// CPU load needs three calls per pass: BeginLoop at the pass start, BeginProcess when work begins,
// EndLoop at the end.
void CGUIProfiler::BeginLoop()
{
    if (m_bActive)
        m_ullLoopStart = Now();
}

void CGUIProfiler::BeginProcess()
{
    if (m_bActive)
        m_ullWorkStart = Now();
}

void CGUIProfiler::EndLoop()
{
    if (!m_bActive || !m_bCPU)
        return;
    const uint64_t ullNow = Now();
    const int64_t llWork = static_cast<int64_t>(ullNow - m_ullWorkStart);
    const int64_t llPass = static_cast<int64_t>(ullNow - m_ullLoopStart);
    uint32_t uiLoad = 0;
    if (llWork > 0 && llPass > 0)
        uiLoad = static_cast<uint32_t>(std::ceil(static_cast<double>(llWork) * 100.0 / static_cast<double>(llPass)));
    // The text is rebuilt only when the value changes or is still empty, avoiding string work
    // every pass.
    if (uiLoad != m_uiCPULoad || m_kCPUText.IsEmpty())
    {
        m_uiCPULoad = uiLoad;
        m_kCPUText = "CPU: " + Number(uiLoad) + "%";
    }
}

// Redraw and refresh times use the timer's GetTime, not Now, and are labelled in ms.
void CGUIProfiler::StartRedraw()
{
    if (m_bActive && m_bRedrawTimes)
        m_uiRedrawStart = CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

void CGUIProfiler::EndRedraw()
{
    if (m_bActive && m_bRedrawTimes)
        EndTime(m_uiRedrawStart, m_uiRedrawTime, m_kRedrawText, "DRW: ");
}

void CGUIProfiler::StartRefresh()
{
    if (m_bActive && m_bRedrawTimes)
        m_uiRefreshStart = CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

void CGUIProfiler::EndRefresh()
{
    if (m_bActive && m_bRedrawTimes)
        EndTime(m_uiRefreshStart, m_uiRefreshTime, m_kRefreshText, "RFR: ");
}

void CGUIProfiler::EndTime(uint32_t uiStart, uint32_t& uiTime, eC_String& kText, const char* pcLabel)
{
    SetFigure(CGUIComponentManager::GetInstance().GetTimer().GetTime() - uiStart, uiTime, kText, pcLabel, "ms");
}

// Shared change-or-empty rule: a value of 2048 with label "Used: " gives "Used: 2048" followed by
// the unit.
void CGUIProfiler::SetFigure(uint32_t uiValue, uint32_t& uiStored, eC_String& kText, const char* pcLabel,
                             const char* pcUnit)
{
    if (uiValue != uiStored || kText.IsEmpty())
    {
        uiStored = uiValue;
        kText = pcLabel + Number(uiValue) + pcUnit;
    }
}

void CGUIProfiler::StartMeasurementFPS()
{
    if (!m_bActive || !m_bFPS || !m_kCounters.GetFirstNode())
        return;
    // Only "FPS:" starts here, at the beginning of a redraw; "AbsFPS:" is restarted at the end of
    // the previous one.
    m_kCounters.GetFirstNode()->value->m_ullStart = Now();
}

void CGUIProfiler::EndMeasurementFPS()
{
    if (!m_bActive || !m_bFPS)
        return;
    const uint64_t ullNow = Now();
    // "FPS:" counts the time inside redraws, "AbsFPS:" the time from one redraw's
    // end to the next.
    eC_TListDoubleLinked<CGUIFramerateCounter*>::Node* pkNode = m_kCounters.GetFirstNode();
    for (unsigned int i = 0; pkNode && i < 2; ++i, pkNode = pkNode->pNext)
    {
        pkNode->value->m_ullAccumulated += ullNow - pkNode->value->m_ullStart;
        ++pkNode->value->m_uiFrames;
    }
    // Rates are refreshed only after more than 199 ms, smoothing them over many frames.
    if (ullNow - m_ullLastEvaluation > EVALUATION_US)
    {
        for (pkNode = m_kCounters.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
            pkNode->value->Recalculate();
        m_ullLastEvaluation = ullNow;
    }
    // Restarts "AbsFPS:" at this redraw's end so its next span ends with the next redraw.
    if (m_kCounters.GetFirstNode() && m_kCounters.GetFirstNode()->pNext)
        m_kCounters.GetFirstNode()->pNext->value->m_ullStart = ullNow;
}

void CGUIProfiler::UpdateMemoryValues()
{
    SetFigure(static_cast<uint32_t>(eC_GetUsedMemory()), m_uiUsed, m_kUsedText, "Used: ");
    SetFigure(static_cast<uint32_t>(eC_GetUsedMemoryMax()), m_uiMaxUsed, m_kMaxText, "Max: ");
    SetFigure(static_cast<uint32_t>(eC_GetUsedMemoryLargestBlock()), m_uiLargestBlock, m_kLargestBlockText,
              "LBlk: ");
    SetFigure(static_cast<uint32_t>(eC_GetNumAllocs()), m_uiAllocations, m_kAllocationsText, "Num: ");
    const size_t uiAvailable = eC_GetAvailableMemory();
    if (uiAvailable != 0)
    {
        // Converts bytes to pixels: an 800-pixel bar and 1 000 000 bytes available give 0.0008, so
        // 250 000 used bytes mark 200 pixels. With nothing available the marks keep their old
        // values.
        const float fScale = m_kBarRect.GetWidth() / static_cast<float>(uiAvailable);
        m_fUsedMark = static_cast<float>(m_uiUsed) * fScale;
        m_fWarningMark = static_cast<float>(m_uiWarning) * fScale;
        m_fAlertMark = static_cast<float>(m_uiAlert) * fScale;
        m_fMaxMark = static_cast<float>(m_uiMaxUsed) * fScale;
    }
}

// Refreshes texts and invalidates the overlay and bar so the next paint calls Draw.
void CGUIProfiler::Update()
{
    if (!m_bActive || !m_bDisplay)
        return;
    if (m_bRunningTime)
    {
        const uint64_t ullSeconds = (Now() - m_ullStartTime) / 1000000u;
        // Hours do not wrap: 3725 seconds give "Time: 1:02:05".
        m_kRunningTimeText = "Time: " + Number(static_cast<uint32_t>(ullSeconds / 3600u)) + ":" +
                             TwoDigits(static_cast<uint32_t>(ullSeconds / 60u % 60u)) + ":" +
                             TwoDigits(static_cast<uint32_t>(ullSeconds % 60u));
    }
    if (m_bMemory)
        UpdateMemoryValues();
    if (CGfxWrap* pkGfx = Gfx())
    {
        pkGfx->InvalidateRect(m_kOverlayRect);
        if (m_bMemoryBar)
            pkGfx->InvalidateRect(m_kBarRect);
    }
}

// Timer callback; the step factor plays no part.
void CGUIProfiler::DoAnimate(const float& fStepFactor)
{
    (void)fStepFactor;
    Update();
    if (m_bActive && m_bConsole)
        CGUITrace::LogInfo("GUIProfiler: " + ConsoleLine() + "\n");
}

// Same sections as Draw except the running time, each ending in " | ".
eC_String CGUIProfiler::ConsoleLine() const
{
    eC_String kLine;
    if (m_bCPU)
        kLine += m_kCPUText + " | ";
    if (m_bMemory)
    {
        // Alert is tested first, so usage above both thresholds shows only "ALERT"; both tests are
        // strict.
        if (m_uiUsed > m_uiAlert)
            kLine += "ALERT ";
        else if (m_uiUsed > m_uiWarning)
            kLine += "WARNING ";
        kLine += m_kUsedText + " " + m_kMaxText + " " + m_kLargestBlockText + " " + m_kAllocationsText + " | ";
    }
    if (m_bRedrawTimes)
        kLine += m_kRedrawText + " " + m_kRefreshText + " | ";
    if (m_bFPS)
    {
        for (eC_TListDoubleLinked<CGUIFramerateCounter*>::Node* pkNode = m_kCounters.GetFirstNode(); pkNode;
             pkNode = pkNode->pNext)
            kLine += pkNode->value->m_kText + " | ";
    }
    return kLine;
}

void CGUIProfiler::DisplayInvalidation(const CGUIRect& kRect)
{
    if (!m_bActive || !m_bInvalidation)
        return;
    static const uint32_t s_auiColors[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFF00FFu,
                                           0xFFFFFF00u, 0xFF00FFFFu, 0xFFFFFFFFu, 0xFF888888u};
    // The index is shared by every call and advanced before use, so the first rectangle takes the
    // second colour.
    static unsigned int s_uiIndex = 0;
    CGfxWrap* pkGfx = Gfx();
    if (!pkGfx)
        return;
    s_uiIndex = (s_uiIndex + 1) % 8;
    CGUIRect kClip;
    pkGfx->GetCliprect(kClip);
    // The caller's clip rect is saved and restored so this outline cannot clip later drawing.
    pkGfx->SetCliprect(kRect);
    pkGfx->SetLineWidth(1.0f);
    pkGfx->SetForegroundColor(s_auiColors[s_uiIndex]);
    pkGfx->Rect(kRect);
    pkGfx->Line(kRect);
    pkGfx->SetCliprect(kClip);
}

void CGUIProfiler::Draw() const
{
    if (!m_bActive || !m_bDisplay)
        return;
    CGfxWrap* pkGfx = Gfx();
    if (!pkGfx)
        return;
    CGUIRect kClip;
    pkGfx->GetCliprect(kClip);
    pkGfx->SetCliprect(m_kOverlayRect);
    pkGfx->SetForegroundColor(m_uiBackgroundColor);
    pkGfx->FilledRect(m_kOverlayRect);
    if (CGUIComponentManager::GetInstance().HasFntWrap())
    {
        pkGfx->SetFont(m_eFont);
        pkGfx->SetFontSpacing(0.0f);
        pkGfx->SetForegroundColor(m_uiTextColor);
        // Text starts 2 pixels in from the overlay's left edge, one line height per entry.
        const float fX = m_kOverlayRect.GetX1() + 2.0f;
        float fY = m_kOverlayRect.GetY1();
        auto Write = [&](const eC_String& kText) {
            pkGfx->Text(fX, fY, &kText);
            fY += m_fLineHeight;
        };
        if (m_bRunningTime)
            Write(m_kRunningTimeText);
        if (m_bCPU)
            Write(m_kCPUText);
        if (m_bMemory)
        {
            Write(m_kUsedText);
            Write(m_kMaxText);
            Write(m_kLargestBlockText);
            Write(m_kAllocationsText);
        }
        if (m_bRedrawTimes)
        {
            Write(m_kRedrawText);
            Write(m_kRefreshText);
        }
        if (m_bFPS)
        {
            for (eC_TListDoubleLinked<CGUIFramerateCounter*>::Node* pkNode = m_kCounters.GetFirstNode(); pkNode;
                 pkNode = pkNode->pNext)
                Write(pkNode->value->m_kText);
        }
    }
    // Same guard as UpdateMemoryValues, since the marks are meaningless without an available
    // total.
    if (m_bMemoryBar && eC_GetAvailableMemory() != 0)
        DrawMemoryBar();
    // Restoring here also undoes the clip DrawMemoryBar sets.
    pkGfx->SetCliprect(kClip);
}

// Paints used memory from the left, the higher peak beyond it in blue, and grey to the end;
// threshold lines appear only while still above current use.
void CGUIProfiler::DrawMemoryBar() const
{
    CGfxWrap& kGfx = *Gfx();
    kGfx.SetCliprect(m_kBarRect);
    const unsigned char ubAlpha = Scaled(kGfx, 255);
    const float fX = m_kBarRect.GetX1();
    const float fY1 = m_kBarRect.GetY1();
    const float fY2 = m_kBarRect.GetY2();
    // With warning 600 and alert 800, 700 bytes used picks the warning colour.
    const uint32_t uiUsedColor = m_uiUsed > m_uiAlert ? 0xFF1111u : m_uiUsed > m_uiWarning ? 0xFFCC44u : 0x11CC11u;
    auto Fill = [&](uint32_t uiRGB, float fFrom, float fTo) {
        kGfx.SetForegroundColor(static_cast<unsigned char>(uiRGB >> 16), static_cast<unsigned char>(uiRGB >> 8),
                                static_cast<unsigned char>(uiRGB), ubAlpha);
        kGfx.FilledRect(CGUIRect(fX + fFrom, fY1, fX + fTo, fY2));
    };
    Fill(uiUsedColor, 0.0f, m_fUsedMark);
    float fEnd = m_fUsedMark;
    if (m_fMaxMark > m_fUsedMark)
    {
        Fill(0x1111CCu, m_fUsedMark, m_fMaxMark);
        fEnd = m_fMaxMark;
    }
    Fill(0x888888u, fEnd, m_kBarRect.GetWidth());
    if (m_uiWarning != 0 && m_uiWarning > m_uiUsed)
    {
        kGfx.SetForegroundColor(0xFF, 0xCC, 0x44, ubAlpha);
        kGfx.Line(CGUIRect(fX + m_fWarningMark, fY1, fX + m_fWarningMark, fY2));
    }
    if (m_uiAlert != 0 && m_uiAlert > m_uiUsed)
    {
        kGfx.SetForegroundColor(0xFF, 0x11, 0x11, ubAlpha);
        kGfx.Line(CGUIRect(fX + m_fAlertMark, fY1, fX + m_fAlertMark, fY2));
    }
}
