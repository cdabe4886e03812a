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
    walk.resize (values);
    table.resize (values);

    // The walk's previous value stays in a register and its extremes are tracked on the way: the
    // recurrence itself is the one thing here that cannot run faster.
    auto previous = start;
    walk[0] = previous;
    walkMin = previous;
    walkMax = previous;

    for (size_t i = 1; i < values; ++i)
    {
        const auto u = random.nextFloat();
        previous = ((previous * leak) + 2.0f * u) - 1.0f;
        walk[i] = previous;
        walkMin = std::min (walkMin, previous);
        walkMax = std::max (walkMax, previous);
    }

    // A walk that never moved has no span to scale by; it stays silent rather than dividing by zero.
    if (! (walkMax > walkMin))
    {
        std::fill (table.begin(), table.end(), 0.0f);
        return;
    }

    const auto lowest = walkMin;
    const auto span = walkMax - walkMin;

    for (size_t i = 0; i < values; ++i)
    {
        const auto s = (((walk[i] - lowest) * 2.0f) / span) - 1.0f;
        table[i] = static_cast<float> (static_cast<double> (s) * 0.8);
    }
}

void NoiseGenerator::continueWalk()
{
    const auto start = random.nextFloat() + walk.back();
    generate (start);
    readPosition = table.cbegin();
}
