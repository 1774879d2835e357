#ifndef EC_PRINTF_H
#define EC_PRINTF_H

#include <cstdarg>
#include <cstddef>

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

#endif
