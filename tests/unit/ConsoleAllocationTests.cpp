/*
 * Checks that AllocationCounter sees every malloc, new and JUCE HeapBlock allocation made on its
 * own thread, and fewer than the allocations made on another thread. It then checks that a
 * prepared ConsoleChannelModel processes stereo, mono and empty buffers without touching the heap
 * while its ramps keep redesigning filters.
 */
#include "unit/AllocationCounter.h"
#include "unit/ConsoleModelTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

using namespace ConsoleModelTestSupport;

namespace
{
    // Each pointer is stored here, and the store is volatile, so the compiler cannot drop the
    // allocation and release pairs as unused.
    void* volatile escapedPointer = nullptr;
}

TEST (AllocationCounter, CountsEveryHeapCallOfItsOwnThreadOnly)
{
    if (! AllocationCounter::available())
        GTEST_SKIP() << "AddressSanitizer owns the heap here: allocations are not counted";

    size_t allocations = 0, releases = 0, allocationsWhileOtherThreadRan = 0;

    {
        AllocationCounter counter;
        escapedPointer = std::malloc (16);
        std::free (escapedPointer);
        auto* number = new int (3);
        escapedPointer = number;
        delete number;
        juce::HeapBlock<float> block (64);
        escapedPointer = block.get();
        block.free();
        allocations = counter.allocations();
        releases = counter.releases();
    }

    {
        AllocationCounter counter;
        std::thread ([]
                     {
                         for (int i = 0; i < 1000; ++i)
                         {
                             escapedPointer = std::malloc (16);
                             std::free (escapedPointer);
                         }
                     }).join();
        allocationsWhileOtherThreadRan = counter.allocations();
    }

    // One allocation each for malloc, new and the HeapBlock, with a matching release for each.
    EXPECT_EQ (allocations, 3u);
    EXPECT_EQ (releases, 3u);
    // The check is strictly below 1000 rather than zero, because creating and joining the thread
    // may allocate on this thread.
    EXPECT_LT (allocationsWhileOtherThreadRan, 1000u);
}

TEST (ConsoleAllocation, ProcessNeitherAllocatesNorFreesAfterPrepare)
{
    if (! AllocationCounter::available())
        GTEST_SKIP() << "AddressSanitizer owns the heap here: allocations are not counted";

    ConsoleChannelModel model;
    juce::AudioBuffer<float> stereo (2, 256), mono (1, 256), empty (2, 0);
    stereo.clear();
    mono.clear();
    stereo.setSample (0, 0, 1.0f);
    mono.setSample (0, 0, 1.0f);

    prepareAt (model, 48000.0);
    // Targets away from zero keep the channel and type ramps moving, so the counted blocks also
    // redesign filters.
    model.channelSmoothed.setTargetValue (35.0f);
    model.typeSmoothed.setTargetValue (4.0f);
    size_t allocations = 0, releases = 0;

    {
        AllocationCounter counter;

        for (int block = 0; block < 12; ++block)
            processBuffer (model, stereo);

        processBuffer (model, mono);
        // A stereo buffer with zero samples, which still steps the ramps.
        processBuffer (model, empty);
        allocations = counter.allocations();
        releases = counter.releases();
    }

    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (releases, 0u);
}
