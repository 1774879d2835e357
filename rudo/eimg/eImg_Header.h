#ifndef EIMG_HEADER_H
#define EIMG_HEADER_H

#include <csetjmp>
#include <cstddef>
#include <cstdint>

class eC_File;
class eImg_Bitmap;
class rUDO_Bitmap;
class rUDO_Screen;

// What the decoders share to read headers from file bytes and to place images in
// memory. Headers come from files: every size is bounded before anything is read,
// allocated or wrapped with it.

inline uint32_t eImg_LE16(const unsigned char* pubBytes)
{
    return uint32_t(pubBytes[0]) | (uint32_t(pubBytes[1]) << 8);
}

inline uint32_t eImg_LE32(const unsigned char* pubBytes)
{
    return eImg_LE16(pubBytes) | (eImg_LE16(pubBytes + 2) << 16);
}

// A side of 1 to rUDO_BITMAP_MAX_SIDE pixels on both axes.
bool eImg_IsValidSize(uint64_t uiWidth, uint64_t uiHeight);

// Whether planes of the given bytes per pixel, one after the other from the offset,
// all lie inside a file of the given size; sums in 64 bits.
bool eImg_PlanesFit(uint64_t uiOffset, uint64_t uiWidth, uint64_t uiHeight, uint64_t uiBytesPerPixel1,
                    uint64_t uiBytesPerPixel2, uint64_t uiFileSize);

// A bitmap over file data of a known number of bytes; null when there are none or too
// few. Memory that could not be wrapped stays the caller's.
rUDO_Bitmap* eImg_CreatePlane(rUDO_Screen* pkScreen, unsigned int uiType, unsigned int uiWidth,
                              unsigned int uiHeight, unsigned char ubFlags, unsigned char* pubMemory,
                              size_t uiMemorySize);

// Whether a 32-bit bitmap has room for an image of the given size: the decoders
// write their image's size and nothing beyond the bitmap.
bool eImg_Holds(const rUDO_Bitmap* pkBitmap, unsigned int uiWidth, unsigned int uiHeight);
// Pixel row y of a 32-bit bitmap whose pixels are at pubPixels (from its Lock).
uint32_t* eImg_Row(rUDO_Bitmap* pkBitmap, unsigned char* pubPixels, unsigned int y);


// The file's bytes from the offset to its end, read into one allocation from
// eC_Malloc (the caller's to free); null when there are none, memory ran out or the
// file ended early.
unsigned char* eImg_ReadRest(eC_File* pkFile, unsigned int uiOffset, size_t& ruiBytes);

// The file's bytes from the offset to its end for bitmaps over them: in place when
// the file lies in addressable memory (creation flags 2: the bitmaps never free
// them), otherwise read as by eImg_ReadRest (flags 0: the first bitmap made over them
// owns them; until then they are the caller's).
unsigned char* eImg_FileBytes(eC_File* pkFile, unsigned int uiOffset, size_t& ruiBytes, unsigned char& rubFlags);

// Makes the colour bitmap over the planes and, for an alpha type other than 0, the
// alpha bitmap over the bytes after the colour plane (flags 2, a view), and stores
// both in the record. Memory of flags 0 goes to the colour bitmap, or is freed when
// it cannot be made. False, with the record untouched, when a bitmap cannot be made.
bool eImg_AttachPlanes(rUDO_Screen* pkScreen, eImg_Bitmap* pkImage, unsigned int uiColorType,
                       unsigned int uiColorBytesPerPixel, unsigned int uiAlphaType, unsigned int uiWidth,
                       unsigned int uiHeight, unsigned char ubFlags, unsigned char* pubPlanes, size_t uiBytes);

// Runs the work with a way back for the image libraries' error handlers, which leave
// by longjmp to the buffer: false when one did. The jump skips the frames of the
// work and of what it calls, so none of them may hold objects with destructors.
bool eImg_Guarded(void (*pfnWork)(void*), void* pvContext, jmp_buf& rkJump);

#endif
