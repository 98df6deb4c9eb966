#pragma once

#include "core/editing/ISelectedGestureTracker.h"
#include "core/model/IGestureCollection.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/values/IValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::orvela::core
{

/** The one ISelectedGestureTracker: re-reads the selection whenever the gesture list, the room
    identifier, the selection or the tracked gesture's sound file changes. The collection and the
    room identifier must outlive it. Message thread. */
class SelectedGestureTracker : public ISelectedGestureTracker,
                               private IGestureCollection::Listener,
                               private IValue<std::optional<std::string>>::Listener,
                               private IValue<std::optional<std::uint64_t>>::Listener,
                               private IValue<std::string>::Listener
{
public:
    /** Starts following collection and roomId at once, without telling anyone. */
    SelectedGestureTracker(IGestureCollection& collection, IValue<std::optional<std::string>>& roomId,
                           std::unique_ptr<IAppDataDirectory> directory);
    ~SelectedGestureTracker() override;

    SelectedGestureTracker(const SelectedGestureTracker&) = delete;
    SelectedGestureTracker& operator=(const SelectedGestureTracker&) = delete;

    Gesture* getSelectedGesture() override;
    std::string getRoomId() override;
    std::string getSamplePath() override;
    void addListener(ISelectedGestureTracker::Listener* listener) override;
    void removeListener(ISelectedGestureTracker::Listener* listener) override;

private:
    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void valueChanged(std::optional<std::string> newRoomId) override;
    void valueChanged(std::optional<std::uint64_t> newSelection) override;
    void valueChanged(std::string newSoundfile) override;

    Gesture* findSelected() const;
    void bind(Gesture* gesture);
    void recompute();
    void refresh();

    std::unique_ptr<IAppDataDirectory> directory;
    IGestureCollection& collection;
    IValue<std::optional<std::string>>& roomId;
    IValue<std::optional<std::uint64_t>>& selection;
    Gesture* boundGesture = nullptr;
    IValue<std::string>* soundfile = nullptr;
    std::string samplePath;
    std::vector<ISelectedGestureTracker::Listener*> listeners;
};

} // namespace qv::orvela::core
