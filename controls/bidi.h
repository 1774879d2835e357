#ifndef BIDI_H
#define BIDI_H

// Reordering of bidirectional text from logical into display order: the characters
// are classified, their embedding levels resolved (explicit, weak, neutral and
// implicit steps driven by small state tables), whitespace at line ends is reset to
// the base level, four characters are mirrored and the runs of each line reversed.
// The classification is deliberately reduced: it tells Arabic (and Arabic digits)
// from everything else, which it reads as left-to-right.

namespace NBidi
{
    // Character classes; ON doubles as "no override".
    enum Class_t
    {
        ON = 0, L, R, AN, EN, AL, NSM, CS, ES, ET, BN, S, WS, B, RLO, RLE, LRO, LRE, PDF, LS,
        CLASS_COUNT
    };

    // Units resolved per call: longer texts are resolved up to here.
    static const int MAX_UNITS = 1024;
    // The deepest embedding level an explicit code may open.
    static const int MAX_LEVEL = 61;
    // Separates lines inside one paragraph.
    static const unsigned short LINE_SEPARATOR = 0x15;

    // The class of one unit as it is stored (S, WS and LS visible).
    int ClassOf(unsigned short usUnit);
    // The class the resolution steps work with (S, WS and LS read as ON).
    int ResolutionClassOf(unsigned short usUnit);
    // Fills piClasses with the class of each of the iCount units.
    void Classify(const unsigned short* pusText, int* piClasses, int iCount, bool bForResolution);
    // The length of the first paragraph: up to and including its first B, whose
    // class becomes BN; all units when there is none.
    int ResolveParagraphs(int* piClasses, int iCount);
    // 1 when the first R or AL comes before any L, else 0.
    int BaseLevel(const int* piClasses, int iCount);
    // L for an even level, R for an odd one.
    inline int DirectionOf(int iLevel) { return (iLevel & 1) ? R : L; }

    // Gives each character its explicit level; returns the number consumed.
    int resolveExplicit(int iLevel, int iOverride, int* piClasses, int* piLevels, int iCount, int iNesting);
    void resolveWeak(int iBaseLevel, int* piClasses, int* piLevels, int iCount);
    void resolveNeutrals(int iBaseLevel, int* piClasses, const int* piLevels, int iCount);
    void resolveImplicit(const int* piClasses, int* piLevels, int iCount);
    // piClasses are the stored classes (ClassOf), not the resolution classes.
    void resolveWhitespace(int iBaseLevel, const int* piClasses, int* piLevels, int iCount);
    // Reverses every run at iLevel or above (and, recursively, the higher runs
    // inside it); returns the number of characters walked.
    int reorderLevel(int iLevel, unsigned short* pusText, const int* piLevels, int iCount, bool bReverse);
    // Splits the paragraph into lines (after each LINE_SEPARATOR, or after each unit
    // whose break flag is set when pbBreaks is given) and resets, mirrors and
    // reorders each line.
    void BidiLines(int iBaseLevel, unsigned short* pusText, int* piClasses, int* piLevels, int iCount,
                   int iMirror, bool* pbBreaks);

    // Explicit, weak, neutral and implicit levels of the paragraph's iCount
    // characters, whose resolution classes piClasses holds.
    void ResolveLevels(int iBaseLevel, int* piClasses, int* piLevels, int iCount);
}

#endif
