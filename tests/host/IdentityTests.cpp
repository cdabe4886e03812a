/*
 * Checks the built bundle as a host sees it before any audio runs: its description, an instance's
 * basic answers, the order, names, identifiers and texts of its parameters, the bus layouts it
 * accepts, the module information file it carries, and the entry points its shared object exports.
 * Each test loads its own instance, so no test depends on another's parameter changes.
 */
#include "host/HostedPlugin.h"

#include <gtest/gtest.h>

namespace
{
    juce::var readModuleInfo()
    {
        const auto file = HostedPlugin::bundle().getChildFile ("Contents/Resources/moduleinfo.json");
        EXPECT_TRUE (file.existsAsFile());
        return juce::JSON::parse (file);
    }

    juce::StringArray dynamicSymbols (const juce::File& library)
    {
        juce::ChildProcess nm;
        // Lists only the dynamic symbols the library defines, one per line, with the symbol name
        // last.
        EXPECT_TRUE (nm.start (juce::StringArray { "nm", "-D", "--defined-only", library.getFullPathName() }));
        juce::StringArray names;

        // Keeps the text after the last space on each line, which is the symbol name; a line with
        // no space is kept whole.
        for (auto line : juce::StringArray::fromLines (nm.readAllProcessOutput()))
            if (auto name = line.fromLastOccurrenceOf (" ", false, false); name.isNotEmpty())
                names.add (name);

        return names;
    }
}

TEST (HostIdentity, DescriptionAsAHostListsIt)
{
    const auto description = HostedPlugin::describe();
    EXPECT_EQ (description.name, "Tallowmere");
    EXPECT_EQ (description.manufacturerName, "Marrowby");
    EXPECT_EQ (description.version, "1.3.0");
    EXPECT_EQ (description.category, "Fx");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_FALSE (description.isInstrument);
}

TEST (HostIdentity, InstanceAnswers)
{
    auto instance = HostedPlugin::load();
    ASSERT_NE (instance, nullptr);

    EXPECT_EQ (instance->getName(), "Tallowmere");
    EXPECT_EQ (instance->getLatencySamples(), 0);
    // No latency and no tail: the host needs no delay compensation and no extra blocks after input
    // stops.
    EXPECT_EQ (instance->getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
    EXPECT_TRUE (instance->hasEditor());
    EXPECT_EQ (instance->getTotalNumInputChannels(), 2);
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 2);
}

// Seven processor parameters in the order the processor declares them, then the Bypass parameter
// added by the VST3 client.
TEST (HostIdentity, SevenParametersThenTheClientsBypass)
{
    auto instance = HostedPlugin::load();
    ASSERT_NE (instance, nullptr);

    const auto& parameters = instance->getParameters();
    const char* names[] = { "Channel", "Drive", "Type", "Noise", "Output", "Oversample", "Mix", "Bypass" };
    ASSERT_EQ (parameters.size(), 8);

    for (int index = 0; index < 8; ++index)
        EXPECT_EQ (parameters[index]->getName (100), names[index]);

    // Compared as pointers: the host's bypass must be the same object as the eighth listed
    // parameter.
    EXPECT_EQ (instance->getBypassParameter(), parameters[7]);

    // The identifiers hosts keep in their automation data: a hash of each parameter's id.
    const struct { const char* name; const char* vst3Id; } ids[] = {
        { "Mix", "108124" }, { "Type", "3575610" }, { "Channel", "738950403" }, { "Bypass", "1652125811" },
    };

    // Each expected number is the identifier hosts store in automation data, so changing a
    // parameter's id string would change it.
    for (const auto& id : ids)
    {
        if (auto* parameter = HostedPlugin::findParameter (*instance, id.name))
        {
            EXPECT_EQ (parameter->getParameterID(), id.vst3Id) << id.name;
        }
    }
}

TEST (HostIdentity, ParameterTextsAsTheHostShowsThem)
{
    auto instance = HostedPlugin::load();
    ASSERT_NE (instance, nullptr);

    // Derived from the cases: Channel has 36 pairs from "1 | 2" to "71 | 72", so 9/35 lands on the
    // tenth step; Type and Oversample have five choices, so 0.25 is the second and 0.5 the third.
    const struct { const char* name; float normalised; const char* text; } cases[] = {
        { "Channel", 0.0f, "1 | 2" }, { "Channel", 9.0f / 35.0f, "19 | 20 " }, { "Channel", 1.0f, "71 | 72" },
        { "Drive", 0.5f, "6.00" }, { "Type", 0.0f, "S" }, { "Type", 0.5f, "A" }, { "Type", 1.0f, "T" },
        { "Noise", 0.25f, "25.00" }, { "Output", 0.0f, "-36.00" }, { "Output", 1.0f, "0.00" },
        { "Oversample", 0.0f, "OFF" }, { "Oversample", 0.25f, "2x" }, { "Oversample", 1.0f, "16x" },
        { "Mix", 1.0f, "100.00" },
    };

    for (const auto& c : cases)
    {
        if (auto* parameter = HostedPlugin::findParameter (*instance, c.name))
        {
            // getText gets room for 100 characters, and its text must match exactly.
            EXPECT_EQ (parameter->getText (c.normalised, 100), c.text) << c.name << " at " << c.normalised;
        }
    }

    for (auto* name : { "Output", "Mix" })
    {
        if (auto* parameter = HostedPlugin::findParameter (*instance, name))
        {
            // Output and Mix both default to the top of their ranges, 0.00 and 100.00 by the texts
            // above.
            EXPECT_EQ (parameter->getDefaultValue(), 1.0f) << name;
        }
    }
}

TEST (HostIdentity, BusLayoutsTheHostMaySet)
{
    auto instance = HostedPlugin::load();
    ASSERT_NE (instance, nullptr);

    using Set = juce::AudioChannelSet;
    // One input bus and one output bus, each holding the given channel set.
    const auto layout = [] (Set in, Set out)
    {
        juce::AudioProcessor::BusesLayout result;
        result.inputBuses.add (in);
        result.outputBuses.add (out);
        return result;
    };

    // Only matching mono or stereo pairs are accepted; mismatched pairs and sets of three or four
    // channels are refused.
    EXPECT_TRUE (instance->checkBusesLayoutSupported (layout (Set::mono(), Set::mono())));
    EXPECT_TRUE (instance->checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
    EXPECT_FALSE (instance->checkBusesLayoutSupported (layout (Set::mono(), Set::stereo())));
    EXPECT_FALSE (instance->checkBusesLayoutSupported (layout (Set::stereo(), Set::mono())));
    EXPECT_FALSE (instance->checkBusesLayoutSupported (layout (Set::createLCR(), Set::createLCR())));
    EXPECT_FALSE (instance->checkBusesLayoutSupported (layout (Set::quadraphonic(), Set::quadraphonic())));
}

TEST (HostIdentity, ModuleInfoPublishesThreeClasses)
{
    const auto info = readModuleInfo();
    EXPECT_EQ (info["Name"].toString(), "Tallowmere");
    EXPECT_EQ (info["Version"].toString(), "1.3.0");
    EXPECT_EQ (info["Factory Info"]["Vendor"].toString(), "Marrowby");

    const auto* classes = info["Classes"].getArray();
    ASSERT_NE (classes, nullptr);
    // Three classes in this order: the audio module, its controller, and a compatibility class.
    ASSERT_EQ (classes->size(), 3);

    const struct { const char* category; const char* cid; const char* subCategory; } expected[] = {
        { "Audio Module Class", "ABCDEF019182FAEB4D727762546C776D", "Fx" },
        { "Component Controller Class", "ABCDEF011234ABCD4D727762546C776D", "Fx" },
        { "Plugin Compatibility Class", "ABCDEF01C0DEF00D4D727762546C776D", "" },
    };

    for (int index = 0; index < 3; ++index)
    {
        const auto& c = classes->getReference (index);
        SCOPED_TRACE (expected[index].category);
        EXPECT_EQ (c["Category"].toString(), expected[index].category);
        EXPECT_EQ (c["CID"].toString(), expected[index].cid);
        EXPECT_EQ (c["Name"].toString(), "Tallowmere");
        EXPECT_EQ (c["Vendor"].toString(), "Marrowby");
        EXPECT_EQ (c["Version"].toString(), "1.3.0");
        EXPECT_EQ (c["SDKVersion"].toString(), "VST 3.7.12");
        // Each class value is read as an int and compared with the expected number.
        EXPECT_EQ (static_cast<int> (c["Class Flags"]), 0);
        EXPECT_EQ (static_cast<int> (c["Cardinality"]), 0x7FFFFFFF);

        juce::StringArray subCategories;
        // A class without a Sub Categories array joins to an empty string, which the compatibility
        // class expects.
        if (const auto* list = c["Sub Categories"].getArray())
            for (const auto& entry : *list)
                subCategories.add (entry.toString());

        EXPECT_EQ (subCategories.joinIntoString ("|"), expected[index].subCategory);
    }
}

TEST (HostIdentity, SharedObjectExportsTheModuleEntryPoints)
{
    const auto symbols = dynamicSymbols (HostedPlugin::sharedObject());
    // A host looks up these three names in the shared object, so each must be among its defined
    // dynamic symbols.
    for (auto* name : { "GetPluginFactory", "ModuleEntry", "ModuleExit" })
        EXPECT_TRUE (symbols.contains (name)) << name;
}
