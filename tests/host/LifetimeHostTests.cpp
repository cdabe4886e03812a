#include "host/HostedPlugin.h"

#include <gtest/gtest.h>

// A host that scans, or opens and closes projects, creates and releases instances over and over,
// and asking for the editor (as JUCE's hosting does in hasEditor) builds one on the host's thread
// while the plug-in still runs its own message thread. Releasing the last instance shuts the
// plug-in's JUCE down; whatever that thread had not yet delivered must not trip it up. The race is
// narrow, so it is run many times; in a debug build any JUCE assertion ends the test.
TEST (HostLifetime, InstancesCreatedAndReleasedOneAfterAnotherShutDownCleanlyEachTime)
{
    const auto description = HostedPlugin::describe();
    juce::VST3PluginFormat format;

    for (int round = 0; round < 60; ++round)
    {
        juce::String error;
        auto instance = format.createInstanceFromDescription (description, 44100.0, 512, error);
        ASSERT_NE (instance, nullptr) << error;
        ASSERT_TRUE (instance->hasEditor());
    }
}
