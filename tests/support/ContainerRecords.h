#ifndef CONTAINER_RECORDS_H
#define CONTAINER_RECORDS_H

#include "tests/support/ScrollFixture.h"

// Child records for the containers' streams.
namespace NContainerRecords
{
// A plain object's whole record, rectangle as given.
inline void AddPlainObject(MemoryStreamReader& kReader, const CGUIRect& kRect, unsigned int uiID = 0)
{
    kReader.AddTag("GUIObject").Add("ControlClassID", -22);
    AddControlObjectRecord(kReader, kRect, 255, false, uiID);
    kReader.AddTag("/GUIObject");
}
}  // namespace NContainerRecords

#endif
