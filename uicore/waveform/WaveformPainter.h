#pragma once

#include "uicore/waveform/PeakSummary.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <vector>

namespace qv::uicore
{

/** Draws sample data: one or two channels in a rectangle, a playhead line, or a sound's envelope
    laid across a path. A plain value type: copies share the (immutable) samples and their peak
    summaries, which are built once in setChannels, so painting a long clip never rescans it.
    Widgets hold one each; use Waveform or WaveformScrollBar for an interactive view. */
class WaveformPainter
{
public:
    /** Copies the channels and builds their peak summaries; an empty list makes the painter empty. */
    void setChannels(const std::vector<std::vector<float>>& channels);

    /** Takes the channels over without copying them (worth it for long clips) and builds their
        peak summaries. */
    void setChannels(std::vector<std::vector<float>>&& channels);

    /** The channels last set (empty when none). */
    const std::vector<std::vector<float>>& getChannels() const noexcept;

    /** True when the painter has no channels. */
    bool isEmpty() const noexcept { return getChannels().empty(); }

    /** Stores the playhead as a proportion 0..1 of the width. */
    void setPlayheadPosition(float position) noexcept { playheadPosition = position; }

    /** The playhead as a proportion of the width. */
    float getPlayheadPosition() const noexcept { return playheadPosition; }

    /** Shows or hides the playhead drawn by drawPlayhead. */
    void setPlayheadVisible(bool visible) noexcept { playheadVisible = visible; }

    /** Whether drawPlayhead draws anything. */
    bool isPlayheadVisible() const noexcept { return playheadVisible; }

    /** Draws one channel over the whole area, or two in its top and bottom halves; a sample of
        1.0 touches the top of its band and -1.0 the bottom. Other channel counts draw nothing. */
    void drawChannels(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour) const;

    /** Draws the playhead as a 2 px vertical line across the area, only while it is visible. */
    void drawPlayhead(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour) const;

    /** Draws the first channel's envelope as strokes every 3 px across the path, each reaching
        peak x scale pixels to either side of it. */
    void drawAlongPath(juce::Graphics& g, const juce::Path& path, float scale, juce::Colour colour) const;

    /** Draws one channel's samples in the area: a bar per 3 px from the peaks when there are more
        than two samples per pixel, otherwise a line through the samples (with dots when there are
        at least five pixels per sample). */
    static void drawChannel(juce::Graphics& g, const std::vector<float>& samples, const PeakSummary& peaks,
                            juce::Rectangle<float> area);

    /** The largest magnitude in the share of bar `index` of `count` over n samples: the samples
        from floor(index n / count) to max(that + 1, floor((index + 1) n / count)), limited to n. */
    static float peakOfShare(const std::vector<float>& samples, const PeakSummary& peaks, std::int64_t index,
                             std::int64_t count);

private:
    struct Clip
    {
        std::vector<std::vector<float>> channels;
        std::vector<PeakSummary> peaks;
    };

    std::shared_ptr<const Clip> clip;
    float playheadPosition = 0.0f;
    bool playheadVisible = false;
};

/** A mouse x as a proportion of a width: x / width clamped to 0..1, and 0 for widths below 1. */
float proportionAt(float x, float width) noexcept;

} // namespace qv::uicore
