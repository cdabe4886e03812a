/*
 * Applies the console curve to runs of samples whose type has settled, with one compiled loop per
 * type.
 */
#include "processor/SaturationCurve.h"

#include <cmath>

namespace SaturationCurve
{
    namespace
    {
        // Two passes: the pre-shaping has no calls in it and vectorises, the tanh pass cannot.
        template <int type>
        void applyWith (float* samples, size_t numSamples, float gain)
        {
            // preShape returns S samples unchanged, so S drops that pass at compile time.
            if constexpr (type != typeS)
                for (size_t i = 0; i < numSamples; ++i)
                    samples[i] = preShape (samples[i], type);

            for (size_t i = 0; i < numSamples; ++i)
                samples[i] = gain * std::tanh (samples[i]);
        }
    }

    float outputGain()
    {
        return std::pow (10.0f, 0.125f);
    }

    void applySettled (float* samples, size_t numSamples, int type, float gain)
    {
        switch (type)
        {
            case typeN: applyWith<typeN> (samples, numSamples, gain); break;
            case typeA: applyWith<typeA> (samples, numSamples, gain); break;
            case typeT: applyWith<typeT> (samples, numSamples, gain); break;
            // W and any unlisted type share the plain tanh loop, as in preShape's default case.
            default:    applyWith<typeS> (samples, numSamples, gain); break;
        }
    }
}
