#include "comps/eC/code/GUITextIntake.h"

#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Memory.h"
#include "comps/eC/code/eC_Printf.h"

#include <atomic>
#include <cstdarg>

namespace
{
// Ends a text made in a buffer of uiSize bytes that p_vsnprintf reported as iMade
// characters long: one that was cut keeps its line end, so the line is still a
// line. The text is 8-bit text, as the log takes it: every byte is a character.
void EndCutText(char* pcBuffer, unsigned int uiSize, int iMade)
{
    if (iMade >= 0 && static_cast<unsigned int>(iMade) < uiSize)
        return;
    pcBuffer[uiSize - 2u] = '\n';
    pcBuffer[uiSize - 1u] = '\0';
}

// The refusal's fixed opening, then the owner's consequence.
int MakeRefusal(char* pcBuffer, unsigned int uiSize, unsigned int uiLength, const char* pcPlace,
                const char* pcConsequence, va_list kArguments)
{
    int iMade = eC_snprintf(pcBuffer, uiSize, "A text of %u characters%s%s does not fit into the free memory; ",
                            uiLength, pcPlace ? " in " : "", pcPlace ? pcPlace : "");
    if (iMade < 0 || static_cast<unsigned int>(iMade) >= uiSize)
        return iMade;
    const int iRest = p_vsnprintf(_out_buffer, pcBuffer + iMade, uiSize - static_cast<unsigned int>(iMade),
                                  pcConsequence ? pcConsequence : "", kArguments);
    return iRest < 0 ? iRest : iMade + iRest;
}

int MakeText(char* pcBuffer, unsigned int uiSize, const char* pcFormat, va_list kArguments)
{
    return p_vsnprintf(_out_buffer, pcBuffer, uiSize, pcFormat ? pcFormat : "", kArguments);
}

// The opening and the name are copied, a byte a character, so that a per cent
// sign in either is no conversion; then the rest is formatted.
int MakeNamed(char* pcBuffer, unsigned int uiSize, const char* pcBefore, const eC_String& kName,
              const char* pcAfter, va_list kArguments)
{
    unsigned int uiAt = 0;
    for (const char* pc = pcBefore ? pcBefore : ""; *pc && uiAt + 1 < uiSize; ++pc)
        pcBuffer[uiAt++] = *pc;
    CGUITextIntake::NameOf(kName, pcBuffer + uiAt, uiSize - uiAt);
    while (pcBuffer[uiAt] != '\0')
        ++uiAt;
    if (uiAt + 1 >= uiSize)
        return static_cast<int>(uiSize);
    const int iRest = MakeText(pcBuffer + uiAt, uiSize - uiAt, pcAfter, kArguments);
    return iRest < 0 ? iRest : static_cast<int>(uiAt) + iRest;
}

// Makes a line's text in the intake's own buffer, off the stack (a refusal is
// often said just after an exception unwound the stack, where the 32-bit
// sanitized build can find stale poisoning under a frame that holds a buffer),
// and logs it. A second task that finds the buffer in use makes its line on its
// own stack.
std::atomic_flag s_kBufferInUse = ATOMIC_FLAG_INIT;
char s_acBuffer[CGUITextIntake::LINE_BYTES];

// The probes alive, and the lines left unsaid under them.
std::atomic<unsigned int> s_uiProbes(0);
std::atomic<unsigned int> s_uiUnsaid(0);

// True, counting it, when a line goes unsaid under a probe.
bool Unsaid()
{
    if (s_uiProbes.load() == 0)
        return false;
    ++s_uiUnsaid;
    return true;
}

template <typename Make_t>
void LogMade(const char* pcCaller, Make_t fnMake)
{
    if (Unsaid())
        return;
    if (!s_kBufferInUse.test_and_set(std::memory_order_acquire))
    {
        EndCutText(s_acBuffer, sizeof(s_acBuffer), fnMake(s_acBuffer, sizeof(s_acBuffer)));
        CGUITrace::LogError(pcCaller, s_acBuffer);
        s_kBufferInUse.clear(std::memory_order_release);
        return;
    }
    char acBuffer[CGUITextIntake::LINE_BYTES];
    EndCutText(acBuffer, sizeof(acBuffer), fnMake(acBuffer, sizeof(acBuffer)));
    CGUITrace::LogError(pcCaller, acBuffer);
}

void RefuseWith(const char* pcCaller, unsigned int uiLength, const char* pcPlace, const char* pcConsequence,
                va_list kArguments)
{
    LogMade(pcCaller, [&](char* pcBuffer, unsigned int uiSize) {
        return MakeRefusal(pcBuffer, uiSize, uiLength, pcPlace, pcConsequence, kArguments);
    });
}
} // namespace

unsigned long long CGUITextIntake::StringCost(unsigned long long ullLength)
{
    return eC_GetBlockCost(2ull * ullLength + 2u);
}

bool CGUITextIntake::Fits(unsigned long long ullCost, unsigned long long ullFreed, unsigned long long ullReserved)
{
    return ullCost <= ullFreed || eC_FitsFreeMemory(1, ullCost - ullFreed, HEAP_RESERVE + ullReserved);
}

bool CGUITextIntake::FitsEach(unsigned long long ullCount, unsigned long long ullEach,
                              unsigned long long ullReserved)
{
    return eC_FitsFreeMemory(ullCount, ullEach, HEAP_RESERVE + ullReserved);
}

bool CGUITextIntake::Copy(eC_String& kOwned, const eC_String& kText)
{
    return (kText.IsEmpty() || Fits(StringCost(kText.GetLength()))) && CopyWeighed(kOwned, kText);
}

bool CGUITextIntake::CopyWeighed(eC_String& kOwned, const eC_String& kText)
{
    if (kOwned.CopyFrom(kText))
        return true;
    if (!kText.IsEmpty())
        return false;
    kOwned.Empty();
    return true;
}

bool CGUITextIntake::Take(eC_String& kOwned, const eC_String& kText, Memory* pkMemory, const char* pcCaller,
                          const char* pcConsequence, ...)
{
    if (Copy(kOwned, kText))
    {
        if (pkMemory)
            pkMemory->Forget();
        return true;
    }
    if (!pkMemory || pkMemory->IsNew(CauseOf(kText)))
    {
        va_list kArguments;
        va_start(kArguments, pcConsequence);
        RefuseWith(pcCaller, kText.GetLength(), nullptr, pcConsequence, kArguments);
        va_end(kArguments);
    }
    return false;
}

void CGUITextIntake::Refuse(const char* pcCaller, unsigned int uiLength, const char* pcPlace,
                            const char* pcConsequence, ...)
{
    va_list kArguments;
    va_start(kArguments, pcConsequence);
    RefuseWith(pcCaller, uiLength, pcPlace, pcConsequence, kArguments);
    va_end(kArguments);
}

void CGUITextIntake::Say(const char* pcCaller, const char* pcFormat, ...)
{
    va_list kArguments;
    va_start(kArguments, pcFormat);
    LogMade(pcCaller,
            [&](char* pcBuffer, unsigned int uiSize) { return MakeText(pcBuffer, uiSize, pcFormat, kArguments); });
    va_end(kArguments);
}

void CGUITextIntake::SayNamed(const char* pcCaller, const char* pcBefore, const eC_String& kName,
                              const char* pcAfter, ...)
{
    if (kName.IsNull())
    {
        // The log's own line for a text it could not have.
        if (!Unsaid())
            CGUITrace::LogError(pcCaller, eC_String());
        return;
    }
    va_list kArguments;
    va_start(kArguments, pcAfter);
    LogMade(pcCaller, [&](char* pcBuffer, unsigned int uiSize) {
        return MakeNamed(pcBuffer, uiSize, pcBefore, kName, pcAfter, kArguments);
    });
    va_end(kArguments);
}

CGUITextIntake::Joined& CGUITextIntake::Joined::operator<<(const char* pcText)
{
    unsigned int uiLength = 0;
    for (const char* pc = pcText; pc && *pc; ++pc)
        ++uiLength;
    // Once a piece is lost the text is: no further join is tried.
    if (Whole() && uiLength > 0)
        m_kText += pcText;
    m_uiLength += uiLength;
    return *this;
}

CGUITextIntake::Joined& CGUITextIntake::Joined::operator<<(const eC_String& kText)
{
    if (Whole() && !kText.IsEmpty())
        m_kText += kText;
    m_uiLength += kText.GetLength();
    return *this;
}

CGUITextIntake::Joined& CGUITextIntake::Joined::operator<<(int iValue)
{
    // A number needs no string of its own, which could find no room.
    char acNumber[16];
    eC_snprintf(acNumber, sizeof(acNumber), "%d", iValue);
    return *this << acNumber;
}

CGUITextIntake::Joined& CGUITextIntake::Joined::operator<<(unsigned int uiValue)
{
    char acNumber[16];
    eC_snprintf(acNumber, sizeof(acNumber), "%u", uiValue);
    return *this << acNumber;
}

CGUITextIntake::Joined& CGUITextIntake::Joined::Name(const eC_String& kName)
{
    m_bLost = m_bLost || kName.IsNull();
    return *this << kName;
}

const eC_String& CGUITextIntake::Joined::Text()
{
    if (!Whole() || m_uiLength == 0)
        m_kText.Empty();
    return m_kText;
}

const char* CGUITextIntake::NameOf(const eC_String& kName, char* pcBuffer, unsigned int uiSize)
{
    if (uiSize == 0)
        return "";
    const unsigned int uiLength = kName.GetLength();
    const unsigned short* pusUnits = kName.GetInternalUTF16();
    unsigned int i = 0;
    for (; pusUnits && i < uiLength && i + 1 < uiSize; ++i)
        pcBuffer[i] = pusUnits[i] <= 0xFFu ? static_cast<char>(pusUnits[i]) : '?';
    pcBuffer[i] = '\0';
    return pcBuffer;
}

CGUITextIntake::Probe::Probe() : m_uiUnsaidBefore(s_uiUnsaid.load())
{
    ++s_uiProbes;
}

CGUITextIntake::Probe::~Probe()
{
    --s_uiProbes;
}

bool CGUITextIntake::Probe::Refused() const
{
    return s_uiUnsaid.load() != m_uiUnsaidBefore;
}

bool CGUITextIntake::Memory::IsNew(unsigned long long ullCause)
{
    const bool bNew = !m_bHolds || ullCause != m_ullCause;
    m_ullCause = ullCause;
    m_bHolds = true;
    return bNew;
}

unsigned long long CGUITextIntake::CauseOf(const eC_String& kText)
{
    // FNV-1a over the units, the length folded in last.
    unsigned long long ullHash = 14695981039346656037ull;
    const unsigned int uiLength = kText.GetLength();
    const unsigned short* pusUnits = kText.GetInternalUTF16();
    for (unsigned int i = 0; pusUnits && i < uiLength; ++i)
        ullHash = (ullHash ^ pusUnits[i]) * 1099511628211ull;
    return (ullHash ^ uiLength) * 1099511628211ull;
}

unsigned long long CGUITextIntake::CauseOf(unsigned long long ullFirst, unsigned long long ullSecond,
                                           unsigned long long ullThird)
{
    unsigned long long ullHash = 14695981039346656037ull;
    for (unsigned long long ullPart : {ullFirst, ullSecond, ullThird})
        ullHash = (ullHash ^ ullPart) * 1099511628211ull;
    return ullHash;
}
