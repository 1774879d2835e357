// What every harness shares: the platform started once per process, and the rule
// that the system's own exceptions are a clean refusal of an input.
#ifndef FUZZ_SUPPORT_H
#define FUZZ_SUPPORT_H

#include "comps/eC/code/GUIException.h"
#include "core/GUICommonEnums.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Starts the kernel heap and the log on the standard output, once; at every later
// call gives the kernel heap the board's budget beyond what is in use.
void FuzzStart();

// Makes once a 64 x 48 display of the format in memory and the graphics wrapper
// on the graphics library over it; true while the wrapper is installed.
bool FuzzStartDisplay(CGUICommonEnums::ImageType_t eFormat);

// Runs kAction, the harness's own making of what it hands the reader (copies of the
// input, a packed image), outside the kernel heap's budget: a large input must not
// fail in the harness where the reader would not. Then, as FuzzStart does, the
// reader gets the board's budget beyond what the harness holds.
void FuzzLiftBudget();
template <typename Action_t>
void FuzzPrepare(Action_t kAction)
{
    FuzzLiftBudget();
    kAction();
    FuzzStart();
}

// Packs the bytes as the only file of a resource image into rkImage and registers
// the image in place, as start-up registers the flashed one; false when either
// fails. rkImage must outlive the registration (until the file handler's DeInit).
bool FuzzInstallFile(const std::string& kName, const std::string& kBytes, std::vector<unsigned char>& rkImage);

// The first byte of the input in rubMode, and the rest installed by FuzzInstallFile.
bool FuzzModeAndFile(const uint8_t* pubData, size_t uiSize, const std::string& kName, uint8_t& rubMode,
                     std::vector<unsigned char>& rkImage);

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
