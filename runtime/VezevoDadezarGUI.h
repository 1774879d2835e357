#ifndef VEZEVODADEZAR_GUI_H
#define VEZEVODADEZAR_GUI_H

#include "Include/Core/Control/GUI.h"
#include "Include/Core/Utils/GUIAutoPtr.h"

class CGUIStreamReader;

namespace NVezevoDadezar
{
class Configurator;

// The GUI root of the stream runtime: it builds itself from files. Construction
// installs the class factories and the stream reader of the configured streaming
// mode, loads the language, properties, resource lists, data pool and animations,
// and streams the start dialog into the tree. Behind everything it paints an
// optional plain background.
class CVezevoDadezarGUI : public CGUI
{
public:
    // Read by the construction: set it first. Not owned.
    static void SetConfigurator(Configurator* pkConfigurator) { ms_pkConfigurator = pkConfigurator; }

    // A failure while loading, a start dialog that is missing or refused included,
    // removes what was built and throws the integer 0.
    CVezevoDadezarGUI(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
                      const ObjectHandle_t& uiID = 0);
    virtual ~CVezevoDadezarGUI();

    virtual bool DoDraw();

    bool IsBackgroundEnabled() const { return m_bBackgroundEnabled; }
    unsigned int GetBackgroundColor() const { return m_uiBackgroundColor; }

private:
    void Init();
    void StreamGUI();

    static Configurator* ms_pkConfigurator;

    bool m_bBackgroundEnabled;
    unsigned int m_uiBackgroundColor;
    // The reader of the configured mode; it stays the current reader for the run.
    CGUIAutoPtr<CGUIStreamReader> m_kStreamReader;
};
}  // namespace NVezevoDadezar

#endif
