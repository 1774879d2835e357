/*
 * Turns one paragraph of 16-bit units from logical into display order in fixed stages that share
 * two parallel arrays, holding one class and one level per unit. Classify fills the classes,
 * ResolveParagraphs cuts at the first paragraph break and BaseLevel picks the paragraph direction.
 * ResolveLevels then runs the explicit, weak, neutral and implicit steps in that order, each
 * reading what the step before left. The weak and neutral steps are driven by state tables whose
 * action words both reclassify the current unit and settle a pending run of units whose class is
 * decided only later. BidiLines finally resets trailing whitespace on each line, mirrors four
 * paired characters at odd levels and reverses runs in place; it needs the stored classes, not the
 * resolution ones.
 */
#include "controls/bidi.h"

namespace NBidi
{
namespace
{
// Class of each 7-bit code. '+' and '-' read as ET, '/' as ES, '_' as S.
const int TypesFromChar[128] = {
    ON, ON, ON, ON, ON, ON, ON, ON, ON, S,  B,  S,  B,  B,  ON, ON, // 00-0f
    ON, ON, ON, ON, ON, ON, ON, ON, ON, ON, ON, ON, B,  B,  B,  S,  // 10-1f
    WS, ON, ON, ET, ET, ET, ON, ON, ON, ON, ON, ET, CS, ET, CS, ES, // 20-2f
    EN, EN, EN, EN, EN, EN, EN, EN, EN, EN, CS, ON, ON, ON, ON, ON, // 30-3f
    ON, L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  // 40-4f
    L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  ON, ON, ON, ON, S,  // 50-5f
    ON, L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  // 60-6f
    L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  ON, ON, ON, ON, ON  // 70-7f
};

// The class each class is resolved as: separators and whitespace are neutral.
const int NTypes[CLASS_COUNT] = {ON, L, R, AN, EN, AL, NSM, CS, ES, ET, BN, ON, ON, B, RLO, RLE, LRO, LRE, PDF, ON};

// Action words: bits 0-3 the current character's new class (15 keeps it), bits
// 4-7 the pending run's class (15: none in the weak table, 0: none and 3: the
// level's direction in the neutral table), bit 8: the character joins the run.
const int KEEP = 0xF;
// The weak and neutral tables mark "no pending run" with different values, so ApplyAction is told
// which value to ignore.
const int RUN_NONE_WEAK = 0xF;
const int RUN_NONE_NEUTRAL = 0;
const int RUN_LEVEL_DIRECTION = 3;
const int JOIN_RUN = 0x100;
// The column counts match the class values ON..ET and ON..EN, so a class indexes its column
// directly; WeakColumn and NeutralColumn guard the range.
const int WEAK_COLUMNS = 10;
const int NEUTRAL_COLUMNS = 5;

// Rows: weak states 0-19; columns: ON L R AN EN AL NSM CS ES ET.
const int actionWeak[20][WEAK_COLUMNS] = {
    {0x0ff, 0x0ff, 0x0ff, 0x0ff, 0x0f3, 0x0f2, 0x0f2, 0x0f0, 0x0f0, 0x0f0},
    {0x0ff, 0x0ff, 0x0ff, 0x0ff, 0x0f4, 0x0f2, 0x0f2, 0x0f0, 0x0f0, 0x1ff},
    {0x0ff, 0x0ff, 0x0ff, 0x0ff, 0x0f1, 0x0f2, 0x0f1, 0x0f0, 0x0f0, 0x1ff},
    {0x0ff, 0x0ff, 0x0ff, 0x0ff, 0x0f3, 0x0f2, 0x0f0, 0x0f0, 0x0f0, 0x0f0},
    {0x0ff, 0x0ff, 0x0ff, 0x0ff, 0x0f4, 0x0f2, 0x0f0, 0x0f0, 0x0f0, 0x1ff},
    {0x0ff, 0x0ff, 0x0ff, 0x0ff, 0x0f1, 0x0f2, 0x0f0, 0x0f0, 0x0f0, 0x1ff},
    {0x00f, 0x00f, 0x00f, 0x00f, 0x044, 0x002, 0x1ff, 0x000, 0x000, 0x1ff},
    {0x00f, 0x00f, 0x00f, 0x00f, 0x011, 0x002, 0x1ff, 0x000, 0x000, 0x1ff},
    {0x0ff, 0x0ff, 0x0ff, 0x0ff, 0x0f3, 0x0f2, 0x0f3, 0x1ff, 0x0f0, 0x0f0},
    {0x0ff, 0x0ff, 0x0ff, 0x0ff, 0x0f4, 0x0f2, 0x0f3, 0x1ff, 0x0f0, 0x1ff},
    {0x0ff, 0x0ff, 0x0ff, 0x0ff, 0x0f4, 0x0f2, 0x0f4, 0x1ff, 0x1ff, 0x0f4},
    {0x0ff, 0x0ff, 0x0ff, 0x0ff, 0x0f1, 0x0f2, 0x0f3, 0x1ff, 0x0f0, 0x1ff},
    {0x0ff, 0x0ff, 0x0ff, 0x0ff, 0x0f1, 0x0f2, 0x0f1, 0x1ff, 0x1ff, 0x0f1},
    {0x00f, 0x00f, 0x00f, 0x03f, 0x033, 0x002, 0x000, 0x000, 0x000, 0x000},
    {0x00f, 0x00f, 0x00f, 0x03f, 0x004, 0x002, 0x000, 0x000, 0x000, 0x10f},
    {0x00f, 0x00f, 0x00f, 0x00f, 0x044, 0x002, 0x000, 0x000, 0x000, 0x10f},
    {0x00f, 0x00f, 0x00f, 0x03f, 0x001, 0x002, 0x000, 0x000, 0x000, 0x10f},
    {0x00f, 0x00f, 0x00f, 0x00f, 0x011, 0x002, 0x000, 0x000, 0x000, 0x10f},
    {0x0ff, 0x0ff, 0x0ff, 0x0ff, 0x0f4, 0x0f2, 0x0f4, 0x0f0, 0x0f0, 0x0f4},
    {0x0ff, 0x0ff, 0x0ff, 0x0ff, 0x0f1, 0x0f2, 0x0f1, 0x0f0, 0x0f0, 0x0f1},
};
// The next weak state, indexed like actionWeak; resolveWeak reads the action from the old state
// before it moves to this one.
const int stateWeak[20][WEAK_COLUMNS] = {
    {3, 2, 1, 8, 8, 0, 0, 3, 3, 3},
    {4, 2, 1, 9, 10, 0, 1, 4, 4, 6},
    {5, 2, 1, 11, 12, 0, 2, 5, 5, 7},
    {3, 2, 1, 8, 8, 0, 3, 3, 3, 3},
    {4, 2, 1, 9, 10, 0, 4, 4, 4, 6},
    {5, 2, 1, 11, 12, 0, 5, 5, 5, 7},
    {4, 2, 1, 9, 10, 0, 6, 4, 4, 6},
    {5, 2, 1, 11, 12, 0, 7, 5, 5, 7},
    {3, 2, 1, 8, 8, 0, 8, 13, 3, 3},
    {4, 2, 1, 9, 10, 0, 9, 14, 4, 6},
    {4, 2, 1, 9, 10, 0, 10, 15, 15, 18},
    {5, 2, 1, 11, 12, 0, 11, 16, 5, 7},
    {5, 2, 1, 11, 12, 0, 12, 17, 17, 19},
    {3, 2, 1, 8, 8, 0, 3, 3, 3, 3},
    {4, 2, 1, 9, 10, 0, 4, 4, 4, 6},
    {4, 2, 1, 9, 10, 0, 4, 4, 4, 6},
    {5, 2, 1, 11, 12, 0, 5, 5, 5, 7},
    {5, 2, 1, 11, 12, 0, 5, 5, 5, 7},
    {4, 2, 1, 9, 10, 0, 18, 4, 4, 18},
    {5, 2, 1, 11, 12, 0, 19, 5, 5, 19},
};

// Rows: neutral states 0-5; columns: ON L R AN EN.
const int actionNeutrals[6][NEUTRAL_COLUMNS] = {
    {0x100, 0x000, 0x000, 0x000, 0x000},
    {0x100, 0x000, 0x000, 0x000, 0x001},
    {0x100, 0x030, 0x020, 0x020, 0x020},
    {0x100, 0x010, 0x030, 0x030, 0x011},
    {0x100, 0x000, 0x000, 0x000, 0x001},
    {0x100, 0x030, 0x020, 0x020, 0x030},
};
// The next neutral state, indexed like actionNeutrals and read after the action in the same way.
const int stateNeutrals[6][NEUTRAL_COLUMNS] = {
    {2, 1, 0, 0, 0},
    {3, 1, 0, 4, 1},
    {2, 1, 0, 0, 0},
    {3, 1, 0, 4, 1},
    {5, 1, 0, 4, 1},
    {5, 1, 0, 4, 1},
};

// Rows: level parity; columns: L R AN EN.
const int addLevel[2][4] = {{0, 1, 2, 2}, {1, 0, 1, 1}};

// Example: action 0x1ff has own class 15 (keep), run class 15 (none in the weak table) and the
// join bit, so the character only lengthens the pending run; 0x044 sets both the run and the
// character to 4, EN.
int RunClass(int iAction) { return (iAction >> 4) & 0xF; }
int OwnClass(int iAction) { return iAction & 0xF; }

// Gives the iRunLength characters before iEnd the class iClass.
void SetDeferredRun(int* piClasses, int iRunLength, int iEnd, int iClass)
{
    // With iRunLength 0 the loop does nothing; a run never exceeds iEnd here, since runs only
    // count characters already walked.
    for (int i = iEnd - iRunLength; i < iEnd; ++i)
        piClasses[i] = iClass;
}

// Same as SetDeferredRun but for levels; resolveWhitespace uses it to reset a trailing whitespace
// run.
void SetDeferredLevels(int* piLevels, int iRunLength, int iEnd, int iLevel)
{
    for (int i = iEnd - iRunLength; i < iEnd; ++i)
        piLevels[i] = iLevel;
}

// One table action at character i: the pending run takes its class and ends,
// the character takes its own class, and it joins the run.
void ApplyAction(int* piClasses, int& iRun, int i, int iAction, int iRunClass, int iNoRun, int iKeep)
{
    // The old run is settled before the join bit is read, so one action can end a run and start
    // the next: weak action 0x10f sets the pending run to ON, keeps the character's class and
    // starts a new run of 1 with it.
    if (iRunClass != iNoRun)
    {
        SetDeferredRun(piClasses, iRun, i, iRunClass);
        iRun = 0;
    }
    // iKeep is 15 for weak actions and ON (0) for neutral ones, so a neutral action can never set
    // a character to ON.
    if (OwnClass(iAction) != iKeep)
        piClasses[i] = OwnClass(iAction);
    if (iAction & JOIN_RUN)
        ++iRun;
}

// The next even or odd level strictly above iLevel: GreaterEven(0)=2, GreaterEven(1)=2,
// GreaterOdd(0)=1, GreaterOdd(1)=3.
int GreaterEven(int iLevel) { return (iLevel & 1) ? iLevel + 1 : iLevel + 2; }
int GreaterOdd(int iLevel) { return (iLevel & 1) ? iLevel + 2 : iLevel + 1; }

// The run class of a neutral action, with "the level's direction" made concrete.
int NeutralRunClass(int iAction, int iLevel)
{
    // The neutral table writes "the level's direction" as 3, the value of AN; it is swapped for L
    // or R here, so run class 3 is never applied as AN.
    const int iRun = RunClass(iAction);
    return iRun == RUN_LEVEL_DIRECTION ? DirectionOf(iLevel) : iRun;
}

// Classes that no table has a column for read as ON; only a class the steps
// were never meant to see can be one.
int WeakColumn(int iClass) { return (iClass >= 0 && iClass < WEAK_COLUMNS) ? iClass : ON; }
int NeutralColumn(int iClass) { return (iClass >= 0 && iClass < NEUTRAL_COLUMNS) ? iClass : ON; }

// In-place swap from both ends; 0 or 1 units are left as they are.
void Reverse(unsigned short* pusText, int iCount)
{
    for (int i = 0, j = iCount - 1; i < j; ++i, --j)
    {
        const unsigned short usUnit = pusText[i];
        pusText[i] = pusText[j];
        pusText[j] = usUnit;
    }
}

// Only these four characters are swapped for their partners; every other unit comes back
// unchanged.
unsigned short Mirrored(unsigned short usUnit)
{
    switch (usUnit)
    {
    case '(': return ')';
    case ')': return '(';
    case '<': return '>';
    case '>': return '<';
    default: return usUnit;
    }
}
}

int ClassOf(unsigned short usUnit)
{
    if (usUnit == '|')
        return L;
    if (usUnit < 0x80)
        return TypesFromChar[usUnit];
    if (usUnit == 0x80)
        return ET;
    // The AN range 0660-066A lies inside the AL block 0600-06FF, so it is tested first; swapping
    // the two tests would make those units AL.
    if (usUnit >= 0x0660 && usUnit <= 0x066A)
        return AN;
    if ((usUnit >= 0x0600 && usUnit <= 0x06FF) || (usUnit >= 0xFB50 && usUnit <= 0xFEFF))
        return AL;
    // Every unit not matched above counts as left-to-right.
    return L;
}

// NTypes maps S, WS and LS to ON and keeps every other class, so ' ' is WS from ClassOf but ON
// here.
int ResolutionClassOf(unsigned short usUnit) { return NTypes[ClassOf(usUnit)]; }

void Classify(const unsigned short* pusText, int* piClasses, int iCount, bool bForResolution)
{
    for (int i = 0; i < iCount; ++i)
        piClasses[i] = bForResolution ? ResolutionClassOf(pusText[i]) : ClassOf(pusText[i]);
}

int ResolveParagraphs(int* piClasses, int iCount)
{
    for (int i = 0; i < iCount; ++i)
    {
        // Only the first B ends the paragraph; it becomes BN so later steps treat it as a boundary
        // mark, and it is counted in the length: a B at index 4 gives 5.
        if (piClasses[i] == B)
        {
            piClasses[i] = BN;
            return i + 1;
        }
    }
    return iCount;
}

int BaseLevel(const int* piClasses, int iCount)
{
    // The first strong unit decides; AN, EN and neutrals are passed over, and a text with no L, R
    // or AL gets level 0.
    for (int i = 0; i < iCount; ++i)
    {
        if (piClasses[i] == L)
            return 0;
        if (piClasses[i] == R || piClasses[i] == AL)
            return 1;
    }
    return 0;
}

int resolveExplicit(int iLevel, int iOverride, int* piClasses, int* piLevels, int iCount, int iNesting)
{
    // iNesting counts every open embedding code, including codes too deep to open; iLastValid is
    // the count on entry, so a PDF above it closes an overflowed code and a PDF at it closes this
    // level.
    const int iLastValid = iNesting;
    int i = 0;
    for (; i < iCount; ++i)
    {
        int iClass = piClasses[i];
        if (iClass == LRO || iClass == LRE || iClass == RLO || iClass == RLE)
        {
            ++iNesting;
            const bool bLeft = iClass == LRO || iClass == LRE;
            const int iNew = bLeft ? GreaterEven(iLevel) : GreaterOdd(iLevel);
            if (iNew <= MAX_LEVEL)
            {
                // An embedding (RLE or LRE) passes ON, meaning no override, so its inner
                // characters keep their own classes.
                const int iInner = iClass == LRO ? L : (iClass == RLO ? R : ON);
                piLevels[i] = iNew;
                piClasses[i] = BN;
                // The recursion returns the units it consumed, closing PDF included, and the
                // loop's ++i then lands after the PDF. Example: base 0, 'a RLE b PDF c': the RLE
                // at 1 recurses on 'b PDF c', gets back 2, so i becomes 3 and then 4, at 'c'.
                i += resolveExplicit(iNew, iInner, piClasses + i + 1, piLevels + i + 1, iCount - (i + 1),
                                     iNesting);
                --iNesting;
                continue;
            }
            // Too deep: the code opens nothing.
            iClass = piClasses[i] = BN;
        }
        else if (iClass == PDF)
        {
            iClass = piClasses[i] = BN;
            // A PDF with nothing open (iNesting 0) is simply dropped as BN.
            if (iNesting)
            {
                if (iLastValid < iNesting)
                    --iNesting; // closes an overflowed embedding
                else
                    iCount = i; // closes this one: the loop ends after this character
            }
        }
        // Codes too deep to open and every PDF get this level as BN; BN units are never
        // overridden.
        piLevels[i] = iLevel;
        if (iClass != BN && iOverride != ON)
            piClasses[i] = iOverride;
    }
    // After a closing PDF this is its index plus one; at top level it is iCount.
    return i;
}

void resolveWeak(int iBaseLevel, int* piClasses, int* piLevels, int iCount)
{
    // Start states differ by base parity, 1 for odd and 2 for even; every later state comes from
    // stateWeak on the column of the unit just read.
    int iState = (iBaseLevel & 1) ? 1 : 2;
    int iLevel = iBaseLevel;
    int iRun = 0;
    int i = 0;
    for (; i < iCount; ++i)
    {
        // BN units carry the level changes left by the explicit step and first take the tracked
        // level, replacing what the explicit step gave them.
        if (piClasses[i] == BN)
        {
            piLevels[i] = iLevel;
            // A trailing BN above the base takes that level's direction, so the end of an
            // embedding counts as a strong character.
            if (i + 1 == iCount && iLevel != iBaseLevel)
            {
                piClasses[i] = DirectionOf(iLevel);
            }
            else if (i + 1 < iCount && piClasses[i + 1] != BN && piLevels[i + 1] != iLevel)
            {
                const int iNext = piLevels[i + 1];
                const int iHigher = iNext > iLevel ? iNext : iLevel;
                piLevels[i] = iHigher;
                piClasses[i] = DirectionOf(iHigher);
                iLevel = iNext;
            }
            else
            {
                // Other BNs are skipped but counted into a pending run, so they take the run's
                // class when it is settled.
                if (iRun)
                    ++iRun;
                continue;
            }
        }
        // The action is read from the old state, then the state advances on the same column.
        const int iClass = WeakColumn(piClasses[i]);
        const int iAction = actionWeak[iState][iClass];
        ApplyAction(piClasses, iRun, i, iAction, RunClass(iAction), RUN_NONE_WEAK, KEEP);
        iState = stateWeak[iState][iClass];
    }
    // At the end a pending run is settled as if a unit of the last level's direction (column L or
    // R) followed.
    const int iRunClass = RunClass(actionWeak[iState][DirectionOf(iLevel)]);
    if (iRunClass != RUN_NONE_WEAK)
        SetDeferredRun(piClasses, iRun, i, iRunClass);
}

void resolveNeutrals(int iBaseLevel, int* piClasses, const int* piLevels, int iCount)
{
    // Start state 0 for an odd base, 1 for an even one.
    int iState = (iBaseLevel & 1) ? 0 : 1;
    int iLevel = iBaseLevel;
    int iRun = 0;
    int i = 0;
    for (; i < iCount; ++i)
    {
        // BNs the weak step left as BN are skipped but counted into any pending run.
        if (piClasses[i] == BN)
        {
            if (iRun)
                ++iRun;
            continue;
        }
        const int iClass = NeutralColumn(piClasses[i]);
        const int iAction = actionNeutrals[iState][iClass];
        ApplyAction(piClasses, iRun, i, iAction, NeutralRunClass(iAction, iLevel), RUN_NONE_NEUTRAL, ON);
        iState = stateNeutrals[iState][iClass];
        // iLevel is updated after the action, so a run taking "the level's direction" uses the
        // level of the unit before the current one, or the base level at the start.
        iLevel = piLevels[i];
    }
    // As in the weak step, a run still pending at the end is settled against an L or R unit of the
    // last level's direction.
    const int iRunClass = NeutralRunClass(actionNeutrals[iState][DirectionOf(iLevel)], iLevel);
    if (iRunClass != RUN_NONE_NEUTRAL)
        SetDeferredRun(piClasses, iRun, i, iRunClass);
}

void resolveImplicit(const int* piClasses, int* piLevels, int iCount)
{
    for (int i = 0; i < iCount; ++i)
    {
        // Example: at level 0, R goes to 1 and AN or EN to 2; at level 1, L, AN and EN go to 2 and
        // R stays at 1.
        const int iClass = piClasses[i];
        // After the neutral step only L, R, AN and EN are left besides BN.
        if (iClass >= L && iClass <= EN)
            piLevels[i] += addLevel[piLevels[i] & 1][iClass - 1];
    }
}

void resolveWhitespace(int iBaseLevel, const int* piClasses, int* piLevels, int iCount)
{
    // iRun counts the whitespace and boundary units just walked; any other class clears it, so
    // only a run that reaches a separator or the end is reset.
    int iRun = 0;
    int iPrevious = iBaseLevel;
    int i = 0;
    for (; i < iCount; ++i)
    {
        switch (piClasses[i])
        {
        case WS:
            ++iRun;
            break;
        case BN:
        case RLO:
        case RLE:
        case LRO:
        case LRE:
        case PDF:
            // These units take the previous unit's level, so they stay with their neighbor through
            // reversal.
            piLevels[i] = iPrevious;
            ++iRun;
            break;
        case S:
        case B:
            // A separator or break puts the whitespace run before it, and itself, back at the base
            // level.
            SetDeferredLevels(piLevels, iRun, i, iBaseLevel);
            iRun = 0;
            piLevels[i] = iBaseLevel;
            break;
        default:
            iRun = 0;
            break;
        }
        iPrevious = piLevels[i];
    }
    // Whitespace at the end of the line goes back to the base level.
    SetDeferredLevels(piLevels, iRun, i, iBaseLevel);
}

int reorderLevel(int iLevel, unsigned short* pusText, const int* piLevels, int iCount, bool bReverse)
{
    // Once a level is odd, every deeper call reverses too. Example: base 0, units 'xab' at levels
    // 1,2,2: 'ab' is reversed at level 2 and again with the whole level-1 span, giving 'abx', with
    // 'ab' in logical order.
    bReverse = bReverse || (iLevel & 1);
    int i = 0;
    // The walk stops at the first unit below iLevel and returns how far it got, so the caller
    // resumes after the span.
    while (i < iCount && piLevels[i] >= iLevel)
    {
        if (piLevels[i] > iLevel)
            i += reorderLevel(iLevel + 1, pusText + i, piLevels + i, iCount - i, bReverse);
        else
            ++i;
    }
    if (bReverse)
        Reverse(pusText, i);
    return i;
}

void BidiLines(int iBaseLevel, unsigned short* pusText, int* piClasses, int* piLevels, int iCount, int iMirror,
               bool* pbBreaks)
{
    while (iCount > 0)
    {
        int iLine = 0;
        while (iLine < iCount)
        {
            // The break unit itself belongs to the line it ends.
            const bool bBreak = pbBreaks ? pbBreaks[iLine] : pusText[iLine] == LINE_SEPARATOR;
            ++iLine;
            if (bBreak)
                break;
        }
        // Resetting whitespace needs the line end, so it runs on each line and not on the whole
        // paragraph.
        resolveWhitespace(iBaseLevel, piClasses, piLevels, iLine);
        if (iMirror)
        {
            // Mirroring comes before reversal and uses the resolved levels: only units at odd
            // levels change.
            for (int i = 0; i < iLine; ++i)
                if (piLevels[i] & 1)
                    pusText[i] = Mirrored(pusText[i]);
        }
        int iDone = 0;
        while (iDone < iLine)
        {
            const int iWalked = reorderLevel(iBaseLevel, pusText + iDone, piLevels + iDone, iLine - iDone, false);
            // A level below the base (none of the steps makes one) stands alone.
            iDone += iWalked > 0 ? iWalked : 1;
        }
        pusText += iLine;
        piClasses += iLine;
        piLevels += iLine;
        if (pbBreaks)
            pbBreaks += iLine;
        iCount -= iLine;
    }
}

void ResolveLevels(int iBaseLevel, int* piClasses, int* piLevels, int iCount)
{
    // The order is fixed: the weak step relies on the BN marks and levels from the explicit step,
    // the neutral step on the weak step's classes, and the implicit step adds to the final levels.
    resolveExplicit(iBaseLevel, ON, piClasses, piLevels, iCount, 0);
    resolveWeak(iBaseLevel, piClasses, piLevels, iCount);
    resolveNeutrals(iBaseLevel, piClasses, piLevels, iCount);
    resolveImplicit(piClasses, piLevels, iCount);
}
}
