#ifndef DATA_POOL_FILE_H
#define DATA_POOL_FILE_H

#include "core/GUIValue.h"
#include "tests/support/DialogFiles.h"

#include <string>
#include <vector>

// One value record of a data-pool file: its kind and its value as text (a float
// kind is written as a float, a text as a string, every other kind as an integer).
struct DataPoolFileValue
{
    int iKind;
    std::string kText;
};

// One entry record: the objects to bind and, from version 2 on, its values (one
// for version 2; rows x columns, row by row, for version 3).
struct DataPoolFileEntry
{
    std::vector<int> kObservers;
    std::vector<DataPoolFileValue> kValues;
    unsigned int uiRows = 1;
    unsigned int uiColumns = 1;
};

inline void WriteDataPoolValue(StreamFileWriter& kWriter, const DataPoolFileValue& kValue)
{
    kWriter.Int(CGUIStreamableObject::XMLTAG_CLASSVERSION, 2);
    kWriter.Int(CGUIValue::XMLTAG_PROPERTYTYPE, kValue.iKind);
    if (kValue.iKind == CGUIValue::VALUE_FLOAT)
        kWriter.Float(CGUIValue::XMLTAG_PROPERTYVALUE, std::stof(kValue.kText));
    else if (kValue.iKind == CGUIValue::VALUE_STRING)
        kWriter.String(CGUIValue::XMLTAG_PROPERTYVALUE, kValue.kText);
    else
        kWriter.Int(CGUIValue::XMLTAG_PROPERTYVALUE, std::stoi(kValue.kText));
}

// The body of a data-pool file after its header, for a writer made with the root
// tag "DataPool" and the version given here.
inline std::string DataPoolFile(StreamFileWriter& kWriter, unsigned int uiVersion, int iFirst,
                                const std::vector<DataPoolFileEntry>& kEntries)
{
    kWriter.Int("IDofFirstEntry", iFirst);
    kWriter.Int("NumberOfEntries", static_cast<int>(kEntries.size()));
    for (const DataPoolFileEntry& kEntry : kEntries)
    {
        kWriter.Tag("DataPoolEntry");
        kWriter.Int("NumberOfObservers", static_cast<int>(kEntry.kObservers.size()));
        kWriter.Tag("Observers");
        for (int iObserver : kEntry.kObservers)
            kWriter.Int("ObserverObjectID", iObserver);
        kWriter.Tag("/Observers");
        if (uiVersion == 2)
        {
            WriteDataPoolValue(kWriter, kEntry.kValues.at(0));
        }
        else if (uiVersion >= 3)
        {
            kWriter.UInt("RowCount", kEntry.uiRows);
            kWriter.UInt("ColumnCount", kEntry.uiColumns);
            for (unsigned int i = 0; i < kEntry.uiRows * kEntry.uiColumns; ++i)
                WriteDataPoolValue(kWriter, kEntry.kValues.at(i));
        }
        kWriter.Tag("/DataPoolEntry");
    }
    kWriter.Tag("/DataPool");
    return kWriter.Text();
}

#endif
