#include "logic/gesture_list/GestureSoundfileDropPresenter.h"

#include "core/model/RoomModel.h"

#include <cstddef>
#include <utility>

namespace qv::orvela::core
{

namespace
{

const std::string kUnsupportedTitle = "UNSUPPORTED SOUNDFILE";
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

GestureSoundfileDropPresenter::GestureSoundfileDropPresenter(IGestureTable& view, IGestureImports& importsToShow,
                                                             std::unique_ptr<INotice> userNotice,
                                                             std::unique_ptr<ISoundfileImportQueue> importQueue,
                                                             RoomModel& model)
    : table(view),
      importsView(importsToShow),
      notice(std::move(userNotice)),
      imports(std::move(importQueue)),
      room(model)
{
    table.addListener(this);
    imports->addListener(this);
    room.addGesturesListener(this);
    showImports();
}

GestureSoundfileDropPresenter::~GestureSoundfileDropPresenter()
{
    room.removeGesturesListener(this);
    imports->removeListener(this);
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
    if (!imports->startImport(gesture, path, sampleRate, numChannels))
        tellUnsupported(path);
}

void GestureSoundfileDropPresenter::importsChanged()
{
    showImports();
}

void GestureSoundfileDropPresenter::importFailed(const std::string& path)
{
    tellUnsupported(path);
}

void GestureSoundfileDropPresenter::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>&)
{
    showImports();
}

void GestureSoundfileDropPresenter::tellUnsupported(const std::string& path)
{
    notice->notify(kUnsupportedTitle, lastPathComponent(path) + kCouldNotLoadText + "\n" + kSupportedFilesText,
                   kOkButtonText);
}

// Indices move when gestures come and go, so the whole list is pushed again each time.
void GestureSoundfileDropPresenter::showImports()
{
    std::vector<std::string> files;
    files.reserve(room.getGestureCount());
    for (const auto& gesture : room.getGestures())
        files.push_back(imports->getImportingFile(gesture.get()));
    importsView.setImportingFiles(files);
}

} // namespace qv::orvela::core
