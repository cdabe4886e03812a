#include "processor/NoiseGenerator.h"

#include <algorithm>

NoiseGenerator::NoiseGenerator()
{
    generate (random.nextFloat());
    readPosition = table.cbegin();
}

void NoiseGenerator::generate (float start)
{
    const auto values = static_cast<size_t> (length) + 1;
    walk.clear();
    table.clear();
    walk.reserve (values);
    table.reserve (values);

    walk.push_back (start);

    for (int step = 0; step < length; ++step)
    {
        const auto u = random.nextFloat();
        walk.push_back (((walk.back() * leak) + 2.0f * u) - 1.0f);
    }

    const auto [lowest, highest] = std::minmax_element (walk.cbegin(), walk.cend());
    walkMin = *lowest;
    walkMax = *highest;

    // A walk that never moved has no span to scale by; it stays silent rather than dividing by zero.
    if (! (walkMax > walkMin))
    {
        table.assign (values, 0.0f);
        return;
    }

    for (const auto w : walk)
    {
        const auto s = (((w - walkMin) * 2.0f) / (walkMax - walkMin)) - 1.0f;
        table.push_back (static_cast<float> (static_cast<double> (s) * 0.8));
    }
}

float NoiseGenerator::getNextSample()
{
    if (readPosition >= table.cend())
    {
        const auto start = random.nextFloat() + walk.back();
        generate (start);
        readPosition = table.cbegin();
    }

    currentSample = *readPosition;
    ++readPosition;
    return currentSample;
}
