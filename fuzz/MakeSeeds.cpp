// Writes the seed corpora of the harnesses into <seeds>/<harness>/: small valid
// files of every form each reader takes; and into <regressions>/<harness>/ the
// hand-made inputs of faults found once, which the replay keeps running. Run once
// when a form changes; both are checked in.
#include "tests/support/BinaryStreamBuilder.h"
#include "tests/support/DialogFiles.h"
#include "tools/ResourceImageBuilder.h"

#include <cstdio>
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

// One list of each kind, in both forms, and two language files.
void WriteResourceLists()
{
    const char* const apcNames[4][6] = {
        {"Images", "IDofFirstImage", "ImageCount", "Image", "ImagePath", "images"},
        {"Fonts", "IDofFirstFont", "FontCount", "Font", "FontPath", "fonts"},
        {"Sounds", "IDofFirstSound", "SoundCount", "Sound", "SoundPath", "sounds"},
        {"GeneralResources", "IDofFirstResource", "ResourceCount", "Resource", "ResourcePath", "general"}};
    for (unsigned int uiKind = 0; uiKind < 4; ++uiKind)
    {
        const char* const* n = apcNames[uiKind];
        std::string kXML = std::string("<") + n[0] + ">\n<FileVersion>1</FileVersion>\n<" + n[1] + ">1</" + n[1] +
                           ">\n<" + n[2] + ">2</" + n[2] + ">\n";
        BinaryStreamBuilder kBinary(FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED, 1);
        kBinary.Word(1).Word(2);
        for (unsigned int i = 0; i < 2; ++i)
        {
            kXML += std::string("<") + n[3] + "><" + n[4] + ">f" + std::to_string(i) + "</" + n[4] + ">";
            kBinary.String("f" + std::to_string(i));
            if (uiKind == 1)
            {
                kXML += "<FontSize>12</FontSize><FontStyle>1</FontStyle>";
                kBinary.Word(12).Word(1);
            }
            kXML += std::string("<Permanent>false</Permanent><Comment>c</Comment></") + n[3] + ">\n";
            kBinary.Word(0).String("c");
        }
        kXML += std::string("</") + n[0] + ">\n";
        Write("resource_lists", std::string(n[5]) + "_xml", std::string(1, static_cast<char>(uiKind)) + kXML);
        Write("resource_lists", std::string(n[5]) + "_binary",
              std::string(1, static_cast<char>(uiKind | 4)) + Text(kBinary.Bytes()));
    }
    Write("resource_lists", "language", std::string("\x08\xEF\xBB\xBF") + "Kaffee\r\nTee\\nmit Milch\n\nCaf\xC3\xA9");
    Write("resource_lists", "language_empty_lines", std::string(1, '\x08') + std::string(50, '\n'));
}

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

    WriteResourceLists();
    return 0;
}
