// The inspector column over a real room model: what each panel shows of the gesture and the
// room, and what the user's clicks, drags, wheel steps and typed values do to them.
#include "InspectorTestSupport.h"

#include "core/units/ProgramConstants.h"
#include "editor/shell/EditorPalette.h"
#include "platform/AudioDecoderAdapter.h"
#include "uicore/GuiTestSupport.h"
#include "uicore/MouseTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

// Its own namespace keeps this file's helpers and fixtures apart from those of the other
// test files compiled in the same batch.
namespace inspector_component_test
{

using namespace qv::orvela::test;
using qv::orvela::DecodedSoundStore;
using qv::orvela::MasterComponent;
using qv::orvela::MixComponent;
using qv::orvela::SourceComponent;
namespace core = qv::orvela::core;
namespace EditorPalette = qv::orvela::EditorPalette;

namespace
{
/** Counts the notifications of a value and keeps what each one carried. */
struct ValueSpy : core::IValue<float>::Listener
{
    // Registers on construction and deregisters on destruction, so a spy counts what is sent
    // during its own scope. The value is held by reference and has to outlive the spy.
    explicit ValueSpy(core::IValue<float>& v) : value(v) { value.addListener(this); }
    ~ValueSpy() override { value.removeListener(this); }
    // Keeps the number carried by the notification instead of reading the value back, so the size
    // of seen is the count of notifications and each entry is what was announced at that moment.
    void valueChanged(float newValue) override { seen.push_back(newValue); }
    core::IValue<float>& value;
    std::vector<float> seen;
};

/** The point at radius 15 from a knob's centre where its pointer stands at proportion p. */
juce::Point<float> knobPointAt(juce::Slider& knob, double p)
{
    // Rotary angles run clockwise from twelve o'clock, hence sine for x and a subtracted cosine
    // for y: angle 0 gives a point 15 pixels straight above the centre, a quarter turn gives one
    // 15 pixels to its right.
    const auto params = knob.getRotaryParameters();
    const double angle = params.startAngleRadians + p * (params.endAngleRadians - params.startAngleRadians);
    const auto centre = knob.getLocalBounds().getCentre().toFloat(); // the framework's centre is whole pixels
    return {centre.x + 15.0f * static_cast<float>(std::sin(angle)),
            centre.y - 15.0f * static_cast<float>(std::cos(angle))};
}

/** Presses a knob where its pointer stands, drags the pointer through each proportion in turn
    and, when asked, releases at the last one. */
void turnKnob(juce::Slider& knob, std::initializer_list<double> proportions, bool release = true)
{
    qv::test::MouseDriver mouse(knob);
    // The press lands where the pointer already stands for the current value, so the press by
    // itself asks for no change. With an empty list of proportions, last stays at this point and
    // the gesture is a plain click.
    const auto start = knobPointAt(knob, knob.valueToProportionOfLength(knob.getValue()));
    mouse.press(start.x, start.y);
    juce::Point<float> last = start;
    for (double p : proportions)
    {
        last = knobPointAt(knob, p);
        mouse.drag(last.x, last.y);
    }
    // With release false the drag is left open when this function returns. A test that wants the
    // end of it sends the release through a MouseDriver of its own, as the doppler test does.
    if (release)
        mouse.release(last.x, last.y);
}

// Builds a double-click at the target's centre, with a click count of 2 and no drag, for handing
// straight to mouseDoubleClick. No press or release goes with it, so what follows comes from the
// double-click handler alone.
juce::MouseEvent eventOn(juce::Component& target)
{
    const auto now = juce::Time::getCurrentTime();
    const auto centre = target.getLocalBounds().toFloat().getCentre();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), centre, {},
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now,
                            centre, now, 2, false);
}

// GoogleTest constructs the fixture anew for each test, so each one starts with its own rig, and
// changes to the gesture, room or queue don't reach the next test.
class InspectorComponent : public ::testing::Test
{
protected:
    InspectorRig rig;
};
} // namespace

TEST_F(InspectorComponent, StatsFollowThePathAndTheRoomWithoutRebuilding)
{
    core::TrajectoryNode from, to;
    // Both handles sit on their node, which makes the path a straight line. Positions are
    // fractions of half the room: from -1 to 1 spans the full width, so a width of 12 gives 12.0
    // m.
    from.position = from.handleIn = from.handleOut = {-1.0f, 0.0f, 0.0f};
    to.position = to.handleIn = to.handleOut = {1.0f, 0.0f, 0.0f};
    rig.gesture().getTrajectory().set({from, to});
    rig.room.getWidth().set(12.0f);
    auto inspector = rig.makeInspector();
    // This reference is taken once and read after each later change, so the panel has to update
    // this very label; replacing the label would leave the reference dangling.
    auto& length = inspector->getStats().getValueLabel(0);
    EXPECT_EQ(length.getText(), "12.0 m");

    rig.room.getWidth().set(20.0f);
    EXPECT_EQ(length.getText(), "20.0 m");
    // Ending at the centre halves the path: from -1 to 0 is half of the 20 m width, hence 10.0 m.
    // The width stays put, so this change reaches the label through the trajectory alone.
    to.position = to.handleIn = to.handleOut = {0.0f, 0.0f, 0.0f};
    rig.gesture().getTrajectory().set({from, to});
    EXPECT_EQ(length.getText(), "10.0 m");
    // The remaining rows are only required to show something; their figures are not pinned here.
    for (std::size_t row = 1; row < 4; ++row)
        EXPECT_FALSE(inspector->getStats().getValueLabel(row).getText().isEmpty()) << row;
}

TEST_F(InspectorComponent, SourceShowsTheImportedNameAndTheWholeUntrimmedSound)
{
    auto inspector = rig.makeInspector();
    auto& source = inspector->getSource();
    EXPECT_TRUE(source.getFileNameLabel().getText().isEmpty());
    EXPECT_TRUE(source.getWaveform().getPainter().isEmpty());
    EXPECT_FALSE(source.getTrimButton().isEnabled());

    const auto tone = swellingTone(2, 4000);
    // A sound this short is held frame by frame and can be compared with the tone directly. The
    // 60000-frame sound in a later test is reduced to outlineFrames values per channel, where such
    // a comparison would fail.
    rig.addSample("a2c4e6f8-0000-4000-8000-000000000001.wav", "bee.wav", tone);
    // The trim is set before the sound is selected, so it is already in place when the panel loads
    // the waveform. A panel that cut the sound to its trim would then fail the comparison with the
    // full tone.
    rig.gesture().getTrim().trimStart->set(0.25f);
    rig.gesture().getTrim().trimEnd->set(0.5f);
    rig.gesture().getSoundfile().set("a2c4e6f8-0000-4000-8000-000000000001.wav");

    // The gesture refers to the sound by its stored file name, while the label shows the name
    // registered with it in addSample.
    EXPECT_EQ(source.getFileNameLabel().getText(), "bee.wav");
    EXPECT_TRUE(source.getTrimButton().isEnabled());
    EXPECT_EQ(source.getWaveform().getPainter().getChannels(), tone) << "every frame, trim or not";

    // An empty name means no sound. Clearing it has to undo all three effects of the selection, or
    // the panel would go on showing a sound the gesture no longer plays.
    rig.gesture().getSoundfile().set("");
    EXPECT_TRUE(source.getFileNameLabel().getText().isEmpty());
    EXPECT_TRUE(source.getWaveform().getPainter().isEmpty());
    EXPECT_FALSE(source.getTrimButton().isEnabled());
}

TEST_F(InspectorComponent, SourceStaysEmptyWhenTheSoundCannotBeShown)
{
    const std::string name = "a2c4e6f8-0000-4000-8000-000000000002.wav";
    struct Case
    {
        const char* what;
        // Runs after the sample is selected and before the inspector is built, so the panel meets
        // the broken state while it is being constructed.
        std::function<void()> arrange;
        bool trimmable;
    };
    // Trim is offered while a file is there to cut; without one (no room, a missing file) it can't
    // be trimmed, and the button is greyed out.
    const std::vector<Case> cases{
        {"no room open", [&] { rig.room.getRoomId().set(std::nullopt); }, false},
        {"the file is missing", [&] { rig.sampleFile(name).deleteFile(); }, false},
        {"the file is not a sound", [&] { rig.sampleFile(name).replaceWithText("not a sound"); }, true},
        {"the file has three channels",
         [&] { writeChannelsWav(rig.sampleFile(name), std::vector<std::vector<float>>(3, std::vector<float>(100))); },
         true},
    };
    // The cases share one rig, so each pass first repairs what the previous one may have broken:
    // the room id is put back and the sample file written again, since arrange may have cleared,
    // deleted or overwritten them.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        rig.room.getRoomId().set(std::string(InspectorRig::roomId));
        rig.addSample(name, "gone.wav", swellingTone(1, 500));
        rig.gesture().getSoundfile().set(name);
        c.arrange();
        auto inspector = rig.makeInspector();
        // An empty waveform and a greyed button are separate outcomes. Text in place of audio, or
        // three channels, leaves nothing to draw, yet the file exists and so Trim stays enabled.
        EXPECT_TRUE(inspector->getSource().getWaveform().getPainter().isEmpty());
        EXPECT_EQ(inspector->getSource().getTrimButton().isEnabled(), c.trimmable);
        rig.gesture().getSoundfile().set("");
    }
}

TEST_F(InspectorComponent, SelectingTheSameSoundAgainReadsNoFile)
{
    // The store is shared by the successive panels and held by the test as well, so decoded sounds
    // outlast any single panel. That is what lets a rebuilt column show its waveform without
    // decoding again.
    const auto store = std::make_shared<DecodedSoundStore>();
    const auto makeSource = [&]
    {
        auto panel =
            std::make_unique<SourceComponent>(rig.gesture(), rig.room, rig.room.getRoomId(), rig.trimEditor, store);
        panel->setSize(277, 102);
        return panel;
    };
    const auto first = rig.addSample("a2c4e6f8-0000-4000-8000-000000000003.wav", "one.wav", swellingTone(2, 60000));
    const auto second = rig.addSample("a2c4e6f8-0000-4000-8000-000000000004.wav", "two.wav", swellingTone(1, 900));
    rig.gesture().getSoundfile().set(first);

    auto panel = makeSource();
    // With this store the decode is finished by the time the constructor returns, so the count and
    // the waveform can be read at once, without pumping messages.
    EXPECT_EQ(store->getDecodeCount(), 1);
    const auto shown = panel->getWaveform().getPainter().getChannels();
    ASSERT_EQ(shown.size(), 2u);
    // The 60000 frames of each channel are reduced to outlineFrames values. The channel count, two
    // here, is kept.
    EXPECT_EQ(shown[0].size(), DecodedSoundStore::outlineFrames);

    for (int selection = 0; selection < 3; ++selection)
    {
        // The old panel is destroyed before the new one is built, so the picture can't be handed
        // from panel to panel; it has to come from the store.
        panel.reset(); // the edit view destroys the column and builds a new one on every selection
        panel = makeSource();
        EXPECT_EQ(panel->getWaveform().getPainter().getChannels(), shown);
    }
    EXPECT_EQ(store->getDecodeCount(), 1);

    // A new sound costs one decode, taking the count to 2. Going back to the first leaves it at 2,
    // which shows that the store keeps both and not just the latest.
    rig.gesture().getSoundfile().set(second);
    EXPECT_EQ(store->getDecodeCount(), 2);
    rig.gesture().getSoundfile().set(first);
    EXPECT_EQ(store->getDecodeCount(), 2);
    EXPECT_EQ(panel->getWaveform().getPainter().getChannels(), shown);
}

// A long sound is decoded in the background: the column is built at once with the waveform in
// its loading state, and the outline arrives later. A column destroyed, or moved on to another
// sound, before that is never filled with the old one.
TEST_F(InspectorComponent, ALongSoundArrivesLaterAndNeverLandsInAColumnThatMovedOn)
{
    // The store is given a factory instead of a decoder: each call makes a fresh adapter and
    // passes its ownership to the caller.
    const auto decoder = [] { return std::make_unique<qv::orvela::AudioDecoderAdapter>(); };
    const auto store = std::make_shared<DecodedSoundStore>(decoder, DecodedSoundStore::defaultSampleBudget,
                                                           DecodedSoundStore::defaultOutlineBudget, -1);
    const auto makeSource = [&]
    {
        auto panel =
            std::make_unique<SourceComponent>(rig.gesture(), rig.room, rig.room.getRoomId(), rig.trimEditor, store);
        panel->setSize(277, 102);
        return panel;
    };
    const auto longOne = rig.addSample("a2c4e6f8-0000-4000-8000-000000000006.wav", "long.wav", swellingTone(2, 90000));
    const auto other = rig.addSample("a2c4e6f8-0000-4000-8000-000000000007.wav", "other.wav", swellingTone(1, 90000));
    // Looks the indicator up by its component name. If there is no such child the answer is false,
    // so it is the checks expecting true that prove the indicator exists under this name.
    const auto isLoading = [](SourceComponent& panel)
    {
        for (auto* child : panel.getWaveform().getChildren())
            if (child->getName() == "loadingIndicator")
                return child->isVisible();
        return false;
    };

    rig.gesture().getSoundfile().set(longOne);
    auto panel = makeSource();
    EXPECT_TRUE(panel->getWaveform().getPainter().isEmpty());
    EXPECT_TRUE(isLoading(*panel));
    // Optional picture of the loading state, written only when the environment variable names a
    // folder. It has to be taken here, before messages are pumped and the outline replaces the
    // indicator.
    if (const char* folder = std::getenv("ORVELA_SCREENSHOT_DIR"))
    {
        const auto file = juce::File(folder).getChildFile("source-panel-loading.png");
        // A JUCE FileOutputStream appends to an existing file, so an old picture has to go first
        // or the new PNG would land behind it.
        file.deleteFile();
        juce::FileOutputStream out(file);
        // The scale of 2 doubles the panel's 277 by 102 to a picture of 554 by 204 pixels.
        const auto picture = panel->createComponentSnapshot(panel->getLocalBounds(), true, 2.0f);
        ASSERT_TRUE(out.openedOk() && juce::PNGImageFormat().writeImageToStream(picture, out));
    }
    panel.reset(); // the selection moves on before the decode ends
    // Runs the message loop until the store has nothing outstanding. The panel is gone by now, so
    // a result delivered to it anyway would show up here.
    ASSERT_TRUE(qv::test::pumpUntil([&] { return store->getPendingCount() == 0; }));

    // Selected again: kept when the decode had started, else decoded now; shown either way.
    panel = makeSource();
    ASSERT_TRUE(qv::test::pumpUntil([&] { return store->getPendingCount() == 0; }));
    EXPECT_FALSE(isLoading(*panel));
    EXPECT_EQ(panel->getWaveform().getPainter().getChannels().at(0).size(), DecodedSoundStore::outlineFrames);
    // The count is read instead of being written as a fixed number, because it depends on whether
    // the abandoned decode had already started. What matters is that the next panel doesn't raise
    // it.
    const auto decodes = store->getDecodeCount();
    // Here the new panel is built before the assignment destroys the old one, so for a moment two
    // panels showing the same sound share the store.
    panel = makeSource();
    EXPECT_FALSE(isLoading(*panel)) << "kept";
    EXPECT_EQ(store->getDecodeCount(), decodes);

    // The sound is dropped while its decode is still outstanding. The indicator has to go at once,
    // without waiting for a result the panel no longer wants.
    rig.gesture().getSoundfile().set(other); // a second long sound, then no sound at all
    EXPECT_TRUE(isLoading(*panel));
    rig.gesture().getSoundfile().set("");
    EXPECT_FALSE(isLoading(*panel));
    // The store is drained before the waveform is checked, so that a late result has had its
    // chance to arrive. Checking straight away would pass even if the result were going to land
    // afterwards.
    ASSERT_TRUE(qv::test::pumpUntil([&] { return store->getPendingCount() == 0; }));
    EXPECT_TRUE(panel->getWaveform().getPainter().isEmpty()) << "the given-up sound never lands";

    // Giving a sound up must not bar it from being shown later. The single channel checked below
    // tells it from the first long sound, which has two.
    rig.gesture().getSoundfile().set(other);
    ASSERT_TRUE(qv::test::pumpUntil([&] { return store->getPendingCount() == 0; }));
    EXPECT_FALSE(isLoading(*panel));
    EXPECT_EQ(panel->getWaveform().getPainter().getChannels().size(), 1u);
}

// A sound deleted while its gesture is shown left Trim enabled: the trim editor opened on nothing
// and Trim blamed the disk. The button greys out, and says why on the status line, once the user
// comes back to the window; the sound put back, it is offered again.
TEST_F(InspectorComponent, TrimIsOfferedOnlyForASoundWhoseFileIsThereAndSaysWhyNot)
{
    const std::string name = rig.addSample("a2c4e6f8-0000-4000-8000-000000000006.wav", "bee.wav", swellingTone(1, 100));
    const juce::File file = rig.sampleFile(name);
    const juce::File aside = file.getSiblingFile("aside");
    // Declared before the inspector and so destroyed after it: the child goes first and its parent
    // is still alive at that point.
    juce::Component window;
    window.setSize(400, 600);
    auto inspector = rig.makeInspector();
    // Moving the inspector right leaves a strip 100 pixels wide where the window itself is under
    // the mouse. The point (20, 20) lies in that strip.
    inspector->setTopLeftPosition(100, 0);
    window.addAndMakeVisible(*inspector);
    // The window needs a native peer, because moveMouseTo feeds its events through getPeer.
    window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    window.setVisible(true);
    auto& source = inspector->getSource();
    auto& trim = source.getTrimButton();
    // Sends the move through the peer, so that JUCE works out for itself which components the
    // mouse enters and leaves. Calling a component's handler directly would skip that part.
    const auto moveMouseTo = [&window](juce::Point<int> point)
    {
        window.getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, point.toFloat(), {},
                                           juce::MouseInputSource::defaultPressure,
                                           juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    };
    // Into the window beside the inspector: the user comes back to the window, not to the panel.
    const juce::Point<int> backInTheWindow(20, 20);
    const juce::Point<int> outside(-50, -50);
    const std::string own = "Trim the source: pick the part of the sound to keep and its fades.";

    // Three states are told apart by the tooltip: no sound chosen, a sound whose file is missing,
    // and a sound that can be trimmed, when the button shows its own description.
    EXPECT_FALSE(trim.isEnabled());
    EXPECT_EQ(trim.getTooltip().toStdString(), core::kTrimNoSoundReason);
    rig.gesture().getSoundfile().set(name);
    EXPECT_TRUE(trim.isEnabled());
    EXPECT_EQ(trim.getTooltip().toStdString(), own);

    // The mouse goes in and out again before the file is moved, so that the next move inside
    // counts as a fresh return to the window.
    moveMouseTo(backInTheWindow);
    moveMouseTo(outside);
    ASSERT_TRUE(file.moveFileTo(aside));
    EXPECT_TRUE(trim.isEnabled()) << "nothing looks at the disk while the user is elsewhere";
    moveMouseTo(backInTheWindow);
    EXPECT_FALSE(trim.isEnabled());
    EXPECT_EQ(trim.getTooltip().toStdString(), core::kTrimMissingSoundReason);

    // The same round in reverse: the file comes back while the mouse is outside, and the return to
    // the window has to enable the button and restore its own tooltip.
    moveMouseTo(outside);
    ASSERT_TRUE(aside.moveFileTo(file));
    moveMouseTo(backInTheWindow);
    EXPECT_TRUE(trim.isEnabled());
    EXPECT_EQ(trim.getTooltip().toStdString(), own);
    window.removeFromDesktop();
}

TEST_F(InspectorComponent, TrimButtonOpensTheTrimEditor)
{
    rig.addSample("a2c4e6f8-0000-4000-8000-000000000005.wav", "bee.wav", swellingTone(1, 100));
    // The button is disabled without a sound, so one has to be selected before the click can do
    // anything. The expected list holds a single true: the editor was opened once and not closed.
    rig.gesture().getSoundfile().set("a2c4e6f8-0000-4000-8000-000000000005.wav");
    auto inspector = rig.makeInspector();
    qv::test::MouseDriver(inspector->getSource().getTrimButton()).click(12.0f, 12.0f);
    EXPECT_EQ(rig.trimEditor.getCalls(), std::vector<bool>{true});
}

TEST_F(InspectorComponent, RenderTogglesShowTheModelAndAClickAsksForTheOpposite)
{
    auto inspector = rig.makeInspector();
    auto& render = inspector->getRender();
    auto& options = rig.gesture().getRenderOptions();
    // The three arrays run in parallel: index i stands for the same reflection order in the
    // toggles, the model values and the defaults, so an entry added or moved in one has to be
    // matched in the others.
    juce::ToggleButton* toggles[] = {&render.getDirectToggle(), &render.getFirstOrderToggle(),
                                     &render.getSecondOrderToggle(), &render.getThirdOrderToggle()};
    core::IValue<bool>* values[] = {options.direct.get(), options.firstOrder.get(), options.secondOrder.get(),
                                    options.thirdOrder.get()};
    const bool defaults[] = {true, true, true, false};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(toggles[i]->getToggleState(), defaults[i]) << i;
        EXPECT_FALSE(toggles[i]->getClickingTogglesState()) << "the model owns the tick";
    }
    EXPECT_EQ(render.getDopplerKnob().getValue(), 100.0);

    for (int i = 0; i < 4; ++i)
    {
        // A click writes the opposite to the model, and the tick follows from the model's
        // notification. Checking both sides catches a toggle that changes its look without
        // writing, or writes without being redrawn.
        qv::test::MouseDriver(*toggles[i]).click(5.0f, 9.0f);
        EXPECT_EQ(values[i]->get(), !defaults[i]) << i;
        EXPECT_EQ(toggles[i]->getToggleState(), !defaults[i]) << i;
        // The second click starts from the changed state and has to lead back to the default, so
        // both directions are covered for each toggle.
        qv::test::MouseDriver(*toggles[i]).click(5.0f, 9.0f);
        EXPECT_EQ(values[i]->get(), defaults[i]) << i;
        EXPECT_EQ(toggles[i]->getToggleState(), defaults[i]) << i;
    }
    options.direct->set(false); // an edit made elsewhere, such as loading another room
    EXPECT_FALSE(render.getDirectToggle().getToggleState());
    EXPECT_FALSE(options.fourthOrder->get()) << "no toggle, never changed here";
}

TEST_F(InspectorComponent, DopplerIsWrittenOnceWhenTheHandLetsGo)
{
    auto inspector = rig.makeInspector();
    auto& knob = inspector->getRender().getDopplerKnob();
    ValueSpy doppler(*rig.gesture().getRenderOptions().doppler);

    // The knob starts at 100 and is led down in small steps, with the button still held at the
    // end. Proportion 0.4 of its travel stands for 40 percent.
    turnKnob(knob, {0.9, 0.75, 0.6, 0.5, 0.4}, false);
    EXPECT_NEAR(knob.getValue(), 40.0, 0.01);
    EXPECT_TRUE(doppler.seen.empty()) << "nothing reaches the model during the drag";
    // Ends the drag that turnKnob left open, at the same point where it stopped, so the release
    // adds no movement and the value written is the one the knob already shows.
    const auto end = knobPointAt(knob, 0.4);
    qv::test::MouseDriver(knob).release(end.x, end.y);
    ASSERT_EQ(doppler.seen.size(), 1u);
    EXPECT_FLOAT_EQ(doppler.seen[0], static_cast<float>(knob.getValue()));

    turnKnob(knob, {}); // a press and release where the pointer already stands
    EXPECT_EQ(doppler.seen.size(), 1u) << "a click writes nothing new";

    knob.mouseDoubleClick(eventOn(knob));
    ASSERT_EQ(doppler.seen.size(), 2u);
    EXPECT_EQ(doppler.seen[1], 100.0f) << "a double-click returns to 100 and writes it";

    // The knob stands at 100 after the double-click, and the negative step has to bring it below
    // that. A wheel step has no release to wait for, so it can't use the write at the end of a
    // drag.
    qv::test::MouseDriver(knob).wheel(37.0f, 23.0f, -0.25f);
    ASSERT_EQ(doppler.seen.size(), 3u) << "a wheel step is written at once";
    EXPECT_LT(doppler.seen[2], 100.0f);
}

TEST_F(InspectorComponent, MixKnobsWriteEveryStepOfADrag)
{
    auto inspector = rig.makeInspector();
    auto& mix = rig.gesture().getMix();
    // The order has to match the knob indices: gain, low, mid, high, send. The ranges below use
    // the same order, and a larger knobCount would need a further entry in both arrays.
    core::IValue<float>* values[] = {mix.gain.get(), mix.low.get(), mix.mid.get(), mix.high.get(), mix.send.get()};
    const double ranges[][2] = {{-24, 12}, {-12, 12}, {-12, 12}, {-12, 12}, {-96, 0}};
    for (std::size_t i = 0; i < MixComponent::knobCount; ++i)
    {
        SCOPED_TRACE(i);
        auto& knob = inspector->getMix().getKnob(i);
        EXPECT_EQ(knob.getMinimum(), ranges[i][0]);
        EXPECT_EQ(knob.getMaximum(), ranges[i][1]);
        ValueSpy value(*values[i]);
        qv::test::MouseDriver mouse(knob);
        auto at = knobPointAt(knob, knob.valueToProportionOfLength(knob.getValue()));
        mouse.press(at.x, at.y);
        // Down the knob's travel a tenth at a time (the framework ignores leaps of half a turn).
        for (double p = knob.valueToProportionOfLength(knob.getValue()) - 0.1; p > 0.05; p -= 0.1)
        {
            // The count is taken afresh before each step, so the check asks for exactly one write
            // per movement: none would mean the write waits for the release, two that a step is
            // announced twice.
            const auto writes = value.seen.size();
            at = knobPointAt(knob, p);
            mouse.drag(at.x, at.y);
            EXPECT_EQ(value.seen.size(), writes + 1) << "written at once, during the drag";
            EXPECT_FLOAT_EQ(values[i]->get(), static_cast<float>(knob.getValue()));
        }
        // The loop stops once the next step would be at 0.05 or lower, so the last proportion lies
        // between 0.05 and 0.15. From 0.5 it ends at 0.1, from 0.667 at 0.067; the tolerance
        // covers both.
        EXPECT_NEAR(knob.valueToProportionOfLength(knob.getValue()), 0.1, 0.06);
        const auto writes = value.seen.size();
        mouse.release(at.x, at.y);
        EXPECT_EQ(value.seen.size(), writes) << "the release adds nothing";

        // The drag left the knob near the bottom of its range, so returning to 0 is a real change
        // for each of the five knobs.
        knob.mouseDoubleClick(eventOn(knob));
        EXPECT_EQ(values[i]->get(), 0.0f) << "0 dB, the send's top included";
    }
}

TEST_F(InspectorComponent, MixAndMasterKnobsStartAtTheModelClampedToTheirRanges)
{
    // Set before the inspector exists, so it is the constructors that meet these values. Low at
    // -40 shows as -12 and the master at 30 as 12, while the send's -6 is within its range and
    // stays as it is.
    rig.gesture().getMix().low->set(-40.0f);
    rig.gesture().getMix().send->set(-6.0f);
    rig.room.getMasterGain().set(30.0f);
    auto inspector = rig.makeInspector();
    EXPECT_EQ(inspector->getMix().getKnob(1).getValue(), -12.0);
    EXPECT_EQ(inspector->getMix().getKnob(4).getValue(), -6.0);
    EXPECT_EQ(inspector->getMaster().getGainKnob().getValue(), 12.0);
    EXPECT_EQ(rig.gesture().getMix().low->get(), -40.0f) << "showing a value never writes it";

    rig.room.getMasterGain().set(-3.0f); // another room loaded: the master knob follows
    EXPECT_EQ(inspector->getMaster().getGainKnob().getValue(), -3.0);
    // A quarter of the travel from -24 to 12 is -24 + 9 = -15 dB. The button is still held when
    // the model is read, so the master gain, like the mix knobs, is written during the drag.
    turnKnob(inspector->getMaster().getGainKnob(), {0.25}, false);
    EXPECT_NEAR(rig.room.getMasterGain().get(), -24.0 + 0.25 * 36.0, 0.01);
}

// Whatever a knob is handed (a NaN or an infinity set on the framework slider, the same inside a
// drag bracket as assistive technology sends it, or a malformed typed value), the gesture, the
// room and from there the engine's gains only ever see finite numbers within the knob's range.
TEST_F(InspectorComponent, KnobsNeverHandTheModelANonFiniteValue)
{
    auto inspector = rig.makeInspector();
    inspector->addToDesktop(0); // assistive technology reaches a knob only in a window
    auto& mix = rig.gesture().getMix();
    // Pairs each knob with the model value it writes, so that one loop can feed the knob and read
    // what arrived behind it.
    struct Knob
    {
        const char* name;
        juce::Slider* knob;
        core::IValue<float>* value;
    };
    const std::vector<Knob> knobs{
        {"doppler", &inspector->getRender().getDopplerKnob(), rig.gesture().getRenderOptions().doppler.get()},
        {"gain", &inspector->getMix().getKnob(0), mix.gain.get()},
        {"low", &inspector->getMix().getKnob(1), mix.low.get()},
        {"mid", &inspector->getMix().getKnob(2), mix.mid.get()},
        {"high", &inspector->getMix().getKnob(3), mix.high.get()},
        {"send", &inspector->getMix().getKnob(4), mix.send.get()},
        {"master", &inspector->getMaster().getGainKnob(), &rig.room.getMasterGain()},
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Input
    {
        const char* what;
        std::function<void(juce::Slider&)> give;
    };
    // Makes an input that enters text through the accessibility interface, the way a screen reader
    // would. The returned lambda keeps its own copy of the text, since it runs after this call has
    // ended.
    const auto typed = [](std::string text)
    {
        return [text](juce::Slider& s)
        {
            auto* handler = s.getAccessibilityHandler();
            // A failed ASSERT returns only from this lambda, not from the test, which is enough to
            // avoid using the null handler on the next line.
            ASSERT_NE(handler, nullptr);
            handler->getValueInterface()->setValueAsString(juce::String(text));
        };
    };
    // Each kind of number is tried on more than one route, because a knob may write at a plain
    // change or at the end of a drag. The 400 nines are all digits, yet exceed the largest double,
    // about 1.8e308, and so can turn into infinity when parsed.
    const std::vector<Input> inputs{
        {"NaN set on the slider", [nan](juce::Slider& s) { s.setValue(nan, juce::sendNotificationSync); }},
        {"NaN inside a drag",
         [nan](juce::Slider& s)
         {
             // The drag begins in this object's constructor and ends in its destructor, so the
             // value is set in between and the end of the drag follows when the scope closes. That
             // matters for doppler, which is written at the end of a drag.
             juce::Slider::ScopedDragNotification drag(s);
             s.setValue(nan, juce::sendNotificationSync);
         }},
        {"+infinity inside a drag",
         [inf](juce::Slider& s)
         {
             juce::Slider::ScopedDragNotification drag(s);
             s.setValue(inf, juce::sendNotificationSync);
         }},
        {"-infinity", [inf](juce::Slider& s) { s.setValue(-inf, juce::sendNotificationSync); }},
        {"typed \"nan\"", typed("nan")},
        {"typed \"-inf\"", typed("-inf")},
        {"typed 400 nines", typed(std::string(400, '9'))},
        {"typed \"--.\"", typed("--.")},
    };
    // The same inspector takes every input in turn, so a knob starts each case from whatever the
    // previous one left. The checks therefore ask for a finite number within the range and not for
    // a particular one.
    for (const auto& k : knobs)
        for (const auto& input : inputs)
        {
            SCOPED_TRACE(std::string(k.name) + ", " + input.what);
            input.give(*k.knob);
            const float v = k.value->get();
            EXPECT_TRUE(std::isfinite(v)) << v;
            EXPECT_GE(v, k.knob->getMinimum());
            EXPECT_LE(v, k.knob->getMaximum());
            // The slider itself is checked too: a NaN held there could stay out of the model now
            // and still reach it with a later step.
            EXPECT_TRUE(std::isfinite(k.knob->getValue()));
        }
    inspector->removeFromDesktop();
}

TEST_F(InspectorComponent, RenderReadoutFollowsTheQueue)
{
    auto inspector = rig.makeInspector();
    auto& render = inspector->getRender();
    // The text holds a dash outside ASCII, so it has to go through fromUTF8; the plain
    // juce::String constructor expects ASCII characters.
    const auto idle = juce::String::fromUTF8("Idle \xE2\x80\x94 nothing to render");
    EXPECT_TRUE(render.getPercentLabel().getText().isEmpty()) << "no percentage while nothing renders";
    EXPECT_EQ(render.getProgressBar().getProgress(), 0.0f);
    EXPECT_EQ(render.getCurrentItemLabel().getText(), idle);
    EXPECT_TRUE(render.getQueueLabel().getText().isEmpty());

    // The label rounds to whole percent, 42.6 to 43, while the bar keeps the exact 0.426.
    rig.jobProgress.set(0.426f);
    // Key 60 is shown as C4 and key 62 as D4. The fields are filled in first and announced
    // together below, so the panel sees the running and the waiting item in one update.
    rig.queue.running = core::RenderQueueItem{60, "bee.wav"};
    rig.queue.pending = {{62, ""}};
    rig.queue.announce();
    EXPECT_EQ(render.getPercentLabel().getText(), "43%");
    EXPECT_FLOAT_EQ(render.getProgressBar().getProgress(), 0.426f);
    EXPECT_EQ(render.getCurrentItemLabel().getText(),
              juce::String::fromUTF8("C4 \xC2\xB7 bee.wav \xE2\x80\x94 binaural + reflections"));
    EXPECT_EQ(render.getQueueLabel().getText(), "queue D4 (1 waiting)") << "the running C4 does not wait";

    // The job progress is left at 0.426, so an empty percentage here shows that the label depends
    // on something running and not on the progress value alone.
    rig.queue.running.reset();
    rig.queue.pending.clear();
    rig.queue.announce();
    EXPECT_TRUE(render.getPercentLabel().getText().isEmpty());
    EXPECT_EQ(render.getCurrentItemLabel().getText(), idle);
    EXPECT_TRUE(render.getQueueLabel().getText().isEmpty());
}

TEST(MasterComponent, MetersRiseAtOnceAndFallBackOverTwoSeconds)
{
    core::Value<float> masterGain(0.0f);
    FakeOutputLevel output;
    // Declared before the panel, so the flag is still there for the clock to set when the panel
    // destroys it.
    bool clockGone = false;
    auto clock = std::make_unique<FakeClock>(&clockGone);
    // The reference is taken before ownership moves to the panel, and is valid only while the
    // panel lives. No tick may be sent through it after master is reset.
    auto& ticks = *clock;
    auto master = std::make_unique<MasterComponent>(masterGain, output, std::move(clock));
    auto& left = master->getLeftMeter();
    auto& right = master->getRightMeter();
    EXPECT_EQ(left.getLevel(), 0.0f) << "silent output, empty meters";
    EXPECT_EQ(right.getLevel(), 0.0f);

    // The meter maps -60 to 0 dB onto 0 to 1. A peak of 0.1 is -20 dB, 40 of the 60 dB above the
    // floor, hence 2/3.
    output.peaks = {1.0f, 0.1f}; // 0 dB and -20 dB
    ticks.tick();
    EXPECT_EQ(left.getLevel(), 1.0f);
    EXPECT_FLOAT_EQ(right.getLevel(), 2.0f / 3.0f);

    // 0.0005 is about -66 dB, so both channels now aim for an empty meter. Sixty ticks take off
    // 60/120 = 0.5, leaving 0.5 on the left and about 0.167 on the right.
    output.peaks = {0.0f, 0.0005f}; // silence and a peak below the -60 dB floor
    ticks.tick(60);
    EXPECT_NEAR(left.getLevel(), 0.5f, 1e-4f) << "1/120 per tick";
    EXPECT_NEAR(right.getLevel(), 2.0f / 3.0f - 0.5f, 1e-4f);
    // After 119 ticks in all the left meter still has 1/120 to go. The right one, starting lower,
    // ran out after 80 and has to stay at 0 instead of going negative.
    ticks.tick(59);
    EXPECT_GT(left.getLevel(), 0.0f);
    // One tick more than the 120 needed, so a rounding remainder from adding up 1/120 steps can't
    // leave the level just above 0.
    ticks.tick(2);
    EXPECT_EQ(left.getLevel(), 0.0f) << "empty again after 120 ticks, about two seconds";
    EXPECT_EQ(right.getLevel(), 0.0f);

    // Half scale is about -6 dB and lifts the left meter at once. The NaN on the other channel
    // must not spoil it, nor stick in the right meter's own level.
    output.peaks = {0.5f, std::numeric_limits<float>::quiet_NaN()};
    ticks.tick();
    EXPECT_GT(left.getLevel(), 0.0f);
    EXPECT_EQ(right.getLevel(), 0.0f) << "a NaN peak shows as silence";

    master.reset();
    EXPECT_TRUE(clockGone) << "the meters' clock goes with the panel";
}

// As the editor builds it: the meters' clock runs only while there is something to show.
TEST(MasterComponent, MetersRestOverSilenceAndTheWatchWakesThemForOutput)
{
    core::Value<float> masterGain(0.0f);
    FakeOutputLevel output;
    // Two clocks share the work: ticks moves the meters while they are awake, and watch looks at
    // the output while they rest. Both references are taken before ownership passes to the panel.
    auto ownedTicks = std::make_unique<FakeClock>();
    auto ownedWatch = std::make_unique<FakeClock>();
    auto& ticks = *ownedTicks;
    auto& watch = *ownedWatch;
    auto master = std::make_unique<MasterComponent>(masterGain, output, std::move(ownedTicks), std::move(ownedWatch));
    auto& left = master->getLeftMeter();
    // Resting means all three at once: the meters report being asleep, nothing listens to the fast
    // clock, and the watch has its one listener. Without that last one, nothing would notice the
    // output coming back.
    const auto resting = [&]
    { return !master->areMetersAwake() && ticks.getListenerCount() == 0 && watch.getListenerCount() == 1; };
    EXPECT_TRUE(resting());

    watch.tick(5);
    output.peaks = {0.0005f, std::numeric_limits<float>::quiet_NaN()}; // below the floor, and a NaN
    watch.tick();
    EXPECT_TRUE(resting()) << "nothing the meters would show";

    // The watch tick only wakes the meters; it is the following tick of their own clock that is
    // expected to bring the level up.
    output.peaks = {1.0f, 0.1f};
    watch.tick();
    EXPECT_FALSE(resting());
    ticks.tick();
    EXPECT_EQ(left.getLevel(), 1.0f);

    // Silence again: the meters fall back over their two seconds, then the clock rests.
    output.peaks = {0.0f, 0.0f};
    ticks.tick(60);
    EXPECT_NEAR(left.getLevel(), 0.5f, 1e-4f) << "the fall is the same as on a clock that never rests";
    EXPECT_FALSE(resting());
    // With the 60 ticks before, this makes 130, past the 120 a full meter needs to empty. The
    // clock may be dropped only once both meters are at 0, or the fall would freeze part way.
    ticks.tick(70);
    EXPECT_EQ(left.getLevel(), 0.0f);
    EXPECT_EQ(master->getRightMeter().getLevel(), 0.0f);
    EXPECT_TRUE(resting());
}

TEST_F(InspectorComponent, PaintsEachPanelFrameAndLeavesTheGapsClear)
{
    auto inspector = rig.makeInspector();
    const auto image = qv::test::paintComponent(*inspector);
    // These heights and those of the gaps below alternate down the column, so they are tied to the
    // height of each panel. A change to one panel's height shifts the points beneath it.
    for (const int y : {45, 150, 283, 410, 520}) // in each panel's margin, left of its widgets
        EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(2, y), EditorPalette::panel)) << y;
    // Zero alpha means that nothing was painted there at all; a gap filled with a colour matching
    // the background would fail.
    for (const int y : {94, 204, 361, 459}) // the four gaps show what lies behind the column
        EXPECT_EQ(image.getPixelAt(138, y).getAlpha(), 0) << y;
}

// What the status line reads out under the mouse, and the names the widgets are found by.
TEST_F(InspectorComponent, WidgetsCarryTheirNamesTextsAndTooltips)
{
    // A sound with its file in place is needed for the Trim row below: without one, the button's
    // tooltip gives the reason it is disabled instead of its description.
    rig.gesture().getSoundfile().set(
        rig.addSample("a2c4e6f8-0000-4000-8000-000000000007.wav", "bee.wav", swellingTone(1, 100)));
    auto inspector = rig.makeInspector();
    auto& stats = inspector->getStats();
    auto& source = inspector->getSource();
    auto& render = inspector->getRender();
    auto& mix = inspector->getMix();
    auto& master = inspector->getMaster();
    struct Row
    {
        juce::Component* widget;
        const char* name;
        const char* tooltip;
    };
    // The stat names are the visible caption with StatName or StatValue added, so rewording a
    // caption also changes the name its widgets are found by. A null name leaves that widget's
    // name unchecked.
    const std::vector<Row> rows{
        {&stats.getTitle(), "statsLabel",
         "What the path of this gesture adds up to, measured in the room around the listener."},
        {&stats.getNameLabel(0), "Path lengthStatName", "Length of the path across the floor, in metres."},
        {&stats.getValueLabel(0), "Path lengthStatValue", "Length of the path across the floor, in metres."},
        {&stats.getValueLabel(1), "Ascent / descentStatValue",
         "How far the source climbs and how far it descends along the path, in metres."},
        {&stats.getNameLabel(2), "Avg / peak speedStatName",
         "Average and peak speed of the source along the path, in metres per second."},
        {&stats.getValueLabel(3), "Spatial centroidStatValue",
         "Where the source spends its time on average, measured from the listener at the centre."},
        {&source.getTitle(), "sourceLabel", "The soundfile this gesture plays."},
        {&source.getFileNameLabel(), "sourceFileNameLabel", "Name of the imported soundfile."},
        {&source.getTrimButton(), nullptr, "Trim the source: pick the part of the sound to keep and its fades."},
        {&source.getWaveformArea(), nullptr, "The untrimmed soundfile as it was imported."},
        {&render.getTitle(), "renderLabel",
         "Gestures are rendered to binaural audio in the background; this is how far that has got."},
        {&render.getDirectToggle(), nullptr, "Mix the sound travelling straight from the source into the render."},
        {&render.getThirdOrderToggle(), nullptr, "Mix reflections that bounced off three walls into the render."},
        {&render.getDopplerKnob(), "dopplerKnob",
         "How much of the pitch shift a moving source makes the render keeps, in percent. Turn it down to tame "
         "the pitch sweep of a fast gesture."},
        {&render.getPercentLabel(), "renderPercent", "Share of the gesture being rendered right now that is done."},
        {&render.getCurrentItemLabel(), "renderCurrentItem", "The gesture being rendered right now."},
        {&render.getQueueLabel(), "renderQueue", "The gestures still waiting behind it."},
        {&render.getProgressArea(), nullptr, "How much of the gesture being rendered right now is done."},
        {&mix.getTitle(), "mixLabel", "Level, three-band EQ and reverb send of this gesture."},
        {&mix.getKnob(0), "GainKnob", "Level of this gesture in the mix, in decibels."},
        {&mix.getKnobLabel(3), "HighKnobLabel", "Cut or boost the high band of this gesture, in decibels."},
        {&mix.getKnob(4), "SendKnob", "How much of this gesture is sent to the room reverb, in decibels."},
        {&master.getTitle(), "masterLabel", "The room's output: what every gesture is mixed into."},
        {&master.getGainKnob(), "masterGainKnob", "Output level of the whole room, in decibels."},
        {&master.getLeftMeterArea(), nullptr, "Peak level of the left output channel."},
        {&master.getRightLabel(), "masterLevelLabelR", "Peak level of the right output channel."},
    };
    for (const auto& row : rows)
    {
        if (row.name != nullptr)
        {
            EXPECT_EQ(row.widget->getName(), row.name);
        }
        // The widgets are listed as plain components, so the cast finds out whether each can carry
        // a tooltip. A null result stops the test, because the next line calls through the
        // pointer.
        auto* client = dynamic_cast<juce::TooltipClient*>(row.widget);
        ASSERT_NE(client, nullptr) << row.tooltip;
        EXPECT_EQ(client->getTooltip(), row.tooltip);
    }
    // The tooltips of the waveform, the progress bar and the meter are checked on the areas around
    // them. These lines make sure the drawn widget really sits inside the area that carries its
    // text.
    EXPECT_EQ(source.getWaveform().getParentComponent(), &source.getWaveformArea());
    EXPECT_EQ(render.getProgressBar().getParentComponent(), &render.getProgressArea());
    EXPECT_EQ(master.getLeftMeter().getParentComponent(), &master.getLeftMeterArea());
    EXPECT_TRUE(render.getPercentLabel().getText().isEmpty()) << "nothing renders";
    EXPECT_EQ(mix.getKnobLabel(1).getText(), "Low");
    EXPECT_EQ(render.getDirectToggle().getButtonText(), "Direct");
    EXPECT_EQ(render.getFirstOrderToggle().getButtonText(), "1st");
}

} // namespace inspector_component_test
