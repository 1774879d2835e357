#include "tests/support/TextFixture.h"

std::vector<std::string> LinesOf(const CGUIText& kText)
{
    std::vector<std::string> kLines;
    for (ListNode<CGUIText::ExtendedString_t>* pkNode = kText.GetLines().GetFirstNode(); pkNode;
         pkNode = pkNode->pNext)
        kLines.push_back(Utf8Of(&pkNode->value.kString));
    return kLines;
}
