#ifndef GUIBIDIPARAGRAPH_H
#define GUIBIDIPARAGRAPH_H

#include "comps/eC/code/eC_String.h"
#include "Include/Core/Utils/eC_TCheckedAllocator.h"

// One paragraph of a text shown in display order, as its lines are made: its
// characters shaped in stored order, where each character lies among the shaped
// units, and the levels its display order resolves over the whole paragraph.
// Lines are broken off it in stored order, and each line is then put into
// display order on its own: the blanks at its end at the base level, brackets
// mirrored, its runs reversed within it. A paragraph that is one line shows
// exactly its display form (ArabicUTFConverter::ConvertParagraphs), so a
// paragraph of one direction shows on several lines what its display form
// broken from its end showed.
//
// The ordering reaches up to a further paragraph separator, of at most 1024
// shaped units (ArabicUTFConverter::OrderedUnits): the units past that are shown
// in stored order after the ordered ones of their line, as on one line. A
// paragraph without an Arabic letter is shown as given, all in stored order.
//
// Every buffer grows with the paragraph: where the heap has no room,
// CGUIOutOfMemoryException is thrown, and the paragraph is not to be used.
class CGUIBidiParagraph
{
public:
    CGUIBidiParagraph();

    // Takes the uiLength characters at pusText, a paragraph (no line feed): shaped
    // as their display form shapes them, their levels resolved at the
    // right-to-left base level. Without bLines only the shapes are made, for a
    // measuring that finds the levels itself: no line may be asked for then.
    void Prepare(const unsigned short* pusText, unsigned int uiLength, bool bLines = true);

    // The shaped units, in stored order.
    unsigned int Length() const { return static_cast<unsigned int>(m_kUnits.size()); }
    const unsigned short* Units() const { return m_kUnits.empty() ? nullptr : m_kUnits.data(); }
    // Whether the paragraph holds an Arabic letter; one without is shown as given.
    bool IsOrdered() const { return m_bOrdered; }
    // How many of the units are ordered for display; those after them are shown
    // in stored order.
    unsigned int OrderedLength() const { return m_uiOrdered; }

    // The units [uiFrom, uiTo) as one line shows them, into kLine; the null
    // string when the heap has no room for it.
    void DisplayLine(unsigned int uiFrom, unsigned int uiTo, eC_String& kLine) const;
    // The level each of the units [uiFrom, uiTo) has on that line, into piLevels:
    // the paragraph's, the blanks at the line's end at the base level; the units
    // shown in stored order, and all of a paragraph shown as given, at 0.
    void LineLevels(unsigned int uiFrom, unsigned int uiTo, int* piLevels) const;

    // The number of characters given, and the number of shaped units their first
    // uiCharacter make (a lam that joins the alef after it makes none: the
    // ligature counts for the alef).
    unsigned int Characters() const { return static_cast<unsigned int>(m_kUnitOf.size()) - 1u; }
    unsigned int UnitOf(unsigned int uiCharacter) const;
    // The first character whose units start at or after the unit uiUnit: the
    // character a line starting at that unit starts with.
    unsigned int CharacterAt(unsigned int uiUnit) const;

private:
    // The units [uiFrom, uiTo) of the ordered part, which pusLine holds, ordered
    // in place as one line; their levels on that line into piLevels.
    void OrderLine(unsigned int uiFrom, unsigned int uiTo, unsigned short* pusLine, int* piLevels) const;

    eC_TCheckedVector<unsigned short> m_kUnits;
    // The resolved level and the stored class of each ordered unit.
    eC_TCheckedVector<int> m_kLevels;
    eC_TCheckedVector<int> m_kClasses;
    // m_kUnitOf[i]: the units the first i characters make.
    eC_TCheckedVector<unsigned int> m_kUnitOf;
    unsigned int m_uiOrdered;
    bool m_bOrdered;
};

#endif
