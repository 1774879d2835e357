// Host stand-in for the board's resource image. The board holds the image in flash
// at a fixed address; the host maps an image file read-only instead and hands its
// address and size to the start-up, which registers it with the resource file
// handler as the board's start-up does with the flash.
#ifndef HOST_RESOURCES_H
#define HOST_RESOURCES_H

#include <cstdint>

struct HostResourceImage_t
{
    // Read-only, like the flash: a write faults. Null when no image is loaded.
    const unsigned char* pubData;
    uint32_t uiSize;
};

// Maps the image file read-only. Returns {null, 0}, with an "ERROR: " line, when
// the file cannot be opened, is empty, or is larger than 32-bit sizes allow.
HostResourceImage_t HostResources_Load(const char* path);
// Unmaps an image that HostResources_Load returned and clears it. Nothing may use
// the image's bytes (or files opened from them) afterwards.
void HostResources_Unload(HostResourceImage_t* image);

// ---- Host settings (no counterpart on the board) ----

// The image the host program loads at start: a setting of the program, by
// default the image the build packs. Set it before any task runs; the text
// returned stays valid until the next HostResources_SetPath.
void HostResources_SetPath(const char* path);
const char* HostResources_GetPath(void);
const char* HostResources_GetDefaultPath(void);

#endif
