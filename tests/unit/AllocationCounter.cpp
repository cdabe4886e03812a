#include "unit/AllocationCounter.h"

#include <cerrno>
#include <cstddef>

// glibc lets a program replace its allocator by defining these functions; the replacements note
// the call and hand it to glibc's own allocator, so memory from either side can be freed by the other.
extern "C"
{
    void* __libc_malloc (std::size_t size);
    void* __libc_calloc (std::size_t count, std::size_t size);
    void* __libc_realloc (void* pointer, std::size_t size);
    void* __libc_memalign (std::size_t alignment, std::size_t size);
    void __libc_free (void* pointer);
}

namespace
{
    thread_local bool counting = false;
    thread_local int allocations = 0;
    thread_local int deallocations = 0;

    void noteAllocation() noexcept
    {
        if (counting)
            ++allocations;
    }

    bool isValidAlignment (std::size_t alignment) noexcept
    {
        return alignment != 0 && (alignment & (alignment - 1)) == 0;
    }
}

extern "C"
{
    void* malloc (std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_realloc (pointer, size);
    }

    void* memalign (std::size_t alignment, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
    {
        if (! isValidAlignment (alignment) || alignment % sizeof (void*) != 0)
            return EINVAL;

        noteAllocation();
        *result = __libc_memalign (alignment, size);
        return *result != nullptr ? 0 : ENOMEM;
    }

    void free (void* pointer) noexcept
    {
        if (pointer != nullptr && counting)
            ++deallocations;

        __libc_free (pointer);
    }
}

AllocationCounter::AllocationCounter() noexcept
    : wasCounting (counting), allocationsBefore (allocations), deallocationsBefore (deallocations)
{
    counting = true;
}

AllocationCounter::~AllocationCounter()
{
    counting = wasCounting;
}

int AllocationCounter::getAllocations() const noexcept
{
    return allocations - allocationsBefore;
}

int AllocationCounter::getDeallocations() const noexcept
{
    return deallocations - deallocationsBefore;
}
