/*
 * Builds keyboard layout files in the XML or the binary form, reads them into a
 * CGUIOnscreenKeyboardLayout, turns a loaded layout back into text, and writes keyboard and
 * onscreen-keyboard control records. LayoutFileWriter sends each value either to an XML string as
 * a tagged element or to a big-endian, packed binary builder, where tags vanish and only the
 * values remain, so one sequence of calls yields both forms. LayoutVersion2 and LayoutVersion1
 * walk their nested pages, rows and keys, or four groups, through the writer. ReadLayout gives the
 * layout a stream reader over a memory copy, and DescribeLayout renders the result as lines for
 * comparison.
 */
#include "tests/support/KeyboardLayoutFiles.h"

#include "comps/eC/code/eC_MemoryFile.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "tests/support/ScrollRecords.h"

#include <cstdio>
#include <memory>

// The binary builder is created in both modes but only written to in binary mode.
LayoutFileWriter::LayoutFileWriter(bool bBinary)
    : m_bBinary(bBinary), m_kBinary(FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED, 0)
{
}

void LayoutFileWriter::Element(const char* pcTag, const std::string& kText)
{
    m_kXML += std::string("<") + pcTag + ">" + kText + "</" + pcTag + ">\n";
}

// In binary mode tags write nothing, so the stream holds only the values in call order; closing
// tags are passed as "/Name".
LayoutFileWriter& LayoutFileWriter::Tag(const std::string& kTag)
{
    if (!m_bBinary)
        m_kXML += "<" + kTag + ">\n";
    return *this;
}

LayoutFileWriter& LayoutFileWriter::Int(const char* pcTag, int32_t iValue)
{
    if (m_bBinary)
        m_kBinary.Word(static_cast<uint32_t>(iValue));
    else
        Element(pcTag, std::to_string(iValue));
    return *this;
}

LayoutFileWriter& LayoutFileWriter::UInt(const char* pcTag, uint32_t uiValue)
{
    if (m_bBinary)
        m_kBinary.Word(uiValue);
    else
        Element(pcTag, std::to_string(uiValue));
    return *this;
}

// XML gets upper-case hex with a 0x prefix, e.g. 255 gives "0xFF"; binary gets the same word UInt
// would write. Sixteen bytes hold "0x", eight digits and the terminator.
LayoutFileWriter& LayoutFileWriter::Hex(const char* pcTag, uint32_t uiValue)
{
    if (m_bBinary)
    {
        m_kBinary.Word(uiValue);
        return *this;
    }
    char acText[16];
    std::snprintf(acText, sizeof(acText), "0x%X", uiValue);
    Element(pcTag, acText);
    return *this;
}

// std::to_string promotes the uint8_t to int, so XML shows the number, not a character; binary
// writes a single byte.
LayoutFileWriter& LayoutFileWriter::UByte(const char* pcTag, uint8_t ubValue)
{
    if (m_bBinary)
        m_kBinary.UByte(ubValue);
    else
        Element(pcTag, std::to_string(ubValue));
    return *this;
}

// std::to_string prints six decimals, e.g. 1.5f gives "1.500000".
LayoutFileWriter& LayoutFileWriter::Float(const char* pcTag, float fValue)
{
    if (m_bBinary)
        m_kBinary.Float(fValue);
    else
        Element(pcTag, std::to_string(fValue));
    return *this;
}

LayoutFileWriter& LayoutFileWriter::String(const char* pcTag, const std::string& kText)
{
    if (m_bBinary)
        m_kBinary.String(kText);
    else
        Element(pcTag, kText);
    return *this;
}

std::string LayoutFileWriter::Text() const
{
    // A layout file has no header: the builder's four bytes are dropped.
    return m_bBinary ? m_kBinary.Text().substr(4) : m_kXML;
}

// Each count comes before the items it counts, at every level from pages down to sub-keys. In the
// binary form nothing else marks where a level ends, so each count must match the number of items
// written after it. iVersion is written as given.
std::string LayoutVersion2(bool bBinary, const std::vector<LayoutPage>& vPages, int32_t iVersion)
{
    LayoutFileWriter kFile(bBinary);
    kFile.Tag("KeyboardLayout").Int("Version", iVersion).UInt("Pages", static_cast<uint32_t>(vPages.size()));
    for (const LayoutPage& kPage : vPages)
    {
        kFile.Tag("Page").UInt("Type", kPage.uiType).UInt("Rows", static_cast<uint32_t>(kPage.vRows.size()));
        for (const std::vector<LayoutKey>& vRow : kPage.vRows)
        {
            kFile.Tag("Row").UInt("NumKeys", static_cast<uint32_t>(vRow.size()));
            for (const LayoutKey& kKey : vRow)
            {
                kFile.Tag("Key").UInt("Type", kKey.uiType).String("String", kKey.kLabel).Hex("Code", kKey.uiCode);
                kFile.UByte("Weight", kKey.ubWeight).UInt("NumSubKeys", static_cast<uint32_t>(kKey.vSubKeys.size()));
                for (const LayoutKey& kSubKey : kKey.vSubKeys)
                {
                    kFile.Tag("SubKey").UInt("Type", kSubKey.uiType).String("String", kSubKey.kLabel);
                    kFile.Hex("Code", kSubKey.uiCode).Tag("/SubKey");
                }
                kFile.Tag("/Key");
            }
            kFile.Tag("/Row");
        }
        kFile.Tag("/Page");
    }
    kFile.Tag("/KeyboardLayout");
    return kFile.Text();
}

std::string LayoutVersion1(bool bBinary, const std::vector<std::vector<LayoutGroupRow>>& vGroups)
{
    LayoutFileWriter kFile(bBinary);
    kFile.Tag("KeyboardLayout").Int("Version", 1);
    // Exactly four groups are always written: a group missing from vGroups gets a RowCount of 0,
    // and entries past the fourth are dropped.
    for (size_t uiGroup = 0; uiGroup < 4; ++uiGroup)
    {
        const std::vector<LayoutGroupRow> vNone;
        const std::vector<LayoutGroupRow>& vRows = uiGroup < vGroups.size() ? vGroups[uiGroup] : vNone;
        kFile.Tag("Group").UInt("RowCount", static_cast<uint32_t>(vRows.size()));
        for (const LayoutGroupRow& kRow : vRows)
        {
            kFile.Tag("Row").Float("RowWidth", kRow.fWidth).UInt("CharCount", static_cast<uint32_t>(kRow.vChars.size()));
            for (const std::string& kChar : kRow.vChars)
                kFile.String("Char", kChar);
            kFile.Tag("/Row");
        }
        kFile.Tag("/Group");
    }
    kFile.Tag("/KeyboardLayout");
    return kFile.Text();
}

// ReadFromStream takes no file: the reader made here is given the memory file beforehand. It has
// the file reset afterwards on both the normal and the throwing path, since kMemory is destroyed
// when this function returns.
void ReadLayout(CGUIOnscreenKeyboardLayout& kLayout, const std::string& kFile, bool bBinary)
{
    std::string kBytes = kFile;
    // An empty file gets a null pointer with size 0 instead of the address of the string's
    // terminator.
    eC_MemoryFile kMemory(kBytes.empty() ? nullptr : &kBytes[0], static_cast<unsigned int>(kBytes.size()),
                          eC_File::FS_READACCESS);
    std::unique_ptr<CGUIStreamReader> pkReader;
    if (bBinary)
        pkReader.reset(new CGUIStreamReaderBinary());
    else
        pkReader.reset(new CGUIStreamReaderXML());
    pkReader->SetStreamingFile(&kMemory);
    try
    {
        kLayout.ReadFromStream();
    }
    catch (...)
    {
        pkReader->ResetStreamingFile();
        throw;
    }
    pkReader->ResetStreamingFile();
}

namespace
{
// The buffer from ToUTF8_Alloc is owned here and freed with delete[]; a null result gives an empty
// string.
std::string UTF8(const eC_String& kText)
{
    unsigned char* pubText = kText.ToUTF8_Alloc();
    std::string kResult = pubText ? reinterpret_cast<const char*>(pubText) : "";
    delete[] pubText;
    return kResult;
}

std::string DescribeKey(const CGUIOnscreenKeyboardLayout::KeyboardKey_t& kKey)
{
    return "type " + std::to_string(kKey.ubType) + " \"" + UTF8(kKey.kLabel) + "\" code " +
           std::to_string(kKey.uiCode) + " weight " + std::to_string(kKey.ubWeight);
}
}  // namespace

// Writes one line per page, row and key, each level indented by one more space, e.g. " row weight
// 3" followed by "  key type 0 "a" code 97 weight 1". Sub-keys follow their key only when
// pkSubKeys is set.
std::string DescribeLayout(CGUIOnscreenKeyboardLayout& kLayout)
{
    std::string kText;
    for (unsigned int uiPage = 0; uiPage < kLayout.GetNumberOfPages(); ++uiPage)
    {
        const CGUIOnscreenKeyboardLayout::KeyboardPage_t& kPage = *kLayout.GetPage(uiPage);
        kText += "page type " + std::to_string(kPage.eType) + "\n";
        for (unsigned int uiRow = 0; uiRow < kPage.kRows.GetQuantity(); ++uiRow)
        {
            const CGUIOnscreenKeyboardLayout::KeyboardLine_t& kRow = *kPage.kRows[uiRow];
            kText += " row weight " + std::to_string(kRow.uiTotalWeight) + "\n";
            for (unsigned int uiKey = 0; uiKey < kRow.kKeys.GetQuantity(); ++uiKey)
            {
                const CGUIOnscreenKeyboardLayout::KeyboardKey_t& kKey = *kRow.kKeys[uiKey];
                kText += "  key " + DescribeKey(kKey) + "\n";
                if (!kKey.pkSubKeys)
                    continue;
                kText += "   sub rows " + std::to_string(kKey.pkSubKeys->uiRowCount) + "\n";
                for (unsigned int uiSub = 0; uiSub < kKey.pkSubKeys->kKeys.GetQuantity(); ++uiSub)
                    kText += "   sub " + DescribeKey(*kKey.pkSubKeys->kKeys[uiSub]) + "\n";
            }
        }
    }
    return kText;
}

// Target object 10 is written in a different place for each version: right after the class version
// in 1, after the children in 2, and inside the nested GUIKeyboard block in 3. Any other version
// writes none. A second ClassVersion of 1 comes before the common fields of object 20.
void KeyboardRecord(StreamFileWriter& kWriter, int iVersion, bool bChildren)
{
    kWriter.Tag("GUIKeyboard");
    kWriter.Int("ControlClassID", -5);
    kWriter.Int("ClassVersion", iVersion);
    if (iVersion == 1)
        kWriter.Int("TargetObject", 10);
    kWriter.Int("ClassVersion", 1);
    ObjectFields(kWriter, 20, nullptr, nullptr, 400.0f);
    kWriter.Tag("Children");
    kWriter.Int("ChildCount", bChildren ? 1 : 0);
    if (bChildren)
    {
        // The only child is a composite record holding one object of control class -22 with ID 21.
        OpenCompositeRecord(kWriter, static_cast<unsigned int>(-4), 1);
        kWriter.Tag("GUIObject");
        kWriter.Int("ControlClassID", -22);
        ObjectFields(kWriter, 21);
        kWriter.Tag("/GUIObject");
        CloseCompositeRecord(kWriter);
    }
    kWriter.Tag("/Children");
    if (iVersion == 2)
        kWriter.Int("TargetObject", 10);
    if (iVersion == 3)
    {
        kWriter.Tag("GUIKeyboard");
        kWriter.Int("Layout", 1);
        kWriter.Int("TargetObject", 10);
        for (const char* pcTag :
             {"TextColorStandard", "TextColorHighlighted", "TextColorGrayedOut", "TextColorPressed"})
        {
            // In binary each colour takes two words, a 0 and then the ARGB value; XML gives it as
            // a hex string.
            if (kWriter.IsBinary())
            {
                kWriter.UInt("", 0);
                kWriter.UInt("", 0xFF202020u);
            }
            else
            {
                kWriter.String(pcTag, "0xFF202020");
            }
        }
        kWriter.Int("Font", -2);
        for (const char* pcTag :
             {"ImageIDNormal", "ImageIDHighlighted", "ImageIDPressed", "ImageIDGrayedOut", "ImageIDFocused"})
            kWriter.Int(pcTag, -41);
        kWriter.Tag("/GUIKeyboard");
    }
    kWriter.Tag("/GUIKeyboard");
}

// Fields are added by version: the overlay image, its colour and UseOverlay from version 2, and
// AllowSubChars from version 3. The nine-patch fields and target object 1 follow in every version.
void OnscreenKeyboardRecord(StreamFileWriter& kWriter, int iVersion, int iLayout)
{
    kWriter.Tag("GUIOnscreenKeyboard");
    kWriter.Int("ControlClassID", -70);
    kWriter.Int("ClassVersion", iVersion);
    ObjectFields(kWriter, 2);
    kWriter.Tag("GUIOnscreenKeyboard");
    kWriter.Int("Layout", iLayout);
    kWriter.Int("Font", 1);
    DialColor(kWriter, true, "FontColor", 0xFF000000u);
    DialColor(kWriter, true, "FontColorSelected", 0, -11);
    kWriter.Int("ButtonImage", 1);
    DialColor(kWriter, true, "BackgroundColor", 0xFFCCCCCCu);
    kWriter.Int("ButtonImageSelected", 0);
    DialColor(kWriter, true, "BackgroundColorSelected", 0xFF888888u);
    if (iVersion >= 2)
    {
        kWriter.Int("OverlayImage", 2);
        DialColor(kWriter, true, "BackgroundColorOverlay", 0xFFFFFFFFu);
        kWriter.Bool("UseOverlay", true);
    }
    if (iVersion >= 3)
        kWriter.Bool("AllowSubChars", true);
    NinePatchFields(kWriter);
    kWriter.Int("TargetObject", 1);
    kWriter.Tag("/GUIOnscreenKeyboard");
    kWriter.Tag("/GUIOnscreenKeyboard");
}
