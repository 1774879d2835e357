#ifndef MEMORY_STREAM_WRITER_H
#define MEMORY_STREAM_WRITER_H

#include "resources/GUIStreamWriter.h"
#include "tests/support/MemoryStreamReader.h"

#include <string>
#include <vector>

// A stream writer that records what is written as MemoryStreamEntry items, in
// the text the XML form would hold, so that a MemoryStreamReader built from
// GetEntries() reads it back. Being a writer, it is the current writer from
// construction to destruction.
class MemoryStreamWriter : public CGUIStreamWriter
{
public:
    MemoryStreamWriter() {}

    const std::vector<MemoryStreamEntry>& GetEntries() const { return m_kEntries; }

    virtual CGUIStreamWriter* Clone() const;

    virtual void WriteUByte(unsigned char ubValue, const char* pcTag);
    virtual void WriteByte(signed char bValue, const char* pcTag);
    virtual void WriteUInt(unsigned int uiValue, const char* pcTag);
    virtual void WriteInt(int iValue, const char* pcTag);
    virtual void WriteHex(unsigned int uiValue, const char* pcTag);
    virtual void WriteColor(const ColorValue_t& kValue, const char* pcTag);
    virtual void WriteFloat(float fValue, const char* pcTag);
    virtual void WriteString(const eC_String& kValue, const char* pcTag);
    virtual void WriteUShort(unsigned short usValue, const char* pcTag);
    virtual void WriteShort(short sValue, const char* pcTag);
    virtual void WriteBool(bool bValue, const char* pcTag);
    virtual void WriteBinary(const eC_TArray<unsigned char>& kData, const char* pcTag);

    virtual void WriteCommentTag(const char* pcTag);
    virtual void WriteCommentTag(const eC_String& kTag);

    virtual void WriteStreamingFileHeader(unsigned int uiFileVersion);

private:
    void Add(const char* pcTag, const std::string& kText);

    std::vector<MemoryStreamEntry> m_kEntries;
};

#endif
