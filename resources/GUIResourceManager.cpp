/*
 * Keeps one table entry per image, font, sound and general resource ID, holding its path, request
 * count and permanence, and loads or unloads the resource through the graphics, sound and
 * general-resource wrappers as requests come and go. An ID maps to a table index by adding a
 * per-kind offset, and an entry is usable only when both its table and the matching wrapper have a
 * slot at that index. The first request of an entry loads it, and the release that brings the
 * count to zero unloads it unless it is permanent. Registration sets a path and reloads at once
 * when the entry is already requested. List files, opened through CGUIResourceFileHandler and read
 * with CGUIStreamReader, register whole runs of IDs, first growing both the tables and the
 * wrappers when needed.
 */
#include "resources/GUIResourceManager.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_String.h"
#include "resources/GUIGeneralResourceManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIStreamReader.h"
#include "wrappers/GUIFileSysWrap.h"
#include "wrappers/GfxWrap.h"
#include "wrappers/SndWrap.h"

namespace
{
// Added to an ID to give its table index for each kind: image ID 3 sits at index 80, font ID 3 at
// 5, sound ID 3 at 3 and general ID 3 at 7.
const unsigned int cuiImageIndexOffset = 77;
const unsigned int cuiFontIndexOffset = 2;
const unsigned int cuiSoundIndexOffset = 0;
const unsigned int cuiGeneralIndexOffset = 4;
// Image indexes from this count upward are the dynamic slots that RegisterDynamicImage hands out
// and that KeepDynamicImages and FreeImageResource may strip of their path.
const unsigned int cuiNOFImageResources = CGfxWrap::cuiNOFImageResources;
// Dynamic image slots grow by this many at a time.
const unsigned int cuiDynamicImageGrowth = 10;

// The path given to images registered from pixel data; RegisterDynamicImage treats an unrequested
// slot with this path as free to reuse.
const char cpcMemoryPath[] = "MEMORY";
// The furthest a list may grow a table. A first ID far beyond the table would
// otherwise ask for a table larger than any panel's memory, to fill one entry.
const long long cllMaxListEnd = 0x10000;

// Values for freshly added slots; DeInit also resets every font slot to ckEmptyFontEntry.
const CGUIResourceManager::ResourceEntry_t ckEmptyEntry = {nullptr, 0, false, 0};
const CGUIResourceManager::FontEntry_t ckEmptyFontEntry = {nullptr, 0, CFntWrap::FNT_NORMAL, 0, true};

// Indexes are formed unsigned, so an ID below the lowest framework ID lies beyond
// every table.
unsigned int IndexOf(int iID, unsigned int uiOffset)
{
    // Example: image ID -78 plus 77 wraps to 0xFFFFFFFF, so every bound check fails and the ID is
    // treated as invalid.
    return static_cast<unsigned int>(iID) + uiOffset;
}

bool HasPath(const eC_String* pkPath)
{
    // A path that is set but empty counts as none, so no load is tried with it.
    return pkPath && !pkPath->IsEmpty();
}

void ForgetPath(eC_String*& pkPath)
{
    // Deleting a null pointer does nothing, so this can run on every slot; resetting to null keeps
    // a later HasPath or ForgetPath from touching freed text.
    delete pkPath;
    pkPath = nullptr;
}

// These helpers look the wrapper up through the registry at each call instead of caching it.
CGfxWrap& GfxWrap()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

CSndWrap& SndWrap()
{
    return CGUIComponentManager::GetInstance().GetSndWrap();
}

CGUIGeneralResourceManager& GeneralResources()
{
    return CGUIComponentManager::GetInstance().GetGeneralResourceManager();
}

// The counting half of a release: the entry when it is to be unloaded, null while
// requests remain. A release at count 0 goes on as if it had brought the count
// there. An entry that was not found is logged as "text ID.".
template <typename Entry_t>
Entry_t* ReleasedEntry(int iID, Entry_t* pkEntry, const char* pcInvalidText)
{
    // A null entry means the Find*Entry call failed: the index lay outside either the table or the
    // wrapper's slots.
    if (!pkEntry)
    {
        CGUITrace::LogError("CGUIResourceManager::" + eC_String(pcInvalidText) + eC_String(iID) + ".\n");
        return nullptr;
    }
    // Worked counts: 2 becomes 1 and returns null; 1 becomes 0 and returns the entry; 0 stays 0
    // and also returns the entry, so an extra release unloads again.
    if (pkEntry->iRequestCount > 0)
        --pkEntry->iRequestCount;
    return pkEntry->iRequestCount == 0 ? pkEntry : nullptr;
}
}  // namespace

void CGUIResourceManager::CreateInstance()
{
    // Only one manager is kept: while the registry holds one, a call returns without building
    // another.
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasResourceManager())
        return;
    CGUIResourceManager* pkManager = new CGUIResourceManager;
    if (pkManager)
        kRegistry.SetResourceManager(pkManager);
}

void CGUIResourceManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteResourceManager();
}

void CGUIComponentManager::SetResourceManager(CGUIResourceManager* pkResourceManager)
{
    // The registry keeps the pointer with DeleteAs<CGUIResourceManager> as its deleter; the
    // destructor stores null here so the registry stops referring to the object being destroyed.
    Store(ENTRY_RESOURCEMANAGER, pkResourceManager, &DeleteAs<CGUIResourceManager>);
}

CGUIResourceManager& CGUIComponentManager::GetResourceManager()
{
    // Created on first use, so callers need not call CreateInstance; Require gets the message to
    // use if the entry is still empty after that.
    if (!HasResourceManager())
        CGUIResourceManager::CreateInstance();
    return *static_cast<CGUIResourceManager*>(
        Require(ENTRY_RESOURCEMANAGER, "CGUIComponentManager::GetResourceManager: Could not create the resource manager.\n"));
}

CGUIResourceManager::CGUIResourceManager()
    : m_bKeepDynamicImages(false), m_bKeepDynamicSounds(false), m_bKeepDynamicFonts(false),
      m_bKeepDynamicGeneralResources(false), m_bPredictResourceFileExtension(false), m_bAddResourceFilePrefix(false)
{
    // Init throws CGUIException when the tables cannot be sized, so construction fails rather than
    // leaving a manager without its fixed slots.
    Init();
}

CGUIResourceManager::~CGUIResourceManager()
{
    // Unloads through whichever wrappers are still registered, then clears the registry only if it
    // still names this object, so destroying some other instance leaves the registered manager
    // alone.
    DeInit();
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasResourceManager() && &kRegistry.GetResourceManager() == this)
        kRegistry.SetResourceManager(nullptr);
}

bool CGUIResourceManager::GrowTable(eC_TArray<ResourceEntry_t>& kTable, unsigned int uiCount)
{
    // Only grows: a count at or below the current size leaves the table as is and succeeds. New
    // slots get ckEmptyEntry, so each one starts unrequested and without a path.
    const unsigned int uiOldCount = kTable.GetQuantity();
    if (uiCount <= uiOldCount)
        return true;
    if (!kTable.SetQuantity(uiCount, true))
        return false;
    for (unsigned int i = uiOldCount; i < uiCount; ++i)
        kTable[i] = ckEmptyEntry;
    return true;
}

bool CGUIResourceManager::GrowTable(eC_TArray<FontEntry_t>& kTable, unsigned int uiCount)
{
    const unsigned int uiOldCount = kTable.GetQuantity();
    if (uiCount <= uiOldCount)
        return true;
    if (!kTable.SetQuantity(uiCount, true))
        return false;
    for (unsigned int i = uiOldCount; i < uiCount; ++i)
        kTable[i] = ckEmptyFontEntry;
    return true;
}

void CGUIResourceManager::Init()
{
    // The fixed counts give every static ID its slot before any list is read; lists and dynamic
    // images grow the tables further later.
    if (!GrowTable(m_kImages, cuiNOFImageResources) || !GrowTable(m_kFonts, cuiNOFFontResources) ||
        !GrowTable(m_kSounds, cuiNOFSoundResources) || !GrowTable(m_kGeneralResources, cuiNOFGeneralResources))
    {
        CGUITrace::LogError(
            "CGUIResourceManager: Could not initialize image, sound, font and general resource entry buffers.\n");
        throw CGUIException();
    }
    m_bKeepDynamicImages = false;
    m_bKeepDynamicSounds = false;
    m_bKeepDynamicFonts = false;
    m_bKeepDynamicGeneralResources = false;
    m_bPredictResourceFileExtension = false;
    m_bAddResourceFilePrefix = false;
}

void CGUIResourceManager::DeInit()
{
    // The wrappers may be gone when the registry deletes the manager late; the GUI
    // root's shutdown has unloaded everything by then.
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // Each wrapper is used only if registered; fonts need the font wrapper beside the graphics
    // wrapper, because they are unloaded through GfxWrap.
    const bool bHasGfx = kRegistry.HasGfxWrap();
    const bool bHasFonts = bHasGfx && kRegistry.HasFntWrap();
    const bool bHasSounds = kRegistry.HasSndWrap();
    const bool bHasGeneral = kRegistry.HasGeneralResourceManager();

    for (unsigned int i = 0; i < m_kImages.GetQuantity(); ++i)
    {
        ImageEntry_t& kEntry = m_kImages[i];
        // Only slots that may hold a loaded resource are unloaded, the requested and the permanent
        // ones. The index becomes an ID again by subtracting the offset, e.g. index 80 gives image
        // ID 3.
        if (bHasGfx && (kEntry.bPermanent || kEntry.iRequestCount > 0))
            kRegistry.GetGfxWrap().UnloadImg(static_cast<ImageResource_t>(i - cuiImageIndexOffset));
        ForgetPath(kEntry.pkPath);
    }
    for (unsigned int i = 0; i < m_kFonts.GetQuantity(); ++i)
    {
        FontEntry_t& kEntry = m_kFonts[i];
        if (bHasFonts && (kEntry.bPermanent || kEntry.iRequestCount > 0))
            kRegistry.GetGfxWrap().UnloadFont(static_cast<FontResource_t>(i - cuiFontIndexOffset));
        ForgetPath(kEntry.pkPath);
        // Font slots are reset whole, so the size and style of a forgotten font do not carry over.
        kEntry = ckEmptyFontEntry;
    }
    for (unsigned int i = 0; i < m_kSounds.GetQuantity(); ++i)
    {
        SoundEntry_t& kEntry = m_kSounds[i];
        if (bHasSounds && (kEntry.bPermanent || kEntry.iRequestCount > 0))
            kRegistry.GetSndWrap().UnloadSnd(static_cast<SoundResource_t>(i - cuiSoundIndexOffset));
        ForgetPath(kEntry.pkPath);
    }
    for (unsigned int i = 0; i < m_kGeneralResources.GetQuantity(); ++i)
    {
        GeneralResourceEntry_t& kEntry = m_kGeneralResources[i];
        if (bHasGeneral && (kEntry.bPermanent || kEntry.iRequestCount > 0))
        {
            try
            {
                kRegistry.GetGeneralResourceManager().UnloadResource(
                    static_cast<GeneralResource_t>(i - cuiGeneralIndexOffset));
            }
            catch (...)
            {
                // Logged: the general table is smaller than ours; nothing to unload.
            }
        }
        ForgetPath(kEntry.pkPath);
    }
    // Deleted only after the loop, so the UnloadResource calls above still have a manager to
    // reach.
    CGUIGeneralResourceManager::DeleteInstance();
    // Emptying the tables makes every ID invalid until Init sizes them again.
    m_kImages.SetQuantity(0, false);
    m_kFonts.SetQuantity(0, false);
    m_kSounds.SetQuantity(0, false);
    m_kGeneralResources.SetQuantity(0, false);
}

// ---- Look-ups ----

CGUIResourceManager::ImageEntry_t* CGUIResourceManager::FindImageEntry(ImageResource_t eImageID)
{
    // Both bounds are needed, because the table and the wrapper's slot count can differ; a slot
    // counts only when both have it.
    const unsigned int uiIndex = IndexOf(eImageID, cuiImageIndexOffset);
    if (uiIndex >= m_kImages.GetQuantity() || uiIndex >= GfxWrap().GetNOFImages())
        return nullptr;
    return &m_kImages[uiIndex];
}

CGUIResourceManager::FontEntry_t* CGUIResourceManager::FindFontEntry(FontResource_t eFontID)
{
    const unsigned int uiIndex = IndexOf(eFontID, cuiFontIndexOffset);
    if (uiIndex >= m_kFonts.GetQuantity() || uiIndex >= GfxWrap().GetNOFFonts())
        return nullptr;
    return &m_kFonts[uiIndex];
}

CGUIResourceManager::SoundEntry_t* CGUIResourceManager::FindSoundEntry(SoundResource_t eSoundID)
{
    const unsigned int uiIndex = IndexOf(eSoundID, cuiSoundIndexOffset);
    if (uiIndex >= m_kSounds.GetQuantity() || uiIndex >= SndWrap().GetNOFSounds())
        return nullptr;
    return &m_kSounds[uiIndex];
}

CGUIResourceManager::GeneralResourceEntry_t* CGUIResourceManager::FindGeneralEntry(GeneralResource_t eResourceID)
{
    const unsigned int uiIndex = IndexOf(eResourceID, cuiGeneralIndexOffset);
    if (uiIndex >= m_kGeneralResources.GetQuantity() || uiIndex >= GeneralResources().GetNOFResources())
        return nullptr;
    return &m_kGeneralResources[uiIndex];
}

const CGUIResourceManager::FontEntry_t* CGUIResourceManager::FindFontTableEntry(const FontResource_t& eFontID) const
{
    const unsigned int uiIndex = IndexOf(eFontID, cuiFontIndexOffset);
    // Only the table bound is checked here; the wrapper's slot count plays no part in the font
    // getters.
    return uiIndex < m_kFonts.GetQuantity() ? &m_kFonts[uiIndex] : nullptr;
}

// ---- Requests ----

void CGUIResourceManager::RequestImageResource(ImageResource_t eImageID)
{
    // ID 0 is skipped by every request, release and registration.
    if (eImageID == 0)
        return;
    ImageEntry_t* pkEntry = FindImageEntry(eImageID);
    if (!pkEntry)
    {
        CGUITrace::LogError("CGUIResourceManager::RequestImageResource: Invalid image ID " + eC_String(eImageID) +
                            ".\n");
        return;
    }
    // Only the first request loads and later ones just count: three requests load once and leave
    // the count at 3.
    if (pkEntry->iRequestCount == 0)
    {
        // A dynamic slot without a path is counted silently; only slots below cuiNOFImageResources
        // log the missing path.
        if (HasPath(pkEntry->pkPath))
            GfxWrap().LoadImg(*pkEntry->pkPath, eImageID);
        else if (IndexOf(eImageID, cuiImageIndexOffset) < cuiNOFImageResources)
            CGUITrace::LogError("CGUIResourceManager::RequestImageResource: No path is set for image ID " +
                                eC_String(eImageID) +
                                ".\nCGUIResourceManager::RequestImageResource: Could not load image.\n");
    }
    // The count rises even when nothing was loaded, so each request still needs its own release.
    ++pkEntry->iRequestCount;
}

void CGUIResourceManager::RequestFontResource(FontResource_t eFontID)
{
    if (eFontID == 0)
        return;
    FontEntry_t* pkEntry = FindFontEntry(eFontID);
    if (!pkEntry)
    {
        CGUITrace::LogError("CGUIResourceManager::RequestFontResource: Invalid font ID " + eC_String(eFontID) + ".\n");
        return;
    }
    // The font wrapper reads path, size and style back through the getters.
    if (pkEntry->iRequestCount == 0)
        GfxWrap().LoadFont(eFontID);
    ++pkEntry->iRequestCount;
}

void CGUIResourceManager::RequestSoundResource(SoundResource_t eSoundID)
{
    if (eSoundID == 0)
        return;
    SoundEntry_t* pkEntry = FindSoundEntry(eSoundID);
    if (!pkEntry)
    {
        CGUITrace::LogError("CGUIResourceManager::RequestSoundResource: Invalid sound ID.\n");
        return;
    }
    if (pkEntry->iRequestCount == 0)
    {
        if (HasPath(pkEntry->pkPath))
        {
            // Unloading first clears whatever the sound wrapper still holds in that slot before
            // the new load.
            SndWrap().UnloadSnd(eSoundID);
            SndWrap().LoadSnd(*pkEntry->pkPath, eSoundID, 0);
        }
        else if (IndexOf(eSoundID, cuiSoundIndexOffset) < cuiNOFSoundResources)
        {
            CGUITrace::LogError("CGUIResourceManager::RequestSoundResource: No path is set for sound ID " +
                                eC_String(eSoundID) + ".\n");
        }
    }
    ++pkEntry->iRequestCount;
}

void CGUIResourceManager::RequestGeneralResource(GeneralResource_t eResourceID)
{
    if (eResourceID == 0)
        return;
    GeneralResourceEntry_t* pkEntry = FindGeneralEntry(eResourceID);
    if (!pkEntry)
    {
        CGUITrace::LogError("CGUIResourceManager::RequestGeneralResource: Invalid resource ID.\n");
        return;
    }
    if (pkEntry->iRequestCount == 0)
    {
        if (HasPath(pkEntry->pkPath))
        {
            CGUIGeneralResourceManager& kGeneral = GeneralResources();
            kGeneral.UnloadResource(eResourceID);
            try
            {
                kGeneral.LoadResource(*pkEntry->pkPath, eResourceID);
            }
            catch (const CGUIException&)
            {
                // Logged by the general resource manager; the request counts all the same.
            }
        }
        else if (IndexOf(eResourceID, cuiGeneralIndexOffset) < cuiNOFGeneralResources)
        {
            CGUITrace::LogError("CGUIResourceManager::RequestGeneralResource: No path is set for resource ID " +
                                eC_String(eResourceID) + ". Could not load resource.\n");
        }
    }
    ++pkEntry->iRequestCount;
}

// ---- Releases ----

void CGUIResourceManager::UnloadImage(ImageResource_t eImageID)
{
    // Permanent images stay loaded. FreeImageResource relies on this check, since it calls here
    // without testing permanence itself.
    ImageEntry_t* pkEntry = FindImageEntry(eImageID);
    if (pkEntry && !pkEntry->bPermanent)
        GfxWrap().UnloadImg(eImageID);
}

void CGUIResourceManager::FreeImageResource(ImageResource_t eImageID)
{
    if (eImageID == 0)
        return;
    ImageEntry_t* pkEntry =
        ReleasedEntry(eImageID, FindImageEntry(eImageID), "FreeImageResource: Invalid image ID ");
    if (!pkEntry)
        return;
    UnloadImage(eImageID);
    // Only dynamic slots forget their path on the last release, and only while dynamic images are
    // not kept.
    if (!m_bKeepDynamicImages && IndexOf(eImageID, cuiImageIndexOffset) >= cuiNOFImageResources)
        ForgetPath(pkEntry->pkPath);
}

void CGUIResourceManager::FreeFontResource(FontResource_t eFontID)
{
    if (eFontID == 0)
        return;
    FontEntry_t* pkEntry = ReleasedEntry(eFontID, FindFontEntry(eFontID), "FreeFontResource: Invalid font ID ");
    // A permanent font stays loaded and registered when its count reaches zero.
    if (!pkEntry || pkEntry->bPermanent)
        return;
    GfxWrap().UnloadFont(eFontID);
    if (!m_bKeepDynamicFonts && IndexOf(eFontID, cuiFontIndexOffset) >= cuiNOFFontResources)
    {
        ForgetPath(pkEntry->pkPath);
        // Size and style are cleared with the path, so a reused dynamic slot starts from the
        // defaults.
        pkEntry->uiSize = 0;
        pkEntry->eStyle = CFntWrap::FNT_NORMAL;
    }
}

void CGUIResourceManager::FreeSoundResource(SoundResource_t eSoundID)
{
    if (eSoundID == 0)
        return;
    SoundEntry_t* pkEntry =
        ReleasedEntry(eSoundID, FindSoundEntry(eSoundID), "FreeSoundResource: Invalid sound ID ");
    if (!pkEntry || pkEntry->bPermanent)
        return;
    SndWrap().UnloadSnd(eSoundID);
    if (!m_bKeepDynamicSounds && IndexOf(eSoundID, cuiSoundIndexOffset) >= cuiNOFSoundResources)
        ForgetPath(pkEntry->pkPath);
}

void CGUIResourceManager::FreeGeneralResource(GeneralResource_t eResourceID)
{
    if (eResourceID == 0)
        return;
    GeneralResourceEntry_t* pkEntry = ReleasedEntry(eResourceID, FindGeneralEntry(eResourceID),
                                                    "FreeGeneralResource: Invalid general resource ID ");
    if (!pkEntry || pkEntry->bPermanent)
        return;
    GeneralResources().UnloadResource(eResourceID);
    if (!m_bKeepDynamicGeneralResources && IndexOf(eResourceID, cuiGeneralIndexOffset) >= cuiNOFGeneralResources)
        ForgetPath(pkEntry->pkPath);
}

// ---- Registration ----

void CGUIResourceManager::RegisterImageResource(const eC_String& kPath, ImageResource_t eImageID, bool bPermanent)
{
    if (eImageID == 0)
        return;
    // An ID outside the table or the wrapper is ignored without a log.
    ImageEntry_t* pkEntry = FindImageEntry(eImageID);
    if (!pkEntry)
        return;
    ForgetPath(pkEntry->pkPath);
    pkEntry->pkPath = new eC_String(kPath);
    pkEntry->bPermanent = bPermanent;
    CGfxWrap& kGfxWrap = GfxWrap();
    // The old image is always unloaded first; it is loaded again at once only when a request is
    // pending, otherwise the next first request loads it.
    kGfxWrap.UnloadImg(eImageID);
    if (!kPath.IsEmpty() && pkEntry->iRequestCount > 0)
        kGfxWrap.LoadImg(kPath, eImageID);
}

void CGUIResourceManager::RegisterImageResource(void* pData, const unsigned int& uiWidth,
                                                const unsigned int& uiHeight, const unsigned int& uiFormat,
                                                ImageResource_t eImageID, bool bPermanent)
{
    if (eImageID == 0)
        return;
    ImageEntry_t* pkEntry = FindImageEntry(eImageID);
    if (!pkEntry)
        return;
    ForgetPath(pkEntry->pkPath);
    // The memory marker lets RegisterDynamicImage reuse this slot once it is unrequested. Unlike
    // path registration, the pixel data is loaded at once, requested or not.
    pkEntry->pkPath = new eC_String(cpcMemoryPath);
    pkEntry->bPermanent = bPermanent;
    CGfxWrap& kGfxWrap = GfxWrap();
    kGfxWrap.UnloadImg(eImageID);
    kGfxWrap.LoadImg(pData, uiWidth, uiHeight, uiFormat, eImageID);
}

ImageResource_t CGUIResourceManager::RegisterDynamicImage(void* pData, const unsigned int& uiWidth,
                                                          const unsigned int& uiHeight,
                                                          const unsigned int& uiFormat, bool bPermanent)
{
    CGfxWrap& kGfxWrap = GfxWrap();
    const eC_String kMemoryPath(cpcMemoryPath);
    unsigned int uiIndex = 0;
    // Searches only the dynamic part, bounded by both the wrapper's slots and the table.
    for (unsigned int i = cuiNOFImageResources; i < kGfxWrap.GetNOFImages() && i < m_kImages.GetQuantity(); ++i)
    {
        const ImageEntry_t& kEntry = m_kImages[i];
        // A slot holding a file path belongs to a list and is never taken.
        if (kEntry.iRequestCount == 0 && (!kEntry.pkPath || *kEntry.pkPath == kMemoryPath))
        {
            uiIndex = i;
            break;
        }
    }

    // uiIndex stays 0 when no free slot was found, since the search starts at
    // cuiNOFImageResources.
    if (uiIndex == 0)
    {
        const unsigned int uiOldCount = m_kImages.GetQuantity();
        const unsigned int uiSlots = kGfxWrap.GetNOFImages();
        // Refuses when adding cuiDynamicImageGrowth would wrap the unsigned slot count, returning
        // 0 as no ID.
        if (uiSlots > 0xFFFFFFFFu - cuiDynamicImageGrowth)
            return 0;
        // The semaphore is given back before the registration below, whose load
        // takes it again.
        kGfxWrap.GetSemaphore().Enter();
        // A table that cannot grow leaves no slot, which the caller says, as it
        // says a wrapper that refused to grow.
        bool bGrown = kGfxWrap.SetNOFImagesImpl(uiSlots + cuiDynamicImageGrowth);
        // The table follows the wrapper's new slot count. Example: with 20 slots and a table of
        // 20, both become 30 and the new image takes index 20, the first added slot.
        if (bGrown && !GrowTable(m_kImages, kGfxWrap.GetNOFImages()))
            bGrown = false;
        kGfxWrap.GetSemaphore().Leave();
        // The second test also refuses when the table did not grow past its old size, so index
        // uiOldCount lies within the grown table.
        if (!bGrown || uiOldCount >= m_kImages.GetQuantity())
            return 0;
        uiIndex = uiOldCount;
    }

    // Index back to ID: index 20 gives ID 20 - 77 = -57.
    const ImageResource_t eImageID = static_cast<ImageResource_t>(uiIndex - cuiImageIndexOffset);
    RegisterImageResource(pData, uiWidth, uiHeight, uiFormat, eImageID, bPermanent);
    return eImageID;
}

void CGUIResourceManager::RegisterFontResource(const eC_String& kPath, FontResource_t eFontID, unsigned int uiSize,
                                               const CFntWrap::GUIFont_t& eStyle, bool bPermanent)
{
    if (eFontID == 0)
        return;
    // The font wrapper's slots decide; the table, which grows with them, is checked
    // as well so that a slot the table lacks is never written.
    FontEntry_t* pkEntry = FindFontEntry(eFontID);
    if (!pkEntry)
        return;
    CGfxWrap& kGfxWrap = GfxWrap();
    // Only a slot that already had a path is unloaded before the new settings are stored.
    if (pkEntry->pkPath)
    {
        kGfxWrap.UnloadFont(eFontID);
        ForgetPath(pkEntry->pkPath);
    }
    pkEntry->pkPath = new eC_String(kPath);
    pkEntry->uiSize = uiSize;
    pkEntry->eStyle = eStyle;
    pkEntry->bPermanent = bPermanent;
    // A pending request reloads with the new settings at once; otherwise the next first request
    // loads them.
    if (pkEntry->iRequestCount > 0)
        kGfxWrap.LoadFont(eFontID);
}

void CGUIResourceManager::RegisterSoundResource(const eC_String& kPath, SoundResource_t eSoundID, bool bPermanent)
{
    if (eSoundID == 0)
        return;
    SoundEntry_t* pkEntry = FindSoundEntry(eSoundID);
    if (!pkEntry)
        return;
    ForgetPath(pkEntry->pkPath);
    pkEntry->pkPath = new eC_String(kPath);
    pkEntry->bPermanent = bPermanent;
    CSndWrap& kSndWrap = SndWrap();
    kSndWrap.UnloadSnd(eSoundID);
    if (pkEntry->iRequestCount > 0)
        kSndWrap.LoadSnd(kPath, eSoundID, 0);
}

void CGUIResourceManager::RegisterGeneralResource(const eC_String& kPath, GeneralResource_t eResourceID,
                                                  bool bPermanent)
{
    if (eResourceID == 0)
        return;
    GeneralResourceEntry_t* pkEntry = FindGeneralEntry(eResourceID);
    if (!pkEntry)
        return;
    ForgetPath(pkEntry->pkPath);
    pkEntry->pkPath = new eC_String(kPath);
    pkEntry->bPermanent = bPermanent;
    // A registration from code has no refused text, so the length is cleared; ReadListEntry sets
    // it again afterwards for list entries.
    pkEntry->uiRefusedPathLength = 0;
    CGUIGeneralResourceManager& kGeneral = GeneralResources();
    kGeneral.UnloadResource(eResourceID);
    if (pkEntry->iRequestCount > 0)
    {
        try
        {
            kGeneral.LoadResource(kPath, eResourceID);
        }
        catch (const CGUIException&)
        {
            // Logged by the general resource manager; the registration stands.
        }
    }
}

void CGUIResourceManager::RefreshImageResource(const ImageResource_t& eImageID, void* pData)
{
    // Only IDs that have a slot are refreshed; the wrapper gets new pixel data for the existing
    // image.
    if (eImageID == 0 || !FindImageEntry(eImageID))
        return;
    GfxWrap().RefreshImage(eImageID, pData);
}

// ---- Switches ----

void CGUIResourceManager::KeepDynamicImages(bool bKeep)
{
    // Only a change does anything. Switching on keeps paths from then on; switching off forgets
    // the paths of dynamic slots that nobody requests now, while requested ones keep theirs until
    // their last release.
    if (bKeep == m_bKeepDynamicImages)
        return;
    m_bKeepDynamicImages = bKeep;
    if (bKeep)
        return;
    const unsigned int uiSlots = GfxWrap().GetNOFImages();
    for (unsigned int i = cuiNOFImageResources; i < uiSlots && i < m_kImages.GetQuantity(); ++i)
    {
        if (m_kImages[i].iRequestCount == 0)
        {
            ForgetPath(m_kImages[i].pkPath);
            // Such slots also lose permanence, so afterwards they count as plain free slots.
            m_kImages[i].bPermanent = false;
        }
    }
}

void CGUIResourceManager::KeepDynamicFonts(bool bKeep)
{
    if (bKeep == m_bKeepDynamicFonts)
        return;
    m_bKeepDynamicFonts = bKeep;
    if (bKeep)
        return;
    const unsigned int uiSlots = GfxWrap().GetNOFFonts();
    for (unsigned int i = cuiNOFFontResources; i < uiSlots && i < m_kFonts.GetQuantity(); ++i)
    {
        FontEntry_t& kEntry = m_kFonts[i];
        if (kEntry.iRequestCount == 0)
        {
            ForgetPath(kEntry.pkPath);
            kEntry.uiSize = 0;
            kEntry.eStyle = CFntWrap::FNT_NORMAL;
        }
    }
}

void CGUIResourceManager::KeepDynamicSounds(bool bKeep)
{
    if (bKeep == m_bKeepDynamicSounds)
        return;
    m_bKeepDynamicSounds = bKeep;
    if (bKeep)
        return;
    const unsigned int uiSlots = SndWrap().GetNOFSounds();
    for (unsigned int i = cuiNOFSoundResources; i < uiSlots && i < m_kSounds.GetQuantity(); ++i)
    {
        if (m_kSounds[i].iRequestCount == 0)
            ForgetPath(m_kSounds[i].pkPath);
    }
}

void CGUIResourceManager::KeepDynamicGeneralResources(bool bKeep)
{
    if (bKeep == m_bKeepDynamicGeneralResources)
        return;
    m_bKeepDynamicGeneralResources = bKeep;
    if (bKeep)
        return;
    const unsigned int uiSlots = GeneralResources().GetNOFResources();
    for (unsigned int i = cuiNOFGeneralResources; i < uiSlots && i < m_kGeneralResources.GetQuantity(); ++i)
    {
        if (m_kGeneralResources[i].iRequestCount == 0)
            ForgetPath(m_kGeneralResources[i].pkPath);
    }
}

// ---- Getters ----

eC_String CGUIResourceManager::GetFontPath(const FontResource_t& eFontID) const
{
    const FontEntry_t* pkEntry = FindFontTableEntry(eFontID);
    if (!pkEntry)
    {
        CGUITrace::LogError("CGUIResourceManager::GetFontPath: font ID " + eC_String(eFontID) + " is out of range.\n");
        return eC_String();
    }
    return pkEntry->pkPath ? *pkEntry->pkPath : eC_String();
}

unsigned int CGUIResourceManager::GetFontSize(const FontResource_t& eFontID) const
{
    const FontEntry_t* pkEntry = FindFontTableEntry(eFontID);
    if (!pkEntry)
    {
        CGUITrace::LogError("CGUIResourceManager::GetFontSize: font ID " + eC_String(eFontID) + " is out of range.\n");
        return 0;
    }
    // A slot without a path reports size 0 and normal style, whatever it held before.
    return pkEntry->pkPath ? pkEntry->uiSize : 0;
}

CFntWrap::GUIFont_t CGUIResourceManager::GetFontStyle(const FontResource_t& eFontID) const
{
    const FontEntry_t* pkEntry = FindFontTableEntry(eFontID);
    if (!pkEntry)
    {
        CGUITrace::LogError("CGUIResourceManager::GetFontStyle: font ID " + eC_String(eFontID) + " is out of range.\n");
        return CFntWrap::FNT_NORMAL;
    }
    return pkEntry->pkPath ? pkEntry->eStyle : CFntWrap::FNT_NORMAL;
}

eC_String CGUIResourceManager::GetGeneralResourcePath(const GeneralResource_t& eResourceID) const
{
    // Only the table bound is checked; an ID beyond it is logged and gives an empty path.
    const unsigned int uiIndex = IndexOf(eResourceID, cuiGeneralIndexOffset);
    if (uiIndex >= m_kGeneralResources.GetQuantity())
    {
        CGUITrace::LogError("CGUIResourceManager::GetGeneralResourcePath: resource ID " + eC_String(eResourceID) +
                            " is out of range.\n");
        return eC_String();
    }
    const eC_String* pkPath = m_kGeneralResources[uiIndex].pkPath;
    return pkPath ? *pkPath : eC_String();
}

unsigned int CGUIResourceManager::GetRefusedGeneralResourcePathLength(const GeneralResource_t& eResourceID) const
{
    const unsigned int uiIndex = IndexOf(eResourceID, cuiGeneralIndexOffset);
    // Out-of-range IDs give 0 without a log; otherwise this is the length the reader refused while
    // reading the entry's path.
    return uiIndex < m_kGeneralResources.GetQuantity() ? m_kGeneralResources[uiIndex].uiRefusedPathLength : 0;
}

// ---- Resource list files ----

// What tells the four list kinds apart: their names, offsets and messages.
struct CGUIResourceManager::ListDescription_t
{
    const char* pcMethod;  // "CGUIResourceManager::RegisterImageResourcesFromFile"
    const char* pcOuterTag;
    const char* pcFirstIDName;
    const char* pcCountName;
    const char* pcEntryTag;
    const char* pcPathName;
    const char* pcClosingEntryTag;
    const char* pcClosingOuterTag;
    // Added to an entry's ID to give its table index, as with the cui*IndexOffset constants.
    unsigned int uiIndexOffset;
    // Put in front of the list's name when m_bAddResourceFilePrefix is on.
    const char* pcPrefix;
    // Values each entry holds, to weigh the count against the bytes left.
    unsigned int uiValuesPerEntry;
    // The end of the could-not-load message, printed after the file name.
    const char* pcCouldNotLoadEnd;
    const char* pcCaughtText;
    const char* pcFailureText;
    // The image and font lists log a wrong version and go on as after a streaming
    // error; the others throw it on to the caller.
    bool bVersionIsStreamingError;
    // Whether a wrong version is printed as unsigned or as a signed int.
    bool bVersionUnsigned;
};

namespace
{
// Refuses a list whose numbers cannot describe a table: logged, then thrown as a
// streaming error so that the reader keeps what it read and goes on.
[[noreturn]] void RefuseList(const char* pcMethod, const eC_String& kText, const CGUIStreamReader& kReader)
{
    // The exception carries an empty file name; the handler in RegisterResourcesFromFile rebuilds
    // it with the name before reporting.
    CGUITrace::LogError(eC_String(pcMethod) + ": " + kText);
    throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
}
}  // namespace

bool CGUIResourceManager::RegisterImageResourcesFromFile(const eC_String& kName)
{
    // The four entry points differ only in the list kind; DescribeList supplies tags, offsets and
    // messages.
    return RegisterResourcesFromFile(LIST_IMAGES, kName);
}

bool CGUIResourceManager::RegisterFontResourcesFromFile(const eC_String& kName)
{
    return RegisterResourcesFromFile(LIST_FONTS, kName);
}

bool CGUIResourceManager::RegisterSoundResourcesFromFile(const eC_String& kName)
{
    return RegisterResourcesFromFile(LIST_SOUNDS, kName);
}

bool CGUIResourceManager::RegisterGeneralResourcesFromFile(const eC_String& kName)
{
    return RegisterResourcesFromFile(LIST_GENERAL, kName);
}

void CGUIResourceManager::GrowForList(ListKind_t eKind, unsigned int uiEnd)
{
    // Growth happens only when the wrapper has fewer than uiEnd slots; the table grows first, so a
    // failed table growth leaves the wrapper unchanged.
    bool bGrown = true;
    switch (eKind)
    {
    case LIST_IMAGES:
    {
        CGfxWrap& kGfxWrap = GfxWrap();
        if (kGfxWrap.GetNOFImages() >= uiEnd)
            return;
        // Image slots change under the graphics wrapper's semaphore, as in RegisterDynamicImage.
        kGfxWrap.GetSemaphore().Enter();
        bGrown = GrowTable(m_kImages, uiEnd);
        if (bGrown)
            kGfxWrap.SetNOFImagesImpl(uiEnd);
        kGfxWrap.GetSemaphore().Leave();
        break;
    }
    case LIST_FONTS:
        if (GfxWrap().GetNOFFonts() >= uiEnd)
            return;
        bGrown = GrowTable(m_kFonts, uiEnd);
        if (bGrown)
            GfxWrap().SetNOFFonts(uiEnd);
        break;
    case LIST_SOUNDS:
        if (SndWrap().GetNOFSounds() >= uiEnd)
            return;
        bGrown = GrowTable(m_kSounds, uiEnd);
        if (bGrown)
            SndWrap().SetNOFSounds(uiEnd);
        break;
    case LIST_GENERAL:
        if (GeneralResources().GetNOFResources() >= uiEnd)
            return;
        // For general resources, a failed SetNOFResources on that manager also counts as failure.
        bGrown = GrowTable(m_kGeneralResources, uiEnd) && GeneralResources().SetNOFResources(uiEnd);
        break;
    }
    if (!bGrown)
    {
        // Out of memory is logged and thrown as a plain CGUIException, which
        // RegisterResourcesFromFile logs again and throws on.
        CGUITextIntake::Say(DescribeList(eKind).pcMethod, "Out of memory for %u entries.\n", uiEnd);
        throw CGUIException();
    }
}

void CGUIResourceManager::ReadListEntry(ListKind_t eKind, CGUIStreamReader& kReader, int iID)
{
    const ListDescription_t& kList = DescribeList(eKind);
    // The tags are read in a fixed order: entry tag, path, the kind's values, comment, closing
    // tag.
    kReader.DeleteCommentTag(kList.pcEntryTag);
    const eC_String kPath = CGUIFileSysWrap::GetInstance().MakePlatformPath(kReader.ReadString(kList.pcPathName));
    // Taken right after the path is read, so it belongs to that string and not to a later read.
    const unsigned int uiRefusedPath = kReader.GetRefusedTextLength();
    if (eKind == LIST_FONTS)
    {
        const unsigned int uiSize = static_cast<unsigned int>(kReader.ReadInt("FontSize"));
        const CFntWrap::GUIFont_t eStyle =
            static_cast<CFntWrap::GUIFont_t>(static_cast<unsigned int>(kReader.ReadInt("FontStyle")) & 0xFFu);
        const bool bPermanent = kReader.ReadBool("Permanent");
        // The comment value is read only to move past it.
        kReader.ReadString("Comment");
        kReader.DeleteCommentTag(kList.pcClosingEntryTag);
        // An empty slot at ID 0 is how a list says "no font here".
        if (!(kPath.IsEmpty() && iID == 0))
            RegisterFontResource(kPath, iID, uiSize, eStyle, bPermanent);
        return;
    }
    // For the other kinds, Permanent follows the path directly.
    const bool bPermanent = kReader.ReadBool("Permanent");
    if (eKind == LIST_IMAGES)
        RegisterImageResource(kPath, iID, bPermanent);
    else if (eKind == LIST_SOUNDS)
        RegisterSoundResource(kPath, iID, bPermanent);
    else
    {
        RegisterGeneralResource(kPath, iID, bPermanent);
        // Kept for its users, which find no file under the empty path.
        GeneralResourceEntry_t* pkEntry = FindGeneralEntry(iID);
        if (pkEntry)
            pkEntry->uiRefusedPathLength = uiRefusedPath;
    }
    kReader.ReadString("Comment");
    kReader.DeleteCommentTag(kList.pcClosingEntryTag);
}

// Example: name "Main" with both switches on becomes "images_Main" plus the reader's suffix; the
// suffix is appended first and the prefix is put in front last.
void CGUIResourceManager::MakeFileName(const eC_String& kName, const char* pcPrefix, eC_String& kFileName) const
{
    kFileName.Empty();
    // Each step is checked: a join that found no room is the null string, which
    // the next would take for no piece at all.
    if (kName.IsNull() || !kFileName.CopyFrom(kName))
        return;
    if (m_bPredictResourceFileExtension)
    {
        // The suffix comes from the stream reader, so the predicted extension is the reader's own.
        kFileName += CGUIStreamReader::GetInstance().GetFileSuffix();
        if (kFileName.IsNull())
            return;
    }
    if (m_bAddResourceFilePrefix && pcPrefix)
    {
        eC_String kPrefixed = pcPrefix + kFileName;
        kFileName.Swap(kPrefixed);
    }
}

bool CGUIResourceManager::RegisterResourcesFromFile(ListKind_t eKind, const eC_String& kName)
{
    const ListDescription_t& kList = DescribeList(eKind);
    CGUIResourceFileHandler& kHandler = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    // Reader and file are kept outside the try, so both handlers can reset the reader and close
    // the file.
    CGUIStreamReader* pkReader = nullptr;
    eC_File* pkFile = nullptr;
    eC_String kFileName;
    try
    {
        CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
        pkReader = &kReader;
        MakeFileName(kName, kList.pcPrefix, kFileName);

        // With the source default, disk files are copied and image files open in place unless the
        // handler is set to copy them.
        pkFile = kHandler.Open(kFileName, CGUIResourceFileHandler::BUFFERING_SOURCE_DEFAULT);
        if (!pkFile)
        {
            CGUITextIntake::SayNamed(kList.pcMethod, "Could not load file '", kFileName, "%s",
                                     kList.pcCouldNotLoadEnd);
            throw CGUIException();
        }
        kReader.SetStreamingFile(pkFile);
        kReader.DeleteCommentTag(kList.pcOuterTag);
        const unsigned int uiVersion = kReader.ReadStreamingFileHeader();
        // Only version 1 is read.
        if (uiVersion != 1)
        {
            CGUITrace::LogError(eC_String(kList.pcMethod) + ": Invalid file version " +
                                (kList.bVersionUnsigned ? eC_String(uiVersion)
                                                        : eC_String(static_cast<int>(uiVersion))) +
                                ".\n");
            // Images and fonts turn a wrong version into a streaming exception, caught below so
            // the call returns true; sounds and general resources throw to the caller.
            if (kList.bVersionIsStreamingError)
                throw CGUIStreamingException(kFileName, kReader.GetCurrentLine(), "", "");
            throw CGUIException();
        }

        const int iFirstID = kReader.ReadInt(kList.pcFirstIDName);
        const int iCount = kReader.ReadInt(kList.pcCountName);
        // The numbers are weighed before any table grows: a broken list must not
        // ask for a table beyond memory.
        const long long llFirstIndex = static_cast<long long>(iFirstID) + kList.uiIndexOffset;
        const long long llEnd = llFirstIndex + iCount;
        if (iCount < 0)
            RefuseList(kList.pcMethod, "Negative count " + eC_String(iCount) + ".\n", kReader);
        if (llFirstIndex < 0)
            RefuseList(kList.pcMethod, "First ID " + eC_String(iFirstID) + " is out of range.\n", kReader);
        // The end index is capped at 0x10000: a first image ID of 70000 is refused here instead of
        // asking for a table of 70077 entries.
        if (llEnd > cllMaxListEnd)
            RefuseList(kList.pcMethod, "The list ends beyond the last ID.\n", kReader);
        // CheckCount weighs the count against what the file has left, using uiValuesPerEntry (5
        // for fonts, 3 for the rest).
        if (!kReader.CheckCount(static_cast<unsigned int>(iCount), kList.uiValuesPerEntry, kList.pcMethod))
            throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");

        const unsigned int uiFirstIndex = static_cast<unsigned int>(llFirstIndex);
        const unsigned int uiEnd = static_cast<unsigned int>(llEnd);
        // An empty list grows nothing, and the loop below then reads no entries.
        if (iCount > 0)
            GrowForList(eKind, uiEnd);
        for (unsigned int uiIndex = uiFirstIndex; uiIndex < uiEnd; ++uiIndex)
            ReadListEntry(eKind, kReader, static_cast<int>(uiIndex - kList.uiIndexOffset));
        kReader.DeleteCommentTag(kList.pcClosingOuterTag);
    }
    catch (const CGUIStreamingException& e)
    {
        // The exception thrown while reading carries no file name, so a copy with kFileName is
        // reported. After this handler the code below still resets the reader and closes the file,
        // and the call returns true with whatever was registered so far.
        const CGUIStreamingException kNamed(kFileName, e.GetLine(), e.GetExpectedTag(), e.GetReadTag());
        kNamed.Say(kList.pcMethod, kList.pcCaughtText, "\n");
    }
    catch (...)
    {
        // Any other failure cleans up the same way, logs, and throws the exception on unchanged.
        if (pkReader)
            pkReader->ResetStreamingFile();
        if (pkFile)
            kHandler.Close(pkFile);
        CGUITrace::LogError(kList.pcMethod, kList.pcFailureText);
        throw;
    }
    if (pkReader)
        pkReader->ResetStreamingFile();
    if (pkFile)
        kHandler.Close(pkFile);
    // True whenever no exception escapes, including after a caught streaming error.
    return true;
}

const CGUIResourceManager::ListDescription_t& CGUIResourceManager::DescribeList(ListKind_t eKind)
{
    static const ListDescription_t s_akLists[] = {
        {"CGUIResourceManager::RegisterImageResourcesFromFile", "Images", "IDofFirstImage", "ImageCount", "Image",
         "ImagePath", "/Image", "/Images", cuiImageIndexOffset, "images_", 3, "'.\n", "Caught a streaming exception. ",
         "Error while reading images from file.\n", true, false},
        {"CGUIResourceManager::RegisterFontResourcesFromFile", "Fonts", "IDofFirstFont", "FontCount", "Font",
         "FontPath", "/Font", "/Fonts", cuiFontIndexOffset, "fonts_", 5, "'\n", "Caught a streaming exception. ",
         "Could not read font resources.\n", true, true},
        {"CGUIResourceManager::RegisterSoundResourcesFromFile", "Sounds", "IDofFirstSound", "SoundCount", "Sound",
         "SoundPath", "/Sound", "/Sounds", cuiSoundIndexOffset, "sounds_", 3, "'.\n", "Caught a streaming exception. ",
         "Could not read sound resources.\n", false, false},
        {"CGUIResourceManager::RegisterGeneralResourcesFromFile", "GeneralResources", "IDofFirstResource",
         "ResourceCount", "Resource", "ResourcePath", "/Resource", "/GeneralResources", cuiGeneralIndexOffset,
         "other_resources_", 3, "'.\n", "Caught a streaming exception. ", "Could not read general resources.\n", false,
         false},
    };
    // Indexed by the kind, so the rows must stay in ListKind_t's order.
    return s_akLists[eKind];
}
