#pragma once

#include "core/ports/IAudioDecoder.h"

#include <optional>
#include <string>

namespace qv::orvela::testing
{

/** A decoder that reads nothing, for room services whose tests need no sound. */
class SilentAudioDecoder : public core::IAudioDecoder
{
public:
    std::optional<core::AudioClip> decode(const std::string&) override { return std::nullopt; }
};

} // namespace qv::orvela::testing
