// Writes the seed corpora of the harnesses into <seeds>/<harness>/: small valid
// files of every form each reader takes; and into <regressions>/<harness>/ the
// hand-made inputs of faults found once, which the replay keeps running. Run once
// when a form changes; both are checked in. Seeds too large to check in (a real
// font) go into a third folder, written at every build of the harnesses.
#include "fuzz/FuzzSupport.h"
#include "tests/support/AviWriter.h"
#include "tests/support/BinaryStreamBuilder.h"
#include "tests/support/ConfigFile.h"
#include "tests/support/DataPoolFile.h"
#include "tests/support/DialogFiles.h"
#include "tests/support/EditRecords.h"
#include "tests/support/KeyboardLayoutFiles.h"
#include "tests/support/ListRecords.h"
#include "tests/support/ScrollRecords.h"
#include "tests/support/TestImages.h"
#include "tests/support/ToggleRecords.h"
#include "tools/ResourceImageBuilder.h"
#include "core/GUIValue.h"

#include "comps/eC/code/eC_String.h"
#include "dynamics/GUIAnimation.h"
#include "dynamics/GUIAnimationChain.h"
#include "resources/GUIStandardFactory.h"
#include "resources/GUIStreamWriter.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
// Root folder under which Write makes each harness's folder. The functions that write regressions,
// large seeds or fonts point it at their own folder and put the previous value back before they
// return, so the seed writers that run after them land in the seed folder again.
std::string g_kFolder;

// Declared here because the seed writers that follow call it before its definition further down.
void Write(const std::string& kHarness, const std::string& kName, const std::string& kBytes);

// Configuration files of every version, with layers and the profiler block.
void WriteConfigurationSeeds()
{
    // Versions 1 to 5 each give one file, version_1 to version_5. Only version 5 adds two layers
    // and turns profiling on, so the older versions are written without those parts, as their
    // readers expect.
    for (int iVersion = 1; iVersion <= 5; ++iVersion)
    {
        ConfigFile kConfig;
        kConfig.iVersion = iVersion;
        kConfig.kImages = "img";
        if (iVersion == 5)
        {
            kConfig.uiLayers = 2;
            kConfig.bProfiling = true;
        }
        Write("configuration", "version_" + std::to_string(iVersion), kConfig.Text());
    }
}

// Data-pool files of the three versions in both forms: bindings to the harness's
// objects (1 and 2 exist, 3 comes later, 0 never binds), values and a matrix.
void WriteDataPoolSeeds()
{
    // Going by the regression below that calls {1}, {}, 0xFFFFFFFF, 0 a matrix of no columns and
    // 2^32 - 1 rows, the last two numbers of an entry are rows and then columns: 2 x 2 holds the
    // first entry's four values, 1 x 1 the second entry's single value.
    const std::vector<DataPoolFileEntry> kEntries = {
        {{1, 3, 3, 0}, {{CGUIValue::VALUE_STRING, "tea"}, {CGUIValue::VALUE_INT, "2"}, {CGUIValue::VALUE_FLOAT, "0.5"},
                       {CGUIValue::VALUE_INT, "-4"}}, 2, 2},
        {{2}, {{CGUIValue::VALUE_FLOAT, "2.5"}}, 1, 1},
    };
    // Three versions times two forms give six files. Each passes 5 as the first ID, the same first
    // ID the small-heap and empty-matrix seeds use, so only the version and the form vary here.
    for (unsigned int uiVersion : {1u, 2u, 3u})
    {
        for (bool bBinary : {false, true})
        {
            // The binary writer is big-endian and packed; the XML writer takes no layout
            // arguments.
            std::unique_ptr<StreamFileWriter> pkWriter(
                bBinary ? new StreamFileWriter("DataPool", uiVersion, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED)
                        : new StreamFileWriter("DataPool", uiVersion));
            // The first byte tells the harness the form, 1 for binary and 0 for XML, and the name
            // ends in _binary or _xml to match, e.g. version_2_binary.
            Write("data_pool", "version_" + std::to_string(uiVersion) + (bBinary ? "_binary" : "_xml"),
                  std::string(1, bBinary ? '\x01' : '\0') + DataPoolFile(*pkWriter, uiVersion, 5, kEntries));
        }
    }
    // With 64 KB of the heap free (bit 2 of the first byte): a text that the
    // reader's buffer cannot hold, a row of texts that fill the heap as they are
    // read, and a matrix beyond the heap (binary only: its 2000 values would take
    // 190 KB as XML). Each is refused alone, and the entry after it is read.
    const DataPoolFileEntry kAfter = {{2}, {{CGUIValue::VALUE_INT, "42"}}, 1, 1};
    // Each small-heap seed names its file, holds the entry to be refused and says whether an XML
    // file is written as well; kAfter follows that entry in every file so there is always
    // something left to read.
    const struct
    {
        const char* pcName;
        DataPoolFileEntry kEntry;
        bool bXML;
    } ckSmallHeap[] = {
        {"text_past_the_buffer_small_heap", {{1}, {{CGUIValue::VALUE_STRING, std::string(40000, 'w')}}, 1, 1}, true},
        {"texts_filling_the_heap_small_heap",
         {{1}, std::vector<DataPoolFileValue>(4, {CGUIValue::VALUE_STRING, std::string(10000, 't')}), 1, 4},
         true},
        {"matrix_beyond_the_heap_small_heap",
         {{}, std::vector<DataPoolFileValue>(2000, {CGUIValue::VALUE_INT, "7"}), 1, 2000},
         false},
    };
    for (const auto& kSeed : ckSmallHeap)
    {
        for (bool bBinary : {false, true})
        {
            // The matrix seed has bXML false, so it yields only a binary file.
            if (!bBinary && !kSeed.bXML)
                continue;
            // These binary files are little-endian with 4-byte alignment, unlike the big-endian
            // packed ones above, so both layouts of the binary form are seeded.
            std::unique_ptr<StreamFileWriter> pkWriter(
                bBinary ? new StreamFileWriter("DataPool", 3, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_4BYTE)
                        : new StreamFileWriter("DataPool", 3));
            // The first byte is 4 for XML and 5 for binary: bit 2 asks for the small heap and bit
            // 0 keeps the meaning it had above, 5 = 4 | 1.
            Write("data_pool", std::string(kSeed.pcName) + (bBinary ? "_binary" : "_xml"),
                  std::string(1, bBinary ? '\x05' : '\x04') + DataPoolFile(*pkWriter, 3, 5, {kSeed.kEntry, kAfter}));
        }
    }
}

// Dialogs nested far deeper than the GUI task's stack holds.
void WriteRegressions(const std::string& kFolder)
{
    // The seed folder is kept and g_kFolder pointed at the regression folder, so every Write in
    // this function lands there until it is put back at the end.
    const std::string kSeeds = g_kFolder;
    g_kFolder = kFolder;
    // The result of mkdir is not checked: an existing folder is fine, and one that cannot be made
    // shows only as files that Write cannot open.
    mkdir(g_kFolder.c_str(), 0755);
    // The binary dialog nests 100 deep and the XML one 60, each behind the form byte used
    // elsewhere, 1 for binary and 0 for XML.
    Write("dialog", "nested_100_binary", std::string(1, '\x01') +
                                             NestedDialogBinary(100, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED));
    Write("dialog", "nested_60_xml", std::string(1, '\0') + NestedDialogXML(60));
    // A first ID that makes a table far beyond the heap.
    StreamFileWriter kHugePool("DataPool", 1, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED);
    // Same settings as the regular binary data-pool seeds (version 1, big-endian, packed, first
    // byte 1); only the first ID and the entries differ.
    Write("data_pool", "huge_table_binary", std::string(1, '\x01') + DataPoolFile(kHugePool, 1, 0x30000005, {{}, {}}));
    // A first ID whose entries, without any in the file, ran the heap dry.
    StreamFileWriter kDryPool("DataPool", 1, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED);
    // An empty entry list: whatever the reader builds for the first ID 150000 comes from that ID
    // alone.
    Write("data_pool", "first_entry_150000_binary", std::string(1, '\x01') + DataPoolFile(kDryPool, 1, 150000, {}));
    // A matrix of no columns and 2^32 - 1 rows, which spun through its rows.
    StreamFileWriter kEmptyMatrix("DataPool", 3, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED);
    // One entry bound to ID 1 with no values, 0xFFFFFFFF rows and 0 columns, in a version-3 file.
    Write("data_pool", "empty_matrix_binary",
          std::string(1, '\x01') + DataPoolFile(kEmptyMatrix, 3, 5, {{{1}, {}, 0xFFFFFFFFu, 0}}));
    // Puts the seed folder back for the writers that main calls after this one.
    g_kFolder = kSeeds;
}

// Regressions too large to check in: a binary dialog of 100,000 children ran the
// board's heap dry; a dialog of 4000 (244 KB) does the same to the 1 MB the
// harness leaves free when the first byte asks for it, in a fraction of the time.
void WriteLargeRegressions(const std::string& kFolder)
{
    const std::string kSeeds = g_kFolder;
    g_kFolder = kFolder;
    mkdir(g_kFolder.c_str(), 0755);
    // The first byte 5 sets bit 2 for the small heap together with bit 0, the same pairing the
    // small-heap data-pool seeds use for their binary files.
    Write("dialog", "children_4000_small_heap_binary", std::string(1, '\x05') + WideDialog(4000, true));
    g_kFolder = kSeeds;
}

// Makes the harness's folder under g_kFolder and writes the bytes into it unchanged, in binary
// mode so that no line end is altered. An existing folder is fine; a file that cannot be opened is
// left out without any message, and the count fwrite returns is not looked at.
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

// Copies the bytes one for one into a string, the type Write and the seed names work with.
std::string Text(const std::vector<unsigned char>& kBytes)
{
    return std::string(kBytes.begin(), kBytes.end());
}

// Writes a record in both stream forms at once: the XML text and the binary form
// of the byte order and alignment given. Values whose tags are in the table of
// replacements are written with the replacement, so that records of objects made
// with default values animate something in the harness's tree.
class TwoFormWriter : public CGUIStreamWriter
{
public:
    // The binary builder gets the byte order and alignment given; the XML text starts empty and
    // grows by one element per write.
    TwoFormWriter(FileEndianess_t eEndianess, FileAlignment_t eAlignment) : m_kBinary(eEndianess, eAlignment, 1) {}

    // Keyed by tag name. A write whose tag is found takes the mapped text, parsed as the value's
    // own kind, in place of the value it was handed, and both forms carry that replacement.
    std::map<std::string, std::string> m_kReplacements;
    // The XML form, one element per line; it has a root element only when WriteCommentTag writes
    // one.
    std::string m_kXML;
    BinaryStreamBuilder m_kBinary;

    virtual CGUIStreamWriter* Clone() const { return nullptr; }
    // Every integer kind goes through Number, so its XML element and its binary field always hold
    // the same value, replaced or not.
    virtual void WriteUByte(unsigned char ubValue, const char* pcTag) { m_kBinary.UByte(Number(pcTag, ubValue)); }
    virtual void WriteByte(signed char bValue, const char* pcTag) { m_kBinary.Byte(Number(pcTag, bValue)); }
    virtual void WriteUInt(unsigned int uiValue, const char* pcTag) { m_kBinary.Word(Number(pcTag, uiValue)); }
    virtual void WriteInt(int iValue, const char* pcTag) { m_kBinary.Word(Number(pcTag, iValue)); }
    virtual void WriteHex(unsigned int uiValue, const char* pcTag) { m_kBinary.Word(Number(pcTag, uiValue)); }
    virtual void WriteColor(const ColorValue_t& kValue, const char* pcTag)
    {
        // The colour's kind byte goes only into the binary form; the XML element shows just the
        // number, in decimal.
        m_kBinary.Color(kValue.ubKind, Number(pcTag, kValue.uiValue));
    }
    virtual void WriteFloat(float fValue, const char* pcTag)
    {
        // A replacement text is parsed with std::stof, so StepTime "20" becomes 20.0f. The XML
        // text uses %g, six significant digits, so 123456.7f appears as 123457 there while the
        // binary form holds the float itself.
        const auto kFound = m_kReplacements.find(pcTag);
        if (kFound != m_kReplacements.end())
            fValue = std::stof(kFound->second);
        char acText[32];
        std::snprintf(acText, sizeof(acText), "%g", fValue);
        Element(pcTag, acText);
        m_kBinary.Float(fValue);
    }
    virtual void WriteString(const eC_String& kValue, const char* pcTag)
    {
        // Strings are never replaced; the text is converted to UTF-8 once and the same bytes go
        // into both forms.
        const std::string kText = Utf8(kValue);
        Element(pcTag, kText);
        m_kBinary.String(kText);
    }
    virtual void WriteUShort(unsigned short usValue, const char* pcTag) { m_kBinary.UShort(Number(pcTag, usValue)); }
    virtual void WriteShort(short sValue, const char* pcTag) { m_kBinary.Short(Number(pcTag, sValue)); }
    // A replacement makes the value true only for the exact text "true"; any other text gives
    // false. The binary form stores the flag as a whole word, 1 or 0.
    virtual void WriteBool(bool bValue, const char* pcTag)
    {
        const auto kFound = m_kReplacements.find(pcTag);
        if (kFound != m_kReplacements.end())
            bValue = kFound->second == "true";
        Element(pcTag, bValue ? "true" : "false");
        m_kBinary.Word(bValue ? 1 : 0);
    }
    // Binary blocks are dropped from both forms, so a record holding one comes out without it.
    virtual void WriteBinary(const eC_TArray<unsigned char>&, const char*) {}
    // Comment tags appear only in the XML form, as a bare tag: "Animations" opens the root and
    // "/Animations" closes it. The binary builder gets nothing.
    virtual void WriteCommentTag(const char* pcTag) { m_kXML += std::string("<") + pcTag + ">"; }
    virtual void WriteCommentTag(const eC_String& kTag) { WriteCommentTag(Utf8(kTag).c_str()); }
    // The file version becomes a FileVersion element in the XML form only; nothing is added to the
    // binary builder here.
    virtual void WriteStreamingFileHeader(unsigned int uiFileVersion)
    {
        Element("FileVersion", std::to_string(uiFileVersion));
    }

private:
    // ToUTF8_Alloc hands over an array that is freed here with delete[]; a null result gives an
    // empty string.
    static std::string Utf8(const eC_String& kText)
    {
        unsigned char* pubText = kText.ToUTF8_Alloc();
        const std::string kResult = pubText ? reinterpret_cast<const char*>(pubText) : "";
        delete[] pubText;
        return kResult;
    }
    // Appends <tag>text</tag> and a line feed. The text goes in as it is, so a string holding < or
    // & is not escaped here; callers that need entities write them into the text.
    void Element(const char* pcTag, const std::string& kText)
    {
        m_kXML += std::string("<") + pcTag + ">" + kText + "</" + pcTag + ">\n";
    }
    // Looks the tag up, parses a replacement with std::stol, casts it to the value's own type and
    // writes the decimal text. An unsigned char prints as its number, 200 rather than a character,
    // because std::to_string takes it as an int.
    template <typename Value_t>
    Value_t Number(const char* pcTag, Value_t tValue)
    {
        const auto kFound = m_kReplacements.find(pcTag);
        if (kFound != m_kReplacements.end())
            tValue = static_cast<Value_t>(std::stol(kFound->second));
        Element(pcTag, std::to_string(tValue));
        return tValue;
    }
};

// One animation file of each type of the standard factory, in both forms: the
// header, the count, the record, no chains. The first byte of each seed chooses
// the reader.
void WriteAnimationSeeds()
{
    // The factory makes one animation per type; the unique_ptr deletes each animation at the end
    // of its turn of the loop.
    CGUIStandardFactory kFactory;
    // Types -1 down to -7 are tried; a type the factory does not make gives null and is skipped,
    // so there can be fewer than seven pairs of files.
    for (int iType = -1; iType >= -7; --iType)
    {
        std::unique_ptr<CGUIAnimation> pkAnimation(kFactory.CreateAnimation(static_cast<AnimationType_t>(iType)));
        if (!pkAnimation)
            continue;
        // Layouts vary with n = -iType: alignment n % 4, little-endian for odd n and big-endian
        // for even n. Type -5 thus gives alignment 1 and little-endian, type -4 alignment 0 and
        // big-endian.
        const FileAlignment_t eAlignment = static_cast<FileAlignment_t>(-iType % 4);
        TwoFormWriter kWriter(-iType % 2 ? FILE_ENDIANESS_LITTLE : FILE_ENDIANESS_BIG, eAlignment);
        // AnimatedObject cycles through 2, 3 and 4 as 2 + n % 3: n = 1 gives 3, n = 2 gives 4, n =
        // 3 gives 2. The other replacements give every type a short duration and step time, an
        // easing and enabled targets instead of the defaults it was made with.
        kWriter.m_kReplacements = {{"AnimatedObject", std::to_string(2 + -iType % 3)},
                                   {"StepTime", "20"},
                                   {"Duration", "200"},
                                   {"EasingType", "1"},
                                   {"EasingTypeX", "1"},
                                   {"EasingTypeY", "2"},
                                   {"TargetPos", "30"},
                                   {"TargetValue", "20"},
                                   {"TargetAttribute", "2"},
                                   {"Enabled", "true"},
                                   {"OnTime", "30"},
                                   {"OffTime", "20"},
                                   {"Direction", "1"}};
        // The order is the file's: root tag, header, a count of 1, the single record, a chain
        // count of 0, the closing tag.
        kWriter.WriteCommentTag("Animations");
        kWriter.WriteStreamingFileHeader(1);
        kWriter.WriteInt(1, "AnimationCount");
        pkAnimation->WriteToStream(true);
        kWriter.WriteInt(0, "AnimationChainCount");
        kWriter.WriteCommentTag("/Animations");
        const std::string kName = "type" + std::to_string(-iType);
        // Both files take the name type<n> and differ in suffix and first byte; the same writer
        // collected both forms in a single pass over the record.
        Write("animations", kName + "_xml", std::string(1, '\x00') + kWriter.m_kXML);
        Write("animations", kName + "_binary", std::string(1, '\x31') + kWriter.m_kBinary.Text());
    }
}

// Files of two animations and a chain over them, one chained and one timeline,
// both cyclic, in both forms.
void WriteChainSeeds()
{
    CGUIStandardFactory kFactory;
    // Loops from PARALLEL_ANIMATION to CHAINED_ANIMATION. Type 0 is named timeline and written
    // little-endian; any other type is named chained and written big-endian.
    for (int iType = CGUIAnimationChain::PARALLEL_ANIMATION; iType <= CGUIAnimationChain::CHAINED_ANIMATION; ++iType)
    {
        // The chain owns its members and deletes them with itself.
        CGUIAnimationChain* pkChain = new CGUIAnimationChain;
        pkChain->SetChainType(static_cast<CGUIAnimationChain::ChainType_t>(iType));
        pkChain->SetCyclic(true);
        // Factory types -1 and -2, the same two the first single-animation seeds use; both are
        // handed to the chain, which deletes them with itself at the end of the turn.
        CGUIAnimation* pkMove = kFactory.CreateAnimation(static_cast<AnimationType_t>(-1));
        CGUIAnimation* pkSize = kFactory.CreateAnimation(static_cast<AnimationType_t>(-2));
        pkChain->AddAnimation(pkMove, 0);
        pkChain->AddAnimation(pkSize, 40);

        TwoFormWriter kWriter(iType ? FILE_ENDIANESS_BIG : FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_PACKED);
        // A duration of 60 here against 200 in the single-animation seeds; both members animate
        // object 2.
        kWriter.m_kReplacements = {{"AnimatedObject", "2"}, {"StepTime", "20"}, {"Duration", "60"},
                                   {"EasingType", "1"},     {"TargetPos", "30"}, {"TargetValue", "20"}};
        kWriter.WriteCommentTag("Animations");
        kWriter.WriteStreamingFileHeader(1);
        // Counts come before the records they count: two animations, then one chain after both
        // animation records.
        kWriter.WriteInt(2, "AnimationCount");
        pkMove->WriteToStream(true);
        pkSize->WriteToStream(true);
        kWriter.WriteInt(1, "AnimationChainCount");
        pkChain->WriteToStream(true);
        kWriter.WriteCommentTag("/Animations");
        const std::string kName = iType ? "chained" : "timeline";
        Write("animations", kName + "_xml", std::string(1, '\x00') + kWriter.m_kXML);
        Write("animations", kName + "_binary", std::string(1, '\x31') + kWriter.m_kBinary.Text());
        delete pkChain;
    }
}

// A small file of each of the seven image formats, the first byte choosing how
// the harness loads it.
void WriteImageSeeds()
{
    using namespace TestImages;
    // A 2 x 2 RGBA image: 2 x 2 pixels times 4 samples gives the 16 sample bytes listed.
    PngSpec kPng;
    kPng.uiWidth = 2;
    kPng.uiHeight = 2;
    kPng.iColorType = PNG_COLOR_TYPE_RGB_ALPHA;
    kPng.vSamples = {0x10, 0x20, 0x30, 0, 0xFF, 0x80, 0x00, 0x80, 0x08, 0x04, 0xFC, 0xFF, 0, 0, 0, 0xFF};
    // A 3 x 2 palette image of depth 2, interlaced: nine palette bytes give three colours, one
    // alpha byte covers the first entry only, and six samples index those three colours.
    PngSpec kPalette;
    kPalette.uiWidth = 3;
    kPalette.uiHeight = 2;
    kPalette.iColorType = PNG_COLOR_TYPE_PALETTE;
    kPalette.iDepth = 2;
    kPalette.bInterlaced = true;
    kPalette.vPalette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    kPalette.vPaletteAlpha = {128};
    kPalette.vSamples = {0, 1, 2, 2, 1, 0};
    const Bytes_t kRaw = {0x01, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF, 0x00, 0x40, 0x80, 0xFF};
    // Each entry pairs a file name with its bytes; the whole table goes into the image_decoders
    // folder.
    const std::pair<const char*, Bytes_t> akImages[] = {
        {"png_rgba", EncodePng(kPng)},
        {"png_palette", EncodePng(kPalette)},
        {"jpeg_rgb", EncodeJpeg(5, 3, 3, 1)},
        {"jpeg_grey", EncodeJpeg(3, 2, 1, 2)},
        {"bmp24", MakeBmp(2, 2, 24, Bytes_t(), Bytes_t(16, 0x40))},
        {"bmp8", MakeBmp(3, -2, 8, {0, 0, 255, 0, 255, 0, 0, 0}, {0, 1, 0, 0, 1, 1, 0, 0})},
        {"tga", MakeTga(2, 2, 1, 32, Bytes_t(8, 0x80))},
        {"tga_rle", MakeTga(10, 3, 1, 24, {0x82, 1, 2, 3})},
        {"blu", MakeBlu(2, 2, 1, kRaw)},
        {"raw", MakeRaw(2, 2, 0x2000000, 0x1000000, kRaw)},
        {"rle8", MakeRle(8, 1, 2, 2, {0xFF102030}, {4, 0, 0, 0})},
        {"rle16", MakeRle(16, 0, 3, 1, {0xFF0000FF, 0x00FFFFFF}, {3, 0, 0, 0, 0, 0})},
    };
    // All twelve files get the same first byte in front of the image bytes.
    for (const auto& rkImage : akImages)
        Write("image_decoders", rkImage.first, std::string(1, '\x2E') + Text(rkImage.second));
}

// The font harness's seeds: the system's DejaVu Sans whole, too large to check in.
void WriteFontSeeds(const std::string& kFolder)
{
    const std::string kSeeds = g_kFolder;
    g_kFolder = kFolder;
    mkdir(g_kFolder.c_str(), 0755);
    // Reads the whole file that KORVEL_SEED_FONT names; a missing or empty file gives no bytes,
    // and then no font seed is written at all.
    std::ifstream kFont(KORVEL_SEED_FONT, std::ios::binary);
    const std::string kBytes((std::istreambuf_iterator<char>(kFont)), std::istreambuf_iterator<char>());
    if (!kBytes.empty())
    {
        Write("fonts", "dejavu_sans_12", std::string(1, '\x08') + kBytes);
        // The second seed is the same font behind a different first byte.
        Write("fonts", "dejavu_sans_turned", std::string(1, '\x6C') + kBytes);
    }
    g_kFolder = kSeeds;
}

// The dialog harness's seeds too large to check in: a text field whose editable
// text holds 1,000,000 characters (about a megabyte, as long as libFuzzer's inputs
// grow): with the whole heap its lists do not fit, and campaigns mutate texts of
// this size; and texts that the reader's buffer cannot hold in the small heap.
void WriteLargeDialogSeeds(const std::string& kFolder)
{
    const std::string kSeeds = g_kFolder;
    g_kFolder = kFolder;
    mkdir(g_kFolder.c_str(), 0755);
    // XML only: a composite with ID 1 and one child, the text field with object ID 2.
    StreamFileWriter kWriter("Dialog", 1);
    OpenCompositeRecord(kWriter, 1, 1);
    LongTextFieldRecord(kWriter, 2, 1000000);
    CloseCompositeRecord(kWriter);
    Write("dialog", "text_field_editable_1000000_xml", std::string(1, '\0') + kWriter.Text());
    // A text field whose text of 530,000 characters the reader's buffer cannot
    // hold in the 1 MB of heap that bit 2 of the first byte leaves (it would have
    // to double to 1 MB beside the 512 KB it holds): refused alone, and the
    // dialog goes on with the object after it.
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<StreamFileWriter> pkWriter(
            bBinary ? new StreamFileWriter("Dialog", 1, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED)
                    : new StreamFileWriter("Dialog", 1));
        // Two children this time: the long text field and, after it, a plain object with ID 99, so
        // a reader that refuses the text still has an object to read next.
        OpenCompositeRecord(*pkWriter, 1, 2);
        LongTextFieldRecord(*pkWriter, 2, 530000);
        pkWriter->Tag("GUIObject");
        pkWriter->Int("ControlClassID", -22);
        ObjectFields(*pkWriter, 99);
        pkWriter->Tag("/GUIObject");
        CloseCompositeRecord(*pkWriter);
        Write("dialog", std::string("text_past_the_buffer_small_heap") + (bBinary ? "_binary" : "_xml"),
              std::string(1, bBinary ? '\x05' : '\x04') + pkWriter->Text());
    }
    g_kFolder = kSeeds;
}

// The cycle of reads the reader harnesses take from their first eight bytes.
const std::string ckEveryRead("\x00\x03\x05\x07\x0A\x0B\x13\x15", 8);
// A second cycle of eight bytes; it goes in front of the numbers XML seed and every little-endian
// binary seed, while ckEveryRead goes in front of the values XML seed and every big-endian one.
const std::string ckNumbers("\x02\x03\x04\x06\x08\x09\x00\x01", 8);

// The XML values: a file version, numbers, a colour, a name with entity and character references
// and a non-ASCII character, a flag, a base64 block, a count and an empty behaviour record.
const char cpcValuesXML[] =
    "<Values>\n<FileVersion>4</FileVersion>\n<UByte>200</UByte>\n<Int>-123456</Int>\n"
    "<Color>0xFF00FF00</Color>\n<Name>Caf\xC3\xA9 &amp; &lt;cr&#10;</Name>\n<Flag>true</Flag>\n"
    "<Block>AAEC/wo=</Block>\n<Count>3</Count>\n<GUIBehaviour><BehaviourClassID>1</BehaviourClassID>"
    "<ClassVersion>1</ClassVersion></GUIBehaviour>\n</Values>\n";

// The binary counterpart in the layout given: the XML's values in the same order, the name without
// the line feed of &#10;, the flag as a word, the block as raw bytes, then an unsigned short, a
// short, a float and a signed byte that the XML lacks.
std::string ValuesBinary(FileEndianess_t eEndianess, FileAlignment_t eAlignment)
{
    BinaryStreamBuilder kBuilder(eEndianess, eAlignment, 4);
    // -123456 goes in as its 32-bit two's-complement pattern through the cast to uint32_t.
    kBuilder.UByte(200).Word(static_cast<uint32_t>(-123456)).Color(0, 0xFF00FF00).String("Caf\xC3\xA9 & <cr");
    kBuilder.Word(1).Binary({0, 1, 2, 0xFF, 0x0A}).Word(3).Word(1).Word(1);
    kBuilder.UShort(60000).Short(-2).Float(-2.5f).Byte(-100);
    return kBuilder.Text();
}

// Writes the value low byte first into the four bytes from uiAt. The string must already hold
// them, since operator[] never grows it. Example: 48 at offset 36 gives the bytes 0x30, 0, 0, 0.
void PutLE32(std::string& kBlock, size_t uiAt, uint32_t uiValue)
{
    for (int i = 0; i < 4; ++i)
        kBlock[uiAt + i] = static_cast<char>(uiValue >> (8 * i));
}

// A run-length image: header, a two-entry palette and a stream of runs.
std::string RunLengthImage(unsigned char ubCodeBits, unsigned char ubOpaque, uint32_t uiWidth, uint32_t uiHeight)
{
    // A 48-byte header: eight characters at 0, code bits at 8, the opaque flag at 10, four bytes
    // of 8 at 12 to 15, width at 16, height at 20, the header's own length 48 at 36 and two
    // palette colours at 40 and 44.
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
    // The first byte after the header is width x height / 2, cut to a char: 6 x 3 gives 9 for the
    // rle8 seed, 4 x 4 gives 8 for the rle16 seed. With 16-bit codes a zero byte follows it.
    kBlock += static_cast<char>(uiWidth * uiHeight / 2);
    if (ubCodeBits == 16)
        kBlock += '\0';
    // Then one byte with the top bit set and a low value of 1, followed by three zero bytes for
    // 8-bit codes and five for 16-bit codes.
    kBlock += static_cast<char>(0x80 | 1);
    kBlock += std::string(ubCodeBits == 16 ? 5 : 3, '\0');
    return kBlock;
}
}  // namespace

// One list of each kind, in both forms, and two language files.
void WriteResourceLists()
{
    // Each row: root tag, first-ID tag, count tag, item tag, path tag and the name the two seeds
    // take.
    const char* const apcNames[4][6] = {
        {"Images", "IDofFirstImage", "ImageCount", "Image", "ImagePath", "images"},
        {"Fonts", "IDofFirstFont", "FontCount", "Font", "FontPath", "fonts"},
        {"Sounds", "IDofFirstSound", "SoundCount", "Sound", "SoundPath", "sounds"},
        {"GeneralResources", "IDofFirstResource", "ResourceCount", "Resource", "ResourcePath", "general"}};
    for (unsigned int uiKind = 0; uiKind < 4; ++uiKind)
    {
        const char* const* n = apcNames[uiKind];
        // Both forms say first ID 1 and count 2; the binary form writes them as two words in the
        // same order, without tags.
        std::string kXML = std::string("<") + n[0] + ">\n<FileVersion>1</FileVersion>\n<" + n[1] + ">1</" + n[1] +
                           ">\n<" + n[2] + ">2</" + n[2] + ">\n";
        BinaryStreamBuilder kBinary(FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED, 1);
        kBinary.Word(1).Word(2);
        for (unsigned int i = 0; i < 2; ++i)
        {
            kXML += std::string("<") + n[3] + "><" + n[4] + ">f" + std::to_string(i) + "</" + n[4] + ">";
            kBinary.String("f" + std::to_string(i));
            // Only the font list, kind 1, gives each item a size of 12 and a style of 1, in both
            // forms.
            if (uiKind == 1)
            {
                kXML += "<FontSize>12</FontSize><FontStyle>1</FontStyle>";
                kBinary.Word(12).Word(1);
            }
            // Permanent false becomes the word 0 in binary; every item carries the comment c.
            kXML += std::string("<Permanent>false</Permanent><Comment>c</Comment></") + n[3] + ">\n";
            kBinary.Word(0).String("c");
        }
        kXML += std::string("</") + n[0] + ">\n";
        // The first byte is the kind for XML and the kind with bit 2 set for binary: the font list
        // gets 1 and 5, the general list 3 and 7.
        Write("resource_lists", std::string(n[5]) + "_xml", std::string(1, static_cast<char>(uiKind)) + kXML);
        Write("resource_lists", std::string(n[5]) + "_binary",
              std::string(1, static_cast<char>(uiKind | 4)) + Text(kBinary.Bytes()));
    }
    // A language file: its first byte 8, a UTF-8 byte order mark, CR LF and LF line ends, a
    // backslash-n kept as two characters, an empty line and a non-ASCII character.
    Write("resource_lists", "language", std::string("\x08\xEF\xBB\xBF") + "Kaffee\r\nTee\\nmit Milch\n\nCaf\xC3\xA9");
    // Fifty empty lines and nothing else.
    Write("resource_lists", "language_empty_lines", std::string(1, '\x08') + std::string(50, '\n'));
}

// A dialog file's writer of the form, version 1.
std::unique_ptr<StreamFileWriter> DialogWriter(bool bBinary)
{
    // Every dialog made through this helper is little-endian with 4-byte alignment in binary; the
    // slider and long-text writers elsewhere are big-endian and packed instead.
    return std::unique_ptr<StreamFileWriter>(
        bBinary ? new StreamFileWriter("Dialog", 1, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_4BYTE)
                : new StreamFileWriter("Dialog", 1));
}

// The fields of a version-7 text record after its type ID; the literal is written
// only for text ID -1.
struct TextRecord_t
{
    // One colour used for all four text states.
    uint32_t uiColor;
    bool bSingleLine;
    int iVertical;
    int iHorizontal;
    float fX;
    float fY;
    float fWidth;
    float fHeight;
    int iRotation;
    // -1 makes TextRecordFields write pcText as the literal; any other ID writes no text.
    int iTextID;
    const char* pcText;
};

// Writes the version-7 text fields in the reader's order after the type ID the caller wrote; font
// 1, spacing 0, line spacing 1 and no auto size are the same for every text.
void TextRecordFields(StreamFileWriter& kWriter, bool bBinary, const TextRecord_t& kText)
{
    kWriter.Int("ClassVersion", 7);
    for (const char* pcTag : {"TextColorStandard", "TextColorHighlighted", "TextColorGrayedOut", "TextColorPressed"})
        DirectColor(kWriter, bBinary, pcTag, kText.uiColor);
    kWriter.Int("TextFontID", 1);
    kWriter.Float("TextFontSpacing", 0.0f);
    kWriter.Float("LineSpacing", 1.0f);
    kWriter.Bool("SingleLine", kText.bSingleLine);
    kWriter.Int("VerticalAlignment", kText.iVertical);
    kWriter.Int("HorizontalAlignment", kText.iHorizontal);
    kWriter.Float("TextXPos", kText.fX);
    kWriter.Float("TextYPos", kText.fY);
    kWriter.Float("TextWidth", kText.fWidth);
    kWriter.Float("TextHeight", kText.fHeight);
    kWriter.Bool("AutoSize", false);
    kWriter.Int("Rotation", kText.iRotation);
    kWriter.Int("TextID", kText.iTextID);
    if (kText.iTextID == -1)
        kWriter.String("Text", kText.pcText);
}

// A dialog of the three text fields, each with a literal text that holds a
// hyphenation mark and a line break; the scrolling field's text is rotated.
std::string TextFieldsDialog(bool bBinary)
{
    std::unique_ptr<StreamFileWriter> pkWriter = DialogWriter(bBinary);
    StreamFileWriter& kWriter = *pkWriter;
    const auto Color = [&](const char* pcTag, uint32_t uiColor) { DirectColor(kWriter, bBinary, pcTag, uiColor); };
    // Each field's text: type -2, colour 0xFF102030, alignments 1 and 3, a 60 x 30 box at 2, 2 and
    // text ID -1 so that the literal goes in. Only the rotation varies between the fields.
    const auto Text = [&](int iRotation) {
        kWriter.Tag("StandardText");
        kWriter.Int("TextTypeID", -2);
        TextRecordFields(kWriter, bBinary,
                         {0xFF102030u, false, 1, 3, 2.0f, 2.0f, 60.0f, 30.0f, iRotation, -1, "Kaf\\-fee\\nmit Milch"});
        kWriter.Tag("/StandardText");
    };
    // The base text field's record of version 5: its object fields, its text, then its own part
    // holding a background colour.
    const auto BaseRecord = [&](unsigned int uiObjectID, int iRotation) {
        kWriter.Int("ClassVersion", 5);
        ObjectFields(kWriter, uiObjectID);
        Text(iRotation);
        kWriter.Tag("GUIBaseTextField");
        Color("BackgroundColor", 0x80FF0000u);
        kWriter.Tag("/GUIBaseTextField");
    };
    // A text field record nests the base record: its own version 2 first, then the base record
    // with its version 5, then the part holding the background image and the nine-patch borders of
    // 2.
    const auto FieldRecord = [&](unsigned int uiObjectID, int iRotation) {
        kWriter.Int("ClassVersion", 2);
        BaseRecord(uiObjectID, iRotation);
        kWriter.Tag("GUITextField");
        kWriter.Int("BackgroundImage", 0);
        kWriter.Tag("NinePatchBorders");
        for (const char* pcTag : {"Top", "Bottom", "Left", "Right"})
            kWriter.Int(pcTag, 2);
        kWriter.Tag("/NinePatchBorders");
        kWriter.Tag("/GUITextField");
    };

    kWriter.Tag("GUICompositeObject");
    kWriter.Int("ControlClassID", -21);
    kWriter.Int("ClassVersion", 1);
    ObjectFields(kWriter, 1);
    kWriter.Tag("Children");
    // Three children: a base text field with ID 2 and rotation 0, a text field with ID 3 and
    // rotation 1, and a scrolling field with ID 4 and rotation 2.
    kWriter.Int("ChildCount", 3);
    kWriter.Tag("GUIBaseTextField");
    kWriter.Int("ControlClassID", -13);
    BaseRecord(2, 0);
    kWriter.Tag("/GUIBaseTextField");
    kWriter.Tag("GUITextField");
    kWriter.Int("ControlClassID", -43);
    FieldRecord(3, 1);
    kWriter.Tag("/GUITextField");
    kWriter.Tag("GUIScrollingTextField");
    kWriter.Int("ControlClassID", -47);
    // The scrolling field writes its own version 4 and then the whole text field record, whose
    // versions 2 and 5 follow in turn.
    kWriter.Int("ClassVersion", 4);
    FieldRecord(4, 2);
    kWriter.Tag("/GUIScrollingTextField");
    kWriter.Tag("/Children");
    kWriter.Tag("/GUICompositeObject");
    return kWriter.Text();
}

// A dialog of plain text fields whose texts are editable texts, one per case: every
// record version, password mode with one, two or no mask characters, multi-line
// texts with words wider than their width and paragraph breaks, text IDs.
std::string EditableTextsDialog(bool bBinary)
{
    std::unique_ptr<StreamFileWriter> pkWriter = DialogWriter(bBinary);
    StreamFileWriter& kWriter = *pkWriter;
    const auto Color = [&](const char* pcTag, uint32_t uiColor) { DirectColor(kWriter, bBinary, pcTag, uiColor); };
    // Each case: the editable text's record version, password mode, mask characters, single line,
    // width, text ID and literal text.
    const struct
    {
        int iVersion;
        bool bPassword;
        const char* pcMask;
        bool bSingleLine;
        float fWidth;
        int iTextID;
        const char* pcText;
    } ckCases[] = {
        {2, true, "#", true, 80.0f, -1, "abc"},
        {3, false, "*", false, 30.0f, -1, "ab cd efghijklm\\nn o\\n\\nend "},
        {4, true, "", true, 80.0f, -1, "secret"},
        {5, true, "%$", false, 40.0f, 1, ""},
        {5, false, "*", true, 0.0f, 0, ""},
    };
    // Turned a quarter: an editable text is never rotated.
    const auto Base = [&](const auto& kCase) {
        TextRecordFields(kWriter, bBinary, {0xFF203040u, kCase.bSingleLine, 0, 1, 0.0f, 0.0f, kCase.fWidth, 20.0f, 1,
                                            kCase.iTextID, kCase.pcText});
    };
    const auto Own = [&](const auto& kCase) {
        kWriter.Float("CursorWidth", 2.0f);
        // From record version 5 the selection colour is a direct colour; before it, a hex value.
        if (kCase.iVersion >= 5)
            Color("SelectionColor", 0xFF96BEE6u);
        else
            kWriter.Hex("SelectionColor", 0xFF96BEE6u);
        kWriter.Bool("PasswordMode", kCase.bPassword);
        kWriter.String("PasswordCharacter", kCase.pcMask);
    };

    kWriter.Tag("GUICompositeObject");
    kWriter.Int("ControlClassID", -21);
    kWriter.Int("ClassVersion", 1);
    ObjectFields(kWriter, 1);
    kWriter.Tag("Children");
    // The child count comes from the table, five now, so adding a case keeps the count right.
    kWriter.Int("ChildCount", static_cast<int>(sizeof(ckCases) / sizeof(ckCases[0])));
    // Object IDs run from 2 to 6, one per case, after the composite's 1.
    unsigned int uiObjectID = 2;
    for (const auto& kCase : ckCases)
    {
        kWriter.Tag("GUIBaseTextField");
        kWriter.Int("ControlClassID", -13);
        kWriter.Int("ClassVersion", 5);
        ObjectFields(kWriter, uiObjectID++);
        kWriter.Tag("GUIText");
        kWriter.Int("TextTypeID", -1);
        kWriter.Int("ClassVersion", kCase.iVersion);
        // Version 2 puts the editable part before the text fields and without a GUIEditableText
        // block; from version 3 the text fields come first and the editable part follows inside
        // its own block.
        if (kCase.iVersion == 2)
        {
            Own(kCase);
            Base(kCase);
        }
        else
        {
            Base(kCase);
            kWriter.Tag("GUIEditableText");
            Own(kCase);
            kWriter.Tag("/GUIEditableText");
        }
        kWriter.Tag("/GUIText");
        kWriter.Tag("GUIBaseTextField");
        // Every case ends with the base field's own part and the same background colour.
        Color("BackgroundColor", 0xFFFFFFFFu);
        kWriter.Tag("/GUIBaseTextField");
        kWriter.Tag("/GUIBaseTextField");
    }
    kWriter.Tag("/Children");
    kWriter.Tag("/GUICompositeObject");
    return kWriter.Text();
}

// A dialog of text fields whose texts are scrolling texts (versions 0 to 2, in
// scrolling fields and in a plain one) and rich texts (versions 0 to 3) with markup,
// lists, colours and tag strings that are empty or longer than one character.
std::string TickerAndRichTextsDialog(bool bBinary)
{
    std::unique_ptr<StreamFileWriter> pkWriter = DialogWriter(bBinary);
    StreamFileWriter& kWriter = *pkWriter;
    const auto Color = [&](const char* pcTag, uint32_t uiColor) { DirectColor(kWriter, bBinary, pcTag, uiColor); };
    const struct
    {
        int iType;
        int iVersion;
        bool bSingleLine;
        float fWidth;
        const char* pcText;
        const char* pcOpening;
        const char* pcClosing;
    } ckCases[] = {
        {-3, 0, true, 40.0f, "A ticker far too long", "", ""},
        {-3, 1, false, 30.0f, "ab cd\\nef gh ij", "", ""},
        {-3, 2, true, 0.0f, "Kaf\\-fee", "", ""},
        {-4, 0, false, 60.0f, "a<b>b<i>c</i></b><u>d</u><br/>e", "<", ">"},
        {-4, 1, true, 40.0f, "<color0xFFFF0000>r<colorFF0000>g</color0xFFFF0000>", "<", ">"},
        {-4, 2, false, 50.0f, "<ol><li>aaaa bbbb cccc</li><li>d</li></ol><ul><li>x</li></ul>", "<", ">"},
        {-4, 3, false, 0.0f, "<nobr>wholewordtoolong</nobr> Kaf\\-fee</x>", "<", ">"},
        {-4, 3, false, 20.0f, "[[b]]x[[/b]]y<", "[[", "]]"},
        {-4, 3, true, 30.0f, "a<b>c", "", ""},
    };
    kWriter.Tag("GUICompositeObject");
    kWriter.Int("ControlClassID", -21);
    kWriter.Int("ClassVersion", 1);
    ObjectFields(kWriter, 1);
    kWriter.Tag("Children");
    kWriter.Int("ChildCount", static_cast<int>(sizeof(ckCases) / sizeof(ckCases[0])));
    unsigned int uiObjectID = 2;
    for (const auto& kCase : ckCases)
    {
        // A scrolling text goes into a scrolling field unless it is of version 1, which goes into
        // a plain base field; rich texts always go into a plain base field.
        const bool bTicker = kCase.iType == -3 && kCase.iVersion != 1;
        // The XML form is written without escapes: the markup's delimiters get theirs.
        std::string kText(kCase.pcText);
        // In the XML form each < and > becomes its entity. After a replacement uiAt skips the
        // three added characters, so the loop resumes after the entity: "a<b" becomes "a&lt;b",
        // the < at 1 replaced and the next check at 5. An & already in the text is left as it is.
        for (size_t uiAt = 0; !bBinary && uiAt < kText.size(); ++uiAt)
            if (kText[uiAt] == '<' || kText[uiAt] == '>')
            {
                kText.replace(uiAt, 1, kText[uiAt] == '<' ? "&lt;" : "&gt;");
                uiAt += 3;
            }
        const auto Base = [&]() {
            // Rich texts of version 3 get a height of 0, all others 20; width and single line come
            // from the case, rotation is 1 and text ID -1 for all.
            TextRecordFields(kWriter, bBinary, {0xFF203040u, kCase.bSingleLine, 0, 1, 0.0f, 0.0f, kCase.fWidth,
                                                kCase.iVersion == 3 ? 0.0f : 20.0f, 1, -1, kText.c_str()});
        };
        const auto Own = [&]() {
            if (kCase.iType == -3)
            {
                // The scrolling condition is the record version itself, 0 to 2; multi-line texts
                // scroll vertically; version 2 gets a step size of -1, the others 2.
                kWriter.Int("ScrollingCondition", kCase.iVersion);
                kWriter.Bool("ScrollVertical", !kCase.bSingleLine);
                kWriter.Int("AnimationInterval", 30);
                kWriter.Int("AnimationStepSize", kCase.iVersion == 2 ? -1 : 2);
                return;
            }
            kWriter.Int("BoldFontID", 0);
            kWriter.Int("ItalicFontID", 0);
            kWriter.Int("Bold-ItalicFontID", 0);
            // The nine markup tags are written with the same names in every rich-text case; only
            // the delimiters and their escaping change.
            const char* const apcTags[] = {"TagBold",      "TagItalic",   "TagUnderlined",  "TagColor",
                                           "TagNoBreak",   "TagLineBreak", "TagOrderedList", "TagUnorderedList",
                                           "TagListItem"};
            const char* const apcValues[] = {"b", "i", "u", "color", "nobr", "br", "ol", "ul", "li"};
            for (unsigned int i = 0; i < 9; ++i)
                kWriter.String(apcTags[i], apcValues[i]);
            const std::string kOpening(kCase.pcOpening);
            const std::string kClosing(kCase.pcClosing);
            // In XML a single < or > delimiter is written as its entity; an empty or [[ ]]
            // delimiter, and any delimiter in binary, goes in as it is.
            kWriter.String("TagOpening", bBinary || kOpening != "<" ? kOpening : "&lt;");
            kWriter.String("TagClosing", bBinary || kClosing != ">" ? kClosing : "&gt;");
            kWriter.String("TagFinished", "/");
        };
        const char* pcField = bTicker ? "GUIScrollingTextField" : "GUIBaseTextField";
        kWriter.Tag(pcField);
        // A scrolling field writes class ID -47, its own version 4 and the text field's version 2,
        // before the base record's version 5 that every case writes next.
        if (bTicker)
        {
            kWriter.Int("ControlClassID", -47);
            kWriter.Int("ClassVersion", 4);
            kWriter.Int("ClassVersion", 2);
        }
        else
            kWriter.Int("ControlClassID", -13);
        kWriter.Int("ClassVersion", 5);
        ObjectFields(kWriter, uiObjectID++);
        kWriter.Tag("GUIText");
        kWriter.Int("TextTypeID", kCase.iType);
        kWriter.Int("ClassVersion", kCase.iVersion);
        const char* pcTag = kCase.iType == -3 ? "GUIScrollingText" : "GUIRichText";
        // Versions 0 and 1 put the text type's own fields first; from version 2 the common text
        // fields come first. Tickers of version 2 and rich texts of version 3 wrap their own part
        // in its tag, while a rich text of version 2 writes it bare.
        if (kCase.iVersion < 2)
        {
            Own();
            Base();
        }
        else
        {
            Base();
            if (kCase.iType == -3 || kCase.iVersion == 3)
                kWriter.Tag(pcTag);
            Own();
            if (kCase.iType == -3 || kCase.iVersion == 3)
                kWriter.Tag((std::string("/") + pcTag).c_str());
        }
        kWriter.Tag("/GUIText");
        kWriter.Tag("GUIBaseTextField");
        Color("BackgroundColor", 0xFFFFFFFFu);
        kWriter.Tag("/GUIBaseTextField");
        // Tickers end with the text field's part: no background image and borders of 0.
        if (bTicker)
        {
            kWriter.Tag("GUITextField");
            kWriter.Int("BackgroundImage", 0);
            kWriter.Tag("NinePatchBorders");
            for (const char* pcSide : {"Top", "Bottom", "Left", "Right"})
                kWriter.Int(pcSide, 0);
            kWriter.Tag("/NinePatchBorders");
            kWriter.Tag("/GUITextField");
        }
        kWriter.Tag((std::string("/") + pcField).c_str());
    }
    kWriter.Tag("/Children");
    kWriter.Tag("/GUICompositeObject");
    return kWriter.Text();
}

// A dialog of the button and image controls: a base button, an image button, an
// icon button, an image, an animated image, an image stack and a geometry object,
// each of its current version; images 1 and 2 are not registered.
std::string ImageControlsDialog(bool bBinary)
{
    std::unique_ptr<StreamFileWriter> pkWriter = DialogWriter(bBinary);
    StreamFileWriter& kWriter = *pkWriter;
    // Nine-patch borders of 3 on every side, shared by the button and the image.
    const auto NinePatch = [&]() {
        kWriter.Tag("NinePatchBorders");
        for (const char* pcTag : {"Top", "Bottom", "Left", "Right"})
            kWriter.Int(pcTag, 3);
        kWriter.Tag("/NinePatchBorders");
    };
    const auto Images = [&]() {
        kWriter.Tag("Images");
        kWriter.Int("NumberOfImages", 2);
        kWriter.Int("ImageID", 1);
        kWriter.Int("ImageID", 2);
        kWriter.Tag("/Images");
    };
    // The base button record of version 2: its object fields, then an empty command record and an
    // empty label record.
    const auto BaseButton = [&](unsigned int uiObjectID) {
        kWriter.Int("ClassVersion", 2);
        ObjectFields(kWriter, uiObjectID);
        EmptyRecord(kWriter, "GUICommand", "CommandClassID");
        EmptyRecord(kWriter, "Label", "TextTypeID");
    };
    // The button record of version 4 wraps the base button and adds image 1 for all five states,
    // the borders, blit type 3 and a manual layout of 10 for X, Y, width and height.
    const auto Button = [&](unsigned int uiObjectID) {
        kWriter.Int("ClassVersion", 4);
        BaseButton(uiObjectID);
        kWriter.Tag("GUIButton");
        for (const char* pcTag :
             {"ImageIDNormal", "ImageIDHighlighted", "ImageIDPressed", "ImageIDGrayedOut", "ImageIDFocused"})
            kWriter.Int(pcTag, 1);
        NinePatch();
        kWriter.Int("ButtonBlitType", 3);
        kWriter.Tag("ManualLayout");
        for (const char* pcTag : {"X", "Y", "Width", "Height"})
            kWriter.Float(pcTag, 10.0f);
        kWriter.Tag("/ManualLayout");
        kWriter.Tag("/GUIButton");
    };
    // Wraps a record in its tag and writes the class ID first, as every child record begins.
    const auto Control = [&](const char* pcTag, int iClassID, const std::function<void()>& kRecord) {
        kWriter.Tag(pcTag);
        kWriter.Int("ControlClassID", iClassID);
        kRecord();
        kWriter.Tag(std::string("/") + pcTag);
    };

    kWriter.Tag("GUICompositeObject");
    kWriter.Int("ControlClassID", -21);
    kWriter.Int("ClassVersion", 1);
    ObjectFields(kWriter, 1);
    kWriter.Tag("Children");
    // Seven children follow, with IDs 2 to 8 in the order written.
    kWriter.Int("ChildCount", 7);
    Control("GUIBaseButton", -19, [&]() { BaseButton(2); });
    Control("GUIButton", -20, [&]() { Button(3); });
    // The icon button wraps the button, which wraps the base button, so three class versions, 3, 4
    // and 2, come before its object fields.
    Control("GUIIconButton", -2, [&]() {
        kWriter.Int("ClassVersion", 3);
        Button(4);
        kWriter.Tag("GUIIconButton");
        kWriter.Float("IconPosX", 2.0f);
        kWriter.Float("IconPosY", 2.0f);
        for (const char* pcTag :
             {"IconIDNormal", "IconIDHighlighted", "IconIDPressed", "IconIDGrayedOut", "IconIDFocussed"})
            kWriter.Int(pcTag, 2);
        kWriter.Int("IconAlpha", 200);
        kWriter.Tag("/GUIIconButton");
    });
    Control("GUIImage", -18, [&]() {
        kWriter.Int("ClassVersion", 4);
        ObjectFields(kWriter, 5);
        kWriter.Tag("GUIImage");
        kWriter.Int("ImageID", 1);
        kWriter.Int("BlitType", 2);
        NinePatch();
        kWriter.Tag("/GUIImage");
    });
    Control("GUIAnimatedImage", -41, [&]() {
        kWriter.Int("ClassVersion", 5);
        ObjectFields(kWriter, 6);
        kWriter.Tag("GUIAnimatedImage");
        Images();
        kWriter.Int("BlitType", 0);
        kWriter.Bool("AutoStart", true);
        kWriter.Bool("Repeat", true);
        kWriter.Bool("Toggle", true);
        kWriter.Int("FrameDelay", 100);
        kWriter.Tag("/GUIAnimatedImage");
    });
    Control("GUIImageStack", -46, [&]() {
        kWriter.Int("ClassVersion", 3);
        ObjectFields(kWriter, 7);
        kWriter.Tag("GUIImageStack");
        Images();
        kWriter.Int("FrameDelay", 200);
        kWriter.Float("MaxScale", 1.0f);
        kWriter.Float("MinScale", 0.15f);
        kWriter.Float("StaticScale", 0.5f);
        kWriter.Tag("/GUIImageStack");
    });
    Control("GUIGeometryObject", -11, [&]() {
        kWriter.Int("ClassVersion", 5);
        ObjectFields(kWriter, 8);
        kWriter.Tag("GUIGeometryObject");
        // Primitive shape 7, filled, from 0 to 270 degrees with a ring width of 10 and a border of
        // 3.
        kWriter.Int("PrimitiveShape", 7);
        kWriter.Float("Thickness", 3.0f);
        DirectColor(kWriter, bBinary, "BorderColor", 0xFF000000u);
        DirectColor(kWriter, bBinary, "FillColor", 0xFF00FF00u);
        kWriter.Bool("Filled", true);
        kWriter.Float("StartAngle", 0.0f);
        kWriter.Float("EndAngle", 270.0f);
        kWriter.Float("RotationAngle", 0.0f);
        kWriter.Float("RingWidth", 10.0f);
        kWriter.Tag("/GUIGeometryObject");
    });
    kWriter.Tag("/Children");
    kWriter.Tag("/GUICompositeObject");
    return kWriter.Text();
}

// The abstract bar's record of version 4 (object ID, range, step and animation
// interval), from its class version on.
void BarFields(StreamFileWriter& kWriter, unsigned int uiID, int iMinimum, int iMaximum, int iValue,
               unsigned int uiStep = 1, int iInterval = 0)
{
    // Writes the version and object fields before the bar's own block, since the caller has
    // already written the control's tag, class ID and own version.
    kWriter.Int("ClassVersion", 4);
    ObjectFields(kWriter, uiID);
    kWriter.Tag("GUIAbstractBar");
    kWriter.Int("ClassVersion", 1);
    kWriter.Int("Base", 0);
    kWriter.Bool("ExtremeLevelsAreAlwaysValid", false);
    kWriter.Int("MinValue", iMinimum);
    kWriter.Int("MaxValue", iMaximum);
    kWriter.UInt("StepSize", uiStep);
    kWriter.Int("Value", iValue);
    kWriter.Int("AnimationSpeed", 1);
    kWriter.Int("AnimationInterval", iInterval);
    kWriter.Tag("/GUIAbstractBar");
}

// The range slider, the progress bar (records 5 to 7), the segment bar, the two
// radial controls and the circular slider, each filled in by the options: a huge
// segment range, an activity bar tiling with loop mode 3 and its image, equal
// angles.
struct BarOptions_t
{
    // Upper end of the segment bar's range; 2147483647 in the huge seed.
    int iSegmentMaximum = 10;
    // Loop mode of the version-7 progress bar only.
    int iLoopMode = 3;
    // Foreground image of the version-7 progress bar; 0 by default, 9 in the degenerate seed.
    int iTileImage = 0;
    // End angle of both radial controls, whose start is always 225.
    float fEndAngle = -45.0f;
    // End angle of the circular slider, whose start is always 270.
    float fCircularEnd = 135.0f;
};

void BarsDialog(StreamFileWriter& kWriter, bool bBinary, const BarOptions_t& kOptions)
{
    // Eight children: the range slider, three progress bars, the segment bar, two radial controls
    // and the circular slider, 1 + 3 + 1 + 2 + 1.
    OpenCompositeRecord(kWriter, 1, 8);
    kWriter.Tag("GUIRangeSlider");
    kWriter.Int("ControlClassID", -60);
    kWriter.Int("ClassVersion", 1);
    // Range slider with ID 2 from 0 to 100 at 20; its second handle sits at 70.
    BarFields(kWriter, 2, 0, 100, 20);
    kWriter.Tag("GUIRangeSlider");
    kWriter.Int("BackgroundImage", 1);
    kWriter.Int("HandleImage", 2);
    kWriter.Int("RangeImage", 3);
    kWriter.UInt("Orientation", 0);
    kWriter.Float("MarginX", 1.0f);
    kWriter.Float("MarginY", 2.0f);
    kWriter.Int("Value2", 70);
    kWriter.Tag("/GUIRangeSlider");
    kWriter.Tag("/GUIRangeSlider");

    // Versions 6 and 7 write the bar record first and their own fields in a tag; version 5 writes
    // its own fields first and the bar record last. IDs: 8 for version 6, 9 for version 7, and 7
    // for version 5 from the call at the end.
    for (int iVersion = 5; iVersion <= 7; ++iVersion)
    {
        kWriter.Tag("GUIProgressBar");
        kWriter.Int("ControlClassID", -1);
        kWriter.Int("ClassVersion", iVersion);
        if (iVersion >= 6)
        {
            BarFields(kWriter, 2 + static_cast<unsigned int>(iVersion), 0, 100, 30, 10, 20);
            kWriter.Tag("GUIProgressBar");
            if (iVersion == 7)
                kWriter.UInt("Orientation", 1);
        }
        kWriter.Float("BarX", 2.0f);
        kWriter.Float("BarY", 2.0f);
        kWriter.Float("BarWidth", 90.0f);
        kWriter.Float("BarHeight", 40.0f);
        kWriter.Int("ProgressBarType", 1);
        // Version 5 gets loop mode 0, version 6 mode 1, version 7 the option's mode.
        kWriter.Int("LoopMode", iVersion == 7 ? kOptions.iLoopMode : iVersion - 5);
        kWriter.Int("ImageBackground", 4);
        kWriter.Int("ImageForeground", iVersion == 7 ? kOptions.iTileImage : 5);
        NinePatchFields(kWriter);
        // Version 7 writes a foreground colour where the older versions write DrawVertical, which
        // is true for version 6 only.
        if (iVersion == 7)
            DirectColor(kWriter, bBinary, "ForegroundColor", 0xFF00FF00u);
        else
            kWriter.Bool("DrawVertical", iVersion == 6);
        if (iVersion >= 6)
            kWriter.Tag("/GUIProgressBar");
        else
            BarFields(kWriter, 7, 0, 100, 30, 10, 20);
        kWriter.Tag("/GUIProgressBar");
    }

    kWriter.Tag("GUISegmentBar");
    kWriter.Int("ControlClassID", -57);
    kWriter.Int("ClassVersion", 1);
    // Segment bar with ID 10 and value 3, in a range from 0 to the option's maximum.
    BarFields(kWriter, 10, 0, kOptions.iSegmentMaximum, 3);
    kWriter.Tag("GUISegmentBar");
    kWriter.Int("InactiveImage", 6);
    kWriter.Int("ActiveImage", 7);
    NinePatchFields(kWriter);
    kWriter.UInt("Orientation", 0);
    kWriter.Float("MarginX", 5.0f);
    kWriter.Float("MarginY", 5.0f);
    kWriter.Float("Gap", 2.0f);
    kWriter.Float("SegmentWidth", 16.0f);
    kWriter.Float("SegmentHeight", 16.0f);
    kWriter.Bool("AutoStretch", true);
    kWriter.Tag("/GUISegmentBar");
    kWriter.Tag("/GUISegmentBar");

    // Class -68 is written with ID 11 and arcs, class -69 with ID 12 and a knob image; both write
    // two versions of 1 before the bar record.
    for (int iClassID : {-68, -69})
    {
        const char* pcTag = iClassID == -68 ? "GUIRadialProgressBar" : "GUIRadialSlider";
        kWriter.Tag(pcTag);
        kWriter.Int("ControlClassID", iClassID);
        kWriter.Int("ClassVersion", 1);
        kWriter.Int("ClassVersion", 1);
        BarFields(kWriter, iClassID == -68 ? 11u : 12u, 0, 100, 50);
        kWriter.Tag("GUIRadialBar");
        DirectColor(kWriter, bBinary, "UnfilledColor", 0xFF888888u);
        DirectColor(kWriter, bBinary, "FilledColor", 0xFF00AA00u);
        kWriter.Bool("UseArcs", iClassID == -68);
        kWriter.Float("BarWidth", 12.0f);
        kWriter.Float("StartAngle", 225.0f);
        // The start angle is 225, so the degenerate option's 225 makes both angles equal.
        kWriter.Float("EndAngle", kOptions.fEndAngle);
        kWriter.Tag("/GUIRadialBar");
        if (iClassID == -69)
        {
            kWriter.Tag("GUIRadialSlider");
            kWriter.Int("ImageKnob", 8);
            kWriter.Tag("/GUIRadialSlider");
        }
        kWriter.Tag(std::string("/") + pcTag);
    }

    kWriter.Tag("GUICircularSlider");
    kWriter.Int("ControlClassID", -6);
    kWriter.Int("ClassVersion", 1);
    BarFields(kWriter, 13, 0, 10, 5);
    kWriter.Tag("GUICircularSlider");
    kWriter.Bool("SmoothControl", true);
    const char* const apcImages[] = {"ImageIDBackground", "ImageIDKnobNormal", "ImageIDKnobHighlighted",
                                     "ImageIDKnobPressed", "ImageIDKnobGrayedOut"};
    // Images 1 to 5, one for the background and one for each knob state.
    for (int i = 0; i < 5; ++i)
        kWriter.Int(apcImages[i], i + 1);
    kWriter.Float("CircleRadius", 40.0f);
    kWriter.Float("StartAngle", 270.0f);
    // The start angle is 270, so the degenerate 270 makes both ends equal.
    kWriter.Float("EndAngle", kOptions.fCircularEnd);
    kWriter.Tag("/GUICircularSlider");
    kWriter.Tag("/GUICircularSlider");
    CloseCompositeRecord(kWriter);
}

// ---------------------------------------------------------------- video
// Movies for the video harness from the tests' writer: lists, padding, audio and odd
// sizes, frames without Huffman tables, and the hostile headers and chunks whose
// checks the tests show; and dialogs of the video control's records of versions 1
// and 2 in both forms.
void WriteVideoSeeds()
{
    // Makes uiCount frames of the size given; the n-th frame passes 40 * n as the last argument,
    // so no two frames are alike.
    const auto Frames = [](unsigned int uiCount, unsigned int uiWidth, unsigned int uiHeight) {
        std::vector<TestImages::Bytes_t> kFrames;
        for (unsigned int n = 0; n < uiCount; ++n)
            kFrames.push_back(TestImages::EncodeJpeg(uiWidth, uiHeight, 3, 40 * n));
        return kFrames;
    };
    // Writes the movie, then patches 32-bit values low byte first at the byte offsets given; an
    // edit whose four bytes would run past the file's end is dropped.
    const auto Seed = [](const std::string& kName, const AviWriter::Movie_t& kMovie,
                         const std::vector<std::pair<unsigned int, uint32_t>>& kEdits = {}) {
        TestImages::Bytes_t kFile = AviWriter::Write(kMovie).kFile;
        for (const auto& kEdit : kEdits)
            if (kEdit.first + 4 <= kFile.size())
                TestImages::PutLE32(kFile, kEdit.first, kEdit.second);
        Write("video", kName, Text(kFile));
    };
    AviWriter::Movie_t kPlain;
    kPlain.kFrames = Frames(2, 16, 16);
    Seed("plain", kPlain);
    // A copy of the plain movie with handler mjpg, padding, two frames per group, audio bytes and
    // a third frame without Huffman tables.
    AviWriter::Movie_t kGrouped = kPlain;
    kGrouped.kHandler = "mjpg";
    kGrouped.uiPaddingBytes = 20;
    kGrouped.uiFramesPerGroup = 2;
    kGrouped.uiAudioBytes = 5;
    kGrouped.kFrames.push_back(AviWriter::WithoutHuffmanTables(TestImages::EncodeJpeg(16, 16, 3, 99)));
    Seed("grouped_padded_audio", kGrouped);
    // A 24 x 10 movie without an index whose two frames are both stripped of their Huffman tables.
    AviWriter::Movie_t kOdd;
    kOdd.uiWidth = 24;
    kOdd.uiHeight = 10;
    kOdd.bIndex = false;
    kOdd.kFrames = Frames(2, 24, 10);
    for (TestImages::Bytes_t& rkFrame : kOdd.kFrames)
        rkFrame = AviWriter::WithoutHuffmanTables(rkFrame);
    Seed("no_tables_no_index", kOdd);
    // Three frames that do not match the movie: one 32 wide, one of a single component, and one
    // cut to half its bytes.
    AviWriter::Movie_t kWrong = kPlain;
    kWrong.kFrames = {TestImages::EncodeJpeg(32, 16, 3, 1), TestImages::EncodeJpeg(16, 12, 1, 2),
                      TestImages::EncodeJpeg(16, 16, 3, 3)};
    kWrong.kFrames[2].resize(kWrong.kFrames[2].size() / 2);
    Seed("hostile_wider_grey_truncated", kWrong);
    AviWriter::Movie_t kJunk = kPlain;
    kJunk.uiPaddingBytes = 8;
    // The 32-bit value four bytes after the header becomes 0xFFFFFFF8 in a movie padded by 8
    // bytes.
    Seed("hostile_chunk_wraps", kJunk, {{AviWriter::AFTER_HEADER + 4, 0xFFFFFFF8u}});
    Seed("hostile_frames_2_30", kPlain, {{AviWriter::FRAMES_AT, 1u << 30}});
    Seed("hostile_header_list", kPlain, {{AviWriter::HDRL_SIZE_AT, 0xFFFFFFF0u}});
    Seed("hostile_width_4097", kPlain, {{AviWriter::WIDTH_AT, 4097}});

    // Each dialog holds three video controls for video IDs 1, 0 and -1, each with object ID 2;
    // only video 1 starts at frame 3, the others at 0xFFFFFFFF, and only video 0 does not loop.
    for (int iVersion : {1, 2})
        for (bool bBinary : {false, true})
        {
            std::unique_ptr<StreamFileWriter> pkWriter = DialogWriter(bBinary);
            OpenCompositeRecord(*pkWriter, 1, 3);
            for (int iVideo : {1, 0, -1})
            {
                pkWriter->Tag("GUIVideo");
                pkWriter->Int("ControlClassID", -64);
                pkWriter->Int("ClassVersion", iVersion);
                ObjectFields(*pkWriter, 2);
                pkWriter->Tag("GUIVideo");
                pkWriter->Int("VideoID", iVideo);
                pkWriter->UInt("StartFrame", iVideo == 1 ? 3u : 0xFFFFFFFFu);
                pkWriter->Bool("AutoStart", true);
                pkWriter->Bool("Loop", iVideo != 0);
                // The time bar flag exists from version 2 only.
                if (iVersion >= 2)
                    pkWriter->Bool("ShowTimeBar", true);
                pkWriter->Tag("/GUIVideo");
                pkWriter->Tag("/GUIVideo");
            }
            CloseCompositeRecord(*pkWriter);
            Write("dialog", "video_v" + std::to_string(iVersion) + (bBinary ? "_binary" : "_xml"),
                  std::string(1, bBinary ? '\x01' : '\0') + pkWriter->Text());
        }
}

// The bars' and sliders' dialog as it should be, and with the values that once
// divided by 0, looped for ever or drew billions of segments.
void WriteBarSeeds()
{
    // The degenerate options: tile image 9 and equal start and end angles on the radial and
    // circular controls.
    BarOptions_t kDegenerate;
    kDegenerate.iTileImage = 9;
    kDegenerate.fEndAngle = 225.0f;
    kDegenerate.fCircularEnd = 270.0f;
    // Refused, and with it the rest of the dialog.
    BarOptions_t kHuge;
    kHuge.iSegmentMaximum = 2147483647;
    const struct
    {
        const char* pcName;
        const BarOptions_t* pkOptions;
    } ckSeeds[] = {{"bars", nullptr}, {"bars_degenerate", &kDegenerate}, {"bars_huge_segments", &kHuge}};
    for (const auto& kSeed : ckSeeds)
        for (bool bBinary : {false, true})
        {
            std::unique_ptr<StreamFileWriter> pkWriter = DialogWriter(bBinary);
            BarsDialog(*pkWriter, bBinary, kSeed.pkOptions ? *kSeed.pkOptions : BarOptions_t());
            Write("dialog", std::string(kSeed.pcName) + (bBinary ? "_binary" : "_xml"),
                  std::string(1, bBinary ? '\x01' : '\0') + pkWriter->Text());
        }
}

// Dialogs of the toggles and the blend and primitive buttons: each class's record
// in every version it reads, a group with a foreign child (whole, and broken off),
// and a primitive button that names itself as a state object.
void WriteToggleSeeds()
{
    // The names are taken in step with TOGGLE_CLASS_IDS, so both must list the classes in the same
    // order and number.
    const char* const apcNames[] = {"blend", "primitive", "base_check_box", "check_box", "base_radio", "radio",
                                    "group"};
    unsigned int uiName = 0;
    for (int iClassID : TOGGLE_CLASS_IDS)
    {
        const std::string kName = std::string("toggles_") + apcNames[uiName++];
        for (bool bBinary : {false, true})
        {
            std::unique_ptr<StreamFileWriter> pkWriter = DialogWriter(bBinary);
            ToggleDialog(*pkWriter, iClassID);
            Write("dialog", kName + (bBinary ? "_binary" : "_xml"), std::string(1, bBinary ? '\x01' : '\0') +
                                                                       pkWriter->Text());
        }
    }
    ToggleOptions_t kForeign;
    kForeign.bForeignChild = true;
    // kBroken copies kForeign, so it keeps the foreign child and also breaks it off.
    ToggleOptions_t kBroken = kForeign;
    kBroken.bBrokenForeignChild = true;
    ToggleOptions_t kSelfNaming;
    kSelfNaming.bSelfNaming = true;
    const struct
    {
        const char* pcName;
        int iClassID;
        const ToggleOptions_t* pkOptions;
        bool bBinary;
    } ckSpecial[] = {
        {"group_foreign_child_xml", -24, &kForeign, false},
        {"group_foreign_child_binary", -24, &kForeign, true},
        {"group_broken_foreign_child_xml", -24, &kBroken, false},
        {"primitive_self_naming_xml", -50, &kSelfNaming, false},
        {"primitive_self_naming_binary", -50, &kSelfNaming, true},
    };
    // Each special seed is written only in the form its name says; the broken foreign child has no
    // binary file.
    for (const auto& kSeed : ckSpecial)
    {
        std::unique_ptr<StreamFileWriter> pkWriter = DialogWriter(kSeed.bBinary);
        ToggleDialog(*pkWriter, kSeed.iClassID, *kSeed.pkOptions);
        Write("dialog", kSeed.pcName, std::string(1, kSeed.bBinary ? '\x01' : '\0') + pkWriter->Text());
    }
}

// ---------------------------------------------------------------- dials

// The abstract bar's record of version 4 with a range 0..100 at the value.
void DialBar(StreamFileWriter& kWriter, unsigned int uiObjectID, int iValue)
{
    // Like BarFields with the range fixed to 0..100, a step of 10, an animation interval of 30 and
    // the value given.
    kWriter.Int("ClassVersion", 4);
    ObjectFields(kWriter, uiObjectID);
    kWriter.Tag("GUIAbstractBar");
    kWriter.Int("ClassVersion", 1);
    kWriter.Int("Base", 0);
    kWriter.Bool("ExtremeLevelsAreAlwaysValid", false);
    kWriter.Int("MinValue", 0);
    kWriter.Int("MaxValue", 100);
    kWriter.UInt("StepSize", 10);
    kWriter.Int("Value", iValue);
    kWriter.Int("AnimationSpeed", 1);
    kWriter.Int("AnimationInterval", 30);
    kWriter.Tag("/GUIAbstractBar");
}

void ClockRecord(StreamFileWriter& kWriter, int iVersion)
{
    kWriter.Tag("GUIClock");
    kWriter.Int("ControlClassID", -59);
    kWriter.Int("ClassVersion", iVersion);
    ObjectFields(kWriter, 2);
    kWriter.Tag("GUIClock");
    // A start hour of 25, past the hours of a day.
    kWriter.UByte("StartHours", 25);
    kWriter.UByte("StartMinutes", 8);
    kWriter.UByte("StartSeconds", 30);
    kWriter.Int("ImageIDBackground", 1);
    const char* const apcHands[] = {"Hour", "Minute", "Second"};
    // The three hands get needle lengths 20, 30 and 40 and widths 3, 2 and 1.
    for (int iHand = 0; iHand < 3; ++iHand)
    {
        const std::string kHand = apcHands[iHand];
        kWriter.Int(("ImageID" + kHand + "Handle").c_str(), 0);
        // DialColor gets true from version 2 on, so the colour's form follows the record version.
        DialColor(kWriter, iVersion >= 2, (kHand + "NeedleColor").c_str(), 0xFFFF0000u, iHand == 1 ? -13 : 0);
        kWriter.Float((kHand + "NeedleLength").c_str(), 20.0f + 10.0f * iHand);
        kWriter.Float((kHand + "NeedleWidth").c_str(), 3.0f - iHand);
    }
    kWriter.Bool("ShowSecondHandle", true);
    kWriter.Bool("Shadows", true);
    DialColor(kWriter, iVersion >= 2, "ShadowColor", 0x80000000u);
    kWriter.Bool("AutoStart", true);
    kWriter.Tag("/GUIClock");
    kWriter.Tag("/GUIClock");
}

void CalendarRecord(StreamFileWriter& kWriter, int iVersion)
{
    kWriter.Tag("GUICalendar");
    kWriter.Int("ControlClassID", -58);
    kWriter.Int("ClassVersion", iVersion);
    // The object is 280 wide; the start is day 31 of month 2, a day that month never has, with day
    // width and height of 0 below.
    ObjectFields(kWriter, 2, nullptr, nullptr, 280.0f);
    kWriter.Tag("GUICalendar");
    kWriter.UByte("Day", 31);
    kWriter.UByte("Month", 2);
    kWriter.UInt("Year", 2000);
    kWriter.Float("DayWidth", 0.0f);
    kWriter.Float("DayHeight", 0.0f);
    kWriter.Bool("ShowHeadLine", true);
    kWriter.Float("HeadlineHeight", 12.0f);
    kWriter.Int("HeadLineFont", 1);
    DialColor(kWriter, iVersion >= 2, "HeadLineColor", 0xFF000000u, -16);
    for (const char* pcImage : {"BackgroundImage", "MarkerImage"})
    {
        kWriter.Int(pcImage, 1);
        kWriter.Tag("NinePatchBorders");
        for (const char* pcBorder : {"Top", "Bottom", "Left", "Right"})
            kWriter.UInt(pcBorder, 2);
        kWriter.Tag("/NinePatchBorders");
    }
    kWriter.Int("Font", 1);
    DialColor(kWriter, iVersion >= 2, "FontColor", 0xFF0088AAu);
    kWriter.Int("InactiveFont", 1);
    DialColor(kWriter, iVersion >= 2, "InactiveColor", 0xFF888888u);
    // ShowWeekDays exists from version 3 on.
    if (iVersion >= 3)
        kWriter.Bool("ShowWeekDays", true);
    kWriter.UByte("FirstDayOfWeek", 1);
    kWriter.Bool("FillEmptySpaces", true);
    kWriter.Bool("TouchControl", true);
    if (iVersion >= 4)
    {
        // Text IDs and plain texts in turn.
        for (const char* pcGroup : {"MonthTexts", "DayTexts"})
        {
            kWriter.Tag(pcGroup);
            // Twelve month entries and seven day entries: even indices carry text ID -1 and a
            // plain text Name <i>, odd indices text ID 0 and no text.
            for (int i = 0; i < (pcGroup[0] == 'M' ? 12 : 7); ++i)
            {
                kWriter.Int("TextID", i % 2 == 0 ? -1 : 0);
                if (i % 2 == 0)
                    kWriter.String("Text", "Name " + std::to_string(i));
            }
            kWriter.Tag(std::string("/") + pcGroup);
        }
    }
    kWriter.Tag("/GUICalendar");
    kWriter.Tag("/GUICalendar");
}

void KnobRecord(StreamFileWriter& kWriter, int iVersion)
{
    kWriter.Tag("GUIKnob");
    kWriter.Int("ControlClassID", -56);
    kWriter.Int("ClassVersion", iVersion);
    DialBar(kWriter, 2, 40);
    kWriter.Tag("GUIKnob");
    // Axis control is on only in version 1. Version 2 draws its knob from colours, radius and a
    // line instead of the four knob images version 1 names.
    kWriter.Bool("AxisControl", iVersion == 1);
    kWriter.Int("Orientation", 1);
    kWriter.Bool("SmoothControl", false);
    kWriter.Int("ImageIDBackground", 1);
    if (iVersion >= 2)
    {
        kWriter.Int("ImageIDKnob", 0);
        kWriter.Hex("KnobColor", 0xFF888888u);
        kWriter.Float("KnobRadius", 20.0f);
        kWriter.Hex("LineColor", 0xFFFF0000u);
        kWriter.Float("LineWidth", 3.0f);
        kWriter.Float("LineLength", 8.0f);
    }
    else
    {
        for (const char* pcImage : {"ImageIDKnobNormal", "ImageIDKnobHighlighted", "ImageIDKnobPressed",
                                    "ImageIDKnobGrayedOut"})
            kWriter.Int(pcImage, 1);
    }
    // Angles from -200 to 135.
    kWriter.Float("StartAngle", -200.0f);
    kWriter.Float("EndAngle", 135.0f);
    kWriter.Tag("/GUIKnob");
    kWriter.Tag("/GUIKnob");
}

void GaugeRecord(StreamFileWriter& kWriter, int iVersion)
{
    kWriter.Tag("GUIGauge");
    kWriter.Int("ControlClassID", -12);
    kWriter.Int("ClassVersion", iVersion);
    const auto Fields = [&]() {
        kWriter.Float("MinAngle", 0.0f);
        kWriter.Float("MaxAngle", 180.0f);
        kWriter.Int("GaugeImageID", 1);
        // Odd versions get needle image 1, even versions 0.
        kWriter.Int("NeedleImageID", iVersion % 2);
        DialColor(kWriter, iVersion >= 4, "NeedleColor", 0xFFFF0000u, iVersion >= 4 ? -13 : 0);
    };
    // Versions 0 and 1 write the gauge fields before the bar record and with no gauge block; from
    // version 2 the bar record comes first and the fields follow inside a gauge block.
    if (iVersion <= 1)
    {
        Fields();
        kWriter.Float("NeedleLength", 20.0f);
        kWriter.Bool("Simulate", true);
        DialBar(kWriter, 2, 60);
    }
    else
    {
        DialBar(kWriter, 2, 60);
        kWriter.Tag("GUIGauge");
        Fields();
        // Shadow colour and needle width exist from version 3; Simulate is true only for version 4
        // in this layout, while versions 0 and 1 always write true.
        if (iVersion >= 3)
            DialColor(kWriter, iVersion >= 4, "ShadowColor", 0x88222222u);
        kWriter.Float("NeedleLength", 20.0f);
        if (iVersion >= 3)
            kWriter.Float("NeedleWidth", 2.0f);
        kWriter.Bool("Simulate", iVersion == 4);
        kWriter.Tag("/GUIGauge");
    }
    kWriter.Tag("/GUIGauge");
}

// Dialogs of the clock, calendar, knob and gauge: each class's record in every
// version it reads, in both forms.
void WriteDialSeeds()
{
    // Each class with its first and last version: 2 + 4 + 2 + 5 = 13 versions, 26 files with both
    // forms, each one control in a composite of ID 1.
    const struct
    {
        const char* pcName;
        void (*pfnRecord)(StreamFileWriter&, int);
        int iFirst, iLast;
    } ckClasses[] = {{"clock", &ClockRecord, 1, 2},
                     {"calendar", &CalendarRecord, 1, 4},
                     {"knob", &KnobRecord, 1, 2},
                     {"gauge", &GaugeRecord, 0, 4}};
    for (const auto& kClass : ckClasses)
        for (int iVersion = kClass.iFirst; iVersion <= kClass.iLast; ++iVersion)
            for (bool bBinary : {false, true})
            {
                std::unique_ptr<StreamFileWriter> pkWriter = DialogWriter(bBinary);
                OpenCompositeRecord(*pkWriter, 1, 1);
                kClass.pfnRecord(*pkWriter, iVersion);
                CloseCompositeRecord(*pkWriter);
                Write("dialog",
                      std::string("dials_") + kClass.pcName + "_v" + std::to_string(iVersion) +
                          (bBinary ? "_binary" : "_xml"),
                      std::string(1, bBinary ? '\x01' : '\0') + pkWriter->Text());
            }
}

// ---------------------------------------------------------------- scrolling
// Dialogs of the scroll bar in versions 1 to 4, the scroll view in versions 2 and 3
// and with misshapen children, the touch scroll view in versions 3 to 5, and both
// views with floats that are not finite.
void WriteScrollSeeds()
{
    // Options for the misshapen record and for the records with floats that are not finite.
    ScrollOptions_t kMisshapen;
    kMisshapen.bMisshapen = true;
    ScrollOptions_t kNonFinite;
    kNonFinite.bNonFinite = true;
    for (bool bBinary : {false, true})
    {
        const std::string kForm = bBinary ? "_binary" : "_xml";
        // Seed runs the record writer at once through ScrollDialog, so the lambdas below can
        // capture the loop variables by reference.
        const auto Seed = [&](const std::string& kName, const RecordWriter_t& kRecord) {
            Write("dialog", kName + kForm, std::string(1, bBinary ? '\x01' : '\0') + ScrollDialog(bBinary, kRecord));
        };
        // Four scroll bars, two scroll views and two odd ones, three touch scroll views and one
        // odd one: twelve files per form.
        for (unsigned int uiVersion = 1; uiVersion <= 4; ++uiVersion)
            Seed("scroll_bar_v" + std::to_string(uiVersion),
                 [&](StreamFileWriter& kWriter) { ScrollBarRecord(kWriter, uiVersion, 10, 2); });
        for (unsigned int uiVersion : {2u, 3u})
            Seed("scroll_view_v" + std::to_string(uiVersion),
                 [&](StreamFileWriter& kWriter) { ScrollViewRecord(kWriter, uiVersion, 10); });
        Seed("scroll_view_misshapen", [&](StreamFileWriter& kWriter) { ScrollViewRecord(kWriter, 3, 10, kMisshapen); });
        Seed("scroll_view_non_finite",
             [&](StreamFileWriter& kWriter) { ScrollViewRecord(kWriter, 3, 10, kNonFinite); });
        for (unsigned int uiVersion : {3u, 4u, 5u})
            Seed("touch_scroll_view_v" + std::to_string(uiVersion),
                 [&](StreamFileWriter& kWriter) { TouchScrollViewRecord(kWriter, uiVersion, 10); });
        Seed("touch_scroll_view_non_finite",
             [&](StreamFileWriter& kWriter) { TouchScrollViewRecord(kWriter, 5, 10, kNonFinite); });
    }
}

// ---------------------------------------------------------------- lists
// Dialogs of the list item in versions 0 to 3, the list box in versions 0 to 5
// (items selected and not, with icons), the combo box in versions 0 to 4 with its
// header, list, colours and command, and one without its parts.
void WriteListSeeds()
{
    // Three items; the second, Cocoa, has its flag set, and the list item seeds use that one.
    const std::vector<ListItem_t> ckItems = {{"Tea", false}, {"Cocoa", true}, {"Milk", false}};
    for (bool bBinary : {false, true})
    {
        const std::string kForm = bBinary ? "_binary" : "_xml";
        const auto Seed = [&](const std::string& kName, const RecordWriter_t& kRecord) {
            Write("dialog", kName + kForm, std::string(1, bBinary ? '\x01' : '\0') + ScrollDialog(bBinary, kRecord));
        };
        for (unsigned int uiVersion = 0; uiVersion <= 3; ++uiVersion)
            Seed("list_item_v" + std::to_string(uiVersion),
                 [&](StreamFileWriter& kWriter) { ListItemRecord(kWriter, uiVersion, 10, ckItems[1]); });
        for (unsigned int uiVersion = 0; uiVersion <= 5; ++uiVersion)
            Seed("list_box_v" + std::to_string(uiVersion),
                 [&](StreamFileWriter& kWriter) { ListBoxRecord(kWriter, uiVersion, 10, ckItems); });
        for (unsigned int uiVersion = 0; uiVersion <= 4; ++uiVersion)
            Seed("combo_box_v" + std::to_string(uiVersion),
                 [&](StreamFileWriter& kWriter) { ComboBoxRecord(kWriter, uiVersion, 10, ckItems); });
        ComboOptions_t kPartless;
        kPartless.bParts = false;
        Seed("combo_box_without_parts",
             [&](StreamFileWriter& kWriter) { ComboBoxRecord(kWriter, 4, 10, ckItems, kPartless); });
        // Input action 0 with selection 9, past the three items.
        ComboOptions_t kAdd;
        kAdd.iInputAction = 0;
        kAdd.iSelection = 9;
        Seed("combo_box_add_past_items", [&](StreamFileWriter& kWriter) { ComboBoxRecord(kWriter, 4, 10, ckItems, kAdd); });
    }
}

// ---------------------------------------------------------------- wheels
// The wheel container's record in versions 0 to 2 with three plain children and the
// current index given.
void WheelContainerRecord(StreamFileWriter& kWriter, int iVersion, uint32_t uiCurrent, bool bNonFinite)
{
    // The control's version, then the composite's version 1, object 4 and children 5 to 7 before
    // the wheel's own part.
    kWriter.Tag("GUIWheelContainer");
    kWriter.Int("ControlClassID", -62);
    kWriter.Int("ClassVersion", iVersion);
    kWriter.Int("ClassVersion", 1);
    ObjectFields(kWriter, 4);
    kWriter.Tag("Children");
    kWriter.Int("ChildCount", 3);
    for (unsigned int uiID = 5; uiID <= 7; ++uiID)
    {
        kWriter.Tag("GUIObject");
        kWriter.Int("ControlClassID", -22);
        ObjectFields(kWriter, uiID);
        kWriter.Tag("/GUIObject");
    }
    kWriter.Tag("/Children");
    kWriter.Tag("GUIWheelContainer");
    // Version 1 writes orientation 0 and no cycling; versions 0 and 2 write orientation 1 and
    // cycling.
    kWriter.UInt("Orientation", iVersion == 1 ? 0u : 1u);
    kWriter.Bool("Cyclic", iVersion != 1);
    if (bNonFinite)
        NonFinite(kWriter, "SnappingPosition");
    else
        kWriter.Float("SnappingPosition", 10.0f);
    // The drag and swipe distances exist from version 2 on.
    if (iVersion >= 2)
    {
        kWriter.Float("MinimumDragDistance", 5.0f);
        kWriter.Float("SwipeDistance", 15.0f);
    }
    // The index given: 1 in the regular seeds, 7 and 0xFFFFFFFF against the three children in the
    // large-index seeds, 0 in the not-finite one.
    kWriter.UInt("CurrentIndex", uiCurrent);
    kWriter.Bool("CenterChildren", true);
    kWriter.Int("BackgroundImageID", 1);
    NinePatchFields(kWriter);
    kWriter.Int("EasingType", 1);
    kWriter.Int("EasingDuration", 200);
    kWriter.Tag("/GUIWheelContainer");
    kWriter.Tag("/GUIWheelContainer");
}

// Dialogs of the wheel in every version, with extreme ranges (one entry over the
// limit, the widest span, a step of INT_MIN) and odd fill strings, and of the
// wheel container in every version with large current indices.
void WriteWheelSeeds()
{
    const int ciMin = std::numeric_limits<int>::min();
    const int ciMax = std::numeric_limits<int>::max();
    // 0 to 10000 in steps of 1 makes 10001 entries, one over the limit.
    WheelOptions_t kOverLimit;
    kOverLimit.iMin = 0;
    kOverLimit.iMax = 10000;
    kOverLimit.iStep = 1;
    // INT_MIN to INT_MAX spans 2^32 - 1, more than any int holds, and the step INT_MAX is itself
    // as large as an int gets.
    WheelOptions_t kWidest;
    kWidest.iMin = ciMin;
    kWidest.iMax = ciMax;
    kWidest.iStep = ciMax;
    WheelOptions_t kStepMin;
    kStepMin.iStep = ciMin;
    WheelOptions_t kOddFill;
    // Nine digits filled with a fill string of two characters; the next option asks for 257
    // digits.
    kOddFill.iDigits = 9;
    kOddFill.kFill = "-+";
    WheelOptions_t kManyDigits;
    kManyDigits.iDigits = 257;
    WheelOptions_t kNonFinite;
    kNonFinite.bNonFinite = true;
    for (bool bBinary : {false, true})
    {
        const std::string kForm = bBinary ? "_binary" : "_xml";
        const auto Seed = [&](const std::string& kName, const RecordWriter_t& kRecord) {
            Write("dialog", kName + kForm, std::string(1, bBinary ? '\x01' : '\0') + ScrollDialog(bBinary, kRecord));
        };
        // Wheel versions 0 to 7 with the default options, then every odd option as version 7.
        for (int iVersion = 0; iVersion <= 7; ++iVersion)
            Seed("wheel_v" + std::to_string(iVersion),
                 [&](StreamFileWriter& kWriter) { WheelRecord(kWriter, iVersion, WheelOptions_t()); });
        const std::pair<const char*, const WheelOptions_t*> ckOdd[] = {
            {"wheel_range_over_limit", &kOverLimit}, {"wheel_range_widest", &kWidest},
            {"wheel_step_int_min", &kStepMin},       {"wheel_fill_odd", &kOddFill},
            {"wheel_digits_257", &kManyDigits},      {"wheel_non_finite", &kNonFinite}};
        for (const auto& kOdd : ckOdd)
            Seed(kOdd.first, [&](StreamFileWriter& kWriter) { WheelRecord(kWriter, 7, *kOdd.second); });
        for (int iVersion = 0; iVersion <= 2; ++iVersion)
            Seed("wheel_container_v" + std::to_string(iVersion),
                 [&](StreamFileWriter& kWriter) { WheelContainerRecord(kWriter, iVersion, 1, false); });
        // Index 7 and 0xFFFFFFFF against only three children; the names become
        // wheel_container_index_7 and wheel_container_index_4294967295.
        for (uint32_t uiCurrent : {7u, 0xFFFFFFFFu})
            Seed("wheel_container_index_" + std::to_string(uiCurrent),
                 [&](StreamFileWriter& kWriter) { WheelContainerRecord(kWriter, 2, uiCurrent, false); });
        Seed("wheel_container_non_finite",
             [&](StreamFileWriter& kWriter) { WheelContainerRecord(kWriter, 2, 0, true); });
    }
}

// ---------------------------------------------------------------- carousel, pages and tabs
// Writes a dialog seed of the record, named with the form's suffix.
typedef std::function<void(const std::string&, const RecordWriter_t&)> DialogSeed_t;

// Runs the body once for the XML and once for the binary form of the dialogs.
void ForEachDialogForm(const std::function<void(bool, const DialogSeed_t&)>& kBody)
{
    // The seed writer copies bBinary, so it stays right for the whole body; like the other Seed
    // helpers it runs the record at once.
    for (bool bBinary : {false, true})
        kBody(bBinary, [bBinary](const std::string& kName, const RecordWriter_t& kRecord) {
            Write("dialog", kName + (bBinary ? "_binary" : "_xml"),
                  std::string(1, bBinary ? '\x01' : '\0') + ScrollDialog(bBinary, kRecord));
        });
}

// A composite's part of a record (from its class version on) with uiChildren
// plain objects of IDs from uiID + 1.
void CompositeWithPlainChildren(StreamFileWriter& kWriter, unsigned int uiID, int iChildren, float fWidth = 100.0f)
{
    // Example: uiID 10 with four children writes object 10 and children 11 to 14.
    kWriter.Int("ClassVersion", 1);
    ObjectFields(kWriter, uiID, nullptr, nullptr, fWidth);
    kWriter.Tag("Children");
    kWriter.Int("ChildCount", iChildren);
    for (int i = 0; i < iChildren; ++i)
    {
        kWriter.Tag("GUIObject");
        kWriter.Int("ControlClassID", -22);
        ObjectFields(kWriter, uiID + 1 + static_cast<unsigned int>(i));
        kWriter.Tag("/GUIObject");
    }
    kWriter.Tag("/Children");
}

void CarouselRecord(StreamFileWriter& kWriter, unsigned int uiVersion, bool bNonFinite)
{
    kWriter.Tag("GUICarousel");
    kWriter.Int("ControlClassID", -42);
    // Version 4 writes the composite part first and its own part in a tag; versions 2 and 3 write
    // their own fields first and the composite part last.
    kWriter.Int("ClassVersion", static_cast<int>(uiVersion));
    if (uiVersion >= 4)
    {
        CompositeWithPlainChildren(kWriter, 10, 4);
        kWriter.Tag("GUICarousel");
    }
    kWriter.Int("SelectedItemIndex", 2);
    kWriter.Bool("RotateByCursorKeys", true);
    // Radius, tilt and perspective go through this, so the not-finite seed replaces all three.
    const auto Value = [&](const char* pcTag, float fValue) {
        if (bNonFinite)
            NonFinite(kWriter, pcTag);
        else
            kWriter.Float(pcTag, fValue);
    };
    Value("Radius", 60.0f);
    Value("TiltAngle", 200.0f);
    kWriter.Int("NumberOfEntries", 8);
    // Flow mode only in version 3; Vertical exists from version 3 on and is true only there.
    kWriter.Bool("FlowMode", uiVersion == 3);
    Value("PerspectiveFactor", 0.5f);
    if (uiVersion >= 3)
        kWriter.Bool("Vertical", uiVersion == 3);
    if (uiVersion >= 4)
        kWriter.Tag("/GUICarousel");
    else
        CompositeWithPlainChildren(kWriter, 10, 4);
    kWriter.Tag("/GUICarousel");
}

void PageContainerRecord(StreamFileWriter& kWriter, unsigned int uiVersion, float fWidth)
{
    kWriter.Tag("GUIPageContainer");
    kWriter.Int("ControlClassID", -63);
    kWriter.Int("ClassVersion", static_cast<int>(uiVersion));
    // Object 10 with three plain children 11 to 13; the width is 0 in the no-width seed.
    CompositeWithPlainChildren(kWriter, 10, 3, fWidth);
    kWriter.Tag("GUIPageContainer");
    kWriter.UInt("Orientation", 0);
    kWriter.Bool("DragActive", true);
    kWriter.Float("DragDistance", 5.0f);
    kWriter.Float("SwipeDistance", 50.0f);
    kWriter.Float("Overshoot", 100.0f);
    // AutoResize exists in version 1 only; IndicatorNavigation from version 2 on.
    if (uiVersion == 1)
        kWriter.Bool("AutoResize", true);
    kWriter.UInt("CurrentIndex", 1);
    kWriter.Int("BackgroundImageID", 1);
    NinePatchFields(kWriter);
    kWriter.Tag("Indicators");
    kWriter.Int("Alignment", 1);
    kWriter.Int("IndicatorActive", 2);
    kWriter.Int("IndicatorInactive", 3);
    kWriter.Float("IndicatorWidth", 10.0f);
    kWriter.Float("IndicatorHeight", 0.0f);
    if (uiVersion >= 2)
        kWriter.Bool("IndicatorNavigation", true);
    kWriter.Tag("/Indicators");
    for (const char* pcEasing : {"NormalEasing", "BounceEasing"})
    {
        kWriter.Tag(pcEasing);
        // Both easings are type 19 over 300.
        kWriter.Int("EasingType", 19);
        kWriter.Int("EasingDuration", 300);
        kWriter.Tag(std::string("/") + pcEasing);
    }
    kWriter.Tag("/GUIPageContainer");
    kWriter.Tag("/GUIPageContainer");
}

// A tab container with its bar (-24) and client area (-67) of two pages (-53),
// the second labelled by a text ID; bSwapped puts the client area first.
void TabContainerRecord(StreamFileWriter& kWriter, bool bBinary, unsigned int uiVersion, bool bSwapped)
{
    kWriter.Tag("GUITabContainer");
    kWriter.Int("ControlClassID", -51);
    kWriter.Int("ClassVersion", static_cast<int>(uiVersion));
    kWriter.Int("ClassVersion", 1);
    // The container is object 10; its bar is 11 with no children, its client area 12, whose two
    // pages are 20 and 30 with one child each, 21 and 31.
    ObjectFields(kWriter, 10);
    kWriter.Tag("Children");
    kWriter.Int("ChildCount", 2);
    const auto Bar = [&] {
        kWriter.Tag("GUITabButtonBox");
        kWriter.Int("ControlClassID", -24);
        kWriter.Int("ClassVersion", 1);
        CompositeWithPlainChildren(kWriter, 11, 0);
        kWriter.Tag("/GUITabButtonBox");
    };
    const auto Area = [&] {
        kWriter.Tag("GUITabClientArea");
        kWriter.Int("ControlClassID", -67);
        kWriter.Int("ClassVersion", 1);
        kWriter.Int("ClassVersion", 1);
        ObjectFields(kWriter, 12);
        kWriter.Tag("Children");
        kWriter.Int("ChildCount", 2);
        for (int i = 0; i < 2; ++i)
        {
            kWriter.Tag("GUITabItem");
            kWriter.Int("ControlClassID", -53);
            kWriter.Int("ClassVersion", 1);
            CompositeWithPlainChildren(kWriter, 20 + 10 * static_cast<unsigned int>(i), 1);
            kWriter.Tag("GUITabItem");
            kWriter.String("Text", i == 0 ? "First" : "Second");
            // Page 0 writes the text First with text ID 0, page 1 the text Second with text ID 1.
            kWriter.Int("TextID", i);
            kWriter.Tag("/GUITabItem");
            kWriter.Tag("/GUITabItem");
        }
        kWriter.Tag("/Children");
        kWriter.Tag("/GUITabClientArea");
    };
    if (bSwapped)
    {
        Area();
        Bar();
    }
    else
    {
        Bar();
        Area();
    }
    kWriter.Tag("/Children");
    kWriter.Tag("GUITabContainer");
    // The alignment equals the version, 0 to 2.
    kWriter.Int("Alignment", static_cast<int>(uiVersion));
    kWriter.Int("ActiveTabIndex", 1);
    kWriter.Tag("ButtonBox");
    kWriter.Float("ButtonWidth", 80.0f);
    kWriter.Float("ButtonHeight", 24.0f);
    kWriter.Float("MaxButtonWidth", 120.0f);
    kWriter.Float("MaxButtonHeight", 40.0f);
    // Buttons are auto-sized except in version 1; CenterButtons and FontID exist from version 2
    // on.
    kWriter.Bool("AutoSizeButtons", uiVersion != 1);
    if (uiVersion >= 2)
        kWriter.Bool("CenterButtons", true);
    kWriter.Tag("/ButtonBox");
    kWriter.Tag("Images");
    for (const char* pcState : {"NotSelectedStandard", "NotSelectedHighlighted", "NotSelectedPressed",
                                "NotSelectedFocussed", "NotSelectedGrayedOut", "SelectedStandard",
                                "SelectedHighlighted", "SelectedPressed", "SelectedFocussed", "SelectedGrayedOut"})
        kWriter.Int(pcState, 1);
    NinePatchFields(kWriter);
    kWriter.Tag("/Images");
    if (uiVersion >= 2)
        kWriter.Int("FontID", 1);
    for (const char* pcColor : {"TextColorStandard", "TextColorHighlighted", "TextColorPressed", "TextColorGrayedOut"})
        DirectColor(kWriter, bBinary, pcColor, 0xFF102030u);
    kWriter.Tag("/GUITabContainer");
    kWriter.Tag("/GUITabContainer");
}

// Dialogs of the carousel in versions 2 to 4 and with floats that are not finite,
// the page container in versions 0 to 2 and 0 pixels wide, and the tab container
// in versions 0 to 2 and with its two parts swapped.
void WriteCarouselPageTabSeeds()
{
    // Per form: three carousels and one not finite, three page containers and one of no width,
    // three tab containers and one swapped, twelve files.
    ForEachDialogForm([](bool bBinary, const DialogSeed_t& Seed) {
        for (unsigned int uiVersion = 2; uiVersion <= 4; ++uiVersion)
            Seed("carousel_v" + std::to_string(uiVersion),
                 [&](StreamFileWriter& kWriter) { CarouselRecord(kWriter, uiVersion, false); });
        Seed("carousel_non_finite", [&](StreamFileWriter& kWriter) { CarouselRecord(kWriter, 4, true); });
        for (unsigned int uiVersion = 0; uiVersion <= 2; ++uiVersion)
            Seed("page_container_v" + std::to_string(uiVersion),
                 [&](StreamFileWriter& kWriter) { PageContainerRecord(kWriter, uiVersion, 100.0f); });
        Seed("page_container_no_width", [&](StreamFileWriter& kWriter) { PageContainerRecord(kWriter, 2, 0.0f); });
        for (unsigned int uiVersion = 0; uiVersion <= 2; ++uiVersion)
            Seed("tab_container_v" + std::to_string(uiVersion),
                 [&](StreamFileWriter& kWriter) { TabContainerRecord(kWriter, bBinary, uiVersion, false); });
        Seed("tab_container_swapped", [&](StreamFileWriter& kWriter) { TabContainerRecord(kWriter, bBinary, 2, true); });
    });
}

// ---------------------------------------------------------------- charts
// A chart's record of version 1 or 2 with iColors colours of each series kind, the
// range's ends equal (an empty span) and scalings of 0 when bDegenerate is set.
void ChartRecord(StreamFileWriter& kWriter, int iVersion, int iColors, bool bDegenerate)
{
    kWriter.Tag("GUIChart");
    kWriter.Int("ControlClassID", -54);
    kWriter.Int("ClassVersion", iVersion);
    ObjectFields(kWriter, 2, nullptr, nullptr, 200.0f);
    kWriter.Tag("GUIChart");
    kWriter.Int("ImageIDBackground", 1);
    kWriter.Tag("Representation");
    // With no colours the data representation is 7, otherwise 1.
    kWriter.Int("DataRepresentation", iColors == 0 ? 7 : 1);
    kWriter.Int("X-Axis-Representation", 3);
    kWriter.Int("Y-Axis-Representation", 3);
    kWriter.Int("TextFontID", 1);
    DialColor(kWriter, true, "TextColor", 0xFF112233u);
    kWriter.Float("AxisLineWidth", 1.0f);
    DialColor(kWriter, true, "AxisColor", 0xFF000000u, -13);
    kWriter.Float("PointSize", 6.0f);
    kWriter.Tag("/Representation");
    kWriter.Tag("HelperLines");
    kWriter.Int("AxisAlignment", 3);
    DialColor(kWriter, true, "HorizontalColor", 0xFF888888u);
    DialColor(kWriter, true, "VerticalColor", 0xFF888888u);
    kWriter.Tag("/HelperLines");
    kWriter.Float("DrawLineWidth", 2.0f);
    const char* const apcKinds[3][2] = {
        {"DrawLineColor", "LineColors"}, {"DrawPointColor", "PointColors"}, {"BarColor", "BarColors"}};
    for (const auto& apcKind : apcKinds)
    {
        kWriter.Tag(apcKind[0]);
        kWriter.Int(apcKind[1], iColors);
        for (int i = 0; i < iColors; ++i)
            DialColor(kWriter, true, "Color", 0xFF000000u + 0x111111u * static_cast<uint32_t>(i), i == 3 ? -12 : 0);
        kWriter.Tag(std::string("/") + apcKind[0]);
    }
    // Version 2 writes both axes' ends; version 1 writes one pair, 150 and -50, or 150 and 150 for
    // the empty range.
    const float fMax = bDegenerate ? 0.0f : 100.0f;
    if (iVersion >= 2)
    {
        kWriter.Float("MinValueX", 0.0f);
        kWriter.Float("MaxValueX", fMax);
        kWriter.Float("MinValueY", bDegenerate ? 0.0f : -50.0f);
        kWriter.Float("MaxValueY", fMax);
    }
    else
    {
        kWriter.Float("MinValue", 150.0f);
        kWriter.Float("MaxValue", bDegenerate ? 150.0f : -50.0f);
    }
    kWriter.Bool("RestrictNavigation", true);
    // Scalings of 10, or 0 in the degenerate record.
    kWriter.UInt("ScalingXAxis", bDegenerate ? 0 : 10);
    kWriter.UInt("ScalingYAxis", bDegenerate ? 0 : 10);
    kWriter.Float("LengthOfScaling", 10.0f);
    kWriter.Float("ZoomFactorX", 1.2f);
    kWriter.Float("ZoomFactorY", 1.2f);
    kWriter.Int("StartValueX", -5);
    kWriter.Tag("Selection");
    kWriter.Bool("EnableSelection", true);
    DialColor(kWriter, true, "SelectionColor", 0xFFFF8800u);
    kWriter.Float("PointSelectionTolerance", 2.0f);
    kWriter.Tag("/Selection");
    kWriter.Tag("/GUIChart");
    kWriter.Tag("/GUIChart");
}

// Dialogs of the chart's records of versions 1 and 2 with 0, 10 and 11 colours of
// each kind (11 is refused), and one with an empty range and scalings of 0.
void WriteChartSeeds()
{
    for (bool bBinary : {false, true})
        for (int iVersion : {1, 2})
            for (int iColors : {0, 10, 11, -1})
            {
                std::unique_ptr<StreamFileWriter> pkWriter = DialogWriter(bBinary);
                OpenCompositeRecord(*pkWriter, 1, 1);
                const bool bDegenerate = iColors < 0;
                ChartRecord(*pkWriter, iVersion, bDegenerate ? 1 : iColors, bDegenerate);
                CloseCompositeRecord(*pkWriter);
                // Names such as chart_v2_colors11_binary or chart_v1_empty_range_xml.
                Write("dialog",
                      "chart_v" + std::to_string(iVersion) +
                          (bDegenerate ? std::string("_empty_range") : "_colors" + std::to_string(iColors)) +
                          (bBinary ? "_binary" : "_xml"),
                      std::string(1, bBinary ? '\x01' : '\0') + pkWriter->Text());
            }
}

// ---------------------------------------------------------------- edits and input fields
// The edit in every record version (one with a standard text, one without a text),
// the base input field in every version with its edit first, second or missing,
// with and without a command, and the input field in both versions.
void WriteEditSeeds()
{
    for (bool bBinary : {false, true})
    {
        const std::string kForm = bBinary ? "_binary" : "_xml";
        const auto Seed = [&](const std::string& kName, const RecordWriter_t& kRecord) {
            Write("dialog", kName + kForm, std::string(1, bBinary ? '\x01' : '\0') + ScrollDialog(bBinary, kRecord));
        };
        for (unsigned int uiVersion = 2; uiVersion <= 5; ++uiVersion)
        {
            EditOptions_t kOptions;
            // Text type -2 for version 3, 0 for version 4 and -1 for versions 2 and 5; maximum
            // length 4 except -1 in version 5.
            kOptions.iTextType = uiVersion == 3 ? -2 : uiVersion == 4 ? 0 : -1;
            kOptions.iMaxLength = uiVersion == 5 ? -1 : 4;
            Seed("edit_v" + std::to_string(uiVersion),
                 [&](StreamFileWriter& kWriter) { EditRecord(kWriter, uiVersion, 10, kOptions); });
        }
        // Base input field versions 0, 1 and 2 take the edit first, second and not at all; only
        // version 1 has no command.
        const FieldOptions_t::Edit_t aeEdits[] = {FieldOptions_t::EDIT_FIRST, FieldOptions_t::EDIT_SECOND,
                                                  FieldOptions_t::NO_EDIT};
        for (unsigned int uiVersion = 0; uiVersion <= 2; ++uiVersion)
        {
            FieldOptions_t kOptions;
            kOptions.eEdit = aeEdits[uiVersion];
            kOptions.bCommand = uiVersion != 1;
            Seed("base_input_field_v" + std::to_string(uiVersion),
                 [&](StreamFileWriter& kWriter) { BaseInputFieldRecord(kWriter, uiVersion, 10, kOptions); });
        }
        for (unsigned int uiVersion : {3u, 4u})
        {
            FieldOptions_t kOptions;
            // Input field version 3 puts its edit second, version 4 first.
            kOptions.eEdit = uiVersion == 3 ? FieldOptions_t::EDIT_SECOND : FieldOptions_t::EDIT_FIRST;
            Seed("input_field_v" + std::to_string(uiVersion),
                 [&](StreamFileWriter& kWriter) { InputFieldRecord(kWriter, uiVersion, 10, kOptions); });
        }
    }
}

// ---------------------------------------------------------------- keyboards
// Layout files of both versions in both forms, after the harness's mode byte
// (bit 0: binary) and the keyboard's size (400 x 200): four groups with the
// reserved words; typed pages with weights, sub keys (one row and two) and an
// empty label.
void WriteKeyboardLayoutSeeds()
{
    // Six sub keys, the second with an empty label; the first key below takes the first five, the
    // second key all six.
    const std::vector<LayoutKey> vSubKeys = {{1, "b", 0x62, 1, {}}, {1, "", 0x63, 1, {}}, {1, "d", 0x64, 1, {}},
                                             {1, "e", 0x65, 1, {}}, {1, "f", 0x66, 1, {}}, {1, "g", 0x67, 1, {}}};
    // Pages with their numbers and rows of keys; page 4 has no rows at all.
    const std::vector<LayoutPage> vPages = {
        {2, {{{1, "A", 0x41, 1, {vSubKeys.begin(), vSubKeys.begin() + 5}}, {1, "", 0x42, 2, vSubKeys}},
             {{6, "123", 0, 1, {}}, {2, "SPACE", 32, 3, {}}, {2, "BACK", 8, 0, {}}}}},
        {1, {{{1, "a", 0x61, 1, {}}}}},
        {3, {{{4, "ABC", 0, 1, {}}, {7, "SYM", 0, 1, {}}}}},
        {4, {}},
        {9, {{{1, "x", 0x78, 1, {}}}}},
    };
    // Four groups of rows, each row with a weight and its labels.
    const std::vector<std::vector<LayoutGroupRow>> vGroups = {
        {{0.8f, {"Q", "W", "E"}}, {1.0f, {"123", "SPACE", "BACK", "ENTER"}}},
        {{1.0f, {"q", "ABC"}}},
        {{0.5f, {"1", "2"}}, {1.0f, {"abc", "SYM"}}},
        {{1.0f, {"!", "space"}}},
    };
    for (bool bBinary : {false, true})
    {
        // The form byte, then two more bytes the harness takes before the layout.
        const std::string kMode = std::string(1, bBinary ? '\x01' : '\0') + "\x64\x64";
        const std::string kForm = bBinary ? "_binary" : "_xml";
        Write("keyboard_layout", "version_1" + kForm, kMode + LayoutVersion1(bBinary, vGroups));
        Write("keyboard_layout", "version_2" + kForm, kMode + LayoutVersion2(bBinary, vPages));
    }
}

void WriteKeyboardSeeds()
{
    for (bool bBinary : {false, true})
    {
        const std::string kForm = bBinary ? "_binary" : "_xml";
        const auto Seed = [&](const std::string& kName, const RecordWriter_t& kRecord) {
            Write("dialog", kName + kForm, std::string(1, bBinary ? '\x01' : '\0') + ScrollDialog(bBinary, kRecord));
        };
        // Versions 1 to 3 with true as the last argument, and version 3 once more with false,
        // named keyboard_v3_layout.
        for (int iVersion = 1; iVersion <= 3; ++iVersion)
            Seed("keyboard_v" + std::to_string(iVersion),
                 [&](StreamFileWriter& kWriter) { KeyboardRecord(kWriter, iVersion, true); });
        Seed("keyboard_v3_layout", [&](StreamFileWriter& kWriter) { KeyboardRecord(kWriter, 3, false); });
    }
}

// ---------------------------------------------------------------- the self-drawn keyboard
// The keyboard's record in every version, its layout general resource 1 (a valid
// layout), -1 (a broken one), -2 (a name the image lacks) or 9 (not registered), as
// the dialog harness registers them, in both forms.
void WriteOnscreenKeyboardSeeds()
{
    const struct
    {
        const char* pcName;
        int iLayout;
    } ckLayouts[] = {{"present", 1}, {"broken", -1}, {"missing", -2}, {"unregistered", 9}};
    // 3 versions x 4 layouts x 2 forms = 24 files, each one keyboard in a composite of ID 1.
    for (int iVersion = 1; iVersion <= 3; ++iVersion)
        for (const auto& kLayout : ckLayouts)
            for (bool bBinary : {false, true})
            {
                std::unique_ptr<StreamFileWriter> pkWriter = DialogWriter(bBinary);
                OpenCompositeRecord(*pkWriter, 1, 1);
                OnscreenKeyboardRecord(*pkWriter, iVersion, kLayout.iLayout);
                CloseCompositeRecord(*pkWriter);
                Write("dialog",
                      "onscreen_keyboard_v" + std::to_string(iVersion) + "_" + kLayout.pcName +
                          (bBinary ? "_binary" : "_xml"),
                      std::string(1, bBinary ? '\x01' : '\0') + pkWriter->Text());
            }
}

// ---------------------------------------------------------------- behaviours and layouters
// Values of the behaviour and layouter records that the hostile seeds replace.
struct Hostile_t
{
    int iBehaviours = -1;  // "NumberOfBehaviours" of composites, -1: their children's count
    // Count written as RepeatPhases; two phases always follow, whatever it says.
    int iPhases = 2;
    // Count written as NumberOfKeyMappings; two mappings always follow, whatever it says.
    int iMappings = 2;
    // Makes the visuals' first targets and the layouters' floats go through NonFinite.
    bool bNonFinite = false;
};

// One behaviour record of the class in the version; a composite holds the records
// kChildren writes.
void BehaviourRecord(StreamFileWriter& kWriter, int iClassID, int iVersion,
                     const std::vector<RecordWriter_t>& kChildren = {}, const Hostile_t& kHostile = Hostile_t())
{
    // The tag is Behaviour and the class number without its sign: -4 gives Behaviour4.
    const std::string kTag = "Behaviour" + std::to_string(-iClassID);
    kWriter.Tag(kTag);
    kWriter.Int("BehaviourClassID", iClassID);
    kWriter.Int("ClassVersion", iVersion);
    // A class with no case here gets only its class ID and version.
    switch (iClassID)
    {
    case -2:
        kWriter.Int("BehaviourType", 0);
        EmptyRecord(kWriter, "GUICommand", "CommandClassID");
        break;
    case -3:
        kWriter.Bool("MarkEventAlwaysHandled", true);
        kWriter.Int("NumberOfKeyMappings", kHostile.iMappings);
        for (int i = 0; i < 2; ++i)
        {
            kWriter.Int("KeyID", 1 + 3 * i);
            kWriter.Int("KeyModifiers", i);
            kWriter.Bool("CheckForModifiers", i == 1);
            kWriter.Bool("IsActivated", true);
            kWriter.Int("MappedObjectID", 2 + i);
            kWriter.Bool("ObjectIsAbstract", i == 0);
        }
        break;
    // A composite's count is the hostile value when it is 0 or more, otherwise the number of
    // children; the children follow whatever count is written.
    case -4:
        kWriter.Int("NumberOfBehaviours",
                    kHostile.iBehaviours >= 0 ? kHostile.iBehaviours : static_cast<int>(kChildren.size()));
        for (const RecordWriter_t& kChild : kChildren)
            kChild(kWriter);
        break;
    case -5:
        kWriter.Int("ObjectID", 3);
        if (iVersion >= 2)
            kWriter.Bool("Toggle", true);
        // Versions below 2 use the tag spelled Foccusable and have no Toggle flag; from version 2
        // on the tag is Focussable and Toggle comes first.
        kWriter.Bool(iVersion >= 2 ? "Focussable" : "Foccusable", true);
        kWriter.Bool("Invisible", true);
        kWriter.Bool("GrayedOut", false);
        kWriter.Bool("Disabled", true);
        break;
    case -6:
        kWriter.Hex("KeyCode", 0x2190);
        break;
    case -7:
        // Long click only in version 1; the two phases start at 500 and 1000 with intervals 20 and
        // 10.
        kWriter.Bool("UseLongClick", iVersion == 1);
        kWriter.Int("InitialDelay", 300);
        kWriter.Int("Interval", 40);
        kWriter.Int("RepeatPhases", kHostile.iPhases);
        for (int i = 0; i < 2; ++i)
        {
            kWriter.Int("StartTime", 500 * (i + 1));
            kWriter.Int("Interval", 20 / (i + 1));
        }
        break;
    case -8:
        kWriter.Int("Container", 1);
        kWriter.Int("TargetObject", 3);
        break;
    case -9:
        kWriter.Int("TargetObjectID", 2);
        for (const char* pcGroup : {"Position", "Size"})
        {
            kWriter.Tag(pcGroup);
            kWriter.Bool("Active", true);
            const bool bPosition = pcGroup[0] == 'P';
            // Only TargetX and TargetWidth become not finite; TargetY and TargetHeight stay 20.
            if (kHostile.bNonFinite)
                NonFinite(kWriter, bPosition ? "TargetX" : "TargetWidth");
            else
                kWriter.Float(bPosition ? "TargetX" : "TargetWidth", 30.0f);
            kWriter.Float(bPosition ? "TargetY" : "TargetHeight", 20.0f);
            kWriter.Tag(std::string("/") + pcGroup);
        }
        kWriter.Tag("Alpha");
        kWriter.Bool("Active", true);
        kWriter.UByte("TargetAlpha", 128);
        kWriter.Tag("/Alpha");
        break;
    }
    kWriter.Tag("/" + kTag);
}

// One layouter record of the class in the version; the group part comes first
// from the version that has it first, last before.
void LayouterRecord(StreamFileWriter& kWriter, int iClassID, int iVersion, bool bTakeOver,
                    const Hostile_t& kHostile = Hostile_t())
{
    // The tag is Layouter and the class number without its sign.
    const std::string kTag = "Layouter" + std::to_string(-iClassID);
    const auto Float = [&](const char* pcTag, float fValue) {
        if (kHostile.bNonFinite)
            NonFinite(kWriter, pcTag);
        else
            kWriter.Float(pcTag, fValue);
    };
    const auto GroupPart = [&]() {
        kWriter.Int("ClassVersion", 1);
        kWriter.Bool("TakeOverParentLayout", bTakeOver);
    };
    // The version from which the group part comes first.
    const int iGroupFirst = iClassID == -2 ? 3 : 2;
    kWriter.Tag(kTag);
    kWriter.Int("LayouterClassID", iClassID);
    kWriter.Int("ClassVersion", iVersion);
    // Classes -2 to -4 carry a group part: at the start from iGroupFirst on, at the end before it.
    // Class -2 version 2 writes it last and version 3 first; class -3 version 2 first.
    if (iClassID >= -4 && iClassID <= -2 && iVersion >= iGroupFirst)
        GroupPart();
    switch (iClassID)
    {
    case -1:
        for (const char* pcTag : {"AnchorTop", "AnchorBottom", "AnchorLeft", "AnchorRight"})
            kWriter.Bool(pcTag, (pcTag[6] == 'B') != (iVersion == 0));
        Float("DistanceBottom", 12.0f);
        Float("DistanceRight", 8.0f);
        break;
    case -2:
        kWriter.Int("BasePoint", iVersion);
        Float("GapBetweenChildren", 2.0f);
        Float("BorderSpace", 5.0f);
        if (iVersion >= 2)
            kWriter.Bool("ResizeObject", iVersion == 2);
        break;
    case -3:
        kWriter.Int("Row", 2);
        // Column 3 - version gives 3, 2 and 1 for versions 0 to 2; MakeSameSize is on except in
        // version 1.
        kWriter.Int("Column", 3 - iVersion);
        kWriter.Bool("MakeSameSize", iVersion != 1);
        break;
    case -4:
        kWriter.Int("ListBasePoint", iVersion % 2);
        break;
    case -5:
        kWriter.Int("HorizontalObjectAlignment", 2 + iVersion);
        kWriter.Int("VerticalObjectAlignment", 2);
        break;
    case -6:
        Float("XPercentage", 0.25f);
        // YPercentage and HeightPercentage stay finite even in the hostile record.
        kWriter.Float("YPercentage", -1.0f);
        Float("WidthPercentage", 0.5f);
        kWriter.Float("HeightPercentage", 0.3f);
        break;
    }
    if (iClassID >= -4 && iClassID <= -2 && iVersion < iGroupFirst)
        GroupPart();
    kWriter.Tag("/" + kTag);
}

// The versions each behaviour and layouter class accepts.
struct Versions_t
{
    int iClassID;
    int iOldest;
    int iCurrent;
};
// Class -2 is not in this table; it is written only inside the nested composite behaviour.
const Versions_t cakBehaviourVersions[] = {{-3, 3, 3}, {-4, 0, 2}, {-5, 0, 2}, {-6, 0, 1},
                                           {-7, 0, 2}, {-8, 0, 2}, {-9, 0, 1}};
const Versions_t cakLayouterVersions[] = {{-1, 0, 1}, {-2, 0, 3}, {-3, 0, 2}, {-4, 0, 2}, {-5, 0, 1}, {-6, 0, 1}};

// A plain object record with the behaviour and layouter records given.
void PlainObject(StreamFileWriter& kWriter, unsigned int uiID, const RecordWriter_t& kBehaviour,
                 const RecordWriter_t& kLayouter, float fWidth = 100.0f)
{
    // Class -22 with its object fields; an empty behaviour or layouter writer is passed on to
    // ObjectFields as it is.
    kWriter.Tag("GUIObject");
    kWriter.Int("ControlClassID", -22);
    ObjectFields(kWriter, uiID, kBehaviour, kLayouter, fWidth);
    kWriter.Tag("/GUIObject");
}

// ---------------------------------------------------------------- planes
// Dialogs of objects whose widths make textures of every kind: a power of two, one
// past the largest, sizes beyond 32 bits, not finite and below a pixel.
void WritePlaneSeeds()
{
    // Six widths: 800, 4097, 1e10, NaN, infinity and 0.5, one plain child each, IDs 2 to 7.
    const float afWidths[] = {800.0f, 4097.0f, 1e10f, std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(), 0.5f};
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<StreamFileWriter> pkWriter = DialogWriter(bBinary);
        OpenCompositeRecord(*pkWriter, 1, static_cast<int>(sizeof(afWidths) / sizeof(afWidths[0])));
        unsigned int uiID = 2;
        for (float fWidth : afWidths)
            PlainObject(*pkWriter, uiID++, nullptr, nullptr, fWidth);
        CloseCompositeRecord(*pkWriter);
        Write("dialog", std::string("planes_sizes") + (bBinary ? "_binary" : "_xml"),
              std::string(1, bBinary ? '\x01' : '\0') + pkWriter->Text());
    }
}

// A dialog of every behaviour and layouter record in every version: a plain object
// per behaviour record, one with composites nested in composites; a plain object
// per anchor, alignment and percentage record, a composite of three children per
// group layouter record (taking over its parent's layout every other time).
std::string BehavioursAndLayoutersDialog(bool bBinary)
{
    std::unique_ptr<StreamFileWriter> pkWriter = DialogWriter(bBinary);
    StreamFileWriter& kWriter = *pkWriter;
    std::vector<RecordWriter_t> kObjects;
    unsigned int uiID = 2;
    // One plain object per behaviour class and version: 1 + 3 + 3 + 2 + 3 + 3 + 2 = 17 objects,
    // IDs 2 to 18.
    for (const Versions_t& kClass : cakBehaviourVersions)
    {
        for (int iVersion = kClass.iOldest; iVersion <= kClass.iCurrent; ++iVersion)
        {
            const int iClassID = kClass.iClassID;
            // The lambda copies uiID, iClassID and iVersion, because it runs only when the dialog
            // is written at the end.
            kObjects.push_back([=](StreamFileWriter& w) {
                PlainObject(w, uiID, [=](StreamFileWriter& b) { BehaviourRecord(b, iClassID, iVersion); }, nullptr);
            });
            ++uiID;
        }
    }
    const auto Record = [](int iClassID, int iVersion, std::vector<RecordWriter_t> kChildren = {}) {
        return [=](StreamFileWriter& w) { BehaviourRecord(w, iClassID, iVersion, kChildren); };
    };
    // The nested object, ID 19: a composite of version 2 holding a version-0 composite of classes
    // -7 and -2, an empty behaviour record, class -3, and a version-1 composite of classes -5, -9,
    // -8 and -6.
    const RecordWriter_t kNested = Record(
        -4, 2,
        {Record(-4, 0, {Record(-7, 2), Record(-2, 1)}), [](StreamFileWriter& w) {
             EmptyRecord(w, "GUIBehaviour", "BehaviourClassID");
         },
         Record(-3, 3), Record(-4, 1, {Record(-5, 2), Record(-9, 1), Record(-8, 2), Record(-6, 1)})});
    kObjects.push_back([=](StreamFileWriter& w) { PlainObject(w, uiID, kNested, nullptr); });
    ++uiID;
    bool bTakeOver = false;
    for (const Versions_t& kClass : cakLayouterVersions)
    {
        for (int iVersion = kClass.iOldest; iVersion <= kClass.iCurrent; ++iVersion)
        {
            const int iClassID = kClass.iClassID;
            // The layouter copies bTakeOver before the flip below, so the first group layouter
            // takes false, the next true, and so on in turn.
            const RecordWriter_t kLayouter = [=](StreamFileWriter& w) {
                LayouterRecord(w, iClassID, iVersion, bTakeOver);
            };
            const unsigned int uiObject = uiID;
            // Four IDs per layouter record: the object, and three children for a group layouter.
            // The 16 records take IDs 20 to 83.
            uiID += 4;
            // Layouter classes outside -4 to -2 sit on a plain object; the group classes sit on a
            // composite of three children 20, 40 and 60 wide.
            if (iClassID < -4 || iClassID > -2)
            {
                kObjects.push_back([=](StreamFileWriter& w) { PlainObject(w, uiObject, nullptr, kLayouter); });
                continue;
            }
            bTakeOver = !bTakeOver;
            kObjects.push_back([=](StreamFileWriter& w) {
                OpenCompositeRecord(w, uiObject, 3, kLayouter);
                for (unsigned int i = 1; i <= 3; ++i)
                    PlainObject(w, uiObject + i, nullptr, nullptr, 20.0f * i);
                CloseCompositeRecord(w);
            });
        }
    }
    // The root composite counts every object gathered: 17 + 1 + 16 = 34.
    OpenCompositeRecord(kWriter, 1, static_cast<int>(kObjects.size()));
    for (const RecordWriter_t& kObject : kObjects)
        kObject(kWriter);
    CloseCompositeRecord(kWriter);
    return kWriter.Text();
}

// Dialogs of one object whose records carry hostile counts or values that are not
// finite: a composite behaviour of 2^31 - 1 children, an auto-repeat of -1 and of
// 10^9 phases, hotkeys of 10^8 mappings; anchors, percentages, a stack and the
// visuals with targets that are not finite; an object of no width as a number,
// centred in a parent too wide for a float.
void WriteHostileBehaviourSeeds()
{
    // Each case: its name, the class, the version and the values its record replaces.
    const struct
    {
        const char* pcName;
        int iClassID;
        int iVersion;
        Hostile_t kHostile;
    } akBehaviours[] = {
        {"composite_count", -4, 2, {0x7FFFFFFF, 2, 2, false}}, {"phases_negative", -7, 2, {-1, -1, 2, false}},
        {"phases_huge", -7, 0, {-1, 1000000000, 2, false}},    {"mappings_huge", -3, 3, {-1, 2, 100000000, false}},
        {"visuals_not_finite", -9, 1, {-1, 2, 2, true}},
    };
    for (bool bBinary : {false, true})
    {
        const std::string kForm = bBinary ? "_binary" : "_xml";
        const std::string kMode(1, bBinary ? '\x01' : '\0');
        // One plain object, ID 2, carrying the hostile behaviour, in a composite of ID 1.
        for (const auto& kCase : akBehaviours)
        {
            std::unique_ptr<StreamFileWriter> pkWriter = DialogWriter(bBinary);
            OpenCompositeRecord(*pkWriter, 1, 1);
            PlainObject(*pkWriter, 2,
                        [&](StreamFileWriter& w) {
                            BehaviourRecord(w, kCase.iClassID, kCase.iVersion, {}, kCase.kHostile);
                        },
                        nullptr);
            CloseCompositeRecord(*pkWriter);
            Write("dialog", std::string("hostile_") + kCase.pcName + kForm, kMode + pkWriter->Text());
        }

        Hostile_t kNotFinite;
        kNotFinite.bNonFinite = true;
        std::unique_ptr<StreamFileWriter> pkWriter = DialogWriter(bBinary);
        StreamFileWriter& kWriter = *pkWriter;
        // Four children: the objects 2 and 7 (1 - class), composite 8 with children 9 and 10, and
        // composite 11 opened below.
        OpenCompositeRecord(kWriter, 1, 4);
        for (int iClassID : {-1, -6})
            PlainObject(kWriter, static_cast<unsigned int>(1 - iClassID), nullptr,
                        [&](StreamFileWriter& w) { LayouterRecord(w, iClassID, 1, false, kNotFinite); });
        OpenCompositeRecord(kWriter, 8, 2,
                            [&](StreamFileWriter& w) { LayouterRecord(w, -2, 3, false, kNotFinite); });
        PlainObject(kWriter, 9, nullptr, nullptr);
        PlainObject(kWriter, 10, nullptr, nullptr, 30.0f);
        CloseCompositeRecord(kWriter);
        // Centred in a parent as wide as the float range allows, with a width that
        // is no number (read as 0 in the XML form).
        kWriter.Tag("GUICompositeObject");
        kWriter.Int("ControlClassID", -21);
        kWriter.Int("ClassVersion", 1);
        ObjectFields(kWriter, 11, nullptr, nullptr, std::numeric_limits<float>::max());
        kWriter.Tag("Children");
        kWriter.Int("ChildCount", 1);
        PlainObject(kWriter, 12, nullptr, [](StreamFileWriter& w) { LayouterRecord(w, -5, 0, false); },
                    std::numeric_limits<float>::quiet_NaN());
        // The first close ends composite 11, the second the root.
        CloseCompositeRecord(kWriter);
        CloseCompositeRecord(kWriter);
        Write("dialog", "hostile_layouts_not_finite" + kForm, kMode + kWriter.Text());

        // The full behaviours-and-layouters dialog is written from here in both forms, with the
        // hostile seeds.
        Write("dialog", "behaviours_layouters" + kForm, kMode + BehavioursAndLayoutersDialog(bBinary));
    }
}

// ---------------------------------------------------------------- graph and plot
// The graph's record with the spacings and line colour count given (a width of
// 1e30 when bHuge is set); the plot's with the label spacing, ring size, sources
// and line colour count given. Spacings of 0 and colour counts beyond the slots
// or the record are what their readers must refuse or survive.
// The end both records share: the line colours (three at the most, whatever the
// count says), the curves' width, Interactive and the closing tags.
void CurveRecordEnd(StreamFileWriter& kWriter, int iLineColors, uint32_t uiFirstColor, const char* pcClose)
{
    kWriter.Int("LineColors", iLineColors);
    // At most three colours follow: a count of 11 or 7 still writes three, a count of 1 writes
    // one.
    for (int iColor = 0; iColor < iLineColors && iColor < 3; ++iColor)
        DirectColor(kWriter, kWriter.IsBinary(), "Color", uiFirstColor + static_cast<uint32_t>(iColor));
    kWriter.Float("DrawLineWidth", 1.0f);
    kWriter.Bool("Interactive", true);
    kWriter.Tag(pcClose);
    kWriter.Tag(pcClose);
}

void GraphRecord(StreamFileWriter& kWriter, unsigned int uiSpacing, int iLineColors, bool bHuge)
{
    kWriter.Tag("GUIGraph");
    kWriter.Int("ControlClassID", -66);
    kWriter.Int("ClassVersion", 1);
    ObjectFields(kWriter, 2, nullptr, nullptr, bHuge ? 1e30f : 200.0f);
    kWriter.Tag("GUIGraph");
    kWriter.Tag("X-Axis");
    kWriter.UInt("AxisStyle", bHuge ? 1 : 0);
    kWriter.Float("Scaling", 0.05f);
    kWriter.UInt("Label-Spacing", uiSpacing);
    kWriter.UInt("LogBase", 10);
    // The value spacing is a quarter of the label spacing: 20 gives 5, 0 gives 0.
    kWriter.UInt("Value-Spacing", uiSpacing / 4);
    kWriter.Tag("/X-Axis");
    kWriter.Tag("Y-Axis");
    kWriter.UInt("AxisStyle", 1);
    kWriter.Float("Scaling", 0.1f);
    kWriter.UInt("Label-Spacing", uiSpacing);
    // Log base 10 on the X axis, 0 on the Y axis.
    kWriter.UInt("LogBase", 0);
    kWriter.Tag("/Y-Axis");
    kWriter.Float("OffsetX", 13.0f);
    kWriter.Float("OffsetY", -7.0f);
    kWriter.Int("Font", 0);
    DirectColor(kWriter, kWriter.IsBinary(), "AxisColor", 0xFF000000u);
    kWriter.Float("AxisLineWidth", 2.0f);
    kWriter.Tag("HelperLines");
    kWriter.UInt("AxisAlignment", 3);
    DialColor(kWriter, true, "HelperColor", 0, -13);
    kWriter.Float("HelperLineWidth", 1.0f);
    kWriter.Tag("/HelperLines");
    CurveRecordEnd(kWriter, iLineColors, 0xFF102030u, "/GUIGraph");
}

void PlotRecord(StreamFileWriter& kWriter, unsigned int uiSpacing, uint32_t uiBufferSize, unsigned int uiSources,
                int iLineColors)
{
    kWriter.Tag("GUIPlot");
    kWriter.Int("ControlClassID", -9);
    kWriter.Int("ClassVersion", 1);
    ObjectFields(kWriter, 3, nullptr, nullptr, 40.0f);
    kWriter.Tag("GUIPlot");
    // Sources and ring size come from the case; the refresh interval is always 0.
    kWriter.UInt("NumberOfDataSources", uiSources);
    kWriter.UInt("BufferSize", uiBufferSize);
    kWriter.Bool("AutomaticRefresh", true);
    kWriter.UInt("RefreshInterval", 0);
    kWriter.Bool("RetainValues", true);
    kWriter.UInt("Label-Spacing", uiSpacing);
    kWriter.Float("ScalingX", 0.5f);
    kWriter.Float("ScalingY", 0.0125f);
    kWriter.Float("Offset", 3.0f);
    kWriter.Float("PaddingX", 50.0f);
    kWriter.Float("PaddingY", 5.0f);
    kWriter.Int("Font", 0);
    DirectColor(kWriter, kWriter.IsBinary(), "AxisColor", 0xFF000000u);
    kWriter.Float("AxisLineWidth", 1.0f);
    CurveRecordEnd(kWriter, iLineColors, 0xFFFF0000u, "/GUIPlot");
}

// Dialogs of a graph and a plot side by side, in both forms: sound records, spacings
// of 0, colour counts of 3 (the record holds them), 11 (beyond the slots) and 7
// (beyond the record), a graph 1e30 wide, rings of 0 and 2^32 - 1 and 11 sources.
void WriteGraphSeeds()
{
    // Each case: label spacing, colour count, whether the graph is 1e30 wide, the plot's ring size
    // and its source count.
    const struct
    {
        const char* pcName;
        unsigned int uiSpacing;
        int iLineColors;
        bool bHuge;
        uint32_t uiBufferSize;
        unsigned int uiSources;
    } ckCases[] = {
        {"sound", 20, 3, false, 300, 2},   {"spacings_0", 0, 1, false, 0, 1},
        {"colors_11", 20, 11, false, 5, 10}, {"colors_7", 5, 7, false, 16384, 11},
        {"huge", 20, 2, true, 4294967295u, 3},
    };
    for (const auto& kCase : ckCases)
        for (bool bBinary : {false, true})
        {
            std::unique_ptr<StreamFileWriter> pkWriter = DialogWriter(bBinary);
            // Two children: the graph with ID 2 and the plot with ID 3.
            OpenCompositeRecord(*pkWriter, 1, 2);
            GraphRecord(*pkWriter, kCase.uiSpacing, kCase.iLineColors, kCase.bHuge);
            PlotRecord(*pkWriter, kCase.uiSpacing, kCase.uiBufferSize, kCase.uiSources, kCase.iLineColors);
            CloseCompositeRecord(*pkWriter);
            Write("dialog", std::string("graph_plot_") + kCase.pcName + (bBinary ? "_binary" : "_xml"),
                  std::string(1, bBinary ? '\x01' : '\0') + pkWriter->Text());
        }
}

// Texts for the bidirectional routines as UTF-16, low byte first: Arabic with
// digits and a Latin run, every lam-alef, marks, mirrored characters, line and
// paragraph separators, presentation forms, paragraphs after line feeds (one after
// a carriage return, an empty one between and one at the end), and a text beyond
// the 1024 units resolved at once.
void WriteBidiSeeds()
{
    // Splits each UTF-16 unit into its low and then its high byte: U+0645 gives 0x45, 0x06.
    const auto Units = [](const std::u16string& kText) {
        std::string kBytes;
        for (char16_t cUnit : kText)
        {
            kBytes.push_back(static_cast<char>(cUnit & 0xFF));
            kBytes.push_back(static_cast<char>(cUnit >> 8));
        }
        return kBytes;
    };
    Write("bidi", "arabic_digits_latin", Units(u"\u0645\u0631\u062D\u0628\u0627 123 abc \u0661\u0662%"));
    Write("bidi", "lam_alef", Units(u"\u0644\u0622 \u0628\u0644\u0623 \u0644\u064E\u0625 \u0640\u0644\u0627"));
    Write("bidi", "mirrored_lines",
          Units(u"\u0628(\u062A)<\u062B> [x]\x15\u0633 +1-2/3\x09_ \n\u0634 rest"));
    Write("bidi", "presentation_forms", Units(u"\uFE91\uFEFC\uFEF5 \uFEF4\uFEFD\u05D0\u05D1 |\x80"));
    Write("bidi", "paragraphs", Units(u"\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645\r\n\u0645\u0631\u062D\u0628\u0627\n\n"
                                      u"\u0642\u0647\u0648\u0629 12 (\u0644\u0627)\n"));
    std::u16string kLong;
    // 1500 units cycling through U+0628 to U+062C, with a space at every seventh place (indices 6,
    // 13, ...), 214 spaces in all.
    for (int i = 0; i < 1500; ++i)
        kLong.push_back(i % 7 == 6 ? u' ' : static_cast<char16_t>(0x0628 + i % 5));
    Write("bidi", "long_1500", Units(kLong));
}

// ---------------------------------------------------------------- split, group and other containers
// The composite part of a container's record (from its class version on) with the
// object ID and iChildren plain children, each 50 high.
void ContainerPart(StreamFileWriter& kWriter, unsigned int uiID, int iChildren)
{
    kWriter.Int("ClassVersion", 1);
    ObjectFields(kWriter, uiID, nullptr, nullptr, 200.0f);
    kWriter.Tag("Children");
    kWriter.Int("ChildCount", iChildren);
    for (int i = 0; i < iChildren; ++i)
    {
        kWriter.Tag("GUIObject");
        kWriter.Int("ControlClassID", -22);
        // Each child passes 40 plus 10 per place as ObjectFields' fifth argument, the slot other
        // callers fill with a width: 40, 50 and 60 for three children.
        ObjectFields(kWriter, uiID + 1 + static_cast<unsigned int>(i), nullptr, nullptr, 40.0f + 10.0f * i);
        kWriter.Tag("/GUIObject");
    }
    kWriter.Tag("/Children");
}

void OpenContainer(StreamFileWriter& kWriter, const char* pcTag, int iClassID, int iVersion)
{
    kWriter.Tag(pcTag);
    kWriter.Int("ControlClassID", iClassID);
    kWriter.Int("ClassVersion", iVersion);
}

void SplitRecord(StreamFileWriter& kWriter, bool bBinary, int iVersion, int iOrientation, float fPosition,
                 float fSize)
{
    // Container object 2 with children 3 to 5.
    OpenContainer(kWriter, "GUISplitContainer", -52, iVersion);
    ContainerPart(kWriter, 2, 3);
    kWriter.Tag("GUISplitContainer");
    kWriter.Int("Orientation", iOrientation);
    kWriter.Float("SplitterPosition", fPosition);
    kWriter.Float("SplitterSize", fSize);
    // SplitterEnlarge exists from version 2 on.
    if (iVersion >= 2)
        kWriter.UInt("SplitterEnlarge", 6);
    kWriter.Int("SplitterImage", 1);
    kWriter.Int("SplitterImageH", 2);
    DirectColor(kWriter, bBinary, "SplitterColor", 0xFF102030u);
    DirectColor(kWriter, bBinary, "SplitterColorH", 0xFF405060u);
    kWriter.Tag("/GUISplitContainer");
    kWriter.Tag("/GUISplitContainer");
}

void RepositionFields(StreamFileWriter& kWriter, int iBase)
{
    kWriter.Int("BasePoint", iBase);
    kWriter.Float("GapBetweenChildren", 5.0f);
    kWriter.Float("BorderSpace", 10.0f);
}

void RepositionRecord(StreamFileWriter& kWriter, int iVersion, int iBase, int iChildren = 3)
{
    OpenContainer(kWriter, "GUIRepositionCompositeObject", -3, iVersion);
    // Versions 0 and 1 write the fields before the composite part, version 2 after it without a
    // tag, version 3 after it in a tag.
    if (iVersion <= 1)
        RepositionFields(kWriter, iBase);
    ContainerPart(kWriter, 10, iChildren);
    if (iVersion == 2)
        RepositionFields(kWriter, iBase);
    if (iVersion == 3)
    {
        kWriter.Tag("GUIRepositionCompositeObject");
        RepositionFields(kWriter, iBase);
        kWriter.Tag("/GUIRepositionCompositeObject");
    }
    kWriter.Tag("/GUIRepositionCompositeObject");
}

// A section with its headline check box and content, or (bBare) with no children.
void ExpandingRecord(StreamFileWriter& kWriter, bool bBinary, int iVersion, bool bBare, unsigned int uiDuration)
{
    OpenContainer(kWriter, "GUIExpandingComposite", -26, iVersion);
    kWriter.Int("ClassVersion", 1);
    ObjectFields(kWriter, 20, nullptr, nullptr, 200.0f);
    kWriter.Tag("Children");
    // A bare section has no children; otherwise a toggle record and a version-3 reposition
    // container of two children.
    kWriter.Int("ChildCount", bBare ? 0 : 2);
    if (!bBare)
    {
        (void)bBinary;
        ToggleRecord(kWriter, -25, 3, 21);
        RepositionRecord(kWriter, 3, 0, 2);
    }
    kWriter.Tag("/Children");
    kWriter.Tag("GUIExpandingComposite");
    kWriter.String("Headline", "Headline");
    // Font, images and animation exist from version 2; a duration of 0 makes the instant seed.
    if (iVersion >= 2)
    {
        kWriter.Int("FontID", 1);
        kWriter.Int("ImageCollapsed", 1);
        kWriter.Int("ImageExpanded", 2);
        kWriter.Tag("Animation");
        kWriter.Bool("Animated", true);
        kWriter.UInt("DurationCollapse", uiDuration);
        kWriter.UInt("DurationExpand", uiDuration);
        kWriter.Tag("/Animation");
    }
    kWriter.Tag("/GUIExpandingComposite");
    kWriter.Tag("/GUIExpandingComposite");
}

void GroupRecord(StreamFileWriter& kWriter, bool bBinary, int iVersion, bool bTitle)
{
    OpenContainer(kWriter, "GUIGroupContainer", -61, iVersion);
    ContainerPart(kWriter, 30, 2);
    kWriter.Tag("GUIGroupContainer");
    kWriter.Float("FrameMarginX", 4.0f);
    kWriter.Float("FrameMarginY", 6.0f);
    kWriter.Hex("FrameColor", 0xFF203040u);
    kWriter.Bool("AutoSize", true);
    kWriter.Tag("GUIText");
    // Without a title the text record is type 0 and nothing follows; with one it is type -2 with
    // the fields for Title.
    kWriter.Int("TextTypeID", bTitle ? -2 : 0);
    if (bTitle)
        TextRecordFields(kWriter, bBinary, {0xFF000000u, true, 0, 0, 20, 0, 60, 16, 0, -1, "Title"});
    kWriter.Tag("/GUIText");
    kWriter.Tag("/GUIGroupContainer");
    kWriter.Tag("/GUIGroupContainer");
}

void LayerRecord(StreamFileWriter& kWriter, int iVersion, int iLayer)
{
    OpenContainer(kWriter, "GUILayerContainer", -65, iVersion);
    ContainerPart(kWriter, 40, 1);
    // Version 3 wraps its fields in a tag; ApplyClipping exists from version 2 on.
    if (iVersion >= 3)
        kWriter.Tag("GUILayerContainer");
    kWriter.Int("LayerID", iLayer);
    kWriter.Bool("UserContent", true);
    if (iVersion >= 2)
        kWriter.Bool("ApplyClipping", true);
    if (iVersion >= 3)
        kWriter.Tag("/GUILayerContainer");
    kWriter.Tag("/GUILayerContainer");
}

void FragmentRecord(StreamFileWriter& kWriter, int iVersion, const char* pcFile, bool bAutoSize)
{
    OpenContainer(kWriter, "GUIFragmentContainer", -55, iVersion);
    ContainerPart(kWriter, 50, 1);
    kWriter.Tag("GUIFragmentContainer");
    // The file name is written as given, an empty one included.
    kWriter.String("FragmentFileName", pcFile);
    kWriter.Bool("AutoSize", bAutoSize);
    kWriter.Tag("/GUIFragmentContainer");
    kWriter.Tag("/GUIFragmentContainer");
}

void CenterFocusFields(StreamFileWriter& kWriter, float fInertia, float fCenter)
{
    kWriter.Bool("CenterOnChildrenOnly", true);
    kWriter.Float("InertiaX", fInertia);
    kWriter.Float("InertiaY", 0.0f);
    kWriter.Float("CenterX", fCenter);
    kWriter.Float("CenterY", 40.0f);
    kWriter.Int("VerticalDragSensitivity", 0);
    kWriter.Int("HorizontalDragSensitivity", 30);
}

void CenterFocusRecord(StreamFileWriter& kWriter, int iVersion, float fInertia, float fCenter)
{
    OpenContainer(kWriter, "GUICenterFocusContainer", -30, iVersion);
    // Version 2 writes the fields before the composite part; version 3 after it in a tag.
    if (iVersion == 2)
        CenterFocusFields(kWriter, fInertia, fCenter);
    ContainerPart(kWriter, 60, 4);
    if (iVersion >= 3)
    {
        kWriter.Tag("GUICenterFocusContainer");
        CenterFocusFields(kWriter, fInertia, fCenter);
        kWriter.Tag("/GUICenterFocusContainer");
    }
    kWriter.Tag("/GUICenterFocusContainer");
}

// The application's example control (with the example behaviour and layouter on it)
// and a text field whose label is of the example text type, beside a button whose
// command is the example command.
void ExampleRecords(StreamFileWriter& kWriter, bool bBinary, int iControlVersion)
{
    const auto Colors = [&]() {
        // Version 3 writes direct colours, older versions hex values.
        if (iControlVersion == 3)
        {
            DirectColor(kWriter, bBinary, "InnerColor", 0xFFFF0000u);
            DirectColor(kWriter, bBinary, "BorderColor", 0xFF00FF00u);
        }
        else
        {
            kWriter.Hex("InnerColor", 0xFFFF0000u);
            kWriter.Hex("BorderColor", 0xFF00FF00u);
        }
        kWriter.Float("BorderWidth", 3.0f);
    };
    kWriter.Tag("ExampleControl");
    kWriter.Int("ControlClassID", 0x34D73417);
    kWriter.Int("ClassVersion", iControlVersion);
    // Version 1 writes its colours before the object fields; versions 2 and 3 write them after, in
    // a tag.
    if (iControlVersion == 1)
        Colors();
    ObjectFields(
        kWriter, 70,
        [](StreamFileWriter& w) {
            w.Tag("GUIBehaviour");
            w.Int("BehaviourClassID", 0x624AF795);
            w.Int("ClassVersion", 2);
            w.Int("DragAction", 1);
            w.Tag("/GUIBehaviour");
        },
        [](StreamFileWriter& w) {
            w.Tag("GUILayouter");
            w.Int("LayouterClassID", 0x1C15B893);
            w.Int("ClassVersion", 1);
            w.Bool("CenterHorizontal", true);
            w.Bool("CenterVertical", true);
            w.Tag("/GUILayouter");
        });
    if (iControlVersion >= 2)
    {
        kWriter.Tag("ExampleControl");
        Colors();
        kWriter.Tag("/ExampleControl");
    }
    kWriter.Tag("/ExampleControl");

    kWriter.Tag("GUIBaseButton");
    kWriter.Int("ControlClassID", -19);
    kWriter.Int("ClassVersion", 2);
    // The base button with ID 71 carries a behaviour whose command targets object 70, the example
    // control, with a step size of -5.
    ObjectFields(kWriter, 71, [](StreamFileWriter& w) {
        w.Tag("GUISingleCmdBehaviour");
        w.Int("BehaviourClassID", -2);
        w.Int("ClassVersion", 1);
        w.Int("BehaviourType", 0);
        w.Tag("GUICommand");
        w.Int("CommandClassID", 0x1DAFBD3C);
        w.Int("ClassVersion", 1);
        w.Int("TargetObjectID", 70);
        w.Float("StepSize", -5.0f);
        w.Int("ClassVersion", 1);
        w.Int("AdditionalCmdCount", 0);
        w.Tag("/GUICommand");
        w.Tag("/GUISingleCmdBehaviour");
    });
    kWriter.Tag("GUICommand");
    kWriter.Int("CommandClassID", 0);
    kWriter.Tag("/GUICommand");
    kWriter.Tag("GUIText");
    // The label's text type is the example's own type ID, with record version 1.
    kWriter.Int("TextTypeID", 0x1337DEAD);
    kWriter.Int("ClassVersion", 1);
    TextRecordFields(kWriter, bBinary, {0xFF0000FFu, true, 0, 0, 0, 0, 100, 20, 0, -1, "Blue"});
    kWriter.Tag("/GUIText");
    kWriter.Tag("/GUIBaseButton");
}

void WriteContainerSeeds()
{
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    for (bool bBinary : {false, true})
    {
        const std::string kForm = bBinary ? "_binary" : "_xml";
        // Each seed: a composite of ID 1 with iChildren records written by kRecords; the count
        // must match what kRecords writes.
        const auto Seed = [&](const std::string& kName, int iChildren, const RecordWriter_t& kRecords) {
            std::unique_ptr<StreamFileWriter> pkWriter = DialogWriter(bBinary);
            OpenCompositeRecord(*pkWriter, 1, iChildren);
            kRecords(*pkWriter);
            CloseCompositeRecord(*pkWriter);
            Write("dialog", kName + kForm, std::string(1, bBinary ? '\x01' : '\0') + pkWriter->Text());
        };
        // Split versions 0 to 2 take orientations 0, 1, 0 and put the splitter at 1000 in a
        // container 200 wide.
        for (int iVersion = 0; iVersion <= 2; ++iVersion)
            Seed("split_v" + std::to_string(iVersion), 1,
                 [&](StreamFileWriter& w) { SplitRecord(w, bBinary, iVersion, iVersion & 1, 1000.0f, 10.0f); });
        // Orientation 7 and NaN for both position and size.
        Seed("split_non_finite", 1, [&](StreamFileWriter& w) { SplitRecord(w, bBinary, 2, 7, fNaN, fNaN); });
        for (int iVersion = 0; iVersion <= 3; ++iVersion)
            Seed("reposition_v" + std::to_string(iVersion), 1,
                 [&](StreamFileWriter& w) { RepositionRecord(w, iVersion, iVersion); });
        Seed("expanding_v1", 1, [&](StreamFileWriter& w) { ExpandingRecord(w, bBinary, 1, false, 500); });
        Seed("expanding_v2", 1, [&](StreamFileWriter& w) { ExpandingRecord(w, bBinary, 2, false, 500); });
        Seed("expanding_bare_instant", 1, [&](StreamFileWriter& w) { ExpandingRecord(w, bBinary, 2, true, 0); });
        Seed("group_v0", 1, [&](StreamFileWriter& w) { GroupRecord(w, bBinary, 0, false); });
        Seed("group_v1", 1, [&](StreamFileWriter& w) { GroupRecord(w, bBinary, 1, true); });
        // Two layer containers, both on layer 0.
        for (int iVersion = 1; iVersion <= 3; ++iVersion)
            Seed("layer_v" + std::to_string(iVersion), 2, [&](StreamFileWriter& w) {
                LayerRecord(w, iVersion, 0);
                LayerRecord(w, iVersion, 0);
            });
        // Four fragment containers with the file names Frag, Self, Ping and the empty name; only
        // the first, of version 0, auto-sizes.
        Seed("fragments", 4, [&](StreamFileWriter& w) {
            FragmentRecord(w, 0, "Frag", true);
            FragmentRecord(w, 1, "Self", false);
            FragmentRecord(w, 1, "Ping", false);
            FragmentRecord(w, 1, "", false);
        });
        Seed("fragment_fan_out", 1, [&](StreamFileWriter& w) { FragmentRecord(w, 1, "Fan0", false); });
        Seed("fragment_chain_past_depth", 1, [&](StreamFileWriter& w) { FragmentRecord(w, 1, "Chain1", false); });
        // A wheel beyond the range limit costs its entries only: the record after it is read too.
        Seed("wheel_range_over_limit_then_wheel", 2, [&](StreamFileWriter& w) {
            WheelOptions_t kOverLimit;
            kOverLimit.iMin = 0;
            kOverLimit.iMax = 10000;
            kOverLimit.iStep = 1;
            WheelRecord(w, 7, kOverLimit);
            WheelRecord(w, 7, WheelOptions_t());
        });
        Seed("center_focus_v2", 1, [&](StreamFileWriter& w) { CenterFocusRecord(w, 2, 15.0f, 100.0f); });
        Seed("center_focus_v3", 1, [&](StreamFileWriter& w) { CenterFocusRecord(w, 3, fNaN, fNaN); });
        // Each examples seed has two children: the example control and the button.
        for (int iVersion = 1; iVersion <= 3; ++iVersion)
            Seed("examples_v" + std::to_string(iVersion), 2,
                 [&](StreamFileWriter& w) { ExampleRecords(w, bBinary, iVersion); });
    }
}

// ---------------------------------------------------------------- heap
// Inputs whose controls or texts would run the heap dry: a wheel of the most
// entries a range may make, in the 1 MB the dialog harness leaves free when the
// first byte asks for it, weighed and refused before the first entry.
void WriteHeapRegressions(const std::string& kFolder)
{
    // There is no mkdir here: main runs WriteRegressions first, which creates this folder.
    const std::string kSeeds = g_kFolder;
    g_kFolder = kFolder;
    WheelOptions_t kTenThousand;
    kTenThousand.iMin = 1;
    kTenThousand.iMax = 10000;
    kTenThousand.iStep = 1;
    // 1 to 10000 in steps of 1, written with first byte 4 or 5 for the small heap in each form.
    for (bool bBinary : {false, true})
        Write("dialog", std::string("wheel_range_10000_small_heap") + (bBinary ? "_binary" : "_xml"),
              std::string(1, bBinary ? '\x05' : '\x04') +
                  ScrollDialog(bBinary, [&](StreamFileWriter& kWriter) { WheelRecord(kWriter, 7, kTenThousand); }));
    g_kFolder = kSeeds;
}

// A dialog of one text field whose literal text holds 60,000 entities.
std::string EntityTextDialog()
{
    // 60,000 copies of the four characters &lt;, 240,000 bytes.
    std::string kText;
    for (unsigned int i = 0; i < 60000; ++i)
        kText += "&lt;";
    std::unique_ptr<StreamFileWriter> pkWriter = DialogWriter(false);
    StreamFileWriter& kWriter = *pkWriter;
    // The root record is the text field itself, object 2, not a composite.
    kWriter.Tag("GUIBaseTextField");
    kWriter.Int("ControlClassID", -13);
    kWriter.Int("ClassVersion", 5);
    ObjectFields(kWriter, 2);
    kWriter.Tag("StandardText");
    kWriter.Int("TextTypeID", -2);
    // XML only: the writer, the text fields and the colour are all in the XML form.
    TextRecordFields(kWriter, false, {0xFF102030u, false, 1, 3, 2.0f, 2.0f, 60.0f, 30.0f, 0, -1, kText.c_str()});
    kWriter.Tag("/StandardText");
    kWriter.Tag("GUIBaseTextField");
    DirectColor(kWriter, false, "BackgroundColor", 0x80FF0000u);
    kWriter.Tag("/GUIBaseTextField");
    kWriter.Tag("/GUIBaseTextField");
    return kWriter.Text();
}

// The same, too large to check in: the text of 60,000 entities (240 KB) with the
// whole heap and in 1 MB, where its unescaped copy finds no room; and a valid
// movie of 13.7 MB, whose copies the video harness once made through the heap the
// decoder is given.
void WriteLargeHeapRegressions(const std::string& kFolder)
{
    // The movie is made several times over, beyond the board's budget.
    FuzzLiftBudget();
    // No mkdir here either: main calls WriteLargeRegressions with the same folder first.
    const std::string kSeeds = g_kFolder;
    g_kFolder = kFolder;
    const std::string kEntities = EntityTextDialog();
    Write("dialog", "text_60000_entities_xml", std::string(1, '\0') + kEntities);
    Write("dialog", "text_60000_entities_small_heap_xml", std::string(1, '\x04') + kEntities);

    AviWriter::Movie_t kMovie;
    kMovie.uiWidth = 320;
    kMovie.uiHeight = 240;
    const TestImages::Bytes_t kFrame = TestImages::EncodeJpeg(320, 240, 3, 7);
    // Adds frames while one more would still keep the frame bytes plus 24 per frame under
    // 13,700,000.
    while ((kMovie.kFrames.size() + 1) * (kFrame.size() + 24) < 13700000)
        kMovie.kFrames.push_back(kFrame);
    Write("video", "movie_13_7_mb", Text(AviWriter::Write(kMovie).kFile));
    g_kFolder = kSeeds;
    // FuzzStart gives the kernel heap the board's budget on top of what is in use again, ending
    // the lift made at the start.
    FuzzStart();
}

int main(int argc, char** argv)
{
    // Two folders write the checked-in seeds and regressions; four write only the large ones; any
    // other count prints the usage and returns 2.
    if (argc != 3 && argc != 5)
    {
        std::fprintf(stderr,
                     "usage: %s <seed folder> <regression folder> [<folder of large seeds> <folder of large "
                     "regressions>]\n",
                     argv[0]);
        return 2;
    }
    // Starts the kernel heap and the log once, before the first writer runs.
    FuzzStart();
    g_kFolder = argv[1];
    // The seed folder is made even when only large seeds are written.
    mkdir(g_kFolder.c_str(), 0755);
    if (argc == 5)
    {
        // Only the seeds and regressions that are not checked in.
        WriteFontSeeds(argv[3]);
        WriteLargeDialogSeeds(argv[3]);
        WriteLargeRegressions(argv[4]);
        WriteLargeHeapRegressions(argv[4]);
        return 0;
    }
    // WriteRegressions must come before WriteHeapRegressions, which writes into the same folder
    // without making it.
    WriteRegressions(argv[2]);
    WriteHeapRegressions(argv[2]);
    WriteKeyboardLayoutSeeds();
    WriteKeyboardSeeds();

    Write("xml_reader", "values", ckEveryRead + cpcValuesXML);
    Write("xml_reader", "numbers", ckNumbers + cpcValuesXML);
    // Four alignments each give a big-endian and a little-endian values file and a three-deep
    // nested binary dialog.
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
        // First ID -3 and six properties, one per kind in aiKinds; kind 9 is none of the named
        // kinds.
        pkWriter->Int("IDofFirstProp", -3);
        pkWriter->Int("PropertyCount", 6);
        const int aiKinds[] = {CGUIValue::VALUE_HEX, CGUIValue::VALUE_INT, CGUIValue::VALUE_FLOAT,
                               CGUIValue::VALUE_STRING, CGUIValue::VALUE_FIXED, 9};
        for (int iKind : aiKinds)
        {
            pkWriter->Tag("GlobalProp");
            pkWriter->Int("ClassVersion", 2);
            pkWriter->Int("PropertyType", iKind);
            // The value is written in the form its kind uses: hex, float for float and fixed,
            // string, or int for the rest, kind 9 included.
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
    // Nested depths 3 and 2 and a single object; the depth-2 seed has a different first byte.
    Write("dialog", "nested_xml", std::string(1, '\0') + NestedDialogXML(3));
    Write("dialog", "nested_xml_skip", std::string(1, '\x02') + NestedDialogXML(2));
    Write("dialog", "object_xml", std::string(1, '\0') + NestedDialogXML(1));
    Write("dialog", "text_fields_xml", std::string(1, '\0') + TextFieldsDialog(false));
    Write("dialog", "text_fields_binary", std::string(1, '\x01') + TextFieldsDialog(true));
    Write("dialog", "editable_texts_xml", std::string(1, '\0') + EditableTextsDialog(false));
    Write("dialog", "editable_texts_binary", std::string(1, '\x01') + EditableTextsDialog(true));
    Write("dialog", "tickers_and_rich_texts_xml", std::string(1, '\0') + TickerAndRichTextsDialog(false));
    Write("dialog", "tickers_and_rich_texts_binary", std::string(1, '\x01') + TickerAndRichTextsDialog(true));
    for (bool bBinary : {false, true})
    {
        // Sliders use big-endian packed binary, not DialogWriter's layout.
        std::unique_ptr<StreamFileWriter> pkWriter(
            bBinary ? new StreamFileWriter("Dialog", 1, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED)
                    : new StreamFileWriter("Dialog", 1));
        SliderDialog(*pkWriter);
        Write("dialog", bBinary ? "sliders_binary" : "sliders_xml", std::string(1, bBinary ? '\x01' : '\0') + pkWriter->Text());
    }
    Write("dialog", "image_controls_xml", std::string(1, '\0') + ImageControlsDialog(false));
    Write("dialog", "image_controls_binary", std::string(1, '\x01') + ImageControlsDialog(true));
    WriteToggleSeeds();
    WriteDialSeeds();
    WriteScrollSeeds();
    WriteWheelSeeds();
    WriteCarouselPageTabSeeds();
    WriteListSeeds();
    WritePlaneSeeds();
    WriteChartSeeds();
    WriteEditSeeds();
    WriteHostileBehaviourSeeds();
    WriteBarSeeds();
    WriteGraphSeeds();
    WriteVideoSeeds();
    WriteBidiSeeds();
    WriteContainerSeeds();
    WriteOnscreenKeyboardSeeds();

    // Resource images of versions 1 and 2, the second with names aligned to 8; each holds a
    // dialog, a three-byte file in a subfolder, an empty file and a language file, and is written
    // only if Build succeeds.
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

    // Three bytes before each image, then an rle8 image of 6 x 3 with the opaque flag 0 and an
    // rle16 image of 4 x 4 with the opaque flag 1.
    Write("rle_bitmap", "rle8", std::string("\x00\x80\x21", 3) + RunLengthImage(8, 0, 6, 3));
    Write("rle_bitmap", "rle16", std::string("\x01\xFF\x00", 3) + RunLengthImage(16, 1, 4, 4));

    // A header line, a tab as one separator and an empty line at the end.
    Write("touch_replay", "tap", "# ms type x y\n0 2 100 200\n40\t4 104 201\n120 1 104 201\n\n");
    WriteImageSeeds();
    WriteAnimationSeeds();
    WriteChainSeeds();
    // Files that are no font, or only begin like one; the real font is a large seed.
    Write("fonts", "not_a_font", std::string(1, '\x08') + "These bytes are text, not a font.\n");
    // Eight bytes, the four letters head and twelve zeros: a file that only begins like a font.
    Write("fonts", "truetype_header", std::string(1, '\x08') + std::string("\x00\x01\x00\x00\x00\x01\x00\x10", 8) +
                                          std::string("head", 4) + std::string(12, '\0'));

    // A coordinate of 70000, a negative time, a line of three numbers and no line end after the
    // last line.
    Write("touch_replay", "broken", "5 3 1 1\n10 2 70000 1\n-1 2 3 4\n20 2 1\n30 1 0 0");

    // The resource lists, configurations and data pools come last; main returns 0 without checking
    // any write.
    WriteResourceLists();
    WriteConfigurationSeeds();
    WriteDataPoolSeeds();
    return 0;
}
