#ifndef GUIPROFILER_H
#define GUIPROFILER_H

#include "Include/Core/Utils/eC_TListDoubleLinked.h"
#include "comps/eC/code/eC_String.h"
#include "core/GUIAnimatable.h"
#include "core/GUIRect.h"
#include "core/GUIIDTypes.h"

#include <cstdint>

// Measures the running GUI: frame rates, the share of each main-loop pass spent
// working, heap use, redraw and refresh times and the running time. It shows them
// in a small overlay in the top-left corner and, optionally, as log lines. The main
// loop and the graphics wrapper's redraw call its hooks, which do nothing while it
// is not active; the timer drives its updates. A service of the component
// registry, created at first use; it stays registered until the system stops.
class CGUIProfiler : public CGUIAnimatable
{
public:
    // Relates frames to a time; the text is the label followed by the rate.
    class CGUIFramerateCounter
    {
    public:
        explicit CGUIFramerateCounter(const eC_String& kLabel);
        virtual ~CGUIFramerateCounter() {}
        // Rate = frames per accumulated second, at most 9999. Below a millisecond
        // the frames and the time are kept for the next evaluation, and so is the
        // last rate.
        void Recalculate();

        uint32_t m_uiFrames;
        uint64_t m_ullStart;
        uint64_t m_ullAccumulated;
        uint32_t m_uiRate;
        eC_String m_kLabel;
        eC_String m_kText;
    };

    static void CreateInstance();

    CGUIProfiler();
    virtual ~CGUIProfiler();

    void AddCounter(const eC_String& kLabel);

    void SetActive(const bool& bActive);
    void SetDisplayActive(const bool& bActive);
    void SetConsoleOutputActive(const bool& bActive);
    void SetCPUProfilingActive(const bool& bActive);
    void SetMemoryProfilingActive(const bool& bActive);
    void SetFPSActive(const bool& bActive);
    void SetRunningTimeActive(const bool& bActive) { m_bRunningTime = bActive; }
    void SetRedrawTimesActive(const bool& bActive) { m_bRedrawTimes = bActive; }
    void SetFont(const FontResource_t& eFont);
    void SetTextColor(const unsigned int& uiColor) { m_uiTextColor = uiColor; }
    void SetMemoryAvailable(const unsigned int& uiBytes);
    void SetMemoryThresholds(const unsigned int& uiWarning, const unsigned int& uiAlert);

    // Main loop: start of a pass, start of the work after the wait, end of the pass.
    void BeginLoop();
    void BeginProcess();
    void EndLoop();
    // Redraw of the graphics wrapper.
    void StartRedraw();
    void EndRedraw();
    void StartRefresh();
    void EndRefresh();
    void StartMeasurementFPS();
    void EndMeasurementFPS();
    void DisplayInvalidation(const CGUIRect& kRect);
    void Draw() const;

    virtual void DoAnimate(const float& fStepFactor);

    bool IsActive() const { return m_bActive; }
    // The overlay, and the memory bar with it when that is on, are drawn over the
    // tree in every redraw pass while these hold.
    bool IsOverlayShown() const { return m_bActive && m_bDisplay; }
    bool IsMemoryBarShown() const { return IsOverlayShown() && m_bMemoryBar; }
    uint32_t GetLineCount() const { return m_uiLineCount; }
    const CGUIRect& GetOverlayRect() const { return m_kOverlayRect; }
    const CGUIRect& GetMemoryBarRect() const { return m_kBarRect; }
    const eC_String& GetCPUText() const { return m_kCPUText; }
    const eC_String& GetRunningTimeText() const { return m_kRunningTimeText; }
    const eC_String& GetCounterText(unsigned int uiIndex) const;
    // The line DoAnimate logs with the console output on.
    eC_String ConsoleLine() const;

    CGUIProfiler(const CGUIProfiler&) = delete;
    CGUIProfiler& operator=(const CGUIProfiler&) = delete;

private:
    static uint64_t Now();
    void ApplyTimerRule();
    void ChangeLines(bool bOn, uint32_t uiLines);
    void ComputeOverlay();
    void Update();
    void UpdateMemoryValues();
    void DrawMemoryBar() const;
    // Sets the time since uiStart and its text, rebuilt only when it changed.
    static void EndTime(uint32_t uiStart, uint32_t& uiTime, eC_String& kText, const char* pcLabel);
    // Stores a figure and rebuilds its text (label, number, unit) when it changed.
    static void SetFigure(uint32_t uiValue, uint32_t& uiStored, eC_String& kText, const char* pcLabel,
                          const char* pcUnit = "");

    bool m_bActive;
    bool m_bDisplay;
    bool m_bConsole;
    bool m_bCPU;
    bool m_bMemory;
    bool m_bMemoryBar;
    bool m_bRedrawTimes;
    bool m_bInvalidation;
    bool m_bFPS;
    bool m_bRunningTime;
    uint32_t m_uiInterval;
    uint32_t m_uiBackgroundColor;
    uint32_t m_uiTextColor;
    FontResource_t m_eFont;
    float m_fX;
    float m_fY;
    uint32_t m_uiLineCount;
    float m_fLineHeight;
    CGUIRect m_kBarRect;
    CGUIRect m_kOverlayRect;
    uint64_t m_ullLoopStart;
    uint64_t m_ullWorkStart;
    uint32_t m_uiCPULoad;
    uint32_t m_uiUsed;
    uint32_t m_uiWarning;
    uint32_t m_uiAlert;
    uint32_t m_uiMaxUsed;
    uint32_t m_uiLargestBlock;
    uint32_t m_uiAllocations;
    uint32_t m_uiRedrawStart;
    uint32_t m_uiRedrawTime;
    uint32_t m_uiRefreshStart;
    uint32_t m_uiRefreshTime;
    eC_String m_kCPUText;
    eC_String m_kUsedText;
    eC_String m_kMaxText;
    eC_String m_kLargestBlockText;
    eC_String m_kAllocationsText;
    eC_String m_kRedrawText;
    eC_String m_kRefreshText;
    eC_String m_kRunningTimeText;
    float m_fUsedMark;
    float m_fWarningMark;
    float m_fAlertMark;
    float m_fMaxMark;
    uint64_t m_ullStartTime;
    uint64_t m_ullLastEvaluation;
    eC_TListDoubleLinked<CGUIFramerateCounter*> m_kCounters;
};

#endif
