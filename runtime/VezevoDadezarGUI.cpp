/*
 * Builds the runtime's GUI root from files named by a configurator that is set beforehand through
 * a static pointer. Init copies the background settings, sets the resource manager to keep dynamic
 * resources, and installs the factory manager with the standard factory before the application's
 * factories. It then creates the stream reader for the streaming mode and calls StreamGUI, which
 * loads the optional lists before the start dialog. Any failure in Init removes the children and
 * throws 0. The constructor then deletes the factory manager and rethrows, as the destructor does
 * at a normal end.
 */
#include "runtime/VezevoDadezarGUI.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "core/GUIComponentManager.h"
#include "dynamics/GUIAnimationHandler.h"
#include "resources/GUIDataPool.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUILocalisationHandler.h"
#include "resources/GUIProperties.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStandardFactory.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "runtime/Configurator.h"
#include "runtime/KorvelApplication.h"
#include "wrappers/GfxWrap.h"

namespace NVezevoDadezar
{
// While this is null, Init and StreamGUI return at once and the root stays empty with a white
// background.
Configurator* CVezevoDadezarGUI::ms_pkConfigurator = nullptr;

namespace
{
// From this version on, list names in the files may leave out the reader's
// suffix and their kind prefix.
const unsigned int FILE_VERSION_PREDICTING_NAMES = 3;
}  // namespace

// Until Init reads the configurator, DoDraw splits 0xFFFFFFFF into alpha, red, green and blue of
// 0xFF each, which is opaque white.
CVezevoDadezarGUI::CVezevoDadezarGUI(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
                                     const ObjectHandle_t& uiID)
    : CGUI(fX, fY, fWidth, fHeight, uiID), m_bBackgroundEnabled(true), m_uiBackgroundColor(0xFFFFFFFFu)
{
    try
    {
        Init();
    }
    catch (...)
    {
        // The members and the base are destroyed by the language; only the
        // factories the root installed need an explicit end.
        CGUIFactoryManager::DeleteInstance();
        // The integer 0 thrown by Init reaches the caller unchanged.
        throw;
    }
}

CVezevoDadezarGUI::~CVezevoDadezarGUI()
{
    CGUIFactoryManager::DeleteInstance();
    m_kStreamReader.Reset();
}

void CVezevoDadezarGUI::Init()
{
    if (!ms_pkConfigurator)
        return;
    m_bBackgroundEnabled = ms_pkConfigurator->IsBackgroundEnabled();
    m_uiBackgroundColor = ms_pkConfigurator->GetBackgroundColor();

    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // An empty prefix keeps the one already set; on the board that is "./", from the wrapper
    // construction that KorvelRun runs before CreateGUI.
    if (!ms_pkConfigurator->GetResourcePathPrefix().IsEmpty())
        kRegistry.GetResourceFileHandler().SetResourcePathPrefix(ms_pkConfigurator->GetResourcePathPrefix());
    CGUIResourceManager& kResources = kRegistry.GetResourceManager();
    kResources.KeepDynamicImages(true);
    kResources.KeepDynamicFonts(true);
    kResources.KeepDynamicSounds(true);
    kResources.KeepDynamicGeneralResources(true);
    SetFocussable(true);

    try
    {
        try
        {
            CGUIFactoryManager::CreateInstance();
            CGUIFactoryManager& kFactories = kRegistry.GetFactoryManager();
            CGUIStandardFactory* pkStandard = new CGUIStandardFactory;
            if (!pkStandard)
                throw CGUIException();
            kFactories.AddUserFactory(pkStandard, true);
            // After the standard factory, so the framework's IDs are looked up first.
            KorvelAddApplicationFactories(kFactories);
            // Only the XML and binary modes get a reader: mode 2 logs an error, and any other
            // value gets neither a reader nor a message.
            const unsigned char ubMode = ms_pkConfigurator->GetStreamingMode();
            kFactories.SetFileType(static_cast<FileType_t>(ubMode));
            if (ubMode == FILE_TYPE_XML || ubMode == FILE_TYPE_BINARY)
            {
                m_kStreamReader.Reset();
                CGUIStreamReader* pkReader = ubMode == FILE_TYPE_XML
                                                 ? static_cast<CGUIStreamReader*>(new CGUIStreamReaderXML)
                                                 : new CGUIStreamReaderBinary;
                if (!pkReader)
                    throw CGUIException();
                m_kStreamReader.Reset(pkReader);
            }
            else if (ubMode == 2)
            {
                CGUITrace::LogError("unknown file-type.\n");
            }
        }
        catch (...)
        {
            // Any failure while setting up the factories or the reader becomes a CGUIException
            // here, which the outer catch turns into the integer 0.
            CGUITrace::LogError("Init: CGUIFactoryManager and StreamReaders could not be created.\n");
            throw CGUIException();
        }
        // StreamGUI runs outside the inner guard, so its failures skip that message but still
        // reach the outer catch.
        StreamGUI();
        CGfxWrap& kGfx = kRegistry.GetGfxWrap();
        // The whole physical screen is invalidated, not only the root's area, so the first frame
        // repaints every pixel.
        kGfx.InvalidateRect(CGUIRect(0.0f, 0.0f, static_cast<float>(kGfx.GetPhysicalScreenWidth()),
                                     static_cast<float>(kGfx.GetPhysicalScreenHeight())));
    }
    catch (...)
    {
        // This drops a start dialog that was already added when a later step, such as the
        // invalidation, throws.
        RemoveAllChildren();
        throw 0;
    }
}

void CVezevoDadezarGUI::StreamGUI()
{
    if (!ms_pkConfigurator)
        return;
    const Configurator& kConfig = *ms_pkConfigurator;
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    CGUIResourceManager& kResources = kRegistry.GetResourceManager();

    // Compared unsigned: a negative version predicts names as well.
    if (static_cast<unsigned int>(kConfig.GetVersion()) > FILE_VERSION_PREDICTING_NAMES)
    {
        // Version 3 itself keeps the full names; version 4 and above switch both options on.
        kResources.SetPredictResourceFileExtension(true);
        kResources.SetAddResourceFilePrefix(true);
    }

    // Each of these files is optional and is skipped when its name is empty; all of them load
    // before the dialog.
    if (!kConfig.GetLanguageFileName().IsEmpty())
        kRegistry.GetLocalisationHandler().LoadLocalisationFile(kConfig.GetLanguageFileName());
    if (!kConfig.GetPropertyFileName().IsEmpty())
        kRegistry.GetProperties().ReadGlobalPropertiesFromFile(kConfig.GetPropertyFileName());
    if (!kConfig.GetImageFileName().IsEmpty())
        kResources.RegisterImageResourcesFromFile(kConfig.GetImageFileName());
    if (!kConfig.GetFontFileName().IsEmpty())
        kResources.RegisterFontResourcesFromFile(kConfig.GetFontFileName());
    if (!kConfig.GetSoundFileName().IsEmpty())
        kResources.RegisterSoundResourcesFromFile(kConfig.GetSoundFileName());
    if (!kConfig.GetGenResFileName().IsEmpty())
        kResources.RegisterGeneralResourcesFromFile(kConfig.GetGenResFileName());
    if (!kConfig.GetDataPoolFileName().IsEmpty())
        CGUIDataPool::ReadDataPoolFromFile(kConfig.GetDataPoolFileName());
    if (!kConfig.GetAnimationsFileName().IsEmpty())
        kRegistry.GetAnimationHandler().ReadAnimationsFromFile(kConfig.GetAnimationsFileName());

    const eC_String kDialog = kConfig.GetDialogFileName();
    if (kDialog.IsEmpty())
    {
        CGUITrace::LogError("StreamGUI: No dialog name configured.\n");
        // A missing name only logs: construction succeeds with an empty root, unlike a refused
        // dialog.
        return;
    }
    // The start dialog becomes the root's only child.
    RemoveAllChildren();
    CGUIObject* pkDialog = kRegistry.GetFactoryManager().LoadDialogFromFile(kDialog);
    // A start that shows nothing has failed, whatever refused the dialog (its
    // loader said why): the start-up ends as it does for a missing file.
    if (!pkDialog)
    {
        CGUITrace::LogError("StreamGUI: The start dialog '" + kDialog + "' was refused.\n");
        throw CGUIException();
    }
    AddObject(pkDialog);
}

bool CVezevoDadezarGUI::DoDraw()
{
    // With the background disabled nothing is painted and false is returned.
    if (!m_bBackgroundEnabled)
        return false;
    // The colour is stored as ARGB and each cast keeps the low byte: 0x80FF0000 gives red 0xFF,
    // green 0, blue 0 and alpha 0x80.
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The front end multiplies the alpha by the wrapper's alpha factor.
    kGfx.SetForegroundColor(static_cast<unsigned char>(m_uiBackgroundColor >> 16),
                            static_cast<unsigned char>(m_uiBackgroundColor >> 8),
                            static_cast<unsigned char>(m_uiBackgroundColor),
                            static_cast<unsigned char>(m_uiBackgroundColor >> 24));
    // The fill covers the root's whole absolute rectangle, behind every child.
    kGfx.FilledRect(GetAbsRect());
    return true;
}
}  // namespace NVezevoDadezar
