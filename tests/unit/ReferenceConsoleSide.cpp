/*
 * Builds the reference side. designFilters makes each stage's coefficients from the expected
 * tables for one pair, side and type and hands them to the filters. setLevelFromPair sets the
 * output gain. processSample runs the seven stages and then the gain, and response evaluates the
 * same cascade analytically. coefficients holds null pointers until designFilters runs, so it must
 * come before processSample or response.
 */
#include "unit/ReferenceConsoleSide.h"

#include "unit/ExpectedConsoleTables.h"

ReferenceConsoleSide::ReferenceConsoleSide (double rate, int sideIndex)
    : sampleRate (rate), side (sideIndex)
{
}

void ReferenceConsoleSide::designFilters (int pair, int type)
{
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    namespace Expected = ExpectedConsoleTables;

    // Per-channel tables list pair p's sides at entries 2p and 2p+1, so pair 9's right side (side
    // 1) reads entry 19.
    const auto entry = static_cast<size_t> (2 * pair + side);

    // Stage 0 takes the first section of the sixth-order Butterworth design.
    coefficients[0] = juce::dsp::FilterDesign<float>::designIIRHighpassHighOrderButterworthMethod (
        static_cast<float> (Expected::highPassFrequency[entry]), sampleRate, 6)[0];
    coefficients[1] = Coefficients::makeHighShelf (sampleRate,
                                                   static_cast<float> (Expected::shelfFrequency[entry]),
                                                   static_cast<float> (Expected::shelfQ[entry]),
                                                   static_cast<float> (Expected::shelfGain[entry]));

    // Peak tables are [band][side][type], so this side's row is picked by side and the console
    // type by type.
    for (int band = 0; band < Expected::numBands; ++band)
        coefficients[static_cast<size_t> (2 + band)] = Coefficients::makePeakFilter (sampleRate,
                                                                                    Expected::bandFrequency[band][side][type],
                                                                                    Expected::bandQ[band][side][type],
                                                                                    Expected::bandGain[band][side][type]);

    // The filters get the same coefficient objects held in coefficients, so response evaluates
    // exactly what processSample runs.
    for (size_t stage = 0; stage < filters.size(); ++stage)
        filters[stage].coefficients = coefficients[stage];
}

void ReferenceConsoleSide::setLevelFromPair (int pair)
{
    const auto levelDb = static_cast<float> (ExpectedConsoleTables::channelLevelDb[static_cast<size_t> (2 * pair + side)]);
    // For example, -6 dB gives a gain of about 0.501.
    levelGain = juce::Decibels::decibelsToGain (levelDb);
}

float ReferenceConsoleSide::processSample (float sample)
{
    for (auto& filter : filters)
        sample = filter.processSample (sample);

    // The level gain applies after all seven stages.
    return sample * levelGain;
}

std::complex<double> ReferenceConsoleSide::response (double frequency) const
{
    // z1 is e^(-jω) with ω = 2π·frequency/sampleRate; at a quarter of the sample rate it is -j.
    const auto z1 = std::polar (1.0, -juce::MathConstants<double>::twoPi * frequency / sampleRate);
    const auto z2 = z1 * z1;
    std::complex<double> result (static_cast<double> (levelGain));

    for (const auto& stage : coefficients)
    {
        const auto* c = stage->getRawCoefficients();
        // JUCE stores biquad coefficients normalised so a0 is 1, as b0, b1, b2, a1, a2; hence the
        // 1.0 in the denominator.
        const auto numerator = static_cast<double> (c[0]) + static_cast<double> (c[1]) * z1 + static_cast<double> (c[2]) * z2;
        const auto denominator = 1.0 + static_cast<double> (c[3]) * z1 + static_cast<double> (c[4]) * z2;
        result *= numerator / denominator;
    }

    return result;
}
