#ifndef GFXENVVDC0_H
#define GFXENVVDC0_H

#include "wrappers/GfxEnv.h"
#include "platform/board/BoardDisplay.h"

// The display environment on channel 0 of the board's display controller. The
// controller composes the layers itself; a finished frame is shown by switching
// the main layer's surface to the newly drawn buffer at the next vertical sync,
// and the redrawn areas are then copied into the buffer drawn next, so that the
// graphics wrapper only redraws what was invalidated although it draws double
// buffered. The main layer is the controller's top layer, ID 3.
class CGfxEnvVDC0 : public CGfxEnv
{
public:
    // The layer the controller shows the main layer on.
    static constexpr unsigned int MAIN_LAYER_ID = 3;
    // How long a frame waits for its vertical sync before it goes on without.
    static constexpr unsigned int VSYNC_TIMEOUT_MS = 100;

    // False when an environment is installed already (or memory ran out);
    // otherwise constructs the environment and installs it with the registry.
    static bool CreateInstance(const SurfaceMode_t& eSurfaceMode,
                               const CGUICommonEnums::ImageType_t& eColorFormat,
                               const unsigned int& uiWidth, const unsigned int& uiHeight,
                               const unsigned int& uiBufferCount, void** ppFrameBuffers,
                               const bool& bResizable);

    // Leaves the controller running.
    virtual ~CGfxEnvVDC0();

    // Clears the layer's buffers and creates its surface on the first of them.
    virtual void InitLayer(const LayerConfiguration_t& kLayer);
    // Shows the main layer's display buffer from the next vertical sync on and
    // waits for that sync.
    virtual void EndOfRefresh();
    // Copies the rectangle, widened to whole pixels with its right and bottom edges,
    // from the shown buffer into the drawing buffer. Always true.
    virtual bool RefreshScreen(const CGUIRect& kRect);
    using CGfxEnv::RefreshScreen;

    // The vertical-sync interrupt: counts down a pending wait, nothing else.
    static void VSyncCallback(vdc_int_type_t eType);

protected:
    // Brings the controller up. A failed step ends the sequence silently; the
    // environment works the same, only without the steps that did not run.
    CGfxEnvVDC0(const SurfaceMode_t& eSurfaceMode,
                const CGUICommonEnums::ImageType_t& eColorFormat, const unsigned int& uiWidth,
                const unsigned int& uiHeight, const unsigned int& uiBufferCount,
                void** ppFrameBuffers, const bool& bResizable);

private:
    // Waits until the vertical-sync interrupt has counted the pending sync, at
    // most VSYNC_TIMEOUT_MS.
    void WaitForVSync();

    // The vertical-sync interrupt was enabled: only then is there a sync to wait for.
    bool m_bVSyncInterrupt;
    // The last wait ran out; set until a sync comes again, so that a display that
    // lost its syncs is reported once and not every frame.
    bool m_bVSyncMissing;
};

#endif
