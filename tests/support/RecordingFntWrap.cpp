/*
 * Implements the two recording font wrappers. RecordingFntWrap measures and places text from fixed
 * character widths and per-font tables, and logs its calls as text. RecordingGlyphFntWrap keeps
 * the FreeType wrapper's rasterising but captures each glyph bitmap instead of drawing it. Utf8Of
 * turns the strings into the text of the log lines.
 */
#include "tests/support/RecordingFntWrap.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/eC_String.h"
#include "wrappers/GUIImageData.h"

#include <cstdio>

std::string Utf8Of(const eC_String* pkText)
{
    if (!pkText)
        return "(null)";
    // A null string gives "(null)", and a null conversion result gives an empty string. The
    // converted buffer is freed with delete[] once its text has been copied.
    unsigned char* pubText = pkText->ToUTF8_Alloc();
    const std::string kResult = pubText ? reinterpret_cast<const char*>(pubText) : "";
    delete[] pubText;
    return kResult;
}

RecordingFntWrap::RecordingFntWrap() : m_fCharWidth(10.0f), m_fHeight(12.0f), m_iInternalLeading(0), m_fKerning(0.0f)
{
    CGUIComponentManager::GetInstance().SetFntWrap(this);
}

void RecordingFntWrap::Text(const float& fX, const float& fY, const eC_String* pkText)
{
    char acPosition[64];
    std::snprintf(acPosition, sizeof(acPosition), "Text %g,%g ", fX, fY);
    m_kCalls.push_back(acPosition + Utf8Of(pkText));
    // Glyphs are placed one m_fCharWidth apart, with the kerning added before the second unit of a
    // pair. With pair "AV", width 10 and kerning -2, "AV" drawn at x 0 puts A at 0 and V at 8.
    if (!m_bRecordGlyphs || !pkText)
        return;
    const unsigned short* pusUnits = pkText->GetInternalUTF16();
    const bool bKerning = m_kKerningPair.size() == 2;
    float fPen = fX;
    for (unsigned int i = 0; pusUnits && i < pkText->GetLength(); ++i)
    {
        // Each UTF-16 unit is compared with a pair character taken as a byte, so only single-byte
        // pair characters can match.
        if (bKerning && i > 0 && pusUnits[i - 1] == static_cast<unsigned char>(m_kKerningPair[0]) &&
            pusUnits[i] == static_cast<unsigned char>(m_kKerningPair[1]))
            fPen += m_fKerning;
        m_kGlyphs.push_back({pusUnits[i], fPen, fY});
        fPen += m_fCharWidth;
    }
}

void RecordingFntWrap::RequiredSpace(const eC_String* pkText, float& fWidth, float& fHeight)
{
    if (m_bRecordMeasures)
        m_kCalls.push_back("Measure " + Utf8Of(pkText));
    fWidth = pkText ? m_fCharWidth * static_cast<float>(pkText->GetLength()) : 0.0f;
    const auto kHeight = m_kFontHeights.find(GetCurrentFont());
    fHeight = kHeight != m_kFontHeights.end() ? kHeight->second : m_fHeight;
    if (m_kKerningPair.empty() || !pkText)
        return;
    const std::string kText = Utf8Of(pkText);
    // Searching again from uiAt + 1 counts overlapping occurrences, so pair "aa" in "aaa" adds
    // m_fKerning twice.
    for (size_t uiAt = kText.find(m_kKerningPair); uiAt != std::string::npos;
         uiAt = kText.find(m_kKerningPair, uiAt + 1))
        fWidth += m_fKerning;
}

int RecordingFntWrap::GetInternalLeading() const
{
    const auto kLeading = m_kFontLeadings.find(GetCurrentFont());
    return kLeading != m_kFontLeadings.end() ? kLeading->second : m_iInternalLeading;
}

void RecordingFntWrap::LoadFont(const FontResource_t& eFontID)
{
    m_kCalls.push_back("LoadFont " + std::to_string(eFontID));
}

void RecordingFntWrap::UnloadFont(const FontResource_t& eFontID)
{
    m_kCalls.push_back("UnloadFont " + std::to_string(eFontID));
}

bool RecordingFntWrap::SetNOFFonts(unsigned int uiNOFFonts)
{
    // The count only grows: an equal or smaller count is refused with false and leaves
    // m_uiNOFFonts as it was.
    if (uiNOFFonts <= m_uiNOFFonts)
        return false;
    m_uiNOFFonts = uiNOFFonts;
    return true;
}

RecordingGlyphFntWrap::RecordingGlyphFntWrap() : CFntWrapFreeType(16384, 10, 10) {}

void RecordingGlyphFntWrap::RenderGlyphToScreen(const float& fX, const float& fY, CGUIImageData& kImageData)
{
    Glyph kGlyph;
    kGlyph.fX = fX;
    kGlyph.fY = fY;
    kGlyph.uiWidth = kImageData.GetWidth();
    kGlyph.uiHeight = kImageData.GetHeight();
    const unsigned char* pubData = kImageData.GetData();
    // Copies uiWidth * uiHeight bytes from the start of the data, one byte per pixel with the rows
    // back to back.
    kGlyph.kCoverage.assign(pubData, pubData + static_cast<size_t>(kGlyph.uiWidth) * kGlyph.uiHeight);
    m_kGlyphs.push_back(kGlyph);
}
