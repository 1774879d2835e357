#ifndef GUIBIDIHELPER_H
#define GUIBIDIHELPER_H

#include "comps/eC/code/eC_String.h"

// Reordering of right-to-left text into display order. Bidirectional support is
// switched off in this system: IsActive answers false, texts are shown in their
// logical order, and the entries below report that they are not available and
// leave the text as it is.
class CGUIBiDiHelper
{
public:
    static bool IsActive() { return ms_bActive; }

    // Reorders the first paragraph in place; returns the number of units processed.
    static int BidiResolve(unsigned short* pusText, int iLength);
    // The embedding level of each character of the first paragraph (at most 1024).
    static void GetEmbeddingLevels(const eC_String& kText, int* piLevels);
    // L (1) for an even level, R (2) for an odd one.
    static int EmbeddingDirection(int iLevel) { return (iLevel & 1) ? 2 : 1; }

private:
    static bool ms_bActive;
};

// Display forms of Arabic text.
class ArabicUTFConverter
{
public:
    // The display form of a logical text; bArabic tells whether Arabic was found.
    static eC_String ConvertArabic(const eC_String& kText, bool& bArabic);
    // The logical form of a display text.
    static eC_String GetInternTextData(const eC_String& kText, const bool& bReverse);
};

#endif
