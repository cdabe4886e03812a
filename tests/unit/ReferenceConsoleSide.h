#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <complex>

// One side of a console channel pair built the straightforward way: JUCE's reference-counted
// coefficient makers and Butterworth design, fed from the expected tables. The model must
// design the same coefficients and produce the same samples without allocating.
class ReferenceConsoleSide
{
public:
    static constexpr int numStages = 7;

    ReferenceConsoleSide (double sampleRate, int side);

    // Stage order: high pass, high shelf, peak bands 1 to 5.
    void designFilters (int pair, int type);
    void setLevelFromPair (int pair);

    float processSample (float sample);

    // The designed cascade times the level gain, evaluated in double on the unit circle.
    std::complex<double> response (double frequency) const;

    std::array<juce::dsp::IIR::Coefficients<float>::Ptr, numStages> coefficients;
    float levelGain = 1.0f;

private:
    double sampleRate;
    int side;
    std::array<juce::dsp::IIR::Filter<float>, numStages> filters;
};
