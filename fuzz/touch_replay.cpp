// Touch replay files of any bytes, read as the host program reads one given on its
// command line. The panel is not open, so the reports are parsed and kept only.
#include "fuzz/FuzzSupport.h"

#include "platform/host/HostTouch.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
std::string g_kPath;
void RemoveFile()
{
    std::remove(g_kPath.c_str());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t uiSize)
{
    FuzzStart();
    // The reader takes a path: the input goes to a file of this process's own.
    if (g_kPath.empty())
    {
        g_kPath = "/tmp/korvel-fuzz-touch-" + std::to_string(getpid()) + ".txt";
        std::atexit(RemoveFile);
    }
    std::FILE* pkFile = std::fopen(g_kPath.c_str(), "wb");
    if (!pkFile)
        return 0;
    std::fwrite(pubData, 1, uiSize, pkFile);
    std::fclose(pkFile);
    HostTouch_LoadReplay(g_kPath.c_str());
    HostTouch_GetReplayRemaining();
    return 0;
}
