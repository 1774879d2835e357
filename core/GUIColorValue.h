#ifndef GUICOLORVALUE_H
#define GUICOLORVALUE_H

// A colour setting as controls and files carry it: either a colour of its own or
// the ID of a global colour property that the colour follows.
struct ColorValue_t
{
    enum Kind_t
    {
        COLOR_DIRECT = 0,   // uiValue is the colour, 0xAARRGGBB
        COLOR_PROPERTY = 1  // uiValue is the ID of a global colour property
    };

    unsigned char ubKind;
    unsigned int uiValue;
};

#endif
