#include "logic/gesture_list/GestureTablePresenter.h"

#include "core/model/GestureColours.h"
#include "core/model/GestureData.h"
#include "core/model/RoomModel.h"
#include "core/views/SoundfileSummary.h"

namespace qv::orvela::core
{

namespace
{

GestureData makeRow(const Gesture& gesture)
{
    GestureData row;
    row.name = gesture.getName().get();
    row.midiNote = gesture.getKey().get();
    const GestureMix& mix = gesture.getMix();
    row.mix = {mix.gain->get(), mix.low->get(), mix.mid->get(), mix.high->get(), mix.send->get()};
    row.trajectory = gesture.getTrajectory().get();
    row.soundfile = gesture.getSoundfile().get();
    row.colour = resolveGestureColour(gesture.getColour().get(), row.midiNote);
    return row;
}

SoundfileSummary makeSummary(const Gesture& gesture, const RoomModel& room)
{
    const std::string soundfile = gesture.getSoundfile().get();
    SoundfileSummary summary;
    summary.trimmedSeconds = gesture.getDryDuration().get();
    if (soundfile.empty())
        return summary;
    if (const SampleData* sample = room.findSample(soundfile))
        summary.displayName = sample->name;
    summary.useCount = static_cast<int>(room.countGesturesUsingSample(soundfile));
    summary.numChannels = room.getSampleChannelCount(soundfile);
    return summary;
}

} // namespace

GestureTablePresenter::GestureTablePresenter(IGestureTable& view, RoomModel& model) : table(view), room(model)
{
    room.addGesturesListener(this);
    follow(room.getGestures());
    refresh();
}

GestureTablePresenter::~GestureTablePresenter()
{
    unfollowAll();
    room.removeGesturesListener(this);
}

void GestureTablePresenter::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures)
{
    // A removed gesture is destroyed only after this notification, so it is still safe to leave.
    unfollowAll();
    follow(gestures);
    refresh();
}

void GestureTablePresenter::valueChanged(std::string)
{
    refresh();
}

void GestureTablePresenter::valueChanged(int)
{
    refresh();
}

void GestureTablePresenter::valueChanged(float)
{
    refresh();
}

void GestureTablePresenter::valueChanged(std::vector<TrajectoryNode>)
{
    refresh();
}

void GestureTablePresenter::follow(const std::vector<std::unique_ptr<Gesture>>& gestures)
{
    for (const auto& gesture : gestures)
    {
        gesture->getName().addListener(this);
        gesture->getKey().addListener(this);
        gesture->getTrajectory().addListener(this);
        gesture->getSoundfile().addListener(this);
        gesture->getColour().addListener(this);
        gesture->getDryDuration().addListener(this);
        followed.push_back(gesture.get());
    }
}

void GestureTablePresenter::unfollowAll()
{
    for (Gesture* gesture : followed)
    {
        gesture->getName().removeListener(this);
        gesture->getKey().removeListener(this);
        gesture->getTrajectory().removeListener(this);
        gesture->getSoundfile().removeListener(this);
        gesture->getColour().removeListener(this);
        gesture->getDryDuration().removeListener(this);
    }
    followed.clear();
}

void GestureTablePresenter::refresh()
{
    std::vector<GestureData> rows;
    std::vector<SoundfileSummary> summaries;
    rows.reserve(room.getGestureCount());
    summaries.reserve(room.getGestureCount());
    for (const auto& gesture : room.getGestures())
    {
        rows.push_back(makeRow(*gesture));
        summaries.push_back(makeSummary(*gesture, room));
    }
    table.setGestures(rows);
    table.setSoundfiles(summaries);
}

} // namespace qv::orvela::core
