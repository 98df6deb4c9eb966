#pragma once

#include <soxr.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace qv::testing
{

/** One channel converted from fromRate to toRate with the whole sound handed to the converter in
    one call, through the same filter the import uses (very high quality, linear phase, passband
    to 0.98): how the import first converted, and the reference for the block-by-block
    conversion. The output has the input's length scaled by the rate ratio. */
inline std::vector<float> resampleInOneCall(const std::vector<float>& input, double fromRate, double toRate)
{
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    soxr_quality_spec_t quality = soxr_quality_spec(SOXR_VHQ, SOXR_LINEAR_PHASE);
    quality.passband_end = 0.98;
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_t converter = soxr_create(fromRate, toRate, 1, nullptr, &io, &quality, &runtime);
    std::vector<float> output(static_cast<std::size_t>(std::llround(input.size() * toRate / fromRate)), 0.0f);
    std::size_t consumed = 0, produced = 0;
    while (produced < output.size())
    {
        const bool inputLeft = consumed < input.size();
        std::size_t used = 0, written = 0;
        soxr_process(converter, inputLeft ? input.data() + consumed : nullptr, input.size() - consumed, &used,
                     output.data() + produced, output.size() - produced, &written);
        consumed += used;
        produced += written;
        if (written == 0 && (!inputLeft || used == 0))
            break;
    }
    soxr_delete(converter);
    return output;
}

} // namespace qv::testing
