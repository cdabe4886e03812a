/*
 * Drives one processor from three threads at once under ThreadSanitizer. An audio thread runs
 * blocks and sets the mix before each one. An editor thread sets the parameters, taken in turn
 * from parameterIdsInOrder, to random values. A restorer thread alternately loads a saved state
 * and round-trips the current one. Both side threads wait for the first finished block so that
 * their work overlaps running blocks. After every thread has joined, one more block must leave
 * each checked smoothed target equal to its parameter's raw value.
 */
#include "processor/ParameterIds.h"
#include "processor/TallowmereAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

// Built with -fsanitize=thread (scripts/tsan.sh): any unsynchronised access between the threads
// below fails the run, whatever the assertions say.
namespace
{
    // Takes a normalised 0..1 value, not the parameter's own units.
    void setParameter (TallowmereAudioProcessor& processor, const juce::String& id, float normalisedValue)
    {
        processor.parameters.getParameter (id)->setValueNotifyingHost (normalisedValue);
    }

}

TEST (ParameterHandOver, ParametersAndStateChangeOnOtherThreadsWhileBlocksRun)
{
    TallowmereAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);

    juce::MemoryBlock savedState;
    setParameter (processor, driveId, 0.75f);
    // The snapshot holds drive at normalised 0.75, and the restorer reloads it on every even pass.
    processor.getStateInformation (savedState);

    std::atomic<bool> running { true };
    std::atomic<int> blocksRun { 0 };
    bool outputFinite = true;

    // The audio thread also receives automation right before each block, as the VST3 client delivers it.
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> block (2, 256);
        juce::MidiBuffer midi;

        // Runs until told to stop and for at least 200 blocks, so the count checked after the
        // joins holds even when the other threads finish early.
        for (int blockIndex = 0; running.load() || blockIndex < 200; ++blockIndex)
        {
            // Cycles the mix through the normalised values 0, 1/6, ... 1, repeating every seven
            // blocks.
            setParameter (processor, mixId, static_cast<float> (blockIndex % 7) / 6.0f);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < block.getNumSamples(); ++i)
                    block.setSample (channel, i, 0.5f * std::sin (0.03f * static_cast<float> (blockIndex * 256 + i)));

            processor.processBlock (block, midi);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < block.getNumSamples(); ++i)
                    outputFinite = outputFinite && std::isfinite (block.getSample (channel, i));

            // The side threads spin on this count, so nothing overlaps until a whole block has
            // been processed.
            blocksRun.fetch_add (1);
        }
    });

    // The other threads start once blocks are running, so that their changes overlap them.
    const auto waitForBlocks = [&]
    {
        while (blocksRun.load() == 0)
            std::this_thread::yield();
    };

    std::thread editor ([&]
    {
        waitForBlocks();
        juce::Random random (7);

        for (int change = 0; change < 3000; ++change)
            setParameter (processor, *parameterIdsInOrder[static_cast<size_t> (change % 7)], random.nextFloat());
    });

    std::thread stateRestorer ([&]
    {
        waitForBlocks();

        for (int restore = 0; restore < 300; ++restore)
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            // Even passes load the drive-0.75 snapshot and odd passes write back the state just
            // read, so a load races with running blocks on every pass.
            processor.setStateInformation (restore % 2 == 0 ? savedState.getData() : state.getData(),
                                           static_cast<int> (restore % 2 == 0 ? savedState.getSize() : state.getSize()));
        }
    });

    editor.join();
    stateRestorer.join();
    // The audio thread is stopped only after both writers are done, so blocks run across all of
    // their changes.
    running.store (false);
    audio.join();

    EXPECT_TRUE (outputFinite);
    EXPECT_GE (blocksRun.load(), 200);

    // Whatever the last change was, the next block retargets every smoothed value to it.
    juce::AudioBuffer<float> block (2, 256);
    juce::MidiBuffer midi;
    block.clear();
    // This block runs after all changes have stopped, so the targets it picks up are the final
    // parameter values.
    processor.processBlock (block, midi);

    const auto& model = processor.consoleModel;
    EXPECT_EQ (model.channelSmoothed.getTargetValue(), processor.parameters.getRawParameterValue (channelId)->load());
    EXPECT_EQ (model.driveSmoothed.getTargetValue(), processor.parameters.getRawParameterValue (driveId)->load());
    EXPECT_EQ (model.typeSmoothed.getTargetValue(), processor.parameters.getRawParameterValue (typeId)->load());
    EXPECT_EQ (model.noiseSmoothed.getTargetValue(), processor.parameters.getRawParameterValue (noiseId)->load());
    EXPECT_EQ (model.outputSmoothed.getTargetValue(), processor.parameters.getRawParameterValue (outputId)->load());
}
