/*
 * Checks that a NaN sent by a host is refused by every parameter. configuredProcessor moves each
 * parameter off its default and regenerates the noise from a fixed seed, so two instances render
 * identical blocks. render feeds six sine blocks and, before the third, hands the faulty parameter
 * NaN through the host path. Each faulty run must match the clean reference sample for sample and
 * keep both the normalised and the raw value. A second test sends ±infinity, which must clamp to
 * the range ends.
 */
#include "processor/ParameterIds.h"
#include "unit/SignalPathFixture.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace SignalPathFixture;

namespace
{
    constexpr int blockSize = 256;
    constexpr int blocks = 6;
    // Block 2, so that two clean blocks come first and any change would show only in the blocks
    // after it.
    constexpr int blockBeforeTheFault = 2;
    const float notANumber = std::numeric_limits<float>::quiet_NaN();

    // Every parameter away from its default, so that a reset to the default would show too.
    const struct { const juce::String& id; float value; } settings[] = {
        { channelId, 17.0f }, { driveId, 7.5f }, { typeId, 3.0f }, { noiseId, 40.0f },
        { outputId, -6.0f }, { oversampleId, 2.0f }, { mixId, 60.0f },
    };

    std::unique_ptr<TallowmereAudioProcessor> configuredProcessor()
    {
        auto processor = std::make_unique<TallowmereAudioProcessor>();

        for (const auto& setting : settings)
            setParameter (*processor, setting.id, setting.value);

        // The same noise in every run, so that runs can be compared sample for sample.
        auto& noise = processor->noiseGenerator;
        // Reseeding alone is not enough: the table is regenerated from the new seed and the read
        // position moved to its start, or the table built at construction would still be read.
        noise.random.setSeed (2024);
        noise.generate (noise.random.nextFloat());
        noise.readPosition = noise.table.cbegin();

        // Prepared last, with the same block size that render uses.
        processor->prepareToPlay (44100.0, blockSize);
        return processor;
    }

    // The blocks a processor gives back; a host hands faultyId the value NaN, as the plug-in
    // clients hand on a host's value, between two blocks.
    std::vector<juce::AudioBuffer<float>> render (TallowmereAudioProcessor& processor, const juce::String* faultyId)
    {
        std::vector<juce::AudioBuffer<float>> output;

        for (int blockIndex = 0; blockIndex < blocks; ++blockIndex)
        {
            // A null id renders the reference; only a real id gets the NaN.
            if (faultyId != nullptr && blockIndex == blockBeforeTheFault)
                processor.parameters.getParameter (*faultyId)->setValueNotifyingHost (notANumber);

            output.push_back (processed (processor, sineBlock (2, blockSize, blockIndex, 0.5f)));
        }

        return output;
    }
}

TEST (NotANumber, EveryParameterRefusesItAndKeepsItsValueAndTheSound)
{
    const auto reference = configuredProcessor();
    const auto expected = render (*reference, nullptr);

    for (const auto& setting : settings)
    {
        const auto processor = configuredProcessor();
        auto* parameter = processor->parameters.getParameter (setting.id);
        // Normalised value before the fault. It must come back unchanged, and the raw value must
        // equal the reference's.
        const auto valueBefore = parameter->getValue();

        const auto output = render (*processor, &setting.id);

        EXPECT_EQ (parameter->getValue(), valueBefore) << setting.id;
        EXPECT_EQ (processor->parameters.getRawParameterValue (setting.id)->load(),
                   reference->parameters.getRawParameterValue (setting.id)->load()) << setting.id;

        // ASSERT ends the whole test at the first differing block and reports which parameter and
        // block.
        for (int blockIndex = 0; blockIndex < blocks; ++blockIndex)
            ASSERT_TRUE (sameSamples (output[(size_t) blockIndex], expected[(size_t) blockIndex]))
                << setting.id << ", block " << blockIndex;
    }
}

TEST (NotANumber, InfinitiesClampToTheEndsOfTheRange)
{
    // No audio is rendered here, so an unprepared processor is enough.
    TallowmereAudioProcessor processor;

    for (const auto& setting : settings)
    {
        auto* parameter = processor.parameters.getParameter (setting.id);
        const auto range = parameter->getNormalisableRange();

        // +infinity must land on range.end in plain units, for example 35 for channel. -infinity
        // must land on range.start, for example -36 for output.
        parameter->setValueNotifyingHost (std::numeric_limits<float>::infinity());
        EXPECT_EQ (processor.parameters.getRawParameterValue (setting.id)->load(), range.end) << setting.id;

        parameter->setValueNotifyingHost (-std::numeric_limits<float>::infinity());
        EXPECT_EQ (processor.parameters.getRawParameterValue (setting.id)->load(), range.start) << setting.id;
    }
}
