/*
 * Checks that a NaN sent to any one of the seven parameters is ignored. For each parameter, two
 * instances get the same settings. One renders six untouched blocks as the reference. The other
 * renders three blocks, receives NaN, then renders three more, and its audio must match the
 * reference bit for bit. Its saved state must equal the state taken just before the NaN, and its
 * editor, open in a window, must keep painting every knob disc in the colour of type W.
 */
#include "host/HostedEditorWindow.h"
#include "host/HostedPlugin.h"
#include "shared/SkinDiscs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 512;
    // The NaN arrives only after three blocks, so the instance has already run with its settings
    // when it refuses the value, and the three blocks after it show whether anything moved.
    constexpr int blocksBefore = 3;
    constexpr int blocksAfter = 3;
    // Index 3 in SkinDiscs' order S, N, A, W, T; the Type setting is typeW / 4 = 0.75 and the
    // editor check expects colours[typeW].
    constexpr int typeW = 3;

    // Normalised host values, every parameter away from its default. The noise is random per
    // instance, so two instances only sound alike without it; its own case mixes fully dry instead,
    // where noise turned NaN would still make every sample NaN.
    struct Setting
    {
        const char* name;
        float value;
    };

    std::vector<Setting> settingsFor (const juce::String& faultyName)
    {
        const auto noiseCase = faultyName == "Noise";
        // Values are normalised fractions of each range, e.g. Drive 7.5f / 12.0f = 0.625 and
        // Channel 17.0f / 35.0f ≈ 0.486.
        return { { "Channel", 17.0f / 35.0f }, { "Drive", 7.5f / 12.0f }, { "Type", typeW / 4.0f },
                 { "Noise", noiseCase ? 0.4f : 0.0f }, { "Output", 30.0f / 36.0f }, { "Oversample", 0.5f },
                 { "Mix", noiseCase ? 0.0f : 0.6f } };
    }

    // prepareToPlay comes before the settings, so both instances of a case reach the same state by
    // the same steps; a name the instance lacks is skipped, and a null instance is returned for
    // the caller to assert on.
    std::unique_ptr<juce::AudioPluginInstance> loadWith (const std::vector<Setting>& settings)
    {
        auto instance = HostedPlugin::load (sampleRate, blockSize);

        if (instance != nullptr)
        {
            instance->prepareToPlay (sampleRate, blockSize);

            for (const auto& setting : settings)
                if (auto* parameter = HostedPlugin::findParameter (*instance, setting.name))
                    parameter->setValueNotifyingHost (setting.value);
        }

        return instance;
    }

    // Each sample depends only on its absolute index blockIndex * blockSize + i, so rendering
    // blocks 3 to 5 continues the signal of blocks 0 to 2 exactly; channel 1 is shifted by 7
    // samples so the channels differ.
    juce::AudioBuffer<float> sine (int blockIndex)
    {
        juce::AudioBuffer<float> block (2, blockSize);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (channel, i, 0.5f * std::sin (0.03f * static_cast<float> (blockIndex * blockSize + i + 7 * channel)));

        return block;
    }

    // Processes each block in place and keeps a copy of the result, reusing one empty MidiBuffer
    // throughout.
    std::vector<juce::AudioBuffer<float>> render (juce::AudioPluginInstance& instance, int firstBlock, int count)
    {
        std::vector<juce::AudioBuffer<float>> output;
        juce::MidiBuffer midi;

        for (int blockIndex = firstBlock; blockIndex < firstBlock + count; ++blockIndex)
        {
            auto block = sine (blockIndex);
            instance.processBlock (block, midi);
            output.push_back (block);
        }

        return output;
    }

    juce::MemoryBlock savedState (juce::AudioPluginInstance& instance)
    {
        juce::MemoryBlock state;
        instance.getStateInformation (state);
        return state;
    }

    ::testing::AssertionResult sameBlocks (const std::vector<juce::AudioBuffer<float>>& actual,
                                           const std::vector<juce::AudioBuffer<float>>& expected)
    {
        // Compares bytes rather than floats, so the output must be bit-identical: even -0 against
        // 0 counts as a difference. The loop runs over expected's size and reads as many blocks
        // from actual.
        for (size_t block = 0; block < expected.size(); ++block)
            for (int channel = 0; channel < 2; ++channel)
                if (std::memcmp (actual[block].getReadPointer (channel), expected[block].getReadPointer (channel),
                                 sizeof (float) * blockSize) != 0)
                    return ::testing::AssertionFailure() << "block " << block << ", channel " << channel << " differs";

        return ::testing::AssertionSuccess();
    }
}

// A host's faulty automation lane sends NaN: the plug-in keeps the value it had, sounds exactly as
// it would have without the fault, saves the same project and shows the same skin.
TEST (HostNotANumber, EveryParameterRefusesItAndSoundsAsBefore)
{
    // Fresh instances for every parameter, so a NaN let through in one case cannot carry into the
    // next.
    for (const auto* faultyName : { "Channel", "Drive", "Type", "Noise", "Output", "Oversample", "Mix" })
    {
        SCOPED_TRACE (faultyName);
        const auto settings = settingsFor (faultyName);
        auto reference = loadWith (settings);
        auto instance = loadWith (settings);
        ASSERT_TRUE (reference != nullptr && instance != nullptr);

        // The editor is open before any rendering, so it is alive when the NaN arrives and must
        // keep showing the kept value.
        HostedEditorWindow window (*instance);

        // The reference renders all six blocks without a NaN, giving the exact output the faulty
        // instance must match.
        auto expected = render (*reference, 0, blocksBefore + blocksAfter);
        auto output = render (*instance, 0, blocksBefore);
        // Taken just before the NaN, so any mark the NaN leaves in the saved state shows as a
        // difference.
        const auto stateBefore = savedState (*instance);

        // The NaN goes in through setValue directly, not through the notifying call loadWith uses.
        HostedPlugin::findParameter (*instance, faultyName)->setValue (std::numeric_limits<float>::quiet_NaN());
        const auto after = render (*instance, blocksBefore, blocksAfter);
        output.insert (output.end(), after.begin(), after.end());

        EXPECT_TRUE (sameBlocks (output, expected));
        EXPECT_EQ (savedState (*instance), stateBefore);
        // Polled, because the window may not be painted yet when first grabbed; on a timeout the
        // message lists every disc point still showing the wrong colour.
        EXPECT_TRUE (HostedEditorWindow::runUntil ([&]
        {
            const auto grabbed = window.grabPluginWindow();
            return grabbed.isValid() && SkinDiscs::wrongDiscPoints (grabbed, SkinDiscs::colours[typeW]).isEmpty();
        })) << SkinDiscs::wrongDiscPoints (window.grabPluginWindow(), SkinDiscs::colours[typeW]).joinIntoString ("; ");
    }
}
