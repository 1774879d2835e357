#include "tests/support/DialogFiles.h"

#include "tests/support/BinaryStreamBuilder.h"

#include <cstdint>

namespace
{
// The values of a dialog, written in one of the two forms.
class DialogWriter
{
public:
    // XML.
    DialogWriter() : m_bBinary(false), m_kBinary(FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED, 1)
    {
        m_kXML = "<Dialog>\n<FileVersion>1</FileVersion>\n";
    }
    DialogWriter(FileEndianess_t eEndianess, FileAlignment_t eAlignment)
        : m_bBinary(true), m_kBinary(eEndianess, eAlignment, 1)
    {
    }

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

    std::string Text() const { return m_bBinary ? m_kBinary.Text() : m_kXML; }

private:
    void Element(const char* pcTag, const std::string& kText)
    {
        m_kXML += std::string("<") + pcTag + ">" + kText + "</" + pcTag + ">\n";
    }

    bool m_bBinary;
    BinaryStreamBuilder m_kBinary;
    std::string m_kXML;
};

void EmptyRecord(DialogWriter& kWriter, const char* pcTag, const char* pcIDTag)
{
    kWriter.Tag(pcTag);
    kWriter.Int(pcIDTag, 0);
    kWriter.Tag(std::string("/") + pcTag);
}

// The fields of CGUIObject, version 6, after its class version.
void ObjectFields(DialogWriter& kWriter, unsigned int uiLevel)
{
    kWriter.Int("ClassVersion", 6);
    kWriter.Tag("GUIObject");
    kWriter.Float("XPos", 1.0f);
    kWriter.Float("YPos", 1.0f);
    kWriter.Float("Width", 100.0f);
    kWriter.Float("Height", 50.0f);
    kWriter.Int("ObjectID", static_cast<int>(uiLevel));
    kWriter.Bool("Focussable", false);
    kWriter.Bool("Invisible", false);
    kWriter.Bool("GrayedOut", false);
    kWriter.Bool("Disabled", false);
    kWriter.Bool("ClickThrough", false);
    kWriter.UByte("Alpha", 255);
    kWriter.Bool("OverriddenNeighbors", false);
    EmptyRecord(kWriter, "GUIBehaviour", "BehaviourClassID");
    EmptyRecord(kWriter, "GUILayouter", "LayouterClassID");
    kWriter.Tag("/GUIObject");
}

void Record(DialogWriter& kWriter, unsigned int uiLevel, unsigned int uiDepth)
{
    if (uiLevel == uiDepth)
    {
        kWriter.Tag("GUIObject");
        kWriter.Int("ControlClassID", -22);
        ObjectFields(kWriter, uiLevel);
        kWriter.Tag("/GUIObject");
        return;
    }
    kWriter.Tag("GUICompositeObject");
    kWriter.Int("ControlClassID", -21);
    kWriter.Int("ClassVersion", 1);
    ObjectFields(kWriter, uiLevel);
    kWriter.Tag("Children");
    kWriter.Int("ChildCount", 1);
    Record(kWriter, uiLevel + 1, uiDepth);
    kWriter.Tag("/Children");
    kWriter.Tag("/GUICompositeObject");
}
}  // namespace

std::string NestedDialogXML(unsigned int uiDepth)
{
    DialogWriter kWriter;
    Record(kWriter, 1, uiDepth);
    return kWriter.Text();
}

std::string NestedDialogBinary(unsigned int uiDepth, FileEndianess_t eEndianess, FileAlignment_t eAlignment)
{
    DialogWriter kWriter(eEndianess, eAlignment);
    Record(kWriter, 1, uiDepth);
    return kWriter.Text();
}
