#pragma once

#include "core/editing/IClipTrimmer.h"
#include "core/ports/IAudioTrimmer.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/AudioEncoderAdapter.h"

#include <memory>
#include <string>
#include <utility>

namespace qv::orvela::testing
{

/** Trims sound files on the real file system for tests of the framework-side layers: decodes the
    source, cuts it with the given clip trimmer and writes the result as WAV. Counts its calls.
    Needs the framework (decoder and encoder). */
class ClipFileTrimmer : public core::IAudioTrimmer
{
public:
    explicit ClipFileTrimmer(std::unique_ptr<core::IClipTrimmer> clipTrimmer) : trimmer(std::move(clipTrimmer)) {}

    bool trim(const std::string& sourcePath, const std::string& targetPath, float start, float end, float fadeIn,
              float fadeOut, const core::ICancellation&) override
    {
        ++callCount;
        AudioDecoderAdapter decoder;
        const auto source = decoder.decode(sourcePath);
        if (!source)
            return false;
        const auto cut = trimmer->trim(*source, start, end, fadeIn, fadeOut);
        if (!cut)
            return false;
        AudioEncoderAdapter encoder;
        return encoder.encode(*cut, targetPath);
    }

    int getCallCount() const { return callCount; }

private:
    std::unique_ptr<core::IClipTrimmer> trimmer;
    int callCount = 0;
};

} // namespace qv::orvela::testing
