#include "processor/ConsoleChannelModel.h"

ConsoleChannelModel::ConsoleChannelModel() = default;

void ConsoleChannelModel::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = static_cast<float> (spec.sampleRate);

    for (auto* filters : { highPass.data(), highShelf.data() })
        for (int side = 0; side < numSides; ++side)
            filters[side].reset();

    for (auto& filter : peakBands)
        filter.reset();

    updateCoefficients();

    if (sampleRate <= 0.0f)
        return;

    for (auto* smoothed : { &channelSmoothed, &driveSmoothed, &typeSmoothed, &noiseSmoothed, &outputSmoothed })
    {
        smoothed->setTargetValue (0.0f);
        smoothed->reset (static_cast<double> (sampleRate), 0.0002);
    }
}

void ConsoleChannelModel::updateCoefficients()
{
    channelSmoothed.getNextValue();
    typeSmoothed.getNextValue();
}

void ConsoleChannelModel::process (const juce::dsp::ProcessContextReplacing<float>&)
{
    updateCoefficients();
    channelSmoothed.getNextValue();
}
