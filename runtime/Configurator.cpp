#include "runtime/Configurator.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_File.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIStreamReaderXML.h"

namespace NVezevoDadezar
{
namespace
{
// Only the last version has the structure tags, the layers, the profiler block
// and the platform keys.
const int FILE_VERSION_WITH_BLOCKS = 5;
const int FILE_VERSION_WITH_RESIZABLE = 2;
const int FILE_VERSION_WITH_ANIMATIONS = 3;
// "Layer", six values and "/Layer".
const unsigned int TAGS_PER_LAYER = 8;
}  // namespace

Configurator::Configurator()
    : m_iFileVersion(0), m_iScreenWidth(0), m_iScreenHeight(0), m_bResizable(false), m_bBackgroundEnabled(false),
      m_uiBackgroundColor(0xFF000000u), m_ubStreamingMode(0), m_bProfilingActive(false), m_uiMemoryAvailable(0),
      m_uiMemoryUsageWarning(0), m_uiMemoryUsageAlert(0), m_ubGfxWrap(1), m_ubFntWrap(0), m_uiFTCacheSize(0),
      m_uiFTMaxFaces(0)
{
}

bool Configurator::LoadConfiguration(const eC_String& kFileName)
{
    if (kFileName.IsEmpty())
        return true;

    // The configuration is XML whatever streaming mode it names for other files.
    CGUIStreamReaderXML kReader;
    CGUIResourceFileHandler& kFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    eC_File* pkFile = kFiles.Open(kFileName, CGUIResourceFileHandler::BUFFERING_SOURCE_DEFAULT);
    if (!pkFile || pkFile->GetMode() == 0)
    {
        CGUITrace::LogError("Configurator::LoadConfiguration: Could not open file \"" + kFileName + "\".\n");
        if (pkFile)
            kFiles.Close(pkFile);
        return false;
    }

    kReader.SetStreamingFile(pkFile);
    try
    {
        ReadKeys(kFileName);
    }
    catch (...)
    {
        kReader.ResetStreamingFile();
        kFiles.Close(pkFile);
        // The details of the fault were logged where it was found; what goes on
        // is one exception naming this file and the line reached.
        const CGUIStreamingException kException(kFileName, kReader.GetCurrentLine(), "", "");
        CGUITrace::LogError(kException.Report());
        CGUITrace::LogError(
            "Configurator::LoadConfiguration: Caught an exception while reading the configuration file.\n");
        throw kException;
    }
    kReader.ResetStreamingFile();
    kFiles.Close(pkFile);
    return true;
}

void Configurator::ReadKeys(const eC_String& kFileName)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("Configuration");
    const int iVersion = static_cast<int>(kReader.ReadStreamingFileHeader());
    if (iVersion > MAX_FILE_VERSION)
    {
        CGUITrace::LogError("Configurator::LoadConfiguration: Invalid file version " + eC_String(iVersion) + ".\n");
        throw CGUIStreamingException(kFileName, kReader.GetCurrentLine(), "", "");
    }
    m_iFileVersion = iVersion;
    const bool bBlocks = iVersion == FILE_VERSION_WITH_BLOCKS;

    if (bBlocks)
        kReader.DeleteCommentTag("Display");
    m_iScreenWidth = kReader.ReadInt("ScreenWidth");
    m_iScreenHeight = kReader.ReadInt("ScreenHeight");
    if (iVersion >= FILE_VERSION_WITH_RESIZABLE)
        m_bResizable = kReader.ReadBool("Resizable");
    if (bBlocks)
    {
        kReader.DeleteCommentTag("/Display");
        ReadLayers();
    }

    m_kResourcePathPrefix = kReader.ReadString("ResourcePathPrefix");
    if (bBlocks)
        kReader.DeleteCommentTag("Resources");
    if (iVersion >= FILE_VERSION_WITH_ANIMATIONS)
        m_kAnimationsFile = kReader.ReadString("Animations");
    m_kImageFile = kReader.ReadString("Images");
    m_kFontFile = kReader.ReadString("Fonts");
    m_kSoundFile = kReader.ReadString("Sounds");
    m_kGenResFile = kReader.ReadString("GeneralResources");
    m_kDataPoolFile = kReader.ReadString("DataPool");
    m_kPropertyFile = kReader.ReadString("Properties");
    m_kLanguageFile = kReader.ReadString("Language");
    if (bBlocks)
        kReader.DeleteCommentTag("/Resources");

    m_bBackgroundEnabled = kReader.ReadBool("BackgroundEnabled");
    m_uiBackgroundColor = kReader.ReadHex("BackgroundColor");
    m_kDialogFile = kReader.ReadString("Dialog");
    m_ubStreamingMode = static_cast<unsigned char>(kReader.ReadInt("StreamingMode"));

    if (bBlocks)
    {
        m_bProfilingActive = kReader.ReadBool("ProfilingActive");
        if (m_bProfilingActive)
        {
            kReader.DeleteCommentTag("Profiling");
            m_uiMemoryAvailable = kReader.ReadUInt("MemoryAvailable");
            m_uiMemoryUsageWarning = kReader.ReadUInt("MemoryUsageWarning");
            m_uiMemoryUsageAlert = kReader.ReadUInt("MemoryUsageAlert");
            kReader.DeleteCommentTag("/Profiling");
        }
        m_ubGfxWrap = static_cast<unsigned char>(kReader.ReadUInt("GfxWrap"));
        m_ubFntWrap = static_cast<unsigned char>(kReader.ReadUInt("FntWrap"));
        m_uiFTCacheSize = kReader.ReadUInt("FTCacheSize");
        m_uiFTMaxFaces = kReader.ReadUInt("FTMaxFaces");
    }
    kReader.DeleteCommentTag("/Configuration");
}

void Configurator::ReadLayers()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("Layers");
    const unsigned int uiCount = kReader.ReadUInt("LayerCount");
    // A count beyond what the rest of the file can hold is refused before the
    // array grows for it.
    if (!kReader.CheckCount(uiCount, TAGS_PER_LAYER, "Configurator::LoadConfiguration"))
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        kReader.DeleteCommentTag("Layer");
        LayerConfiguration_t kLayer;
        kLayer.uiLayerID = kReader.ReadUInt("ID");
        kLayer.uiWidth = kReader.ReadUInt("Width");
        kLayer.uiPaddedWidth = kReader.ReadUInt("PaddedWidth");
        kLayer.uiHeight = kReader.ReadUInt("Height");
        kLayer.eColorFormat = static_cast<CGUICommonEnums::ImageType_t>(kReader.ReadUInt("ColorFormat"));
        kLayer.uiBufferCount = kReader.ReadUInt("BufferCount");
        kReader.DeleteCommentTag("/Layer");
        const unsigned int uiAt = m_kLayers.GetQuantity();
        if (!m_kLayers.SetQuantity(uiAt + 1, true))
            throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
        m_kLayers[uiAt] = kLayer;
    }
    kReader.DeleteCommentTag("/Layers");
}
}  // namespace NVezevoDadezar
