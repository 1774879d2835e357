/*
 * Decodes PNG files through libpng into 32-bit bitmaps. Init checks the signature and creates
 * libpng's read and info structs, which use eC memory and an error handler that jumps to m_kJump.
 * It then runs ReadInfo, which installs transforms so that each row comes out as blue, green, red
 * and alpha bytes. Load points libpng's row table straight at the bitmap's rows and reads the
 * whole image under eImg_Guarded. Every path through Load releases libpng's structures, so each
 * Init allows one Load.
 */
#include "rudo/eimg/eImg_Png.h"

#include "comps/eC/code/eC_File.h"
#include "comps/eC/code/eC_Memory.h"
#include "rudo/eimg/eImg_Header.h"
#include "rudo/rUDO_Bitmap.h"

#include <png.h>

#include <climits>

// The display gamma given to png_set_gamma when the file has a gAMA chunk.
const double eImg_Png::m_dScreenGamma = 2.2;

// libpng's callbacks and the work run under eImg_Guarded: the error function jumps
// out of them, so they hold nothing with a destructor.
namespace
{
void ErrorFunction(png_structp pkPng, png_const_charp)
{
    // The error pointer is the jmp_buf given at creation (m_kJump), the one eImg_Guarded set, so
    // this makes that guard return false. libpng requires that an error function not return.
    longjmp(*static_cast<jmp_buf*>(png_get_error_ptr(pkPng)), 1);
}

// The decoders log nothing.
void WarningFunction(png_structp, png_const_charp) {}

// Allocate and Free route all of libpng's memory through eC_Malloc and eC_Free.
png_voidp Allocate(png_structp, png_alloc_size_t uiBytes)
{
    return eC_Malloc(uiBytes);
}

void Free(png_structp, png_voidp pvBlock)
{
    if (pvBlock != nullptr)
        eC_Free(pvBlock);
}

void ReadFunction(png_structp pkPng, png_bytep pubData, size_t uiBytes)
{
    eC_File* pkFile = static_cast<eC_File*>(png_get_io_ptr(pkPng));
    // A request beyond UINT_MAX cannot be passed to Read8. Such a request, or a short read, raises
    // a libpng error, which jumps out.
    if (uiBytes > UINT_MAX || pkFile->Read8(pubData, static_cast<unsigned int>(uiBytes)) != uiBytes)
        png_error(pkPng, "read error");
}

// In and out of the guarded create: the jump buffer to register and the struct that was made.
struct Creation_t
{
    jmp_buf* pkJump;
    png_structp pkPng;
};

void Create(void* pvCreation)
{
    Creation_t* pkCreation = static_cast<Creation_t*>(pvCreation);
    // Runs under the guard because an error during creation already goes to ErrorFunction.
    pkCreation->pkPng = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, pkCreation->pkJump, ErrorFunction,
                                                 WarningFunction, nullptr, Allocate, Free);
}

struct Reading_t
{
    png_structp pkPng;
    png_infop pkInfo;
    png_bytepp ppubRows;
};

void ReadImage(void* pvReading)
{
    Reading_t* pkReading = static_cast<Reading_t*>(pvReading);
    png_read_image(pkReading->pkPng, pkReading->ppubRows);
    // Reads the chunks after the image data; the null info discards them.
    png_read_end(pkReading->pkPng, nullptr);
}
}

eImg_Png::eImg_Png()
    : m_ubHasAlpha(0), m_uiWidth(0), m_uiHeight(0), m_uiColorBits(0), m_pkPng(nullptr), m_pkInfo(nullptr), m_kJump()
{
}

eImg_Png::~eImg_Png()
{
    Release();
}

void eImg_Png::Release()
{
    // Destroys the info struct only when one was made; both pointers are cleared, so a second call
    // does nothing.
    if (m_pkPng != nullptr)
        png_destroy_read_struct(&m_pkPng, m_pkInfo != nullptr ? &m_pkInfo : nullptr, nullptr);
    m_pkPng = nullptr;
    m_pkInfo = nullptr;
}

// Static, so that it fits eImg_Guarded's void(void*) signature; the decoder is passed in as the
// context.
void eImg_Png::ReadInfo(void* pvDecoder)
{
    eImg_Png* pkDecoder = static_cast<eImg_Png*>(pvDecoder);
    png_structp pkPng = pkDecoder->m_pkPng;
    png_infop pkInfo = pkDecoder->m_pkInfo;
    png_read_info(pkPng, pkInfo);
    png_uint_32 uiWidth = 0;
    png_uint_32 uiHeight = 0;
    int iDepth = 0;
    int iColorType = 0;
    // The first IHDR read gives the file's own depth and colour type, which choose the transforms
    // below; e.g. 16-bit samples are stripped to 8 so that each channel fills one byte.
    png_get_IHDR(pkPng, pkInfo, &uiWidth, &uiHeight, &iDepth, &iColorType, nullptr, nullptr, nullptr);

    // Every row ends as blue, green, red, alpha: the 0xAARRGGBB word of ARGB32.
    if (iDepth == 16)
        png_set_strip_16(pkPng);
    if (iColorType == PNG_COLOR_TYPE_PALETTE)
    {
        // Palette indices become RGB triples; the filler then adds a fourth byte.
        png_set_expand(pkPng);
        png_set_filler(pkPng, 0, PNG_FILLER_AFTER);
        png_set_bgr(pkPng);
    }
    // Grey depths of 1, 2 or 4 bits are widened to 8.
    if (iDepth < 8)
        png_set_expand(pkPng);
    // A tRNS chunk becomes a real alpha channel.
    if (png_get_valid(pkPng, pkInfo, PNG_INFO_tRNS) != 0)
        png_set_expand(pkPng);
    if (iColorType == PNG_COLOR_TYPE_GRAY || iColorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    {
        png_set_gray_to_rgb(pkPng);
        png_set_filler(pkPng, 0, PNG_FILLER_AFTER);
        png_set_bgr(pkPng);
    }
    if (iColorType == PNG_COLOR_TYPE_RGB_ALPHA)
        png_set_bgr(pkPng);
    // E.g. an RGB pixel (R, G, B) comes out as the bytes B, G, R, 0.
    if (iColorType == PNG_COLOR_TYPE_RGB)
    {
        png_set_filler(pkPng, 0, PNG_FILLER_AFTER);
        png_set_bgr(pkPng);
    }
    double dFileGamma = 0.0;
    // Without a gAMA chunk, no gamma correction is applied.
    if (png_get_gAMA(pkPng, pkInfo, &dFileGamma) != 0)
        png_set_gamma(pkPng, m_dScreenGamma, dFileGamma);
    // Interlaced images are read whole: libpng combines the passes into the rows.
    png_set_interlace_handling(pkPng);
    // Commits the transforms; the IHDR read below then reports the transformed depth and colour
    // type.
    png_read_update_info(pkPng, pkInfo);

    png_get_IHDR(pkPng, pkInfo, &uiWidth, &uiHeight, &iDepth, &iColorType, nullptr, nullptr, nullptr);
    pkDecoder->m_uiWidth = uiWidth;
    pkDecoder->m_uiHeight = uiHeight;
    // Depth per channel after the transforms, e.g. 8 for a 16-bit file.
    pkDecoder->m_uiColorBits = static_cast<unsigned int>(iDepth);
    // True only when the transformed colour type is RGB with alpha, e.g. for RGBA files or files
    // with a tRNS chunk.
    pkDecoder->m_ubHasAlpha = iColorType == PNG_COLOR_TYPE_RGB_ALPHA ? 1 : 0;
}

bool eImg_Png::Init(eC_File* pkFile)
{
    Release();
    m_pkFile = pkFile;
    // Width, height and alpha are cleared before any check can fail.
    m_ubHasAlpha = 0;
    m_uiWidth = 0;
    m_uiHeight = 0;
    png_byte aubSignature[8];
    // Reads the 8-byte signature; a non-PNG file fails here, before any libpng struct exists.
    if (pkFile == nullptr || pkFile->Read8(aubSignature, sizeof aubSignature) != sizeof aubSignature ||
        png_sig_cmp(aubSignature, 0, sizeof aubSignature) != 0)
        return false;

    // libpng accepts the headers of its own major and minor version only.
    Creation_t kCreation = {&m_kJump, nullptr};
    if (!eImg_Guarded(Create, &kCreation, m_kJump) || kCreation.pkPng == nullptr)
        return false;
    m_pkPng = kCreation.pkPng;
    // A missing info struct releases the read struct made just before.
    m_pkInfo = png_create_info_struct(m_pkPng);
    if (m_pkInfo == nullptr)
    {
        Release();
        return false;
    }
    // libpng reads through ReadFunction, with the file as its io pointer.
    png_set_read_fn(m_pkPng, pkFile, ReadFunction);
    // Tells libpng that the 8 signature bytes are already consumed.
    png_set_sig_bytes(m_pkPng, sizeof aubSignature);
    // A size outside 1 to rUDO_BITMAP_MAX_SIDE is refused, as is any read error.
    if (!eImg_Guarded(ReadInfo, this, m_kJump) || !eImg_IsValidSize(m_uiWidth, m_uiHeight))
    {
        Release();
        return false;
    }
    return true;
}

unsigned int eImg_Png::GetWidth()
{
    return m_uiWidth;
}

unsigned int eImg_Png::GetHeight()
{
    return m_uiHeight;
}

unsigned int eImg_Png::GetColorBits()
{
    return m_uiColorBits;
}

bool eImg_Png::HasAlpha()
{
    return m_ubHasAlpha != 0;
}

unsigned int eImg_Png::GetDecoderType()
{
    return DECODER_PNG;
}

bool eImg_Png::Load(rUDO_Bitmap* pkBitmap)
{
    // Even a refused call releases, so after any Load the decoder needs a new Init.
    if (m_pkPng == nullptr || !eImg_Holds(pkBitmap, m_uiWidth, m_uiHeight))
    {
        Release();
        return false;
    }
    // One row pointer per image row, sized in size_t; e.g. 480 rows need 480 pointers.
    Reading_t kReading = {m_pkPng, m_pkInfo,
                          static_cast<png_bytepp>(eC_Malloc(sizeof(png_bytep) * size_t(m_uiHeight)))};
    unsigned char* pubPixels = static_cast<unsigned char*>(pkBitmap->Lock());
    bool bLoaded = kReading.ppubRows != nullptr && pubPixels != nullptr;
    if (bLoaded)
    {
        // Each pointer aims at the bitmap's own row, so libpng writes pixels straight into the
        // bitmap with no copy.
        for (unsigned int y = 0; y < m_uiHeight; ++y)
            kReading.ppubRows[y] = reinterpret_cast<png_bytep>(eImg_Row(pkBitmap, pubPixels, y));
        bLoaded = eImg_Guarded(ReadImage, &kReading, m_kJump);
    }
    if (kReading.ppubRows != nullptr)
        eC_Free(kReading.ppubRows);
    // Released before the Unlock, whatever the outcome.
    Release();
    pkBitmap->Unlock(0, 0, pkBitmap->GetWidth() - 1, pkBitmap->GetHeight() - 1);
    // From here on, HasAlpha answers from the decoded pixels through the bitmap.
    if (bLoaded)
        m_ubHasAlpha = pkBitmap->HasAlpha() ? 1 : 0;
    return bLoaded;
}
