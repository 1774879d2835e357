/*
 * Holds one value of one of several kinds and converts it to the others. Every number kind lives
 * in the 32-bit m_uiNumber: integers by their bits, floats by their bit pattern, fixed point as
 * 16.16, and narrow kinds in their low bits; only text uses m_kString. A text that found no room
 * is kept as a lost text: m_bTextLost is set and m_uiNumber holds the lost length. Such a value
 * refuses conversion, never compares equal, and copies on as another lost text. Integer reads
 * share IntegerBits, and streaming writes the kind tag before a value whose form depends on the
 * kind.
 */
#include "core/GUIValue.h"

#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Memory.h"
#include "comps/eC/code/eC_Printf.h"
#include "comps/eC/code/eC_Saturate.h"

// Stream tag names. Headers older than version 2 name the kind tag XMLTAG_TYPE, not
// XMLTAG_PROPERTYTYPE.
const char CGUIValue::XMLTAG_PROPERTYTYPE[] = "PropertyType";
const char CGUIValue::XMLTAG_TYPE[] = "Type";
const char CGUIValue::XMLTAG_PROPERTYVALUE[] = "PropertyValue";

// A bool prints as one of these, and ToBool reads a text as true only when it equals ms_TrueString
// exactly, so "1" or "TRUE" read as false.
const eC_String CGUIValue::ms_TrueString("true");
const eC_String CGUIValue::ms_FalseString("false");

namespace
{
int ParseInt(const eC_String& kText)
{
    int iResult = 0;
    // A text that is not wholly a number gives what its leading digits give.
    kText.ToInt(iResult);
    return iResult;
}

float ParseFloat(const eC_String& kText)
{
    float fResult = 0.0f;
    kText.ToFloat(fResult);
    return fResult;
}

// Converts to 16.16 fixed point: 1.5 gives 98304. The product is saturated, so inputs beyond about
// ±32768 clamp to the int range.
int ToFixedPoint(double dValue)
{
    return eC_SaturateToInt(dValue * 65536.0);
}

// "%#x" prints zero without the prefix, as "0", so zero is spelled out here. Other numbers get no
// zero padding: 255 gives "0xff".
eC_String HexText(uint32_t uiNumber)
{
    if (uiNumber == 0)
        return eC_String("0x00000000");
    // "0x", eight digits and the terminator.
    char acText[11];
    eC_snprintf(acText, sizeof(acText), "%#x", static_cast<unsigned int>(uiNumber));
    return eC_String(acText);
}

// The first character of the text as 8-bit text (units above 255 are dropped by
// that conversion), 0 for an empty text; read in place, without a copy that the
// heap might not hold.
unsigned char FirstByte(const eC_String& kText)
{
    const unsigned short* pusUnits = kText.GetInternalUTF16();
    const unsigned int uiLength = kText.GetLength();
    for (unsigned int i = 0; i < uiLength && pusUnits[i] != 0; ++i)
        if (pusUnits[i] <= 0xFFu)
            return static_cast<unsigned char>(pusUnits[i]);
    return 0;
}

// Uses only the low 8 bits: 0xFF gives 0xFFFFFFFF (-1), and 0x7F stays 0x7F.
uint32_t SignExtend8(uint32_t uiBits)
{
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(static_cast<uint8_t>(uiBits))));
}

uint32_t SignExtend16(uint32_t uiBits)
{
    return static_cast<uint32_t>(
        static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(uiBits))));
}
}

CGUIValue::CGUIValue() : m_eType(VALUE_INT), m_bTextLost(false), m_uiNumber(0)
{
}

// The fields start as an int zero, so the assignment below works on a defined value.
CGUIValue::CGUIValue(const CGUIValue& kOther)
    : CGUIStreamableObject(kOther), m_eType(VALUE_INT), m_bTextLost(false), m_uiNumber(0)
{
    *this = kOther;
}

CGUIValue::CGUIValue(bool bValue) : m_eType(VALUE_BOOL), m_bTextLost(false), m_uiNumber(bValue ? 1u : 0u)
{
}

// Stored by its bits: -1 becomes 0xFFFFFFFF.
CGUIValue::CGUIValue(int iValue) : m_eType(VALUE_INT), m_bTextLost(false), m_uiNumber(static_cast<uint32_t>(iValue))
{
}

CGUIValue::CGUIValue(unsigned int uiValue) : m_eType(VALUE_UINT), m_bTextLost(false), m_uiNumber(uiValue)
{
}

// The double is narrowed to float, and its bits are what is kept.
CGUIValue::CGUIValue(double dValue) : m_eType(VALUE_FLOAT), m_bTextLost(false), m_uiNumber(0)
{
    SetFloat(static_cast<float>(dValue));
}

CGUIValue::CGUIValue(const eC_String& kText, const GUIValue_t& eType)
    : m_eType(eType), m_bTextLost(false), m_kString(kText), m_uiNumber(0)
{
    // The member's copy failed while the source held text, so the value becomes a lost text of the
    // source's length.
    if (eType == VALUE_STRING && m_kString.IsNull() && !kText.IsNull())
    {
        LoseText(kText.GetLength());
        return;
    }
    if (eType != VALUE_HEX)
        return;
    // If the ASCII copy cannot be made, the number stays 0.
    char* pcText = kText.ToASCII_Alloc();
    if (!pcText)
        return;
    // Behind "0x" the scanner switches to hexadecimal by itself.
    const bool bPrefixed = pcText[0] == '0' && (pcText[1] == 'x' || pcText[1] == 'X');
    unsigned int uiNumber = 0;
    eC_sscanf(pcText, bPrefixed ? "%u" : "%x", &uiNumber);
    m_uiNumber = uiNumber;
    delete[] pcText;
}

// If the copy fails, this value becomes a lost text. Copying a 5000-unit text that finds no room
// leaves VALUE_STRING, lost, with m_uiNumber 5000. A lost source passes its own stored length on.
CGUIValue& CGUIValue::operator=(const CGUIValue& kOther)
{
    if (this == &kOther)
        return *this;
    if (CopyFrom(kOther))
        return *this;
    // The text could not be had: this value becomes a text value that lost it.
    MakeLost(kOther.m_bTextLost ? kOther.m_uiNumber : kOther.m_kString.GetLength());
    return *this;
}

// The own text is emptied, so a lost value holds no characters, only the length.
void CGUIValue::MakeLost(unsigned int uiLength)
{
    m_eType = VALUE_STRING;
    m_kString.Empty();
    LoseText(uiLength);
}

// Returns false and leaves this value unchanged when the source is a lost text or its text cannot
// be copied. For number kinds the text is dropped.
bool CGUIValue::CopyFrom(const CGUIValue& kOther)
{
    if (this == &kOther)
        return true;
    if (kOther.m_bTextLost)
        return false;
    switch (kOther.m_eType)
    {
    case VALUE_STRING:
        // The copy keeps this value's text when it fails, and so the whole value.
        if (!m_kString.CopyFrom(kOther.m_kString))
            return false;
        m_eType = VALUE_STRING;
        m_bTextLost = false;
        return true;
    case VALUE_BOOL:
    case VALUE_BYTE:
    case VALUE_UBYTE:
    case VALUE_CHAR:
        // Narrow kinds carry only their low bits, so stray high bits of the source are not copied.
        m_uiNumber = kOther.m_uiNumber & 0xFFu;
        break;
    case VALUE_WCHAR:
    case VALUE_SHORT:
    case VALUE_USHORT:
        m_uiNumber = kOther.m_uiNumber & 0xFFFFu;
        break;
    default:
        m_uiNumber = kOther.m_uiNumber;
        break;
    }
    m_eType = kOther.m_eType;
    m_bTextLost = false;
    m_kString.Empty();
    return true;
}

// Before copying a non-empty text, asks CGUITextIntake whether its cost fits. This value's current
// text, which the copy replaces, is counted as freed. Empty texts and number kinds skip the check.
bool CGUIValue::CopyFitting(const CGUIValue& kOther)
{
    if (kOther.m_eType == VALUE_STRING && !kOther.m_bTextLost && !kOther.m_kString.IsEmpty())
    {
        const unsigned long long ullFreed =
            m_eType == VALUE_STRING && !m_bTextLost ? CGUITextIntake::StringCost(m_kString.GetLength()) : 0;
        if (!CGUITextIntake::Fits(CGUITextIntake::StringCost(kOther.m_kString.GetLength()), ullFreed))
            return false;
    }
    return CopyFrom(kOther);
}

// All four fields are exchanged, so a lost marker and its length move together.
void CGUIValue::Swap(CGUIValue& kOther)
{
    const GUIValue_t eType = m_eType;
    m_eType = kOther.m_eType;
    kOther.m_eType = eType;
    const bool bTextLost = m_bTextLost;
    m_bTextLost = kOther.m_bTextLost;
    kOther.m_bTextLost = bTextLost;
    m_kString.Swap(kOther.m_kString);
    const uint32_t uiNumber = m_uiNumber;
    m_uiNumber = kOther.m_uiNumber;
    kOther.m_uiNumber = uiNumber;
}

// m_uiNumber is reused for the length, and the kind is not touched here. Every caller has made or
// kept the kind VALUE_STRING.
void CGUIValue::LoseText(unsigned int uiLength)
{
    m_bTextLost = true;
    m_uiNumber = uiLength;
}

float CGUIValue::GetFloat() const
{
    // Copying the bytes reads the stored bits as a float without a pointer cast.
    float fValue;
    eC_Memcpy(&fValue, &m_uiNumber, sizeof(fValue));
    return fValue;
}

void CGUIValue::SetFloat(float fValue)
{
    eC_Memcpy(&m_uiNumber, &fValue, sizeof(fValue));
}

// The shared integer path. It returns 32 bits that ToByte through ToUInt narrow. With
// bUnsignedFloat a float saturates to the unsigned range: float 300.0 gives 300, which ToUByte
// truncates to 44, and -3.0 gives 0.
uint32_t CGUIValue::IntegerBits(bool bUnsignedFloat) const
{
    switch (m_eType)
    {
    case VALUE_INT:
    case VALUE_HEX:
    case VALUE_UINT:
        return m_uiNumber;
    case VALUE_FLOAT:
        if (bUnsignedFloat)
            return eC_SaturateToUInt(GetFloat());
        return static_cast<uint32_t>(eC_SaturateToInt(GetFloat()));
    case VALUE_VALUE:
        return static_cast<uint32_t>(eC_SaturateToInt(GetFloat()));
    case VALUE_STRING:
        return static_cast<uint32_t>(ParseInt(m_kString));
    case VALUE_BOOL:
    case VALUE_UBYTE:
        return m_uiNumber & 0xFFu;
    case VALUE_BYTE:
        return SignExtend8(m_uiNumber);
    case VALUE_SHORT:
        return SignExtend16(m_uiNumber);
    case VALUE_USHORT:
        return m_uiNumber & 0xFFFFu;
    case VALUE_CHAR:
    case VALUE_WCHAR:
        // A character is read through its text: '7' gives 7.
        return static_cast<uint32_t>(ParseInt(ToString()));
    case VALUE_FIXED:
        // The integer part, rounded down for negative numbers.
        return SignExtend16(m_uiNumber >> 16);
    default:
        return 0;
    }
}

bool CGUIValue::ToBool() const
{
    switch (m_eType)
    {
    case VALUE_INT:
    case VALUE_HEX:
    case VALUE_UINT:
    case VALUE_FIXED:
        return m_uiNumber != 0;
    // Any non-zero bits count, so a fixed 0.5 (0x8000) is true.
    case VALUE_FLOAT:
    case VALUE_VALUE:
        return GetFloat() != 0.0f;
    case VALUE_STRING:
        return m_kString == ms_TrueString;
    case VALUE_BOOL:
    case VALUE_BYTE:
    case VALUE_UBYTE:
    case VALUE_CHAR:
        return (m_uiNumber & 0xFFu) != 0;
    case VALUE_WCHAR:
    case VALUE_SHORT:
    case VALUE_USHORT:
        return (m_uiNumber & 0xFFFFu) != 0;
    default:
        return false;
    }
}

signed char CGUIValue::ToByte() const
{
    // The low 8 bits of the signed path are read as signed: int 200 gives -56.
    return static_cast<signed char>(static_cast<int8_t>(static_cast<uint8_t>(IntegerBits(false))));
}

unsigned char CGUIValue::ToUByte() const
{
    return static_cast<unsigned char>(IntegerBits(true));
}

short CGUIValue::ToShort() const
{
    return static_cast<short>(static_cast<int16_t>(static_cast<uint16_t>(IntegerBits(false))));
}

unsigned short CGUIValue::ToUShort() const
{
    return static_cast<unsigned short>(IntegerBits(true));
}

int CGUIValue::ToInt() const
{
    return static_cast<int>(static_cast<int32_t>(IntegerBits(false)));
}

unsigned int CGUIValue::ToUInt() const
{
    // Unlike ToUByte and ToUShort, floats take the signed path here: -1.0 gives 0xFFFFFFFF.
    return IntegerBits(false);
}

float CGUIValue::ToFloat() const
{
    switch (m_eType)
    {
    case VALUE_FLOAT:
    case VALUE_VALUE:
        return GetFloat();
    case VALUE_STRING:
        return ParseFloat(m_kString);
    case VALUE_BOOL:
        return (m_uiNumber & 0xFFu) != 0 ? 1.0f : 0.0f;
    case VALUE_HEX:
    case VALUE_UINT:
    case VALUE_UBYTE:
    case VALUE_USHORT:
        // The unsigned kinds convert from unsigned bits, so 0xFFFFFFFF gives about 4.29e9. The
        // signed kinds below convert through int32 and give -1.
        return static_cast<float>(IntegerBits(false));
    case VALUE_INT:
    case VALUE_BYTE:
    case VALUE_SHORT:
    case VALUE_CHAR:
    case VALUE_WCHAR:
        return static_cast<float>(static_cast<int32_t>(IntegerBits(false)));
    case VALUE_FIXED:
        // 98304 gives 1.5.
        return static_cast<float>(static_cast<int32_t>(m_uiNumber)) / 65536.0f;
    default:
        return 0.0f;
    }
}

int CGUIValue::ToFix() const
{
    switch (m_eType)
    {
    case VALUE_FLOAT:
    case VALUE_VALUE:
        return ToFixedPoint(GetFloat());
    case VALUE_STRING:
        return ToFixedPoint(ParseFloat(m_kString));
    case VALUE_BOOL:
        return (m_uiNumber & 0xFFu) != 0 ? 0x10000 : 0;
    case VALUE_FIXED:
        return static_cast<int32_t>(m_uiNumber);
    case VALUE_INT:
    case VALUE_HEX:
    case VALUE_UINT:
    case VALUE_BYTE:
    case VALUE_UBYTE:
    case VALUE_SHORT:
    case VALUE_USHORT:
    case VALUE_CHAR:
    case VALUE_WCHAR:
        // The integer's low 16 bits become the integer part.
        return static_cast<int32_t>(IntegerBits(false) << 16);
    default:
        return 0;
    }
}

namespace
{
// Its receivers take a copy that found no room for the empty text: it is said
// here, once. The one named result is made in the caller's place; a copy on the
// way out could find no room as well, silently.
eC_String CopyOfText(const eC_String& kText)
{
    eC_String kCopy;
    // A failed copy leaves the null string; Refuse reports it, and the caller sees it as empty
    // text.
    if (!kCopy.CopyFrom(kText))
        CGUITextIntake::Refuse("CGUIValue::ToString", kText.GetLength(), nullptr, "it is read as the empty text.\n");
    return kCopy;
}
}  // namespace

eC_String CGUIValue::ToString() const
{
    switch (m_eType)
    {
    case VALUE_INT:
    case VALUE_BYTE:
    case VALUE_UBYTE:
    case VALUE_SHORT:
    case VALUE_USHORT:
    case VALUE_FIXED:
        // Fixed values print only their integer part, rounded down: -0.5 prints "-1".
        return eC_String(ToInt());
    case VALUE_UINT:
        return eC_String(ToUInt());
    case VALUE_FLOAT:
    case VALUE_VALUE:
        return eC_String(GetFloat(), 6);
    case VALUE_STRING:
        return CopyOfText(m_kString);
    case VALUE_HEX:
    case VALUE_HEX_TEXT:
        return HexText(m_uiNumber);
    case VALUE_BOOL:
        return (m_uiNumber & 0xFFu) != 0 ? ms_TrueString : ms_FalseString;
    case VALUE_CHAR:
    {
        const char cCharacter = static_cast<char>(m_uiNumber & 0xFFu);
        // The zero character prints as the empty text.
        return cCharacter != 0 ? eC_String(cCharacter, 1) : eC_String("");
    }
    case VALUE_WCHAR:
    {
        const unsigned short usUnit = static_cast<unsigned short>(m_uiNumber & 0xFFFFu);
        return usUnit != 0 ? eC_String(&usUnit, 1) : eC_String("");
    }
    default:
        return eC_String("");
    }
}

// Gives the text of this value in kText and returns true. On failure it reports pcCaller and the
// length through Refuse and returns false with kText untouched. On success kText's former contents
// end up in kMade and are dropped.
bool CGUIValue::TextToShow(eC_String& kText, const char* pcCaller) const
{
    if (!m_bTextLost)
    {
        // Made without a line of its own: the owner's is the one said. A copy
        // that finds no room leaves the null string.
        eC_String kMade;
        if (m_eType == VALUE_STRING)
            kMade.CopyFrom(m_kString);
        else
        {
            eC_String kNumber = ToString();
            kMade.Swap(kNumber);
        }
        // The null string is also the empty text, which needs no room.
        if (!kMade.IsNull() || GetTextLengthBound() == 0)
        {
            kText.Swap(kMade);
            return true;
        }
    }
    CGUITextIntake::Refuse(pcCaller, m_bTextLost ? m_uiNumber : GetTextLengthBound(), nullptr, "it is refused.\n");
    return false;
}

// An upper bound on the printed length, found without building the text.
unsigned int CGUIValue::GetTextLengthBound() const
{
    switch (m_eType)
    {
    case VALUE_STRING:
        return m_kString.GetLength();
    case VALUE_BOOL:
        return ((m_uiNumber & 0xFFu) != 0 ? ms_TrueString : ms_FalseString).GetLength();
    case VALUE_CHAR:
    case VALUE_WCHAR:
        return 1;
    case VALUE_UINT:
    case VALUE_HEX:
    case VALUE_HEX_TEXT:
        return 10;  // "4294967295", or "0x" and eight digits
    case VALUE_FLOAT:
    case VALUE_VALUE:
        return 49;  // the float's formatting buffer, less its terminator
    default:
        // The signed kinds print as an int: "-2147483648".
        return m_eType <= VALUE_FIXED ? 11 : 0;
    }
}

// A number yields the first character of its text: int 42 gives '4', and a bool gives 't' or 'f'.
unsigned char CGUIValue::CharacterOf() const
{
    if (m_eType == VALUE_CHAR)
        return static_cast<unsigned char>(m_uiNumber & 0xFFu);
    // A text is read in place.
    if (m_eType == VALUE_STRING)
        return FirstByte(m_kString);
    return FirstByte(ToString());
}

unsigned short CGUIValue::WideCharacterOf() const
{
    if (m_eType == VALUE_WCHAR)
        return static_cast<unsigned short>(m_uiNumber & 0xFFFFu);
    // A text is read in place.
    if (m_eType == VALUE_STRING)
        return m_kString.GetInternalUTF16()[0];
    return ToString().GetInternalUTF16()[0];
}

// Stores the result in the target kind's form and returns true. Any unknown target returns false
// with the kind unchanged.
bool CGUIValue::ConvertTo(const GUIValue_t& eType)
{
    // A lost text has nothing to convert.
    if (m_bTextLost)
        return false;
    switch (eType)
    {
    case VALUE_INT:
        m_uiNumber = static_cast<uint32_t>(ToInt());
        break;
    case VALUE_FLOAT:
    case VALUE_VALUE:
        SetFloat(ToFloat());
        break;
    case VALUE_STRING:
        // A text stays as it is, without a copy; a number whose text the heap
        // cannot hold stays the number.
        if (m_eType != VALUE_STRING)
        {
            eC_String kText = ToString();
            // The number's text found no room, so nothing changes and false is returned.
            if (kText.IsNull())
                return false;
            m_kString.Swap(kText);
        }
        break;
    case VALUE_HEX:
    case VALUE_UINT:
        m_uiNumber = ToUInt();
        break;
    case VALUE_BOOL:
        m_uiNumber = ToBool() ? 1u : 0u;
        break;
    case VALUE_BYTE:
        // Kept as the byte's bits, 0xC8 for -56, so a later IntegerBits sign-extends them again.
        m_uiNumber = static_cast<uint8_t>(ToByte());
        break;
    case VALUE_UBYTE:
        m_uiNumber = ToUByte();
        break;
    case VALUE_SHORT:
        m_uiNumber = static_cast<uint16_t>(ToShort());
        break;
    case VALUE_USHORT:
        m_uiNumber = ToUShort();
        break;
    case VALUE_FIXED:
        m_uiNumber = static_cast<uint32_t>(ToFix());
        break;
    case VALUE_CHAR:
        m_uiNumber = CharacterOf();
        break;
    case VALUE_WCHAR:
        m_uiNumber = WideCharacterOf();
        break;
    default:
        return false;
    }
    m_eType = eType;
    return true;
}

// The left operand's kind decides the comparison, so the result can depend on the order. int 1 ==
// text "1.5" compares ToInt values 1 and 1 and holds. text "1.5" == int 1 compares "1.5" with "1"
// and fails. A lost text equals nothing, not even itself.
bool operator==(const CGUIValue& kLeft, const CGUIValue& kRight)
{
    if (kLeft.m_bTextLost || kRight.m_bTextLost)
        return false;
    switch (kLeft.m_eType)
    {
    case CGUIValue::VALUE_INT:
        return kLeft.ToInt() == kRight.ToInt();
    case CGUIValue::VALUE_FLOAT:
    case CGUIValue::VALUE_VALUE:
        return kLeft.ToFloat() == kRight.ToFloat();
    case CGUIValue::VALUE_STRING:
    {
        // Two texts are compared in place: copies of long texts may not find room,
        // and two failed copies would compare equal.
        if (kRight.m_eType == CGUIValue::VALUE_STRING)
            return kLeft.m_kString == kRight.m_kString;
        const eC_String kRightText = kRight.ToString();
        return !kRightText.IsNull() && kLeft.m_kString == kRightText;
    }
    case CGUIValue::VALUE_HEX:
    case CGUIValue::VALUE_UINT:
        return kLeft.ToUInt() == kRight.ToUInt();
    case CGUIValue::VALUE_BOOL:
        return kLeft.ToBool() == kRight.ToBool();
    case CGUIValue::VALUE_BYTE:
        return kLeft.ToByte() == kRight.ToByte();
    case CGUIValue::VALUE_UBYTE:
        return kLeft.ToUByte() == kRight.ToUByte();
    case CGUIValue::VALUE_SHORT:
        return kLeft.ToShort() == kRight.ToShort();
    case CGUIValue::VALUE_USHORT:
        return kLeft.ToUShort() == kRight.ToUShort();
    case CGUIValue::VALUE_FIXED:
        return kLeft.ToFix() == kRight.ToFix();
    case CGUIValue::VALUE_CHAR:
        return kLeft.CharacterOf() == kRight.CharacterOf();
    case CGUIValue::VALUE_WCHAR:
        return kLeft.WideCharacterOf() == kRight.WideCharacterOf();
    default:
        return false;
    }
}

bool operator!=(const CGUIValue& kLeft, const CGUIValue& kRight)
{
    return !(kLeft == kRight);
}

void CGUIValue::ReadFromStream()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(VALUE_CLASS_VERSION, VALUE_OLDEST_CLASS_VERSION);

    const char* pcTypeTag = uiVersion < 2 ? XMLTAG_TYPE : XMLTAG_PROPERTYTYPE;
    // Only the low 8 bits of the stored tag are taken as the kind.
    m_eType = static_cast<GUIValue_t>(static_cast<uint32_t>(kReader.ReadInt(pcTypeTag)) & 0xFFu);
    m_bTextLost = false;

    switch (m_eType)
    {
    case VALUE_FLOAT:
        SetFloat(kReader.ReadFloat(XMLTAG_PROPERTYVALUE));
        break;
    case VALUE_STRING:
    {
        eC_String kText = kReader.ReadString(XMLTAG_PROPERTYVALUE);
        TakeReadText(kText);
        break;
    }
    case VALUE_HEX:
        m_uiNumber = kReader.ReadHex(XMLTAG_PROPERTYVALUE);
        break;
    case VALUE_FIXED:
        // Fixed values travel as floats, matching WriteToStream's ToFloat, and are converted back
        // to 16.16 here.
        m_uiNumber = static_cast<uint32_t>(ToFixedPoint(kReader.ReadFloat(XMLTAG_PROPERTYVALUE)));
        break;
    default:
        // VALUE_VALUE too: its float travels as the integer with the same bits.
        m_uiNumber = static_cast<uint32_t>(kReader.ReadInt(XMLTAG_PROPERTYVALUE));
        break;
    }
}

// Takes the reader's text by swapping, without a copy. A null text means the reader refused it,
// and the reader's refused length becomes the lost length. kText is left holding this value's
// former string.
void CGUIValue::TakeReadText(eC_String& kText)
{
    m_eType = VALUE_STRING;
    m_bTextLost = false;
    m_kString.Swap(kText);
    if (m_kString.IsNull())
        LoseText(CGUIStreamReader::GetInstance().GetRefusedTextLength());
}

void CGUIValue::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, "", 0, VALUE_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    // Always written under the current tag name, since the header carries VALUE_CLASS_VERSION.
    kWriter.WriteInt(m_eType, XMLTAG_PROPERTYTYPE);

    switch (m_eType)
    {
    case VALUE_FLOAT:
        kWriter.WriteFloat(GetFloat(), XMLTAG_PROPERTYVALUE);
        break;
    case VALUE_STRING:
        kWriter.WriteString(m_kString, XMLTAG_PROPERTYVALUE);
        break;
    case VALUE_HEX:
        kWriter.WriteHex(m_uiNumber, XMLTAG_PROPERTYVALUE);
        break;
    case VALUE_FIXED:
        kWriter.WriteFloat(ToFloat(), XMLTAG_PROPERTYVALUE);
        break;
    default:
        // VALUE_VALUE falls here too: its float bits go out as an int, which ReadFromStream's
        // default case restores.
        kWriter.WriteInt(static_cast<int>(m_uiNumber), XMLTAG_PROPERTYVALUE);
        break;
    }
    WriteStreamingFooter(bWriteClassID);
}
