#include "host/HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    constexpr int blockSize = 512;
    constexpr float inputLevel = 0.01f;

    // Small enough that tanh is straight: the level then moves by drive + 2.5 dB (the saturation's
    // output gain) + output, and by what the console type's pre-shaping does to a small sine.
    constexpr float driveDb = 12.0f;
    constexpr float outputDb = -24.0f;
    const float preShapingDb[] = { 0.0f, -1.67f, -1.94f, 0.0f, -1.94f };

    void setPlain (juce::AudioPluginInstance& instance, const char* name, float normalised)
    {
        auto* parameter = HostedPlugin::findParameter (instance, name);
        ASSERT_NE (parameter, nullptr);
        parameter->setValueNotifyingHost (normalised);
    }

    // Renders a second of a 1 kHz sine and gives the level change in dB over its last three quarters,
    // once ramps and filter transients have settled; -1000 if any output sample is not finite.
    float renderLevelChange (juce::AudioPluginInstance& instance, double sampleRate)
    {
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;
        const auto blocks = static_cast<int> (sampleRate) / blockSize;
        double inputEnergy = 0.0, outputEnergy = 0.0;

        for (int blockIndex = 0; blockIndex < blocks; ++blockIndex)
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                {
                    const auto n = blockIndex * blockSize + i;
                    block.setSample (channel, i, inputLevel * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * 1000.0 * n / sampleRate)));
                }

            const auto measured = blockIndex >= blocks / 4;
            if (measured)
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < blockSize; ++i)
                        inputEnergy += juce::square (static_cast<double> (block.getSample (channel, i)));

            instance.processBlock (block, midi);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                {
                    const auto sample = block.getSample (channel, i);
                    if (! std::isfinite (sample))
                        return -1000.0f;
                    if (measured)
                        outputEnergy += juce::square (static_cast<double> (sample));
                }
        }

        return static_cast<float> (10.0 * std::log10 (outputEnergy / inputEnergy));
    }
}

TEST (HostSignalPath, EveryTypeAndFactorChangesTheLevelByDriveAndOutput)
{
    for (const auto sampleRate : { 44100.0, 96000.0 })
    {
        auto instance = HostedPlugin::load (sampleRate, blockSize);
        ASSERT_NE (instance, nullptr);
        instance->prepareToPlay (sampleRate, blockSize);

        setPlain (*instance, "Drive", driveDb / 12.0f);
        setPlain (*instance, "Output", (outputDb + 36.0f) / 36.0f);
        setPlain (*instance, "Noise", 0.0f);
        setPlain (*instance, "Mix", 1.0f);

        for (int type = 0; type < 5; ++type)
        {
            const auto expected = driveDb + 2.5f + outputDb + preShapingDb[type];
            juce::Range<float> changes;

            for (int factor = 0; factor < 5; ++factor)
            {
                setPlain (*instance, "Type", static_cast<float> (type) / 4.0f);
                setPlain (*instance, "Oversample", static_cast<float> (factor) / 4.0f);

                // The tolerance leaves room for the console model's peak bands around 1 kHz.
                const auto change = renderLevelChange (*instance, sampleRate);
                EXPECT_NEAR (change, expected, 1.25f) << sampleRate << " Hz, type " << type << ", oversample " << factor;
                changes = factor == 0 ? juce::Range<float> (change, change) : changes.getUnionWith (change);
            }

            // Oversampling changes how the curve is sampled, not the level of a 1 kHz tone.
            EXPECT_LT (changes.getLength(), 0.05f) << sampleRate << " Hz, type " << type;
        }

        EXPECT_EQ (instance->getLatencySamples(), 0);
        instance->releaseResources();
    }
}
