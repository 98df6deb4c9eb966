#pragma once

#include "core/factory/IPresenter.h"
#include "core/model/IGestureCollection.h"
#include "core/values/IValue.h"
#include "core/views/IKeyMarker.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::orvela::core
{

class RoomModel;

/** Tints each gesture's key on the on-screen keyboard in the gesture's display colour and marks
    the selected gesture's key, following the list, every gesture's key and colour and the
    selection. Message thread. */
class GestureKeyMarkerPresenter : public IPresenter,
                                  public IGestureCollection::Listener,
                                  public IValue<std::string>::Listener,
                                  public IValue<int>::Listener,
                                  public IValue<std::optional<std::uint64_t>>::Listener
{
public:
    /** Registers on the room's gestures, the selection and every gesture's key and colour, then
        pushes the marks. The room must outlive the presenter. */
    GestureKeyMarkerPresenter(std::unique_ptr<IKeyMarker> marker, RoomModel& room);
    /** Unregisters from the gestures' values, the selection and the collection. */
    ~GestureKeyMarkerPresenter() override;

    GestureKeyMarkerPresenter(const GestureKeyMarkerPresenter&) = delete;
    GestureKeyMarkerPresenter& operator=(const GestureKeyMarkerPresenter&) = delete;

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void valueChanged(std::string newValue) override;
    void valueChanged(int newValue) override;
    void valueChanged(std::optional<std::uint64_t> newValue) override;

private:
    void follow(const std::vector<std::unique_ptr<Gesture>>& gestures);
    void unfollowAll();
    void pushMarks();

    std::unique_ptr<IKeyMarker> marker;
    RoomModel& room;
    std::vector<Gesture*> followed;
};

} // namespace qv::orvela::core
