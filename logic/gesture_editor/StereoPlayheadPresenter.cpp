/*
 * On each tick, the motion curve turns the player's position into a fraction of the path, and that
 * fraction gives a point. The point and the stereo width at the same position give two source
 * points, which go to the view normalised by the room's size. No result is kept between ticks, so
 * edits to the curves, path or room show at the next tick.
 */
#include "logic/gesture_editor/StereoPlayheadPresenter.h"

#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "core/trajectory/CurveEvaluation.h"
#include "core/trajectory/TrajectoryGeometry.h"

namespace qv::orvela::core
{

StereoPlayheadPresenter::StereoPlayheadPresenter(std::unique_ptr<IStereoPlayhead> playhead,
                                                 std::unique_ptr<IClock> clock, ISamplePlayer& player, Gesture& gesture,
                                                 RoomModel& room)
    : playhead(std::move(playhead)),
      clock(std::move(clock)),
      player(player),
      gesture(gesture),
      room(room)
{
    // The parameter hides the member and has been moved from, so this-> is needed.
    this->clock->addListener(this);
    onClockTick();
}

StereoPlayheadPresenter::~StereoPlayheadPresenter()
{
    clock->removeListener(this);
}

void StereoPlayheadPresenter::onClockTick()
{
    const float position = player.getPlayhead();
    const auto widthNodes = gesture.getStereoWidth().get();
    // A stopped player with a position above 0 counts as paused; at 0 the markers are hidden.
    const bool sounding = player.isPlaying() || position > 0.0f;
    if (!sounding || !room.getSamplePool().isStereo(gesture.getSoundfile().get()) || !hasStereoWidth(widthNodes))
    {
        playhead->setVisible(false);
        return;
    }

    const float width = room.getWidth().get();
    const float height = room.getHeight().get();
    const float depth = room.getDepth().get();
    const float pathFraction = evaluateMotion(gesture.getMotion().get(), position);
    const Vec3 point = getPathPositionAt(gesture.getTrajectoryPath(), pathFraction);
    const auto sources =
        computeStereoSourcePoints(point, evaluateStereoWidth(widthNodes, position), width, height, depth);
    playhead->setPositions(toNormalizedRoomPoint(sources.first, width, height, depth),
                           toNormalizedRoomPoint(sources.second, width, height, depth));
    playhead->setVisible(true);
}

} // namespace qv::orvela::core
