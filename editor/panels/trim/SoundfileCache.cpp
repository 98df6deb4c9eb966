/*
 * Holds one decoded file at a time and cuts sample ranges or peak overviews out of it. load fills
 * it synchronously, while prepare may leave a request pending that arrived later completes; both
 * end in adopt, which swaps in the new sound. The read methods call load first, so they can block
 * unless the file is already held. One overview is kept beside the sound and reused while the
 * range and number of points stay the same.
 */
#include "editor/panels/trim/SoundfileCache.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <span>

namespace qv::orvela
{
namespace
{
double clampedFraction(float value) noexcept
{
    // std::clamp would let a NaN through, and converting it to an integer frame is undefined.
    if (std::isnan(value))
        return 0.0;
    return std::clamp(static_cast<double>(value), 0.0, 1.0);
}

std::int64_t frameAt(std::int64_t frames, double fraction) noexcept
{
    // A double holds every frame count below 2^53 exactly, and n x fraction <= n.
    const auto frame = static_cast<std::int64_t>(std::floor(static_cast<double>(frames) * fraction));
    return std::clamp<std::int64_t>(frame, 0, frames);
}
} // namespace

SoundfileCache::SoundfileCache(std::shared_ptr<DecodedSoundStore> decodedSounds) : store(std::move(decodedSounds)) {}

bool SoundfileCache::load(const std::string& pathToLoad)
{
    // The pointer is tested too, because forget leaves an empty path that could match an empty
    // request.
    if (pathToLoad == path && sound != nullptr)
        return true;
    request.cancel();
    forget();
    auto decoded = store->decodeNow(pathToLoad);
    if (decoded == nullptr)
        return false;
    adopt(pathToLoad, std::move(decoded));
    return true;
}

SoundfileCache::Availability SoundfileCache::prepare(const std::string& pathToLoad)
{
    if (pathToLoad == path && sound != nullptr)
        return Availability::held;
    if (request.isPending() && request.getPath() == pathToLoad)
        return Availability::loading;
    if (pathToLoad == failedPath)
        return Availability::unreadable;
    forget();
    // Asking for another file gives up the one still being decoded (acquire cancels the request).
    auto decoded = store->acquire(pathToLoad, request, [this, pathToLoad] { arrived(pathToLoad); });
    if (decoded != nullptr)
    {
        adopt(pathToLoad, std::move(decoded));
        return Availability::held;
    }
    // acquire gave no sound: a pending request means a background decode has begun, otherwise the
    // file failed.
    if (request.isPending())
        return Availability::loading;
    failedPath = pathToLoad;
    return Availability::unreadable;
}

void SoundfileCache::arrived(const std::string& decodedPath)
{
    // The outcome is recorded before listeners are called, because OverviewFeed answers loadEnded
    // with prepare at once. It must then find the sound held or the path marked as failed, or it
    // would ask for the same decode again.
    if (auto decoded = store->find(decodedPath))
        adopt(decodedPath, std::move(decoded));
    else
        failedPath = decodedPath;
    // Over a copy: a listener may add or remove listeners.
    const auto toCall = listeners;
    // The live list is checked before each call, so a listener removed by an earlier one, and
    // perhaps destroyed, is not called.
    for (auto* listener : toCall)
        if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
            listener->loadEnded(decodedPath, false);
}

void SoundfileCache::cancelLoading()
{
    if (!request.isPending())
        return;
    const std::string given = request.getPath();
    request.cancel();
    // failedPath is left alone, so a cancelled file can be prepared again.
    const auto toCall = listeners;
    for (auto* listener : toCall)
        if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
            listener->loadEnded(given, true);
}

void SoundfileCache::adopt(const std::string& newPath, std::shared_ptr<const DecodedSound> decoded)
{
    // forget also drops the kept overview. Its key is only range and points, not the path, so the
    // old file's peaks would otherwise be returned for the new one.
    forget();
    path = newPath;
    sound = std::move(decoded);
    if (failedPath == newPath)
        failedPath.clear();
}

void SoundfileCache::forget()
{
    path.clear();
    sound.reset();
    overview.clear();
    overviewPoints = 0;
}

void SoundfileCache::clear()
{
    forget();
    failedPath.clear();
}

void SoundfileCache::addListener(LoadListener* listener)
{
    if (listener != nullptr && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void SoundfileCache::removeListener(LoadListener* listener)
{
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

std::int64_t SoundfileCache::getNumFrames() const noexcept
{
    return sound != nullptr ? static_cast<std::int64_t>(sound->clip->getNumFrames()) : 0;
}

SoundfileCache::FrameRange SoundfileCache::frameRangeOf(std::int64_t frames, float start, float end) noexcept
{
    frames = std::max<std::int64_t>(frames, 0);
    const double a = clampedFraction(start);
    const double b = clampedFraction(end);
    // With 10 frames, 0.25 to 0.5 gives 2..5; 0.5 to 0.5 gives 5..5, widened below to 5..6; 1 to 1
    // stays 10..10 and is empty.
    FrameRange range{frameAt(frames, std::min(a, b)), frameAt(frames, std::max(a, b))};
    if (range.last <= range.first)
        range.last = std::min(frames, range.first + 1);
    return range;
}

std::vector<std::vector<float>> SoundfileCache::readRange(const std::string& pathToRead, float start, float end)
{
    if (!load(pathToRead))
        return {};
    const auto range = frameRangeOf(getNumFrames(), start, end);
    std::vector<std::vector<float>> result;
    result.reserve(getNumChannels());
    for (std::size_t c = 0; c < sound->clip->getNumChannels(); ++c)
    {
        const auto& channel = sound->clip->getChannel(c);
        result.emplace_back(channel.begin() + range.first, channel.begin() + range.last);
    }
    return result;
}

std::vector<std::vector<float>> SoundfileCache::readOverview(const std::string& pathToRead, float start, float end,
                                                             std::size_t maxPoints)
{
    if (!load(pathToRead))
        return {};
    const auto range = frameRangeOf(getNumFrames(), start, end);
    // At least one point avoids a division by zero in computeOverview, and the upper cap keeps the
    // signed value from turning negative.
    const auto points = static_cast<std::int64_t>(
        std::min<std::size_t>(std::max<std::size_t>(maxPoints, 1), std::numeric_limits<int>::max()));
    if (range.last - range.first <= points)
        return readRange(pathToRead, start, end);
    const bool same = points == overviewPoints && range.first == overviewRange.first &&
                      range.last == overviewRange.last && !overview.empty();
    if (!same)
    {
        overview = computeOverview(range, points);
        overviewRange = range;
        overviewPoints = points;
    }
    return overview;
}

std::vector<std::vector<float>> SoundfileCache::computeOverview(FrameRange range, std::int64_t points) const
{
    const std::int64_t length = range.last - range.first;
    std::vector<std::vector<float>> result(getNumChannels(), std::vector<float>(static_cast<std::size_t>(points)));
    for (std::size_t c = 0; c < getNumChannels(); ++c)
    {
        const std::span<const float> samples(sound->clip->getChannel(c));
        for (std::int64_t k = 0; k < points; ++k)
        {
            // Multiplying before dividing spreads the remainder and leaves no gaps: 10 frames in 4
            // points are cut at 0, 2, 5, 7 and 10. readOverview calls this only with more frames
            // than points, so each share has at least one frame.
            const auto from = range.first + k * length / points;
            const auto to = range.first + (k + 1) * length / points;
            result[c][static_cast<std::size_t>(k)] =
                sound->peaks[c].maxAbs(samples, static_cast<std::size_t>(from), static_cast<std::size_t>(to));
        }
    }
    return result;
}
} // namespace qv::orvela
