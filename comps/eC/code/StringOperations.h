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

    // Counts, byte by byte and without the heap, the characters a text read as
    // UTF-8 has once decoded (as eC_String::UTF8Counter does) and, for a text
    // of the XML form, once its entities are unescaped as UnescapeXML does: so
    // that a text too long to be held is said with the length it would have had.
    class TextCounter
    {
    public:
        explicit TextCounter(bool bEntities = false) : m_bEntities(bEntities) {}
        void Add(unsigned char ubByte);
        unsigned int GetCount() const;

    private:
        // The bytes from an ampersand that may still begin an entity.
        unsigned char m_aubPending[9] = {};
        unsigned int m_uiPending = 0;
        // The characters that the entities found so far take away.
        unsigned int m_uiSaved = 0;
        bool m_bEntities;
        bool m_bEnded = false;
        eC_String::UTF8Counter m_kCharacters;
    };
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
