/*
 * Writes a packed binary stream into a byte vector: a four-byte header, then values whose bytes
 * follow the chosen order and whose filler follows the chosen alignment. Each typed setter adds
 * filler, writes its bytes through Put and returns the builder so that calls can be chained.
 * Filler before a value depends only on the value's size and the unit, not on the current offset.
 */
#include "tests/support/BinaryStreamBuilder.h"

#include <cstring>

BinaryStreamBuilder::BinaryStreamBuilder(FileEndianess_t eEndianess, FileAlignment_t eAlignment,
                                         uint16_t usVersion)
    : m_eEndianess(eEndianess), m_eAlignment(eAlignment)
{
    // The version is always written high byte first, whatever byte order is chosen for the values.
    m_kBytes = {static_cast<unsigned char>(eEndianess), static_cast<unsigned char>(eAlignment),
                static_cast<unsigned char>(usVersion >> 8), static_cast<unsigned char>(usVersion)};
}

void BinaryStreamBuilder::FillerBefore(unsigned int uiValueSize)
{
    // With a unit of 4, a byte gets 3 filler bytes before it and a short gets 2; values as wide as
    // the unit or wider get none.
    for (unsigned int i = uiValueSize; i < Unit(); ++i)
        m_kBytes.push_back(cubFiller);
}

void BinaryStreamBuilder::FillerAfter(size_t uiSize)
{
    // Pads the block's own length up to a multiple of the unit, e.g. "ab" plus its NUL is 3 bytes
    // and gets 1 filler byte when the unit is 4.
    for (size_t i = uiSize; i % Unit() != 0; ++i)
        m_kBytes.push_back(cubFiller);
}

void BinaryStreamBuilder::Put(uint64_t ullValue, unsigned int uiSize)
{
    for (unsigned int i = 0; i < uiSize; ++i)
    {
        // Little-endian writes the lowest byte first; for 0x1234 in two bytes that gives 34 12,
        // and big-endian gives 12 34.
        const unsigned int uiShift = m_eEndianess == FILE_ENDIANESS_LITTLE ? 8 * i : 8 * (uiSize - 1 - i);
        m_kBytes.push_back(static_cast<unsigned char>(ullValue >> uiShift));
    }
}

BinaryStreamBuilder& BinaryStreamBuilder::UByte(uint8_t ubValue)
{
    FillerBefore(1);
    Put(ubValue, 1);
    return *this;
}

BinaryStreamBuilder& BinaryStreamBuilder::Byte(int8_t bValue)
{
    // The cast keeps the two's-complement bits, so -1 is written as 0xFF.
    return UByte(static_cast<uint8_t>(bValue));
}

BinaryStreamBuilder& BinaryStreamBuilder::UShort(uint16_t usValue)
{
    FillerBefore(2);
    Put(usValue, 2);
    return *this;
}

BinaryStreamBuilder& BinaryStreamBuilder::Short(int16_t sValue)
{
    return UShort(static_cast<uint16_t>(sValue));
}

BinaryStreamBuilder& BinaryStreamBuilder::Word(uint32_t uiValue)
{
    FillerBefore(4);
    Put(uiValue, 4);
    return *this;
}

BinaryStreamBuilder& BinaryStreamBuilder::Float(float fValue)
{
    uint32_t uiBits;
    // Writes the float's raw IEEE bits as a word, so it takes the same filler and byte order as
    // any other 4-byte value.
    std::memcpy(&uiBits, &fValue, sizeof(uiBits));
    return Word(uiBits);
}

BinaryStreamBuilder& BinaryStreamBuilder::Color(uint32_t uiKindWord, uint32_t uiValue)
{
    return Word(uiKindWord).Word(uiValue);
}

BinaryStreamBuilder& BinaryStreamBuilder::String(const std::string& kText)
{
    // Strings get no filler before them, only after.
    m_kBytes.insert(m_kBytes.end(), kText.begin(), kText.end());
    m_kBytes.push_back(0);
    FillerAfter(kText.size() + 1);
    return *this;
}

BinaryStreamBuilder& BinaryStreamBuilder::Binary(const std::vector<unsigned char>& kData)
{
    // The length word takes its own filler before it; the data's padding after it is counted from
    // the data length alone.
    Word(static_cast<uint32_t>(kData.size()));
    m_kBytes.insert(m_kBytes.end(), kData.begin(), kData.end());
    FillerAfter(kData.size());
    return *this;
}

BinaryStreamBuilder& BinaryStreamBuilder::Raw(const std::vector<unsigned char>& kBytes)
{
    m_kBytes.insert(m_kBytes.end(), kBytes.begin(), kBytes.end());
    return *this;
}
