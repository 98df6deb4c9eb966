#include "dsp/hrtf/HrtfDataset.h"

#include <bit>
#include <cstdint>

// Assembled from the generated tables (.incbin); each size is the byte count the assembler saw.
extern "C"
{
    extern const float orvela_hrir_raw_data[];
    extern const float orvela_hrir_time_aligned_data[];
    extern const std::uint32_t orvela_hrir_raw_size;
    extern const std::uint32_t orvela_hrir_time_aligned_size;
}

namespace qv::dsp
{

static_assert(std::endian::native == std::endian::little, "the compiled-in tables are little-endian floats");

HrtfDataset HrtfDataset::compiledIn(HrtfDatasetKind kind) noexcept
{
    if (kind == HrtfDatasetKind::TimeAligned)
        return {orvela_hrir_time_aligned_data, orvela_hrir_time_aligned_size, timeAlignedBytes, true};
    return {orvela_hrir_raw_data, orvela_hrir_raw_size, rawBytes, false};
}

} // namespace qv::dsp
