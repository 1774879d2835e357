/*
 * Loads image files into rUDO bitmaps through a static table of decoder objects. Load_Img first
 * lets the in-place decoders wrap the file's data as bitmaps. Failing that, the nine-argument
 * Load_ImgExt probes for a decoder and creates colour and optional alpha bitmaps of the requested
 * types and sizes. The six-argument Load_ImgExt then decodes into a temporary ARGB32 bitmap,
 * dithers it on request, splits or clears its alpha and blits or stretches the planes into place.
 * Each decoder attempt rewinds the file first, and with an empty table every load fails.
 */
#include "rudo/eimg/eImg.h"

#include "comps/eC/code/eC_File.h"
#include "rudo/eimg/eImg_BLU.h"
#include "rudo/eimg/eImg_Bmp.h"
#include "rudo/eimg/eImg_Jpeg.h"
#include "rudo/eimg/eImg_Png.h"
#include "rudo/eimg/eImg_RAW.h"
#include "rudo/eimg/eImg_RLE.h"
#include "rudo/eimg/eImg_Tga.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_Screen.h"

#include <cstdint>

// Zero-initialised, so Init can tell from the first slot whether it has run, and Probe can skip
// empty slots.
eImg_Decoder* eImg::apkDecoders[eImg::DECODER_COUNT] = {};

// A record with m_ubOwned 0 leaves its bitmaps to whoever made them. An owning record releases
// each non-null bitmap.
eImg_Bitmap::~eImg_Bitmap()
{
    if (m_ubOwned == 0)
        return;
    if (m_pkColor != nullptr)
        m_pkColor->Release();
    if (m_pkAlpha != nullptr)
        m_pkAlpha->Release();
}

namespace
{
// The corners are inclusive, so a 64 x 32 bitmap is unlocked from 0,0 to 63,31.
void UnlockWhole(rUDO_Bitmap* pkBitmap)
{
    pkBitmap->Unlock(0, 0, pkBitmap->GetWidth() - 1, pkBitmap->GetHeight() - 1);
}

// Nulls through the reference after releasing. Load_ImgExt relies on this to hand out null for an
// alpha bitmap it dropped, and a later cleanup of the same pointer does nothing.
void ReleaseBitmap(rUDO_Bitmap*& rpkBitmap)
{
    if (rpkBitmap != nullptr)
        rpkBitmap->Release();
    rpkBitmap = nullptr;
}

// Copies a plane of the decoded image into its destination bitmap, scaling it when
// the sizes differ.
void CopyPlane(rUDO_Bitmap* pkTarget, rUDO_Bitmap* pkSource, unsigned int uiTargetWidth,
               unsigned int uiTargetHeight, unsigned int uiFlags)
{
    const unsigned int uiWidth = pkSource->GetWidth();
    const unsigned int uiHeight = pkSource->GetHeight();
    // Equal sizes take a plain blit. Otherwise the top 16 flag bits choose the stretch. For
    // example, a decoded 200 x 100 image going into a 100 x 50 target takes the stretch path.
    if (uiWidth == uiTargetWidth && uiHeight == uiTargetHeight)
        pkTarget->Blit(pkSource, uiWidth, uiHeight, 0, 0, 0, 0, rUDO_NOCLIP, 255, 0);
    else
        pkTarget->StretchBlit(pkSource, uiWidth, uiHeight, 0, 0, uiTargetWidth, uiTargetHeight, 0, 0,
                              (uiFlags & eImg::LOAD_STRETCH_FLAGS) | rUDO_NOCLIP, 255, 0);
}

// Moves the alpha bytes of the decoded ARGB32 image into an A8 bitmap of its size
// and clears them in the image; null when the A8 bitmap cannot be made.
rUDO_Bitmap* SplitAlpha(rUDO_Screen* pkScreen, rUDO_Bitmap* pkImage)
{
    const unsigned int uiWidth = pkImage->GetWidth();
    const unsigned int uiHeight = pkImage->GetHeight();
    // Made at the decoded image's size, not the target's; CopyPlane scales it afterwards.
    rUDO_Bitmap* pkA8 = pkScreen->CreateBitmap(rUDO_BITMAP_A8, uiWidth, uiHeight, 0, nullptr);
    if (pkA8 == nullptr)
        return nullptr;
    // Each row is addressed by its own bitmap's pitch, because an A8 row holds one byte per pixel
    // and an ARGB32 row holds four, and either may be padded.
    unsigned char* pubImage = static_cast<unsigned char*>(pkImage->Lock());
    unsigned char* pubAlpha = static_cast<unsigned char*>(pkA8->Lock());
    for (unsigned int y = 0; y < uiHeight; ++y)
    {
        uint32_t* puiRow = reinterpret_cast<uint32_t*>(pubImage + size_t(y) * pkImage->GetPitch());
        unsigned char* pubRow = pubAlpha + size_t(y) * pkA8->GetPitch();
        for (unsigned int x = 0; x < uiWidth; ++x)
        {
            // The alpha is the top byte. A pixel 0x80FF0000 writes 0x80 into the A8 row and leaves
            // 0x00FF0000 in the image.
            pubRow[x] = static_cast<unsigned char>(puiRow[x] >> 24);
            puiRow[x] &= 0x00FFFFFFu;
        }
    }
    // Both bitmaps are unlocked here. The caller copies the A8 bitmap and then releases it.
    UnlockWhole(pkA8);
    UnlockWhole(pkImage);
    return pkA8;
}

// Zeroes the top byte of every 32-bit pixel. It is used when there is no alpha bitmap to take the
// decoded alpha and the colour bitmap is not ARGB32.
void ClearAlpha(rUDO_Bitmap* pkImage)
{
    unsigned char* pubImage = static_cast<unsigned char*>(pkImage->Lock());
    for (unsigned int y = 0; y < pkImage->GetHeight(); ++y)
    {
        uint32_t* puiRow = reinterpret_cast<uint32_t*>(pubImage + size_t(y) * pkImage->GetPitch());
        for (unsigned int x = 0; x < pkImage->GetWidth(); ++x)
            puiRow[x] &= 0x00FFFFFFu;
    }
    UnlockWhole(pkImage);
}

// Adds the offset, drops the three low bits and clamps to a byte. For example, 253 + 4 = 257
// becomes 256 after & ~7 and is clamped to 255, while 2 - 4 = -2 becomes -8 and is clamped to 0.
unsigned char DitherChannel(uint32_t uiChannel, int iOffset)
{
    int iValue = (static_cast<int>(uiChannel) + iOffset) & ~7;
    if (iValue < 0)
        iValue = 0;
    if (iValue > 255)
        iValue = 255;
    return static_cast<unsigned char>(iValue);
}
}

void eImg::Init()
{
    // Guarded by the first slot, so a second Init creates nothing. The order of assignment below
    // is the probing order Probe uses.
    if (apkDecoders[0] != nullptr)
        return;
    apkDecoders[DECODER_JPEG] = new eImg_Jpeg();
    apkDecoders[DECODER_PNG] = new eImg_Png();
    apkDecoders[DECODER_BMP] = new eImg_Bmp();
    apkDecoders[DECODER_TGA] = new eImg_Tga();
    apkDecoders[DECODER_RLE] = new eImg_RLE();
    apkDecoders[DECODER_RAW] = new eImg_RAW();
    apkDecoders[DECODER_BLU] = new eImg_BLU();
}

void eImg::Exit()
{
    // Each slot is nulled after deletion, so a later Init finds an empty table and builds it
    // again.
    for (eImg_Decoder*& rpkDecoder : apkDecoders)
    {
        delete rpkDecoder;
        rpkDecoder = nullptr;
    }
}

eImg_Decoder* eImg::Probe(eC_File* pkFile)
{
    if (pkFile == nullptr)
        return nullptr;
    for (eImg_Decoder* pkDecoder : apkDecoders)
    {
        if (pkDecoder == nullptr)
            continue;
        // Reset before each probe, so every decoder reads its header from the start whatever the
        // previous decoder consumed. The first decoder that accepts the file wins and keeps that
        // header for the load that follows.
        pkFile->Reset();
        if (pkDecoder->Init(pkFile))
            return pkDecoder;
    }
    return nullptr;
}

bool eImg::Load_Img(eC_File* pkFile, rUDO_Screen* pkScreen, eImg_Bitmap* pkImage, unsigned int uiColorType,
                    unsigned int uiAlphaType, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiFlags)
{
    // A null file or record fails at once; the screen is checked further down.
    if (pkImage == nullptr || pkFile == nullptr)
        return false;

    // The library's own formats are used as they lie in the file where they can be.
    for (unsigned int i = DECODER_RLE; i <= DECODER_BLU; ++i)
    {
        // Slots RLE through BLU are the in-place decoders. One that accepts the header but cannot
        // attach the data falls through to the next, and finally to decoding.
        eImg_Decoder* pkDecoder = apkDecoders[i];
        if (pkDecoder == nullptr)
            continue;
        pkFile->Reset();
        if (pkDecoder->Init(pkFile) && pkDecoder->AttachColorsAndAlphaMaskToBitmap(pkScreen, pkImage))
            return true;
    }

    rUDO_Bitmap* pkColor = nullptr;
    rUDO_Bitmap* pkAlpha = nullptr;
    // An alpha bitmap is requested only for the A8 alpha type; otherwise a null pointer asks for
    // none. Both results are stored even on failure, when Load_ImgExt has left them null.
    const bool bLoaded = Load_ImgExt(pkFile, pkScreen, &pkColor, uiAlphaType == rUDO_BITMAP_A8 ? &pkAlpha : nullptr,
                                     uiColorType, uiAlphaType, uiWidth, uiHeight, uiFlags);
    pkImage->m_pkColor = pkColor;
    pkImage->m_pkAlpha = pkAlpha;
    return bLoaded;
}

bool eImg::Load_ImgExt(eC_File* pkFile, rUDO_Screen* pkScreen, rUDO_Bitmap** ppkColor, rUDO_Bitmap** ppkAlpha,
                       unsigned int uiColorType, unsigned int uiAlphaType, unsigned int uiWidth,
                       unsigned int uiHeight, unsigned int uiFlags)
{
    // Outputs are nulled first, so every early return leaves them null.
    if (ppkColor != nullptr)
        *ppkColor = nullptr;
    if (ppkAlpha != nullptr)
        *ppkAlpha = nullptr;
    if (pkScreen == nullptr)
        return false;
    // From here on the probed decoder holds this file's header, and it is released on every path
    // below.
    eImg_Decoder* pkDecoder = Probe(pkFile);
    if (pkDecoder == nullptr)
        return false;

    // A zero side takes the image's own size. For example, a 320 x 240 image requested at 0 x 120
    // gets 320 x 120 bitmaps, and the decode then stretches into them.
    if (uiWidth == 0)
        uiWidth = pkDecoder->GetWidth();
    if (uiHeight == 0)
        uiHeight = pkDecoder->GetHeight();

    // A load without the bitmaps it was asked for is a failed load, also when only
    // the alpha bitmap is missing: the image would be drawn opaque.
    rUDO_Bitmap* pkColor = nullptr;
    rUDO_Bitmap* pkAlpha = nullptr;
    bool bMade = true;
    if (ppkColor != nullptr)
    {
        pkColor = pkScreen->CreateBitmap(uiColorType, uiWidth, uiHeight, 0, nullptr);
        bMade = pkColor != nullptr;
    }
    // HasAlpha reflects the probed header. An opaque image gets no alpha bitmap even when one is
    // requested, and that is not a failure.
    if (bMade && ppkAlpha != nullptr && pkDecoder->HasAlpha())
    {
        pkAlpha = pkScreen->CreateBitmap(uiAlphaType, uiWidth, uiHeight, 0, nullptr);
        bMade = pkAlpha != nullptr;
    }

    bool bLoaded = false;
    if (bMade)
    {
        // A new colour bitmap holds whatever its heap block held. The copy of a decoded
        // image with alpha into it may take a blending loop at full weight, which keeps
        // nothing of the old pixels but reads them: cleared first, what it reads is set.
        if (pkColor != nullptr)
        {
            pkColor->Clear(0);
            // Both targets stay locked for the whole decode and are unlocked whole afterwards,
            // alpha before colour.
            pkColor->Lock();
        }
        if (pkAlpha != nullptr)
            pkAlpha->Lock();
        // Passing the probed decoder keeps the other overload from probing again or releasing it.
        bLoaded = Load_ImgExt(pkFile, pkScreen, pkColor, pkAlpha, uiFlags, pkDecoder);
        if (pkAlpha != nullptr)
            UnlockWhole(pkAlpha);
        if (pkColor != nullptr)
            UnlockWhole(pkColor);
    }
    // A decoder may find only while decoding that every pixel is opaque.
    if (bLoaded && pkAlpha != nullptr && !pkDecoder->HasAlpha())
        ReleaseBitmap(pkAlpha);
    // Released whatever the outcome and before any output is set. The decoder object itself stays
    // in the table.
    pkDecoder->Release();
    if (!bLoaded)
    {
        // Failure drops both bitmaps, so a caller never gets a colour bitmap without the alpha
        // bitmap it was given room for.
        ReleaseBitmap(pkColor);
        ReleaseBitmap(pkAlpha);
        return false;
    }
    if (ppkColor != nullptr)
        *ppkColor = pkColor;
    if (ppkAlpha != nullptr)
        *ppkAlpha = pkAlpha;
    return true;
}

bool eImg::Load_ImgExt(eC_File* pkFile, rUDO_Screen* pkScreen, rUDO_Bitmap* pkColor, rUDO_Bitmap* pkAlpha,
                       unsigned int uiFlags, eImg_Decoder* pkDecoder)
{
    if (pkScreen == nullptr)
        return false;
    // A null decoder means this call probes, and then this call also releases.
    const bool bProbed = pkDecoder == nullptr;
    if (bProbed)
        pkDecoder = Probe(pkFile);
    if (pkDecoder == nullptr)
        return false;

    const unsigned int uiWidth = pkDecoder->GetWidth();
    const unsigned int uiHeight = pkDecoder->GetHeight();
    // The decoders write their image's size: a temporary bitmap of another size would
    // be written beyond its end, or left partly unwritten.
    const bool bSizeAgrees = (uiFlags & LOAD_DESTINATION_SIZE) == 0 || pkColor == nullptr ||
                             (pkColor->GetWidth() == uiWidth && pkColor->GetHeight() == uiHeight);

    // With LOAD_DESTINATION_SIZE, a 320 x 240 image and a 160 x 120 colour bitmap get no
    // temporary, and the load fails. Without the flag the temporary has the image's size, and
    // scaling happens in CopyPlane.
    rUDO_Bitmap* pkTemporary =
        bSizeAgrees ? pkScreen->CreateBitmap(rUDO_BITMAP_ARGB32, uiWidth, uiHeight, 0, nullptr) : nullptr;
    // The decoder locks and fills the temporary itself. Dithering runs before any alpha split, and
    // it never touches the alpha byte.
    bool bLoaded = pkTemporary != nullptr && pkDecoder->Load(pkTemporary);
    if (bLoaded)
    {
        if ((uiFlags & LOAD_DITHER) != 0)
            Dither_Img(pkTemporary, 0);

        // The target size comes from the colour bitmap, else the alpha bitmap, else the image. In
        // the nine-argument path both bitmaps share one size.
        rUDO_Bitmap* pkTarget = pkColor != nullptr ? pkColor : pkAlpha;
        const unsigned int uiTargetWidth = pkTarget != nullptr ? pkTarget->GetWidth() : uiWidth;
        const unsigned int uiTargetHeight = pkTarget != nullptr ? pkTarget->GetHeight() : uiHeight;

        // SplitAlpha also zeroes the alpha in the temporary. So when an alpha bitmap takes the
        // alpha, the colour copy carries none, even into an ARGB32 colour bitmap.
        if (pkAlpha != nullptr && pkDecoder->HasAlpha())
        {
            rUDO_Bitmap* pkA8 = SplitAlpha(pkScreen, pkTemporary);
            if (pkA8 != nullptr)
            {
                CopyPlane(pkAlpha, pkA8, uiTargetWidth, uiTargetHeight, uiFlags);
                pkA8->Release();
            }
            // If the A8 bitmap cannot be made, the whole load fails and the colour copy below is
            // skipped.
            bLoaded = pkA8 != nullptr;
        }
        else if (pkColor != nullptr && pkDecoder->HasAlpha() && pkColor->GetType() != rUDO_BITMAP_ARGB32)
        {
            // Only an ARGB32 colour bitmap keeps the alpha in its pixels.
            ClearAlpha(pkTemporary);
        }

        // Colour is copied last, from the temporary whose alpha has by now been moved, cleared or
        // kept.
        if (bLoaded && pkColor != nullptr)
            CopyPlane(pkColor, pkTemporary, uiTargetWidth, uiTargetHeight, uiFlags);
    }
    // The temporary is released on every path.
    if (pkTemporary != nullptr)
        pkTemporary->Release();
    if (bProbed)
        pkDecoder->Release();
    return bLoaded;
}

void eImg::Dither_Img(rUDO_Bitmap* pkBitmap, unsigned int)
{
    // Only the 32-bit types are dithered, because the loop treats each pixel as one uint32_t.
    if (pkBitmap == nullptr ||
        (pkBitmap->GetType() != rUDO_BITMAP_ARGB32 && pkBitmap->GetType() != rUDO_BITMAP_RGB32))
        return;
    // A 2 x 2 pattern indexed by column and row parity: (0,0) gets 4, (1,0) gets -1, (0,1) gets -4
    // and (1,1) gets 1.
    static const int aiOffsets[4] = {4, -1, -4, 1};
    unsigned char* pubPixels = static_cast<unsigned char*>(pkBitmap->Lock());
    if (pubPixels == nullptr)
        return;
    for (unsigned int y = 0; y < pkBitmap->GetHeight(); ++y)
    {
        uint32_t* puiRow = reinterpret_cast<uint32_t*>(pubPixels + size_t(y) * pkBitmap->GetPitch());
        for (unsigned int x = 0; x < pkBitmap->GetWidth(); ++x)
        {
            // For example, a channel of 100 becomes 104 at (0,0), 96 at (1,0), 96 at (0,1) and 96
            // at (1,1).
            const int iOffset = aiOffsets[(x & 1) + 2 * (y & 1)];
            const uint32_t uiPixel = puiRow[x];
            // The alpha byte is kept as it is, and each colour channel is dithered with the same
            // offset.
            puiRow[x] = (uiPixel & 0xFF000000u) | (uint32_t(DitherChannel((uiPixel >> 16) & 0xFF, iOffset)) << 16) |
                        (uint32_t(DitherChannel((uiPixel >> 8) & 0xFF, iOffset)) << 8) |
                        DitherChannel(uiPixel & 0xFF, iOffset);
        }
    }
    UnlockWhole(pkBitmap);
}
