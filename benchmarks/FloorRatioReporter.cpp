/*
 * Extends the console reporter so that, after the usual table, it sets the plug-in's block time
 * against its floors. ReportRuns stores each successful iteration run's time in microseconds,
 * keyed by name and argument. Finalize reads those times back for oversampling orders 0 to 4 and
 * prints one row for each order whose figures are all present.
 */
#include "benchmarks/FloorRatioReporter.h"

#include "benchmarks/BenchmarkSettings.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace
{
    // Builds the key shared by ReportRuns and microseconds: a negative argument means none, so
    // "BiquadFloor" stays bare while order 3 of "ProcessBlock" becomes "ProcessBlock/3".
    std::string nameWith (const std::string& name, int argument)
    {
        return argument < 0 ? name : name + "/" + std::to_string (argument);
    }
}

void FloorRatioReporter::ReportRuns (const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns (runs);

    for (const auto& run : runs)
    {
        // Aggregate rows such as means, and failed runs, carry no usable time, so only plain
        // iteration runs are stored.
        if (run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;

        // With repetitions the fastest one counts, for the plug-in and its floors alike: on a busy
        // machine it is the one least disturbed by others.
        const auto measured = 1.0e6 * run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier (run.time_unit);
        // For a run named "TanhFloor/2" the args are "2" and the key is rebuilt as "TanhFloor/2";
        // a run without arguments gets -1 and so its bare name.
        const auto name = nameWith (run.run_name.function_name, run.run_name.args.empty() ? -1 : std::stoi (run.run_name.args));
        // emplace leaves an existing entry untouched, so a name seen again keeps the smaller of
        // its times.
        const auto [entry, isNew] = microsecondsByName.emplace (name, measured);

        if (! isNew)
            entry->second = std::min (entry->second, measured);
    }
}

double FloorRatioReporter::microseconds (const std::string& name, int argument) const
{
    const auto found = microsecondsByName.find (nameWith (name, argument));
    // -1 marks a missing measurement; Finalize treats any negative result as absent.
    return found == microsecondsByName.end() ? -1.0 : found->second;
}

void FloorRatioReporter::Finalize()
{
    using namespace BenchmarkSettings;
    // The real time one block stands for: 1e6 * 512 / 48000 = 10666.67 us, the divisor of the last
    // column.
    const auto blockMicroseconds = 1.0e6 * blockSize / sampleRate;
    auto& out = GetOutputStream();

    out << "\nOversample  plug-in us  floors us  plug-in/floors  share of real time\n";

    for (int order = 0; order <= 4; ++order)
    {
        const auto plugin = microseconds (processBlockName, order);
        // At order 0 the plug-in does not oversample, so the oversampler floor counts as zero and
        // is not looked up; no order-0 run of it exists.
        const auto oversampler = order == 0 ? 0.0 : microseconds (oversamplerFloorName, order);
        const auto tanh = microseconds (tanhFloorName, order);
        const auto biquads = microseconds (biquadFloorName, -1);

        // A row is printed only when the plug-in and every floor it is set against were measured,
        // so a benchmark filter that leaves some out drops those orders.
        if (plugin < 0.0 || oversampler < 0.0 || tanh < 0.0 || biquads < 0.0)
            continue;

        const auto floors = oversampler + tanh + biquads;
        char line[128];
        // Order 3 shows as "8x" (1 << 3); a plug-in time of 533.33 us gives a share of 100 *
        // 533.33 / 10666.67 = 5.00%.
        std::snprintf (line, sizeof (line), "%10s  %10.2f  %9.2f  %14.2f  %17.2f%%\n",
                       order == 0 ? "OFF" : (std::to_string (1 << order) + "x").c_str(),
                       plugin, floors, plugin / floors, 100.0 * plugin / blockMicroseconds);
        out << line;
    }

    ConsoleReporter::Finalize();
}
