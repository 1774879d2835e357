#ifndef BENCH_SUPPORT_H
#define BENCH_SUPPORT_H

// What the benchmark programs share: random pixel memory, pixman images over it and the
// reporter behind their tables of ratios.
#include "bench/BenchPictures.h"
#include "platform/host/HostKernel.h"
#include "rudo/rUDO.h"
#include "rudo/rUDO_Screen.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

// Bytes of random values, 64-byte aligned like a frame buffer; never freed.
inline unsigned char* BenchAllocate(size_t bytes, std::mt19937& rng)
{
    unsigned char* p = static_cast<unsigned char*>(std::aligned_alloc(64, bytes));
    if (p == nullptr)
    {
        std::fprintf(stderr, "ERROR: benchmark: out of memory\n");
        std::exit(1);
    }
    for (size_t i = 0; i < bytes; ++i)
        p[i] = static_cast<unsigned char>(rng() >> 24);
    return p;
}

// A pixman image of the format over the memory, rows stride bytes apart. pixman takes
// only strides of whole 32-bit words; an image it refuses would leave the peer drawing
// something else (a null mask composites without one), so the program stops instead.
inline pixman_image_t* BenchImageStrided(pixman_format_code_t format, unsigned char* bits, unsigned width,
                                         unsigned height, unsigned stride)
{
    pixman_image_t* image =
        pixman_image_create_bits(format, int(width), int(height), reinterpret_cast<uint32_t*>(bits), int(stride));
    if (image == nullptr)
    {
        std::fprintf(stderr, "ERROR: benchmark: pixman refuses an image of %ux%u with rows %u bytes apart\n", width,
                     height, stride);
        std::exit(1);
    }
    return image;
}

// A solid colour; stops the program, like the images, when pixman cannot make it.
inline pixman_image_t* BenchSolid(const pixman_color_t& color)
{
    pixman_image_t* image = pixman_image_create_solid_fill(&color);
    if (image == nullptr)
    {
        std::fprintf(stderr, "ERROR: benchmark: pixman refuses a solid colour\n");
        std::exit(1);
    }
    return image;
}

// The same with rows width × bytes per pixel apart.
inline pixman_image_t* BenchImage(pixman_format_code_t format, unsigned char* bits, unsigned bytesPerPixel,
                                  unsigned width, unsigned height)
{
    return BenchImageStrided(format, bits, width, height, width * bytesPerPixel);
}

// A row of width pixels of the size padded to a whole number of 32-bit words, the
// strides pixman takes.
inline unsigned BenchStride(unsigned width, unsigned bytesPerPixel)
{
    return (width * bytesPerPixel + 3u) & ~3u;
}

// Stops the program, naming the pair, unless the two sides of a ratio drew the same
// picture from the same start, up to the rounding they differ by: a blend's weights and
// the low bits of RGB565 widened to 8 bits (pixman repeats a field's top bits, the
// library its low bits). Two steps of an RGB565 field or eight of a byte allow that; a
// peer that leaves out a global alpha, multiplies what the library stores or reads a
// different plane misses by tens. A ratio of sides that do different work says nothing.
inline void BenchCheckSamePicture(const char* name, const unsigned char* own, const unsigned char* peer,
                                  size_t pixels, unsigned bytesPerPixel)
{
    const unsigned tolerance = bytesPerPixel == 2 ? 2 : 8;
    const unsigned difference = BenchLargestDifference(own, peer, pixels, bytesPerPixel);
    if (difference > tolerance)
    {
        std::fprintf(stderr,
                     "ERROR: benchmark: %s: pixman draws another picture than the library (a channel differs by %u, "
                     "rounding explains %u)\n",
                     name, difference, tolerance);
        std::exit(1);
    }
}

// Keeps the console output and remembers each time for the table of ratios: the median
// when the runs are repeated, else the single run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Ratios take the benchmark thread's processor time, which leaves out the time other
    // programs on a loaded machine take the processor.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.error_occurred)
                continue;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            {
                m_kTimes[name] = TimeOf(run);
                m_kMedians[name] = true;
            }
            else if (run.run_type == Run::RT_Iteration && !m_kMedians[name])
            {
                m_kTimes[name] = TimeOf(run);
            }
        }
    }

    double Time(const std::string& group, const char* variant) const
    {
        const auto entry = m_kTimes.find(group + "/" + variant);
        return entry == m_kTimes.end() ? 0.0 : entry->second;
    }

private:
    static double TimeOf(const Run& run) { return run.GetAdjustedCPUTime(); }

    std::map<std::string, double> m_kTimes;
    std::map<std::string, bool> m_kMedians;
};

// A pair of benchmarks per operation, ours and pixman's, registered as "name/own" and
// "name/pixman", run, and followed by a table of their times and ratios.
struct BenchGroup
{
    const char* name;
    void (*own)();
    void (*pixman)();
};

inline void BenchRunWork(benchmark::State& state, void (*work)())
{
    for (auto _ : state)
    {
        work();
        benchmark::ClobberMemory();
    }
}

template <size_t N>
int BenchRunGroups(int argc, char** argv, const BenchGroup (&groups)[N], const char* title)
{
    for (const BenchGroup& group : groups)
    {
        const std::string name = group.name;
        benchmark::RegisterBenchmark((name + "/own").c_str(), BenchRunWork, group.own)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "/pixman").c_str(), BenchRunWork, group.pixman)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios %s (times in microseconds)\n", title);
    std::printf("%-34s %9s %9s %12s\n", "operation", "own", "pixman", "own/pixman");
    for (const BenchGroup& group : groups)
    {
        const double own = reporter.Time(group.name, "own");
        const double peer = reporter.Time(group.name, "pixman");
        if (own > 0.0 && peer > 0.0)
            std::printf("%-34s %9.1f %9.1f %12.2f\n", group.name, own, peer, own / peer);
    }
    benchmark::Shutdown();
    return 0;
}

// What the drawing benchmarks share: an RGB565 screen of the library cleared to black,
// a pixman r5g6b5 image of the same size over memory of its own, and the solid colour
// pixman composites with (the library's lines and dots draw 0xC08040).
struct BenchScreen
{
    rUDO_Screen* m_pkScreen = nullptr;
    unsigned short* m_pusPeer = nullptr;
    pixman_image_t* m_pkPeer = nullptr;
    pixman_image_t* m_pkColor = nullptr;

    // Exits the program, naming it, when the screen or the memory cannot be had.
    void Start(const char* pcProgram, unsigned width, unsigned height)
    {
        HostHeap_Start(64u * 1024u * 1024u);
        rUDO* pkLibrary = rUDO::Init();
        m_pkScreen = pkLibrary != nullptr ? pkLibrary->CreateScreen(rUDO_BITMAP_RGB565, width, height, 1, nullptr, 0)
                                          : nullptr;
        m_pusPeer = static_cast<unsigned short*>(std::aligned_alloc(64, size_t(width) * height * 2));
        if (m_pkScreen == nullptr || m_pusPeer == nullptr)
        {
            std::fprintf(stderr, "ERROR: %s: no screen\n", pcProgram);
            std::exit(1);
        }
        m_pkScreen->Clear(0);
        std::fill(m_pusPeer, m_pusPeer + size_t(width) * height, 0);
        m_pkPeer = BenchImage(PIXMAN_r5g6b5, reinterpret_cast<unsigned char*>(m_pusPeer), 2, width, height);
        const pixman_color_t kColor = {0xC000, 0x8000, 0x4000, 0xFFFF};
        m_pkColor = BenchSolid(kColor);
    }
    unsigned int Color() const { return m_pkScreen->ColorFromARGB(255, 0xC0, 0x80, 0x40); }
    void Stop()
    {
        pixman_image_unref(m_pkColor);
        pixman_image_unref(m_pkPeer);
        m_pkScreen->Release();
        rUDO::Exit();
        std::free(m_pusPeer);
    }
};

#endif
