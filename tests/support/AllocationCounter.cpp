/*
 * Replaces the global allocation operators so that each call to a form of new raises a counter
 * belonging to the calling thread. The plain and aligned forms go through two helpers, and the
 * nothrow forms turn their exception into null. An AllocationCounter only remembers the counter's
 * value at construction and reports the difference, so several can be alive at once on a thread.
 * Frees are not subtracted: three allocations that are all released still count as three.
 */
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
// Constant initialisation makes this usable by allocations that happen before main or early in a
// thread.
thread_local std::size_t allocationsOnThisThread = 0;

void* countedAllocate(std::size_t size)
{
    // Raised before the attempt, so a failed allocation counts too.
    ++allocationsOnThisThread;
    // malloc may return null for zero bytes, while operator new must return a real pointer, so
    // zero becomes one.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* countedAllocateAligned(std::size_t size, std::align_val_t alignment)
{
    ++allocationsOnThisThread;
    const std::size_t align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 = 128.
    // Zero bytes round to zero and are replaced by one full alignment below.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded))
        return memory;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size)
{
    return countedAllocate(size);
}
void* operator new[](std::size_t size)
{
    return countedAllocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return countedAllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return countedAllocateAligned(size, alignment);
}
// Every form must be replaced, or a sanitizer's own form would pair with ours and report a mismatch.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return countedAllocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    // Forwards to the single-object form, which does the counting, so an array still counts once.
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try
    {
        return countedAllocateAligned(size, alignment);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept
{
    return operator new(size, alignment, tag);
}
void operator delete(void* memory) noexcept
{
    // Memory from both malloc and aligned_alloc is released with free, so every delete form is the
    // same and ignores size and alignment.
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}

namespace qv::testing
{

AllocationCounter::AllocationCounter() : start(allocationsOnThisThread) {}

std::size_t AllocationCounter::count() const
{
    // Meaningful only on the thread that constructed the object, as another thread would subtract
    // from its own counter.
    return allocationsOnThisThread - start;
}

} // namespace qv::testing
