/*
 * Lays out one tall page that shows the widgets in chosen states, so their looks can be compared
 * at a glance. The constructor runs the add methods from top to bottom, and they share cursorY:
 * section draws a heading there and returns the top of the content, and the method then moves
 * cursorY below what it placed. The page height comes from the final value. States are set
 * directly on the widgets, without real input, so the page needs no user to reach them.
 */
#include "GalleryCanvas.h"

#include "uicore/buttons/CloseButton.h"
#include "uicore/buttons/EditButton.h"
#include "uicore/buttons/EyeButton.h"
#include "uicore/buttons/HelpButton.h"
#include "uicore/buttons/MinusButton.h"
#include "uicore/buttons/PlayPauseButton.h"
#include "uicore/buttons/PlusButton.h"
#include "uicore/buttons/RoomButton.h"
#include "uicore/buttons/StopButton.h"
#include "uicore/gesture_buttons/CopyButton.h"
#include "uicore/gesture_buttons/CurveButton.h"
#include "uicore/gesture_buttons/TrashButton.h"
#include "uicore/gesture_buttons/TrimButton.h"
#include "uicore/gesture_buttons/WaveformButton.h"
#include "uicore/gesture_buttons/WidthButton.h"
#include "uicore/keyboard/KeyboardView.h"
#include "uicore/sliders/RotarySlider.h"
#include "uicore/theme/ColorPalette.h"
#include "uicore/waveform/Waveform.h"
#include "uicore/waveform/WaveformPainter.h"
#include "uicore/waveform/WaveformScrollBar.h"
#include "uicore/widgets/ComboBox.h"
#include "uicore/widgets/Label.h"
#include "uicore/widgets/LevelIndicator.h"
#include "uicore/widgets/ProgressBar.h"
#include "uicore/widgets/Spinner.h"

#include <cmath>
#include <functional>

namespace
{
using namespace qv::uicore;

// The widest rows, waveforms and scroll bars, end at x = 1230, which leaves the same margin of 10
// as on the left. A wider row needs a larger value here.
constexpr int canvasWidth = 1240;
const juce::Colour canvasColour(0xFF0D1016);
const juce::Colour sectionColour(0xFF75818F);

// The editor restyles some widgets; the gallery shows those colours beside the defaults.
void applyEditorWaveformColours(juce::Component& c)
{
    // Playhead, selection and fades share one accent colour, so a change to the accent has to be
    // made in all three lines.
    c.setColour(Waveform::backgroundColourId, juce::Colour(0xFF0D1118));
    c.setColour(Waveform::outlineColourId, juce::Colour(0xFF3D4A5E));
    c.setColour(Waveform::waveformColourId, juce::Colour(0xFF465262));
    c.setColour(Waveform::playheadColourId, juce::Colour(0xFF7EC8FF));
    c.setColour(Waveform::selectionColourId, juce::Colour(0xFF7EC8FF));
    c.setColour(Waveform::fadeColourId, juce::Colour(0xFF7EC8FF));
    c.setColour(Waveform::emptyTextColourId, juce::Colour(0xFF525C68));
}

// The scroll bar has colour ids of its own, so the waveform colours above do not reach it. Here
// the window and the selection get different blues to stay apart where they overlap.
void applyEditorScrollBarColours(juce::Component& c)
{
    c.setColour(WaveformScrollBar::backgroundColourId, juce::Colour(0xFF080B10));
    c.setColour(WaveformScrollBar::outlineColourId, juce::Colour(0xFF3D4A5E));
    c.setColour(WaveformScrollBar::waveformColourId, juce::Colour(0xFF465262));
    c.setColour(WaveformScrollBar::windowColourId, juce::Colour(0xFF3A6AD8));
    c.setColour(WaveformScrollBar::selectionColourId, juce::Colour(0xFF7EC8FF));
}

// These are the ids of juce::Slider itself, so the knob is restyled through the standard slider
// colours.
void applyEditorKnobColours(juce::Component& c)
{
    c.setColour(juce::Slider::rotarySliderFillColourId, juce::Colour(0xFF0D1118));
    c.setColour(juce::Slider::rotarySliderOutlineColourId, juce::Colour(0xFF2E3949));
    c.setColour(juce::Slider::thumbColourId, juce::Colour(0xFFCCD4DE));
    c.setColour(juce::Slider::textBoxTextColourId, juce::Colour(0xFFCCD4DE));
}

// A sound that is easy to read: decaying bursts over a low hum.
std::vector<float> bursts(std::size_t n, double phase)
{
    // For n = 0 the loop does not run and the result is empty, so the division by n is never
    // reached.
    std::vector<float> samples(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = static_cast<double>(i) / static_cast<double>(n);
        // Time runs from 0 to 1 over the whole sound, so there are four burst periods whatever its
        // length. Within one, the level falls from 1 to e^-8, about 0.0003, before the next
        // begins. The phase shifts this pattern: 0.5 starts halfway through a burst.
        const double burst = std::exp(-8.0 * std::fmod(t * 4.0 + phase, 1.0));
        // The envelope stays between 0.15 and 0.95, so the sound neither vanishes nor reaches full
        // scale. The sine advances 0.05 radians a sample, about 126 samples a cycle.
        samples[i] = static_cast<float>((0.15 + 0.8 * burst) * std::sin(static_cast<double>(i) * 0.05 + phase));
    }
    return samples;
}

// Delivers a synthetic mouse move so a widget shows its hover state in the snapshot.
void hoverAt(juce::Component& c, float x, float y)
{
    // The position is in the component's own coordinates and no button is held. The call goes
    // straight to the component, so it must already have its size and contents when the hover is
    // worked out.
    const juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(), {x, y}, juce::ModifierKeys(),
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c,
                             juce::Time::getCurrentTime(), {x, y}, juce::Time::getCurrentTime(), 1, false);
    c.mouseMove(e);
}

/** Draws a sound's envelope along a curved path, as the top view does with a gesture's path. */
class PathEnvelope : public juce::Component
{
public:
    // The samples are made once here, so a repaint does not compute them again.
    PathEnvelope() { painter.setChannels({bursts(20000, 0.3)}); }

    void paint(juce::Graphics& g) override
    {
        g.fillAll(juce::Colour(0xFF080B10));
        const auto b = getLocalBounds().toFloat().reduced(20.0f);
        juce::Path path;
        path.startNewSubPath(b.getX(), b.getBottom());
        // The control points lie 40 pixels above and below the inner area, which bends the line
        // into an S. At 600 x 140 the curve runs from (20, 120) to (580, 20) with control points
        // (188, -20) and (356, 160).
        path.cubicTo(b.getX() + b.getWidth() * 0.3f, b.getY() - 40.0f, b.getX() + b.getWidth() * 0.6f,
                     b.getBottom() + 40.0f, b.getRight(), b.getY());
        // Drawn before the stroke so that the thin path line stays visible on top of the envelope.
        painter.drawAlongPath(g, path, 12.0f, juce::Colour(0xFF465262));
        g.setColour(juce::Colour(0xFF7EC8FF));
        g.strokePath(path, juce::PathStrokeType(1.5f));
    }

private:
    WaveformPainter painter;
};

// Gives the different button classes one common function type, so that addIconButtons can keep
// them in a single list. The class must have a constructor without arguments.
template <typename Button>
std::unique_ptr<juce::Button> makeButton()
{
    return std::make_unique<Button>();
}
} // namespace

GalleryCanvas::GalleryCanvas()
{
    // An opaque component promises to cover all of its area, and paint keeps that by filling the
    // whole canvas first.
    setOpaque(true);
    // The order of these calls is the order on the page, as each starts where the one before left
    // cursorY.
    addLabels();
    addIconButtons();
    addKnobs();
    addChoosers();
    addMeters();
    addKeyboards();
    addWaveforms();
    addScrollBars();
    addPathEnvelope();
    // Has to come last, since the height is known only when the sections have moved cursorY to the
    // end.
    setSize(canvasWidth, cursorY + 10);
}

GalleryCanvas::~GalleryCanvas()
{
    // Children go before the keyboard state they listen to.
    removeAllChildren();
    widgets.clear();
}

void GalleryCanvas::paint(juce::Graphics& g)
{
    g.fillAll(canvasColour);
}

// Adds small, faded text 16 pixels high. Beside a 30 pixel button it is placed at y + 7, so that
// both centres fall on y + 15.
void GalleryCanvas::caption(const std::string& text, int x, int y, int width)
{
    auto& label = place(std::make_unique<Label>("caption", text), {x, y, width, 16});
    label.setJustificationType(juce::Justification::centredLeft);
    label.setColour(juce::Label::textColourId, juce::Colour(0xFFCCD4DE).withAlpha(0.7f));
    label.setFont(label.getFont().withHeight(12.0f));
}

// Moves cursorY past the heading alone: 20 pixels of text and a gap of 6. The caller must set it
// below its own content afterwards, or the next heading would land on top of that content.
int GalleryCanvas::section(const std::string& title)
{
    auto& label = place(std::make_unique<Label>("section", title), {10, cursorY, 600, 20});
    label.setJustificationType(juce::Justification::centredLeft);
    label.setColour(juce::Label::textColourId, sectionColour);
    // Extra kerning is a share of the font height, so 1/9 at 15 pixels spreads the letters by
    // about 1.7 pixels.
    label.setFont(label.getFont().withHeight(15.0f).withExtraKerningFactor(1.0f / 9.0f));
    cursorY += 26;
    return cursorY;
}

void GalleryCanvas::addLabels()
{
    const int y = section("LABEL");
    place(std::make_unique<Label>("plain", "Gesture 12  (Label, centred)"), {10, y, 260, 24});
    auto& restyled = place(std::make_unique<Label>("restyled", "Section title colour, left"), {290, y, 260, 24});
    restyled.setColour(juce::Label::textColourId, sectionColour);
    restyled.setJustificationType(juce::Justification::centredLeft);
    // The labels are 24 high, which leaves 12 pixels before the next heading.
    cursorY = y + 36;
}

void GalleryCanvas::addIconButtons()
{
    const int top = section(
        "ICON BUTTONS  (Close Copy Curve Edit Eye Help Minus PlayPause Plus Room Stop Trash Trim Waveform Width)");
    // Holds functions and not buttons, because each row needs its own fresh set: 15 kinds in 5
    // rows make 75 buttons. The order matches the names in the heading, so a new kind belongs in
    // both places.
    const std::vector<std::function<std::unique_ptr<juce::Button>()>> makers{
        makeButton<CloseButton>, makeButton<CopyButton>,     makeButton<CurveButton>, makeButton<EditButton>,
        makeButton<EyeButton>,   makeButton<HelpButton>,     makeButton<MinusButton>, makeButton<PlayPauseButton>,
        makeButton<PlusButton>,  makeButton<RoomButton>,     makeButton<StopButton>,  makeButton<TrashButton>,
        makeButton<TrimButton>,  makeButton<WaveformButton>, makeButton<WidthButton>};
    // The row number picks the state in the loop below, so the texts and the conditions there must
    // stay in step.
    const char* rows[] = {"off", "toggled on", "pressed", "disabled", "disabled, on"};
    for (int row = 0; row < 5; ++row)
    {
        const int y = top + row * 40;
        caption(rows[row], 10, y + 7, 90);
        for (std::size_t i = 0; i < makers.size(); ++i)
        {
            // Columns are 40 pixels apart; the fifteenth starts at 110 + 14 * 40 = 670 and ends at
            // 700, clear of the extra samples from 740 on.
            auto& button = place(makers[i](), {110 + static_cast<int>(i) * 40, y, 30, 30});
            button.setToggleState(row == 1 || row == 4, juce::dontSendNotification);
            // Sets the pressed look directly, without a click.
            if (row == 2)
                button.setState(juce::Button::buttonDown);
            // Rows 3 and 4 are disabled; row 4 is also toggled on above, which shows both states
            // together.
            button.setEnabled(row < 3);
        }
    }
    // The samples on the right cover what the grid cannot: a rounded shape and a button that is
    // not square.
    caption("Minus, rounded", 740, top + 7, 90);
    auto& rounded = place(std::make_unique<MinusButton>(), {840, top, 30, 30});
    rounded.setRounded(true);
    caption("wide 48 x 30", 740, top + 47, 90);
    place(std::make_unique<PlayPauseButton>(), {840, top + 40, 48, 30});
    cursorY = top + 5 * 40 + 8;
}

void GalleryCanvas::addKnobs()
{
    const int y = section("ROTARY SLIDERS  (defaults; then the editor's colours)");
    // One entry describes one knob, so a new case needs only another row in the table.
    struct KnobSetup
    {
        double minimum, maximum, value;
        std::int64_t precision;
        const char* unit;
        bool editorColours;
        int width, height;
    };
    // The values cover both ends of the range and points between. The -3.6 with precision 0 shows
    // how a fraction appears when no decimals are asked for.
    const KnobSetup knobs[] = {
        {-60.0, 12.0, -60.0, 0, "dB", false, 60, 60}, {-60.0, 12.0, -3.6, 0, "dB", false, 60, 60},
        {-60.0, 12.0, 12.0, 0, "dB", false, 60, 60},  {0.0, 1.0, 0.35, 2, "", false, 60, 60},
        {-60.0, 12.0, -60.0, 0, "dB", true, 60, 60},  {-60.0, 12.0, 0.0, 1, "dB", true, 60, 60},
        {-60.0, 12.0, 12.0, 0, "dB", true, 60, 60},   {20.0, 20000.0, 2500.0, 0, "Hz", true, 61, 40}};
    int x = 10;
    for (const auto& setup : knobs)
    {
        auto knob = std::make_unique<RotarySlider<>>("knob", setup.precision, setup.unit);
        // The range must be set before the value, since juce::Slider limits a value to the range
        // it has at that moment.
        knob->setRange(setup.minimum, setup.maximum);
        knob->setValue(setup.value, juce::dontSendNotification);
        // Done before the knob is handed to place, as the pointer is empty after the move.
        if (setup.editorColours)
            applyEditorKnobColours(*knob);
        place(std::move(knob), {x, y, setup.width, setup.height});
        // Steps by the knob's own width plus a gap of 30, so a row may hold knobs of different
        // widths: the last one, 61 wide, starts at 10 + 7 * 90 = 640.
        x += setup.width + 30;
    }
    caption("min, -3.6 with precision 0, max, 2 decimals no unit | editor colours, last 61 x 40", 10, y + 64, 700);
    cursorY = y + 90;
}

void GalleryCanvas::addChoosers()
{
    const int y = section("COMBO BOX AND COLOUR PALETTE");
    auto& box = place(std::make_unique<ComboBox>("gestureKey"), {10, y, 90, 28});
    // Lists the twelve notes from C4 to B4; the last argument makes middle C, note 60, octave 4.
    // Item ids start at 1 because a juce::ComboBox uses 0 for nothing selected.
    for (int key = 0; key < 12; ++key)
        box.addItem(juce::MidiMessage::getMidiNoteName(60 + key, true, true, 4), key + 1);
    box.setSelectedId(1, juce::dontSendNotification);
    auto& disabled = place(std::make_unique<ComboBox>("gestureKeyDisabled"), {110, y, 90, 28});
    disabled.addItem("D#5", 1);
    disabled.setSelectedId(1, juce::dontSendNotification);
    disabled.setEnabled(false);
    caption("enabled | disabled", 10, y + 32, 200);

    auto& palette = place(std::make_unique<ColorPalette>(), {230, y, 544, 104});
    // The index counts from 0, so the palette must offer at least 30 colours. The caption names
    // the same number.
    palette.setSelectedColour(ColorPalette::getColours()[29]);
    caption("palette, swatch 29 selected", 790, y + 40, 200);
    cursorY = y + 116;
}

void GalleryCanvas::addMeters()
{
    const int y = section("PROGRESS BAR, LEVEL INDICATOR, SPINNER");
    // Covers the empty bar, a part-filled one and the full one.
    const float progress[] = {0.0f, 0.35f, 1.0f};
    for (int i = 0; i < 3; ++i)
        place(std::make_unique<ProgressBar>("progress"), {10, y + i * 20, 200, 10}).setProgress(progress[i]);
    caption("progress 0, 0.35, 1", 10, y + 60, 200);

    // The second argument chooses the direction: false for the horizontal bars here, true for the
    // vertical ones below.
    place(std::make_unique<LevelIndicator>("levelH", false), {240, y, 200, 8}).setLevel(0.6f);
    auto& themed = place(std::make_unique<LevelIndicator>("levelThemed", false), {240, y + 20, 200, 8});
    themed.setColour(LevelIndicator::trackColourId, juce::Colour(0xFF0D1118));
    themed.setColour(LevelIndicator::fillColourId, juce::Colour(0xD97EC8FF));
    themed.setLevel(0.8f);
    caption("horizontal 0.6; editor colours 0.8", 240, y + 36, 220);
    place(std::make_unique<LevelIndicator>("levelV1", true), {480, y, 8, 100}).setLevel(0.25f);
    place(std::make_unique<LevelIndicator>("levelV2", true), {496, y, 8, 100}).setLevel(0.8f);
    caption("vertical 0.25, 0.8", 512, y + 40, 120);

    place(std::make_unique<Spinner>("spinner"), {660, y, 40, 40});
    auto& turned = place(std::make_unique<Spinner>("spinnerTurned"), {710, y, 40, 40});
    // Nine steps give the 90 degrees named in the caption, 10 degrees a step. The spinner before
    // it is left at 0 for comparison.
    for (int i = 0; i < 9; ++i)
        turned.step();
    auto& recoloured = place(std::make_unique<Spinner>("spinnerEditor"), {760, y, 24, 24});
    recoloured.setColour(Spinner::iconColourId, juce::Colour(0xFF7EC8FF));
    caption("spinner at 0 and 90 degrees; 24 px recoloured", 660, y + 44, 300);
    cursorY = y + 110;
}

void GalleryCanvas::addKeyboards()
{
    const int y = section("KEYBOARD VIEW  (tints, markers, playing keys, a held key; then a window from key 37)");
    // Both views are built on the same keyboardState, while tints, markers and playing keys are
    // set on each view's own keyboard.
    auto& view = place(std::make_unique<KeyboardView>(keyboardState), {10, y, 960, 116});
    auto& keyboard = view.getKeyboard();
    // The keys show the marks singly and combined: 39 has a tint alone, 38 a tint and a marker, 46
    // a marker while playing, and 43 all three. The tints are part transparent, 0x80 being about
    // half.
    keyboard.setKeyTint(38, juce::Colour(0x80FF5050));
    keyboard.setKeyTint(39, juce::Colour(0x80FF5050));
    keyboard.setKeyTint(43, juce::Colour(0x6050A0FF));
    keyboard.setKeyMarker(38, juce::Colours::orangered);
    keyboard.setKeyMarker(43, juce::Colours::deepskyblue);
    keyboard.setKeyMarker(46, juce::Colours::yellow);
    keyboard.setKeyPlaying(43, true);
    keyboard.setKeyPlaying(46, true);
    // Holds key 52 on channel 1 at full velocity. No matching note-off follows in this method, so
    // the key stays down in the picture.
    keyboardState.noteOn(1, 52, 1.0f);

    auto& shifted = place(std::make_unique<KeyboardView>(keyboardState), {10, y + 126, 960, 80});
    // Without the scroll bar, the first visible key has to be set from code, as the next line
    // does. Key 40 then lies inside the window and can show the changed playing colour.
    shifted.setScrollBarVisible(false);
    shifted.setFirstVisibleKey(37);
    shifted.getKeyboard().setColour(Keyboard::playingKeyColourId, juce::Colour(0x8C7EC8FF));
    shifted.getKeyboard().setKeyPlaying(40, true);
    shifted.getKeyboard().setKeyMarker(40, juce::Colour(0xFF7EC8FF));
    cursorY = y + 216;
}

void GalleryCanvas::addWaveforms()
{
    const int y =
        section("WAVEFORM  (empty; mono with selection, fades, playhead; stereo in editor colours; sparse; hot edge)");
    // No channels are given, so this one shows the empty state.
    place(std::make_unique<Waveform>(), {10, y, 290, 100});

    auto& mono = place(std::make_unique<Waveform>(), {310, y, 290, 100});
    mono.setChannels({bursts(48000, 0.0)});
    mono.setSelectionEnabled(true);
    mono.setFadesEnabled(true);
    mono.setSelection(0.2f, 0.7f);
    mono.setFades(0.2f, 0.3f);
    // At 0.45 the playhead falls inside the selection of 0.2 to 0.7, so both can be seen drawn
    // over each other. In the stereo sample it stands at 0.3, outside the selection.
    mono.setWaveformPlayhead(0.45f);
    mono.setWaveformPlayheadVisible(true);

    auto& stereo = place(std::make_unique<Waveform>(), {610, y, 290, 100});
    applyEditorWaveformColours(stereo);
    // The second channel is shifted by half a burst, so the two sides differ clearly and a mix-up
    // would show.
    stereo.setChannels({bursts(96000, 0.0), bursts(96000, 0.5)});
    stereo.setSelectionEnabled(true);
    stereo.setSelection(0.55f, 0.9f);
    stereo.setWaveformPlayhead(0.3f);
    stereo.setWaveformPlayheadVisible(true);

    auto& sparse = place(std::make_unique<Waveform>(), {910, y, 150, 100});
    // Ten samples over 150 pixels leave about 15 pixels for each, the opposite of the long sounds,
    // where many samples share one pixel.
    std::vector<float> few{0.0f, 0.6f, -0.4f, 0.9f, -0.9f, 0.3f, -0.1f, 0.5f, -0.6f, 0.0f};
    sparse.setChannels({few});

    auto& hot = place(std::make_unique<Waveform>(), {1070, y, 160, 100});
    hot.setChannels({bursts(30000, 0.2)});
    hot.setSelectionEnabled(true);
    hot.setSelection(0.25f, 0.75f);
    // The start of the selection lies at 0.25 * 160 = 40 pixels, so the hover lands on that edge,
    // halfway down. A change of width or selection needs a new x here.
    hoverAt(hot, 40.0f, 50.0f);
    cursorY = y + 110;
}

void GalleryCanvas::addScrollBars()
{
    const int y =
        section("WAVEFORM SCROLL BAR  (window and selection; full window; editor colours with a hot end edge)");
    auto& bar = place(std::make_unique<WaveformScrollBar>(), {10, y, 400, 36});
    bar.setChannels({bursts(200000, 0.0)});
    bar.setVisibleRange(0.3f, 0.55f);
    // The selection runs past the visible window, 0.4 to 0.7 against 0.3 to 0.55, so the drawing
    // is shown both inside and outside the window.
    bar.setSelection(0.4f, 0.7f);

    auto& full = place(std::make_unique<WaveformScrollBar>(), {420, y, 400, 36});
    // No visible range is set here, which leaves the bar at its starting window, the full one
    // named in the heading.
    full.setChannels({bursts(200000, 0.1), bursts(200000, 0.6)});

    auto& themed = place(std::make_unique<WaveformScrollBar>(), {830, y, 400, 36});
    applyEditorScrollBarColours(themed);
    themed.setChannels({bursts(200000, 0.0)});
    themed.setVisibleRange(0.1f, 0.35f);
    themed.setSelection(0.15f, 0.25f);
    // The window ends at 0.35 * 400 = 140 pixels, so that edge is the hot one. The selection ends
    // at 100 pixels, well away from the pointer.
    hoverAt(themed, 140.0f, 18.0f);
    cursorY = y + 46;
}

void GalleryCanvas::addPathEnvelope()
{
    const int y = section("WAVEFORM PAINTER ALONG A PATH");
    place(std::make_unique<PathEnvelope>(), {10, y, 600, 140});
    // The envelope is 140 high, so 10 pixels follow it here, and the constructor adds 10 more as
    // the bottom margin.
    cursorY = y + 150;
}
