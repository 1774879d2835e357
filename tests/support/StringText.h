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

#endif
