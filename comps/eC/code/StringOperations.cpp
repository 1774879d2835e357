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
// The entities of streamed strings with what each becomes, in the order in which
// they are tried at an ampersand: the results of replacing them one after the
// other, each everywhere, in the order quot, apos, gt, lt, amp, #10, where an
// entity's own result is never read again, except that the ampersand of "&amp;"
// followed by "#10;" makes a line-feed entity, as the later pass for "&#10;"
// would find it. Text is never longer after unescaping.
const struct
{
    const char* pcEntity;
    const char* pcResult;
} ckEntities[] = {
    {"&quot;", "\""}, {"&apos;", "'"}, {"&gt;", ">"}, {"&lt;", "<"}, {"&#10;", "\\n"},
    {"&amp;#10;", "\\n"}, {"&amp;", "&"},
};

enum EntityMatch_t
{
    ENTITY_LITERAL,    // the ampersand stands for itself
    ENTITY_FOUND,      // an entity of uiSkip units that becomes pcResult
    ENTITY_UNDECIDED,  // the units so far begin an entity, and more may follow
};

// What the uiAvailable units from an ampersand hold; bEnded when no unit follows
// them.
template <typename Unit_t>
EntityMatch_t MatchEntity(const Unit_t* pUnits, unsigned int uiAvailable, bool bEnded, unsigned int& uiSkip,
                          const char*& pcResult)
{
    bool bUndecided = false;
    for (const auto& kEntity : ckEntities)
    {
        unsigned int i = 0;
        while (kEntity.pcEntity[i] != '\0' && i < uiAvailable &&
               pUnits[i] == static_cast<unsigned char>(kEntity.pcEntity[i]))
            ++i;
        if (kEntity.pcEntity[i] == '\0')
        {
            // A longer entity that the units begin goes first.
            if (bUndecided)
                return ENTITY_UNDECIDED;
            uiSkip = i;
            pcResult = kEntity.pcResult;
            return ENTITY_FOUND;
        }
        if (i == uiAvailable && !bEnded)
            bUndecided = true;
    }
    return bUndecided ? ENTITY_UNDECIDED : ENTITY_LITERAL;
}

// Takes from the front of the pending bytes what is decided and returns the
// characters its entities take away; with bEnded nothing is left.
unsigned int SettlePending(unsigned char* pubPending, unsigned int& uiPending, bool bEnded)
{
    unsigned int uiSaved = 0;
    while (uiPending > 0)
    {
        const char* pcResult = nullptr;
        unsigned int uiSkip = 1;
        if (pubPending[0] == '&')
        {
            const EntityMatch_t eMatch = MatchEntity(pubPending, uiPending, bEnded, uiSkip, pcResult);
            if (eMatch == ENTITY_UNDECIDED)
                break;
            if (eMatch == ENTITY_FOUND)
                uiSaved += uiSkip - static_cast<unsigned int>(std::strlen(pcResult));
        }
        uiPending -= uiSkip;
        std::memmove(pubPending, pubPending + uiSkip, uiPending);
    }
    return uiSaved;
}

// One pass from left to right. Writes the result into pusResult when it is
// given; returns its length either way.
unsigned int Unescape(const unsigned short* pusUnits, unsigned int uiLength, unsigned short* pusResult)
{
    unsigned int uiOut = 0;
    unsigned int uiIn = 0;
    while (uiIn < uiLength)
    {
        const unsigned short usUnit = pusUnits[uiIn];
        const char* pcResult = nullptr;
        unsigned int uiSkip = 1;
        // At the text's end nothing is left undecided: an ampersand is an entity
        // or itself.
        if (usUnit == '&')
            MatchEntity(pusUnits + uiIn, uiLength - uiIn, true, uiSkip, pcResult);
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

void StringOperations::TextCounter::Add(unsigned char ubByte)
{
    if (m_bEnded)
        return;
    m_kCharacters.Add(ubByte);
    // The text ends at a zero byte, as its decoding does.
    if (ubByte == 0)
    {
        m_bEnded = true;
        m_uiSaved += SettlePending(m_aubPending, m_uiPending, true);
        return;
    }
    if (!m_bEntities || (m_uiPending == 0 && ubByte != '&'))
        return;
    // An undecided entity is shorter than the longest, so the byte finds room.
    m_aubPending[m_uiPending++] = ubByte;
    m_uiSaved += SettlePending(m_aubPending, m_uiPending, false);
}

unsigned int StringOperations::TextCounter::GetCount() const
{
    unsigned char aubPending[sizeof(m_aubPending)];
    std::memcpy(aubPending, m_aubPending, sizeof(aubPending));
    unsigned int uiPending = m_uiPending;
    const unsigned int uiSaved = m_uiSaved + SettlePending(aubPending, uiPending, true);
    // A text that is no UTF-8 counts none; one too long to count stays at the
    // most there is.
    const unsigned int uiCount = m_kCharacters.GetCount();
    if (uiCount == 0xFFFFFFFFu)
        return uiCount;
    return uiSaved < uiCount ? uiCount - uiSaved : 0;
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
