/*
 * Renders a fixed stereo test signal through a VST3 build of the plug-in, for comparing builds
 * across platforms, and saves or loads the results as raw float files. createInstance finds the
 * module's first audio effect class, creates it and prepares it. render looks parameters up by
 * title, sets them as normalised changes and processes the whole input at one block size. On
 * failure the functions return empty and leave the reason in error.
 */
#include "ConsoleRenders.h"

#include "PluginModule.h"
#include "PluginParameters.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

using namespace Steinberg;

namespace ConsoleRenders
{
AudioChannels makeInput()
{
    // One second at 48 kHz.
    constexpr size_t numSamples = 48000;
    constexpr double twoPi = 6.283185307179586;
    AudioChannels input (2, std::vector<float> (numSamples));

    for (size_t i = 0; i < numSamples; ++i)
    {
        const auto t = (double) i / sampleRate;
        // Each channel mixes a low sine with a quieter high one, at different frequencies per
        // channel.
        input[0][i] = (float) (0.3 * std::sin (twoPi * 110.0 * t) + 0.1 * std::sin (twoPi * 3150.0 * t));
        input[1][i] = (float) (0.25 * std::sin (twoPi * 440.0 * t) + 0.1 * std::sin (twoPi * 9000.0 * t));
    }

    return input;
}

std::unique_ptr<Vst3Instance> createInstance (PluginModule& module, int numChannels, std::string& error)
{
    auto factory = module.getFactory();

    if (factory == nullptr)
    {
        error = "no factory";
        return {};
    }

    // Static, so one host context serves every instance and lives until the program ends,
    // outlasting any instance made from it.
    static Vst::HostApplication hostApplication;

    for (int32 i = 0; i < factory->countClasses(); ++i)
    {
        PClassInfo info;

        // Classes whose info cannot be read, or that are not audio effects, are skipped.
        if (factory->getClassInfo (i, &info) != kResultOk || std::strcmp (info.category, kVstAudioEffectClass) != 0)
            continue;

        auto instance = Vst3Instance::create (*factory, info.cid, &hostApplication, error);

        // A null from create is returned as it is, with whatever create left in error.
        if (instance != nullptr && ! instance->prepare (sampleRate, blockSize, numChannels))
        {
            error = "the plug-in did not prepare for " + std::to_string (numChannels) + " channels";
            return {};
        }

        // Only the first audio effect class is tried.
        return instance;
    }

    error = "no audio component class";
    return {};
}

std::optional<AudioChannels> render (PluginModule& module, int consoleType, std::string& error)
{
    auto instance = createInstance (module, 2, error);

    if (instance == nullptr)
        return {};

    // Looked up by the titles the plug-in shows the host. Values are plain and converted to
    // normalised by PluginParameters::toNormalised.
    const std::pair<const char*, double> settings[] = {
        { "Channel", 5.0 }, { "Drive", 6.0 }, { "Type", (double) consoleType }, { "Noise", 0.0 },
        { "Output", -3.0 }, { "Oversample", 2.0 }, { "Mix", 100.0 }
    };

    ParameterChanges changes;

    for (auto& [title, plainValue] : settings)
    {
        auto id = instance->findParameter (title);

        if (! id)
        {
            error = std::string ("no parameter ") + title;
            return {};
        }

        changes.set (*id, PluginParameters::toNormalised (title, plainValue));
    }

    auto output = instance->render (makeInput(), blockSize, changes);

    // An empty result stands for a failed render.
    if (output.empty())
    {
        error = "processing failed";
        return {};
    }

    return output;
}

std::string fileName (int consoleType)
{
    return "console-type-" + std::to_string (consoleType) + ".f32";
}

bool write (const std::string& path, const AudioChannels& audio)
{
    std::ofstream file (path, std::ios::binary);

    // Planar, with no header: all of channel 0's floats, then all of channel 1's, in the machine's
    // byte order.
    for (auto& channel : audio)
        file.write (reinterpret_cast<const char*> (channel.data()), (std::streamsize) (channel.size() * sizeof (float)));

    // False if the file could not be opened or a write failed.
    return file.good();
}

std::optional<AudioChannels> read (const std::string& path, size_t numChannels)
{
    std::ifstream file (path, std::ios::binary);
    std::vector<char> bytes { std::istreambuf_iterator<char> (file), std::istreambuf_iterator<char>() };
    // Samples per channel. Two channels in 384000 bytes give 48000.
    const auto numSamples = bytes.size() / sizeof (float) / numChannels;

    // Rejects an empty or missing file, and any size that is not a whole number of frames: 384004
    // bytes also give 48000 samples, but 48000 × 2 × 4 = 384000 does not match.
    if (numSamples == 0 || bytes.size() != numSamples * numChannels * sizeof (float))
        return {};

    AudioChannels audio (numChannels, std::vector<float> (numSamples));

    for (size_t channel = 0; channel < numChannels; ++channel)
        std::memcpy (audio[channel].data(), bytes.data() + channel * numSamples * sizeof (float), numSamples * sizeof (float));

    return audio;
}
}
