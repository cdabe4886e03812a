#pragma once

// One peak band of the console model, for both sides and all five console types:
// the first index is the side (0 left, 1 right), the second the console type (0 to 4).
struct PeakBandSettings
{
    float bandFrequency[2][5];
    float bandQ[2][5];
    float bandGain[2][5];
};
