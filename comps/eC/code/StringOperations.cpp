#include "comps/eC/code/StringOperations.h"

void StringOperations::ReplaceCharacters(eC_String& kText, unsigned int uiStart,
                                         unsigned int uiCount, const eC_String& kReplacement)
{
    unsigned int uiLength = kText.GetLength();
    if (kText.IsEmpty() || uiStart >= uiLength)
        return;
    eC_String kLeft;
    kText.CutString(uiStart, &kLeft, nullptr);
    eC_String kRight;
    // Compared without adding, so a huge count cannot wrap around.
    if (uiCount < uiLength - uiStart)
        kText.CutString(uiStart + uiCount, nullptr, &kRight);
    kText = kLeft + kReplacement + kRight;
}

void StringOperations::ReplaceAll(eC_String& kText, const eC_String& kSearch,
                                  const eC_String& kReplacement)
{
    if (kSearch.IsEmpty())
        return;
    unsigned int uiPosition = 0;
    for (;;)
    {
        unsigned int uiFound = kText.Find(kSearch, uiPosition);
        if (uiFound == 0xFFFFFFFFu)
            return;
        ReplaceCharacters(kText, uiFound, kSearch.GetLength(), kReplacement);
        uiPosition = uiFound + kReplacement.GetLength();
    }
}

void StringOperations::UnescapeXML(eC_String& kText)
{
    static const char* const kEntities[][2] = {
        {"&quot;", "\""}, {"&apos;", "'"}, {"&gt;", ">"},
        {"&lt;", "<"},    {"&amp;", "&"},  {"&#10;", "\\n"},
    };
    for (const auto& kEntity : kEntities)
        ReplaceAll(kText, eC_String(kEntity[0]), eC_String(kEntity[1]));
}

eC_TListDoubleLinked<eC_String> StringOperations::TokenizeString(const eC_String& kText,
                                                                 char cDelimiter)
{
    eC_TListDoubleLinked<eC_String> kTokens;
    eC_String kWork(kText);
    for (;;)
    {
        eC_String kRest;
        eC_String kToken;
        kWork.CutString(kWork.GetLength(), &kRest, &kToken,
                        static_cast<unsigned char>(cDelimiter));
        kTokens.Add(kToken);
        if (kRest.IsEmpty())
            break;
        // Drop the delimiter that ends the rest.
        kRest.CutString(kRest.GetLength() - 1, &kWork, nullptr);
    }
    return kTokens;
}
