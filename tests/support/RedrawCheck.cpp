/*
 * Compares the frame on display with a full redraw of the same object tree. AtIdle, on the walk's
 * thread, queues a CheckCommand on the GUI task only when no check is pending, the display has
 * shown a new frame since the last compared check, and the system is settled. The command copies
 * the shown buffer, invalidates the whole root and redraws. It then compares pixel by pixel
 * outside the profiler's areas and saves both frames as PNG when they differ. State_t is shared by
 * the caller and any queued command, and its mutex guards the fields both threads touch.
 */
#include "tests/support/RedrawCheck.h"

#include "Include/Core/Control/GUI.h"
#include "core/GUICommand.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "core/GUIProfiler.h"
#include "core/GUITimer.h"
#include "dynamics/GUITransitionBase.h"
#include "platform/host/HostDisplay.h"
#include "platform/host/HostKernel.h"
#include "tests/support/TestPng.h"
#include "wrappers/GfxWrap.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace
{
const vdc_layer_id_t MAIN_LAYER = VDC_LAYER_ID_3;

// Whole pixels of a screen area, right and bottom exclusive.
struct Area_t
{
    unsigned int uiX1, uiY1, uiX2, uiY2;
    // Right and bottom are exclusive: the area 2,3,5,6 contains pixel (4,5) but not (5,5).
    bool Contains(unsigned int x, unsigned int y) const { return uiX1 <= x && x < uiX2 && uiY1 <= y && y < uiY2; }
};

// The areas whose pixels a redraw does not take from the tree: the profiler's overlay
// shows what the pass that drew it measured, so each pass draws it anew, different.
std::vector<Area_t> LiveAreas()
{
    std::vector<Area_t> kAreas;
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (!kRegistry.HasProfiler())
        return kAreas;
    const CGUIProfiler& kProfiler = kRegistry.GetProfiler();
    std::vector<CGUIRect> kRects;
    if (kProfiler.IsOverlayShown())
        kRects.push_back(kProfiler.GetOverlayRect());
    if (kProfiler.IsMemoryBarShown())
        kRects.push_back(kProfiler.GetMemoryBarRect());
    for (const CGUIRect& kRect : kRects)
    {
        // Every pixel the rectangle touches.
        const auto Low = [](float f) { return f <= 0.0f ? 0u : static_cast<unsigned int>(f); };
        const auto High = [](float f) { return f <= 0.0f ? 0u : static_cast<unsigned int>(std::ceil(f)); };
        // Low truncates and High rounds up, both clamping negatives to 0. A rectangle from x 10.5
        // to 20.2 becomes the area 10..21, which covers pixels 10 through 20.
        kAreas.push_back({Low(kRect.GetX1()), Low(kRect.GetY1()), High(kRect.GetX2()), High(kRect.GetY2())});
    }
    return kAreas;
}

// The main layer's shown buffer as the display reads it.
struct Shown_t
{
    const uint8_t* pubPixels = nullptr;
    unsigned int uiWidth = 0;
    unsigned int uiHeight = 0;
    unsigned int uiStride = 0;
    unsigned int uiBytesPerPixel = 0;

    bool Find()
    {
        vdc_graph_surface_t kRecord;
        // Fails when the layer shows no buffer or has no surface record. The stride may exceed a
        // row's bytes, so rows are reached through it.
        pubPixels = static_cast<const uint8_t*>(HostDisplay_GetShownBuffer(MAIN_LAYER));
        if (!pubPixels || !HostDisplay_GetSurface(MAIN_LAYER, &kRecord))
            return false;
        uiWidth = kRecord.h_size;
        uiHeight = kRecord.v_size;
        uiStride = kRecord.stride;
        uiBytesPerPixel = kRecord.read_format == VDC_GR_FORMAT_RGB565 ? 2 : 4;
        return true;
    }
    size_t RowBytes() const { return size_t(uiWidth) * uiBytesPerPixel; }
    const uint8_t* Row(unsigned int y) const { return pubPixels + size_t(y) * uiStride; }
};

// A copy of a shown frame, row by row without padding; kept from check to check, so
// that a check allocates nothing.
struct Frame_t
{
    Shown_t kFormat;
    std::vector<uint8_t> kPixels;

    void CopyOf(const Shown_t& kShown)
    {
        kFormat = kShown;
        // Resizing to the same size keeps the allocation, so repeated checks of one layout
        // allocate nothing here.
        kPixels.resize(kShown.RowBytes() * kShown.uiHeight);
        for (unsigned int y = 0; y < kShown.uiHeight; ++y)
            std::memcpy(&kPixels[y * kShown.RowBytes()], kShown.Row(y), kShown.RowBytes());
    }
    const uint8_t* Row(unsigned int y) const { return &kPixels[y * kFormat.RowBytes()]; }

    bool Save(const std::string& kPath) const
    {
        const size_t uiPixels = size_t(kFormat.uiWidth) * kFormat.uiHeight;
        std::vector<uint8_t> kRGB(uiPixels * 3);
        for (size_t i = 0; i < uiPixels; ++i)
        {
            const uint8_t* pubPixel = &kPixels[i * kFormat.uiBytesPerPixel];
            if (kFormat.uiBytesPerPixel == 2)
            {
                uint16_t uiWord;
                std::memcpy(&uiWord, pubPixel, sizeof(uiWord));
                WidenRGB565(uiWord, &kRGB[i * 3]);
                continue;
            }
            // The 4-byte word is read in host order: bits 16-23, 8-15 and 0-7 become red, green
            // and blue, and the top byte is dropped.
            uint32_t uiWord;
            std::memcpy(&uiWord, pubPixel, sizeof(uiWord));
            kRGB[i * 3] = static_cast<uint8_t>(uiWord >> 16);
            kRGB[i * 3 + 1] = static_cast<uint8_t>(uiWord >> 8);
            kRGB[i * 3 + 2] = static_cast<uint8_t>(uiWord);
        }
        return WritePngRGB(kPath, kRGB, kFormat.uiWidth, kFormat.uiHeight);
    }
};
}  // namespace

struct RedrawCheck::State_t
{
    explicit State_t(const std::string& kPrefix) : kFramePrefix(kPrefix) {}

    const std::string kFramePrefix;
    // Guards bPending, uiCheckedSwitches, uiChecks and kFaults, which AtIdle, Do and the getters
    // share across threads.
    mutable std::mutex kLock;
    // A check is queued and has not run yet.
    bool bPending = false;
    // The buffer switches of the display when the last check ended: a check is due
    // only after a frame that came later.
    uint32_t uiCheckedSwitches = 0;
    unsigned int uiChecks = 0;
    std::vector<std::string> kFaults;
    // The frame shown before the full redraw; used by the GUI task alone.
    Frame_t kBefore;
};

namespace
{
// Runs one check on the GUI task.
class CheckCommand : public CGUICommand
{
public:
    explicit CheckCommand(const std::shared_ptr<RedrawCheck::State_t>& pkState)
        : CGUICommand(0, 0, true), m_pkState(pkState)
    {
    }

    // Run compares without the lock, since FaultCount takes it. The pending flag is cleared
    // afterwards whatever happened, so an unsettled check leaves uiCheckedSwitches as it was and
    // is retried at a later idle.
    virtual void Do()
    {
        std::string kFault;
        const bool bCompared = Run(kFault);
        std::lock_guard<std::mutex> kGuard(m_pkState->kLock);
        m_pkState->bPending = false;
        if (!bCompared)
            return;
        // Read after the redraw, so the frame the check itself showed does not count as new at the
        // next AtIdle.
        m_pkState->uiCheckedSwitches = HostDisplay_GetBufferSwitches(MAIN_LAYER);
        ++m_pkState->uiChecks;
        if (!kFault.empty())
            m_pkState->kFaults.push_back(kFault);
    }

private:
    // False when the system was no longer settled: nothing was compared.
    bool Run(std::string& kFault)
    {
        Shown_t kShown;
        // Settledness is asked again here, because a touch handled at the start of this pass may
        // have invalidated something since AtIdle queued the command.
        if (!RedrawCheck::IsSettled() || !kShown.Find())
            return false;
        Frame_t& kBefore = m_pkState->kBefore;
        // The shown pixels are copied first, because the redraw draws into the layer's buffers.
        kBefore.CopyOf(kShown);
        // If this count has not moved after the redraw, no new frame reached the display, and that
        // is reported as a fault.
        const uint32_t uiSwitches = HostDisplay_GetBufferSwitches(MAIN_LAYER);
        const std::string kAt = "redraw check at tick " + std::to_string(xTaskGetTickCount()) + ": ";
        CGUI::ms_pkInstance->InvalidateArea();
        CGUIComponentManager::GetInstance().GetGfxWrap().RedrawGUI();

        Shown_t kAfter;
        // A changed row size or height also counts as not shown, since the comparison needs both
        // frames in one geometry.
        if (HostDisplay_GetBufferSwitches(MAIN_LAYER) == uiSwitches || !kAfter.Find() ||
            kAfter.RowBytes() != kShown.RowBytes() || kAfter.uiHeight != kShown.uiHeight)
        {
            kFault = kAt + "the full redraw was not shown";
            return true;
        }

        // The rectangle around every pixel that differs, right and bottom exclusive.
        const std::vector<Area_t> kLive = LiveAreas();
        const unsigned int uiBytes = kShown.uiBytesPerPixel;
        // The bounds start inverted so that the first differing pixel sets all four. Differences
        // at (5,7) and (9,3) alone give (5,3)-(10,8).
        unsigned int uiX1 = kShown.uiWidth, uiY1 = kShown.uiHeight, uiX2 = 0, uiY2 = 0;
        unsigned long ulDifferent = 0;
        for (unsigned int y = 0; y < kShown.uiHeight; ++y)
        {
            const uint8_t* pubOld = kBefore.Row(y);
            const uint8_t* pubNew = kAfter.Row(y);
            // An identical row is skipped with a single compare, before any per-pixel walk.
            if (std::memcmp(pubOld, pubNew, kShown.RowBytes()) == 0)
                continue;
            for (unsigned int x = 0; x < kShown.uiWidth; ++x)
            {
                if (std::memcmp(pubOld + size_t(x) * uiBytes, pubNew + size_t(x) * uiBytes, uiBytes) == 0)
                    continue;
                bool bLive = false;
                for (const Area_t& kArea : kLive)
                    bLive = bLive || kArea.Contains(x, y);
                // Pixels inside the profiler's areas change from pass to pass, so they are neither
                // counted nor bounded.
                if (bLive)
                    continue;
                ++ulDifferent;
                uiX1 = x < uiX1 ? x : uiX1;
                uiY1 = y < uiY1 ? y : uiY1;
                uiX2 = x + 1 > uiX2 ? x + 1 : uiX2;
                uiY2 = y + 1 > uiY2 ? y + 1 : uiY2;
            }
        }
        if (ulDifferent == 0)
            return true;

        // Faults are numbered from 1 in the order they are stored, so the file names match the
        // fault lines.
        const std::string kName = m_pkState->kFramePrefix + "-" + std::to_string(FaultCount() + 1);
        Frame_t kRedrawn;
        kRedrawn.CopyOf(kAfter);
        // The && means the redrawn frame is saved only if saving the shown one succeeded.
        const bool bSaved = kBefore.Save(kName + "-shown.png") && kRedrawn.Save(kName + "-redrawn.png");
        kFault = kAt + std::to_string(ulDifferent) + " pixels differ in (" + std::to_string(uiX1) + ", " +
                 std::to_string(uiY1) + ")-(" + std::to_string(uiX2) + ", " + std::to_string(uiY2) + "); " +
                 (bSaved ? "frames " + kName + "-shown.png and -redrawn.png" : "the frames could not be saved");
        return true;
    }

    size_t FaultCount() const
    {
        std::lock_guard<std::mutex> kGuard(m_pkState->kLock);
        return m_pkState->kFaults.size();
    }

    std::shared_ptr<RedrawCheck::State_t> m_pkState;
};
}  // namespace

RedrawCheck::RedrawCheck(const std::string& kFramePrefix) : m_pkState(std::make_shared<State_t>(kFramePrefix)) {}

RedrawCheck::~RedrawCheck() {}

bool RedrawCheck::IsSettled()
{
    // The GUI must exist and be running before the registry is asked. HasGfxWrap is tested before
    // GetGfxWrap is used.
    if (!CGUI::ms_pkInstance || !CGUI::ms_bRunning)
        return false;
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    return CGUITransitionBase::GetRunningCount() == 0 && kRegistry.HasGfxWrap() &&
           kRegistry.GetGfxWrap().GetInvalidatedRectList().IsEmpty() &&
           kRegistry.GetTimer().GetIdleTime() >= SETTLE_HORIZON_MS;
}

void RedrawCheck::AtIdle()
{
    {
        std::lock_guard<std::mutex> kGuard(m_pkState->kLock);
        // Returns while a check is queued, or when the display has switched no buffer since the
        // last compared check. The lock is dropped before IsSettled runs.
        if (m_pkState->bPending || HostDisplay_GetBufferSwitches(MAIN_LAYER) == m_pkState->uiCheckedSwitches)
            return;
    }
    if (!IsSettled())
        return;
    CGUIComponentManager::CommandHandlerHold kHandler;
    // Without a command handler nothing is queued, and the next idle tries again.
    if (!kHandler.Get())
        return;
    std::lock_guard<std::mutex> kGuard(m_pkState->kLock);
    // Pending follows Execute's result, so a refused command leaves the next AtIdle free to queue
    // another.
    m_pkState->bPending = kHandler.Get()->Execute(NSmartPtr::SharedPtr<CGUICommand>(new CheckCommand(m_pkState)));
}

unsigned int RedrawCheck::GetChecks() const
{
    std::lock_guard<std::mutex> kGuard(m_pkState->kLock);
    return m_pkState->uiChecks;
}

std::vector<std::string> RedrawCheck::GetFaults() const
{
    std::lock_guard<std::mutex> kGuard(m_pkState->kLock);
    // Returns a copy made under the lock, so the caller can read it while the GUI task may still
    // add faults.
    return m_pkState->kFaults;
}
