/*
 * Polls the room's gestures on each clock tick and turns the sounding ones into records for the
 * visualizer. For each gesture, refresh reads the playhead, measures and smooths the levels, then
 * builds the record from both. Two pieces of state carry over between ticks: shownLevels, from
 * which the levels fall, and lastPushed, against which new records are compared so that unchanged
 * ones are not sent again.
 */
#include "logic/scene/GestureTrajectoryVisualizerPresenter.h"

#include "core/factory/IFactory.h"
#include "core/model/Gesture.h"
#include "core/model/GestureColours.h"
#include "core/model/RecordComparisons.h"
#include "core/model/RoomModel.h"
#include "core/trajectory/CurveEvaluation.h"
#include "core/trajectory/TrajectoryGeometry.h"

#include <algorithm>

namespace qv::orvela::core
{

namespace
{

// The engine has one player per MIDI key; a key outside that range has no player to ask.
constexpr int lowestKey = 0;
constexpr int highestKey = 127;

} // namespace

GestureTrajectoryVisualizerPresenter::GestureTrajectoryVisualizerPresenter(
    std::unique_ptr<ITrajectoryVisualizer> visualizer, std::unique_ptr<IClock> clock, RoomModel& room,
    IKeyedSamplePlayers& players, IFactory& factory)
    : visualizer(std::move(visualizer)),
      clock(std::move(clock)),
      room(room),
      players(players),
      levelMeter(factory.createClipLevelMeter())
{
    // The parameter of the same name was moved from and is null here, so this-> is needed to reach
    // the member.
    this->clock->addListener(this);
    refresh();
}

GestureTrajectoryVisualizerPresenter::~GestureTrajectoryVisualizerPresenter()
{
    clock->removeListener(this);
}

void GestureTrajectoryVisualizerPresenter::onClockTick()
{
    refresh();
}

void GestureTrajectoryVisualizerPresenter::refresh()
{
    std::vector<TrajectoryVisual> records;
    std::map<std::int32_t, ChannelLevels> newLevels;
    for (const auto& gesture : room.getGestures())
    {
        const int key = gesture->getKey().get();
        if (key < lowestKey || key > highestKey)
            continue;
        const ISamplePlayer* player = players.playerForKey(key);
        if (player == nullptr || !player->isPlaying())
            continue;
        // Read once and passed on, so that the level, the position and the stereo width of a
        // record belong to the same moment.
        const float playhead = player->getPlayhead();
        const ChannelLevels levels = measureShownLevels(*gesture, key, playhead);
        // Collected apart from shownLevels, which must keep the last tick's levels while
        // measureShownLevels reads them.
        newLevels[key] = levels;
        records.push_back(makeRecord(*gesture, playhead, levels));
    }
    // Keys that fell silent lose their levels, so a restart shows its measured level at once.
    shownLevels = std::move(newLevels);

    // When the last sounding gesture stops, the empty list differs in size from lastPushed and is
    // pushed, which clears the view. At construction with nothing sounding, both are empty and no
    // push is made.
    if (!differsFromLastPushed(records))
        return;
    lastPushed = std::move(records);
    visualizer->setTrajectories(lastPushed);
}

GestureTrajectoryVisualizerPresenter::ChannelLevels
    GestureTrajectoryVisualizerPresenter::measureShownLevels(const Gesture& gesture, int key, float playhead) const
{
    // Both channels start at zero, so a gesture without a dry clip, or a channel the meter does
    // not return, counts as silent.
    ChannelLevels measured{0.0f, 0.0f};
    if (const auto& clip = gesture.getDryClip())
    {
        const auto levels = levelMeter->measureLevels(*clip, playhead, gesture.getMix().gain->get());
        for (std::size_t channel = 0; channel < measured.size() && channel < levels.size(); ++channel)
            measured[channel] = levels[channel];
    }
    const auto previous = shownLevels.find(key);
    if (previous == shownLevels.end())
        return measured;
    ChannelLevels shown{};
    // A rise shows at once and only a fall is slowed: from 0.5 with 0.1 measured, the result is
    // 0.5 - 1/30, about 0.467; with 0.8 measured it is 0.8.
    for (std::size_t channel = 0; channel < shown.size(); ++channel)
        shown[channel] = std::max(measured[channel], previous->second[channel] - levelDecayPerTick);
    return shown;
}

TrajectoryVisual GestureTrajectoryVisualizerPresenter::makeRecord(const Gesture& gesture, float playhead,
                                                                  const ChannelLevels& levels) const
{
    const float width = room.getWidth().get();
    const float height = room.getHeight().get();
    const float depth = room.getDepth().get();
    const auto& path = gesture.getTrajectoryPath();
    const Vec3 point = getPathPositionAt(path, evaluateMotion(gesture.getMotion().get(), playhead));

    TrajectoryVisual record;
    record.path = pathToRoomPoints(path, width, height, depth);
    record.source = toRoomPoint(point, width, height, depth);
    // The louder channel stands for the whole source: 0.2 and 0.6 give 0.6.
    record.level = std::max(levels[0], levels[1]);
    record.name = gesture.getName().get();
    record.colour = resolveGestureColour(gesture.getColour().get(), gesture.getKey().get());

    const auto widthNodes = gesture.getStereoWidth().get();
    // Separate left and right sources need both a stereo sound file and a stereo width; the single
    // source and level above are set in either case.
    if (room.getSamplePool().isStereo(gesture.getSoundfile().get()) && hasStereoWidth(widthNodes))
    {
        const auto sources =
            computeStereoSourcePoints(point, evaluateStereoWidth(widthNodes, playhead), width, height, depth);
        record.leftSource = sources.first;
        record.rightSource = sources.second;
        record.leftLevel = levels[0];
        record.rightLevel = levels[1];
        record.stereo = true;
    }
    return record;
}

bool GestureTrajectoryVisualizerPresenter::differsFromLastPushed(const std::vector<TrajectoryVisual>& records) const
{
    // Equal sizes are also what makes indexing lastPushed in the loop valid.
    if (records.size() != lastPushed.size())
        return true;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!equalTrajectoryVisual(records[i], lastPushed[i]))
            return true;
    return false;
}

} // namespace qv::orvela::core
