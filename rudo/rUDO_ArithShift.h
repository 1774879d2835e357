#ifndef RUDO_ARITHSHIFT_H
#define RUDO_ARITHSHIFT_H

#include <cstdint>

// The target's arithmetic right shift of a signed value: the quotient by 2^n rounded
// toward minus infinity. Written with complements so that it is defined in C++ for
// negative values as well (a negative v has a non-negative ~v).
inline int32_t rUDO_ASR(int32_t v, unsigned int n)
{
    return v >= 0 ? (v >> n) : ~(~v >> n);
}

// The same for a 64-bit value (products of two 16.16 values).
inline int64_t rUDO_ASR64(int64_t v, unsigned int n)
{
    return v >= 0 ? (v >> n) : ~(~v >> n);
}

#endif
