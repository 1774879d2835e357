#ifndef TEST_IMAGES_H
#define TEST_IMAGES_H

#include <cstddef>
#include <cstdint>
#include <vector>

// Image files for decoder tests, written and read back by the image libraries
// themselves, and the plain conversion of decoded pixels into the display's formats.
namespace TestImages
{
typedef std::vector<unsigned char> Bytes_t;

// A PNG of any colour type and depth. Samples are given per pixel and channel
// (palette indices for colour type 3), rows top to bottom, at the image's depth.
struct PngSpec
{
    unsigned int uiWidth = 0;
    unsigned int uiHeight = 0;
    int iColorType = 0;
    int iDepth = 8;
    bool bInterlaced = false;
    std::vector<unsigned int> vSamples;
    // Colour type 3: RGB triples.
    std::vector<unsigned char> vPalette;
    // tRNS: the alpha of the first palette entries, or the transparent grey / RGB value.
    std::vector<unsigned char> vPaletteAlpha;
    bool bTransparentValue = false;
    unsigned int auiTransparent[3] = {0, 0, 0};
    // gAMA; 0 writes none.
    double dGamma = 0.0;
};

Bytes_t EncodePng(const PngSpec& kSpec);
// Deterministic samples for every pixel and channel of the PNG described, below 2^depth (or
// the palette's size); ends in a few fully opaque and fully transparent values.
void FillSamples(PngSpec& rkSpec, unsigned int uiChannels, unsigned int uiSeed);

// libpng's own decoding of a PNG to 8-bit RGB or RGBA (expanded, grey to RGB, 16-bit
// stripped, gamma to the screen gamma 2.2 when the file has gAMA), as 0xAARRGGBB
// words; images without alpha get the alpha byte 0. Empty when libpng fails.
std::vector<uint32_t> DecodePngReference(const Bytes_t& kFile, unsigned int& ruiWidth, unsigned int& ruiHeight,
                                         bool& rbAlphaChannel);

// A baseline JPEG of 1 (grey), 3 (RGB) or 4 (CMYK) components; quality 90.
Bytes_t EncodeJpeg(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiComponents, unsigned int uiSeed);
// libjpeg's own decoding from memory, as 0x00RRGGBB words; empty on a library error.
// bFloatIDCT selects the library's floating-point inverse DCT (the video decoder's).
std::vector<uint32_t> DecodeJpegReference(const Bytes_t& kFile, unsigned int& ruiWidth, unsigned int& ruiHeight,
                                          bool bFloatIDCT = false);

// The library's own formats and the simple common ones, byte by byte. Sizes and
// offsets are written as given, so that hostile headers can be made too.
Bytes_t MakeBlu(uint32_t uiWidth, uint32_t uiHeight, uint32_t uiAlphaFlag, const Bytes_t& kPlanes);
Bytes_t MakeRaw(uint32_t uiWidth, uint32_t uiHeight, uint32_t uiColorFormat, uint32_t uiAlphaFormat,
                const Bytes_t& kPlanes);
// Header, palette of 0xAARRGGBB entries from offset 40, the stream at uiStreamOffset
// (0: right after the palette).
Bytes_t MakeRle(unsigned char ubCodeBits, unsigned char ubOpaque, uint32_t uiWidth, uint32_t uiHeight,
                const std::vector<uint32_t>& vPalette, const Bytes_t& kStream, uint32_t uiStreamOffset = 0);
// A 14-byte file header and a 40-byte information header; the palette (4 bytes an
// entry, blue, green, red, 0) and the pixel rows follow in that order, and the data
// offset points behind the palette unless one is given.
Bytes_t MakeBmp(int32_t iWidth, int32_t iHeight, uint16_t usBitsPerPixel, const Bytes_t& kPalette,
                const Bytes_t& kRows, uint32_t uiDataOffset = 0);
// An 18-byte header, the ID field, the colour map and the pixel rows.
Bytes_t MakeTga(unsigned char ubImageType, uint16_t usWidth, uint16_t usHeight, unsigned char ubDepth,
                const Bytes_t& kPixels, unsigned char ubIDLength = 0, unsigned char ubMapType = 0,
                uint16_t usFirstEntry = 0, uint16_t usMapLength = 0, unsigned char ubEntryBits = 0,
                const Bytes_t& kMap = Bytes_t());

// The display's conversion of a 0x??RRGGBB colour: each channel truncated.
inline uint16_t ToRGB565(uint32_t uiColor)
{
    return static_cast<uint16_t>(((uiColor >> 8) & 0xF800u) | ((uiColor >> 5) & 0x07E0u) | ((uiColor >> 3) & 0x1Fu));
}

inline void PutLE16(Bytes_t& rkBytes, size_t uiAt, uint32_t uiValue)
{
    rkBytes[uiAt] = static_cast<unsigned char>(uiValue);
    rkBytes[uiAt + 1] = static_cast<unsigned char>(uiValue >> 8);
}

inline void PutLE32(Bytes_t& rkBytes, size_t uiAt, uint32_t uiValue)
{
    PutLE16(rkBytes, uiAt, uiValue & 0xFFFFu);
    PutLE16(rkBytes, uiAt + 2, uiValue >> 16);
}
}

#endif
