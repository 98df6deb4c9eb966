/*
 * Assembles the editor for one gesture. Construction sets up the child views first, then the
 * binding synchronizer, the shared playback clock and the presenters, which link the gesture, room
 * and player to the views through adapters. After that the component mainly does layout and
 * drawing: resized() stacks transport, tab area and top view from the bottom up and stores the
 * rectangles that painting uses. The guides span two sibling views, so the editor paints them over
 * its children, and a frame callback, mouse listeners and a small listener object tell it when to
 * repaint them.
 */
#include "editor/views/gesture_editor/EditorComponent.h"

#include "audio/players/SamplePlayer.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/rendering/IClipRetirement.h"
#include "core/units/ValueLimits.h"
#include "editor/shell/EditorTheme.h"
#include "editor/shell/adapters/ButtonAdapter.h"
#include "editor/shell/adapters/ButtonClickClockAdapter.h"
#include "editor/shell/adapters/ComponentShowableAdapter.h"
#include "editor/shell/adapters/EnableableAdapter.h"
#include "editor/shell/adapters/LabelAdapter.h"
#include "editor/views/gesture_editor/elevation/ElevationEditableAdapter.h"
#include "editor/views/gesture_editor/elevation/ElevationFrameAdapter.h"
#include "editor/views/gesture_editor/elevation/ElevationPlayheadAdapter.h"
#include "editor/views/gesture_editor/elevation/ElevationPlayheadColorAdapter.h"
#include "editor/views/gesture_editor/elevation/ElevationViewAdapter.h"
#include "editor/views/gesture_editor/motion/MotionEditableAdapter.h"
#include "editor/views/gesture_editor/motion/MotionPlayheadAdapter.h"
#include "editor/views/gesture_editor/motion/MotionReferenceLinesAdapter.h"
#include "editor/views/gesture_editor/motion/MotionViewAdapter.h"
#include "editor/views/gesture_editor/motion/MotionWaveformAdapter.h"
#include "editor/views/gesture_editor/stereo_width/StereoWidthAxisAdapter.h"
#include "editor/views/gesture_editor/stereo_width/StereoWidthEditableAdapter.h"
#include "editor/views/gesture_editor/stereo_width/StereoWidthPlayheadAdapter.h"
#include "editor/views/gesture_editor/stereo_width/StereoWidthViewAdapter.h"
#include "editor/views/gesture_editor/stereo_width/StereoWidthWaveformAdapter.h"
#include "editor/views/gesture_editor/top_view/PlayheadAdapter.h"
#include "editor/views/gesture_editor/top_view/PlayheadColorAdapter.h"
#include "editor/views/gesture_editor/top_view/StereoPlayheadAdapter.h"
#include "editor/views/gesture_editor/top_view/TrajectoryEditableAdapter.h"
#include "editor/views/gesture_editor/top_view/TrajectoryFrameAdapter.h"
#include "editor/views/gesture_editor/top_view/TrajectoryViewAdapter.h"
#include "editor/views/gesture_editor/top_view/TrajectoryWaveformAdapter.h"
#include "logic/clocks/ActivityClock.h"
#include "logic/factory/Factory.h"
#include "logic/synchronizers/BorrowedClock.h"
#include "platform/ClockAdapter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace qv::orvela
{
namespace
{
// Sizes in pixels. resized() treats the first four as upper limits and shrinks them when the
// editor is too low, so raising one takes height from the top view.
constexpr int transportHeight = 50;
constexpr int gap = 8;
constexpr int tabAreaHeight = 170;
constexpr int tabRowHeight = 30;
constexpr int tabRowMargin = 8;
// Left free above and below the buttons: in a full row of 30 px they become 30 - 2 * 4 = 22 px
// square.
constexpr int tabButtonInset = 4;
constexpr int tabButtonSpacing = 4;
// Measured from the right edge of the last button, so it replaces the button spacing there and is
// not added to it.
constexpr int tabTitleGap = 10;

// One dash and one gap make a period of 2 + 3 = 5 px, measured along the guide whatever its slope.
constexpr float guideDashPixels = 2.0f;
constexpr float guideGapPixels = 3.0f;
constexpr float guideShortestPixels = 0.1f;
// The leading byte is the alpha: 0x73 is 115 of 255, about 45 %, so what lies under a guide shows
// through.
const juce::Colour guideColour{0x737EC8FF};
const juce::Colour tabTitleColour{0xFFCCD4DE};

// Called twice while the presenters are made: once for the binding synchronizer and once for the
// source inside the playback clock, so the two do not share a clock object.
std::unique_ptr<core::IClock> newClock()
{
    return std::make_unique<ClockAdapter>();
}
} // namespace

EditorComponent::EditorComponent(core::Gesture& gesture, core::RoomModel& room, audio::SamplePlayer& previewPlayer,
                                 core::IClipRetirement& clipRetirement, core::GestureRenderStates& renderStates,
                                 core::IValue<core::SubEditorTab>& tab)
    : EditorComponent(gesture, room, previewPlayer, clipRetirement, renderStates, tab, core::Factory())
{
}

// The factory is a temporary that lives as long as this constructor: the top view makes its
// viewport and edit session through it, and the presenters are made through it last.
EditorComponent::EditorComponent(core::Gesture& gesture, core::RoomModel& room, audio::SamplePlayer& previewPlayer,
                                 core::IClipRetirement& clipRetirement, core::GestureRenderStates& renderStates,
                                 core::IValue<core::SubEditorTab>& tab, core::IFactory&& factory)
    : topView(factory)
{
    // Runs first so that the top view's frame callback is in place before the frame presenters
    // exist: a frame change they cause already reaches the elevation view.
    setUpChildren();
    createPresenters(factory, gesture, room, previewPlayer, clipRetirement, renderStates, tab);
}

// Takes down by hand what points at other members, users before the things they use, instead of
// leaning on the order of declaration alone.
EditorComponent::~EditorComponent()
{
    // Eleven of the presenters own a borrowed clock that refers to *playbackClock, so they have to
    // be gone before the clock is reset below.
    presenters.clear();
    synchronizers.clear();
    playbackClock.reset();
    // The callback reaches into the elevation view, which is declared after the top view and so
    // destroyed before it; without this a late frame change could call into a dead component.
    topView.onFrameChanged = nullptr;
    topView.removeMouseListener(this);
    elevationView.removeMouseListener(this);
}

// The elevation case shares its return with default, so a value outside the enum still yields a
// valid button.
juce::Button& EditorComponent::getTabButton(core::SubEditorTab tab) noexcept
{
    switch (tab)
    {
    case core::SubEditorTab::Motion:
        return motionTabButton;
    case core::SubEditorTab::StereoWidth:
        return stereoWidthTabButton;
    case core::SubEditorTab::Elevation:
    default:
        return elevationTabButton;
    }
}

void EditorComponent::setUpChildren()
{
    tabTitle.setJustificationType(juce::Justification::centredLeft);
    tabTitle.setColour(juce::Label::textColourId, tabTitleColour);

    tabTitle.setTooltip("The tab on show below.");
    topView.setTooltip(
        "The path this gesture travels, seen from above. Click empty space to append a node, drag a "
        "node or its handles to shape the curve, shift-click a node to remove it.");
    // A click on a full path or curve adds nothing: its hint says so instead of offering a node.
    topView.setFullTooltip("The path this gesture travels, seen from above. It holds the most nodes it can (" +
                           juce::String(core::kMaxPathNodes) +
                           "): drag a node or its handles to shape the curve, shift-click a node to remove it.");
    elevationTabButton.setTooltip("Elevation tab: how high above the floor each node of the path sits.");
    motionTabButton.setTooltip(
        "Motion tab: how playback time maps onto the path, so the source can speed up, slow "
        "down or stand still.");
    stereoWidthTabButton.setTooltip(
        "Stereo width tab: how far the two channels of a stereo sound spread apart over "
        "time. Available for stereo gestures only.");
    // This view gets no separate hint for a full path, unlike the other three, because a click
    // here does not add nodes.
    elevationView.setTooltip(
        "Drag a node up or down to raise or lower the path there, sideways to slide it across "
        "the room, shift-click a node to remove it. Nodes are added in the top view.");
    motionView.setTooltip(
        "Playback time runs left to right, position along the path bottom to top. Click to add a "
        "node, drag to move it, shift-click to remove it.");
    stereoWidthView.setTooltip(
        "The two channels rotate apart from the centre over playback time. Click to add a "
        "node, drag to move it, shift-click to remove it; dragging a handle across the centre "
        "line flips the channels.");
    // Shared by the two time curves, whose limit is CurveNodeList::maximumNodes; the path in the
    // top view has its own limit, core::kMaxPathNodes.
    const juce::String fullCurve =
        "The curve holds the most nodes it can (" + juce::String(CurveNodeList::maximumNodes) + "): ";
    motionView.setFullTooltip("Playback time runs left to right, position along the path bottom to top. " + fullCurve +
                              "drag a node to move it, shift-click to remove it.");
    // The status line holds one line: this hint leaves out what the plot shows, to fit.
    stereoWidthView.setFullTooltip(fullCurve +
                                   "drag a node to move it, shift-click to remove it; dragging a handle "
                                   "across the centre line flips the channels.");

    elevationTabButton.setName("subEditorElevationTab");
    motionTabButton.setName("subEditorMotionTab");
    stereoWidthTabButton.setName("subEditorStereoWidthTab");

    addAndMakeVisible(topView);
    // With false the editor hears only events on the view itself, not on components nested in it.
    // They arrive in mouseDown() and mouseUp() below, and the destructor removes the listener
    // again.
    topView.addMouseListener(this, false);
    addAndMakeVisible(tabTitle);
    // In a plug-in the computer keyboard belongs to the host: the tab buttons never take the focus.
    for (juce::Button* button :
         std::initializer_list<juce::Button*>{&elevationTabButton, &motionTabButton, &stereoWidthTabButton})
    {
        button->setWantsKeyboardFocus(false);
        button->setMouseClickGrabsKeyboardFocus(false);
        addAndMakeVisible(*button);
    }
    // The tab presenter shows the curve editor of the current tab.
    addChildComponent(elevationView);
    // The motion and stereo-width views need no such listener, since no guide starts or ends in
    // them.
    elevationView.addMouseListener(this, false);
    addChildComponent(motionView);
    addChildComponent(stereoWidthView);
    addAndMakeVisible(transport);

    // The elevation plot takes its horizontal extent from the top view's frame so that a node sits
    // at the same x in both. A changed frame moves the guide ends too, hence the repaint of the
    // editor.
    topView.onFrameChanged = [this]
    {
        elevationView.setFrameWidth(topView.getFrameWidth());
        repaint();
    };
}

// Order matters here: the playback clock has to exist before the three helpers at the end run,
// because they lend it out through lendPlaybackClock(), which dereferences it unchecked.
void EditorComponent::createPresenters(core::IFactory& factory, core::Gesture& gesture, core::RoomModel& room,
                                       audio::SamplePlayer& previewPlayer, core::IClipRetirement& clipRetirement,
                                       core::GestureRenderStates& renderStates, core::IValue<core::SubEditorTab>& tab)
{
    // The preview player plays the gesture's current render with its mix while the editor lives.
    // Its clock runs only while a clip or a level waits for the engine, so it keeps its own.
    synchronizers.push_back(factory.createGestureBindingSynchronizer(
        gesture, previewPlayer, previewPlayer, previewPlayer, previewPlayer, clipRetirement, newClock(), renderStates));
    // Everything that follows the preview player polls one clock, which ticks while the preview
    // plays or stands paused (a paused marker stays; a clip loaded meanwhile rewinds it), and
    // from a click on play or stop until the engine has taken it. A silent editor paints nothing.
    playbackClock = std::make_unique<core::ActivityClock>(
        newClock(),
        [player = static_cast<core::ISamplePlayer*>(&previewPlayer)]
        { return player->isPlaying() || player->getPlayhead() > 0.0f; },
        std::make_unique<ButtonClickClockAdapter>(
            std::initializer_list<juce::Button*>{&transport.getPlayButton(), &transport.getStopButton()}));
    // The number of presenters made: 5 here, 8 for the curves, 11 for tabs and transport, and 9
    // for playheads and editing. It only saves reallocations; going past it is harmless, but keep
    // it in step when adding one.
    presenters.reserve(33);
    // The same kind of presenter drives the elevation view further down through another adapter.
    // Both read the same trajectory, motion and width, which is what lets the guides pair nodes by
    // index.
    presenters.push_back(factory.createGestureTrajectoryPresenter(std::make_unique<TrajectoryViewAdapter>(topView),
                                                                  gesture.getTrajectory(), gesture.getMotion(),
                                                                  gesture.getStereoWidth()));
    presenters.push_back(factory.createGestureTrajectoryWaveformPresenter(
        std::make_unique<TrajectoryWaveformAdapter>(topView), gesture));
    // The top view is scaled by the room's width and depth, while the elevation view receives only
    // the height from its presenter and its frame width from the top view.
    presenters.push_back(factory.createTrajectoryFramePresenter(std::make_unique<TrajectoryFrameAdapter>(topView),
                                                                room.getWidth(), room.getDepth()));
    presenters.push_back(factory.createElevationFramePresenter(std::make_unique<ElevationFrameAdapter>(elevationView),
                                                               room.getHeight()));
    presenters.push_back(factory.createGestureTrajectoryPresenter(std::make_unique<ElevationViewAdapter>(elevationView),
                                                                  gesture.getTrajectory(), gesture.getMotion(),
                                                                  gesture.getStereoWidth()));
    createCurvePresenters(factory, gesture, previewPlayer);
    createTabAndTransportPresenters(factory, gesture, room, previewPlayer, tab);
    createPlayheadAndEditingPresenters(factory, gesture, room, previewPlayer);
}

// Fills the motion and stereo-width views whichever tab is on show, so switching tabs only changes
// visibility and creates nothing.
void EditorComponent::createCurvePresenters(core::IFactory& factory, core::Gesture& gesture,
                                            core::ISamplePlayer& player)
{
    presenters.push_back(
        factory.createGestureMotionPresenter(std::make_unique<MotionViewAdapter>(motionView), gesture.getMotion()));
    presenters.push_back(
        factory.createGestureMotionWaveformPresenter(std::make_unique<MotionWaveformAdapter>(motionView), gesture));
    // Built from the trajectory rather than the motion curve, so the lines depend on the path
    // although they appear in the motion plot.
    presenters.push_back(factory.createMotionReferenceLinesPresenter(
        std::make_unique<MotionReferenceLinesAdapter>(motionView), gesture.getTrajectory()));
    presenters.push_back(factory.createMotionPlayheadPresenter(std::make_unique<MotionPlayheadAdapter>(motionView),
                                                               lendPlaybackClock(), player));
    presenters.push_back(factory.createGestureStereoWidthPresenter(
        std::make_unique<StereoWidthViewAdapter>(stereoWidthView), gesture.getStereoWidth()));
    // This plot's time axis takes the gesture's dry duration, the same value the transport's time
    // readout uses.
    presenters.push_back(factory.createStereoWidthAxisPresenter(
        std::make_unique<StereoWidthAxisAdapter>(stereoWidthView), gesture.getDryDuration()));
    // The waveform and playhead presenters are the kinds used for the motion view; only the
    // adapter decides which plot they draw into.
    presenters.push_back(factory.createGestureMotionWaveformPresenter(
        std::make_unique<StereoWidthWaveformAdapter>(stereoWidthView), gesture));
    presenters.push_back(factory.createMotionPlayheadPresenter(
        std::make_unique<StereoWidthPlayheadAdapter>(stereoWidthView), lendPlaybackClock(), player));
}

// The tab presenters all work on the one tab value passed in, so buttons, title and visible view
// stay in agreement without knowing of each other.
void EditorComponent::createTabAndTransportPresenters(core::IFactory& factory, core::Gesture& gesture,
                                                      core::RoomModel& room, core::ISamplePlayer& player,
                                                      core::IValue<core::SubEditorTab>& tab)
{
    // Each button presenter is tied to one enum value. Adding a tab means extending this group,
    // getTabButton(), the visibility presenter and both lists of buttons.
    presenters.push_back(factory.createSubEditorTabButtonPresenter(std::make_unique<ButtonAdapter>(elevationTabButton),
                                                                   tab, core::SubEditorTab::Elevation));
    presenters.push_back(factory.createSubEditorTabButtonPresenter(std::make_unique<ButtonAdapter>(motionTabButton),
                                                                   tab, core::SubEditorTab::Motion));
    presenters.push_back(factory.createSubEditorTabButtonPresenter(
        std::make_unique<ButtonAdapter>(stereoWidthTabButton), tab, core::SubEditorTab::StereoWidth));
    presenters.push_back(factory.createStereoWidthTabEnablePresenter(
        std::make_unique<EnableableAdapter>(stereoWidthTabButton), gesture, room, tab));
    // One presenter holds all three views because they occupy the same bounds, so showing one has
    // to go with hiding the other two.
    presenters.push_back(factory.createSubEditorTabVisibilityPresenter(
        std::make_unique<ComponentShowableAdapter>(elevationView),
        std::make_unique<ComponentShowableAdapter>(motionView),
        std::make_unique<ComponentShowableAdapter>(stereoWidthView), tab));
    presenters.push_back(factory.createSubEditorTabTitlePresenter(std::make_unique<LabelAdapter>(tabTitle), tab));

    // The play button has two presenters: this one switches it on or off according to the sound
    // file, the one below handles it as a button of the player.
    presenters.push_back(factory.createPlayButtonEnablePresenter(
        std::make_unique<EnableableAdapter>(transport.getPlayButton()), gesture.getSoundfile()));
    presenters.push_back(
        factory.createNameLabelPresenter(std::make_unique<LabelAdapter>(transport.getNameLabel()), gesture.getName()));
    presenters.push_back(factory.createTransportTimePresenter(std::make_unique<LabelAdapter>(transport.getTimeLabel()),
                                                              lendPlaybackClock(), player, gesture.getDryDuration()));
    presenters.push_back(factory.createPlayButtonPresenter(std::make_unique<ButtonAdapter>(transport.getPlayButton()),
                                                           lendPlaybackClock(), player));
    // Takes no clock, unlike the play button's presenter, so it does not poll the player.
    presenters.push_back(
        factory.createStopButtonPresenter(std::make_unique<ButtonAdapter>(transport.getStopButton()), player));
}

// Covers what follows playback in the two path views, then the edit locks of all four views.
void EditorComponent::createPlayheadAndEditingPresenters(core::IFactory& factory, core::Gesture& gesture,
                                                         core::RoomModel& room, core::ISamplePlayer& player)
{
    // The top view has two playhead presenters through separate adapters: this one needs only the
    // motion curve to place its marker, the stereo one below takes the whole gesture and the room.
    presenters.push_back(factory.createPlayheadPresenter(std::make_unique<PlayheadAdapter>(topView),
                                                         lendPlaybackClock(), player, gesture.getMotion()));
    presenters.push_back(factory.createStereoPlayheadPresenter(std::make_unique<StereoPlayheadAdapter>(topView),
                                                               lendPlaybackClock(), player, gesture, room));
    // Colour has its own presenter because it depends on the gesture's colour and key, not on the
    // player, and so needs no clock.
    presenters.push_back(factory.createGestureColorPresenter(std::make_unique<PlayheadColorAdapter>(topView),
                                                             gesture.getColour(), gesture.getKey()));
    presenters.push_back(factory.createPlayheadPresenter(std::make_unique<ElevationPlayheadAdapter>(elevationView),
                                                         lendPlaybackClock(), player, gesture.getMotion()));
    presenters.push_back(factory.createGestureColorPresenter(
        std::make_unique<ElevationPlayheadColorAdapter>(elevationView), gesture.getColour(), gesture.getKey()));
    // The four locks are separate presenters of one kind, polling the same player, so the views
    // follow the same playback state. A new editable view needs its own here.
    presenters.push_back(factory.createTrajectoryEditEnablePresenter(
        std::make_unique<TrajectoryEditableAdapter>(topView), lendPlaybackClock(), player));
    presenters.push_back(factory.createTrajectoryEditEnablePresenter(
        std::make_unique<ElevationEditableAdapter>(elevationView), lendPlaybackClock(), player));
    presenters.push_back(factory.createTrajectoryEditEnablePresenter(
        std::make_unique<MotionEditableAdapter>(motionView), lendPlaybackClock(), player));
    presenters.push_back(factory.createTrajectoryEditEnablePresenter(
        std::make_unique<StereoWidthEditableAdapter>(stereoWidthView), lendPlaybackClock(), player));
}

// Wraps the shared clock in a new object that the receiving presenter can own and destroy without
// destroying the clock itself. Call it only once playbackClock is set, and let no borrower outlive
// it.
std::unique_ptr<core::IClock> EditorComponent::lendPlaybackClock()
{
    return std::make_unique<core::BorrowedClock>(*playbackClock);
}

// Runs as a default member initializer of the editor, after both views are constructed but before
// the constructor body, so it may touch the views but not the clock or the presenters.
EditorComponent::GuideRefresher::GuideRefresher(EditorComponent& editor) : owner(editor)
{
    owner.elevationView.addComponentListener(this);
    owner.topView.addListener(this);
}

// Unregisters from both views, which are still alive at this point because they are declared
// before the refresher.
EditorComponent::GuideRefresher::~GuideRefresher()
{
    owner.topView.removeListener(this);
    owner.elevationView.removeComponentListener(this);
}

// Hands out height from the bottom: transport, gap, tab area, gap, top view. At 400 x 600 the
// transport starts at 550, the tab area at 550 - 8 - 170 = 372, its curve editor at 402 with 140
// px, and the top view gets 364 px. Every min() caps a part at what is left, so no height turns
// negative: at a height of 100 the tab area shrinks to 42 px, the curve editor to 12 and the top
// view to 0.
void EditorComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int transportH = std::min(transportHeight, h);
    transport.setBounds(0, h - transportH, w, transportH);

    const int aboveTransport = h - transportH;
    const int aboveGap = aboveTransport - std::min(gap, aboveTransport);
    const int tabH = std::min(tabAreaHeight, aboveGap);
    const int tabY = aboveGap - tabH;
    // Kept for paint(), which draws the panel behind exactly this area.
    tabArea = {0, tabY, w, tabH};

    const int rowH = std::min(tabRowHeight, tabH);
    // Kept for paintOverChildren(), which cuts this strip out of the guides.
    tabRow = {0, tabY, w, rowH};
    layOutTabRow(tabY, rowH);
    const juce::Rectangle<int> editorArea(0, tabY + rowH, w, tabH - rowH);
    // All three get the same bounds, hidden ones included, so a tab change needs no new layout.
    elevationView.setBounds(editorArea);
    motionView.setBounds(editorArea);
    stereoWidthView.setBounds(editorArea);

    topView.setBounds(0, 0, w, tabY - std::min(gap, tabY));
    // The top view has placed its footprint by now: line the elevation plot up with it.
    elevationView.setFrameWidth(topView.getFrameWidth());
}

// Places the buttons from left to right and gives the title the rest. With a row of 30 px the side
// is 22, the buttons start at x = 8, 34 and 60, the last ends at 82 and the title begins at 92.
void EditorComponent::layOutTabRow(int tabY, int rowHeight)
{
    // Not below 0 even when the row is lower than the two insets; std::clamp further down also
    // requires an upper bound that is not under its lower bound.
    const int side = std::max(0, rowHeight - 2 * tabButtonInset);
    const int y = tabY + tabButtonInset;
    const int rowRight = getWidth() - tabRowMargin;
    int x = tabRowMargin;
    int right = x;
    for (juce::Button* button :
         std::initializer_list<juce::Button*>{&elevationTabButton, &motionTabButton, &stereoWidthTabButton})
    {
        // A button that would cross the right margin is narrowed, down to zero width, rather than
        // pushed out of the editor.
        const int width = std::clamp(rowRight - x, 0, side);
        button->setBounds(x, y, width, side);
        right = x + width;
        x = right + tabButtonSpacing;
    }
    // Starts from right, not x, because x already includes the spacing for a further button.
    const int titleX = right + tabTitleGap;
    tabTitle.setBounds(titleX, y, std::max(0, rowRight - titleX), side);
}

void EditorComponent::paint(juce::Graphics& g)
{
    drawInsetPanel(g, tabArea);
}

// Runs after the children have painted, which lets the lines appear on top of both views and in
// the gap between them.
void EditorComponent::paintOverChildren(juce::Graphics& g)
{
    // The guides show where the elevation nodes belong; while a node moves they would only
    // point at where it was, so they wait for the release.
    if (!elevationView.isVisible() || topView.isDragging() || elevationView.isDragging())
        return;
    // Both lists are in the coordinates of their own view; adding the view's position turns them
    // into editor coordinates, in which this graphics context draws.
    const auto fromPixels = topView.getNodePixelPositions();
    const auto toPixels = elevationView.getNodePixelPositions();
    const auto topOrigin = topView.getPosition().toFloat();
    const auto elevationOrigin = elevationView.getPosition().toFloat();
    // The guides pass behind the row of tab buttons and the title instead of across them.
    g.excludeClipRegion(tabRow);
    g.setColour(guideColour);
    // The shorter list sets the count, so a moment in which the two views hold different numbers
    // of nodes leaves the surplus unpaired instead of reading past an end.
    for (std::size_t i = 0; i < std::min(fromPixels.size(), toPixels.size()); ++i)
        drawGuide(g, fromPixels[i] + topOrigin, toPixels[i] + elevationOrigin);
}

void EditorComponent::drawGuide(juce::Graphics& g, juce::Point<float> from, juce::Point<float> to)
{
    // The negated comparison also rejects NaN, for which any >= is false. An infinite length has
    // to go as well: dash and space would become 0 and the loop would never advance.
    const float length = from.getDistanceFrom(to);
    if (!(length >= guideShortestPixels) || !std::isfinite(length))
        return;
    const auto along = to - from;
    // Converts pixels to fractions of the guide, since t runs from 0 to 1. A guide of 10 px gets a
    // dash of 0.2 and a space of 0.3.
    const float dash = guideDashPixels / length;
    const float space = guideGapPixels / length;
    // The end of a dash is capped at 1 so that it does not overshoot the node: at 11 px the dashes
    // cover 0 to 2, 5 to 7 and 10 to 11.
    for (float t = 0.0f; t < 1.0f; t += dash + space)
        g.drawLine(juce::Line<float>(from + along * t, from + along * std::min(t + dash, 1.0f)), 1.0f);
}

void EditorComponent::mouseDown(const juce::MouseEvent& e)
{
    // A press in either path view may start a drag: repaint so that the guides go.
    if (e.eventComponent == &topView || e.eventComponent == &elevationView)
        repaint();
}

// The counterpart of mouseDown(): the drag is over, so the repaint brings the guides back at the
// nodes' new positions.
void EditorComponent::mouseUp(const juce::MouseEvent& e)
{
    if (e.eventComponent == &topView || e.eventComponent == &elevationView)
        repaint();
}
} // namespace qv::orvela
