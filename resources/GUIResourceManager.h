#ifndef GUIRESOURCEMANAGER_H
#define GUIRESOURCEMANAGER_H

// Loads and reference-counts the images, fonts, sounds and general resources of
// the running system. Every loader of a streamed file asks it how to build the
// file's name from the configured one.
//
// This is the naming part: the two switches the start-up turns on for newer
// configurations. A service of the component manager, created at its first use.
class CGUIResourceManager
{
public:
    // Creates and registers the manager unless one is registered.
    static void CreateInstance();
    static void DeleteInstance();

    ~CGUIResourceManager();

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

    bool m_bPredictResourceFileExtension;
    bool m_bAddResourceFilePrefix;
};

#endif
