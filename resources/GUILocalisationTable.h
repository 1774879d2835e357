#ifndef GUILOCALISATIONTABLE_H
#define GUILOCALISATIONTABLE_H

#include "core/GUIIDTypes.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/eC_String.h"
#include "Include/Core/Utils/eC_TArray.h"

// The number of texts the table starts with; ID 0 is the empty dummy text.
const unsigned int cuiNOFTextResources = 32;

// The texts of the current language, indexed by text ID. Per ID a text (owned,
// null when the ID has none), optional fragments that fill the text's "{1}",
// "{2}", ... placeholders, and the cache of the text last built from them.
class CGUILocalisationTable
{
public:
    CGUILocalisationTable();
    ~CGUILocalisationTable();

    // Resizes the three arrays; shrinking deletes what the dropped IDs held.
    // False when memory runs out (the table then stays as it was).
    bool SetNOFLocalisationTexts(unsigned int uiCount);
    unsigned int GetNOFLocalisationTexts() const { return m_kEntries.GetQuantity(); }

    // Stores a copy of the text with every backslash-n pair turned into a line
    // feed. An ID outside the table is logged and thrown as CGUIException; a text
    // that does not fit into the free heap beside its reserve is refused with one
    // line, the ID keeping its text.
    void SetText(TextResource_t eID, const eC_String& kText);
    // Null for an ID outside the table or without a text.
    const eC_String* GetText(const TextResource_t& eID) const;
    bool IsValidID(const TextResource_t& eID) const;
    const eC_String& GetDummyText() const { return ms_kDummyTextStr; }

    // A new string: the ID's text with its placeholders replaced by its fragments.
    eC_String* FormatText(const unsigned int& uiID) const;
    void DeleteTextFragments(const unsigned int& uiID);

    // Reads a UTF-8 language file, line k being text k. A file that cannot be
    // opened empties the table, notifies the handler's observers, is logged and
    // thrown as CGUIException. A line whose text does not fit into the free heap
    // beside the dialog loader's reserve leaves its text empty; the load goes on
    // and names the first such line in one line, which a load of the same file
    // refused alike does not repeat. The file the table holds already, unchanged
    // (the start loads the configured language, the application may load it once
    // more), is not read again: false, the table as it is. A load that left a
    // line empty does not hold the file.
    bool LoadLocalisationFile(const eC_String& kName);

    static const eC_String ms_kDummyTextStr;

private:
    CGUILocalisationTable(const CGUILocalisationTable&);
    CGUILocalisationTable& operator=(const CGUILocalisationTable&);

    // Deletes what the IDs from uiFirst to the end of the arrays hold.
    void DeleteEntries(unsigned int uiFirst);
    // Stores the text of a valid ID, taking kText's buffer, with its line breaks
    // turned; false when the heap cannot hold it (the ID then keeps its text).
    bool TakeText(TextResource_t eID, eC_String& kText);
    // The empty text for a valid ID.
    void LeaveEmpty(TextResource_t eID);

    // What one ID holds, all owned. One array of these rather than three
    // parallel ones, so that a resize either succeeds whole or changes nothing.
    struct Entry_t
    {
        eC_String* pkText;
        eC_TArray<eC_String*>* pkFragments;
        // The cache belongs to a const look-up.
        mutable eC_String* pkFormatted;
    };

    eC_TArray<Entry_t> m_kEntries;

    // The lines the last loads refused: a load of the same file refused alike says
    // nothing more.
    CGUITextIntake::Memory m_kRefused;
    // The file the table holds as it was read, by its name, size and contents
    // (m_bHoldsFile), until a text is changed otherwise.
    unsigned long long m_ullHeldFile;
    bool m_bHoldsFile;

    // The line of a load's refused lines (eFirst 0: none), unless it is the cause
    // said last.
    void SayRefusedLines(const eC_String& kName, TextResource_t eFirst, unsigned int uiLength, unsigned int uiMore);
};

#endif
