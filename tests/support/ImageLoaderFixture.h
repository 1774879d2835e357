#ifndef IMAGE_LOADER_FIXTURE_H
#define IMAGE_LOADER_FIXTURE_H

#include "tests/support/TestBitmap.h"
#include "tests/support/TestImages.h"

#include "comps/eC/code/eC_MemoryFile.h"
#include "comps/eC/code/eC_ROMFile.h"
#include "rudo/eimg/eImg.h"

#include <cstdint>
#include <memory>
#include <vector>

// The graphics library with an RGB565 screen and the image loader's decoders, and
// files over exactly sized heap copies of their bytes, so that a read beyond a file
// is caught by the address sanitizer.
class ImageLoaderFixture : public ScreenFixture<rUDO_BITMAP_RGB565, 8, 8>
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        eImg::Init();
    }
    void TearDown() override
    {
        m_vFiles.clear();
        eImg::Exit();
        ScreenFixture::TearDown();
    }

    // A file over a copy of the bytes that lives until the test ends; in place: its
    // bytes are constant memory that readers may use directly.
    eC_File* File(const TestImages::Bytes_t& kBytes, bool bInPlace = false)
    {
        m_vData.emplace_back(new unsigned char[kBytes.empty() ? 1 : kBytes.size()]);
        std::copy(kBytes.begin(), kBytes.end(), m_vData.back().get());
        const unsigned int uiSize = static_cast<unsigned int>(kBytes.size());
        if (bInPlace)
            m_vFiles.emplace_back(new eC_ROMFile(m_vData.back().get(), uiSize));
        else
            m_vFiles.emplace_back(new eC_MemoryFile(m_vData.back().get(), uiSize, eC_File::FS_READACCESS));
        return m_vFiles.back().get();
    }

    // The loader's use by the graphics wrapper: the screen's type, alpha in A8.
    bool Load(eImg_Bitmap& rkImage, const TestImages::Bytes_t& kBytes, bool bInPlace = false)
    {
        return eImg::Load_Img(File(kBytes, bInPlace), m_pkScreen, &rkImage, rUDO_BITMAP_RGB565, rUDO_BITMAP_A8, 0, 0,
                              0);
    }

    static std::vector<uint16_t> Colors(rUDO_Bitmap* pkBitmap)
    {
        return Pixels<uint16_t>(pkBitmap);
    }
    static std::vector<uint8_t> Alphas(rUDO_Bitmap* pkBitmap)
    {
        return Pixels<uint8_t>(pkBitmap);
    }
    template <typename Pixel_t>
    static std::vector<Pixel_t> Pixels(rUDO_Bitmap* pkBitmap)
    {
        std::vector<Pixel_t> vPixels;
        const unsigned char* pubPixels = static_cast<const unsigned char*>(pkBitmap->GetPixels());
        for (unsigned int y = 0; y < pkBitmap->GetHeight(); ++y)
        {
            const Pixel_t* pRow = reinterpret_cast<const Pixel_t*>(pubPixels + size_t(y) * pkBitmap->GetPitch());
            vPixels.insert(vPixels.end(), pRow, pRow + pkBitmap->GetWidth());
        }
        return vPixels;
    }
    static std::vector<uint16_t> AllToRGB565(const std::vector<uint32_t>& vColors)
    {
        std::vector<uint16_t> vPixels;
        for (uint32_t uiColor : vColors)
            vPixels.push_back(TestImages::ToRGB565(uiColor));
        return vPixels;
    }

private:
    std::vector<std::unique_ptr<unsigned char[]>> m_vData;
    std::vector<std::unique_ptr<eC_File>> m_vFiles;
};

#endif
