#ifndef BENCH_SUPPORT_H
#define BENCH_SUPPORT_H

// What the benchmark programs share: random pixel memory, pixman images over it and the
// reporter behind their tables of ratios.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

// A pixman image of the format over the memory, rows width × bytes per pixel apart.
inline pixman_image_t* BenchImage(pixman_format_code_t format, unsigned char* bits, unsigned bytesPerPixel,
                                  unsigned width, unsigned height)
{
    return pixman_image_create_bits(format, int(width), int(height), reinterpret_cast<uint32_t*>(bits),
                                    int(width * bytesPerPixel));
}

// Keeps the console output and remembers each time for the table of ratios: the median
// when the runs are repeated, else the single run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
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
                m_kTimes[name] = run.GetAdjustedRealTime();
                m_kMedians[name] = true;
            }
            else if (run.run_type == Run::RT_Iteration && !m_kMedians[name])
            {
                m_kTimes[name] = run.GetAdjustedRealTime();
            }
        }
    }

    double Time(const std::string& group, const char* variant) const
    {
        const auto entry = m_kTimes.find(group + "/" + variant);
        return entry == m_kTimes.end() ? 0.0 : entry->second;
    }

private:
    std::map<std::string, double> m_kTimes;
    std::map<std::string, bool> m_kMedians;
};

#endif
