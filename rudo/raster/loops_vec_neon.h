#ifndef LOOPS_VEC_NEON_H
#define LOOPS_VEC_NEON_H

// The vector vocabulary on NEON (the panel's 32-bit ARM). Included only through
// loops_vec.h, which describes each operation; every name here has its twin in
// loops_vec_scalar.h. The register is kept as sixteen bytes and reinterpreted for each
// operation's lane width: the reinterpretations cost no instruction.

#include <arm_neon.h>

#include <cstdint>

namespace NLoops
{
namespace NVec
{

// The vocabulary's name, for the tests to see which one the loops were built on.
inline constexpr char kKind[] = "neon";

// The board's C library fills wide characters one at a time: the vector steps fill.
inline constexpr bool kLibraryWideFill = false;

struct Vec128
{
    uint8x16_t v;
};

namespace NNeon
{
inline uint16x8_t U16(Vec128 a)
{
    return vreinterpretq_u16_u8(a.v);
}

inline int16x8_t S16(Vec128 a)
{
    return vreinterpretq_s16_u8(a.v);
}

inline uint32x4_t U32(Vec128 a)
{
    return vreinterpretq_u32_u8(a.v);
}

inline int32x4_t S32(Vec128 a)
{
    return vreinterpretq_s32_u8(a.v);
}

inline Vec128 Of(uint16x8_t a)
{
    return {vreinterpretq_u8_u16(a)};
}

inline Vec128 Of(int16x8_t a)
{
    return {vreinterpretq_u8_s16(a)};
}

inline Vec128 Of(uint32x4_t a)
{
    return {vreinterpretq_u8_u32(a)};
}
} // namespace NNeon

inline Vec128 Load(const unsigned char* p)
{
    return {vld1q_u8(p)};
}

inline void Store(unsigned char* p, Vec128 a)
{
    vst1q_u8(p, a.v);
}

inline Vec128 LoadWidenU8(const unsigned char* p)
{
    return NNeon::Of(vmovl_u8(vld1_u8(p)));
}

inline Vec128 Zero()
{
    return {vdupq_n_u8(0)};
}

inline Vec128 SplatU8(uint32_t x)
{
    return {vdupq_n_u8(static_cast<uint8_t>(x))};
}

inline Vec128 SplatU16(uint32_t x)
{
    return NNeon::Of(vdupq_n_u16(static_cast<uint16_t>(x)));
}

inline Vec128 SplatU32(uint32_t x)
{
    return NNeon::Of(vdupq_n_u32(x));
}

inline Vec128 And(Vec128 a, Vec128 b)
{
    return {vandq_u8(a.v, b.v)};
}

inline Vec128 Or(Vec128 a, Vec128 b)
{
    return {vorrq_u8(a.v, b.v)};
}

inline Vec128 AddU8(Vec128 a, Vec128 b)
{
    return {vaddq_u8(a.v, b.v)};
}

inline Vec128 AddU16(Vec128 a, Vec128 b)
{
    return NNeon::Of(vaddq_u16(NNeon::U16(a), NNeon::U16(b)));
}

inline Vec128 SubU16(Vec128 a, Vec128 b)
{
    return NNeon::Of(vsubq_u16(NNeon::U16(a), NNeon::U16(b)));
}

inline Vec128 AddU32(Vec128 a, Vec128 b)
{
    return NNeon::Of(vaddq_u32(NNeon::U32(a), NNeon::U32(b)));
}

inline Vec128 MulLoU16(Vec128 a, Vec128 b)
{
    return NNeon::Of(vmulq_u16(NNeon::U16(a), NNeon::U16(b)));
}

// NEON's immediate shifts take counts from 1 (0 for left shifts) to the lane width, left
// shifts below it: a count outside fails to build rather than computing something else.
// The loops shift by 1 to 11 (U16) and 1 to 24 (U32).
template <int n>
inline Vec128 ShlU16(Vec128 a)
{
    return NNeon::Of(vshlq_n_u16(NNeon::U16(a), n));
}

template <int n>
inline Vec128 ShrU16(Vec128 a)
{
    return NNeon::Of(vshrq_n_u16(NNeon::U16(a), n));
}

template <int n>
inline Vec128 ShrS16(Vec128 a)
{
    return NNeon::Of(vshrq_n_s16(NNeon::S16(a), n));
}

template <int n>
inline Vec128 ShlU32(Vec128 a)
{
    return NNeon::Of(vshlq_n_u32(NNeon::U32(a), n));
}

template <int n>
inline Vec128 ShrU32(Vec128 a)
{
    return NNeon::Of(vshrq_n_u32(NNeon::U32(a), n));
}

inline Vec128 WidenLoU8(Vec128 a)
{
    return NNeon::Of(vmovl_u8(vget_low_u8(a.v)));
}

inline Vec128 WidenHiU8(Vec128 a)
{
    return NNeon::Of(vmovl_u8(vget_high_u8(a.v)));
}

inline Vec128 NarrowSatU8(Vec128 lo, Vec128 hi)
{
    return {vcombine_u8(vqmovun_s16(NNeon::S16(lo)), vqmovun_s16(NNeon::S16(hi)))};
}

inline Vec128 NarrowSatS16(Vec128 lo, Vec128 hi)
{
    return NNeon::Of(vcombine_s16(vqmovn_s32(NNeon::S32(lo)), vqmovn_s32(NNeon::S32(hi))));
}

inline Vec128 ZipLoU16(Vec128 a, Vec128 b)
{
    const uint16x4x2_t z = vzip_u16(vget_low_u16(NNeon::U16(a)), vget_low_u16(NNeon::U16(b)));
    return NNeon::Of(vcombine_u16(z.val[0], z.val[1]));
}

inline Vec128 ZipHiU16(Vec128 a, Vec128 b)
{
    const uint16x4x2_t z = vzip_u16(vget_high_u16(NNeon::U16(a)), vget_high_u16(NNeon::U16(b)));
    return NNeon::Of(vcombine_u16(z.val[0], z.val[1]));
}

inline Vec128 ZipLoU32(Vec128 a, Vec128 b)
{
    const uint32x2x2_t z = vzip_u32(vget_low_u32(NNeon::U32(a)), vget_low_u32(NNeon::U32(b)));
    return NNeon::Of(vcombine_u32(z.val[0], z.val[1]));
}

inline Vec128 ZipHiU32(Vec128 a, Vec128 b)
{
    const uint32x2x2_t z = vzip_u32(vget_high_u32(NNeon::U32(a)), vget_high_u32(NNeon::U32(b)));
    return NNeon::Of(vcombine_u32(z.val[0], z.val[1]));
}

inline Vec128 HiHalf(Vec128 a)
{
    const uint8x8_t hi = vget_high_u8(a.v);
    return {vcombine_u8(hi, hi)};
}

// The narrowing moves give each pixel's red (above alpha) and its green above blue in
// one U16 lane each; red's byte is shifted to the top, then two shift-and-inserts fill
// in green's top 6 bits below red's top 5 and blue's top 5 at the bottom.
inline Vec128 Pack565(Vec128 p0, Vec128 p1)
{
    const uint16x8_t ar = vcombine_u16(vshrn_n_u32(NNeon::U32(p0), 16), vshrn_n_u32(NNeon::U32(p1), 16));
    const uint16x8_t gb = vcombine_u16(vmovn_u32(NNeon::U32(p0)), vmovn_u32(NNeon::U32(p1)));
    const uint16x8_t rg = vsriq_n_u16(vshlq_n_u16(ar, 8), gb, 5);
    return NNeon::Of(vsriq_n_u16(rg, vshlq_n_u16(gb, 8), 11));
}

} // namespace NVec
} // namespace NLoops

#endif
