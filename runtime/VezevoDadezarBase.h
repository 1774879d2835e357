#ifndef VEZEVODADEZAR_BASE_H
#define VEZEVODADEZAR_BASE_H

#include "comps/eC/code/eC_String.h"

namespace NVezevoDadezar
{
class Configurator;

// The start-up steps of the stream runtime that do not depend on the board: the
// log targets, the configuration, the GUI root's life and the wrappers' teardown.
class CVezevoDadezarBase
{
public:
    // Creates the file and debugger log targets (and the standard-output one,
    // which exists already).
    CVezevoDadezarBase();
    virtual ~CVezevoDadezarBase();

    // Display environment, layers and the wrappers of the board.
    virtual void ConstructWrapperClasses() = 0;
    // Input media, sound, font and graphics wrappers, display environment and
    // image loader, in this order; what was never created is skipped.
    virtual void DestructWrapperClasses();
    virtual void UpdateWindowTitle();

    // Reads the configuration file: false when it could not be opened; invalid
    // content throws.
    bool LoadConfiguration();
    // The configurator; without one the integer 0 is thrown.
    Configurator& GetRuntimeConfig();
    // Builds the application's GUI root through its hook, runs the main loop until
    // the GUI quits and destroys the root again; a root the heap cannot hold throws.
    void CreateGUI();

    CVezevoDadezarBase(const CVezevoDadezarBase&) = delete;
    CVezevoDadezarBase& operator=(const CVezevoDadezarBase&) = delete;

private:
    void CommonInit();

    eC_String m_kConfigFileName;
    Configurator* m_pkConfigurator;
};

// The board's part: the display controller's environment, the graphics library's
// wrapper, FreeType fonts, null sound and the touch panel.
class CVezevoDadezarStartup : public CVezevoDadezarBase
{
public:
    virtual ~CVezevoDadezarStartup() {}
    virtual void ConstructWrapperClasses();

    // Fixed by the board, whatever the configuration says: the configured screen
    // size only sizes the GUI root.
    static constexpr unsigned int DISPLAY_WIDTH = 800;
    static constexpr unsigned int DISPLAY_HEIGHT = 480;
};
}  // namespace NVezevoDadezar

// The stream runtime's entry: builds everything, runs the GUI and tears down.
extern "C" void KorvelStart(void);

// KorvelStart's steps after the resource image was accepted, on a start-up of the
// caller's: configuration, wrappers, the GUI until it quits, and the teardown.
void KorvelRun(NVezevoDadezar::CVezevoDadezarBase& kStartup);

// The system's main: creates the GUI task "Korvel" and sleeps for ever.
int KorvelMain(void);

// True when the last start ended without running the GUI: the resource image or
// the configuration was refused, or a step of the start-up threw. The host
// program's exit status tells a script so.
bool KorvelStartFailed();

#endif
