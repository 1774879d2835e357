#ifndef TEST_BITMAP_H
#define TEST_BITMAP_H

#include "rudo/rUDO.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_Screen.h"

#include <gtest/gtest.h>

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

// A fixture with the library started and one screen of the given type and size, to
// create and own the bitmaps of a test.
template <unsigned int TYPE, unsigned int WIDTH, unsigned int HEIGHT>
class ScreenFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pkScreen = m_kLibrary.Get()->CreateScreen(TYPE, WIDTH, HEIGHT, 1, nullptr, 0);
        ASSERT_NE(nullptr, m_pkScreen);
    }
    void TearDown() override
    {
        if (m_pkScreen != nullptr)
            m_pkScreen->Release();
    }

    RudoLibraryGuard m_kLibrary;
    rUDO_Screen* m_pkScreen = nullptr;
};

// A screen fixture that also makes bitmaps of any type and size on the screen, each
// released when the test ends.
template <unsigned int TYPE, unsigned int WIDTH, unsigned int HEIGHT>
class ScreenBitmapsFixture : public ScreenFixture<TYPE, WIDTH, HEIGHT>
{
protected:
    void TearDown() override
    {
        for (rUDO_Bitmap* pk : m_vOwned)
            pk->Release();
        ScreenFixture<TYPE, WIDTH, HEIGHT>::TearDown();
    }
    rUDO_Bitmap* Make(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight)
    {
        rUDO_Bitmap* pk = this->m_pkScreen->CreateBitmap(uiType, uiWidth, uiHeight, 0, nullptr);
        EXPECT_NE(nullptr, pk);
        if (pk != nullptr)
            m_vOwned.push_back(pk);
        return pk;
    }
    std::vector<rUDO_Bitmap*> m_vOwned;
};

// A bitmap of any type ID over its own zeroed memory, without a screen, that draws
// nothing itself: for tests of what the base class does on its own (clipping, view,
// the renderer registry), apart from any pixel format's behaviour.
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

private:
    std::vector<unsigned char> m_vMemory;
};

#endif
