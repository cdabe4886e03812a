/*
 * Checks that the plug-in's saved state survives the round trips a VST3 host makes. These are a
 * whole host project saved and reopened, and a committed component stream restored into a fresh
 * instance. The stream's layout is checked too: it must be the block committed as a fixture,
 * followed by a trailer of JUCE's private data carrying the bypass flag. The helpers convert
 * between JUCE's host wrapper XML and the raw component stream, and a disabled test regenerates
 * the committed fixtures.
 */
#include "host/HostedPlugin.h"
#include "support/StateFixtures.h"

#include <gtest/gtest.h>

namespace
{
    // JUCE's host keeps the VST3 component's own stream, base64-encoded, in its own wrapper.
    juce::MemoryBlock componentStream (juce::AudioPluginInstance& instance)
    {
        juce::MemoryBlock hostState;
        instance.getStateInformation (hostState);
        juce::MemoryBlock stream;

        // getXmlFromBinary gives null for data not in JUCE's binary XML form, and then the child
        // lookup is skipped; a missing child or bad base64 records a failure without ending the
        // test, and the stream, possibly empty, goes back to the caller.
        const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));
        const auto* component = xml != nullptr ? xml->getChildByName ("IComponent") : nullptr;

        if (component == nullptr || ! stream.fromBase64Encoding (component->getAllSubText()))
            ADD_FAILURE() << "the host's state holds no component stream";

        return stream;
    }

    void restoreComponentStream (juce::AudioPluginInstance& instance, const juce::MemoryBlock& stream)
    {
        // Wraps the stream the way componentStream unwraps it: a VST3PluginState root holding only
        // an IComponent child with the base64 text, then converted to JUCE's binary XML.
        juce::XmlElement hostState ("VST3PluginState");
        hostState.createNewChildElement ("IComponent")->addTextElement (stream.toBase64Encoding());
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (hostState, block);
        instance.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    }

    void changeEveryParameter (juce::AudioPluginInstance& instance)
    {
        // Sets each fixture parameter from its display text through getValueForText, so fixtures
        // list values as the editor shows them; names the plug-in lacks are skipped.
        for (const auto& p : StateFixtures::changedParameters())
            if (auto* parameter = HostedPlugin::findParameter (instance, p.name))
                parameter->setValueNotifyingHost (parameter->getValueForText (p.text));
    }

    void expectChangedParameters (juce::AudioPluginInstance& instance)
    {
        for (const auto& p : StateFixtures::changedParameters())
        {
            if (auto* parameter = HostedPlugin::findParameter (instance, p.name))
            {
                // Compares display text rather than normalised floats, so a restored value within
                // rounding of its text still passes; 100 is the longest text asked for.
                EXPECT_EQ (parameter->getText (parameter->getValue(), 100), p.text) << p.name;
            }
        }
    }

    bool writeBlock (const juce::File& file, const juce::MemoryBlock& bytes)
    {
        // The fixture's directory is created first; the result is false if either step fails.
        return file.getParentDirectory().createDirectory() && file.replaceWithData (bytes.getData(), bytes.getSize());
    }
}

// Seven parameters plus bypass make the eight values. The saving instance is released before
// reopening, so only the project bytes carry the values across.
TEST (HostSavedState, ProjectSavedAndReopenedKeepsAllEightValues)
{
    auto saving = HostedPlugin::load();
    ASSERT_NE (saving, nullptr);
    changeEveryParameter (*saving);
    saving->getBypassParameter()->setValueNotifyingHost (1.0f);

    juce::MemoryBlock project;
    saving->getStateInformation (project);
    saving.reset();

    auto reopened = HostedPlugin::load();
    ASSERT_NE (reopened, nullptr);
    reopened->setStateInformation (project.getData(), static_cast<int> (project.getSize()));

    expectChangedParameters (*reopened);
    EXPECT_EQ (reopened->getBypassParameter()->getValue(), 1.0f);
}

TEST (HostSavedState, CommittedClientStreamRestoresValuesAndBypass)
{
    const auto stream = StateFixtures::load (StateFixtures::vst3BypassedStream());
    // Fails early when the committed fixture is missing or empty, instead of reporting each
    // parameter as wrong.
    ASSERT_GT (stream.getSize(), 0u);

    auto instance = HostedPlugin::load();
    ASSERT_NE (instance, nullptr);
    // Bypass starts off, so the last check shows that the stream itself turned it on.
    ASSERT_EQ (instance->getBypassParameter()->getValue(), 0.0f);

    restoreComponentStream (*instance, stream);

    expectChangedParameters (*instance);
    EXPECT_EQ (instance->getBypassParameter()->getValue(), 1.0f);
}

TEST (HostSavedState, ClientStreamIsTheBlockFollowedByTheClientsTrailer)
{
    auto instance = HostedPlugin::load();
    ASSERT_NE (instance, nullptr);
    instance->getBypassParameter()->setValueNotifyingHost (1.0f);

    // With bypass on, the block still equals the defaults fixture, so bypass is not held in the
    // block but only after it.
    const auto split = StateFixtures::splitClientStream (componentStream (*instance));
    ASSERT_TRUE (split.hasTrailer);
    EXPECT_EQ (split.block, StateFixtures::load (StateFixtures::defaultsBlock()));

    // The trailer is a serialised ValueTree named JUCEPrivateData whose Bypass property follows
    // the bypass parameter.
    const auto privateData = juce::ValueTree::readFromData (split.privateData.getData(), split.privateData.getSize());
    EXPECT_EQ (privateData.getType().toString(), "JUCEPrivateData");
    EXPECT_TRUE (static_cast<bool> (privateData.getProperty ("Bypass")));
}

// Writes the committed fixtures. Run it by hand only when a new fixture is added, never to make
// a failing test pass: tallowmere_host_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteFixtures'
TEST (HostSavedState, DISABLED_WriteFixtures)
{
    auto fresh = HostedPlugin::load();
    auto changed = HostedPlugin::load();
    ASSERT_TRUE (fresh != nullptr && changed != nullptr);

    changeEveryParameter (*changed);
    // Both blocks are split off before bypass is turned on, so neither committed block depends on
    // bypass; only the full bypassed stream is taken afterwards.
    const auto defaults = StateFixtures::splitClientStream (componentStream (*fresh));
    const auto everyParameter = StateFixtures::splitClientStream (componentStream (*changed));
    changed->getBypassParameter()->setValueNotifyingHost (1.0f);
    const auto bypassed = componentStream (*changed);

    // Nothing is written unless both streams split into a block and a trailer.
    ASSERT_TRUE (defaults.hasTrailer && everyParameter.hasTrailer);
    EXPECT_TRUE (writeBlock (StateFixtures::defaultsBlock(), defaults.block));
    EXPECT_TRUE (writeBlock (StateFixtures::changedBlock(), everyParameter.block));
    EXPECT_TRUE (writeBlock (StateFixtures::vst3BypassedStream(), bypassed));
}
