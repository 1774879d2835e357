/*
 * Keeps one shared library object alive by counting calls: every Init raises the count, and only
 * the first builds the math tables, the statistics object, the instance and the drawing globals.
 * Every Exit lowers the count, and only the one that brings it back to zero tears those down
 * again. The object holds a singly linked list of renderer factories keyed by ID, where a new ID
 * goes at the head and a repeated ID is refused. It also sizes and frees the pixel memory of
 * bitmaps that own it (flags 0).
 */
#include "rudo/rUDO.h"

#include "comps/eC/code/eDBG_Statistic.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_DebugFont.h"
#include "rudo/raster/neonloops.h"
#include "rudo/rUDO_PolyDraw.h"
#include "rudo/rUDO_Primitive.h"
#include "rudo/rUDO_Screen.h"
#include "rudo/rUDO_Tables.h"

#include "comps/eC/code/eC_Memory.h"
#include "comps/eC/code/eC_Platform.h"

#include <cstdint>

rUDO* rUDO::ms_pkRUDO = nullptr;
unsigned int rUDO::m_uiRefCounter = 0;

rUDO::rUDO() : m_bAbort(false), m_pkRenderers(nullptr) {}

rUDO::~rUDO()
{
    FreeRenderers();
}

rUDO* rUDO::Init()
{
    // The count rises before the existing object is returned, so an Init that finds the object
    // already built still needs its own Exit.
    ++m_uiRefCounter;
    if (ms_pkRUDO != nullptr)
        return ms_pkRUDO;

    eC_MathInitTable();
    g_pkStatistic = new eDBG_Statistic();
    ms_pkRUDO = new rUDO();
    // On failure the statistics object and the count are rolled back, so a later Init starts over
    // from nothing.
    if (ms_pkRUDO == nullptr)
    {
        delete g_pkStatistic;
        g_pkStatistic = nullptr;
        --m_uiRefCounter;
        return nullptr;
    }

    // The geometry constants are constant-initialised and need no step here.
    rUDO_InitLineFilter();
    rUDO_InitGammaRamp(2.2f);
    rUDO_InitPolyDraw();
    rUDO_Primitive::InitGlobals();
    neonloops_init();
    return ms_pkRUDO;
}

void rUDO::Exit()
{
    // An Exit without a matching Init does nothing, so the count cannot wrap below zero.
    if (m_uiRefCounter == 0)
        return;
    --m_uiRefCounter;
    if (m_uiRefCounter != 0 || ms_pkRUDO == nullptr)
        return;

    // The renderers and drawing globals go first, while the instance still exists. ExitInstance
    // runs before delete, and the statistics object is freed last.
    ms_pkRUDO->FreeRenderers();
    rUDO_ExitPolyDraw();
    rUDO_Primitive::RemoveGlobalBuffer();
    DebugFont_Shutdown();
    ms_pkRUDO->ExitInstance();
    delete ms_pkRUDO;
    ms_pkRUDO = nullptr;

    delete g_pkStatistic;
    g_pkStatistic = nullptr;
}

rUDO_Screen* rUDO::CreateScreen(unsigned int uiIdentifier, unsigned int uiType, unsigned int uiWidth,
                                unsigned int uiHeight, unsigned int uiBufferCount, unsigned int)
{
    rUDO_Screen* pkScreen = new rUDO_Screen(this, uiIdentifier, uiType, uiWidth, uiHeight, uiBufferCount);
    // A screen that fails its own validity check is released here, so the caller only ever sees a
    // usable screen or null.
    if (pkScreen != nullptr && !pkScreen->IsValid())
    {
        pkScreen->Release();
        pkScreen = nullptr;
    }
    return pkScreen;
}

rUDO_Screen* rUDO::CreateScreen(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight,
                                unsigned int uiBufferCount, void** ppBuffers, unsigned char ubFlags)
{
    // This overload always uses identifier 1, and its buffers are attached by Init after
    // construction rather than through the constructor.
    rUDO_Screen* pkScreen = new rUDO_Screen(this, 1, uiType, uiWidth, uiHeight);
    if (pkScreen == nullptr)
        return nullptr;
    pkScreen->Init(uiBufferCount, ppBuffers, ubFlags);
    if (!pkScreen->IsValid())
    {
        pkScreen->Release();
        pkScreen = nullptr;
    }
    return pkScreen;
}

bool rUDO::CheckAbortFlag()
{
    return m_bAbort;
}

rUDO_Renderer* rUDO::CreateRenderer(unsigned int uiRendererID, rUDO_Bitmap* pkBitmap)
{
    // The first entry with the ID decides the result. A registered ID with a null factory gives
    // null, the same as an unknown ID.
    for (RendererEntry_t* pkEntry = m_pkRenderers; pkEntry != nullptr; pkEntry = pkEntry->pkNext)
    {
        if (pkEntry->uiID == uiRendererID)
            return pkEntry->pfnFactory != nullptr ? pkEntry->pfnFactory(pkBitmap) : nullptr;
    }
    return nullptr;
}

bool rUDO::InternalRegisterRenderer(unsigned int uiRendererID, RendererFactory_t pfnFactory)
{
    for (RendererEntry_t* pkEntry = m_pkRenderers; pkEntry != nullptr; pkEntry = pkEntry->pkNext)
    {
        if (pkEntry->uiID == uiRendererID)
            return false;
    }
    // New entries are pushed at the head; the loop above has already refused a duplicate ID.
    RendererEntry_t* pkEntry = new RendererEntry_t{uiRendererID, pfnFactory, m_pkRenderers};
    if (pkEntry == nullptr)
        return false;
    m_pkRenderers = pkEntry;
    return true;
}

void rUDO::FreeRenderers()
{
    // Both the destructor and Exit run this, so the second run finds an empty list and does
    // nothing.
    while (m_pkRenderers != nullptr)
    {
        RendererEntry_t* pkNext = m_pkRenderers->pkNext;
        delete m_pkRenderers;
        m_pkRenderers = pkNext;
    }
}

void* rUDO::AllocBitmapBuffer(unsigned int uiType, unsigned char ubFlags, unsigned int uiWidth,
                              unsigned int uiHeight)
{
    if (ubFlags != 0 || uiWidth > rUDO_BITMAP_MAX_SIDE || uiHeight > rUDO_BITMAP_MAX_SIDE)
        return nullptr;
    // The product is taken in 64 bits so that it cannot wrap. Type 1 at 100×50 needs 4 × 5000 =
    // 20000 bytes. Type 9 at 10×3 needs 30 / 8 = 3 bytes, truncated.
    uint64_t uiPixels = uint64_t(uiWidth) * uiHeight;
    uint64_t uiBytes = 0;
    switch (uiType)
    {
    case 1:
    case 4:
        uiBytes = 4 * uiPixels;
        break;
    case 5:
    case 8:
        uiBytes = uiPixels;
        break;
    case 6:
    case 7:
    case 10:
        uiBytes = 2 * uiPixels;
        break;
    case 9:
        uiBytes = uiPixels / 8;
        break;
    default:
        // The run-length types live in their own blocks; other types have no size.
        return nullptr;
    }
    // A zero size gives null instead of an empty block, for example a zero side, or type 9 at 3×2
    // where 6 / 8 = 0.
    return uiBytes != 0 ? eC_Malloc(static_cast<size_t>(uiBytes)) : nullptr;
}

void rUDO::FreeBitmapBuffer(void* pMemory, unsigned char ubFlags)
{
    // Only flags 0 are freed, because AllocBitmapBuffer hands out memory only for flags 0.
    if (pMemory != nullptr && ubFlags == 0)
        eC_Free(pMemory);
}

int rUDO::GetKey()
{
    return 0;
}

int rUDO::GetMouse(int&, int&)
{
    return 0;
}

void rUDO::GetMousePos(int&, int&) {}

void rUDO::InitInstance() {}

void rUDO::ExitInstance() {}
