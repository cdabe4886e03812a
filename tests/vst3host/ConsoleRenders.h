#pragma once

#include "Vst3Instance.h"

#include <optional>
#include <string>

class PluginModule;

// The renders that the Windows and Linux builds are compared on: one input, a mix of sines in
// both channels, through each of the five console types with noise at 0 % and drive, channel,
// oversampling and output away from their defaults, so that every stage takes part.
namespace ConsoleRenders
{
    constexpr int numTypes = 5;
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    AudioChannels makeInput();

    // The first audio component of the module's factory, created, connected and prepared.
    std::unique_ptr<Vst3Instance> createInstance (PluginModule& module, int numChannels, std::string& error);

    std::optional<AudioChannels> render (PluginModule& module, int consoleType, std::string& error);

    std::string fileName (int consoleType);
    bool write (const std::string& path, const AudioChannels& audio);
    std::optional<AudioChannels> read (const std::string& path, size_t numChannels);
}
