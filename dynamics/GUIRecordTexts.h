#ifndef GUIRECORDTEXTS_H
#define GUIRECORDTEXTS_H

#include "comps/eC/code/eC_String.h"
#include "core/GUIValue.h"

// The texts that a command's or behaviour's record gives it (a file name, an API
// name and its parameter, a value's text), and what the reader refused of them.
//
// Each text is taken over from the reader without a copy: a second copy of a long
// text may find no room where the reader's did, and the text would be lost unsaid.
//
// An owner acts on what its record says or not at all. A text the reader refused
// (one far beyond the heap) would otherwise stand as the empty text: a load-dialog
// command would delete its page and load nothing, a resource switch would load the
// language ".lng". So an owner any of whose texts was refused does nothing when it
// runs, and says so once, naming its class and the first field refused; a record
// read again starts afresh.
class CGUIRecordTexts
{
public:
    CGUIRecordTexts();

    // A record begins: nothing refused, nothing said.
    void Restart();

    // The text of pcTag from the current reader, into kText.
    void ReadText(eC_String& kText, const char* pcTag);
    // A value in the short form of behaviour and command records: "PropertyType",
    // a kind in its low 8 bits, and "PropertyValue", the value as text, converted
    // to the kind (a number, hexadecimal text, a boolean …) as it is read. A
    // refused text leaves the value lost (CGUIValue::IsTextLost), unconverted.
    void ReadValue(CGUIValue& kValue);
    // A value record (CGUIValue::ReadFromStream), as older records hold it.
    void ReadValueRecord(CGUIValue& kValue);
    static void WriteValue(const CGUIValue& kValue);

    // A value the owner copied from one it read (a clone's): one whose text the
    // copy could not have is refused as the reader's would be.
    void Check(const CGUIValue& kValue);

    // Whether a text of the record was refused, so that its owner does nothing.
    // The first time after a record it is said under pcCaller ("CGUIClass::Method"):
    // "…; the <pcOwner> does nothing." (pcOwner "command", "behaviour").
    bool Refused(const char* pcCaller, const char* pcOwner);

private:
    // Keeps the first text refused: its tag and its length in characters.
    void Note(const char* pcTag, unsigned int uiLength);

    // Null while nothing was refused; otherwise the tag of the first text refused,
    // a name with static storage.
    const char* m_pcRefusedTag;
    unsigned int m_uiRefusedLength;
    bool m_bSaid;
};

#endif
