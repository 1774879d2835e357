#ifndef BAR_RECORDS_H
#define BAR_RECORDS_H

#include "tests/support/MemoryStreamReader.h"

// Pieces of the records of the bars and sliders, from each record's
// "ClassVersion" on, for the in-memory reader.

// An object record of version 1 at the origin, with neither behaviour nor layouter.
inline void AddObjectRecordV1(MemoryStreamReader& kReader, int iID, double dWidth, double dHeight)
{
    kReader.Add("ClassVersion", 1).Add("XPos", 0.0).Add("YPos", 0.0).Add("Width", dWidth).Add("Height", dHeight);
    kReader.Add("ObjectID", iID).Add("Focussable", false).Add("Invisible", false).Add("GrayedOut", false);
    kReader.Add("Disabled", false).Add("OverriddenNeighbors", false);
    kReader.AddTag("GUIBehaviour").Add("BehaviourClassID", 0).AddTag("/GUIBehaviour");
    kReader.AddTag("GUILayouter").Add("LayouterClassID", 0).AddTag("/GUILayouter");
}

// A min-based range from 0 with step size 1.
inline void AddRangeRecord(MemoryStreamReader& kReader, int iMaximum, int iValue)
{
    kReader.Add("ClassVersion", 1).Add("Base", 0).Add("ExtremeLevelsAreAlwaysValid", false);
    kReader.Add("MinValue", 0).Add("MaxValue", iMaximum).Add("StepSize", 1).Add("Value", iValue);
}

#endif
