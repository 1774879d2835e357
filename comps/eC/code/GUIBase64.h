#ifndef GUIBASE64_H
#define GUIBASE64_H

// Decodes the Base64 text of binary blocks in streamed XML files.
class CGUIBase64
{
public:
    // Decodes text up to its first '=' or its end into at most uiDestinationSize
    // bytes; decoding goes on past a full destination to validate the rest.
    // Returns the bytes written, 0 for an empty text, -1 for a character outside
    // the alphabet (blanks and line breaks included).
    static int Decode(unsigned char* pubDestination, unsigned int uiDestinationSize,
                      const char* pcText);

private:
    static const unsigned char sc_map[80];
};

#endif
