#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

namespace bench {

// The console's report, keeping each measurement's mean real time (seconds) for a summary the
// benchmark prints after the runs. Run with --benchmark_repetitions=N, a measurement keeps the
// lowest mean of its repetitions: on a busy machine the least disturbed one. (Each repetition
// must be reported: leave out --benchmark_report_aggregates_only.)
class MeanTimeReporter : public benchmark::ConsoleReporter {
public:
    MeanTimeReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto [it, added] = m_seconds.emplace(run.run_name.function_name, seconds);
            if (!added && seconds < it->second)
                it->second = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The mean time of the named measurement; 0 when it did not run.
    double seconds(const std::string& name) const
    {
        const auto it = m_seconds.find(name);
        return it == m_seconds.end() ? 0 : it->second;
    }

    // One line of a summary: a step's mean time beside the bare statements it runs, and their
    // ratio.
    void printRatio(const std::string& what, const std::string& step, const std::string& bare) const
    {
        const double s = seconds(step);
        const double b = seconds(bare);
        std::printf("%-44s %10.3f ms   bare %10.3f ms   ratio %8.2f\n", what.c_str(), s * 1e3,
                    b * 1e3, b > 0 ? s / b : 0.0);
    }

    // The heading of growth lines: each database's step, bare and ratio, then the growth of the
    // step from the first database to the last of each backend (labels ending "-pg" are of
    // PostgreSQL databases).
    static void printGrowthHeading(const std::vector<std::string>& labels)
    {
        std::printf("\n%-52s", "");
        for (const std::string& label : labels)
            std::printf(" | %-30s", label.c_str());
        std::printf(" |\n%-52s", "");
        for (size_t i = 0; i < labels.size(); ++i)
            std::printf(" | %11s %11s %6s", "step", "bare", "ratio");
        std::printf(" |");
        for (const auto& [first, last] : growthPairs(labels))
            std::printf(" %s", isServerLabel(last) ? "growth-pg" : "growth");
        std::printf("\n");
    }

    // One line of the growth summary: `step` and `bare` measured as "step/LABEL", "bare/LABEL"
    // on each database (no bare: "").
    void printGrowth(const std::string& what, const std::string& step, const std::string& bare,
                     const std::vector<std::string>& labels) const
    {
        std::printf("%-52s", what.c_str());
        for (const std::string& label : labels) {
            const double s = seconds(step + "/" + label);
            const double b = bare.empty() ? 0 : seconds(bare + "/" + label);
            if (b > 0)
                std::printf(" | %8.3f ms %8.3f ms %6.1f", s * 1e3, b * 1e3, s / b);
            else
                std::printf(" | %8.3f ms %11s %6s", s * 1e3, "", "");
        }
        std::printf(" |");
        for (const auto& [first, last] : growthPairs(labels)) {
            const double from = seconds(step + "/" + first);
            const double to = seconds(step + "/" + last);
            if (from > 0)
                std::printf(" %*.2f", isServerLabel(last) ? 9 : 6, to / from);
            else
                std::printf(" %*s", isServerLabel(last) ? 9 : 6, "-");
        }
        std::printf("\n");
    }

private:
    static bool isServerLabel(const std::string& label)
    {
        return label.size() > 3 && label.compare(label.size() - 3, 3, "-pg") == 0;
    }

    // The first and last database of each backend that has more than one.
    static std::vector<std::pair<std::string, std::string>>
    growthPairs(const std::vector<std::string>& labels)
    {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const bool server : {false, true}) {
            std::vector<std::string> of;
            for (const std::string& label : labels)
                if (isServerLabel(label) == server)
                    of.push_back(label);
            if (of.size() > 1)
                pairs.emplace_back(of.front(), of.back());
        }
        return pairs;
    }

    std::map<std::string, double> m_seconds;
};

} // namespace bench
