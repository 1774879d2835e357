#ifndef EC_STRING_H
#define EC_STRING_H

#include <cstddef>

// The string of the whole system. It always holds UTF-16 code units in host byte
// order and converts from and to 8-bit text (ASCII/Latin-1, UTF-8) and numbers.
//
// The size counts the bytes of the text including the two-byte terminator: a text
// of n characters has size 2n + 2, the empty text size 2, and the null string
// (default constructed, emptied or made from a null pointer) size 0 and no buffer.
// Both the null and the empty string are empty and compare equal.
//
// Every change allocates a buffer of exactly the size needed; a buffer is reused
// only when the new size equals the old one. When memory runs out the string
// becomes the null string.
class eC_String
{
public:
    // Encoding of text handed in; any value other than eUTF8 and eUTF16 is read
    // as eASCII (one byte per character, so Latin-1 arrives unchanged).
    enum eStringFormat_t
    {
        eASCII = 0,
        eUTF8 = 1,
        eUTF16 = 2
    };

    // The empty text (size 2), for functions that must return some string.
    static const eC_String ms_ckEmptyString;

    // A null text gives the null string. Length 0 reads the text up to its zero
    // byte (for eUTF16 its zero unit); another length takes that many bytes
    // (eASCII), units (eUTF16) or characters (eUTF8), ending early at a zero.
    eC_String(const char* pcText = nullptr, unsigned int uiLength = 0,
              eStringFormat_t eFormat = eASCII);
    // UTF-16 units; length 0 reads up to the zero unit, another length takes at
    // most that many units.
    eC_String(const unsigned short* pusUnits, unsigned int uiLength = 0);
    eC_String(const eC_String& kOther);
    // count copies of c (each the unit of c's byte value); count 0 gives the empty text.
    eC_String(char c, int iCount);
    eC_String(const int& iValue);
    eC_String(const unsigned int& uiValue);
    // The address in hexadecimal.
    eC_String(const void* pValue);
    // The value with min(precision, 6) decimals; values beyond single precision's
    // range give a message instead of a number.
    eC_String(const float& fValue, const unsigned char& ubPrecision);
    // The same for a precision written as an int literal, which would otherwise be
    // ambiguous with the repeated-character constructor.
    eC_String(const float& fValue, int iPrecision);
    ~eC_String();

    // Replaces the text by the rules of the 8-bit text constructor.
    void ConstructFromString(const char* pcText, unsigned int uiLength, eStringFormat_t eFormat);

    // Sets the text from 8-bit text; returns the new length in bytes without terminator.
    unsigned int FromASCII(const char* pcText);
    // Sets the text from UTF-8; a bad lead byte anywhere gives the empty text.
    void FromUTF8(const unsigned char* pubText);

    // Conversions into new[] buffers that the caller frees with delete[]; each is
    // terminated, also for the null string. Null when memory runs out.
    // Units above 255 are dropped.
    char* ToASCII_Alloc() const;
    unsigned char* ToUTF8_Alloc() const;
    unsigned short* ToUTF16_Alloc() const;

    // Copies the units and terminator into pusDestination when given; returns the
    // length in bytes without terminator.
    unsigned int ToUTF16(unsigned short* pusDestination) const;

    // Encodes the zero-terminated units (surrogates are skipped); with a null
    // destination only counts. Returns the bytes without terminator and terminates
    // the destination.
    static unsigned int UTF16ToUTF8(const unsigned short* pusSource, unsigned char* pubDestination);
    // Decodes the zero-terminated UTF-8 text; with a null destination only counts.
    // Returns twice the number of characters and terminates the destination.
    // Invalid text writes a single zero unit and returns 0.
    static unsigned int UTF8ToUTF16(const unsigned char* pubSource, unsigned short* pusDestination);

    // Counts the characters of UTF-8 text handed in byte by byte as UTF8ToUTF16
    // counts the same text handed in whole, so that a text too long to be held
    // can still be named by its length. A zero byte ends the text; a byte that
    // cannot lead a sequence makes it invalid, which counts 0.
    class UTF8Counter
    {
    public:
        void Add(unsigned char ubByte);
        // Never beyond 0xFFFFFFFF, however many bytes were added.
        unsigned int GetCount() const { return m_uiCount; }

    private:
        unsigned int m_uiCount = 0;
        // The bytes of the sequence begun last, and how many of them were added.
        unsigned char m_ubSequence = 0;
        unsigned char m_ubPresent = 0;
        bool m_bEnded = false;
    };

    // Decimal integer after optional blanks and tabs; true when the whole text was read.
    bool ToInt(int& iResult) const;
    // Decimal number with '.' or ',' as separator and no exponent; true when the
    // whole text was read.
    bool ToFloat(float& fResult) const;

    // The units; a single zero unit for the null string.
    const unsigned short* GetInternalUTF16() const;
    // The string always holds UTF-16.
    eStringFormat_t GetFormat() const { return eUTF16; }
    // For storage formats the string never holds: callers check GetFormat() first,
    // and reaching either stops the system.
    const unsigned char* GetInternalUTF8() const;
    const char* GetInternalASCII() const;

    eC_String& operator=(const eC_String& kOther);
    // Copies kOther's text and says whether it could: when memory runs out this
    // string keeps its own text and the result is false. Assignment cannot say
    // so; a text whose size input decides is copied with this.
    bool CopyFrom(const eC_String& kOther);
    bool operator==(const eC_String& kOther) const;
    bool operator!=(const eC_String& kOther) const { return !(*this == kOther); }
    // Byte-wise order of the stored units; on a common prefix the shorter is smaller.
    bool operator<(const eC_String& kOther) const;
    bool operator>(const eC_String& kOther) const;

    // Joins. A join whose result finds no room gives the null string; so does one
    // of 8-bit text that finds no room as a string: a name without one of its
    // pieces would read as another. The null string joined gives the other piece.
    eC_String operator+(const char* pcText) const;
    eC_String operator+(const eC_String& kOther) const;
    friend eC_String operator+(const char* pcText, const eC_String& kString);
    eC_String& operator+=(const char* pcText);
    eC_String& operator+=(const eC_String& kOther);

    // Frees the buffer: the null string.
    void Empty();
    bool IsEmpty() const { return m_uiSize < 3; }
    // The null string, with no buffer: after a change that had text to take, the
    // sign that memory ran out.
    bool IsNull() const { return m_uiSize == 0; }
    // Length in characters (UTF-16 units) without terminator.
    unsigned int GetLength() const { return m_uiSize >= 2 ? (m_uiSize - 2) / 2 : 0; }

    // Position of the first occurrence of kNeedle at or after uiStart (at or before
    // it when searching backwards); 0xFFFFFFFF when there is none, also for an
    // empty needle or a start beyond the end.
    unsigned int Find(const eC_String& kNeedle, const unsigned int& uiStart = 0,
                      bool bBackwards = false) const;
    // Up to uiCount units from uiStart (to the end when uiCount is 0), ending early
    // at the unit ulStop (0: at the terminator).
    eC_String SubString(unsigned int uiStart, unsigned int uiCount = 0, unsigned long ulStop = 0) const;
    // Splits the string at uiPosition (limited to the length); with a delimiter
    // the cut moves to just after the last delimiter before it, or to 0 when there
    // is none. pkLeft receives the units before the cut, pkRight the rest; either
    // may be null or this string. Returns the left part's length in bytes.
    unsigned int CutString(unsigned int uiPosition, eC_String* pkLeft, eC_String* pkRight,
                           unsigned long ulDelimiter = 0) const;
    // The character at uiIndex as a one-character string, or the empty text.
    eC_String GetCharacterAt(unsigned int uiIndex) const;

    // Sets the buffer directly; uiSize in bytes including the terminator.
    // bCopy true, or pusBuffer being the string's own buffer: the buffer is resized
    // to uiSize (own contents kept up to the smaller size) and another buffer's
    // uiSize bytes are copied in. bCopy false: the string adopts pusBuffer, which
    // must come from new[]; with a null pusBuffer it gets a new buffer of uiSize bytes.
    void AssignBuffer(unsigned short* pusBuffer, unsigned int uiSize, bool bCopy);
    // Exchanges the two strings' texts without copying them.
    void Swap(eC_String& kOther);

private:
    // The unit at an index; 0 at and beyond the end (and for the null string).
    unsigned short UnitAt(unsigned int uiIndex) const;
    // The first index at or after uiIndex that holds neither a blank nor a tab.
    unsigned int SkipBlanks(unsigned int uiIndex) const;
    // Length in bytes without terminator.
    unsigned int ByteLength() const { return m_uiSize >= 2 ? m_uiSize - 2 : 0; }
    // A buffer for uiSize bytes: the present one when the size is unchanged,
    // else a new one (null when uiSize is 0 or memory runs out).
    unsigned short* BufferForSize(unsigned int uiSize) const;
    // Makes pusBuffer the string's buffer of uiSize bytes, freeing a replaced one;
    // a null pusBuffer leaves the null string.
    void TakeBuffer(unsigned short* pusBuffer, unsigned int uiSize);
    // Sets the text to uiCount units, read byte-wise (they may be unaligned or lie
    // in the string's own buffer).
    void SetUnits(const void* pvUnits, size_t uiCount);
    // Sets the text to uiCount bytes of 8-bit text.
    void SetBytes(const unsigned char* pubText, size_t uiCount);
    // Sets the text from UTF-8 that ends at a zero byte or after uiMaxBytes bytes.
    void SetUTF8(const unsigned char* pubText, size_t uiMaxBytes);
    // kResult = kHead followed by kTail; kResult may be either operand.
    static void Join(eC_String& kResult, const eC_String& kHead, const eC_String& kTail);
    // kPiece = the 8-bit text; false when it has characters and found no room.
    static bool HavePiece(const char* pcText, eC_String& kPiece);

    unsigned int m_uiSize;
    unsigned short* m_pBuffer;
};

eC_String operator+(const char* pcText, const eC_String& kString);

// What GetInternalUTF16 hands out for the null string: a single zero unit.
extern const unsigned short glob_empty_string_placeholder_UTF16[1];

#endif
