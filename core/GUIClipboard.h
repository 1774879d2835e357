#ifndef GUICLIPBOARD_H
#define GUICLIPBOARD_H

#include "comps/eC/code/eC_String.h"

// The text that the text-input controls copy and paste, one string for all. A
// service of the component manager, created at its first use.
class CGUIClipboard
{
public:
    // Creates and registers the clipboard, with an empty text, unless one is registered.
    static void CreateInstance();
    // Deletes the registered clipboard.
    static void DeleteInstance();

    virtual ~CGUIClipboard();

    // Stores a copy of the text, then suspends the calling task for 100 ms.
    void PutString(const eC_String& kText);
    eC_String GetString() const;

protected:
    CGUIClipboard();

private:
    CGUIClipboard(const CGUIClipboard&);
    CGUIClipboard& operator=(const CGUIClipboard&);

    eC_String m_kText;
};

#endif
