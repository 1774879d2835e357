#ifndef GUIRESOURCEMANAGER_H
#define GUIRESOURCEMANAGER_H

#include "core/GUIIDTypes.h"
#include "Include/Core/Utils/eC_TArray.h"
#include "wrappers/FntWrap.h"

class eC_String;

// The service through which objects obtain their resources by ID. It keeps, per
// ID, the file registered for it, a request count and a permanent flag; the
// owning services load and hold the data. So far it holds the font table (fonts
// live at index ID + 2, the framework's at -2 and -1, ID 0 means none) and the
// two switches that tell every loader of a streamed file how to build the file's
// name from the configured one.
//
// A singleton of the registry, created on first use; used by the GUI task only.
class CGUIResourceManager
{
public:
    // One font slot. Plain data: the table copies entries byte for byte when it
    // grows, the path string stays where it is.
    struct FontEntry_t
    {
        eC_String* pkPath;  // owned; none when nothing is registered
        unsigned int uiSize;
        CFntWrap::GUIFont_t eStyle;
        int iRequestCount;
        // A permanent font stays loaded after its last release.
        bool bPermanent;
    };

    // Creates and registers the manager unless one is registered.
    static void CreateInstance();
    // Deletes the registered manager through the registry.
    static void DeleteInstance();

    ~CGUIResourceManager();

    // Gives the font table its start count of empty, permanent entries. Throws
    // CGUIException, logged, when the table cannot be allocated.
    void Init();
    // Unloads every font that is permanent or requested and forgets the table.
    void DeInit();

    // Registers path, pixel size and style for the font ID. A font that had a path
    // is unloaded first, and one in use is loaded again at once from the new file.
    // ID 0 and IDs beyond the font slots are ignored without a message.
    void RegisterFontResource(const eC_String& kPath, FontResource_t eFontID, unsigned int uiSize,
                              const CFntWrap::GUIFont_t& eStyle, bool bPermanent);

    // What is registered for the font ID: a copy of its path, its size, its style;
    // empty or 0 when nothing is. An ID beyond the table is logged and answered
    // with empty or 0.
    eC_String GetFontPath(const FontResource_t& eFontID) const;
    unsigned int GetFontSize(const FontResource_t& eFontID) const;
    CFntWrap::GUIFont_t GetFontStyle(const FontResource_t& eFontID) const;

    // Loaders append the current stream reader's suffix (".xml", ".bin").
    void SetPredictResourceFileExtension(bool bPredict) { m_bPredictResourceFileExtension = bPredict; }
    bool GetPredictResourceFileExtension() const { return m_bPredictResourceFileExtension; }
    // Loaders put their kind's prefix (such as "animations_") in front.
    void SetAddResourceFilePrefix(bool bAdd) { m_bAddResourceFilePrefix = bAdd; }
    bool GetAddResourceFilePrefix() const { return m_bAddResourceFilePrefix; }

private:
    CGUIResourceManager();
    CGUIResourceManager(const CGUIResourceManager&);
    CGUIResourceManager& operator=(const CGUIResourceManager&);

    // The entry of the font ID; null when the ID lies beyond the table.
    const FontEntry_t* FindFontEntry(const FontResource_t& eFontID) const;
    FontEntry_t* FindFontEntry(const FontResource_t& eFontID);

    eC_TArray<FontEntry_t> m_kFonts;
    bool m_bPredictResourceFileExtension;
    bool m_bAddResourceFilePrefix;
};

#endif
