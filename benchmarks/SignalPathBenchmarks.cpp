/*
 * Times the plug-in's processBlock at oversampling orders 0 to 4 alongside three floors,
 * registered under the names FloorRatioReporter looks up. Each benchmark builds its buffers and
 * filters before the timed loop, so only per-block work is measured, and hands its output to
 * DoNotOptimize so that work is kept. Orders are benchmark arguments, giving names such as
 * "ProcessBlock/2" that the reporter matches across benchmarks.
 */
#include "benchmarks/BenchmarkSettings.h"
#include "processor/ParameterIds.h"
#include "processor/TallowmereAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <cmath>

// The plug-in's block at each oversampling factor, and the floors that no implementation of this
// signal path can beat: the oversampler alone, tanhf over the oversampled samples and the fourteen
// biquads of the console model. FloorRatioReporter sets them against each other.
namespace
{
    using namespace BenchmarkSettings;

    // The plug-in's input is half as loud as the floors': its 6 dB of drive brings what reaches
    // the saturation to the floors' level, and tanhf's speed depends on the level.
    constexpr float floorLevel = 0.5f;
    constexpr float inputLevel = 0.25f;

    // Every channel gets the same sine with its phase offset by one radian per channel, so the two
    // sides do not carry identical samples.
    juce::AudioBuffer<float> sineBlock (int samples, float level)
    {
        juce::AudioBuffer<float> block (channels, samples);

        for (int channel = 0; channel < channels; ++channel)
            for (int i = 0; i < samples; ++i)
                block.setSample (channel, i, level * std::sin (0.0627f * static_cast<float> (i) + static_cast<float> (channel)));

        return block;
    }

    // Parameters take normalised values, so the plain value, such as 6 dB of drive, goes through
    // the parameter's own range first.
    void setParameter (TallowmereAudioProcessor& processor, const juce::String& id, float plainValue)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    void processBlock (benchmark::State& state)
    {
        TallowmereAudioProcessor processor;
        // All parameters are set before prepareToPlay, so preparation happens once with them in
        // place, outside the timed loop.
        setParameter (processor, oversampleId, static_cast<float> (state.range (0)));
        setParameter (processor, channelId, 11.0f);
        setParameter (processor, typeId, 2.0f);
        setParameter (processor, driveId, 6.0f);
        setParameter (processor, noiseId, 20.0f);
        setParameter (processor, mixId, 80.0f);
        setParameter (processor, outputId, -3.0f);
        processor.prepareToPlay (sampleRate, blockSize);

        const auto input = sineBlock (blockSize, inputLevel);
        juce::AudioBuffer<float> block (channels, blockSize);
        juce::MidiBuffer midi;

        for (auto _ : state)
        {
            // Each pass starts from the same sine rather than from the previous pass's output; the
            // copy is part of the timed work.
            block.makeCopyOf (input, true);
            processor.processBlock (block, midi);
            benchmark::DoNotOptimize (block.getReadPointer (0));
        }
    }

    void oversamplerFloor (benchmark::State& state)
    {
        juce::ScopedNoDenormals noDenormals;
        // The second argument is the order, not the factor: order 3 oversamples by 2^3 = 8.
        juce::dsp::Oversampling<float> oversampler (channels, static_cast<size_t> (state.range (0)),
                                                    juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
        oversampler.initProcessing (blockSize);
        auto block = sineBlock (blockSize, floorLevel);
        juce::dsp::AudioBlock<float> samples (block);

        for (auto _ : state)
        {
            // The oversampled block that processSamplesUp returns is discarded; processSamplesDown
            // writes back into samples, so each pass takes the last one's output as input.
            oversampler.processSamplesUp (samples);
            oversampler.processSamplesDown (samples);
            benchmark::DoNotOptimize (block.getReadPointer (0));
        }
    }

    void tanhFloor (benchmark::State& state)
    {
        // The length of the oversampled block: order 4 gives 512 << 4 = 8192 samples per channel.
        const auto samples = blockSize << state.range (0);
        const auto input = sineBlock (samples, floorLevel);
        juce::AudioBuffer<float> output (channels, samples);

        for (auto _ : state)
        {
            for (int channel = 0; channel < channels; ++channel)
            {
                const auto* in = input.getReadPointer (channel);
                auto* out = output.getWritePointer (channel);

                for (int i = 0; i < samples; ++i)
                    out[i] = std::tanh (in[i]);
            }

            benchmark::DoNotOptimize (output.getReadPointer (0));
        }
    }

    void biquadFloor (benchmark::State& state)
    {
        juce::ScopedNoDenormals noDenormals;
        std::vector<juce::dsp::IIR::Filter<float>> filters;

        // Fourteen peak filters at 100, 200, ... 1400 Hz; filters 0 to 6 serve channel 0 and 7 to
        // 13 channel 1.
        for (int i = 0; i < filtersPerSide * channels; ++i)
            filters.emplace_back (juce::dsp::IIR::Coefficients<float>::makePeakFilter (sampleRate, 100.0f * static_cast<float> (i + 1), 0.7f, 1.05f));

        const auto input = sineBlock (blockSize, floorLevel);
        juce::AudioBuffer<float> block (channels, blockSize);

        for (auto _ : state)
        {
            block.makeCopyOf (input, true);

            for (int channel = 0; channel < channels; ++channel)
            {
                auto* samples = block.getWritePointer (channel);
                auto* side = filters.data() + channel * filtersPerSide;

                for (int i = 0; i < blockSize; ++i)
                {
                    auto x = samples[i];
                    // Each sample passes through all seven stages of its side before the next
                    // sample starts.
                    for (int stage = 0; stage < filtersPerSide; ++stage)
                        x = side[stage].processSample (x);
                    samples[i] = x;
                }
            }

            benchmark::DoNotOptimize (block.getReadPointer (0));
        }
    }
}

// A short warm-up each, so that the first measurement does not pay for a cold cache and clock.
BENCHMARK (processBlock)->Name (processBlockName)->DenseRange (0, 4)->Unit (benchmark::kMicrosecond)->MinWarmUpTime (0.1);
// Order 0 has no oversampler to measure, so this range starts at 1; the reporter counts order 0 as
// costing nothing.
BENCHMARK (oversamplerFloor)->Name (oversamplerFloorName)->DenseRange (1, 4)->Unit (benchmark::kMicrosecond)->MinWarmUpTime (0.1);
BENCHMARK (tanhFloor)->Name (tanhFloorName)->DenseRange (0, 4)->Unit (benchmark::kMicrosecond)->MinWarmUpTime (0.1);
// Registered without a range, its run has no argument and the reporter finds it under its bare
// name.
BENCHMARK (biquadFloor)->Name (biquadFloorName)->Unit (benchmark::kMicrosecond)->MinWarmUpTime (0.1);
