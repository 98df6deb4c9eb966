/*
 * Checks the trim editor's adapters against real widgets, real sound files and simulated mouse
 * drags. Values travel two ways: the tests push them in through an adapter's setters and read them
 * off the widget, or drag on the widget and read what a recording listener heard. Setters have to
 * stay silent towards the listeners, and non-finite numbers have to be dropped both ways. The rest
 * covers deferred reading, where a sound asked for under a hidden overlay reaches the cache only
 * once the overlay becomes visible.
 */
#include "editor/panels/trim/ReadWhenShown.h"
#include "editor/panels/trim/SoundfileCache.h"
#include "editor/panels/trim/TrimNavigatorAdapter.h"
#include "editor/panels/trim/TrimPlayheadAdapter.h"
#include "editor/panels/trim/WaveformViewAdapter.h"

#include "tests/editor/panels/trim/TrimTestSupport.h"
#include "uicore/MouseTestSupport.h"
#include "uicore/waveform/Waveform.h"
#include "uicore/waveform/WaveformScrollBar.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace
{
using qv::orvela::SoundfileCache;
using qv::orvela::TrimNavigatorAdapter;
using qv::orvela::WaveformViewAdapter;
using qv::orvela::test::TemporaryHome;
using Pair = std::pair<float, float>;

constexpr float kAdapterNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kAdapterInf = std::numeric_limits<float>::infinity();

// Keeps each callback's values in the order they come. A drag may report more than once on its
// way, so the tests look at back() for where it ended and at empty() for silence.
struct RecordingWaveformListener : qv::orvela::core::ITrimWaveform::Listener
{
    void selectionChanged(float start, float end) override { selections.emplace_back(start, end); }
    void fadesChanged(float fadeIn, float fadeOut) override { fades.emplace_back(fadeIn, fadeOut); }
    std::vector<Pair> selections;
    std::vector<Pair> fades;
};

struct RecordingNavigatorListener : qv::orvela::core::ITrimNavigator::Listener
{
    void visibleRangeChanged(float start, float end) override { ranges.emplace_back(start, end); }
    std::vector<Pair> ranges;
};

/** A ramp of rampFrames frames on disk, a cache, and an overlay standing in for the trim editor. */
class TrimAdapters : public ::testing::Test
{
protected:
    // Long enough for a whole-sound view to be summarised, and round enough to count by: one frame
    // is 0.00001 of the sound, so a window of 0.0001 holds ten.
    static constexpr int rampFrames = 100000;

    TrimAdapters()
    {
        path = qv::orvela::test::writeFloatWav(home.getFolder().getChildFile("ramp.wav"),
                                               qv::orvela::test::stereoRamp(rampFrames));
        // At 400 pixels wide, one pixel of drag is 0.0025 of the view, which turns the x positions
        // in the tests into fractions.
        waveform.setSize(400, 100);
        scrollBar.setSize(400, 30);
        overlay.setVisible(true);
    }

    // The adapters are locals of each test, so they are gone before these members are destroyed.
    // The folder comes first, and so goes last, because path and the test's files lie in it.
    TemporaryHome home;
    std::string path;
    SoundfileCache cache;
    juce::Component overlay;
    qv::uicore::Waveform waveform;
    qv::uicore::WaveformScrollBar scrollBar;
};

TEST_F(TrimAdapters, WaveformShowsAWideWindowAsSummaryPeaksAndANarrowOneSampleBySample)
{
    WaveformViewAdapter adapter(waveform, cache);

    adapter.showSoundfile(path, 0.0f, 1.0f);
    const auto& wide = waveform.getPainter().getChannels();
    ASSERT_EQ(wide.size(), 2u);
    ASSERT_EQ(wide[0].size(), SoundfileCache::viewPoints);
    // Each point is the loudest frame of its share: the ramp's last frame closes the last share.
    EXPECT_FLOAT_EQ(wide[1].back(), static_cast<float>(rampFrames - 1) / rampFrames);

    // Frames 50000 to 50009 of the 100000, few enough to be shown as they are. The minus sign
    // below on the right channel tells samples from peaks, which are magnitudes.
    adapter.showSoundfile(path, 0.5f, 0.5001f);
    const auto& narrow = waveform.getPainter().getChannels();
    ASSERT_EQ(narrow.at(0).size(), 10u);
    EXPECT_EQ(narrow[0][0], 0.5f);
    EXPECT_EQ(narrow[1][0], -0.5f);

    // An unreadable file shows the empty view.
    adapter.showSoundfile(home.getFolder().getChildFile("missing.wav").getFullPathName().toStdString(), 0.0f, 1.0f);
    EXPECT_TRUE(waveform.getPainter().isEmpty());
}

TEST_F(TrimAdapters, WaveformSettersNeverComeBackToTheListenersButTheUsersDragsDo)
{
    WaveformViewAdapter adapter(waveform, cache);
    RecordingWaveformListener listener;
    adapter.addListener(&listener);
    // Added twice and followed by a null one: the callbacks have to work with such a list, and the
    // one removeListener at the end has to be enough to silence the listener.
    adapter.addListener(&listener);
    adapter.addListener(nullptr);
    adapter.showSoundfile(path, 0.0f, 1.0f);

    adapter.setSelectable(true);
    adapter.setFadesEnabled(true);
    adapter.setSelection(0.25f, 0.75f);
    adapter.setFades(0.1f, 0.2f);
    EXPECT_TRUE(listener.selections.empty());
    EXPECT_TRUE(listener.fades.empty());
    EXPECT_FLOAT_EQ(waveform.getSelectionStart(), 0.25f);
    EXPECT_FLOAT_EQ(waveform.getFadeIn(), 0.1f);

    // A click without a drag keeps the selection; a drag reports it, once per listener.
    qv::test::MouseDriver mouse(waveform);
    // Pixel 20 lies outside the selection, which covers pixels 100 to 300, so a click taken for a
    // new selection would show here.
    mouse.click(20.0f, 50.0f);
    EXPECT_TRUE(listener.selections.empty());
    EXPECT_FLOAT_EQ(waveform.getSelectionEnd(), 0.75f);
    mouse.dragAlong(50.0f, {20.0f, 120.0f});
    ASSERT_FALSE(listener.selections.empty());
    EXPECT_EQ(listener.selections.back(), Pair(0.05f, 0.3f));

    // The fade-in handle sits at the selection's start, in the top strip.
    mouse.dragAlong(4.0f, {20.0f, 45.0f});
    // The handle moved 25 pixels inside a selection 100 pixels wide, and fades are fractions of
    // the selection, not of the view: 25 / 100 = 0.25.
    ASSERT_FALSE(listener.fades.empty());
    EXPECT_FLOAT_EQ(listener.fades.back().first, 0.25f);

    adapter.removeListener(&listener);
    const auto heard = listener.selections.size();
    mouse.dragAlong(50.0f, {200.0f, 300.0f});
    EXPECT_EQ(listener.selections.size(), heard);
}

// Nothing that is not a finite number crosses the adapter, in either direction.
TEST_F(TrimAdapters, WaveformPassesOnlyFiniteSelectionsAndFades)
{
    WaveformViewAdapter adapter(waveform, cache);
    RecordingWaveformListener listener;
    adapter.addListener(&listener);
    adapter.setSelectable(true);
    adapter.setFadesEnabled(true);
    adapter.setSelection(0.25f, 0.75f);
    adapter.setFades(0.1f, 0.2f);

    // Each pair has one finite half, so a check of only the first or only the second number would
    // let some of them through.
    const Pair bad[] = {{kAdapterNaN, 0.5f}, {0.5f, kAdapterNaN}, {-kAdapterInf, 0.5f}, {0.0f, kAdapterInf}};
    for (const auto& [a, b] : bad)
    {
        waveform.onSelectionChanged(a, b);
        waveform.onFadesChanged(a, b);
        adapter.setSelection(a, b);
        adapter.setFades(a, b);
    }
    EXPECT_TRUE(listener.selections.empty());
    EXPECT_TRUE(listener.fades.empty());
    EXPECT_FLOAT_EQ(waveform.getSelectionStart(), 0.25f);
    EXPECT_FLOAT_EQ(waveform.getSelectionEnd(), 0.75f);
    EXPECT_FLOAT_EQ(waveform.getFadeIn(), 0.1f);
    EXPECT_FLOAT_EQ(waveform.getFadeOut(), 0.2f);

    // A finite pair still gets through, and the exact comparison shows that it is the only one
    // heard.
    waveform.onSelectionChanged(0.1f, 0.2f);
    EXPECT_EQ(listener.selections, std::vector<Pair>{Pair(0.1f, 0.2f)});
}

TEST_F(TrimAdapters, NavigatorShowsTheWholeSoundAndReportsOnlyTheUsersFiniteBands)
{
    TrimNavigatorAdapter adapter(scrollBar, cache);
    RecordingNavigatorListener listener;
    adapter.addListener(&listener);

    adapter.showSoundfile(path);
    EXPECT_TRUE(qv::orvela::test::paintsSound(scrollBar));

    adapter.setVisibleRange(0.25f, 0.5f);
    adapter.setSelection(0.3f, 0.4f);
    // One half of each call is finite, and even that half is not taken over: the window's end
    // stays 0.5 rather than 0.9, the selection's start 0.3 rather than 0.1.
    adapter.setVisibleRange(kAdapterNaN, 0.9f);
    adapter.setSelection(0.1f, kAdapterInf);
    EXPECT_TRUE(listener.ranges.empty());
    EXPECT_FLOAT_EQ(scrollBar.getWindowStart(), 0.25f);
    EXPECT_FLOAT_EQ(scrollBar.getWindowEnd(), 0.5f);
    EXPECT_FLOAT_EQ(scrollBar.getSelectionStart(), 0.3f);

    scrollBar.onRangeChanged(kAdapterNaN, 0.5f);
    EXPECT_TRUE(listener.ranges.empty());
    // Dragging the band by its middle moves it.
    qv::test::MouseDriver mouse(scrollBar);
    // The band covers pixels 100 to 200, so 150 is its middle; 40 pixels of 400 shift it by 0.1,
    // to 0.35 and 0.6.
    mouse.dragAlong(15.0f, {150.0f, 190.0f});
    ASSERT_FALSE(listener.ranges.empty());
    EXPECT_NEAR(listener.ranges.back().first, 0.35f, 1.0e-5f);
    EXPECT_NEAR(listener.ranges.back().second, 0.6f, 1.0e-5f);

    adapter.clear();
    EXPECT_FALSE(qv::orvela::test::paintsSound(scrollBar));
}

// The trim editor's views follow the selected gesture while the editor is closed; the sound is
// read only once the editor is shown, and only the last sound asked for.
TEST_F(TrimAdapters, ReadsWaitWhileTheOverlayIsHiddenAndRunOnceWhenItIsShown)
{
    overlay.setVisible(false);
    WaveformViewAdapter waveformAdapter(waveform, cache, &overlay);
    TrimNavigatorAdapter navigatorAdapter(scrollBar, cache, &overlay);
    const auto other =
        qv::orvela::test::writeFloatWav(home.getFolder().getChildFile("other.wav"), {std::vector<float>(50, 0.5f)});

    waveformAdapter.showSoundfile(other, 0.0f, 1.0f);
    // This request replaces the one before it, as the 15 frames checked after showing confirm:
    // 0.00015 of 100000, where the other file has 50.
    waveformAdapter.showSoundfile(path, 0.0f, 0.00015f);
    navigatorAdapter.showSoundfile(path);
    EXPECT_TRUE(cache.getPath().empty()) << "read while hidden";
    EXPECT_TRUE(waveform.getPainter().isEmpty());
    EXPECT_FALSE(qv::orvela::test::paintsSound(scrollBar));

    overlay.setVisible(true);
    EXPECT_EQ(cache.getPath(), path);
    EXPECT_EQ(waveform.getPainter().getChannels().at(0).size(), 15u);
    EXPECT_TRUE(qv::orvela::test::paintsSound(scrollBar));

    // Shown, reads run at once; hidden again, a read waits and clear drops it.
    waveformAdapter.showSoundfile(path, 0.0f, 0.00025f);
    EXPECT_EQ(waveform.getPainter().getChannels().at(0).size(), 25u);
    overlay.setVisible(false);
    waveformAdapter.showSoundfile(other, 0.0f, 1.0f);
    waveformAdapter.clear();
    overlay.setVisible(true);
    EXPECT_TRUE(waveform.getPainter().isEmpty());
    // Had the dropped read run, the cache would now hold the other file.
    EXPECT_EQ(cache.getPath(), path);
}

TEST(ReadWhenShown, KeepsOnlyTheLatestReadAndRunsItOnce)
{
    // A JUCE component starts out invisible, so the requests below are held. It never gets a
    // window either: the visible flag alone decides, not whether anything is on screen.
    juce::Component scope;
    std::vector<int> runs;
    {
        qv::orvela::ReadWhenShown reads(&scope);
        reads.request([&] { runs.push_back(1); });
        reads.request([&] { runs.push_back(2); });
        EXPECT_TRUE(reads.isHolding());
        scope.setVisible(true);
        scope.setVisible(false);
        scope.setVisible(true);
        EXPECT_EQ(runs, std::vector<int>{2});
        EXPECT_FALSE(reads.isHolding());

        // A read that asks for another one while running: the second runs at once, as shown.
        reads.request(
            [&]
            {
                runs.push_back(3);
                reads.request([&] { runs.push_back(4); });
            });
        EXPECT_EQ(runs, (std::vector<int>{2, 3, 4}));
    }
    // Gone, it no longer listens.
    scope.setVisible(false);
    scope.setVisible(true);
    EXPECT_EQ(runs.size(), 3u);

    // With no component to wait for, a request runs inside the call.
    qv::orvela::ReadWhenShown unscoped(nullptr);
    unscoped.request([&] { runs.push_back(5); });
    EXPECT_EQ(runs.back(), 5);
}

TEST(TrimPlayheadAdapter, MovesAndShowsTheWaveformsPlayheadButNeverToANonFinitePlace)
{
    qv::uicore::Waveform waveform;
    qv::orvela::TrimPlayheadAdapter adapter(waveform);
    adapter.setVisible(true);
    adapter.setPosition(0.4f);
    EXPECT_TRUE(waveform.getPainter().isPlayheadVisible());
    EXPECT_FLOAT_EQ(waveform.getPainter().getPlayheadPosition(), 0.4f);
    for (const float bad : {kAdapterNaN, kAdapterInf, -kAdapterInf})
        adapter.setPosition(bad);
    EXPECT_FLOAT_EQ(waveform.getPainter().getPlayheadPosition(), 0.4f);
    adapter.setVisible(false);
    EXPECT_FALSE(waveform.getPainter().isPlayheadVisible());
}
} // namespace
