#pragma once

#include <cmath>
#include <cstddef>

// The console types' nonlinearity: a pre-shaping by type, then tanh and 2.5 dB of gain. "S" and
// "W" are plain tanh; "N" drives negative half-waves less; "A" bends towards even and "T" towards
// odd harmonics. The bends are weighed in double, which the curve's exact values depend on.
namespace SaturationCurve
{
    enum ConsoleType
    {
        typeS,
        typeN,
        typeA,
        typeW,
        typeT
    };

    inline float preShape (float x, int type)
    {
        switch (type)
        {
            case typeN: return static_cast<float> (0.8 * static_cast<double> (x) + 0.2 * static_cast<double> (std::abs (x)));
            case typeA: return static_cast<float> (0.8 * static_cast<double> (x) + 0.2 * static_cast<double> (x * x));
            case typeT: return static_cast<float> (0.8 * static_cast<double> (x) + 0.2 * static_cast<double> (x * x * x));
            default:    return x;
        }
    }

    // 10 to the power 0.125, worked out by powf as the curve defines it.
    float outputGain();

    // The curve over a stretch of samples that all see the same type.
    void applySettled (float* samples, size_t numSamples, int type, float gain);
}
