/*
 * Resolves bidirectional levels for the first paragraph of a UTF-16 text through NBidi: it
 * classifies the units, finds the paragraph's length, chooses the base level, resolves the levels
 * and then reorders line by line. ResolveForDisplay does all of this both for BidiResolve, which
 * reorders in place, and for GetDisplayLevels, which works on a copy. GetEmbeddingLevels stops
 * before the line step and never reorders. While ms_bActive is set, the base level is forced to 1,
 * right to left.
 */
#include "controls/GUIBiDiHelper.h"

#include "Include/Core/Utils/eC_TArray.h"
#include "controls/bidi.h"

// Off until SetActive turns it on.
bool CGUIBiDiHelper::ms_bActive = false;

bool CGUIBiDiHelper::ResolveForDisplay(unsigned short* pusText, int iCount, int* piLevels, int& iParagraph,
                                       int& iBaseLevel)
{
    eC_TArray<int> kClasses(iCount);
    // A zero quantity means the array could not be made, and nothing has been touched yet when
    // this returns.
    if (kClasses.GetQuantity() == 0)
        return false;
    NBidi::Classify(pusText, &kClasses[0], iCount, true);
    iParagraph = NBidi::ResolveParagraphs(&kClasses[0], iCount);
    iBaseLevel = ms_bActive ? 1 : NBidi::BaseLevel(&kClasses[0], iParagraph);
    NBidi::ResolveLevels(iBaseLevel, &kClasses[0], piLevels, iParagraph);
    // Whitespace is reset by the stored classes, which still tell blanks from
    // other neutrals.
    NBidi::Classify(pusText, &kClasses[0], iParagraph, false);
    NBidi::BidiLines(iBaseLevel, pusText, &kClasses[0], piLevels, iParagraph, 1, nullptr);
    return true;
}

int CGUIBiDiHelper::BidiResolve(unsigned short* pusText, int iLength)
{
    // Negative lengths become 0 and long ones are cut to NBidi::MAX_UNITS, so an iLength of 2000
    // resolves MAX_UNITS units.
    const int iCount = iLength < 0 ? 0 : (iLength > NBidi::MAX_UNITS ? NBidi::MAX_UNITS : iLength);
    // The terminator is written even for an empty text, so pusText[0] is set to 0 when iLength is
    // 0 or negative.
    pusText[iCount] = 0;
    if (iCount == 0)
        return 0;
    eC_TArray<int> kLevels(iCount);
    int iParagraph = 0;
    int iBaseLevel = 0;
    if (kLevels.GetQuantity() == 0 || !ResolveForDisplay(pusText, iCount, &kLevels[0], iParagraph, iBaseLevel))
        return iCount;  // no room to resolve: the text stays in stored order
    // This is the first paragraph's length, which is below iCount when a paragraph separator ends
    // it early.
    return iParagraph;
}

int CGUIBiDiHelper::GetDisplayLevels(const eC_String& kText, int* piLevels)
{
    return GetDisplayLevels(kText.GetInternalUTF16(), kText.GetLength(), piLevels);
}

int CGUIBiDiHelper::GetDisplayLevels(const unsigned short* pusText, unsigned int uiLength, int* piLevels)
{
    const int iCount =
        uiLength > static_cast<unsigned int>(NBidi::MAX_UNITS) ? NBidi::MAX_UNITS : static_cast<int>(uiLength);
    if (iCount == 0)
        return 0;
    // Resolved as BidiResolve resolves them, on a copy that it reorders.
    eC_TArray<unsigned short> kUnits(iCount);
    if (kUnits.GetQuantity() == 0)
        return 0;
    for (int i = 0; i < iCount; ++i)
        kUnits[i] = pusText[i];
    int iParagraph = 0;
    int iBaseLevel = 0;
    // When there is no room, piLevels is left unwritten and 0 is returned as the base level.
    ResolveForDisplay(&kUnits[0], iCount, piLevels, iParagraph, iBaseLevel);
    return iBaseLevel;
}

int CGUIBiDiHelper::GetEmbeddingLevels(const eC_String& kText, int* piLevels)
{
    const unsigned int uiLength = kText.GetLength();
    const int iCount = uiLength > static_cast<unsigned int>(NBidi::MAX_UNITS) ? NBidi::MAX_UNITS
                                                                              : static_cast<int>(uiLength);
    if (iCount == 0)
        return 0;
    const unsigned short* pusText = kText.GetInternalUTF16();
    eC_TArray<int> kClasses(iCount);
    if (kClasses.GetQuantity() == 0)
        return 0;
    NBidi::Classify(pusText, &kClasses[0], iCount, true);
    const int iParagraph = NBidi::ResolveParagraphs(&kClasses[0], iCount);
    // Here the base level always comes from the text, whatever the switch says, and no line step
    // resets the blanks.
    const int iBaseLevel = NBidi::BaseLevel(&kClasses[0], iParagraph);
    NBidi::ResolveLevels(iBaseLevel, &kClasses[0], piLevels, iParagraph);
    return iBaseLevel;
}
