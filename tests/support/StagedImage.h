#ifndef STAGED_IMAGE_H
#define STAGED_IMAGE_H

#include "runtime/VezevoDadezarBase.h"
#include "tools/ResourceImageBuilder.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Runs the system's start-up on a task of its own; sets the flag when it returned.
inline void StartKorvelTask(void* pvDone)
{
    try
    {
        KorvelStart();
    }
    catch (...)
    {
    }
    *static_cast<std::atomic<bool>*>(pvDone) = true;
}

inline std::string ReadWholeFile(const std::string& kPath)
{
    std::ifstream kFile(kPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(kFile), std::istreambuf_iterator<char>());
}

// Packs every file of a folder the build staged into an image in memory; a start
// dialog other than empty replaces the configuration's. Returns the error.
inline std::string PackStagedFolder(const std::string& kFolder, const std::string& kStartDialog,
                                    std::vector<unsigned char>& kImage)
{
    CResourceImageBuilder kBuilder;
    // The standard library's walk, not readdir: a 32-bit program built without large-file
    // support gets no entries from readdir on a file system with 64-bit inode numbers.
    std::error_code kCode;
    std::filesystem::directory_iterator kWalk(kFolder, kCode);
    if (kCode)
        return "no folder " + kFolder;
    std::string kError;
    for (; kWalk != std::filesystem::directory_iterator(); kWalk.increment(kCode))
    {
        const std::string kName = kWalk->path().filename().string();
        std::string kData = ReadWholeFile(kFolder + "/" + kName);
        if (kName == "VezevoDadezarConfig.xml" && !kStartDialog.empty())
        {
            const size_t uiAt = kData.find("<Dialog>");
            const size_t uiEnd = kData.find("</Dialog>", uiAt);
            if (uiAt == std::string::npos || uiEnd == std::string::npos)
                kError += "no start dialog in the configuration\n";
            else
                kData.replace(uiAt + 8, uiEnd - uiAt - 8, kStartDialog);
        }
        if (!kBuilder.AddFile(kName, kData))
            kError += kBuilder.GetError() + "\n";
    }
    if (kCode)
        kError += "the walk of " + kFolder + " stopped: " + kCode.message() + "\n";
    if (!kBuilder.Build(kImage))
        kError += kBuilder.GetError() + "\n";
    return kError;
}

#endif
