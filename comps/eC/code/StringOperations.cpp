#include "comps/eC/code/StringOperations.h"

#include "comps/eC/code/GUITrace.h"

#include <cstring>
#include <new>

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

namespace
{
// True when the ASCII text pcEntity stands at uiPosition of the units.
bool EntityAt(const unsigned short* pusUnits, unsigned int uiLength, unsigned int uiPosition, const char* pcEntity)
{
    for (; *pcEntity; ++pcEntity, ++uiPosition)
    {
        if (uiPosition >= uiLength || pusUnits[uiPosition] != static_cast<unsigned char>(*pcEntity))
            return false;
    }
    return true;
}
}  // namespace

namespace
{
// One pass from left to right, with the results of replacing the entities one
// after the other, each everywhere, in the order quot, apos, gt, lt, amp, #10:
// an entity's own result is never read again, except that the ampersand of
// "&amp;" followed by "#10;" makes a line-feed entity, as the later pass for
// "&#10;" would find it. Text is never longer after unescaping. Writes the
// result into pusResult when it is given; returns its length either way.
unsigned int Unescape(const unsigned short* pusUnits, unsigned int uiLength, unsigned short* pusResult)
{
    static const struct
    {
        const char* pcEntity;
        const char* pcResult;
    } ckEntities[] = {
        {"&quot;", "\""}, {"&apos;", "'"}, {"&gt;", ">"}, {"&lt;", "<"}, {"&#10;", "\\n"},
    };
    unsigned int uiOut = 0;
    unsigned int uiIn = 0;
    while (uiIn < uiLength)
    {
        const unsigned short usUnit = pusUnits[uiIn];
        const char* pcResult = nullptr;
        unsigned int uiSkip = 1;
        if (usUnit == '&')
        {
            for (const auto& kEntity : ckEntities)
            {
                if (EntityAt(pusUnits, uiLength, uiIn, kEntity.pcEntity))
                {
                    pcResult = kEntity.pcResult;
                    uiSkip = static_cast<unsigned int>(std::strlen(kEntity.pcEntity));
                    break;
                }
            }
            if (!pcResult && EntityAt(pusUnits, uiLength, uiIn, "&amp;"))
            {
                const bool bLineFeed = EntityAt(pusUnits, uiLength, uiIn + 5, "#10;");
                pcResult = bLineFeed ? "\\n" : "&";
                uiSkip = bLineFeed ? 9 : 5;
            }
        }
        if (pcResult)
        {
            for (; *pcResult; ++pcResult, ++uiOut)
                if (pusResult)
                    pusResult[uiOut] = static_cast<unsigned char>(*pcResult);
        }
        else
        {
            if (pusResult)
                pusResult[uiOut] = usUnit;
            ++uiOut;
        }
        uiIn += uiSkip;
    }
    if (pusResult)
        pusResult[uiOut] = 0;
    return uiOut;
}
}  // namespace

bool StringOperations::UnescapeXML(eC_String& kText)
{
    if (kText.Find("&") == 0xFFFFFFFFu)
        return true;
    const unsigned int uiLength = kText.GetLength();
    unsigned short* pusResult = new (std::nothrow) unsigned short[uiLength + 1];
    if (!pusResult)
        return false;
    const unsigned int uiOut = Unescape(kText.GetInternalUTF16(), uiLength, pusResult);
    kText.AssignBuffer(pusResult, (uiOut + 1) * 2, false);
    return true;
}

unsigned int StringOperations::UnescapedXMLLength(const eC_String& kText)
{
    return Unescape(kText.GetInternalUTF16(), kText.GetLength(), nullptr);
}

bool StringOperations::UnescapeLineFeeds(eC_String& kText)
{
    const unsigned short* pusUnits = kText.GetInternalUTF16();
    const unsigned int uiLength = kText.GetLength();
    const auto PairAt = [&](unsigned int i) { return pusUnits[i] == '\\' && i + 1 < uiLength && pusUnits[i + 1] == 'n'; };
    unsigned int uiPairs = 0;
    for (unsigned int i = 0; i < uiLength; ++i)
        if (PairAt(i))
        {
            ++uiPairs;
            ++i;
        }
    if (uiPairs == 0)
        return true;
    const unsigned int uiResult = uiLength - uiPairs;
    unsigned short* pusResult = new (std::nothrow) unsigned short[uiResult + 1];
    if (!pusResult)
        return false;
    unsigned int uiOut = 0;
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        const bool bPair = PairAt(i);
        pusResult[uiOut++] = bPair ? '\n' : pusUnits[i];
        if (bPair)
            ++i;
    }
    pusResult[uiOut] = 0;
    kText.AssignBuffer(pusResult, (uiResult + 1) * 2u, false);
    return true;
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

eC_String StringOperations::TwoDigits(unsigned int uiValue)
{
    const eC_String kDigits(uiValue);
    return uiValue <= 9 ? eC_String("0") + kDigits : kDigits;
}
