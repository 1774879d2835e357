#ifndef BINARY_STREAM_BUILDER_H
#define BINARY_STREAM_BUILDER_H

#include "resources/GUIStreamReader.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes files of the packed binary stream form for tests: the four-byte header,
// then values in the header's byte order, each preceded by the filler its
// alignment mode asks for, and strings and byte blocks followed by theirs. Filler
// bytes are 0xEE, so that a reader that takes filler for data shows it.
class BinaryStreamBuilder
{
public:
    static constexpr unsigned char cubFiller = 0xEE;

    // Writes the header of a valid file.
    BinaryStreamBuilder(FileEndianess_t eEndianess, FileAlignment_t eAlignment, uint16_t usVersion);

    BinaryStreamBuilder& UByte(uint8_t ubValue);
    BinaryStreamBuilder& Byte(int8_t bValue);
    BinaryStreamBuilder& UShort(uint16_t usValue);
    BinaryStreamBuilder& Short(int16_t sValue);
    // Every 4-byte value: UInt, Int, Hex, Bool, IDs.
    BinaryStreamBuilder& Word(uint32_t uiValue);
    BinaryStreamBuilder& Float(float fValue);
    BinaryStreamBuilder& Color(uint32_t uiKindWord, uint32_t uiValue);
    // UTF-8 bytes and a NUL.
    BinaryStreamBuilder& String(const std::string& kText);
    BinaryStreamBuilder& Binary(const std::vector<unsigned char>& kData);
    // Bytes as they stand, without filler.
    BinaryStreamBuilder& Raw(const std::vector<unsigned char>& kBytes);

    const std::vector<unsigned char>& Bytes() const { return m_kBytes; }
    std::string Text() const { return std::string(m_kBytes.begin(), m_kBytes.end()); }

private:
    unsigned int Unit() const { return 1u << m_eAlignment; }
    void FillerBefore(unsigned int uiValueSize);
    void FillerAfter(size_t uiSize);
    void Put(uint64_t ullValue, unsigned int uiSize);

    FileEndianess_t m_eEndianess;
    FileAlignment_t m_eAlignment;
    std::vector<unsigned char> m_kBytes;
};

#endif
