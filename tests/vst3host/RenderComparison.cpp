/*
 * Renders each console type with the module, reads the stored render of the same type and measures
 * the energy of their difference relative to the rendered signal. A type fails when either render
 * is missing, the lengths differ, the own render is silent or the ratio is above -60 dB. The
 * function passes only when no type failed, and it prints the worst ratio seen.
 */
#include "RenderComparison.h"

#include "ConsoleRenders.h"

#include <cmath>
#include <cstdio>

namespace
{
    constexpr double requiredDistanceDb = 60.0;

    double sumOfSquares (const std::vector<float>& samples)
    {
        double sum = 0.0;

        for (auto s : samples)
            sum += (double) s * (double) s;

        return sum;
    }
}

bool matchesRendersIn (PluginModule& module, const std::string& folder)
{
    int failures = 0;
    double worstDb = -400.0;
    std::string error;

    for (int type = 0; type < ConsoleRenders::numTypes; ++type)
    {
        auto own = ConsoleRenders::render (module, type, error);
        auto other = ConsoleRenders::read (folder + "/" + ConsoleRenders::fileName (type), 2);

        // Only the first channels' lengths are compared. The loop below takes its channel count
        // and lengths from the own render.
        if (! own || ! other || own->front().size() != other->front().size())
        {
            std::printf ("console type %d: %s\n", type, own ? "no render of the same length to compare with" : error.c_str());
            ++failures;
            continue;
        }

        double signal = 0.0, difference = 0.0, largest = 0.0;

        for (size_t channel = 0; channel < own->size(); ++channel)
        {
            std::vector<float> delta ((*own)[channel].size());

            for (size_t i = 0; i < delta.size(); ++i)
            {
                delta[i] = (*own)[channel][i] - (*other)[channel][i];
                largest = std::fmax (largest, std::fabs ((double) delta[i]));
            }

            signal += sumOfSquares ((*own)[channel]);
            difference += sumOfSquares (delta);
        }

        // Identical renders have no difference to take the logarithm of: -400 dB stands for them.
        const auto differenceDb = difference > 0.0 ? 10.0 * std::log10 (difference / signal) : -400.0;
        // For example, a signal energy of 1.0 with a difference energy of 1e-7 gives -70 dB and
        // passes, while 1e-5 gives -50 dB and fails. A silent own render with any difference gives
        // infinity, which isfinite rejects.
        const bool passed = signal > 0.0 && std::isfinite (differenceDb) && differenceDb <= -requiredDistanceDb;
        worstDb = std::fmax (worstDb, differenceDb);
        failures += passed ? 0 : 1;

        std::printf ("console type %d: difference %.1f dB relative to the signal, largest sample difference %.3g%s\n",
                     type, differenceDb, largest, passed ? "" : "  FAILED");
    }

    std::printf ("worst difference: %.1f dB (required: at most -%.0f dB)\n", worstDb, requiredDistanceDb);
    return failures == 0;
}
