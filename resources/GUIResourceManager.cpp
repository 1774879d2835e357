#include "resources/GUIResourceManager.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_String.h"
#include "wrappers/GfxWrap.h"

namespace
{
const unsigned int cuiFontIndexOffset = 2;

const CGUIResourceManager::FontEntry_t ckEmptyFontEntry = {nullptr, 0, CFntWrap::FNT_NORMAL, 0, true};
}  // namespace

void CGUIResourceManager::CreateInstance()
{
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
    Store(ENTRY_RESOURCEMANAGER, pkResourceManager, &DeleteAs<CGUIResourceManager>);
}

CGUIResourceManager& CGUIComponentManager::GetResourceManager()
{
    if (!HasResourceManager())
        CGUIResourceManager::CreateInstance();
    return *static_cast<CGUIResourceManager*>(
        Require(ENTRY_RESOURCEMANAGER, "CGUIComponentManager::GetResourceManager: Could not create the resource manager.\n"));
}

CGUIResourceManager::CGUIResourceManager()
    : m_bPredictResourceFileExtension(false), m_bAddResourceFilePrefix(false)
{
    Init();
}

CGUIResourceManager::~CGUIResourceManager()
{
    DeInit();
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasResourceManager() && &kRegistry.GetResourceManager() == this)
        kRegistry.SetResourceManager(nullptr);
}

void CGUIResourceManager::Init()
{
    if (!m_kFonts.SetQuantity(cuiNOFFontResources, false))
    {
        CGUITrace::LogError(
            "CGUIResourceManager: Could not initialize image, sound, font and general resource entry buffers.\n");
        throw CGUIException();
    }
    for (unsigned int i = 0; i < m_kFonts.GetQuantity(); ++i)
        m_kFonts[i] = ckEmptyFontEntry;
}

void CGUIResourceManager::DeInit()
{
    // The font wrapper may be gone when the registry deletes the manager late; the
    // GUI root's shutdown has unloaded everything by then.
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    const bool bCanUnload = kRegistry.HasGfxWrap() && kRegistry.HasFntWrap();
    for (unsigned int i = 0; i < m_kFonts.GetQuantity(); ++i)
    {
        FontEntry_t& kEntry = m_kFonts[i];
        if (bCanUnload && (kEntry.bPermanent || kEntry.iRequestCount > 0))
            kRegistry.GetGfxWrap().UnloadFont(static_cast<FontResource_t>(i - cuiFontIndexOffset));
        delete kEntry.pkPath;
        kEntry = ckEmptyFontEntry;
    }
    m_kFonts.SetQuantity(0, false);
}

const CGUIResourceManager::FontEntry_t* CGUIResourceManager::FindFontEntry(const FontResource_t& eFontID) const
{
    // Formed unsigned, so an ID below -2 lies beyond the table.
    const unsigned int uiIndex = static_cast<unsigned int>(eFontID) + cuiFontIndexOffset;
    return uiIndex < m_kFonts.GetQuantity() ? &m_kFonts[uiIndex] : nullptr;
}

CGUIResourceManager::FontEntry_t* CGUIResourceManager::FindFontEntry(const FontResource_t& eFontID)
{
    return const_cast<FontEntry_t*>(static_cast<const CGUIResourceManager*>(this)->FindFontEntry(eFontID));
}

void CGUIResourceManager::RegisterFontResource(const eC_String& kPath, FontResource_t eFontID, unsigned int uiSize,
                                               const CFntWrap::GUIFont_t& eStyle, bool bPermanent)
{
    if (eFontID == 0)
        return;
    CGfxWrap& kGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The font wrapper's slots decide; the table, which grows with them, is checked
    // as well so that a slot the table lacks is never written.
    FontEntry_t* pkEntry = FindFontEntry(eFontID);
    if (static_cast<unsigned int>(eFontID) + cuiFontIndexOffset >= kGfxWrap.GetNOFFonts() || !pkEntry)
        return;

    if (pkEntry->pkPath)
    {
        kGfxWrap.UnloadFont(eFontID);
        delete pkEntry->pkPath;
        pkEntry->pkPath = nullptr;
    }
    pkEntry->pkPath = new eC_String(kPath);
    pkEntry->uiSize = uiSize;
    pkEntry->eStyle = eStyle;
    pkEntry->bPermanent = bPermanent;
    if (pkEntry->iRequestCount > 0)
        kGfxWrap.LoadFont(eFontID);
}

eC_String CGUIResourceManager::GetFontPath(const FontResource_t& eFontID) const
{
    const FontEntry_t* pkEntry = FindFontEntry(eFontID);
    if (!pkEntry)
    {
        CGUITrace::LogError("CGUIResourceManager::GetFontPath: font ID " + eC_String(eFontID) + " is out of range.\n");
        return eC_String();
    }
    return pkEntry->pkPath ? *pkEntry->pkPath : eC_String();
}

unsigned int CGUIResourceManager::GetFontSize(const FontResource_t& eFontID) const
{
    const FontEntry_t* pkEntry = FindFontEntry(eFontID);
    if (!pkEntry)
    {
        CGUITrace::LogError("CGUIResourceManager::GetFontSize: font ID " + eC_String(eFontID) + " is out of range.\n");
        return 0;
    }
    return pkEntry->pkPath ? pkEntry->uiSize : 0;
}

CFntWrap::GUIFont_t CGUIResourceManager::GetFontStyle(const FontResource_t& eFontID) const
{
    const FontEntry_t* pkEntry = FindFontEntry(eFontID);
    if (!pkEntry)
    {
        CGUITrace::LogError("CGUIResourceManager::GetFontStyle: font ID " + eC_String(eFontID) + " is out of range.\n");
        return CFntWrap::FNT_NORMAL;
    }
    return pkEntry->pkPath ? pkEntry->eStyle : CFntWrap::FNT_NORMAL;
}
