// The host kernel heap's table of live blocks under many blocks of one size, each row
// beside the C library's malloc and free doing the same work:
// - churn: n live blocks of 24 bytes; a random one is freed and a new one made;
// - foreign free: the same n live blocks, and a free of a block the heap does not own
//   (as the host program's own threads and the start before the heap make them), which
//   the table must tell from its own; the block is made again with malloc, so the row
//   is the free of a foreign block plus a malloc, beside a free and a malloc.
// The foreign blocks are made between the heap's, one after every eighth, so that they
// lie among its blocks' addresses. Each row makes its blocks before the timing and frees
// them after it. The table keeps the size it grew to, so the rows run in their order
// (no random interleaving): all at 100,000 blocks, then all at 1,000,000.
#include "platform/host/HostKernel.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const size_t BLOCK = 24;
const size_t FOREIGN_EVERY = 8;

// A cheap generator of indexes, so that the row times the heap, not the generator.
class Picker
{
public:
    explicit Picker(size_t uiCount) : m_uiCount(uiCount) {}
    size_t Next()
    {
        m_ullState ^= m_ullState << 13;
        m_ullState ^= m_ullState >> 7;
        m_ullState ^= m_ullState << 17;
        return size_t(m_ullState % m_uiCount);
    }

private:
    uint64_t m_ullState = 0x9E3779B97F4A7C15ull;
    size_t m_uiCount;
};

void* Checked(void* pvBlock)
{
    if (pvBlock == nullptr)
    {
        std::fprintf(stderr, "ERROR: bench_heap: out of memory\n");
        std::exit(1);
    }
    return pvBlock;
}

struct Side_t
{
    void* (*pfnMalloc)(size_t);
    void (*pfnFree)(void*);
};

const Side_t ckKernel = {pvPortMalloc, vPortFree};
const Side_t ckCLibrary = {std::malloc, std::free};

// n live blocks of one side and, between them, the foreign blocks of the C library.
struct Blocks_t
{
    Blocks_t(const Side_t& kSide, size_t uiLive) : m_kSide(kSide)
    {
        m_vLive.reserve(uiLive);
        m_vForeign.reserve(uiLive / FOREIGN_EVERY);
        for (size_t i = 0; i < uiLive; ++i)
        {
            m_vLive.push_back(Checked(kSide.pfnMalloc(BLOCK)));
            if (i % FOREIGN_EVERY == 0)
                m_vForeign.push_back(Checked(std::malloc(BLOCK)));
        }
    }
    ~Blocks_t()
    {
        for (void* pvBlock : m_vLive)
            m_kSide.pfnFree(pvBlock);
        for (void* pvBlock : m_vForeign)
            std::free(pvBlock);
    }

    const Side_t& m_kSide;
    std::vector<void*> m_vLive;
    std::vector<void*> m_vForeign;
};

void Churn(benchmark::State& state, const Side_t& kSide)
{
    Blocks_t kBlocks(kSide, size_t(state.range(0)));
    Picker kPick(kBlocks.m_vLive.size());
    for (auto _ : state)
    {
        void*& pvBlock = kBlocks.m_vLive[kPick.Next()];
        kSide.pfnFree(pvBlock);
        pvBlock = Checked(kSide.pfnMalloc(BLOCK));
    }
}

// The foreign block goes to the side's free: the heap's must find it is none of its own
// and hand it to the C library.
void ForeignFree(benchmark::State& state, const Side_t& kSide)
{
    Blocks_t kBlocks(kSide, size_t(state.range(0)));
    Picker kPick(kBlocks.m_vForeign.size());
    for (auto _ : state)
    {
        void*& pvBlock = kBlocks.m_vForeign[kPick.Next()];
        kSide.pfnFree(pvBlock);
        pvBlock = Checked(std::malloc(BLOCK));
    }
}
}  // namespace

int main(int argc, char** argv)
{
    // A million blocks of 24 bytes and the heap's bookkeeping fit well.
    HostHeap_Start(256u * 1024u * 1024u);
    const struct
    {
        const char* pcName;
        void (*pfnRun)(benchmark::State&, const Side_t&);
        const Side_t& kSide;
    } ckSeries[] = {
        {"heap_churn", Churn, ckKernel},
        {"clib_churn", Churn, ckCLibrary},
        {"heap_foreign_free", ForeignFree, ckKernel},
        {"clib_foreign_free", ForeignFree, ckCLibrary},
    };
    for (int64_t iLive : {100000, 1000000})
        for (const auto& kSeries : ckSeries)
            benchmark::RegisterBenchmark(kSeries.pcName, kSeries.pfnRun, kSeries.kSide)
                ->Arg(iLive)
                ->Unit(benchmark::kNanosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
