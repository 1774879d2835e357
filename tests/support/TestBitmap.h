#ifndef TEST_BITMAP_H
#define TEST_BITMAP_H

#include "rUDO.h"
#include "rUDO_Bitmap.h"

#include <cstdint>
#include <cstring>
#include <vector>

// Starts the graphics library for one scope.
class RudoLibraryGuard
{
public:
    RudoLibraryGuard() : m_pkLibrary(rUDO::Init()) {}
    ~RudoLibraryGuard() { rUDO::Exit(); }
    rUDO* Get() const { return m_pkLibrary; }

    RudoLibraryGuard(const RudoLibraryGuard&) = delete;
    RudoLibraryGuard& operator=(const RudoLibraryGuard&) = delete;

private:
    rUDO* m_pkLibrary;
};

// A bitmap of any type ID over its own zeroed memory, for formats whose classes the
// library does not have: it only holds pixels (as a blit source or target) and draws
// nothing itself.
class TestBitmap : public rUDO_Bitmap
{
public:
    TestBitmap(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiBytesPerPixel,
               rUDO_Screen* pkScreen = nullptr)
        : rUDO_Bitmap(uiWidth, uiHeight, 2), m_vMemory(size_t(uiWidth) * uiHeight * uiBytesPerPixel)
    {
        m_uiType = uiType;
        m_pkScreen = pkScreen;
        m_pPixels = m_vMemory.data();
        m_uiPitch = uiWidth * uiBytesPerPixel;
    }

    void* Lock() override
    {
        m_ubLocked = 1;
        return m_pPixels;
    }
    void Unlock(unsigned int, unsigned int, unsigned int, unsigned int) override { m_ubLocked = 0; }
    void DrawLine(const rUDO_Vector2&, const rUDO_Vector2&, unsigned int, unsigned int, float, float) override {}
    void DrawPolygon(const rUDO_Coord2D*, unsigned int, unsigned int, unsigned int) override {}
    void Clear(unsigned int) override {}
    void FillRect(unsigned int, unsigned int, int, int, unsigned int, unsigned int) override {}

    uint32_t Get32(unsigned int uiX, unsigned int uiY) const
    {
        uint32_t uiPixel;
        std::memcpy(&uiPixel, &m_vMemory[size_t(uiY) * m_uiPitch + size_t(uiX) * 4], 4);
        return uiPixel;
    }
    void Set32(unsigned int uiX, unsigned int uiY, uint32_t uiPixel)
    {
        std::memcpy(&m_vMemory[size_t(uiY) * m_uiPitch + size_t(uiX) * 4], &uiPixel, 4);
    }

private:
    std::vector<unsigned char> m_vMemory;
};

#endif
