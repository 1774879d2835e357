/*
 * Implements a CGUIStreamReader over an in-memory list of tag and text entries, presented as an
 * XML stream. Add and AddTag build the list; every Read call takes the next entry through Next.
 * Next checks the entry's tag and kind, sets the current line and tag, and throws
 * CGUIStreamingException on a mismatch or at the end. Values are parsed from their text with
 * eC_sscanf, so text that fails to parse yields 0.
 */
#include "tests/support/MemoryStreamReader.h"

#include "comps/eC/code/GUIBase64.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/eC_Printf.h"

#include <cstdio>

MemoryStreamReader::MemoryStreamReader()
    : CGUIStreamReader(FILE_TYPE_XML, FILE_ENDIANESS_NONE, FILE_ALIGNMENT_NONE), m_uiNext(0)
{
}

MemoryStreamReader::MemoryStreamReader(const std::vector<MemoryStreamEntry>& kEntries)
    : CGUIStreamReader(FILE_TYPE_XML, FILE_ENDIANESS_NONE, FILE_ALIGNMENT_NONE),
      m_kEntries(kEntries),
      m_uiNext(0)
{
}

MemoryStreamReader& MemoryStreamReader::Add(const char* pcTag, const char* pcText)
{
    m_kEntries.push_back(MemoryStreamEntry{pcTag, pcText, false});
    return *this;
}

MemoryStreamReader& MemoryStreamReader::Add(const char* pcTag, const std::string& kText)
{
    return Add(pcTag, kText.c_str());
}

MemoryStreamReader& MemoryStreamReader::Add(const char* pcTag, int iValue)
{
    return Add(pcTag, std::to_string(iValue));
}

MemoryStreamReader& MemoryStreamReader::Add(const char* pcTag, unsigned int uiValue)
{
    return Add(pcTag, std::to_string(uiValue));
}

MemoryStreamReader& MemoryStreamReader::Add(const char* pcTag, double dValue)
{
    char acText[64];
    // "%.9g" keeps enough digits to round-trip a float, e.g. 0.1f is written as "0.100000001".
    std::snprintf(acText, sizeof(acText), "%.9g", dValue);
    return Add(pcTag, acText);
}

MemoryStreamReader& MemoryStreamReader::Add(const char* pcTag, bool bValue)
{
    return Add(pcTag, bValue ? "true" : "false");
}

MemoryStreamReader& MemoryStreamReader::AddTag(const char* pcTag)
{
    m_kEntries.push_back(MemoryStreamEntry{pcTag, "", true});
    return *this;
}

CGUIStreamReader* MemoryStreamReader::Clone() const
{
    // The clone copies the entries but starts reading again from the first one.
    return new MemoryStreamReader(m_kEntries);
}

const MemoryStreamEntry& MemoryStreamReader::Next(const char* pcTag, bool bStructure)
{
    const std::string kExpected = pcTag ? pcTag : "";
    // Reading past the last entry throws with an empty found tag.
    if (m_uiNext >= m_kEntries.size())
        throw CGUIStreamingException("", GetCurrentLine(), kExpected.c_str(), "");
    const MemoryStreamEntry& kEntry = m_kEntries[m_uiNext];
    // The line is the 1-based entry index. It is set before the check, so an exception names the
    // offending entry.
    SetCurrentLine(static_cast<unsigned int>(m_uiNext + 1));
    SetCurrentTag(kEntry.kTag.c_str());
    // A structure read with a null or empty tag accepts any structure entry; value reads must
    // match the tag exactly.
    const bool bAnyTag = bStructure && kExpected.empty();
    if (kEntry.bStructure != bStructure || (!bAnyTag && kEntry.kTag != kExpected))
        throw CGUIStreamingException("", GetCurrentLine(), kExpected.c_str(), kEntry.kTag.c_str());
    ++m_uiNext;
    m_kReadTags.push_back(kEntry.kTag);
    return kEntry;
}

const std::string& MemoryStreamReader::NextValue(const char* pcTag)
{
    return Next(pcTag, false).kText;
}

uint32_t MemoryStreamReader::ScanInteger(const char* pcTag, const char* pcFormat)
{
    const std::string& kText = NextValue(pcTag);
    // The value stays 0 when the text does not parse. Callers cast the 32-bit result to their
    // width, so ReadUByte of "300" yields 44.
    unsigned int uiValue = 0;
    eC_sscanf(kText.c_str(), pcFormat, &uiValue);
    return uiValue;
}

unsigned char MemoryStreamReader::ReadUByte(const char* pcTag)
{
    return static_cast<unsigned char>(ScanInteger(pcTag, "%u"));
}

signed char MemoryStreamReader::ReadByte(const char* pcTag)
{
    return static_cast<signed char>(ScanInteger(pcTag, "%d"));
}

unsigned int MemoryStreamReader::ReadUInt(const char* pcTag)
{
    return ScanInteger(pcTag, "%u");
}

int MemoryStreamReader::ReadInt(const char* pcTag)
{
    return static_cast<int>(ScanInteger(pcTag, "%d"));
}

unsigned int MemoryStreamReader::ReadHex(const char* pcTag)
{
    // "%i" accepts a "0x" prefix, octal with a leading 0, and plain decimal.
    return ScanInteger(pcTag, "%i");
}

ColorValue_t MemoryStreamReader::ReadColor(const char* pcTag)
{
    const std::string& kText = NextValue(pcTag);
    ColorValue_t kColor = {0, 0};
    // The kind follows from the text's form: "0x10" gives direct colour 16, while "5" gives
    // property 5.
    const bool bDirect = kText.size() >= 2 && kText[0] == '0' && (kText[1] == 'x' || kText[1] == 'X');
    kColor.ubKind = bDirect ? ColorValue_t::COLOR_DIRECT : ColorValue_t::COLOR_PROPERTY;
    int iValue = 0;
    eC_sscanf(kText.c_str(), "%i", &iValue);
    kColor.uiValue = static_cast<unsigned int>(iValue);
    return kColor;
}

float MemoryStreamReader::ReadFloat(const char* pcTag)
{
    const std::string& kText = NextValue(pcTag);
    float fValue = 0.0f;
    eC_sscanf(kText.c_str(), "%f", &fValue);
    return fValue;
}

eC_String MemoryStreamReader::ReadString(const char* pcTag)
{
    const std::string& kText = NextValue(pcTag);
    return eC_String(kText.c_str(), 0, eC_String::eUTF8);
}

unsigned short MemoryStreamReader::ReadUShort(const char* pcTag)
{
    return static_cast<unsigned short>(ScanInteger(pcTag, "%u"));
}

short MemoryStreamReader::ReadShort(const char* pcTag)
{
    return static_cast<short>(ScanInteger(pcTag, "%d"));
}

bool MemoryStreamReader::ReadBool(const char* pcTag)
{
    // Only the exact text "true" gives true; "1" or "TRUE" give false.
    return NextValue(pcTag) == "true";
}

void MemoryStreamReader::ReadBinary(eC_TArray<unsigned char>& kData, const char* pcTag)
{
    const std::string& kText = NextValue(pcTag);
    // The buffer is as long as the text, which is enough because base64 turns every 4 characters
    // into at most 3 bytes.
    eC_TArray<unsigned char> kDecoded(static_cast<unsigned int>(kText.size()));
    const int iBytes =
        kText.empty() ? 0 : CGUIBase64::Decode(kDecoded.GetArray(), kDecoded.GetQuantity(), kText.c_str());
    // kData is emptied first, so empty text or a failed decode (iBytes of 0 or less) leaves it
    // empty.
    kData.SetQuantity(0, false);
    if (iBytes <= 0)
        return;
    kData.SetQuantity(static_cast<unsigned int>(iBytes), false);
    for (int i = 0; i < iBytes; ++i)
        kData[static_cast<unsigned int>(i)] = kDecoded[static_cast<unsigned int>(i)];
}

void MemoryStreamReader::DeleteCommentTag(const char* pcExpected)
{
    // Comment tags are structure entries, so this consumes an entry added with AddTag.
    Next(pcExpected, true);
}

void MemoryStreamReader::DeleteCommentTag(const eC_String& kExpected)
{
    unsigned char* pubTag = kExpected.ToUTF8_Alloc();
    // A failed conversion becomes an empty tag, which then matches any structure entry.
    const std::string kTag = pubTag ? reinterpret_cast<const char*>(pubTag) : "";
    delete[] pubTag;
    DeleteCommentTag(kTag.c_str());
}

unsigned int MemoryStreamReader::ReadStreamingFileHeader()
{
    // The header is a single "FileVersion" value entry.
    return static_cast<unsigned int>(ReadInt("FileVersion"));
}

unsigned int MemoryStreamReader::GetRemainingBytes() const
{
    return static_cast<unsigned int>(GetRemaining());
}

unsigned int MemoryStreamReader::GetMinimumValueSize() const
{
    return 1;
}
