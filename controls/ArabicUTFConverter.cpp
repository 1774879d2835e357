/*
 * Turns UTF-16 Arabic text into display form. ShapeArabic gives each letter the presentation form
 * set by whether its neighbours join it, looking past marks, and merges lam with a following alef
 * into one ligature. Reorder hands at most NBidi::MAX_UNITS units to CGUIBiDiHelper::BidiResolve.
 * Convert runs both over the whole text or each paragraph in one buffer, and can turn paragraph
 * order round for a single line. GetTextContextualForm and GetInternTextData go the other way and
 * split each ligature into lam and alef.
 */
#include "controls/ArabicUTFConverter.h"

#include "Include/Core/Utils/eC_TArray.h"
#include "controls/GUIBiDiHelper.h"
#include "controls/bidi.h"

#include <algorithm>

namespace
{
const unsigned short LAM = 0x0644;
const unsigned short TATWEEL = 0x0640;
const unsigned short LINE_FEED = 0x0A;

// {letter, isolated, initial, medial, final} from the presentation forms; 0 where
// a letter has no such form.
const unsigned short charsMap[][ArabicUTFConverter::FORM_COUNT] = {
    {0x0621, 0xFE80, 0, 0, 0},
    {0x0622, 0xFE81, 0, 0, 0xFE82},
    {0x0623, 0xFE83, 0, 0, 0xFE84},
    {0x0624, 0xFE85, 0, 0, 0xFE86},
    {0x0625, 0xFE87, 0, 0, 0xFE88},
    {0x0626, 0xFE89, 0xFE8B, 0xFE8C, 0xFE8A},
    {0x0627, 0xFE8D, 0, 0, 0xFE8E},
    {0x0628, 0xFE8F, 0xFE91, 0xFE92, 0xFE90},
    {0x0629, 0xFE93, 0, 0, 0xFE94},
    {0x062A, 0xFE95, 0xFE97, 0xFE98, 0xFE96},
    {0x062B, 0xFE99, 0xFE9B, 0xFE9C, 0xFE9A},
    {0x062C, 0xFE9D, 0xFE9F, 0xFEA0, 0xFE9E},
    {0x062D, 0xFEA1, 0xFEA3, 0xFEA4, 0xFEA2},
    {0x062E, 0xFEA5, 0xFEA7, 0xFEA8, 0xFEA6},
    {0x062F, 0xFEA9, 0, 0, 0xFEAA},
    {0x0630, 0xFEAB, 0, 0, 0xFEAC},
    {0x0631, 0xFEAD, 0, 0, 0xFEAE},
    {0x0632, 0xFEAF, 0, 0, 0xFEB0},
    {0x0633, 0xFEB1, 0xFEB3, 0xFEB4, 0xFEB2},
    {0x0634, 0xFEB5, 0xFEB7, 0xFEB8, 0xFEB6},
    {0x0635, 0xFEB9, 0xFEBB, 0xFEBC, 0xFEBA},
    {0x0636, 0xFEBD, 0xFEBF, 0xFEC0, 0xFEBE},
    {0x0637, 0xFEC1, 0xFEC3, 0xFEC4, 0xFEC2},
    {0x0638, 0xFEC5, 0xFEC7, 0xFEC8, 0xFEC6},
    {0x0639, 0xFEC9, 0xFECB, 0xFECC, 0xFECA},
    {0x063A, 0xFECD, 0xFECF, 0xFED0, 0xFECE},
    {0x0641, 0xFED1, 0xFED3, 0xFED4, 0xFED2},
    {0x0642, 0xFED5, 0xFED7, 0xFED8, 0xFED6},
    {0x0643, 0xFED9, 0xFEDB, 0xFEDC, 0xFEDA},
    {0x0644, 0xFEDD, 0xFEDF, 0xFEE0, 0xFEDE},
    {0x0645, 0xFEE1, 0xFEE3, 0xFEE4, 0xFEE2},
    {0x0646, 0xFEE5, 0xFEE7, 0xFEE8, 0xFEE6},
    {0x0647, 0xFEE9, 0xFEEB, 0xFEEC, 0xFEEA},
    {0x0648, 0xFEED, 0, 0, 0xFEEE},
    {0x0649, 0xFEEF, 0, 0, 0xFEF0},
    {0x064A, 0xFEF1, 0xFEF3, 0xFEF4, 0xFEF2},
    {TATWEEL, TATWEEL, 0, 0, 0},
};
// Row count used by GetCharRep's search; the tatweel row is last.
const unsigned int CHARS_MAP_ROWS = sizeof(charsMap) / sizeof(charsMap[0]);

// {lam, alef, isolated ligature, 0, 0, final ligature}.
const unsigned short combCharsMap[][6] = {
    {LAM, 0x0622, 0xFEF5, 0, 0, 0xFEF6},
    {LAM, 0x0623, 0xFEF7, 0, 0, 0xFEF8},
    {LAM, 0x0625, 0xFEF9, 0, 0, 0xFEFA},
    {LAM, 0x0627, 0xFEFB, 0, 0, 0xFEFC},
};
const unsigned int COMB_ISOLATED = 2;
const unsigned int COMB_FINAL = 5;

// Marks that a letter joins across.
const unsigned short transChars[] = {
    0x0610, 0x0612, 0x0613, 0x0614, 0x0615, 0x064B, 0x064C, 0x064D, 0x064E, 0x064F, 0x0650, 0x0651, 0x0652,
    0x0653, 0x0654, 0x0655, 0x0656, 0x0657, 0x0658, 0x0670, 0x06D6, 0x06D7, 0x06D8, 0x06D9, 0x06DA, 0x06DB,
    0x06DC, 0x06DF, 0x06E0, 0x06E1, 0x06E2, 0x06E3, 0x06E4, 0x06E7, 0x06E8, 0x06EA, 0x06EB, 0x06EC, 0x06ED,
};

// Record for units outside charsMap; IsLetter, JoinsFollowing and JoinsPreceding are all false on
// it.
const unsigned short kNoRep[ArabicUTFConverter::FORM_COUNT] = {0, 0, 0, 0, 0};

bool IsTransparent(unsigned short usUnit)
{
    for (unsigned short usMark : transChars)
        if (usMark == usUnit)
            return true;
    return false;
}

// The range holds exactly the eight units of combCharsMap, both forms of every row, so LigatureRow
// finds a row for any unit that passes.
bool IsLigature(unsigned short usUnit) { return usUnit >= 0xFEF5 && usUnit <= 0xFEFC; }

// The ligature row of lam followed by this alef, or -1.
int LigatureRowOfAlef(unsigned short usAlef)
{
    for (unsigned int i = 0; i < sizeof(combCharsMap) / sizeof(combCharsMap[0]); ++i)
        if (combCharsMap[i][1] == usAlef)
            return static_cast<int>(i);
    return -1;
}

// The ligature row holding this ligature, or -1.
int LigatureRow(unsigned short usLigature)
{
    for (unsigned int i = 0; i < sizeof(combCharsMap) / sizeof(combCharsMap[0]); ++i)
        if (combCharsMap[i][COMB_ISOLATED] == usLigature || combCharsMap[i][COMB_FINAL] == usLigature)
            return static_cast<int>(i);
    return -1;
}

bool IsLetter(const unsigned short* pusRep) { return pusRep[ArabicUTFConverter::FORM_LETTER] != 0; }

// A letter joins the next one when it has an initial or medial form. Tatweel joins both ways
// although its row has only letter and isolated entries.
bool JoinsFollowing(const unsigned short* pusRep)
{
    return pusRep[ArabicUTFConverter::FORM_LETTER] == TATWEEL || pusRep[ArabicUTFConverter::FORM_INITIAL] != 0 ||
           pusRep[ArabicUTFConverter::FORM_MEDIAL] != 0;
}

bool JoinsPreceding(const unsigned short* pusRep)
{
    return pusRep[ArabicUTFConverter::FORM_LETTER] == TATWEEL || pusRep[ArabicUTFConverter::FORM_MEDIAL] != 0 ||
           pusRep[ArabicUTFConverter::FORM_FINAL] != 0;
}

// The first of the forms that the record has, else its isolated form.
unsigned short FirstForm(const unsigned short* pusRep, ArabicUTFConverter::Form_t eFirst,
                         ArabicUTFConverter::Form_t eSecond = ArabicUTFConverter::FORM_ISOLATED,
                         ArabicUTFConverter::Form_t eThird = ArabicUTFConverter::FORM_ISOLATED)
{
    if (pusRep[eFirst])
        return pusRep[eFirst];
    if (pusRep[eSecond])
        return pusRep[eSecond];
    if (pusRep[eThird])
        return pusRep[eThird];
    return pusRep[ArabicUTFConverter::FORM_ISOLATED];
}
}

// Matches any column, so a base letter and each of its presentation forms give the same row:
// 0x0628 and 0xFE91 both give the 0x0628 row. Ligatures are not in charsMap and get kNoRep.
const unsigned short* ArabicUTFConverter::GetCharRep(unsigned short usUnit)
{
    // Without this check, 0 would match the zero entries of the first row and return it.
    if (usUnit == 0)
        return kNoRep;
    for (unsigned int i = 0; i < CHARS_MAP_ROWS; ++i)
        for (unsigned int j = 0; j < FORM_COUNT; ++j)
            if (charsMap[i][j] == usUnit)
                return charsMap[i];
    return kNoRep;
}

// Reads up to uiCount units or to the first 0 unit. Each input unit yields one output unit, except
// that lam plus alef yields one, so the output needs uiCount + 1 units including the terminator.
// The count returned excludes the terminator. bArabic is only ever set to true, never cleared.
unsigned int ArabicUTFConverter::ShapeArabic(const unsigned short* pusInput, const unsigned int& uiCount,
                                             unsigned short* pusOutput, bool& bArabic)
{
    unsigned int uiEnd = 0;
    while (uiEnd < uiCount && pusInput[uiEnd] != 0)
        ++uiEnd;
    unsigned int uiOut = 0;
    for (unsigned int i = 0; i < uiEnd; ++i)
    {
        const unsigned short usUnit = pusInput[i];
        const unsigned short* pusRep = GetCharRep(usUnit);
        const bool bLigature = IsLigature(usUnit);
        if (!IsLetter(pusRep) && !bLigature)
        {
            pusOutput[uiOut++] = usUnit;
            continue;
        }
        // Marks are skipped when finding neighbours, so a letter joins across them.
        int iPrevious = static_cast<int>(i) - 1;
        while (iPrevious >= 0 && IsTransparent(pusInput[iPrevious]))
            --iPrevious;
        unsigned int uiNext = i + 1;
        while (uiNext < uiEnd && IsTransparent(pusInput[uiNext]))
            ++uiNext;
        bool bPreviousJoins = false;
        // A ligature before a letter never joins it, because its alef has no initial or medial
        // form. A ligature after a letter does join it, because it starts with lam.
        if (iPrevious >= 0 && !IsLigature(pusInput[iPrevious]))
        {
            const unsigned short* pusPrevious = GetCharRep(pusInput[iPrevious]);
            bPreviousJoins = IsLetter(pusPrevious) && JoinsFollowing(pusPrevious);
        }
        bool bNextJoins = false;
        if (uiNext < uiEnd)
        {
            const unsigned short* pusNext = GetCharRep(pusInput[uiNext]);
            bNextJoins = IsLigature(pusInput[uiNext]) || (IsLetter(pusNext) && JoinsPreceding(pusNext));
        }
        bArabic = true;

        // Lam 0x0644 followed by 0x0627 gives 0xFEFB after a unit that does not join it, and
        // 0xFEFC after a joining 0x0628.
        const int iLamAlef = (usUnit == LAM && uiNext < uiEnd) ? LigatureRowOfAlef(pusInput[uiNext]) : -1;
        if (iLamAlef >= 0)
        {
            pusOutput[uiOut++] = combCharsMap[iLamAlef][bPreviousJoins ? COMB_FINAL : COMB_ISOLATED];
            // Marks between lam and alef stay, after the ligature; the alef is in it.
            for (unsigned int j = i + 1; j < uiNext; ++j)
                pusOutput[uiOut++] = pusInput[j];
            // The loop's ++i then moves past the alef, which the ligature already holds.
            i = uiNext;
            continue;
        }
        if (bLigature)
        {
            // A ligature from the input gets its form chosen again: 0xFEFB after a joining letter
            // becomes 0xFEFC.
            const int iRow = LigatureRow(usUnit);
            pusOutput[uiOut++] = combCharsMap[iRow][bPreviousJoins ? COMB_FINAL : COMB_ISOLATED];
            continue;
        }
        unsigned short usForm;
        // 0x0628 between two joining letters becomes medial 0xFE92. Alef 0x0627 in the same place
        // has no medial form, so FirstForm falls back to final 0xFE8E.
        if (bPreviousJoins && bNextJoins)
            usForm = FirstForm(pusRep, FORM_MEDIAL, FORM_FINAL, FORM_INITIAL);
        else if (bPreviousJoins)
            usForm = FirstForm(pusRep, FORM_FINAL);
        else if (bNextJoins)
            usForm = FirstForm(pusRep, FORM_INITIAL);
        else
            usForm = pusRep[FORM_ISOLATED];
        pusOutput[uiOut++] = usForm;
    }
    // Written at uiOut, which is at most the input length.
    pusOutput[uiOut] = 0;
    return uiOut;
}

// Reads up to uiCount units or to the first 0 unit and writes up to two units per input unit plus
// a terminating 0.
unsigned int ArabicUTFConverter::GetTextContextualForm(const unsigned short* pusInput, const unsigned int& uiCount,
                                                       unsigned short* pusOutput, const bool& bBidi)
{
    unsigned int uiOut = 0;
    for (unsigned int i = 0; i < uiCount && pusInput[i] != 0; ++i)
    {
        const unsigned short usUnit = pusInput[i];
        const int iLigature = IsLigature(usUnit) ? LigatureRow(usUnit) : -1;
        if (iLigature >= 0)
        {
            const unsigned short usAlef = combCharsMap[iLigature][1];
            if (bBidi)
            {
                pusOutput[uiOut++] = usAlef;
                pusOutput[uiOut++] = LAM;
            }
            else
            {
                // Logical order, each in the form it has inside the ligature.
                const bool bFinal = usUnit == combCharsMap[iLigature][COMB_FINAL];
                // 0xFEFB gives initial lam 0xFEDF then final alef 0xFE8E; 0xFEFC gives medial lam
                // 0xFEE0 then 0xFE8E.
                pusOutput[uiOut++] = GetCharRep(LAM)[bFinal ? FORM_MEDIAL : FORM_INITIAL];
                pusOutput[uiOut++] = GetCharRep(usAlef)[FORM_FINAL];
            }
            continue;
        }
        const unsigned short* pusRep = GetCharRep(usUnit);
        // With bBidi, presentation forms go back to base letters, e.g. 0xFE92 to 0x0628. Without
        // it, every unit except a ligature is copied as is.
        pusOutput[uiOut++] = (bBidi && IsLetter(pusRep)) ? pusRep[FORM_LETTER] : usUnit;
    }
    pusOutput[uiOut] = 0;
    return uiOut;
}

// Counts one extra unit for each ligature, the units GetTextContextualForm needs to split it.
// Unlike that method, it counts over the full length, past any 0 unit.
void ArabicUTFConverter::GetTextInUTF16(const eC_String& kText, unsigned int& uiCount)
{
    const unsigned short* pusText = kText.GetInternalUTF16();
    const unsigned int uiLength = kText.GetLength();
    uiCount = uiLength;
    for (unsigned int i = 0; i < uiLength; ++i)
        if (IsLigature(pusText[i]))
            ++uiCount;
}

// Returns the units up to and including the first one whose class is NBidi::B, within the first
// MAX_UNITS. If the third unit has that class, the result is 3.
unsigned int ArabicUTFConverter::OrderedUnits(const unsigned short* pusShaped, unsigned int uiCount)
{
    const unsigned int uiLimit = static_cast<unsigned int>(NBidi::MAX_UNITS);
    const unsigned int uiResolved = uiCount > uiLimit ? uiLimit : uiCount;
    for (unsigned int i = 0; i < uiResolved; ++i)
        if (NBidi::ClassOf(pusShaped[i]) == NBidi::B)
            return i + 1;
    return uiResolved;
}

void ArabicUTFConverter::Reorder(unsigned short* pusText, unsigned int uiCount)
{
    // The reordering ends its part with a 0 unit; a longer text keeps the unit
    // there and its tail in stored order.
    const unsigned int uiLimit = static_cast<unsigned int>(NBidi::MAX_UNITS);
    const unsigned short usKept = uiCount > uiLimit ? pusText[uiLimit] : 0;
    // With a limit L and L + 5 units, the unit at L is saved, the first L units are resolved, and
    // the 0 written at L is replaced by the saved unit.
    CGUIBiDiHelper::BidiResolve(pusText, static_cast<int>(uiCount > uiLimit ? uiLimit : uiCount));
    if (uiCount > uiLimit)
        pusText[uiLimit] = usKept;
}

eC_String ArabicUTFConverter::ConvertArabic(const eC_String& kText, bool& bArabic)
{
    return Convert(kText, bArabic, false);
}

eC_String ArabicUTFConverter::ConvertParagraphs(const eC_String& kText, bool& bArabic)
{
    return Convert(kText, bArabic, true);
}

eC_String ArabicUTFConverter::ConvertLine(const eC_String& kText, bool& bArabic)
{
    return Convert(kText, bArabic, true, true);
}

// bArabic ends true only if some paragraph held an Arabic letter or ligature.
eC_String ArabicUTFConverter::Convert(const eC_String& kText, bool& bArabic, bool bByParagraph, bool bOneLine)
{
    bArabic = false;
    const unsigned int uiLength = kText.GetLength();
    if (uiLength == 0)
        return kText;
    // One unit per text unit plus the terminator that ShapeArabic writes.
    eC_TArray<unsigned short> kShaped(uiLength + 1);
    if (kShaped.GetQuantity() == 0)
    {
        // Without room to shape, a text with an Arabic letter has no display form
        // (the null string, said to hold Arabic, so that no caller takes it for a
        // text without); one without any is its own display form.
        bArabic = HasArabicLetter(kText);
        if (!bArabic)
            return kText;
        eC_String kNone;
        kNone.Empty();
        return kNone;
    }
    // Each paragraph is shaped into the buffer where the ones before it ended and
    // ordered there: shaping never lengthens a paragraph, so its units, the 0
    // that ends them and the 0 the ordering writes after them stay inside what
    // the paragraph took of the text.
    const unsigned short* pusText = kText.GetInternalUTF16();
    unsigned int uiOut = 0;
    for (unsigned int uiStart = 0;;)
    {
        // Without bByParagraph the whole text is one paragraph, line feeds included, and is shaped
        // and ordered as one.
        unsigned int uiEnd = bByParagraph ? uiStart : uiLength;
        while (uiEnd < uiLength && pusText[uiEnd] != LINE_FEED)
            ++uiEnd;
        bool bParagraphArabic = false;
        const unsigned int uiShaped = ShapeArabic(pusText + uiStart, uiEnd - uiStart, &kShaped[uiOut], bParagraphArabic);
        if (bParagraphArabic)
            Reorder(&kShaped[uiOut], uiShaped);
        bArabic = bArabic || bParagraphArabic;
        uiOut += uiShaped;
        // A text ending in a line feed ends with an empty paragraph, which is shaped to 0 units.
        if (uiEnd >= uiLength)
            break;
        // Overwrites the terminator the paragraph's shaping wrote.
        kShaped[uiOut++] = LINE_FEED;
        uiStart = uiEnd + 1;
    }
    // On one line the paragraphs follow each other from the right: the whole is
    // turned round, and then each paragraph back into its own order.
    if (bOneLine && bArabic)
    {
        // Shaped "ab", line feed, "cd" turns into "dc", line feed, "ba", and each part is then
        // turned back, giving "cd", line feed, "ab".
        std::reverse(&kShaped[0], &kShaped[0] + uiOut);
        for (unsigned int uiStart = 0; uiStart < uiOut;)
        {
            unsigned int uiEnd = uiStart;
            while (uiEnd < uiOut && kShaped[uiEnd] != LINE_FEED)
                ++uiEnd;
            std::reverse(&kShaped[0] + uiStart, &kShaped[0] + uiEnd);
            uiStart = uiEnd + 1;
        }
    }
    // The string takes uiOut units, leaving out any terminator after them.
    return eC_String(&kShaped[0], uiOut);
}

bool ArabicUTFConverter::HasArabicLetter(const eC_String& kText)
{
    return HasArabicLetter(kText.GetInternalUTF16(), kText.GetLength());
}

bool ArabicUTFConverter::HasArabicLetter(const unsigned short* pusUnits, unsigned int uiLength)
{
    // Shaping ends at a 0 unit.
    for (unsigned int i = 0; i < uiLength && pusUnits[i] != 0; ++i)
        if (IsLigature(pusUnits[i]) || IsLetter(GetCharRep(pusUnits[i])))
            return true;
    return false;
}

eC_String ArabicUTFConverter::GetInternTextData(const eC_String& kText, const bool& bBidi)
{
    const unsigned int uiLength = kText.GetLength();
    if (uiLength == 0)
        return kText;
    // Two units per text unit cover every ligature being split, plus the terminator. If the buffer
    // cannot be had, the text comes back unchanged.
    eC_TArray<unsigned short> kLetters(2 * uiLength + 1);
    if (kLetters.GetQuantity() == 0)
        return kText;
    const unsigned int uiLetters = GetTextContextualForm(kText.GetInternalUTF16(), uiLength, &kLetters[0], bBidi);
    // Ordered whether or not the text holds Arabic letters.
    Reorder(&kLetters[0], uiLetters);
    return eC_String(&kLetters[0], uiLetters);
}
