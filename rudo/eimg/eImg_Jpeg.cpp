/*
 * Decodes JPEG files through libjpeg into 32-bit bitmaps, reading the file through a custom source
 * manager in 4096-byte blocks. Init builds the decompressor, installs the jumping error exit and
 * the source, and reads the header under eImg_Guarded. Load then runs Decode under the same guard,
 * and Decode converts each scanline into the bitmap's rows. The create, the header read and the
 * decode all run through eImg_Guarded with m_kError.kJump, so a library error leaves the decoder
 * released rather than half-built. A failed Load releases the decoder, so Init must run again
 * before another attempt.
 */
#include "rudo/eimg/eImg_Jpeg.h"

#include "comps/eC/code/eC_File.h"
#include "comps/eC/code/eC_Memory.h"
#include "rudo/eimg/eImg_Header.h"
#include "rudo/rUDO_Bitmap.h"

#include <jerror.h>

// The library's callbacks and the work run under eImg_Guarded: the error exit jumps
// out of them, so they hold nothing with a destructor.
namespace
{
// Bytes requested from the file on each fill; also the size of the input buffer allocated in Init.
const unsigned int kInputBlock = 4096;

void ErrorExit(j_common_ptr pkInfo)
{
    // err points at m_kError.kPublic, the first member of ErrorManager_t, so the cast recovers the
    // whole manager with its jump buffer.
    eImg_Jpeg::ErrorManager_t* pkError = reinterpret_cast<eImg_Jpeg::ErrorManager_t*>(pkInfo->err);
    (*pkInfo->err->format_message)(pkInfo, pkError->acMessage);
    // Lands in the eImg_Guarded call that holds kJump, which then returns false; the library's
    // frames in between are abandoned.
    longjmp(pkError->kJump, 1);
}

// The decoders log nothing; warnings such as an early end are not errors.
void OutputMessage(j_common_ptr) {}

eImg_Jpeg::SourceManager_t* SourceOf(j_decompress_ptr pkInfo)
{
    // Init sets src to m_kSource.kPublic, the first member, so this cast recovers the file and the
    // buffer.
    return reinterpret_cast<eImg_Jpeg::SourceManager_t*>(pkInfo->src);
}

void InitSource(j_decompress_ptr pkInfo)
{
    // Lets FillInputBuffer tell an empty file, which is an error, from one that ends after some
    // data, which is only a warning.
    SourceOf(pkInfo)->bStartOfFile = TRUE;
}

boolean FillInputBuffer(j_decompress_ptr pkInfo)
{
    eImg_Jpeg::SourceManager_t* pkSource = SourceOf(pkInfo);
    // A short read is fine; only zero bytes means the file has ended.
    unsigned int uiRead = pkSource->pkFile->Read8(pkSource->pubBuffer, kInputBlock);
    if (uiRead == 0)
    {
        // ERREXIT goes through ErrorExit and does not come back here.
        if (pkSource->bStartOfFile)
            ERREXIT(pkInfo, JERR_INPUT_EMPTY);
        WARNMS(pkInfo, JWRN_JPEG_EOF);
        // An end-of-image marker in place of the missing rest.
        pkSource->pubBuffer[0] = 0xFF;
        pkSource->pubBuffer[1] = JPEG_EOI;
        uiRead = 2;
    }
    pkSource->kPublic.next_input_byte = pkSource->pubBuffer;
    pkSource->kPublic.bytes_in_buffer = uiRead;
    // TRUE on both paths: the source never suspends, so the library never sees a short read.
    pkSource->bStartOfFile = FALSE;
    return TRUE;
}

void SkipInputData(j_decompress_ptr pkInfo, long iBytes)
{
    // Zero or negative counts are ignored rather than moving the pointer backwards.
    if (iBytes <= 0)
        return;
    jpeg_source_mgr* pkSource = pkInfo->src;
    // Example: skipping 5000 with 100 bytes buffered drops those 100 (4900 left), refills 4096 and
    // drops them (804 left), then refills and advances 804. At the file's end each refill yields
    // the two-byte end marker, so the loop still ends.
    while (static_cast<unsigned long>(iBytes) > pkSource->bytes_in_buffer)
    {
        iBytes -= static_cast<long>(pkSource->bytes_in_buffer);
        FillInputBuffer(pkInfo);
    }
    pkSource->next_input_byte += iBytes;
    pkSource->bytes_in_buffer -= static_cast<size_t>(iBytes);
}

void TermSource(j_decompress_ptr) {}

// Create and ReadHeader adapt the library calls to the void(void*) shape that eImg_Guarded runs.
void Create(void* pvInfo)
{
    jpeg_CreateDecompress(static_cast<j_decompress_ptr>(pvInfo), JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
}

void ReadHeader(void* pvInfo)
{
    jpeg_read_header(static_cast<j_decompress_ptr>(pvInfo), TRUE);
}

// What Decode needs from Load. Decode sets bDecoded only as its last step, so a jump out of the
// library leaves it false.
struct Decoding_t
{
    j_decompress_ptr pkInfo;
    rUDO_Bitmap* pkBitmap;
    unsigned char* pubPixels;
    bool bDecoded;
};

void Decode(void* pvDecoding)
{
    Decoding_t* pkDecoding = static_cast<Decoding_t*>(pvDecoding);
    j_decompress_ptr pkInfo = pkDecoding->pkInfo;
    // Must come before the checks: output_components and the output size are final only after it.
    jpeg_start_decompress(pkInfo);
    // Four-component (CMYK) images have no conversion: their rows would stay unwritten.
    const unsigned int uiComponents = static_cast<unsigned int>(pkInfo->output_components);
    const unsigned int uiWidth = pkInfo->output_width;
    if ((uiComponents != 1 && uiComponents != 3) ||
        !eImg_Holds(pkDecoding->pkBitmap, uiWidth, pkInfo->output_height))
    {
        // Ends this image's decompression without an error; bDecoded stays false, so Load
        // releases.
        jpeg_abort_decompress(pkInfo);
        return;
    }
    // Scratch for one scanline from the library's image pool, which the library frees at finish or
    // abort; e.g. 640 RGB pixels need 1920 samples.
    JSAMPARRAY ppubRow = (*pkInfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(pkInfo), JPOOL_IMAGE,
                                                      uiWidth * uiComponents, 1);
    while (pkInfo->output_scanline < pkInfo->output_height)
    {
        // Taken before jpeg_read_scanlines, which advances output_scanline; taken after, each row
        // would land one lower.
        uint32_t* puiRow = eImg_Row(pkDecoding->pkBitmap, pkDecoding->pubPixels, pkInfo->output_scanline);
        jpeg_read_scanlines(pkInfo, ppubRow, 1);
        const JSAMPLE* pubIn = ppubRow[0];
        for (unsigned int x = 0; x < uiWidth; ++x, pubIn += uiComponents)
        {
            // RGB (0x12, 0x34, 0x56) packs to 0x00123456; grey 0x80 becomes 0x80 * 0x010101 =
            // 0x00808080.
            if (uiComponents == 3)
                puiRow[x] = (uint32_t(pubIn[0]) << 16) | (uint32_t(pubIn[1]) << 8) | pubIn[2];
            else
                puiRow[x] = uint32_t(pubIn[0]) * 0x010101u;
        }
    }
    jpeg_finish_decompress(pkInfo);
    pkDecoding->bDecoded = true;
}
}

// Zeroed members let Release run on an object that was never initialised: no decompressor and a
// null buffer.
eImg_Jpeg::eImg_Jpeg() : m_kInfo(), m_kError(), m_kSource(), m_bCreated(false) {}

eImg_Jpeg::~eImg_Jpeg()
{
    Release();
}

void eImg_Jpeg::Release()
{
    // jpeg_destroy_decompress runs only on a struct that Create was run for.
    if (m_bCreated)
        jpeg_destroy_decompress(&m_kInfo);
    m_bCreated = false;
    if (m_kSource.pubBuffer != nullptr)
        eC_Free(m_kSource.pubBuffer);
    m_kSource.pubBuffer = nullptr;
}

bool eImg_Jpeg::Init(eC_File* pkFile)
{
    // Init may be called again on the same object; the previous decompressor and buffer go first.
    Release();
    m_pkFile = pkFile;
    if (pkFile == nullptr)
        return false;

    // The error exit is in place before the decompressor is made: a version or size
    // mismatch of the library is an error like any other.
    m_kInfo.err = jpeg_std_error(&m_kError.kPublic);
    m_kError.kPublic.error_exit = ErrorExit;
    m_kError.kPublic.output_message = OutputMessage;
    // Set before the create, so that Release still undoes a create that jumped out partway.
    m_bCreated = true;
    if (!eImg_Guarded(Create, &m_kInfo, m_kError.kJump))
    {
        Release();
        return false;
    }

    m_kSource.pubBuffer = static_cast<JOCTET*>(eC_Malloc(kInputBlock));
    if (m_kSource.pubBuffer == nullptr)
    {
        Release();
        return false;
    }
    m_kSource.pkFile = pkFile;
    m_kSource.kPublic.init_source = InitSource;
    m_kSource.kPublic.fill_input_buffer = FillInputBuffer;
    m_kSource.kPublic.skip_input_data = SkipInputData;
    // Restart-marker recovery is the library's own.
    m_kSource.kPublic.resync_to_restart = jpeg_resync_to_restart;
    m_kSource.kPublic.term_source = TermSource;
    // An empty buffer makes the first read call FillInputBuffer.
    m_kSource.kPublic.bytes_in_buffer = 0;
    m_kSource.kPublic.next_input_byte = nullptr;
    m_kInfo.src = &m_kSource.kPublic;

    // A header read error, or a size outside 1 to rUDO_BITMAP_MAX_SIDE, ends with the decoder
    // released.
    if (!eImg_Guarded(ReadHeader, &m_kInfo, m_kError.kJump) ||
        !eImg_IsValidSize(m_kInfo.image_width, m_kInfo.image_height))
    {
        Release();
        return false;
    }
    return true;
}

unsigned int eImg_Jpeg::GetWidth()
{
    // Zero once released, e.g. after a failed Init or Load.
    return m_bCreated ? m_kInfo.image_width : 0;
}

unsigned int eImg_Jpeg::GetHeight()
{
    return m_bCreated ? m_kInfo.image_height : 0;
}

unsigned int eImg_Jpeg::GetColorBits()
{
    // The header's component count, e.g. 3 for a colour file and 1 for grey.
    return m_bCreated ? static_cast<unsigned int>(m_kInfo.num_components) : 0;
}

unsigned int eImg_Jpeg::GetDecoderType()
{
    return DECODER_JPEG;
}

bool eImg_Jpeg::Load(rUDO_Bitmap* pkBitmap)
{
    if (!m_bCreated || pkBitmap == nullptr)
        return false;
    // bDecoded starts false; only a Decode that completes sets it.
    Decoding_t kDecoding = {&m_kInfo, pkBitmap, static_cast<unsigned char*>(pkBitmap->Lock()), false};
    if (kDecoding.pubPixels != nullptr)
        eImg_Guarded(Decode, &kDecoding, m_kError.kJump);
    // Unlocked over the bitmap's whole area, whether or not decoding succeeded.
    pkBitmap->Unlock(0, 0, pkBitmap->GetWidth() - 1, pkBitmap->GetHeight() - 1);
    // A failed decode leaves the library mid-image, so the decoder is released and needs a new
    // Init.
    if (!kDecoding.bDecoded)
        Release();
    return kDecoding.bDecoded;
}
