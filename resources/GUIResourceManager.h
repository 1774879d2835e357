#ifndef GUIRESOURCEMANAGER_H
#define GUIRESOURCEMANAGER_H

#include "core/GUIIDTypes.h"
#include "Include/Core/Utils/eC_TArray.h"
#include "wrappers/FntWrap.h"

class eC_String;
class CGUIStreamReader;

// The service through which objects obtain their images, fonts, sounds and
// general resources by ID. It keeps, per ID, the file registered for it, a
// request count and a permanent flag, and has the owning service (graphics,
// font and sound wrappers, general resource manager) load a resource at its first
// request and unload it at its last release unless it is permanent; the data
// itself belongs to those services. An ID indexes its kind's table at ID + 77
// (images), + 2 (fonts), + 0 (sounds) or + 4 (general resources); negative IDs are
// the framework's own, ID 0 means none. Entries below a table's start count are
// static, those above dynamic (made by a list file or by RegisterDynamicImage).
//
// It also holds the two switches that tell every loader of a streamed file how to
// build the file's name from the configured one.
//
// A singleton of the registry, created on first use; used by the GUI task only.
class CGUIResourceManager
{
public:
    // One image, sound or general-resource slot. Plain data: the tables copy
    // entries byte for byte when they grow, the path string stays where it is.
    struct ResourceEntry_t
    {
        eC_String* pkPath;  // owned; none when nothing is registered
        int iRequestCount;
        // A permanent resource stays loaded after its last release.
        bool bPermanent;
        // The characters of the path that a list's reader refused for the slot,
        // which then has the empty path; 0 when its path was not refused.
        unsigned int uiRefusedPathLength;
    };
    typedef ResourceEntry_t ImageEntry_t;
    typedef ResourceEntry_t SoundEntry_t;
    typedef ResourceEntry_t GeneralResourceEntry_t;

    // One font slot.
    struct FontEntry_t
    {
        eC_String* pkPath;  // owned; none when nothing is registered
        unsigned int uiSize;
        CFntWrap::GUIFont_t eStyle;
        int iRequestCount;
        bool bPermanent;
    };

    // Creates and registers the manager unless one is registered.
    static void CreateInstance();
    // Deletes the registered manager through the registry.
    static void DeleteInstance();

    ~CGUIResourceManager();

    // Gives every table its start count of empty entries (fonts permanent, the
    // others not) and turns every switch off. Throws CGUIException, logged, when a
    // table cannot be allocated.
    void Init();
    // Unloads every resource that is permanent or requested, forgets every path
    // and table and deletes the general resource manager.
    void DeInit();

    // The first request of an ID has its service load it; later ones count. ID 0
    // is ignored, an ID beyond the service's slots or the table is logged.
    void RequestImageResource(ImageResource_t eImageID);
    void RequestFontResource(FontResource_t eFontID);
    void RequestSoundResource(SoundResource_t eSoundID);
    void RequestGeneralResource(GeneralResource_t eResourceID);

    // The last release unloads what is not permanent; a release at count 0 does so
    // again. A dynamic entry then loses its path unless its kind is kept.
    void FreeImageResource(ImageResource_t eImageID);
    void FreeFontResource(FontResource_t eFontID);
    void FreeSoundResource(SoundResource_t eSoundID);
    void FreeGeneralResource(GeneralResource_t eResourceID);

    // Registration replaces what the ID had and keeps its request count, so that a
    // resource in use is reloaded from the new file at once. ID 0 and IDs beyond
    // the slots are ignored without a message.
    void RegisterImageResource(const eC_String& kPath, ImageResource_t eImageID, bool bPermanent);
    // A pixel buffer of the graphics wrapper's format; loaded at once, path "MEMORY".
    void RegisterImageResource(void* pData, const unsigned int& uiWidth, const unsigned int& uiHeight,
                               const unsigned int& uiFormat, ImageResource_t eImageID, bool bPermanent);
    // Registers the buffer in a free dynamic slot, growing the slots by 10 when
    // none is free; returns its ID (request count 0), or 0, saying nothing, when no
    // slot could be made: the caller says what goes without it.
    ImageResource_t RegisterDynamicImage(void* pData, const unsigned int& uiWidth, const unsigned int& uiHeight,
                                         const unsigned int& uiFormat, bool bPermanent);
    void RegisterFontResource(const eC_String& kPath, FontResource_t eFontID, unsigned int uiSize,
                              const CFntWrap::GUIFont_t& eStyle, bool bPermanent);
    void RegisterSoundResource(const eC_String& kPath, SoundResource_t eSoundID, bool bPermanent);
    void RegisterGeneralResource(const eC_String& kPath, GeneralResource_t eResourceID, bool bPermanent);
    // Hands new pixel data of a loaded image to the graphics wrapper.
    void RefreshImageResource(const ImageResource_t& eImageID, void* pData);

    // Read a resource list (XML or binary, through the current stream reader)
    // and register its entries, growing the table and the service's slots to the
    // list's end. Return true; a broken list is logged and what was read before
    // stays registered. A list that cannot be opened (and a wrong version of a
    // sound or general list) is logged and thrown as CGUIException.
    bool RegisterImageResourcesFromFile(const eC_String& kName);
    bool RegisterFontResourcesFromFile(const eC_String& kName);
    bool RegisterSoundResourcesFromFile(const eC_String& kName);
    bool RegisterGeneralResourcesFromFile(const eC_String& kName);

    // What is registered for the ID: a copy of its path, its size, its style;
    // empty or 0 when nothing is. An ID beyond the table is logged and answered
    // with empty or 0.
    eC_String GetFontPath(const FontResource_t& eFontID) const;
    unsigned int GetFontSize(const FontResource_t& eFontID) const;
    CFntWrap::GUIFont_t GetFontStyle(const FontResource_t& eFontID) const;
    eC_String GetGeneralResourcePath(const GeneralResource_t& eResourceID) const;
    // The characters of the path that the general-resource list named for the ID
    // and its reader refused (the ID then has the empty path), so that a user
    // that finds no file can say which; 0 when the path was not refused or the ID
    // is beyond the table.
    unsigned int GetRefusedGeneralResourcePathLength(const GeneralResource_t& eResourceID) const;

    // Loaders append the current stream reader's suffix (".xml", ".bin").
    void SetPredictResourceFileExtension(bool bPredict) { m_bPredictResourceFileExtension = bPredict; }
    bool GetPredictResourceFileExtension() const { return m_bPredictResourceFileExtension; }
    // Loaders put their kind's prefix (such as "animations_") in front.
    void SetAddResourceFilePrefix(bool bAdd) { m_bAddResourceFilePrefix = bAdd; }
    bool GetAddResourceFilePrefix() const { return m_bAddResourceFilePrefix; }
    // The name a loader opens its file under, made of kName by the two switches
    // above (a null prefix: the kind has none). The null string when the name, or
    // one of its pieces, could not be had: a name without a piece would open
    // another file, and a null name names none.
    void MakeFileName(const eC_String& kName, const char* pcPrefix, eC_String& kFileName) const;

    // While a kind is kept, a dynamic entry keeps its path after its last release,
    // so that a later request loads it again. Switching it off drops the paths of
    // the unused dynamic entries at once.
    void KeepDynamicImages(bool bKeep);
    void KeepDynamicSounds(bool bKeep);
    void KeepDynamicFonts(bool bKeep);
    void KeepDynamicGeneralResources(bool bKeep);

    // The main loop's hook for loading images in the background. No background
    // loader exists in this system, so it returns at once.
    void PrefetchNow() {}

    // The table sizes, which follow the services' slot counts.
    unsigned int GetNOFImageEntries() const { return m_kImages.GetQuantity(); }
    unsigned int GetNOFFontEntries() const { return m_kFonts.GetQuantity(); }
    unsigned int GetNOFSoundEntries() const { return m_kSounds.GetQuantity(); }
    unsigned int GetNOFGeneralResourceEntries() const { return m_kGeneralResources.GetQuantity(); }

private:
    // The four list kinds, in the order start-up reads them.
    enum ListKind_t
    {
        LIST_IMAGES,
        LIST_FONTS,
        LIST_SOUNDS,
        LIST_GENERAL
    };
    struct ListDescription_t;
    static const ListDescription_t& DescribeList(ListKind_t eKind);

    CGUIResourceManager();
    CGUIResourceManager(const CGUIResourceManager&);
    CGUIResourceManager& operator=(const CGUIResourceManager&);

    // The entry of the ID when its index lies below both the table's size and the
    // service's slot count (for the getters: the table's size alone); null otherwise.
    ImageEntry_t* FindImageEntry(ImageResource_t eImageID);
    FontEntry_t* FindFontEntry(FontResource_t eFontID);
    SoundEntry_t* FindSoundEntry(SoundResource_t eSoundID);
    GeneralResourceEntry_t* FindGeneralEntry(GeneralResource_t eResourceID);
    const FontEntry_t* FindFontTableEntry(const FontResource_t& eFontID) const;

    // The image half of a release: a permanent image stays loaded.
    void UnloadImage(ImageResource_t eImageID);

    // Grows a table to uiCount entries made as Init makes them; false when memory
    // runs out (the table is then unchanged).
    static bool GrowTable(eC_TArray<ResourceEntry_t>& kTable, unsigned int uiCount);
    static bool GrowTable(eC_TArray<FontEntry_t>& kTable, unsigned int uiCount);

    // Reads one list of the kind (see RegisterImageResourcesFromFile).
    bool RegisterResourcesFromFile(ListKind_t eKind, const eC_String& kName);
    // The kind's table and service count raised to uiEnd; throws CGUIException
    // when the table cannot grow.
    void GrowForList(ListKind_t eKind, unsigned int uiEnd);
    // Reads one entry of the list and registers it under the ID.
    void ReadListEntry(ListKind_t eKind, CGUIStreamReader& kReader, int iID);

    eC_TArray<ImageEntry_t> m_kImages;
    eC_TArray<FontEntry_t> m_kFonts;
    eC_TArray<SoundEntry_t> m_kSounds;
    eC_TArray<GeneralResourceEntry_t> m_kGeneralResources;
    bool m_bKeepDynamicImages;
    bool m_bKeepDynamicSounds;
    bool m_bKeepDynamicFonts;
    bool m_bKeepDynamicGeneralResources;
    bool m_bPredictResourceFileExtension;
    bool m_bAddResourceFilePrefix;
};

#endif
