#include "logic/gesture_list/GestureSoundfileDropPresenter.h"

#include "core/model/RoomModel.h"

#include <cstddef>
#include <utility>

namespace qv::orvela::core
{

namespace
{

const std::string kUnsupportedTitle = "Unsupported soundfile";
const std::string kCouldNotLoadText = " could not be loaded.";
const std::string kSupportedFilesText = "Use a mono or stereo .wav or .aiff file at 44.1, 48 or 96 kHz.";
const std::string kOkButtonText = "OK";

// Paths come from the host's file system, so both separators are taken as such.
std::string lastPathComponent(const std::string& path)
{
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

} // namespace

GestureSoundfileDropPresenter::GestureSoundfileDropPresenter(IGestureTable& view, std::unique_ptr<INotice> userNotice,
                                                             std::unique_ptr<ISoundfileImporter> soundImporter,
                                                             RoomModel& model)
    : table(view), notice(std::move(userNotice)), importer(std::move(soundImporter)), room(model)
{
    table.addListener(this);
}

GestureSoundfileDropPresenter::~GestureSoundfileDropPresenter()
{
    table.removeListener(this);
}

void GestureSoundfileDropPresenter::gestureClicked(int) {}

void GestureSoundfileDropPresenter::gestureRenamed(int, std::string) {}

void GestureSoundfileDropPresenter::gestureKeyChosen(int, int) {}

void GestureSoundfileDropPresenter::gestureColourChosen(int, std::string) {}

void GestureSoundfileDropPresenter::soundfileChosen(int gestureIndex, std::string path, float sampleRate,
                                                    int numChannels)
{
    if (gestureIndex < 0 || static_cast<std::size_t>(gestureIndex) >= room.getGestureCount())
        return;
    Gesture& gesture = room.getGesture(static_cast<std::size_t>(gestureIndex));
    if (importer->importSoundfile(gesture, path, sampleRate, numChannels))
        return;
    notice->notify(kUnsupportedTitle, lastPathComponent(path) + kCouldNotLoadText + "\n" + kSupportedFilesText,
                   kOkButtonText);
}

} // namespace qv::orvela::core
