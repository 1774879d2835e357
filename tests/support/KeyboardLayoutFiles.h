#ifndef KEYBOARD_LAYOUT_FILES_H
#define KEYBOARD_LAYOUT_FILES_H

#include "controls/GUIOnscreenKeyboardLayout.h"
#include "tests/support/BinaryStreamBuilder.h"
#include "tests/support/DialogFiles.h"

#include <cstdint>
#include <string>
#include <vector>

// A keyboard layout file in the XML form or the binary form (values only,
// big-endian and packed, no header), written value by value as a layout file
// holds them.
class LayoutFileWriter
{
public:
    explicit LayoutFileWriter(bool bBinary);

    LayoutFileWriter& Tag(const std::string& kTag);
    LayoutFileWriter& Int(const char* pcTag, int32_t iValue);
    LayoutFileWriter& UInt(const char* pcTag, uint32_t uiValue);
    LayoutFileWriter& Hex(const char* pcTag, uint32_t uiValue);
    LayoutFileWriter& UByte(const char* pcTag, uint8_t ubValue);
    LayoutFileWriter& Float(const char* pcTag, float fValue);
    // UTF-8, without characters that XML escapes.
    LayoutFileWriter& String(const char* pcTag, const std::string& kText);

    bool IsBinary() const { return m_bBinary; }
    std::string Text() const;

private:
    void Element(const char* pcTag, const std::string& kText);

    bool m_bBinary;
    BinaryStreamBuilder m_kBinary;
    std::string m_kXML;
};

// A key of a version 2 file; sub keys are written with their type, label and code.
struct LayoutKey
{
    uint32_t uiType;
    std::string kLabel;
    uint32_t uiCode;
    uint8_t ubWeight;
    std::vector<LayoutKey> vSubKeys;
};
struct LayoutPage
{
    uint32_t uiType;
    std::vector<std::vector<LayoutKey>> vRows;
};
// A version 1 row: its width and characters.
struct LayoutGroupRow
{
    float fWidth;
    std::vector<std::string> vChars;
};

// Whole files: version 2 with the given "Version" value, and version 1 of four
// groups (groups missing from the list are written without rows).
std::string LayoutVersion2(bool bBinary, const std::vector<LayoutPage>& vPages, int32_t iVersion = 2);
std::string LayoutVersion1(bool bBinary, const std::vector<std::vector<LayoutGroupRow>>& vGroups);

// Reads a file into the layout with the reader of its form; exceptions pass.
void ReadLayout(CGUIOnscreenKeyboardLayout& kLayout, const std::string& kFile, bool bBinary);

// The model as text, one line per page, row, key and sub key (types, labels in
// UTF-8, codes, weights, sub-key rows), rectangles left out.
std::string DescribeLayout(CGUIOnscreenKeyboardLayout& kLayout);

// Button keyboard records (-5, object ID 20) of versions 1 to 3 in dialogs: with a
// page composite holding an object, and (version 3) without children and the
// "Layout" 1.
void KeyboardRecord(StreamFileWriter& kWriter, int iVersion, bool bChildren);
// The self-drawn keyboard's record (-70, object ID 2) in every version, its layout
// the general resource iLayout, font 1, images 1 and 2.
void OnscreenKeyboardRecord(StreamFileWriter& kWriter, int iVersion, int iLayout);

#endif
