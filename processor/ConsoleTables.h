#pragma once

// The measured settings of the modelled console, kept as the literal rows they were taken
// down in; ConsoleChannelModel copies them into its own tables when it is built.
namespace ConsoleTables
{
    constexpr int numChannelPairs = 36;
    constexpr int numConsoleTypes = 5;
    constexpr int numPeakBands = 5;

    // One channel pair of the console: index 0 of each field is its left (odd-numbered)
    // channel, index 1 its right (even-numbered) channel.
    struct ChannelPairRow
    {
        double levelDb[2];
        double highPassFrequency[2];
        double shelfFrequency[2];
        double shelfQ[2];
        double shelfGain[2];
    };

    // One peak band: each quantity holds, per console type S, N, A, W, T, its left and right value.
    struct PeakBandRows
    {
        float frequency[numConsoleTypes][2];
        float q[numConsoleTypes][2];
        float gain[numConsoleTypes][2];
    };

    extern const ChannelPairRow channelPairs[numChannelPairs];
    extern const PeakBandRows peakBands[numPeakBands];
}
