/*
 * Replaces the C allocation functions with versions that bump per-thread counters while an
 * AllocationCounter lives, then forward to glibc's own entry points. Under AddressSanitizer none
 * of the replacements are compiled and available() reports false. Construction zeroes both counts
 * and then starts counting, and destruction stops it. That is why an inner instance would end an
 * outer one's counting.
 */
#include "unit/AllocationCounter.h"

#include <cerrno>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
 #define TALLOWMERE_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer)
  #define TALLOWMERE_COUNT_ALLOCATIONS 0
 #endif
#endif

#ifndef TALLOWMERE_COUNT_ALLOCATIONS
 #define TALLOWMERE_COUNT_ALLOCATIONS 1
#endif

#if TALLOWMERE_COUNT_ALLOCATIONS
// glibc's own entry points, which every replacement below forwards to, so the heap stays glibc's.
extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);
}
#endif

namespace
{
    // These are thread_local, so calls made on other threads never reach this thread's counts.
    thread_local bool counting = false;
    thread_local size_t allocationCount = 0;
    thread_local size_t releaseCount = 0;

#if TALLOWMERE_COUNT_ALLOCATIONS
    void noteAllocation()
    {
        if (counting)
            ++allocationCount;
    }

    void noteRelease (void* pointer)
    {
        // A null pointer is skipped because freeing it releases nothing.
        if (counting && pointer != nullptr)
            ++releaseCount;
    }
#endif
}

bool AllocationCounter::available()
{
    return TALLOWMERE_COUNT_ALLOCATIONS != 0;
}

AllocationCounter::AllocationCounter()
{
    allocationCount = 0;
    releaseCount = 0;
    counting = true;
}

AllocationCounter::~AllocationCounter()
{
    counting = false;
}

size_t AllocationCounter::allocations() const
{
    return allocationCount;
}

size_t AllocationCounter::releases() const
{
    return releaseCount;
}

#if TALLOWMERE_COUNT_ALLOCATIONS
extern "C"
{
    void* malloc (size_t size) noexcept
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size) noexcept
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, size_t size) noexcept
    {
        // A realloc counts as one allocation whether it grows, shrinks or moves the block; its
        // release of the old block is not counted separately.
        noteAllocation();
        return __libc_realloc (pointer, size);
    }

    void free (void* pointer) noexcept
    {
        noteRelease (pointer);
        __libc_free (pointer);
    }

    void* memalign (size_t alignment, size_t size) noexcept
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    // aligned_alloc goes through memalign as well and counts once, like the other allocators.
    void* aligned_alloc (size_t alignment, size_t size) noexcept
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, size_t alignment, size_t size) noexcept
    {
        // An alignment that is not a power of two, or not a multiple of the pointer size, is
        // refused before counting, so a failed call leaves the count alone. Example: 24 fails the
        // power-of-two test, and 4 fails with 8-byte pointers.
        if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
            return EINVAL;

        noteAllocation();
        *result = __libc_memalign (alignment, size);
        // A null result is an error only for a non-zero size.
        return *result == nullptr && size != 0 ? ENOMEM : 0;
    }
}
#endif
