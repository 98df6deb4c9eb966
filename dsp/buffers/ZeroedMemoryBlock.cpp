/*
 * Takes zeroed memory from mmap where it exists and from calloc otherwise, and remembers which, so
 * that the destructor releases it the matching way.
 */
#include "dsp/buffers/ZeroedMemoryBlock.h"

#include <cstdlib>
#include <new>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#endif

namespace qv::dsp
{

ZeroedMemoryBlock::ZeroedMemoryBlock(std::size_t floatCount) : length(floatCount)
{
    // mmap refuses a length of zero, so an empty block keeps its null pointer, which free accepts.
    if (floatCount == 0)
        return;
    const std::size_t bytes = floatCount * sizeof(float);
#if defined(__unix__) || defined(__APPLE__)
    // Anonymous mappings arrive zeroed.
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory != MAP_FAILED)
    {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        // Only a hint: without large pages the block works the same, with more page faults.
        madvise(memory, bytes, MADV_HUGEPAGE);
#endif
        samples = static_cast<float*>(memory);
        mapped = true;
        return;
    }
#endif
    // Also reached when mmap fails; mapped is then still false.
    samples = static_cast<float*>(std::calloc(floatCount, sizeof(float)));
    if (samples == nullptr)
        throw std::bad_alloc();
}

ZeroedMemoryBlock::~ZeroedMemoryBlock()
{
#if defined(__unix__) || defined(__APPLE__)
    if (mapped)
    {
        // munmap needs the mapped size, which length still gives.
        munmap(samples, length * sizeof(float));
        return;
    }
#endif
    std::free(samples);
}

} // namespace qv::dsp
