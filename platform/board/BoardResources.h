// The resource image that the board holds in flash beside the program: a
// read-only block whose first bytes are the image's own header.
#ifndef BOARD_RESOURCES_H
#define BOARD_RESOURCES_H

#include <cstdint>

struct BoardResourceImage_t
{
    // Null when the board holds no image.
    const unsigned char* pubData;
    // Bytes that may be read from pubData.
    uint32_t uiSize;
};

// The board's resource image; the start-up hands it to the resource file handler.
BoardResourceImage_t BoardResources_GetImage(void);

#endif
