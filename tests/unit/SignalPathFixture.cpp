/*
 * Helpers for the signal-path tests. They compute expected values through the run-time maths
 * library, set parameters as a host does, generate phase-continuous sine blocks, run a copy of a
 * block through processBlock, and compare buffers bit for bit or check them for non-finite
 * samples. The functions keep no state between calls.
 */
#include "unit/SignalPathFixture.h"

#include <cmath>
#include <cstring>

namespace SignalPathFixture
{
    float opaque (float value)
    {
        // Storing to and loading from a volatile forces the value through memory, so the compiler
        // cannot fold the call that uses it into a constant.
        volatile float hidden = value;
        return hidden;
    }

    float runtimeTanh (float x)
    {
        return std::tanh (opaque (x));
    }

    float runtimeDecibelsToGain (float decibels)
    {
        return juce::Decibels::decibelsToGain (opaque (decibels));
    }

    void setParameter (TallowmereAudioProcessor& processor, const juce::String& id, float plainValue)
    {
        auto* parameter = processor.parameters.getParameter (id);
        // In a void helper the assertion fails the test and returns from this function before the
        // null pointer is used.
        ASSERT_NE (parameter, nullptr) << id;
        // convertTo0to1 maps the plain value into the parameter's normalised range, so callers
        // pass units such as decibels or factors.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    juce::AudioBuffer<float> sineBlock (int channels, int samples, int blockIndex, float amplitude)
    {
        juce::AudioBuffer<float> block (channels, samples);

        for (int channel = 0; channel < channels; ++channel)
            for (int i = 0; i < samples; ++i)
            {
                // The sample index counts across blocks: block 1 of 512 samples starts at n = 512,
                // where block 0 ended, so the phase has no jump.
                const auto n = static_cast<double> (blockIndex * samples + i);
                // 440 Hz on channel 0, 550 Hz on channel 1, at a fixed rate of 44100 Hz whatever
                // the processor was prepared for.
                const auto phase = juce::MathConstants<double>::twoPi * n * (440.0 + 110.0 * channel) / 44100.0;
                block.setSample (channel, i, amplitude * static_cast<float> (std::sin (phase)));
            }

        return block;
    }

    // The block is taken by value, so the caller's buffer stays as it was and can serve as the
    // expected result. The MIDI buffer is empty.
    juce::AudioBuffer<float> processed (TallowmereAudioProcessor& processor, juce::AudioBuffer<float> block)
    {
        juce::MidiBuffer midi;
        processor.processBlock (block, midi);
        return block;
    }

    ::testing::AssertionResult sameSamples (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected)
    {
        // Shape is compared first, so the loops below never index past the smaller buffer.
        if (actual.getNumChannels() != expected.getNumChannels() || actual.getNumSamples() != expected.getNumSamples())
            return ::testing::AssertionFailure() << "shape " << actual.getNumChannels() << "x" << actual.getNumSamples()
                                                 << " instead of " << expected.getNumChannels() << "x" << expected.getNumSamples();

        for (int channel = 0; channel < actual.getNumChannels(); ++channel)
            for (int i = 0; i < actual.getNumSamples(); ++i)
            {
                const auto a = actual.getSample (channel, i);
                const auto e = expected.getSample (channel, i);

                // memcmp compares bit patterns: identical NaNs count as equal and 0.0 differs from
                // -0.0, unlike ==.
                if (std::memcmp (&a, &e, sizeof (float)) != 0)
                    return ::testing::AssertionFailure() << "channel " << channel << " sample " << i << ": "
                                                         << juce::String (a, 9) << " instead of " << juce::String (e, 9);
            }

        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult allFinite (const juce::AudioBuffer<float>& block)
    {
        // Reports only the first non-finite sample found, scanning channel by channel.
        for (int channel = 0; channel < block.getNumChannels(); ++channel)
            for (int i = 0; i < block.getNumSamples(); ++i)
                if (! std::isfinite (block.getSample (channel, i)))
                    return ::testing::AssertionFailure() << "channel " << channel << " sample " << i << " is "
                                                         << block.getSample (channel, i);

        return ::testing::AssertionSuccess();
    }
}
