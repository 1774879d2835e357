#ifndef GUIIDTYPES_H
#define GUIIDTYPES_H

#include <cstdint>

// IDs that files and run time share. Objects are found by an unsigned handle, 0 for
// none. Resource IDs are signed: the framework's own are negative, 0 is none.
typedef uint32_t ObjectHandle_t;
typedef int32_t ImageResource_t;
typedef int32_t FontResource_t;
typedef int32_t SoundResource_t;
typedef int32_t TextResource_t;
typedef int32_t GeneralResource_t;
typedef int32_t DataPoolResource_t;
typedef int32_t GlobalProperty_t;
// Animations and animation chains are numbered from 1 upward.
typedef uint32_t AnimationHandle_t;

#endif
