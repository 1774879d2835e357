#ifndef GUISTREAMREADERBINARY_H
#define GUISTREAMREADERBINARY_H

#include "resources/GUIStreamReader.h"

// Reads the packed binary form of the streams: the same values in the same order
// as the XML form, without tags, after a four-byte header.
//
// The header is one big-endian word: byte 0 the byte order of the values
// (0 big-endian, 1 little-endian), byte 1 the alignment mode, bytes 2 and 3 the
// file version. In alignment mode m every value fills a unit of 2^m bytes and
// stands at its end, the filler bytes before it; strings (UTF-8 with a NUL) and
// byte blocks are followed by filler up to the next whole unit instead.
//
// Values are zeroed before they are read, so a read at or past the end of the
// file yields 0 (a string there the empty string) without complaint. Loaders that
// read a count check it with CheckCount before they rely on it.
class CGUIStreamReaderBinary : public CGUIStreamReader
{
public:
    CGUIStreamReaderBinary();
    virtual ~CGUIStreamReaderBinary();

    virtual CGUIStreamReader* Clone() const;
    // ".bin"
    virtual const eC_String& GetFileSuffix() const;

    virtual unsigned char ReadUByte(const char* pcTag);
    virtual signed char ReadByte(const char* pcTag);
    virtual unsigned int ReadUInt(const char* pcTag);
    virtual int ReadInt(const char* pcTag);
    // The same as ReadUInt.
    virtual unsigned int ReadHex(const char* pcTag);
    // A kind word (its low byte is the kind) and a value word: kind 0 a colour of
    // its own, 1 the ID of a global colour property.
    virtual ColorValue_t ReadColor(const char* pcTag);
    // The 32 bits of a single-precision number.
    virtual float ReadFloat(const char* pcTag);
    virtual eC_String ReadString(const char* pcTag);
    virtual unsigned short ReadUShort(const char* pcTag);
    virtual short ReadShort(const char* pcTag);
    // Bit 0 of a 32-bit word.
    virtual bool ReadBool(const char* pcTag);
    // A 32-bit length and that many bytes. A length beyond the bytes left in the
    // file is logged and thrown as CGUIStreamingException.
    virtual void ReadBinary(eC_TArray<unsigned char>& kData, const char* pcTag);

    // The binary form has no tags.
    virtual void DeleteCommentTag(const char* pcExpected);
    virtual void DeleteCommentTag(const eC_String& kExpected);
    virtual bool HasTags() const { return false; }

    // Reads the header and takes over its byte order and alignment mode. Returns
    // the file version, or 0xFFFFFFFF when the header is refused (logged); the
    // reader then stays big-endian and packed.
    virtual unsigned int ReadStreamingFileHeader();

    // One unit of the alignment mode.
    virtual unsigned int GetMinimumValueSize() const;

    // Passes over the filler after a string or byte block of uiSize bytes.
    void ReadPadding(unsigned int uiSize);

private:
    // The attached file; without one logs under the operation's name and throws.
    eC_File& GetFile(const char* pcOperation);
    // Passes over the filler before a value of uiValueSize bytes.
    void ReadFiller(eC_File& kFile, unsigned int uiValueSize);
    void Skip(eC_File& kFile, unsigned int uiBytes);
    unsigned int ReadWord(const char* pcOperation);
};

#endif
