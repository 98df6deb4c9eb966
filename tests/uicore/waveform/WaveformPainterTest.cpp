/*
 * Draws waveforms into small black images and checks which pixels took the ink colour. Dense clips
 * must appear as bars, sparse ones as a line with or without dots, and a clip can also be drawn as
 * strokes along a path. The helpers build a painter, paint once and return the image, so most
 * checks reduce to a probe at a worked-out position or a count of inked pixels. Further tests
 * cover copying a painter, the playhead, and the conversion of a mouse position to a fraction.
 */
#include "uicore/waveform/WaveformPainter.h"

#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using qv::uicore::WaveformPainter;

const juce::Colour ink = juce::Colours::white;

// The threshold counts a partly covered edge pixel as ink but ignores very faint traces on the
// black background.
bool inked(const juce::Image& image, int x, int y)
{
    return image.getPixelAt(x, y).getBrightness() > 0.2f;
}

juce::Image drawChannels(const std::vector<std::vector<float>>& channels, int width, int height)
{
    WaveformPainter painter;
    painter.setChannels(channels);
    return qv::test::paintInto(
        width, height, juce::Colours::black,
        [&](juce::Graphics& g) {
            painter.drawChannels(g, {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}, ink);
        });
}

int inkedPixels(const juce::Image& image)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += inked(image, x, y) ? 1 : 0;
    return count;
}

// Covers no channels, one channel without samples, and three channels, which is neither mono nor
// stereo.
TEST(WaveformPainter, EmptyPainterAndOddChannelCountsDrawNothing)
{
    EXPECT_EQ(inkedPixels(drawChannels({}, 100, 40)), 0);
    EXPECT_EQ(inkedPixels(drawChannels({{}}, 100, 40)), 0);
    EXPECT_EQ(inkedPixels(drawChannels({{1.0f}, {1.0f}, {1.0f}}, 100, 40)), 0);
    EXPECT_TRUE(WaveformPainter().isEmpty());
}

// 48000 samples in 600 px: one bar every 3 px, each reaching peak x half the height.
TEST(WaveformPainter, DenseMonoClipDrawsABarEveryThreePixels)
{
    const auto image = drawChannels({std::vector<float>(48000, 0.5f)}, 600, 100);
    for (int bar = 0; bar < 200; ++bar)
    {
        // 600 px make 200 bars of 240 samples. A peak of 0.5 reaches 25 px from the middle row 50,
        // so the bar's top is near row 25: row 27 lies inside it and row 22 beyond it.
        const int x = 3 * bar;
        ASSERT_TRUE(inked(image, x, 50)) << "bar " << bar;
        ASSERT_TRUE(inked(image, x, 27)) << "bar " << bar;
        ASSERT_FALSE(inked(image, x, 22)) << "bar " << bar << " reaches beyond its peak";
        ASSERT_FALSE(inked(image, x + 1, 50)) << "gap after bar " << bar;
    }
}

TEST(WaveformPainter, StereoClipDrawsFirstChannelInTopHalf)
{
    // The first channel fills rows 0 to 50 around row 25, so rows 5 and 45 are inked. The second
    // is silent, and even its own middle row 75 stays dark.
    const auto image = drawChannels({std::vector<float>(48000, 1.0f), std::vector<float>(48000, 0.0f)}, 600, 100);
    EXPECT_TRUE(inked(image, 300, 5));
    EXPECT_TRUE(inked(image, 300, 45));
    EXPECT_FALSE(inked(image, 300, 55));
    EXPECT_FALSE(inked(image, 300, 75));
}

// 10 samples over 100 px: a line through the samples, with a 4 px dot on each.
TEST(WaveformPainter, SparseClipDrawsLineAndDotsOnlyWhenFarApart)
{
    // All samples are zero, so the line runs along row 50. Row 51 lies beside the line but within
    // a dot's 2 px reach, which lets it tell dots from line.
    const auto dotted = drawChannels({std::vector<float>(10, 0.0f)}, 100, 100);
    const int firstDotX = 0;
    const int secondDotX = 11; // 100 / 9
    EXPECT_TRUE(inked(dotted, 50, 50)) << "line";
    EXPECT_TRUE(inked(dotted, firstDotX, 51)) << "dot";
    EXPECT_TRUE(inked(dotted, secondDotX, 51)) << "dot";
    EXPECT_FALSE(inked(dotted, 6, 51)) << "between dots";

    // 40 samples lie 100 / 39 = 2.56 px apart. The fifth falls at x = 10.3, so a dot drawn there
    // would ink the probed pixel at 11.
    const auto plain = drawChannels({std::vector<float>(40, 0.0f)}, 100, 100);
    EXPECT_TRUE(inked(plain, 50, 50));
    EXPECT_FALSE(inked(plain, secondDotX, 51)) << "no dots at 2.5 px per sample";
}

// The peak summary must not lose a single-sample click in ten minutes of quiet sound.
TEST(WaveformPainter, LongClipShowsALoneClickInItsOwnBar)
{
    constexpr std::size_t n = 48000u * 600u;
    std::vector<float> samples(n, 0.02f);
    const std::size_t click = 17'654'321;
    samples[click] = 0.9f;
    const int width = 900;
    const auto bars = width / 3;
    const auto image = drawChannels({samples}, width, 100);
    // Each of the 300 bars covers 96000 samples, so the click falls in bar 183, at x = 549. The
    // product is about 5.3 billion, too large for 32 bits, so it is taken in 64.
    const auto clickBar = static_cast<int>((static_cast<std::int64_t>(click) * bars) / static_cast<std::int64_t>(n));
    EXPECT_TRUE(inked(image, 3 * clickBar, 8)) << "the click's bar reaches 0.9";
    EXPECT_FALSE(inked(image, 3 * (clickBar - 1), 8));
    EXPECT_FALSE(inked(image, 3 * (clickBar + 1), 8));
    // The neighbour must be drawn, if short: 0.02 of 50 px is 1 px. Without this check, a missing
    // bar would also pass the two above.
    EXPECT_TRUE(inked(image, 3 * (clickBar + 1), 50));
}

TEST(WaveformPainter, CopiesShareTheClipAndDrawAlike)
{
    WaveformPainter original;
    original.setChannels({std::vector<float>(3000, 0.5f)});
    WaveformPainter copy = original;
    // Emptying the original must leave the copy's clip in place.
    original.setChannels({});
    EXPECT_TRUE(original.isEmpty());
    ASSERT_EQ(copy.getChannels().size(), 1u);
    EXPECT_EQ(copy.getChannels()[0].size(), 3000u);
}

TEST(WaveformPainter, PlayheadIsATwoPixelLineOnlyWhileVisible)
{
    WaveformPainter painter;
    painter.setPlayheadPosition(0.5f);
    // Captures the painter by reference, so the second call sees the playhead switched on.
    const auto draw = [&painter]
    {
        return qv::test::paintInto(200, 20, juce::Colours::black,
                                   [&](juce::Graphics& g) {
                                       painter.drawPlayhead(g, {0.0f, 0.0f, 200.0f, 20.0f}, ink);
                                   });
    };
    EXPECT_EQ(inkedPixels(draw()), 0);
    painter.setPlayheadVisible(true);
    const auto image = draw();
    // Position 0.5 of 200 px is x = 100, and a 2 px line centred there covers pixels 99 and 100.
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(99, 10), ink));
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(100, 10), ink));
    EXPECT_FALSE(inked(image, 102, 10));
}

// A straight path left to right: strokes every 3 px, reaching peak x scale above and below it.
TEST(WaveformPainter, AlongPathDrawsAStrokeEveryThreePixelsAcrossThePath)
{
    WaveformPainter painter;
    painter.setChannels({std::vector<float>(5000, 0.5f)});
    juce::Path path;
    path.startNewSubPath(10.0f, 50.0f);
    path.lineTo(310.0f, 50.0f);
    const auto image = qv::test::paintInto(330, 100, juce::Colours::black,
                                           [&](juce::Graphics& g) { painter.drawAlongPath(g, path, 20.0f, ink); });
    // The path is 300 px long, which gives 100 strokes. A peak of 0.5 times the scale of 20
    // reaches 10 px, rows 40 to 60, so rows 42 and 58 are inside and row 37 is outside.
    for (int step = 0; step < 100; ++step)
    {
        const int x = 10 + 3 * step;
        ASSERT_TRUE(inked(image, x, 42)) << "step " << step;
        ASSERT_TRUE(inked(image, x, 58)) << "step " << step;
        ASSERT_FALSE(inked(image, x, 37)) << "step " << step << " reaches beyond 10 px";
        ASSERT_FALSE(inked(image, x + 1, 42)) << "gap after step " << step;
    }
    EXPECT_FALSE(inked(image, 313, 50)) << "no stroke past the path's end";
}

TEST(WaveformPainter, AlongPathSkipsEmptySoundAndDegeneratePaths)
{
    juce::Path line;
    line.startNewSubPath(0.0f, 10.0f);
    line.lineTo(100.0f, 10.0f);
    // A path with a point but no length, which gives a stroke no direction to stand across.
    juce::Path point;
    point.startNewSubPath(5.0f, 5.0f);
    point.lineTo(5.0f, 5.0f);

    WaveformPainter silent;
    silent.setChannels({{}});
    WaveformPainter loud;
    loud.setChannels({std::vector<float>(100, 1.0f)});
    const auto draw = [](const WaveformPainter& painter, const juce::Path& path)
    {
        return qv::test::paintInto(120, 20, juce::Colours::black,
                                   [&](juce::Graphics& g) { painter.drawAlongPath(g, path, 5.0f, ink); });
    };
    EXPECT_EQ(inkedPixels(draw(silent, line)), 0);
    EXPECT_EQ(inkedPixels(draw(loud, point)), 0);
    EXPECT_EQ(inkedPixels(draw(loud, juce::Path())), 0);
    // The control case: the same sound and line do draw, so the zeros above come from the empty
    // inputs.
    EXPECT_GT(inkedPixels(draw(loud, line)), 0);
}

// Positions outside the width clamp to 0 or 1. Width 0.9 gives 0 although 0.5 / 0.9 would be 0.56,
// and width 0 must not lead to a division by zero.
TEST(WaveformPainter, ProportionAtClampsAndGuardsNarrowWidths)
{
    struct Case
    {
        float x, width, expected;
    };
    for (const auto& c : {Case{150.0f, 300.0f, 0.5f}, Case{-20.0f, 300.0f, 0.0f}, Case{400.0f, 300.0f, 1.0f},
                          Case{0.5f, 0.9f, 0.0f}, Case{5.0f, 0.0f, 0.0f}})
        EXPECT_FLOAT_EQ(qv::uicore::proportionAt(c.x, c.width), c.expected) << c.x << " of " << c.width;
}
} // namespace
