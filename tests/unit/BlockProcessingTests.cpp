/*
 * Checks processBlock sample for sample against expectations built by hand. The wet path is
 * compared with a reference composed from the model, the saturation and JUCE oversamplers. Further
 * tests cover the drive and output ramps, the dry/wet mix, the noise, empty and mono blocks,
 * per-block retargeting and denormal flushing. Most tests build processors through
 * preparedProcessor, which sets parameters before prepareToPlay so that the ramps start from zero
 * toward them. At 44100 Hz each ramp lasts eight steps, and the worked gain tables follow those
 * steps.
 */
#include "processor/ParameterIds.h"
#include "unit/SignalPathFixture.h"

#include <algorithm>
#include <cmath>
#include <xmmintrin.h>

using namespace SignalPathFixture;

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 256;

    // The wet path composed by hand from the model, the saturation and JUCE's oversamplers, in the
    // order a block takes them; the processor must give the same samples, bit for bit.
    struct ReferencePath
    {
        // Only the model is prepared. The processor held in stages supplies the model and the
        // saturation and is never handed a block itself.
        ReferencePath()
        {
            model().prepare ({ sampleRate, (juce::uint32) blockSize, 2 });

            // One oversampler each for factors 2, 4, 8 and 16. Each one lives for the whole test,
            // so it carries its own filter state from block to block, as the processor's must.
            for (size_t order = 1; order <= 4; ++order)
            {
                oversamplers.push_back (std::make_unique<juce::dsp::Oversampling<float>> (
                    2, order, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false));
                oversamplers.back()->initProcessing ((size_t) blockSize);
            }
        }

        ConsoleChannelModel& model() { return stages.consoleModel; }

        // The block is taken by value, so the caller's input stays untouched. Drive and output
        // each advance their ramp by one step per block, once before the wet work and once after
        // it.
        juce::AudioBuffer<float> process (juce::AudioBuffer<float> block, int order)
        {
            block.applyGain (juce::Decibels::decibelsToGain (model().driveSmoothed.getNextValue()));
            juce::dsp::AudioBlock<float> wet (block);
            model().process (juce::dsp::ProcessContextReplacing<float> (wet));

            if (order == 0)
            {
                stages.saturate (juce::dsp::ProcessContextReplacing<float> (wet));
            }
            else
            {
                auto& oversampler = *oversamplers[(size_t) order - 1];
                auto up = oversampler.processSamplesUp (wet);
                stages.saturate (juce::dsp::ProcessContextReplacing<float> (up));
                // Downsampling writes the saturated samples back into wet, which views block, so
                // the output gain below applies to them.
                oversampler.processSamplesDown (wet);
            }

            block.applyGain (juce::Decibels::decibelsToGain (model().outputSmoothed.getNextValue()));
            return block;
        }

        TallowmereAudioProcessor stages;
        std::vector<std::unique_ptr<juce::dsp::Oversampling<float>>> oversamplers;
    };

    // Parameters are set before prepareToPlay, which takes their current values as targets and
    // ramps them in from zero.
    std::unique_ptr<TallowmereAudioProcessor> preparedProcessor (std::initializer_list<std::pair<const juce::String*, float>> settings)
    {
        auto processor = std::make_unique<TallowmereAudioProcessor>();

        for (const auto& [id, value] : settings)
            setParameter (*processor, *id, value);

        processor->prepareToPlay (sampleRate, blockSize);
        return processor;
    }

    // Counts the table entries consumed since the start of the table.
    size_t noiseSamplesDrawn (const TallowmereAudioProcessor& processor)
    {
        return (size_t) (processor.noiseGenerator.readPosition - processor.noiseGenerator.table.cbegin());
    }
}

TEST (BlockProcessing, WetPathRunsTheModelThenTheSaturationAtTheSelectedRate)
{
    // Each oversampler must continue from its own state when the factor comes back to it, and the
    // ones not selected must not run.
    auto processor = preparedProcessor ({ { &channelId, 7.0f }, { &typeId, 2.0f }, { &driveId, 6.0f }, { &outputId, -3.0f } });
    ReferencePath reference;
    reference.model().channelSmoothed.setTargetValue (7.0f);
    reference.model().typeSmoothed.setTargetValue (2.0f);
    reference.model().driveSmoothed.setTargetValue (6.0f);
    reference.model().outputSmoothed.setTargetValue (-3.0f);

    // The factors revisit earlier ones out of order. An oversampler that reset, or ran while not
    // selected, would give samples that differ from the reference.
    const int factors[] = { 1, 1, 0, 2, 1, 0, 4, 3, 2, 2, 4, 1, 3, 0, 0, 4 };
    int blockIndex = 0;

    for (const auto factor : factors)
    {
        // The parameter holds the exponent: 0 means no oversampling and 3 means eight times.
        setParameter (*processor, oversampleId, (float) factor);
        const auto input = sineBlock (2, blockSize, blockIndex, 0.5f);

        EXPECT_TRUE (sameSamples (processed (*processor, input), reference.process (input, factor)))
            << "block " << blockIndex << ", oversample " << factor;
        // Latency stays zero at every factor, including the ones with oversampling.
        EXPECT_EQ (processor->getLatencySamples(), 0);
        ++blockIndex;
    }
}

TEST (BlockProcessing, DriveScalesTheWetCopyByTheRampedGains)
{
    // At 12 dB the drive reaches the wet copy as 1.5, 3, ... 12 dB over the first eight blocks: the
    // same as feeding a processor without drive the input scaled by those gains.
    const float worked[] = { 1.188502f, 1.412538f, 1.678804f, 1.995262f, 2.371374f, 2.818383f, 3.349655f, 3.981072f, 3.981072f, 3.981072f };
    auto driven = preparedProcessor ({ { &driveId, 12.0f }, { &typeId, 4.0f } });
    auto plain = preparedProcessor ({ { &typeId, 4.0f } });

    for (int blockIndex = 0; blockIndex < 10; ++blockIndex)
    {
        // 12 dB spread over eight steps is 1.5 dB per block: block 0 gets 1.5 dB, and block 7 and
        // every later block get 12 dB.
        const auto gain = runtimeDecibelsToGain (1.5f * (float) juce::jmin (blockIndex + 1, 8));
        EXPECT_NEAR (gain, worked[blockIndex], 5.0e-7f);

        const auto input = sineBlock (2, blockSize, blockIndex, 0.3f);
        auto scaled = input;
        scaled.applyGain (gain);

        // The undriven twin fed pre-scaled input must match exactly, so drive acts as a plain gain
        // on the wet copy and nothing else.
        EXPECT_TRUE (sameSamples (processed (*driven, input), processed (*plain, scaled))) << "block " << blockIndex;
    }
}

TEST (BlockProcessing, MixAtZeroGivesTheInputTimesTheOutputGain)
{
    // Gains for -4.5, -9, ... -36 dB, one step per block: -4.5 dB gives 0.5956621, and -36 dB
    // holds at 0.01584893 from block seven on.
    const float worked[] = { 0.5956621f, 0.3548134f, 0.2113489f, 0.1258925f, 0.07498942f, 0.04466836f, 0.02660725f, 0.01584893f, 0.01584893f };

    for (const auto output : { 0.0f, -36.0f })
    {
        // Drive at 12 dB and noise at 100 would change the wet path a lot, so a matching output
        // shows that none of it reaches the output at mix 0.
        auto processor = preparedProcessor ({ { &mixId, 0.0f }, { &outputId, output }, { &driveId, 12.0f }, { &noiseId, 100.0f } });

        for (int blockIndex = 0; blockIndex < 9; ++blockIndex)
        {
            // For output 0 every step is 0 dB, so the expected block is the input unchanged.
            const auto gain = runtimeDecibelsToGain (output / 8.0f * (float) juce::jmin (blockIndex + 1, 8));
            if (output < 0.0f)
            {
                EXPECT_NEAR (gain, worked[blockIndex], 5.0e-7f);
            }

            const auto input = sineBlock (2, blockSize, blockIndex, 0.8f);
            auto expected = input;
            expected.applyGain (gain);

            EXPECT_TRUE (sameSamples (processed (*processor, input), expected)) << "output " << output << ", block " << blockIndex;
        }

        // The wet path still ran and drew one noise sample per sample and input channel.
        EXPECT_EQ (noiseSamplesDrawn (*processor), (size_t) (9 * 2 * blockSize));
    }
}

TEST (BlockProcessing, MixBlendsDryAndWetSampleBySample)
{
    const auto settings = { std::pair<const juce::String*, float> { &driveId, 9.0f }, { &typeId, 1.0f }, { &oversampleId, 2.0f } };
    auto wetOnly = preparedProcessor (settings);
    auto blended = preparedProcessor (settings);
    setParameter (*blended, mixId, 37.0f);
    // The raw value is in percent, so 37 becomes 0.37. The expected samples use this same float,
    // which keeps the comparison bit exact.
    const auto mix = blended->parameters.getRawParameterValue (mixId)->load() / 100.0f;

    for (int blockIndex = 0; blockIndex < 4; ++blockIndex)
    {
        const auto input = sineBlock (2, blockSize, blockIndex, 0.6f);
        // The twin gets the same settings apart from the mix and the same input, so its output is
        // the wet signal that the blend must use.
        const auto wet = processed (*wetOnly, input);
        auto expected = input;

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                expected.setSample (channel, i, (1.0f - mix) * input.getSample (channel, i) + mix * wet.getSample (channel, i));

        EXPECT_TRUE (sameSamples (processed (*blended, input), expected)) << "block " << blockIndex;
    }
}

TEST (BlockProcessing, NoiseRampsInAndStereoChannelsTakeConsecutiveStretches)
{
    for (const bool flaggedClear : { false, true })
    {
        auto processor = preparedProcessor ({ { &noiseId, 100.0f } });
        // Copied before the block, so the expected noise is what the table held when drawing
        // began.
        const auto table = processor->noiseGenerator.table;

        juce::AudioBuffer<float> silence (2, blockSize);
        silence.clear();
        // A buffer flagged clear must receive the same noise as one that is not flagged, so the
        // clear flag cannot short-cut the noise.
        if (! flaggedClear)
            silence.setNotClear();

        const auto output = processed (*processor, silence);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
            {
                // Channel 0's first eight samples get 12.5, 25, ... 100 % of the noise.
                const auto amount = channel == 0 && i < 8 ? 12.5f * (float) (i + 1) : 100.0f;
                // Channel 0 takes table entries 0..255 and channel 1 takes the next 256.
                const auto noise = table[(size_t) (channel * blockSize + i)];
                // At noise 100 each entry is scaled by 0.01. The check is exact, so the
                // multiplications are written in this order.
                ASSERT_EQ (output.getSample (channel, i), (0.01f * noise) * (amount / 100.0f))
                    << "channel " << channel << " sample " << i << (flaggedClear ? " (flagged clear)" : "");
            }
    }
}

TEST (BlockProcessing, NoiseAtZeroAddsNothingYetDrawsOneSamplePerSampleAndInputChannel)
{
    auto processor = preparedProcessor ({ { &noiseId, 0.0f } });
    ReferencePath reference;

    for (int blockIndex = 0; blockIndex < 3; ++blockIndex)
    {
        const auto input = sineBlock (2, blockSize, blockIndex, 0.5f);
        // The reference adds no noise, so equal samples show that noise 0 adds nothing, while the
        // count shows 512, 1024 and 1536 entries drawn.
        EXPECT_TRUE (sameSamples (processed (*processor, input), reference.process (input, 0))) << "block " << blockIndex;
        EXPECT_EQ (noiseSamplesDrawn (*processor), (size_t) (2 * blockSize * (blockIndex + 1))) << "block " << blockIndex;
    }
}

TEST (BlockProcessing, EmptyBlockStepsThePerBlockValuesButDrawsNoNoise)
{
    auto processor = preparedProcessor ({ { &driveId, 12.0f }, { &outputId, -36.0f }, { &noiseId, 50.0f } });

    // A stereo block with zero samples.
    processed (*processor, juce::AudioBuffer<float> (2, 0));

    // Each per-block value takes one step: 12/8 = 1.5 dB drive and -36/8 = -4.5 dB output. Noise
    // steps per sample, so with no samples it stays at 0.
    EXPECT_EQ (processor->consoleModel.driveSmoothed.getCurrentValue(), 1.5f);
    EXPECT_EQ (processor->consoleModel.outputSmoothed.getCurrentValue(), -4.5f);
    EXPECT_EQ (processor->consoleModel.noiseSmoothed.getCurrentValue(), 0.0f);
    EXPECT_EQ (noiseSamplesDrawn (*processor), 0u);
}

TEST (BlockProcessing, SaturationRunsOnTwoToTheKTimesTheSamples)
{
    // The type ramp counts the saturation's steps: at 192 kHz it lasts 38 steps, of which the model
    // takes one per block and the saturation one per (oversampled) sample and channel.
    for (int factor = 0; factor <= 4; ++factor)
    {
        TallowmereAudioProcessor processor;
        // Oversampling is set before prepare and type after it. The one-sample stereo block then
        // steps the type ramp 1 + 2 × 2^factor times.
        setParameter (processor, oversampleId, (float) factor);
        processor.prepareToPlay (192000.0, 16);
        setParameter (processor, typeId, 4.0f);

        processed (processor, sineBlock (2, 1, 0, 0.1f));

        // Factor 0 gives 3 steps and factor 4 gives 33. All of these stay inside the 38-step ramp,
        // so the count shows in the value: for example 4 × 33 / 38 ≈ 3.474.
        const auto steps = 1 + 2 * (1 << factor);
        EXPECT_NEAR (processor.consoleModel.typeSmoothed.getCurrentValue(), 4.0f * (float) steps / 38.0f, 1.0e-5f)
            << "oversample " << factor;
    }
}

TEST (BlockProcessing, ParameterChangesRetargetFromTheNextBlockOn)
{
    auto processor = preparedProcessor ({});
    processed (*processor, sineBlock (2, blockSize, 0, 0.1f));

    setParameter (*processor, outputId, -12.0f);
    // The change is not seen until the next block reads it.
    EXPECT_EQ (processor->consoleModel.outputSmoothed.getTargetValue(), 0.0f);

    processed (*processor, sineBlock (2, blockSize, 1, 0.1f));
    EXPECT_EQ (processor->consoleModel.outputSmoothed.getTargetValue(), -12.0f);
    // After one block the output has taken one of its eight steps from 0 toward -12 dB.
    EXPECT_EQ (processor->consoleModel.outputSmoothed.getCurrentValue(), -1.5f);

    // prepareToPlay applies the current values at once, ramping them in from 0 again.
    processor->prepareToPlay (sampleRate, blockSize);
    EXPECT_EQ (processor->consoleModel.outputSmoothed.getTargetValue(), -12.0f);
    EXPECT_EQ (processor->consoleModel.outputSmoothed.getCurrentValue(), 0.0f);
}

TEST (BlockProcessing, MonoBlockIsTheLeftSideOfAStereoOne)
{
    // With the type settled, the left channel of a stereo block sees exactly what a mono block
    // sees: the left filters, its own oversampler channel and the first stretch of the noise.
    const auto settings = { std::pair<const juce::String*, float> { &driveId, 6.0f }, { &noiseId, 50.0f }, { &oversampleId, 1.0f }, { &channelId, 20.0f } };
    auto stereo = preparedProcessor (settings);
    TallowmereAudioProcessor mono;
    ASSERT_TRUE (mono.setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::mono() } }));
    for (const auto& [id, value] : settings)
        setParameter (mono, *id, value);
    mono.prepareToPlay (sampleRate, blockSize);
    const auto& stereoNoise = stereo->noiseGenerator.table;
    // The mono processor now reads the same noise table as the stereo one.
    std::copy (stereoNoise.begin(), stereoNoise.end(), mono.noiseGenerator.table.begin());

    for (int blockIndex = 0; blockIndex < 4; ++blockIndex)
    {
        auto input = sineBlock (2, blockSize, blockIndex, 0.5f);
        // The right channel is made equal to the left, so the stereo block is a doubled mono one.
        input.copyFrom (1, 0, input, 0, 0, blockSize);
        const auto left = processed (*stereo, input);

        juce::AudioBuffer<float> monoInput (1, blockSize);
        monoInput.copyFrom (0, 0, input, 0, 0, blockSize);
        juce::AudioBuffer<float> expected (1, blockSize);
        expected.copyFrom (0, 0, left, 0, 0, blockSize);

        EXPECT_TRUE (sameSamples (processed (mono, monoInput), expected)) << "block " << blockIndex;

        // The stretch of noise that the stereo block's right channel took.
        for (int i = 0; i < blockSize; ++i)
            mono.noiseGenerator.getNextSample();
    }
}

TEST (BlockProcessing, DenormalsAreFlushedOnlyWhileTheBlockRuns)
{
    auto processor = preparedProcessor ({ { &mixId, 0.0f } });
    // MXCSR holds the SSE flush-to-zero and denormals-are-zero flags. It is captured here to show
    // that processBlock puts it back.
    const auto statusBefore = _mm_getcsr();

    // At mix 0 the dry sample is multiplied by 1: only a zeroed denormal can make it 0.
    juce::AudioBuffer<float> tiny (2, 16);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 16; ++i)
            tiny.setSample (channel, i, 1.0e-40f);

    const auto output = processed (*processor, tiny);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ (output.getSample (channel, i), 0.0f) << channel << ", " << i;

    // The status register after the block must equal the one captured before it.
    EXPECT_EQ (_mm_getcsr(), statusBefore);
}
