// The presenters of the gesture editor: top view, elevation, motion and stereo width.
#include "logic/factory/Factory.h"

#include "logic/gesture_editor/ElevationFramePresenter.h"
#include "logic/gesture_editor/GestureColorPresenter.h"
#include "logic/gesture_editor/GestureMotionPresenter.h"
#include "logic/gesture_editor/GestureMotionWaveformPresenter.h"
#include "logic/gesture_editor/GestureStereoWidthPresenter.h"
#include "logic/gesture_editor/GestureTrajectoryPresenter.h"
#include "logic/gesture_editor/GestureTrajectoryWaveformPresenter.h"
#include "logic/gesture_editor/MotionPlayheadPresenter.h"
#include "logic/gesture_editor/MotionReferenceLinesPresenter.h"
#include "logic/gesture_editor/NameLabelPresenter.h"
#include "logic/gesture_editor/PlayheadPresenter.h"
#include "logic/gesture_editor/StereoPlayheadPresenter.h"
#include "logic/gesture_editor/StereoWidthAxisPresenter.h"
#include "logic/gesture_editor/StereoWidthTabEnablePresenter.h"
#include "logic/gesture_editor/SubEditorTabButtonPresenter.h"
#include "logic/gesture_editor/SubEditorTabTitlePresenter.h"
#include "logic/gesture_editor/SubEditorTabVisibilityPresenter.h"
#include "logic/gesture_editor/TrajectoryEditEnablePresenter.h"
#include "logic/gesture_editor/TrajectoryFramePresenter.h"

#include <memory>
#include <utility>

namespace qv::orvela::core
{

// Joins the views of the gesture editor to the values behind them and returns every pair as an
// IPresenter. The view wrappers are moved in and belong to the new presenter, while the IValue,
// Gesture, RoomModel and player references remain the caller's and must outlive any presenter that
// keeps them. The tab button, visibility, title and stereo width enabling presenters meet in one
// IValue<SubEditorTab>, and have to be given the same object to act on the same tab.
std::unique_ptr<IPresenter> Factory::createSubEditorTabButtonPresenter(std::unique_ptr<IButton> button,
                                                                       IValue<SubEditorTab>& tab,
                                                                       SubEditorTab buttonTab)
{
    // buttonTab is passed by value because it marks this one button, while tab is the shared
    // state. Three buttons, for example, take three calls with the same tab and three different
    // buttonTab values.
    return std::make_unique<SubEditorTabButtonPresenter>(std::move(button), tab, buttonTab);
}

// The three views have the same type, so their order, elevation, motion, stereo width, is what
// ties them to their tabs. A swap would compile.
std::unique_ptr<IPresenter> Factory::createSubEditorTabVisibilityPresenter(std::unique_ptr<IShowable> elevationView,
                                                                           std::unique_ptr<IShowable> motionView,
                                                                           std::unique_ptr<IShowable> stereoWidthView,
                                                                           IValue<SubEditorTab>& tab)
{
    return std::make_unique<SubEditorTabVisibilityPresenter>(std::move(elevationView), std::move(motionView),
                                                             std::move(stereoWidthView), tab);
}

// Needs the tab object that the buttons were given. With a separate IValue the title would watch a
// state that no button changes.
std::unique_ptr<IPresenter> Factory::createSubEditorTabTitlePresenter(std::unique_ptr<ILabel> title,
                                                                      IValue<SubEditorTab>& tab)
{
    return std::make_unique<SubEditorTabTitlePresenter>(std::move(title), tab);
}

// Passes the name as an IValue instead of a plain string, which lets the label follow a later
// rename.
std::unique_ptr<IPresenter> Factory::createNameLabelPresenter(std::unique_ptr<ILabel> label, IValue<std::string>& name)
{
    return std::make_unique<NameLabelPresenter>(std::move(label), name);
}

// The three node lists have different element types, so the compiler rejects arguments given in
// the wrong order.
std::unique_ptr<IPresenter> Factory::createGestureTrajectoryPresenter(std::unique_ptr<ITrajectoryView> view,
                                                                      IValue<std::vector<TrajectoryNode>>& trajectory,
                                                                      IValue<std::vector<MotionNode>>& motion,
                                                                      IValue<std::vector<WidthNode>>& stereoWidth)
{
    return std::make_unique<GestureTrajectoryPresenter>(std::move(view), trajectory, motion, stereoWidth);
}

// Hands over the whole gesture instead of single values. The reference is tied to the gesture's
// address, so a gesture that is moved or erased in its container must not still have this
// presenter.
std::unique_ptr<IPresenter>
    Factory::createGestureTrajectoryWaveformPresenter(std::unique_ptr<ITrajectoryWaveform> waveform, Gesture& gesture)
{
    return std::make_unique<GestureTrajectoryWaveformPresenter>(std::move(waveform), gesture);
}

// Width and depth are both IValue<float>, so their order alone tells them apart. For a room 6 wide
// and 4 deep, swapped arguments would describe one 4 wide and 6 deep.
std::unique_ptr<IPresenter> Factory::createTrajectoryFramePresenter(std::unique_ptr<ITrajectoryFrame> frame,
                                                                    IValue<float>& roomWidth, IValue<float>& roomDepth)
{
    return std::make_unique<TrajectoryFramePresenter>(std::move(frame), roomWidth, roomDepth);
}

// Supplies the height, the dimension that createTrajectoryFramePresenter leaves out. Passing width
// or depth by mistake would compile.
std::unique_ptr<IPresenter> Factory::createElevationFramePresenter(std::unique_ptr<IElevationFrame> frame,
                                                                   IValue<float>& roomHeight)
{
    return std::make_unique<ElevationFramePresenter>(std::move(frame), roomHeight);
}

// Given the same motion list as createPlayheadPresenter, the motion view and that playhead work
// from the same nodes.
std::unique_ptr<IPresenter> Factory::createGestureMotionPresenter(std::unique_ptr<IMotionView> view,
                                                                  IValue<std::vector<MotionNode>>& motion)
{
    return std::make_unique<GestureMotionPresenter>(std::move(view), motion);
}

// Takes the same Gesture reference as the trajectory waveform presenter but a different waveform
// interface, so the two views cannot be mixed up.
std::unique_ptr<IPresenter> Factory::createGestureMotionWaveformPresenter(std::unique_ptr<IMotionWaveform> waveform,
                                                                          Gesture& gesture)
{
    return std::make_unique<GestureMotionWaveformPresenter>(std::move(waveform), gesture);
}

std::unique_ptr<IPresenter> Factory::createGestureStereoWidthPresenter(std::unique_ptr<IStereoWidthView> view,
                                                                       IValue<std::vector<WidthNode>>& stereoWidth)
{
    return std::make_unique<GestureStereoWidthPresenter>(std::move(view), stereoWidth);
}

// The axis depends on the dry duration and not on the width nodes. It is therefore built apart
// from createGestureStereoWidthPresenter, and a caller who wants both curve and axis makes both
// calls.
std::unique_ptr<IPresenter> Factory::createStereoWidthAxisPresenter(std::unique_ptr<IStereoWidthAxis> axis,
                                                                    IValue<float>& dryDuration)
{
    return std::make_unique<StereoWidthAxisPresenter>(std::move(axis), dryDuration);
}

// The input is the trajectory, not the motion list: the reference lines in the motion view come
// from the nodes of the path.
std::unique_ptr<IPresenter>
    Factory::createMotionReferenceLinesPresenter(std::unique_ptr<IMotionReferenceLines> lines,
                                                 IValue<std::vector<TrajectoryNode>>& trajectory)
{
    return std::make_unique<MotionReferenceLinesPresenter>(std::move(lines), trajectory);
}

// Gets no motion list, unlike createPlayheadPresenter, though both take an IPlayhead. The clock is
// moved in, so presenters cannot share one clock wrapper.
std::unique_ptr<IPresenter> Factory::createMotionPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                                                   std::unique_ptr<IClock> clock, ISamplePlayer& player)
{
    return std::make_unique<MotionPlayheadPresenter>(std::move(playhead), std::move(clock), player);
}

// The extra motion list is what sets this playhead apart from the one in
// createMotionPlayheadPresenter. Both can be given the same player, and then follow the same
// playback.
std::unique_ptr<IPresenter> Factory::createPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                                             std::unique_ptr<IClock> clock, ISamplePlayer& player,
                                                             IValue<std::vector<MotionNode>>& motion)
{
    return std::make_unique<PlayheadPresenter>(std::move(playhead), std::move(clock), player, motion);
}

// Uses its own IStereoPlayhead interface and also receives the gesture and its room, which the
// other two playhead presenters do without.
std::unique_ptr<IPresenter> Factory::createStereoPlayheadPresenter(std::unique_ptr<IStereoPlayhead> playhead,
                                                                   std::unique_ptr<IClock> clock, ISamplePlayer& player,
                                                                   Gesture& gesture, RoomModel& room)
{
    return std::make_unique<StereoPlayheadPresenter>(std::move(playhead), std::move(clock), player, gesture, room);
}

// Any IColorable fits here, whatever the parameter name says. Colour and key are separate values,
// so either can change without the other.
std::unique_ptr<IPresenter> Factory::createGestureColorPresenter(std::unique_ptr<IColorable> playhead,
                                                                 IValue<std::string>& colour, IValue<int>& key)
{
    return std::make_unique<GestureColorPresenter>(std::move(playhead), colour, key);
}

// The view arrives as an IEnableable, so through this pointer the presenter can reach its enabled
// state but not its nodes.
std::unique_ptr<IPresenter> Factory::createTrajectoryEditEnablePresenter(std::unique_ptr<IEnableable> view,
                                                                         std::unique_ptr<IClock> clock,
                                                                         ISamplePlayer& player)
{
    return std::make_unique<TrajectoryEditEnablePresenter>(std::move(view), std::move(clock), player);
}

// The tab button comes in as an IEnableable, while createSubEditorTabButtonPresenter takes an
// IButton, so the two presenters need a wrapper each around the same button. The tab reference is
// mutable, so the presenter is also able to change the selected tab.
std::unique_ptr<IPresenter> Factory::createStereoWidthTabEnablePresenter(std::unique_ptr<IEnableable> tabButton,
                                                                         Gesture& gesture, RoomModel& room,
                                                                         IValue<SubEditorTab>& tab)
{
    return std::make_unique<StereoWidthTabEnablePresenter>(std::move(tabButton), gesture, room, tab);
}

} // namespace qv::orvela::core
