#ifndef GUICOMMONENUMS_H
#define GUICOMMONENUMS_H

// Enumerations that the wrappers, the graphics library and the controls share.
class CGUICommonEnums
{
public:
    // Text rotation in quarter turns.
    enum Rotation_t : unsigned char
    {
        ROTATION_0 = 0,
        ROTATION_90 = 1,
        ROTATION_180 = 2,
        ROTATION_270 = 3
    };

    // Pixel format of images, frame buffers and video frames. The top byte is the
    // number of bytes per pixel; files and configurations may carry any value, so
    // the type holds every 32-bit code, named or not.
    enum ImageType_t : unsigned int
    {
        IMAGE_TYPE_A8 = 0x1000000,
        IMAGE_TYPE_RGB565 = 0x2000000,
        IMAGE_TYPE_ARGB4444 = 0x2000003,
        IMAGE_TYPE_RGB888 = 0x3000000,
        IMAGE_TYPE_BGR888 = 0x3000001,
        IMAGE_TYPE_ARGB8888 = 0x4000000,
        IMAGE_TYPE_ABGR8888 = 0x4000001,
        IMAGE_TYPE_RGBA8888 = 0x4000002,
        IMAGE_TYPE_BGRA8888 = 0x4000003,
        IMAGE_TYPE_RGB32 = 0x4000004
    };

    // The axis of linear controls; files may carry any byte, and a control with
    // another value stays inert.
    enum Orientation_t : unsigned char
    {
        OR_HORIZONTAL = 0,
        OR_VERTICAL = 1
    };

    // Text alignment in its box; the wrappers measure the offset for it.
    enum HorAligned_t : unsigned char
    {
        HOR_ALIGN_LEFT = 0,
        HOR_ALIGN_CENTER = 1,
        HOR_ALIGN_RIGHT = 2,
        // The alignment comes from a global property.
        HOR_ALIGN_PROPERTY = 3
    };

    enum VerAligned_t : unsigned char
    {
        VER_ALIGN_TOP = 0,
        VER_ALIGN_CENTER = 1,
        VER_ALIGN_BOTTOM = 2
    };
};

#endif
