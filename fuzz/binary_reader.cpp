// The binary stream reader over any bytes, in whichever byte order and alignment
// the file's header names.
#include "fuzz/StreamReaderHarness.h"
#include "resources/GUIStreamReaderBinary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t uiSize)
{
    FuzzStreams::Run<CGUIStreamReaderBinary>(pubData, uiSize);
    return 0;
}
