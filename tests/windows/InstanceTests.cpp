// One instance driven as a VST3 host drives it: its parameters, its processing and its state.
#include "PluginParameters.h"
#include "WindowsModule.h"

#include "pluginterfaces/vst/ivstunits.h"
#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/utility/stringconvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace Steinberg;

namespace
{
    // JUCE's VST3 parameter identifier: a 31-bit hash of the parameter's identifier string.
    Vst::ParamID juceParameterId (const std::string& identifier)
    {
        uint32 hash = 0;

        for (auto c : identifier)
            hash = hash * 31u + (uint32) (unsigned char) c;

        return hash & 0x7fffffffu;
    }

    double rms (const std::vector<float>& samples)
    {
        double sum = 0.0;

        for (auto s : samples)
            sum += (double) s * (double) s;

        return std::sqrt (sum / (double) samples.size());
    }

    AudioChannels sine (int numChannels, double frequency, double amplitude, size_t numSamples)
    {
        AudioChannels audio ((size_t) numChannels, std::vector<float> (numSamples));

        for (auto& channel : audio)
            for (size_t i = 0; i < numSamples; ++i)
                channel[i] = (float) (amplitude * std::sin (6.283185307179586 * frequency * (double) i / 48000.0));

        return audio;
    }

    std::string stateBytes (MemoryStream& stream)
    {
        return std::string (stream.getData(), (size_t) stream.getSize());
    }
}

TEST (Instance, ListsTheSevenParametersThenTheBypass)
{
    auto module = WindowsModule::loadAndEnter();
    ASSERT_NE (module, nullptr);
    auto instance = WindowsModule::createInstance (*module, 2);
    ASSERT_NE (instance, nullptr);

    const std::pair<const char*, const char*> expected[] = {
        { "channel", "Channel" }, { "drive", "Drive" }, { "type", "Type" }, { "noise", "Noise" },
        { "output", "Output" }, { "oversample", "Oversample" }, { "mix", "Mix" }
    };

    auto parameters = instance->getParameters();
    ASSERT_EQ (parameters.size(), 8u);

    for (size_t i = 0; i < 7; ++i)
    {
        SCOPED_TRACE (expected[i].second);
        EXPECT_EQ (Vst::StringConvert::convert (parameters[i].title), expected[i].second);
        EXPECT_EQ (parameters[i].id, juceParameterId (expected[i].first));
        EXPECT_EQ (parameters[i].unitId, Vst::kRootUnitId);
        EXPECT_EQ (parameters[i].flags & Vst::ParameterInfo::kIsBypass, 0);
    }

    EXPECT_EQ (juceParameterId ("mix"), 108124u);
    EXPECT_EQ (juceParameterId ("type"), 3575610u);

    const auto& bypass = parameters.back();
    EXPECT_EQ (Vst::StringConvert::convert (bypass.title), "Bypass");
    EXPECT_EQ (bypass.id, 0x62797073u); // "byps"
    EXPECT_NE (bypass.flags & Vst::ParameterInfo::kIsBypass, 0);
    EXPECT_EQ (bypass.defaultNormalizedValue, 0.0);
}

// A sine through each console type at unity drive, output and full mix comes out finite and at
// roughly the level that went in, in mono and in stereo.
TEST (Instance, ProcessesASineThroughEachConsoleTypeInMonoAndStereo)
{
    auto module = WindowsModule::loadAndEnter();
    ASSERT_NE (module, nullptr);

    for (int numChannels : { 1, 2 })
    {
        for (int type = 0; type < 5; ++type)
        {
            SCOPED_TRACE (std::to_string (numChannels) + " channel(s), console type " + std::to_string (type));
            auto instance = WindowsModule::createInstance (*module, numChannels);
            ASSERT_NE (instance, nullptr);

            ParameterChanges changes;
            const auto typeId = WindowsModule::parameterId (*instance, "Type");
            changes.set (typeId, PluginParameters::toNormalised ("Type", type));

            const auto input = sine (numChannels, 1000.0, 0.1, 24000);
            const auto output = instance->render (input, 512, changes);
            ASSERT_EQ (output.size(), input.size());

            for (size_t channel = 0; channel < output.size(); ++channel)
            {
                for (auto sample : output[channel])
                    ASSERT_TRUE (std::isfinite (sample));

                const auto levelDb = 20.0 * std::log10 (rms (output[channel]) / rms (input[channel]));
                EXPECT_NEAR (levelDb, 0.0, 6.0) << "channel " << channel;
            }
        }
    }
}

TEST (Instance, StateSavedFromOneInstanceRestoresIntoANewOne)
{
    auto module = WindowsModule::loadAndEnter();
    ASSERT_NE (module, nullptr);
    auto original = WindowsModule::createInstance (*module, 2);
    ASSERT_NE (original, nullptr);

    const std::pair<const char*, double> settings[] = {
        { "Channel", 9.0 }, { "Drive", 7.5 }, { "Type", 3.0 }, { "Noise", 12.5 }, { "Output", -6.0 },
        { "Oversample", 4.0 }, { "Mix", 40.0 }, { "Bypass", 1.0 }
    };

    ParameterChanges changes;

    for (auto& [title, plain] : settings)
    {
        const auto id = WindowsModule::parameterId (*original, title);
        changes.set (id, PluginParameters::toNormalised (title, plain));
    }

    original->render (sine (2, 100.0, 0.1, 512), 512, changes);

    MemoryStream saved;
    ASSERT_TRUE (original->saveState (saved));

    auto restored = WindowsModule::createInstance (*module, 2);
    ASSERT_NE (restored, nullptr);
    MemoryStream defaults;
    ASSERT_TRUE (restored->saveState (defaults));
    ASSERT_NE (stateBytes (defaults), stateBytes (saved));

    ASSERT_TRUE (restored->restoreState (saved));

    for (auto& [title, plain] : settings)
    {
        SCOPED_TRACE (title);
        const auto id = WindowsModule::parameterId (*restored, title);
        EXPECT_NEAR (restored->getController().getParamNormalized (id), PluginParameters::toNormalised (title, plain), 1.0e-6);
    }

    MemoryStream savedAgain;
    ASSERT_TRUE (restored->saveState (savedAgain));
    EXPECT_EQ (stateBytes (savedAgain), stateBytes (saved));
}
