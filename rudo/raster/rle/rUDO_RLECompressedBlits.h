#ifndef RUDO_RLECOMPRESSEDBLITS_H
#define RUDO_RLECOMPRESSEDBLITS_H

#include "rudo/raster/loops_bitmap.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_BitmapMix.h"
#include "rudo/rUDO_PixelARGB32_Access.h"
#include "rudo/rUDO_PixelARGB4444_Access.h"
#include "rudo/rUDO_PixelRGB32_Access.h"
#include "rudo/rUDO_PixelRGB565_Access.h"

#include <cstddef>
#include <cstdint>

// Drawing of run-length palette images straight from their image block, without
// unpacking: one decoder state walks the code stream while the driver positions it row
// by row and the writers draw each source pixel as a block of scale x × scale y pixels.
//
// The block (the whole image file, little-endian):
//   +16 u32 width, +20 u32 height, +36 u32 stream offset,
//   +40 palette of u32 0xAARRGGBB entries, up to the stream.
// Stream packets of code units (u8 or u16): n, i (n ≠ 0) repeats entry i n times;
// 0, m, i1 … im (m ≠ 0) gives m entries; 0, 0 ends the stream. Runs cross row ends.
//
// The block comes from a file: every unit read lies inside the block and every index
// used inside the palette. A packet that would break either rule ends the stream just as
// the end marker does (what was drawn stays); the checks are made once per packet.

enum rUDO_RLEMode_t : unsigned char
{
    rUDO_RLE_NEXTPACKET = 0, // no run open; the next packet is read when a pixel is needed
    rUDO_RLE_LITERAL = 1,
    rUDO_RLE_REPEAT = 2,
    rUDO_RLE_END = 3 // end marker read (or a broken packet met): nothing more is decoded
};

// The state of one decoder, living on the stack of one blit. While a run is open pCode
// stays on its first index (literal) or its one index (repeat) and uiRunPos counts the
// pixels consumed; 0 <= uiRunPos < uiRunLength. Code units are read byte-wise, so a
// block at any address will do.
template <class CodeUnit>
struct rUDO_RLEDecompressInfo
{
    typedef CodeUnit CodeUnit_t;

    const unsigned char* pCode;
    unsigned char ubMode;
    uint32_t uiRunPos;
    uint32_t uiRunLength;
    // The bounds the packets are checked against: the end of the last whole code unit
    // in the block, the palette and its number of entries.
    const unsigned char* pEnd;
    const unsigned char* pPalette;
    uint32_t uiPaletteSize;
    // Set when a packet broke the bounds and ended the stream.
    bool bBroken;
};

typedef rUDO_RLEDecompressInfo<unsigned char> RLE8CurDecompressInfo;
typedef rUDO_RLEDecompressInfo<unsigned short> RLE16CurDecompressInfo;

// ---- Writer policies: what each destination format does with a texel ----
// Pixel and PixelPtr are the destination's; Texel() converts a palette entry into the
// colour a copy writes; Blend() lays that colour over a pixel with weight w, in the
// format's own mix (the low bits differ between formats on purpose), and BlendRow() over
// n pixels side by side. WEIGHT_DECIDES is true for a format whose mix leaves a pixel
// alone at weight 0 and writes the texel at 255: one mix of a row (MixRow, a texel and a
// weight per pixel) then draws skipped, copied and blended pixels alike.

template <class Writer>
struct rUDO_RLEWriterBase
{
    static const bool WEIGHT_DECIDES = false;
    template <class Pixel>
    static void BlendRow(Pixel* p, Pixel t, unsigned char w, unsigned int n)
    {
        for (unsigned int i = 0; i < n; ++i)
            p[i] = Writer::Blend(p[i], t, w);
    }
};

struct rUDO_RLEWriterARGB32 : rUDO_RLEWriterBase<rUDO_RLEWriterARGB32>
{
    typedef unsigned int Pixel;
    typedef unsigned int* PixelPtr;
    typedef rUDO_PixelARGB32_Access Access;
    static Pixel Texel(uint32_t uiEntry) { return uiEntry | 0xFF000000u; }
    static Pixel Blend(Pixel d, Pixel t, unsigned char w) { return Access::MixLinear(d, t, w); }
};

// The texel is opaque (alpha nibble 15); the palette alpha goes to the weight only.
struct rUDO_RLEWriterARGB4444 : rUDO_RLEWriterBase<rUDO_RLEWriterARGB4444>
{
    typedef unsigned short Pixel;
    typedef unsigned short* PixelPtr;
    typedef rUDO_PixelARGB4444_Access Access;
    static Pixel Texel(uint32_t uiEntry)
    {
        return static_cast<Pixel>(0xF000u | (((uiEntry >> 20) & 0xFu) << 8) | ((uiEntry >> 8) & 0xF0u) |
                                  ((uiEntry >> 4) & 0xFu));
    }
    static Pixel Blend(Pixel d, Pixel t, unsigned char w) { return Access::MixLinear(d, t, w); }
};

// The top byte carries nothing: copies and blends write 0 there.
struct rUDO_RLEWriterRGB32 : rUDO_RLEWriterBase<rUDO_RLEWriterRGB32>
{
    typedef unsigned int Pixel;
    typedef unsigned int* PixelPtr;
    typedef rUDO_PixelRGB32_Access Access;
    static Pixel Texel(uint32_t uiEntry) { return uiEntry & 0x00FFFFFFu; }
    static Pixel Blend(Pixel d, Pixel t, unsigned char w)
    {
        Access::BlendPixel(&d, t, w);
        return d;
    }
};

// The entry's colour truncated to 5, 6 and 5 bits; the 9-bit mix reaches it at w 255.
struct rUDO_RLEWriterRGB565
{
    typedef unsigned short Pixel;
    typedef unsigned short* PixelPtr;
    typedef rUDO_PixelRGB565_Access Access;
    static Pixel Texel(uint32_t uiEntry) { return Access::FromColor(uiEntry); }
    static Pixel Blend(Pixel d, Pixel t, unsigned char w) { return Access::MixLinear(d, t, w); }
    // MixLinear in vector steps (loops_bitmap.h).
    static const bool WEIGHT_DECIDES = true;
    static void BlendRow(Pixel* p, Pixel t, unsigned char w, unsigned int n)
    {
        NLoops::BitmapMix565Fill(reinterpret_cast<unsigned char*>(p), t, w, n);
    }
    static void MixRow(Pixel* p, const Pixel* pkTexels, const unsigned char* pubWeights, unsigned int n)
    {
        NLoops::BitmapMix565(reinterpret_cast<unsigned char*>(p), reinterpret_cast<const unsigned char*>(pkTexels),
                             pubWeights, n);
    }
};

class rUDO_RLECompressedBlits
{
public:
    // What a texel does to its block.
    enum Action_t
    {
        ACTION_SKIP,
        ACTION_COPY,
        ACTION_BLEND
    };

    // The palette of one blit weighed once: each entry's texel, action and weight (0 for
    // a skip and 255 for a copy, so a writer whose weight decides needs no action). Made
    // when the palette has at most ENTRIES entries and the blit draws at least as many
    // pixels; otherwise (m_uiCount 0) every pixel is weighed on its own.
    template <class Writer>
    struct Table
    {
        static const uint32_t ENTRIES = 256;
        uint32_t m_uiCount;
        typename Writer::Pixel m_akTexel[ENTRIES];
        unsigned char m_aubAction[ENTRIES];
        unsigned char m_aubWeight[ENTRIES];

        template <bool GlobalAlpha, bool AlphaBlit>
        void Make(const unsigned char* pubPalette, uint32_t uiEntries, unsigned char ubAlpha)
        {
            m_uiCount = uiEntries;
            for (uint32_t i = 0; i < uiEntries; ++i)
            {
                const uint32_t uiEntry = ReadLE32(pubPalette + size_t(i) * 4);
                unsigned char ubWeight = 0;
                const Action_t eAction =
                    Weigh<GlobalAlpha, AlphaBlit>(static_cast<unsigned char>(uiEntry >> 24), ubAlpha, ubWeight);
                m_akTexel[i] = Writer::Texel(uiEntry);
                m_aubAction[i] = static_cast<unsigned char>(eAction);
                m_aubWeight[i] = eAction == ACTION_SKIP ? 0 : eAction == ACTION_COPY ? 255 : ubWeight;
            }
        }
    };

    // The texel weight of a variant: with GlobalAlpha the palette alpha a scaled by the
    // call's alpha (AlphaBlit then changes nothing); without, a decides skip (0) and copy
    // (255), and the blend weight is a with AlphaBlit, the call's alpha without.
    template <bool GlobalAlpha, bool AlphaBlit>
    static Action_t Weigh(unsigned char ubA, unsigned char ubAlpha, unsigned char& rubWeight)
    {
        if (GlobalAlpha)
        {
            rubWeight = static_cast<unsigned char>(rUDO_Div255(uint32_t(ubA) * ubAlpha));
            return rubWeight == 0 ? ACTION_SKIP : rubWeight == 255 ? ACTION_COPY : ACTION_BLEND;
        }
        rubWeight = AlphaBlit ? ubA : ubAlpha;
        return ubA == 0 ? ACTION_SKIP : ubA == 255 ? ACTION_COPY : ACTION_BLEND;
    }

    // A state at the start of the stream of a block already checked by ReadBlock.
    template <class Info>
    static void Start(Info& rkInfo, const unsigned char* pubBlock, size_t uiBlockSize, uint32_t uiStreamOffset)
    {
        const size_t uiUnit = sizeof(typename Info::CodeUnit_t);
        rkInfo.pCode = pubBlock + uiStreamOffset;
        rkInfo.ubMode = rUDO_RLE_NEXTPACKET;
        rkInfo.uiRunPos = 0;
        rkInfo.uiRunLength = 0;
        rkInfo.pEnd = rkInfo.pCode + (uiBlockSize - uiStreamOffset) / uiUnit * uiUnit;
        rkInfo.pPalette = pubBlock + HEADER_PALETTE;
        rkInfo.uiPaletteSize = (uiStreamOffset - HEADER_PALETTE) / 4;
        rkInfo.bBroken = false;
    }

    // Advances the state by count pixels, a run at a time, without reading the palette.
    template <class Info>
    static void SkipPixels(unsigned int uiCount, Info& rkInfo)
    {
        if (rkInfo.ubMode == rUDO_RLE_END || uiCount == 0)
            return;
        if (rkInfo.ubMode == rUDO_RLE_NEXTPACKET && !ReadPacket(rkInfo))
            return;
        for (;;)
        {
            const uint32_t uiLeft = rkInfo.uiRunLength - rkInfo.uiRunPos;
            if (!Advance(rkInfo, uiCount < uiLeft ? uiCount : uiLeft, uiCount))
                return;
        }
    }

    // A skip of a count that may not fit 32 bits (a far row of a huge image).
    template <class Info>
    static void SkipPixels64(uint64_t uiCount, Info& rkInfo)
    {
        while (uiCount > 0 && rkInfo.ubMode != rUDO_RLE_END)
        {
            const unsigned int uiStep = uiCount > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<unsigned int>(uiCount);
            SkipPixels(uiStep, rkInfo);
            uiCount -= uiStep;
        }
    }

    // Draws one texel as the block of scaleX × max(scaleY, 1) pixels at p; returns the
    // next block's p, whatever was drawn.
    template <bool GlobalAlpha, bool AlphaBlit, class Writer>
    static typename Writer::PixelPtr WritePixel(rUDO_Bitmap* pkDst, typename Writer::PixelPtr p,
                                                typename Writer::Pixel colour, unsigned char ubA,
                                                unsigned char ubAlpha, unsigned short usScaleX,
                                                unsigned short usScaleY)
    {
        unsigned char ubWeight = 0;
        const Action_t eAction = Weigh<GlobalAlpha, AlphaBlit>(ubA, ubAlpha, ubWeight);
        DrawBlock<Writer>(pkDst->GetPitch(), p, colour, eAction, ubWeight, usScaleX, usScaleY);
        return p + usScaleX;
    }

    // Takes the next count pixels from the state and draws them side by side from
    // destination pixel (x, y), each as a block of scaleX × scaleY; with a weighed
    // palette (pkTable) its entries stand in for the weighing of each pixel.
    template <bool GlobalAlpha, bool AlphaBlit, class Info, class Writer>
    static void WritePixels(unsigned int uiCount, Info& rkInfo, rUDO_Bitmap* pkDst, unsigned int uiX,
                            unsigned int uiY, unsigned char ubAlpha, unsigned short usScaleX, unsigned short usScaleY,
                            const Table<Writer>* pkTable = nullptr)
    {
        typedef typename Info::CodeUnit_t CodeUnit;
        if (rkInfo.ubMode == rUDO_RLE_END || uiCount == 0)
            return;
        if (rkInfo.ubMode == rUDO_RLE_NEXTPACKET && !ReadPacket(rkInfo))
            return;
        typename Writer::PixelPtr p = reinterpret_cast<typename Writer::PixelPtr>(pkDst->PixelAt(uiX, uiY));
        const unsigned int uiPitch = pkDst->GetPitch();
        for (;;)
        {
            const uint32_t uiLeft = rkInfo.uiRunLength - rkInfo.uiRunPos;
            const uint32_t uiTake = uiCount < uiLeft ? uiCount : uiLeft;
            if (rkInfo.ubMode == rUDO_RLE_REPEAT)
            {
                // One entry, weight and texel for the whole piece of the run.
                const uint32_t uiIndex = ReadUnit<CodeUnit>(rkInfo.pCode);
                unsigned char ubWeight = 0;
                Action_t eAction;
                typename Writer::Pixel kTexel;
                if (pkTable != nullptr)
                {
                    kTexel = pkTable->m_akTexel[uiIndex];
                    eAction = static_cast<Action_t>(pkTable->m_aubAction[uiIndex]);
                    ubWeight = pkTable->m_aubWeight[uiIndex];
                }
                else
                {
                    const uint32_t uiEntry = Entry(rkInfo, uiIndex);
                    eAction = Weigh<GlobalAlpha, AlphaBlit>(static_cast<unsigned char>(uiEntry >> 24), ubAlpha,
                                                           ubWeight);
                    kTexel = Writer::Texel(uiEntry);
                }
                // The run's blocks lie side by side: one strip of their joint width.
                DrawBlock<Writer>(uiPitch, p, kTexel, eAction, ubWeight, uiTake * usScaleX, usScaleY);
                p += size_t(uiTake) * usScaleX;
            }
            else if (pkTable != nullptr)
            {
                const unsigned char* pubIndex = rkInfo.pCode + size_t(rkInfo.uiRunPos) * sizeof(CodeUnit);
                if (usScaleX == 1 && usScaleY <= 1)
                    p = WriteLiterals<CodeUnit>(*pkTable, p, pubIndex, uiTake);
                else
                    for (uint32_t i = 0; i < uiTake; ++i, pubIndex += sizeof(CodeUnit))
                    {
                        const uint32_t uiIndex = ReadUnit<CodeUnit>(pubIndex);
                        DrawBlock<Writer>(uiPitch, p, pkTable->m_akTexel[uiIndex],
                                          static_cast<Action_t>(pkTable->m_aubAction[uiIndex]),
                                          pkTable->m_aubWeight[uiIndex], usScaleX, usScaleY);
                        p += usScaleX;
                    }
            }
            else
            {
                const unsigned char* pubIndex = rkInfo.pCode + size_t(rkInfo.uiRunPos) * sizeof(CodeUnit);
                for (uint32_t i = 0; i < uiTake; ++i, pubIndex += sizeof(CodeUnit))
                {
                    const uint32_t uiEntry = Entry(rkInfo, ReadUnit<CodeUnit>(pubIndex));
                    p = WritePixel<GlobalAlpha, AlphaBlit, Writer>(pkDst, p, Writer::Texel(uiEntry),
                                                                   static_cast<unsigned char>(uiEntry >> 24),
                                                                   ubAlpha, usScaleX, usScaleY);
                }
            }
            if (!Advance(rkInfo, uiTake, uiCount))
                return;
        }
    }

    // Draws the source rectangle w × h at (srcX, srcY) of the image, each pixel enlarged
    // to scaleX × scaleY, its top-left block at (dstX, dstY), cut to the destination's
    // clip rectangle. Nothing is drawn for a source rectangle not wholly in the image, an
    // extent outside the clip, an empty size or a scale of 0. Per source row at most
    // three writer calls: a cut first block, the whole blocks, a cut last block.
    // Extents are worked out in 64 bits, so no size wraps.
    // A block that cannot be decoded, or a stream broken before the last visible pixel,
    // is reported with an "ERROR: " line.
    template <bool GlobalAlpha, bool AlphaBlit, class Info, class Writer>
    static void Blit_ARGB32RLE(const void* pBlock, size_t uiBlockSize, rUDO_Bitmap* pkDst, unsigned int uiW,
                               unsigned int uiH, unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY,
                               unsigned char ubAlpha, unsigned short usScaleX, unsigned short usScaleY)
    {
        if (pkDst == nullptr || pkDst->GetPixels() == nullptr || pkDst->IsClipEmpty())
            return;
        uint32_t uiStreamOffset = 0;
        if (!ReadBlock(pBlock, uiBlockSize, uiStreamOffset))
        {
            ReportBrokenBlock();
            return;
        }
        const unsigned char* pubBlock = static_cast<const unsigned char*>(pBlock);
        const uint32_t uiImageWidth = ReadLE32(pubBlock + HEADER_WIDTH);
        const uint32_t uiImageHeight = ReadLE32(pubBlock + HEADER_HEIGHT);
        Info rkInfo;
        Start(rkInfo, pubBlock, uiBlockSize, uiStreamOffset);
        Table<Writer> kTable;
        kTable.m_uiCount = 0;
        if (rkInfo.uiPaletteSize <= Table<Writer>::ENTRIES && uint64_t(uiW) * uiH >= rkInfo.uiPaletteSize)
            kTable.template Make<GlobalAlpha, AlphaBlit>(rkInfo.pPalette, rkInfo.uiPaletteSize, ubAlpha);
        DrawRect<GlobalAlpha, AlphaBlit, Info, Writer>(rkInfo, uiImageWidth, uiImageHeight, pkDst, uiW, uiH, uiSrcX,
                                                       uiSrcY, iDstX, iDstY, ubAlpha, usScaleX, usScaleY,
                                                       kTable.m_uiCount != 0 ? &kTable : nullptr);
        if (rkInfo.bBroken)
            ReportBrokenStream();
    }

    // Logs the two refusals of Blit_ARGB32RLE.
    static void ReportBrokenBlock();
    static void ReportBrokenStream();

private:
    template <bool GlobalAlpha, bool AlphaBlit, class Info, class Writer>
    static void DrawRect(Info& rkInfo, uint32_t uiImageWidth, uint32_t uiImageHeight, rUDO_Bitmap* pkDst,
                         unsigned int uiW, unsigned int uiH, unsigned int uiSrcX, unsigned int uiSrcY, int iDstX,
                         int iDstY, unsigned char ubAlpha, unsigned short usScaleX, unsigned short usScaleY,
                         const Table<Writer>* pkTable)
    {
        // A position of 2^31 or more is a negative one passed on unsigned.
        if (uiSrcX > 0x7FFFFFFFu || uiSrcY > 0x7FFFFFFFu || uint64_t(uiSrcX) + uiW > uiImageWidth ||
            uint64_t(uiSrcY) + uiH > uiImageHeight)
            return;
        Cut kX, kY;
        if (!kX.Make(iDstX, uiW, uiSrcX, usScaleX, pkDst->GetClipX1(), pkDst->GetClipX2()) ||
            !kY.Make(iDstY, uiH, uiSrcY, usScaleY, pkDst->GetClipY1(), pkDst->GetClipY2()))
            return;

        SkipPixels64(uint64_t(uiImageWidth) * kY.m_uiSrc + kX.m_uiSrc, rkInfo);
        const uint64_t uiRowSkip = uiImageWidth - kX.m_uiCount;
        const unsigned int uiWhole = kX.m_uiCount - kX.m_uiCutBlocks;
        const unsigned int uiWholeRows = kY.m_uiCount - kY.m_uiCutBlocks;
        unsigned int uiY = kY.m_uiStart;
        // One band: the source row's visible pixels at destination row y, blocks k high.
        auto Band = [&](unsigned short usHeight) {
            unsigned int uiX = kX.m_uiStart;
            if (kX.m_usFirst != 0)
            {
                WritePixels<GlobalAlpha, AlphaBlit, Info, Writer>(1, rkInfo, pkDst, uiX, uiY, ubAlpha, kX.m_usFirst,
                                                                  usHeight, pkTable);
                uiX += kX.m_usFirst;
            }
            WritePixels<GlobalAlpha, AlphaBlit, Info, Writer>(uiWhole, rkInfo, pkDst, uiX, uiY, ubAlpha, usScaleX,
                                                              usHeight, pkTable);
            if (kX.m_usLast != 0)
                WritePixels<GlobalAlpha, AlphaBlit, Info, Writer>(1, rkInfo, pkDst, uiX + uiWhole * usScaleX, uiY,
                                                                  ubAlpha, kX.m_usLast, usHeight, pkTable);
        };
        if (kY.m_usFirst != 0)
        {
            Band(kY.m_usFirst);
            SkipPixels64(uiRowSkip, rkInfo);
            uiY += kY.m_usFirst;
        }
        for (unsigned int uiRow = 0; uiRow < uiWholeRows && rkInfo.ubMode != rUDO_RLE_END; ++uiRow)
        {
            Band(usScaleY);
            SkipPixels64(uiRowSkip, rkInfo);
            uiY += usScaleY;
        }
        if (kY.m_usLast != 0)
            Band(kY.m_usLast);
    }

public:
    // The header fields the blits read, at their offsets in the block.
    enum
    {
        HEADER_WIDTH = 16,
        HEADER_HEIGHT = 20,
        HEADER_STREAM = 36,
        HEADER_PALETTE = 40
    };

    static uint32_t ReadLE32(const unsigned char* pub)
    {
        return uint32_t(pub[0]) | (uint32_t(pub[1]) << 8) | (uint32_t(pub[2]) << 16) | (uint32_t(pub[3]) << 24);
    }

    // The stream offset of a block that can be decoded: at least one palette entry
    // between the header and the stream, and the stream starting inside the block.
    // False for any other block, which is then not drawn.
    static bool ReadBlock(const void* pBlock, size_t uiBlockSize, uint32_t& ruiStreamOffset)
    {
        if (pBlock == nullptr || uiBlockSize < HEADER_PALETTE)
            return false;
        ruiStreamOffset = ReadLE32(static_cast<const unsigned char*>(pBlock) + HEADER_STREAM);
        return ruiStreamOffset >= HEADER_PALETTE + 4 && ruiStreamOffset < uiBlockSize;
    }

private:
    // The horizontal (or vertical) cut of the enlarged rectangle at the clip edges: the
    // first destination column drawn, the widths of a cut first and a cut last block
    // (0 where whole) and the number of cut blocks, the first source pixel and the number
    // of source pixels of which anything shows.
    struct Cut
    {
        unsigned int m_uiStart;
        unsigned short m_usFirst;
        unsigned short m_usLast;
        unsigned int m_uiCutBlocks;
        unsigned int m_uiSrc;
        unsigned int m_uiCount;

        // False when nothing is visible.
        bool Make(int iDst, unsigned int uiCount, unsigned int uiSrc, unsigned short usScale, int iClip1, int iClip2)
        {
            if (uiCount == 0 || usScale == 0)
                return false;
            int64_t iLast = int64_t(iDst) + int64_t(uiCount) * usScale - 1;
            if (iDst > iClip2 || iLast < iClip1)
                return false;
            int64_t iStart = iDst;
            uint64_t uiVisible = uiCount;
            m_usFirst = 0;
            m_usLast = 0;
            m_uiCutBlocks = 0;
            m_uiSrc = uiSrc;
            if (iDst < iClip1)
            {
                const int64_t iHidden = int64_t(iClip1) - iDst;
                const int64_t iBlocks = iHidden / usScale;
                const int64_t iRest = iHidden - iBlocks * usScale;
                m_uiSrc += static_cast<unsigned int>(iBlocks);
                uiVisible -= static_cast<uint64_t>(iBlocks);
                iStart = iClip1;
                if (iRest != 0)
                {
                    m_usFirst = static_cast<unsigned short>(usScale - iRest);
                    m_uiCutBlocks = 1;
                }
            }
            if (iLast > iClip2)
            {
                const int64_t iHidden = iLast - iClip2;
                const int64_t iBlocks = iHidden / usScale;
                const int64_t iRest = iHidden - iBlocks * usScale;
                uiVisible -= static_cast<uint64_t>(iBlocks);
                if (m_usFirst != 0 && int64_t(iClip1) + m_usFirst > iClip2)
                    m_usFirst = static_cast<unsigned short>(iClip2 + 1 - iClip1); // all inside one block
                else if (iRest != 0)
                {
                    m_usLast = static_cast<unsigned short>(usScale - iRest);
                    ++m_uiCutBlocks;
                }
                iLast = iClip2;
            }
            if (iLast < iStart)
                return false;
            m_uiStart = static_cast<unsigned int>(iStart);
            m_uiCount = static_cast<unsigned int>(uiVisible);
            return true;
        }
    };

    template <class CodeUnit>
    static uint32_t ReadUnit(const unsigned char* pub)
    {
        return sizeof(CodeUnit) == 1 ? pub[0] : uint32_t(pub[0]) | (uint32_t(pub[1]) << 8);
    }

    template <class Info>
    static uint32_t Entry(const Info& rkInfo, uint32_t uiIndex)
    {
        return ReadLE32(rkInfo.pPalette + size_t(uiIndex) * 4);
    }

    // Ends the stream for a packet that breaks the block's or the palette's bounds.
    template <class Info>
    static bool Break(Info& rkInfo)
    {
        rkInfo.ubMode = rUDO_RLE_END;
        rkInfo.uiRunPos = 0;
        rkInfo.uiRunLength = 0;
        rkInfo.bBroken = true;
        return false;
    }

    // Reads the packet at pCode and opens its run; false at the end marker or at a
    // packet that breaks the bounds (both end the stream). Every unit of the packet and
    // every index is checked here, once, so the writers read without checks.
    template <class Info>
    static bool ReadPacket(Info& rkInfo)
    {
        typedef typename Info::CodeUnit_t CodeUnit;
        const size_t uiUnits = size_t(rkInfo.pEnd - rkInfo.pCode) / sizeof(CodeUnit);
        if (uiUnits < 2)
            return Break(rkInfo);
        const uint32_t uiFirst = ReadUnit<CodeUnit>(rkInfo.pCode);
        const uint32_t uiSecond = ReadUnit<CodeUnit>(rkInfo.pCode + sizeof(CodeUnit));
        rkInfo.pCode += sizeof(CodeUnit);
        rkInfo.uiRunPos = 0;
        if (uiFirst != 0)
        {
            if (uiSecond >= rkInfo.uiPaletteSize)
                return Break(rkInfo);
            rkInfo.ubMode = rUDO_RLE_REPEAT;
            rkInfo.uiRunLength = uiFirst;
            return true;
        }
        if (uiSecond == 0)
        {
            rkInfo.ubMode = rUDO_RLE_END;
            rkInfo.uiRunLength = 0;
            return false;
        }
        if (uiUnits - 2 < uiSecond)
            return Break(rkInfo);
        rkInfo.pCode += sizeof(CodeUnit);
        for (uint32_t i = 0; i < uiSecond; ++i)
            if (ReadUnit<CodeUnit>(rkInfo.pCode + size_t(i) * sizeof(CodeUnit)) >= rkInfo.uiPaletteSize)
                return Break(rkInfo);
        rkInfo.ubMode = rUDO_RLE_LITERAL;
        rkInfo.uiRunLength = uiSecond;
        return true;
    }

    // Moves the open run on by uiTake of the ruiCount pixels asked for (at most what is
    // left of the run). A run whose last pixel is taken is closed and, while pixels are
    // still asked for, the next packet read. False when the caller is done: the count
    // is used up inside a run or at its end, or the stream has ended.
    template <class Info>
    static bool Advance(Info& rkInfo, uint32_t uiTake, unsigned int& ruiCount)
    {
        ruiCount -= uiTake;
        if (rkInfo.uiRunPos + uiTake < rkInfo.uiRunLength)
        {
            rkInfo.uiRunPos += uiTake;
            return false;
        }
        CloseRun(rkInfo);
        return ruiCount != 0 && ReadPacket(rkInfo);
    }

    template <class Info>
    static void CloseRun(Info& rkInfo)
    {
        const size_t uiUnits = rkInfo.ubMode == rUDO_RLE_LITERAL ? rkInfo.uiRunLength : 1;
        rkInfo.pCode += uiUnits * sizeof(typename Info::CodeUnit_t);
        rkInfo.ubMode = rUDO_RLE_NEXTPACKET;
        rkInfo.uiRunPos = 0;
        rkInfo.uiRunLength = 0;
    }

    // A piece of a literal run at scale 1: each index's texel by its action. Where the
    // writer's weight decides, up to LITERALS pixels at a time are gathered and mixed in
    // one row step. Returns the pixel after the piece.
    template <class CodeUnit, class Writer>
    static typename Writer::PixelPtr WriteLiterals(const Table<Writer>& rkTable, typename Writer::PixelPtr p,
                                                   const unsigned char* pubIndex, uint32_t uiCount)
    {
        if constexpr (Writer::WEIGHT_DECIDES)
        {
            const uint32_t LITERALS = 64;
            typename Writer::Pixel akTexel[LITERALS];
            unsigned char aubWeight[LITERALS];
            while (uiCount > 0)
            {
                const uint32_t n = uiCount < LITERALS ? uiCount : LITERALS;
                for (uint32_t i = 0; i < n; ++i, pubIndex += sizeof(CodeUnit))
                {
                    const uint32_t uiIndex = ReadUnit<CodeUnit>(pubIndex);
                    akTexel[i] = rkTable.m_akTexel[uiIndex];
                    aubWeight[i] = rkTable.m_aubWeight[uiIndex];
                }
                Writer::MixRow(p, akTexel, aubWeight, n);
                p += n;
                uiCount -= n;
            }
        }
        else
        {
            for (uint32_t i = 0; i < uiCount; ++i, pubIndex += sizeof(CodeUnit), ++p)
            {
                const uint32_t uiIndex = ReadUnit<CodeUnit>(pubIndex);
                if (rkTable.m_aubAction[uiIndex] == ACTION_COPY)
                    *p = rkTable.m_akTexel[uiIndex];
                else if (rkTable.m_aubAction[uiIndex] == ACTION_BLEND)
                    *p = Writer::Blend(*p, rkTable.m_akTexel[uiIndex], rkTable.m_aubWeight[uiIndex]);
            }
        }
        return p;
    }

    // Fills, blends or leaves the uiWidth × max(scaleY, 1) pixels at p.
    template <class Writer>
    static void DrawBlock(unsigned int uiPitch, typename Writer::PixelPtr p, typename Writer::Pixel colour,
                          Action_t eAction, unsigned char ubWeight, unsigned int uiWidth, unsigned short usScaleY)
    {
        if (eAction == ACTION_SKIP || uiWidth == 0)
            return;
        const unsigned int uiRows = usScaleY > 1 ? usScaleY : 1;
        unsigned char* pubRow = reinterpret_cast<unsigned char*>(p);
        for (unsigned int k = 0; k < uiRows; ++k, pubRow += uiPitch)
        {
            typename Writer::PixelPtr pRow = reinterpret_cast<typename Writer::PixelPtr>(pubRow);
            if (eAction == ACTION_COPY)
                for (unsigned int i = 0; i < uiWidth; ++i)
                    pRow[i] = colour;
            else
                Writer::BlendRow(pRow, colour, ubWeight, uiWidth);
        }
    }
};

#endif
