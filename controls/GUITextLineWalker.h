#ifndef GUITEXTLINEWALKER_H
#define GUITEXTLINEWALKER_H

#include "controls/GUITextLine.h"

// Walks the lines of one paragraph [uiStart, uiEnd) of a text: each line is
// broken off what is left of it, from its start, until it is used up or nothing
// more fits (a paragraph shown in display order too: its lines are broken in
// stored order and each ordered on its own). Every breaking of a paragraph into
// lines walks it so (a rich text fills its lines run by run instead, and
// breaks a run at CGUIText::LineEnd); what a caller does around each line (a
// height budget, lines kept from before) is its own.
class CGUITextLineWalker
{
public:
    // Takes one line off the characters [uiStart, uiEnd) of a text, as the text
    // breaks its lines (CGUIText::TakeLine).
    class Taker_t
    {
    public:
        virtual void NextLine(const eC_String& kText, unsigned int uiStart, unsigned int uiEnd,
                              NTextLine::LineBreak_t& kBreak) = 0;

    protected:
        ~Taker_t() {}
    };

    CGUITextLineWalker(Taker_t& kTaker, const eC_String& kText, unsigned int uiStart, unsigned int uiEnd)
        : m_kTaker(kTaker), m_kText(kText), m_uiStart(uiStart), m_uiEnd(uiEnd), m_bAdded(false)
    {
    }

    // Breaks the next line off into kBreak; false when nothing could be taken
    // (kBreak then tells what the breaking looked at).
    bool Next(NTextLine::LineBreak_t& kBreak)
    {
        m_kTaker.NextLine(m_kText, m_uiStart, m_uiEnd, kBreak);
        if (kBreak.uiNext == m_uiStart)
            return false;
        m_uiStart = kBreak.uiNext;
        m_bAdded = true;
        return true;
    }
    // A line of uiLength characters at the walk's front stays as it was.
    void Keep(unsigned int uiLength)
    {
        m_uiStart += uiLength;
        m_bAdded = true;
    }
    // What is left, for a line that must hold all of it; the walk is then done.
    void TakeRest(unsigned int& uiStart, unsigned int& uiEnd)
    {
        uiStart = m_uiStart;
        uiEnd = m_uiEnd;
        m_uiStart = m_uiEnd;
    }
    // The first character left (from the paragraph's start).
    unsigned int Pos() const { return m_uiStart; }
    bool IsDone() const { return m_uiStart == m_uiEnd; }
    // Whether a line was taken or kept: otherwise the paragraph stays one line.
    bool Added() const { return m_bAdded; }

private:
    Taker_t& m_kTaker;
    const eC_String& m_kText;
    unsigned int m_uiStart;
    unsigned int m_uiEnd;
    bool m_bAdded;
};

#endif
