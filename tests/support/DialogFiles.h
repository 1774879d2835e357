#ifndef DIALOG_FILES_H
#define DIALOG_FILES_H

#include "Include/Core/Control/GUICompositeObject.h"
#include "resources/GUIFactory.h"
#include "resources/GUIStreamReader.h"
#include "tests/support/BinaryStreamBuilder.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// Knows the two classes the dialogs below are made of: the plain object (-22) and
// the composite object (-21).
class TreeFactory : public CGUIFactory
{
public:
    virtual CGUIObject* CreateControl(const ControlClassID_t& eID)
    {
        if (eID == CGUIObject::CONTROL_CLASS_ID)
            return new CGUIObject();
        if (eID == CGUICompositeObject::CONTROL_CLASS_ID)
            return new CGUICompositeObject();
        return nullptr;
    }
};

// The values of a streamed file, written in one of the two forms: the XML form
// names each value, the binary form packs it after the four-byte header. The file
// begins with the root tag and the header of the given version.
class StreamFileWriter
{
public:
    // XML.
    StreamFileWriter(const std::string& kRootTag, unsigned int uiVersion)
        : m_bBinary(false), m_kBinary(FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED, 1)
    {
        m_kXML = "<" + kRootTag + ">\n<FileVersion>" + std::to_string(uiVersion) + "</FileVersion>\n";
    }
    StreamFileWriter(const std::string&, unsigned int uiVersion, FileEndianess_t eEndianess,
                     FileAlignment_t eAlignment)
        : m_bBinary(true), m_kBinary(eEndianess, eAlignment, static_cast<uint16_t>(uiVersion))
    {
    }

    // Structure tags exist in XML only.
    void Tag(const std::string& kTag)
    {
        if (!m_bBinary)
            m_kXML += "<" + kTag + ">\n";
    }
    void Int(const char* pcTag, int iValue)
    {
        if (m_bBinary)
            m_kBinary.Word(static_cast<uint32_t>(iValue));
        else
            Element(pcTag, std::to_string(iValue));
    }
    void UInt(const char* pcTag, uint32_t uiValue)
    {
        if (m_bBinary)
            m_kBinary.Word(uiValue);
        else
            Element(pcTag, std::to_string(uiValue));
    }
    void Hex(const char* pcTag, uint32_t uiValue)
    {
        if (m_bBinary)
            m_kBinary.Word(uiValue);
        else
            Element(pcTag, "0x" + ToHex(uiValue));
    }
    void Float(const char* pcTag, float fValue)
    {
        if (m_bBinary)
            m_kBinary.Float(fValue);
        else
            Element(pcTag, std::to_string(fValue));
    }
    void Bool(const char* pcTag, bool bValue)
    {
        if (m_bBinary)
            m_kBinary.Word(bValue ? 1 : 0);
        else
            Element(pcTag, bValue ? "true" : "false");
    }
    void UByte(const char* pcTag, unsigned char ubValue)
    {
        if (m_bBinary)
            m_kBinary.UByte(ubValue);
        else
            Element(pcTag, std::to_string(ubValue));
    }
    // Plain ASCII: the XML form is written without escapes.
    void String(const char* pcTag, const std::string& kText)
    {
        if (m_bBinary)
            m_kBinary.String(kText);
        else
            Element(pcTag, kText);
    }

    bool IsBinary() const { return m_bBinary; }
    std::string Text() const { return m_bBinary ? m_kBinary.Text() : m_kXML; }

private:
    static std::string ToHex(uint32_t uiValue)
    {
        static const char cacDigits[] = "0123456789ABCDEF";
        std::string kText(8, '0');
        for (int i = 7; i >= 0; --i, uiValue >>= 4)
            kText[static_cast<size_t>(i)] = cacDigits[uiValue & 0xFu];
        return kText;
    }
    void Element(const char* pcTag, const std::string& kText)
    {
        m_kXML += std::string("<") + pcTag + ">" + kText + "</" + pcTag + ">\n";
    }

    bool m_bBinary;
    BinaryStreamBuilder m_kBinary;
    std::string m_kXML;
};

// A float that is not finite: NaN in the binary form; in the XML form, whose
// scanner makes no NaN, a number beyond the float range.
void NonFinite(StreamFileWriter& kWriter, const char* pcTag);

// A record of one of the five families with class ID 0: no object.
void EmptyRecord(StreamFileWriter& kWriter, const char* pcTag, const char* pcIDTag);
typedef std::function<void(StreamFileWriter&)> RecordWriter_t;

// The fields of CGUIObject, version 6, from its class version on, with the object
// ID given, at (1, 1), 50 high and fWidth wide, and the behaviour and layouter
// records kBehaviour and kLayouter write (none without).
void ObjectFields(StreamFileWriter& kWriter, unsigned int uiObjectID, const RecordWriter_t& kBehaviour = nullptr,
                  const RecordWriter_t& kLayouter = nullptr, float fWidth = 100.0f, bool bInvisible = false);

// The control record of a composite object (class ID -21) with the object ID and
// the layouter record kLayouter writes, up to its child count; the children's
// records follow, then CloseCompositeRecord.
void OpenCompositeRecord(StreamFileWriter& kWriter, unsigned int uiID, int iChildren,
                         const RecordWriter_t& kLayouter = nullptr);
void CloseCompositeRecord(StreamFileWriter& kWriter);

// Dialog files of nested composite objects (class ID -21) in the XML form or the
// binary form: the root holds one composite, which holds the next, down to the
// innermost, which holds a plain object (class ID -22). uiDepth counts the control
// records from the root to the innermost object, so a depth of 1 is a dialog of
// one plain object. The file begins with "Dialog" and the header of version 1.
std::string NestedDialogXML(unsigned int uiDepth);
std::string NestedDialogBinary(unsigned int uiDepth, FileEndianess_t eEndianess, FileAlignment_t eAlignment);

// A dialog of one composite (ID 1) holding uiChildren plain objects (IDs 2 up), in
// the XML form or the binary form (big-endian, packed).
std::string WideDialog(unsigned int uiChildren, bool bBinary);

// A dialog of a composite (ID 1) holding a horizontal base slider (ID 2, range
// 0..100 at 30, scroll mode 2) and a vertical image slider (ID 3, range 0..10 at
// 4, images 1 to 5, stretched), each in its current record version; the writer
// begins the file.
void SliderDialog(StreamFileWriter& kWriter);
// The whole record of an image slider (class ID -16, version 4) with the range
// 0..iMaximum at iValue and the five images (background, knob normal,
// highlighted, pressed, grayed out), stretched, borders 1.
void ImageSliderRecord(StreamFileWriter& kWriter, unsigned int uiID, int iOrientation, int iMaximum, int iValue,
                       const std::array<int, 5>& kImages);

#endif
