#ifndef MEMORY_STREAM_READER_H
#define MEMORY_STREAM_READER_H

#include "resources/GUIStreamReader.h"

#include <string>
#include <vector>

// One item of an in-memory stream: a value under its tag, or a structure tag
// (a record's opening or "/"-closing tag) when bStructure is set.
struct MemoryStreamEntry
{
    std::string kTag;
    std::string kText;
    bool bStructure;
};

// A stream reader over a list of entries, read in order, for tests of the
// streamed classes. Values are kept as text (UTF-8) and converted as the XML
// reader converts them. A read whose tag does not match the next entry, or that
// finds no entry left, throws CGUIStreamingException with the expected and the
// found tag, and the entry number (from 1) as its line.
//
// Being a reader, it is the current reader from construction to destruction.
class MemoryStreamReader : public CGUIStreamReader
{
public:
    MemoryStreamReader();
    explicit MemoryStreamReader(const std::vector<MemoryStreamEntry>& kEntries);

    MemoryStreamReader& Add(const char* pcTag, const char* pcText);
    MemoryStreamReader& Add(const char* pcTag, const std::string& kText);
    MemoryStreamReader& Add(const char* pcTag, int iValue);
    MemoryStreamReader& Add(const char* pcTag, unsigned int uiValue);
    MemoryStreamReader& Add(const char* pcTag, double dValue);
    MemoryStreamReader& Add(const char* pcTag, bool bValue);
    MemoryStreamReader& AddTag(const char* pcTag);

    // Entries not read yet.
    size_t GetRemaining() const { return m_kEntries.size() - m_uiNext; }
    // The tags read so far, in order.
    const std::vector<std::string>& GetReadTags() const { return m_kReadTags; }

    virtual CGUIStreamReader* Clone() const;

    virtual unsigned char ReadUByte(const char* pcTag);
    virtual signed char ReadByte(const char* pcTag);
    virtual unsigned int ReadUInt(const char* pcTag);
    virtual int ReadInt(const char* pcTag);
    virtual unsigned int ReadHex(const char* pcTag);
    virtual ColorValue_t ReadColor(const char* pcTag);
    virtual float ReadFloat(const char* pcTag);
    virtual eC_String ReadString(const char* pcTag);
    virtual unsigned short ReadUShort(const char* pcTag);
    virtual short ReadShort(const char* pcTag);
    virtual bool ReadBool(const char* pcTag);
    virtual void ReadBinary(eC_TArray<unsigned char>& kData, const char* pcTag);

    virtual void DeleteCommentTag(const char* pcExpected);
    virtual void DeleteCommentTag(const eC_String& kExpected);

    virtual unsigned int ReadStreamingFileHeader();

    // Counts are weighed against the entries left: one entry per value.
    virtual unsigned int GetRemainingBytes() const;
    virtual unsigned int GetMinimumValueSize() const;

private:
    // The next entry's text; checks that it is a value under pcTag.
    const std::string& NextValue(const char* pcTag);
    const MemoryStreamEntry& Next(const char* pcTag, bool bStructure);
    // The integer conversions of the XML reader, which all share one scanner.
    uint32_t ScanInteger(const char* pcTag, const char* pcFormat);

    std::vector<MemoryStreamEntry> m_kEntries;
    size_t m_uiNext;
    std::vector<std::string> m_kReadTags;
};

#endif
