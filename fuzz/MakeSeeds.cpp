// Writes the seed corpora of the harnesses into <seeds>/<harness>/: small valid
// files of every form each reader takes; and into <regressions>/<harness>/ the
// hand-made inputs of faults found once, which the replay keeps running. Run once
// when a form changes; both are checked in.
#include "tests/support/BinaryStreamBuilder.h"
#include "tests/support/DialogFiles.h"
#include "tools/ResourceImageBuilder.h"
#include "core/GUIValue.h"

#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
std::string g_kFolder;

void Write(const std::string& kHarness, const std::string& kName, const std::string& kBytes);

// Dialogs nested far deeper than the GUI task's stack holds.
void WriteRegressions(const std::string& kFolder)
{
    const std::string kSeeds = g_kFolder;
    g_kFolder = kFolder;
    mkdir(g_kFolder.c_str(), 0755);
    Write("dialog", "nested_100_binary", std::string(1, '\x01') +
                                             NestedDialogBinary(100, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED));
    Write("dialog", "nested_60_xml", std::string(1, '\0') + NestedDialogXML(60));
    g_kFolder = kSeeds;
}

void Write(const std::string& kHarness, const std::string& kName, const std::string& kBytes)
{
    const std::string kDirectory = g_kFolder + "/" + kHarness;
    mkdir(kDirectory.c_str(), 0755);
    std::FILE* pkFile = std::fopen((kDirectory + "/" + kName).c_str(), "wb");
    if (!pkFile)
        return;
    std::fwrite(kBytes.data(), 1, kBytes.size(), pkFile);
    std::fclose(pkFile);
}

std::string Text(const std::vector<unsigned char>& kBytes)
{
    return std::string(kBytes.begin(), kBytes.end());
}

// The cycle of reads the reader harnesses take from their first eight bytes.
const std::string ckEveryRead("\x00\x03\x05\x07\x0A\x0B\x13\x15", 8);
const std::string ckNumbers("\x02\x03\x04\x06\x08\x09\x00\x01", 8);

const char cpcValuesXML[] =
    "<Values>\n<FileVersion>4</FileVersion>\n<UByte>200</UByte>\n<Int>-123456</Int>\n"
    "<Color>0xFF00FF00</Color>\n<Name>Caf\xC3\xA9 &amp; &lt;cr&#10;</Name>\n<Flag>true</Flag>\n"
    "<Block>AAEC/wo=</Block>\n<Count>3</Count>\n<GUIBehaviour><BehaviourClassID>1</BehaviourClassID>"
    "<ClassVersion>1</ClassVersion></GUIBehaviour>\n</Values>\n";

std::string ValuesBinary(FileEndianess_t eEndianess, FileAlignment_t eAlignment)
{
    BinaryStreamBuilder kBuilder(eEndianess, eAlignment, 4);
    kBuilder.UByte(200).Word(static_cast<uint32_t>(-123456)).Color(0, 0xFF00FF00).String("Caf\xC3\xA9 & <cr");
    kBuilder.Word(1).Binary({0, 1, 2, 0xFF, 0x0A}).Word(3).Word(1).Word(1);
    kBuilder.UShort(60000).Short(-2).Float(-2.5f).Byte(-100);
    return kBuilder.Text();
}

void PutLE32(std::string& kBlock, size_t uiAt, uint32_t uiValue)
{
    for (int i = 0; i < 4; ++i)
        kBlock[uiAt + i] = static_cast<char>(uiValue >> (8 * i));
}

// A run-length image: header, a two-entry palette and a stream of runs.
std::string RunLengthImage(unsigned char ubCodeBits, unsigned char ubOpaque, uint32_t uiWidth, uint32_t uiHeight)
{
    std::string kBlock(48, '\0');
    kBlock.replace(0, 8, "rUDO_RLE");
    kBlock[8] = static_cast<char>(ubCodeBits);
    kBlock[10] = static_cast<char>(ubOpaque);
    kBlock[12] = kBlock[13] = kBlock[14] = kBlock[15] = 8;
    PutLE32(kBlock, 16, uiWidth);
    PutLE32(kBlock, 20, uiHeight);
    PutLE32(kBlock, 36, 48);
    PutLE32(kBlock, 40, 0xFF112233);
    PutLE32(kBlock, 44, 0x80445566);
    kBlock += static_cast<char>(uiWidth * uiHeight / 2);
    if (ubCodeBits == 16)
        kBlock += '\0';
    kBlock += static_cast<char>(0x80 | 1);
    kBlock += std::string(ubCodeBits == 16 ? 5 : 3, '\0');
    return kBlock;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s <seed folder> <regression folder>\n", argv[0]);
        return 2;
    }
    g_kFolder = argv[1];
    mkdir(g_kFolder.c_str(), 0755);
    WriteRegressions(argv[2]);

    Write("xml_reader", "values", ckEveryRead + cpcValuesXML);
    Write("xml_reader", "numbers", ckNumbers + cpcValuesXML);
    for (unsigned int uiAlignment = 0; uiAlignment < 4; ++uiAlignment)
    {
        const FileAlignment_t eAlignment = static_cast<FileAlignment_t>(uiAlignment);
        Write("binary_reader", "values_big_" + std::to_string(uiAlignment),
              ckEveryRead + ValuesBinary(FILE_ENDIANESS_BIG, eAlignment));
        Write("binary_reader", "values_little_" + std::to_string(uiAlignment),
              ckNumbers + ValuesBinary(FILE_ENDIANESS_LITTLE, eAlignment));
        Write("dialog", "nested_binary_" + std::to_string(uiAlignment),
              std::string(1, '\x01') + NestedDialogBinary(3, FILE_ENDIANESS_LITTLE, eAlignment));
    }
    for (bool bBinary : {false, true})
    {
        // Framework records, slots 0 and 1, and two dynamic properties.
        std::unique_ptr<StreamFileWriter> pkWriter(
            bBinary ? new StreamFileWriter("Properties", 2, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_4BYTE)
                    : new StreamFileWriter("Properties", 2));
        pkWriter->Int("IDofFirstProp", -3);
        pkWriter->Int("PropertyCount", 6);
        const int aiKinds[] = {CGUIValue::VALUE_HEX, CGUIValue::VALUE_INT, CGUIValue::VALUE_FLOAT,
                               CGUIValue::VALUE_STRING, CGUIValue::VALUE_FIXED, 9};
        for (int iKind : aiKinds)
        {
            pkWriter->Tag("GlobalProp");
            pkWriter->Int("ClassVersion", 2);
            pkWriter->Int("PropertyType", iKind);
            if (iKind == CGUIValue::VALUE_HEX)
                pkWriter->Hex("PropertyValue", 0xFF00FF00u);
            else if (iKind == CGUIValue::VALUE_FLOAT || iKind == CGUIValue::VALUE_FIXED)
                pkWriter->Float("PropertyValue", 2.5f);
            else if (iKind == CGUIValue::VALUE_STRING)
                pkWriter->String("PropertyValue", "text");
            else
                pkWriter->Int("PropertyValue", -7);
            pkWriter->String("Comment", "kind " + std::to_string(iKind));
            pkWriter->Tag("/GlobalProp");
        }
        Write("properties", bBinary ? "properties_binary" : "properties_xml",
              std::string(1, bBinary ? '\x01' : '\0') + pkWriter->Text());
    }
    Write("dialog", "nested_xml", std::string(1, '\0') + NestedDialogXML(3));
    Write("dialog", "nested_xml_skip", std::string(1, '\x02') + NestedDialogXML(2));
    Write("dialog", "object_xml", std::string(1, '\0') + NestedDialogXML(1));

    for (uint32_t uiVersion : {1u, 2u})
    {
        CResourceImageBuilder kBuilder;
        kBuilder.SetVersion(uiVersion);
        if (uiVersion == 2)
            kBuilder.SetNameAlignment(8);
        kBuilder.AddFile("Dialog.xml", NestedDialogXML(1));
        kBuilder.AddFile("images/a.bin", std::string("\x01\x02\x03", 3));
        kBuilder.AddFile("empty", std::string());
        kBuilder.AddFile("Lang_de.txt", "Kaffee\nTee\n");
        std::vector<unsigned char> kImage;
        if (kBuilder.Build(kImage))
            Write("resource_image", "image_v" + std::to_string(uiVersion), Text(kImage));
    }

    Write("strings", "entities", std::string(1, '\x05') + "a&lt;b&gt;&amp;amp;&#10;&quot;x&apos;, y/z");
    Write("strings", "utf8", std::string(1, '\x03') + "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 -12.5e3");
    Write("strings", "numbers", std::string(1, '\x01') + "0x1F 017 -42 3.25");
    Write("strings", "base64", std::string(1, '\x07') + "AAEC/wo=");

    Write("rle_bitmap", "rle8", std::string("\x00\x80\x21", 3) + RunLengthImage(8, 0, 6, 3));
    Write("rle_bitmap", "rle16", std::string("\x01\xFF\x00", 3) + RunLengthImage(16, 1, 4, 4));

    Write("touch_replay", "tap", "# ms type x y\n0 2 100 200\n40\t4 104 201\n120 1 104 201\n\n");
    Write("touch_replay", "broken", "5 3 1 1\n10 2 70000 1\n-1 2 3 4\n20 2 1\n30 1 0 0");
    return 0;
}
