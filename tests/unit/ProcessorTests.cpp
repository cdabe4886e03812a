/*
 * Checks the processor's bus rules and the fixed answers it gives hosts. layout builds a
 * BusesLayout from lists of channel sets, so each case reads as input then output. Going by the
 * cases, a layout is accepted only when the first input and output buses hold the same set and
 * that set is mono or stereo; further buses do not matter. A new instance has one stereo input bus
 * and one stereo output bus, a parameter tree typed PARAMETERS with no undo manager, no
 * oversamplers, and a single program that ignores switching and renaming.
 */
#include "processor/ParameterIds.h"
#include "processor/TallowmereAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
    using Set = juce::AudioChannelSet;

    juce::AudioProcessor::BusesLayout layout (std::initializer_list<Set> inputs, std::initializer_list<Set> outputs)
    {
        juce::AudioProcessor::BusesLayout result;
        result.inputBuses.addArray (inputs);
        result.outputBuses.addArray (outputs);
        return result;
    }
}

TEST (Processor, AcceptsOnlyMonoOrStereoWithEqualInputAndOutput)
{
    TallowmereAudioProcessor processor;
    // A single left channel is a different set from Set::mono(), so it is refused even when both
    // sides match.
    const auto left = Set::channelSetWithChannels ({ Set::left });
    const struct { const char* name; juce::AudioProcessor::BusesLayout layout; bool accepted; } cases[] = {
        { "mono/mono", layout ({ Set::mono() }, { Set::mono() }), true },
        { "stereo/stereo", layout ({ Set::stereo() }, { Set::stereo() }), true },
        { "mono/stereo", layout ({ Set::mono() }, { Set::stereo() }), false },
        { "stereo/mono", layout ({ Set::stereo() }, { Set::mono() }), false },
        { "disabled/stereo", layout ({ Set::disabled() }, { Set::stereo() }), false },
        { "stereo/disabled", layout ({ Set::stereo() }, { Set::disabled() }), false },
        { "disabled/disabled", layout ({ Set::disabled() }, { Set::disabled() }), false },
        { "no buses", layout ({}, {}), false },
        { "no input bus", layout ({}, { Set::stereo() }), false },
        { "left only", layout ({ left }, { left }), false },
        { "two discrete", layout ({ Set::discreteChannels (2) }, { Set::discreteChannels (2) }), false },
        { "LCR", layout ({ Set::createLCR() }, { Set::createLCR() }), false },
        { "stereo plus a second bus", layout ({ Set::stereo(), Set::mono() }, { Set::stereo(), Set::quadraphonic() }), true },
    };

    // The last case shows that only the first bus on each side is judged; the second buses may
    // differ.
    for (const auto& c : cases)
        EXPECT_EQ (processor.isBusesLayoutSupported (c.layout), c.accepted) << c.name;
}

TEST (Processor, NewInstanceHasStereoBusesAndParameterState)
{
    TallowmereAudioProcessor processor;
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBusCount (true), 1);
    EXPECT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.parameters.state.getType().toString(), "PARAMETERS");
    EXPECT_EQ (processor.parameters.undoManager, nullptr);

    // A new instance holds no oversampler yet. oversampleOrders maps each oversample choice index
    // to an oversampling order, so "16x" at index 4 gets order 4, which is 2 to the 4th.
    for (const auto& oversampler : processor.oversamplers)
        EXPECT_EQ (oversampler, nullptr);
    EXPECT_EQ (processor.oversampleOrders, (std::array<int, 5> { 0, 1, 2, 3, 4 }));
}

TEST (Processor, FixedAnswersToHosts)
{
    TallowmereAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Tallowmere");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
    EXPECT_EQ (processor.getLatencySamples(), 0);

    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // With one program, any index switch is ignored and the current program stays 0.
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    processor.changeProgramName (0, "Lead vocal");
    // Renaming is ignored, and every index, even one past the only program, gives empty text.
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_EQ (processor.getProgramName (7), "");
}
