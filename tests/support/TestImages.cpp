/*
 * Builds image files in memory for decoder tests and reads PNG and JPEG back with libpng and
 * libjpeg to get reference pixels. Library I/O runs through callbacks on byte vectors: PngWrite
 * appends to the output, and PngRead walks a PngReadState cursor. Library errors come back through
 * setjmp and longjmp, so each encoder or decoder returns an empty result instead of ending the
 * process. FillSamples prepares the values that EncodePng packs into rows. The Make functions lay
 * out other formats' headers with PutLE16 and PutLE32 and append the caller's payload unchecked.
 */
#include "tests/support/TestImages.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace TestImages
{
namespace
{
// The io pointer is the Bytes_t that EncodePng registered with png_set_write_fn, so encoded chunks
// are appended to it in the order libpng emits them.
void PngWrite(png_structp pkPng, png_bytep pubData, size_t uiBytes)
{
    Bytes_t* pkOut = static_cast<Bytes_t*>(png_get_io_ptr(pkPng));
    pkOut->insert(pkOut->end(), pubData, pubData + uiBytes);
}

// Nothing is buffered on this side, so a flush has nothing to do.
void PngFlush(png_structp) {}

// A cursor over an in-memory PNG: the source bytes and the offset of the next unread byte.
struct PngReadState
{
    const Bytes_t* pkIn;
    size_t uiAt;
};

// A read past the end becomes png_error, which jumps back to DecodePngReference's setjmp, so a
// truncated file gives an empty result. For example, with 100 bytes, uiAt 96 and a request of 8,
// 104 > 100 fails.
void PngRead(png_structp pkPng, png_bytep pubData, size_t uiBytes)
{
    PngReadState* pkState = static_cast<PngReadState*>(png_get_io_ptr(pkPng));
    if (pkState->uiAt + uiBytes > pkState->pkIn->size())
        png_error(pkPng, "end of data");
    std::memcpy(pubData, pkState->pkIn->data() + pkState->uiAt, uiBytes);
    pkState->uiAt += uiBytes;
}

// Grey (0) and palette (3) both have one sample per pixel, so they share the default.
unsigned int ChannelsOf(int iColorType)
{
    switch (iColorType)
    {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1;
    }
}

// libjpeg keeps only a pointer to kPublic in err, and JpegErrorExit casts that pointer back to the
// whole struct to reach kJump, so kPublic must stay the first member.
struct JpegError
{
    jpeg_error_mgr kPublic;
    jmp_buf kJump;
};

// Replaces libjpeg's default exit, which would end the process, with a jump to the setjmp of the
// function that owns this struct.
void JpegErrorExit(j_common_ptr pkInfo)
{
    longjmp(reinterpret_cast<JpegError*>(pkInfo->err)->kJump, 1);
}

// Drops libjpeg's messages, so malformed files leave test output quiet.
void JpegSilent(j_common_ptr) {}
}

// uiLimit is the exclusive bound of each sample: the palette's entry count (three bytes each) for
// colour type 3, otherwise 2^depth. For example, depth 4 gives 16, and a 12-byte palette gives 4.
// Each index is mixed with the seed, shifted and reduced modulo that bound. For colour type 3,
// vPalette must therefore be filled before this call.
void FillSamples(PngSpec& rkSpec, unsigned int uiChannels, unsigned int uiSeed)
{
    const unsigned int uiLimit =
        rkSpec.iColorType == PNG_COLOR_TYPE_PALETTE ? unsigned(rkSpec.vPalette.size() / 3) : 1u << rkSpec.iDepth;
    // For example, 4 × 2 RGBA pixels give 32 samples.
    const size_t uiCount = size_t(rkSpec.uiWidth) * rkSpec.uiHeight * uiChannels;
    rkSpec.vSamples.resize(uiCount);
    for (size_t i = 0; i < uiCount; ++i)
        rkSpec.vSamples[i] = unsigned((i * 2654435761u + uiSeed * 40503u) >> 7) % uiLimit;
    // The last pixels' samples are the extremes, so alpha is both 0 and full somewhere.
    for (size_t i = 0; i < uiChannels && i < uiCount; ++i)
    {
        // Every channel of the last pixel is set to the maximum. If there are at least two pixels,
        // every channel of the one before is set to 0. For example, 3 channels and 12 samples give
        // indices 11, 10 and 9 the maximum and 8, 7 and 6 zero.
        rkSpec.vSamples[uiCount - 1 - i] = uiLimit - 1;
        if (uiCount >= 2 * uiChannels)
            rkSpec.vSamples[uiCount - 1 - uiChannels - i] = 0;
    }
}

Bytes_t EncodePng(const PngSpec& kSpec)
{
    // Everything with a destructor exists before setjmp: libpng's error jumps back past
    // the frames in between.
    Bytes_t kOut;
    std::vector<png_color> vPalette;
    std::vector<Bytes_t> vRows;
    std::vector<png_bytep> vPointers;
    png_structp pkPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop pkInfo = png_create_info_struct(pkPng);
    // setjmp returns nonzero when libpng reports an error. The structs are then freed and an empty
    // vector tells the caller that encoding failed.
    if (setjmp(png_jmpbuf(pkPng)))
    {
        png_destroy_write_struct(&pkPng, &pkInfo);
        return Bytes_t();
    }
    png_set_write_fn(pkPng, &kOut, PngWrite, PngFlush);
    png_set_IHDR(pkPng, pkInfo, kSpec.uiWidth, kSpec.uiHeight, kSpec.iDepth, kSpec.iColorType,
                 kSpec.bInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Palette bytes form RGB triples, and a trailing partial triple is skipped; 7 bytes give 2
    // entries.
    for (size_t i = 0; i + 2 < kSpec.vPalette.size(); i += 3)
        vPalette.push_back({kSpec.vPalette[i], kSpec.vPalette[i + 1], kSpec.vPalette[i + 2]});
    if (!vPalette.empty())
        png_set_PLTE(pkPng, pkInfo, vPalette.data(), int(vPalette.size()));
    // One struct serves both cases: tRNS for grey reads the gray field, and for RGB it reads red,
    // green and blue.
    png_color_16 kTransparent = {};
    kTransparent.gray = png_uint_16(kSpec.auiTransparent[0]);
    kTransparent.red = png_uint_16(kSpec.auiTransparent[0]);
    kTransparent.green = png_uint_16(kSpec.auiTransparent[1]);
    kTransparent.blue = png_uint_16(kSpec.auiTransparent[2]);
    // Palette alphas take precedence over a transparent value. With neither set, no tRNS chunk is
    // written.
    if (!kSpec.vPaletteAlpha.empty())
        png_set_tRNS(pkPng, pkInfo, kSpec.vPaletteAlpha.data(), int(kSpec.vPaletteAlpha.size()), nullptr);
    else if (kSpec.bTransparentValue)
        png_set_tRNS(pkPng, pkInfo, nullptr, 0, &kTransparent);
    if (kSpec.dGamma != 0.0)
        png_set_gAMA(pkPng, pkInfo, kSpec.dGamma);
    // The header chunks have to be written before any row.
    png_write_info(pkPng, pkInfo);

    // Rows packed at the image's depth: sub-byte samples from the high bits down,
    // 16-bit ones big-endian.
    const unsigned int uiChannels = ChannelsOf(kSpec.iColorType);
    const unsigned int uiRowSamples = kSpec.uiWidth * uiChannels;
    // Each row's length rounds bits up to whole bytes. For example, width 5, grey, depth 2 gives
    // 10 bits and so 2 bytes. Rows start at zero because sub-byte samples are ORed in.
    vRows.assign(kSpec.uiHeight, Bytes_t((uiRowSamples * kSpec.iDepth + 7) / 8, 0));
    for (unsigned int y = 0; y < kSpec.uiHeight; ++y)
        for (unsigned int i = 0; i < uiRowSamples; ++i)
        {
            const unsigned int uiSample = kSpec.vSamples[size_t(y) * uiRowSamples + i];
            Bytes_t& rkRow = vRows[y];
            if (kSpec.iDepth == 16)
            {
                // Sixteen-bit samples are stored high byte first.
                rkRow[2 * i] = static_cast<unsigned char>(uiSample >> 8);
                rkRow[2 * i + 1] = static_cast<unsigned char>(uiSample);
            }
            else
            {
                // uiBit is the sample's bit offset in the row, and the shift puts the sample's top
                // bit there. For example, depth 2 and i = 5 give uiBit 10: byte 1, shift 4, bits 5
                // and 4.
                const unsigned int uiBit = i * kSpec.iDepth;
                rkRow[uiBit / 8] |= static_cast<unsigned char>(uiSample << (8 - kSpec.iDepth - uiBit % 8));
            }
        }
    // vPointers holds one pointer per row into vRows, which stays alive until the write ends.
    for (Bytes_t& rkRow : vRows)
        vPointers.push_back(rkRow.data());
    png_write_image(pkPng, vPointers.data());
    png_write_end(pkPng, nullptr);
    png_destroy_write_struct(&pkPng, &pkInfo);
    return kOut;
}

std::vector<uint32_t> DecodePngReference(const Bytes_t& kFile, unsigned int& ruiWidth, unsigned int& ruiHeight,
                                         bool& rbAlphaChannel)
{
    std::vector<uint32_t> vPixels;
    png_structp pkPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop pkInfo = png_create_info_struct(pkPng);
    PngReadState kState = {&kFile, 0};
    std::vector<Bytes_t> vRows;
    std::vector<png_bytep> vPointers;
    if (setjmp(png_jmpbuf(pkPng)))
    {
        png_destroy_read_struct(&pkPng, &pkInfo, nullptr);
        return std::vector<uint32_t>();
    }
    png_set_read_fn(pkPng, &kState, PngRead);
    png_read_info(pkPng, pkInfo);
    // Palette and low-depth grey expand to 8 bits and tRNS becomes an alpha channel. Then 16-bit
    // samples are cut to 8 and grey becomes RGB, so every pixel has 3 or 4 bytes.
    png_set_expand(pkPng);
    png_set_strip_16(pkPng);
    png_set_gray_to_rgb(pkPng);
    double dGamma = 0.0;
    // Gamma is corrected only when the file has gAMA: from the file's value to the screen value
    // 2.2.
    if (png_get_gAMA(pkPng, pkInfo, &dGamma))
        png_set_gamma(pkPng, 2.2, dGamma);
    // libpng then de-interlaces Adam7, so png_read_image delivers finished rows.
    png_set_interlace_handling(pkPng);
    // Has to follow the transform calls, so that the channel count and row bytes below describe
    // the transformed output.
    png_read_update_info(pkPng, pkInfo);
    ruiWidth = png_get_image_width(pkPng, pkInfo);
    ruiHeight = png_get_image_height(pkPng, pkInfo);
    const unsigned int uiChannels = png_get_channels(pkPng, pkInfo);
    rbAlphaChannel = uiChannels == 4;
    vRows.assign(ruiHeight, Bytes_t(png_get_rowbytes(pkPng, pkInfo)));
    for (Bytes_t& rkRow : vRows)
        vPointers.push_back(rkRow.data());
    png_read_image(pkPng, vPointers.data());
    png_read_end(pkPng, nullptr);
    png_destroy_read_struct(&pkPng, &pkInfo, nullptr);
    for (const Bytes_t& rkRow : vRows)
        for (unsigned int x = 0; x < ruiWidth; ++x)
        {
            const unsigned char* pubPixel = &rkRow[x * uiChannels];
            // For example, RGBA bytes 12 34 56 80 (hex) become 0x80123456. Without alpha the top
            // byte is 0.
            const uint32_t uiAlpha = uiChannels == 4 ? pubPixel[3] : 0;
            vPixels.push_back((uiAlpha << 24) | (uint32_t(pubPixel[0]) << 16) | (uint32_t(pubPixel[1]) << 8) |
                              pubPixel[2]);
        }
    return vPixels;
}

Bytes_t EncodeJpeg(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiComponents, unsigned int uiSeed)
{
    jpeg_compress_struct kInfo;
    JpegError kError;
    kInfo.err = jpeg_std_error(&kError.kPublic);
    kError.kPublic.error_exit = JpegErrorExit;
    unsigned char* pubOut = nullptr;
    unsigned long uiOutSize = 0;
    // kRow exists before setjmp for the same reason as in EncodePng. pubOut starts null, so the
    // error path can free it even before jpeg_mem_dest has allocated it.
    Bytes_t kRow(size_t(uiWidth) * uiComponents);
    if (setjmp(kError.kJump))
    {
        jpeg_destroy_compress(&kInfo);
        free(pubOut);
        return Bytes_t();
    }
    jpeg_create_compress(&kInfo);
    jpeg_mem_dest(&kInfo, &pubOut, &uiOutSize);
    kInfo.image_width = uiWidth;
    kInfo.image_height = uiHeight;
    kInfo.input_components = int(uiComponents);
    // Any component count other than 1 or 3 is treated as CMYK. in_color_space must be set before
    // jpeg_set_defaults, which derives its settings from it.
    kInfo.in_color_space = uiComponents == 1 ? JCS_GRAYSCALE : uiComponents == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&kInfo);
    // TRUE forces baseline quantisation tables at quality 90.
    jpeg_set_quality(&kInfo, 90, TRUE);
    jpeg_start_compress(&kInfo, TRUE);
    while (kInfo.next_scanline < kInfo.image_height)
    {
        // Smooth gradients with a little texture, so that the decoded values vary.
        for (unsigned int x = 0; x < uiWidth; ++x)
            for (unsigned int c = 0; c < uiComponents; ++c)
                kRow[x * uiComponents + c] =
                    static_cast<unsigned char>(x * 255 / uiWidth + kInfo.next_scanline * 7 + c * 60 + uiSeed);
        JSAMPROW pubRow = kRow.data();
        jpeg_write_scanlines(&kInfo, &pubRow, 1);
    }
    jpeg_finish_compress(&kInfo);
    jpeg_destroy_compress(&kInfo);
    // The library allocated the output buffer, so it is copied into a vector and released with
    // free.
    Bytes_t kFile(pubOut, pubOut + uiOutSize);
    free(pubOut);
    return kFile;
}

std::vector<uint32_t> DecodeJpegReference(const Bytes_t& kFile, unsigned int& ruiWidth, unsigned int& ruiHeight,
                                          bool bFloatIDCT)
{
    jpeg_decompress_struct kInfo;
    JpegError kError;
    kInfo.err = jpeg_std_error(&kError.kPublic);
    kError.kPublic.error_exit = JpegErrorExit;
    kError.kPublic.output_message = JpegSilent;
    std::vector<uint32_t> vPixels;
    Bytes_t kRow;
    if (setjmp(kError.kJump))
    {
        jpeg_destroy_decompress(&kInfo);
        return std::vector<uint32_t>();
    }
    jpeg_create_decompress(&kInfo);
    // libjpeg reads straight from kFile's storage, which the caller's reference keeps alive until
    // decompression ends.
    jpeg_mem_src(&kInfo, kFile.data(), static_cast<unsigned long>(kFile.size()));
    jpeg_read_header(&kInfo, TRUE);
    // dct_method takes effect only when set between jpeg_read_header and jpeg_start_decompress.
    if (bFloatIDCT)
        kInfo.dct_method = JDCT_FLOAT;
    jpeg_start_decompress(&kInfo);
    ruiWidth = kInfo.output_width;
    ruiHeight = kInfo.output_height;
    const unsigned int uiComponents = unsigned(kInfo.output_components);
    kRow.resize(size_t(ruiWidth) * uiComponents);
    while (kInfo.output_scanline < kInfo.output_height)
    {
        JSAMPROW pubRow = kRow.data();
        jpeg_read_scanlines(&kInfo, &pubRow, 1);
        for (unsigned int x = 0; x < ruiWidth; ++x)
        {
            const unsigned char* pubPixel = &kRow[x * uiComponents];
            // Grey is repeated into R, G and B: 0x80 × 0x010101 = 0x808080. Any other component
            // count is packed from the first three components.
            vPixels.push_back(uiComponents == 1 ? pubPixel[0] * 0x010101u
                                                : (uint32_t(pubPixel[0]) << 16) | (uint32_t(pubPixel[1]) << 8) |
                                                      pubPixel[2]);
        }
    }
    jpeg_finish_decompress(&kInfo);
    jpeg_destroy_decompress(&kInfo);
    return vPixels;
}

// A 20-byte header: the three letters, then little-endian width at 4, height at 8 and the alpha
// flag at 16. Bytes 3 and 12 to 15 stay zero, and the planes follow unchanged.
Bytes_t MakeBlu(uint32_t uiWidth, uint32_t uiHeight, uint32_t uiAlphaFlag, const Bytes_t& kPlanes)
{
    Bytes_t kFile(20, 0);
    kFile[0] = 'B';
    kFile[1] = 'L';
    kFile[2] = 'U';
    PutLE32(kFile, 4, uiWidth);
    PutLE32(kFile, 8, uiHeight);
    PutLE32(kFile, 16, uiAlphaFlag);
    kFile.insert(kFile.end(), kPlanes.begin(), kPlanes.end());
    return kFile;
}

Bytes_t MakeRaw(uint32_t uiWidth, uint32_t uiHeight, uint32_t uiColorFormat, uint32_t uiAlphaFormat,
                const Bytes_t& kPlanes)
{
    Bytes_t kFile(20, 0);
    // A fixed tag word, then width, height, colour format and alpha format, each little-endian.
    PutLE32(kFile, 0, 0x20574152);
    PutLE32(kFile, 4, uiWidth);
    PutLE32(kFile, 8, uiHeight);
    PutLE32(kFile, 12, uiColorFormat);
    PutLE32(kFile, 16, uiAlphaFormat);
    kFile.insert(kFile.end(), kPlanes.begin(), kPlanes.end());
    return kFile;
}

Bytes_t MakeRle(unsigned char ubCodeBits, unsigned char ubOpaque, uint32_t uiWidth, uint32_t uiHeight,
                const std::vector<uint32_t>& vPalette, const Bytes_t& kStream, uint32_t uiStreamOffset)
{
    // 40 header bytes plus 4 per palette entry; bytes not set below stay zero.
    Bytes_t kFile(40 + 4 * vPalette.size(), 0);
    PutLE32(kFile, 0, 0x4C4D4765);
    PutLE32(kFile, 4, 0x454C525F);
    kFile[8] = ubCodeBits;
    kFile[10] = ubOpaque;
    kFile[12] = kFile[13] = kFile[14] = kFile[15] = 8;
    PutLE32(kFile, 16, uiWidth);
    PutLE32(kFile, 20, uiHeight);
    // By default the stream starts right after the palette; for example, 4 entries give 56.
    PutLE32(kFile, 36, uiStreamOffset != 0 ? uiStreamOffset : uint32_t(kFile.size()));
    for (size_t i = 0; i < vPalette.size(); ++i)
        PutLE32(kFile, 40 + 4 * i, vPalette[i]);
    kFile.insert(kFile.end(), kStream.begin(), kStream.end());
    return kFile;
}

Bytes_t MakeBmp(int32_t iWidth, int32_t iHeight, uint16_t usBitsPerPixel, const Bytes_t& kPalette,
                const Bytes_t& kRows, uint32_t uiDataOffset)
{
    // The size field counts the real contents. For example, an 8-byte palette and 32 row bytes
    // give 94, and a default data offset of 62. Width and height are stored as two's complement,
    // so a negative height keeps its sign.
    Bytes_t kFile(54, 0);
    kFile[0] = 'B';
    kFile[1] = 'M';
    PutLE32(kFile, 2, uint32_t(54 + kPalette.size() + kRows.size()));
    PutLE32(kFile, 10, uiDataOffset != 0 ? uiDataOffset : uint32_t(54 + kPalette.size()));
    PutLE32(kFile, 14, 40);
    PutLE32(kFile, 18, uint32_t(iWidth));
    PutLE32(kFile, 22, uint32_t(iHeight));
    // One plane, and the bits per pixel as given. Compression and the later fields stay zero.
    PutLE16(kFile, 26, 1);
    PutLE16(kFile, 28, usBitsPerPixel);
    kFile.insert(kFile.end(), kPalette.begin(), kPalette.end());
    kFile.insert(kFile.end(), kRows.begin(), kRows.end());
    return kFile;
}

Bytes_t MakeTga(unsigned char ubImageType, uint16_t usWidth, uint16_t usHeight, unsigned char ubDepth,
                const Bytes_t& kPixels, unsigned char ubIDLength, unsigned char ubMapType, uint16_t usFirstEntry,
                uint16_t usMapLength, unsigned char ubEntryBits, const Bytes_t& kMap)
{
    Bytes_t kFile(18, 0);
    kFile[0] = ubIDLength;
    kFile[1] = ubMapType;
    kFile[2] = ubImageType;
    PutLE16(kFile, 3, usFirstEntry);
    PutLE16(kFile, 5, usMapLength);
    kFile[7] = ubEntryBits;
    PutLE16(kFile, 12, usWidth);
    PutLE16(kFile, 14, usHeight);
    kFile[16] = ubDepth;
    // The ID field is ubIDLength copies of one fixed byte, placed before the colour map as the
    // header's order requires.
    kFile.insert(kFile.end(), ubIDLength, 0x49);
    kFile.insert(kFile.end(), kMap.begin(), kMap.end());
    kFile.insert(kFile.end(), kPixels.begin(), kPixels.end());
    return kFile;
}
}
