// Image files of any bytes, loaded as the graphics wrapper loads them: onto an
// RGB565 screen with transparency in A8, once from a file in memory (the copying
// path) and once in place from a resource image, where the library's own formats
// become bitmaps over the image's bytes; then drawn, so that a bitmap that claims
// more than its bytes hold is caught. Last, decoded into bitmaps that exist
// already, of a size and with flags the first byte chooses.
#include "fuzz/FuzzSupport.h"

#include "comps/eC/code/eC_MemoryFile.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "rudo/eimg/eImg.h"
#include "rudo/rUDO.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_Screen.h"

#include <vector>

namespace
{
rUDO_Screen* Screen()
{
    static rUDO* s_pkLibrary = rUDO::Init();
    static rUDO_Screen* s_pkScreen =
        s_pkLibrary ? s_pkLibrary->CreateScreen(rUDO_BITMAP_RGB565, 16, 16, 1, nullptr, 0) : nullptr;
    return s_pkScreen;
}

// Draws the loaded image onto a small target, whole and from an offset, as the
// graphics wrapper blits an image with its alpha bitmap.
void Draw(rUDO_Screen* pkScreen, const eImg_Bitmap& kImage)
{
    if (!kImage.m_pkColor)
        return;
    rUDO_Bitmap* pkTarget = pkScreen->CreateBitmap(rUDO_BITMAP_RGB565, 24, 20, 0, nullptr);
    if (!pkTarget)
        return;
    const unsigned int uiWidth = kImage.m_pkColor->GetWidth();
    const unsigned int uiHeight = kImage.m_pkColor->GetHeight();
    pkTarget->Blit(kImage.m_pkColor, uiWidth, uiHeight, 0, 0, 0, 0, 0, 255, 0);
    pkTarget->BlitAlpha(kImage.m_pkColor, kImage.m_pkAlpha, uiWidth, uiHeight, 0, 0, -2, 1, 0, 200);
    pkTarget->Blit(kImage.m_pkColor, 16, 16, uiWidth / 2, uiHeight / 2, 3, -1, 0, 128, 0);
    pkTarget->Release();
}

void LoadCopied(rUDO_Screen* pkScreen, const std::vector<unsigned char>& kBytes, unsigned int uiFlags)
{
    eC_MemoryFile kFile(kBytes.empty() ? nullptr : const_cast<unsigned char*>(kBytes.data()),
                        static_cast<unsigned int>(kBytes.size()), eC_File::FS_READACCESS);
    eImg_Bitmap kImage;
    if (eImg::Load_Img(&kFile, pkScreen, &kImage, rUDO_BITMAP_RGB565, rUDO_BITMAP_A8, 0, 0, uiFlags))
        Draw(pkScreen, kImage);
}

// The file as the only file of a resource image, opened in place as the flashed
// image is read.
void LoadInPlace(rUDO_Screen* pkScreen, const std::string& kBytes)
{
    CGUIResourceFileHandler& kHandler = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    std::vector<unsigned char> kPacked;
    if (FuzzInstallFile("image", kBytes, kPacked))
    {
        eC_File* pkFile = kHandler.Open("image", CGUIResourceFileHandler::BUFFERING_IN_PLACE);
        if (pkFile)
        {
            eImg_Bitmap kImage;
            const bool bLoaded =
                eImg::Load_Img(pkFile, pkScreen, &kImage, rUDO_BITMAP_RGB565, rUDO_BITMAP_A8, 0, 0, 0);
            // Bitmaps over the image outlive the file, as they outlive it on the board.
            kHandler.Close(pkFile);
            if (bLoaded)
                Draw(pkScreen, kImage);
        }
    }
    kHandler.DeInit();
}

// Decodes into an existing colour bitmap (and an A8 one) of a chosen size.
void LoadIntoBitmaps(rUDO_Screen* pkScreen, const std::vector<unsigned char>& kBytes, uint8_t ubMode)
{
    const unsigned int uiWidth = 1 + ((ubMode >> 2) & 7);
    const unsigned int uiHeight = 1 + ((ubMode >> 5) & 3);
    rUDO_Bitmap* pkColor = pkScreen->CreateBitmap(rUDO_BITMAP_RGB565, uiWidth, uiHeight, 0, nullptr);
    rUDO_Bitmap* pkAlpha = (ubMode & 0x80) ? pkScreen->CreateBitmap(rUDO_BITMAP_A8, uiWidth, uiHeight, 0, nullptr)
                                           : nullptr;
    if (pkColor)
    {
        eC_MemoryFile kFile(kBytes.empty() ? nullptr : const_cast<unsigned char*>(kBytes.data()),
                            static_cast<unsigned int>(kBytes.size()), eC_File::FS_READACCESS);
        const unsigned int uiFlags = (ubMode & 2) ? eImg::LOAD_DESTINATION_SIZE : 0x40000u;
        eImg::Load_ImgExt(&kFile, pkScreen, pkColor, pkAlpha, uiFlags | (ubMode & eImg::LOAD_DITHER), nullptr);
        pkColor->Release();
    }
    if (pkAlpha)
        pkAlpha->Release();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t uiSize)
{
    FuzzStart();
    rUDO_Screen* pkScreen = Screen();
    if (!pkScreen)
        return 0;
    eImg::Init();
    FuzzInput kInput(pubData, uiSize);
    const uint8_t ubMode = kInput.Byte();
    const std::string kRest = kInput.Rest();
    // Exactly the file's size, so that a read past its end is caught.
    const std::vector<unsigned char> kBytes(kRest.begin(), kRest.end());
    Refusable([&]() { LoadCopied(pkScreen, kBytes, ubMode & eImg::LOAD_DITHER); });
    Refusable([&]() { LoadInPlace(pkScreen, kRest); });
    Refusable([&]() { LoadIntoBitmaps(pkScreen, kBytes, ubMode); });
    return 0;
}
