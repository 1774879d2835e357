/*
 * Helpers for text tests. LinesOf follows a CGUIText's line list node by node and converts each
 * line to UTF-8. AddTextRecord feeds a MemoryStreamReader a text record's tag and value pairs in a
 * fixed order, so a test can cut the record short before any tag.
 */
#include "tests/support/TextFixture.h"

std::vector<std::string> LinesOf(const CGUIText& kText)
{
    std::vector<std::string> kLines;
    for (ListNode<CGUIText::ExtendedString_t>* pkNode = kText.GetLines().GetFirstNode(); pkNode;
         pkNode = pkNode->pNext)
        kLines.push_back(Utf8Of(&pkNode->value.kString));
    return kLines;
}

// A version-7 text record, stopped before the tag kStopBefore when one is given.
void AddTextRecord(MemoryStreamReader& kReader, FontResource_t eFont, int iRotation, const char* pcText,
                   const std::string& kStopBefore)
{
    struct Entry_t
    {
        const char* pcTag;
        std::string kValue;
    };
    // The order of the entries is the order of the record, which is why a record cut before a tag
    // lacks every later tag.
    const std::vector<Entry_t> ckEntries = {
        {"ClassVersion", "7"},
        {"TextColorStandard", "0xFF000001"},
        {"TextColorHighlighted", "0xFF000002"},
        {"TextColorGrayedOut", "0xFF000003"},
        {"TextColorPressed", "0xFF000004"},
        {"TextFontID", std::to_string(eFont)},
        {"TextFontSpacing", "0"},
        {"LineSpacing", "1"},
        {"SingleLine", "1"},
        {"VerticalAlignment", "0"},
        {"HorizontalAlignment", "0"},
        {"TextXPos", "0"},
        {"TextYPos", "0"},
        {"TextWidth", "100"},
        {"TextHeight", "20"},
        {"AutoSize", "0"},
        {"Rotation", std::to_string(iRotation)},
        {"TextID", "-1"},
        {"Text", pcText},
    };
    for (const Entry_t& kEntry : ckEntries)
    {
        // Entries before the named tag are added; the tag and everything after it are not. A name
        // that matches no tag adds the whole record.
        if (kStopBefore == kEntry.pcTag)
            return;
        kReader.Add(kEntry.pcTag, kEntry.kValue);
    }
}
