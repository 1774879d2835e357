/*
 * Decodes Base64 by looking each character up in sc_map for its 6-bit value and shifting it into
 * an accumulator. Each character but the first of a group of four completes one byte, read out
 * with that position's shift.
 */
#include "comps/eC/code/GUIBase64.h"

// Indexed by character - '+', covering '+' to 'z'; 255 marks characters outside the alphabet.
const unsigned char CGUIBase64::sc_map[80] = {
    62,  255, 255, 255, 63,                                          // + , - . /
    52,  53,  54,  55,  56,  57,  58,  59,  60,  61,                 // 0-9
    255, 255, 255, 255, 255, 255, 255,                               // : ; < = > ? @
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  // A-M
    13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  // N-Z
    255, 255, 255, 255, 255, 255,                                    // [ \ ] ^ _ `
    26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  // a-m
    39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  // n-z
};

int CGUIBase64::Decode(unsigned char* pubDestination, unsigned int uiDestinationSize,
                       const char* pcText)
{
    if (!pcText || pcText[0] == '\0' || pcText[0] == '=')
        return 0;

    static const unsigned int kShift[4] = {0, 4, 2, 0};
    unsigned int uiAccumulator = 0;
    unsigned int uiWritten = 0;
    for (unsigned int i = 0; pcText[i] != '\0' && pcText[i] != '='; ++i)
    {
        unsigned char c = static_cast<unsigned char>(pcText[i]);
        // 'z' - '+' is 79, the map's last index; the range test runs first, so no lookup falls
        // outside the map.
        if (c < '+' || c > 'z' || sc_map[c - '+'] == 255)
            return -1;
        uiAccumulator = (uiAccumulator << 6) | sc_map[c - '+'];
        // E.g. "TWE=": T (19), W (22) give 1238, and 1238 >> 4 = 77, 'M'; E (4) gives 79236, and
        // 79236 >> 2 cast to a byte is 97, 'a'.
        unsigned int uiPosition = i % 4;
        if (uiPosition != 0)
        {
            if (uiWritten < uiDestinationSize && pubDestination)
                pubDestination[uiWritten++] =
                    static_cast<unsigned char>(uiAccumulator >> kShift[uiPosition]);
        }
    }
    return static_cast<int>(uiWritten);
}
