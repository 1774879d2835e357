#ifndef GUISTREAMREADERXML_H
#define GUISTREAMREADERXML_H

#include "resources/GUIStreamReader.h"

// Reads the tag-per-value XML dialect: a flat sequence of elements (an opening
// tag, the value text, a closing tag) bracketed by the opening and closing tags of
// records. It is a byte-by-byte scanner, not an XML parser: there are no
// attributes, empty-element tags, comments, processing instructions or CDATA, and
// nesting is not checked. A tag is everything between '<' and the next '>', as
// written; only the tags a caller asks for are compared, closing tags never.
// Bytes between elements are ignored.
//
// Every failure to read logs (except a tag mismatch) and throws
// CGUIStreamingException with the current line, which counts line feeds.
class CGUIStreamReaderXML : public CGUIStreamReader
{
public:
    CGUIStreamReaderXML();
    virtual ~CGUIStreamReaderXML();

    virtual CGUIStreamReader* Clone() const;
    // ".xml"
    virtual const eC_String& GetFileSuffix() const;

    // The integer reads all scan decimal, "0x"/"0X" hexadecimal and "0" octal
    // text; the narrow ones keep the low bits of the 32-bit value.
    virtual unsigned char ReadUByte(const char* pcTag);
    virtual signed char ReadByte(const char* pcTag);
    virtual unsigned int ReadUInt(const char* pcTag);
    virtual int ReadInt(const char* pcTag);
    virtual unsigned int ReadHex(const char* pcTag);
    // A text beginning "0x" or "0X" is a colour; any other text is the ID of a
    // global colour property.
    virtual ColorValue_t ReadColor(const char* pcTag);
    virtual float ReadFloat(const char* pcTag);
    // UTF-8 text with the XML entities replaced; white space stays. A text that the
    // heap cannot hold is refused alone (the null string, with a line).
    virtual eC_String ReadString(const char* pcTag);
    virtual unsigned short ReadUShort(const char* pcTag);
    virtual short ReadShort(const char* pcTag);
    // True only for the exact text "true".
    virtual bool ReadBool(const char* pcTag);
    // Base64 text up to its first '='. Text that is not Base64 is logged and gives
    // an empty block.
    virtual void ReadBinary(eC_TArray<unsigned char>& kData, const char* pcTag);

    // Reads the next tag and makes it the current tag. A null or empty name
    // accepts any tag; another name must equal the tag exactly.
    virtual void DeleteCommentTag(const char* pcExpected);
    virtual void DeleteCommentTag(const eC_String& kExpected);

    // The "FileVersion" element.
    virtual unsigned int ReadStreamingFileHeader();

    // The shortest element, "<T>" with an empty value and the shortest closing "<>".
    virtual unsigned int GetMinimumValueSize() const;

    // Reads one element: the opening tag (checked), the value text into the read
    // buffer, NUL-terminated, and the closing tag (not checked).
    bool ParseNode(const char* pcTag);

private:
    // The next byte of the file. Logs and throws when the file reports an error or
    // yields no byte; counts line feeds.
    unsigned char ReadNextByte();
    // Reads up to the end of an element's closing tag.
    void SkipClosingTag();
    // Stores a byte of a tag or value; throws when the buffer cannot grow.
    void Store(unsigned int uiIndex, unsigned char ubByte);
    // Scans the value text in the read buffer with the format; logs and throws
    // under the operation's name when nothing could be converted.
    void Convert(const char* pcFormat, void* pvTarget, const char* pcOperation);
    // One element scanned as "%u", or as a signed format ("%d", "%i").
    unsigned int ReadUnsigned(const char* pcTag, const char* pcOperation);
    int ReadSigned(const char* pcTag, const char* pcFormat, const char* pcOperation);
};

#endif
