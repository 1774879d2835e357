// What every harness shares: the platform started once per process, and the rule
// that the system's own exceptions are a clean refusal of an input.
#ifndef FUZZ_SUPPORT_H
#define FUZZ_SUPPORT_H

#include "comps/eC/code/GUIException.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Starts the kernel heap and the log on the standard output, once.
void FuzzStart();

// Runs kAction; a CGUIException (streaming exceptions included) ends it as the
// loaders end a broken file. Anything else escapes and is a finding.
template <typename Action_t>
void Refusable(Action_t kAction)
{
    try
    {
        kAction();
    }
    catch (CGUIException&)
    {
    }
}

// Takes bytes from the front of the input, as the harness decides what to do.
class FuzzInput
{
public:
    FuzzInput(const uint8_t* pubData, size_t uiSize) : m_pubData(pubData), m_uiSize(uiSize) {}

    // The next byte, or 0 when none is left.
    uint8_t Byte()
    {
        if (m_uiSize == 0)
            return 0;
        --m_uiSize;
        return *m_pubData++;
    }
    // The rest of the input.
    std::string Rest() const { return std::string(reinterpret_cast<const char*>(m_pubData), m_uiSize); }

private:
    const uint8_t* m_pubData;
    size_t m_uiSize;
};

#endif
