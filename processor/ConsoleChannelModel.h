#pragma once

#include "processor/PeakBandSettings.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>

// One channel pair of the modelled console: per side a high pass, a high shelf and five peak
// bands designed from the pair's table entries and the console type, then the channel's level.
class ConsoleChannelModel
{
public:
    using Smoothed = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
    using Filter = juce::dsp::IIR::Filter<float>;

    static constexpr int numSides = 2;
    static constexpr int numBands = 5;

    ConsoleChannelModel();

    void prepare (const juce::dsp::ProcessSpec& spec);
    void updateCoefficients();
    void process (const juce::dsp::ProcessContextReplacing<float>& context);

    float sampleRate = 44100.0f;

    Smoothed channelSmoothed;
    Smoothed driveSmoothed;
    Smoothed typeSmoothed;
    Smoothed noiseSmoothed;
    Smoothed outputSmoothed;

    juce::Array<float> channelLevelDb;
    juce::Array<float> highPassFrequency;
    juce::Array<float> shelfFrequency;
    juce::Array<float> shelfQ;
    juce::Array<float> shelfGain;

    std::array<PeakBandSettings, numBands> bandSettings;

    std::array<Filter, numSides> highPass;
    std::array<Filter, numSides> highShelf;
    std::array<Filter, numSides * numBands> peakBands;

private:
    float filterSample (int side, float sample) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConsoleChannelModel)
};
