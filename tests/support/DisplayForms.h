#ifndef DISPLAY_FORMS_H
#define DISPLAY_FORMS_H

#include "controls/ArabicUTFConverter.h"
#include "controls/GUIBiDiHelper.h"
#include "core/GUIComponentManager.h"
#include "tests/support/StringText.h"
#include "wrappers/FntWrap.h"
#include "wrappers/GfxWrap.h"

#include <algorithm>
#include <string>
#include <vector>

// What a text shows of kGiven under the bidirectional switch, made plainly: each
// paragraph converted alone, as a text of that one paragraph shows it; on several
// lines in the order given, a line feed between each two; on one line from the
// right (the first paragraph last in the string), as a right-to-left line places
// its runs. A text without an Arabic letter is shown as given.
inline std::u16string DisplayFormOf(const std::u16string& kGiven, bool bSeveralLines)
{
    std::vector<std::u16string> kParagraphs;
    bool bAny = false;
    for (size_t uiStart = 0;;)
    {
        const size_t uiEnd = std::min(kGiven.find(u'\n', uiStart), kGiven.size());
        bool bArabic = false;
        kParagraphs.push_back(
            ToUtf16(ArabicUTFConverter::ConvertArabic(FromUtf16(kGiven.substr(uiStart, uiEnd - uiStart)), bArabic)));
        bAny = bAny || bArabic;
        if (uiEnd == kGiven.size())
            break;
        uiStart = uiEnd + 1;
    }
    if (!bAny)
        return kGiven;
    if (!bSeveralLines)
        std::reverse(kParagraphs.begin(), kParagraphs.end());
    std::u16string kShown;
    for (size_t k = 0; k < kParagraphs.size(); ++k)
        kShown += (k > 0 ? u"\n" : u"") + kParagraphs[k];
    return kShown;
}

// The width of a text as the font measures it whole.
inline float PlainWidth(const std::u16string& kUnits)
{
    const eC_String kText = FromUtf16(kUnits);
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    CGUIComponentManager::GetInstance().GetGfxWrap().RequiredSpace(&kText, fWidth, fHeight);
    return fWidth;
}

// One line of a paragraph shown in display order, made plainly: the stretch
// [uiFrom, uiTo) of the paragraph's characters it shows, what it shows, and for
// each unit shown (left to right) the character it shows (a lam-alef ligature
// shows its alef) and the level it is shown at.
struct PlainLine_t
{
    size_t uiFrom;
    size_t uiTo;
    std::u16string kShown;
    std::vector<size_t> kCharacterOf;
    std::vector<int> kLevelOf;
};

// A paragraph (no line feed) broken into lines in its stored order, each line then
// shown in display order on its own, made plainly from the resolved levels of the
// whole paragraph (the converter's shapes and levels): a line fits when what it
// shows does, as the font's search from the end would find it; it
// ends after the last blank among what fits (a blank at its start is no break),
// else where the budget ends; then the blanks at its end go to the base level, its
// runs are reversed from the highest level down to 1, brackets at odd levels
// mirrored. The units past the ordering's reach (a further separator, or 1024
// units) are shown in stored order after the line's ordered ones. A paragraph
// without an Arabic letter is shown as given. The last of uiMaxLines lines takes
// the rest, ended in the ellipsis where it does not fit or bMoreFollow (another
// paragraph follows).
inline std::vector<PlainLine_t> PlainLinesInStoredOrder(const std::u16string& kParagraph, float fBudget,
                                                        size_t uiMaxLines = 0xFFFFFFFFu, bool bMoreFollow = false)
{
    // Shapes, and the character each unit starts with: a lam directly followed by
    // an alef makes one unit with it.
    const size_t uiLength = kParagraph.size();
    std::vector<unsigned short> kShaped(uiLength + 1, 0);
    bool bArabic = false;
    const std::basic_string<unsigned short> kInput(kParagraph.begin(), kParagraph.end());
    const unsigned int uiShaped =
        ArabicUTFConverter::ShapeArabic(kInput.c_str(), static_cast<unsigned int>(uiLength), kShaped.data(), bArabic);
    const std::u16string kUnits(kShaped.begin(), kShaped.begin() + uiShaped);
    std::vector<size_t> kFirstOf;
    for (size_t i = 0; i < uiLength; ++i)
    {
        kFirstOf.push_back(i);
        if (kParagraph[i] == 0x0644 && i + 1 < uiLength && kParagraph[i + 1] >= 0x0622 && kParagraph[i + 1] <= 0x0627 &&
            kParagraph[i + 1] != 0x0624 && kParagraph[i + 1] != 0x0626)
            ++i;
    }
    kFirstOf.resize(uiShaped);
    const auto CharacterAt = [&](size_t uiUnit) { return uiUnit < kFirstOf.size() ? kFirstOf[uiUnit] : uiLength; };
    // The levels of the whole paragraph, as its display form resolves them.
    const size_t uiOrdered = bArabic ? ArabicUTFConverter::OrderedUnits(kShaped.data(), uiShaped) : 0;
    std::vector<int> kLevels(uiShaped + 1, 0);
    if (uiOrdered > 0)
        CGUIBiDiHelper::GetDisplayLevels(kShaped.data(), static_cast<unsigned int>(uiOrdered), kLevels.data());
    const auto Mirrored = [](char16_t c) {
        switch (c)
        {
        case u'(':
            return u')';
        case u')':
            return u'(';
        case u'<':
            return u'>';
        case u'>':
            return u'<';
        default:
            return c;
        }
    };
    const auto Show = [&](size_t uiFrom, size_t uiTo) {
        PlainLine_t kLine;
        kLine.uiFrom = CharacterAt(uiFrom);
        kLine.uiTo = CharacterAt(uiTo);
        std::vector<size_t> kOrder;
        std::vector<int> kLineLevels;
        const size_t uiOrderedTo = std::min(uiTo, uiOrdered);
        for (size_t u = uiFrom; u < uiOrderedTo; ++u)
        {
            kOrder.push_back(u);
            kLineLevels.push_back(kLevels[u]);
        }
        for (size_t i = kLineLevels.size(); i > 0 && kUnits[kOrder[i - 1]] == u' '; --i)
            kLineLevels[i - 1] = 1;
        const int iHighest = kLineLevels.empty() ? 0 : *std::max_element(kLineLevels.begin(), kLineLevels.end());
        for (int iLevel = iHighest; iLevel >= 1; --iLevel)
            for (size_t i = 0; i < kOrder.size();)
            {
                if (kLineLevels[i] < iLevel)
                {
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < kOrder.size() && kLineLevels[j] >= iLevel)
                    ++j;
                std::reverse(kOrder.begin() + i, kOrder.begin() + j);
                std::reverse(kLineLevels.begin() + i, kLineLevels.begin() + j);
                i = j;
            }
        for (size_t u = std::max(uiFrom, uiOrderedTo); u < uiTo; ++u)
        {
            kOrder.push_back(u);
            kLineLevels.push_back(0);
        }
        for (size_t i = 0; i < kOrder.size(); ++i)
        {
            const char16_t cUnit = kUnits[kOrder[i]];
            kLine.kShown += (kLineLevels[i] & 1) ? Mirrored(cUnit) : cUnit;
            kLine.kCharacterOf.push_back(CharacterAt(kOrder[i]) + (ArabicUTFConverter::IsLamAlef(cUnit) &&
                                                                   kParagraph[CharacterAt(kOrder[i])] == 0x0644));
            kLine.kLevelOf.push_back(kLineLevels[i]);
        }
        return kLine;
    };
    // How many units from uiStart a line takes when it ends where fBudget does:
    // the longest start of the rest that fits as it is shown, every shorter one
    // fitting too (no character is narrower than none), as the font's search by
    // halving from the display form's end finds it for a text whose ends fit so
    // far (CFntWrap::FittingNumCharsFor), counted from the start.
    const auto FittingStart = [&](size_t uiFrom, float fFits) {
        const size_t uiRest = uiShaped - uiFrom;
        unsigned int uiFits = 0;
        while (uiFits < uiRest && PlainWidth(Show(uiFrom, uiFrom + uiFits + 1).kShown) <= fFits)
            ++uiFits;
        return uiRest -
               std::min<size_t>(CFntWrap::FittingNumCharsFor(static_cast<unsigned int>(uiRest), uiFits, true), uiRest);
    };
    std::vector<PlainLine_t> kLines;
    size_t uiStart = 0;
    while (uiStart < uiShaped)
    {
        PlainLine_t kRest = Show(uiStart, uiShaped);
        const size_t uiRest = uiShaped - uiStart;
        if (kLines.size() + 1 >= uiMaxLines)
        {
            // The last line that fits holds the rest, ended in the ellipsis where
            // it does not fit or more follows.
            if (bMoreFollow || PlainWidth(kRest.kShown) > fBudget)
            {
                const std::u16string kEllipsis = u"...";
                kRest = Show(uiStart, uiStart + FittingStart(uiStart, fBudget - PlainWidth(kEllipsis)));
                kRest.kShown = kEllipsis + kRest.kShown;
                kRest.uiTo = CharacterAt(uiShaped);
            }
            kLines.push_back(kRest);
            return kLines;
        }
        size_t uiTaken = uiRest;
        if (PlainWidth(kRest.kShown) > fBudget)
        {
            const size_t uiFit = FittingStart(uiStart, fBudget);
            uiTaken = uiFit;
            for (size_t i = uiFit; i > 1; --i)
                if (kUnits[uiStart + i - 1] == u' ')
                {
                    uiTaken = i;
                    break;
                }
        }
        if (uiTaken == 0)
            break;
        kLines.push_back(Show(uiStart, uiStart + uiTaken));
        uiStart += uiTaken;
    }
    if (kLines.empty())
        kLines.push_back(Show(0, uiShaped));
    return kLines;
}

#endif
