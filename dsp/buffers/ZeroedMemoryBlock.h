#pragma once

#include <cstddef>

namespace qv::dsp
{

/** A large block of floats that reads as zero until written, taken straight from the operating
    system: no sample is cleared by hand, and a page costs nothing until it is first touched.
    Where the system offers them, the block is backed by large pages, so that filling tens of
    megabytes takes a few page faults instead of thousands. Allocates only in the constructor. */
class ZeroedMemoryBlock
{
public:
    /** A block of floatCount zeros; throws std::bad_alloc when the memory cannot be had. */
    explicit ZeroedMemoryBlock(std::size_t floatCount);

    /** Returns the memory to the system. */
    ~ZeroedMemoryBlock();

    ZeroedMemoryBlock(const ZeroedMemoryBlock&) = delete;
    ZeroedMemoryBlock& operator=(const ZeroedMemoryBlock&) = delete;

    /** The first float, or null for an empty block. */
    float* data() noexcept { return samples; }

    /** Number of floats. */
    std::size_t size() const noexcept { return length; }

private:
    float* samples = nullptr;
    std::size_t length = 0;
    bool mapped = false; // from mmap rather than calloc
};

} // namespace qv::dsp
