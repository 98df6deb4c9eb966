#pragma once

#include "core/factory/IPresenter.h"
#include "core/model/IGestureCollection.h"
#include "core/values/IValue.h"
#include "core/views/IKeyHighlighter.h"

#include <memory>
#include <vector>

namespace qv::orvela::core
{

class RoomModel;

/** Ticks on the 128-key overview every key that a gesture sits on, following the list and every
    gesture's key. Message thread. */
class GestureKeyHighlightPresenter : public IPresenter,
                                     public IGestureCollection::Listener,
                                     public IValue<int>::Listener
{
public:
    /** Registers on the room's gestures and their keys, then pushes the keys. The room must
        outlive the presenter. */
    GestureKeyHighlightPresenter(std::unique_ptr<IKeyHighlighter> highlighter, RoomModel& room);
    /** Unregisters from the keys, then from the collection. */
    ~GestureKeyHighlightPresenter() override;

    GestureKeyHighlightPresenter(const GestureKeyHighlightPresenter&) = delete;
    GestureKeyHighlightPresenter& operator=(const GestureKeyHighlightPresenter&) = delete;

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void valueChanged(int newValue) override;

private:
    void follow(const std::vector<std::unique_ptr<Gesture>>& gestures);
    void unfollowAll();
    void pushKeys();

    std::unique_ptr<IKeyHighlighter> highlighter;
    RoomModel& room;
    std::vector<Gesture*> followed;
};

} // namespace qv::orvela::core
