/*
 * Tests the FreeType font wrapper against ReferenceFont, which runs FreeType directly on the same
 * font file. The tests cover face sharing between fonts, the font table, logs for bad IDs and
 * fonts, metric rounding, widths with kerning and spacing, glyph placement under four rotations,
 * heap use, and text on the host display. The fixture loads the font resource image into the
 * resource file handler and installs recording graphics and font wrappers, whose m_kCalls and
 * m_kGlyphs hold what reached them. Fonts are registered with the resource manager before SetFont
 * or LoadFont is called. TearDown deletes the resource manager and both wrappers, then checks that
 * no resource file is left open.
 */
#include "wrappers/FntWrapFreeType.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/eC_Memory.h"
#include "comps/eC/code/eC_String.h"
#include "platform/host/HostKernel.h"
#include "platform/host/HostResources.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "tests/support/DryHeapLines.h"
#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/RecordingFntWrap.h"
#include "tests/support/RecordingGfxWrap.h"
#include "tests/support/PixelReference.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestPng.h"
#include "platform/host/HostDisplay.h"
#include "wrappers/GfxEnvVDC0.h"
#include "wrappers/REdeDivovUVE.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
const char* const pcFont = "DejaVuSans.ttf";

// FreeType on its own, with the system's allocator and the font file from disk:
// what the wrapper's caches must reproduce.
class ReferenceFont
{
public:
    // uiIndex is the face's glyph index, used for kerning pairs. The advance is in whole pixels,
    // and iLeft and iTop are the bitmap's bearings from the pen and the baseline.
    struct Glyph
    {
        unsigned int uiIndex;
        int iAdvance;
        int iLeft;
        int iTop;
        unsigned int uiWidth;
        unsigned int uiHeight;
        std::vector<unsigned char> kCoverage;  // rows of uiWidth bytes
    };

    explicit ReferenceFont(unsigned int uiSize) : m_pkLibrary(nullptr), m_pkFace(nullptr)
    {
        EXPECT_EQ(0, FT_Init_FreeType(&m_pkLibrary));
        EXPECT_EQ(0, FT_New_Face(m_pkLibrary, KORVEL_TEST_FONT, 0, &m_pkFace));
        EXPECT_EQ(0, FT_Set_Pixel_Sizes(m_pkFace, uiSize, uiSize));
    }
    ~ReferenceFont()
    {
        FT_Done_Face(m_pkFace);
        FT_Done_FreeType(m_pkLibrary);
    }

    // FT_LOAD_NO_BITMAP makes FreeType render the outline even where the face has embedded
    // bitmaps. The 26.6 advance is rounded half up, so 610 becomes (610 + 32) >> 6 = 10. Rows are
    // copied without the pitch padding, so kCoverage holds exactly width × height bytes.
    Glyph Render(unsigned short usCode) const
    {
        Glyph kGlyph;
        kGlyph.uiIndex = FT_Get_Char_Index(m_pkFace, usCode);
        EXPECT_EQ(0, FT_Load_Glyph(m_pkFace, kGlyph.uiIndex, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP));
        const FT_GlyphSlot pkSlot = m_pkFace->glyph;
        kGlyph.iAdvance = static_cast<int>((pkSlot->advance.x + 32) >> 6);
        kGlyph.iLeft = pkSlot->bitmap_left;
        kGlyph.iTop = pkSlot->bitmap_top;
        kGlyph.uiWidth = pkSlot->bitmap.width;
        kGlyph.uiHeight = pkSlot->bitmap.rows;
        for (unsigned int j = 0; j < kGlyph.uiHeight; ++j)
            for (unsigned int i = 0; i < kGlyph.uiWidth; ++i)
                kGlyph.kCoverage.push_back(pkSlot->bitmap.buffer[j * pkSlot->bitmap.pitch + i]);
        return kGlyph;
    }

    // The pair's kerning in whole pixels, rounded up as the wrapper does.
    int Kerning(unsigned int uiLeft, unsigned int uiRight) const
    {
        FT_Vector kDelta = {0, 0};
        EXPECT_EQ(0, FT_Get_Kerning(m_pkFace, uiLeft, uiRight, FT_KERNING_DEFAULT, &kDelta));
        // (x + 63) >> 6 rounds up for either sign: 70 gives 2, and -70 gives -1.
        return static_cast<int>((kDelta.x + 63) >> 6);
    }

private:
    FT_Library m_pkLibrary;
    FT_Face m_pkFace;
};

// The glyph turned by quarter turns clockwise, pixel by pixel.
ReferenceFont::Glyph Turned(const ReferenceFont::Glyph& kGlyph, unsigned int uiQuarterTurns)
{
    // Each turn swaps width and height and reads from the previous result, so two turns give the
    // glyph upside down. A source 3 wide and 2 high becomes 2 wide and 3 high, and its top-left
    // pixel comes from the source's bottom-left.
    ReferenceFont::Glyph kResult = kGlyph;
    for (unsigned int n = 0; n < uiQuarterTurns; ++n)
    {
        const ReferenceFont::Glyph kSource = kResult;
        kResult.uiWidth = kSource.uiHeight;
        kResult.uiHeight = kSource.uiWidth;
        // Turning clockwise: the source's bottom row becomes the left column.
        for (unsigned int y = 0; y < kResult.uiHeight; ++y)
            for (unsigned int x = 0; x < kResult.uiWidth; ++x)
                kResult.kCoverage[y * kResult.uiWidth + x] =
                    kSource.kCoverage[(kSource.uiHeight - 1 - x) * kSource.uiWidth + y];
    }
    return kResult;
}

class FntWrapFreeTypeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_kImage = HostResources_Load(KORVEL_FONT_IMAGE);
        ASSERT_NE(nullptr, m_kImage.pubData);
        // Fonts are read from the resource image rather than the disk. The recording font wrapper
        // becomes the component manager's, and TearDown's DeleteInstance calls remove it and the
        // graphics wrapper.
        ASSERT_TRUE(Files().SetResourceData(m_kImage.pubData, m_kImage.uiSize));
        m_pkGfx = new RecordingGfxWrap();
        m_pkFnt = new RecordingGlyphFntWrap();
        CGUIComponentManager::GetInstance().SetFntWrap(m_pkFnt);
    }

    void TearDown() override
    {
        // The open-file count is checked only after the resource manager and both wrappers are
        // gone, so zero means deleting them closed every font file. The handler is then
        // de-initialised before its image is unloaded.
        CGUIResourceManager::DeleteInstance();
        CFntWrap::DeleteInstance();
        CGfxWrap::DeleteInstance();
        EXPECT_EQ(0u, Files().GetNumberOfOpenFiles());
        Files().DeInit();
        HostResources_Unload(&m_kImage);
    }

    static CGUIResourceFileHandler& Files() { return CGUIComponentManager::GetInstance().GetResourceFileHandler(); }
    static CGUIResourceManager& Resources() { return CGUIComponentManager::GetInstance().GetResourceManager(); }

    static void Register(FontResource_t eID, const char* pcPath, unsigned int uiSize, unsigned char ubStyle = 0)
    {
        Resources().RegisterFontResource(pcPath, eID, uiSize, static_cast<CFntWrap::GUIFont_t>(ubStyle), false);
    }

    // Width, height and number of characters of a text measured in the current font.
    struct Measure_t
    {
        float fWidth;
        float fHeight;
        unsigned int uiNumChars;
    };
    Measure_t Measure(const char* pcText, float fMaxWidth = FLT_MAX)
    {
        const eC_String kText(pcText);
        // The outputs start at -1, -1 and 99, so a value the wrapper never writes is not taken for
        // a real result.
        Measure_t kResult = {-1, -1, 99};
        m_pkFnt->RenderTextInternal(&kText, CFntWrap::TEXT_OPERATION_MEASURE, 0, 0, kResult.fWidth, kResult.fHeight,
                                    fMaxWidth, kResult.uiNumChars);
        return kResult;
    }

    HostResourceImage_t m_kImage;
    RecordingGfxWrap* m_pkGfx;
    RecordingGlyphFntWrap* m_pkFnt;
};
}  // namespace

TEST_F(FntWrapFreeTypeTest, FontsWithTheSameFileAndStyleShareOneFace)
{
    // Font 2 uses font 1's face only when both file and style match. GetReferencedFontID names the
    // font whose face is used, and the open-file count tells how many faces are open. The size-24
    // second font gives an ascender of 23 in all three cases; for the bold file that rests on its
    // matching vertical metrics.
    const struct
    {
        const char* pcName;
        const char* pcSecondPath;
        unsigned char ubSecondStyle;
        FontResource_t eSecondReferences;
        unsigned int uiOpenFaces;
    } akCases[] = {
        {"same file and style", pcFont, 0, 1, 1},
        {"another style", pcFont, 1, 2, 2},
        // The bold face has the same vertical metrics.
        {"another file", "DejaVuSans-Bold.ttf", 0, 2, 2},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        Register(1, pcFont, 16);
        Register(2, c.pcSecondPath, 24, c.ubSecondStyle);
        m_pkFnt->SetFont(1);
        m_pkFnt->SetFont(2);
        EXPECT_EQ(1, m_pkFnt->GetReferencedFontID(1));
        EXPECT_EQ(c.eSecondReferences, m_pkFnt->GetReferencedFontID(2));
        // The font stays the one asked for, with its own size.
        EXPECT_EQ(2, m_pkFnt->GetCurrentFont());
        EXPECT_EQ(23, m_pkFnt->GetAscender());
        EXPECT_EQ(c.uiOpenFaces, Files().GetNumberOfOpenFiles());
        // Unloading both fonts must close every face, so the next case starts with none open.
        m_pkFnt->UnloadFont(1);
        m_pkFnt->UnloadFont(2);
        EXPECT_EQ(0u, Files().GetNumberOfOpenFiles());
    }
}

TEST_F(FntWrapFreeTypeTest, LoadFontResolvesTheFaceWithoutOpeningIt)
{
    Register(1, pcFont, 16);
    Register(2, pcFont, 24);
    // LoadFont only settles which font's face to use: font 2 refers to font 1, yet no file is
    // open.
    m_pkFnt->LoadFont(1);
    m_pkFnt->LoadFont(2);
    EXPECT_EQ(1, m_pkFnt->GetReferencedFontID(2));
    EXPECT_EQ(0u, Files().GetNumberOfOpenFiles());

    // A font that shared an unloaded face resolves to a face of its own next time.
    m_pkFnt->UnloadFont(1);
    EXPECT_EQ(0, m_pkFnt->GetReferencedFontID(2));
    m_pkFnt->SetFont(2);
    EXPECT_EQ(2, m_pkFnt->GetReferencedFontID(2));
    EXPECT_EQ(23, m_pkFnt->GetAscender());
}

TEST_F(FntWrapFreeTypeTest, SetNOFFontsGrowsTheTableKeepingItsEntries)
{
    Register(1, pcFont, 16);
    m_pkFnt->SetFont(1);
    EXPECT_FALSE(m_pkFnt->SetNOFFonts(13));
    EXPECT_TRUE(m_pkFnt->SetNOFFonts(20));
    EXPECT_EQ(20u, m_pkFnt->GetNOFFonts());
    EXPECT_EQ(1, m_pkFnt->GetReferencedFontID(1));

    // Growing the table keeps font 1 and its reference. ID 17 comes back 0 without a log, while
    // 18, -3 and INT32_MIN are logged and also answered with 0.
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, m_pkFnt->GetReferencedFontID(17));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    const struct
    {
        FontResource_t eID;
    } akOutside[] = {{18}, {-3}, {INT32_MIN}};
    for (const auto& c : akOutside)
    {
        testing::internal::CaptureStdout();
        EXPECT_EQ(0, m_pkFnt->GetReferencedFontID(c.eID));
        EXPECT_EQ("ERROR: CFntWrapFreeType::GetReferencedFontID: The font id " + std::to_string(c.eID) +
                      " is invalid. Returning DUMMY_FONT. \n",
                  testing::internal::GetCapturedStdout());
    }
}

TEST_F(FntWrapFreeTypeTest, IllegalFontIDsAreLoggedAndThrownLeavingTheFont)
{
    Register(1, pcFont, 16);
    m_pkFnt->SetFont(1);
    // An illegal ID is logged and throws CGUIException, and font 1 stays current with its size-16
    // ascender of 15 and a nonzero width for "A".
    for (FontResource_t eID : {11, -3, INT32_MIN})
    {
        SCOPED_TRACE(eID);
        testing::internal::CaptureStdout();
        EXPECT_THROW(m_pkFnt->SetFont(eID), CGUIException);
        EXPECT_EQ("ERROR: CFntWrap::SetFont: Invalid font ID " + std::to_string(eID) + ".\n",
                  testing::internal::GetCapturedStdout());
        EXPECT_EQ(1, m_pkFnt->GetCurrentFont());
        EXPECT_EQ(15, m_pkFnt->GetAscender());
        EXPECT_GT(Measure("A").fWidth, 0.0f);
    }

    // No font: nothing is measured or drawn.
    m_pkFnt->SetFont(0);
    EXPECT_EQ(0, m_pkFnt->GetCurrentFont());
    const Measure_t kNone = Measure("A");
    EXPECT_EQ(0.0f, kNone.fWidth);
    EXPECT_EQ(0.0f, kNone.fHeight);
    const eC_String kText("A");
    m_pkFnt->Text(0, 0, &kText);
    EXPECT_TRUE(m_pkFnt->m_kGlyphs.empty());
}

TEST_F(FntWrapFreeTypeTest, MetricsRoundTheScaledDesignValuesUp)
{
    // DejaVu Sans: 2048 units per EM, ascender 1901, descender -483. A pixel size
    // N scales by N * 2048 (16.16), so a design value v becomes v * N / 32 in 26.6,
    // rounded half away from zero, and then rounded up to whole pixels.
    const struct
    {
        unsigned int uiSize;
        int iAscender;
        int iDescender;
        int iInternalLeading;
    } akCases[] = {
        // 594.06 -> 594 -> 10;  -150.94 -> -151 -> -2;  10 + 2 - 10
        {10, 10, -2, 2},
        // 950.5 -> 951 -> 15;  -241.5 -> -242 -> -3 (FreeType's own size says -4)
        {16, 15, -3, 2},
        // 1425.75 -> 1426 -> 23;  -362.25 -> -362 -> -5;  23 + 5 - 24
        {24, 23, -5, 4},
        // 1960.41 -> 1960 -> 31;  -498.09 -> -498 -> -7;  31 + 7 - 33
        {33, 31, -7, 5},
    };
    // IDs count up from 1 so each size gets a font of its own. The height of "x" is ascender minus
    // descender, so at size 16 it is 15 - (-3) = 18.
    FontResource_t eID = 1;
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.uiSize);
        Register(eID, pcFont, c.uiSize);
        m_pkFnt->SetFont(eID);
        EXPECT_EQ(c.iAscender, m_pkFnt->GetAscender());
        EXPECT_EQ(c.iDescender, m_pkFnt->GetDescender());
        EXPECT_EQ(c.iInternalLeading, m_pkFnt->GetInternalLeading());
        EXPECT_EQ(static_cast<float>(c.iAscender - c.iDescender), Measure("x").fHeight);
        ++eID;
    }
}

TEST_F(FntWrapFreeTypeTest, UnloadingTheCurrentFontLeavesNoFont)
{
    Register(1, pcFont, 16);
    Register(2, pcFont, 24);
    // In both cases font 2 uses font 1's face. Unloading either the font or that face leaves no
    // current font, zero metrics, zero width and no reference for the unloaded ID. Unloading 1 at
    // the end of each case closes the face, so the next case starts afresh.
    const struct
    {
        const char* pcName;
        FontResource_t eUnloaded;
    } akCases[] = {{"the font", 2}, {"the face it shares", 1}};
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        m_pkFnt->SetFont(1);
        m_pkFnt->SetFont(2);
        ASSERT_EQ(1, m_pkFnt->GetReferencedFontID(2));
        m_pkFnt->UnloadFont(c.eUnloaded);
        EXPECT_EQ(0, m_pkFnt->GetCurrentFont());
        EXPECT_EQ(0, m_pkFnt->GetAscender());
        EXPECT_EQ(0, m_pkFnt->GetDescender());
        EXPECT_EQ(0, m_pkFnt->GetInternalLeading());
        EXPECT_EQ(0, m_pkFnt->GetReferencedFontID(c.eUnloaded));
        EXPECT_EQ(0.0f, Measure("A").fWidth);
        m_pkFnt->UnloadFont(1);
    }
    EXPECT_EQ(0u, Files().GetNumberOfOpenFiles());
}

TEST_F(FntWrapFreeTypeTest, FontsThatCannotBeHadAreLogged)
{
    // Each case holds the whole log of LoadFont and then of SetFont. A missing file is logged by
    // both calls. A file that is not a font logs nothing at load and two lines when set. An
    // unregistered ID is logged differently by each call.
    const struct
    {
        const char* pcName;
        const char* pcPath;
        std::string kLoadLog;
        std::string kSetLog;
    } akCases[] = {
        {"missing file", "Missing.ttf", "ERROR: CGUIResourceFileHandler::Open: Could not find file 'Missing.ttf'.\n",
         "ERROR: CGUIResourceFileHandler::Open: Could not find file 'Missing.ttf'.\n"
         "ERROR: CFntWrapFreeType::LookupFont: Could not look up font with ID 1 in freetype cache. Freetype error "
         "81.\n"},
        {"no font", "NotAFont.ttf", "",
         "ERROR: CFreeTypeEnv::LoadRequestedFont: FreeType returned error code 2. Could not load font with id 1\n"
         "ERROR: CFntWrapFreeType::LookupFont: Unknown format for font-file. Maybe bitmap-font?\n"},
        {"not registered", nullptr, "ERROR: CFntWrapFreeType::LoadFont: Could not load font. No font registered for ID 1\n",
         "ERROR: CFntWrapFreeType::FindFontIDWithSameFont: The font for ID 1 was not registered. \n"},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        // A fresh font table for each case.
        CGUIResourceManager::DeleteInstance();
        if (c.pcPath)
            Register(1, c.pcPath, 16);
        testing::internal::CaptureStdout();
        m_pkFnt->LoadFont(1);
        EXPECT_EQ(c.kLoadLog, testing::internal::GetCapturedStdout());
        testing::internal::CaptureStdout();
        m_pkFnt->SetFont(1);
        EXPECT_EQ(c.kSetLog, testing::internal::GetCapturedStdout());
        // The font is current, but nothing is measured or drawn in it.
        EXPECT_EQ(1, m_pkFnt->GetCurrentFont());
        EXPECT_EQ(0.0f, Measure("A").fWidth);
        // However the font failed, no file may be left open.
        EXPECT_EQ(0u, Files().GetNumberOfOpenFiles());
        m_pkFnt->UnloadFont(1);
    }
}

// Those lines, on a heap of 1 to 700 bytes free: whole, or the caller's line for a
// text it could not make. (Their numbers were joined on the heap, and a line lost
// one there.)
TEST_F(FntWrapFreeTypeTest, FontsThatCannotBeHadAreSaidWholeOnADryHeap)
{
    const struct
    {
        const char* pcName;
        const char* pcPath;
        std::function<void()> fnStep;
        DryHeapLines::Lines_t kWhole;
    } akCases[] = {
        {"missing file", "Missing.ttf",
         [&]() {
             m_pkFnt->SetFont(1);
             m_pkFnt->UnloadFont(1);
         },
         {"ERROR: CGUIResourceFileHandler::Open: Could not find file 'Missing.ttf'.\n",
          "ERROR: CFntWrapFreeType::LookupFont: Out of memory.\n", "ERROR: out of memory id: 1!!\n",
          // Where the path's copy finds no room the font is taken for one not registered.
          "ERROR: CFntWrapFreeType::FindFontIDWithSameFont: The font for ID 1 was not registered. \n",
          "ERROR: CFntWrapFreeType::LookupFont: Could not look up font with ID 1 in freetype cache. Freetype error "
          "81.\n"}},
        {"not registered", nullptr, [&]() { m_pkFnt->LoadFont(1); },
         {"ERROR: CFntWrapFreeType::LoadFont: Could not load font. No font registered for ID 1\n"}},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        CGUIResourceManager::DeleteInstance();
        if (c.pcPath)
            Register(1, c.pcPath, 16);
        // The manager is made before the heap is made small.
        CGUIComponentManager::GetInstance().GetResourceManager();
        // kWhole lists the lines the step may print on a dry heap. WalkDryHeaps runs fnStep
        // against them, and the last listed line is shown when it fails.
        EXPECT_TRUE(DryHeapLines::WalkDryHeaps(c.kWhole, c.fnStep)) << c.kWhole.back();
        // Font 1 is unloaded whether or not the step loaded it, so the next case starts without it
        // in the wrapper's table.
        m_pkFnt->UnloadFont(1);
    }
}

TEST_F(FntWrapFreeTypeTest, WidthIsAdvancesKerningAndOneSpacingPerCharacter)
{
    const struct
    {
        const char* pcText;
        unsigned int uiSize;
        float fSpacing;
    } akCases[] = {
        {"AV", 16, 0.0f}, {"To be, or not", 16, 0.0f}, {"WAVE Ty.", 24, 2.0f}, {"x", 33, 1.5f}, {"  a  ", 10, 3.0f},
    };
    FontResource_t eID = 1;
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcText);
        const ReferenceFont kReference(c.uiSize);
        // The expected width adds each character's rounded advance plus the spacing, and the
        // kerning of each pair of consecutive glyph indices. So "x" at size 33 with spacing 1.5 is
        // x's advance plus 1.5. Leading and trailing spaces count like any other character.
        float fExpected = 0.0f;
        bool bKerned = false;
        unsigned int uiPrevious = 0;
        const std::string kText(c.pcText);
        for (char cCode : kText)
        {
            const ReferenceFont::Glyph kGlyph = kReference.Render(static_cast<unsigned char>(cCode));
            if (uiPrevious != 0)
            {
                const int iKerning = kReference.Kerning(uiPrevious, kGlyph.uiIndex);
                bKerned = bKerned || iKerning != 0;
                fExpected += static_cast<float>(iKerning);
            }
            fExpected += static_cast<float>(kGlyph.iAdvance) + c.fSpacing;
            uiPrevious = kGlyph.uiIndex;
        }
        // "AV" must kern; otherwise the comparison would hold even if kerning were ignored.
        if (kText == "AV")
        {
            EXPECT_TRUE(bKerned);
        }

        // Each case registers a new ID because sizes differ. RequiredSpace must agree with the
        // measuring pass in both width and height.
        Register(eID, pcFont, c.uiSize);
        m_pkFnt->SetFont(eID);
        m_pkFnt->SetFontSpacing(c.fSpacing);
        const Measure_t kMeasured = Measure(c.pcText);
        EXPECT_EQ(fExpected, kMeasured.fWidth);
        EXPECT_EQ(kText.size(), kMeasured.uiNumChars);
        float fWidth = 0;
        float fHeight = 0;
        const eC_String kString(c.pcText);
        m_pkFnt->RequiredSpace(&kString, fWidth, fHeight);
        EXPECT_EQ(fExpected, fWidth);
        EXPECT_EQ(kMeasured.fHeight, fHeight);
        ++eID;
    }
}

TEST_F(FntWrapFreeTypeTest, MeasuringStopsAtTheFirstCharacterBeyondTheWidth)
{
    Register(1, pcFont, 16);
    m_pkFnt->SetFont(1);
    m_pkFnt->SetFontSpacing(1.0f);
    const ReferenceFont kReference(16);
    const int iAdvance = kReference.Render('o').iAdvance;
    const float fStep = static_cast<float>(iAdvance) + 1.0f;
    // The width includes the advance of the character that passed the limit.
    const struct
    {
        float fMaxWidth;
        unsigned int uiNumChars;
        float fWidth;
    } akCases[] = {
        {2 * fStep + static_cast<float>(iAdvance), 3, 3 * fStep + static_cast<float>(iAdvance)},
        {2 * fStep + static_cast<float>(iAdvance) - 0.5f, 2, 2 * fStep + static_cast<float>(iAdvance)},
        {0, 0, static_cast<float>(iAdvance)},
    };
    // A character fits while the width up to its advance, without its own spacing, stays within
    // the limit. With advance a, the third 'o' reaches 2(a + 1) + a exactly: three fit, and the
    // fourth reports 3(a + 1) + a. Half a pixel less stops at the third, and a limit of 0 stops at
    // the first with width a.
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.fMaxWidth);
        const Measure_t kMeasured = Measure("oooo", c.fMaxWidth);
        EXPECT_EQ(c.uiNumChars, kMeasured.uiNumChars);
        EXPECT_EQ(c.fWidth, kMeasured.fWidth);
    }
}

TEST_F(FntWrapFreeTypeTest, TheSpaceAdvanceIsCachedPerFont)
{
    Register(1, pcFont, 16);
    m_pkFnt->SetFont(1);
    const CFntWrapFreeType::FreeTypeFontEntry_t* pkEntry = m_pkFnt->Entry(1);
    ASSERT_NE(nullptr, pkEntry);
    // -1 means the space advance is not yet known. Measuring a text with a space fills it with the
    // rendered space's advance.
    EXPECT_EQ(-1, pkEntry->iSpaceAdvance);
    Measure("a b");
    EXPECT_EQ(ReferenceFont(16).Render(' ').iAdvance, pkEntry->iSpaceAdvance);

    // From now on spaces take the cached advance without a glyph lookup.
    m_pkFnt->Entry(1)->iSpaceAdvance = 100;
    EXPECT_EQ(200.0f, Measure("  ").fWidth);
    // It belongs to the font, not to the face it shares.
    Register(2, pcFont, 24);
    m_pkFnt->SetFont(2);
    // Font 2 uses font 1's face, but its own entry was not touched, so one space at size 24
    // measures its real advance and not 100.
    EXPECT_EQ(ReferenceFont(24).Render(' ').iAdvance, Measure(" ").fWidth);
}

TEST_F(FntWrapFreeTypeTest, MeasuringNeverCallsTheGraphicsWrapper)
{
    Register(1, pcFont, 16);
    m_pkFnt->SetFont(1);
    const eC_String kText("Quarter turns");
    // Every rotation is tried with RequiredSpace and both forms of FittingNumChars. None of them
    // may reach the graphics wrapper or record a glyph.
    for (unsigned char ubRotation = 0; ubRotation < 4; ++ubRotation)
    {
        m_pkFnt->SetTextRotation(static_cast<CFntWrap::TextRotation_t>(ubRotation));
        float fWidth = 0;
        float fHeight = 0;
        m_pkFnt->RequiredSpace(&kText, fWidth, fHeight);
        unsigned int uiNumChars = 0;
        m_pkFnt->FittingNumChars(&kText, 40, uiNumChars, false);
        m_pkFnt->FittingNumChars(&kText, 40, uiNumChars, true);
    }
    EXPECT_TRUE(m_pkGfx->m_kCalls.empty());
    EXPECT_TRUE(m_pkFnt->m_kGlyphs.empty());

    // Drawing turned text borrows working memory for each visible glyph only.
    m_pkFnt->SetTextRotation(CFntWrap::TEXT_ROTATION_90);
    const eC_String kTwo("a b");
    m_pkFnt->Text(0, 0, &kTwo);
    // "a b" has two visible glyphs and the space takes no working memory. That gives two get and
    // release pairs, each released before the next is taken.
    EXPECT_EQ((std::vector<std::string>{"GetWorkingMemory", "ReleaseWorkingMemory", "GetWorkingMemory",
                                        "ReleaseWorkingMemory"}),
              m_pkGfx->Names());
    EXPECT_EQ(2u, m_pkFnt->m_kGlyphs.size());
}

TEST_F(FntWrapFreeTypeTest, GlyphsReachTheGraphicsWrappersGlyphBlit)
{
    Register(1, pcFont, 16);
    m_pkFnt->SetFont(1);
    {
        // GetGlyphMetrics must report the bitmap size FreeType renders for 'A'.
        const ReferenceFont::Glyph kA = ReferenceFont(16).Render('A');
        CFntWrap::GlyphMetrics_t kMetrics = {-1, -1};
        m_pkFnt->GetGlyphMetrics('A', kMetrics);
        EXPECT_EQ(static_cast<float>(kA.uiWidth), kMetrics.fWidth);
        EXPECT_EQ(static_cast<float>(kA.uiHeight), kMetrics.fHeight);
    }
    CGUIImageData kData;
    kData.SetMemoryType(CGUIImageData::MEMORY_BORROWED);
    kData.SetWidth(3);
    kData.SetHeight(4);
    // The qualified call runs the wrapper's own RenderGlyphToScreen instead of the recording
    // override. The 3 × 4 image at (5, 6) becomes one BlitImgExt into the rectangle from (5, 6) to
    // (8, 10).
    m_pkFnt->CFntWrapFreeType::RenderGlyphToScreen(5, 6, kData);
    ASSERT_EQ(1u, m_pkGfx->m_kCalls.size());
    EXPECT_EQ("BlitImgExt", m_pkGfx->m_kCalls[0].kWhat);
    EXPECT_EQ("5,6,8,10", RectText(m_pkGfx->m_kCalls[0].kRect));
}

TEST_F(FntWrapFreeTypeTest, RotationsPlaceAndTurnEveryGlyph)
{
    const unsigned int uiSize = 24;
    Register(1, pcFont, uiSize);
    m_pkFnt->SetFont(1);
    m_pkFnt->SetFontSpacing(1.0f);
    const float fAscender = static_cast<float>(m_pkFnt->GetAscender());
    const ReferenceFont kReference(uiSize);
    const std::string kText = "AVg, j";
    const float fX = 300;
    const float fY = 200;

    // The reference glyphs with their pen positions; spaces draw nothing.
    std::vector<ReferenceFont::Glyph> kGlyphs;
    std::vector<float> kPens;
    float fPen = 0;
    unsigned int uiPrevious = 0;
    // Pens follow the measuring rule with spacing 1: kerning between consecutive glyph indices
    // before a glyph, then its advance plus 1 after it. A glyph without coverage, the space here,
    // still moves the pen but is not among the expected drawn glyphs.
    for (char cCode : kText)
    {
        const ReferenceFont::Glyph kGlyph = kReference.Render(static_cast<unsigned char>(cCode));
        if (uiPrevious != 0)
            fPen += static_cast<float>(kReference.Kerning(uiPrevious, kGlyph.uiIndex));
        if (!kGlyph.kCoverage.empty())
        {
            kGlyphs.push_back(kGlyph);
            kPens.push_back(fPen);
        }
        fPen += static_cast<float>(kGlyph.iAdvance) + 1.0f;
        uiPrevious = kGlyph.uiIndex;
    }

    for (unsigned int uiRotation = 0; uiRotation < 4; ++uiRotation)
    {
        SCOPED_TRACE(uiRotation);
        m_pkFnt->m_kGlyphs.clear();
        m_pkFnt->SetTextRotation(static_cast<CFntWrap::TextRotation_t>(uiRotation));
        const eC_String kString(kText.c_str());
        m_pkFnt->Text(fX, fY, &kString);
        ASSERT_EQ(kGlyphs.size(), m_pkFnt->m_kGlyphs.size());
        for (size_t n = 0; n < kGlyphs.size(); ++n)
        {
            SCOPED_TRACE(n);
            const ReferenceFont::Glyph& kGlyph = kGlyphs[n];
            const float fP = kPens[n];
            const float fL = static_cast<float>(kGlyph.iLeft);
            // fDrop is how far the glyph's top lies below the line's top, the ascender less the
            // top bearing. With ascender 23 and top 17, the glyph starts 6 pixels down.
            const float fDrop = fAscender - static_cast<float>(kGlyph.iTop);
            const float fW = static_cast<float>(kGlyph.uiWidth);
            const float fH = static_cast<float>(kGlyph.uiHeight);
            // Rotation 1 runs downwards, 3 upwards, 2 leftwards upside down.
            const float afExpectedX[] = {fX + fP + fL, fX - fDrop - fH, fX - fP - (fW + fL), fX + fDrop};
            const float afExpectedY[] = {fY + fDrop, fY + fP, fY - fH - fDrop, fY - fP - fW};
            const RecordingGlyphFntWrap::Glyph& kDrawn = m_pkFnt->m_kGlyphs[n];
            EXPECT_EQ(afExpectedX[uiRotation], kDrawn.fX);
            EXPECT_EQ(afExpectedY[uiRotation], kDrawn.fY);
            // Each drawn bitmap must be the reference glyph turned by as many quarter turns as the
            // rotation's number, with width and height swapped for 1 and 3.
            const ReferenceFont::Glyph kTurned = Turned(kGlyph, uiRotation);
            EXPECT_EQ(kTurned.uiWidth, kDrawn.uiWidth);
            EXPECT_EQ(kTurned.uiHeight, kDrawn.uiHeight);
            EXPECT_TRUE(kTurned.kCoverage == kDrawn.kCoverage);
        }
    }
}

TEST_F(FntWrapFreeTypeTest, FreeTypeLivesInTheKernelHeapAndLeavesWithTheWrapper)
{
    // The fixture's wrapper goes first.
    CFntWrap::DeleteInstance();
    const eC_String kText("The quick brown fox");
    // The free heap is sampled while no font wrapper exists. Making one must take kernel heap, and
    // deleting the resource manager and the wrapper must give back exactly this much.
    const size_t uiFree = xPortGetFreeHeapSize();

    CFntWrapFreeType* pkWrap = new CFntWrapFreeType(16384, 10, 10);
    CGUIComponentManager::GetInstance().SetFntWrap(pkWrap);
    EXPECT_LT(xPortGetFreeHeapSize(), uiFree);
    Register(1, pcFont, 16);
    pkWrap->SetFont(1);
    float fWidth = 0;
    float fHeight = 0;
    pkWrap->RequiredSpace(&kText, fWidth, fHeight);
    EXPECT_GT(fWidth, 0.0f);
    CGUIResourceManager::DeleteInstance();
    CFntWrap::DeleteInstance();
    EXPECT_EQ(uiFree, xPortGetFreeHeapSize());

    // Without memory the wrapper cannot be made, and leaves nothing behind.
    {
        testing::internal::CaptureStdout();
        // The guard uses up the free heap, so the constructor must throw and give back whatever it
        // had taken. Its log is captured only to keep it out of the test output.
        HeapBudgetGuard kGuard;
        kGuard.Exhaust();
        bool bThrown = false;
        try
        {
            CFntWrapFreeType kWrap(16384, 10, 10);
        }
        catch (const CGUIException&)
        {
            bThrown = true;
        }
        kGuard.Restore();
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(bThrown);
    }
    EXPECT_EQ(uiFree, xPortGetFreeHeapSize());
    // A fresh recording wrapper is installed for TearDown to delete, since this test removed the
    // fixture's.
    m_pkFnt = new RecordingGlyphFntWrap();
    CGUIComponentManager::GetInstance().SetFntWrap(m_pkFnt);
}

// FreeType's cache manager does not clear the count of bytes its caches hold where it
// takes its block. From a block that held other data it counted a cache that never fits,
// and every glyph was rendered anew at each use: text took several times as long,
// depending on what the heap handed out. The wrapper gives FreeType cleared blocks.
TEST_F(FntWrapFreeTypeTest, GlyphsStayCachedWhateverTheHeapHandsOut)
{
    CFntWrap::DeleteInstance();
    // Blocks of every small size, filled and given back, so that FreeType's come from
    // used memory (the sanitizer's allocator fills new blocks anyway).
    {
        std::vector<void*> kBlocks;
        // Four blocks of each size from 8 to 2048 bytes, in steps of 8, are filled with 0xA5 and
        // then freed. FreeType's later blocks of those sizes then come from dirty memory.
        for (size_t uiSize = 8; uiSize <= 2048; uiSize += 8)
            for (int i = 0; i < 4; ++i)
                if (void* pvBlock = eC_Malloc(uiSize))
                {
                    std::memset(pvBlock, 0xA5, uiSize);
                    kBlocks.push_back(pvBlock);
                }
        for (void* pvBlock : kBlocks)
            eC_Free(pvBlock);
    }
    CFntWrapFreeType* pkWrap = new CFntWrapFreeType(16384, 10, 10);
    CGUIComponentManager::GetInstance().SetFntWrap(pkWrap);
    Register(1, pcFont, 16);
    pkWrap->SetFont(1);
    const eC_String kText("Glyphs 0123 fit");
    float fWidth = 0;
    float fHeight = 0;
    pkWrap->RequiredSpace(&kText, fWidth, fHeight);
    ASSERT_GT(fWidth, 0.0f);
    // Cached glyphs need no memory: a glyph rendered again would allocate its bitmap.
    const size_t uiAllocations = HostHeap_GetAllocationCount();
    for (int i = 0; i < 3; ++i)
        pkWrap->RequiredSpace(&kText, fWidth, fHeight);
    EXPECT_EQ(uiAllocations, HostHeap_GetAllocationCount());

    CGUIResourceManager::DeleteInstance();
    CFntWrap::DeleteInstance();
    // The font table is gone, and a recording wrapper replaces this one for TearDown.
    m_pkFnt = new RecordingGlyphFntWrap();
    CGUIComponentManager::GetInstance().SetFntWrap(m_pkFnt);
}

namespace
{
// The wrapper on the board's display, drawing a scene in each redrawn rectangle.
class SceneWrap : public REdeDivovUVE
{
public:
    explicit SceneWrap(CGfxEnv* pkGfxEnv) : REdeDivovUVE(pkGfxEnv) {}
    std::function<void(SceneWrap&)> m_fnScene;
    using CGfxWrap::FilledRect;

protected:
    // Each redraw runs the scene with this wrapper; the scene ignores the rectangle and paints the
    // whole screen.
    void StartHandleDraw(const CGUIRect&) override
    {
        if (m_fnScene)
            m_fnScene(*this);
    }
};

// Keeps the top 5, 6 and 5 bits of red, green and blue of an 0xAARRGGBB colour and drops alpha.
// 0xFF203040 gives red 4, green 12 and blue 8, which is 0x2188.
uint16_t Opaque565(uint32_t uiColor)
{
    return static_cast<uint16_t>(((uiColor >> 19) & 0x1F) << 11 | ((uiColor >> 10) & 0x3F) << 5 |
                                 ((uiColor >> 3) & 0x1F));
}
}  // namespace

// A string drawn through the graphics wrapper reaches the shown frame as FreeType's
// own glyphs, placed by their bearings, advances and kerning on the font's ascender
// and painted in the foreground colour by the display's colour-mask rule.
TEST(FntWrapFreeTypeOnTheBoard, TextOnTheDisplayIsFreeTypesGlyphsPaintedByTheColourMaskRule)
{
    TestClock kClock;
    const unsigned int W = HOST_LCD_WIDTH, H = HOST_LCD_HEIGHT;
    HostResourceImage_t kImage = HostResources_Load(KORVEL_FONT_IMAGE);
    ASSERT_NE(nullptr, kImage.pubData);
    CGUIResourceFileHandler& kFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    ASSERT_TRUE(kFiles.SetResourceData(kImage.pubData, kImage.uiSize));
    // The graphics environment is replaced by a VDC0 one in RGB565 at the display's size. Its
    // layers are set up before the wrapper creates its screen and before the font wrapper exists.
    CGUIComponentManager::GetInstance().DeleteGfxEnv();
    ASSERT_TRUE(CGfxEnvVDC0::CreateInstance(1, CGUICommonEnums::IMAGE_TYPE_RGB565, W, H, 2, RZAFrameBuffers, false));
    CGfxEnv& kEnv = CGUIComponentManager::GetInstance().GetGfxEnv();
    kEnv.InitLayers();
    SceneWrap* pkGfx = new SceneWrap(&kEnv);
    pkGfx->CreateScreen();
    ASSERT_TRUE(CFntWrapFreeType::CreateInstance(16384, 10, 10));
    const unsigned int uiSize = 23;
    CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(pcFont, 1, uiSize,
                                                                                 CFntWrap::FNT_NORMAL, false);
    pkGfx->SetFont(1);
    const int iAscender = pkGfx->GetAscender();
    ASSERT_GT(iAscender, 0);

    const char* const pcText = "AVoWa, Tj!";
    const eC_String kText(pcText);
    const uint32_t uiBackground = 0xFF203040u, uiInk = 0xFFF0E0A0u;
    // The fractional origin checks that glyphs land where the expected frame puts them, at the
    // truncated sums of origin, pen and bearing.
    const float fX = 100.6f, fY = 200.3f;
    const CGUIRect kScreen(0, 0, float(W), float(H));
    pkGfx->m_fnScene = [&](SceneWrap& g) {
        g.SetCliprect(kScreen);
        g.SetForegroundColor(uiBackground);
        g.FilledRect(kScreen);
        g.SetForegroundColor(uiInk);
        g.Text(fX, fY, &kText);
    };
    pkGfx->InvalidateRect(kScreen);
    pkGfx->RedrawGUI();

    // The expected frame starts as the background, and each glyph mixes the ink in by its coverage
    // through Weight6Even. The glyph's left edge is int(fX + pen + left) and its top is int(fY +
    // ascender - top). Kerning is added only when both glyph indices are nonzero, and no spacing
    // is added.
    std::vector<uint16_t> kExpected(size_t(W) * H, Opaque565(uiBackground));
    const ReferenceFont kFont(uiSize);
    int iPen = 0;
    unsigned int uiPrevious = 0;
    for (const char* pc = pcText; *pc; ++pc)
    {
        const ReferenceFont::Glyph kGlyph = kFont.Render(static_cast<unsigned char>(*pc));
        if (uiPrevious != 0 && kGlyph.uiIndex != 0)
            iPen += kFont.Kerning(uiPrevious, kGlyph.uiIndex);
        uiPrevious = kGlyph.uiIndex;
        const int iLeft = static_cast<int>(fX + float(iPen) + float(kGlyph.iLeft));
        const int iTop = static_cast<int>(fY + float(iAscender - kGlyph.iTop));
        for (unsigned int j = 0; j < kGlyph.uiHeight; ++j)
            for (unsigned int i = 0; i < kGlyph.uiWidth; ++i)
            {
                uint16_t& usPixel = kExpected[size_t(iTop + int(j)) * W + size_t(iLeft + int(i))];
                usPixel = static_cast<uint16_t>(PixelRef::Loops::Mix565(
                    usPixel, Opaque565(uiInk), PixelRef::Loops::Weight6Even(kGlyph.kCoverage[j * kGlyph.uiWidth + i])));
            }
        iPen += kGlyph.iAdvance;
    }

    size_t uiInked = 0;
    for (uint16_t usPixel : kExpected)
        uiInked += usPixel != Opaque565(uiBackground);
    // More than 500 pixels off the background shows the expected text really covers ground, so a
    // match is not between two blank frames.
    EXPECT_GT(uiInked, 500u);
    EXPECT_EQ(0, CountShownFrameDifferences(kExpected, W, H));

    // Objects go in reverse order of making: fonts and wrappers, then the environment and the
    // display, and last the handler before its image is unloaded.
    CGUIResourceManager::DeleteInstance();
    CFntWrap::DeleteInstance();
    CGfxWrap::DeleteInstance();
    CGfxEnv::DeleteInstance();
    HostDisplay_Stop();
    kFiles.DeInit();
    HostResources_Unload(&kImage);
}

// The one-pass measures and the drawing of a part give exactly what the string
// measures and the whole text's drawing give, kerning and spacing included.
TEST_F(FntWrapFreeTypeTest, PartsMeasureAndDrawAsTheWholeText)
{
    const eC_String kText("AVAWATo Ty. Wa, LTAV VA yo");
    const unsigned int uiLength = kText.GetLength();
    Register(1, pcFont, 16);
    m_pkFnt->SetFont(1);
    // A spacing of 0.1 rounds in every sum: the parts sum in the whole text's order.
    for (const float fSpacing : {0.0f, 1.5f, 0.1f})
    {
        SCOPED_TRACE(fSpacing);
        m_pkFnt->SetFontSpacing(fSpacing);
        // kPrefixes[n] is RequiredSpace's width of the first n characters; index 0 stays 0 for the
        // empty prefix.
        std::vector<float> kPrefixes(uiLength + 1, 0.0f);
        float fHeight = 0.0f;
        for (unsigned int n = 1; n <= uiLength; ++n)
        {
            const eC_String kPrefix = kText.SubString(0, n);
            m_pkFnt->RequiredSpace(&kPrefix, kPrefixes[n], fHeight);
        }
        // On from any known prefix, or from none.
        for (unsigned int uiKnown : {0u, 1u, 7u, 12u})
            for (unsigned int n = uiKnown; n <= uiLength; ++n)
            {
                float fWidth = -1.0f;
                float fPartHeight = -1.0f;
                // Starting from a known prefix width, RequiredSpaceOfPrefix must reach exactly
                // RequiredSpace's width for n characters. It reports a height only when n is
                // nonzero.
                m_pkFnt->RequiredSpaceOfPrefix(&kText, n, uiKnown, kPrefixes[uiKnown], fWidth, fPartHeight);
                ASSERT_EQ(kPrefixes[n], fWidth) << uiKnown << " to " << n;
                ASSERT_EQ(n > 0 ? fHeight : 0.0f, fPartHeight);
            }
        // Fitting from inside the text measures each prefix alone.
        for (unsigned int uiStart : {0u, 2u, 11u})
            for (const float fMaxWidth : {0.0f, 9.0f, 40.0f, 41.0f, 120.0f, 1000.0f})
            {
                std::vector<float> kWidths(uiLength, -1.0f);
                float fPrefixHeight = -1.0f;
                const unsigned int uiFits = m_pkFnt->FittingPrefix(&kText, uiStart, uiLength, fMaxWidth,
                                                                   kWidths.data(), uiLength, &fPrefixHeight);
                // The expected count is the length before the first prefix wider than the limit,
                // or the whole rest if none is. Widths are compared up to one past the fitting
                // count, the prefix that failed. If the 4th prefix first exceeds fMaxWidth, then 3
                // fit and widths 1 to 4 must match.
                unsigned int uiExpected = uiLength - uiStart;
                for (unsigned int n = 1; n <= uiLength - uiStart; ++n)
                {
                    const eC_String kPrefix = kText.SubString(uiStart, n);
                    float fWidth = 0.0f;
                    m_pkFnt->RequiredSpace(&kPrefix, fWidth, fHeight);
                    if (n <= uiFits + 1)
                    {
                        EXPECT_EQ(fWidth, kWidths[n - 1]) << uiStart << "+" << n;
                    }
                    if (fWidth > fMaxWidth && uiExpected == uiLength - uiStart)
                        uiExpected = n - 1;
                }
                EXPECT_EQ(uiExpected, uiFits) << uiStart << " in " << fMaxWidth;
                EXPECT_EQ(fHeight, fPrefixHeight);
                const eC_String kRest = kText.SubString(uiStart);
                // The in-range fitter must agree with FittingNumChars run on the rest of the text
                // with its last flag false.
                unsigned int uiHalving = 0;
                m_pkFnt->FittingNumChars(&kRest, fMaxWidth, uiHalving, false);
                EXPECT_EQ(uiHalving, m_pkFnt->FittingNumCharsInRange(&kText, uiStart, uiLength, fMaxWidth));
            }
        // Each pair as a string of its two characters.
        std::vector<float> kPairs(uiLength, -1.0f);
        // Entry i is the width of characters i - 1 and i, with 'L' standing before the first
        // character. With false, the first entry is the first character alone, kPrefixes[1].
        m_pkFnt->RequiredSpaceOfPairs(&kText, 'L', true, kPairs.data());
        for (unsigned int i = 0; i < uiLength; ++i)
        {
            const unsigned short ausPair[2] = {i > 0 ? kText.GetInternalUTF16()[i - 1] : static_cast<unsigned short>('L'),
                                               kText.GetInternalUTF16()[i]};
            const eC_String kPair(ausPair, 2);
            float fWidth = 0.0f;
            m_pkFnt->RequiredSpace(&kPair, fWidth, fHeight);
            EXPECT_EQ(fWidth, kPairs[i]) << i;
        }
        m_pkFnt->RequiredSpaceOfPairs(&kText, 'L', false, kPairs.data());
        EXPECT_EQ(kPrefixes[1], kPairs[0]);

        // A part is drawn glyph for glyph where the whole text draws it.
        m_pkFnt->m_kGlyphs.clear();
        m_pkFnt->Text(3.0f, 4.0f, &kText);
        const std::vector<RecordingGlyphFntWrap::Glyph> kWhole = m_pkFnt->m_kGlyphs;
        // Which glyphs belong to the characters [5, 17): those that have a bitmap.
        unsigned int uiBefore = 0;
        unsigned int uiInside = 0;
        for (unsigned int i = 0; i < 17; ++i)
        {
            float fWidth = 0.0f;
            const eC_String kOne = kText.GetCharacterAt(i);
            m_pkFnt->RequiredSpace(&kOne, fWidth, fHeight);
            // Only characters other than spaces draw a glyph. Counting them before 5 and within
            // [5, 17) shows where the part's glyphs sit among the whole text's.
            const bool bInk = kText.GetInternalUTF16()[i] != ' ';
            (i < 5 ? uiBefore : uiInside) += bInk ? 1 : 0;
        }
        m_pkFnt->m_kGlyphs.clear();
        // TextPart draws characters 5 up to 17 from the same origin, given the width of the first
        // 5. Each glyph must match the whole text's in position and coverage.
        m_pkFnt->TextPart(3.0f, 4.0f, &kText, 5, 17, kPrefixes[5]);
        ASSERT_EQ(uiInside, m_pkFnt->m_kGlyphs.size());
        for (unsigned int i = 0; i < uiInside; ++i)
        {
            const RecordingGlyphFntWrap::Glyph& kPart = m_pkFnt->m_kGlyphs[i];
            const RecordingGlyphFntWrap::Glyph& kFull = kWhole[uiBefore + i];
            EXPECT_EQ(kFull.fX, kPart.fX) << i;
            EXPECT_EQ(kFull.fY, kPart.fY) << i;
            EXPECT_EQ(kFull.kCoverage, kPart.kCoverage) << i;
        }
    }
}
