#ifndef FREETYPEENV_H
#define FREETYPEENV_H

#include "core/GUIIDTypes.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYSTEM_H

// What FreeType calls back: its memory goes through the system's heap, and faces
// are read through a stream over files opened from the resource image.
class CFreeTypeEnv
{
public:
    static void* FreeType_AllocFunc(FT_Memory pkMemory, long lSize);
    static void FreeType_FreeFunc(FT_Memory pkMemory, void* pvBlock);
    // A new block with the old block's bytes; on failure the old block stays and
    // the result is null.
    static void* FreeType_ReAllocFunc(FT_Memory pkMemory, long lCurrentSize, long lNewSize, void* pvBlock);

    // Seeks the stream's file to the offset and reads up to ulCount bytes into the
    // buffer; a call without buffer or count only seeks and returns 0.
    static unsigned long FreeType_Stream_IoFunc(FT_Stream pkStream, unsigned long ulOffset, unsigned char* pubBuffer,
                                                unsigned long ulCount);
    // Closes the stream's file and deletes the path copy and the stream record.
    // FreeType calls it when the face goes, and when opening the face failed.
    static void FreeType_CloseStreamFunc(FT_Stream pkStream);

    // Opens the face of the font ID from its registered file. FreeType's error
    // code; cannot-open-stream when nothing is registered or the file is missing.
    static FT_Error LoadRequestedFont(FontResource_t eFontID, FT_Face* ppkFace, FT_Library const* ppkLibrary);

    static bool GetDisableKerning() { return ms_bDisableKerning; }
    static bool GetFakeBoldAndItalic() { return ms_bFakeBoldAndItalic; }

private:
    static bool ms_bDisableKerning;
    static bool ms_bFakeBoldAndItalic;
};

#endif
