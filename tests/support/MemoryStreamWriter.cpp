/*
 * Records each written value as a MemoryStreamEntry holding the text the XML form would carry.
 * Integers become decimal; hex values and direct colours become "0x" and eight upper-case hex
 * digits; strings become UTF-8; binary data becomes Base64; bools become "true" or "false".
 * Comment tags become structure entries with empty text, and the file header is an int under
 * "FileVersion".
 */
#include "tests/support/MemoryStreamWriter.h"

#include "comps/eC/code/eC_Printf.h"

#include <cstdio>

namespace
{
std::string Utf8(const eC_String& kText)
{
    // ToUTF8_Alloc hands back a new[] buffer, which is freed here once copied; a null result
    // yields an empty string.
    unsigned char* pubText = kText.ToUTF8_Alloc();
    const std::string kResult = pubText ? reinterpret_cast<const char*>(pubText) : "";
    delete[] pubText;
    return kResult;
}

std::string Hex(unsigned int uiValue)
{
    char acText[16];
    // Ten characters plus the terminator fit in the buffer; for example, 255 gives "0x000000FF".
    std::snprintf(acText, sizeof(acText), "0x%08X", uiValue);
    return acText;
}

std::string Base64(const eC_TArray<unsigned char>& kData)
{
    static const char acAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string kText;
    const unsigned int uiSize = kData.GetQuantity();
    // Each group of three bytes makes four characters, and a final group of one or two bytes is
    // padded with '='. For example, 0x4D 0x61 gives uiBits 0x4D6100, whose indexes 19, 22 and 4
    // give "TWE=".
    for (unsigned int i = 0; i < uiSize; i += 3)
    {
        const unsigned int uiLeft = uiSize - i;
        unsigned int uiBits = static_cast<unsigned int>(kData[i]) << 16;
        if (uiLeft > 1)
            uiBits |= static_cast<unsigned int>(kData[i + 1]) << 8;
        if (uiLeft > 2)
            uiBits |= kData[i + 2];
        kText += acAlphabet[(uiBits >> 18) & 63];
        kText += acAlphabet[(uiBits >> 12) & 63];
        kText += uiLeft > 1 ? acAlphabet[(uiBits >> 6) & 63] : '=';
        kText += uiLeft > 2 ? acAlphabet[uiBits & 63] : '=';
    }
    return kText;
}
}

CGUIStreamWriter* MemoryStreamWriter::Clone() const
{
    // The new writer starts empty; the entries recorded so far are not carried over.
    return new MemoryStreamWriter();
}

void MemoryStreamWriter::Add(const char* pcTag, const std::string& kText)
{
    m_kEntries.push_back(MemoryStreamEntry{pcTag, kText, false});
}

void MemoryStreamWriter::WriteUByte(unsigned char ubValue, const char* pcTag)
{
    // The byte is promoted to int, so it is written as a number, for example "200", not as a
    // character.
    Add(pcTag, std::to_string(ubValue));
}

void MemoryStreamWriter::WriteByte(signed char bValue, const char* pcTag)
{
    Add(pcTag, std::to_string(bValue));
}

void MemoryStreamWriter::WriteUInt(unsigned int uiValue, const char* pcTag)
{
    Add(pcTag, std::to_string(uiValue));
}

void MemoryStreamWriter::WriteInt(int iValue, const char* pcTag)
{
    Add(pcTag, std::to_string(iValue));
}

void MemoryStreamWriter::WriteHex(unsigned int uiValue, const char* pcTag)
{
    Add(pcTag, Hex(uiValue));
}

void MemoryStreamWriter::WriteColor(const ColorValue_t& kValue, const char* pcTag)
{
    // Kinds other than direct colours write the value cast to int, in decimal.
    Add(pcTag, kValue.ubKind == ColorValue_t::COLOR_DIRECT ? Hex(kValue.uiValue)
                                                          : std::to_string(static_cast<int>(kValue.uiValue)));
}

// The shortest text that the system's scanner reads back as the same float: its
// powers of ten are exact only up to 10^9, so long fractions would come back wrong.
void MemoryStreamWriter::WriteFloat(float fValue, const char* pcTag)
{
    char acText[64];
    // The loop stops at the first precision that reads back equal; for example, 0.1f stops at
    // "0.1". If none matches, as with NaN, the precision-9 text is kept.
    for (int iPrecision = 1; iPrecision <= 9; ++iPrecision)
    {
        std::snprintf(acText, sizeof(acText), "%.*g", iPrecision, static_cast<double>(fValue));
        float fRead = 0.0f;
        eC_sscanf(acText, "%f", &fRead);
        if (fRead == fValue)
            break;
    }
    Add(pcTag, acText);
}

void MemoryStreamWriter::WriteString(const eC_String& kValue, const char* pcTag)
{
    Add(pcTag, Utf8(kValue));
}

void MemoryStreamWriter::WriteUShort(unsigned short usValue, const char* pcTag)
{
    Add(pcTag, std::to_string(usValue));
}

void MemoryStreamWriter::WriteShort(short sValue, const char* pcTag)
{
    Add(pcTag, std::to_string(sValue));
}

void MemoryStreamWriter::WriteBool(bool bValue, const char* pcTag)
{
    Add(pcTag, bValue ? "true" : "false");
}

void MemoryStreamWriter::WriteBinary(const eC_TArray<unsigned char>& kData, const char* pcTag)
{
    Add(pcTag, Base64(kData));
}

void MemoryStreamWriter::WriteCommentTag(const char* pcTag)
{
    // A null tag becomes an empty tag.
    m_kEntries.push_back(MemoryStreamEntry{pcTag ? pcTag : "", "", true});
}

void MemoryStreamWriter::WriteCommentTag(const eC_String& kTag)
{
    m_kEntries.push_back(MemoryStreamEntry{Utf8(kTag), "", true});
}

void MemoryStreamWriter::WriteStreamingFileHeader(unsigned int uiFileVersion)
{
    WriteInt(static_cast<int>(uiFileVersion), "FileVersion");
}
