// Packs a folder into a resource image for the framework's resource file handler:
//   korvel-pack [--version 1|2] [--name-alignment N] [--data-alignment N] <folder> <image>
// Every regular file below the folder becomes a file of the image, named by its
// path relative to the folder with "/" between the components.
#include "tools/ResourceImageBuilder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
int Usage()
{
    std::fprintf(stderr,
                 "usage: korvel-pack [--version 1|2] [--name-alignment N] [--data-alignment N] <folder> <image>\n");
    return 2;
}

bool ParseNumber(const char* pcText, uint32_t& uiValue)
{
    char* pcEnd = nullptr;
    const unsigned long ulValue = std::strtoul(pcText, &pcEnd, 10);
    if (!pcText[0] || *pcEnd || ulValue > 0xFFFFFFFFul)
        return false;
    uiValue = static_cast<uint32_t>(ulValue);
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    CResourceImageBuilder kBuilder;
    const char* apcPaths[2] = {nullptr, nullptr};
    int iPaths = 0;
    for (int i = 1; i < argc; ++i)
    {
        const char* pcArgument = argv[i];
        uint32_t uiValue = 0;
        if (std::strncmp(pcArgument, "--", 2) == 0)
        {
            if (i + 1 >= argc || !ParseNumber(argv[i + 1], uiValue))
                return Usage();
            ++i;
            if (std::strcmp(pcArgument, "--version") == 0)
            {
                if (!kBuilder.SetVersion(uiValue))
                {
                    std::fprintf(stderr, "korvel-pack: %s\n", kBuilder.GetError().c_str());
                    return 2;
                }
            }
            else if (std::strcmp(pcArgument, "--name-alignment") == 0)
                kBuilder.SetNameAlignment(uiValue);
            else if (std::strcmp(pcArgument, "--data-alignment") == 0)
                kBuilder.SetDataAlignment(uiValue);
            else
                return Usage();
        }
        else if (iPaths < 2)
            apcPaths[iPaths++] = pcArgument;
        else
            return Usage();
    }
    if (iPaths != 2)
        return Usage();

    if (!kBuilder.AddFolder(apcPaths[0]) || !kBuilder.WriteToFile(apcPaths[1]))
    {
        std::fprintf(stderr, "korvel-pack: %s\n", kBuilder.GetError().c_str());
        return 1;
    }
    std::printf("korvel-pack: %zu files from %s into %s\n", kBuilder.GetFileCount(), apcPaths[0], apcPaths[1]);
    return 0;
}
