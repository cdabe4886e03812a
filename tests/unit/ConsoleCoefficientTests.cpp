/*
 * Compares ConsoleChannelModel with ReferenceConsoleSide, a reference design built per side. Every
 * stage's coefficients must match bit for bit for each pair, type, side and rate. The ramp tests
 * then trace, block by block, which pair and type each block designs and what level it applies.
 * After prepare, the smoothed values ramp from zero. The channel ramp steps twice per block in the
 * model, once for the design and once for the level, and the type ramp steps once.
 * describeDesignMismatch returns an empty string on a match, so tests compare its result with "".
 */
#include "unit/ConsoleModelTestSupport.h"
#include "unit/ExpectedConsoleTables.h"
#include "unit/ReferenceConsoleSide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ConsoleModelTestSupport;

namespace
{
    // Empty when every stage of both sides carries the reference design of this pair and type.
    std::string describeDesignMismatch (const ConsoleChannelModel& model, double sampleRate, int pair, int type)
    {
        for (int side = 0; side < 2; ++side)
        {
            // Builds a fresh reference for each side at the same rate, so the comparison covers
            // both sides' designs.
            ReferenceConsoleSide reference (sampleRate, side);
            reference.designFilters (pair, type);
            const auto stages = stagesOfSide (model, side);

            // Stops at the first differing stage and names it, so a failing run shows where the
            // designs part.
            for (size_t stage = 0; stage < stages.size(); ++stage)
                if (! haveSameBits (stages[stage]->coefficients->coefficients, reference.coefficients[stage]->coefficients))
                    return "rate " + std::to_string (sampleRate) + " pair " + std::to_string (pair) + " type "
                         + std::to_string (type) + " side " + std::to_string (side) + " stage " + std::to_string (stage);
        }

        return {};
    }

    juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, juce::int64 seed)
    {
        // The seed makes each block's noise repeat across runs; values lie from -1 up to just
        // below 1.
        juce::Random random (seed);
        juce::AudioBuffer<float> buffer (numChannels, numSamples);

        for (int channel = 0; channel < numChannels; ++channel)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

        return buffer;
    }
}

TEST (ConsoleCoefficients, EqualJuceReferenceDesignsBitForBitForEveryPairTypeAndSide)
{
    for (const auto rate : { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 384000.0 })
    {
        ConsoleChannelModel model;
        prepareAt (model, rate);
        int mismatches = 0;
        std::string first;

        for (int pair = 0; pair < 36; ++pair)
        {
            for (int type = 0; type < 5; ++type)
            {
                holdPairAndType (model, pair, type);
                // The redesign runs at once for the pair and type just held, without waiting for a
                // block.
                model.updateCoefficients();
                const auto mismatch = describeDesignMismatch (model, rate, pair, type);

                if (mismatch.empty())
                    continue;

                // Every mismatch is counted, but only the first is kept for the failure message.
                if (mismatches++ == 0)
                    first = mismatch;
            }
        }

        EXPECT_EQ (mismatches, 0) << "first: " << first;
    }
}

TEST (ConsoleRamps, PrepareGivesEverySmoothedValueItsRampLengthFromZero)
{
    // Ramp lengths in steps per rate: 44100 Hz gives 8 and 192000 Hz gives 38. At 4000 Hz there is
    // no ramp, so a new target is reached at once.
    const struct { double rate; int steps; } cases[] = {
        { 4000.0, 0 }, { 44100.0, 8 }, { 48000.0, 9 }, { 88200.0, 17 }, { 96000.0, 19 }, { 176400.0, 35 }, { 192000.0, 38 },
    };

    for (const auto& c : cases)
    {
        ConsoleChannelModel model;

        for (auto* smoothed : { &model.channelSmoothed, &model.driveSmoothed, &model.typeSmoothed,
                                &model.noiseSmoothed, &model.outputSmoothed })
            smoothed->setCurrentAndTargetValue (3.0f);

        prepareAt (model, c.rate);

        for (auto* smoothed : { &model.channelSmoothed, &model.driveSmoothed, &model.typeSmoothed,
                                &model.noiseSmoothed, &model.outputSmoothed })
        {
            EXPECT_EQ (smoothed->getCurrentValue(), 0.0f) << c.rate;
            EXPECT_FALSE (smoothed->isSmoothing()) << c.rate;

            smoothed->setTargetValue (1.0f);
            int steps = 0;

            // The 100-step cap ends the loop if a ramp never finishes.
            for (; smoothed->isSmoothing() && steps < 100; ++steps)
                smoothed->getNextValue();

            EXPECT_EQ (steps, c.steps) << c.rate;
            EXPECT_EQ (smoothed->getCurrentValue(), 1.0f) << c.rate;
        }
    }
}

TEST (ConsoleRamps, ChannelRampDesignsOnePairAndAppliesTheLevelOfTheNextStep)
{
    constexpr double rate = 44100.0;
    ConsoleChannelModel model;
    prepareAt (model, rate);
    model.channelSmoothed.setTargetValue (35.0f);

    // One reference per side, kept across blocks so that its filter state carries on as the
    // model's does.
    ReferenceConsoleSide reference[] { { rate, 0 }, { rate, 1 } };

    // Per block the channel value steps twice: once for the designs, once for the level.
    const struct { int designPair; int levelPair; float valueAfter; } blocks[] = {
        { 4, 8, 8.75f }, { 13, 17, 17.5f }, { 21, 26, 26.25f }, { 30, 35, 35.0f }, { 35, 35, 35.0f }, { 35, 35, 35.0f },
    };

    // At 44100 Hz the ramp to 35 moves 4.375 per step. The design step floors its value to a pair,
    // and the level step uses the value after it. Block 0: 4.375 gives pair 4 and 8.75 gives pair
    // 8. Block 2: 21.875 gives 21 and 26.25 gives 26. From block 3's second step on, both stay at
    // 35.
    for (size_t index = 0; index < std::size (blocks); ++index)
    {
        const auto& expected = blocks[index];
        auto buffer = makeNoise (2, 32, static_cast<juce::int64> (index));
        auto expectedBuffer = buffer;

        processBuffer (model, buffer);
        EXPECT_EQ (model.channelSmoothed.getCurrentValue(), expected.valueAfter) << "block " << index;
        EXPECT_EQ (describeDesignMismatch (model, rate, expected.designPair, 0), "") << "block " << index;

        for (int channel = 0; channel < 2; ++channel)
        {
            auto& side = reference[channel];
            // Type 0 throughout, because the type target stays at the zero that prepare set.
            side.designFilters (expected.designPair, 0);
            side.setLevelFromPair (expected.levelPair);

            for (int i = 0; i < buffer.getNumSamples(); ++i)
                expectedBuffer.setSample (channel, i, side.processSample (expectedBuffer.getSample (channel, i)));

            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_EQ (buffer.getSample (channel, i), expectedBuffer.getSample (channel, i))
                    << "block " << index << " channel " << channel << " sample " << i;
        }
    }
}

TEST (ConsoleRamps, FirstBlockAfterPrepareDesignsTheTypeRampsFirstStep)
{
    constexpr double rate = 44100.0;
    ConsoleChannelModel model;
    prepareAt (model, rate);
    model.typeSmoothed.setTargetValue (4.0f);
    auto buffer = makeNoise (2, 16, 1);

    processBuffer (model, buffer);
    // Type 4 over eight steps is 0.5 per step, and 0.5 still designs type 0.
    EXPECT_EQ (model.typeSmoothed.getCurrentValue(), 0.5f);
    EXPECT_EQ (describeDesignMismatch (model, rate, 0, 0), "");

    // The saturation takes the other seven steps of the ramp within its block.
    for (int step = 0; step < 7; ++step)
        model.typeSmoothed.getNextValue();

    processBuffer (model, buffer);
    // With the type ramp now at 4, this block's design step designs type 4.
    EXPECT_EQ (describeDesignMismatch (model, rate, 0, 4), "");
}

TEST (ConsoleRamps, BlockWithoutSamplesStillStepsChannelTwiceAndTypeOnce)
{
    constexpr double rate = 44100.0;
    juce::AudioBuffer<float> stereoWithoutSamples (2, 0);
    // A stereo block with zero samples, and a default block with no channels at all.
    juce::dsp::AudioBlock<float> blocks[] = { juce::dsp::AudioBlock<float> (stereoWithoutSamples), juce::dsp::AudioBlock<float>() };

    for (auto& block : blocks)
    {
        ConsoleChannelModel model;
        prepareAt (model, rate);
        model.channelSmoothed.setTargetValue (35.0f);
        model.typeSmoothed.setTargetValue (4.0f);

        model.process (juce::dsp::ProcessContextReplacing<float> (block));

        // The two channel steps (4.375, then 8.75) and the one type step happen even with nothing
        // to process. The design then uses pair 4 and type 0.
        EXPECT_EQ (model.channelSmoothed.getCurrentValue(), 8.75f) << block.getNumChannels() << " channels";
        EXPECT_EQ (model.typeSmoothed.getCurrentValue(), 0.5f) << block.getNumChannels() << " channels";
        EXPECT_EQ (describeDesignMismatch (model, rate, 4, 0), "") << block.getNumChannels() << " channels";
    }
}

TEST (ConsoleRamps, PrepareWithoutUsableRateKeepsTheRampsAndPassesTheSignalAtItsLevel)
{
    // Zero, NaN and a negative rate.
    for (const auto unusableRate : { 0.0, std::numeric_limits<double>::quiet_NaN(), -48000.0 })
    {
        ConsoleChannelModel model;
        prepareAt (model, 44100.0);
        model.channelSmoothed.setTargetValue (35.0f);
        juce::AudioBuffer<float> buffer (2, 8);
        buffer.clear();
        processBuffer (model, buffer);

        prepareAt (model, unusableRate);
        // The rate is stored as given, as a float. NaN needs its own check because it never equals
        // itself.
        EXPECT_TRUE (juce::exactlyEqual (model.sampleRate, static_cast<float> (unusableRate))
                     || (std::isnan (model.sampleRate) && std::isnan (unusableRate))) << unusableRate;
        // 13.125 is three steps of 35/8, and the ramp is still running with its 44100 Hz step
        // size.
        EXPECT_EQ (model.channelSmoothed.getCurrentValue(), 13.125f) << unusableRate;
        EXPECT_TRUE (model.channelSmoothed.isSmoothing()) << unusableRate;

        // The block's design step lands on 17.5 and its level step on 21.875: pair 21.
        for (int channel = 0; channel < 2; ++channel)
            buffer.setSample (channel, 0, 1.0f);

        processBuffer (model, buffer);

        for (int channel = 0; channel < 2; ++channel)
        {
            // The table holds two levels per pair, one per side, so pair 21's two levels are
            // entries 42 and 43.
            const auto levelDb = static_cast<float> (ExpectedConsoleTables::channelLevelDb[42 + channel]);
            // The impulse comes out as the bare level gain followed by zeros, so no filter stage
            // shapes the signal at this rate.
            EXPECT_EQ (buffer.getSample (channel, 0), juce::Decibels::decibelsToGain (levelDb)) << unusableRate << ", channel " << channel;

            for (int i = 1; i < buffer.getNumSamples(); ++i)
                EXPECT_EQ (buffer.getSample (channel, i), 0.0f) << unusableRate << ", channel " << channel;
        }
    }
}
