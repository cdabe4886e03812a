/*
 * Checks the console channel model against a reference side design, and checks that it stays
 * bounded at low sample rates. The first test sends a unit impulse through a prepared model with
 * pair and type held fixed. It then compares the complex spectrum of each output channel at chosen
 * frequencies with the reference side's response. The second test runs a full-scale sweep and
 * white noise through every pair and type at five low rates and keeps the largest magnitude seen.
 * Every case builds a fresh model, so no filter state carries from one case into the next.
 */
#include "unit/ConsoleModelTestSupport.h"
#include "unit/ReferenceConsoleSide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

using namespace ConsoleModelTestSupport;

namespace
{
    // A single DFT bin at any frequency, not only a bin centre: rotation is advanced by repeated
    // multiplication to e^(-iωn), so sum is Σ x[n]·e^(-iωn). For an impulse response that has died
    // out within numSamples, this is the filter's frequency response at that frequency.
    std::complex<double> spectrumAt (const float* samples, int numSamples, double frequency, double sampleRate)
    {
        // The phase advance per sample: 1000 Hz at 44100 Hz gives about -0.1425 rad.
        const auto step = std::polar (1.0, -juce::MathConstants<double>::twoPi * frequency / sampleRate);
        std::complex<double> rotation (1.0), sum;

        for (int i = 0; i < numSamples; ++i)
        {
            sum += static_cast<double> (samples[i]) * rotation;
            rotation *= step;
        }

        return sum;
    }

    // An exponential sweep from 20 Hz up to Nyquist at full scale.
    std::vector<float> makeSweep (double sampleRate, int numSamples)
    {
        const auto startFrequency = 20.0;
        // Frequency rises from 20 Hz by a factor of ratio over the sweep; at 8000 Hz ratio is 4000
        // / 20 = 200.
        const auto ratio = 0.5 * sampleRate / startFrequency;
        const auto duration = numSamples / sampleRate;
        // The phase scale·(ratio^(t/T) - 1) has instantaneous frequency 20·ratio^(t/T), which runs
        // from 20 Hz to 20·ratio, that is Nyquist, at t = T.
        const auto scale = juce::MathConstants<double>::twoPi * startFrequency * duration / std::log (ratio);
        std::vector<float> sweep (static_cast<size_t> (numSamples));

        for (size_t i = 0; i < sweep.size(); ++i)
            sweep[i] = static_cast<float> (std::sin (scale * (std::pow (ratio, static_cast<double> (i) / numSamples) - 1.0)));

        return sweep;
    }

    std::vector<float> makeWhiteNoise (int numSamples)
    {
        // The fixed seed gives the same noise on every run, so a failure can be reproduced.
        juce::Random random (42);
        std::vector<float> noise (static_cast<size_t> (numSamples));

        for (auto& sample : noise)
            sample = random.nextFloat() * 2.0f - 1.0f;

        return noise;
    }

    // The largest output magnitude of both sides for this signal, or infinity once anything is not finite.
    float largestOutput (double sampleRate, int pair, int type, const std::vector<float>& signal)
    {
        // Matches the largest block size handed to prepare.
        constexpr int blockSize = 512;
        ConsoleChannelModel model;
        prepareAt (model, sampleRate);
        holdPairAndType (model, pair, type);
        juce::AudioBuffer<float> buffer (2, blockSize);
        auto largest = 0.0f;

        for (size_t start = 0; start < signal.size(); start += blockSize)
        {
            // The last block is shorter when the signal length is not a multiple of 512.
            const auto length = static_cast<int> (std::min (signal.size() - start, static_cast<size_t> (blockSize)));
            // Setting avoidReallocating to true lets the buffer shrink for the tail block without
            // reallocating; the old content is not kept, because it is overwritten next.
            buffer.setSize (2, length, false, false, true);

            // The same signal goes into both channels, so both sides of the pair are exercised.
            for (int channel = 0; channel < 2; ++channel)
                buffer.copyFrom (channel, 0, signal.data() + start, length);

            processBuffer (model, buffer);

            for (int channel = 0; channel < 2; ++channel)
            {
                for (int i = 0; i < length; ++i)
                {
                    const auto magnitude = std::abs (buffer.getSample (channel, i));

                    if (! std::isfinite (magnitude))
                        return std::numeric_limits<float>::infinity();

                    largest = std::max (largest, magnitude);
                }
            }
        }

        return largest;
    }
}

TEST (ConsoleSides, EachChannelRunsThroughItsSidesFiltersAndLevel)
{
    // The impulse response must fade out within 16384 samples for spectrumAt to match the
    // reference response.
    constexpr double rate = 44100.0;
    constexpr int length = 16384;
    const double frequencies[] = { 250.0, 1000.0, 2800.0, 8000.0, 12000.0, 15000.0, 20000.0 };

    // Even channels are the pair's left side (entry 2p), odd ones its right side (entry 2p + 1).
    const struct { int pair; int type; int numChannels; } cases[] = {
        { 0, 0, 2 }, { 13, 2, 2 }, { 35, 4, 2 }, { 20, 1, 1 }, { 7, 3, 1 },
    };

    // The one-channel cases check that a lone channel is run through the left side (channel % 2 is
    // 0).
    for (const auto& c : cases)
    {
        ConsoleChannelModel model;
        prepareAt (model, rate);
        holdPairAndType (model, c.pair, c.type);
        juce::AudioBuffer<float> buffer (c.numChannels, length);
        buffer.clear();

        // A unit impulse at sample 0 turns each output channel into that side's impulse response.
        for (int channel = 0; channel < c.numChannels; ++channel)
            buffer.setSample (channel, 0, 1.0f);

        processBuffer (model, buffer);

        for (int channel = 0; channel < c.numChannels; ++channel)
        {
            // The reference is designed from the same pair and type and takes its level from the
            // pair.
            ReferenceConsoleSide reference (rate, channel % 2);
            reference.designFilters (c.pair, c.type);
            reference.setLevelFromPair (c.pair);

            for (const auto frequency : frequencies)
            {
                const auto measured = spectrumAt (buffer.getReadPointer (channel), length, frequency, rate);
                const auto expected = reference.response (frequency);
                // The error is taken on complex values, so the phase as well as the magnitude must
                // agree to within 0.1%.
                EXPECT_LT (std::abs (measured - expected) / std::abs (expected), 1.0e-3)
                    << "pair " << c.pair << " type " << c.type << " channel " << channel << " of " << c.numChannels
                    << " at " << frequency << " Hz: measured " << std::abs (measured) << ", expected " << std::abs (expected);
            }
        }
    }
}

// Runs the sweep and the noise through all 36 pairs and 5 types at five low rates, 360 runs per
// rate, and requires the largest output magnitude to stay finite and within the bound.
TEST (ConsoleLowRates, SweepAndNoiseStayFiniteAndBoundedForEveryPairAndType)
{
    // A full-scale signal peaks below 1.4 at every rate; an unstable stage grows far past it within the signal.
    constexpr float bound = 2.0f;

    for (const auto rate : { 8000.0, 11025.0, 16000.0, 22050.0, 32000.0 })
    {
        // A quarter second: 2000 samples at 8000 Hz, 8000 samples at 32000 Hz.
        const auto length = static_cast<int> (rate / 4);
        const std::vector<float> signals[] = { makeSweep (rate, length), makeWhiteNoise (length) };
        auto largest = 0.0f;
        std::string worst;

        for (int pair = 0; pair < 36; ++pair)
        {
            for (int type = 0; type < 5; ++type)
            {
                for (size_t signal = 0; signal < std::size (signals); ++signal)
                {
                    const auto output = largestOutput (rate, pair, type, signals[signal]);

                    // The strict comparison keeps the first case found when two outputs are equal.
                    if (output > largest)
                    {
                        largest = output;
                        worst = "pair " + std::to_string (pair) + " type " + std::to_string (type)
                              + (signal == 0 ? " sweep" : " noise");
                    }
                }
            }
        }

        // One expectation per rate, naming only the worst case.
        EXPECT_LE (largest, bound) << rate << " Hz, " << worst;
    }
}
