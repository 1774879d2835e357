// The string and formatting layer over any text: the string's conversions from and
// to UTF-8, ASCII and UTF-16, its search and cut operations, the XML unescaping,
// tokenising, Base64 decoding, and the own scanner and formatter with the formats
// the readers use.
#include "fuzz/FuzzSupport.h"

#include "comps/eC/code/GUIBase64.h"
#include "comps/eC/code/StringOperations.h"
#include "comps/eC/code/eC_Printf.h"
#include "comps/eC/code/eC_String.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t uiSize)
{
    FuzzStart();
    FuzzInput kInput(pubData, uiSize);
    // The first byte picks the cut position and the substring length for each string; the rest of
    // the input is the text.
    const uint8_t ubSplit = kInput.Byte();
    const std::string kText = kInput.Rest();
    const char* pcText = kText.c_str();

    Refusable([&]() {
        eC_String kUTF8(pcText, 0, eC_String::eUTF8);
        eC_String kASCII(pcText, static_cast<unsigned int>(kText.size()), eC_String::eASCII);
        // Byte pairs become little-endian UTF-16 units (bytes 0x41 0x00 give 0x0041), and an odd
        // last byte is dropped. The vector holds one unit more than there are pairs and that unit
        // stays zero, so the units always end in a zero, even for empty text.
        std::vector<unsigned short> kUnits(kText.size() / 2 + 1, 0);
        for (size_t i = 0; i + 1 < kText.size(); i += 2)
            kUnits[i / 2] = static_cast<unsigned short>(uint8_t(kText[i]) | uint8_t(kText[i + 1]) << 8);
        eC_String kUTF16(kUnits.data());

        for (eC_String* pkString : {&kUTF8, &kASCII, &kUTF16})
        {
            delete[] pkString->ToUTF8_Alloc();
            delete[] pkString->ToASCII_Alloc();
            delete[] pkString->ToUTF16_Alloc();
            int iValue = 0;
            float fValue = 0.0f;
            pkString->ToInt(iValue);
            pkString->ToFloat(fValue);
            // Taking the split modulo the length plus one keeps the cut inside the string, its end
            // included: a split of 10 on a 4-character string gives 10 % 5 = 0.
            const unsigned int uiAt = ubSplit % (pkString->GetLength() + 1);
            eC_String kLeft;
            eC_String kRight;
            pkString->CutString(uiAt, &kLeft, &kRight, '/');
            pkString->Find(kRight, 0);
            pkString->Find(kLeft, uiAt, true);
            pkString->SubString(uiAt, ubSplit & 7, '>');
            (void)(kLeft < kRight);
            eC_String kUnescaped(*pkString);
            StringOperations::UnescapeXML(kUnescaped);
            eC_String kReplaced(*pkString);
            StringOperations::ReplaceAll(kReplaced, kLeft.SubString(0, 3), kRight.SubString(0, 2));
            StringOperations::TokenizeString(*pkString, ',');
        }

        // Four Base64 characters decode to three bytes, plus one spare, so 8 characters get 7
        // bytes of room.
        std::vector<unsigned char> kDecoded(kText.size() * 3 / 4 + 1);
        CGUIBase64::Decode(kDecoded.data(), static_cast<unsigned int>(kDecoded.size()), pcText);
        // A room of only 2 bytes is smaller than most inputs decode to.
        CGUIBase64::Decode(kDecoded.data(), 2, pcText);

        unsigned int uiValue = 0;
        int iValue = 0;
        float fValue = 0.0f;
        char acWord[16] = {0};
        eC_sscanf(pcText, "%u", &uiValue);
        eC_sscanf(pcText, "%d", &iValue);
        eC_sscanf(pcText, "%i", &uiValue);
        eC_sscanf(pcText, "%x", &uiValue);
        eC_sscanf(pcText, "%f", &fValue);
        // The width 15 leaves room for the terminator in the 16-byte acWord, which starts zeroed
        // so that %s below reads a string even when the scan fails.
        eC_sscanf(pcText, "%15s %d", acWord, &iValue);
        char acOut[64];
        // The 64-byte buffer is shorter than long text, so the output is cut.
        eC_snprintf(acOut, sizeof acOut, "%s|%d|%x|%.3f|%-8.4s|%c", pcText, iValue, uiValue, fValue, acWord,
                    ubSplit);
        // Multiplying by 1e30 drives %g and %e into large exponents.
        eC_snprintf(acOut, sizeof acOut, "%e %g", fValue, double(iValue) * 1e30);
    });
    return 0;
}
