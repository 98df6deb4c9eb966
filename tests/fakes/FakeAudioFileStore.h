#pragma once

#include "core/model/AudioClip.h"
#include "core/ports/IAudioDecoder.h"
#include "core/ports/IAudioEncoder.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv::orvela::testing
{

/** Sound files in memory by path, kept by the test while a FakeAudioDecoder and a
    FakeAudioEncoder work on them, so a clip written by one is read back by the other. */
struct FakeAudioFileStore
{
    /** Every file that exists, by path. */
    std::map<std::string, core::AudioClip> files;
    /** Paths of files that exist but do not decode. */
    std::set<std::string> damaged;
    /** Every decoded path, failures included, in order. */
    std::vector<std::string> decoded;
    /** Every encoded path, failures included, in order. */
    std::vector<std::string> encoded;
    /** Makes every encode fail without writing. */
    bool failWrites = false;
};

/** IAudioDecoder over a FakeAudioFileStore: a missing or damaged file gives no clip. */
class FakeAudioDecoder : public core::IAudioDecoder
{
public:
    explicit FakeAudioDecoder(FakeAudioFileStore& store) : store(store) {}

    std::optional<core::AudioClip> decode(const std::string& path) override
    {
        store.decoded.push_back(path);
        const auto found = store.files.find(path);
        if (found == store.files.end() || store.damaged.count(path) != 0)
            return std::nullopt;
        return found->second;
    }

private:
    FakeAudioFileStore& store;
};

/** IAudioEncoder over a FakeAudioFileStore; a successful write replaces a damaged file. */
class FakeAudioEncoder : public core::IAudioEncoder
{
public:
    explicit FakeAudioEncoder(FakeAudioFileStore& store) : store(store) {}

    bool encode(const core::AudioClip& clip, const std::string& path) override
    {
        store.encoded.push_back(path);
        if (store.failWrites || path.empty())
            return false;
        store.files.insert_or_assign(path, clip);
        store.damaged.erase(path);
        return true;
    }

private:
    FakeAudioFileStore& store;
};

} // namespace qv::orvela::testing
