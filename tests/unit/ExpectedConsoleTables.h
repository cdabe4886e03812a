#pragma once

// The console's settings as the tests expect to find them in ConsoleChannelModel, written out
// in the model's own storage order: per-channel lists by console channel, peak bands [band][side][type].
namespace ExpectedConsoleTables
{
    constexpr int numEntries = 72;
    constexpr int numBands = 5;
    constexpr int numTypes = 5;

    extern const double channelLevelDb[numEntries];
    extern const double highPassFrequency[numEntries];
    extern const double shelfFrequency[numEntries];
    extern const double shelfQ[numEntries];
    extern const double shelfGain[numEntries];

    extern const float bandFrequency[numBands][2][numTypes];
    extern const float bandQ[numBands][2][numTypes];
    extern const float bandGain[numBands][2][numTypes];
}
