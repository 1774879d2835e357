#ifndef BENCH_SCREEN_H
#define BENCH_SCREEN_H

// What the drawing benchmarks share: an RGB565 screen of the library cleared to black,
// a pixman r5g6b5 image of the same size over memory of its own, and the solid colour
// pixman composites with (the library's lines and dots draw 0xC08040).
#include "platform/host/HostKernel.h"
#include "rudo/rUDO.h"
#include "rudo/rUDO_Screen.h"

#include <pixman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

struct BenchScreen
{
    rUDO_Screen* m_pkScreen = nullptr;
    unsigned short* m_pusPeer = nullptr;
    pixman_image_t* m_pkPeer = nullptr;
    pixman_image_t* m_pkColor = nullptr;

    // Exits the program, naming it, when the screen or the memory cannot be had.
    void Start(const char* pcProgram, unsigned width, unsigned height)
    {
        HostHeap_Start(64u * 1024u * 1024u);
        rUDO* pkLibrary = rUDO::Init();
        m_pkScreen = pkLibrary != nullptr ? pkLibrary->CreateScreen(rUDO_BITMAP_RGB565, width, height, 1, nullptr, 0)
                                          : nullptr;
        m_pusPeer = static_cast<unsigned short*>(std::aligned_alloc(64, size_t(width) * height * 2));
        if (m_pkScreen == nullptr || m_pusPeer == nullptr)
        {
            std::fprintf(stderr, "ERROR: %s: no screen\n", pcProgram);
            std::exit(1);
        }
        m_pkScreen->Clear(0);
        std::fill(m_pusPeer, m_pusPeer + size_t(width) * height, 0);
        m_pkPeer = pixman_image_create_bits(PIXMAN_r5g6b5, int(width), int(height),
                                            reinterpret_cast<uint32_t*>(m_pusPeer), int(width * 2));
        const pixman_color_t kColor = {0xC000, 0x8000, 0x4000, 0xFFFF};
        m_pkColor = pixman_image_create_solid_fill(&kColor);
    }
    unsigned int Color() const { return m_pkScreen->ColorFromARGB(255, 0xC0, 0x80, 0x40); }
    void Stop()
    {
        pixman_image_unref(m_pkColor);
        pixman_image_unref(m_pkPeer);
        m_pkScreen->Release();
        rUDO::Exit();
        std::free(m_pusPeer);
    }
};

#endif
