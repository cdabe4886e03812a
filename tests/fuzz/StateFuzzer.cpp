#include "processor/SavedBlockReader.h"
#include "processor/TallowmereAudioProcessor.h"
#include "support/MalformedStateBlocks.h"
#include "support/ParameterRanges.h"
#include "support/StateFixtures.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

// libFuzzer target: whatever bytes a host hands back as saved state, restoring them must leave
// every parameter inside its range, and saving then gives a block that restores to the same
// values. The sanitizers catch any read past the bytes or undefined behaviour on the way.
namespace
{
    [[noreturn]] void fail (const juce::String& what)
    {
        std::fprintf (stderr, "saved-state fuzzing: %s\n", what.toRawUTF8());
        std::abort();
    }

    void restoreExactCopy (TallowmereAudioProcessor& processor, const void* data, size_t size)
    {
        // An allocation of exactly the block's size, so that AddressSanitizer sees any read past it.
        auto exact = std::make_unique<char[]> (juce::jmax<size_t> (size, 1));

        if (size > 0)
            std::memcpy (exact.get(), data, size);

        processor.setStateInformation (size > 0 ? exact.get() : nullptr, static_cast<int> (size));
    }

    // Building a processor costs a hundred times more than restoring one, so two are kept and
    // set back to a new processor's state before every input: each finding still replays alone.
    struct Processors
    {
        TallowmereAudioProcessor restoring, reopened;
        const juce::ValueTree newState = restoring.parameters.copyState();
    };

    Processors& processors()
    {
        static Processors instance;
        return instance;
    }

    void restoreAndCheck (const void* data, size_t size)
    {
        auto& [processor, reopened, newState] = processors();
        processor.parameters.replaceState (newState.createCopy());
        reopened.parameters.replaceState (newState.createCopy());
        restoreExactCopy (processor, data, size);

        if (const auto bad = ParameterRanges::firstOutOfRange (processor.parameters); bad.isNotEmpty())
            fail ("restored " + bad);

        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        const auto document = SavedBlockReader::readDocument (saved.getData(), static_cast<int> (saved.getSize()));

        if (document == nullptr || ! document->hasTagName ("PARAMETERS"))
            fail ("the saved block does not read back");

        if (const auto bad = ParameterRanges::firstOutOfRangeIn (*document, processor.parameters); bad.isNotEmpty())
            fail (bad);

        restoreExactCopy (reopened, saved.getData(), saved.getSize());

        for (auto* parameter : processor.getParameters())
        {
            const auto& id = dynamic_cast<juce::RangedAudioParameter&> (*parameter).paramID;
            const auto value = processor.parameters.getRawParameterValue (id)->load();
            const auto reopenedValue = reopened.parameters.getRawParameterValue (id)->load();

            if (! juce::exactlyEqual (value, reopenedValue))
                fail (id + " was " + juce::String (value) + ", reopened as " + juce::String (reopenedValue));
        }
    }

    // Mutations that change the text's length mostly leave a stale length field behind and end
    // at the header; every input is therefore also read as the text of a block with a true one.
    juce::MemoryBlock asBlockWithTrueLength (const uint8_t* data, size_t size)
    {
        const auto hasHeader = size >= 8 && std::memcmp (data, "VC2!", 4) == 0;
        const auto* text = hasHeader ? data + 8 : data;
        const auto textSize = hasHeader ? size - 8 : size;

        juce::MemoryOutputStream block;
        block.write ("VC2!", 4);
        block.writeInt (static_cast<int> (textSize));
        block.write (text, textSize);
        block.writeByte (0);
        return block.getMemoryBlock();
    }
}

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // The table of malformed blocks that the unit tests check, run here under the sanitizers.
    const auto valid = StateFixtures::load (StateFixtures::changedBlock());

    if (valid.getSize() <= 9)
        fail ("no fixture at " + StateFixtures::changedBlock().getFullPathName());

    for (const auto& c : MalformedStateBlocks::derivedFrom (valid))
        restoreAndCheck (c.bytes.getData(), c.bytes.getSize());

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return -1;

    restoreAndCheck (data, size);
    const auto block = asBlockWithTrueLength (data, size);
    restoreAndCheck (block.getData(), block.getSize());
    return 0;
}
