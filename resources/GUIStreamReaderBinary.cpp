/*
 * Reads the binary form: each value is a byte, half-word or word in the byte order the file header
 * chooses, placed in slots of the header's alignment, and strings are zero-terminated and padded
 * to that slot. Until ReadStreamingFileHeader runs, values are read big-endian and packed;
 * afterwards GetMinimumValueSize derives the slot size that ReadFiller applies before each value
 * and ReadPadding applies after strings and binary data. Each value read goes through GetFile,
 * which throws when no file is attached. Tags are ignored, and DeleteCommentTag does nothing.
 */
#include "resources/GUIStreamReaderBinary.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_File.h"

#include <cstring>

namespace
{
// Made at start-up, with the heap whole.
const eC_String ckBinaryFileSuffix(".bin");
}  // namespace

CGUIStreamReaderBinary::CGUIStreamReaderBinary()
    : CGUIStreamReader(FILE_TYPE_BINARY, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED)
{
}

CGUIStreamReaderBinary::~CGUIStreamReaderBinary() {}

CGUIStreamReader* CGUIStreamReaderBinary::Clone() const
{
    return new CGUIStreamReaderBinary();
}

const eC_String& CGUIStreamReaderBinary::GetFileSuffix() const
{
    return ckBinaryFileSuffix;
}

unsigned int CGUIStreamReaderBinary::GetMinimumValueSize() const
{
    // Alignment codes 0 to 3 give slots of 1, 2, 4 and 8 bytes; the mask keeps the shift within
    // that range.
    return 1u << (GetFileAlignment() & 3u);
}

eC_File& CGUIStreamReaderBinary::GetFile(const char* pcOperation)
{
    eC_File* pkFile = GetStreamingFile();
    if (!pkFile)
    {
        // pcOperation names the read that found no file, so the log shows which value was being
        // read.
        CGUITrace::LogError(eC_String("CGUIStreamReaderBinary::") + pcOperation + ": No valid input file.");
        throw CGUIException();
    }
    return *pkFile;
}

void CGUIStreamReaderBinary::Skip(eC_File& kFile, unsigned int uiBytes)
{
    // Filler bytes are read into a small scratch array and dropped, at most eight per read call.
    unsigned char aubFiller[8];
    while (uiBytes > 0)
    {
        const unsigned int uiChunk = uiBytes < sizeof(aubFiller) ? uiBytes : sizeof(aubFiller);
        kFile.Read8(aubFiller, uiChunk);
        uiBytes -= uiChunk;
    }
}

void CGUIStreamReaderBinary::ReadFiller(eC_File& kFile, unsigned int uiValueSize)
{
    // Example: with 8-byte slots a 4-byte word is preceded by 4 filler bytes and a single byte by
    // 7; in a packed file nothing is skipped.
    const unsigned int uiUnit = GetMinimumValueSize();
    if (uiUnit > uiValueSize)
        Skip(kFile, uiUnit - uiValueSize);
}

void CGUIStreamReaderBinary::ReadPadding(unsigned int uiSize)
{
    eC_File* pkFile = GetStreamingFile();
    const unsigned int uiUnit = GetMinimumValueSize();
    // Example: a 5-character string plus its terminator is 6 bytes; with 4-byte or 8-byte slots 2
    // bytes follow it, and a size that is already a multiple of the slot needs none.
    if (pkFile && uiSize % uiUnit != 0)
        Skip(*pkFile, uiUnit - uiSize % uiUnit);
}

unsigned int CGUIStreamReaderBinary::ReadWord(const char* pcOperation)
{
    eC_File& kFile = GetFile(pcOperation);
    ReadFiller(kFile, 4);
    unsigned int uiValue = 0;
    // The byte order is the one the header set on the file.
    kFile.Read32(&uiValue, 1);
    return uiValue;
}

unsigned char CGUIStreamReaderBinary::ReadUByte(const char*)
{
    eC_File& kFile = GetFile("ReadUByte");
    ReadFiller(kFile, 1);
    unsigned char ubValue = 0;
    kFile.Read8(&ubValue, 1);
    return ubValue;
}

signed char CGUIStreamReaderBinary::ReadByte(const char*)
{
    eC_File& kFile = GetFile("ReadByte");
    ReadFiller(kFile, 1);
    unsigned char ubValue = 0;
    kFile.Read8(&ubValue, 1);
    return static_cast<signed char>(ubValue);
}

unsigned short CGUIStreamReaderBinary::ReadUShort(const char*)
{
    eC_File& kFile = GetFile("ReadUShort");
    ReadFiller(kFile, 2);
    unsigned short usValue = 0;
    kFile.Read16(&usValue, 1);
    return usValue;
}

short CGUIStreamReaderBinary::ReadShort(const char*)
{
    eC_File& kFile = GetFile("ReadShort");
    ReadFiller(kFile, 2);
    unsigned short usValue = 0;
    kFile.Read16(&usValue, 1);
    return static_cast<short>(usValue);
}

unsigned int CGUIStreamReaderBinary::ReadUInt(const char*)
{
    return ReadWord("ReadUInt");
}

int CGUIStreamReaderBinary::ReadInt(const char*)
{
    // The word's bits are taken as they stand, so a negative value comes through unchanged.
    return static_cast<int>(ReadWord("ReadInt"));
}

unsigned int CGUIStreamReaderBinary::ReadHex(const char* pcTag)
{
    return ReadUInt(pcTag);
}

float CGUIStreamReaderBinary::ReadFloat(const char*)
{
    const unsigned int uiBits = ReadWord("ReadFloat");
    float fValue;
    // Copies the word's bits into the float without any numeric conversion.
    std::memcpy(&fValue, &uiBits, sizeof(fValue));
    return fValue;
}

bool CGUIStreamReaderBinary::ReadBool(const char*)
{
    // Only the lowest bit decides; the rest of the word is ignored.
    return (ReadWord("ReadBool") & 1u) != 0;
}

ColorValue_t CGUIStreamReaderBinary::ReadColor(const char* pcTag)
{
    ColorValue_t kColor = {0, 0};
    // The kind is stored as a whole word, of which only the low byte is kept.
    kColor.ubKind = static_cast<unsigned char>(ReadInt(pcTag));
    // A direct colour carries its raw hex value; every other kind carries a signed integer.
    if (kColor.ubKind == ColorValue_t::COLOR_DIRECT)
        kColor.uiValue = ReadHex(pcTag);
    else
        kColor.uiValue = static_cast<unsigned int>(ReadInt(pcTag));
    return kColor;
}

eC_String CGUIStreamReaderBinary::ReadString(const char* pcTag)
{
    eC_File& kFile = GetFile("ReadString");
    BeginString();
    // Only the filler after the string needs its byte count, and only its lowest
    // bits, which a count beyond 32 bits would keep.
    unsigned int uiLength = 0;
    for (;;)
    {
        // Past the end of the file the byte stays 0, which ends the string there.
        unsigned char ubByte = 0;
        kFile.Read8(&ubByte, 1);
        if (ubByte == 0)
            break;
        AddStringByte(ubByte);
        ++uiLength;
    }
    // The terminator counts toward the bytes that the padding rounds up.
    ReadPadding(uiLength + 1);
    // A refused text comes back as the null string, and the file has already been read past it.
    return EndString("CGUIStreamReaderBinary::ReadString", pcTag);
}

void CGUIStreamReaderBinary::ReadBinary(eC_TArray<unsigned char>& kData, const char*)
{
    eC_File& kFile = GetFile("ReadBinary");
    ReadFiller(kFile, 4);
    unsigned int uiLength = 0;
    kFile.Read32(&uiLength, 1);

    // The length comes from the file: it must not size a buffer beyond the file.
    const unsigned int uiRemaining = kFile.GetRemainingBytes();
    if (uiLength > uiRemaining)
    {
        CGUITrace::LogError("CGUIStreamReaderBinary::ReadBinary: Length " + eC_String(uiLength) +
                            " exceeds the " + eC_String(uiRemaining) + " bytes left in the file.\n");
        throw CGUIStreamingException("", GetCurrentLine(), "", "");
    }
    // A failed resize is logged and thrown rather than reading into an array that is too short.
    if (!kData.SetQuantity(uiLength, false))
    {
        CGUITextIntake::Say("CGUIStreamReaderBinary::ReadBinary", "Out of memory for %u bytes.\n", uiLength);
        throw CGUIException();
    }
    if (uiLength > 0)
        kFile.Read8(kData.GetArray(), uiLength);
    // The data is followed by padding up to the next slot, just as a string is.
    ReadPadding(uiLength);
}

// The binary form has no tags, so there is nothing to pass over.
void CGUIStreamReaderBinary::DeleteCommentTag(const char*) {}

void CGUIStreamReaderBinary::DeleteCommentTag(const eC_String&) {}

unsigned int CGUIStreamReaderBinary::ReadStreamingFileHeader()
{
    // The header word itself is always big-endian and packed.
    if (GetStreamingFile())
        GetStreamingFile()->SetEndian(eC_File::FS_BIGENDIAN);
    SetFileEndianess(FILE_ENDIANESS_BIG);
    SetFileAlignment(FILE_ALIGNMENT_PACKED);

    const unsigned int uiHeader = static_cast<unsigned int>(ReadInt("FileVersion"));
    // Example: a header of 0x01020005 gives byte order 1 (little-endian), alignment code 2 (4-byte
    // slots) and version 5.
    const unsigned int uiEndianess = uiHeader >> 24;
    const unsigned int uiAlignment = (uiHeader >> 16) & 0xFFu;
    if (uiEndianess > FILE_ENDIANESS_LITTLE)
    {
        CGUITrace::LogError("Streaming header could not be loaded, unknown file endianess\n");
        // An all-ones result cannot be a real version, since versions occupy only the low 16 bits.
        return 0xFFFFFFFFu;
    }
    if (uiAlignment > FILE_ALIGNMENT_8BYTE)
    {
        CGUITrace::LogError("Streaming header could not be loaded, unknown file alignment\n");
        return 0xFFFFFFFFu;
    }
    // ReadInt has already thrown if no file was attached, so the file is present here.
    GetStreamingFile()->SetEndian(uiEndianess == FILE_ENDIANESS_LITTLE ? eC_File::FS_LITTLEENDIAN
                                                                       : eC_File::FS_BIGENDIAN);
    SetFileEndianess(static_cast<FileEndianess_t>(uiEndianess));
    SetFileAlignment(static_cast<FileAlignment_t>(uiAlignment));
    return uiHeader & 0xFFFFu;
}
