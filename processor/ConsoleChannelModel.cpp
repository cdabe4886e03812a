#include "processor/ConsoleChannelModel.h"

#include "processor/ConsoleTables.h"

#include <cmath>

namespace
{
    using Design = std::array<float, 6>;
    using Designs = juce::dsp::IIR::ArrayCoefficients<float>;

    // The high pass is the first section of JUCE's order-6 Butterworth design; its Q is
    // computed exactly as that design computes it for section 0, so the values match bit for bit.
    const auto butterworthFirstSectionQ =
        static_cast<float> (1.0 / (2.0 * std::cos ((2.0 * 0 + 1.0) * juce::MathConstants<double>::pi / (6 * 2.0))));

    // Without a usable sample rate nothing can be designed, so the stages pass the signal on.
    constexpr Design passThrough { 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f };

    bool isUsable (double sampleRate)
    {
        return sampleRate > 0.0;
    }

    // The shelf and peak designs turn unstable once their frequency reaches Nyquist. Capping every
    // design frequency at 0.45 of the sample rate keeps low rates stable; from 44100 Hz up every
    // table frequency lies below the cap, so nothing changes there.
    float limitToSampleRate (float frequency, double sampleRate)
    {
        return juce::jmin (frequency, static_cast<float> (sampleRate * 0.45));
    }

    Design designHighPass (double sampleRate, float frequency)
    {
        if (! isUsable (sampleRate))
            return passThrough;

        return Designs::makeHighPass (sampleRate, limitToSampleRate (frequency, sampleRate), butterworthFirstSectionQ);
    }

    Design designHighShelf (double sampleRate, float frequency, float q, float gain)
    {
        if (! isUsable (sampleRate))
            return passThrough;

        return Designs::makeHighShelf (sampleRate, limitToSampleRate (frequency, sampleRate), q, gain);
    }

    Design designPeak (double sampleRate, float frequency, float q, float gain)
    {
        if (! isUsable (sampleRate))
            return passThrough;

        return Designs::makePeakFilter (sampleRate, limitToSampleRate (frequency, sampleRate), q, gain);
    }
}

ConsoleChannelModel::ConsoleChannelModel()
{
    for (auto* table : { &channelLevelDb, &highPassFrequency, &shelfFrequency, &shelfQ, &shelfGain })
        table->ensureStorageAllocated (2 * ConsoleTables::numChannelPairs);

    for (const auto& row : ConsoleTables::channelPairs)
    {
        for (int side = 0; side < numSides; ++side)
        {
            channelLevelDb.add (static_cast<float> (row.levelDb[side]));
            highPassFrequency.add (static_cast<float> (row.highPassFrequency[side]));
            shelfFrequency.add (static_cast<float> (row.shelfFrequency[side]));
            shelfQ.add (static_cast<float> (row.shelfQ[side]));
            shelfGain.add (static_cast<float> (row.shelfGain[side]));
        }
    }

    for (int band = 0; band < numBands; ++band)
    {
        const auto& rows = ConsoleTables::peakBands[band];
        auto& settings = bandSettings[static_cast<size_t> (band)];

        for (int side = 0; side < numSides; ++side)
        {
            for (int type = 0; type < ConsoleTables::numConsoleTypes; ++type)
            {
                settings.bandFrequency[side][type] = rows.frequency[type][side];
                settings.bandQ[side][type] = rows.q[type][side];
                settings.bandGain[side][type] = rows.gain[type][side];
            }
        }
    }
}

void ConsoleChannelModel::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = static_cast<float> (spec.sampleRate);

    // The designs come before the reset: a filter sizes its state for the order of its
    // coefficients, and doing that here keeps the allocation off the audio thread.
    updateCoefficients();

    for (auto& filter : highPass)
        filter.reset();

    for (auto& filter : highShelf)
        filter.reset();

    for (auto& filter : peakBands)
        filter.reset();

    if (! isUsable (static_cast<double> (sampleRate)))
        return;

    for (auto* smoothed : { &channelSmoothed, &driveSmoothed, &typeSmoothed, &noiseSmoothed, &outputSmoothed })
    {
        smoothed->setTargetValue (0.0f);
        smoothed->reset (static_cast<double> (sampleRate), 0.0002);
    }
}

void ConsoleChannelModel::updateCoefficients()
{
    const auto pair = static_cast<int> (channelSmoothed.getNextValue());
    const auto fs = static_cast<double> (sampleRate);

    // Each design is written into the filter's own coefficients object, which already has room
    // for a biquad: nothing is allocated or released here.
    for (int side = 0; side < numSides; ++side)
    {
        const auto entry = 2 * pair + side;
        *highPass[static_cast<size_t> (side)].coefficients = designHighPass (fs, highPassFrequency[entry]);
        *highShelf[static_cast<size_t> (side)].coefficients =
            designHighShelf (fs, shelfFrequency[entry], shelfQ[entry], shelfGain[entry]);
    }

    const auto type = static_cast<int> (typeSmoothed.getNextValue());

    for (int band = 0; band < numBands; ++band)
    {
        const auto& settings = bandSettings[static_cast<size_t> (band)];

        for (int side = 0; side < numSides; ++side)
            *peakBands[static_cast<size_t> (numSides * band + side)].coefficients =
                designPeak (fs, settings.bandFrequency[side][type], settings.bandQ[side][type], settings.bandGain[side][type]);
    }
}

void ConsoleChannelModel::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    updateCoefficients();

    const auto pair = static_cast<int> (channelSmoothed.getNextValue());
    const auto& input = context.getInputBlock();
    const auto& output = context.getOutputBlock();

    // An empty block has advanced the smoothed values above, which is all it must do.
    if (output.getNumSamples() == 0)
        return;

    for (size_t channel = 0; channel < output.getNumChannels(); ++channel)
    {
        const auto side = static_cast<int> (channel % numSides);
        const auto gain = juce::Decibels::decibelsToGain (channelLevelDb[2 * pair + side]);
        const auto* source = input.getChannelPointer (channel);
        auto* destination = output.getChannelPointer (channel);

        for (size_t i = 0; i < output.getNumSamples(); ++i)
            destination[i] = filterSample (side, source[i]) * gain;
    }
}

float ConsoleChannelModel::filterSample (int side, float sample) noexcept
{
    const auto s = static_cast<size_t> (side);
    auto value = highShelf[s].processSample (highPass[s].processSample (sample));

    for (int band = 0; band < numBands; ++band)
        value = peakBands[static_cast<size_t> (numSides * band + side)].processSample (value);

    return value;
}
