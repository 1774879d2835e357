#ifndef EC_SATURATE_H
#define EC_SATURATE_H

#include <cstdint>

// Float-to-integer conversion as the target's processor does it: truncation toward
// zero, values beyond the range give its nearest limit, and NaN gives 0. In C++ an
// out-of-range conversion is undefined, so every such conversion goes through here.
template <typename Int_t>
inline Int_t eC_Saturate(double value)
{
    static_assert(sizeof(Int_t) <= 4, "the target converts to 32 bits at most");
    constexpr double kMin = Int_t(-1) < Int_t(0) ? -2147483648.0 : 0.0;
    constexpr double kMax = Int_t(-1) < Int_t(0) ? 2147483647.0 : 4294967295.0;
    if (!(value == value))
        return 0;
    if (value <= kMin)
        return static_cast<Int_t>(static_cast<int64_t>(kMin));
    if (value >= kMax)
        return static_cast<Int_t>(static_cast<int64_t>(kMax));
    return static_cast<Int_t>(static_cast<int64_t>(value));
}

inline int32_t eC_SaturateToInt(double value)
{
    return eC_Saturate<int32_t>(value);
}

inline uint32_t eC_SaturateToUInt(double value)
{
    return eC_Saturate<uint32_t>(value);
}

#endif
