#pragma once

#include "processor/TallowmereAudioProcessor.h"

#include <gtest/gtest.h>

#include <functional>

// Builds the blocks that the signal-path tests feed a processor and compares what comes back.
namespace SignalPathFixture
{
    // The value, hidden from the optimiser: expected values must come from the run-time library's
    // tanhf and powf, as the processor's do, not from the compiler's exactly rounded constant folding.
    float opaque (float value);
    float runtimeTanh (float x);
    float runtimeDecibelsToGain (float decibels);

    // Sets a parameter to a plain value the way a host or the editor does, listeners included.
    void setParameter (TallowmereAudioProcessor& processor, const juce::String& id, float plainValue);

    // A sine of a few hundred hertz, phase-continuous across blocks, a little different per channel.
    juce::AudioBuffer<float> sineBlock (int channels, int samples, int blockIndex, float amplitude);

    juce::AudioBuffer<float> processed (TallowmereAudioProcessor& processor, juce::AudioBuffer<float> block);

    // True when both buffers hold the same channels and samples, bit for bit.
    ::testing::AssertionResult sameSamples (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected);

    ::testing::AssertionResult allFinite (const juce::AudioBuffer<float>& block);
}
