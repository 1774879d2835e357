#ifndef LOOPS_COPY_H
#define LOOPS_COPY_H

// The copy of a block of pixels that does not overlap its source, for the loops and the
// bitmap classes alike.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace NLoops
{

// Bytes a single memcpy copies at most. The host's C library moves blocks up to the size
// of the second-level cache with the processor's string move and bigger ones with a
// vector loop, which was about a fifth slower for whole screens of ARGB32; pieces of this
// size keep every copy on the faster road. Elsewhere a piece costs one call.
constexpr size_t kCopyPiece = 512u * 1024u;

// True when the two blocks of the size share no byte, so that one can be copied onto the
// other in any order.
inline bool BlocksApart(const unsigned char* pA, const unsigned char* pB, size_t uiBytes)
{
    const uintptr_t uiA = reinterpret_cast<uintptr_t>(pA);
    const uintptr_t uiB = reinterpret_cast<uintptr_t>(pB);
    return uiA + uiBytes <= uiB || uiB + uiBytes <= uiA;
}

inline void CopyBlock(unsigned char* pDst, const unsigned char* pSrc, size_t uiBytes)
{
    while (uiBytes > kCopyPiece)
    {
        std::memcpy(pDst, pSrc, kCopyPiece);
        pDst += kCopyPiece;
        pSrc += kCopyPiece;
        uiBytes -= kCopyPiece;
    }
    std::memcpy(pDst, pSrc, uiBytes);
}

} // namespace NLoops

#endif
