/*
 * Checks how the processor handles blocks it should not process in the usual way. Unprepared
 * blocks, and blocks with four channels, come back untouched. A block longer than the prepared
 * size gives the same samples as feeding it in pieces of that size. A NaN or infinite input sample
 * leaves no non-finite output in the blocks that follow.
 */
#include "processor/ParameterIds.h"
#include "unit/SignalPathFixture.h"

#include <limits>

using namespace SignalPathFixture;

TEST (UnsafeBlocks, UnpreparedOrTooWideBlocksPassThroughUntouched)
{
    TallowmereAudioProcessor unprepared;
    // Full drive changes a sine audibly, so returning it bit for bit shows that nothing ran.
    setParameter (unprepared, driveId, 12.0f);
    const auto stereo = sineBlock (2, 512, 0, 0.5f);
    EXPECT_TRUE (sameSamples (processed (unprepared, stereo), stereo));

    TallowmereAudioProcessor prepared;
    setParameter (prepared, driveId, 12.0f);
    setParameter (prepared, oversampleId, 4.0f);
    prepared.prepareToPlay (44100.0, 512);
    const auto fourChannels = sineBlock (4, 512, 0, 0.5f);
    EXPECT_TRUE (sameSamples (processed (prepared, fourChannels), fourChannels));

    // The refusal leaves nothing behind: the next proper block is processed as usual.
    EXPECT_FALSE (sameSamples (processed (prepared, stereo), stereo));
}

TEST (UnsafeBlocks, LongerBlocksRunAsPiecesOfThePreparedSize)
{
    // Prepared for 64, the 1000 samples compare with 15 pieces of 64 and one of 40. A prepared
    // size of 0 or -5 compares with pieces of one sample.
    const struct { int prepared; int pieces; } cases[] = { { 64, 64 }, { 0, 1 }, { -5, 1 } };

    for (const auto& c : cases)
    {
        TallowmereAudioProcessor whole, inPieces;

        // Both processors get identical settings and preparation, so any difference comes from how
        // the block is split.
        for (auto* processor : { &whole, &inPieces })
        {
            setParameter (*processor, driveId, 6.0f);
            setParameter (*processor, oversampleId, 3.0f);
            setParameter (*processor, typeId, 2.0f);
            processor->prepareToPlay (44100.0, c.prepared);
        }

        const auto input = sineBlock (2, 1000, 0, 0.5f);
        const auto output = processed (whole, input);

        juce::AudioBuffer<float> expected (2, input.getNumSamples());
        for (int start = 0; start < input.getNumSamples(); start += c.pieces)
        {
            // The last piece is shorter when the pieces do not divide the block.
            const auto length = juce::jmin (c.pieces, input.getNumSamples() - start);
            juce::AudioBuffer<float> piece (2, length);
            for (int channel = 0; channel < 2; ++channel)
                piece.copyFrom (channel, 0, input, channel, start, length);

            const auto result = processed (inPieces, piece);
            for (int channel = 0; channel < 2; ++channel)
                expected.copyFrom (channel, start, result, channel, 0, length);
        }

        EXPECT_TRUE (allFinite (output)) << "prepared for " << c.prepared;
        // The whole block must match the pieced result bit for bit, not just approximately.
        EXPECT_TRUE (sameSamples (output, expected)) << "prepared for " << c.prepared;
    }
}

TEST (UnsafeBlocks, NonFiniteInputDoesNotOutliveItsBlock)
{
    // An infinity on the very last sample is the sly case: the saturation turns it into a finite
    // sample while the filters before it are left holding NaN for the next block.
    const struct { float value; int position; } faults[] = {
        { std::numeric_limits<float>::quiet_NaN(), 100 },
        { std::numeric_limits<float>::infinity(), 511 },
        { -std::numeric_limits<float>::infinity(), 0 },
    };

    // Every oversampling setting from 0 to 4 takes its own path through the filters, so each is
    // tried with each fault.
    for (int factor = 0; factor <= 4; ++factor)
        for (const auto& fault : faults)
        {
            TallowmereAudioProcessor processor;
            setParameter (processor, oversampleId, (float) factor);
            setParameter (processor, noiseId, 20.0f);
            processor.prepareToPlay (44100.0, 512);

            // A clean block first, so the filters hold ordinary state when the fault arrives.
            processed (processor, sineBlock (2, 512, 0, 0.5f));
            auto broken = sineBlock (2, 512, 1, 0.5f);
            broken.setSample (0, fault.position, fault.value);
            // The output of the faulty block itself is not checked, only the two blocks after it.
            processed (processor, broken);

            for (int blockIndex = 2; blockIndex < 4; ++blockIndex)
                EXPECT_TRUE (allFinite (processed (processor, sineBlock (2, 512, blockIndex, 0.5f))))
                    << "oversample " << factor << ", " << fault.value << " at " << fault.position << ", block " << blockIndex;
        }
}
