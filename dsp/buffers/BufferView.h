#pragma once

#include <array>
#include <cstddef>

namespace qv::dsp
{

/** A non-owning view of a multichannel block of float samples, passed and returned by value.
    A view returned by a processor points into that processor's own buffers: it stays valid until
    the processor's next process call or its destruction, so copy the samples to keep them longer. */
struct BufferView
{
    /** The most channels a view can carry. */
    static constexpr std::size_t maxChannels = 16;

    /** Channel sample pointers; entries at or beyond numChannels are null. */
    std::array<float*, maxChannels> channels{};
    /** Number of valid channel pointers, 0 to maxChannels. */
    std::size_t numChannels = 0;
    /** Number of samples in each channel. */
    std::size_t numFrames = 0;
};

/** A one-channel view of the given samples. */
inline BufferView makeMonoView(float* samples, std::size_t numFrames)
{
    BufferView view;
    view.channels[0] = samples;
    view.numChannels = 1;
    view.numFrames = numFrames;
    return view;
}

} // namespace qv::dsp
