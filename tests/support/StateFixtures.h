#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstring>

// Saved blocks committed as fixtures: projects that users have saved must load forever, so
// these bytes are never regenerated to make a test pass.
namespace StateFixtures
{
    inline juce::File directory()
    {
        return juce::File (TALLOWMERE_SOURCE_DIR).getChildFile ("tests/fixtures/state");
    }

    inline juce::File defaultsBlock()       { return directory().getChildFile ("defaults.bin"); }
    inline juce::File changedBlock()        { return directory().getChildFile ("every-parameter-changed.bin"); }
    inline juce::File vst3BypassedStream()  { return directory().getChildFile ("vst3-client-bypassed.bin"); }

    struct ParameterText
    {
        const char* id;
        const char* name;
        const char* text;
    };

    // Every parameter away from its default, written as a host shows it. Channel pair 9 is the
    // one whose text ends in a blank.
    inline const std::array<ParameterText, 7>& changedParameters()
    {
        static const std::array<ParameterText, 7> values { {
            { "channel", "Channel", "19 | 20 " },
            { "drive", "Drive", "6.50" },
            { "type", "Type", "W" },
            { "noise", "Noise", "42.25" },
            { "output", "Output", "-12.75" },
            { "oversample", "Oversample", "16x" },
            { "mix", "Mix", "63.50" },
        } };
        return values;
    }

    inline juce::MemoryBlock load (const juce::File& file)
    {
        juce::MemoryBlock bytes;

        if (! file.loadFileAsData (bytes))
            bytes.reset();

        return bytes;
    }

    // What the VST3 client hands the host: the block, a 64-bit zero, the client's private data,
    // that data's size as a 64-bit little-endian number and the bare text "JUCEPrivateData".
    struct ClientStream
    {
        bool hasTrailer = false;
        juce::MemoryBlock block;
        juce::MemoryBlock privateData;
    };

    inline ClientStream splitClientStream (const juce::MemoryBlock& stream)
    {
        static constexpr char marker[] = "JUCEPrivateData";
        constexpr size_t markerSize = sizeof (marker) - 1;
        constexpr size_t sizeField = sizeof (juce::uint64);

        ClientStream result;
        result.block = stream;
        const auto* bytes = static_cast<const char*> (stream.getData());
        const auto total = stream.getSize();

        if (total < markerSize + 2 * sizeField || std::memcmp (bytes + total - markerSize, marker, markerSize) != 0)
            return result;

        const auto privateSize = static_cast<size_t> (juce::ByteOrder::littleEndianInt64 (bytes + total - markerSize - sizeField));

        if (privateSize > total - markerSize - 2 * sizeField)
            return result;

        const auto privateStart = total - markerSize - sizeField - privateSize;
        const auto blockSize = privateStart - sizeField;

        if (juce::ByteOrder::littleEndianInt64 (bytes + blockSize) != 0)
            return result;

        result.hasTrailer = true;
        result.block = juce::MemoryBlock (bytes, blockSize);
        result.privateData = juce::MemoryBlock (bytes + privateStart, privateSize);
        return result;
    }
}
