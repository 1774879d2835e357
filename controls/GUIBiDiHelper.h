#ifndef GUIBIDIHELPER_H
#define GUIBIDIHELPER_H

#include "comps/eC/code/eC_String.h"

// Right-to-left text in display order. The switch is off in the product: texts
// are then shown as stored. While it is on, every text is converted to its
// display form (ArabicUTFConverter) and one holding Arabic is reordered with a
// right-to-left base level.
class CGUIBiDiHelper
{
public:
    static bool IsActive() { return ms_bActive; }
    // For tests and the host program's start option; the product never calls it.
    static void SetActive(bool bActive) { ms_bActive = bActive; }

    // Reorders the first paragraph (at most 1024 units) in place into display
    // order and returns the number of units processed. Writes a 0 unit at
    // min(iLength, 1024): the buffer must hold one unit more than that.
    static int BidiResolve(unsigned short* pusText, int iLength);
    // The resolved embedding level of each character of the first paragraph (at
    // most 1024) into piLevels; the base level comes from the first strong
    // character whatever the switch says. Returns that base level.
    static int GetEmbeddingLevels(const eC_String& kText, int* piLevels);
    // The levels BidiResolve orders the first paragraph (at most 1024 units) of
    // kText by, one per unit into piLevels: its base level as the switch gives it
    // and the blanks at line ends and before separators at that base. Where a
    // character is shown follows from these. Returns the base level.
    static int GetDisplayLevels(const eC_String& kText, int* piLevels);
    // The same for the uiLength units at pusText.
    static int GetDisplayLevels(const unsigned short* pusText, unsigned int uiLength, int* piLevels);
    // L (1) for an even level, R (2) for an odd one.
    static int EmbeddingDirection(int iLevel) { return (iLevel & 1) ? 2 : 1; }

private:
    // Resolves the levels of the first paragraph of iCount units (1 to 1024) into
    // piLevels and reorders its units in place; gives the paragraph's length and
    // its base level. False, with nothing changed, when there is no room.
    static bool ResolveForDisplay(unsigned short* pusText, int iCount, int* piLevels, int& iParagraph, int& iBaseLevel);

    static bool ms_bActive;
};

#endif
