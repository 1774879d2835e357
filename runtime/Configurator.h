#ifndef VEZEVODADEZAR_CONFIGURATOR_H
#define VEZEVODADEZAR_CONFIGURATOR_H

#include "Include/Core/Utils/eC_TArray.h"
#include "comps/eC/code/eC_String.h"
#include "wrappers/GfxEnv.h"

namespace NVezevoDadezar
{
// The values of the stream runtime's configuration file: display size, resource
// path prefix, the resource list files, the start dialog, the streaming mode of all
// other files, the background and the profiler. Each file version adds keys; a
// file is read with exactly the keys of the version it declares.
class Configurator
{
public:
    Configurator();

    // True when the file was read or the name is empty; false when the file could
    // not be opened. Invalid content is logged and thrown as CGUIStreamingException;
    // the fields read before the fault keep their values.
    bool LoadConfiguration(const eC_String& kFileName);

    int GetVersion() const { return m_iFileVersion; }
    int GetScreenWidth() const { return m_iScreenWidth; }
    int GetScreenHeight() const { return m_iScreenHeight; }
    const eC_String& GetResourcePathPrefix() const { return m_kResourcePathPrefix; }
    const eC_String& GetAnimationsFileName() const { return m_kAnimationsFile; }
    const eC_String& GetImageFileName() const { return m_kImageFile; }
    const eC_String& GetFontFileName() const { return m_kFontFile; }
    const eC_String& GetSoundFileName() const { return m_kSoundFile; }
    const eC_String& GetGenResFileName() const { return m_kGenResFile; }
    const eC_String& GetDataPoolFileName() const { return m_kDataPoolFile; }
    const eC_String& GetPropertyFileName() const { return m_kPropertyFile; }
    const eC_String& GetLanguageFileName() const { return m_kLanguageFile; }
    eC_String GetDialogFileName() const { return m_kDialogFile; }
    bool IsBackgroundEnabled() const { return m_bBackgroundEnabled; }
    bool IsProfilingActive() const { return m_bProfilingActive; }
    unsigned int GetBackgroundColor() const { return m_uiBackgroundColor; }
    unsigned int GetMemoryAvailable() const { return m_uiMemoryAvailable; }
    unsigned int GetMemoryUsageWarning() const { return m_uiMemoryUsageWarning; }
    unsigned int GetMemoryUsageAlert() const { return m_uiMemoryUsageAlert; }
    unsigned char GetStreamingMode() const { return m_ubStreamingMode; }

    // Read and kept for other boards; the start-up fixes the display, its layers
    // and the font caches itself. Exposed for inspection only.
    bool IsResizable() const { return m_bResizable; }
    const eC_TArray<LayerConfiguration_t>& GetLayers() const { return m_kLayers; }
    unsigned char GetGfxWrapKind() const { return m_ubGfxWrap; }
    unsigned char GetFntWrapKind() const { return m_ubFntWrap; }
    unsigned int GetFTCacheSize() const { return m_uiFTCacheSize; }
    unsigned int GetFTMaxFaces() const { return m_uiFTMaxFaces; }

    static const int MAX_FILE_VERSION = 5;

private:
    void ReadKeys(const eC_String& kFileName);
    void ReadLayers();
    void AppendLayers(const eC_TArray<LayerConfiguration_t>& kRead, unsigned int uiRead);
    // The text of pcTag from the current reader, into kName.
    static void ReadFileName(eC_String& kName, const char* pcTag);

    int m_iFileVersion;
    int m_iScreenWidth;
    int m_iScreenHeight;
    bool m_bResizable;
    eC_String m_kResourcePathPrefix;
    eC_String m_kAnimationsFile;
    eC_String m_kImageFile;
    eC_String m_kFontFile;
    eC_String m_kSoundFile;
    eC_String m_kGenResFile;
    eC_String m_kDataPoolFile;
    eC_String m_kPropertyFile;
    eC_String m_kLanguageFile;
    bool m_bBackgroundEnabled;
    unsigned int m_uiBackgroundColor;
    eC_String m_kDialogFile;
    unsigned char m_ubStreamingMode;
    bool m_bProfilingActive;
    unsigned int m_uiMemoryAvailable;
    unsigned int m_uiMemoryUsageWarning;
    unsigned int m_uiMemoryUsageAlert;
    unsigned char m_ubGfxWrap;
    unsigned char m_ubFntWrap;
    unsigned int m_uiFTCacheSize;
    unsigned int m_uiFTMaxFaces;
    eC_TArray<LayerConfiguration_t> m_kLayers;
};
}  // namespace NVezevoDadezar

#endif
