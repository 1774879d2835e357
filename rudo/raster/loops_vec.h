#ifndef LOOPS_VEC_H
#define LOOPS_VEC_H

// The vector vocabulary of the optimised loops: one opaque 128-bit register type, Vec128,
// and the operations the loops' vector steps are written in. Each host kind has a header
// that gives every name below; the loops themselves hold no intrinsic and no #if, so a
// new kind of host needs only its header (loops_vec_neon.h for 32-bit ARM with NEON).
// loops_vec_scalar.h computes each operation lane by lane: it serves hosts without a
// header of their own, it is what the tests built with KORVEL_LOOPS_SCALAR run, and it
// is the statement of what each operation computes.
//
// Lanes are numbered from the lowest address. An operation named U8, U16 or U32 sees the
// register as 16, 8 or 4 unsigned lanes of that width; S16 and S32 as signed lanes.
//
//   Load(p), Store(p, v)      16 bytes at any address
//   LoadWidenU8(p)            8 bytes at any address, zero-extended to eight U16 lanes
//   Zero(), SplatU8/U16/U32(x)  every lane 0, or x cut to the lane
//   And(a, b), Or(a, b)       bitwise
//   AddU8, AddU16, SubU16, AddU32   lane by lane, wrapping
//   MulLoU16(a, b)            the low 16 bits of each lane's product
//   ShlU16<n>, ShrU16<n>, ShlU32<n>, ShrU32<n>   logical shifts by a constant
//   ShrS16<n>                 arithmetic shift of S16 lanes (floor division by 2^n)
//   WidenLoU8(v), WidenHiU8(v)  U8 lanes 0-7 (8-15) zero-extended to eight U16 lanes
//   NarrowSatU8(lo, hi)       the S16 lanes of lo then hi, each clamped to 0..255
//   NarrowSatS16(lo, hi)      the S32 lanes of lo then hi, each clamped to -32768..32767
//   ZipLoU16(a, b), ZipHiU16(a, b)  a0 b0 a1 b1 a2 b2 a3 b3 of the low (high) four lanes
//   ZipLoU32(a, b), ZipHiU32(a, b)  a0 b0 a1 b1 of the low (high) two lanes
//   HiHalf(v)                 the upper 8 bytes of v in both halves
//   Pack565(p0, p1)           eight ARGB32 pixels (p0 then p1) to eight RGB565 lanes,
//                             each pack_rgb565 of loops_arith.h: a conversion every host
//                             does its own fastest way
//   kLibraryWideFill          true where the C library's wmemset stores wider than a
//                             Vec128: plain fills of 2- and 4-byte pixels call it
//
// The pixel steps below are written once in that vocabulary; each gives, lane by lane,
// exactly the result of the scalar arithmetic in loops_arith.h.

#if defined(KORVEL_LOOPS_SCALAR)
#include "rudo/raster/loops_vec_scalar.h"
#elif defined(__SSE2__)
#include "rudo/raster/loops_vec_sse2.h"
#elif defined(__ARM_NEON) && __has_include("rudo/raster/loops_vec_neon.h")
#include "rudo/raster/loops_vec_neon.h"
#else
#include "rudo/raster/loops_vec_scalar.h"
#endif

#include <cstdint>

namespace NLoops
{
namespace NVec
{

// weight9, weight6 and weight6even of U16 lanes holding 0 to 255.
inline Vec128 Weight9(Vec128 x)
{
    return And(AddU16(x, SplatU16(1)), SplatU16(0xFFFE));
}

inline Vec128 Weight6(Vec128 x)
{
    return ShrU16<2>(AddU16(x, SplatU16(1)));
}

inline Vec128 Weight6Even(Vec128 x)
{
    return And(AddU16(ShrU16<2>(x), SplatU16(1)), SplatU16(0xFFFE));
}

// combined_alpha of U16 lanes: the product stays below 65536.
inline Vec128 Combined(Vec128 globalWeight9, Vec128 x)
{
    return ShrU16<8>(MulLoU16(x, globalWeight9));
}

// Bytes of d moved toward the bytes of s, each by its U16 weight (0 to 256): wLo for
// bytes 0-7, wHi for bytes 8-15. The product of a weight and a difference needs 17 bits,
// but only its bits 8 to 15 reach the byte, and the wrapped 16-bit product keeps them.
inline Vec128 MixBytes(Vec128 d, Vec128 s, Vec128 wLo, Vec128 wHi)
{
    const Vec128 lo = MulLoU16(SubU16(WidenLoU8(s), WidenLoU8(d)), wLo);
    const Vec128 hi = MulLoU16(SubU16(WidenHiU8(s), WidenHiU8(d)), wHi);
    return AddU8(d, NarrowSatU8(ShrU16<8>(lo), ShrU16<8>(hi)));
}

// Four ARGB32 pixels moved toward four colours, each channel as MixBytes moves it, by the
// weight of pixel i (0 to 256) in both U16 lanes of U32 lane i. Blue and red (bytes 0
// and 2) are mixed in the low bytes of the U16 lanes and green and alpha in the high
// bytes, shifted down: no register is widened, and the weights need no spreading.
inline Vec128 MixPairs(Vec128 d, Vec128 s, Vec128 pairs)
{
    const Vec128 low = SplatU16(0x00FF);
    const Vec128 rb = MulLoU16(SubU16(And(s, low), And(d, low)), pairs);
    const Vec128 ga = MulLoU16(SubU16(ShrU16<8>(s), ShrU16<8>(d)), pairs);
    return AddU8(d, Or(ShrU16<8>(rb), And(ga, SplatU16(0xFF00))));
}

// Four ARGB32 pixels moved toward four colours by the U16 weights of lanes 0-3 of w
// (lane i for pixel i), every channel alike.
inline Vec128 MixPixels(Vec128 d, Vec128 s, Vec128 w)
{
    return MixPairs(d, s, ZipLoU16(w, w));
}

// The same with one weight per U32 lane (0 to 256).
inline Vec128 MixPixels32(Vec128 d, Vec128 s, Vec128 w32)
{
    return MixPairs(d, s, Or(w32, ShlU32<16>(w32)));
}

// One field of eight RGB565 pixels (in U16 lanes, 0 to 63) moved toward another by
// weights of 0 to 64: the product fits a signed 16-bit lane, the shift keeps its sign.
inline Vec128 MixField(Vec128 d, Vec128 s, Vec128 w)
{
    return AddU16(d, ShrS16<6>(MulLoU16(SubU16(s, d), w)));
}

// mix_rgb565 of eight pixels with eight weights of 0 to 64.
inline Vec128 Mix565(Vec128 d, Vec128 s, Vec128 w)
{
    const Vec128 six = SplatU16(63);
    const Vec128 five = SplatU16(31);
    const Vec128 r = MixField(ShrU16<11>(d), ShrU16<11>(s), w);
    const Vec128 g = MixField(And(ShrU16<5>(d), six), And(ShrU16<5>(s), six), w);
    const Vec128 b = MixField(And(d, five), And(s, five), w);
    return Or(Or(ShlU16<11>(r), ShlU16<5>(g)), b);
}

// Eight ARGB32 pixels (two registers) split into U16 lanes of one channel each.
struct Channels_t
{
    Vec128 a, r, g, b;
};

inline Channels_t Split(Vec128 p0, Vec128 p1)
{
    const Vec128 byte = SplatU32(0xFF);
    Channels_t c;
    c.b = NarrowSatS16(And(p0, byte), And(p1, byte));
    c.g = NarrowSatS16(And(ShrU32<8>(p0), byte), And(ShrU32<8>(p1), byte));
    c.r = NarrowSatS16(And(ShrU32<16>(p0), byte), And(ShrU32<16>(p1), byte));
    c.a = NarrowSatS16(ShrU32<24>(p0), ShrU32<24>(p1));
    return c;
}

// One 8-bit channel of d moved toward s by w (0 to 256); bits above the byte are left
// for the caller to drop, as the packing to RGB565 does.
inline Vec128 MixChannel(Vec128 d, Vec128 s, Vec128 w)
{
    return AddU16(d, ShrU16<8>(MulLoU16(SubU16(s, d), w)));
}

// mix_rgb565_argb32 of eight RGB565 pixels toward eight colours split into channels.
// The channels come by value: when this step is not inlined, GCC 12 may take a
// reference whose members only travel on by value into memory-free calls as unread, and
// drop the stores that fill the caller's channels.
inline Vec128 Mix565Argb32(Vec128 d, Channels_t s, Vec128 w)
{
    const Vec128 r = MixChannel(ShlU16<3>(ShrU16<11>(d)), s.r, w);
    const Vec128 g = MixChannel(And(ShrU16<3>(d), SplatU16(0xFC)), s.g, w);
    const Vec128 b = MixChannel(And(ShlU16<3>(d), SplatU16(0xF8)), s.b, w);
    return Or(Or(And(ShlU16<8>(r), SplatU16(0xF800)), And(ShlU16<3>(g), SplatU16(0x07E0))),
              And(ShrU16<3>(b), SplatU16(0x001F)));
}

// expand_rgb565 of eight RGB565 pixels with the alphas of eight U16 lanes (0 to 255),
// into two registers of four ARGB32 pixels.
inline void Expand565(Vec128 s, Vec128 alpha, Vec128& p0, Vec128& p1)
{
    const Vec128 seven = SplatU16(7);
    const Vec128 r5 = ShrU16<11>(s);
    const Vec128 g6 = And(ShrU16<5>(s), SplatU16(63));
    const Vec128 b5 = And(s, SplatU16(31));
    const Vec128 r = Or(ShlU16<3>(r5), And(r5, seven));
    const Vec128 g = Or(ShlU16<2>(g6), And(g6, SplatU16(3)));
    const Vec128 b = Or(ShlU16<3>(b5), And(b5, seven));
    const Vec128 gb = Or(b, ShlU16<8>(g));
    const Vec128 ar = Or(r, ShlU16<8>(alpha));
    p0 = ZipLoU16(gb, ar);
    p1 = ZipHiU16(gb, ar);
}

// grey_rgb565 of eight RGB565 pixels, before the clamp: the sums reach 266.
inline Vec128 Grey565(Vec128 p)
{
    const Vec128 g = And(ShrU16<5>(p), SplatU16(63));
    const Vec128 b = And(p, SplatU16(31));
    return AddU16(AddU16(ShlU16<1>(ShrU16<11>(p)), AddU16(g, ShlU16<1>(g))), ShrU16<1>(b));
}

// grey_argb32 of four ARGB32 pixels in U32 lanes, before the clamp: the sums reach 269.
inline Vec128 GreyArgb32(Vec128 p)
{
    const Vec128 b = ShrU32<4>(And(p, SplatU32(0xF0)));
    const Vec128 r = ShrU32<18>(And(p, SplatU32(0x00FC0000)));
    const Vec128 g = And(ShrU32<8>(p), SplatU32(0xFF));
    return AddU32(AddU32(b, r), ShrU32<2>(AddU32(g, ShlU32<1>(g))));
}

} // namespace NVec
} // namespace NLoops

#endif
