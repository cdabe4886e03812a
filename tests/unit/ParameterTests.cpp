/*
 * Pins the parameter layout as hosts see it: seven parameters in a fixed order with ids, names,
 * ranges, steps and defaults. It also covers the id and name constants, the channel choice texts,
 * the processor's type and oversample name lists, and the NameListText functions that turn a
 * whole-number value into a list entry and back. Each expectedParameters row carries both the
 * plain default and its normalised form, so getDefaultValue, getValue and convertFrom0to1 are
 * checked against each other.
 */
#include "processor/NameListText.h"
#include "processor/ParameterIds.h"
#include "processor/TallowmereAudioProcessor.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
    struct ExpectedParameter
    {
        const char* id;
        const char* name;
        // normalisedDefault is (defaultValue - start) / (end - start). For example, output's 0 in
        // [-36, 0] gives 1, and mix's 100 in [0, 100] gives 1.
        float start, end, interval, defaultValue, normalisedDefault;
    };

    const ExpectedParameter expectedParameters[] = {
        { "channel", "Channel", 0.0f, 35.0f, 1.0f, 0.0f, 0.0f },
        { "drive", "Drive", 0.0f, 12.0f, 0.01f, 0.0f, 0.0f },
        { "type", "Type", 0.0f, 4.0f, 1.0f, 0.0f, 0.0f },
        { "noise", "Noise", 0.0f, 100.0f, 0.01f, 0.0f, 0.0f },
        { "output", "Output", -36.0f, 0.0f, 0.01f, 0.0f, 1.0f },
        { "oversample", "Oversample", 0.0f, 4.0f, 1.0f, 0.0f, 0.0f },
        { "mix", "Mix", 0.0f, 100.0f, 0.01f, 100.0f, 1.0f },
    };

    // Looks a parameter up by id and reports the id when the lookup comes back null.
    juce::RangedAudioParameter& parameter (TallowmereAudioProcessor& processor, const juce::String& id)
    {
        auto* p = processor.parameters.getParameter (id);
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }
}

TEST (Parameters, ListInLayoutOrderWithNamesRangesAndDefaults)
{
    TallowmereAudioProcessor processor;
    const auto& list = processor.getParameters();
    // Seven, one per expectedParameters row; list index must match row index.
    ASSERT_EQ (list.size(), 7);

    for (int index = 0; index < 7; ++index)
    {
        const auto& expected = expectedParameters[index];
        SCOPED_TRACE (expected.id);
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (list[index]);
        ASSERT_NE (p, nullptr);

        EXPECT_EQ (p->getParameterID(), expected.id);
        EXPECT_EQ (p->getVersionHint(), 1);
        EXPECT_EQ (p->getName (100), expected.name);
        EXPECT_EQ (p->getLabel(), "");
        EXPECT_EQ (p->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_FALSE (p->isMetaParameter());

        const auto& range = p->getNormalisableRange();
        EXPECT_EQ (range.start, expected.start);
        EXPECT_EQ (range.end, expected.end);
        EXPECT_EQ (range.interval, expected.interval);
        // Skew 1 with no symmetric skew makes the mapping linear, which the normalisedDefault
        // formula relies on.
        EXPECT_EQ (range.skew, 1.0f);
        EXPECT_FALSE (range.symmetricSkew);

        EXPECT_EQ (p->getDefaultValue(), expected.normalisedDefault);
        EXPECT_EQ (p->getValue(), expected.normalisedDefault);
        EXPECT_EQ (p->convertFrom0to1 (p->getValue()), expected.defaultValue);
    }

    // Channel is the only choice parameter. Type and oversample are floats with step 1 that show
    // names through their text functions.
    EXPECT_NE (dynamic_cast<juce::AudioParameterChoice*> (list[0]), nullptr);
    for (int index = 1; index < 7; ++index)
        EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (list[index]), nullptr) << index;
}

TEST (Parameters, IdentifierAndNameConstants)
{
    const juce::String* constants[] = { &channelId, &channelName, &driveId, &driveName, &typeId, &typeName,
                                        &noiseId, &noiseName, &outputId, &outputName, &oversampleId,
                                        &oversampleName, &mixId, &mixName };
    const char* texts[] = { "channel", "Channel", "drive", "Drive", "type", "Type", "noise", "Noise",
                            "output", "Output", "oversample", "Oversample", "mix", "Mix" };

    // Constants and texts are paired by position in the two arrays.
    for (size_t i = 0; i < std::size (texts); ++i)
        EXPECT_EQ (*constants[i], texts[i]);
}

TEST (Parameters, ChannelChoicesNameTheConsoleChannelPairs)
{
    TallowmereAudioProcessor processor;
    auto* channel = dynamic_cast<juce::AudioParameterChoice*> (processor.parameters.getParameter (channelId));
    ASSERT_NE (channel, nullptr);

    const auto& choices = channel->choices;
    ASSERT_EQ (choices.size(), 36);
    EXPECT_EQ (choices[0], "1 | 2");
    EXPECT_EQ (choices[8], "17 | 18");
    // Pair 9 is the only entry with a trailing blank, which is why the loop below skips it.
    EXPECT_EQ (choices[9], "19 | 20 ");
    EXPECT_EQ (choices[10], "21 | 22");
    EXPECT_EQ (choices[35], "71 | 72");

    for (int p = 0; p < 36; ++p)
    {
        if (p != 9)
        {
            // Pair p names console channels 2p+1 and 2p+2, for example p = 17 gives "35 | 36".
            EXPECT_EQ (choices[p], juce::String (2 * p + 1) + " | " + juce::String (2 * p + 2));
        }
    }

    // A host that types the text of pair 9 must type its trailing blank too.
    const juce::RangedAudioParameter& asHostSeesIt = *channel;
    EXPECT_EQ (asHostSeesIt.convertFrom0to1 (asHostSeesIt.getValueForText ("19 | 20 ")), 9.0f);
    // Without the blank the text matches no choice and the value falls back to index 0.
    EXPECT_EQ (asHostSeesIt.convertFrom0to1 (asHostSeesIt.getValueForText ("19 | 20")), 0.0f);
    EXPECT_EQ (asHostSeesIt.convertFrom0to1 (asHostSeesIt.getValueForText ("71 | 72")), 35.0f);
}

TEST (Parameters, NameListsOfTheProcessor)
{
    TallowmereAudioProcessor processor;
    // List position is the parameter's whole-number value, so type 3 shows "W" and oversample 4
    // shows "16x".
    EXPECT_EQ (processor.typeNames, juce::StringArray ({ "S", "N", "A", "W", "T" }));
    EXPECT_EQ (processor.oversampleNames, juce::StringArray ({ "OFF", "2x", "4x", "8x", "16x" }));
}

TEST (TextFunctions, ValueToTextTruncatesAndGivesEmptyOutOfRange)
{
    const juce::StringArray types { "S", "N", "A", "W", "T" };
    // Values truncate toward zero: 2.9 gives index 2 ("A"), -0.5 gives 0 ("S"), 4.5 gives 4 ("T").
    // 5 and -1 fall outside the list and give empty text, as do NaN, the infinities and values
    // beyond int range.
    const struct { float value; const char* text; } cases[] = {
        { 0.0f, "S" }, { 3.0f, "W" }, { 4.0f, "T" }, { 2.9f, "A" }, { -0.5f, "S" }, { 0.9f, "S" },
        { 5.0f, "" }, { -1.0f, "" }, { 4.5f, "T" },
        { std::numeric_limits<float>::quiet_NaN(), "" },
        { std::numeric_limits<float>::infinity(), "" },
        { -std::numeric_limits<float>::infinity(), "" },
        { 3.0e9f, "" }, { -3.0e9f, "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (NameListText::valueToText (types, c.value), c.text) << c.value;
}

TEST (TextFunctions, TextToValueMatchesExactlyOrGivesZero)
{
    const juce::StringArray types { "S", "N", "A", "W", "T" };
    const juce::StringArray factors { "OFF", "2x", "4x", "8x", "16x" };
    // Matching is exact, including case and spaces. A miss gives 0, the same value as the first
    // entry.
    const struct { const juce::StringArray& names; const char* text; float value; } cases[] = {
        { types, "W", 3.0f }, { types, "T", 4.0f }, { types, "S", 0.0f },
        { types, "w", 0.0f }, { types, " W", 0.0f }, { types, "W ", 0.0f }, { types, "", 0.0f },
        { factors, "16x", 4.0f }, { factors, "2x", 1.0f }, { factors, "16X", 0.0f },
        { factors, "off", 0.0f }, { factors, "4", 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_EQ (NameListText::textToValue (c.names, c.text), c.value) << c.text;
}

TEST (TextFunctions, ParametersShowAndReadTheirNames)
{
    TallowmereAudioProcessor processor;
    auto& type = parameter (processor, typeId);
    auto& oversample = parameter (processor, oversampleId);

    EXPECT_EQ (type.getText (0.0f, 0), "S");
    // 0.75 of the 0 to 4 range is 3, the index of "W".
    EXPECT_EQ (type.getText (0.75f, 0), "W");
    EXPECT_EQ (type.getText (1.0f, 0), "T");
    EXPECT_EQ (type.getText (0.625f, 0), "W"); // 2.5 snaps up to 3
    EXPECT_EQ (oversample.getText (0.0f, 1), "OFF"); // the maximum length is ignored
    EXPECT_EQ (oversample.getText (1.0f, 0), "16x");

    // "A" is index 2, so normalised 2/4 = 0.5. Unknown text gives 0.
    EXPECT_EQ (type.getValueForText ("A"), 0.5f);
    EXPECT_EQ (type.getValueForText ("x"), 0.0f);
    // "8x" is index 3 of 0 to 4, so 0.75.
    EXPECT_EQ (oversample.getValueForText ("8x"), 0.75f);

    auto& mix = parameter (processor, mixId);
    // Float parameters show two decimals at maximum length 0; a maximum length of 3 cuts "100.00"
    // to "100".
    EXPECT_EQ (mix.getText (1.0f, 0), "100.00");
    EXPECT_EQ (mix.getText (1.0f, 3), "100");
    EXPECT_EQ (parameter (processor, outputId).getText (1.0f, 0), "0.00");
}

TEST (TextFunctions, HostValuesBetweenWholeNumbersSnap)
{
    TallowmereAudioProcessor processor;
    auto& type = parameter (processor, typeId);

    type.setValueNotifyingHost (0.625f); // 2.5
    EXPECT_EQ (processor.parameters.getRawParameterValue (typeId)->load(), 3.0f);
    type.setValueNotifyingHost (0.3f); // 1.2
    // 1.2 snaps down to 1, so snapping goes to the nearest whole number and is stored in the raw
    // value.
    EXPECT_EQ (processor.parameters.getRawParameterValue (typeId)->load(), 1.0f);
}
