#pragma once

// The situation every benchmark of the signal path measures, and the names that tie the plug-in's
// figures to their floors.
namespace BenchmarkSettings
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int channels = 2;
    constexpr int filtersPerSide = 7;

    inline constexpr const char* processBlockName = "ProcessBlock";
    inline constexpr const char* oversamplerFloorName = "OversamplerFloor";
    inline constexpr const char* tanhFloorName = "TanhFloor";
    inline constexpr const char* biquadFloorName = "BiquadFloor";
}
