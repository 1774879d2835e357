/*
 * A small printf-style formatter and sscanf-style scanner. p_vsnprintf walks the format and parses
 * flags, width, precision and length for each '%' conversion. It hands integers to _ntoa_long,
 * through _ntoa_signed for signed values, and floating values to _ftoa. Both build digits
 * backwards in a fixed stack buffer; _ntoa_format or _ftoa then add padding, prefix and sign, and
 * _out_rev emits the result reversed through the out callback. The callback decides where
 * characters go: a bounded buffer, nowhere, or the platform character output. eC_sscanf matches
 * literals and converts fields with read_longint and read_double, storing through the pointer
 * arguments.
 */
#include "comps/eC/code/eC_Printf.h"

#include "comps/eC/code/eC_Platform.h"

#include <cfloat>

namespace
{
// State of one conversion.
const unsigned int FLAGS_ZEROPAD = 1u;
const unsigned int FLAGS_LEFT = 2u;
const unsigned int FLAGS_PLUS = 4u;
const unsigned int FLAGS_SPACE = 8u;
const unsigned int FLAGS_HASH = 16u;
const unsigned int FLAGS_UPPERCASE = 32u;
const unsigned int FLAGS_CHAR = 64u;
const unsigned int FLAGS_SHORT = 128u;
const unsigned int FLAGS_LONG = 256u;
const unsigned int FLAGS_LONG_LONG = 512u;
// Set whenever a '.' appears, even with no digits after it, so that a precision of 0 can be told
// apart from no precision at all.
const unsigned int FLAGS_PRECISION = 1024u;

// Every number is built in a buffer of this size on the stack; whatever does not fit is cut.
const size_t NUMBER_BUFFER_SIZE = 32u;
// Used by _ftoa when the format has no '.'; a precision above MAX_FLOAT_PRECISION is served by
// literal trailing zeros.
const unsigned int DEFAULT_FLOAT_PRECISION = 6u;
const unsigned int MAX_FLOAT_PRECISION = 9u;
// Beyond this the whole part would need more digits than the buffer and an int can hold.
const double MAX_FLOAT = 1e9;

bool IsDigit(char c)
{
    return (c >= '0') && (c <= '9');
}

bool IsBlank(char c)
{
    return (c == ' ') || (c == '\t') || (c == '\r') || (c == '\n');
}

// Advances the caller's pointer past the digits it reads. Without a digit it returns 0 and leaves
// the pointer where it was. A digit run beyond the range of unsigned int wraps modulo 2^32.
unsigned int ReadUnsigned(const char*& format)
{
    unsigned int value = 0u;
    while (IsDigit(*format))
    {
        value = value * 10u + static_cast<unsigned int>(*format - '0');
        ++format;
    }
    return value;
}

// Writes the reversed characters of buf with space padding to the width.
size_t _out_rev(eC_OutFunction_t out, char* buffer, size_t idx, size_t maxlen, const char* buf,
                size_t len, unsigned int width, unsigned int flags)
{
    // startIdx lets the trailing pad loop count every character this field produced, so a
    // left-justified field of 2 characters with width 5 gets 3 spaces.
    const size_t startIdx = idx;
    // Leading spaces are added only for right justification without zero padding. With ZEROPAD the
    // callers have already filled buf with '0' up to the width. For example, len 2 and width 5
    // give three spaces, then the characters.
    if (!(flags & FLAGS_LEFT) && !(flags & FLAGS_ZEROPAD))
    {
        for (size_t i = len; i < width; ++i)
        {
            out(' ', buffer, idx++, maxlen);
        }
    }
    // buf holds the characters last to first, so they are sent from its end: buf "321" prints
    // "123".
    while (len)
    {
        out(buf[--len], buffer, idx++, maxlen);
    }
    if (flags & FLAGS_LEFT)
    {
        while (idx - startIdx < width)
        {
            out(' ', buffer, idx++, maxlen);
        }
    }
    return idx;
}

// Adds precision and zero padding, the alternate-form prefix and the sign to the reversed
// digits in buf, then writes them.
// Adds the sign of a number built in reverse, when there is room for it.
void AppendSign(char* buf, size_t& len, bool negative, unsigned int flags)
{
    // When the buffer is already full the sign is dropped rather than stored past the end. It goes
    // last into buf because buf is reversed, so it prints first.
    if (len >= NUMBER_BUFFER_SIZE)
        return;
    if (negative)
        buf[len++] = '-';
    else if (flags & FLAGS_PLUS)
        buf[len++] = '+';
    else if (flags & FLAGS_SPACE)
        buf[len++] = ' ';
}

size_t _ntoa_format(eC_OutFunction_t out, char* buffer, size_t idx, size_t maxlen, char* buf,
                    size_t len, bool negative, unsigned int base, unsigned int prec,
                    unsigned int width, unsigned int flags)
{
    if (!(flags & FLAGS_LEFT))
    {
        // With zero padding the sign takes one column of the width, so one fewer zero is added.
        // For -42 with width 5 and '0', the digits "24" are padded to "2400", then '-' is added,
        // printing "-0042".
        if (width && (flags & FLAGS_ZEROPAD) && (negative || (flags & (FLAGS_PLUS | FLAGS_SPACE))))
        {
            --width;
        }
        // A precision pads to at least prec digits: 7 with precision 3 becomes "700" in buf and
        // prints "007". Every fill stops at NUMBER_BUFFER_SIZE.
        while ((len < prec) && (len < NUMBER_BUFFER_SIZE))
        {
            buf[len++] = '0';
        }
        // Zero padding to the width takes effect only without a precision, because p_vsnprintf
        // clears ZEROPAD for integer conversions that have one.
        while ((flags & FLAGS_ZEROPAD) && (len < width) && (len < NUMBER_BUFFER_SIZE))
        {
            buf[len++] = '0';
        }
    }

    if (flags & FLAGS_HASH)
    {
        // The prefix takes the place of padding digits when the number already fills the width.
        if (!(flags & FLAGS_PRECISION) && len && ((len == prec) || (len == width)))
        {
            // For "%#06x" of 255, the digits "ff" are padded to "ff0000". Since len equals width,
            // two pad zeros are dropped to make room for "x" and "0", printing "0x00ff".
            --len;
            if (len && (base == 16u))
            {
                --len;
            }
        }
        if ((base == 16u) && (len < NUMBER_BUFFER_SIZE))
        {
            buf[len++] = (flags & FLAGS_UPPERCASE) ? 'X' : 'x';
        }
        else if ((base == 2u) && (len < NUMBER_BUFFER_SIZE))
        {
            buf[len++] = 'b';
        }
        // The leading '0' is added for octal too, so "%#o" of 8 prints "010".
        if (len < NUMBER_BUFFER_SIZE)
        {
            buf[len++] = '0';
        }
    }

    AppendSign(buf, len, negative, flags);
    return _out_rev(out, buffer, idx, maxlen, buf, len, width, flags);
}

// Wide enough for a host pointer; every other number arrives as 32 bits.
size_t _ntoa_long(eC_OutFunction_t out, char* buffer, size_t idx, size_t maxlen,
                  uint64_t value, bool negative, unsigned int base, unsigned int prec,
                  unsigned int width, unsigned int flags)
{
    char buf[NUMBER_BUFFER_SIZE];
    size_t len = 0u;

    // Zero gets no alternate-form prefix, so "%#x" of 0 prints just "0".
    if (!value)
    {
        flags &= ~FLAGS_HASH;
    }

    // A zero with a given precision has no digits at all.
    if (!(flags & FLAGS_PRECISION) || value)
    {
        // The do-while makes a zero value still produce the digit '0'. Digits come out least
        // significant first: 0x1A in base 16 fills buf with "a1".
        do
        {
            const unsigned int digit = static_cast<unsigned int>(value % base);
            buf[len++] = static_cast<char>(
                digit < 10u ? '0' + digit : ((flags & FLAGS_UPPERCASE) ? 'A' : 'a') + digit - 10u);
            value /= base;
        } while (value && (len < NUMBER_BUFFER_SIZE));
    }

    return _ntoa_format(out, buffer, idx, maxlen, buf, len, negative, base, prec, width, flags);
}

size_t _ntoa_signed(eC_OutFunction_t out, char* buffer, size_t idx, size_t maxlen, int32_t value,
                    unsigned int base, unsigned int prec, unsigned int width, unsigned int flags)
{
    // Unsigned negation, so that the most negative value keeps its magnitude.
    const uint32_t magnitude =
        value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    // -5 gives magnitude 5 with negative true; the '-' itself is added later by AppendSign.
    return _ntoa_long(out, buffer, idx, maxlen, magnitude, value < 0, base, prec, width, flags);
}

size_t _ftoa(eC_OutFunction_t out, char* buffer, size_t idx, size_t maxlen, double value,
             unsigned int prec, unsigned int width, unsigned int flags)
{
    // pow10[prec] scales the fraction to prec digits; its indexes 0 to 9 cover every precision up
    // to MAX_FLOAT_PRECISION.
    static const double pow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000,
                                   100000000, 1000000000};
    char buf[NUMBER_BUFFER_SIZE];
    size_t len = 0u;

    // Only NaN compares unequal to itself. The special strings are stored reversed because
    // _out_rev prints back to front, so "fni-" appears as "-inf".
    if (value != value)
    {
        return _out_rev(out, buffer, idx, maxlen, "nan", 3u, width, flags);
    }
    if (value < -DBL_MAX)
    {
        return _out_rev(out, buffer, idx, maxlen, "fni-", 4u, width, flags);
    }
    if (value > DBL_MAX)
    {
        return (flags & FLAGS_PLUS) ? _out_rev(out, buffer, idx, maxlen, "fni+", 4u, width, flags)
                                    : _out_rev(out, buffer, idx, maxlen, "fni", 3u, width, flags);
    }
    // A finite value beyond plus or minus 1e9 produces no output and returns idx unchanged.
    if ((value > MAX_FLOAT) || (value < -MAX_FLOAT))
    {
        return idx;
    }

    bool negative = false;
    if (value < 0)
    {
        negative = true;
        value = 0 - value;
    }

    if (!(flags & FLAGS_PRECISION))
    {
        prec = DEFAULT_FLOAT_PRECISION;
    }
    // pow10 and a 32-bit fraction hold nine digits; further digits can only be zeros.
    while ((len < NUMBER_BUFFER_SIZE) && (prec > MAX_FLOAT_PRECISION))
    {
        // Precision 12 first puts three '0' characters in buf; as buf is reversed, they end up as
        // the last three fraction digits.
        buf[len++] = '0';
        --prec;
    }
    if (prec > MAX_FLOAT_PRECISION)
    {
        prec = MAX_FLOAT_PRECISION;
    }

    // whole is the truncated integer part, which fits an int because the magnitude is at most 1e9.
    // tmp is the fraction scaled to prec digits, and diff is what remains below the last digit:
    // 3.14159 with prec 2 gives whole 3, tmp about 14.159, frac 14 and diff about 0.159.
    int whole = static_cast<int>(value);
    const double tmp = (value - whole) * pow10[prec];
    uint32_t frac = static_cast<uint32_t>(tmp);
    double diff = tmp - frac;

    // Exactly half rounds up from an odd or zero fraction.
    if ((diff > 0.5) || ((diff == 0.5) && ((frac == 0u) || (frac & 1u))))
    {
        ++frac;
        // A carry out of the fraction moves into the whole part. 0.996 with prec 2 gives frac 99 +
        // 1 = 100, which reaches pow10[2], so frac becomes 0 and whole 1, printing "1.00".
        if (frac >= pow10[prec])
        {
            frac = 0u;
            ++whole;
        }
    }

    if (prec == 0u)
    {
        diff = value - static_cast<double>(whole);
        if (!(diff < 0.5) && (whole & 1))
        {
            ++whole;
        }
    }
    else
    {
        // Fraction digits are stored lowest first, and count tracks how many of the prec digits
        // are still owed so the fraction's leading zeros follow. 1.0625 with prec 4 gives frac
        // 625, three digits, then one '0' and '.', printing "1.0625" once the whole part is added.
        unsigned int count = prec;
        while (len < NUMBER_BUFFER_SIZE)
        {
            --count;
            buf[len++] = static_cast<char>('0' + frac % 10u);
            frac /= 10u;
            if (!frac)
            {
                break;
            }
        }
        while ((len < NUMBER_BUFFER_SIZE) && (count > 0u))
        {
            buf[len++] = '0';
            --count;
        }
        if (len < NUMBER_BUFFER_SIZE)
        {
            buf[len++] = '.';
        }
    }

    // The whole part is stored after the point, so it prints before it; the loop body always runs
    // once, so a zero whole part still gives "0".
    while (len < NUMBER_BUFFER_SIZE)
    {
        buf[len++] = static_cast<char>('0' + whole % 10);
        whole /= 10;
        if (!whole)
        {
            break;
        }
    }

    // Floats do not go through _ntoa_format, so zero padding is done here, keeping one column for
    // a sign in the same way.
    if (!(flags & FLAGS_LEFT) && (flags & FLAGS_ZEROPAD))
    {
        if (width && (negative || (flags & (FLAGS_PLUS | FLAGS_SPACE))))
        {
            --width;
        }
        while ((len < width) && (len < NUMBER_BUFFER_SIZE))
        {
            buf[len++] = '0';
        }
    }

    AppendSign(buf, len, negative, flags);
    return _out_rev(out, buffer, idx, maxlen, buf, len, width, flags);
}

// The exact power of ten up to 10^22; beyond that the limits of double decide anyway, and
// the cap keeps a huge exponent from spinning.
double PowerOfTen(uint64_t exponent)
{
    const uint64_t MAX_EXPONENT = 400u;
    if (exponent > MAX_EXPONENT)
    {
        exponent = MAX_EXPONENT;
    }
    double power = 1.0;
    // At most 400 multiplications are done, and that many already take double past DBL_MAX to
    // infinity.
    for (uint64_t i = 0u; i < exponent; ++i)
    {
        power *= 10.0;
    }
    return power;
}
} // namespace

// Stores a character only while idx lies inside the buffer; later characters are dropped but still
// counted, because the caller keeps advancing idx.
void _out_buffer(char character, void* buffer, size_t idx, size_t maxlen)
{
    if (idx < maxlen)
    {
        static_cast<char*>(buffer)[idx] = character;
    }
}

// Discards every character; p_vsnprintf selects it when there is no buffer, so only the length is
// computed.
void _out_null(char, void*, size_t, size_t) {}

// Sends each character to the platform output, skipping the terminating '\0' that p_vsnprintf
// emits at the end.
void _out_char(char character, void*, size_t, size_t)
{
    if (character)
    {
        eC_PlatformCharOut(character);
    }
}

int p_vsnprintf(eC_OutFunction_t out, char* buffer, size_t maxlen, const char* format,
                va_list arguments)
{
    size_t idx = 0u;

    // A null buffer turns output off, but the character count is still returned, for example to
    // measure the size needed.
    if (!buffer)
    {
        out = _out_null;
    }
    if (!format)
    {
        format = "";
    }

    // Literal characters are copied one by one. After a '%' the parts are parsed in the order
    // flags, width, precision, length, conversion.
    while (*format)
    {
        if (*format != '%')
        {
            out(*format, buffer, idx++, maxlen);
            ++format;
            continue;
        }
        ++format;

        unsigned int flags = 0u;
        bool isFlag = true;
        // Flags may repeat and come in any order; each one sets its bit, and the first non-flag
        // character ends the loop.
        while (isFlag)
        {
            switch (*format)
            {
            case '0': flags |= FLAGS_ZEROPAD; break;
            case '-': flags |= FLAGS_LEFT; break;
            case '+': flags |= FLAGS_PLUS; break;
            case ' ': flags |= FLAGS_SPACE; break;
            case '#': flags |= FLAGS_HASH; break;
            default: isFlag = false; break;
            }
            if (isFlag)
            {
                ++format;
            }
        }

        unsigned int width = 0u;
        if (IsDigit(*format))
        {
            width = ReadUnsigned(format);
        }
        else if (*format == '*')
        {
            // '*' takes the width from the next int argument. A negative value means left
            // justification with its magnitude, so -4 gives width 4 and FLAGS_LEFT.
            const int w = va_arg(arguments, int);
            if (w < 0)
            {
                flags |= FLAGS_LEFT;
                width = 0u - static_cast<unsigned int>(w);
            }
            else
            {
                width = static_cast<unsigned int>(w);
            }
            ++format;
        }

        unsigned int precision = 0u;
        // A '.' alone sets FLAGS_PRECISION with precision 0, and a negative '*' precision also
        // becomes 0.
        if (*format == '.')
        {
            flags |= FLAGS_PRECISION;
            ++format;
            if (IsDigit(*format))
            {
                precision = ReadUnsigned(format);
            }
            else if (*format == '*')
            {
                const int p = va_arg(arguments, int);
                precision = p > 0 ? static_cast<unsigned int>(p) : 0u;
                ++format;
            }
        }

        // 'l', 'll', 'h' and 'hh' only set flags; the argument itself is fetched later according
        // to them.
        if (*format == 'l')
        {
            flags |= FLAGS_LONG;
            ++format;
            if (*format == 'l')
            {
                flags |= FLAGS_LONG_LONG;
                ++format;
            }
        }
        else if (*format == 'h')
        {
            flags |= FLAGS_SHORT;
            ++format;
            if (*format == 'h')
            {
                flags |= FLAGS_CHAR;
                ++format;
            }
        }

        const char conversion = *format;
        if (!conversion)
        {
            // A '%' at the very end has no conversion; the terminator must not be passed.
            break;
        }
        ++format;

        switch (conversion)
        {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
        case 'b':
        {
            // 'd', 'i' and 'u' are decimal and drop the alternate-form flag; the unsigned
            // conversions below also drop '+' and ' '.
            unsigned int base = 10u;
            if ((conversion == 'x') || (conversion == 'X'))
            {
                base = 16u;
            }
            else if (conversion == 'o')
            {
                base = 8u;
            }
            else if (conversion == 'b')
            {
                base = 2u;
            }
            else
            {
                flags &= ~FLAGS_HASH;
            }
            if (conversion == 'X')
            {
                flags |= FLAGS_UPPERCASE;
            }
            const bool isSigned = (conversion == 'd') || (conversion == 'i');
            if (!isSigned)
            {
                flags &= ~(FLAGS_PLUS | FLAGS_SPACE);
            }
            // For integers a precision overrides zero padding, so "%05.3d" pads with spaces.
            if (flags & FLAGS_PRECISION)
            {
                flags &= ~FLAGS_ZEROPAD;
            }

            if (flags & FLAGS_LONG_LONG)
            {
                // Prints nothing, but the argument is taken so that the following ones stay
                // in step.
                (void)va_arg(arguments, long long);
            }
            else if (flags & FLAGS_LONG)
            {
                // A long is 32 bits on the target.
                const unsigned long value = static_cast<unsigned long>(va_arg(arguments, long));
                const uint32_t bits = static_cast<uint32_t>(value);
                idx = isSigned ? _ntoa_signed(out, buffer, idx, maxlen, static_cast<int32_t>(bits),
                                              base, precision, width, flags)
                               : _ntoa_long(out, buffer, idx, maxlen, bits, false, base,
                                            precision, width, flags);
            }
            else
            {
                // Promoted arguments arrive as int. 'hh' and 'h' narrow them, by sign extension
                // for signed conversions and by masking for unsigned ones: "%hhu" of 300 prints
                // 44, and "%hhd" of 200 prints -56.
                const int value = va_arg(arguments, int);
                if (isSigned)
                {
                    const int32_t cut = (flags & FLAGS_CHAR)    ? static_cast<signed char>(value)
                                        : (flags & FLAGS_SHORT) ? static_cast<short>(value)
                                                                : value;
                    idx = _ntoa_signed(out, buffer, idx, maxlen, cut, base, precision, width,
                                       flags);
                }
                else
                {
                    const unsigned int bits = static_cast<unsigned int>(value);
                    const uint32_t cut = (flags & FLAGS_CHAR)    ? (bits & 0xFFu)
                                         : (flags & FLAGS_SHORT) ? (bits & 0xFFFFu)
                                                                 : bits;
                    idx = _ntoa_long(out, buffer, idx, maxlen, cut, false, base, precision, width,
                                     flags);
                }
            }
            break;
        }
        case 'f':
        case 'F':
            // The width, the precision and its flag go straight to _ftoa, which picks the default
            // precision when none was given.
            idx = _ftoa(out, buffer, idx, maxlen, va_arg(arguments, double), precision, width,
                        flags);
            break;
        case 'c':
        {
            // One character is padded with width minus one spaces, before or after it: "%3c" of
            // 'a' gives two spaces, then "a".
            unsigned int l = 1u;
            if (!(flags & FLAGS_LEFT))
            {
                while (l++ < width)
                {
                    out(' ', buffer, idx++, maxlen);
                }
            }
            out(static_cast<char>(va_arg(arguments, int)), buffer, idx++, maxlen);
            if (flags & FLAGS_LEFT)
            {
                while (l++ < width)
                {
                    out(' ', buffer, idx++, maxlen);
                }
            }
            break;
        }
        case 's':
        {
            const char* p = va_arg(arguments, const char*);
            if (!p)
            {
                p = "(null)";
            }
            size_t l = 0u;
            // A precision limits how many characters are taken, so "%.3s" of "hello" prints "hel",
            // and the length scan stops there instead of reading on.
            while (p[l] && (!(flags & FLAGS_PRECISION) || (l < precision)))
            {
                ++l;
            }
            if (!(flags & FLAGS_LEFT))
            {
                for (size_t i = l; i < width; ++i)
                {
                    out(' ', buffer, idx++, maxlen);
                }
            }
            for (size_t i = 0u; i < l; ++i)
            {
                out(p[i], buffer, idx++, maxlen);
            }
            if (flags & FLAGS_LEFT)
            {
                for (size_t i = l; i < width; ++i)
                {
                    out(' ', buffer, idx++, maxlen);
                }
            }
            break;
        }
        case 'p':
        {
            // Eight digits hold a target pointer; a wider host pointer prints all its digits.
            width = 8u;
            // Forced zero padding to width 8 with uppercase digits: address 0x1A2B prints
            // "00001A2B".
            flags |= FLAGS_ZEROPAD | FLAGS_UPPERCASE;
            const uintptr_t address = reinterpret_cast<uintptr_t>(va_arg(arguments, void*));
            idx = _ntoa_long(out, buffer, idx, maxlen, address, false, 16u, precision, width,
                             flags);
            break;
        }
        case '%':
            out('%', buffer, idx++, maxlen);
            break;
        // An unknown conversion character is printed as itself, and no argument is consumed.
        default:
            out(conversion, buffer, idx++, maxlen);
            break;
        }
    }

    // Ends the text at idx, or at the last slot when the output was cut, so a full buffer still
    // ends in '\0'. The returned count leaves out this terminator.
    out('\0', buffer, idx < maxlen ? idx : maxlen - 1u, maxlen);
    return static_cast<int>(idx);
}

int eC_snprintf(char* buffer, size_t maxlen, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int count = p_vsnprintf(_out_buffer, buffer, maxlen, format, arguments);
    va_end(arguments);
    return count;
}

int eC_printf(const char* format, ...)
{
    // Any buffer will do: a null one would select counting only.
    char unused[1];
    va_list arguments;
    va_start(arguments, format);
    // With the largest size_t as maxlen no character counts as cut off; _out_char ignores both
    // buffer and index.
    const int count = p_vsnprintf(_out_char, unused, static_cast<size_t>(-1), format, arguments);
    va_end(arguments);
    return count;
}

int read_longint(const char* text, unsigned int base, int32_t* value, const char** end)
{
    const char* pos = text;
    while (IsBlank(*pos))
    {
        ++pos;
    }
    bool negative = false;
    if (*pos == '-')
    {
        negative = true;
        ++pos;
    }
    // The prefix overrides the base argument: "0x1f" reads 31 even when base 10 is asked, and
    // "017" reads 15 as octal. The leading '0' of an octal number is read as a digit.
    if ((pos[0] == '0') && ((pos[1] == 'x') || (pos[1] == 'X')))
    {
        base = 16u;
        pos += 2;
    }
    else if (pos[0] == '0')
    {
        base = 8u;
    }

    // Wraps like the target's 32-bit long instead of overflowing.
    uint32_t result = 0u;
    for (;;)
    {
        const char c = *pos;
        uint32_t digit = 0u;
        if (IsDigit(c))
        {
            digit = static_cast<uint32_t>(c - '0');
        }
        else if ((base == 16u) && (c >= 'a') && (c <= 'f'))
        {
            digit = static_cast<uint32_t>(c - 'a') + 10u;
        }
        else if ((base == 16u) && (c >= 'A') && (c <= 'F'))
        {
            digit = static_cast<uint32_t>(c - 'A') + 10u;
        }
        else
        {
            break;
        }
        // A negative number is built by subtracting each digit, so the running value keeps its
        // sign: "-12" goes 0, -1, -12, modulo 2^32.
        result = negative ? result * base - digit : result * base + digit;
        ++pos;
    }

    if (value)
    {
        *value = static_cast<int32_t>(result);
    }
    if (end)
    {
        *end = pos;
    }
    // The count includes skipped blanks, the sign and the prefix: " -0x10" stores -16 and returns
    // 6.
    return static_cast<int>(pos - text);
}

const char* read_double(const char* text, double* out)
{
    if (!out)
    {
        return text;
    }
    const char* pos = text;
    while (IsBlank(*pos))
    {
        ++pos;
    }
    bool negative = false;
    if (*pos == '-')
    {
        negative = true;
        ++pos;
    }

    // Digits gather in mantissa whatever the point, and fractionDigits counts those after it. The
    // value is scaled at the end by ten to the exponent minus that count: "12.5e1" gives mantissa
    // 125, one fraction digit and exponent 1, so 125 times 10^0.
    double mantissa = 0.0;
    bool hasPoint = false;
    int64_t fractionDigits = 0;
    int32_t exponent = 0;
    for (;;)
    {
        const char c = *pos;
        if (IsDigit(c))
        {
            const double digit = c - '0';
            // The sign is applied to each digit as it arrives, as read_longint does for integers.
            mantissa = negative ? mantissa * 10.0 - digit : mantissa * 10.0 + digit;
            if (hasPoint)
            {
                ++fractionDigits;
            }
            ++pos;
        }
        else if (c == '.')
        {
            if (hasPoint)
            {
                return nullptr;
            }
            hasPoint = true;
            ++pos;
        }
        else if ((c == 'e') || (c == 'E'))
        {
            // read_longint moves pos past the exponent and applies its own blank skipping and
            // prefix rules to it.
            read_longint(pos + 1, 10u, &exponent, &pos);
            break;
        }
        else
        {
            break;
        }
    }

    const int64_t n = static_cast<int64_t>(exponent) - fractionDigits;
    // Zero is stored without scaling. A negative n divides by a power of ten instead of
    // multiplying by a tiny one: "0.25" gives 25 divided by 10^2.
    if (mantissa == 0.0)
    {
        *out = mantissa;
    }
    else if (n >= 0)
    {
        *out = mantissa * PowerOfTen(static_cast<uint64_t>(n));
    }
    else
    {
        *out = mantissa / PowerOfTen(0u - static_cast<uint64_t>(n));
    }
    return pos;
}

int eC_sscanf(const char* text, const char* format, ...)
{
    // With null text or format nothing is converted, and no argument is taken.
    if (!text || !format)
    {
        return 0;
    }

    va_list arguments;
    va_start(arguments, format);
    int count = 0;
    const char* pos = text;
    const char* fmt = format;
    bool scanning = true;

    while (scanning && *fmt)
    {
        if (IsBlank(*fmt))
        {
            // A blank in the format needs the text at that point to be blank or ended; otherwise
            // scanning stops.
            if (*pos && !IsBlank(*pos))
            {
                break;
            }
            ++fmt;
            // Conversions skip blanks themselves (and '%c' must see them); a literal after
            // the blank would otherwise never match.
            if (*fmt && (*fmt != '%') && !IsBlank(*fmt))
            {
                while (IsBlank(*pos))
                {
                    ++pos;
                }
            }
            continue;
        }
        if (*fmt != '%')
        {
            // Any other format character must match the text exactly; a mismatch ends scanning,
            // and the count so far is returned.
            if (*fmt != *pos)
            {
                break;
            }
            ++fmt;
            ++pos;
            continue;
        }
        ++fmt;

        if (*fmt == '%')
        {
            if (*pos != '%')
            {
                break;
            }
            ++fmt;
            ++pos;
            continue;
        }

        // A width is known for '%s' only, where it bounds the characters stored.
        size_t width = 0u;
        if (IsDigit(*fmt))
        {
            // A width before any conversion other than 's' stops scanning.
            width = ReadUnsigned(fmt);
            if (*fmt != 's')
            {
                break;
            }
        }
        bool isLong = false;
        if (*fmt == 'l')
        {
            isLong = true;
            ++fmt;
        }
        const char conversion = *fmt;
        if (!conversion)
        {
            break;
        }
        ++fmt;

        if (isLong)
        {
            // After 'l' only 'i' (into a long) and 'f' (into a double) are read; any other
            // conversion stops scanning.
            if (conversion == 'i')
            {
                long* target = va_arg(arguments, long*);
                int32_t value = 0;
                read_longint(pos, 10u, &value, &pos);
                if (target)
                {
                    *target = value;
                }
                ++count;
            }
            else if (conversion == 'f')
            {
                double* target = va_arg(arguments, double*);
                double value = 0.0;
                const char* stop = read_double(pos, &value);
                // The conversion is counted even when read_double rejects the number; then nothing
                // is stored and scanning stops.
                ++count;
                if (!stop)
                {
                    scanning = false;
                }
                else
                {
                    pos = stop;
                    if (target)
                    {
                        *target = value;
                    }
                }
            }
            else
            {
                scanning = false;
            }
            continue;
        }

        switch (conversion)
        {
        case 'd':
        case 'i':
        {
            // Integers go through read_longint, so its prefix rules apply: "%d" on "010" stores 8.
            // The count rises even when no digit was found.
            int* target = va_arg(arguments, int*);
            int32_t value = 0;
            read_longint(pos, 10u, &value, &pos);
            if (target)
            {
                *target = value;
            }
            ++count;
            break;
        }
        case 'u':
        case 'x':
        case 'X':
        {
            unsigned int* target = va_arg(arguments, unsigned int*);
            int32_t value = 0;
            // Hex input is read in base 16 with or without a "0x" prefix, and the 32-bit result is
            // then taken as unsigned.
            read_longint(pos, conversion == 'u' ? 10u : 16u, &value, &pos);
            if (target)
            {
                *target = static_cast<unsigned int>(value);
            }
            ++count;
            break;
        }
        case 'f':
        {
            float* target = va_arg(arguments, float*);
            double value = 0.0;
            const char* stop = read_double(pos, &value);
            ++count;
            if (!stop)
            {
                scanning = false;
            }
            else
            {
                pos = stop;
                if (target)
                {
                    *target = static_cast<float>(value);
                }
            }
            break;
        }
        case 'c':
        {
            // Blanks are not skipped here, so a blank in the text is taken as the character.
            char* target = va_arg(arguments, char*);
            // At the end of the text there is no character to take, and no stepping past it.
            if (*pos)
            {
                if (target)
                {
                    *target = *pos;
                }
                ++pos;
            }
            ++count;
            break;
        }
        case 's':
        {
            // With a width the target must hold width characters plus the terminator; without one
            // the whole word is copied. "%3s" on "hello" stores "hel" and leaves "lo" for the next
            // field.
            char* target = va_arg(arguments, char*);
            while (IsBlank(*pos))
            {
                ++pos;
            }
            size_t copied = 0u;
            while (*pos && !IsBlank(*pos) && ((width == 0u) || (copied < width)))
            {
                if (target)
                {
                    target[copied] = *pos;
                }
                ++copied;
                ++pos;
            }
            if (target)
            {
                target[copied] = '\0';
            }
            ++count;
            break;
        }
        // An unsupported conversion stops scanning without taking an argument.
        default:
            scanning = false;
            break;
        }
    }

    va_end(arguments);
    return count;
}
