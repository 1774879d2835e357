#ifndef ARABICUTFCONVERTER_H
#define ARABICUTFCONVERTER_H

#include "comps/eC/code/eC_String.h"

// Display forms of Arabic text: each letter takes its isolated, initial, medial
// or final presentation form by whether it joins its neighbours, lam followed by
// alef becomes one ligature, and the result is reordered for display. The way
// back gives the base letters in logical order for editing.
class ArabicUTFConverter
{
public:
    // Columns of a shape record.
    enum Form_t
    {
        FORM_LETTER = 0,
        FORM_ISOLATED,
        FORM_INITIAL,
        FORM_MEDIAL,
        FORM_FINAL,
        FORM_COUNT
    };

    // The display form of a logical text; bArabic tells whether an Arabic letter
    // was found (only then is the text reordered). A text with one whose shaping
    // finds no room comes back as the null string.
    static eC_String ConvertArabic(const eC_String& kText, bool& bArabic);
    // The display form of a text on several lines: each paragraph (ended by a line
    // feed, which stays where it was) shaped and ordered on its own, as
    // ConvertArabic converts a text of one paragraph. bArabic and the null string
    // as there.
    static eC_String ConvertParagraphs(const eC_String& kText, bool& bArabic);
    // The display form of a text on one line: each paragraph as ConvertParagraphs
    // makes it, the paragraphs placed as a right-to-left line places its runs (the
    // first at the right end, each further one left of the line feed that ends the
    // one before), so that a line feed lies between the two paragraphs it
    // separates. bArabic and the null string as there.
    static eC_String ConvertLine(const eC_String& kText, bool& bArabic);
    // Whether the text holds an Arabic letter, as ConvertArabic finds it, asked
    // without the heap.
    static bool HasArabicLetter(const eC_String& kText);
    // The same for the uiLength units at pusText.
    static bool HasArabicLetter(const unsigned short* pusText, unsigned int uiLength);
    // The logical form (base letters, logical order) of a display text.
    static eC_String GetInternTextData(const eC_String& kText, const bool& bBidi);
    // The number of characters of a display text with every lam-alef ligature
    // counted as two.
    static void GetTextInUTF16(const eC_String& kText, unsigned int& uiCount);
    // Shapes up to uiCount units (ending early at a 0 unit) into pusOutput, which
    // must hold uiCount + 1 units, and terminates it; returns the units written.
    static unsigned int ShapeArabic(const unsigned short* pusInput, const unsigned int& uiCount,
                                    unsigned short* pusOutput, bool& bArabic);
    // Maps presentation forms back to letters; with bBidi a ligature becomes alef
    // then lam (display order), without it lam's and alef's joined forms.
    // pusOutput must hold 2 * uiCount + 1 units; returns the units written.
    static unsigned int GetTextContextualForm(const unsigned short* pusInput, const unsigned int& uiCount,
                                              unsigned short* pusOutput, const bool& bBidi);
    // True for the lam-alef ligatures U+FEF5-U+FEFC.
    static bool IsLamAlef(unsigned short usUnit) { return usUnit >= 0xFEF5 && usUnit <= 0xFEFC; }
    // The shape record holding the unit in any column, or a record of zeros.
    static const unsigned short* GetCharRep(unsigned short usUnit);
    // How many of the uiCount shaped units ConvertArabic orders for display: its
    // first paragraph (its line feed included), of at most 1024 units. The units
    // after them are shown in stored order, after the ordered ones.
    static unsigned int OrderedUnits(const unsigned short* pusShaped, unsigned int uiCount);

private:
    // ConvertArabic, or with bByParagraph ConvertParagraphs, and with bOneLine as
    // well ConvertLine.
    static eC_String Convert(const eC_String& kText, bool& bArabic, bool bByParagraph, bool bOneLine = false);
    // Reorders the first paragraph of a buffer of uiCount units (room for one
    // more) for display, keeping every unit past the units reordered.
    static void Reorder(unsigned short* pusText, unsigned int uiCount);
};

#endif
