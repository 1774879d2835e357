#ifndef GUIFRAGMENTCONTAINER_H
#define GUIFRAGMENTCONTAINER_H

#include "Include/Core/Control/GUICompositeObject.h"

// Fills itself with the object tree of another dialog file, its only child,
// optionally taking that fragment's size. A fragment whose top object carries
// the ID of one of the container's ancestors, and a file that is being loaded
// already (a file naming itself, directly or through further fragments), are
// refused, and so is every fragment past the budget of the dialog load it belongs
// to (CGUIFactoryManager::AdmitFragment). Without a fragment it shows a green
// placeholder with a pink cross.
class CGUIFragmentContainer : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -55;
    static constexpr unsigned int FRAGMENTCONTAINER_CLASS_VERSION = 1;
    static constexpr unsigned int FRAGMENTCONTAINER_OLDEST_CLASS_VERSION = 0;
    // Fragments inside fragments are loaded this deep at most. Each level loads a
    // file within the records that named it, on the GUI task's 32 KB stack, and
    // counts towards the nesting of records (CGUIFactoryManager::MAX_NESTING_DEPTH,
    // FRAGMENT_FILE_LEVELS): eight levels of two records each ran the stack out at
    // the seventh with the sanitizers, four stay well within it.
    static constexpr unsigned int MAX_FRAGMENT_DEPTH = 4;

    // Loads nothing.
    CGUIFragmentContainer();
    virtual ~CGUIFragmentContainer();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    // Ignored while AutoSize holds and a fragment is loaded.
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual bool DoDraw();
    virtual bool DoPostDraw() { return true; }
    virtual void RemoveObject(CGUIObject* pkObject);

    // Loads and attaches the fragment, once after each SetFragmentName or read.
    void LoadFragment();
    // The file to load at the next LoadFragment or draw.
    void SetFragmentName(const eC_String& kName);
    void SetAutoSize(bool bAutoSize) { m_bAutoSize = bAutoSize; }
    const eC_String& GetFragmentName() const { return m_kFragmentFileName; }
    CGUIObject* GetFragment() const { return m_pkFragment; }

private:
    void DeleteFragment();

    eC_String m_kFragmentFileName;
    bool m_bAutoSize;
    CGUIObject* m_pkFragment;
    bool m_bLoadPending;
};

#endif
