#ifndef GUITEXTINTAKE_H
#define GUITEXTINTAKE_H

#include "comps/eC/code/eC_String.h"

// The one way a text whose length input decides is taken into its owner (a text
// object, a key's label, a value, a pool entry, a property, a language line, a
// reader's string): weighed beside the heap's reserve, copied, or refused with one
// whole line that names the owner and the text's length, said once per cause.
//
// Its lines are made in a fixed buffer: their numbers and names need no heap, so a
// line is whole on a dry heap too, never a line that lost a piece in its middle.
class CGUITextIntake
{
public:
    // What a text leaves free: the room a dialog's record needs (the dialog loader
    // refuses a record with less free), so that a large text never keeps the next
    // dialog from opening.
    static constexpr unsigned int HEAP_RESERVE = 16384;

    // The heap block of a string of ullLength characters: its UTF-16 units and
    // terminator.
    static unsigned long long StringCost(unsigned long long ullLength);

    // True when what a text costs fits into the free heap beside the reserve and
    // ullReserved more. A text that replaces another first gives back what that
    // one cost (ullFreed), so that one that grows nothing always fits.
    static bool Fits(unsigned long long ullCost, unsigned long long ullFreed = 0,
                     unsigned long long ullReserved = 0);
    // True when ullCount things of ullEach each fit beside the reserve and
    // ullReserved more; false whenever less than the reserve is free.
    static bool FitsEach(unsigned long long ullCount, unsigned long long ullEach,
                         unsigned long long ullReserved = 0);

    // Copies kText into kOwned when its string fits beside the reserve and the copy
    // is had; otherwise kOwned keeps its text and the result is false. Says nothing.
    // An empty text is always taken (as the null string when not even its
    // terminator finds room): clearing works on a dry heap.
    static bool Copy(eC_String& kOwned, const eC_String& kText);
    // The same for a text whose owner weighed it already by a formula of its own
    // (a text object weighs its copy together with its layout's): copied when the
    // copy is had, the empty text always.
    static bool CopyWeighed(eC_String& kOwned, const eC_String& kText);

    // Copy, or refuse with the refusal line below (place none): said unless the
    // owner's memory, when it gives one, holds the same text as the last refused;
    // a text taken clears the memory.
    class Memory;
    static bool Take(eC_String& kOwned, const eC_String& kText, Memory* pkMemory, const char* pcCaller,
                     const char* pcConsequence, ...);

    // The refusal line: "ERROR: <caller>: A text of <length> characters[ in
    // <place>] does not fit into the free memory; <consequence>", the consequence
    // formatted as by eC_snprintf and carrying its own line end ("it is
    // refused.\n", "property %d keeps its value.\n"). A null place leaves out
    // " in <place>".
    static void Refuse(const char* pcCaller, unsigned int uiLength, const char* pcPlace,
                       const char* pcConsequence, ...);

    // Any other line said for want of memory: "ERROR: <caller>: <text>", the text
    // formatted as by eC_snprintf and carrying its own line end.
    static void Say(const char* pcCaller, const char* pcFormat, ...);

    // A line that names a file or a path made on the heap: "ERROR: <caller>:
    // <before><name><after>", the name as NameOf gives it and the after formatted
    // as by eC_snprintf, carrying its own line end. A name that is the null string
    // could not be made itself: the line then says, under the caller's name, that
    // the memory ran short, as the log says of a line it could not make.
    static void SayNamed(const char* pcCaller, const char* pcBefore, const eC_String& kName, const char* pcAfter,
                         ...);

    // A line's text joined on the heap from 8-bit texts, strings and numbers, for
    // a line that names what only the heap holds (a tag, a file's name) and is said
    // as its caller's text (CGUITrace::LogError(caller, text)): the text whole, or
    // the null string where a piece or a join found no room, which the log says as
    // the caller's line that its text did not fit. (A join with a string that
    // found no room keeps the other piece: a line with a hole in it.) A string
    // given is taken as it stands; the null string reads as the empty text.
    class Joined
    {
    public:
        Joined() : m_uiLength(0), m_bLost(false) {}
        Joined& operator<<(const char* pcText);
        Joined& operator<<(const eC_String& kText);
        Joined& operator<<(int iValue);
        Joined& operator<<(unsigned int uiValue);
        // A name that was had on the heap (a file's, a dialog's): the null string
        // is one that found no room, which loses the text.
        Joined& Name(const eC_String& kName);
        // The whole text, or the null string.
        const eC_String& Text();

    private:
        Joined(const Joined&);
        Joined& operator=(const Joined&);

        // True while every piece so far is in the text.
        bool Whole() const { return !m_bLost && m_kText.GetLength() == m_uiLength; }

        eC_String m_kText;
        // The characters of every piece given.
        unsigned int m_uiLength;
        // Set by a name that found no room.
        bool m_bLost;
    };

    // A name (a file's, a tag's) as 8-bit text in the caller's buffer, for a line
    // that needs no heap: a character beyond 8 bits shows as '?', and a name too
    // long for the buffer is cut. Returns the buffer.
    static const char* NameOf(const eC_String& kName, char* pcBuffer, unsigned int uiSize);

    // An owner's memory of the last refusal it said: the same cause met again (a
    // binding's delivery and the file's change; a language loaded twice) is said
    // once. The cause is the owner's to choose: a text, or a few numbers.
    class Memory
    {
    public:
        Memory() : m_ullCause(0), m_bHolds(false) {}
        // True when the cause is not the one last said; it is then remembered.
        bool IsNew(unsigned long long ullCause);
        // After a text was taken: the next refusal is said again.
        void Forget() { m_bHolds = false; }

    private:
        unsigned long long m_ullCause;
        bool m_bHolds;
    };
    // While a probe lives (a thing made only to be weighed: an item with the
    // longest text, a key), the intake's lines are not said: what the probe
    // refuses is the weighing's answer, which its owner says. Probes are made on
    // the GUI task, where texts live.
    class Probe
    {
    public:
        Probe();
        ~Probe();
        // Whether a line went unsaid while this probe lived.
        bool Refused() const;

    private:
        Probe(const Probe&);
        Probe& operator=(const Probe&);

        unsigned int m_uiUnsaidBefore;
    };

    // A cause made of a text (its length and units), and one made of numbers.
    static unsigned long long CauseOf(const eC_String& kText);
    static unsigned long long CauseOf(unsigned long long ullFirst, unsigned long long ullSecond,
                                      unsigned long long ullThird = 0);

    // The size of the buffer a line's text is made in; a longer text is cut, its
    // line end kept. Names and texts given to a line are 8-bit text, as the log
    // takes them.
    static constexpr unsigned int LINE_BYTES = 256;
};

#endif
