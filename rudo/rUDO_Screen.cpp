/*
 * Makes a bitmap that stands for one to MAX_BUFFERS buffer bitmaps, which it creates and owns.
 * Every drawing and blit call is passed on to the active buffer. The screen's own pixel pointer,
 * pitch and lock flag are copied from that buffer whenever it changes or is locked. Flip,
 * ShowBuffer and SetActiveBuffer choose which buffer is drawn into and which is shown, while clip
 * rectangle, view and prescale settings go to the screen and to every buffer alike. For ARGB32
 * screens the constructor builds a 256×256 table that PostDivideARGB32 uses to turn premultiplied
 * pixels back into straight ones, and SetUpBuffers places the texture-frame block and publishes it
 * through the render state.
 */
#include "rudo/rUDO_Screen.h"

#include "rudo/rUDO.h"
#include "rudo/rUDO_BitmapFactory.h"
#include "rudo/rUDO_Pattern.h"
#include "rudo/rUDO_Polygon_TextureFrame.h"
#include "rudo/rUDO_Primitive.h"
#include "rudo/rUDO_Texture.h"

#include "comps/eC/code/eC_Memory.h"
#include "comps/eC/code/eC_Platform.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace
{
// Reads four bytes through memcpy, so the pixel address needs no uint32_t alignment.
uint32_t LoadPixel32(const unsigned char* pubPixel)
{
    uint32_t uiPixel;
    std::memcpy(&uiPixel, pubPixel, sizeof uiPixel);
    return uiPixel;
}

void StorePixel32(unsigned char* pubPixel, uint32_t uiPixel)
{
    std::memcpy(pubPixel, &uiPixel, sizeof uiPixel);
}
}

rUDO_Screen::rUDO_Screen(rUDO* pkLibrary, unsigned int uiIdentifier, unsigned int uiType, unsigned int uiWidth,
                         unsigned int uiHeight)
    : rUDO_Bitmap(uiWidth, uiHeight, 0), m_pubUnpremultiply(nullptr), m_pTextureFrame(nullptr),
      m_uiIdentifier(uiIdentifier), m_apkBuffers{}, m_uiBufferCount(0), m_uiDisplay(0), m_uiActive(0),
      m_bValid(true), m_pkLibrary(pkLibrary)
{
    m_uiType = uiType;
    // A screen reports itself as its own screen, and its render state reports it as owner;
    // SetUpBuffers sets both again.
    m_pkScreen = this;
    m_kRenderState.SetOwner(this);

    // Row a holds, for each straight value v, min(255, v×255/a) truncated: with a = 128, v = 64
    // gives 127 and v = 32 gives 63; with a = 100, v = 150 would give 382 and is clamped to 255.
    if (uiType == rUDO_BITMAP_ARGB32)
    {
        m_pubUnpremultiply = static_cast<unsigned char*>(eC_Malloc(256 * 256));
        if (m_pubUnpremultiply == nullptr)
        {
            // Without the table the screen is marked invalid, and the buffer-count constructor
            // then sets up no buffers.
            m_bValid = false;
            return;
        }
        for (unsigned int a = 0; a < 256; ++a)
        {
            unsigned char* pubRow = m_pubUnpremultiply + a * 256;
            // Value 0 maps to 0 in every row, so the loop below starts at 1.
            pubRow[0] = 0;
            // Zero alpha has no inverse, so its row maps every value to 0.
            if (a == 0)
            {
                std::memset(pubRow, 0, 256);
                continue;
            }
            // 255/a is taken as a float, so the conversion below truncates v × 255/a rather than
            // rounding it.
            float fFactor = 255.0f / static_cast<float>(a);
            for (unsigned int v = 1; v < 256; ++v)
            {
                // v × 255/a stays below 65026, so the conversion is in range.
                unsigned int uiValue = static_cast<unsigned int>(static_cast<float>(v) * fFactor);
                pubRow[v] = static_cast<unsigned char>(uiValue < 255 ? uiValue : 255);
            }
        }
    }
}

rUDO_Screen::rUDO_Screen(rUDO* pkLibrary, unsigned int uiIdentifier, unsigned int uiType, unsigned int uiWidth,
                         unsigned int uiHeight, unsigned int uiBufferCount)
    : rUDO_Screen(pkLibrary, uiIdentifier, uiType, uiWidth, uiHeight)
{
    // Buffers are created only when the ARGB32 table, where one is needed, could be allocated.
    if (m_bValid)
        SetUpBuffers(uiBufferCount, nullptr, 0);
}

rUDO_Screen::~rUDO_Screen()
{
    // Every buffer bitmap is released before the blocks the screen allocated itself are freed.
    ReleaseBuffers();
    eC_Free(m_pubUnpremultiply);
    eC_Free(m_pTextureFrame);
    // The screen's own pixels are the active buffer's, which released them.
    m_pPixels = nullptr;
}

int rUDO_Screen::Init(unsigned int uiBufferCount, void** ppBuffers, unsigned char ubFlags)
{
    // Init fixes the identifier at 1 and returns 0 whatever the setup gives; a failure shows only
    // in m_bValid.
    m_uiIdentifier = 1;
    SetUpBuffers(uiBufferCount, ppBuffers, ubFlags);
    return 0;
}

void rUDO_Screen::ReleaseBuffers()
{
    // Each slot is nulled and the count reset, so a second call releases nothing twice.
    for (unsigned int i = 0; i < m_uiBufferCount; ++i)
    {
        if (m_apkBuffers[i] != nullptr)
            m_apkBuffers[i]->Release();
        m_apkBuffers[i] = nullptr;
    }
    m_uiBufferCount = 0;
}

void rUDO_Screen::SetUpBuffers(unsigned int uiBufferCount, void** ppBuffers, unsigned char ubFlags)
{
    // Buffers from an earlier setup are released first, so a screen can be set up again with
    // another count or other memory.
    ReleaseBuffers();
    m_kRenderState.SetOwner(this);
    m_pkScreen = this;

    // A screen needs at least one buffer to draw into, and has room for eight.
    if (uiBufferCount == 0 || uiBufferCount > MAX_BUFFERS)
    {
        // A count of 0 or above MAX_BUFFERS marks the screen invalid and leaves it with no
        // buffers.
        m_bValid = false;
        return;
    }
    m_uiBufferCount = uiBufferCount;
    for (unsigned int i = 0; i < uiBufferCount; ++i)
    {
        // With ppBuffers, buffer i is created over the caller's memory block i; otherwise no
        // memory is passed to the factory.
        void* pMemory = ppBuffers != nullptr ? ppBuffers[i] : nullptr;
        m_apkBuffers[i] = CreateBitmap(m_uiType, m_uiWidth, m_uiHeight, ubFlags, pMemory);
        // A screen with a missing buffer would draw into nothing.
        if (m_apkBuffers[i] == nullptr)
            m_bValid = false;
    }
    // One failed buffer releases them all, so whenever a count is kept, every slot below it is
    // non-null, which the loops over m_apkBuffers rely on.
    if (!m_bValid)
    {
        ReleaseBuffers();
        return;
    }

    // The screen takes its pitch from buffer 0 here, then from the active buffer through
    // CopyBitmapProperties.
    m_uiPitch = m_apkBuffers[0]->GetPitch();
    m_uiActive = 0;
    // The displayed buffer is the one before the active one, wrapping: with three buffers, active
    // 0 and display 2; Flip keeps that relation.
    m_uiDisplay = uiBufferCount - 1;
    CopyBitmapProperties(m_apkBuffers[m_uiActive]);

    // A repeated setup reuses the frame block that is already allocated and only constructs it
    // afresh in place.
    void* pFrame = m_pTextureFrame != nullptr ? m_pTextureFrame : eC_Malloc(sizeof(rUDO_Polygon_TextureFrame));
    if (pFrame == nullptr)
    {
        m_bValid = false;
        return;
    }
    m_pTextureFrame = new (pFrame) rUDO_Polygon_TextureFrame();
    // The cached frame is marked out of date before the new block is published as state 31.
    m_kRenderState.Set(rUDO_RenderState::rUDO_RS_TEXFRAMEVALID, false);
    m_kRenderState.Set(rUDO_RenderState::rUDO_RS_TEXFRAME, static_cast<void*>(m_pTextureFrame));
}

rUDO_Bitmap* rUDO_Screen::CreateBitmap(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight,
                                       unsigned char ubFlags, void* pPixels)
{
    return rUDO_BitmapFactory::Create(this, uiType, uiWidth, uiHeight, ubFlags, pPixels);
}

rUDO_Bitmap* rUDO_Screen::CreateBoundedBitmap(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight,
                                              unsigned char ubFlags, void* pMemory, size_t uiMemorySize)
{
    // The bounded form also passes the size of the caller's memory block to the factory.
    return rUDO_BitmapFactory::Create(this, uiType, uiWidth, uiHeight, ubFlags, pMemory, uiMemorySize);
}

rUDO_Texture* rUDO_Screen::CreateTexture(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight,
                                         int iLevels)
{
    rUDO_Texture* pkTexture = new rUDO_Texture(this, uiType, uiWidth, uiHeight, iLevels);
    // A texture that reports itself invalid after construction is deleted, so the caller gets null
    // instead.
    if (pkTexture != nullptr && !pkTexture->IsValid())
    {
        delete pkTexture;
        pkTexture = nullptr;
    }
    return pkTexture;
}

rUDO_Pattern* rUDO_Screen::CreatePattern(unsigned int* puiColors, unsigned int uiCount, rUDO_Bitmap* pkBitmap)
{
    // A null bitmap binds the pattern to the screen itself.
    return new rUDO_Pattern(puiColors, uiCount, pkBitmap != nullptr ? pkBitmap : this);
}

rUDO_Primitive* rUDO_Screen::CreatePrimitive(unsigned int uiFormat, unsigned int uiCount, unsigned int)
{
    // The third argument is not used; a primitive whose buffer the heap could not hold still comes
    // back non-null, with a vertex count of 0.
    return new rUDO_Primitive(this, uiFormat, uiCount);
}

rUDO_Bitmap* rUDO_Screen::GetActiveBitmap()
{
    return Active();
}

rUDO_Bitmap* rUDO_Screen::GetDisplayBitmap()
{
    // Null while the screen has no buffers, as after a failed setup.
    return m_uiBufferCount != 0 ? m_apkBuffers[m_uiDisplay] : nullptr;
}

rUDO_Bitmap* rUDO_Screen::GetBuffer(unsigned int uiIndex)
{
    // Indices at or beyond the buffer count give null.
    return uiIndex < m_uiBufferCount ? m_apkBuffers[uiIndex] : nullptr;
}

void rUDO_Screen::ShowBuffer(unsigned int uiIndex)
{
    // An index outside the buffers leaves the displayed buffer as it is; the base form only
    // records the index.
    if (uiIndex < m_uiBufferCount)
        m_uiDisplay = uiIndex;
}

void rUDO_Screen::SetActiveBuffer(unsigned int uiIndex)
{
    // Out-of-range indices are ignored; a valid one sends all drawing and the screen's mirrored
    // pixels to that buffer without changing what is shown.
    if (uiIndex >= m_uiBufferCount)
        return;
    m_uiActive = uiIndex;
    CopyBitmapProperties(m_apkBuffers[uiIndex]);
}

void rUDO_Screen::Flip(unsigned int)
{
    if (m_uiBufferCount == 0)
        return;
    // The displayed buffer is always the one before the active one: with two buffers
    // the one just drawn is shown and the other becomes the drawing target.
    if (++m_uiActive >= m_uiBufferCount)
        m_uiActive = 0;
    // The display index wraps the same way: with three buffers, active 0 and display 2 become
    // active 1 and display 0.
    if (++m_uiDisplay >= m_uiBufferCount)
        m_uiDisplay = 0;
    // The index moves here whatever ShowBuffer does: a subclass's ShowBuffer is the hook
    // that shows the new buffer, and need not keep the index itself.
    ShowBuffer(m_uiDisplay);
    // The screen's pixels then follow the new active buffer, so later screen-level reads see it.
    CopyBitmapProperties(m_apkBuffers[m_uiActive]);
}

void rUDO_Screen::CopyBuffer(int iX, int iY, int iWidth, int iHeight)
{
    // Copies a rectangle of the displayed buffer into the active buffer at the same position,
    // opaque (alpha 255) and with no flags, so that the active buffer matches what is shown there.
    rUDO_Bitmap* pkActive = Active();
    rUDO_Bitmap* pkDisplay = GetDisplayBitmap();
    // Nothing happens without buffers or for a zero or negative width or height.
    if (pkActive == nullptr || iWidth <= 0 || iHeight <= 0)
        return;
    pkActive->Lock();
    pkActive->Blit(pkDisplay, static_cast<unsigned int>(iWidth), static_cast<unsigned int>(iHeight),
                   static_cast<unsigned int>(iX), static_cast<unsigned int>(iY), iX, iY, 0, 255, 0);
    pkActive->Unlock(0, 0, 0, 0);
}

void rUDO_Screen::CopyBitmapProperties(rUDO_Bitmap* pkBitmap)
{
    // Mirrors the pixel pointer, pitch and lock flag of the given buffer; Lock, SetActiveBuffer,
    // Flip and SetUpBuffers call it so that the screen, read as a bitmap, shows the active buffer.
    if (pkBitmap == nullptr)
        return;
    m_pPixels = pkBitmap->GetPixels();
    m_uiPitch = pkBitmap->GetPitch();
    m_ubLocked = pkBitmap->IsLocked() ? 1 : 0;
}

void rUDO_Screen::PostDivideARGB32(rUDO_Bitmap* pkPremultiplied, unsigned int uiSrcX, unsigned int uiSrcY,
                                   int iDstX, int iDstY, unsigned int uiWidth, unsigned int uiHeight)
{
    if (pkPremultiplied == nullptr)
        return;
    // The source must be a locked ARGB32 bitmap, and so must the target, which is the active
    // buffer; an unlocked bitmap is reported on the platform output, and any other mismatch
    // returns silently.
    if (!pkPremultiplied->IsLocked())
    {
        eC_PlatformStringOut("[---] rUDO_Screen::PostDivideARGB32: pkBitmapPremul is not locked !\n");
        return;
    }
    if (pkPremultiplied->GetType() != rUDO_BITMAP_ARGB32)
        return;
    rUDO_Bitmap* pkTarget = GetBuffer(m_uiActive);
    if (pkTarget == nullptr)
        return;
    if (!pkTarget->IsLocked())
    {
        eC_PlatformStringOut("[---] rUDO_Screen::PostDivideARGB32: active screen buffer is not locked !\n");
        return;
    }
    if (pkTarget->GetType() != rUDO_BITMAP_ARGB32 || m_pubUnpremultiply == nullptr)
        return;
    // Nothing is drawn when ClipBlitrect reports nothing left to draw or the height is zero.
    if (!pkTarget->ClipBlitrect(pkPremultiplied, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY) || uiHeight == 0)
        return;

    const unsigned char* pubSrcRow = pkPremultiplied->PixelAt(uiSrcX, uiSrcY);
    unsigned char* pubDstRow = pkTarget->PixelAt(static_cast<unsigned int>(iDstX), static_cast<unsigned int>(iDstY));
    for (unsigned int y = 0; y < uiHeight; ++y)
    {
        for (unsigned int x = 0; x < uiWidth; ++x)
        {
            // Each pixel keeps its alpha and looks up its three channels in that alpha's row:
            // 0x80404020 has a = 128, r = g = 64 and b = 32, and becomes 0x807F7F3F.
            uint32_t uiPixel = LoadPixel32(pubSrcRow + 4 * x);
            uint32_t a = uiPixel >> 24;
            const unsigned char* pubRow = m_pubUnpremultiply + a * 256;
            uint32_t r = pubRow[(uiPixel >> 16) & 0xFF];
            uint32_t g = pubRow[(uiPixel >> 8) & 0xFF];
            uint32_t b = pubRow[uiPixel & 0xFF];
            StorePixel32(pubDstRow + 4 * x, (a << 24) | (r << 16) | (g << 8) | b);
        }
        // Rows advance by each bitmap's own pitch, since source and target may differ in row
        // length.
        pubSrcRow += pkPremultiplied->GetPitch();
        pubDstRow += pkTarget->GetPitch();
    }
}

void* rUDO_Screen::Lock()
{
    // Gives null without buffers; otherwise it locks the active buffer and refreshes the mirrored
    // properties afterwards, so that the screen's pixel pointer and lock flag follow the buffer's.
    rUDO_Bitmap* pkActive = Active();
    if (pkActive == nullptr)
        return nullptr;
    void* pPixels = pkActive->Lock();
    CopyBitmapProperties(pkActive);
    return pPixels;
}

void rUDO_Screen::Unlock(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2)
{
    if (rUDO_Bitmap* pkActive = Active())
        pkActive->Unlock(uiX1, uiY1, uiX2, uiY2);
}

void rUDO_Screen::Blit(rUDO_Bitmap* pkSource, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                       unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags, unsigned char ubAlpha,
                       unsigned int uiColorKey)
{
    // This and every drawing call below hand their arguments unchanged to the active buffer and do
    // nothing when there is none.
    if (rUDO_Bitmap* pkActive = Active())
        pkActive->Blit(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiFlags, ubAlpha, uiColorKey);
}

void rUDO_Screen::BlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiWidth,
                            unsigned int uiHeight, unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY,
                            unsigned int uiFlags, unsigned char ubAlpha)
{
    if (rUDO_Bitmap* pkActive = Active())
        pkActive->BlitAlpha(pkSource, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiFlags, ubAlpha);
}

void rUDO_Screen::BlitColor(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                            unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor, unsigned int uiFlags,
                            unsigned char ubAlpha)
{
    if (rUDO_Bitmap* pkActive = Active())
        pkActive->BlitColor(pkMask, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiColor, uiFlags, ubAlpha);
}

void rUDO_Screen::Blit2Color(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight,
                             unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor1,
                             unsigned int uiColor2, unsigned int uiFlags, unsigned char ubAlpha)
{
    if (rUDO_Bitmap* pkActive = Active())
        pkActive->Blit2Color(pkMask, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiColor1, uiColor2, uiFlags,
                             ubAlpha);
}

void rUDO_Screen::StretchBlit(rUDO_Bitmap* pkSource, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                              unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiDstWidth,
                              unsigned int uiDstHeight, int iDstX, int iDstY, unsigned int uiFlags,
                              unsigned char ubAlpha, unsigned int uiColorKey)
{
    if (rUDO_Bitmap* pkActive = Active())
        pkActive->StretchBlit(pkSource, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX,
                              iDstY, uiFlags, ubAlpha, uiColorKey);
}

void rUDO_Screen::StretchBlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiSrcWidth,
                                   unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY,
                                   unsigned int uiDstWidth, unsigned int uiDstHeight, int iDstX, int iDstY,
                                   unsigned int uiFlags, unsigned char ubAlpha)
{
    if (rUDO_Bitmap* pkActive = Active())
        pkActive->StretchBlitAlpha(pkSource, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth,
                                   uiDstHeight, iDstX, iDstY, uiFlags, ubAlpha);
}

void rUDO_Screen::StretchBlitColor(rUDO_Bitmap* pkMask, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                                   unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiDstWidth,
                                   unsigned int uiDstHeight, int iDstX, int iDstY, unsigned int uiColor,
                                   unsigned int uiFlags, unsigned char ubAlpha)
{
    if (rUDO_Bitmap* pkActive = Active())
        pkActive->StretchBlitColor(pkMask, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX,
                                   iDstY, uiColor, uiFlags, ubAlpha);
}

void rUDO_Screen::StretchBlit2Color(rUDO_Bitmap* pkMask, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                                    unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiDstWidth,
                                    unsigned int uiDstHeight, int iDstX, int iDstY, unsigned int uiColor1,
                                    unsigned int uiColor2, unsigned int uiFlags, unsigned char ubAlpha)
{
    if (rUDO_Bitmap* pkActive = Active())
        pkActive->StretchBlit2Color(pkMask, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                                    iDstX, iDstY, uiColor1, uiColor2, uiFlags, ubAlpha);
}

void rUDO_Screen::RotBlit(rUDO_Bitmap* pkSource, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                          unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX, float fCenterY, float fAngle,
                          unsigned int uiFlags, float fScaleX, float fScaleY, float fPivotU, float fPivotV,
                          unsigned char ubAlpha, unsigned int uiColorKey)
{
    if (rUDO_Bitmap* pkActive = Active())
        pkActive->RotBlit(pkSource, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, fCenterX, fCenterY, fAngle, uiFlags,
                          fScaleX, fScaleY, fPivotU, fPivotV, ubAlpha, uiColorKey);
}

void rUDO_Screen::RotBlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiSrcWidth,
                               unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX,
                               float fCenterY, float fAngle, unsigned int uiFlags, float fScaleX, float fScaleY,
                               float fPivotU, float fPivotV, unsigned char ubAlpha)
{
    if (rUDO_Bitmap* pkActive = Active())
        pkActive->RotBlitAlpha(pkSource, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, fCenterX, fCenterY,
                               fAngle, uiFlags, fScaleX, fScaleY, fPivotU, fPivotV, ubAlpha);
}

void rUDO_Screen::RotBlitColor(rUDO_Bitmap* pkMask, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                               unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX, float fCenterY,
                               unsigned int uiColor, float fAngle, unsigned int uiFlags, float fScaleX,
                               float fScaleY, float fPivotU, float fPivotV, unsigned char ubAlpha)
{
    if (rUDO_Bitmap* pkActive = Active())
        pkActive->RotBlitColor(pkMask, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, fCenterX, fCenterY, uiColor,
                               fAngle, uiFlags, fScaleX, fScaleY, fPivotU, fPivotV, ubAlpha);
}

void rUDO_Screen::RotBlit2Color(rUDO_Bitmap* pkMask, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                                unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX, float fCenterY,
                                unsigned int uiColor1, unsigned int uiColor2, float fAngle, unsigned int uiFlags,
                                float fScaleX, float fScaleY, float fPivotU, float fPivotV, unsigned char ubAlpha)
{
    if (rUDO_Bitmap* pkActive = Active())
        pkActive->RotBlit2Color(pkMask, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, fCenterX, fCenterY, uiColor1,
                                uiColor2, fAngle, uiFlags, fScaleX, fScaleY, fPivotU, fPivotV, ubAlpha);
}

void rUDO_Screen::DrawLine(const rUDO_Vector2& kStart, const rUDO_Vector2& kEnd, unsigned int uiColor,
                           unsigned int uiFlags, float fStartWidth, float fEndWidth)
{
    if (rUDO_Bitmap* pkActive = Active())
        pkActive->DrawLine(kStart, kEnd, uiColor, uiFlags, fStartWidth, fEndWidth);
}

void rUDO_Screen::DrawPolygon(const rUDO_Coord2D* pkPoints, unsigned int uiCount, unsigned int uiColor,
                              unsigned int uiFlags)
{
    if (rUDO_Bitmap* pkActive = Active())
        pkActive->DrawPolygon(pkPoints, uiCount, uiColor, uiFlags);
}

void rUDO_Screen::DrawDot(float fX, float fY, float fRadius, unsigned int uiColor, unsigned int uiFlags)
{
    if (rUDO_Bitmap* pkActive = Active())
        pkActive->DrawDot(fX, fY, fRadius, uiColor, uiFlags);
}

void rUDO_Screen::DrawPrimitive(rUDO_Primitive* pkPrimitive, unsigned int uiFlags)
{
    // Each DrawPrimitive form passes the primitive, with its matrix and offset when given, to the
    // active buffer's matching form.
    rUDO_Bitmap* pkActive = Active();
    if (pkActive != nullptr)
        pkActive->DrawPrimitive(pkPrimitive, uiFlags);
}

void rUDO_Screen::DrawPrimitive(rUDO_Primitive* pkPrimitive, const rUDO_Matrix2& rkMatrix,
                                const rUDO_Vector2& rkOffset, unsigned int uiFlags)
{
    rUDO_Bitmap* pkActive = Active();
    if (pkActive != nullptr)
        pkActive->DrawPrimitive(pkPrimitive, rkMatrix, rkOffset, uiFlags);
}

void rUDO_Screen::DrawPrimitive(rUDO_Primitive* pkPrimitive, const rUDO_Matrix3& rkMatrix,
                                const rUDO_Vector3& rkOffset, unsigned int uiFlags)
{
    rUDO_Bitmap* pkActive = Active();
    if (pkActive != nullptr)
        pkActive->DrawPrimitive(pkPrimitive, rkMatrix, rkOffset, uiFlags);
}

void rUDO_Screen::Clear(unsigned int uiColor)
{
    if (rUDO_Bitmap* pkActive = Active())
        pkActive->Clear(uiColor);
}

void rUDO_Screen::FillRect(unsigned int uiWidth, unsigned int uiHeight, int iX, int iY, unsigned int uiColor,
                           unsigned int uiFlags)
{
    if (rUDO_Bitmap* pkActive = Active())
        pkActive->FillRect(uiWidth, uiHeight, iX, iY, uiColor, uiFlags);
}

unsigned int rUDO_Screen::GetPalette(unsigned int uiIndex)
{
    rUDO_Bitmap* pkActive = Active();
    // Without buffers the colour queries give 0 and ColorToRGB gives false; otherwise the results
    // follow the active buffer's pixel format.
    return pkActive != nullptr ? pkActive->GetPalette(uiIndex) : 0;
}

unsigned int rUDO_Screen::ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const
{
    rUDO_Bitmap* pkActive = Active();
    return pkActive != nullptr ? pkActive->ColorFromRGB(ubR, ubG, ubB) : 0;
}

unsigned int rUDO_Screen::ColorFromARGB(unsigned char ubA, unsigned char ubR, unsigned char ubG,
                                        unsigned char ubB) const
{
    rUDO_Bitmap* pkActive = Active();
    return pkActive != nullptr ? pkActive->ColorFromARGB(ubA, ubR, ubG, ubB) : 0;
}

bool rUDO_Screen::ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                             unsigned char& rubB) const
{
    rUDO_Bitmap* pkActive = Active();
    return pkActive != nullptr && pkActive->ColorToRGB(uiColor, rubR, rubG, rubB);
}

void rUDO_Screen::DebugText(const char* pcText, unsigned int uiX, unsigned int uiY, unsigned int uiColor)
{
    if (rUDO_Bitmap* pkActive = Active())
        pkActive->DebugText(pcText, uiX, uiY, uiColor);
}

void rUDO_Screen::SetCliprect(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2)
{
    // The screen's own rectangle is set first and then each buffer's, so whichever buffer Flip or
    // SetActiveBuffer makes active already clips the same way.
    rUDO_Bitmap::SetCliprect(uiX1, uiY1, uiX2, uiY2);
    for (unsigned int i = 0; i < m_uiBufferCount; ++i)
        m_apkBuffers[i]->SetCliprect(uiX1, uiY1, uiX2, uiY2);
}

void rUDO_Screen::SetEmptyCliprect()
{
    rUDO_Bitmap::SetEmptyCliprect();
    for (unsigned int i = 0; i < m_uiBufferCount; ++i)
        m_apkBuffers[i]->SetEmptyCliprect();
}

void rUDO_Screen::SetView(float fAspect, const rUDO_Vector2& kScale, const rUDO_Vector2& kOffset, float fNear,
                          float fFar, float fFieldOfView)
{
    // View and prescale settings likewise go to the screen and to every buffer.
    rUDO_Bitmap::SetView(fAspect, kScale, kOffset, fNear, fFar, fFieldOfView);
    for (unsigned int i = 0; i < m_uiBufferCount; ++i)
        m_apkBuffers[i]->SetView(fAspect, kScale, kOffset, fNear, fFar, fFieldOfView);
}

void rUDO_Screen::RecalculatePrescaleMatrix(unsigned int uiWidth, unsigned int uiHeight, float fNear, float fFar,
                                            float fFieldOfViewX, float fFieldOfViewY)
{
    rUDO_Bitmap::RecalculatePrescaleMatrix(uiWidth, uiHeight, fNear, fFar, fFieldOfViewX, fFieldOfViewY);
    for (unsigned int i = 0; i < m_uiBufferCount; ++i)
        m_apkBuffers[i]->RecalculatePrescaleMatrix(uiWidth, uiHeight, fNear, fFar, fFieldOfViewX, fFieldOfViewY);
}

void rUDO_Screen::SetPalette(unsigned int uiFirst, unsigned int uiSecond)
{
    // Palette entries are set on the buffers only, not on the screen's own base part.
    for (unsigned int i = 0; i < m_uiBufferCount; ++i)
        m_apkBuffers[i]->SetPalette(uiFirst, uiSecond);
}
