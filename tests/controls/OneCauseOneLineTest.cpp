// A text that does not fit is one cause: whoever meets it on its way (a reader,
// a table, a probe, a copy, a layout, a second load) says it once, in one whole
// line, and no line is made without its end.

#include "Include/Core/Control/GUIButton.h"
#include "Include/Core/Control/GUIComboBox.h"
#include "Include/Core/Control/GUIComboBoxHeader.h"
#include "Include/Core/Control/GUIInputField.h"
#include "Include/Core/Control/GUIKeyboard.h"
#include "Include/Core/Control/GUIListBox.h"
#include "Include/Core/Control/GUIListItem.h"
#include "Include/Core/Control/GUIOnscreenKeyboard.h"
#include "Include/Core/Control/GUIPlot.h"
#include "Include/Core/Control/GUIVideo.h"
#include "Include/Core/Control/GUIWheel.h"
#include "controls/GUIOnscreenKeyboardLayout.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Memory.h"
#include "comps/eC/code/eC_ROMFile.h"
#include "comps/eC/code/GUIException.h"
#include "dynamics/GUIAnimationHandler.h"
#include "dynamics/GUISwitchResourceSetsCmd.h"
#include "resources/DataPoolEntry.h"
#include "resources/GUILocalisationTable.h"
#include "resources/GUIDataPool.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIGeneralResourceInterpreter.h"
#include "resources/GUIGeneralResourceManager.h"
#include "resources/GUIProperties.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "runtime/Configurator.h"
#include "tests/support/AviWriter.h"
#include "tests/support/BidiSwitch.h"
#include "tests/support/BinaryStreamBuilder.h"
#include "tests/support/DataPoolFile.h"
#include "tests/support/DialogFiles.h"
#include "tests/support/DryHeapLines.h"
#include "tests/support/KeyboardLayoutFiles.h"
#include "tests/support/ResourceImage.h"
#include "tests/support/ScrollFixture.h"

#include "wrappers/FreeTypeEnv.h"

#include <ft2build.h>
#include FT_MODULE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using DryHeapLines::LinesOf;
using DryHeapLines::Lines_t;

// A properties file of one string property (ID -2, a framework slot) holding kText.
std::string PropertiesFile(const std::string& kText)
{
    StreamFileWriter kWriter("Properties", 2);
    kWriter.Int("IDofFirstProp", -2);
    kWriter.Int("PropertyCount", 1);
    kWriter.Tag("GlobalProp");
    WriteDataPoolValue(kWriter, {CGUIValue::VALUE_STRING, kText});
    kWriter.String("Comment", "");
    kWriter.Tag("/GlobalProp");
    return kWriter.Text();
}

// The lines of a file that is not there, beside the others on its way: the file
// handler's, which did not find it or could not even copy its name.
Lines_t Missing(const std::string& kName, Lines_t kOthers)
{
    kOthers.push_back("CGUIResourceFileHandler::Open: Could not find file '" + kName + "'.\n");
    kOthers.push_back("CGUIResourceFileHandler::Open: Could not open file. Uninitialized path.\n");
    return kOthers;
}

// The file handler's and the reader's lines for a file that is there, before the
// loader's own.
Lines_t Found(const std::string& kName, const Lines_t& kLoaders)
{
    Lines_t kLines = {"ERROR: CGUIResourceFileHandler::Open: Out of memory for file '" + kName + "'.\n",
                      "ERROR: CGUIResourceFileHandler::Open: Out of memory.\n",
                      "ERROR: CGUIResourceFileHandler::Open: Could not open file. Uninitialized path.\n",
                      "ERROR: Error while reading file. eC_File error code: 4\n"};
    kLines.insert(kLines.end(), kLoaders.begin(), kLoaders.end());
    return kLines;
}

std::string NotFound(const std::string& kName)
{
    return "ERROR: CGUIResourceFileHandler::Open: Could not find file '" + kName + "'.\n";
}

// Runs a step whose failure throws once it is said.
void Thrown(const std::function<void()>& fnStep)
{
    try
    {
        fnStep();
    }
    catch (const CGUIException&)
    {
    }
}

// The line of a maker that refuses the text "Espresso" (8 characters).
std::string EspressoRefused(const std::string& kCaller, const std::string& kConsequence)
{
    return "ERROR: " + kCaller + ": A text of 8 characters does not fit into the free memory; " + kConsequence;
}

// An interpreter that reads nothing.
class RecordingInterpreter : public CGUIGeneralResourceInterpreter
{
public:
    void Interpret(eC_File*) override { ++m_uiCalls; }
    unsigned int m_uiCalls = 0;
};

// The UTF-8 of uiCount Arabic letters beh.
std::string Arabic(unsigned int uiCount)
{
    std::string kText;
    for (unsigned int i = 0; i < uiCount; ++i)
        kText += "\xD8\xA8";
    return kText;
}

// The scroll fixture's framework images serve the combo box; the font wrapper
// records no measures, which the heap's end would not hold.
class OneCauseOneLine : public ScrollFixture
{
protected:
    void SetUp() override
    {
        ScrollFixture::SetUp();
        m_pkFnt->m_bRecordMeasures = false;
    }

    // Runs the step with uiFree bytes of the heap free and returns what it wrote.
    template <typename Step_t>
    static std::string WithFree(size_t uiFree, Step_t fnStep)
    {
        return DryHeapLines::OutputWithFree(uiFree, fnStep);
    }

    // A combo box bound to an entry of three values, the first of 20,000
    // characters, where the heap holds the longest text once but not a probe item
    // that holds it beside the reserve: the binding delivers them, and the file's
    // change once more. The list holds the other two, and the header nothing.
    Lines_t ComboBoxValues()
    {
        CGUIComboBox* pkCombo = new CGUIComboBox;
        m_pkRoot->AddObject(pkCombo);
        pkCombo->SetWidth(200);
        pkCombo->SetHeight(30);
        pkCombo->GetHeader()->GetButton()->SetWidth(30);
        pkCombo->GetHeader()->SetWidth(200);
        CDataPoolEntry kEntry;
        kEntry.SetQuantity(3, 1, false);
        const char* apcValues[] = {nullptr, "Medium", "Large"};
        for (unsigned int i = 0; i < 3; ++i)
            kEntry.Set(CGUIValue(apcValues[i] ? eC_String(apcValues[i]) : eC_String('x', 20000),
                                 CGUIValue::VALUE_STRING),
                       i, 0);
        const std::string kOutput = WithFree(CGUITextIntake::HEAP_RESERVE + 60000, [&]() {
            pkCombo->SetValue(kEntry);
            pkCombo->SetValue(kEntry);
        });
        EXPECT_EQ(2u, pkCombo->GetListBox()->GetItemCount());
        EXPECT_EQ("", ToStd(pkCombo->GetHeader()->GetText()));
        return LinesOf(kOutput);
    }

    // The properties file read where its text finds no room for the reader's
    // string (kText plain) or for its unescaped form (kText of entities).
    Lines_t PropertyRead(const std::string& kText, size_t uiFree)
    {
        m_kImage.Install({{"props.xml", PropertiesFile(kText)}});
        CGUIStreamReaderXML kReader;
        CGUIProperties& kProperties = CGUIComponentManager::GetInstance().GetProperties();
        kProperties.SetGlobalProperty(-2, CGUIValue(eC_String("42"), CGUIValue::VALUE_STRING));
        const std::string kOutput =
            WithFree(uiFree, [&]() { kProperties.ReadGlobalPropertiesFromFile("props.xml"); });
        // The property keeps its value.
        EXPECT_EQ(42, kProperties.GetGlobalIntegerProperty(-2));
        return LinesOf(kOutput);
    }

    // A language whose first line is kLine, loaded with the heap free, shown by a
    // text (in display order under bBidi) with uiFree bytes free, and loaded once
    // more, as the start and then the application load it.
    Lines_t LanguageLoadedTwice(const std::string& kLine, bool bBidi, size_t uiFree)
    {
        BidiSwitch kBidi(bBidi);
        m_kImage.Install({{"ar.lng", kLine + "\nzwei\n"}});
        CGUILocalisationHandler& kLanguage = CGUIComponentManager::GetInstance().GetLocalisationHandler();
        Hold(nullptr);
        std::string kOutput = WithFree(64u << 20, [&]() { kLanguage.LoadLocalisationFile("ar.lng"); });
        kOutput += WithFree(uiFree, [&]() {
            Hold(new CGUIText(m_pkHolder, eC_String(""), 0, 0, true))->SetTextID(1);
            Redraw();
            kLanguage.LoadLocalisationFile("ar.lng");
            Redraw();
        });
        EXPECT_EQ("zwei", ToStd(kLanguage.GetText(2)));
        return LinesOf(kOutput);
    }

    // The drawn keyboard's layout read on heaps of shrinking size, down to the least
    // that makes its reader and its layout, until a read fails otherwise than by
    // its streaming exception.
    Lines_t DrawnKeyboardLayout()
    {
        m_kImage.Install({{"kbd.xml", LayoutVersion2(false, {{1, {{{1, "q", 'q', 1, {}}}}}})}});
        Resources().RegisterImageResource("image-41.png", -41, false);
        Resources().RegisterImageResource("image-44.png", -44, false);
        CGUIOnscreenKeyboard* pkKeyboard = new CGUIOnscreenKeyboard;
        m_pkRoot->AddObject(pkKeyboard);
        unsigned long long ullLeast = 0;
        {
            eC_HeapProbe kProbe;
            std::unique_ptr<CGUIStreamReader> pkReader(new CGUIStreamReaderXML);
            std::unique_ptr<CGUIOnscreenKeyboardLayout> pkLayout(new CGUIOnscreenKeyboardLayout);
            ullLeast = kProbe.Weight();
        }
        CGUIResourceFileHandler& kFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
        for (size_t uiFree = static_cast<size_t>(ullLeast) + 4096; uiFree >= ullLeast; uiFree -= 8)
        {
            eC_File* pkFile = kFiles.Open("kbd.xml", CGUIResourceFileHandler::BUFFERING_SOURCE_DEFAULT);
            const std::string kOutput =
                WithFree(uiFree, [&]() { pkKeyboard->LoadLayout(pkFile, "xml", "kbd.xml"); });
            if (kOutput.find("Could not read layout.") != std::string::npos)
                return LinesOf(kOutput);
        }
        ADD_FAILURE() << "no heap between " << ullLeast << " and " << ullLeast + 4096 << " bytes failed the read";
        return Lines_t();
    }

    // The two keyboards in the root, with the drawn one's framework images.
    struct Keyboards_t
    {
        CGUIKeyboard* pkButtons;
        CGUIOnscreenKeyboard* pkDrawn;
    };
    Keyboards_t MakeKeyboards()
    {
        Resources().RegisterImageResource("image-41.png", -41, false);
        Resources().RegisterImageResource("image-44.png", -44, false);
        const Keyboards_t kKeyboards = {new CGUIKeyboard, new CGUIOnscreenKeyboard};
        m_pkRoot->AddObject(kKeyboards.pkButtons);
        m_pkRoot->AddObject(kKeyboards.pkDrawn);
        return kKeyboards;
    }

    InstalledResourceImage m_kImage;
};
}  // namespace

TEST_F(OneCauseOneLine, ATextThatDoesNotFitIsSaidOnceInAWholeLine)
{
    std::string kEntities;
    for (int i = 0; i < 60000; ++i)
        kEntities += "&lt;";
    const std::string kStored = "ERROR: CGUIText::SetTextID: A text of 30000 characters in display order does not "
                                "fit into the free memory; text 1 is shown as stored.\n";
    const struct
    {
        const char* pcName;
        std::function<Lines_t()> fnRun;
        Lines_t kLines;
    } ckRows[] = {
        // Its probe item and header copy, the item made and the header said it, each
        // delivery: seven lines. Then all three were refused over an empty list,
        // which was said to keep its items.
        {"a combo box's values of which one does not fit", [&]() { return ComboBoxValues(); },
         {"ERROR: CGUIComboBox::SetValue: A text of 20000 characters does not fit into the free memory; value 0 is "
          "left out of the list, which holds the other 2.\n"}},
        // The table said the lost text as well.
        {"a property the reader could not make",
         [&]() { return PropertyRead(std::string(100000, 'p'), 280u << 10); },
         {"ERROR: CGUIStreamReaderXML::ReadString: A text of 100000 characters in PropertyValue does not fit into "
          "the free memory; it is refused.\n"}},
        // Said by the unescaping, without an owner, with the length as written; and
        // the escaped text went on to the property.
        {"an escaped property whose unescaped form finds no room", [&]() { return PropertyRead(kEntities, 1u << 20); },
         {"ERROR: CGUIStreamReaderXML::ReadString: A text of 60000 characters in PropertyValue does not fit into the "
          "free memory; it is refused.\n"}},
        // "Shown as stored", then the second load left it empty.
        {"a right-to-left language line whose second load finds no room for it",
         [&]() { return LanguageLoadedTwice(Arabic(30000), true, CGUITextIntake::HEAP_RESERVE + 64000); },
         {kStored}},
        // Its shaping found no room and took it for a text without Arabic letters:
        // nothing was said.
        {"a right-to-left language line whose shaping finds no room",
         [&]() { return LanguageLoadedTwice(Arabic(30000), true, CGUITextIntake::HEAP_RESERVE + 20000); },
         {kStored}},
        // "Shown as stored", then its layout refused it.
        {"a right-to-left language line that cannot be laid out as stored either",
         [&]() { return LanguageLoadedTwice(Arabic(30000), true, CGUITextIntake::HEAP_RESERVE + 5000); },
         {"ERROR: CGUIText::AdaptText: A text of 30000 characters does not fit into the free memory; it is "
          "refused.\n"}},
        // The second load could not have the file's buffer and said it could not
        // read the file whose texts were shown.
        {"a language file whose second load finds no room for it",
         [&]() { return LanguageLoadedTwice(std::string(30000, 'x'), false, CGUITextIntake::HEAP_RESERVE + 10000); },
         {"ERROR: CGUIText::AdaptText: A text of 30000 characters does not fit into the free memory; it is "
          "refused.\n"}},
        // Its line had no end, and the next was written after it.
        {"the drawn keyboard's layout that cannot be read", [&]() { return DrawnKeyboardLayout(); },
         {"ERROR: CGUIOnscreenKeyboard::LoadLayout: Could not read layout.\n"}},
    };
    for (const auto& r : ckRows)
    {
        SCOPED_TRACE(r.pcName);
        const Lines_t kLines = r.fnRun();
        // The drawn keyboard's read may say its own cause first.
        const Lines_t kSaid = std::string(r.pcName).find("keyboard") != std::string::npos && kLines.size() > 1
                                  ? Lines_t(kLines.end() - 1, kLines.end())
                                  : kLines;
        EXPECT_EQ(r.kLines, kSaid);
        for (const std::string& kLine : kLines)
            EXPECT_EQ('\n', kLine.back()) << kLine;
    }
}

// A refusal line on a heap of 1 to 700 bytes free is its whole line or, where its
// caller could not even make its text, the caller's own line: never a line that
// lost a number, a name or its end on the way. (A piece that found no room was
// dropped and the rest written: "...SetGlobalProperty: 2 keeps its value.", "A
// text of 50002 keeps its value."; a language file that could not be opened or
// read said "ERROR: '.".) A step whose way passes another caller that runs short
// first (the file handler opening a file) may say that caller's line instead, as
// whole; a step that finds the room it needs says nothing. A name made of pieces
// is asked for whole or not at all: the loaders', with the prefix and the suffix
// switched on, the resource sets', and the disk prefix's. (A piece was dropped
// and the rest asked for: 'properties_', 'animations_', 'images_.xml', '.xml',
// the pool's 'absent'; a language file under the name ''; a prefix without its
// separator, or none.)
TEST_F(OneCauseOneLine, ARefusalLineOnADryHeapIsWholeOrItsCallersOwn)
{
    const eC_String kLong('t', 5000);
    const CGUIValue kValue(kLong, CGUIValue::VALUE_STRING);
    CGUIProperties& kProperties = CGUIComponentManager::GetInstance().GetProperties();
    CDataPoolEntry kEntry;
    kEntry.SetID(9);
    // The table of 5 entries that a pool file's read starts from.
    CGUIDataPool::SetNOFDataPoolResources(5);
    CGUIDataPool::Set(2, kValue);
    CGUIValue kRead;
    CGUILocalisationTable& kTable = CGUIComponentManager::GetInstance().GetLocalisationHandler().GetTable();
    CGUIText* pkText = Hold(new CGUIText(m_pkHolder, eC_String("short"), 0, 0, true));
    CGUIComboBox* pkCombo = new CGUIComboBox;
    m_pkRoot->AddObject(pkCombo);
    // Two entries in turn, as the combo box says the same values refused once.
    CDataPoolEntry akValues[2];
    akValues[0].SetQuantity(3, 1, false);
    akValues[1].SetQuantity(3, 1, false);
    unsigned int uiTurn = 0;
    // Plot buffers of 2,000 values each, far beyond the heap's few hundred bytes.
    CGUIPlot* pkPlot = new CGUIPlot;
    m_pkRoot->AddObject(pkPlot);
    // A language file of 20,000 bytes (its load weighs the whole file each time),
    // read by a table of its own, and a font file that FreeType opens through the
    // system's heap.
    const std::string kFont(4096, 'f');
    CGUILocalisationTable kLanguage;
    const eC_String kLanguageName("big.lng");
    // The disk prefix ".", which the line that the file could not be
    // opened names.
    CGUIResourceFileHandler& kFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    ASSERT_TRUE(kFiles.GetResourcePathPrefix().IsEmpty());
    kFiles.SetResourcePathPrefix(".");
    Resources().RegisterFontResource("Face.ttf", 7, 12, CFntWrap::FNT_NORMAL, false);
    FT_MemoryRec_ kMemory = {nullptr, &CFreeTypeEnv::FreeType_AllocFunc, &CFreeTypeEnv::FreeType_FreeFunc,
                             &CFreeTypeEnv::FreeType_ReAllocFunc};
    FT_Library pkLibrary = nullptr;
    ASSERT_EQ(0, FT_New_Library(&kMemory, &pkLibrary));
    FT_Add_Default_Modules(pkLibrary);
    FT_Error iFontError = 0;
    // A binary block of 1,000 bytes, and a Base64 one of 90 that the XML reader's
    // buffer holds as it is.
    const std::vector<unsigned char> kBlock(1000, 0x5A);
    const std::vector<unsigned char> kBinaryFile =
        BinaryStreamBuilder(FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_PACKED, 1).Binary(kBlock).Bytes();
    const std::string kXMLFile = "<B>" + std::string(120, 'Q') + "</B>";
    eC_ROMFile kBinaryBytes(kBinaryFile.data(), static_cast<unsigned int>(kBinaryFile.size()));
    eC_ROMFile kXMLBytes(reinterpret_cast<const unsigned char*>(kXMLFile.data()),
                         static_cast<unsigned int>(kXMLFile.size()));
    CGUIStreamReaderBinary kBinary;
    kBinary.SetStreamingFile(&kBinaryBytes);
    kBinary.ReadStreamingFileHeader();
    CGUIStreamReaderXML kXML;
    kXML.SetStreamingFile(&kXMLBytes);
    // Read once, so that the reader's buffer is had. Each step reads into an array
    // of its own, which has no block yet.
    unsigned int uiBlock = 0;
    {
        eC_TArray<unsigned char> kData;
        kXML.ReadBinary(kData, "B");
    }
    // The loaders' files are not there; a movie of one frame is. Their names are
    // made before the heap is made small, as a loader's caller has them.
    const eC_String kAbsent("absent");
    const eC_String kDisk("disk");
    const eC_String akAbsent[] = {"absent.pool", "absent.props", "absent.list", "absent.anim", "absent.config",
                                  "absent.kbd"};
    const eC_String kMovie("movie.avi");
    const eC_String kNoMovie("");
    CGUISwitchResourceSetsCmd kImageSet(CGUISwitchResourceSetsCmd::RESOURCE_SET_IMAGES, kAbsent);
    CGUISwitchResourceSetsCmd kLanguageSet(CGUISwitchResourceSetsCmd::RESOURCE_SET_TEXTS, kAbsent);
    NVezevoDadezar::Configurator kConfiguration;
    // The services are had before the heap is made small: made on first use, they
    // stop the system when they cannot be made.
    CGUIAnimationHandler& kAnimations = CGUIComponentManager::GetInstance().GetAnimationHandler();
    CGUIGeneralResourceManager& kGeneral = CGUIComponentManager::GetInstance().GetGeneralResourceManager();
    CGUIFactoryManager& kFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    RecordingInterpreter kInterpreter;
    CGUIVideo* pkVideo = new CGUIVideo;
    m_pkRoot->AddObject(pkVideo);
    m_pkGfx->SetSurfaceImageType(CGUICommonEnums::IMAGE_TYPE_RGB565);
    // Its frames find no image slot: the recording wrapper's records would need
    // the heap.
    m_pkGfx->m_bRefuseSlots = true;
    {
        AviWriter::Movie_t kMovie;
        // Wider than high, so that the line's size says which is which.
        kMovie.uiWidth = 32;
        kMovie.kFrames.push_back(TestImages::EncodeJpeg(32, 16, 3, 7));
        const TestImages::Bytes_t kAvi = AviWriter::Write(kMovie).kFile;
        m_kImage.Install({{"big.lng", std::string(19999, 'l') + "\n"},
                          {"Face.ttf", kFont},
                          {"movie.avi", std::string(kAvi.begin(), kAvi.end())}});
    }
    const std::string kOf5000 = "A text of 5000 characters does not fit into the free memory; ";
    // A load with the resource manager's prefix switched on, and its suffix if
    // bSuffix; both off after.
    const auto Switched = [&](bool bSuffix, const std::function<void()>& fnLoad) {
        Resources().SetPredictResourceFileExtension(bSuffix);
        Resources().SetAddResourceFilePrefix(true);
        Thrown(fnLoad);
        Resources().SetPredictResourceFileExtension(false);
        Resources().SetAddResourceFilePrefix(false);
    };
    const struct
    {
        const char* pcCaller;
        std::function<void()> fnRefuse;
        std::string kLine;
        // Whole lines of other callers on the way ("Caller: text"; no caller:
        // the text alone).
        Lines_t kOthers;
        // Whether the step owes a line; none given: always.
        std::function<bool()> fnOwed;
    } ckRows[] = {
        {"CGUIProperties::SetGlobalProperty", [&]() { kProperties.SetGlobalProperty(-7, kValue); },
         kOf5000 + "property -7 keeps its value.\n", {}, {}},
        {"CDataPoolEntry::Set", [&]() { kEntry.Set(kValue, 0, 0); }, kOf5000 + "entry 9 keeps its value.\n", {}, {}},
        {"CGUIDataPool::Get", [&]() { CGUIDataPool::Get(2, kRead); },
         kOf5000 + "the value read from entry 2 has none.\n", {}, {}},
        {"CGUIValue::ToString", [&]() { kValue.ToString(); }, kOf5000 + "it is read as the empty text.\n", {}, {}},
        {"CGUIText::SetTextString", [&]() { pkText->SetTextString(kLong); }, kOf5000 + "it is refused.\n", {}, {}},
        {"CGUILocalisationTable::SetText", [&]() { kTable.SetText(1, kLong); }, kOf5000 + "text 1 keeps its text.\n",
         {}, {}},
        {"CGUIComboBox::SetValue", [&]() { pkCombo->SetValue(akValues[++uiTurn % 2]); },
         "3 values do not fit into the free memory; the list stays empty.\n", {}, {}},
        {"CGUIPlot::SetBufferSize", [&]() { pkPlot->SetBufferSize(2000); }, "No memory for BufferSize 2000.\n", {}, {}},
        {"CGUIPlot::SetNumberOfDataSources", [&]() { pkPlot->SetNumberOfDataSources(7); },
         "No memory for 7 sources.\n", {}, {}},
        {"CGUILocalisationTable::LoadLocalisationFile",
         [&]() { Thrown([&]() { kLanguage.LoadLocalisationFile(kLanguageName); }); },
         "Could not read language file: 'big.lng'.\n",
         {"CGUILocalisationTable::LoadLocalisationFile: Could not open language file: './big.lng'.\n",
          "CGUIResourceFileHandler::Open: Out of memory for file 'big.lng'.\n",
          "CGUIResourceFileHandler::Open: Out of memory.\n",
          // The handler's search finds no room for the name and no file.
          "CGUIResourceFileHandler::Open: Could not find file 'big.lng'.\n",
          // Where the file's opening leaves no byte free, the kernel's heap counts
          // as absent and the C library's is had: the file is read, its lines not.
          "CGUILocalisationTable::LoadLocalisationFile: Could not make room for 1 texts.\n"},
         {}},
        {"CGUIDataPool::SetNOFDataPoolResources",
         [&]() { Thrown([]() { CGUIDataPool::SetNOFDataPoolResources(100000); }); },
         "Could not allocate 100000 entries.\n", {}, {}},
        {"CGUIStreamReaderBinary::ReadBinary",
         [&]() {
             kBinaryBytes.Seek(4, eC_File::FS_SEEK_SET);
             eC_TArray<unsigned char> kData;
             Thrown([&]() { kBinary.ReadBinary(kData, "Data"); });
         },
         "Out of memory for 1000 bytes.\n", {}, {}},
        // Its block is had on the larger heaps.
        {"CGUIStreamReaderXML::ReadBinary",
         [&]() {
             kXMLBytes.Reset();
             eC_TArray<unsigned char> kData;
             Thrown([&]() { kXML.ReadBinary(kData, "B"); });
             uiBlock = kData.GetQuantity();
         },
         "Out of memory for 90 bytes.\n", {}, [&]() { return uiBlock == 0; }},
        // Without a caller. Below the room for a copy of the font's path the face
        // is not opened, which the font wrapper says as it looks the font up.
        {"",
         [&]() {
             FT_Face pkFace = nullptr;
             iFontError = CFreeTypeEnv::LoadRequestedFont(7, &pkFace, &pkLibrary);
             if (iFontError == 0)
                 FT_Done_Face(pkFace);
         },
         "out of memory id: 7!!\n",
         {"CGUIResourceFileHandler::Open: Could not find file 'Face.ttf'.\n",
          "CGUIResourceFileHandler::Open: Out of memory for file 'Face.ttf'.\n",
          "CGUIResourceFileHandler::Open: Out of memory.\n",
          // The file is no font: FreeType says so where its probes found room.
          "CFreeTypeEnv::LoadRequestedFont: FreeType returned error code 2. Could not load font with id 7\n"},
         [&]() { return FT_ERROR_BASE(iFontError) == FT_Err_Out_Of_Memory; }},
        // A file that is not there, in each loader that says so: the line named the
        // file on the heap and lost a piece there (the pool's said
        // "...ReadDataPoolFromFile: '.", the properties' "ERROR: .").
        {"CGUIDataPool::ReadDataPoolFromFile",
         [&]() { Thrown([&]() { CGUIDataPool::ReadDataPoolFromFile(akAbsent[0]); }); },
         "Could not load file 'absent.pool'.\n",
         Missing("absent.pool", {"CGUIDataPool::ReadDataPoolFromFile: Error while reading DataPool from file.\n"}),
         {}},
        {"CGUIProperties::ReadGlobalPropertiesFromFile",
         [&]() { Thrown([&]() { kProperties.ReadGlobalPropertiesFromFile(akAbsent[1]); }); },
         "Could not open file absent.props.\n",
         Missing("absent.props", {"CGUIProperties::ReadGlobalPropertiesFromFile: Could not read properties.\n"}), {}},
        // The name made of pieces by the resource manager's two switches.
        {"CGUIProperties::ReadGlobalPropertiesFromFile",
         [&]() { Switched(true, [&]() { kProperties.ReadGlobalPropertiesFromFile(kAbsent); }); },
         "Could not open file properties_absent.xml.\n",
         Missing("properties_absent.xml", {"CGUIProperties::ReadGlobalPropertiesFromFile: Could not read properties.\n"}),
         {}},
        // A set's name with the reader's suffix, and the list's prefix.
        {"CGUIResourceManager::RegisterImageResourcesFromFile", [&]() { Switched(false, [&]() { kImageSet.Do(); }); },
         "Could not load file 'images_absent.xml'.\n",
         Missing("images_absent.xml", {"CGUIResourceManager::RegisterImageResourcesFromFile: Error while reading images "
                                       "from file.\n",
                                       "error occured during resource switch.\n"}),
         {}},
        {"CGUILocalisationTable::LoadLocalisationFile", [&]() { kLanguageSet.Do(); },
         "Could not open language file: './absent.lng'.\n", Missing("absent.lng", {}), {}},
        {"CGUIAnimationHandler::ReadAnimationsFromFile",
         [&]() { Switched(true, [&]() { kAnimations.ReadAnimationsFromFile(kAbsent); }); },
         "Could not load file 'animations_absent.xml'.\n",
         Missing("animations_absent.xml",
                 {"CGUIAnimationHandler::ReadAnimationsFromFile: Error while streaming the animation file.\n"}),
         {}},
        // The pool's file has the suffix and no prefix.
        {"CGUIDataPool::ReadDataPoolFromFile",
         [&]() { Switched(true, [&]() { CGUIDataPool::ReadDataPoolFromFile(kAbsent); }); },
         "Could not load file 'absent.xml'.\n",
         Missing("absent.xml", {"CGUIDataPool::ReadDataPoolFromFile: Error while reading DataPool from file.\n"}), {}},
        {"CGUIFactoryManager::LoadDialogFromFile",
         [&]() { Thrown([&]() { kFactories.LoadDialogFromFile(kAbsent); }); }, "Could not open file 'absent'.\n",
         Missing("absent.xml", Missing("absent", {})), {}},
        // Without a caller.
        {"",
         [&]() {
             bool bFlag = false;
             uint32_t uiValue = 0;
             m_pkRoot->LoadDialog(kAbsent, bFlag, uiValue);
         },
         "could not load dialog 'absent'.\n",
         Missing("absent.xml", Missing("absent", {"CGUIFactoryManager::LoadDialogFromFile: Could not open file 'absent'.\n"})),
         {}},
        {"CGUIResourceManager::RegisterGeneralResourcesFromFile",
         [&]() { Thrown([&]() { Resources().RegisterGeneralResourcesFromFile(akAbsent[2]); }); },
         "Could not load file 'absent.list'.\n",
         Missing("absent.list", {"CGUIResourceManager::RegisterGeneralResourcesFromFile: Could not read general "
                                 "resources.\n"}),
         {}},
        {"CGUIAnimationHandler::ReadAnimationsFromFile",
         [&]() {
             Thrown([&]() { kAnimations.ReadAnimationsFromFile(akAbsent[3]); });
         },
         "Could not load file 'absent.anim'.\n",
         Missing("absent.anim",
                 {"CGUIAnimationHandler::ReadAnimationsFromFile: Error while streaming the animation file.\n"}),
         {}},
        {"Configurator::LoadConfiguration", [&]() { kConfiguration.LoadConfiguration(akAbsent[4]); },
         "Could not open file \"absent.config\".\n", Missing("absent.config", {}), {}},
        {"CGUIGeneralResourceData::CGUIGeneralResourceData",
         [&]() { Thrown([&]() { kGeneral.LoadResource(akAbsent[5], 1); }); }, "Can not open file 'absent.kbd'\n",
         Missing("absent.kbd", {"CGUIGeneralResourceManager::LoadResource: Error loading or interpreting resource "
                                "content from path 'absent.kbd\n"}),
         {}},
        {"CGUIGeneralResourceManager::ApplyInterpreter",
         [&]() {
             Thrown([&]() {
                 kGeneral.UnloadResource(1);
                 kGeneral.ApplyInterpreter(1, kInterpreter);
             });
         },
         "Requested resource not found: 1. Failed to apply CGUIGeneralResourceInterpreter.\n", {}, {}},
        // A movie whose description or frame buffer finds no room.
        {"CGUIVideo::SetMovie",
         [&]() {
             pkVideo->SetMovie(kNoMovie);
             pkVideo->SetMovie(kMovie);
         },
         "The movie 'movie.avi' shows no frame: no memory for its description.\n",
         Missing("movie.avi", {"CGUIVideo::SetMovie: The movie 'movie.avi' shows no frame: no memory for a frame "
                               "buffer of 32 x 16 pixels.\n",
                               "CGUIVideo::SetMovie: The movie 'movie.avi' shows no frame: no image slot for its "
                               "frames.\n",
                               "CGUIVideo::SetMovie: The movie 'movie.avi' shows no frame: no memory for a row of 32 "
                               "pixels.\n",
                               "CGUIResourceFileHandler::Open: Out of memory for file 'movie.avi'.\n",
                               "CGUIResourceFileHandler::Open: Out of memory.\n"}),
         {}},
        // Last: the disk prefix with its separator, or the one before.
        {"CGUILocalisationTable::LoadLocalisationFile",
         [&]() {
             kFiles.SetResourcePathPrefix(kDisk);
             kLanguageSet.Do();
         },
         "Could not open language file: 'disk/absent.lng'.\n",
         Missing("absent.lng", {"CGUIResourceFileHandler::SetResourcePathPrefix: A text of 5 characters does not fit "
                                "into the free memory; the prefix stays as it was.\n",
                                "CGUILocalisationTable::LoadLocalisationFile: Could not open language file: "
                                "'./absent.lng'.\n"}),
         {}},
    };
    for (const auto& r : ckRows)
    {
        SCOPED_TRACE(r.pcCaller);
        Lines_t kWhole;
        for (const std::string& kLine : r.kOthers)
            kWhole.push_back("ERROR: " + kLine);
        kWhole.push_back("ERROR: " + std::string(r.pcCaller) + (*r.pcCaller ? ": " : "") + r.kLine);
        // Said whole, and the row's own line said whole on some heap of the walk.
        EXPECT_TRUE(DryHeapLines::WalkDryHeaps(kWhole, r.fnRefuse, r.fnOwed)) << kWhole.back();
    }
    kBinary.ResetStreamingFile();
    kXML.ResetStreamingFile();
    kFiles.SetResourcePathPrefix("");
    FT_Done_Library(pkLibrary);
    CGUIDataPool::Clear();
}

// An object that finds no room for what holds its text says so in the intake's
// one shape of a refused text, with the text's length and what goes without it,
// alone: on the heap, growing from one byte, where it first says it. (Each said
// "No memory for ..." in a shape of its own.)
TEST_F(OneCauseOneLine, AnObjectWithoutRoomForItsTextSaysItInTheIntakesShape)
{
    CGUIComboBox* pkCombo = new CGUIComboBox;
    m_pkRoot->AddObject(pkCombo);
    CGUIWheel* pkWheel = new CGUIWheel;
    m_pkRoot->AddObject(pkWheel);
    pkWheel->AddEntry("Latte", false);
    CGUIButton* pkButton = new CGUIButton;
    m_pkRoot->AddObject(pkButton);
    const eC_String kText("Espresso");
    const struct
    {
        const char* pcName;
        std::function<void()> fnStep;
        std::string kLine;
    } ckRows[] = {
        {"a combo box's item", [&]() { pkCombo->AddItem(kText, true); },
         EspressoRefused("CGUIComboBox::AddItem", "no item is added.\n")},
        {"a wheel's entry", [&]() { pkWheel->AddEntry(kText, false); },
         EspressoRefused("CGUIWheel::AddEntry", "no entry is added.\n")},
        {"a button's label", [&]() { pkButton->SetLabel(kText); },
         EspressoRefused("CGUIBaseButton::CreateLabel", "the button has no label.\n")},
    };
    for (const auto& r : ckRows)
    {
        SCOPED_TRACE(r.pcName);
        Lines_t kLines;
        for (size_t uiFree = 1; uiFree <= 4096 && std::find(kLines.begin(), kLines.end(), r.kLine) == kLines.end();
             ++uiFree)
            kLines = LinesOf(WithFree(uiFree, r.fnStep));
        EXPECT_EQ(Lines_t{r.kLine}, kLines);
    }
}

// An item made of a text that is refused, where the heap holds the item but not
// its text, is not made: over a walk of heaps from one byte up, the list stays as
// it was, with one line by its maker, or the item is made whole, without a line.
// (The combo box added a blank row below the reserve and said two lines, one of
// them of the header's text, which its item's copy of the header took; the wheel
// added a blank entry, said by the text object.)
TEST_F(OneCauseOneLine, AnItemWhoseTextIsRefusedIsNotAdded)
{
    CGUIComboBox* pkCombo = new CGUIComboBox;
    m_pkRoot->AddObject(pkCombo);
    pkCombo->SetWidth(200);
    pkCombo->SetHeight(30);
    CGUIObject* pkField = pkCombo->GetHeader()->GetInputField();
    // The combo box holds "Old" and shows kHeader.
    const auto ComboAsBefore = [&](const char* pcHeader) {
        pkCombo->Reset();
        pkCombo->AddItem("Old", true);
        pkCombo->GetHeader()->SetText(pcHeader);
    };
    CGUIWheel* pkWheel = new CGUIWheel(m_pkRoot, 0, 0, 100, 100);
    pkWheel->AddEntry("Latte", false);
    const auto Items = [&]() {
        std::vector<std::string> kItems;
        for (unsigned int i = 0; i < pkCombo->GetListBox()->GetItemCount(); ++i)
            kItems.push_back(ToStd(pkCombo->GetListBox()->GetItem(i)->GetLabel()->GetText()));
        for (const auto* pkNode = pkWheel->GetEntries().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
            kItems.push_back(ToStd(pkNode->value.kString) + "/" +
                             (pkNode->value.pkText ? ToStd(pkNode->value.pkText->GetText()) : "none"));
        return kItems;
    };
    const eC_String kText("Espresso");
    const struct
    {
        const char* pcName;
        std::function<void()> fnStep;
        std::string kLine;
        // What the list holds with the item made; puts the list back as before.
        std::vector<std::string> kMade;
        std::function<void()> fnBack;
    } ckRows[] = {
        {"a combo box's item",
         [&]() { pkCombo->AddItem(kText, true); },
         EspressoRefused("CGUIComboBox::AddItem", "no item is added.\n"),
         {"Old", "Espresso", "Latte/Latte"},
         [&]() { ComboAsBefore("Header"); }},
        // Input starts, and finishes with the text typed.
        {"an item typed into an \"add\" combo box",
         [&]() {
             pkCombo->OnNotification(CGUIValue(), pkField, 0, 0);
             pkCombo->OnNotification(CGUIValue(), pkField, 0, 0);
         },
         EspressoRefused("CGUIComboBox::OnNotification", "no item is added.\n"),
         {"Old", "Espresso", "Latte/Latte"},
         [&]() { ComboAsBefore("Espresso"); }},
        // In front, and sorted, which puts it at the end.
        {"a wheel's entry",
         [&]() { pkWheel->AddEntry(kText, false); },
         EspressoRefused("CGUIWheel::AddEntry", "no entry is added.\n"),
         {"Old", "Espresso/Espresso", "Latte/Latte"},
         [&]() { pkWheel->DeleteEntry(kText); }},
        {"a wheel's entry, sorted",
         [&]() { pkWheel->AddEntry(kText, true); },
         EspressoRefused("CGUIWheel::AddEntry", "no entry is added.\n"),
         {"Old", "Latte/Latte", "Espresso/Espresso"},
         [&]() { pkWheel->DeleteEntry(kText); }},
    };
    pkCombo->SetInputActionType(CGUIComboBox::COMBO_INPUT_ADD);
    for (const auto& r : ckRows)
    {
        SCOPED_TRACE(r.pcName);
        r.fnBack();
        const std::vector<std::string> kBefore = Items();
        unsigned int uiSaid = 0;
        unsigned int uiWrong = 0;
        // Every heap where the item's own objects run short, then in steps past the
        // room for them all, below the reserve that the texts leave free.
        for (size_t uiFree = 1; uiFree <= 2048; uiFree += uiFree < 512 ? 1 : 16)
        {
            const Lines_t kLines = LinesOf(WithFree(uiFree, r.fnStep));
            const std::vector<std::string> kItems = Items();
            const bool bMade = kItems == r.kMade && kLines.empty();
            uiSaid += kItems == kBefore && kLines == Lines_t{r.kLine} ? 1u : 0u;
            if (!bMade && (kItems != kBefore || kLines != Lines_t{r.kLine}) && ++uiWrong <= 3)
                ADD_FAILURE() << uiFree << " bytes free: " << ::testing::PrintToString(kItems) << " "
                              << ::testing::PrintToString(kLines);
            if (kItems != kBefore)
                r.fnBack();
        }
        EXPECT_LT(0u, uiSaid);
        EXPECT_EQ(0u, uiWrong);
        EXPECT_EQ("Latte", ToStd(pkWheel->GetCurrentValue()));
    }
}

// A keyboard whose layout is read where the heap cannot hold the reader keeps what
// it has and says so in one line, instead of reading through a reader it never had.
TEST_F(OneCauseOneLine, AKeyboardWhoseReaderFindsNoRoomKeepsWhatItHas)
{
    m_kImage.Install({{"kbd.xml", LayoutVersion2(false, {{1, {{{1, "q", 'q', 1, {}}}}}})}});
    const Keyboards_t kKeyboards = MakeKeyboards();
    CGUIKeyboard* pkButtons = kKeyboards.pkButtons;
    CGUIOnscreenKeyboard* pkDrawn = kKeyboards.pkDrawn;
    CGUIResourceFileHandler& kFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    const struct
    {
        const char* pcName;
        std::function<void(eC_File*)> fnLoad;
        const char* pcLine;
    } ckRows[] = {
        {"button keyboard", [&](eC_File* pkFile) { pkButtons->LoadLayout(pkFile, "xml", "kbd.xml"); },
         "ERROR: CGUIKeyboard::LoadLayout: Could not read layout.\n"},
        {"drawn keyboard", [&](eC_File* pkFile) { pkDrawn->LoadLayout(pkFile, "xml", "kbd.xml"); },
         "ERROR: CGUIOnscreenKeyboard::LoadLayout: Could not read layout.\n"},
    };
    for (const auto& r : ckRows)
    {
        SCOPED_TRACE(r.pcName);
        const unsigned int uiChildren = pkButtons->GetNumberOfChildren();
        eC_File* pkFile = kFiles.Open("kbd.xml", CGUIResourceFileHandler::BUFFERING_SOURCE_DEFAULT);
        ASSERT_NE(nullptr, pkFile);
        EXPECT_EQ(Lines_t{r.pcLine}, LinesOf(WithFree(16, [&]() { r.fnLoad(pkFile); })));
        EXPECT_EQ(uiChildren, pkButtons->GetNumberOfChildren());
    }
}

// A keyboard whose layout's path the general-resource list's reader refused says
// what it was, with its length, where the layout file is not found: "layout file
// not found!" named no file. A path the list leaves empty is not found as before,
// and the keyboards go on without a layout.
TEST_F(OneCauseOneLine, AKeyboardWhoseLayoutPathWasRefusedSaysWhatItWas)
{
    // IDs beyond the framework's, whose request says nothing of a missing path.
    std::string kList = "<GeneralResources>\n<FileVersion>1</FileVersion>\n<IDofFirstResource>2</IDofFirstResource>\n"
                        "<ResourceCount>2</ResourceCount>\n";
    for (const std::string& kPath : {std::string(20000, 'k') + ".xml", std::string()})
        kList += "<Resource>\n<ResourcePath>" + kPath + "</ResourcePath>\n<Permanent>false</Permanent>\n"
                 "<Comment></Comment>\n</Resource>\n";
    kList += "</GeneralResources>\n";
    m_kImage.Install({{"other.xml", kList}});
    const Keyboards_t kKeyboards = MakeKeyboards();
    CGUIKeyboard* pkButtons = kKeyboards.pkButtons;
    CGUIOnscreenKeyboard* pkDrawn = kKeyboards.pkDrawn;
    {
        // The path's buffer reaches 16 KB and cannot double beside them.
        CGUIStreamReaderXML kReader;
        EXPECT_EQ((Lines_t{"ERROR: CGUIStreamReaderXML::ReadString: A text of 20004 characters in ResourcePath does "
                           "not fit into the free memory; it is refused.\n"}),
                  LinesOf(WithFree(40000, [&]() { Resources().RegisterGeneralResourcesFromFile("other.xml"); })));
    }
    const std::string kRefused = "ERROR: A text of 20004 characters in ResourcePath does not fit into the free memory; "
                                 "layout file not found!\n";
    const struct
    {
        const char* pcName;
        std::function<void(GeneralResource_t)> fnLoad;
    } ckRows[] = {
        {"button keyboard", [&](GeneralResource_t eID) { pkButtons->LoadLayout(eID); }},
        {"drawn keyboard", [&](GeneralResource_t eID) { pkDrawn->LoadLayout(eID); }},
    };
    for (const auto& r : ckRows)
    {
        SCOPED_TRACE(r.pcName);
        EXPECT_EQ(Lines_t{kRefused}, LinesOf(WithFree(64u << 20, [&]() { r.fnLoad(2); })));
        EXPECT_EQ(Lines_t{"ERROR: layout file not found!\n"}, LinesOf(WithFree(64u << 20, [&]() { r.fnLoad(3); })));
    }
    EXPECT_EQ(nullptr, pkDrawn->GetLayout());
    EXPECT_EQ(0u, pkButtons->GetNumberOfChildren());
}

// A file that breaks off is said by its loader in whole lines, the reader's report
// of the place included, on every heap: where the report or the line finds no
// room, the loader's own line that its text did not fit. (A report that lost its
// name, its line number or its tags was said all the same, as was the reader's
// error without its code.)
TEST_F(OneCauseOneLine, AFileThatBreaksOffIsSaidInWholeLinesOnADryHeap)
{
    // Each file breaks off in the tag after its version; one dialog's root tag is
    // not the one expected, which its report names.
    m_kImage.Install({{"cut.xml", "<Dialog>\n<FileVersion>1</FileVersion>\n<Roo"},
                      {"wrong.xml", "<Dailog>\n<FileVersion>1</FileVersion>\n"},
                      {"cut.list", "<GeneralResources>\n<FileVersion>1</FileVersion>\n<IDofFirstRes"},
                      {"cut.pool", "<DataPool>\n<FileVersion>2</FileVersion>\n<NumberOfEnt"},
                      {"cut.props", "<Properties>\n<FileVersion>2</FileVersion>\n<IDofFir"},
                      {"cut.anim", "<Animations>\n<FileVersion>1</FileVersion>\n<Anim"}});
    CGUIStreamReaderXML kReader;
    CGUIFactoryManager& kFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    CGUIProperties& kProperties = CGUIComponentManager::GetInstance().GetProperties();
    CGUIAnimationHandler& kAnimations = CGUIComponentManager::GetInstance().GetAnimationHandler();
    const eC_String akNames[] = {"cut", "cut.pool", "cut.props", "cut.anim", "wrong", "cut.list"};
    const std::string kProblem = "Problem encountered while streaming file ";
    const struct
    {
        const char* pcName;
        std::function<void()> fnLoad;
        // Every whole line on the way, the loader's report of the place last.
        Lines_t kWhole;
    } ckRows[] = {
        // The dialog's reserve refuses it at its first record where the heap is
        // short: its report then names the line before.
        {"a dialog", [&]() { Thrown([&]() { kFactories.LoadDialogFromFile(akNames[0]); }); },
         Found("cut.xml",
               {NotFound("cut.xml"), NotFound("cut"),
                "ERROR: CGUIFactoryManager::LoadDialogFromFile: Could not open file 'cut'.\n",
                "ERROR: CGUIFactoryManager::LoadDialogFromStream: Less than 16384 bytes of memory are free for the "
                "next control; the dialog is refused.\n",
                "ERROR: CGUIFactoryManager::LoadDialogFromFile: Caught streaming control exception.\n",
                kProblem + "cut.xml (Line 2) \n", kProblem + "cut.xml (Line 3) \n"})},
        {"a dialog of another root tag", [&]() { Thrown([&]() { kFactories.LoadDialogFromFile(akNames[4]); }); },
         Found("wrong.xml", {NotFound("wrong.xml"), NotFound("wrong"),
                             "ERROR: CGUIFactoryManager::LoadDialogFromFile: Could not open file 'wrong'.\n",
                             "ERROR: CGUIFactoryManager::LoadDialogFromFile: Caught streaming exception. " + kProblem +
                                 "wrong.xml (Line 1) \n",
                             "Expected tag: Dialog. Read tag: Dailog. \n"})},
        {"a data pool", [&]() { Thrown([&]() { CGUIDataPool::ReadDataPoolFromFile(akNames[1]); }); },
         Found("cut.pool",
               {NotFound("cut.pool"), "ERROR: CGUIDataPool::ReadDataPoolFromFile: Could not load file 'cut.pool'.\n",
                "ERROR: CGUIDataPool::ReadDataPoolFromFile: Error while reading DataPool from file.\n",
                "ERROR: CGUIDataPool::ReadDataPoolFromFile: Caught a streaming exception. " + kProblem +
                    "cut.pool (Line 3) \n"})},
        {"properties", [&]() { Thrown([&]() { kProperties.ReadGlobalPropertiesFromFile(akNames[2]); }); },
         Found("cut.props", {NotFound("cut.props"),
                             "ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Could not open file cut.props.\n",
                             "ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Could not read properties.\n",
                             "ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Caught a streaming exception. " +
                                 kProblem + "cut.props (Line 3) \n"})},
        {"animations", [&]() { Thrown([&]() { kAnimations.ReadAnimationsFromFile(akNames[3]); }); },
         Found("cut.anim",
               {NotFound("cut.anim"),
                "ERROR: CGUIAnimationHandler::ReadAnimationsFromFile: Could not load file 'cut.anim'.\n",
                "ERROR: CGUIAnimationHandler::ReadAnimationsFromFile: Error while streaming the animation file.\n",
                "ERROR: CGUIAnimationHandler::ReadAnimationsFromFile: Caught a streaming exception. " + kProblem +
                    "cut.anim (Line 3) \n"})},
        // Its report is followed by an empty line.
        {"a list of resources",
         [&]() { Thrown([&]() { Resources().RegisterGeneralResourcesFromFile(akNames[5]); }); },
         Found("cut.list",
               {NotFound("cut.list"),
                "ERROR: CGUIResourceManager::RegisterGeneralResourcesFromFile: Could not load file 'cut.list'.\n",
                "ERROR: CGUIResourceManager::RegisterGeneralResourcesFromFile: Could not read general resources.\n",
                "\n",
                "ERROR: CGUIResourceManager::RegisterGeneralResourcesFromFile: Caught a streaming exception. " +
                    kProblem + "cut.list (Line 3) \n"})},
    };
    for (const auto& r : ckRows)
    {
        SCOPED_TRACE(r.pcName);
        // Whole or the loader's own on every heap up to where the report and its
        // line find room, and the report said whole on some.
        EXPECT_TRUE(DryHeapLines::WalkDryHeaps(r.kWhole, r.fnLoad, {}, 1200)) << r.kWhole.back();
    }
}

// An animation file at fault, and a dialog file of another version, are said in
// whole lines on every heap, by the loader and by what it calls (the records, the
// chains, the reader): where a line finds no room, its caller's own line that its
// text did not fit. (Lines joined on the heap lost their pieces: "ERROR: .",
// "ERROR:  is already in use; ...", "ERROR: 4Steptime').", "ERROR:  -1.", a
// version line without its class; others were the log's own "did not fit" line
// in place of the loader's; and the line of a chain's invalid type ran into the
// next. An animation or a chain the handler could not register was lost, and a
// chain that could not observe its member read it after it was freed.)
TEST_F(OneCauseOneLine, AnAnimationFileAtFaultIsSaidInWholeLinesOnADryHeap)
{
    // A move record of ID 9 and class version kVersion, its step time under kStepTag.
    const auto Move = [](const std::string& kVersion, const std::string& kStepTag) {
        return "<GUIAnimationMove><AnimationClassID>-1</AnimationClassID><ClassVersion>" + kVersion +
               "</ClassVersion><ClassVersion>2</ClassVersion><GUIAnimation><AnimationID>9</AnimationID><" + kStepTag +
               ">0</" + kStepTag +
               "><Duration>100</Duration><AnimatedObject>0</AnimatedObject><DeleteAfterFinish>false"
               "</DeleteAfterFinish></GUIAnimation><GUIAnimationMove><XPosition><EasingType>1</EasingType><StartPos>0"
               "</StartPos><TargetPos>10</TargetPos></XPosition><YPosition><EasingType>0</EasingType><StartPos>0"
               "</StartPos><TargetPos>0</TargetPos></YPosition></GUIAnimationMove></GUIAnimationMove>\n";
    };
    const std::string kMove = Move("3", "StepTime");
    // The counts on line 3, a record a line from line 4, the chains after them.
    const auto File = [](const std::string& kCount, const std::string& kRecords, const std::string& kChains) {
        return "<Animations>\n<FileVersion>1</FileVersion>\n<AnimationCount>" + kCount + "</AnimationCount>\n" +
               kRecords + "<AnimationChainCount>" + (kChains.empty() ? "0" : "1") + "</AnimationChainCount>\n" +
               kChains + "</Animations>\n";
    };
    // A chain whose one member is the animation of ID 9.
    const auto Chain = [](const std::string& kVersion, const std::string& kType, const std::string& kCount) {
        return "<AnimationChain><ClassVersion>" + kVersion + "</ClassVersion><ChainType>" + kType +
               "</ChainType><AnimationChainID>1</AnimationChainID><CyclicAnimation>false</CyclicAnimation>"
               "<NofAnimations>" +
               kCount +
               "</NofAnimations><Animation><AnimationID>9</AnimationID><AnimationOffset>0</AnimationOffset>"
               "</Animation></AnimationChain>\n";
    };
    m_kImage.Install(
        {{"twice.anim", File("2", kMove + kMove, "")},
         {"unknown.anim", File("1", "<GUIAnimationX><AnimationClassID>22</AnimationClassID></GUIAnimationX>\n", "")},
         {"misspelt.anim", File("1", Move("3", "Steptime"), "")},
         {"newer.anim", File("1", Move("9", "StepTime"), "")},
         {"negative.anim", File("-1", "", "")},
         {"huge.anim", File("1000000", "", "")},
         {"slots.anim",
          File("1",
               "<GUIAnimationStdGUIObject><AnimationClassID>-5</AnimationClassID><ClassVersion>1</ClassVersion>"
               "<ClassVersion>2</ClassVersion><GUIAnimation><AnimationID>5</AnimationID><StepTime>0</StepTime>"
               "<Duration>100</Duration><AnimatedObject>0</AnimatedObject><DeleteAfterFinish>false"
               "</DeleteAfterFinish></GUIAnimation><GUIAnimationStdGUIObject><NumOfAttr>6</NumOfAttr>\n",
               "")},
         {"chainnewer.anim", File("1", kMove, Chain("3", "1", "1"))},
         {"chaintype.anim", File("1", kMove, Chain("2", "5", "1"))},
         {"chainnegative.anim", File("1", kMove, Chain("2", "1", "-1"))},
         {"version.xml", "<Dialog>\n<FileVersion>7</FileVersion>\n<Root>"}});
    CGUIStreamReaderXML kReader;
    CGUIAnimationHandler& kAnimations = CGUIComponentManager::GetInstance().GetAnimationHandler();
    CGUIFactoryManager& kFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    const eC_String akNames[] = {"twice.anim",     "unknown.anim",       "misspelt.anim", "newer.anim",
                                 "negative.anim",  "huge.anim",          "slots.anim",    "chainnewer.anim",
                                 "chaintype.anim", "chainnegative.anim", "version"};
    // Made before the heap is made small; the load's own step captures no more
    // than a function keeps without the heap.
    const auto Load = [&kAnimations](const eC_String& kName) {
        return std::function<void()>([&kAnimations, &kName]() {
            Thrown([&kAnimations, &kName]() { kAnimations.ReadAnimationsFromFile(kName); });
        });
    };
    const std::string kHandler = "ERROR: CGUIAnimationHandler::ReadFromStream: ";
    const std::string kRecords = "ERROR: CGUIFactoryManager::LoadAnimationFromStream: ";
    const std::string kChains = "ERROR: CGUIAnimationChain::ReadFromStream: ";
    const std::string kIDInUse = "ERROR: CGUIAnimationHandler::ReadFromStream: AnimationID 9 is already in use; "
                                 "lookups by this ID find the animation registered first.\n";
    // Every whole line on the way to the row's own, which is last: the file's,
    // the records' (a record whose object finds no room is said as a class the
    // factories do not know; the animations of earlier loads stay, so that ID 9
    // is in use), the reader's and the chain's where the heap runs short.
    const auto Animations = [&](const std::string& kName, const Lines_t& kOwn) {
        const std::string kLoader = "ERROR: CGUIAnimationHandler::ReadAnimationsFromFile: ";
        Lines_t kLines = {NotFound(kName),
                          kLoader + "Could not load file '" + kName + "'.\n",
                          kLoader + "Error while streaming the animation file.\n",
                          kRecords + "Could not load animation from streaming file.\n",
                          kRecords + "Invalid animation ID -1.\n",
                          kRecords + "Invalid animation ID -5.\n",
                          kIDInUse,
                          "ERROR: CGUIStreamReaderXML::DeleteCommentTag: Out of memory.\n",
                          "ERROR: CGUIStreamReaderXML::Store: Out of memory for the read buffer.\n",
                          "ERROR: CGUIAnimationChain::AddAnimation: No memory for animation 9; the chain goes on "
                          "without it.\n"};
        for (const std::string kLine : {"3", "4", "5", "6"})
        {
            kLines.push_back(kLoader + "Caught a streaming exception. Problem encountered while streaming file " +
                             kName + " (Line " + kLine + ") \n");
            for (const std::string kClass : {"-1", "-5"})
                kLines.push_back(kRecords + "The animation of class " + kClass +
                                 " is refused: its record could not be read at line " + kLine + ".\n");
        }
        kLines.insert(kLines.end(), kOwn.begin(), kOwn.end());
        return Found(kName, kLines);
    };
    const struct
    {
        const char* pcName;
        std::function<void()> fnLoad;
        // Every whole line on the way, the row's own last.
        Lines_t kWhole;
    } ckRows[] = {
        {"an ID in use", Load(akNames[0]), Animations("twice.anim", {kIDInUse})},
        {"an unknown animation class", Load(akNames[1]),
         Animations("unknown.anim", {kRecords + "Invalid animation ID 22.\n"})},
        {"a record that breaks", Load(akNames[2]),
         Animations("misspelt.anim", {kRecords + "The animation of class -1 is refused: its record could not be read "
                                                 "at line 4 (expected tag 'StepTime', read tag 'Steptime').\n"})},
        // Where the class's tag found no room, the header's reader says so.
        {"a newer record", Load(akNames[3]),
         Animations("newer.anim",
                    {"ERROR: CGUIStreamableObject::ReadStreamingHeader: The text of a line did not fit into the free "
                     "memory.\n",
                     "ERROR: GUIAnimationMove::ReadFromStream: Incompatible class version! Current version is 3, read "
                     "version is 9.\n"})},
        {"a negative count", Load(akNames[4]),
         Animations("negative.anim", {kHandler + "Negative AnimationCount -1.\n"})},
        {"a count beyond the file", Load(akNames[5]),
         Animations("huge.anim", {kHandler + "Count 1000000 does not fit into the 60 bytes left in the file.\n"})},
        {"six attributes of five", Load(akNames[6]),
         Animations("slots.anim",
                    {"ERROR: CGUIAnimationStdGUIObject::ReadFromStream: NumOfAttr 6 exceeds the five attribute "
                     "slots.\n"})},
        {"a newer chain", Load(akNames[7]),
         Animations("chainnewer.anim",
                    {kChains + "Incompatible class version! Current version is 2, read version is 3.\n"})},
        {"a chain of an invalid type", Load(akNames[8]),
         Animations("chaintype.anim", {kChains + "Read invalid chain type. Using CHAINED_ANIMATION as default\n"})},
        {"a negative member count", Load(akNames[9]),
         Animations("chainnegative.anim", {kChains + "Negative NofAnimations -1.\n"})},
        {"a dialog of another file version", [&]() { Thrown([&]() { kFactories.LoadDialogFromFile(akNames[10]); }); },
         Found("version.xml", {NotFound("version.xml"), NotFound("version"),
                               "ERROR: CGUIFactoryManager::LoadDialogFromFile: Could not open file 'version'.\n",
                               "ERROR: CGUIFactoryManager::LoadDialogFromFile: Invalid file version 7.\n"})},
    };
    for (const auto& r : ckRows)
    {
        SCOPED_TRACE(r.pcName);
        EXPECT_TRUE(DryHeapLines::WalkDryHeaps(r.kWhole, r.fnLoad, {}, 1200)) << r.kWhole.back();
    }
}
