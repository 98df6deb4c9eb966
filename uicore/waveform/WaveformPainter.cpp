/*
 * Turns sample data into strokes, choosing the form by how many samples share a pixel: bars of
 * peaks when dense, a line through the samples when sparse. setChannels builds a clip of samples
 * and peak summaries and swaps it in whole; the drawing methods only read it. Bars and strokes
 * along a path both get their heights from peakOfShare, which splits the samples evenly among
 * them. A path is first flattened into measured pieces so that points can be looked up by
 * distance.
 */
#include "uicore/waveform/WaveformPainter.h"

#include <algorithm>
#include <cmath>

namespace qv::uicore
{

namespace
{
// Lives as long as the program because getChannels returns a reference to it when no clip is set.
const std::vector<std::vector<float>> noChannels;

void drawDense(juce::Graphics& g, const std::vector<float>& samples, const PeakSummary& peaks,
               juce::Rectangle<float> area)
{
    // A width of 300 gives 100 bars. The samples are shared out over the bars, not the pixels, so
    // a remainder of under 3 px at the right stays blank without dropping any sound.
    const auto bars = static_cast<std::int64_t>(std::floor(area.getWidth() / 3.0f));
    const float halfH = area.getHeight() * 0.5f;
    const float centreY = area.getY() + halfH;
    // One path for all bars: the same coverage as a 1 px line per bar, filled in one go.
    juce::Path strokes;
    for (std::int64_t i = 0; i < bars; ++i)
    {
        const float peak = WaveformPainter::peakOfShare(samples, peaks, i, bars);
        const float x = area.getX() + 3.0f * static_cast<float>(i);
        // Peaks carry no sign, so a bar extends equally up and down: a peak of 0.5 in an area 100
        // high covers 25 px on each side of the centre.
        if (peak > 0.0f)
            strokes.addRectangle(x - 0.5f, centreY - peak * halfH, 1.0f, 2.0f * peak * halfH);
    }
    g.fillPath(strokes);
}

void drawSparse(juce::Graphics& g, const std::vector<float>& samples, juce::Rectangle<float> area, bool dots)
{
    const auto n = samples.size();
    const float halfH = area.getHeight() * 0.5f;
    const float centreY = area.getY() + halfH;
    // Dividing by n - 1 puts the first sample on the left edge and the last on the right: 5
    // samples over 200 px are 50 px apart. A single sample has no spacing and would divide by
    // zero.
    const float step = n > 1 ? area.getWidth() / static_cast<float>(n - 1) : 0.0f;
    juce::Path line;
    for (std::size_t i = 0; i < n; ++i)
    {
        const juce::Point<float> p(area.getX() + static_cast<float>(i) * step, centreY - halfH * samples[i]);
        if (i == 0)
            line.startNewSubPath(p);
        else
            line.lineTo(p);
        if (dots)
            g.fillEllipse(p.x - 2.0f, p.y - 2.0f, 4.0f, 4.0f);
    }
    g.strokePath(line, juce::PathStrokeType(1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

/** A path flattened once into straight pieces with their running length, so that many points
    along it cost a binary search each instead of a walk from the start. */
class FlatPath
{
public:
    FlatPath(const juce::Path& path, float tolerance)
    {
        juce::PathFlatteningIterator it(path, juce::AffineTransform(), tolerance);
        while (it.next())
        {
            const juce::Line<float> line(it.x1, it.y1, it.x2, it.y2);
            // Stores the length before this piece, so the starts never decrease, which the binary
            // search in pointAt relies on.
            pieces.push_back({line, length});
            length += line.getLength();
        }
    }

    float getLength() const noexcept { return length; }

    juce::Point<float> pointAt(float distance) const
    {
        if (pieces.empty())
            return {};
        // Finds the first piece that starts beyond the distance; the one before it holds the
        // point. With pieces 10, 5 and 20 long the starts are 0, 10 and 15, so distance 12 lies 2
        // into the second piece.
        auto it = std::upper_bound(pieces.begin(), pieces.end(), distance,
                                   [](float d, const Piece& p) { return d < p.start; });
        const auto& piece = it == pieces.begin() ? pieces.front() : *std::prev(it);
        const float along = distance - piece.start;
        // A distance beyond the last piece gives the end of the path instead of a point past it.
        if (along > piece.line.getLength() && it == pieces.end())
            return piece.line.getEnd();
        return piece.line.getPointAlongLine(along);
    }

private:
    struct Piece
    {
        juce::Line<float> line;
        float start;
    };
    std::vector<Piece> pieces;
    float length = 0.0f;
};
} // namespace

void WaveformPainter::setChannels(const std::vector<std::vector<float>>& channels)
{
    setChannels(std::vector<std::vector<float>>(channels));
}

void WaveformPainter::setChannels(std::vector<std::vector<float>>&& channels)
{
    auto next = std::make_shared<Clip>();
    next->channels = std::move(channels);
    next->peaks.reserve(channels.size());
    // Entry i of peaks has to describe channel i, since the drawing methods pair them by index.
    // The summaries are built from the channels already stored in the new clip.
    for (const auto& channel : next->channels)
        next->peaks.emplace_back(std::span<const float>(channel));
    // Replaces the pointer and leaves the old clip untouched, so copies of this painter go on
    // showing the earlier samples.
    clip = std::move(next);
}

const std::vector<std::vector<float>>& WaveformPainter::getChannels() const noexcept
{
    return clip ? clip->channels : noChannels;
}

float WaveformPainter::peakOfShare(const std::vector<float>& samples, const PeakSummary& peaks, std::int64_t index,
                                   std::int64_t count)
{
    const auto n = static_cast<std::int64_t>(samples.size());
    // Neighbouring shares meet without a gap: 10 samples in 4 bars give 0 to 2, 2 to 5, 5 to 7 and
    // 7 to 10, ends excluded. With fewer samples than bars each share still gets one, so samples
    // repeat. The product needs 64 bits for long clips, and count must not be zero.
    const std::int64_t j0 = index * n / count;
    const std::int64_t j1 = std::min(n, std::max(j0 + 1, (index + 1) * n / count));
    if (j0 >= j1)
        return 0.0f;
    return peaks.maxAbs(samples, static_cast<std::size_t>(j0), static_cast<std::size_t>(j1));
}

void WaveformPainter::drawChannel(juce::Graphics& g, const std::vector<float>& samples, const PeakSummary& peaks,
                                  juce::Rectangle<float> area)
{
    const auto n = samples.size();
    if (n == 0 || area.getWidth() <= 0.0f)
        return;
    const float samplesPerPixel = static_cast<float>(n) / area.getWidth();
    // At a width of 400, more than 800 samples are drawn as bars and 80 or fewer get dots.
    if (samplesPerPixel > 2.0f)
        drawDense(g, samples, peaks, area);
    else
        drawSparse(g, samples, area, samplesPerPixel <= 0.2f);
}

void WaveformPainter::drawChannels(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour) const
{
    if (!clip)
        return;
    const auto& channels = clip->channels;
    g.setColour(colour);
    if (channels.size() == 1)
    {
        drawChannel(g, channels[0], clip->peaks[0], area);
    }
    else if (channels.size() == 2)
    {
        const float topH = area.getHeight() / 2.0f;
        drawChannel(g, channels[0], clip->peaks[0], area.withHeight(topH));
        // The lower band takes what is left after the top one, so together they fill the area
        // exactly.
        drawChannel(g, channels[1], clip->peaks[1],
                    {area.getX(), area.getY() + topH, area.getWidth(), area.getHeight() - topH});
    }
}

void WaveformPainter::drawPlayhead(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour) const
{
    if (!playheadVisible)
        return;
    const float x = area.getX() + area.getWidth() * playheadPosition;
    g.setColour(colour);
    g.drawLine(x, area.getY(), x, area.getBottom(), 2.0f);
}

void WaveformPainter::drawAlongPath(juce::Graphics& g, const juce::Path& path, float scale, juce::Colour colour) const
{
    if (!clip || clip->channels.empty() || clip->channels[0].empty())
        return;
    constexpr float tolerance = 0.6f;
    const FlatPath flat(path, tolerance);
    const float length = flat.getLength();
    if (!(length > 0.0f))
        return;
    const auto steps = static_cast<std::int64_t>(std::floor(length / 3.0f));
    if (steps == 0)
        return;
    const auto& samples = clip->channels[0];
    // Strokes are gathered into paths of 32 and each filled once: the same 1 px quads drawLine
    // fills, without paying the fill's set-up for every stroke. Not one path for all: where the
    // path runs along a row, a pixel row crosses many strokes, and past JUCE's 32 edges per row
    // the edge table is re-laid out on every growth, costing more than the fills it saves.
    constexpr std::int64_t strokesPerFill = 32;
    g.setColour(colour);
    juce::Path strokes;
    strokes.preallocateSpace(static_cast<int>(strokesPerFill * 13)); // four corners at 3 floats, a close
    for (std::int64_t i = 0; i < steps; ++i)
    {
        const float d = 3.0f * static_cast<float>(i);
        const auto p = flat.pointAt(d);
        // The direction comes from a chord reaching 1.5 px to either side, cut short at the path's
        // ends, which smooths over the corners between flattened pieces.
        const auto t = flat.pointAt(std::min(d + 1.5f, length)) - flat.pointAt(std::max(d - 1.5f, 0.0f));
        const float tangentLength = t.getDistanceFromOrigin();
        const float reach = peakOfShare(samples, clip->peaks[0], i, steps) * scale;
        // Where the path doubles back the chord can have no length and so no direction; skipping
        // it avoids a division by zero.
        if (tangentLength > 0.0f && reach > 0.0f)
        {
            // The tangent turned by a right angle: a chord of (3, 0) gives (0, -1). Its sign does
            // not matter because the stroke extends both ways.
            const juce::Point<float> normal(t.y / tangentLength, -t.x / tangentLength);
            strokes.addLineSegment(juce::Line<float>(p + normal * reach, p - normal * reach), 1.0f);
        }
        if ((i + 1) % strokesPerFill == 0)
        {
            g.fillPath(strokes);
            strokes.clear();
        }
    }
    // Fills the strokes left over from the last full group: a path 100 px long has 33, of which 32
    // are filled in the loop and one here.
    g.fillPath(strokes);
}

float proportionAt(float x, float width) noexcept
{
    if (width < 1.0f)
        return 0.0f;
    // JUCE goes on reporting a drag outside the component, with x below 0 or beyond the width;
    // clamping pins such a drag to the clip's ends.
    return std::clamp(x / width, 0.0f, 1.0f);
}

} // namespace qv::uicore
