#include "controls/GUIBiDiHelper.h"

#include "comps/eC/code/GUITrace.h"

bool CGUIBiDiHelper::ms_bActive = false;

int CGUIBiDiHelper::BidiResolve(unsigned short* pusText, int iLength)
{
    (void)pusText;
    CGUITrace::LogError("CGUIBiDiHelper::BidiResolve: Bidirectional text is not available.\n");
    return iLength;
}

void CGUIBiDiHelper::GetEmbeddingLevels(const eC_String& kText, int* piLevels)
{
    (void)kText;
    (void)piLevels;
    CGUITrace::LogError("CGUIBiDiHelper::GetEmbeddingLevels: Bidirectional text is not available.\n");
}

eC_String ArabicUTFConverter::ConvertArabic(const eC_String& kText, bool& bArabic)
{
    CGUITrace::LogError("ArabicUTFConverter::ConvertArabic: Bidirectional text is not available.\n");
    bArabic = false;
    return kText;
}

eC_String ArabicUTFConverter::GetInternTextData(const eC_String& kText, const bool& bReverse)
{
    (void)bReverse;
    CGUITrace::LogError("ArabicUTFConverter::GetInternTextData: Bidirectional text is not available.\n");
    return kText;
}
