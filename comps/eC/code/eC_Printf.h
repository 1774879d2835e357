#ifndef EC_PRINTF_H
#define EC_PRINTF_H

#include <cstdarg>
#include <cstddef>
#include <cstdint>

// The system's own formatter and scanner on 8-bit text. They use no C library
// formatting and no heap.

// Receives one character of output at index idx of a buffer of maxlen characters.
typedef void (*eC_OutFunction_t)(char character, void* buffer, size_t idx, size_t maxlen);

void _out_buffer(char character, void* buffer, size_t idx, size_t maxlen);
void _out_null(char character, void* buffer, size_t idx, size_t maxlen);
void _out_char(char character, void* buffer, size_t idx, size_t maxlen);

// Formats into out; returns the characters produced, those cut off included.
int p_vsnprintf(eC_OutFunction_t out, char* buffer, size_t maxlen, const char* format,
                va_list arguments);
int eC_snprintf(char* buffer, size_t maxlen, const char* format, ...);
int eC_printf(const char* format, ...);
// Returns the number of conversions performed.
int eC_sscanf(const char* text, const char* format, ...);

// Reads a whole number after leading blanks: an optional '-', then "0x"/"0X" selects base 16
// and a leading '0' base 8 whatever base was asked. Stores the 32-bit value read (0 without
// digits) when value is not null and the stop position when end is not null; returns the
// characters consumed.
int read_longint(const char* text, unsigned int base, int32_t* value, const char** end);
// Reads a decimal number with an optional fraction and exponent into *out. Returns the stop
// position, or null when the number has a second '.' (then *out is left alone). A null out
// returns the text at once.
const char* read_double(const char* text, double* out);

#endif
