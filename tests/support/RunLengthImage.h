#ifndef RUN_LENGTH_IMAGE_H
#define RUN_LENGTH_IMAGE_H

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

// Run-length palette images for tests and benchmarks: the block built from a palette and
// a stream of code units, random streams coded from an index array, and the plain
// decoding of a whole stream, written without the library's decoder.
namespace RunLengthImage
{
typedef std::vector<unsigned char> Bytes_t;

// The image block: header ("rUDO_RLE", code bits, opaque flag, width, height, stream
// offset), the palette from byte 40, the stream of code units little-endian after it.
// A stream offset of 0 puts the stream right behind the palette.
inline Bytes_t Block(unsigned int uiCodeBits, uint32_t uiWidth, uint32_t uiHeight,
                     const std::vector<uint32_t>& vPalette, const std::vector<uint32_t>& vUnits,
                     uint32_t uiStreamOffset = 0)
{
    if (uiStreamOffset == 0)
        uiStreamOffset = 40 + 4 * static_cast<uint32_t>(vPalette.size());
    Bytes_t vBlock(40, 0);
    const char acMagic[] = "rUDO_RLE";
    for (int i = 0; i < 8; ++i)
        vBlock[i] = static_cast<unsigned char>(acMagic[i]);
    vBlock[8] = static_cast<unsigned char>(uiCodeBits);
    auto Put32 = [&vBlock](size_t uiAt, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            vBlock[uiAt + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    Put32(16, uiWidth);
    Put32(20, uiHeight);
    Put32(36, uiStreamOffset);
    for (uint32_t uiEntry : vPalette)
        for (int i = 0; i < 4; ++i)
            vBlock.push_back(static_cast<unsigned char>(uiEntry >> (8 * i)));
    vBlock.resize(uiStreamOffset > vBlock.size() ? uiStreamOffset : vBlock.size(), 0);
    for (uint32_t uiUnit : vUnits)
    {
        vBlock.push_back(static_cast<unsigned char>(uiUnit));
        if (uiCodeBits == 16)
            vBlock.push_back(static_cast<unsigned char>(uiUnit >> 8));
    }
    return vBlock;
}

// Codes the indices as a random mix of repeat and literal runs of up to uiMaxRun pixels
// (runs cross row ends, as the indices are one sequence), then the end marker if asked.
// Repeats are taken where the indices repeat.
inline std::vector<uint32_t> Encode(const std::vector<uint32_t>& vIndices, uint32_t uiMaxRun, std::mt19937& rkRandom,
                                    bool bEndMarker = true)
{
    std::vector<uint32_t> vUnits;
    size_t i = 0;
    while (i < vIndices.size())
    {
        size_t uiSame = 1;
        while (i + uiSame < vIndices.size() && vIndices[i + uiSame] == vIndices[i] && uiSame < uiMaxRun)
            ++uiSame;
        if (uiSame > 1 || rkRandom() % 3 == 0)
        {
            vUnits.push_back(static_cast<uint32_t>(uiSame));
            vUnits.push_back(vIndices[i]);
            i += uiSame;
            continue;
        }
        size_t uiCount = 1 + rkRandom() % uiMaxRun;
        if (uiCount > vIndices.size() - i)
            uiCount = vIndices.size() - i;
        vUnits.push_back(0);
        vUnits.push_back(static_cast<uint32_t>(uiCount));
        for (size_t k = 0; k < uiCount; ++k)
            vUnits.push_back(vIndices[i + k]);
        i += uiCount;
    }
    if (bEndMarker)
    {
        vUnits.push_back(0);
        vUnits.push_back(0);
    }
    return vUnits;
}

// Random indices below uiPaletteSize for a width × height image, with long stretches of
// one index so that repeat runs cross rows.
inline std::vector<uint32_t> RandomIndices(uint32_t uiWidth, uint32_t uiHeight, uint32_t uiPaletteSize,
                                           std::mt19937& rkRandom)
{
    std::vector<uint32_t> vIndices;
    while (vIndices.size() < size_t(uiWidth) * uiHeight)
    {
        const uint32_t uiIndex = rkRandom() % uiPaletteSize;
        const size_t uiLength = rkRandom() % 4 == 0 ? 1 + rkRandom() % (2 * uiWidth + 3) : 1;
        for (size_t k = 0; k < uiLength; ++k)
            vIndices.push_back(uiIndex);
    }
    vIndices.resize(size_t(uiWidth) * uiHeight);
    return vIndices;
}

inline uint32_t Read(const Bytes_t& vBlock, size_t uiAt, size_t uiBytes)
{
    uint32_t v = 0;
    for (size_t i = 0; i < uiBytes; ++i)
        v |= uint32_t(vBlock[uiAt + i]) << (8 * i);
    return v;
}

// The palette indices a block's stream codes, in order, up to the end marker, the end
// of the block or the first packet that does not fit the block or names an entry past
// the palette (the entries between byte 40 and the stream). Empty for a block whose
// stream offset lies before the second palette entry's end or outside the block.
// bBroken tells whether a broken packet ended it.
inline std::vector<uint32_t> Decode(const Bytes_t& vBlock, unsigned int uiCodeBits, bool* pbBroken = nullptr)
{
    std::vector<uint32_t> vIndices;
    bool bBroken = false;
    if (vBlock.size() >= 40)
    {
        const size_t uiOffset = Read(vBlock, 36, 4);
        const size_t uiUnit = uiCodeBits / 8;
        if (uiOffset >= 44 && uiOffset < vBlock.size())
        {
            const size_t uiPalette = (uiOffset - 40) / 4;
            std::vector<uint32_t> vUnits;
            for (size_t uiAt = uiOffset; uiAt + uiUnit <= vBlock.size(); uiAt += uiUnit)
                vUnits.push_back(Read(vBlock, uiAt, uiUnit));
            size_t k = 0;
            for (;;)
            {
                if (k + 2 > vUnits.size())
                {
                    bBroken = true;
                    break;
                }
                if (vUnits[k] != 0)
                {
                    if (vUnits[k + 1] >= uiPalette)
                    {
                        bBroken = true;
                        break;
                    }
                    vIndices.insert(vIndices.end(), vUnits[k], vUnits[k + 1]);
                    k += 2;
                    continue;
                }
                const size_t uiCount = vUnits[k + 1];
                if (uiCount == 0)
                    break;
                bool bFits = k + 2 + uiCount <= vUnits.size();
                for (size_t i = 0; bFits && i < uiCount; ++i)
                    bFits = vUnits[k + 2 + i] < uiPalette;
                if (!bFits)
                {
                    bBroken = true;
                    break;
                }
                vIndices.insert(vIndices.end(), vUnits.begin() + k + 2, vUnits.begin() + k + 2 + uiCount);
                k += 2 + uiCount;
            }
        }
    }
    if (pbBroken != nullptr)
        *pbBroken = bBroken;
    return vIndices;
}
}

#endif
