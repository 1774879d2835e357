#ifndef STRING_TEXT_H
#define STRING_TEXT_H

#include "comps/eC/code/eC_String.h"

#include <string>

// The string's text as 8-bit text (units above 255 dropped), for comparisons in tests.
inline std::string ToStd(const eC_String& kString)
{
    char* pcText = kString.ToASCII_Alloc();
    std::string kResult(pcText ? pcText : "");
    delete[] pcText;
    return kResult;
}

// UTF-16 units to and from the string, for texts beyond 8 bits.
inline eC_String FromUtf16(const std::u16string& kUnits)
{
    const std::basic_string<unsigned short> kCopy(kUnits.begin(), kUnits.end());
    return kUnits.empty() ? eC_String("") : eC_String(kCopy.c_str(), static_cast<unsigned int>(kCopy.size()));
}

inline std::u16string ToUtf16(const eC_String& kString)
{
    const unsigned short* pusUnits = kString.GetInternalUTF16();
    return std::u16string(pusUnits, pusUnits + kString.GetLength());
}

#endif
