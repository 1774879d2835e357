#ifndef LOOP_NOISE_H
#define LOOP_NOISE_H

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

// Helpers of the optimised loops' tests: random bytes with the weight boundaries turning
// up often, and pixels of 1, 2 or 4 bytes read and written at any address.
class LoopNoise
{
public:
    explicit LoopNoise(uint32_t seed) : m_kRng(seed) {}
    uint32_t Byte()
    {
        static const uint32_t kEdges[] = {0, 1, 2, 3, 4, 11, 12, 127, 128, 251, 252, 254, 255};
        const uint32_t r = m_kRng();
        if (r % 4 == 0)
            return kEdges[(r >> 8) % (sizeof kEdges / sizeof kEdges[0])];
        return (r >> 8) & 255;
    }
    // 0 for n = 0
    uint32_t Below(uint32_t n) { return n == 0 ? 0 : m_kRng() % n; }
    void Fill(std::vector<unsigned char>& v)
    {
        for (unsigned char& b : v)
            b = static_cast<unsigned char>(Byte());
    }

private:
    std::mt19937 m_kRng;
};

// The low bytes of the word on the little-endian hosts and targets.
inline uint32_t LoadLoopPixel(const unsigned char* p, unsigned bytes)
{
    uint32_t v = 0;
    std::memcpy(&v, p, bytes);
    return v;
}

inline void StoreLoopPixel(unsigned char* p, unsigned bytes, uint32_t v)
{
    std::memcpy(p, &v, bytes);
}

#endif
