#pragma once

// Counts the heap calls that the constructing thread makes while the counter exists: every
// malloc, calloc, realloc and aligned allocation, and every free of a non-null pointer. operator
// new and delete, JUCE's HeapBlock and every container end up there, so nothing slips past.
// Other threads are never counted. Read the counts before asserting: a failing assertion allocates.
class AllocationCounter
{
public:
    AllocationCounter() noexcept;
    ~AllocationCounter();

    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;

    int getAllocations() const noexcept;
    int getDeallocations() const noexcept;

private:
    bool wasCounting;
    int allocationsBefore;
    int deallocationsBefore;
};
