#include "wrappers/FreeTypeEnv.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/eC_File.h"
#include "comps/eC/code/eC_Memory.h"
#include "comps/eC/code/eC_Platform.h"
#include "comps/eC/code/eC_String.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"

#include <cstring>

// Nothing in the system sets them: kerning is always applied, no style imitated.
bool CFreeTypeEnv::ms_bDisableKerning = false;
bool CFreeTypeEnv::ms_bFakeBoldAndItalic = false;

// FreeType's allocator contract (FT_Alloc_Func) asks only for a block of the size, but
// its cache manager leaves the count of cached bytes unset in the block it takes. From
// memory that held other data the count starts far above any limit and every glyph is
// rendered anew at each use. So every block comes cleared, also the grown part of a
// reallocated one.
void* CFreeTypeEnv::FreeType_AllocFunc(FT_Memory, long lSize)
{
    if (lSize <= 0)
        return nullptr;
    void* pvBlock = eC_Malloc(static_cast<size_t>(lSize));
    if (pvBlock)
        std::memset(pvBlock, 0, static_cast<size_t>(lSize));
    return pvBlock;
}

void CFreeTypeEnv::FreeType_FreeFunc(FT_Memory, void* pvBlock)
{
    eC_Free(pvBlock);
}

void* CFreeTypeEnv::FreeType_ReAllocFunc(FT_Memory, long lCurrentSize, long lNewSize, void* pvBlock)
{
    void* pvNew = lNewSize > 0 ? eC_Malloc(static_cast<size_t>(lNewSize)) : nullptr;
    if (!pvNew)
    {
        eC_PlatformStringOut("FreeType_ReAllocFunc:: Failed to allocate shared memory. \n");
        return nullptr;
    }
    const long lKept = pvBlock && lCurrentSize > 0 ? (lCurrentSize < lNewSize ? lCurrentSize : lNewSize) : 0;
    if (lKept > 0)
        std::memcpy(pvNew, pvBlock, static_cast<size_t>(lKept));
    std::memset(static_cast<unsigned char*>(pvNew) + lKept, 0, static_cast<size_t>(lNewSize - lKept));
    eC_Free(pvBlock);
    return pvNew;
}

unsigned long CFreeTypeEnv::FreeType_Stream_IoFunc(FT_Stream pkStream, unsigned long ulOffset,
                                                   unsigned char* pubBuffer, unsigned long ulCount)
{
    eC_File* pkFile = static_cast<eC_File*>(pkStream->descriptor.pointer);
    if (!pkFile)
        return 0;
    pkFile->Seek(static_cast<unsigned int>(ulOffset), eC_File::FS_SEEK_SET);
    if (!pubBuffer || ulCount == 0)
        return 0;
    return pkFile->Read8(pubBuffer, static_cast<unsigned int>(ulCount));
}

void CFreeTypeEnv::FreeType_CloseStreamFunc(FT_Stream pkStream)
{
    if (!pkStream)
        return;
    eC_File* pkFile = static_cast<eC_File*>(pkStream->descriptor.pointer);
    if (pkFile)
        CGUIComponentManager::GetInstance().GetResourceFileHandler().Close(pkFile);
    delete static_cast<eC_String*>(pkStream->pathname.pointer);
    delete pkStream;
}

FT_Error CFreeTypeEnv::LoadRequestedFont(FontResource_t eFontID, FT_Face* ppkFace, FT_Library const* ppkLibrary)
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    const eC_String kPath = kRegistry.GetResourceManager().GetFontPath(eFontID);
    if (kPath.IsEmpty())
        return FT_Err_Cannot_Open_Stream;
    CGUIResourceFileHandler& kFiles = kRegistry.GetResourceFileHandler();
    eC_File* pkFile = kFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_IN_PLACE);
    if (!pkFile)
        return FT_Err_Cannot_Open_Stream;
    if (!pkFile->IsOpen())
    {
        kFiles.Close(pkFile);
        return FT_Err_Cannot_Open_Stream;
    }

    FT_Stream pkStream = new FT_StreamRec;
    eC_String* pkPathCopy = pkStream ? new eC_String(kPath) : nullptr;
    if (!pkPathCopy)
    {
        delete pkStream;
        kFiles.Close(pkFile);
        CGUITextIntake::Say(nullptr, "out of memory id: %d!!\n", static_cast<int>(eFontID));
        return FT_Err_Out_Of_Memory;
    }
    std::memset(pkStream, 0, sizeof(*pkStream));
    pkStream->size = pkFile->GetFilesize();
    pkStream->pos = 1;
    pkStream->descriptor.pointer = pkFile;
    pkStream->pathname.pointer = pkPathCopy;
    pkStream->read = &FreeType_Stream_IoFunc;
    pkStream->close = &FreeType_CloseStreamFunc;

    FT_Open_Args kArgs;
    std::memset(&kArgs, 0, sizeof(kArgs));
    kArgs.flags = FT_OPEN_STREAM;
    kArgs.stream = pkStream;
    // From here the stream belongs to FreeType, which closes it through the close
    // callback, also when the face cannot be opened.
    const FT_Error iError = FT_Open_Face(*ppkLibrary, &kArgs, 0, ppkFace);
    if (FT_ERROR_BASE(iError) == FT_Err_Out_Of_Memory)
        CGUITextIntake::Say(nullptr, "out of memory id: %d!!\n", static_cast<int>(eFontID));
    else if (iError != 0)
        CGUITextIntake::Say("CFreeTypeEnv::LoadRequestedFont",
                            "FreeType returned error code %d. Could not load font with id %d\n",
                            static_cast<int>(iError), static_cast<int>(eFontID));
    return iError;
}
