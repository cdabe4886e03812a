#pragma once

#include <cstddef>

// Counts the heap allocations and releases that the calling thread makes while an instance lives.
// The test executable replaces malloc and its relatives (and so every operator new), which makes
// the count cover JUCE's containers and the C++ run-time alike. Instances must not nest.
// Under AddressSanitizer, which owns malloc itself, nothing is replaced and nothing is counted:
// tests that need the counts skip themselves when the counter is not available.
class AllocationCounter
{
public:
    static bool available();

    AllocationCounter();
    ~AllocationCounter();

    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;

    size_t allocations() const;
    size_t releases() const;
};
