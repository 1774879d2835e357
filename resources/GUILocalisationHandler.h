#ifndef GUILOCALISATIONHANDLER_H
#define GUILOCALISATIONHANDLER_H

#include "core/GUIIDTypes.h"
#include "core/GUISubject.h"
#include "comps/eC/code/eC_String.h"

class CGUILocalisationTable;

// Owns the text table of the current language, loads language files into it and
// answers text look-ups. After each load it notifies its observers (the texts of
// the controls) so that they fetch their texts again.
//
// A singleton of the registry, created on first use; used by the GUI task only.
class CGUILocalisationHandler : public CGUISubject
{
public:
    static void CreateInstance();
    static void DeleteInstance();

    virtual ~CGUILocalisationHandler();

    // Loads the language file; a name without any "." gets ".lng". Never throws:
    // a file that cannot be opened leaves an empty table and the name unchanged.
    void LoadLocalisationFile(const eC_String& kName);

    // The ID's text, or the empty dummy text when the table has none.
    const eC_String& GetText(const TextResource_t& eID) const;
    bool IsValidID(const TextResource_t& eID) const;

    // The name last loaded successfully, as given.
    const eC_String& GetCurrentLanguage() const { return m_kLanguage; }
    CGUILocalisationTable& GetTable() { return *m_pkTable; }

private:
    CGUILocalisationHandler();
    CGUILocalisationHandler(const CGUILocalisationHandler&);
    CGUILocalisationHandler& operator=(const CGUILocalisationHandler&);

    CGUILocalisationTable* m_pkTable;
    eC_String m_kLanguage;
};

#endif
