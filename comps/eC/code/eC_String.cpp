/*
 * Implements a string that keeps UTF-16 units in one new[] buffer, sized exactly to the text and
 * its terminator, with m_uiSize counting that buffer's bytes. Each writer computes the size with
 * SizeOfUnits and asks BufferForSize for a buffer, which is the old one when the size is
 * unchanged. It then fills and terminates that buffer and hands it to TakeBuffer, which frees a
 * replaced buffer and turns a failed allocation into the null string. Text comes in through
 * SetBytes, SetUnits and SetUTF8 and goes out through EncodeUTF8; each UTF-8 path runs once to
 * count and once to write.
 */
#include "comps/eC/code/eC_String.h"

#include "comps/eC/code/eC_Platform.h"
#include "comps/eC/code/eC_Printf.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

// Shared by all null strings, so GetInternalUTF16 never hands out a null pointer.
const unsigned short glob_empty_string_placeholder_UTF16[1] = {0};

// Made from "", so it holds a buffer of size 2 rather than being the null string.
const eC_String eC_String::ms_ckEmptyString("");

namespace
{
// No position can reach this value, since SizeOfUnits allows at most 2147483646 units.
const unsigned int NOT_FOUND = 0xFFFFFFFFu;
// With this limit the UTF-8 readers stop only at a zero byte.
const size_t NO_BYTE_LIMIT = SIZE_MAX;

[[noreturn]] void StopOnAssertion(const char* pcCondition, int iLine)
{
    char acLine[160];
    eC_snprintf(acLine, sizeof(acLine), "comps/eC/code/eC_String(%d): Assertion failed: %s\n", iLine,
                pcCondition);
    eC_PlatformStringOut(acLine);
    std::abort();
}

// Size in bytes of a text of uiCount units with its terminator; 0 (no buffer, so
// the null string) when it does not fit the 32-bit size.
unsigned int SizeOfUnits(uint64_t uiCount)
{
    // The largest count that fits is 2147483646 units, size 4294967294; for example, 3 units give
    // 8 bytes. Joins pass a 64-bit sum, so an overflowing join also lands here.
    if (uiCount > (0xFFFFFFFFu - 2u) / 2u)
        return 0;
    return static_cast<unsigned int>(uiCount * 2u + 2u);
}

// Rounds odd byte sizes up to whole units: size 7 gives 4 units. Size 0 gives null, which
// TakeBuffer turns into the null string.
unsigned short* NewBuffer(unsigned int uiSize)
{
    // No-throw: an exhausted heap gives null whatever the compiler assumes of new.
    return uiSize != 0 ? new (std::nothrow) unsigned short[(uiSize + 1u) / 2u] : nullptr;
}

// Zeroes the last unit of the rounded-up buffer, which is the terminator's place for sizes of the
// form 2n + 2; size 8 writes index 3.
void TerminateBuffer(unsigned short* pusBuffer, unsigned int uiSize)
{
    if (pusBuffer && uiSize != 0)
        pusBuffer[(uiSize + 1u) / 2u - 1u] = 0;
}

bool IsDigit(unsigned short usUnit)
{
    return usUnit >= '0' && usUnit <= '9';
}

// Bytes of the UTF-8 sequence that the byte leads; 0 for a byte that cannot lead
// (a continuation byte, 0xFE, 0xFF).
unsigned int SequenceLength(unsigned char ubLead)
{
    if (ubLead < 0x80)
        return 1;
    if ((ubLead & 0xE0) == 0xC0)
        return 2;
    if ((ubLead & 0xF0) == 0xE0)
        return 3;
    if ((ubLead & 0xF8) == 0xF0)
        return 4;
    if ((ubLead & 0xFC) == 0xF8)
        return 5;
    if ((ubLead & 0xFE) == 0xFC)
        return 6;
    return 0;
}

// Decodes UTF-8 that ends at a zero byte or after uiMaxBytes bytes; with a null
// destination only counts. Continuation bytes are taken as they come, and
// sequences beyond three bytes (characters beyond 16 bits) give nothing. A sequence
// cut short by the end ends the text: the texts come from resource files, so the
// decoder must not read past the end to finish a character. Returns false, with no
// character, when a byte that cannot lead a sequence is met.
bool DecodeUTF8(const unsigned char* pubSource, size_t uiMaxBytes, unsigned short* pusDestination,
                size_t& uiCharacters)
{
    uiCharacters = 0;
    size_t i = 0;
    while (i < uiMaxBytes && pubSource[i] != 0)
    {
        const unsigned int uiSequence = SequenceLength(pubSource[i]);
        if (uiSequence == 0)
        {
            uiCharacters = 0;
            return false;
        }
        // Counts the sequence's bytes that lie before the limit and before a zero byte, so a cut
        // sequence is noticed without reading past either.
        unsigned int uiPresent = 1;
        while (uiPresent < uiSequence && i + uiPresent < uiMaxBytes && pubSource[i + uiPresent] != 0)
            ++uiPresent;
        if (uiPresent < uiSequence)
            break;

        // Sequences of four or more bytes are stepped over without a unit or a count.
        if (uiSequence <= 3)
        {
            if (pusDestination)
            {
                const unsigned int b0 = pubSource[i];
                unsigned int uiUnit = b0;
                // Two bytes keep b0's low five bits: C3 A9 gives 0xC0 | 0x29 = 0xE9. Three bytes
                // keep b0's low four bits. Continuation bytes are masked, not checked.
                if (uiSequence == 2)
                    uiUnit = ((b0 << 6) & 0x7C0) | (pubSource[i + 1] & 0x3F);
                else if (uiSequence == 3)
                    uiUnit = ((b0 & 0x0F) << 12) | ((pubSource[i + 1] << 6) & 0xFC0) |
                             (pubSource[i + 2] & 0x3F);
                pusDestination[uiCharacters] = static_cast<unsigned short>(uiUnit);
            }
            ++uiCharacters;
        }
        // A byte that is not a continuation byte is still swallowed as part of its sequence, and
        // the next lead is looked for right after the sequence.
        i += uiSequence;
    }
    return true;
}

// Encodes uiCount units as UTF-8; with a null destination only counts. Surrogates
// cannot be encoded alone and are skipped, each reported when writing.
size_t EncodeUTF8(const unsigned short* pusSource, size_t uiCount, unsigned char* pubDestination)
{
    size_t uiBytes = 0;
    for (size_t i = 0; i < uiCount; ++i)
    {
        const unsigned int u = pusSource[i];
        // Each unit takes one to three bytes by its range; 0x20AC gives E2 82 AC. Both passes
        // follow the same branches, so the counted size fits what the writing pass stores.
        if (u <= 0x7F)
        {
            if (pubDestination)
                pubDestination[uiBytes] = static_cast<unsigned char>(u);
            uiBytes += 1;
        }
        else if (u <= 0x7FF)
        {
            if (pubDestination)
            {
                pubDestination[uiBytes] = static_cast<unsigned char>(0xC0 | (u >> 6));
                pubDestination[uiBytes + 1] = static_cast<unsigned char>(0x80 | (u & 0x3F));
            }
            uiBytes += 2;
        }
        else if (u >= 0xD800 && u <= 0xDFFF)
        {
            if (pubDestination)
                eC_PlatformStringOut("Surrogate detected and skipped!\n");
        }
        else
        {
            if (pubDestination)
            {
                pubDestination[uiBytes] = static_cast<unsigned char>(0xE0 | (u >> 12));
                pubDestination[uiBytes + 1] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
                pubDestination[uiBytes + 2] = static_cast<unsigned char>(0x80 | (u & 0x3F));
            }
            uiBytes += 3;
        }
    }
    return uiBytes;
}

// Counts units up to the first zero unit or uiMaxUnits, whichever comes first.
size_t UnitsUpToZero(const unsigned short* pusUnits, size_t uiMaxUnits)
{
    size_t n = 0;
    while (n < uiMaxUnits && pusUnits[n] != 0)
        ++n;
    return n;
}
}

eC_String::eC_String(const char* pcText, unsigned int uiLength, eStringFormat_t eFormat)
    : m_uiSize(0), m_pBuffer(nullptr)
{
    ConstructFromString(pcText, uiLength, eFormat);
}

eC_String::eC_String(const unsigned short* pusUnits, unsigned int uiLength)
    : m_uiSize(0), m_pBuffer(nullptr)
{
    // Length 0 means no limit; a null pointer leaves the null string.
    if (pusUnits)
        SetUnits(pusUnits, UnitsUpToZero(pusUnits, uiLength != 0 ? uiLength : SIZE_MAX));
}

eC_String::eC_String(const eC_String& kOther) : m_uiSize(0), m_pBuffer(nullptr)
{
    *this = kOther;
}

eC_String::eC_String(char c, int iCount) : m_uiSize(0), m_pBuffer(nullptr)
{
    // A negative count is taken as 0, giving the empty text of size 2.
    const size_t uiCount = iCount > 0 ? static_cast<size_t>(iCount) : 0u;
    const unsigned int uiSize = SizeOfUnits(uiCount);
    unsigned short* pusBuffer = NewBuffer(uiSize);
    if (pusBuffer)
    {
        for (size_t i = 0; i < uiCount; ++i)
            pusBuffer[i] = static_cast<unsigned char>(c);
        pusBuffer[uiCount] = 0;
    }
    // A failed allocation leaves the null string.
    TakeBuffer(pusBuffer, uiSize);
}

eC_String::eC_String(const int& iValue) : m_uiSize(0), m_pBuffer(nullptr)
{
    char acText[50];
    // The decimal text goes through FromASCII, so each digit becomes one unit.
    eC_snprintf(acText, sizeof(acText), "%d", iValue);
    FromASCII(acText);
}

eC_String::eC_String(const unsigned int& uiValue) : m_uiSize(0), m_pBuffer(nullptr)
{
    char acText[50];
    eC_snprintf(acText, sizeof(acText), "%u", uiValue);
    FromASCII(acText);
}

eC_String::eC_String(const void* pValue) : m_uiSize(0), m_pBuffer(nullptr)
{
    char acText[20];
    eC_snprintf(acText, sizeof(acText), "%p", pValue);
    FromASCII(acText);
}

eC_String::eC_String(const float& fValue, const unsigned char& ubPrecision)
    : m_uiSize(0), m_pBuffer(nullptr)
{
    // A NaN fails both tests and is formatted.
    if (fValue > 3.402e38 || fValue < -3.402e38)
    {
        // Infinities land here too; the float is compared after promotion to double.
        FromASCII("Number not within boundary ]-3.402E38,3.402E38[");
        return;
    }
    // Precision is capped at 6 decimals, so 8 becomes 6.
    const int iPrecision = ubPrecision < 6 ? ubPrecision : 6;
    char acText[50];
    eC_snprintf(acText, sizeof(acText), "%.*f", iPrecision, static_cast<double>(fValue));
    FromASCII(acText);
}

// The int is narrowed to unsigned char first: 300 becomes 44 and -1 becomes 255, and both are then
// capped at 6.
eC_String::eC_String(const float& fValue, int iPrecision)
    : eC_String(fValue, static_cast<unsigned char>(iPrecision))
{
}

eC_String::~eC_String()
{
    delete[] m_pBuffer;
}

void eC_String::ConstructFromString(const char* pcText, unsigned int uiLength, eStringFormat_t eFormat)
{
    // A null text empties the string instead of keeping its old text.
    if (!pcText)
    {
        Empty();
        return;
    }
    const unsigned char* pubText = reinterpret_cast<const unsigned char*>(pcText);
    switch (eFormat)
    {
    case eUTF8:
    {
        if (uiLength == 0)
        {
            // Length 0 decodes up to the zero byte.
            SetUTF8(pubText, NO_BYTE_LIMIT);
            break;
        }
        // The length counts characters: take that many sequences, stopping at a
        // zero byte, also inside a sequence.
        size_t uiBytes = 0;
        for (unsigned int c = 0; c < uiLength && pubText[uiBytes] != 0; ++c)
        {
            unsigned int uiSequence = SequenceLength(pubText[uiBytes]);
            if (uiSequence == 0)
                uiSequence = 1; // kept, so that the decoder rejects the text
            unsigned int uiPresent = 1;
            while (uiPresent < uiSequence && pubText[uiBytes + uiPresent] != 0)
                ++uiPresent;
            // Partial bytes count too, so the decoder meets the cut sequence at the limit and
            // stops there.
            uiBytes += uiPresent;
            if (uiPresent < uiSequence)
                break;
        }
        SetUTF8(pubText, uiBytes);
        break;
    }
    case eUTF16:
    {
        // The text may be unaligned: its units are read byte-wise.
        const size_t uiMaxUnits = uiLength != 0 ? uiLength : SIZE_MAX;
        size_t uiUnits = 0;
        while (uiUnits < uiMaxUnits && (pubText[2 * uiUnits] != 0 || pubText[2 * uiUnits + 1] != 0))
            ++uiUnits;
        // SetUnits copies the bytes as they lie, so the units are taken in host byte order.
        SetUnits(pubText, uiUnits);
        break;
    }
    default:
    {
        size_t uiBytes = 0;
        // Each byte becomes one unit; uiLength 0 means no limit.
        while ((uiLength == 0 || uiBytes < uiLength) && pubText[uiBytes] != 0)
            ++uiBytes;
        SetBytes(pubText, uiBytes);
        break;
    }
    }
}

unsigned int eC_String::FromASCII(const char* pcText)
{
    if (!pcText)
    {
        Empty();
        return 0;
    }
    SetBytes(reinterpret_cast<const unsigned char*>(pcText), std::strlen(pcText));
    // ByteLength counts two bytes per character, so "abc" returns 6. Both the empty text and an
    // allocation failure return 0, which HavePiece tells apart.
    return ByteLength();
}

void eC_String::FromUTF8(const unsigned char* pubText)
{
    if (!pubText)
        Empty();
    else
        SetUTF8(pubText, NO_BYTE_LIMIT);
}

char* eC_String::ToASCII_Alloc() const
{
    const unsigned int uiLength = GetLength();
    unsigned int uiBytes = 0;
    // Two passes, one to count the kept units and one to copy them, so the buffer is exact. For
    // the null string the length is 0 and no unit is read.
    for (unsigned int i = 0; i < uiLength; ++i)
        if (m_pBuffer[i] <= 0xFF)
            ++uiBytes;
    char* pcText = new (std::nothrow) char[uiBytes + 1];
    if (!pcText)
        return nullptr;
    unsigned int j = 0;
    for (unsigned int i = 0; i < uiLength; ++i)
        if (m_pBuffer[i] <= 0xFF)
            pcText[j++] = static_cast<char>(m_pBuffer[i]);
    pcText[j] = 0;
    return pcText;
}

unsigned char* eC_String::ToUTF8_Alloc() const
{
    // Counted first with a null destination, then written into a buffer of exactly that size plus
    // one byte for the terminator.
    const size_t uiBytes = EncodeUTF8(m_pBuffer, GetLength(), nullptr);
    unsigned char* pubText = new (std::nothrow) unsigned char[uiBytes + 1];
    if (!pubText)
        return nullptr;
    EncodeUTF8(m_pBuffer, GetLength(), pubText);
    pubText[uiBytes] = 0;
    return pubText;
}

unsigned short* eC_String::ToUTF16_Alloc() const
{
    const unsigned int uiLength = GetLength();
    unsigned short* pusUnits = new (std::nothrow) unsigned short[uiLength + 1];
    if (pusUnits)
        ToUTF16(pusUnits);
    return pusUnits;
}

unsigned int eC_String::ToUTF16(unsigned short* pusDestination) const
{
    const unsigned int uiLength = GetLength();
    if (pusDestination)
    {
        if (uiLength != 0)
            std::memcpy(pusDestination, m_pBuffer, uiLength * 2u);
        pusDestination[uiLength] = 0;
    }
    // Returned also without a destination, so a caller can size a buffer of length + 1 units.
    return uiLength * 2u;
}

unsigned int eC_String::UTF16ToUTF8(const unsigned short* pusSource, unsigned char* pubDestination)
{
    size_t uiBytes = 0;
    if (pusSource)
        uiBytes = EncodeUTF8(pusSource, UnitsUpToZero(pusSource, SIZE_MAX), pubDestination);
    if (pubDestination)
        pubDestination[uiBytes] = 0;
    return static_cast<unsigned int>(uiBytes);
}

unsigned int eC_String::UTF8ToUTF16(const unsigned char* pubSource, unsigned short* pusDestination)
{
    size_t uiCharacters = 0;
    // The counting pass also validates. Only valid text is written; otherwise uiCharacters is 0
    // and the destination gets just its terminator.
    bool bValid = pubSource && DecodeUTF8(pubSource, NO_BYTE_LIMIT, nullptr, uiCharacters);
    if (pusDestination)
    {
        if (bValid)
            DecodeUTF8(pubSource, NO_BYTE_LIMIT, pusDestination, uiCharacters);
        pusDestination[uiCharacters] = 0;
    }
    return static_cast<unsigned int>(uiCharacters * 2u);
}

void eC_String::UTF8Counter::Add(unsigned char ubByte)
{
    // After a zero byte or an invalid lead, later bytes change nothing.
    if (m_bEnded)
        return;
    if (ubByte == 0)
    {
        m_bEnded = true;
        return;
    }
    // Between sequences the byte leads one; within one it is taken as it comes.
    if (m_ubPresent == m_ubSequence)
    {
        // The counter starts at 0 == 0, so the first byte always leads. For E2 82 AC the sequence
        // is 3, and the character is counted when the third byte arrives.
        m_ubSequence = static_cast<unsigned char>(SequenceLength(ubByte));
        m_ubPresent = 0;
        if (m_ubSequence == 0)
        {
            m_uiCount = 0;
            m_bEnded = true;
            return;
        }
    }
    ++m_ubPresent;
    // As in DecodeUTF8: a sequence counts once whole, and one beyond three bytes not at all.
    if (m_ubPresent == m_ubSequence && m_ubSequence <= 3 && m_uiCount != 0xFFFFFFFFu)
        ++m_uiCount;
}

unsigned short eC_String::UnitAt(unsigned int uiIndex) const
{
    // Bounds-checked, so the parsers can read past the end and see 0 as a stop.
    return uiIndex < GetLength() ? m_pBuffer[uiIndex] : 0;
}

unsigned int eC_String::SkipBlanks(unsigned int uiIndex) const
{
    while (UnitAt(uiIndex) == ' ' || UnitAt(uiIndex) == '\t')
        ++uiIndex;
    return uiIndex;
}

bool eC_String::ToInt(int& iResult) const
{
    iResult = 0;
    // Only the null string fails here; the empty text goes on to the digit loop.
    if (m_uiSize == 0)
        return false;

    unsigned int i = SkipBlanks(0);

    // A value that leaves the 32-bit range ends the reading with false and the
    // wrapped value, as the target's arithmetic gives it.
    int64_t iValue = 0;
    int iSign = 1;
    if (UnitAt(i) == '-')
    {
        iSign = -1;
        ++i;
    }
    else if (UnitAt(i) == '+')
    {
        ++i;
    }
    for (; IsDigit(UnitAt(i)); ++i)
    {
        // The sign is applied to each digit, so "-2147483648" reaches INT32_MIN without leaving
        // the range. "2147483648" leaves it and stores the wrapped -2147483648.
        iValue = iValue * 10 + iSign * (UnitAt(i) - '0');
        if (iValue < INT32_MIN || iValue > INT32_MAX)
        {
            iResult = static_cast<int32_t>(static_cast<uint32_t>(iValue));
            return false;
        }
    }
    iResult = static_cast<int>(iValue);
    // Trailing text gives false but keeps the value read so far: " -12x" leaves -12.
    return UnitAt(i) == 0;
}

bool eC_String::ToFloat(float& fResult) const
{
    fResult = 0.0f;
    if (m_uiSize == 0)
        return false;

    unsigned int i = SkipBlanks(0);
    float fSign = 1.0f;
    if (UnitAt(i) == '-')
    {
        fSign = -1.0f;
        ++i;
    }
    else if (UnitAt(i) == '+')
    {
        ++i;
    }

    float fValue = 0.0f;
    // Accumulated in float: "-2,25" gives 2, then 2 + 0.2 + 0.05, and the sign is applied last.
    for (; IsDigit(UnitAt(i)); ++i)
        fValue = fValue * 10.0f + static_cast<float>(UnitAt(i) - '0');
    // Both separators, as texts are typed in either convention.
    if (UnitAt(i) == ',' || UnitAt(i) == '.')
    {
        ++i;
        // Each further decimal weighs a tenth of the one before, with float rounding at every
        // step.
        float fFactor = 0.1f;
        for (; IsDigit(UnitAt(i)); ++i)
        {
            fValue += static_cast<float>(UnitAt(i) - '0') * fFactor;
            fFactor *= 0.1f;
        }
    }

    if (UnitAt(i) == 0)
    {
        fResult = fValue * fSign;
        return true;
    }
    // On failure the value read so far is stored without its sign.
    fResult = fValue;
    return false;
}

const unsigned short* eC_String::GetInternalUTF16() const
{
    return m_pBuffer ? m_pBuffer : glob_empty_string_placeholder_UTF16;
}

const unsigned char* eC_String::GetInternalUTF8() const
{
    // GetFormat always returns eUTF16, so every call to either accessor stops here and its return
    // is never reached.
    if (GetFormat() != eUTF8)
        StopOnAssertion("GetFormat() == eC_String::eUTF8", __LINE__);
    return reinterpret_cast<const unsigned char*>(m_pBuffer);
}

const char* eC_String::GetInternalASCII() const
{
    if (GetFormat() != eASCII)
        StopOnAssertion("GetFormat() == eC_String::eASCII", __LINE__);
    return reinterpret_cast<const char*>(m_pBuffer);
}

eC_String& eC_String::operator=(const eC_String& kOther)
{
    // Without this check, a reused buffer would be copied onto itself.
    if (this == &kOther)
        return *this;
    if (kOther.m_uiSize == 0)
    {
        Empty();
        return *this;
    }
    // An unchanged size reuses this string's buffer, and the memcpy copies the terminator too. A
    // failed allocation leaves the null string.
    unsigned short* pusBuffer = BufferForSize(kOther.m_uiSize);
    if (pusBuffer)
        std::memcpy(pusBuffer, kOther.m_pBuffer, kOther.m_uiSize);
    TakeBuffer(pusBuffer, kOther.m_uiSize);
    return *this;
}

bool eC_String::CopyFrom(const eC_String& kOther)
{
    if (this == &kOther)
        return true;
    if (kOther.m_uiSize == 0)
    {
        Empty();
        return true;
    }
    unsigned short* pusBuffer = BufferForSize(kOther.m_uiSize);
    // Returns before TakeBuffer, so this string keeps its text when memory runs out.
    if (!pusBuffer)
        return false;
    std::memcpy(pusBuffer, kOther.m_pBuffer, kOther.m_uiSize);
    TakeBuffer(pusBuffer, kOther.m_uiSize);
    return true;
}

bool eC_String::operator==(const eC_String& kOther) const
{
    const unsigned int uiBytes = ByteLength();
    if (uiBytes != kOther.ByteLength())
        return false;
    // Equal lengths with a missing buffer mean both lengths are 0, so the null string and the
    // empty text compare equal.
    if (!m_pBuffer || !kOther.m_pBuffer)
        return true;
    return std::memcmp(m_pBuffer, kOther.m_pBuffer, uiBytes) == 0;
}

bool eC_String::operator<(const eC_String& kOther) const
{
    const unsigned int uiBytes = ByteLength();
    const unsigned int uiOtherBytes = kOther.ByteLength();
    const unsigned int uiCommon = uiBytes < uiOtherBytes ? uiBytes : uiOtherBytes;
    if (uiCommon != 0)
    {
        // memcmp orders the units' bytes as they lie in memory, so for units above 0xFF the order
        // follows the host's byte order.
        const int iOrder = std::memcmp(m_pBuffer, kOther.m_pBuffer, uiCommon);
        if (iOrder != 0)
            return iOrder < 0;
    }
    return uiBytes < uiOtherBytes;
}

bool eC_String::operator>(const eC_String& kOther) const
{
    return kOther < *this;
}

void eC_String::Join(eC_String& kResult, const eC_String& kHead, const eC_String& kTail)
{
    // Only the null string (size 0) takes this shortcut; the empty text goes through the general
    // path and gives the same text.
    if (kHead.m_uiSize == 0)
    {
        kResult = kTail;
        return;
    }
    if (kTail.m_uiSize == 0)
    {
        kResult = kHead;
        return;
    }
    const unsigned int uiHead = kHead.GetLength();
    const unsigned int uiTail = kTail.GetLength();
    // A 64-bit sum, so a result beyond the 32-bit size gets size 0 and becomes the null string.
    const unsigned int uiSize = SizeOfUnits(static_cast<uint64_t>(uiHead) + uiTail);
    // Either operand may be the result: its old buffer stays alive until both are copied.
    unsigned short* pusBuffer = kResult.BufferForSize(uiSize);
    if (pusBuffer)
    {
        // memmove is needed because, when an operand is the empty text, the new size equals the
        // result's. BufferForSize then hands back the result's own buffer, and a piece may be
        // copied onto itself.
        if (uiHead != 0)
            std::memmove(pusBuffer, kHead.m_pBuffer, uiHead * 2u);
        if (uiTail != 0)
            std::memmove(pusBuffer + uiHead, kTail.m_pBuffer, uiTail * 2u);
        pusBuffer[uiHead + uiTail] = 0;
    }
    kResult.TakeBuffer(pusBuffer, uiSize);
}

// pcText must not be null; each caller checks it first.
bool eC_String::HavePiece(const char* pcText, eC_String& kPiece)
{
    // The empty text joined or not reads the same.
    return kPiece.FromASCII(pcText) != 0 || *pcText == '\0';
}

eC_String eC_String::operator+(const char* pcText) const
{
    if (!pcText)
        return *this;
    eC_String kTail;
    eC_String kResult;
    // When the piece found no room, kResult stays the null string.
    if (HavePiece(pcText, kTail))
        Join(kResult, *this, kTail);
    return kResult;
}

eC_String eC_String::operator+(const eC_String& kOther) const
{
    eC_String kResult;
    Join(kResult, *this, kOther);
    return kResult;
}

eC_String operator+(const char* pcText, const eC_String& kString)
{
    if (!pcText)
        return kString;
    eC_String kHead;
    eC_String kResult;
    if (eC_String::HavePiece(pcText, kHead))
        eC_String::Join(kResult, kHead, kString);
    return kResult;
}

eC_String& eC_String::operator+=(const char* pcText)
{
    if (pcText)
    {
        eC_String kTail;
        // A piece that found no room empties this string rather than leaving it without the piece.
        if (HavePiece(pcText, kTail))
            Join(*this, *this, kTail);
        else
            Empty();
    }
    return *this;
}

eC_String& eC_String::operator+=(const eC_String& kOther)
{
    Join(*this, *this, kOther);
    return *this;
}

void eC_String::Empty()
{
    delete[] m_pBuffer;
    m_pBuffer = nullptr;
    m_uiSize = 0;
}

unsigned int eC_String::Find(const eC_String& kNeedle, const unsigned int& uiStart, bool bBackwards) const
{
    const unsigned int uiLength = GetLength();
    const unsigned int uiNeedle = kNeedle.GetLength();
    // A uiStart at or beyond the end gives no match in either direction.
    if (uiNeedle == 0 || uiLength == 0 || uiNeedle > uiLength || uiStart >= uiLength)
        return NOT_FOUND;

    const unsigned int uiLast = uiLength - uiNeedle;
    auto matchesAt = [&](unsigned int uiPosition) {
        return std::memcmp(m_pBuffer + uiPosition, kNeedle.m_pBuffer, uiNeedle * 2u) == 0;
    };
    if (!bBackwards)
    {
        // When uiStart lies past uiLast, the loop does not run.
        for (unsigned int uiPosition = uiStart; uiPosition <= uiLast; ++uiPosition)
            if (matchesAt(uiPosition))
                return uiPosition;
        return NOT_FOUND;
    }
    // Where the needle would run past the end it cannot match.
    for (unsigned int uiPosition = uiStart < uiLast ? uiStart : uiLast;; --uiPosition)
    {
        // With length 10 and a needle of 3, uiLast is 7, so a start of 9 is searched from 7 down
        // to 0.
        if (matchesAt(uiPosition))
            return uiPosition;
        // Checked after the match test, so position 0 is tried once and the unsigned counter never
        // wraps.
        if (uiPosition == 0)
            return NOT_FOUND;
    }
}

eC_String eC_String::SubString(unsigned int uiStart, unsigned int uiCount, unsigned long ulStop) const
{
    // One named result on every way out is made in the caller's place: a copy on
    // the way out would need the piece's room twice, and could lose it silently.
    eC_String kResult;
    const unsigned int uiLength = GetLength();
    unsigned int uiTaken = 0;
    if (!IsEmpty() && uiStart < uiLength)
    {
        const unsigned int uiRest = uiLength - uiStart;
        // uiCount 0, or more than what is left, takes the rest.
        const unsigned int uiLimit = (uiCount == 0 || uiCount >= uiRest) ? uiRest : uiCount;
        // The limit ends before the terminator, so ulStop 0 stops only at a zero unit held inside
        // the text.
        while (uiTaken < uiLimit && m_pBuffer[uiStart + uiTaken] != ulStop)
            ++uiTaken;
    }
    // Nothing taken gives the empty text.
    kResult.SetUnits(uiTaken != 0 ? m_pBuffer + uiStart : nullptr, uiTaken);
    return kResult;
}

unsigned int eC_String::CutString(unsigned int uiPosition, eC_String* pkLeft, eC_String* pkRight,
                                  unsigned long ulDelimiter) const
{
    // The null string leaves both outputs untouched and returns 0.
    if (m_uiSize == 0)
        return 0;
    const unsigned int uiLength = GetLength();
    unsigned int uiCut = uiPosition < uiLength ? uiPosition : uiLength;
    if (ulDelimiter != 0)
    {
        // For "a/b/c" cut at 3 with '/', the cut moves back to 2: left "a/", right "b/c", result
        // 4.
        while (uiCut > 0 && m_pBuffer[uiCut - 1] != ulDelimiter)
            --uiCut;
    }
    // Both parts are taken before either is stored, as either output may be this string.
    eC_String kLeft;
    eC_String kRight;
    if (pkLeft)
        kLeft.SetUnits(m_pBuffer, uiCut);
    if (pkRight)
        kRight.SetUnits(m_pBuffer + uiCut, uiLength - uiCut);
    // Handed over, not copied again.
    if (pkLeft)
        pkLeft->Swap(kLeft);
    if (pkRight)
        pkRight->Swap(kRight);
    return uiCut * 2u;
}

eC_String eC_String::GetCharacterAt(unsigned int uiIndex) const
{
    eC_String kResult;
    if (uiIndex < GetLength())
        kResult.SetUnits(m_pBuffer + uiIndex, 1);
    else
        kResult.SetUnits(nullptr, 0);
    return kResult;
}

void eC_String::Swap(eC_String& kOther)
{
    const unsigned int uiSize = m_uiSize;
    unsigned short* pusBuffer = m_pBuffer;
    m_uiSize = kOther.m_uiSize;
    m_pBuffer = kOther.m_pBuffer;
    kOther.m_uiSize = uiSize;
    kOther.m_pBuffer = pusBuffer;
}

void eC_String::AssignBuffer(unsigned short* pusBuffer, unsigned int uiSize, bool bCopy)
{
    // For the string's own buffer, a new buffer takes the old contents up to the smaller size.
    // Size 0 gives no new buffer, so the string becomes null.
    if (pusBuffer && pusBuffer == m_pBuffer)
    {
        if (uiSize == m_uiSize)
            return;
        unsigned short* pusNew = NewBuffer(uiSize);
        if (pusNew)
        {
            std::memcpy(pusNew, m_pBuffer, uiSize < m_uiSize ? uiSize : m_uiSize);
            TerminateBuffer(pusNew, uiSize);
        }
        TakeBuffer(pusNew, uiSize);
        return;
    }
    if (bCopy)
    {
        unsigned short* pusNew = BufferForSize(uiSize);
        // memmove, since pusBuffer may lie inside the string's own buffer when the sizes match.
        // With a null source only the terminator is written.
        if (pusNew && pusBuffer)
            std::memmove(pusNew, pusBuffer, uiSize);
        // The last unit is zeroed even when the copied bytes held no terminator.
        TerminateBuffer(pusNew, uiSize);
        TakeBuffer(pusNew, uiSize);
        return;
    }
    if (pusBuffer)
    {
        // The buffer is ours now; a size of 0 leaves nothing to hold it for.
        if (uiSize == 0)
        {
            delete[] pusBuffer;
            Empty();
            return;
        }
        delete[] m_pBuffer;
        m_pBuffer = pusBuffer;
        m_uiSize = uiSize;
        return;
    }
    Empty();
    // A fresh buffer of uiSize bytes, unwritten except for its last unit.
    unsigned short* pusNew = NewBuffer(uiSize);
    TerminateBuffer(pusNew, uiSize);
    TakeBuffer(pusNew, uiSize);
}

unsigned short* eC_String::BufferForSize(unsigned int uiSize) const
{
    // Handing back its own buffer lets callers overwrite in place, so they copy with memmove
    // wherever the source may lie in it.
    if (m_pBuffer && uiSize == m_uiSize)
        return m_pBuffer;
    return NewBuffer(uiSize);
}

void eC_String::TakeBuffer(unsigned short* pusBuffer, unsigned int uiSize)
{
    // A reused buffer is kept, not freed.
    if (pusBuffer != m_pBuffer)
        delete[] m_pBuffer;
    m_pBuffer = pusBuffer;
    m_uiSize = pusBuffer ? uiSize : 0;
}

void eC_String::SetUnits(const void* pvUnits, size_t uiCount)
{
    const unsigned int uiSize = SizeOfUnits(uiCount);
    unsigned short* pusBuffer = BufferForSize(uiSize);
    if (pusBuffer)
    {
        // memmove, since pvUnits may lie in the buffer handed back for an unchanged size.
        if (uiCount != 0)
            std::memmove(pusBuffer, pvUnits, uiCount * 2u);
        pusBuffer[uiCount] = 0;
    }
    TakeBuffer(pusBuffer, uiSize);
}

void eC_String::SetBytes(const unsigned char* pubText, size_t uiCount)
{
    const unsigned int uiSize = SizeOfUnits(uiCount);
    unsigned short* pusBuffer = BufferForSize(uiSize);
    if (pusBuffer)
    {
        for (size_t i = 0; i < uiCount; ++i)
            pusBuffer[i] = pubText[i];
        pusBuffer[uiCount] = 0;
    }
    TakeBuffer(pusBuffer, uiSize);
}

void eC_String::SetUTF8(const unsigned char* pubText, size_t uiMaxBytes)
{
    // Invalid text gives the empty text, as does text without characters.
    size_t uiCharacters = 0;
    // Two passes over the same bytes, the first sizing the buffer. A text made only of sequences
    // longer than three bytes also counts 0 characters.
    const bool bValid = DecodeUTF8(pubText, uiMaxBytes, nullptr, uiCharacters);
    const unsigned int uiSize = SizeOfUnits(uiCharacters);
    unsigned short* pusBuffer = BufferForSize(uiSize);
    if (pusBuffer)
    {
        if (bValid)
            DecodeUTF8(pubText, uiMaxBytes, pusBuffer, uiCharacters);
        pusBuffer[uiCharacters] = 0;
    }
    TakeBuffer(pusBuffer, uiSize);
}
