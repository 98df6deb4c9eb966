/*
 * Runs the whole trim editor over a room with a real sound file and a fake player, from opening it
 * to the dry file it leaves behind. A drag on the waveform changes only the editor's own
 * selection, which the navigator, the time readout and the preview follow; the gesture's stored
 * trim, clip and dry file change when Trim is clicked. Cancel drops the selection, and reopening
 * starts again from the stored trim. Button clicks and clock ticks arrive through the message
 * loop, so the tests pump it before looking at their effect. The layout's arithmetic is tested
 * separately, without a component.
 */
#include "editor/panels/trim/TrimComponent.h"
#include "editor/panels/trim/TrimEditorLayout.h"
#include "logic/clocks/ActivityClock.h"

#include "core/model/AudioClip.h"
#include "core/rendering/IClipRetirement.h"
#include "core/rooms/names/FileNameGenerator.h"
#include "editor/shell/EditorPalette.h"
#include "editor/shell/overlays/ConfirmationComponent.h"
#include "logic/trim/TrimWaveformPresenter.h"
#include "tests/editor/panels/trim/TrimTestSupport.h"
#include "tests/fakes/FakeTransportPlayer.h"
#include "uicore/GuiTestSupport.h"
#include "uicore/MouseTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace
{
using qv::orvela::TrimComponent;
using qv::orvela::TrimEditorLayout;
using Rect = juce::Rectangle<int>;

constexpr float kTrimNaN = std::numeric_limits<float>::quiet_NaN();
// Doubles as the scale for sample tolerances: the ramp rises by 1 / frames from one frame to the
// next, so 2.0f / frames allows for being two frames off.
constexpr int frames = qv::orvela::test::TrimRoom::rampFrames;

void pumpMessages()
{
    qv::test::deliverMessages(40);
}

// triggerClick only posts a message, so the button's handler has not run when it returns. Pumping
// here lets the tests check the effect on the next line.
void clickButton(juce::Button& button)
{
    button.triggerClick();
    pumpMessages();
}

/** Keeps what it is handed, as the engine's clip retirement would until the engine lets go. */
struct KeptClips : qv::orvela::core::IClipRetirement
{
    void retire(std::shared_ptr<const qv::orvela::core::AudioClip> clip) override
    {
        if (clip != nullptr)
            kept.push_back(std::move(clip));
    }
    std::vector<std::shared_ptr<const qv::orvela::core::AudioClip>> kept;
};

// Expected rectangles are x, y, width and height in the editor's own coordinates. Only sizes are
// held at zero or above; positions may go negative, as they do for the centred buttons in a narrow
// window.
TEST(TrimEditorLayout, PlacesEveryPartAndNeverGivesANegativeSize)
{
    struct Case
    {
        int w, h;
        Rect panel, header, zoomOut, zoomIn, navigator, waveform, transport, trim, cancel;
    };
    // Across, the numbers follow from the width. At 960 the panel takes 80 percent, 768 from x 96,
    // and the column nine tenths of that, 691 from x 134. The zoom buttons, 26 wide, sit at its
    // ends with 8 between each and the navigator: 691 - 2 * 34 = 623. Trim and Cancel are 100 wide
    // with 12 between them, centred on 480. At width 0 the navigator would come to -68 and is held
    // at 0.
    const Case cases[] = {
        // The editor window's size.
        {960,
         700,
         {96, 70, 768, 560},
         {96, 70, 768, 30},
         {134, 165, 26, 26},
         {799, 165, 26, 26},
         {168, 161, 623, 34},
         {134, 203, 691, 307},
         {134, 518, 691, 50},
         {374, 584, 100, 30},
         {486, 584, 100, 30}},
        {800,
         600,
         {80, 60, 640, 480},
         {80, 60, 640, 30},
         {112, 138, 26, 26},
         {662, 138, 26, 26},
         {146, 134, 508, 34},
         {112, 176, 576, 261},
         {112, 445, 576, 50},
         {294, 502, 100, 30},
         {406, 502, 100, 30}},
        // Too small for the column: it starts below the header and every height is cut at the
        // panel's bottom (135).
        {200,
         150,
         {20, 15, 160, 120},
         {20, 15, 160, 30},
         {28, 49, 26, 26},
         {146, 49, 26, 26},
         {62, 45, 76, 34},
         {28, 87, 144, 48},
         {28, 147, 144, 0},
         {-6, 182, 100, 0},
         {106, 182, 100, 0}},
        {0,
         0,
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {0, 34, 26, 0},
         {-26, 34, 26, 0},
         {34, 30, 0, 0},
         {0, 72, 0, 0},
         {0, 80, 0, 0},
         {-106, 115, 100, 0},
         {6, 115, 100, 0}},
    };
    for (const auto& c : cases)
    {
        const auto l = TrimEditorLayout::forSize(c.w, c.h);
        // The order matters only to the failure text, which gives an index: part 4 is the
        // navigator, part 8 Cancel.
        const std::vector<std::pair<Rect, Rect>> parts = {
            {l.panel, c.panel},         {l.header, c.header},           {l.zoomOutButton, c.zoomOut},
            {l.zoomInButton, c.zoomIn}, {l.navigatorArea, c.navigator}, {l.waveformArea, c.waveform},
            {l.transport, c.transport}, {l.trimButton, c.trim},         {l.cancelButton, c.cancel},
        };
        for (std::size_t i = 0; i < parts.size(); ++i)
            EXPECT_EQ(parts[i].first, parts[i].second) << c.w << " x " << c.h << ", part " << i;
    }
}

/** A trim editor as the editor window builds it, over a room whose selected gesture has a sound,
    with a fake preview player; hidden until a test opens it. */
class TrimEditor : public ::testing::Test
{
protected:
    TrimEditor()
    {
        // The pixel positions in the tests rest on this size: it makes the waveform 691 wide and
        // 307 high.
        editor.setBounds(0, 0, 960, 700);
        notices.setBounds(0, 0, 960, 700);
        // Plays the owning window's part: the editor asks to be closed through onClose, and hiding
        // it is up to the callee.
        editor.onClose = [this] { editor.setVisible(false); };
    }

    void open()
    {
        // A failed ASSERT leaves only this helper, not the test that called it, though the test is
        // marked as failed.
        ASSERT_TRUE(room.isReady());
        editor.setShown(true);
    }

    // Dividing a pixel position by this gives a fraction of what the waveform shows. That is also
    // a fraction of the sound while the view is not zoomed: 100 of 691 pixels is about 0.145.
    float waveformWidth() { return static_cast<float>(editor.getWaveform().getWidth()); }

    /** Drags out a new selection on the waveform between two x positions, mid-height. */
    void selectOnWaveform(float x1, float x2)
    {
        // Height 150 keeps clear of the fade handles in the top strip, which the fade test grabs
        // at height 4. The stop halfway makes the drag pass through a point in between.
        qv::test::MouseDriver(editor.getWaveform()).dragAlong(150.0f, {x1, (x1 + x2) / 2.0f, x2});
    }

    // Start, end, fade-in and fade-out as stored with the gesture, not as drawn in the editor. The
    // values 0, 1, 0, 0 mean the gesture is untrimmed.
    std::vector<float> trimValues()
    {
        const auto& trim = room.gesture().getTrim();
        return {trim.trimStart->get(), trim.trimEnd->get(), trim.fadeIn->get(), trim.fadeOut->get()};
    }

    std::vector<std::string> dryFiles() { return qv::orvela::test::folderContents(room.dryFolder()); }

    qv::orvela::test::TrimRoom room;
    qv::orvela::testing::FakeTransportPlayer player;
    KeptClips retirement;
    qv::orvela::ConfirmationComponent notices;
    // Declared last because it is built from the four members above, and so it is destroyed before
    // them.
    TrimComponent editor{room.room, player, retirement, notices};
};

TEST_F(TrimEditor, LaysOutItsChildrenAndCarriesItsTextsAndTooltips)
{
    const auto l = TrimEditorLayout::forSize(960, 700);
    EXPECT_EQ(editor.getHeader().getBounds(), l.header);
    EXPECT_EQ(editor.getZoomOutButton().getBounds(), l.zoomOutButton);
    EXPECT_EQ(editor.getZoomInButton().getBounds(), l.zoomInButton);
    // The waveform and the navigator each sit inside an area component that carries the position
    // and the tooltip, so their own bounds start at 0, 0.
    EXPECT_EQ(editor.getNavigator().getParentComponent()->getBounds(), l.navigatorArea);
    EXPECT_EQ(editor.getNavigator().getBounds(), Rect(0, 0, 623, 34));
    EXPECT_EQ(editor.getWaveform().getParentComponent()->getBounds(), l.waveformArea);
    EXPECT_EQ(editor.getWaveform().getBounds(), Rect(0, 0, 691, 307));
    EXPECT_EQ(editor.getTransport().getBounds(), l.transport);
    EXPECT_EQ(editor.getTrimButton().getBounds(), l.trimButton);
    EXPECT_EQ(editor.getCancelButton().getBounds(), l.cancelButton);

    EXPECT_EQ(editor.getHeader().titleLabel.getText(), "TRIM SETTINGS");
    EXPECT_EQ(editor.getTrimButton().getButtonText(), "Trim");
    EXPECT_EQ(editor.getCancelButton().getButtonText(), "Cancel");
    const std::vector<std::pair<juce::SettableTooltipClient*, juce::String>> tooltips = {
        {&editor.getZoomOutButton(), "Show more of the sound."},
        {&editor.getZoomInButton(), "Show less of the sound, in more detail."},
        {&editor.getTrimButton(), "Replace the gesture's sound with the selected part."},
        {&editor.getCancelButton(), "Close without changing the sound."},
        {&editor.getTransport().getNameLabel(), "The sound being trimmed."},
        {&editor.getTransport().getPlayButton(), "Hear the selected part with its fades."},
        {&editor.getTransport().getTimeLabel(), "Playback position over the length of the selected part."},
        {&editor.getTransport().getStopButton(), "Stop playback and rewind to the start."},
    };
    for (const auto& [client, text] : tooltips)
        EXPECT_EQ(client->getTooltip(), text);
    const auto areaTooltip = [](juce::Component& child)
    { return dynamic_cast<juce::TooltipClient*>(child.getParentComponent())->getTooltip(); };
    EXPECT_EQ(areaTooltip(editor.getWaveform()), "Drag to pick the part to keep; drag its edges, fades or middle.");
    EXPECT_EQ(areaTooltip(editor.getNavigator()), "The whole sound. Drag the lit band to scroll, its edges to zoom.");
    EXPECT_EQ(editor.getWaveform().findColour(qv::uicore::Waveform::backgroundColourId), juce::Colour(0xFF0D1118));
    EXPECT_EQ(editor.getNavigator().findColour(qv::uicore::WaveformScrollBar::windowColourId),
              juce::Colour(0xFF3A6AD8));
}

TEST_F(TrimEditor, DimsWhatLiesBelowAndDrawsItsPanel)
{
    const auto image = qv::test::paintComponent(editor);
    // The panel spans 96 to 864 across and 70 to 630 down, so both points lie outside it, near
    // opposite corners.
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(20, 20), qv::orvela::EditorPalette::overlayDim, 3));
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(950, 690), qv::orvela::EditorPalette::overlayDim, 3));
    // Inside the panel, between the header and the navigator row, left of the content column.
    EXPECT_EQ(image.getPixelAt(110, 130), qv::orvela::EditorPalette::panel);
}

TEST_F(TrimEditor, CancelAndTheCloseButtonAskToCloseAndShowingComesToTheFront)
{
    juce::Component window;
    juce::Component other;
    window.addChildComponent(editor);
    window.addAndMakeVisible(other);
    editor.setShown(true);
    // Added first, the editor started beneath the other component at index 0; being shown has to
    // move it to 1, the front.
    EXPECT_EQ(window.getIndexOfChildComponent(&editor), 1);

    clickButton(editor.getCancelButton());
    EXPECT_FALSE(editor.isVisible());
    editor.setShown(true);
    editor.getHeader().onClose();
    EXPECT_FALSE(editor.isVisible());
    // The editor belongs to the fixture and outlives this local window, so it is taken out before
    // the window goes.
    window.removeChildComponent(&editor);
}

// Selecting a gesture must not decode its sound for an editor nobody opened.
TEST_F(TrimEditor, ReadsTheSoundOnlyOnceOpenedAndThenShowsItWhole)
{
    EXPECT_TRUE(editor.getSoundCache().getPath().empty());
    EXPECT_TRUE(editor.getWaveform().getPainter().isEmpty());

    open();
    EXPECT_EQ(editor.getSoundCache().getPath(), room.samplePath());
    EXPECT_EQ(editor.getWaveform().getPainter().getChannels().size(), 2u);
    EXPECT_TRUE(qv::orvela::test::paintsSound(editor.getNavigator()));
    EXPECT_FLOAT_EQ(editor.getWaveform().getSelectionStart(), 0.0f);
    EXPECT_FLOAT_EQ(editor.getWaveform().getSelectionEnd(), 1.0f);
    EXPECT_FLOAT_EQ(editor.getNavigator().getWindowStart(), 0.0f);
    EXPECT_FLOAT_EQ(editor.getNavigator().getWindowEnd(), 1.0f);
    EXPECT_TRUE(editor.getTrimButton().isEnabled());
    EXPECT_EQ(editor.getTransport().getNameLabel().getText(), "ramp.wav");

    // Without a selected gesture there is nothing to show or trim.
    room.room.getSelectedIndex().set(std::nullopt);
    EXPECT_TRUE(editor.getWaveform().getPainter().isEmpty());
    EXPECT_FALSE(qv::orvela::test::paintsSound(editor.getNavigator()));
    EXPECT_FALSE(editor.getTrimButton().isEnabled());
    EXPECT_TRUE(editor.getTransport().getNameLabel().getText().isEmpty());
}

// A long sound is decoded in the background: the editor opens at once with both views in their
// loading state, closing it gives the decode up, reopening asks again and the views fill in when
// the sound arrives; an editor destroyed mid-decode is never called back.
TEST_F(TrimEditor, OpensAtOnceWhileTheSoundDecodesAndSurvivesClosingOrGoingMidDecode)
{
    // Builds a store to hand to the editor. With it the decode is still running when setShown
    // returns, while the fixture's own editor, built without one, has its sound as soon as open
    // returns.
    const auto background = []
    {
        return std::make_shared<qv::orvela::DecodedSoundStore>(
            [] { return std::make_unique<qv::orvela::AudioDecoderAdapter>(); },
            qv::orvela::DecodedSoundStore::defaultSampleBudget, qv::orvela::DecodedSoundStore::defaultOutlineBudget,
            -1);
    };
    // Tells whether the view's loading indicator, found by its component name, is visible; a view
    // without such a child counts as not loading.
    const auto loadingShown = [](juce::Component& view)
    {
        for (auto* child : view.getChildren())
            if (child->getName() == "loadingIndicator")
                return child->isVisible();
        return false;
    };
    ASSERT_TRUE(room.isReady());
    const auto store = background();
    auto late = std::make_unique<TrimComponent>(room.room, player, retirement, notices, store);
    late->setBounds(0, 0, 960, 700);
    late->onClose = [&] { late->setShown(false); };

    // No messages are pumped between this and the checks below, since that could let the sound
    // arrive and end the state they look for.
    late->setShown(true);
    EXPECT_TRUE(late->getSoundCache().isLoading());
    EXPECT_TRUE(late->getWaveform().getPainter().isEmpty());
    EXPECT_TRUE(loadingShown(late->getWaveform()));
    EXPECT_TRUE(loadingShown(late->getNavigator()));
    EXPECT_TRUE(late->getTrimButton().isEnabled());
    const auto loadingPicture = late->createComponentSnapshot(late->getLocalBounds()); // paints while loading
    if (const char* folder = std::getenv("ORVELA_SCREENSHOT_DIR"))
    {
        const auto file = juce::File(folder).getChildFile("trim-editor-loading.png");
        // A JUCE file stream opens an existing file at its end, so an older picture has to go
        // first or the new one would be appended to it.
        file.deleteFile();
        juce::FileOutputStream out(file);
        ASSERT_TRUE(out.openedOk() && juce::PNGImageFormat().writeImageToStream(loadingPicture, out));
    }

    // The mouse driver presses the button directly, in the middle of its 100 x 30. clickButton
    // would pump messages, and the decode could finish before the editor closes.
    qv::test::MouseDriver(late->getCancelButton()).click(50.0f, 15.0f); // closed before the decode ends
    EXPECT_FALSE(late->isVisible());
    EXPECT_FALSE(late->getSoundCache().isLoading());
    EXPECT_FALSE(loadingShown(late->getWaveform()));

    late->setShown(true); // reopened
    ASSERT_TRUE(qv::test::pumpUntil([&] { return !late->getSoundCache().isLoading(); }));
    EXPECT_EQ(late->getSoundCache().getPath(), room.samplePath());
    EXPECT_EQ(late->getWaveform().getPainter().getChannels().size(), 2u);
    EXPECT_TRUE(qv::orvela::test::paintsSound(late->getNavigator()));
    EXPECT_FALSE(loadingShown(late->getWaveform()));
    EXPECT_FALSE(loadingShown(late->getNavigator()));
    EXPECT_FLOAT_EQ(late->getWaveform().getSelectionStart(), 0.0f);
    EXPECT_FLOAT_EQ(late->getWaveform().getSelectionEnd(), 1.0f);
    // At most one decode for the opening that was given up and one for the reopening; views that
    // each decoded the sound for themselves would push the count higher.
    EXPECT_LE(store->getDecodeCount(), 2);

    // Destroyed mid-decode, with its store still alive and with the store going along with it.
    for (const bool keepStore : {true, false})
    {
        auto fresh = background();
        auto gone = std::make_unique<TrimComponent>(room.room, player, retirement, notices, fresh);
        gone->setBounds(0, 0, 960, 700);
        gone->setShown(true);
        EXPECT_TRUE(gone->getSoundCache().isLoading());
        gone.reset();
        // The second round also drops the test's own hold on the store, so that nothing here keeps
        // it alive past the editor.
        if (!keepStore)
            fresh.reset();
        // A callback left over from the decode would arrive in this time and reach a destroyed
        // editor, so without running the loop the test would prove nothing.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
    }
}

TEST_F(TrimEditor, TrimWritesTheSelectedPartAsTheGesturesNewDryFile)
{
    open();
    const auto oldDry = dryFiles();
    selectOnWaveform(100.0f, 300.0f);
    const float start = 100.0f / waveformWidth();
    const float end = 300.0f / waveformWidth();
    EXPECT_FLOAT_EQ(editor.getNavigator().getSelectionStart(), start);
    EXPECT_FLOAT_EQ(editor.getNavigator().getSelectionEnd(), end);
    EXPECT_EQ(trimValues(), (std::vector<float>{0.0f, 1.0f, 0.0f, 0.0f})) << "changed before Trim";

    clickButton(editor.getTrimButton());
    EXPECT_FALSE(editor.isVisible());
    const auto values = trimValues();
    EXPECT_FLOAT_EQ(values[0], start);
    EXPECT_FLOAT_EQ(values[1], end);
    const auto newDry = dryFiles();
    // One file, not two: the new dry file takes the old one's place, under a name made from the
    // trim values.
    ASSERT_EQ(newDry.size(), 1u);
    EXPECT_NE(newDry, oldDry);
    const auto& trim = room.gesture().getTrim();
    EXPECT_EQ(newDry[0], qv::orvela::core::FileNameGenerator().makeDryFileName(
                             room.gesture().getSoundfile().get(), 60, trim.trimStart->get(), trim.trimEnd->get(),
                             trim.fadeIn->get(), trim.fadeOut->get()));
    const auto info = qv::orvela::test::readInfo(room.dryFolder().getChildFile(newDry[0]));
    EXPECT_NEAR(static_cast<double>(info.frames), (end - start) * frames, 1.0);
    const auto& clip = room.gesture().getDryClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(static_cast<juce::int64>(clip->getNumFrames()), info.frames);
    // The ramp's value is its position in the sound, so the clip's first sample tells where the
    // cut began; the right channel is the left negated.
    EXPECT_NEAR(clip->getChannel(0)[0], start, 2.0f / frames);
    EXPECT_NEAR(clip->getChannel(1)[0], -start, 2.0f / frames);
}

TEST_F(TrimEditor, FadeHandlesSetTheFadesThePreviewAndTheTrimUse)
{
    open();
    selectOnWaveform(100.0f, 500.0f);
    // The handles sit on the selection's top corners; a quarter and a tenth of 400 px inwards.
    qv::test::MouseDriver mouse(editor.getWaveform());
    mouse.dragAlong(4.0f, {100.0f, 150.0f, 200.0f});
    mouse.dragAlong(4.0f, {500.0f, 460.0f});
    EXPECT_FLOAT_EQ(editor.getWaveform().getFadeIn(), 0.25f);
    EXPECT_FLOAT_EQ(editor.getWaveform().getFadeOut(), 0.1f);

    clickButton(editor.getTransport().getPlayButton());
    ASSERT_NE(player.binauralClip, nullptr);
    const auto& left = player.binauralClip->getChannel(0);
    const auto n = left.size();
    EXPECT_EQ(left[0], 0.0f); // faded in from silence
    // The fade-in covers the first quarter of the clip, so at one eighth it is half way and the
    // gain is 0.5. That is multiplied by the ramp's own value at that frame, the selection's start
    // plus n / 8 frames.
    const float start = 100.0f / waveformWidth();
    const float rampAtEighth = start + static_cast<float>(n / 8) / frames;
    EXPECT_NEAR(left[n / 8], 0.5f * rampAtEighth, 0.001f);             // half way up the fade-in
    EXPECT_NEAR(left[n / 2], 300.0f / waveformWidth(), 2.0f / frames); // untouched between the fades

    clickButton(editor.getTrimButton());
    const auto values = trimValues();
    EXPECT_FLOAT_EQ(values[2], 0.25f);
    EXPECT_FLOAT_EQ(values[3], 0.1f);
    ASSERT_NE(room.gesture().getDryClip(), nullptr);
    // The fade is written into the clip itself: unfaded, the first sample would be about 0.145.
    EXPECT_EQ(room.gesture().getDryClip()->getChannel(0)[0], 0.0f);
}

TEST_F(TrimEditor, ZoomButtonsHalveAndDoubleTheWindowDownToTheLimitsWhereTheyTurnOff)
{
    open();
    auto& zoomIn = editor.getZoomInButton();
    auto& zoomOut = editor.getZoomOutButton();
    EXPECT_TRUE(zoomIn.isEnabled());
    EXPECT_FALSE(zoomOut.isEnabled());

    // Halving gives 1/4096 after 12 clicks, still above 0.0002; the 13th would give 1/8192 and is
    // held at the limit. The cap of 30 ends the loop if the button never turns off.
    int steps = 0;
    for (; zoomIn.isEnabled() && steps < 30; ++steps)
        clickButton(zoomIn);
    // From the whole sound to the narrowest window, 0.0002 of it, in 13 halvings about the middle.
    EXPECT_EQ(steps, 13);
    EXPECT_TRUE(zoomOut.isEnabled());
    const auto& shown = editor.getWaveform().getPainter().getChannels().at(0);
    ASSERT_LE(shown.size(), 10u);
    ASSERT_GE(shown.size(), 9u);
    EXPECT_NEAR(shown.front(), 0.4999f, 2.0f / frames); // sample by sample, from the middle
    // The navigator's band starts where the view does, drawn no narrower than the band allows.
    EXPECT_NEAR(editor.getNavigator().getWindowStart(), 0.4999f, 1.0e-6f);
    EXPECT_NEAR(editor.getNavigator().getWindowEnd() - editor.getNavigator().getWindowStart(),
                qv::uicore::WaveformScrollBar::minimumWindow, 1.0e-6f);

    // The way back takes 13 too: twelve doublings of 0.0002 reach 0.8192, and the next is held at
    // 1.
    for (steps = 0; zoomOut.isEnabled() && steps < 30; ++steps)
        clickButton(zoomOut);
    EXPECT_EQ(steps, 13);
    EXPECT_TRUE(zoomIn.isEnabled());
    EXPECT_FLOAT_EQ(editor.getNavigator().getWindowStart(), 0.0f);
    EXPECT_FLOAT_EQ(editor.getNavigator().getWindowEnd(), 1.0f);
    EXPECT_EQ(editor.getWaveform().getPainter().getChannels().at(0).size(), qv::orvela::SoundfileCache::viewPoints);

    // Zoomed in, a selection drawn over the whole view is that part of the sound.
    while (zoomIn.isEnabled())
        clickButton(zoomIn);
    selectOnWaveform(0.0f, waveformWidth());
    clickButton(editor.getTrimButton());
    // The full width stands for 0.4999 to 0.5001 here, so a selection across it is 0.0002 long,
    // where the unzoomed view would have made it 1.
    EXPECT_NEAR(trimValues()[1] - trimValues()[0], 0.0002f, 1.0e-6f);

    // Opened again, it shows the whole sound with the stored trim in it.
    editor.setShown(true);
    EXPECT_FALSE(zoomOut.isEnabled());
    EXPECT_FLOAT_EQ(editor.getNavigator().getWindowStart(), 0.0f);
    EXPECT_FLOAT_EQ(editor.getNavigator().getWindowEnd(), 1.0f);
    EXPECT_NEAR(editor.getWaveform().getSelectionEnd() - editor.getWaveform().getSelectionStart(), 0.0002f, 1.0e-6f);
}

TEST_F(TrimEditor, PreviewPlaysOnlyTheSelectionAndStopsWhenTheEditorCloses)
{
    open();
    selectOnWaveform(200.0f, 400.0f);
    const float start = 200.0f / waveformWidth();
    const float end = 400.0f / waveformWidth();

    clickButton(editor.getTransport().getPlayButton());
    EXPECT_EQ(player.playCount, 1);
    ASSERT_NE(player.binauralClip, nullptr);
    const auto& clip = *player.binauralClip;
    ASSERT_EQ(clip.getNumChannels(), 2u);
    EXPECT_NEAR(static_cast<double>(clip.getNumFrames()), (end - start) * frames, 1.0);
    EXPECT_NEAR(clip.getChannel(0).front(), start, 2.0f / frames);
    EXPECT_NEAR(clip.getChannel(0).back(), end, 2.0f / frames);
    EXPECT_NEAR(clip.getChannel(1).front(), -start, 2.0f / frames);
    // The gesture's own clip still has its full length: what the player got is a separate, shorter
    // one.
    EXPECT_TRUE(room.gesture().getDryClip()->getNumFrames() == static_cast<std::size_t>(frames)) << "preview trimmed";

    // The playhead follows the preview through the selection into the view.
    player.playing = true;
    player.playhead = 0.5f;
    // The playhead follows on the preview clock's next tick, which a loaded machine may delay.
    EXPECT_TRUE(qv::test::pumpUntil([&] { return editor.getWaveform().getPainter().isPlayheadVisible(); }));
    // The player counts within the preview clip, the view within the sound: half way through a
    // clip from pixel 200 to 400 is pixel 300, about 0.434.
    EXPECT_NEAR(editor.getWaveform().getPainter().getPlayheadPosition(), (start + end) / 2.0f, 1.0e-5f);

    // Earlier steps may have stopped the player too, so only the increase counts.
    const int stopsBefore = player.stopCount;
    clickButton(editor.getCancelButton());
    EXPECT_GT(player.stopCount, stopsBefore);
}

TEST_F(TrimEditor, ItsClocksRunOnlyWhileThePreviewPlaysOrAClickHasJustAskedForIt)
{
    const auto& clock = editor.getPreviewClock();
    EXPECT_FALSE(clock.isAwake()) << "a hidden trim editor wakes nobody";
    open();
    pumpMessages();
    EXPECT_FALSE(clock.isAwake()) << "nor does an open one while nothing plays";

    clickButton(editor.getTransport().getPlayButton());
    // Awake on the strength of the click alone, as player.playing is set only on the next line.
    // Without that, a resting clock would not be there to notice the sound starting.
    EXPECT_TRUE(clock.isAwake());
    player.playing = true; // the engine took the command
    player.playhead = 0.25f;
    pumpMessages();
    EXPECT_TRUE(clock.isAwake());
    EXPECT_TRUE(editor.getTransport().getPlayButton().getToggleState());

    // The end of the sound is shown (button off, playhead gone), then the clock rests.
    player.playing = false;
    player.playhead = 0.0f;
    EXPECT_TRUE(qv::test::pumpUntil([&] { return !clock.isAwake(); }));
    EXPECT_FALSE(editor.getTransport().getPlayButton().getToggleState());
    EXPECT_FALSE(editor.getWaveform().getPainter().isPlayheadVisible());

    // Stop rewinds a paused or ended preview: the readout must see it, so the click wakes the
    // clock briefly even though nothing plays.
    clickButton(editor.getTransport().getStopButton());
    EXPECT_TRUE(clock.isAwake());
    EXPECT_TRUE(qv::test::pumpUntil([&] { return !clock.isAwake(); }));

    // Closing the editor while the preview plays stops it; the clock follows the player down.
    clickButton(editor.getTransport().getPlayButton());
    player.playing = true;
    pumpMessages();
    clickButton(editor.getCancelButton());
    // The fake goes on playing until it is told otherwise, so the stop that closing asks for is
    // not yet an ended sound.
    EXPECT_TRUE(clock.isAwake()) << "the sound has not ended yet";
    player.playing = false;
    EXPECT_TRUE(qv::test::pumpUntil([&] { return !clock.isAwake(); }));
}

// Reopened after Cancel, the editor showed the cancelled selection, and Trim then applied it.
TEST_F(TrimEditor, CancelChangesNothingAndReopeningStartsFromTheStoredTrim)
{
    open();
    const auto before = dryFiles();
    selectOnWaveform(100.0f, 300.0f);
    clickButton(editor.getCancelButton());
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(trimValues(), (std::vector<float>{0.0f, 1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(dryFiles(), before);

    editor.setShown(true);
    EXPECT_FLOAT_EQ(editor.getWaveform().getSelectionStart(), 0.0f);
    EXPECT_FLOAT_EQ(editor.getWaveform().getSelectionEnd(), 1.0f);
    // With the cancelled selection gone, this applies the same trim as before, and so the dry
    // file's name, made from the trim values, does not change either.
    clickButton(editor.getTrimButton());
    EXPECT_EQ(trimValues(), (std::vector<float>{0.0f, 1.0f, 0.0f, 0.0f})) << "the cancelled selection was applied";
    EXPECT_EQ(dryFiles(), before);
}

// The readout said 00:00.00 / 00:00.00 until the preview had played once.
TEST_F(TrimEditor, TheTimeReadoutCountsAgainstTheSelectedPartBeforeAnythingPlays)
{
    open();
    auto& time = editor.getTransport().getTimeLabel();
    EXPECT_EQ(time.getText(), "00:00.00 / 00:01.00") << "the whole one-second sound is selected";

    // A quarter of the width, so 0.25 of the one-second sound. The readout is checked with no
    // messages pumped, so the selection itself has to update it.
    selectOnWaveform(waveformWidth() / 2.0f, waveformWidth() * 3.0f / 4.0f);
    EXPECT_EQ(time.getText(), "00:00.00 / 00:00.25");
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(TrimEditor, ATrimThatCannotBeWrittenKeepsTheGestureAndSaysSo)
{
    open();
    // Kept as a pointer, so the last check asks for the very same clip, not an equal one.
    const auto clipBefore = room.gesture().getDryClip();
    selectOnWaveform(100.0f, 300.0f);
    // A file where the dry folder should be: nothing can be written into it.
    ASSERT_TRUE(room.dryFolder().deleteRecursively());
    ASSERT_TRUE(room.dryFolder().replaceWithText("in the way"));

    clickButton(editor.getTrimButton());
    // The editor closes even so; the failure is told in the notices overlay, which is a component
    // of its own.
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(notices.isVisible());
    EXPECT_EQ(trimValues(), (std::vector<float>{0.0f, 1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(room.gesture().getDryClip(), clipBefore);
}

// A value no mouse can make, as a widget fault or a damaged message would: the trim points stay
// finite numbers.
TEST_F(TrimEditor, NonFiniteValuesFromTheWaveformNeverReachTheTrim)
{
    open();
    selectOnWaveform(100.0f, 300.0f);
    auto& waveform = editor.getWaveform();
    // Both calls on the selection have one finite half. Neither 0.5 nor 0.2 may slip in, which is
    // why the start is still compared with pixel 100 and the end with pixel 300.
    waveform.onSelectionChanged(kTrimNaN, 0.5f);
    waveform.onSelectionChanged(0.2f, std::numeric_limits<float>::infinity());
    waveform.onFadesChanged(kTrimNaN, 0.1f);
    editor.getNavigator().onRangeChanged(kTrimNaN, kTrimNaN);
    EXPECT_FLOAT_EQ(editor.getNavigator().getSelectionStart(), 100.0f / waveformWidth());

    clickButton(editor.getTrimButton());
    for (const float value : trimValues())
        EXPECT_TRUE(std::isfinite(value));
    EXPECT_FLOAT_EQ(trimValues()[0], 100.0f / waveformWidth());
    EXPECT_FLOAT_EQ(trimValues()[1], 300.0f / waveformWidth());
}
} // namespace
