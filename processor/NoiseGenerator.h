#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Console noise: a leaky random walk, which leans towards low frequencies the way a console's hiss
// and hum do, computed a table at a time and scaled so that every table spans -0.8 to +0.8.
struct NoiseGenerator
{
    NoiseGenerator();

    // Refills the walk and the table from a new walk beginning at start. Keeps the vectors'
    // storage, so refills made on the audio thread allocate nothing.
    void generate (float start);

    // The next noise sample; starts a new table, continuing the old walk, once this one is used up.
    // Inline: the block processing draws one for every sample of every input channel.
    float getNextSample()
    {
        if (readPosition >= table.cend())
            continueWalk();

        currentSample = *readPosition;
        ++readPosition;
        return currentSample;
    }

    void continueWalk();

    juce::Random random;
    std::vector<float> walk;
    std::vector<float> table;
    std::vector<float>::const_iterator readPosition;
    float walkMax = 0.0f;
    float walkMin = 0.0f;
    float currentSample = 0.0f;
    int length = 20000;
    float leak = 0.95f;
};
