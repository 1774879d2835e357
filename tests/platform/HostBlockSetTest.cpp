#include "platform/HostBlockSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace
{
struct Block_t
{
    uintptr_t uiAddress;
    size_t uiSize;
};

// The set against the plain list of live blocks: every live block is held, no block
// of another owner is, and a look-up of either reads few slots on average.
void ExpectSetFollowsList(const HostBlockSet& kSet, const std::vector<Block_t>& vLive,
                          const std::vector<uintptr_t>& vForeign, const char* pcWhen)
{
    SCOPED_TRACE(pcWhen);
    size_t uiLiveProbes = 0;
    for (const Block_t& kBlock : vLive)
    {
        ASSERT_TRUE(kSet.Contains(kBlock.uiAddress)) << std::hex << kBlock.uiAddress;
        uiLiveProbes += kSet.Probes(kBlock.uiAddress);
    }
    size_t uiForeignProbes = 0;
    for (uintptr_t uiForeign : vForeign)
    {
        ASSERT_FALSE(kSet.Contains(uiForeign)) << std::hex << uiForeign;
        uiForeignProbes += kSet.Probes(uiForeign);
    }
    // Means of the sums, 0 where nothing was looked up.
    const double dLiveMean = double(uiLiveProbes) / double(std::max<size_t>(1, vLive.size()));
    const double dForeignMean = double(uiForeignProbes) / double(std::max<size_t>(1, vForeign.size()));
    EXPECT_LT(dLiveMean, 2.0) << "capacity " << kSet.Capacity();
    EXPECT_LT(dForeignMean, 6.0) << "capacity " << kSet.Capacity();
}
}  // namespace

// Many blocks of one size, as the C library lays them out one after another (a 24-byte
// block every 32 bytes), made while the table grows from empty; every eighth is freed
// and its address goes to another owner (the host program's own threads), whose free
// the set must refuse. Then most are freed, and blocks are freed and made without end,
// each new one at the address just freed or after the last, with frees of blocks of
// other owners; and at last many are made again. After every step the set answers as
// the plain list of live blocks does, and a freed block gives back the size it was
// made with; the table keeps its size while blocks come and go (it clears its removed
// slots instead of growing), its growth and its clearing keep every block, and a
// look-up of a block of the set or of another owner reads a few slots on average
// (where neighbouring blocks took neighbouring slots, a look-up of another owner's
// block read hundreds).
TEST(HostBlockSet, FollowsThePlainListOfLiveBlocksThroughGrowthEndlessChurnAndForeignFrees)
{
    const size_t uiBlocks = 6000;
    HostBlockSet kSet;
    std::vector<Block_t> vLive;
    std::vector<uintptr_t> vForeign;
    // Within 32 bits, as on the board.
    uintptr_t uiNext = 0x0155e2a0u;
    std::mt19937 kRandom(99);

    const auto kInsert = [&](uintptr_t uiAddress) {
        const size_t uiSize = 1 + kRandom() % 300;
        const size_t uiCapacity = kSet.Capacity();
        ASSERT_TRUE(kSet.Insert(uiAddress, uiSize));
        ASSERT_TRUE(kSet.Contains(uiAddress));
        vLive.push_back(Block_t{uiAddress, uiSize});
        // The table grew: every block moved to a slot of the new one.
        if (kSet.Capacity() != uiCapacity)
            ExpectSetFollowsList(kSet, vLive, vForeign, "after the table grew");
    };
    const auto kRemove = [&](size_t uiIndex) {
        const Block_t kBlock = vLive[uiIndex];
        size_t uiSize = 0;
        ASSERT_TRUE(kSet.Remove(kBlock.uiAddress, uiSize)) << std::hex << kBlock.uiAddress;
        EXPECT_EQ(kBlock.uiSize, uiSize);
        EXPECT_FALSE(kSet.Contains(kBlock.uiAddress));
        vLive[uiIndex] = vLive.back();
        vLive.pop_back();
    };

    for (size_t i = 0; i < uiBlocks && !HasFatalFailure(); ++i, uiNext += 32)
        kInsert(uiNext);
    ASSERT_EQ(8192u, kSet.Capacity());
    // From the last, so that the blocks moved into the freed places are never the
    // ones still to go.
    for (size_t i = uiBlocks / 8; i-- > 0 && !HasFatalFailure();)
    {
        vForeign.push_back(vLive[8 * i + 4].uiAddress);
        kRemove(8 * i + 4);
    }
    ExpectSetFollowsList(kSet, vLive, vForeign, "every eighth freed");

    while (vLive.size() > uiBlocks / 4 && !HasFatalFailure())
        kRemove(kRandom() % vLive.size());
    size_t uiMade = 0;
    for (size_t uiStep = 1; uiStep <= 3 * uiBlocks && !HasFatalFailure(); ++uiStep)
    {
        const unsigned int uiWhat = kRandom() % 8;
        if (uiWhat == 0)
        {
            // A block of another owner: not the set's, and nothing changes.
            size_t uiSize = 12345;
            EXPECT_FALSE(kSet.Remove(vForeign[kRandom() % vForeign.size()], uiSize));
            EXPECT_EQ(12345u, uiSize);
        }
        else
        {
            const size_t uiIndex = kRandom() % vLive.size();
            const uintptr_t uiFreed = vLive[uiIndex].uiAddress;
            kRemove(uiIndex);
            if (uiWhat == 1)
                kInsert(uiFreed);
            else
            {
                kInsert(uiNext);
                uiNext += 32;
                ++uiMade;
            }
        }
        if (uiStep % 2000 == 0)
            ExpectSetFollowsList(kSet, vLive, vForeign, "churned");
    }
    // More blocks were made at new addresses than the table has slots, each taking a
    // slot that only a clearing gives back.
    ASSERT_GT(uiMade, kSet.Capacity());
    EXPECT_EQ(8192u, kSet.Capacity());

    for (size_t i = 0; i < uiBlocks && !HasFatalFailure(); ++i, uiNext += 32)
        kInsert(uiNext);
    EXPECT_EQ(16384u, kSet.Capacity());
    while (!vLive.empty() && !HasFatalFailure())
        kRemove(vLive.size() - 1);
    ExpectSetFollowsList(kSet, vLive, vForeign, "all freed");
}
