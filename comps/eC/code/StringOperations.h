#ifndef STRINGOPERATIONS_H
#define STRINGOPERATIONS_H

#include "comps/eC/code/eC_String.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

// Helpers on eC_String used by the text and resource code.
class StringOperations
{
public:
    // Replaces uiCount characters from uiStart by kReplacement; a count reaching
    // past the end replaces everything from uiStart. A start at or beyond the end
    // changes nothing.
    static void ReplaceCharacters(eC_String& kText, unsigned int uiStart, unsigned int uiCount,
                                  const eC_String& kReplacement);
    // Replaces every occurrence left to right; inserted text is never searched again.
    static void ReplaceAll(eC_String& kText, const eC_String& kSearch,
                           const eC_String& kReplacement);
    // Turns the XML entities of streamed strings back into characters. "&amp;" is
    // replaced after the others, so "&amp;lt;" becomes "&lt;"; "&#10;" becomes the
    // two characters backslash and n, which the text object reads as a line break.
    // False, and the text as it was, when the heap has no room for the result:
    // its owner says so.
    static bool UnescapeXML(eC_String& kText);
    // The length the text has once unescaped, counted without the heap.
    static unsigned int UnescapedXMLLength(const eC_String& kText);
    // Turns every pair backslash, n, taken from left to right, into a line feed, in
    // one pass: texts from files keep their line breaks so. The result's buffer is
    // taken over, so that the text is never held more than twice. False, and the
    // text as it was, when the heap has no room for the result.
    static bool UnescapeLineFeeds(eC_String& kText);
    // The tokens between the delimiters, in text order; consecutive delimiters give
    // empty tokens, and an empty text gives one empty token.
    static eC_TListDoubleLinked<eC_String> TokenizeString(const eC_String& kText, char cDelimiter);
    // The number in decimal with a "0" in front of 0 to 9, as times and dates show it.
    static eC_String TwoDigits(unsigned int uiValue);
};

#endif
