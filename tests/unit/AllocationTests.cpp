/*
 * Runs thousands of processBlock calls under an AllocationCounter while block lengths and
 * parameter settings keep changing, and expects no heap allocation or release in any of them. Only
 * the processBlock call itself is counted, not the test's own buffer work.
 */
#include "processor/ParameterIds.h"
#include "unit/AllocationCounter.h"
#include "unit/SignalPathFixture.h"

using namespace SignalPathFixture;

TEST (AudioThread, ProcessBlockNeverTouchesTheHeapAfterPrepare)
{
    if (! AllocationCounter::available())
        GTEST_SKIP() << "AddressSanitizer owns the heap here: allocations are not counted";

    TallowmereAudioProcessor processor;
    setParameter (processor, noiseId, 30.0f);
    setParameter (processor, driveId, 6.0f);
    processor.prepareToPlay (48000.0, 512);

    // Block lengths include short ones, an empty one and one longer than prepared; thousands of
    // stereo blocks draw the noise generator through many table refills.
    const int lengths[] = { 512, 512, 17, 0, 512, 1300, 256, 512 };
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> block (2, 1300);
    size_t allocations = 0, releases = 0;

    for (int blockIndex = 0; blockIndex < 4000; ++blockIndex)
    {
        // Every 50 blocks, step 0..79 moves oversampling through 0..4, type every five steps,
        // channel through 0..35 and output from 0 to -9.5 dB, and flips the mix between 100 and
        // 40.
        if (blockIndex % 50 == 0)
        {
            const auto step = blockIndex / 50;
            setParameter (processor, oversampleId, (float) (step % 5));
            setParameter (processor, typeId, (float) ((step / 5) % 5));
            setParameter (processor, channelId, (float) (step % 36));
            setParameter (processor, outputId, -0.5f * (float) (step % 20));
            setParameter (processor, mixId, step % 2 == 0 ? 100.0f : 40.0f);
        }

        const auto length = lengths[blockIndex % 8];
        // The last argument keeps the 1300-sample storage allocated at construction, so shrinking
        // and regrowing the test buffer reuses it.
        block.setSize (2, length, false, false, true);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < length; ++i)
                block.setSample (channel, i, 0.5f * std::sin (0.05f * (float) (blockIndex * 512 + i + channel)));

        AllocationCounter counter;
        processor.processBlock (block, midi);
        allocations += counter.allocations();
        releases += counter.releases();
    }

    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (releases, 0u);
    // The read position has moved off the table start, which shows that the noise generator was
    // drawn.
    EXPECT_GT (std::distance (processor.noiseGenerator.table.cbegin(), processor.noiseGenerator.readPosition), 0);
}
