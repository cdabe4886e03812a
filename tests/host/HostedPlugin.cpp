/*
 * Finds the built VST3 bundle from a path fixed at build time and loads it through JUCE's VST3
 * hosting. Each problem is recorded as a gtest failure while a default description, null instance
 * or null parameter is still returned, so callers can stop with their own assertion.
 */
#include "host/HostedPlugin.h"

#include <gtest/gtest.h>

namespace HostedPlugin
{
    juce::File bundle()
    {
        // The module lies in Tallowmere.vst3/Contents/x86_64-linux.
        return juce::File (TALLOWMERE_VST3_BINARY_DIR).getParentDirectory().getParentDirectory();
    }

    juce::File sharedObject()
    {
        return bundle().getChildFile ("Contents/x86_64-linux/Tallowmere.so");
    }

    juce::PluginDescription describe()
    {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> types;
        format.findAllTypesForFile (types, bundle().getFullPathName());

        // Exactly one plug-in type must be found in the bundle; with none, a default description
        // is returned and load fails.
        if (types.size() != 1)
            ADD_FAILURE() << "expected one plug-in in " << bundle().getFullPathName() << ", found " << types.size();

        return types.isEmpty() ? juce::PluginDescription() : *types[0];
    }

    std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate, int blockSize)
    {
        juce::VST3PluginFormat format;
        juce::String error;
        auto instance = format.createInstanceFromDescription (describe(), sampleRate, blockSize, error);

        if (instance == nullptr)
            ADD_FAILURE() << "could not load the bundle: " << error;

        return instance;
    }

    // Matches on the name as the host shows it, up to 100 characters; the first match is returned,
    // null if it isn't a hosted parameter.
    juce::HostedAudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name)
    {
        for (auto* parameter : instance.getParameters())
            if (parameter->getName (100) == name)
                return dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter);

        ADD_FAILURE() << "no parameter named " << name;
        return nullptr;
    }
}
