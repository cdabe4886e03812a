/*
 * Checks the model's constant tables and its state before prepare is called. The per-entry tables
 * and the peak band settings (by band, side and type) are compared bit for bit with the expected
 * doubles rounded to float. A further test requires each smoothed value to start at zero and jump
 * straight to a new target while the model is unprepared.
 */
#include "processor/ConsoleChannelModel.h"
#include "unit/ExpectedConsoleTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
    // Compared by bit pattern, so the sign of a stored zero counts too.
    bool isStoredAs (float stored, float expected)
    {
        // With memcmp, 0.0 and -0.0 differ, and a NaN would only match a NaN with the same bits.
        return std::memcmp (&stored, &expected, sizeof (float)) == 0;
    }
}

TEST (ConsoleTables, HoldEveryChannelEntryAsTheNearestFloat)
{
    namespace Expected = ExpectedConsoleTables;
    const ConsoleChannelModel model;

    // Each row refers to the model's own array, so the checks read the stored values in place.
    const struct { const char* name; const juce::Array<float>& stored; const double* expected; } tables[] = {
        { "channelLevelDb", model.channelLevelDb, Expected::channelLevelDb },
        { "highPassFrequency", model.highPassFrequency, Expected::highPassFrequency },
        { "shelfFrequency", model.shelfFrequency, Expected::shelfFrequency },
        { "shelfQ", model.shelfQ, Expected::shelfQ },
        { "shelfGain", model.shelfGain, Expected::shelfGain },
    };

    for (const auto& table : tables)
    {
        // ASSERT ends the test on a size mismatch, before the loop could read past the end of
        // either array.
        ASSERT_EQ (table.stored.size(), Expected::numEntries) << table.name;

        for (int entry = 0; entry < Expected::numEntries; ++entry)
            EXPECT_TRUE (isStoredAs (table.stored.getReference (entry), static_cast<float> (table.expected[entry])))
                << table.name << " entry " << entry << ": " << table.stored[entry];
    }

    // Entry 54 must also carry a set sign bit, so it is negative or a negative zero.
    EXPECT_TRUE (std::signbit (model.channelLevelDb[54]));
}

TEST (ConsoleTables, HoldEveryPeakBandBySideAndType)
{
    namespace Expected = ExpectedConsoleTables;
    const ConsoleChannelModel model;

    for (int band = 0; band < Expected::numBands; ++band)
    {
        const auto& settings = model.bandSettings[static_cast<size_t> (band)];

        for (int side = 0; side < 2; ++side)
        {
            for (int type = 0; type < Expected::numTypes; ++type)
            {
                // Bands are reported counting from one, sides and types from zero.
                SCOPED_TRACE (testing::Message() << "band " << band + 1 << " side " << side << " type " << type);
                EXPECT_TRUE (isStoredAs (settings.bandFrequency[side][type], Expected::bandFrequency[band][side][type]));
                EXPECT_TRUE (isStoredAs (settings.bandQ[side][type], Expected::bandQ[band][side][type]));
                EXPECT_TRUE (isStoredAs (settings.bandGain[side][type], Expected::bandGain[band][side][type]));
            }
        }
    }
}

TEST (ConsoleTables, ModelStartsUnpreparedWithValuesThatJumpToTheirTargets)
{
    ConsoleChannelModel model;
    // The unprepared model reports 44100 as its sample rate.
    EXPECT_EQ (model.sampleRate, 44100.0f);

    for (auto* smoothed : { &model.channelSmoothed, &model.driveSmoothed, &model.typeSmoothed,
                            &model.noiseSmoothed, &model.outputSmoothed })
    {
        EXPECT_FALSE (smoothed->isSmoothing());
        EXPECT_EQ (smoothed->getNextValue(), 0.0f);

        // The test requires an unprepared value to take the target at once, with no ramp started.
        smoothed->setTargetValue (3.0f);
        EXPECT_FALSE (smoothed->isSmoothing());
        EXPECT_EQ (smoothed->getNextValue(), 3.0f);
    }
}
