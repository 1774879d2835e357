#ifndef GUIVALUE_H
#define GUIVALUE_H

#include "resources/GUIStreamableObject.h"
#include "comps/eC/code/eC_String.h"

#include <cstdint>

// The variant value passed between controls, commands, observers, global
// properties and the data pool: a number or a text with a kind that says how to
// read it. Readers (ToInt, ToFloat, ToString …) convert on the spot by the
// stored kind; ConvertTo changes the kind for good. The conversion rules are part
// of what bindings and conditions observe, so they are kept exactly, odd cases
// included (the character '6' for the integer 65 converted to a character).
class CGUIValue : public CGUIStreamableObject
{
public:
    enum GUIValue_t : unsigned char
    {
        VALUE_INT = 0,       // signed 32-bit
        VALUE_FLOAT = 1,     // 32-bit float
        VALUE_STRING = 2,    // the text
        VALUE_HEX = 3,       // unsigned 32-bit, shown in hexadecimal
        VALUE_BOOL = 4,      // 8-bit, non-zero is true
        VALUE_BYTE = 5,      // signed 8-bit
        VALUE_UBYTE = 6,     // unsigned 8-bit
        VALUE_CHAR = 7,      // 8-bit character
        VALUE_WCHAR = 8,     // UTF-16 unit
        VALUE_SHORT = 9,     // signed 16-bit
        VALUE_USHORT = 10,   // unsigned 16-bit
        VALUE_UINT = 11,     // unsigned 32-bit
        VALUE_VALUE = 12,    // 32-bit float, the framework's number type
        VALUE_FIXED = 13,    // signed 16.16 fixed point
        VALUE_HEX_TEXT = 14  // unsigned 32-bit; no reader or comparison accepts it
    };

    static constexpr unsigned int VALUE_CLASS_VERSION = 2;
    static constexpr unsigned int VALUE_OLDEST_CLASS_VERSION = 0;
    static const char XMLTAG_PROPERTYTYPE[];
    static const char XMLTAG_TYPE[];  // the kind's tag in files before version 2
    static const char XMLTAG_PROPERTYVALUE[];

    static const eC_String ms_TrueString;
    static const eC_String ms_FalseString;

    CGUIValue();
    CGUIValue(const CGUIValue& kOther);
    CGUIValue(bool bValue);
    CGUIValue(int iValue);
    CGUIValue(unsigned int uiValue);
    // Stored in single precision.
    CGUIValue(double dValue);
    // Keeps the text. A VALUE_HEX also takes its number from the text: hexadecimal
    // digits, or, behind "0x", whatever the scanner reads there. Other kinds get the
    // number 0; callers build values from text as VALUE_STRING and use ConvertTo.
    CGUIValue(const eC_String& kText, const GUIValue_t& eType);
    virtual ~CGUIValue() {}

    // Copies the kind. A text source copies only its text; any other source empties
    // the text and copies the number at the width of the source's kind. A text
    // that the heap cannot hold leaves this value's text lost (IsTextLost).
    CGUIValue& operator=(const CGUIValue& kOther);
    // Copies the other value as assignment does and says whether it could: when
    // the heap cannot hold its text, or the other value's text is lost, this value
    // keeps what it held and the result is false. A text whose size input decides
    // is copied with this.
    bool CopyFrom(const CGUIValue& kOther);
    // CopyFrom for an owner that keeps the value (an entry, a property): a text is
    // copied only when it fits into the free heap beside the reserve of the text
    // intake, less what this value's own text gives back.
    bool CopyFitting(const CGUIValue& kOther);
    // Exchanges the two values, kinds included, without copying a text.
    void Swap(CGUIValue& kOther);

    // A text value whose text a copy or a read could not have for want of memory:
    // it holds no text, equals no value, and GetLostTextLength tells how long the
    // text was.
    bool IsTextLost() const { return m_bTextLost; }
    unsigned int GetLostTextLength() const { return m_bTextLost ? m_uiNumber : 0; }
    // Becomes a text value that holds none: its text of uiLength characters was
    // lost, or its owner never had one (0).
    void MakeLost(unsigned int uiLength);

    GUIValue_t GetType() const { return m_eType; }

    bool ToBool() const;
    signed char ToByte() const;
    unsigned char ToUByte() const;
    short ToShort() const;
    unsigned short ToUShort() const;
    int ToInt() const;
    unsigned int ToUInt() const;
    float ToFloat() const;
    float ToValue() const { return ToFloat(); }
    // 16.16 fixed point.
    int ToFix() const;
    // The null string when the text found no room; a text value's says so ("it
    // is read as the empty text."). An owner that shows the text has TextToShow.
    eC_String ToString() const;
    // The text an owner shows or acts on for this value (a label, a header, the
    // entry a wheel turns to), made into kText. A value whose text was lost, or
    // one whose text found no room as it was made, has none: kText is left as it
    // was, the owner keeps what it shows and hands nothing on, and one line says
    // so under pcCaller ("CGUIClass::Method"): "A text of <n> characters does not
    // fit into the free memory; it is refused." (for a number n is the longest
    // its kind prints).
    bool TextToShow(eC_String& kText, const char* pcCaller) const;
    // The length of ToString() without making it: exact for a text, a truth value
    // and a character, the longest the kind prints for a number.
    unsigned int GetTextLengthBound() const;

    // Converts the stored value to eType in place. Returns false, changing nothing,
    // for a kind above VALUE_FIXED and for a number whose text the heap cannot hold.
    bool ConvertTo(const GUIValue_t& eType);

    // A text that the heap cannot hold is read as lost (IsTextLost).
    virtual void ReadFromStream();
    // Becomes a text value holding the text the current stream reader gave,
    // taken over without a copy: the null string of a text the reader refused
    // leaves the text lost, with the length the reader refused.
    void TakeReadText(eC_String& kText);
    virtual void WriteToStream(const bool bWriteClassID);

    // Compares as the kind of the left value, so the comparison is not symmetric
    // across kinds: the int 1 equals the float 1.5, the float 1.5 not the int 1.
    // A value whose text is lost equals none, and so does a value whose text the
    // comparison cannot make.
    friend bool operator==(const CGUIValue& kLeft, const CGUIValue& kRight);

private:
    float GetFloat() const;
    void SetFloat(float fValue);
    // The two's-complement bits of the stored number as an integer, by the kind.
    // Floats truncate and saturate to signed 32 bits, or with bUnsignedFloat a
    // VALUE_FLOAT to unsigned 32 bits.
    uint32_t IntegerBits(bool bUnsignedFloat) const;
    // The character of a VALUE_CHAR or VALUE_WCHAR, or the first character of the
    // text of any other value (0 for an empty text), as 8-bit text or UTF-16 unit.
    unsigned char CharacterOf() const;
    unsigned short WideCharacterOf() const;

    // Marks the text lost; the number, which a text value does not use, keeps its
    // length.
    void LoseText(unsigned int uiLength);

    GUIValue_t m_eType;
    bool m_bTextLost;
    eC_String m_kString;
    uint32_t m_uiNumber;
};

bool operator!=(const CGUIValue& kLeft, const CGUIValue& kRight);

#endif
