// Host stand-in for the board's resource image. The board holds the image in flash
// at a fixed address; the host maps an image file read-only instead and hands its
// address and size to the start-up, which registers it with the resource file
// handler as the board's start-up does with the flash.
#ifndef HOST_RESOURCES_H
#define HOST_RESOURCES_H

#include "platform/board/BoardResources.h"

#include <cstdint>

// Read-only, like the flash: a write faults. Null data when no image is loaded.
typedef BoardResourceImage_t HostResourceImage_t;

// Maps the image file read-only. Returns {null, 0}, with an "ERROR: " line, when
// the file cannot be opened, is empty, or is larger than 32-bit sizes allow.
HostResourceImage_t HostResources_Load(const char* path);
// Unmaps an image that HostResources_Load returned and clears it. Nothing may use
// the image's bytes (or files opened from them) afterwards. When it is the
// board's image, the board holds none from then on.
void HostResources_Unload(HostResourceImage_t* image);
// Makes a loaded image the one BoardResources_GetImage gives, as flashing it
// would on the board. Set it before any task runs.
void HostResources_SetBoardImage(HostResourceImage_t image);

// The image the host program loads at start: a setting of the program, by
// default the image the build packs. Set it before any task runs; the text
// returned stays valid until the next HostResources_SetPath.
void HostResources_SetPath(const char* path);
const char* HostResources_GetPath(void);
const char* HostResources_GetDefaultPath(void);

#endif
