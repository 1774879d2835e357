#include "runtime/Configurator.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_File.h"
#include "comps/eC/code/eC_Memory.h"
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
        CGUITextIntake::SayNamed("Configurator::LoadConfiguration", "Could not open file \"", kFileName, "\".\n");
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

    ReadFileName(m_kResourcePathPrefix, "ResourcePathPrefix");
    if (bBlocks)
        kReader.DeleteCommentTag("Resources");
    if (iVersion >= FILE_VERSION_WITH_ANIMATIONS)
        ReadFileName(m_kAnimationsFile, "Animations");
    ReadFileName(m_kImageFile, "Images");
    ReadFileName(m_kFontFile, "Fonts");
    ReadFileName(m_kSoundFile, "Sounds");
    ReadFileName(m_kGenResFile, "GeneralResources");
    ReadFileName(m_kDataPoolFile, "DataPool");
    ReadFileName(m_kPropertyFile, "Properties");
    ReadFileName(m_kLanguageFile, "Language");
    if (bBlocks)
        kReader.DeleteCommentTag("/Resources");

    m_bBackgroundEnabled = kReader.ReadBool("BackgroundEnabled");
    m_uiBackgroundColor = kReader.ReadHex("BackgroundColor");
    ReadFileName(m_kDialogFile, "Dialog");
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
    // A count beyond what the rest of the file can hold, or beyond the heap (the
    // layers read and the array they join), is refused before anything grows.
    if (!kReader.CheckCount(uiCount, TAGS_PER_LAYER, "Configurator::LoadConfiguration"))
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    const unsigned int uiBefore = m_kLayers.GetQuantity();
    const unsigned long long ullLayerBytes = sizeof(LayerConfiguration_t);
    if (uiCount > 0 && !eC_FitsFreeMemory(1, eC_GetBlockCost(ullLayerBytes * uiCount) +
                                                 eC_GetBlockCost(ullLayerBytes * (uiBefore + uiCount))))
    {
        CGUITextIntake::Say("Configurator::LoadConfiguration", "%u layers do not fit into the free memory.\n",
                            uiCount);
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    }
    // Read into one array and joined to the others once, also when a later block
    // fails: the layers read before a fault stay, as the other fields do.
    eC_TArray<LayerConfiguration_t> kRead(uiCount);
    if (kRead.GetQuantity() != uiCount)
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    unsigned int uiRead = 0;
    try
    {
        for (; uiRead < uiCount; ++uiRead)
        {
            kReader.DeleteCommentTag("Layer");
            LayerConfiguration_t& rkLayer = kRead[uiRead];
            rkLayer = LayerConfiguration_t();
            rkLayer.uiLayerID = kReader.ReadUInt("ID");
            rkLayer.uiWidth = kReader.ReadUInt("Width");
            rkLayer.uiPaddedWidth = kReader.ReadUInt("PaddedWidth");
            rkLayer.uiHeight = kReader.ReadUInt("Height");
            rkLayer.eColorFormat = static_cast<CGUICommonEnums::ImageType_t>(kReader.ReadUInt("ColorFormat"));
            rkLayer.uiBufferCount = kReader.ReadUInt("BufferCount");
            kReader.DeleteCommentTag("/Layer");
        }
    }
    catch (...)
    {
        AppendLayers(kRead, uiRead);
        throw;
    }
    AppendLayers(kRead, uiRead);
    kReader.DeleteCommentTag("/Layers");
}

void Configurator::AppendLayers(const eC_TArray<LayerConfiguration_t>& kRead, unsigned int uiRead)
{
    const unsigned int uiAt = m_kLayers.GetQuantity();
    if (uiRead == 0)
        return;
    if (!m_kLayers.SetQuantity(uiAt + uiRead, true))
        throw CGUIStreamingException("", CGUIStreamReader::GetInstance().GetCurrentLine(), "", "");
    for (unsigned int i = 0; i < uiRead; ++i)
        m_kLayers[uiAt + i] = kRead[i];
}

void Configurator::ReadFileName(eC_String& kName, const char* pcTag)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Taken over from the reader: a copy of a long name might find no room, and
    // the setting would be left empty unsaid.
    kName.Empty();
    eC_String kRead = kReader.ReadString(pcTag);
    kName.Swap(kRead);
    // A value that is not UTF-8 converts to the empty text, which the start-up
    // would take for "not configured" and pass over without a word.
    const char* pcText = kReader.GetReadBuffer();
    if (kName.IsEmpty() && pcText && *pcText)
        CGUITrace::LogError("Configurator::LoadConfiguration: The value of \"" + eC_String(pcTag) +
                            "\" is not UTF-8 text; the setting is left empty.\n");
}
}  // namespace NVezevoDadezar
