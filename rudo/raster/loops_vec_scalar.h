#ifndef LOOPS_VEC_SCALAR_H
#define LOOPS_VEC_SCALAR_H

// The vector vocabulary in plain C++, lane by lane: the loops' vector steps on a host
// without a vector header of its own, and the executable statement of what each operation
// of loops_vec.h computes. Lanes lie in memory order, lane 0 at the lowest address, as
// on the little-endian hosts and targets the library runs on.

#include <cstdint>
#include <cstring>

namespace NLoops
{
namespace NVec
{

// The vocabulary's name, for the tests to see which one the loops were built on.
inline constexpr char kKind[] = "scalar";

// Fills run through the steps below, which is what this vocabulary is there to state.
inline constexpr bool kLibraryWideFill = false;

struct Vec128
{
    unsigned char b[16];
};

namespace NLanes
{
template <class Lane_t>
struct Lanes
{
    static constexpr int kCount = 16 / int(sizeof(Lane_t));
    Lane_t x[kCount];
};

template <class Lane_t>
inline Lanes<Lane_t> Get(Vec128 a)
{
    Lanes<Lane_t> l;
    std::memcpy(l.x, a.b, 16);
    return l;
}

template <class Lane_t>
inline Vec128 Put(const Lanes<Lane_t>& l)
{
    Vec128 a;
    std::memcpy(a.b, l.x, 16);
    return a;
}

// Lane by lane: r[i] = f(a[i], b[i]).
template <class Lane_t, class F>
inline Vec128 Map(Vec128 a, Vec128 b, F f)
{
    Lanes<Lane_t> x = Get<Lane_t>(a);
    const Lanes<Lane_t> y = Get<Lane_t>(b);
    for (int i = 0; i < Lanes<Lane_t>::kCount; ++i)
        x.x[i] = static_cast<Lane_t>(f(x.x[i], y.x[i]));
    return Put(x);
}

template <class Lane_t>
inline Vec128 Splat(uint32_t v)
{
    Lanes<Lane_t> l;
    for (Lane_t& x : l.x)
        x = static_cast<Lane_t>(v);
    return Put(l);
}

// Lanes [lo of a, lo of b, ...] interleaved from the first or the second half.
template <class Lane_t>
inline Vec128 Zip(Vec128 a, Vec128 b, int iHalf)
{
    const Lanes<Lane_t> x = Get<Lane_t>(a), y = Get<Lane_t>(b);
    Lanes<Lane_t> r;
    const int n = Lanes<Lane_t>::kCount / 2;
    for (int i = 0; i < n; ++i)
    {
        r.x[2 * i] = x.x[iHalf * n + i];
        r.x[2 * i + 1] = y.x[iHalf * n + i];
    }
    return Put(r);
}

template <class Wide_t, class Narrow_t, class F>
inline Vec128 Narrow(Vec128 lo, Vec128 hi, F saturate)
{
    const Lanes<Wide_t> a = Get<Wide_t>(lo), b = Get<Wide_t>(hi);
    Lanes<Narrow_t> r;
    const int n = Lanes<Wide_t>::kCount;
    for (int i = 0; i < n; ++i)
    {
        r.x[i] = static_cast<Narrow_t>(saturate(a.x[i]));
        r.x[n + i] = static_cast<Narrow_t>(saturate(b.x[i]));
    }
    return Put(r);
}

template <class Lane_t, class F>
inline Vec128 Each(Vec128 a, F f)
{
    Lanes<Lane_t> x = Get<Lane_t>(a);
    for (Lane_t& v : x.x)
        v = static_cast<Lane_t>(f(v));
    return Put(x);
}
} // namespace NLanes

inline Vec128 Load(const unsigned char* p)
{
    Vec128 a;
    std::memcpy(a.b, p, 16);
    return a;
}

inline void Store(unsigned char* p, Vec128 a)
{
    std::memcpy(p, a.b, 16);
}

inline Vec128 LoadWidenU8(const unsigned char* p)
{
    NLanes::Lanes<uint16_t> l;
    for (int i = 0; i < 8; ++i)
        l.x[i] = p[i];
    return NLanes::Put(l);
}

inline Vec128 Zero()
{
    return NLanes::Splat<uint8_t>(0);
}

inline Vec128 SplatU8(uint32_t x)
{
    return NLanes::Splat<uint8_t>(x);
}

inline Vec128 SplatU16(uint32_t x)
{
    return NLanes::Splat<uint16_t>(x);
}

inline Vec128 SplatU32(uint32_t x)
{
    return NLanes::Splat<uint32_t>(x);
}

inline Vec128 And(Vec128 a, Vec128 b)
{
    return NLanes::Map<uint8_t>(a, b, [](uint32_t x, uint32_t y) { return x & y; });
}

inline Vec128 Or(Vec128 a, Vec128 b)
{
    return NLanes::Map<uint8_t>(a, b, [](uint32_t x, uint32_t y) { return x | y; });
}

inline Vec128 AddU8(Vec128 a, Vec128 b)
{
    return NLanes::Map<uint8_t>(a, b, [](uint32_t x, uint32_t y) { return x + y; });
}

inline Vec128 AddU16(Vec128 a, Vec128 b)
{
    return NLanes::Map<uint16_t>(a, b, [](uint32_t x, uint32_t y) { return x + y; });
}

inline Vec128 SubU16(Vec128 a, Vec128 b)
{
    return NLanes::Map<uint16_t>(a, b, [](uint32_t x, uint32_t y) { return x - y; });
}

inline Vec128 AddU32(Vec128 a, Vec128 b)
{
    return NLanes::Map<uint32_t>(a, b, [](uint32_t x, uint32_t y) { return x + y; });
}

inline Vec128 MulLoU16(Vec128 a, Vec128 b)
{
    return NLanes::Map<uint16_t>(a, b, [](uint32_t x, uint32_t y) { return x * y; });
}

template <int n>
inline Vec128 ShlU16(Vec128 a)
{
    return NLanes::Each<uint16_t>(a, [](uint32_t x) { return x << n; });
}

template <int n>
inline Vec128 ShrU16(Vec128 a)
{
    return NLanes::Each<uint16_t>(a, [](uint32_t x) { return x >> n; });
}

// The sign fills in from the left: a floor division by 2^n of the signed lane.
template <int n>
inline Vec128 ShrS16(Vec128 a)
{
    return NLanes::Each<uint16_t>(a, [](uint32_t x) {
        const int32_t s = int32_t(x & 0x8000u ? x | 0xFFFF0000u : x);
        return uint32_t(s < 0 ? ~(~s >> n) : s >> n);
    });
}

template <int n>
inline Vec128 ShlU32(Vec128 a)
{
    return NLanes::Each<uint32_t>(a, [](uint32_t x) { return x << n; });
}

template <int n>
inline Vec128 ShrU32(Vec128 a)
{
    return NLanes::Each<uint32_t>(a, [](uint32_t x) { return x >> n; });
}

inline Vec128 WidenLoU8(Vec128 a)
{
    return NLanes::Zip<uint8_t>(a, Zero(), 0);
}

inline Vec128 WidenHiU8(Vec128 a)
{
    return NLanes::Zip<uint8_t>(a, Zero(), 1);
}

inline Vec128 NarrowSatU8(Vec128 lo, Vec128 hi)
{
    return NLanes::Narrow<int16_t, uint8_t>(lo, hi, [](int32_t x) { return x < 0 ? 0 : x > 255 ? 255 : x; });
}

inline Vec128 NarrowSatS16(Vec128 lo, Vec128 hi)
{
    return NLanes::Narrow<int32_t, int16_t>(lo, hi,
                                            [](int32_t x) { return x < -32768 ? -32768 : x > 32767 ? 32767 : x; });
}

inline Vec128 ZipLoU16(Vec128 a, Vec128 b)
{
    return NLanes::Zip<uint16_t>(a, b, 0);
}

inline Vec128 ZipHiU16(Vec128 a, Vec128 b)
{
    return NLanes::Zip<uint16_t>(a, b, 1);
}

inline Vec128 ZipLoU32(Vec128 a, Vec128 b)
{
    return NLanes::Zip<uint32_t>(a, b, 0);
}

inline Vec128 ZipHiU32(Vec128 a, Vec128 b)
{
    return NLanes::Zip<uint32_t>(a, b, 1);
}

inline Vec128 HiHalf(Vec128 a)
{
    return NLanes::Zip<uint64_t>(a, a, 1);
}

inline Vec128 Pack565(Vec128 p0, Vec128 p1)
{
    const NLanes::Lanes<uint32_t> a = NLanes::Get<uint32_t>(p0), b = NLanes::Get<uint32_t>(p1);
    NLanes::Lanes<uint16_t> r;
    for (int i = 0; i < 4; ++i)
    {
        r.x[i] = static_cast<uint16_t>(((a.x[i] >> 8) & 0xF800u) | ((a.x[i] >> 5) & 0x07E0u) | ((a.x[i] >> 3) & 0x1Fu));
        r.x[4 + i] =
            static_cast<uint16_t>(((b.x[i] >> 8) & 0xF800u) | ((b.x[i] >> 5) & 0x07E0u) | ((b.x[i] >> 3) & 0x1Fu));
    }
    return NLanes::Put(r);
}

} // namespace NVec
} // namespace NLoops

#endif
