#ifndef DISPLAY_FORMS_H
#define DISPLAY_FORMS_H

#include "controls/ArabicUTFConverter.h"
#include "tests/support/StringText.h"

#include <algorithm>
#include <string>
#include <vector>

// What a text shows of kGiven under the bidirectional switch, made plainly: each
// paragraph converted alone, as a text of that one paragraph shows it; on several
// lines in the order given, a line feed between each two; on one line from the
// right (the first paragraph last in the string), as a right-to-left line places
// its runs. A text without an Arabic letter is shown as given.
inline std::u16string DisplayFormOf(const std::u16string& kGiven, bool bSeveralLines)
{
    std::vector<std::u16string> kParagraphs;
    bool bAny = false;
    for (size_t uiStart = 0;;)
    {
        const size_t uiEnd = std::min(kGiven.find(u'\n', uiStart), kGiven.size());
        bool bArabic = false;
        kParagraphs.push_back(
            ToUtf16(ArabicUTFConverter::ConvertArabic(FromUtf16(kGiven.substr(uiStart, uiEnd - uiStart)), bArabic)));
        bAny = bAny || bArabic;
        if (uiEnd == kGiven.size())
            break;
        uiStart = uiEnd + 1;
    }
    if (!bAny)
        return kGiven;
    if (!bSeveralLines)
        std::reverse(kParagraphs.begin(), kParagraphs.end());
    std::u16string kShown;
    for (size_t k = 0; k < kParagraphs.size(); ++k)
        kShown += (k > 0 ? u"\n" : u"") + kParagraphs[k];
    return kShown;
}

#endif
