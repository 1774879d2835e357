// Bidirectional text and Arabic shaping over any UTF-16 text, with the switch on:
// the display form, of the whole text, of each paragraph and of the paragraphs on
// one line, the way back from it and from the raw text, the reordering of a buffer
// in place, the embedding levels and the levels of the display order, and each
// paragraph broken into lines (at every unit whose low byte is odd, as given) and
// each line ordered on its own.
// The input is the text's units, low byte first.
#include "fuzz/FuzzSupport.h"

#include "controls/ArabicUTFConverter.h"
#include "controls/GUIBiDiHelper.h"
#include "controls/GUIBidiParagraph.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t uiSize)
{
    FuzzStart();
    CGUIBiDiHelper::SetActive(true);
    std::vector<unsigned short> kUnits;
    for (size_t i = 0; i + 1 < uiSize; i += 2)
        kUnits.push_back(static_cast<unsigned short>(pubData[i] | pubData[i + 1] << 8));
    const unsigned int uiCount = static_cast<unsigned int>(kUnits.size());

    // In place, with exactly the one unit of room the routine needs.
    std::vector<unsigned short> kBuffer(kUnits);
    kBuffer.push_back(0xFFFF);
    const int iProcessed = CGUIBiDiHelper::BidiResolve(kBuffer.data(), static_cast<int>(uiCount));
    if (iProcessed < 0 || iProcessed > 1024 || static_cast<unsigned int>(iProcessed) > uiCount)
        std::abort();

    kUnits.push_back(0);
    const eC_String kText(kUnits.data());
    std::vector<int> kLevels(kText.GetLength() + 1, -1);
    CGUIBiDiHelper::GetEmbeddingLevels(kText, kLevels.data());
    CGUIBiDiHelper::GetDisplayLevels(kText, kLevels.data());

    bool bArabic = false;
    const eC_String kShown = ArabicUTFConverter::ConvertArabic(kText, bArabic);
    // Shaping only joins lam and alef; reordering moves units, nothing is lost.
    if (kShown.GetLength() > kText.GetLength())
        std::abort();
    unsigned int uiLogical = 0;
    ArabicUTFConverter::GetTextInUTF16(kShown, uiLogical);
    const eC_String kBack = ArabicUTFConverter::GetInternTextData(kShown, true);
    if (kBack.GetLength() != uiLogical)
        std::abort();
    ArabicUTFConverter::GetInternTextData(kText, true);
    // Each paragraph on its own: no longer than the text, with as many line feeds.
    const eC_String kParagraphs = ArabicUTFConverter::ConvertParagraphs(kText, bArabic);
    const unsigned int uiFormed = kParagraphs.GetLength();
    if (uiFormed > kText.GetLength())
        std::abort();
    unsigned int uiFeeds = 0;
    for (unsigned int i = 0; i < uiFormed; ++i)
        uiFeeds += kParagraphs.GetInternalUTF16()[i] == 0x0A ? 1u : 0u;
    unsigned int uiGivenFeeds = 0;
    for (unsigned int i = 0; i < kText.GetLength(); ++i)
        uiGivenFeeds += kText.GetInternalUTF16()[i] == 0x0A ? 1u : 0u;
    if (!kParagraphs.IsNull() && uiFeeds != uiGivenFeeds)
        std::abort();
    // On one line the same paragraphs from the right: as long, the same units.
    const eC_String kLine = ArabicUTFConverter::ConvertLine(kText, bArabic);
    if (kLine.GetLength() != uiFormed)
        std::abort();
    std::vector<unsigned short> kLineUnits(kLine.GetInternalUTF16(), kLine.GetInternalUTF16() + uiFormed);
    std::vector<unsigned short> kFormedUnits(kParagraphs.GetInternalUTF16(), kParagraphs.GetInternalUTF16() + uiFormed);
    std::sort(kLineUnits.begin(), kLineUnits.end());
    std::sort(kFormedUnits.begin(), kFormedUnits.end());
    if (kLineUnits != kFormedUnits)
        std::abort();
    // Each paragraph's lines: each shows the units of its stretch (the brackets of
    // a right-to-left run mirrored), and a paragraph of one line shows its display
    // form. The characters' places among the units ascend.
    const unsigned short* pusText = kText.GetInternalUTF16();
    for (unsigned int uiStart = 0; uiStart <= kText.GetLength();)
    {
        unsigned int uiEnd = uiStart;
        while (uiEnd < kText.GetLength() && pusText[uiEnd] != 0x0A)
            ++uiEnd;
        CGUIBidiParagraph kParagraph;
        kParagraph.Prepare(pusText + uiStart, uiEnd - uiStart);
        const unsigned int uiUnits = kParagraph.Length();
        if (kParagraph.Characters() != uiEnd - uiStart || kParagraph.UnitOf(kParagraph.Characters()) != uiUnits)
            std::abort();
        for (unsigned int c = 0; c < kParagraph.Characters(); ++c)
            if (kParagraph.UnitOf(c) > kParagraph.UnitOf(c + 1) || kParagraph.CharacterAt(kParagraph.UnitOf(c)) > c)
                std::abort();
        bool bParagraphArabic = false;
        const eC_String kWhole =
            ArabicUTFConverter::ConvertArabic(eC_String(pusText + uiStart, uiEnd - uiStart), bParagraphArabic);
        eC_String kOne;
        kParagraph.DisplayLine(0, uiUnits, kOne);
        if (!kWhole.IsNull() && !kOne.IsNull() && uiEnd > uiStart && kOne != kWhole)
            std::abort();
        const auto Plain = [](unsigned short usUnit) {
            switch (usUnit)
            {
            case ')':
                return static_cast<unsigned short>('(');
            case '>':
                return static_cast<unsigned short>('<');
            default:
                return usUnit;
            }
        };
        for (unsigned int uiFrom = 0; uiFrom < uiUnits;)
        {
            unsigned int uiTo = uiFrom + 1;
            while (uiTo < uiUnits && (kParagraph.Units()[uiTo] & 1) == 0)
                ++uiTo;
            eC_String kLine;
            kParagraph.DisplayLine(uiFrom, uiTo, kLine);
            if (kLine.IsNull())
                break;
            if (kLine.GetLength() != uiTo - uiFrom)
                std::abort();
            std::vector<unsigned short> kShown(kLine.GetInternalUTF16(), kLine.GetInternalUTF16() + (uiTo - uiFrom));
            std::vector<unsigned short> kGiven(kParagraph.Units() + uiFrom, kParagraph.Units() + uiTo);
            std::vector<int> kLevels(uiTo - uiFrom, -1);
            kParagraph.LineLevels(uiFrom, uiTo, kLevels.data());
            for (unsigned short& usUnit : kShown)
                usUnit = Plain(usUnit);
            for (unsigned short& usUnit : kGiven)
                usUnit = Plain(usUnit);
            std::sort(kShown.begin(), kShown.end());
            std::sort(kGiven.begin(), kGiven.end());
            if (kShown != kGiven)
                std::abort();
            for (const int iLevel : kLevels)
                if (iLevel < 0 || iLevel > 62)
                    std::abort();
            uiFrom = uiTo;
        }
        uiStart = uiEnd + 1;
    }
    CGUIBiDiHelper::SetActive(false);
    return 0;
}
