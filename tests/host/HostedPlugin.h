#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The built Tallowmere.vst3 bundle, loaded through JUCE's VST3 hosting exactly as a DAW loads it.
namespace HostedPlugin
{
    juce::File bundle();
    juce::File sharedObject();
    juce::PluginDescription describe();
    std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate = 44100.0, int blockSize = 512);
    juce::HostedAudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name);
}
