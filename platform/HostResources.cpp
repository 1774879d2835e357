/*
 * Maps a resource image file read-only and keeps two process-wide settings: the path the host
 * program loads from, and the image that BoardResources_GetImage hands out. HostResources_Load
 * opens, checks and maps the file, and closes the descriptor once the mapping exists.
 * HostResources_Unload first clears the registered board image if it is the one being unmapped, so
 * the getter never returns unmapped bytes. The getter returns {null, 0} until
 * HostResources_SetBoardImage registers a loaded image.
 */
#include "platform/host/HostResources.h"

#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef KORVEL_DEFAULT_RESOURCE_IMAGE
#define KORVEL_DEFAULT_RESOURCE_IMAGE "korvel-resources.img"
#endif

namespace
{
// Set by the host program at its start, before any task runs; not locked.
std::string s_kPath = KORVEL_DEFAULT_RESOURCE_IMAGE;
HostResourceImage_t s_kBoardImage = {nullptr, 0};
}  // namespace

HostResourceImage_t HostResources_Load(const char* path)
{
    HostResourceImage_t kImage = {nullptr, 0};
    const int iFile = path ? open(path, O_RDONLY | O_CLOEXEC) : -1;
    if (iFile < 0)
    {
        std::printf("ERROR: HostResources::Load: cannot open \"%s\"\n", path ? path : "(null)");
        return kImage;
    }
    struct stat kStat;
    // The upper bound keeps the size within the uint32_t uiSize field; an empty file is refused
    // because mmap rejects a length of zero.
    if (fstat(iFile, &kStat) != 0 || !S_ISREG(kStat.st_mode) || kStat.st_size <= 0 ||
        static_cast<unsigned long long>(kStat.st_size) > 0xFFFFFFFFull)
    {
        std::printf("ERROR: HostResources::Load: \"%s\" is not a resource image of 1 byte to 4 GB\n", path);
        close(iFile);
        return kImage;
    }
    const size_t uiSize = static_cast<size_t>(kStat.st_size);
    void* pvMapped = mmap(nullptr, uiSize, PROT_READ, MAP_PRIVATE, iFile, 0);
    // The mapping holds its own reference to the file, so the descriptor can be closed here
    // whether or not mmap succeeded.
    close(iFile);
    if (pvMapped == MAP_FAILED)
    {
        std::printf("ERROR: HostResources::Load: cannot map \"%s\"\n", path);
        return kImage;
    }
    kImage.pubData = static_cast<const unsigned char*>(pvMapped);
    kImage.uiSize = static_cast<uint32_t>(uiSize);
    return kImage;
}

void HostResources_Unload(HostResourceImage_t* image)
{
    if (!image || !image->pubData)
        return;
    if (s_kBoardImage.pubData == image->pubData)
        s_kBoardImage = HostResourceImage_t{nullptr, 0};
    munmap(const_cast<unsigned char*>(image->pubData), image->uiSize);
    image->pubData = nullptr;
    image->uiSize = 0;
}

void HostResources_SetBoardImage(HostResourceImage_t image)
{
    s_kBoardImage = image;
}

BoardResourceImage_t BoardResources_GetImage(void)
{
    return s_kBoardImage;
}

void HostResources_SetPath(const char* path)
{
    // A null path is stored as an empty string, so HostResources_GetPath never returns null.
    s_kPath = path ? path : "";
}

const char* HostResources_GetPath(void)
{
    return s_kPath.c_str();
}

const char* HostResources_GetDefaultPath(void)
{
    return KORVEL_DEFAULT_RESOURCE_IMAGE;
}
