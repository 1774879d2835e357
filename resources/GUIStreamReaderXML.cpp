#include "resources/GUIStreamReaderXML.h"

#include "comps/eC/code/GUIBase64.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/StringOperations.h"
#include "comps/eC/code/eC_File.h"
#include "comps/eC/code/eC_Printf.h"

#include <cstring>

namespace
{
// Made at start-up, with the heap whole.
const eC_String ckXMLFileSuffix(".xml");
}  // namespace

CGUIStreamReaderXML::CGUIStreamReaderXML()
    : CGUIStreamReader(FILE_TYPE_XML, FILE_ENDIANESS_NONE, FILE_ALIGNMENT_NONE)
{
}

CGUIStreamReaderXML::~CGUIStreamReaderXML() {}

CGUIStreamReader* CGUIStreamReaderXML::Clone() const
{
    return new CGUIStreamReaderXML();
}

const eC_String& CGUIStreamReaderXML::GetFileSuffix() const
{
    return ckXMLFileSuffix;
}

unsigned int CGUIStreamReaderXML::GetMinimumValueSize() const
{
    return 5;
}

unsigned char CGUIStreamReaderXML::ReadNextByte()
{
    eC_File* pkFile = GetStreamingFile();
    unsigned char ubByte = 0;
    // A file whose read comes back empty without an error (a platform file ends
    // only at the read that comes short) is at its end all the same.
    if (pkFile->GetLastError() != eC_File::FS_NO_ERROR || pkFile->Read8(&ubByte, 1) != 1)
    {
        unsigned int uiError = pkFile->GetLastError();
        if (uiError == eC_File::FS_NO_ERROR)
            uiError = eC_File::FS_ERROR_EOF;
        // Made without the heap, so that a dry heap cannot take the code out of it.
        char acLine[64];
        eC_snprintf(acLine, sizeof(acLine), "Error while reading file. eC_File error code: %u\n", uiError);
        CGUITrace::LogError(acLine);
        throw CGUIStreamingException("", GetCurrentLine(), "", "");
    }
    if (ubByte == '\n')
        SetCurrentLine(GetCurrentLine() + 1);
    return ubByte;
}

void CGUIStreamReaderXML::Store(unsigned int uiIndex, unsigned char ubByte)
{
    if (!StoreInReadBuffer(uiIndex, static_cast<char>(ubByte)))
    {
        CGUITrace::LogError("CGUIStreamReaderXML::Store: Out of memory for the read buffer.\n");
        throw CGUIStreamingException("", GetCurrentLine(), "", "");
    }
}

void CGUIStreamReaderXML::DeleteCommentTag(const char* pcExpected)
{
    ResizeReadBuffer(true);
    if (!GetStreamingFile())
    {
        CGUITrace::LogError("CGUIStreamReaderXML::DeleteCommentTag: No streaming file.\n");
        throw CGUIStreamingException("", GetCurrentLine(), "", "");
    }

    while (ReadNextByte() != '<')
    {
    }
    unsigned int uiLength = 0;
    for (unsigned char ubByte = ReadNextByte(); ubByte != '>'; ubByte = ReadNextByte())
        Store(uiLength++, ubByte);
    Store(uiLength, 0);

    const char* pcTag = GetReadBuffer();
    SetCurrentTag(eC_String(pcTag, 0, eC_String::eUTF8));
    if (pcExpected && pcExpected[0] != '\0' && std::strcmp(pcTag, pcExpected) != 0)
    {
        // Both tags are texts read or given: one that is the null string found no
        // room, and the report would lack it.
        const eC_String kExpected(pcExpected, 0, eC_String::eUTF8);
        CGUIStreamingException kMismatch("", GetCurrentLine(), kExpected, GetCurrentTag());
        if (kExpected.IsNull() || GetCurrentTag().IsNull())
            kMismatch.SetPieceLost();
        throw kMismatch;
    }
}

void CGUIStreamReaderXML::DeleteCommentTag(const eC_String& kExpected)
{
    if (kExpected.IsEmpty())
    {
        DeleteCommentTag(static_cast<const char*>(nullptr));
        return;
    }
    // UTF-8, the form in which tags are read, so that any name can match.
    unsigned char* pubExpected = kExpected.ToUTF8_Alloc();
    if (!pubExpected)
    {
        // Without the name no tag could be checked; accepting any would be wrong.
        CGUITrace::LogError("CGUIStreamReaderXML::DeleteCommentTag: Out of memory.\n");
        throw CGUIStreamingException("", GetCurrentLine(), "", "");
    }
    try
    {
        DeleteCommentTag(reinterpret_cast<const char*>(pubExpected));
    }
    catch (...)
    {
        delete[] pubExpected;
        throw;
    }
    delete[] pubExpected;
}

bool CGUIStreamReaderXML::ParseNode(const char* pcTag)
{
    DeleteCommentTag(pcTag);

    unsigned int uiLength = 0;
    for (unsigned char ubByte = ReadNextByte(); ubByte != '<'; ubByte = ReadNextByte())
        Store(uiLength++, ubByte);
    Store(uiLength, 0);
    SkipClosingTag();
    return true;
}

void CGUIStreamReaderXML::SkipClosingTag()
{
    // Its name is never compared.
    while (ReadNextByte() != '>')
    {
    }
}

void CGUIStreamReaderXML::Convert(const char* pcFormat, void* pvTarget, const char* pcOperation)
{
    if (eC_sscanf(GetReadBuffer(), pcFormat, pvTarget) < 1)
    {
        CGUITrace::LogError(eC_String("CGUIStreamReaderXML::") + pcOperation +
                            ": Could not convert input (" +
                            eC_String(GetReadBuffer(), 0, eC_String::eUTF8) + ").\n");
        throw CGUIStreamingException("", GetCurrentLine(), "", "");
    }
}

unsigned int CGUIStreamReaderXML::ReadUnsigned(const char* pcTag, const char* pcOperation)
{
    ParseNode(pcTag);
    unsigned int uiValue = 0;
    Convert("%u", &uiValue, pcOperation);
    return uiValue;
}

int CGUIStreamReaderXML::ReadSigned(const char* pcTag, const char* pcFormat, const char* pcOperation)
{
    ParseNode(pcTag);
    int iValue = 0;
    Convert(pcFormat, &iValue, pcOperation);
    return iValue;
}

unsigned char CGUIStreamReaderXML::ReadUByte(const char* pcTag)
{
    return static_cast<unsigned char>(ReadUnsigned(pcTag, "ReadUByte"));
}

signed char CGUIStreamReaderXML::ReadByte(const char* pcTag)
{
    return static_cast<signed char>(ReadSigned(pcTag, "%d", "ReadByte"));
}

unsigned short CGUIStreamReaderXML::ReadUShort(const char* pcTag)
{
    return static_cast<unsigned short>(ReadUnsigned(pcTag, "ReadUShort"));
}

short CGUIStreamReaderXML::ReadShort(const char* pcTag)
{
    return static_cast<short>(ReadSigned(pcTag, "%d", "ReadShort"));
}

unsigned int CGUIStreamReaderXML::ReadUInt(const char* pcTag)
{
    return ReadUnsigned(pcTag, "ReadUInt");
}

int CGUIStreamReaderXML::ReadInt(const char* pcTag)
{
    return ReadSigned(pcTag, "%d", "ReadInt");
}

unsigned int CGUIStreamReaderXML::ReadHex(const char* pcTag)
{
    return static_cast<unsigned int>(ReadSigned(pcTag, "%i", "ReadHex"));
}

float CGUIStreamReaderXML::ReadFloat(const char* pcTag)
{
    ParseNode(pcTag);
    float fValue = 0.0f;
    Convert("%f", &fValue, "ReadFloat");
    return fValue;
}

ColorValue_t CGUIStreamReaderXML::ReadColor(const char* pcTag)
{
    ParseNode(pcTag);
    ColorValue_t kColor = {0, 0};
    const char* pcText = GetReadBuffer();
    // Only a text that starts with the hexadecimal prefix is a colour of its own.
    const bool bDirect = pcText[0] == '0' && (pcText[1] == 'x' || pcText[1] == 'X');
    kColor.ubKind = bDirect ? ColorValue_t::COLOR_DIRECT : ColorValue_t::COLOR_PROPERTY;
    int iValue = 0;
    Convert("%i", &iValue, "ReadHex");
    kColor.uiValue = static_cast<unsigned int>(iValue);
    return kColor;
}

eC_String CGUIStreamReaderXML::ReadString(const char* pcTag)
{
    DeleteCommentTag(pcTag);
    BeginString(true);
    for (unsigned char ubByte = ReadNextByte(); ubByte != '<'; ubByte = ReadNextByte())
        AddStringByte(ubByte);
    SkipClosingTag();
    eC_String kText = EndString("CGUIStreamReaderXML::ReadString", pcTag);
    if (!StringOperations::UnescapeXML(kText))
    {
        // Shown with its entities the text would not be the one written: it is
        // refused as one that does not fit, by the length it would have had.
        RefuseString("CGUIStreamReaderXML::ReadString", pcTag, StringOperations::UnescapedXMLLength(kText));
        kText.Empty();
    }
    return kText;
}

bool CGUIStreamReaderXML::ReadBool(const char* pcTag)
{
    ParseNode(pcTag);
    return std::strcmp(GetReadBuffer(), "true") == 0;
}

void CGUIStreamReaderXML::ReadBinary(eC_TArray<unsigned char>& kData, const char* pcTag)
{
    ParseNode(pcTag);
    const char* pcText = GetReadBuffer();
    // Every four characters carry three bytes, so this always holds the result.
    const unsigned int uiCapacity =
        static_cast<unsigned int>(static_cast<unsigned long long>(std::strlen(pcText)) * 3u / 4u);
    if (!kData.SetQuantity(uiCapacity, false))
    {
        kData.SetQuantity(0, false);
        CGUITextIntake::Say("CGUIStreamReaderXML::ReadBinary", "Out of memory for %u bytes.\n", uiCapacity);
        return;
    }
    const int iDecoded = CGUIBase64::Decode(kData.GetArray(), uiCapacity, pcText);
    if (iDecoded < 0)
    {
        kData.SetQuantity(0, false);
        CGUITrace::LogError("CGUIStreamReaderXML::ReadBinary: Invalid Base64 data in line " +
                            eC_String(GetCurrentLine()) + ".\n");
        return;
    }
    if (!kData.SetQuantity(static_cast<unsigned int>(iDecoded), true))
    {
        kData.SetQuantity(0, false);
        CGUITextIntake::Say("CGUIStreamReaderXML::ReadBinary", "Out of memory for %u bytes.\n", uiCapacity);
    }
}

unsigned int CGUIStreamReaderXML::ReadStreamingFileHeader()
{
    return static_cast<unsigned int>(ReadInt("FileVersion"));
}
