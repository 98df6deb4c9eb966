#pragma once

#include "dsp/acoustics/ImageSourceOffsets.h"
#include "dsp/factory/IFactory.h"
#include "dsp/reflections/ReflectionTap.h"

#include <memory>
#include <vector>

namespace qv::dsp::testing
{

/** The early reflections computed the plain way, as reference: one BinauralVirtualSourceProcessor
    per image, each transforming the block itself, run one after another and summed. */
class LiteralEarlyReflections
{
public:
    LiteralEarlyReflections(IHrtfDatabase& hrtf, IFactory& factory, float doppler)
    {
        for (std::size_t i = 0; i < kImageSourceCount; ++i)
        {
            images.push_back(factory.createBinauralVirtualSourceProcessor(hrtf));
            images.back()->setDoppler(doppler);
        }
    }

    /** Renders the given taps for one block and returns left and right sums. */
    std::vector<std::vector<float>> process(const std::vector<ReflectionTap>& taps, std::vector<float>& block)
    {
        std::vector<std::vector<float>> sums(2, std::vector<float>(block.size(), 0.0f));
        for (const ReflectionTap& tap : taps)
        {
            IBinauralVirtualSourceProcessor& image = *images[tap.index];
            placeAtTap(image, tap);
            const BufferView ears = image.process(makeMonoView(block.data(), block.size()));
            for (std::size_t c = 0; c < 2; ++c)
                for (std::size_t i = 0; i < block.size(); ++i)
                    sums[c][i] += ears.channels[c][i];
        }
        return sums;
    }

private:
    std::vector<std::unique_ptr<IBinauralVirtualSourceProcessor>> images;
};

} // namespace qv::dsp::testing
