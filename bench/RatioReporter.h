#ifndef BENCH_RATIO_REPORTER_H
#define BENCH_RATIO_REPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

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
