/*
 * Tests NoiseGenerator through its members: the raw walk, the scaled table, walkMin and walkMax,
 * the read position and the random source. Tests reseed generator.random and a twin juce::Random
 * with the same seed, so expectedWalk can replay the walk and the result can be compared exactly.
 * The table must map the walk linearly onto -0.8 to 0.8, with both ends reached exactly.
 * getNextSample reads the table in order. Past the end it regenerates in place, starting from the
 * last raw walk value plus a fresh random float.
 */
#include "processor/NoiseGenerator.h"
#include "unit/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
    // A start value plus the 20000 steps that expectedWalk appends.
    constexpr size_t tableSize = 20001;

    // The walk the generator must produce from a given start, replayed from a twin of its random source.
    std::vector<float> expectedWalk (juce::Random& twin, float start)
    {
        std::vector<float> walk { start };

        for (int step = 0; step < 20000; ++step)
            walk.push_back (((walk.back() * 0.95f) + 2.0f * twin.nextFloat()) - 1.0f);

        return walk;
    }
}

TEST (NoiseGenerator, EveryTableSpansExactlyMinusToPlusPointEight)
{
    NoiseGenerator generator;
    ASSERT_EQ (generator.walk.size(), tableSize);
    ASSERT_EQ (generator.table.size(), tableSize);
    // The constructor's start must only lie in [0, 1), as nextFloat gives.
    EXPECT_GE (generator.walk.front(), 0.0f);
    EXPECT_LT (generator.walk.front(), 1.0f);

    // Indices rather than values, so the table entries at the walk's extremes can be checked for
    // exact equality with the ends.
    const auto lowest = std::min_element (generator.walk.begin(), generator.walk.end()) - generator.walk.begin();
    const auto highest = std::max_element (generator.walk.begin(), generator.walk.end()) - generator.walk.begin();
    EXPECT_EQ (generator.table[(size_t) lowest], -0.8f);
    EXPECT_EQ (generator.table[(size_t) highest], 0.8f);

    // The scaling keeps the walk's order: a higher walk value never gives a lower sample.
    std::vector<size_t> order (tableSize);
    for (size_t i = 0; i < tableSize; ++i)
        order[i] = i;
    // Sorting indices by walk value and then requiring a non-decreasing table checks that the
    // scaling keeps order, even when walk values repeat.
    std::sort (order.begin(), order.end(), [&] (size_t a, size_t b) { return generator.walk[a] < generator.walk[b]; });
    for (size_t i = 1; i < tableSize; ++i)
        ASSERT_LE (generator.table[order[i - 1]], generator.table[order[i]]);

    // The first read after construction returns table[0], so construction leaves the read position
    // at the start.
    EXPECT_EQ (generator.getNextSample(), generator.table[0]);
}

TEST (NoiseGenerator, WalkIsTheLeakyRecurrenceScaledThroughDouble)
{
    NoiseGenerator generator;
    generator.random.setSeed (1234);
    juce::Random twin (1234);

    generator.generate (0.25f);

    // Exact vector equality: the generator must do the same float operations in the same order as
    // expectedWalk.
    EXPECT_EQ (generator.walk, expectedWalk (twin, 0.25f));
    EXPECT_EQ (generator.walkMin, *std::min_element (generator.walk.begin(), generator.walk.end()));
    EXPECT_EQ (generator.walkMax, *std::max_element (generator.walk.begin(), generator.walk.end()));

    // The float offset and span, then the weight 0.8 applied in double.
    for (size_t i = 0; i < tableSize; ++i)
    {
        // At walkMin s is exactly -1 and at walkMax it is exactly 1. Only the final multiply by
        // 0.8 is done in double and rounded back to float.
        const auto s = (((generator.walk[i] - generator.walkMin) * 2.0f) / (generator.walkMax - generator.walkMin)) - 1.0f;
        ASSERT_EQ (generator.table[i], static_cast<float> (static_cast<double> (s) * 0.8)) << i;
    }
}

TEST (NoiseGenerator, RefillContinuesFromTheLastRawValueAndKeepsItsStorage)
{
    NoiseGenerator generator;
    const auto firstTable = generator.table;
    const auto lastRawValue = generator.walk.back();
    const auto* walkStorage = generator.walk.data();
    const auto* tableStorage = generator.table.data();

    // Draining all 20001 entries shows that samples come in table order and that no refill happens
    // early.
    for (size_t i = 0; i < tableSize; ++i)
        ASSERT_EQ (generator.getNextSample(), firstTable[i]) << i;

    generator.random.setSeed (99);
    juce::Random twin (99);
    // The refill's start is drawn from the twin first, which keeps the twin in step for
    // expectedWalk.
    const auto start = twin.nextFloat() + lastRawValue;

    // The refill must happen inside this one call without heap allocation, checked only where the
    // counter can count.
    AllocationCounter counter;
    const auto sample = generator.getNextSample();
    if (AllocationCounter::available())
    {
        EXPECT_EQ (counter.allocations(), 0u);
    }
    EXPECT_EQ (generator.walk, expectedWalk (twin, start));
    EXPECT_EQ (sample, generator.table[0]);
    EXPECT_EQ (generator.currentSample, sample);
    // Same data pointers: both vectors are refilled in place, not reallocated.
    EXPECT_EQ (generator.walk.data(), walkStorage);
    EXPECT_EQ (generator.table.data(), tableStorage);
}

TEST (NoiseGenerator, SamplesStayInRangeAcrossRefills)
{
    NoiseGenerator generator;
    float lowest = 0.0f, highest = 0.0f;

    // Three tables' worth means two refills. Each table is scaled to its own extremes, so ±0.8 is
    // reached again and never exceeded.
    for (int i = 0; i < 3 * (int) tableSize; ++i)
    {
        const auto sample = generator.getNextSample();
        lowest = std::min (lowest, sample);
        highest = std::max (highest, sample);
    }

    EXPECT_EQ (lowest, -0.8f);
    EXPECT_EQ (highest, 0.8f);
}

TEST (NoiseGenerator, WalkWithoutSpanGivesSilenceNotNaN)
{
    NoiseGenerator generator;
    // With zero length the walk holds only its start, so walkMax equals walkMin and the span is
    // zero. The table must hold 0 rather than 0/0.
    generator.length = 0;
    generator.generate (0.5f);

    ASSERT_EQ (generator.table.size(), 1u);
    EXPECT_EQ (generator.table[0], 0.0f);
}

TEST (NoiseGenerator, TwoGeneratorsMakeDifferentNoise)
{
    NoiseGenerator first, second;
    // Default construction alone must already give two different tables.
    EXPECT_NE (first.table, second.table);
}
