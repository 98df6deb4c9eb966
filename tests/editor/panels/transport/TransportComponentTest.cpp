/*
 * Checks the transport strip on its own and wired to a player. The plain tests build a bare
 * component and look at its geometry, child order, texts, focus flags and painted background. The
 * fixture binds presenters between the component's labels and buttons and a fake player, two fake
 * clocks and three observable values. Clicks travel from a button through its presenter to the
 * player's counters. Player state comes back only when a test ticks a clock, while a changed value
 * reaches the widgets at once.
 */
#include "editor/panels/transport/TransportComponent.h"

#include "core/factory/IPresenter.h"
#include "core/values/Value.h"
#include "editor/shell/adapters/ButtonAdapter.h"
#include "editor/shell/adapters/EnableableAdapter.h"
#include "editor/shell/adapters/LabelAdapter.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeTransportPlayer.h"
#include "uicore/GuiTestSupport.h"
#include "uicore/MouseTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using qv::orvela::TransportComponent;
using Rect = juce::Rectangle<int>;

TEST(TransportComponent, LaysOutTheLabelsAtTheSidesAndTheButtonsBetweenThem)
{
    // Expected bounds of the four children, in the transport's own coordinates, for one outer
    // size.
    struct Case
    {
        int w, h;
        Rect name, time, play, stop;
    };
    // The numbers follow from a 6 px margin. At 400 x 50 the inner area is 388 x 38, so the time
    // label starts at 394 - 120 = 274. The middle from 126 to 274 is 148 wide and the pair takes
    // 38 + 6 + 38 = 82, so play starts at 126 + (148 - 82) / 2 = 159 and stop 44 further on. A
    // button's side is limited by the inner height and the inner width, not by the middle, which
    // is why it stays 38 at width 200 but drops to 0 at width 12.
    const Case cases[] = {
        // 38 px squares 6 px apart, centred between two labels of 120 px.
        {400, 50, {6, 6, 120, 38}, {274, 6, 120, 38}, {159, 6, 38, 38}, {203, 6, 38, 38}},
        // A middle too narrow for the pair: the buttons overlap the labels, nothing is clipped,
        // and the odd shortfall halves towards zero (-81 / 2 = -40).
        {253, 50, {6, 6, 120, 38}, {127, 6, 120, 38}, {86, 6, 38, 38}, {130, 6, 38, 38}},
        // Narrower than two labels: the time label gets what the name label leaves.
        {200, 50, {6, 6, 120, 38}, {126, 6, 68, 38}, {85, 6, 38, 38}, {129, 6, 38, 38}},
        // 12 px high or less: every child has zero height.
        {400, 12, {6, 6, 120, 0}, {274, 6, 120, 0}, {197, 6, 0, 0}, {203, 6, 0, 0}},
        // 12 px wide or less: every child has zero width.
        {12, 50, {6, 6, 0, 38}, {6, 6, 0, 38}, {3, 6, 0, 0}, {9, 6, 0, 0}},
        {0, 0, {6, 6, 0, 0}, {6, 6, 0, 0}, {3, 6, 0, 0}, {9, 6, 0, 0}},
    };
    for (const auto& c : cases)
    {
        // A fresh component for each case keeps one layout from influencing the next.
        TransportComponent transport;
        transport.setSize(1, 1); // a first size, so that every case below is a change and lays out
        transport.setSize(c.w, c.h);
        EXPECT_EQ(transport.getNameLabel().getBounds(), c.name) << c.w << " x " << c.h;
        EXPECT_EQ(transport.getTimeLabel().getBounds(), c.time) << c.w << " x " << c.h;
        EXPECT_EQ(transport.getPlayButton().getBounds(), c.play) << c.w << " x " << c.h;
        EXPECT_EQ(transport.getStopButton().getBounds(), c.stop) << c.w << " x " << c.h;
    }
}

TEST(TransportComponent, ChildrenCarryTheirNamesStylesAndDefaultTooltips)
{
    TransportComponent transport;
    auto& name = transport.getNameLabel();
    auto& time = transport.getTimeLabel();

    EXPECT_EQ(name.getName(), "transportGestureName");
    EXPECT_EQ(time.getName(), "transportTime");
    EXPECT_TRUE(name.getText().isEmpty());
    EXPECT_TRUE(time.getText().isEmpty());
    EXPECT_EQ(name.getJustificationType(), juce::Justification(juce::Justification::centredLeft));
    EXPECT_EQ(time.getJustificationType(), juce::Justification(juce::Justification::centredRight));
    EXPECT_EQ(name.findColour(juce::Label::textColourId), juce::Colour(0xFFCCD4DE));
    EXPECT_EQ(time.findColour(juce::Label::textColourId), juce::Colour(0xFF75818F));

    EXPECT_EQ(name.getTooltip(), "The gesture this transport plays.");
    EXPECT_EQ(time.getTooltip(), "Playback position over the length of the trimmed sound.");
    EXPECT_EQ(transport.getPlayButton().getTooltip(), "Play or pause this gesture. Enabled once it has a sound.");
    EXPECT_EQ(transport.getStopButton().getTooltip(), "Stop playback and rewind to the start.");

    // Child order is also stacking order, back to front. At narrow widths the buttons overlap the
    // labels, so they must come after them to be drawn on top and receive the clicks.
    const std::vector<juce::Component*> order{&name, &time, &transport.getPlayButton(), &transport.getStopButton()};
    // The loop looks at four indexes only, so a fifth child would go unnoticed without this count.
    ASSERT_EQ(transport.getNumChildComponents(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(transport.getChildComponent(i), order[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(order[static_cast<std::size_t>(i)]->isVisible());
    }
}

TEST(TransportComponent, NothingOnTheTransportTakesTheKeyboardFocus)
{
    TransportComponent transport;
    // The strip itself is included, because a click on its bare background could move the focus
    // just as a click on a child could.
    std::vector<juce::Component*> parts{&transport};
    for (auto* child : transport.getChildren())
        parts.push_back(child);
    for (auto* part : parts)
    {
        // The two flags are independent: a component that does not want the focus can still, when
        // clicked, pass the request on to its parent.
        EXPECT_FALSE(part->getWantsKeyboardFocus()) << part->getName();
        EXPECT_FALSE(part->getMouseClickGrabsKeyboardFocus()) << part->getName();
    }
}

TEST(TransportComponent, PaintsThePanelBehindItsChildren)
{
    TransportComponent transport;
    // At this size play ends at x 197 and stop starts at 203, so x 200 lies in the gap; another
    // width would move the gap away from the sampled pixel.
    transport.setSize(400, 50);
    const auto image = qv::test::paintComponent(transport);
    // Between the two buttons, and inside the empty name label.
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(200, 25), juce::Colour(0xFF141821)));
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(60, 25), juce::Colour(0xFF141821)));
}

// The transport wired as the gesture editor wires it, to a player whose reports the test sets.
class TransportWiring : public ::testing::Test
{
protected:
    // The factory is local, so the presenters have to work after it is gone. Sizing comes first
    // because the clicks need buttons with a real area.
    void SetUp() override
    {
        transport.setSize(400, 50);
        qv::orvela::core::Factory factory;
        auto playClock = std::make_unique<qv::orvela::test::FakeClock>();
        auto timeClock = std::make_unique<qv::orvela::test::FakeClock>();
        // The raw pointers must be taken before the clocks are moved into the presenters, as the
        // tests tick them afterwards.
        playTicks = playClock.get();
        timeTicks = timeClock.get();
        presenters.push_back(factory.createNameLabelPresenter(
            std::make_unique<qv::orvela::LabelAdapter>(transport.getNameLabel()), gestureName));
        presenters.push_back(
            factory.createTransportTimePresenter(std::make_unique<qv::orvela::LabelAdapter>(transport.getTimeLabel()),
                                                 std::move(timeClock), player, durationSeconds));
        presenters.push_back(factory.createPlayButtonPresenter(
            std::make_unique<qv::orvela::ButtonAdapter>(transport.getPlayButton()), std::move(playClock), player));
        // The play button has two presenters: the one above handles clicks and the play or pause
        // state, this one only whether the button is enabled.
        presenters.push_back(factory.createPlayButtonEnablePresenter(
            std::make_unique<qv::orvela::EnableableAdapter>(transport.getPlayButton()), soundfile));
        presenters.push_back(factory.createStopButtonPresenter(
            std::make_unique<qv::orvela::ButtonAdapter>(transport.getStopButton()), player));
    }

    // 19, 19 is the centre of a 38 px button, the size that the 400 x 50 layout gives.
    static void click(juce::Button& button) { qv::test::MouseDriver(button).click(19.0f, 19.0f); }
    std::string timeText() { return transport.getTimeLabel().getText().toStdString(); }

    TransportComponent transport;
    qv::orvela::core::Value<std::string> gestureName{"bee"};
    qv::orvela::core::Value<std::string> soundfile{"bee.wav"};
    qv::orvela::core::Value<float> durationSeconds{3.0f};
    qv::orvela::testing::FakeTransportPlayer player;
    // Not owned; valid only while the presenters live.
    qv::orvela::test::FakeClock* playTicks = nullptr;
    qv::orvela::test::FakeClock* timeTicks = nullptr;
    // Declared last so that it is destroyed first, before the widgets, values and player that the
    // presenters were given.
    std::vector<std::unique_ptr<qv::orvela::core::IPresenter>> presenters;
};

TEST_F(TransportWiring, PlayAsksThePlayerAndShowsPauseOnlyOnceThePlayerPlays)
{
    auto& play = transport.getPlayButton();
    click(play);
    EXPECT_EQ(player.togglePlayCount, 1);
    EXPECT_FALSE(play.getToggleState()) << "the click flipped the button by itself";

    // Setting the flag alone changes nothing on screen; the next tick makes the presenter read it.
    player.playing = true;
    playTicks->tick();
    EXPECT_TRUE(play.getToggleState());
    click(play);
    EXPECT_EQ(player.togglePlayCount, 2);
    // The second click only asks for a pause. The player still reports playing, so the button must
    // keep its state.
    EXPECT_TRUE(play.getToggleState());

    click(transport.getStopButton());
    EXPECT_EQ(player.stopCount, 1);
    player.playing = false;
    playTicks->tick();
    EXPECT_FALSE(play.getToggleState());
}

TEST_F(TransportWiring, PlayIsOfferedOnlyWhileTheGestureHasASound)
{
    auto& play = transport.getPlayButton();
    EXPECT_TRUE(play.isEnabled());
    // No tick is needed here, since enabling follows the value and not a clock.
    soundfile.set("");
    EXPECT_FALSE(play.isEnabled());
    // A disabled button must swallow the click before it reaches the player.
    click(play);
    EXPECT_EQ(player.togglePlayCount, 0);
}

TEST_F(TransportWiring, TheLabelsShowTheNameAndTheElapsedOverTheTotalTime)
{
    EXPECT_EQ(transport.getNameLabel().getText(), "bee");
    EXPECT_EQ(timeText(), "00:00.00 / 00:03.00");

    // The playhead is a fraction of the length, so 0.5 of 3 s reads 1.50 s.
    player.playhead = 0.5f;
    EXPECT_EQ(timeText(), "00:00.00 / 00:03.00") << "the label follows the clock, not the player";
    timeTicks->tick();
    EXPECT_EQ(timeText(), "00:01.50 / 00:03.00");

    // A new length redraws the label without a tick: 0.5 of 75 s is 37.5 s, and the total rolls
    // over into minutes as 01:15.00.
    durationSeconds.set(75.0f);
    EXPECT_EQ(timeText(), "00:37.50 / 01:15.00");
    gestureName.set("wind chimes");
    EXPECT_EQ(transport.getNameLabel().getText(), "wind chimes");
}

// The component holds no playback logic: its button does not toggle itself and its time label
// stays empty until a presenter writes to it.
TEST(TransportComponent, WithoutPresentersTheButtonsDoNothingVisible)
{
    TransportComponent transport;
    transport.setSize(400, 50);
    qv::test::MouseDriver(transport.getPlayButton()).click(19.0f, 19.0f);
    EXPECT_FALSE(transport.getPlayButton().getToggleState());
    EXPECT_TRUE(transport.getTimeLabel().getText().isEmpty());
}
} // namespace
