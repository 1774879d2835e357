// The XML stream reader over any bytes.
#include "fuzz/StreamReaderHarness.h"
#include "resources/GUIStreamReaderXML.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t uiSize)
{
    FuzzStreams::Run<CGUIStreamReaderXML>(pubData, uiSize);
    return 0;
}
