#include "Include/Core/Control/GUIRichText.h"

#include "tests/support/TextFixture.h"
#include "wrappers/FntWrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Random markups of every kind, laid out in random boxes and printed. Whatever the
// markup and the box, the layout must agree with the parsed runs and the printing
// with the layout. The properties are stated from the layout's own outputs (its
// runs with their lines and widths, the line widths, the line height, the required
// height, the cut flag), the box and its alignment, and what printing drew:
//
// - drawn: every laid-out run is drawn once, in order, in its font and the text's
//   rotation, at its line's start (where the alignment puts a line of the line's
//   width) plus the line's indent and the widths of the runs before it, on the
//   line's bottom; an underlined run has its underline along it.
// - widths: a line's width is its indent plus its runs' widths. The indent is 0 on
//   a line whose first run is in no list; the list indent where that run begins an
//   item (it holds the start of a parsed run that begins with the item's sign or
//   number), where no line before began in a list, or where the last that did
//   began in another item; else the list indent and the sign's width, so that a
//   line going on with an item lines up with the item's text. No line is wider
//   than the box (a last blank may overhang its end) unless the text is cut or the
//   line holds a single glyph.
// - characters: the laid-out runs hold the parsed runs' characters in order, each at
//   most once and every non-blank one exactly once, each run in its parsed run's
//   font. A run's leading blank goes where nothing shows on the line yet or the run
//   before ended in a blank, and nowhere else. Only a cut text loses characters:
//   the rest of a run that ends in the ellipsis, and everything after the last run.
// - empty: a markup with a non-blank character lays out at least one line.
// - lines: every line is made by a line-break tag, by a run that did not fit or by
//   the blanks a split left over: a word is broken inside only at a hyphenation
//   mark or where the font's fit ends, and a run moved whole to the next line did
//   not fit where it was and, when it may break, breaks no better there (its first
//   word, or the word up to its first mark, is narrower than the next line).
//
// Glyphs are 10 px wide in every font, so widths count characters. A markup marks
// the letter before each hyphenation mark by writing it in upper case; no other
// letter is upper case. Printing is clipped to the whole screen (the text's own
// clip rectangle), so every laid-out line is drawn whatever the box.
//
// The suite runs 200 markups; KORVEL_RICH_PROPERTY_COUNT asks for more,
// KORVEL_RICH_PROPERTY_SEED starts elsewhere (a failure prints its seed and a row
// for the table below), and KORVEL_RICH_PROPERTY_ALL=1 lists every failing box
// instead of stopping at the first.
namespace rich_property
{
const float cfGlyph = 10.0f;
// The text's place in the page, which covers the screen.
const float cfLeft = 40.0f;
const float cfTop = 20.0f;
const unsigned int cuiBoxesPerMarkup = 3;

// Heights and internal leadings of the normal, bold, italic and bold-italic fonts
// (3 to 6), so that runs of a line differ in height.
struct FontSet_t
{
    float afHeight[4];
    int aiLeading[4];
};
const FontSet_t ckFontSets[] = {
    {{12, 12, 12, 12}, {0, 0, 0, 0}},
    {{12, 20, 12, 16}, {0, 3, 0, 1}},
    {{14, 12, 20, 16}, {2, 0, 4, 0}},
};
const unsigned int cuiFontSets = sizeof(ckFontSets) / sizeof(ckFontSets[0]);

// A markup in a box: a row of the table test.
struct Case_t
{
    std::string kMarkup;
    float fWidth;
    float fHeight;
    unsigned int uiRotation;  // 0 to 3: 0, 90, 180, 270 degrees
    unsigned int uiHor;       // 0 left, 1 centre, 2 right
    unsigned int uiVer;       // 0 top, 1 centre, 2 bottom
    bool bSingleLine;
    float fListIndent;
    unsigned int uiFonts;  // index into ckFontSets
};

std::string Quoted(const std::string& kText)
{
    std::string kResult = "\"";
    for (const char c : kText)
        if (c == '\n')
            kResult += "\\n";
        else if (c == '\\' || c == '"')
            kResult += std::string("\\") + c;
        else
            kResult += c;
    return kResult + "\"";
}

std::string Number(float fValue)
{
    char acText[32];
    std::snprintf(acText, sizeof(acText), "%g", fValue);
    return acText;
}

std::string RowOf(const Case_t& kCase)
{
    return "{" + Quoted(kCase.kMarkup) + ", " + Number(kCase.fWidth) + ", " + Number(kCase.fHeight) + ", " +
           std::to_string(kCase.uiRotation) + ", " + std::to_string(kCase.uiHor) + ", " + std::to_string(kCase.uiVer) +
           ", " + (kCase.bSingleLine ? "true" : "false") + ", " + Number(kCase.fListIndent) + ", " +
           std::to_string(kCase.uiFonts) + "},";
}

// splitmix64: the same sequence for a seed on every build.
class Random
{
public:
    explicit Random(uint64_t ulSeed) : m_ulState(ulSeed) {}
    unsigned int Below(unsigned int uiBound)
    {
        uint64_t z = (m_ulState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return uiBound == 0 ? 0 : static_cast<unsigned int>(z % uiBound);
    }
    bool OneIn(unsigned int uiBound) { return Below(uiBound) == 0; }

private:
    uint64_t m_ulState;
};

// Markups as people write them: words (some long, some with hyphenation marks)
// between blanks, line feeds and doubled blanks, styled and no-break spans (some
// of a blank alone, some with blanks inside their ends, some left open), line
// breaks, and lists laid out over lines, with or without a run before their first
// item and closing tags.
class MarkupMaker
{
public:
    explicit MarkupMaker(Random& kRandom) : m_kRandom(kRandom) {}

    std::string Make()
    {
        std::string kMarkup;
        const unsigned int uiParts = 1 + m_kRandom.Below(3);
        for (unsigned int i = 0; i < uiParts; ++i)
        {
            if (i > 0 || m_kRandom.OneIn(4))
                kMarkup += Gap();
            if (m_kRandom.OneIn(3))
                List(kMarkup);
            else
                Inline(kMarkup, 0);
        }
        return kMarkup;
    }

private:
    std::string Gap()
    {
        switch (m_kRandom.Below(8))
        {
        case 0:
            return "";
        case 1:
            return "\n  ";
        case 2:
            return "  ";
        case 3:
            return " \n";
        default:
            return " ";
        }
    }

    // A hyphenation mark follows an upper-case letter, inside the word only.
    std::string Word(unsigned int uiLength)
    {
        const bool bMarks = m_kRandom.OneIn(3);
        std::string kWord;
        for (unsigned int i = 0; i < uiLength; ++i)
        {
            const char c = static_cast<char>('a' + m_kRandom.Below(26));
            if (bMarks && i + 1 < uiLength && m_kRandom.OneIn(3))
                kWord += std::string(1, static_cast<char>(std::toupper(c))) + "\\-";
            else
                kWord += c;
        }
        return kWord;
    }

    void Inline(std::string& kMarkup, unsigned int uiDepth)
    {
        const unsigned int uiPieces = 1 + m_kRandom.Below(4);
        for (unsigned int i = 0; i < uiPieces; ++i)
        {
            if (i > 0)
                kMarkup += Gap();
            const unsigned int uiKind = m_kRandom.Below(uiDepth < 2 ? 12 : 7);
            if (uiKind < 4)
                kMarkup += Word(1 + m_kRandom.Below(8));
            else if (uiKind == 4)
                kMarkup += Word(12 + m_kRandom.Below(34));
            else if (uiKind == 5)
                kMarkup += m_kRandom.OneIn(3) ? "<br><br>" : "<br>";
            else if (uiKind == 6)
                kMarkup += " ";
            else
                Span(kMarkup, uiDepth);
        }
    }

    void Span(std::string& kMarkup, unsigned int uiDepth)
    {
        static const char* const apcTags[] = {"b", "i", "u", "nobr", "color0xFF00A000", "colorC02020"};
        const std::string kTag = apcTags[m_kRandom.Below(6)];
        kMarkup += "<" + kTag + ">";
        if (m_kRandom.OneIn(6))
            kMarkup += " ";
        else
        {
            if (m_kRandom.OneIn(3))
                kMarkup += " ";
            Inline(kMarkup, uiDepth + 1);
            if (m_kRandom.OneIn(3))
                kMarkup += " ";
        }
        if (!m_kRandom.OneIn(8))
            kMarkup += "</" + kTag + ">";
    }

    void List(std::string& kMarkup)
    {
        const std::string kTag = m_kRandom.OneIn(2) ? "ul" : "ol";
        kMarkup += "<" + kTag + ">";
        if (m_kRandom.OneIn(4))
        {
            kMarkup += Gap();
            Inline(kMarkup, 1);
        }
        const unsigned int uiItems = 1 + m_kRandom.Below(3);
        for (unsigned int i = 0; i < uiItems; ++i)
        {
            kMarkup += Gap() + "<li>";
            if (m_kRandom.OneIn(4))
                kMarkup += " ";
            Inline(kMarkup, 1);
            if (!m_kRandom.OneIn(4))
                kMarkup += "</li>";
        }
        kMarkup += Gap();
        if (!m_kRandom.OneIn(6))
            kMarkup += "</" + kTag + ">";
    }

    Random& m_kRandom;
};

// A box for the markup: a line length from narrower than a glyph to wider than
// the whole text, room for less than a line to many lines, every rotation (0
// twice as often) and alignment, single-line now and then, and list indents of 0
// to more than a glyph.
Case_t BoxFor(Random& kRandom, const std::string& kMarkup, unsigned int uiFonts)
{
    Case_t kCase;
    kCase.kMarkup = kMarkup;
    kCase.uiFonts = uiFonts;
    kCase.uiRotation = kRandom.Below(5) % 4;
    const bool bSideways = kCase.uiRotation % 2 == 1;
    const unsigned int uiAlongMax = bSideways ? 440 : 740;
    const unsigned int uiAcrossMax = bSideways ? 740 : 440;
    unsigned int uiLine = 0;
    const unsigned int uiLineKind = kRandom.Below(10);
    if (uiLineKind < 2)
        uiLine = kRandom.Below(13);
    else if (uiLineKind < 7)
        uiLine = 13 + kRandom.Below(140);
    else
        uiLine = kRandom.Below(std::min<unsigned int>(uiAlongMax, 10 * static_cast<unsigned int>(kMarkup.size()) + 40));
    unsigned int uiRoom = 0;
    const unsigned int uiRoomKind = kRandom.Below(10);
    if (uiRoomKind < 2)
        uiRoom = kRandom.Below(12);
    else if (uiRoomKind < 7)
        uiRoom = 12 + kRandom.Below(90);
    else
        uiRoom = 100 + kRandom.Below(uiAcrossMax - 100);
    kCase.fWidth = static_cast<float>(bSideways ? uiRoom : uiLine);
    kCase.fHeight = static_cast<float>(bSideways ? uiLine : uiRoom);
    kCase.uiHor = kRandom.Below(3);
    kCase.uiVer = kRandom.Below(3);
    kCase.bSingleLine = kRandom.OneIn(6);
    static const float afIndents[] = {5, 5, 5, 0, 12, 30};
    kCase.fListIndent = afIndents[kRandom.Below(6)];
    return kCase;
}

// The markups and boxes of a seed.
std::vector<Case_t> CasesOf(uint64_t ulSeed)
{
    Random kRandom(ulSeed);
    MarkupMaker kMaker(kRandom);
    const std::string kMarkup = kMaker.Make();
    const unsigned int uiFonts = kRandom.Below(cuiFontSets);
    std::vector<Case_t> kCases;
    for (unsigned int i = 0; i < cuiBoxesPerMarkup; ++i)
        kCases.push_back(BoxFor(kRandom, kMarkup, uiFonts));
    return kCases;
}

unsigned long EnvNumber(const char* pcName, unsigned long ulDefault)
{
    const char* pcValue = std::getenv(pcName);
    return pcValue && *pcValue ? std::strtoul(pcValue, nullptr, 10) : ulDefault;
}

// A font wrapper that keeps what was drawn, with the font and rotation in force,
// and measures without keeping a record of it (the layout measures often).
class DrawRecorder : public RecordingFntWrap
{
public:
    void RequiredSpace(const eC_String* pkText, float& fWidth, float& fHeight) override
    {
        fWidth = pkText ? m_fCharWidth * static_cast<float>(pkText->GetLength()) : 0.0f;
        const auto kHeight = m_kFontHeights.find(GetCurrentFont());
        fHeight = kHeight != m_kFontHeights.end() ? kHeight->second : m_fHeight;
    }

    struct Draw_t
    {
        float fX;
        float fY;
        std::string kText;
        FontResource_t eFont;
        unsigned int uiRotation;
    };

    void Text(const float& fX, const float& fY, const eC_String* pkText) override
    {
        m_kDraws.push_back({fX, fY, Utf8Of(pkText), GetCurrentFont(), static_cast<unsigned int>(GetTextRotation())});
    }

    std::vector<Draw_t> m_kDraws;
};

// What a rich text made of a case: its parsed and laid-out runs, line widths and
// sizes, and what printing drew.
struct Outcome_t
{
    struct Run_t
    {
        std::string kText;
        float fWidth;
        float fHeight;
        unsigned int uiLine;
        FontResource_t eFont;
        bool bUnderlined;
        bool bBreakable;
        unsigned int uiLineBreaks;
        unsigned int uiListNumber;
        unsigned char eListType;
    };
    std::vector<Run_t> kParsed;
    std::vector<Run_t> kLaid;
    std::vector<float> kWidths;
    float fLineHeight;
    float fRequiredHeight;
    bool bCut;
    std::vector<DrawRecorder::Draw_t> kDraws;
    std::vector<CGUIRect> kUnderlines;
};

std::vector<Outcome_t::Run_t> RunsOf(const CGUIRichText::FragmentList_t& kList)
{
    std::vector<Outcome_t::Run_t> kRuns;
    for (ListNode<CGUIRichText::CRichTextFragment>* pkNode = kList.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        const CGUIRichText::CRichTextFragment& kRun = pkNode->value;
        kRuns.push_back({Utf8Of(&kRun.kText), kRun.fWidth, kRun.fHeight, kRun.uiLine, kRun.eFont,
                         (kRun.ubStyle & CGUIRichText::STYLE_UNDERLINED) != 0, kRun.bBreakable, kRun.uiLineBreaks,
                         kRun.uiListNumber, kRun.eListType});
    }
    return kRuns;
}

bool Near(float fA, float fB)
{
    return std::fabs(fA - fB) < 0.01f;
}

bool IsBlank(char c)
{
    return c == ' ';
}

// Judges an outcome by the properties; each broken one adds a line.
class Judge
{
public:
    Judge(const Case_t& kCase, const Outcome_t& kOut) : m_kCase(kCase), m_kOut(kOut)
    {
        m_bSideways = kCase.uiRotation % 2 == 1;
        m_fLineLength = m_bSideways ? kCase.fHeight : kCase.fWidth;
        m_kEllipsis = Utf8Of(&CGUIText::ms_kEllipsis);
    }

    std::string Verdict()
    {
        if (LinesInRange())
        {
            Drawn();
            Widths();
            // The indents follow from which runs begin items, found by matching.
            if (Characters())
            {
                Indents();
                Lines();
            }
        }
        Empty();
        return m_kFaults;
    }

private:
    // Where a laid-out run stands in the parsed text (all parsed runs' texts one
    // after the other): its characters are [uiStart, uiEnd) of it, without a
    // trailing ellipsis.
    struct Match_t
    {
        unsigned int uiRun;
        unsigned int uiStart;
        unsigned int uiEnd;
        bool bEllipsis;
    };

    void Fault(const std::string& kWhat) { m_kFaults += kWhat + "\n"; }

    std::string Run(unsigned int uiRun) const
    {
        return "\"" + m_kOut.kLaid[uiRun].kText + "\" (line " + std::to_string(m_kOut.kLaid[uiRun].uiLine) + ")";
    }

    // The sign of the item a run is in: "* ", or its number and ". ".
    static std::string Sign(const Outcome_t::Run_t& kRun)
    {
        if (kRun.eListType == CGUIRichText::LIST_UNORDERED)
            return "* ";
        if (kRun.eListType == CGUIRichText::LIST_ORDERED)
            return std::to_string(kRun.uiListNumber) + ". ";
        return "";
    }

    float SignSpace(const Outcome_t::Run_t& kRun) const
    {
        return cfGlyph * static_cast<float>(Sign(kRun).size());
    }

    // Whether laid-out run uiPiece begins a list item: it holds the start of a
    // parsed run that begins with its item's sign, which no word of a markup holds.
    bool BeginsItem(unsigned int uiPiece) const
    {
        const Match_t& kMatch = m_kMatches[uiPiece];
        const Outcome_t::Run_t& kParsed = m_kOut.kParsed[kMatch.uiRun];
        const std::string kSign = Sign(kParsed);
        return !kSign.empty() && kMatch.uiStart == m_kRunStart[kMatch.uiRun] &&
               kParsed.kText.compare(0, kSign.size(), kSign) == 0;
    }

    // The indent of a line that laid-out run uiPiece begins: none outside a list;
    // the list indent where the run begins an item, where no line before began in
    // a list, or where the last that did began in another item; else, going on
    // with that item, the list indent and the item's sign, under the item's text.
    float IndentOf(unsigned int uiPiece, int iItem) const
    {
        const Outcome_t::Run_t& kFirst = m_kOut.kLaid[uiPiece];
        if (kFirst.eListType == CGUIRichText::LIST_NONE)
            return 0.0f;
        if (BeginsItem(uiPiece) || static_cast<int>(kFirst.uiListNumber) != iItem)
            return m_kCase.fListIndent;
        return m_kCase.fListIndent + SignSpace(kFirst);
    }

    bool LinesInRange()
    {
        const std::vector<Outcome_t::Run_t>& kLaid = m_kOut.kLaid;
        if (m_kOut.kWidths.empty())
        {
            Fault("widths: no line widths");
            return false;
        }
        for (size_t i = 0; i < kLaid.size(); ++i)
            if (kLaid[i].uiLine >= m_kOut.kWidths.size() || (i > 0 && kLaid[i].uiLine < kLaid[i - 1].uiLine))
            {
                Fault("widths: run " + Run(static_cast<unsigned int>(i)) + " is out of order or beyond the " +
                      std::to_string(m_kOut.kWidths.size()) + " line widths");
                return false;
            }
        m_kFirstOnLine.assign(m_kOut.kWidths.size(), -1);
        m_kRunsWidth.assign(m_kOut.kWidths.size(), 0.0f);
        for (size_t i = 0; i < kLaid.size(); ++i)
        {
            if (m_kFirstOnLine[kLaid[i].uiLine] < 0)
                m_kFirstOnLine[kLaid[i].uiLine] = static_cast<int>(i);
            m_kRunsWidth[kLaid[i].uiLine] += kLaid[i].fWidth;
        }
        return true;
    }

    // A line's indent is what its width holds beyond its runs.
    float Indent(unsigned int uiLine) const { return m_kOut.kWidths[uiLine] - m_kRunsWidth[uiLine]; }

    void Indents()
    {
        // The item of the last line that began in a list; -1 before one did.
        int iItem = -1;
        for (unsigned int uiLine = 0; uiLine < m_kOut.kWidths.size(); ++uiLine)
        {
            const float fIndent = Indent(uiLine);
            const int iFirst = m_kFirstOnLine[uiLine];
            if (iFirst >= 0)
            {
                const float fWanted = IndentOf(static_cast<unsigned int>(iFirst), iItem);
                if (!Near(fIndent, fWanted))
                    Fault("widths: line " + std::to_string(uiLine) + " is " + Number(m_kOut.kWidths[uiLine]) +
                          " wide, its runs " + Number(m_kRunsWidth[uiLine]) + ": an indent of " + Number(fIndent) +
                          " where its first run " + Run(static_cast<unsigned int>(iFirst)) + " takes " +
                          Number(fWanted));
                if (m_kOut.kLaid[iFirst].eListType != CGUIRichText::LIST_NONE)
                    iItem = static_cast<int>(m_kOut.kLaid[iFirst].uiListNumber);
                continue;
            }
            // A line left empty: none, or the indent the run after it would have
            // started it with.
            unsigned int uiNext = 0;
            while (uiNext < m_kOut.kLaid.size() && m_kOut.kLaid[uiNext].uiLine <= uiLine)
                ++uiNext;
            if (!Near(fIndent, 0.0f) && (uiNext == m_kOut.kLaid.size() || !Near(fIndent, IndentOf(uiNext, iItem))))
                Fault("widths: the empty line " + std::to_string(uiLine) + " is " + Number(fIndent) + " wide");
        }
    }

    static float Align(float fRoom, float fSize, unsigned int uiAlign)
    {
        return uiAlign == 0 ? 0.0f : uiAlign == 1 ? (fRoom - fSize) / 2 : fRoom - fSize;
    }

    // Draws and underlines where the layout puts them. Along a line: a line of its
    // width aligned in the box, its first run after the indent, reading towards
    // smaller coordinates at 180 and 270 degrees. Across lines: the block of lines
    // (the required height) aligned in the box, centred without the normal font's
    // internal leading at 0 and 180 degrees; the first line on the smaller side at
    // 0 and 270 degrees; each run on its line's bottom, its own internal leading
    // beyond the normal font's below it.
    void Drawn()
    {
        const Case_t& kCase = m_kCase;
        const unsigned int uiRotation = kCase.uiRotation;
        const bool bBackwards = uiRotation == 2 || uiRotation == 3;
        const bool bFirstAtMax = uiRotation == 1 || uiRotation == 2;
        const float fAlongOrigin = m_bSideways ? cfTop : cfLeft;
        const float fAlongRoom = m_bSideways ? kCase.fHeight : kCase.fWidth;
        const unsigned int uiAlongAlign = m_bSideways ? kCase.uiVer : kCase.uiHor;
        const float fCrossOrigin = m_bSideways ? cfLeft : cfTop;
        const float fCrossRoom = m_bSideways ? kCase.fWidth : kCase.fHeight;
        const unsigned int uiCrossAlign = m_bSideways ? kCase.uiHor : kCase.uiVer;
        const FontSet_t& kFonts = ckFontSets[kCase.uiFonts];
        const float fLeading0 = static_cast<float>(kFonts.aiLeading[0]);
        const float fBlock = m_kOut.fRequiredHeight;
        float fBlockMin = fCrossOrigin + Align(fCrossRoom, fBlock, uiCrossAlign);
        if (uiCrossAlign == 1 && !m_bSideways)
            fBlockMin += bFirstAtMax ? fLeading0 / 2 : -fLeading0 / 2;
        const float fCrossStart = std::ceil(fBlockMin + (bFirstAtMax ? fBlock : 0.0f));

        const std::vector<Outcome_t::Run_t>& kLaid = m_kOut.kLaid;
        const std::vector<DrawRecorder::Draw_t>& kDraws = m_kOut.kDraws;
        if (kDraws.size() != kLaid.size())
            Fault("drawn: " + std::to_string(kDraws.size()) + " runs drawn of " + std::to_string(kLaid.size()) +
                  " laid out");
        std::vector<CGUIRect> kUnderlines;
        float fBefore = 0.0f;
        for (size_t i = 0; i < kLaid.size(); ++i)
        {
            const Outcome_t::Run_t& kRun = kLaid[i];
            const unsigned int uiLine = kRun.uiLine;
            if (i == 0 || kLaid[i - 1].uiLine != uiLine)
                fBefore = 0.0f;
            const float fLineWidth = m_kOut.kWidths[uiLine];
            const float fLineStart = std::ceil(fAlongOrigin + Align(fAlongRoom, fLineWidth, uiAlongAlign) +
                                               (bBackwards ? fLineWidth : 0.0f));
            const float fAlong = fLineStart + (bBackwards ? -1.0f : 1.0f) * (Indent(uiLine) + fBefore);
            fBefore += kRun.fWidth;
            const bool bKnownFont = kRun.eFont >= 3 && kRun.eFont <= 6;
            const float fLeading = bKnownFont ? static_cast<float>(kFonts.aiLeading[kRun.eFont - 3]) : 0.0f;
            const float fDown =
                static_cast<float>(uiLine + 1) * m_kOut.fLineHeight - kRun.fHeight + (fLeading - fLeading0);
            const float fCross = fCrossStart + (bFirstAtMax ? -fDown : fDown);
            const float fX = m_bSideways ? fCross : fAlong;
            const float fY = m_bSideways ? fAlong : fCross;
            if (kRun.bUnderlined)
            {
                const float fUnder = fCross + (bFirstAtMax ? -kRun.fHeight : kRun.fHeight);
                const float fFrom = bBackwards ? fAlong - kRun.fWidth : fAlong;
                const float fTo = bBackwards ? fAlong : fAlong + kRun.fWidth;
                kUnderlines.push_back(m_bSideways ? CGUIRect(fUnder, fFrom, fUnder, fTo)
                                                  : CGUIRect(fFrom, fUnder, fTo, fUnder));
            }
            if (i >= kDraws.size())
                continue;
            const DrawRecorder::Draw_t& kDraw = kDraws[i];
            if (kDraw.kText != kRun.kText || kDraw.eFont != kRun.eFont || kDraw.uiRotation != uiRotation ||
                !Near(kDraw.fX, fX) || !Near(kDraw.fY, fY))
                Fault("drawn: run " + Run(static_cast<unsigned int>(i)) + " in font " + std::to_string(kRun.eFont) +
                      " belongs at " + Number(fX) + "," + Number(fY) + "; drawn \"" + kDraw.kText + "\" in font " +
                      std::to_string(kDraw.eFont) + " turned " + std::to_string(kDraw.uiRotation) + " at " +
                      Number(kDraw.fX) + "," + Number(kDraw.fY));
        }
        bool bSame = kUnderlines.size() == m_kOut.kUnderlines.size();
        for (size_t i = 0; bSame && i < kUnderlines.size(); ++i)
        {
            const CGUIRect& kA = kUnderlines[i];
            const CGUIRect& kB = m_kOut.kUnderlines[i];
            bSame = Near(kA.GetX1(), kB.GetX1()) && Near(kA.GetY1(), kB.GetY1()) && Near(kA.GetX2(), kB.GetX2()) &&
                    Near(kA.GetY2(), kB.GetY2());
        }
        if (!bSame)
        {
            std::string kText = "drawn: underlines";
            for (const CGUIRect& kRect : m_kOut.kUnderlines)
                kText += " " + RectText(kRect);
            kText += ", where the runs need";
            for (const CGUIRect& kRect : kUnderlines)
                kText += " " + RectText(kRect);
            Fault(kText);
        }
    }

    void Widths()
    {
        if (m_kOut.bCut)
            return;
        for (unsigned int uiLine = 0; uiLine < m_kOut.kWidths.size(); ++uiLine)
        {
            std::string kChars;
            for (const Outcome_t::Run_t& kRun : m_kOut.kLaid)
                if (kRun.uiLine == uiLine)
                    kChars += kRun.kText;
            float fWidth = m_kOut.kWidths[uiLine];
            // One blank may overhang the line's end.
            if (!kChars.empty() && IsBlank(kChars.back()))
            {
                kChars.pop_back();
                fWidth -= cfGlyph;
            }
            if (fWidth > m_fLineLength + 0.01f && kChars.size() > 1)
                Fault("widths: line " + std::to_string(uiLine) + " (\"" + kChars + "\") is " +
                      Number(m_kOut.kWidths[uiLine]) + " wide in a line of " + Number(m_fLineLength));
        }
    }

    // The run an empty laid-out run stands for: the next whose rest is more than a
    // blank that goes (cut to nothing but its ellipsis, or a blank that went where
    // it was moved to); m_kRunEnd.size() when none is left.
    unsigned int NextRun(unsigned int uiAt, bool bDroppable) const
    {
        for (unsigned int r = uiAt < m_kText.size() ? m_kRunOf[uiAt] : 0; uiAt < m_kText.size() && r < m_kRunEnd.size();
             ++r)
        {
            const unsigned int uiFrom = std::max(uiAt, m_kRunStart[r]);
            if (uiFrom >= m_kRunEnd[r])
                continue;
            const bool bGoes = bDroppable || (uiFrom == m_kRunStart[r] && m_kOut.kParsed[r].uiLineBreaks > 0);
            if (!(bGoes && m_kRunEnd[r] - uiFrom == 1 && IsBlank(m_kText[uiFrom])))
                return r;
        }
        return static_cast<unsigned int>(m_kRunEnd.size());
    }

    // The laid-out runs against the parsed text; false when they cannot be matched.
    bool Characters()
    {
        const std::vector<Outcome_t::Run_t>& kLaid = m_kOut.kLaid;
        for (unsigned int r = 0; r < m_kOut.kParsed.size(); ++r)
        {
            m_kRunStart.push_back(static_cast<unsigned int>(m_kText.size()));
            m_kText += m_kOut.kParsed[r].kText;
            m_kRunOf.resize(m_kText.size(), r);
            m_kRunEnd.push_back(static_cast<unsigned int>(m_kText.size()));
        }
        unsigned int uiAt = 0;
        bool bNothingYet = true;
        for (size_t i = 0; i < kLaid.size(); ++i)
        {
            const unsigned int uiPiece = static_cast<unsigned int>(i);
            std::string kPiece = kLaid[i].kText;
            Match_t kMatch = {0, 0, 0, false};
            const size_t uiEllipsis = m_kEllipsis.size();
            if (m_kOut.bCut && kPiece.size() >= uiEllipsis &&
                kPiece.compare(kPiece.size() - uiEllipsis, uiEllipsis, m_kEllipsis) == 0)
            {
                kPiece.erase(kPiece.size() - uiEllipsis);
                kMatch.bEllipsis = true;
            }
            // A leading blank goes where nothing is on the line yet (empty runs
            // aside) or the run before ended in a blank: one blank of a run.
            if (i > 0 && kLaid[i - 1].uiLine != kLaid[i].uiLine)
                bNothingYet = true;
            const bool bAfterBlank = i > 0 && !kLaid[i - 1].kText.empty() && IsBlank(kLaid[i - 1].kText.back());
            const bool bDroppable = bNothingYet || bAfterBlank;
            if (kPiece.empty())
            {
                // Cut to its ellipsis where it stood, or a blank alone that went
                // where it moved to, after it was found not to fit.
                kMatch.uiRun = NextRun(uiAt, kMatch.bEllipsis && bDroppable);
                if (kMatch.uiRun >= m_kRunEnd.size())
                {
                    Fault("characters: run " + Run(uiPiece) + " stands for no parsed run");
                    return false;
                }
                unsigned int uiStart = std::max(uiAt, m_kRunStart[kMatch.uiRun]);
                if (IsBlank(m_kText[uiStart]))
                    ++uiStart;
                kMatch.uiStart = kMatch.uiEnd = uiStart;
            }
            else
            {
                unsigned int uiStart = uiAt;
                while (uiStart < m_kText.size() && m_kText.compare(uiStart, kPiece.size(), kPiece) != 0 &&
                       IsBlank(m_kText[uiStart]))
                    ++uiStart;
                if (uiStart >= m_kText.size() || m_kText.compare(uiStart, kPiece.size(), kPiece) != 0 ||
                    m_kRunOf[uiStart] != m_kRunOf[uiStart + kPiece.size() - 1])
                {
                    Fault("characters: run " + Run(uiPiece) + " is not what the parsed runs hold next: \"" +
                          m_kText.substr(uiAt, 24) + "\"");
                    return false;
                }
                // A run of a blank alone that went (a no-break run that found no
                // room) leaves a blank after it to the run it stands before.
                const auto GoneBlankRun = [&](unsigned int uiRun) {
                    return m_kRunEnd[uiRun] - m_kRunStart[uiRun] == 1 && !Breakable(uiRun) &&
                           m_kOut.kParsed[uiRun].eFont != kLaid[i].eFont;
                };
                if (IsBlank(kPiece[0]) && GoneBlankRun(m_kRunOf[uiStart]) &&
                    m_kText.compare(uiStart + 1, kPiece.size(), kPiece) == 0)
                    ++uiStart;
                kMatch.uiRun = m_kRunOf[uiStart];
                // Of two blanks at the start of a run's rest, the first goes.
                const unsigned int uiRest = std::max(uiAt, m_kRunStart[kMatch.uiRun]);
                if (uiStart == uiRest && bDroppable && IsBlank(kPiece[0]) &&
                    uiStart + kPiece.size() < m_kRunEnd[kMatch.uiRun] &&
                    m_kText.compare(uiStart + 1, kPiece.size(), kPiece) == 0)
                    ++uiStart;
                kMatch.uiStart = uiStart;
                kMatch.uiEnd = uiStart + static_cast<unsigned int>(kPiece.size());
                if (uiStart > uiRest + 1 || (uiStart > uiRest && !bDroppable))
                    Fault("characters: a blank before run " + Run(uiPiece) + " went in the middle of a line");
                if (uiStart == uiRest && IsBlank(kPiece[0]) && bDroppable)
                    Fault(std::string("characters: run ") + Run(uiPiece) +
                          (bNothingYet ? " starts its line with a blank" : " puts a blank after a blank"));
                if (kLaid[i].eFont != m_kOut.kParsed[kMatch.uiRun].eFont)
                    Fault("characters: run " + Run(uiPiece) + " is in font " + std::to_string(kLaid[i].eFont) +
                          ", its parsed run in " + std::to_string(m_kOut.kParsed[kMatch.uiRun].eFont));
                bNothingYet = false;
            }
            uiAt = kMatch.bEllipsis ? m_kRunEnd[kMatch.uiRun] : kMatch.uiEnd;
            m_kMatches.push_back(kMatch);
        }
        if (!m_kOut.bCut)
            for (unsigned int i = uiAt; i < m_kText.size(); ++i)
                if (!IsBlank(m_kText[i]))
                {
                    Fault("characters: \"" + m_kText.substr(i, 24) + "\" is not laid out, and the text is not cut");
                    break;
                }
        return true;
    }

    bool Breakable(unsigned int uiRun) const { return m_kOut.kParsed[uiRun].bBreakable; }

    // Line breaks of the parsed runs after uiAfter (-1: from the first) up to uiTo.
    unsigned int BreaksBetween(int iAfter, unsigned int uiTo) const
    {
        unsigned int uiBreaks = 0;
        for (unsigned int r = static_cast<unsigned int>(iAfter + 1); r <= uiTo && r < m_kOut.kParsed.size(); ++r)
            uiBreaks += m_kOut.kParsed[r].uiLineBreaks;
        return uiBreaks;
    }

    // Whether the run before laid-out run uiPiece left blanks that went to a line
    // of their own (a split before its last blank).
    bool BlankRestBefore(unsigned int uiPiece) const
    {
        const Match_t& kBefore = m_kMatches[uiPiece - 1];
        return !kBefore.bEllipsis && (uiPiece == m_kMatches.size() || m_kMatches[uiPiece].uiRun != kBefore.uiRun) &&
               kBefore.uiEnd < m_kRunEnd[kBefore.uiRun];
    }

    void Lines()
    {
        const std::vector<Outcome_t::Run_t>& kLaid = m_kOut.kLaid;
        int iPrevRun = -1;
        unsigned int uiPrevLine = 0;
        for (size_t i = 0; i < kLaid.size(); ++i)
        {
            const unsigned int uiPiece = static_cast<unsigned int>(i);
            const Match_t& kMatch = m_kMatches[i];
            const bool bPrevEllipsis = i > 0 && m_kMatches[i - 1].bEllipsis;
            const bool bBlankRest = i > 0 && BlankRestBefore(uiPiece);
            const bool bNewRun = static_cast<int>(kMatch.uiRun) != iPrevRun;
            const unsigned int uiBreaks = bNewRun ? BreaksBetween(iPrevRun, kMatch.uiRun) : 0;
            const int iExtra = static_cast<int>(kLaid[i].uiLine) - static_cast<int>(uiPrevLine + uiBreaks);
            // Lines no line break made: after a run that was cut but did not end
            // the text, after blanks a split left over, for a no-break run that
            // did not fit, and for a wrap after a run on the line before.
            const int iMin = (bPrevEllipsis ? 1 : 0) + (bBlankRest ? 1 : 0);
            int iMax = iMin;
            const bool bWrap = i > 0 && iMin == 0 && uiBreaks == 0;
            if (!m_kCase.bSingleLine)
            {
                if (!Breakable(kMatch.uiRun))
                    iMax += 1;
                else if (bWrap)
                    iMax = 1;
            }
            if (iExtra < iMin || iExtra > iMax)
                Fault("lines: run " + Run(uiPiece) + " follows " +
                      (i > 0 ? Run(uiPiece - 1) : std::string("the start")) + " with " + std::to_string(uiBreaks) +
                      " line breaks between");
            else if (iExtra == 1 && bWrap)
                Wrap(uiPiece);
            iPrevRun = static_cast<int>(kMatch.uiRun);
            uiPrevLine = kLaid[i].uiLine;
        }
        if (kLaid.empty())
            return;
        const unsigned int uiEnd = static_cast<unsigned int>(kLaid.size());
        const unsigned int uiLast = uiPrevLine +
                                    BreaksBetween(iPrevRun, static_cast<unsigned int>(m_kOut.kParsed.size())) +
                                    (m_kMatches.back().bEllipsis || BlankRestBefore(uiEnd) ? 1 : 0);
        const unsigned int uiLines = static_cast<unsigned int>(m_kOut.kWidths.size());
        if (m_kOut.bCut ? uiLines > uiLast + 1 : uiLines != uiLast + 1)
            Fault("lines: " + std::to_string(uiLines) + " lines, where the runs and line breaks make " +
                  std::to_string(uiLast + 1));
    }

    // What the font answers for how many of uiLength characters fit into fRoom.
    static unsigned int Fit(unsigned int uiLength, float fRoom)
    {
        const unsigned int uiFits = fRoom > 0.0f ? static_cast<unsigned int>(std::floor(fRoom / cfGlyph)) : 0;
        return CFntWrap::FittingNumCharsFor(uiLength, std::min(uiFits, uiLength));
    }

    // Run uiRun starts the line after the previous run's without a line break.
    void Wrap(unsigned int uiRun)
    {
        const Match_t& kBefore = m_kMatches[uiRun - 1];
        const Match_t& kAfter = m_kMatches[uiRun];
        const unsigned int uiLine = m_kOut.kLaid[uiRun - 1].uiLine;
        const float fRoom = m_fLineLength - m_kOut.kWidths[uiLine];
        const std::string& kText = m_kText;
        if (kBefore.uiRun == kAfter.uiRun)
        {
            // A run broken inside a word.
            if (kBefore.uiEnd != kAfter.uiStart || kBefore.uiEnd == kBefore.uiStart ||
                IsBlank(kText[kBefore.uiEnd - 1]) || IsBlank(kText[kAfter.uiStart]) ||
                std::isupper(static_cast<unsigned char>(kText[kBefore.uiEnd - 1])))
                return;
            const unsigned int uiHead = kBefore.uiEnd - kBefore.uiStart;
            const unsigned int uiFit =
                Fit(m_kRunEnd[kBefore.uiRun] - kBefore.uiStart, fRoom + m_kOut.kLaid[uiRun - 1].fWidth);
            if (uiHead != uiFit && !(uiFit == 0 && uiHead == 1))
                Fault("lines: run " + Run(uiRun - 1) + " is broken off its word at no hyphenation mark, after " +
                      std::to_string(uiHead) + " characters where " + std::to_string(uiFit) + " fit");
            return;
        }
        // A run moved whole to the next line; its leading blank went before it was
        // fitted when the run before ended in a blank or nothing was on the line.
        const unsigned int uiMoved = kAfter.uiRun;
        const unsigned int uiFrom = m_kRunStart[uiMoved];
        const unsigned int uiTo = m_kRunEnd[uiMoved];
        const std::string& kBeforeText = m_kOut.kLaid[uiRun - 1].kText;
        const bool bDropped = IsBlank(kText[uiFrom]) && ((!kBeforeText.empty() && IsBlank(kBeforeText.back())) ||
                                                         Near(m_kOut.kWidths[uiLine], 0.0f));
        const unsigned int uiSkip = uiFrom + (bDropped ? 1 : 0);
        if (cfGlyph * static_cast<float>(uiTo - uiSkip) <= fRoom)
        {
            Fault("lines: run " + Run(uiRun) + " moved to the next line although it fits after " + Run(uiRun - 1));
            return;
        }
        if (!Breakable(uiMoved) || Fit(uiTo - uiSkip, fRoom) == 0)
            return;
        if (IsBlank(kText[uiSkip]))
        {
            Fault("lines: run " + Run(uiRun) + " moved whole to the next line, not broken after its leading blank");
            return;
        }
        unsigned int uiWord = kAfter.uiStart;
        while (uiWord < uiTo && !IsBlank(kText[uiWord]) && !std::isupper(static_cast<unsigned char>(kText[uiWord])))
            ++uiWord;
        if (uiWord < uiTo && std::isupper(static_cast<unsigned char>(kText[uiWord])))
            ++uiWord;
        const float fFresh = m_fLineLength - Indent(m_kOut.kLaid[uiRun].uiLine);
        if (cfGlyph * static_cast<float>(uiWord - kAfter.uiStart) >= fFresh)
            Fault("lines: run " + Run(uiRun) + " moved whole to the next line, though \"" +
                  kText.substr(kAfter.uiStart, uiWord - kAfter.uiStart) + "\" is no narrower than that line");
    }

    void Empty()
    {
        for (const Outcome_t::Run_t& kRun : m_kOut.kParsed)
            for (const char c : kRun.kText)
                if (!IsBlank(c))
                {
                    if (!(m_kOut.fRequiredHeight > 0.0f))
                        Fault("empty: the parsed runs hold \"" + kRun.kText + "\", the layout has no height");
                    return;
                }
    }

    const Case_t& m_kCase;
    const Outcome_t& m_kOut;
    bool m_bSideways;
    float m_fLineLength;
    std::string m_kEllipsis;
    std::string m_kFaults;
    std::vector<int> m_kFirstOnLine;
    std::vector<float> m_kRunsWidth;
    std::string m_kText;
    std::vector<unsigned int> m_kRunOf;
    std::vector<unsigned int> m_kRunStart;
    std::vector<unsigned int> m_kRunEnd;
    std::vector<Match_t> m_kMatches;
};

std::string Describe(const Outcome_t& kOut)
{
    std::string kText = "  parsed:";
    for (const Outcome_t::Run_t& kRun : kOut.kParsed)
        kText += " \"" + kRun.kText + "\"";
    kText += "\n  laid out:";
    for (const Outcome_t::Run_t& kRun : kOut.kLaid)
        kText += " " + std::to_string(kRun.uiLine) + ":\"" + kRun.kText + "\"";
    kText += "\n  widths:";
    for (const float fWidth : kOut.kWidths)
        kText += " " + Number(fWidth);
    kText += "; line height " + Number(kOut.fLineHeight) + ", height " + Number(kOut.fRequiredHeight) +
             (kOut.bCut ? ", cut" : "") + "\n  drawn:";
    for (const DrawRecorder::Draw_t& kDraw : kOut.kDraws)
        kText += " " + Number(kDraw.fX) + "," + Number(kDraw.fY) + ":\"" + kDraw.kText + "\"";
    return kText + "\n";
}

// Fonts 3 (normal), 4 (bold), 5 (italic) and 6 (bold italic); a page over the
// whole screen holds the text at (40, 20).
class GUIRichTextProperty : public TextFixture
{
protected:
    RecordingFntWrap* MakeFntWrap() override
    {
        m_pkDraws = new DrawRecorder();
        return m_pkDraws;
    }

    void SetUp() override
    {
        TextFixture::SetUp();
        CGUIResourceManager& kResources = CGUIComponentManager::GetInstance().GetResourceManager();
        kResources.RegisterFontResource("Five.ttf", 5, 12, CFntWrap::FNT_NORMAL, false);
        kResources.RegisterFontResource("Six.ttf", 6, 12, CFntWrap::FNT_NORMAL, false);
        m_pkPage = new TextHolder(m_pkRoot, 0, 0, 800, 480);
    }

    // Lays the case out and prints it: what breaks the properties, a line each,
    // with the layout; empty when they hold.
    std::string Check(const Case_t& kCase)
    {
        const FontSet_t& kFonts = ckFontSets[kCase.uiFonts];
        for (unsigned int i = 0; i < 4; ++i)
        {
            m_pkDraws->m_kFontHeights[static_cast<FontResource_t>(3 + i)] = kFonts.afHeight[i];
            m_pkDraws->m_kFontLeadings[static_cast<FontResource_t>(3 + i)] = kFonts.aiLeading[i];
        }
        delete m_pkPage->m_pkText;
        // Made empty, so that the markup is parsed once, in its fonts.
        CGUIRichText* pkText = new CGUIRichText(m_pkPage, eC_String(""), cfLeft, cfTop, kCase.bSingleLine);
        m_pkPage->m_pkText = pkText;
        pkText->SetRichFonts(3, 4, 5, 6);
        pkText->SetTextString(eC_String(kCase.kMarkup.c_str()));
        pkText->SetTextWidth(kCase.fWidth);
        pkText->SetTextHeight(kCase.fHeight);
        pkText->SetRotation(static_cast<CGUICommonEnums::Rotation_t>(kCase.uiRotation));
        pkText->SetAligned(static_cast<CGUIText::VerAligned_t>(kCase.uiVer),
                           static_cast<CGUIText::HorAligned_t>(kCase.uiHor));
        pkText->SetListIndent(kCase.fListIndent);
        pkText->SetOwnClipRect(CGUIRect(0, 0, 800, 480));

        Outcome_t kOut;
        float fWidth = 0.0f;
        pkText->GetRequiredTextSpace(fWidth, kOut.fRequiredHeight);
        kOut.kParsed = RunsOf(pkText->GetParsedFragments());
        kOut.kLaid = RunsOf(pkText->GetLayoutFragments());
        const eC_TArray<float>& kWidths = pkText->GetLineWidths();
        kOut.kWidths.assign(kWidths.GetArray(), kWidths.GetArray() + kWidths.GetQuantity());
        kOut.fLineHeight = pkText->GetLineHeight();
        kOut.bCut = pkText->IsTextCut();
        m_pkDraws->m_kDraws.clear();
        Redraw();
        kOut.kDraws = m_pkDraws->m_kDraws;
        for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
            if (kCall.kWhat == "Line")
                kOut.kUnderlines.push_back(kCall.kRect);
        const std::string kFaults = Judge(kCase, kOut).Verdict();
        return kFaults.empty() ? kFaults : kFaults + Describe(kOut);
    }

    DrawRecorder* m_pkDraws = nullptr;
    TextHolder* m_pkPage = nullptr;
};

// Random markups in random boxes (see the head of the file).
TEST_F(GUIRichTextProperty, RandomMarkupsLayOutAndPrintWhatTheyHold)
{
    const unsigned long ulFirst = EnvNumber("KORVEL_RICH_PROPERTY_SEED", 1);
    const unsigned long ulCount = EnvNumber("KORVEL_RICH_PROPERTY_COUNT", 200);
    const bool bAll = EnvNumber("KORVEL_RICH_PROPERTY_ALL", 0) != 0;
    unsigned long ulFailed = 0;
    for (unsigned long ulSeed = ulFirst; ulSeed < ulFirst + ulCount; ++ulSeed)
    {
        const std::vector<Case_t> kCases = CasesOf(ulSeed);
        for (unsigned int i = 0; i < kCases.size(); ++i)
        {
            const std::string kFaults = Check(kCases[i]);
            if (kFaults.empty())
                continue;
            ++ulFailed;
            const std::string kReport = "seed " + std::to_string(ulSeed) + " box " + std::to_string(i) +
                                        " (KORVEL_RICH_PROPERTY_SEED=" + std::to_string(ulSeed) +
                                        " KORVEL_RICH_PROPERTY_COUNT=1)\n  " + RowOf(kCases[i]) + "\n" + kFaults;
            if (!bAll)
            {
                ADD_FAILURE() << kReport;
                return;
            }
            std::printf("%s", kReport.c_str());
        }
    }
    EXPECT_EQ(0ul, ulFailed) << "boxes failing, of " << ulCount << " markups in " << cuiBoxesPerMarkup << " boxes each";
}

// Markups that broke the properties, or would if the line filling went wrong in
// a way few markups show, as the random run prints them.
TEST_F(GUIRichTextProperty, MarkupsFoundBeforeLayOutAndPrintWhatTheyHold)
{
    const Case_t ckCases[] = {
        // markup, width, height, rotation, horizontal and vertical alignment,
        // single-line, list indent, fonts
        {"<ul>\n  <li>Espresso</li>\n  <li>Latte</li>\n</ul>", 200, 100, 0, 0, 0, false, 5, 0},
        {"<b> aB\\-cdefgh</b>", 60, 40, 0, 0, 0, false, 5, 0},
        {"<b>bbbbbb </b><i> cc</i>", 60, 40, 0, 0, 0, false, 5, 0},
        {"<ul><li>aaaa <nobr>bbbb</nobr> cc</li></ul>", 80, 60, 0, 0, 0, false, 5, 0},
        {"<ol>ab<li>c</li></ol>", 100, 60, 0, 0, 0, false, 5, 0},
        // A line started by a line break takes a glyph even when narrower than one.
        {"a<br>bc", 5, 60, 0, 0, 0, false, 5, 0},
        // A word as wide as a line less the item's indent is broken where it
        // stands; one narrower moves on.
        {"<ul><li>aa <b>bbbbbbb</b></li></ul>", 95, 60, 0, 0, 0, false, 5, 0},
        {"<ul><li>aa <b>bbbbbbb</b></li></ul>", 96, 60, 0, 0, 0, false, 5, 0},
        // A glyph wider than the line widens its line.
        {"<u>w</u>", 4, 60, 2, 2, 1, false, 30, 0},
    };
    for (const Case_t& kCase : ckCases)
    {
        const std::string kFaults = Check(kCase);
        EXPECT_TRUE(kFaults.empty()) << RowOf(kCase) << "\n" << kFaults;
    }
}
}  // namespace rich_property
