#include "controls/GUIBidiParagraph.h"

#include "controls/ArabicUTFConverter.h"
#include "controls/bidi.h"

namespace
{
// A text in display order is ordered at the right-to-left base level.
const int ciBaseLevel = 1;
const unsigned short cusLam = 0x0644;
}  // namespace

CGUIBidiParagraph::CGUIBidiParagraph() : m_uiOrdered(0), m_bOrdered(false) {}

void CGUIBidiParagraph::Prepare(const unsigned short* pusText, unsigned int uiLength, bool bLines)
{
    m_kUnits.clear();
    m_kLevels.clear();
    m_kClasses.clear();
    m_kUnitOf.clear();
    m_uiOrdered = 0;
    m_bOrdered = false;
    m_kUnitOf.resize(uiLength + 1u, 0u);
    if (uiLength == 0)
        return;

    // Shaped as the display form shapes the paragraph, so that a line shows the
    // forms its letters take in the whole of it.
    m_kUnits.resize(uiLength + 1u);
    const unsigned int uiShaped = ArabicUTFConverter::ShapeArabic(pusText, uiLength, m_kUnits.data(), m_bOrdered);
    m_kUnits.resize(uiShaped);

    // Where each character lies: a lam shown inside a ligature makes no unit of
    // its own, the ligature counts for the alef and the marks between them.
    unsigned int uiDone = 0;
    unsigned int uiFolded = 0;
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        m_kUnitOf[i] = uiDone < uiShaped ? uiDone : uiShaped;
        const unsigned int uiAt = uiDone + uiFolded;
        if (uiFolded == 0 && pusText[i] == cusLam && uiAt < uiShaped && ArabicUTFConverter::IsLamAlef(m_kUnits[uiAt]))
            uiFolded = 1;
        else if (uiFolded && ArabicUTFConverter::GetCharRep(pusText[i])[ArabicUTFConverter::FORM_LETTER] != 0)
        {
            uiDone += uiFolded;
            uiFolded = 0;
        }
        else if (uiFolded)
            ++uiFolded;
        else
            ++uiDone;
    }
    // Shaping ends at a 0 unit: the characters from there on make none.
    m_kUnitOf[uiLength] = uiShaped;

    if (!m_bOrdered || uiShaped == 0)
        return;
    m_uiOrdered = ArabicUTFConverter::OrderedUnits(m_kUnits.data(), uiShaped);
    if (!bLines)
        return;
    // The levels as the display form resolves them, before the blanks at a
    // line's end are reset: that depends on where the line ends.
    const int iCount = static_cast<int>(m_uiOrdered);
    m_kLevels.resize(m_uiOrdered);
    m_kClasses.resize(m_uiOrdered);
    NBidi::Classify(m_kUnits.data(), m_kClasses.data(), iCount, true);
    const int iParagraph = NBidi::ResolveParagraphs(m_kClasses.data(), iCount);
    NBidi::ResolveLevels(ciBaseLevel, m_kClasses.data(), m_kLevels.data(), iParagraph);
    // The blanks are reset by the stored classes, which still tell them from
    // other neutrals.
    NBidi::Classify(m_kUnits.data(), m_kClasses.data(), iCount, false);
}

unsigned int CGUIBidiParagraph::UnitOf(unsigned int uiCharacter) const
{
    return m_kUnitOf[uiCharacter < m_kUnitOf.size() ? uiCharacter : m_kUnitOf.size() - 1];
}

unsigned int CGUIBidiParagraph::CharacterAt(unsigned int uiUnit) const
{
    // The map ascends: the first character whose units start at or after uiUnit.
    unsigned int uiLow = 0;
    unsigned int uiHigh = Characters();
    while (uiLow < uiHigh)
    {
        const unsigned int uiMiddle = uiLow + (uiHigh - uiLow) / 2;
        if (m_kUnitOf[uiMiddle] < uiUnit)
            uiLow = uiMiddle + 1;
        else
            uiHigh = uiMiddle;
    }
    return uiLow;
}

void CGUIBidiParagraph::OrderLine(unsigned int uiFrom, unsigned int uiTo, unsigned short* pusLine, int* piLevels) const
{
    // The line step of the ordering, on this line alone: its levels start as the
    // paragraph resolved them, and the stored classes are only read.
    for (unsigned int i = uiFrom; i < uiTo; ++i)
        piLevels[i - uiFrom] = m_kLevels[i];
    NBidi::BidiLines(ciBaseLevel, pusLine, const_cast<int*>(m_kClasses.data() + uiFrom), piLevels,
                     static_cast<int>(uiTo - uiFrom), 1, nullptr);
}

void CGUIBidiParagraph::DisplayLine(unsigned int uiFrom, unsigned int uiTo, eC_String& kLine) const
{
    const unsigned int uiLength = Length();
    uiTo = uiTo < uiLength ? uiTo : uiLength;
    uiFrom = uiFrom < uiTo ? uiFrom : uiTo;
    eC_TCheckedVector<unsigned short> kLineUnits(m_kUnits.begin() + uiFrom, m_kUnits.begin() + uiTo);
    // The ordered units of the line first, those past the ordering after them.
    const unsigned int uiOrderedTo = uiTo < m_uiOrdered ? uiTo : m_uiOrdered;
    if (m_bOrdered && uiFrom < uiOrderedTo)
    {
        eC_TCheckedVector<int> kLevels(uiOrderedTo - uiFrom);
        OrderLine(uiFrom, uiOrderedTo, kLineUnits.data(), kLevels.data());
    }
    eC_String kMade = kLineUnits.empty() ? eC_String("") : eC_String(kLineUnits.data(), uiTo - uiFrom);
    kLine.Swap(kMade);
}

void CGUIBidiParagraph::LineLevels(unsigned int uiFrom, unsigned int uiTo, int* piLevels) const
{
    const unsigned int uiLength = Length();
    uiTo = uiTo < uiLength ? uiTo : uiLength;
    uiFrom = uiFrom < uiTo ? uiFrom : uiTo;
    for (unsigned int i = uiFrom; i < uiTo; ++i)
        piLevels[i - uiFrom] = 0;
    const unsigned int uiOrderedTo = uiTo < m_uiOrdered ? uiTo : m_uiOrdered;
    if (m_bOrdered && uiFrom < uiOrderedTo)
    {
        eC_TCheckedVector<unsigned short> kLineUnits(m_kUnits.begin() + uiFrom, m_kUnits.begin() + uiOrderedTo);
        OrderLine(uiFrom, uiOrderedTo, kLineUnits.data(), piLevels);
    }
}
