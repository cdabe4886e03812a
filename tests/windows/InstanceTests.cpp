// One instance driven as a VST3 host drives it: its parameters, its processing and its state.
#include "PluginParameters.h"
#include "WindowsModule.h"

#include "pluginterfaces/vst/ivstunits.h"
#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/utility/stringconvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace Steinberg;

namespace
{
    // JUCE's VST3 parameter identifier: a 31-bit hash of the parameter's identifier string.
    Vst::ParamID juceParameterId (const std::string& identifier)
    {
        // Unsigned 32-bit arithmetic wraps modulo 2^32 rather than overflowing; for "mix" (bytes
        // 109, 105, 120) the hash runs 109, 3484, 108124.
        uint32 hash = 0;

        // The cast to unsigned char keeps bytes above 127 from sign-extending into the hash.
        for (auto c : identifier)
            hash = hash * 31u + (uint32) (unsigned char) c;

        // Clearing the top bit leaves a 31-bit id.
        return hash & 0x7fffffffu;
    }

    // The level from the given sample on.
    double rms (const std::vector<float>& samples, size_t start = 0)
    {
        double sum = 0.0;

        for (size_t i = start; i < samples.size(); ++i)
            sum += (double) samples[i] * (double) samples[i];

        // Averages over the samples.size() - start samples from start on; with none left this is 0
        // / 0, which gives NaN.
        return std::sqrt (sum / (double) (samples.size() - start));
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
        // Copies the raw bytes so two states compare byte for byte, embedded zeros included.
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
    // Seven plug-in parameters, with the host bypass last.
    ASSERT_EQ (parameters.size(), 8u);

    for (size_t i = 0; i < 7; ++i)
    {
        SCOPED_TRACE (expected[i].second);
        EXPECT_EQ (Vst::StringConvert::convert (parameters[i].title), expected[i].second);
        // Ids come from the lower-case identifier, not from the title.
        EXPECT_EQ (parameters[i].id, juceParameterId (expected[i].first));
        EXPECT_EQ (parameters[i].unitId, Vst::kRootUnitId);
        EXPECT_EQ (parameters[i].flags & Vst::ParameterInfo::kIsBypass, 0);
    }

    // Pins the hash itself to known values, so a hash that merely agrees with itself cannot pass.
    EXPECT_EQ (juceParameterId ("mix"), 108124u);
    EXPECT_EQ (juceParameterId ("type"), 3575610u);

    const auto& bypass = parameters.back();
    EXPECT_EQ (Vst::StringConvert::convert (bypass.title), "Bypass");
    // The bypass id is a fixed four-character code, not a hash.
    EXPECT_EQ (bypass.id, 0x62797073u); // "byps"
    EXPECT_NE (bypass.flags & Vst::ParameterInfo::kIsBypass, 0);
    // Defaults to 0 so a new instance starts unbypassed.
    EXPECT_EQ (bypass.defaultNormalizedValue, 0.0);
}

// A quiet sine through each console type, mono and stereo: finite output near the input's level
// at unity drive and output, 12 dB louder at 12 dB of drive (the saturation is all but linear
// this quiet), and exactly 12 dB softer at an output of -12 dB.
TEST (Instance, ProcessesASineThroughEachConsoleTypeAtTheDriveAndOutputLevelsSet)
{
    auto module = WindowsModule::loadAndEnter();
    ASSERT_NE (module, nullptr);
    constexpr int blockSize = 512;

    // Drive and output move one smoothing step per block, for nine blocks at 48 kHz.
    constexpr size_t settled = 16 * blockSize;

    for (int numChannels : { 1, 2 })
    {
        // Amplitude 0.01 is -40 dB full scale; 24000 samples is half a second.
        const auto input = sine (numChannels, 1000.0, 0.01, 24000);

        for (int type = 0; type < 5; ++type)
        {
            SCOPED_TRACE (std::to_string (numChannels) + " channel(s), console type " + std::to_string (type));

            const auto renderWith = [&] (double drive, double outputLevel)
            {
                // A fresh instance per render keeps smoothing state from carrying over; a null
                // instance yields no channels, which the size checks below catch.
                auto instance = WindowsModule::createInstance (*module, numChannels);

                if (instance == nullptr)
                    return AudioChannels {};

                ParameterChanges changes;
                const std::pair<const char*, double> settings[] = { { "Type", type }, { "Drive", drive }, { "Output", outputLevel } };

                for (auto& [title, plain] : settings)
                    changes.set (WindowsModule::parameterId (*instance, title), PluginParameters::toNormalised (title, plain));

                return instance->render (input, blockSize, changes);
            };

            // Drive 0 and output 0 serve as the unity reference for both comparisons.
            const auto unity = renderWith (0.0, 0.0);
            const auto driven = renderWith (12.0, 0.0);
            const auto softer = renderWith (0.0, -12.0);
            ASSERT_EQ (unity.size(), input.size());
            ASSERT_EQ (driven.size(), input.size());
            ASSERT_EQ (softer.size(), input.size());

            for (size_t channel = 0; channel < input.size(); ++channel)
            {
                SCOPED_TRACE ("channel " + std::to_string (channel));

                for (auto* output : { &unity, &driven, &softer })
                    for (auto sample : (*output)[channel])
                        ASSERT_TRUE (std::isfinite (sample));

                const auto unityDb = 20.0 * std::log10 (rms (unity[channel], settled) / rms (input[channel], settled));
                const auto driveDb = 20.0 * std::log10 (rms (driven[channel], settled) / rms (unity[channel], settled));
                // The unity tolerance is loose because a console type may colour the level; the
                // drive step is measured against unity, so it stays tight.
                EXPECT_NEAR (unityDb, 0.0, 4.0);
                EXPECT_NEAR (driveDb, 12.0, 0.1);

                // The output gain comes last, so once settled the two renders differ by the gain alone.
                const auto gain = std::pow (10.0, -12.0 / 20.0);
                double largestError = 0.0;

                for (size_t i = settled; i < input[channel].size(); ++i)
                    largestError = std::fmax (largestError, std::fabs (softer[channel][i] - gain * unity[channel][i]));

                // 1e-8 is a millionth of the input's peak amplitude.
                EXPECT_LT (largestError, 1.0e-6 * 0.01);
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

    // One block is rendered so the changes reach the processor before the state is saved.
    original->render (sine (2, 100.0, 0.1, 512), 512, changes);

    MemoryStream saved;
    ASSERT_TRUE (original->saveState (saved));

    auto restored = WindowsModule::createInstance (*module, 2);
    ASSERT_NE (restored, nullptr);
    MemoryStream defaults;
    ASSERT_TRUE (restored->saveState (defaults));
    // Guards against settings that equal the defaults, which would let a restore that does nothing
    // still pass.
    ASSERT_NE (stateBytes (defaults), stateBytes (saved));

    ASSERT_TRUE (restored->restoreState (saved));

    for (auto& [title, plain] : settings)
    {
        SCOPED_TRACE (title);
        const auto id = WindowsModule::parameterId (*restored, title);
        // Read through the controller, so the restore must reach it as well as the processor.
        EXPECT_NEAR (restored->getController().getParamNormalized (id), PluginParameters::toNormalised (title, plain), 1.0e-6);
    }

    MemoryStream savedAgain;
    ASSERT_TRUE (restored->saveState (savedAgain));
    // A byte-equal second save shows nothing was lost or reordered in the round trip.
    EXPECT_EQ (stateBytes (savedAgain), stateBytes (saved));
}

// A host's faulty automation lane sends NaN, through the audio thread's parameter changes and
// through the controller: the parameter keeps its value, the sound does not change and the
// controller goes on reporting the value the parameter has.
TEST (Instance, ValueThatIsNotANumberIsRefusedByEveryParameter)
{
    auto module = WindowsModule::loadAndEnter();
    ASSERT_NE (module, nullptr);
    const auto input = sine (2, 1000.0, 0.1, 4096);
    const auto notANumber = std::numeric_limits<double>::quiet_NaN();

    for (const std::string faulty : { "Channel", "Drive", "Type", "Noise", "Output", "Oversample", "Mix" })
    {
        SCOPED_TRACE (faulty);

        // The noise differs from instance to instance; its own case mixes fully dry, where noise
        // turned NaN would still make every sample NaN.
        const auto noiseCase = faulty == "Noise";
        const std::pair<const char*, double> settings[] = {
            { "Channel", 17.0 }, { "Drive", 7.5 }, { "Type", 3.0 }, { "Noise", noiseCase ? 40.0 : 0.0 },
            { "Output", -6.0 }, { "Oversample", 2.0 }, { "Mix", noiseCase ? 0.0 : 60.0 }
        };

        std::vector<AudioChannels> renders;

        // Two identical instances: the first renders without the fault as reference, the second
        // receives NaN.
        for (const auto sendNaN : { false, true })
        {
            auto instance = WindowsModule::createInstance (*module, 2);
            ASSERT_NE (instance, nullptr);

            ParameterChanges changes;
            for (auto& [title, plain] : settings)
            {
                const auto id = WindowsModule::parameterId (*instance, title);
                changes.set (id, PluginParameters::toNormalised (title, plain));
                // The controller is set too, so reported below reflects these settings rather than
                // the defaults.
                instance->getController().setParamNormalized (id, PluginParameters::toNormalised (title, plain));
            }
            instance->render (input, 512, changes);

            ParameterChanges fault;
            const auto id = WindowsModule::parameterId (*instance, faulty);
            // Read before any NaN is sent, to compare against afterwards.
            const auto reported = instance->getController().getParamNormalized (id);

            if (sendNaN)
            {
                fault.set (id, notANumber);
                instance->getController().setParamNormalized (id, notANumber);
                EXPECT_EQ (instance->getController().getParamNormalized (id), reported);
            }

            // In the reference case fault stays empty, so both instances render the same number of
            // blocks with the same input.
            renders.push_back (instance->render (input, 512, fault));
        }

        // Exact equality: a refused NaN must leave every sample unchanged, not merely close.
        EXPECT_TRUE (renders[1] == renders[0]);
    }
}
