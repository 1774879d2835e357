#ifndef GUITEXTUNITS_H
#define GUITEXTUNITS_H

#include "comps/eC/code/eC_String.h"

// How the text classes read their strings' UTF-16 units and take pieces of them.
// Every access is clamped to the string.
namespace NTextUnits
{
const unsigned short cusLineFeed = 0x0A;
const unsigned short cusLam = 0x0644;

inline unsigned int Min(unsigned int uiA, unsigned int uiB)
{
    return uiA < uiB ? uiA : uiB;
}

inline unsigned short UnitAt(const eC_String& kText, unsigned int uiIndex)
{
    const unsigned short* pusUnits = kText.GetInternalUTF16();
    return (pusUnits && uiIndex < kText.GetLength()) ? pusUnits[uiIndex] : 0;
}

// Where the paragraph from uiFrom ends: the first line feed in [uiFrom, uiBound),
// else the bound (uiFrom itself when it is past the bound). Nothing beyond the
// string is a line feed.
inline unsigned int NextLineFeed(const eC_String& kText, unsigned int uiFrom, unsigned int uiBound)
{
    const unsigned short* pusUnits = kText.GetInternalUTF16();
    const unsigned int uiStop = pusUnits ? Min(uiBound, kText.GetLength()) : 0;
    for (unsigned int uiPos = uiFrom; uiPos < uiStop; ++uiPos)
        if (pusUnits[uiPos] == cusLineFeed)
            return uiPos;
    return uiFrom > uiBound ? uiFrom : uiBound;
}

// Where the last blank among the uiCount units from uiStart stands, counted from
// uiStart; 0xFFFFFFFF when there is none. Both the text's lines and the rich
// text's runs break after it.
inline unsigned int LastBlank(const eC_String& kText, unsigned int uiStart, unsigned int uiCount)
{
    const unsigned short usBlank = 0x20;
    for (unsigned int i = uiCount; i > 0; --i)
        if (UnitAt(kText, uiStart + i - 1) == usBlank)
            return i - 1;
    return 0xFFFFFFFFu;
}

// The uiCount units from uiStart, clamped to the string (SubString takes a count
// of 0 as "to the end").
inline eC_String Mid(const eC_String& kText, unsigned int uiStart, unsigned int uiCount)
{
    const unsigned int uiLength = kText.GetLength();
    if (uiStart >= uiLength || uiCount == 0)
        return eC_String("");
    return kText.SubString(uiStart, Min(uiCount, uiLength - uiStart));
}

inline eC_String Prefix(const eC_String& kText, unsigned int uiCount)
{
    return Mid(kText, 0, uiCount);
}

inline eC_String Suffix(const eC_String& kText, unsigned int uiStart)
{
    return Mid(kText, uiStart, kText.GetLength());
}
}  // namespace NTextUnits

#endif
