#ifndef GUIPROPERTIES_H
#define GUIPROPERTIES_H

#include "core/GUIIDTypes.h"
#include "core/GUIValue.h"
#include "comps/eC/code/eC_String.h"

class CGUIObserver;
class CGUISubject;

// The slots created at start; dynamic properties are searched for from here on.
const unsigned int cuiNOFGlobalProperties = 20;

// System-wide settings (colours, numbers, switches) that controls and texts read
// by ID instead of carrying their own values. The framework's properties have IDs
// -18 to -1, IDs 0 and 1 are ordinary slots, dynamic properties get IDs from 2 up.
// Each slot in use has a subject, so that objects bound to a property learn of
// every change. A service of the component registry, created at first use.
class CGUIProperties
{
public:
    static void CreateInstance();
    static void DeleteInstance();

    ~CGUIProperties();

    // Stores a copy of the value, kind included, and notifies the slot's observers.
    // An ID out of range is only logged; a text that does not fit beside the
    // heap's reserve is refused with one line, and the property keeps its value
    // unnotified.
    void SetGlobalProperty(GlobalProperty_t iID, const CGUIValue& kValue);
    void SetGlobalColorProperty(GlobalProperty_t iID, unsigned int uiARGB);
    void SetGlobalBoolProperty(GlobalProperty_t iID, bool bValue);

    // The value converted by the value's own rules, whatever its kind. An ID out of
    // range is logged and thrown as CGUIException.
    int GetGlobalIntegerProperty(GlobalProperty_t iID) const;
    unsigned int GetGlobalColorProperty(GlobalProperty_t iID) const;
    float GetGlobalFloatProperty(GlobalProperty_t iID) const;
    bool GetGlobalBoolProperty(GlobalProperty_t iID) const;

    // True once the property was given a value, by a setter, the properties file
    // or as a dynamic property; false for a slot that still holds its start value
    // and for an ID out of range (not logged).
    bool IsGlobalPropertyDefined(GlobalProperty_t iID) const;

    // An ID out of range is only logged; a free slot is left alone.
    void AddObserver(GlobalProperty_t iID, CGUIObserver* pkObserver);
    void RemoveObserver(GlobalProperty_t iID, CGUIObserver* pkObserver);

    // Stores the value in the first free dynamic slot, growing the table by 10
    // slots when there is none, and returns its ID. A text that does not fit
    // beside the heap's reserve is refused with one line, the new property keeping
    // its default value; the values the table holds move with its growth.
    GlobalProperty_t AddDynamicProperty(const CGUIValue& kValue);

    // Reads a properties file: a record whose ID names a slot in use overwrites
    // it, any other becomes a new dynamic property. A broken file is logged and
    // ends the read, keeping what was set; a file that cannot be opened or has the
    // wrong version is logged and thrown to the caller.
    void ReadGlobalPropertiesFromFile(const eC_String& kFileName);

    unsigned int GetNumberOfSlots() const { return m_uiSlotCount; }

private:
    enum
    {
        PROPERTIES_FILE_VERSION = 2,
        SLOT_GROWTH = 10,
        // Framework IDs start at -18: the index of an ID is ID + 18.
        ID_OFFSET = 18
    };

    struct PropertySlot_t
    {
        PropertySlot_t() : pkSubject(nullptr), bDefined(false) {}

        CGUIValue kValue;
        // Owned; a slot without one is free.
        CGUISubject* pkSubject;
        bool bDefined;
    };

    CGUIProperties();
    CGUIProperties(const CGUIProperties&);
    CGUIProperties& operator=(const CGUIProperties&);

    // The slot of an ID, or null when the ID is out of range.
    PropertySlot_t* FindSlot(GlobalProperty_t iID) const;
    const CGUIValue& GetValue(GlobalProperty_t iID) const;
    void ReadRecords(const eC_String& kName);
    // Copies the value into a slot's; a text that does not fit beside the heap's
    // reserve (or that a copy before lost) is refused with one line naming the
    // property, and the slot keeps its value.
    static bool StoreValue(CGUIValue& kSlotValue, const CGUIValue& kValue, const char* pcCaller,
                           GlobalProperty_t iID);

    PropertySlot_t* m_pkSlots;
    // Slots in the table; the storage may hold more, which are no slots yet.
    unsigned int m_uiSlotCount;
    unsigned int m_uiCapacity;
    // Every dynamic slot below this one is in use.
    unsigned int m_uiFirstFree;
};

#endif
