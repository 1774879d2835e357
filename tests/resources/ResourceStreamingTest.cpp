// Streamed files as the loaders read them: opened by name from a resource image
// in every buffering mode, attached to the reader of their form, read value by
// value, detached and closed.
#include "tests/support/BinaryStreamBuilder.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "tools/ResourceImageBuilder.h"
#include "tests/support/StringText.h"
#include "comps/eC/code/eC_File.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes_t;
typedef CGUIResourceFileHandler Handler_t;

// The five raw bytes of the binary block; the XML form gives the same bytes as the Base64 text
// "AAEC/wo=".
const Bytes_t kBlock = {0x00, 0x01, 0x02, 0xFF, 0x0A};

// One value of every type, as the XML form writes them.
const char cpcValuesXML[] =
    "<Values>\n"
    "  <FileVersion>4</FileVersion>\n"
    "  <UByte>200</UByte>\n"
    "  <Byte>-100</Byte>\n"
    "  <UShort>60000</UShort>\n"
    "  <Short>-30000</Short>\n"
    "  <UInt>4000000000</UInt>\n"
    "  <Int>-123456</Int>\n"
    "  <Hex>0xDEADBEEF</Hex>\n"
    "  <Float>-2.5</Float>\n"
    "  <String>Caf\xC3\xA9 &amp; cr\xC3\xA8me</String>\n"
    "  <Empty></Empty>\n"
    "  <Yes>true</Yes>\n"
    "  <No>false</No>\n"
    "  <Direct>0xFF00FF00</Direct>\n"
    "  <Property>12</Property>\n"
    "  <Block>AAEC/wo=</Block>\n"
    "  <Image>-3</Image>\n"
    "  <Object>77</Object>\n"
    "</Values>\n";

// The same values in the binary form.
Bytes_t ValuesBinary(FileEndianess_t eEndianess, FileAlignment_t eAlignment)
{
    // ExpectValues reads 4 as the file header of every binary file, just as the XML text gives
    // FileVersion 4.
    BinaryStreamBuilder kBuilder(eEndianess, eAlignment, 4);
    // No tag names reach the builder, so only this order ties each value to its read in
    // ExpectValues. Booleans are written as the words 1 and 0, negative numbers as their 32-bit
    // two's complement (-3 as 0xFFFFFFFD), and colors as kind 0 for direct and 1 for property.
    kBuilder.UByte(200)
        .Byte(-100)
        .UShort(60000)
        .Short(-30000)
        .Word(4000000000u)
        .Word(static_cast<uint32_t>(-123456))
        .Word(0xDEADBEEF)
        .Float(-2.5f)
        .String("Caf\xC3\xA9 & cr\xC3\xA8me")
        .String("")
        .Word(1)
        .Word(0)
        .Color(0, 0xFF00FF00)
        .Color(1, 12)
        .Binary(kBlock)
        .Word(static_cast<uint32_t>(-3))
        .Word(77);
    return kBuilder.Bytes();
}

// Reads through the CGUIStreamReader base, so the XML text and every binary file must yield the
// same values in the same order, from the opening Values tag to its closing one.
void ExpectValues(CGUIStreamReader& kReader)
{
    kReader.DeleteCommentTag("Values");
    EXPECT_EQ(4u, kReader.ReadStreamingFileHeader());
    EXPECT_EQ(200, kReader.ReadUByte("UByte"));
    EXPECT_EQ(-100, kReader.ReadByte("Byte"));
    EXPECT_EQ(60000, kReader.ReadUShort("UShort"));
    EXPECT_EQ(-30000, kReader.ReadShort("Short"));
    EXPECT_EQ(4000000000u, kReader.ReadUInt("UInt"));
    EXPECT_EQ(-123456, kReader.ReadInt("Int"));
    EXPECT_EQ(0xDEADBEEFu, kReader.ReadHex("Hex"));
    EXPECT_EQ(-2.5f, kReader.ReadFloat("Float"));
    // The expected text is built from the UTF-8 bytes, so the XML reader must both unescape
    // "&amp;" and decode UTF-8 to match it.
    EXPECT_EQ(eC_String("Caf\xC3\xA9 & cr\xC3\xA8me", 0, eC_String::eUTF8), kReader.ReadString("String"));
    EXPECT_TRUE(kReader.ReadString("Empty").IsEmpty());
    EXPECT_TRUE(kReader.ReadBool("Yes"));
    EXPECT_FALSE(kReader.ReadBool("No"));
    const ColorValue_t kDirect = kReader.ReadColor("Direct");
    EXPECT_EQ(ColorValue_t::COLOR_DIRECT, kDirect.ubKind);
    EXPECT_EQ(0xFF00FF00u, kDirect.uiValue);
    const ColorValue_t kProperty = kReader.ReadColor("Property");
    EXPECT_EQ(ColorValue_t::COLOR_PROPERTY, kProperty.ubKind);
    EXPECT_EQ(12u, kProperty.uiValue);
    eC_TArray<unsigned char> kData;
    kReader.ReadBinary(kData, "Block");
    EXPECT_EQ(kBlock, Bytes_t(kData.GetArray(), kData.GetArray() + kData.GetQuantity()));
    EXPECT_EQ(-3, kReader.ReadImageID("Image"));
    EXPECT_EQ(77u, kReader.ReadObjectID("Object"));
    kReader.DeleteCommentTag("/Values");
}
}  // namespace

TEST(ResourceStreaming, ReadsEveryValueFromXMLAndBinaryFilesInEveryMode)
{
    // The XML file and the binary file in each alignment mode and byte order.
    CResourceImageBuilder kBuilder;
    kBuilder.AddFile("Values.xml", cpcValuesXML);
    std::vector<std::string> kBinaryNames;
    // Four alignment modes times two byte orders give eight binary files; each counter is cast
    // straight to its enum, and order 0 is named "big", 1 "little".
    for (unsigned int uiAlignment = 0; uiAlignment < 4; ++uiAlignment)
    {
        for (unsigned int uiOrder = 0; uiOrder < 2; ++uiOrder)
        {
            const std::string kName = "binary/Values_" + std::to_string(uiAlignment) + "_" +
                                      (uiOrder ? "little" : "big") + ".bin";
            kBuilder.AddFile(kName, ValuesBinary(static_cast<FileEndianess_t>(uiOrder),
                                                 static_cast<FileAlignment_t>(uiAlignment)));
            kBinaryNames.push_back(kName);
        }
    }
    Bytes_t kImage;
    // On failure, GetError gives the builder's reason.
    ASSERT_TRUE(kBuilder.Build(kImage)) << kBuilder.GetError();
    Handler_t& kHandler = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    // kImage lives until the test ends, across every Open and Close below.
    ASSERT_TRUE(kHandler.SetResourceData(kImage.data(), static_cast<unsigned int>(kImage.size())));

    const Handler_t::BufferingStrategy_t aeStrategies[] = {
        Handler_t::BUFFERING_IN_PLACE, Handler_t::BUFFERING_COPY, Handler_t::BUFFERING_SOURCE_DEFAULT};
    // Each buffering strategy opens all nine files, so every file is read three times.
    for (Handler_t::BufferingStrategy_t eStrategy : aeStrategies)
    {
        {
            SCOPED_TRACE("Values.xml in mode " + std::to_string(eStrategy));
            CGUIStreamReaderXML kReader;
            eC_File* pkFile = kHandler.Open("Values.xml", eStrategy);
            ASSERT_NE(nullptr, pkFile);
            kReader.SetStreamingFile(pkFile);
            ExpectValues(kReader);
            // The reader is detached before the handler closes the file it was reading.
            kReader.ResetStreamingFile();
            EXPECT_TRUE(kHandler.Close(pkFile));
        }
        for (const std::string& kName : kBinaryNames)
        {
            SCOPED_TRACE(kName + " in mode " + std::to_string(eStrategy));
            CGUIStreamReaderBinary kReader;
            eC_File* pkFile = kHandler.Open(kName.c_str(), eStrategy);
            ASSERT_NE(nullptr, pkFile);
            kReader.SetStreamingFile(pkFile);
            ExpectValues(kReader);
            // Nothing of the file is left unread, and nothing more was asked for.
            EXPECT_EQ(0u, kReader.GetRemainingBytes());
            kReader.ResetStreamingFile();
            EXPECT_TRUE(kHandler.Close(pkFile));
        }
    }
    // Every Open above was paired with a Close, so none should remain open before DeInit.
    EXPECT_EQ(0u, kHandler.GetNumberOfOpenFiles());
    kHandler.DeInit();
}
